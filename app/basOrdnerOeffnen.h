#pragma once
// Opening a folder: makes the folder of the current context (gArbeitsverzeichnis, gOrdner,
// gAbrechnungsjahr, gInKopie) the open folder of the running program. The database file is found
// or created, completed and upgraded; then the firm settings, the statutory values of the year,
// the employee index and the pay types are loaded, the station is registered and the main window
// refreshed. No connection stays open: gVerbindungOrdnerDB names the file every window opens.
//
// It sits above the subsystems whose values it loads, so that none of them has to know the others.
#include "platform/Fehler.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace basOrdnerOeffnen {

// The opening failed in a way that ends the program: its text is the message the caller shows
// (basFehler::FehlerMelden) before it ends.
class ProgrammBeenden : public OrvMeldung {
public:
    using OrvMeldung::OrvMeldung;
};

// Throws ProgrammBeenden when the file stays busy or its upgrade fails; other errors (file or
// database) pass to the caller as they are. Only the wait for a busy file asks the user.
void OrdnerDatenbankOeffnen();

// What the opening tells the main window: its refresh (caption, menus, toolbar fields, background)
// and, after it created a folder, the firm window. The main window registers them.
void HauptfensterAktualisierenSetzen(std::function<void()> aktualisieren);
void FirmenfensterZeigenSetzen(std::function<void()> zeigen);

// Seconds between two probes of a busy file (2 by default; tests shorten it).
void WartezeitBelegtSetzen(double sekunden);

} // namespace basOrdnerOeffnen
