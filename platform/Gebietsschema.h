#pragma once
// Numbers and dates as text always in the Austrian form, whatever the machine's locale:
// "1.234,50" and "05.03.2010". Qt's own data for de_AT groups digits with a blank, so the
// grouping is written here, not taken from QLocale.
#include <QDate>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

namespace vb {

constexpr char16_t kDezimalzeichen = u',';
constexpr char16_t kTausenderzeichen = u'.';

// The one Austrian locale (month and day names, date patterns).
const QLocale& Gebietsschema();

// A number rounded to `nachkommastellen` decimals (0 to 6) by the BASIC runtime's rounding (15
// significant digits, halves away from zero), "," as decimal sign, "." grouping every three
// places when `gruppieren`, a leading "-" for negative values: 1234.5 -> "1.234,50".
// A value that rounds to zero keeps its "-" when it was negative ("-0,00"), as the BASIC runtime's
// Format does.
QString ZahlAlsText(double wert, int nachkommastellen = 2, bool gruppieren = true);

// The same text from a whole number of 10^-nachkommastellen units (cents for 2): 123450 ->
// "1.234,50". `negativ` puts a "-" in front even of 0.
QString GanzzahlAlsText(int64_t einheiten, int nachkommastellen, bool gruppieren, bool negativ);

// The text of a non-negative decimal digit string (a whole number of 10^-nachkommastellen
// units), with the sign and grouping rules above; `fuehrendeNull` = false leaves out a lone
// "0" before the decimal sign (the pattern ".00").
QString ZiffernAlsText(const std::string& ziffern, int nachkommastellen, bool gruppieren,
                       bool negativ, bool fuehrendeNull = true);

// "dd.mm.yyyy"; "" for a null date.
QString DatumAlsText(const QDate& datum);

// Reads a number written under the Austrian settings: blanks around, an optional "+" or "-",
// digits with "." grouping characters anywhere between them (the BASIC runtime's rule),
// optionally "," and decimals. "12,5" -> 12.5, "1.234,50" -> 1234.5, "-3" -> -3. Anything else
// gives false and leaves `wert` unchanged.
bool TextAlsZahl(const QString& text, double& wert);

} // namespace vb
