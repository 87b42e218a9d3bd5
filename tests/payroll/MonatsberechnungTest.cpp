// Golden months of the month calculation, worked by hand: every intermediate figure is written
// beside the value the calculation must reach. The pay-line intake is a stand-in that leaves the
// running bases the test puts into the month record.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/vb.h"

#include <functional>
#include <stdexcept>

using namespace basAbrechnungBerechnen;

namespace {

class MonatsberechnungTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        // Every message of the calculation goes to the window's services, none to a box.
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('\n')).toStdString();
        OrvTest::TearDown();
    }

    void jahr(int j, int monat)
    {
        gAbrechnungsjahr = int16_t(j);
        gAbrechnungsmonat = int16_t(monat);
        gBetriebsneugruendung = 0;
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        basExekution::ExekutionswerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        z = LohnlaufZustand{};
        z.mMonat = monat;
        // a contribution code with unemployment insurance and an ordinary SV group
        for (int i = 1; i < 432; ++i)
            if (gBeitragsgruppeMitAV[i]) { z.mBeitragscode = i; break; }
        for (int g = 1; g < 100; ++g)
            if (!basKrankenkassen::IstLehrlingsgruppe(g) && !basKrankenkassen::IstBonusgruppe(g)
                && !basKrankenkassen::IstGruppeOhneLohnsteuer(g)) { gruppe = g; break; }
    }

    // An employee with a running pay as the intake leaves it: SV, tax, levy and MV bases.
    void laufend(double brutto)
    {
        LohnkontoMonat& m = z.Monat();
        m.SVGruppe = gruppe;
        m.Beschaeftigungsart = 1;
        m.Lohnsteuertage = 30;
        m.BruttoLfd = brutto;
        m.BemessungSVlfd = brutto;
        m.BemessungLohnsteuerLfd = brutto;
        m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = brutto;
        m.Mitarbeitervorsorgebeitrag = brutto;
        z.txtTage = QStringLiteral("30");
        z.mGehaltStamm = brutto;
        z.mNormaleBemessungLohnsteuer = brutto;
        z.mDNSatz = 18.07;
        z.mDNSatzOhneUmlagen = 17.07;
        z.mDNSatzSZ = 17.07;
        z.mDGSatzBasis = 21.83;
        z.mLohnsteuerAbziehen = 1;
        z.mFirmaDB = z.mDBRechnen = 1;
        z.mFirmaDZ = z.mDZRechnen = 1;
        z.mFirmaKommunalsteuer = z.mKommunalsteuerRechnen = 1;
        z.mBundesland = 1;
        z.mMVTage = 30;
        z.mUZAnspruch = 1;
        z.mWRAnspruch = 1;
    }

    // a contribution code without unemployment insurance (marginal and free contracts)
    void ohneAV()
    {
        for (int i = 1; i < 432; ++i)
            if (!gBeitragsgruppeMitAV[i]) { z.mBeitragscode = i; break; }
    }

    LohnlaufZustand z;
    orvtest::TestDienste d;
    int gruppe = 1;
};

} // namespace

// 2010, salaried, 2,500.00 for the whole month.
TEST_F(MonatsberechnungTest, Angestellter2010)
{
    jahr(2010, 3);
    laufend(2500);
    Zwischenwerte w;
    ASSERT_TRUE(AbrechnungBerechnen(z, d, w));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_EQ(d.eingaben, 1);
    EXPECT_EQ(d.drucken, 1);
    EXPECT_DOUBLE_EQ(w.M, 4110);            // 30 days x 137.00
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 2500);
    EXPECT_DOUBLE_EQ(m.SVLfd, 451.75);      // 18.07 % of 2,500 = 451.75; 2,500 > 1,417: no reduction
    EXPECT_DOUBLE_EQ(m.N25a_Lfd + m.N25b_Lfd + m.N25c_Lfd, 0);
    // tax base 2,500 - 451.75 = 2,048.25; x 12 = 24,579.00 - 60 - 132 = 24,387.00;
    // (24,387 - 11,000) x 5,110 / 14,000 = 4,886.255 - 54 - 291 = 4,541.255; / 12 = 378.44
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 2048.25);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 378.44);
    EXPECT_DOUBLE_EQ(m.Netto, 1669.81);     // 2,500 - 451.75 - 378.44
    // employer: SV 545.75 (21.83 %), DB 112.50 (4.5 %), DZ 10.00 (0.4 %), municipal tax 75.00 (3 %),
    // MV 38.25 (1.53 %) = 781.50
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 781.50);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 0);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 2500);
    EXPECT_DOUBLE_EQ(z.mAbzugssumme, 451.75);
}

// 2010, wage earner with a low running pay: band 1 of the unemployment-insurance reduction.
TEST_F(MonatsberechnungTest, Arbeiter2010MitALVMinderung)
{
    jahr(2010, 5);
    laufend(1000);
    d.art = 1;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // 18.07 % of 1,000 = 180.70; 1,000 <= 1,155: band 1, 3 % = 30.00 -> 150.70
    EXPECT_DOUBLE_EQ(m.SVLfd, 150.70);
    EXPECT_DOUBLE_EQ(m.N25a_Lfd, 30);
    EXPECT_DOUBLE_EQ(z.mDNSatzWirksam, 15.07);
    // 1,000 - 150.70 = 849.30; x 12 = 10,191.60 - 192 = 9,999.60 below 11,000: no tax
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 849.30);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(m.Netto, 849.30);
}

