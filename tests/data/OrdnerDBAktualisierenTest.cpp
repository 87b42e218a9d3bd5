// The upgrade of older folder databases to the current version, step by step, each step in one
// transaction, resuming at a failed step; and the data conversions of the steps.
#include "Anfrageplaene.h"
#include "Dateien.h"
#include "Testdatenbanken.h"
#include "DatenTestHilfen.h"
#include "Kindstation.h"

#include "Grundlagen/basKontext.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace datentest;
using namespace basDatenbanken;

namespace {

// The fixture keeps one database path for a whole test. A test usually puts an older file there,
// fills it with datenEinfuegen, runs oeffnenUndAktualisieren and then reads the result through a
// new Datenbank. Inner blocks end the life of one Datenbank before the next one opens the same
// file, so a check reads what was stored in the file and not the state of an earlier connection.
class AktualisierenTest : public DatenTest {
protected:
    // Tests that go through several versions remove this file at the start of each round, because
    // the next old database is built under the same path.
    QString alt() const { return pfad(QStringLiteral("LohnE1.mdb")); }

    // What the opening of a folder does: missing tables, version, upgrade.
    bool oeffnenUndAktualisieren()
    {
        Datenbank db(alt());
        // Tables must be completed before the steps run: a step that works on a missing table
        // fails as a whole, as FehlenderTabelleScheitertDerSchrittOhneSpuren shows. The returned
        // version is where the upgrade starts.
        const int16_t v = FehlendeTabellenAnlegen(db);
        // A current file never reaches OrdnerDBAktualisieren from here. Whatever such a file still
        // lacks, an index for example, has to be added by FehlendeTabellenAnlegen.
        if (v >= kOrdnerDBVersion)
            return true;
        // A failing step comes back as false and not as an exception; the tests with an error hook
        // on "Aktualisieren:n" rely on this.
        return OrdnerDBAktualisieren(db, v);
    }

    // Reduces a database to pairs of "Tabelle.Spalte" and type. As a set it ignores the order of
    // the columns, which may differ because an upgrade appends columns. Defaults and length checks
    // are not part of it; deklarationen compares those.
    static std::set<std::pair<QString, QString>> layout(Datenbank& db)
    {
        std::set<std::pair<QString, QString>> r;
        for (const QString& t : db.tabellen())
            for (const Spalte& s : spaltenLesen(db, t))
                r.emplace(t + QLatin1Char('.') + s.name, s.typ);
        return r;
    }

    // Creates a new folder database as the yardstick for the upgraded ones. The file neu.mdb stays
    // in place afterwards, and AktualisierteSpaltenSindWieInEinerNeuenDateiDeklariert opens it
    // again.
    std::set<std::pair<QString, QString>> neuesLayout()
    {
        // Folder and year are globals and not arguments of OrdnerDBErstellen, so they are set
        // before the call.
        gOrdner = 2;
        gAbrechnungsjahr = 2010;
        const QString neu = pfad(QStringLiteral("neu.mdb"));
        OrdnerDBErstellen(neu);
        Datenbank db(neu);
        return layout(db);
    }

    // Some data of every kind an older file holds.
    void datenEinfuegen(int version)
    {
        Datenbank db(alt());
        // The four employees cover different branches of the conversions: 1 has an empty entry
        // text, 2 has Null and the place in capitals, 3 is in SV group 28, and 4 has entries of
        // 2003 and 2004 but no place of work. The allowances 20.25 and 222 appear in the
        // conversion table of PendlerfreibetragDerDreiAenderungen, 20 does not.
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, Betrieb, Zuname, Vorname, Versicherungsnummer, SVGruppe, "
                                     "Pendlerfreibetrag, PLZArbeitsort, Arbeitsort, JahresüberschreitendeEintragungen, FallweiseBeschäftigt) "
                                     "VALUES (1, 1, 1, 'Huber', 'Anna', '1234010180', 30, 20.25, 1010, 'Wien', '', '1,2,3'), "
                                     "(2, 2, 1, 'Maier', 'Karl', '2345010170', 1, 20, 1010, 'WIEN', NULL, NULL), "
                                     "(3, 3, 1, 'Gruber', 'Eva', '3456010160', 28, 222, 4020, 'Linz', '#', ''), "
                                     "(4, 4, 1, 'Bauer', 'Sepp', '4567010150', 30, 0, 0, '', '2003+0+0+0+0+a<<<>+0+x+y+#2004+1+1+1+1+b<<<>+0+x+y+#', '')"));
        // Three months of 2000.5 each give the sum 6001.5 that later tests expect. The accounts
        // hang on employee 1, so deleting that employee must remove all three.
        for (int m = 1; m <= 3; ++m)
            db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, DNNummer, Betrieb, Jahr, Monat, Gehalt) VALUES (1, 1, 1, 2004, ?, 2000.5)"), {m});
        // The lower-case "wien" has to find the workplace of the employees in "Wien". Row 21
        // carries a place as well, but must not produce a workplace.
        db.ausfuehren(QStringLiteral("INSERT INTO Firmenstammdaten (ID, Betrieb, Firmenname, PLZArbeitsort, Arbeitsort) VALUES "
                                     "(1, 1, 'Firma', '1010', 'wien'), (21, 21, 'Gesamt', '9999', 'Nirgends')"));
        // One registration brings a place no employee has, the other has none, so exactly one more
        // workplace results from these rows.
        db.ausfuehren(QStringLiteral("INSERT INTO AvisoDienstnehmer (Familienname, PLZBeschäftigungsort, Beschäftigungsort) VALUES "
                                     "('Neu', 5020, 'Salzburg'), ('Leer', 0, NULL)"));
        // Of the three texts only the first leaves a trace in the expected entries, as "Sohn
        // Huber<9999010110" for employee 1. Neither "Falsch" nor "Zu" may turn up there, and
        // employee 4 gets no relative.
        db.ausfuehren(QStringLiteral("INSERT INTO Krankenscheine (Diverses) VALUES ('#2x0001#KSohn Huber#X9999010110#G'), "
                                     "('#2x0001#KFalsch#X1#H'), ('#2x0004#KZu#Xviel#G#')"));
        // Below version 6 this row is left out, so a test can look for 'FN1' only in a file that
        // started at 6 or later.
        if (version >= 6)
            db.ausfuehren(QStringLiteral("INSERT INTO Sonstiges (Firmenbuchnummer, MeldungenÜberELDAVersenden) VALUES ('FN1', -1)"));
    }
};

// Takes a very old, a middle and a late version through the whole upgrade and compares the column
// layout with a new file. Both sets must be equal, so a column too many fails just as a missing
// one does.
TEST_F(AktualisierenTest, AlteVersionenWerdenZurAktuellenVersionMitAllenSpalten)
{
    const auto erwartet = neuesLayout();
    for (int version : {0, 4, 12}) {
        orvtest::Entfernen(alt());
        alteOrdnerDBAnlegen(alt(), version);
        datenEinfuegen(version);
        // The checks below make sense only on an upgraded file, hence ASSERT; the version is
        // printed because the loop runs through several.
        ASSERT_TRUE(oeffnenUndAktualisieren()) << version;
        Datenbank db(alt());
        EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion) << version;
        // The upgrade has to change the version row in place; a row added by each step would leave
        // several.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
        EXPECT_EQ(layout(db), erwartet) << version;
        // The data came through.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Stammdaten")).toInt(), 4);
        // 2000.5 and 6001.5 have exact binary representations, so the sum can be compared without
        // tolerance.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT SUM(Gehalt) FROM Lohnkonten")).toDouble(), 6001.5);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT Firmenname FROM Firmenstammdaten WHERE ID = 21")).toString(), QStringLiteral("Gesamt"));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT FallweiseBeschäftigt FROM Stammdaten WHERE ID = 1")).toString(), QStringLiteral("1,2,3"));
        // Added columns hold their initial value in the old rows; the relation still cascades.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Firmenstammdaten WHERE Fax = '' AND EMail = ''")).toInt(), 2);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE N25a_Lfd = 0 AND N25c_SZ = 0")).toInt(), 3);
        // The rows from datenEinfuegen do not name this column. The initial value 0 is expected
        // only where the upgrade started below version 12.
        if (version < 12) {
            EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Wirkliche_SVGruppe = 0")).toInt(), 3);
        }
        // This comes last in the round because it destroys the data. All three accounts belong to
        // employee 1, so the count drops from 3 to 0 if the relation survived the changes to the
        // tables.
        db.ausfuehren(QStringLiteral("DELETE FROM Stammdaten WHERE ID = 1"));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten")).toInt(), 0);
    }
}

