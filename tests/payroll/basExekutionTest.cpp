#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basExekution.h"
#include "platform/vb.h"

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

// The seizable amount of a net of 1,000.00 in 2010 (with special-payment entitlement) by the
// number of dependants. The dependants' percentage is a byte: beyond 255 % it is the overflow
// error, not a wrapped percentage. The statutory free amount per dependant keeps the percentage
// within a byte in practice, so the cases beyond it set that amount to 0.
namespace {

struct UnterhaltFall {
    const char* name;
    int unterhaltspflichten;
    int unterhaltsgrundbetrag;
    double seizable;        // -1: the overflow error
};

void PrintTo(const UnterhaltFall& f, std::ostream* os) { *os << f.name; }

class Unterhaltsprozent : public ExekutionTest, public ::testing::WithParamInterface<UnterhaltFall> {};

TEST_P(Unterhaltsprozent, Exekutionsbetrag)
{
    const UnterhaltFall& f = GetParam();
    laden(2010);
    gExekutionUnterhaltsgrundbetrag = f.unterhaltsgrundbetrag;
    LohnlaufZustand z;
    z.mUZAnspruch = 1;
    z.mExekution = 2;
    z.mUnterhaltspflichten = f.unterhaltspflichten;
    double netto = 1000;
    if (f.seizable < 0) {
        EXPECT_THROW(basAbrechnungBerechnen::ExekutionsbetragBerechnen(z, netto, 0), vb::Ueberlauf);
        return;
    }
    EXPECT_NEAR(basAbrechnungBerechnen::ExekutionsbetragBerechnen(z, netto, 0), f.seizable, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Unterhaltsprozent,
    ::testing::Values(
        // free 783 + 30 % of 217 = 848.10
        UnterhaltFall{"Keine_Unterhaltspflicht", 0, 156, 151.90},
        // free 783 + 156 = 939; d = 61: + 18.30 + 10 % 6.10 = 963.40
        UnterhaltFall{"Eine_Unterhaltspflicht", 1, 156, 36.60},
        // free 783 + 65.10 + 250 % of 217 = 542.50: 1,390.60 above the net
        UnterhaltFall{"25_zu_je_10_Prozent_sind_250", 25, 0, 0},
        UnterhaltFall{"26_zu_je_10_Prozent_sind_260_Ueberlauf", 26, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
