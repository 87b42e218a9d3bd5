// The general database LohnAllgemein.mdb: creation with its 200 rows, the check at start and the
// upgrade to version 1, passwords only as hashes.
#include "Testdatenbanken.h"
#include "Dateien.h"
#include "DatenTestHilfen.h"

#include "data/basSchutzwort.h"
#include "data/basStartAllgemeineDB.h"
#include "platform/Einstellungsspeicher.h"


using namespace datentest;
using namespace basDatenbanken;

namespace {

// Runs the creation, the start check and the upgrade of the general database against real files in
// the test's working directory, then opens those files again to compare tables, columns, rows and
// version. The fixture gives each test the same file path and can build an old file at it.
// Failures are provoked by a hook that throws at a named step, and messages to the user are read
// from the recorder m_meldungen. A test sets up its file, settings or hook first, then makes the
// call under test, and only then inspects what is on disk.
class AllgemeineDBTest : public DatenTest {
protected:
    QString datei() const { return pfad(QStringLiteral("LohnAllgemein.mdb")); }

    // A general database of version 0 as an earlier version of this program left it: Datenausgabe
    // without the three columns of version 1, no DBVersion, the administrator's password still in
    // clear.
    void version0Anlegen(bool mitJahrGross = false)
    {
        // The connection is local to this function, so it is gone before the caller runs the check
        // on the same file.
        Datenbank db(datei(), Datenbank::Modus::Neu);
        // There is no Generalschluessel column here, so a later query on that column succeeds only
        // if the upgrade has added it.
        db.ausfuehren(QStringLiteral("CREATE TABLE OrdnerBenutzer (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT, Benutzer TEXT, "
                                     "Verzeichnis TEXT, Zuname TEXT, Schutzwort TEXT, Einstellungen TEXT, Diverses TEXT, Allgemeines INTEGER)"));
        db.ausfuehren(QStringLiteral("CREATE TABLE Datenverarbeiter (DatenverarbeiterJaNein TEXT)"));
        // SQLite compares column names without regard to case, so with JAHR present, adding Jahr
        // would fail as a duplicate column. The flag builds exactly that situation.
        db.ausfuehren(mitJahrGross ? QStringLiteral("CREATE TABLE Datenausgabe (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ordner INTEGER, JAHR INTEGER)")
                                   : QStringLiteral("CREATE TABLE Datenausgabe (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ordner INTEGER)"));
        // The rows get ID 1 and ID 2, and the tests look them up by these numbers: one password in
        // clear to be hashed, and one empty password that must stay empty.
        db.ausfuehren(QStringLiteral("INSERT INTO OrdnerBenutzer (Zuname, Schutzwort) VALUES ('Administrator(in)', 'geheim'), ('Zwei', '')"));
        if (mitJahrGross)
            db.ausfuehren(QStringLiteral("INSERT INTO Datenausgabe (Ordner, JAHR) VALUES (1, 2009), (2, 2010)"));
        else
            db.ausfuehren(QStringLiteral("INSERT INTO Datenausgabe (Ordner) VALUES (1), (2)"));
    }
};

TEST_F(AllgemeineDBTest, NeueDateiMit200ZeilenUndVersion1)
{
    basStart::AllgemeineDBAnlegen(datei());
    Datenbank db(datei());
    QStringList tabellen = db.tabellen();
    // SQLite creates this table itself as soon as a table uses AUTOINCREMENT, so it does not
    // belong to the expected schema.
    tabellen.removeAll(QStringLiteral("sqlite_sequence"));
    EXPECT_EQ(tabellen, (QStringList{QStringLiteral("DBVersion"), QStringLiteral("Datenausgabe"), QStringLiteral("Datenverarbeiter"),
                                     QStringLiteral("OrdnerBenutzer")}));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM OrdnerBenutzer")).toInt(), 200);
    // The count alone would also accept IDs that start elsewhere. The administrator is looked up
    // as ID 1, so both ends of the range are pinned.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT MIN(ID) || '-' || MAX(ID) FROM OrdnerBenutzer")).toString(), QStringLiteral("1-200"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Datenverarbeiter")).toInt(), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Datenausgabe")).toInt(), 0);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
    // Compared with the constant and not a literal, so the test still holds when the program's
    // version is raised.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT DBVersion FROM DBVersion")).toInt(), basStart::kAllgemeineDBVersion);

    // 100 characters: 99 zeros and a final 1. The administrator's row is expected to hold the same
    // value.
    const QString benutzer = QString(99, QLatin1Char('0')) + QLatin1Char('1');
    // 30 characters, with the H at index 20. The administrator's value below has the same length
    // and the H in the same place, but ones at indexes 19, 21 and 24.
    const QString einstellungen = QString(20, QLatin1Char('0')) + QLatin1Char('H') + QString(9, QLatin1Char('0'));
    // One count covers all rows but the administrator's. A NULL in any of these columns would also
    // lower the count, because NULL = '' is not true in SQL.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM OrdnerBenutzer WHERE ID > 1 AND Bezeichnung = '' AND Benutzer = ? "
                                     "AND Verzeichnis = '' AND Zuname = '' AND Schutzwort = '' AND Einstellungen = ? "
                                     "AND Diverses = '' AND Allgemeines = 0"),
                       {benutzer, einstellungen}).toInt(), 199);

    Abfrage a(db, QStringLiteral("SELECT * FROM OrdnerBenutzer WHERE ID = 1"));
    a.ausfuehren();
    // An assertion and not an expectation, because the reads below need a current row.
    ASSERT_TRUE(a.naechste());
    EXPECT_EQ(a.wert(QStringLiteral("Bezeichnung")).toString(), QStringLiteral("Rechenzentrum Lumbra"));
    EXPECT_EQ(a.wert(QStringLiteral("Benutzer")).toString(), benutzer);
    EXPECT_EQ(a.wert(QStringLiteral("Zuname")).toString(), QStringLiteral("Administrator(in)"));
    EXPECT_EQ(a.wert(QStringLiteral("Einstellungen")).toString(), QString(19, QLatin1Char('0')) + QStringLiteral("1H100100000"));
    EXPECT_EQ(a.wert(QStringLiteral("Allgemeines")).toInt(), 1);
    EXPECT_EQ(a.wert(QStringLiteral("Verzeichnis")).toString(), QString());
    // The password is stored only as a hash; the login compares it in capitals.
    const QString schutzwort = a.wert(QStringLiteral("Schutzwort")).toString();
    EXPECT_NE(schutzwort, QStringLiteral("KWOLT"));
    // Also rules out a stored value that merely wraps the clear word, in whatever case.
    EXPECT_FALSE(schutzwort.contains(QStringLiteral("KWOLT"), Qt::CaseInsensitive));
    EXPECT_TRUE(basSchutzwort::SchutzwortPruefen(schutzwort, QStringLiteral("KWOLT")));
    EXPECT_TRUE(basSchutzwort::SchutzwortPruefen(schutzwort, QStringLiteral("kwolt")));
    EXPECT_FALSE(basSchutzwort::SchutzwortPruefen(schutzwort, QStringLiteral("KWOL")));

    // The check at start finds nothing to do.
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
    // Hashes are salted, so a check that hashed the stored value again would change it. Equality
    // with the value read earlier shows that it was left alone.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Schutzwort FROM OrdnerBenutzer WHERE ID = 1")).toString(), schutzwort);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(AllgemeineDBTest, AdministratorschutzwortKommtAusDerEinstellung)
{
    // Has to come before the creation, which takes the administrator's password from the settings
    // and stores its hash.
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(aussen(QStringLiteral("Einstellungen")));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Vorgaben"), QStringLiteral("Administratorschutzwort"),
                                      QStringLiteral("Anders1"));
    basStart::AllgemeineDBAnlegen(datei());
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
    Datenbank db(datei());
    const QString s = db.wert(QStringLiteral("SELECT Schutzwort FROM OrdnerBenutzer WHERE ID = 1")).toString();
    // The word was saved as "Anders1" and is accepted in capitals.
    EXPECT_TRUE(basSchutzwort::SchutzwortPruefen(s, QStringLiteral("ANDERS1")));
    // The setting replaces the default password; it does not become a second valid one.
    EXPECT_FALSE(basSchutzwort::SchutzwortPruefen(s, QStringLiteral("KWOLT")));
}

