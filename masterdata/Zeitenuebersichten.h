#pragma once
// The overviews of the times window as grid rows: vacation of one employee (all entitlement years
// or the current one) and of all employees, working times of one or all employees with their sums
// and the month journal, time off with carry-over and balance, sickness, accident, doctor's hours
// and partial pay against their entitlements, and an employee's own pay types of the month or
// year. Each function takes the rows already read (masterdata/ZeitenAbfragen) and plain employee
// data and returns the grid's rows in order, every row's last cell the hidden colour code ("11000"
// sum, carry-over and entitlement rows, "10000" the sum row of the own pay types, else empty);
// sorting by name, sum rows and padding rows are applied here, so the window only fills its grids.
#include "masterdata/Ansprueche.h"
#include "masterdata/Anspruchsregeln.h"
#include "masterdata/Zeitenerfassung.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace Zeitenuebersichten {

using Zeile = Zeitenerfassung::Zeile;
using Zeilen = std::vector<Zeile>;
// One grid row: the visible cells, then the hidden code cell.
using Raster = std::vector<QStringList>;

inline const QString kCodeHervorheben = QStringLiteral("11000");
inline const QString kCodeSumme = QStringLiteral("10000");

// Blanks the cells of column `spalte` that repeat the cell above (texts compared as they stood
// before any blanking, exactly), so a run of equal values keeps its first. Rows are data rows.
void WiederholungenEntfernen(Raster& zeilen, int spalte);

// ---- Vacation

// One employee with his loaded entitlements (the window's table), employment and window.
struct UrlaubDN {
    const Ansprueche::Tabelle* tabelle = nullptr;
    QDate eintritt, austritt;       // austritt null: none
    bool kalenderjahr = false;      // vacation by calendar year
    bool optArbeitsjahr = true;     // option "Arbeitsjahr" of the vacation frame selected
    int jahr = 0, monat = 0;        // window
    int abrechnungsjahr = 0;
    int beginnMonat() const;
    int beginnTag() const;
};
// All entitlement years into fgrU: "Vortrag", entitlement rows, every row of vacation taken
// against the running rest; padded to 16 data rows. `urlaub`: his pay-type 73 rows of the
// employment, in the order JahrAnsprüche, Jahr, Monat, vonTag.
Raster UrlaubAlleAufzeichnungen(const UrlaubDN& d, const Zeilen& urlaub);
// The current entitlement year into fgrU: the available vacation, then the rows shown.
Raster UrlaubAktuellesJahr(const UrlaubDN& d, const Zeilen& urlaub);

// An employee of the lists of all employees, from the employee index.
struct DNEintrag {
    int nummer = 0;
    QString name;                  // surname, a blank, first name
    int beschaeftigungNummer = 0;  // current employment
    QString ansprueche;            // entitlement text
    QDate eintritt, austritt;      // of the current employment
    bool urlaubKalenderjahr = false;     // position 71
    bool krankheitKalenderjahr = false;  // position 70
};
struct AlleDN {
    int jahr = 0, monat = 0, programmjahr = 0;
    bool nachNamen = false;  // chkNachNamenSortieren
};
// The list of all employees into fgrU2; `urlaub`: pay-type 73 rows by employee number.
// `eintraege`: the employees listed, in number order (in use, of the firm, not left).
Raster UrlaubAlleDN(const std::vector<DNEintrag>& eintraege, const std::map<int, Zeilen>& urlaub, const AlleDN& a);

// ---- Working times and journal

struct Arbeitszeiten {
    bool einzelnerDN = true;
    bool summen = false;  // all employees, sums only
    int monat = 0;        // window month
    int jahr = 0;
    bool nachNamen = false;
    std::function<QString(int)> name;  // employee number -> surname and first name
};
// The value column 1 to 9 of a time pay type (60 to 67, 76), 0 for any other.
int ArbeitszeitSpalte(int lohnart);
// fgrArbeitszeitenDN or fgrArbeitszeitenAlleDN: detail rows, or with `summen` one row per
// employee pivoted from rows of employee, pay type and quantity (summed again when a pair comes
// more than once); the sums row last, only when there are rows.
Raster ArbeitszeitenFuellen(const Arbeitszeiten& a, const Zeilen& zeilen);
// fgrJournalAlle: every row of the month; number and name only on the first of a run.
Raster JournalAlleFuellen(const Zeilen& zeilen, const Zeitenerfassung::Lohnartnamen& texte, bool nachNamen,
                          const std::function<QString(int)>& name);

// ---- Time off

// fgrZ: his pay-type 69 rows of the employment up to the window's year; carry-over of earlier
// years, then the rows of the year up to the window month with the running balance.
Raster ZeitausgleichDNAnzeigen(const Zeilen& zeitausgleich, int jahr, int monat);
// fgrZeitausgleichAlle: all pay-type 69 rows up to the window year; only rows of an employee's
// current employment count; the "SUMMEN:" row last.
Raster ZeitausgleichAlleAnzeigen(const std::vector<DNEintrag>& eintraege, const Zeilen& zeitausgleich, int jahr, int monat,
                                 bool nachNamen);

// ---- Sickness

struct KrankheitDN {
    const Ansprueche::Tabelle* tabelle = nullptr;
    QDate eintritt, austritt;
    bool kalenderjahr = false;  // position 70
    int jahr = 0, monat = 0;
};
struct KrankheitRaster {
    Raster krankheit;    // fgrKrankheit, padded to 11 data rows
    Raster teilentgelt;  // fgrTeilentgelt
};
// `zeilen`: his rows of pay types 70, 71, 72 and 75 of the employment, ordered Jahr, Monat, vonTag.
KrankheitRaster KrankheitDNAnzeigen(const KrankheitDN& d, const Zeilen& zeilen);
// fgrK; `zeilen`: rows of pay types 70 to 72 by employee number.
Raster KrankheitAlleAnzeigen(const std::vector<DNEintrag>& eintraege, const std::map<int, Zeilen>& zeilen, const AlleDN& a);

// ---- Own pay types

struct SonstigeLohnarten {
    Raster zeilen;
    QStringList ueberschriften;  // from column 2 on, one per occurring pay type
    int spaltenbreite = 1200;    // twips of a pay-type column
};
// fgrS: `zeilen` his rows below 60 of the months asked, ordered Monat, vonTag, bisTag, ID.
SonstigeLohnarten SonstigeLohnartenAnzeigen(const Zeilen& zeilen, const std::function<QString(int)>& bezeichnung);

} // namespace Zeitenuebersichten
