/*
 * Loads and stores the two ids through a database object opened per call, so nothing is cached
 * between Laden and Speichern.
 */
#include "monthend/FinanzOnlineKennungen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"

namespace FinanzOnlineKennungen {

Kennungen Laden()
{
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage q(db, QStringLiteral("SELECT FinanzonlineTeilnehmerID, FinanzonlineBenutzerID FROM Sonstiges"));
    q.ausfuehren();
    Kennungen k;
    int zeilen = 0;
    // Reads on past the first row just to count: with two rows it is not clear which ids apply, so
    // the result is empty.
    while (q.naechste()) {
        if (++zeilen == 1)
            k = {q.wert(0).toString(), q.wert(1).toString()};
    }
    return zeilen == 1 ? k : Kennungen{};
}

void Speichern(const Kennungen& k)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    // Counted inside the write operation that also holds the INSERT or UPDATE, so the choice and
    // the change belong together.
    if (db.wert(QStringLiteral("SELECT COUNT(*) FROM Sonstiges")).toInt() == 0)
        db.ausfuehren(QStringLiteral("INSERT INTO Sonstiges (FinanzonlineTeilnehmerID, FinanzonlineBenutzerID) VALUES (?, ?)"),
                      {k.teilnehmer, k.benutzer});
    else
        db.ausfuehren(QStringLiteral("UPDATE Sonstiges SET FinanzonlineTeilnehmerID = ?, FinanzonlineBenutzerID = ?"),
                      {k.teilnehmer, k.benutzer});
    s.bestaetigen();
}

} // namespace FinanzOnlineKennungen
