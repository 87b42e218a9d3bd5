/*
 * Makes a QTableWidget behave like a flex grid. With at least one fixed row, grid row 0 lives in
 * the horizontal header and the rest in the table, so kopfZeilen() is subtracted to get from a
 * grid row to a table row. Current cell and selection are the grid's own numbers, changed in
 * auswahlSetzen, which emits the cell signals; Qt's selection is off and FlexGridDelegate paints
 * from these numbers. Changed texts and fonts widen their columns, at once or, with Redraw off,
 * when setRedraw(true) follows. Callers give and get sizes in twips, while the table works in
 * pixels.
 */
#include "platform/FlexGrid.h"

#include "platform/Feldfalle.h"
#include "platform/Gebietsschema.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"
#include "platform/Zellverweigerung.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QFontMetricsF>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace vb {

namespace {

// As item data the value travels with its row when a sort moves the column-0 cell; a grid without
// columns has no place for it.
constexpr int kZeilenDatenRolle = Qt::UserRole + 78;  // RowData, kept on the row's column-0 cell

// A cell of the grid.
using FlexZelle = QTableWidgetItem;

// Values 0 to 8 are three groups of three: the group gives left, centre or right, the place inside
// it top, middle or bottom. So 7 is right and middle, 2 is left and bottom. flexAlignGeneral looks
// at the text: one that TextAlsZahl takes as a number goes right, another goes left.
Qt::Alignment QtAusrichtung(int a, const QString& text)
{
    Qt::Alignment v = Qt::AlignVCenter;
    switch (a) {
    case 0: case 3: case 6: v = Qt::AlignTop; break;
    case 2: case 5: case 8: v = Qt::AlignBottom; break;
    default: break;
    }
    Qt::Alignment h = Qt::AlignLeft;
    if (a >= 3 && a <= 5)
        h = Qt::AlignHCenter;
    else if (a >= 6 && a <= 8)
        h = Qt::AlignRight;
    else if (a == FlexGrid::flexAlignGeneral) {
        double z = 0;
        if (!text.isEmpty() && TextAlsZahl(text, z))
            h = Qt::AlignRight;
    }
    return h | v;
}

// Grids whose texts came in while they were not drawn: their columns are measured once, when
// drawing goes on again (a list filled row by row is not measured row by row).
QSet<const FlexGrid*>& ungemessen()
{
    // The destructor takes its grid out again, so no pointer here outlives its grid.
    static QSet<const FlexGrid*> grids;
    return grids;
}

// The pixels the texts of the table rows [von, bis) of a column need to be shown whole: each cell's
// widest line in its own font, measured in fractions as the text is laid out when painted, the
// margins the cell's text is painted within and the grid line that the cell gives up. A cell that
// spans several columns is left out.
int inhaltsbreite(const FlexGrid& g, int col, int von, int bis)
{
    // With a style margin of 2 and grid lines shown this is 2 * (2 + 1) + 1 = 7 pixels.
    const int rand = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + (g.showGrid() ? 1 : 0);
    const QFontMetricsF fmGitter(g.font());
    qreal breite = 0;
    // The range is cut to the rows that exist, so callers may pass limits beyond them.
    for (int tz = std::max(0, von); tz < std::min(g.rowCount(), bis); ++tz) {
        const QTableWidgetItem* it = g.item(tz, col);
        if (!it)
            continue;
        const QString text = it->text();
        if (text.isEmpty() || (g.MergeCells() != FlexGrid::flexMergeNever && g.columnSpan(tz, col) > 1))
            continue;
        const QVariant schrift = it->data(Qt::FontRole);
        const QFontMetricsF fm = schrift.isValid() ? QFontMetricsF(schrift.value<QFont>()) : fmGitter;
        // horizontalAdvance measures a single line, so a text with line breaks is split and its
        // widest line counts.
        if (text.contains(u'\n')) {
            for (const QString& zeile : text.split(u'\n'))
                breite = std::max(breite, fm.horizontalAdvance(zeile));
        } else {
            breite = std::max(breite, fm.horizontalAdvance(text));
        }
    }
    // Rounded up, as a lost fraction would cut the text: 50.2 pixels with a margin of 7 give 58. A
    // range without text gives 0, which widens nothing.
    return breite > 0 ? int(std::ceil(breite)) + rand : 0;
}

// A shown column of a list is never narrower than the texts of its rows: a name cut to "Finanzamt
// Wien …" or a date cut to "31.03.2…" is as good as missing. `kopfPixel` records the width it was
// widened to, so that ColWidth still gives back the width set (prints read it). A print buffer (no
// rows asked for) keeps its widths.
void breiteSichern(FlexGrid& g, int& kopfPixel, int col, int von, int bis)
{
    if (von >= bis || g.MindestZeilen() <= 0 || g.isColumnHidden(col))
        return;
    const int noetig = inhaltsbreite(g, col, von, bis);
    // Widens only; a column that is wide enough stays as it is. setRows takes the widening back
    // once the table has been emptied.
    if (g.columnWidth(col) < noetig) {
        g.setColumnWidth(col, noetig);
        kopfPixel = noetig;
        g.updateGeometry();
    }
}

// Texts of the table rows [von, bis) changed (of one column, or of all): their columns widen now,
// or when drawing goes on again.
template <typename Spalten>
void inhaltGeaendert(FlexGrid& g, Spalten& spalten, int von, int bis, int col = -1)
{
    // What is remembered is the grid alone, not the rows or the column; setRedraw(true) therefore
    // measures the whole table.
    if (!g.Redraw()) {
        ungemessen().insert(&g);
        return;
    }
    // Limited by both counts, because setCols and the constructor resize the table and the column
    // list one after the other.
    const int bisSpalte = std::min(g.columnCount(), int(spalten.size()));
    // A col of -1 stands for all columns, otherwise the loop runs for that one.
    for (int c = std::max(0, col); c < (col >= 0 ? std::min(col + 1, bisSpalte) : bisSpalte); ++c)
        breiteSichern(g, spalten[size_t(c)].kopfPixel, c, von, bis);
}

// Turns Qt flags back into the numbers QtAusrichtung takes: right with bottom gives 6 + 2 = 8.
// Flags without top or bottom count as middle, and flexAlignGeneral never comes back, since it was
// resolved to a side before.
int FlexAusrichtung(Qt::Alignment a)
{
    int basis = (a & Qt::AlignRight) ? 6 : (a & Qt::AlignHCenter) ? 3 : 0;
    if (a & Qt::AlignTop)
        return basis;
    if (a & Qt::AlignBottom)
        return basis + 2;
    return basis + 1;
}

} // namespace

// Paints the cells as a flex grid shows them: fixed cells in the fixed colours, the selection block in
// the selection colours (by the grid's own current cell and HighLight), a dotted frame around the
// current cell while the grid has the focus.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the parent, which deletes the delegate, as well as the source of the colours and
    // the selection.
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(opt, index);
        // The model counts table rows, while the fixed rows and the selection count grid rows
        // including the header.
        const int row = m_grid->GridZeile(index.row());
        const int col = index.column();
        const bool fix = row < m_grid->m_fixedRows || col < m_grid->m_fixedCols;
        const QVariant hinten = index.data(Qt::BackgroundRole);
        const QVariant vorne = index.data(Qt::ForegroundRole);
        QColor text = vorne.isValid() ? vorne.value<QBrush>().color()
                                      : (fix ? m_grid->m_foreColorFixed : m_grid->m_foreColor);
        // The grid's colour steps in where the cell has none of its own; the text colour above is
        // chosen the same way.
        if (!hinten.isValid())
            opt->backgroundBrush = fix ? m_grid->m_backColorFixed : m_grid->m_backColor;
        // The column's alignment applies to cells without their own. flexAlignGeneral is thus
        // decided for each text as it is painted.
        if (!index.data(Qt::TextAlignmentRole).isValid() && col < int(m_grid->m_spalten.size()))
            opt->displayAlignment = QtAusrichtung(m_grid->m_spalten[col].ausrichtung, opt->text);
        // Comes after the cell's own colours and replaces them, so that a coloured cell still
        // shows as selected. Fixed cells are left out.
        if (!fix && m_grid->ZelleHervorgehoben(row, col)) {
            opt->backgroundBrush = m_grid->m_backColorSel;
            text = m_grid->m_foreColorSel;
        }
        opt->palette.setColor(QPalette::Text, text);
        opt->palette.setColor(QPalette::HighlightedText, text);
        // Keeps the style from painting its own selection over the colours chosen here.
        opt->state &= ~QStyle::State_Selected;
        // The frame follows m_row and m_col, since Qt's own current index is not what the grid
        // goes by.
        const bool fokus = m_grid->m_focusRect != 0 && m_grid->hasFocus() && row == m_grid->m_row
                           && col == m_grid->m_col;
        if (fokus)
            opt->state |= QStyle::State_HasFocus;
        else
            opt->state &= ~QStyle::State_HasFocus;
    }

