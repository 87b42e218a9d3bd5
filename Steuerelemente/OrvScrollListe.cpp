/*
 * Shows a list with captions in one grid, optional sum lines in a second grid below it, and a
 * single text editor that is laid over the cell being edited. List index i is grid row i + 1,
 * because row 0 holds the captions; sum lines have no caption row and use their index directly.
 * Selection changes, clicks, scrolling and editor keys arrive as grid and editor signals, and
 * flags such as mInternAuswahl, mTastenLaeuft and mKeinKlick keep the list's own moves from being
 * taken for the user's. Keyed items are placed by a search over sort keys kept parallel to the
 * rows.
 */
#include "Steuerelemente/OrvScrollListe.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/basSteuerelemente.h"
#include "Steuerelemente/clsFlexGrid.h"
#include "Zusatzroutinen/OrvRoutinen.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"
#include "platform/VbTasten.h"
#include "platform/Zellverweigerung.h"
#include "platform/vb.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QStringDecoder>
#include <cmath>

using vb::FlexGrid;

namespace {

// Positions and sizes handed to the grids are in twips, widget geometry is in pixels; px()
// converts at the border between the two.
constexpr int kTwips = FlexGrid::TwipsProPixel;
int px(double twips) { return FlexGrid::PixelAusTwips(twips); }

const QColor kAnwendungsArbeitsbereich(171, 171, 171);  // the system's application workspace grey

// A mark string as set: "(253)" stands for the one character with that Windows-1252 code, any
// other text for itself.
QString ZeichenDekodieren(const QString& s)
{
    if (!s.startsWith(u'('))
        return s;
    // Val stops at the first character that is no part of a number, so "(253)" is read from "253)"
    // as 253, which decodes to one character.
    const int code = int(vb::Val(s.mid(1)));
    // Codes outside 1 to 255 have no Windows-1252 byte: zero and below give a string holding one
    // NUL character (not an empty string), higher ones are taken directly as a UTF-16 code.
    if (code <= 0 || code > 255)
        return QString(QChar(code > 0 ? code : 0));
    const char b = char(code);
    QStringDecoder dec("windows-1252");
    return dec.decode(QByteArray(&b, 1));
}

// Folds a sort key so that a plain comparison by character code gives dictionary order: "Ärger"
// becomes "ARGER" and stands before "BAD", while an unfolded Ä has a code behind Z. Upper-casing
// comes first, so that the replacements need to know the capital umlauts only.
QString SchluesselAusText(const QString& text)
{
    QString k = text.toUpper();
    k.replace(u'Ü', u'U');
    k.replace(u'Ä', u'A');
    k.replace(u'Ö', u'O');
    k.replace(QStringLiteral("ß"), QStringLiteral("SS"));
    return k;
}

// The system's date conversion of a text of ten characters: day.month.year in any of the usual
// separators, or the ISO form. A null date when it is no date.
QDate DatumAusText(const QString& t)
{
    // The common "dd.mm.yyyy" in digits is read directly: the first format would read the same
    // date, and where that is no date none of the others reads those digits either. A sort by date
    // converts every cell, and the general parser costs many times more.
    if (t.size() == 10 && t.at(2) == u'.' && t.at(5) == u'.') {
        int ziffern[10] = {};
        bool nurZiffern = true;
        for (int i = 0; i < 10 && nurZiffern; ++i) {
            if (i == 2 || i == 5)
                continue;
            const char16_t z = t.at(i).unicode();
            nurZiffern = z >= u'0' && z <= u'9';
            ziffern[i] = z - u'0';
        }
        if (nurZiffern) {
            // In "05.03.2024" places 6 to 9 give the year 2024, places 3 and 4 the month 3, places
            // 0 and 1 the day 5.
            const QDate d(ziffern[6] * 1000 + ziffern[7] * 100 + ziffern[8] * 10 + ziffern[9],
                          ziffern[3] * 10 + ziffern[4], ziffern[0] * 10 + ziffern[1]);
            // All digits but no real day, such as "31.02.2024", ends here with a null date; the
            // slower formats below are not tried.
            return d.isValid() ? d : QDate();
        }
    }
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        // The formats are tried in this order and the first valid one wins, so "05/03/2024" is the
        // 5th of March, day first.
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

// A number written as the system writes it: "1234,5".
QString ZahlAlsSystemtext(double v)
{
    // A whole number below 15 digits (a date serial) reads the same without the general formatter.
    if (v != 0 && v == std::trunc(v) && std::abs(v) < 1e15)
        return QString::number(qlonglong(v));
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as "0,3". The point
    // becomes the decimal comma.
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// Tells an argument that was left out from one that was given. AddItem depends on this, since
// index 0 is a real place and must not be confused with no index.
bool gesetzt(const QVariant& v) { return v.isValid() && !v.isNull(); }

// What a caption sort by value compares for a cell: a date (datumsArt 1 by the system's
// conversion, 2 from the digits of "dd.mm.yyyy") as its serial, otherwise an amount, "5%" as 5;
// both written as the system writes numbers. A cell that gives no value (or 0) is compared by its
// own text, which the numeric sort reads as a number where it can and as 0 where not.
QString SortierwertAusText(const QString& t, int datumsArt)
{
    if (t.isEmpty())
        return t;
    if (datumsArt != 0) {
        QDate d;
        if (datumsArt == 1)
            d = DatumAusText(t);
        else if (t.size() == 10)
            d = QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
        const double serial = vb::DatumAlsSerial(d);
        return serial != 0 ? ZahlAlsSystemtext(serial) : t;
    }
    double v = OrvRoutinen::cWert(t);
    // The percent sign is taken off only when the text as it stands gave 0.
    if (v == 0 && t.contains(u'%'))
        v = OrvRoutinen::cWert(QString(t).remove(u'%'));
    return v != 0 ? ZahlAlsSystemtext(v) : t;
}

} // namespace

OrvScrollListe::OrvScrollListe(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kAnwendungsArbeitsbereich);
    setPalette(p);
    // 4800 by 3600 twips are 320 by 240 pixels at 15 twips per pixel.
    resize(px(4800), px(3600));
    const QFont schrift(QStringLiteral("MS Sans Serif"), 8);

    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->setCols(2);
    m_grd->setFixedCols(0);
    m_grd->setGridFont(schrift);
    m_grd->setBackColorBkg(kAnwendungsArbeitsbereich);
    m_grd->setGridColor(QColor(192, 192, 192));
    m_grd->setGridColorFixed(QColor(0, 0, 0));
    // A list shows the current item over its whole width.
    m_grd->setSelectionMode(FlexGrid::flexSelectionByRow);
    // An empty list shows no highlighted row; AddItem switches the highlight on with the first
    // item, and RemoveItem and Clear switch it off again when the list runs empty.
    m_grd->setHighLight(FlexGrid::flexHighlightNever);
    m_grd->setAllowUserResizing(FlexGrid::flexResizeColumns);

    m_grdSumme = new FlexGrid(this);
    m_grdSumme->setObjectName(QStringLiteral("grdSumme"));
    // No fixed row and no rows at the start: SummenzeilenAnordnen takes the row count above 0 as
    // the sign that sum lines are to be shown.
    m_grdSumme->setFixedRows(0);
    m_grdSumme->setRows(0);
    m_grdSumme->setCols(2);
    m_grdSumme->setGridFont(schrift);
    m_grdSumme->setBackColor(QColor(224, 224, 224));
    m_grdSumme->setBackColorBkg(QColor(224, 224, 224));
    m_grdSumme->setForeColor(QColor(0, 0, 255));
    m_grdSumme->setHighLight(FlexGrid::flexHighlightNever);
    // The sum lines can be looked at but never take the keyboard focus away from the list or its
    // editor.
    m_grdSumme->setFocusPolicy(Qt::NoFocus);
    m_grdSumme->hide();
    m_fontSummenzeilen = schrift;

    m_txt = new OrvTextBox(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setBorderStyle(ScrollListe);
    m_txt->setAppearance(Appearance2D);
    m_txt->setMaxLength(10);
    m_txt->hide();

    // A one-pixel focus catcher. It is shown while the editor has the focus, and when tabbing
    // lands on it, eventFilter puts the editor back on its cell.
    m_pic1 = new QWidget(this);
    m_pic1->setObjectName(QStringLiteral("pic1"));
    m_pic1->setFocusPolicy(Qt::TabFocus);
    m_pic1->setFixedSize(1, 1);
    m_pic1->hide();
    m_pic1->installEventFilter(this);
    // Tab out of the editor lands on the list grid, which turns it into Enter.
    setTabOrder(m_txt, m_grd);

    connect(m_grd, &FlexGrid::RowColChange, this, &OrvScrollListe::grd_RowColChange);
    connect(m_grd, &FlexGrid::SelChange, this, &OrvScrollListe::grd_SelChange);
    connect(m_grd, &FlexGrid::Click, this, &OrvScrollListe::grd_Click);
    connect(m_grd, &FlexGrid::DblClick, this, &OrvScrollListe::grd_DblClick);
    connect(m_grd, &FlexGrid::MouseDown, this, &OrvScrollListe::grd_MouseDown);
    connect(m_grd, &FlexGrid::MouseUp, this, &OrvScrollListe::grd_MouseUp);
    connect(m_grd, &FlexGrid::KeyPress, this, &OrvScrollListe::grd_KeyPress);
    connect(m_grd, &FlexGrid::KeyDown, this, [this](int& code, int shift) { emit KeyDown(code, shift); });
    connect(m_grd, &FlexGrid::KeyUp, this, [this](int& code, int shift) { emit KeyUp(code, shift); });
    connect(m_grd, &FlexGrid::Scroll, this, &OrvScrollListe::grd_Scroll);
    connect(m_grd, &FlexGrid::GotFocus, this, &OrvScrollListe::grd_GotFocus);
    connect(m_grd, &FlexGrid::LostFocus, this, &OrvScrollListe::grd_LostFocus);
    // Sideways scrolling of the sum lines moves the list along; grd_Scroll does the same the other
    // way round. The test for a differing left column ends the exchange after one step, where the
    // two grids would otherwise keep answering each other.
    connect(m_grdSumme, &FlexGrid::Scroll, this, [this] {
        if (m_grd->Cols() > m_grdSumme->LeftCol() && m_grd->LeftCol() != m_grdSumme->LeftCol())
            m_grd->setLeftCol(m_grdSumme->LeftCol());
    });

    connect(m_txt, &OrvTextBox::Change, this, &OrvScrollListe::txt_Change);
    connect(m_txt, &OrvTextBox::KeyDown, this, &OrvScrollListe::txt_KeyDown);
    // The column goes to the host as a local copy here and in the next two handlers, so a slot
    // that changes it does not rebind the editor to another column.
    connect(m_txt, &OrvTextBox::KeyPress, this, [this](int& ascii) {
        int spalte = editorSpalte();
        emit txtKeyPress(ascii, mEditZeile, spalte);
    });
    connect(m_txt, &OrvTextBox::KeyUp, this, [this](int& code, int& shift) {
        int spalte = editorSpalte();
        emit txtKeyUp(code, shift, mEditZeile, spalte);
    });
    // The text is a copy as well: from this notification just the cancel flag goes back to the
    // editor.
    connect(m_txt, &OrvTextBox::Validate, this, [this](bool& cancel) {
        QString text = m_txt->Text1()->angezeigterText();
        int spalte = editorSpalte();
        emit txtValidate(text, mEditZeile, spalte, cancel);
    });
    connect(m_txt, &OrvTextBox::GotFocus, this, &OrvScrollListe::txt_GotFocus);
    connect(m_txt, &OrvTextBox::LostFocus, this, &OrvScrollListe::txt_LostFocus);

    spaltenArraysAnpassen(2);
    InitProperties();
}

OrvScrollListe::~OrvScrollListe()
{
    // Disabling the grid first takes the focus from it, which may already unhook through
    // grd_LostFocus; the mUmgeleitet flag makes the second call harmless. The hook has to be gone
    // before the members are destroyed, because gFlexGridRelais is a bare pointer to the mFlxGrid
    // owned by this list.
    m_grd->setEnabled(false);
    Aushaken();
}

void OrvScrollListe::InitProperties()
{
    // The state of a fresh list: two columns of 1000 twips, none fixed, graphic marks.
    // EigenschaftenLaden falls back on other values for missing entries (2 fixed columns, current
    // column 1), so the two sets of defaults must not be mixed up.
    setFixedCols(0);
    setCols(2);
    for (int c = 0; c < 2; ++c) {
        // setSpaltenbreite works on the current column, so that column is moved over both and set
        // back to 0 afterwards.
        mAktuelleSpalte = c;
        setSpaltenbreite(1000);
    }
    setAktuelleSpalte(0);
    m_zeichenGrafisch = true;
    settxtFarbeHervorheben(palette().color(QPalette::Base));
}

// Sizes the per-column settings to n columns plus one spare slot, so n = 2 gives indexes 0 to 2.
// Columns that stay keep their settings, dropped columns lose theirs. A new column starts with the
// grid's background as its colour, which setList and SpaltenfarbeZuweisen read as "no colour of
// its own".
void OrvScrollListe::spaltenArraysAnpassen(int n)
{
    const size_t alt = mSpaltenfarbe.size();
    const size_t neu = size_t(std::max(0, n)) + 1;
    m_txtEnabled.resize(neu, 0);
    m_txtEingabeformat.resize(neu, 0);
    m_txtAnzahlKomma.resize(neu, 0);
    m_txtMaxLength.resize(neu, 0);
    m_txtMaxValue.resize(neu);
    mSpaltenfarbe.resize(neu);
    for (size_t i = alt; i < neu; ++i)
        mSpaltenfarbe[i] = m_grd->BackColor();
}

void OrvScrollListe::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The list first takes the whole area; SummenzeilenAnordnen then cuts it back by the height of
    // the sum lines, if there are some.
    m_grd->setGeometry(0, 0, width(), height());
    SummenzeilenAnordnen();
}

// =====================================================================================================
// List model

QString OrvScrollListe::Sortierschluessel(int Index) const
{
    // Both limits count: the vector's size and mSchluesselPlaetze, the highest index that can hold
    // a key. Outside them the key is empty, as it is for a slot that was never filled.
    if (Index < 0 || size_t(Index) >= mSortierSchluessel.size() || Index > mSchluesselPlaetze)
        return QString();
    return mSortierSchluessel[size_t(Index)];
}

// Inserts an item in three stages: find the place (given index, place by key, or the end), fill
// the grid row with data and mark, then bring the key array in line with the rows. An explicit
// index wins over the key, which is then stored at that index without a search.
void OrvScrollListe::AddItem(const QString& Item, const QVariant& ItemData, const QVariant& SortierVariable,
                             const QVariant& IndexV, const QVariant& ZeileMarkieren)
{
    const bool mitSchluessel = gesetzt(SortierVariable);
    bool mitIndex = gesetzt(IndexV);
    int index = mitIndex ? IndexV.toInt() : -1;
    QString schluessel;
    int durchsucht = -1;  // how many keys the search for the place went over
    if (mitSchluessel) {
        schluessel = SchluesselAusText(SortierVariable.toString());
        if (!mitIndex && mHatEintraege) {
            // The count is taken before the row is inserted; a result equal to it means that no
            // key is greater, and the item is simply appended.
            durchsucht = ListCount();
            const int i = SchluesselPosition(schluessel, durchsucht);
            if (i < durchsucht) {
                index = i;
                mitIndex = true;
            }
        }
    }

    if (!mitIndex) {
        m_grd->AddItem(Item);
        mNeuerIndex = m_grd->Rows() - 1;
    } else {
        // Grid row = list index + 1, and mNeuerIndex is that grid row, not the list index.
        m_grd->AddItem(Item, index + 1);
        mNeuerIndex = index + 1;
    }
    if (gesetzt(ItemData))
        m_grd->setRowData(mNeuerIndex, int(ItemData.toLongLong()));

    if (mMarkierSpalte > 0 && mMarkierSpalte - 1 < m_grd->Cols()) {
        const bool markiert = gesetzt(ZeileMarkieren) && ZeileMarkieren.toBool();
        // Setting the cell's font needs the cell to be current. The flag keeps this move of Col
        // and Row from being reported as a Click by grd_RowColChange.
        mInternAuswahl = true;
        m_grd->setCol(mMarkierSpalte - 1);
        m_grd->setRow(mNeuerIndex);
        if (!m_zeichenGrafisch) {
            // mMarkenModus: 0 undecided, 1 text marks because the symbol font is missing, 2 symbol
            // font, 3 the set characters in the list's own font. The font is looked up once, with
            // the first row that needs it, and the answer is kept.
            mMarkenModus = 3;
        } else if (mMarkenModus == 0) {
            if (QFontDatabase::hasFamily(QStringLiteral("WingDings"))) {
                m_grd->setCellFontName(QStringLiteral("WingDings"));
                m_grd->setCellFontSize(14);
                mMarkenModus = 2;
            } else {
                mMarkenModus = 1;  // the symbol font is missing: text marks "X"
            }
        } else if (mMarkenModus == 2) {
            m_grd->setCellFontName(QStringLiteral("WingDings"));
            m_grd->setCellFontSize(14);
        }
        // Decoded again for the new row, so mark strings changed in the meantime apply from here
        // on. Rows already in the list keep the character they were given, and Selected compares
        // with the current one.
        ZeichenEntschluesseln();
        m_grd->setTextMatrix(mNeuerIndex, mMarkierSpalte - 1, markiert ? mZeichenAn : mZeichenAus);
        mInternAuswahl = false;
    }
    if (m_grd->HighLight() != FlexGrid::flexHighlightAlways)
        m_grd->setHighLight(FlexGrid::flexHighlightAlways);
    mHatEintraege = true;

    const int n = ListCount();
    if (mSortierSchluessel.empty()) {
        // mSchluesselPlaetze is the highest usable index, not a count: 100 goes with 101 slots.
        mSchluesselPlaetze = 100;
        mSortierSchluessel.assign(101, QString());
    }
    // Grows in steps of 100 until the last item's index fits: with 102 items the last index is
    // 101, so 100 becomes 200 and the vector gets 201 slots. This runs for items without a key
    // too, so that a later keyed item finds its slot.
    while (mSchluesselPlaetze < n - 1) {
        mSchluesselPlaetze += 100;
        mSortierSchluessel.resize(size_t(mSchluesselPlaetze) + 1);
    }
    if (mitSchluessel && n > 0) {
        const int p = mitIndex ? index : n - 1;
        if (p >= 0) {
            const auto anfang = mSortierSchluessel.begin();
            // Makes room at p by moving the keys behind it up by one. n already counts the new
            // row: with n = 4 and p = 1 the keys at 1 and 2 go to 2 and 3. The move runs from the
            // back, as the ranges overlap.
            std::move_backward(anfang + p, anfang + (n - 1), anfang + n);
            mSortierSchluessel[size_t(p)] = schluessel;
        }
        // The ordered part grows when the key went where the search put it: every key before it
        // is not greater, and the ordered keys from there on are greater and moved up by one.
        const int geordnet = durchsucht >= 0 ? std::min(mSchluesselGeordnet, durchsucht) : -1;
        // With 5 ordered keys in a list of 5, a key placed at 3 makes 6 ordered ones. With 3
        // ordered out of 5 and the place found at 4, the ordered part stays at 3. An explicit
        // index 2 among 5 ordered keys leaves just the first 2 known to be in order. The first
        // item after the list was empty is not searched for, has p = 0 and starts again at 1.
        if (durchsucht >= 0 && p <= geordnet)
            mSchluesselGeordnet = geordnet + 1;
        else
            mSchluesselGeordnet = std::max(1, std::min(mSchluesselGeordnet, p));
    }
}

// The first index whose key is greater than schluessel, or n. The part known to be in order is
// searched by halves, the rest one by one; a list filled by its keys stays in order, so that filling
// it costs no more per item as it grows.
int OrvScrollListe::SchluesselPosition(const QString& schluessel, int n) const
{
    // Equal keys do not count as greater, so a new item goes behind those with the same key. For
    // keys A, C, C, E and a new C the middle 2 is not greater, so von becomes 3; the middle 3 (E)
    // is greater, so bis becomes 3, and the result is 3.
    const int geordnet = std::min(mSchluesselGeordnet, n);
    int von = 0, bis = geordnet;
    while (von < bis) {
        const int mitte = von + (bis - von) / 2;
        if (Sortierschluessel(mitte) > schluessel)
            bis = mitte;
        else
            von = mitte + 1;
    }
    // Reaching the end of the ordered part means that nothing in it is greater, and the search
    // goes on through the unordered rest.
    if (von < geordnet)
        return von;
    for (int i = geordnet; i < n; ++i) {
        if (Sortierschluessel(i) > schluessel)
            return i;
    }
    return n;
}

void OrvScrollListe::ZeichenEntschluesseln()
{
    // Text marks ignore the characters set by the host: "X" for marked, an empty cell for not
    // marked.
    if (mMarkenModus == 1) {
        mZeichenAn = QStringLiteral("X");
        mZeichenAus.clear();
    } else {
        mZeichenAn = ZeichenDekodieren(m_zeichenMarkiert);
        mZeichenAus = ZeichenDekodieren(m_zeichenNichtMarkiert);
    }
}

void OrvScrollListe::RemoveItem(int Index)
{
    // An index the grid does not have changes nothing.
    if (Index < 0 || Index >= ListCount())
        return;
    if (mHatEintraege) {
        const int n = ListCount();
        // The keys behind the removed item move down by one, to stay level with their rows.
        // Removing from the ordered part leaves it ordered but one shorter; it never falls below
        // 1, since a single key is in order by itself.
        for (int i = Index + 1; i < n && i <= mSchluesselPlaetze; ++i)
            mSortierSchluessel[size_t(i - 1)] = mSortierSchluessel[size_t(i)];
        if (Index < mSchluesselGeordnet)
            mSchluesselGeordnet = std::max(1, mSchluesselGeordnet - 1);
    }
    // Fewer than three rows are the caption and one item. This last item goes by cutting the grid
    // back to its caption row, and mHatEintraege then makes ListCount 0 and ListIndex -1.
    if (m_grd->Rows() < 3) {
        // The last item goes; the sum lines stay, they belong to the host, not to the item.
        m_grd->setRows(1);
        m_grd->setHighLight(FlexGrid::flexHighlightNever);
        mHatEintraege = false;
        return;
    }
    m_grd->RemoveItem(Index + 1);
}

// Empties the list and, unlike RemoveItem, the sum lines with it; captions and column settings
// stay. The stored keys are not erased: without items the next keyed AddItem skips the search and
// counts its own key as the whole ordered part.
void OrvScrollListe::Clear()
{
    m_grd->setRows(1);
    m_grd->setHighLight(FlexGrid::flexHighlightNever);
    if (m_grdSumme->Rows() > 0) {
        m_grdSumme->setRows(0);
        SummenzeilenAnordnen();
    }
    mHatEintraege = false;
}

int OrvScrollListe::ListCount() const
{
    return mHatEintraege ? m_grd->Rows() - 1 : 0;
}

int OrvScrollListe::ListIndex() const
{
    // With items in the list but the caption row current this also gives -1, as Row is 0 then.
    return mHatEintraege ? m_grd->Row() - 1 : -1;
}

void OrvScrollListe::ganzeZeileWaehlen(int gridZeile)
{
    // Selects from the first column that is not fixed to the last one: with 4 columns, 1 of them
    // fixed, columns 1 to 3. When all columns are fixed the last one is taken, so that the column
    // stays within the grid.
    m_grd->Auswahl(gridZeile, std::min(m_grd->FixedCols(), m_grd->Cols() - 1), gridZeile, m_grd->Cols() - 1);
}

// Makes an item current, scrolls it into view and reports a Click. An index outside the list
// changes nothing and reports nothing, which callers such as grd_Scroll rely on for targets past
// the end.
void OrvScrollListe::setListIndex(int v)
{
    if (v < 0 || v + 1 > m_grd->Rows() - 1 || m_grd->Cols() == 0)
        return;
    // grd_RowColChange sets this flag when the selection below really changes the row, and reports
    // the Click itself. The flag is tested at the end, so that choosing the row that is already
    // current also gives a Click, and a changed row gives no second one.
    mZeilenwechsel = false;
    const int zeile = v + 1;
    ganzeZeileWaehlen(zeile);
    if (!mNichtScrollen) {
        // The visible height of the list: above the sum lines when there are any.
        const double innen = FlexGrid::TwipsAusPixel(m_grd->viewport()->geometry().bottom() + 1);
        // A limit for both loops: one step per row is enough to bring any row into view, and the
        // loops end even if the grid's measurements never satisfy the condition.
        const int grenze = ListCount() + 1;
        for (int i = 0; i < grenze; ++i) {
            // While the lower edge of the row lies below the visible area, the list moves on by
            // one row. The position is measured anew in each pass, as rows may differ in height.
            if (m_grd->RowPos(zeile) + m_grd->RowHeight(zeile) > innen && m_grd->TopRow() <= ListCount() - 1) {
                const int vorher = m_grd->TopRow();
                m_grd->setTopRow(vorher + 1);
                if (m_grd->TopRow() == vorher)
                    break;  // the grid cannot scroll further
            } else {
                break;
            }
        }
        for (int i = 0; i < grenze; ++i) {
            // A row scrolled off at the top has a position above the lower edge of the caption
            // row. The top row goes back one at a time and stops at 1, the first item.
            if (m_grd->RowPos(zeile) < m_grd->RowHeight(0) && m_grd->TopRow() >= 2)
                m_grd->setTopRow(m_grd->TopRow() - 1);
            else
                break;
        }
    }
    if (!mZeilenwechsel && !mKeinKlick)
        emit Click();
    // The change of row above has set this flag; left on, it would swallow the Click of the next
    // real mouse click on the same row.
    mKlickGemeldet = false;
}

// Joins the cells with tabs, the form in which AddItem and setList take a row. An index outside
// the list gives an empty string.
QString OrvScrollListe::List(int Index) const
{
    if (Index < 0 || Index + 1 >= m_grd->Rows())
        return QString();
    QStringList zellen;
    for (int c = 0; c < m_grd->Cols(); ++c)
        zellen << m_grd->TextMatrix(Index + 1, c);
    return zellen.join(u'\t');
}

// Replaces a row by inserting the new one in front of it and removing the old one, which has moved
// to zeile + 1. The row data is carried over by hand where asked for; formats set on the old cells
// go with the old row. Fixed rows and rows outside the grid raise error 30009, which the callers
// show as a message.
void OrvScrollListe::ZeileErsetzen(FlexGrid* g, int zeile, const QString& text, bool mitZeilenDaten)
{
    if (zeile < g->FixedRows() || zeile >= g->Rows())
        throw vb::Laufzeitfehler(30009, QStringLiteral("Ungültiger Zeilenwert"));
    const QVariant daten = mitZeilenDaten ? g->RowData(zeile) : QVariant();
    g->AddItem(text, zeile);
    if (mitZeilenDaten)
        g->setRowData(zeile, daten);
    g->RemoveItem(zeile + 1);
}

// Gives an item new texts; its item data and its sort key stay, so the item keeps its place even
// if the new text would sort elsewhere. A negative index is ignored, one past the end brings a
// message.
void OrvScrollListe::setList(int Index, const QString& text)
{
    if (Index < 0)
        return;
    try {
        // Drawing comes back on also when the row cannot be replaced.
        FlexGrid::RedrawPause pause(m_grd);
        ZeileErsetzen(m_grd, Index + 1, text, true);
        // The new row has lost the column colours, so they are set again. Each setCellBackColor
        // restores the current item through setListIndex, which would scroll the list to it for
        // each column without this flag.
        mNichtScrollen = true;
        for (int c = m_grd->FixedCols(); c < m_grd->Cols(); ++c)
            if (mSpaltenfarbe[size_t(c)] != m_grd->BackColor())
                setCellBackColor(Index, Index, c, c, mSpaltenfarbe[size_t(c)]);
        mNichtScrollen = false;
    } catch (const vb::Laufzeitfehler& e) {
        mNichtScrollen = false;
        vb::MsgBox(e.text(), vb::vbOKOnly | vb::vbCritical, QStringLiteral("Fehler %1").arg(e.nummer()));
    }
}

// An index outside the list and a row that never got item data both read as 0.
QVariant OrvScrollListe::ItemData(int Index) const
{
    if (Index < 0 || Index + 1 >= m_grd->Rows())
        return QVariant(0);
    return QVariant(m_grd->RowData(Index + 1).toInt());
}

bool OrvScrollListe::Selected(int Index) const
{
    if (Index < 0 || mMarkierSpalte == 0 || Index + 1 >= m_grd->Rows() || mMarkierSpalte - 1 >= m_grd->Cols())
        return false;
    // Marked means that the cell holds exactly the current sign for "marked"; there is no separate
    // flag per row.
    return m_grd->TextMatrix(Index + 1, mMarkierSpalte - 1) == mZeichenAn;
}

bool OrvScrollListe::Markieren() const
{
    // mMarkierSpalte counts from 1, so that 0 can stand for "no mark column": with current column
    // 2 it is 3.
    return mMarkierSpalte == mAktuelleSpalte + 1;
}

void OrvScrollListe::setMarkieren(bool ja)
{
    // Switching off removes the mark column whichever column is current.
    mMarkierSpalte = ja ? mAktuelleSpalte + 1 : 0;
    signalisieren("Markieren");
}

void OrvScrollListe::setZeichenMarkiert(const QString& z)
{
    m_zeichenMarkiert = z;
    signalisieren("ZeichenMarkiert");
}

void OrvScrollListe::setZeichenNichtMarkiert(const QString& z)
{
    m_zeichenNichtMarkiert = z;
    signalisieren("ZeichenNichtMarkiert");
}

void OrvScrollListe::setZeichenGrafisch(bool ja)
{
    m_zeichenGrafisch = ja;
    signalisieren("ZeichenGrafisch");
}

void OrvScrollListe::setMarkierungBedienen(bool ja)
{
    m_markierungBedienen = ja;
    signalisieren("MarkierungBedienen");
}

void OrvScrollListe::MarkeUmschalten()
{
    const int zeile = m_grd->Row();
    const int spalte = mMarkierSpalte - 1;
    if (zeile < 1 || zeile >= m_grd->Rows() || spalte < 0 || spalte >= m_grd->Cols())
        return;
    // Anything other than the sign for "marked" counts as not marked, so an empty or foreign cell
    // text turns into a mark on the first toggle.
    const bool an = m_grd->TextMatrix(zeile, spalte) != mZeichenAn;
    m_grd->setTextMatrix(zeile, spalte, an ? mZeichenAn : mZeichenAus);
}

// =====================================================================================================
// Sum lines

void OrvScrollListe::AddSummenzeile(const QString& Item)
{
    // The columns are matched before the row is added, so that the tab-separated texts find as
    // many columns as the list has.
    m_grdSumme->setCols(m_grd->Cols());
    m_grdSumme->AddItem(Item);
    SummenzeilenAnordnen();
}

QString OrvScrollListe::ListSummenzeile(int Index) const
{
    if (Index < 0 || Index >= m_grdSumme->Rows())
        return QString();
    QStringList zellen;
    for (int c = 0; c < m_grdSumme->Cols(); ++c)
        zellen << m_grdSumme->TextMatrix(Index, c);
    return zellen.join(u'\t');
}

// Works like setList, but Index is the grid row itself and there is no row data to carry over.
void OrvScrollListe::setListSummenzeile(int Index, const QString& text)
{
    if (Index < 0)
        return;
    try {
        FlexGrid::RedrawPause pause(m_grdSumme);
        ZeileErsetzen(m_grdSumme, Index, text, false);
        for (int c = m_grdSumme->FixedCols(); c < m_grdSumme->Cols(); ++c) {
            if (size_t(c) < mSpaltenfarbe.size() && mSpaltenfarbe[size_t(c)] != m_grdSumme->BackColor()) {
                m_grdSumme->Auswahl(Index, c, Index, c);
                // With flexFillRepeat the colour applies to the selected block; the style goes
                // back to single right away, so that later cell settings touch one cell again.
                m_grdSumme->setFillStyle(FlexGrid::flexFillRepeat);
                m_grdSumme->setCellBackColor(mSpaltenfarbe[size_t(c)]);
                m_grdSumme->setFillStyle(FlexGrid::flexFillSingle);
            }
        }
    } catch (const vb::Laufzeitfehler& e) {
        vb::MsgBox(e.text(), vb::vbOKOnly | vb::vbCritical, QStringLiteral("Fehler %1").arg(e.nummer()));
    }
}

int OrvScrollListe::ListCountSummenzeilen() const
{
    return m_grdSumme->Rows();
}

// Counts rows at the end of the list grid itself, not the lines of the separate sum grid:
// SpalteSortieren leaves this many last rows where they are.
void OrvScrollListe::setAnzahlSummenzeilen(int n)
{
    m_anzahlSummenzeilen = n;
    signalisieren("AnzahlSummenzeilen");
}

// Brings the sum lines into line with the list: same columns, widths and alignments, placed at the
// bottom with the list shortened above them. It has to run after each change of the number of sum
// lines, of a column width or of the control's size.
void OrvScrollListe::SummenzeilenAnordnen()
{
    if (m_grdSumme->Rows() > 0) {
        if (m_grdSumme->Cols() < m_grd->Cols())
            m_grdSumme->setCols(m_grd->Cols());
        for (int c = 0; c < m_grd->Cols(); ++c) {
            m_grdSumme->setColWidth(c, m_grd->ColWidth(c));
            m_grdSumme->setColAlignment(c, m_grd->ColAlignment(c));
        }
        // The height is that of the first line times the number of lines. For a control 3600 twips
        // high and two lines of 240, h is 480 and the top is 3600 - 480 + 15 = 3135, pixel 209 at
        // 15 twips per pixel. The list then gets 3120 twips, 208 pixels.
        const double h = m_grdSumme->RowHeight(0) * m_grdSumme->Rows();
        const double oben = FlexGrid::TwipsAusPixel(height()) - h + kTwips;
        // The lower 500 twips (with the scroll bar) lie below the control's edge.
        m_grdSumme->setGeometry(0, px(oben), m_grd->width(), px(h + 500));
        m_grdSumme->setFixedCols(std::min(m_grd->FixedCols(), m_grdSumme->Cols()));
        m_grdSumme->show();
        m_grdSumme->raise();
        // Raising the sum lines would cover an open editor, so the editor is raised above them
        // again.
        if (m_txt->isVisible())
            m_txt->raise();
        m_grd->resize(width(), std::max(0, px(oben - kTwips)));
    } else if (!m_grdSumme->isHidden()) {
        m_grdSumme->hide();
        m_grd->resize(width(), height());
        // The mouse hook serves the sum lines' column widths; without sum lines it has no purpose.
        Aushaken();
    }
}

void OrvScrollListe::Aushaken()
{
    // The hook and its relay pointer are shared through basSteuerelemente, so the list takes them
    // away only if it has set them itself.
    if (mUmgeleitet) {
        basSteuerelemente::Aushaken();
        mUmgeleitet = false;
    }
}

// Reached through the relay when the mouse button is released over the list, after a column border
// may have been dragged. The new widths are copied to the sum lines, so that the columns stay
// above each other.
void OrvScrollListe::mFlxGrid_MouseUp()
{
    if (m_grdSumme->Rows() > 0 && !m_grdSumme->isHidden()) {
        for (int c = 0; c < m_grd->Cols() && c < m_grdSumme->Cols(); ++c)
            if (m_grdSumme->ColWidth(c) != m_grd->ColWidth(c))
                m_grdSumme->setColWidth(c, m_grd->ColWidth(c));
    }
}

// =====================================================================================================
// List grid notifications

void OrvScrollListe::grd_RowColChange()
{
    // A mouse press on another row arrives here first and as grd_Click afterwards. The Click is
    // reported here, and mKlickGemeldet tells grd_Click to stay silent; a click on the current row
    // does not come through here and is reported there.
    mZeilenwechsel = true;
    if (!mKeinKlick && !mInternAuswahl)
        emit Click();
    mKlickGemeldet = true;
}

// Dragging over several rows would leave a block selected. The selection is pulled together to the
// one row under the mouse, and the flag keeps that correction from calling this handler again.
void OrvScrollListe::grd_SelChange()
{
    if (mInternAuswahl)
        return;
    mInternAuswahl = true;
    try {
        if (m_grd->Row() != m_grd->RowSel())
            ganzeZeileWaehlen(m_grd->RowSel());
    } catch (const vb::Laufzeitfehler&) {
    }
    mInternAuswahl = false;
    KlickZelleBearbeiten();
}

void OrvScrollListe::grd_Click()
{
    KlickZelleBearbeiten();
    if (!mKlickGemeldet && !mKeinKlick)
        emit Click();
    mKlickGemeldet = false;
}

void OrvScrollListe::grd_DblClick()
{
    if (mMarkierSpalte > 0 && m_markierungBedienen)
        MarkeUmschalten();
    // The double click is kept until the button is released and reported by grd_MouseUp, so the
    // host's handler does not start with the button still down.
    mDoppelklickOffen = true;
}

// Handles three uses of a press in turn: toggling the mark of the current row, sorting by a
// caption, and remembering the editable column for the click that follows.
void OrvScrollListe::grd_MouseDown(int, int, double x, double y)
{
    if (mMarkierSpalte > 0 && m_markierungBedienen && mMarkierSpalte - 1 < m_grd->Cols()) {
        const int zeile = m_grd->Row();
        // With a mark column in use, a press below the current row ends the handler here, before
        // sorting and before the column is remembered.
        if (y > m_grd->RowPos(zeile) + m_grd->RowHeight(zeile))
            return;
        const double links = m_grd->ColPos(mMarkierSpalte - 1);
        // Only a press on the current row itself: a click on a caption toggles no mark.
        if (zeile >= 1 && y >= m_grd->RowPos(zeile) && x > links && x < links + m_grd->ColWidth(mMarkierSpalte - 1))
            MarkeUmschalten();
    }
    mDoppelklickOffen = false;
    // Sorting needs a press on the caption row and at least two items besides the rows kept at the
    // end: with 3 items and 1 such row, 3 - 1 = 2 is enough.
    if (m_grd->MouseRow() == 0 && m_grd->FixedRows() >= 1 && m_allowSort
        && ListCount() - m_anzahlSummenzeilen > 1 && m_grd->MouseCol() >= 0)
        SpalteSortieren(m_grd->MouseCol());
    // KlickZelleBearbeiten reads mKlickSpalte later to open the editor in the clicked column. A
    // column that cannot be edited leaves the previous one standing.
    if (mEditierbar) {
        const int c = m_grd->MouseCol();
        if (c >= 0 && c < m_grd->Cols() && m_txtEnabled[size_t(c)])
            mKlickSpalte = c;
    }
}

void OrvScrollListe::grd_MouseUp(int, int, double, double)
{
    if (mDoppelklickOffen)
        emit DblClick();
}

// The space bar toggles the mark; any other printable character jumps to the next item whose first
// column starts with it, whatever the case. The key is passed on to the host in either case.
void OrvScrollListe::grd_KeyPress(int& ascii)
{
    if (ascii == vb::vbKeySpace) {
        if (mMarkierSpalte > 0 && m_markierungBedienen)
            MarkeUmschalten();
    } else if (ascii > 32 && mHatEintraege) {
        QString zeichen;
        if (ascii < 128) {
            zeichen = QString(QChar(ascii));
        } else {
            // Codes from 128 on are Windows-1252 bytes and not Unicode: 228 is decoded to ä before
            // it is compared.
            const char b = char(ascii);
            QStringDecoder dec("windows-1252");
            zeichen = dec.decode(QByteArray(&b, 1));
        }
        zeichen = zeichen.toUpper();
        const int n = ListCount();
        const int aktuell = ListIndex();
        auto passt = [&](int i) { return Zellverweigerung::Angezeigt(*m_grd, i + 1, 0).toUpper().startsWith(zeichen); };
        int treffer = -1;
        // The search starts behind the current item and wraps round: with item 3 current out of 6,
        // it looks at 4, 5, 0, 1 and 2. The same key pressed again thus walks through the matches.
        // Without a current item (-1) the first loop covers the whole list.
        for (int i = aktuell + 1; i < n && treffer < 0; ++i)
            if (passt(i))
                treffer = i;
        for (int i = 0; i < aktuell && treffer < 0; ++i)
            if (passt(i))
                treffer = i;
        if (treffer >= 0) {
            setListIndex(treffer);
            if (!m_grd->RowIsVisible(treffer + 1))
                m_grd->setTopRow(treffer + 1);
        }
    }
    emit KeyPress(ascii);
}

// Takes the sum lines along sideways and lets an open editor follow the rows. Scrolling caused by
// the list's own moves is left alone, as those place the editor themselves.
void OrvScrollListe::grd_Scroll()
{
    if (m_grdSumme->Rows() > 0 && m_grd->LeftCol() < m_grdSumme->Cols() && m_grdSumme->LeftCol() != m_grd->LeftCol())
        m_grdSumme->setLeftCol(m_grd->LeftCol());
    if (mTastenLaeuft || !editorSichtbar() || mInternAuswahl)
        return;
    const int spalte = editorSpalte();
    // Takes the editor off its cell. With the old row still in mEditZeile, StartEdit could find
    // the editor already in place and leave it where it was drawn before the scrolling.
    m_editorTag.clear();
    mEditZeile = -1;
    const int li = ListIndex();
    int neu;
    if (li >= m_grd->TopRow() - 1 && li + 1 < m_grd->Rows() && m_grd->RowIsVisible(li + 1))
        neu = m_grd->TopRow() + mEditBildzeile - 2;
    else
        neu = m_grd->TopRow() - 1;
    mTastenLaeuft = true;  // the move below must not follow itself
    setListIndex(std::max(0, neu));
    mTastenLaeuft = false;
    int s = spalte;
    StartEdit(ListIndex(), s);
}

void OrvScrollListe::grd_GotFocus()
{
    // The hook is set while the list has the focus, and only when there are sum lines to keep in
    // step. A new relay object is made each time and has to be entered in gFlexGridRelais before
    // the hook is set.
    if (m_grdSumme->Rows() > 0 && !mUmgeleitet) {
        mFlxGrid = std::make_unique<clsFlexGrid>();
        connect(mFlxGrid.get(), &clsFlexGrid::MouseUp, this, &OrvScrollListe::mFlxGrid_MouseUp);
        basSteuerelemente::gFlexGridRelais = mFlxGrid.get();
        basSteuerelemente::Einhaken(m_grd);
        mUmgeleitet = true;
    }
    // The Tab key in the editor has moved the focus here. It goes straight back to the editor,
    // followed by a Return, so that Tab steps to the next editable cell just as Enter does.
    if (mEditierbar && mTabGedrueckt) {
        mTabGedrueckt = false;
        m_txt->show();
        m_txt->raise();
        m_txt->setFocus(Qt::OtherFocusReason);
        TasteSenden(vb::vbKeyReturn);
    }
}

void OrvScrollListe::grd_LostFocus()
{
    Aushaken();
}

// =====================================================================================================
// Editing

bool OrvScrollListe::txtEnabled(int Index) const
{
    // A column without a slot counts as not editable, so callers may ask for -1 or a column past
    // the end.
    return Index >= 0 && size_t(Index) < m_txtEnabled.size() && m_txtEnabled[size_t(Index)];
}

void OrvScrollListe::settxtEnabled(int Index, bool ja)
{
    if (Index < 0 || size_t(Index) >= m_txtEnabled.size())
        return;
    m_txtEnabled[size_t(Index)] = ja;
    // mEditierbar is set with the first editable column and is not taken back when columns are
    // switched off; from then on the per-column flags decide in StartEdit.
    if (ja)
        mEditierbar = true;
}

// This and the following per-column settings take effect when StartEdit next opens the editor in
// the column. An index without a slot is ignored on writing and gives 0 on reading.
int OrvScrollListe::txtEingabeformat(int Index) const
{
    return (Index >= 0 && size_t(Index) < m_txtEingabeformat.size()) ? m_txtEingabeformat[size_t(Index)] : 0;
}

void OrvScrollListe::settxtEingabeformat(int Index, int format)
{
    if (Index >= 0 && size_t(Index) < m_txtEingabeformat.size())
        m_txtEingabeformat[size_t(Index)] = format;
}

int OrvScrollListe::txtAnzahlKomma(int Index) const
{
    return (Index >= 0 && size_t(Index) < m_txtAnzahlKomma.size()) ? m_txtAnzahlKomma[size_t(Index)] : 0;
}

void OrvScrollListe::settxtAnzahlKomma(int Index, int anzahl)
{
    if (Index >= 0 && size_t(Index) < m_txtAnzahlKomma.size())
        m_txtAnzahlKomma[size_t(Index)] = anzahl;
}

int OrvScrollListe::txtMaxLength(int Index) const
{
    return (Index >= 0 && size_t(Index) < m_txtMaxLength.size()) ? m_txtMaxLength[size_t(Index)] : 0;
}

void OrvScrollListe::settxtMaxLength(int Index, int laenge)
{
    if (Index >= 0 && size_t(Index) < m_txtMaxLength.size())
        m_txtMaxLength[size_t(Index)] = laenge;
}

QVariant OrvScrollListe::txtMaxValue(int Index) const
{
    // An invalid variant means that no limit is set for the column, which StartEdit tells apart
    // from a limit of 0.
    return (Index >= 0 && size_t(Index) < m_txtMaxValue.size()) ? m_txtMaxValue[size_t(Index)] : QVariant();
}

void OrvScrollListe::settxtMaxValue(int Index, const QVariant& wert)
{
    if (Index >= 0 && size_t(Index) < m_txtMaxValue.size())
        m_txtMaxValue[size_t(Index)] = wert;
}

bool OrvScrollListe::editorSichtbar() const
{
    // Asks for the editor's own state and not whether it can be seen: it stays true while the
    // surrounding window is not shown.
    return !m_txt->isHidden();
}

int OrvScrollListe::EditSpalte() const
{
    return editorSpalte();
}

void OrvScrollListe::editorSpalteSetzen(int spalte)
{
    m_editorTag = QString::number(spalte);
}

QString OrvScrollListe::txtText() const
{
    return m_txt->txtText();
}

// Sets the editor's text and writes it to the edited cell even if that row is not the current one,
// a case that txt_Change leaves out. If the change has already been written there, the second
// write finds the same text and sends no second txtChange.
void OrvScrollListe::settxtText(const QString& text)
{
    m_txt->setText(text);
    const int spalte = editorSpalte();
    if (spalte < 0 || mEditZeile < 0 || mEditZeile + 1 >= m_grd->Rows())
        return;
    zelleSchreiben(spalte);
}

void OrvScrollListe::txtMarkieren()
{
    m_txt->setSelStart(0);
    m_txt->setSelLength(int(m_txt->Text1()->angezeigterText().size()));
}

void OrvScrollListe::txt_Change()
{
    const int spalte = editorSpalte();
    // Typing goes through to the cell at once. Without a bound cell, or with another row current,
    // the text belongs to no cell that may be overwritten.
    if (spalte < 0 || mEditZeile < 0 || m_grd->Row() != mEditZeile + 1 || spalte >= m_grd->Cols())
        return;
    zelleSchreiben(spalte);
}

void OrvScrollListe::zelleSchreiben(int spalte)
{
    const int row = mEditZeile + 1;
    const QString t = m_txt->Text1()->angezeigterText();
    const bool anders = t != Zellverweigerung::Angezeigt(*m_grd, row, spalte);
    // The cell shows what was typed (the grid's write ends a refusal it held); one the editor does
    // not take is held refused by the grid, as its windows' grids hold theirs, and marked as the
    // field is: the host that reads it then sets off the trap.
    if (anders)
        m_grd->setTextMatrix(row, spalte, t);
    // Marked anew even when the text is the same: the editor may judge it differently under
    // another format or limit, and an empty reason takes the mark off.
    zelleMarkieren(row, spalte, m_txt->Verweigerungsgrund());
    if (anders) {
        int s = spalte;
        emit txtChange(mEditZeile, s);
    }
}

// Hands the reason to the grid and colours the cell to match. The colour follows what the grid
// holds afterwards, not the argument, so mark and stored refusal agree. Cells outside the rows
// below the caption, or without an item, get no colour.
void OrvScrollListe::zelleMarkieren(int row, int col, const QString& grund)
{
    Zellverweigerung::Setzen(*m_grd, row, col, grund);
    if (row < m_grd->FixedRows() || row >= m_grd->Rows() || col >= m_grd->Cols())
        return;
    if (QTableWidgetItem* zelle = m_grd->item(m_grd->TabellenZeile(row), col)) {
        const bool verweigert = !Zellverweigerung::Grund(*m_grd, row, col).isEmpty();
        zelle->setBackground(verweigert ? QBrush(OrvTextBox::Markenfarbe()) : QBrush());
        zelle->setToolTip(verweigert ? grund : QString());
    }
}

QString OrvScrollListe::Zellgrund(int Zeile, int Spalte) const
{
    return Zellverweigerung::Grund(*m_grd, Zeile + 1, Spalte);
}

// Looks row by row, from left to right, and reports the first refused cell in list coordinates.
// Each of the three pointers may be null; without a refused cell they are left untouched.
bool OrvScrollListe::VerweigerteZelle(int* Zeile, int* Spalte, QString* grund) const
{
    for (int r = 1; r < m_grd->Rows(); ++r)
        for (int c = 0; c < m_grd->Cols(); ++c)
            if (const QString g = Zellverweigerung::Grund(*m_grd, r, c); !g.isEmpty()) {
                if (Zeile)
                    *Zeile = r - 1;
                if (Spalte)
                    *Spalte = c;
                if (grund)
                    *grund = g;
                return true;
            }
    return false;
}

// Opens the editor over a cell. The old cell is reported as left, the host is told of the new one
// and may redirect it, then the editor is set up, placed, filled and focused. The call does
// nothing if the cell does not exist or cannot be edited, if the editor is already there, or while
// the list is in the middle of a move of its own.
void OrvScrollListe::StartEdit(int Zeile, int& Spalte)
{
    if (Zeile > ListCount() || Spalte > Cols())
        return;
    // One past the last item or an empty list: there is no cell to bind to.
    if (Zeile < 0 || Zeile >= ListCount())
        return;
    mZielZeile = Zeile;
    mZielSpalte = Spalte;
    if (Spalte < 0 || Spalte >= Cols() || !txtEnabled(Spalte))
        return;
    if (editorSichtbar() && editorSpalte() == Spalte && mEditZeile == Zeile)
        return;
    if (mInternAuswahl)
        return;
    // Stays on until the end, so that the selection and focus changes in between neither send
    // Clicks, nor count as loss of focus, nor start a second StartEdit. The early return below has
    // to clear it as well, or the list would stop answering.
    mInternAuswahl = true;
    if (editorSichtbar()) {
        int s = editorSpalte();
        emit txtLostFocus(mEditZeile, s);
    }
    // The binding to the old cell goes before the text is emptied, because txt_Change takes its
    // column from this tag; the emptying must not be written to the cell that was just left.
    m_editorTag.clear();
    m_txt->setText(QString());
    emit txtGotFocus(mZielZeile, mZielSpalte);
    // The host may have moved the target; a cell that does not exist or cannot be edited ends it.
    if (mZielZeile < 0 || mZielZeile >= ListCount() || !txtEnabled(mZielSpalte) || mZielSpalte >= Cols()) {
        mInternAuswahl = false;
        return;
    }
    const int zeile = mZielZeile;
    const int spalte = mZielSpalte;

    // The editor takes over the horizontal part of the grid's alignment: 0 to 2 and 9 left, 3 to 5
    // centred, 6 to 8 right.
    const int a = m_grd->ColAlignment(spalte);
    if (a == 0 || a == 1 || a == 2 || a == 9)
        m_txt->setAlignment(Links);
    else if (a >= 3 && a <= 5)
        m_txt->setAlignment(Zentriert);
    else if (a >= 6 && a <= 8)
        m_txt->setAlignment(Rechts);

    m_txt->setMaxLength(txtMaxLength(spalte));
    editorSpalteSetzen(spalte);
    // Selecting the cell can scroll the grid, and grd_Scroll would then try to move the editor
    // while it is being placed.
    mTastenLaeuft = true;
    // The cell alone is made current, because CellLeft, CellTop and CellWidth measure the current
    // cell. The whole row is selected again at the end.
    m_grd->Auswahl(zeile + 1, spalte, zeile + 1, spalte);
    // The line on the screen, counted from 1, for grd_Scroll: item 3 is grid row 4, and with top
    // row 1 this gives 4.
    mEditBildzeile = zeile + 1 - m_grd->TopRow() + 1;
    const QPoint ursprung = m_grd->geometry().topLeft() + m_grd->ZellUrsprung();
    // Inset by 15 twips on each side, hence 30 off the width, so the cell's grid lines stay
    // visible. A very narrow column still leaves an editor one pixel wide.
    m_txt->setGeometry(ursprung.x() + px(m_grd->CellLeft() + 15), ursprung.y() + px(m_grd->CellTop() + 15),
                       std::max(1, px(m_grd->CellWidth() - 30)), px(195));
    mTastenLaeuft = false;

    // Format, decimals and limit are set before the text, so that the text is judged by the rules
    // of this column. The limit of the previous column is emptied first, as this one may have
    // none.
    m_txt->setEingabeFormat(txtEingabeformat(spalte));
    m_txt->setAnzahlKomma(txtAnzahlKomma(spalte));
    m_txt->setMaxValue(QString());
    if (txtMaxValue(spalte).isValid())
        m_txt->setMaxValue(txtMaxValue(spalte));

    // Set before the text goes in: txt_Change then finds the matching cell, sees equal texts and
    // sends no txtChange for the mere opening.
    mEditZeile = mZielZeile;
    const QString zelle = Zellverweigerung::Angezeigt(*m_grd, zeile + 1, spalte);
    m_txt->setText(zelle);
    // A cell it did not take comes back as typed, so that the editor judges it again.
    if (!Zellgrund(zeile, spalte).isEmpty())
        m_txt->Text1()->setText(zelle);
    // Escape brings this text back, whatever has been typed in the cell since.
    mTextVorher = zelle;
    txtMarkieren();
    m_txt->show();
    m_txt->raise();
    if (m_txt->isVisible() && m_txt->isEnabled())
        m_txt->setFocus(Qt::OtherFocusReason);

    ganzeZeileWaehlen(zeile + 1);
    mInternAuswahl = false;
}

// These three look for the next editable column and give -1 when there is none. Left and right
// leave out the starting column, EditierbareSpalteAb includes it.
int OrvScrollListe::EditierbareSpalteLinks(int von) const
{
    for (int c = von - 1; c >= 0; --c)
        if (txtEnabled(c))
            return c;
    return -1;
}

int OrvScrollListe::EditierbareSpalteRechts(int von) const
{
    for (int c = von + 1; c < Cols(); ++c)
        if (txtEnabled(c))
            return c;
    return -1;
}

int OrvScrollListe::EditierbareSpalteAb(int von) const
{
    for (int c = von; c < Cols(); ++c)
        if (txtEnabled(c))
            return c;
    return -1;
}

// Opens the editor in the current row: in the column last clicked if that is editable, otherwise
// in the first editable one from the left.
void OrvScrollListe::KlickZelleBearbeiten()
{
    // While a key of the editor is handled, the key itself places the editor.
    if (!mEditierbar || mTastenLaeuft)
        return;
    int spalte = txtEnabled(mKlickSpalte) ? mKlickSpalte : EditierbareSpalteAb(0);
    if (spalte < 0)
        return;
    StartEdit(m_grd->Row() - 1, spalte);
    // The click has given the focus to the grid, and StartEdit returns early when the editor is
    // already on this cell, so the focus is handed back here.
    if (editorSichtbar() && m_txt->isVisible())
        m_txt->setFocus(Qt::OtherFocusReason);
}

// The host sees the key first and may change it; the keys that can leave the cell are then
// validated, and what remains moves the editor. Setting code to 0 marks the key as used up, and a
// code left as it is goes on to the editor's normal handling.
void OrvScrollListe::txt_KeyDown(int& code, int& shift)
{
    const int spalte = editorSpalte();
    int spalteKopie = spalte;
    emit txtKeyDown(code, shift, mEditZeile, spalteKopie);
    if (code == vb::vbKeyDown || code == vb::vbKeyUp || code == vb::vbKeyLeft || code == vb::vbKeyRight
        || code == vb::vbKeyReturn) {
        // A cell the editor does not take is not the host's to check: it stays as typed and marked,
        // and whatever reads the list names it (VerweigerteZelle).
        if (!m_txt->TasteVerweigert()) {
            QString text = m_txt->Text1()->angezeigterText();
            int s = spalte;
            bool cancel = false;
            emit txtValidate(text, mEditZeile, s, cancel);
            // A refused validation cancels the key, so no case below moves the editor and the cell
            // stays open.
            if (cancel)
                code = 0;
        }
    }
    // Shift+Tab is dropped: it neither leaves the editor nor steps back.
    if (code == vb::vbKeyTab && shift == vb::vbShiftMask)
        code = 0;
    const bool tastenVorher = mTastenLaeuft;  // the focus moves below may bring nested keys
    mTastenLaeuft = true;
    const int li = ListIndex();
    const int n = ListCount();
    const int laenge = int(m_txt->Text1()->angezeigterText().size());
    // An empty text counts as fully selected (0 = 0), so the left and right arrows leave an empty
    // cell at once.
    const bool allesMarkiert = m_txt->SelLength() == laenge;
    switch (code) {
    // The key is not used up: the focus really moves to the list, and grd_GotFocus sees this flag
    // and sends it back with a Return.
    case vb::vbKeyTab: mTabGedrueckt = true; break;
    case vb::vbKeyEscape: settxtText(mTextVorher); break;
    case vb::vbKeyDown:
        // On the last item the key is left to the editor and the cell stays open.
        if (li < n - 1) {
            code = 0;
            setListIndex(li + 1);
            StartEdit(ListIndex(), spalte);
        }
        break;
    case vb::vbKeyUp:
        if (li >= 1) {
            code = 0;
            setListIndex(li - 1);
            StartEdit(ListIndex(), spalte);
        }
        break;
    case vb::vbKeyLeft:
        // Left changes the cell only from the start of the text or with everything selected;
        // otherwise it just moves the cursor. Right works the same way from the end of the text.
        if (allesMarkiert || (m_txt->SelStart() == 0 && m_txt->SelLength() == 0)) {
            const int ziel = EditierbareSpalteLinks(spalte);
            if (ziel >= 0) {
                code = 0;
                StartEdit(li, ziel);
            }
        }
        break;
    case vb::vbKeyRight:
        if ((m_txt->SelStart() == laenge && m_txt->SelLength() == 0) || allesMarkiert) {
            const int ziel = EditierbareSpalteRechts(spalte);
            if (ziel >= 0) {
                code = 0;
                StartEdit(li, ziel);
            }
        }
        break;
    // Return goes to the next editable column on the right, at the end of the row to the first
    // editable column of the next item. With columns 1 and 3 editable the path is 1, 3, then 1 one
    // row further down.
    case vb::vbKeyReturn: {
        const int rechts = EditierbareSpalteRechts(spalte);
        if (rechts >= 0) {
            code = 0;
            StartEdit(li, rechts);
        } else if (li < n - 1) {
            setListIndex(li + 1);
            const int erste = EditierbareSpalteAb(0);
            if (erste >= 0) {
                code = 0;
                StartEdit(ListIndex(), erste);
            }
        } else {
            // The list takes the focus first, so that hiding the editor is no Tab out of it.
            if (m_txt->hasFocus() || (m_txt->Text1() && m_txt->Text1()->hasFocus()))
                m_grd->setFocus(Qt::OtherFocusReason);
            // At the end of the last row the editor is closed, the host is told that the cell was
            // left, and the same cell is opened anew. Being hidden, the editor does not count as
            // already in place, so StartEdit runs in full and reports the cell again.
            m_txt->hide();
            int zeile = ListIndex();
            int s = spalte;
            emit txtLostFocus(zeile, s);
            StartEdit(ListIndex(), spalte);
        }
        break;
    }
    case vb::vbKeyPageDown:
    case vb::vbKeyPageUp: {
        // One page: the rows in view from TopRow on.
        int seite = 0;
        for (int r = m_grd->TopRow(); r < m_grd->Rows() && m_grd->RowIsVisible(r); ++r)
            ++seite;
        seite = std::max(1, seite);
        // With 10 rows in view, page down goes from item 3 to 13 and page up to 0. A target past
        // the last item leaves the current item where it is.
        const int ziel = code == vb::vbKeyPageDown ? li + seite : std::max(0, li - seite);
        code = 0;
        if (ziel < n)
            setListIndex(ziel);
        StartEdit(ListIndex(), spalte);
        break;
    }
    default: break;
    }
    // Put back to the earlier value rather than to false: a key handled within another one must
    // not end the protection of the outer one.
    mTastenLaeuft = tastenVorher;
}

void OrvScrollListe::txt_GotFocus()
{
    // The focus catcher is part of the tab order just as long as the editor is in use; hidden, it
    // cannot stop the user who tabs through the window.
    m_pic1->show();
}

void OrvScrollListe::txt_LostFocus()
{
    // Moves of the editor by the list itself are no loss of focus for the host.
    if (mTastenLaeuft || mInternAuswahl)
        return;
    // The user has really gone elsewhere: the editor closes and the host gets the cell that was
    // left. The text needs no saving here, as each change was already written to the cell.
    m_txt->hide();
    int s = editorSpalte();
    emit txtLostFocus(mEditZeile, s);
    m_pic1->hide();
}

bool OrvScrollListe::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == m_pic1 && e->type() == QEvent::FocusIn) {
        // Focus that lands on the catcher goes to the cell edited last. The event itself is passed
        // on and not used up.
        int s = editorSpalte();
        StartEdit(mEditZeile, s);
    }
    return QWidget::eventFilter(obj, e);
}

