#include "OrvTest.h"
#include "app/Grundlagen/basKontext.h"
#include "payroll/basExekution.h"

using namespace basExekution;

namespace {
class ExekutionTest : public orvtest::OrvTest {
protected:
    void laden(int jahr)
    {
        gAbrechnungsjahr = int16_t(jahr);
        ExekutionswerteLaden();
    }
};
} // namespace

TEST_F(ExekutionTest, GarnishmentValuesOfEveryYear)
{
    struct Jahr { int jahr, grund0, grund1, unterhalt, hoechst; double rest; int rundung, toleranz; };
    const Jahr jahre[] = {
        // 2001: the euro amounts of 2002 in Schilling (× 13.7603, whole Schilling)
        {2001, 8669, 10128, 1734, 34676, 4334, 275, 138},
        {2002, 630, 736, 126, 2520, 315, 20, 10},   {2003, 643, 750, 128, 2560, 317, 20, 10},
        {2004, 653, 762, 130, 2600, 326.5, 20, 10}, {2005, 662, 773, 132, 2640, 331, 20, 10},
        {2006, 690, 805, 138, 2760, 345, 20, 10},   {2007, 726, 847, 145, 2900, 363, 20, 10},
        {2008, 747, 871, 149, 2980, 373.5, 20, 10}, {2009, 772, 901, 154, 3080, 386, 20, 10},
        {2010, 783, 914, 156, 3120, 391.5, 20, 10},
    };
    for (const auto& j : jahre) {
        laden(j.jahr);
        SCOPED_TRACE(j.jahr);
        EXPECT_EQ(gExekutionGrundbetrag[0], j.grund0);
        EXPECT_EQ(gExekutionGrundbetrag[1], j.grund1);
        EXPECT_EQ(gExekutionUnterhaltsgrundbetrag, j.unterhalt);
        EXPECT_EQ(gExekutionHoechstberechnungsgrundlage, j.hoechst);
        EXPECT_DOUBLE_EQ(gExekutionMindestrest, j.rest);
        EXPECT_EQ(gExekutionProzentMehrbetrag, 30);
        EXPECT_EQ(gExekutionProzentJeUnterhalt, 10);
        EXPECT_EQ(gExekutionRundung, j.rundung);
        EXPECT_EQ(gExekutionToleranz, j.toleranz);
    }
}

TEST_F(ExekutionTest, LoadingAYearAfterAnotherGivesTheValuesOfThatYearAlone)
{
    for (int a = 2001; a <= 2010; ++a)
        for (int b = 2001; b <= 2010; ++b) {
            laden(a);
            laden(b);
            EXPECT_EQ(gExekutionswerte, ExekutionswerteFuerJahr(b)) << a << " then " << b;
        }
    // 2001 after 2009 no longer keeps the values of 2009
    laden(2009);
    laden(2001);
    EXPECT_EQ(gExekutionGrundbetrag[0], 8669);
}
