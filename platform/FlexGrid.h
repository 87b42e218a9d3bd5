#pragma once
// The grid that almost every window shows: a table with a fixed header row, rows added one by one,
// texts addressed by row and column, widths in twips, cell colours, hidden columns (width 0),
// sorting of a block of rows and a current cell with a selection block. It reads like the flex grid
// the windows were designed for, so window code keeps its notions (Rows, TextMatrix, Row,
// RowSel, ColWidth, CellBackColor with FillStyle, Redraw, TopRow, Sort).
//
// Rows and columns are counted from 0 as in that grid; row 0 is the fixed header row when
// FixedRows >= 1 and is shown as the table's horizontal header. Positions and sizes are in twips,
// 15 twips to a pixel (96 dots per inch). The grid keeps the current cell and the selection block
// itself and paints them; the Qt selection model is not used. A new grid has the header row
// alone (Rows 1, FixedRows 1), two columns and no fixed column. A click on a caption reports
// MouseRow 0 but does not move the current cell.
//
// Filling many rows: switch Redraw off (or hold a FlexGrid::RedrawPause), set Rows once and write
// TextMatrix, or use AddItem; the grid repaints once when Redraw goes on again. A list built in one
// go is fastest through ZeilenAnfuegen.
//
// Errors: a row or column outside the grid throws vb::Laufzeitfehler with the grid's numbers
// 30009 ("Ungültiger Zeilenwert") and 30010 ("Ungültiger Spaltenwert").
#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <QVariant>
#include <vector>

namespace vb {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    // Twips per screen pixel, the one conversion used by every size of the grid.
    static constexpr int TwipsProPixel = 15;
    static int PixelAusTwips(double twips);
    static double TwipsAusPixel(int pixel) { return pixel * double(TwipsProPixel); }

    // Settings with the flex grid's numbers.
    enum Ausrichtung {  // ColAlignment, CellAlignment
        flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
        flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
        flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
        flexAlignGeneral = 9,  // text left, numbers right
    };
    enum Sortierung {
        flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2,
        flexSortNumericAscending = 3, flexSortNumericDescending = 4,
        flexSortStringNoCaseAscending = 5, flexSortStringNoCaseDescending = 6,
        flexSortStringAscending = 7, flexSortStringDescending = 8, flexSortCustom = 9,
    };
    enum Hervorhebung { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
    enum FuellArt { flexFillSingle = 0, flexFillRepeat = 1 };
    enum AuswahlArt { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
    enum Groessenaenderung { flexResizeNone = 0, flexResizeColumns = 1, flexResizeRows = 2, flexResizeBoth = 3 };
    enum Verbinden { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2,
                     flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };
    enum Rollbalken { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2,
                      flexScrollBarBoth = 3 };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // --- shape ----------------------------------------------------------------------------------
    int Rows() const;
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // --- texts ----------------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(m_row, m_col); }  // the current cell
    void setText(const QString& text);                          // current cell, or block with FillStyle 1
    // Adds a row whose cells are the text split at TAB, from column 0; appended when index < 0,
    // else inserted as row index.
    void AddItem(const QString& item, int index = -1);
    // Rows appended at once, each exactly as AddItem(text) followed by setRowData(row, rowData)
    // would add it (an invalid rowData sets none); the table is told of the new rows and of their
    // cells once for the whole block (one rowsInserted and one dataChanged over the block; no
    // itemChanged per cell), which makes a long list several times faster to fill.
    struct NeueZeile {
        QString text;
        QVariant rowData;
    };
    void ZeilenAnfuegen(const std::vector<NeueZeile>& zeilen);
    void RemoveItem(int index);
    void Clear();  // empties every cell's text and format, keeps rows and columns
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& wert);
    long ColData(int col) const;
    void setColData(int col, long wert);
    // "<Name|>Betrag|^Mitte": columns, captions and alignments (a part before ";" is ignored).
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString& format);

