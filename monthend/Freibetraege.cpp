#include "monthend/Freibetraege.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"

#include <algorithm>
#include <cmath>

namespace Freibetraege {

bool FreibetraegeVerboten() { return FreibetraegeVerboten(gFirmenEinstellungen); }

bool FreibetraegeVerboten(const std::array<QString, 22>& einstellungen)
{
    for (int b = 1; b <= 20; ++b) {
        const QString& t = einstellungen[size_t(b)];
        if (t.size() >= 7 && t.at(6) == u'1')
            return true;
    }
    return false;
}

bool Gewaehrt(double gesamt, double grenze, bool verboten)
{
    // Compared in whole cents: a total summed from many rows may lie a fraction of a cent off the
    // limit it equals, and a total exactly at the limit keeps its allowance.
    return !verboten && basSubAllg::SummeInCent(gesamt) <= basSubAllg::SummeInCent(grenze);
}

std::vector<Laenderbasen> Abziehen(const std::vector<Laenderbasen>& basen, double gesamt, double grenze,
                                   double freibetrag, bool verboten, int niedrigstesLand)
{
    std::vector<Laenderbasen> r = basen;
    if (!Gewaehrt(gesamt, grenze, verboten))
        return r;
    double rest = freibetrag;
    for (Laenderbasen& b : r) {
        for (int land = kLaender - 1; land >= std::max(0, niedrigstesLand) && rest > 0; --land) {
            double& x = b[size_t(land)];
            if (x <= 0)
                continue;
            const double abzug = std::min(x, rest);
            x = basLohn::Runden(x - abzug);
            rest = basLohn::Runden(rest - abzug);
        }
    }
    return r;
}

} // namespace Freibetraege
