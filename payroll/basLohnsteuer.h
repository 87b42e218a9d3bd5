#pragma once
// Wage-tax law of the accounting year (2001 in Schilling, from 2002 in euro) and the monthly wage
// tax of running pay. The values of the year live in one value object; the loader replaces it as
// a whole, so nothing of a year loaded earlier survives. The names g... are the values every
// reader indexes directly (basLohnsteuer::gFreibetragSonstigeBezuege or unqualified).
#include <QtGlobal>
#include <array>

namespace basLohnsteuer {

struct Lohnsteuerwerte {
    std::array<int, 5> SteuersatzStufe{};          // 1 to 4: rates of the four tariff bands (to 2004)
    std::array<double, 5> Stufengrenze{};          // 1 to 4: lower limits of the bands 1 to 4 (to 2004)
    int Arbeitnehmerabsetzbetrag = 0;
    int Verkehrsabsetzbetrag = 0;
    int Alleinverdienerabsetzbetrag = 0;
    int Pensionistenabsetzbetrag = 0;
    int Sonderausgabenpauschale = 0;
    int Werbungskostenpauschale = 0;
    int Landarbeiterfreibetrag = 0;
    int SechstelSteuersatz = 0;
    int FreibetragSonstigeBezuege = 0;
    int FreigrenzeSonstigeBezuege = 0;
    double EinschleifgrenzeSonstigeBezuege = 0;
    double KirchenbeitragHoechstbetrag = 0;
    int UeberstundenzuschlagFreiMax = 0;
    double UeberstundenFreiAnzahl = 0;
    std::array<int, 2> FreibetragZulagen{};        // 0 normal, 1 mainly night work
    std::array<double, 8> Pendlerpauschale{};      // 1 to 7 per month, 0 = no allowance (0)
    bool operator==(const Lohnsteuerwerte&) const = default;
};

// The values of a year, built fresh (no state). Years before 2001 take 2001, after 2010 the last row.
Lohnsteuerwerte LohnsteuerwerteFuerJahr(int jahr);

// The values of the year last loaded.
extern Lohnsteuerwerte gLohnsteuerwerte;

inline auto& gSteuersatzStufe = gLohnsteuerwerte.SteuersatzStufe;
inline auto& gArbeitnehmerabsetzbetrag = gLohnsteuerwerte.Arbeitnehmerabsetzbetrag;
inline auto& gVerkehrsabsetzbetrag = gLohnsteuerwerte.Verkehrsabsetzbetrag;
inline auto& gAlleinverdienerabsetzbetrag = gLohnsteuerwerte.Alleinverdienerabsetzbetrag;
inline auto& gPensionistenabsetzbetrag = gLohnsteuerwerte.Pensionistenabsetzbetrag;
inline auto& gSonderausgabenpauschale = gLohnsteuerwerte.Sonderausgabenpauschale;
inline auto& gWerbungskostenpauschale = gLohnsteuerwerte.Werbungskostenpauschale;
inline auto& gLandarbeiterfreibetrag = gLohnsteuerwerte.Landarbeiterfreibetrag;
inline auto& gSechstelSteuersatz = gLohnsteuerwerte.SechstelSteuersatz;
inline auto& gFreibetragSonstigeBezuege = gLohnsteuerwerte.FreibetragSonstigeBezuege;
inline auto& gFreigrenzeSonstigeBezuege = gLohnsteuerwerte.FreigrenzeSonstigeBezuege;
inline auto& gEinschleifgrenzeSonstigeBezuege = gLohnsteuerwerte.EinschleifgrenzeSonstigeBezuege;
inline auto& gKirchenbeitragHoechstbetrag = gLohnsteuerwerte.KirchenbeitragHoechstbetrag;
inline auto& gUeberstundenzuschlagFreiMax = gLohnsteuerwerte.UeberstundenzuschlagFreiMax;
inline auto& gUeberstundenFreiAnzahl = gLohnsteuerwerte.UeberstundenFreiAnzahl;
inline auto& gFreibetragZulagen = gLohnsteuerwerte.FreibetragZulagen;
inline auto& gPendlerpauschale = gLohnsteuerwerte.Pendlerpauschale;

// Loads the values of gAbrechnungsjahr; every value is replaced.
void LohnsteuerwerteLaden();

// The month's wage tax of running pay (rounded to cents, never negative) into Lohnsteuer.
// Bemessung: the month's taxable base after SV and the monthly allowances; Tage: wage-tax days
// (30 = full month; 0 gives no tax instead of a division by zero); Alleinverdiener: non-zero when
// the sole-earner credit applies; Beschaeftigungsart 22 = company pensioner; Kinder: children for
// the sole-earner credit; Kennzeichen: 0 from the month calculation, -1 from re-roll and
// net-to-gross (no tariff treats them differently). The tariff is chosen by gAbrechnungsjahr.
// Monat: the month being computed (1 to 12), which decides the 2004 child amounts; 0 takes
// gAbrechnungsmonat.
void LohnsteuerBerechnen(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int Kennzeichen, int Monat = 0);
void LohnsteuerTarif2004(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int Kennzeichen, int Monat = 0);
void LohnsteuerTarif2005(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int Kennzeichen, int Monat = 0);
void LohnsteuerTarif2009(double Bemessung, int Tage, int Alleinverdiener, double& Lohnsteuer,
                         int Beschaeftigungsart, int Kinder, int Kennzeichen, int Monat = 0);

// The same, as a value (convenience for callers that need no out argument).
double LohnsteuerMonat(double Bemessung, int Tage, int Alleinverdiener, int Beschaeftigungsart,
                       int Kinder, int Monat = 0);

// The general tax credit of the tariffs up to 2004 for the annual income (2001 in Schilling).
double AllgemeinerAbsetzbetrag(double einkommen, bool alleinverdiener, int jahr);

// A euro amount of 2002 turned back into the Schilling law of 2001 (13.7603 S per euro, whole S).
double InSchilling(double euro);

} // namespace basLohnsteuer

using basLohnsteuer::gAlleinverdienerabsetzbetrag;
using basLohnsteuer::gArbeitnehmerabsetzbetrag;
using basLohnsteuer::gEinschleifgrenzeSonstigeBezuege;
using basLohnsteuer::gFreibetragSonstigeBezuege;
using basLohnsteuer::gFreibetragZulagen;
using basLohnsteuer::gFreigrenzeSonstigeBezuege;
using basLohnsteuer::gKirchenbeitragHoechstbetrag;
using basLohnsteuer::gLandarbeiterfreibetrag;
using basLohnsteuer::gPendlerpauschale;
using basLohnsteuer::gPensionistenabsetzbetrag;
using basLohnsteuer::gSechstelSteuersatz;
using basLohnsteuer::gSonderausgabenpauschale;
using basLohnsteuer::gSteuersatzStufe;
using basLohnsteuer::gUeberstundenFreiAnzahl;
using basLohnsteuer::gUeberstundenzuschlagFreiMax;
using basLohnsteuer::gVerkehrsabsetzbetrag;
using basLohnsteuer::gWerbungskostenpauschale;
