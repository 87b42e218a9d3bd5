#pragma once
// The payroll-related levies of the posting voucher: the bases per row of the month (DB, DZ by
// federal state, municipal tax, social insurance with its lines, MV, fees), the marginal-employment
// levies, the Malus, the allowances, the amounts by the year's rates, the amounts per payee, and the
// levy lines with the "Summen:" line appended to the voucher.
//
// A pure computation on records: the caller reads the rows (Lohnkontenabfrage) and passes the
// firm settings; the rates are the landed values of the accounting year (basKrankenkassen,
// basDBDZKomSt). Every rounding is basLohn::Runden.
//
// Liability and allowances (one rule with the payroll-tax list, see Freibetraege): a row whose firm
// has "0" at position 15 (DB) or 16 (DZ) adds no base to the totals, the cost-centre tables or the
// payee amounts; the new-foundation period clears DB and DZ. Payee amounts follow the same
// allowance as the totals, and without a single cost centre the DB and DZ totals are the sums of the
// payee amounts. The cost-centre amounts of DB, DZ and municipal tax are scaled to the line's
// amount, the rounding cent going to the largest share.
#include "data/basFirmenstammdaten.h"
#include "monthend/Belegmodell.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Kostenstellenverteilung.h"
#include "monthend/Lohnkontenabfrage.h"

#include <functional>

namespace Abgaben {

struct Eingaben {
    int jahr = 0;
    int monat = 0;
    int betrieb = 0;       // firm filter F (0: all firms)
    int gruppe = 0;        // 0 all, 1 workers, 100 salaried
    int kostenstelle = 0;  // single cost centre (0: none)
    std::vector<Lohnkontenabfrage::Zeile> monatszeilen;        // the month's rows under the same filter
    std::vector<Lohnkontenabfrage::Zeile> geringfuegigeZeilen; // marginal rows (month, or year with yearly settlement)
    std::map<int, Lohnkontenabfrage::Monatssumme> geringfuegigeMonate;
    std::vector<Lohnkontenabfrage::Maluszeile> malus;
    std::map<int, int> betriebDesDN;
    QString personalausleihungen;
    Firmenarray<QString> einstellungen;  // option texts of the firm rows
    Firmenarray<QString> firmennamen;
    bool neugruendung = false;           // the month lies in the firm's new-foundation period
    double krankenscheingebuehrenAlt = 0;
    // The effective SV group of a row in a month (0: the accounting month); by default the age rules
    // of basKrankenkassen (the older ones for rows of a program version below 20073).
    std::function<int(const Lohnkontenabfrage::Zeile&, int monat)> svGruppe;
};

// Whether marginal employees are settled with the health insurer yearly (position 31 of the
// settings row: F, or 1 without a firm filter).
bool JaehrlichVerrechnen(const Eingaben& e);

// Computes the levies, fills `beleg.abgabeBetrag`, `abgabenblock`, `abgaben` (with their cost-centre
// sub-lines), `basen`, `zahlbetraege` and the sums, using the cost-centre state `v` of the voucher.
void Berechnen(const Eingaben& e, const Buchungsmaske::Abgabekonten& konten, Kostenstellenverteilung& v,
               Buchungsbeleg::Beleg& beleg);

} // namespace Abgaben
