/*
 * Checks that a FlexGrid answers with the row numbering, twip sizes, signals and runtime error
 * numbers its callers count on, while Qt table items hold its cells. The fixture shows a fresh
 * grid of three columns for each test based on it; the test fills it, acts on it through calls or
 * simulated mouse and keys, and compares texts, spied signals or Qt's own state. Two row
 * numberings run side by side: grid rows count the fixed header, table rows start below it, so
 * with one fixed row grid row 1 is item(0, c).
 */
#include "OrvTest.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "platform/Zellverweigerung.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidgetItem>
#include <cmath>
#include <QSignalSpy>
#include <QTest>

using vb::FlexGrid;

namespace {

class FlexGridTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        g = std::make_unique<FlexGrid>();
        g->setCols(3);
        // The height is far too small for 100 rows, which gives the scroll test something to
        // scroll.
        g->resize(600, 300);
        g->show();
        // Mouse, focus and geometry checks need a window that is really on screen. A failed ASSERT
        // in SetUp makes googletest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    }
    // Appends one grid row per entry below those already there, with tabs parting the cells; rows
    // from earlier calls stay.
    void fuellen(const QStringList& zeilen)
    {
        for (const QString& z : zeilen)
            g->AddItem(z);
    }
    // Starts at FixedRows, so header captions are left out, and returns the rows in their present
    // order, which is how the sort tests read their result.
    QStringList spalte(int c) const
    {
        QStringList t;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            t << g->TextMatrix(r, c);
        return t;
    }
    // Mouse position (viewport pixels) of the middle of a data cell.
    QPoint zellMitte(int row, int col) const
    {
        // Qt's position calls take table rows: with one fixed row, grid row 2 is table row 1.
        const int tz = g->TabellenZeile(row);
        return QPoint(g->columnViewportPosition(col) + g->columnWidth(col) / 2,
                      g->rowViewportPosition(tz) + g->rowHeight(tz) / 2);
    }
    std::unique_ptr<FlexGrid> g;
};

// Gives the number of the runtime error f raises, or 0 when it returns normally; an exception of
// another type passes through and fails the test.
int fehlernummer(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vb::Laufzeitfehler& e) {
        return e.nummer();
    }
    return 0;
}

} // namespace

TEST_F(FlexGridTest, HeaderRowAndItemsSplitAtTabs)
{
    EXPECT_EQ(g->Rows(), 1);  // the header alone
    EXPECT_EQ(g->FixedRows(), 1);
    g->setTextMatrix(0, 1, "Name");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Name");
    // Missing parts leave cells empty: two tabs in a row skip column 1, and "3" fills column 0
    // alone.
    fuellen({"1\tHuber\tx", "2\t\tz", "3"});
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 1), "Huber");
    EXPECT_EQ(g->TextMatrix(2, 1), "");
    EXPECT_EQ(g->TextMatrix(2, 2), "z");
    EXPECT_EQ(g->TextMatrix(3, 2), "");
    // The second argument is the grid row the item takes; the rows from there on move down, so
    // Huber goes from row 1 to row 2.
    g->AddItem("0\tAdam", 1);
    EXPECT_EQ(spalte(1), QStringList({"Adam", "Huber", "", ""}));
    g->RemoveItem(2);
    EXPECT_EQ(spalte(0), QStringList({"0", "2", "3"}));
    // The count includes the header, so 2 keeps the header and the first data row and cuts the
    // rest from the end.
    g->setRows(2);
    EXPECT_EQ(spalte(0), QStringList({"0"}));
    // Clear empties the texts, header captions included, but keeps the number of rows.
    g->Clear();
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "");
    EXPECT_EQ(g->TextMatrix(0, 1), "");
}

TEST_F(FlexGridTest, CellsOutsideTheGridAreRuntimeErrors)
{
    fuellen({"a\tb\tc"});
    // With the header and one item the valid rows are 0 and 1, the valid columns 0 to 2. A bad row
    // gives 30009, a bad column 30010.
    EXPECT_EQ(fehlernummer([&] { g->TextMatrix(2, 0); }), 30009);
    EXPECT_EQ(fehlernummer([&] { g->setTextMatrix(-1, 0, "x"); }), 30009);
    EXPECT_EQ(fehlernummer([&] { g->TextMatrix(1, 3); }), 30010);
    EXPECT_EQ(fehlernummer([&] { g->setRow(5); }), 30009);
    EXPECT_EQ(fehlernummer([&] { g->RemoveItem(0); }), 30009);  // the header row is no item
    EXPECT_EQ(g->Row(), 0);  // a refused row leaves the current cell alone
}

