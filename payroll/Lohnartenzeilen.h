#pragma once
// The lines of the firm's own pay types in the payroll window ("Lohnarten:" on page "&DN/Bezug"):
// up to nine lines of pay-type number, name, quantity, rate and sum in the run state's grid rows
// (z.fgrLohnarten, rows 1 to 9, row 10 the total), and the entry panel lying over the current row
// where the user types a line. The window shows the rows and the panel; these rules decide what
// goes into them, so they run and are tested without widgets.
//
// A line of a mileage allowance is priced by Kilometergeld (accounts/Kilometergeld.h), the one
// rule that the entry, the employee load and the account loader share.
#include "accounts/Kilometergeld.h"

#include <QString>

class LohnlaufZustand;

namespace Lohnartenzeilen {

inline constexpr int ErsteZeile = 1;
inline constexpr int LetzteZeile = 9;
inline constexpr int Summenzeile = 10;
inline constexpr int HoechsteLohnart = 59;   // the firm's own pay types are 1 to 59

// The entry panel `pic`: one text per column of the grid, and whether the rate may be typed.
struct Eingabezeile {
    QString Lohnart;       // txtLohnart, column 0
    QString Bezeichnung;   // txtBezeichnung, column 1
    QString Menge;         // txtMenge, column 2
    QString EPreis;        // txtEPreis, column 3
    QString Summe;         // txtSumme, column 4
    bool EPreisAktiv = true;
    bool operator==(const Eingabezeile&) const = default;
};

// The pay-type number of a text: the value of its leading digits (0 for an empty text).
int LohnartNummer(const QString& text);
// The catalogue's name of a number (gLohnartBezeichnung); empty for 0 and above 73, which have no
// slot in the catalogue.
QString LohnartBezeichnung(int nummer);
// Whether the number field may be left: an empty field or 0, or a number from 1 to 59 that names
// a pay type of the catalogue. Numbers from 60 on are refused although 60 to 73 have names: they
// are the hours' pay types, which a stored line could not hold.
bool LohnartZulaessig(const QString& text);
// The number as the field shows it after leaving: two digits ("07") for a number above 0, the
// text unchanged otherwise.
QString LohnartFormatieren(const QString& text);

// A change of the number: the panel's name is the catalogue's.
void LohnartGeaendert(Eingabezeile& panel);

// The line sum of the panel: quantity × rate, a mileage rate priced exactly, rounded commercially,
// into panel.Summe (a blank, then "#,##0.00"; a single blank for 0). While the window takes typed
// changes (z.mEreignisseAktiv 1) the quantity, the rate as typed and the sum go into grid row
// `zeile`; the total row always receives the sum of rows 1 to 9. The rate is typeable exactly when
// the quantity is not 0.
void LohnartSummeBerechnen(LohnlaufZustand& z, Eingabezeile& panel, int zeile);

// The head of the line (the quantity field gets the focus): number and name into row `zeile` when
// the number is above 0.
void ZeilenkopfSchreiben(LohnlaufZustand& z, const Eingabezeile& panel, int zeile);

// The line transfer between the panel and the grid. `richtung` 0 only loads row `zeile` into the
// panel; 1 stores the panel into the row and moves one row down, 2 stores and moves one row up,
// never beyond rows 1 and 9 (the total row 10 is never current: it counts as row 9). The loaded
// panel shows the catalogue's name and its own line sum; loading writes no row and leaves the
// window taking typed changes (z.mEreignisseAktiv 1).
void LohnartenzeileUebertragen(LohnlaufZustand& z, Eingabezeile& panel, int& zeile, int richtung);

// The total of column 4 of rows 1 to 9, formatted.
QString Gesamtsumme(const LohnlaufZustand& z);

} // namespace Lohnartenzeilen
