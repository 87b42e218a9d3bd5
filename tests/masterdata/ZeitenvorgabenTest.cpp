// The firm-wide times options: one position stored at once, read and set inside one transaction,
// so that two stations' options are both kept, and the other stations told through the counters.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Zeitenvorgaben.h"

#include <gtest/gtest.h>

using namespace Zeitenvorgaben;

namespace {

// One row pairs a code with the position it must resolve to; positions are counted from 1, so
// character i of the text is neu[i - 1].
struct StellenFall {
    const char* name;
    int code;
    int stelle;
};
void PrintTo(const StellenFall& f, std::ostream* os) { *os << f.name; }
class Vorgabestelle_ : public ::testing::TestWithParam<StellenFall> {};

// The text starts as a hundred sevens, so the one switched position is the only zero in the
// result. A shift by one fails at two places: where the zero is missing and where it landed.
TEST_P(Vorgabestelle_, NurDieEineStelle)
{
    const StellenFall& f = GetParam();
    EXPECT_EQ(Stelle(f.code), f.stelle);
    const QString alt = QString(100, u'7');
    const QString neu = Gesetzt(alt, f.code, false);
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(neu[i - 1], i == f.stelle ? u'0' : u'7') << "Stelle " << i;
    EXPECT_TRUE(An(alt, f.code)) << "jede Ziffer ab 1 gilt als an";
    EXPECT_FALSE(An(neu, f.code));
}
const StellenFall kStellen[] = {{"NachNamenSortieren", NachNamenSortieren, 20},
                                {"Kostentraeger", Kostentraeger, 35},
                                {"ZeitausgleichAllein", Zeitausgleich, 22},
                                {"Datenuebernahme", Datenuebernahme, 67},
                                {"ZeitenAusgeben", ZeitenAusgeben, 68}};
INSTANTIATE_TEST_SUITE_P(Faelle, Vorgabestelle_, ::testing::ValuesIn(kStellen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Vorgaben, KurzerTextWirdAufgefuelltUnbekannterCodeAendertNichts)
{
    // Kostentraeger is position 35, so the single character is padded with 33 zeros, then the set
    // digit, then 65 zeros: 1 + 33 + 1 + 65 = 100 characters.
    EXPECT_EQ(Gesetzt(QStringLiteral("1"), Kostentraeger, true), QStringLiteral("1") + QString(33, u'0') + u'1' + QString(65, u'0'));
    // Code 5 resolves to position 0, which means no position. The text then comes back untouched
    // and is not even padded to a hundred characters.
    EXPECT_EQ(Gesetzt(QStringLiteral("12"), 5, true), QStringLiteral("12"));
    EXPECT_EQ(Stelle(5), 0);
}

class VorgabeSpeichernTest : public orvtest::OrvTest {
protected:
    // The firm data is loaded after the databases exist, because the tests compare the text held
    // in gFirmenEinstellungen with what the row contains.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    // Reads the row directly instead of taking gFirmenEinstellungen, so a test can tell what was
    // stored from what this station holds in memory.
    QString gespeichert(int zeile)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"), {zeile}).toString();
    }
};

TEST_F(VorgabeSpeichernTest, ZweiStationenBehaltenBeideOptionen)
{
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    const QString geladen = gFirmenEinstellungen[1];
    // Station A sorts by name.
    ASSERT_TRUE(VorgabeSpeichern(1, NachNamenSortieren, true));
    // Station B still holds the text as it loaded it, and switches cost units on.
    gFirmenEinstellungen[1] = geladen;
    // Memory is stale at this point. Saving must change the text as it stands in the database;
    // writing the memory text back would overwrite what station A stored.
    ASSERT_TRUE(VorgabeSpeichern(1, Kostentraeger, true));
    const QString t = gespeichert(1);
    // mid counts from 0, so 19 is position 20 (NachNamenSortieren) and 34 is position 35
    // (Kostentraeger).
    EXPECT_EQ(t.mid(19, 1), QStringLiteral("1")) << "die Option der anderen Station bleibt";
    EXPECT_EQ(t.mid(34, 1), QStringLiteral("1"));
    EXPECT_EQ(gFirmenEinstellungen[1].mid(34, 1), QStringLiteral("1"));
    EXPECT_EQ(gFirmenEinstellungen[1].mid(19, 1), geladen.mid(19, 1)) << "der Speicher nimmt nur die eigene Stelle";
    EXPECT_EQ(sperre.firmendatenGemeldet(), 2) << "die anderen Stationen laden die Firmendaten neu";
}

TEST_F(VorgabeSpeichernTest, GanzesUnternehmenInZeile21OhneSperreNichts)
{
    // This save has to put a 1 at position 67 first; otherwise the refused attempt to clear it
    // further down could not be told from a successful one.
    ASSERT_TRUE(VorgabeSpeichern(21, Datenuebernahme, true));
    EXPECT_EQ(gespeichert(21).mid(66, 1), QStringLiteral("1"));
    EXPECT_EQ(gespeichert(1).mid(66, 1), QStringLiteral("0"));
    orvtest::Sperrbeobachter::verweigern(true);
    // A refused lock ends in an exception, and both the row and the memory text keep the old
    // digit.
    EXPECT_THROW(VorgabeSpeichern(21, Datenuebernahme, false), OrvMeldung);
    EXPECT_EQ(gespeichert(21).mid(66, 1), QStringLiteral("1"));
    EXPECT_EQ(gFirmenEinstellungen[21].mid(66, 1), QStringLiteral("1"));
}

} // namespace
