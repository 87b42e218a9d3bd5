/*
 * Guards each lookup in the payroll year's group tables with one range check, so an unknown kind
 * yields false, 0 or an empty text instead of an index out of range.
 */
#include "payroll/StammdatenArten.h"

#include "payroll/basKrankenkassen.h"

namespace StammdatenArten {

namespace {
bool imBereich(int art) { return art >= 1 && art < int(gSVGruppenZeile.size()); }
} // namespace

// The range check must stand first, because && then stops before the table is indexed.
bool Gueltig(int art) { return imBereich(art) && art <= gSVGruppenAnzahl && !gSVGruppenZeile[art].isEmpty(); }

QString Bezeichnung(int art, bool weiblich)
{
    return imBereich(art) ? gSVGruppenBezeichnung(art, weiblich ? 0 : 1).left(17) : QString();
}

QString Vorgaben(int art) { return imBereich(art) ? gSVGruppenKennung[art] : QString(); }

int Gruppe(int art) { return imBereich(art) ? gSVGruppenNummer[art] : 0; }

} // namespace StammdatenArten
