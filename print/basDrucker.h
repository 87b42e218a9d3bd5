#pragma once
// The printer helpers around the print control: which installed printers may be offered, the
// bins and paper sizes of a printer for two combo boxes, and the standard start of every report
// (DruckBeginnen): the installation's printer, paper size and bin, preview or paper, orientation,
// preview size, the job's start, the standard font and line width, and the page-header text
// gDruckKopfzeile that the windows print at the top of their pages.
#include <QString>
#include <cstdint>
#include <functional>

class OrvDrucker;
class QComboBox;

// The page-header text of the job started last by DruckBeginnen.
extern QString gDruckKopfzeile;

namespace basDrucker {

// Whether the printer may be offered in a printer list: always, unless the installation's setting
// "PrinterTerminalBug" reads 1; then only when the printer's current paper size reads other than 0.
bool DruckerVerwendbar(const QString& druckername);

// Empties both combo boxes and fills them with the printer's bins and paper sizes (the name shown,
// the drivers' code as item data), selecting the printer's current bin and size, else the first
// entry. A printer that is not there leaves both empty.
void SchaechteUndFormateFuellen(const QString& druckername, QComboBox* schaechte, QComboBox* formate);

// The standard start of a report on the control (either face: OrvDrucker or Drucker).
//   bVorschau     true: the preview in the control; false: paper
//   yAusrichtung  0 portrait, 1 landscape, other values keep the control's orientation
//   ySchriftart   0 "Arial", 1 "Times", other values set no font
//   yDarstellung  preview size: 0 page width, 1 natural size, 2..50 keep the control's mode,
//                 51 natural size, 52..255 that zoom percent; printing turns 0 into 1 (handed back)
// The last two arguments are taken and not read, as the callers pass them.
// False (nothing started) when no printer is set up (after a message) or the control refused the job.
bool DruckBeginnen(OrvDrucker& dru, bool bVorschau, uint8_t yAusrichtung, uint8_t ySchriftart,
                   uint8_t& yDarstellung, uint8_t yFrei1 = 0, uint8_t yFrei2 = 0);

// The main window's firm field as the prints read it: whether it is shown and its whole number.
struct Betriebsfeld {
    bool sichtbar = false;
    int wert = 0;
};
// The main window registers where the field is read; without a registration it counts as hidden.
void BetriebsfeldQuelleSetzen(std::function<Betriebsfeld()> quelle);
Betriebsfeld BetriebsfeldLesen();

// The header text of DruckBeginnen for the current folder and firm.
QString Kopfzeile();

} // namespace basDrucker
