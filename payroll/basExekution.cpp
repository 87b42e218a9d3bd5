/*
 * Builds the garnishment values of one year and keeps those of the accounting year in a global
 * object that the header's references read. Percentages, rounding step and tolerance start from
 * fixed figures; the amounts come from the year's table row. The loader replaces the whole object
 * and needs gAbrechnungsjahr set first.
 */
#include "payroll/basExekution.h"

#include "Grundlagen/basKontext.h"
#include "payroll/basLohnsteuer.h"

namespace basExekution {

Exekutionswerte gExekutionswerte;

namespace {

void ruecksetzen() { gExekutionswerte = Exekutionswerte{}; }

const bool registriert = [] {
    KontextRuecksetzerRegistrieren(&ruecksetzen);
    return true;
}();

struct Zeile {
    int jahr;
    int grund0, grund1, unterhalt, hoechst;
    double mindestrest;
};

constexpr Zeile kZeilen[] = {
    {2002, 630, 736, 126, 2520, 315},   {2003, 643, 750, 128, 2560, 317},
    {2004, 653, 762, 130, 2600, 326.5}, {2005, 662, 773, 132, 2640, 331},
    {2006, 690, 805, 138, 2760, 345},   {2007, 726, 847, 145, 2900, 363},
    {2008, 747, 871, 149, 2980, 373.5}, {2009, 772, 901, 154, 3080, 386},
    {2010, 783, 914, 156, 3120, 391.5},
};

} // namespace

Exekutionswerte ExekutionswerteFuerJahr(int jahr)
{
    Exekutionswerte w;
    // These four apply to any year; only 2001 converts the last two to Schilling afterwards.
    w.ProzentMehrbetrag = 30;
    w.ProzentJeUnterhalt = 10;
    w.Rundung = 20;
    w.Toleranz = 10;
    if (jahr == 2001) {
        // The Schilling law of 2001: the euro amounts of 2002 are its conversion, so the Schilling
        // amounts are those figures times 13.7603, whole Schilling.
        const Zeile& z = kZeilen[0];
        using basLohnsteuer::InSchilling;
        w.Grundbetrag = {int(InSchilling(z.grund0)), int(InSchilling(z.grund1))};
        w.Unterhaltsgrundbetrag = int(InSchilling(z.unterhalt));
        w.Hoechstberechnungsgrundlage = int(InSchilling(z.hoechst));
        w.Mindestrest = InSchilling(z.mindestrest);
        // Converts the euro step set above, so it must follow that assignment: 20 × 13.7603 =
        // 275.2 becomes 275.
        w.Rundung = int(InSchilling(w.Rundung));
        w.Toleranz = int(InSchilling(w.Toleranz));
        return w;
    }
    // A year without a row leaves the base amounts, the maximum base and the minimum remainder at
    // 0, although percentages and steps are set.
    for (const auto& z : kZeilen) {
        if (z.jahr != jahr)
            continue;
        w.Grundbetrag = {z.grund0, z.grund1};
        w.Unterhaltsgrundbetrag = z.unterhalt;
        w.Hoechstberechnungsgrundlage = z.hoechst;
        w.Mindestrest = z.mindestrest;
    }
    return w;
}

void ExekutionswerteLaden() { gExekutionswerte = ExekutionswerteFuerJahr(gAbrechnungsjahr); }

} // namespace basExekution
