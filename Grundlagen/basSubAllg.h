#pragma once
// The value helpers of the module basSubAllg: whole cents, packed day numbers, days of a month,
// the new-business period of the firm, the search pattern for LIKE, combo-box and text-field
// helpers, the fixed-width fields of the exchange records, and the printer queue.
//
// Integer results that do not fit their type throw vb::Ueberlauf (platform/vb.h).
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

class QComboBox;
class QWidget;

// The firm's new-business period (months 1..12, years) as the firm settings hold it, and whether
// the accounting month lies in it (-1) or not (0). Reset with the context.
extern int16_t gBetriebsneugruendung;
extern uint8_t gNeugruendungVonMonat;
extern int16_t gNeugruendungVonJahr;
extern uint8_t gNeugruendungBisMonat;
extern int16_t gNeugruendungBisJahr;

namespace basSubAllg {

// ---- Rounding and cents

// 0 stays 0 (argument unchanged); otherwise the argument is increased by 0.00005 in place and the
// standard rounding of the increased value is returned, so a negative half goes toward zero:
// -2.345 -> -2.34 (argument -2.34495).
double KaufmaennischRunden(double& wert);
double KaufmaennischRunden(const double& wert);
// Whole cents of one amount: value x 100 rounded to the nearest whole number, halves to even,
// without the standard rounding first (0.125 -> 12). Beyond a signed 32-bit number throws
// vb::Ueberlauf. A sum of a firm or folder goes through SummeInCent instead.
int32_t BetragInCent(double wert);
// The same whole cents in 64 bits, for sums of many amounts (a firm's or folder's month, the
// annual sums), which pass 21.474.836,47 with a few thousand employees. Sums meet limits in
// these cents, so a sum that is a fraction of a cent off the limit it equals counts as at the
// limit (352,23 + 746,07 + 361,70 gives 146000, as 1.460,00 does). Exact up to 2^53 cents;
// NaN and values beyond 64 bits throw vb::Ueberlauf.
int64_t SummeInCent(double wert);
// "#,##0.00"; 0 gives "0,00".
QString ZahlFormatieren(double wert);

// ---- Packed day numbers and dates

// The packed day number: no date (or a date up to 30.12.1899) 0, 31.12.1899..18.02.1982 minus
// the serial (-1..-30000), 19.02.1982..05.11.2071 the serial minus 30000 (1..32767). Later dates
// throw vb::Ueberlauf. The serial form is first rounded to a whole day, halves to the even day.
int16_t DatumAlsZahl(const QDate& datum);
int16_t DatumAlsZahl(double serial);
// The date of a packed day number given as number or text (its leading number, rounded to a
// whole number): n > 0 serial n + 30000, n < 0 serial -n, 0 no date (null QDate).
QDate ZahlAlsDatum(double zahl);
QDate ZahlAlsDatum(const QString& text);
QDate ZahlAlsDatum(const QVariant& wert);
inline QDate ZahlAlsDatum(const char* text) { return ZahlAlsDatum(QString::fromUtf8(text)); }
// ZahlAlsDatum as "dd.mm.yyyy"; 0 gives "30.12.1899" (the date of serial 0).
QString ZahlAlsDatumstext(double zahl);
QString ZahlAlsDatumstext(const QString& text);
// Days of the month (28..31); month and year carry over as DateSerial does.
int16_t TageImMonat(int16_t jahr, int monat);
// Days of the month the date lies in; no date counts as December 1899 (31).
uint8_t MonatstageVonDatum(const QDate& datum);
// Sets gBetriebsneugruendung to -1 when the 10th of the accounting month lies after the 1st of
// the start month and before the 28th of the end month of the new-business period, else to 0.
void NeugruendungPruefen();

// ---- Texts and controls

// The text between two double quotes; quotes inside are left as they are.
QString InAnfuehrungszeichen(const QString& text);

// The escape character of the patterns LikeMuster makes.
constexpr char16_t kLikeEscape = u'\\';
// The clause that goes after the bound pattern: "... WHERE Zuname LIKE ? ESCAPE '\'".
inline QString LikeEscapeKlausel() { return QStringLiteral(" ESCAPE '\\'"); }
// A search pattern that matches the text literally, with "%" in front when `vorne` and at the end
// when `hinten`. "%", "_" and the escape character "\" in the text are escaped with "\". The
// result is a value to BIND to "LIKE ? ESCAPE '\'" (see LikeEscapeKlausel), never text to paste
// into SQL: "O'Brien-Ltd_1" with `hinten` -> "O'Brien-Ltd\_1%".
QString LikeMuster(const QString& text, bool vorne, bool hinten);

// Selects the first entry whose item data (Qt::UserRole) equals the value; no change when none.
void ComboAufItemData(QComboBox* combo, int32_t wert);
// gBetrieb when it is not 0, else 21 (the whole enterprise): the index of all per-firm arrays.
uint8_t BetriebIndex();
// Sets the text of every text field below the widget (and of the widget itself) to "": every
// OrvTextBox through its "Text" property, every QLineEdit and plain multi-line text field.
// Rich-text panes and the edit parts inside combo boxes, spin boxes and OrvTextBox are left alone.
void TextfelderLeeren(QWidget* fenster);
// "" for Null, otherwise the value as text (numbers by the Austrian settings).
QString NullAlsLeer(const QVariant& wert);

// The number of jobs in the printer's queue; 0 when it cannot be read. Qt offers no queue query,
// so this is 0 unless a query is installed (a later print-system binding, or a test).
int32_t AnzahlDruckjobs(const QString& druckername);
using DruckjobAbfrage = std::function<int32_t(const QString& druckername)>;
void DruckjobAbfrageSetzen(DruckjobAbfrage abfrage);  // an empty function removes it

// ---- Fixed-width fields of the exchange records

// Day, month (two digits each) and year (four digits) without separators; no date "00000000".
QString DatumTTMMJJJJ(const QDate& datum);
// The text followed by blanks, cut to the first `breite` characters.
QString TextLinksbuendig(const QString& text, int16_t breite);
// Zeros followed by the text, cut to the last `breite` characters (the text is not trimmed).
QString TextMitNullen(const QString& text, int16_t breite);
// 17 zeros followed by the number's digits, cut to the last `breite` characters.
QString ZahlMitNullen(int32_t zahl, int16_t breite);
// Whole cents of |betrag| (halves to even, not rounded to two decimals first), eleven zeros in
// front, cut to the last `breite` characters; a negative amount with `ohneVorzeichen` 0 gets "-"
// and the last breite - 1 characters. The cents are taken in 64 bits (SummeInCent): the records'
// long fields carry a fund's or firm's sums, which pass the 32-bit cents in a large firm.
QString CentFeld(double betrag, int16_t breite, int16_t ohneVorzeichen);
// As CentFeld, but in whole cents only when `breite` is 6 or more and gAbrechnungsjahr is 2002 or
// later; otherwise in whole units of the currency.
QString WaehrungsFeld(double betrag, int16_t breite, int16_t ohneVorzeichen);

} // namespace basSubAllg

// ---- Synthesised keys

namespace basSubAllg {

// One press and release of the key with the Windows virtual-key code (9 Tab, 13 Enter, 38 Up, ...),
// with Shift held around it when `mitUmschalt` is not 0: Shift down, key down, key up, Shift up
// (two events without Shift). The events are posted to the widget that has the focus in the
// active window (else to the active window), so they arrive after the current handler returned,
// as real keyboard input would; Tab with Shift arrives as Qt's Backtab. Windows turn Enter into
// Tab and Up into Shift+Tab with it. Nothing is sent while no window of the program is active.
void TasteSenden(uint8_t virtuellerTastencode, int16_t mitUmschalt);

} // namespace basSubAllg
