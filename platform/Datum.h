#pragma once
// Dates are QDate in code. In the database and wherever a date is kept as a number, a date is
// its serial: days since 30.12.1899 as a double, so that 0 keeps meaning "no date" and
// comparisons of stored dates keep working. These two functions are the one conversion between
// the two forms.
#include <QDate>

namespace vb {

// Serial of the first day the serial counts from (serial 0).
inline QDate SerialNullpunkt() { return QDate(1899, 12, 30); }

// The serial of a date; a null or invalid date gives 0 (no date). 30.12.1899 itself also gives
// 0: the serial form cannot tell it from "no date".
double DatumAlsSerial(const QDate& datum);

// The date of a serial: its whole days (a time of day in the fraction is dropped, toward zero as
// the BASIC runtime's rule for dates before 1899); 0, NaN and values outside the date range give a
// null QDate (no date).
QDate SerialAlsDatum(double serial);

} // namespace vb
