#include "payroll/LohnlaufZustand.h"

// Defined here so that the initialisation of the large arrays is compiled once.
LohnlaufZustand::LohnlaufZustand() = default;
