// Worked months of the periods up to June 2008, from the law values of their years: the rates of
// the group (the statutory tables of health, pension, unemployment and accident insurance), the
// daily maximum base, the tariff bands and credits, DB, DZ, municipal tax and 1.53 %. Every figure
// is worked by hand beside the assertion; the plain months are checked once more by a small
// reference computation that uses no routine of the program.
#include "PeriodenTestbasis.h"
#include "../print/Druckliste.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "data/Datenbank.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/Abrechnungszeilen.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/Lohnzettel.h"
#include "print/Drucker.h"

#include <QDir>
#include <QProcess>

#include "payroll/Beitragssaetze.h"
#include "payroll/DienstnehmerLadenRegeln.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basLohnsteuerAufrollung.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basNachzahlungen.h"
#include "payroll/basSonderzahlungen.h"
#include "payroll/basUeberstunden.h"

#include <cmath>
#include <functional>

using namespace basAbrechnungBerechnen;
using orvtest::PeriodenTest;

namespace {

// ---- Reference computation: the law of the year, written out without the program ---------------

double Cent(double x) { return std::floor(x * 100 + 0.5 + 1e-9) / 100; }

// Annual wage tax before the credits of the sole earner, of an employee with 30 tax days.
double JahressteuerVorAlleinverdiener(double monatsbasis, int jahr)
{
    double e = Cent(monatsbasis * 12);
    e = Cent(e - 60 - 132);  // special-expense and income-expense lump sums
    double t = 0;
    if (jahr <= 2004) {
        // bands 3,640 / 7,270 / 21,800 / 50,870 at 21 / 31 / 41 / 50 %
        double rest = e;
        const double grenzen[] = {50870, 21800, 7270, 3640};
        const double saetze[] = {50, 41, 31, 21};
        for (int i = 0; i < 4; ++i)
            if (rest > grenzen[i]) {
                t += (rest - grenzen[i]) * saetze[i] / 100;
                rest = grenzen[i];
            }
        // general credit 2004 (kept in single precision)
        float g = 0;
        if (e >= 35511)
            g = 0;
        else if (e >= 21800)
            g = float((100 - (e - 21800) / 13711 * 100) * 617 / 100);
        else if (e >= 15000)
            g = float(Cent(100 - (e - 15000) / 6800 * 100) * 272 / 100 + 617);
        else if (e >= 10000)
            g = float(Cent(100 - (e - 10000) / 5000 * 100) * 375 / 100 + 889);
        else
            g = 1264;
        t -= g;
    } else {
        if (e > 51000)
            t = (e - 51000) * 0.5 + 17085;
        else if (e > 25000)
            t = (e - 25000) * 11335 / 26000 + 5750;
        else if (e > 10000)
            t = (e - 10000) * 5750 / 15000;
    }
    return t - 54 - 291;  // employee and transport credit
}

// Monthly wage tax; `kinderbetraege`: the child amounts of a sole earner apply.
double Monatssteuer(double monatsbasis, int jahr, bool alleinverdiener, int kinder, bool kinderbetraege)
{
    double t = JahressteuerVorAlleinverdiener(monatsbasis, jahr);
    if (alleinverdiener) {
        t -= 364;
        if (kinderbetraege && kinder > 0)
            t -= 220 * kinder - (kinder == 1 ? 90 : 135);
    }
    return Cent(std::max(0.0, t) / 12);
}

// The clerk D1 (group 30): the month's rates from the loaded tables of the year.
Beitragssaetze::Saetze AngestellterSaetze(int jahr, const Lohnlaufregeln& r)
{
    Beitragssaetze::Eingaben e;
    e.Jahr = jahr;
    e.SVGruppe = e.WirklicheSVGruppe = 30;
    e.Kammerumlage = 1;
    e.Wohnbaufoerderung = 1;
    e.IESG = 1;
    e.Bundesland = 1;
    e.Regeln = r;
    return Beitragssaetze::Berechnen(e);
}

class MonateBis2008Test : public PeriodenTest {
protected:
    // The clerk D1 in Vienna, 2,500.00 a month, liable to chamber levy, housing contribution,
    // IESG and the employee provision.
    void angestellterD1(int j, int monat, double gehalt = 2500)
    {
        jahr(j, monat);
        const Beitragssaetze::Saetze s = AngestellterSaetze(j, z.mRegeln);
        laufend(gehalt, s.DNSatz, s.DGSatzBasis);
        z.Monat().SVGruppe = 30;
        z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
        z.mDNSatzSZ = s.DNSatzSZ;
        z.mKammerumlage = 1;
        z.mWohnbaufoerderung = 1;
        z.mIESG = s.IESG;
        z.mMVTage = 30;
        d.art = 2;
    }
};

} // namespace

// The contribution rates of the clerk D1 from the law values: health 2004 category 2 3.70 of
// 7.40, pension 10.25 of 22.80, unemployment 3.00 of 6.00, accident 0 of 1.40; 2006 health 3.75
// of 7.50; 2008 3.82 of 7.65 and IESG 0.55.
TEST_F(MonateBis2008Test, SaetzeDesAngestelltenAusDenGesetzwerten)
{
    struct Fall { int jahr; double dn, dnOhne, dg; };
    const Fall faelle[] = {
        // 3.70 + 10.25 + 3.00 = 16.95 + chamber 0.50 + housing 0.50 = 17.95;
        // 7.40 + 22.80 + 6.00 + 1.40 = 37.60 + IESG 0.70 - 16.95 = 21.35
        {2004, 17.95, 16.95, 21.35},
        // 3.75 + 10.25 + 3.00 = 17.00 -> 18.00; 7.50 + 22.80 + 6.00 + 1.40 = 37.70 + 0.70 - 17.00 = 21.40
        {2006, 18.00, 17.00, 21.40},
        // 3.82 + 10.25 + 3.00 = 17.07 -> 18.07; 7.65 + 22.80 + 6.00 + 1.40 = 37.85 + 0.55 - 17.07 = 21.33
        {2008, 18.07, 17.07, 21.33},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.jahr);
        jahr(f.jahr, 3);
        const Beitragssaetze::Saetze s = AngestellterSaetze(f.jahr, z.mRegeln);
        EXPECT_NEAR(s.DNSatz, f.dn, 1e-9);
        EXPECT_NEAR(s.DNSatzOhneUmlagen, f.dnOhne, 1e-9);
        EXPECT_NEAR(s.DNSatzSZ, f.dnOhne, 1e-9);
        EXPECT_NEAR(s.DGSatzBasis, f.dg, 1e-9);
    }
}

// June and July 2004, the clerk D1, sole earner with two children: in June only the sole-earner
// credit 364, from July 364 + 2 x 220 - 135 = 669.
TEST_F(MonateBis2008Test, Angestellter2004JuniUndJuli)
{
    struct Fall { int monat; double lohnsteuer, netto; };
    const Fall faelle[] = {
        // SV 17.95 % of 2,500 = 448.75; base 2,051.25; x 12 = 24,615 - 60 - 132 = 24,423.00;
        // bands: 3,630 x 21 % = 762.30 + 14,530 x 31 % = 4,504.30 + 2,623 x 41 % = 1,075.43
        // = 6,342.03; general credit (100 - 2,623 / 13,711 x 100) x 617 / 100 = 498.964;
        // 6,342.03 - 54 - 291 - 498.964 = 5,498.066;
        // June: - 364 = 5,134.066 / 12 = 427.84; net 2,500 - 448.75 - 427.84 = 1,623.41
        {6, 427.84, 1623.41},
        // July: - 669 = 4,829.066 / 12 = 402.42; net 2,500 - 448.75 - 402.42 = 1,648.83
        {7, 402.42, 1648.83},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.monat);
        angestellterD1(2004, f.monat);
        z.mAlleinverdiener = 1;
        z.mAnzahlKinder = 2;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2500);        // below 30 x 115 = 3,450
        EXPECT_DOUBLE_EQ(m.SVLfd, 448.75);
        EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
        EXPECT_DOUBLE_EQ(m.SVSZ, 0);
        EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2051.25);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, f.lohnsteuer);
        EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
        EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
        EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
        EXPECT_DOUBLE_EQ(m.BemessungDB, 2500);
        EXPECT_DOUBLE_EQ(m.BemessungDZ, 2500);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 2500);
        EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 2500);
        EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, 2500);
        EXPECT_DOUBLE_EQ(m.BemessungWB, 2500);
        EXPECT_DOUBLE_EQ(m.BemessungIESG, 2500);
        // employer: SV (21.35 + housing 1.00 - 0.50) = 21.85 % = 546.25; DB 4.5 % 112.50; DZ
        // Vienna 0.40 % 10.00; municipal tax 3 % 75.00; MV 1.53 % 38.25 = 782.00
        EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 782.00);
        EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
        EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
        EXPECT_DOUBLE_EQ(m.Netto, f.netto);
        // the reference computation
        EXPECT_DOUBLE_EQ(m.SVLfd, Cent(2500 * 17.95 / 100));
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(2500 - m.SVLfd, 2004, true, 2, f.monat >= 7));
    }
}

// August 2004: the employee declares himself sole earner with two children; the re-roll
// "Alleinverdiener / Kinderabsetzbeträge" of months 1 to 7 gives the child amounts of the second
// half-year to months 1 to 6 as well, because the run month decides them.
TEST_F(MonateBis2008Test, Aufrollung2004AlleinverdienerMitKindern)
{
    angestellterD1(2004, 8);
    // months 1 to 7 settled without the credit: 5,498.066 / 12 = 458.17
    const double bisher = Monatssteuer(2051.25, 2004, false, 0, true);
    ASSERT_DOUBLE_EQ(bisher, 458.17);
    basLohnsteuerAufrollung::Aufrollgitter gitter;
    for (int f = 1; f <= 7; ++f) {
        z.mLohnkonto[f].Lohnsteuertage = 30;
        z.mLohnkonto[f].BemessungLohnsteuerLfd = 2051.25;
        z.mLohnkonto[f].LohnsteuerLfd = bisher;
        z.mLohnsteuerBisher[f] = bisher;
        gitter.Zellen[f][1] = QStringLiteral("2.051,25");
        gitter.Zellen[f][3] = QStringLiteral("458,17");
    }
    z.mAlleinverdiener = 1;
    z.mAnzahlKinder = 2;
    basLohnsteuerAufrollung::Aufrollgruende g;
    g.chkAlleinverdiener = true;
    ASSERT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
    // every month: (5,498.066 - 669) / 12 = 402.42; difference 458.17 - 402.42 = 55.75; x 7 = 390.25
    for (int f = 1; f <= 7; ++f) {
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[f], 402.42);
        EXPECT_EQ(gitter.Zellen[f][5], QStringLiteral("55,75"));
    }
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 390.25);
    EXPECT_EQ(gitter.lblLohnsteuerAufrollung, QStringLiteral("390,25 "));
    // the grid of the period has no sum row
    EXPECT_TRUE(gitter.Zellen[13][5].isEmpty());
}

// The special-payment proposal from the average pay (2006).
TEST_F(MonateBis2008Test, SonderzahlungsvorschlagAusDemDurchschnitt)
{
    struct Fall {
        const char* name;
        double basis;
        double anspruch;
        bool monatsbezuege;
        int tageImJahr;
        double erwartet;
    };
    const Fall faelle[] = {
        // weekly pays: 1,300 / 4.333 x 4 = 1,200.09
        {"4 Wochen", 1300, 4, false, 0, 1300 / 4.333 * 4},
        // monthly pays: 0.5 x 1,300 = 650.00
        {"halber Monatsbezug", 1300, 0.5, true, 0, 650},
        // 4.33 weeks read as 4.333: a whole monthly pay
        {"4,333 Wochen", 1300, 4.333, false, 0, 1300},
        // 214 days of the year: 2,000 / 365 x 214 = 1,172.60
        {"214 Tage", 2000, 1, true, 214, 2000.0 / 365 * 214},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2006, 6);
        z.mUZWRSonstiges = f.monatsbezuege ? QStringLiteral("1000612") : QStringLiteral("0000612");
        z.mUZAnspruch = f.anspruch;
        z.mSZBasis[2] = f.basis;
        z.mTageImJahr = f.tageImJahr;
        z.Monat().SVTage = 30;
        basSonderzahlungen::SZDurchschnittsbezugErmitteln(z, 1);
        EXPECT_NEAR(z.mSZBetrag, f.erwartet, 1e-9);
    }
    EXPECT_NEAR(1300 / 4.333 * 4, 1200.09, 0.005);
    EXPECT_NEAR(2000.0 / 365 * 214, 1172.60, 0.005);
}