    // --- current cell and selection -----------------------------------------------------------
    int Row() const { return m_row; }
    void setRow(int row);        // also makes RowSel the row
    int Col() const { return m_col; }
    void setCol(int col);        // also makes ColSel the column
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);
    // Row, Col, RowSel and ColSel at once, with one set of notifications.
    void Auswahl(int row, int col, int rowSel, int colSel);
    int HighLight() const { return m_highLight; }
    void setHighLight(int wert);
    int FocusRect() const { return m_focusRect; }
    void setFocusRect(int wert);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int wert);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int wert) { m_fillStyle = wert; }

    // --- the room the grid asks for in a layout ---------------------------------------------------
    // sizeHint: every column whole (with the frame and the vertical scroll bar) and MindestZeilen
    // rows below the head; minimumSizeHint: the same rows, at a width the horizontal scroll bar
    // serves. A layout thus never squeezes a list below its rows, and a window built around it
    // opens showing its columns. A grid that is one line (a sum line) or only a print buffer asks
    // for fewer rows; 0 asks nothing beyond Qt's own hint. A grid whose maximum height is smaller
    // keeps to it.
    static constexpr int kMindestZeilen = 5;
    int MindestZeilen() const { return m_mindestZeilen; }
    void setMindestZeilen(int n);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The pixels a column needs to show its head whole; a shown column is never narrower (the
    // width set comes back from ColWidth all the same, so prints that read it are unchanged).
    int Kopfbreite(int col) const;

    // --- scrolling and geometry (twips) ------------------------------------------------------------
    int TopRow() const;
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);  // 0 hides the column, -1 the default width
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    double ColPos(int col) const;   // left edge from the grid's left edge
    double RowPos(int row) const;   // top edge from the grid's top edge (header included)
    double CellLeft() const { return ColPos(m_col); }
    double CellTop() const { return RowPos(m_row); }
    double CellWidth() const { return ColWidth(m_col); }
    double CellHeight() const { return RowHeight(m_row); }
    double GridHeight() const { return TwipsAusPixel(height()); }
    double GridWidth() const { return TwipsAusPixel(width()); }
    // Where the grid's twip origin (left edge of column 0 at LeftCol 0, top edge of row 0) lies in
    // the widget's own pixel coordinates; for placing a widget over a cell.
    QPoint ZellUrsprung() const;
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int wert);

    // --- columns ------------------------------------------------------------------------------------
    int ColAlignment(int col) const;
    void setColAlignment(int col, int ausrichtung);  // col -1: every column

    // --- cell formats: the current cell, or the block Row..RowSel x Col..ColSel with FillStyle 1 ---
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& farbe);  // invalid colour: back to the grid's colour
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& farbe);
    bool CellFontBold() const;
    void setCellFontBold(bool an);
    bool CellFontItalic() const;
    void setCellFontItalic(bool an);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool an);
    QString CellFontName() const;
    void setCellFontName(const QString& name);
    double CellFontSize() const;
    void setCellFontSize(double punkte);
    int CellAlignment() const;
    void setCellAlignment(int ausrichtung);

    // --- grid colours and font ------------------------------------------------------------------------
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& f);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& f);
    QColor BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(const QColor& f);
    QColor ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(const QColor& f);
    QColor BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(const QColor& f);
    QColor ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(const QColor& f);
    QColor BackColorBkg() const { return m_backColorBkg; }
    void setBackColorBkg(const QColor& f);
    QColor GridColor() const { return m_gridColor; }
    void setGridColor(const QColor& f);
    QColor GridColorFixed() const { return m_gridColorFixed; }
    void setGridColorFixed(const QColor& f) { m_gridColorFixed = f; }
    void setGridFont(const QFont& f);  // the grid's font: cells, header and row heights

    // --- behaviour ----------------------------------------------------------------------------------
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool an);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool an);
    int AllowUserResizing() const { return m_allowUserResizing; }
    void setAllowUserResizing(int wert);
    int MergeCells() const { return m_mergeCells; }
    void setMergeCells(int wert);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool an);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool an);
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // Sorts the rows Row..RowSel (data rows only) by the columns Col..ColSel, left to right, with
    // one of the Sortierung settings; with Row = RowSel every row below the fixed rows. Stable:
    // rows with equal keys keep their order.
    void setSort(int sortierung);
    // The same sort, with texts standing in for the cells of the first sorted column: texte[i] for
    // the block's row i (as many texts as rows in the block, else error 30009). For a sort by a
    // value other than the shown text (a date by its serial): the cells keep their texts and the
    // table keeps its columns.
    void SortierenNach(int sortierung, const std::vector<QString>& texte);
    // The row order the last sort made: for each row from SortStart() on, the row it came from,
    // as an offset from SortStart(). Empty before the first sort and after a sort of one row.
    const std::vector<int>& SortFolge() const { return m_sortFolge; }
    int SortStart() const { return m_sortStart; }

    // Switches drawing off for its lifetime and restores the previous state at its end, also when
    // the fill in between throws.
    class RedrawPause {
    public:
        explicit RedrawPause(FlexGrid* grid) : m_grid(grid), m_vorher(grid->Redraw()) { grid->setRedraw(false); }
        ~RedrawPause() { m_grid->setRedraw(m_vorher); }
        RedrawPause(const RedrawPause&) = delete;
        RedrawPause& operator=(const RedrawPause&) = delete;
    private:
        FlexGrid* m_grid;
        bool m_vorher;
    };

    // For painting: whether a cell lies in the shown selection, and the colours it is drawn with.
    bool ZelleHervorgehoben(int row, int col) const;
    int TabellenZeile(int row) const { return row - kopfZeilen(); }
    int GridZeile(int tabellenZeile) const { return tabellenZeile + kopfZeilen(); }