private:
    FlexGrid* m_grid;
};

int FlexGrid::PixelAusTwips(double twips)
{
    // Rounds to the nearest pixel, so converting there and back can change the number; ColWidth
    // therefore returns the stored twips where it can.
    return int(std::lround(twips / TwipsProPixel));
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    // The default colours are read before setGridColor below puts the background grey into the
    // palette's Base role; read later, the cells would start out grey.
    const QPalette p = palette();
    m_backColor = p.color(QPalette::Base);
    m_foreColor = p.color(QPalette::Text);
    m_backColorFixed = p.color(QPalette::Button);
    m_foreColorFixed = p.color(QPalette::ButtonText);
    m_backColorSel = p.color(QPalette::Highlight);
    m_foreColorSel = p.color(QPalette::HighlightedText);
    m_backColorBkg = QColor(128, 128, 128);  // the "application workspace" grey
    m_gridColor = QColor(192, 192, 192);
    m_gridColorFixed = QColor(0, 0, 0);

    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Named with its class because the grid's own setSelectionMode(int) hides it. With Qt's
    // selection off, auswahlSetzen alone decides what is selected.
    QTableWidget::setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    // Scrolling by item makes the scroll bars count rows and columns instead of pixels; TopRow,
    // LeftCol and their setters depend on it.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    // A minimum of one pixel lets small sizes set in twips take effect instead of being raised to
    // the style's minimum.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    // The header has a viewport of its own, whose clicks never reach mousePressEvent; eventFilter
    // turns them into the grid's signals.
    horizontalHeader()->viewport()->installEventFilter(this);
    // Whatever widens a column (a layout string, a fill, a hidden column shown) changes the room
    // the grid asks for; a layout that kept the old width would cut the list's right columns.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    // Also sets m_standardZeilenhoehe, which setRowHeight and paging by key use.
    setGridFont(font());
    setAllowUserResizing(flexResizeNone);
    // This default is what a column gets when setColWidth is given a negative width.
    horizontalHeader()->setDefaultSectionSize(PixelAusTwips(960));

    // The table's columns and m_spalten must have the same length, as most methods check an index
    // against the table and then use it on m_spalten.
    setColumnCount(2);
    m_spalten.resize(2);
    for (int c = 0; c < 2; ++c)
        setHorizontalHeaderItem(c, new FlexZelle);
    setRowCount(0);  // one row: the header
    m_verbindenZeilen.resize(1);
    setBackColorBkg(m_backColorBkg);
    setGridColor(m_gridColor);
    kopfFarbenAnwenden();
}

FlexGrid::~FlexGrid()
{
    ungemessen().remove(this);
}

// --- shape ------------------------------------------------------------------------------------------

int FlexGrid::Rows() const
{
    return rowCount() + kopfZeilen();
}

void FlexGrid::setRows(int n)
{
    // The count includes the header row: with a header, n = 5 leaves four rows in the table.
    if (n < 0)
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
    // Lowered first, because whether the header shows is decided from it on the next line.
    if (m_fixedRows > n)
        m_fixedRows = n;
    horizontalHeader()->setVisible(m_fixedRows >= 1);
    setRowCount(std::max(0, n - kopfZeilen()));
    if (rowCount() == 0) {
        // A column emptied of its rows goes back to the width it was given (its head whole), so
        // that a list filled anew is as wide as what it now holds.
        for (int c = 0; c < std::min(columnCount(), int(m_spalten.size())); ++c) {
            Spalte& s = m_spalten[size_t(c)];
            // Just a column still standing at the exact width it was widened to is put back; one
            // resized since then, or hidden, keeps its state.
            if (isColumnHidden(c) || s.kopfPixel <= 0 || columnWidth(c) != s.kopfPixel)
                continue;
            s.kopfPixel = 0;
            // Without a positive set width the default size applies. kopfSichern then widens again
            // where the head needs more.
            setColumnWidth(c, s.breiteTwips > 0 ? PixelAusTwips(s.breiteTwips) : horizontalHeader()->defaultSectionSize());
            kopfSichern(c);
        }
    }
    updateGeometry();  // the rows the grid asks room for
    // One flag for each grid row, the header included, and at least one even when n is 0.
    m_verbindenZeilen.resize(size_t(std::max(n, 1)));
    const int letzte = std::max(0, n - 1);
    // A current cell or selection end beyond the last row moves onto it, which emits the same
    // signals as any other move.
    if (m_row > letzte || m_rowSel > letzte)
        auswahlSetzen(std::min(m_row, letzte), m_col, std::min(m_rowSel, letzte), m_colSel, false);
}

void FlexGrid::setCols(int n)
{
    if (n < 0)
        throw Laufzeitfehler(30010, QStringLiteral("Ungültiger Spaltenwert"));
    const int alt = columnCount();
    setColumnCount(n);
    m_spalten.resize(size_t(n));
    // Runs for added columns alone; the ones that stay keep head, width, alignment and data.
    for (int c = alt; c < n; ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new FlexZelle);
        m_spalten[size_t(c)] = Spalte{};
    }
    if (m_fixedCols > n)
        m_fixedCols = n;
    const int letzte = std::max(0, n - 1);
    // With n = 0 the column becomes 0 although no column exists, so code that uses m_col must
    // allow for an empty grid, as CellAlignment does.
    if (m_col > letzte || m_colSel > letzte)
        auswahlSetzen(m_row, std::min(m_col, letzte), m_rowSel, std::min(m_colSel, letzte), false);
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > Rows())
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
    const int zeilen = Rows();
    const bool kopfVorher = kopfZeilen() == 1;
    const bool kopfNachher = n >= 1;
    // Cells move only when the count crosses between 0 and 1 or more; going from 1 to 2 changes
    // just how row 1 is painted.
    if (kopfVorher != kopfNachher) {
        // Row 0 moves between the header and the table.
        if (kopfNachher) {
            for (int c = 0; c < columnCount(); ++c) {
                // Taking the item passes its ownership here, and it has to happen before
                // removeRow, which would delete what is still in the row.
                QTableWidgetItem* it = takeItem(0, c);
                setHorizontalHeaderItem(c, it ? it : new FlexZelle);
            }
            removeRow(0);
        } else {
            insertRow(0);
            for (int c = 0; c < columnCount(); ++c) {
                QTableWidgetItem* it = takeHorizontalHeaderItem(c);
                // Items taken from the header belong to this code: those with text become cells of
                // the table, the rest are deleted.
                if (it && !it->text().isEmpty())
                    setItem(0, c, it);
                else
                    delete it;
                setHorizontalHeaderItem(c, new FlexZelle);
            }
        }
    }
    // Set after the move, because kopfZeilen() and with it the row arithmetic above must still
    // describe the old layout. The number of grid rows is the same before and after, so row
    // numbers and merge flags stay right.
    m_fixedRows = n;
    horizontalHeader()->setVisible(kopfNachher);
    Q_ASSERT(Rows() == zeilen);
    (void)zeilen;
    viewport()->update();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > columnCount())
        throw Laufzeitfehler(30010, QStringLiteral("Ungültiger Spaltenwert"));
    m_fixedCols = n;
    viewport()->update();
}

// Valid are 0 to Rows() - 1, with the header counted as row 0; in a grid without rows each index
// is refused.
void FlexGrid::zeileGueltig(int row) const
{
    if (row < 0 || row >= Rows())
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
}

void FlexGrid::spalteGueltig(int col) const
{
    if (col < 0 || col >= columnCount())
        throw Laufzeitfehler(30010, QStringLiteral("Ungültiger Spaltenwert"));
}

// Gives null for a cell that was never written or has been emptied, which callers treat as empty
// text and default format. The indexes must have been checked before.
const QTableWidgetItem* FlexGrid::zelle(int row, int col) const
{
    if (row < kopfZeilen())
        return horizontalHeaderItem(col);
    return item(row - kopfZeilen(), col);
}

