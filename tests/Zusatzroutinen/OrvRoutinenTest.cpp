/*
 * Pins down the shared helper routines one by one: cutting fields out of a string, reading
 * numbers, swapping values, scrambling text, converting between two code pages and marking grid
 * rows. Most tests call a static function and compare its result with literals, often from a table
 * that holds the edge cases. The scrambler and the code page tests also go there and back, since
 * each pair of functions has to undo the other. The grid tests instead inspect the state the
 * helpers leave in the widget.
 */
#include "Zusatzroutinen/OrvRoutinen.h"

#include "OrvTest.h"
#include "platform/FlexGrid.h"
#include "platform/Zeichensatz.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// One call and its result: von is the first field, counted from 1, and anzahl the number of fields
// to take.
struct TabFall {
    const char* text;
    int von;
    int anzahl;
    const char* erwartet;
};

TEST(OrvRoutinenTest, GetTabRegionWithFullStop)
{
    // Fields 2 and 3 of "12.03.2009" come back with the separator between them as "03.2009". A
    // count reaching past the end stops at the last field. A start of 0, a negative start or one
    // behind the last field gives an empty string, as does an empty field in "a..b".
    const TabFall faelle[] = {
        {"12.03.2009", 1, 1, "12"},      {"12.03.2009", 2, 1, "03"},      {"12.03.2009", 3, 1, "2009"},
        {"12.03.2009", 4, 1, ""},        {"12.03.2009", 2, 2, "03.2009"}, {"12.03.2009", 1, 5, "12.03.2009"},
        {"12.03.2009", 1, 2, "12.03"},   {"12.03", 3, 1, ""},             {"", 1, 1, ""},
        {"12.03.2009", 0, 1, ""},        {"a..b", 2, 1, ""},              {"a..b", 3, 1, "b"},
        {"12.03.", 3, 1, ""},            {"12.03.2009", -1, 1, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(OrvRoutinen::GetTabRegion(QString::fromUtf8(f.text), f.von, f.anzahl, u'.'), QString::fromUtf8(f.erwartet))
            << f.text << " " << f.von << " " << f.anzahl;
}

TEST(OrvRoutinenTest, GetTabRegionSplitsAtTabByDefault)
{
    EXPECT_EQ(OrvRoutinen::GetTabRegion(QStringLiteral("a\tb.c\td"), 2, 1), QStringLiteral("b.c"));
    EXPECT_EQ(OrvRoutinen::GetTabRegion(QStringLiteral("a\tb.c\td"), 2, 2), QStringLiteral("b.c\td"));
}

TEST(OrvRoutinenTest, GetTabRegionRefusesCountBelowOneOnlyForAnExistingField)
{
    EXPECT_THROW(OrvRoutinen::GetTabRegion(QStringLiteral("a.b"), 1, 0, u'.'), std::invalid_argument);
    // "a.b" has two fields, so field 5 does not exist and the result is empty before the count
    // matters. Field 1 above exists, and there the count 0 throws.
    EXPECT_EQ(OrvRoutinen::GetTabRegion(QStringLiteral("a.b"), 5, 0, u'.'), QString());
}

TEST(OrvRoutinenTest, cWertReadsAustrianNumbers)
{
    EXPECT_EQ(OrvRoutinen::cWert(QString()), 0.0);
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral("abc")), 0.0);
    // The full stop groups thousands and the comma starts the decimals.
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral("-12,25")), -12.25);
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral(" 7 ")), 7.0);
    // Text that is not a number as a whole gives 0; the leading 12 is not taken.
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral("12-3")), 0.0);
    EXPECT_EQ(OrvRoutinen::cWert(QStringLiteral("-")), 0.0);
}

TEST(OrvRoutinenTest, SwapExchangesValueAndType)
{
    QVariant a(42);
    QVariant b(QStringLiteral("Text"));
    OrvRoutinen::Swap(a, b);
    // The type must travel with the value: a held an int and now holds a string, and the other way
    // round for b.
    EXPECT_EQ(a.typeId(), QMetaType::QString);
    EXPECT_EQ(a.toString(), QStringLiteral("Text"));
    EXPECT_EQ(b.typeId(), QMetaType::Int);
    EXPECT_EQ(b.toInt(), 42);
    QString x = QStringLiteral("x"), y = QStringLiteral("y");
    OrvRoutinen::Swap(x, y);
    EXPECT_EQ(x, QStringLiteral("y"));
}

TEST(OrvRoutinenTest, ScramblerRoundTripAndLayout)
{
    const QString schluessel = QStringLiteral("Geheim");
    QString alle;
    // Builds a string of the codes 1 to 255. Code 0 is left out because it does not survive the
    // round trip.
    for (int c = 1; c <= 255; ++c)
        alle += vb::TextDekodieren(QByteArray(1, char(c)), vb::Zeichensatz::Windows1252);
    for (int start : {1, 7, 16, 200, 255}) {
        const QString v = OrvRoutinen::Verschluesseln(schluessel, alle, start);
        // Two characters hold the start value, and two more follow for each character of the text.
        EXPECT_EQ(v.size(), 2 + 2 * alle.size());
        EXPECT_EQ(OrvRoutinen::Entschluesseln(schluessel, v), alle) << start;
    }
    // A single hex digit: the start value is followed, the data values preceded by a blank.
    EXPECT_TRUE(OrvRoutinen::Verschluesseln(schluessel, QString(), 7) == QStringLiteral("7 "));
    const QString einzeln = OrvRoutinen::Verschluesseln(QStringLiteral("\x01"), QStringLiteral("\x05"), 1);
    // (5 + 1) mod 255 = 6, XOR 1 = 7
    EXPECT_EQ(einzeln, QStringLiteral("1  7"));
    // The random start makes two calls differ sooner or later, and each one decodes.
    QSet<QString> verschieden;
    // The start value is random here, so a few equal results are allowed; twenty tries make it
    // very unlikely that all are the same.
    for (int i = 0; i < 20; ++i) {
        const QString v = OrvRoutinen::Verschluesseln(schluessel, QStringLiteral("Müller"));
        EXPECT_EQ(OrvRoutinen::Entschluesseln(schluessel, v), QStringLiteral("Müller"));
        verschieden << v;
    }
    EXPECT_GT(verschieden.size(), 1);
}

