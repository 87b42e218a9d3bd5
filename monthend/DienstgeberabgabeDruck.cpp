#include "monthend/DienstgeberabgabeDruck.h"
#include "monthend/KommunalsteuerDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "app/Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

namespace DienstgeberabgabeDruck {

namespace {

void text(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett = false, bool rechts = false)
{
    dru.setFontSize(int16_t(groesse));
    dru.setFontBold(fett);
    dru.PPrint(t, x, y, rechts);
}

QString zelle(const std::vector<QStringList>& u, size_t zeile, int spalte)
{
    return zeile < u.size() ? u[zeile].value(spalte) : QString();
}

} // namespace

int BetriebDesKontos(const QString& konto)
{
    int f = 1;
    for (int i = 1; i <= 20; ++i)
        if (gGemeindeKontonummerUBahn[size_t(i)] == konto)
            f = i;
    return f;
}

Aeltere AeltereErklaerung(const QString& konto, const std::vector<QStringList>& uebersicht, int jahr)
{
    const size_t f = size_t(BetriebDesKontos(konto));
    Aeltere e;
    KommunalsteuerDruck::BetriebEintragen(e, f);
    e.kontonummer = gGemeindeKontonummerUBahn[f];
    e.gemeindeName = gGemeindeName[f];
    e.gemeindeStrasse = gGemeindeStrasse[f];
    e.gemeindePLZOrt = gGemeindePLZOrt[f];
    e.jahr = jahr;
    e.heute = vb::Heute();
    e.uebersicht = uebersicht;
    return e;
}

bool AeltereZeichnen(OrvDrucker& dru, bool vorschau, const Aeltere& e)
{
    uint8_t darstellung = 0;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, darstellung, 0, 0))
        return false;
    KommunalsteuerDruck::Erklaerungsrahmen(dru, 82);
    text(dru, QStringLiteral("Dienstgeberabgabe"), 189, 112, 9, false, true);
    text(dru, QStringLiteral("Anzahl der befreiten   "), 111, 111, 9, false, true);
    text(dru, QStringLiteral("Dienstverhältnisse   "), 111, 115, 9, false, true);
    text(dru, QStringLiteral("Anzahl der abgabepfl.   "), 152, 111, 9, false, true);
    text(dru, QStringLiteral("Dienstverhältnisse   "), 152, 115, 9, false, true);
    text(dru, QStringLiteral("Firmenstampiglie und Unterschrift:"), 112, 226, 9);

    text(dru, QStringLiteral("Gesamtsumme:"), 84, 208, 11);
    KommunalsteuerDruck::KopfZeichnen(dru, e);
    text(dru, QString::fromUtf8("Dienstgeberabgabeerklärung"), 63, 88, 18, true);
    text(dru, QStringLiteral("für das Jahr ") + QString::number(e.jahr), 87, 95, 14, true);

    for (int m = 1; m <= 12; ++m) {
        const double y = 115 + 7 * m;
        const size_t z = size_t(m - 1);
        const QString spalten[4] = {zelle(e.uebersicht, z, 0), zelle(e.uebersicht, z, 1), zelle(e.uebersicht, z, 2),
                                    zelle(e.uebersicht, z, 3)};
        if (!spalten[0].isEmpty())
            text(dru, spalten[0], 27, y, 11);
        if (!spalten[1].isEmpty())
            text(dru, spalten[1], 100, y, 11, false, true);
        if (!spalten[2].isEmpty())
            text(dru, spalten[2], 140, y, 11, false, true);
        if (!spalten[3].isEmpty())
            text(dru, spalten[3], 189, y, 11, false, true);
    }
    const QString summe = zelle(e.uebersicht, 12, 3);
    if (!summe.isEmpty())
        text(dru, summe, 189, 208, 12, true, true);

    dru.setDrawWidth(2);
    dru.PLine(71, 110, 71, 205);
    dru.PLine(112, 110, 112, 205);
    dru.PLine(153, 110, 153, 215);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace DienstgeberabgabeDruck
