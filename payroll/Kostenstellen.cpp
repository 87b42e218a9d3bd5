/*
 * Converts a cost centre split between its stored text and the rows of a grid, and decides what
 * the panel may accept. Anzeigen builds the rows and their total, Uebernehmen changes them one
 * entry at a time, and Zusammensetzen writes them back. The caller owns the grid and the total and
 * passes them in, as nothing is remembered here. The number is not stored separately in a row: it
 * is read back from the first four characters of the row's text.
 */
#include "payroll/Kostenstellen.h"

#include "Grundlagen/basLohn.h"
#include "platform/vb.h"

#include <algorithm>

namespace Kostenstellen {

QString Name(int nummer, const std::vector<QString>& namen)
{
    // The number is itself the index, so entry 0 is never returned; a number without an entry
    // gives an empty name.
    if (nummer < 1 || nummer > 9999 || nummer >= static_cast<int>(namen.size())) return {};
    return namen[static_cast<std::size_t>(nummer)];
}

QString Spalte0(int nummer, const std::vector<QString>& namen)
{
    // Number 12 named "Verwaltung Nord" becomes "0012 Verwaltung". The padding to four digits is
    // needed both for reading the number back and for sorting the rows as text.
    return QStringLiteral("%1 ").arg(nummer, 4, 10, QLatin1Char('0')) + Name(nummer, namen).left(10);
}

int Nummer(const QString& text) { return static_cast<int>(vb::Fix(vb::Val(text))); }

Raster Anzeigen(const QString& kostenstellen, const std::vector<QString>& namen, double& summe)
{
    Raster raster;
    const QStringList stuecke = kostenstellen.split(QLatin1Char('*'));
    // Each entry ends with "*", so the last piece of the split is what follows the final one and
    // is left out.
    for (int i = 0; i + 1 < stuecke.size(); ++i) {
        const QStringList f = stuecke[i].split(QLatin1Char('+'));
        const int nr = Nummer(f.value(0));
        if (nr <= 0) continue;
        raster.push_back({Spalte0(nr, namen), vb::CStr(basLohn::CentInBetrag(f.value(1)))});
    }
    std::stable_sort(raster.begin(), raster.end(),
                     [](const Zeile& a, const Zeile& b) { return a.kostenstelle < b.kostenstelle; });
    // The real total, so that a stored split that does not add up cannot be closed unchanged; no
    // split at all keeps the panel closable.
    summe = raster.empty() ? 100 : Summe(raster);
    return raster;
}

QString Zusammensetzen(const Raster& raster)
{
    QString s;
    for (const Zeile& z : raster) {
        s += QString::number(Nummer(z.kostenstelle.left(4))) + QLatin1Char('+');
        s += QString::number(basLohn::TextInCent(z.prozent)) + QLatin1Char('*');
    }
    return s;
}

int KostenstelleZeile(const Raster& raster, const QString& nummerText)
{
    // The result counts from 1, with 0 for no match, so callers subtract 1 before indexing.
    const int nr = Nummer(nummerText);
    for (std::size_t i = 0; i < raster.size(); ++i)
        if (Nummer(raster[i].kostenstelle.left(4)) == nr) return static_cast<int>(i) + 1;
    return 0;
}

double Summe(const Raster& raster)
{
    double s = 0;
    for (const Zeile& z : raster) s += basLohn::ZahlAusText(z.prozent);
    return basLohn::Runden(s);
}

bool SchliessenErlaubt(double summe) { return basLohn::Runden(summe) == 100; }

Uebernahme Uebernehmen(Raster& raster, double& summe, const QString& nummerText, const QString& prozentText,
                       const std::vector<QString>& namen)
{
    Uebernahme u;
    const int nr = Nummer(nummerText);
    // The total without the row of the typed number (the last such row when it stands twice).
    int letzte = -1;
    for (std::size_t i = 0; i < raster.size(); ++i)
        if (Nummer(raster[i].kostenstelle.left(4)) == nr) letzte = static_cast<int>(i);
    double ohne = 0;
    for (std::size_t i = 0; i < raster.size(); ++i)
        if (static_cast<int>(i) != letzte) ohne += basLohn::ZahlAusText(raster[i].prozent);

    const int zeile = KostenstelleZeile(raster, nummerText);
    // An empty percentage means removal. With rows 1 at 60 and 2 at 40, clearing 2 leaves a total
    // of 60, while typing 30 for it gives 90.
    if (prozentText.isEmpty()) {
        if (zeile > 0) raster.erase(raster.begin() + (zeile - 1));
        summe = basLohn::Runden(ohne);
        u.entfernt = zeile > 0;
        u.knopfAktiv = false;
        return u;
    }
    // A full grid refuses only new numbers; grid and total are still untouched at this point.
    if (zeile == 0 && static_cast<int>(raster.size()) >= MaxZeilen) {
        u.abgelehnt = true;
        u.meldung = MeldungZuViele;
        return u;
    }
    Zeile* ziel = nullptr;
    if (zeile == 0) {
        raster.push_back({});
        // The pointer is taken after the append, because growing the vector may move its rows.
        ziel = &raster.back();
    } else {
        ziel = &raster[static_cast<std::size_t>(zeile - 1)];
    }
    ziel->kostenstelle = Spalte0(nr, namen);
    ziel->prozent = prozentText;
    summe = basLohn::Runden(ohne + basLohn::ZahlAusText(prozentText));
    u.felderLeeren = true;
    return u;
}

bool KnopfNachNummer(const Raster& raster, const QString& nummerText, const QString& prozentText,
                     const std::vector<QString>& namen)
{
    if (Name(Nummer(nummerText), namen).isEmpty()) return false;
    // An existing row needs no percentage, since leaving it empty is how the row is removed.
    return KostenstelleZeile(raster, nummerText) > 0 || !prozentText.isEmpty();
}

bool KnopfNachProzent(const Raster& raster, const QString& nummerText, const QString& prozentText, bool bisher)
{
    // For a number already in the grid the button keeps its state; a new one needs a share other
    // than 0.
    if (KostenstelleZeile(raster, nummerText) > 0) return bisher;
    return basLohn::ZahlAusText(prozentText) != 0;
}

bool NummerVerlassenErlaubt(const QString& nummerText, const std::vector<QString>& namen)
{
    if (nummerText.isEmpty()) return true;
    // Numbers outside 1 to 9999 are refused before any name is looked up.
    const double wert = vb::Val(nummerText);
    // The range is tested on the double, before Nummer converts it to int, which is undefined for
    // values an int cannot hold.
    if (wert < 1 || wert > 9999) return false;
    return !Name(Nummer(nummerText), namen).isEmpty();
}

} // namespace Kostenstellen
