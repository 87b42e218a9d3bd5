#pragma once
// A pay type's stored row in the folder database, as the texts of the columns that the pay-type
// catalogue and its window write.
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"

#include <QStringList>

namespace orvtest {

// Name, group, the five liability flags (income tax, insurance, DB, DZ, municipal tax), special
// payment, unit and following pay types of pay type `n`; empty when the row is missing.
inline QStringList GespeicherteLohnart(int n)
{
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT \"Bezeichnung\", \"Gruppe\", \"Lohnsteuer\", \"SV\", \"DB\", \"DZ\", "
                                 "\"Kommunalsteuer\", \"SZ\", \"Einheit\", \"Folgelohnarten\" FROM \"Lohnarten\" "
                                 "WHERE \"LohnartID\" = ?"));
    a.bind(n).ausfuehren();
    QStringList r;
    if (a.naechste())
        for (int i = 0; i < 10; ++i)
            r << a.wert(i).toString();
    return r;
}

} // namespace orvtest
