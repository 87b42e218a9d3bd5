#pragma once
// The payroll account row a stored run leaves behind (`Lohnkonten`, one row per master-data row,
// year, month and employment): every column's value from the computed month, the run's state and
// the folder's values, the three packed texts (`Einstellungen`, `DiverseDaten`, `Lohnarten`) and
// the list of proposed pay types, and the row found or added in the caller's transaction.
//
// Building the row changes the month record as the run keeps it afterwards: the back pay is added
// to the SV bases, the DB and DZ bases are cleared in a new-foundation period, an employee of
// employment kind 23 has his month emptied after the employer-levy columns, the garnishment of an
// earlier special-payments run is added, and the special-payment gross is recomputed.
#include "accounts/LohnkontoMonat.h"
#include "payroll/Kostenstellen.h"

#include <QString>
#include <array>

class Datenbank;
class LohnlaufZustand;
struct LohnartenZeile;
namespace AbrechnungsfensterRegeln { struct Fensterwerte; }

namespace Lohnkontozeile {

// The row as it will be written: every column in the member of its name (`ID` stays 0), the
// pay-line text, and the proposed pay types for the master data.
struct Zeile {
    LohnkontoMonat werte;
    QString lohnarten;
    QString vorschlaege;   // 18 characters
};

// The kind of the run ("1" to "4") from the month as the calculation left it and the kind of the
// month's earlier store (the record's `Bearbeitungsart`, "" when none).
QString Bearbeitungsart(const LohnkontoMonat& m);

// Back pay kind of the settings text: 0 none or ordinary, 1 "Vergleich", 2 "Insolvenz".
int Nachzahlungsart(const LohnlaufZustand& z);

// The settings text: the first 50 characters of the month's settings, then 23 positions of the
// run's switches (73 characters when the first part is whole).
QString EinstellungenText(const LohnlaufZustand& z, int nachzahlungsart);

// The miscellaneous data: employer shares, hours and cost centres; entry and exit day numbers
// when the employee leaves in the month; the employee-provision amount; the two starts of a claim.
// Rounds the employer shares of the state to cents, as they are kept after the store.
QString DiverseDatenText(LohnlaufZustand& z, const Kostenstellen::Raster& kostenstellen);

// The pay-line text of a month ("X" without lines). The names of the benefits in kind go in
// with "*" and "#" turned into a blank, so their item keeps its fields.
QString LohnartenText(const LohnkontoMonat& m, const std::array<QString, 3>& sachbezugNamen);

// The proposed pay types: the numbers of rows 1 to 9 of the pay-type grid, each not 0 as two
// digits, filled with "0" to 18 characters.
QString Vorschlagsliste(const std::array<LohnartenZeile, 11>& fgrLohnarten);

// The whole row of the month being settled (z.Monat()), for employee z.mDNNummer of the payroll
// year, with the employment and firm of the employee index. Changes the month record and the
// state as the store keeps them (see above).
Zeile Bilden(LohnlaufZustand& z, const AbrechnungsfensterRegeln::Fensterwerte& w);

// Throws OrvFehler naming the first text column whose value is longer than the column allows;
// called before anything is written.
void LaengenPruefen(const Zeile& zeile);
// Throws OrvFehler naming the first number of the packed settings (EinstellungenText) that does not
// fit its fixed width (days abroad 2, severance tax rate 4, SV on back pay 7 digits in cents,
// children 2): a wider or negative value would shift every position behind it. Called before
// anything is written.
void EinstellungenPruefen(const LohnlaufZustand& z);

// Writes the row on the caller's connection (inside its transaction): the first row of the
// master-data row, month, year and employment is overwritten, its three re-roll columns
// (`PendlerfreibetragAufrollung`, `FreibetragsbescheidAufrollung`, `Aufrollung`) left as stored;
// without one a row is added with 0, 0 and "*" there. Returns the ID of an added row, 0 when one
// was overwritten. Throws DatenbankFehler.
int Schreiben(Datenbank& db, const Zeile& zeile);

} // namespace Lohnkontozeile