// Changes one cell through f(item). A data cell is taken out of the table for the change and put
// back: the table finds a cell that changes in place by searching all cells once rows have moved
// (sorting, inserting), which would make every write after a sort as slow as the whole table.
template <typename F>
void FlexGrid::zelleAendern(int row, int col, bool anlegen, F&& f)
{
    // Header items are changed in place, as the search described above concerns table cells.
    if (row < kopfZeilen()) {
        QTableWidgetItem* it = horizontalHeaderItem(col);
        if (!it) {
            // With anlegen false a missing cell stays missing: taking a colour away from it needs
            // no item.
            if (!anlegen)
                return;
            it = new FlexZelle;
            setHorizontalHeaderItem(col, it);
        }
        f(*it);
        return;
    }
    const int tz = row - kopfZeilen();
    // From here to setItem the cell is absent from the table, so f has to work on the item it is
    // given and must not ask the grid for this cell.
    QTableWidgetItem* it = takeItem(tz, col);
    if (!it) {
        if (!anlegen)
            return;
        it = new FlexZelle;
    }
    f(*it);
    setItem(tz, col, it);
}

// A shown column is widened to its head: widths given in twips were measured on another font, and
// a head cut to ".Bezug" leaves the user guessing what the column holds.
void FlexGrid::kopfSichern(int col)
{
    if (col < 0 || col >= columnCount() || isColumnHidden(col))
        return;
    // Kopfbreite gives 0 without a header row or with a blank head, and then nothing is widened.
    const int noetig = Kopfbreite(col);
    if (columnWidth(col) < noetig) {
        setColumnWidth(col, noetig);
        // Remembers the width as one of the grid's own making, so that ColWidth still answers with
        // the twips set and setRows can undo it.
        m_spalten[size_t(col)].kopfPixel = noetig;
        updateGeometry();
    }
}

// --- texts ------------------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const
{
    zeileGueltig(row);
    spalteGueltig(col);
    const QTableWidgetItem* it = zelle(row, col);
    if (!it)
        return QString();
    // A cell its window holds refused is read past the window's refusal (platform/Zellverweigerung.h).
    if (const QString grund = it->data(Zellverweigerung::kRolle).toString(); !grund.isEmpty())
        Feldfalle::Ausloesen(QStringLiteral("%1 Zeile %2 Spalte %3").arg(objectName()).arg(row).arg(col), grund);
    // The text is returned even after the trap was called; the trap reports the read but does not
    // prevent it.
    return it->text();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    zeileGueltig(row);
    spalteGueltig(col);
    // An empty text for a cell that does not exist changes nothing visible, so no item is made for
    // it.
    if (row >= kopfZeilen() && text.isEmpty() && !item(row - kopfZeilen(), col))
        return;
    // A new cell cannot carry a refusal, so it goes in directly, with its text already set and
    // without the detour through zelleAendern.
    if (row >= kopfZeilen() && !item(row - kopfZeilen(), col)) {
        setItem(row - kopfZeilen(), col, new FlexZelle(text));
        inhaltGeaendert(*this, m_spalten, row - kopfZeilen(), row - kopfZeilen() + 1, col);
        return;
    }
    // A text the program writes ends a refusal the window held (its editor holds it anew).
    zelleAendern(row, col, true, [&](QTableWidgetItem& it) {
        it.setText(text);
        it.setData(Zellverweigerung::kRolle, QVariant());
    });

    // A head is measured with the header's font by kopfSichern; for a data row it is enough to
    // measure that one row.
    if (row < kopfZeilen())
        kopfSichern(col);
    else
        inhaltGeaendert(*this, m_spalten, row - kopfZeilen(), row - kopfZeilen() + 1, col);
}

void FlexGrid::setText(const QString& text)
{
    // With flexFillRepeat the text goes into each cell between the current cell and the end of the
    // selection; the setters for cell colours, fonts and alignment follow the same rule.
    if (m_fillStyle == flexFillRepeat)
        fuerBlock([&](int r, int c) { setTextMatrix(r, c, text); });
    else
        setTextMatrix(m_row, m_col, text);
}

void FlexGrid::AddItem(const QString& text, int index)
{
    const int zeilen = Rows();
    // A negative index appends.
    if (index < 0)
        index = zeilen;
    // Nothing can be put above the header, so with a header the lowest index is 1.
    if (index > zeilen || index < kopfZeilen())
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
    if (zeilen == 0 && m_fixedRows >= 1) {
        // A grid without any row gets its header row first.
        horizontalHeader()->setVisible(true);
    }
    const int tz = index - kopfZeilen();
    // Rows below move down, while the current cell and the selection keep their numbers and may
    // afterwards stand on other content.
    insertRow(tz);
    // The flag goes in at the same place, so that the rows below keep theirs. The limit covers a
    // list shorter than the grid.
    m_verbindenZeilen.insert(m_verbindenZeilen.begin() + std::min<size_t>(size_t(index), m_verbindenZeilen.size()), char(0));
    const int spalten = columnCount();
    int c = 0;
    qsizetype start = 0;
    // Parts are separated by tabs: "a\t\tb" fills columns 0 and 2 and leaves column 1 without an
    // item. Parts beyond the last column are dropped, and missing ones leave their columns empty.
    while (c < spalten) {
        const qsizetype tab = text.indexOf(u'\t', start);
        const QString teil = text.mid(start, tab < 0 ? -1 : tab - start);
        if (!teil.isEmpty())
            setItem(tz, c, new FlexZelle(teil));
        ++c;
        if (tab < 0)
            break;
        start = tab + 1;
    }
    inhaltGeaendert(*this, m_spalten, tz, tz + 1);
}

void FlexGrid::ZeilenAnfuegen(const std::vector<NeueZeile>& zeilen)
{
    if (zeilen.empty())
        return;
    const int vorher = Rows();
    if (vorher == 0 && m_fixedRows >= 1)
        horizontalHeader()->setVisible(true);
    // Worked out before the rows are added, so it is the table row where the block begins.
    const int erste = vorher - kopfZeilen();  // first new table row
    const int anzahl = int(zeilen.size());
    // All rows are added in one step, which spares the table a separate insertion for each.
    setRowCount(rowCount() + anzahl);
    m_verbindenZeilen.insert(m_verbindenZeilen.begin() + std::min<size_t>(size_t(vorher), m_verbindenZeilen.size()),
                             size_t(anzahl), char(0));
    const int spalten = columnCount();
    // The rows exist now, but without columns there is no cell for a text or for row data.
    if (spalten == 0)
        return;
    {
        // The cells go in without a notice each; one notice for the block follows.
        QAbstractItemModel* m = model();
        const QSignalBlocker still(m);
        for (int i = 0; i < anzahl; ++i) {
            const NeueZeile& z = zeilen[size_t(i)];
            const int tz = erste + i;
            int c = 0;
            qsizetype start = 0;
            while (c < spalten) {
                const qsizetype tab = z.text.indexOf(u'\t', start);
                const QString teil = z.text.mid(start, tab < 0 ? -1 : tab - start);
                QTableWidgetItem* it = nullptr;
                if (!teil.isEmpty())
                    it = new FlexZelle(teil);
                // Row data needs the column-0 cell, so one is made even where the text for it is
                // empty.
                if (c == 0 && z.rowData.isValid()) {
                    if (!it)
                        it = new FlexZelle;
                    it->setData(kZeilenDatenRolle, z.rowData);
                }
                if (it)
                    setItem(tz, c, it);
                ++c;
                if (tab < 0)
                    break;
                start = tab + 1;
            }
        }
    }
    // Must stand after the block above: while the blocker lives, this signal would be swallowed
    // too and the view would not learn of the new cells.
    emit model()->dataChanged(model()->index(erste, 0), model()->index(erste + anzahl - 1, spalten - 1));
    inhaltGeaendert(*this, m_spalten, erste, erste + anzahl);
}

void FlexGrid::RemoveItem(int index)
{
    // The header row cannot be removed this way; setFixedRows(0) first turns it into a table row.
    if (index < kopfZeilen() || index >= Rows())
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
    removeRow(index - kopfZeilen());
    // The flags count grid rows, so the index is used without subtracting the header.
    if (size_t(index) < m_verbindenZeilen.size())
        m_verbindenZeilen.erase(m_verbindenZeilen.begin() + index);
    const int letzte = std::max(0, Rows() - 1);
    if (m_row > letzte || m_rowSel > letzte)
        auswahlSetzen(std::min(m_row, letzte), m_col, std::min(m_rowSel, letzte), m_colSel, false);
}

void FlexGrid::Clear()
{
    // Removes the cells with their texts, formats and row data but leaves the rows and columns
    // standing, along with the columns' widths and alignments. The header is not part of the
    // contents and gets new items below.
    clearContents();
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new FlexZelle);
}

QVariant FlexGrid::RowData(int row) const
{
    zeileGueltig(row);
    if (columnCount() == 0)
        return QVariant(0);
    const QTableWidgetItem* it = zelle(row, 0);
    const QVariant v = it ? it->data(kZeilenDatenRolle) : QVariant();
    // A row whose data was never set answers 0, not an invalid value.
    return v.isValid() ? v : QVariant(0);
}

