#pragma once
// The current context of the running program, read everywhere: working directory, folder, user,
// firm, accounting month and year, the database connections, the open mode of the next window.
// Subsystems keep further globals of their own in their own headers.
#include <QString>
#include <cstdint>

extern QString gArbeitsverzeichnis;      // with trailing separator
extern int16_t gOrdner;                  // 1 to 200
extern int16_t gBenutzer;                // 1 to 100
extern int16_t gBetrieb;                 // 0 or 1 to 20 (21 = whole enterprise)
extern int16_t gAbrechnungsmonat;        // 1 to 12
extern int16_t gAbrechnungsjahr;         // 2001 to 2010
extern QString gVerbindungOrdnerDB;      // path of the open folder database
extern QString gVerbindungAllgemeinDB;   // path of LohnAllgemein.mdb
extern bool gInKopie;                    // working in the trial copy of the data
extern int16_t gOeffnungsmodus;          // open mode handed to the next window
extern int16_t gAngemeldet;              // 1 after a login (or a start without login), 0 while locked
extern QString gDruckername;
extern QString gComputername;
extern QString gProgrammverzeichnis;     // where the program's own files lie
extern QString gDateipraefix;            // "LohnE", for the accounting year 2001 "Lohn"
// The hand-over to the directory chooser: the directory the calling window hands over, the code of
// that window (each window with a directory box sets its own when it is loaded), and for the
// folders window which of its boxes is filled (0 to 5 the working directories, 6 the update one).
extern QString gVerzeichnisAuswahl;
extern uint8_t gVerzeichnisAufrufer;
extern uint8_t gVerzeichnisZeile;

// Resets every context value to its state before the start routine ran. Each subsystem that
// keeps globals registers its own reset here, so one call clears them all (tests call it).
void KontextZuruecksetzen();
void KontextRuecksetzerRegistrieren(void (*ruecksetzer)());
