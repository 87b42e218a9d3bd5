#pragma once
// Changing the payroll month, the payroll year or the firm: what the OK of the month, year and
// firm dialog applies. The dialog only collects the three values; this module stores them in the
// folder, compacts the folder database once per program year, refreshes the displays and reopens
// the folder when the firm or the year changed.
#include <QString>
#include <cstdint>
#include <functional>

namespace MonatJahrBetrieb {

struct Auswahl {
    int16_t monat = 0;
    int16_t jahr = 0;
    int16_t betrieb = 0;  // 0: the whole enterprise
};

struct Ergebnis {
    bool komprimiert = false;      // the folder database was compacted
    bool archivCGewuenscht = false; // the month changed in a firm that keeps the internal backup C
    bool neuGeoeffnet = false;     // the folder was opened again (firm or year changed)
    // A compaction that failed: the old file stays and the other steps have run; the caller tells it.
    QString komprimierungsfehler;
    // An archive C that could not be written: the previous one stays; the caller tells it.
    QString archivfehler;
};

inline constexpr const char* kKomprimierungText = "Komprimiere die Datenbank. Etwas Geduld bitte ...";

// What the apply tells the windows: the help box of the dialog (the compaction text) and the
// toolbar displays of the main window. Both may be empty.
struct Dienste {
    std::function<void(const QString&)> hinweisZeigen;
    std::function<void()> anzeigenAktualisieren;
};

// The payroll window registers its refresh (period label and the list of employees already paid)
// while it is open; it is called with the new month after every apply.
void AbrechnungsfensterSetzen(std::function<void(int16_t monat)> aktualisieren);

// Writes the internal backup C of the open folder to `archiv`: the folder database and the folder
// status file of the working directory, read under the folder's write lock (no other station
// writes meanwhile), into a new archive renamed over the old one. False when another station keeps
// the lock (the lock has told the user); throws OrvFehler when a file cannot be read or written.
bool ArchivCSchreiben(const QString& archiv);

// Replaces the writer of the backup C (ArchivCSchreiben unless set), for tests.
void ArchivCSchreiberSetzen(std::function<void(const QString& archiv)> schreiben);

// Test support: the compaction of the folder database (DatenbankKomprimieren unless set), so that
// a test can make it fail; empty restores the default.
void KomprimiererSetzen(std::function<void(const QString& pfad)> komprimieren);

// The internal backup archive of state C of folder `ordner`, relative to the working directory:
// "IntSicherung/E007C.SIC", for the payroll year 2001 "IntSicherung/007C.SIC".
QString ArchivCName(int16_t ordner, int16_t jahr);

// The period as the toolbar shows it: "06/2010".
QString Periodentext(int16_t monat, int16_t jahr);

// The dialog's field rules: month 1 to 12; year 2001 to the program year and not below the
// earliest year a reorganisation of the master data left; firm 0 to 21.
bool MonatGueltig(int16_t monat);
bool JahrGueltig(int16_t jahr);
bool BetriebGueltig(int16_t betrieb);
// Why the dialog refuses a month ("" for a month it takes).
QString MonatFehler(int16_t monat);

// The text under the fields: up to which year this version serves, and the earliest year.
QString Hinweistext();

// The answer Yes to the new-firm question: `betrieb` becomes the current firm and is stored in
// row 1; month and year stay, and the folder is not reopened. Throws DatenbankFehler.
void NeuenBetriebSpeichern(int16_t betrieb);

// Applies a valid choice to the open folder. Throws DatenbankFehler when rows 1 and 4 cannot be
// written (they are written in one transaction, so they stay as they were) or when the reopening
// fails; a failed compaction is returned in the result.
Ergebnis Uebernehmen(const Auswahl& auswahl, const Dienste& dienste = {});

} // namespace MonatJahrBetrieb
