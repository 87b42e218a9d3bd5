/*
 * Runs the list helpers of basScrolllisten against a real FlexGrid and reads the result back from
 * the grid. The usual path is to set the tag and column count, prepare the list, add rows and
 * finish it, after which sorting, key navigation and the key lookup work on what is there. The tag
 * steers widths, highlighting, colours and sorting, while two globals set before each test supply
 * the resolution and one of the colours. Row 0 is the header, so data starts at row 1.
 */
#include "OrvTest.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QStringList>

namespace {

class basScrolllistenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to the globals can undo the two values
        // assigned after it.
        OrvTest::SetUp();
        gHoheAufloesung = 0;
        gBetriebsfarbe = QColor(200, 255, 200);
    }
    // Rows of cells separated by TAB, after the header row.
    void fuellen(const QString& tag, int cols, const QStringList& zeilen)
    {
        // The tag and the column count have to be in place before the list is prepared, because
        // preparing reads its settings from the tag.
        grid.setTag(tag);
        grid.setCols(cols);
        // With -1 the list is emptied down to its header and redraw stays off until
        // ListeAbschliessen turns it on again. Rows added afterwards therefore start at row 1.
        basScrolllisten::ListeVorbereiten(&grid, -1);
        for (const QString& z : zeilen) grid.AddItem(z);
    }
    QStringList spalte(int c) const
    {
        QStringList s;
        for (int r = 1; r < grid.Rows(); ++r) s << grid.TextMatrix(r, c);
        return s;
    }
    vb::FlexGrid grid;
};

// The tag holds two layouts, separated by '#'. At standard resolution the part after the second
// '#' counts: after its first two fields, +1000 is column 0, the empty field column 1 and 2000
// column 2. At high resolution the middle part is used instead, so column 0 becomes 3500.
TEST_F(basScrolllistenTest, VorbereitenLeertUndSetztBreitenDesLayouts)
{
    grid.setCols(4);
    grid.setRows(5);
    grid.setTag(QString::fromUtf8("H1<grün0#6170<13200<+3500<#100<200<+1000<<2000<"));
    basScrolllisten::ListeVorbereiten(&grid, 0);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.HighLight(), 0);
    EXPECT_EQ(grid.BackColorSel(), QColor(192, 255, 255));
    EXPECT_EQ(grid.BackColorBkg(), QColor(192, 192, 192));
    // The tolerance of 15 twips is one pixel at 96 dpi (1440 / 96), which leaves room for widths
    // rounded to pixels.
    EXPECT_NEAR(grid.ColWidth(0), 1000, 15);
    EXPECT_NEAR(grid.ColWidth(2), 2000, 15);
    EXPECT_EQ(grid.ColWidth(3), 0);
    EXPECT_TRUE(grid.Redraw());

    gHoheAufloesung = -1;
    basScrolllisten::ListeVorbereiten(&grid, -1);
    EXPECT_NEAR(grid.ColWidth(0), 3500, 15);
    EXPECT_FALSE(grid.Redraw());
}

TEST_F(basScrolllistenTest, AbschliessenWaehltDieZeileUeberDieGanzeBreite)
{
    // The grid is kept low so that its five rows do not all fit and row 2 can be scrolled to the
    // top.
    grid.resize(300, 60);
    grid.show();
    fuellen(QStringLiteral("X"), 3, {QStringLiteral("1\tA\t"), QStringLiteral("2\tB\t"), QStringLiteral("3\tC\t"),
                                     QStringLiteral("4\tD\t"), QStringLiteral("5\tE\t")});
    basScrolllisten::ListeAbschliessen(&grid, 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TopRow(), 2);
    // The selection runs from the last column back to column 0. That covers the whole row, and the
    // key is still read from the first column.
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.ColSel(), 0);
    EXPECT_EQ(grid.HighLight(), 1);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_EQ(basScrolllisten::SchluesselDerZeile(&grid), 2);
}

// The key is the number at the start of column 0, rounded half to even: 2.5 gives 2 and 3.5 gives
// 4. Reading stops at a comma, so "12,7" gives 12 and not 13. 99999999999 is beyond the 32-bit
// range (2147483647) and throws instead of wrapping round.
TEST_F(basScrolllistenTest, SchluesselDerZeileGerundet)
{
    fuellen(QStringLiteral("X"), 2, {QStringLiteral("2.5\t"), QStringLiteral("3.5\t"), QStringLiteral("12,7\t"),
                                     QStringLiteral("99999999999\t")});
    struct { int zeile; int32_t schluessel; } faelle[] = {{1, 2}, {2, 4}, {3, 12}};
    for (const auto& f : faelle) {
        grid.setRow(f.zeile);
        EXPECT_EQ(basScrolllisten::SchluesselDerZeile(&grid), f.schluessel) << f.zeile;
    }
    grid.setRow(4);
    EXPECT_THROW(basScrolllisten::SchluesselDerZeile(&grid), vb::Ueberlauf);
}