// Starts at 12 and goes on to the current version. The point is that steps at or below the stored
// version are not repeated and that the columns added later stand at the end of the table.
TEST_F(AktualisierenTest, Version12LaeuftNurSchritt13)
{
    alteOrdnerDBAnlegen(alt(), 12);
    datenEinfuegen(12);
    {
        Datenbank db(alt());
        // 244.25 is a value that an upgrade from version 9 turns into 281. If it is still 244.25
        // afterwards, that conversion was not run on this file.
        db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET Pendlerfreibetrag = 244.25 WHERE ID = 1"));
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    // Step 10 did not run again.
    EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT Pendlerfreibetrag FROM Stammdaten WHERE ID = 1")).toDouble(), 244.25);
    const auto spalten = spaltenLesen(db, QStringLiteral("Firmenstammdaten"));
    // The last two places are checked by position, so Fax must have been appended before EMail.
    EXPECT_EQ(spalten[spalten.size() - 2].name, QStringLiteral("Fax"));
    EXPECT_EQ(spalten.back().name, QStringLiteral("EMail"));
    // The row comes from datenEinfuegen, which writes it for version 12 because 12 is at least 6.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Firmenbuchnummer FROM Sonstiges")).toString(), QStringLiteral("FN1"));
}

// Opening a current file must not write at all. Comparing the bytes also catches changes that
// neither the version nor a row count would show.
TEST_F(AktualisierenTest, AktuelleVersionWirdNichtAngefasst)
{
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    OrdnerDBErstellen(alt());
    // Read before the Datenbank is opened, so that a write caused by the opening itself would show
    // too.
    const QByteArray vorher = orvtest::Dateiinhalt(alt());
    Datenbank db(alt());
    EXPECT_EQ(FehlendeTabellenAnlegen(db), kOrdnerDBVersion);
    // Called directly, because oeffnenUndAktualisieren would return before it for a current file.
    EXPECT_TRUE(OrdnerDBAktualisieren(db, kOrdnerDBVersion));
    EXPECT_EQ(orvtest::Dateiinhalt(alt()), vorher);
}

TEST_F(AktualisierenTest, IndexAufJahrUndBetriebKommtDazuUndEinZweiterLaufAendertNichts)
{
    // The index belongs to no version number: an older file gets it with the upgrade, a file of
    // version 13 made before the index existed at its next opening. Each time the year's firms are
    // then read from the index alone, and a second run leaves the file as it is.
    auto inhalt = [&] { return orvtest::Dateiinhalt(alt()); };
    // The version selects how the file is made: below 13 an old database with data, otherwise a
    // new one whose index is dropped. In the second case the stored version is not changed, so the
    // opening takes the early return and only FehlendeTabellenAnlegen can bring the index back.
    struct Fall {
        const char* name;
        int version;
    };
    for (const Fall& f : {Fall{"Version 0", 0}, Fall{"Version 12", 12}, Fall{"Version 13 ohne den Index", 13}}) {
        SCOPED_TRACE(f.name);
        orvtest::Entfernen(alt());
        if (f.version < 13) {
            alteOrdnerDBAnlegen(alt(), f.version);
            datenEinfuegen(f.version);
        } else {
            // The new file holds no payroll accounts, which is why the list of firms is expected
            // to be empty for this case further down.
            gOrdner = 1;
            gAbrechnungsjahr = 2010;
            OrdnerDBErstellen(alt());
            Datenbank db(alt());
            // Dropping the index by hand gives a file that has its version number but lacks the
            // index.
            db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_Jahr_Betrieb\""));
        }
        size_t ohne = 0;  // the indexes of the payroll accounts without it
        {
            Datenbank db(alt());
            ohne = indizesLesen(db, QStringLiteral("Lohnkonten")).size();
            // The old databases start with three indexes on Lohnkonten, a new one keeps six after
            // the drop. The number is kept so that the failed run can be compared with it.
            ASSERT_EQ(ohne, f.version < 13 ? 3u : 6u);
        }
        // A failing index step leaves the file without it; the next opening makes it.
        FehlerhakenSetzen([](const QString& s) {
            // The hook receives the name of the place being run and simulates a failure there by
            // throwing; other places pass.
            if (s == QLatin1String("Indizes"))
                throw DatenbankFehler(QStringLiteral("abgebrochen"));
        });
        // A failure while making the indexes reaches the caller as an exception, whereas a failed
        // upgrade step ends in false.
        EXPECT_THROW(oeffnenUndAktualisieren(), DatenbankFehler);
        // An empty hook takes the failure away again; left in place it would stop the next opening
        // too.
        FehlerhakenSetzen({});
        {
            Datenbank db(alt());
            // The same number as before shows that nothing of the interrupted attempt stayed
            // behind.
            EXPECT_EQ(indizesLesen(db, QStringLiteral("Lohnkonten")).size(), ohne);
        }
        ASSERT_TRUE(oeffnenUndAktualisieren());
        {
            Datenbank db(alt());
            EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
            const auto indizes = indizesLesen(db, QStringLiteral("Lohnkonten"));
            // Name and column order are both compared. With the year first, the entries of one
            // year lie together, sorted by firm within it.
            EXPECT_NE(std::find(indizes.begin(), indizes.end(),
                                std::pair<QString, QString>(QStringLiteral("Lohnkonten_Jahr_Betrieb"), QStringLiteral("Jahr,Betrieb"))),
                      indizes.end());
            // Needs just the two columns of the index. For a fixed year the entries are already in
            // the order of Betrieb, so equal firms are neighbours and the grouping needs neither
            // sorting nor a look into the table.
            const QString firmenDesJahres = QStringLiteral("SELECT \"Betrieb\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? GROUP BY \"Betrieb\"");
            QStringList plan;
            // SQLite returns one row per step of its plan; column 3 holds the readable text.
            Abfrage p(db, QStringLiteral("EXPLAIN QUERY PLAN ") + firmenDesJahres);
            p.bind(2004).ausfuehren();
            while (p.naechste())
                plan << p.wert(3).toString();
            // One pass over the index, in the order of the firms: no table rows, no sorting.
            EXPECT_EQ(plan.size(), 1) << plan.join(QLatin1Char('|')).toStdString();
            // "COVERING" is the word SQLite uses when the index alone answers the query. value(0)
            // gives an empty text if the plan has no rows, so the check fails without reading
            // beyond the list.
            EXPECT_TRUE(plan.value(0).contains(QStringLiteral("COVERING INDEX Lohnkonten_Jahr_Betrieb"))) << plan.value(0).toStdString();
            Abfrage a(db, firmenDesJahres);
            a.bind(2004).ausfuehren();
            QStringList firmen;
            while (a.naechste())
                firmen << a.wert(0).toString();
            // The three accounts of 2004 all belong to firm 1, so grouping leaves a single "1" for
            // the older files.
            EXPECT_EQ(firmen, f.version < 13 ? QStringList{QStringLiteral("1")} : QStringList{});
        }
        const QByteArray vorher = inhalt();
        ASSERT_TRUE(oeffnenUndAktualisieren());
        {
            Datenbank db(alt());
            // The return value counts the changes made, so 0 means that there was nothing left to
            // create or drop.
            EXPECT_EQ(FehlendeIndizesAnlegen(db), 0);
        }
        EXPECT_EQ(inhalt(), vorher);
    }
}

