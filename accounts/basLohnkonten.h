#pragma once
// The stored payroll months read back: the pay-line text of a `Lohnkonten` row parsed into its
// lines, one employment's year loaded into month records, an employee's year summed over his
// employments, and the cost-centre section of a stored month read and written.
//
// The payroll run, the gross and net lists, the letters and the payroll-account window use these;
// they read, except KostenstellenSpeichern, which rewrites section 0 of one month's `DiverseDaten`.
//
// Amounts are double. Texts of whole hundredths become amounts through basLohn::CentInBetrag; a
// line's amount is quantity x rate, rounded commercially (basSubAllg::KaufmaennischRunden).
#include "accounts/LohnkontoMonat.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

class Datenbank;

namespace basLohnkonten {

// ---- Pay-line list (column `Lohnarten`)
//
// The text is a sequence of items, each closed by "#"; inside an item the fields are separated by
// "*": the pay-type number, the quantity in hundredths, the rate in hundredths (from pay type 200
// on: the amount, then empty, a benefit's name or days x 100). "X" stands for no line.
// Example: "12*1000*1550*#201*4520**#" = pay type 12, 10 units at 15.50; overtime 201 of 45.20.

struct Lohnartzeile {
    int Nummer = 0;     // pay-type number
    double Menge = 0;   // field 2 / 100 (from 200 on: the amount of the item)
    double Satz = 0;    // field 3 / 100, after the mileage rule
    double Betrag = 0;  // Menge x Satz, rounded commercially
    bool operator==(const Lohnartzeile&) const = default;
};
using Lohnartzeilen = std::vector<Lohnartzeile>;

// The lines of a pay-line text, in stored order.
// - A text shorter than 3 characters ("X", "") gives no line; an item without its closing "#" is
//   ignored; only the first three fields of an item are read; a field that is no number reads 0.
// - With `alleGruppen` false a pay type below 60 of catalogue group 4 ("Sonstige") is left out.
// - Mileage rule: a pay type below 60 whose catalogue name begins with "K" or "k" and whose rate
//   is 35 or 37 cents gets 0.356 or 0.376 (Kilometergeld::Rechensatz).
// There is no limit to the number of lines (the payroll run writes up to 41).
// Reads the pay-type catalogue (gLohnartGruppe, gLohnartBezeichnung) of the open folder.
Lohnartzeilen LohnartenZerlegen(QStringView text, bool alleGruppen);

// ---- One employment's year

// Fills `lohnkonto` (made empty first, also when nothing is found) with the months of employee
// `dnNummer` in `jahr`, for his current employment (gDNBeschaeftigungNummer), read on the caller's
// connection `verbindung` without the folder lock; rows are taken in the order of their ID, a later
// row of the same month replacing what an earlier one set.
// Besides the columns: `SVTage` -1 is held as 0; `Einstellungen` is the stored text followed by
// "0000", cut to 71 characters; a deduction without amount has no text; the pay lines are spread
// into their slots (all groups); a pay line outside the slots is skipped, a tenth user line too;
// with hours of kind 8 (`StundenMenge`[8] > 0) the days of partial pay slot 1 come from the column
// `TageTeilentgelt`; the overtime rates are derived from the overtime bases.
// `Mitarbeitervorsorgebeitrag` and the reduction-band members stay 0.
// Throws DatenbankFehler.
void LohnkontoLaden(LohnkontoJahr& lohnkonto, int jahr, int dnNummer, Datenbank& verbindung);

// ---- An employee's year over his employments

// The month totals of the pay lines, indexed [slot][month 1 to 12]; column 0 of each stays 0.
struct LohnkontoBetraege {
    static constexpr int LohnartSlots = 61;  // pay types 0 to 60 (lines below 60)
    std::array<std::array<double, 13>, LohnartSlots> Lohnarten{};
    std::array<std::array<double, 13>, lohnkonto::AnzahlStundenarten> Stunden{};  // pay lines 100..108
    std::array<std::array<double, 13>, lohnkonto::AnzahlZusatzzeilen> Zusatz{};   // pay lines 300..310
    bool operator==(const LohnkontoBetraege&) const = default;
};

// How a column of a row goes into the summed month.
enum class Summenregel {
    Addiert,             // member plus column
    AddiertOhneMinusEins,// `SVTage`: a row with -1 adds nothing
    AddiertMitVorher,    // `BemessungSVlfd`: plus the column and plus `BemessungSVVorher`
    SpaeteresDatum,      // the column replaces an earlier date
    LetzteZeile,         // the row read last wins
    EinbehaltText,       // emptied per row, then the row's text where the summed amount is not 0
};
struct Summenspalte {
    QString spalte;
    Summenregel regel;
};
// Every column the summing loader reads, with its rule, in the order they are applied. Members of
// the record that no entry names stay as the caller passed them.
const std::vector<Summenspalte>& Summenspalten();

// Adds employee `dnNummer`'s months of `jahr` into `lohnkonto` and `betraege` (the caller passes
// them empty or holding sums to add to), over all employments (`beschNr` 0) or employment
// `beschNr` alone. Rows are read in the order of employment number and ID, so that the members
// taken from the last row come from the latest employment's latest row. The pay lines are parsed
// without the pay types of group 4: lines below 60 add their amount to betraege.Lohnarten, 100 to
// 108 to betraege.Stunden, 300 to 310 add their quantity (the item's amount) to betraege.Zusatz,
// 500 and 501 their quantity to `TeilentgeltBetrag`, 510 sets `Lohnausgleich`; others are skipped.
// When `krankenkassendaten`[0] is "A", it receives the fund, its account number and the SV group
// of the year's last month that has a fund (unchanged when no month has one).
// Reads on a connection of its own to gVerbindungOrdnerDB under the folder's write lock when it can
// be had (a folder kept by another station is read without it, and a lock this station held before
// stays with its holder); it is given back on every path. Throws DatenbankFehler.
void LohnkontoSummeLaden(int dnNummer, int beschNr, int jahr, LohnkontoSummeJahr& lohnkonto,
                         LohnkontoBetraege& betraege, std::array<QString, 3>& krankenkassendaten);
void LohnkontoSummeLaden(int dnNummer, int beschNr, int jahr, LohnkontoSummeJahr& lohnkonto,
                         LohnkontoBetraege& betraege);

// ---- Cost-centre section of `DiverseDaten` (section 0)
//
// `DiverseDaten` holds sections each followed by "#". Section 0 is a list of fields separated by
// "+": 0 the employer's costs on current pay in cents, 1 those on special payments, 2 the month's
// hours in hundredths (written by the payroll run, empty for 0), 3 to 5 empty, then pairs of a
// cost-centre number and its percentage x 100, each field followed by "+":
// "65000++16800++++12+5000+15+5000+".

struct Kostenstellenanteil {
    int Nummer = 0;        // cost-centre number
    double Prozent = 0;    // percentage (stored x 100)
    bool operator==(const Kostenstellenanteil&) const = default;
};

// The pairs of section 0 whose number is above 0, in stored order.
std::vector<Kostenstellenanteil> KostenstellenLesen(const QString& diverseDaten);

// `diverseDaten` with section 0 rewritten: its fields 0 to 2 as stored (empty when the stored
// section is shorter), three empty fields, then `anteile` in the given order (number without
// leading zeros, percentage x 100 as a whole number, halves to even); the sections 0 to 7 each
// followed by "#" (missing ones empty, those from 8 on dropped).
QString KostenstellenEinsetzen(const QString& diverseDaten, const std::vector<Kostenstellenanteil>& anteile);

// Whether the percentages add up to 100, compared in whole hundredths (33.33 + 33.33 + 33.34 does;
// 40 + 35 + 24 does not).
bool ProzentsummeVollstaendig(double summe);

// Stores `anteile` into section 0 of the stored month (employee, year, month, employment): the
// first such row by ID is read and updated with one bound statement in one transaction. False
// when there is no such row (nothing written). Throws DatenbankFehler.
bool KostenstellenSpeichern(int dnNummer, int jahr, int monat, int beschNr,
                            const std::vector<Kostenstellenanteil>& anteile);

} // namespace basLohnkonten
