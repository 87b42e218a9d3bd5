// The stored pay slip text: its three parts, the number form, reading back whole and short texts.
#include "OrvTest.h"

#include "payroll/Abrechnungstext.h"

#include <cmath>

using namespace Abrechnungstext;

namespace {

// A tab closes each field, including the last one of a part, so fields can be counted by tabs.
const QString T = QStringLiteral("\t");

// 40 number fields of "0" except the ones given (slot -> text).
QString Wertteil(std::initializer_list<std::pair<int, const char*>> gesetzt = {})
{
    QStringList felder;
    for (int k = 1; k <= 40; ++k)
        felder << QStringLiteral("0");
    // Slots count from 1 and the list from 0, hence k - 1. A slot outside 1 to 40 would index past
    // the list.
    for (const auto& [k, text] : gesetzt)
        felder[k - 1] = QString::fromUtf8(text);
    // The join puts 39 tabs between the 40 fields, and the added one closes the last, which makes
    // 40.
    return felder.join(T) + T;
}

// 20 text fields, the given ones set, slot 20 the end mark.
QString Kopfteil(std::initializer_list<std::pair<int, const char*>> gesetzt = {})
{
    QStringList felder;
    for (int k = 1; k <= 20; ++k)
        felder << QString();
    // Index 19 is slot 20. The mark is set before the given fields, so a caller that names slot 20
    // would overwrite it.
    felder[19] = QStringLiteral("******");
    for (const auto& [k, text] : gesetzt)
        felder[k - 1] = QString::fromUtf8(text);
    return felder.join(T) + T;
}

// A slip of two lines (one earnings, one deductions line) as the drawing leaves it.
Abrechnungsdruck ZweiZeilen()
{
    Abrechnungsdruck d;
    // Slot 1 holds the number of lines and slot 2 the earnings lines among them. They must fit the
    // cells in mDruckZeilen below.
    d.mDruckWerte[1] = 2;
    d.mDruckWerte[2] = 1;
    d.mDruckWerte[3] = 1234.56;
    d.mDruckWerte[5] = 1001.2;
    d.mDruckWerte[9] = 1001.2;
    d.mDruckWerte[21] = -12.3;
    d.mDruckWerte[30] = 620;
    d.mDruckWerte[40] = 0.5;
    d.mDruckWerte[45] = 99;  // never stored
    // Seven cells per line, each closed by a tab. In the first line the amount is cell 6 and the
    // markers cell 7; in the second, cells 2 to 4 are empty, 18,12% is cell 5, 223,70 is cell 6
    // and cell 7 is empty. That makes 14 tabs.
    d.mDruckZeilen = QStringLiteral("Gehalt\t\t\t\t\t1.234,56\t   Ja       Ja\t"
                                    "SV-Beiträge\t\t\t\t18,12%\t223,70\t\t");
    d.mDruckKopf[1] = QStringLiteral("Muster Maria");
    d.mDruckKopf[2] = QStringLiteral("1010 Wien, Ringstraße 1");
    d.mDruckKopf[3] = QStringLiteral("Muster GmbH");
    d.mDruckKopf[4] = QStringLiteral("EURO");
    d.mDruckKopf[5] = QStringLiteral("N e t t o:");
    d.mDruckKopf[6] = QStringLiteral("EURO");
    d.mDruckKopf[10] = QStringLiteral("Frohe Weihnachten");
    d.mDruckKopf[11] = QStringLiteral("DVR-Nr.: 0012345");
    return d;
}

} // namespace

TEST(Abrechnungstext, SlipWithTwoLinesIsWrittenAsItsThreeParts)
{
    const Abrechnungsdruck d = ZweiZeilen();
    // The expected text is put together by the helpers above and not by the writer, so a change of
    // field count, order or number form shows up here. The final "#" closes the third part.
    const QString erwartet =
        Wertteil({{1, "2"}, {2, "1"}, {3, "1234,56"}, {5, "1001,2"}, {9, "1001,2"}, {21, "-12,3"},
                  {30, "620"}, {40, "0,5"}}) +
        "#" + d.mDruckZeilen + "#" +
        Kopfteil({{1, "Muster Maria"}, {2, "1010 Wien, Ringstraße 1"}, {3, "Muster GmbH"},
                  {4, "EURO"}, {5, "N e t t o:"}, {6, "EURO"}, {10, "Frohe Weihnachten"},
                  {11, "DVR-Nr.: 0012345"}}) +
        "#";
    EXPECT_EQ(InhaltSchreiben(d), erwartet);
}

