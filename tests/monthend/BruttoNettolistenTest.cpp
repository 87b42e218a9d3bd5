// The gross and net lists without their window: each builder from plain rows to the rows of its
// grid (cells and row code), with the worked figures beside the assertions.
#include "BruttoNettodaten.h"

#include "Testnamen.h"

#include <gtest/gtest.h>

using namespace BruttoNettolisten;
using orvtest::BNName;

namespace BruttoNettolisten {
// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// Tabellenzeile. A failed row comparison then shows the cells and the row code as quoted text.
void PrintTo(const Tabellenzeile& z, std::ostream* os) { *os << '"' << z.Text().toStdString() << '"'; }
} // namespace BruttoNettolisten

namespace {

// Decodes a UTF-8 literal, so that headings such as "Prämie" compare correctly with the cells.
QString U(const char* s) { return QString::fromUtf8(s); }

// The plain row the tests start from: a number and a settings string, with the amounts left at
// their defaults. Number 7 shows up in the grids as "0007 DN".
Zeile dn(int n)
{
    Zeile z;
    z.DNNummer = n;
    // Forty characters, so that index 31, the flag for who bears the wage tax, exists and can be
    // overwritten. With "1" there the tax is deducted from the net.
    z.Einstellungen = QString(40, u'1');
    return z;
}

// Fixture for the tests that write pay-type names into the global catalogue. The cases of
// LaufendRegeln and SZRegeln change only their own row, and those suites do without it.
class BNListen : public orvtest::BruttoNettoTest {};

// ---------------------------------------------------------------- current payments

struct LaufendFall {
    // Becomes part of the test name, so it may hold only letters and digits and must be unique
    // within the suite.
    const char* name;
    // Changes the prepared row. As a plain function pointer it takes only lambdas without
    // captures.
    void (*setzen)(Zeile&);
    // Expected cell 5 of the first row. In these four texts an empty string means the amount is
    // zero, because the grid leaves zeros blank.
    const char* brutto;
    const char* sv;
    const char* lohnsteuer;
    const char* netto;
};
void PrintTo(const LaufendFall& f, std::ostream* os) { *os << f.name; }

class LaufendRegeln : public ::testing::TestWithParam<LaufendFall> {};

// Runs one employee through Laufend and checks four cells of his first row, so each rule is seen
// both in its own column and in its effect on the net.
TEST_P(LaufendRegeln, BruttoSVLohnsteuerUndNetto)
{
    // The gross of 3000 is set before the case runs, so a case that says nothing about it can rely
    // on it and another could still replace it.
    Zeile z = dn(1);
    z.BruttoLfd = 3000;
    GetParam().setzen(z);
    const Tabelle t = Laufend({z}, BNName);
    // Only a lower bound, since the number of rows varies: an ALV refund adds rows of its own. The
    // assertion stops the test before t[0] is read from a table that is too short.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[0].zellen[5], U(GetParam().brutto));
    EXPECT_EQ(t[0].zellen[6], U(GetParam().sv));
    EXPECT_EQ(t[0].zellen[7], U(GetParam().lohnsteuer));
    // The net follows from the other figures: with SV of 450 it is 3000 - 450 = 2550, with wage
    // tax of 120 it is 2880.
    EXPECT_EQ(t[0].zellen[10], U(GetParam().netto));
}

// Three things here are easy to miss. Without a share abroad SVSZ is left out and SV stays at 400.
// Settings with only four characters have no flag at index 31 and, like the non-digit "x", count
// as "0", so the tax stays blank. A negative ALV refund of -25 leaves the net at 3000 and does not
// lower it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, LaufendRegeln,
    ::testing::Values(
        // 3000 - (1000 - 300) - 500 = 1800
        LaufendFall{"EntschaedigungenSenkenBrutto",
                    [](Zeile& z) { z.Urlaubsentschaedigung = 1000; z.SZAnteilUrlaubsentschaedigung = 300; z.Kuendigungsentschaedigung = 500; },
                    "1.800,00", "", "", "1.800,00"},
        // SVSZ 50 lies between 0 and 80: 400 + 50
        LaufendFall{"SVMitSZUnterAuslandsanteil",
                    [](Zeile& z) { z.SVLfd = 400; z.SVSZ = 50; z.SVSZAuslandstaetigkeit = 80; }, "3.000,00", "450,00", "", "2.550,00"},
        // SVSZ 0: 400 + the share abroad 80
        LaufendFall{"SVOhneSZ", [](Zeile& z) { z.SVLfd = 400; z.SVSZAuslandstaetigkeit = 80; }, "3.000,00", "480,00", "", "2.520,00"},
        LaufendFall{"SVOhneAuslandsanteil", [](Zeile& z) { z.SVLfd = 400; z.SVSZ = 50; }, "3.000,00", "400,00", "", "2.600,00"},
        // character 32 "0" and no recalculation: the employer pays, the net keeps the tax
        LaufendFall{"LohnsteuerTraegtDG",
                    [](Zeile& z) { z.Einstellungen[31] = u'0'; z.LohnsteuerLfd = 120; }, "3.000,00", "", "", "3.000,00"},
        // 120 - (-30) = 150 even though the employer pays
        LaufendFall{"LohnsteuerMitAufrollung",
                    [](Zeile& z) { z.Einstellungen[31] = u'0'; z.LohnsteuerLfd = 120; z.LohnsteuerAufrollung = -30; },
                    "3.000,00", "", "150,00", "2.850,00"},
        LaufendFall{"LohnsteuerKurzeEinstellungen",
                    [](Zeile& z) { z.Einstellungen = QStringLiteral("1111"); z.LohnsteuerLfd = 120; }, "3.000,00", "", "", "3.000,00"},
        LaufendFall{"LohnsteuerKeineZiffer",
                    [](Zeile& z) { z.Einstellungen[31] = u'x'; z.LohnsteuerLfd = 120; }, "3.000,00", "", "", "3.000,00"},
        LaufendFall{"LohnsteuerDN", [](Zeile& z) { z.LohnsteuerLfd = 120; }, "3.000,00", "", "120,00", "2.880,00"},
        // 3000 - 100 (advance) + 25 refund
        LaufendFall{"ALVRueckverrechnungErhoehtNetto",
                    [](Zeile& z) { z.EinbehaltBetrag[0] = 100; z.ALVRueckverrechnung2007 = 25; }, "3.000,00", "", "", "2.925,00"},
        LaufendFall{"NegativeALVOhneWirkung", [](Zeile& z) { z.ALVRueckverrechnung2007 = -25; }, "3.000,00", "", "", "3.000,00"}),
    [](const auto& info) { return std::string(info.param.name); });

