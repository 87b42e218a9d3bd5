#pragma once
// Cost units ("Kostenträger", projects) of a folder: storing and deleting one, the list's filter,
// the journal of the time rows booked to them, their sums per cost unit, employee and pay type,
// and the tab-separated output file for other programs. Only time rows with a cost unit above 0
// take part; the firm is not restricted (one list for all firms of the folder).
// Plain functions on values with bound statements; the times window shows and collects.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Datenbank;

namespace Kostentraeger {

inline constexpr int kHoechsteNummer = 9999;
inline constexpr int kBezeichnungLaenge = 30;

// Stores the designation of cost unit `nummer` (1 to 9999, else OrvFehler before anything is
// written); an empty designation deletes the row. Keeps `namen` (index 0 to 9999) in step.
void Speichern(Datenbank& db, int nummer, const QString& bezeichnung, std::vector<QString>& namen);

// Whether a cost unit is listed for the filter: every one for an empty filter, else the one whose
// number is the filter's value, and those whose number written with at least three digits begins
// with the filter (2: 2, 200 to 299, 2000 to 2999; not 20 to 29, written 020 to 029).
bool ImFilter(int nummer, const QString& filter);
// The numbers 1 to 9999 with a designation that the filter lists, ascending.
std::vector<int> Liste(const std::vector<QString>& namen, const QString& filter);

// What the grids show of an employee and a pay type.
struct Anzeige {
    std::function<QString(int dn)> dnText;        // four-digit number, surname, first name
    std::function<QString(int lohnart)> lohnart;  // the pay type's name
    const std::vector<QString>* namen = nullptr;   // cost-unit designations by number
};

// ---- Journal
struct Journalfilter {
    int jahr = 0;
    int kostentraeger = 0;  // 0 = all
    int dnNummer = 0;       // 0 = all
    int lohnart = 0;        // 0 = all
    int vonMonat = 0;       // 0 = no month range; else from here to bisMonat (0: no rows)
    int bisMonat = 0;
};
// The journal grid's rows (six columns: cost unit, employee, von, bis, pay type, quantity), ordered
// by cost unit, employee, month and first day; a repeated cost unit or employee is left empty.
std::vector<QStringList> Journal(Datenbank& db, const Journalfilter& f, const Anzeige& a);

// ---- Sums
struct Summenfilter {
    int jahr = 0;
    int kostentraeger = 0;
    int dnNummer = 0;
    bool zusammenfassen = false;  // one row per cost unit and pay type over all employees
    int vonMonat = 0;             // 0 = from the first
    int bisMonat = 0;             // 0 = to the last
};
// The sums grid's rows (cost unit, employee, pay type, sum), in the order of the grouping.
std::vector<QStringList> Summen(Datenbank& db, const Summenfilter& f, const Anzeige& a);

// ---- Output file
struct Ausgabefilter {
    int jahr = 0;
    int kostentraeger = 0;  // below 1 = all
    int vonMonat = 0;       // 0 = all months
    int bisMonat = 0;       // below vonMonat: vonMonat
    bool mitTausenderpunkt = false;
};
// The lines of the output file ("cost unit TAB employee TAB pay type TAB quantity" CR LF), in
// Windows-1252; empty when no row was found.
QByteArray Ausgabe(Datenbank& db, const Ausgabefilter& f, int* zeilen = nullptr);
// Replaces the output file `ziel` by `inhalt` whole or not at all, the owner's only: a write that
// fails (a full disk, a folder that cannot be written) throws Pfade::Dateifehler with the
// runtime's number and leaves an earlier file as it was.
void Schreiben(const QString& ziel, const QByteArray& inhalt);
// The quantity field: quantity x 100 in single-precision general form (1250, "12,5"), or with
// the option "#,##0.00" and empty for 0.
QString Mengenfeld(double menge, bool mitTausenderpunkt);

} // namespace Kostentraeger