TEST(Abrechnungstext, SlipWithoutLinesHasAnEmptyLinePart)
{
    Abrechnungsdruck d;
    const QString text = InhaltSchreiben(d);
    EXPECT_EQ(text, Wertteil() + "##" + Kopfteil() + "#");
    // 40 tabs from the numbers and 20 from the head texts; the empty line part adds none.
    EXPECT_EQ(text.count(T), 60);
    EXPECT_TRUE(text.endsWith(QStringLiteral("******\t#")));

    Abrechnungsdruck gelesen;
    // The target starts with an old cell, to show that an empty line part clears it instead of
    // leaving it.
    gelesen.mDruckZeilen = QStringLiteral("alt\t");
    ASSERT_TRUE(InhaltLesen(text, gelesen));
    EXPECT_EQ(gelesen.mDruckZeilen, QString());
    EXPECT_EQ(gelesen.mDruckKopf[20], kEndmarke);
}

TEST(Abrechnungstext, RoundTripGivesTheSameSlipButTheUnstoredSlotsAndTheEndMark)
{
    const Abrechnungsdruck d = ZweiZeilen();
    Abrechnungsdruck gelesen;
    gelesen.mDruckWerte[7] = 5;          // left over from an earlier slip
    gelesen.mDruckKopf[8] = "alt";
    ASSERT_TRUE(InhaltLesen(InhaltSchreiben(d), gelesen));

    // Two slots differ from the source after reading: 45 is not in the text, and 20 comes back as
    // the end mark the writer put there.
    Abrechnungsdruck erwartet = d;
    erwartet.mDruckWerte[45] = 0;          // slots 41 to 50 are not stored
    erwartet.mDruckKopf[20] = kEndmarke;
    EXPECT_EQ(gelesen, erwartet);
    // Writing the read slip gives the same text again, because neither of the two changed slots
    // affects what is written.
    EXPECT_EQ(InhaltSchreiben(gelesen), InhaltSchreiben(d));
}

TEST(Abrechnungstext, StoredEndMarkReplacesWhateverSlotTwentyHeld)
{
    Abrechnungsdruck d;
    d.mDruckKopf[20] = "etwas";
    EXPECT_TRUE(InhaltSchreiben(d).endsWith(QStringLiteral("\t******\t#")));
}

TEST(Abrechnungstext, SeparatorsInsideTextsBecomeBlanksSoNoFieldShifts)
{
    Abrechnungsdruck d;
    d.mDruckWerte[1] = 1;
    // The tabs here separate cells and must survive, while "#" would end the line part and becomes
    // a blank. "Prämie #3" therefore reads back with two blanks. In a head text such as slot 10 a
    // tab is a separator too and is replaced.
    d.mDruckZeilen = QStringLiteral("Prämie #3\t\t\t\t\t10,00\t\t");
    d.mDruckKopf[1] = QStringLiteral("Huber#Maier");
    d.mDruckKopf[10] = QStringLiteral("Bitte\tbeachten");
    Abrechnungsdruck gelesen;
    ASSERT_TRUE(InhaltLesen(InhaltSchreiben(d), gelesen));
    EXPECT_EQ(gelesen.mDruckZeilen, QStringLiteral("Prämie  3\t\t\t\t\t10,00\t\t"));
    EXPECT_EQ(gelesen.mDruckKopf[1], QStringLiteral("Huber Maier"));
    EXPECT_EQ(gelesen.mDruckKopf[10], QStringLiteral("Bitte beachten"));
    // Had the tab in slot 10 been kept, "beachten" would have landed here and the end mark would
    // have moved on by one.
    EXPECT_EQ(gelesen.mDruckKopf[11], QString());
    EXPECT_EQ(gelesen.mDruckKopf[20], kEndmarke);
}

