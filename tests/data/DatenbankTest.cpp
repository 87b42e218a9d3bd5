// The connection module: foreign keys, the German collation, bound values, the transaction guard,
// the positional row reader, compaction and the atomic replacement of files.
#include "DatenTestHilfen.h"
#include "Dateien.h"
#include "Namensfalle.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbankrechte.h"
#include "data/basStartAllgemeineDB.h"

#include <QFile>
#include <sys/stat.h>

using namespace datentest;

namespace {

// Exercises database connections on real files in the fixture's working directory, from opening
// and querying through rollback and compaction to the permissions the files end up with. Each test
// makes its own file with Modus::Neu and usually lets that connection go out of scope before it
// measures, replaces or reopens the file, so block ends are part of the test sequence. Failures
// travel as DatenbankFehler, and after one the tests check what is left on disk or in the table.
// The permission tests run a table of creation routes through one parameterized body, with the
// directory's mode deciding the expected file mode.
class DatenbankTest : public DatenTest {
protected:
    // Yields only a path; no file exists there until a test opens it with Modus::Neu.
    QString pfadDB() const { return pfad(QStringLiteral("test.mdb")); }
};

// The order matters: the refused opening has to come while the file is still missing, and the last
// one needs the file that the Neu connection left behind.
TEST_F(DatenbankTest, OeffnetNurBestehendeDateiWennNichtNeu)
{
    EXPECT_THROW(Datenbank db(pfadDB()), DatenbankFehler);
    // SQLite's own default is to create a missing file on opening, so the exception alone would
    // not show that no stray file was left.
    EXPECT_FALSE(orvtest::Besteht(pfadDB()));
    { Datenbank db(pfadDB(), Datenbank::Modus::Neu); }
    EXPECT_TRUE(orvtest::Besteht(pfadDB()));
    EXPECT_NO_THROW(Datenbank db(pfadDB()));
}

// SQLite keeps foreign key enforcement and the busy timeout per connection and not in the file, so
// the second connection, opened without Neu, has to show them as well.
TEST_F(DatenbankTest, JedeVerbindungHatFremdschluesselUndWartezeit)
{
    Datenbank a(pfadDB(), Datenbank::Modus::Neu);
    Datenbank b(pfadDB());
    // Qt registers connections by name, and adding one under a name in use replaces the earlier
    // one; two open connections to one file therefore need different names.
    EXPECT_NE(a.db().connectionName(), b.db().connectionName());
    EXPECT_EQ(a.wert(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(b.wert(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(b.wert(QStringLiteral("PRAGMA busy_timeout")).toInt(), kWartezeitAndereStationMs);
}

TEST_F(DatenbankTest, VerbindungWirdBeimVerlassenGeschlossen)
{
    QString name;
    {
        Datenbank db(pfadDB(), Datenbank::Modus::Neu);
        // The name is copied out because the object is gone by the time the registry is asked
        // again.
        name = db.db().connectionName();
        EXPECT_TRUE(QSqlDatabase::contains(name));
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST_F(DatenbankTest, DeutscheSortierfolgeOhneGrossKleinschreibung)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n TEXT COLLATE DEUTSCH)"));
    for (const char* n : {"Zach", "Öller", "müller", "Muller", "Mueller", "Ärger", "Abel", "österreich", "Bauer", "MÜLLER"})
        db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {QString::fromUtf8(n)});
    QStringList reihe;
    // rowid settles ties in insertion order: müller (row 3) and MÜLLER (row 10) are equal under
    // the collation, so without it their order would be undefined.
    Abfrage a(db, QStringLiteral("SELECT n FROM t ORDER BY n, rowid"));
    a.ausfuehren();
    while (a.naechste())
        reihe << a.wert(0).toString();
    // Umlauts sort with their base letter (not after "z"), letter case does not matter.
    const QStringList erwartet = {QStringLiteral("Abel"), QStringLiteral("Ärger"), QStringLiteral("Bauer"),
                                  QStringLiteral("Mueller"), QStringLiteral("Muller"), QStringLiteral("müller"),
                                  QStringLiteral("MÜLLER"), QStringLiteral("Öller"), QStringLiteral("österreich"),
                                  QStringLiteral("Zach")};
    // Muller was inserted as row 4, after müller as row 3, yet comes first. The umlaut therefore
    // still counts as a difference once the base letters agree; were the two equal, rowid would
    // put müller ahead.
    EXPECT_EQ(reihe, erwartet);
    // Equality uses the column's collation too: müller and MÜLLER match, while Muller and Mueller
    // do not, which gives 2.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t WHERE n = ?"), {QStringLiteral("MÜLLER")}).toInt(), 2);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t WHERE n = ?"), {QStringLiteral("abel")}).toInt(), 1);
}

// SQLite's built-in LIKE ignores case only for ASCII letters, so pairs such as "Müller" and "MÜ%"
// match only with a comparison that folds umlauts as well.
TEST_F(DatenbankTest, LikeOhneGrossKleinschreibungMitEscape)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    struct Fall {
        const char* text;
        const char* muster;
        int ergebnis;
    };
    // Unlike in sorting, ü never matches u here, hence 0 for "Mu%". An underscore takes exactly
    // one character: "M_ER" uses it on the a and then compares E with i. In "%er%e%" the first
    // part is found in Gruber and the e in Eva. An empty pattern matches only empty text.
    const std::vector<Fall> faelle = {
        {"Müller", "MÜ%", 1},     {"MÜLLER", "mü%", 1},      {"Müller", "Mu%", 0},   {"Maier", "M_IER", 1},
        {"Maier", "M_ER", 0},     {"50%", "50\\%", 1},       {"50x", "50\\%", 0},    {"a_b", "a\\_b", 1},
        {"axb", "a\\_b", 0},      {"Straße 1", "%straße%", 1}, {"", "%", 1},           {"abc", "", 0},
        {"Gruber Eva", "%er%e%", 1}, {"Gruber", "%x%", 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(db.wert(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {QString::fromUtf8(f.text), QString::fromUtf8(f.muster)}).toInt(),
                  f.ergebnis)
            << f.text << " LIKE " << f.muster;
    // A NULL operand gives NULL and not 0, as SQL prescribes.
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT NULL LIKE 'a'")).isNull());
    // LIKE without ESCAPE calls the two-argument form of the function, which SQLite registers
    // separately from the three-argument form used above.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT 'aXc' LIKE 'a_c'")).toInt(), 1);
}

TEST_F(DatenbankTest, WerteWerdenGebundenNichtEingefuegt)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n TEXT)"));
    // Pasted into the statement, the quote would end the literal and the rest would run as SQL;
    // bound, it has to come back character for character.
    const QString boese = QStringLiteral("x'); DROP TABLE t; --");
    db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {boese});
    EXPECT_EQ(db.wert(QStringLiteral("SELECT n FROM t WHERE n = ?"), {boese}).toString(), boese);
    // The table was created as t and is looked up as T, so the lookup has to ignore case, as
    // SQLite does for table names.
    EXPECT_TRUE(db.tabelleVorhanden(QStringLiteral("T")));
}

TEST_F(DatenbankTest, FehlerDerDatenbankWirdAusnahmeMitText)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    try {
        db.ausfuehren(QStringLiteral("SELECT * FROM gibtsnicht"));
        FAIL();
    } catch (const DatenbankFehler& f) {
        EXPECT_TRUE(f.text().contains(QStringLiteral("gibtsnicht")));
    }
}

// A broken rule reads as the system's refusal, never as SQLite's English text.
TEST_F(DatenbankTest, VerletzteRegelInEigenenWorten)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    // Each constraint serves one case below: the key rejects a second 1, NOT NULL the missing s,
    // and the CHECK the text 'abc', whose length 3 exceeds 2.
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY, s TEXT NOT NULL CHECK (length(s) <= 2))"));
    db.ausfuehren(QStringLiteral("INSERT INTO t (n, s) VALUES (1, 'a')"));
    const struct {
        const char* name;
        QString sql;
        QString erwartet;
    } faelle[] = {
        {"Schluessel", QStringLiteral("INSERT INTO t (n, s) VALUES (1, 'b')"), QStringLiteral("demselben Schlüssel")},
        {"Pflichtfeld", QStringLiteral("INSERT INTO t (n) VALUES (2)"), QStringLiteral("einen Wert haben muss")},
        {"ZuLang", QStringLiteral("INSERT INTO t (n, s) VALUES (3, 'abc')"), QStringLiteral("zu lang")},
        {"FehlendeSpalte", QStringLiteral("SELECT x FROM t"), QStringLiteral("Die Spalte x fehlt.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        try {
            db.ausfuehren(f.sql);
            ADD_FAILURE();
        } catch (const DatenbankFehler& e) {
            EXPECT_TRUE(e.text().contains(f.erwartet)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(pfadDB())) << e.text().toStdString();
            // The word "constraint" occurs in SQLite's own messages for broken rules, so finding
            // it would mean that raw text had come through.
            EXPECT_FALSE(e.text().contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << e.text().toStdString();
        }
    }
    // Only the row inserted before the loop remains; none of the refused statements left anything
    // behind.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
}

TEST_F(DatenbankTest, TransaktionOhneBestaetigungWirdZurueckgerollt)
{
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n INTEGER)"));
    db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (1)"));
    // The guard lives inside the try block, so unwinding destroys it before the handler runs, and
    // the checks below see the state after the rollback. The insert into the missing table throws,
    // so bestaetigen() is not reached.
    try {
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (2)"));
        db.ausfuehren(QStringLiteral("ALTER TABLE t ADD COLUMN m INTEGER"));
        db.ausfuehren(QStringLiteral("INSERT INTO gibtsnicht VALUES (3)"));
        t.bestaetigen();
    } catch (const DatenbankFehler&) {
    }
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
    EXPECT_EQ(spaltenLesen(db, QStringLiteral("t")).size(), 1u);  // the schema change went too
    {
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (4)"));
        t.bestaetigen();
    }
    // Row 1 survived the rollback and row 4 was confirmed, which gives 2; it also shows that the
    // connection can start a new transaction after a rolled back one.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

TEST_F(DatenbankTest, KomprimierenErsetztDieDateiErstWennDieKopieFertigIst)
{
    {
        Datenbank db(pfadDB(), Datenbank::Modus::Neu);
        db.ausfuehren(QStringLiteral("CREATE TABLE t (n TEXT)"));
        Transaktion t(db);
        for (int i = 0; i < 2000; ++i)
            db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {QString(200, QLatin1Char('x'))});
        t.bestaetigen();
        // SQLite keeps the pages freed by a DELETE inside the file, so the file stays large with
        // only rows 1 to 10 left. That slack is what compaction has to remove.
        db.ausfuehren(QStringLiteral("DELETE FROM t WHERE rowid > 10"));
    }
    // Measured after the block has closed the connection, so the size is that of the finished
    // file.
    const qint64 vorher = orvtest::Dateiinhalt(pfadDB()).size();
    DatenbankKomprimieren(pfadDB());
    EXPECT_LT(orvtest::Dateiinhalt(pfadDB()).size(), vorher);
    Datenbank db(pfadDB());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 10);
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), QStringList{QStringLiteral("test.mdb")});  // no temporary file left

    // A file that is no database is not replaced by anything.
    const QString kaputt = pfad(QStringLiteral("kaputt.mdb"));
    ASSERT_TRUE(orvtest::DateiSchreiben(kaputt, "kein SQLite"));
    EXPECT_THROW(DatenbankKomprimieren(kaputt), DatenbankFehler);
    EXPECT_EQ(orvtest::Dateiinhalt(kaputt), QByteArray("kein SQLite"));
}

