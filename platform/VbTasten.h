#pragma once
// Key codes and shift states of the BASIC runtime, so key handlers read as they were designed
// ("KeyCode 40 = Down", "Shift 1 = Shift held") whatever the toolkit reports.
#include <Qt>

class QKeyEvent;

namespace vb {

enum KeyCodeConstants : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35,
    vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112,
};

enum ShiftConstants : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

enum MouseButtonConstants : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The runtime's key code of a key event (letters as capitals 65-90, digits 48-57, F1 = 112, ...);
// 0 for keys that have no such code.
int KeyCodeAusTaste(const QKeyEvent* e);
// The Qt key of such a key code (the reverse, for sending keys).
Qt::Key TasteAusKeyCode(int keyCode);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added up.
int ShiftAusModifiern(Qt::KeyboardModifiers m);
// The character code of a typed key (KeyPress): Enter 13, Esc 27, Backspace 8, Tab 9, a printable
// character its Windows-1252 code (or its Unicode value beyond that); 0 when the key types nothing.
int KeyAsciiAusTaste(const QKeyEvent* e);
int MausKnopf(Qt::MouseButtons b);

} // namespace vb
