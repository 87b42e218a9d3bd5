// The gross and net lists' reading: each list's one statement with bound year, month and firm, its
// own condition, the group condition and the order by employee number; Null columns; the
// recalculation texts of the year read in one statement as the year load reads them.
#include "BruttoNettodaten.h"

#include "masterdata/basStammdaten.h"

#include <gtest/gtest.h>

using namespace BruttoNettolisten;
using orvtest::Spaltenwerte;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Each test gets a fresh folder, so the expected numbers depend only on the rows it writes itself.
class BNLesen : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
    }
    // Keeps the order of the rows, so one comparison checks both the selection and the sorting.
    static std::vector<int> nummern(const std::vector<Zeile>& z)
    {
        std::vector<int> r;
        for (const auto& x : z)
            r.push_back(x.DNNummer);
        return r;
    }
};

// Checks the SQL text of all eight lists, with and without a firm: values must appear as
// placeholders, and the firm condition only if a firm is asked for.
TEST_F(BNLesen, AnweisungOhneEingesetzteWerte)
{
    for (int l = 0; l < 8; ++l)
        for (bool betrieb : {false, true}) {
            const QString sql = Anweisung(Liste(l), Lohnkontenabfrage::Arbeiter, betrieb);
            EXPECT_TRUE(sql.contains(QStringLiteral("WHERE Jahr = ? AND Monat = ?"))) << l;
            EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY DNNummer"))) << l;
            EXPECT_EQ(sql.contains(QStringLiteral("Betrieb = ?")), betrieb);
            // SQLite has no function Len; the text length is taken with length, as the check on
            // the pay types below shows.
            EXPECT_FALSE(sql.contains(QStringLiteral("Len("))) << l;
        }
    EXPECT_TRUE(Anweisung(Liste::Lohnarten, Lohnkontenabfrage::Alle, false).contains(QStringLiteral("length(Lohnarten) > 5")));
    EXPECT_TRUE(Anweisung(Liste::LstAufrollung, Lohnkontenabfrage::Alle, false).contains(QStringLiteral("LohnsteuerAufrollung <> ?")));
}

// One row's group and kind of employment, and in which of the three group lists it has to appear.
struct Gruppenfall {
    const char* name;
    int dnGruppe;
    int art;
    bool alle, angestellte, arbeiter;
};
void PrintTo(const Gruppenfall& f, std::ostream* os) { *os << f.name; }
class BNGruppen : public BNLesen, public ::testing::WithParamInterface<Gruppenfall> {};

// Writes a single row and reads the same list for each group, so every size is either 1 or 0.
TEST_P(BNGruppen, ListeDerGruppe)
{
    const Gruppenfall& f = GetParam();
    zeileAnlegen({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("DNGruppe"), f.dnGruppe},
                  {U("Beschäftigungsart"), f.art}});
    EXPECT_EQ(lesen(Liste::Laufend, Lohnkontenabfrage::Alle).size(), f.alle ? 1u : 0u);
    EXPECT_EQ(lesen(Liste::Laufend, Lohnkontenabfrage::Angestellte).size(), f.angestellte ? 1u : 0u);
    EXPECT_EQ(lesen(Liste::Laufend, Lohnkontenabfrage::Arbeiter).size(), f.arbeiter ? 1u : 0u);
}

