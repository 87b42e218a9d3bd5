/*
 * Converts mileage rates between the typed and the exact value. Both directions first test the pay
 * type's name, then match the rate as a whole number, so binary rounding in the double does not
 * decide.
 */
#include "accounts/Kilometergeld.h"

#include "masterdata/basLohnarten.h"

#include <cmath>

namespace Kilometergeld {

namespace {

// The rate in units of 1/`teile` of a euro when it is a whole number of them, else -1.
long long ganzeTeile(double satz, double teile)
{
    // With 100 parts, 0,35 gives 35, while 0,356 gives 35,6, which is 0,4 away from 36 and returns
    // -1. Rechensatz therefore leaves a rate that is already exact unchanged.
    const double t = satz * teile;
    const double r = std::round(t);
    return std::abs(t - r) < 1e-6 ? static_cast<long long>(r) : -1;
}

QString bezeichnungVon(int nummer)
{
    return nummer >= 1 && nummer < 60 ? gLohnartBezeichnung[size_t(nummer)] : QString();
}

} // namespace

bool Kilometerlohnart(const QString& bezeichnung)
{
    return !bezeichnung.isEmpty() && (bezeichnung.front() == u'K' || bezeichnung.front() == u'k');
}

double Rechensatz(const QString& bezeichnung, double satz)
{
    if (!Kilometerlohnart(bezeichnung))
        return satz;
    switch (ganzeTeile(satz, 100)) {
    case 35: return Satz35;
    case 37: return Satz37;
    default: return satz;
    }
}

double Anzeigesatz(const QString& bezeichnung, double satz)
{
    if (!Kilometerlohnart(bezeichnung))
        return satz;
    switch (ganzeTeile(satz, 1000)) {
    case 356: return 0.35;
    case 376: return 0.37;
    default: return satz;
    }
}

double RechensatzFuerLohnart(int nummer, double satz) { return Rechensatz(bezeichnungVon(nummer), satz); }
double AnzeigesatzFuerLohnart(int nummer, double satz) { return Anzeigesatz(bezeichnungVon(nummer), satz); }

} // namespace Kilometergeld
