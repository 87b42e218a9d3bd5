// The rules in which a month up to June 2008 differs from one from July 2008: each member of the
// rule set with the same inputs under both rule sets, the difference exactly where the member
// says; and the fixes both periods share.
#include "PeriodenTestbasis.h"

#include "payroll/Beitragssaetze.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "payroll/basSonderzahlungen.h"

#include <functional>

using namespace basAbrechnungBerechnen;
using orvtest::PeriodenTest;

namespace {

class LohnlaufregelnTest : public PeriodenTest {};

QDate D(int t, int m, int j) { return QDate(j, m, t); }

} // namespace

TEST(Lohnlaufregeln, FuerDenMonat)
{
    struct Fall { int jahr, monat; bool alt; };
    const Fall faelle[] = {{2002, 1, true}, {2004, 12, true}, {2008, 1, true}, {2008, 6, true},
                           {2008, 7, false}, {2008, 12, false}, {2010, 3, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.monat << "/" << f.jahr);
        EXPECT_EQ(Lohnlaufregeln::Fuer(f.jahr, f.monat) == Lohnlaufregeln::Bis062008, f.alt);
    }
    // A state without a load keeps the rules of the current period; a copy carries its rules.
    LohnlaufZustand z;
    EXPECT_EQ(z.mRegeln, Lohnlaufregeln::Ab072008);
    z.mRegeln = Lohnlaufregeln::Bis062008;
    LohnlaufZustand kopie = z;
    EXPECT_TRUE(kopie == z);
    kopie.mRegeln = Lohnlaufregeln::Ab072008;
    EXPECT_FALSE(kopie == z);
}

