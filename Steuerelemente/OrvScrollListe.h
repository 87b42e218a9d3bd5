#pragma once
// The scroll list: a list box of several columns built over two grids, the list grid "grd" and,
// below it, the sum grid "grdSumme" that shows sum lines which stay in view. Items are texts whose
// cells are separated by TAB; list index i is grid row i + 1 (row 0 holds the captions). Rows can
// carry a mark (a mark column toggled by mouse, double-click and space bar), cells can be edited in
// place through the input field "txt" (an OrvTextBox), and a click on a caption sorts by that
// column (numbers and dates by value).
//
// Events are signals; arguments passed by reference may be changed by a directly connected
// handler and the list goes on with the changed value (KeyCode 0 drops a key, a txtGotFocus
// handler may move the editor by changing Zeile and Spalte, txtValidate's Cancel stops a move).
// Zeile is the list index, Spalte the grid column.
//
// Positions and widths are twips (15 to a pixel, as the grid). Design-time properties are saved
// and loaded as a property set (EigenschaftenSpeichern / EigenschaftenLaden); every property let
// that the window should save reports it through EigenschaftGeaendert.
#include "platform/FlexGrid.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <vector>

class OrvTextBox;
class clsFlexGrid;

class OrvScrollListe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(int AktuelleSpalte READ AktuelleSpalte WRITE setAktuelleSpalte)
    Q_PROPERTY(double Spaltenbreite READ Spaltenbreite WRITE setSpaltenbreite)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Align READ Align WRITE setAlign)
    Q_PROPERTY(QColor Spaltenfarbe READ Spaltenfarbe WRITE setSpaltenfarbe)
    Q_PROPERTY(bool Redraw READ Redraw WRITE setRedraw)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledListe)
    Q_PROPERTY(bool HervorhebenFarbe READ HervorhebenFarbe WRITE setHervorhebenFarbe)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(int AllowUserResizing READ AllowUserResizing WRITE setAllowUserResizing)
    Q_PROPERTY(QColor txtFarbeHervorheben READ txtFarbeHervorheben WRITE settxtFarbeHervorheben)
    Q_PROPERTY(bool Markieren READ Markieren WRITE setMarkieren)
    Q_PROPERTY(QString ZeichenMarkiert READ ZeichenMarkiert WRITE setZeichenMarkiert)
    Q_PROPERTY(QString ZeichenNichtMarkiert READ ZeichenNichtMarkiert WRITE setZeichenNichtMarkiert)
    Q_PROPERTY(bool ZeichenGrafisch READ ZeichenGrafisch WRITE setZeichenGrafisch)
    Q_PROPERTY(bool MarkierungBedienen READ MarkierungBedienen WRITE setMarkierungBedienen)
    Q_PROPERTY(bool AllowSort READ AllowSort WRITE setAllowSort)
    Q_PROPERTY(int AnzahlSummenzeilen READ AnzahlSummenzeilen WRITE setAnzahlSummenzeilen)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(QColor BackColorSel READ BackColorSel WRITE setBackColorSel)
    Q_PROPERTY(QColor BackColorBkg READ BackColorBkg WRITE setBackColorBkg)
    Q_PROPERTY(QColor ForeColorSel READ ForeColorSel WRITE setForeColorSel)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QColor BackColorFixed READ BackColorFixed WRITE setBackColorFixed)
    Q_PROPERTY(QColor ForeColorFixed READ ForeColorFixed WRITE setForeColorFixed)
    Q_PROPERTY(QColor GridColor READ GridColor WRITE setGridColor)
    Q_PROPERTY(QColor GridColorFixed READ GridColorFixed WRITE setGridColorFixed)
    Q_PROPERTY(QColor BackColorSummenzeilen READ BackColorSummenzeilen WRITE setBackColorSummenzeilen)
    Q_PROPERTY(QColor ForeColorSummenzeilen READ ForeColorSummenzeilen WRITE setForeColorSummenzeilen)
    Q_PROPERTY(QFont font READ Font WRITE setListenFont)
    Q_PROPERTY(QFont FontSummenzeilen READ FontSummenzeilen WRITE setFontSummenzeilen)
    Q_PROPERTY(QString txtText READ txtText WRITE settxtText)

