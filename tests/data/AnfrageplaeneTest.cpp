// The plan check of every prepared statement: which statements ask for one employee or one month,
// and that the statements that read an employee's year or a month of every employee find the
// folder's indexes (and, without them, are caught); which statements walk the rows of several
// months month by month through an index (and so read a year whose months are not stored together
// once per month).
#include "Anfrageplaene.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "data/Datenbank.h"

#include <gtest/gtest.h>

namespace {

struct PlanFall {
    const char* name;
    const char* sql;
    bool breit;             // with the schema's indexes
    bool breitOhneNeue;     // without the indexes by employee number, year and month and by year and month
};

void PrintTo(const PlanFall& f, std::ostream* os) { *os << f.name; }

const PlanFall kFaelle[] = {
    // One employee's year by his number: deleting a stored run, the employee window's load and
    // save check, the employment certificate.
    {"LoeschenEinesMonats",
     "DELETE FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"BeschäftigungNummer\" = ? AND \"Monat\" = ?",
     false, true},
    {"AufrollungenDerFruherenMonate",
     "SELECT \"ID\", \"Aufrollung\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" < ? AND "
     "\"BeschäftigungNummer\" = ? AND length(\"Aufrollung\") > 5",
     false, true},
    {"AbrechnungsstandDesJahres", "SELECT \"Monat\", \"BeschäftigungNummer\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ?",
     false, true},
    {"SonderzahlungImAustrittsmonat",
     "SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ? AND \"Bearbeitungsart\" LIKE '3' "
     "LIMIT 1",
     false, true},
    {"EntgeltbestaetigungDesJahres",
     "SELECT \"Monat\", \"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND "
     "\"BeschäftigungNummer\" = ? ORDER BY \"Monat\"",
     false, true},
    // One month of every employee.
    {"MonatAllerDienstnehmer", "SELECT DNNummer, Betrieb FROM Lohnkonten WHERE Jahr = ? AND Monat = ? ORDER BY ID", false, true},
    {"MonatOderJahrInEinerBedingung", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND (? = 0 OR Monat = ?) AND (? = 0 OR Betrieb = ?)",
     true, true},
    {"MonatEinesBetriebs", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND Monat = ? AND Betrieb = ?", false, true},
    // A table by another table's key, with an alias.
    {"KontenDesStammsatzes",
     "SELECT l.Gehalt FROM Stammdaten s JOIN Lohnkonten l ON l.StammdatenID = s.ID WHERE s.DNNummer = ? AND l.Jahr = ?", false,
     false},
    {"StammsaetzeDesMonats",
     "SELECT s.Zuname FROM Lohnkonten l JOIN Stammdaten s ON s.DNNummer = l.DNNummer WHERE l.Jahr = ? AND l.Monat = ?", false, true},
    // Not asked for one employee or month: a whole year, a firm's year, the whole table.
    {"JahrEinesBetriebs", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND Betrieb = ?", false, false},
    {"GanzeTabelle", "SELECT COUNT(*) FROM Lohnkonten", false, false},
    {"MonatNurImCase", "SELECT SUM(CASE WHEN Monat = 12 THEN Gehalt ELSE 0 END) FROM Lohnkonten WHERE Jahr = ?", false, false},
    {"MonatNurZugewiesen", "UPDATE \"Lohnkonten\" SET \"Monat\" = ?, \"DNNummer\" = 5 WHERE \"Jahr\" = ?", false, false},
    {"DienstnehmerNurAusDerZeile",
     "UPDATE \"Abrechnungen\" SET \"BeschäftigungNummer\" = (SELECT MAX(l.\"BeschäftigungNummer\") FROM \"Lohnkonten\" l "
     "WHERE l.\"DNNummer\" = \"Abrechnungen\".\"DNNummer\" AND l.\"Jahr\" = \"Abrechnungen\".\"Jahr\")",
     false, false},
    // One employee read by a pass over the table, a month by a condition the engine cannot use for
    // the index, and a table of another database.
    {"DienstnehmerOhneIndex", "SELECT Gehalt FROM Lohnkonten NOT INDEXED WHERE DNNummer = ? AND Jahr = ?", true, true},
    {"MonatMitAndererBedingung", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND CAST(DNNummer AS TEXT) LIKE ? AND Monat = ?",
     false, true},
    {"AndereDatenbank", "SELECT Name FROM Benutzerkonten WHERE ID = ?", false, false},
};

class Anfrageplaene : public orvtest::OrvTest, public ::testing::WithParamInterface<PlanFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_ordner = basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    QString m_ordner;
};

TEST_P(Anfrageplaene, BreitNurWoDerSchluesselFehlt)
{
    const PlanFall& f = GetParam();
    const QString sql = QString::fromUtf8(f.sql);
    Datenbank db(m_ordner);
    const QStringList mit = orvtest::ZuBreiteZugriffe(db, sql);
    EXPECT_EQ(!mit.isEmpty(), f.breit) << mit.join(QLatin1Char('|')).toStdString();
    db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_DNNummer_Jahr_Monat\""));
    db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_Monat_Jahr\""));
    const QStringList ohne = orvtest::ZuBreiteZugriffe(db, sql);
    EXPECT_EQ(!ohne.isEmpty(), f.breitOhneNeue) << ohne.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, Anfrageplaene, ::testing::ValuesIn(kFaelle), [](const auto& i) { return std::string(i.param.name); });

