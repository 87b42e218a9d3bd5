/*
 * Keeps the entry panel and the grid of pay lines in step and recalculates their sums. A typed
 * number fetches its name from the catalogue, the name decides how the rate is priced, and the sum
 * goes into the current row and on into the total row. The flag mEreignisseAktiv separates typing
 * from filling: a recalculation writes the row only at 1, so a load sets it to 0 and back.
 */
#include "payroll/Lohnartenzeilen.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basLohnarten.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/vb.h"

#include <algorithm>

namespace Lohnartenzeilen {

namespace {

bool gueltigeZeile(int zeile) { return zeile >= ErsteZeile && zeile <= LetzteZeile; }

} // namespace

int LohnartNummer(const QString& text)
{
    const double wert = vb::Val(text);
    // Only the field's two digits come in; anything larger is no number of the catalogue.
    return wert >= 0 && wert < 1000 ? int(wert) : 999;
}

QString LohnartBezeichnung(int nummer)
{
    return nummer >= 1 && nummer < kLohnartenAnzahl ? gLohnartBezeichnung[size_t(nummer)] : QString();
}

bool LohnartZulaessig(const QString& text)
{
    const int n = LohnartNummer(text);
    if (n <= 0)
        return true;
    return n <= HoechsteLohnart && !LohnartBezeichnung(n).isEmpty();
}

QString LohnartFormatieren(const QString& text)
{
    const int n = LohnartNummer(text);
    return n > 0 ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : text;
}

void LohnartGeaendert(Eingabezeile& panel) { panel.Bezeichnung = LohnartBezeichnung(LohnartNummer(panel.Lohnart)); }

QString Gesamtsumme(const LohnlaufZustand& z)
{
    double summe = 0;
    // Adds the sums as the rows show them, already rounded, so the total agrees with the lines on
    // the screen.
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        summe += basLohn::ZahlAusText(z.fgrLohnarten[size_t(r)].Betrag);
    return basLohn::BetragFormatieren(summe);
}

void LohnartSummeBerechnen(LohnlaufZustand& z, Eingabezeile& panel, int zeile)
{
    double menge = basLohn::ZahlAusText(panel.Menge);
    double satz = basLohn::ZahlAusText(panel.EPreis);
    panel.EPreisAktiv = menge != 0;
    // The pricing goes by the name, so LohnartGeaendert must have run before the sum is
    // calculated.
    const double r = Kilometergeld::Rechensatz(panel.Bezeichnung, satz);
    double s = basSubAllg::KaufmaennischRunden(menge * r);
    panel.Summe = AbrechnungBezug::Summentext(s, z.mRegeln);
    if (z.mEreignisseAktiv == 1 && gueltigeZeile(zeile)) {
        LohnartenZeile& row = z.fgrLohnarten[size_t(zeile)];
        row.Menge = basLohn::BetragFormatieren(menge);
        // The row keeps the typed rate, not the priced one; otherwise a later load would price it
        // a second time.
        row.Satz = basLohn::BetragFormatieren(satz);
        row.Betrag = panel.Summe;
    }
    // Follows the row's update so that the new sum is included.
    z.fgrLohnarten[Summenzeile].Betrag = Gesamtsumme(z);
}

void ZeilenkopfSchreiben(LohnlaufZustand& z, const Eingabezeile& panel, int zeile)
{
    if (LohnartNummer(panel.Lohnart) <= 0 || !gueltigeZeile(zeile))
        return;
    z.fgrLohnarten[size_t(zeile)].Nummer = panel.Lohnart;
    z.fgrLohnarten[size_t(zeile)].Bezeichnung = panel.Bezeichnung;
}

void LohnartenzeileUebertragen(LohnlaufZustand& z, Eingabezeile& panel, int& zeile, int richtung)
{
    zeile = std::clamp(zeile, ErsteZeile, LetzteZeile);
    if (richtung != 0) {
        // The panel's texts are stored without recalculation, so its sum must be current before
        // the move.
        LohnartenZeile& row = z.fgrLohnarten[size_t(zeile)];
        row.Nummer = panel.Lohnart;
        row.Bezeichnung = panel.Bezeichnung;
        row.Menge = panel.Menge;
        row.Satz = panel.EPreis;
        row.Betrag = panel.Summe;
        // At the edge the row number stays, and the same row is loaded again below.
        if (richtung == 1 && zeile < LetzteZeile)
            ++zeile;
        else if (richtung == 2 && zeile > ErsteZeile)
            --zeile;
    }
    // The row comes into the panel as the program's filling: no row is written meanwhile, and the
    // name and the sum are the panel's own.
    z.mEreignisseAktiv = 0;
    const LohnartenZeile& row = z.fgrLohnarten[size_t(zeile)];
    panel.Lohnart = row.Nummer;
    panel.Menge = row.Menge;
    panel.EPreis = row.Satz;
    LohnartGeaendert(panel);
    LohnartSummeBerechnen(z, panel, zeile);
    z.mEreignisseAktiv = 1;
}

} // namespace Lohnartenzeilen