void FlexGrid::setRowData(int row, const QVariant& wert)
{
    zeileGueltig(row);
    if (columnCount() == 0)
        return;
    zelleAendern(row, 0, true, [&](QTableWidgetItem& it) { it.setData(kZeilenDatenRolle, wert); });
}

long FlexGrid::ColData(int col) const
{
    spalteGueltig(col);
    return m_spalten[size_t(col)].daten;
}

// Kept with the column and not in a cell, so Clear() and sorting leave it alone.
void FlexGrid::setColData(int col, long wert)
{
    spalteGueltig(col);
    m_spalten[size_t(col)].daten = wert;
}

void FlexGrid::setFormatString(const QString& format)
{
    m_formatString = format;
    QString spalten = format;
    // The columns come from the part before the first ";"; the rest stays in m_formatString
    // without further effect here.
    const qsizetype semikolon = spalten.indexOf(u';');
    if (semikolon >= 0)
        spalten = spalten.left(semikolon);
    const QStringList teile = spalten.split(u'|');
    // The heads are written to row 0, which therefore has to exist.
    if (Rows() < 1)
        setRows(1);
    setCols(int(teile.size()));
    const QFontMetrics fm(font());
    for (int c = 0; c < teile.size(); ++c) {
        QString t = teile[c];
        // The first character can set the alignment and is then cut off: "<Name|^Nr|>Betrag" gives
        // left, centred and right. Without a mark the column is left-aligned.
        int a = flexAlignLeftCenter;
        if (t.startsWith(u'<'))
            t.remove(0, 1);
        else if (t.startsWith(u'^'))
            a = flexAlignCenterCenter, t.remove(0, 1);
        else if (t.startsWith(u'>'))
            a = flexAlignRightCenter, t.remove(0, 1);
        m_spalten[size_t(c)].ausrichtung = a;
        setTextMatrix(0, c, t);
        // The delegate paints table cells only, so a head in the header needs the alignment on its
        // own item.
        if (m_fixedRows >= 1)
            zelleAendern(0, c, true, [&](QTableWidgetItem& it) { it.setTextAlignment(QtAusrichtung(a, t)); });
        setColumnHidden(c, false);
        // Blanks in the text count towards the width, so a head padded with blanks makes a wider
        // column. kopfSichern afterwards checks against the header's own font and margins.
        setColumnWidth(c, fm.horizontalAdvance(t) + 8);
        kopfSichern(c);
    }
}

// --- current cell and selection ---------------------------------------------------------------------

void FlexGrid::auswahlSetzen(int row, int col, int rowSel, int colSel, bool vomBenutzer)
{
    const bool zelleNeu = row != m_row || col != m_col;
    const bool auswahlNeu = zelleNeu || rowSel != m_rowSel || colSel != m_colSel;
    // Setting the same cell and selection again emits nothing, which also ends a loop of handlers
    // that set each other's positions to the same value.
    if (!auswahlNeu)
        return;
    // Sent before the numbers change, so that a handler still finds the cell being left as the
    // current one.
    if (zelleNeu)
        emit LeaveCell();
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    // Keys and the mouse bring the moved end into view; a position set by the program leaves the
    // scrolling alone.
    if (vomBenutzer)
        sichtbarMachen(m_rowSel, m_colSel);
    if (m_redraw)
        viewport()->update();
    // These follow once the new numbers are in place. SelChange is also sent when the current cell
    // stays and only the other end of the selection moved.
    if (zelleNeu) {
        emit EnterCell();
        emit RowColChange();
    }
    emit SelChange();
}

void FlexGrid::setRow(int row)
{
    zeileGueltig(row);
    // The selection shrinks to this one cell, so RowSel and ColSel have to be set after Row and
    // Col, or through Auswahl in a single call.
    auswahlSetzen(row, m_col, row, m_col, false);
}

void FlexGrid::setCol(int col)
{
    spalteGueltig(col);
    auswahlSetzen(m_row, col, m_row, col, false);
}

void FlexGrid::setRowSel(int row)
{
    zeileGueltig(row);
    auswahlSetzen(m_row, m_col, row, m_colSel, false);
}

void FlexGrid::setColSel(int col)
{
    spalteGueltig(col);
    auswahlSetzen(m_row, m_col, m_rowSel, col, false);
}

void FlexGrid::Auswahl(int row, int col, int rowSel, int colSel)
{
    // All four are checked before anything changes, and the signals are sent once for the whole
    // move, not once for each number.
    zeileGueltig(row);
    zeileGueltig(rowSel);
    spalteGueltig(col);
    spalteGueltig(colSel);
    auswahlSetzen(row, col, rowSel, colSel, false);
}

void FlexGrid::setHighLight(int wert)
{
    m_highLight = wert;
    viewport()->update();
}

void FlexGrid::setFocusRect(int wert)
{
    m_focusRect = wert;
    viewport()->update();
}

void FlexGrid::setSelectionMode(int wert)
{
    m_selectionMode = wert;
    viewport()->update();
}

bool FlexGrid::ZelleHervorgehoben(int row, int col) const
{
    if (m_highLight == flexHighlightNever || (m_highLight == flexHighlightWithFocus && !hasFocus()))
        return false;
    // RowSel may lie above Row when the selection was drawn upwards, so the two are ordered first.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    if (row < r1 || row > r2 || row < m_fixedRows)
        return false;
    // Has to stand before the single-cell test below: in this mode even one selected row is shown
    // as a bar across all columns.
    if (m_selectionMode == flexSelectionByRow)
        return true;
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    if (r1 == r2 && c1 == c2)
        return false;  // a single cell shows only its focus frame
    return col >= c1 && col <= c2;
}

template <typename F>
void FlexGrid::fuerBlock(F&& f)
{
    // The corners are fixed before the loop starts, so f works on the same block even if a handler
    // it sets off moves the selection. Fixed cells inside the block are included.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            f(r, c);
}

// --- scrolling and geometry -----------------------------------------------------------------------------

void FlexGrid::geometrieAktualisieren()
{
    // Qt postpones its layout, and until then the scroll bars have their old range; after rows
    // were added, a new scroll position would be cut to that range.
    executeDelayedItemsLayout();
    updateGeometries();
}

int FlexGrid::TopRow() const
{
    return verticalScrollBar()->value() + kopfZeilen();
}

void FlexGrid::setTopRow(int row)
{
    zeileGueltig(row);
    geometrieAktualisieren();
    // The header does not scroll, so asking for row 0 or for the first table row leads to the same
    // position.
    verticalScrollBar()->setValue(std::max(0, row - kopfZeilen()));
}

int FlexGrid::LeftCol() const
{
    return horizontalScrollBar()->value();
}

void FlexGrid::setLeftCol(int col)
{
    spalteGueltig(col);
    geometrieAktualisieren();
    horizontalScrollBar()->setValue(col);
}

bool FlexGrid::RowIsVisible(int row) const
{
    zeileGueltig(row);
    if (row < kopfZeilen())
        return horizontalHeader()->isVisible();
    const int tz = row - kopfZeilen();
    const int y = rowViewportPosition(tz);
    // The whole row has to fit: one that starts at 90 with a height of 20 is not visible in a
    // viewport 100 high.
    return y >= 0 && y + rowHeight(tz) <= viewport()->height();
}

bool FlexGrid::ColIsVisible(int col) const
{
    spalteGueltig(col);
    if (isColumnHidden(col))
        return false;
    const int x = columnViewportPosition(col);
    // Unlike a row, a column counts as visible as soon as its left edge is in view, even if its
    // right part is cut off.
    return x >= 0 && x < viewport()->width();
}

void FlexGrid::sichtbarMachen(int row, int col)
{
    // Positions that cannot be scrolled to, such as the header or an index out of range, are
    // passed over without an error.
    if (row < kopfZeilen() || row >= Rows() || col < 0 || col >= columnCount())
        return;
    geometrieAktualisieren();
    scrollTo(model()->index(row - kopfZeilen(), col));
}

double FlexGrid::ColWidth(int col) const
{
    spalteGueltig(col);
    // The counterpart of setColWidth(col, 0), which hides the column.
    if (isColumnHidden(col))
        return 0;
    // The width as set comes back unchanged as long as the column was not resized since.
    // So does a width the column only exceeds to show its head whole.
    const double gesetzt = m_spalten[size_t(col)].breiteTwips;
    // A set width that is zero or negative has no pixel counterpart, so the actual width is
    // converted for it below.
    if (gesetzt > 0
        && (PixelAusTwips(gesetzt) == columnWidth(col)
            || (m_spalten[size_t(col)].kopfPixel > 0 && columnWidth(col) == m_spalten[size_t(col)].kopfPixel)))
        return gesetzt;
    return TwipsAusPixel(columnWidth(col));
}

