#pragma once
// The employee index: what the windows need of every employee number (1 to 9999) without querying
// `Stammdaten` — names, firm, employment kind and number, SV group, the entry and exit day that
// count for the payroll year, the packed copy of the general data and of the four packed texts,
// the employment periods of the year and one marker character per number. Each station builds its
// own when a folder is opened and again when another station saved master data.
#include "data/Datenbank.h"

#include <QSqlRecord>
#include <QString>
#include <cstdint>
#include <vector>

inline constexpr int kDNAnzahl = 10000;  // index 0 to 9999 = employee number

extern std::vector<QString> gDNZuname;
extern std::vector<QString> gDNVorname;
extern std::vector<uint8_t> gDNBetrieb;
extern std::vector<uint8_t> gDNBeschaeftigungsart;  // 0 = number not in use
extern std::vector<uint8_t> gDNBeschaeftigungNummer;
extern std::vector<int16_t> gDNSVGruppe;
extern std::vector<int16_t> gDNEintritt;   // packed day numbers
extern std::vector<int16_t> gDNAustritt;   // 0 = none
extern std::vector<QString> gDNDaten;      // packed index text
extern std::vector<QString> gDNUnterbrechungenJahr;
extern QString gDNMerker;                  // character n for number n
extern int16_t gJahresbeginnTag;
extern int16_t gJahresendeTag;

// The current employee's texts (set by DNDatenEntpacken).
extern QString gDNAllgemein;
extern QString gDNUnterbrechungen;
extern QString gDNAnsprueche;
extern QString gDNDiverses;
extern QString gDNJahresueberschreitend;

namespace basStammdaten {

// Rebuilds the whole index for gAbrechnungsjahr from `Stammdaten` of the open connection and
// converts the two kinds of legacy texts in the table (relatives into the year entry of 2004,
// old entitlement texts into entitlement records); the conversions are written in one transaction.
void StammdatenEinlesen(Datenbank& db);

// Rebuilds the entry of one employee from the row just stored (all columns of `Stammdaten`).
void DNEintragAktualisieren(const QSqlRecord& zeile);

// The current employee's five texts from the packed index text of number n (empty for a number
// without entry).
void DNDatenEntpacken(int16_t n);

// Empties the index (before a folder is opened).
void IndexLeeren();

// The general part of the index text: 27 fields, each followed by "#".
QString AllgemeinerTeil(const QSqlRecord& zeile);

} // namespace basStammdaten