// A file of the program before the month's index led with the month: its opening drops the index
// led by the year (which handed a year's rows over month by month) and makes the new one, so that
// a statement naming only the year reads through the year's own index; the next opening writes
// nothing.
TEST_F(AktualisierenTest, MonatsindexNachDemJahrWirdErsetzt)
{
    // This local variable hides the fixture's function pfad for the rest of the test.
    const QString pfad = DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    // Names the year but not the month, so an index on (Jahr, Monat) can serve it while one on
    // (Monat, Jahr) has no leading column to search by.
    const QString jahr = QStringLiteral("SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND BruttoLfd > 0");
    {
        Datenbank db(pfad);
        // Together with the next statement this puts the file back to the older state: the index
        // led by the month is gone, the one led by the year is there.
        db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_Monat_Jahr\""));
        db.ausfuehren(QStringLiteral("CREATE INDEX \"Lohnkonten_Jahr_Monat\" ON \"Lohnkonten\" (\"Jahr\", \"Monat\")"));
    }
    {
        Datenbank db(pfad);
        // First proves that the old index really is chosen for this statement. Without this check
        // the empty list expected later would say little.
        EXPECT_EQ(orvtest::MonatsweiseZugriffe(db, jahr), QStringList{QStringLiteral("SEARCH Lohnkonten USING INDEX Lohnkonten_Jahr_Monat (Jahr=?)")});
        // Two changes are counted: the old index dropped and the new one made.
        EXPECT_EQ(FehlendeIndizesAnlegen(db), 2);
    }
    Datenbank db(pfad);
    const auto indizes = indizesLesen(db, QStringLiteral("Lohnkonten"));
    EXPECT_NE(std::find(indizes.begin(), indizes.end(),
                        std::pair<QString, QString>(QStringLiteral("Lohnkonten_Monat_Jahr"), QStringLiteral("Monat,Jahr"))),
              indizes.end());
    // The old index has to be gone by name; if both existed, SQLite could still choose the one led
    // by the year.
    EXPECT_EQ(std::count_if(indizes.begin(), indizes.end(), [](const auto& i) { return i.first == QLatin1String("Lohnkonten_Jahr_Monat"); }),
              0);
    // The same statement as before the change; no access through a month index may be left in its
    // plan.
    EXPECT_EQ(orvtest::MonatsweiseZugriffe(db, jahr), QStringList{});
    EXPECT_EQ(FehlendeIndizesAnlegen(db), 0);
}

