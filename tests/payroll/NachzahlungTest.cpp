// Back pay, termination and vacation compensation in the running month: the tax-free fifth, the
// full wage-tax month, and the refusals that stop the calculation.
#include "LohnlaufTestbasis.h"

#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basNachzahlungen.h"

namespace {

using orvtest::LohnlaufTest;

class Nachzahlung : public LohnlaufTest {
protected:
    void SetUp() override
    {
        LohnlaufTest::SetUp();
        z->mDNSatz = 18;
        z->mDNSatzSZ = 17;
        z->mLohnsteuertageGeladen = 12;
        z->mPendlerfreibetrag = 52.5;
        z->mFreibetragsbescheid = 20;
        z->txtGehalt = "1000";
    }
};

// The worked example: KE 1,000.00, no SZ share, employee rate 18 %.
TEST_F(Nachzahlung, KuendigungsentschaedigungMitFreiemFuenftel)
{
    monat().Kuendigungsentschaedigung = 1000;
    z->txtKuendigungsentschaedigung = "1000";
    z->txtBeginnAnspruchKUe = "01.03.2010";
    z->txtEndeAnspruchKUe = "31.03.2010";
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(z->mKESteuerfrei, 164);
    EXPECT_DOUBLE_EQ(z->mKESVFuenftel, 36);
    EXPECT_DOUBLE_EQ(z->mSVKESZAnteil, 0);
    // taxed 656.00 plus the SV of the running share 180.00
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1000 + 656 + 180);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 2000);
    EXPECT_EQ(monat().Lohnsteuertage, 30);
    EXPECT_DOUBLE_EQ(monat().Pendlerfreibetrag, 52.5);
    EXPECT_DOUBLE_EQ(monat().Freibetragsbescheid, 20);
}

TEST_F(Nachzahlung, KuendigungsentschaedigungMitSZAnteil)
{
    monat().Kuendigungsentschaedigung = 1200;
    monat().SZAnteilKuendigungsentschaedigung = 200;
    z->txtKuendigungsentschaedigung = "1200";
    z->txtBeginnAnspruchKUe = "01.03.2010";
    z->txtEndeAnspruchKUe = "31.03.2010";
    const double lst = basNachzahlungen::KuendigungsentschaedigungUebernehmen(*z);
    // SV running share 180.00, on the SZ share 34.00; taxed Runden(986 / 5 x 4) = 788.80.
    EXPECT_DOUBLE_EQ(z->mSVKESZAnteil, 34);
    EXPECT_DOUBLE_EQ(lst, 788.8 + 180);
    EXPECT_DOUBLE_EQ(z->mKESVFuenftel, 42.8);
    EXPECT_NEAR(z->mKESteuerfrei, 1200 - 34 - 180 - 788.8, 1e-9);
}

TEST_F(Nachzahlung, VollerMonatZweimalWieEinmal)
{
    z->mPendlerTage = 10;
    z->mLandarbeiterFreibetrag = 1;
    gLandarbeiterfreibetrag = 171;
    monat().Pendlerfreibetrag = 7;
    basNachzahlungen::VollerLohnsteuermonatSetzen(*z);
    const LohnkontoMonat einmal = monat();
    basNachzahlungen::VollerLohnsteuermonatSetzen(*z);
    EXPECT_EQ(monat(), einmal);
    EXPECT_EQ(monat().Lohnsteuertage, 30);
    EXPECT_DOUBLE_EQ(monat().Pendlerfreibetrag, 7);  // prorated commuter days stay
    EXPECT_DOUBLE_EQ(monat().Landarbeiterfreibetrag, 14.25);
}

TEST_F(Nachzahlung, UrlaubsentschaedigungUndKuendigungsentschaedigung)
{
    monat().Kuendigungsentschaedigung = 500;
    z->txtKuendigungsentschaedigung = "500";
    z->txtBeginnAnspruchKUe = "01.03.2010";
    z->txtEndeAnspruchKUe = "15.03.2010";
    z->txtUrlaubsentschaedigung = "600";
    z->txtSZAnteilUE = "100";
    z->txtBeginnAnspruchUE = "16.03.2010";
    z->txtEndeAnspruchUE = "20.03.2010";
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(monat().Urlaubsentschaedigung, 600);
    EXPECT_DOUBLE_EQ(monat().SZAnteilUrlaubsentschaedigung, 100);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 1000 + 600 + 500 - 100);
    // running part of the UE 500.00; KE taxed Runden((500 - 90) / 5 x 4) = 328.00 plus 90.00
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1000 + 500 + 328 + 90);
    // the sixth gets the running part of the UE spread over the months so far: 500 / 12 x 3
    EXPECT_DOUBLE_EQ(monat().FuerSechstel, 1000 + 125);
    EXPECT_DOUBLE_EQ(monat().BemessungKommunalsteuer, 1000 + 600 + 500);
    EXPECT_EQ(monat().Lohnsteuertage, 30);
}