TEST(OrvRoutinenTest, ScramblerEdgeCases)
{
    // Two characters are just the start value with no data behind it, so the result is empty.
    EXPECT_EQ(OrvRoutinen::Entschluesseln(QStringLiteral("k"), QStringLiteral("AB")), QString());
    EXPECT_EQ(OrvRoutinen::Entschluesseln(QStringLiteral("k"), QString()), QString());
    EXPECT_THROW(OrvRoutinen::Verschluesseln(QString(), QStringLiteral("a"), 5), std::invalid_argument);
    EXPECT_THROW(OrvRoutinen::Entschluesseln(QString(), QStringLiteral("0501")), std::invalid_argument);
    // The empty key is refused only when there is text to process. Here the start value alone is
    // written, 200 as hex C8.
    EXPECT_EQ(OrvRoutinen::Verschluesseln(QString(), QString(), 200), QStringLiteral("C8"));
    // A character with code 0 comes back as code 255.
    const QString v = OrvRoutinen::Verschluesseln(QStringLiteral("k"), QString(QChar(0)), 9);
    // The sum is taken modulo 255: with start 9, code 0 gives 9 and code 255 gives 264 mod 255,
    // also 9. Decoding cannot tell them apart and returns 255.
    EXPECT_EQ(OrvRoutinen::Entschluesseln(QStringLiteral("k"), v), QString(QChar(0xFF)));
}

TEST(OrvRoutinenTest, AnsiOemConversion)
{
    EXPECT_EQ(OrvRoutinen::AnsiOEM(QString()), QString());
    EXPECT_EQ(OrvRoutinen::OEMAnsi(QString()), QString());
    const QString text = QStringLiteral("Grüße aus Österreich: äöü ÄÖÜ ß");
    const QString oem = OrvRoutinen::AnsiOEM(text);
    // Written in the ANSI code page, the result is the OEM bytes of the text.
    EXPECT_EQ(QByteArray(QStringEncoder("windows-1252").encode(oem)), QByteArray(QStringEncoder("IBM850").encode(text)));
    // "ä" is byte E4 in the ANSI page and 84 in the OEM page. The returned string therefore holds
    // the character that the ANSI page has at 84.
    EXPECT_EQ(QByteArray(QStringEncoder("windows-1252").encode(OrvRoutinen::AnsiOEM(QStringLiteral("ä")))), QByteArray("\x84"));
    EXPECT_EQ(OrvRoutinen::OEMAnsi(oem), text);
    // Both pages agree on ASCII, so such text passes unchanged.
    EXPECT_EQ(OrvRoutinen::AnsiOEM(QStringLiteral("ABC 123")), QStringLiteral("ABC 123"));
}

TEST(OrvRoutinenTest, GridHelpersSelectOneWholeRow)
{
    vb::FlexGrid grd;
    grd.setCols(4);
    grd.setFixedCols(1);
    grd.setRows(6);
    OrvRoutinen::grdEineZeile(&grd);
    EXPECT_EQ(grd.SelectionMode(), vb::FlexGrid::flexSelectionByRow);
    EXPECT_EQ(grd.HighLight(), vb::FlexGrid::flexHighlightAlways);
    EXPECT_EQ(grd.FocusRect(), 0);

    // The arguments are row, column, end row and end column.
    grd.Auswahl(2, 1, 2, 2);
    OrvRoutinen::Instanz().grdEineZeileMarkieren(&grd);
    EXPECT_EQ(grd.Row(), 2);
    EXPECT_EQ(grd.Col(), 1);
    EXPECT_EQ(grd.ColSel(), 2);  // one row: unchanged

    grd.Auswahl(1, 2, 4, 2);
    OrvRoutinen::Instanz().grdEineZeileMarkieren(&grd);
    // A selection over rows 1 to 4 shrinks to row 4, where it ended. The columns are widened from
    // 1, the first that is not fixed, to 3, the last of four.
    EXPECT_EQ(grd.Row(), 4);
    EXPECT_EQ(grd.RowSel(), 4);
    EXPECT_EQ(grd.Col(), 1);
    EXPECT_EQ(grd.ColSel(), 3);
    // The busy mark must be cleared again once marking is done.
    EXPECT_FALSE(OrvRoutinen::Instanz().beschaeftigt());

    // Something that is no grid is ignored.
    QObject keinGrid;
    // Passing the wrong kind of object or null must do nothing; the test passes if neither call
    // crashes or throws.
    OrvRoutinen::grdEineZeile(&keinGrid);
    OrvRoutinen::Instanz().grdEineZeileMarkieren(&keinGrid);
    OrvRoutinen::Instanz().grdEineZeileMarkieren(nullptr);
}

} // namespace
