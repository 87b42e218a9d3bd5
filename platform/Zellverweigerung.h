#pragma once
// A cell of a grid that its window holds refused: the window's cell editor wrote into it a text the
// editor does not take (typed, marked, with its reason), so that the row keeps what the clerk typed.
// Until the editor takes a text again or the program writes the cell anew, whoever reads the cell
// through FlexGrid::TextMatrix sets off the field trap (platform/Feldfalle.h) as for a refused
// field: a sum, a list, a print or a file that reads the grid would work with a text the clerk has
// not given. The window's own code that puts the typed text back into the editor, or names it in a
// box, reads it through Angezeigt.
//
// The refusal is held on the cell itself, so it moves with the cell when rows are sorted, inserted
// or removed, and ends when the grid is emptied.
#include <QString>
#include <QtCore/qnamespace.h>

namespace vb {
class FlexGrid;
}

namespace Zellverweigerung {

// Where the cell keeps the reason (the grid's TextMatrix asks it).
inline constexpr int kRolle = Qt::UserRole + 79;


// The window holds the cell refused for `grund` (empty: the cell takes its text again). A cell
// without text takes it: there is nothing to hold.
void Setzen(vb::FlexGrid& gitter, int row, int col, const QString& grund);
// Why the window holds the cell refused; empty when it does not.
QString Grund(const vb::FlexGrid& gitter, int row, int col);
// The cell's text as it stands, refused or not, without the trap (the window's own editor and box).
QString Angezeigt(const vb::FlexGrid& gitter, int row, int col);

} // namespace Zellverweigerung
