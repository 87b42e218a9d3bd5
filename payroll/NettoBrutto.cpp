/*
 * Finds the monthly gross whose net reaches a wanted amount by trying candidates in turn. Entries
 * are cleaned and their sums and contribution rate derived once; after that each candidate gross
 * runs through overtime pay, social insurance and wage tax in this order, since each stage feeds
 * the next. The gap left by one candidate's net sets the step to the next, until the net suffices
 * or the search gives up. Separate functions convert the commuter amounts to the period and match
 * a typed one against them.
 */
#include "payroll/NettoBrutto.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnsteuerAufrollung.h"

namespace NettoBrutto {

namespace {

// Rounding to cents at the points the calculation names; the result stays single precision
// where the value it is stored in is.
float R2(double x) { return float(basLohn::Runden(x)); }

} // namespace

Eingaben EingabenBereinigen(Eingaben e)
{
    // Written as a negation so that NaN is caught along with zero and negative values; the hourly
    // rate later divides by A.
    if (!(e.A > 0)) {
        e.U.fill(0);
        e.M = 0;
        e.P = 0;
    }
    for (float& u : e.U)
        if (!(u > 0))
            u = 0;
    return e;
}

Abgeleitet Ableiten(const Eingaben& e)
{
    Abgeleitet a;
    a.LA = e.L[0] + e.L[1] + e.L[2] + e.L[3];
    a.LSVfrei = e.L[2] + e.L[3];
    a.LLStfrei = e.L[1] + e.L[3];
    // Any group other than 1, including 0 for neither selected, takes the rate of group 30.
    float r = float(gBeitragssatzDN[e.gruppe == 1 ? 1 : 30]);
    if (e.KU)
        r += float(gKUSatz);
    if (e.WB)
        r += float(gWohnbaufoerderungSatz[1]);
    if (e.SW)
        r += float(gSchlechtwetterSatz[1]);
    a.R = r;
    bool u = false;
    for (float x : e.U)
        u = u || x > 0;
    // Additional hours alone count as overtime only with a surcharge percent. Requiring A above 0
    // here also keeps entries that were not cleaned from reaching the division by A.
    a.ueberstunden = e.A > 0 && (u || (e.M > 0 && e.P > 0));
    return a;
}

// Each step above 0.5 is smaller than the lower edge of its band: a gap of 120 gives 50, a gap of
// 4 gives 1.
double Schritt(double luecke)
{
    if (luecke <= 3)
        return 0.5;
    if (luecke <= 5)
        return 1;
    if (luecke <= 10)
        return 3;
    if (luecke <= 50)
        return 5;
    if (luecke <= 100)
        return 25;
    if (luecke <= 250)
        return 50;
    if (luecke <= 500)
        return 125;
    return 250;
}

void UeberstundenBewerten(Kandidat& k, const Eingaben& e, const Abgeleitet& a)
{
    const float F = float(gUeberstundenFreiAnzahl);
    const float Z = float(gUeberstundenzuschlagFreiMax);
    // Pay types are taken out so that they don't raise the hourly rate: G 2400, LA 240 and A 160
    // give 13.50.
    const float H = R2((k.G - double(a.LA)) / double(e.A));
    k.Stundenlohn = H;
    float frei = 0;
    float benutzt = 0;  // free hours granted so far, shared by all groups
    float uf = 0;
    float up = 0;

    // The free hours of one group: its hours, at most what the limit leaves.
    auto freieStunden = [&](float stunden) {
        // With a limit of 10 and 8 hours used, a group of 5 hours gets 2.
        float f = stunden;
        if (stunden + benutzt > F)
            f = F - benutzt;
        return f > 0 ? f : 0.0f;
    };

    const float U0 = e.U[0];
    if (U0 > 0) {
        // With a limit of 10, 12 hours at a rate of 20 give 100 free and 240 + 20 = 260 taxable,
        // together 12 × 30.
        frei = U0 > F ? F : U0;
        uf = R2(double(H) / 2 * double(frei));
        up = H * U0;
        if (U0 > F)
            up = R2(double(U0 - F) * double(H) / 2 + double(up));
        benutzt += frei;
    }
    if (e.M > 0) {
        frei = freieStunden(e.M);
        if (frei > 0)
            uf = R2(double(e.P) * double(H) / 100 * double(frei) + double(uf));
        up = R2(double(e.M) * double(H) + double(up));
        if (e.M - frei > 0)
            up = up + e.P * H / 100 * (e.M - frei);
        benutzt += frei;
    }
    // The factor holds the basic hour plus the surcharge less half an hour's pay. That half goes
    // to the free part for free hours and is added to the taxable part for the rest, so an hour
    // totals 2 or 3 rates.
    const float faktor[3] = {0, 1.5f, 2.5f};
    for (int i = 1; i <= 2; ++i) {
        const float Ui = e.U[size_t(i)];
        if (!(Ui > 0))
            continue;
        frei = freieStunden(Ui);
        if (frei > 0)
            uf = R2(double(H) / 2 * double(frei) + double(uf));
        up = R2(double(faktor[i]) * double(H) * double(Ui) + double(up));
        if (Ui - frei > 0)
            up = up + H / 2 * (Ui - frei);
        benutzt += frei;
    }
    // The excess over the maximum moves to the taxable part, leaving the total unchanged. This
    // must precede the next two groups, whose surcharges stay free without counting against the
    // maximum.
    if (uf > Z) {
        up = up + (uf - Z);
        uf = Z;
    }
    if (e.U[3] > 0) {
        uf = uf + H * e.U[3];
        up = up + H * e.U[3];
    }
    if (e.U[4] > 0) {
        uf = uf + 2 * H * e.U[4];
        up = up + H * e.U[4];
    }
    k.UeberstundenFrei = uf;
    k.UeberstundenPflichtig = up;
}

Kandidat Bewerten(double G, const Eingaben& e, const Abgeleitet& a, Periode p)
{
    Kandidat k;
    k.G = G;
    if (a.ueberstunden)
        UeberstundenBewerten(k, e, a);

    // The surcharges free of wage tax still count for social insurance; the tax base below leaves
    // them out.
    float sv = float(G - double(a.LSVfrei) + double(e.BSV) + double(k.UeberstundenFrei)
                     + double(k.UeberstundenPflichtig));
    const float hoechst = float(30 * gHoechstbeitragsgrundlageTag);
    if (hoechst < sv)
        sv = hoechst;
    k.SVBemessung = sv;

    int band = 0;
    if (basAbrechnungBerechnen::ALVMinderungZeitraum(p.jahr, p.monat))
        basKrankenkassen::ALVMinderung(e.gruppe, sv, sv, band, e.gruppe);
    k.Minderung = float(basKrankenkassen::ALVMinderungProzent(band));
    k.SVBeitrag = R2(double(a.R - k.Minderung) * double(sv) / 100);

    k.LohnsteuerBemessung = double(k.UeberstundenPflichtig) + G - double(a.LLStfrei) - double(k.SVBeitrag)
                            + double(e.BLSt) - double(e.PF) - double(e.FB);
    double lst = 0;
    basLohnsteuer::LohnsteuerBerechnen(k.LohnsteuerBemessung, 30, e.AV, lst, 1, e.K, -1, p.monat);
    k.LohnsteuerBetrag = lst;
    // Benefits in kind and allowances shift only the bases above and are no part of the net paid.
    k.Netto = G + double(k.UeberstundenFrei) + double(k.UeberstundenPflichtig) - lst - double(k.SVBeitrag);
    return k;
}

Kandidat Bewerten(double G, const Eingaben& e, Periode p)
{
    const Eingaben b = EingabenBereinigen(e);
    return Bewerten(G, b, Ableiten(b), p);
}

QString MeldungZuHoheLohnarten() { return QStringLiteral("Sie haben zu hohe Lohnarten oder Überstunden eingegeben!"); }

QString MeldungKeinErgebnis() { return QStringLiteral("Zu diesem Nettobezug kann kein Bruttobezug ermittelt werden!"); }

Suchergebnis Suchen(const Eingaben& eingaben, Periode p, int hoechstzahl)
{
    const Eingaben e = EingabenBereinigen(eingaben);
    const Abgeleitet a = Ableiten(e);
    Suchergebnis r;
    double G = e.N + a.LA;
    double netto = 0;
    bool erster = true;
    // The net is compared as the sheet shows it, to the cent.
    for (;;) {
        // Tested before the limit, so the last permitted candidate can still be accepted.
        if (!erster && basLohn::Runden(netto) >= e.N) {
            r.ausgang = Ausgang::Gefunden;
            return r;
        }
        if (r.kandidaten >= hoechstzahl) {
            r.ausgang = Ausgang::KeinErgebnis;
            r.meldung = MeldungKeinErgebnis();
            return r;
        }
        // The first candidate lies an eighth of the wanted net below net plus pay types: N 2000
        // and LA 300 start at 2050. From there the search only climbs.
        const double schritt = erster ? -(e.N / 8) : Schritt(e.N - netto);
        G += schritt;
        r.kandidat = Bewerten(G, e, a, p);
        ++r.kandidaten;
        netto = r.kandidat.Netto;
        // Only a first net above the wanted one is refused, as no later step goes down; an exact
        // hit is accepted on the next pass.
        if (erster && basLohn::Runden(netto) > e.N) {
            r.ausgang = Ausgang::ZuHoheLohnarten;
            r.meldung = MeldungZuHoheLohnarten();
            return r;
        }
        erster = false;
    }
}

std::array<double, 7> Pendlerbetraege(Periode p)
{
    std::array<double, 7> b{};
    for (int i = 0; i < 7; ++i)
        b[size_t(i)] = basLohnsteuerAufrollung::PendlerpauschaleUmrechnen(gPendlerpauschale[size_t(i + 1)], p.monat,
                                                                          p.jahr);
    return b;
}

std::optional<double> PendlerbetragPruefen(double betrag, Periode p)
{
    if (!(betrag > 0))
        return betrag;
    // The period's amounts are tried before the year's table, so an amount already converted is
    // not converted again.
    const std::array<double, 7> periode = Pendlerbetraege(p);
    for (double b : periode)
        if (float(b) == float(betrag))
            return b;
    for (int i = 0; i < 7; ++i)
        if (float(gPendlerpauschale[size_t(i + 1)]) == float(betrag))
            return periode[size_t(i)];
    return std::nullopt;
}

} // namespace NettoBrutto
