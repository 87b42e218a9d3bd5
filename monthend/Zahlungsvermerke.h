#pragma once
// Recording payments in the payment history: the rows of the transfer window that were paid (the
// cash payees after "Als ausbe&zahlt vermerken", the transfer payees marked "J" with an amount
// after the payment slips) get the paid amount added to fields 4 and 5 of the month's entry. One
// write under the folder's lock; each employee's entry is read again inside it, and one whose paid
// fields changed since the list was read (another station recorded a payment) is left as it is.
#include "masterdata/Zahlungsverlauf.h"
#include "monthend/Zahlungsempfaenger.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Zahlungsvermerke {

// A row of the window's list as it stands: the employee, the amount column's text, the mark.
struct Zeile {
    int dn = 0;
    QString betrag;
    QString mark;
};
// A payee to record and the amount paid to him.
struct Posten {
    int dn = 0;
    double betrag = 0;
};
// The rows actually paid: of the cash list every payee row (the sum row has no employee), of the
// transfer list the rows marked "J" with an amount above 0.
std::vector<Posten> Bezahlte(const std::vector<Zeile>& zeilen, Zahlungsempfaenger::Liste liste);

// How a paid amount is booked to the entry: with only one kind listed all to that kind; otherwise
// to the special payment up to its open amount, the rest to the running pay; a negative amount and
// an amount without an entry of the month (an advance) to the running pay.
struct Aufteilung {
    double sz = 0;
    double laufend = 0;
};
Aufteilung Aufteilen(double betrag, const Zahlungsempfaenger::Empfaengerdaten& d);

// Adds the paid amounts to fields 4 and 5 of the entry. With the full amounts read again ("Beträge
// lt. Nettoliste einlesen") the amounts are what was paid in all and replace the fields, so that a
// repeated transfer is not counted twice. Shared with the payment-order run.
void BezahltEintragen(Zahlungsverlauf::Eintrag& e, const Aufteilung& a, bool ersetzen);

// `diverses` with the payment recorded in the entry of `jahr`/`monat` (a new entry at the end when
// there is none); nothing when the entry's paid fields are no longer those the list read (or the
// entry went away).
std::optional<QString> DiversesVermerken(const QString& diverses, int jahr, int monat, double betrag,
                                         const Zahlungsempfaenger::Empfaengerdaten& d);

struct Ergebnis {
    int vermerkt = 0;       // employees whose history took the payment
    int uebersprungen = 0;  // left as they were: paid in between from another station
};
// Records the payments in the open folder's `Stammdaten` (one transaction; a failure leaves every
// row as it was and throws). Employees without data in `offen` are left alone.
Ergebnis Vermerken(int jahr, int monat, const std::vector<Posten>& posten, const Zahlungsempfaenger::OffeneBetraege& offen);

// The notice after a marking that left `n` employees alone; "" for 0.
QString HinweisUebersprungen(int n);

// Test support: called before each employee's row is written.
void FehlerhakenSetzen(std::function<void(int dn)> haken);

} // namespace Zahlungsvermerke
