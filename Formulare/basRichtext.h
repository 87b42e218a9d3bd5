#pragma once
// The rich-text toolbar that every window with a formatted text box carries (the notes, the
// letters): the toolbar "tlb" with its buttons by index and the font-name and font-size boxes
// "comFontname" and "comFontSize" in it, and the routines that carry out a button, show the
// selection's formatting and take the formatting keys. A window builds the toolbar with
// SymbolleisteAnlegen, fills the two boxes with basScrolllisten::SchriftlistenFuellen and ties box,
// toolbar and text together with Verbinden.
//
// The clipboard carries a selection as RTF ("text/rtf", the program's rich-text form) beside its
// plain text; pasting takes the RTF when there is one, else the plain text.
#include <QString>

class QAction;
class QComboBox;
class QMimeData;
class QTextCursor;
class QTextEdit;
class QToolBar;

namespace basRichtext {

// The toolbar's buttons by index; 3, 8 and 12 separate the groups.
enum Knopf : int {
    kTextbausteinOeffnen = 1,
    kTextbausteinSpeichern = 2,
    kLoeschen = 4,
    kAusschneiden = 5,
    kKopieren = 6,
    kEinfuegen = 7,
    kFett = 9,
    kKursiv = 10,
    kUnterstreichen = 11,
    kLinksbuendig = 13,
    kZentrieren = 14,
    kRechtsbuendig = 15,
};
inline constexpr int kKnoepfe = 15;

// The clipboard's rich-text format.
inline const QString kRtfFormat = QStringLiteral("text/rtf");

// The toolbar "tlb" with buttons 1 to 15 (their tooltips as the windows show them; the actions are
// named "tlb(1)" ... "tlb(15)"), followed by the combo boxes "comFontname" and "comFontSize".
QToolBar* SymbolleisteAnlegen(QWidget* eltern = nullptr);
// Button `index` of the toolbar; nullptr for a separator or an index the toolbar has not.
QAction* Knopf(const QToolBar* tlb, int index);
// The index of a button of the toolbar; 0 for anything else.
int KnopfIndex(const QAction* knopf);

// The selection's font name and size (of the place of the caret when nothing is selected); empty
// and 0 when the selection mixes fonts or sizes.
QString AuswahlSchriftart(const QTextEdit* txt);
double AuswahlSchriftgroesse(const QTextEdit* txt);

// Applies the chosen size of the box to the selection, when an entry is chosen and the selection's
// size differs from it.
void SchriftgroesseSetzen(QComboBox* comFontSize, QTextEdit* txt);
// Carries out a button: 4 delete, 5 cut, 6 copy, 7 paste, 9 to 11 bold, italic, underline by the
// button's pressed state, 13 to 15 the alignment of a pressed button (the other two released).
// Any other button does nothing.
void SymbolleisteKlick(QTextEdit* txt, QAction* knopf, QToolBar* tlb);
// Shows the selection's formatting: font name and size in the boxes (no entry when the selection
// mixes them or the list has none), buttons 4 to 6 enabled only with a selection, 9 to 11 pressed
// when the selection is wholly bold, italic, underlined, 13 to 15 by its alignment.
void AuswahlAnzeigen(QTextEdit* txt, QToolBar* tlb, QComboBox* comFontname, QComboBox* comFontSize);
// The formatting keys, only with Ctrl held (shift state 2, or 3 with Shift): F bold, K italic,
// U underline of the selection toggled, the matching button showing the new state. True when the
// key was one of them (the caller passes it no further).
bool TastenKuerzel(int shift, int keyCode, QTextEdit* txt, QToolBar* tlb);

// The selection as the clipboard takes it: RTF and plain text.
QMimeData* AuswahlAlsMimeDaten(const QTextCursor& auswahl);
// Replaces the cursor's selection by the clipboard's content: its RTF with its formatting when it
// has one, else its plain text. False when there is neither.
bool MimeDatenEinfuegen(QTextCursor& cursor, const QMimeData* daten);
bool MimeDatenLesbar(const QMimeData* daten);

// Ties a window's text box to the toolbar and its two boxes: a click on a button, a choice in a
// box, the formatting keys in the text, and the display of the selection's formatting whenever the
// text gets the focus or its selection changes.
void Verbinden(QTextEdit* txt, QToolBar* tlb, QComboBox* comFontname, QComboBox* comFontSize);

} // namespace basRichtext
