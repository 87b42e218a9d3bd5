// One tab stop per paragraph in stored rich text ("\txN", N in twips): read, kept for the following
// paragraphs until "\pard", written back, honoured when a letter is laid out for printing, and an
// RTF fragment inserted at a cursor with its formats.
#include "platform/DruckRichText.h"
#include "platform/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

std::vector<int> tabulatoren(const QTextDocument& d)
{
    std::vector<int> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) r.push_back(rtf::TabulatorTwips(b.blockFormat()));
    return r;
}

struct TabFall {
    const char* name;
    const char* rtf;
    std::vector<int> twips;  // per paragraph
};
void PrintTo(const TabFall& f, std::ostream* os) { *os << f.name; }

class RtfTabulatorTest : public ::testing::TestWithParam<TabFall> {};

TEST_P(RtfTabulatorTest, GelesenUndZurueckgeschrieben)
{
    QTextDocument d;
    ASSERT_TRUE(rtf::RtfLesen(U(GetParam().rtf), d));
    EXPECT_EQ(tabulatoren(d), GetParam().twips);
    QTextDocument wieder;
    ASSERT_TRUE(rtf::RtfLesen(rtf::RtfSchreiben(d), wieder));
    EXPECT_EQ(tabulatoren(wieder), GetParam().twips);
    EXPECT_EQ(wieder.toPlainText(), d.toPlainText());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, RtfTabulatorTest,
    ::testing::Values(TabFall{"OhneTabulator", "{\\rtf1 \\pard A\\tab B\\par}", {0}},
                      TabFall{"Tx5500", "{\\rtf1 \\pard\\tx5500 Herr\\par}", {5500}},
                      TabFall{"BleibtFuerFolgeabsaetze", "{\\rtf1 \\pard\\tx3800 A\\par B\\par C}", {3800, 3800, 3800}},
                      TabFall{"PardSetztZurueck", "{\\rtf1 \\pard\\tx3800 A\\par\\pard B}", {3800, 0}},
                      TabFall{"LetzterTxGilt", "{\\rtf1 \\pard\\tx1000\\tx2000 A}", {2000}},
                      TabFall{"PlainBehaeltTabulator", "{\\rtf1 \\pard\\tx2500\\plain A}", {2500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfTabulator, BeimDruckEingehalten)
{
    // 5500 twips = 5500 / 1440 inch = 97.01 mm from the paragraph's start.
    druck::RichTextSatz satz(U("{\\rtf1 \\pard\\tx5500 A\\tab B\\par}"), 180);
    const QTextBlock b = satz.dokument()->begin();
    ASSERT_NE(b.layout(), nullptr);
    const double x = b.layout()->lineAt(0).cursorToX(2) / satz.operation({}, {}).dokMassstab;
    EXPECT_NEAR(x, 5500.0 / 1440.0 * 25.4, 0.1);
}

TEST(RtfEinfuegen, FragmentAnDerSchreibmarkeMitFett)
{
    QTextDocument d;
    d.setPlainText(U("Anfang Ende"));
    QTextCursor c(&d);
    c.setPosition(7);
    c.setPosition(11, QTextCursor::KeepAnchor);  // "Ende" selected
    ASSERT_TRUE(rtf::RtfEinfuegen(U("{\\rtf1 \\b fett\\b0}"), c));
    EXPECT_EQ(d.toPlainText(), U("Anfang fett"));
    QTextCursor f(&d);
    f.setPosition(9);
    EXPECT_EQ(f.charFormat().fontWeight(), QFont::Bold);
    f.setPosition(3);
    EXPECT_NE(f.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