TEST_F(FlexGridTest, GridWithoutFixedRowsHasNoHeader)
{
    FlexGrid summe;
    // Without a fixed row the grid can go down to zero rows, and the first AddItem becomes row 0.
    summe.setFixedRows(0);
    summe.setRows(0);
    // This grid is not shown, so isVisible would be false in any case; isVisibleTo tells whether
    // the header would appear together with its grid.
    EXPECT_FALSE(summe.horizontalHeader()->isVisibleTo(&summe));
    summe.AddItem("Summe\t1.234,50");
    EXPECT_EQ(summe.Rows(), 1);
    EXPECT_EQ(summe.TextMatrix(0, 1), "1.234,50");
    // Making row 0 fixed moves its texts into the header and back.
    summe.setFixedRows(1);
    // The text now lives in the header item, yet TextMatrix still finds it as row 0: callers keep
    // their row numbers while the storage changes.
    EXPECT_EQ(summe.horizontalHeaderItem(0)->text(), "Summe");
    EXPECT_EQ(summe.TextMatrix(0, 0), "Summe");
    summe.setFixedRows(0);
    EXPECT_EQ(summe.TextMatrix(0, 0), "Summe");
    EXPECT_EQ(summe.rowCount(), 1);
}

// Of the five setter calls, the first moves the cell and changes the selection, the next two
// stretch the block, the fourth collapses it and the fifth does nothing. That makes one
// RowColChange, one EnterCell and four SelChange.
TEST_F(FlexGridTest, SettingRowOrColCollapsesTheSelectionAndNotifiesOnce)
{
    fuellen({"a", "b", "c"});
    QSignalSpy wechsel(g.get(), &FlexGrid::RowColChange);
    QSignalSpy auswahl(g.get(), &FlexGrid::SelChange);
    QSignalSpy betreten(g.get(), &FlexGrid::EnterCell);
    g->setRow(2);
    g->setColSel(2);
    EXPECT_EQ(g->RowSel(), 2);
    EXPECT_EQ(g->ColSel(), 2);
    g->setRowSel(3);
    g->setRow(2);  // same row: no cell change, but the block collapses
    EXPECT_EQ(g->RowSel(), 2);
    // Collapsing pulls both ends back to the current cell: setRow(2) also resets ColSel from 2 to
    // Col, which is still 0.
    EXPECT_EQ(g->ColSel(), 0);
    g->setRow(2);  // nothing changes at all
    EXPECT_EQ(wechsel.count(), 1);
    EXPECT_EQ(betreten.count(), 1);
    EXPECT_EQ(auswahl.count(), 4);
}

TEST_F(FlexGridTest, CellFormatsApplyToTheBlockOnlyWithFillRepeat)
{
    fuellen({"a\tb\tc", "d\te\tf", "g\th\ti"});
    // The arguments are row, column, end row and end column; the first pair becomes the current
    // cell, here row 1, column 1.
    g->Auswahl(1, 1, 2, 2);
    g->setCellBackColor(Qt::green);  // FillStyle 0: the current cell alone
    EXPECT_EQ(g->item(0, 1)->background().color(), QColor(Qt::green));
    // Grid row 2, column 2 lies inside the block but is not the current cell, so it got no brush.
    EXPECT_EQ(g->item(1, 2)->background().style(), Qt::NoBrush);
    g->setFillStyle(FlexGrid::flexFillRepeat);
    g->setCellForeColor(Qt::red);
    g->setCellFontBold(true);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 2; ++c) {
            // Four of the nine cells belong to the block: rows 1 and 2 in columns 1 and 2. The
            // others prove that nothing spilled over its edges.
            const bool imBlock = r <= 2 && c >= 1;
            g->setFillStyle(FlexGrid::flexFillSingle);
            // The Cell properties read from the current cell, so each cell is made current before
            // it is asked.
            g->Auswahl(r, c, r, c);
            EXPECT_EQ(g->CellForeColor() == QColor(Qt::red), imBlock) << r << "," << c;
            EXPECT_EQ(g->CellFontBold(), imBlock) << r << "," << c;
        }
    g->Auswahl(1, 1, 1, 1);
    // An invalid QColor takes the cell's own colour away, after which CellBackColor falls back to
    // BackColor.
    g->setCellBackColor(QColor());  // back to the grid's own colour
    EXPECT_EQ(g->CellBackColor(), g->BackColor());
}

TEST_F(FlexGridTest, WidthsAreTwipsAndWidthZeroHidesTheColumn)
{
    // Fifteen twips make one pixel here, so 1500 twips are 100 pixels; sizes that are multiples of
    // 15 come back without rounding.
    g->setColWidth(0, 1500);
    EXPECT_EQ(g->columnWidth(0), 100);
    EXPECT_EQ(g->ColWidth(0), 1500);
    g->setColWidth(2, 0);
    EXPECT_TRUE(g->isColumnHidden(2));
    EXPECT_EQ(g->ColWidth(2), 0);
    g->setColWidth(1, 900);
    // ColPos adds up the widths to the left: 1500 for column 1, then 1500 + 900 = 2400 for column
    // 2.
    EXPECT_EQ(g->ColPos(1), 1500);
    // A width above zero shows the hidden column again, with no separate call.
    g->setColWidth(2, 600);
    EXPECT_FALSE(g->isColumnHidden(2));
    EXPECT_EQ(g->ColPos(2), 2400);
    g->setRowHeight(0, 300);
    fuellen({"a"});
    EXPECT_EQ(g->RowHeight(0), 300);
    // Row 1 starts where the header ends, so RowPos counts from the top of the header.
    EXPECT_EQ(g->RowPos(1), 300);
}

