#pragma once
// The printouts of the times window's lists: every overview, the month's entries of an employee
// and the cost-unit lists print their grid as a ruled table straight to the printer (no
// preview): a page head with title, header text and date, thick rules above and below the column
// headings, a thin rule under every row, vertical rules between the columns, a bold sum row where
// the list has one, and a new page with the same head whenever a page is full.
//
// Fifteen print kinds (0 to 14) pick the layout; each layout is data (`LayoutFuer`). The print
// reads the cells through Listendruck::Rasterquelle, so the window hands its grid and a test a
// plain table. Nothing waits after the job: the printer's spooler needs no pause from us.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class OrvDrucker;
namespace Listendruck { class Rasterquelle; }

namespace ZeitenDruck {

// One printed column: x in mm, right-aligned (the text ends at x) or left-aligned (it starts at
// x), the width in mm a longer text is cut to (0: never cut), and up to two heading lines.
struct Spalte {
    double x = 0;
    bool rechts = true;
    double schnitt = 0;
    QString kopf1, kopf2;
};

struct Layout {
    std::vector<Spalte> spalten;  // grid columns 0 .. size - 1 are printed, later ones ignored
    bool zweiKopfzeilen = false;
    std::vector<double> trenner;  // x of the inner vertical rules
    double links = 20, rechts = 0;
    bool summenzeile = false;     // the grid's last row is a sum row
    std::vector<std::pair<double, QString>> gruppenzeile;  // texts above the headings
    QString fussnote;             // under the table on every page
    bool quer() const { return rechts > 200; }
    double seitengrenze() const { return quer() ? 180 : 270; }
};

// The layout of print kind `druckart` (0 to 14); kind 4 takes its columns and headings from the
// grid's row 0. Another kind gives an empty layout.
Layout LayoutFuer(int druckart, const Listendruck::Rasterquelle& liste);

// What the titles read of the window.
struct Titelwerte {
    QString dienstnehmer;  // the employee field: number, surname and first name
    QString monatText;     // the month field as typed
    int monat = 0, jahr = 0;  // the window's month and year
    int abrechnungsjahr = 0;
    // The filter fields of the cost-unit journal and sums pages, as typed.
    QString journalKostentraeger, journalDienstnehmer, journalLohnart, journalVonMonat, journalBisMonat;
    QString summenKostentraeger, summenDienstnehmer, summenVonMonat, summenBisMonat;
};
QString Titel(int druckart, const Titelwerte& w);

// Whether the list prints also without a data row (kinds 1, 2, 3 and 5).
bool AuchOhneZeilen(int druckart);

// Prints the data rows 1 .. Rows - 1 of `liste` with the layout of `druckart` under `titel`.
// `kostentraeger`: the cost units' designations by number (kind 13 prints the designation beside
// the number). False when the job could not be started (no printer; DruckBeginnen told the user).
bool UebersichtDrucken(OrvDrucker& dru, uint8_t druckart, const Listendruck::Rasterquelle& liste, const QString& titel,
                       const std::vector<QString>& kostentraeger = {});

} // namespace ZeitenDruck