// One row per member: the same inputs under both rule sets, the old and the new result.
TEST_F(LohnlaufregelnTest, RegeltabelleJeMitglied)
{
    struct Zeile {
        const char* mitglied;
        std::function<double(const Lohnlaufregeln&)> rechnen;
        double bis062008;
        double ab072008;
    };
    const std::vector<Zeile> tabelle = {
        // July 2008 (the reduction's period), a wage earner with 1,150.00 at 18.07 %:
        // 207.81 without reduction; band 2 takes 2 % = 23.00 -> 184.81.
        {"ALVMinderung",
         [&](const Lohnlaufregeln& r) {
             jahr(2008, 7);
             laufend(1150, 18.07, 21.83);
             d.art = 1;
             z.mRegeln = r;
             EXPECT_TRUE(AbrechnungBerechnen(z, d));
             return z.Monat().SVLfd + 1000 * z.Monat().N25b_Lfd;
         },
         207.81, 184.81 + 23000},
        // Exit 15.03., end 31.03.: 16 plain days; from 07/2008 one less for the 31st.
        {"VerlaengerungstageTag31Abziehen (Ende 31.03.)",
         [](const Lohnlaufregeln& r) {
             return double(VerlaengerungstageBerechnen(D(15, 3, 2006), D(31, 3, 2006), 2006, 3, r));
         },
         16, 15},
        // End 10.04.: 26 plain days; from 07/2008 one less for the 31-day March.
        {"VerlaengerungstageTag31Abziehen (Ende 10.04.)",
         [](const Lohnlaufregeln& r) {
             return double(VerlaengerungstageBerechnen(D(15, 3, 2006), D(10, 4, 2006), 2006, 3, r));
         },
         26, 25},
        // End 20.05.: counted by months of 30 days in both: 30 + 15 (to the 30th) + 20 = 65.
        {"VerlaengerungstageTag31Abziehen (Ende 20.05.)",
         [](const Lohnlaufregeln& r) {
             return double(VerlaengerungstageBerechnen(D(15, 3, 2006), D(20, 5, 2006), 2006, 3, r));
         },
         65, 65},
        // December 2004, WR 800 with 1,000 paid in June (tax 12.56) and 100 of an earlier employer:
        // up to 06/2008 no exemption limit: the sixth's tax 6 % of (800 - 136.56) = 39.81 stays;
        // with the limit the year's 1,800 are exempt and June's 12.56 come back.
        {"FreigrenzeNurOhneVorbezuege",
         [&](const Lohnlaufregeln& r) {
             jahr(2004, 12);
             laufend(1500, 18.2, 21.7);
             d.art = 1;
             z.mRegeln = r;
             z.mDNSatzSZ = 17.07;
             z.mUZWRSonstiges = QStringLiteral("00000000");
             LohnkontoMonat& juni = z.mLohnkonto[6];
             juni.normaleSZBrutto = 1000;
             juni.SVSZ = 170.70;
             juni.LohnsteuerNormaleSZ = 12.56;
             z.mBisherigeSZ[0] = 1000;
             z.mVorbezugSZ = 100;
             z.mFreibetragVerbraucht = 620;
             z.mSZBemessungVerbraucht = 1000;
             z.mSechstel = 2000;
             z.txtWR = QStringLiteral("800");
             EXPECT_TRUE(AbrechnungBerechnen(z, d));
             return z.Monat().LohnsteuerNormaleSZ;
         },
         39.81, -12.56},
        // Maintenance claim 2008, net 1,000: free amount 747 + 30 % of 253 = 822.90, three
        // quarters 617.175; 1,000 - 617.175 = 382.825 -> 382.83; from 07/2008 less 617.18 = 382.82.
        {"ExekutionFreibetragRunden",
         [&](const Lohnlaufregeln& r) {
             jahr(2008, 6);
             z.mRegeln = r;
             z.mExekution = 1;
             z.mUZAnspruch = 1;
             double netto = 1000;
             return basLohn::Runden(ExekutionsbetragBerechnen(z, netto, 0));
         },
         382.83, 382.82},
        // Garnishment 2006, net 1,019.99 rounded to 1,000 for the free amount 690 + 30 % of 310 =
        // 783: up to 06/2008 taken from the 1,019.99 (236.99), from 07/2008 from the 1,000 (217.00).
        {"ExekutionVomGerundetenNetto",
         [&](const Lohnlaufregeln& r) {
             jahr(2006, 4);
             z.mRegeln = r;
             z.mExekution = 2;
             z.mUZAnspruch = 1;
             double netto = 1019.99;
             const double seizable = ExekutionsbetragBerechnen(z, netto, 0);
             EXPECT_DOUBLE_EQ(netto, 1000);  // the caller's net comes back rounded in both
             return basLohn::Runden(seizable);
         },
         236.99, 217},
        // The automatic bonus step leaves the gross of UZ 1,000 with the SZ share 200 of a holiday
        // compensation: 1,000 up to 06/2008 (the calculation adds the share), else 1,200.
        {"SZBruttoMitUEAnteil",
         [&](const Lohnlaufregeln& r) {
             jahr(2006, 9);
             laufend(2000, 18, 21.7);
             z.mRegeln = r;
             z.Monat().UZ = 1000;
             z.Monat().SZAnteilUrlaubsentschaedigung = 200;
             basSonderzahlungen::UZWRAutomatischAbrechnen(z);
             return z.Monat().normaleSZBrutto;
         },
         1000, 1200},
        // Proposal in the exit month with 15 SV days, no average: the fallback base 1,500 of the
        // master data; from 07/2008 the monthly pay 2,000 of a short exit month.
        {"SZBasisStammImAustrittsmonat",
         [&](const Lohnlaufregeln& r) {
             jahr(2006, 9);
             z.mRegeln = r;
             z.mBasisSZBerechnung = 1500;
             z.mGehaltStamm = 2000;
             z.mAustritt = D(15, 9, 2006);
             z.mEintritt = D(1, 1, 2000);
             z.Monat().SVTage = 15;
             basSonderzahlungen::SZDurchschnittsbezugErmitteln(z, 0);
             return z.mSZBetrag;
         },
         1500, 2000},
        // Average pay without a number of months in May: January to May at 2,000.00, the whole
        // previous year at 1,800.00; up to 06/2008 this year only, from 07/2008 all 17 months
        // (31,600 / 17 = 1,858.82).
        {"DurchschnittOhneMonateMitVorjahr",
         [&](const Lohnlaufregeln& r) {
             jahr(2010, 5);
             z.mRegeln = r;
             z.mUZWRSonstiges = QStringLiteral("0000612");
             for (int m = 1; m <= 12; ++m) {
                 z.mLohnkonto[m].BasisSZBerechnung = m <= 5 ? 2000 : 0;
                 z.mLohnkonto[m].SVTage = m <= 5 ? 30 : 0;
                 z.mVorjahrBasisSZ[m] = 1800;
                 z.mVorjahrSVTage[m] = 30;
             }
             double erster = 0;
             return basSonderzahlungen::SZDurchschnittErmitteln(z, 5, erster);
         },
         2000, 31600.0 / 17},
        // 17 % rule with a group rate of 18.20: 21.294 in single precision, 21.29 from 07/2008.
        {"Satz17ProzentRunden",
         [&](const Lohnlaufregeln& r) {
             jahr(2006, 3);
             basKrankenkassen::gBeitragssatzDN[2] = 18.2;
             Beitragssaetze::Eingaben e;
             e.Jahr = 2006;
             e.SVGruppe = e.WirklicheSVGruppe = 2;
             e.Firma17Prozent = true;
             e.SZ17Prozent = 1;
             e.Regeln = r;
             return Beitragssaetze::Berechnen(e).DNSatz;
         },
         double(18.2f * 1.17f), 21.29},
        // A bad-weather apprentice: the special-payment rate 15.15 with the share 0.7 up to
        // 06/2008, without it from 07/2008.
        {"SchlechtwetterSZNichtFuerLehrlinge",
         [&](const Lohnlaufregeln& r) {
             jahr(2006, 3);
             int lehrling = 0;
             for (int g = 1; g < 100 && lehrling == 0; ++g)
                 if (basKrankenkassen::IstLehrlingsgruppe(g)) lehrling = g;
             basKrankenkassen::gBeitragssatzDN[lehrling] = 15.15;
             gSchlechtwetterSatz[1] = 0.7;
             Beitragssaetze::Eingaben e;
             e.Jahr = 2006;
             e.SVGruppe = e.WirklicheSVGruppe = lehrling;
             e.Schlechtwetter = 1;
             e.Regeln = r;
             return Beitragssaetze::Berechnen(e).DNSatzSZ;
         },
         15.85, 15.15},
        // Only the 2009 recomputation ticked, three months of 2,048.25 with 378.44 each: up to
        // 06/2008 the box does not exist (no re-roll: 0 rows); from 07/2008 three rows run.
        {"AufrollungNeuberechnung2009",
         [&](const Lohnlaufregeln& r) {
             jahr(2010, 4);
             z.mRegeln = r;
             basLohnsteuerAufrollung::Aufrollgruende g;
             basLohnsteuerAufrollung::Aufrollgitter gitter;
             for (int f = 1; f < 4; ++f) {
                 z.mLohnkonto[f].Lohnsteuertage = 30;
                 z.mLohnkonto[f].BemessungLohnsteuerLfd = 2048.25;
                 z.mLohnsteuerBisher[f] = 378.44;
             }
             g.chkLstNeuberechnungOhneStammdatenAenderungen = true;
             EXPECT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
             double zeilen = 0;
             for (int f = 1; f <= 12; ++f)
                 zeilen += gitter.Zellen[f][4].isEmpty() ? 0 : 1;
             return zeilen;
         },
         0, 3},
        // A re-roll by a tax-free amount of 100: the sum row 13 only from 07/2008 (109.50).
        {"AufrollungSummenzeile",
         [&](const Lohnlaufregeln& r) {
             jahr(2010, 4);
             z.mRegeln = r;
             basLohnsteuerAufrollung::Aufrollgruende g;
             basLohnsteuerAufrollung::Aufrollgitter gitter;
             for (int f = 1; f < 4; ++f) {
                 z.mLohnkonto[f].Lohnsteuertage = 30;
                 z.mLohnkonto[f].BemessungLohnsteuerLfd = 2048.25;
                 z.mLohnsteuerBisher[f] = 378.44;
             }
             z.mFreibetragsbescheid = 100;
             g.chkFreibetragsbescheid = true;
             EXPECT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
             EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 109.50);
             return basLohn::ZahlAusText(gitter.Zellen[13][5]);
         },
         0, 109.50},
        // The stored re-roll marks: whole cents rounded down up to 06/2008 (read by the store).
        {"AufrollmarkeCentAbrunden",
         [](const Lohnlaufregeln& r) { return r.AufrollmarkeCentAbrunden ? 1.0 : 0.0; },
         1, 0},
    };
    for (const auto& zeile : tabelle) {
        SCOPED_TRACE(zeile.mitglied);
        EXPECT_NEAR(zeile.rechnen(Lohnlaufregeln::Bis062008), zeile.bis062008, 1e-9);
        EXPECT_NEAR(zeile.rechnen(Lohnlaufregeln::Ab072008), zeile.ab072008, 1e-9);
    }
    // The calculation itself gives no reduction before July 2008 whatever the rule set says.
    EXPECT_FALSE(ALVMinderungZeitraum(2008, 6));
}

