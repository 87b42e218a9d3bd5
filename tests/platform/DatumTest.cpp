/*
 * Checks the conversion between dates and day serials, and the Austrian text form of numbers and
 * dates in both directions. Serial 0 and the invalid QDate stand for each other as "no date".
 * Reading a number reports success separately and leaves the target alone when the text is
 * rejected.
 */
#include "platform/Datum.h"
#include "platform/Gebietsschema.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace vb;

TEST(Datum, SerialAndDateConvertBothWays)
{
    struct Fall { QDate datum; double serial; };
    // Day 0 is 30 December 1899, so the next day is 1 and the day before is -1. 1 March 1900 is 61
    // because February 1900 has 28 days here.
    const Fall faelle[] = {
        {QDate(1899, 12, 31), 1},     {QDate(1982, 2, 18), 30000}, {QDate(1982, 2, 19), 30001},
        {QDate(2010, 1, 1), 40179},   {QDate(2071, 11, 5), 62767}, {QDate(1900, 3, 1), 61},
        {QDate(1899, 12, 29), -1},    {QDate(2000, 2, 29), 36585},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(DatumAlsSerial(f.datum), f.serial) << f.datum.toString().toStdString();
        EXPECT_EQ(SerialAlsDatum(f.serial), f.datum) << f.serial;
    }
}

TEST(Datum, ZeroMeansNoDate)
{
    EXPECT_EQ(DatumAlsSerial(QDate()), 0.0);
    EXPECT_FALSE(SerialAlsDatum(0.0).isValid());
    EXPECT_FALSE(SerialAlsDatum(0.75).isValid());  // a time on day 0
    EXPECT_FALSE(SerialAlsDatum(std::nan("")).isValid());
    EXPECT_FALSE(SerialAlsDatum(1e9).isValid());
    EXPECT_EQ(SerialAlsDatum(40179.99), QDate(2010, 1, 1));  // the time of day is dropped
}

TEST(Gebietsschema, NumberAndDateTexts)
{
    EXPECT_EQ(ZahlAlsText(1234.5), "1.234,50");
    EXPECT_EQ(ZahlAlsText(-1234567.891, 2), "-1.234.567,89");
    // A half is rounded away from zero, and the false argument drops the thousands dot.
    EXPECT_EQ(ZahlAlsText(1234.5, 0, false), "1235");
    EXPECT_EQ(ZahlAlsText(0.0), "0,00");
    // The sign survives even when all shown digits are zero.
    EXPECT_EQ(ZahlAlsText(-0.001), "-0,00");
    EXPECT_EQ(ZahlAlsText(2.5, 1), "2,5");
    // The integer carries its decimals: 123450 with 2 places is 1.234,50.
    EXPECT_EQ(GanzzahlAlsText(123450, 2, true, false), "1.234,50");
    EXPECT_EQ(GanzzahlAlsText(-5, 2, true, false), "-0,05");
    EXPECT_EQ(ZiffernAlsText("50", 2, true, false, false), ",50");
    EXPECT_EQ(DatumAlsText(QDate(2010, 3, 5)), "05.03.2010");
    EXPECT_EQ(DatumAlsText(QDate()), "");
    EXPECT_EQ(Gebietsschema().monthName(3), QString::fromUtf8("März"));
}

TEST(Gebietsschema, ReadsAustrianNumbers)
{
    struct Fall { const char* text; bool ok; double wert; };
    // Dots between digits are skipped wherever they stand, so 1.2.3 reads as 123. A trailing dot
    // or comma, a second comma, a dot after the comma and an exponent are refused.
    const Fall faelle[] = {
        {"12,5", true, 12.5},   {"1.234,50", true, 1234.5}, {"-3", true, -3},   {" +7 ", true, 7},
        {"1.2.3", true, 123},   {",5", true, 0.5},          {"", false, 0},     {"-", false, 0},
        {"1,2,3", false, 0},    {"12.", false, 0},          {"1.234.", false, 0}, {"abc", false, 0},
        {"1e5", false, 0},      {"1,234.5", false, 0},
    };
    for (const auto& f : faelle) {
        // The marker shows whether a rejected text has changed the target.
        double w = -99;
        EXPECT_EQ(TextAlsZahl(QString::fromUtf8(f.text), w), f.ok) << f.text;
        if (f.ok)
            EXPECT_EQ(w, f.wert) << f.text;
        else
            EXPECT_EQ(w, -99) << f.text;
    }
}
