#pragma once
// An employee's pay statement of the month as the payment details of the payment-order file: 14
// lines of a left part of 28 characters (the earnings, up to twelve lines, then "Brutto"), one
// blank and a right part of up to 28 characters (the deductions, then "Netto" and, where present,
// "Akonto" and "ALV-Rück."). Built from the statement the payroll run stored in
// `Abrechnungen.Inhalt`; nothing is calculated again.
//
// Where the statement does not fit, the column ends with "keine vollst. Anzeige mögl.": the left
// column after eleven earnings lines, the right column where its deduction lines would take the
// room of the net and its additions. An amount too wide for its nine places is written without
// the thousands separator.
#include "monthend/Zahlungsauftrag.h"
#include "monthend/Zahlungsempfaenger.h"

#include <QHash>
#include <QString>

class Datenbank;

namespace Abrechnungstextzeilen {

inline constexpr const char* kUnvollstaendig = "keine vollst. Anzeige mögl.";

// A column entry of 28 characters: the text (cleaned when `bereinigen`) padded or cut to 18, a
// blank, the amount right-aligned in 9.
QString Eintrag(const QString& text, const QString& betrag, bool bereinigen = true);

// The lines of a stored statement text; 14 empty lines for an empty text.
Zahlungsauftrag::Textzeilen Zeilen(const QString& inhalt);

// The stored statement of the employee and month: with `nurSZ` only that of a run of special
// payments, with `nurLaufend` only another; else the regular one when there is one. "" when none.
QString InhaltLesen(Datenbank& db, int dn, int jahr, int monat, bool nurSZ, bool nurLaufend);

// The stored statements of the month of every employee at once, chosen as `InhaltLesen` chooses
// one: a payment file of many payees reads the month's slips in one pass instead of once a payee.
QHash<int, QString> MonatLesen(Datenbank& db, int jahr, int monat, bool nurSZ, bool nurLaufend);

// Both together; the statement chosen by the list's options.
Zahlungsauftrag::Textzeilen Lesen(Datenbank& db, int dn, int jahr, int monat, const Zahlungsempfaenger::Optionen& o);

} // namespace Abrechnungstextzeilen
