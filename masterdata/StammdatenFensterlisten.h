#pragma once
// The two employee lists of the employee window, filled from the employee index: the pick list
// (numbers or the start of the surname typed in the number field, with the window's display
// options) and the selection of the master-data print. The caller prepares and finishes the grid.
#include <QString>

#include <cstdint>
#include <vector>

namespace vb { class FlexGrid; }

namespace StammdatenFensterlisten {

// The display options of the pick list.
struct DNListeOptionen {
    bool musterZeigen = false;     // numbers up to 9999 (the sample employees from 9900)
    bool nurBetrieb = false;       // only the current firm and firm 0 (sample employees unfiltered)
    int ausgeschiedene = 0;        // 0 from the payroll month, 1 the whole year, 2 all departed
    bool alleEintritte = false;    // also entries after the payroll year
};

// The exit day below which a departed employee is left out (packed day number).
int16_t Stichtag(int ausgeschiedene);

// One row per employee: number "0000", name, firm; RowData the number. A typed number of at most
// four digits that is not in use comes first as "neuer Dienstnehmer".
void DNListeAnzeigen(const QString& suchtext, vb::FlexGrid* grid, const DNListeOptionen& o,
                     const std::vector<int16_t>& austrittstag);

// One row per employee 1 to gMaxDNNummer in use: number, name, firm, "N"; departed ones only
// with `ausgeschiedene` (or an exit from the payroll month on, or the marker digit one); with
// `nurBetrieb` only the current firm and firm 0.
void DruckListeFuellen(vb::FlexGrid* grid, bool ausgeschiedene, bool nurBetrieb, const std::vector<int16_t>& austrittstag);

} // namespace StammdatenFensterlisten
