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
// hooks below (FilterEinhaengen) beep for every typed character the filter refuses and show why,
// so that no key is dropped without the user hearing and seeing it.
#include <QString>

class QLineEdit;
class QWidget;
class OrvTextBox;

namespace basNET {

// What the filter reads of a text box.
struct Textfeld {
    QString tag;          // the field type (and layout data after "#")
    QString text;
    int maxLength = 0;    // 0 = no limit
    int selStart = 0;
    int selLength = 0;
    // Where the decimal comma stands when it was typed as a full stop (-1: nowhere); a hooked box
    // keeps it between its keys, so that the third digit after it makes it a thousands point.
    int kommaAusPunkt = -1;
};

// A key as the filter takes it: the code (0 refused), and in an amount field with up to two
// decimals what the amount rule of the input fields (OrvTextBoxLogik::TasteAuswerten) made of it:
// the comma that becomes a thousands point before the key goes in, and whether the inserted comma
// was typed as a full stop.
// A refused printable key also says why, in the user's words (`grund`), and whether the key stands
// as typed, the field then not taking its text (`halten`: numbers and amounts, where a dropped key
// leaves another number); `grenze`: an amount refused only for being above its type's largest
// amount (a hooked field lets it stand, refused as a whole).
struct Taste {
    int code = 0;
    int tausender = -1;
    bool kommaAusPunkt = false;
    QString grund;
    bool halten = false;
    bool grenze = false;
};
Taste TasteAuswerten(int keyAscii, const Textfeld& feld);

// Whether the field type is an amount that the filter types by the amount rule (two decimals,
// thousands points, the decimal comma): "B", "B9999", "B+", "Skontoprozent", "Steuersatz"; not
// "Kurs" (any number of decimals, every point is the comma) and not in a system whose decimal
// separator is the point. Its largest amount in `hoechstwert`, and the most characters it takes
// without thousands points in `laenge` (0: the text box's own length).
bool Betragstyp(const QString& tag, double* hoechstwert = nullptr, int* laenge = nullptr);

// The box's state as the filter sees it. A QLineEdit's "no limit" (32767) reads as 0.
Textfeld TextfeldVon(const QLineEdit* feld);

void TasteFiltern(int& keyAscii, const Textfeld& feld);
void TasteFiltern(int& keyAscii, const QLineEdit* feld);

// Sets the code to 0 unless it is one of Ä ä Ö ö Ü ü ß.
void UmlautZulassen(int& keyAscii);

// Hooks the filter into a box: every typed character passes through TasteFiltern; a changed one is
// typed in its changed form. A key refused in a number, amount or date box stands as typed, with a
// beep (a date's impossible digit too: "31.13" is never left as "31.1"):
// the box shows what was typed, marked (OrvTextBox::Markieren), its reason in the window's help
// pane, and does not take its text (TextGrund) until the clerk mends it. A text box drops a key it
// refuses and says why. Keys that type nothing (arrows, Delete, shortcuts) and Backspace are left
// to the box. An amount box (Betragstyp) types by the amount rule, so "1.952,39", "3.100" and
// "1.000.000,00" are the amounts typed. The box's own length becomes the filter's, so that a digit
// beyond it stands, marked.
void FilterEinhaengen(QLineEdit* feld);
// The same for an input field of the control library (its Tag likewise a dynamic property "Tag"
// on the OrvTextBox): the filter runs in the field's KeyPress, after the field's own format, and
// judges the field's text as a whole (OrvTextBox::setTextpruefung). An amount type gives the field
// its largest amount as MaxValue: an amount typed above it stands as typed, refused with the limit
// in words.
void FilterEinhaengen(OrvTextBox* feld);

// Why a number or amount box of the type does not take a text, as if it were typed key by key
// into the empty box (the first key the filter refuses, an amount it cannot read back, one above
// the type's largest amount); a date box one that gives no calendar date as its readers complete
// it (OrvTextBoxLogik::DatumGrund) or a year outside the type's window; empty when it takes it.
// Text types take every text here.
QString TextGrund(const QString& tag, const QString& text, int maxLength);
// The reason the box's mark follows while the clerk types: TextGrund, except that a date is judged
// only by what it can no longer become ("31.13", "32.", a fifth year digit), so that "5" and "5."
// on the way to "5.3.2008" are not marked.
QString TippGrund(const QString& tag, const QString& text, int maxLength);
// Why a field does not take its present text: an OrvTextBox (also one hooked here) or a QLineEdit
// hooked here, as typed since the program last set it; empty when it takes it.
QString Verweigerungsgrund(const QWidget* feld);
bool TasteVerweigert(const QWidget* feld);
// The window's own check refuses the field's present text (an OrvTextBox, its inner box or a
// QLineEdit hooked here): it stands marked with `grund` until the clerk changes it.
void FensterVerweigern(QWidget* feld, const QString& grund);

// Called where a date field beeps (replaceable for tests; the default rings the bell).
using Signalton = void (*)();
Signalton SignaltonSetzen(Signalton ton);
// Rings it: a key the program refuses (a window's access key that cannot be pressed now).
void SignaltonGeben();

} // namespace basNET
