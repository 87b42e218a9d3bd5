#pragma once
// The cost-centre split of a run as the small grid `fgrKostenstellen` holds it: filled from the
// employee's split string ("12+5000*13+5000*": number, "+", hundredths of a percent, "*"), edited
// by number and percentage, written back, and checked to add up to 100. The payroll window shows
// the rows and its fields; the rules live here without a widget.
#include <QString>
#include <vector>

namespace Kostenstellen {

// One data row of the grid: column 0 "0012 Name......" (number as four digits, blank, the first
// ten characters of the name), column 1 the percentage as text.
struct Zeile {
    QString kostenstelle;
    QString prozent;
    bool operator==(const Zeile&) const = default;
};
using Raster = std::vector<Zeile>;  // the data rows 1 to 9 (the heading row is the window's)

inline constexpr int MaxZeilen = 9;
inline const QString MeldungZuViele = QStringLiteral("Pro Abrechnung können maximal 9 Kostenstellen hinterlegt werden.");
inline const QString MeldungUngleich100 = QStringLiteral("Prozent Kostenstellen ungleich 100.");

// The name of a cost centre, "" for a number outside 1 to 9999 or without a name.
QString Name(int nummer, const std::vector<QString>& namen);
// Column 0 of a row.
QString Spalte0(int nummer, const std::vector<QString>& namen);
// The number a typed text stands for (its leading number, whole).
int Nummer(const QString& text);

// The rows of a split string, sorted by number; pieces with a number of 0 or less and the piece
// after the last "*" are left out. `summe` receives the total of the stored percentages, or 100
// when the string holds no row (an employee without a split).
Raster Anzeigen(const QString& kostenstellen, const std::vector<QString>& namen, double& summe);
// The split string of the rows ("number+hundredths*" each), as the store writes it.
QString Zusammensetzen(const Raster& raster);
// The 1-based row whose number is the number of `nummerText`; 0 when none.
int KostenstelleZeile(const Raster& raster, const QString& nummerText);
// The total of the rows.
double Summe(const Raster& raster);
// The panel may be closed (or page 1 left) only when the total is 100.
bool SchliessenErlaubt(double summe);

// Taking the two fields into the grid.
struct Uebernahme {
    bool abgelehnt = false;      // the tenth cost centre: `meldung` (critical icon), nothing changed
    QString meldung;
    bool entfernt = false;       // an empty percentage removed the row
    bool felderLeeren = false;   // both fields emptied, the focus into txtKostenstelle
    bool knopfAktiv = true;      // state of cmdKostenstellenProzentÜbernehmen afterwards
};
Uebernahme Uebernehmen(Raster& raster, double& summe, const QString& nummerText, const QString& prozentText,
                       const std::vector<QString>& namen);

// The button after a change of the number field.
bool KnopfNachNummer(const Raster& raster, const QString& nummerText, const QString& prozentText,
                     const std::vector<QString>& namen);
// The button after a change of the percentage field (`bisher` its state before).
bool KnopfNachProzent(const Raster& raster, const QString& nummerText, const QString& prozentText, bool bisher);
// The number field may be left: empty, or a number from 1 to 9999 that has a name.
bool NummerVerlassenErlaubt(const QString& nummerText, const std::vector<QString>& namen);

} // namespace Kostenstellen
