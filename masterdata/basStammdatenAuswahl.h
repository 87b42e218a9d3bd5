#pragma once
// Pick lists of employees for the windows' grids, filtered while the user types a number or the
// start of a surname, and the helpers that name an employee: all from the employee index, without
// the database. The sample employees above gMaxDNNummer are never listed.
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace vb { class FlexGrid; }

namespace basStammdaten {

// The window layer's list preparation and finish (basScrolllisten::ListeVorbereiten and
// ListeAbschliessen), registered at start since the lists' grids belong to the windows above.
void ListendiensteSetzen(std::function<void(vb::FlexGrid*, int)> vorbereiten,
                         std::function<void(vb::FlexGrid*, int)> abschliessen);

// Whether employee n matches the (upper-cased) search text: 1 to 3 digits start his number, 4
// digits equal it with leading zeros, 5 or more digits do not filter; any other text starts his
// surname; an empty text matches everyone.
bool DNSuchtextTrifft(const QString& suchtext, int n);

// One row per employee: number, name, firm ("Muster" for firm 0). `suchtext` comes back upper-cased.
void DNListeFuellen(QString& suchtext, vb::FlexGrid* grid, int, uint8_t monat, int);
// One row per employment of the payroll year into the window's fgrDN; month 13 adds the exit column.
void DNListeBeschaeftigungenFuellen(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool,
                                    bool alleBetriebe);
// As above for one firm (0 = every firm).
void DNListeBeschaeftigungenBetrieb(QString& suchtext, vb::FlexGrid* fgrDN, int, uint8_t monat, int, bool, int betrieb);

// One employment of the payroll year as the lists above show it: the employee, the employment
// number as it stands in the index, the entry of its first and the exit of its last period in the
// year's periods (null when none).
struct Beschaeftigung {
    int dnNummer = 0;
    QString nummer;
    QDate eintritt, austritt;
};
// Calls `je` for every employment listed by the rules above (search text upper-cased already).
void BeschaeftigungenDurchgehen(const QString& suchtext, uint8_t monat, int betrieb,
                                const std::function<void(const Beschaeftigung&)>& je);

QString ZunameVorname(int n);
QString DNNummerVierstellig(int n);
QString DNNummerUndName(int n);
// These unpack employee n first (DNDatenEntpacken).
QString DNNameMitTitel(int n, uint8_t laenge, bool zunameZuerst);
QString GeburtsdatumAusVersicherungsnummer(int n);
QString GeburtsdatumAchtstellig(int n);
QString Anschrift(int n);

} // namespace basStammdaten
