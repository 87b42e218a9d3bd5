#pragma once
// The holiday bonus ("Urlaubszuschuss", UZ) and the Christmas bonus ("Weihnachtsremuneration",
// WR) paid automatically in the months the employee's settings name, from the average of the
// last full months or from a fixed master-data base, scaled by the entitlement; and the year's
// sixth, the base of the voluntary-severance limit, the limit of the additional sixth and the
// gross of the month's special payments.
#include "payroll/LohnlaufZustand.h"

namespace basSonderzahlungen {

// Settings of the special payments (mUZWRSonstiges), read by position.
struct SZEinstellungen {
    bool AnspruchInMonatsbezuegen = false;  // position 1 = "1": entitlements are monthly pays, else weeks
    int Monate = 0;                         // positions 2-3: months averaged (0 = all)
    int MonatUZ = 0;                        // positions 4-5: month of the holiday bonus (0 = never)
    int MonatWR = 0;                        // positions 6-7: month of the Christmas bonus
};
SZEinstellungen SZEinstellungenLesen(const QString& uzwrSonstiges);

// Kind of the automatic payment this month: 1 holiday bonus, 2 Christmas bonus, 0 none.
int AutomatischeSZArt(const LohnlaufZustand& z);

// The average monthly base of the special payments: going back from month `letzterMonat`, the
// months with a base and 30 SV days, continued into the previous year; `ersterMonatBasis` gets
// the base of the latest month taken (0 when none).
double SZDurchschnittErmitteln(const LohnlaufZustand& z, int letzterMonat, double& ersterMonatBasis);

// The automatic holiday and Christmas bonus of the month, the sixth and the special-payment gross.
void UZWRAutomatischAbrechnen(LohnlaufZustand& z);

// The special payment of kind `art` (1 holiday bonus, 2 Christmas bonus, 0 without entitlement
// factor) from the base in mSZBasis[2], into mSZBetrag.
void SZDurchschnittsbezugErmitteln(LohnlaufZustand& z, int art);

} // namespace basSonderzahlungen
