#pragma once
// Sees the text of every statement as it is run (each execution of an Abfrage, each row reader of
// data/Datenbank.h); empty: none. Tests use it to ask the engine for the plan of each statement an
// operation runs, so that a statement that reads a whole table where one employee's rows suffice
// shows in a test.
#include <QString>

#include <functional>

using Anweisungsbeobachter = std::function<void(const QString& sql)>;
void AnweisungsbeobachterSetzen(Anweisungsbeobachter beobachter);

// Sees the text of every statement as it is prepared (each Abfrage, each row reader, whether it
// is then run or not); empty: none. The test executables record every statement the program
// prepares during their run and ask the engine for the plan of each.
void VorbereitungsbeobachterSetzen(Anweisungsbeobachter beobachter);
