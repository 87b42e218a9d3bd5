/*
 * Converts dates to day counts and back from one zero day, with unusable input becoming 0 or a
 * null date.
 */
#include "platform/Datum.h"

#include <cmath>

namespace vb {

double DatumAlsSerial(const QDate& datum)
{
    if (!datum.isValid())
        return 0.0;
    return static_cast<double>(SerialNullpunkt().daysTo(datum));
}

QDate SerialAlsDatum(double serial)
{
    if (!std::isfinite(serial))
        return QDate();
    // Truncation goes toward zero: -1.75 becomes -1, which is 29.12.1899.
    const double tage = std::trunc(serial);
    // The BASIC runtime's dates run from 01.01.100 to 31.12.9999.
    if (tage == 0.0 || tage < -657434.0 || tage > 2958465.0)
        return QDate();
    return SerialNullpunkt().addDays(static_cast<qint64>(tage));
}

} // namespace vb
