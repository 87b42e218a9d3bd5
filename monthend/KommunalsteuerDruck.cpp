#include "monthend/KommunalsteuerDruck.h"

#include "Steuerelemente/OrvDrucker.h"
#include "app/Grundlagen/basLohn.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "print/basDrucker.h"

namespace KommunalsteuerDruck {

namespace {

QString betrag(double wert) { return basLohn::BetragFormatieren(wert); }

void text(OrvDrucker& dru, const QString& t, double x, double y, int groesse, bool fett = false, bool rechts = false)
{
    dru.setFontSize(int16_t(groesse));
    dru.setFontBold(fett);
    dru.PPrint(t, x, y, rechts);
}

} // namespace

// The frame both yearly declarations share: taxpayer and municipality boxes, the month table with
// its twelve rows, the signature box and their labels; only the total's box starts elsewhere.
void Erklaerungsrahmen(OrvDrucker& dru, double summenfeldLinks)
{
    dru.setDrawWidth(3);
    dru.PLine(22, 20, 194, 45, true);
    dru.PLine(22, 50, 194, 77, true);
    dru.PLine(122, 50, 122, 77);
    dru.PLine(110, 225, 194, 260, true);
    dru.setDrawWidth(7);
    dru.PLine(22, 110, 194, 205, true);
    dru.PLine(22, 120, 194, 120);
    dru.PLine(summenfeldLinks, 205, 194, 215, true);
    dru.setDrawWidth(2);
    for (int i = 1; i <= 11; ++i)
        dru.PLine(22, 120 + 7 * i, 194, 120 + 7 * i);

    text(dru, QStringLiteral("Steuerpflichtiger:"), 24, 21, 9, true);
    text(dru, QStringLiteral("Kontonummer:"), 125, 23, 9);
    text(dru, QStringLiteral("DVR-Nummer:"), 125, 29, 9);
    text(dru, QStringLiteral("Finanzamt:"), 125, 34, 9);
    text(dru, QStringLiteral("Steuernummer:"), 125, 39, 9);
    text(dru, QStringLiteral("Gemeinde:"), 24, 51, 9, true);
    text(dru, QStringLiteral("Eingangsvermerke:"), 125, 51, 9);
    text(dru, QStringLiteral("Monat"), 27, 112, 9);
}

void BetriebEintragen(Erklaerungskopf& k, size_t f)
{
    k.firmenname = gFirmenname[f];
    k.firmaPLZ = gFirmaPLZ[f];
    k.firmaOrt = gFirmaOrt[f];
    k.firmaStrasse = gFirmaStrasse[f];
    k.dvrNummer = gFirmaDVRNummer[f];
    k.finanzamt = gFinanzamtnummer[f];
    k.steuernummer = gSteuernummer[f];
}

void KopfZeichnen(OrvDrucker& dru, const Erklaerungskopf& k)
{
    text(dru, k.firmaPLZ + u' ' + k.firmaOrt + QStringLiteral(", ") + basLohn::DatumFormatieren(k.heute), 24, 226, 11);
    text(dru, k.firmenname, 27, 26, 11, true);
    text(dru, k.kontonummer, 158, 23, 11, true);
    text(dru, vb::Format(double(k.dvrNummer), QStringLiteral("0000000")), 158, 28, 11, true);
    text(dru, vb::Format(double(k.finanzamt), QStringLiteral("00")), 158, 33, 11, true);
    text(dru, vb::Format(double(k.steuernummer), QStringLiteral("0000000")), 158, 38, 11, true);
    text(dru, k.firmaPLZ + u' ' + k.firmaOrt + QStringLiteral(", ") + k.firmaStrasse, 27, 30, 11);
    text(dru, k.gemeindeName, 27, 57, 11, true);
    text(dru, k.gemeindeStrasse, 27, 62, 11);
    text(dru, k.gemeindePLZOrt, 27, 67, 11);
}

Erklaerungsseite SeiteDerGemeinde(const Kommunalsteuer::Gemeinde& g, int jahr, double satz, bool pflichtig)
{
    Erklaerungsseite s;
    int m = 0;
    for (int r = 1; r < kFirmenzeilen && m == 0; ++r)
        if (!gGemeindeKontonummer[size_t(r)].isEmpty() &&
            gGemeindePLZOrt[size_t(r)].left(4) + gGemeindeKontonummer[size_t(r)] == g.schluessel)
            m = r;
    const size_t f = size_t(m == 0 || m == 21 ? 1 : m);
    BetriebEintragen(s, f);
    if (m > 0) {
        s.kontonummer = gGemeindeKontonummer[size_t(m)];
        s.gemeindeName = gGemeindeName[size_t(m)];
        s.gemeindeStrasse = gGemeindeStrasse[size_t(m)];
        s.gemeindePLZOrt = gGemeindePLZOrt[size_t(m)];
    } else {
        s.kontonummer = g.kontotext;
    }
    s.jahr = jahr;
    s.heute = vb::Heute();
    s.satz = satz;
    s.pflichtig = pflichtig;
    s.bemessung = g.bemessung;
    s.freibetrag = g.freibetrag;
    s.berechnung = g.berechnung;
    return s;
}

bool Zeichnen(OrvDrucker& dru, bool vorschau, const Erklaerungsseite& s)
{
    uint8_t zoom = 80;
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom, 0, 0))
        return false;
    dru.setAusschnittTop(16);
    dru.setAusschnittLeft(10);

    Erklaerungsrahmen(dru, 67);
    text(dru, QStringLiteral("Freibetrag"), 124, 112, 9, false, true);
    text(dru, QStringLiteral("Satz"), 163, 112, 9, false, true);
    text(dru, QStringLiteral("Kommunalsteuer"), 192, 112, 9, false, true);
    text(dru, QStringLiteral("Bemessungs-"), 96, 111, 9, false, true);
    text(dru, QStringLiteral("grundlage"), 96, 115, 9, false, true);
    text(dru, QStringLiteral("Berechnungs-"), 152, 111, 9, false, true);
    text(dru, QStringLiteral("grundlage"), 152, 115, 9, false, true);
    text(dru, QStringLiteral("Firmenstampiglie und Unterschrift:"), 112, 226, 9);
    text(dru, QStringLiteral("Gesamtsumme:"), 70, 208, 11);
    text(dru, QString::fromUtf8("Kommunalsteuererklärung"), 68, 88, 18, true);
    text(dru, QStringLiteral("für das Jahr ") + QString::number(s.jahr), 87, 95, 14, true);

    KopfZeichnen(dru, s);

    double summeBerechnung = 0;
    double summeSteuer = 0;
    const QString satz = QString::number(s.satz) + QStringLiteral("%");
    for (int m = 1; m <= 12; ++m) {
        const double y = 115 + 7 * m;
        const size_t i = size_t(m);
        text(dru, vb::Format(QDate(s.jahr > 0 ? s.jahr : 2000, m, 1), QStringLiteral("mmmm")), 27, y, 11);
        text(dru, betrag(s.bemessung[i]), 96, y, 11, false, true);
        text(dru, betrag(s.freibetrag[i]), 124, y, 11, false, true);
        text(dru, betrag(s.berechnung[i]), 152, y, 11, false, true);
        text(dru, satz, 163, y, 11, false, true);
        const double steuer = s.pflichtig ? basLohn::Runden(s.satz * s.berechnung[i] / 100.0) : 0;
        text(dru, betrag(steuer), 192, y, 11, false, true);
        summeBerechnung += s.berechnung[i];
        summeSteuer += steuer;
    }
    text(dru, betrag(summeBerechnung), 152, 208, 12, true, true);
    text(dru, betrag(summeSteuer), 192, 208, 12, true, true);

    // The column lines last, over the rows.
    dru.setDrawWidth(2);
    for (double x : {69.0, 97.0})
        dru.PLine(x, 110, x, 205);
    for (double x : {125.0, 153.0, 165.0})
        dru.PLine(x, 110, x, 215);
    dru.setFontBold(false);
    return dru.Ende();
}

} // namespace KommunalsteuerDruck
