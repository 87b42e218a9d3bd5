// The tax numbers of the municipality rows, their distinct list, the yearly bases per tax number
// and code, and the firm row of a code.
#include "monthend/Kommunalsteuererklaerung.h"

#include <gtest/gtest.h>

using namespace Kommunalsteuererklaerung;
using Kommunalsteuer::Gemeinde;
using Kommunalsteuer::Gemeindestamm;

namespace {

// The first four characters of the key become the postcode and the rest the account text, so
// "402022" gives 4020 and 22, the same pair as in the firm rows of Daten. The month of each pair
// is used directly as the index of the base.
Gemeinde gemeinde(const char* schluessel, int kennziffer, int betrieb, std::initializer_list<std::pair<int, double>> basen)
{
    Gemeinde g;
    g.schluessel = QString::fromLatin1(schluessel);
    g.plz = g.schluessel.left(4);
    g.name = QStringLiteral("G") + g.schluessel;
    g.kontotext = g.schluessel.mid(4);
    g.kennziffer = kennziffer;
    g.betriebszeile = betrieb;
    for (const auto& [m, b] : basen)
        g.berechnung[size_t(m)] = b;
    return g;
}

struct Daten {
    Gemeindestamm stamm;
    // Starts with zeros, so a firm row that is not filled below has tax number 0.
    Firmenarray<int32_t> stnr{};
    std::vector<Gemeinde> g;
    Daten()
    {
        auto firma = [&](int r, const char* plz, const char* konto, int32_t nummer) {
            stamm.plzOrt[size_t(r)] = QString::fromLatin1(plz);
            stamm.kontonummer[size_t(r)] = QString::fromLatin1(konto);
            stnr[size_t(r)] = nummer;
        };
        firma(1, "1010 Wien", "11", 1234567);
        firma(2, "4020 Linz", "22", 7654321);
        firma(3, "4020", "22", 1234567);  // the same key as firm 2: the later row's number wins
        firma(21, "5020 Salzburg", "55", 999);  // row 21 takes firm 1's number
        // The last row has a key that no firm row shows, and stands for a municipality without a
        // tax number.
        g = {gemeinde("101011", 90001, 1, {{1, 100}, {2, 50.5}}), gemeinde("402022", 40101, 3, {{3, 200}}),
             gemeinde("502055", 50101, 21, {{4, 0}}), gemeinde("999999", 0, 0, {{5, 7}})};
    }
};

TEST(Kommunalsteuererklaerung, SteuernummernDerZeilenUndListe)
{
    const Daten d;
    const auto zeilen = SteuernummernDerZeilen(d.g, d.stamm, d.stnr);
    // Linz gets 1234567 from firm row 3 instead of 7654321 from row 2, Salzburg gets firm 1's
    // number instead of its own 999, and the unmatched row yields an empty text, which the list
    // then leaves out.
    EXPECT_EQ(zeilen, (std::vector<QString>{"1234567", "1234567", "1234567", ""}));
    EXPECT_EQ(Steuernummern(zeilen), QStringList{"1234567"});
    EXPECT_EQ(Steuernummern({"0", "", "12", "7", "12"}), (QStringList{"12", "7"})) << "first row order, 0 left out";
}

TEST(Kommunalsteuererklaerung, JahresbemessungUndGemeinden)
{
    Daten d;
    // Row 3 decides for Linz, so changing it alone splits the rows into two tax numbers.
    d.stnr[3] = 7654321;  // Linz now under the second number
    const auto zeilen = SteuernummernDerZeilen(d.g, d.stamm, d.stnr);
    const QStringList nummern = Steuernummern(zeilen);
    ASSERT_EQ(nummern, (QStringList{"1234567", "7654321"}));
    const Jahresbemessung j = JahresbemessungenErmitteln(d.g, zeilen, nummern);
    // Position 1 is the first number of the list. Its Vienna row adds up 100 and 50.5 from two
    // months.
    EXPECT_DOUBLE_EQ(j.at(1).at(90001), 150.5);
    EXPECT_DOUBLE_EQ(j.at(1).at(50101), 0) << "a base-0 municipality stays listed";
    EXPECT_DOUBLE_EQ(j.at(2).at(40101), 200);
    EXPECT_DOUBLE_EQ(j.at(0).at(0), 7) << "a row without a listed number goes to position 0";
    // Position 1 holds 90001 and 50101, but the count leaves out the one with base 0. A position
    // without entries counts as 0.
    EXPECT_EQ(AnzahlGemeinden(j, 1), 1);
    EXPECT_EQ(AnzahlGemeinden(j, 3), 0);

    const auto gemeinden = GemeindenDerSteuernummer(d.g, zeilen, QStringLiteral("1234567"));
    ASSERT_EQ(gemeinden.size(), 2u);
    EXPECT_EQ(gemeinden[1].kennziffer, QStringLiteral("50101"));
    EXPECT_EQ(gemeinden[1].plz, QStringLiteral("5020"));
    EXPECT_EQ(BetriebZurGemeindekennziffer(gemeinden, 50101), 21);
    EXPECT_EQ(BetriebZurGemeindekennziffer(gemeinden, 40101), 0) << "not among this tax number's rows";
}

TEST(Kommunalsteuererklaerung, DreissigGemeindenEinerSteuernummer)
{
    Daten d;
    d.g.clear();
    for (int i = 0; i < 30; ++i) {
        // One key for all rows means one tax number. The bases run from 10 to 300, because a base
        // of 0 would not be counted.
        d.g.push_back(gemeinde("101011", 90001 + i, 1, {{1, 10.0 * (i + 1)}}));
    }
    const auto zeilen = SteuernummernDerZeilen(d.g, d.stamm, d.stnr);
    const Jahresbemessung j = JahresbemessungenErmitteln(d.g, zeilen, Steuernummern(zeilen));
    EXPECT_EQ(AnzahlGemeinden(j, 1), 30);
    // The codes lie in ascending order, so the last one is 90001 + 29.
    EXPECT_EQ(j.at(1).rbegin()->first, 90030);
}

} // namespace