void FlexGrid::setColWidth(int col, double twips)
{
    spalteGueltig(col);
    m_spalten[size_t(col)].breiteTwips = twips;
    // A new width makes the old widening void; kept, it could make ColWidth take a later resize
    // for the grid's own.
    m_spalten[size_t(col)].kopfPixel = 0;
    // Exactly 0 hides the column, and its pixel width is left as it was.
    if (twips == 0) {
        setColumnHidden(col, true);
        return;
    }
    // Shown first, because kopfSichern and the measuring of the texts skip hidden columns.
    setColumnHidden(col, false);
    // A negative width stands for the default size. The steps after it may widen the column beyond
    // what was asked for.
    setColumnWidth(col, twips < 0 ? horizontalHeader()->defaultSectionSize() : PixelAusTwips(twips));
    kopfSichern(col);
    inhaltGeaendert(*this, m_spalten, 0, rowCount(), col);
    updateGeometry();  // the room the grid asks for follows its columns
}

// Width the head needs: its widest line, the style's margin on both sides and 4 pixels more. A
// line of 60 pixels with a margin of 4 gives 60 + 8 + 4 = 72.
int FlexGrid::Kopfbreite(int col) const
{
    if (kopfZeilen() < 1 || col < 0 || col >= columnCount())
        return 0;
    const QTableWidgetItem* it = horizontalHeaderItem(col);
    const QString text = it ? it->text() : QString();
    // A head of blanks only does not hold a column open.
    if (text.trimmed().isEmpty())
        return 0;
    const QFontMetrics fm(horizontalHeader()->font());
    int breite = 0;
    for (const QString& zeile : text.split(u'\n'))
        breite = std::max(breite, fm.horizontalAdvance(zeile));
    return breite + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) * 2 + 4;
}

void FlexGrid::setMindestZeilen(int n)
{
    // Zero turns off both the size hints below and the widening of columns to their texts.
    m_mindestZeilen = std::max(0, n);
    updateGeometry();
}

QSize FlexGrid::sizeHint() const
{
    const QSize qt = QTableWidget::sizeHint();
    if (m_mindestZeilen <= 0)
        return qt;
    // The width is the sum of the frame, the shown columns and, unless its policy is always off,
    // the vertical scroll bar, whether or not that bar is showing now.
    int breite = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            breite += columnWidth(c);
    if (!verticalHeader()->isHidden())
        breite += verticalHeader()->sizeHint().width();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        breite += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // As many rows as the grid holds, up to three times the least, so that a list opens showing
    // what it holds without taking the whole screen.
    const int zeilen = std::clamp(rowCount(), m_mindestZeilen, 3 * m_mindestZeilen);
    // With a least number of 5, a grid of 3 rows asks for 5, one of 12 for 12 and one of 100 for
    // 15. The default row height is used, not the height of individual rows.
    int hoehe = 2 * frameWidth() + zeilen * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        hoehe += horizontalHeader()->height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        hoehe += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The hint never falls below the minimum, which can be higher through Qt's own part.
    return QSize(breite, std::max(hoehe, minimumSizeHint().height()));
}

QSize FlexGrid::minimumSizeHint() const
{
    const QSize qt = QTableWidget::minimumSizeHint();
    if (m_mindestZeilen <= 0)
        return qt;
    // Holds room for the least number of rows; the width stays Qt's, so a narrow window can still
    // scroll sideways.
    int hoehe = 2 * frameWidth() + m_mindestZeilen * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        hoehe += horizontalHeader()->height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        hoehe += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QSize(qt.width(), std::max(qt.height(), hoehe));
}

double FlexGrid::RowHeight(int row) const
{
    zeileGueltig(row);
    // A hidden header takes up no room and answers 0.
    if (row < kopfZeilen())
        return horizontalHeader()->isVisible() ? TwipsAusPixel(horizontalHeader()->height()) : 0;
    return TwipsAusPixel(rowHeight(row - kopfZeilen()));
}

void FlexGrid::setRowHeight(int row, double twips)
{
    zeileGueltig(row);
    // A negative height goes back to the one derived from the grid's font.
    const int px = twips < 0 ? m_standardZeilenhoehe : PixelAusTwips(twips);
    if (row < kopfZeilen())
        horizontalHeader()->setFixedHeight(px);
    else
        QTableWidget::setRowHeight(row - kopfZeilen(), px);
}

double FlexGrid::ColPos(int col) const
{
    spalteGueltig(col);
    // Measured from the left edge of the visible part, so a column scrolled out to the left gives
    // a negative position.
    return TwipsAusPixel(columnViewportPosition(col));
}

QPoint FlexGrid::ZellUrsprung() const
{
    // ColPos and RowPos count from this point. RowPos includes the header, while the viewport
    // begins below it, so the header's height is taken off the viewport's origin.
    const int kopf = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    return QPoint(viewport()->x(), viewport()->y() - kopf);
}

double FlexGrid::RowPos(int row) const
{
    zeileGueltig(row);
    if (row < kopfZeilen())
        return 0;
    const int kopf = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    // The table measures from below the header, so its height is added; the first visible row then
    // begins where the header ends.
    return TwipsAusPixel(kopf + rowViewportPosition(row - kopfZeilen()));
}

