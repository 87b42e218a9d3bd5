#pragma once
// The one key filter of the program's standard text boxes. Each typed character passes through
// TasteFiltern before the box takes it; the field type decides what the box admits.
//
// Field type: a standard text box is a QLineEdit carrying its type in the dynamic property "Tag"
// (QObject::setProperty("Tag", "B9999")), the same property the window set-up reads its layout
// data from ("TYP#layout"). Only the part before the first "#" is the type; case does not matter.
//
// Key codes are the runtime's character codes (Windows-1252, Enter 13, Backspace 8), as
// vb::KeyAsciiAusTaste gives them (platform/VbTasten.h). On return the code is 0 (refused),
// unchanged, or the character to insert instead (a capital, the decimal separator, ...).
// The filter never shows a message and changes nothing on the box; only date fields beep. The
// hooks below (FilterEinhaengen) beep for every typed character the filter refuses, so that no
// key is dropped without the user hearing it.
#include <QString>

class QLineEdit;
class OrvTextBox;

namespace basNET {

// What the filter reads of a text box.
struct Textfeld {
    QString tag;          // the field type (and layout data after "#")
    QString text;
    int maxLength = 0;    // 0 = no limit
    int selStart = 0;
    int selLength = 0;
};

// The box's state as the filter sees it. A QLineEdit's "no limit" (32767) reads as 0.
Textfeld TextfeldVon(const QLineEdit* feld);

void TasteFiltern(int& keyAscii, const Textfeld& feld);
void TasteFiltern(int& keyAscii, const QLineEdit* feld);

// Sets the code to 0 unless it is one of Ä ä Ö ö Ü ü ß.
void UmlautZulassen(int& keyAscii);

// Hooks the filter into a box: every typed character passes through TasteFiltern; a refused one
// is dropped, a changed one is typed in its changed form. Keys that type nothing (arrows,
// Delete, shortcuts) and Backspace are left to the box.
void FilterEinhaengen(QLineEdit* feld);
// The same for an input field of the control library (its Tag likewise a dynamic property "Tag"
// on the OrvTextBox): the filter runs in the field's KeyPress, after the field's own format.
void FilterEinhaengen(OrvTextBox* feld);

// Called where a date field beeps (replaceable for tests; the default rings the bell).
using Signalton = void (*)();
Signalton SignaltonSetzen(Signalton ton);

} // namespace basNET
