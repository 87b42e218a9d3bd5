/*
 * Rounds amounts to two decimals and turns them into display text, with both BetragFormatieren
 * overloads ending in BetragFormatierenDouble.
 */
#include "app/basLohn.h"

#include "platform/Gebietsschema.h"
#include "platform/vb.h"

namespace basLohn {

double Runden(double wert) { return vb::RundenAufStellen(wert, 2); }

double Runden(const QVariant& wert) { return vb::RundenAufStellen(vb::CDbl(wert), 2); }

double RundenDouble(double wert) { return vb::RundenAufStellen(wert, 2); }

QString BetragFormatierenDouble(double wert)
{
    int64_t cent;
    // Preferred path: the amount as whole cents, so 12.345 becomes 1235 and is formatted without
    // floating point.
    if (vb::RundenAufStellenGanz(wert, 2, cent))
        return cent == 0 ? QString() : vb::GanzzahlAlsText(cent, 2, true, false);
    const double r = vb::RundenAufStellen(wert, 2);
    // A negative zero also compares equal to 0.0 and gives the empty text.
    return r == 0.0 ? QString() : vb::ZahlAlsText(r, 2, true);
}

QString BetragFormatieren(double& wert)
{
    wert = Runden(wert);
    return BetragFormatierenDouble(wert);
}

QString BetragFormatieren(const double& wert) { return BetragFormatierenDouble(wert); }

} // namespace basLohn