// Breaks the upgrade at step 5 and checks both halves: what is stored after the failure, and that
// the next opening goes on with step 5 and not from the beginning.
TEST_F(AktualisierenTest, FehlgeschlagenerSchrittBleibtBeimVorigenUndWirdFortgesetzt)
{
    alteOrdnerDBAnlegen(alt(), 0);
    datenEinfuegen(0);
    std::vector<QString> stellen;
    // The place is noted before the throw, so the failing step itself is the last one in the list.
    FehlerhakenSetzen([&](const QString& s) {
        stellen.push_back(s);
        if (s == QLatin1String("Aktualisieren:5"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    EXPECT_FALSE(oeffnenUndAktualisieren());
    {
        Datenbank db(alt());
        // The version is stored with each finished step, so 4 names the last one that was
        // completed.
        EXPECT_EQ(OrdnerDBVersionLesen(db), 4);
        // Steps 1 to 4 are committed, step 5 left nothing behind.
        EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT Pendlerfreibetrag FROM Stammdaten WHERE ID = 1")).toDouble(), 22.5);
        // ProgrammVersion belongs to the finished steps and is there; WerktageUE must still be
        // missing at version 4.
        EXPECT_TRUE(FeldVorhanden(TabellenDefinition::ausDatenbank(db, QStringLiteral("Lohnkonten")), QStringLiteral("ProgrammVersion")));
        EXPECT_FALSE(FeldVorhanden(TabellenDefinition::ausDatenbank(db, QStringLiteral("Lohnkonten")), QStringLiteral("WerktageUE")));
    }
    // Steps 6 and later did not run.
    EXPECT_EQ(stellen.back(), QStringLiteral("Aktualisieren:5"));
    stellen.clear();
    // Replaces the failing hook by one that only records; the list was cleared so that it holds
    // the second run alone.
    FehlerhakenSetzen([&](const QString& s) { stellen.push_back(s); });
    EXPECT_TRUE(oeffnenUndAktualisieren());
    std::vector<QString> erwartet;
    // The comparison is exact: from step 5 to the current version, each step once and in order,
    // with no report from another place in between.
    for (int n = 5; n <= kOrdnerDBVersion; ++n)
        erwartet.push_back(QStringLiteral("Aktualisieren:%1").arg(n));
    EXPECT_EQ(stellen, erwartet);
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
    // The value goes on from where the failure left it: 22.5 becomes 24.75 and then 28.5.
    // Repeating or skipping a change would end in another number.
    EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT Pendlerfreibetrag FROM Stammdaten WHERE ID = 1")).toDouble(), 28.5);
}

TEST_F(AktualisierenTest, FehlenderTabelleScheitertDerSchrittOhneSpuren)
{
    // Step 3 needs AvisoDienstnehmer; without it the whole step is rolled back, columns included.
    alteOrdnerDBAnlegen(alt(), 2);
    {
        Datenbank db(alt());
        db.ausfuehren(QStringLiteral("DROP TABLE AvisoDienstnehmer"));
        // Called directly on purpose, since FehlendeTabellenAnlegen would put the dropped table
        // back before the steps run.
        EXPECT_FALSE(OrdnerDBAktualisieren(db, 2));
        EXPECT_EQ(OrdnerDBVersionLesen(db), 2);
        // A change to the table structure is undone with the transaction as well, so the new
        // column is not half there for the next attempt.
        EXPECT_FALSE(FeldVorhanden(TabellenDefinition::ausDatenbank(db, QStringLiteral("Stammdaten")), QStringLiteral("ID_Arbeitsstaette")));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Arbeitsstaetten")).toInt(), 0);
    }
    // The ordinary opening succeeds because it first creates the missing table and then repeats
    // step 3.
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
}

// A version table can exist without a row. It must count as version 0, and the upgrade has to
// insert the row: an UPDATE on an empty table changes nothing and the version would stay at 0.
TEST_F(AktualisierenTest, VersionstabelleOhneZeileZaehltAlsVersion0)
{
    alteOrdnerDBAnlegen(alt(), 0);
    {
        Datenbank db(alt());
        TabelleDBVersionAnlegen(db, 0);
        db.ausfuehren(QStringLiteral("DELETE FROM DBVersion"));
        EXPECT_EQ(OrdnerDBVersionLesen(db), 0);
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    // Exactly one row shows that it was inserted once and then updated by the following steps.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM DBVersion")).toInt(), 1);
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
}

// SQLite compares column names without regard to case, so adding Ecard next to an existing ECARD
// would be an error. The upgrade has to recognise the column and leave its values alone.
TEST_F(AktualisierenTest, SpalteInAndererSchreibweiseBleibtMitIhrenWerten)
{
    alteOrdnerDBAnlegen(alt(), 0);
    {
        Datenbank db(alt());
        db.ausfuehren(QStringLiteral("ALTER TABLE Lohnkonten ADD COLUMN ECARD REAL"));
        // The employee is inserted first because the payroll account refers to it through
        // StammdatenID.
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, FallweiseBeschäftigt) VALUES (1, 1, 'x')"));
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, ECARD) VALUES (1, 3.5)"));
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    int anzahl = 0;
    // Each comparison adds 0 or 1, so the sum is the number of columns with this name in whatever
    // case.
    for (const Spalte& s : spaltenLesen(db, QStringLiteral("Lohnkonten")))
        anzahl += s.name.compare(QLatin1String("Ecard"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(anzahl, 1);
    // 3.5 differs from the initial value 0 that the upgrade gives to the column in old rows, so
    // overwriting it would be noticed.
    EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT ECARD FROM Lohnkonten")).toDouble(), 3.5);
}

// Step 1 gives the column a limit of 62 characters. Tested are a text of exactly that length,
// Null, and one character too many.
TEST_F(AktualisierenTest, Schritt1MachtFallweiseBeschaeftigtZuText62)
{
    alteOrdnerDBAnlegen(alt(), 0);
    {
        Datenbank db(alt());
        // The full length in row 1 would reveal a text cut short while the column is converted;
        // row 2 must keep Null and not become an empty text.
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, FallweiseBeschäftigt) VALUES (1, 1, ?), (2, 2, ?)"),
                      {QString(62, QLatin1Char('1')), QVariant()});
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT FallweiseBeschäftigt FROM Stammdaten WHERE ID = 1")).toString(), QString(62, QLatin1Char('1')));
    EXPECT_TRUE(db.wert(QStringLiteral("SELECT FallweiseBeschäftigt FROM Stammdaten WHERE ID = 2")).isNull());
    // 63 characters are refused, so the limit is enforced by the database itself; SQLite does not
    // do that for a declared length alone.
    EXPECT_THROW(db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET FallweiseBeschäftigt = ? WHERE ID = 1"), {QString(63, QLatin1Char('1'))}),
                 DatenbankFehler);
    // A column with the ending "_alt" may not remain in the table after the conversion.
    for (const Spalte& s : spaltenLesen(db, QStringLiteral("Stammdaten")))
        EXPECT_NE(s.name, QStringLiteral("FallweiseBeschäftigt_alt"));
    // Firmenstammdaten lost the column that step 6 removes.
    for (const Spalte& s : spaltenLesen(db, QStringLiteral("Firmenstammdaten")))
        EXPECT_NE(s.name, QStringLiteral("ALVRückverrechnung2007"));
}

// Every column as declared, "Tabelle.Spalte type default", for a text column followed by
// "prueft" when a row with a text one character longer than its size is refused; and every index
// the program made, "Index name: statement".
static std::set<std::string> deklarationen(Datenbank& db)
{
    std::set<std::string> r;
    {
        // Indexes that SQLite makes itself for keys and unique columns have no statement, so the
        // Null filter leaves them out. The others are compared by the full text of their
        // statement, which makes even a different spelling a difference.
        Abfrage a(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        a.ausfuehren();
        while (a.naechste())
            r.insert(QStringLiteral("Index %1: %2").arg(a.wert(0).toString(), a.wert(1).toString()).toStdString());
    }
    db.ausfuehren(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const QString& t : db.tabellen()) {
        Abfrage a(db, QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?) ORDER BY cid"));
        a.bind(t).ausfuehren();
        while (a.naechste()) {
            const QString spalte = a.wert(0).toString();
            // The "-" stands for a column without a default and keeps it apart from one whose
            // default is an empty text.
            QString zeile = QStringLiteral("%1.%2 %3 %4").arg(t, spalte, a.wert(1).toString(),
                                                              a.wert(2).isNull() ? QStringLiteral("-") : a.wert(2).toString());
            // The size comes from the program's own definition. Columns unknown there, or not of
            // type text, are listed without a trial.
            if (const SpaltenDef* d = OrdnerSpalte(t, spalte); d && d->typ == dbText) {
                // Outside a transaction SAVEPOINT starts one, so the trial row never becomes
                // permanent, whether it is accepted or refused.
                db.ausfuehren(QStringLiteral("SAVEPOINT probe"));
                try {
                    // One character more than allowed, for ProgrammVersion 7 characters where 6
                    // fit. An accepted row means that the column has no check, and the line then
                    // stays without "prueft".
                    db.ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(Bezeichner(t), Bezeichner(spalte)),
                                  {QString(d->groesse + 1, QLatin1Char('x'))});
                } catch (const DatenbankFehler&) {
                    zeile += QStringLiteral(" prueft");
                }
                // ROLLBACK TO undoes the row but keeps the savepoint open; only RELEASE removes it
                // and ends the transaction, so that the next column starts afresh.
                db.ausfuehren(QStringLiteral("ROLLBACK TO probe"));
                db.ausfuehren(QStringLiteral("RELEASE probe"));
            }
            r.insert(zeile.toStdString());
        }
    }
    // The setting belongs to the connection, which the caller goes on using for further inserts.
    db.ausfuehren(QStringLiteral("PRAGMA foreign_keys = ON"));
    return r;
}

// What one set has and the other has not, for a readable failure.
static std::vector<std::string> unterschiede(const std::set<std::string>& a, const std::set<std::string>& b)
{
    // The first set must be the upgraded file and the second the new one, since the labels are
    // fixed to that order. An empty result means that both are equal.
    std::vector<std::string> r;
    for (const auto& x : a)
        if (!b.count(x))
            r.push_back("nur aktualisiert: " + x);
    for (const auto& x : b)
        if (!a.count(x))
            r.push_back("nur neu: " + x);
    return r;
}

TEST_F(AktualisierenTest, AktualisierteSpaltenSindWieInEinerNeuenDateiDeklariert)
{
    // Defaults and length checks as in a new file, whichever steps ran; a payroll account stored
    // without the added columns holds Null in them, as in a new file, and the six N25 columns 0.
    std::set<std::string> erwartet;
    {
        // Called for the file it leaves behind; the returned layout is not needed, because
        // deklarationen reads more from the same file.
        neuesLayout();
        Datenbank db(pfad(QStringLiteral("neu.mdb")));
        erwartet = deklarationen(db);
    }
    // These two lines guard the yardstick itself: if the length trial or the reading of the
    // indexes found nothing, both sides could lack the same lines and still agree.
    ASSERT_EQ(erwartet.count("Lohnkonten.ProgrammVersion TEXT - prueft"), 1u);
    ASSERT_EQ(erwartet.count("Index Lohnkonten_Jahr_Betrieb: CREATE INDEX \"Lohnkonten_Jahr_Betrieb\" ON \"Lohnkonten\" (\"Jahr\", \"Betrieb\")"), 1u);
    for (int version : {0, 4, 7, 11, 12}) {
        orvtest::Entfernen(alt());
        alteOrdnerDBAnlegen(alt(), version);
        datenEinfuegen(version);
        ASSERT_TRUE(oeffnenUndAktualisieren()) << version;
        Datenbank db(alt());
        EXPECT_EQ(unterschiede(deklarationen(db), erwartet), std::vector<std::string>{}) << version;
        // Names only ID and DNNummer, so every other column shows what the declaration alone gives
        // to a new row.
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (ID, DNNummer) VALUES (100, 1)"));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE ID = 100 AND Ecard IS NULL AND ProgrammVersion IS NULL "
                                         "AND Landarbeiterkammerumlage IS NULL AND Wirkliche_SVGruppe IS NULL AND N25c_SZ = 0")).toInt(), 1)
            << version;
        // The old rows hold their initial values themselves.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Ecard = 0 AND ALVRückverrechnung2007 = 0 "
                                         "AND ProgrammVersion = '' AND WerktageUE = 0 AND Wirkliche_SVGruppe = 0 AND N25a_Lfd = 0")).toInt(),
                  version == 0 ? 3 : 0) << version;
    }
}

