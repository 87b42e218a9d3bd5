#pragma once
// Sees the text of every statement as it is run (each execution of an Abfrage, each row reader of
// data/Datenbank.h); empty: none. Tests use it to ask the engine for the plan of each statement an
// operation runs, so that a statement that reads a whole table where one employee's rows suffice
// shows in a test.
#include <QString>

#include <functional>

using Anweisungsbeobachter = std::function<void(const QString& sql)>;
void AnweisungsbeobachterSetzen(Anweisungsbeobachter beobachter);
