#pragma once
// Small helpers of the payroll run that work on the run's state: the remaining limit of the
// favourably taxed voluntary severance, amounts pro rata of the month's SV days or wage-tax days,
// the hint on the e-card fee when a compensation runs beyond 15 November, and the SV group the
// pay slip shows. The payroll window calls them with its state object.
#include <QString>

class LohnlaufZustand;

namespace basAbrechnungHilfen {

// Number of monthly pays of the voluntary-severance limit by days of service (3 up to 1095 days,
// then 5, 6, 7, 9, 12, 15).
int JahresviertelFaktor(long dienstzeitTage);

// Sets mJahresviertelRest: the limit (typed in txtJahresviertel when chkAbaenderungErmoeglichen,
// otherwise whole units of mJahresviertelBasis / 3 × factor, then shown in txtJahresviertel) less
// the statutory severance of txtAbfertigung and mAbfindungenVerbraucht; never below 0.
void JahresviertelBerechnen(LohnlaufZustand& z);

// The amount pro rata of SVTage (Lohnsteuertage) of the month being settled, a month counted as
// 30 days; 0 or 30 days give the amount itself; rounded to cents.
double AnteiligSVTage(const LohnlaufZustand& z, double betrag);
double AnteiligLohnsteuertage(const LohnlaufZustand& z, double betrag);

// The hint on the e-card fee for an end of entitlement typed in `feld` (txtEndeAnspruchUE or
// txtEndeAnspruchKUe). `beschaeftigungsart` is the employee's employment kind of the employee
// index. Shows the information message and returns true when the hint applies.
bool EcardGebuehrPruefen(const LohnlaufZustand& z, const QString& feld, int beschaeftigungsart);

// The SV group the pay slip shows for the month being settled: the month's SVGruppe when it is a
// bonus or late apprentice group (47 to 50, 60 to 69, 80 to 87, 90 to 97), else the actual one.
int SVGruppeErmitteln(const LohnlaufZustand& z);
// The same choice on a stored month (`SVGruppe`, `Wirkliche_SVGruppe` of its `Lohnkonten` row): the
// readers of the stored runs report the group the slip showed.
int SVGruppeErmitteln(int svGruppe, int wirklicheSVGruppe);

} // namespace basAbrechnungHilfen
