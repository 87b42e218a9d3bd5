#pragma once
// The value helpers of the module basLohn: rounding of amounts to cents, amount texts, cents,
// date texts, and small text helpers. Each rule here is the one rule of the whole program: a
// list total, a pay slip and an export file show the same cent.
//
// Routines that the old program gave a by-reference argument and changed keep doing so: an
// overload taking `double&` / `QString&` changes the caller's variable as described; the `const`
// overloads take temporaries and leave them alone.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace basLohn {

// The standard rounding of amounts: the value written with 15 significant digits, then rounded
// to two decimals with halves away from zero (2.345 -> 2.35, -2.345 -> -2.35, 1.005 -> 1.01,
// 0.004 -> 0). The argument is not changed.
double Runden(double wert);
// The same for a variant (a number or a numeric text); Null or an empty text throws
// vb::Typenkonflikt.
double Runden(const QVariant& wert);
double RundenDouble(double wert);

// "" when the value rounds to 0, else the rounded value as "#,##0.00" (1234.5 -> "1.234,50").
// The `double&` form replaces the caller's variable by its standard rounding first.
QString BetragFormatieren(double& wert);
QString BetragFormatieren(const double& wert);
QString BetragFormatierenDouble(double wert);

} // namespace basLohn
