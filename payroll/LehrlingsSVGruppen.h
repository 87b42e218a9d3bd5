#pragma once
// The SV group of each period of an apprenticeship as the employee window's tab "&Lehrling" lists
// it: the schedule cell of the year's statutory values (plan A, B for group 30, C for the
// agricultural kind 7; the row with the labourer's wage) for the length chosen, counted back from
// the end of the apprenticeship. Shared by the window and the export, so neither needs the other.
#include <QDate>
#include <QString>

#include <vector>

namespace LehrlingsSVGruppen {

struct Zeile {
    QString gruppe;  // the group's code text
    QString von, bis;  // "dd.mm.yyyy" (the grid's date form)
    bool operator==(const Zeile&) const = default;
};

// The rows for an apprenticeship ending `lehrzeitende` of length option `dauer` (1 to 5: 2, 2 1/2,
// 3, 3 1/2, 4 years); none without an end date or a length.
std::vector<Zeile> Ermitteln(int beschaeftigungsart, int svGruppe, bool hilfsarbeiterlohn, const QDate& lehrzeitende,
                             int dauer, int abrechnungsjahr, int abrechnungsmonat);

} // namespace LehrlingsSVGruppen
