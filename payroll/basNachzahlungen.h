#pragma once
// Payments of the running month with rules of their own: a back payment or settlement sum (pay
// line 300) with its own social-insurance amount, computed in insolvency; a termination
// compensation ("Kündigungsentschädigung", KE) and a vacation compensation
// ("Urlaubsentschädigung", UE). Back payments and KE are taxed with one fifth left tax-free; all
// three make the month a full wage-tax month. The steps run inside the intake of the pay lines
// (basLohnzeilen::EingabenUebernehmen).
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"

namespace basNachzahlungen {

// The begin and end of the entitlement period must be typed for a UE or KE (a date in an earlier
// year counts as missing). Skipped while the severance page is shown. On the first failing check
// the message goes out through `meldungen`, the severance page is selected, the focus requested
// for the field, and false returned: the entry is refused.
bool AnspruchsdatenPruefen(LohnlaufZustand& z, AbrechnungMeldungen& meldungen);

// Full wage-tax days and the full month's allowances.
void VollerLohnsteuermonatSetzen(LohnlaufZustand& z);

// Takes the termination compensation of the month record: its SV, the tax-free part and the
// fifth of the SV. Returns what the running wage-tax base grows by (the taxed four fifths after
// SV plus the SV of the running part).
double KuendigungsentschaedigungUebernehmen(LohnlaufZustand& z);

// Takes a back payment `betrag` (pay line 300, not 0): its SV amount (typed, or computed in
// insolvency), its tax-free fifth and the taxed rest into mNachzahlungen. False when the SV
// amount of an ordinary back payment is missing while the page change runs the intake: the
// message goes out through `meldungen`, page 1 is selected, the focus requested for the SV field,
// and the entry refused.
bool NachzahlungUebernehmen(LohnlaufZustand& z, double betrag, AbrechnungMeldungen& meldungen);

} // namespace basNachzahlungen
