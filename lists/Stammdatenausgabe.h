#pragma once
// The master data of listed employees as a TAB-separated text file for a spreadsheet: the header
// and the line of an employee are pure functions of his row, his workplace, his year values and
// the statutory look-ups; the run reads the rows of the given numbers through one connection and
// writes the file beside the target, renaming it only when it is complete.
//
// Every cell is followed by a TAB and every line by CR LF, in Windows-1252. A TAB, CR or LF inside
// a stored text becomes a blank, so no text can shift the later columns; a text cell (never an
// amount, date or number) that begins with "=", "+", "-" or "@" gets a leading apostrophe, so a
// spreadsheet shows it as text instead of evaluating it.
#include "masterdata/StammdatenZeile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

class clsArbeitsstaette;

namespace Stammdatenausgabe {

// The 19 groups of columns in file order.
enum Gruppe {
    Anschrift, Versicherungsnummer, Beschaeftigungsart, EinAus, BezugNeuerBezug, Krankenkasse, Beschaeftigt,
    Steuern, Freibetraege, Ueberstunden, Kostenstellen, Zahlung, Sachbezug, Altersteilzeit, Einbehalte,
    Lohnarten, SZ, Notizen, Lehrzeit,
    kGruppenAnzahl
};

struct Auswahl {
    std::array<bool, kGruppenAnzahl> gruppen{};
    // One line per employment period of the year with its days; only the groups up to the entry
    // and exit dates are written.
    bool mitWiedereintritten = false;
    static Auswahl Alle();
};

// The year values the tax, allowance and special-payment groups read (from the year entries).
struct Jahreswerte {
    int anzahlKinder = 0;
    double freibetragsbescheid = 0;
    double kirchenbeitrag = 0;
    double vorbezuegeLaufend = 0;
    double vorbezuegeSZ = 0;
    double vorbezuegeFreiwilligeAbfindungen = 0;
};

// The statutory look-ups of an employee for the accounting month.
struct Nachschlagewerte {
    QString svGruppe;         // the code of the group by age
    QString staat;            // the country's full name, empty for a number without entry
    int lehrlingsgruppe = 0;       // the apprentice group of the month, 0 for none
    QString lehrlingsgruppeCode;  // its code
};

struct Eingaben {
    const StammdatenZeile* zeile = nullptr;
    const clsArbeitsstaette* arbeitsstaette = nullptr;  // none: the workplace cells stay empty
    Jahreswerte jahreswerte;
    Nachschlagewerte nachschlagen;
    int abrechnungsjahr = 0;
};

// The header cells of the chosen groups.
QStringList Kopfzellen(const Auswahl& auswahl);
// The header line (each cell followed by a TAB, then CR LF).
QString Kopfzeile(const Auswahl& auswahl);
// The lines of an employee (each ended by CR LF): one in the normal mode; in the re-entry mode
// one per qualifying employment period of the year, none when no period touches it.
QString Zeilen(const Eingaben& e, const Auswahl& auswahl);

// The new-severance start and base of the row's current employment.
struct Abfertigung {
    QDate ab;
    double basis = 0;
};
Abfertigung AbfertigungNeu(const StammdatenZeile& z);

// The statutory look-ups and the year values of a row for `monat`/`jahr` (reads the employee
// index, the year-entry evaluation and the contribution groups).
Nachschlagewerte Nachschlagen(const StammdatenZeile& z, int monat, int jahr);
Jahreswerte JahreswerteErmitteln(const StammdatenZeile& z, int jahr);

// Writes the file `ziel` for the employees in the given order: the header, then their lines. The
// rows are read from the open folder through one connection, each by its number; a number
// without a row, a database error or a failed write throws, and then the file as it was before
// (or none) stays. The bytes are written beside the target and renamed when complete.
void Ausgeben(const QString& ziel, const std::vector<int>& dnNummern, const Auswahl& auswahl);

// The rows of the explanation grid: a field name alone, or name, TAB, explanation; empty rows
// between the sections.
QStringList Felderliste();

// The enabling of the window's check boxes and the re-entry options.
struct Freigabe {
    bool optionenAktiv = false;     // both options
    bool abhaengigeAktiv = true;    // the 14 groups that the re-entry mode leaves out
    bool abhaengigeLeeren = false;  // untick them
};
// `einAus` ticked, `mit` the re-entry option chosen.
Freigabe GruppenFreigeben(bool einAus, bool mit);
// Whether the group is one of the 14 that the re-entry mode disables.
bool Abhaengig(Gruppe g);

} // namespace Stammdatenausgabe