// An employee without pay items or deductions still gets one row. His salary is in cell 1, his
// gross in cell 5 and his net in cell 10, and the sum row repeats these positions.
TEST_F(BNListen, LaufendOhnePostenEineZeileUndSummen)
{
    Zeile z = dn(7);
    z.Gehalt = 2000;
    z.BruttoLfd = 2000;
    const Tabelle t = Laufend({z}, BNName);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (Tabellenzeile{{U("0007 DN"), U("2.000,00"), "", "", "", U("2.000,00"), "", "", "", "", U("2.000,00")}, ""}));
    EXPECT_EQ(t[1], (Tabellenzeile{{U("S U M M E N"), U("2.000,00"), "", "", "", U("2.000,00"), "", "", "", "", U("2.000,00")},
                                   U("11005")}));
    // Text() joins the eleven cells with tabs and puts the row code after one more tab, so a row
    // with an empty code ends in a tab.
    EXPECT_EQ(t[1].Text(), U("S U M M E N\t2.000,00\t\t\t\t2.000,00\t\t\t\t\t2.000,00\t11005"));
}

// Pay items fill cells 3 and 4, deductions cells 8 and 9, and both start on the employee's first
// row. The longer of the two decides the number of rows: three items and one deduction need three
// rows, and the sum row follows.
TEST_F(BNListen, LaufendPostenAufFolgezeilen)
{
    // The names must be in the catalogue before Laufend runs, because it takes the item headings
    // from there. In the pay lines below, quantity and rate are in hundredths: 1000 and 1550 stand
    // for 10 and 15.50.
    gLohnartBezeichnung[12] = U("Prämie");
    gLohnartBezeichnung[14] = U("Zulage");
    Zeile z = dn(3);
    z.Gehalt = 1000;
    z.BruttoLfd = 2500;
    // 12: 10 x 15.50 = 155; 100: 8 h x 12.50 = 100 raises the salary; 106 and 200 give no item;
    // 301 is valued by its quantity 150 (not 150 x 2); 14: 1 x 20 = 20
    z.Lohnarten = QStringLiteral("12*1000*1550*#100*800*1250*#106*100*100*#200*5000**#301*15000*200*#14*100*2000*#");
    z.Gewerkschaft = 12.5;
    const Tabelle t = Laufend({z}, BNName);
    ASSERT_EQ(t.size(), 4u);  // three items, one deduction, the sum row
    // Salary 1000 plus 100 from pay type 100, which therefore does not appear among the items as
    // well.
    EXPECT_EQ(t[0].zellen[1], U("1.100,00"));
    EXPECT_EQ(t[0].zellen[3], U("Prämie"));
    EXPECT_EQ(t[0].zellen[4], U("155,00"));
    EXPECT_EQ(t[0].zellen[8], U("Gewerkschaft"));
    EXPECT_EQ(t[0].zellen[9], U("12,50"));
    EXPECT_EQ(t[0].zellen[10], U("2.487,50"));  // 2500 - 12.50
    // Pay type 301 has no entry in the catalogue here and gets a fixed heading. It takes the
    // second item row because 100, 106 and 200 before it left none.
    EXPECT_EQ(t[1], (Tabellenzeile{{"", "", "", U("Auslandst."), U("150,00"), "", "", "", "", "", ""}, ""}));
    EXPECT_EQ(t[2], (Tabellenzeile{{"", "", "", U("Zulage"), U("20,00"), "", "", "", "", "", ""}, ""}));
    // the sum of the pay-type items: 155 + 150 + 20
    EXPECT_EQ(t[3].zellen[4], U("325,00"));
    EXPECT_EQ(t[3].zellen[9], U("12,50"));
}

