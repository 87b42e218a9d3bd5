#pragma once
// The outbox of the social-insurance notifications: the table `Datenausgabe` of the general
// database, shared by every folder of the installation. This module is the one door to it: the
// producers (contribution statement, annual returns, registrations and confirmations, heavy-work
// reports) queue and rewrite their rows through `Vormerken` and `Umschreiben`; the send window
// lists, purges, marks and deletes through the same functions. Every write is refused in the trial
// copy of the payroll data, so no producer can queue a notification from there.
//
// A row's `DNName` is "name#mark#": the name part (empty for rows without an employee) and the
// dispatch mark (empty = pending). A text without "#" is no row the send window lists.
#include "payroll/basKrankenkassen.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Datenbank;
class Transaktion;

namespace Datenausgabe {

inline const char* const kKopieVerboten = "In der Kopie der Lohnverrechnung dürfen Sie keine Meldungen versenden!";

struct Zeile {
    int32_t id = 0;
    int16_t ordner = 0;
    int16_t betrieb = 0;
    int32_t dnNummer = 0;
    QString dnName;
    int16_t monat = 0;
    int16_t satzart = 0;
    int32_t gruppe = 0;  // class 0 to 13, or the year (above 2000) of yearly contribution bases
    int16_t krankenkasse = 0;  // fund, or the tax office for classes 6, 8, 9, 12
    QString kontonummer;       // account, or the tax number
    QString datensatz;
    int16_t jahr = 0;
    int16_t kzSchwerarbeit = 0;
    int32_t schwerarbeitDNNr = 0;
    bool operator==(const Zeile&) const = default;
};

// ---- The name column
struct NameUndMarke {
    bool listbar = false;  // the text holds a "#"
    QString name;
    QString marke;
};
NameUndMarke NameTeilen(const QString& dnName);
QString NameSetzen(const QString& name, const QString& marke);  // "name#mark#"
// The marks a producer writes: a row waiting to be sent ends in "##" (an empty mark); a waiting
// cancelling batch of wage slips is "#S#". The send window replaces "##" by "#1#" or "#2#".
inline const QString kWartend = QStringLiteral("##");
inline const QString kStornostapel = QStringLiteral("#S#");
inline const QString kKorrekturstapel = QStringLiteral("#K#");
// The name column of a queued row: the name cut to the column's share (35 characters, 30 for a
// workplace row) followed by "#", the mark and "#" ("Müller Hans" and "" -> "Müller Hans##").
QString NameMitMarke(const QString& name, int grenze, const QString& marke = QString());
// The mark of a name column read back ("" for a waiting row, "1" once sent, "K", "S").
QString MarkeLesen(const QString& dnName);

// ---- Classes
constexpr int32_t kJahresgrenze = 2000;  // a `Gruppe` above it is the year of yearly contribution bases
// The class a row is written and counted as: a yearly row counts as class 2.
int Klasse(int32_t gruppe);
// The index of the send window's filter: a yearly row has filter 7; -1 for a value without filter.
int Filterindex(int32_t gruppe);
// Code, version and length the row is written with: classes 6, 8, 9 and 12 with class 6's entry,
// yearly rows with class 2's.
basKrankenkassen::MeldungsklasseDaten Schreibklasse(int32_t gruppe);
// True for the tax-office classes 6, 8, 9 and 12.
bool Finanzamtsklasse(int32_t gruppe);
// The record type's name (0 to 204; a larger or unnamed type has the empty name).
QString SatzartBezeichnung(int satzart);
// True when the row counts as sent and is neither listed nor written again: class 1 with a mark
// of "1" or above (text order), class 6 with "1" or "3", classes 2, 11 and yearly rows with a mark
// whose numeric value is above 0, class 13 with `KZSchwerarbeit` 2.
bool Versandt(const Zeile& z);

// ---- Reading
// Every row (or only folder `nurOrdner`'s), ordered by Ordner, Satzart, DNName, Krankenkasse,
// Kontonummer. Throws DatenbankFehler.
std::vector<Zeile> Lesen(Datenbank& db, std::optional<int16_t> nurOrdner = std::nullopt);
// The rows of these IDs in the order of `ids`; an ID without a row is left out.
std::vector<Zeile> LesenNachIds(Datenbank& db, const std::vector<int32_t>& ids);

// The waiting rows of one person of one folder and firm: rows whose `DNName` equals `dnName`
// exactly (a waiting name ends in "##", so a sent row is never found), of one of `satzarten`,
// whose record text holds `satzausschnitt` from the 1-based position `ausschnittAb` (the fields
// that tell two namesakes apart; empty: no condition). Ordered by ID.
struct Wartesuche {
    int16_t ordner = 0;
    int16_t betrieb = 0;
    int32_t dnNummer = 0;
    int32_t gruppe = 0;
    QString dnName;
    std::vector<int16_t> satzarten;
    int ausschnittAb = 1;
    QString satzausschnitt;
};
std::vector<Zeile> WartendeZeilen(Datenbank& db, const Wartesuche& s);

// The rows of one folder that meet every condition set, ordered by ID (the first found is the
// lowest ID). `monatUnter1` selects the rows with `Monat` below 1.
struct Auswahl {
    int16_t ordner = 0;
    std::optional<int16_t> satzart{};
    std::optional<int32_t> gruppe;
    std::optional<int16_t> krankenkasse;
    std::optional<QString> kontonummer;
    std::optional<int16_t> monat;
    std::optional<int16_t> jahr;
    std::vector<int16_t> satzarten;  // any of them; empty: no condition
    bool monatUnter1 = false;
};
std::vector<Zeile> Suchen(Datenbank& db, const Auswahl& a);

// ---- Writing
// What happens to one row: delete it, or rewrite its type, name column or heavy-work state.
struct Aenderung {
    int32_t id = 0;
    bool loeschen = false;
    std::optional<int16_t> satzart{};
    std::optional<QString> dnName{};
    std::optional<int16_t> kzSchwerarbeit{};
    bool operator==(const Aenderung&) const = default;
};

// Throws OrvMeldung(kKopieVerboten) in the trial copy (gInKopie).
void KopiePruefen();
// Queues one row (its `id` is ignored) and returns the new ID; one transaction. Refused in the
// trial copy. Throws DatenbankFehler.
int32_t Vormerken(const Zeile& z);
// The same insert on a connection whose transaction the caller holds (a producer that checks,
// replaces and queues in one transaction, under a Schreibtransaktion). Throws DatenbankFehler.
int32_t Einfuegen(Datenbank& db, const Zeile& z);
// Overwrites every column but the ID of row `id` with the values of `z`, on a connection whose
// transaction the caller holds. Throws DatenbankFehler.
void Ersetzen(Datenbank& db, int32_t id, const Zeile& z);
// Rewrites the record text and type of row `id` (a cancellation keeps the rest of the row).
void SatzErsetzen(Datenbank& db, int32_t id, int16_t satzart, const QString& datensatz);
// Rewrites or deletes rows by ID in one transaction. Refused in the trial copy.
void Umschreiben(const std::vector<Aenderung>& aenderungen);
// The same on a connection whose transaction the caller holds (the send run).
void Anwenden(Datenbank& db, const std::vector<Aenderung>& aenderungen);

// The write transaction of the general database for a run that spans more than one statement and
// a file (the send run): the outbox is one table of the whole installation, not of a folder, so it
// takes SQLite's write lock, which makes a second station's run wait until this one ends. Refused
// in the trial copy. Rolls back unless confirmed.
class Schreibtransaktion {
public:
    explicit Schreibtransaktion(Datenbank& db);
    ~Schreibtransaktion();
    void bestaetigen();

private:
    std::unique_ptr<Transaktion> m_t;
};

} // namespace Datenausgabe