// Sends a key to the editor as if it had been typed. The events are queued, so they are handled
// after the focus change that is still running, and Qt deletes them once they are delivered.
// Return carries its carriage return as text, as a real key press does.
void OrvScrollListe::TasteSenden(int keyCode)
{
    QWidget* ziel = m_txt->Text1() ? static_cast<QWidget*>(m_txt->Text1()) : static_cast<QWidget*>(m_txt);
    const Qt::Key taste = vb::TasteAusKeyCode(keyCode);
    const QString text = keyCode == vb::vbKeyReturn ? QStringLiteral("\r") : QString();
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, Qt::NoModifier, text));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, Qt::NoModifier, text));
}

// =====================================================================================================
// Sorting

void OrvScrollListe::setAllowSort(bool ja)
{
    m_allowSort = ja;
    signalisieren("AllowSort");
}

// The sort keys travel with their rows, so that a later keyed AddItem compares against the key of
// the row that now stands at each index.
void OrvScrollListe::SchluesselNachSortierung()
{
    const std::vector<int>& folge = m_grd->SortFolge();
    if (folge.empty() || mSortierSchluessel.empty())
        return;
    const int start = m_grd->SortStart() - 1;
    // Rows from start on now follow another order, so only the keys before them still count as
    // ordered, but at least one. A later keyed AddItem searches the rest one by one.
    mSchluesselGeordnet = std::max(1, std::min(mSchluesselGeordnet, start));
    std::vector<QString> alt(folge.size());
    // The old keys are copied first, as writing in place would overwrite some that are still
    // needed. Entry k of folge is the old offset of the row now at k: keys B, C, A with folge 2,
    // 0, 1 become A, B, C.
    for (size_t k = 0; k < folge.size(); ++k)
        alt[k] = Sortierschluessel(start + int(k));
    for (size_t k = 0; k < folge.size(); ++k) {
        const int ziel = start + int(k);
        if (ziel >= 0 && ziel <= mSchluesselPlaetze)
            mSortierSchluessel[size_t(ziel)] = alt[size_t(folge[k])];
    }
}

