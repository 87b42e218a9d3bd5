// The sums per mask line: the table of the voucher's edge cases on plain rows, a fixture month read
// from the folder database, and the month statement for every group and firm filter.
#include "Belegtestdaten.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "../accounts/LohnkontoTestdaten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basLohnverrechnungLesen.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Lohnkontenabfrage.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Buchungsbeleg;
using orvtest::BelegZeile;
using orvtest::MaskenZeile;

namespace {

const Belegzeile* zeileMitText(const Beleg& b, const QString& text)
{
    for (const auto& z : b.buchungen)
        if (z.text == text)
            return &z;
    return nullptr;
}

// One case made of two steps: aufbau supplies the input, pruefen examines the finished voucher.
struct SummenFall {
    std::string name;
    // Called in the test body, after SetUp, and not when the cases are registered. Global values
    // such as gSVGruppeArt that it writes are therefore in force for the calculation.
    std::function<Eingaben()> aufbau;
    std::function<void(const Beleg&)> pruefen;
};
void PrintTo(const SummenFall& f, std::ostream* os) { *os << f.name; }

class BuchungssummenTest : public orvtest::OrvTest, public ::testing::WithParamInterface<SummenFall> {
protected:
    // Runs anew before each case, so the common rates are set first and a case can then change
    // single values.
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::BelegSaetzeSetzen();
    }
};

TEST_P(BuchungssummenTest, Fall)
{
    const Beleg b = BuchungsbelegBerechnen(GetParam().aufbau());
    GetParam().pruefen(b);
}

// Mask lines with number, text, account, side (S debit, H credit) and the numbers assigned. Wage
// tax and SV have no line here, so a case with such amounts finds them in nichtZugeordnet.
std::vector<Buchungsmaske::Maskenzeile> gehaltsmaske()
{
    return {MaskenZeile(1, "Gehälter", "6000", "S", "100"), MaskenZeile(2, "Löhne", "6010", "S", "101"),
            MaskenZeile(3, "Lehrlinge", "6020", "S", "102"), MaskenZeile(4, "Netto", "3670", "H", "210")};
}

// A single row with nothing but a salary. Which of the numbers 100, 101 or 102 it lands on depends
// on the SV group and the kind of employment alone.
Eingaben gehalt(int svGruppe, int beschaeftigungsart, double betrag)
{
    auto z = BelegZeile(1, 2, svGruppe);
    z.Beschaeftigungsart = beschaeftigungsart;
    z.Gehalt = betrag;
    return orvtest::BelegEingaben({z}, gehaltsmaske());
}