TEST_F(AktualisierenTest, UnterbrocheneAktualisierungHaeltDieAnfangswerteUndSchliesstAb)
{
    // Stopped after step 7: the committed steps' payroll columns read their initial values in the
    // old rows; the resumed upgrade keeps every value, also one written in between.
    alteOrdnerDBAnlegen(alt(), 0);
    datenEinfuegen(0);
    FehlerhakenSetzen([](const QString& s) {
        if (s == QLatin1String("Aktualisieren:8"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    EXPECT_FALSE(oeffnenUndAktualisieren());
    FehlerhakenSetzen({});
    {
        Datenbank db(alt());
        EXPECT_EQ(OrdnerDBVersionLesen(db), 7);
        // At this halfway state the file must already be usable: the old rows read 0 or an empty
        // text from the added columns, not Null.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Ecard = 0 AND ProgrammVersion = '' "
                                         "AND ProzentsatzTZMehrarbeit = 0 AND Landarbeiterkammerumlage = 0")).toInt(), 3);
        // Month 2 now differs from the initial values, so a later step that filled the columns
        // again would destroy these entries.
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Ecard = 3.5, ProgrammVersion = '6.1' WHERE Monat = 2"));
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
    // Two rows, because months 1 and 3 keep the initial values and month 2 was changed in between.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Ecard = 0 AND ProgrammVersion = '' "
                                     "AND Landarbeiterkammerumlage = 0 AND Wirkliche_SVGruppe = 0")).toInt(), 2);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Monat = 2 AND Ecard = 3.5 AND ProgrammVersion = '6.1'")).toInt(), 1);
    // The six are the N25 columns, whose default belongs to the declaration. Defaults that the
    // other columns carried during the upgrade must have disappeared by now.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Lohnkonten') WHERE dflt_value IS NOT NULL")).toInt(), 6);
}

// Shows step 13 failing twice, first through the hook and then through the data, and both times
// the file stays at version 12 with its contents.
TEST_F(AktualisierenTest, ZuLangerTextLaesstDenLetztenSchrittScheiternOhneSpuren)
{
    // The last step, which gives ProgrammVersion its length check, fails after its work: all of it
    // is undone. A text too long for the column, written in between, makes it fail by itself.
    alteOrdnerDBAnlegen(alt(), 3);
    datenEinfuegen(3);
    FehlerhakenSetzen([](const QString& s) {
        if (s == QLatin1String("Aktualisieren:13"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    EXPECT_FALSE(oeffnenUndAktualisieren());
    FehlerhakenSetzen({});
    {
        Datenbank db(alt());
        EXPECT_EQ(OrdnerDBVersionLesen(db), 12);
        // At version 12 the column still carries its default, which a new file does not have.
        // Finding it here shows that the work of the failed step on the declarations was undone.
        EXPECT_FALSE(db.wert(QStringLiteral("SELECT dflt_value FROM pragma_table_info('Lohnkonten') WHERE name = 'WerktageUE'")).isNull());
        // Seven characters are one too many for the later check, but at version 12 the column
        // still accepts them.
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET ProgrammVersion = '1234567' WHERE Monat = 1"));
    }
    // No hook is set now; the stored text alone makes the step fail.
    EXPECT_FALSE(oeffnenUndAktualisieren());
    {
        Datenbank db(alt());
        EXPECT_EQ(OrdnerDBVersionLesen(db), 12);
        // The text is neither shortened to fit nor lost, so it can be corrected and the upgrade
        // repeated.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT ProgrammVersion FROM Lohnkonten WHERE Monat = 1")).toString(), QStringLiteral("1234567"));
        // Six characters are the longest text allowed, so the same step now passes.
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET ProgrammVersion = '123456' WHERE Monat = 1"));
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
    // Months 2 and 3 kept the empty initial text; month 1 holds the corrected one.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE ProgrammVersion = ''")).toInt(), 2);
    EXPECT_THROW(db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET ProgrammVersion = '1234567'")), DatenbankFehler);
}

// ---- data conversions

TEST_F(AktualisierenTest, PendlerfreibetragDerDreiAenderungen)
{
    struct Fall {
        double vorher;
        int abVersion;  // stored version before the upgrade
        double nachher;
    };
    // The stored version decides which changes still lie ahead. 20.25 is replaced in step 2, so
    // from version 1 it ends at 28.5, but from version 4 the later changes do not know it and it
    // stays. 22.5 from version 4 enters the chain one link further on and reaches 28.5 as well.
    const std::vector<Fall> faelle = {
        {20.25, 1, 28.5},   // through 22.5 and 24.75
        {20.25, 4, 20.25},  // step 2 lies before version 4
        {22.5, 4, 28.5},
        {222, 4, 281},
        {244.25, 9, 281},
        {20, 1, 20},        // not in the table
        {8, 1, 8},          // 10 or below is not looked at
        {201.75, 1, 281},
        {141, 1, 196.75},
    };
    for (const auto& f : faelle) {
        orvtest::Entfernen(alt());
        alteOrdnerDBAnlegen(alt(), f.abVersion);
        {
            Datenbank db(alt());
            // The value is stored with the precision of a float. The numbers of the table are
            // multiples of a quarter and pass through unchanged; others, such as 0.1, would come
            // out slightly different.
            db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, Pendlerfreibetrag, FallweiseBeschäftigt) VALUES (1, 1, ?, '')"),
                          {static_cast<double>(static_cast<float>(f.vorher))});
        }
        ASSERT_TRUE(oeffnenUndAktualisieren());
        Datenbank db(alt());
        EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT Pendlerfreibetrag FROM Stammdaten")).toDouble(), f.nachher)
            << f.vorher << " ab " << f.abVersion;
    }
}

// Workplaces are collected from three tables in turn: employees, firms, registrations. The order
// decides the IDs, and the first spelling met is the one that is kept.
TEST_F(AktualisierenTest, ArbeitsstaettenAusDienstnehmernFirmenUndAnmeldungen)
{
    alteOrdnerDBAnlegen(alt(), 2);
    datenEinfuegen(2);
    {
        Datenbank db(alt());
        // A place with an apostrophe, and a sample employee who does not make a workplace.
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, PLZArbeitsort, Arbeitsort, FallweiseBeschäftigt) VALUES "
                                     "(5, 5, 6020, ?, ''), (6, 9900, 3100, 'Muster', '')"),
                      {QStringLiteral("St. Anton a'Arlberg")});
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    QStringList staetten;
    Abfrage a(db, QStringLiteral("SELECT ID, PLZ, Ort, PolitischeGemeinde, Gemeindekennziffer, Straße FROM Arbeitsstaetten ORDER BY ID"));
    a.ausfuehren();
    while (a.naechste()) {
        staetten << QStringLiteral("%1:%2:%3").arg(a.wert(0).toString(), a.wert(1).toString(), a.wert(2).toString());
        // The old data has nothing but postcode and place. The municipality therefore repeats the
        // place, its code is 0, and the street is filled with something other than Null.
        EXPECT_EQ(a.wert(3).toString(), a.wert(2).toString());
        EXPECT_EQ(a.wert(4).toInt(), 0);
        EXPECT_FALSE(a.wert(5).isNull());
    }
    // Employees 1 and 2 and firm 1 share Vienna ("Wien", "WIEN", "wien"); row 21 of the firms is left out.
    EXPECT_EQ(staetten, (QStringList{QStringLiteral("1:1010:Wien"), QStringLiteral("2:4020:Linz"),
                                     QStringLiteral("3:6020:St. Anton a'Arlberg"), QStringLiteral("4:5020:Salzburg")}));
    // The links are read back one by one: an ID points to a row of the list above, and 0 means no
    // workplace.
    auto id = [&](const char* sql) { return db.wert(QString::fromUtf8(sql)).toInt(); };
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Stammdaten WHERE ID = 1"), 1);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Stammdaten WHERE ID = 2"), 1);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Stammdaten WHERE ID = 4"), 0);  // no place of work
    // Vienna took ID 1 and Linz ID 2, so the place of employee 5 is the third; Salzburg from the
    // registration follows as 4.
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Stammdaten WHERE ID = 5"), 3);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Stammdaten WHERE ID = 6"), 0);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Firmenstammdaten WHERE ID = 1"), 1);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM Firmenstammdaten WHERE ID = 21"), 0);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM AvisoDienstnehmer WHERE Familienname = 'Neu'"), 4);
    EXPECT_EQ(id("SELECT ID_Arbeitsstaette FROM AvisoDienstnehmer WHERE Familienname = 'Leer'"), 0);
}

