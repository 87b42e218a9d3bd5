#pragma once
// The transfer list: one entry of two lines per payee marked for transfer with a positive amount
// (employee number, name and address, bank code, account number, amount in bold, purpose), on A4
// portrait pages with a frame and column rules, the running sum carried from page to page with
// "Übertrag:" and the total under "Summe:". Drawn on any print control, preview or paper.
//
// A paying bank named "Ü" prints the list only: its name, bank code and account are dotted lines
// to be filled in by hand, and the line of dates and file name is left out.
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

// The title of the cash list: "Bar ausbezahlte Löhne/Gehälter Monat: 3 Jahr: 2010".
QString Bartitel(int monat, int jahr);

} // namespace Ueberweisungsliste