void FlexGrid::setScrollBars(int wert)
{
    m_scrollBars = wert;
    // Bit 1 allows the horizontal bar and bit 2 the vertical one: 0 gives none, 3 gives both. An
    // allowed bar shows when it is needed.
    setHorizontalScrollBarPolicy((wert & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((wert & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// --- columns and cell formats -------------------------------------------------------------------------

int FlexGrid::ColAlignment(int col) const
{
    spalteGueltig(col);
    return m_spalten[size_t(col)].ausrichtung;
}

void FlexGrid::setColAlignment(int col, int ausrichtung)
{
    // Here -1 addresses all columns. Cells with an alignment of their own keep it, since the
    // delegate asks for the column's only where a cell has none.
    if (col == -1) {
        for (auto& s : m_spalten)
            s.ausrichtung = ausrichtung;
    } else {
        spalteGueltig(col);
        m_spalten[size_t(col)].ausrichtung = ausrichtung;
    }
    viewport()->update();
}

QFont FlexGrid::zellSchrift(int row, int col) const
{
    const QTableWidgetItem* it = zelle(row, col);
    const QVariant v = it ? it->data(Qt::FontRole) : QVariant();
    // The grid's font stands in for a cell without its own, so callers can change one attribute
    // and store the result.
    return v.isValid() ? v.value<QFont>() : font();
}

void FlexGrid::zellSchriftSetzen(const QFont& f, int row, int col)
{
    zelleAendern(row, col, true, [&](QTableWidgetItem& it) { it.setData(Qt::FontRole, f); });
    // Another font changes how wide the text is, so the column is checked again; a head is not
    // measured here.
    if (row >= kopfZeilen())
        inhaltGeaendert(*this, m_spalten, row - kopfZeilen(), row - kopfZeilen() + 1, col);
}

QColor FlexGrid::CellBackColor() const
{
    const QTableWidgetItem* it = zelle(m_row, m_col);
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    if (v.isValid())
        return v.value<QBrush>().color();
    // Without a colour of its own the cell shows the one the delegate would paint, which depends
    // on its lying in the fixed part.
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_backColorFixed : m_backColor;
}

void FlexGrid::setCellBackColor(const QColor& farbe)
{
    auto setzen = [&](int r, int c) {
        // An invalid colour takes the cell's own away and lets the grid's show again; cells that
        // do not exist are not created for that.
        zelleAendern(r, c, farbe.isValid(), [&](QTableWidgetItem& it) {
            it.setData(Qt::BackgroundRole, farbe.isValid() ? QVariant(QBrush(farbe)) : QVariant());
        });
    };
    if (m_fillStyle == flexFillRepeat)
        fuerBlock(setzen);
    else
        setzen(m_row, m_col);
}

QColor FlexGrid::CellForeColor() const
{
    const QTableWidgetItem* it = zelle(m_row, m_col);
    const QVariant v = it ? it->data(Qt::ForegroundRole) : QVariant();
    if (v.isValid())
        return v.value<QBrush>().color();
    return (m_row < m_fixedRows || m_col < m_fixedCols) ? m_foreColorFixed : m_foreColor;
}

void FlexGrid::setCellForeColor(const QColor& farbe)
{
    auto setzen = [&](int r, int c) {
        // Works like the background: an invalid colour removes the cell's own and creates no item.
        zelleAendern(r, c, farbe.isValid(), [&](QTableWidgetItem& it) {
            it.setData(Qt::ForegroundRole, farbe.isValid() ? QVariant(QBrush(farbe)) : QVariant());
        });
    };
    if (m_fillStyle == flexFillRepeat)
        fuerBlock(setzen);
    else
        setzen(m_row, m_col);
}

// Makes a getter and a setter for one font attribute. The getter reads the current cell. The
// setter takes each cell's own font, changes just this attribute and stores it, so that a block
// with mixed fonts keeps its other differences.
#define ORV_ZELLSCHRIFT(Name, Typ, lesen, setzen)                                                   \
    Typ FlexGrid::CellFont##Name() const { return zellSchrift(m_row, m_col).lesen(); }             \
    void FlexGrid::setCellFont##Name(Typ wert)                                                      \
    {                                                                                               \
        auto f = [&](int r, int c) {                                                                \
            QFont s = zellSchrift(r, c);                                                            \
            s.setzen(wert);                                                                         \
            zellSchriftSetzen(s, r, c);                                                             \
        };                                                                                          \
        if (m_fillStyle == flexFillRepeat)                                                          \
            fuerBlock(f);                                                                           \
        else                                                                                        \
            f(m_row, m_col);                                                                        \
    }
ORV_ZELLSCHRIFT(Bold, bool, bold, setBold)
ORV_ZELLSCHRIFT(Italic, bool, italic, setItalic)
ORV_ZELLSCHRIFT(Underline, bool, underline, setUnderline)
ORV_ZELLSCHRIFT(Size, double, pointSizeF, setPointSizeF)
#undef ORV_ZELLSCHRIFT

QString FlexGrid::CellFontName() const
{
    return zellSchrift(m_row, m_col).family();
}

void FlexGrid::setCellFontName(const QString& name)
{
    auto f = [&](int r, int c) {
        // The font is fetched for each cell anew, so that size and style of the cells in a block
        // survive the change of family.
        QFont s = zellSchrift(r, c);
        s.setFamily(name);
        zellSchriftSetzen(s, r, c);
    };
    if (m_fillStyle == flexFillRepeat)
        fuerBlock(f);
    else
        f(m_row, m_col);
}

int FlexGrid::CellAlignment() const
{
    const QTableWidgetItem* it = zelle(m_row, m_col);
    const QVariant v = it ? it->data(Qt::TextAlignmentRole) : QVariant();
    // An empty grid has no column to ask, although m_col is 0 then. Otherwise the column's
    // alignment applies to a cell without its own.
    if (!v.isValid())
        return m_spalten.empty() ? int(flexAlignGeneral) : m_spalten[size_t(m_col)].ausrichtung;
    return FlexAusrichtung(Qt::Alignment(v.toInt()));
}

void FlexGrid::setCellAlignment(int ausrichtung)
{
    auto f = [&](int r, int c) {
        zelleAendern(r, c, true, [&](QTableWidgetItem& it) {
            // flexAlignGeneral is settled here by the text the cell has now: with a number in it
            // the cell becomes right-aligned and stays so after another text is written. A column
            // set to flexAlignGeneral follows its texts instead.
            it.setData(Qt::TextAlignmentRole, int(QtAusrichtung(ausrichtung, it.text())));
        });
    };
    if (m_fillStyle == flexFillRepeat)
        fuerBlock(f);
    else
        f(m_row, m_col);
}

// --- grid colours and font -------------------------------------------------------------------------------

void FlexGrid::kopfFarbenAnwenden()
{
    // The delegate does not paint the header, so the fixed colours reach it through its palette.
    // Button and window roles are both set, because styles differ in which of them they draw with.
    QPalette p = horizontalHeader()->palette();
    p.setColor(QPalette::Button, m_backColorFixed);
    p.setColor(QPalette::Window, m_backColorFixed);
    p.setColor(QPalette::ButtonText, m_foreColorFixed);
    p.setColor(QPalette::WindowText, m_foreColorFixed);
    horizontalHeader()->setPalette(p);
}

void FlexGrid::setBackColor(const QColor& f)
{
    m_backColor = f;
    viewport()->update();
}

void FlexGrid::setForeColor(const QColor& f)
{
    m_foreColor = f;
    viewport()->update();
}

void FlexGrid::setBackColorFixed(const QColor& f)
{
    m_backColorFixed = f;
    kopfFarbenAnwenden();
    viewport()->update();
}

void FlexGrid::setForeColorFixed(const QColor& f)
{
    m_foreColorFixed = f;
    kopfFarbenAnwenden();
    viewport()->update();
}

void FlexGrid::setBackColorSel(const QColor& f)
{
    m_backColorSel = f;
    viewport()->update();
}

void FlexGrid::setForeColorSel(const QColor& f)
{
    m_foreColorSel = f;
    viewport()->update();
}

void FlexGrid::setBackColorBkg(const QColor& f)
{
    m_backColorBkg = f;
    // The viewport's Base shows where no cell lies; the cells themselves get their background from
    // the delegate.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, f);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
}

void FlexGrid::setGridColor(const QColor& f)
{
    m_gridColor = f;
    QPalette p = palette();
    p.setColor(QPalette::Mid, f);
    // Child widgets inherit this palette, so Base has to carry the background colour here as well.
    p.setColor(QPalette::Base, m_backColorBkg);
    setPalette(p);
}

void FlexGrid::setGridFont(const QFont& f)
{
    setFont(f);
    horizontalHeader()->setFont(f);
    // A font 16 pixels high gives rows of 19 and a header of 21.
    m_standardZeilenhoehe = QFontMetrics(f).height() + 3;
    verticalHeader()->setDefaultSectionSize(m_standardZeilenhoehe);
    horizontalHeader()->setFixedHeight(m_standardZeilenhoehe + 2);
    // Heads first, then texts: both widths depend on the font, and a column ends up wide enough
    // for the larger of the two. Cells with a font of their own are measured in that one.
    for (int c = 0; c < columnCount(); ++c)
        kopfSichern(c);
    inhaltGeaendert(*this, m_spalten, 0, rowCount());
    updateGeometry();
}

// --- behaviour ---------------------------------------------------------------------------------------------

void FlexGrid::setRedraw(bool an)
{
    // Calls are not counted: a single true ends any number of earlier false calls.
    if (an == m_redraw)
        return;
    m_redraw = an;
    setUpdatesEnabled(an);
    if (an) {
        // m_redraw must already be true at this point, or inhaltGeaendert would merely put the
        // grid back into the set.
        if (ungemessen().remove(this))
            inhaltGeaendert(*this, m_spalten, 0, rowCount());
        // Merging was skipped while drawing was off and is made up for here.
        verbindenAnwenden();
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
}

void FlexGrid::setWordWrap(bool an)
{
    QTableWidget::setWordWrap(an);
}

void FlexGrid::setAllowUserResizing(int wert)
{
    m_allowUserResizing = wert;
    // Fixed stops dragging by the user; widths set by the program still take effect. The two bits
    // are independent of each other.
    horizontalHeader()->setSectionResizeMode((wert & flexResizeColumns) ? QHeaderView::Interactive
                                                                        : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode((wert & flexResizeRows) ? QHeaderView::Interactive
                                                                   : QHeaderView::Fixed);
}

void FlexGrid::setMergeCells(int wert)
{
    m_mergeCells = wert;
    verbindenAnwenden();
}

bool FlexGrid::MergeCol(int col) const
{
    spalteGueltig(col);
    return m_spalten[size_t(col)].verbinden;
}

void FlexGrid::setMergeCol(int col, bool an)
{
    spalteGueltig(col);
    m_spalten[size_t(col)].verbinden = an;
    verbindenAnwenden();
}

bool FlexGrid::MergeRow(int row) const
{
    zeileGueltig(row);
    // A row beyond the end of the flag list counts as not merged.
    return size_t(row) < m_verbindenZeilen.size() && m_verbindenZeilen[size_t(row)] != 0;
}

void FlexGrid::setMergeRow(int row, bool an)
{
    zeileGueltig(row);
    // Extended on demand, so that a row without a flag so far can take one.
    if (m_verbindenZeilen.size() < size_t(Rows()))
        m_verbindenZeilen.resize(size_t(Rows()));
    m_verbindenZeilen[size_t(row)] = an ? 1 : 0;
    verbindenAnwenden();
}

// Merging joins neighbouring data cells of equal text into one: down a column marked with
// MergeCol, across a row marked with MergeRow. Runs when drawing is on.
void FlexGrid::verbindenAnwenden()
{
    if (!m_redraw)
        return;
    // The spans are rebuilt from nothing on each run. The merge setters, setRedraw(true) and
    // sorting start one; writing a text does not.
    clearSpans();
    if (m_mergeCells == flexMergeNever)
        return;
    const int zeilen = rowCount();
    const int spalten = columnCount();
    for (int c = 0; c < spalten; ++c) {
        if (!m_spalten[size_t(c)].verbinden)
            continue;
        int start = 0;
        // Runs one step past the last row to close the final run. For the texts A, A, B the run is
        // closed at r = 2 and joins two cells, and at r = 3 the single B is left as it is.
        for (int r = 1; r <= zeilen; ++r) {
            const QString a = item(start, c) ? item(start, c)->text() : QString();
            const QString b = (r < zeilen && item(r, c)) ? item(r, c)->text() : QString();
            // Empty cells never join, even next to each other.
            if (r < zeilen && a == b && !a.isEmpty())
                continue;
            if (r - start > 1)
                setSpan(start, c, r - start, 1);
            start = r;
        }
    }
    // Rows come after the columns, and a run whose first cell already belongs to a downward span
    // is left out, so the column's merge has precedence there.
    for (int tz = 0; tz < zeilen; ++tz) {
        const int r = GridZeile(tz);
        if (size_t(r) >= m_verbindenZeilen.size() || !m_verbindenZeilen[size_t(r)])
            continue;
        int start = 0;
        for (int c = 1; c <= spalten; ++c) {
            const QString a = item(tz, start) ? item(tz, start)->text() : QString();
            const QString b = (c < spalten && item(tz, c)) ? item(tz, c)->text() : QString();
            if (c < spalten && a == b && !a.isEmpty())
                continue;
            if (c - start > 1 && rowSpan(tz, start) == 1)
                setSpan(tz, start, 1, c - start);
            start = c;
        }
    }
}

// --- sorting -------------------------------------------------------------------------------------------------

void FlexGrid::setSort(int sortierung)
{
    sortieren(sortierung, nullptr);
}

void FlexGrid::SortierenNach(int sortierung, const std::vector<QString>& texte)
{
    sortieren(sortierung, &texte);
}

void FlexGrid::sortieren(int sortierung, const std::vector<QString>* ersatz)
{
    // Emptied first, so that a sort that ends early leaves no order of an earlier one behind.
    m_sortFolge.clear();
    if (sortierung == flexSortNone || columnCount() == 0)
        return;
    // One row selected: the whole grid below the fixed rows.
    int r1 = std::max(std::min(m_row, m_rowSel), std::max(m_fixedRows, kopfZeilen()));
    int r2 = std::max(m_row, m_rowSel);
    // With one fixed row and ten rows in all, this sorts rows 1 to 9.
    if (m_row == m_rowSel) {
        r1 = std::max(m_fixedRows, kopfZeilen());
        r2 = Rows() - 1;
    }
    // Fewer than two rows need no sorting, and a block that reaches past the end is not touched.
    if (r2 >= Rows() || r2 - r1 < 1)
        return;
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    const int n = r2 - r1 + 1;
    // The replacement texts stand for the first sort column, one for each sorted row in its
    // present order, so the count has to match exactly.
    if (ersatz && ersatz->size() != size_t(n))
        throw Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));

    // Keys of every sorted row, computed once.
    struct Schluessel {
        // One such set exists for each sort column; its lists are indexed by the row's offset
        // inside the block.
        std::vector<double> zahl;
        std::vector<char> istZahl;
        std::vector<QCollatorSortKey> text;
    };
    const bool absteigend = sortierung == flexSortGenericDescending || sortierung == flexSortNumericDescending
                            || sortierung == flexSortStringNoCaseDescending
                            || sortierung == flexSortStringDescending;
    // The generic kinds need both sorts of key, the numeric ones just the number and the string
    // kinds just the text. This relies on the order of the constants' values.
    const bool mitZahl = sortierung <= flexSortNumericDescending;
    const bool mitText = sortierung <= flexSortGenericDescending || (sortierung >= 5 && sortierung <= 8);
    QCollator kollator(Gebietsschema());
    kollator.setCaseSensitivity((sortierung == flexSortStringAscending || sortierung == flexSortStringDescending)
                                    ? Qt::CaseSensitive
                                    : Qt::CaseInsensitive);
    // Digits inside a text compare as characters, so "10" sorts before "9" in the string kinds.
    kollator.setNumericMode(false);
    std::vector<Schluessel> schluessel(size_t(c2 - c1 + 1));
    // A custom sort needs no keys, as the handler of Compare judges the rows itself.
    if (sortierung != flexSortCustom) {
        for (int c = c1; c <= c2; ++c) {
            Schluessel& s = schluessel[size_t(c - c1)];
            if (mitZahl) {
                s.zahl.resize(size_t(n));
                s.istZahl.resize(size_t(n));
            }
            if (mitText)
                s.text.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                QString t;
                if (ersatz && c == c1) {
                    t = (*ersatz)[size_t(i)];
                } else {
                    const QTableWidgetItem* it = item(r1 + i - kopfZeilen(), c);
                    t = it ? it->text() : QString();
                }
                if (mitZahl) {
                    double z = 0;
                    // A blank or unreadable text is noted as no number; in a numeric sort it then
                    // counts as 0.
                    const bool ok = !t.trimmed().isEmpty() && TextAlsZahl(t, z);
                    s.zahl[size_t(i)] = ok ? z : 0;
                    s.istZahl[size_t(i)] = ok;
                }
                if (mitText)
                    s.text.push_back(kollator.sortKey(t));
            }
        }
    }

    auto vergleich = [&](int a, int b) -> int {
        if (sortierung == flexSortCustom) {
            int cmp = 0;
            // The handler gets grid rows and may read their cells, which works because the rows
            // stay where they are until the order is complete.
            emit Compare(r1 + a, r1 + b, cmp);
            return cmp;
        }
        // Columns are compared from left to right; the next one is consulted only when the ones
        // before are equal.
        for (const Schluessel& s : schluessel) {
            int v = 0;
            const bool numerisch = sortierung == flexSortNumericAscending || sortierung == flexSortNumericDescending;
            // In a generic sort two numbers compare by value, so 9 comes before 10; any other pair
            // compares as text.
            const bool generischZahl = mitText && mitZahl && s.istZahl[size_t(a)] && s.istZahl[size_t(b)];
            if (numerisch || generischZahl) {
                const double x = s.zahl[size_t(a)], y = s.zahl[size_t(b)];
                v = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                v = s.text[size_t(a)].compare(s.text[size_t(b)]);
                v = v < 0 ? -1 : (v > 0 ? 1 : 0);
            }
            if (v != 0)
                return absteigend && sortierung != flexSortCustom ? -v : v;
        }
        return 0;
    };
    std::vector<int> folge(static_cast<size_t>(n));
    std::iota(folge.begin(), folge.end(), 0);
    // Offsets are sorted, not rows. Stability keeps equal rows in their former order, in
    // descending sorts too, since there the comparison is reversed and not the list.
    std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) { return vergleich(a, b) < 0; });
    // Entry k holds the old offset of the row that now stands at m_sortStart + k: the order 2, 0,
    // 1 means that the third row of the block has moved to its top.
    m_sortStart = r1;
    m_sortFolge = folge;

    // The rows of the block are taken out and put back in their new order, all columns together
    // (the row data travels on the column-0 cell). Cell by cell notifications are held back; the
    // view repaints once at the end.
    const int spalten = columnCount();
    const int tz1 = r1 - kopfZeilen();
    // Holds the block row by row, with null where a cell does not exist.
    std::vector<QTableWidgetItem*> puffer(static_cast<size_t>(n) * size_t(spalten));
    {
        const QSignalBlocker sperre(model());
        // The block is emptied completely before anything goes back, because setItem deletes an
        // item it finds in the target cell.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < spalten; ++c)
                puffer[size_t(i) * size_t(spalten) + size_t(c)] = takeItem(tz1 + i, c);
        for (int k = 0; k < n; ++k) {
            const size_t quelle = size_t(folge[size_t(k)]) * size_t(spalten);
            for (int c = 0; c < spalten; ++c)
                if (QTableWidgetItem* it = puffer[quelle + size_t(c)])
                    setItem(tz1 + k, c, it);
        }
    }
    // Spans belong to positions and not to rows, so they have to be formed anew. The current cell
    // keeps its number as well and may now stand on another row.
    verbindenAnwenden();
    if (m_redraw)
        viewport()->update();
}

// --- events --------------------------------------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    int code = KeyCodeAusTaste(e);
    const int shift = ShiftAusModifiern(e->modifiers());
    e->accept();
    if (code != 0) {
        // A handler can set the code to 0 to swallow the key; neither the movement nor KeyPress
        // follows then.
        emit KeyDown(code, shift);
        if (code == 0)
            return;
    }
    const int zeilen = Rows();
    // The keys do not lead into the fixed rows and columns unless the grid consists of nothing
    // else.
    const int ersteZeile = std::min(m_fixedRows, zeilen - 1);
    const int ersteSpalte = std::min(m_fixedCols, std::max(0, columnCount() - 1));
    // With Shift the far end of the selection moves while the current cell stays as its anchor;
    // without it the current cell moves.
    int zr = (shift & vbShiftMask) ? m_rowSel : m_row;
    int zc = (shift & vbShiftMask) ? m_colSel : m_col;
    // One row less than fits, so that a row of the old page stays in view: 200 pixels with rows of
    // 19 hold 10 and move by 9. At least one row is moved.
    const int seite = std::max(1, viewport()->height() / std::max(1, m_standardZeilenhoehe) - 1);
    bool bewegt = true;
    switch (code) {
    case vbKeyUp: zr = std::max(ersteZeile, zr - 1); break;
    case vbKeyDown: zr = std::min(zeilen - 1, zr + 1); break;
    case vbKeyLeft: zc = std::max(ersteSpalte, zc - 1); break;
    case vbKeyRight: zc = std::min(columnCount() - 1, zc + 1); break;
    case vbKeyPageUp: zr = std::max(ersteZeile, zr - seite); break;
    case vbKeyPageDown: zr = std::min(zeilen - 1, zr + seite); break;
    case vbKeyHome:
        if (shift & vbCtrlMask)
            zr = ersteZeile;
        zc = ersteSpalte;
        break;
    case vbKeyEnd:
        if (shift & vbCtrlMask)
            zr = zeilen - 1;
        zc = columnCount() - 1;
        break;
    default: bewegt = false; break;
    }
    // An empty grid gives limits of -1, which this test catches before they become a position.
    if (bewegt && zeilen > 0 && columnCount() > 0 && zr >= ersteZeile) {
        if (shift & vbShiftMask)
            auswahlSetzen(m_row, m_col, zr, zc, true);
        else if (m_selectionMode == flexSelectionByRow)
            auswahlSetzen(zr, zc, zr, columnCount() - 1, true);
        else
            auswahlSetzen(zr, zc, zr, zc, true);
        // A key that moves the cell sends no KeyPress, even when the edge was already reached.
        return;
    }
    // Other keys are passed on as characters where they have one. The base class is not called, so
    // its own key handling does not run.
    int ascii = KeyAsciiAusTaste(e);
    if (ascii != 0)
        emit KeyPress(ascii);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e)
{
    int code = KeyCodeAusTaste(e);
    if (code != 0)
        emit KeyUp(code, ShiftAusModifiern(e->modifiers()));
    e->accept();
}

void FlexGrid::mausPosition(const QPoint& pos, bool imKopf, int& row, int& col, double& x, double& y) const
{
    // The viewport's points begin below the header. Its height is added for table cells, so that y
    // is on the same scale as RowPos; a point in the header is already on it.
    const int kopf = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    x = TwipsAusPixel(pos.x());
    if (imKopf) {
        y = TwipsAusPixel(pos.y());
        row = 0;
        col = horizontalHeader()->logicalIndexAt(pos.x());
    } else {
        y = TwipsAusPixel(pos.y() + kopf);
        const int tz = rowAt(pos.y());
        // A point below the last row gives -1, as does one to the right of the last column for the
        // column.
        row = tz < 0 ? -1 : GridZeile(tz);
        col = columnAt(pos.x());
    }
}

void FlexGrid::mausZelleMerken(const QPoint& pos, bool imKopf)
{
    double x = 0, y = 0;
    mausPosition(pos, imKopf, m_mouseRow, m_mouseCol, x, y);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    int row = -1, col = -1;
    double x = 0, y = 0;
    mausPosition(e->position().toPoint(), false, row, col, x, y);
    m_mouseRow = row;
    m_mouseCol = col;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const int shift = ShiftAusModifiern(e->modifiers());
    // Clicks on fixed rows or beside the cells do not move the current cell, but MouseDown is
    // still sent for them.
    if (e->button() == Qt::LeftButton && row >= m_fixedRows && col >= 0) {
        // A click on a fixed column selects in its row the first column that is not fixed: with
        // one fixed column, a click on column 0 leads to column 1.
        const int c = std::max(col, std::min(m_fixedCols, columnCount() - 1));
        // Dragging extends the selection only when it began on a data row.
        m_ziehen = true;
        if (shift & vbShiftMask)
            auswahlSetzen(m_row, m_col, row, c, true);
        else if (m_selectionMode == flexSelectionByRow)
            auswahlSetzen(row, c, row, columnCount() - 1, true);
        else
            auswahlSetzen(row, c, row, c, true);
    }
    m_doppelklick = false;
    // Sent after the selection has changed, so that a handler already finds the clicked cell as
    // the current one.
    emit MouseDown(MausKnopf(e->button()), shift, x, y);
    e->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    int row = -1, col = -1;
    double x = 0, y = 0;
    mausPosition(e->position().toPoint(), false, row, col, x, y);
    m_mouseRow = row;
    m_mouseCol = col;
    // The current cell stays as the anchor and the far end follows the mouse. In row mode dragging
    // does nothing, so one row stays selected.
    if (m_ziehen && (e->buttons() & Qt::LeftButton) && row >= m_fixedRows && col >= 0
        && m_selectionMode != flexSelectionByRow)
        auswahlSetzen(m_row, m_col, row, col, true);
    emit MouseMove(MausKnopf(e->buttons()), ShiftAusModifiern(e->modifiers()), x, y);
    e->accept();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    int row = -1, col = -1;
    double x = 0, y = 0;
    mausPosition(e->position().toPoint(), false, row, col, x, y);
    m_mouseRow = row;
    m_mouseCol = col;
    m_ziehen = false;
    emit MouseUp(MausKnopf(e->button()), ShiftAusModifiern(e->modifiers()), x, y);
    // The release that ends a double click sends no second Click. The whole sequence is MouseDown,
    // MouseUp, Click, DblClick, MouseUp.
    if (!m_doppelklick)
        emit Click();
    m_doppelklick = false;
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    mausZelleMerken(e->position().toPoint(), false);
    // Remembered for the release that follows. The second press arrives here and not in
    // mousePressEvent, so it sends no MouseDown.
    m_doppelklick = true;
    emit DblClick();
    e->accept();
}

bool FlexGrid::eventFilter(QObject* obj, QEvent* e)
{
    // The base class can have filters of its own on other objects, so everything else goes
    // straight to it.
    if (obj == horizontalHeader()->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            int row = 0, col = 0;
            double x = 0, y = 0;
            // Always gives row 0, and the column from the header, so that a handler of Click can
            // tell a head from a cell by the mouse row.
            mausPosition(me->position().toPoint(), true, row, col, x, y);
            m_mouseRow = row;
            m_mouseCol = col;
            const int shift = ShiftAusModifiern(me->modifiers());
            if (e->type() == QEvent::MouseButtonPress) {
                if (focusPolicy() != Qt::NoFocus)
                    setFocus(Qt::MouseFocusReason);
                emit MouseDown(MausKnopf(me->button()), shift, x, y);
            } else if (e->type() == QEvent::MouseButtonRelease) {
                emit MouseUp(MausKnopf(me->button()), shift, x, y);
                emit Click();
            } else {
                emit DblClick();
            }
            break;
        }
        default: break;
        }
    }
    // The event is passed on after the signals, so that the header can still handle it, for
    // instance to resize a column.
    return QTableWidget::eventFilter(obj, e);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QTableWidget::focusInEvent(e);
    // The highlight and the focus frame depend on the focus, so the cells are painted again here
    // and when it is lost.
    viewport()->update();
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableWidget::focusOutEvent(e);
    viewport()->update();
    emit LostFocus();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    // The base class goes first, so a handler of Scroll finds the content already moved.
    QTableWidget::scrollContentsBy(dx, dy);
    emit Scroll();
}

bool FlexGrid::viewportEvent(QEvent* e)
{
    // The tooltips and status tips of the item view are not part of the grid.
    if (e->type() == QEvent::ToolTip || e->type() == QEvent::StatusTip || e->type() == QEvent::WhatsThis)
        return true;
    return QTableWidget::viewportEvent(e);
}

} // namespace vb
