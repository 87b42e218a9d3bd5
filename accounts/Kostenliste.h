#pragma once
// The cost list of a stored month: section 0 of `Lohnkonten.DiverseDaten` read whole, as the
// payroll run writes it and the account view rewrites its cost-centre part (basLohnkonten::
// KostenstellenEinsetzen). Defined in basLohnkonten.cpp beside KostenstellenLesen, so the account
// view, the run and the labour-cost lists read one format; a header of its own so that the many
// readers of basLohnkonten.h do not depend on it.
#include "accounts/basLohnkonten.h"

#include <vector>

namespace basLohnkonten {

// The cost list of a stored month, section 0 read whole: what the payroll run stored as the
// employer's costs and hours, and every cost-centre pair as stored (also those numbered 0 or
// below, which a list cannot name and skips). The labour-cost lists read it through here, so the
// account view, the run and the lists read one format.
struct Kostenliste {
    double DGLaufend = 0;    // element 0: employer's costs on current pay (cents / 100)
    double DGSonder = 0;     // element 1: those on special payments
    double Stunden = 0;      // element 2: the month's hours (hundredths / 100)
    std::vector<Kostenstellenanteil> Paare;  // elements 6, 7, 8, 9, ...: a pair per two elements
    bool operator==(const Kostenliste&) const = default;
};
// Section 0 of `diverseDaten` split: an empty or short text gives zeros and no pair; a pair needs
// both of its elements (a lone last number is no pair); a text that is no number reads 0.
Kostenliste KostenlisteLesen(const QString& diverseDaten);
// The share of cost centre `nummer` in the list: the percentage of its first pair, 0 without one.
double KostenstellenAnteil(const Kostenliste& liste, int nummer);

} // namespace basLohnkonten