TEST_F(AllgemeineDBTest, UnterbrochenesAnlegenHinterlaesstKeineDatei)
{
    // The hook receives the name of each step and throws only at this one, so the creation is cut
    // off partway and not at its beginning.
    FehlerhakenSetzen([](const QString& s) {
        if (s == QLatin1String("AllgemeineDB:OrdnerBenutzer"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    EXPECT_THROW(basStart::AllgemeineDBAnlegen(datei()), DatenbankFehler);
    // The whole directory is compared, so a leftover temporary file would fail the test just as a
    // half-written database would.
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).isEmpty());
}

// An empty file is a remnant, not a new database: the check writes no table into it and says that
// it is damaged; a creation cut off before leaves no temporary file behind the next one.
TEST_F(AllgemeineDBTest, LeereDateiWirdNichtBeschriebenUndAbgebrocheneAnlageRaeumtAuf)
{
    // SQLite opens a file of zero bytes as a valid, empty database. Without a check of its own,
    // the program could therefore fill the remnant with tables.
    ASSERT_TRUE(orvtest::DateiSchreiben(datei(), QByteArray()));
    try {
        basStart::AllgemeineDBPruefen(datei());
        // Reached only if the check returns normally. The catch is written out because both the
        // cause and the text of the error are examined.
        ADD_FAILURE() << "kein Fehler";
    } catch (const DatenbankFehler& f) {
        EXPECT_EQ(f.ursache(), Datenbankursache::Beschaedigt);
        EXPECT_EQ(f.text(), BeschaedigtText(datei()));
    }
    EXPECT_TRUE(orvtest::Besteht(datei()));
    EXPECT_TRUE(orvtest::Dateiinhalt(datei()).isEmpty());
    // No journal or temporary file may have appeared beside the remnant either.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), QStringList{QStringLiteral("LohnAllgemein.mdb")});

    ASSERT_TRUE(orvtest::Entfernen(datei()));
    // The second name is the one SQLite gives the rollback journal of the first. Both hold 512
    // bytes that are no database, so the creation cannot carry on from them and has to discard
    // them.
    for (const char* name : {"LohnAllgemein.mdb.neu", "LohnAllgemein.mdb.neu-journal"})
        ASSERT_TRUE(orvtest::DateiSchreiben(pfad(QString::fromUtf8(name)), QByteArray(512, 'n')));
    basStart::AllgemeineDBAnlegen(datei());
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), QStringList{QStringLiteral("LohnAllgemein.mdb")});
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
}