// Above the contribution ceiling: the base is capped, the band is tested on the uncapped base.
TEST_F(MonatsberechnungTest, UeberHoechstbeitragsgrundlage2010)
{
    jahr(2010, 4);
    laufend(5000);
    Zwischenwerte w;
    ASSERT_TRUE(AbrechnungBerechnen(z, d, w));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_TRUE(w.K);
    EXPECT_DOUBLE_EQ(w.U, 5000);
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 4110);
    EXPECT_DOUBLE_EQ(m.SVLfd, 742.68);      // 18.07 % of 4,110 = 742.677
    // 5,000 - 742.68 = 4,257.32; x 12 = 51,087.84 - 192 = 50,895.84;
    // (50,895.84 - 25,000) x 15,125 / 35,000 + 5,110 = 16,300.70 - 345 = 15,955.70; / 12 = 1,329.64
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 1329.64);
    EXPECT_DOUBLE_EQ(m.Netto, 2927.68);     // 5,000 - 742.68 - 1,329.64
    // SV 4,110 x 21.83 % = 897.213; DB 225.00; DZ 20.00; municipal tax 150.00; MV 76.50 -> 1,368.71
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 1368.71);
}

// A month with a holiday bonus inside the sixth (2010, first special payment of the year).
TEST_F(MonatsberechnungTest, Sonderzahlung2010)
{
    jahr(2010, 6);
    laufend(2500);
    z.mSechstel = 5000;
    z.txtUZ = QStringLiteral("2500");
    Zwischenwerte w;
    ASSERT_TRUE(AbrechnungBerechnen(z, d, w));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_DOUBLE_EQ(m.normaleSZBrutto, 2500);
    // allowance 620; sixth 5,000 unused: taxed at 6 %: 2,500 - 620 = 1,880; nothing added to running pay
    EXPECT_DOUBLE_EQ(m.Freibetrag, 620);
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 0);
    // SV of special payments 17.07 % of 2,500 = 426.75, deducted: 1,880 - 426.75 = 1,453.25
    EXPECT_DOUBLE_EQ(m.BemessungSVSZ, 2500);
    EXPECT_DOUBLE_EQ(m.SVSZ, 426.75);
    EXPECT_DOUBLE_EQ(m.SechstelNormaleSZBenutzt, 1453.25);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 87.20);  // 6 % of 1,453.25 = 87.195
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 378.44);       // running pay as in the plain month
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 5000);
    EXPECT_DOUBLE_EQ(m.Netto, 3655.86);  // 5,000 - 451.75 - 378.44 - 426.75 - 87.20
    EXPECT_DOUBLE_EQ(m.BemessungDB, 5000);
    EXPECT_DOUBLE_EQ(z.mSZBemessungDB, 2500);
    // special payments: SV 545.75, municipal tax 75, DB 112.50, DZ 10, MV 1.53 % of 2,500 = 38.25
    EXPECT_DOUBLE_EQ(z.mMVBemessungSZ, 2500);
    EXPECT_DOUBLE_EQ(z.mDGKostenSZ, 781.50);
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 781.50);
    EXPECT_DOUBLE_EQ(m.Mitarbeitervorsorgebeitrag, 5000);
}

// Statutory severance in a regular month: the rate of the running tax, at most 6 %.
TEST_F(MonatsberechnungTest, Abfertigung2010)
{
    jahr(2010, 3);
    laufend(2500);
    z.txtAbfertigung = QStringLiteral("3000");
    z.tabAbr = SeiteErgebnis;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // 378.44 / 2,500 = 15.14 % above 6 %: 6 % of 3,000 = 180.00
    EXPECT_DOUBLE_EQ(z.mLohnsteuerprozentAbfertigung, 6);
    EXPECT_DOUBLE_EQ(m.LohnsteuerAbfertigung, 180);
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 5500);
    EXPECT_DOUBLE_EQ(m.Netto, 4489.81);  // 5,500 - 451.75 - 378.44 - 180
    EXPECT_TRUE(d.meldungen.empty());

    // A partial month is no regular one: 6 % and the hint on the result page.
    jahr(2010, 3);
    laufend(1000);
    z.mGehaltStamm = 2500;
    z.txtAbfertigung = QStringLiteral("3000");
    z.tabAbr = SeiteErgebnis;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAbfertigung, 180);
    EXPECT_TRUE(d.enthaelt(QStringLiteral("6% Lohnsteuer")));
}

// Marginal employment above the monthly limit of 366.33.
TEST_F(MonatsberechnungTest, GeringfuegigUeberGrenze)
{
    jahr(2010, 2);
    laufend(400);
    z.Monat().Beschaeftigungsart = 5;
    z.mDNSatz = z.mDNSatzOhneUmlagen = z.mDNSatzSZ = 0;
    ohneAV();
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 0);
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 0);  // 400 x 12 - 192 = 4,608: no tax
    EXPECT_EQ(z.mUeberGeringfuegigkeit, -1);
    EXPECT_TRUE(d.enthaelt(QStringLiteral("SV-Bemessung über Geringfügigkeitsgrenze")));
}

// Garnishment 2010: net 1,000.00 with special-payment entitlement, no dependants.
TEST_F(MonatsberechnungTest, Exekution2010)
{
    jahr(2010, 3);
    laufend(1000);
    z.mDNSatz = z.mDNSatzOhneUmlagen = 0;
    ohneAV();
    z.mLohnsteuerAbziehen = 0;
    z.mExekution = 2;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    // 1,000 rounded down to 20 = 1,000; free 783 + 30 % of 217 = 848.10; seizable 151.90
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[1], 151.90);
    EXPECT_DOUBLE_EQ(z.Monat().Netto, 848.10);
    EXPECT_EQ(z.txtEinbehalte[1], QStringLiteral("151,90"));
}

