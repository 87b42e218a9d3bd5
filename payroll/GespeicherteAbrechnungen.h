#pragma once
// The runs already stored for a month, as the payroll run window's page "D&rucken" shows them:
// the list of stored pay slips with its filters (month, firm, running pay or special payments,
// workers or clerks) and its order, and the deletion of an employee's stored run for one month or
// for all months of the payroll year.
//
// The deletion is one transaction: the payroll account rows, the re-roll marks the month left in
// earlier months, the stored slips and the payment-history entries go together or not at all. The
// three use the same months and the same employment: for "alle Monate" the months from the entry
// month on (when the employee entered in the payroll year), and the current employment. The payment
// entry of a month carries the payouts of all the employee's employments: where another employment
// keeps a stored slip of the month, the entry is written again from those slips as their store
// writes it (only this employment's share goes, the transferred amounts stay); only a month no
// other employment keeps a slip of loses its entry.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Datenbank;

namespace GespeicherteAbrechnungen {

enum Umfang : int { NurLfd = 0, NurSZ = 1, SZundLfd = 2 };
enum Dienstnehmergruppe : int { AlleDN = 0, Arbeiter = 1, Angestellte = 2 };

struct Filter {
    int monat = 0;
    int betrieb = 0;            // 0: every firm
    int umfang = SZundLfd;
    int gruppe = AlleDN;
    bool alphabetisch = false;
};

// One line of the list: number, "Zuname Vorname", "SZ" for a run of special payments only, firm.
struct Listenzeile {
    int dnNummer = 0;
    QString name;
    bool sz = false;
    int betrieb = 0;
    // The employment the stored slip belongs to (0 where the slips carry none).
    int beschaeftigungNummer = 0;
    QStringList Spalten() const;  // the grid's four visible columns
    bool operator==(const Listenzeile&) const = default;
};

// The stored slips of the month of the payroll year that pass the filter, by number (or by name
// when alphabetical). Throws DatenbankFehler.
std::vector<Listenzeile> AbrechnungenLesen(Datenbank& db, const Filter& f);
// The list ordered by name (alphabetisch) or by number; a list of one line stays as it is.
void Sortieren(std::vector<Listenzeile>& zeilen, bool alphabetisch);
// Whether the employee group filter keeps the employee (from the employee index).
bool GruppeBehalten(int dnNummer, int gruppe);

// What to delete: the employee's runs of `monat`, or of all months of `jahr` from his entry month.
struct Loeschauftrag {
    int dnNummer = 0;
    int jahr = 0;
    int monat = 0;
    bool alleMonate = false;
    QDate eintritt;             // the employee's entry date
    int beschaeftigungNummer = 0;
};
// The first month that "alle Monate" deletes: the entry month when the employee entered in the
// payroll year, else 1.
int ErsterMonat(const Loeschauftrag& a);

// Deletes in one transaction. A failure throws and leaves every table as it was. Where the
// employee's payment history is written again for a month, the store's rule for earlier years holds
// (of those only November and December stay).
void AbrechnungLoeschen(Datenbank& db, const Loeschauftrag& a);

// `Stammdaten.Diverses` without the payment-history entries of `jahr` whose month lies from
// `vonMonat` to `bisMonat`; eleven sections, each followed by "#".
QString ZahlungseintraegeEntfernen(const QString& diverses, int jahr, int vonMonat, int bisMonat);

// The stored slip text of the employee's run of `monat` in `jahr`: the run of special payments only
// (`sz`) or the other one; where the slips carry the employment, that of `beschaeftigungNummer`
// first (a list line's own employment, so that each line of a month with two employments reads
// its own slip). "" when there is none.
QString GespeicherterText(Datenbank& db, int dnNummer, int jahr, int monat, bool sz, int beschaeftigungNummer);

// What the window's batch print reaches above this layer: the main window's menus and toolbar.
// Registered by the start; unregistered, the main window is left as it is.
struct Dienste {
    std::function<void(bool)> hauptfensterFreigeben;
};
void DiensteRegistrieren(Dienste dienste);
const Dienste& Registrierte();

// Test support: a failure injected before the commit of the deletion (after every write).
void FehlerhakenSetzen(std::function<void()> haken);

} // namespace GespeicherteAbrechnungen