struct MonatsweiseFall {
    const char* name;
    const char* sql;
    bool frueher;  // walks several months month by month with the former month's index (Jahr, Monat)
    bool jetzt;    // ... with the schema's indexes
};

void PrintTo(const MonatsweiseFall& f, std::ostream* os) { *os << f.name; }

const MonatsweiseFall kMonatsweise[] = {
    // Grouped, ranged or ordered by month over a year, or without a word on the month: the former
    // index led by the year (the newest, which won a tie with the year's own) handed the year's rows
    // over month by month. The readings of the voucher's marginal month sums, labour costs, their
    // comparison and its correction, and the municipal-tax list as they were.
    {"MonateGruppiert",
     "SELECT Monat, SUM(COALESCE(BemessungSVSZ, 0)) FROM Lohnkonten WHERE SVGruppe > 0 AND Jahr = ? AND "
     "Beschäftigungsart IN (5, 6, 14, 15) GROUP BY Monat",
     true, false},
    {"MonatsspanneNachDienstnehmern",
     "SELECT ID, DNNummer, BruttoLfd FROM Lohnkonten Where Jahr = ? And (Monat Between ? and ?) ORDER BY DNNummer, ID", true, false},
    {"JahreUndMonatsspanne", "SELECT ID, Jahr, BruttoLfd FROM Lohnkonten Where Jahr Between ? And ? And (Monat Between ? and ?)", true,
     true},
    {"JahreNachMonaten",
     "SELECT \"ID\" FROM \"Lohnkonten\" WHERE \"SVGruppe\" > 0 AND \"Jahr\" BETWEEN ? AND ? AND \"Monat\" BETWEEN ? AND ? "
     "ORDER BY \"Jahr\", \"Monat\", \"ID\"",
     true, false},
    {"JahrNachAndererSpalte",
     "SELECT Monat, BemessungKommunalsteuer FROM Lohnkonten WHERE Jahr = ? AND BemessungKommunalsteuer <> 0 ORDER BY GemeindeKontonummer",
     true, false},
    {"JahrBisMonat", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND Monat <= ?", true, false},
    {"StueckeEinesMonatsJedesJahres", "SELECT Inhalt FROM Abrechnungen WHERE Monat > ?", true, true},
    // The year's rows in the order they lie: the year's own index (or the firm's year), once. The
    // readings as they are now.
    {"JahrNachID", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? ORDER BY ID", false, false},
    {"MonatsspanneNachID", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND +Monat BETWEEN ? AND ? ORDER BY ID", false, false},
    {"JahreNachID", "SELECT Gehalt FROM Lohnkonten WHERE Jahr BETWEEN ? AND ? AND +Monat BETWEEN ? AND ? ORDER BY Jahr, ID", false,
     false},
    {"JahrEinesBetriebs", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND Betrieb = ? ORDER BY ID", false, false},
    // One month, one employee's months, an index that answers alone, a pass over the table.
    {"EinMonat", "SELECT Gehalt FROM Lohnkonten WHERE Jahr = ? AND Monat = ? ORDER BY ID", false, false},
    {"JahrEinesDienstnehmers", "SELECT Gehalt FROM Lohnkonten WHERE DNNummer = ? AND Jahr = ? ORDER BY Monat", false, false},
    {"MonateDerStammzeile", "SELECT Gehalt FROM Lohnkonten WHERE StammdatenID = ? AND Jahr = ? AND Monat < ?", false, false},
    {"MonateAusDemIndexAllein", "SELECT Monat, COUNT(*) FROM Lohnkonten WHERE Jahr = ? GROUP BY Monat", false, false},
    {"GanzeTabelle", "SELECT Gehalt FROM Lohnkonten", false, false},
    {"AndereDatenbank", "SELECT Name FROM Benutzerkonten WHERE ID = ?", false, false},
};

class Monatsweise : public orvtest::OrvTest, public ::testing::WithParamInterface<MonatsweiseFall> {};

TEST_P(Monatsweise, NurWoDieZeilenMonatFuerMonatKommen)
{
    const MonatsweiseFall& f = GetParam();
    const QString sql = QString::fromUtf8(f.sql);
    Datenbank db(basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010));
    const QStringList jetzt = orvtest::MonatsweiseZugriffe(db, sql);
    EXPECT_EQ(!jetzt.isEmpty(), f.jetzt) << jetzt.join(QLatin1Char('|')).toStdString();
    db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_Monat_Jahr\""));
    db.ausfuehren(QStringLiteral("CREATE INDEX \"Lohnkonten_Jahr_Monat\" ON \"Lohnkonten\" (\"Jahr\", \"Monat\")"));
    const QStringList frueher = orvtest::MonatsweiseZugriffe(db, sql);
    EXPECT_EQ(!frueher.isEmpty(), f.frueher) << frueher.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, Monatsweise, ::testing::ValuesIn(kMonatsweise),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
