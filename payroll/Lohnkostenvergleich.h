#pragma once
// The labour costs of the payroll year beside the two years before, in fifteen categories (current
// pay split by employment kind, the special payments, severance, overtime, other pay lines,
// allowances, benefits in kind, the employer's costs and the total), with the change from year to
// year in percent. Read for the same months, employee group, firm and cost centre as the lists
// (Lohnkosten::Auswahl); the employer's costs of marginal employees corrected as there.
#include "payroll/Lohnkosten.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Datenbank;

namespace Lohnkostenvergleich {

constexpr int kKategorien = 15;
// The labels of rows 1 to 15.
const std::array<QString, kKategorien>& Bezeichnungen();
inline const QString kMarkeGesamt = QStringLiteral("11000");

// One stored row as the comparison reads it.
struct Vergleichszeile {
    qint64 id = 0;
    int jahr = 0;
    int beschaeftigungsart = 0;
    double bruttoLfd = 0;
    double uz = 0, wr = 0, sonstigeSZ = 0, urlaubsabloese = 0, jubilaeumsgeld = 0, einmaligePraemie = 0,
           diensterfindung = 0;
    double urlaubsentschaedigung = 0, szAnteilUrlaubsentschaedigung = 0, kuendigungsentschaedigung = 0;
    double freiwilligeAbfindung = 0, abfertigung = 0;
    double ueberstundenPflichtig = 0, ueberstundenFrei = 0, mehrarbeitPflichtig = 0, mehrarbeitFrei = 0,
           mehrarbeitTZPflichtig = 0;
    double paragraph3 = 0, paragraph26 = 0, auslandstaetigkeit = 0, lohnartenSteuerpflichtig = 0,
           steuerfreieZuschlaege = 0;
    QString lohnarten;
    basLohnkonten::Kostenliste kosten;   // correction added
};

// The fourteen amounts of one row in row order 1 to 14 (current pay in row 1, 2 or 3 by
// employment kind, the others 0), before any cost-centre share.
std::array<double, kKategorien - 1> Betraege(const Vergleichszeile& z);

// The 3 x 15 sums: [0] payroll year - 2, [1] - 1, [2] the payroll year; row 15 the sum of 1 to 14.
using Summen = std::array<std::array<double, kKategorien>, 3>;
// Rows of other years are ignored; with a cost centre only its share of the rows that carry it.
Summen Summieren(const std::vector<Vergleichszeile>& zeilen, int abrechnungsjahr, int kostenstelle);

// The change from a to b in percent: both not 0: b / (a / 100) - 100 to two decimals; from 0 to an
// amount 100; to 0 from an amount -100; 0 to 0: 0 (an empty cell).
double Veraenderung(double a, double b);

// Headers of columns 1, 2 and 4: the three years as plain numbers.
std::array<QString, 3> Jahresueberschriften(int abrechnungsjahr);
// The fifteen grid lines: label, slot 1, slot 2, change, slot 3, change (BetragMitTab each), and
// the marker "11000" on "GESAMTKOSTEN".
QStringList Zeilen(const Summen& s);

// First year read: payroll year - 2, not before 2002.
int ErstesJahr(int abrechnungsjahr);
// The rows of the years, months, group and firm of the selection. Throws DatenbankFehler.
std::vector<Vergleichszeile> ZeilenLesen(Datenbank& db, const Lohnkosten::Auswahl& a);

} // namespace Lohnkostenvergleich