TEST_F(DatenbankTest, KomprimierenNachErsetztDasZielUndLaesstDieQuelle)
{
    const QString ziel = pfad(QStringLiteral("ziel.mdb"));
    {
        Datenbank db(pfadDB(), Datenbank::Modus::Neu);
        db.ausfuehren(QStringLiteral("CREATE TABLE t (n TEXT)"));
        db.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {QStringLiteral("neu")});
        // The target already holds a valid table with the row "alt"; reading "neu" afterwards
        // proves a replacement and not a merge or an untouched target.
        Datenbank alt(ziel, Datenbank::Modus::Neu);
        alt.ausfuehren(QStringLiteral("CREATE TABLE t (n TEXT)"));
        alt.ausfuehren(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {QStringLiteral("alt")});
    }
    // Whole contents are compared, so even a change to the source that a query would not show is
    // noticed.
    const QByteArray quelleVorher = orvtest::Dateiinhalt(pfadDB());
    DatenbankKomprimierenNach(pfadDB(), ziel);
    EXPECT_EQ(orvtest::Dateiinhalt(pfadDB()), quelleVorher);
    {
        Datenbank db(ziel);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT n FROM t")).toString(), QStringLiteral("neu"));
    }
    // A source that is no database leaves the target as it was, and no temporary file.
    const QString kaputt = pfad(QStringLiteral("kaputt.mdb"));
    ASSERT_TRUE(orvtest::DateiSchreiben(kaputt, "kein SQLite"));
    const QByteArray zielVorher = orvtest::Dateiinhalt(ziel);
    EXPECT_THROW(DatenbankKomprimierenNach(kaputt, ziel), DatenbankFehler);
    EXPECT_EQ(orvtest::Dateiinhalt(ziel), zielVorher);
    // The name filter is needed because the source, the target and the broken file all
    // legitimately remain in the directory.
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis(), {QStringLiteral("*.neu*")}), QStringList());
}