// A column is never narrower than the texts of its rows (each in its cell's font, with the margins
// the cell is painted within and the grid line): it widens as they come in, at once or, with
// Redraw off, when drawing goes on again, and goes back to the width set when its rows are gone.
// The width set still comes back from ColWidth (prints read it); a print buffer keeps it.
TEST_F(FlexGridTest, AColumnWidensToItsTextsAndGoesBackWhenEmptied)
{
    // 600 twips are 40 pixels, narrow enough that the long texts below must widen the column.
    g->setColWidth(0, 600);
    g->setColWidth(1, 600);
    const int gegeben = g->columnWidth(0);
    ASSERT_EQ(gegeben, 40);
    const int hinweisVorher = g->sizeHint().width();
    // The margin on both sides is the style's focus frame margin plus one pixel, and one more
    // pixel is for the grid line: a style margin of 2 gives 2 * 3 + 1 = 7.
    const int rand = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g.get()) + 1) + 1;
    // Works out the expected width of a column apart from the grid's own code: the widest text
    // over all table rows, each in its own font, rounded up, plus the margins. The loop runs over
    // table rows, so header captions do not count.
    const auto ganz = [&](int c) {
        qreal b = 0;
        for (int tz = 0; tz < g->rowCount(); ++tz)
            if (const QTableWidgetItem* it = g->item(tz, c); it && !it->text().isEmpty()) {
                // The font role is valid for a cell with a font of its own; the others are drawn
                // in the grid's font.
                const QVariant f = it->data(Qt::FontRole);
                b = std::max(b, QFontMetricsF(f.isValid() ? f.value<QFont>() : g->font()).horizontalAdvance(it->text()));
            }
        return int(std::ceil(b)) + rand;
    };

    fuellen({"Finanzamt Wien 1/23 Dienstgeberbeitrag\tx"});
    EXPECT_GT(ganz(0), gegeben);
    EXPECT_EQ(g->columnWidth(0), ganz(0));
    EXPECT_EQ(g->columnWidth(1), gegeben) << "a short text keeps the width set";
    EXPECT_EQ(g->ColWidth(0), 600);
    // The size hint grows by exactly what column 0 gained over its set width, so a layout makes
    // room for the wider column.
    EXPECT_EQ(g->sizeHint().width(), hinweisVorher + ganz(0) - gegeben);

    g->setTextMatrix(1, 1, "31.12.2010 ausgetreten");
    EXPECT_EQ(g->columnWidth(1), ganz(1));
    const int normal = g->columnWidth(1);
    // Bold goes to the current cell, so row and column have to be set first.
    g->setRow(1);
    g->setCol(1);
    g->setCellFontBold(true);
    EXPECT_GT(g->columnWidth(1), normal) << "a bold cell is wider";
    EXPECT_EQ(g->columnWidth(1), ganz(1));

    {
        // The inner braces end the pause: its destructor turns drawing on again, and the check
        // after the block relies on the measuring done there.
        FlexGrid::RedrawPause pause(g.get());
        fuellen({"Dienstgeberbeitrag zum Familienlastenausgleichsfonds"});
        EXPECT_LT(g->columnWidth(0), ganz(0)) << "measured once when drawing goes on";
    }
    EXPECT_EQ(g->columnWidth(0), ganz(0));
    // Rows appended as a block take another path than AddItem and have to widen the column just
    // the same; the empty second member is absent row data.
    g->ZeilenAnfuegen({{QStringLiteral("Zuschlag zum Dienstgeberbeitrag der Wirtschaftskammer Wien"), {}}});
    EXPECT_EQ(g->columnWidth(0), ganz(0));

    // With the header alone left, both columns fall back to the 40 pixels set at the start.
    g->setRows(1);
    EXPECT_EQ(g->columnWidth(0), gegeben);
    EXPECT_EQ(g->columnWidth(1), gegeben);

    // A minimum of zero rows marks the grid as a print buffer, so the same kind of long text no
    // longer widens the column.
    g->setMindestZeilen(0);
    fuellen({"Finanzamt Wien 1/23 Dienstgeberbeitrag"});
    EXPECT_EQ(g->columnWidth(0), gegeben) << "a print buffer keeps its widths";
}

