#pragma once
// The employees whose effective SV group of the accounting month differs from that of the month
// before (December of the year before for January): each needs a change notice to the fund. The
// effective group moves with the age steps of the contribution groups, so the list is made from
// 2004 on only. Employees who enter on or after the first of the month, or who left before it,
// are not listed.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace Aenderungsmeldungen {

inline const char* const kHinweis =
    "Bitte beachten Sie, dass sich bei einem oder mehreren Dienstnehmern die SV-Gruppe im laufenden Monat ändert "
    "und dass Sie deshalb der Krankenkasse eine oder mehrere Änderungsmeldungen senden müssen. Im Register "
    "\"Erforderliche SV-Gruppen-Änderungsmeldungen\" werden die zutreffenden Dienstnehmer angezeigt.";

struct Dienstnehmer {
    int nummer = 0;
    QString zuname, vorname;
    int svGruppe = 0;
    QDate eintritt;
    QDate austritt;  // null: still employed
};

struct Zeile {
    int nummer = 0;
    QString name;
    QString gruppeMonat;
    QString gruppeVormonat;
    bool operator==(const Zeile&) const = default;
};

// The effective group of employee `nummer` with stored group `svGruppe` in month and year.
using Gruppenregel = std::function<int(int nummer, int svGruppe, int monat, int jahr)>;

std::vector<Zeile> Ermitteln(const std::vector<Dienstnehmer>& dienstnehmer, int monat, int jahr,
                             const Gruppenregel& regel);

// The employees of the employee index, and the list for the accounting month by the age rule of
// the contribution groups.
std::vector<Dienstnehmer> AusIndex();
std::vector<Zeile> FuerAbrechnungsmonat();

} // namespace Aenderungsmeldungen
