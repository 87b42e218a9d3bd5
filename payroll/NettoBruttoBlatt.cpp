/*
 * Lays out the result sheet from top to bottom with a running height y. Zeichnen derives the two
 * sums the caller does not pass (basic pay and full gross), starts the page and stops there if the
 * start is refused. After that each printed line advances y, so optional lines close up when they
 * are left out. Label and amount go out together through zeile, and notes are set beside them at
 * the same height.
 */
#include "payroll/NettoBruttoBlatt.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "print/basDrucker.h"

namespace NettoBruttoBlatt {

namespace {

const char* const kLohnarten[4] = {"Lohnart steuerpfl., SV-pfl.", "Lohnart steuerfrei, SV-pfl.",
                                   "Lohnart steuerpfl, SV-frei", "Lohnart steuerfrei, SV-frei"};
const char* const kUeberstunden[5] = {"Überstunde(n)  50%:", "Überstunde(n) 100%:", "Überstunde(n) 200%:",
                                      "Überstd. 100% Zul. frei:", "Überstd. 200% Zul. frei:"};

constexpr double kLinks = 20;
constexpr double kBetrag = 80;
constexpr double kNotiz = 95;

QString betrag(double wert) { return basLohn::BetragFormatieren(wert); }

void zeile(OrvDrucker& dru, double y, const QString& text, double wert)
{
    dru.PPrint(text, kLinks, y);
    dru.PPrint(betrag(wert), kBetrag, y, true);
}

} // namespace

bool Zeichnen(OrvDrucker& dru, bool vorschau, const Blatt& b)
{
    // The gross candidate already contains the four pay types, so they are taken out to keep the
    // printed lines adding up: 2500 gross with pay types of 200 and 100 shows 2200 as basic pay.
    const double grund = b.brutto - b.lohnarten[0] - b.lohnarten[1] - b.lohnarten[2] - b.lohnarten[3];
    const NettoBrutto::Kandidat& w = b.werte;
    const double brutto = b.brutto + double(w.UeberstundenFrei) + double(w.UeberstundenPflichtig);

    uint8_t zoom = 85;
    dru.setDruckTitel((QStringLiteral("Netto-Bruttoberechnung ") + b.dn).simplified());
    if (!basDrucker::DruckBeginnen(dru, vorschau, 0, 0, zoom, 0, 0))
        return false;

    dru.setFontSize(10);
    dru.setFontBold(true);
    dru.PPrint(QStringLiteral("Dienstnehmer:"), kLinks, 20);
    dru.setFontSize(12);
    dru.PPrint(b.dn, 46, 20);
    dru.setFontSize(10);
    dru.PLine(kLinks, 25, 130, 25);
    zeile(dru, 28, QStringLiteral("BEZUG:"), grund);
    dru.setFontBold(false);

    // y holds the height of the last line printed. Basic pay stands at 28; with overtime the two
    // extra lines move y to 40, and the pay types continue from there in steps of 6.
    double y = 28;
    const bool ueberstunden = w.UeberstundenFrei > 0 || w.UeberstundenPflichtig > 0;
    if (ueberstunden) {
        y = 34;
        zeile(dru, y, QStringLiteral("Überstunden frei:"), double(w.UeberstundenFrei));
        dru.PPrint(QStringLiteral("Basis: ") + betrag(double(w.Stundenlohn)), kNotiz, y);
        y = 40;
        zeile(dru, y, QStringLiteral("Überstunden pflichtig:"), double(w.UeberstundenPflichtig));
    }
    for (int i = 0; i < 4; ++i) {
        // A pay type of 0 is skipped before y moves, so it leaves no gap; a negative one is
        // printed.
        if (b.lohnarten[size_t(i)] == 0)
            continue;
        y += 6;
        zeile(dru, y, QString::fromUtf8(kLohnarten[i]), b.lohnarten[size_t(i)]);
    }
    y += 7;
    dru.setFontBold(true);
    zeile(dru, y, QStringLiteral("Brutto"), brutto);
    dru.setFontBold(false);
    y += 10;
    zeile(dru, y, QStringLiteral("- SV-Beitrag:"), double(b.sv));
    dru.PPrint(QStringLiteral("Bemessung: ") + betrag(double(w.SVBemessung)), kNotiz, y);
    y += 6;
    zeile(dru, y, QStringLiteral("- Lohnsteuer:"), w.LohnsteuerBetrag);
    dru.PPrint(QStringLiteral("Bemessung: ") + betrag(w.LohnsteuerBemessung), kNotiz, y);
    y += 10;
    dru.setFontBold(true);
    zeile(dru, y, QStringLiteral("Nettobezug:"), b.netto);
    // The search's precision under the net it reached, so that a net a little above the one
    // wanted is not taken for a fault.
    dru.setFontBold(false);
    dru.setFontSize(8);
    dru.PPrint(QString::fromUtf8(NettoBrutto::kGenauigkeit), kLinks, y + 5);
    dru.setFontSize(10);
    dru.setFontBold(true);
    // The precision note was drawn at y + 5 without moving y, so this step of 11 has to clear both
    // the net line and the note.
    y += 11;
    if (ueberstunden) {
        dru.PPrint(QStringLiteral("Berücksichtigte Überstunden / Mehrarbeit:"), kLinks, y);
        dru.setFontBold(false);
        for (int i = 0; i < 5; ++i) {
            if (!(b.ueberstunden[size_t(i)] > 0))
                continue;
            y += 5;
            zeile(dru, y, QString::fromUtf8(kUeberstunden[i]), b.ueberstunden[size_t(i)]);
        }
    }
    // Without overtime hours the heading block is skipped and bold is still on from above; it must
    // be off before the line for additional hours.
    dru.setFontBold(false);
    if (b.mehrarbeit > 0) {
        y += 5;
        zeile(dru, y, QStringLiteral("Mehrarbeit:"), b.mehrarbeit);
    }
    return dru.Ende();
}

} // namespace NettoBruttoBlatt
