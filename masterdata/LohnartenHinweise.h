#pragma once
// The hints of the pay-type window by number, and the extended help topic of each tab.
#include <QString>

namespace LohnartenHinweise {

// The text of hint n in hint markup ("[...]" bold); the empty text for 0 and numbers without one.
QString Hinweis(int n);
// The topic of the extended help (chapter 2, section 2) for tab 0 to 3.
int HilfeThema(int reiter);

} // namespace LohnartenHinweise
