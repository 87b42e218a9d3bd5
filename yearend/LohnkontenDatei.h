#pragma once
// The payroll-account data file "Lohnkonten<year>.txt": Windows-1252, CR LF, one line per
// employee, month and Art code whose value is not 0, fields separated by TAB:
//   DN-Nr. | Zu- und Vorname | Vers.Nr. | [Besch.Nr.] | Monat | Art | Bezeichnung | Anzahl | Betrag
// Fields 1 to 7 are followed by a TAB; "Anzahl" is "#,##0.00" (for Art 280 to 301 a whole number)
// followed by a TAB, the TAB alone for 0; "Betrag" is the amount rounded to cents, empty for 0, and
// ends the line. Art 282 carries the contribution-group code in "Anzahl" and ends there.
//
// The accounts are those marked in the employee pick list of the payroll-account window; the
// selection rules (firm, exit, combined re-entries) are those of the print run.
#include "yearend/Artkatalog.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class Datenbank;
class QIODevice;

namespace LohnkontenDatei {

// One row of the pick list: employee number (row data), column 2 ("1 (01-12)"), column 3 (exit
// date or empty), column 4 (firm number or "Muster"), column 5 ("Ja" / "Nein").
struct Auswahlzeile {
    int dnNummer = 0;
    QString beschaeftigung;
    QString austritt;
    QString betrieb;
    QString drucken;
};

struct Auftrag {
    int jahr = 0;
    int betrieb = 0;            // 0: every firm
    int vonMonat = 1, bisMonat = 12;
    bool ohneAusgeschiedene = false;   // "&Ausgeschiedene DN nicht drucken": also adds "Besch.Nr."
    bool wiedereintritteZusammenfassen = false;
    Artkatalog::Gruppen gruppen;
    std::vector<Auswahlzeile> zeilen;
};

// What the file needs of an employee.
struct Dienstnehmer {
    QString name;               // surname, blank, first name
    QString versicherungsnummer;
    double kirchenbeitrag = 0;  // church contribution of the year
    int beschaeftigungNummer = 0;  // the current employment
};
using Dienstnehmerquelle = std::function<Dienstnehmer(int dnNummer, int jahr)>;
// From the employee index and the year entry of the open folder.
Dienstnehmer DienstnehmerAusIndex(int dnNummer, int jahr);
// The contribution-group code of Art 282 for a row (the age rules by the row's program version).
using Gruppencodequelle = std::function<QString(const Artkatalog::Zeile&)>;
QString GruppencodeDerZeile(const Artkatalog::Zeile& z);

// The month range of the fields: 0 as first month is 1; a last month below the first is 12.
void MonateBereinigen(int& von, int& bis);
// Whether a pick-list row is marked ("J" first).
bool Markiert(const Auswahlzeile& z);
// Whether any row is marked.
bool EtwasMarkiert(const std::vector<Auswahlzeile>& zeilen);

QString Kopfzeile(bool mitBeschaeftigung);
// The lines of one row's values after the line prefix (fields 1 to 5 with their TABs).
QString Zeilen(const QString& praefix, Artkatalog::Werte w, const Artkatalog::Bezeichnungen& b, bool diverses,
               const QString& gruppencode);

// The file's bytes for the marked accounts, rows read with bound values ordered by employment and
// month. Throws DatenbankFehler.
QByteArray Inhalt(Datenbank& db, const Auftrag& a, const Artkatalog::Bezeichnungen& b,
                  const Dienstnehmerquelle& dn = DienstnehmerAusIndex,
                  const Gruppencodequelle& code = GruppencodeDerZeile);
// The rows of one account, read with bound values ordered by employment and month: one employment
// (beschaeftigung > 0) or all of the year (0); the month condition only when the range is not 1 to 12.
// Throws DatenbankFehler.
QString Abfragetext(bool alleBeschaeftigungen, bool monatsfilter);
std::vector<Artkatalog::Zeile> KontozeilenLesen(Datenbank& db, int dnNummer, int jahr, int beschaeftigung, int von,
                                                int bis);
// Written beside the target and renamed when complete. Throws Pfade::Dateifehler, DatenbankFehler.
void Schreiben(const QString& pfad, const QByteArray& inhalt);
// The file's bytes written to `ziel` account by account, as each account is read: the whole
// file never stands in memory. Throws DatenbankFehler, Pfade::Dateifehler when `ziel` refuses bytes.
void Ausgeben(Datenbank& db, const Auftrag& a, const Artkatalog::Bezeichnungen& b, QIODevice& ziel,
              const Dienstnehmerquelle& dn = DienstnehmerAusIndex, const Gruppencodequelle& code = GruppencodeDerZeile);
// The file of the marked accounts written streaming to `pfad` through the one writer (piece by
// piece, owner-only): beside the target and renamed when complete, so a failure keeps a file that
// was there and leaves nothing beside it. Throws Pfade::Dateifehler, DatenbankFehler.
void Schreiben(Datenbank& db, const QString& pfad, const Auftrag& a, const Artkatalog::Bezeichnungen& b,
               const Dienstnehmerquelle& dn = DienstnehmerAusIndex, const Gruppencodequelle& code = GruppencodeDerZeile);

} // namespace LohnkontenDatei
