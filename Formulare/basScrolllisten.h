#pragma once
// The same behaviour for every list grid (vb::FlexGrid): prepared before it is filled, finished
// afterwards (column widths, colours, highlight mode, hidden columns, selected row), the key of
// the selected row, sorting by a clicked header, the last row in red, and the arrow and page
// keys. Much of it is driven by the grid's Tag, "display items#high-resolution layout#standard
// layout", display items separated by "<": "H0<"/"H1<" at the start (highlight unchanged / only
// with focus), colour items ("grün2", "grau0", "rot1"), sort items ("Sort3/D"). The last column
// is always hidden (a row colour code 1 teal, 2 red, 3 dark blue when narrow); with "SORT" in the
// Tag the second column from the right is hidden too and takes the sort values.
#include <QStringList>

#include <cstdint>
#include <vector>

class QComboBox;
class QTextEdit;
class QWidget;
namespace vb { class FlexGrid; }

namespace basScrolllisten {

// Empties the grid to its header row, sets the selection colours and the column widths of the
// current layout. `redrawAus` -1: painting stops until ListeAbschliessen; otherwise the
// highlighting is switched off.
void ListeVorbereiten(vb::FlexGrid* grid, int redrawAus);
// Colours, highlight mode, hidden columns, the row to select (0 = none) scrolled to the top and
// selected over its full width; painting on again.
void ListeAbschliessen(vb::FlexGrid* grid, int zeile);
// Fills the grid with `zeilen` (one row each, the cells joined by TAB) between ListeVorbereiten
// (painting off) and ListeAbschliessen (row 1 selected); `daten[i]` becomes row i's RowData.
void ZeilenSetzen(vb::FlexGrid* grid, const std::vector<QStringList>& zeilen, const std::vector<int>& daten = {});
// The number in column 0 of the selected row, 0 when no data row is selected.
int32_t SchluesselDerZeile(const vb::FlexGrid* grid);
// Sorts the data rows by the column under x (twips); `summenzeilen` rows at the end stay where they
// are; the right button (2) sorts descending. A column without a sort item is refused with a message.
void SpalteSortieren(vb::FlexGrid* grid, double x, uint8_t summenzeilen, int knopf);
// The text of the last row in red.
void LetzteZeileMarkieren(vb::FlexGrid* grid);
// Column colours from the Tag, row text colours from the narrow last column.
void SpaltenFaerben(vb::FlexGrid* grid);
// Widens the column to its longest text, never narrower than it is: a description cut while the
// grid has room beside it says less than the grid could.
void SpalteAnTextAnpassen(vb::FlexGrid* grid, int spalte);
// Up, Down, PageUp, PageDown move the selected row; Up and Down clear the key code when they moved.
void TastenNavigation(vb::FlexGrid* grid, int& keyCode);

// The font boxes of a window's rich-text toolbar (basRichtext): its "comFontname" gets the screen
// fonts collected at the start (gSchriftarten), its "comFontSize" the sizes 8 to 12, 14 to 28 in
// steps of 2, 36 and 48.
void SchriftlistenFuellen(QWidget* fenster);
// Applies the chosen font name of the box to the selection of the text box, when an entry is
// chosen and the selection's font differs from it.
void SchriftartSetzen(QComboBox* comFontname, QTextEdit* txt);

} // namespace basScrolllisten
