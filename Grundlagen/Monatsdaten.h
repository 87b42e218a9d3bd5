#pragma once
// What a window that shows the data of the payroll month must hear of: the month changed (the
// month, year and firm dialog), or a run changed what the month's lists show (the notifications
// were sent, a payment run marked its payees). The runs lie in several layers above; they call
// Melden directly, and the window framework (Formulare/OrvFormular) listens and has every
// month-bound window read anew or close.
#include <functional>

namespace Monatsdaten {

enum class Anlass {
    Monatswechsel,  // another payroll month, year or firm
    Versand,        // notifications sent or payments marked: the month's states changed
};

using Zuhoerer = std::function<void(Anlass)>;

// Registers a listener; the number given back unregisters it.
int Anmelden(Zuhoerer zuhoerer);
void Abmelden(int nummer);

// Tells every listener, in the order they registered; a listener registered or unregistered
// meanwhile takes effect from the next call. Raises the stand.
void Melden(Anlass anlass);

// How many times Melden was called in this process.
unsigned long Stand();

} // namespace Monatsdaten