// Sorts by a column at the host's request and in the given order. It does not touch mSortSpalte
// and mSortModus, so the next click on a caption keeps its own alternation. Selecting the current
// item again at the end restores the whole-row selection and reports a Click.
void OrvScrollListe::SortierenSpalte(int Spalte, int sortierung)
{
    mInternAuswahl = true;
    m_grd->setCol(Spalte);
    mInternAuswahl = false;
    m_grd->setSort(sortierung);
    SchluesselNachSortierung();
    setListIndex(ListIndex());
}

// Sorts by the clicked caption, ascending at first and the other way round on each further click
// on the same column. Dates and right-aligned columns are sorted by value, others as text without
// regard to case.
void OrvScrollListe::SpalteSortieren(int c)
{
    if (c < 0 || c >= m_grd->Cols())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The inner block ends the pause before the cursor is put back, so the wait cursor still
        // covers the redrawing.
        FlexGrid::RedrawPause pause(m_grd);
        mInternAuswahl = true;  // the sort moves the grid's cell itself
        m_grd->setCol(c);
        // Another column starts ascending again. mSortSpalte counts from 1, so column 0 is stored
        // as 1.
        if (mSortSpalte != c + 1)
            mSortModus = 0;
        mSortSpalte = c + 1;
        const int erste = 1;
        // With 10 items in rows 1 to 10 and one row kept at the end, rows 1 to 9 are sorted and
        // row 10 stays.
        const int letzte = m_grd->Rows() - 1 - m_anzahlSummenzeilen;

        // The first non-empty cell decides the kind of the column.
        int datumsArt = 0;  // 0 no date, 1 system conversion, 2 from the digits
        for (int r = erste; r <= letzte; ++r) {
            const QString t = Zellverweigerung::Angezeigt(*m_grd, r, c);
            if (t.isEmpty())
                continue;
            if (t.size() == 10 && t.at(2) == u'.' && t.at(5) == u'.') {
                const QDate d(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
                // Building the text again from the date and comparing it proves that digits and
                // date agree. Kind 1 is chosen if the general conversion finds the same day,
                // otherwise kind 2 reads the digits directly.
                if (d.isValid() && d.toString(QStringLiteral("dd.MM.yyyy")) == t)
                    datumsArt = DatumAusText(t) == d ? 1 : 2;
            } else if (t.size() == 10) {
                datumsArt = DatumAusText(t).isValid() ? 1 : 0;
            }
            break;
        }
        const int ausrichtung = m_grd->ColAlignment(c);
        // A right-aligned column is taken to hold amounts.
        const bool zahlen = ausrichtung >= 6 && ausrichtung <= 8;
        const bool nachWert = datumsArt != 0 || zahlen;
        if (nachWert) {
            mSortModus = mSortModus == FlexGrid::flexSortNumericAscending ? FlexGrid::flexSortNumericDescending
                                                                         : FlexGrid::flexSortNumericAscending;
        } else {
            mSortModus = mSortModus == FlexGrid::flexSortStringNoCaseAscending
                             ? FlexGrid::flexSortStringNoCaseDescending
                             : FlexGrid::flexSortStringNoCaseAscending;
        }
        if (letzte > erste) {
            // The selected rows are the range to be sorted; rows outside it keep their places.
            m_grd->Auswahl(erste, c, letzte, c);
            if (nachWert) {
                // Each row's value as a number text beside the rows; the cells keep their texts.
                std::vector<QString> werte;
                werte.reserve(size_t(letzte - erste + 1));
                for (int r = erste; r <= letzte; ++r)
                    werte.push_back(SortierwertAusText(Zellverweigerung::Angezeigt(*m_grd, r, c), datumsArt));
                // The values are handed over beside the rows, because date texts would not sort by
                // time: as text "02.01.2025" stands before "31.12.2024".
                m_grd->SortierenNach(mSortModus, werte);
            } else {
                m_grd->setSort(mSortModus);
            }
            SchluesselNachSortierung();
        }
        // The flag ends before the current item is selected again, so the host gets a Click after
        // the sort.
        mInternAuswahl = false;
        setListIndex(ListIndex());
    }
    QApplication::restoreOverrideCursor();
}