// A levy-only employee is stored and the window reset within the calculation.
TEST_F(MonatsberechnungTest, NurAbgabenWirdGespeichert)
{
    jahr(2010, 3);
    laufend(1000);
    z.Monat().Beschaeftigungsart = 23;
    z.mDNNummer = 7;
    z.mAbgerechnet.assign(10000, 0);
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 0);
    EXPECT_EQ(d.speichern, 1);
    EXPECT_EQ(d.zuruecksetzen, 1);
    // The mark comes from the store's commit (the stand-in stores nothing), not before it.
    EXPECT_EQ(z.mAbgerechnet[7], 0);
    EXPECT_EQ(z.FokusSteuerelement, QStringLiteral("txtZuname"));
    ASSERT_EQ(d.meldungen.size(), 1u);
    EXPECT_EQ(d.meldungen[0].text,
              QStringLiteral("Bei diesem Dienstnehmer werden nur die Bemessungen DB, DZ, Kommunalsteuer vorgemerkt!"));
    EXPECT_EQ(d.meldungen[0].icon(), vb::vbExclamation);
}

// In a trial run the levy-only employee is not stored, as the buttons would not store him; the
// special variant "2" of firm row 1 stores trial runs.
TEST_F(MonatsberechnungTest, NurAbgabenInProbeabrechnungNurMitSondervariante)
{
    const QString sonderversion = gSonderversion[1];
    for (const auto& [variante, gespeichert] : {std::pair{"00", 0}, std::pair{"02", 1}}) {
        SCOPED_TRACE(variante);
        gSonderversion[1] = QString::fromUtf8(variante);
        d = orvtest::TestDienste();
        jahr(2010, 3);
        laufend(1000);
        z.Monat().Beschaeftigungsart = 23;
        z.mProbeabrechnung = -1;
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        EXPECT_EQ(d.speichern, gespeichert);
        EXPECT_EQ(d.zuruecksetzen, 1);
    }
    gSonderversion[1] = sonderversion;
}

// A step that fails leaves the month record as it was and is reported.
TEST_F(MonatsberechnungTest, FehlerLaesstMonatUnveraendert)
{
    jahr(2010, 3);
    laufend(2500);
    const LohnkontoMonat vorher = z.Monat();
    d.inDerUebernahme = [] { throw std::runtime_error("Überlauf"); };
    EXPECT_FALSE(AbrechnungBerechnen(z, d));
    EXPECT_EQ(z.Monat(), vorher);
    EXPECT_EQ(d.drucken, 0);
    EXPECT_EQ(d.speichern, 0);
    ASSERT_EQ(d.meldungen.size(), 1u);
}

// A run that fails in the intake leaves the whole state as it was, also what the calculation
// resets before the intake: the employer rate and costs of running pay, the SV share of the sixth
// at 17 %, the mark of the run and the stale dates of a termination compensation of 0.
TEST_F(MonatsberechnungTest, FehlerInDerUebernahmeLaesstDenGanzenZustandUnveraendert)
{
    jahr(2010, 3);
    laufend(2500);
    ASSERT_TRUE(AbrechnungBerechnen(z, d));  // an earlier run of the month
    z.mDGSatzLfd = 25;
    z.mSVAnteilSechstel17 = 12.5;
    z.mAusBerechnung = 0;
    z.txtKuendigungsentschaedigung.clear();
    z.txtEndeAnspruchKUe = QStringLiteral("30.04.2010");
    z.txtSZAnteilKUe = QStringLiteral("100,00");
    z.txtUZ = QStringLiteral("800");
    ASSERT_DOUBLE_EQ(z.mDGKostenLfd, 781.50);
    const LohnlaufZustand vorher = z;

    d.inDerUebernahme = [] { throw vb::Ueberlauf(); };
    EXPECT_FALSE(AbrechnungBerechnen(z, d));

    EXPECT_TRUE(orvtest::GleicherZustand(z, vorher));
    EXPECT_DOUBLE_EQ(z.mDGSatzLfd, 25);
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 781.50);
    EXPECT_DOUBLE_EQ(z.mSVAnteilSechstel17, 12.5);
    EXPECT_EQ(z.mAusBerechnung, 0);
    EXPECT_EQ(z.txtEndeAnspruchKUe, QStringLiteral("30.04.2010"));
    EXPECT_EQ(z.txtSZAnteilKUe, QStringLiteral("100,00"));
    EXPECT_DOUBLE_EQ(z.Monat().UZ, 0);
    EXPECT_EQ(d.drucken, 1);  // the earlier run only
    ASSERT_EQ(d.meldungen.size(), 1u);
    EXPECT_TRUE(d.meldungen[0].text.startsWith(QStringLiteral("Die Abrechnung konnte nicht berechnet werden: ")));
    EXPECT_EQ(d.meldungen[0].icon(), vb::vbCritical);
}

