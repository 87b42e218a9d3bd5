#pragma once
// The bank accounts of a firm (up to three bank lines) as the bank-transfer window lists them:
// fields 4 to 6 of the firm's `Diverses` text, each five parts joined by TAB (name, BLZ, account
// number, bank identifier, sender identifier); an empty line 1 is completed from the firm's older
// single-account columns; a line of fewer than 11 characters that does not begin with "Ü" is a
// free line. Read from the firm arrays in memory, for the company data XML and the transfer window;
// a line is stored under the folder's write lock.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace Firmenbanken {

inline constexpr int kDiversesFelder = 21;  // fields 0 to 20 of the firm's Diverses
inline constexpr const char* kBankNichtGewaehlt = "Bank nicht ausgewählt";
inline constexpr const char* kBLZUnrichtig = "Sie haben die Bankleitzahl unrichtig eingegeben";

// The firm's `Diverses` split at "#" and extended to the fields 0 to 20 (fields above 20 are not
// kept), field 4 (line 1) completed from the older single account when empty: name, TAB, sort code,
// TAB, account number, TAB, field 0 (the older bank identifier).
QStringList DiversesFelder(const QString& diverses, const QString& bank, int32_t blz, const QString& kontonummer);
// The same from the firm arrays of firm index `firma` (1 to 21).
QStringList DiversesFelder(int firma);
// Fields 0 to 20, each followed by "#".
QString FelderVerbinden(const QStringList& felder);

// The display rule: a free line (fewer than 11 characters, not beginning with "Ü") gives five
// empty parts, every other line its parts (at most five, missing ones empty).
bool ZeileFrei(const QString& zeile);
QStringList Zeilenteile(const QString& zeile);
// The stored line of five parts: joined by TAB as typed (five empty parts give four TABs).
QString Zeile(const QStringList& teile);

// The three lines of firm index `firma` (1 to 21), each as its five parts (a free line: five
// empty parts).
std::array<QStringList, 3> Bankzeilen(int firma);

// The paying account chosen in the transfer window: the cells of one line.
struct Bank {
    QString name, blz, kontonummer, bankkennung, absenderkennung;
    static Bank AusTeilen(const QStringList& teile);
};
// "Name, Kto. 123" for a named line, else "Bank nicht ausgewählt".
QString Bezeichnung(const Bank& b);
// Whether a payment-order file can be written from the account: a name beginning with "Ü" (the
// list is only printed), or a sort code of at least 10000, a name of three characters or more and
// an account number.
bool Verwendbar(const Bank& b);

// A sort code typed with one to four digits (a value from 1 to 9999) is wrong; empty or 0 passes.
bool BLZUnrichtig(const QString& blz);

// Stores line n (1 to 3) of firm index `firma` in the open folder: under the write lock the firm's
// row is read again and only field n + 3 of its `Diverses` changes (line 1 completed from the
// older account first, since that account is emptied: `Bank` "", `BLZ` 0, `Kontonummer` ""). The
// firm arrays take the stored values after the commit; a failure throws and changes nothing.
// Returns the stored `Diverses`.
QString ZeileSpeichern(int firma, int n, const QStringList& teile);

// The lines as the XML fragment of the company data: for each named line (cell 0 not empty) five
// elements "<Name_Der_Bank>", "<BLZ>", "<Kontonummer>", "<Kennung>", "<Absenderkennung>", each on a
// line of its own ending with CR LF, the values escaped; no enclosing element.
QString BankenFuerXml(const std::array<QStringList, 3>& zeilen);

} // namespace Firmenbanken
