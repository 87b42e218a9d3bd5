#pragma once
// The labour-cost lists on paper: the employee list and the cost-centre overview in landscape
// (columns 0 to 8, running totals of "Lfd.Bezug" to "Stunden" carried over every page break),
// the three-year comparison in portrait (columns 0 to 5, nothing carried). Every page starts with
// the title and the group, the page header of the job (gDruckKopfzeile) and, from page 2 on, its
// number, the column headers between rules and, unless gOhneSenkrechteStriche, the vertical rules;
// the last row (the sums) is printed bold under a rule.
#include <QString>
#include <cstdint>

class OrvDrucker;
namespace Listendruck { class Rasterquelle; }

namespace LohnkostenDruck {

enum class Liste { Dienstnehmer = 0, Kostenstellen = 1, Vergleich = 2 };

// What the title says: the selection the grid was read with.
struct Titelangaben {
    int jahr = 0;
    int vonMonat = 0, bisMonat = 0;  // the months read (1 to 12 for an empty from-month)
    QString vonMonatText;            // the from-month as typed ("03")
    int kostenstelle = 0;
    QString kostenstelleText;        // as typed ("12")
    QString kostenstellenName;
    int gruppe = 0;                  // 0 all, 1 workers, 2 salaried employees
};

QString Gruppentext(int gruppe);
// The title without the group: "Lohnkosten nach Dienstnehmern Monat: 03, Jahr: 2007", ...
QString Titel(Liste liste, const Titelangaben& t);

// Whether a list read under `gelesen` is the list the fields name now (`felder`): the same year,
// months and group, and the same cost centre where it filters the list (the employee list, the
// comparison; the overview covers every cost centre). A list never read (year 0) is none the
// fields name.
bool GleicheAuswahl(Liste liste, const Titelangaben& gelesen, const Titelangaben& felder);
// The question before a print or an export (`drucken` false) of a list the fields no longer name:
// "Ja" reads it for the fields first, "Nein" leaves it unprinted.
QString AndereAuswahlFrage(Liste liste, const Titelangaben& gelesen, const Titelangaben& felder, bool drucken);

// Prints the grid straight to the printer through basDrucker::DruckBeginnen; false when that
// refused (no printer: its own message), nothing printed then.
bool Drucken(OrvDrucker& dru, Liste liste, const Listendruck::Rasterquelle& gitter, const Titelangaben& t);

} // namespace LohnkostenDruck
