#pragma once
// One grid of the whole control library can be hooked at a time: every release of the left mouse
// button over it (cells or column captions, so the end of a column drag too) is relayed, after
// the grid has handled it, as MouseUp of the clsFlexGrid in gFlexGridRelais. The scroll list
// hooks its list grid while that has the focus, to keep the widths of its sum lines in step.
// Nothing is swallowed or changed: the grid sees every event as before.
#include "Steuerelemente/clsFlexGrid.h"

#include <QPointer>
#include <QWidget>

namespace basSteuerelemente {

// The object whose MouseUp the hook raises; set by the hooking control before it hooks.
extern QPointer<clsFlexGrid> gFlexGridRelais;

// Hooks the window (with its child windows) when none is hooked; otherwise does nothing.
void Einhaken(QWidget* fenster);
// Releases the hooked window; does nothing when none is hooked.
void Aushaken();
bool HookAktiv();
QWidget* HookFenster();

} // namespace basSteuerelemente