// =====================================================================================================
// Appearance

int OrvScrollListe::Cols() const
{
    return m_grd->Cols();
}

// A number of columns that the grid refuses leaves it as it was, without a message. The per-column
// settings therefore follow the grid's real count and not n.
void OrvScrollListe::setCols(int n)
{
    try {
        m_grd->setCols(n);
        ganzeZeileWaehlen(m_grd->Row());
    } catch (const vb::Laufzeitfehler&) {
    }
    signalisieren("Cols");
    spaltenArraysAnpassen(m_grd->Cols());
}

int OrvScrollListe::FixedCols() const
{
    return m_grd->FixedCols();
}

void OrvScrollListe::setFixedCols(int n)
{
    try {
        m_grd->setFixedCols(n);
        ganzeZeileWaehlen(m_grd->Row());
    } catch (const vb::Laufzeitfehler&) {
    }
    // Announced even when the grid refused the number and kept the old one.
    signalisieren("FixedCols");
}

void OrvScrollListe::setAktuelleSpalte(int c)
{
    // A negative column counts as column 0.
    mAktuelleSpalte = std::max(0, std::min(c, m_grd->Cols() - 1));
    signalisieren("AktuelleSpalte");
}

double OrvScrollListe::Spaltenbreite() const
{
    return (mAktuelleSpalte >= 0 && mAktuelleSpalte < m_grd->Cols()) ? m_grd->ColWidth(mAktuelleSpalte) : 0;
}

