/*
 * Packs a drawn slip into one text and unpacks it again, so writer and reader must keep the same
 * order of parts and separators. InhaltSchreiben removes stray separators before joining;
 * InhaltLesen splits by "#" first and by TAB second and fills the slots it finds. Zellen and Zelle
 * address the line table, one as a whole list, the other by walking to a single cell.
 */
#include "payroll/Abrechnungstext.h"

#include "Grundlagen/basLohn.h"
#include "payroll/Abrechnungszeilen.h"
#include "platform/vb.h"

#include <QLocale>
#include <cmath>

namespace Abrechnungstext {

namespace {

const QChar kTab = u'\t';
const QChar kTeil = u'#';

} // namespace

QString ZahlSchreiben(double wert)
{
    return vb::CStr(wert);
}

double ZahlLesen(const QString& feld)
{
    const QString t = feld.trimmed();
    if (t.isEmpty())
        return 0.0;
    // Both signs: an amount typed with grouping ("1.234,56"), read by the Austrian rule.
    if (t.contains(u',') && t.contains(u'.'))
        return basLohn::ZahlAusText(t);
    // At most one kind of sign is left here: "1234,56" becomes "1234.56", which the C locale reads
    // the same on every machine.
    QString punkt = t;
    punkt.replace(u',', u'.');
    bool ok = false;
    const double wert = QLocale::c().toDouble(punkt, &ok);
    // The parser also accepts words such as "inf" and "nan"; they would spread through later sums.
    if (!ok || !std::isfinite(wert))
        return 0.0;
    return wert;
}

QString InhaltSchreiben(const Abrechnungsdruck& druck)
{
    QString text;
    text.reserve(400 + druck.mDruckZeilen.size());
    for (int k = 1; k <= Abrechnungsdruck::kGespeicherteWerte; ++k) {
        vb::CStrAnfuegen(text, druck.mDruckWerte[k]);
        text += kTab;
    }
    text += kTeil;
    QString zeilen = druck.mDruckZeilen;
    // The TABs stay, because they end the cells.
    zeilen.replace(kTeil, u' ');
    text += zeilen;
    text += kTeil;
    // Stops before slot 20, whose place the end mark takes.
    for (int k = 1; k < Abrechnungsdruck::kKopf; ++k) {
        text += Abrechnungszeilen::TextBereinigen(druck.mDruckKopf[k]);
        text += kTab;
    }
    text += kEndmarke;
    text += kTab;
    text += kTeil;
    return text;
}

bool InhaltLesen(const QString& inhalt, Abrechnungsdruck& druck)
{
    druck.mDruckWerte.fill(0.0);
    druck.mDruckKopf.fill(QString());
    if (inhalt.isEmpty())
        return false;

    const QStringList teile = inhalt.split(kTeil);
    auto teil = [&](int i) { return i < teile.size() ? teile[i] : QString(); };

    const QStringList werte = teil(0).split(kTab);
    for (int k = 1; k <= Abrechnungsdruck::kGespeicherteWerte && k - 1 < werte.size(); ++k)
        druck.mDruckWerte[k] = ZahlLesen(werte[k - 1]);

    druck.mDruckZeilen = teil(1);

    const QStringList kopf = teil(2).split(kTab);
    for (int k = 1; k <= Abrechnungsdruck::kKopf && k - 1 < kopf.size(); ++k)
        druck.mDruckKopf[k] = kopf[k - 1];
    return true;
}

QStringList Zellen(const QString& zeilen)
{
    // A split returns at least one piece, so an empty table gives an empty list.
    QStringList zellen = zeilen.split(kTab);
    // Every cell is followed by a TAB, so the piece after the last one is not a cell.
    zellen.removeLast();
    return zellen;
}

QString Zelle(const Abrechnungsdruck& druck, int zeile, int spalte)
{
    if (zeile < 1 || spalte < 1 || spalte > Abrechnungsdruck::kSpalten)
        return QString();
    const qsizetype index = qsizetype(zeile - 1) * Abrechnungsdruck::kSpalten + (spalte - 1);
    // Walk to the cell without splitting the whole table for every cell.
    const QString& z = druck.mDruckZeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < index; ++i) {
        const qsizetype tab = z.indexOf(kTab, anfang);
        if (tab < 0)
            return QString();
        anfang = tab + 1;
    }
    const qsizetype ende = z.indexOf(kTab, anfang);
    if (ende < 0)
        return QString();  // a cell without its TAB is a cut-off rest, not a cell
    return z.mid(anfang, ende - anfang);
}

} // namespace Abrechnungstext