// ---- Numbers ---------------------------------------------------------------------------------

struct ZahlFall {
    const char* name;
    double wert;
    const char* text;
    double gelesen = NAN;  // when the text keeps fewer digits than the value has
};
void PrintTo(const ZahlFall& f, std::ostream* os) { *os << f.name; }

class AbrechnungstextZahl : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(AbrechnungstextZahl, WrittenInTheGeneralFormAndReadBack)
{
    const ZahlFall& f = GetParam();
    EXPECT_EQ(ZahlSchreiben(f.wert), QString::fromUtf8(f.text));
    // NAN stands for "no separate value given". It is unequal even to itself, so it has to be
    // tested with isnan. The comparison is exact, without a tolerance.
    EXPECT_EQ(ZahlLesen(QString::fromUtf8(f.text)), std::isnan(f.gelesen) ? f.wert : f.gelesen);
}

// The form keeps 15 significant digits: 1/3 becomes 0 followed by 15 threes, which reads back as a
// slightly different number and so needs its own expected value. 1234567.89 is written without
// grouping points, and 1E15 already takes the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AbrechnungstextZahl,
    ::testing::Values(ZahlFall{"Null", 0, "0"}, ZahlFall{"Halb", 0.5, "0,5"},
                      ZahlFall{"Cent", 1234.56, "1234,56"}, ZahlFall{"Ganz", 2, "2"},
                      ZahlFall{"Negativ", -12.3, "-12,3"},
                      ZahlFall{"OhneGruppierung", 1234567.89, "1234567,89"},
                      ZahlFall{"FuenfzehnStellen", 1.0 / 3.0, "0,333333333333333", 0.333333333333333},
                      ZahlFall{"Rechenrest", 1e-17, "1E-17"},
                      ZahlFall{"Gross", 1e15, "1E+15"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeseFall {
    const char* name;
    const char* text;
    double wert;
};
void PrintTo(const LeseFall& f, std::ostream* os) { *os << f.name; }

class AbrechnungstextLesen : public ::testing::TestWithParam<LeseFall> {};

TEST_P(AbrechnungstextLesen, NumberFieldReadsAs)
{
    const LeseFall& f = GetParam();
    EXPECT_EQ(ZahlLesen(QString::fromUtf8(f.text)), f.wert);
}

// A point counts as grouping when a comma follows, as in "1.234,56", and as the decimal sign when
// there is no comma, as in "1234.56". Text that is no finite number reads as 0 and raises no
// error.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AbrechnungstextLesen,
    ::testing::Values(LeseFall{"Komma", "1234,56", 1234.56}, LeseFall{"Punkt", "1234.56", 1234.56},
                      LeseFall{"PunktNegativ", "-0.5", -0.5},
                      LeseFall{"MitGruppierung", "1.234,56", 1234.56}, LeseFall{"Leer", "", 0},
                      LeseFall{"Blanks", " 7 ", 7}, LeseFall{"KeineZahl", "abc", 0},
                      LeseFall{"ZweiKommas", "1,2,3", 0}, LeseFall{"Unendlich", "inf", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Abrechnungstext, SlotsWrittenWithAPointReadTheSameAmounts)
{
    const QString text = Wertteil({{1, "1"}, {3, "1234.56"}, {9, "1234,56"}}) +
                         "#Gehalt\t\t\t\t\t1.234,56\t\t#" + Kopfteil() + "#";
    Abrechnungsdruck d;
    ASSERT_TRUE(InhaltLesen(text, d));
    EXPECT_EQ(d.mDruckWerte[3], 1234.56);
    EXPECT_EQ(d.mDruckWerte[9], 1234.56);
}

// ---- Short and damaged texts -----------------------------------------------------------------

TEST(Abrechnungstext, EmptyTextLoadsNothingAndKeepsTheLineCells)
{
    Abrechnungsdruck d = ZweiZeilen();
    const QString zeilen = d.mDruckZeilen;
    EXPECT_FALSE(InhaltLesen(QString(), d));
    EXPECT_EQ(d.mDruckZeilen, zeilen);
    // Apart from the line cells, the slip must equal a new one: the failed read has reset the
    // numbers and head texts although it returns false.
    Abrechnungsdruck leer;
    leer.mDruckZeilen = zeilen;
    EXPECT_EQ(d, leer);
}

struct KurzFall {
    const char* name;
    const char* text;
    // The values expected in number slots 1 and 3, the line cells, and head slots 1 and 20.
    double wert1, wert3;
    const char* zeilen;
    const char* kopf1;
    const char* kopf20;
};
void PrintTo(const KurzFall& f, std::ostream* os) { *os << f.name; }

class AbrechnungstextKurz : public ::testing::TestWithParam<KurzFall> {};

TEST_P(AbrechnungstextKurz, MissingPartsAndFieldsReadEmpty)
{
    const KurzFall& f = GetParam();
    // The target is filled beforehand, so a slot missing from the text has to be cleared to pass,
    // not just left alone.
    Abrechnungsdruck d = ZweiZeilen();
    ASSERT_TRUE(InhaltLesen(QString::fromUtf8(f.text), d));
    EXPECT_EQ(d.mDruckWerte[1], f.wert1);
    EXPECT_EQ(d.mDruckWerte[3], f.wert3);
    EXPECT_EQ(d.mDruckWerte[40], 0);
    EXPECT_EQ(d.mDruckZeilen, QString::fromUtf8(f.zeilen));
    EXPECT_EQ(d.mDruckKopf[1], QString::fromUtf8(f.kopf1));
    // None of these texts reaches head slot 20, and the reader does not add the end mark by
    // itself.
    EXPECT_EQ(d.mDruckKopf[20], QString::fromUtf8(f.kopf20));
}

// In "1\t\t5,5" the empty second field still counts, so 5,5 lands in slot 3 even without a closing
// tab. In "0\t#\t#Name\t" the line part is one empty cell. A text of separators alone still counts
// as readable, unlike the empty text.
INSTANTIATE_TEST_SUITE_P(
    Faelle, AbrechnungstextKurz,
    ::testing::Values(
        KurzFall{"NurWerte", "1\t\t5,5", 1, 5.5, "", "", ""},
        KurzFall{"OhneKopf", "1\t0\t7\t#A\tB\t", 1, 7, "A\tB\t", "", ""},
        KurzFall{"KurzerKopf", "0\t#\t#Name\t", 0, 0, "\t", "Name", ""},
        KurzFall{"KeineZahl", "x\t0\tzwölf\t#", 0, 0, "", "", ""},
        KurzFall{"NurTrenner", "###", 0, 0, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Abrechnungstext, CellsOfADamagedLineTableReadEmptyBeyondWhatIsThere)
{
    Abrechnungsdruck d = ZweiZeilen();
    EXPECT_EQ(Zelle(d, 1, 1), QStringLiteral("Gehalt"));
    EXPECT_EQ(Zelle(d, 1, 6), QStringLiteral("1.234,56"));
    EXPECT_EQ(Zelle(d, 1, 7), QStringLiteral("   Ja       Ja"));
    EXPECT_EQ(Zelle(d, 2, 5), QStringLiteral("18,12%"));
    EXPECT_EQ(Zelle(d, 2, 7), QString());
    // Two lines of seven cells. The closing tab does not add a fifteenth, empty cell.
    EXPECT_EQ(Zellen(d.mDruckZeilen).size(), 14);

    // slot 1 says three lines, the text holds one and a half
    d.mDruckWerte[1] = 3;
    d.mDruckZeilen = QStringLiteral("Gehalt\t\t\t\t\t1.234,56\t\tSV\t\t\t");
    EXPECT_EQ(Zelle(d, 2, 1), QStringLiteral("SV"));
    EXPECT_EQ(Zelle(d, 2, 4), QString());
    EXPECT_EQ(Zelle(d, 3, 1), QString());
    EXPECT_EQ(Zelle(d, 0, 1), QString());
    // Column 8 must not run on into the next line, where the following cell holds "SV".
    EXPECT_EQ(Zelle(d, 1, 8), QString());
    EXPECT_EQ(Zellen(d.mDruckZeilen).size(), 10);
    EXPECT_TRUE(Zellen(QString()).isEmpty());
}
