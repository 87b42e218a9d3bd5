#pragma once
// The rules of the payroll window's pay entry on pages "&DN/Bezug" and "&Sonstiges": the hour
// lines with their preview sums, the month pay from hours, which hour and overtime fields a
// employee gets, the overtime text for the pay slip, the day field, and the checks of the
// deductions (the automatic garnishment, the ceiling of unpaid leave, the SV amount of a back
// pay). Plain functions over texts and the run state; the window applies what they return.
#include "payroll/Lohnlaufregeln.h"

#include <QString>
#include <vector>

class LohnlaufZustand;

namespace AbrechnungBezug {

// ---- Hour lines (count × rate = sum) --------------------------------------------------------

// The sum text of an hour or pay-type line: the amount with one blank, before it or after it as the
// period's rule set says ("" becomes the blank alone).
QString Summentext(double betrag, const Lohnlaufregeln& regeln);

// What an hour line shows after a change of its count or rate.
struct Stundenzeile {
    QString summe;               // the sum label: "" or "#,##0.00" with one blank (Summentext)
    bool satzLeeren = false;     // the product exceeds 99.999: the rate is emptied
    bool satzInTabfolge = false; // the rate is reached by Tab only with a count
    bool operator==(const Stundenzeile&) const = default;
};
inline constexpr double HoechsteStundensumme = 99999;
Stundenzeile StundenzeileBerechnen(const QString& anzahl, const QString& satz,
                                   const Lohnlaufregeln& regeln = Lohnlaufregeln::Ab072008);

// The bad-weather difference line: priced at 40/60 of the bad-weather rate and taken over the
// bad-weather hours (its own count does not enter).
struct Schlechtwetterdifferenz {
    QString satz;    // txtBetragDiffSchlechtwetter
    QString summe;   // lblSummeDiffSchlechtwetter
    bool operator==(const Schlechtwetterdifferenz&) const = default;
};
Schlechtwetterdifferenz SchlechtwetterDifferenz(const QString& satzSchlechtwetter, const QString& stundenSchlechtwetter,
                                                const Lohnlaufregeln& regeln = Lohnlaufregeln::Ab072008);

// The month pay of an hourly wage and a number of hours, as txtGehalt shows it.
QString MonatsbezugAusStunden(const QString& stundenlohn, const QString& anzahlStunden);

// ---- Which fields an employee gets ---------------------------------------------------------

enum class Eigenschaft { Aktiv, Sichtbar };
struct Einstellung {
    QString steuerelement;
    Eigenschaft eigenschaft = Eigenschaft::Aktiv;
    bool wert = false;
    bool operator==(const Einstellung&) const = default;
};
using Einstellungen = std::vector<Einstellung>;

// The hour lines by the kind of the month's SV group (gSVGruppeArt: 1 worker, 2 accident
// insurance only, 100 clerk, 0 none) and the month's employment kind: workers get the hour lines
// and the bad-weather line (typeable under employment kind 3), clerks the frame of clerk partial
// pay. `aus` switches every hour line off (a run of special payments only).
Einstellungen StundenfelderFreigeben(bool aus, int svGruppeArt, int beschaeftigungsart);

// The overtime fields: `freigeben` opens the hours of 50 %, 100 % and 200 %; an employee of class
// 3 whose employment kind is not 5, 6 or 10 to 13 gets none. The other overtime opens with the
// master data's other overtime. Both arguments come back changed, as the caller sees them.
Einstellungen UeberstundenfelderFreigeben(bool& freigeben, bool& aus, int dnKlasse, int beschaeftigungsart,
                                          double sonstigeUeberstunden);

// ---- Texts ---------------------------------------------------------------------------------

// The overtime and extra hours for the pay slip's message (txtMitteilungenÜbStdMehrarbeit), at
// most 95 characters: "Überstunden: 10,00 / 50%, 2,00 / 100% pfl., Mehrarbeit: 5,00".
QString UeberstundenTextErstellen(const LohnlaufZustand& z);

// ---- Day field -----------------------------------------------------------------------------

// The day field may not be left with 0 or empty.
bool TageZulaessig(const QString& text);
// Leaving it: 0 becomes 30; the days go into the month's SV days, in a trial run also into its
// wage-tax days, and a casually employed agricultural worker's allowance follows the days.
// Returns the text the field shows.
QString TageUebernehmen(LohnlaufZustand& z, const QString& text);

// ---- Deductions ----------------------------------------------------------------------------

inline const char* kExekutionMeldung =
    "Ändern Sie den Betrag nicht ab! Wenn Sie die automatische Ermittlung des Exekutionsbetrages nicht wünschen, "
    "müssen Sie diese in den Stammdaten zurückstellen!";
inline const char* kUnbezahlterUrlaubMeldung =
    "Bitte achten Sie darauf, dass die SV-Bemessung (lfd. Bezug und unbezahlter Urlaub) nicht die Höchstbemessung überschreitet!";
inline const char* kSVZuHochMeldung = "Die eingegebene SV ist zu hoch!";

// A typed change of a deduction that must be warned against and set back: the automatic
// garnishment amount (element 1 while it is automatic), typed on page "&Sonstiges", once until
// the warning is cleared.
bool ExekutionAenderungAbweisen(int seite, bool vomBenutzer, int gewarnt, int element, int exekutionAutomatik);

// Unpaid leave may not exceed the month's SV days times the daily maximum base (compared in
// cents); with 0 SV days any positive amount is refused.
bool UnbezahlterUrlaubZulaessig(const LohnlaufZustand& z, const QString& text);

// The SV amount typed for a back pay may be at most a quarter of the back pay (compared in cents).
bool SVZuHoch(const QString& sv, const QString& nachzahlung);

} // namespace AbrechnungBezug
