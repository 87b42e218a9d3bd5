#pragma once
// The small rules of the employee load of the payroll run, as plain functions over values: the
// provision-fund entries of the master data and the provision-fund days of the month, the
// master-data note of the month, the address line, the 60th birthday, the exit day of the month,
// the earlier employments of the year, the re-roll entries of the year and the settings string
// of the run with its switches. DienstnehmerLaden strings them together; each is tested by itself.
#include "payroll/basLohnsteuerAufrollung.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

class LohnlaufZustand;
struct LohnkontoMonat;

namespace DienstnehmerLadenRegeln {

// ---- Provision fund (item 2 of `Diverses`: "M", then entries "nr+start+daily base in cents*")

struct MVEintrag {
    int beschaeftigungNummer = 0;
    QDate beginn;             // null for a packed day number of 0
    double tagesbasis = 0;    // daily amount of the fixed base
    bool operator==(const MVEintrag&) const = default;
};
// The entries of the item; an item not beginning with "M", or whose rest has 5 characters or
// fewer, holds none; the text after the last "*" is ignored.
std::vector<MVEintrag> MVEintraegeLesen(const QString& feld2);
// The entry of employment `beschaeftigungNummer` (the last one when it stands twice); a default
// entry when none matches.
MVEintrag MVEintragFinden(const QString& feld2, int beschaeftigungNummer);

// One employment period as the provision-fund days read it.
struct MVPeriode {
    int nummer = 0;
    QDate von;
    QDate bis;   // null = none
};
struct MVTageEingabe {
    int jahr = 0;                 // run year
    int monat = 0;                // run month
    int beschaeftigungNummer = 0; // the current employment
    std::vector<MVPeriode> perioden;
    QDate mvBeginn;               // null: no provision fund
    double tagesbasis = 0;        // of the master data's entry (0: the default)
    QDate monatsBeginn;           // the 1st, or the entry date in the run month
    QDate abrechnungsEnde;        // the month end
    bool unterbrechung = false;   // the last period carries code 1
    QDate austritt;               // the employee's exit date
};
struct MVTageErgebnis {
    int mvTage = 0;               // 0 to 30
    int basisTage = 0;            // days under the fixed base, 0 to 30
    double tagesbasis = 0;        // the daily amount used (14.53 when none is recorded)
    QString zusatzbasis;          // txtMitarbeitervorsorgebeitrag ("" when no base days)
    int ohneEntgelt = 0;          // -1: no provision-fund days but days under the fixed base
    bool operator==(const MVTageErgebnis&) const = default;
};
// The daily base a leave period uses when the master data record none.
inline constexpr double MVTagesbasisStandard = 14.53;
// Before 2003 or without a provision-fund start: nothing.
MVTageErgebnis MVTageBerechnen(const MVTageEingabe& e);

// ---- Master data

// The note for the month: the text after the key "*MM/YYYY", cut before the next "*", trailing
// control characters and blanks removed, under "Information aus Stammdaten:" and a line feed;
// "" when the month has no note.
QString InfoText(const QString& text, int monat, int jahr);
// Postal code, blank, place and ", street" when there is a street, cut to 37 characters.
QString AnschriftZeile(const QString& plz, const QString& ort, const QString& strasse);
// The 60th birthday from the insurance number (day characters 5-6, month 7-8, year "19" and
// characters 9-10), a day that does not exist rolling over; null when the number is too short.
QDate Geburtstag60(const QString& versicherungsnummer);
// Weeks of pay: 4.33 is 4.333.
double WochenKorrigieren(double wochen);
// The day of the exit when it lies in the run month of the run year, else 0. (Month and year are
// both compared: an exit in the same month of another year is no exit in this month.)
int TagAustritt(const QDate& austritt, int monat, int jahr);
// The employee is an apprentice in the run month: an apprenticeship is recorded (its length and
// group above 0) and ends in the run month or later.
bool LehrzeitZaehlt(const QString& lehrzeitdauerUndGruppe, const QDate& lehrzeitende, int monat, int jahr);
// The day of the entry when it lies in the run month of the run year, else 0.
int TagEintritt(const QDate& eintritt, int monat, int jahr);
// The exit lies before the run month (in this or an earlier year) and the last period is an
// ordinary one (code 0): the employee cannot be settled in the month.
bool AustrittInVormonat(const QDate& austritt, int monat, int jahr, int letzterCode);
// The entry lies after the month's start, in a later month or year.
bool EintrittInSpaeteremMonat(const QDate& eintritt, const QDate& monatsBeginn, int monat, int jahr);
// The message to all employees ("MMYYYY" then the text) for the run month, or none.
bool MitteilungAlleDN(const QString& mitteilung, int monat, int jahr, QString& text);

// ---- Earlier employments of the year (one row of `Lohnkonten` each)

struct FruehereBeschaeftigung {
    int monat = 0;
    QString lohnarten;
    double fuerSechstel = 0, bruttoSZ = 0, freibetrag = 0, abfertigung = 0, freiwilligeAbfindung = 0;
    double urlaubsentschaedigung = 0, szAnteilUrlaubsentschaedigung = 0, szAuslandstaetigkeit = 0;
};
// Adds one row to the sixth base, the holiday-compensation sixth, the earlier special payments,
// the tax-free amount and (the run month's row) the overtime hours 200 to 202.
void FruehereBeschaeftigungAddieren(LohnlaufZustand& z, const FruehereBeschaeftigung& r);

// ---- Month records of the year

// Own pay lines 1 to 59 and the hour kinds 1 to 4 (as 73, 70, 71, 72) of one month.
void LohnartBetraegeFuellen(const LohnkontoMonat& m, std::array<double, 74>& betraege,
                            std::array<double, 60>* saetze = nullptr);

// The re-roll entries of the year into the run state and the grid's rows: the months before the
// run month lose the changes of re-rolls done in other months, re-roll values of other months
// are kept, and a re-roll of the run month gives its reasons.
struct Aufrollungsstand {
    basLohnsteuerAufrollung::Aufrollgruende gruende;
    bool irgendeinGrund = false;
    bool folgemonat = false;   // a later month holds a wage-tax re-roll
};
Aufrollungsstand AufrollungenAuswerten(LohnlaufZustand& z, basLohnsteuerAufrollung::Aufrollgitter& gitter);

// ---- Settings of the run

// A new run uses the employee's settings; a run read back positions 1 to 50 of the stored
// run's followed by 51 to 90 of the employee's.
QString EinstellungenLauf(bool eingelesen, const QString& gespeichert, const QString& stamm);
// The digit at a 1-based position (0 for a blank, a missing position or another character).
int ZifferAnStelle(const QString& einstellungen, int stelle);

struct SchalterEingabe {
    QString einstellungenLauf;
    int jahr = 0;
    bool partnerVersNr = false;   // a partner insurance number is recorded for the year
    int anzahlKinder = 0;         // gAnzahlKinder
    QDate geburtstag60;
    QDate monatsBeginn;
    bool zweiteGemeinde = false;  // the firm data name a second municipality
    int beschaeftigungsart = 0;   // the employee's employment kind
};
// The switches of the settings table, the sole earner from 2004 (written back into position 31
// of the employee's settings), the 60th birthday, the municipality and the firm's limits.
// Returns Bonusstufe and Einstellung71 through the out values.
void SchalterSetzen(LohnlaufZustand& z, const SchalterEingabe& e, int& bonusstufe, int& einstellung71);

} // namespace DienstnehmerLadenRegeln
