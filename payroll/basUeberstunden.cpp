#include "payroll/basUeberstunden.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basLohnsteuer.h"

#include <algorithm>

namespace basUeberstunden {

namespace {

double Zahl(const QString& text) { return basLohn::ZahlAusText(text); }

} // namespace

Ergebnis UeberstundenBerechnen(LohnlaufZustand& z)
{
    using basLohn::Runden;
    LohnkontoMonat& m = z.Monat();
    Ergebnis e;
    // The hourly rates: the liable part and the surcharge part of each overtime kind.
    const auto& grund = m.UeberstundenSatzPflichtig;
    const auto& zuschlag = m.UeberstundenSatzFrei;
    const double freiAnzahl = gUeberstundenFreiAnzahl;
    const double freiMax = gUeberstundenzuschlagFreiMax;

    m.UeberstundenBetrag.fill(0);
    const std::array<double, 6> h = {Zahl(z.txtUeb50),      Zahl(z.txtUeb100pfl),
                                     Zahl(z.txtUeb200pfl),  Zahl(z.txtUeb100frei),
                                     Zahl(z.txtUeb200frei), Zahl(z.txtUebSonstige)};

    // Taxable kinds: base and surcharge together.
    for (int i = 0; i <= 2; ++i) {
        if (h[i] != 0) {
            m.UeberstundenBetrag[i] = h[i];
            e.UeberstundenPflichtig += Runden((zuschlag[i] + grund[i]) * h[i]);
        }
    }

    // The 50 % surcharge of the first hours of the month is tax-free, counting the hours that an
    // earlier employment of the same month already used.
    double freieStunden = z.mUeberstundenAndereBeschaeftigung;
    for (int i = 0; i <= 2; ++i) {
        if (h[i] != 0 && freieStunden < freiAnzahl) {
            double stunden = h[i];
            if (freieStunden + h[i] > freiAnzahl)
                stunden = freiAnzahl - freieStunden;
            freieStunden += stunden;
            e.ZuschlagFrei += zuschlag[0] * stunden;
        }
    }
    if (e.ZuschlagFrei > freiMax)
        e.ZuschlagFrei = freiMax;
    e.UeberstundenPflichtig -= e.ZuschlagFrei;

    // Kinds whose surcharge is tax-free.
    for (int i = 3; i <= 5; ++i) {
        const double stunden = h[i];
        if (i == 5 && stunden != 0 && e.UeberstundenPflichtig == 0)
            z.mNurSonstigeUeberstunden = 1;
        if (stunden == 0)
            continue;
        m.UeberstundenBetrag[i] = stunden;
        const double zu = Runden(zuschlag[i] * stunden);
        double g = Runden(grund[i] * stunden);
        if (i != 5) {
            e.UeberstundenFrei += zu;
            e.UeberstundenPflichtig += g;
            continue;
        }
        // Other overtime: tax-free within the first hours and at most half the master-data
        // hourly base per hour, unless every hour's surcharge is to be tax-free.
        double s = 0;
        if (freieStunden < freiAnzahl && !z.chkSonstigeUeberstunden) {
            s = std::min(stunden, freiAnzahl - freieStunden);
            double satz = zuschlag[5];
            if (z.mBasisUeberstundenStamm * 0.5 < satz) {
                satz = z.mBasisUeberstundenStamm * 0.5;
                g += s * (zuschlag[5] - satz);
            }
            // Above the monthly maximum the surcharge stays taxable.
            e.ZuschlagFrei += s * satz;
            if (e.ZuschlagFrei > freiMax) {
                g += e.ZuschlagFrei - freiMax;
                e.ZuschlagFrei = freiMax;
            }
        }
        if (stunden > s) {
            const double w = Runden((stunden - s) * zuschlag[5]);
            if (z.chkSonstigeUeberstunden)
                e.UeberstundenFrei += w;
            else
                g += w;
        }
        e.UeberstundenPflichtig += g;
    }

    e.UeberstundenFrei = e.UeberstundenFrei + m.ZusatzBetrag[lohnkonto::UeberstundenpauschaleFrei]
                         + e.ZuschlagFrei;
    e.UeberstundenPflichtig += m.ZusatzBetrag[lohnkonto::UeberstundenpauschalePflichtig];

    // Additional hours: the surcharge of the first hours is tax-free as far as overtime has not
    // used them, never above the 50 % surcharge of overtime per hour nor the monthly maximum.
    const double mehrarbeit = Zahl(z.txtMehrarbeit);
    if (mehrarbeit > 0) {
        const double q = m.ProzentsatzMehrarbeit * m.BasisMehrarbeit / 100;
        e.MehrarbeitPflichtig = Runden((m.BasisMehrarbeit + q) * mehrarbeit);
        double benutzt = m.UeberstundenBetrag[0] + m.UeberstundenBetrag[1] + m.UeberstundenBetrag[2];
        if (!z.chkSonstigeUeberstunden)
            benutzt += h[5];
        const double frei = benutzt >= freiAnzahl ? 0 : std::min(mehrarbeit, freiAnzahl - benutzt);
        if (frei > 0) {
            double k = Runden(q);
            if (zuschlag[0] > 0 && k > zuschlag[0])
                k = zuschlag[0];
            e.MehrarbeitFrei = Runden(k * frei);
            if (e.MehrarbeitFrei > freiMax)
                e.MehrarbeitFrei = freiMax;
            if (e.ZuschlagFrei + e.MehrarbeitFrei > freiMax)
                e.MehrarbeitFrei = freiMax - e.ZuschlagFrei;
        }
        e.MehrarbeitPflichtig -= e.MehrarbeitFrei;
    }

    // Part-time additional hours have no tax-free part.
    const double tz = Zahl(z.txtMehrarbeitTZ);
    if (tz > 0) {
        e.MehrarbeitTZPflichtig =
            Runden((m.BasisMehrarbeit + m.ProzentsatzTZMehrarbeit * m.BasisMehrarbeit / 100) * tz);
    }

    e.UeberstundenFrei = Runden(e.UeberstundenFrei);
    e.UeberstundenPflichtig = Runden(e.UeberstundenPflichtig);
    e.MehrarbeitFrei = Runden(e.MehrarbeitFrei);
    e.MehrarbeitPflichtig = Runden(e.MehrarbeitPflichtig);
    e.MehrarbeitTZPflichtig = Runden(e.MehrarbeitTZPflichtig);
    e.UeberstundenGesamt = e.UeberstundenFrei + e.UeberstundenPflichtig + e.MehrarbeitFrei
                           + e.MehrarbeitPflichtig + e.MehrarbeitTZPflichtig;
    return e;
}

void ZulagengrenzeAnwenden(LohnlaufZustand& z, Ergebnis& e, double& zuschlaegeFreiSumme)
{
    const double grenze = gFreibetragZulagen[z.mNachtarbeit != 0 ? 1 : 0];
    if (zuschlaegeFreiSumme > grenze) {
        e.ZuschlaegeUeberschuss = zuschlaegeFreiSumme - grenze;
        zuschlaegeFreiSumme = grenze;
    }
    // The tax-free surcharges of the first hours lie outside the limit; the other tax-free
    // overtime shares it with the allowances.
    const double grenze2 = e.ZuschlagFrei + grenze;
    if (zuschlaegeFreiSumme + e.UeberstundenFrei > grenze2) {
        const double ueber = zuschlaegeFreiSumme + e.UeberstundenFrei - grenze2;
        e.UeberstundenPflichtig = basLohn::Runden(e.UeberstundenPflichtig + ueber);
        e.UeberstundenFrei = basLohn::Runden(e.UeberstundenFrei - ueber);
    }
}

void UeberstundenSpeichern(LohnlaufZustand& z, const Ergebnis& e)
{
    LohnkontoMonat& m = z.Monat();
    m.UeberstundenFrei = e.UeberstundenFrei;
    m.UeberstundenPflichtig = e.UeberstundenPflichtig;
    m.MehrarbeitFrei = e.MehrarbeitFrei;
    m.MehrarbeitPflichtig = e.MehrarbeitPflichtig;
    m.StundenMehrarbeit = Zahl(z.txtMehrarbeit);
    m.MehrarbeitTZPflichtig = e.MehrarbeitTZPflichtig;
    m.StundenTZMehrarbeit = Zahl(z.txtMehrarbeitTZ);
}

} // namespace basUeberstunden
