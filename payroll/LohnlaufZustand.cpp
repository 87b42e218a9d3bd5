#include "payroll/LohnlaufZustand.h"

// Defined here so that the initialisation of the large arrays is compiled once.
LohnlaufZustand::LohnlaufZustand() = default;

void LohnlaufZustand::NachAblehnungZuruecksetzen(const LohnlaufZustand& vorher)
{
    const int seite = tabAbr;
    QString fokus = FokusSteuerelement;
    *this = vorher;
    tabAbr = seite;
    FokusSteuerelement = std::move(fokus);
}
