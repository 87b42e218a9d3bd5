#pragma once
// The external backup of the open folder: one archive of the folder's files in a directory the
// user picks. The archive is written from a snapshot taken under the folder's write lock (the
// database copied by SQLite, the status file copied), so other stations may go on working while
// it is written and it restores consistent. The folder's status file notes how far the payroll
// accounts had grown at the last external backup and whether the data go to tape daily.
#include "platform/ZipArchiv.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

namespace ExterneSicherung {

// "LohnE005, Stand 12.03.2010.SIC"
QString Archivname(const QString& dateipraefix, int16_t ordner, const QDate& tag);

// "DatenFibu", "DatenFakt" or "DatenLohn" when the directory lies in one of them (the first that
// matches), else "".
QString VerbotenerOrdner(const QString& verzeichnis);
QString VerbotenMeldung(const QString& ordner);

// The write test of the target (Pfade::Schreibprobe): a file of a new name created with a blank
// line, made durable and deleted; no file that was there before is touched, but for the probe
// files an earlier test killed in the middle left there (regular files of this user of exactly
// that name, unchanged for a minute, never through a link). 0 or the file error number.
int Schreibtest(const QString& lokalesVerzeichnis);
// The message for a target directory the backup cannot write to: the directory and the reason of
// the file error number (76 missing, 70 write-protected medium, 75 access denied, 61 full, ...).
QString ZielNichtBeschreibbar(const QString& verzeichnis, int nummer);

// Record 1 of the folder's status file: the last `Lohnkonten` ID at the last external backup
// (bytes 24 to 27) and the tape switch (bytes 28 and 29).
inline constexpr int kStatusLetzteSicherungID = 24;
inline constexpr int kStatusBandsicherung = 28;
int32_t LetzteSicherungID(const QString& statusdatei);
bool Bandsicherung(const QString& statusdatei);
void BandsicherungSetzen(const QString& statusdatei, bool band);

struct Auftrag {
    QString arbeitsverzeichnis;  // local, with the final "/"
    int16_t ordner = 0;
    int16_t jahr = 0;
    QString archiv;              // the archive's full local path
    ZipArchiv::Fortschritt fortschritt;
};
struct Ergebnis {
    ZipArchiv::Ergebnis archiv = ZipArchiv::Ergebnis::Fertig;
    int32_t letzteID = 0;  // the last `Lohnkonten` ID of the snapshot
};
// Takes the snapshot under the lock, frees the lock, writes the archive from the snapshot and,
// when it is complete, notes the ID in the live status file. The snapshot goes into a directory of
// its own in the working directory, or, when that disk has no room or may not be written, in the
// archive's directory or the user's cache. Throws OrvFehler when the snapshot cannot be made
// anywhere (nothing written then; the message names the working directory).
Ergebnis Sichern(const Auftrag& auftrag);

} // namespace ExterneSicherung
