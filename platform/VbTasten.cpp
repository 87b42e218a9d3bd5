/*
 * Converts between Qt's key and mouse values and the numbers of the BASIC runtime; the functions
 * keep no state. One key press yields separate values: KeyCodeAusTaste identifies the key,
 * ShiftAusModifiern the held modifiers and KeyAsciiAusTaste the typed character. So "a" and "A"
 * share key code 65 but type 97 and 65. TasteAusKeyCode leads back from a code to a key.
 */
#include "platform/VbTasten.h"

#include <QKeyEvent>
#include <QStringEncoder>

namespace vb {

int KeyCodeAusTaste(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 48 + (k - Qt::Key_0);
    // Both sides number the function keys consecutively, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; the code stays 9, and the Shift shows only in
    // ShiftAusModifiern.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: return 0;
    }
}

// Not an exact inverse: 13 and 9 come back as Key_Return and Key_Tab, not as Key_Enter or
// Key_Backtab, and an unmapped code gives Key_unknown rather than 0.
Qt::Key TasteAusKeyCode(int c)
{
    if (c >= 65 && c <= 90)
        return Qt::Key(Qt::Key_A + (c - 65));
    if (c >= 48 && c <= 57)
        return Qt::Key(Qt::Key_0 + (c - 48));
    if (c >= vbKeyF1 && c < vbKeyF1 + 24)
        return Qt::Key(Qt::Key_F1 + (c - vbKeyF1));
    switch (c) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyTab: return Qt::Key_Tab;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyShift: return Qt::Key_Shift;
    case vbKeyControl: return Qt::Key_Control;
    case vbKeyMenu: return Qt::Key_Alt;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeySpace: return Qt::Key_Space;
    case vbKeyPageUp: return Qt::Key_PageUp;
    case vbKeyPageDown: return Qt::Key_PageDown;
    case vbKeyEnd: return Qt::Key_End;
    case vbKeyHome: return Qt::Key_Home;
    case vbKeyLeft: return Qt::Key_Left;
    case vbKeyUp: return Qt::Key_Up;
    case vbKeyRight: return Qt::Key_Right;
    case vbKeyDown: return Qt::Key_Down;
    case vbKeyInsert: return Qt::Key_Insert;
    case vbKeyDelete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

int ShiftAusModifiern(Qt::KeyboardModifiers m)
{
    // Ctrl+Shift gives 1 | 2 = 3; other modifiers, such as Meta, leave the result unchanged.
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

int KeyAsciiAusTaste(const QKeyEvent* e)
{
    // Decided before the text is read, so these codes do not depend on the text the event carries.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const QChar c = t.at(0);
    if (c.unicode() < 128)
        return c.unicode();
    // "ä" (U+00E4) gives 228, and "€" (U+20AC) gives 128 rather than 8364.
    QStringEncoder enc("windows-1252");
    const QByteArray b = enc.encode(QString(c));
    // The cast keeps bytes from 128 up positive where char is signed; a character without a single
    // byte falls through to its UTF-16 value.
    if (!enc.hasError() && b.size() == 1)
        return static_cast<unsigned char>(b.at(0));
    return c.unicode();
}

int MausKnopf(Qt::MouseButtons b)
{
    // Buttons held together combine: left and right give 1 | 2 = 3.
    int k = 0;
    if (b & Qt::LeftButton)
        k |= vbLeftButton;
    if (b & Qt::RightButton)
        k |= vbRightButton;
    if (b & Qt::MiddleButton)
        k |= vbMiddleButton;
    return k;
}

} // namespace vb
