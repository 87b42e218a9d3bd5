#pragma once
// Continuing the current folder in a new one at the start of a year: the employees still employed
// taken over with their numbers closed up or regrouped, none of the payroll history. The current
// folder's database stays as it is; the new folder is a consistent copy (VACUUM INTO) changed in
// one transaction, compacted, and only then moved into place, so an abandoned or failed run leaves
// no half-made folder and keeps a folder it was to replace. The window shows and asks; this
// module decides and writes.
#include "platform/Fehler.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class Datenbank;

namespace StammdatenNeuOrganisieren {

// What the run reaches above this layer: the reopening of the current folder after the run. Unset,
// nothing is reopened.
struct Dienste {
    std::function<void()> ordnerOeffnen;
};
void DiensteRegistrieren(Dienste dienste);

// ---- The window's number fields and their limits
//
// A folder number goes to 200, a start number of the own starts to 5000 and an employee number to
// 9899 (from 9900 the sample employees). Each reason names its limit; none when the value is taken
// (0 and the empty field are the field's own business: the check of the list says what is missing).
inline constexpr int kHoechsteOrdnernummer = 200;
inline constexpr int kHoechsterBeginn = 5000;
inline constexpr int kHoechsteDNNummer = 9899;
std::optional<QString> OrdnernummerFehler(int neu);
std::optional<QString> BeginnFehler(int beginn);
std::optional<QString> DNNummerFehler(int nummer);
// "Weiter" takes a new folder number of 1 to 200 other than the current folder's.
bool WeiterMoeglich(int neu);

// ---- A. The new folder's number

enum class Zielordner {
    Ungueltig,  // not 1 to 200, or the current folder
    Frei,
    Vorhanden,  // a database of that number exists (in any letter case): ask before replacing it
    Belegt,     // another station works in that folder: refused
};
Zielordner ZielordnerPruefen(int neu);
QString VorhandenFrage(int neu);
// The folder database of a number in the working directory, found in any letter case; empty when none.
QString OrdnerdateiFinden(int ordner);

// ---- B. The list of employees with proposed numbers

inline const QString kKeineLohnkonten = QStringLiteral("Die Datenbank enthält keine Lohnkonten");

struct Dienstnehmer {
    int nummer = 0;
    QString name;           // surname, blank, first name
    bool arbeiter = false;  // SV group 1 to 29; every other one is a clerk
    bool operator==(const Dienstnehmer&) const = default;
};
// The employees taken over, by ascending number: numbers below 9900 without exit, or whose last
// period continues ("DV bleibt aufrecht"). Throws OrvMeldung(kKeineLohnkonten) when the folder
// holds no payroll account.
std::vector<Dienstnehmer> DienstnehmerLesen(Datenbank& db);

// A row of the list: old number, name, proposal; heading rows and the blank row have no number.
struct Zeile {
    QString alt;
    QString name;
    QString neu;
    bool operator==(const Zeile&) const = default;
};
struct Vorschlag {
    std::vector<Zeile> zeilen;
    std::optional<QString> fehler;  // the starts leave too little room: the list stays empty
};
// Continuous numbering (1, 2, 3 ...) or own starts for clerks and workers (0: no start, the
// proposals stay empty). A start above its limit is refused with the limit's reason.
Vorschlag Vorschlaege(const std::vector<Dienstnehmer>& dn, bool eigenerBeginn, int angestellteAb, int arbeiterAb);
// Two starts closer than 3 cannot both be entered.
bool BeginneZuNah(int angestellteAb, int arbeiterAb);

// ---- C. Editing a proposal

// The refusal of a typed number for row `zeile` (whose number before editing was `vorher`), or none
// when it is taken over: an empty field, a number above 9899, a number another row has.
std::optional<QString> NummerPruefen(const std::vector<Zeile>& zeilen, size_t zeile, const QString& text, int vorher);

// ---- D. Creating the new folder

struct Auftrag {
    int neuerOrdner = 0;
    int jahr = 0;                // first accounting year of the new folder
    std::map<int, int> nummern;  // old number -> new number
};
// The renumbering of the list, or the message that refuses it (a row without number, a number
// above 9899 named with its employee, a number given twice, a year outside 2003 to the program's
// year).
struct Pruefergebnis {
    std::optional<Auftrag> auftrag;
    std::optional<QString> fehler;
};
Pruefergebnis AuftragPruefen(const std::vector<Zeile>& zeilen, int neuerOrdner, const QString& jahrText, int programmjahr);

inline const QString kMeldungenOffen = QStringLiteral(
    "Der Ordner enthält noch nicht weitergeleitete Meldungen. Bitte leiten Sie diese zuerst weiter.");
inline const QString kRechtGesperrt = QStringLiteral("Sie sind nicht berechtigt, Stammdaten neu zu organisieren.");

// The new folder from the current one. Refused with an OrvMeldung (nothing written) for a user
// barred by right 5, an invalid target, a station in the target and notices of the current folder
// not yet passed on. Otherwise: the copy changed in one transaction (employees and times and
// heavy-work periods renumbered or deleted, payroll results deleted, the first year and January
// set), compacted and moved over the target's file; then the new folder takes the old one's
// name and the old folder's outbox rows go, in one transaction of the general database; the
// current folder is reopened. A database error is thrown with no new folder made.
void OrdnerErstellen(const Auftrag& a);
QString FertigMeldung(int neu);

// Test support: called between the changed copy and its move into place; may throw.
void ZwischenschrittSetzen(std::function<void()> schritt);

} // namespace StammdatenNeuOrganisieren
