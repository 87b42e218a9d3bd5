#pragma once
// What a check box asks before its handler runs, when the handler reads or writes input fields (a
// box that fills months, enables fields, recomputes): the fields' own judgement of their texts
// (Feldwert.h). While one of them does not take its text, the handler does nothing at all.
#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace Feldwert {

// After a click on the box (its state already changed): true when every field takes its text;
// else the click is undone (the box shows its state before it, its signals held, so no handler
// runs), a message box names the field as `Pruefen` does, and the answer is false.
bool KlickPruefen(QAbstractButton* kaestchen, std::initializer_list<QWidget*> felder);

} // namespace Feldwert
