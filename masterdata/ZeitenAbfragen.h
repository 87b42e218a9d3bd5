#pragma once
// The reads of the times overviews: rows of `Zeiten` by bound conditions, in the order each
// overview lists them. The lists of all employees read every employee's rows in one statement and
// group them by employee number in memory, so their cost does not grow by statements per employee.
#include "masterdata/Zeitenerfassung.h"

#include <map>
#include <vector>

class Datenbank;

namespace ZeitenAbfragen {

using Zeilen = std::vector<Zeitenerfassung::Zeile>;

// Rows of one pay type of an employee's employment, ordered JahrAnsprüche, Jahr, Monat, vonTag
// (vacation, 73) or of the pay types 70, 71, 72 and 75 ordered Jahr, Monat, vonTag (sickness).
Zeilen UrlaubDN(Datenbank& db, int dnNummer, int beschaeftigungNummer);
Zeilen KrankheitDN(Datenbank& db, int dnNummer, int beschaeftigungNummer);
// Time off (69) of the employment in years up to `jahr`, ordered Jahr, Monat, vonTag, ID.
Zeilen ZeitausgleichDN(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr);
// The own pay types (below 60) of the employment in `jahr`, of `monat` or all months (0),
// ordered Monat, vonTag, bisTag, ID.
Zeilen SonstigeLohnarten(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat);

// The time pay types 60 to 67 and 76 of `jahr`, of `monat` unless 0; of one employee's employment
// when `dnNummer` is above 0 (ordered Jahr, Monat, vonTag, ID), else of all employees (ordered
// DNNummer, Jahr, Monat, vonTag, ID); of firm `betrieb` unless 0.
Zeilen Arbeitszeiten(Datenbank& db, int jahr, int monat, int dnNummer, int beschaeftigungNummer, int betrieb);
// The sums-only list: one row per employee and time pay type of `jahr` and `monat` (a GROUP BY,
// `menge` the sum, the other columns those of the pair), of firm `betrieb` unless 0, ordered by
// employee number and pay type.
Zeilen ArbeitszeitenSummen(Datenbank& db, int jahr, int monat, int betrieb);
// Every row of the month, of firm `betrieb` unless 0, ordered DNNummer, vonTag (and Lohnart
// unless `nachNamen`).
Zeilen Journal(Datenbank& db, int jahr, int monat, int betrieb, bool nachNamen);

// All employees, one statement each: vacation rows (73) counting against entitlement years up to
// `jahr`; sickness, accident and doctor's rows (70 to 72) of the entitlement years `jahr` − 1 and
// `jahr`; time off (69) of the years up to `jahr`.
std::map<int, Zeilen> UrlaubAlle(Datenbank& db, int jahr);
std::map<int, Zeilen> KrankheitAlle(Datenbank& db, int jahr);
Zeilen ZeitausgleichAlle(Datenbank& db, int jahr);
// Every vacation row (73) in one statement, by employee and employment number, each list in the
// order of UrlaubDN.
std::map<std::pair<int, int>, Zeilen> UrlaubAlleBeschaeftigungen(Datenbank& db);

} // namespace ZeitenAbfragen