// Group 1 counts as worker, 100 and 101 as salaried. In group 2 the kind decides: 5 and 14 are
// salaried, their neighbours 6 and 15 are workers, and kind 1 is in neither list but still in the
// one for all. Kind 23 is missing even there.
INSTANTIATE_TEST_SUITE_P(Faelle, BNGruppen,
                         ::testing::Values(Gruppenfall{"Arbeiter", 1, 1, true, false, true},
                                           Gruppenfall{"Angestellter", 100, 1, true, true, false},
                                           Gruppenfall{"Angestellter101", 101, 1, true, true, false},
                                           Gruppenfall{"Gruppe2Art5", 2, 5, true, true, false},
                                           Gruppenfall{"Gruppe2Art14", 2, 14, true, true, false},
                                           Gruppenfall{"Gruppe2Art6", 2, 6, true, false, true},
                                           Gruppenfall{"Gruppe2Art15", 2, 15, true, false, true},
                                           Gruppenfall{"Gruppe2Art1", 2, 1, true, false, false},
                                           Gruppenfall{"Art23", 1, 23, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five rows are read through the different lists; each differs in the columns that a list's own
// condition looks at.
TEST_F(BNLesen, EigeneBedingungenBetriebUndReihenfolge)
{
    const QString k = U("Beschäftigungsart");
    // Employee 30 is written before 10 and 20, so the ascending results come from the query and
    // not from the order of insertion. The recalculation of -3 shows that negative amounts count
    // as well.
    zeileAnlegen({{QStringLiteral("DNNummer"), 30}, {QStringLiteral("Lohnarten"), QStringLiteral("1*100*100*#")},
                  {QStringLiteral("Gewerkschaft"), 5}, {QStringLiteral("LohnsteuerAufrollung"), -3}, {QStringLiteral("N25a_Lfd"), 1}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 10}, {k, 23}, {QStringLiteral("Lohnarten"), QStringLiteral("1*100*100*#")},
                  {QStringLiteral("EinbehaltBetrag1"), 5}, {QStringLiteral("LohnsteuerAufrollung"), 7}, {QStringLiteral("N25a_Lfd"), 1}});
    // The pay-type text "X" is not Null but too short for the condition of more than five
    // characters.
    zeileAnlegen({{QStringLiteral("DNNummer"), 20}, {QStringLiteral("Betrieb"), 2}, {QStringLiteral("UZ"), 100},
                  {QStringLiteral("BruttoSZ"), 100}, {QStringLiteral("Lohnarten"), QStringLiteral("X")}});
    // This row and the next have a union amount like employee 30, so only their month or year
    // keeps them out of the deductions list.
    zeileAnlegen({{QStringLiteral("DNNummer"), 40}, {QStringLiteral("Monat"), 4}, {QStringLiteral("Gewerkschaft"), 5}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 50}, {QStringLiteral("Jahr"), 2009}, {QStringLiteral("Gewerkschaft"), 5}});

    EXPECT_EQ(nummern(lesen(Liste::Laufend)), (std::vector<int>{20, 30}));          // never kind 23
    EXPECT_EQ(nummern(lesen(Liste::ALV)), (std::vector<int>{20, 30}));
    EXPECT_EQ(nummern(lesen(Liste::LstAufrollung)), (std::vector<int>{30}));        // kind 23 and no recalculation out
    EXPECT_EQ(nummern(lesen(Liste::Lohnarten)), (std::vector<int>{10, 30}));        // kind 23 in, "X" out
    // Employee 10 is listed for his deduction amount and 30 for the union amount; 20 has neither.
    EXPECT_EQ(nummern(lesen(Liste::Einbehalte)), (std::vector<int>{10, 30}));
    // The union amount does not count here, which leaves only employee 10.
    EXPECT_EQ(nummern(lesen(Liste::SonstigeEinbehalte)), (std::vector<int>{10}));
    EXPECT_EQ(nummern(lesen(Liste::Sonderzahlungen)), (std::vector<int>{20}));
    EXPECT_EQ(nummern(lesen(Liste::Laufend, Lohnkontenabfrage::Alle, 2)), (std::vector<int>{20}));
    // Employee 10 belongs to firm 1 too, but is of kind 23.
    EXPECT_EQ(nummern(lesen(Liste::Laufend, Lohnkontenabfrage::Alle, 1)), (std::vector<int>{30}));
}

TEST_F(BNLesen, NullSpaltenZaehlenNull)
{
    // A row whose amounts and texts are all Null but one: read as 0 and empty, not dropped.
    zeileAnlegen({{QStringLiteral("DNNummer"), 3}, {QStringLiteral("BruttoLfd"), 1000}, {QStringLiteral("Gehalt"), QVariant()},
                  {QStringLiteral("Lohnarten"), QVariant()}, {QStringLiteral("Einstellungen"), QVariant()},
                  {QStringLiteral("EinbehaltText1"), QVariant()}});
    const std::vector<Zeile> z = lesen(Liste::Laufend);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].BruttoLfd, 1000);
    EXPECT_EQ(z[0].Gehalt, 0);
    EXPECT_TRUE(z[0].Lohnarten.isEmpty());
    const Tabelle t = Laufend(z, orvtest::BNName);
    // The row also gets through the formatting: cell 10 shows the one amount that was stored.
    EXPECT_EQ(t[0].zellen[10], U("1.000,00"));
}