// The column properties from here on act on the current column; callers set AktuelleSpalte first.
// Without a valid current column a write is dropped and a read gives a neutral value.
void OrvScrollListe::setSpaltenbreite(double twips)
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols())
        return;
    m_grd->setColWidth(mAktuelleSpalte, std::round(twips));
    signalisieren("Spaltenbreite");
    // The sum lines follow the new width at once, so that the columns stay aligned.
    SummenzeilenAnordnen();
}

QString OrvScrollListe::Caption() const
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols() || m_grd->Rows() < 1)
        return QString();
    return m_grd->TextMatrix(0, mAktuelleSpalte);
}

void OrvScrollListe::setCaption(const QString& text)
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols() || m_grd->Rows() < 1)
        return;
    m_grd->setTextMatrix(0, mAktuelleSpalte, text);
}

int OrvScrollListe::Align() const
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols())
        return 0;
    return m_grd->ColAlignment(mAktuelleSpalte);
}

void OrvScrollListe::setAlign(int ausrichtung)
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols())
        return;
    m_grd->setColAlignment(mAktuelleSpalte, ausrichtung);
    // The caption cell takes the same alignment.
    const int r = m_grd->Row(), c = m_grd->Col(), rs = m_grd->RowSel(), cs = m_grd->ColSel();
    mInternAuswahl = true;
    m_grd->Auswahl(0, mAktuelleSpalte, 0, mAktuelleSpalte);
    m_grd->setCellAlignment(ausrichtung);
    m_grd->Auswahl(r, c, rs, cs);
    mInternAuswahl = false;
    signalisieren("Align");
}

