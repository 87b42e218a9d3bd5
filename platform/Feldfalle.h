#pragma once
// The trap for a read of a refused field: whoever reads the raw text of a field while it does not
// take it (to compute, store, print or write it) works with a text the clerk has not given. Only the
// field's own answer (Feldwert) may look at it. The program itself lets such a read pass silently;
// the tests set the trap, so that the test that caused the read fails and names the field.
#include <QString>

namespace Feldfalle {

// Called with the field's name and why it does not take its text.
using Ausloeser = void (*)(const QString& feld, const QString& grund);
// Sets the trap (nullptr: none); answers the one set before.
Ausloeser Setzen(Ausloeser ausloeser);
// A read of a refused field happened.
void Ausloesen(const QString& feld, const QString& grund);

} // namespace Feldfalle
