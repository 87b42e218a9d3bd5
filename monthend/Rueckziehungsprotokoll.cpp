/*
 * Prints one table job from start to end: Drucken opens the job, writes the introduction and hands
 * the heading and each data row to zeile, which sets the three columns at y.
 */
#include "monthend/Rueckziehungsprotokoll.h"

#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"

namespace Rueckziehungsprotokoll {

namespace {

// QStringList::value gives an empty text for a missing column, so a short row prints blanks.
void zeile(OrvDrucker& dru, const QStringList& z, double y, bool fett)
{
    dru.setFontBold(fett);
    const double x[3] = {15, 55, 85};
    for (int i = 0; i < 3; ++i)
        dru.PPrint(z.value(i), x[i], y);
}

} // namespace

bool Drucken(OrvDrucker& dru, const QString& dateiname, const QString& datum, const QStringList& kopf,
             const std::vector<QStringList>& zeilen)
{
    uint8_t zoom = 80;
    if (!basDrucker::DruckBeginnen(dru, false, 0, 0, zoom, 0, 0))
        return false;
    dru.setFontSize(10);
    dru.setFontBold(false);
    dru.PPrint(QString::fromUtf8("Protokoll-Rückziehung(en)"), 15, 20);
    dru.setFontSize(8);
    dru.PPrint(QStringLiteral("In der Kommunalsteuer XML-Datei ") + dateiname + QStringLiteral("  vom ") + datum, 15, 25);
    dru.PPrint(QString::fromUtf8("ist/sind folgende Rückziehung(en) enthalten:"), 15, 28);
    double y = 33;
    zeile(dru, kopf, y, true);
    for (const QStringList& z : zeilen) {
        y += 3;
        // Rows start at 36: the 83rd stands at 282 and still fits, the 84th would be at 285 and
        // goes to y 36 of a new page.
        if (y > kLetzteZeile) {
            dru.NeueSeite();
            dru.setFontSize(8);
            y = 33;
            zeile(dru, kopf, y, true);
            y += 3;
        }
        zeile(dru, z, y, false);
    }
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace Rueckziehungsprotokoll
