// The option texts of the employee row: golden positions for the window's controls, the kept
// positions, the apprenticeship text, and values that do not fit refused instead of shifting.
#include "masterdata/StammdatenOptionen.h"
#include "masterdata/StammdatenRegeln.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StammdatenOptionen;

namespace {

// stelle counts from 1, as the Stelle constants do, and the length of text decides how many
// positions are compared: {16, "1250"} covers positions 16 to 19.
struct Erwartet {
    int stelle;
    const char* text;
};

// setzen changes a default-constructed input, and erwartet lists just the slices that matter to
// the case. A position not listed goes unchecked, so a new option needs its own entry to be
// covered.
struct EinstellungenFall {
    const char* name;
    std::function<void(EinstellungenEingabe&)> setzen;
    std::vector<Erwartet> erwartet;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct when a case fails.
void PrintTo(const EinstellungenFall& f, std::ostream* os) { *os << f.name; }

QString neunzigNullen() { return QString(90, QLatin1Char('0')); }

const EinstellungenFall kEinstellungen[] = {
    {"NichtsAngehaktNeueZeile", [](EinstellungenEingabe&) {}, {{1, "0000000000000000000000000000000000000000000000000000"}, {53, "1"}, {54, "000000000000"}, {66, "11"}, {68, "00000000000000000000000"}}},
    {"Steuersatz12Komma5Angehakt", [](EinstellungenEingabe& e) {
         // The rate is written in hundredths of a percent, 12.5 becoming 1250, and only while
         // steuern[2] is ticked. The next row gives the same rate without the tick and expects
         // 0000.
         e.steuern[2] = 1;
         e.lohnsteuerProzentsatz = 12.5;
     }, {{16, "1250"}, {33, "1"}}},
    {"Steuersatz12Komma5NichtAngehakt", [](EinstellungenEingabe& e) { e.lohnsteuerProzentsatz = 12.5; }, {{16, "0000"}, {33, "0"}}},
    {"LandarbeiterfreibetragBeiArt2", [](EinstellungenEingabe& e) {
         // steuern[8] reaches position 39 only for certain kinds of employment: kind 2 drops the
         // tick, while kind 24 in the next row and kind 4 in the composed text further down keep
         // it.
         e.steuern[8] = 1;
         e.beschaeftigungsart = 2;
     }, {{39, "0"}}},
    {"LandarbeiterfreibetragBeiArt24", [](EinstellungenEingabe& e) {
         e.steuern[8] = 1;
         e.beschaeftigungsart = 24;
     }, {{39, "1"}}},
    {"DVAufrechtOhneAustritt", [](EinstellungenEingabe& e) { e.dv = 1; }, {{90, "0"}}},
    {"DVAufrechtMitAustritt", [](EinstellungenEingabe& e) {
         // The tick alone is not enough: position 90 becomes 1 only together with a leaving date,
         // as the row before shows with the same dv and no date.
         e.dv = 1;
         e.austrittsdatum = QDate(2010, 3, 31);
     }, {{90, "1"}}},
    {"SVGrauUndAnzeigenGrau", [](EinstellungenEingabe& e) {
         // The grey state 2 is treated differently by field. In sv it is kept as 2, so sv[3]
         // appears at position 4 and sv[9] at position 10, while a grey dnNichtAnzeigen is written
         // as 0 at position 14.
         e.sv[3] = 2;
         e.sv[9] = 2;
         e.dnNichtAnzeigen = 2;
         e.ferialpraktikant = 1;
     }, {{4, "2"}, {10, "2"}, {14, "0"}, {15, "1"}}},
    {"FrauUndMann", [](EinstellungenEingabe& e) { e.herrFrau = QStringLiteral("F"); }, {{53, "0"}}},
    {"HerrHeisstMann", [](EinstellungenEingabe& e) { e.herrFrau = QStringLiteral("H"); }, {{53, "1"}}},
    {"ArbeitstageUndFaelligkeit", [](EinstellungenEingabe& e) {
         // A grey day does not count as a working day: the trailing 2 comes out as 0, giving
         // 1111100. The due day is padded to two digits, 05, and the benefit days take a single
         // digit.
         e.tage = {1, 1, 1, 1, 1, 0, 2};
         e.entgeltFaellig = 5;
         e.sachbezuegeTage = 7;
     }, {{80, "1111100"}, {87, "05"}, {64, "7"}}},
    {"BRUProzentNurUeberNull", [](EinstellungenEingabe& e) { e.prozentsatz = 1; }, {{27, "0"}}},
    {"BRUProzent", [](EinstellungenEingabe& e) {
         // The tick at position 27 counts only when bru is above zero; the previous row leaves bru
         // at its default and expects 0.
         e.prozentsatz = 1;
         e.bru = 1.5;
     }, {{27, "1"}}},
    {"KlasseAusArt22", [](EinstellungenEingabe& e) {
         // The class and its two flags come from the rule function rather than from literals, so
         // this row also ties the rule to the text: kind 22 gives class 5 with both flags set,
         // hence 511.
         const auto k = StammdatenRegeln::BeschaeftigungsartEinordnen(22);
         e.beschaeftigtenklasse = k.klasse;
         e.keineUeberstunden = k.keineUeberstunden;
         e.keineMehrarbeit = k.keineMehrarbeit;
     }, {{20, "511"}}},
    {"ExekutionKeine", [](EinstellungenEingabe& e) { e.personenExekution = 3; }, {{12, "00"}}},
    {"ExekutionUnterhalt", [](EinstellungenEingabe& e) {
         // The first digit is the kind and the second the number of persons, so 1 and 3 give 13.
         // Without a kind the persons are dropped, which is why the row before expects 00 despite
         // its 3.
         e.artExekution = 1;
         e.personenExekution = 3;
     }, {{12, "13"}}},
    {"ExekutionSonstige", [](EinstellungenEingabe& e) { e.artExekution = 2; }, {{12, "20"}}},
    {"GespeicherteStellenBleiben45Nicht", [](EinstellungenEingabe& e) {
         // With a saved text of ones, a 1 in the result shows a position taken over from it and a
         // 0 one rebuilt from the input: 31, 67 and 70 to 74 are kept, 45, 75, 76 and 1 to 11 are
         // not. A saved text that is too short reads as 0 at the kept positions, so the next row
         // expects 00 at 66, not the default 11.
         QString alt(90, QLatin1Char('1'));
         alt[65] = QLatin1Char('0');  // position 66: the payroll run said "do not tell"
         e.gespeichert = alt;
     }, {{31, "1"}, {45, "0"}, {66, "01"}, {70, "11111"}, {75, "00"}, {1, "00000000000"}}},
    {"GespeicherterKurzerText", [](EinstellungenEingabe& e) { e.gespeichert = QStringLiteral("1"); }, {{66, "00"}, {31, "0"}}},
};

class EinstellungenTabelle : public ::testing::TestWithParam<EinstellungenFall> {};

} // namespace

TEST_P(EinstellungenTabelle, StellenWieErwartet)
{
    EinstellungenEingabe e;
    GetParam().setzen(e);
    const QString text = Einstellungen(e);
    // ASSERT ends the case here, because with a wrong length every later position would be shifted
    // and the slice failures would only add noise.
    ASSERT_EQ(text.size(), 90);
    for (const auto& [stelle, erwartet] : GetParam().erwartet) {
        const QString soll = QString::fromUtf8(erwartet);
        // QString::mid counts from 0, hence stelle - 1.
        EXPECT_EQ(text.mid(stelle - 1, soll.size()), soll) << "ab Stelle " << stelle;
    }
}

// GoogleTest builds the test name from this string, so case names must be unique and made of
// letters and digits; that is why a rate is spelled 12Komma5.
INSTANTIATE_TEST_SUITE_P(Faelle, EinstellungenTabelle, ::testing::ValuesIn(kEinstellungen),
                         [](const auto& info) { return std::string(info.param.name); });

// The salutation is a text field, not a box: only "F" gives "0" at position 53, so a woman with
// nothing ticked is the one whose text is all "0" but for the kept "11".
TEST(StammdatenOptionen, NichtsAngehaktGibtNeunzigNullenMitElfAn66)
{
    QString soll = neunzigNullen();
    soll.replace(65, 2, QStringLiteral("11"));
    EinstellungenEingabe e;
    e.herrFrau = QStringLiteral("F");
    EXPECT_EQ(Einstellungen(e), soll);
}

TEST(StammdatenOptionen, ZusammengesetzterTextLiestSichNachNamenZurueck)
{
    EinstellungenEingabe e;
    e.sv = {1, 0, 2, 1, 0, 0, 1, 0, 0, 2, 1};
    e.artExekution = 1;
    e.personenExekution = 4;
    e.steuern = {0, 1, 1, 0, 1, 1, 0, 1, 1};
    e.lohnsteuerProzentsatz = 20;
    e.beschaeftigungsart = 4;
    e.entgeltFaellig = 31;
    e.abfertigungNeu = 1;
    e.teilzeit = 1;
    e.sachbezuegeTage = 5;
    // A new row would get 11 at position 66. Saving zeros makes the later check for 0 prove that
    // the value came from the saved text.
    e.gespeichert = neunzigNullen();
    const QString t = Einstellungen(e);
    using namespace Stelle;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Zahl(t, Kammerumlage + i), e.sv[i]) << "chkSV " << i;
    EXPECT_EQ(Zahl(t, ArtExekution), 1);
    EXPECT_EQ(Zahl(t, PersonenExekution), 4);
    EXPECT_EQ(Zahl(t, LohnsteuerProzentsatz, 4), 2000);
    // steuern[1] to steuern[7] lie side by side from LohnsteuerAbziehen on, so index i is found at
    // i - 1. steuern[8] has a position of its own and is read separately below.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Zahl(t, LohnsteuerAbziehen + i - 1), e.steuern[i]) << "chkSteuern " << i;
    EXPECT_EQ(Zahl(t, Landarbeiterfreibetrag), 1);
    EXPECT_EQ(Zahl(t, EntgeltFaellig, 2), 31);
    EXPECT_EQ(Zahl(t, AbfertigungNeu), 1);
    EXPECT_EQ(Zahl(t, Teilzeit), 1);
    EXPECT_EQ(Zahl(t, SachbezugTage), 5);
    EXPECT_EQ(Zahl(t, Anrede), 1);
    EXPECT_EQ(Zahl(t, UrlaubMitteilen, 2), 0) << "aus der gespeicherten Zeile";
    // Reading one position past the 90 characters must yield '0' instead of an access outside the
    // string.
    EXPECT_EQ(Zeichen(t, 91), QLatin1Char('0')) << "jenseits des Textes";
}

