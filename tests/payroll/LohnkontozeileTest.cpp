// The packed texts of a stored payroll account row, the kind of the run, the proposed pay types,
// and the store's pure parts: re-roll marks, payment history, settings switches, backup rotation.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basSubAllg.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Lohnkontozeile.h"

#include <functional>

using namespace Lohnkontozeile;
using orvtest::LohnlaufTest;

namespace {

// Mostly table-driven: a case carries a name, its input or a lambda that prepares it, and the
// expected result, and one test body runs the function under test for each row of the table. Tests
// that need the run state build on LohnlaufTest and change it through z and monat(); those over
// plain texts and numbers get by with TestWithParam. The packed texts are compared character by
// character, so a moved separator or a lost digit fails. Some functions also write back into the
// state they are given, which is why several checks look at z after the call as well as at the
// result.
class LohnkontozeileTest : public LohnlaufTest {};

// ---- Settings text ---------------------------------------------------------------------------

struct EinstellungenFall {
    const char* name;
    // Runs on the fixture's state before the text is built, so a case states only what differs
    // from the fixture.
    std::function<void(LohnlaufZustand&)> setzen;
    const char* nach50;  // positions 51 to 73
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be shown as a dump of the struct's bytes. The
// other PrintTo overloads below serve the same end.
void PrintTo(const EinstellungenFall& f, std::ostream* os) { *os << f.name; }

// LohnlaufTest already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class Einstellungstext : public LohnlaufTest, public ::testing::WithParamInterface<EinstellungenFall> {};

TEST_P(Einstellungstext, PositionsAfterTheEmployeesSettings)
{
    const EinstellungenFall& f = GetParam();
    monat().Einstellungen = QString(50, u'0') + QStringLiteral("XYZ");  // only the first 50 count
    // One digit that differs from the zeros proves that the first 50 characters are copied from
    // the month and not simply filled up.
    monat().Einstellungen[0] = u'1';
    f.setzen(*z);
    // The second argument is worked out from the same state, so it must be taken after setzen has
    // run. It ends up at position 62: 2 in the case Insolvenz, 1 in the case Vergleich.
    const QString t = EinstellungenText(*z, Nachzahlungsart(*z));
    EXPECT_EQ(t.left(50), QStringLiteral("1") + QString(49, u'0'));
    EXPECT_EQ(t.mid(50), QString::fromUtf8(f.nach50));
    EXPECT_EQ(t.size(), 73);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Einstellungstext,
    ::testing::Values(
        //                                                        51 53 54 56 57  61 62 63      70 71 72
        EinstellungenFall{"Leer", [](LohnlaufZustand&) {}, "00000000000000000000000"},
        EinstellungenFall{"SechsProzentAbfertigung",
                          [](LohnlaufZustand& z) { z.txtLohnsteuerprozentAbfertigung = "6"; }, "00000006000000000000000"},
        EinstellungenFall{"Insolvenz", [](LohnlaufZustand& z) {
                              // The amount is needed as well as the option:
                              // InsolvenzOhneNachzahlung sets the option alone and position 62
                              // stays 0.
                              z.mNachzahlungen[0] = 100;
                              z.optNachzahlungen = false;
                              z.optNachzahlungenInsolvenz = true;
                          }, "00000000000200000000000"},
        EinstellungenFall{"Vergleich", [](LohnlaufZustand& z) {
                              z.mNachzahlungen[0] = 100;
                              z.optNachzahlungenVergleich = true;
                          }, "00000000000100000000000"},
        EinstellungenFall{"InsolvenzOhneNachzahlung", [](LohnlaufZustand& z) { z.optNachzahlungenInsolvenz = true; },
                          "00000000000000000000000"},
        EinstellungenFall{"AlleSchalter", [](LohnlaufZustand& z) {
                              // Fills the fields with distinct values so that a shifted one shows.
                              // The 7 becomes 07 at 54 and 55, 12,5 becomes 1250 at 57 to 60,
                              // 1.234,56 becomes 0123456 at 63 to 69 and the 3 becomes 03 at 72
                              // and 73. The switches are single digits at 51, 53, 56, 61, 70 and
                              // 71; position 62 stays 0 because no back payment is set.
                              z.chkUrlaubsentschaedigungSVFrei = true;
                              z.chkSonstigeSZSVPflichtig = true;
                              z.txtTageAuslandstaetigkeit = "7";
                              z.chkSVPflichtigParagraph3 = true;
                              z.txtLohnsteuerprozentAbfertigung = "12,5";
                              z.chkLohnsteuerautomatikAbfertigung = true;
                              z.txtSVEinbehalten[0] = "1.234,56";
                              z.chkSonstigeUeberstunden = true;
                              z.chkSVPar3Ziff15 = true;
                              z.mAnzahlKinder = 3;
                          }, "10107112501001234561103"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnkontozeileTest, ShortSettingsAreNotPadded)
{
    // Four characters stay four, and the 23 further ones follow directly, giving 27 in all. The
    // fixed positions from 51 on therefore hold only when the month's own text has at least 50
    // characters.
    monat().Einstellungen = QStringLiteral("0101");
    EXPECT_EQ(EinstellungenText(*z, 0), QStringLiteral("0101") + QString(23, u'0'));
}

// ---- Miscellaneous data ----------------------------------------------------------------------

struct DiverseFall {
    const char* name;
    // The cost-centre grid is passed beside the state because DiverseDatenText takes it as an
    // argument of its own.
    std::function<void(LohnlaufZustand&, Kostenstellen::Raster&)> setzen;
    const char* text;
};
void PrintTo(const DiverseFall& f, std::ostream* os) { *os << f.name; }

class DiverseDaten : public LohnlaufTest, public ::testing::WithParamInterface<DiverseFall> {};

TEST_P(DiverseDaten, Sections)
{
    const DiverseFall& f = GetParam();
    z->mEintritt = QDate(2000, 1, 1);
    // A fraction below a cent, so that the text shows rounding: 650.004 is written as 65000
    // hundredths.
    z->mDGKostenLfd = 650.004;
    z->mDGKostenSZ = 168;
    Kostenstellen::Raster kst;
    f.setzen(*z, kst);
    EXPECT_EQ(DiverseDatenText(*z, kst), QString::fromUtf8(f.text));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DiverseDaten,
    ::testing::Values(
        DiverseFall{"OhneKostenstellen", [](LohnlaufZustand&, Kostenstellen::Raster&) {}, "65000+16800+++++#**#0######"},
        DiverseFall{"ZweiHalbeKostenstellen", [](LohnlaufZustand&, Kostenstellen::Raster& k) {
                        // The cell's padded number loses its zeros and its name, and the
                        // percentage is written in hundredths: "0012 Verwaltung" with 50 gives
                        // 12+5000+. "50" and "50,00" must give the same text.
                        k = {{"0012 Verwaltung", "50"}, {"0015 Lager", "50,00"}};
                    }, "65000+16800+++++12+5000+15+5000+#**#0######"},
        DiverseFall{"DienstgeberanteilNull", [](LohnlaufZustand& z, Kostenstellen::Raster&) {
                        // An amount of zero is written as an empty field, not as 0. The 0.001
                        // below rounds to zero cents and so is left empty too; the separators
                        // remain, which keeps the later fields in place.
                        z.mDGKostenLfd = 0;
                        z.mDGKostenSZ = 0.001;
                    }, "++++++#**#0######"},
        DiverseFall{"StundenUndVorsorge", [](LohnlaufZustand& z, Kostenstellen::Raster&) {
                        // The three hour figures are added up before they are written: 173.2 + 4.5
                        // + 2 = 179.7, stored as 17970. The 1.530,00 lands in a later section as
                        // 153000, where the other cases show 0.
                        z.mStundenMonatlich = 173.2;
                        z.txtUeb50 = "4,5";
                        z.txtMehrarbeit = "2";
                        z.txtMitarbeitervorsorgebeitrag = "1.530,00";
                    }, "65000+16800+17970++++#**#153000######"},
        DiverseFall{"AustrittImMonat", [](LohnlaufZustand& z, Kostenstellen::Raster&) { z.mAustritt = QDate(2010, 3, 15); },
                    "65000+16800+++++#6526*10252#0######"},
        DiverseFall{"AustrittInAnderemMonat", [](LohnlaufZustand& z, Kostenstellen::Raster&) { z.mAustritt = QDate(2010, 4, 30); },
                    "65000+16800+++++#**#0######"},
        DiverseFall{"BeginnDerAnsprueche", [](LohnlaufZustand& z, Kostenstellen::Raster&) {
                        // The same day count as for the exit: 1 April 2010 is 10269, 17 days after
                        // the 10252 of 15 March, and 16 April is 10284.
                        z.txtBeginnAnspruchUE = "01.04.2010";
                        z.txtBeginnAnspruchKUe = "16.04.2010";
                    }, "65000+16800+++++#**#0#10269#10284####"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnkontozeileTest, EmployerSharesAreKeptRoundedToCents)
{
    z->mDGKostenLfd = 650.004;
    z->mDGKostenSZ = 1.005;
    // Called for its side effect alone: it replaces both amounts in the state by their rounded
    // values, so whoever reads them after the text was built gets whole cents.
    DiverseDatenText(*z, {});
    EXPECT_EQ(z->mDGKostenLfd, 650.0);
    // 1.005 has no exact binary form and lies slightly below its decimal value, so multiplying by
    // 100 and rounding plainly could give 1.00. The expected 1.01 requires rounding that allows
    // for this.
    EXPECT_EQ(z->mDGKostenSZ, 1.01);
}

// ---- Pay lines -------------------------------------------------------------------------------

struct LohnartenFall {
    const char* name;
    // The array holds the names belonging to SachbezugBetrag, index for index; the month itself
    // does not supply them to LohnartenText.
    std::function<void(LohnkontoMonat&, std::array<QString, 3>&)> setzen;
    const char* text;
};
void PrintTo(const LohnartenFall& f, std::ostream* os) { *os << f.name; }

class Lohnartentext : public LohnlaufTest, public ::testing::WithParamInterface<LohnartenFall> {};

TEST_P(Lohnartentext, Items)
{
    const LohnartenFall& f = GetParam();
    // A fresh month without entries; the case KeineZeile leaves it so and expects the single X
    // that stands for an empty list.
    LohnkontoMonat m;
    std::array<QString, 3> namen;
    f.setzen(m, namen);
    EXPECT_EQ(LohnartenText(m, namen), QString::fromUtf8(f.text));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Lohnartentext,
    ::testing::Values(
        LohnartenFall{"KeineZeile", [](LohnkontoMonat&, std::array<QString, 3>&) {}, "X"},
        LohnartenFall{"FreieZeileMitBetragNullFehlt", [](LohnkontoMonat& m, std::array<QString, 3>&) {
                          // For the free lines the amount decides whether an item is written.
                          // Number 12 has a quantity but no amount and is left out; number 14 has
                          // 38.75 and appears as 14*250*1550*#. The amount itself is not part of
                          // the item, only quantity and rate in hundredths.
                          m.LohnartNummer[0] = 12;
                          m.LohnartMenge[0] = 10;
                          m.LohnartSatz[0] = 0;
                          m.LohnartNummer[1] = 14;
                          m.LohnartMenge[1] = 2.5;
                          m.LohnartSatz[1] = 15.5;
                          m.LohnartBetrag[1] = 38.75;
                      }, "14*250*1550*#"},
        LohnartenFall{"StundenNachMenge", [](LohnkontoMonat& m, std::array<QString, 3>&) {
                          // Hour lines go by quantity instead of amount. The item number is 100
                          // plus the index, so index 0 gives 100 and index 8 gives 108.
                          m.StundenMenge[0] = 160;
                          m.StundenSatz[0] = 12.4;
                          m.StundenMenge[8] = 8;  // rate 0: written all the same
                      }, "100*16000*1240*#108*800*0*#"},
        LohnartenFall{"Bereiche", [](LohnkontoMonat& m, std::array<QString, 3>&) {
                          // Each array has its own number range, to which the index is added: 200
                          // for overtime (index 1 gives 201), 300 for the supplements (index 6
                          // gives 306), 500 for TeilentgeltBetrag (index 1 gives 501).
                          // Lohnausgleich has the fixed number 510. Teilentgelt carries its days
                          // in hundredths too, so 12 becomes 1200.
                          m.UeberstundenBetrag[1] = 45.2;
                          m.ZusatzBetrag[6] = 105.4;
                          m.TeilentgeltBetrag[1] = 300;
                          m.TeilentgeltTage[1] = 12;
                          m.Lohnausgleich = 20;
                      }, "201*4520**#306*10540**#501*30000*1200*#510*2000**#"},
        LohnartenFall{"NegativerLohnausgleichFehlt", [](LohnkontoMonat& m, std::array<QString, 3>&) { m.Lohnausgleich = -5; }, "X"},
        LohnartenFall{"SachbezugMitTrennzeichen", [](LohnkontoMonat& m, std::array<QString, 3>& n) {
                          // Numbered from 400, so the indices 0 and 2 give 400 and 402 and the
                          // empty index 1 leaves no item. In a name * and # are replaced by
                          // blanks, since both are separators here and would break the item apart
                          // when it is read back.
                          m.SachbezugBetrag[0] = 196.2;
                          m.SachbezugBetrag[2] = 10;
                          n[0] = "PKW*privat#1";
                          n[2] = "Handy";
                      }, "400*19620*PKW privat 1*#402*1000*Handy*#"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnkontozeileTest, ProposedPayTypesOfTheGridRows)
{
    std::array<LohnartenZeile, 11> raster{};
    raster[1].Nummer = "12";
    raster[2].Nummer = "";
    // Only the leading number counts and is padded to two digits, so this becomes 05.
    raster[3].Nummer = "5 Zulage";
    raster[9].Nummer = "41";
    raster[10].Nummer = "99";  // the totals row does not count
    // The numbers are packed without gaps: row 2 is empty and takes no place, so 12, 05 and 41
    // stand side by side although 41 comes from row 9. Zeros fill the text up to 18 characters,
    // two for each of the nine rows.
    EXPECT_EQ(Vorschlagsliste(raster), QStringLiteral("120541000000000000"));
    EXPECT_EQ(Vorschlagsliste({}), QString(18, u'0'));
}

// ---- Kind of the run -------------------------------------------------------------------------

struct ArtFall {
    const char* name;
    // The table fills these by position, so their order must match its columns. bruttoLfd is the
    // whole gross, special payments included: 4000 with 2000 special leaves 2000 of regular pay.
    double bruttoLfd, bruttoSZ, diensterfindung, abfertigung, abfindung;
    // The kind already stored in the month; the result depends on it, since a second run can
    // complete the first.
    const char* frueher;
    const char* art;
};
void PrintTo(const ArtFall& f, std::ostream* os) { *os << f.name; }

class Bearbeitungsart : public ::testing::TestWithParam<ArtFall> {};

TEST_P(Bearbeitungsart, FromTheComputedMonth)
{
    const ArtFall& f = GetParam();
    LohnkontoMonat m;
    m.BruttoLfd = f.bruttoLfd;
    m.BruttoSZ = f.bruttoSZ;
    m.Diensterfindung = f.diensterfindung;
    m.Abfertigung = f.abfertigung;
    m.freiwilligeAbfindung = f.abfindung;
    m.Bearbeitungsart = QString::fromUtf8(f.frueher);
    // The qualification is needed, because inside this test the bare name means the fixture class.
    EXPECT_EQ(Lohnkontozeile::Bearbeitungsart(m), QString::fromUtf8(f.art));
}

// Kind 1 is regular pay, 2 regular with special payments, 3 special payments only. A full run
// after a 3 gives 4, and a 4 stays 4, but an Abfertigung yields 1 whatever was stored before.
// Diensterfindung counts with the special payments: 500 - 500 leaves no regular pay, hence 3. In
// NurSonderzahlungMitRechenrest the sum 0.1 + 0.2 exceeds 0.3 by a tiny binary remainder, which
// must not pass for regular pay.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bearbeitungsart,
    ::testing::Values(ArtFall{"Laufend", 2000, 0, 0, 0, 0, "", "1"},
                      ArtFall{"MitSonderzahlung", 4000, 2000, 0, 0, 0, "", "2"},
                      ArtFall{"NurSonderzahlung", 2000, 2000, 0, 0, 0, "", "3"},
                      ArtFall{"NurSonderzahlungMitRechenrest", 0.1 + 0.2, 0.3, 0, 0, 0, "", "3"},
                      ArtFall{"VollNachNurSZ", 4000, 2000, 0, 0, 0, "3", "4"},
                      ArtFall{"LaufendNachVoll", 2000, 0, 0, 0, 0, "4", "4"},
                      ArtFall{"AbfertigungImmerLaufend", 9000, 7000, 0, 7000, 0, "4", "1"},
                      ArtFall{"NurDiensterfindung", 500, 0, 500, 0, 0, "", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Re-roll marks ---------------------------------------------------------------------------

TEST_F(LohnkontozeileTest, ReRollMarkOfAnEarlierMonth)
{
    // The mark begins with the month of the run that makes it, here 5, while the argument 2 picks
    // the earlier month whose values are compared.
    z->mMonat = 5;
    z->mLohnkonto[2].BemessungLohnsteuerLfd = 2500;
    z->mAufrollBemessung[2] = 2498.004;   // 1.996 x 100 = 199.6, its integer part rounded down
    z->mLohnsteuerBisher[2] = 301.23;
    // The second difference, tax so far less tax re-rolled, is 301.23 - 300 = 1.23 and appears as
    // 123.
    z->mLohnsteuerAufgerollt[2] = 300;
    EXPECT_EQ(AbrechnungSpeichern::Aufrollungsvermerk(*z, false, 2), QStringLiteral("5+199+123++++0+0+0+#"));

    // The counterpart without a fraction: 2500 - 2498 = 2 gives 200.
    z->mAufrollBemessung[2] = 2498;
    EXPECT_EQ(AbrechnungSpeichern::Aufrollungsvermerk(*z, false, 2), QStringLiteral("5+200+123++++0+0+0+#"));

    // The two amounts fill the fields after the tax difference in hundredths, 5800 and 1250.
    // Unset, they and the field behind them stay empty, as in the marks above, whereas the last
    // three fields then show 0.
    z->mAufrollPendler[2] = 58;
    z->mAufrollFreibetrag[2] = 12.5;
    z->mAlleinverdiener = 1;
    z->chkAlleinverdiener = true;
    z->chkSchwankungen = true;
    EXPECT_EQ(AbrechnungSpeichern::Aufrollungsvermerk(*z, true, 2), QStringLiteral("5+200+123+5800+1250+1+1+1+0+#"));
}

struct OhneMonatFall {
    const char* name;
    const char* vorher;
    int monat;
    const char* nachher;
};
void PrintTo(const OhneMonatFall& f, std::ostream* os) { *os << f.name; }

class AufrollungOhneMonat : public ::testing::TestWithParam<OhneMonatFall> {};

TEST_P(AufrollungOhneMonat, MarksOfTheMonthWithdrawn)
{
    const OhneMonatFall& f = GetParam();
    // A mark ends with # and belongs to the month in its first field; those of f.monat are taken
    // out so that a repeated run does not leave two. Pieces with too few fields, such as 1+2, and
    // text after the last # are dropped as well. If nothing remains the result is a single *,
    // never an empty text.
    EXPECT_EQ(AbrechnungSpeichern::AufrollungOhneMonat(QString::fromUtf8(f.vorher), f.monat), QString::fromUtf8(f.nachher));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AufrollungOhneMonat,
    ::testing::Values(OhneMonatFall{"EinzigerVermerk", "5+200+123++++0+0+0+#", 5, "*"},
                      OhneMonatFall{"AndererMonatBleibt", "4+1+2++++0+0+0+#5+200+123++++0+0+0+#", 5, "4+1+2++++0+0+0+#"},
                      OhneMonatFall{"KurzeTeileUndRestFallen", "1+2#4+1+2++++0+0+0+#rest", 5, "4+1+2++++0+0+0+#"},
                      OhneMonatFall{"Leer", "*", 5, "*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnkontozeileTest, NewMarkIsAppendedToLongerMarksOnly)
{
    using AbrechnungSpeichern::AufrollungAnfuegen;
    // The * only stands for "no marks", so the first real mark replaces it; otherwise it would
    // remain in front of the list.
    EXPECT_EQ(AufrollungAnfuegen("*", "5+200+123++++0+0+0+#"), QStringLiteral("5+200+123++++0+0+0+#"));
    EXPECT_EQ(AufrollungAnfuegen("4+1+2++++0+0+0+#", "5+2+3++++0+0+0+#"), QStringLiteral("4+1+2++++0+0+0+#5+2+3++++0+0+0+#"));
}

// ---- Master data -----------------------------------------------------------------------------

TEST_F(LohnkontozeileTest, MessageSwitchesAtPositions66And67)
{
    using AbrechnungSpeichern::EinstellungenMitteilen;
    // The 65 zeros bring the two switches to positions 66 and 67. ABC behind them has to survive,
    // as the text is changed in place and not cut off.
    const QString alt = QString(65, u'0') + QStringLiteral("00") + QStringLiteral("ABC");
    EXPECT_EQ(EinstellungenMitteilen(alt, true, false), QString(65, u'0') + QStringLiteral("10ABC"));
    EXPECT_EQ(EinstellungenMitteilen(alt, false, true), QString(65, u'0') + QStringLiteral("01ABC"));
    // A text that is too short is first filled with zeros up to position 65, 2 + 63, so the
    // switches land where they belong.
    EXPECT_EQ(EinstellungenMitteilen(QStringLiteral("11"), true, true), QStringLiteral("11") + QString(63, u'0') + QStringLiteral("11"));
}

struct VerlaufFall {
    const char* name;
    const char* vorher;
    bool nurSZ;
    double zahlbetrag;
    // Amounts from another employment of the same person. In ZweiteBeschaeftigungZaehltMit the
    // second one, 150, is added to the 200 of this regular run: 350, stored as 35000.
    AbrechnungSpeichern::AndereAuszahlungen andere;
    const char* nachher;
};
void PrintTo(const VerlaufFall& f, std::ostream* os) { *os << f.name; }

class Zahlungsverlauf : public ::testing::TestWithParam<VerlaufFall> {};

TEST_P(Zahlungsverlauf, EntryOfTheMonthReplaced)
{
    const VerlaufFall& f = GetParam();
    // Year and month are fixed at March 2010, so an entry starting with 2010+3 is the one being
    // replaced.
    EXPECT_EQ(AbrechnungSpeichern::Zahlungsverlauf(QString::fromUtf8(f.vorher), 2010, 3, f.nurSZ, f.zahlbetrag, f.andere),
              QString::fromUtf8(f.nachher));
}

// An entry ends with * and holds amounts in hundredths. A regular run keeps the special payment
// already entered (8000 stays beside the new 15000), while a special-payment run clears the
// regular amount. Running again replaces and does not add up: 250 + 150 gives 40000, whatever the
// old 35000 was. In the first case the entry of May 2009 drops out and that of November 2009
// stays. New entries go to the end even behind a later year.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zahlungsverlauf,
    ::testing::Values(
        VerlaufFall{"BeispielMitUeberwiesenemBetrag", "2009+11+100+200++++*2009+5+10+20++++*2010+3+0+150+50+++*", false, 1.6, {},
                    "2009+11+100+200++++*2010+3++160+50+++*"},
        VerlaufFall{"Frisch", "", false, 9.5, {}, "2010+3++950++++*"},
        VerlaufFall{"TextNachDemLetztenSternBleibtAmEnde", "2010+2++100++++*rest", false, 9.5, {}, "2010+2++100++++*2010+3++950++++*rest"},
        VerlaufFall{"SonderzahlungNachLaufendem", "2010+3++150++++*", true, 80, {}, "2010+3+8000+++++*"},
        VerlaufFall{"LaufendNachSonderzahlung", "2010+3+8000+++++*", false, 150, {}, "2010+3+8000+15000++++*"},
        VerlaufFall{"ZweiteBeschaeftigungZaehltMit", "2010+3++150++++*", false, 200, {0, 150}, "2010+3++35000++++*"},
        VerlaufFall{"ZweiteBeschaeftigungErneut", "2010+3++35000++150+++*", false, 250, {0, 150}, "2010+3++40000++150++*"},
        VerlaufFall{"SpaetereJahreBleiben", "2011+1++100++++*", false, 1, {}, "2011+1++100++++*2010+3++100++++*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnkontozeileTest, OtherSectionsOfTheMiscellaneousDataKept)
{
    using AbrechnungSpeichern::DiversesMitZahlungsverlauf;
    // Only the second section is the payment history. The others are kept, and missing ones are
    // added until there are eleven, each closed by #; an empty text therefore also gets its
    // history into the right place.
    EXPECT_EQ(DiversesMitZahlungsverlauf("a#2010+3++1++++*#c", 2010, 3, false, 2), QStringLiteral("a#2010+3++200++++*#c#########"));
    EXPECT_EQ(DiversesMitZahlungsverlauf("", 2010, 3, false, 2), QStringLiteral("#2010+3++200++++*##########"));
    EXPECT_EQ(DiversesMitZahlungsverlauf("0#1#2#3#4#5#6#7#8#9#10#11#12#", 2010, 3, true, 0),
              QStringLiteral("0#2010+3++++++*1#2#3#4#5#6#7#8#9#10#11#12#"))
        << "sections beyond the eleventh and a history rest without its star are kept";
}

TEST_F(LohnkontozeileTest, CopiesFromPosition60OfTheFirmSettings)
{
    // With 59 characters in front, whatever a case appends begins exactly at position 60.
    const QString vorne(59, u'0');
    const std::pair<QString, int> faelle[] = {
        {vorne + "0", 1}, {vorne, 1}, {vorne + "x", 1}, {vorne + "3", 3}, {vorne + "37", 3}, {QString(), 1}};
    // Only the one character at position 60 is read, so 37 means 3 copies. A zero, a letter or a
    // text that ends earlier gives 1, so at least one copy is made.
    for (const auto& [text, kopien] : faelle)
        EXPECT_EQ(AbrechnungSpeichern::Kopien(text), kopien) << text.mid(59).toStdString();
}

TEST_F(LohnkontozeileTest, MessageToAllEmployeesWithMonthAndYear)
{
    // The month is padded to two digits and no separator follows the year, so the message always
    // starts at the seventh character.
    EXPECT_EQ(AbrechnungSpeichern::MitteilungAlleDN(3, 2010, "Frohe Ostern"), QStringLiteral("032010Frohe Ostern"));
}

// ---- Backup rotation -------------------------------------------------------------------------

struct RotationFall {
    const char* name;
    // a and b are the last IDs held by the stands A and B; aktive is the number that the threshold
    // grows with.
    int neueId, a, b, aktive;
    bool schreiben;
    char stand;
};
void PrintTo(const RotationFall& f, std::ostream* os) { *os << f.name; }

class Sicherungsrotation : public ::testing::TestWithParam<RotationFall> {};

TEST_P(Sicherungsrotation, OlderStandReplacedBeyondTheThreshold)
{
    const RotationFall& f = GetParam();
    // The distance counts from the newer stand, but the older one is overwritten, so the latest
    // backup survives. With 5 active it has to exceed 4: 101 - 100 = 1 writes nothing, 105 - 100 =
    // 5 replaces B. With 10 active it has to exceed 8: 108 gives 8 and waits, 109 gives 9 and
    // writes. Equal stands, as in a new folder, choose A.
    const auto w = AbrechnungSpeichern::SicherungWaehlen(f.neueId, f.a, f.b, f.aktive);
    EXPECT_EQ(w.schreiben, f.schreiben);
    // The stand is named even when nothing is to be written, so a caller must look at schreiben
    // first.
    EXPECT_EQ(w.stand, QChar(f.stand));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sicherungsrotation,
    ::testing::Values(RotationFall{"Id101Nichts", 101, 100, 96, 5, false, 'B'},
                      RotationFall{"Id105SchreibtB", 105, 100, 96, 5, true, 'B'},
                      RotationFall{"DanachA", 110, 100, 105, 5, true, 'A'},
                      RotationFall{"NeuerOrdnerA", 5, 0, 0, 5, true, 'A'},
                      RotationFall{"NeuerOrdnerBisSchwelle", 4, 0, 0, 5, false, 'A'},
                      RotationFall{"AchtAbZehnAktiven", 108, 100, 96, 10, false, 'B'},
                      RotationFall{"NeunAbZehnAktiven", 109, 100, 96, 10, true, 'B'}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// ---- Columns computed at the store -----------------------------------------------------------

namespace {

struct ZeilenFall {
    const char* name;
    std::function<void(LohnlaufZustand&, AbrechnungsfensterRegeln::Fensterwerte&)> setzen;
    // Gets the state beside the row because Bilden also changes the state, and some cases check
    // both.
    std::function<void(const LohnkontoMonat& r, const LohnlaufZustand& z)> pruefen;
};
void PrintTo(const ZeilenFall& f, std::ostream* os) { *os << f.name; }

class Zeilenwerte : public LohnlaufTest, public ::testing::WithParamInterface<ZeilenFall> {
protected:
    void SetUp() override
    {
        // Must come first, so that the values below are set on top of the fixture's own.
        LohnlaufTest::SetUp();
        // The daily ceiling; the altersteilzeit cases multiply it by days, 30 x 136 = 4080 for
        // regular pay and 60 x 136 = 8160 for special payments.
        gHoechstbeitragsgrundlageTag = 136;
        // A global that the case Neugruendung sets to -1, so it is put back before each test.
        gBetriebsneugruendung = 0;
        z->mDNArt = 2;
        LohnkontoMonat& m = monat();
        m.SVTage = 30;
        m.Krankenkasse = 3;
        m.KrankenkasseKontonummer = QStringLiteral("123");
        // The bases share one value below the ceiling of 4080, so a case that raises, caps or
        // clears one of them shows it at once.
        m.BruttoLfd = 2023.5;
        m.BemessungSVlfd = 2023.5;
        m.BemessungWB = 2023.5;
        m.BemessungIESG = 2023.5;
        m.BemessungKammerumlage = 2023.5;
        m.BemessungDB = m.BemessungDZ = 2023.5;
        m.Netto = 1400;
    }
};

TEST_P(Zeilenwerte, Columns)
{
    const ZeilenFall& f = GetParam();
    AbrechnungsfensterRegeln::Fensterwerte w;
    f.setzen(*z, w);
    const Zeile zeile = Bilden(*z, w);
    f.pruefen(zeile.werte, *z);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenwerte,
    ::testing::Values(
        ZeilenFall{"SVGruppeOhneArtGibt105", [](LohnlaufZustand&, auto&) { gSVGruppeArt[2] = 0; /* the salaried group of the fixture */ },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) { EXPECT_EQ(r.DNGruppe, 105); }},
        ZeilenFall{"SVGruppeNull", [](LohnlaufZustand& z, auto&) {
                       // Group 0 clears what SetUp had filled: fund 3, its account number and the
                       // 2 in mDNArt, the last one in the state too.
                       z.Monat().SVGruppe = 0;
                       z.Monat().BemessungSVSZ = 100;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand& z) {
                       EXPECT_EQ(r.BemessungSVSZ, 0);
                       EXPECT_EQ(r.Krankenkasse, 0);
                       EXPECT_EQ(r.KrankenkasseKontonummer, QString());
                       EXPECT_EQ(r.DNArt, 0);
                       EXPECT_EQ(z.mDNArt, 0);
                   }},
        ZeilenFall{"TeilentgeltOhneSVTage", [](LohnlaufZustand& z, auto&) {
                       // Without insurance days the base stays 0 despite the amount of 300, yet
                       // the 5 days are still passed on, from index 0 to index 1 of the row.
                       z.Monat().SVTage = 0;
                       z.Monat().TeilentgeltBetrag[0] = 300;
                       z.Monat().TeilentgeltTage[0] = 5;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.BemessungTeilentgelt, 0);
                       EXPECT_EQ(r.TeilentgeltTage[1], 5);
                   }},
        ZeilenFall{"TeilentgeltArbeiter", [](LohnlaufZustand& z, auto& w) {
                       // Here the days come from the window's text field and the base from the
                       // hours amount at index 8.
                       w.txtTageTeilentgeltArbeiter = "4";
                       z.Monat().StundenBetrag[8] = 200;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.BemessungTeilentgelt, 200);
                       EXPECT_EQ(r.TeilentgeltTage[1], 4);
                   }},
        ZeilenFall{"EntschaedigungInsFolgejahr", [](LohnlaufZustand& z, auto&) {
                       z.mUEKEVerlaengerungstage = 30;
                       z.mUEKETageFolgejahr = 10;
                       z.Monat().Kuendigungsentschaedigung = 3000;
                       z.Monat().SZAnteilKuendigungsentschaedigung = 500;
                       z.Monat().Mitarbeitervorsorgebeitrag = 100;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       // The regular part is the compensation without its special-payment share,
                       // 3000 - 500 = 2500, split over 30 days and taken for the 10 in the next
                       // year: about 833.33. The share itself gives about 166.67. Neither is
                       // rounded.
                       EXPECT_DOUBLE_EQ(r.SVBemessungLfdJahresueberschreitend, 2500.0 / 30 * 10);
                       EXPECT_DOUBLE_EQ(r.SVBemessungSZJahresueberschreitend, 500.0 / 30 * 10);
                       EXPECT_DOUBLE_EQ(r.MVBemessungJahresueberschreitend, 1000);
                   }},
        ZeilenFall{"EntschaedigungInsFolgejahrVor2002", [](LohnlaufZustand& z, auto&) {
                       // For this year the same shares are cut to whole numbers: 166.67 becomes
                       // 166, which rounding would have made 167.
                       gAbrechnungsjahr = 2001;
                       z.mUEKEVerlaengerungstage = 30;
                       z.mUEKETageFolgejahr = 10;
                       z.Monat().Kuendigungsentschaedigung = 3000;
                       z.Monat().SZAnteilKuendigungsentschaedigung = 500;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.SVBemessungLfdJahresueberschreitend, 833);
                       EXPECT_EQ(r.SVBemessungSZJahresueberschreitend, 166);
                   }},
        ZeilenFall{"AltersteilzeitSonderzahlungen", [](LohnlaufZustand& z, auto&) {
                       // The 3000 is already more than what is left of the yearly ceiling, 8160 -
                       // 6000 = 2160, so the row gets 2160.
                       z.mATZSZVorher = 3000;
                       z.mSZBemessungVerbraucht = 6000;
                       z.Monat().BemessungSVSZ = 1000;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) { EXPECT_EQ(r.BemessungSVSZ, 60 * 136 - 6000); }},
        ZeilenFall{"AltersteilzeitLaufend", [](LohnlaufZustand& z, auto&) { z.mATZSVVorher = 5000; },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.BemessungSVlfd, 30 * 136);
                       EXPECT_EQ(r.BemessungWB, 30 * 136);
                       EXPECT_EQ(r.BemessungIESG, 30 * 136);
                       EXPECT_EQ(r.BemessungKammerumlage, 30 * 136);
                       EXPECT_EQ(r.BemessungNachtschicht, 0);
                   }},
        ZeilenFall{"Neugruendung", [](LohnlaufZustand&, auto&) { gBetriebsneugruendung = -1; },
                   [](const LohnkontoMonat& r, const LohnlaufZustand& z) {
                       EXPECT_EQ(r.BemessungDB, 0);
                       EXPECT_EQ(r.BemessungDZ, 0);
                       // The base is cleared in the state as well as in the row, so later steps
                       // that use the state agree with what is stored.
                       EXPECT_EQ(z.Monat().BemessungDB, 0);
                   }},
        ZeilenFall{"Nachzahlung", [](LohnlaufZustand& z, auto&) {
                       z.mNachzahlungen[0] = 100;
                       z.mNachzahlungen[3] = 12;
                       // Added to the regular base and rounded to cents: 2023.5 + 50.004 =
                       // 2073.504, stored as 2073.5. The tax grows likewise by the 12 from index
                       // 3, from 200 to 212.
                       z.mInsolvenzBemessung = 50.004;
                       z.mInsolvenzLA310 = 20;
                       z.Monat().LohnsteuerLfd = 200;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.BemessungSVlfd, 2073.5);
                       EXPECT_EQ(r.BemessungSVSZ, 20);
                       EXPECT_EQ(r.LohnsteuerLfd, 212);
                       EXPECT_EQ(r.SVausFreiemFuenftel, 0);
                   }},
        ZeilenFall{"NachzahlungMitSVDesFreienFuenftels", [](LohnlaufZustand& z, auto&) {
                       z.mNachzahlungen[0] = 1000;
                       z.txtSVEinbehalten[0] = QStringLiteral("180,00");
                       // This amount goes into the row as it is; the 180,00 withheld does not
                       // replace it.
                       z.mSVFreiesFuenftelNachzahlung = 36;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) { EXPECT_EQ(r.SVausFreiemFuenftel, 36); }},
        ZeilenFall{"ExekutionEinesNurSZLaufs", [](LohnlaufZustand& z, auto&) {
                       z.Monat().Bearbeitungsart = QStringLiteral("3");
                       z.Monat().EinbehaltBetrag[1] = 10;
                       z.Monat().EinbehaltText[1] = QStringLiteral("Exekution");
                       // What an earlier run withheld is added to this run's 10, making 40. Net
                       // pay falls by these 30 only, to 1370.
                       z.mExekutionVorher = 30;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       EXPECT_EQ(r.EinbehaltBetrag[1], 40);
                       EXPECT_EQ(r.EinbehaltText[1], QStringLiteral("Exekution"));
                       EXPECT_EQ(r.Netto, 1400 - 30);
                   }},
        ZeilenFall{"OhneSVTageBeiHaendischerSV", [](LohnlaufZustand& z, auto&) {
                       z.mLohnsteuerAbziehen = 1;
                       // Together with the line above this turns the 30 days into -1, so code that
                       // adds up or multiplies SVTage must reckon with a negative value.
                       z.Monat().Beschaeftigungsart = 21;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) { EXPECT_EQ(r.SVTage, -1); }},
        ZeilenFall{"Landarbeiterkammer", [](LohnlaufZustand& z, auto&) {
                       z.mLandarbeiterkammerpflicht = 1;
                       z.mBundesland = 9;
                       z.Monat().BemessungKammerumlage = 2000;
                       z.Monat().BemessungSVSZ = 500;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand&) {
                       // Both bases go into this one column, 2000 + 500, and the ordinary chamber
                       // base is emptied so that the pay is not counted under both.
                       EXPECT_EQ(r.BemessungLandarbeiterkammerumlage, 2500);
                       EXPECT_EQ(r.BemessungKammerumlage, 0);
                   }},
        ZeilenFall{"SonderzahlungenNeuGerechnet", [](LohnlaufZustand& z, auto&) {
                       LohnkontoMonat& m = z.Monat();
                       // Special pay is rebuilt from its parts and rounded: 1000.004 + 0 + 50
                       // gives 1050, in the row and in the state. The row's regular gross is what
                       // remains, 3073.5 - 1050 = 2023.5.
                       m.normaleSZBrutto = 1000.004;
                       m.freiwilligeAbfindung = 0;
                       m.Diensterfindung = 50;
                       m.BruttoLfd = 3073.5;
                       m.SVSZ = 170;
                       m.LohnsteuerNormaleSZ = 60;
                       m.Netto = 2200;
                   },
                   [](const LohnkontoMonat& r, const LohnlaufZustand& z) {
                       EXPECT_EQ(r.BruttoSZ, 1050);
                       EXPECT_EQ(z.Monat().BruttoSZ, 1050);
                       EXPECT_EQ(r.BruttoLfd, 2023.5);
                       EXPECT_EQ(r.NettoSZ, 50 + 1050 - 60 - 170);
                       // 870 is the NettoSZ of the line above; 2200 - 870 + 50 = 1380 is left as
                       // regular net pay.
                       EXPECT_EQ(r.Netto, 2200 - 870 + 50);
                       EXPECT_EQ(r.Bearbeitungsart, QStringLiteral("2"));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
