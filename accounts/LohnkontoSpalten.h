#pragma once
// The columns of the table `Lohnkonten` and the member of the month record that holds each of
// them, in the table's column order: the one place where a column name meets its member, for
// the loader of the payroll account and for the store of a run.
//
// Values pass as QVariant: numbers as double or int, texts as QString, the Yes/No column as bool,
// dates as QDate (a null QDate is "no date"). Reading a column of an empty month gives 0, the
// empty text or the null date. Writing Null clears the member.
#include "accounts/LohnkontoMonat.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace lohnkonto {

struct SpaltenZugriff {
    QString spalte;  // the column's name as the table spells it
    // Empty for `Lohnarten`: the pay-line list is made from the slots and spread into them.
    std::function<QVariant(const LohnkontoMonat&)> lesen;
    std::function<void(LohnkontoMonat&, const QVariant&)> schreiben;
};

// The 156 columns, in the order of the table.
const std::vector<SpaltenZugriff>& LohnkontoSpalten();

// The entry of one column; nullptr for a name that is no column.
const SpaltenZugriff* LohnkontoSpalte(const QString& spalte);

// Reads or writes a column of a month record; false for a name that is no column or has no
// member (`Lohnarten`).
bool SpalteLesen(const LohnkontoMonat& monat, const QString& spalte, QVariant& wert);
bool SpalteSchreiben(LohnkontoMonat& monat, const QString& spalte, const QVariant& wert);

} // namespace lohnkonto