TEST_F(AllgemeineDBTest, Version0WirdInEinemSchrittVersion1)
{
    version0Anlegen();
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
    Datenbank db(datei());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT DBVersion FROM DBVersion")).toInt(), basStart::kAllgemeineDBVersion);
    const auto spalten = spaltenLesen(db, QStringLiteral("Datenausgabe"));
    // Two old columns plus three new ones. It must hold before indexes 2 to 4 are read.
    ASSERT_EQ(spalten.size(), 5u);
    EXPECT_EQ(spalten[2].name, QStringLiteral("Jahr"));
    EXPECT_EQ(spalten[3].name, QStringLiteral("KZSchwerarbeit"));
    EXPECT_EQ(spalten[4].name, QStringLiteral("SchwerarbeitDNNr"));
    // Both existing rows must carry 0 in the new columns; a row left with NULL would not be
    // counted.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Datenausgabe WHERE Jahr = 0 AND KZSchwerarbeit = 0 AND SchwerarbeitDNNr = 0")).toInt(), 2);
    // A password that an older file kept in clear is now a hash.
    const QString s = db.wert(QStringLiteral("SELECT Schutzwort FROM OrdnerBenutzer WHERE ID = 1")).toString();
    EXPECT_TRUE(basSchutzwort::IstSchutzwortHash(s));
    EXPECT_TRUE(basSchutzwort::SchutzwortPruefen(s, QStringLiteral("Geheim")));
    // An empty password means none is set, so it is not turned into a hash.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Schutzwort FROM OrdnerBenutzer WHERE ID = 2")).toString(), QString());
    // Version 2: the column of the master login word, empty (the default word applies).
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM OrdnerBenutzer WHERE COALESCE(Generalschluessel, '') = ''")).toInt(),
              db.wert(QStringLiteral("SELECT COUNT(*) FROM OrdnerBenutzer")).toInt());
}