// December 2006, the clerk D1 with a Christmas bonus of 1,800 and a holiday bonus of 1,800 in June
// (tax 6 % of (1,800 - 620 - SV)): the exemption limit 2,000 and its phase-in to 2,254.91.
TEST_F(MonateBis2008Test, Freigrenze2006ImDezember)
{
    struct Fall {
        const char* name;
        double juniUZ;       // special payment of June
        double wr;           // Christmas bonus of December
        double vorbezug;     // special payments of an earlier employer
        int angewandt;
        double lohnsteuerSZ;
    };
    // June: UZ u, SV 17.00 % (the rate of special payments, without levies), tax 6 % of
    // (u - 620 - SV). December: the sixth's tax of the WR, the year's sum P2 = u + wr.
    const double juniSVSatz = 17.0;
    const Fall faelle[] = {
        // u 1,000 (SV 170.00, tax 6 % of 210 = 12.60), WR 900: P2 1,900 <= 2,000: June's 12.60
        // come back, nothing taken now
        {"unter der Freigrenze", 1000, 900, 0, 1, -12.60},
        // u 1,000, WR 1,200: P2 2,200 within the phase-in: 30 % of 200 = 60.00 against the year's
        // sixth tax 12.60 + 6 % of (1,200 - 204.00) = 59.76 -> 72.36; 60.00 is lower:
        // 60.00 - 12.60 = 47.40
        {"Einschleifbereich", 1000, 1200, 0, 1, 47.40},
        // the same with 100 of an earlier employer: no limit, the sixth's tax of December stays
        // (the sixth's rest 2,500 - 1,100 = 1,400 covers the WR 1,200: 6 % of 996.00 = 59.76)
        {"mit Vorbezuegen", 1000, 1200, 100, 0, 59.76},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        angestellterD1(2006, 12);
        z.mUZWRSonstiges = QStringLiteral("00000000");
        z.mSechstel = 2500;
        LohnkontoMonat& juni = z.mLohnkonto[6];
        juni.normaleSZBrutto = f.juniUZ;
        juni.UZ = f.juniUZ;
        juni.SVSZ = Cent(f.juniUZ * juniSVSatz / 100);
        juni.LohnsteuerNormaleSZ = Cent((f.juniUZ - 620 - juni.SVSZ) * 6 / 100);
        z.mBisherigeSZ[0] = f.juniUZ;
        z.mFreibetragVerbraucht = 620;
        z.mSZBemessungVerbraucht = f.juniUZ;
        z.mVorbezugSZ = f.vorbezug;
        z.txtWR = QString::number(f.wr);
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        // SV of the WR: 17.00 % (the special-payment rate is the bare group rate)
        EXPECT_DOUBLE_EQ(m.SVSZ, Cent(f.wr * 17 / 100));
        EXPECT_DOUBLE_EQ(m.BemessungSVSZ, f.wr);
        EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
        EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
        EXPECT_EQ(z.mSZFreigrenzeAngewandt, f.angewandt);
        EXPECT_NEAR(m.LohnsteuerNormaleSZ, f.lohnsteuerSZ, 1e-9);
        // levies on the special payment: DB 4.5 %, DZ 0.40 %, municipal tax 3 % of the WR, employer
        // SV 21.40 %, MV 1.53 %
        EXPECT_NEAR(z.mDGKostenSZ, Cent(f.wr * (4.5 + 0.4 + 3 + 21.4 + 1.53) / 100), 0.011);
        // the running pay as in every month: SV 18.00 % of 2,500 = 450.00; tax base 2,050.00;
        // x 12 = 24,600 - 192 = 24,408; 14,408 x 5,750 / 15,000 = 5,523.07 - 345 = 5,178.07;
        // / 12 = 431.51
        EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2500);
        EXPECT_DOUBLE_EQ(m.SVLfd, 450);
        EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2050);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 431.51);
        // levy and MV bases: salary and WR
        EXPECT_DOUBLE_EQ(m.BemessungDB, 2500 + f.wr);
        EXPECT_DOUBLE_EQ(m.BemessungDZ, 2500 + f.wr);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 2500 + f.wr);
        EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 2500 + f.wr);
        // employer, running: SV (21.40 + housing 0.50) 21.90 % of 2,500 = 547.50; DB 112.50; DZ
        // 10.00; municipal tax 75.00; MV 38.25 -> 783.25
        EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 783.25);
        // net: 2,500 + WR - 450.00 - the WR's SV - 431.51 - the sixth's tax (a refund raises it):
        // 900: 3,400 - 450 - 153.00 - 431.51 + 12.60 = 2,378.09; 1,200 (both cases): 3,700 - 450
        // - 204.00 - 431.51 - 47.40 or - 59.76 = 2,567.09 or 2,554.73
        EXPECT_NEAR(m.Netto, 2500 + f.wr - 450 - m.SVSZ - 431.51 - f.lohnsteuerSZ, 1e-9);
        EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
    }
}

// June 2006, the clerk D1 with "nur SZ abrechnen" and an MV base of 500,00 typed: no contribution
// is due, the typed base is stored when the year is not before the MV start, and a start that was
// never stored counts as the earliest year.
namespace {
struct MVFall {
    const char* name;
    QDate beginn;
    double gespeichert;
};
void PrintTo(const MVFall& f, std::ostream* os) { *os << f.name; }

class MVBetragOhneBeitrag : public MonateBis2008Test, public ::testing::WithParamInterface<MVFall> {};
} // namespace

TEST_P(MVBetragOhneBeitrag, NurSZ)
{
    angestellterD1(2006, 6);
    z.mMVTage = 0;
    z.mMVBeginn = GetParam().beginn;
    z.chkUmfang = true;
    z.txtMitarbeitervorsorgebeitrag = QStringLiteral("500");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().Mitarbeitervorsorgebeitrag, GetParam().gespeichert);
    EXPECT_DOUBLE_EQ(z.mMVBemessungSZ, 0);
}

INSTANTIATE_TEST_SUITE_P(MonateBis2008Test, MVBetragOhneBeitrag,
                         ::testing::Values(MVFall{"OhneMVBeginn", QDate(), 500},
                                           MVFall{"MVBeginnImJahr", QDate(2006, 1, 1), 500},
                                           MVFall{"MVBeginnSpaeter", QDate(2007, 1, 1), 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// June 2008, the clerk D1 with 1,800.00 and an automatic maintenance garnishment with two
// dependants.
TEST_F(MonateBis2008Test, Unterhaltsexekution2008MitZweiUnterhaltspflichten)
{
    angestellterD1(2008, 6, 1800);
    z.mExekution = 1;
    z.mUnterhaltspflichten = 2;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // SV 18.07 % of 1,800 = 325.26; no reduction up to June 2008
    EXPECT_DOUBLE_EQ(m.SVLfd, 325.26);
    EXPECT_DOUBLE_EQ(m.N25a_Lfd + m.N25b_Lfd + m.N25c_Lfd, 0);
    // base 1,474.74; x 12 = 17,696.88 - 192 = 17,504.88; 7,504.88 x 5,750 / 15,000 = 2,876.87
    // - 345 = 2,531.87; / 12 = 210.99
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 1474.74);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 210.99);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(1474.74, 2008, false, 0, true));
    // garnishment: net 1,263.75 rounded down to 1,260 to find the free amount: 747 + 2 x 149 =
    // 1,045; above it 215: + 30 % 64.50 + 2 x 10 % 43.00 = 1,152.50; maintenance three quarters
    // 864.375; taken from the net as it is: 1,263.75 - 864.375 = 399.375 -> 399.38 (from July
    // 2008 from the rounded net less the rounded free amount: 1,260 - 864.38 = 395.62)
    EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 399.38);
    EXPECT_EQ(z.txtEinbehalte[1], QStringLiteral("399,38"));
    EXPECT_DOUBLE_EQ(m.Netto, 864.37);    // 1,800 - 325.26 - 210.99 - 399.38
    // employer: SV (21.33 + 0.50 housing) 21.83 % = 392.94; DB 81.00; DZ 7.20; municipal tax
    // 54.00; MV 27.54 = 562.68
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 562.68);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 1800);
    // no special payment; every levy base the salary (below 30 x 131 = 3,930)
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1800);
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 1800);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 1800);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1800);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
}

// January 2008, a marginal employee (employment kind 5): above the monthly limit 349.01 the
// warning; above it only by a holiday compensation none.
TEST_F(MonateBis2008Test, Geringfuegig2008UeberDerGrenze)
{
    struct Fall { const char* name; double brutto; double urlaubsentschaedigung; bool warnung; };
    const Fall faelle[] = {
        {"349,01 genau", 349.01, 0, false},
        {"349,02", 349.02, 0, true},
        {"Urlaubsentschaedigung", 300, 100, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2008, 1);
        laufend(f.brutto, 0, 1.4);
        d = orvtest::TestDienste{};
        z.Monat().Beschaeftigungsart = 5;
        if (f.urlaubsentschaedigung > 0) {
            z.mAustritt = QDate(2008, 1, 31);
            z.txtUrlaubsentschaedigung = QString::number(f.urlaubsentschaedigung);
            z.txtEndeAnspruchUE = QStringLiteral("31.01.2008");
        }
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        EXPECT_EQ(d.enthaelt(QStringLiteral("SV-Bemessung über Geringfügigkeitsgrenze")), f.warnung);
        EXPECT_EQ(z.mUeberGeringfuegigkeit != 0, f.warnung);
        EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 0);  // no employee share
        // the compensation is part of the SV base (300 + 100 = 400), the check leaves it out
        EXPECT_DOUBLE_EQ(z.Monat().BemessungSVlfd, f.brutto + f.urlaubsentschaedigung);
        // 349.02 x 12 = 4,188.24 - 192: far below the tariff's 10,000
        EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 0);
        // employer: accident insurance 1.40 % + DB 4.5 % + DZ 0.40 % + municipal tax 3 % of the
        // pay, 9.30 % of 349.01 = 32.4579 and of 349.02 = 32.4589 -> 32.46 each
        if (f.urlaubsentschaedigung == 0) {
            EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 32.46);
        }
    }
}

// The SV edge cases at dates of the old period.
TEST_F(MonateBis2008Test, SVGrenzfaelleDerAltenPeriode)
{
    // Days after the exit counted in months of 30: February's end counts 30, a 28th of a leap
    // February 28 (exit 15.12., 15 days to the 30th, 30 for January).
    struct Tage { QDate austritt, ende; int jahr; long tage; };
    const Tage tage[] = {
        {QDate(2007, 12, 15), QDate(2008, 2, 29), 2007, 75},
        {QDate(2007, 12, 15), QDate(2008, 2, 28), 2007, 73},
        {QDate(2006, 12, 15), QDate(2007, 2, 28), 2006, 75},
    };
    for (const auto& t : tage)
        EXPECT_EQ(VerlaengerungstageBerechnen(t.austritt, t.ende, t.jahr, 12, Lohnlaufregeln::Bis062008), t.tage)
            << t.ende.toString(Qt::ISODate).toStdString();

    // Free employees (kinds 12 and 13) without holiday-bonus entitlement: 35 daily maxima per 30
    // SV days. 2006: 30 x 125 = 3,750, x 35 / 30 = 4,375; 18.00 % = 787.50 (with entitlement 675.00).
    for (double uz : {0.0, 1.0}) {
        SCOPED_TRACE(uz);
        jahr(2006, 4);
        laufend(5000, 18, 21.4);
        d.art = 12;
        z.mUZAnspruch = uz;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        EXPECT_DOUBLE_EQ(z.Monat().BemessungSVlfd, uz == 0 ? 4375 : 3750);
        EXPECT_DOUBLE_EQ(z.Monat().SVLfd, uz == 0 ? 787.50 : 675.00);
    }

    // The 20 % limit of benefits in kind: pay 1,000 of which 800 benefits in kind; cash 200:
    // limit 20 % of 200 = 40.00 + the levies 1.00 % of 1,000 = 50.00 instead of 180.70; the
    // employer bears 130.70, which from 2008 raises DB, DZ, municipal tax and FürSechstel.
    for (int j : {2007, 2008}) {
        SCOPED_TRACE(j);
        jahr(j, 3);
        laufend(1000, 18.07, 21.33);
        z.mDNSatzOhneUmlagen = 17.07;
        z.Monat().SachbezugSVPflichtig = 800;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.SVLfd, 50);
        EXPECT_EQ(z.mZwanzigProzentGrenze, -1);
        const double mehr = j == 2008 ? 130.70 : 0;
        EXPECT_DOUBLE_EQ(m.BemessungDB, 1000 + mehr);
        EXPECT_DOUBLE_EQ(m.BemessungDZ, 1000 + mehr);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1000 + mehr);
        EXPECT_DOUBLE_EQ(m.FuerSechstel, mehr);
        EXPECT_DOUBLE_EQ(z.mDGUebernommeneSV, mehr);
        EXPECT_EQ(d.uzwr, j == 2008 ? 1 : 0);  // the bonus re-runs with the grown sixth
        d = orvtest::TestDienste{};
    }
}

