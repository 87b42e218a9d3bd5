#pragma once
// The cells of the text files that the program writes for spreadsheets (TAB and comma separated):
// a value never splits its row or column, and a text never becomes a formula when the file is
// opened. One rule for every such file.
#include <QChar>
#include <QString>

namespace Tabellenzelle {

// A cell that is no text (amount, date, number): TAB, CR, LF and the file's own separator
// become blanks, so the value stays in its cell.
QString Wert(const QString& wert, QChar trenner = u'\t');

// A text cell (a name, a caption, a booking text): as Wert, and a text whose first character
// after leading blanks and quotes would start a formula ("=", "+", "-", "@") is written with a
// leading apostrophe, which the spreadsheet shows as text and does not evaluate. The same holds
// for each part after a ";" or "," left in the cell: a spreadsheet that splits the row on that
// character (a comma file where the list separator is ";", a TAB file imported with "," or ";")
// makes a cell of it, so the apostrophe goes right after that character (";=1+1" becomes
// ";'=1+1").
QString Text(const QString& text, QChar trenner = u'\t');

// Whether a text would be read as the start of a formula (first character that is neither a
// blank nor a quote).
bool BeginntFormel(const QString& text);

} // namespace Tabellenzelle