// A step late in the run that fails (an overflow of the SV days, of the dependants' percentage of
// the garnishment) also leaves the whole state as it was, after the intake and the early steps
// already wrote to it.
TEST_F(MonatsberechnungTest, FehlerSpaetImLaufLaesstDenGanzenZustandUnveraendert)
{
    struct Fall {
        const char* name;
        std::function<void(LohnlaufZustand&)> eingeben;
    };
    const Fall faelle[] = {
        {"SV-Tage 256", [](LohnlaufZustand& z) { z.txtTage = QStringLiteral("256"); }},
        {"Unterhaltspflichten 26 zu je 10 %",
         [](LohnlaufZustand& z) {
             z.mExekution = 2;
             z.mUnterhaltspflichten = 26;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        jahr(2010, 3);
        laufend(1000);
        z.mDNSatz = z.mDNSatzOhneUmlagen = 0;
        z.mLohnsteuerAbziehen = 0;
        ohneAV();
        f.eingeben(z);
        // The statutory free amount per dependant keeps the percentage within a byte; without it
        // the net of 1,000.00 lies above the free amount of 26 dependants.
        gExekutionUnterhaltsgrundbetrag = 0;
        d.meldungen.clear();
        const LohnlaufZustand vorher = z;
        EXPECT_FALSE(AbrechnungBerechnen(z, d));
        EXPECT_TRUE(orvtest::GleicherZustand(z, vorher));
        ASSERT_EQ(d.meldungen.size(), 1u);
        EXPECT_EQ(d.meldungen[0].icon(), vb::vbCritical);
    }
}

// An occasional employee with no wage-tax days pays no running tax and nothing divides by 0.
TEST_F(MonatsberechnungTest, OhneLohnsteuertage)
{
    jahr(2010, 3);
    laufend(2500);
    z.Monat().Lohnsteuertage = 0;
    z.Monat().SVTage = 0;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(z.Monat().Netto, 2048.25);
}

// ---- month split of an entitlement, days after the exit -----------------------------------------

TEST(MonatsteileTest, Zerlegung)
{
    Monatsteile t;
    ZeitraumInMonateTeilen(2010, 3, 600, QDate(2010, 4, 1), QDate(2010, 4, 20), t);
    ASSERT_EQ(t.Anzahl, 2);
    EXPECT_EQ(t.Tage[0], 0);
    EXPECT_EQ(t.Tage[1], 20);
    EXPECT_DOUBLE_EQ(t.Betraege[1], 600);

    ZeitraumInMonateTeilen(2010, 3, 300, QDate(2010, 3, 16), QDate(2010, 3, 31), t);
    ASSERT_EQ(t.Anzahl, 1);
    EXPECT_EQ(t.Tage[0], 15);

    // an end before the begin leaves what was there
    ZeitraumInMonateTeilen(2010, 3, 300, QDate(2010, 5, 1), QDate(2010, 4, 1), t);
    EXPECT_EQ(t.Anzahl, 1);

    // a begin before the settled month ends too, counted from the settled month
    ZeitraumInMonateTeilen(2010, 3, 450, QDate(2010, 1, 10), QDate(2010, 4, 15), t);
    ASSERT_EQ(t.Anzahl, 2);
    EXPECT_EQ(t.Tage[0], 30);
    EXPECT_EQ(t.Tage[1], 15);
    EXPECT_DOUBLE_EQ(t.Betraege[0], 300);
}

TEST(MonatsteileTest, VerlaengerungstageNachAustritt)
{
    struct Fall { QDate austritt, ende; long tage; };
    const Fall faelle[] = {
        {QDate(2010, 3, 15), QDate(2010, 5, 20), 65},
        {QDate(2010, 3, 15), QDate(2010, 3, 31), 15},
        {QDate(2010, 3, 15), QDate(2010, 4, 10), 25},
        {QDate(2010, 3, 31), QDate(2010, 4, 10), 10},
        {QDate(2010, 1, 31), QDate(2010, 2, 28), 28},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(VerlaengerungstageBerechnen(f.austritt, f.ende, 2010, f.austritt.month()), f.tage)
            << f.austritt.toString().toStdString() << " " << f.ende.toString().toStdString();
    EXPECT_EQ(TageFolgejahr(QDate(2011, 3, 12), 2010), 72);
}

// Vacation compensation after the exit: each month's share is tested on its own.
TEST_F(MonatsberechnungTest, UrlaubsentschaedigungAufMonateVerteilt)
{
    jahr(2010, 3);
    laufend(900);
    z.mAustritt = QDate(2010, 3, 31);
    z.txtUrlaubsentschaedigung = QStringLiteral("600");
    z.txtBeginnAnspruchUE = QStringLiteral("01.04.2010");
    z.txtEndeAnspruchUE = QStringLiteral("20.04.2010");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_EQ(z.mUEKEVerlaengerungstage, 20);
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 1500);
    // 18.07 % of 1,500 = 271.05; March 900 band 1 = 27.00, April 600 band 1 = 18.00 -> 226.05
    EXPECT_DOUBLE_EQ(m.N25a_Lfd, 45);
    EXPECT_DOUBLE_EQ(m.SVLfd, 226.05);
}

// A compensation whose period gives no month keeps the reduction of the regular pay.
TEST_F(MonatsberechnungTest, EntschaedigungOhneMonateBehaeltMinderung)
{
    jahr(2010, 3);
    laufend(900);
    z.mAustritt = QDate(2010, 3, 31);
    z.txtUrlaubsentschaedigung = QStringLiteral("600");
    z.txtBeginnAnspruchUE = QStringLiteral("20.04.2010");
    z.txtEndeAnspruchUE = QStringLiteral("01.04.2010");  // end before begin: no month
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    // base 1,500, regular 900 tested alone: band 1, 27.00; 271.05 - 27.00 = 244.05
    EXPECT_DOUBLE_EQ(z.Monat().N25a_Lfd, 27);
    EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 244.05);
}

// 2007, salaried, 2,000.00: no reduction of unemployment insurance before July 2008.
TEST_F(MonatsberechnungTest, Angestellter2007)
{
    jahr(2007, 5);
    laufend(2000);
    z.mDNSatz = 18;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_DOUBLE_EQ(m.SVLfd, 360);  // 18 % of 2,000
    // 2,000 - 360 = 1,640; x 12 = 19,680 - 192 = 19,488; (19,488 - 10,000) x 5,750 / 15,000
    // = 3,637.07 - 345 = 3,292.07; / 12 = 274.34
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 274.34);
    EXPECT_DOUBLE_EQ(m.Netto, 1365.66);
}