// December 2006, the clerk D1: the re-roll "Kirche/Gewerkschaft" with 240 of the year takes 20
// from every month's base, December included (its difference stays in the total).
TEST_F(MonateBis2008Test, Aufrollung2006KircheGewerkschaft)
{
    angestellterD1(2006, 12);
    // SV 18.00 % of 2,500 = 450.00; base 2,050.00; x 12 = 24,600 - 192 = 24,408;
    // 14,408 x 5,750 / 15,000 = 5,523.07 - 345 = 5,178.07; / 12 = 431.51
    const double bisher = Monatssteuer(2050, 2006, false, 0, true);
    ASSERT_DOUBLE_EQ(bisher, 431.51);
    basLohnsteuerAufrollung::Aufrollgitter gitter;
    for (int f = 1; f <= 11; ++f) {
        z.mLohnkonto[f].Lohnsteuertage = 30;
        z.mLohnkonto[f].BemessungLohnsteuerLfd = 2050;
        z.mLohnkonto[f].LohnsteuerLfd = bisher;
        z.mLohnsteuerBisher[f] = bisher;
        gitter.Zellen[f][1] = QStringLiteral("2.050,00");
        gitter.Zellen[f][3] = QStringLiteral("431,51");
    }
    z.mKirchenbeitrag = 240;
    basLohnsteuerAufrollung::Aufrollgruende g;
    g.chkKircheGewerkschaft = true;
    ASSERT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
    // every month 2,050 - 240 / 12 = 2,030; x 12 = 24,360 - 192 = 24,168; 14,168 x 5,750 /
    // 15,000 = 5,431.07 - 345 = 5,086.07; / 12 = 423.84; difference 7.67; x 12 = 92.04
    const double neu = Monatssteuer(2030, 2006, false, 0, true);
    ASSERT_DOUBLE_EQ(neu, 423.84);
    for (int f = 1; f <= 12; ++f) {
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(z.mAufrollBemessung[f], 2030);
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[f], neu);
    }
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 431.51);  // the month's own tax as computed
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 92.04);
    EXPECT_TRUE(gitter.Zellen[12][5].isEmpty());          // row 12 emptied, its difference kept
    EXPECT_TRUE(gitter.Zellen[13][5].isEmpty());
}

// Re-roll edge cases of the old period (June 2006, months 1 to 5 settled).
TEST_F(MonateBis2008Test, AufrollungGrenzfaelle2006)
{
    auto vormonate = [&](double basis, basLohnsteuerAufrollung::Aufrollgitter& gitter) {
        for (int f = 1; f <= 5; ++f) {
            z.mLohnkonto[f].Lohnsteuertage = 30;
            z.mLohnkonto[f].BemessungLohnsteuerLfd = basis;
            z.mLohnsteuerBisher[f] = Monatssteuer(basis, 2006, false, 0, true);
            gitter.Zellen[f][1] = basLohn::BetragFormatieren(basis);
        }
    };

    // "Schwankungen": months 1 to 5 at 2,590.00 and June at 2,050.00 (2,500 less 18 % SV):
    // average (5 x 2,590 + 2,050) / 6 = 2,500.00, every month rolled with it, June included.
    {
        angestellterD1(2006, 6);
        basLohnsteuerAufrollung::Aufrollgitter gitter;
        vormonate(2590, gitter);
        basLohnsteuerAufrollung::Aufrollgruende g;
        g.chkSchwankungen = true;
        ASSERT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
        const double neu = Monatssteuer(2500, 2006, false, 0, true);
        double summe = 0;
        for (int f = 1; f <= 6; ++f) {
            SCOPED_TRACE(f);
            EXPECT_DOUBLE_EQ(z.mAufrollBemessung[f], 2500);
            EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[f], neu);
            summe += Cent(z.mLohnsteuerBisher[f] - neu);
        }
        EXPECT_DOUBLE_EQ(z.mLohnsteuerBisher[6], Monatssteuer(2050, 2006, false, 0, true));
        EXPECT_NEAR(z.Monat().LohnsteuerAufrollung, summe, 1e-9);
        EXPECT_FALSE(gitter.Zellen[6][5].isEmpty());  // with "Schwankungen" June's row stays
    }

    // Commuter allowance of 100.00 ending 15 March: 100 in January and February, 15/30 = 50.00
    // in March, nothing after.
    {
        angestellterD1(2006, 6);
        basLohnsteuerAufrollung::Aufrollgitter gitter;
        vormonate(2050, gitter);
        z.mPendlerfreibetrag = 100;
        z.mPendlerfreibetragBis = QDate(2006, 3, 15);
        basLohnsteuerAufrollung::Aufrollgruende g;
        g.chkPendlerfreibetrag = true;
        ASSERT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
        const double pendler[] = {0, 100, 100, 50, 0, 0};
        for (int f = 1; f <= 5; ++f) {
            SCOPED_TRACE(f);
            EXPECT_DOUBLE_EQ(z.mAufrollPendler[f], pendler[f]);
            EXPECT_DOUBLE_EQ(z.mAufrollBemessung[f], 2050 - pendler[f]);
        }
    }

    // One cent: +0.01 settled more than owed counts as unchanged, -0.01 is kept.
    {
        angestellterD1(2006, 6);
        basLohnsteuerAufrollung::Aufrollgitter gitter;
        vormonate(2050, gitter);
        const double steuer = Monatssteuer(2050, 2006, false, 0, true);
        z.mLohnsteuerBisher[1] = steuer + 0.01;
        z.mLohnsteuerBisher[2] = steuer - 0.01;
        basLohnsteuerAufrollung::Aufrollgruende g;
        g.chkFreibetragsbescheid = true;  // with no notice: every month at its base
        ASSERT_TRUE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
        EXPECT_EQ(gitter.Zellen[1][5], basLohn::BetragFormatieren(0));
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[1], steuer + 0.01);
        EXPECT_DOUBLE_EQ(z.mAufrollBemessung[1], 2050);  // the settled base of column 1
        EXPECT_EQ(gitter.Zellen[2][5], QStringLiteral("-0,01"));
        EXPECT_NEAR(z.Monat().LohnsteuerAufrollung, -0.01, 1e-9);
    }
}

// March 2008, the clerk D1 with 1,500.00 of which 1,200.00 are benefits in kind (cash 300.00):
// the 20 % limit cuts the employee contribution, the employer bears the rest, and in 2008 the part
// borne raises DB, DZ, municipal tax and the sixth, so the automatic bonus runs once more.
TEST_F(MonateBis2008Test, Sachbezug2008ZwanzigProzentGrenze)
{
    angestellterD1(2008, 3, 1500);
    z.Monat().SachbezugSVPflichtig = 1200;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // 18.07 % of 1,500 = 271.05 before the limit; limit 20 % of the cash 300 = 60.00 + the levies
    // (18.07 - 17.07) 1.00 % of 1,500 = 15.00 -> 75.00; the employer bears 271.05 - 75.00 = 196.05
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1500);           // below 30 x 131 = 3,930
    EXPECT_DOUBLE_EQ(m.SVLfd, 75.00);
    EXPECT_EQ(z.mZwanzigProzentGrenze, -1);
    EXPECT_DOUBLE_EQ(z.mDGUebernommeneSV, 196.05);
    EXPECT_DOUBLE_EQ(m.FuerSechstel, 196.05);
    EXPECT_EQ(d.uzwr, 1);
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    // tax base 1,500 - 75.00 = 1,425.00; x 12 = 17,100 - 192 = 16,908; 6,908 x 5,750 / 15,000
    // = 2,648.07 - 345 = 2,303.07; / 12 = 191.92
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 1425);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 191.92);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(1425, 2008, false, 0, true));
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    // levy bases 1,500 + 196.05 = 1,696.05; MV stays at the pay
    EXPECT_DOUBLE_EQ(m.BemessungDB, 1696.05);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 1696.05);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1696.05);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 1500);
    // employer: SV 21.83 % of 1,500 = 327.45; DB 4.5 % of 1,696.05 = 76.32225; DZ 0.40 % = 6.7842;
    // municipal tax 3 % = 50.8815; MV 1.53 % of 1,500 = 22.95; together 484.38795 -> 484.39
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 484.39);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
    // net 1,500 - 75.00 - 191.92 = 1,233.08 (the benefits in kind are part of it)
    EXPECT_DOUBLE_EQ(m.Netto, 1233.08);
    // the reference computation: the limit written out
    EXPECT_DOUBLE_EQ(m.SVLfd, Cent(300 * 0.20 + 1.00 * 1500 / 100));
    EXPECT_DOUBLE_EQ(z.mDGUebernommeneSV, Cent(1500 * 18.07 / 100) - m.SVLfd);
}

// April 2008, the worker A1 (group 1) in the bad-weather scheme, by the hour through the pay-line
// intake: 160 h at 10.00 and a bad-weather difference of 10 h at 6.00. In 2008 the employer takes
// over the employee's 3.95 % of code 406 on the difference and pays its whole 7.65 %.
TEST_F(MonateBis2008Test, Schlechtwetterarbeiter2008)
{
    jahr(2008, 4);
    Beitragssaetze::Eingaben e;
    e.Jahr = 2008;
    e.SVGruppe = e.WirklicheSVGruppe = 1;
    e.Beschaeftigungsart = 3;
    e.Kammerumlage = e.Wohnbaufoerderung = e.Schlechtwetter = e.IESG = 1;
    e.Bundesland = 1;
    e.Regeln = z.mRegeln;
    const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
    // health 3.95 of 7.65, pension 10.25 of 22.80, unemployment 3.00 of 6.00, accident 0 of 1.40:
    // 17.20; + chamber 0.50 + housing 0.50 + bad weather 0.70 = 18.90; special payments 17.20 +
    // 0.70 = 17.90; employer 37.85 + IESG 0.55 - 17.20 + bad weather 0.70 = 21.90
    EXPECT_NEAR(s.DNSatz, 18.90, 1e-9);
    EXPECT_NEAR(s.DNSatzOhneUmlagen, 17.20, 1e-9);
    EXPECT_NEAR(s.DNSatzSZ, 17.90, 1e-9);
    EXPECT_NEAR(s.DGSatzBasis, 21.90, 1e-9);
    EXPECT_DOUBLE_EQ(gBeitragssatz[406], 7.65);
    EXPECT_DOUBLE_EQ(gBeitragssatzDNCode[406], 3.95);

    laufend(0, s.DNSatz, s.DGSatzBasis);
    orvtest::TestOrdnerwerte ordner;
    z.ordnerwerte = &ordner;
    d.zustand = &z;
    d.art = 3;
    z.mSVGruppe = 1;
    z.Monat().SVGruppe = 1;
    z.Monat().Beschaeftigungsart = 3;
    z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
    z.mDNSatzSZ = s.DNSatzSZ;
    z.mKammerumlage = z.mWohnbaufoerderung = z.mSchlechtwetter = 1;
    z.mIESG = s.IESG;
    z.mMVTage = 30;
    z.mLohnsteuertageGeladen = 30;  // the tax days the load brings
    z.mGehaltStamm = 0;
    z.txtNormalstunden = QStringLiteral("160");
    z.txtBetragNormalstunden = QStringLiteral("10,00");
    z.lblSummeNormalstunden = QStringLiteral(" 1.600,00");
    z.txtDiffSchlechtwetter = QStringLiteral("10");
    z.txtBetragDiffSchlechtwetter = QStringLiteral("6,00");
    z.lblSummeDiffSchlechtwetter = QStringLiteral(" 60,00");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_EQ(d.eingaben, 1);
    // the difference is no gross: 1,600.00
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 1600);
    EXPECT_DOUBLE_EQ(m.BemessungDifferenzSchlechtwetter, 60);
    // taken over: 3.95 % of 60 = 2.37, into DB, DZ, municipal tax and the sixth's base
    EXPECT_DOUBLE_EQ(z.mDGUebernommeneSV, 2.37);
    EXPECT_DOUBLE_EQ(m.FuerSechstel, 1602.37);
    // SV 18.90 % of 1,600 = 302.40; the bad-weather base is the SV base
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1600);
    EXPECT_DOUBLE_EQ(m.SVLfd, 302.40);
    EXPECT_DOUBLE_EQ(m.BemessungSchlechtwetter, 1600);
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    // tax base 1,600 - 302.40 = 1,297.60; x 12 = 15,571.20 - 192 = 15,379.20; 5,379.20 x 5,750
    // / 15,000 = 2,062.03 - 345 = 1,717.03; / 12 = 143.09
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 1297.60);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 143.09);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(1297.60, 2008, false, 0, true));
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 1602.37);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 1602.37);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1602.37);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 1600);
    // employer: SV (21.90 + housing 0.50) 22.40 % of 1,600 = 358.40; code 406 7.65 % of 60 = 4.59;
    // DB 4.5 % of 1,602.37 = 72.10665; DZ 0.40 % = 6.40948; municipal tax 3 % = 48.0711; MV
    // 1.53 % of 1,600 = 24.48; together 514.05723 -> 514.06
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 514.06);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    // net 1,600 - 302.40 - 143.09 = 1,154.51
    EXPECT_DOUBLE_EQ(m.Netto, 1154.51);
    EXPECT_DOUBLE_EQ(m.SVLfd, Cent(1600 * 18.90 / 100));
}

