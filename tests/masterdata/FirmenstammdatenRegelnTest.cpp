// The company window's field rules without the window: hints by code, the federal state from the
// postcode, the padding of number fields, the new-foundation years, the municipality's postcode
// and the search of an insurer account in the grid.
#include "OrvTest.h"
#include "Testnamen.h"

#include "masterdata/FirmenstammdatenRegeln.h"

#include <gtest/gtest.h>

using namespace FirmenstammdatenRegeln;

namespace {

// The rules are free functions on texts and numbers, so the tests call them with literals and need
// neither window nor database. Some turn a text into the one to show, some say whether a field may
// be left, and the account search and key filter return 0 for "not found" or "refused". Where
// empty input is tried, it comes back empty or is allowed, so an unfilled field does not hold the
// user. The hint tests go by code: a known code has a text, an unknown one gives an empty string.
TEST(FirmenstammdatenRegeln, JederVerwendeteHinweiscodeHatSeinenText)
{
    for (uint8_t code : Hinweiscodes())
        EXPECT_FALSE(Hinweis(code).isEmpty()) << int(code);
    EXPECT_TRUE(Hinweis(0).isEmpty());
    EXPECT_TRUE(Hinweis(7).isEmpty());  // not used by this window
    // Two codes share one text, so a change to one must reach the other.
    EXPECT_EQ(Hinweis(46), Hinweis(37));
    EXPECT_TRUE(Hinweis(50).contains(QStringLiteral("unter [www.statistik.at]. [ACHTUNG bei Wien]")));
    EXPECT_TRUE(Hinweis(24).startsWith(QStringLiteral("<Tragen Sie hier unbedingt")));
}

// One input and its expected output, shared by the three parameterised suites below.
struct Fall {
    const char* name;
    QString eingabe;
    QString erwartet;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
// Names such as "St Poelten" contain blanks, which GoogleTest does not accept in test names, so
// they pass through Namensteil first.
std::string fallname(const testing::TestParamInfo<Fall>& i) { return orvtest::Namensteil(i.param.name); }

// The suggestion is a code, not a name: 3100 gives "2". A postcode may also yield none, as 6020
// does.
class Bundesland : public testing::TestWithParam<Fall> {};
TEST_P(Bundesland, VorschlagAusDerPostleitzahl) { EXPECT_EQ(BundeslandVorschlag(GetParam().eingabe), GetParam().erwartet); }
INSTANTIATE_TEST_SUITE_P(Postleitzahlen, Bundesland,
                         testing::Values(Fall{"Wien", "1010", "1"}, Fall{"St Poelten", "3100", "2"}, Fall{"Linz", "4020", "3"},
                                         Fall{"Salzburg", "5020", "4"}, Fall{"Innsbruck", "6020", ""}, Fall{"Graz", "8010", "8"},
                                         Fall{"leer", "", ""}),
                         fallname);

// An unknown code shows "unbekannt", while an empty one shows nothing, so a blank field does not
// look like an error.
class BundeslandMitName : public testing::TestWithParam<Fall> {};
TEST_P(BundeslandMitName, NameNebenDemCode) { EXPECT_EQ(BundeslandName(GetParam().eingabe), GetParam().erwartet); }
INSTANTIATE_TEST_SUITE_P(Codes, BundeslandMitName,
                         testing::Values(Fall{"Eins", "1", "Wien"}, Fall{"Zwei", "2", QString::fromUtf8("Niederösterreich")},
                                         Fall{"Drei", "3", QString::fromUtf8("Oberösterreich")},
                                         Fall{"Sieben", "7", "Burgenland"}, Fall{"Acht", "8", "Steiermark"},
                                         Fall{"Neun", "9", QString::fromUtf8("Kärnten")}, Fall{"Null", "0", "unbekannt"},
                                         Fall{"Buchstabe", "x", "unbekannt"}, Fall{"leer", "", ""}),
                         fallname);

// Zeros are put in front up to seven places, 123 becoming 0000123. A single "0" is left alone and
// does not turn into seven zeros.
class Auffuellen : public testing::TestWithParam<Fall> {};
TEST_P(Auffuellen, SiebenStellen) { EXPECT_EQ(SiebenstelligAuffuellen(GetParam().eingabe), GetParam().erwartet); }
INSTANTIATE_TEST_SUITE_P(Nummern, Auffuellen,
                         testing::Values(Fall{"drei Ziffern", "123", "0000123"}, Fall{"null bleibt", "0", "0"}, Fall{"leer bleibt", "", ""},
                                         Fall{"sieben Ziffern bleiben", "1234567", "1234567"}),
                         fallname);

TEST(FirmenstammdatenRegeln, FinanzamtUndSonderversionBeimVerlassen)
{
    // The tax office number is padded to two places and the special version to three; an empty
    // version stays empty instead of becoming "000".
    EXPECT_EQ(FinanzamtnummerAuffuellen(QStringLiteral("7")), QStringLiteral("07"));
    EXPECT_EQ(FinanzamtnummerAuffuellen(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(SonderversionAnzeigen(QStringLiteral("7")), QStringLiteral("007"));
    EXPECT_EQ(SonderversionAnzeigen(QString()), QString());
}

TEST(FirmenstammdatenRegeln, JahreDerNeugruendung)
{
    // With from-year 2009 the to-year may be 2009 or 2010; with payroll year 2010, 2008 is too early.
    EXPECT_FALSE(BisJahrVerlassbar(QStringLiteral("2009"), QStringLiteral("2011")));
    EXPECT_FALSE(BisJahrVerlassbar(QStringLiteral("2009"), QStringLiteral("2008")));
    EXPECT_TRUE(BisJahrVerlassbar(QStringLiteral("2009"), QStringLiteral("2009")));
    EXPECT_TRUE(BisJahrVerlassbar(QStringLiteral("2009"), QStringLiteral("2010")));
    // Empty years pass, so a company without a new foundation can leave both fields.
    EXPECT_TRUE(BisJahrVerlassbar(QString(), QString()));
    // The second argument is the payroll year: the year before it still passes, two years before
    // does not.
    EXPECT_FALSE(VonJahrVerlassbar(QStringLiteral("2008"), 2010));
    EXPECT_TRUE(VonJahrVerlassbar(QStringLiteral("2009"), 2010));
    EXPECT_TRUE(VonJahrVerlassbar(QString(), 2010));
}

TEST(FirmenstammdatenRegeln, GemeindeOrtBeginntMitDerPostleitzahl)
{
    // Four digits must lead: "Linz" has none and "999 Irgendwo" has three.
    EXPECT_FALSE(GemeindeOrtGueltig(QStringLiteral("Linz")));
    EXPECT_FALSE(GemeindeOrtGueltig(QStringLiteral("999 Irgendwo")));
    EXPECT_TRUE(GemeindeOrtGueltig(QStringLiteral("4020 Linz")));
    EXPECT_TRUE(GemeindeOrtGueltig(QString()));
}

TEST(FirmenstammdatenRegeln, KontoWirdOhneFuehrendeNullenGefunden)
{
    // The result is a row number counted from 1, and 0 means not found. Leading zeros are dropped
    // from the stored number alone: "123" finds "00123" in row 1, but a search for "00123" finds
    // nothing. The insurer must match too, which is why 14 leads to row 2 and 12 to none.
    const std::vector<Kontozeile> zeilen = {{"11", "00123"}, {"14", "123"}};
    EXPECT_EQ(KontozeileFinden(zeilen, QStringLiteral("11"), QStringLiteral("123")), 1);
    EXPECT_EQ(KontozeileFinden(zeilen, QStringLiteral("11"), QStringLiteral("00123")), 0);
    EXPECT_EQ(KontozeileFinden(zeilen, QStringLiteral("14"), QStringLiteral("123")), 2);
    EXPECT_EQ(KontozeileFinden(zeilen, QStringLiteral("12"), QStringLiteral("123")), 0);
    // Returns the key to let it through or 0 to swallow it; 8 is the backspace, which must keep
    // working.
    EXPECT_EQ(KontonummerTaste('-'), 0);
    EXPECT_EQ(KontonummerTaste('a'), 'a');
    EXPECT_EQ(KontonummerTaste(8), 8);
    EXPECT_EQ(KontonummerTaste('['), 0);
}

} // namespace
