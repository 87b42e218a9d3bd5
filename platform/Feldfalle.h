#pragma once
// The trap for a read of a refused field: whoever reads the raw text of a field while it does not
// take it (to compute, store, print or write it) works with a text the clerk has not given. Only the
// field's own answer (Feldwert) may look at it. The program itself lets such a read pass silently;
// the tests set the trap, so that the test that caused the read fails and names the field.
//
// The same trap goes off for a write: the program sets a text over one the field refuses, so that
// what the clerk typed is gone (a proposal, a completion, a box that fills or empties fields). Only
// a window that loads or empties a whole record by design writes over such a text, inside a
// `GanzerSatz` that names why.
#include <QString>

namespace Feldfalle {

// Called with the field's name and why it does not take its text.
using Ausloeser = void (*)(const QString& feld, const QString& grund);
// Sets the trap (nullptr: none); answers the one set before.
Ausloeser Setzen(Ausloeser ausloeser);
// A read of a refused field happened.
void Ausloesen(const QString& feld, const QString& grund);
// The program writes over the text of a refused field: the trap, unless a GanzerSatz is open or the
// write half is not armed.
void Ueberschreiben(const QString& feld, const QString& grund);
// Arms the write half of the trap (off until armed); answers whether it was armed before. Tests set
// up their fields with the program's own writes, so only the tests that watch the program's writes
// arm it, for their duration.
bool SchreibfalleScharf(bool scharf);

// While one lives, the program loads or empties a whole record in a window (another employee, a new
// entry, the other municipality's lines): every field is written as the record has it, refused or
// not, and no write sets off the trap. `grund` says why in the code that opens it.
class GanzerSatz {
public:
    explicit GanzerSatz(const char* grund);
    ~GanzerSatz();
    GanzerSatz(const GanzerSatz&) = delete;
    GanzerSatz& operator=(const GanzerSatz&) = delete;
    // Whether one is open.
    static bool Offen();
};

} // namespace Feldfalle
