/*
 * Builds the employer-levy values of one year from constants and a table of DZ rates by state, and
 * keeps the set of the accounting year in one global object. The loader assigns that object as a
 * whole, so the references declared in the header see the new values at once. gAbrechnungsjahr
 * must be set before loading.
 */
#include "payroll/basDBDZKomSt.h"

#include "Grundlagen/basKontext.h"

namespace basDBDZKomSt {

DBDZKomStWerte gDBDZKomStWerte;

namespace {

void ruecksetzen() { gDBDZKomStWerte = DBDZKomStWerte{}; }

// Initialising this constant at program start registers the reset, so no other code has to call
// it.
const bool registriert = [] {
    KontextRuecksetzerRegistrieren(&ruecksetzen);
    return true;
}();

struct DZZeile {
    int vonJahr;
    int bisJahr;
    double satz[9];  // Wien, NÖ, OÖ, Salzburg, Tirol, Vorarlberg, Burgenland, Steiermark, Kärnten
};

constexpr DZZeile kDZ[] = {
    {2001, 2001, {0.51, 0.51, 0.43, 0.51, 0.51, 0.43, 0.50, 0.50, 0.46}},
    {2002, 2002, {0.44, 0.47, 0.39, 0.47, 0.45, 0.39, 0.46, 0.46, 0.42}},
    {2003, 2003, {0.42, 0.44, 0.38, 0.45, 0.44, 0.39, 0.46, 0.46, 0.42}},
    {2004, 2004, {0.40, 0.42, 0.38, 0.43, 0.44, 0.39, 0.44, 0.44, 0.42}},
    {2005, 2007, {0.40, 0.42, 0.36, 0.43, 0.44, 0.39, 0.44, 0.42, 0.42}},
    {2008, 2008, {0.40, 0.42, 0.36, 0.43, 0.44, 0.39, 0.44, 0.41, 0.41}},
    {2009, 2009, {0.40, 0.41, 0.36, 0.43, 0.43, 0.39, 0.44, 0.40, 0.41}},
    {2010, 2010, {0.40, 0.40, 0.36, 0.42, 0.43, 0.39, 0.44, 0.40, 0.41}},
};

} // namespace

DBDZKomStWerte DBDZKomStWerteFuerJahr(int jahr)
{
    DBDZKomStWerte w;
    w.DBSatz = 4.5;
    w.KommunalsteuerSatz = 3;
    if (jahr == 2001) {
        w.UBahnAbgabe = 10;
        w.DBFreibetrag = 15000;
        w.DBFreibetragGrenze = 20000;
        w.KommunalsteuerFreibetrag = 15000;
        w.KommunalsteuerFreibetragGrenze = 20000;
    } else {
        w.UBahnAbgabe = 0.72;
        w.DBFreibetrag = 1095;
        w.DBFreibetragGrenze = 1460;
        w.KommunalsteuerFreibetrag = 1095;
        w.KommunalsteuerFreibetragGrenze = 1460;
    }
    // Both ends of a row's range count, so 2006 takes the row 2005 to 2007. A year without a row
    // keeps DZ rates of 0, while the other values are still filled. State 1 reads column 0, and
    // DZSatz[0] stays 0.
    for (const auto& z : kDZ)
        if (jahr >= z.vonJahr && jahr <= z.bisJahr)
            for (int land = 1; land <= 9; ++land)
                w.DZSatz[land] = z.satz[land - 1];
    return w;
}

void DBDZKomStWerteLaden() { gDBDZKomStWerte = DBDZKomStWerteFuerJahr(gAbrechnungsjahr); }

} // namespace basDBDZKomSt