public:
    explicit OrvScrollListe(QWidget* parent = nullptr);
    ~OrvScrollListe() override;

    // --- list model ------------------------------------------------------------------------------------
    // Adds an item. With a sort text (SortierVariable) and no index the item goes before the first
    // item whose sort key is greater; without either it is appended. A missing ItemData leaves 0.
    void AddItem(const QString& Item, const QVariant& ItemData = QVariant(),
                 const QVariant& SortierVariable = QVariant(), const QVariant& Index = QVariant(),
                 const QVariant& ZeileMarkieren = QVariant());
    void RemoveItem(int Index);  // removing the last item leaves the sum lines in place
    void Clear();                // items and sum lines
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int v);
    QString List(int Index) const;
    void setList(int Index, const QString& text);
    QVariant ItemData(int Index) const;
    int NewIndex() const { return mNeuerIndex - 1; }
    bool Selected(int Index) const;
    // The sort key held for a list index (upper-cased, umlauts folded); for the tests.
    QString Sortierschluessel(int Index) const;

    // --- marks -----------------------------------------------------------------------------------------
    bool Markieren() const;
    void setMarkieren(bool ja);
    QString ZeichenMarkiert() const { return m_zeichenMarkiert; }
    void setZeichenMarkiert(const QString& z);
    QString ZeichenNichtMarkiert() const { return m_zeichenNichtMarkiert; }
    void setZeichenNichtMarkiert(const QString& z);
    bool ZeichenGrafisch() const { return m_zeichenGrafisch; }
    void setZeichenGrafisch(bool ja);
    bool MarkierungBedienen() const { return m_markierungBedienen; }
    void setMarkierungBedienen(bool ja);
    int MarkenModus() const { return mMarkenModus; }

    // --- sum lines ---------------------------------------------------------------------------------------
    void AddSummenzeile(const QString& Item);
    QString ListSummenzeile(int Index) const;
    void setListSummenzeile(int Index, const QString& text);
    int ListCountSummenzeilen() const;
    int AnzahlSummenzeilen() const { return m_anzahlSummenzeilen; }
    void setAnzahlSummenzeilen(int n);

    // --- editing -----------------------------------------------------------------------------------------
    bool txtEnabled(int Index) const;
    void settxtEnabled(int Index, bool ja);
    int txtEingabeformat(int Index) const;
    void settxtEingabeformat(int Index, int format);
    int txtAnzahlKomma(int Index) const;
    void settxtAnzahlKomma(int Index, int anzahl);
    int txtMaxLength(int Index) const;
    void settxtMaxLength(int Index, int laenge);
    QVariant txtMaxValue(int Index) const;
    void settxtMaxValue(int Index, const QVariant& wert);
    QString txtText() const;
    void settxtText(const QString& text);
    // A cell whose typed text the editor did not take keeps it as typed, marked (its colour, the
    // reason as its tool tip), and the editor judges it again when it comes back to the cell:
    // why the cell of item `Zeile` and column `Spalte` is not taken (empty: it is), and the first
    // such cell (false: none), for a calculation that names it.
    QString Zellgrund(int Zeile, int Spalte) const;
    bool VerweigerteZelle(int* Zeile, int* Spalte, QString* grund) const;
    void StartEdit(int Zeile, int& Spalte);
    void StartEdit(int Zeile, const int& Spalte) { int s = Spalte; StartEdit(Zeile, s); }
    void txtMarkieren();
    int EditZeile() const { return mEditZeile; }
    int EditSpalte() const;  // -1 while the editor is bound to no cell

    // --- sorting -----------------------------------------------------------------------------------------
    bool AllowSort() const { return m_allowSort; }
    void setAllowSort(bool ja);
    void SortierenSpalte(int Spalte, int sortierung);
    // What a click on column c's caption does.
    void SpalteSortieren(int c);

    // --- appearance --------------------------------------------------------------------------------------
    int Cols() const;
    void setCols(int n);
    int FixedCols() const;
    void setFixedCols(int n);
    int AktuelleSpalte() const { return mAktuelleSpalte; }
    void setAktuelleSpalte(int c);
    double Spaltenbreite() const;
    void setSpaltenbreite(double twips);
    QString Caption() const;
    void setCaption(const QString& text);
    int Align() const;
    void setAlign(int ausrichtung);
    QColor Spaltenfarbe() const;
    void setSpaltenfarbe(const QColor& farbe);
    void SpaltenfarbeZuweisen();
    bool Redraw() const;
    void setRedraw(bool an);
    void setAnzeigen(bool ja);
    bool Enabled() const;
    void setEnabledListe(bool ja);
    bool HervorhebenFarbe() const { return m_hervorhebenFarbe; }
    void setHervorhebenFarbe(bool ja);
    bool CellFontBold(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde);
    void setCellFontBold(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde, bool wert);
    bool CellFontItalic(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde);
    void setCellFontItalic(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde, bool wert);
    bool CellFontUnderline(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde);
    void setCellFontUnderline(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde, bool wert);
    QColor CellBackColor(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde);
    void setCellBackColor(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde, const QColor& wert);
    QColor CellForeColor(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde);
    void setCellForeColor(int ZeileBeginn, int ZeileEnde, int SpalteBeginn, int SpalteEnde, const QColor& wert);
    void setHighLight(int wert);
    void setMergeCells(int wert);
    void setMergeCol(int Index, bool ja);
    void setMergeRow(int Index, bool ja);
    bool WordWrap() const;
    void setWordWrap(bool ja);
    double RowHeight(int Index) const;
    void setRowHeight(int Index, double twips);
    int AllowUserResizing() const;
    void setAllowUserResizing(int wert);
    QColor txtFarbeHervorheben() const;
    void settxtFarbeHervorheben(const QColor& farbe);
    QFont Font() const;
    void setListenFont(const QFont& f);
    QColor BackColorSel() const;
    void setBackColorSel(const QColor& f);
    QColor BackColorBkg() const;
    void setBackColorBkg(const QColor& f);
    QColor ForeColorSel() const;
    void setForeColorSel(const QColor& f);
    QColor BackColor() const;
    void setBackColor(const QColor& f);
    QColor ForeColor() const;
    void setForeColor(const QColor& f);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor& f);
    QColor ForeColorFixed() const;
    void setForeColorFixed(const QColor& f);
    QColor GridColor() const;
    void setGridColor(const QColor& f);
    QColor GridColorFixed() const;
    void setGridColorFixed(const QColor& f);
    QColor BackColorSummenzeilen() const;
    void setBackColorSummenzeilen(const QColor& f);
    QColor ForeColorSummenzeilen() const;
    void setForeColorSummenzeilen(const QColor& f);
    QFont FontSummenzeilen() const;
    void setFontSummenzeilen(const QFont& f);

    // --- design time ---------------------------------------------------------------------------------
    // A list placed on a window for the first time.
    void InitProperties();
    QVariantMap EigenschaftenSpeichern() const;
    void EigenschaftenLaden(const QVariantMap& bag);

    // The constituent controls, also found by name ("grd", "grdSumme", "txt", "pic1").
    vb::FlexGrid* grd() const { return m_grd; }
    vb::FlexGrid* grdSumme() const { return m_grdSumme; }
    OrvTextBox* txt() const { return m_txt; }
    bool Umgeleitet() const { return mUmgeleitet; }

