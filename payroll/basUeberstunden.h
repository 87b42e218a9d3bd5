#pragma once
// Overtime, additional hours ("Mehrarbeit") and part-time additional hours of the month being
// settled: priced from the hourly rates of the month record and split into a taxable and a
// tax-free part. The surcharge of up to 50 % is tax-free for the first overtime hours of the month
// up to a monthly maximum; surcharges of the tax-free kinds share a monthly limit with the
// tax-free allowances; additional hours get the same per-hour cap.
//
// These steps run inside the intake of the pay lines (basLohnzeilen::EingabenUebernehmen), which
// adds their results to the month's bases.
#include "payroll/LohnlaufZustand.h"

namespace basUeberstunden {

struct Ergebnis {
    double UeberstundenPflichtig = 0;
    double UeberstundenFrei = 0;
    double MehrarbeitPflichtig = 0;
    double MehrarbeitFrei = 0;
    double MehrarbeitTZPflichtig = 0;
    double ZuschlagFrei = 0;           // tax-free surcharges of the first hours, within the maximum
    double UeberstundenGesamt = 0;     // all overtime and additional-hours pay of the month
    double ZuschlaegeUeberschuss = 0;  // tax-free allowances above their monthly limit
};

// Clears the hours of pay lines 200 to 205, takes the hours typed into the overtime fields into
// them and prices overtime, additional hours and part-time additional hours (rounded to cents).
// Sets mNurSonstigeUeberstunden when only other overtime is paid.
Ergebnis UeberstundenBerechnen(LohnlaufZustand& z);

// The monthly limit of the tax-free allowances and surcharges: cuts `zuschlaegeFreiSumme` (the
// intake's tax-free allowances of the month) to the limit, keeps the excess in
// `ZuschlaegeUeberschuss`, and moves tax-free overtime above the shared limit to the taxable part.
void ZulagengrenzeAnwenden(LohnlaufZustand& z, Ergebnis& e, double& zuschlaegeFreiSumme);

// Writes the results into the month record.
void UeberstundenSpeichern(LohnlaufZustand& z, const Ergebnis& e);

} // namespace basUeberstunden
