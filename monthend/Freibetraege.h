#pragma once
// The monthly allowances of DB, DZ and municipal tax, one rule for the posting voucher and the
// payroll-tax list, so that posting, payment list and tax list show the same cents:
// - the allowance is granted only when the total base is not above the limit and no switch forbids
//   it (the no-allowance switch: any firm 1 to 20 with the digit 1 at position 7);
// - it is shared over the payees in order of first appearance: each takes the smallest of its
//   base and what is left;
// - within a payee it comes off the highest-numbered federal state first.
// The amounts are then rate x base after allowance / 100, rounded per payee and state.
#include <QString>
#include <array>
#include <vector>

namespace Freibetraege {

inline constexpr int kLaender = 10;
using Laenderbasen = std::array<double, kLaender>;  // base per federal state 0 to 9

// Whether any firm 1 to 20 forbids the allowances (digit 1 at position 7 of its option text).
bool FreibetraegeVerboten();
bool FreibetraegeVerboten(const std::array<QString, 22>& einstellungen);

// Whether the allowance is granted for a total base (compared with the limit in whole cents of 64
// bits: a firm's total passes the 32-bit cents).
bool Gewaehrt(double gesamt, double grenze, bool verboten);

// The payees' bases after the allowance (in the given order). The allowance comes off states 9
// down to `niedrigstesLand` (1 for DZ, whose state 0 carries nothing; 0 where the base is kept in
// slot 0). Not granted: the bases unchanged.
std::vector<Laenderbasen> Abziehen(const std::vector<Laenderbasen>& basen, double gesamt, double grenze,
                                   double freibetrag, bool verboten, int niedrigstesLand);

} // namespace Freibetraege