TEST_F(FlexGridTest, FormatStringSetsColumnsCaptionsAndAlignment)
{
    // Each bar parts two columns, so two bars make three, the last without a caption. The leading
    // "<" or ">" sets the alignment and is dropped from the caption, while the trailing blank
    // stays in it.
    g->setFormatString("<Kostenstelle |>Prozent |");
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->TextMatrix(0, 0), "Kostenstelle ");
    EXPECT_EQ(g->TextMatrix(0, 1), "Prozent ");
    EXPECT_EQ(g->ColAlignment(0), FlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(g->ColAlignment(1), FlexGrid::flexAlignRightCenter);
    // Column widths follow the captions, so the one with text comes out wider than the empty one.
    EXPECT_GT(g->ColWidth(0), g->ColWidth(2));
}

// The rows Row..RowSel are sorted by the columns Col..ColSel.
TEST_F(FlexGridTest, SortSettings)
{
    struct Fall {
        int sortierung;
        QStringList werte;
        QStringList erwartet;
    };
    // Texts are read in German notation: "1.000,5" is 1000.5 and "1.234" is 1234. Generic
    // ascending puts numbers before words; numeric order takes "x" as 0, between -1 and 2,5. The
    // case-blind sort keeps "A" before "a" because they came in that order. "Öller" stands before
    // "Ott", as Ö counts like O and l comes before t; by character code it would follow "Zach".
    const Fall faelle[] = {
        {FlexGrid::flexSortGenericAscending, {"10", "9", "b", "A", "1.000,5"}, {"9", "10", "1.000,5", "A", "b"}},
        {FlexGrid::flexSortGenericDescending, {"10", "9", "100"}, {"100", "10", "9"}},
        {FlexGrid::flexSortNumericAscending, {"2,5", "x", "-1", "1.234"}, {"-1", "x", "2,5", "1.234"}},
        {FlexGrid::flexSortNumericDescending, {"2,5", "40179", "-1"}, {"40179", "2,5", "-1"}},
        {FlexGrid::flexSortStringNoCaseAscending, {"b", "A", "a", "C"}, {"A", "a", "b", "C"}},
        {FlexGrid::flexSortStringNoCaseDescending, {"b", "A", "c"}, {"c", "b", "A"}},
        {FlexGrid::flexSortStringAscending, {"Zach", "Öller", "Ott"}, {"Öller", "Ott", "Zach"}},
    };
    for (const auto& f : faelle) {
        // Drops the rows of the previous case but keeps the header, so the new rows start at 1
        // again.
        g->setRows(1);
        for (int i = 0; i < f.werte.size(); ++i) {
            // Column 1 and the row data both record the starting index i, so a row can be traced
            // back after the sort.
            g->AddItem(f.werte[i] + "\t" + QString::number(i));
            g->setRowData(g->Rows() - 1, 100 + i);
        }
        // Column 0 alone is the key; the row range decides what moves.
        g->Auswahl(1, 0, g->Rows() - 1, 0);
        g->setSort(f.sortierung);
        EXPECT_EQ(spalte(0), f.erwartet) << f.sortierung;
        // every row moved whole: its other cells and its row data went with it
        for (int r = 1; r < g->Rows(); ++r) {
            // The starting index read from column 1 says which text and which row data, 100 plus
            // that index, must stand in this row.
            const int herkunft = g->TextMatrix(r, 1).toInt();
            EXPECT_EQ(g->TextMatrix(r, 0), f.werte[herkunft]);
            EXPECT_EQ(g->RowData(r).toInt(), 100 + herkunft);
        }
    }
}

TEST_F(FlexGridTest, SortLeavesRowsOutsideTheBlockAndKeepsEqualKeysInOrder)
{
    fuellen({"b\t1", "a\t2", "b\t3", "a\t4", "Summe\t5"});
    // Starting from b1, a2, b3, a4, the sort by column 0 gives a2, a4, b1, b3: equal letters keep
    // their order.
    g->Auswahl(1, 0, 4, 0);  // the sum row stays out
    g->setSort(FlexGrid::flexSortStringNoCaseAscending);
    EXPECT_EQ(spalte(1), QStringList({"2", "4", "1", "3", "5"}));
    // Two key columns: by column 0, then column 1 descending within equal keys.
    g->Auswahl(1, 0, 4, 1);
    // Both columns run downwards: b3, b1, then a4, a2. Column 1 decides between equal letters.
    g->setSort(FlexGrid::flexSortGenericDescending);
    EXPECT_EQ(spalte(1), QStringList({"3", "1", "4", "2", "5"}));
    // A write after the sort lands in the cell that shows the row now.
    g->setTextMatrix(1, 1, "neu");
    EXPECT_EQ(g->item(0, 1)->text(), "neu");
}