signals:
    void Click();
    void DblClick();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int& Shift);
    void KeyUp(int& KeyCode, int& Shift);
    void txtChange(int& Zeile, int& Spalte);
    void txtKeyPress(int& KeyAscii, int& Zeile, int& Spalte);
    void txtKeyDown(int& KeyCode, int& Shift, int& Zeile, int& Spalte);
    void txtKeyUp(int& KeyCode, int& Shift, int& Zeile, int& Spalte);
    void txtGotFocus(int& Zeile, int& Spalte);
    void txtLostFocus(int& Zeile, int& Spalte);
    void txtValidate(QString& Text, int& Zeile, int& Spalte, bool& Cancel);
    void EigenschaftGeaendert(const QString& name);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // list grid notifications
    void grd_RowColChange();
    void grd_SelChange();
    void grd_Click();
    void grd_DblClick();
    void grd_MouseDown(int knopf, int shift, double x, double y);
    void grd_MouseUp(int knopf, int shift, double x, double y);
    void grd_KeyPress(int& ascii);
    void grd_Scroll();
    void grd_GotFocus();
    void grd_LostFocus();
    void mFlxGrid_MouseUp();
    // editor notifications
    void txt_Change();
    void txt_KeyDown(int& code, int& shift);
    void txt_GotFocus();
    void txt_LostFocus();

    void KlickZelleBearbeiten();
    void MarkeUmschalten();
    void SummenzeilenAnordnen();
    void Aushaken();
    void TasteSenden(int keyCode);
    int EditierbareSpalteLinks(int von) const;
    int EditierbareSpalteRechts(int von) const;
    int EditierbareSpalteAb(int von) const;
    void ZeileErsetzen(vb::FlexGrid* g, int zeile, const QString& text, bool mitZeilenDaten);
    void ZeichenEntschluesseln();
    void ganzeZeileWaehlen(int gridZeile);
    void SchluesselNachSortierung();
    int SchluesselPosition(const QString& schluessel, int n) const;
    void signalisieren(const char* name) { emit EigenschaftGeaendert(QString::fromLatin1(name)); }
    template <typename F> void zellBlockSetzen(int zb, int ze, int sb, int se, F&& setzen);
    template <typename T, typename F> T zellBlockLesen(int zb, int ze, int sb, int se, F&& lesen);
    void spaltenArraysAnpassen(int n);
    void editorSpalteSetzen(int spalte);
    int editorSpalte() const { return m_editorTag.isEmpty() ? -1 : m_editorTag.toInt(); }
    bool editorSichtbar() const;

    vb::FlexGrid* m_grd = nullptr;
    vb::FlexGrid* m_grdSumme = nullptr;
    OrvTextBox* m_txt = nullptr;
    // The editor's text written into its cell; a text the editor does not take held refused by the
    // grid (platform/Zellverweigerung.h) and marked.
    void zelleSchreiben(int spalte);
    void zelleMarkieren(int row, int col, const QString& grund);
    QWidget* m_pic1 = nullptr;
    std::unique_ptr<clsFlexGrid> mFlxGrid;

    // list model
    bool mHatEintraege = false;
    int mNeuerIndex = 0;
    std::vector<QString> mSortierSchluessel;
    long mSchluesselPlaetze = 0;
    int mSchluesselGeordnet = 1;  // the keys 0..mSchluesselGeordnet-1 are known to be in ascending order
    int mMarkierSpalte = 0;
    int mMarkenModus = 0;
    QString mZeichenAn, mZeichenAus;
    QString m_zeichenMarkiert, m_zeichenNichtMarkiert;
    bool m_zeichenGrafisch = true;
    bool m_markierungBedienen = false;
    int m_anzahlSummenzeilen = 0;
    bool mZeilenwechsel = false;
    bool mKlickGemeldet = false;
    bool mKeinKlick = false;
    bool mInternAuswahl = false;
    bool mNichtScrollen = false;
    bool mUmgeleitet = false;

    // editing
    QString m_editorTag;  // the editor's column as digits; empty = bound to no cell
    int mEditZeile = -1;
    int mZielZeile = 0, mZielSpalte = 0;
    int mEditBildzeile = 0;
    QString mTextVorher;
    bool mEditierbar = false;
    int mKlickSpalte = 0;
    bool mTabGedrueckt = false;
    bool mTastenLaeuft = false;
    bool mDoppelklickOffen = false;
    int mSortModus = 0;
    int mSortSpalte = 0;
    bool m_allowSort = false;
    std::vector<char> m_txtEnabled;
    std::vector<int> m_txtEingabeformat, m_txtAnzahlKomma, m_txtMaxLength;
    std::vector<QVariant> m_txtMaxValue;

    // appearance
    int mAktuelleSpalte = 0;
    std::vector<QColor> mSpaltenfarbe;
    bool mRedrawLaeuft = false;
    bool m_hervorhebenFarbe = false;
    QFont m_fontSummenzeilen;
};