TEST_F(Nachzahlung, NachzahlungMitGetipptemSVBeitrag)
{
    z->txtNachzahlungenVergleichssummen = "1000";
    z->txtSVEinbehalten[0] = "180";
    z->mEingabenPruefen = -1;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[0], 1000);
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[1], 164);
    EXPECT_DOUBLE_EQ(z->mNachzahlungSteuerfrei, 164);
    EXPECT_DOUBLE_EQ(z->mSVNachzahlung, 180);
    EXPECT_DOUBLE_EQ(z->mSVNachzahlungSteuerpflichtig, 150.48);  // 180 / 1000 x 836
    EXPECT_DOUBLE_EQ(z->mSVFreiesFuenftelNachzahlung, 36);       // the fifth's share of 180
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[2], 685.52);
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[3], 0);
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1000 + 150.48 + 685.52);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungSVlfd, 1000);  // its SV is typed, not computed
    EXPECT_DOUBLE_EQ(monat().Mitarbeitervorsorgebeitrag, 2000);
    EXPECT_DOUBLE_EQ(monat().BemessungDB, 2000);
    EXPECT_DOUBLE_EQ(monat().ZusatzBetrag[0], 1000);
    EXPECT_EQ(monat().Lohnsteuertage, 30);
    EXPECT_TRUE(dienste.meldungen.empty());
}

TEST_F(Nachzahlung, NachzahlungInDerInsolvenz)
{
    gHoechstbeitragsgrundlageTag = 137;  // 30 days 4,110.00, 60 days 8,220.00
    z->optNachzahlungen = false;
    z->optNachzahlungenInsolvenz = true;
    z->txtNachzahlungenVergleichssummen = "6000";
    z->txtSZAnteilInsolvenz = "1000";
    z->mVorbezugSZ = 5000;
    z->mBisherigeSZ = {1000, 1000, 0, 0, 0, 0};
    z->mEingabenPruefen = -1;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    // base 5,000.00 cut to 30 daily maxima; the SZ share fits below 60 daily maxima less 7,000.00
    EXPECT_DOUBLE_EQ(z->mInsolvenzBemessung, 4110);
    EXPECT_DOUBLE_EQ(z->mInsolvenzLA310, 1000);
    // SV 4110 x 18 % + 1000 x 17 % = 739.80 + 170.00
    EXPECT_DOUBLE_EQ(z->mSVNachzahlung, 909.8);
    EXPECT_EQ(z->txtSVEinbehalten[0], "909,80");
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[1], 1018.04);  // (6000 - 909.80) / 5
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[2], 4072.16);
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[3], 610.82);
    EXPECT_DOUBLE_EQ(z->mSVNachzahlungSteuerpflichtig, 181.96);
    // the taxed rest stays out of the running tax base in insolvency
    EXPECT_DOUBLE_EQ(monat().BemessungLohnsteuerLfd, 1000 + 181.96);
}

TEST_F(Nachzahlung, InsolvenzSZAnteilNurBisSechzigTageshoechstbeitraege)
{
    gHoechstbeitragsgrundlageTag = 100;  // 60 days 6,000.00
    z->optNachzahlungenInsolvenz = true;
    z->txtNachzahlungenVergleichssummen = "2000";
    z->txtSZAnteilInsolvenz = "1000";
    z->mVorbezugSZ = 5500;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(z->mInsolvenzLA310, 500);

    z->mBisherigeSZ[2] = 500;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_DOUBLE_EQ(z->mInsolvenzLA310, 0);
}

