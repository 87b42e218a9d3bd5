// The example pay types and the treatment key table: the examples as the list shows them, every
// row of the table with the codes of its combination, the remarks and the texts of the labels.
#include "masterdata/LohnartenBeispiele.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace LohnartenBeispiele;

namespace {

// Pins the fixed tables behind the pay type examples and their tax treatment, together with the
// functions that turn a row's codes into label texts. The tables are indexed from 0 while their
// numbers start at 1, so number n sits at index n - 1 throughout. A row of the key table carries
// five codes; showing a row translates them into texts, and a code without a text yields an empty
// optional. No test changes shared state, so their order does not matter.
TEST(LohnartenBeispiele, SiebzehnBeispieleMitGruppeUndKennzeichen)
{
    const auto& b = Beispiele();
    EXPECT_EQ(b[4].nummer, "05");
    EXPECT_EQ(b[4].bezeichnung, "Erschwerniszulage");
    EXPECT_EQ(b[14].bezeichnung, "Schmutzzulage");
    EXPECT_EQ(b[14].gruppe, 2);
    EXPECT_EQ(b[14].flags, (std::array<QString, 6>{"N", "N", "J", "J", "J", "J"}));
    EXPECT_EQ(b[2].bezeichnung, "Diäten");
    EXPECT_EQ(b[2].gruppe, 3);
    EXPECT_EQ(b[2].flags, (std::array<QString, 6>{"N", "N", "N", "N", "N", "N"}));
    EXPECT_EQ(b[16].bezeichnung, "Werkzeugzulage");
    EXPECT_EQ(b[16].flags, (std::array<QString, 6>{"J", "N", "J", "J", "J", "J"}));
    // Ties position to number: index 4 must carry "05", padded to two digits. An entry inserted or
    // moved without renumbering fails here.
    for (size_t i = 0; i < b.size(); ++i)
        EXPECT_EQ(b[i].nummer, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
}

// The table of combinations: five codes (wage tax, DB and DZ, municipal tax, sixth, SV) and rows.
struct Kombination {
    // The order must match the array built from the row in the test below; swapping two positions
    // would compare, say, municipal tax with the sixth.
    std::array<int, 5> codes;
    // Row numbers as displayed, starting at 1.
    std::vector<int> zeilen;
};

TEST(LohnartenBeispiele, JedeZeileHatDieCodesIhrerKombination)
{
    const std::vector<Kombination> kombinationen = {
        {{4, 0, 0, 0, 0}, {1}},
        {{5, 0, 0, 0, 0}, {2}},
        {{1, 1, 1, 1, 1}, {3, 5, 11, 17, 23, 31, 34, 38, 46, 49, 51, 53, 55, 60, 64, 74, 75, 77, 82, 85, 87, 88, 91, 92, 99, 101, 103, 107, 108, 118, 120, 121, 128, 133, 135, 138, 145, 149}},
        {{0, 0, 0, 0, 0}, {4, 8, 9, 10, 15, 16, 18, 20, 25, 26, 28, 32, 35, 37, 44, 45, 70, 73, 94, 105, 106, 114, 116, 117, 119, 125, 130, 137, 146, 150}},
        {{2, 1, 1, 0, 2}, {6, 12, 24, 27, 29, 30, 39, 47, 61, 65, 83, 86, 89, 100, 102, 104, 112, 122, 132, 139}},
        {{0, 1, 1, 1, 0}, {7}},
        {{0, 0, 0, 1, 1}, {13}},
        {{0, 0, 0, 0, 2}, {14}},
        {{1, 1, 1, 1, 0}, {19, 43, 48, 76, 78, 140}},
        {{1, 0, 0, 1, 1}, {21}},
        {{2, 0, 0, 0, 2}, {22}},
        {{6, 1, 1, 0, 0}, {33}},
        {{2, 1, 1, 0, 1}, {36, 62, 111, 131, 147, 151}},
        {{3, 1, 1, 1, 1}, {40, 50, 52, 59, 68, 69, 93, 95, 109, 113, 129}},
        {{1, 1, 1, 0, 0}, {41, 42}},
        {{1, 0, 0, 1, 0}, {54}},
        {{0, 0, 0, 1, 0}, {56, 57, 63, 66, 90, 144, 148}},
        {{2, 1, 1, 0, 0}, {58, 67, 71, 72, 79, 115, 123, 134}},
        {{1, 1, 1, 0, 1}, {80, 97, 141}},
        {{1, 1, 1, 0, 2}, {81, 98, 136, 142}},
        {{0, 0, 0, 0, 1}, {84, 127}},
        {{10, 10, 10, 10, 10}, {96, 126, 143}},
        {{3, 1, 1, 1, 0}, {110}},
        {{1, 0, 0, 0, 0}, {124}},
    };
    // Collects the rows visited, so that the table is checked for completeness as well as for its
    // codes.
    std::set<int> gesehen;
    for (const Kombination& k : kombinationen)
        for (int z : k.zeilen) {
            // The number is used as an index before the bounds are checked at the end, so the rows
            // listed above must lie between 1 and the table's size.
            const Schluesselzeile& s = Schluesselzeilen()[size_t(z - 1)];
            EXPECT_EQ((std::array<int, 5>{s.lohnsteuer, s.dbUndDz, s.kommunalsteuer, s.jahressechstel, s.sv}), k.codes)
                << "Zeile " << z << " " << s.name.toStdString();
            // insert reports false when the row is already in the set, which catches a row listed
            // under two combinations.
            EXPECT_TRUE(gesehen.insert(z).second) << z;
        }
    // With no duplicates, a lowest row of 1 and a highest of 151, a matching count means that no
    // row was left out. A new row in the table has to be added to a combination above too.
    EXPECT_EQ(gesehen.size(), size_t(kSchluesselzeilen));
    EXPECT_EQ(*gesehen.begin(), 1);
    EXPECT_EQ(*gesehen.rbegin(), 151);
}

TEST(LohnartenBeispiele, TexteStehenWieSieSind)
{
    const auto& z = Schluesselzeilen();
    // Compared character by character, including odd spacing, so tidying up a text in the table
    // breaks this test.
    EXPECT_EQ(z[0].name, "Abfertigung (gesetzl., kollektivvertragliche) bei Dienstverhältnisende");
    EXPECT_EQ(z[4].name, "Arbeitskleidung, untypische oder Barersatz, regelmäßig monatlich ");  // trailing blank
    EXPECT_EQ(z[19].name, "Beförderung  der Dienstnehmer bei Beförderungsunternehmen");         // two blanks
    EXPECT_EQ(z[105].bemerkung, "nach § 3 Abs. 1 Z 16b ");
    EXPECT_EQ(z[150].name, "Zukunftssicherung, jährl. Abrechnung, alle DN, überst. Teil");
    // Counting the remarks catches one that is lost or added in a row not spelled out here.
    int mitBemerkung = 0;
    for (const auto& s : z)
        mitBemerkung += s.bemerkung.isEmpty() ? 0 : 1;
    EXPECT_EQ(mitBemerkung, 14);
}

TEST(LohnartenBeispiele, Zeile96VerweistNurUndZeile40ZeigtDieBehandlung)
{
    // Filled with a marker so that a label left over from the previous row would be visible as "x"
    // instead of passing for an empty one.
    Behandlung vorher{"x", "x", "x", "x", "x", "x", "x"};
    // Row 96 has code 10 in all five places: its labels are emptied, not left standing, and the
    // last one points to another entry.
    const Behandlung b96 = BehandlungZeigen(96, QStringLiteral("360,00"), vorher);
    EXPECT_EQ(b96.lohnsteuer, "");
    EXPECT_EQ(b96.dbUndDz, "");
    EXPECT_EQ(b96.kommunalsteuer, "");
    EXPECT_EQ(b96.jahressechstel, "");
    EXPECT_EQ(b96.sv0, "");
    EXPECT_EQ(b96.sv1, "");
    EXPECT_EQ(b96.sonstiges, "siehe Diäten");
    // Row 40 has the codes 3, 1, 1, 1, 1. Wage tax code 3 inserts the amount passed in, and a
    // single SV code fills two labels, the yes or no and the contribution base.
    const Behandlung b40 = BehandlungZeigen(40, QStringLiteral("360,00"), vorher);
    EXPECT_EQ(b40.lohnsteuer, "frei nach § 68/1 bis 360,00");
    EXPECT_EQ(b40.dbUndDz, "Ja");
    EXPECT_EQ(b40.kommunalsteuer, "Ja");
    EXPECT_EQ(b40.jahressechstel, "Ja");
    EXPECT_EQ(b40.sv0, "Ja");
    EXPECT_EQ(b40.sv1, "allgem.Beitragsgrundlage");
    EXPECT_EQ(b40.sonstiges, "");
    // Row 6 has SV code 2, which selects the text for special payments.
    EXPECT_EQ(BehandlungZeigen(6, QString(), vorher).sv1, "Sonderzahlung");
    EXPECT_EQ(BehandlungZeigen(1, QString(), vorher).lohnsteuer,
              "fester Steuersatz (6%) ODER (wenn günstiger) Vervielfachung der tarifmäßigen Lohnsteuer");
}

TEST(LohnartenBeispiele, EinUnbekannterCodeLaesstDasEtikettStehen)
{
    // An empty optional means that there is no text for the code, which differs from an empty
    // text: SV code 0 yields "Nein" and a second label that is deliberately blank.
    EXPECT_FALSE(LohnsteuerText(7, QString()).has_value());
    EXPECT_FALSE(JaNeinText(2).has_value());
    EXPECT_FALSE(SVTexte(3).has_value());
    EXPECT_EQ(*SVTexte(0), (std::array<QString, 2>{"Nein", ""}));
}

} // namespace
