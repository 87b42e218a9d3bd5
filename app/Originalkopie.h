#pragma once
// The trial copy of a folder's data: the folder database and its status file under "Kopien/" of
// the working directory, in which a user tries things out and from which he returns to his own
// data. The window "Original / Kopie der Lohnverrechnung" asks; this module does the file work and
// the switch (gInKopie and the reopening of the folder).
//
// Files are never removed before their replacement is complete: a new copy is compacted into a
// file beside the old copy and renamed over it, and the copy's old status file is removed after
// that. A copy is not replaced or deleted while another station is registered in the folder: it
// may be working in that very copy, and a file it holds open would be taken from under it.
#include "platform/Fehler.h"

#include <QString>
#include <functional>

namespace Originalkopie {

// The four files of the current folder (gArbeitsverzeichnis, gOrdner, the year's file prefix).
struct Dateien {
    QString eigeneDatenbank;   // "LohnE7.mdb" in the working directory
    QString kopieDatenbank;    // the same under "Kopien/"
    QString eigeneSatzdatei;   // "LohnE7.Dat" in the working directory
    QString kopieSatzdatei;    // the same under "Kopien/"
};
Dateien DateienDesOrdners();

bool KopieVorhanden();

// The refusal while another station works in the folder.
inline constexpr const char* kAndereStation =
    "Die Kopie der Lohnverrechnung kann nicht ersetzt oder gelöscht werden, solange ein anderes Gerät (Benutzer) "
    "in diesem Ordner arbeitet. Bitte versuchen Sie es später nochmals.";
// True when another station is registered in the current folder.
bool AndereStationImOrdner();

// A new copy of the own data: the own database compacted into the copy's place, then the copy's
// status file removed (the opening of the copy makes a fresh one). Throws OrvMeldung kAndereStation
// when an existing copy would be replaced while another station is in the folder, OrvFehler when
// a file cannot be read or written: then the old copy and its status file stay as they were.
// Does not switch; see Umschalten.
void NeueKopieHerstellen();

// Deletes the copy and its status file. Throws as NeueKopieHerstellen; on a failure both stay.
void KopieLoeschen();

// Makes `inKopie` the side the program works in and opens the folder again. When that opening
// fails, the previous side is opened again and the error passes on (gInKopie as before).
void Umschalten(bool inKopie);

// Test support: what copies the own database into the copy's place (DatenbankKomprimierenNach
// unless set); empty restores it.
void KopiererSetzen(std::function<void(const QString& quelle, const QString& ziel)> kopierer);

} // namespace Originalkopie
