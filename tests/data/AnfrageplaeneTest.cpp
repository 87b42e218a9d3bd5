// The plan check of every prepared statement: which statements ask for one employee or one month,
// and that the statements that read an employee's year or a month of every employee find the
// folder's indexes (and, without them, are caught).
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
    db.ausfuehren(QStringLiteral("DROP INDEX \"Lohnkonten_Jahr_Monat\""));
    const QStringList ohne = orvtest::ZuBreiteZugriffe(db, sql);
    EXPECT_EQ(!ohne.isEmpty(), f.breitOhneNeue) << ohne.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, Anfrageplaene, ::testing::ValuesIn(kFaelle), [](const auto& i) { return std::string(i.param.name); });

} // namespace
