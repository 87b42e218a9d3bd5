#pragma once
// The rules of the payroll run window's fields of rare payments, special payments and termination
// payments that need no widget: the checks made when a field is left, the entitlement end dates
// accepted while typing, the lock of the other pages while a period of holiday compensation (UE)
// or notice compensation (KE) is incomplete, and the severance proposal. The window reads its
// fields, asks a rule and shows what it answers.
#include <QDate>
#include <QString>

#include <array>
#include <optional>

class LohnlaufZustand;

namespace SonderzahlungsRegeln {

// ---- Rare payments -------------------------------------------------------------------------

// The SV base of an earlier SV group of the month: 0 is always accepted; otherwise it must not be
// below 0 nor above the monthly pay plus the sum of the normal hours.
bool SVBemessungVorherZulaessig(double bemessung, double gehalt, double summeNormalstunden);
inline const char* kSVBemessungVorherMeldung = "Die SV-Bemessung vorher darf nicht größer als der Bezug sein.";

// The SZ share of insolvency back pay: from 0 up to the back pay itself.
bool SZAnteilInsolvenzZulaessig(double anteil, double nachzahlung);
inline const char* kSZAnteilInsolvenzMeldung = "Sie haben einen unrichtigen SZ-Anteil eingegeben!";

// ---- Special payments ----------------------------------------------------------------------

// The service-invention premium `betrag` of the month with those of the other eleven months of the
// year stays within the yearly limit mZusSechstelGrenze.
bool DiensterfindungZulaessig(const LohnlaufZustand& z, double betrag);
// "Diensterfindungen können nur bis zu einem Betrag von 1.234,56 abgerechnet werden."
QString DiensterfindungMeldung(double grenze);

// ---- Termination payments ------------------------------------------------------------------

enum class Entschaedigung { UE, KE };

// The begin of entitlement written when a UE or KE amount is typed: the day after the exit.
QString BeginnAnspruch(const QDate& austritt);

// An end of entitlement as typed: empty or unreadable text is accepted (the date check deals with
// it); a date is refused in a year after the payroll year `jahr` + 1, before the exit, or more
// than 300 days after it. Without an exit date every date is refused.
bool EndeAnspruchZulaessig(const QString& text, const QDate& austritt, int jahr);

// The period of a kind is complete: UE needs working days, begin and end; KE begin and end.
bool PeriodeVollstaendig(const LohnlaufZustand& z, Entschaedigung art);

// The pages the lock sets: 0 "&DN/Bezug", 1 "&Sonstiges", 3 "&Lohnst.-Aufr.", 4 "&Abrechnung";
// "S&Z" and "D&rucken" stay usable.
inline constexpr std::array<int, 4> kGesperrteSeiten{0, 1, 3, 4};

// After a UE or KE amount was cleared to 0: the pages are released when no kind with an amount
// is left with an incomplete period (otherwise the user could only reset the window).
bool SperreNachLoeschenAufheben(const LohnlaufZustand& z);

// Why the lock keeps the pages: the first kind with an amount whose period is incomplete, as a
// message, and the control of its period still empty. Nothing when no period waits.
struct Sperrgrund {
    QString meldung;
    QString feld;
};
std::optional<Sperrgrund> SperrgrundErmitteln(const LohnlaufZustand& z);

// The share of special payments in a UE or KE amount must not exceed the amount.
bool SZAnteilEntschaedigungZulaessig(double anteil, double betrag);
inline const char* kSZAnteilEntschaedigungMeldung = "Sie haben einen unrichtigen SZ-Anteil eingegeben.";

// The statutory severance proposed when its amount field gets the focus: the monthly average with
// the SZ share times the months, only while the amount is 0, there is no partial retirement and
// the months are above 0. False: nothing is proposed.
bool AbfertigungVorschlagen(const LohnlaufZustand& z, const QString& anzahlMonate, QString& betrag);
// The product of the monthly average with the SZ share and the months ("" when it is 0).
QString AbfertigungAusMonaten(const LohnlaufZustand& z, const QString& anzahlMonate);
// Leaving the months field: the product replaces the amount only when the months text was changed
// in the field (`monateBeimBetreten` is the text it had on entering) and there is no partial
// retirement. Passing through the field keeps a typed amount; under partial retirement the amount
// is entered deliberately and nothing is proposed. False: the amount stays.
bool AbfertigungNachMonaten(const LohnlaufZustand& z, const QString& monateBeimBetreten, const QString& anzahlMonate,
                            QString& betrag);

} // namespace SonderzahlungsRegeln
