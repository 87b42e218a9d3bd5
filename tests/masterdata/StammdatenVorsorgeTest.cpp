// The provision start the employee window proposes and the part-time rule for older workers.
#include "masterdata/StammdatenVorsorge.h"

#include <gtest/gtest.h>

using namespace StammdatenRegeln;

namespace {

// One row of the table. An empty austritt means no exit, and std::nullopt in beginn means that no
// start is proposed.
struct MVFall {
    const char* name;
    QDate eintritt;
    QDate austritt;
    std::vector<std::pair<QDate, QDate>> perioden;
    std::optional<QDate> beginn;
};
// Makes GoogleTest print the case's name in a failure instead of the raw bytes of the struct.
void PrintTo(const MVFall& f, std::ostream* os) { *os << f.name; }
class MVBeginnTabelle : public ::testing::TestWithParam<MVFall> {};

// The start lies one month after the entry: 15 March gives 15 April. If the next month lacks the
// day, the first of the month after it counts, so 30 January gives 1 March. An exit before that
// start leaves no proposal, an exit on the very day keeps it. The recent period from 20 December
// to 28 January lifts the waiting month; the one from 10 to 28 January is too short for that.
const MVFall kMV[] = {
    {"Mitte15Maerz", {2005, 3, 15}, {}, {}, QDate(2005, 4, 15)},
    {"Monatsletzter31Maerz", {2005, 3, 31}, {}, {}, QDate(2005, 5, 1)},
    {"Ende30Jaenner", {2005, 1, 30}, {}, {}, QDate(2005, 3, 1)},
    {"Letzter28Februar", {2005, 2, 28}, {}, {}, QDate(2005, 3, 30)},
    {"Dreissigster30April", {2005, 4, 30}, {}, {}, QDate(2005, 5, 30)},
    {"Silvester", {2005, 12, 31}, {}, {}, QDate(2006, 1, 31)},
    {"AustrittImErstenMonat", {2005, 5, 10}, {2005, 6, 5}, {}, std::nullopt},
    {"AustrittNachDemErstenMonat", {2005, 5, 10}, {2005, 6, 10}, {}, QDate(2005, 6, 10)},
    {"AustrittImJaennerDesFolgejahres", {2005, 12, 20}, {2006, 1, 19}, {}, std::nullopt},
    {"KuerzlicheBeschaeftigung", {2005, 9, 15}, {}, {{QDate(2004, 12, 20), QDate(2005, 1, 28)}}, QDate(2005, 9, 15)},
    {"FruehereKurzeBeschaeftigung", {2005, 9, 15}, {}, {{QDate(2005, 1, 10), QDate(2005, 1, 28)}}, QDate(2005, 10, 15)},
    {"FruehereVorDemJahrUndTag", {2005, 1, 31}, {}, {{QDate(2003, 1, 1), QDate(2003, 12, 31)}}, QDate(2005, 3, 1)},
    {"Vor2003", {2002, 6, 1}, {}, {}, std::nullopt},
    {"AustrittImJahrVorDemEintritt", {2005, 6, 1}, {2004, 6, 1}, {}, std::nullopt},
};

} // namespace

TEST_P(MVBeginnTabelle, Vorschlag)
{
    const MVFall& f = GetParam();
    MVBeginnEingabe e;
    e.mvPflichtig = true;
    e.eintritt = f.eintritt;
    e.austritt = f.austritt;
    e.perioden = f.perioden;
    const auto v = MitarbeitervorsorgeBeginnErmitteln(e);
    // The rule counts as run even in the rows without a proposal, so gelaufen and beginn are
    // checked apart.
    EXPECT_TRUE(v.gelaufen);
    EXPECT_EQ(v.beginn, f.beginn);
}
INSTANTIATE_TEST_SUITE_P(Faelle, MVBeginnTabelle, ::testing::ValuesIn(kMV),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StammdatenRegeln, MVBeginnNurWennVorzuschlagen)
{
    // One input is carried through the whole test. Each blocking flag is set back before the next
    // is tried, so the order of the steps matters.
    MVBeginnEingabe e;
    e.eintritt = QDate(2005, 3, 15);
    EXPECT_EQ(MitarbeitervorsorgeBeginnErmitteln(e), MVBeginnVorschlag{}) << "nicht MV-pflichtig";
    e.mvPflichtig = true;
    e.manuell = true;
    EXPECT_FALSE(MitarbeitervorsorgeBeginnErmitteln(e).gelaufen) << "selbst eingegeben";
    e.manuell = false;
    e.dvAufrecht = true;
    EXPECT_FALSE(MitarbeitervorsorgeBeginnErmitteln(e).gelaufen);
    e.dvAufrecht = false;
    e.eintrittVorher = e.eintritt;
    EXPECT_EQ(MitarbeitervorsorgeBeginnErmitteln(e), (MVBeginnVorschlag{true, std::nullopt})) << "Eintritt nicht geändert";
    // An empty previous entry makes the entry count as changed again; otherwise the field checks
    // below would stop at the rule just tested.
    e.eintrittVorher = QDate();
    e.feld = QDate(2005, 3, 20);
    EXPECT_FALSE(MitarbeitervorsorgeBeginnErmitteln(e).beginn.has_value()) << "später im Eintrittsmonat bleibt";
    e.feld = QDate(2005, 3, 1);
    EXPECT_FALSE(MitarbeitervorsorgeBeginnErmitteln(e).beginn.has_value()) << "vor dem Eintritt bleibt";
    e.feld = QDate(2005, 5, 1);
    EXPECT_EQ(MitarbeitervorsorgeBeginnErmitteln(e).beginn, QDate(2005, 4, 15)) << "sonst neu vorgeschlagen";
}

TEST(StammdatenRegeln, Altersteilzeit)
{
    // The birth year comes from the last two digits: 50 gives 1950, below 2005 - 54 = 1951, while
    // 51 gives 1951 and just misses. For "F" the limit is 1956.
    EXPECT_TRUE(AltersteilzeitMoeglich(QStringLiteral("1234010150"), QStringLiteral("H"), 2005)) << "1950 < 2005 - 54";
    EXPECT_FALSE(AltersteilzeitMoeglich(QStringLiteral("1234010151"), QStringLiteral("H"), 2005));
    EXPECT_TRUE(AltersteilzeitMoeglich(QStringLiteral("1234010155"), QStringLiteral("F"), 2005)) << "1955 < 2005 - 49";
    EXPECT_FALSE(AltersteilzeitMoeglich(QStringLiteral("1234010156"), QStringLiteral("F"), 2005));
    // 1940 would pass the age limit of 2001 - 54 = 1947, so the refusal comes from the year alone.
    EXPECT_FALSE(AltersteilzeitMoeglich(QStringLiteral("1234010140"), QStringLiteral("H"), 2001)) << "nie 2001";
}
