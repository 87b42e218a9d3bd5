#pragma once
// The record files by which several stations share one working directory (the write lock between
// stations and the change counters that read and write them are in Ordnersperre.h):
//
// - the folder status file ("LohnE7.Dat"): per firm the change counters of firm data and of
//   employee master data; record 1 also the folder's work mode, the write lock between stations;
// - the station file "Angemeldet.Dat": which station works in which folder;
// - the version file "LohnVersion.Dat": the lowest program version that may work on the data.
//
// Every read-modify-write of a record runs under an operating-system lock of the whole file
// (Satzdatei), so two stations never interleave their cycles. The write lock between stations is
// the work mode word of record 1 together with a holder file beside the status file that the
// holding station keeps locked for as long as it writes: the operating system drops that lock when
// the holder's process ends, so a mode left behind by a station that has gone is recognised at once
// and cleared, while the mode of a living holder is never broken.
//
// A station is one running program, not one computer: several users of one computer (or one user
// twice) are several stations. Its record in Angemeldet.Dat names it "computer/user" in the station
// name field (the computer name has at most 30 characters, so the user has at least 19 of the 50),
// and the running program holds an operating-system lock of its record number in the station-holder
// file beside it ("Angemeldet.Sperre", one byte per record, nothing written) for as long as it is
// registered. The lock, not the name, tells whether the station of a record still runs: a record
// whose lock is held is never freed or taken over by another station, and the lock vanishes with
// the process however it ends. The byte layout of both record files stays as it was; a reader that
// knows only the bare computer name sees a name that is not its own and leaves the record alone.
#include "Grundlagen/basKontext.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

extern uint8_t gStationsplatz;      // this station's record in Angemeldet.Dat, 0 = not registered
extern int16_t gZaehlerFirmendaten; // change counters of the current firm as last seen here
extern int16_t gZaehlerStammdaten;

namespace Stationsdateien {

inline constexpr int kOrdnerStatusSatzlaenge = 192;
inline constexpr int kOrdnerStatusSaetze = 100;
inline constexpr int kAngemeldetSatzlaenge = 60;
inline constexpr int kAngemeldetSaetze = 10;
inline constexpr int kAngemeldetStationssaetze = 5;  // stations register in records 1 to 5
inline constexpr int kVersionSatzlaenge = 6;

// Offsets of OrdnerStatusSatz.
inline constexpr int kStatusErstes = 0;
inline constexpr int kStatusZaehlerFirmendaten = 2;
inline constexpr int kStatusZaehlerStammdaten = 4;
inline constexpr int kStatusArbeitsmodus = 30;

// Offsets of AngemeldetSatz.
inline constexpr int kAngemeldetOrdner = 0;
inline constexpr int kAngemeldetName = 2;
inline constexpr int kAngemeldetNameBreite = 50;
inline constexpr int kAngemeldetDatum = 52;

// This station's registration: the Angemeldet.Dat it registered in and its record there (empty
// and 0 while it is not registered).
struct EigeneAnmeldung {
    QString angemeldetPfad;
    int satz = 0;
};
EigeneAnmeldung EigeneAnmeldungLesen();

// The folder status file of the current folder: working directory (with "Kopien/" while in the
// trial copy when `mitKopie`), gDateipraefix, gOrdner, ".Dat".
QString OrdnerStatusPfad(bool mitKopie);
// The holder file of the write lock beside the status file of the working directory.
QString SperrhalterPfad();
QString AngemeldetPfad();
// The station-holder file beside Angemeldet.Dat, whose record locks show which stations run.
QString StationshalterPfad();
// This station's name as the station field holds it: gComputername, "/", the login name (the bare
// computer name when no login name is known), in the code page and cut to the field.
QString Stationsname();

// A new OrdnerStatusSatz: 1 in its first field, 0 elsewhere.
QByteArray NeuerOrdnerStatusSatz();

// Step of a change counter: one up; at the top of the 16-bit range it starts again at 0.
int16_t ZaehlerErhoehen(int16_t zaehler);

// Writes the 100 fresh records when the file is shorter than 100 bytes or `neu` is set; then, for
// a firm other than 0, sets counters above 30000 back to 0 and takes them into gZaehlerFirmendaten
// and gZaehlerStammdaten.
void OrdnerStatusVorbereiten(const QString& pfad, bool neu, int16_t betrieb);

// ---- LohnVersion.Dat

struct Programmversion {
    int16_t jahr = 0;
    int16_t neben = 0;  // the stored revision is compared with the program's minor version
};
Programmversion VersionssatzLesen(const QByteArray& satz);
QByteArray VersionssatzBauen(int16_t jahr, int16_t revision);  // "2005" "1 "
// True when the stored version is above the running one, compared as (year, minor) numbers,
// never as joined digits (2010.12 is below 2011.0).
bool VersionNeuer(const Programmversion& gespeichert, const Programmversion& laufend);

enum class Versionspruefung { InOrdnung, DatenNeuer };
// Opens the version file of the working directory, writes 2005/1 when it is shorter than 5 bytes
// or older than that, and tells whether the data belong to a newer program.
Versionspruefung VersionsdateiPruefen(const QString& arbeitsverzeichnis, const Programmversion& laufend);

} // namespace Stationsdateien

namespace basStart {

// Registers this station in Angemeldet.Dat for gOrdner (sets gStationsplatz; 0 when records 1 to
// 5 are taken): it keeps the record it holds, else takes the first free one whose lock nobody
// holds, and holds that lock until it unregisters or ends. Before, records whose station has gone
// are freed: one without a living holder of an earlier day or of this computer. A registration in
// another working directory ends first.
void StationAnmelden();
// Frees this station's record, if it still carries this station's name, and gives its lock up
// (the main window's unregistration).
void StationAbmelden();

} // namespace basStart
