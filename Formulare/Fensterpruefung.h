#pragma once
// A window's check of a field on leaving that says why in a box of its own (the labour-cost
// window's cost centre without a name): the text it refuses stands as typed, marked with the box's
// words, until the clerk changes it, instead of being emptied or set back. The field is held once
// (OrvTextBox::Validate), and the box comes once for a text, not again at the next leave.
#include <QString>

#include <functional>

class OrvTextBox;

namespace Fensterpruefung {

// `grund` answers the box's words for the field's present text, empty when the window takes it; it
// is asked only while the field's own rules take the text.
void MitMeldung(OrvTextBox* feld, std::function<QString()> grund);

} // namespace Fensterpruefung