// ---- Contribution rates ----------------------------------------------------------------------

namespace {

struct SatzFall {
    const char* name;
    std::function<void(Beitragssaetze::Eingaben&)> eingaben;
    Beitragssaetze::Saetze erwartet;
};

} // namespace

// The rates of the month in both periods. The rate before the levies (used by the 20 % limit and
// the partial-retirement compensation) is the bare group rate; the bad-weather share and the
// Land-9 chamber share belong to the special-payment rate.
TEST_F(LohnlaufregelnTest, BeitragssaetzeDesMonats)
{
    jahr(2006, 3);
    // Group 1 worker 18.20 / total 40.00, group 2 clerk 17.20 / 39.00; levies as the tables of
    // the law: chamber 0.5, housing 0.5 (total 1.0), bad weather 0.7 (total 1.4), IESG 0.7.
    basKrankenkassen::gBeitragssatzDN[1] = 18.2;
    basKrankenkassen::gBeitragssatz[1] = 40.0;
    basKrankenkassen::gBeitragssatzDN[2] = 17.2;
    basKrankenkassen::gBeitragssatz[2] = 39.0;
    gKUSatz = 0.5;
    gLKSatz = 0.75;
    gWohnbaufoerderungSatz[1] = 0.5;
    gWohnbaufoerderungSatz[2] = 1.0;
    gSchlechtwetterSatz[1] = 0.7;
    gIESGSatz = 0.7;
    const std::vector<SatzFall> faelle = {
        // 18.20 + chamber 0.5 + housing 0.5 = 19.20; employer 40.00 + IESG 0.70 - 18.20 = 22.50;
        // unpaid leave 22.50 - 0.70 - 0.50 - 0.50 = 20.80
        {"Arbeiter mit Umlagen",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = e.WirklicheSVGruppe = 1;
             e.Kammerumlage = 1;
             e.Wohnbaufoerderung = 1;
             e.IESG = 1;
         },
         {19.2, 18.2, 18.2, 0, 22.5, 20.8, 0, false, 1}},
        // bad weather: 18.20 + 0.7 = 18.90 running; special payments 18.20 + 0.7 = 18.90;
        // before the levies 18.20; employer 40 - 18.2 + 0.7 = 22.50; unpaid leave with the
        // worker's kind 3: 21.80 + 0.7 = 22.50
        {"Schlechtwetterarbeiter",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = e.WirklicheSVGruppe = 1;
             e.Beschaeftigungsart = 3;
             e.Schlechtwetter = 1;
         },
         {18.9, 18.2, 18.9, 0, 22.5, 22.5, 0, false, 0}},
        // Land 9 with the agricultural chamber: 18.20 + 0.75 running and on special payments
        {"Landarbeiterkammer Land 9",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = e.WirklicheSVGruppe = 1;
             e.Bundesland = 9;
             e.Kammerumlage = 1;
             e.Landarbeiterkammerpflicht = 1;
         },
         {18.95, 18.2, 18.95, 0, 21.8, 21.8, 0, false, 0}},
        // code 102 (an older clerk): 3 less for the employee, 6 less in total
        {"Alter ohne Arbeitslosenversicherung",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = 2;
             e.WirklicheSVGruppe = 102;
         },
         {14.2, 14.2, 14.2, 0, 18.8, 18.8, 0, false, 0}},
        // code above 199: no IESG even when switched on
        {"Code ueber 199 ohne IESG",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = 2;
             e.WirklicheSVGruppe = 202;
             e.IESG = 1;
         },
         {14.2, 14.2, 14.2, 0, 18.8, 18.8, 0, false, 0}},
        // contributions typed by hand: no levy added
        {"SV haendisch",
         [](Beitragssaetze::Eingaben& e) {
             e.SVGruppe = e.WirklicheSVGruppe = 1;
             e.Kammerumlage = 1;
             e.SVManuell = true;
         },
         {18.2, 18.2, 18.2, 0, 21.8, 21.3, 0, false, 0}},
    };
    for (const Lohnlaufregeln* r : {&Lohnlaufregeln::Bis062008, &Lohnlaufregeln::Ab072008}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.name << (r == &Lohnlaufregeln::Bis062008 ? " bis 06/2008" : " ab 07/2008"));
            Beitragssaetze::Eingaben e;
            e.Jahr = 2006;
            e.Regeln = *r;
            f.eingaben(e);
            const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
            EXPECT_NEAR(s.DNSatz, f.erwartet.DNSatz, 1e-9);
            EXPECT_NEAR(s.DNSatzOhneUmlagen, f.erwartet.DNSatzOhneUmlagen, 1e-9);
            EXPECT_NEAR(s.DNSatzSZ, f.erwartet.DNSatzSZ, 1e-9);
            EXPECT_NEAR(s.DNSatz17Prozent, f.erwartet.DNSatz17Prozent, 1e-9);
            EXPECT_NEAR(s.DGSatzBasis, f.erwartet.DGSatzBasis, 1e-9);
            EXPECT_NEAR(s.DGSatzUnbezahlterUrlaub, f.erwartet.DGSatzUnbezahlterUrlaub, 1e-9);
            EXPECT_EQ(s.IESG, f.erwartet.IESG);
        }
    }
}