TEST_F(BNListen, LaufendEinbehalteInIhrerReihenfolgeUndOhneGrenze)
{
    Zeile z = dn(4);
    // Index 0 is the advance, which has the fixed heading "Akontozlg." although its text is empty.
    // Indexes 1 to 5 are headed by their own texts.
    z.EinbehaltBetrag = {10, 1, 2, 3, 4, 5};
    z.EinbehaltText = {QString(), U("Exekution"), U("Kantine"), U("Darlehen"), U("Miete"), U("Zlg. § 3/15a")};
    z.Gewerkschaft = 6;
    z.BRU = 7;
    z.Krankenscheingebuehren = 8;
    z.Ecard = 9;
    z.AkontoSZ = 99;  // not a deduction of this list
    // 25 pay-type lines: more than any fixed table held
    gLohnartBezeichnung[1] = U("Lohn");
    // Each round appends one more item of 1 x 1.00, so the item sum in the last row equals the
    // number of items.
    for (int i = 0; i < 25; ++i)
        z.Lohnarten += QStringLiteral("1*100*100*#");
    const Tabelle t = Laufend({z}, BNName);
    // 25 items against ten deductions: the items set the length, and the sum row makes 26.
    ASSERT_EQ(t.size(), 26u);
    const QStringList erwartet = {U("Akontozlg."), U("Exekution"), U("Kantine"), U("Darlehen"), U("Miete"),
                                  U("Zlg. § 3/15a"), U("Gewerkschaft"), U("BRU"), U("Krankensch."), U("E-Card")};
    // The deductions must stand in exactly this order: the advance, the five free ones, then the
    // four fixed kinds, one per row from the top.
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(t[size_t(i)].zellen[8], erwartet[i]) << i;
    EXPECT_EQ(t[24].zellen[3], U("Lohn"));
    EXPECT_EQ(t[25].zellen[4], U("25,00"));
    EXPECT_EQ(t[25].zellen[9], U("55,00"));   // 10 + 1..5 + 6..9
    EXPECT_EQ(t[25].zellen[10], U("-55,00")); // no gross: 0 - 55
}

// A refund gets a row of its own under the employee. Rows 0 and 1 belong to a, rows 2 and 3 to b,
// row 4 is the sum and row 5 the separate refund total.
TEST_F(BNListen, LaufendALVZeilen)
{
    Zeile a = dn(1), b = dn(2);
    a.BruttoLfd = 500;
    a.ALVRueckverrechnung2007 = 25;
    b.BruttoLfd = 600;
    b.ALVRueckverrechnung2007 = 10.5;
    const Tabelle t = Laufend({a, b}, BNName);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[1], (Tabellenzeile{{"", "", "", "", "", "", "", "", U("ALV-Rück."), U("25,00"), ""}, ""}));
    // The refund raises the net: 500 + 25 = 525. For b it is 600 + 10.50 = 610.50, so the sum in
    // row 4 is 1135.50.
    EXPECT_EQ(t[0].zellen[10], U("525,00"));
    EXPECT_EQ(t[4].zellen[10], U("1.135,50"));
    // This second total, 25 + 10.50, appears only when there was a refund. The tests without one
    // end with a single sum row.
    EXPECT_EQ(t[5], (Tabellenzeile{{U("ALV-Rückverrechnung"), "", "", "", "", "", "", "", "", U("35,50"), ""}, U("11005")}));
}

// A month without rows still gives the sum row, with blank cells in place of zeros.
TEST_F(BNListen, LaufendLeererMonatNurSummenzeile)
{
    const Tabelle t = Laufend({}, BNName);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Text(), U("S U M M E N\t\t\t\t\t\t\t\t\t\t\t11005"));
}

// ---------------------------------------------------------------- special payments

TEST_F(BNListen, SonderzahlungenLeererMonat)
{
    const Tabelle t = Sonderzahlungen({}, BNName);
    ASSERT_EQ(t.size(), 1u);
    // "Summe so.SZ" is a fixed label in cell 3 of the sum row and is there even when nothing was
    // paid.
    EXPECT_EQ(t[0].Text(), U("S U M M E N\t\t\tSumme so.SZ\t\t\t\t\t\t\t11005"));
}

// One case of special payments: how the row is filled and the complete rows expected from it.
struct SZFall {
    const char* name;
    void (*setzen)(Zeile&);
    std::vector<Tabellenzeile> zeilen;  // without the sum line
};
void PrintTo(const SZFall& f, std::ostream* os) { *os << f.name; }
class SZRegeln : public ::testing::TestWithParam<SZFall> {};

// Compares whole rows, so a surplus or missing row fails as well as a wrong cell.
TEST_P(SZRegeln, Zeilen)
{
    Zeile z = dn(5);
    GetParam().setzen(z);
    Tabelle t = Sonderzahlungen({z}, BNName);
    // Takes off the sum row, which SonderzahlungenSummen checks. The table is never empty here,
    // since even a month without employees has that row.
    t.pop_back();
    EXPECT_EQ(t, GetParam().zeilen);
}