// ---- Who may open a database file

// Every way the program makes a database file, under the umask that makes files readable by
// everyone: in a working directory of its user the file is the owner's only, in one the stations'
// group may write the group's as well; never anyone else's.
struct Entstehung {
    const char* name;
    void (*machen)(const QString& verzeichnis);  // makes "<verzeichnis>/LohnE1.mdb"
};
// GoogleTest finds this overload through the argument's type and prints the name in place of the
// structure's raw bytes.
void PrintTo(const Entstehung& e, std::ostream* os) { *os << e.name; }

// Creating a table makes sure that something is written to the file, and the connection closes on
// return, so callers may then compact the file or change its permissions.
void tabelle(const QString& pfad)
{
    Datenbank db(pfad, Datenbank::Modus::Neu);
    db.ausfuehren(QStringLiteral("CREATE TABLE t (n INTEGER)"));
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// machen. Whatever a route makes on the way, it has to end with LohnE1.mdb in the given directory.
const Entstehung kEntstehungen[] = {
    {"AllgemeineDatenbank", [](const QString& v) {
         basStart::AllgemeineDBAnlegen(v + QStringLiteral("/LohnAllgemein.mdb"));
         const orvtest::NamensfalleBeiseite selbst;
         QFile::rename(v + QStringLiteral("/LohnAllgemein.mdb"), v + QStringLiteral("/LohnE1.mdb"));
     }},
    {"Ordnerdatenbank", [](const QString& v) {
         // Both globals are set before the call and are not put back afterwards.
         gOrdner = 1;
         gAbrechnungsjahr = 2010;
         basDatenbanken::OrdnerDBErstellen(v + QStringLiteral("/LohnE1.mdb"));
     }},
    {"NeueVerbindung", [](const QString& v) { tabelle(v + QStringLiteral("/LohnE1.mdb")); }},
    {"Komprimieren", [](const QString& v) {
         tabelle(v + QStringLiteral("/LohnE1.mdb"));
         // The file is opened up to 0644 first, so a compaction that merely carried the old mode
         // over would miss both expected results, 0600 and 0660.
         orvtest::RechteSetzen(v + QStringLiteral("/LohnE1.mdb"), 0644);
         DatenbankKomprimieren(v + QStringLiteral("/LohnE1.mdb"));
     }},
    {"KomprimiertNach", [](const QString& v) {
         tabelle(v + QStringLiteral("/Quelle.mdb"));
         DatenbankKomprimierenNach(v + QStringLiteral("/Quelle.mdb"), v + QStringLiteral("/LohnE1.mdb"));
     }},
    {"KompakteKopie", [](const QString& v) {
         tabelle(v + QStringLiteral("/Quelle.mdb"));
         Datenbank db(v + QStringLiteral("/Quelle.mdb"));
         KompakteKopieSchreiben(db, v + QStringLiteral("/LohnE1.mdb"));
     }},
};

class DatenbankrechteTest : public DatenbankTest, public ::testing::WithParamInterface<Entstehung> {};

TEST_P(DatenbankrechteTest, NiemandAnderemLesbar)
{
    // With 022 a file requested as 0666 comes out as 0644, so the expected modes cannot arise from
    // the umask. It applies to the whole process, hence the saved value.
    const mode_t vorher = ::umask(022);
    // The group gets access only with the set-group-id bit: 0775 lets the group write too but
    // still expects 0600, and only 02775 expects 0660.
    for (const auto& [verzeichnisrechte, erwartet] : {std::pair{0755, 0600}, std::pair{0775, 0600}, std::pair{02775, 0660}}) {
        // Formatting in base 8 gives v755, v775 and v2775, a separate directory for each mode.
        const QString v = pfad(QStringLiteral("v%1").arg(verzeichnisrechte, 0, 8));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(v));
        // The mode is set explicitly after creation, because the umask of 022 would remove the
        // group's write permission from a new directory.
        ASSERT_TRUE(orvtest::RechteSetzen(v, verzeichnisrechte));
        GetParam().machen(v);
        EXPECT_EQ(orvtest::Dateirechte(v + QStringLiteral("/LohnE1.mdb")), erwartet) << "directory " << std::oct << verzeichnisrechte;
        // Its journal takes the file's permissions.
        {
            Datenbank db(v + QStringLiteral("/LohnE1.mdb"));
            Transaktion t(db);
            db.ausfuehren(QStringLiteral("CREATE TABLE j (n INTEGER)"));
            // Has to be checked before bestaetigen(): the rollback journal lies beside the file
            // while the write transaction is open, and SQLite by default deletes it on commit.
            EXPECT_EQ(orvtest::Dateirechte(v + QStringLiteral("/LohnE1.mdb-journal")), erwartet);
            t.bestaetigen();
        }
    }
    ::umask(vorher);
}