// A bad-weather worker's special payment carries the bad-weather share, in both periods; the 20 %
// limit counts the share as a levy, not as a cash contribution.
TEST_F(LohnlaufregelnTest, SchlechtwetterAnteilAufSonderzahlungen)
{
    for (int monat : {6, 7}) {
        SCOPED_TRACE(monat);
        jahr(2008, monat);
        basKrankenkassen::gBeitragssatzDN[1] = 18.2;
        basKrankenkassen::gBeitragssatz[1] = 40.0;
        gSchlechtwetterSatz[1] = 0.7;
        Beitragssaetze::Eingaben e;
        e.Jahr = 2008;
        e.SVGruppe = e.WirklicheSVGruppe = 1;
        e.Beschaeftigungsart = 3;
        e.Schlechtwetter = 1;
        e.Regeln = z.mRegeln;
        const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
        laufend(2000, s.DNSatz, s.DGSatzBasis);
        z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
        z.mDNSatzSZ = s.DNSatzSZ;
        z.mSechstel = 4000;
        z.txtUZ = QStringLiteral("3000");
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        // 18.90 % of the UZ 3,000 = 567.00 (without the share it would be 546.00; no July
        // reduction above 1,350)
        EXPECT_DOUBLE_EQ(z.Monat().SVSZ, 567.0);
        // running pay 18.90 % of 2,000 = 378.00 (the July reduction needs less than 1,350)
        EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 378.0);
    }
}

