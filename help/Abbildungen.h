#pragma once
// The figures of the help texts: the picture database "LohnBilder.mdb" (an SQLite file, table
// HilfeLohnGrafik: Nummer, Grafik = a zip archive with the one member "Temp.Bmp"), kept current
// from the support directory, read without writing anything, and the figure window's placement
// and print measures.
#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace Abbildungen {

inline const QString kDateiname = QStringLiteral("LohnBilder.mdb");
inline const QString kMitglied = QStringLiteral("Temp.Bmp");

// ---- the figure reference in a help text

// The figure number at the caret of a help pane's plain text (`caret` = characters before the
// caret): the first "<Abb." found from the 1-based position caret - 10 counts when it begins at or
// before caret + 1; the number is the value of up to four characters after its "." (a blank
// before the digits is skipped, reading stops at the first non-digit). 0 for none.
int16_t NummerBeiPosition(const QString& text, int caret);

// ---- the picture database

// Where the database is read and refreshed. By default the program directory, or - where the
// program directory is not writable - the program's data directory for the refreshed copy.
struct Orte {
    QString programmverzeichnis;  // with or without trailing separator
    QString datenverzeichnis;     // used when the program directory cannot be written
    QString supportverzeichnis;   // gVerzeichnisse[0]
    bool supportErreichbar = false;  // gSupportverzeichnisDa == -1
    // A server for the program update is set (settings section "Update", "Webserver" or
    // "FTP-Server"); only then do the messages send the user to the update.
    bool updateEingestellt = true;
};
// The places from the running program and the start's values.
Orte OrteDesProgramms();
// Tests put the program and data directories elsewhere (empty: the program's own).
void VerzeichnisseSetzen(const QString& programmverzeichnis, const QString& datenverzeichnis);

// The copy of the database that is read ("" when there is none).
QString Lesekopie(const Orte& orte);
// Whether the support copy replaces the local one: when there is no local copy, or when the local
// file's (year, month) is earlier than the support copy's. A copy older by days of the same month
// stays.
bool ErneuernNoetig(const std::optional<QDate>& lokal, const QDate& support);
// Step before every look-up: copies the support directory's database over the local copy when
// ErneuernNoetig says so (written beside and renamed). A failed copy leaves the local one.
void Aktualisieren(const Orte& orte);

enum class Ergebnis {
    Gefunden,
    KeineDatenbank,    // no copy after the refresh: the critical message
    NichtVorgefunden,  // no row, or a store, archive or picture that cannot be read
};
// Reads figure `nummer` into `bild`.
Ergebnis Laden(const Orte& orte, int32_t nummer, QImage& bild);

// The messages, word for word.
QString KeineDatenbankMeldung(bool supportErreichbar);
QString NichtVorgefundenMeldung();
// Without an update server the messages say what is missing and name no update to fetch it from.
QString KeineDatenbankMeldung(bool supportErreichbar, bool updateEingestellt);
QString NichtVorgefundenMeldung(int32_t nummer, bool updateEingestellt);

// ---- the figure window

// Placement in twips from the picture's size in twips: left 400; top 4850 up to a height of 2430,
// else 7280 - h; width w + 200; height h + 350.
QRect FensterInTwips(int breiteTwips, int hoeheTwips);
// " Abb. Nr. " + number + ": (d)rucken, andere Taste oder Mausklick: Grafik ausblenden".
QString Fenstertitel(int32_t nummer);

// Printed place and size of a picture in mm from its size in mm: scale 1 from a width of 150 mm,
// else 1.1; left 20 mm, or 15 mm above a printed width of 180 mm; top 25 mm.
struct Druckmasse {
    double links = 0, oben = 0, breite = 0, hoehe = 0;
};
Druckmasse DruckmasseFuer(double breiteMm, double hoeheMm);

} // namespace Abbildungen