// A refused entry: the message, the page of the field, and the month exactly as before.
TEST_F(Nachzahlung, FehlenderSVBeitragWirdAbgelehnt)
{
    z->txtNachzahlungenVergleichssummen = "1000";
    monat().BruttoLfd = 1234;
    monat().Gehalt = 999;
    z->mEingabenSumme = 55;
    const LohnkontoMonat vorher = monat();
    EXPECT_TRUE(basLohnzeilen::ErgebnisseiteVorbereiten(*z, dienste) == false);
    ASSERT_EQ(dienste.meldungen.size(), 1u);
    EXPECT_EQ(dienste.meldungen[0].text,
              "Sie haben den SV-Beitrag für Nachzahlungen nicht eingegeben!");
    EXPECT_EQ(dienste.meldungen[0].icon(), vb::vbCritical);
    EXPECT_EQ(z->tabAbr, SeiteSonstiges);
    EXPECT_EQ(z->FokusSteuerelement, "txtSVEinbehalten(0)");
    EXPECT_EQ(monat(), vorher);
    EXPECT_DOUBLE_EQ(z->mEingabenSumme, 55);
    EXPECT_EQ(z->mEingabenPruefen, 0);
    EXPECT_TRUE(z->txtJahressechstel.isEmpty());  // the automatic bonus and sixth did not run
}

// A refusal of the intake inside the calculation stops the calculation: a vacation compensation
// of 600.00 without its entitlement dates gives no month (no gross 0 with a compensation of 600),
// nothing is drawn or stored, and the state is as before but for the page and focus of the field.
TEST_F(Nachzahlung, AbgelehnteEingabeBeendetDieBerechnung)
{
    z->txtGehalt.clear();
    z->txtUrlaubsentschaedigung = "600";
    monat().Gehalt = 77;
    monat().BemessungSVlfd = 88;
    z->mDGKostenLfd = 12;
    z->mDGSatzLfd = 3;
    const LohnlaufZustand vorher = *z;

    EXPECT_FALSE(basAbrechnungBerechnen::AbrechnungBerechnen(*z, dienste));

    LohnlaufZustand erwartet = vorher;
    erwartet.tabAbr = SeiteAbfertigung;
    erwartet.FokusSteuerelement = "txtEndeAnspruchUE";
    EXPECT_TRUE(orvtest::GleicherZustand(*z, erwartet));
    EXPECT_DOUBLE_EQ(monat().Urlaubsentschaedigung, 0);
    EXPECT_DOUBLE_EQ(monat().BruttoLfd, 0);
    EXPECT_EQ(dienste.eingaben, 1);
    EXPECT_EQ(dienste.drucken, 0);
    EXPECT_EQ(dienste.speichern, 0);
    ASSERT_EQ(dienste.meldungen.size(), 1u);
    EXPECT_EQ(dienste.meldungen[0].text,
              "Sie haben eine Urlaubsentschädigung eingegeben, jedoch kein Ende des Entgeltanspruches");
    EXPECT_EQ(dienste.meldungen[0].icon(), vb::vbCritical);
}

// A refused intake keeps nothing of what it took before the refusal, also the fields it cleared.
TEST_F(Nachzahlung, AbgelehnteEingabeLaesstDenGanzenZustandUnveraendert)
{
    z->txtTageAuslandstaetigkeit = "12";  // days abroad without pay abroad: the intake clears them
    z->txtNachzahlungenVergleichssummen = "1000";
    z->mEingabenPruefen = -1;
    z->mSVLohnausgleich = 4;
    const LohnlaufZustand vorher = *z;
    EXPECT_FALSE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    LohnlaufZustand erwartet = vorher;
    erwartet.tabAbr = SeiteSonstiges;
    erwartet.FokusSteuerelement = "txtSVEinbehalten(0)";
    EXPECT_TRUE(orvtest::GleicherZustand(*z, erwartet));
    EXPECT_EQ(z->txtTageAuslandstaetigkeit, "12");
}

TEST_F(Nachzahlung, AusDerBerechnungOhneSVBeitragGenommen)
{
    z->txtNachzahlungenVergleichssummen = "1000";
    z->mAusBerechnung = 1;
    ASSERT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_TRUE(dienste.meldungen.empty());
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[1], 200);
    EXPECT_DOUBLE_EQ(z->mSVNachzahlungSteuerpflichtig, 0);
    EXPECT_DOUBLE_EQ(z->mNachzahlungen[2], 800);
}

