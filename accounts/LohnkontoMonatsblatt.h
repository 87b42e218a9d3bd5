#pragma once
// The month sheet of the payroll-account window: every non-zero value of one summed month as the
// rows of its two grids, "1. Brutto-/Nettoermittlung:" (pay items, gross, taxes, contributions and
// deductions, net, pay-out) and "2. Abzüge und Bemessungen:" (bases, sixths and allowances, then
// the text rows of tax days, children, SV days and contribution group). The window only fills its
// grids with the rows.
#include "accounts/LohnkontoMonat.h"
#include "accounts/basLohnkonten.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace LohnkontoMonatsblatt {

struct Zeile {
    QString Bezeichnung;
    double Betrag = 0;
    bool operator==(const Zeile&) const = default;
};

struct Blatt {
    std::vector<Zeile> BezugsZeilen;      // grid fgrBN
    std::vector<Zeile> BemessungsZeilen;  // grid fgrSteuern, first
    std::vector<Zeile> SonstigeZeilen;    // grid fgrSteuern, second
    QStringList Textzeilen;               // grid fgrSteuern, last: label, TAB, text
    // The grid rows: label, TAB, amount "#,##0.00"; the text rows as they are.
    QStringList ZeilenBN() const;
    QStringList ZeilenSteuern() const;
};

// What the sheet takes from the statutory values of the year (they lie in a layer above).
struct Umfeld {
    double BeitragssatzMV = 0;  // the employee-provision rate in percent (code "N98")
    // The contribution-group code of the employee's SV group `svGruppe` in month `monat` by the
    // age rules (`alteRegel`: those of months stored by a program version below 20073).
    std::function<QString(int svGruppe, int monat, bool alteRegel)> SVGruppenkennung;
};

// Whether a month counts as empty (no rows at all): not employment kind 23, no positive gross,
// net and employee-provision base 0.
bool MonatLeer(const LohnkontoMonatSumme& r);

// The sheet of month `monat` (1 to 12) from its record `r` and the month totals of the pay lines.
// Rows of amounts appear only when not 0 ("ALV Rück." and "U-Bahn-Abgabe" only when positive).
// Net: net, special-payment net, the advances, less a service invention, rounded; plus the current
// wage tax when character 32 of the month's options is not a digit above 0. "ZAHLBETRAG" appears
// when the pay-out differs from the plain net.
Blatt BlattBauen(const LohnkontoMonatSumme& r, int monat, const basLohnkonten::LohnkontoBetraege& b,
                 const Umfeld& umfeld);

} // namespace LohnkontoMonatsblatt
