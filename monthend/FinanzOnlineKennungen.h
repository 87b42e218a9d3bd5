#pragma once
// The participant id and the user id last typed into "Anmeldung FinanzOnline", kept in the one row
// of `Sonstiges` of the folder database. The PIN is never stored.
#include <QString>

namespace FinanzOnlineKennungen {

struct Kennungen {
    QString teilnehmer;
    QString benutzer;
};

// Both ids when exactly one row exists (a Null column gives ""); empty ids otherwise. Throws
// DatenbankFehler.
Kennungen Laden();
// Writes both ids with bound values in one write under the folder lock; the row is added when
// the table is empty. Throws DatenbankFehler or OrvMeldung(kOrdnerBelegt).
void Speichern(const Kennungen& k);

} // namespace FinanzOnlineKennungen
