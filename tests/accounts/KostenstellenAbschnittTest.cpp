// Section 0 of `DiverseDaten`: the cost-centre pairs read, a section written back, the total
// test, and the store into one stored month.
#include "LohnkontoTestdaten.h"
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"

namespace {

using basLohnkonten::Kostenstellenanteil;
using Anteile = std::vector<Kostenstellenanteil>;

// Lets a failed comparison show number and share. Nothing in this file calls it directly, hence
// the attribute.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Kostenstellenanteil& a)
{
    return os << "{" << a.Nummer << ", " << a.Prozent << "}";
}

// One row of the reading table: the stored text and the pairs expected from it, in order.
struct LesenFall {
    const char* name;
    const char* diverseDaten;
    Anteile erwartet;
};
// Shows a table row by its name in googletest's output.
void PrintTo(const LesenFall& f, std::ostream* os) { *os << f.name; }

class KostenstellenLesen : public ::testing::TestWithParam<LesenFall> {};

TEST_P(KostenstellenLesen, Tabelle)
{
    EXPECT_EQ(basLohnkonten::KostenstellenLesen(QString::fromUtf8(GetParam().diverseDaten)), GetParam().erwartet);
}

// Pairs begin after six "+" elements and end at the first "#"; what follows belongs to other
// sections. 3333 reads as 33.33, and the stored order is kept. A pair numbered 0 or "ab" is left
// out while the one behind it is still read, and a last number without a share is dropped.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, KostenstellenLesen,
    ::testing::ValuesIn(std::vector<LesenFall>{
        {"Leer", "", {}},
        {"OhnePaare", "65000++16800++++#a#b#", {}},
        {"ZweiMalFuenfzig", "65000++16800++++12+5000+15+5000+#x#", {{12, 50}, {15, 50}}},
        {"GespeicherteReihenfolge", "++++++15+3333+12+3333+7+3334+", {{15, 33.33}, {12, 33.33}, {7, 33.34}}},
        {"NummerNullOderKeineZahl_nichtGezeigt", "++++++0+5000+ab+2000+3+3000+", {{3, 30}}},
        {"UnvollstaendigesPaar", "++++++12+5000+15", {{12, 50}}},
        {"NurAbschnittNull", "++++++12+5000+#++++++13+5000+#", {{12, 50}}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the writing table: the text before, the new pairs, and the text expected after.
struct EinsetzenFall {
    const char* name;
    const char* vorher;
    Anteile anteile;
    const char* nachher;
};
void PrintTo(const EinsetzenFall& f, std::ostream* os) { *os << f.name; }

class KostenstellenEinsetzen : public ::testing::TestWithParam<EinsetzenFall> {};

// Compares the whole text, so the parts that must survive the rewrite are checked along with the
// pairs.
TEST_P(KostenstellenEinsetzen, Tabelle)
{
    EXPECT_EQ(basLohnkonten::KostenstellenEinsetzen(QString::fromUtf8(GetParam().vorher), GetParam().anteile),
              QString::fromUtf8(GetParam().nachher));
}

// Elements 0 to 2 stay, 3 to 5 are emptied, and the pairs follow in the order given, unsorted. The
// result has eight "#": "500#a#" is filled up to "#a#######", while of nine sections the last two,
// 8 and 9, are dropped. Without pairs the six "+" remain.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, KostenstellenEinsetzen,
    ::testing::ValuesIn(std::vector<EinsetzenFall>{
        {"ZweiKostenstellen", "65000++16800++++1+10000+#s1#s2#s3#s4#s5#s6#s7#", {{12, 50}, {15, 50}},
         "65000++16800++++12+5000+15+5000+#s1#s2#s3#s4#s5#s6#s7#"},
        {"Felder3bis5WerdenLeer", "1+2+3+x+y+z+9+10000+#", {{9, 100}}, "1+2+3++++9+10000+########"},
        {"LeerGeschrieben_ohneFelder", "", {{12, 40}, {3, 60}}, "++++++12+4000+3+6000+########"},
        {"KurzerAbschnitt", "500#a#", {{1, 100}}, "500++++++1+10000+#a#######"},
        {"AbAchtAbschnittenWegfallend", "#1#2#3#4#5#6#7#8#9#", {}, "++++++#1#2#3#4#5#6#7#"},
        {"KeinePaare", "65000++16800++++12+5000+#", {}, "65000++16800++++########"},
        {"Bruchteile", "", {{12, 33.33}, {15, 33.34}, {7, 33.33}}, "++++++12+3333+15+3334+7+3333+########"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prozentsumme, InHundertstelnVerglichen)
{
    EXPECT_TRUE(basLohnkonten::ProzentsummeVollstaendig(40.0 + 35.0 + 25.0));
    EXPECT_FALSE(basLohnkonten::ProzentsummeVollstaendig(40.0 + 35.0 + 24.0));
    // 33.33 + 33.33 + 33.34 is not exactly 100 in binary numbers, yet a complete split.
    const double summe = 33.33 + 33.33 + 33.34;
    // Rounded to hundredths the sum is 10000, which counts as complete.
    EXPECT_TRUE(basLohnkonten::ProzentsummeVollstaendig(summe));
    EXPECT_FALSE(basLohnkonten::ProzentsummeVollstaendig(0));
    // 10001 hundredths: the tolerance ends below one hundredth, above 100 as well as below.
    EXPECT_FALSE(basLohnkonten::ProzentsummeVollstaendig(100.01));
}

class KostenstellenSpeichern : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        // Leaves the table empty, so the months a test does not write are known to be missing.
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    }
    // Looks a row up by the ID that writing it returned, so two rows of the same month can be told
    // apart.
    QString gespeichert(int id)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"ID\" = ?"), {id}).toString();
    }
};

TEST_F(KostenstellenSpeichern, InDieZeileDerBeschaeftigung)
{
    // Declared outside the block, because the connection ends with it while the IDs are needed for
    // the checks.
    int id1 = 0, id2 = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontoMonat m = orvtest::LohnkontoMonatVon(31, 2010, 3, 1);
        m.DiverseDaten = QStringLiteral("65000++16800++++1+10000+#a#");
        id1 = orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
        // The same month is written again with another employment, so the two rows differ in
        // nothing else the store could select by.
        m.BeschaeftigungNummer = 2;
        id2 = orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
    }
    EXPECT_TRUE(basLohnkonten::KostenstellenSpeichern(31, 2010, 3, 2, {{12, 50}, {15, 50}}));
    // 65000 and 16800 stay, the single pair gives way to two, and section a is followed by enough
    // "#" to make eight.
    EXPECT_EQ(gespeichert(id2), QStringLiteral("65000++16800++++12+5000+15+5000+#a#######"));
    EXPECT_EQ(gespeichert(id1), QStringLiteral("65000++16800++++1+10000+#a#")) << "die andere Beschäftigung bleibt";

    // False tells the caller that no row matched: April has none, and in the next line employment
    // 3 has none in March.
    EXPECT_FALSE(basLohnkonten::KostenstellenSpeichern(31, 2010, 4, 1, {{12, 100}})) << "kein Monat gespeichert";
    EXPECT_FALSE(basLohnkonten::KostenstellenSpeichern(31, 2010, 3, 3, {{12, 100}}));
}

} // namespace