TEST_F(FlexGridTest, SortWithOneSelectedRowSortsTheWholeGrid)
{
    fuellen({"c", "a", "b"});
    // Setting the row collapses the block to row 2 alone, and a sort over one row is taken to mean
    // all data rows.
    g->setRow(2);
    g->setSort(FlexGrid::flexSortStringNoCaseAscending);
    EXPECT_EQ(spalte(0), QStringList({"a", "b", "c"}));
    // SortStart is the first grid row that was sorted, and the entries of SortFolge count from it:
    // c, a, b at 0, 1, 2 become a, b, c, taken from 1, 2, 0.
    ASSERT_EQ(g->SortStart(), 1);
    EXPECT_EQ(g->SortFolge(), (std::vector<int>{1, 2, 0}));  // where each row came from
}

TEST_F(FlexGridTest, SortByGivenTextsLeavesTheCellsAsTheyAre)
{
    fuellen({"1.1.2004\ta", "", "3.1.2003\tc", "1.1.2004\td", "Summe\te"});
    g->Auswahl(1, 0, 4, 0);  // the sum row stays out
    // The keys belong to the block's rows in order and only decide the sequence. Sorted by its own
    // text, "1.1.2004" would come before "3.1.2003"; by these keys it comes after.
    g->SortierenNach(FlexGrid::flexSortNumericAscending, {"37987", "", "37624", "37987"});
    EXPECT_EQ(spalte(1), QStringList({"", "c", "a", "d", "e"}));  // empty as 0, equal values in order
    EXPECT_EQ(spalte(0), QStringList({"", "3.1.2003", "1.1.2004", "1.1.2004", "Summe"}));
    EXPECT_EQ(g->SortFolge(), (std::vector<int>{1, 2, 0, 3}));
    // No helper column is left behind by the given keys.
    EXPECT_EQ(g->Cols(), 3);
    // one text for each row of the block, or the grid's row error
    g->Auswahl(1, 0, 4, 0);
    // Two texts for four rows are refused before a row moves, as the unchanged order below shows.
    EXPECT_EQ(fehlernummer([&] { g->SortierenNach(FlexGrid::flexSortNumericAscending, {"1", "2"}); }), 30009);
    EXPECT_EQ(spalte(1), QStringList({"", "c", "a", "d", "e"}));
}

TEST_F(FlexGridTest, CustomSortAsksTheHost)
{
    fuellen({"ccc", "a", "bb"});
    // The handler gets grid row numbers and answers through cmp: negative puts r1 first. Lengths
    // 3, 1 and 2 therefore sort to "a", "bb", "ccc". It reads cells during the sort, so TextMatrix
    // has to work for both rows at that time.
    QObject::connect(g.get(), &FlexGrid::Compare, [&](int r1, int r2, int& cmp) {
        cmp = int(g->TextMatrix(r1, 0).size()) - int(g->TextMatrix(r2, 0).size());
    });
    g->Auswahl(1, 0, 3, 0);
    g->setSort(FlexGrid::flexSortCustom);
    EXPECT_EQ(spalte(0), QStringList({"a", "bb", "ccc"}));
}

TEST_F(FlexGridTest, RedrawPauseRestoresDrawingWhenTheFillFails)
{
    ASSERT_TRUE(g->Redraw());
    // Row 7 does not exist in a grid with the header alone, so the write throws while the pause is
    // alive; unwinding runs the destructor, which must restore both the grid's flag and Qt's
    // update flag.
    EXPECT_THROW(
        {
            FlexGrid::RedrawPause pause(g.get());
            EXPECT_FALSE(g->Redraw());
            EXPECT_FALSE(g->updatesEnabled());
            g->setTextMatrix(7, 0, "x");
        },
        vb::Laufzeitfehler);
    EXPECT_TRUE(g->Redraw());
    EXPECT_TRUE(g->updatesEnabled());
}

TEST_F(FlexGridTest, MouseClickMovesTheCurrentCellThenRaisesMouseAndClickEvents)
{
    fuellen({"a\tb\tc", "d\te\tf", "g\th\ti"});
    QStringList folge;
    QObject::connect(g.get(), &FlexGrid::RowColChange, [&] { folge << "RowColChange"; });
    // Notes the row at the moment of the event: "Row 2" in the text proves that the cell moved
    // before the host hears of the press. Button 1 is the left one.
    QObject::connect(g.get(), &FlexGrid::MouseDown, [&](int knopf, int, double, double) {
        folge << QString("MouseDown %1 Row %2").arg(knopf).arg(g->Row());
    });
    QObject::connect(g.get(), &FlexGrid::MouseUp, [&](int, int, double, double) { folge << "MouseUp"; });
    QObject::connect(g.get(), &FlexGrid::Click, [&] { folge << "Click"; });
    QObject::connect(g.get(), &FlexGrid::DblClick, [&] { folge << "DblClick"; });
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zellMitte(2, 1));
    EXPECT_EQ(folge, QStringList({"RowColChange", "MouseDown 1 Row 2", "MouseUp", "Click"}));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    // MouseRow and MouseCol give the cell under the pointer, in grid rows.
    EXPECT_EQ(g->MouseRow(), 2);
    EXPECT_EQ(g->MouseCol(), 1);
    folge.clear();
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, zellMitte(2, 1));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, zellMitte(2, 1));
    EXPECT_EQ(folge.filter("DblClick").size(), 1) << folge.join(",").toStdString();
    EXPECT_EQ(folge.last(), "MouseUp");  // the release after a double-click is no second Click
    // Shift-click extends the block from the current cell.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, zellMitte(3, 2));
    // Row stays at 2 while RowSel and ColSel go to the clicked cell; a plain click would have
    // moved all of them.
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), 3);
    EXPECT_EQ(g->ColSel(), 2);
    // The right button moves nothing.
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, zellMitte(1, 0));
    EXPECT_EQ(g->Row(), 2);
}

