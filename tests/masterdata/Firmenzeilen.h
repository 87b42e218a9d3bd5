#pragma once
// The company rows of the folder database, each as its columns with their values, so that a test
// compares every column of a row before and after a write.
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <map>

namespace orvtest {

using Firmenzeile = std::map<QString, QVariant>;

// Every row of "Firmenstammdaten" by its ID.
inline std::map<int, Firmenzeile> Firmenzeilen()
{
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Firmenstammdaten\" ORDER BY \"ID\""));
    a.ausfuehren();
    std::map<int, Firmenzeile> r;
    while (a.naechste()) {
        const QSqlRecord rec = a.q().record();
        Firmenzeile z;
        for (int i = 0; i < rec.count(); ++i)
            z[rec.fieldName(i)] = rec.value(i);
        r[rec.value(QStringLiteral("ID")).toInt()] = z;
    }
    return r;
}

// The columns whose values differ between two versions of a row, sorted.
inline QStringList GeaenderteSpalten(const Firmenzeile& vorher, const Firmenzeile& nachher)
{
    QStringList r;
    for (const auto& [spalte, wert] : vorher)
        if (nachher.at(spalte) != wert)
            r << spalte;
    r.sort();
    return r;
}

} // namespace orvtest
