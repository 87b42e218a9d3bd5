#pragma once
// The window's own check of a field (its Validate) runs when the field is left. An action can start
// without leaving it: a button pressed without taking the focus, a key the window handles, a page
// tab, a menu. While the clerk has typed into the field with the focus and its check has not run
// for that text, the check is pending: the text is one the window may still refuse (a month 13).
// An action that asks its fields (Feldwert) runs the pending check first, as leaving would; a read
// of the text before it (by any reader: the field's, its inner box's, Feldwert's) sets off the trap
// (platform/Feldfalle.h) as a read of a refused field does. The field's own events while the clerk
// types (its Change, KeyPress, GotFocus, its check itself) read it freely.
//
// Included by the field itself, by Feldwert, and by a window's key handler that decides a move by the
// field's text (Enter in the run window's pay-type number): an action asks Feldwert.
class QWidget;

namespace AusstehendePruefung {

// Whether the field (an input field or its inner box) has a pending check.
bool Ausstehend(const QWidget* feld);
// Runs the field's pending check as leaving it would, the focus staying where it is: false when the
// window refuses the text, which then stands refused with the window's reason as after a leave.
// `gesagt`: whether the check showed a box of its own. True when none was pending.
bool Nachholen(QWidget* feld, bool* gesagt = nullptr);
// The input field with the focus whose check is pending; none. With `fenster`, the focus of that
// window also while it does not have the activation (a box just answered has not given it back).
QWidget* ImFokus(const QWidget* fenster = nullptr);
// A read of the field's text: the trap, when its check is pending.
void Gelesen(const QWidget* feld);

} // namespace AusstehendePruefung
