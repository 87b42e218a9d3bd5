/*
 * Pins down payroll helpers for rounding, amount and date texts, path checks, lists, pointer,
 * waiting and text encoding, mostly by running tables of inputs against exact expected results.
 * Random amounts add a second check: the fast rounding and formatting must match a slower route
 * over decimal digits. Many helpers write back to the variable they are given, so several tests
 * compare both the return value and the variable afterwards. Date tests run on a fixture because
 * they read the global accounting year; the others use plain TEST. The pointer and waiting tests
 * work on the running Qt application.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/Gebietsschema.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <random>

using namespace basLohn;

namespace {
// Literals with umlauts, ß or € go through here as UTF-8, so the expected texts do not depend on a
// local 8-bit encoding.
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The helpers that read the context (accounting year) run with the fixture.
class basLohnKontext : public orvtest::OrvTest {
protected:
    // The base set-up runs first, so the year and month assigned here are the ones the test body
    // sees. Each test gets them afresh, which lets a test change the year without affecting the
    // next one.
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
    }
};

// Halves go away from zero on the decimal value, not the binary one. The double for 1.005 lies
// slightly below 1.005, yet 1.01 is expected, and -0.005 gives -0.01. The last entry,
// 0.0049999999999999999, is the same double as 0.005 and therefore gives 0.01. EXPECT_EQ compares
// exactly, so the result must be the very double that the expected literal yields, as with 0.1 +
// 0.2 and 0.3.
TEST(basLohnRunden, StandardRoundingCases)
{
    struct Fall { double wert; double erwartet; };
    const Fall faelle[] = {
        {2.345, 2.35},  {-2.345, -2.35}, {1.005, 1.01},   {0.004, 0.0},  {0.005, 0.01},
        {-0.005, -0.01}, {1.015, 1.02},  {2.675, 2.68},   {0.0, 0.0},    {1234.5, 1234.5},
        {0.285, 0.29},  {1.255, 1.26},   {8.325, 8.33},   {-8.325, -8.33}, {99.995, 100.0},
        {0.1 + 0.2, 0.3}, {21474836.475, 21474836.48}, {123456789012.345, 123456789012.35},
        {1e15, 1e15},   {1.23456789012345e20, 1.23456789012345e20}, {0.0049999999999999999, 0.01},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Runden(f.wert), f.erwartet) << f.wert;
        EXPECT_EQ(RundenDouble(f.wert), f.erwartet) << f.wert;
    }
}

// Text is read with a decimal comma. A null variant and an empty string raise the same type error
// as "abc" instead of counting as zero, unlike ZahlAusText and TextInCent, which give 0 for such
// text.
TEST(basLohnRunden, VariantArgument)
{
    EXPECT_EQ(Runden(QVariant(QStringLiteral("2,345"))), 2.35);
    EXPECT_EQ(Runden(QVariant(7)), 7.0);
    EXPECT_THROW(Runden(QVariant()), vb::Typenkonflikt);
    EXPECT_THROW(Runden(QVariant(QString())), vb::Typenkonflikt);
    EXPECT_THROW(Runden(QVariant(QStringLiteral("abc"))), vb::Typenkonflikt);
}

TEST(basLohnRunden, FastPathMatchesDecimalDefinition)
{
    // The fast rounding must give exactly what the decimal definition gives, for amounts of
    // every size and for values sitting on or next to half a cent.
    std::mt19937_64 zufall(20100315);
    std::uniform_real_distribution<double> betrag(-1e7, 1e7);
    // Needs 64 bits: the half-cent cases multiply by 10, and 2000000000 * 10 no longer fits in 32.
    std::uniform_int_distribution<int64_t> cent(-2000000000LL, 2000000000LL);
    std::uniform_int_distribution<int> exponent(-4, 14);
    // The decimal route returns whole cents as digits without a sign. For 2.345 that is "235", and
    // "235e-2" read by strtod gives the double nearest to 2.35. The sign is put back from w,
    // except when the digits are "0".
    auto langsam = [](double w) {
        const std::string d = vb::RundenAufStellenDezimal(w, 2);
        return (w < 0 && d != "0" ? -1.0 : 1.0) * std::strtod((d + "e-2").c_str(), nullptr);
    };
    // The four kinds of value take turns, and the fixed seed makes a failing value come up again
    // on the next run.
    for (int i = 0; i < 300000; ++i) {
        double w;
        switch (i % 4) {
        case 0: w = betrag(zufall); break;
        // A drawn 234 becomes 2345 / 1000 = 2.345, so each value has a 5 in the third decimal
        // place.
        case 1: w = (cent(zufall) * 10 + 5) / 1000.0; break;       // half cents
        // Moves one representable double away from the half cent. The i & 8 test changes direction
        // every eight rounds, so both neighbours are covered.
        case 2: w = std::nextafter((cent(zufall) * 10 + 5) / 1000.0, (i & 8) ? 1e300 : -1e300); break;
        // The factor runs from 1e-11 to 1e7, which spreads the amounts from tiny fractions of a
        // cent up to about 1e14.
        default: w = betrag(zufall) * std::pow(10.0, exponent(zufall) - 7); break;
        }
        ASSERT_EQ(Runden(w), langsam(w)) << std::hexfloat << w;
    }
}

// An amount that rounds to zero gives an empty text, not "0,00". Rounding comes before grouping,
// so 999.999 becomes "1.000,00". Very large values keep 15 significant digits and are filled up
// with zeros, as the last entry shows.
TEST(basLohnBetrag, FormatsAmounts)
{
    struct Fall { double wert; const char* text; };
    const Fall faelle[] = {
        {0.0, ""},           {0.004, ""},           {-0.004, ""},         {-1234.5, "-1.234,50"},
        {1234.5, "1.234,50"}, {0.5, "0,50"},         {1.005, "1,01"},     {999.999, "1.000,00"},
        {1234567.891, "1.234.567,89"}, {-0.01, "-0,01"}, {100, "100,00"},
        {1e15, "1.000.000.000.000.000,00"}, {1.23456789012345678e20, "123.456.789.012.346.000.000,00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(BetragFormatierenDouble(f.wert), QString::fromUtf8(f.text)) << f.wert;
        // The const reference selects the form that leaves its argument alone; the form for a
        // writable double rounds the caller's variable.
        EXPECT_EQ(BetragFormatieren(static_cast<const double&>(f.wert)), QString::fromUtf8(f.text));
    }
}

TEST(basLohnBetrag, FastAmountTextMatchesDecimalDefinition)
{
    // the amount text straight from whole cents must equal the text built from the decimal
    // definition of the rounding, and the general pattern reader must agree with both
    std::mt19937_64 zufall(15032010);
    std::uniform_real_distribution<double> betrag(-1e6, 1e6);
    std::uniform_int_distribution<int> exponent(-3, 15);
    const QString muster = QStringLiteral("#,##0.00;-#,##0.00");
    for (int i = 0; i < 100000; ++i) {
        double w = betrag(zufall);
        // Values on thousandths, shifted by 0.005 up or down: about one in ten lands on a half
        // cent, such as 12.350 + 0.005 = 12.355. The other branch scales by 1e-9 to 1e9 to vary
        // the number of digits and groups.
        if (i % 3 == 1)
            w = std::round(w * 1000.0) / 1000.0 + ((i & 4) ? 0.005 : -0.005);
        else if (i % 3 == 2)
            w *= std::pow(10.0, exponent(zufall) - 6);
        const std::string d = vb::RundenAufStellenDezimal(w, 2);
        const QString erwartet = d == "0" ? QString() : vb::ZiffernAlsText(d, 2, true, w < 0);
        ASSERT_EQ(BetragFormatierenDouble(w), erwartet) << std::hexfloat << w;
        // Zero is left out here because the pattern writes "0,00" for it, while
        // BetragFormatierenDouble gives an empty text.
        if (d != "0") {
            ASSERT_EQ(vb::Format(w, muster), erwartet) << std::hexfloat << w;
        }
    }
}

// Formatting a writable double also stores the rounded amount in it, so later sums use what was
// displayed: 2.345 becomes 2.35, and 0.004 becomes 0. Constants and temporaries are accepted too
// and just yield the text.
TEST(basLohnBetrag, FormattingRoundsTheCallersVariable)
{
    double w = 0.004;
    EXPECT_EQ(BetragFormatieren(w), "");
    EXPECT_EQ(w, 0.0);
    w = 2.345;
    EXPECT_EQ(BetragFormatieren(w), "2,35");
    EXPECT_EQ(w, 2.35);
    const double c = 2.345;
    EXPECT_EQ(BetragFormatieren(c), "2,35");
    EXPECT_EQ(BetragFormatieren(2.345 * 2), "4,69");
}

TEST(basLohnCent, CentsAndAmountTexts)
{
    // Like the formatting, this rounds the caller's variable: 12.345 becomes 12.35 and the text is
    // "1235". Zero cents give an empty text.
    double w = 12.345;
    EXPECT_EQ(BetragInCentText(w), "1235");
    EXPECT_EQ(w, 12.35);
    w = -0.5;
    EXPECT_EQ(BetragInCentText(w), "-50");
    w = 0.004;
    EXPECT_EQ(BetragInCentText(w), "");
    EXPECT_EQ(w, 0.0);
    // The largest result is 2147483647, the 32-bit maximum; one cent more overflows.
    EXPECT_EQ(BetragInCentText(21474836.47), "2147483647");
    EXPECT_THROW(BetragInCentText(21474836.48), vb::Ueberlauf);

    struct TextFall { const char* text; int64_t cent; };
    // Half cents behave differently by size. Small amounts go to the even cent: 12.5 gives 12 and
    // 13.5 gives 14. The large ones go up: 2147000000.5 gives 2147000001 and 3000000012.5 gives
    // 3000000013. Empty or unreadable text counts as 0, and results may exceed 32 bits, unlike
    // BetragInCentText.
    const TextFall texte[] = {
        {"12,5", 1250}, {"1.234,56", 123456}, {"-0,005", 0}, {"0,125", 12}, {"0,135", 14},
        {"", 0},        {"abc", 0},           {"21.470.000,005", 2147000001}, {"-7", -700},
        {"30.000.000,125", 3000000013},
    };
    for (const auto& f : texte)
        EXPECT_EQ(TextInCent(U(f.text)), f.cent) << f.text;
    // That would be 1e16 cents, which int64_t could still hold, so the limit is tighter than the
    // return type.
    EXPECT_THROW(TextInCent(U("100.000.000.000.000")), vb::Ueberlauf);

    struct CentFall { const char* text; double betrag; const char* formatiert; const char* alsText; };
    // The leading number is read and the rest ignored, so "12x" is 12 cents, or 0.12, and text
    // without a leading number is 0. Both text forms leave zero empty.
    const CentFall cents[] = {
        {"12345", 123.45, "123,45", "123,45"}, {" -500", -5, "-5,00", "-5,00"}, {"0", 0, "", ""},
        {"", 0, "", ""},                       {"abc", 0, "", ""},           {"12x", 0.12, "0,12", "0,12"},
        {"123456789", 1234567.89, "1.234.567,89", "1.234.567,89"},
    };
    for (const auto& f : cents) {
        EXPECT_EQ(CentInBetrag(U(f.text)), f.betrag) << f.text;
        EXPECT_EQ(CentFormatieren(U(f.text)), U(f.formatiert)) << f.text;
        EXPECT_EQ(CentAlsBetragstext(U(f.text)), U(f.alsText)) << f.text;
    }

    struct ZahlFall { const char* text; double wert; };
    // Here the text must be a number as a whole: "1,2,3" gives 0 instead of its leading part.
    // Grouping dots are accepted.
    const ZahlFall zahlen[] = {{"1.234,50", 1234.5}, {"", 0}, {"12,5", 12.5}, {"-3", -3}, {"1,2,3", 0}, {"x", 0}};
    for (const auto& f : zahlen)
        EXPECT_EQ(ZahlAusText(U(f.text)), f.wert) << f.text;
}

TEST(basLohnBetrag, TabbedAndCountTexts)
{
    // Whether the field stays empty is decided before rounding: 0.004 is not zero and prints
    // "0,00", while an exact 0 leaves just the tab.
    EXPECT_EQ(BetragMitTab(0.004), "0,00\t");
    EXPECT_EQ(BetragMitTab(0), "\t");
    EXPECT_EQ(BetragMitTab(-1234.5), "-1.234,50\t");
    EXPECT_EQ(MitTab(QVariant()), "\t");
    EXPECT_EQ(MitTab(QVariant(QString())), "\t");
    // A number in a variant is written plainly, with a decimal comma but without grouping or a
    // fixed two decimals, unlike BetragMitTab.
    EXPECT_EQ(MitTab(QVariant(1234.5)), "1234,5\t");
    EXPECT_EQ(MitTab(QVariant(U("Wien"))), "Wien\t");
    EXPECT_EQ(MitTab(QVariant(QDate(2010, 3, 5))), "05.03.2010\t");
    EXPECT_EQ(NullUnterdruecken(QVariant(0)), "");
    EXPECT_EQ(NullUnterdruecken(QVariant(7)), "7");
    EXPECT_EQ(NullUnterdruecken(QVariant(U("12"))), "12");
    EXPECT_EQ(NullUnterdruecken(QVariant(U(""))), "");
}

TEST_F(basLohnKontext, ReadsDateTexts)
{
    // The field danach is the caller's text after the call, since reading a date can change it.
    struct Fall { const char* text; QDate datum; const char* danach; };
    // A missing year is taken from the accounting year and added to the text: "1.2" becomes
    // "1.2.2010". The years 1850 and 1888 are replaced by it in the date, while the text stays. So
    // "29.2.1888" means 29 February 2010, which does not exist and becomes 1 March. In contrast,
    // "31.2.2010" gives no date. Letters come back in upper case even when no date is found.
    const Fall faelle[] = {
        {"1.2", QDate(2010, 2, 1), "1.2.2010"},       {"12.3.", QDate(2010, 3, 12), "12.3.2010"},
        {"12.12", QDate(2010, 12, 12), "12.12.2010"}, {"1.", QDate(), "1."},
        {"12.2010", QDate(), "12.2010"},              {"1.2.05", QDate(2005, 2, 1), "1.2.05"},
        {"1.2.1850", QDate(2010, 2, 1), "1.2.1850"},  {"31.2.2010", QDate(), "31.2.2010"},
        {"", QDate(), ""},                            {"05.03.2010", QDate(2010, 3, 5), "05.03.2010"},
        {"1.2.99", QDate(1999, 2, 1), "1.2.99"},      {"29.2.1888", QDate(2010, 3, 1), "29.2.1888"},
        {"a.b.c", QDate(), "A.B.C"},                  {"1..", QDate(), "1.."},
        {"12.3.2010x", QDate(), "12.3.2010X"},         {"1.2.3.4", QDate(), "1.2.3.4"},
    };
    for (const auto& f : faelle) {
        QString text = U(f.text);
        EXPECT_EQ(DatumAusText(text), f.datum) << f.text;
        EXPECT_EQ(text, U(f.danach)) << f.text;
    }
    QString text = U("1.2");
    EXPECT_EQ(JahrAusDatumstext(text), 2010);
    EXPECT_EQ(text, "1.2.2010");
    EXPECT_EQ(JahrAusDatumstext(U("31.2.2010")), 0);
    // The number is the day serial minus 30000: 1 January 2010 is 40179, giving 10179.
    EXPECT_EQ(DatumstextAlsZahl(U("01.01.2010")), 10179);
    EXPECT_EQ(DatumstextAlsZahl(U("")), 0);
    // This day has serial 30000, so the subtraction would give 0, the result for an empty text;
    // -30000 is expected in its place.
    EXPECT_EQ(DatumstextAlsZahl(U("18.02.1982")), -30000);
    // Serial 62768 minus 30000 is 32768, one more than a signed 16-bit number can hold.
    EXPECT_THROW(DatumstextAlsZahl(U("06.11.2071")), vb::Ueberlauf);
    // Changing the year between calls shows that it is read on each call and not kept from the
    // first.
    gAbrechnungsjahr = 2009;
    EXPECT_EQ(DatumAusText(U("29.2.1888")), QDate(2009, 3, 1));
}

// Dates and day serials follow the same rule: a serial of zero or below gives an empty text, as
// does an invalid date.
TEST(basLohnDatum, FormatsDates)
{
    EXPECT_EQ(DatumFormatieren(QDate(2010, 3, 5)), "05.03.2010");
    EXPECT_EQ(DatumFormatieren(QDate()), "");
    EXPECT_EQ(DatumFormatieren(QDate(1899, 12, 30)), "");  // serial 0
    EXPECT_EQ(DatumFormatieren(QDate(1899, 12, 1)), "");   // negative serial
    EXPECT_EQ(DatumFormatieren(40179.0), "01.01.2010");
    EXPECT_EQ(DatumFormatieren(0.0), "");
    EXPECT_EQ(DatumFormatieren(-3.0), "");
}

TEST(basLohnTexte, TextAndListHelpers)
{
    EXPECT_EQ(ZeichenEntfernen(U("1.234,50"), U(".,")), "123450");
    EXPECT_EQ(ZeichenEntfernen(U("aAbB"), U("a")), "AbB");

    // An empty path stays empty, because a lone separator would point to the root. The separator
    // follows the style of the path, is added to the caller's variable as well, and is not doubled
    // when already there.
    QString pfad;
    EXPECT_EQ(BackslashAnfuegen(pfad), "");
    EXPECT_EQ(pfad, "");
    pfad = U("C:\\Daten");
    EXPECT_EQ(BackslashAnfuegen(pfad), U("C:\\Daten\\"));
    EXPECT_EQ(pfad, U("C:\\Daten\\"));
    EXPECT_EQ(BackslashAnfuegen(pfad), U("C:\\Daten\\"));
    pfad = U("/home/orv/daten");
    EXPECT_EQ(BackslashAnfuegen(pfad), U("/home/orv/daten/"));

    // The number is the highest index, not a count, and every field is followed by the separator.
    // Index 3 on two entries therefore gives "a#b#" plus two empty fields, "a#b###", and -1 gives
    // nothing.
    const QStringList ab = {U("a"), U("b")};
    QString trenner = U("#");
    EXPECT_EQ(FelderVerbinden(ab, 1, trenner), "a#b#");
    EXPECT_EQ(FelderVerbinden(ab, 3, trenner), "a#b###");
    EXPECT_EQ(FelderVerbinden(ab, 0, trenner), "a#");
    EXPECT_EQ(FelderVerbinden(ab, -1, trenner), "");
    // An empty separator is replaced by a tab, and the caller's variable receives the tab too.
    trenner.clear();
    EXPECT_EQ(FelderVerbinden(ab, 1, trenner), "a\tb\t");
    EXPECT_EQ(trenner, "\t");
    EXPECT_THROW(FelderVerbinden(ab, 101, U("#")), vb::Laufzeitfehler);
    // Index 100 is the highest accepted: two letters plus 101 separators make 103 characters.
    EXPECT_EQ(FelderVerbinden(ab, 100, U("#")).size(), 2 + 101);

    struct Schalter { const char* text; int stelle; int wert; };
    // Positions count from 1. A digit other than 0 gives 1; a zero, a letter, a blank or a
    // position outside the text gives 0.
    const Schalter schalter[] = {{"0152", 3, 1}, {"0152", 1, 0}, {"0152", 5, 0}, {"0152", 0, 0},
                                 {"0152", 2, 1}, {"0x9 ", 2, 0}, {"0x9 ", 3, 1}, {"0x9 ", 4, 0}, {"", 1, 0}};
    for (const auto& f : schalter)
        EXPECT_EQ(SchalterAnStelle(U(f.text), static_cast<uint8_t>(f.stelle)), f.wert) << f.text << f.stelle;

    QStringList liste = {U("x")};
    // The number is again the highest index, so 3 makes four entries, the new ones empty. A
    // smaller index does not shrink the list, so nothing stored is lost.
    ArrayErweitern(liste, 3);
    EXPECT_EQ(liste, QStringList({U("x"), "", "", ""}));
    ArrayErweitern(liste, 1);
    EXPECT_EQ(liste.size(), 4);

    QString a = U("a"), b = U("b");
    Tauschen(a, b);
    EXPECT_EQ(a, "b");
    EXPECT_EQ(b, "a");
    double x = 1, y = 2;
    Tauschen(x, y);
    EXPECT_EQ(x, 2);
}

// The text is put into upper case in the caller's variable and then searched with case respected.
// A lower-case search letter such as "a" therefore finds nothing.
TEST(basLohnTexte, CountsCharactersInUpperCasedText)
{
    QString text = U("a.b.c");
    EXPECT_EQ(ZeichenZaehlen(text, U(".")), 2);
    EXPECT_EQ(text, "A.B.C");
    QString klein = U("abc");
    EXPECT_EQ(ZeichenZaehlen(klein, U("a")), 0);
    EXPECT_EQ(ZeichenZaehlen(U("straße"), U("ß")), 1);  // no "SS" in the upper-cased text
}

TEST(basLohnTexte, NameChecks)
{
    // The result is a VB truth value: -1 for true and 0 for false.
    struct Fall { const char* text; int16_t kurz; };
    // Umlauts, dots and an empty text pass. Blank, hyphen, underscore, colon, slash and é each
    // cause a refusal, so paths fail here that VerzeichnisnameZulaessig accepts.
    const Fall faelle[] = {
        {"", -1},                   {"C:\\Lohn\\Export_1\\", 0}, {"\\\\Server\\Freigabe\\", 0},
        {":C\\", 0},                 {"C:\\Mein Ordner\\", 0},      {"C:\\Daten.alt\\", 0},
        {"C:\\Lohn-Daten\\", 0},     {"C:\\Bestätigung\\", 0},     {"/home/orv/export/", 0},
        {"Meldungen.txt", -1},       {"Kostenträger.txt", -1},     {"Kosten Stelle.txt", 0},
        {"LZ-2010.txt", 0},          {"ÄÖÜäöü.TXT", -1},           {"a_b", 0},
        {"C:", 0},                  {"Café.txt", 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KurzbezeichnungZulaessig(U(f.text)), f.kurz) << f.text;
}

// The rule for a remembered directory: what a path on this system holds passes (the user's data
// directory under "~/.local/share/Orv-Lohn/", blanks, umlauts, drive and network paths); what a
// setting, a command line or an exchange program would read as something else does not.
struct VerzeichnisFall {
    // Becomes the last part of the test name, so it must be unique and consist of ASCII letters,
    // digits and underscores.
    const char* name;
    const char* pfad;
    bool zulaessig;
};

// GoogleTest finds this function through the parameter's type and prints the case name instead of
// the raw bytes of the struct. It has to stay in the same namespace as VerzeichnisFall.
void PrintTo(const VerzeichnisFall& f, std::ostream* os) { *os << f.name; }

class basLohnVerzeichnisname : public ::testing::TestWithParam<VerzeichnisFall> {};

TEST_P(basLohnVerzeichnisname, Regel)
{
    const VerzeichnisFall& f = GetParam();
    EXPECT_EQ(VerzeichnisnameZulaessig(U(f.pfad)), f.zulaessig ? vb::vbTrue : vb::vbFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, basLohnVerzeichnisname,
    ::testing::Values(
        VerzeichnisFall{"Leer", "", true},
        VerzeichnisFall{"Datenverzeichnis_des_Benutzers", "/home/anna/.local/share/Orv-Lohn/DatenLohn/", true},
        VerzeichnisFall{"Laufwerkspfad", "C:\\Lohn\\Export_1\\", true},
        VerzeichnisFall{"Netzpfad", "\\\\Server\\Freigabe\\", true},
        VerzeichnisFall{"Laufwerk_allein", "C:", true},
        VerzeichnisFall{"Blank_im_Namen", "C:\\Mein Ordner\\", true},
        VerzeichnisFall{"Punkt_im_Namen", "C:\\Daten.alt\\", true},
        VerzeichnisFall{"Bindestrich", "C:\\Lohn-Daten\\", true},
        VerzeichnisFall{"Umlaute_und_scharfes_s", "/home/anna/Gehälter/Größe/Bestätigung/", true},
        VerzeichnisFall{"Buchstabe_einer_anderen_Sprache", "/home/josé/Lohn/", true},
        VerzeichnisFall{"Akzent_als_eigenes_Zeichen", "/home/jose\u0301/Lohn/", true},
        VerzeichnisFall{"Heimatverzeichnis_mit_Domaene", "/home/anna@firma.at/Lohn/", true},
        VerzeichnisFall{"Plus_und_Komma", "/srv/Lohn+Gehalt,2010/", true},
        VerzeichnisFall{"Einzelner_Punkt_als_Name", "/home/anna/./Lohn/", true},
        VerzeichnisFall{"Drei_Punkte_als_Name", "/home/anna/.../", true},
        VerzeichnisFall{"Pfad_einer_Datei", "/home/anna/Zeiten/Zeiten März 2010.txt", true},
        VerzeichnisFall{"Doppelpunkt_im_Pfad", "/mnt/a:b/", true},
        VerzeichnisFall{"Doppelpunkt_am_Anfang", ":C\\", false},
        VerzeichnisFall{"Raute_trennt_die_gemerkten_Werte", "/home/anna/Lohn#2/", false},
        VerzeichnisFall{"Doppeltes_Anfuehrungszeichen", "/home/anna/\"Lohn\"/", false},
        VerzeichnisFall{"Apostroph", "/home/anna/Anna's/", false},
        VerzeichnisFall{"Gravis", "/home/anna/`id`/", false},
        VerzeichnisFall{"Strichpunkt", "/tmp/a;b/", false},
        VerzeichnisFall{"Senkrechter_Strich", "/tmp/a|b/", false},
        VerzeichnisFall{"Und_Zeichen", "/tmp/a&b/", false},
        VerzeichnisFall{"Dollar", "/tmp/$HOME/", false},
        VerzeichnisFall{"Stern", "/tmp/*/", false},
        VerzeichnisFall{"Fragezeichen", "/tmp/a?/", false},
        VerzeichnisFall{"Spitze_Klammern", "/tmp/<a>/", false},
        VerzeichnisFall{"Runde_Klammern", "/tmp/Lohn (alt)/", false},
        VerzeichnisFall{"Eckige_Klammern", "/tmp/Lohn[1]/", false},
        VerzeichnisFall{"Tilde_wird_nicht_aufgeloest", "~/Lohn/", false},
        VerzeichnisFall{"Prozent", "/tmp/%TEMP%/", false},
        VerzeichnisFall{"Waehrungszeichen", "/tmp/Lohn€/", false},
        VerzeichnisFall{"Zeilenumbruch", "/tmp/a\nb/", false},
        VerzeichnisFall{"Tabulator", "/tmp/a\tb/", false},
        VerzeichnisFall{"Geschuetztes_Leerzeichen", "/tmp/a\u00a0b/", false},
        VerzeichnisFall{"Richtungsumkehr", "/tmp/a\u202eb/", false},
        VerzeichnisFall{"Uebergeordnetes_Verzeichnis", "/home/anna/../bert/", false},
        VerzeichnisFall{"Uebergeordnetes_Verzeichnis_am_Anfang", "..\\Lohn\\", false},
        VerzeichnisFall{"Uebergeordnetes_Verzeichnis_am_Ende", "/home/anna/..", false},
        VerzeichnisFall{"Blank_am_Namensende", "/home/anna/Lohn /", false},
        VerzeichnisFall{"Blank_am_Namensanfang", "/home/anna/ Lohn/", false},
        VerzeichnisFall{"Nur_ein_Blank", " ", false}),
    [](const ::testing::TestParamInfo<VerzeichnisFall>& info) { return std::string(info.param.name); });