// March 2004, the worker A1 (group 1) by the hour through the pay-line intake: 160 h at 11.00 and
// 6 overtime hours at 50 % on the base 11.00, liable to chamber levy and housing contribution.
// In 2004 five surcharges a month are tax-free.
TEST_F(MonateBis2008Test, Arbeiter2004MitUeberstunden)
{
    jahr(2004, 3);
    Beitragssaetze::Eingaben e;
    e.Jahr = 2004;
    e.SVGruppe = e.WirklicheSVGruppe = 1;
    e.Beschaeftigungsart = 1;
    e.Kammerumlage = e.Wohnbaufoerderung = e.IESG = 1;
    e.Bundesland = 1;
    e.Regeln = z.mRegeln;
    const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
    // health 3.90 of 7.40, pension 10.25 of 22.80, unemployment 3.00 of 6.00, accident 0 of 1.40:
    // 17.15; + chamber 0.50 + housing 0.50 = 18.15; employer 37.60 + IESG 0.70 - 17.15 = 21.15
    EXPECT_NEAR(s.DNSatz, 18.15, 1e-9);
    EXPECT_NEAR(s.DNSatzOhneUmlagen, 17.15, 1e-9);
    EXPECT_NEAR(s.DGSatzBasis, 21.15, 1e-9);
    EXPECT_EQ(gUeberstundenFreiAnzahl, 5);

    laufend(0, s.DNSatz, s.DGSatzBasis);
    orvtest::TestOrdnerwerte ordner;
    z.ordnerwerte = &ordner;
    d.zustand = &z;
    d.art = 1;
    z.mSVGruppe = 1;
    z.Monat().SVGruppe = 1;
    z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
    z.mDNSatzSZ = s.DNSatzSZ;
    z.mKammerumlage = z.mWohnbaufoerderung = 1;
    z.mIESG = s.IESG;
    z.mMVTage = 30;
    z.mLohnsteuertageGeladen = 30;  // the tax days the load brings
    z.mGehaltStamm = 0;
    z.txtNormalstunden = QStringLiteral("160");
    z.txtBetragNormalstunden = QStringLiteral("11,00");
    z.lblSummeNormalstunden = QStringLiteral(" 1.760,00");
    z.Monat().BasisUeberstunden = 11;
    lohnkonto::UeberstundensaetzeAbleiten(z.Monat());
    z.txtUeb50 = QStringLiteral("6");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // overtime 6 x 16.50 = 99.00, of it the surcharges 6 x 5.50 = 33.00; five free: 27.50
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 1859);
    EXPECT_DOUBLE_EQ(m.UeberstundenFrei, 27.50);
    // SV 18.15 % of 1,859 = 337.4085 -> 337.41 (below 30 x 115 = 3,450)
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1859);
    EXPECT_DOUBLE_EQ(m.SVLfd, 337.41);
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, 1859);
    EXPECT_DOUBLE_EQ(m.BemessungWB, 1859);
    // tax base 1,859 - 337.41 - 27.50 = 1,494.09; x 12 = 17,929.08 - 192 = 17,737.08;
    // 3,630 x 21 % = 762.30 + 10,467.08 x 31 % = 3,244.79 = 4,007.09; general credit
    // (100 - 2,737.08 / 6,800 x 100 = 59.75) x 272 / 100 + 617 = 779.52; 4,007.09 - 779.52 - 345
    // = 2,882.57; / 12 = 240.21
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 1494.09);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 240.21);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(1494.09, 2004, false, 0, true));
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 1859);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 1859);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1859);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 1859);
    // employer: SV (21.15 + housing 0.50) 21.65 % = 402.4735; DB 4.5 % 83.655; DZ 0.40 % 7.436;
    // municipal tax 3 % 55.77; MV 1.53 % 28.4427; together 577.7772 -> 577.78
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 577.78);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    // net 1,859 - 337.41 - 240.21 = 1,281.38
    EXPECT_DOUBLE_EQ(m.Netto, 1281.38);
    EXPECT_DOUBLE_EQ(m.SVLfd, Cent(1859 * 18.15 / 100));
}

// June 2006, the clerk D1 with 2,600.00: the holiday bonus paid automatically from the average of
// the last three full months (April and May 2,450.00, June 2,600.00: 2,500.00); the entitlement
// 4.33 weeks is read as 4.333, a whole monthly pay.
TEST_F(MonateBis2008Test, AutomatischerUZ2006AusDreiMonaten)
{
    angestellterD1(2006, 6, 2600);
    z.mUZWRSonstiges = QStringLiteral("0030611");
    // the load reads a stored 4.33 as 4.333
    z.mUZAnspruch = DienstnehmerLadenRegeln::WochenKorrigieren(4.33);
    ASSERT_DOUBLE_EQ(z.mUZAnspruch, 4.333);
    for (int f = 1; f <= 6; ++f) {
        const double basis = f == 6 ? 2600 : 2450;
        z.mLohnkonto[f].BasisSZBerechnung = basis;
        z.mLohnkonto[f].SVTage = 30;
        z.mLohnkonto[f].FuerSechstel = basis;
    }
    basSonderzahlungen::UZWRAutomatischAbrechnen(z);
    // (2,450 + 2,450 + 2,600) / 3 = 2,500.00; / 4.333 x 4.333 = 2,500.00
    EXPECT_DOUBLE_EQ(z.mSZDurchschnitt, 2500);
    EXPECT_DOUBLE_EQ(z.Monat().UZ, 2500);
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // sixth (5 x 2,450 + 2,600) / 6 x 2 = 4,950.00 covers the bonus
    EXPECT_DOUBLE_EQ(m.UZ, 2500);
    // running: SV 18.00 % of 2,600 = 468.00; tax base 2,132.00; x 12 = 25,584 - 192 = 25,392;
    // 392 x 11,335 / 26,000 = 170.90 + 5,750 = 5,920.90 - 345 = 5,575.90; / 12 = 464.66
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2600);
    EXPECT_DOUBLE_EQ(m.SVLfd, 468);
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2132);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 464.66);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(2132, 2006, false, 0, true));
    // bonus: SV 17.00 % (no levies) of 2,500 = 425.00 (the year's ceiling 2 x 3,750 not reached);
    // tax 6 % of (2,500 - 620 - 425) = 87.30; above the phase-in 2,254.91: no exemption limit
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 2500);
    EXPECT_DOUBLE_EQ(m.SVSZ, 425);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 620);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 87.30);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_EQ(z.mSZFreigrenzeAngewandt, 0);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 5100);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 5100);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 5100);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 5100);
    // employer, running: SV 21.90 % of 2,600 = 569.40; DB 117.00; DZ 10.40; municipal tax 78.00;
    // MV 39.78 = 814.58; bonus: (21.40 + 4.5 + 0.40 + 3 + 1.53) 30.83 % of 2,500 = 770.75
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 814.58);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 770.75);
    // net 2,600 + 2,500 - 468.00 - 464.66 - 425.00 - 87.30 = 3,655.04
    EXPECT_DOUBLE_EQ(m.Netto, 3655.04);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, Cent((2500 - 620 - Cent(2500 * 0.17)) * 0.06));
}

// May 2008, the clerk D1 with 2,500.00 through the pay-line intake and an ordinary back payment of
// 1,000.00 whose SV of 180.70 (18.07 %) is typed: a fifth of it after SV is tax-free.
TEST_F(MonateBis2008Test, Nachzahlung2008MitGetipptemSV)
{
    angestellterD1(2008, 5, 0);
    orvtest::TestOrdnerwerte ordner;
    z.ordnerwerte = &ordner;
    d.zustand = &z;
    z.mSVGruppe = 30;
    z.mLohnsteuertageGeladen = 30;
    z.mGehaltStamm = 2500;
    z.txtGehalt = QStringLiteral("2500");
    z.txtNachzahlungenVergleichssummen = QStringLiteral("1000");
    z.txtSVEinbehalten[0] = QStringLiteral("180,70");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // fifth (1,000 - 180.70) / 5 = 163.86; SV on the taxed share 180.70 / 1,000 x 836.14 = 151.09;
    // taxed rest 1,000 - 163.86 - 151.09 = 685.05
    EXPECT_DOUBLE_EQ(z.mNachzahlungen[1], 163.86);
    EXPECT_DOUBLE_EQ(z.mSVNachzahlungSteuerpflichtig, 151.09);
    EXPECT_DOUBLE_EQ(z.mNachzahlungen[2], 685.05);
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 3500);
    // SV 18.07 % of 2,500 = 451.75 + the typed 180.70 = 632.45; the back pay's base is not computed
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2500);
    EXPECT_DOUBLE_EQ(m.SVLfd, 632.45);
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    // tax base 2,500 + 151.09 + 685.05 - 632.45 = 2,703.69 (the back pay taxed at 4/5 of
    // 1,000 - 180.70 = 655.44); x 12 = 32,444.28 - 192 = 32,252.28; 7,252.28 x 11,335 / 26,000
    // = 3,161.71 + 5,750 = 8,911.71 - 345 = 8,566.71; / 12 = 713.89
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2703.69);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 713.89);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(2703.69, 2008, false, 0, true));
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 3500);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 3500);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 3500);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 3500);
    // employer: SV 21.83 % of 2,500 = 545.75; DB 4.5 % of 3,500 = 157.50; DZ 14.00; municipal
    // tax 105.00; MV 1.53 % of 3,500 = 53.55; together 875.80
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 875.80);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    // net 3,500 - 632.45 - 713.89 = 2,153.66
    EXPECT_DOUBLE_EQ(m.Netto, 2153.66);
}

