#pragma once
// The workplace list and its edit dialog without the windows: the rows of the list grid and of
// its print grid, the print layout, the checks of the dialog's save, and the delete of a workplace
// that no firm, employee or advance registration uses.
#include "masterdata/clsArbeitsstaette.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Arbeitsstaetten {

// The list grid: PLZ, Ort, GKZ, Straße, Gemeinde, then the hidden sort column (its values are
// written by the header-click sort) and the hidden row-code column.
inline const QString kListeFormat =
    QStringLiteral("<PLZ      |<Ort                     |<GKZ      |<Straße                 |<Gemeinde    ||");
// Every visible column sorts: postcode and code as numbers, the names without regard to case.
inline const QString kListeTag = QStringLiteral("Sort0/N<Sort1/S<Sort2/N<Sort3/S<Sort4/S<SORT#");
// The print grid (filled only to print).
inline const QString kDruckFormat = QStringLiteral(
    "<GKZ    |<PLZ      |<Ort                     |<Straße                 |<Nr. von|<Nr. bis|<Stiege|<Tür/Top|"
    "<Politische Gemeinde    |");
inline const QString kDruckTag = QStringLiteral("<Sort0/D#");

// One row of the list grid: the TAB-separated cells and the workplace's number (the row data).
struct Listenzeile {
    QString zellen;
    int32_t id = 0;
};
// The code as the list shows it: its text, empty for none.
std::vector<Listenzeile> ListenZeilen(const std::vector<clsArbeitsstaette>& liste);
// The print grid's rows: code, postcode, town (20 characters), street (25), house numbers,
// staircase, door, political municipality (35).
QStringList DruckZeilen(const std::vector<clsArbeitsstaette>& liste);
// The layout text of the landscape print (elements 0 to 15).
QStringList DruckLayout();

// ---- The edit dialog's save

inline const QString kPLZZuKurz = QStringLiteral("Die PLZ ist zu kurz.");
inline const QString kKennzifferFuenfstellig = QStringLiteral("Gemeindekennziffer muss 5stellig sein.");
inline const QString kGemeindeFehlt = QStringLiteral(
    "Die Politische Gemeinde bzw. Staat wenn Arbeitsstätte im Ausland, muss vorhanden sein.");

struct Pruefergebnis {
    QString meldung;  // empty: the save may follow
    QString fokus;    // the field that gets the focus
    bool ok() const { return meldung.isEmpty(); }
};
// The checks in their order; the first failing one decides.
Pruefergebnis EingabePruefen(const QString& plz, const QString& gemeindekennziffer, const QString& politischeGemeinde);

// ---- Deleting

inline const QString kLoeschFrage = QStringLiteral("Möchten Sie die ausgewählte Arbeitsstätte wirklich löschen?");
inline const QString kZugeordnet = QStringLiteral("Die Arbeitsstätte ist zugeordnet und kann somit nicht gelöscht werden.");

enum class Loeschergebnis {
    Geloescht,
    Zugeordnet,  // a firm row, an employee or an advance registration uses it: nothing deleted
    Fehler,      // a database error (or no such row): nothing deleted; `fehlernummer` for the message
};
struct Loeschung {
    Loeschergebnis ergebnis = Loeschergebnis::Fehler;
    int16_t fehlernummer = 0;
};
// Checks the three references and deletes the row in one write transaction, so that a station that
// assigns the workplace meanwhile waits for it and is not left pointing to a deleted row.
Loeschung ArbeitsstaetteLoeschen(int32_t id);

// ---- Hints

inline const QString kListeHinweis = QStringLiteral(
    "Klicken Sie auf \"Hinzufügen\", wenn Sie eine neue Arbeitsstätte erfassen wollen! Die Angaben werden für "
    "STATISTIK AUSTRIA benötigt und sind am 31. Dezember bzw. am letzten Beschäftigungstag verpflichtend zu melden!");
// Shown on entering the code or the political municipality, and kept from then on.
inline const QString kGemeindeHinweis = QStringLiteral(
    "Die [Gemeindekennziffern] und [Politischen Gemeinden] finden Sie auf der Webseite von STATISTIK AUSTRIA "
    "(<www.statistik.at>) unter \"Gemeinden\".");

} // namespace Arbeitsstaetten
