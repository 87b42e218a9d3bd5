#pragma once
// Fresh databases for tests and benchmarks, and named failure points of their creation and upgrade.
// The general and the folder database are made once per test run (a CTest fixture prepares them in
// ORV_TESTVORLAGEN) or, without it, once per process, and copied for every test, so that each test
// starts from the same fresh files without paying for their creation and the password hash.
#include <QString>
#include <cstdint>
#include <functional>

namespace basDatenbanken {

// Creates in `verzeichnis` (with trailing separator) a fresh general database `LohnAllgemein.mdb`
// and a fresh folder database of `ordner` and `jahr` with its default content, sets gOrdner,
// gAbrechnungsjahr, gAbrechnungsmonat 1, gBetrieb 1, gVerbindungAllgemeinDB and gVerbindungOrdnerDB,
// loads the social-insurance values of the year and returns the path of the folder database.
QString DatenbankenFuerTestAnlegen(const QString& verzeichnis, int16_t ordner = 1, int16_t jahr = 2010);

// Makes a named point of the creation or upgrade fail ("Anlegen:Stammdaten", "Aktualisieren:5",
// ...): when set, it is called at each point and may throw. An empty function removes it.
using Fehlerhaken = std::function<void(const QString& stelle)>;
void FehlerhakenSetzen(Fehlerhaken haken);

} // namespace basDatenbanken

namespace orvtest {

// Writes the template databases into `verzeichnis` (the CTest fixture's set-up step).
void VorlagenErstellen(const QString& verzeichnis);

} // namespace orvtest
