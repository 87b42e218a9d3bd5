#pragma once
// The posting voucher of the accounting month: the month's `Lohnkonten` rows summed per voucher
// pay-type number (1 to 59 the folder's pay types, 100 to 125 the fixed gross items, 200 to 211 the
// deductions), each number's sum posted on the mask line that lists it, the "N E T T O" line, the
// cost-centre sub-lines, and the levy block (Abgaben).
//
// BuchungsbelegBerechnen is a pure function of the rows, the mask as it stands in the window (saved
// or not) and the options; DatenLesen reads what it needs from the folder database.
#include "monthend/Abgaben.h"
#include "monthend/Belegmodell.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Buchungsvorgaben.h"
#include "monthend/Lohnkontenabfrage.h"

namespace Buchungsbeleg {

struct Eingaben {
    std::vector<Buchungsmaske::Maskenzeile> maske;
    Buchungsmaske::Abgabekonten abgabekonten;
    Buchungsvorgaben::KostenstellenPaare kostenstellenKonten;  // the five accounts with their rates
    Abgaben::Eingaben abgaben;  // rows, group, firm filter, single cost centre and the levy data
};

// The numbers a mask line may carry: 1 to 149, 200 to 209 and 211.
bool Zuordenbar(int nummer);

// The voucher pay-type numbers of one row with their amounts, before any share is taken
// (for the lists; each pair is number and amount, in the order they are booked).
std::vector<std::pair<int, double>> Buchungsbetraege(const Lohnkontenabfrage::Zeile& z);

// Computes the voucher.
Beleg BuchungsbelegBerechnen(const Eingaben& e);

// Reads the rows and data of the accounting month (gAbrechnungsjahr, gAbrechnungsmonat) for a
// group (0 all, 1 workers, 100 salaried), a firm filter and a single cost centre; the firm settings,
// the leasing records and the new-foundation flag come from the open folder's memory, the fees of
// years before 2006 from the fee file. Throws DatenbankFehler.
Abgaben::Eingaben DatenLesen(int gruppe, int betrieb, int kostenstelle);

} // namespace Buchungsbeleg
