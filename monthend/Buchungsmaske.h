#pragma once
// The posting masks of a folder (table `Buchungsgrundlage`, 300 rows made with the folder):
// IDs 1 to 79 are the lines of the first mask (all employees, or the salaried employees with
// separate vouchers), 80 to 92 its levy rows (kind = ID - 80); the workers' mask is 101 to 179 and
// 180 to 192. On a levy row `Kontonummer` holds the debit account and `Buchungstext` the credit
// account; a `Kontonummer` of 0 means the levy has no accounts.
//
// A line counts only when its text has at least two characters; the line whose list is exactly
// "210" is the net line. The built-in example ("Orv-Beispiele") is kept here in its stored and
// displayed form.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Datenbank;

namespace Buchungsmaske {

inline constexpr int kAbgabearten = 13;     // levy kinds 0 to 12
inline constexpr int kMaskenzeilen = 79;    // lines per mask
inline constexpr int kBasisAlle = 1;        // first ID of the first mask
inline constexpr int kBasisArbeiter = 101;  // first ID of the workers' mask
inline constexpr int kAbgabeZeile = 80;     // levy row of kind k: base + 79 + k

// The levy kinds' names, as the window and the voucher show them.
const std::array<QString, kAbgabearten>& Abgabenbezeichnungen();

struct Maskenzeile {
    int nummer = 0;        // line number 1 to 79 ("Nr.:")
    QString text;          // "Buchungstext:"
    QString konto;         // "Kto.Nr.:" (empty for none)
    QString sollHaben;     // "S" or "H"
    QString lohnarten;     // "Lohnart(en):", numbers separated by ","
    bool operator==(const Maskenzeile&) const = default;
};

struct Abgabekonten {
    std::array<QString, kAbgabearten> soll;   // debit account per kind ("" for none)
    std::array<QString, kAbgabearten> haben;  // credit account per kind
    bool operator==(const Abgabekonten&) const = default;
};

struct Maske {
    std::vector<Maskenzeile> zeilen;  // in line order
    Abgabekonten abgaben;
    bool vorhanden = false;           // at least one mask row was read
    bool operator==(const Maske&) const = default;
};

// Whether a line counts on the voucher (text of at least two characters).
bool ZeileZaehlt(const Maskenzeile& z);
// Whether a line is the net line (its list exactly "210").
bool IstNettozeile(const Maskenzeile& z);
// The numbers of a list text ("100, 101,102"): those that are whole numbers, in the given order.
std::vector<int> Lohnartnummern(const QString& liste);

// Reads the mask (`arbeiter`: the workers' mask) from the folder database: the rows of the mask's
// 92 IDs in ID order; the first 79 rows read are lines, rows 80 to 92 the levy rows. Throws
// DatenbankFehler.
Maske BuchungsmaskeLaden(Datenbank& db, bool arbeiter);

// The example in its stored form: "text#account#S/H#list" for ID 0 to 300 ("####" for every ID
// without an example entry).
QString BeispielGespeichert(int id);
// The example as the window shows it (read only).
Maske BeispielmaskeAnzeige();

// The question asked before the example is written.
QString BeispielFrage();
// Overwrites every row of `Buchungsgrundlage` with the example's stored form, in one transaction
// under the folder's write lock, each row by a bound UPDATE. Throws OrvMeldung(kOrdnerBelegt) when
// another station keeps the folder, DatenbankFehler on a failed write (nothing changed).
void BeispielBuchungsgrundlageSchreiben();

} // namespace Buchungsmaske