// Compares the reading in one statement with the reading employee by employee, and then checks the
// single values and the number of statements.
TEST_F(BNLesen, AufrollungenWieDerJahresladen)
{
    // Employee 5 is in employment 2 now; employee 6 in 1. Month 2 of employee 5 has two rows: the
    // later one wins. Employment 1 of employee 5 is not his current one.
    const std::vector<uint8_t> gesichert = gDNBeschaeftigungNummer;
    // The array is indexed by employee number, so it is brought to full size before entries 5 and
    // 6 are set.
    gDNBeschaeftigungNummer.assign(kDNAnzahl, 0);
    gDNBeschaeftigungNummer[5] = 2;
    gDNBeschaeftigungNummer[6] = 1;
    const QString b = U("BeschäftigungNummer");
    const QString a = QStringLiteral("Aufrollung");
    zeileAnlegen({{QStringLiteral("DNNummer"), 5}, {b, 1}, {QStringLiteral("Monat"), 2}, {a, QStringLiteral("5+0+100+#")}});
    // Same employee, employment and month as the next row; the text with 200 must give way to the
    // one with 300.
    zeileAnlegen({{QStringLiteral("DNNummer"), 5}, {b, 2}, {QStringLiteral("Monat"), 2}, {a, QStringLiteral("5+0+200+#")}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 5}, {b, 2}, {QStringLiteral("Monat"), 2}, {a, QStringLiteral("5+0+300+#")}});
    // A recalculation text that is Null must not disturb the reading; both ways of reading have to
    // treat it alike.
    zeileAnlegen({{QStringLiteral("DNNummer"), 5}, {b, 2}, {QStringLiteral("Monat"), 3}, {a, QVariant()}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 6}, {b, 1}, {QStringLiteral("Monat"), 1}, {a, QStringLiteral("5+0+400+#")}});
    // Employment 0 matches the 0 stored for employee 7, so only his absence from the requested set
    // keeps him out.
    zeileAnlegen({{QStringLiteral("DNNummer"), 7}, {b, 0}, {QStringLiteral("Monat"), 1}, {a, QStringLiteral("5+0+500+#")}});
    Datenbank db(gVerbindungOrdnerDB);
    const std::set<int> dn{5, 6};
    const Aufrollungstexte eins = AufrollungenLesen(db, 2010, dn);
    EXPECT_EQ(eins, AufrollungenEinzelnLesen(db, 2010, dn));
    // The texts of an employee are indexed by month, so entry 2 is February.
    EXPECT_EQ(eins.at(5)[2], QStringLiteral("5+0+300+#"));
    EXPECT_EQ(eins.at(6)[1], QStringLiteral("5+0+400+#"));
    EXPECT_EQ(eins.count(7), 0u);
    // one statement for the whole list, however many employees
    const auto vorher = AusgefuehrteAnweisungen();
    // The result is not needed here, only the statements it takes.
    AufrollungenLesen(db, 2010, dn);
    // The counter keeps running, so the difference is what counts: one statement for two
    // employees.
    EXPECT_EQ(AusgefuehrteAnweisungen() - vorher, 1u);
    gDNBeschaeftigungNummer = gesichert;
}

} // namespace
