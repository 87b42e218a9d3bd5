// The mileage rates as every pricing of a pay-type line decides them: the name's first letter
// ("K", "k" or another) against the typed rates of 34 to 37 cents, and back for the shown rate.
#include "OrvTest.h"

#include "accounts/Kilometergeld.h"
#include "masterdata/basLohnarten.h"

namespace {

struct Satzfall {
    const char* name;
    const char* bezeichnung;
    double satz;
    double rechensatz;   // the rate the line is computed with
    double betrag100;    // 100 km at that rate
};
void PrintTo(const Satzfall& f, std::ostream* os) { *os << f.name; }

class KilometersatzTest : public ::testing::TestWithParam<Satzfall> {};

TEST_P(KilometersatzTest, RechensatzUndAnzeigesatz)
{
    const Satzfall& f = GetParam();
    const QString bez = QString::fromUtf8(f.bezeichnung);
    const double r = Kilometergeld::Rechensatz(bez, f.satz);
    EXPECT_DOUBLE_EQ(r, f.rechensatz);
    EXPECT_DOUBLE_EQ(std::round(r * 100 * 100) / 100, f.betrag100);
    // Shown again, the line reads as typed; computing once more changes nothing.
    EXPECT_DOUBLE_EQ(Kilometergeld::Anzeigesatz(bez, r), f.satz);
    EXPECT_DOUBLE_EQ(Kilometergeld::Rechensatz(bez, r), r);
}

INSTANTIATE_TEST_SUITE_P(
    Kilometergeld, KilometersatzTest,
    ::testing::Values(Satzfall{"K_034", "Kilometergeld", 0.34, 0.34, 34.00}, Satzfall{"K_035", "Kilometergeld", 0.35, 0.356, 35.60},
                      Satzfall{"K_036", "Kilometergeld", 0.36, 0.36, 36.00}, Satzfall{"K_037", "Kilometergeld", 0.37, 0.376, 37.60},
                      Satzfall{"k_034", "kilometergeld", 0.34, 0.34, 34.00}, Satzfall{"k_035", "kilometergeld", 0.35, 0.356, 35.60},
                      Satzfall{"k_036", "kilometergeld", 0.36, 0.36, 36.00}, Satzfall{"k_037", "kilometergeld", 0.37, 0.376, 37.60},
                      Satzfall{"Taggeld_034", "Taggeld", 0.34, 0.34, 34.00}, Satzfall{"Taggeld_035", "Taggeld", 0.35, 0.35, 35.00},
                      Satzfall{"Taggeld_036", "Taggeld", 0.36, 0.36, 36.00}, Satzfall{"Taggeld_037", "Taggeld", 0.37, 0.37, 37.00},
                      Satzfall{"Leer_035", "", 0.35, 0.35, 35.00}),
    [](const ::testing::TestParamInfo<Satzfall>& i) { return std::string(i.param.name); });

TEST(Kilometergeld, NurGanzeCentSindKilometersaetze)
{
    // A rate near 35 cents that is not 35 cents stays as it is, in both directions.
    EXPECT_DOUBLE_EQ(Kilometergeld::Rechensatz(QStringLiteral("Kilometergeld"), 0.3505), 0.3505);
    EXPECT_DOUBLE_EQ(Kilometergeld::Anzeigesatz(QStringLiteral("Kilometergeld"), 0.3505), 0.3505);
    EXPECT_DOUBLE_EQ(Kilometergeld::Anzeigesatz(QStringLiteral("Taggeld"), 0.356), 0.356);
}

class KilometergeldKatalogTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[5] = QStringLiteral("kilometergeld");
        gLohnartBezeichnung[60] = QStringLiteral("Kurzarbeit");
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
};

TEST_F(KilometergeldKatalogTest, NachLohnartnummer)
{
    EXPECT_DOUBLE_EQ(Kilometergeld::RechensatzFuerLohnart(5, 0.37), 0.376);
    EXPECT_DOUBLE_EQ(Kilometergeld::AnzeigesatzFuerLohnart(5, 0.376), 0.37);
    // Numbers from 60 on are no lines of the firm's own pay types; unknown numbers have no name.
    EXPECT_DOUBLE_EQ(Kilometergeld::RechensatzFuerLohnart(60, 0.35), 0.35);
    EXPECT_DOUBLE_EQ(Kilometergeld::RechensatzFuerLohnart(0, 0.35), 0.35);
    EXPECT_DOUBLE_EQ(Kilometergeld::RechensatzFuerLohnart(99, 0.35), 0.35);
}

} // namespace
