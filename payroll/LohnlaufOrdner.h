#pragma once
// The folder values of a payroll run taken from the open folder: the pay-type catalogue
// (gLohnart...) and the firm data (gFirmenEinstellungen, the contribution limits, the works-council
// levy, the apprentices' municipal-tax rule, the new-foundation period). The employee load hands it
// to the run's state, so the intake and the calculation read the folder the window works in.
#include "payroll/LohnlaufZustand.h"

namespace LohnlaufOrdner {

// The one instance over the open folder's values (they change when another folder is opened;
// the instance always reads the current ones).
const LohnlaufOrdnerwerte& Geoeffnet();

} // namespace LohnlaufOrdner