// July 2008, wage earner with 1,150.00: the first month of the reduction, band 2.
TEST_F(MonatsberechnungTest, Arbeiter2008JuniUndJuli)
{
    jahr(2008, 6);
    laufend(1150);
    d.art = 1;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 207.81);  // 18.07 % of 1,150 = 207.805; June: no reduction

    jahr(2008, 7);
    laufend(1150);
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // 1,100 < 1,150 <= 1,200: band 2, 2 % = 23.00; 207.81 - 23.00 = 184.81
    EXPECT_DOUBLE_EQ(m.SVLfd, 184.81);
    EXPECT_DOUBLE_EQ(m.N25b_Lfd, 23);
    EXPECT_DOUBLE_EQ(z.mDNSatzWirksam, 16.07);
    // 1,150 - 184.81 = 965.19; x 12 = 11,582.28 - 192 = 11,390.28;
    // (11,390.28 - 10,000) x 5,750 / 15,000 = 532.94 - 345 = 187.94; / 12 = 15.66
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 15.66);
    EXPECT_DOUBLE_EQ(m.Netto, 949.53);
}

// An apprentice whose SV group changed within the month (2007, Upper Austria).
TEST_F(MonatsberechnungTest, LehrlingMitGruppenwechsel2007)
{
    jahr(2007, 9);
    laufend(600);
    z.mFirmaDB = z.mFirmaDZ = z.mFirmaKommunalsteuer = 0;
    z.mMVTage = 0;
    z.Monat().BemessungSVVorher = 200;
    z.mLehrzeitdauerUndGruppe = QStringLiteral("35");
    z.mBundesland = 4;
    z.mSVGruppenwechsel = 1;
    z.mVorherigeSVGruppe = 60;
    gBeitragssatzDN[60] = 10;
    gLKSatz = 0.5;
    z.mDNSatz = 10.55;
    z.mDNSatzOhneUmlagen = 10.05;
    z.mDGSatzBasis = 14;
    z.mDGSatzVorherigeGruppe = 12;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // base 600 - 200 of the earlier group = 400; 10.55 % = 42.20; earlier group (10 + 0.5) % of 200
    // = 21.00 -> 63.20
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 400);
    EXPECT_DOUBLE_EQ(m.SVLfd, 63.20);
    EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, 600);
    // employer: 400 x 14 % = 56 + (14 - 12) % of 200 = 4 -> 60.00
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 60);
    // 600 - 63.20 = 536.80 x 12 - 192 below 10,000: no tax
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(m.Netto, 536.80);
}

// 2004: the child amounts of the sole-earner credit follow the month being computed, not the
// accounting month of the context.
TEST_F(MonatsberechnungTest, Alleinverdiener2004NachBerechnetemMonat)
{
    jahr(2004, 8);
    laufend(1500);
    z.mDNSatz = 18;
    z.mAlleinverdiener = 1;
    z.mAnzahlKinder = 2;
    gAbrechnungsmonat = 3;  // the context points elsewhere
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    // 1,500 - 270 = 1,230 taxed as an August month
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, basLohnsteuer::LohnsteuerMonat(1230, 30, 1, 2, 2, 8));
    EXPECT_NE(z.Monat().LohnsteuerLfd, basLohnsteuer::LohnsteuerMonat(1230, 30, 1, 2, 2, 3));
}

// An employee without "Lohnsteuer abziehen" and without a fixed percentage pays no running tax.
TEST_F(MonatsberechnungTest, KeineLohnsteuerOhneAbzug)
{
    jahr(2010, 3);
    laufend(2500);
    z.mLohnsteuerAbziehen = 0;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(z.Monat().BemessungLohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(z.Monat().Netto, 2048.25);
}

// A Christmas bonus after the sixth is used up: all of it is taxed with the running pay, and its
// SV lowers that base instead of the sixth (2010, November).
TEST_F(MonatsberechnungTest, SonderzahlungUeberSechstel2010)
{
    jahr(2010, 11);
    laufend(2500);
    // June: holiday bonus 2,500 within the sixth (see the month with special payments)
    LohnkontoMonat& juni = z.mLohnkonto[6];
    juni.normaleSZBrutto = 2500;
    juni.SVSZ = 426.75;
    juni.LohnsteuerNormaleSZ = 87.20;
    z.mSechstel = 5000;
    z.mBisherigeSZ[0] = 5000;  // special payments so far, the sixth reached
    z.mFreibetragVerbraucht = 620;
    z.mSZBemessungVerbraucht = 2500;
    z.txtWR = QStringLiteral("2500");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // rest of the sixth 5,000 - 5,000 = 0; allowance used up: 2,500 go to running pay
    EXPECT_DOUBLE_EQ(m.zuLohnNormaleSZ, 2500);
    EXPECT_DOUBLE_EQ(m.Freibetrag, 0);
    EXPECT_DOUBLE_EQ(m.SVSZ, 426.75);                      // 17.07 % of 2,500
    EXPECT_DOUBLE_EQ(m.SVMindertBemessungLohnsteuerLfd, 426.75);  // all of it with the running pay
    // yearly correction: (2,500 - 426.75) - 620 = 1,453.25 x 6 % = 87.195 - 87.20 below 0.50: none
    EXPECT_DOUBLE_EQ(z.mSZSteuerKorrektur, 0);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 0);
    // running base 2,500 - 451.75 + 2,500 - 426.75 = 4,121.50; x 12 = 49,458 - 192 = 49,266;
    // (49,266 - 25,000) x 15,125 / 35,000 + 5,110 = 15,596.38 - 345 = 15,251.38; / 12 = 1,270.95
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 4121.50);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 1270.95);
    EXPECT_DOUBLE_EQ(m.Netto, 2850.55);  // 5,000 - 451.75 - 1,270.95 - 426.75
}

