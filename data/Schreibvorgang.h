#pragma once
// One write into a folder database: the folder's write lock between stations and SQLite's write
// transaction, taken together and given back together on every way out.
//
//     Datenbank db(gVerbindungOrdnerDB);
//     Schreibvorgang s(db);   // throws OrvMeldung(kOrdnerBelegt) when another station keeps the folder
//     ...                     // the statements
//     s.bestaetigen();        // commit; without it the destructor rolls back
//
// The transaction is taken also where the stations' lock is not needed (a single station in the
// folder), so that a backup or a second process never sees half a write. The lock is taken first
// and given back last, after the commit or the rollback.
#include "Grundlagen/Ordnersperre.h"
#include "data/Datenbank.h"

#include <optional>

class Schreibvorgang {
public:
    explicit Schreibvorgang(Datenbank& db, int16_t modus = 1) : m_sperre(std::in_place, modus), m_transaktion(db) {}
    // A write that the stations may make side by side (a station's own marks, a note of the month):
    // the transaction alone, without the stations' lock.
    struct OhneOrdnersperre {};
    Schreibvorgang(Datenbank& db, OhneOrdnersperre) : m_transaktion(db) {}
    void bestaetigen() { m_transaktion.bestaetigen(); }

private:
    std::optional<Ordnersperre> m_sperre;
    Transaktion m_transaktion;
};
