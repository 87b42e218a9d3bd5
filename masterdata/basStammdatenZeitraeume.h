#pragma once
// The employment periods and the year entries of the current employee, read into the globals
// that the employee window, the payroll runs and the year-end reports read. Each call describes
// the employee last parsed: it resets every value it owns first.
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

inline constexpr int kPeriodenMax = 100;

// Written by UnterbrechungenZerlegen; index 1 upwards.
extern uint8_t gBeschaeftigungenAnzahl;
extern uint8_t gWiedereintritt;
extern std::array<QDate, kPeriodenMax + 1> gBeschaeftigungVon;
extern std::array<QDate, kPeriodenMax + 1> gBeschaeftigungBis;  // null = no exit
extern std::array<uint8_t, kPeriodenMax + 1> gBeschaeftigungNr;
extern std::array<bool, kPeriodenMax + 1> gBeschaeftigungKennzeichen;  // credited ("J")
extern std::array<uint8_t, kPeriodenMax + 1> gBeschaeftigungCode;      // relationship continued

// Written by JahresueberschreitendeEintragungenAuswerten.
extern bool gAustrittVorDezember;
extern double gFreibetragsbescheid;
extern double gKirchenbeitrag;
extern double gVorbezuegeLaufend;
extern double gVorbezuegeSZ;
extern double gVorbezuegeFreiwilligeAbfindungen;
extern QString gAlleinverdienerListe;  // per entry: year "<" sole-earner field "#"
extern QString gEcardListe;            // per entry: year "<" e-card field "#"
extern QString gPartnerVersNr;
extern QString gPartnerName;
extern uint8_t gAnzahlKinder;
extern std::array<QString, 11> gKindVersNr;  // at the index of the child's record
extern std::array<QString, 11> gKindName;
extern bool gKindOhneVersNr;
extern std::array<QString, 4> gEcardPersonen;
extern std::array<QString, 4> gEcardVersNr;
extern std::array<uint8_t, 4> gEcardGebuehrEinbehalten;
extern std::array<uint8_t, 4> gEcardMonat;
extern std::array<uint8_t, 13> gEcardAnzahlMonat;  // months 1 to 12: persons whose fee is withheld

namespace basStammdaten {

// Parses the periods of `unterbrechungen` into the period globals. `beschaeftigungNummer` 0 asks
// for the employment of the last period and receives its number; `eintritt` receives the entry
// of the first period with that number (null when none), `austritt` the exit of the last one and
// stays as it was when no period has the number. Periods beyond the hundredth are ignored.
void UnterbrechungenZerlegen(int16_t dnNummer, const QString& unterbrechungen, uint8_t& beschaeftigungNummer,
                             QDate& eintritt, QDate& austritt);

// The period of the payroll year gAbrechnungsjahr that ends in `monat` with an ordinary exit in
// that year (the monthly contribution statement), or with `jahresende` the period still running
// at the end of the year, cut to the year (the annual wage slips). Periods that follow one
// another are joined into one; `verbunden` is then 1. Entry and exit are null when none is found;
// `beschaeftigungNummer` is written only when the month search finds a period.
void BeschaeftigungszeitraumErmitteln(int16_t dnNummer, const QString& unterbrechungen, uint8_t monat, QDate& eintritt,
                                      QDate& austritt, uint8_t& beschaeftigungNummer, bool jahresende,
                                      uint8_t& verbunden);

// Whether one of the periods of `unterbrechungen` overlaps month `monat` of `jahr` (an open exit
// runs on). Reads no global and writes none, so lists over every employee may call it. A text
// that holds no period falls back to the single entry and exit dates of the employee index.
bool ImMonatBeschaeftigt(const QString& unterbrechungen, int jahr, int monat, const QDate& eintritt,
                         const QDate& austritt);

// Reads the entry of `jahr` from the current employee's gDNJahresueberschreitend (filled by
// DNDatenEntpacken) into the out-parameters and the year-entry globals; the exit day of employee
// `dnNummer` in the index decides the exit flag. Sole-earner records beyond eleven, e-card records
// beyond four and e-card months above 12 are ignored.
void JahresueberschreitendeEintragungenAuswerten(int16_t jahr, int16_t dnNummer, bool& austrittVorDezember,
                                                 double& kirchenbeitrag, double& freibetrag,
                                                 double& vorbezuegeLaufend, double& vorbezuegeSZ);

} // namespace basStammdaten