TEST_F(AktualisierenTest, Umstellung2005DerJahreseintragungen)
{
    alteOrdnerDBAnlegen(alt(), 0);
    datenEinfuegen(0);
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    // Reads the converted text of one employee. In the expected texts "+" separates the fields of
    // an entry and "#" ends it; "<" and "<>" divide the records within a field.
    auto eintragungen = [&](int id) {
        return db.wert(QStringLiteral("SELECT JahresüberschreitendeEintragungen FROM Stammdaten WHERE ID = ?"), {id}).toString();
    };
    // Without any entry: exactly one entry of 2005; the relative of the sick note in the second record.
    EXPECT_EQ(eintragungen(1), QStringLiteral("2005+0+0+0+0+<<<>+0+Huber Anna<1234010180<1<11<>Sohn Huber<9999010110<1<11<><<0<<>++#"));
    // Null is treated like an empty text. The first record is built from surname, first name and
    // insurance number; without a matching sick note the second stays as empty as the third.
    EXPECT_EQ(eintragungen(2), QStringLiteral("2005+0+0+0+0+<<<>+0+Maier Karl<2345010170<1<11<><<0<<><<0<<>++#"));
    // SV group 28 is left alone.
    EXPECT_EQ(eintragungen(3), QStringLiteral("#"));
    // Entries of 2003 and 2004: a third one for 2005 takes field 5 of the 2004 entry.
    EXPECT_EQ(eintragungen(4), QStringLiteral("2003+0+0+0+0+a<<<>+0+x+y+#2004+1+1+1+1+b<<<>+0+x+y+#"
                                              "2005+0+0+0+0+b<<<>+0+Bauer Sepp<4567010150<1<11<><<0<<><<0<<>++#"));
}

// An entry for 2005 already exists, so none may be added. Counting the year as field 0, only field
// 7 ("alt") is replaced by the new records; the other fields and the entry of 2006 stay as they
// are.
TEST_F(AktualisierenTest, Umstellung2005ErsetztVorhandenenEintrag)
{
    alteOrdnerDBAnlegen(alt(), 0);
    {
        Datenbank db(alt());
        // The insurance number is the single digit '1', which is taken into the record as it is:
        // "Huber Anna<1<1<11<>".
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, Zuname, Vorname, Versicherungsnummer, SVGruppe, "
                                     "JahresüberschreitendeEintragungen) VALUES (1, 1, 'Huber', 'Anna', '1', 1, ?)"),
                      {QStringLiteral("2005+1+2+3+4+c<<<>+5+alt+z+#2006+0+0+0+0+d<<<>+0+q+r+#")});
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(db.wert(QStringLiteral("SELECT JahresüberschreitendeEintragungen FROM Stammdaten")).toString(),
              QStringLiteral("2005+1+2+3+4+c<<<>+5+Huber Anna<1<1<11<><<0<<><<0<<>+z+#2006+0+0+0+0+d<<<>+0+q+r+#"));
}

TEST_F(AktualisierenTest, UnlesbarerEintragLaesstSchritt1Scheitern)
{
    alteOrdnerDBAnlegen(alt(), 0);
    {
        Datenbank db(alt());
        // The entry "2004+1" has just two fields where the others have many. The step has to give
        // up rather than convert it halfway.
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, SVGruppe, JahresüberschreitendeEintragungen, FallweiseBeschäftigt) "
                                     "VALUES (1, 1, 1, '2004+1#', 'a')"));
    }
    EXPECT_FALSE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), 0);
    // The value of the column that step 1 also converts is still there, so its other work was
    // undone together with the failed conversion.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT FallweiseBeschäftigt FROM Stammdaten")).toString(), QStringLiteral("a"));
    EXPECT_FALSE(FeldVorhanden(TabellenDefinition::ausDatenbank(db, QStringLiteral("Lohnkonten")), QStringLiteral("Ecard")));
}

} // namespace

TEST_F(AktualisierenTest, Schritt14VerlegtDieSchichtanzahlAufStelle99)
{
    // Each row a case: the text before, and what positions 22 and 99 hold after. Every other
    // position keeps its character.
    struct Fall {
        // The row is the ID in Firmenstammdaten. Positions are counted from 1, so 22 and 99 are
        // the indexes 21 and 98 in the code below.
        const char* name;
        int zeile;
        QVariant vorher;
        QString stelle22, stelle99;  // empty: the text stays as it was
    };
    // The mixed pattern makes a shifted or overwritten character visible, which a text of equal
    // characters would hide.
    const QString muster = QStringLiteral("1011001101").repeated(10);  // 100 characters, "0" at 22
    auto mit22 = [&](QChar c) { QString t = muster; t[21] = c; return t; };
    // Counts from 2 to 6 move to position 99 and leave "0" at 22. The values 0, 1 and 7 remain at
    // 22 and are copied to 99. The text of 22 characters is filled up with "0" to 100, so that its
    // "3" finds a place at 99.
    const std::vector<Fall> faelle = {
        {"keine Schichten", 1, mit22(u'0'), "0", "0"},
        {"Schalter oder eine Schicht bleibt an", 2, mit22(u'1'), "1", "1"},
        {"zwei Schichten", 3, mit22(u'2'), "0", "2"},
        {"sechs Schichten", 4, mit22(u'6'), "0", "6"},
        {"sieben bleibt", 5, mit22(u'7'), "7", "7"},
        {"kurzer Text wird aufgefuellt", 6, QStringLiteral("0").repeated(21) + QStringLiteral("3"), "0", "3"},
        {"zu kurz fuer Stelle 22", 7, QStringLiteral("111"), "", ""},
        {"ohne Text", 8, QVariant(), "", ""},
    };
    gOrdner = 1;
    gAbrechnungsjahr = 2010;
    OrdnerDBErstellen(alt());
    {
        Datenbank db(alt());
        for (const Fall& f : faelle)
            db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Einstellungen = ? WHERE ID = ?"), {f.vorher, f.zeile});
        // Setting the version back makes a newly created file look like one that still has step 14
        // ahead.
        db.ausfuehren(QStringLiteral("UPDATE DBVersion SET DBVersion = 13"));
    }
    // Opens its own Datenbank for each reading, so it returns what is stored at that moment.
    auto texte = [&] {
        Datenbank db(alt());
        std::map<int, QVariant> r;
        Abfrage a(db, QStringLiteral("SELECT ID, Einstellungen FROM Firmenstammdaten"));
        a.ausfuehren();
        while (a.naechste())
            r[a.wert(0).toInt()] = a.wert(1);
        return r;
    };
    const auto vorher = texte();

    // A failing step leaves every text and the version as they were.
    FehlerhakenSetzen([](const QString& s) {
        if (s == QLatin1String("Aktualisieren:14"))
            throw DatenbankFehler(QStringLiteral("abgebrochen"));
    });
    EXPECT_FALSE(oeffnenUndAktualisieren());
    FehlerhakenSetzen({});
    // The comparison covers all rows, including those that a successful step would change.
    EXPECT_EQ(texte(), vorher);

    ASSERT_TRUE(oeffnenUndAktualisieren());
    const auto nachher = texte();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Within this loop the name hides the fixture's function alt(); here it is the text before
        // the upgrade.
        const QString alt = vorher.at(f.zeile).toString();
        const QString neu = nachher.at(f.zeile).toString();
        if (f.stelle22.isEmpty()) {
            // Comparing the variants themselves also shows that the Null of row 8 did not become
            // an empty text.
            EXPECT_EQ(nachher.at(f.zeile), vorher.at(f.zeile));
            continue;
        }
        ASSERT_EQ(neu.size(), 100);
        EXPECT_EQ(neu.mid(21, 1), f.stelle22);
        EXPECT_EQ(neu.mid(98, 1), f.stelle99);
        for (int i = 0; i < 100; ++i)
            if (i != 21 && i != 98) {
                // Positions beyond the end of a short text must hold the filling "0"; the message
                // gives the position counted from 1.
                EXPECT_EQ(neu[i], i < alt.size() ? alt[i] : QChar(u'0')) << "Stelle " << i + 1;
            }
    }
    // Rows of the fresh folder ("0" at 22) keep their text.
    EXPECT_EQ(nachher.at(20), vorher.at(20));

    // A station that read version 13 before another station upgraded runs nothing again: a shift
    // count saved meanwhile at 99 stays, and the switch at 22 stays on.
    {
        Datenbank db(alt());
        // The switch is on and 99 holds 4. If step 14 ran again, the "1" at position 22 would be
        // copied to 99 and the saved 4 would be lost.
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Einstellungen = ? WHERE ID = 3"),
                      {QString(mit22(u'1')).replace(98, 1, QStringLiteral("4"))});
        // The 13 passed in is out of date by now. The function may not rely on it but has to
        // notice that the file has reached the current version.
        EXPECT_TRUE(OrdnerDBAktualisieren(db, 13));
        EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
        const QString t = db.wert(QStringLiteral("SELECT Einstellungen FROM Firmenstammdaten WHERE ID = 3")).toString();
        EXPECT_EQ(t.mid(21, 1), QStringLiteral("1"));
        EXPECT_EQ(t.mid(98, 1), QStringLiteral("4"));
    }
}

