/*
 * Holds one process-wide callback for refused field texts: reads are reported whenever it is set,
 * writes only while armed and outside a GanzerSatz.
 */
#include "platform/Feldfalle.h"

namespace Feldfalle {
namespace {
Ausloeser gAusloeser = nullptr;
// A count, so that nested GanzerSatz objects hold until the last is gone.
int gGanzeSaetze = 0;
bool gSchreibfalle = false;
} // namespace

Ausloeser Setzen(Ausloeser ausloeser)
{
    Ausloeser alt = gAusloeser;
    gAusloeser = ausloeser;
    return alt;
}

void Ausloesen(const QString& feld, const QString& grund)
{
    if (gAusloeser)
        gAusloeser(feld, grund);
}

void Ueberschreiben(const QString& feld, const QString& grund)
{
    if (gSchreibfalle && gGanzeSaetze == 0)
        Ausloesen(feld, QStringLiteral("überschrieben: ") + grund);
}

bool SchreibfalleScharf(bool scharf)
{
    const bool vorher = gSchreibfalle;
    gSchreibfalle = scharf;
    return vorher;
}

GanzerSatz::GanzerSatz([[maybe_unused]] const char* grund) { ++gGanzeSaetze; }

GanzerSatz::~GanzerSatz() { --gGanzeSaetze; }

bool GanzerSatz::Offen() { return gGanzeSaetze > 0; }

} // namespace Feldfalle
