#include "platform/Feldfalle.h"

namespace Feldfalle {
namespace {
Ausloeser gAusloeser = nullptr;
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

} // namespace Feldfalle
