#pragma once
// The SV contribution rates of an employee's month: the employee rates of running pay (with and
// without the levies), of special payments and under the 17 % rule, and the employer rates of
// running pay, of unpaid leave and of the apprentice group before a change within the month.
// A pure function of the month's SV group and effective code, the employee's and the firm's
// switches and the rule set of the period; the statutory rates are those of the loaded year
// (gBeitragssatz, gBeitragssatzDN, the levy rates and the apprentice table gSVGruppeLehrling).
// The employee load calls it and puts the result into the run's state.
#include "payroll/Lohnlaufregeln.h"

namespace Beitragssaetze {

struct Eingaben {
    int Jahr = 0;                     // the payroll year
    int SVGruppe = 0;                 // the month record's group (apprentice or bonus group)
    int WirklicheSVGruppe = 0;        // effective code with the age variants (+100/+200/+300)
    int Beschaeftigungsart = 0;       // the month record's employment kind
    int Lehrlingsgruppe = 0;          // apprentice group before a change within the month (0 none)
    int Lehrzeitende = 0;             // 1: the apprenticeship ends in the month
    int SVGruppenwechsel = 0;
    bool SVManuell = false;           // contributions typed by hand (employment kind 21)
    int IESG = 0;
    int Nachtschicht = 0;
    int Kammerumlage = 0;
    int Wohnbaufoerderung = 0;
    int Schlechtwetter = 0;
    int Landarbeiterkammerpflicht = 0;
    int LKU = 0;                      // agricultural chamber levy (-1 set)
    int SZ17Prozent = 0;              // the employee's 17 % switch
    int Bundesland = 0;
    bool Firma17Prozent = false;      // firm settings position 32 holds 1
    bool Betriebsneugruendung = false;
    Lohnlaufregeln Regeln;
};

struct Saetze {
    double DNSatz = 0;                // running pay, levies included
    double DNSatzOhneUmlagen = 0;     // before the levies; 0 under the 17 % rule
    double DNSatzSZ = 0;              // special payments (with the bad-weather and the Land-9 chamber share)
    double DNSatz17Prozent = 0;       // the group rate kept under the 17 % rule, else 0
    double DGSatzBasis = 0;
    double DGSatzUnbezahlterUrlaub = 0;
    double DGSatzVorherigeGruppe = 0; // only meaningful with VorherigeGruppe
    bool VorherigeGruppe = false;     // an apprentice group before the change was given
    int IESG = 0;                     // the IESG switch, cleared for codes above 199
    bool operator==(const Saetze&) const = default;
};

Saetze Berechnen(const Eingaben& e);

} // namespace Beitragssaetze
