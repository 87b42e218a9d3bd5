#pragma once
// A scripted answer given as a real message box gives it: the box takes the activation while it
// is answered, so the window's focus field loses the focus then, and after the answer the
// activation goes back to the window later, when the events that follow are processed, not before
// the call returns. A window step that waits for that focus event to arrive fails here as it
// fails the clerk. On in every offscreen run; ORV_TESTS_MODAL=0 answers at once.
#include "platform/MsgBox.h"

class QWidget;

namespace orvtest {

vb::MsgBoxResponder WieModal(vb::MsgBoxResponder antwort);

// The stand-in box's object name: a test that answers the modal dialogs it meets leaves it to the
// scripted answer.
inline constexpr const char* kModalerKasten = "Meldungsfenster";

// Whether the widget has the focus once its window has the activation back from a box: the window
// system hands it back queued, as a real modal box leaves it, so a test looks after it came.
bool FokusNachKasten(const QWidget* w);
// The control with the focus once the activation came back from a box.
QWidget* FokusfeldNachKasten();

} // namespace orvtest
