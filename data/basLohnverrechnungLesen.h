#pragma once
// Opening a folder: makes the folder of the current context (gArbeitsverzeichnis, gOrdner,
// gAbrechnungsjahr, gInKopie) the open folder of the running program. The database file is found
// or created, completed and upgraded; then the firm settings, the statutory values of the year,
// the employee index and the pay types are loaded, the station is registered and the main window
// refreshed. No connection stays open: gVerbindungOrdnerDB names the file every window opens.
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

extern int16_t gOrdnerDBNeuAngelegt;   // -1 when the last opening created the file
extern int16_t gOrdnerDBVersion;       // schema version read by the last opening
extern QString gGebuehrenDatei;        // fee file of the sick-note register ("Geb2010_7.Dat")
extern uint8_t gAnzahlBetriebeImJahr;  // firms with payroll accounts in the year, at least 1

namespace basLohnverrechnungLesen {

// The opening failed in a way that ends the program; the message was shown already.
class ProgrammBeenden : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ProgrammBeenden when the file stays busy or its upgrade fails; other errors (file or
// database) pass to the caller as they are.
void OrdnerDatenbankOeffnen();

// True when the database file can be opened and read at this moment.
bool DatenbankAnsprechbar(const QString& pfad);

// The directory of the folder's files: the working directory, or its "Kopien/" in the trial copy.
QString OrdnerVerzeichnis();
// "Geb2010_7.Dat" from 2005, "Geb7.Dat" before.
QString GebuehrenDateiname(int16_t jahr, int16_t ordner);

// What the opening tells the main window: its refresh (caption, menus, toolbar fields, background)
// and, after it created a folder, the firm window. The main window registers them.
void HauptfensterAktualisierenSetzen(std::function<void()> aktualisieren);
void FirmenfensterZeigenSetzen(std::function<void()> zeigen);

// Seconds between two probes of a busy file (2 by default; tests shorten it).
void WartezeitBelegtSetzen(double sekunden);

} // namespace basLohnverrechnungLesen
