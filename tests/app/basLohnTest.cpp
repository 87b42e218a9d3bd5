/*
 * Checks how amounts are rounded to whole cents, with halves going away from zero, and how they
 * are turned into text with a dot for thousands and a comma for decimals. The rounding is tested
 * on fixed cases first and then against a slow decimal calculation on random values. The
 * formatting cases build on it, because an amount is rounded before it becomes text. Results are
 * compared exactly, without a tolerance.
 */
#include <gtest/gtest.h>
#include "app/basLohn.h"
#include "platform/vb.h"

#include <random>

using namespace basLohn;

TEST(basLohnRunden, StandardRoundingCases)
{
    // The decimal value as written decides, not its binary neighbour: 1.005 is stored slightly
    // below the half cent and still has to give 1.01.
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

TEST(basLohnRunden, VariantArgument)
{
    EXPECT_EQ(Runden(QVariant(QStringLiteral("2,345"))), 2.35);
    EXPECT_EQ(Runden(QVariant(7)), 7.0);
    // Null, empty text and text that is no number all throw; none of them counts as zero.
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
    std::uniform_int_distribution<int64_t> cent(-2000000000LL, 2000000000LL);
    std::uniform_int_distribution<int> exponent(-4, 14);
    auto langsam = [](double w) {
        // The digits come back as whole cents without a sign: 2.345 gives "235", and "235e-2" is
        // read as 2.35. The sign is added again, except for zero.
        const std::string d = vb::RundenAufStellenDezimal(w, 2);
        return (w < 0 && d != "0" ? -1.0 : 1.0) * std::strtod((d + "e-2").c_str(), nullptr);
    };
    for (int i = 0; i < 300000; ++i) {
        double w;
        switch (i % 4) {
        case 0: w = betrag(zufall); break;
        case 1: w = (cent(zufall) * 10 + 5) / 1000.0; break;       // half cents
        // Takes the double directly above or below a half cent; bit 3 of i chooses the side.
        case 2: w = std::nextafter((cent(zufall) * 10 + 5) / 1000.0, (i & 8) ? 1e300 : -1e300); break;
        default: w = betrag(zufall) * std::pow(10.0, exponent(zufall) - 7); break;
        }
        ASSERT_EQ(Runden(w), langsam(w)) << std::hexfloat << w;
    }
}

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
        EXPECT_EQ(BetragFormatieren(static_cast<const double&>(f.wert)), QString::fromUtf8(f.text));
    }
}

TEST(basLohnBetrag, FormattingRoundsTheCallersVariable)
{
    // A variable that can be changed is rounded in place, while constants and temporaries only
    // yield the text.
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
