#pragma once
// The folder's write lock between stations, its waits, the station counts and the change counters
// of firm and employee data. Every module that writes into a folder calls them directly: they lie
// below every writer, so no writer can be left without the lock by a missing registration.
//
// The lock shows nothing when it is refused: `Ordnersperre` throws an `OrvMeldung` carrying
// kOrdnerBelegt, and the handler that started the write shows it through basFehler like any other
// message. Only the waits for another station's backup tell the user to wait (modes 2 and 3), since
// the user has to know why nothing happens for up to a minute.
//
// Writers of the folder database use `Schreibvorgang` (data/Schreibvorgang.h), which takes this
// lock and SQLite's write transaction together.
#include "Grundlagen/basKontext.h"

#include <cstdint>

extern int16_t gOrdnerSperreAktiv;  // -1 while this station holds the folder's write lock

namespace basSubAllg {

inline const char* const kOrdnerBelegt =
    "Die Daten werden zur Zeit von einem anderen Gerät (Benutzer) bearbeitet. Ihre Änderung wurde nicht "
    "gespeichert. Bitte versuchen Sie es in einigen Sekunden nochmals.";

// Before a write. With fewer than two stations in the folder nothing happens and the result is
// true. Otherwise the write lock is taken (gOrdnerSperreAktiv = -1) and the result is true; a mode
// left by a station that has gone is cleared and taken over. When a living station keeps the folder
// longer than the waits allow, the result is false and nothing is shown: the caller must not write
// (the guard below turns this into the message kOrdnerBelegt). `modus`: 1 writing, 2 internal
// backup or compaction, 3 external backup.
[[nodiscard]] bool OrdnerSperren(int16_t modus = 1);
// After the write: gives the lock back if this station holds it.
void OrdnerFreigeben();
// Stations registered in the current folder, this one included.
uint8_t AngemeldeteImOrdner();
// Stations registered in folder `ordner`, this station's own record not counted.
uint8_t AndereStationenImOrdner(int16_t ordner);
// Stations other than this one registered in any folder of a working directory (for work on the
// whole directory, such as copying it).
uint8_t AndereStationenImVerzeichnis(const QString& arbeitsverzeichnis);

} // namespace basSubAllg

// The lock for one operation: taken in the constructor, given back in the destructor on every way
// out, an exception included. A guard inside an operation that holds the lock already neither takes
// nor gives it back, so guards nest.
class Ordnersperre {
public:
    // Takes the lock; when another station keeps the folder, throws OrvMeldung(kOrdnerBelegt).
    explicit Ordnersperre(int16_t modus = 1);
    // For a reader that reads on without the lock: takes it when it can, tells nothing when not.
    static Ordnersperre Versuchen(int16_t modus = 1);
    ~Ordnersperre();
    Ordnersperre(Ordnersperre&& andere) noexcept;
    Ordnersperre(const Ordnersperre&) = delete;
    Ordnersperre& operator=(const Ordnersperre&) = delete;
    Ordnersperre& operator=(Ordnersperre&&) = delete;

    // False only for a refused `Versuchen`: the caller reads without the lock.
    bool erlaubt() const { return m_erlaubt; }
    // Gives the lock back before the end of the scope (a long step after the write that other
    // stations need not wait for).
    void freigeben();

private:
    struct Versuch {};
    Ordnersperre(Versuch, int16_t modus);
    bool m_erlaubt = false;
    bool m_genommen = false;  // this guard took the lock and gives it back
    bool m_offen = false;     // granted and not yet ended (counted once for the tests)
};

namespace basStart {

// After saving: 1 employee master data, 2 firm data; raises the current firm's counter.
void AenderungMelden(int16_t art);
// After a save of company master data: raises the firm-data counter of every company 1 to 20,
// because the folder-wide values (cost centres, insurer list, new-foundation period, row 1's
// options) are read by stations in any company. Nothing happens for the whole enterprise.
void FirmendatenAenderungAllenMelden();

} // namespace basStart

namespace Stationsdateien {

// Test support: the waits of the write lock (milliseconds per wait, and the counts).
void SperrwartenSetzen(int msSchreibend, int msSicherung, int anzahlSchreibend = 10, int anzahlSicherung = 30);

// Test support: how many operations asked for the lock, and how many of those that were granted
// have ended, since the context was last reset (a guard inside another granted one is part of its
// operation). A write path that forgets the guard, or one that keeps it after an error, shows here.
struct Sperrzaehler {
    int angefragt = 0;
    int beendet = 0;
};
Sperrzaehler SperrzaehlerLesen();
// Test support: while set, every guard is refused as if a living station kept the folder (the
// station record files need not be set up for it). Cleared with the context.
void SperreVerweigern(bool verweigern);

} // namespace Stationsdateien