TEST_F(FlexGridTest, HeaderClickReportsRowZeroInTheHeaderBand)
{
    fuellen({"a\tb\tc"});
    g->setColWidth(0, 1500);
    g->setColWidth(1, 1500);
    double y = -1, x = -1;
    // The coordinates arrive in twips; x starts at -1, so the check for 2250 fails if the signal
    // does not come.
    QObject::connect(g.get(), &FlexGrid::MouseUp, [&](int, int, double mx, double my) { x = mx, y = my; });
    QHeaderView* kopf = g->horizontalHeader();
    // Both columns are 100 pixels wide, so pixel 150 lies in the middle of column 1. The click
    // goes to the header's own viewport, a different widget from the grid's.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(150, kopf->height() / 2));
    EXPECT_EQ(g->MouseRow(), 0);
    EXPECT_EQ(g->MouseCol(), 1);
    EXPECT_LT(y, g->RowHeight(0));
    EXPECT_EQ(x, 150 * 15);
    EXPECT_EQ(g->Row(), 0);  // a header click does not move the current cell
}

TEST_F(FlexGridTest, KeysMoveTheCurrentCellUnlessTheHostDropsThem)
{
    fuellen({"a\tb", "c\td", "e\tf"});
    g->setRow(1);
    g->setFocus();
    QTest::keyClick(g.get(), Qt::Key_Down);
    EXPECT_EQ(g->Row(), 2);
    QTest::keyClick(g.get(), Qt::Key_Right);
    EXPECT_EQ(g->Col(), 1);
    QTest::keyClick(g.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), 3);
    // Up starts from Row 2, not from the block's end at 3, and so arrives at 1.
    QTest::keyClick(g.get(), Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);  // from the current cell; the block collapses
    EXPECT_EQ(g->RowSel(), 1);
    QTest::keyClick(g.get(), Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);  // not into the header
    // The key code is passed by reference, and setting it to 0 swallows the key before the grid
    // acts on it; 40 is the Down key.
    auto verbindung = QObject::connect(g.get(), &FlexGrid::KeyDown, [](int& code, int) {
        if (code == 40)
            code = 0;
    });
    QTest::keyClick(g.get(), Qt::Key_Down);
    EXPECT_EQ(g->Row(), 1);
    QObject::disconnect(verbindung);
    std::vector<int> getippt;
    // KeyPress carries character codes: 32 for the space and 13 for Return.
    QObject::connect(g.get(), &FlexGrid::KeyPress, [&](int& a) { getippt.push_back(a); });
    QTest::keyClick(g.get(), 'M');
    QTest::keyClick(g.get(), Qt::Key_Space);
    QTest::keyClick(g.get(), Qt::Key_Return);
    EXPECT_EQ(getippt, (std::vector<int>{'M', 32, 13}));
}

TEST_F(FlexGridTest, TopRowScrollsAndReportsScroll)
{
    for (int i = 0; i < 100; ++i)
        g->AddItem(QString::number(i));
    QSignalSpy scroll(g.get(), &FlexGrid::Scroll);
    EXPECT_EQ(g->TopRow(), 1);
    g->setTopRow(40);
    // The header takes no part in scrolling: row 40 is the first row below it, which is why its
    // position equals the header's height.
    EXPECT_EQ(g->TopRow(), 40);
    // At least one signal is asked for, as the exact number is not part of the promise.
    EXPECT_GE(scroll.count(), 1);
    EXPECT_TRUE(g->RowIsVisible(40));
    EXPECT_FALSE(g->RowIsVisible(39));
    EXPECT_EQ(g->RowPos(40), g->RowHeight(0));
    // The user's keys scroll the current row into view.
    g->setRow(40);
    g->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(g.get(), Qt::Key_Up);
    // Three steps up from row 40 reach 37, above the top row, so the grid scrolls just far enough
    // to make 37 the first row.
    EXPECT_EQ(g->TopRow(), 37);
}

