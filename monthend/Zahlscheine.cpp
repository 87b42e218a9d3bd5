/*
 * Turns the payment rows into printed slips. Drucken sets up the printer object, starts the job,
 * lets Zeichnen fill the sheets and ends the job. Zeichnen picks the rows and places every text
 * relative to the two margins, taking the employer block from Dienstgeberzeilen and the coding
 * line from Codierzeile. The font is state of the shared printer object, so each switch to the OCR
 * font is followed by a return to Arial before the next field.
 */
#include "monthend/Zahlscheine.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "platform/Schriftzuordnung.h"

#include <QFontDatabase>

namespace Zahlscheine {

namespace {

// Drops everything but 0 to 9, then cuts or fills on the left, so the result has exactly `stellen`
// characters: "12-345 678" with 11 gives "00012345678", and a text without digits gives all zeros.
QString ziffern(const QString& text, int stellen)
{
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    if (d.size() > stellen)
        d = d.right(stellen);
    return d.rightJustified(stellen, u'0');
}

void arial(OrvDrucker& dru)
{
    dru.setFontName(QStringLiteral("Arial"));
    dru.setFontSize(11);
}

void ocr(OrvDrucker& dru)
{
    dru.setFontName(QString::fromLatin1(kOcrSchrift));
    dru.setFontSize(12);
}

void text(OrvDrucker& dru, const QString& t, double x, double y, bool rechts = false)
{
    if (!t.isEmpty())
        dru.PPrint(t, x, y, rechts);
}

} // namespace

QString Codierzeile(const QString& kontonummer, int64_t blz, double betrag)
{
    // Two fixed decimals make removing the point yield cents: 1234.5 becomes "1234.50", then
    // "123450", and ziffern fills it to "00000123450".
    const QString cent = QString::number(basLohn::Runden(betrag), 'f', 2).remove(u'.');
    return QString(14, u' ') + ziffern(kontonummer, 11) + QStringLiteral("+ ") + ziffern(QString::number(blz), 8)
           + QStringLiteral("> ") + ziffern(cent, 11) + QStringLiteral("< 40+");
}

QStringList Dienstgeberzeilen(bool ohneDienstgeber)
{
    if (ohneDienstgeber)
        return {};
    QStringList z{gFirmenname[1]};
    if (!gFirmenname2[1].isEmpty())
        z << gFirmenname2[1];
    // Street and town are added even when empty: text() prints nothing for an empty street, but
    // its line stays free and the town keeps its place.
    z << gFirmaStrasse[1] << gFirmaPLZ[1] + u' ' + gFirmaOrt[1];
    return z;
}

int Zeichnen(OrvDrucker& dru, const std::vector<Ueberweisungsliste::Zeile>& zeilen, const Firmenbanken::Bank& bank,
             const QString& verwendungszweck, const Einstellungen& e, bool probe)
{
    const QStringList dienstgeber = Dienstgeberzeilen(e.ohneDienstgeber);
    const double L = e.links, T = e.oben;
    arial(dru);
    dru.setAutoLinefeed(false);
    int gedruckt = 0;
    // The test print looks at row 1 only and does not search further: if that row is unmarked or
    // has no positive amount, nothing is drawn and 0 comes back. An empty list is allowed.
    const size_t anzahl = probe ? std::min<size_t>(1, zeilen.size()) : zeilen.size();
    for (size_t i = 0; i < anzahl; ++i) {
        const Ueberweisungsliste::Zeile& z = zeilen[i];
        const double betrag = basLohn::ZahlAusText(z.betrag);
        // Only the first letter of the mark counts, so "J" and "Ja" are both taken.
        if (!z.mark.startsWith(u'J') || !(betrag > 0))
            continue;
        // Depends on the slips drawn, not on the row index, so skipped rows leave no blank sheet.
        if (gedruckt > 0)
            dru.NeueSeite();
        ++gedruckt;
        arial(dru);
        QString empfaenger = z.name + QStringLiteral(", ") + z.anschrift;
        int64_t blz = z.blz;
        // Only payee and bank code are replaced; account, amount and purpose remain those of the
        // row.
        if (probe) {
            empfaenger = QString::fromLatin1(kProbe);
            blz = kProbeBLZ;
        }
        const QString zweck = z.zweck.isEmpty() ? verwendungszweck : z.zweck;
        const QString betragstext = basLohn::BetragFormatierenDouble(betrag);
        empfaenger = dru.TextMoeglich(empfaenger, 80, false);

        // upper section
        text(dru, bank.name, L, T + 4);
        text(dru, z.kontonummer, L, T + 13);
        text(dru, QString::number(blz), L + 61, T + 13);
        text(dru, empfaenger, L, T + 21);
        text(dru, bank.kontonummer, L, T + 30);
        text(dru, betragstext, L + 135, T + 4, true);
        text(dru, zweck, L + 85, T + 16);
        for (int j = 0; j < dienstgeber.size(); ++j)
            text(dru, dienstgeber[j], L + 12, T + 44 + 5 * j);
        if (e.codierzeile) {
            ocr(dru);
            text(dru, QStringLiteral("+84"), L + 135, T + 86, true);
            arial(dru);
        }

        // lower section
        text(dru, bank.name, L, T + 109);
        text(dru, z.kontonummer, L, T + 118);
        text(dru, QString::number(blz), L + 61, T + 118);
        text(dru, empfaenger, L, T + 126);
        if (!bank.kontonummer.isEmpty()) {
            text(dru, bank.kontonummer, L, T + 152);
            text(dru, bank.blz, L + 55, T + 152);
        }
        text(dru, betragstext, L + 135, T + 109, true);
        // Not every field lies 105 mm below its upper twin: the purpose goes from 16 to 127 and
        // the paying account from 30 to 152, so each section's positions must be adjusted
        // separately.
        text(dru, zweck, L + 85, T + 127);
        // With 8 mm spacing the fourth line lands at 161 + 24 = 185, still above the coding line
        // at 191.
        for (int j = 0; j < dienstgeber.size(); ++j)
            text(dru, dienstgeber[j], L, T + 161 + 8 * j);
        if (e.codierzeile) {
            ocr(dru);
            text(dru, Codierzeile(z.kontonummer, blz, betrag), L + 135, T + 191, true);
            arial(dru);
        }
    }
    return gedruckt;
}

bool OcrSchriftVorhanden()
{
    return QFontDatabase::families().contains(druck::SchriftFamilie(QString::fromLatin1(kOcrSchrift)), Qt::CaseInsensitive);
}

int Drucken(OrvDrucker& dru, const Druckerwahl& w, const std::vector<Ueberweisungsliste::Zeile>& zeilen,
            const Firmenbanken::Bank& bank, const QString& verwendungszweck, const Einstellungen& e, bool probe)
{
    // The search result serves only to read the printer's defaults; the control gets the name as
    // chosen. If the search returns nothing, the fixed values 9 and 0 stand in for them.
    const QString geraet = druck::Druckgeraete::Suchen(w.geraet);
    dru.setDeviceName(w.geraet);
    dru.setPaperSize(int16_t(w.format.value_or(geraet.isEmpty() ? 9 : druck::Druckgeraete::PapierformatLesen(geraet))));
    dru.setPaperBin(int16_t(w.schacht.value_or(geraet.isEmpty() ? 0 : druck::Druckgeraete::AktuellesPapierfach(geraet))));
    dru.setVorschau(false);
    dru.setAusrichtung(w.quer ? OrvDrucker::Querformat : OrvDrucker::Hochformat);
    // When the job does not start, neither Zeichnen nor Ende runs; -1 keeps this apart from a job
    // with no slips.
    if (!dru.Beginn())
        return -1;
    dru.setGroesseDarstellung(0);
    const int n = Zeichnen(dru, zeilen, bank, verwendungszweck, e, probe);
    // Slips whose job could not be sent (its PDF file not written) were not printed.
    return dru.Ende() ? n : 0;
}

} // namespace Zahlscheine
