#pragma once
// The intake of the pay lines: takes what was typed for the month being settled into the month
// record (the pay-line slots, deductions and allowances) and adds up the running bases of the
// month (social insurance, wage tax, employer levies, the year's sixth, union dues, employee
// provision fund) that the month calculation goes on from. Reads no table and writes none.
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"

namespace basLohnzeilen {

// The intake. Returns false when an entry is refused (a missing entitlement date of a vacation or
// termination compensation, a missing SV amount of a back payment): the message has gone out
// through `meldungen`, the page and the focus are requested, and everything else of the state is
// left exactly as it was before the call, so nothing may go on with the month. An error (an
// overflow of a day count or pay-type number) leaves the whole state as before and goes on to the
// caller. A run of special payments only ("nur SZ abrechnen") clears the running pay and ends
// early; that is not a refusal.
bool EingabenUebernehmen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen);

// The page change to the result page, as far as the intake goes: the intake with the checks of
// the page change switched on, then the automatic holiday and Christmas bonus and the sixth.
// Returns false when the intake refused an entry; the calculation must then not run.
bool ErgebnisseiteVorbereiten(LohnlaufZustand& z, AbrechnungMeldungen& meldungen);

} // namespace basLohnzeilen
