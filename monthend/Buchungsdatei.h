#pragma once
// The posting file for the accounting program, made from the voucher model of the last
// computation: one record per voucher line with an amount, an account above 0 and an amount other
// than 0, in the order of the voucher grid (posting lines, "N E T T O", the levy lines); the
// heading and the "Summen:" line never. Three layouts: TAB- or comma-separated (text, account,
// debit cents, credit cents) and fixed length (text 20, account 4, debit 13, credit 13, CR LF);
// with the voucher by cost centres each record carries a group per cost-centre sub-line. The text
// is written in Windows-1252.
//
// The file must balance: only a rounding difference (at most one cent per record, as the 2001
// Schilling conversion makes them) goes onto the net record's own side; a larger one (named with
// its causes, UnausgeglichenText), a voucher without a single record (no line with an account and
// an amount), an account that the fixed layout cannot hold, or a separator inside a text refuse
// the export (OrvMeldung) and nothing is written.
#include "monthend/Belegmodell.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace Buchungsdatei {

enum class Satzart { Tabulator, Beistrich, Fix };

struct Optionen {
    Satzart satzart = Satzart::Tabulator;
    int monat = 1;
    int jahr = 2010;
    bool kostenstellenGesamt = false;  // the voucher by cost centres: the appendix per record
};

// An amount of the voucher in whole cents: in 2001 (Schilling) divided by 13.7603 and rounded to
// cents first.
int64_t Cent(double betrag, int jahr);

// The amounts of the voucher that the file leaves out because their line has no account, each as
// its name and amount: a levy kind by its name ("Mitarbeitervorsorgebeitrag 117,22"; when only its
// debit or its credit account is missing, the side follows the name: "DB (Haben) 450,00"), a posting
// line by its text. The wage-tax levy is not named: it is the employees' deduction, which the mask
// posts by the numbers 200 and 201, and an unassigned number is named as an unassigned pay type.
QStringList Ausgelassen(const Buchungsbeleg::Beleg& beleg);
// "Folgende Beträge haben Sie keinem Konto zugeordnet, sie werden nicht ausgegeben: " and the
// amounts of Ausgelassen, or "" when the file carries every amount.
QString AusgelassenText(const Buchungsbeleg::Beleg& beleg);

// Why a voucher whose debit and credit differ by `differenz` cannot be written: "Der Buchungsbeleg
// ist nicht ausgeglichen (Differenz Soll - Haben: …)." and its causes as the voucher shows them: the
// pay types on no mask line, the amounts without an account (Ausgelassen), the lines whose side
// does not fit their amounts (pay on credit, a deduction or the net on debit), else the marks of
// the lines in general.
QString UnausgeglichenText(const Buchungsbeleg::Beleg& beleg, double differenz);

// The file's bytes. Throws OrvMeldung (style critical) when the voucher cannot be written as it
// stands: no record, not balanced, an account not of 4 digits in the fixed layout, a separator in
// a text.
QByteArray Erzeugen(const Buchungsbeleg::Beleg& beleg, const Optionen& o);

// Writes the bytes beside `ziel` and renames the file into place, so a failure leaves the old file
// as it was. Throws vb::Laufzeitfehler with the file error's number (for DateifehlerMelden).
void Schreiben(const QString& ziel, const QByteArray& bytes);

// Test seam: called after the bytes went into the file beside the target and before it is renamed;
// a throw there leaves the target untouched.
void SchreibhakenSetzen(std::function<void()> haken);

} // namespace Buchungsdatei
