#pragma once
// The window half of basLohn: setting up a window for its layout, and the help pane.
//
// A window is a QWidget whose dynamic property "Tag" holds its layout string: "#"-separated
// entries for the standard and the high-resolution layout (gHoheAufloesung -1), each
// "height<width<" and optionally a grid font size (9 to 12): "7000<8925<#8000<10000<#". Its
// controls carry their layout in their own "Tag" (a vb::FlexGrid in its Tag()): "kind data#high-
// resolution placement#standard placement", a placement "height<width<top<left<", cut at a "+"
// (column widths of the grid helpers follow it); "B0<" anywhere asks a frame for no border.
// Every measure is in twips, 15 to a pixel (vb::FlexGrid::PixelAusTwips). The window's size is
// that of its QMdiSubWindow when it sits in one.
//
// The help box is the window's read-only QTextEdit "txtKommentar" along its bottom edge; each new
// content is put in as one change (its textChanged comes once, when the content is complete). It shows
// the short hint of the window or of the focused field (hint markup: "|" line break, "[...]"
// bold, "<...>" bold dark blue) and, after F1, the extended help topic of the window. It lies
// outside the window's layouts (they would move it) and is raised over the controls. A routine
// finding no help box leaves the box alone and does the rest of its work.
#include <QPointer>
#include <QString>
#include <cstdint>

class QTextEdit;
class QWidget;

namespace basLohn {

// Sizes the window and centres it in the main window's client area (the MDI area's viewport; for
// a dialog, a window of its own with a parent, the MDI area of its opener's main window on the
// screen; else the parent widget, else the screen's available area), places its controls for the current
// layout, sets the grid font size, prepares and finishes every grid not tagged "X"
// (basScrolllisten), and places the help box: left 15, height 540, top window height - 1070,
// width window width - 170. A window whose Tag lacks the current layout keeps its size.
void FormularEinrichten(QWidget* fenster);

// The window's current outer height and width in twips (the layout's values while the window
// still has the size the set-up gave it).
int32_t FensterHoehe(const QWidget* fenster);
int32_t FensterBreite(const QWidget* fenster);

// The hint as the help box's RTF document; `hinweis` is not changed.
QString HinweisAlsRtf(const QString& hinweis);

// Shows the hint (box height 540, 700 high-resolution, top window height - (height + 500)), brings
// the box to the front, closes the figure viewer, and remembers the window's focused control in
// `letztesSteuerelement` unless the window is hidden, has no focused control, or the box has it.
void HinweisAnzeigen(QWidget* fenster, const QString& hinweis, QPointer<QWidget>& letztesSteuerelement);
// A field's refusal in the help pane, shown as HinweisAnzeigen shows a hint, and remembered with the
// field it is about (its address only, never read; null for a field that tells no end), so that it
// says what is true now: VerweigerungBeendet shows `hinweis` in its place once the field takes its
// text, while the pane still shows it; a hint shown again later asks VerweigerungAngezeigt first.
void VerweigerungAnzeigen(QWidget* fenster, const QString& grund, const QObject* feld,
                          QPointer<QWidget>& letztesSteuerelement);
void VerweigerungBeendet(QWidget* fenster, const QObject* feld, const QString& hinweis,
                         QPointer<QWidget>& letztesSteuerelement);
// Whether the help pane still shows the refusal last shown there (nothing else shown since).
bool VerweigerungAngezeigt(const QWidget* fenster);
// Shows the hint again at top window height - 1000 (- 1200 high-resolution); remembers nothing.
void HinweisErneutAnzeigen(QWidget* fenster, const QString& hinweis);
// Places the help box again for the window's present size (OrvFormular calls it on every resize):
// its top keeps the distance in pixels from the window's bottom edge, and its width the distance
// from the right edge, that it had when it was last placed (short hint or extended help), whether
// the box is visible at the moment or not. The edges are those of the window's frame, whose
// height the placing routines count (a box placed before the window went into its frame keeps its
// distance from the window's own edges). Nothing happens before the box was placed once.
void HilfeboxNachfuehren(QWidget* fenster);
// Whether the help box shows the extended help (F1) at the moment.
bool ErweiterteHilfeOffen(const QWidget* fenster);
// F1: between the short hint `hinweistext` and the extended help topic (box height 3000 at window
// height - 3300). The extended help is recognised by the place the box was last given.
void HilfeUmschalten(QWidget* fenster, const QString& hinweistext, uint8_t kapitel, uint8_t abschnitt,
                     uint8_t thema);
// On activation: the focus back to the remembered control (when visible and enabled), or, without
// one or with the window minimised, the window's hint shown again, unless the box shows the
// extended help (it stays, as when the window is maximised). Never fails.
void FokusZurueckgeben(QWidget* fenster, QPointer<QWidget>& letztesSteuerelement, const QString& hinweistext);
// A click in the help box: the figure referenced at the caret is shown; else the hint is shown
// again and the remembered control gets the focus back.
void AbbildungOderHinweisZeigen(QWidget* fenster, QTextEdit* box, const QString& hinweistext,
                                QPointer<QWidget>& letztesSteuerelement);

} // namespace basLohn
