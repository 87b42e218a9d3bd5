#pragma once
// The capture of times: the lines of hours, absences and pay-type quantities per employee,
// employment and month (table `Zeiten`, summed by the payroll runs), the fixed pay types 60 to 76,
// the pay types an employee may be given, the entitlement year of a line, the checks an employee
// must pass before lines are entered for him, and every write of the table: one line, the deletes
// and the take-over of another employee's month, each in one transaction with bound values.
// Plain functions on values, so the rules are tested without the times window; the window shows
// and collects.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class Abfrage;
class Datenbank;

namespace Zeitenerfassung {

inline constexpr int kErsteFesteLohnart = 60;
inline constexpr int kLetzteFesteLohnart = 76;
inline constexpr int kHoechsteDNNummer = 9999;

// The name of a fixed pay type 60 to 76; empty for 68 and any other number.
QString FesteLohnart(int nummer);

// The window's name table, index 1 to 76: 1 to 59 the catalogue's designations (`katalog` gives
// the designation of a number), 60 to 76 the fixed names.
using Lohnartnamen = std::array<QString, kLetzteFesteLohnart + 1>;
Lohnartnamen LohnartnamenBilden(const std::function<QString(int)>& katalog);

// What the window reads of every employee when it opens: the three bases as flags and his usual
// pay types (two-digit numbers one after the other).
struct Vorschlag {
    bool mehrarbeit = false;    // BasisMehrarbeit not 0
    bool ueberstunden = false;  // BasisÜberstunden not 0
    bool sonstige = false;      // SonstigeÜberstunden not 0
    QString lohnarten;          // VorschlägeLohnarten
};
struct Stammwerte {
    std::vector<Vorschlag> vorschlaege;     // index = employee number 0 to 9999
    std::vector<QString> kostentraeger;     // index = cost-unit number 0 to 9999, "" without a name
};
// Reads the cost-unit names and every employee's proposal record in one pass each.
Stammwerte StammwerteLesen(Datenbank& db);

// The pay types an employee may be given, as the grid's rows ("60\tNormalstunden", empty rows
// and the two headings with an empty number), and the remarks without the leading ", ".
struct Lohnartenliste {
    QStringList zeilen;
    std::vector<int> nummern;  // per row: the pay type, 0 for the empty and heading rows
    QString hinweise;
    bool enthaelt(int lohnart) const;
};
Lohnartenliste LohnartenlisteBilden(const Vorschlag& v, const Lohnartnamen& namen, int svGruppe);

// The entitlement year of a line managed by working year: one less than the year when the
// employment's entry month lies after the line's month, or is that month with the entry day after
// the start day.
int JahrAnspruecheErmitteln(int jahr, int monat, int vonTag, const QDate& eintritt);
// `JahrAnsprüche` of a line: 73 by the vacation setting, 70, 71, 72 and 75 by the sickness setting
// (calendar year: the year; working year: as above); every other pay type 0.
int JahrAnsprueche(int lohnart, int jahr, int monat, int vonTag, const QDate& eintritt, bool krankheitKalenderjahr,
                   bool urlaubKalenderjahr);

// The refusal of an employee by the kind at position 20 of his option text: empty when times may
// be captured for him.
QString ArtPruefen(const QString& einstellungen);
inline const QString kAusserhalbBeschaeftigung = QStringLiteral(
    "Der Dienstnehmer ist in einem späteren Monat eingetreten oder in einem früheren Monat ausgeschieden! "
    "Ändern Sie allenfalls den Monat zuvor ab.");
// True when the employment with these entry and exit dates (exit null: none) covers the window
// month: it did not start in a later month nor end in an earlier one.
bool BeschaeftigungImMonat(const QDate& eintritt, const QDate& austritt, int jahr, int monat);

// The last day of the window month (29 in February of a leap year).
int Monatsletzter(int jahr, int monat);
// The days as the fields leave them: an empty or 0 start day is 1; an end day below the start day
// is the start day.
int VonTagBeimVerlassen(int vonTag);
int BisTagBeimVerlassen(int vonTag, int bisTag);

// ---- The rows

struct Zeile {
    int id = 0;  // 0: a new row
    int jahr = 0;
    int monat = 0;
    int jahrAnsprueche = 0;
    int betrieb = 0;
    int dnNummer = 0;
    int beschaeftigungNummer = 0;
    int kostentraeger = 0;
    int lohnart = 0;
    int vonTag = 0;
    int bisTag = 0;
    double menge = 0;
    int abrechnung = 0;  // 0 = to the payroll run, 1 = recorded only
    bool operator==(const Zeile&) const = default;
};

// The columns of a read row ("ID" first) and the row of a statement that selected them, for the
// modules that read rows by their own conditions (the overviews).
QString ZeilenSpalten();
Zeile ZeileLesen(const Abfrage& a);

// The firm a row is written for: the current firm, or the employee's own firm while the whole
// enterprise is chosen.
int BetriebDerZeile(int betrieb, int dnBetrieb);

// Inserts a new row (id 0) or changes the row with its id; returns the id. A month outside 1 to
// 12 is refused before anything is written, and so is a row that no longer exists.
int ZeileSpeichern(Datenbank& db, const Zeile& z);
// The lines of an employee, employment, year and month, in the order they were entered.
std::vector<Zeile> MonatEinlesen(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat);
// The deletes; each returns the rows deleted. A failure deletes nothing.
int MonatLoeschen(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat);
int AlleLoeschen(Datenbank& db, int dnNummer);
int ZeilenLoeschen(Datenbank& db, const std::vector<int>& ids);

// The take-over of another employee's lines of the month: every row of employee `von` in that year
// and month (all firms and employments) that counts against no entitlement year, written for the
// current employee and employment as it is; the cost unit only with cost units switched on.
// Returns the rows added; a failure adds none.
struct Uebernahme {
    int von = 0;
    int dnNummer = 0;
    int beschaeftigungNummer = 0;
    int betrieb = 0;
    int jahr = 0;
    int monat = 0;
    bool kostentraeger = false;
};
int Uebernehmen(Datenbank& db, const Uebernahme& u);

// The payroll run's input of the month: the sum of the quantities per pay type of the rows handed
// over (Abrechnung 0) of the employment.
std::vector<std::pair<int, double>> MonatssummenFuerAbrechnung(Datenbank& db, int dnNummer, int beschaeftigungNummer,
                                                               int jahr, int monat);

} // namespace Zeitenerfassung
