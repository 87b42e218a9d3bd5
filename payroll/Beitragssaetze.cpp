/*
 * Builds one employee's contribution rates in a single pass over local variables and copies them
 * into the result at the end. The order of the steps carries the result: the group's rate is
 * corrected for the age variants, raised under the 17 % rule, subtracted from the total rate to
 * give the employer's share, and the employee levies come last. Moving a step changes the rates
 * derived after it. Nothing is kept between calls.
 */
#include "payroll/Beitragssaetze.h"

#include "Grundlagen/basLohn.h"
#include "payroll/basKrankenkassen.h"

#include <cstddef>

namespace Beitragssaetze {

namespace {

template <typename Tabelle>
double Aus(const Tabelle& t, int gruppe)
{
    // A group outside the table gives a rate of 0 and raises no error.
    return gruppe >= 0 && static_cast<std::size_t>(gruppe) < t.size() ? double(t[static_cast<std::size_t>(gruppe)]) : 0.0;
}

bool Eine(int g, std::initializer_list<int> liste)
{
    for (int x : liste)
        if (g == x)
            return true;
    return false;
}

} // namespace

Saetze Berechnen(const Eingaben& e)
{
    using basLohn::Runden;
    Saetze s;
    const int g = e.SVGruppe;
    const double schlechtwetter = gSchlechtwetterSatz[1];
    const double wohnbau = gWohnbaufoerderungSatz[1];
    s.IESG = e.IESG;

    // The unemployment-insurance part counts except for these groups (27 and 39 before 2008).
    bool av = !Eine(g, {4, 5, 28, 29, 33, 35, 37, 38});
    if (e.Jahr < 2008 && (g == 27 || g == 39))
        av = false;

    // Employee rate of the group; the age variants without unemployment insurance.
    double dn = Aus(gBeitragssatzDN, g);
    // The 3 points come off here and 6 off the total rate below, so the employer's share falls by
    // 3 as well: 40 total and 18 employee become 34 and 15, leaving 19 instead of 22.
    if (e.WirklicheSVGruppe > 99 && av)
        dn -= 3;
    // Where the 3 points were just taken off, adding them back leaves gUVSatz as the whole
    // reduction for code 334.
    if (e.WirklicheSVGruppe == 334)
        dn = dn + 3 - gUVSatz;
    // The special-payment rate carries the bad-weather share.
    double dnSZ = dn;
    const bool schlechtwetterSZ = e.Schlechtwetter != 0
                                  && !(e.Regeln.SchlechtwetterSZNichtFuerLehrlinge
                                       && basKrankenkassen::IstLehrlingsgruppe(g));
    if (schlechtwetterSZ)
        dnSZ += schlechtwetter;

    // The 17 % rule: the running rate raised, special payments free of SV.
    double dnOhne = 0, dn17 = 0;
    if (e.Firma17Prozent && e.SZ17Prozent == 1) {
        dn17 = dn;
        // A rate of 18 becomes 21.06; without the rounding rule the product is kept in single
        // precision, which can differ in the last digits.
        dn = e.Regeln.Satz17ProzentRunden ? Runden(dn * 1.17) : double(float(dn) * 1.17f);
        dnSZ = 0;
        dnOhne = 0;
    } else {
        dnOhne = dn;
    }

    // Employer rates.
    double gesamt = Aus(gBeitragssatz, g);
    if (av && e.WirklicheSVGruppe > 99)
        gesamt -= 6;
    if (e.WirklicheSVGruppe > 199)
        s.IESG = 0;
    if (s.IESG != 0)
        gesamt += gIESGSatz;
    if (e.Nachtschicht != 0)
        gesamt += gNBSatz;
    if ((e.Betriebsneugruendung || e.WirklicheSVGruppe > 299) && Aus(gSVGruppeLehrling, g) == 0)
        gesamt -= gUVSatz;
    // Uses the rate after the 17 % rule but before the levies: with 40 in total, an employee rate
    // of 21.06 leaves 18.94 for the employer.
    double dg = gesamt - dn;
    double dgUU = dg;
    if (e.Beschaeftigungsart == 3)
        dgUU += schlechtwetter;
    if (s.IESG != 0)
        dgUU -= gIESGSatz;
    if (e.Wohnbaufoerderung == 1)
        dgUU -= wohnbau;
    if (e.Kammerumlage == 1) {
        if (e.Landarbeiterkammerpflicht != 0 && e.Bundesland != 8 && e.Bundesland != 9)
            dgUU -= gLKSatz;
        if (e.Landarbeiterkammerpflicht == 0)
            dgUU -= gKUSatz;
    }
    dgUU = Runden(dgUU);

    // The apprentice group before a change within the month.
    if (e.Lehrlingsgruppe != 0) {
        const int l = e.Lehrlingsgruppe;
        // Holds a difference, not the group's own rate: with dg at 22 and an apprentice group of
        // 30 total and 15 employee, 22 - 15 gives 7.
        double v = Runden(dg - (Aus(gBeitragssatz, l) - Aus(gBeitragssatzDN, l)));
        if (s.IESG != 0 && Eine(l, {11, 12, 14, 18, 19, 21, 41, 42, 44}))
            v += gIESGSatz;
        if (e.Jahr < 2003 && Eine(l, {48, 49, 91, 92, 95, 96}))
            v += gIESGSatz;
        if (e.Lehrzeitende != 0 && e.Landarbeiterkammerpflicht == 0)
            v += gKUSatz;
        if (e.Lehrzeitende != 0 && e.Schlechtwetter != 0)
            v += schlechtwetter;
        s.DGSatzVorherigeGruppe = v;
        s.VorherigeGruppe = true;
    }

    // The employee levies (none on contributions typed by hand).
    if (!e.SVManuell) {
        const bool land = e.Bundesland == 4 || e.Bundesland == 8 || e.Bundesland == 9;
        if (e.SVGruppenwechsel != 0) {
            if (land && e.Landarbeiterkammerpflicht != 0) {
                dn += gLKSatz;
                if (e.Bundesland == 9)
                    dnSZ += gLKSatz;
            }
        } else {
            if (e.Kammerumlage != 0)
                dn += e.Landarbeiterkammerpflicht != 0 ? gLKSatz : gKUSatz;
            if (e.LKU != 0)
                dn += gLKSatz;
            if (e.Landarbeiterkammerpflicht != 0 && e.Bundesland == 9)
                dnSZ += gLKSatz;
            if (e.Wohnbaufoerderung != 0)
                dn += wohnbau;
            if (e.Schlechtwetter != 0) {
                dn += schlechtwetter;
                // The bad-weather share is the one levy here that also raises the employer's rate,
                // and it does so after dgUU and the apprentice difference were taken from dg.
                dg += schlechtwetter;
            }
        }
    }

    s.DNSatz = dn;
    s.DNSatzOhneUmlagen = dnOhne;
    s.DNSatzSZ = dnSZ;
    s.DNSatz17Prozent = dn17;
    s.DGSatzBasis = dg;
    s.DGSatzUnbezahlterUrlaub = dgUU;
    return s;
}

} // namespace Beitragssaetze