// The 20 % limit for benefits in kind: 2009 the part the employer bears raises the levy bases.
TEST_F(MonatsberechnungTest, ZwanzigProzentGrenzeSachbezug)
{
    struct Fall { int jahr; double db; };
    for (const Fall f : {Fall{2009, 1120.70}, Fall{2010, 1000}}) {
        jahr(f.jahr, 3);
        laufend(1000);
        z.Monat().SachbezugSVPflichtig = 900;  // cash 100
        ASSERT_TRUE(AbrechnungBerechnen(z, d));
        const LohnkontoMonat& m = z.Monat();
        // 18.07 % of 1,000 = 180.70, band 1 - 30.00 = 150.70; limit 20 % of 100 + 1 % of 1,000 = 30.00;
        // the reduction is taken back; the employer bears 150.70 - 30.00 = 120.70
        EXPECT_EQ(z.mZwanzigProzentGrenze, -1) << f.jahr;
        EXPECT_DOUBLE_EQ(m.SVLfd, 30) << f.jahr;
        EXPECT_DOUBLE_EQ(m.N25a_Lfd, 0) << f.jahr;
        EXPECT_DOUBLE_EQ(z.mDNSatzWirksam, 18.07) << f.jahr;
        EXPECT_DOUBLE_EQ(m.BemessungDB, f.db) << f.jahr;
        EXPECT_DOUBLE_EQ(z.mDGUebernommeneSV, f.jahr == 2009 ? 120.70 : 0) << f.jahr;
        EXPECT_DOUBLE_EQ(m.Netto, 970) << f.jahr;  // no tax on 970: below 11,000 a year
        // 2009: the sixth is computed again, since the part borne by the employer adds to it
        EXPECT_DOUBLE_EQ(m.FuerSechstel, f.jahr == 2009 ? 120.70 : 0) << f.jahr;
        EXPECT_EQ(d.uzwr, f.jahr == 2009 ? 1 : 0) << f.jahr;
        d.uzwr = 0;
    }
}

// 2003, wage earner with a fixed wage-tax percentage borne by the employer: the tax is taken on
// the undeducted base and raises the levy bases.
TEST_F(MonatsberechnungTest, Arbeiter2003FesterProzentsatz)
{
    jahr(2003, 10);
    laufend(1200);
    d.art = 1;
    z.mDNSatz = 18.2;
    z.mLohnsteuerAbziehen = 0;
    z.mLohnsteuerProzentsatz = 1;
    z.mLohnsteuerProzent = 10;
    z.mFirmaDZ = 0;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_DOUBLE_EQ(m.SVLfd, 218.40);          // 18.2 % of 1,200; no reduction before 2008
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 120);     // 10 % of 1,200, SV not deducted
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 1200);
    EXPECT_DOUBLE_EQ(m.Netto, 861.60);          // 1,200 - 218.40 - 120
    EXPECT_DOUBLE_EQ(m.BemessungDB, 1320);      // 1,200 + the tax of 120
    EXPECT_DOUBLE_EQ(m.BemessungKommunalsteuer, 1320);
    // SV 21.83 % of 1,200 = 261.96; DB 4.5 % of 1,320 = 59.40; municipal tax 3 % = 39.60;
    // MV 1.53 % of 1,200 = 18.36 -> 379.32
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 379.32);
}

// A month with "nur SZ abrechnen": no running tax and no MV cost.
TEST_F(MonatsberechnungTest, NurSonderzahlungen)
{
    jahr(2010, 6);
    laufend(2500);
    z.chkUmfang = true;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerLfd, 0);
    EXPECT_DOUBLE_EQ(z.Monat().BemessungLohnsteuerLfd, 2500);
    EXPECT_DOUBLE_EQ(z.Monat().Mitarbeitervorsorgebeitrag, 0);
}

// Voluntary severance beyond its limit and an invention payment beyond the additional sixth.
TEST_F(MonatsberechnungTest, FreiwilligeAbfindungUndDiensterfindung2010)
{
    jahr(2010, 9);
    laufend(2500);
    z.chkAbaenderungErmoeglichen = true;
    z.txtJahresviertel = QStringLiteral("5000");
    z.txtFreiwilligeAbfindung = QStringLiteral("6000");
    z.txtDiensterfindung = QStringLiteral("1000");
    z.mZusSechstelGrenze = 600;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    // limit 5,000: 5,000 at 6 % = 300.00, 1,000 with the running pay
    EXPECT_DOUBLE_EQ(m.FreiwilligeAbfindungenBenutzt, 5000);
    EXPECT_DOUBLE_EQ(m.zuLohnFreiwilligeAbfindungen, 1000);
    EXPECT_DOUBLE_EQ(m.LohnsteuerAbfindungen, 300);
    // additional sixth 600: 600 at 6 % = 36.00, 400 with the running pay
    EXPECT_DOUBLE_EQ(m.zusSechstelBenutzt, 600);
    EXPECT_DOUBLE_EQ(m.zuLohnZusSechstel, 400);
    EXPECT_DOUBLE_EQ(m.LohnsteuerDiensterfindung, 36);
    EXPECT_DOUBLE_EQ(m.BemessungDB, 3500);  // the invention payment raises the levy bases
    // 2,500 - 451.75 + 1,000 + 400 = 3,448.25; x 12 = 41,379 - 192 = 41,187;
    // (41,187 - 25,000) x 15,125 / 35,000 + 5,110 = 12,105.10 - 345 = 11,760.10; / 12 = 980.01
    EXPECT_DOUBLE_EQ(m.BemessungLohnsteuerLfd, 3448.25);
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 980.01);
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 9500);
    EXPECT_DOUBLE_EQ(m.Netto, 7732.24);  // 9,500 - 451.75 - 980.01 - 300 - 36
    EXPECT_DOUBLE_EQ(z.mFesteSaetzeSumme, 5600);
}

