#pragma once
// The entitlement rules of the times overviews, stated once: the entitlement year of vacation and
// of sickness, accident, doctor's hours and partial pay, the years an exit still grants, the
// vacation an employee has available, which captured rows count against an entitlement year, the
// exit test of the lists of all employees and the sign rule of time off. Plain functions over
// plain values: no database, no globals, so the overviews, the payroll run and the exports share
// one rule and the tests state it by worked cases.
#include "masterdata/Zeitenerfassung.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <array>

namespace Anspruchsregeln {

// The anniversary in `jahr`: built from year, month and day like a calendar date, so 29 February
// in a year without it becomes 1 March.
QDate Jahrestag(int jahr, int monat, int tag);

// The last day of the entitlement year that begins on `beginn`: the day before the same day and
// month a year later, or the exit when there is one and it is earlier.
QDate UrlaubsjahrEnde(const QDate& beginn, const QDate& austritt);

// The last entitlement year an exit still grants (work year): with the exit in `letztesJahr` that
// year is dropped when the exit lies on or before the anniversary (`beginnMonat`, `beginnTag`);
// a later `letztesJahr` becomes the exit year. `begrenzt` tells whether a year was dropped.
int AustrittBegrenzen(int letztesJahr, const QDate& austritt, int beginnMonat, int beginnTag, bool& begrenzt);

// True when an employee counts as left before `monat` of `abrechnungsjahr`: an exit (null: none)
// in an earlier year or in an earlier month of that year, unless his mark is above "0". Every
// exit date counts, however early.
bool DNAusgeschieden(const QDate& austritt, QChar merker, int abrechnungsjahr, int monat);

// ---- Vacation

// An entitlement record of the stored text, fields padded to eight.
struct Datensatz {
    int beschaeftigungNummer = 0;
    int jahr = 0;
    std::array<double, 5> werte{};  // 0 sickness, 1 accident, 2 doctor/authorities, 3 vacation, 4 partial pay
    double vortrag = 0;
};
// The records of one employment, in stored order.
std::vector<Datensatz> DatensaetzeDerBeschaeftigung(const QString& ansprueche, int beschaeftigungNummer);

// What the list of all employees needs of one employee's vacation.
struct Urlaubsanspruch {
    double anspruch = 0;   // available up to and including the entitlement year, carry-over included
    int beginnMonat = 0;   // anniversary; 0 when the employment has no entitlement record
    int beginnTag = 0;
    int anspruchsjahr = 0; // current entitlement year (also without a record: from the entry date)
    bool kalenderjahr = false;
};
struct UrlaubsanspruchEingabe {
    QString ansprueche;            // the employee's entitlement text
    int beschaeftigungNummer = 0;  // his current employment
    QDate eintritt, austritt;      // of that employment; austritt null: none
    bool kalenderjahr = false;     // position 71
    int jahr = 0, monat = 0;       // the window's year and month
    int programmjahr = 0;
};
// Records before the entry year count as the entry year; years without a value up to the program
// year take the nearest earlier one (one year less when the exit lies in the program year on or
// before the entry's day and month).
Urlaubsanspruch UrlaubsanspruchDN(const UrlaubsanspruchEingabe& e);

// Whether a vacation row of the current entitlement year is shown in the current-year overview
// and counted in the list of all employees (window `jahr`/`monat`, anniversary `beginnMonat`/`beginnTag`).
bool UrlaubZeileGezeigt(const Zeitenerfassung::Zeile& z, bool kalenderjahr, int jahr, int monat, int beginnMonat,
                        int beginnTag);

// ---- Sickness, accident, doctor's hours and partial pay

// The entitlement year E of the window's year and month: the year by calendar year; by work year
// one less while the month is before the entry month (the days are not compared).
int KrankheitAnspruchsjahr(bool kalenderjahr, int jahr, int monat, int eintrittMonat);
// Whether a row with `JahrAnsprüche` = E counts against it.
bool KrankheitZeileZaehlt(const Zeitenerfassung::Zeile& z, bool kalenderjahr, int jahr, int monat, int eintrittMonat,
                          int eintrittTag);

// ---- Time off

// The running balance after one row of time off: a positive quantity is worked in, zero or less
// is used with its absolute value; the balance is rounded to cents after every row.
double ZeitausgleichRest(double rest, double menge);

} // namespace Anspruchsregeln