QColor OrvScrollListe::Spaltenfarbe() const
{
    if (mAktuelleSpalte < 0 || mAktuelleSpalte >= m_grd->Cols())
        return QColor(0, 0, 0);
    return mSpaltenfarbe[size_t(mAktuelleSpalte)];
}

// Just stores the colour. Cells get it when setRedraw(true) or SpaltenfarbeZuweisen runs, or when
// setList replaces a row.
void OrvScrollListe::setSpaltenfarbe(const QColor& farbe)
{
    if (mAktuelleSpalte >= 0 && mAktuelleSpalte < m_grd->Cols())
        mSpaltenfarbe[size_t(mAktuelleSpalte)] = farbe;
    signalisieren("Spaltenfarbe");
}

// Paints the stored column colours over all items and, when not called from setRedraw, over the
// sum lines. Columns whose colour equals the grid's background are passed over, so colours set on
// single cells there remain.
void OrvScrollListe::SpaltenfarbeZuweisen()
{
    if (mHatEintraege && ListCount() > 0) {
        const int gemerkt = ListIndex();
        mInternAuswahl = true;
        for (int c = m_grd->FixedCols(); c < m_grd->Cols(); ++c) {
            if (mSpaltenfarbe[size_t(c)] == m_grd->BackColor())
                continue;
            m_grd->Auswahl(1, c, m_grd->Rows() - 1, c);
            m_grd->setFillStyle(FlexGrid::flexFillRepeat);
            m_grd->setCellBackColor(mSpaltenfarbe[size_t(c)]);
            m_grd->setFillStyle(FlexGrid::flexFillSingle);
        }
        // Restores the current item without scrolling to it; where none was current, the caption
        // row is selected again.
        mNichtScrollen = true;
        if (gemerkt >= 0)
            setListIndex(gemerkt);
        else
            ganzeZeileWaehlen(0);
        mNichtScrollen = false;
        mInternAuswahl = false;
    }
    if (m_grdSumme->Rows() > 0 && !mRedrawLaeuft) {
        for (int c = m_grdSumme->FixedCols(); c < m_grdSumme->Cols() && size_t(c) < mSpaltenfarbe.size(); ++c) {
            if (mSpaltenfarbe[size_t(c)] == m_grdSumme->BackColor())
                continue;
            m_grdSumme->Auswahl(0, c, m_grdSumme->Rows() - 1, c);
            m_grdSumme->setFillStyle(FlexGrid::flexFillRepeat);
            m_grdSumme->setCellBackColor(mSpaltenfarbe[size_t(c)]);
            m_grdSumme->setFillStyle(FlexGrid::flexFillSingle);
        }
    }
}