// May 2008, the clerk D1 paid by the insolvency fund: a back payment of 10,000.00 of which 2,000.00
// are special payments, with 6,980.00 of special payments settled before in the year.
TEST_F(MonateBis2008Test, Insolvenznachzahlung2008AnDerJahresgrenze)
{
    angestellterD1(2008, 5, 0);
    orvtest::TestOrdnerwerte ordner;
    z.ordnerwerte = &ordner;
    d.zustand = &z;
    z.mSVGruppe = 30;
    z.mLohnsteuertageGeladen = 30;
    z.mGehaltStamm = 0;
    z.optNachzahlungen = false;
    z.optNachzahlungenInsolvenz = true;
    z.txtNachzahlungenVergleichssummen = QStringLiteral("10000");
    z.txtSZAnteilInsolvenz = QStringLiteral("2000");
    z.mBisherigeSZ[0] = 6980;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // running part 8,000 cut to 30 x 131 = 3,930.00; special part 2,000 cut to what is left of
    // 60 x 131 = 7,860 after 6,980: 880.00
    EXPECT_DOUBLE_EQ(z.mInsolvenzBemessung, 3930);
    EXPECT_DOUBLE_EQ(z.mInsolvenzLA310, 880);
    // SV 3,930 x 18.07 % = 710.151 + 880 x 17.07 % = 150.216 -> 860.37, all of it in SVLfd
    EXPECT_DOUBLE_EQ(z.mSVNachzahlung, 860.37);
    EXPECT_DOUBLE_EQ(m.SVLfd, 860.37);
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 0);   // the running base is used up by the fund's part
    EXPECT_DOUBLE_EQ(m.BemessungIESG, 4810); // 3,930 + 880
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    // fifth (10,000 - 860.37) / 5 = 1,827.93; taxed rest 10,000 - 860.37 - 1,827.93 = 7,311.70;
    // 15 % of it 1,096.76 (1,096.755)
    EXPECT_DOUBLE_EQ(z.mNachzahlungen[1], 1827.93);
    EXPECT_DOUBLE_EQ(z.mNachzahlungen[2], 7311.70);
    EXPECT_DOUBLE_EQ(z.mNachzahlungen[3], 1096.76);
    // no tariff tax: the SV share of the taxed amount 860.37 / 5 = 172.07 less the SV 860.37 is
    // below 0
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 10000);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 10000);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 10000);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 10000);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 10000);
    // employer: SV 21.83 % of (3,930 + 880) = 1,050.023; DB 450.00; DZ 40.00; municipal tax
    // 300.00; MV 153.00; together 1,993.023 -> 1,993.02
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 1993.02);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    // net 10,000 - 860.37 - the 15 % 1,096.76 = 8,042.87
    EXPECT_DOUBLE_EQ(m.Netto, 8042.87);
}

// September 2007: the commuter allowance changed in July 2007, so its re-roll is refused in the
// second half of 2007 with the message, the reason's box is unticked and nothing is rolled.
TEST_F(MonateBis2008Test, PendleraufrollungSeptember2007Abgelehnt)
{
    angestellterD1(2007, 9);
    basLohnsteuerAufrollung::Aufrollgitter gitter;
    for (int f = 1; f <= 8; ++f) {
        z.mLohnkonto[f].Lohnsteuertage = 30;
        z.mLohnkonto[f].BemessungLohnsteuerLfd = 2050;
        z.mLohnsteuerBisher[f] = 431.51;
        gitter.Zellen[f][1] = QStringLiteral("2.050,00");
    }
    z.mPendlerfreibetrag = 100;
    basLohnsteuerAufrollung::Aufrollgruende g;
    g.chkPendlerfreibetrag = true;
    EXPECT_FALSE(basLohnsteuerAufrollung::LohnsteuerAufrollen(z, g, gitter, d, 2));
    EXPECT_FALSE(g.chkPendlerfreibetrag);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(
        "Eine Aufrollung der Pendlerpauschale ist im Jahr 2007 aufgrund der Änderungen im Juli 2007 nicht möglich")));
    m_meldungen->leeren();
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 0);
    for (int f = 1; f <= 8; ++f)
        EXPECT_TRUE(gitter.Zellen[f][5].isEmpty()) << f;
}

// February 2008, a clerk apprentice in Vienna with 2,000.00 for the month, of which 600.00 fall to
// the 10 days before the change (`BemessungSVVorher`). The load puts the month into the state as
// its apprentice step does:
// - "Lehrjahrwechsel": the apprenticeship year changes on the 10th, from group 44 (D2a) to 45
//   (D1a). The month is settled in the apprentice group 45 (`SVGruppenwechsel` 1): chamber levy
//   and housing contribution are cleared for the apprentice, IESG is due for group 45, and outside
//   the Länder 4, 8 and 9 no levy joins the employee rate.
// - "Lehrzeitende": the apprenticeship ends on the 10th and the clerk continues in group 30
//   (`Lehrzeitende` 1, no group change of the load): the month carries the clerk's levies, the
//   10 days of apprenticeship the bare rate of group 44.
// The rates of the groups in 2008: 44 employee 14.20 of 28.15, 45 employee 17.20 of 34.15, 30 as
// the clerk D1 (17.07 of 37.85 + IESG 0.55, levies 1.00); IESG 0.55, chamber levy 0.50.
TEST_F(MonateBis2008Test, Lehrling2008GruppenwechselAmZehnten)
{
    struct Fall {
        const char* name;
        int gruppe;           // the month's group after the change
        bool lehrzeitende;
        double dn, dg, dgVorher;
        double svLfd, kammerumlage, wb, dgSV, dgKosten, lohnsteuer, netto;
    };
    const Fall faelle[] = {
        // rates: employee 17.20 (no levies: the apprentice is free of chamber levy and housing
        // contribution); employer 34.15 + IESG 0.55 - 17.20 = 17.50; before the change
        // Runden(17.50 - (28.15 - 14.20)) = 3.55 + IESG 0.55 (group 44 owes none) = 4.10.
        // SV 17.20 % of 1,400 = 240.80 + 14.20 % of 600 = 85.20 -> 326.00 (the 338.18 of the
        // clerk's rate with levies do not apply to an apprentice group).
        // employer SV 17.50 % of 1,400 = 245.00 + (17.50 - 4.10) 13.40 % of 600 = 80.40 -> 325.40;
        // DB 4.5 % of 2,000 = 90.00; DZ 0.40 % 8.00; municipal tax 3 % 60.00; MV 1.53 % 30.60
        // -> 514.00.
        // tax base 2,000 - 326.00 = 1,674.00; x 12 = 20,088 - 192 = 19,896; 9,896 x 5,750 /
        // 15,000 = 3,793.47 - 345 = 3,448.47; / 12 = 287.37; net 2,000 - 326.00 - 287.37 = 1,386.63
        {"Lehrjahrwechsel", 45, false, 17.20, 17.50, 4.10, 326.00, 0, 0, 325.40, 514.00, 287.37, 1386.63},
        // rates: employee 18.07 with the levies; employer 21.33; before the change
        // Runden(21.33 - 13.95) = 7.38 + IESG 0.55 + chamber levy 0.50 (the apprenticeship ends
        // in the month) = 8.43.
        // SV 18.07 % of 1,400 = 252.98 + 14.20 % of 600 = 85.20 -> 338.18; chamber levy and
        // housing contribution on the 1,400 after the apprenticeship only.
        // employer SV (21.33 + housing 0.50) 21.83 % of 1,400 = 305.62 + (21.83 - 8.43) 13.40 %
        // of 600 = 80.40 -> 386.02; DB 90.00, DZ 8.00, municipal tax 60.00, MV 30.60 -> 574.62.
        // tax base 2,000 - 338.18 = 1,661.82; x 12 = 19,941.84 - 192 = 19,749.84; 9,749.84 x
        // 5,750 / 15,000 = 3,737.44 - 345 = 3,392.44; / 12 = 282.70; net 2,000 - 338.18 - 282.70
        // = 1,379.12
        {"Lehrzeitende", 30, true, 18.07, 21.33, 8.43, 338.18, 1400, 1400, 386.02, 574.62, 282.70, 1379.12},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        angestellterD1(2008, 2, 0);
        orvtest::TestOrdnerwerte ordner;  // the municipality exempts apprentices: no group change 2
        z.ordnerwerte = &ordner;
        d.zustand = &z;
        z.mLohnsteuertageGeladen = 30;
        z.mGehaltStamm = 2000;
        z.txtGehalt = QStringLiteral("2000");
        z.txtSVBemessungVorher = QStringLiteral("600,00");
        z.mVorherigeSVGruppe = 44;
        z.mLehrlingsgruppe = 44;
        z.mTagGruppenwechsel = 10;
        z.mLehrzeitende = f.lehrzeitende ? 1 : 0;
        z.mSVGruppenwechsel = f.lehrzeitende ? 0 : 1;
        // the apprentice step of the load: the apprentice group clears chamber levy, housing
        // contribution and IESG, and IESG is due again for group 45
        z.mKammerumlage = z.mWohnbaufoerderung = f.lehrzeitende ? 1 : 0;
        z.mIESG = 1;
        z.mSVGruppe = f.gruppe;
        z.Monat().SVGruppe = f.gruppe;

        Beitragssaetze::Eingaben e;
        e.Jahr = 2008;
        e.SVGruppe = e.WirklicheSVGruppe = f.gruppe;
        e.Beschaeftigungsart = 1;
        e.Lehrlingsgruppe = 44;
        e.Lehrzeitende = z.mLehrzeitende;
        e.SVGruppenwechsel = z.mSVGruppenwechsel;
        e.Kammerumlage = e.Wohnbaufoerderung = z.mKammerumlage;
        e.IESG = 1;
        e.Bundesland = 1;
        e.Regeln = z.mRegeln;
        const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
        EXPECT_NEAR(s.DNSatz, f.dn, 1e-9);
        EXPECT_NEAR(s.DGSatzBasis, f.dg, 1e-9);
        ASSERT_TRUE(s.VorherigeGruppe);
        EXPECT_NEAR(s.DGSatzVorherigeGruppe, f.dgVorher, 1e-9);
        z.mDNSatz = s.DNSatz;
        z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
        z.mDNSatzSZ = s.DNSatzSZ;
        z.mDGSatzBasis = s.DGSatzBasis;
        z.mDGSatzVorherigeGruppe = s.DGSatzVorherigeGruppe;
        z.mIESG = s.IESG;

        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.BemessungSVVorher, 600);
        EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1400);    // 2,000 less the 600 of the group before
        EXPECT_DOUBLE_EQ(m.SVLfd, f.svLfd);
        EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, f.kammerumlage);
        EXPECT_DOUBLE_EQ(m.BemessungWB, f.wb);
        EXPECT_DOUBLE_EQ(m.BemessungIESG, 1400);     // group 44 before the change owes no IESG
        EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 0);
        EXPECT_DOUBLE_EQ(m.SVSZ, 0);
        EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2000 - f.svLfd);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, f.lohnsteuer);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(2000 - f.svLfd, 2008, false, 0, true));
        EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
        EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
        EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
        EXPECT_DOUBLE_EQ(m.BemessungDB, 2000);
        EXPECT_DOUBLE_EQ(m.BemessungDZ, 2000);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 2000);
        EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 2000);
        EXPECT_DOUBLE_EQ(z.mDGKostenLfd, f.dgKosten);
        EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
        EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
        EXPECT_DOUBLE_EQ(m.Netto, f.netto);
        // the reference computation: the two parts at the rates of their groups
        EXPECT_DOUBLE_EQ(m.SVLfd, Cent(1400 * f.dn / 100) + Cent(600 * 14.20 / 100));
        // the employer's running rate carries the employer's housing share 0.50 where it is due
        const double dgLfd = f.dg + (f.lehrzeitende ? 0.50 : 0);
        EXPECT_NEAR(Cent(1400 * dgLfd / 100 + 600 * (dgLfd - f.dgVorher) / 100 + 2000 * (4.5 + 0.4 + 3 + 1.53) / 100),
                    f.dgKosten, 1e-9);
    }
}