// A tag without H ends in mode 1, H1 in mode 2, and H0 keeps whatever mode is set when the list is
// finished. A list without data rows ends in mode 0.
TEST_F(basScrolllistenTest, HervorhebungNachDemTag)
{
    struct { const char* tag; int vorbereiten; int vorher; int zeilen; int erwartet; } faelle[] = {
        {"X", 0, 1, 1, 1}, {"H1<#", 0, 1, 1, 2}, {"X", 0, 1, 0, 0},
        {"H0<#", 0, 1, 1, 0},    // preparing without redraw-off turned it off
        {"H0<#", -1, 2, 1, 2},   // with redraw-off the designed mode stays
    };
    for (const auto& f : faelle) {
        // The mode has to be set before preparing, because the last case depends on it: with H0
        // and redraw off, the 2 set here is still there at the end.
        grid.setHighLight(f.vorher);
        grid.setTag(QString::fromUtf8(f.tag));
        basScrolllisten::ListeVorbereiten(&grid, f.vorbereiten);
        for (int i = 0; i < f.zeilen; ++i) grid.AddItem(QStringLiteral("1\tx"));
        basScrolllisten::ListeAbschliessen(&grid, 0);
        EXPECT_EQ(grid.HighLight(), f.erwartet) << f.tag;
    }
    // With only the header left there is no row to read a key from, and the answer is 0 rather
    // than an error.
    grid.setRows(1);
    EXPECT_EQ(basScrolllisten::SchluesselDerZeile(&grid), 0);
}

// "grün1" gives column 1 the background gBetriebsfarbe and leaves column 0 alone. The text colour
// follows the last column: 2 gives red, 1 gives (0, 128, 128), and an empty entry gives no red.
TEST_F(basScrolllistenTest, FarbenAusTagUndFarbspalte)
{
    fuellen(QString::fromUtf8("grün1<rot12<gelb0<#"), 3,
            {QStringLiteral("a\tb\t2"), QStringLiteral("c\td\t"), QStringLiteral("e\tf\t1")});
    basScrolllisten::ListeAbschliessen(&grid, 1);
    // CellBackColor and CellForeColor speak for the current cell, so each check first selects that
    // one cell.
    grid.Auswahl(2, 1, 2, 1);
    EXPECT_EQ(grid.CellBackColor(), gBetriebsfarbe);
    grid.Auswahl(1, 0, 1, 0);
    EXPECT_EQ(grid.CellForeColor(), QColor(255, 0, 0));
    grid.Auswahl(3, 1, 3, 1);
    EXPECT_EQ(grid.CellForeColor(), QColor(0, 128, 128));
    grid.Auswahl(2, 0, 2, 0);
    EXPECT_NE(grid.CellForeColor(), QColor(255, 0, 0));
    EXPECT_NE(grid.CellBackColor(), gBetriebsfarbe);
}

TEST_F(basScrolllistenTest, SortierenNachDerAngeklicktenSpalte)
{
    // columns: date, amount, name, sort column, colour column
    fuellen(QStringLiteral("Sort0/D<Sort1/B<#"), 5,
            {QStringLiteral("1.2.2010\t1.234,50\tb"), QStringLiteral("15.1.2010\t999,00\ta"),
             QStringLiteral("3.3.2009\t10,00\tc"), QStringLiteral("Summe\t\t")});
    basScrolllisten::ListeAbschliessen(&grid, 1);
    // Columns 1000 wide put the clicks at 500, 1500 and 2500 in the middle of columns 0, 1 and 2.
    for (int c = 0; c < 3; ++c) grid.setColWidth(c, 1000);

    // Dates are compared as dates: as text, 1.2.2010 would come before 15.1.2010 and 3.3.2009
    // would be last. The sum row is no date and keeps its place at the end.
    basScrolllisten::SpalteSortieren(&grid, 500, 1, 1);
    EXPECT_EQ(spalte(0), (QStringList{"3.3.2009", "15.1.2010", "1.2.2010", "Summe"}));

    // Amounts are compared by value, since as text 999,00 would lead. The sum row stays last in
    // descending order too.
    basScrolllisten::SpalteSortieren(&grid, 1500, 1, 2);  // right button: descending
    EXPECT_EQ(spalte(1), (QStringList{"1.234,50", "999,00", "10,00", ""}));

    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // The tag has no Sort entry for column 2, so the click brings a message instead of a new
    // order.
    basScrolllisten::SpalteSortieren(&grid, 2500, 1, 1);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Sortieren für diese Spalte nicht vorgesehen"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_EQ(grid.ColWidth(3), 0);
}

