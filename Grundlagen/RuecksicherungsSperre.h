#pragma once
// The folder lock of a restore. While a record of a restore names a folder's database or status
// file (one that runs on another station, or one cut off and not yet settled:
// Pfade::OffeneErsetzung), basSubAllg::OrdnerSperren refuses every write into the folder, alone in
// it or not, and Ordnersperre throws the message that names the record (the user and the time);
// only a restore, the clerk's way to make such a folder whole again, takes the lock then.
#include "Grundlagen/Ordnersperre.h"

namespace basSubAllg {

// The write lock (mode 1) for a restore, also where a record of another restore names the folder's
// files. Throws OrvMeldung(kOrdnerBelegt) as Ordnersperre does when another station keeps the folder.
Ordnersperre RuecksicherungsSperre();

} // namespace basSubAllg
