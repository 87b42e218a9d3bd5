#pragma once
// The rest of the employee load of the payroll run, after the run switches, without a window:
// the days of the month and its special cases (entry, exit, casual employment, weeks, severance
// frames, SV group and apprenticeship), the pay and standing entries of the month record, the
// contribution rates of the month with the deduction panel, the times of the month from the
// table `Zeiten` (vacation and time-off balances, the month's quantities per pay type), and the
// entry pages written into the state's control fields, ending with the focus on the first field
// that needs input.
//
// It continues on load I's connection (DienstnehmerLaden::Umgebung::fortsetzen) and adds two
// statements on `Zeiten`, none per pay line. Controls that are no fields of the state go through
// LohnlaufAnzeige by their object names.
#include "payroll/DienstnehmerLaden.h"

#include <QString>
#include <array>
#include <functional>

class Datenbank;

namespace DienstnehmerLadenRest {

// Routines of other parts of the run window that the rest of the load calls. Each may be empty;
// then that step is left out.
struct Dienste {
    // The rate that a pay type's follow-up rule gives (73 holiday pay, 70 sick pay, 72 doctor's
    // visits, or any proposed pay type); replaces `satz`.
    std::function<void(int lohnart, double& satz)> folgelohnartSatz;
    // The kilometre allowance of a pay line: the rate to compute with (`satz` replaced) and the
    // rate text to show; false when the line is no kilometre allowance (the rate stays and is
    // shown as an amount).
    std::function<bool(const QString& bezeichnung, double& satz, QString& satzText)> kilometersatz;
    // The grid of special payments already paid in the year.
    std::function<void(LohnlaufZustand&)> bisherigeSZAnzeigen;
    // The automatic special payments of the month (UZ/WR settings name the run month).
    std::function<void(LohnlaufZustand&)> uzwrAutomatisch;
};

// What passes between the steps of the rest of the load and what it hands to the window.
struct Werte {
    double Monatssatz = 0;          // the month's rate: hourly wage, or monthly pay with a pay change
    int HospizTage = 0;             // family-hospice leave days in the month (-1 the whole month)
    double HospizBezug = 0;
    double Akonto = 0;              // captured pay type 74 of the month
    double Monatsbezug = 0;         // the monthly pay shown in txtGehalt
    std::array<bool, 60> Dauerlohnart{};  // own pay types that are standing lines of the master data
    bool TageFokus = false;         // a casually employed person's new run asks for txtTage
    int Wochen = 0;                 // weeks of the month for the Vienna levy
    QString Fokus;                  // the field that gets the focus at the end
    bool LohnartenEintritt = false; // the focus goes into the pay-type grid (its click handler)
    QString Titel;                  // the window caption
};

// The rest of the load after the run switches; returns Geladen (the rest never refuses).
DienstnehmerLaden::Ausgang Fortsetzen(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, Datenbank& db,
                                      LohnlaufAnzeige& a, const Dienste& d, Werte& r);

// ---- The steps, each by itself --------------------------------------------------------------

// Days of the month and special cases (wage-tax and SV days, days of service, severance months,
// casual employment, entry and exit, share of the year, weeks and the Vienna levy, SV group of the
// month, apprenticeship).
void TageUndSonderfaelle(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d,
                         Werte& r);
// Pay, rates and standing entries of the month record.
void BezugUndDauereintraege(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d,
                            Werte& r);
// Contribution rates of the month and the deduction and overtime panel.
void Beitragssaetze(LohnlaufZustand& z, const DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a);
// The times of the month from `Zeiten` (two statements on `db`).
void ZeitenDesMonats(LohnlaufZustand& z, const DienstnehmerLaden::Ladewerte& w, Datenbank& db, LohnlaufAnzeige& a,
                     Werte& r);
// The entry pages after the load, the focus and the caption.
void Eingabeseiten(LohnlaufZustand& z, DienstnehmerLaden::Ladewerte& w, LohnlaufAnzeige& a, const Dienste& d, Werte& r);

// ---- Small rules ----------------------------------------------------------------------------

// Days from `von` to `bis`, both counted.
int TageVonBis(const QDate& von, const QDate& bis);
// In February a count that covers the month (28, or 29 in a leap year) becomes 30.
int FebruarRegel(int tage, int monat, int jahr);
// Statutory severance months by days of service ("" below 1096 days).
QString AbfertigungMonate(long dienstzeitTage);
// The days of the run month on which its weeks end (its Sundays).
std::vector<int> Wochenenden(int jahr, int monat);
// The weeks of the month for the Vienna levy by entry and exit day (0 = not in the month).
int Wochen(const std::vector<int>& sonntage, int tagEintritt, int tagAustritt);
// More than 659 whole months between the birth month of the insurance number and the run month.
bool UBahnAltersfrei(const QString& versicherungsnummer, int monat, int jahr);

// Family-hospice leave of the month from item 3 of `Diverses`: days (-1 the whole month, 0 none)
// and the leave pay of those days.
struct Hospiz {
    int tage = 0;
    double bezug = 0;
};
Hospiz HospizBerechnen(const QString& eintrag, const QDate& monatsBeginn, const QDate& monatsEnde, const QDate& austritt);
// The days for the commuter allowance by its end date: 1 the whole month (prorated by SV days),
// 0 none, above 1 or -1 that many days (|n|).
int PendlerTage(const QDate& bis, int monat, int jahr);

// The vacation line and the time-off line of the messages.
struct Urlaubsstand {
    double anspruch = 0, vormonate = 0, laufend = 0;
};
QString UrlaubText(const Urlaubsstand& u);
struct Zeitausgleichsstand {
    double vortrag = 0, eingearbeitet = 0, verbraucht = 0;
};
// "" when there is nothing to say (all three 0).
QString ZeitausgleichText(const Zeitausgleichsstand& z);

// The vacation entitlement from the master data's records of the current employment: the carry
// of its first record and the yearly entitlements up to the payroll year, years without a record
// taking the nearest earlier one; years before 2000 do not count. The payroll year's own
// entitlement is left out while its vacation year has not begun (`startmonat` after `monat`).
double UrlaubAnspruch(const QString& ansprueche, int beschaeftigungNummer, int jahr, int monat, int startmonat,
                      int programmjahr);

// The kind of the hours panel by the month's SV group (0 unchanged for other groups).
int ArbeiterAngestellter(int svGruppe, int beschaeftigungsart, int bisher);

// The message on a captured own pay type that finds no free line of the month record.
QString KeinPlatzText(int lohnart, double menge);

} // namespace DienstnehmerLadenRest