TEST_F(FlexGridTest, HighlightFollowsTheSettingAndTheFocus)
{
    fuellen({"a\tb", "c\td"});
    // Covers row 1 over all three columns, so cell (1, 1) is inside the block and row 2 outside.
    g->Auswahl(1, 0, 1, 2);
    EXPECT_TRUE(g->ZelleHervorgehoben(1, 1));
    EXPECT_FALSE(g->ZelleHervorgehoben(2, 1));
    g->setHighLight(FlexGrid::flexHighlightNever);
    EXPECT_FALSE(g->ZelleHervorgehoben(1, 1));
    g->setHighLight(FlexGrid::flexHighlightWithFocus);
    g->clearFocus();
    EXPECT_FALSE(g->ZelleHervorgehoben(1, 1));
    // Back to Always, so that the lost focus has no part in the next two answers.
    g->setHighLight(FlexGrid::flexHighlightAlways);
    g->Auswahl(1, 1, 1, 1);
    EXPECT_FALSE(g->ZelleHervorgehoben(1, 1));  // one cell: only the focus frame
    g->setSelectionMode(FlexGrid::flexSelectionByRow);
    // In row mode a single current cell stands for its whole row, so column 0 lights up although
    // column 1 is current.
    EXPECT_TRUE(g->ZelleHervorgehoben(1, 0));
}

TEST_F(FlexGridTest, MergeJoinsEqualNeighboursOfMarkedColumns)
{
    fuellen({"Wien\t1", "Wien\t2", "Graz\t3", "Graz\t3"});
    g->setMergeCells(FlexGrid::flexMergeFree);
    g->setMergeCol(0, true);
    // rowSpan takes table rows: Wien fills 0 and 1, Graz 2 and 3.
    EXPECT_EQ(g->rowSpan(0, 0), 2);
    EXPECT_EQ(g->rowSpan(2, 0), 2);
    EXPECT_EQ(g->rowSpan(2, 1), 1);  // column 1 is not merged
    // Takes the spans away although column 0 is still marked for merging.
    g->setMergeCells(FlexGrid::flexMergeNever);
    EXPECT_EQ(g->rowSpan(0, 0), 1);
}

namespace {

// A block of rows appended at once holds what AddItem and setRowData row by row give.
struct AnfuegenFall {
    // Becomes the ending of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int fixedRows;
    QStringList vorher;  // rows added by AddItem first
    std::vector<FlexGrid::NeueZeile> zeilen;
};
// googletest finds this by argument lookup, so it has to stay in the namespace of AnfuegenFall; a
// failure then prints the case name.
void PrintTo(const AnfuegenFall& f, std::ostream* os) { *os << f.name; }
class ZeilenAnfuegenTabelle : public ::testing::TestWithParam<AnfuegenFall> {};

// The cases cover a text ending in a tab, more parts than the three columns, an empty text that
// still makes a row, a row without row data, a grid without header, and an empty block that must
// change nothing.
const AnfuegenFall kAnfuegen[] = {
    {"LeeresGrid", 1, {}, {{"0001\tHuber Anna\t1", 4711}, {"0002\tMaier Max\tMuster\t", 2}}},
    {"HinterVorhandenenZeilen", 1, {"a\tb", "c"}, {{"0003\tx", 3}}},
    {"MehrTeileAlsSpalten", 1, {}, {{"1\t2\t3\t4\t5", 1}}},
    {"LeereZellenUndLeereErsteSpalte", 1, {}, {{"\t\tc", 9}, {"", 8}, {"nur", QVariant()}}},
    {"OhneKopfzeile", 0, {"x"}, {{"y\tz", 5}}},
    {"Nichts", 1, {"a"}, {}},
};

// The reference way: AddItem appends at the end, so Rows() - 1 is the new row, and invalid row
// data is not written.
void zeilenweise(FlexGrid& g, const AnfuegenFall& f)
{
    for (const auto& z : f.zeilen) {
        g.AddItem(z.text);
        if (z.rowData.isValid())
            g.setRowData(g.Rows() - 1, z.rowData);
    }
}

} // namespace

TEST_P(ZeilenAnfuegenTabelle, WieZeilenweiseMitAddItem)
{
    const auto& f = GetParam();
    // Both grids get the same columns, header and earlier rows, so a difference can come only from
    // the way of appending.
    FlexGrid erwartet, block;
    for (FlexGrid* g : {&erwartet, &block}) {
        g->setCols(3);
        g->setFixedRows(f.fixedRows);
        for (const QString& z : f.vorher)
            g->AddItem(z);
    }
    zeilenweise(erwartet, f);
    block.ZeilenAnfuegen(f.zeilen);
    // The loop below reads both grids by the same row numbers, so unequal counts have to stop the
    // test here.
    ASSERT_EQ(block.Rows(), erwartet.Rows());
    ASSERT_EQ(block.rowCount(), erwartet.rowCount());
    for (int r = 0; r < erwartet.Rows(); ++r) {
        EXPECT_EQ(block.RowData(r), erwartet.RowData(r)) << "Zeile " << r;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(block.TextMatrix(r, c), erwartet.TextMatrix(r, c)) << "Zeile " << r << ", Spalte " << c;
    }
}
INSTANTIATE_TEST_SUITE_P(Faelle, ZeilenAnfuegenTabelle, ::testing::ValuesIn(kAnfuegen),
                         [](const auto& info) { return std::string(info.param.name); });