// September 2006, the clerk D1 (2,500.00 a month, employed since 1 April 1998 under the statutory
// severance, so no employee provision) leaves on 15 September: half a month's salary 1,250.00 for
// 15 SV days, a holiday compensation of 1,400.00 with an SZ share of 200.00 whose entitlement ends
// on 10 October, a notice compensation of 2,800.00 with an SZ share of 400.00 to 31 October, the
// statutory severance of three months 8,750.00 (3 x 2,500 x 14 / 12) and a voluntary severance of
// 3,000.00. Earlier in the year: a holiday bonus of 2,500.00 in June (SV 425.00, the allowance 620
// used, tax 87.30); the sixth as the load leaves it 5,000.00.
TEST_F(MonateBis2008Test, Austritt2006MitErsatzleistungenUndAbfertigung)
{
    angestellterD1(2006, 9, 0);
    orvtest::TestOrdnerwerte ordner;
    z.ordnerwerte = &ordner;
    d.zustand = &z;
    z.mSVGruppe = 30;
    z.mMVTage = 0;
    z.mLohnsteuertageGeladen = 15;
    z.mGehaltStamm = 2500;
    z.txtGehalt = QStringLiteral("1250");
    z.txtTage = QStringLiteral("15");
    z.mAustritt = QDate(2006, 9, 15);
    z.mAusgeschieden = 1;
    z.txtUrlaubsentschaedigung = QStringLiteral("1400");
    z.txtSZAnteilUE = QStringLiteral("200");
    z.txtBeginnAnspruchUE = QStringLiteral("16.09.2006");
    z.txtEndeAnspruchUE = QStringLiteral("10.10.2006");
    z.txtKuendigungsentschaedigung = QStringLiteral("2800");
    z.txtSZAnteilKUe = QStringLiteral("400");
    z.txtBeginnAnspruchKUe = QStringLiteral("16.09.2006");
    z.txtEndeAnspruchKUe = QStringLiteral("31.10.2006");
    z.txtAbfertigung = QStringLiteral("8750");
    z.txtFreiwilligeAbfindung = QStringLiteral("3000");
    z.mDienstzeitTage = QDate(1998, 4, 1).daysTo(QDate(2006, 9, 15));  // 3,089: six months
    z.mJahresviertelBasis = 7500;
    z.mUZWRSonstiges = QStringLiteral("00000000");
    z.mSechstel = 5000;
    LohnkontoMonat& juni = z.mLohnkonto[6];
    juni.normaleSZBrutto = juni.UZ = 2500;
    juni.SVSZ = 425;
    juni.LohnsteuerNormaleSZ = 87.30;
    z.mBisherigeSZ[0] = 2500;
    z.mFreibetragVerbraucht = 620;
    z.mSZBemessungVerbraucht = 2500;
    z.tabAbr = SeiteErgebnis;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();

    // SV days after the exit: the compensations end on 31.10. (the later end); one month boundary
    // from 15.09., so the plain days 15.09. to 31.10. = 46 (from July 2008 one less for the 31st:
    // 45); ceiling (15 + 46) x 125 = 7,625.
    EXPECT_EQ(m.SVTage, 15);
    EXPECT_EQ(z.mUEKEVerlaengerungstage, 46);
    EXPECT_EQ(VerlaengerungstageBerechnen(z.mAustritt, QDate(2006, 10, 31), 2006, 9, Lohnlaufregeln::Ab072008), 45);
    // running SV base 1,250 + (2,800 - 400) + (1,400 - 200) = 4,850, below the ceiling;
    // 18.00 % = 873.00
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 4850);
    EXPECT_DOUBLE_EQ(m.SVLfd, 873);
    EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, 4850);
    EXPECT_DOUBLE_EQ(m.BemessungWB, 4850);
    // special payments: the SZ shares 200 + 400 = 600 within the year's ceiling 60 x 125 = 7,500
    // less the 2,500 of June; 17.00 % = 102.00, of it the notice compensation's 68.00
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 600);
    EXPECT_DOUBLE_EQ(m.SVSZ, 102);
    EXPECT_DOUBLE_EQ(z.mSVKESZWirksam, 68);
    EXPECT_DOUBLE_EQ(m.BemessungIESG, 5450);  // 4,850 + 600
    // the notice compensation: SV 18.00 % of 2,400 = 432.00 and 17.00 % of 400 = 68.00; taxed
    // (2,800 - 500) / 5 x 4 = 1,840.00; the fifth of the SV 100.00; free 2,800 - 68 - 432 - 1,840
    // = 460.00
    EXPECT_DOUBLE_EQ(z.mKESVFuenftel, 100);
    EXPECT_DOUBLE_EQ(z.mKESteuerfrei, 460);
    // the compensations make a full tax month: 30 days
    EXPECT_EQ(m.Lohnsteuertage, 30);
    // the SZ share of the holiday compensation within the sixth (5,000 - 2,500 of June = 2,500
    // left), the allowance used in June: 200 less its SV 102.00 - 68.00 = 34.00 -> 166.00 at 6 %
    // = 9.96
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(z.mSechstelBesteuert, 166);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 9.96);
    EXPECT_EQ(z.mSZFreigrenzeAngewandt, 0);  // a leaver gets no exemption limit
    // running tax: 1,250 + 1,200 + 1,840 + 432 - 873 = 3,849.00; x 12 = 46,188 - 192 = 45,996;
    // 20,996 x 11,335 / 26,000 = 9,153.45 + 5,750 = 14,903.45 - 345 = 14,558.45; / 12 = 1,213.20
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 3849);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 1213.20);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(3849, 2006, false, 0, true));
    // voluntary severance: 6 months for 3,089 days of service: 7,500 / 3 x 6 = 15,000 less the
    // statutory 8,750 = 6,250 covers the 3,000: 6 % = 180.00
    EXPECT_EQ(z.txtJahresviertel, QStringLiteral("15.000,00"));
    EXPECT_DOUBLE_EQ(m.FreiwilligeAbfindungenBenutzt, 3000);
    EXPECT_DOUBLE_EQ(m.zuLohnFreiwilligeAbfindungen, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerAbfindungen, 180);
    // statutory severance: the month's running gross 1,250 + 1,200 + 2,800 = 5,250 is no short
    // month; 1,213.20 / 5,250 = 23.11 % cut to 6 %: 525.00
    EXPECT_DOUBLE_EQ(z.mLohnsteuerprozentAbfertigung, 6);
    EXPECT_DOUBLE_EQ(m.LohnsteuerAbfertigung, 525);
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 17200);  // 5,250 + 200 + 3,000 + 8,750
    // levy bases: the salary and both compensations whole, 1,250 + 2,800 + 1,400 = 5,450; no
    // levy on the severances; sixth's base 1,250 + 1,200 / 12 x 9 = 2,150
    EXPECT_DOUBLE_EQ(m.BemessungDB, 5450);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 5450);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 5450);
    EXPECT_DOUBLE_EQ(m.FuerSechstel, 2150);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 0);
    // employer, running: SV (21.40 + housing 0.50) 21.90 % of 4,850 = 1,062.15; DB 4.5 % of
    // 5,450 = 245.25; DZ 0.40 % 21.80; municipal tax 3 % 163.50 -> 1,492.70; special payments:
    // SV 21.40 % of 600 = 128.40
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 1492.70);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 128.40);
    EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
    // net 17,200 - 873.00 - 102.00 - 1,213.20 - 9.96 - 180.00 - 525.00 = 14,296.84
    EXPECT_DOUBLE_EQ(m.Netto, 14296.84);
    EXPECT_TRUE(d.meldungen.empty());
}

// June 2008, the clerk D1 with 2,400.00 and a holiday bonus of 2,400.00 under the 17 % rule (firm
// position 32 and the employee's switch): the running rate carries the SV of the special payments,
// which are free of employee SV. The sixth as the load leaves it 4,800.00; no special payments
// before in the year.
TEST_F(MonateBis2008Test, Siebzehnprozentregel2008MitUZ)
{
    angestellterD1(2008, 6, 2400);
    Beitragssaetze::Eingaben e;
    e.Jahr = 2008;
    e.SVGruppe = e.WirklicheSVGruppe = 30;
    e.Kammerumlage = e.Wohnbaufoerderung = e.IESG = 1;
    e.Bundesland = 1;
    e.Firma17Prozent = true;
    e.SZ17Prozent = 1;
    e.Regeln = z.mRegeln;
    const Beitragssaetze::Saetze s = Beitragssaetze::Berechnen(e);
    // group rate 17.07 x 1.17 in single precision = 19.9719 (from July 2008 rounded: 19.97);
    // + chamber levy 0.50 + housing 0.50 = 20.9719; no rate for special payments, none before the
    // levies; employer 37.85 + IESG 0.55 - 19.9719 = 18.4281
    EXPECT_NEAR(s.DNSatz, 20.9719, 1e-4);
    EXPECT_DOUBLE_EQ(s.DNSatzOhneUmlagen, 0);
    EXPECT_DOUBLE_EQ(s.DNSatzSZ, 0);
    EXPECT_NEAR(s.DNSatz17Prozent, 17.07, 1e-9);
    EXPECT_NEAR(s.DGSatzBasis, 18.4281, 1e-4);
    Beitragssaetze::Eingaben neu = e;
    neu.Regeln = Lohnlaufregeln::Ab072008;
    EXPECT_NEAR(Beitragssaetze::Berechnen(neu).DNSatz, 20.97, 1e-9);
    z.mDNSatz = s.DNSatz;
    z.mDNSatzOhneUmlagen = s.DNSatzOhneUmlagen;
    z.mDNSatzSZ = s.DNSatzSZ;
    z.mDNSatz17Prozent = s.DNSatz17Prozent;
    z.mDGSatzBasis = s.DGSatzBasis;
    z.mSZ17Prozent = 1;
    z.mUZWRSonstiges = QStringLiteral("00000000");
    z.mSechstel = 4800;
    z.txtUZ = QStringLiteral("2400");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // running SV 20.9719 % of 2,400 = 503.3256 -> 503.33 (with the rounded rate 503.28)
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2400);
    EXPECT_DOUBLE_EQ(m.SVLfd, 503.33);
    // the bonus: its SV base 2,400 within the year's ceiling 60 x 131 = 7,860, employee SV 0
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 2400);
    EXPECT_DOUBLE_EQ(m.SVSZ, 0);
    // within the sixth 4,800: the group's SV on it 17.07 % of 2,400 = 409.68 comes off, then the
    // allowance 620: 2,400 - 409.68 - 620 = 1,370.32 at 6 % = 82.2192 -> 82.22; nothing with the
    // running pay
    EXPECT_DOUBLE_EQ(z.mSVAnteilSechstel17, 409.68);
    EXPECT_DOUBLE_EQ(z.mSechstelBesteuert, 1370.32);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 620);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 82.22);
    // running tax: the SV share of the sixth goes back into the base, 2,400 - 503.33 + 409.68 =
    // 2,306.35; x 12 = 27,676.20 - 192 = 27,484.20; 2,484.20 x 11,335 / 26,000 = 1,083.02 + 5,750
    // = 6,833.02 - 345 = 6,488.02; / 12 = 540.67
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2306.35);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 540.67);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, Monatssteuer(2306.35, 2008, false, 0, true));
    // levy bases salary and bonus 4,800
    EXPECT_DOUBLE_EQ(m.BemessungDB, 4800);
    EXPECT_DOUBLE_EQ(m.BemessungDZ, 4800);
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 4800);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 4800);
    // employer, running: SV (18.4281 + housing 0.50) 18.9281 % of 2,400 = 454.2744; DB 108.00; DZ
    // 9.60; municipal tax 72.00; MV 36.72 -> 680.5944 -> 680.59; bonus: SV 18.4281 % of 2,400 =
    // 442.2744 + the same levies 226.32 -> 668.5944 -> 668.59
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 680.59);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 668.59);
    EXPECT_DOUBLE_EQ(m.EinbehaltBetrag[1], 0);
    // net 4,800 - 503.33 - 540.67 - 82.22 = 3,673.78
    EXPECT_DOUBLE_EQ(m.Netto, 3673.78);
}

