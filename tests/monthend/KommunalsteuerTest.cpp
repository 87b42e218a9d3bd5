// The monthly municipal tax list: bases per municipality and month, the small employers' allowance
// spread over the municipalities in key order, tax and levy of the accounting month, the sum row.
#include "Testnamen.h"

#include "monthend/Kommunalsteuer.h"

#include <gtest/gtest.h>

using namespace Kommunalsteuer;

namespace {

// Rate 3, allowance 1095 up to a monthly base of 1460; month 3 of 2010; firm 1 subject to the tax
// (position 14 "1") and allowed the allowance (position 11 "0").
Eingaben grund()
{
    Eingaben e;
    e.jahr = 2010;
    e.monat = 3;
    e.satz = 3;
    e.freibetrag = 1095;
    e.freibetragGrenze = 1460;
    // Positions count from 1, so the final "1" of these fourteen characters is position 14 and
    // position 11 is "0".
    e.einstellungenFirma1 = QStringLiteral("00000000000001");
    // The postcode at the start of this text and the account number form the municipality's key:
    // 1010 and 111 give 1010111, the value of kWien.
    e.stamm.plzOrt[1] = QStringLiteral("1010 Wien");
    e.stamm.kontonummer[1] = QStringLiteral("111");
    e.stamm.name[1] = QStringLiteral("Wien");
    e.stamm.kontonummerUBahn[1] = QStringLiteral("U9");
    e.stamm.kennziffer[1] = 90001;
    e.stamm.plzOrt[2] = QStringLiteral("4020 Linz");
    e.stamm.kontonummer[2] = QStringLiteral("222");
    e.stamm.name[2] = QStringLiteral("Linz");
    e.stamm.kennziffer[2] = 40101;
    return e;
}

// Keys as the bases and levies carry them; they must match postcode plus account of the firm rows
// in grund(), otherwise the amounts would find no firm row.
const QString kWien = QStringLiteral("1010111");
const QString kLinz = QStringLiteral("4020222");

// One case of the monthly list: a change to the basic input and the cells expected from it.
struct Fall {
    const char* name;
    // Applied to a fresh grund() for each case, so no case sees another's changes.
    std::function<void(Eingaben&)> aendern;
    // the list of month 3: per municipality row columns 0, 3, 4, 5, 7, 8, 9; then the sum row's 3, 4, 5, 7, 8, 9
    std::vector<std::vector<const char*>> zeilen;
    std::vector<const char*> summe;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Monatsliste : public ::testing::TestWithParam<Fall> {};

TEST_P(Monatsliste, ZeilenUndSummen)
{
    Eingaben e = grund();
    GetParam().aendern(e);
    const Ergebnis r = Berechnen(e);
    const auto& erwartet = GetParam().zeilen;
    // Two rows follow the municipalities: an empty one and the sum row. The ASSERT protects the
    // indexing below.
    ASSERT_EQ(r.liste.size(), erwartet.size() + 2);
    // The list columns compared, in the order in which each expected row gives its cells.
    const int spalten[] = {0, 3, 4, 5, 7, 8, 9};
    for (size_t k = 0; k < erwartet.size(); ++k)
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(r.liste[k][spalten[i]], QString::fromUtf8(erwartet[k][i])) << "row " << k << " column " << spalten[i];
    EXPECT_EQ(r.liste[erwartet.size()], QStringList(kListenspalten)) << "the empty row";
    const QStringList& s = r.liste.back();
    EXPECT_EQ(s[0], QStringLiteral("SUMMEN:"));
    EXPECT_EQ(s[11], QStringLiteral("11000"));
    // The sum row has its label in column 0, so its expected values start one place further on:
    // summe[0] belongs to column 3 and summe[5] to column 9.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(s[spalten[i + 1]], QString::fromUtf8(GetParam().summe[i])) << "sum column " << spalten[i + 1];
}

// Adds one base each for Wien and Linz, in March unless another month is given.
void basen(Eingaben& e, double wien, double linz, int monat = 3)
{
    e.bemessungen.push_back({monat, wien, kWien});
    e.bemessungen.push_back({monat, linz, kLinz});
}

// Amounts of zero are expected as empty cells, not as "0,00". In the case with the negative base,
// the taxes -3.00 and 3.00 cancel out, so the sum row's tax is empty too.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Monatsliste,
    ::testing::Values(
        // 900 + 400 = 1300 <= 1460: allowance 1095 = 900 (Wien) + 195 (Linz); Linz 205 x 3 % = 6.15
        Fall{"Beispiel_Freibetrag_ueber_zwei_Gemeinden", [](Eingaben& e) { basen(e, 900, 400); },
             {{"Wien", "900,00", "900,00", "", "", "", ""}, {"Linz", "400,00", "195,00", "205,00", "6,15", "", "6,15"}},
             {"1.300,00", "1.095,00", "205,00", "6,15", "", "6,15"}},
        // 1000 + 500 = 1500 > 1460: no allowance, 30 and 15
        Fall{"Ueber_der_Grenze_kein_Freibetrag", [](Eingaben& e) { basen(e, 1000, 500); },
             {{"Wien", "1.000,00", "", "1.000,00", "30,00", "", "30,00"}, {"Linz", "500,00", "", "500,00", "15,00", "", "15,00"}},
             {"1.500,00", "", "1.500,00", "45,00", "", "45,00"}},
        // exactly the limit still gets the allowance: 1460 - 1095 = 365, tax 10.95
        Fall{"Genau_an_der_Grenze", [](Eingaben& e) { basen(e, 1000, 460); },
             {{"Wien", "1.000,00", "1.000,00", "", "", "", ""}, {"Linz", "460,00", "95,00", "365,00", "10,95", "", "10,95"}},
             {"1.460,00", "1.095,00", "365,00", "10,95", "", "10,95"}},
        // three bases that sum to 1460.0000000000002 in binary fractions are exactly the limit:
        // the allowance is granted (1095 = 352.23 + 742.77), tax 0.10 + 10.85 = 10.95, not 43.80
        Fall{"Drei_Gemeinden_genau_an_der_Grenze",
             [](Eingaben& e) {
                 // A third firm row, so that the key 8010333 below finds a name. Rows follow key
                 // order, so Graz comes last, when Wien and Linz have already used up the
                 // allowance.
                 e.stamm.plzOrt[3] = QStringLiteral("8010 Graz");
                 e.stamm.kontonummer[3] = QStringLiteral("333");
                 e.stamm.name[3] = QStringLiteral("Graz");
                 e.bemessungen = {{3, 352.23, kWien}, {3, 746.07, kLinz}, {3, 361.70, QStringLiteral("8010333")}};
             },
             {{"Wien", "352,23", "352,23", "", "", "", ""},
              {"Linz", "746,07", "742,77", "3,30", "0,10", "", "0,10"},
              {"Graz", "361,70", "", "361,70", "10,85", "", "10,85"}},
             {"1.460,00", "1.095,00", "365,00", "10,95", "", "10,95"}},
        Fall{"Ein_Cent_ueber_der_Grenze", [](Eingaben& e) { basen(e, 1000, 460.01); },
             {{"Wien", "1.000,00", "", "1.000,00", "30,00", "", "30,00"}, {"Linz", "460,01", "", "460,01", "13,80", "", "13,80"}},
             {"1.460,01", "", "1.460,01", "43,80", "", "43,80"}},
        // Wien -100 gets none; the sum 500 limits the allowance to 500, all of it to Linz
        Fall{"Negative_Basis_ohne_Freibetrag", [](Eingaben& e) { basen(e, -100, 600); },
             {{"Wien", "-100,00", "", "-100,00", "-3,00", "", "-3,00"}, {"Linz", "600,00", "500,00", "100,00", "3,00", "", "3,00"}},
             {"500,00", "500,00", "", "", "", ""}},
        Fall{"Betriebsfilter_ohne_Freibetrag_und_Ausleihung",
             [](Eingaben& e) {
                 // The sum of 1300 is below the limit and would earn the allowance; with the
                 // filter on one firm row set, Wien is still taxed on the full 900.
                 basen(e, 900, 400);
                 e.betrieb = 1;
                 // The record matches month, year and Wien's key and would add 100.00; the
                 // expected 900.00 shows that the filter leaves lending out as well.
                 e.personalausleihungen = QStringLiteral("3<2010<1010111<10000<0<#");
             },
             {{"Wien", "900,00", "", "900,00", "27,00", "", "27,00"}, {"Linz", "400,00", "", "400,00", "12,00", "", "12,00"}},
             {"1.300,00", "", "1.300,00", "39,00", "", "39,00"}},
        Fall{"Option_11_verbietet_Freibetrag",
             [](Eingaben& e) {
                 basen(e, 900, 400);
                 // Position 11 is now "1" while position 14 stays "1": the firm is still taxed,
                 // but on the full 1300, which gives 39.00.
                 e.einstellungenFirma1 = QStringLiteral("00000000001001");
             },
             {{"Wien", "900,00", "", "900,00", "27,00", "", "27,00"}, {"Linz", "400,00", "", "400,00", "12,00", "", "12,00"}},
             {"1.300,00", "", "1.300,00", "39,00", "", "39,00"}},
        // not subject: tax cells and the tax sum empty, the amount to pay is the levy
        Fall{"Nicht_kommunalsteuerpflichtig",
             [](Eingaben& e) {
                 basen(e, 1000, 500);
                 // Position 14 is "0", so no tax is due, yet the bases still appear in the list.
                 // The 12.00 levy is then the whole amount to pay.
                 e.einstellungenFirma1 = QStringLiteral("00000000000000");
                 e.abgaben.push_back({12, QStringLiteral("1010111")});
             },
             {{"Wien", "1.000,00", "", "1.000,00", "", "12,00", "12,00"}, {"Linz", "500,00", "", "500,00", "", "", ""}},
             {"1.500,00", "", "1.500,00", "", "12,00", "12,00"}},
        // the levy of 1010999 joins the Wien row (same postcode); 6020 Innsbruck becomes a row of its own
        Fall{"Abgabe_zur_Postleitzahl_oder_eigene_Zeile",
             [](Eingaben& e) {
                 basen(e, 1000, 500);
                 // The account 999 belongs to no firm row, so only the postcode 1010 can lead this
                 // levy to Wien, where 8 + 2 = 10.
                 e.abgaben.push_back({8, QStringLiteral("1010999")});
                 e.abgaben.push_back({2, QStringLiteral("1010111")});
                 // Neither a base nor a firm row exists for this key, so the new row shows the
                 // postcode in place of a name. Its 4.00 still counts in the sums: 10 + 4 = 14 and
                 // 45 + 14 = 59.
                 e.abgaben.push_back({4, QStringLiteral("6020333")});
             },
             {{"Wien", "1.000,00", "", "1.000,00", "30,00", "10,00", "40,00"},
              {"Linz", "500,00", "", "500,00", "15,00", "", "15,00"},
              {"6020", "", "", "", "", "4,00", "4,00"}},
             {"1.500,00", "", "1.500,00", "45,00", "14,00", "59,00"}},
        // lending: 100 + 50 added to Wien in March 2010; other year and unknown key ignored
        Fall{"Personalausleihung",
             [](Eingaben& e) {
                 basen(e, 1000, 500);
                 // A record holds month, year, key and two amounts in cents, parted by "<" and
                 // closed by "#". The first adds 10000 + 5000 cents = 150.00, so Wien has 1150 and
                 // a tax of 34.50.
                 e.personalausleihungen = QStringLiteral("3<2010<1010111<10000<5000<#3<2009<1010111<99900<0<#"
                                                         "3<2010<9999999<99900<0<#");
             },
             {{"Wien", "1.150,00", "", "1.150,00", "34,50", "", "34,50"}, {"Linz", "500,00", "", "500,00", "15,00", "", "15,00"}},
             {"1.650,00", "", "1.650,00", "49,50", "", "49,50"}},
        // Linz only in other months: listed with empty amounts
        Fall{"Gemeinde_nur_in_anderen_Monaten",
             [](Eingaben& e) {
                 e.bemessungen.push_back({3, 2000, kWien});
                 // The row for Linz arises from its May base although the list is for March, so a
                 // municipality with a base in another month still appears.
                 e.bemessungen.push_back({5, 700, kLinz});
             },
             {{"Wien", "2.000,00", "", "2.000,00", "60,00", "", "60,00"}, {"Linz", "", "", "", "", "", ""}},
             {"2.000,00", "", "2.000,00", "60,00", "", "60,00"}},
        Fall{"Keine_Abrechnungen", [](Eingaben&) {}, {}, {"", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Kommunalsteuer, MonatswerteFuerDieErklaerungen)
{
    Eingaben e = grund();
    // Wien's January base comes in three parts, with 0.1 and 0.2 chosen because they have no exact
    // binary form; the sum must still come out as 500.30.
    e.bemessungen = {{1, 500, kWien}, {1, 0.1, kWien}, {1, 0.2, kWien}, {2, 2000, kWien}, {1, 300, kLinz}};
    const Ergebnis r = Berechnen(e);
    ASSERT_EQ(r.gemeinden.size(), 2u);
    const Gemeinde& w = r.gemeinden[0];
    EXPECT_DOUBLE_EQ(w.bemessung[1], 500.3);  // summed and rounded to cents
    // January 800.30 <= 1460: the allowance is limited to the sum: Wien 500.30, Linz 300
    EXPECT_DOUBLE_EQ(w.freibetrag[1], 500.3);
    // The allowance covers the whole January base: 500.30 - 500.30 = 0.
    EXPECT_DOUBLE_EQ(w.berechnung[1], 0);
    EXPECT_DOUBLE_EQ(r.gemeinden[1].freibetrag[1], 300);
    // February 2000 > 1460: nothing
    EXPECT_DOUBLE_EQ(w.freibetrag[2], 0);
    // Each month is held against the limit on its own: January's allowance does not change
    // February, where the full 2000 stays taxable.
    EXPECT_DOUBLE_EQ(w.berechnung[2], 2000);
    EXPECT_EQ(w.plz, QStringLiteral("1010"));
    // The levy account follows the municipality's account after " / "; Linz has none and shows its
    // account alone, without a separator.
    EXPECT_EQ(w.kontotext, QStringLiteral("111 / U9"));
    EXPECT_EQ(w.betriebszeile, 1);
    EXPECT_EQ(w.kennziffer, 90001);
    EXPECT_EQ(r.gemeinden[1].kontotext, QStringLiteral("222"));
    EXPECT_EQ(r.liste[0][10], QStringLiteral("1"));
    EXPECT_EQ(r.liste[0][6], QString()) << "no amounts in March";
}

TEST(Kommunalsteuer, FirmenzeilenUndKennziffer)
{
    Eingaben e = grund();
    // row 21 (firm 1's second municipality) and firm 3 share Linz's key: the last row stands,
    // every levy account is appended; a key without firm row takes row 0's code
    e.stamm.plzOrt[3] = QStringLiteral("4020 Linz-Land");
    e.stamm.kontonummer[3] = QStringLiteral("222");
    e.stamm.name[3] = QStringLiteral("Linz Werk 3");
    e.stamm.kontonummerUBahn[3] = QStringLiteral("L3");
    e.stamm.plzOrt[21] = QStringLiteral("4020");
    e.stamm.kontonummer[21] = QStringLiteral("222");
    e.stamm.name[21] = QStringLiteral("Linz zweite");
    e.stamm.kontonummerUBahn[21] = QStringLiteral("L21");
    e.stamm.kennziffer[21] = 40199;
    // Row 0 stands for no firm; its code 7 is what a key without a firm row falls back to.
    e.stamm.kennziffer[0] = 7;
    // No firm row has postcode 5020 with account 555, so the second base tests that fallback.
    e.bemessungen = {{3, 100, kLinz}, {3, 100, QStringLiteral("5020555")}};
    const Ergebnis r = Berechnen(e);
    ASSERT_EQ(r.gemeinden.size(), 2u);
    EXPECT_EQ(r.gemeinden[0].name, QStringLiteral("Linz zweite"));
    EXPECT_EQ(r.gemeinden[0].betriebszeile, 21);
    EXPECT_EQ(r.gemeinden[0].kennziffer, 40199);
    // The account appears once, then the levy accounts in row order. Row 2 has none and adds
    // nothing.
    EXPECT_EQ(r.gemeinden[0].kontotext, QStringLiteral("222 / L3 / L21"));
    EXPECT_EQ(r.gemeinden[1].name, QString()) << "the grid of municipalities keeps the name empty";
    EXPECT_EQ(r.liste[1][0], QStringLiteral("5020")) << "the list shows the postcode";
    // 0 marks a municipality for which no firm row was found.
    EXPECT_EQ(r.gemeinden[1].betriebszeile, 0);
    EXPECT_EQ(r.gemeinden[1].kennziffer, 7);
}

TEST(Kommunalsteuer, EinunddreissigGemeindenOhneGrenze)
{
    Eingaben e = grund();
    // The postcodes run from 1000 to 1300 in steps of 10, so every key is distinct and the last
    // one is 130077.
    for (int i = 0; i < 31; ++i)
        e.bemessungen.push_back({3, 100, QStringLiteral("%1").arg(1000 + i * 10) + QStringLiteral("77")});
    const Ergebnis r = Berechnen(e);
    ASSERT_EQ(r.gemeinden.size(), 31u);
    EXPECT_EQ(r.gemeinden[30].schluessel, QStringLiteral("130077"));
    // 31 x 100 = 3100 lies above the limit of 1460, so no allowance applies and each municipality
    // pays 3 % of 100 = 3.00.
    EXPECT_EQ(r.liste.back()[3], QStringLiteral("3.100,00"));
    EXPECT_EQ(r.liste[30][7], QStringLiteral("3,00"));
}

TEST(Kommunalsteuer, HinweisKeineAbrechnungen)
{
    Eingaben e = grund();
    // No base in the whole year although firm rows have a municipality and an account: this is
    // when the hint is due.
    EXPECT_TRUE(Berechnen(e).hinweisKeineAbrechnungen());
    e.stamm.kontonummer[1].clear();
    e.stamm.kontonummer[2].clear();
    EXPECT_FALSE(Berechnen(e).hinweisKeineAbrechnungen()) << "no firm row with municipality and account";
    // Starts afresh because the accounts were cleared above; without them the hint would be off
    // anyway and the next check would prove nothing.
    e = grund();
    // The accounting month is March, yet a base in January is enough to suppress the hint.
    e.bemessungen.push_back({1, 10, kWien});
    EXPECT_FALSE(Berechnen(e).hinweisKeineAbrechnungen());
}

TEST(Kommunalsteuer, Druckparameter)
{
    const QStringList p = Druckparameter(3, 2010, false, QString());
    // The size is asserted first because the checks below reach up to index 12.
    ASSERT_EQ(p.size(), 13);
    EXPECT_EQ(p[0], QStringLiteral("Kommunalsteuer und U-Bahn-Abgabe Monat: 3 Jahr: 2010"));
    EXPECT_EQ(p[1], QStringLiteral("18<<84<153<177<204<208<238<258<281<<"));
    EXPECT_EQ(p[2], QStringLiteral("83<125<154<178<205<216<239<259<<"));
    EXPECT_EQ(p[4], QStringLiteral("2"));
    EXPECT_EQ(p[6], QStringLiteral("8"));
    EXPECT_EQ(p[9], QStringLiteral(".5"));
    EXPECT_EQ(p[10], QStringLiteral("1"));
    EXPECT_EQ(p[12], QStringLiteral("1"));
    EXPECT_EQ(p[3], QString());
    // With the flag set, a text that is no usable number ("x") or is zero falls back to "21",
    // while "4" is taken over as it stands. Without the flag the value was "1".
    EXPECT_EQ(Druckparameter(3, 2010, true, QStringLiteral("0"))[12], QStringLiteral("21"));
    EXPECT_EQ(Druckparameter(3, 2010, true, QStringLiteral("x"))[12], QStringLiteral("21"));
    EXPECT_EQ(Druckparameter(3, 2010, true, QStringLiteral("4"))[12], QStringLiteral("4"));
}

} // namespace