signals:
    // The flex grid's events. Key codes and Shift are those of the BASIC runtime (vb::VbTasten.h);
    // a handler may change KeyCode/KeyAscii or set it to 0 to drop the key.
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    void GotFocus();
    void LostFocus();
    // Custom sort (setting 9): Cmp < 0 when Row1 goes before Row2.
    void Compare(int Row1, int Row2, int& Cmp);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    struct Spalte {
        int ausrichtung = flexAlignGeneral;
        long daten = 0;
        bool verbinden = false;
        double breiteTwips = -1;  // the width as set, while the column still has it
        int kopfPixel = 0;        // the pixels it was widened to for its head (0: not widened)
    };
    // Widens a shown column to its head (Kopfbreite).
    void kopfSichern(int col);

    int kopfZeilen() const { return m_fixedRows >= 1 ? 1 : 0; }
    void zeileGueltig(int row) const;
    void spalteGueltig(int col) const;
    template <typename F> void zelleAendern(int row, int col, bool anlegen, F&& f);
    const QTableWidgetItem* zelle(int row, int col) const;
    template <typename F> void fuerBlock(F&& f);
    QFont zellSchrift(int row, int col) const;
    void zellSchriftSetzen(const QFont& f, int row, int col);
    void auswahlAnzeigen();
    void auswahlSetzen(int row, int col, int rowSel, int colSel, bool vomBenutzer);
    void mausPosition(const QPoint& viewportPos, bool imKopf, int& row, int& col, double& x, double& y) const;
    void mausZelleMerken(const QPoint& pos, bool imKopf);
    void geometrieAktualisieren();
    void kopfFarbenAnwenden();
    void sichtbarMachen(int row, int col);
    void verbindenAnwenden();
    void sortieren(int sortierung, const std::vector<QString>* ersatz);

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int m_highLight = flexHighlightAlways;
    int m_focusRect = 1;
    int m_selectionMode = flexSelectionFree;
    int m_fillStyle = flexFillSingle;
    int m_allowUserResizing = flexResizeNone;
    int m_mergeCells = flexMergeNever;
    int m_scrollBars = flexScrollBarBoth;
    bool m_redraw = true;
    int m_mouseRow = 0, m_mouseCol = 0;
    bool m_ziehen = false;
    bool m_doppelklick = false;
    std::vector<Spalte> m_spalten;
    // MergeRow per row; bytes rather than bits, so that a row inserted in the middle moves the
    // rest in one block copy instead of bit by bit.
    std::vector<char> m_verbindenZeilen;
    QString m_formatString;
    QString m_tag;
    QColor m_backColor, m_foreColor, m_backColorFixed, m_foreColorFixed, m_backColorSel, m_foreColorSel,
        m_backColorBkg, m_gridColor, m_gridColorFixed;
    int m_standardZeilenhoehe = 16;
    int m_mindestZeilen = kMindestZeilen;
    std::vector<int> m_sortFolge;
    int m_sortStart = 0;
    friend class FlexGridDelegate;
};

} // namespace vb
