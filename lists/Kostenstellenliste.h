#pragma once
// The employees of the current firm by cost centre: the centres in the order of the folder's
// catalogue, under each its employees with their share, an empty row between centres. The
// employees' centres are read in one pass over the employee index (employee -> centres), so the
// list costs one look-up per catalogue entry instead of a scan of every employee per entry.
#include "lists/Dienstnehmerlisten.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Kostenstellenliste {

struct Katalogeintrag {
    int nummer = 0;
    QString name;
};
// The catalogue text ("number TAB name #" items); "0" holds no catalogue.
std::optional<std::vector<Katalogeintrag>> KatalogLesen(const QString& text);

// An employee's centres from his packed index text (section 3, before its first "#"): number and
// share in percent, the first entry of a number counting.
std::map<int, double> Zuordnungen(const QString& dnDaten);

struct Dienstnehmer {
    int nummer = 0;
    QString name;                   // surname, blank, first name
    std::map<int, double> zentren;  // centre -> percent
};
// The rows of the grid (four cells each; the centre "number name" only on a centre's first row).
std::vector<QStringList> Zeilen(const std::vector<Katalogeintrag>& katalog, const std::vector<Dienstnehmer>& dienstnehmer);

// The list of the open folder's index for the filter (the kind "Freie" counts as all); none when the
// catalogue is "0". `ausgeschieden` gives an employee's exit mark.
std::optional<std::vector<QStringList>> Fuellen(const Dienstnehmerlisten::Filter& filter,
                                                const std::function<int(int)>& ausgeschieden);

} // namespace Kostenstellenliste
