// The net-to-gross calculation as pure functions: the step table, single candidates (overtime,
// the ceiling, the unemployment-insurance reduction), worked searches of several years pinned to
// the cent with the arithmetic beside them, a reference search inside the test that uses no
// routine of the program, the refusals, the limit of candidates and the commuter amounts.
#include "OrvTest.h"
#include "Testnamen.h"

#include "Grundlagen/basKontext.h"
#include "payroll/NettoBrutto.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <cmath>

using namespace NettoBrutto;

namespace {

// Loads the statutory values of the year, as the folder opening does.
void jahrLaden(int jahr, int monat)
{
    gAbrechnungsjahr = int16_t(jahr);
    gAbrechnungsmonat = int16_t(monat);
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
}

// ---- reference: the law values of the years as the statute lists them, and the search -------
// (no routine of the program: own rounding, own tariffs, own rates)

double r2(double x)
{
    // halves away from zero on the value written with 15 significant digits
    const double v = std::stod(std::to_string(x));
    return std::floor(std::fabs(v) * 100 + 0.5 + 1e-9) / 100 * (v < 0 ? -1 : 1);
}

struct Recht {
    double satzArbeiter, satzAngestellte, hoechstTag, band1, band2, band3;
};
Recht recht(int jahr)
{
    // employee rates: AV 3 + KV (category 0 / 2) + PV 10.25; ceiling per day; reduction bands
    switch (jahr) {
    case 2003: return {17.2, 16.65, 112, 0, 0, 0};
    case 2004: return {17.15, 16.95, 115, 0, 0, 0};
    case 2007: return {17.2, 17.0, 128, 0, 0, 0};
    case 2008: return {17.2, 17.07, 131, 1100, 1200, 1350};
    case 2009: return {17.2, 17.07, 134, 1128, 1230, 1384};
    default: return {17.2, 17.07, 137, 1155, 1260, 1417};  // 2010
    }
}

double referenzLohnsteuer(double B, int jahr, int monat, bool av, int kinder)
{
    double E = r2(B / 30 * 360);
    E = r2(E - 60 - 132);
    double T = 0, G = 0;
    if (jahr <= 2004) {
        double e = E;
        const double grenzen[5] = {0, 3640, 7270, 21800, 50870};
        const double saetze[5] = {0, 21, 31, 41, 50};
        for (int i = 4; i >= 1; --i)
            if (e > grenzen[i]) {
                T += (e - grenzen[i]) / 100 * saetze[i];
                e = grenzen[i];
            }
        if (jahr == 2004) {
            if (E >= 35511) G = 0;
            else if (E >= 21800) G = (100 - (E - 21800) / 13711 * 100) * 617 / 100;
            else if (E >= 15000) G = r2(100 - (E - 15000) / 6800 * 100) * 272 / 100 + 617;
            else if (E >= 10000) G = r2(100 - (E - 10000) / 5000 * 100) * 375 / 100 + 889;
            else G = 1264;
        } else {
            // only the part of the credit curve the cases reach (E between 18168 and 35421)
            G = E >= 35421 ? 0 : E > 21800 ? 613 - (E - 21800) * 613 / 13621 : 683 - (E - 18168) * 70 / 3632;
        }
        G = double(float(G));
    } else if (jahr <= 2008) {
        T = E <= 10000 ? 0 : E <= 25000 ? (E - 10000) * 5750 / 15000 : E <= 51000 ? (E - 25000) * 11335 / 26000 + 5750 : (E - 51000) * 0.5 + 17085;
    } else {
        T = E <= 11000 ? 0 : E <= 25000 ? (E - 11000) * 5110 / 14000 : E <= 60000 ? (E - 25000) * 15125 / 35000 + 5110 : (E - 60000) * 0.5 + 20235;
    }
    T = T - 54 - 291 - G;
    if (av) {
        T -= 364;
        if (jahr > 2004 || (jahr == 2004 && monat >= 7)) {
            T -= 220 * kinder;
            T += kinder == 1 ? 90 : kinder >= 2 ? 135 : 0;
        }
    }
    return r2(std::max(T, 0.0) / 12);
}

struct Referenz {
    double G = 0, sv = 0, lst = 0, netto = 0;
};
// Plain cases: no overtime; pay types and benefits in kind as the calculation takes them.
Referenz referenzSuche(double N, int jahr, int monat, bool arbeiter, bool av, int kinder, const double L[4], double bsv,
                       double blst)
{
    const Recht r = recht(jahr);
    const double satz = double(float((arbeiter ? r.satzArbeiter : r.satzAngestellte) + 0.5 + 0.5));
    const double LA = L[0] + L[1] + L[2] + L[3];
    auto bewerten = [&](double G) {
        Referenz k;
        k.G = G;
        const double basis = std::min(double(float(G - L[2] - L[3] + bsv)), 30 * r.hoechstTag);
        double minderung = 0;
        if ((jahr == 2008 && monat > 6) || jahr > 2008)
            minderung = basis <= r.band1 ? 3 : basis <= r.band2 ? 2 : basis <= r.band3 ? 1 : 0;
        k.sv = r2((satz - minderung) * basis / 100);
        k.lst = referenzLohnsteuer(G - L[1] - L[3] - k.sv + blst, jahr, monat, av, kinder);
        k.netto = G - k.lst - k.sv;
        return k;
    };
    double G = N + LA - N / 8;
    Referenz k = bewerten(G);
    while (r2(k.netto) < N) {
        const double luecke = N - k.netto;
        G += luecke <= 3 ? 0.5 : luecke <= 5 ? 1 : luecke <= 10 ? 3 : luecke <= 50 ? 5 : luecke <= 100 ? 25 : luecke <= 250 ? 50 : luecke <= 500 ? 125 : 250;
        k = bewerten(G);
    }
    return k;
}

class NettoBruttoTest : public orvtest::OrvTest {};

// ---- step table ----

TEST_F(NettoBruttoTest, SchrittNachLuecke)
{
    const std::pair<double, double> faelle[] = {{3, 0.5},     {3.01, 1},    {5, 1},       {5.01, 3},   {10, 3},
                                                 {10.01, 5},   {50, 5},      {50.01, 25},  {100, 25},   {100.01, 50},
                                                 {250, 50},    {250.01, 125}, {500, 125},  {500.01, 250}, {0.01, 0.5}};
    for (const auto& [luecke, schritt] : faelle)
        EXPECT_EQ(Schritt(luecke), schritt) << luecke;
}

TEST_F(NettoBruttoTest, ErsterKandidatEinAchtelDesNettosUnterNettoPlusLohnarten)
{
    jahrLaden(2010, 10);
    Eingaben e;
    e.N = 1500;
    e.L = {100, 0, 0, 0};
    // G = 1500 + 100 - 1500 / 8 = 1412.50; its net is far below 1500, so the search goes on
    // rising; every later G differs from 1412.50 by a sum of steps of the table (multiples of 0.5)
    const Suchergebnis r = Suchen(e, {2010, 10});
    ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
    EXPECT_EQ(std::fmod(r.kandidat.G - 1412.5, 0.5), 0.0);
    EXPECT_GT(r.kandidat.G, 1412.5);
}

// ---- candidates: overtime ----

struct UeberstundenFall {
    const char* name;
    int jahr;
    float A, stundenlohn;
    std::array<float, 5> U;
    float M, P;
    float frei, pflichtig;
};
void PrintTo(const UeberstundenFall& f, std::ostream* os) { *os << f.name; }

class UeberstundenTabelle : public NettoBruttoTest, public ::testing::WithParamInterface<UeberstundenFall> {};

TEST_P(UeberstundenTabelle, FreiUndPflichtig)
{
    const UeberstundenFall& f = GetParam();
    jahrLaden(f.jahr, 5);
    Eingaben e;
    e.A = f.A;
    e.U = f.U;
    e.M = f.M;
    e.P = f.P;
    // basic pay = hourly rate x working time, so H comes out as the case says
    const double G = double(f.stundenlohn) * f.A;
    const Kandidat k = Bewerten(G, e, {f.jahr, 5});
    if (f.frei == 0 && f.pflichtig == 0) {
        EXPECT_EQ(k.UeberstundenFrei, 0);
        EXPECT_EQ(k.UeberstundenPflichtig, 0);
        return;
    }
    EXPECT_FLOAT_EQ(k.Stundenlohn, f.stundenlohn);
    EXPECT_FLOAT_EQ(k.UeberstundenFrei, f.frei);
    EXPECT_FLOAT_EQ(k.UeberstundenPflichtig, f.pflichtig);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, UeberstundenTabelle,
    ::testing::Values(
        // 5 h at 50 %, H 20, 2007 (F 5, Z 43): free surcharge 10 x 5 = 50 capped to 43; taxable the
        // basic pay 20 x 5 = 100 plus the excess 7
        UeberstundenFall{"Fuenf50Prozent2007", 2007, 100, 20, {5, 0, 0, 0, 0}, 0, 0, 43, 107},
        // the same in 2009 (F 10, Z 86): 50 free, 100 taxable
        UeberstundenFall{"Fuenf50Prozent2009", 2009, 100, 20, {5, 0, 0, 0, 0}, 0, 0, 50, 100},
        // H 12.50, 8 h at 50 % in 2007: free 6.25 x 5 = 31.25; taxable 12.5 x 8 = 100 + 3 x 6.25 = 118.75
        UeberstundenFall{"Acht50ProzentUeberF", 2007, 160, 12.5f, {8, 0, 0, 0, 0}, 0, 0, 31.25f, 118.75f},
        // 4 additional hours at 25 % without overtime: free 25 % x 20 x 4 = 20; taxable 20 x 4 = 80
        UeberstundenFall{"MehrarbeitOhneUeberstunden", 2007, 100, 20, {0, 0, 0, 0, 0}, 4, 25, 20, 80},
        // additional hours at 0 % without overtime: no overtime pay at all
        UeberstundenFall{"MehrarbeitNullProzentIgnoriert", 2007, 100, 20, {0, 0, 0, 0, 0}, 4, 0, 0, 0},
        // 2 h at 100 % with tax-free surcharge: free 20 x 2 = 40 (uncapped), taxable the basic pay 40
        UeberstundenFall{"Hundert2StundenFrei", 2007, 100, 20, {0, 0, 0, 2, 0}, 0, 0, 40, 40},
        // 1 h at 200 % with tax-free surcharge: free 2 x 20 = 40, taxable 20
        UeberstundenFall{"Zweihundert1StundeFrei", 2007, 100, 20, {0, 0, 0, 0, 1}, 0, 0, 40, 20},
        // 2007, U0 3, M 2 at 25 %, U1 2; one running count of free hours (F 5): 3, 2, 0
        // free: 3 x 10 = 30, + 2 x 5 = 10 -> 40, U1 none; taxable: 3 x 20 = 60, + 2 x 20 = 40 -> 100,
        // + 1.5 x 20 x 2 = 60 -> 160, + the surcharge of U1 beyond the free hours 10 x 2 = 20 -> 180
        UeberstundenFall{"GemeinsameZaehlung", 2007, 100, 20, {3, 2, 0, 0, 0}, 2, 25, 40, 180},
        // 200 % taxable, 2 h in 2009: free 2 x 10 = 20; taxable 2.5 x 20 x 2 = 100
        UeberstundenFall{"Zweihundert2StundenPflichtig", 2009, 100, 20, {0, 0, 2, 0, 0}, 0, 0, 20, 100}),
    [](const ::testing::TestParamInfo<UeberstundenFall>& i) { return std::string(i.param.name); });

TEST_F(NettoBruttoTest, OhneArbeitszeitZaehltKeinUeberstundenfeld)
{
    jahrLaden(2007, 5);
    Eingaben e;
    e.A = 0;
    e.U = {5, 5, 5, 5, 5};
    e.M = 10;
    e.P = 50;
    const Eingaben b = EingabenBereinigen(e);
    EXPECT_EQ(b.U, (std::array<float, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(b.M, 0);
    EXPECT_EQ(b.P, 0);
    EXPECT_FALSE(Ableiten(b).ueberstunden);
    const Kandidat k = Bewerten(2000, e, {2007, 5});
    EXPECT_EQ(k.UeberstundenFrei, 0);
    EXPECT_EQ(k.UeberstundenPflichtig, 0);
    EXPECT_FLOAT_EQ(k.SVBemessung, 2000);
    // negative hours count as none
    e.A = 100;
    e.U = {-3, 0, 0, 0, 0};
    EXPECT_EQ(EingabenBereinigen(e).U[0], 0);
}

TEST_F(NettoBruttoTest, SVBemessungBeiHoechstbeitragsgrundlageGekappt)
{
    jahrLaden(2007, 5);
    Eingaben e;  // worker, KU and WB: 17.2 + 0.5 + 0.5 = 18.2 %
    const Kandidat k = Bewerten(5000, e, {2007, 5});
    // 30 x 128 = 3840 < 5000
    EXPECT_FLOAT_EQ(k.SVBemessung, 3840);
    EXPECT_FLOAT_EQ(k.SVBeitrag, 698.88f);  // 18.2 % of 3840
    const Kandidat k2 = Bewerten(6000, e, {2007, 5});
    EXPECT_FLOAT_EQ(k2.SVBeitrag, 698.88f);  // no longer grows
}

TEST_F(NettoBruttoTest, ALVMinderungErstAbJuli2008)
{
    jahrLaden(2008, 3);
    Eingaben e;  // worker 17.2 + 1 = 18.2 %
    // 03/2008: no reduction: 18.2 % of 1050 = 191.10
    Kandidat k = Bewerten(1050, e, {2008, 3});
    EXPECT_EQ(k.Minderung, 0);
    EXPECT_FLOAT_EQ(k.SVBeitrag, 191.10f);
    // 10/2008: 1050 <= 1100 (band 1): 3 points, 15.2 % of 1050 = 159.60
    jahrLaden(2008, 10);
    k = Bewerten(1050, e, {2008, 10});
    EXPECT_EQ(k.Minderung, 3);
    EXPECT_FLOAT_EQ(k.SVBeitrag, 159.60f);
    // bands 2 and 3 and above: 1150 -> 2, 1300 -> 1, 1400 -> 0
    EXPECT_EQ(Bewerten(1150, e, {2008, 10}).Minderung, 2);
    EXPECT_EQ(Bewerten(1300, e, {2008, 10}).Minderung, 1);
    EXPECT_EQ(Bewerten(1400, e, {2008, 10}).Minderung, 0);
    // a year without bands: none
    jahrLaden(2007, 10);
    EXPECT_EQ(Bewerten(1050, e, {2007, 10}).Minderung, 0);
}

// ---- worked searches ----

struct Suchfall {
    const char* name;
    int jahr, monat;
    float N;
    bool arbeiter;
    bool av;
    int kinder;
    std::array<double, 4> L;
    float bsv, blst;
    double G, svBemessung, sv, lstBemessung, lst, netto;
};
void PrintTo(const Suchfall& f, std::ostream* os) { *os << f.name; }

class Suchtabelle : public NettoBruttoTest, public ::testing::WithParamInterface<Suchfall> {};

TEST_P(Suchtabelle, AmCentGenau)
{
    const Suchfall& f = GetParam();
    jahrLaden(f.jahr, f.monat);
    Eingaben e;
    e.N = f.N;
    e.gruppe = f.arbeiter ? 1 : 30;
    e.AV = f.av ? 1 : 0;
    e.K = f.kinder;
    e.L = f.L;
    e.BSV = f.bsv;
    e.BLSt = f.blst;
    const Suchergebnis r = Suchen(e, {f.jahr, f.monat});
    ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
    const Kandidat& k = r.kandidat;
    EXPECT_DOUBLE_EQ(k.G, f.G);
    EXPECT_EQ(k.UeberstundenFrei + k.UeberstundenPflichtig, 0);
    EXPECT_FLOAT_EQ(k.SVBemessung, float(f.svBemessung));
    EXPECT_FLOAT_EQ(k.SVBeitrag, float(f.sv));
    EXPECT_NEAR(k.LohnsteuerBemessung, f.lstBemessung, 0.001);
    EXPECT_DOUBLE_EQ(k.LohnsteuerBetrag, f.lst);
    EXPECT_NEAR(k.Netto, f.netto, 0.001);
    EXPECT_GE(r2(k.Netto), double(f.N));

    // the same by the reference search of this test
    const double L[4] = {f.L[0], f.L[1], f.L[2], f.L[3]};
    const Referenz ref = referenzSuche(f.N, f.jahr, f.monat, f.arbeiter, f.av, f.kinder, L, f.bsv, f.blst);
    EXPECT_DOUBLE_EQ(ref.G, f.G);
    EXPECT_NEAR(ref.sv, f.sv, 0.001);
    EXPECT_NEAR(ref.lst, f.lst, 0.001);
    EXPECT_NEAR(ref.netto, f.netto, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Suchtabelle,
    ::testing::Values(
        // worker A1, KU, WB: 18.2 %. SV 18.2 % x 2300 = 418.60; base 2300 - 418.60 = 1881.40;
        // E = 1881.40 / 30 x 360 - 60 - 132 = 22384.80; bands 3630 x 21 % + 14530 x 31 % + 584.80 x 41 %
        // = 5506.37; general credit 613 - 584.80 x 613 / 13621 = 586.68; T = 5506.37 - 54 - 291 - 586.68
        // = 4574.69; / 12 = 381.22; net 2300 - 381.22 - 418.60 = 1500.18
        Suchfall{"Arbeiter2003", 2003, 3, 1500, true, false, 0, {}, 0, 0, 2300, 2300, 418.60, 1881.40, 381.22, 1500.18},
        // 2007: SV 18.2 % x 2271.50 = 413.41; base 1858.09; E = 22297.08 - 192 = 22105.08;
        // T = (22105.08 - 10000) x 5750 / 15000 - 345 = 4295.28; / 12 = 357.94; net 1500.15
        Suchfall{"Arbeiter2007", 2007, 5, 1500, true, false, 0, {}, 0, 0, 2271.50, 2271.50, 413.41, 1858.09, 357.94, 1500.15},
        // 2010: SV 18.2 % x 2177.50 = 396.31; base 1781.19; E = 21374.28 - 192 = 21182.28;
        // T = (21182.28 - 11000) x 5110 / 14000 - 345 = 3371.53; / 12 = 280.96; net 1500.23
        Suchfall{"Arbeiter2010", 2010, 10, 1500, true, false, 0, {}, 0, 0, 2177.50, 2177.50, 396.31, 1781.19, 280.96, 1500.23},
        // clerk D1 2004 (16.95 + 1 = 17.95 %), sole earner with 2 children, June: only 364 credited.
        // SV 17.95 % x 3342.50 = 599.98; base 2742.52; E = 32910.24 - 192 = 32718.24;
        // bands 762.30 + 4504.30 + 10918.24 x 41 % = 9743.08; credit (100 - 10918.24 / 13711 x 100)
        // x 617 / 100 = 125.68; T = 9743.08 - 345 - 125.68 - 364 = 8908.40; / 12 = 742.37; net 2000.15
        Suchfall{"Angestellte2004Juni", 2004, 6, 2000, false, true, 2, {}, 0, 0, 3342.50, 3342.50, 599.98, 2742.52, 742.37, 2000.15},
        // July: 364 + 440 - 135 = 669 credited. SV 17.95 % x 3285.50 = 589.75; base 2695.75;
        // E = 32349 - 192 = 32157; T = 8348.04; / 12 = 695.67; net 2000.08
        Suchfall{"Angestellte2004Juli", 2004, 7, 2000, false, true, 2, {}, 0, 0, 3285.50, 3285.50, 589.75, 2695.75, 695.67, 2000.08},
        // 03/2008 without reduction: SV 18.2 % x 1181.25 = 214.99; base 966.26; E = 11595.12 - 192
        // = 11403.12; T = 1403.12 x 5750 / 15000 - 345 = 192.86; / 12 = 16.07; net 950.19
        Suchfall{"Arbeiter2008Maerz", 2008, 3, 950, true, false, 0, {}, 0, 0, 1181.25, 1181.25, 214.99, 966.26, 16.07, 950.19},
        // 10/2008: 1152.75 in band 2 (1100 < x <= 1200): 16.2 % x 1152.75 = 186.75; base 966;
        // E = 11592 - 192 = 11400; T = 1400 x 5750 / 15000 - 345 = 191.67; / 12 = 15.97; net 950.03
        Suchfall{"Arbeiter2008Oktober", 2008, 10, 950, true, false, 0, {}, 0, 0, 1152.75, 1152.75, 186.75, 966.00, 15.97, 950.03},
        // pay types 100 of each kind, benefits in kind 100 on both sides, 2007:
        // SV base 2173 - 200 (L3, L4) + 100 = 2073; SV 18.2 % = 377.29; tax base 2173 - 200 (L2, L4)
        // - 377.29 + 100 = 1695.71; E = 20348.52 - 192 = 20156.52; T = 10156.52 x 5750 / 15000 - 345
        // = 3548.33; / 12 = 295.69; net 2173 - 295.69 - 377.29 = 1500.02
        Suchfall{"AlleLohnartenUndSachbezuege2007", 2007, 5, 1500, true, false, 0, {100, 100, 100, 100}, 100, 100, 2173,
                 2073, 377.29, 1695.71, 295.69, 1500.02}),
    [](const ::testing::TestParamInfo<Suchfall>& i) { return std::string(i.param.name); });

TEST_F(NettoBruttoTest, ZehnUeberstunden2009)
{
    jahrLaden(2009, 5);
    Eingaben e;
    e.N = 1500;
    e.A = 173;
    e.U = {10, 0, 0, 0, 0};
    const Suchergebnis r = Suchen(e, {2009, 5});
    ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
    const Kandidat& k = r.kandidat;
    // H = G / 173 rounded; free 10 h x H / 2 (F 10), capped at 86; taxable 10 x H plus the excess
    const float H = float(std::round(k.G / 173 * 100) / 100);
    EXPECT_FLOAT_EQ(k.Stundenlohn, H);
    const float frei = std::min(float(std::round(double(H) / 2 * 10 * 100) / 100), 86.0f);
    EXPECT_FLOAT_EQ(k.UeberstundenFrei, frei);
    EXPECT_NEAR(k.UeberstundenPflichtig, 10 * H + (H * 5 - frei), 0.01);
    EXPECT_FLOAT_EQ(k.SVBemessung, float(k.G) + k.UeberstundenFrei + k.UeberstundenPflichtig);
    EXPECT_NEAR(k.LohnsteuerBemessung, k.G + k.UeberstundenPflichtig - k.SVBeitrag, 0.01);
    EXPECT_GE(float(k.Netto), 1500.0f);
    // pinned: G 1967; H = 1967 / 173 = 11.37; free 10 x 5.685 = 56.85 (below 86); taxable 10 x 11.37
    // = 113.70; SV base 1967 + 56.85 + 113.70 = 2137.55; SV 18.2 % = 389.03; tax base 113.70 + 1967
    // - 389.03 = 1691.67; E = 20300.04 - 192 = 20108.04; T = 9108.04 x 5110 / 14000 - 345 = 2979.43;
    // / 12 = 248.29; net 1967 + 56.85 + 113.70 - 248.29 - 389.03 = 1500.23
    EXPECT_DOUBLE_EQ(k.G, 1967);
    EXPECT_FLOAT_EQ(k.Stundenlohn, 11.37f);
    EXPECT_FLOAT_EQ(k.UeberstundenFrei, 56.85f);
    EXPECT_FLOAT_EQ(k.UeberstundenPflichtig, 113.70f);
    EXPECT_FLOAT_EQ(k.SVBemessung, 2137.55f);
    EXPECT_FLOAT_EQ(k.SVBeitrag, 389.03f);
    EXPECT_NEAR(k.LohnsteuerBemessung, 1691.67, 0.005);
    EXPECT_DOUBLE_EQ(k.LohnsteuerBetrag, 248.29);
    EXPECT_NEAR(k.Netto, 1500.23, 0.005);
}

// ---- refusals and the limit ----

TEST_F(NettoBruttoTest, ZuHoheLohnartenErsterKandidatUeberNetto)
{
    jahrLaden(2010, 10);
    Eingaben e;
    e.N = 1000;
    e.L = {0, 0, 0, 2000};  // free of tax and SV: the first candidate 1000 + 2000 - 125 nets 2875
    const Suchergebnis r = Suchen(e, {2010, 10});
    EXPECT_EQ(r.ausgang, Ausgang::ZuHoheLohnarten);
    EXPECT_EQ(r.kandidaten, 1);
    EXPECT_EQ(r.meldung, QStringLiteral("Sie haben zu hohe Lohnarten oder Überstunden eingegeben!"));
}

TEST_F(NettoBruttoTest, NettoGenauMitDemErstenKandidatenErreicht)
{
    jahrLaden(2007, 10);     // a year without reduction bands
    gBeitragssatzDN[1] = 0;  // no SV contribution
    Eingaben e;
    e.KU = e.WB = false;
    e.N = 800;
    e.L = {0, 0, 0, 100};
    // G = 800 + 100 - 800 / 8 = 800; SV 0; tax base 800 - 100 = 700 (E 8208: no tax); net 800 = N
    const Suchergebnis r = Suchen(e, {2007, 10});
    ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
    EXPECT_EQ(r.kandidaten, 1);
    EXPECT_DOUBLE_EQ(r.kandidat.G, 800);
    EXPECT_DOUBLE_EQ(r.kandidat.Netto, 800);
}

TEST_F(NettoBruttoTest, HoechstzahlDerKandidatenBeiFehlerhaftemGesetzeswert)
{
    jahrLaden(2010, 10);
    // a rate of 100 % and no ceiling: the net never rises with the gross
    gBeitragssatzDN[1] = 100;
    gHoechstbeitragsgrundlageTag = 1e9;
    Eingaben e;
    e.N = 1500;
    const Suchergebnis r = Suchen(e, {2010, 10});
    EXPECT_EQ(r.ausgang, Ausgang::KeinErgebnis);
    EXPECT_EQ(r.kandidaten, kHoechstzahlKandidaten);
    EXPECT_EQ(r.meldung, QStringLiteral("Zu diesem Nettobezug kann kein Bruttobezug ermittelt werden!"));
}

TEST_F(NettoBruttoTest, HoechstesNettoBleibtUnterDerHoechstzahl)
{
    jahrLaden(2010, 10);
    Eingaben e;
    e.N = 9999999.99f;
    e.A = 200;
    e.U = {10, 0, 0, 0, 0};
    const Suchergebnis r = Suchen(e, {2010, 10});
    ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
    // 39,452 candidates with the overtime pay rising beside the gross (about 10,000 without): the
    // limit lies well above
    EXPECT_LT(r.kandidaten, kHoechstzahlKandidaten / 4);
}

// A wanted net of 1.000.000,00 is reached to the cent: the search stops at the first candidate whose
// net, to the cent, is not below it, and that net lies at most 0,50 above it (the last step).
TEST_F(NettoBruttoTest, EineMillionNettoAmCentErreicht)
{
    jahrLaden(2010, 10);
    for (const bool arbeiter : {true, false}) {
        SCOPED_TRACE(arbeiter);
        Eingaben e;
        e.N = 1000000.00;
        e.gruppe = arbeiter ? 1 : 30;
        const Suchergebnis r = Suchen(e, {2010, 10});
        ASSERT_EQ(r.ausgang, Ausgang::Gefunden);
        EXPECT_GE(r2(r.kandidat.Netto), 1000000.00);
        EXPECT_LE(r.kandidat.Netto, 1000000.50);
        // the candidate 0,50 below fell short
        EXPECT_LT(r2(Bewerten(r.kandidat.G - 0.5, e, {2010, 10}).Netto), 1000000.00);
    }
}

// ---- commuter amounts of the period ----

TEST_F(NettoBruttoTest, PendlerbetraegeDerPeriode)
{
    jahrLaden(2007, 5);
    const Periode mai2007{2007, 5};
    EXPECT_EQ(PendlerbetragPruefen(89.25, mai2007), std::optional<double>(89.25));   // the period's own amount
    EXPECT_EQ(PendlerbetragPruefen(113.00, mai2007), std::optional<double>(89.25));  // July-2008 table, converted
    EXPECT_EQ(PendlerbetragPruefen(100.00, mai2007), std::nullopt);
    EXPECT_EQ(PendlerbetragPruefen(0, mai2007), std::optional<double>(0));
    EXPECT_EQ(Pendlerbetraege(mai2007), (std::array<double, 7>{22.5, 41.25, 81.75, 89.25, 122.25, 155.25, 222}));
    jahrLaden(2008, 10);
    EXPECT_EQ(PendlerbetragPruefen(113.00, {2008, 10}), std::optional<double>(113.00));
    EXPECT_EQ(PendlerbetragPruefen(89.25, {2008, 10}), std::nullopt);
    EXPECT_EQ(PendlerbetragPruefen(100.00, {2008, 10}), std::nullopt);
}

TEST_F(NettoBruttoTest, PendlerbetragMindertDieLohnsteuerbemessung)
{
    jahrLaden(2007, 5);
    Eingaben e;
    e.PF = 89.25f;
    e.FB = 10;
    const Kandidat k = Bewerten(2000, e, {2007, 5});
    // 2000 - 18.2 % x 2000 (364) - 89.25 - 10 = 1536.75
    EXPECT_NEAR(k.LohnsteuerBemessung, 1536.75, 0.001);
}

} // namespace
