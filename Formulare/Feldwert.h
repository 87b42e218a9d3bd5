#pragma once
// What a handler may read of an input field: only a text the field itself takes. A field keeps the
// focus when its text is no amount it accepts ("1.000.00" left by a refused key, an amount above
// its limit), but a change handler has already run on every key and a button can still be clicked
// meanwhile; read through these routines, neither computes with the refused text.
//
// A field is an OrvTextBox (its inner text box counts as the field) or a standard text box
// (QLineEdit) with its field type in the dynamic property "Tag" (Formulare/basNET.h). The rules are
// those the field works by: the amount rule and the limit of its key-filter type
// (basNET::Betragstyp), the amount format and the check of the input field
// (OrvTextBoxLogik::BetragLesbar and the field's MaxValue). A minimum or a required input stays the
// host's check (OrvTextBox::EingabeFalsch). A field that holds a refused key (basNET::TasteVerweigert)
// takes nothing until its text is typed again or confirmed. Nothing here shows a message box.
#include <QString>

#include <optional>

class OrvTextBox;
class QWidget;

namespace Feldwert {

// Why the field does not take its present text, in words for the help pane; empty when it does
// (an empty text is taken unless the field requires an input).
QString Grund(const QWidget* feld);
// Whether the field takes its present text.
bool Angenommen(const QWidget* feld);
// The amount the field holds (0 for an empty text); nothing while the field does not take its text.
std::optional<double> Betrag(const QWidget* feld);
// For a button that reads the field: true when the field takes its text; else the focus goes to the
// field, its window's help pane says why, and the answer is false (the button then does nothing).
bool Pruefen(QWidget* feld);
// Leaving the field: a text it does not take keeps the focus, and the reason goes to the help pane
// (the field's Validate refuses, as the key filter's amount types do).
void BeimVerlassenPruefen(OrvTextBox* feld);
// The same for every amount field of a window (typed as an amount, or by its key-filter type).
void BetraegeBeimVerlassenPruefen(QWidget* fenster);
// The same as Pruefen for every enabled input field of a window (a save reads them all): the first field that
// does not take its text is pointed at (its page brought to the front) and the answer is false.
bool AllePruefen(QWidget* fenster);

} // namespace Feldwert