// GoogleTest requires test names to be unique and made of letters, digits and underscores, which
// is why the names in the table contain no spaces.
INSTANTIATE_TEST_SUITE_P(Wege, DatenbankrechteTest, ::testing::ValuesIn(kEntstehungen),
                         [](const auto& i) { return std::string(i.param.name); });

// A database of an earlier version that others could read loses their access at its opening; what
// the rule allows is never widened.
TEST_F(DatenbankTest, RechteEinerFrueherenDateiWerdenEingeschraenkt)
{
    // The result is the old mode reduced to what the directory allows: 0664 with 0660 allowed
    // gives 0660, while 0600 stays 0600 there, and 0400 with 0600 allowed stays 0400 without
    // gaining write permission.
    const struct {
        const char* name;
        int verzeichnis, vorher, nachher;
    } faelle[] = {
        {"fuer alle lesbar", 0755, 0644, 0600},
        {"fuer alle schreibbar", 0755, 0666, 0600},
        {"Gruppe im Einzelverzeichnis", 0755, 0660, 0600},
        {"Gruppe im Gruppenverzeichnis", 02775, 0664, 0660},
        {"Gruppe ohne Gruppenvererbung", 0775, 0664, 0600},
        {"nur der Eigentuemer im Gruppenverzeichnis", 02775, 0600, 0600},
        {"nur lesbar", 0755, 0400, 0400},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString v = pfad(QString::fromUtf8(f.name));
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(v));
        ASSERT_TRUE(orvtest::RechteSetzen(v, f.verzeichnis));
        const QString datei = v + QStringLiteral("/LohnE1.mdb");
        tabelle(datei);
        // Set after the table was made, since the creation itself already gives the file a mode of
        // its own.
        ASSERT_TRUE(orvtest::RechteSetzen(datei, f.vorher));
        DatenbankrechteEinschraenken(datei);
        EXPECT_EQ(orvtest::Dateirechte(datei), f.nachher);
    }
}

