#pragma once
// The behaviour of the old runtime that results depend on, kept in one place: its rounding of
// numbers to decimals (15 significant digits first, then halves away from zero), its checked
// integer conversions (halves to the even number, an error instead of wrap-around), Val, Format,
// Int/Fix, Mid/Left/Right, Split, DateSerial, DateAdd, DateDiff, upper-casing in Windows-1252 and
// True = -1. Everything here is free of payroll knowledge.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vb {

// ---------------------------------------------------------------------------------------------
// Truth values and errors

constexpr int16_t vbTrue = -1;
constexpr int16_t vbFalse = 0;
inline int16_t AlsVbBool(bool b) { return b ? vbTrue : vbFalse; }

// A run-time error of the old runtime: its number and its German text. Modules throw these and
// let them go to the caller, who shows one message.
class Laufzeitfehler : public std::runtime_error {
public:
    Laufzeitfehler(int nummer, const QString& text);
    int nummer() const { return m_nummer; }
    QString text() const { return m_text; }

private:
    int m_nummer;
    QString m_text;
};

// Error 6: a value does not fit the integer type it is converted to.
class Ueberlauf : public Laufzeitfehler {
public:
    explicit Ueberlauf(const QString& wert = QString());
};

// Error 13: a text or Null where a number was needed.
class Typenkonflikt : public Laufzeitfehler {
public:
    explicit Typenkonflikt(const QString& wert = QString());
};

// Error 5: an argument outside what the routine accepts.
class UngueltigerAufruf : public Laufzeitfehler {
public:
    explicit UngueltigerAufruf(const QString& was = QString());
};

// ---------------------------------------------------------------------------------------------
// Rounding of the old runtime

// The value written with 15 significant digits, then rounded to `stellen` decimals (0 to 6) with
// halves away from zero, read back as a double: 2.345 -> 2.35, -2.345 -> -2.35, 1.005 -> 1.01.
// This is how the old runtime formatted a number with a pattern such as ".00" and is the one
// rounding of amounts.
double RundenAufStellen(double wert, int stellen);

// The same rounding, giving the result as a whole number n = result x 10^stellen when that is
// exactly representable (|n| < 2^53); false for larger values, NaN and infinity.
bool RundenAufStellenGanz(double wert, int stellen, int64_t& n);

// The reference definition of the rounding, through the decimal text of the value (slow; the
// tests compare the fast path against it): the digits of the rounded magnitude as a whole number
// of 10^-stellen units, without sign ("0" for zero).
std::string RundenAufStellenDezimal(double wert, int stellen);

// Conversion to a whole number as CInt/CLng/CByte did it: halves to the even number; a value
// outside the type's range (or NaN) throws Ueberlauf.
int16_t CInt(double wert);
int32_t CLng(double wert);
uint8_t CByte(double wert);
int64_t CLngLng(double wert);  // 64-bit, same rules
// Halves to the even number, no range check (for values known to fit).
double RundenGerade(double wert);

// Checked narrowing of whole numbers (the old program's Integer/Long/Byte variables).
int16_t AlsInteger(int64_t wert);
int32_t AlsLong(int64_t wert);
uint8_t AlsByte(int64_t wert);

// Int: the largest whole number not above the value (-2.5 -> -3); Fix: toward zero (-2.5 -> -2).
double Int(double wert);
double Fix(double wert);

// ---------------------------------------------------------------------------------------------
// Numbers and texts

// CDbl of a text under the Austrian regional settings: optional sign, digits with "." grouping
// (the old runtime accepted a grouping character anywhere between digits), "," and decimals;
// blanks around are ignored. Anything else throws Typenkonflikt.
double CDbl(const QString& text);
// The same, giving false instead of throwing (IsNumeric); `wert` gets the value when true.
bool IstNumerisch(const QString& text, double* wert = nullptr);
// CDbl of a variant: Null or an empty text throws Typenkonflikt; numbers stay numbers, texts are
// read as CDbl, booleans are -1/0, dates their serial.
double CDbl(const QVariant& wert);

} // namespace vb
