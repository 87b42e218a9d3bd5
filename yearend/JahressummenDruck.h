#pragma once
// The printed annual sums: landscape pages with a header (scope and year, folder and firm, the
// twelve month captions), then the chosen groups, each row with its twelve months ("-" for a zero
// month) and on a second line its year total. Drawn on any print control after the standard print
// start (landscape, Arial); positions in millimetres.
//
// Page breaks: after a row whose end lies below 194 mm, and at a group's end below 170 mm; a
// break inside a group goes on without repeating the group's heading. Pages from 2 on carry
// "Seite : " and their number.
#include "yearend/JahressummenDatei.h"

class OrvDrucker;

namespace JahressummenDruck {

// What the header shows.
struct Kopf {
    int jahr = 0;
    int ordner = 0;
    Jahressummen::Gruppe gruppe = Jahressummen::Gruppe::Alle;
    int betriebsfeld = 0;  // the firm field's value as typed (not the firm the sums were taken for)
};

// The right edges of the month columns: 72, 91, ... 281 (element 0 the captions' left edge 15).
double Spalte(int monat);

// Starts the paper job (landscape), named "Jahressummen 2010" after the header's year, so that a
// queue or the PDF device tells it from other prints. False when no printer could be started.
bool Beginnen(OrvDrucker& dru, const Kopf& k);

// Draws the pages on a started job (the job is ended by the caller). Returns the number of pages.
int Zeichnen(OrvDrucker& dru, const Jahressummen::Tabellen& t, const JahressummenDatei::Auswahl& a, const Kopf& k);

} // namespace JahressummenDruck