TEST_F(AktualisierenTest, Version14GibtGespeichertenAbrechnungenDieBeschaeftigungIhresMonats)
{
    alteOrdnerDBAnlegen(alt(), 14);
    {
        Datenbank db(alt());
        db.ausfuehren(QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, Betrieb, Zuname) VALUES (1, 1, 1, 'Huber')"));
        // March: employment 2 (and 1 of the same month); April: employment 1; May: no account row.
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, DNNummer, Betrieb, Jahr, Monat, BeschäftigungNummer) "
                                     "VALUES (1, 1, 1, 2010, 3, 1), (1, 1, 1, 2010, 3, 2), (1, 1, 1, 2010, 4, 1)"));
        // Slips a and b share the month and differ in SZ, so both get the same employment. Slip e
        // is from April 2009 and must not take the account of April 2010: the year counts as well
        // as the month.
        db.ausfuehren(QStringLiteral("INSERT INTO Abrechnungen (DNNummer, Jahr, Monat, Betrieb, SZ, Inhalt) VALUES "
                                     "(1, 2010, 3, 1, '0', 'a'), (1, 2010, 3, 1, '1', 'b'), (1, 2010, 4, 1, '0', 'c'), "
                                     "(1, 2010, 5, 1, '0', 'd'), (1, 2009, 4, 1, '0', 'e')"));
    }
    ASSERT_TRUE(oeffnenUndAktualisieren());
    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
    // March has employments 1 and 2, and the higher one is taken. Without an account for the month
    // the number is 0.
    const std::map<QString, int> erwartet = {{"a", 2}, {"b", 2}, {"c", 1}, {"d", 0}, {"e", 0}};
    Abfrage a(db, QStringLiteral("SELECT Inhalt, BeschäftigungNummer FROM Abrechnungen"));
    a.ausfuehren();
    std::map<QString, int> gelesen;
    while (a.naechste())
        gelesen[a.wert(0).toString()] = a.wert(1).toInt();
    EXPECT_EQ(gelesen, erwartet);
}

