/*
 * Turns the end date and length of an apprenticeship into dated periods with the code text of
 * their SV group: the employee's plan cell picks a schedule text from the year's values, and the
 * shared tab rules cut that text into periods.
 */
#include "payroll/LehrlingsSVGruppen.h"

#include "masterdata/StammdatenReiterRegeln.h"
#include "payroll/basKrankenkassen.h"

namespace LehrlingsSVGruppen {

namespace {

// The schedule text of a cell and length from the values of the year.
QString planText(const StammdatenReiterRegeln::LehrlingsPlanZelle& zelle, int dauer)
{
    if (dauer < 1 || dauer > 5 || zelle.zeile < 0 || zelle.zeile > 1)
        return {};
    // A plan letter other than B or C counts as plan A.
    const basKrankenkassen::Lehrlingsplan& plan =
        zelle.plan == 'C' ? gLehrlingsgruppenC : zelle.plan == 'B' ? gLehrlingsgruppenB : gLehrlingsgruppenA;
    return plan[size_t(zelle.zeile)][size_t(dauer)];
}

} // namespace

std::vector<Zeile> Ermitteln(int art, int svGruppe, bool hilfsarbeiterlohn, const QDate& ende, int dauer, int jahr, int monat)
{
    std::vector<Zeile> r;
    if (!ende.isValid() || dauer < 1 || dauer > 5)
        return r;
    const auto zelle = StammdatenReiterRegeln::LehrlingsPlan(art, svGruppe, hilfsarbeiterlohn);
    const int variante = StammdatenReiterRegeln::LehrlingsVariante(jahr, monat);
    for (const auto& z : StammdatenReiterRegeln::LehrlingsZeitraeume(ende, planText(zelle, dauer), variante)) {
        // A group number outside the table leaves the code empty, but the period keeps its row and
        // dates.
        const QString code =
            z.gruppe >= 0 && size_t(z.gruppe) < gBeitragsgruppe.size() ? gBeitragsgruppe[size_t(z.gruppe)] : QString();
        r.push_back({code, StammdatenReiterRegeln::LehrlingsDatum(z.von), StammdatenReiterRegeln::LehrlingsDatum(z.bis)});
    }
    return r;
}

} // namespace LehrlingsSVGruppen