TEST_F(DatenbankTest, BezeichnerWerdenGequotet)
{
    EXPECT_EQ(Bezeichner(QStringLiteral("Straße")), QStringLiteral("\"Straße\""));
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    EXPECT_EQ(Bezeichner(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST_F(DatenbankTest, ZeilenleserLiestWieEineAbfrage)
{
    // Every kind of stored value, read by the row reader and by a query: the same values, texts to
    // the character, also where the stored bytes are no valid UTF-8.
    Datenbank db(pfadDB(), Datenbank::Modus::Neu);
    // The column wert has no declared type, so SQLite stores each value in the class it arrives
    // in; a TEXT column would turn the numbers into text.
    db.ausfuehren(QStringLiteral("CREATE TABLE t (name TEXT, wert)"));
    struct Fall {
        const char* name;
        QString sql;  // the stored value, as SQL of constants
    };
    // The integer is -(2^53 + 1), which a double cannot hold exactly, so a detour through floating
    // point would show. X'610062' has a zero byte between a and b, where reading up to a
    // terminator would stop. X'48C3' ends in a lead byte without its continuation.
    const Fall faelle[] = {
        {"Ganzzahl", QStringLiteral("-9007199254740993")},
        {"Zahl", QStringLiteral("2345.67")},
        {"Null", QStringLiteral("NULL")},
        {"leerer Text", QStringLiteral("''")},
        {"Umlaute", QStringLiteral("'Öztürk-Maß §'")},
        {"ausserhalb der Grundebene", QStringLiteral("CAST(X'F09F9880' AS TEXT)")},
        {"Byte-Reihenfolge-Marke vorn", QStringLiteral("CAST(X'EFBBBF41' AS TEXT)")},
        {"Nullzeichen", QStringLiteral("CAST(X'610062' AS TEXT)")},
        {"abgeschnittene Folge", QStringLiteral("CAST(X'48C3' AS TEXT)")},
        {"kodiertes Ersatzzeichen", QStringLiteral("CAST(X'41EDA08042' AS TEXT)")},
        {"ueberlange Form", QStringLiteral("CAST(X'C0AF' AS TEXT)")},
        {"Bytes", QStringLiteral("X'00FF'")},
    };
    // The value is spliced in as SQL so that the exact bytes are stored; binding a QString could
    // not carry the invalid sequences. Only the name is bound.
    for (const Fall& f : faelle)
        db.ausfuehren(QStringLiteral("INSERT INTO t (name, wert) VALUES (?, %1)").arg(f.sql), {QString::fromUtf8(f.name)});

    Abfrage a(db, QStringLiteral("SELECT name, wert FROM t ORDER BY rowid"));
    a.ausfuehren();
    // Both readers use the same statement ordered by rowid, so they advance in step with each
    // other and with the table of cases.
    Zeilenleser z(db, QStringLiteral("SELECT name, wert FROM t ORDER BY rowid"));
    EXPECT_EQ(z.spalten(), 2);
    // One buffer serves all rows and both columns; each result is turned into a QString and
    // compared before the buffer is handed over again.
    QString puffer;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(a.naechste());
        ASSERT_TRUE(z.naechste());
        const QVariant erwartet = a.wert(1);
        const QVariant gelesen = z.wert(1);
        EXPECT_EQ(gelesen.isNull(), erwartet.isNull());
        // For NULL only isNull() is compared, so the two readers may differ in the type their null
        // values carry.
        if (!erwartet.isNull()) {
            EXPECT_EQ(gelesen.typeId(), erwartet.typeId());
            EXPECT_EQ(gelesen, erwartet);
        }
        // The typed accessors are checked in addition to wert(), each only for the kind that art()
        // reports for the stored value.
        switch (z.art(1)) {
        case Zeilenleser::Art::Ganzzahl:
            EXPECT_EQ(z.ganzzahl(1), erwartet.toLongLong());
            break;
        case Zeilenleser::Art::Zahl:
            EXPECT_EQ(z.zahl(1), erwartet.toDouble());
            break;
        case Zeilenleser::Art::Text:
            EXPECT_EQ(z.text(1, puffer).toString(), erwartet.toString());
            EXPECT_EQ(z.text(0, puffer).toString(), a.wert(0).toString());
            break;
        case Zeilenleser::Art::Null:
            EXPECT_TRUE(erwartet.isNull());
            break;
        case Zeilenleser::Art::Daten:
            EXPECT_EQ(erwartet.typeId(), QMetaType::QByteArray);
            break;
        }
    }
    EXPECT_FALSE(z.naechste());
    // The constructor alone has to throw for an unknown column; no row is requested.
    EXPECT_THROW(Zeilenleser(db, QStringLiteral("SELECT gibtsnicht FROM t")), DatenbankFehler);
}

} // namespace
