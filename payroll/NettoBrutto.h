#pragma once
// The net-to-gross calculation: from a wanted monthly net pay and the circumstances of one
// employee (worker A1 or clerk D1, contribution options, sole earner with children, allowances,
// benefits in kind, four kinds of pay types, overtime and additional hours) it searches step by
// step the monthly gross pay that yields at least that net under the social-insurance and
// wage-tax rules of the accounting period. Plain functions: the window reads its controls into
// `Eingaben` and shows the `Kandidat` that `Suchen` accepts; nothing is stored.
//
// The statutory values are those loaded for the year (basKrankenkassen, basLohnsteuer); the
// period (year and month) is passed to every rule that depends on it: the reduction of the
// unemployment-insurance contribution (from July 2008), the 2004 child amounts of the sole-earner
// credit (from July), and the commuter amounts of the period.
//
// The amounts the user typed (the wanted net, the pay types, the benefits in kind, the allowances),
// the gross candidate, the wage-tax base, the tax and the net are double precision: a wanted net of
// 1.000.000,00 is compared to the cent. Hours, percentages and the overtime and SV figures of a
// candidate are single precision as the window holds them.
#include <QString>

#include <array>
#include <optional>

namespace NettoBrutto {

struct Periode {
    int jahr = 0;
    int monat = 0;
};

// The entries as the window reads them. The overtime fields, the additional hours and their
// percent count only when the working time A is above 0; of the overtime fields only positive
// values count (EingabenBereinigen applies both rules).
struct Eingaben {
    double N = 0;                 // wanted monthly net pay
    float A = 0;                  // monthly working time in hours (hourly rate of overtime)
    std::array<float, 5> U{};     // overtime hours: 50 %, 100 % and 200 % with taxable surcharge,
                                  // 100 % and 200 % with tax-free surcharge
    float M = 0;                  // additional hours
    float P = 0;                  // their surcharge in percent
    int gruppe = 1;               // 1 worker (A1), 30 clerk (D1), 0 neither selected
    bool KU = true;               // chamber levy
    bool WB = true;               // housing-promotion contribution
    bool SW = false;              // bad-weather compensation contribution
    int AV = 0;                   // sole earner or single parent: 1, else 0
    int K = 0;                    // children of the sole-earner credit
    std::array<double, 4> L{};    // pay types: tax+SV liable, tax-free SV-liable, taxable SV-free, free of both
    double BSV = 0;               // benefit in kind liable to SV
    double BLSt = 0;              // benefit in kind liable to wage tax
    double PF = 0;                // monthly commuter allowance
    double FB = 0;                // monthly allowance by tax notice
};

// The overtime fields, M and P set to 0 when A is not above 0; overtime fields not above 0 set to 0.
Eingaben EingabenBereinigen(Eingaben e);

// Values derived once per search.
struct Abgeleitet {
    double LA = 0;          // all pay types
    double LSVfrei = 0;     // pay types free of SV (L3 + L4)
    double LLStfrei = 0;    // pay types free of wage tax (L2 + L4)
    float R = 0;            // the employee's contribution rate in percent
    bool ueberstunden = false;
};
Abgeleitet Ableiten(const Eingaben& e);

// The step of the gross candidate for the gap between the wanted net and the last net.
double Schritt(double luecke);

// One evaluated gross candidate G (basic pay plus pay types, without overtime pay).
struct Kandidat {
    double G = 0;
    float Stundenlohn = 0;             // set only with overtime
    float UeberstundenFrei = 0;        // surcharges free of wage tax
    float UeberstundenPflichtig = 0;   // overtime pay liable to wage tax
    float SVBemessung = 0;
    float Minderung = 0;               // percentage points of the unemployment-insurance reduction
    float SVBeitrag = 0;
    double LohnsteuerBemessung = 0;
    double LohnsteuerBetrag = 0;
    double Netto = 0;
    // The gross pay on the result sheet: G with the overtime pay.
    double Brutto() const { return G + double(UeberstundenFrei) + double(UeberstundenPflichtig); }
};

// The overtime pay of one candidate into k (k.G set, Stundenlohn, UeberstundenFrei and
// UeberstundenPflichtig written). Free hours (hours whose surcharge is tax-free) are counted in one
// running count in the order 50 %, additional hours, 100 % taxable, 200 % taxable, all sharing the
// year's number of free hours.
void UeberstundenBewerten(Kandidat& k, const Eingaben& e, const Abgeleitet& a);

// Evaluates one candidate (the entries already cleaned by EingabenBereinigen).
Kandidat Bewerten(double G, const Eingaben& e, const Abgeleitet& a, Periode p);
Kandidat Bewerten(double G, const Eingaben& e, Periode p);

enum class Ausgang {
    Gefunden,          // kandidat holds the accepted candidate
    ZuHoheLohnarten,   // the first candidate's net already exceeds the wanted net
    KeinErgebnis,      // the candidates' limit was reached without reaching the net
};

struct Suchergebnis {
    Ausgang ausgang = Ausgang::KeinErgebnis;
    Kandidat kandidat;       // the accepted candidate (Gefunden), else the last one evaluated
    int kandidaten = 0;      // how many candidates were evaluated
    QString meldung;         // the refusal in the system's words ("" when found)
};

// Far above the longest search the net field admits (9.999.999,99 needs about 10,000
// candidates, about 40,000 with overtime): reached only when a statutory value keeps the net from
// rising with the gross.
constexpr int kHoechstzahlKandidaten = 200000;

// The search. The entries are cleaned first (EingabenBereinigen).
Suchergebnis Suchen(const Eingaben& e, Periode p, int hoechstzahl = kHoechstzahlKandidaten);

// The result's precision, stated on the sheet and in the window. The search ends with steps of
// 0,50: every larger step is taken while the gap is above 3 and leaves it above 0 (the net rises
// more slowly than the gross), so the candidate 0,50 below the one accepted fell short. The gross is
// therefore exact to 0,50, and the net reached lies at most 0,50 above the one wanted. The steps
// are the search's own; a finer last step would give other results than the search as defined.
inline const char* const kGenauigkeit =
    "Suche in Schritten von 0,50: der Nettobezug liegt höchstens 0,50 über dem gewünschten.";

// "Sie haben zu hohe Lohnarten oder Überstunden eingegeben!"
QString MeldungZuHoheLohnarten();
// "Zu diesem Nettobezug kann kein Bruttobezug ermittelt werden!"
QString MeldungKeinErgebnis();

// The seven monthly commuter allowances of the period: the year's amounts (those in force from
// July 2008 for the years 2004 to 2008) converted to the period.
std::array<double, 7> Pendlerbetraege(Periode p);
// The commuter amount to take for a typed one: 0 stays 0; one of the period's seven amounts stays;
// an amount of the year's table that the period converts is given converted; anything else is
// refused (nullopt). Compared in single precision.
std::optional<double> PendlerbetragPruefen(double betrag, Periode p);

} // namespace NettoBrutto
