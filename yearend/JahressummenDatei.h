#pragma once
// The rows the annual sums show, in the order of the print and of the data file, and the
// annual-sums data file "Jahressummen<year>.txt": Windows-1252, lines ending in CR LF, 14 fields
// each followed by one TAB (the caption, the twelve months, the sum), amounts "#,##0.00" in the
// program's Austrian format and empty for 0.
//
// Sections in a fixed order whatever the order of the boxes: pay items 0 to 47, the pay types
// named in the catalogue, items 48 and 49 (always), special payments, bases (50 to 52 always),
// deductions and levies (the captioned items below 67 always). A row of a section is shown when
// one of its twelve months is not 0, unless it is shown always.
#include "yearend/Jahressummen.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace JahressummenDatei {

// The four groups the window's boxes choose.
struct Auswahl {
    bool bezuegeUndLohnarten = true;
    bool sonderzahlungen = true;
    bool bemessungen = true;
    bool einbehalte = true;
};

enum class Zeilenart { Posten, Lohnart, Sonderzahlung };
struct Ausgabezeile {
    Zeilenart art = Zeilenart::Posten;
    int nummer = 0;
    QString bezeichnung;  // item caption, "07 Name" for a pay type, the kind's caption
    Jahressummen::Monate werte{};
};
struct Abschnitt {
    QString ueberschrift;  // "Bezüge und Lohnarten:", "Sonderzahlungen:", "Bemessungen:", "Einbehalte:"
    std::vector<Ausgabezeile> zeilen;
};

// The ticked sections with their shown rows. Pay-type captions from gLohnartBezeichnung.
std::vector<Abschnitt> Abschnitte(const Jahressummen::Tabellen& t, const Auswahl& a);

// The sum of the twelve months, rounded to cents (a row whose months cancel sums to 0).
double Jahressumme(const Jahressummen::Monate& m);

// The file's bytes.
QByteArray Inhalt(const Jahressummen::Tabellen& t, const Auswahl& a);

// Writes the file into a temporary file beside `pfad` and renames it into place when complete: a
// failure keeps the previous file. Throws Pfade::Dateifehler (a vb::Laufzeitfehler).
void Schreiben(const QString& pfad, const Jahressummen::Tabellen& t, const Auswahl& a);

} // namespace JahressummenDatei
