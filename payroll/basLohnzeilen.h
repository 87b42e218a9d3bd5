#pragma once
// The intake of the pay lines: takes what was typed for the month being settled into the month
// record (the pay-line slots, deductions and allowances) and adds up the running bases of the
// month (social insurance, wage tax, employer levies, the year's sixth, union dues, employee
// provision fund) that the month calculation goes on from. Reads no table and writes none.
#include "payroll/LohnlaufZustand.h"

namespace basLohnzeilen {

// The intake. Returns false when an entry is refused (a missing entitlement date of a vacation or
// termination compensation, a missing SV amount of a back payment): the message has been shown,
// the page and the focus requested, and the month record and the working values are left exactly
// as they were before the call, so nothing may go on with the month. A run of special payments
// only ("nur SZ abrechnen") clears the running pay and ends early; that is not a refusal.
bool EingabenUebernehmen(LohnlaufZustand& z);

// The page change to the result page, as far as the intake goes: the intake with the checks of
// the page change switched on, then the automatic holiday and Christmas bonus and the sixth.
// Returns false when the intake refused an entry; the calculation must then not run.
bool ErgebnisseiteVorbereiten(LohnlaufZustand& z);

} // namespace basLohnzeilen
