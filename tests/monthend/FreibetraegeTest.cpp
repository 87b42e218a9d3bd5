// The monthly allowance's limit test on a firm's total base: the whole-cent rule at the limit, and
// totals beyond the 32-bit cents (a firm of thousands of employees) decided, not an overflow.
#include "OrvTest.h"

#include "monthend/Freibetraege.h"

#include <gtest/gtest.h>

namespace {

struct Grenzfall {
    const char* name;
    double gesamt;
    double grenze;
    bool gewaehrt;
};
void PrintTo(const Grenzfall& f, std::ostream* os) { *os << f.name; }

class FreibetragsgrenzeTest : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(FreibetragsgrenzeTest, GanzeCent)
{
    const Grenzfall& f = GetParam();
    bool gewaehrt = !f.gewaehrt;
    ASSERT_NO_THROW(gewaehrt = Freibetraege::Gewaehrt(f.gesamt, f.grenze, false));
    EXPECT_EQ(gewaehrt, f.gewaehrt);
    // the no-allowance switch refuses it whatever the total
    EXPECT_FALSE(Freibetraege::Gewaehrt(f.gesamt, f.grenze, true));
}

constexpr double kGrenze = 1460.00;
// 5,000 employees in a month with a special payment; 9,999 employees at the largest month one
// employee can store (21.474.836,47)
constexpr double kSonderzahlungsmonat5000 = 28950000.00;
constexpr double kGroessterMonat9999 = 214726889863.53;

INSTANTIATE_TEST_SUITE_P(
    Faelle, FreibetragsgrenzeTest,
    ::testing::Values(
        // 1460.0000000000002 in binary fractions is the limit and keeps the allowance
        Grenzfall{"DreiBasenGenauAnDerGrenze", 352.23 + 746.07 + 361.70, kGrenze, true},
        Grenzfall{"GenauAnDerGrenze", 1460.00, kGrenze, true},
        Grenzfall{"EinCentUeberDerGrenze", 1460.01, kGrenze, false},
        Grenzfall{"Hoechste32BitCent", 21474836.47, kGrenze, false},
        Grenzfall{"ErsterCentUeber32Bit", 21474836.48, kGrenze, false},
        Grenzfall{"Sonderzahlungsmonat5000", kSonderzahlungsmonat5000, kGrenze, false},
        Grenzfall{"GroessterMonat9999", kGroessterMonat9999, kGrenze, false},
        // the whole-cent rule holds with both sides beyond 32 bits
        Grenzfall{"GrenzeUeber32BitGenau", kSonderzahlungsmonat5000, kSonderzahlungsmonat5000, true},
        Grenzfall{"GrenzeUeber32BitEinCentDarueber", kSonderzahlungsmonat5000 + 0.01, kSonderzahlungsmonat5000, false},
        Grenzfall{"GroessterMonatAnDerGrenze", kGroessterMonat9999, kGroessterMonat9999, true},
        Grenzfall{"GroessterMonatEinCentDarueber", 214726889863.54, kGroessterMonat9999, false}),
    [](const ::testing::TestParamInfo<Grenzfall>& i) { return std::string(i.param.name); });

} // namespace