bool OrvScrollListe::Redraw() const
{
    return m_grd->Redraw();
}

void OrvScrollListe::setRedraw(bool an)
{
    // A host switches drawing off, fills the list and switches it on again. The column colours are
    // applied before drawing starts, so the new rows appear with their colours at once.
    if (an) {
        mRedrawLaeuft = true;
        SpaltenfarbeZuweisen();
        mRedrawLaeuft = false;
    }
    m_grd->setRedraw(an);
    signalisieren("Redraw");
}

// Hides or shows the list grid alone; the sum lines and the editor keep their state.
void OrvScrollListe::setAnzeigen(bool ja)
{
    m_grd->setVisible(ja);
}

bool OrvScrollListe::Enabled() const
{
    return m_grd->isEnabled();
}

void OrvScrollListe::setEnabledListe(bool ja)
{
    // Both the grid and the control are switched, and Enabled() reads the grid.
    m_grd->setEnabled(ja);
    setEnabled(ja);
    signalisieren("Enabled");
}

void OrvScrollListe::setHervorhebenFarbe(bool ja)
{
    m_hervorhebenFarbe = ja;
    signalisieren("HervorhebenFarbe");
}

// Applies a cell property to a block given in list indexes; row -1 is the caption row. The grid
// knows such properties just for its selection, so the block is selected, set with flexFillRepeat
// and the former item selected again. An exception skips the setting, but the fill style and the
// selection are restored in either case.
template <typename F>
void OrvScrollListe::zellBlockSetzen(int zb, int ze, int sb, int se, F&& setzen)
{
    const int gemerkt = ListIndex();
    const int zeileVorher = m_grd->Row();
    mInternAuswahl = true;
    try {
        m_grd->Auswahl(zb + 1, sb, ze + 1, se);
        m_grd->setFillStyle(FlexGrid::flexFillRepeat);
        setzen();
    } catch (const vb::Laufzeitfehler&) {
        // a block outside the list colours nothing
    }
    m_grd->setFillStyle(FlexGrid::flexFillSingle);
    if (gemerkt >= 0)
        setListIndex(gemerkt);
    else
        ganzeZeileWaehlen(std::min(zeileVorher, m_grd->Rows() - 1));
    mInternAuswahl = false;
}

// Reads a cell property by selecting the block for a moment, which is why reading changes the grid
// and cannot be const. mKeinKlick suppresses the Click that setListIndex would send on the way
// back. A block outside the grid gives the type's default: false or an invalid colour.
template <typename T, typename F>
T OrvScrollListe::zellBlockLesen(int zb, int ze, int sb, int se, F&& lesen)
{
    const int gemerkt = ListIndex();
    const int zeileVorher = m_grd->Row();
    mInternAuswahl = true;
    mKeinKlick = true;
    T wert{};
    try {
        m_grd->Auswahl(zb + 1, sb, ze + 1, se);
        wert = lesen();
    } catch (const vb::Laufzeitfehler&) {
    }
    if (gemerkt >= 0)
        setListIndex(gemerkt);
    else
        ganzeZeileWaehlen(std::min(zeileVorher, m_grd->Rows() - 1));
    mKeinKlick = false;
    mInternAuswahl = false;
    return wert;
}

