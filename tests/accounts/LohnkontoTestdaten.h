#pragma once
// Stored payroll months for tests: a `Lohnkonten` row written from a month record through the
// column table, as the payroll run's store will write it, with its pay-line text.
#include "Testdienstnehmer.h"
#include "accounts/LohnkontoSpalten.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/Datum.h"

#include <QStringList>

namespace orvtest {

// The ID of some employee row, for the relation of the payroll account to the employee.
inline int IrgendeineStammdatenID(Datenbank& db)
{
    return db.wert(QStringLiteral("SELECT MIN(\"ID\") FROM \"Stammdaten\"")).toInt();
}

// Copies sample employee `muster` (9900 and up: never listed, never saved) to the ordinary number
// `nummer` and returns the new row's ID.
inline int MusterKopieren(Datenbank& db, int muster, int nummer)
{
    std::optional<StammdatenZeile> z = Musterzeile(db, muster);
    if (!z)
        return 0;
    z->DNNummer = nummer;
    return StammdatenZeilen::Einfuegen(db, *z);
}

// Writes `m` as a new row (its ID is given by the table) and returns the ID.
inline int LohnkontoZeileSchreiben(Datenbank& db, LohnkontoMonat m, const QString& lohnarten)
{
    if (m.StammdatenID == 0)
        m.StammdatenID = IrgendeineStammdatenID(db);
    QStringList namen;
    QStringList platzhalter;
    QVariantList werte;
    for (const auto& s : lohnkonto::LohnkontoSpalten()) {
        if (s.spalte == QLatin1String("ID"))
            continue;
        namen << Bezeichner(s.spalte);
        platzhalter << QStringLiteral("?");
        if (!s.lesen) {
            werte << lohnarten;
            continue;
        }
        QVariant v = s.lesen(m);
        if (v.typeId() == QMetaType::QDate)
            v = vb::DatumAlsSerial(v.toDate());
        else if (v.typeId() == QMetaType::Bool)
            v = v.toBool() ? -1 : 0;
        werte << v;
    }
    Abfrage q(db, QStringLiteral("INSERT INTO \"Lohnkonten\" (") + namen.join(u',') + QStringLiteral(") VALUES (")
                      + platzhalter.join(u',') + u')');
    q.bind(werte).ausfuehren();
    return q.letzteId().toInt();
}

// A month of employee `dn`, employment `besch`, with the identity columns set.
inline LohnkontoMonat LohnkontoMonatVon(int dn, int jahr, int monat, int besch = 1)
{
    LohnkontoMonat m;
    m.DNNummer = dn;
    m.Jahr = jahr;
    m.Monat = monat;
    m.BeschaeftigungNummer = besch;
    m.Betrieb = 1;
    m.Bearbeitungsart = QStringLiteral("1");
    return m;
}

} // namespace orvtest
