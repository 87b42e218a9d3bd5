#pragma once
// What the employees of the firm cost in chosen months of the payroll year, as the payroll runs
// stored it: gross pay from `BruttoLfd` and `BruttoSZ`, the employer's costs, the hours and the
// cost-centre split from the cost list in `DiverseDaten` (basLohnkonten::KostenlisteLesen).
// Nothing is recalculated, except the employer's costs of marginal employees
// (LohnkostenKorrektur), which are corrected as the rows are read and never written back.
//
// The selection and the reading (one bound query per list) are here; the two lists are pure
// builders from rows to grid lines: nine cells and the row marker of the hidden tenth column,
// TAB-separated, as the window's grids take them with AddItem.
#include "accounts/basLohnkonten.h"
#include "accounts/Kostenliste.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <vector>

class Datenbank;

namespace Lohnkosten {

// The selection of all three lists.
struct Auswahl {
    int jahr = 0;
    int vonMonat = 0;       // 0 (empty field): the months 1 to 12, whatever bisMonat holds
    int bisMonat = 0;
    int gruppe = 0;         // 0 all employees, 1 workers, 2 salaried employees
    int betrieb = 0;        // 0: every firm
    int kostenstelle = 0;   // 0: no cost-centre filter
};

// The months read: from-month 0 gives 1 to 12.
struct Monate {
    int von = 1, bis = 12;
};
Monate MonateDer(const Auswahl& a);
// The condition on months `m` of a reading of the labour-cost rows (with its leading " AND "), its
// values appended to `werte`. One month: "Monat = ?", which the (Jahr, Monat) index serves with that
// month's rows alone. Several months: "+Monat BETWEEN ? AND ?", which keeps that index out of the
// plan: it would hand the year's rows over month by month, and where a month's rows are not stored
// together (a folder run employee by employee, rows re-stored by corrections) the file would be
// read once per month. Ordered by "ID" (or "Jahr", "ID"), the statement then reads the rows
// through the year's own index once, in the order they are stored; without an order, through the
// year's or the firm's index, also once.
QString Monatsbedingung(const Monate& m, QVariantList& werte, const QString& spalte = QStringLiteral("Monat"));
// False when a from-month is given and the to-month is smaller (the employee list refuses then).
bool BisMonatGueltig(const Auswahl& a);
inline const QString kBisMonatFalsch =
    QStringLiteral("Sie haben unter \"bis Monat\" einen unrichtigen Wert eingegeben!");

// A field's text as a whole number 0 to 255 (an empty or non-numeric text gives 0).
int GanzeZahl(const QString& text);

// One stored payroll row as the two lists read it.
struct Kostenzeile {
    qint64 id = 0;
    int dnNummer = 0;
    int jahr = 0, monat = 0;
    double lfd = 0, sz = 0;
    basLohnkonten::Kostenliste kosten;   // the marginal-employee correction already added
    // employer costs dg = element 1 + element 0 and hours, as the lists take them
    float dg() const { return float(kosten.DGSonder + kosten.DGLaufend); }
    float stunden() const { return float(kosten.Stunden); }
};

// The rows of the selection's year and months, employee group and firm (ordered by employee
// number), with the marginal-employee correction of their months applied. Throws DatenbankFehler.
std::vector<Kostenzeile> ZeilenLesen(Datenbank& db, const Auswahl& a);

// Row markers of the hidden column.
inline const QString kMarkeSummeDN = QStringLiteral("11001");
inline const QString kMarkeSummeKoSt = QStringLiteral("11005");

// The employee list: one line per employee (first appearance, so ascending numbers), only the
// share of cost centre `kostenstelle` when it is not 0 (rows without it are skipped), then the
// sums line with marker "11001". No row: the single line "SUMMEN". Costs and hours all 0: no
// line at all. Costs summing below 0: only the sums line. `name` gives column 0 of an employee.
QStringList NachDienstnehmern(const std::vector<Kostenzeile>& zeilen, int kostenstelle,
                              const std::function<QString(int)>& name);

// The cost-centre overview: one line per cost centre 1 to 9999 with positive costs, ascending,
// column 0 "0003 " and the full name; then the sums line (marker "11005") with the total hours and
// the total costs per total hour. No row at all: the single line "SUMMEN". A pair numbered
// outside 1 to 9999 cannot be named and is skipped.
QStringList NachKostenstellen(const std::vector<Kostenzeile>& zeilen, const std::function<QString(int)>& name);

// Column 0 of an employee (basStammdatenAuswahl::DNNummerUndName) and of a cost centre
// (gKostenstellen).
QString DienstnehmerName(int dnNummer);
QString KostenstellenName(int nummer);

} // namespace Lohnkosten
