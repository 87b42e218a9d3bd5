#pragma once
// The tax wage slips of the employees who left in the month: who gets one (a stored run of the
// month, an employment period ending in the month, not a free service contract or marginal-only kind, taxed by
// the tariff), the L16 records of his employment period built by the annual wage slip's one record
// builder (the period ends on his leaving day), their state in the outbox and queuing them.
//
// One outbox row per employee and record: `Gruppe` 6, `Satzart` 200 (record "01") or 201 (record
// "02"), the record followed by the employer list, `Krankenkasse`/`Kontonummer` the tax office and tax number, `Monat` the month and `Jahr`
// the accounting year, by which the rows are found again. A first row is queued with "##"; writing
// again rewrites the row: "##" when created anew, "#2#" for a correction or a cancellation.
//
// Lies in yearend/ beside Austrittsgrundlagen: it uses the annual wage slip's record and sums.
#include "yearend/Jahreslohnzettel.h"

#include <QDate>
#include <QString>
#include <map>
#include <set>
#include <vector>

class Datenbank;

namespace Austrittslohnzettel {

enum Modus { kNeu = 0, kKorrektur = 1, kStorno = 2 };

// Whether a leaver's stored row gives a wage slip: kind not 12 to 15 or 23, the row's settings
// not taxed at a fixed rate (position 33 "1") and liable to wage tax (position 32 not "0").
bool Ausstellen(int beschaeftigungsart, const QString& einstellungen);

// Those of the month's leavers (`ausgeschiedene`, by their employment periods: all funds) who get
// a wage slip by their stored row of the month, ascending by number.
std::vector<int> Liste(Datenbank& db, int jahr, int monat, const std::set<int>& ausgeschiedene);

struct Beleg {
    int dnNummer = 0;
    QString name;
    int satzart = 200;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    QString datensatz;  // 980 characters
    // The employer of the tax office and tax number (the firm holding the pair), whose list follows
    // the record in the outbox row as in the annual batch.
    Jahreslohnzettel::Kopfangaben arbeitgeber;
};

// The records of one leaver from his rows (months `vonMonat` to `bisMonat` of the year, ordered
// by month), the person already filled in `a` (PersonEintragen), `a.beginn`/`a.ende` his period.
// The tax office and number are those of the last row, the employer the firm holding them. No
// record when nothing was taxed.
std::vector<Beleg> Saetze(const std::vector<Jahreslohnzettel::Kontozeile>& zeilen, Jahreslohnzettel::Satzangaben a,
                          int finanzamt, int32_t steuernummer);
// The same read from the folder: the employee is unpacked, his rows of the year from the month of
// `beginn` (January when it lies in an earlier year) to the month of `ende` are read; `beginn` and
// `ende` are his employment period (the one that ends in the month).
std::vector<Beleg> Erstellen(Datenbank& db, int jahr, int dnNummer, const QDate& beginn, const QDate& ende, Modus modus);

// The state of each employee's wage slip in the outbox: 1 queued ("vorgemerkt": mark empty or
// "2"), 2 sent ("Ja": mark "1" or "3"); an employee without a row is missing (0, "Nein").
std::map<int, int> Status(int ordner, int jahr, int monat);
QString Wort(int status);

// Queues the records in one transaction of the outbox (refused in the trial copy), each row the
// record followed by its employer list (Jahreslohnzettel::Austrittszeile): a record
// whose employee, month, year and type already have a row rewrites that row with the mark of the
// mode, any other is added with "##". Returns the number of records written.
int Vormerken(int ordner, int betrieb, int jahr, int monat, const std::vector<Beleg>& belege, Modus modus);

} // namespace Austrittslohnzettel
