/*
 * Checks the levy rates and allowances that DBDZKomStWerteLaden puts into global variables for the
 * payroll year. The fixture's laden sets the year and then loads; the tests compare the globals
 * with a table of expected values and with DBDZKomStWerteFuerJahr. Since the globals outlive a
 * load, one year is also loaded over another.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/basDBDZKomSt.h"

using namespace basDBDZKomSt;

namespace {
class AbgabenTest : public orvtest::OrvTest {
protected:
    void laden(int jahr)
    {
        // The loader takes no argument, so the year must be in the context before the call.
        gAbrechnungsjahr = int16_t(jahr);
        DBDZKomStWerteLaden();
    }
};
} // namespace

TEST_F(AbgabenTest, LeviesOfEveryYear)
{
    struct Jahr { int jahr; double ubahn; int freibetrag, grenze; std::array<double, 10> dz; };
    const Jahr jahre[] = {
        {2001, 10, 15000, 20000, {0, 0.51, 0.51, 0.43, 0.51, 0.51, 0.43, 0.50, 0.50, 0.46}},
        {2002, 0.72, 1095, 1460, {0, 0.44, 0.47, 0.39, 0.47, 0.45, 0.39, 0.46, 0.46, 0.42}},
        {2003, 0.72, 1095, 1460, {0, 0.42, 0.44, 0.38, 0.45, 0.44, 0.39, 0.46, 0.46, 0.42}},
        {2004, 0.72, 1095, 1460, {0, 0.40, 0.42, 0.38, 0.43, 0.44, 0.39, 0.44, 0.44, 0.42}},
        {2005, 0.72, 1095, 1460, {0, 0.40, 0.42, 0.36, 0.43, 0.44, 0.39, 0.44, 0.42, 0.42}},
        {2007, 0.72, 1095, 1460, {0, 0.40, 0.42, 0.36, 0.43, 0.44, 0.39, 0.44, 0.42, 0.42}},
        {2008, 0.72, 1095, 1460, {0, 0.40, 0.42, 0.36, 0.43, 0.44, 0.39, 0.44, 0.41, 0.41}},
        {2009, 0.72, 1095, 1460, {0, 0.40, 0.41, 0.36, 0.43, 0.43, 0.39, 0.44, 0.40, 0.41}},
        {2010, 0.72, 1095, 1460, {0, 0.40, 0.40, 0.36, 0.42, 0.43, 0.39, 0.44, 0.40, 0.41}},
    };
    for (const auto& j : jahre) {
        laden(j.jahr);
        SCOPED_TRACE(j.jahr);
        EXPECT_DOUBLE_EQ(gDBSatz, 4.5);
        EXPECT_EQ(gKommunalsteuerSatz, 3);
        EXPECT_DOUBLE_EQ(gUBahnAbgabe, j.ubahn);
        EXPECT_EQ(gDBFreibetrag, j.freibetrag);
        EXPECT_EQ(gDBFreibetragGrenze, j.grenze);
        EXPECT_EQ(gKommunalsteuerFreibetrag, j.freibetrag);
        EXPECT_EQ(gKommunalsteuerFreibetragGrenze, j.grenze);
        // Compares all ten slots at once, so slot 0, which has no rate, must be 0 too.
        EXPECT_EQ(gDZSatz, j.dz);
    }
}

TEST_F(AbgabenTest, LoadingAYearAfterAnotherGivesTheValuesOfThatYearAlone)
{
    // 144 ordered pairs, among them steps back in time and the same year twice.
    for (int a = 2000; a <= 2011; ++a)
        for (int b = 2000; b <= 2011; ++b) {
            laden(a);
            laden(b);
            EXPECT_EQ(gDBDZKomStWerte, DBDZKomStWerteFuerJahr(b)) << a << " then " << b;
        }
    // a year without a surcharge row has none, not the row of the year before
    laden(2010);
    // 2010 fills slot 1 with 0.40, which a loader that skips missing rows would leave standing.
    laden(2011);
    EXPECT_EQ(gDZSatz[1], 0);
}
