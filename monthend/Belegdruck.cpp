/*
 * Turns the choices of the voucher window into a positional list of layout texts, with the title
 * in item 0. Column and rule positions change together, by whether the voucher by cost centres is
 * printed.
 */
#include "monthend/Belegdruck.h"

#include "platform/vb.h"

namespace Belegdruck {

QString Titel(const Angaben& a)
{
    const QString periode = QStringLiteral("%1/%2").arg(a.monat).arg(a.jahr);
    QString t;
    switch (a.reiter) {
    case 1: t = QStringLiteral("Buchungsliste Monat ") + periode + QStringLiteral(" (Alle DN)"); break;
    case 2: t = QStringLiteral("Buchungsliste Angestellte Monat ") + periode; break;
    case 3: t = QStringLiteral("Buchungsliste Arbeiter Monat ") + periode; break;
    default: break;
    }
    // The leading number of the typed field decides, but the field is appended as typed.
    if (vb::Val(a.kostenstelle) > 0)
        t += QStringLiteral(", Kostenstelle ") + a.kostenstelle;
    return t;
}

QStringList Parameter(const Angaben& a)
{
    // Items are set by index below, so all 16 must exist first; untouched ones stay empty.
    QStringList sV;
    for (int i = 0; i < 16; ++i)
        sV << QString();
    sV[0] = Titel(a);
    if (a.kostenstellenGesamt) {
        sV[1] = QStringLiteral("20<80<120<150<160<190<");
        sV[2] = QStringLiteral("<79<95<121<151<170<");
    } else {
        sV[1] = QStringLiteral("20<90<150<190<");
        sV[2] = QStringLiteral("<89<110<152<");
    }
    sV[4] = QStringLiteral("1");
    if (!a.betriebSichtbar)
        sV[12] = QStringLiteral("1");
    else
        sV[12] = vb::Val(a.betrieb) != 0 ? QString::number(int(vb::Val(a.betrieb))) : QStringLiteral("21");
    return sV;
}

} // namespace Belegdruck
