/*
 * Checks the monthly wage tax and the yearly tax values of 2001 to 2010 against amounts worked by
 * hand. The fixture puts a year and a month into the global context and loads the values of that
 * year; a test then calls the calculation or reads the globals and compares. Because the loaded
 * values are shared globals, a test that depends on them loads its year before it calculates, and
 * the loading itself is tested for leftovers of another year. Amounts for 2001 are in Schilling,
 * those of the later years in euro.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/basLohnsteuer.h"

using namespace basLohnsteuer;

namespace {

class LohnsteuerTest : public orvtest::OrvTest {
protected:
    // Year and month must stand in the context before LohnsteuerwerteLaden, which takes no
    // arguments. The default month, March, lies before the change of the child amounts between
    // June and July 2004.
    void laden(int jahr, int monat = 3)
    {
        gAbrechnungsjahr = int16_t(jahr);
        gAbrechnungsmonat = int16_t(monat);
        LohnsteuerwerteLaden();
    }
};

// One wage month with its expected tax, in Schilling for 2001 and in euro after that. The
// sole-earner flag is -1 in some cases and 1 in others, and both must count as set.
struct Monatsfall {
    int jahr;
    int monat;
    double bemessung;
    int tage;
    int alleinverdiener;
    int art;
    int kinder;
    // Rounded to cents. For 2010 with a base of 2,000: E = 24,000 − 60 − 132 = 23,808; (23,808 −
    // 11,000) × 0.365 − 54 − 291 = 4,329.92; a twelfth is 360.83.
    double lohnsteuer;
    const char* was;
};

// Worked by hand from the tariffs: E = base / days × 360 less the flat allowances, T from the
// bands or the formula, less the credits, a twelfth, pro rata of the days.
const Monatsfall kMonatsfaelle[] = {
    // 2001, Schilling tariff: E = 300,000 − 2,619 = 297,381 S; T = 50,000 × 21 % + 197,381 × 31 %;
    // general credit 9,398 − (E − 249,997) × 963 / 49,977 (the euro curve in Schilling)
    {2001, 3, 25000, 30, 0, 1, 0, 4871.10, "2001 Schilling, upper middle income"},
    // E = 141,381 S: credit step 2, 10,609 + (E − 135,002) × 1,293 / 14,999
    {2001, 3, 12000, 30, 0, 1, 0, 618.27, "2001 Schilling, middle income"},
    {2001, 3, 8000, 30, 0, 1, 0, 0, "2001 Schilling, below the first band"},
    // 2003: E = 11,808; T = 3,630 × 21 % + 4,538 × 31 %; credit step 3 or step 6
    {2003, 3, 1000, 30, 0, 1, 0, 80.67, "2003 without sole earner"},
    {2003, 3, 1000, 30, -1, 1, 0, 50.55, "2003 sole earner"},
    // 2004: E = 23,808; m = 100 − 2,008 / 13,711 × 100, G = m × 6.17
    {2004, 3, 2000, 30, 0, 1, 0, 434.85, "2004"},
    {2004, 6, 2000, 30, -1, 1, 2, 404.52, "2004 June, sole earner two children: 364 only"},
    {2004, 7, 2000, 30, -1, 1, 2, 379.10, "2004 July, sole earner two children: 669"},
    // 2005 to 2008
    {2007, 3, 2000, 30, 0, 1, 0, 412.34, "2007 middle band"},
    {2007, 3, 5000, 30, 0, 1, 0, 1762.00, "2007 top band"},
    {2007, 3, 1500, 30, 0, 22, 0, 224.22, "2007 company pensioner: 400 phased out to 353"},
    // from 2009
    {2010, 3, 2000, 30, 0, 1, 0, 360.83, "2010"},
    {2010, 3, 2000, 30, 0, 1, 3, 360.83, "children without sole-earner flag change nothing"},
    {2009, 3, 2000, 30, 1, 1, 1, 319.66, "2009 sole earner one child: 494"},
    {2009, 3, 2000, 30, 1, 1, 3, 286.74, "2009 sole earner three children: 889"},
    {2010, 3, 1000, 15, 0, 1, 0, 180.41, "15 days with half the base: half the tax"},
    {2010, 3, 2000.0 / 30 * 31, 31, 0, 1, 0, 372.85, "31 days: 31/30 of the month"},
    {2010, 3, 900, 30, 0, 1, 0, 0, "below 11,000 a year: no tax, never negative"},
    {2007, 3, 800, 30, 0, 1, 0, 0, "below 10,000 a year: no tax"},
    {2003, 3, 300, 30, 0, 1, 0, 0, "below the first band: credits do not make it negative"},
};

} // namespace

TEST_F(LohnsteuerTest, MonthlyWageTaxOfEveryTariff)
{
    for (const auto& f : kMonatsfaelle) {
        laden(f.jahr, f.monat);
        // Starts at a value that no case expects, so an expected zero passes only if the call
        // really wrote it.
        double lst = -1;
        LohnsteuerBerechnen(f.bemessung, f.tage, f.alleinverdiener, lst, f.art, f.kinder, 0);
        // The comparison allows only a few units in the last binary place, so the function has to
        // round to cents itself.
        EXPECT_DOUBLE_EQ(lst, f.lohnsteuer) << f.was;
        // the re-roll flag gives the same tax
        LohnsteuerBerechnen(f.bemessung, f.tage, f.alleinverdiener, lst, f.art, f.kinder, -1);
        EXPECT_DOUBLE_EQ(lst, f.lohnsteuer) << f.was << " (re-roll)";
    }
}

TEST_F(LohnsteuerTest, The2004ChildAmountsFollowTheMonthComputedNotTheContext)
{
    // December in the context would select the second-half amount, so the June result shows that
    // the month argument wins. The two results differ by 25.42, a twelfth of 669 − 364 = 305.
    laden(2004, 12);
    EXPECT_DOUBLE_EQ(LohnsteuerMonat(2000, 30, -1, 1, 2, 6), 404.52);
    EXPECT_DOUBLE_EQ(LohnsteuerMonat(2000, 30, -1, 1, 2, 7), 379.10);
    EXPECT_DOUBLE_EQ(LohnsteuerMonat(2000, 30, -1, 1, 2), 379.10);  // 0: the context month
}

TEST_F(LohnsteuerTest, NoTaxDaysGiveNoTaxInsteadOfADivisionByZero)
{
    laden(2010);
    // The days are a divisor in base / days × 360. Starting at 99 proves that the call stores the
    // zero and does not just return early with the variable untouched.
    double lst = 99;
    LohnsteuerBerechnen(2000, 0, 0, lst, 1, 0, 0);
    EXPECT_EQ(lst, 0);
}

TEST_F(LohnsteuerTest, PensionerCreditPhasesOutBetweenTheLimitsOfEachTariff)
{
    // E at the upper limit: no pensioner credit; the tax then equals the plain tariff.
    laden(2007);
    // E = 25,000: base × 12 − 60 = 25,000
    const double b = (25000.0 + 60) / 12;
    // At E = 25,000 the credit is 400 − 0.05 × (25,000 − 17,000) = 0, so only the tariff remains:
    // (25,000 − 10,000) × 5,750 / 15,000 = 5,750.
    double lst = 0;
    LohnsteuerBerechnen(b, 30, 0, lst, 22, 0, 0);
    EXPECT_DOUBLE_EQ(lst, 479.17);  // 5,750 / 12
    // a pensioner gets neither employee nor transport credit and keeps the expense allowance
    laden(2010);
    LohnsteuerBerechnen(2000, 30, 0, lst, 22, 0, 0);
    // E = 24,000 − 60 = 23,940 above 17,000 and below 25,000: P = 400 − 0.05 × 6,940 = 53
    EXPECT_DOUBLE_EQ(lst, 389.18);  // ((23,940 − 11,000) × 0.365 − 53) / 12 = 389.175
}

TEST_F(LohnsteuerTest, GeneralCreditCurveUpTo2003)
{
    // e is the yearly income, av the sole-earner flag and g the expected credit.
    struct Fall { double e; bool av; double g; };
    // Most incomes are corner points of the curve; the last one lies between two corners. 9,338.5
    // is 472.5 above 8,866, half of the 945 up to 9,811, so half of the drop from 887 to 771
    // applies: 887 − 58 = 829.
    const Fall faelle[] = {
        {8000, false, 887}, {9811, false, 771}, {10901, false, 865}, {14535, false, 829},
        {18168, false, 683}, {21800, false, 613}, {35421, false, 0}, {40000, false, 0},
        {6000, true, 887}, {7270, true, 502}, {8357, true, 633}, {9920, true, 1116},
        {10901, true, 989}, {11301, true, 858}, {14535, true, 829},
        {9338.5, false, 887 - 472.5 * 116 / 945.0},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(AllgemeinerAbsetzbetrag(f.e, f.av, 2003), f.g, 1e-9) << f.e << " " << f.av;
    // 2001: the same curve in Schilling
    EXPECT_DOUBLE_EQ(AllgemeinerAbsetzbetrag(100000, false, 2001), 12205);
    // 9,811 euro are about 135,002 S and 771 euro about 10,609 S, the corner used in the 2001
    // middle-income case above.
    EXPECT_DOUBLE_EQ(AllgemeinerAbsetzbetrag(InSchilling(9811), false, 2001), InSchilling(771));
    EXPECT_DOUBLE_EQ(AllgemeinerAbsetzbetrag(600000, true, 2001), 0);
    // The curve ends with 2004: the 2005 call gives no credit, while 2004 gives 1,264 at an income
    // where the 2003 curve would give about 871.
    EXPECT_EQ(AllgemeinerAbsetzbetrag(20000, false, 2005), 0);
    EXPECT_EQ(AllgemeinerAbsetzbetrag(9000, false, 2004), 1264);
}

TEST_F(LohnsteuerTest, ValuesOfEveryYear)
{
    // Expected globals of one year. The whole-number columns hold amounts without cents; the
    // limits that can have cents are doubles.
    struct Jahr {
        int jahr, an, vab, avab, pab, sa, wk, laf, freibetrag, freigrenze;
        double einschleif, kirche;
        int uestMax;
        double uestAnzahl;
        int zulage0, zulage1;
        std::array<double, 8> pendler;
    };
    // The commuter amounts change with 2004, so 2002 and 2003 share one row and 2004 to 2010 the
    // other. Index 0 stands for no allowance and is zero.
    const std::array<double, 8> p2002 = {0, 17.5, 32, 64, 70, 96, 122.5, 175};
    const std::array<double, 8> p2004 = {0, 28.5, 52.5, 103.5, 113, 154.75, 196.75, 281};
    // The upper limit does not simply follow the exemption limit. It lies 254.91 above it from
    // 2002 to 2008 (1,680 and 1,934.91), but stays at 2,254.91 in 2009 while the exemption limit
    // rises to 2,100.
    const Jahr jahre[] = {
        {2001, 750, 4000, 5000, 5500, 819, 1800, 2340, 8500, 23000, 26625, 1000, 590, 5, 4940, 7410,
         {0, 300, 440, 880, 1200, 1320, 2040, 2880}},
        {2002, 54, 291, 364, 400, 60, 132, 171, 620, 1680, 1934.91, 75, 43, 5, 360, 540, p2002},
        {2003, 54, 291, 364, 400, 60, 132, 171, 620, 1680, 1934.91, 75, 43, 5, 360, 540, p2002},
        {2004, 54, 291, 364, 400, 60, 132, 171, 620, 1950, 2204.91, 75, 43, 5, 360, 540, p2004},
        {2005, 54, 291, 364, 400, 60, 132, 171, 620, 2000, 2254.91, 100, 43, 5, 360, 540, p2004},
        {2008, 54, 291, 364, 400, 60, 132, 171, 620, 2000, 2254.91, 100, 43, 5, 360, 540, p2004},
        {2009, 54, 291, 364, 400, 60, 132, 171, 620, 2100, 2254.91, 100, 86, 10, 360, 540, p2004},
        {2010, 54, 291, 364, 400, 60, 132, 171, 620, 2100, 2254.91, 100, 86, 10, 360, 540, p2004},
    };
    for (const auto& j : jahre) {
        laden(j.jahr);
        // Names the year in each failure message, as the checks below are the same for all rows.
        SCOPED_TRACE(j.jahr);
        EXPECT_EQ(gSteuersatzStufe[1], 21);
        EXPECT_EQ(gSteuersatzStufe[4], 50);
        EXPECT_EQ(gArbeitnehmerabsetzbetrag, j.an);
        EXPECT_EQ(gVerkehrsabsetzbetrag, j.vab);
        EXPECT_EQ(gAlleinverdienerabsetzbetrag, j.avab);
        EXPECT_EQ(gPensionistenabsetzbetrag, j.pab);
        EXPECT_EQ(gSonderausgabenpauschale, j.sa);
        EXPECT_EQ(gWerbungskostenpauschale, j.wk);
        EXPECT_EQ(gLandarbeiterfreibetrag, j.laf);
        EXPECT_EQ(gSechstelSteuersatz, 6);
        EXPECT_EQ(gFreibetragSonstigeBezuege, j.freibetrag);
        EXPECT_EQ(gFreigrenzeSonstigeBezuege, j.freigrenze);
        EXPECT_DOUBLE_EQ(gEinschleifgrenzeSonstigeBezuege, j.einschleif);
        EXPECT_DOUBLE_EQ(gKirchenbeitragHoechstbetrag, j.kirche);
        EXPECT_EQ(gUeberstundenzuschlagFreiMax, j.uestMax);
        EXPECT_DOUBLE_EQ(gUeberstundenFreiAnzahl, j.uestAnzahl);
        EXPECT_EQ(gFreibetragZulagen[0], j.zulage0);
        EXPECT_EQ(gFreibetragZulagen[1], j.zulage1);
        EXPECT_EQ(gPendlerpauschale, j.pendler);
    }
}

TEST_F(LohnsteuerTest, LoadingAYearAfterAnotherGivesTheValuesOfThatYearAlone)
{
    // Runs all 100 ordered pairs, so years are also loaded backwards and twice in a row. A value
    // that one year sets and another leaves alone would show here, for example a 2010 amount
    // surviving a load of 2001.
    for (int a = 2001; a <= 2010; ++a)
        for (int b = 2001; b <= 2010; ++b) {
            laden(a);
            laden(b);
            EXPECT_EQ(gLohnsteuerwerte, LohnsteuerwerteFuerJahr(b)) << a << " then " << b;
        }
}

TEST_F(LohnsteuerTest, ContextResetClearsTheValues)
{
    // Loads first so that there is something to clear: the exemption limit is 2,100 before the
    // reset and 0 after it.
    laden(2010);
    KontextZuruecksetzen();
    EXPECT_EQ(gFreibetragSonstigeBezuege, 0);
    EXPECT_EQ(gLohnsteuerwerte, Lohnsteuerwerte{});
}

TEST_F(LohnsteuerTest, SchillingTaxOf2001MatchesTheEuroLawOf2002)
{
    // The euro law of 2002 is the conversion of the Schilling law of 2001, so the same income
    // pays about the same tax in both (the band limits differ by a rounding of the conversion).
    for (double schilling = 15000; schilling <= 80000; schilling += 5000) {
        // The values must be loaded again before each of the two calculations, since
        // LohnsteuerMonat gets no year and works on the loaded one.
        laden(2001);
        const double lst2001 = LohnsteuerMonat(schilling, 30, 0, 1, 0);
        laden(2002);
        const double lst2002 = LohnsteuerMonat(schilling / 13.7603, 30, 0, 1, 0) * 13.7603;
        // The fixed 50 S keep the tolerance usable where the tax is small. At a tax of 2,000 S the
        // two results may differ by 60 + 50 = 110 S.
        EXPECT_NEAR(lst2001, lst2002, 0.03 * lst2002 + 50) << schilling;
    }
}