// Overtime in May 2006 with the law values of the year: five tax-free surcharges a month, at most
// 43.00, allowances up to 360.00.
TEST_F(MonateBis2008Test, Ueberstunden2006)
{
    struct Fall {
        const char* name;
        double basis, basisStamm, soUebSt, davonFrei, andere, zulagen;
        const char* ueb50;
        const char* ueb100;
        const char* sonstige;
        bool alleSonstigenFrei;
        double gesamt, frei, pflichtig, zuschlagFrei, ueberschuss;
    };
    const Fall faelle[] = {
        // 8 h at (20 + 10) = 240.00; five surcharges 5 x 10 = 50 cut to 43: free 43, taxable 197
        {"8 h zu 50 %", 20, 0, 0, 0, 0, 0, "8", "", "", false, 240, 43, 197, 43, 0},
        // 3 of the five hours already in another row of the month: 2 x 10 = 20 free, 220 taxable
        {"3 h in anderer Zeile", 20, 0, 0, 0, 3, 0, "8", "", "", false, 240, 20, 220, 20, 0},
        // 4 h at 100 % taxable: (20 + 20) x 4 = 160; the 50 % surcharge 4 x 10 = 40 free, 120 taxable
        {"4 h zu 100 %", 20, 0, 0, 0, 0, 0, "", "4", "", false, 160, 40, 120, 40, 0},
        // 3 h at 50 % (90) and 4 h at 100 % (160) = 250: 3 + 2 hours at 10 = 50, cut to 43; 207 taxable
        {"3 h zu 50 % und 4 h zu 100 %", 20, 0, 0, 0, 0, 0, "3", "4", "", false, 250, 43, 207, 43, 0},
        // 10 h other overtime at 30.00 with 15.00 free each, master-data base 20: five hours at
        // most 20 / 2 = 10 -> 50, cut to 43; 300 - 43 = 257 taxable
        {"10 h sonstige", 0, 20, 30, 15, 0, 0, "", "", "10", false, 300, 43, 257, 43, 0},
        // with the box ticked every hour's 15.00 is free: 150, the monthly maximum untouched
        {"10 h sonstige, alle frei", 0, 20, 30, 15, 0, 0, "", "", "10", true, 300, 150, 150, 0, 0},
        // allowances of 500 against the limit 360: 140 become taxable
        {"Zulagen 500", 0, 0, 0, 0, 0, 500, "", "", "", false, 0, 0, 0, 0, 140},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2006, 5);
        ASSERT_EQ(gUeberstundenFreiAnzahl, 5);
        ASSERT_DOUBLE_EQ(gUeberstundenzuschlagFreiMax, 43);
        orvtest::TestOrdnerwerte ordner;
        z.ordnerwerte = &ordner;
        z.mSVGruppe = 1;
        z.Monat().SVGruppe = 1;
        LohnkontoMonat& m = z.Monat();
        m.BasisUeberstunden = f.basis;
        m.BasisSoUebSt = f.soUebSt;
        m.DavonFrei = f.davonFrei;
        lohnkonto::UeberstundensaetzeAbleiten(m);
        z.mBasisUeberstundenStamm = f.basisStamm;
        z.mUeberstundenAndereBeschaeftigung = f.andere;
        z.txtUeb50 = QString::fromLatin1(f.ueb50);
        z.txtUeb100pfl = QString::fromLatin1(f.ueb100);
        z.txtUebSonstige = QString::fromLatin1(f.sonstige);
        z.chkSonstigeUeberstunden = f.alleSonstigenFrei;
        basUeberstunden::Ergebnis e = basUeberstunden::UeberstundenBerechnen(z);
        double zulagen = f.zulagen;
        basUeberstunden::ZulagengrenzeAnwenden(z, e, zulagen);
        EXPECT_DOUBLE_EQ(e.UeberstundenGesamt, f.gesamt);
        EXPECT_DOUBLE_EQ(e.UeberstundenFrei, f.frei);
        EXPECT_DOUBLE_EQ(e.UeberstundenPflichtig, f.pflichtig);
        EXPECT_DOUBLE_EQ(e.ZuschlagFrei, f.zuschlagFrei);
        EXPECT_DOUBLE_EQ(e.ZuschlaegeUeberschuss, f.ueberschuss);
        EXPECT_DOUBLE_EQ(zulagen, f.zulagen - f.ueberschuss);
    }
}

// Wage tax and employer levies in March 2007, a clerk with 1,000.00 at 18.00 % (employer 21.40 %),
// DB 4.5 %, DZ 0.40 %, municipal tax 3 %; each case changes one thing.
TEST_F(MonateBis2008Test, LohnsteuerUndAbgaben2007)
{
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        double lohnsteuer, basisLohnsteuer, basisDB, basisKommunalsteuer, dgKosten;
        bool hinweis;
    };
    const Fall faelle[] = {
        // tax base 1,000 - 180 = 820; x 12 = 9,840 - 192 = 9,648: below 10,000, no tax;
        // employer 21.40 % 214.00 + DB 45.00 + DZ 4.00 + municipal tax 30.00 = 293.00
        {"Grundfall", [] {}, 0, 820, 1000, 1000, 293.00, false},
        // the contribution group "M2r" of 2007 (group 39) pays no wage tax: base 0
        {"M2r", [&] { z.Monat().SVGruppe = 39; }, 0, 0, 1000, 1000, 293.00, false},
        // a fixed 20 % borne by the employer: 20 % of the unreduced 1,000 = 200.00, which joins
        // the levy bases: 1,200; employer 214.00 + 54.00 + 4.80 + 36.00 = 308.80
        {"fester Prozentsatz vom Dienstgeber",
         [&] {
             z.mLohnsteuerAbziehen = 0;
             z.mLohnsteuerProzentsatz = 1;
             z.mLohnsteuerProzent = 20;
         },
         200, 1000, 1200, 1200, 308.80, false},
        // a new firm: no DB and no DZ, the municipal tax stays: 214.00 + 30.00 = 244.00
        {"Neugruendung", [] { gBetriebsneugruendung = -1; }, 0, 820, 1000, 1000, 244.00, false},
        // an apprentice's group change without the municipality's exemption: no municipal tax
        // (the base stays as the intake left it): 214.00 + 45.00 + 4.00 = 263.00
        {"SVGruppenwechsel 2", [&] { z.mSVGruppenwechsel = 2; }, 0, 820, 1000, 1000, 263.00, false},
        // severance 3,000 in a month whose gross is more than 10 below the salary 2,500: 6 %
        // = 180.00 and, on the result page only, the hint
        {"Abfertigung im kurzen Monat, Ergebnisseite",
         [&] {
             z.mGehaltStamm = 2500;
             z.txtAbfertigung = QStringLiteral("3000");
             z.tabAbr = SeiteErgebnis;
         },
         0, 820, 1000, 1000, 293.00, true},
        {"Abfertigung im kurzen Monat, andere Seite",
         [&] {
             z.mGehaltStamm = 2500;
             z.txtAbfertigung = QStringLiteral("3000");
             z.tabAbr = SeiteSonstiges;
         },
         0, 820, 1000, 1000, 293.00, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2007, 3);
        laufend(1000, 18, 21.4);
        d = orvtest::TestDienste{};
        f.vorher();
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.SVLfd, 180);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, f.lohnsteuer);
        EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, f.basisLohnsteuer);
        EXPECT_DOUBLE_EQ(m.BemessungDB, f.basisDB);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, f.basisKommunalsteuer);
        EXPECT_DOUBLE_EQ(z.mDGKostenLfd, f.dgKosten);
        EXPECT_EQ(d.enthaelt(QStringLiteral("keine 'normale' Lohnsteuerbemessung")), f.hinweis);
        if (basLohn::ZahlAusText(z.txtAbfertigung) > 0) {
            EXPECT_DOUBLE_EQ(z.mLohnsteuerprozentAbfertigung, 6);
            EXPECT_DOUBLE_EQ(m.LohnsteuerAbfertigung, 180);
        }
        gBetriebsneugruendung = 0;
    }
    // the group's code follows the year: "M2r" up to 2007, "M1r" (taxed) from 2008
    jahr(2007, 3);
    EXPECT_TRUE(basKrankenkassen::IstGruppeOhneLohnsteuer(39));
    jahr(2008, 3);
    EXPECT_FALSE(basKrankenkassen::IstGruppeOhneLohnsteuer(39));
}

// Special payments, voluntary severance and invention pay in 2006, the clerk D1 with 2,500.00 at
// 18.00 % (special payments 17.00 %), the sixth 5,000.00 unless a case says otherwise.
TEST_F(MonateBis2008Test, Sonderzahlungen2006Grenzfaelle)
{
    // A fixed percentage of 20 taxes the whole holiday bonus 1,000: 200.00, no allowance, nothing
    // with the running pay; the running pay 20 % of 2,500 = 500.00.
    {
        angestellterD1(2006, 7);
        z.mUZWRSonstiges = QStringLiteral("00000000");
        z.mSechstel = 5000;
        z.mLohnsteuerProzent = 20;
        z.txtUZ = QStringLiteral("1000");
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 200);
        EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
        EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
        EXPECT_DOUBLE_EQ(z.mSechstelBesteuert, 1000);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 500);
    }
    // A sixth of 500 below the allowance 620: the allowance is 500; the bonus 600 exceeds the
    // sixth by 100, taxed with the running pay. SV 17 % of 600 = 102.00, of it 17.00 on the 100;
    // nothing left at the sixth rate, so the allowance carries the rest of the SV:
    // 500 - (102 - 17) = 415.
    {
        angestellterD1(2006, 7);
        z.mUZWRSonstiges = QStringLiteral("00000000");
        z.mSechstel = 500;
        z.txtUZ = QStringLiteral("600");
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.SVSZ, 102);
        EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 100);
        EXPECT_DOUBLE_EQ(m.SVMindertBemessungLohnsteuerLfd, 17);
        EXPECT_DOUBLE_EQ(m.Freibetrag, 415);
        EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
        // running base 2,500 - 450 + 100 - 17 = 2,133
        EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2133);
    }
    // Correction of the earlier months: June paid 1,000 (SV 170, allowance 620 used), its sixth
    // rate due 6 % of (1,000 - 170 - 620) = 12.60. July pays a bonus of 100 (SV 17.00, 83.00 at
    // 6 % = 4.98). A correction below 0.50 either way is dropped.
    {
        struct Fall { double juniSteuer, korrektur; };
        const Fall faelle[] = {{12.20, 0}, {12.00, 0.60}, {13.00, 0}, {13.20, -0.60}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.juniSteuer);
            angestellterD1(2006, 7);
            z.mUZWRSonstiges = QStringLiteral("00000000");
            z.mSechstel = 5000;
            LohnkontoMonat& juni = z.mLohnkonto[6];
            juni.normaleSZBrutto = juni.UZ = 1000;
            juni.SVSZ = 170;
            juni.LohnsteuerNormaleSZ = f.juniSteuer;
            z.mBisherigeSZ[0] = 1000;
            z.mFreibetragVerbraucht = 620;
            z.mSZBemessungVerbraucht = 1000;
            z.txtUZ = QStringLiteral("100");
            ASSERT_TRUE(AbrechnungBerechnen(z, d));
            EXPECT_NEAR(z.mSZSteuerKorrektur, f.korrektur, 1e-9);
            EXPECT_NEAR(z.Monat().LohnsteuerNormaleSZ, 4.98 + f.korrektur, 1e-9);
        }
    }
    // The quarter-year limit of voluntary severance: 3,000 / 3 x the months for the days of
    // service, at each boundary.
    {
        struct Fall { long tage; int monate; };
        const Fall faelle[] = {{1095, 3}, {1096, 5}, {1825, 5}, {1826, 6}, {3650, 6}, {3651, 7},
                               {5475, 7}, {5476, 9}, {7300, 9}, {7301, 12}, {9125, 12}, {9126, 15}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.tage);
            angestellterD1(2006, 7);
            z.mDienstzeitTage = f.tage;
            z.mJahresviertelBasis = 3000;
            basAbrechnungHilfen::JahresviertelBerechnen(z);
            EXPECT_DOUBLE_EQ(z.mJahresviertelRest, 1000.0 * f.monate);
        }
    }
    // Invention pay of 1,000 for an employee not liable to wage tax: no tax, but DB, DZ and
    // municipal tax grow by it (3,500) and the gross too.
    {
        angestellterD1(2006, 7);
        z.mLohnsteuerAbziehen = 0;
        z.mZusSechstelGrenze = 5000;
        z.txtDiensterfindung = QStringLiteral("1000");
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        EXPECT_DOUBLE_EQ(m.LohnsteuerDiensterfindung, 0);
        EXPECT_DOUBLE_EQ(m.zusSechstelBenutzt, 0);
        EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 0);
        EXPECT_DOUBLE_EQ(m.BemessungDB, 3500);
        EXPECT_DOUBLE_EQ(m.BemessungDZ, 3500);
        EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 3500);
        EXPECT_DOUBLE_EQ(m.BruttoLfd, 3500);
    }
}