namespace {

// The call is stored, not its result, so the exception arises inside EXPECT_THROW. Built directly
// in the table, it would escape while the statics are initialised and end the program.
struct FehlerFall {
    const char* name;
    std::function<QString()> zusammensetzen;
};
void PrintTo(const FehlerFall& f, std::ostream* os) { *os << f.name; }

// The upper limits are tested with the first value that no longer fits: 10 in one digit, 100 in
// two, a rate of 100 that would need the five digits 10000 in a field of four, 3 for a box that
// knows 0 to 2, and ten entries for nine slots. The rate cases tick steuern[2], since otherwise
// the rate would be ignored.
const FehlerFall kFehler[] = {
    {"SachbezugTage10", [] { EinstellungenEingabe e; e.sachbezuegeTage = 10; return Einstellungen(e); }},
    {"EntgeltFaellig100", [] { EinstellungenEingabe e; e.entgeltFaellig = 100; return Einstellungen(e); }},
    {"Steuersatz100Prozent", [] { EinstellungenEingabe e; e.steuern[2] = 1; e.lohnsteuerProzentsatz = 100; return Einstellungen(e); }},
    {"SteuersatzNegativ", [] { EinstellungenEingabe e; e.steuern[2] = 1; e.lohnsteuerProzentsatz = -1; return Einstellungen(e); }},
    {"KontrollwertDrei", [] { EinstellungenEingabe e; e.sv[0] = 3; return Einstellungen(e); }},
    {"Personen10", [] { EinstellungenEingabe e; e.artExekution = 1; e.personenExekution = 10; return Einstellungen(e); }},
    {"MonateSZ100", [] { UZWREingabe e; e.monateSZ = 100; return UZWRSonstiges(e); }},
    {"Lohnart100", [] { return VorschlaegeLohnarten({5, 100}); }},
    {"ZehnLohnarten", [] { return VorschlaegeLohnarten({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }},
};

class OptionenFehlerTabelle : public ::testing::TestWithParam<FehlerFall> {};

} // namespace

TEST_P(OptionenFehlerTabelle, WertDerNichtPasstWirdAbgelehnt)
{
    EXPECT_THROW(GetParam().zusammensetzen(), OptionFehler);
}

INSTANTIATE_TEST_SUITE_P(Faelle, OptionenFehlerTabelle, ::testing::ValuesIn(kFehler),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenOptionen, UZWRSonstiges)
{
    EXPECT_EQ(UZWRSonstiges({}), QString(20, QLatin1Char('0')));
    UZWREingabe e;
    e.monatsbezug = true;
    e.monateSZ = 12;
    e.uzAutomatisch = 6;
    e.wrAutomatisch = 11;
    e.wrLetzteSZImJahr = 1;
    e.ueberstundenBeruecksichtigen = 2;
    // The text splits into 1 for the monthly pay, 12, 06 and 11 as two-digit numbers, 1 for
    // wrLetzteSZImJahr, a 0 that nothing here sets, 2 for the overtime option, and ten zeros of
    // filling up to 20.
    EXPECT_EQ(UZWRSonstiges(e), QStringLiteral("11206111020000000000"));
}

namespace {

struct LehrzeitFall {
    const char* name;
    LehrzeitEingabe eingabe;
    const char* text;
};
void PrintTo(const LehrzeitFall& f, std::ostream* os) { *os << f.name; }

const QDate kEnde(2012, 8, 31);
// The first digit is the duration index plus one, the second the group. Index 2 with the helper's
// wage ticked gives 32, but a grey 2 in that field leaves group 1 and gives 31. A missing end date
// or index -1 yields 00 whatever the other fields hold.
const LehrzeitFall kLehrzeit[] = {
    {"OhneLehrzeitende", {QDate(), 2, 1, 30, 7}, "00"},
    {"OhneDauer", {kEnde, -1, 0, 0, 2}, "00"},
    {"Gruppe1", {kEnde, 0, 0, 0, 2}, "11"},
    {"Gruppe2Hilfsarbeiterlohn", {kEnde, 2, 1, 0, 2}, "32"},
    {"Gruppe2GrauZaehltNicht", {kEnde, 2, 2, 0, 2}, "31"},
    {"Gruppe3SVGruppe30", {kEnde, 4, 1, 30, 2}, "53"},
    {"Gruppe4Art7", {kEnde, 1, 0, 30, 7}, "24"},
    {"Gruppe5Art7MitHilfsarbeiterlohn", {kEnde, 3, 1, 30, 7}, "45"},
};

class LehrzeitTabelle : public ::testing::TestWithParam<LehrzeitFall> {};

} // namespace

TEST_P(LehrzeitTabelle, DauerUndGruppe)
{
    EXPECT_EQ(LehrzeitdauerUndGruppe(GetParam().eingabe), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Faelle, LehrzeitTabelle, ::testing::ValuesIn(kLehrzeit),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenOptionen, PflichtenSachbezugUndVorschlaege)
{
    // Two ticks give one digit each; a grey 2 counts as 0, and true as the third argument clears
    // both.
    EXPECT_EQ(PflichtenSachbezug(1, 1, false), QStringLiteral("11"));
    EXPECT_EQ(PflichtenSachbezug(0, 2, false), QStringLiteral("00"));
    EXPECT_EQ(PflichtenSachbezug(1, 1, true), QStringLiteral("00"));

    EXPECT_EQ(VorschlaegeLohnarten({}), QString(18, QLatin1Char('0')));
    // Empty slots are closed up: 3, 0, 12 and 99 become 03, 12, 99, and the rest is filled with
    // zeros. Reading back therefore returns the values in order but not in their former slots.
    const QString v = VorschlaegeLohnarten({3, 0, 12, 0, 0, 0, 0, 0, 99});
    EXPECT_EQ(v, QStringLiteral("031299000000000000"));
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ(VorschlaegeLesen(v), (std::array<int, 9>{3, 12, 99, 0, 0, 0, 0, 0, 0}));
}

TEST(StammdatenRegeln, KlasseJeBeschaeftigungsart)
{
    using K = StammdatenRegeln::Beschaeftigtenklasse;
    // Kinds 16 and 9 share class 4 and differ in one flag, so the whole struct is compared, not
    // just the class number. Kinds 0, 25 and 27 fall into class 0.
    const std::pair<int, K> faelle[] = {{0, {0, false, false}},  {1, {1, false, false}}, {7, {2, false, false}},
                                        {15, {3, false, false}}, {16, {4, false, true}}, {9, {4, false, false}},
                                        {22, {5, true, true}},   {23, {6, false, false}}, {25, {0, false, false}},
                                        {26, {2, false, false}}, {27, {0, false, false}}};
    for (const auto& [art, klasse] : faelle)
        EXPECT_EQ(StammdatenRegeln::BeschaeftigungsartEinordnen(art), klasse) << "Art " << art;
}