// The cells are: name, UZ, WR, text and amount of the other payments, gross, SV, wage tax,
// advance, net. Negative amounts are carried through with their sign: a gross of -200 less SV of
// -30 gives a net of -170.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SZRegeln,
    ::testing::Values(
        SZFall{"NurKuendigungsentschaedigung", [](Zeile& z) { z.Kuendigungsentschaedigung = 800; },
               {{{U("0005 DN"), "", "", U("Künd.Entsch."), U("800,00"), U("800,00"), "", "", "", U("800,00")}, ""}}},
        SZFall{"NurUrlaubsentschaedigung", [](Zeile& z) { z.Urlaubsentschaedigung = 300; },
               {{{U("0005 DN"), "", "", U("Urlaubs-Ersatzl."), U("300,00"), U("300,00"), "", "", "", U("300,00")}, ""}}},
        // gross 1000 + 200 + 50 + 30 + 20; the stored BruttoSZ plays no part
        SZFall{"DreiSonstigeZahlungen",
               [](Zeile& z) { z.UZ = 1000; z.sonstigeSZ = 200; z.TextSonstigeSZ = U("Bonus"); z.Jubilaeumsgeld = 50;
                              // "Bonus" shares the employee's first row with the UZ. The other
                              // three payments follow on rows that are blank apart from text and
                              // amount, and the gross of 1300 stands only on the first.
                              z.Abfertigung = 30; z.Diensterfindung = 20; z.BruttoSZ = 99999; },
               {{{U("0005 DN"), U("1.000,00"), "", U("Bonus"), U("200,00"), U("1.300,00"), "", "", "", U("1.300,00")}, ""},
                {{"", "", "", U("Jubiläumsgeld"), U("50,00"), "", "", "", "", ""}, ""},
                {{"", "", "", U("Abfertigung"), U("30,00"), "", "", "", "", ""}, ""},
                {{"", "", "", U("Diensterfindung"), U("20,00"), "", "", "", "", ""}, ""}}},
        SZFall{"LeererText", [](Zeile& z) { z.sonstigeSZ = 70; },
               {{{U("0005 DN"), "", "", "", U("70,00"), U("70,00"), "", "", "", U("70,00")}, ""}}},
        // flag "0": no wage tax; net = 1000 - 100 (SV) - 50 (advance)
        SZFall{"LohnsteuerkennzeichenNull",
               [](Zeile& z) { z.Einstellungen[31] = u'0'; z.WR = 1000; z.SVSZ = 100; z.LohnsteuerNormaleSZ = 60; z.AkontoSZ = 50; },
               {{{U("0005 DN"), "", U("1.000,00"), "", "", U("1.000,00"), U("100,00"), "", U("50,00"), U("850,00")}, ""}}},
        // SV: Runden(123.456) - 20 = 103.46; tax 10 + 1 + 2 + 3
        SZFall{"SVOhneAuslandsanteil",
               [](Zeile& z) { z.UZ = 1000; z.SVSZ = 123.456; z.SVSZAuslandstaetigkeit = 20; z.LohnsteuerNormaleSZ = 10;
                              // The net uses the rounded SV: 1000 - 103.46 - 16 = 880.54.
                              z.LohnsteuerAbfertigung = 1; z.LohnsteuerDiensterfindung = 2; z.LohnsteuerAbfindungen = 3; },
               {{{U("0005 DN"), U("1.000,00"), "", "", "", U("1.000,00"), U("103,46"), U("16,00"), "", U("880,54")}, ""}}},
        SZFall{"NegativeBetraege", [](Zeile& z) { z.UZ = -200; z.SVSZ = -30; },
               {{{U("0005 DN"), U("-200,00"), "", "", "", U("-200,00"), U("-30,00"), "", "", U("-170,00")}, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that the gross total and the net total are rounded at different points and may differ by a
// cent.
TEST_F(BNListen, SonderzahlungenSummen)
{
    Zeile a = dn(1), b = dn(2);
    a.UZ = 100.004;  // net 100.004 enters the total rounded: 100.00
    b.WR = 200.004;
    b.einmaligePraemie = 5;
    const Tabelle t = Sonderzahlungen({a, b}, BNName);
    ASSERT_EQ(t.size(), 3u);
    // The gross is added unrounded: 100.004 + 205.004 = 305.008, shown as 305,01. The net is
    // rounded for each employee first: 100.00 + 205.00 = 305.00. Rounding both in the same way
    // would break one of these two cells.
    EXPECT_EQ(t[2], (Tabellenzeile{{U("S U M M E N"), U("100,00"), U("200,00"), U("Summe so.SZ"), U("5,00"), U("305,01"), "", "",
                                    "", U("305,00")},
                                   U("11005")}));
}

// ---------------------------------------------------------------- deductions

TEST_F(BNListen, EinbehalteSpalten)
{
    Zeile a = dn(1), b = dn(2), c = dn(3);
    // The advance on special payments shares column 1 with the ordinary advance, unlike in
    // Laufend, which leaves AkontoSZ out.
    a.AkontoSZ = 100;  // its only deduction
    b.EinbehaltBetrag[5] = 50;
    // This exact text sends the amount to the separate column 5. Employee c shows that a text one
    // letter shorter does not.
    b.EinbehaltText[5] = U("Zlg. § 3/15a");
    // Index 0 goes to the advance column and index 1 has a column of its own. Indexes 2 to 4 end
    // up in "Sonstige".
    c.EinbehaltBetrag = {10, 20, 1, 2, 3, 50};
    c.EinbehaltText[5] = U("Zlg. § 3/15");  // not the same text: "Sonstige"
    c.Gewerkschaft = 4;
    c.BRU = 5;
    c.Krankenscheingebuehren = 6;
    c.Ecard = 7;
    const Tabelle t = Einbehalte({a, b, c}, BNName);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], (Tabellenzeile{{U("0001 DN"), U("100,00"), "", "", "", "", "", U("100,00")}, ""}));
    EXPECT_EQ(t[1], (Tabellenzeile{{U("0002 DN"), "", "", "", "", U("50,00"), "", U("50,00")}, ""}));
    // Sonstige: 1 + 2 + 3 + 6 + 7 + 50 = 69; Summe 10 + 20 + 69 + 4 + 5 = 108
    EXPECT_EQ(t[2], (Tabellenzeile{{U("0003 DN"), U("10,00"), U("20,00"), U("4,00"), U("5,00"), "", U("69,00"), U("108,00")}, ""}));
    // Column 1 adds both kinds of advance, 100 + 10 = 110. The last cell is the sum of the row
    // totals, 100 + 50 + 108 = 258.
    EXPECT_EQ(t[3], (Tabellenzeile{{U("Summen:"), U("110,00"), U("20,00"), U("4,00"), U("5,00"), U("50,00"), U("69,00"), U("258,00")},
                                   U("11005")}));
    EXPECT_EQ(Einbehalte({}, BNName).size(), 1u);  // the sum row also when nothing matched
}

// ---------------------------------------------------------------- pay-type matrix

void katalog(int anzahl)
{
    // Names pay types 1 to anzahl and leaves higher entries as they are, so a test that counts
    // named pay types needs an empty catalogue beforehand. The names are long enough to show where
    // headings are cut off.
    for (int n = 1; n <= anzahl; ++n)
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart Nummer %1").arg(n);
}

// Rows with the same employee number are merged: 9 has two employments but gets one matrix row,
// where pay type 7 shows 2 x 5.00 + 1 x 2.50 = 12.50.
TEST_F(BNListen, LohnartenZweiBeschaeftigungenEineZeile)
{
    katalog(8);
    Zeile a = dn(9), b = dn(9), c = dn(2);
    a.Lohnarten = QStringLiteral("1*100*1000*#7*200*500*#");  // 10.00 and 10.00
    b.Lohnarten = QStringLiteral("7*100*250*#");              // 2.50
    c.Lohnarten = QStringLiteral("3*100*100*#200*100**#");    // 1.00; 200 is no matrix pay type
    const Lohnartenmatrix m = Lohnarten({a, b, c}, BNName);
    // eight named pay types: only the three paid ones have columns
    EXPECT_EQ(m.lohnarten, (std::vector<int>{1, 3, 7}));
    // One fixed column for the name, then one block per pay type. With three columns each block is
    // 30 blanks wide.
    EXPECT_EQ(m.format, QStringLiteral("<DN-Nr. und Name                      |") + (u'>' + QString(30, u' ') + u'|').repeated(3));
    // A heading is the two-digit number and the start of the name. At this width 13 characters
    // fit, so "Lohnart Nummer 1" loses its last three.
    EXPECT_EQ(m.kopf, (QStringList{U("DN-Nr. und Name"), U("01 Lohnart Numme"), U("03 Lohnart Numme"), U("07 Lohnart Numme")}));
    ASSERT_EQ(m.zeilen.size(), 3u);
    EXPECT_EQ(m.zeilen[0].Text(), U("0002 DN\t\t1,00\t\t"));  // ascending employee numbers
    EXPECT_EQ(m.zeilen[1].Text(), U("0009 DN\t10,00\t\t12,50\t"));
    // In contrast to the other lists with a sum row, the one of the matrix has an empty row code,
    // so its text ends in a tab.
    EXPECT_EQ(m.zeilen[2].Text(), U("Summen:\t10,00\t1,00\t12,50\t"));
}

// One case of column choice: how many pay types are named, what was paid, and which columns and
// heading follow.
struct SpaltenFall {
    const char* name;
    int katalog;       // named pay types 1..n
    QString lohnarten; // paid this month
    // Expected number of pay-type columns, without the name column.
    int spalten;
    QString kopf7;     // heading of pay type 7 (when it has a column)
};
void PrintTo(const SpaltenFall& f, std::ostream* os) { *os << f.name; }
// Takes BNListen as a base as well, because its cases fill the global catalogue through katalog().
class LohnartenSpalten : public BNListen, public ::testing::WithParamInterface<SpaltenFall> {};

TEST_P(LohnartenSpalten, SpaltenUndUeberschrift)
{
    const SpaltenFall& f = GetParam();
    katalog(f.katalog);
    Zeile z = dn(1);
    z.Lohnarten = f.lohnarten;
    const Lohnartenmatrix m = Lohnarten({z}, BNName);
    EXPECT_EQ(int(m.lohnarten.size()), f.spalten);
    // An empty kopf7 means that pay type 7 has no column or that its heading is not part of the
    // case.
    if (!f.kopf7.isEmpty()) {
        // The position has to be looked up, as columns are left out and pay type 7 need not be the
        // seventh. The assertion keeps a missing column from being used as an index.
        const auto it = std::find(m.lohnarten.begin(), m.lohnarten.end(), 7);
        ASSERT_NE(it, m.lohnarten.end());
        // One further to the right than in m.lohnarten, because heading 0 belongs to the name
        // column.
        EXPECT_EQ(m.kopf[int(it - m.lohnarten.begin()) + 1], f.kopf7);
    }
}

// Pay lines for the numbers von to bis, both included, each worth 1 x 1.00, so the number of paid
// pay types can be set exactly.
QString alle(int von, int bis)
{
    QString s;
    for (int n = von; n <= bis; ++n)
        s += QStringLiteral("%1*100*100*#").arg(n);
    return s;
}

// Up to five named pay types keep their columns even when unpaid; from six on only paid ones get
// one. The more columns there are, the less of the name fits: "Lohnart Num" with eight, "Lohnart
// N" with eleven, "Lohnart" with fifteen. The text "X" holds no valid pay line and gives no
// column.
INSTANTIATE_TEST_SUITE_P(
    Faelle, LohnartenSpalten,
    ::testing::Values(
        // five named: each has a column, paid or not (L 13)
        SpaltenFall{"FuenfBenannteAlle", 5, QStringLiteral("2*100*100*#"), 5, QString()},
        // and an unnamed one that is paid gets its column headed by its number alone
        SpaltenFall{"FuenfBenannteUndEinUnbenannter", 5, QStringLiteral("7*100*100*#"), 6, QStringLiteral("07")},
        SpaltenFall{"SechsBenannteNurBezahlte", 6, QStringLiteral("2*100*100*#"), 1, QString()},
        // eight columns: L 11 -> "07 " + "Lohnart Num"
        SpaltenFall{"AchtSpalten", 10, alle(1, 8), 8, QStringLiteral("07 Lohnart Num")},
        SpaltenFall{"FuenfzehnSpalten", 20, alle(1, 15), 15, QStringLiteral("07 Lohnart")},
        SpaltenFall{"ElfSpalten", 20, alle(1, 11), 11, QStringLiteral("07 Lohnart N")},
        SpaltenFall{"SechsSpalten", 20, alle(1, 6), 6, QString()},
        SpaltenFall{"LeererMonat", 6, QStringLiteral("X"), 0, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Six names are needed here: with five or fewer each would get a column even unpaid. Pay type 300
// is not part of the matrix, so no column remains, and without columns there are no rows, no sum
// row and no format.
TEST_F(BNListen, LohnartenLeereMatrixOhneSummenzeile)
{
    katalog(6);
    Zeile z = dn(1);
    z.Lohnarten = QStringLiteral("300*5000**#");
    const Lohnartenmatrix m = Lohnarten({z}, BNName);
    EXPECT_TRUE(m.zeilen.empty());
    EXPECT_TRUE(m.format.isEmpty());
}

TEST_F(BNListen, LohnartenBreitenNachSpaltenzahl)
{
    katalog(20);
    // The pairs are number of columns and width, taken at the steps: 30 up to 5, 28 up to 7, 22 up
    // to 10, 20 up to 14, then 18. The first element names std::pair so that the type of the list
    // can be deduced.
    for (auto [n, b] : {std::pair{5, 30}, {6, 28}, {7, 28}, {8, 22}, {10, 22}, {11, 20}, {14, 20}, {15, 18}, {20, 18}}) {
        Zeile z = dn(1);
        z.Lohnarten = alle(1, n);
        const Lohnartenmatrix m = Lohnarten({z}, BNName);
        // The leading ">" makes the check exact. Without it a wider column would also end in b
        // blanks and pass.
        EXPECT_TRUE(m.format.endsWith(u'>' + QString(b, u' ') + u'|')) << n;
    }
}

// ---------------------------------------------------------------- benefits in kind

TEST_F(BNListen, Sachbezuege)
{
    Zeile a = dn(1), b = dn(2), c = dn(3);
    // An ordinary pay type such as 12 is passed over. A benefit line holds number, amount in
    // hundredths and text, so 995 is 9.95.
    a.Lohnarten = QStringLiteral("12*100*100*#401*995*Dienstwohnung#");
    // a later 400 replaces the earlier; a bad number and a short item are skipped or read empty
    b.Lohnarten = QStringLiteral("400*1000*Auto#abc*500*X#400*2050*PKW#402*300#");
    c.Lohnarten = QStringLiteral("400*0*Nichts#");  // all three 0: not listed
    const Tabelle t = Sachbezuege({a, b, c}, BNName);
    ASSERT_EQ(t.size(), 2u);  // no sum line
    EXPECT_EQ(t[0], (Tabellenzeile{{U("0001 DN"), "", "", U("Dienstwohnung"), U("9,95"), "", ""}, ""}));
    // Text and amount stand in pairs: cells 1 and 2 for 400, 3 and 4 for 401, 5 and 6 for 402. The
    // later 400 wins with 20.50 and is not added to the earlier 10.00; 402 has no text but keeps
    // its amount.
    EXPECT_EQ(t[1], (Tabellenzeile{{U("0002 DN"), U("PKW"), U("20,50"), "", "", "", U("3,00")}, ""}));
}

// ---------------------------------------------------------------- other deductions

TEST_F(BNListen, SonstigeEinbehalteGruppenUndSummen)
{
    // The input is out of order: 20 comes before 3, yet within a group the numbers must ascend.
    Zeile a = dn(20), b = dn(3), c = dn(3), d = dn(8);
    a.EinbehaltText[2] = U("Kantine");
    a.EinbehaltBetrag[2] = 30;
    a.EinbehaltText[3] = U("Miete");
    a.EinbehaltBetrag[3] = -10;  // a refund: neither listed nor summed, but the group exists
    // Texts are matched without regard to case. The heading keeps the spelling met first,
    // "Kantine".
    b.EinbehaltText[1] = U("KANTINE");
    b.EinbehaltBetrag[1] = 12.5;
    c.EinbehaltText[4] = U("kantine");  // the second employment of 3 adds up
    c.EinbehaltBetrag[4] = 2.5;
    d.EinbehaltText[5] = U("Fahrt");
    d.EinbehaltBetrag[5] = 0;    // text with 0: heading and empty subtotal
    d.EinbehaltBetrag[1] = 7;    // amount without a text: skipped
    // Each group gives a heading, its employees, a subtotal and a blank row; one grand total
    // closes the list. The groups follow the order in which their texts first occur, not the
    // alphabet.
    const Tabelle t = SonstigeEinbehalte({a, b, c, d}, BNName);
    const std::vector<Tabellenzeile> erwartet = {
        {{U("Kantine"), "", ""}, ""},
        {{"", U("0003 DN"), U("15,00")}, ""},
        {{"", U("0020 DN"), U("30,00")}, ""},
        {{"", U("Zwischensumme:"), U("45,00")}, U("1")},
        {{"", "", ""}, ""},
        {{U("Miete"), "", ""}, ""},
        {{"", U("Zwischensumme:"), ""}, U("1")},
        {{"", "", ""}, ""},
        {{U("Fahrt"), "", ""}, ""},
        {{"", U("Zwischensumme:"), ""}, U("1")},
        {{"", "", ""}, ""},
        {{"", U("Gesamtsumme:"), U("45,00")}, U("11000")},
    };
    EXPECT_EQ(t, erwartet);
}

// The advance at index 0 does not count as an other deduction. With no group at all the list stays
// empty and lacks even the grand total.
TEST_F(BNListen, SonstigeEinbehalteNurAkontoGibtLeereListe)
{
    Zeile a = dn(1);
    a.EinbehaltBetrag[0] = 100;
    EXPECT_TRUE(SonstigeEinbehalte({a}, BNName).empty());
}

TEST_F(BNListen, SonstigeEinbehalteOhneFesteGrenzen)
{
    // 150 texts and employee numbers up to 9999
    std::vector<Zeile> zeilen;
    for (int i = 0; i < 150; ++i) {
        // Numbers run down from 9999 to 9850, one employee for each text.
        Zeile z = dn(9999 - i);
        z.EinbehaltText[1] = QStringLiteral("Text %1").arg(i);
        z.EinbehaltBetrag[1] = 1;
        zeilen.push_back(z);
    }
    const Tabelle t = SonstigeEinbehalte(zeilen, BNName);
    // Four rows per text (heading, employee, subtotal, blank) and the grand total: 150 x 4 + 1 =
    // 601.
    ASSERT_EQ(t.size(), 150u * 4 + 1);
    // Group 149 starts at row 596, so the groups have kept the order of the input and none was
    // dropped.
    EXPECT_EQ(t[4 * 149].zellen[0], QStringLiteral("Text 149"));
    EXPECT_EQ(t.back().zellen[2], QStringLiteral("150,00"));
}

// ---------------------------------------------------------------- ALV

TEST_F(BNListen, ALV)
{
    EXPECT_EQ(ALV({}, BNName), (Tabelle{{{U("S U M M E N"), "", "", "", "", "", ""}, U("11005")}}));
    Zeile a = dn(1), b = dn(2);
    // The six amounts go to cells 1 to 6 in index order; the different values would reveal a swap.
    a.N25 = {1, 2, 3, 4, 5, 6};
    const Tabelle t = ALV({a, b}, BNName);  // b has nothing: skipped
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Text(), U("0001 DN\t1,00\t2,00\t3,00\t4,00\t5,00\t6,00\t"));
    EXPECT_EQ(t[1].Text(), U("S U M M E N\t1,00\t2,00\t3,00\t4,00\t5,00\t6,00\t11005"));
}

// ---------------------------------------------------------------- recalculations

TEST_F(BNListen, LstAufrollungMonatsdifferenzen)
{
    Zeile a = dn(4);
    a.LohnsteuerLfd = 300;
    a.LohnsteuerAufrollung = -42;
    // Indexed by employee number, then by the month that was corrected. Entries end with "#" and
    // their fields are separated by "+": the first is the month of writing, the third the amount
    // in hundredths.
    Aufrollungstexte texte;
    // month 2: one entry written in May (-12.34), one in April; month 3: one in May with too few
    // fields (padded), one not numeric
    texte[4][2] = QStringLiteral("5+0+-1234+0+0+0+0+0#4+0+999+0+0+0+0+0#");
    // Only "5+x+500" counts, giving 5.00: its second field is not needed. "abc" matches no month,
    // and "12x" is no valid amount.
    texte[4][3] = QStringLiteral("5+x+500#abc+0+100+0#5+0+12x+0#");
    texte[4][5] = QStringLiteral("5+0+777+0+0+0+0+0#");  // the month itself is not shown
    const Tabelle mai = LstAufrollung({a}, texte, 5, BNName);
    // The employee's row shows the month's tax and the stored recalculation. Below it comes one
    // row per earlier month with its two-digit number. These differences come from the texts and
    // need not add up to the -42.
    const Tabelle erwartet = {
        {{U("0004 DN"), U("300,00"), U("-42,00"), "", ""}, ""},
        {{"", "", "", U("-12,34"), U("02")}, ""},
        {{"", "", "", U("5,00"), U("03")}, ""},
    };
    EXPECT_EQ(mai, erwartet);
    EXPECT_EQ(LstAufrollung({a}, texte, 6, BNName).size(), 1u);  // June: nothing written then
    // January has no earlier month that could be listed.
    EXPECT_EQ(LstAufrollung({a}, texte, 1, BNName).size(), 1u);  // January: the row alone
}

// ---------------------------------------------------------------- print

TEST_F(BNListen, Drucktitel)
{
    using G = Lohnkontenabfrage::Gruppe;
    // A list is printed in one of two ways: ALV and LstAufrollung fill the 16 layout texts, the
    // others name a layout number and six headings.
    const Druckauftrag alv = Druck(Liste::ALV, G::Angestellte, 5, 2010);
    EXPECT_TRUE(alv.neu);
    EXPECT_EQ(alv.layouttext.size(), 16);
    EXPECT_EQ(alv.layouttext[0], U("ALV Rückverrechnungen  Monat: 5 Jahr: 2010 / Nur Angestellte"));
    EXPECT_EQ(alv.layouttext[1], U("20<95<115<135<155<175<195<"));
    EXPECT_EQ(alv.layouttext[2], U("75<96<116<136<156<176<"));
    EXPECT_EQ(alv.layouttext[4], U("1"));
    EXPECT_EQ(alv.layouttext[6], U("8"));
    const Druckauftrag lst = Druck(Liste::LstAufrollung, G::Alle, 5, 2010);
    // For all employees the title has no group suffix, while a restricted list appends it after a
    // slash.
    EXPECT_EQ(lst.layouttext[0], U("Lst-Aufrollungen  Monat: 5 Jahr: 2010"));
    EXPECT_EQ(lst.layouttext[1], U("20<95<120<145<160<180<195<"));
    EXPECT_EQ(lst.layouttext[2], QString());
    const Druckauftrag sz = Druck(Liste::Sonderzahlungen, G::Angestellte, 5, 2010);
    EXPECT_FALSE(sz.neu);
    EXPECT_EQ(sz.layout, 41);
    // With a numbered layout the group goes to the second heading and is not appended to the
    // title.
    EXPECT_EQ(sz.ueberschriften, (std::array<QString, 6>{U("Brutto- und Nettoliste aller Sonderzahlungen  Monat: 5 Jahr: 2010"),
                                                         U("Nur Angestellte"), "", "", "", ""}));
    const std::pair<Liste, int> layouts[] = {{Liste::Laufend, 40}, {Liste::Lohnarten, 42}, {Liste::Einbehalte, 43},
                                             {Liste::Sachbezuege, 44}, {Liste::SonstigeEinbehalte, 53}};
    for (auto [l, n] : layouts)
        EXPECT_EQ(Druck(l, G::Arbeiter, 12, 2009).layout, n);
    EXPECT_EQ(Druck(Liste::Laufend, G::Arbeiter, 12, 2009).ueberschriften[0],
              U("Brutto- und Nettoliste laufender Abrechnungen  Monat: 12 Jahr: 2009"));
    EXPECT_EQ(Druck(Liste::Laufend, G::Arbeiter, 12, 2009).ueberschriften[1], U("Nur Arbeiter"));
    EXPECT_EQ(Druck(Liste::SonstigeEinbehalte, G::Alle, 1, 2010).ueberschriften[0], U("Summen Sonstige Einbehalte  Monat: 1 Jahr: 2010"));
}

TEST_F(BNListen, LohnartenDruckJedeSpalteEinmal)
{
    // The counts lie on both sides of the page limit of 15 pay types: 14 and 15 need one page, 16
    // and 30 two, 31 three.
    for (int n : {14, 15, 16, 30, 31}) {
        QStringList kopf{U("DN-Nr. und Name")};
        QStringList zeile{U("0001 DN")}, summe{U("Summen:")};
        for (int i = 1; i <= n; ++i) {
            kopf << QStringLiteral("%1 Art").arg(i, 2, 10, QLatin1Char('0'));
            zeile << QString::number(i);
            summe << QString::number(i);
        }
        const auto jobs = LohnartenDruckgitter(kopf, {zeile, summe});
        // Integer division rounded up: (16 + 14) / 15 = 2, whereas (15 + 14) / 15 = 1.
        ASSERT_EQ(int(jobs.size()), (n + 14) / 15) << n;
        QStringList gedruckt;
        for (const auto& j : jobs) {
            // Every page repeats the heading and has its own part of the employee row and of the
            // sum row.
            ASSERT_EQ(j.zeilen.size(), 3);
            EXPECT_TRUE(j.zeilen[2].startsWith(U("Summen:\t"))) << n;
            const QStringList k = j.zeilen[0].split(u'\t');
            EXPECT_EQ(k.first(), U("DN-Nr. und Name"));
            // Two of the split parts are not pay types: the name column in front and the empty
            // code cell at the end.
            EXPECT_LE(k.size() - 2, 15);
            EXPECT_EQ(k.last(), QString());  // the hidden code column
            gedruckt << k.mid(1, k.size() - 2);
        }
        // The headings of the pages put together must equal the original ones, so no column is
        // lost, printed twice or moved.
        EXPECT_EQ(gedruckt, kopf.mid(1)) << n;
    }
}

} // namespace