struct DatumFall {
    const char* name;
    const char* ue;
    const char* beginnUE;
    const char* endeUE;
    const char* ke;
    const char* beginnKE;
    const char* endeKE;
    const char* meldung;  // "" = accepted
    const char* fokus;
};

void PrintTo(const DatumFall& f, std::ostream* os) { *os << f.name; }

class Anspruchsdaten : public Nachzahlung, public ::testing::WithParamInterface<DatumFall> {};

TEST_P(Anspruchsdaten, Pruefung)
{
    const DatumFall& f = GetParam();
    z->txtUrlaubsentschaedigung = f.ue;
    z->txtBeginnAnspruchUE = f.beginnUE;
    z->txtEndeAnspruchUE = f.endeUE;
    z->txtKuendigungsentschaedigung = f.ke;
    z->txtBeginnAnspruchKUe = f.beginnKE;
    z->txtEndeAnspruchKUe = f.endeKE;
    monat().Gehalt = 77;
    monat().BemessungSVlfd = 88;
    const LohnkontoMonat vorher = monat();
    const bool ok = basLohnzeilen::EingabenUebernehmen(*z, dienste);
    if (QString(f.meldung).isEmpty()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(dienste.meldungen.empty());
        return;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(dienste.meldungen.size(), 1u);
    EXPECT_EQ(dienste.meldungen[0].text, QString::fromUtf8(f.meldung));
    EXPECT_EQ(dienste.meldungen[0].icon(), vb::vbCritical);
    EXPECT_EQ(z->tabAbr, SeiteAbfertigung);
    EXPECT_EQ(z->FokusSteuerelement, QString::fromUtf8(f.fokus));
    EXPECT_EQ(monat(), vorher);
}

const char* kKeinEndeUE = "Sie haben eine Urlaubsentschädigung eingegeben, jedoch kein Ende des Entgeltanspruches";
const char* kKeinEndeKE = "Sie haben eine Kündigungssentschädigung eingegeben, jedoch kein Ende des Entgeltanspruches";
const char* kKeinBeginnUE = "Sie haben eine Urlaubsentschädigung eingegeben, jedoch keinen Beginn des Entgeltanspruches";
const char* kKeinBeginnKE = "Sie haben eine Kündigungssentschädigung eingegeben, jedoch keinen Beginn des Entgeltanspruches";

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Anspruchsdaten,
    ::testing::Values(
        DatumFall{"UEMitBeginnUndEnde", "600", "01.03.2010", "31.03.2010", "", "", "", "", ""},
        DatumFall{"UEOhneEnde", "600", "01.03.2010", "", "", "", "", kKeinEndeUE, "txtEndeAnspruchUE"},
        // an end in the previous year counts as missing
        DatumFall{"UEEndeImVorjahr", "600", "01.03.2010", "31.12.2009", "", "", "", kKeinEndeUE, "txtEndeAnspruchUE"},
        DatumFall{"KEOhneEnde", "", "", "", "500", "01.03.2010", "", kKeinEndeKE, "txtEndeAnspruchKÜ"},
        DatumFall{"UEOhneBeginn", "600", "", "31.03.2010", "", "", "", kKeinBeginnUE, "txtBeginnAnspruchUE"},
        DatumFall{"KEOhneBeginn", "", "", "", "500", "", "31.03.2010", kKeinBeginnKE, "txtBeginnAnspruchKÜ"},
        // the first failing check wins: the missing end of the KE before the missing begin of the UE
        DatumFall{"KEOhneEndeVorUEOhneBeginn", "600", "", "31.03.2010", "500", "", "", kKeinEndeKE, "txtEndeAnspruchKÜ"},
        DatumFall{"OhneEntschaedigung", "", "", "", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nachzahlung, AufDerAbfertigungsseiteKeinePruefung)
{
    z->tabAbr = SeiteAbfertigung;
    z->txtUrlaubsentschaedigung = "600";
    EXPECT_TRUE(basLohnzeilen::EingabenUebernehmen(*z, dienste));
    EXPECT_TRUE(dienste.meldungen.empty());
    EXPECT_DOUBLE_EQ(monat().Urlaubsentschaedigung, 600);
    EXPECT_EQ(monat().Lohnsteuertage, 30);
}

} // namespace