TEST_F(AktualisierenTest, GetoeteteAktualisierungVonVersion14BehaeltDieFertigenAbrechnungenUndSetztFort)
{
    // 1,100 employees with twelve stored slips each: more than two portions. The employment of a
    // month follows from employee and month; every fifth employee re-entered in June (two account
    // rows, the slip gets the later employment), every seventh has no account row in May.
    constexpr int kDienstnehmer = 1100;
    // Gives 1, 2 or 3, varying with employee and month, so that a number taken from a neighbouring
    // row is noticed. For employee 5 in June it is 1 + 11 % 3 = 3, and the re-entry makes it 6.
    const auto beschaeftigung = [](int dn, int monat) { return 1 + (dn + monat) % 3; };
    const auto erwartet = [&](int dn, int monat) {
        if (dn % 7 == 0 && monat == 5)
            return 0;
        return beschaeftigung(dn, monat) + (dn % 5 == 0 && monat == 6 ? 3 : 0);
    };
    alteOrdnerDBAnlegen(alt(), 14);
    {
        Datenbank db(alt());
        // One transaction for the whole filling: without it each of the many thousand inserts
        // would be committed by itself and the test would take far longer.
        Transaktion t(db);
        Abfrage stamm(db, QStringLiteral("INSERT INTO Stammdaten (ID, DNNummer, Betrieb, Zuname) VALUES (?, ?, 1, 'Huber')"));
        Abfrage konto(db, QStringLiteral("INSERT INTO Lohnkonten (StammdatenID, DNNummer, Betrieb, Jahr, Monat, BeschäftigungNummer) "
                                         "VALUES (?, ?, 1, 2010, ?, ?)"));
        Abfrage zettel(db, QStringLiteral("INSERT INTO Abrechnungen (DNNummer, Jahr, Monat, Betrieb, SZ, Inhalt) "
                                          "VALUES (?, 2010, ?, 1, '0', ?)"));
        for (int dn = 1; dn <= kDienstnehmer; ++dn) {
            stamm.bind({dn, dn}).ausfuehren();
            for (int m = 1; m <= 12; ++m) {
                if (!(dn % 7 == 0 && m == 5))
                    konto.bind({dn, dn, m, beschaeftigung(dn, m)}).ausfuehren();
                if (dn % 5 == 0 && m == 6)
                    konto.bind({dn, dn, m, beschaeftigung(dn, m) + 3}).ausfuehren();
                zettel.bind({dn, m, QStringLiteral("Abrechnung %1/%2").arg(dn).arg(m)}).ausfuehren();
            }
        }
        t.bestaetigen();
    }
    // Null marks a slip that has not been dealt with yet. A finished one without an account holds
    // 0, which is why the two states can be told apart when the step is resumed.
    const auto offen = [](Datenbank& db) {
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen WHERE BeschäftigungNummer IS NULL")).toInt();
    };

    // The station is killed in the middle of its second portion, before that portion's commit.
    {
        // This part runs in the child station. It stops at the second portion, and the parent
        // waits for its 'H' before killing it, so the moment of the interruption does not depend
        // on timing.
        orvtest::Kindstation station([&](const orvtest::Kindstation::Pipe& p) {
            int portionen = 0;
            FehlerhakenSetzen([&](const QString& s) {
                // The counter goes up only when the name matches, because && does not evaluate its
                // right side otherwise.
                if (s == QLatin1String("Teilschritt:15") && ++portionen == 2)
                    p.halten();
            });
            oeffnenUndAktualisieren();
        });
        ASSERT_EQ(station.lesen(), 'H');
        station.beenden(true);
    }
    int nachDemAbbruch = 0;
    {
        Datenbank db(alt());
        // Step 15 is stored in portions, yet the version goes up only after the last of them. At
        // 14 the next opening therefore takes the step up again.
        EXPECT_EQ(OrdnerDBVersionLesen(db), 14);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")).toInt(), kDienstnehmer * 12);
        // The first portion stayed, the second went with the kill.
        nachDemAbbruch = offen(db);
        // Something must be left, and fewer than 13,200 - 1,000 = 12,200 slips, so the finished
        // portion covered more than 1,000.
        EXPECT_GT(nachDemAbbruch, 0);
        EXPECT_LT(nachDemAbbruch, kDienstnehmer * 12 - 1000);
    }

    // The next opening assigns only the slips left, and shows how far it is.
    int portionen = 0;
    FehlerhakenSetzen([&](const QString& s) {
        if (s == QLatin1String("Teilschritt:15"))
            ++portionen;
    });
    std::vector<std::pair<qint64, qint64>> anzeige;
    {
        // The two calls of oeffnenUndAktualisieren are written out here because the progress
        // function has to be passed along.
        Datenbank db(alt());
        const int16_t v = FehlendeTabellenAnlegen(db);
        ASSERT_EQ(v, 14);
        ASSERT_TRUE(OrdnerDBAktualisieren(db, v, [&](qint64 erledigt, qint64 gesamt) {
            // Calls without a total are ignored, so the list holds only reports that have an
            // amount of work.
            if (gesamt > 0)
                anzeige.emplace_back(erledigt, gesamt);
        }));
    }
    // Two portions for the rest. Had the first one been repeated, there would be three.
    EXPECT_EQ(portionen, 2);
    ASSERT_FALSE(anzeige.empty());
    // The total is the number of slips still open and not that of the whole table, so the display
    // starts at 0 and ends exactly at the total.
    EXPECT_EQ(anzeige.front(), std::make_pair(qint64(0), qint64(nachDemAbbruch)));
    EXPECT_EQ(anzeige.back(), std::make_pair(qint64(nachDemAbbruch), qint64(nachDemAbbruch)));
    EXPECT_TRUE(std::is_sorted(anzeige.begin(), anzeige.end()));

    Datenbank db(alt());
    EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
    EXPECT_EQ(offen(db), 0);
    // The index that helps to find the open slips is needed only during the step and must be gone
    // at the end.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Abrechnungen_BeschaeftigungOffen'")).toInt(), 0);
    Abfrage a(db, QStringLiteral("SELECT DNNummer, Monat, BeschäftigungNummer, Inhalt FROM Abrechnungen"));
    a.ausfuehren();
    // Pairs of employee and month: 13,200 different ones show that no slip disappeared in the
    // interruption or the second run.
    std::set<std::pair<int, int>> gelesen;
    int falsch = 0;
    while (a.naechste()) {
        const int dn = a.wert(0).toInt(), m = a.wert(1).toInt();
        gelesen.emplace(dn, m);
        // The content is compared too, so that a number assigned to the right month but with a
        // foreign slip text counts as wrong.
        if (a.wert(2).toInt() != erwartet(dn, m) || a.wert(3).toString() != QStringLiteral("Abrechnung %1/%2").arg(dn).arg(m))
            ++falsch;
    }
    EXPECT_EQ(gelesen.size(), size_t(kDienstnehmer * 12));
    EXPECT_EQ(falsch, 0);
}

namespace {

TEST_F(AktualisierenTest, Version16GibtDenKontenUndAbrechnungenDenIndexDesDienstnehmers)
{
    // The indexes by employee, year and month come with step 16, from the oldest version and from
    // 15; a failed step 16 leaves the file at 15 without them, the next opening makes them, and the
    // step run again on a file that has them changes nothing. The upgraded file declares them as a
    // new one does, and the look-ups of one employee's month read them.
    const auto hatIndex = [](Datenbank& db, const QString& tabelle, const QString& name, const QString& spalten) {
        // Looks for name and column list together; an index of the right name on other columns
        // does not count.
        const auto i = indizesLesen(db, tabelle);
        return std::find(i.begin(), i.end(), std::pair<QString, QString>(name, spalten)) != i.end();
    };
    for (int version : {0, 15}) {
        SCOPED_TRACE(version);
        orvtest::Entfernen(alt());
        alteOrdnerDBAnlegen(alt(), version);
        datenEinfuegen(version);
        FehlerhakenSetzen([](const QString& s) {
            if (s == QLatin1String("Aktualisieren:16"))
                throw DatenbankFehler(QStringLiteral("abgebrochen"));
        });
        EXPECT_FALSE(oeffnenUndAktualisieren());
        FehlerhakenSetzen({});
        {
            Datenbank db(alt());
            // Also from version 0 everything up to 15 is stored; only the failed step is missing.
            EXPECT_EQ(OrdnerDBVersionLesen(db), 15);
            EXPECT_FALSE(hatIndex(db, QStringLiteral("Lohnkonten"), QStringLiteral("Lohnkonten_StammdatenID_Jahr_Monat"),
                                  QStringLiteral("StammdatenID,Jahr,Monat")));
            EXPECT_FALSE(hatIndex(db, QStringLiteral("Abrechnungen"), QStringLiteral("Abrechnungen_DNNummer_Jahr_Monat"),
                                  QStringLiteral("DNNummer,Jahr,Monat")));
        }
        ASSERT_TRUE(oeffnenUndAktualisieren());
        Datenbank db(alt());
        EXPECT_EQ(OrdnerDBVersionLesen(db), kOrdnerDBVersion);
        EXPECT_TRUE(hatIndex(db, QStringLiteral("Lohnkonten"), QStringLiteral("Lohnkonten_StammdatenID_Jahr_Monat"),
                             QStringLiteral("StammdatenID,Jahr,Monat")));
        EXPECT_TRUE(hatIndex(db, QStringLiteral("Abrechnungen"), QStringLiteral("Abrechnungen_DNNummer_Jahr_Monat"),
                             QStringLiteral("DNNummer,Jahr,Monat")));
        {
            Transaktion t(db);
            // The function returns how many indexes it made, so 0 means it found them already
            // there.
            EXPECT_EQ(IndizesDerVersionAnlegen(db, 16), 0);
            t.bestaetigen();
        }
        for (const char* sql : {"SELECT ID FROM Lohnkonten WHERE StammdatenID = ? AND Monat = ? AND Jahr = ?",
                                "SELECT Inhalt FROM Abrechnungen WHERE DNNummer = ? AND Jahr = ? AND Monat = ?"}) {
            Abfrage p(db, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql));
            // EXPLAIN QUERY PLAN only describes the access and reads no rows, so the same three
            // values do for both statements although their order of columns differs.
            p.bind({1, 3, 2004}).ausfuehren();
            ASSERT_TRUE(p.naechste());
            // The end of the index name followed by the search terms, with the month as the last
            // one, shows that all three columns narrow the search and not just the employee.
            EXPECT_TRUE(p.wert(3).toString().contains(QStringLiteral("_Jahr_Monat (")) && p.wert(3).toString().contains(QStringLiteral("Monat=?)")))
                << sql << ": " << p.wert(3).toString().toStdString();
        }
        EXPECT_EQ(db.wert(QStringLiteral("SELECT SUM(Gehalt) FROM Lohnkonten")).toDouble(), 6001.5);
    }
    // A second opening of the upgraded file writes nothing.
    const QByteArray vorher = orvtest::Dateiinhalt(alt());
    ASSERT_TRUE(oeffnenUndAktualisieren());
    EXPECT_EQ(orvtest::Dateiinhalt(alt()), vorher);
}

} // namespace
