#pragma once
// What the sick-note window does with the register (masterdata/Krankenscheinregister): the persons
// of an employee into the window's nine slots, the employee's notes of a quarter as the lines of
// "Erhalten im aktuellen Quartal:", the fee proposals, the check and the rows of a recording, the
// store of the persons, the deletion of a note, the fee overview of the year and the list of the
// issued notes. The window reads the table afresh whenever it needs it (bound prefix queries in the
// table's order), so the rows another station records are seen and a deletion hits only the row of
// its ID. Every write runs as one Schreibvorgang: all of it or nothing.
#include "masterdata/Krankenscheinregister.h"

#include <QString>
#include <array>
#include <vector>

class Datenbank;

namespace Krankenscheine {

using Krankenscheinregister::Person;

// The nine person slots: 0 the employee, 1 the spouse, 2 to 8 the children.
struct Personen {
    std::array<QString, 9> name;
    std::array<QString, 9> versNr;
};

// ---- reading
struct PersonenZeile {
    qint64 id = 0;
    Person person;
};
// The employee's person rows ("#2" + number), by ID. Throws DatenbankFehler.
std::vector<PersonenZeile> PersonenLesen(Datenbank& db, int dnNummer);
// The rows into slots 1 to 8: the spouse's row to slot 1, the others to 2, 3, ... in the order
// met; slots not met keep their content.
void PersonenEinsetzen(const std::vector<PersonenZeile>& zeilen, Personen& p);

struct ScheinZeile {
    qint64 id = 0;
    QString text;
};
// The employee's note rows of the year and quarter, by ID. Throws DatenbankFehler.
std::vector<ScheinZeile> QuartalsscheineLesen(Datenbank& db, int jahr, int quartal, int dnNummer);

// One line of "Erhalten im aktuellen Quartal:".
struct BisherZeile {
    qint64 id = 0;
    QString name, arten, am, monat, verr, marke;
    bool operator==(const BisherZeile&) const = default;
};
struct Quartalsbild {
    std::vector<BisherZeile> zeilen;
    bool zDienstnehmer = false;  // a Z note of the employee is among them
    bool zEhegatte = false;      // a Z note of the spouse
};
Quartalsbild Bisher(const std::vector<ScheinZeile>& zeilen, const Personen& p);

// The proposed "verrechnen:" boxes: K and F of the employee and the spouse ticked; Z only while
// that person has no Z note in the quarter; the children's notes fee-free.
struct Vorschlag {
    std::array<bool, 3> dienstnehmer{true, true, true};
    std::array<bool, 3> ehegatte{true, true, true};
    bool angehoerigeNichtVerrechnen = true;
    bool operator==(const Vorschlag&) const = default;
};
Vorschlag Vorschlaege(const Quartalsbild& b);

// ---- the buttons of tab 1
struct Schaltflaechen {
    bool vormerken = false, probedruck = false, gesamtdruck = false;
    bool operator==(const Schaltflaechen&) const = default;
};
// `angekreuzt` = ticked note boxes of all nine persons; month and quarter as the fields' numbers.
Schaltflaechen SchaltflaechenSteuern(int angekreuzt, int monat, int quartal, bool rueckverrechnen);
// The numeric value of a field as the window reads it ("02" is 2, "" and text 0).
int Zahl(const QString& text);

// ---- recording
struct Eintrag {
    int jahr = 0, quartal = 0, dnNummer = 0, monat = 0;
    QString ausstellungsdatum;      // as typed, "dd.mm.yyyy"
    Personen personen;
    std::array<bool, 36> wahl{};    // person p, kind k at p * 4 + k
    std::array<bool, 3> verrechnenDN{true, true, true};
    std::array<bool, 3> verrechnenEhegatte{true, true, true};
    bool angehoerigeNichtVerrechnen = true;
    bool rueckverrechnen = false;
};
enum class Pruefung { Ok, RueckAngehoerige, RueckUrlaub, Datum };
inline const char* const kRueckAngehoerige =
    "Das Rückrechnen bei Angehörigen ist nicht möglich. Löschen Sie allenfalls die Eintragung.";
inline const char* const kRueckUrlaub = "Das Rückrechnen von Urlaubskrankenscheinen ist nicht möglich.";
inline const char* const kDatumUnrichtig = "Sie haben das Datum unrichtig eingegeben.";
// The refusals of a recording, in this order: a cancellation for a child, a cancellation of a
// holiday note, an issue date that is no date.
Pruefung VormerkenPruefen(const Eintrag& e);
// The note rows of a recording, one per person with a name and a ticked box (pure).
std::vector<QString> Scheinzeilen(const Eintrag& e);
// Checks, then adds the rows in one write; returns their IDs. Nothing is stored when the check
// refuses (the result is then empty). Throws DatenbankFehler / OrvMeldung.
std::vector<qint64> Vormerken(const Eintrag& e, Pruefung* pruefung = nullptr);

// A slot's insurance number as stored: six characters (a child's birth date) get "0000" in front.
QString VersNrAufgefuellt(const QString& versNr);
// The employee's person rows as slots 1 to 8 now say, in one write: a person with a name of more
// than one character and a ten-character number updates the first stored row with that number
// (or is added); every other stored row of the employee is deleted. Throws.
void PersonenSpeichern(int dnNummer, const Personen& p);
// Deletes the row of this ID ("Krankenscheine" only), in one write. Throws.
void ScheinLoeschen(qint64 id);

// ---- the fee overview of the year
struct UebersichtZeile {
    QString monat, betrag, quartal;
    bool operator==(const UebersichtZeile&) const = default;
};
// Twelve lines: the month's name, count x fee ("" for 0), the quarter sum in months 3, 6, 9, 12.
std::vector<UebersichtZeile> Gebuehrenuebersicht(const std::array<int, 13>& zaehlung, double gebuehr);

// ---- the issued notes of a quarter (optionally one month of it), for all employees
struct ListenZeile {
    QString dnNr, name, versNr, monat, am, k, f, z, u, hinweis;
    bool operator==(const ListenZeile&) const = default;
};
// Reads the rows of the period key in the table's order; unpacks each listed employee (the
// shared current-employee texts belong to the last one afterwards). Throws DatenbankFehler.
std::vector<ListenZeile> AusgefolgteScheine(Datenbank& db, int jahr, int quartal, int monat);
// "J" for "1", "F" for "2", "R" for "3", else empty.
QString Markenbuchstabe(QChar c);

// ---- the fee amounts file's fund slots
// Slot k (0 to 3) belongs to the k-th entry with a fund number of the folder's list of fund
// accounts, for all firms and in list order; a fund with two accounts takes two slots. The pairs
// of the four slots (fund 0 where the list has fewer).
struct Gebuehrenkasse {
    int krankenkasse = 0;
    QString kontonummer;
};
std::array<Gebuehrenkasse, 4> Gebuehrenkassen(const QString& krankenkassenliste);
// The slot of a fund account, -1 when it has none (not among the first four).
int Gebuehrenslot(int krankenkasse, const QString& kontonummer, const QString& krankenkassenliste);
// The amount the employer keeps by hand for the fund account and month in the fee amounts file
// `pfad`, rounded to the cent; 0 from 2006 (the fee ended with 2005), for an account without slot
// and for a missing file.
double Gebuehrendateibetrag(const QString& pfad, int jahr, int monat, int krankenkasse, const QString& kontonummer,
                            const QString& krankenkassenliste);

// The employer text proposed for the notes: the first 40 characters of firm name, ", ", postcode,
// " ", town of the current firm (firm 1 for the whole enterprise).
QString Dienstgebervorschlag();

} // namespace Krankenscheine
