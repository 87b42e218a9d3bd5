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
#include <bitset>
#include <functional>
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

// ---- Editing a mask line

inline constexpr int kLohnartfelder = 16;  // pay-type fields of one line
using Lohnartfelder = std::array<QString, kLohnartfelder>;

// Whether a pay-type field may keep the number `n` (its numeric value, 0 for an empty field):
// refused are 80 to 99, 126 to 199, and 1 to 79 without a name in the catalogue (`benannt` says
// whether the catalogue names a number; numbers beyond it count as unnamed).
bool LohnartFeldZulaessig(int n, const std::function<bool(int)>& benannt);
// The catalogue of the open folder names `n` (gLohnartBezeichnung not empty).
bool LohnartBenannt(int n);

// A pick from the pay-type list: nothing when a field already holds the number (as numbers);
// else into the first empty field, or over field 16 when all are filled. True when a field changed.
bool LohnartEinfuegen(Lohnartfelder& felder, int nummer);
// The fields of a stored list: the parts at "," in order, the rest empty, parts beyond 16 dropped.
Lohnartfelder LohnartfelderAusListe(const QString& liste);
// The list written back by "&Vormerken": each number of the fields once, ascending 1 to 211,
// joined by ","; it stops growing once it has reached 76 characters.
QString ListeAusLohnartfeldern(const Lohnartfelder& felder);
// The line "&Vormerken" writes into: the first with that number, else the first with an empty
// text; -1 when there is neither.
int Zielzeile(const std::vector<Maskenzeile>& zeilen, int nummer);
// The line the editor holds, as "&Vormerken" would write it.
struct Editorzeile {
    int nummer = 0;  // "Nr.:" (0 for none)
    QString text, konto, sollHaben;
    Lohnartfelder lohnarten{};
};
// Whether the editor holds a line typed and not yet noted: noting it would change the mask. A line
// loaded and left as it was, or an empty editor, is not; a line whose number has no target is, when
// anything was typed.
bool ZeileUngemerkt(const std::vector<Maskenzeile>& zeilen, const Editorzeile& zeile);

// ---- The pay-type list beside the editor and the numbers a mask may carry

// The fixed names of 100 to 125 and 200 to 211 ("" for any other number).
QString FesteLohnartBezeichnung(int nummer);
// The name a voucher number goes by: the open folder's catalogue name for 1 to 59, else the fixed
// name ("" for a number without one).
QString Lohnartbezeichnung(int nummer);
// Numbers 0 to 250 that a stored mask may carry.
using Zulassung = std::bitset<251>;
struct Listenzeile {
    QString nummer;  // as shown ("100", "05")
    QString name;
    bool operator==(const Listenzeile&) const = default;
};
// The rows of the list of kind 1 (100 to 125), 2 (the folder's 1 to 59: named, not group 4, the
// number with two digits) or 3 (200 to 211); any other kind gives none. `name` and `gruppe` read
// the catalogue.
std::vector<Listenzeile> Lohnartenliste(int art, const std::function<QString(int)>& name,
                                       const std::function<int(int)>& gruppe);
// The same from the open folder's catalogue.
std::vector<Listenzeile> Lohnartenliste(int art);
// Sets the admitted flags whatever the list shown: named 1 to 59 (group 4 too), 100 to 125, 200 to 211.
void ZulassungSetzen(Zulassung& z, const std::function<QString(int)>& name);
void ZulassungSetzen(Zulassung& z);

// ---- Saving

struct Pruefung {
    int zeile = 0;   // the first failing grid row (1-based), 0 when all pass
    QString text;    // its message ("" when all pass)
    bool ok() const { return text.isEmpty(); }
};
// The posting mask's check: lines whose text has two characters or more, in order; the first
// failing line names the message: no line number (text), a side other than exactly "S" or "H", an
// account empty or 0, pay types (each part's value rounded halves to even; 0 and below skipped;
// above 250 or not admitted is an error; none left is an error). Then the numbers given more than
// once, listed with ", ".
Pruefung BuchungsmaskePruefen(const std::vector<Maskenzeile>& zeilen, const Zulassung& zulassung);
// The levy mask's check: a row with only one account, or the same account on both sides.
Pruefung AbgabenmaskePruefen(const Abgabekonten& k);

// Stores the posting mask's rows 1 to n of the group (IDs base + r - 1): a row without text is
// stored empty. One transaction under the folder's write lock, every value bound. Throws
// OrvMeldung(kOrdnerBelegt), DatenbankFehler (nothing changed then).
void BuchungsmaskeSchreiben(const std::vector<Maskenzeile>& zeilen, bool arbeiter);
// Stores the 13 levy rows of the group: both accounts above 0 as `Kontonummer` (debit) and
// `Buchungstext` (credit as typed), else the row empty. Locking and errors as above.
void AbgabenmaskeSchreiben(const Abgabekonten& k, bool arbeiter);
// Both masks of the group stored empty in one transaction.
void MaskenLeeren(bool arbeiter);
// The grid rows a deletion leaves: line numbers kept, the rest emptied.
std::vector<Maskenzeile> GeleerteZeilen(const std::vector<Maskenzeile>& zeilen);

// Test seam: called before each row is written by the saves and the take-over (its 1-based count);
// a throw there rolls the write back.
void SchreibhakenSetzen(std::function<void(int)> haken);

// ---- Take-over from another folder

// The other folder's database: "LohnE" + n + ".mdb" in basLohnverrechnungLesen::OrdnerVerzeichnis().
QString OrdnerdateiPfad(int ordner);
// Whether "Übernehmen" may be used for the typed folder text.
bool UebernahmeMoeglich(const QString& ordnerText, int aktuellerOrdner);
// Copies the rows with ID < 200 of the other folder's `Buchungsgrundlage` (read only) over the same
// IDs of the current folder, in one transaction under the folder's write lock. Throws
// OrvMeldung: "Angegebenen Ordner nicht vorgefunden" when the file is missing, one message when it
// cannot be read (locked, damaged, foreign, without the table), kOrdnerBelegt; nothing changes then.
// Returns the number of rows read.
int BuchungslisteUebernehmen(int ordner);
inline const QString kOrdnerNichtVorgefunden = QStringLiteral("Angegebenen Ordner nicht vorgefunden");

} // namespace Buchungsmaske
