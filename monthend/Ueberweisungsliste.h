#pragma once
// The transfer list: one entry of two lines per payee marked for transfer with a positive amount
// (employee number, name and address, bank code, account number, amount in bold, purpose), on A4
// portrait pages with a frame and column rules, the running sum carried from page to page with
// "Übertrag:" and the total under "Summe:". Drawn on any print control, preview or paper.
//
// A paying bank named "Ü" prints the list only: its name, bank code and account are dotted lines
// to be filled in by hand, and the line of dates and file name is left out.
#include "Grundlagen/Druckstand.h"
#include "masterdata/Firmenbanken.h"

#include <QString>

#include <cstdint>
#include <vector>

class OrvDrucker;

namespace Ueberweisungsliste {

struct Zeile {
    QString dnText, name, anschrift, betrag, zweck, mark;  // the grid's columns 0 to 5
    int64_t blz = 0;
    QString kontonummer;
};

struct Kopf {
    Firmenbanken::Bank bank;
    QString ausstellungsdatum, abbuchungsdatum, dateiname;
    QString verwendungszweck;  // the general purpose for entries without one of at least 2 characters
    int firma = 21;            // the firm index of the firm line (21: the whole enterprise)
};

// Draws the whole list on a job already started; the total printed.
double Zeichnen(OrvDrucker& dru, const std::vector<Zeile>& zeilen, const Kopf& k);

// Starts the job (A4 portrait, Arial, preview at 85 %), draws and ends it. False when the job
// could not be started (no printer: after the message of the print layer; `summe` is then 0) or
// could not be sent (its PDF file not written, after the job's message).
bool Drucken(OrvDrucker& dru, bool vorschau, const std::vector<Zeile>& zeilen, const Kopf& k, double& summe);

// What a print of the list shows, part by part: the paying bank line (the file also carries its
// identifiers), the two dates, the file name, the general purpose, and the payees (every row of
// the grid with its bank code and account; the grid's order is no part, sorting it pays nothing
// else). The payment slips show the bank, the purpose and the payees (`mitKopf` false).
Druckstand::Stand Stand(const std::vector<Zeile>& zeilen, const Kopf& k, bool mitKopf = true);
// The box of the file's button when the list printed last no longer shows what the file would
// carry, and of the slips' marking when the slips printed last no longer show what it would mark:
// what changed, then what to print again.
QString NeuerDruckText(bool zahlscheine, const QStringList& abweichungen);

// The title of the cash list: "Bar ausbezahlte Löhne/Gehälter Monat: 3 Jahr: 2010".
QString Bartitel(int monat, int jahr);

} // namespace Ueberweisungsliste
