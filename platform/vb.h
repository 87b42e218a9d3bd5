#pragma once
// The rules of the BASIC runtime that the program's values follow, kept in one place: its rounding of
// numbers to decimals (15 significant digits first, then halves away from zero), its checked
// integer conversions (halves to the even number, an error instead of wrap-around), Val, Format,
// Int/Fix, Mid/Left/Right, Split, DateSerial, DateAdd, DateDiff, upper-casing in Windows-1252 and
// True = -1. Everything here is free of payroll knowledge.
#include <QDate>
#include <QDateTime>
#include "platform/Fehler.h"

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

// A run-time error of the BASIC runtime: its number and its German text. Modules throw these and
// let them go to the caller, who shows one message.
class Laufzeitfehler : public OrvFehler {
public:
    Laufzeitfehler(int nummer, const QString& text);
    int nummer() const { return m_nummer; }

private:
    int m_nummer;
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
// Rounding by the BASIC runtime's rule

// The value written with 15 significant digits, then rounded to `stellen` decimals (0 to 6) with
// halves away from zero, read back as a double: 2.345 -> 2.35, -2.345 -> -2.35, 1.005 -> 1.01.
// This is how the BASIC runtime formats a number with a pattern such as ".00" and is the one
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

// Checked narrowing of whole numbers (Integer, Long and Byte values: 16, 32 and 8 bits).
int16_t AlsInteger(int64_t wert);
int32_t AlsLong(int64_t wert);
uint8_t AlsByte(int64_t wert);

// Int: the largest whole number not above the value (-2.5 -> -3); Fix: toward zero (-2.5 -> -2).
double Int(double wert);
double Fix(double wert);

// ---------------------------------------------------------------------------------------------
// Numbers and texts

// CDbl of a text under the Austrian regional settings: optional sign, digits with "." grouping
// (a grouping character is accepted anywhere between digits), "," and decimals;
// blanks around are ignored. Anything else throws Typenkonflikt.
double CDbl(const QString& text);
// The same, giving false instead of throwing (IsNumeric); `wert` gets the value when true.
bool IstNumerisch(const QString& text, double* wert = nullptr);
// CDbl of a variant: Null or an empty text throws Typenkonflikt; numbers stay numbers, texts are
// read as CDbl, booleans are -1/0, dates their serial.
double CDbl(const QVariant& wert);

// Val: blanks, tabs and line feeds are skipped anywhere, then an optional sign, digits, an
// optional "." with decimals and an optional exponent (E or D) are read; reading stops at the
// first other character ("12abc" -> 12, "1,5" -> 1, "" -> 0). "&H" and "&O" read hex and octal.
// The decimal sign is always the point, whatever the regional settings.
double Val(QStringView text);
inline double Val(const QString& text) { return Val(QStringView(text)); }

// The number at the start of a text, as the value helpers read texts of whole cents and packed
// day numbers: leading blanks are skipped, then an optional sign, digits and an optional "." with
// decimals are read; reading stops at the first other character; no number reads as 0.
double FuehrendeZahl(const QString& text);

// CStr of a number under the Austrian settings: up to 15 significant digits, "," as decimal sign,
// no grouping, no leading blank; scientific from 10^15 up and below 10^-4 ("1234,5", "-0,25",
// "1E+15", "1E-05").
QString CStr(double wert);
// Appends CStr(wert) to `ziel` (the same text, without a text of its own in between).
void CStrAnfuegen(QString& ziel, double wert);
// CStr of a single-precision value (the number is first made a Single): at most 7 significant
// digits, "," as decimal sign, scientific from 10^7 up and below 10^-4 ("38,5", "173,2", "1E+07").
QString CStrSingle(double wert);
// CStr of a variant: Null gives "" (the callers test for Null before where it matters), numbers
// as above, booleans "Wahr"/"Falsch", dates "dd.mm.yyyy" (with " hh:nn:ss" when a time is set).
QString CStr(const QVariant& wert);
// Str: the number with "." as decimal sign, a leading blank for values from 0 up and no "0"
// before the point (0.5 -> " .5", -3 -> "-3").
QString Str(double wert);
// Hex: upper-case hexadecimal digits of a whole number (negative numbers as 32-bit two's
// complement, as the BASIC runtime writes Long values).
QString Hex(int64_t wert);

// Format of a number with a pattern of the BASIC runtime. Understood: digit placeholders "0" and
// "#", "," for grouping (shown as "."), "." for the decimal sign (shown as ","), "%", literal
// text in double quotes or after "\", other characters as themselves, and up to three sections
// separated by ";" (positive;negative;zero). The number is rounded as RundenAufStellen does.
// "#,##0.00" 1234.5 -> "1.234,50"; ".00" 0.5 -> ",50"; "00" 7 -> "07"; "0.00" -0.001 -> "-0,00".
// An empty pattern gives CStr.
QString Format(double wert, const QString& muster);
// Format of a date and time: "d", "dd", "ddd", "dddd", "m", "mm", "mmm", "mmmm", "yy", "yyyy",
// "h", "hh", "n", "nn", "s", "ss" ("m"/"mm" right after an hour mean minutes), "/" as the date
// separator (shown as "."), ":" as the time separator, literal text in quotes or after "\".
// Month and day names are Austrian ("Jänner", "März", "Montag"). A null date gives "".
QString Format(const QDateTime& zeitpunkt, const QString& muster);
QString Format(const QDate& datum, const QString& muster);

// Mid/Left/Right with the BASIC runtime's 1-based start; a start below 1 or a negative length
// throws UngueltigerAufruf; positions beyond the end give "".
QString Mid(const QString& text, int start, int laenge = -1);
QString Left(const QString& text, int laenge);
QString Right(const QString& text, int laenge);
// InStr: 1-based position of `gesucht` from `start` on, 0 when not found (exact comparison);
// an empty `gesucht` gives `start`.
int InStr(int start, const QString& text, const QString& gesucht);
int InStr(const QString& text, const QString& gesucht);
// Trim/LTrim/RTrim remove blanks (the space character only, not tabs).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Space(int anzahl);
QString Zeichenkette(int anzahl, QChar zeichen);  // String(n, c)
// Replace: every occurrence, exact comparison.
QString Replace(const QString& text, const QString& suchen, const QString& ersetzen);

// Split: every separator splits, so a trailing separator gives a trailing empty element
// ("a#b#" -> "a", "b", ""); an empty text gives no elements (UBound -1); an empty separator
// gives the whole text as the one element.
QStringList Split(const QString& text, const QString& trenner);
QString Join(const QStringList& teile, const QString& trenner);

// UCase/LCase by the BASIC runtime's rule on Windows-1252 text: one character for one (no "SS"
// for "ß"), "ÿ" -> "Ÿ", "š" -> "Š", "µ" unchanged; characters outside Windows-1252 by their own
// simple case mapping.
QString UCase(const QString& text);
QString LCase(const QString& text);
// Asc/Chr in the Windows (ANSI) code page 1252: Asc("€") = 128; a character outside the code page
// gives 63 ("?"); Asc("") throws UngueltigerAufruf; Chr of a code outside 0..255 throws it too.
int Asc(const QString& text);
QString Chr(int code);

// ---------------------------------------------------------------------------------------------
// Dates

// DateSerial: month and day carry over (month 13 is January of the next year, month 0 December
// of the year before, day 0 the last day of the month before, day 32 runs into the next month);
// a year from 0 to 29 means 2000 to 2029, 30 to 99 means 1930 to 1999. A result outside the
// years 100 to 9999 throws UngueltigerAufruf.
QDate DateSerial(int jahr, int monat, int tag);
// The two-digit-year window of the BASIC runtime: 0..29 -> 2000..2029, 30..99 -> 1930..1999;
// other years unchanged.
int JahrVierstellig(int jahr);

// DateAdd: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days, "ww" weeks. Adding months
// or years keeps the day but clamps it to the end of the target month (31.01. + 1 month ->
// 28.02. or 29.02.). An unknown interval throws UngueltigerAufruf.
QDate DateAdd(const QString& intervall, int anzahl, const QDate& datum);
// DateDiff: "m" counts month boundaries (31.01. to 01.02. is 1), "yyyy" year boundaries, "q"
// quarter boundaries, "d"/"y" days, "w" whole weeks of days, "ww" Sundays crossed.
int64_t DateDiff(const QString& intervall, const QDate& von, const QDate& bis);
// Weekday with Sunday = 1, the BASIC runtime's default count.
int Weekday(const QDate& datum);

} // namespace vb