TEST_F(basScrolllistenTest, ZweistelligeSortspalte)
{
    QStringList zeilen;
    QString z1, z2;
    for (int c = 0; c < 26; ++c) { z1 += QStringLiteral("x\t"); z2 += QStringLiteral("x\t"); }
    fuellen(QStringLiteral("Sort25/Z<#"), 28, {z1 + QStringLiteral("b"), z2 + QStringLiteral("a")});
    grid.setTextMatrix(1, 25, QStringLiteral("b"));
    grid.setTextMatrix(2, 25, QStringLiteral("a"));
    // At 100 per column, position 2550 lies in column 25, which spans 2500 to 2600. Reading only
    // the first digit of "Sort25" would miss the column and bring up the message. Both rows take
    // part in this sort, the last one included.
    for (int c = 0; c < 28; ++c) grid.setColWidth(c, 100);
    basScrolllisten::SpalteSortieren(&grid, 2550, 0, 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(grid.TextMatrix(1, 25), QStringLiteral("a"));
}

TEST_F(basScrolllistenTest, LetzteZeileRot)
{
    fuellen(QStringLiteral("X"), 2, {QStringLiteral("a\tb"), QStringLiteral("c\td")});
    basScrolllisten::LetzteZeileMarkieren(&grid);
    grid.Auswahl(2, 0, 2, 0);
    EXPECT_EQ(grid.CellForeColor(), QColor(255, 0, 0));
}

// The key is passed by reference. It becomes 0 when the helper has done the whole move itself, and
// keeps its code when the grid is still to handle it, as at either end of the list and for the
// page keys.
TEST_F(basScrolllistenTest, TastenNavigation)
{
    grid.resize(300, 200);
    grid.show();
    QStringList zeilen;
    for (int i = 1; i <= 50; ++i) zeilen << QString::number(i) + QStringLiteral("\tx\t");
    fuellen(QStringLiteral("X"), 3, zeilen);
    basScrolllisten::ListeAbschliessen(&grid, 1);

    int taste = vb::vbKeyUp;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(taste, int(vb::vbKeyUp));  // nothing above row 1
    EXPECT_EQ(grid.Row(), 1);

    taste = vb::vbKeyDown;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.ColSel(), 0);

    // A page is the number of rows that fit, less the header: a grid ten rows high gives 9. It is
    // worked out from the grid, so the test holds for any font size.
    const int v = int(std::nearbyint(grid.GridHeight() / grid.RowHeight(0) - 1));
    taste = vb::vbKeyPageDown;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(taste, int(vb::vbKeyPageDown));
    EXPECT_EQ(grid.Row(), 2 + v);

    grid.setRow(50);
    taste = vb::vbKeyDown;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(taste, int(vb::vbKeyDown));
    EXPECT_EQ(grid.Row(), 50);

    taste = vb::vbKeyPageUp;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(grid.Row(), 50 - v);

    // The first row selected but scrolled out of view: Up leaves the key to the grid and brings
    // the view one row closer.
    grid.setRow(1);
    grid.setTopRow(10);
    taste = vb::vbKeyUp;
    basScrolllisten::TastenNavigation(&grid, taste);
    EXPECT_EQ(taste, int(vb::vbKeyUp));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 9);
}

// A list emptied or too small to show a row (its window hid it while it waits) takes every key
// without a fault: before, Down in a hidden list scrolled past its last row and ended the window.
TEST_F(basScrolllistenTest, TastenNavigationInEinerLeerenOderVerdecktenListe)
{
    for (const int zeilen : {0, 3}) {
        QStringList liste;
        for (int i = 1; i <= zeilen; ++i) liste << QString::number(i) + QStringLiteral("\tx\t");
        fuellen(QStringLiteral("X"), 3, liste);
        // No whole row fits into one pixel, so a row count taken from the height drops to zero or
        // below. Four Downs on three rows then also try to pass the last row.
        grid.resize(300, 1);
        for (const int code : {int(vb::vbKeyDown), int(vb::vbKeyDown), int(vb::vbKeyDown), int(vb::vbKeyDown),
                               int(vb::vbKeyPageDown), int(vb::vbKeyUp), int(vb::vbKeyPageUp), int(vb::vbKeyUp)}) {
            // The helper may overwrite the key, so each call gets its own copy.
            int taste = code;
            EXPECT_NO_THROW(basScrolllisten::TastenNavigation(&grid, taste)) << zeilen << " rows, key " << code;
        }
    }
}

TEST_F(basScrolllistenTest, EineDatenzeileUeberDerSummenzeileBleibtStehen)
{
    fuellen(QStringLiteral("Sort0/B<#"), 4, {QStringLiteral("500,00\t"), QStringLiteral("500,00\t")});
    // Ascending order over both rows would put 500,00 above 600,00. A single data row has nothing
    // to be sorted against, so the sum must stay below it.
    grid.setTextMatrix(2, 0, QStringLiteral("500,00"));  // the sum row
    grid.setTextMatrix(1, 0, QStringLiteral("600,00"));  // a data row sorting after the sum
    basScrolllisten::ListeAbschliessen(&grid, 1);
    grid.setColWidth(0, 1000);
    basScrolllisten::SpalteSortieren(&grid, 500, 1, 1);
    EXPECT_EQ(spalte(0), (QStringList{"600,00", "500,00"}));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // With two data rows the sum row still stays last.
    grid.AddItem(QStringLiteral("700,00\t"), 1);
    basScrolllisten::SpalteSortieren(&grid, 500, 1, 1);
    EXPECT_EQ(spalte(0), (QStringList{"600,00", "700,00", "500,00"}));
}

} // namespace
