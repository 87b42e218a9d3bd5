#pragma once
// The value helpers of the module basLohn: rounding of amounts to cents, amount texts, cents,
// date texts, small text and list helpers, the mouse pointer, the name checks of remembered
// directories and file names, and the keyed text scrambler of the program update. Each rule here
// is the one rule of the whole program: a list total, a pay slip and an export file show the
// same cent.
//
// Routines that change their argument keep doing so: the overload taking `double&` / `QString&`
// changes the caller's variable as described; the `const` overloads take temporaries and leave
// them alone. Integer results that do not fit their type throw vb::Ueberlauf, texts that are not
// numbers where a number is required vb::Typenkonflikt (platform/vb.h).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <utility>

namespace basLohn {

// ---- Rounding and cents

// The standard rounding of amounts: the value written with 15 significant digits, then rounded
// to two decimals with halves away from zero (2.345 -> 2.35, -2.345 -> -2.35, 1.005 -> 1.01,
// 0.004 -> 0). The argument is not changed.
double Runden(double wert);
// The same for a variant (a number or a numeric text); Null or an empty text throws
// vb::Typenkonflikt.
double Runden(const QVariant& wert);
double RundenDouble(double wert);

// The argument is replaced by its standard rounding; 0 gives ""; otherwise the decimal text of
// the whole cents (argument x 100, halves to even), "-" for negative amounts: 12.5 -> "1250".
// Cents beyond a signed 32-bit number throw vb::Ueberlauf.
QString BetragInCentText(double& wert);
QString BetragInCentText(const double& wert);
// Whole cents of a typed amount text ("12,5" -> 1250): ZahlAusText x 100, halves to even while
// the magnitude is at most 2,147,000,000, above that (product + 0.5) rounded down. Beyond the
// 64-bit currency range throws vb::Ueberlauf.
int64_t TextInCent(const QString& text);
// The amount of a text of whole cents ("12345" -> 123.45): its leading number / 100 after the
// standard rounding; 0 for a text without a leading number.
double CentInBetrag(const QString& text);
// A typed number under the Austrian settings ("1.234,50" -> 1234.5); "" and any text that is not
// such a number give 0.
double ZahlAusText(const QString& text);

// ---- Amount texts

// "" when the value rounds to 0, else the rounded value as "#,##0.00" (1234.5 -> "1.234,50").
// The `double&` form replaces the caller's variable by its standard rounding first.
QString BetragFormatieren(double& wert);
QString BetragFormatieren(const double& wert);
QString BetragFormatierenDouble(double wert);
// A value other than 0 as "#,##0.00" followed by a TAB (not rounded first: 0.004 -> "0,00\t");
// 0 gives the TAB alone.
QString BetragMitTab(double wert);
// A text of whole cents as an amount text: "" when its leading number is 0, else
// BetragFormatieren of number / 100.
QString CentFormatieren(const QString& cent);
// BetragFormatieren of CentInBetrag ("" for 0).
QString CentAlsBetragstext(const QString& cent);
// "" when the leading number of the value's text is 0, else the value as general text (CStr).
QString NullUnterdruecken(const QVariant& wert);
// The value as text (numbers by the Austrian settings) followed by a TAB; Null or an empty value
// gives the TAB alone.
QString MitTab(const QVariant& wert);

// ---- Dates

// Reads a typed date text: "1.2" and "12.3." get the accounting year gAbrechnungsjahr, a
// two-digit year is placed by the two-digit-year window (30..99 -> 19xx, 00..29 -> 20xx), a year
// below 1900 becomes the accounting year (29.02. that year lacks -> 01.03.). An empty or
// unreadable text gives a null QDate (no date). The `QString&` form leaves the upper-cased,
// completed text ("12.3.2010") in the caller's variable.
QDate DatumAusText(QString& text);
QDate DatumAusText(const QString& text);
// The year of DatumAusText, 0 when it gives no date.
int16_t JahrAusDatumstext(QString& text);
int16_t JahrAusDatumstext(const QString& text);
// "dd.mm.yyyy"; "" for no date (a null date, or a serial of 0 or below).
QString DatumFormatieren(const QDate& datum);
QString DatumFormatieren(double serial);
// The packed day number of DatumAusText (0 for no date); dates after 05.11.2071 throw
// vb::Ueberlauf.
int16_t DatumstextAlsZahl(QString& text);
int16_t DatumstextAlsZahl(const QString& text);

// ---- Texts and lists

// The text without every character that occurs in `zeichen` (exact comparison).
QString ZeichenEntfernen(const QString& text, const QString& zeichen);
// "" stays ""; a path not ending in a separator gets one ("\" for a path written with "\" or a
// drive letter, "/" otherwise), in the caller's variable too.
QString BackslashAnfuegen(QString& pfad);
// Element 0, separator, element 1, separator, ... element n, separator (every element followed
// by the separator); indexes beyond the list count as empty elements. An empty separator becomes
// a TAB, in the caller's variable too. n above 100 throws vb::Laufzeitfehler (9).
QString FelderVerbinden(const QStringList& felder, int n, QString& trenner);
QString FelderVerbinden(const QStringList& felder, int n, const QString& trenner);
// 1 when the character at `stelle` (1-based) is a digit 1 to 9; 0 for "0", any other character,
// position 0 and positions beyond the end.
uint8_t SchalterAnStelle(const QString& einstellungen, uint8_t stelle);
// Enlarges the list to the indexes 0..n (keeping its elements) when it is shorter.
void ArrayErweitern(QStringList& liste, uint8_t n);
template <typename T>
void Tauschen(T& a, T& b)
{
    using std::swap;
    swap(a, b);
}
// Waits the given number of seconds (on a monotonic clock, so midnight does not matter); lets the
// window messages run meanwhile only when `nachrichtenVerarbeiten`.
void Warten(double sekunden, bool nachrichtenVerarbeiten = false);

// ---- Start-up helpers

// Sets the screen's mouse pointer by the BASIC runtime's pointer code: 0 default, 1 arrow,
// 11 hourglass (others: 2 cross, 3 I-beam, 5 size, 12 no-drop, 13 arrow and hourglass, 14 arrow
// and question mark, 15 size all). Without a running GUI it only remembers the code.
void MauszeigerSetzen(uint8_t code);
// The code last set (what a routine saves before showing the hourglass).
uint8_t Mauszeiger();
// Upper-cases the text (in the caller's variable) and counts the positions where `zeichen`
// occurs; a small letter as `zeichen` therefore finds nothing.
int16_t ZeichenZaehlen(QString& text, const QString& zeichen);
int16_t ZeichenZaehlen(const QString& text, const QString& zeichen);
// Whether a remembered directory may stay: vbTrue (-1) when every character is a letter or digit
// (umlauts and other scripts included), a blank, "/", "\", ".", "-", "_", "+", "," or "@", or ":"
// at any position but the first, no name in the path is "..", and no name begins or ends with a
// blank; vbFalse (0) otherwise. "" is admitted.
int16_t VerzeichnisnameZulaessig(const QString& pfad);
// vbTrue when every character is a letter A to Z or a to z, a digit, "." or one of Ä Ö Ü ä ö ü.
int16_t KurzbezeichnungZulaessig(const QString& dateiname);

// ---- Text scrambler of the program update's exchange with the maker's server. It only hides
// text from a casual look and is not encryption: never use it to protect a secret.

// Upper-case hex text: the random start value (two characters, a one-digit value followed by a
// blank), then two characters per character of the text (one-digit values after a blank). The
// key is a text of hexadecimal characters.
QString TextVerschluesseln(const QString& schluessel, const QString& klartext);
// The inverse; characters of code 0 and 255 may come back changed. A pair that is not
// hexadecimal throws vb::Typenkonflikt.
QString TextEntschluesseln(const QString& schluessel, const QString& hextext);

} // namespace basLohn

