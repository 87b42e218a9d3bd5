#pragma once
// The folder's own pay types 1 to 59 as the pay-type window keeps them: the group names and the
// legend, the flags a group sets, the enabling of the save, the rows of the list, and the save and
// delete of one pay type. Plain functions, so that every rule is tested without the window; the
// window hands in its fields and shows what comes back.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Datenbank;

namespace Lohnartenkatalog {

inline constexpr int kEigeneLohnarten = 59;

// The flags in the order of the list's columns 4 to 9 and the check boxes.
enum Flag { Lohnsteuer = 0, SV, DB, DZ, Kommunalsteuer, SZ };
using Flags = std::array<QString, 6>;   // "J" / "N" ("" for a deleted pay type)

// The group's name for the column "Erläuterung zu Gruppe": 1 to 4 as named, 0 and a stored group
// outside 0 to 4 (data from elsewhere) the empty text. `freibetrag` is the monthly tax-free amount
// for allowances and surcharges of the accounting year (group 2 names it).
QString Gruppenname(int gruppe, double freibetrag);
// The legend under the list.
QString Gruppenlegende(double freibetrag);
inline const QString kInfo = QStringLiteral(
    "Lohnarten nach dem Abrechnen von Löhnen/Gehältern  N I C H T  umbenennen oder löschen!");

// What typing a group sets: the six check boxes ticked or not and enabled or not. None for any
// other text (empty, "0"): the boxes stay as they are.
struct Gruppenvorgabe {
    std::array<bool, 6> gesetzt{};
    std::array<bool, 6> aktiviert{};
};
std::optional<Gruppenvorgabe> GruppenVorgabe(const QString& gruppentext);
// The enabled state of the boxes when a pay type is loaded: wage tax never, group 3 none, group 4
// not SV and SZ; the stored flags stay as stored.
std::array<bool, 6> FlagsAktiviert(int gruppe);

// "&Speichern" is enabled for a number above 0, a group 1 to 4 and a designation of more than two
// characters.
bool SpeichernFreigegeben(const QString& nummer, const QString& gruppe, const QString& bezeichnung);
// Why a save stores nothing: the fields show pay type `gezeigt` (0: none), while "Nr." names
// `genannt`, typed and not yet taken by leaving the field.
QString AndereNummerMeldung(int gezeigt, int genannt);

// The twelve cells of list row n from the pay-type arrays: "01", designation, group, group name,
// the six flags, unit and the hidden column; a number not in use shows only its number.
QStringList Listenzeile(int n, double freibetrag);

// What a save writes for pay type n.
struct Lohnartwerte {
    QString bezeichnung;
    int gruppe = 0;                     // the numeric value of the group field, 0 when empty
    QString einheit;
    Flags flags;
};

// Writes row n of `Lohnarten` in one transaction: a save sets designation, unit, group and flags;
// a delete empties them (group 0) and keeps the follow-up definition. A missing row is added.
// Returns the row's follow-up definition as stored. Errors throw DatenbankFehler with nothing
// written.
QString LohnartSchreiben(Datenbank& db, int n, const Lohnartwerte& werte, bool loeschen);

// Runs `schreiben` on a connection of the open folder under the folder's write lock, and gives the
// lock back also after an error. A refused lock throws OrvMeldung(kOrdnerBelegt), nothing written.
bool UnterSperre(const std::function<void(Datenbank&)>& schreiben);

// The whole save or delete of pay type n (1 to 59): under the folder's write lock one transaction;
// only after the commit slot n of the pay-type arrays and the firm-data counters change, so that
// other stations reload the pay types. False when the lock was refused; a database error is thrown
// on with nothing written and nothing changed in memory.
bool LohnartSpeichern(int n, const Lohnartwerte& werte, bool loeschen);

} // namespace Lohnartenkatalog
