#include "masterdata/Firmenbanken.h"

#include "data/basFirmenstammdaten.h"
#include "platform/vb.h"

namespace Firmenbanken {

std::array<QStringList, 3> Bankzeilen(int firma)
{
    std::array<QStringList, 3> r;
    if (firma < 0 || firma >= kFirmenzeilen)
        firma = 0;
    const auto i = size_t(firma);
    QStringList felder = gFirmaDiverses[i].split(u'#');
    while (felder.size() < 21)
        felder << QString();
    if (felder[4].isEmpty())
        felder[4] = gFirmaBank[i] + u'\t' + vb::CStr(double(gFirmaBLZ[i])) + u'\t' + gFirmaKontonummer[i] + u'\t' + felder[0];
    for (int z = 0; z < 3; ++z) {
        const QString& zeile = felder[4 + z];
        QStringList teile;
        if (zeile.size() >= 11 || zeile.startsWith(u'Ü'))
            teile = zeile.split(u'\t');
        while (teile.size() < 5)
            teile << QString();
        r[size_t(z)] = teile.mid(0, 5);
    }
    return r;
}

} // namespace Firmenbanken
