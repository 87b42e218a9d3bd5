#pragma once
// The general database `LohnAllgemein.mdb` of a working directory: folders and users, the
// data-processor record, the outbox of the social-insurance exchange and its schema version.
// The start routine creates it when missing and checks and upgrades it at every start; these are
// its routines for that, in the module of the start routine.
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"

#include <cstdint>
#include <span>

namespace basStart {

inline constexpr const char* kAllgemeineDBDatei = "LohnAllgemein.mdb";
// The schema version of the general database.
inline constexpr int16_t kAllgemeineDBVersion = 2;

// The tables of the general database at the current version, in creation order.
std::span<const basDatenbanken::TabellenSchema> AllgemeinSchema();

// Creates the complete general database at `pfad` (which must not exist): its four tables, version
// 1 and the 200 rows of `OrdnerBenutzer`, the administrator's password stored as a hash. The file
// is made under a temporary name and renamed into place only when complete; temporary files of an
// earlier creation that was cut off are removed first. Throws DatenbankFehler.
void AllgemeineDBAnlegen(const QString& pfad);

// Opens the file, creates a missing `DBVersion` (version 0), upgrades to version 1 and turns
// passwords still stored in clear into hashes. When the upgrade fails it shows "Die
// Datenbank-Anpassung der Allgemeinen_DB ist fehlgeschlagen bitte starten Sie Orv-Lohn nochmals!"
// (critical) and returns false: the caller ends the program, the next start tries again.
// Errors of the engine outside the upgrade throw DatenbankFehler; so does a damaged file (empty,
// cut off, no database), which is then left as it is.
bool AllgemeineDBPruefen(const QString& pfad);

// Creates `DBVersion` with its one row: version 1 for a new database, else 0.
void TabelleDBVersionAnlegen(Datenbank& db, bool neu);

// The step from version 0 to 1 in one transaction; true when the file is at version 1 afterwards.
bool AllgemeineDBVersion1(Datenbank& db, int16_t gespeicherteVersion);
// The step to version 2 (the column of the master login word, empty) in one transaction.
bool AllgemeineDBVersion2(Datenbank& db, int16_t gespeicherteVersion);

} // namespace basStart