TEST_F(AllgemeineDBTest, VorhandeneSpalteInAndererSchreibweiseBleibt)
{
    version0Anlegen(true);
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
    Datenbank db(datei());
    const auto spalten = spaltenLesen(db, QStringLiteral("Datenausgabe"));
    // Five and not six: the existing JAHR counts as Jahr, and only the two other columns are
    // added.
    ASSERT_EQ(spalten.size(), 5u);
    EXPECT_EQ(spalten[2].name, QStringLiteral("JAHR"));
    // The years already stored survive; the upgrade does not reset them to 0.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT group_concat(JAHR) FROM Datenausgabe")).toString(), QStringLiteral("2009,2010"));
}

TEST_F(AllgemeineDBTest, LeereVersionstabelleZaehltAlsVersion0)
{
    version0Anlegen();
    {
        Datenbank db(datei());
        // The table exists but has no row, so the version cannot be read from it. The enclosing
        // block ends this connection before the check opens the file.
        db.ausfuehren(QStringLiteral("CREATE TABLE DBVersion (ID INTEGER PRIMARY KEY AUTOINCREMENT, DBVersion INTEGER)"));
    }
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
    Datenbank db(datei());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT DBVersion FROM DBVersion")).toInt(), basStart::kAllgemeineDBVersion);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("Datenausgabe")).size(), 5u);
}

TEST_F(AllgemeineDBTest, FehlgeschlageneAnpassungBleibtBeiVersion0UndMeldet)
{
    version0Anlegen();
    FehlerhakenSetzen([](const QString& s) {
        if (s == QLatin1String("AllgemeineDB:Version1"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    // A failed upgrade is reported by the return value and a message, whereas a failed creation
    // lets the DatenbankFehler through to the caller.
    EXPECT_FALSE(basStart::AllgemeineDBPruefen(datei()));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Die Datenbank-Anpassung der Allgemeinen_DB ist fehlgeschlagen bitte starten Sie Orv-Lohn nochmals!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    {
        Datenbank db(datei());
        // The old file had no DBVersion table, yet a row with 0 is expected here: the failure
        // keeps the version record but none of the new columns.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT DBVersion FROM DBVersion")).toInt(), 0);
        EXPECT_EQ(spaltenLesen(db, QStringLiteral("Datenausgabe")).size(), 2u);
    }
    // The next start tries again.
    FehlerhakenSetzen({});
    // With the hook removed, the same file is upgraded from the recorded version 0, so the failed
    // attempt left nothing that blocks a second one.
    EXPECT_TRUE(basStart::AllgemeineDBPruefen(datei()));
    Datenbank db(datei());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT DBVersion FROM DBVersion")).toInt(), basStart::kAllgemeineDBVersion);
}

TEST_F(AllgemeineDBTest, SchutzwortHash)
{
    // Empty input gives an empty result and not the hash of an empty word, which keeps users
    // without a password recognisable.
    EXPECT_EQ(basSchutzwort::SchutzwortVerschluesseln(QString()), QString());
    const QString h = basSchutzwort::SchutzwortVerschluesseln(QStringLiteral("Müller"));
    EXPECT_TRUE(basSchutzwort::IstSchutzwortHash(h));
    EXPECT_LE(h.size(), 128);
    // The comparison in capitals must cover letters outside ASCII too: ü has to match Ü.
    EXPECT_TRUE(basSchutzwort::SchutzwortPruefen(h, QStringLiteral("MÜLLER")));
    EXPECT_NE(basSchutzwort::SchutzwortVerschluesseln(QStringLiteral("Müller")), h);  // salted
    EXPECT_FALSE(basSchutzwort::SchutzwortPruefen(QStringLiteral("MÜLLER"), QStringLiteral("MÜLLER")));  // clear text never matches
}

} // namespace