// ---- Fixes both periods share ---------------------------------------------------------------

// Contributions typed by hand (employment kind 21) are taken as typed, benefits in kind or not.
TEST_F(LohnlaufregelnTest, HaendischeSVOhneZwanzigProzentGrenze)
{
    for (int monat : {3, 9}) {
        SCOPED_TRACE(monat);
        jahr(2008, monat);
        laufend(1000, 18.2, 21.7);
        z.mSVManuell = 1;
        z.txtSVEinbehalten[0] = QStringLiteral("300");
        z.Monat().SachbezugSVPflichtig = 500;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 300);
        EXPECT_EQ(z.mZwanzigProzentGrenze, 0);
    }
}

// A sixth (1,000) below the month's regular special payments (1,200) leaves no room for the SV on
// the one-off payment of 300: 0, never negative. (A fixed tax percentage leaves nothing of the
// special payments with the running pay, so the whole one-off payment is looked at.)
TEST_F(LohnlaufregelnTest, EinmalbezugOhneRaumImSechstel)
{
    for (int monat : {3, 9}) {
        SCOPED_TRACE(monat);
        jahr(2008, monat);
        laufend(3000, 18.2, 21.7);
        z.mSechstel = 1000;
        z.mLohnsteuerProzent = 10;
        z.txtUZ = QStringLiteral("1200");
        z.txtEinmaligePraemie = QStringLiteral("300");
        z.Monat().einmaligePraemie = 300;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        EXPECT_DOUBLE_EQ(z.mSVAnteilPraemieUrlaubsabloese, 0);
    }
}