// The table is told of the block once, so a shown grid paints the new rows.
TEST_F(FlexGridTest, ZeilenAnfuegenMeldetDenBlockEinmal)
{
    QSignalSpy eingefuegt(g->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy geaendert(g->model(), &QAbstractItemModel::dataChanged);
    g->ZeilenAnfuegen({{"1\tA", 1}, {"2\tB", 2}, {"3\tC", 3}});
    EXPECT_EQ(eingefuegt.count(), 1);
    // The test stops here if the signal is missing, because the next lines take its arguments from
    // the list.
    ASSERT_EQ(geaendert.count(), 1);
    // The index corners are table rows: 0 to 2 stand for grid rows 1 to 3.
    EXPECT_EQ(geaendert.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(geaendert.at(0).at(1).toModelIndex().row(), 2);
    EXPECT_EQ(g->model()->data(g->model()->index(2, 1)).toString(), QStringLiteral("C"));
    g->setRow(3);
    EXPECT_EQ(g->Text(), QStringLiteral("3"));
    EXPECT_EQ(g->RowData(3).toInt(), 3);
}

// A cell its window holds refused is read only by the window's own code (Zellverweigerung::
// Angezeigt); any other read through TextMatrix sets off the field trap, and the refusal stays on
// the cell when rows move.
TEST_F(FlexGridTest, EineVerweigerteZelleLoestBeimLesenDieFalleAus)
{
    // Static, so the handler can use it without a capture; cleared at once because it outlives a
    // run repeated in the same process.
    static QStringList ausgeloest;
    ausgeloest.clear();
    // Setzen hands back the handler that was in place, which is put back at the end so that later
    // tests do not write into this list.
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString& grund) { ausgeloest << feld + u':' + grund; });
    // The object name opens the trap's message, followed by the row and column.
    g->setObjectName(QStringLiteral("fgrBetraege"));
    fuellen({"Adam\t100", "Berta\t3O0", "Cäsar\t50"});
    // The amount of row 2 holds a letter O in place of a zero.
    Zellverweigerung::Setzen(*g, 2, 1, QStringLiteral("Ein \"O\" gehört nicht in einen Betrag."));
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 2, 1), QStringLiteral("3O0"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("100"));
    EXPECT_TRUE(ausgeloest.isEmpty()) << "the window's own read and the other cells are free";
    // The read still returns the text; the trap reports it beside the normal result.
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("3O0"));
    EXPECT_EQ(ausgeloest, QStringList{QStringLiteral("fgrBetraege Zeile 2 Spalte 1:Ein \"O\" gehört nicht in einen Betrag.")});
    ausgeloest.clear();

    // The refusal goes with its cell: the row above removed, the rows sorted.
    g->RemoveItem(1);
    // Berta moved from row 2 to row 1, and the refusal must be found there and no longer at its
    // old place.
    EXPECT_FALSE(Zellverweigerung::Grund(*g, 1, 1).isEmpty());
    EXPECT_TRUE(Zellverweigerung::Grund(*g, 2, 1).isEmpty());
    g->Auswahl(1, 0, g->Rows() - 1, 0);
    g->setSort(FlexGrid::flexSortStringDescending);
    // Descending order puts Cäsar first, so Berta is in row 2 again with her refusal.
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, 2, 0), QStringLiteral("Berta"));
    EXPECT_FALSE(Zellverweigerung::Grund(*g, 2, 1).isEmpty());
    EXPECT_TRUE(Zellverweigerung::Grund(*g, 1, 1).isEmpty());

    // A text the editor takes, written by the program, ends it; so does a list read anew.
    g->setTextMatrix(2, 1, QStringLiteral("300"));
    EXPECT_TRUE(Zellverweigerung::Grund(*g, 2, 1).isEmpty());
    Zellverweigerung::Setzen(*g, 2, 1, QStringLiteral("Grund"));
    g->setRows(1);
    fuellen({"Dora\t1"});
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("1"));
    Feldfalle::Setzen(vorher);
    // Empty since the last clear, so neither asking for the reason, nor the window's own read, nor
    // the fresh row set off the trap.
    EXPECT_TRUE(ausgeloest.isEmpty());
}
