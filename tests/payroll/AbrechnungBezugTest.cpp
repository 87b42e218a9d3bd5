// The rules of the pay entry: hour lines, month pay from hours, the fields an employee gets, the
// overtime text, the day field and the checks of the deductions.
#include "LohnlaufTestbasis.h"

#include "payroll/AbrechnungBezug.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <optional>

namespace {

using namespace AbrechnungBezug;

// Decodes the literal as UTF-8, so control names and expected texts with umlauts, such as
// "txtÜb50", compare equal to the QStrings the code under test returns.
QString U(const char* s) { return QString::fromUtf8(s); }

// One row of the hour line table: count and rate as typed, in German notation, and the expected
// result. The braces in the table fill the result in the order sum, clear the rate, rate in the
// tab order.
struct Stundenfall {
    const char* name;
    const char* anzahl;
    const char* satz;
    Stundenzeile erwartet;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's raw bytes when a case fails.
void PrintTo(const Stundenfall& f, std::ostream* os) { *os << f.name; }

class StundenzeileTest : public orvtest::OrvTest, public ::testing::WithParamInterface<Stundenfall> {};

TEST_P(StundenzeileTest, SummeUndSatz)
{
    const Stundenfall& f = GetParam();
    const Stundenzeile z = StundenzeileBerechnen(U(f.anzahl), U(f.satz));
    // The three fields are compared one by one, so a failure names the field that differs.
    EXPECT_EQ(z.summe, f.erwartet.summe);
    EXPECT_EQ(z.satzLeeren, f.erwartet.satzLeeren);
    EXPECT_EQ(z.satzInTabfolge, f.erwartet.satzInTabfolge);
}

// The limit is 99.999,00 inclusive and holds for the magnitude: 7 × 14.285,43 = 99.998,01 passes,
// while 1 × 99.999,01 and -1 × 99.999,01 give no sum and ask for the rate to be cleared. A missing
// rate gives no sum but stays in the tab order; a missing count takes the rate out of it. 0,5 ×
// 0,01 = 0,005 rounds up to 0,01. A sum carries a leading blank.
INSTANTIATE_TEST_SUITE_P(
    AbrechnungBezug, StundenzeileTest,
    ::testing::Values(Stundenfall{"DreiMal1250", "3,00", "12,50", {U(" 37,50"), false, true}},
                      Stundenfall{"Genau99999", "100,00", "999,99", {U(" 99.999,00"), false, true}},
                      Stundenfall{"Unter99999", "7", "14.285,43", {U(" 99.998,01"), false, true}},
                      Stundenfall{"Ueber99999", "2", "50.000,00", {QString(), true, true}},
                      Stundenfall{"Knapp99999_01", "1", "99.999,01", {QString(), true, true}},
                      Stundenfall{"NegativUeber", "-1", "99.999,01", {QString(), true, true}},
                      Stundenfall{"SatzNull", "10", "", {QString(), false, true}},
                      Stundenfall{"AnzahlNull", "", "12,50", {QString(), false, false}},
                      Stundenfall{"HalberCent", "0,5", "0,01", {U(" 0,01"), false, true}}),
    [](const ::testing::TestParamInfo<Stundenfall>& i) { return std::string(i.param.name); });

TEST(AbrechnungBezugSchlechtwetter, DifferenzZuVierzigSechzigstel)
{
    // 12,00 × 40/60 = 8,00 is the difference rate, and 8,00 × 10 hours = 80,00 the sum. The rate
    // comes without a leading blank, the sum with one.
    EXPECT_EQ(SchlechtwetterDifferenz(U("12,00"), U("10")), (Schlechtwetterdifferenz{U("8,00"), U(" 80,00")}));
    // Without a rate the sum is a single blank, not an empty text.
    EXPECT_EQ(SchlechtwetterDifferenz(U(""), U("10")), (Schlechtwetterdifferenz{QString(), U(" ")}));
    // 13,33 × 40/60 = 8,8866… → 8,89; the sum is taken over the bad-weather hours: 8,89 × 7,5.
    EXPECT_EQ(SchlechtwetterDifferenz(U("13,33"), U("7,5")), (Schlechtwetterdifferenz{U("8,89"), U(" 66,68")}));
}

TEST(AbrechnungBezugMonatsbezug, StundenMalStundenlohn)
{
    // 10,50 × 160 = 1.680,00, here without the leading blank that the hour lines put before their
    // sums.
    EXPECT_EQ(MonatsbezugAusStunden(U("10,50"), U("160")), U("1.680,00"));
    EXPECT_EQ(MonatsbezugAusStunden(U("10,50"), U("")), QString());
    // The product is rounded to cents, half a cent upwards: 12,345 becomes 12,35.
    EXPECT_EQ(MonatsbezugAusStunden(U("12,345"), U("1")), U("12,35"));
}

// What a list of settings says of one control and property (nothing: not touched).
std::optional<bool> wert(const Einstellungen& e, const char* name, Eigenschaft art)
{
    std::optional<bool> w;
    // There is no early exit: if the list names the same control and property twice, the last
    // entry counts, as it would when the list is applied from front to back.
    for (const auto& x : e)
        if (x.steuerelement == U(name) && x.eigenschaft == art)
            w = x.wert;
    return w;
}

TEST(AbrechnungBezugFreigabe, StundenfelderNachGruppenartUndBeschaeftigung)
{
    // In these cases group kinds 1 and 2 open the worker fields, 0 and 100 do not. The bad-weather
    // fields need employment 3 as well, so "Arbeiter" with employment 2 leaves them closed.
    // "ArbeiterAus" has the inputs of "ArbeiterBau", but the switch closes both groups.
    const struct {
        const char* name;
        bool aus;
        int art;
        int beschaeftigung;
        bool arbeiter;
        bool schlechtwetter;
    } faelle[] = {
        {"Angestellter", false, 100, 3, false, false}, {"Gruppe0", false, 0, 3, false, false},
        {"Arbeiter", false, 1, 2, true, false},        {"ArbeiterBau", false, 1, 3, true, true},
        {"NurUnfall", false, 2, 3, true, true},        {"ArbeiterAus", true, 1, 3, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Einstellungen e = StundenfelderFreigeben(f.aus, f.art, f.beschaeftigung);
        // Comparing an optional with a bool also catches a control the list leaves out: an empty
        // optional equals neither true nor false.
        for (const char* n : {"txtNormalstunden", "lblNormalstunden", "txtBetragNormalstunden", "txtArztBehörden",
                              "txtBetragZeitausgleichVerrechnen", "txtTeilentgelt50Pflichtig"})
            EXPECT_EQ(wert(e, n, Eigenschaft::Aktiv), f.arbeiter) << n;
        // The frame for salaried staff is the counterpart of the worker fields and shows whenever
        // they are closed, also when the switch closed them.
        EXPECT_EQ(wert(e, "fraAngestellte", Eigenschaft::Sichtbar), !f.arbeiter);
        for (const char* n : {"txtSchlechtwetter", "lblSummeSchlechtwetter", "txtTageTeilentgeltArbeiter"})
            EXPECT_EQ(wert(e, n, Eigenschaft::Sichtbar), f.arbeiter) << n;
        for (const char* n : {"txtSchlechtwetter", "txtBetragSchlechtwetter", "txtDiffSchlechtwetter", "lblDiffSchlechtwetter"})
            EXPECT_EQ(wert(e, n, Eigenschaft::Aktiv), f.schlechtwetter) << n;
        // The difference line stays visible, its rate keeps its state.
        EXPECT_FALSE(wert(e, "txtDiffSchlechtwetter", Eigenschaft::Sichtbar).has_value());
        EXPECT_FALSE(wert(e, "txtBetragDiffSchlechtwetter", Eigenschaft::Aktiv).has_value());
    }
}

TEST(AbrechnungBezugFreigabe, UeberstundenNachKlasseUndBeschaeftigung)
{
    // Class and employment decide together: 14 is closed in class 3 but open in class 1.
    // "OhneSonstige" has the amount 0 for the other overtime, which closes that field alone and
    // leaves the 50, 100 and 200 % fields open.
    const struct {
        const char* name;
        int klasse;
        int beschaeftigung;
        double sonstige;
        bool ueberstunden;
        bool sonstigeFrei;
    } faelle[] = {
        {"Klasse3_Art5", 3, 5, 10, true, true},   {"Klasse3_Art6", 3, 6, 10, true, true},
        {"Klasse3_Art10", 3, 10, 10, true, true}, {"Klasse3_Art11", 3, 11, 10, true, true},
        {"Klasse3_Art12", 3, 12, 10, true, true}, {"Klasse3_Art13", 3, 13, 10, true, true},
        {"Klasse3_Art14", 3, 14, 10, false, false}, {"Klasse3_Art15", 3, 15, 10, false, false},
        {"Klasse1_Art14", 1, 14, 10, true, true}, {"OhneSonstige", 1, 2, 0, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both flags are passed by reference and overwritten by the call, so they are set afresh
        // for each case. Declared outside the loop, the closed state of "Klasse3_Art14" would leak
        // into the next case.
        bool freigeben = true;
        bool aus = false;
        const Einstellungen e = UeberstundenfelderFreigeben(freigeben, aus, f.klasse, f.beschaeftigung, f.sonstige);
        for (const char* n : {"txtÜb50", "lblÜb50", "txtÜb100pfl", "txtÜb100frei", "txtÜb200pfl", "lblÜb200pfl", "txtÜb200frei"})
            EXPECT_EQ(wert(e, n, Eigenschaft::Aktiv), f.ueberstunden) << n;
        for (const char* n : {"txtÜbSonstige", "lblÜbSonstige", "chkSonstigeÜberstunden"})
            EXPECT_EQ(wert(e, n, Eigenschaft::Aktiv), f.sonstigeFrei) << n;
        EXPECT_EQ(freigeben, f.sonstigeFrei) << "the caller sees the other overtime's state";
        EXPECT_EQ(aus, !f.ueberstunden);
        EXPECT_FALSE(wert(e, "txtÜberstundenpauschaleFrei", Eigenschaft::Aktiv).has_value()) << "lump sums untouched";
    }
    // Switched off (the reset, special payments only): nothing is open.
    bool freigeben = false;
    // Class 1, employment 2 and the amount 10 would open the fields; the switch wins over them.
    bool aus = true;
    const Einstellungen e = UeberstundenfelderFreigeben(freigeben, aus, 1, 2, 10);
    EXPECT_EQ(wert(e, "txtÜb50", Eigenschaft::Aktiv), false);
    EXPECT_EQ(wert(e, "txtÜbSonstige", Eigenschaft::Aktiv), false);
}

class AbrechnungBezugTest : public orvtest::LohnlaufTest {};

TEST_F(AbrechnungBezugTest, UeberstundenText)
{
    // The word "Überstunden:" appears only when an overtime kind has hours; the extra hours follow
    // under their own labels, and the parts are joined by commas. Numbers are written with two
    // decimals, so the entry "10" reads 10,00.
    const struct {
        const char* name;
        const char* ueb50;
        const char* ueb100pfl;
        const char* mehrarbeit;
        const char* mehrarbeitTZ;
        const char* text;
    } faelle[] = {
        {"Beispiel", "10", "2", "5,00", "", "Überstunden: 10,00 / 50%, 2,00 / 100% pfl., Mehrarbeit: 5,00"},
        {"NurMehrarbeit", "", "", "5,00", "", "Mehrarbeit: 5,00"},
        {"NurMATZ", "", "", "", "2,00", "MA TZ: 2,00"},
        {"Beides", "", "", "5,00", "2,00", "Mehrarbeit: 5,00, MA TZ: 2,00"},
        {"Nichts", "", "", "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The run's state is shared by the cases, so each case sets the four fields again, empty
        // ones included.
        z->txtUeb50 = U(f.ueb50);
        z->txtUeb100pfl = U(f.ueb100pfl);
        z->txtMehrarbeit = U(f.mehrarbeit);
        z->txtMehrarbeitTZ = U(f.mehrarbeitTZ);
        EXPECT_EQ(UeberstundenTextErstellen(*z), U(f.text));
    }
    // A text of 96 characters loses its last one.
    z->txtUeb50.clear();
    z->txtUeb100pfl.clear();
    // The entry "1" appears as "1,00" in the text, which counts towards the 96 characters.
    z->txtUeb100frei = z->txtUeb200frei = U("1");
    z->txtUebSonstige = U("10");
    z->txtMehrarbeit = U("10,00");
    z->txtMehrarbeitTZ = U("20,00");
    const QString voll = U("Überstunden: 1,00 / 100% frei, 1,00 / 200% frei, 10,00 / So.Üb., Mehrarbeit: 10,00, MA TZ: 20,00");
    // The border case needs exactly 96 characters. The ASSERT stops the test if the sample text is
    // changed, since left(95) of a shorter text would show nothing about the cut.
    ASSERT_EQ(voll.size(), 96);
    EXPECT_EQ(UeberstundenTextErstellen(*z), voll.left(95));
    // All six kinds and both extra hours come to more than 95 characters: cut at 95.
    z->txtUeb50 = z->txtUeb100pfl = z->txtUeb200pfl = z->txtUeb100frei = z->txtUeb200frei = z->txtUebSonstige = U("1.234,50");
    const QString t = UeberstundenTextErstellen(*z);
    EXPECT_EQ(t.size(), 95);
    EXPECT_TRUE(t.startsWith(U("Überstunden: 1.234,50 / 50%, 1.234,50 / 100% pfl., 1.234,50 / 200% pfl.")));
}

TEST_F(AbrechnungBezugTest, Tagesfeld)
{
    EXPECT_FALSE(TageZulaessig(U("")));
    EXPECT_FALSE(TageZulaessig(U("0")));
    EXPECT_TRUE(TageZulaessig(U("15")));

    // The wage tax days stand in two places, the month and the loaded value. Both start at 30, so
    // a change to either shows below.
    monat().Lohnsteuertage = 30;
    z->mLohnsteuertageGeladen = 30;
    EXPECT_EQ(TageUebernehmen(*z, U("15")), U("15"));
    EXPECT_EQ(monat().SVTage, 15);
    EXPECT_EQ(monat().Lohnsteuertage, 30) << "outside a trial run only the SV days";
    EXPECT_EQ(z->mLohnsteuertageGeladen, 30);

    // In a trial run the entered days go to the SV days, the wage tax days and the loaded value
    // alike.
    z->mProbeabrechnung = -1;
    EXPECT_EQ(TageUebernehmen(*z, U("15")), U("15"));
    EXPECT_EQ(monat().Lohnsteuertage, 15);
    EXPECT_EQ(z->mLohnsteuertageGeladen, 15);

    // An empty field that was not checked becomes 30.
    EXPECT_EQ(TageUebernehmen(*z, U("")), U("30"));
    EXPECT_EQ(monat().SVTage, 30);

    // A casually employed agricultural worker: the month's twelfth of the yearly allowance pro
    // rata of the SV days: 1.200 / 12 = 100 for 15 of 30 days = 50,00.
    gLandarbeiterfreibetrag = 1200;
    z->mFallweise = 1;
    z->mLandarbeiterFreibetrag = 1;
    TageUebernehmen(*z, U("15"));
    EXPECT_DOUBLE_EQ(monat().Landarbeiterfreibetrag, 50.00);
    z->mLandarbeiterFreibetrag = 0;
    // The 50,00 of the call before is removed first; otherwise it would still stand there if the
    // call leaves the field alone.
    monat().Landarbeiterfreibetrag = 0;
    TageUebernehmen(*z, U("10"));
    EXPECT_DOUBLE_EQ(monat().Landarbeiterfreibetrag, 0.0);
}

TEST_F(AbrechnungBezugTest, ExekutionWarnungNurBeiGetippterAutomatik)
{
    // This first case meets the conditions for a refusal. Each case below changes one argument of
    // it, so the cases that return false each show one condition to be necessary.
    EXPECT_TRUE(ExekutionAenderungAbweisen(1, true, 0, 1, 1));
    EXPECT_TRUE(ExekutionAenderungAbweisen(1, true, 0, 1, 2)) << "any automatic kind";
    EXPECT_FALSE(ExekutionAenderungAbweisen(1, true, 1, 1, 1)) << "warned once in the period";
    EXPECT_FALSE(ExekutionAenderungAbweisen(1, false, 0, 1, 1)) << "the program's filling";
    EXPECT_FALSE(ExekutionAenderungAbweisen(0, true, 0, 1, 1)) << "another page";
    EXPECT_FALSE(ExekutionAenderungAbweisen(1, true, 0, 0, 1)) << "the advance";
    EXPECT_FALSE(ExekutionAenderungAbweisen(1, true, 0, 1, 0)) << "not automatic";
}

TEST_F(AbrechnungBezugTest, HoechstgrenzeUnbezahlterUrlaub)
{
    gHoechstbeitragsgrundlageTag = 131;
    monat().SVTage = 30;
    // The limit is the daily maximum times the SV days, 131 × 30 = 3.930,00, and the limit itself
    // is still allowed.
    EXPECT_TRUE(UnbezahlterUrlaubZulaessig(*z, U("3.930,00")));
    EXPECT_FALSE(UnbezahlterUrlaubZulaessig(*z, U("3.930,01")));
    monat().SVTage = 0;
    // With no SV days the limit is 0, so a single cent is too much, while an empty field and a
    // zero still pass.
    EXPECT_FALSE(UnbezahlterUrlaubZulaessig(*z, U("0,01")));
    EXPECT_TRUE(UnbezahlterUrlaubZulaessig(*z, U("")));
    EXPECT_TRUE(UnbezahlterUrlaubZulaessig(*z, U("0")));
}

TEST(AbrechnungBezugNachzahlung, SVHoechstensEinViertel)
{
    // A quarter of 1.000,00 is 250,00: exactly that much is accepted, one cent more is too high.
    // Two empty fields count as 0 against 0 and pass.
    EXPECT_FALSE(SVZuHoch(U("250,00"), U("1.000,00")));
    EXPECT_TRUE(SVZuHoch(U("250,01"), U("1.000,00")));
    EXPECT_FALSE(SVZuHoch(U(""), U("")));
}

} // namespace