// The garnishment: the net changes by the deduction recorded only. Net 2,000 (2008) is seizable
// with 2,000 - (747 + 30 % of 1,253) = 877.10.
TEST_F(LohnlaufregelnTest, ExekutionNurMitErfasstemAbzug)
{
    struct Fall { const char* name; double vorher; double abzug; double netto; };
    const Fall faelle[] = {
        {"nichts einbehalten", 0, 877.10, 1122.90},
        {"Differenz 0,50", 876.60, 0, 2000},
        {"Differenz -20,00", 897.10, 0, 2000},
        {"Differenz 1,00", 876.10, 1, 1999},
    };
    for (int monat : {6, 7}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.name << " " << monat);
            jahr(2008, monat);
            LohnkontoMonat& m = z.Monat();
            m.BruttoLfd = 2000;
            m.SVTage = 30;
            z.mExekution = 2;
            z.mUZAnspruch = 1;
            z.mExekutionVorher = f.vorher;
            Zwischenwerte w;
            NettoUndExekution(z, d, w);
            EXPECT_NEAR(m.EinbehaltBetrag[1], f.abzug, 1e-9);
            EXPECT_NEAR(m.Netto, f.netto, 1e-9);
        }
    }
}

// Nine dependants: 9 x 10 % = 90 %, no overflow. Net 4,000 (2008): free 747 + 9 x 149 = 2,088,
// plus 30 % and 90 % of 2,980 - 2,088 = 892 -> 3,158.40, capped at 2,980: 1,020.00 seizable.
TEST_F(LohnlaufregelnTest, NeunUnterhaltspflichten)
{
    jahr(2008, 5);
    z.mExekution = 2;
    z.mUZAnspruch = 1;
    z.mUnterhaltspflichten = 9;
    double netto = 4000;
    EXPECT_DOUBLE_EQ(ExekutionsbetragBerechnen(z, netto, 0), 1020);
}

// A compensation end without an exit date adds no days.
TEST(Verlaengerungstage, OhneAustrittKeineTage)
{
    for (const Lohnlaufregeln* r : {&Lohnlaufregeln::Bis062008, &Lohnlaufregeln::Ab072008}) {
        EXPECT_EQ(VerlaengerungstageBerechnen(QDate(), QDate(2006, 10, 10), 2006, 9, *r), 0);
        // exit 20.12., end 15.03.: 2 x 30 + 10 + 15 = 85 days, 75 of them in the next year
        EXPECT_EQ(VerlaengerungstageBerechnen(QDate(2006, 12, 20), QDate(2007, 3, 15), 2006, 12, *r), 85);
    }
    EXPECT_EQ(TageFolgejahr(QDate(2007, 3, 15), 2006), 75);
}
