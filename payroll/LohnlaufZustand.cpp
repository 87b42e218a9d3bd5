#include "payroll/LohnlaufZustand.h"

LohnlaufZustand::LohnlaufZustand()
    : mAbgerechnet(10000, 0)
{
}
