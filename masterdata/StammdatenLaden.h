#pragma once
// The decisions of loading an employee into the employee window, without the window: whether and
// in which months of the payroll year he was settled, whether a re-entry is possible or the last
// re-entry may be removed, whether his dates lie in another year and are locked, whether he may be
// deleted, and the provision start stored for his current employment.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Datenbank;

namespace StammdatenLaden {

// One payroll-account row of the payroll year: employment number and month.
struct Abrechnungszeile {
    int beschaeftigungNummer = 0;
    int monat = 0;
    bool operator==(const Abrechnungszeile&) const = default;
};
struct Abrechnungsstand {
    bool abgerechnet = false;               // any payroll account of any year
    std::vector<Abrechnungszeile> zeilen;   // the payroll year's rows, at most 40, as read
};
inline constexpr size_t kAbrechnungszeilenMax = 40;
Abrechnungsstand AbrechnungsstandLesen(Datenbank& db, int dnNummer, int abrechnungsjahr);

// A listed employment period (the rows of fgrUnterbrechungen).
struct Periode {
    int nummer = 0;
    QDate eintritt;
    QDate austritt;  // null while open
};
// The listed periods of a stored text: the parsed periods with an employment number (the period
// globals are filled as for the load).
std::vector<Periode> PeriodenListen(const QString& unterbrechungen);

// "Wiedereintritt löschen": at least two listed periods, no payroll row of the year in the last
// one, and the stored exit (else the entry) in the payroll year.
bool WiedereintrittLoeschenMoeglich(const std::vector<Periode>& perioden, const std::vector<Abrechnungszeile>& zeilen,
                                    int beschaeftigungNummer, const QDate& eintritt, const QDate& austritt,
                                    int abrechnungsjahr);
// "Wiedereintritt", for an employee who has left (none otherwise): possible when he left in an
// earlier year or his exit month of the current employment is settled.
std::optional<bool> WiedereintrittMoeglich(const QDate& austritt, const std::vector<Abrechnungszeile>& zeilen,
                                           int beschaeftigungNummer, int abrechnungsjahr);
// Dates of another year: an exit after the payroll year or an entry more than a year after it
// lock both dates and both re-entry boxes.
bool AndereJahreGesperrt(const QDate& eintritt, const QDate& austritt, int abrechnungsjahr);
// The delete button: never settled and not a sample employee.
bool LoeschenErlaubt(bool abgerechnet, int dnNummer);

// The provision item of the current employment from Diverses field 2 as stored ("M" and items):
// its start, and its daily basis when above 10 cents.
struct MVDaten {
    QDate beginn;
    std::optional<double> basis;
    bool operator==(const MVDaten&) const = default;
};
std::optional<MVDaten> MVDatenLesen(const QString& diversesFeld2, int beschaeftigungNummer);

} // namespace StammdatenLaden
