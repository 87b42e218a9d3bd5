#pragma once
// The result sheet of the net-to-gross calculation: one portrait page on the print control, in
// the preview of the tab "&Bruttoermittlung" or on paper. Basic pay, overtime pay, the pay types,
// the gross pay, the SV contribution and the wage tax with their bases, the net pay and the
// overtime hours taken into account. Labels at x 20 mm, amounts right-aligned at 80 mm, notes at
// 95 mm.
#include "payroll/NettoBrutto.h"

#include <QString>
#include <array>

class OrvDrucker;

namespace NettoBruttoBlatt {

// What the sheet shows: the stored result (gross candidate, net, SV contribution), the accepted
// candidate's values, and the window's fields as they read when the sheet is drawn.
struct Blatt {
    double brutto = 0;                   // the accepted gross candidate G (without overtime pay)
    double netto = 0;
    float sv = 0;
    NettoBrutto::Kandidat werte;         // Stundenlohn, overtime pay, bases and wage tax
    QString dn;                          // the employee's name
    std::array<double, 4> lohnarten{};   // L1 .. L4
    std::array<double, 5> ueberstunden{};
    double mehrarbeit = 0;
};

// Starts the page (basDrucker::DruckBeginnen: preview or paper, portrait, Arial, zoom 85) and
// draws it; false when the start was refused (nothing drawn).
bool Zeichnen(OrvDrucker& dru, bool vorschau, const Blatt& b);

} // namespace NettoBruttoBlatt
