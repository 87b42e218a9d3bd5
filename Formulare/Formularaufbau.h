#pragma once
// Builds a window's controls from a list that reads like the window's field list: one call per
// row, in the order of the rows, e.g.
//
//   Formularaufbau a(this, QStringLiteral("frmBeispiel"), QStringLiteral("Beispiel"));
//   a.Gruppe(QStringLiteral("fraPerson"), QStringLiteral("Person"));
//   a.Feld(QStringLiteral("txtZuname"), QStringLiteral("Zuname"), vbEingabeNamen, 30,
//          {.hinweis = QStringLiteral("Der [Zuname] des Dienstnehmers.")});
//   a.Kontrollkaestchen(Arrayname(QStringLiteral("chkSV"), 0), QStringLiteral("Kammerumlage"));
//   a.Ende();
//   a.Knopf(QStringLiteral("cmdOK"), QStringLiteral("&Speichern"));
//   a.Hilfebox();
//   a.Fertig();
//
// - Object names are the system's control names; an element of a control array is named
//   "chkSV(3)" (Arrayname) and found again with Arrayelement.
// - The tab order is the order of the rows: each control joins the window's focus chain when its
//   row is made, with all its parts (compound controls such as the scroll list keep theirs).
// - Rows lie in Qt layouts: a block (the window, a group, a tab page) is a grid of caption and
//   control; the captions of the typed fields (OrvTextBox) are the fields' own, and the text boxes
//   of one block start in one column. Consecutive buttons form one row at the right. The window's
//   layout keeps the help pane's place free at the bottom (OrvFormular::HilfeboxReserve).
// - A control whose layout string ("Tag", Optionen::tag) gives a placement is placed in twips
//   instead, at the place of the standard layout; the window set-up (basLohn::FormularEinrichten)
//   moves it for the high-resolution layout as it does for every window.
// - A row out of place (a row where a page is due, a page without a tab control) is a fault of
//   the window's code: std::logic_error.
// - Fertig() runs the window set-up: OrvFormular::Einrichten for the program's child windows,
//   basLohn::FormularEinrichten for any other window (a modal QDialog).
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <vector>

class OrvTextBox;
class OrvScrollListe;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
namespace vb { class FlexGrid; }

// The name of element `index` of a control array: "chkSV(3)".
QString Arrayname(const QString& name, int index);

// Element `index` of a control array of the window, nullptr when there is none.
template <typename T>
T* Arrayelement(const QWidget* fenster, const QString& name, int index)
{
    return fenster->findChild<T*>(Arrayname(name, index));
}

// What a row sets besides its control (Formularaufbau::Optionen; designated initializers in this
// order).
struct Zeilenoptionen {
    bool aktiviert = true;
    bool sichtbar = true;
    // The start value: the text of a field or label, true/false for a check box or an option
    // button, the index of a combo box.
    QVariant wert{};
    // The hint the control shows in the help pane when it gets the focus (OrvFormular windows).
    QString hinweis{};
    // The control's layout string; with a placement in it the control is placed in twips.
    QString tag{};
    // The row takes the extra height of its block, as grids and text panes do by themselves (a
    // print preview, a directory tree).
    bool streckt = false;
};

// A column of a grid (Formularaufbau::Spalte): its caption and width in twips (-1 keeps the grid's
// default width, as for the hidden sort and colour columns at the right).
struct Gitterspalte {
    QString titel{};
    int breite = -1;
};

class Formularaufbau {
public:
    using Optionen = Zeilenoptionen;
    using Spalte = Gitterspalte;

    // The window gets its name, caption and layout string ("" for none).
    Formularaufbau(QWidget* fenster, const QString& name, const QString& titel, const QString& tag = QString());
    ~Formularaufbau();
    Formularaufbau(const Formularaufbau&) = delete;
    Formularaufbau& operator=(const Formularaufbau&) = delete;