TEST(basLohnMauszeiger, SetsTheScreensPointer)
{
    MauszeigerSetzen(11);
    EXPECT_EQ(Mauszeiger(), 11);
    // Stops the test here if no pointer is set, because the next line dereferences it.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    MauszeigerSetzen(11);  // a property, not a stack: one reset clears it
    MauszeigerSetzen(1);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // Besides checking the reset, this leaves the application-wide pointer unset for later tests.
    MauszeigerSetzen(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Mauszeiger(), 0);
}

TEST(basLohnWarten, WaitsAndOptionallyRunsEvents)
{
    // The timer is due after 10 ms, well within the first wait of 100 ms. It still must not fire,
    // because timers need the event loop. The second wait processes events, so the overdue timer
    // runs then.
    bool gelaufen = false;
    QTimer::singleShot(10, [&] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    Warten(0.1);
    // Checks just the lower bound, since a busy machine may take longer.
    EXPECT_GE(uhr.elapsed(), 100);
    EXPECT_FALSE(gelaufen);  // no window messages without the second argument
    Warten(0.05, true);
    EXPECT_TRUE(gelaufen);
}

TEST(basLohnVerschluesseln, RoundTripAndLayout)
{
    const QString schluessel = U("4F1A9C2");
    QString klartext;
    // Codes 0 and 255 are left out: the encoding adds modulo 255, where both count the same and
    // could not be told apart.
    for (int c = 1; c <= 254; ++c)
        klartext += vb::Chr(c);
    // Collects the different outputs; a start value that stayed the same would leave a single
    // entry after 40 rounds.
    QSet<QString> ausgaben;
    for (int i = 0; i < 40; ++i) {
        const QString hex = TextVerschluesseln(schluessel, klartext);
        // Two characters for the start value and two for each encoded one: 254 characters give
        // 510.
        ASSERT_EQ(hex.size(), 2 + 2 * klartext.size());
        for (QChar c : hex)
            ASSERT_TRUE(c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << hex.toStdString();
        EXPECT_EQ(TextEntschluesseln(schluessel, hex), klartext);
        ausgaben.insert(hex);
        // a blank marks every one-digit value: after the start value, before an encoded value
        const int start = hex.left(2).trimmed().toInt(nullptr, 16);
        // The start value has its blank behind the digit, as in "5 ", while encoded values have it
        // in front. Decoding must accept both.
        EXPECT_EQ(hex[1] == u' ', start < 16);
        for (int p = 2; p < hex.size(); p += 2)
            EXPECT_EQ(hex[p] == u' ', hex.mid(p, 2).trimmed().toInt(nullptr, 16) < 16);
    }
    EXPECT_GT(ausgaben.size(), 1);  // random start value
    // A text too short for a full start value decodes to an empty text, whereas a pair that is not
    // hexadecimal raises an error.
    EXPECT_EQ(TextEntschluesseln(schluessel, U("A")), "");
    EXPECT_THROW(TextEntschluesseln(schluessel, U("A1ZZ")), vb::Typenkonflikt);
}

// The random start value rules out comparing encoder output with a fixed text, so the layout is
// pinned through the decoder. It runs the steps backwards: B3 is 179, xor 49 is 130, minus the
// start value 65 is 65, 'A'. For the next character the previous encoded value takes the place of
// the start value: C4 is 196, xor 49 is 245, minus 179 is 66, 'B'.
TEST(basLohnVerschluesseln, KnownEncoding)
{
    // start value 0x41, key "1": 'A' (65) -> (65 + 65) mod 255 = 130, xor '1' (49) = 179 = B3;
    // then 'B' (66) -> (66 + 179) mod 255 = 245, xor 49 = 196 = C4
    EXPECT_EQ(TextEntschluesseln(U("1"), U("41B3C4")), "AB");
    // a one-digit value is written after a blank: start 5, 'A' -> 70 xor 49 = 119 = 77
    EXPECT_EQ(TextEntschluesseln(U("1"), U("5 77")), "A");
}
