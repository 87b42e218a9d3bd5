/*
 * Turns a month's overtime bases into its two rate arrays, in place.
 */
#include "accounts/LohnkontoMonat.h"

#include "Grundlagen/basLohn.h"

namespace lohnkonto {

void UeberstundensaetzeAbleiten(LohnkontoFelder& m)
{
    using basLohn::Runden;
    const double b = m.BasisUeberstunden;
    m.UeberstundenSatzPflichtig = {b, Runden(b * 2), Runden(b * 3), b, b,
                                   Runden(m.BasisSoUebSt - m.DavonFrei)};
    // At base 10, slot 4 has 10 liable and 20 free.
    m.UeberstundenSatzFrei = {Runden(b / 2), 0, 0, b, Runden(b * 2), m.DavonFrei};
}

} // namespace lohnkonto