// Makes the reading and writing method for one property; the name is used for the grid's methods
// as well, so it has to match there. Colours are passed by reference, bool by value.
#define ORV_ZELLEIGENSCHAFT(Name, Typ)                                                                      \
    Typ OrvScrollListe::Name(int zb, int ze, int sb, int se)                                                \
    {                                                                                                       \
        return zellBlockLesen<Typ>(zb, ze, sb, se, [this] { return m_grd->Name(); });                      \
    }                                                                                                       \
    void OrvScrollListe::set##Name(int zb, int ze, int sb, int se, std::conditional_t<std::is_same_v<Typ, QColor>, const QColor&, Typ> wert) \
    {                                                                                                       \
        zellBlockSetzen(zb, ze, sb, se, [&] { m_grd->set##Name(wert); });                                   \
    }
ORV_ZELLEIGENSCHAFT(CellFontBold, bool)
ORV_ZELLEIGENSCHAFT(CellFontItalic, bool)
ORV_ZELLEIGENSCHAFT(CellFontUnderline, bool)
ORV_ZELLEIGENSCHAFT(CellBackColor, QColor)
ORV_ZELLEIGENSCHAFT(CellForeColor, QColor)
#undef ORV_ZELLEIGENSCHAFT

void OrvScrollListe::setHighLight(int wert)
{
    m_grd->setHighLight(wert);
}

void OrvScrollListe::setMergeCells(int wert)
{
    m_grd->setMergeCells(wert);
}

void OrvScrollListe::setMergeCol(int Index, bool ja)
{
    if (Index >= 0 && Index < m_grd->Cols())
        m_grd->setMergeCol(Index, ja);
}

void OrvScrollListe::setMergeRow(int Index, bool ja)
{
    if (Index >= 0 && Index < m_grd->Rows())
        m_grd->setMergeRow(Index, ja);
}

bool OrvScrollListe::WordWrap() const
{
    return m_grd->WordWrap();
}

void OrvScrollListe::setWordWrap(bool ja)
{
    m_grd->setWordWrap(ja);
    // Wrapped text needs taller rows, so the user may then drag row heights too. This replaces an
    // earlier AllowUserResizing; a setting of one's own has to come after WordWrap.
    m_grd->setAllowUserResizing(ja ? FlexGrid::flexResizeBoth : FlexGrid::flexResizeColumns);
}

// Index -1 is the caption row. A row outside the grid has height 0.
double OrvScrollListe::RowHeight(int Index) const
{
    if (Index + 1 < 0 || Index + 1 >= m_grd->Rows())
        return 0;
    return m_grd->RowHeight(Index + 1);
}

void OrvScrollListe::setRowHeight(int Index, double twips)
{
    if (Index + 1 >= 0 && Index + 1 < m_grd->Rows())
        m_grd->setRowHeight(Index + 1, twips);
}

int OrvScrollListe::AllowUserResizing() const
{
    return m_grd->AllowUserResizing();
}

void OrvScrollListe::setAllowUserResizing(int wert)
{
    m_grd->setAllowUserResizing(wert);
    signalisieren("AllowUserResizing");
}

QColor OrvScrollListe::txtFarbeHervorheben() const
{
    return m_txt->FarbeHervorheben();
}

void OrvScrollListe::settxtFarbeHervorheben(const QColor& farbe)
{
    m_txt->setFarbeHervorheben(farbe);
    signalisieren("FarbeHervorheben");
}

QFont OrvScrollListe::Font() const
{
    return m_grd->font();
}

void OrvScrollListe::setListenFont(const QFont& f)
{
    // The editor takes the same font, so that a text does not change its look when its cell is
    // opened. The sum lines have their own font.
    m_grd->setGridFont(f);
    m_txt->setFont(f);
    signalisieren("Font");
}

// ORV_BEIDE sets a colour on the list and the sum lines and reads it from the list; the name also
// serves as the text of the change notice.
#define ORV_BEIDE(Name)                                                                                     \
    QColor OrvScrollListe::Name() const { return m_grd->Name(); }                                          \
    void OrvScrollListe::set##Name(const QColor& f)                                                         \
    {                                                                                                       \
        m_grd->set##Name(f);                                                                                \
        m_grdSumme->set##Name(f);                                                                           \
        signalisieren(#Name);                                                                               \
    }
// ORV_LISTE leaves the sum lines alone. It is used for BackColor and ForeColor, which have
// separate properties for the sum lines.
#define ORV_LISTE(Name)                                                                                     \
    QColor OrvScrollListe::Name() const { return m_grd->Name(); }                                          \
    void OrvScrollListe::set##Name(const QColor& f)                                                         \
    {                                                                                                       \
        m_grd->set##Name(f);                                                                                \
        signalisieren(#Name);                                                                               \
    }
ORV_BEIDE(BackColorSel)
ORV_BEIDE(BackColorBkg)
ORV_BEIDE(ForeColorSel)
ORV_LISTE(BackColor)
ORV_LISTE(ForeColor)
ORV_BEIDE(BackColorFixed)
ORV_BEIDE(ForeColorFixed)
ORV_BEIDE(GridColor)
ORV_BEIDE(GridColorFixed)
#undef ORV_BEIDE
#undef ORV_LISTE

QColor OrvScrollListe::BackColorSummenzeilen() const
{
    return m_grdSumme->BackColor();
}

void OrvScrollListe::setBackColorSummenzeilen(const QColor& f)
{
    m_grdSumme->setBackColor(f);
    signalisieren("BackColorSummenzeilen");
}

QColor OrvScrollListe::ForeColorSummenzeilen() const
{
    return m_grdSumme->ForeColor();
}

void OrvScrollListe::setForeColorSummenzeilen(const QColor& f)
{
    m_grdSumme->setForeColor(f);
    signalisieren("ForeColorSummenzeilen");
}

QFont OrvScrollListe::FontSummenzeilen() const
{
    return m_fontSummenzeilen;
}

void OrvScrollListe::setFontSummenzeilen(const QFont& f)
{
    m_fontSummenzeilen = f;
    m_grdSumme->setGridFont(f);
    signalisieren("FontSummenzeilen");
}

// =====================================================================================================
// Design time

namespace {
// Names the entry of one column: "Caption" and 2 give "Caption(2)". Saving and loading must use
// the same form.
QString spaltenName(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }
} // namespace

QVariantMap OrvScrollListe::EigenschaftenSpeichern() const
{
    QVariantMap bag;
    // Entries equal to their default are left out. The default has to be the one
    // EigenschaftenLaden uses for the same name, or a saved list comes back changed; a change to
    // one needs the same change in the other.
    auto fallsAnders = [&bag](const QString& name, const QVariant& wert, const QVariant& vorgabe) {
        if (wert != vorgabe)
            bag.insert(name, wert);
    };
    fallsAnders(QStringLiteral("Cols"), Cols(), 2);
    fallsAnders(QStringLiteral("FixedCols"), FixedCols(), 2);
    fallsAnders(QStringLiteral("AktuelleSpalte"), mAktuelleSpalte, 1);
    fallsAnders(QStringLiteral("Redraw"), Redraw(), true);
    for (int i = 0; i < Cols(); ++i) {
        // Saved as whole twips, since setSpaltenbreite rounds as well.
        fallsAnders(spaltenName("Spaltenbreite", i), int(std::lround(m_grd->ColWidth(i))), 1000);
        fallsAnders(spaltenName("Spaltenfarbe", i), mSpaltenfarbe[size_t(i)], m_grd->BackColor());
        fallsAnders(spaltenName("Caption", i), m_grd->Rows() > 0 ? m_grd->TextMatrix(0, i) : QString(), QString());
        fallsAnders(spaltenName("Align", i), m_grd->ColAlignment(i), 0);
    }
    // The mark column and the colours below are written without comparing them to a default.
    bag.insert(QStringLiteral("Markieren"), mMarkierSpalte);
    fallsAnders(QStringLiteral("ZeichenMarkiert"), m_zeichenMarkiert, QStringLiteral("(253)"));
    fallsAnders(QStringLiteral("ZeichenNichtMarkiert"), m_zeichenNichtMarkiert, QStringLiteral("(111)"));
    fallsAnders(QStringLiteral("ZeichenGrafisch"), m_zeichenGrafisch, true);
    fallsAnders(QStringLiteral("MarkierungBedienen"), m_markierungBedienen, true);
    fallsAnders(QStringLiteral("Enabled"), Enabled(), true);
    fallsAnders(QStringLiteral("HervorhebenFarbe"), m_hervorhebenFarbe, false);
    fallsAnders(QStringLiteral("WordWrap"), WordWrap(), false);
    fallsAnders(QStringLiteral("AllowSort"), m_allowSort, false);
    fallsAnders(QStringLiteral("FarbeHervorheben"), txtFarbeHervorheben(), palette().color(QPalette::Base));
    fallsAnders(QStringLiteral("AllowUserResizing"), AllowUserResizing(), 1);
    fallsAnders(QStringLiteral("AnzahlSummenzeilen"), m_anzahlSummenzeilen, 0);
    bag.insert(QStringLiteral("BackColorSel"), BackColorSel());
    bag.insert(QStringLiteral("ForeColorSel"), ForeColorSel());
    bag.insert(QStringLiteral("BackColorBkg"), BackColorBkg());
    bag.insert(QStringLiteral("BackColor"), BackColor());
    bag.insert(QStringLiteral("ForeColor"), ForeColor());
    bag.insert(QStringLiteral("BackColorFixed"), BackColorFixed());
    bag.insert(QStringLiteral("ForeColorFixed"), ForeColorFixed());
    bag.insert(QStringLiteral("GridColor"), GridColor());
    bag.insert(QStringLiteral("GridColorFixed"), GridColorFixed());
    fallsAnders(QStringLiteral("Font"), Font(), font());
    fallsAnders(QStringLiteral("FontSummenzeilen"), m_fontSummenzeilen, font());
    bag.insert(QStringLiteral("BackColorSummenzeilen"), BackColorSummenzeilen());
    bag.insert(QStringLiteral("ForeColorSummenzeilen"), ForeColorSummenzeilen());
    return bag;
}

void OrvScrollListe::EigenschaftenLaden(const QVariantMap& bag)
{
    auto wert = [&bag](const QString& name, const QVariant& vorgabe) { return bag.value(name, vorgabe); };
    // The columns come first: their number sizes the per-column settings and decides how many
    // entries the loop reads.
    setCols(wert(QStringLiteral("Cols"), 2).toInt());
    setFixedCols(wert(QStringLiteral("FixedCols"), 2).toInt());
    setRedraw(wert(QStringLiteral("Redraw"), true).toBool());
    for (int i = 0; i < m_grd->Cols(); ++i) {
        // The setters in the loop work on the current column, so it is moved by hand and gets its
        // saved value after the loop.
        mAktuelleSpalte = i;
        setSpaltenbreite(wert(spaltenName("Spaltenbreite", i), 1000).toDouble());
        setSpaltenfarbe(wert(spaltenName("Spaltenfarbe", i), m_grd->BackColor()).value<QColor>());
        setCaption(wert(spaltenName("Caption", i), QString()).toString());
        setAlign(wert(spaltenName("Align", i), 0).toInt());
    }
    mAktuelleSpalte = wert(QStringLiteral("AktuelleSpalte"), 1).toInt();
    // Taken over as the number counted from 1, with 0 for no mark column; setMarkieren would
    // derive it from the current column instead.
    mMarkierSpalte = wert(QStringLiteral("Markieren"), 0).toInt();
    m_zeichenMarkiert = wert(QStringLiteral("ZeichenMarkiert"), QStringLiteral("(253)")).toString();
    m_zeichenNichtMarkiert = wert(QStringLiteral("ZeichenNichtMarkiert"), QStringLiteral("(111)")).toString();
    m_zeichenGrafisch = wert(QStringLiteral("ZeichenGrafisch"), true).toBool();
    m_markierungBedienen = wert(QStringLiteral("MarkierungBedienen"), true).toBool();
    setEnabledListe(wert(QStringLiteral("Enabled"), true).toBool());
    setHervorhebenFarbe(wert(QStringLiteral("HervorhebenFarbe"), false).toBool());
    settxtFarbeHervorheben(wert(QStringLiteral("FarbeHervorheben"), palette().color(QPalette::Base)).value<QColor>());
    setWordWrap(wert(QStringLiteral("WordWrap"), false).toBool());
    setAllowSort(wert(QStringLiteral("AllowSort"), false).toBool());
    // Has to follow setWordWrap, which sets a resizing mode of its own and would overwrite the
    // saved one.
    setAllowUserResizing(wert(QStringLiteral("AllowUserResizing"), 1).toInt());
    setAnzahlSummenzeilen(wert(QStringLiteral("AnzahlSummenzeilen"), 0).toInt());
    // A colour missing from the bag keeps the value the list has at this moment, in contrast to
    // the fixed defaults above.
    setBackColorSel(wert(QStringLiteral("BackColorSel"), BackColorSel()).value<QColor>());
    setForeColorSel(wert(QStringLiteral("ForeColorSel"), ForeColorSel()).value<QColor>());
    setBackColorBkg(wert(QStringLiteral("BackColorBkg"), BackColorBkg()).value<QColor>());
    setBackColor(wert(QStringLiteral("BackColor"), BackColor()).value<QColor>());
    setForeColor(wert(QStringLiteral("ForeColor"), ForeColor()).value<QColor>());
    setBackColorFixed(wert(QStringLiteral("BackColorFixed"), BackColorFixed()).value<QColor>());
    setForeColorFixed(wert(QStringLiteral("ForeColorFixed"), ForeColorFixed()).value<QColor>());
    setGridColor(wert(QStringLiteral("GridColor"), GridColor()).value<QColor>());
    setGridColorFixed(wert(QStringLiteral("GridColorFixed"), GridColorFixed()).value<QColor>());
    setBackColorSummenzeilen(wert(QStringLiteral("BackColorSummenzeilen"), BackColorSummenzeilen()).value<QColor>());
    setForeColorSummenzeilen(wert(QStringLiteral("ForeColorSummenzeilen"), ForeColorSummenzeilen()).value<QColor>());
    setListenFont(wert(QStringLiteral("Font"), font()).value<QFont>());
    setFontSummenzeilen(wert(QStringLiteral("FontSummenzeilen"), font()).value<QFont>());
}
