/*
 * Works out the monthly wage tax by raising the month's base to a year of 360 days, applying the
 * tariff and credits of that year and scaling the result back to the wage-tax days.
 * LohnsteuerBerechnen picks the tariff by gAbrechnungsjahr, and each tariff ends in the shared
 * routine berechnen. Credits and flat allowances come from gLohnsteuerwerte, so
 * LohnsteuerwerteLaden has to run after the year is set and before a tax is computed. The bands up
 * to 2004 are read from there too, while those from 2005 on stand in the code.
 */
#include "payroll/basLohnsteuer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"

#include <cmath>

namespace basLohnsteuer {

Lohnsteuerwerte gLohnsteuerwerte;

namespace {

// Assigning in place keeps the g... references of the header bound to the same object. Rates,
// limits and credits are then 0 until the next load.
void ruecksetzen() { gLohnsteuerwerte = Lohnsteuerwerte{}; }

// Registers the reset with the context once, before main runs.
const bool registriert = [] {
    KontextRuecksetzerRegistrieren(&ruecksetzen);
    return true;
}();

double R(double x) { return basLohn::Runden(x); }

// One step of the general tax credit curve of the tariff up to 2003: above `von` the credit moves
// linearly by `aenderung` over `spanne`; from `bis` on it takes the fixed value.
struct Kurvenschritt {
    double von;
    double bis;  // 0 = no upper limit (credit 0 above `von`)
    double fest;
    double aenderung;
    double spanne;
};

// The curve in euro as the law of 2002 and 2003 gives it.
constexpr Kurvenschritt kOhneAlleinverdiener[] = {
    {8866, 9811, 771, -116, 945},
    {9811, 10901, 865, 94, 1090},
    {10901, 14535, 829, -36, 3634},
};
// Rows must ascend and join: each `fest` is the previous one plus `aenderung`, starting from
// kKurveStart, so 887 - 385 = 502 and 502 + 131 = 633. A row changed alone makes the credit jump.
constexpr Kurvenschritt kMitAlleinverdiener[] = {
    {6177, 7270, 502, -385, 1093},
    {7270, 8357, 633, 131, 1087},
    {8357, 9920, 1116, 483, 1563},
    {9920, 10901, 989, -127, 981},
    {10901, 11301, 858, -131, 400},
    {11301, 14535, 829, -29, 3234},
};
// Continues either table above, as both end at 14535 with 829. The `spanne` of 1 in the last row
// is a filler; kurvenschritt returns before it would divide by it.
constexpr Kurvenschritt kAlle[] = {
    {14535, 18168, 683, -146, 3633},
    {18168, 21800, 613, -70, 3632},
    {21800, 35421, 0, -613, 13621},
    {35421, 0, 0, 0, 1},
};
constexpr double kKurveStart = 887;

// The Schilling year converts every amount of the curve (the euro law of 2002 is the conversion
// of the Schilling law of 2001).
Kurvenschritt inSchilling(const Kurvenschritt& k)
{
    return {InSchilling(k.von), k.bis == 0 ? 0 : InSchilling(k.bis), InSchilling(k.fest),
            k.aenderung < 0 ? -InSchilling(-k.aenderung) : InSchilling(k.aenderung),
            k.spanne == 1 ? 1 : InSchilling(k.spanne)};
}

// Takes the credit `g` left by the step before and returns it unchanged while the income has not
// passed `von`. For 10000 without sole earner the first step gives its fixed 771, and the second
// gives 771 + 189 * 94 / 1090 = 787.30.
double kurvenschritt(double g, double e, const Kurvenschritt& k)
{
    if (e <= k.von)
        return g;
    if (k.bis == 0)
        return 0;
    if (e >= k.bis)
        return k.fest;
    return g + (e - k.von) * k.aenderung / k.spanne;
}

// Selects the rules of calculation; the credits and flat allowances still come from the year that
// was loaded.
enum class Tarif { Bis2003, J2004, J2005, Ab2009 };

Tarif tarifDesJahres(int jahr)
{
    if (jahr <= 2003)
        return Tarif::Bis2003;
    if (jahr == 2004)
        return Tarif::J2004;
    if (jahr <= 2008)
        return Tarif::J2005;
    return Tarif::Ab2009;
}

// T of the bands up to 2004: each band's part above its lower limit at the band's rate.
double stufentarif(double e, const Lohnsteuerwerte& w)
{
    double teil[5] = {0, 0, 0, 0, 0};
    // Working from the top band down, each pass cuts the income to the limit just used, so no part
    // is taxed twice. With the limits of 2002, 30000 splits into 8200, 14530 and 3630, which gives
    // 3362 + 4504.30 + 762.30 = 8628.60.
    for (int i = 4; i >= 1; --i) {
        if (e > w.Stufengrenze[i]) {
            teil[i] = e - w.Stufengrenze[i];
            e = w.Stufengrenze[i];
        }
    }
    double t = 0;
    for (int i = 1; i <= 4; ++i)
        if (teil[i] > 0)
            t += teil[i] / 100 * w.SteuersatzStufe[i];
    return t;
}

double allgemeinerAbsetzbetrag2004(double e)
{
    // The branches run from the highest income down and meet at their limits: 15000 gives 272 +
    // 617 = 889, the value the next branch falls to. For 12000 the remaining share is 60 percent,
    // so the credit is 225 + 889 = 1114.
    if (e >= 35511)
        return 0;
    if (e >= 21800) {
        const double m = 100 - (e - 21800) / 13711 * 100;
        return m * 617 / 100;
    }
    if (e >= 15000) {
        const double m = R(100 - (e - 15000) / 6800 * 100);
        return m * 272 / 100 + 617;
    }
    if (e >= 10000) {
        const double m = R(100 - (e - 10000) / 5000 * 100);
        return m * 375 / 100 + 889;
    }
    return 1264;
}

// The pensioner credit, phased out linearly between `von` and `bis`.
double pensionistenabsetzbetrag(double p, double e, double von, double bis)
{
    if (e >= bis)
        return 0;
    // With p = 400 and the range 17000 to 25000, an income of 20000 leaves 400 - 400 / 8000 * 3000
    // = 250. The range must not be empty, as its width is the divisor.
    if (e > von)
        return p - p / (bis - von) * (e - von);
    return p;
}

void berechnen(Tarif tarif, double bemessung, int tage, int alleinverdiener, double& lohnsteuer,
               int art, int kinder, int monat)
{
    lohnsteuer = 0;
    if (tage <= 0)
        return;  // outside the domain: no annualisation without days
    const Lohnsteuerwerte& w = gLohnsteuerwerte;
    const int jahr = gAbrechnungsjahr;
    const bool schilling = jahr <= 2001;
    if (monat <= 0)
        monat = gAbrechnungsmonat;

    // A base of 2000 for 30 days and one of 1000 for 15 days both become 24000, so a part month is
    // taxed at the rate of a full one.
    double e = R(bemessung / tage * 360);
    // The 2004 tariff rounds after each deduction, the others once after both. In every tariff art
    // 22 goes without Werbungskostenpauschale.
    if (tarif == Tarif::J2004) {
        e = R(e - w.Sonderausgabenpauschale);
        if (art != 22)
            e = R(e - w.Werbungskostenpauschale);
    } else if (art == 22) {
        e = R(e - w.Sonderausgabenpauschale);
    } else {
        e = R(e - w.Sonderausgabenpauschale - w.Werbungskostenpauschale);
    }

    double t = 0;
    double g = 0;
    switch (tarif) {
    case Tarif::Bis2003:
    case Tarif::J2004:
        t = stufentarif(e, w);
        // The sole-earner flag shapes this curve only up to 2003; the 2004 credit depends on
        // income alone.
        g = tarif == Tarif::J2004 ? allgemeinerAbsetzbetrag2004(e)
                                  : AllgemeinerAbsetzbetrag(e, alleinverdiener != 0, jahr);
        break;
    case Tarif::J2005:
        // Each added constant is the tax at the lower limit of its band, so the bands join: 5750 +
        // 11335 = 17085. For an income of 23808 the result is 13808 * 5750 / 15000 = 5293.07.
        if (e <= 10000)
            t = 0;
        else if (e <= 25000)
            t = (e - 10000) * 5750 / 15000;
        else if (e <= 51000)
            t = (e - 25000) * 11335 / 26000 + 5750;
        else
            t = (e - 51000) * 0.5 + 17085;
        break;
    case Tarif::Ab2009:
        if (e <= 11000)
            t = 0;
        else if (e <= 25000)
            t = (e - 11000) * 5110 / 14000;
        else if (e <= 60000)
            t = (e - 25000) * 15125 / 35000 + 5110;
        else
            t = (e - 60000) * 0.5 + 20235;
        break;
    }

    if (art == 22) {
        double p = w.Pensionistenabsetzbetrag;
        switch (tarif) {
        case Tarif::Bis2003:
            // The upper limit is the converted start plus the converted width, 230003 + 69999 =
            // 300002 S.
            if (schilling)
                p = pensionistenabsetzbetrag(p, e, InSchilling(16715), InSchilling(16715) + InSchilling(5087));
            else
                p = pensionistenabsetzbetrag(p, e, 16715, 21802);
            break;
        case Tarif::J2004: p = pensionistenabsetzbetrag(p, e, 16715, 21800); break;
        default: p = pensionistenabsetzbetrag(p, e, 17000, 25000); break;
        }
        // The pensioner credit takes the place of the Arbeitnehmer and Verkehr credits. `g` stays
        // 0 in the tariffs from 2005 on.
        t = t - p - g;
    } else {
        t = t - w.Arbeitnehmerabsetzbetrag - w.Verkehrsabsetzbetrag - g;
    }

    if (alleinverdiener != 0) {
        const bool kinderbetraege = tarif == Tarif::J2005 || tarif == Tarif::Ab2009
                                    || (tarif == Tarif::J2004 && monat >= 7);
        t -= w.Alleinverdienerabsetzbetrag;
        if (kinderbetraege) {
            // The correction turns a flat 220 per child into 130 for one child, 305 for two and
            // 220 more for each further one. Without children nothing is added.
            t -= 220 * kinder;
            if (kinder == 1)
                t += 90;
            else if (kinder >= 2)
                t += 135;
        }
    }

    // Credits can exceed the tax of a low income; the surplus lapses here and is not paid out.
    if (t < 0)
        t = 0;
    double m = t / 12;
    // Undoes the scaling to 360 days. A yearly tax of 4948.07 is 412.34 for a full month and
    // 206.17 for 15 days.
    if (tage != 30)
        m = m / 30 * tage;
    lohnsteuer = R(m);
}

} // namespace

// Rounds to whole Schilling, so 887 euro become 12205 S.
double InSchilling(double euro) { return std::round(euro * 13.7603); }

double AllgemeinerAbsetzbetrag(double e, bool alleinverdiener, int jahr)
{
    if (jahr == 2004)
        return allgemeinerAbsetzbetrag2004(e);
    if (jahr > 2004)
        return 0;
    const bool schilling = jahr <= 2001;
    double g = schilling ? InSchilling(kKurveStart) : kKurveStart;
    // Folds the steps over `g`: steps already passed overwrite it with their fixed value, the step
    // containing `e` interpolates, and later ones leave it alone. This works only in ascending
    // order.
    auto schritt = [&](const Kurvenschritt& k) {
        g = kurvenschritt(g, e, schilling ? inSchilling(k) : k);
    };
    if (alleinverdiener)
        for (const auto& k : kMitAlleinverdiener)
            schritt(k);
    else
        for (const auto& k : kOhneAlleinverdiener)
            schritt(k);
    // For 20000 euro the first common step sets 683 and the second gives 683 - 1832 * 70 / 3632 =
    // 647.69; the remaining two change nothing.
    for (const auto& k : kAlle)
        schritt(k);
    return g;
}

Lohnsteuerwerte LohnsteuerwerteFuerJahr(int jahr)
{
    Lohnsteuerwerte w;
    w.SteuersatzStufe = {0, 21, 31, 41, 50};
    w.SechstelSteuersatz = 6;
    // Schilling years return here, so every amount has to be set in this block; only the rates
    // above are shared with the euro years.
    if (jahr <= 2001) {
        // Schilling: the bands of 2001 (50,000 / 100,000 / 300,000 / 700,000 S).
        w.Stufengrenze = {0, 50000, 100000, 300000, 700000};
        w.Arbeitnehmerabsetzbetrag = 750;
        w.Verkehrsabsetzbetrag = 4000;
        w.Alleinverdienerabsetzbetrag = 5000;
        w.Pensionistenabsetzbetrag = 5500;
        w.Sonderausgabenpauschale = 819;
        w.Werbungskostenpauschale = 1800;
        w.Landarbeiterfreibetrag = 2340;
        w.FreibetragSonstigeBezuege = 8500;
        w.FreigrenzeSonstigeBezuege = 23000;
        w.EinschleifgrenzeSonstigeBezuege = 26625;
        w.KirchenbeitragHoechstbetrag = 1000;
        w.UeberstundenzuschlagFreiMax = 590;
        w.UeberstundenFreiAnzahl = 5;
        w.FreibetragZulagen = {4940, 7410};
        w.Pendlerpauschale = {0, 300, 440, 880, 1200, 1320, 2040, 2880};
        return w;
    }
    // Base for all euro years. The later blocks override single amounts and return as soon as
    // their year is complete, so a change here reaches every year that does not override it.
    w.Stufengrenze = {0, 3640, 7270, 21800, 50870};
    w.Arbeitnehmerabsetzbetrag = 54;
    w.Verkehrsabsetzbetrag = 291;
    w.Alleinverdienerabsetzbetrag = 364;
    w.Pensionistenabsetzbetrag = 400;
    w.Sonderausgabenpauschale = 60;
    w.Werbungskostenpauschale = 132;
    w.Landarbeiterfreibetrag = 171;
    w.FreibetragSonstigeBezuege = 620;
    w.FreibetragZulagen = {360, 540};
    w.UeberstundenFreiAnzahl = 5;
    w.UeberstundenzuschlagFreiMax = 43;
    w.KirchenbeitragHoechstbetrag = 75;
    if (jahr <= 2003) {
        w.FreigrenzeSonstigeBezuege = 1680;
        w.EinschleifgrenzeSonstigeBezuege = 1934.91;
        w.Pendlerpauschale = {0, 17.5, 32, 64, 70, 96, 122.5, 175};
        return w;
    }
    // PendlerpauschaleUmrechnen looks these seven amounts up by exact comparison, so its list
    // `neu` has to change together with them.
    w.Pendlerpauschale = {0, 28.5, 52.5, 103.5, 113, 154.75, 196.75, 281};
    if (jahr == 2004) {
        w.FreigrenzeSonstigeBezuege = 1950;
        w.EinschleifgrenzeSonstigeBezuege = 2204.91;
        return w;
    }
    w.KirchenbeitragHoechstbetrag = 100;
    w.EinschleifgrenzeSonstigeBezuege = 2254.91;
    if (jahr <= 2008) {
        w.FreigrenzeSonstigeBezuege = 2000;
        return w;
    }
    w.FreigrenzeSonstigeBezuege = 2100;
    w.UeberstundenzuschlagFreiMax = 86;
    w.UeberstundenFreiAnzahl = 10;
    return w;
}

// Has to run again whenever gAbrechnungsjahr changes, because the tax routines read the year
// directly but take their amounts from the last load.
void LohnsteuerwerteLaden() { gLohnsteuerwerte = LohnsteuerwerteFuerJahr(gAbrechnungsjahr); }

void LohnsteuerBerechnen(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int Kennzeichen, int Monat)
{
    switch (tarifDesJahres(gAbrechnungsjahr)) {
    case Tarif::Bis2003:
        berechnen(Tarif::Bis2003, Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart,
                  Kinder, Monat);
        break;
    case Tarif::J2004:
        LohnsteuerTarif2004(Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder,
                            Kennzeichen, Monat);
        break;
    case Tarif::J2005:
        LohnsteuerTarif2005(Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder,
                            Kennzeichen, Monat);
        break;
    case Tarif::Ab2009:
        LohnsteuerTarif2009(Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder,
                            Kennzeichen, Monat);
        break;
    }
}

// Fixes the tariff whatever the accounting year is, while the credits remain those loaded. The
// unnamed parameter is Kennzeichen, which has no effect.
void LohnsteuerTarif2004(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int, int Monat)
{
    berechnen(Tarif::J2004, Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder, Monat);
}

void LohnsteuerTarif2005(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int, int Monat)
{
    berechnen(Tarif::J2005, Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder, Monat);
}

void LohnsteuerTarif2009(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int, int Monat)
{
    berechnen(Tarif::Ab2009, Bemessung, Tage, Alleinverdiener, Lohnsteuer, Beschaeftigungsart, Kinder, Monat);
}

double LohnsteuerMonat(double Bemessung, int Tage, int Alleinverdiener, int Beschaeftigungsart,
                       int Kinder, int Monat)
{
    double lst = 0;
    // Passes Kennzeichen 0; with no wage-tax days the result is 0.
    LohnsteuerBerechnen(Bemessung, Tage, Alleinverdiener, lst, Beschaeftigungsart, Kinder, 0, Monat);
    return lst;
}

} // namespace basLohnsteuer
