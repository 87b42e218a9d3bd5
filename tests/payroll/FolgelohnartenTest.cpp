// The follow-up rate of a pay type: worked cases with the months, the counted months, the
// occurrences and the average written beside each.
#include "OrvTest.h"

#include "payroll/Folgelohnarten.h"
#include "payroll/LohnlaufZustand.h"

namespace {

using Folgelohnarten::FolgelohnartSatzErmitteln;

class FolgelohnartenTest : public orvtest::OrvTest {
protected:
    LohnlaufZustand z;
    double satz(const char* text) const { return FolgelohnartSatzErmitteln(QString::fromUtf8(text), z); }
};

TEST_F(FolgelohnartenTest, BeispielMaiDreiMonate)
{
    // May, N = 3: months 2 to 4. Base pay 2.000, 0, 2.100; month 3 has sick pay only.
    z.mMonat = 5;
    z.mGrundbezugMonat[2] = 2000;
    z.mGrundbezugMonat[4] = 2100;
    z.mLohnartBetrag[3][70] = 500;
    // W: 4.100 over the 2 months with base pay.
    EXPECT_DOUBLE_EQ(satz("60#W##3#0#"), 2050.00);
    // A: 4.100 over the 3 counted months (month 3 counts through the sick pay).
    EXPECT_DOUBLE_EQ(satz("60#A##3#0#"), 1366.67);
    // R: 2 occurrences × 2 >= 3 counted months, so as W.
    EXPECT_DOUBLE_EQ(satz("60#R##3#0#"), 2050.00);
    // Without the sick pay month 3 is not counted: A divides by 2.
    z.mLohnartBetrag[3][70] = 0.4;   // rounds to 0
    EXPECT_DOUBLE_EQ(satz("60#A##3#0#"), 2050.00);
}

TEST_F(FolgelohnartenTest, JanuarNurVorjahr)
{
    // January, N = 2: months 11 and 12 of the previous year.
    z.mMonat = 1;
    z.mGrundbezugVorjahr[10] = 9999;   // outside the window
    z.mGrundbezugVorjahr[11] = 1800;
    z.mGrundbezugVorjahr[12] = 2200;
    z.mGrundbezugMonat[12] = 5000;     // the payroll year's December is not before January
    EXPECT_DOUBLE_EQ(satz("60#W##2#0#"), 2000.00);
}

TEST_F(FolgelohnartenTest, ZwoelfMonateImJuli)
{
    // July, N = 12: months 7 to 12 of the previous year and 1 to 6 of the payroll year; pay type 5
    // 120 in each of them, 1.000 in July of both years (outside the window).
    z.mMonat = 7;
    for (int m = 1; m <= 12; ++m) {
        z.mGrundbezugMonat[m] = z.mGrundbezugVorjahr[m] = 1000;
        z.mLohnartBetrag[m][5] = m < 7 ? 120 : 1000;
        z.mLohnartBetragVorjahr[m][5] = m >= 7 ? 120 : 1000;
    }
    z.mLohnartBetragVorjahr[7][5] = 240;  // previous July is inside: 6 × 120 + 240 + 5 × 120 = 1.560
    EXPECT_DOUBLE_EQ(satz("05#A##12#0#"), 130.00);   // 1.560 / 12
    EXPECT_DOUBLE_EQ(satz("05#W##12#0#"), 130.00);   // 12 occurrences
}

// March, N = 6: months 1 and 2 of the payroll year and 9 to 12 of the previous year. Pay type 5
// only in January (300) and the previous November (500); base pay in all six months. The same in a
// month up to 06/2008 and from 07/2008: the rule set does not enter.
TEST_F(FolgelohnartenTest, MaerzMitVorjahresnovemberInBeidenPerioden)
{
    for (const Lohnlaufregeln* r : {&Lohnlaufregeln::Bis062008, &Lohnlaufregeln::Ab072008}) {
        z.mRegeln = *r;
        z.mMonat = 3;
        for (int m : {1, 2})
            z.mGrundbezugMonat[m] = 1000;
        for (int m = 9; m <= 12; ++m)
            z.mGrundbezugVorjahr[m] = 1000;
        z.mLohnartBetrag[1][5] = 300;
        z.mLohnartBetragVorjahr[11][5] = 500;
        EXPECT_DOUBLE_EQ(satz("05#W##6#0#"), 400.00);   // 800 over the 2 occurrences
        EXPECT_DOUBLE_EQ(satz("05#A##6#0#"), 133.33);   // 800 over the 6 counted months
        EXPECT_DOUBLE_EQ(satz("05#R##6#0#"), 0.00);     // 2 x 2 < 6: not regular
        EXPECT_DOUBLE_EQ(satz("05#W##6#1#"), 400.00) << "per hour without monthly hours divides nothing";
        z.mStundenMonatlich = 160;
        EXPECT_DOUBLE_EQ(satz("05#W##6#1#"), 2.50) << "400 per hour of 160";
        z.mStundenMonatlich = 0;
    }
}

TEST_F(FolgelohnartenTest, EinerVonVierMonaten)
{
    // June, N = 4: months 2 to 5, all counted by base pay; pay type 12 only in month 4 with 400.
    z.mMonat = 6;
    for (int m = 2; m <= 5; ++m)
        z.mGrundbezugMonat[m] = 1500;
    z.mLohnartBetrag[4][12] = 400;
    EXPECT_DOUBLE_EQ(satz("12#R##4#0#"), 0.00);      // 1 × 2 < 4: not regular
    EXPECT_DOUBLE_EQ(satz("12#W##4#0#"), 400.00);    // its single amount
    EXPECT_DOUBLE_EQ(satz("12#A##4#0#"), 100.00);    // a quarter
}

TEST_F(FolgelohnartenTest, ProStundeUndArtP)
{
    // Per hour, D = 173: 2.050 / 173 = 11,849... -> 11,85; kind P is never divided.
    z.mMonat = 5;
    z.mStundenMonatlich = 173;
    z.mGehaltStamm = 1730;
    z.mKVLohn = 2000;
    z.mGrundbezugMonat[2] = 2000;
    z.mGrundbezugMonat[4] = 2100;
    EXPECT_DOUBLE_EQ(satz("60#W##3#1#"), 11.85);
    // P for 63 with 15 % (1500 in the percentage list) of the health-insurance wage 2.000 = 300.
    EXPECT_DOUBLE_EQ(satz("6360#PW#1500++#3#1#"), 300.00 + 11.85);
    // P for 64: the hourly basis 1.730 / 173 = 10,00, 15 % of it = 1,50.
    EXPECT_DOUBLE_EQ(satz("64#P#1500+#3#1#"), 1.50);
    // P for 60: the salary, unrounded and undivided.
    z.mGehaltStamm = 1730.004;
    EXPECT_DOUBLE_EQ(satz("60#P#+#3#1#"), 1730.004);
    // The first listed pay type is not of kind P: no percentage, so 63 and 64 add nothing.
    EXPECT_DOUBLE_EQ(satz("6063#WP#+1500+#3#0#"), 2050.00);
    // L adds nothing, even for the salary.
    EXPECT_DOUBLE_EQ(satz("60#L#+#3#0#"), 0.00);
}

TEST_F(FolgelohnartenTest, NegativeMonateZaehlenNicht)
{
    z.mMonat = 4;
    z.mGrundbezugMonat[1] = z.mGrundbezugMonat[2] = z.mGrundbezugMonat[3] = 1000;
    z.mLohnartBetrag[1][7] = 300;
    z.mLohnartBetrag[2][7] = -300;
    z.mLohnartBetrag[3][7] = 100;
    // W: 400 over the 2 positive months; the negative one is neither added nor an occurrence.
    EXPECT_DOUBLE_EQ(satz("07#W##3#0#"), 200.00);
    // Mehrarbeit and overtime amounts stand for 61 and 62; 65 has no amount of its own.
    z.mMehrarbeitMonat[3] = 90;
    z.mUeberstundenMonat[2] = 60;
    z.mLohnartBetrag[3][65] = 1000;
    EXPECT_DOUBLE_EQ(satz("616265#WWW##3#0#"), 150.00);
}

TEST_F(FolgelohnartenTest, OhneStundenbasisUndLeer)
{
    // No hourly rate and no monthly hours: the hourly basis is 0, 64 of kind P adds nothing, the
    // other listed pay types keep their share.
    z.mMonat = 3;
    z.mGehaltStamm = 2000;
    z.mGrundbezugMonat[1] = 1000;
    z.mGrundbezugMonat[2] = 3000;
    EXPECT_DOUBLE_EQ(satz("6460#PW#1000++#2#0#"), 2000.00);
    EXPECT_DOUBLE_EQ(satz("6460#PW#1000++#2#1#"), 2000.00) << "per hour with 0 hours divides nothing";
    // No months (N = 0) and an empty text give 0.
    EXPECT_DOUBLE_EQ(satz("60#W##0#0#"), 0.00);
    EXPECT_DOUBLE_EQ(satz(""), 0.00);
    // An hourly rate of its own is the basis: 12,40 × 50 % = 6,20.
    z.mStundensatz = 12.40;
    EXPECT_DOUBLE_EQ(satz("64#P#5000+#2#0#"), 6.20);
}

} // namespace
