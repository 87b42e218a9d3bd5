#pragma once
// Ordinary employees for tests and benchmarks, made from the stored samples (9900 and up), which are
// never listed and never saved themselves.
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"

#include <optional>

namespace orvtest {

// The first stored row of sample employee `muster` as a new row (ID 0) for the caller to number and
// adjust before inserting it; none when the sample is missing.
inline std::optional<StammdatenZeile> Musterzeile(Datenbank& db, int muster = 9900)
{
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ? ORDER BY \"ID\""));
    a.bind(muster).ausfuehren();
    if (!a.naechste())
        return std::nullopt;
    StammdatenZeile z = StammdatenZeilen::AusDatensatz(a.q().record());
    a.beenden();
    z.ID = 0;
    return z;
}

} // namespace orvtest