// MV for half of the month: the running base pro rata of the days subject to the fund.
TEST_F(MonatsberechnungTest, MitarbeitervorsorgeAnteilig)
{
    jahr(2010, 3);
    laufend(2000);
    z.mMVTage = 15;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().Mitarbeitervorsorgebeitrag, 1000);  // 2,000 / 30 x 15
    // SV 436.60 + DB 90.00 + DZ 8.00 + municipal tax 60.00 + MV 1.53 % of 1,000 = 15.30
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 609.90);

    // an occasional employee gets no MV, a typed base is still kept
    jahr(2010, 3);
    laufend(2000);
    z.mFallweise = 1;
    z.mMVBeginn = QDate(2003, 1, 1);
    z.txtMitarbeitervorsorgebeitrag = QStringLiteral("500");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().Mitarbeitervorsorgebeitrag, 500);
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 594.60);  // 436.60 + 90 + 8 + 60, no MV
}

// Garnishment in a month of fewer than 30 days cannot be computed: the message, nothing deducted.
TEST_F(MonatsberechnungTest, ExekutionBeiTeilmonat)
{
    jahr(2010, 3);
    laufend(1000);
    z.txtTage = QStringLiteral("20");
    z.mExekution = 2;
    z.txtEinbehalte[1] = QStringLiteral("50,00");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_TRUE(d.enthaelt(QStringLiteral("den Exekutionsbetrag nicht automatisch ermitteln")));
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[1], 0);
    EXPECT_TRUE(z.txtEinbehalte[1].isEmpty());
}

// The hint on a leaver without special payments, once per employee and only on the result page.
TEST_F(MonatsberechnungTest, AustrittOhneSonderzahlungHinweisEinmal)
{
    jahr(2010, 3);
    laufend(1000);
    z.mAusgeschieden = 1;
    z.tabAbr = SeiteAbfertigung;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_TRUE(d.meldungen.empty());
    z.tabAbr = SeiteErgebnis;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    ASSERT_EQ(d.meldungen.size(), 1u);
    EXPECT_TRUE(d.enthaelt(QStringLiteral("Haben Sie möglicherweise auf die Abrechnung von SZ vergessen?")));
    EXPECT_EQ(z.mSZHinweisGezeigt, -1);
}

// Holiday and Christmas bonus in one month: each bonus's seizable part is computed on its own.
TEST_F(MonatsberechnungTest, ExekutionMitUrlaubsUndWeihnachtsgeld)
{
    jahr(2010, 11);
    laufend(1000);
    z.mDNSatz = z.mDNSatzOhneUmlagen = z.mDNSatzSZ = 0;
    ohneAV();
    z.mLohnsteuerAbziehen = 0;
    z.mExekution = 2;
    z.mSechstel = 2000;
    z.txtUZ = QStringLiteral("1000");
    z.txtWR = QStringLiteral("1000");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    // net 3,000; bonuses net of 0 % deductions: 2,000; base 3,000 - 2,000 = 1,000 -> 151.90;
    // each bonus 1,000 -> 151.90; together 455.70
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[1], 455.70);
    EXPECT_DOUBLE_EQ(z.Monat().Netto, 2544.30);

    // an earlier run of special payments only deducted 303.80 already
    jahr(2010, 11);
    laufend(1000);
    z.mDNSatz = z.mDNSatzOhneUmlagen = z.mDNSatzSZ = 0;
    ohneAV();
    z.mLohnsteuerAbziehen = 0;
    z.mExekution = 2;
    z.mSechstel = 2000;
    z.txtUZ = QStringLiteral("1000");
    z.txtWR = QStringLiteral("1000");
    z.mExekutionVorher = 303.80;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[1], 151.90);
}

