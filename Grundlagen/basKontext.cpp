/*
 * Holds the process-wide context variables and returns them to empty or zero in one call. Other
 * subsystems hand in a callback, and KontextZuruecksetzen clears its own variables first, then
 * runs the callbacks in the order they were registered.
 */
#include "Grundlagen/basKontext.h"

#include "platform/Ortsrechte.h"

#include <vector>

QString gArbeitsverzeichnis;
int16_t gOrdner = 0;
int16_t gBenutzer = 0;
int16_t gBetrieb = 0;
int16_t gAbrechnungsmonat = 0;
int16_t gAbrechnungsjahr = 0;
QString gVerbindungOrdnerDB;
QString gVerbindungAllgemeinDB;
bool gInKopie = false;
int16_t gOeffnungsmodus = 0;
int16_t gAngemeldet = 0;
QString gDruckername;
QString gComputername;
QString gProgrammverzeichnis;
QString gDateipraefix;
QString gVerzeichnisAuswahl;
uint8_t gVerzeichnisAufrufer = 0;
uint8_t gVerzeichnisZeile = 0;

namespace {
std::vector<void (*)()>& ruecksetzer()
{
    // Built on first use, so a static initialiser in another source file can register before this
    // file's own globals are set up.
    static std::vector<void (*)()> r;
    return r;
}
} // namespace

void KontextRuecksetzerRegistrieren(void (*f)())
{
    // A function registered twice is kept once and so runs once per reset.
    for (auto* g : ruecksetzer())
        if (g == f)
            return;
    ruecksetzer().push_back(f);
}

void KontextZuruecksetzen()
{
    gArbeitsverzeichnis.clear();
    // The working directory's handle goes with its name.
    Ortsrechte::ArbeitsverzeichnisLoslassen();
    gDateipraefix.clear();
    gOrdner = 0;
    gBenutzer = 0;
    gBetrieb = 0;
    gAbrechnungsmonat = 0;
    gAbrechnungsjahr = 0;
    gVerbindungOrdnerDB.clear();
    gVerbindungAllgemeinDB.clear();
    gInKopie = false;
    gOeffnungsmodus = 0;
    gAngemeldet = 0;
    gDruckername.clear();
    gComputername.clear();
    gProgrammverzeichnis.clear();
    gVerzeichnisAuswahl.clear();
    gVerzeichnisAufrufer = 0;
    gVerzeichnisZeile = 0;
    for (auto* f : ruecksetzer())
        f();
}