// Automatic garnishment in April 2006 with the values of the year: free amount 690 with a bonus
// entitlement, 805 without, 138 per dependant, 30 % of the amount above it and 10 % per
// dependant, the net rounded down to 20 for the free amount, tolerance 10. An employee without
// SV or wage tax, so the net is the pay.
TEST_F(MonateBis2008Test, Exekution2006)
{
    const QString kMeldung = QStringLiteral("den Exekutionsbetrag nicht automatisch ermitteln");
    struct Fall {
        const char* name;
        double brutto;
        std::function<void()> vorher;
        double einbehalt, netto;
        bool meldung;
    };
    const Fall faelle[] = {
        // 1,000 - (690 + 30 % of 310 = 783.00) = 217.00
        {"mit Anspruch", 1000, [] {}, 217, 783, false},
        // 1,000 - (805 + 30 % of 195 = 863.50) = 136.50
        {"ohne Anspruch", 1000, [&] { z.mUZAnspruch = z.mWRAnspruch = 0; }, 136.50, 863.50, false},
        // 700: free 690 + 30 % of 10 = 693; 693 + 10 is not below 700: nothing
        {"Toleranz", 700, [] {}, 0, 700, false},
        // 715 rounded to 700 for the free amount 693; taken from the 715: 22.00
        {"ueber der Toleranz", 715, [] {}, 22, 693, false},
        // 1,019.99 rounded to 1,000: free 783; 1,019.99 - 783 = 236.99
        {"Rundung auf 20", 1019.99, [] {}, 236.99, 783, false},
        // maintenance with two dependants, 1,500: 690 + 2 x 138 = 966; + 30 % and 20 % of 534 =
        // 1,233.00; three quarters 924.75; 1,500 - 924.75 = 575.25
        {"Unterhalt", 1500,
         [&] {
             z.mExekution = 1;
             z.mUnterhaltspflichten = 2;
         },
         575.25, 924.75, false},
        // holiday and Christmas bonus of 1,000 each beside the running 1,000, no SV or tax on
        // them: each garnished on its own with the full free amount, 3 x 217.00 = 651.00
        {"beide Sonderzahlungen", 1000,
         [&] {
             z.mSechstel = 6000;
             z.txtUZ = QStringLiteral("1000");
             z.txtWR = QStringLiteral("1000");
         },
         651, 2349, false},
        // 200 kept before for the month: only the difference 17.00
        {"Exekution bisher", 1000, [&] { z.mExekutionVorher = 200; }, 17, 983, false},
        // a month stored as a run of its special payments ("4") is never garnished automatically;
        // the typed deduction stays and is not taken from the net
        {"Bearbeitungsart 4", 1000,
         [&] {
             z.Monat().Bearbeitungsart = QStringLiteral("4");
             z.Monat().EinbehaltBetrag[1] = 50;
         },
         50, 1000, false},
        // fewer than 30 days: the message, nothing garnished
        {"20 Tage", 1000, [&] { z.txtTage = QStringLiteral("20"); }, 0, 1000, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2006, 4);
        laufend(f.brutto, 0, 21.4);
        d = orvtest::TestDienste{};
        z.mLohnsteuerAbziehen = 0;
        z.mExekution = 2;
        z.mUZWRSonstiges = QStringLiteral("00000000");
        f.vorher();
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        ASSERT_DOUBLE_EQ(m.SVLfd + m.LohnsteuerLfd + m.SVSZ + m.LohnsteuerNormaleSZ, 0);
        EXPECT_NEAR(m.EinbehaltBetrag[1], f.einbehalt, 1e-9);
        EXPECT_NEAR(m.Netto, f.netto, 1e-9);
        EXPECT_EQ(d.enthaelt(kMeldung), f.meldung);
    }
}

// The intake at dates of 2007: the notice compensation, the entitlement checks and the base of the
// special payments of a leaver.
TEST_F(MonateBis2008Test, Eingaben2007)
{
    // A notice compensation of 5,000 without SZ share at 18 %: SV 900, taxed Runden(4,100 / 5 x 4)
    // = 3,280, the fifth of the SV 180, free 5,000 - 900 - 3,280 = 820; the tax base grows by
    // 3,280 + 900 = 4,180 and the month becomes a full tax month.
    {
        angestellterD1(2007, 3, 0);
        z.mDNSatz = 18;
        z.Monat().Lohnsteuertage = 15;
        z.Monat().Kuendigungsentschaedigung = 5000;
        EXPECT_DOUBLE_EQ(basNachzahlungen::KuendigungsentschaedigungUebernehmen(z), 4180);
        EXPECT_DOUBLE_EQ(z.mKESVFuenftel, 180);
        EXPECT_DOUBLE_EQ(z.mKESteuerfrei, 820);
        EXPECT_EQ(z.Monat().Lohnsteuertage, 30);
    }
    // A holiday compensation needs the end and the begin of its entitlement in the payroll year;
    // an end in the year before counts as missing; on the severance page nothing is checked.
    {
        struct Fall { const char* ende; int seite; bool ok; };
        const Fall faelle[] = {
            {"", SeiteSonstiges, false},
            {"31.12.2006", SeiteSonstiges, false},
            {"10.04.2007", SeiteSonstiges, true},
            {"", SeiteAbfertigung, true},
        };
        for (const auto& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.ende << " / " << f.seite);
            angestellterD1(2007, 3);
            d = orvtest::TestDienste{};
            z.tabAbr = f.seite;
            z.txtUrlaubsentschaedigung = QStringLiteral("600");
            z.txtBeginnAnspruchUE = QStringLiteral("01.04.2007");
            z.txtEndeAnspruchUE = QString::fromLatin1(f.ende);
            EXPECT_EQ(basNachzahlungen::AnspruchsdatenPruefen(z, d), f.ok);
            EXPECT_EQ(d.enthaelt(QStringLiteral("jedoch kein Ende des Entgeltanspruches")), !f.ok);
        }
    }
    // A worker with 80 hours at 10.00 and a monthly pay of 2,500 in the master data: leaving on
    // the 1st or in another month keeps the gross 800 as the base of special payments, leaving
    // later in the month the monthly pay.
    {
        struct Fall { QDate austritt; double basis; };
        const Fall faelle[] = {
            {QDate(2007, 3, 1), 800},
            {QDate(2007, 3, 15), 2500},
            {QDate(2007, 2, 28), 800},
        };
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.austritt.toString(Qt::ISODate).toStdString());
            jahr(2007, 3);
            laufend(0, 18.15, 21.15);
            orvtest::TestOrdnerwerte ordner;
            z.ordnerwerte = &ordner;
            d = orvtest::TestDienste{};
            z.mSVGruppe = 1;
            z.Monat().SVGruppe = 1;
            z.mLohnsteuertageGeladen = 30;
            z.mGehaltStamm = 2500;
            z.mAustritt = f.austritt;
            z.txtNormalstunden = QStringLiteral("80");
            z.txtBetragNormalstunden = QStringLiteral("10,00");
            z.lblSummeNormalstunden = QStringLiteral(" 800,00");
            ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(z, d));
            EXPECT_DOUBLE_EQ(z.Monat().BruttoLfd, 800);
            EXPECT_DOUBLE_EQ(z.mBasisSZBerechnung, f.basis);
        }
    }
}

// ---- End to end: a worked month printed, stored and printed again ----------------------------

namespace {

QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// June 2004 of the clerk D1 (sole earner, two children) in a folder of 2004: the slip of the
// computed month into a PDF, the run stored, the stored columns the worked figures, and the stored
// slip printed again from the list of stored runs with the same lines and totals.
TEST_F(MonateBis2008Test, Juni2004GedrucktGespeichertUndNachgedruckt)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2004);
    gArbeitsverzeichnis = QDir(arbeitsverzeichnis()).path() + QLatin1Char('/');
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    int stammdatenID = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = 1;
        s->Betrieb = 1;
        s->Eintrittsdatum = QDate(2000, 1, 1);
        s->Einstellungen = QString(90, u'0');
        s->Diverses = QStringLiteral("###########");
        stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }
    angestellterD1(2004, 6);
    ASSERT_EQ(z.mRegeln, Lohnlaufregeln::Bis062008);
    z.mDNNummer = 1;
    z.mStammdatenID = stammdatenID;
    z.mBetrieb = 1;
    z.mEintritt = QDate(2000, 1, 1);
    z.mAlleinverdiener = 1;
    z.mAnzahlKinder = 2;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));

    // The slip as the window draws it.
    Abrechnungszeilen::Laufwerte lw = Abrechnungszeilen::AusZustand(z);
    const Abrechnungszeilen::Zeilentabelle t = Abrechnungszeilen::ZeilenBilden(z.Monat(), lw);
    Lohnzettel::Seitenwerte sw;
    sw.mDNNummer = 1;
    sw.mMonat = 6;
    sw.jahr = 2004;
    sw.dnName = QStringLiteral("Muster Maria");
    sw.txtAlleDN = QStringLiteral("Schönen Sommer!");
    const Lohnzettel::Ergebnis e = Lohnzettel::Zusammenstellen(z.Monat(), sw, t);
    z.mDruck = e.druck;
    const QString live = pfad(QStringLiteral("Juni2004.pdf"));
    {
        Drucker dru;
        dru.setPdfDatei(live);
        Lohnzettel::Druckoptionen o;
        o.vorschau = false;
        o.dnNummer = 1;
        o.monat = 6;
        o.jahr = 2004;
        ASSERT_TRUE(Lohnzettel::AbrechnungstextDrucken(dru, e.druck, o));
    }

    // Stored: the columns the month reports read are the worked figures.
    AbrechnungsfensterRegeln::Fensterwerte w;
    int zaehler = 0;
    ASSERT_TRUE(AbrechnungSpeichern::Speichern(z, w, zaehler).gespeichert);
    {
        Datenbank db(gVerbindungOrdnerDB);
        const QString spalten = db.wert(QStringLiteral(
            "SELECT BruttoLfd || '/' || BemessungSVlfd || '/' || SVLfd || '/' || BemessungLohnsteuerLfd || '/' || LohnsteuerLfd "
            "|| '/' || Netto || '/' || BemessungDB || '/' || Mitarbeitervorsorgebeitrag || '/' || (N25a_Lfd + N25b_Lfd + N25c_Lfd "
            "+ N25a_SZ + N25b_SZ + N25c_SZ) || '/' || Aufrollung FROM Lohnkonten WHERE Jahr = 2004 AND Monat = 6")).toString();
        EXPECT_EQ(spalten, QStringLiteral("2500.0/2500.0/448.75/2051.25/427.84/1623.41/2500.0/2500.0/0.0/*"));
    }

    // Printed again from the stored slip.
    QString gespeichert;
    {
        Datenbank db(gVerbindungOrdnerDB);
        gespeichert = GespeicherteAbrechnungen::GespeicherterText(db, 1, 2004, 6, false, int(gDNBeschaeftigungNummer[1]));
    }
    Abrechnungsdruck nach;
    ASSERT_TRUE(Abrechnungstext::InhaltLesen(gespeichert, nach));
    const QString wieder = pfad(QStringLiteral("Juni2004_Nachdruck.pdf"));
    {
        Drucker dru;
        dru.setPdfDatei(wieder);
        Lohnzettel::Druckoptionen o;
        o.vorschau = false;
        o.nachdruck = true;
        o.dnNummer = 1;
        o.monat = 6;
        o.jahr = 2004;
        ASSERT_TRUE(Lohnzettel::AbrechnungstextDrucken(dru, nach, o));
    }
    const QString a = PdfText(live);
    const QString b = PdfText(wieder);
    for (const char* teil : {"Muster Maria", "06/2004", "2.500,00", "Lohnsteuer lfd. Bezug", "2.051,25", "427,84",
                             "Alleinv. (-erzieher), 2Kinder", "SV-Beitrag lfd.Bezug", "448,75", "N e t t o:", "1.623,41",
                             "Schönen Sommer!"}) {
        EXPECT_TRUE(a.contains(QString::fromUtf8(teil))) << teil << "\n" << a.toStdString();
        EXPECT_TRUE(b.contains(QString::fromUtf8(teil))) << teil << "\n" << b.toStdString();
    }
    druck::Druckgeraete::TestgeraeteAbmelden();
}