// Checks each line except the net: the named one must carry the amount and the rest zero, so an
// amount booked on the wrong line or twice is noticed.
void nurZeile(const Beleg& b, const char* text, double soll)
{
    for (const auto& z : b.buchungen) {
        // The net line is passed over because it holds the balancing amount and would not be zero.
        if (z.art == Zeilenart::Netto)
            continue;
        EXPECT_DOUBLE_EQ(z.soll, z.text == QString::fromUtf8(text) ? soll : 0.0) << z.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kanten, BuchungssummenTest,
    ::testing::Values(
        // SV group 10 is an apprentice group even where its kind would make it salaried.
        SummenFall{"LehrlingUnter102",
                   [] {
                       gSVGruppeArt[10] = 100;
                       return gehalt(10, 1, 500);
                   },
                   [](const Beleg& b) { nurZeile(b, "Lehrlinge", 500); }},
        SummenFall{"Art2MitBeschaeftigung5Unter100", [] {
                       // For an SV group of kind 2 the kind of employment decides: 5 and 14 lead
                       // to salaries (100), while 1 in the third case leads to wages (101).
                       gSVGruppeArt[28] = 2;
                       return gehalt(28, 5, 700);
                   },
                   [](const Beleg& b) { nurZeile(b, "Gehälter", 700); }},
        SummenFall{"Art2MitBeschaeftigung14Unter100", [] {
                       gSVGruppeArt[28] = 2;
                       return gehalt(28, 14, 700);
                   },
                   [](const Beleg& b) { nurZeile(b, "Gehälter", 700); }},
        SummenFall{"Art2SonstUnter101", [] {
                       gSVGruppeArt[28] = 2;
                       return gehalt(28, 1, 700);
                   },
                   [](const Beleg& b) { nurZeile(b, "Löhne", 700); }},
        SummenFall{"Lohnzeilen106Und60Und200ZaehlenNicht",
                   [] {
                       auto z = BelegZeile(1);
                       z.Lohnarten = QStringLiteral("106*100*1000*#60*100*1000*#200*5000**#101*200*1500*#");
                       // The mask does list 106, 60 and 200, so their absence from the sums is due
                       // to the calculation and not to a missing assignment. They are not reported
                       // as unassigned either.
                       return orvtest::BelegEingaben({z}, {MaskenZeile(1, "Urlaub", "6000", "S", "105,106,60,200")});
                   },
                   [](const Beleg& b) {
                       EXPECT_EQ(b.summen, (std::map<int, double>{{105, 30.0}}));  // pay line 101: 2 x 15.00
                       EXPECT_TRUE(b.nichtZugeordnet.empty());
                   }},
        SummenFall{"NummerAufZweiZeilenGehtZurSpaeteren",
                   [] {
                       auto z = BelegZeile(1);
                       z.Gehalt = 1000;
                       // Number 100 stands on both lines. The later line takes the whole 1000 and
                       // the earlier stays at 0, so nothing is booked twice.
                       return orvtest::BelegEingaben({z}, {MaskenZeile(1, "Erste", "6000", "S", "100"),
                                                           MaskenZeile(2, "Zweite", "6001", "S", "100")});
                   },
                   [](const Beleg& b) {
                       EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Erste"))->soll, 0);
                       EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Zweite"))->soll, 1000);
                   }},
        SummenFall{"Liste200Und210IstKeineNettozeile",
                   [] {
                       auto z = BelegZeile(1);
                       z.Gehalt = 1000;
                       z.LohnsteuerLfd = 100;
                       // 210 marks the net line only when it stands alone. In the list "200,210"
                       // the line is an ordinary one and receives the tax of 100.
                       return orvtest::BelegEingaben({z}, {MaskenZeile(1, "Gehalt", "6000", "S", "100"),
                                                           MaskenZeile(2, "Steuer", "3640", "H", "200,210")});
                   },
                   [](const Beleg& b) {
                       EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Steuer"))->haben, 100);
                       // The net is the last entry of the voucher, even when the mask has no line
                       // for it: 1000 - 100 = 900, with an empty account.
                       const Belegzeile& n = b.buchungen.back();
                       EXPECT_EQ(n.art, Zeilenart::Netto);
                       EXPECT_EQ(n.konto, QString());
                       EXPECT_DOUBLE_EQ(n.soll, 900);  // on the debit side without a net line
                       EXPECT_DOUBLE_EQ(n.haben, 0);
                   }},
        SummenFall{"NettozeileGibtKontoUndSeite",
                   [] {
                       auto z = BelegZeile(1);
                       z.Gehalt = 1000;
                       z.SVLfd = 181.004;  // rounded to cents: 181.00
                       return orvtest::BelegEingaben({z}, gehaltsmaske());
                   },
                   [](const Beleg& b) {
                       const Belegzeile& n = b.buchungen.back();
                       EXPECT_EQ(n.text, QStringLiteral("N E T T O"));
                       EXPECT_EQ(n.konto, QStringLiteral("3670"));
                       // 1000 - 181.00 = 819 on the credit side, because the mask line for 210 is
                       // marked H.
                       EXPECT_DOUBLE_EQ(n.haben, 819);
                       // SV has no mask line and is reported, but it has still been deducted from
                       // the net.
                       EXPECT_EQ(b.nichtZugeordnet, (std::vector<int>{202}));
                   }},
        SummenFall{"NegativeSummeBleibtNegativ",
                   [] {
                       auto z = BelegZeile(1);
                       z.LohnsteuerLfd = 50;
                       // The recalculation is subtracted: 50 - 80.5 = -30.5. The result stays on
                       // the credit side with its minus sign and does not move to the debit side.
                       z.LohnsteuerAufrollung = 80.5;
                       return orvtest::BelegEingaben({z}, {MaskenZeile(1, "Lohnsteuer", "3640", "H", "200")});
                   },
                   [](const Beleg& b) { EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Lohnsteuer"))->haben, -30.5); }},
        SummenFall{"EineKostenstelleNurIhrAnteil",
                   [] {
                       auto ohne = BelegZeile(1);
                       ohne.Gehalt = 1000;
                       // After six empty fields come pairs of cost centre and share, where 10000
                       // is the whole and 5000 half. This employee belongs to 12 entirely and adds
                       // nothing to the voucher of 15.
                       ohne.DiverseDaten = QStringLiteral("++++++12+10000+#");
                       auto ganz = BelegZeile(2);
                       ganz.Gehalt = 333.33;
                       ganz.DiverseDaten = QStringLiteral("++++++15+10000+#");
                       auto halb = BelegZeile(3);
                       halb.Gehalt = 100.01;
                       halb.DiverseDaten = QStringLiteral("++++++12+5000+15+5000+#");
                       Eingaben e = orvtest::BelegEingaben({ohne, ganz, halb}, gehaltsmaske());
                       // Restricts the voucher to one cost centre. Each employee's share is
                       // rounded before it is added, which is why half of 100.01 counts as 50.01.
                       e.abgaben.kostenstelle = 15;
                       return e;
                   },
                   [](const Beleg& b) {
                       // 333.33 whole + R(50.005) = 50.01
                       EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Gehälter"))->soll, 383.34);
                   }},
        SummenFall{"UnterzeileNurFuerPositiveSumme",
                   [] {
                       auto a = BelegZeile(1);
                       a.Gehalt = 1000;
                       a.DiverseDaten = QStringLiteral("++++++12+5000+15+5000+#");
                       auto b = BelegZeile(2);
                       b.Gehalt = -600;
                       b.DiverseDaten = QStringLiteral("++++++15+10000+#");
                       // No cost centre is selected, so the line carries the full sum of 1000 -
                       // 600 = 400 and is broken down below.
                       return orvtest::BelegEingaben({a, b}, gehaltsmaske());
                   },
                   [](const Beleg& b) {
                       const Belegzeile* z = zeileMitText(b, QStringLiteral("Gehälter"));
                       // Since the negative part is left out, the sub-lines need not add up to
                       // their line: 500 stands under 400.
                       EXPECT_DOUBLE_EQ(z->soll, 400);
                       // 12: 500; 15: 500 - 600 = -100 gets no sub-line.
                       EXPECT_EQ(z->kostenstellen, (std::vector<Unterzeile>{{12, 500}}));
                   }},
        SummenFall{"NichtZugeordneteAufsteigend",
                   [] {
                       auto z = BelegZeile(1);
                       z.Gehalt = 1000;
                       z.WR = 500;
                       z.Gewerkschaft = 10;
                       // One unit at 20.00 of a catalogue pay type. Only the salary has a mask
                       // line, so 7, 115 for the WR and 204 for the union dues are left over.
                       z.Lohnarten = QStringLiteral("7*100*2000*#");
                       return orvtest::BelegEingaben({z}, {MaskenZeile(1, "Gehalt", "6000", "S", "100")});
                   },
                   [](const Beleg& b) {
                       EXPECT_EQ(b.nichtZugeordnet, (std::vector<int>{7, 115, 204}));
                       // each with its name: the catalogue's for 1 to 59, the fixed ones above
                       auto mitPraemie = [](int n) { return n == 7 ? QStringLiteral("Prämie") : Buchungsmaske::Lohnartbezeichnung(n); };
                       // The names come from the function passed in, so the text can be tested
                       // without a filled catalogue.
                       EXPECT_EQ(NichtZugeordnetText(b, mitPraemie),
                                 QStringLiteral("Folgende Lohnarten haben Sie nicht zugeordnet: 7 Prämie, 115 "
                                                "Weihnachtsremunerationen, 204 Gewerkschaftsbeiträge"));
                       // a number the catalogue does not name stands alone
                       auto ohneNamen = [](int n) { return n == 7 ? QString() : Buchungsmaske::Lohnartbezeichnung(n); };
                       // An empty name leaves no blank behind the number: "7," and not "7 ,".
                       EXPECT_EQ(NichtZugeordnetText(b, ohneNamen),
                                 QStringLiteral("Folgende Lohnarten haben Sie nicht zugeordnet: 7, 115 "
                                                "Weihnachtsremunerationen, 204 Gewerkschaftsbeiträge"));
                   }}),
    [](const ::testing::TestParamInfo<SummenFall>& i) { return i.param.name; });

// ---- a fixture month in the folder database

class BuchungsbelegDatenbankTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The databases are created in the test's own working directory, and this must come before
        // the connection to the folder database is opened.
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        orvtest::BelegSaetzeSetzen();
        // Year and month of the voucher. They are globals and have to match the rows written
        // below, of which three belong to March 2010.
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gBetriebsneugruendung = 0;
        gGebuehrenDatei.clear();
        Datenbank db(gVerbindungOrdnerDB);
        // Empties the table, so that the five rows below are the only ones and the sums can be
        // worked out by hand.
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
        // Firm 1: a salaried employee and a worker; firm 2: a salaried one of kind 2; one row of
        // February and one of 2009 that never count.
        schreiben(db, 1, 1, 100, 0, 2000.00, 3, 2010);
        schreiben(db, 2, 1, 1, 0, 1500.50, 3, 2010);
        schreiben(db, 3, 2, 2, 5, 300.00, 3, 2010);
        schreiben(db, 4, 1, 100, 0, 9999.00, 2, 2010);
        schreiben(db, 5, 1, 100, 0, 8888.00, 3, 2009);
    }
    // Writes one monthly account row with a salary and a wage tax of a tenth of it; 1500.50 gives
    // 150.05.
    static void schreiben(Datenbank& db, int dn, int betrieb, int dnGruppe, int besch, double gehalt, int monat, int jahr)
    {
        LohnkontoMonat m = orvtest::LohnkontoMonatVon(dn, jahr, monat);
        m.Betrieb = betrieb;
        m.DNGruppe = dnGruppe;
        m.Beschaeftigungsart = besch;
        // Employee group 1 gets SV group 1 and any other group 30. The employee of kind 2 thus
        // shares SV group 30 with the salaried one.
        m.SVGruppe = dnGruppe == 1 ? 1 : 30;
        m.Gehalt = gehalt;
        m.LohnsteuerLfd = gehalt / 10;
        m.ProgrammVersion = QStringLiteral("20100");
        orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
    }
};

// The way from the stored rows to the voucher. The February row and the one of 2009 have
// conspicuous amounts, 9999 and 8888, which would distort each sum if they were read.
TEST_F(BuchungsbelegDatenbankTest, MonatAusDerDatenbank)
{
    // SV group 1 becomes a wage group and 30 a salary group. This decides whether an amount goes
    // to 101 or to 100.
    gSVGruppeArt[1] = 1;
    gSVGruppeArt[30] = 100;
    Eingaben e;
    e.maske = gehaltsmaske();
    // Added after the net line, yet the net still has to come last in the voucher, as the check on
    // buchungen.back() requires.
    e.maske.push_back(MaskenZeile(5, "Lohnsteuer", "3640", "H", "200"));
    e.abgaben = DatenLesen(0, 0, 0);
    // Uses the SV group stored in the row. It has to follow DatenLesen, since the assignment above
    // replaces the whole of e.abgaben.
    e.abgaben.svGruppe = [](const Lohnkontenabfrage::Zeile& z, int) { return z.SVGruppe; };
    const Beleg b = BuchungsbelegBerechnen(e);
    EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Gehälter"))->soll, 2300.00);  // 2000 + 300
    EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Löhne"))->soll, 1500.50);
    EXPECT_DOUBLE_EQ(zeileMitText(b, QStringLiteral("Lohnsteuer"))->haben, 380.05);  // 200 + 150.05 + 30
    // 3800.50 is the sum of the three salaries, 2000 + 1500.50 + 300, which leaves a net of
    // 3420.45.
    EXPECT_DOUBLE_EQ(b.buchungen.back().haben, 3800.50 - 380.05);
    EXPECT_DOUBLE_EQ(b.abgabeBetrag[3], 380.05);
    EXPECT_TRUE(b.nichtZugeordnet.empty());
}

// One combination of group and firm, with the employee numbers expected from the query.
struct FilterFall {
    const char* name;
    Lohnkontenabfrage::Gruppe gruppe;
    // 0 stands for all firms.
    int betrieb;
    // Compared as a sequence, so the order of the rows matters as well as their number.
    std::vector<int> dn;
};
void PrintTo(const FilterFall& f, std::ostream* os) { *os << f.name; }

// Inherits the database fixture, so each combination starts with the same five freshly written
// rows.
class MonatsabfrageTest : public BuchungsbelegDatenbankTest, public ::testing::WithParamInterface<FilterFall> {};

// Reads the rows directly with Lohnkontenabfrage::Lesen, without the voucher, so an error in the
// filter shows up separately from the sums.
TEST_P(MonatsabfrageTest, GruppeUndBetrieb)
{
    Datenbank db(gVerbindungOrdnerDB);
    Lohnkontenabfrage::Filter f;
    // Year and month stay the same in all cases and keep out employees 4 and 5.
    f.jahr = 2010;
    f.monat = 3;
    f.gruppe = GetParam().gruppe;
    f.betrieb = GetParam().betrieb;
    std::vector<int> dn;
    for (const auto& z : Lohnkontenabfrage::Lesen(db, f))
        dn.push_back(z.DNNummer);
    EXPECT_EQ(dn, GetParam().dn);
}

// Employee 3 has group 2 and kind of employment 5 and is found among the salaried. Firm 2 has no
// worker, so the last case expects an empty result.
INSTANTIATE_TEST_SUITE_P(
    Filter, MonatsabfrageTest,
    ::testing::Values(FilterFall{"AlleAlleBetriebe", Lohnkontenabfrage::Alle, 0, {1, 2, 3}},
                      FilterFall{"AlleBetrieb1", Lohnkontenabfrage::Alle, 1, {1, 2}},
                      FilterFall{"AlleBetrieb2", Lohnkontenabfrage::Alle, 2, {3}},
                      FilterFall{"AngestellteAlleBetriebe", Lohnkontenabfrage::Angestellte, 0, {1, 3}},
                      FilterFall{"AngestellteBetrieb1", Lohnkontenabfrage::Angestellte, 1, {1}},
                      FilterFall{"AngestellteBetrieb2", Lohnkontenabfrage::Angestellte, 2, {3}},
                      FilterFall{"ArbeiterAlleBetriebe", Lohnkontenabfrage::Arbeiter, 0, {2}},
                      FilterFall{"ArbeiterBetrieb1", Lohnkontenabfrage::Arbeiter, 1, {2}},
                      FilterFall{"ArbeiterBetrieb2", Lohnkontenabfrage::Arbeiter, 2, {}}),
    [](const ::testing::TestParamInfo<FilterFall>& i) { return std::string(i.param.name); });

// Checks the two helper functions on plain values and needs no database.
TEST(Lohnkontenabfrage, LohnsteuerUndGruppeEinerZeile)
{
    Lohnkontenabfrage::Zeile z;
    z.LohnsteuerLfd = 100;
    z.LohnsteuerNormaleSZ = 20;
    z.LohnsteuerAufrollung = 5;
    z.LohnsteuerAbfindungen = 3;
    z.LohnsteuerDiensterfindung = 2;
    z.LohnsteuerAbfertigung = 1;
    // The recalculation is subtracted and the other parts are added: 100 + 20 - 5 + 3 + 2 + 1 =
    // 121.
    EXPECT_DOUBLE_EQ(Lohnkontenabfrage::Lohnsteuer(z), 121);
    EXPECT_EQ(Lohnkontenabfrage::GruppeDerZeile(1, 0), Lohnkontenabfrage::Arbeiter);
    // In group 2 the kind of employment decides: 15 makes a worker, 14 a salaried employee. Groups
    // 1 and 101 are settled without it.
    EXPECT_EQ(Lohnkontenabfrage::GruppeDerZeile(2, 15), Lohnkontenabfrage::Arbeiter);
    EXPECT_EQ(Lohnkontenabfrage::GruppeDerZeile(101, 0), Lohnkontenabfrage::Angestellte);
    EXPECT_EQ(Lohnkontenabfrage::GruppeDerZeile(2, 14), Lohnkontenabfrage::Angestellte);
    // Kind 1 in group 2 belongs to neither side. The function then returns Alle, which here means
    // "no particular group".
    EXPECT_EQ(Lohnkontenabfrage::GruppeDerZeile(2, 1), Lohnkontenabfrage::Alle);
}

} // namespace
