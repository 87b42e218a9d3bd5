#pragma once
// The two mileage rates of the pay-type lines. Users type a mileage allowance as 0,35 or 0,37 per
// kilometre, while the allowance pays 0,356 or 0,376; a line of a pay type whose name begins with
// "K" or "k" is computed with the exact rate and keeps the typed one in its rate column and in the
// stored run. Every place that prices such a line decides here: the entry of a line in the payroll
// window, the payroll account loader and the employee load that shows a stored line again, so a
// line pays the same when it is typed, stored and read back.
//
// Rates are compared in whole cents (and the exact rates in tenths of a cent), never as floats:
// only 35 and 37 cents are mileage rates; 0,34 or 0,36 stay as they are.
#include <QString>

namespace Kilometergeld {

inline constexpr double Satz35 = 0.356;
inline constexpr double Satz37 = 0.376;

// The name marks a mileage allowance: its first character is "K" or "k".
bool Kilometerlohnart(const QString& bezeichnung);

// The rate a line of the pay type named `bezeichnung` is computed with: 0,35 gives 0,356 and
// 0,37 gives 0,376 for a mileage allowance; any other rate, and any rate of another pay type, as
// it is.
double Rechensatz(const QString& bezeichnung, double satz);

// The rate a line shows and stores for the rate it is computed with: 0,356 gives 0,35 and 0,376
// gives 0,37 for a mileage allowance; any other rate as it is.
double Anzeigesatz(const QString& bezeichnung, double satz);

// The same for a pay-type number of the open folder's catalogue (gLohnartBezeichnung); numbers
// outside the catalogue (and 60 and above, which are no lines of the firm's own pay types) keep
// their rate.
double RechensatzFuerLohnart(int nummer, double satz);
double AnzeigesatzFuerLohnart(int nummer, double satz);

} // namespace Kilometergeld
