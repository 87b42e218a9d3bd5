#pragma once
// Opening a folder: makes the folder of the current context (gArbeitsverzeichnis, gOrdner,
// gAbrechnungsjahr, gInKopie) the open folder of the running program. The database file is found
// or created, completed and upgraded; then the firm settings, the statutory values of the year,
// the employee index and the pay types are loaded, the station is registered and the main window
// refreshed. No connection stays open: gVerbindungOrdnerDB names the file every window opens.
//
// It sits above the subsystems whose values it loads, so that none of them has to know the others.
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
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

// The folder's database is there but this program cannot work with it: its upgrade failed, or a
// newer program wrote it (a version above kOrdnerDBVersion; nothing of it is written). Nothing of
// the folder is loaded. The program need not end: the main window stays up with only what brings
// a stand or a backup back ("&Ablage", "&Hilfe"), and a later opening that succeeds lifts this.
class OrdnerUnbrauchbar : public ProgrammBeenden {
public:
    using ProgrammBeenden::ProgrammBeenden;
};

// Throws ProgrammBeenden when the file stays busy or is damaged (empty, cut off, no database: it
// is then left untouched), OrdnerUnbrauchbar when its upgrade fails or it is newer than this
// program; other errors (file or database) pass to the caller as they are. Only the wait for a
// busy file asks the user. Temporary files that a cut-off creation or compaction of the file left
// beside it are removed first.
void OrdnerDatenbankOeffnen();

// True while the last opening ended with OrdnerUnbrauchbar: no folder is loaded, and the main
// window offers only the way to a stand or a restore.
bool OrdnerGesperrt();

// For a window or routine that reopens the folder after changing its files: the opening, and when
// it fails for good its message and the end of the program (through the main window's hook).
// False then. A folder this program cannot use (OrdnerUnbrauchbar) is told and the program stays
// up as after the first opening, so that another stand can still be brought back.
bool OrdnerNeuOeffnenOderBeenden();

// What the opening tells the main window: its refresh (caption, menus, toolbar fields, background)
// and, after it created a folder, the firm window. The main window registers them.
void HauptfensterAktualisierenSetzen(std::function<void()> aktualisieren);
void FirmenfensterZeigenSetzen(std::function<void()> zeigen);

// The text of the window that shows the upgrade of an older folder database.
inline constexpr const char* kAnpassungText = "Die Datenbank wird angepasst. Etwas Geduld bitte ...";
// What shows the upgrade: called when an upgrade begins, it shows its window and returns what the
// upgrade reports its progress to; the window goes when that function is destroyed, at the end of
// the upgrade. The main window registers it; without it nothing is shown.
using Anpassungsanzeige = std::function<basDatenbanken::Anpassungsfortschritt()>;
void AnpassungsanzeigeSetzen(Anpassungsanzeige anzeige);

// Seconds between two probes of a busy file (2 by default) and how long one probe waits for the
// lock of another station (as every connection does by default); tests shorten them.
void WartezeitBelegtSetzen(double sekunden, int probeMs = kWartezeitAndereStationMs);

} // namespace basOrdnerOeffnen