    // Rows of caption and control.
    // A typed input field: its caption, input format (vbEnumEingaben) and maximum length (0: none).
    OrvTextBox* Feld(const QString& name, const QString& beschriftung, int format = vbEingabeNormal, int laenge = 0,
                     const Optionen& o = {});
    QComboBox* Auswahl(const QString& name, const QString& beschriftung, const QStringList& eintraege,
                       const Optionen& o = {});
    QCheckBox* Kontrollkaestchen(const QString& name, const QString& beschriftung, const Optionen& o = {});
    QRadioButton* Optionsfeld(const QString& name, const QString& beschriftung, const Optionen& o = {});
    QLabel* Bezeichnung(const QString& name, const QString& text, const Optionen& o = {});
    vb::FlexGrid* Gitter(const QString& name, const std::vector<Spalte>& spalten, const Optionen& o = {});
    OrvScrollListe* Scrollliste(const QString& name, const std::vector<Spalte>& spalten, const Optionen& o = {});
    QPushButton* Knopf(const QString& name, const QString& beschriftung, const Optionen& o = {});
    // Any other control the window made itself (a rich-text pane, a print control), as a row.
    template <typename T>
    T* Steuerelement(T* w, const QString& name, const QString& beschriftung = QString(), const Optionen& o = {})
    {
        einfuegen(w, name, beschriftung, o);
        return w;
    }

    // Blocks: a group (frame with caption) or a tab control with its pages, each closed by Ende().
    // Seite() begins the next page of the open tab control.
    QGroupBox* Gruppe(const QString& name, const QString& beschriftung, const Optionen& o = {});
    // With seitenRollen the pages scroll inside the tab control, for a window whose pages are
    // taller or wider than the main window's area; a control that gets the focus is scrolled
    // into view.
    QTabWidget* Reiter(const QString& name, const Optionen& o = {}, bool seitenRollen = false);
    QWidget* Seite(const QString& beschriftung);
    void Ende();
    // The following rows of the block go into a new column pair to the right.
    void NaechsteSpalte();

    // The help pane "txtKommentar" (OrvFormular::HilfeboxAnlegen).
    QTextEdit* Hilfebox();
    // Closes open blocks, fits the window to its rows and runs the window set-up. Call once, last.
    void Fertig();

    // The grid of the window's rows (they lie in a scrolling area "rolInhalt" above the help pane,
    // so that a window smaller than its rows scrolls them; buttons that end the rows stay below
    // it, in view).
    static QGridLayout* Raster(const QWidget* fenster);
    // The window's smallest size that shows its rows without scrolling.
    static QSize Mindestgroesse(const QWidget* fenster);

    // Fitting a block after its rows are made (calls for a window whose rows would otherwise hide
    // what they need):
    // The rows of a block's second column pair go into a grid of their own, beside the first
    // column from its top to its bottom: in the block's shared grid their heights followed a list
    // beside them, which spread the fields down the page and pushed a button below the fold while
    // the list stood half empty. The fields keep together at the top, a list takes the spare
    // height, and no control leaves its block or its place in the tab order.
    static void ZweiteSpalteFuerSich(QWidget* block);
    // A list asks only for what its heads and cells need (each shown column widens to them): the
    // widths of a format drawn for another font leave no room for what stands beside the list.
    // Hidden columns stay hidden.
    static void SpaltenNachKopfUndZellen(vb::FlexGrid* liste);
    // The control's column pair is the one of its block that takes the spare width (a form's
    // preview beside its lists).
    static void StrecktAllein(QWidget* steuerelement);

private:
    struct Block;
    Block& block();
    Block& zeilenblock();  // the block the next row goes into
    template <typename T>
    T* anlegen(const QString& name);
    void einfuegen(QWidget* w, const QString& name, const QString& beschriftung, const Optionen& o);
    void zeile(QWidget* steuerelement, const QString& beschriftung, const Optionen& o, bool streckt = false);
    QGridLayout* raster(Block& b);
    void blockAbschliessen(Block& b);

    QWidget* m_fenster;
    std::vector<Block> m_bloecke;
};