// 2004, wage earner in December with the Christmas bonus as the last special payment of the year:
// special payments within the sixth of at most the exemption limit get their tax refunded.
TEST_F(MonatsberechnungTest, Arbeiter2004FreigrenzeImDezember)
{
    jahr(2004, 12);
    laufend(1500);
    d.art = 1;
    z.mDNSatz = 18.2;
    z.mUZWRSonstiges = QStringLiteral("00000000");  // the payment of December is the last
    LohnkontoMonat& juni = z.mLohnkonto[6];
    juni.normaleSZBrutto = 1000;
    juni.SVSZ = 170.70;
    juni.LohnsteuerNormaleSZ = 12.56;
    z.mBisherigeSZ[0] = 1000;
    z.mFreibetragVerbraucht = 620;
    z.mSZBemessungVerbraucht = 1000;
    z.mSechstel = 2000;
    z.txtWR = QStringLiteral("800");
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    const LohnkontoMonat& m = z.Monat();
    EXPECT_DOUBLE_EQ(m.SVLfd, 273);       // 18.2 % of 1,500
    // running: 1,500 - 273 = 1,227; x 12 = 14,724 - 192 = 14,532; 21 % of 3,630 = 762.30 +
    // 31 % of 7,262 = 2,251.22 -> 3,013.52; general credit: 100 - 4,532 / 5,000 x 100 = 9.36 %
    // of 375 + 889 = 924.10; 3,013.52 - 54 - 291 - 924.10 = 1,744.42; / 12 = 145.37
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 145.37);
    // special payment: rest of the sixth 1,000, allowance used up; SV 17.07 % of 800 = 136.56;
    // 800 - 136.56 = 663.44 at 6 % = 39.81
    EXPECT_DOUBLE_EQ(m.SVSZ, 136.56);
    EXPECT_DOUBLE_EQ(m.SechstelNormaleSZBenutzt, 663.44);
    // the year's special payments 1,000 + 800 = 1,800 do not exceed the limit of 1,950: the
    // tax of June is refunded and none is taken now
    EXPECT_EQ(z.mSZFreigrenzeAngewandt, 1);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, -12.56);
    EXPECT_DOUBLE_EQ(m.Netto, 1757.63);   // 2,300 - 273 - 145.37 - 136.56 + 12.56
}

// Unpaid leave: the employee pays the contribution on the leave's base, the employer's share of it
// leaves the employer costs.
TEST_F(MonatsberechnungTest, UnbezahlterUrlaub2010)
{
    jahr(2010, 3);
    laufend(2500);
    z.txtUnbezahlterUrlaub = QStringLiteral("1000");
    z.mDGSatzUnbezahlterUrlaub = 21.83;
    z.mKammerumlage = 1;
    gKUSatz = 0.5;
    Zwischenwerte w;
    ASSERT_TRUE(AbrechnungBerechnen(z, d, w));
    const LohnkontoMonat& m = z.Monat();
    // 451.75 + 21.83 % of 1,000 = 670.05; W = 218.30 + 0.5 % of 1,000 = 223.30
    EXPECT_DOUBLE_EQ(m.SVLfd, 670.05);
    EXPECT_DOUBLE_EQ(w.W, 223.30);
    EXPECT_DOUBLE_EQ(m.BemessungKammerumlage, 1500);  // 2,500 - 1,000
    // 545.75 - 223.30 = 322.45 + DB 112.50 + DZ 10 + municipal tax 75 + MV 38.25 = 558.20
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 558.20);
    // 2,500 - 670.05 = 1,829.95; x 12 = 21,959.40 - 192 = 21,767.40; 10,767.40 x 0.365 = 3,930.10
    // - 345 = 3,585.10; / 12 = 298.76
    EXPECT_DOUBLE_EQ(m.LohnsteuerLfd, 298.76);
    EXPECT_DOUBLE_EQ(m.Netto, 1531.19);
}

// 2001 in Schilling: the running base is rounded to whole Schilling.
TEST_F(MonatsberechnungTest, Schilling2001)
{
    jahr(2001, 5);
    laufend(30000.4);
    z.mDNSatz = 18.2;
    ASSERT_TRUE(AbrechnungBerechnen(z, d));
    EXPECT_DOUBLE_EQ(z.Monat().BemessungSVlfd, 30000);
    EXPECT_DOUBLE_EQ(z.Monat().SVLfd, 5460);  // 18.2 % of 30,000
}

// ---- SV days as a byte ----------------------------------------------------------------------------

namespace {

struct SVTageFall {
    const char* name;
    const char* text;   // txtTage as typed
    int tage;           // SVTage; -1: the overflow error
};

void PrintTo(const SVTageFall& f, std::ostream* os) { *os << f.name; }

class SVTageAlsByte : public MonatsberechnungTest, public ::testing::WithParamInterface<SVTageFall> {};

TEST_P(SVTageAlsByte, Lesen)
{
    const SVTageFall& f = GetParam();
    jahr(2010, 3);
    laufend(2500);
    z.txtTage = QString::fromUtf8(f.text);
    Zwischenwerte w;
    if (f.tage < 0) {
        EXPECT_THROW(SVLaufend(z, d, w), vb::Ueberlauf);
        return;
    }
    SVLaufend(z, d, w);
    EXPECT_EQ(z.Monat().SVTage, f.tage);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, SVTageAlsByte,
    ::testing::Values(SVTageFall{"Ganzer_Monat", "30", 30},
                      SVTageFall{"Leer_ist_0", "", 0},
                      SVTageFall{"Kein_Zahltext_ist_0", "abc", 0},
                      SVTageFall{"Halbe_15_5_auf_gerade_16", "15,5", 16},
                      SVTageFall{"Halbe_16_5_auf_gerade_16", "16,5", 16},
                      SVTageFall{"Unter_halb_15_4_ab", "15,4", 15},
                      SVTageFall{"Ueber_halb_15_6_auf", "15,6", 16},
                      SVTageFall{"Halbe_0_5_auf_gerade_0", "0,5", 0},
                      SVTageFall{"Groesstes_Byte_255", "255", 255},
                      SVTageFall{"Knapp_darunter_255_4", "255,4", 255},
                      SVTageFall{"Auf_256_gerundet_Ueberlauf", "255,5", -1},
                      SVTageFall{"Ueber_ein_Byte_256_Ueberlauf", "256", -1},
                      SVTageFall{"Tausend_mit_Punkt_Ueberlauf", "1.000", -1},
                      SVTageFall{"Negativ_Ueberlauf", "-1", -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
