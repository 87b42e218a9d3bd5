#include "payroll/LohnlaufZustand.h"

LohnlaufZustand::LohnlaufZustand()
    : mAbgerechnet(10000, 0)
    , mKrankenscheingebuehren(10000, 0)
{
}
