#pragma once
// The reload of firm data and employees after another station changed them: the change counters
// lie on the ground floor (Grundlagen/Ordnersperre.h), the loads they start above it.

namespace basStart {

// Before a window opens: reloads the employee index or the firm settings when another station
// changed them.
void AenderungenNachladen();

} // namespace basStart
