#pragma once
// What the payroll run window reads of the month's stored data: which employees are already
// settled in a month, and how many sick-note fees each employee owes for it. Reads only.
#include <cstdint>
#include <vector>

class Datenbank;

namespace AbrechnungMonatsdaten {

// Settled marks of `monat` of the payroll year, by employee number 0 to 9999: the processing kind
// of the employee's payroll account row of the month (1 running pay, 3 special payments only, ...),
// 0 when he has none. Rows of an earlier employment of the same employee (another employment
// number than the index holds) are left out. Throws DatenbankFehler.
std::vector<uint8_t> AbgerechneteDN(Datenbank& db, int monat);

// The month's sick-note fees per employee number 0 to 9999, counted by the sick-note register
// (Krankenscheinregister::MonatsZaehlung): each note row of `monat` and the payroll year counts +1
// for every fee mark "1" and -1 for every "3" of K, F and Z. A row whose employee number
// (positions 8 to 11) is no whole number from 1 to 9999 is skipped. All 0 while the sick-note settings (item 3 of the
// firm-data row 3's sick-note column) leave the transfer off. Throws DatenbankFehler.
std::vector<int> KrankenscheingebuehrenZaehlen(Datenbank& db, int monat);
// Item 3 of the sick-note settings is not 0: the month's fees are taken into the payroll run.
bool KrankenscheingebuehrenUebernehmen();

} // namespace AbrechnungMonatsdaten
