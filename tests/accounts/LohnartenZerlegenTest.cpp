// The pay-line parser: a table of stored texts and the lines they give.
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "masterdata/basLohnarten.h"

namespace {

using basLohnkonten::Lohnartzeile;
using basLohnkonten::LohnartenZerlegen;
using Zeilen = std::vector<Lohnartzeile>;

// One row of the table below. The name becomes the end of the generated test's name, so it must be
// unique and may hold only letters, digits and underscores.
struct ZerlegenFall {
    const char* name;
    const char* text;
    bool alleGruppen;
    Zeilen erwartet;
};
// GoogleTest calls this for the parameter of a failing case, which then shows by its name instead
// of as raw bytes.
void PrintTo(const ZerlegenFall& f, std::ostream* os) { *os << f.name; }

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Lohnartzeile& z)
{
    return os << "{" << z.Nummer << ", " << z.Menge << ", " << z.Satz << ", " << z.Betrag << "}";
}

// The catalogue: 5 "Kilometergeld", 6 "kilometer klein", 7 "Taggeld", 9 of group 4 "Sonstiges",
// 70 of group 4 too (a number of 60 or more is never left out).
class Zerlegen : public orvtest::OrvTest, public ::testing::WithParamInterface<ZerlegenFall> {
protected:
    // The catalogue lives in globals, so it is emptied before the entries are set; an entry left
    // by another test could change a rate or drop a line.
    void SetUp() override
    {
        OrvTest::SetUp();
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[5] = QStringLiteral("Kilometergeld");
        gLohnartBezeichnung[6] = QStringLiteral("kilometer klein");
        gLohnartBezeichnung[7] = QStringLiteral("Taggeld");
        gLohnartBezeichnung[9] = QStringLiteral("Sonstiges");
        gLohnartGruppe[9] = 4;
        gLohnartGruppe[70] = 4;
        // Number 12 gets a group other than 4, so "Gruppe4_ohne" shows that only the line of 9 is
        // dropped and the line after it is still read.
        gLohnartGruppe[12] = 1;
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
};

const std::vector<ZerlegenFall>& faelle()
{
    static const std::vector<ZerlegenFall> f = {
        {"X_keineZeile", "X", true, {}},
        {"Leer_keineZeile", "", true, {}},
        {"ZweiZeichen_keineZeile", "1#", true, {}},
        {"EineZeile", "12*1000*1550*#", true, {{12, 10, 15.5, 155}}},
        {"OhneRaute_keineZeile", "12*1000*1550*", true, {}},
        {"LetztesStueckOhneRaute_verworfen", "1*100*100*#2*200*100*", true, {{1, 1, 1, 1}}},
        {"Kilometergeld37", "5*10000*37*#", true, {{5, 100, 0.376, 37.6}}},
        {"Kilometergeld35", "5*10000*35*#", true, {{5, 100, 0.356, 35.6}}},
        // The entry prices a name beginning with a small "k" as a mileage allowance too; the loader
        // reads it back at the same rate.
        {"KleinesK_37", "6*10000*37*#", true, {{6, 100, 0.376, 37.6}}},
        {"KleinesK_35", "6*10000*35*#", true, {{6, 100, 0.356, 35.6}}},
        {"Kilometergeld34_bleibt", "5*10000*34*#", true, {{5, 100, 0.34, 34}}},
        {"Kilometergeld36_bleibt", "5*10000*36*#", true, {{5, 100, 0.36, 36}}},
        {"AndererName_bleibt35", "7*10000*35*#", true, {{7, 100, 0.35, 35}}},
        {"Ueberstunden201", "201*4520**#", true, {{201, 45.2, 0, 0}}},
        {"Sachbezug400", "400*19620*nicht def.*#", true, {{400, 196.2, 0, 0}}},
        {"SachbezugNameMit2", "401*5000*2tes Essen*#", true, {{401, 50, 0.02, 1}}},
        {"Gruppe4_alleGruppen", "9*100*500*#", true, {{9, 1, 5, 5}}},
        {"Gruppe4_ohne", "9*100*500*#12*100*100*#", false, {{12, 1, 1, 1}}},
        {"Gruppe4_ab60_nieAusgelassen", "70*100*500*#", false, {{70, 1, 5, 5}}},
        {"Halbmal001_rundetAuf", "1*50*1*#", true, {{1, 0.5, 0.01, 0.01}}},
        {"Zusatz306", "306*10540**#", true, {{306, 105.4, 0, 0}}},
        {"Teilentgelt500", "500*84000*1000*#", true, {{500, 840, 10, 8400}}},
        {"NummerOhneZahl_0", "abc*100*100*#", true, {{0, 1, 1, 1}}},
        {"NurEinFeld", "12#", true, {{12, 0, 0, 0}}},
    };
    return f;
}

TEST_P(Zerlegen, Tabelle)
{
    const ZerlegenFall& f = GetParam();
    // Whole vectors are compared, so an extra line, a missing one or a changed order fails as well
    // as a wrong figure.
    EXPECT_EQ(LohnartenZerlegen(QString::fromUtf8(f.text), f.alleGruppen), f.erwartet) << f.text;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Zerlegen, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// The payroll run writes up to 41 items: every one is read, none is cut at 20.
TEST_F(Zerlegen, EinundvierzigPosten)
{
    // This test runs once and has no table row behind it, so GetParam() must not be called here.
    QString text;
    std::vector<int> nummern;
    for (int n = 1; n <= 9; ++n)
        nummern.push_back(n + 10);
    for (int n = 100; n <= 108; ++n)
        nummern.push_back(n);
    for (int n = 200; n <= 205; ++n)
        nummern.push_back(n);
    for (int n = 300; n <= 310; ++n)
        nummern.push_back(n);
    for (int n : {400, 401, 402, 500, 501, 510})
        nummern.push_back(n);
    // 9 + 9 + 6 + 11 + 6 = 41. A wrong list stops the test here, before it could be taken for a
    // parser error.
    ASSERT_EQ(nummern.size(), 41u);
    // The quantity is n in hundredths and the rate is 1.00, so quantity and amount both come out
    // as the number itself: 510*51000*100*# gives 510 at 1.00 = 510. A line in the wrong place is
    // thus seen at once.
    for (int n : nummern)
        text += QStringLiteral("%1*%2*100*#").arg(n).arg(n * 100);
    const auto zeilen = LohnartenZerlegen(text, true);
    ASSERT_EQ(zeilen.size(), 41u);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        EXPECT_EQ(zeilen[i].Nummer, nummern[i]);
        EXPECT_DOUBLE_EQ(zeilen[i].Menge, nummern[i]);
    }
    EXPECT_DOUBLE_EQ(zeilen.back().Betrag, 510);
}

} // namespace
