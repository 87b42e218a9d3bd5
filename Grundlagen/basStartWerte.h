#pragma once
// What the start routine establishes and every layer reads: the program's version, the
// installation's settings section, the screen and number settings, the texts and colours of the
// whole program, and the folders, users and data-processor record of the general database. The
// start (app/basStart.h) sets them; the modules below the windows only read them.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The installation's section in the settings store: "Orv-Lohn-" and the program path with ":"
// removed and "\" or "/" turned into "-".
extern QString gRegistryAbschnitt;

// The program's version: 2010.3.1.
inline constexpr int16_t kHauptversion = 2010;
inline constexpr int16_t kNebenversion = 3;
inline constexpr int16_t kRevision = 1;

extern int16_t gHoheAufloesung;           // -1 when the screen is wider than 900 pixels
extern int16_t gEldaTestmodus;            // -1 with "TESTELDA=1" on the command line
extern int16_t gDatumMitAbrechnungsjahr;
extern int32_t gHoechstbetrag;
extern int16_t gProgrammjahr;
extern int16_t gMaxDNNummer;
extern int16_t gDezimalpunkt;             // -1 when the decimal separator is "."
extern int16_t gAnzahlSchriftarten;
extern QStringList gSchriftarten;
extern int16_t gSupportverzeichnisDa;
extern QString gProgrammversion;          // "2010.3.1"
extern std::array<QString, 6> gArbeitsverzeichnisse;
extern int16_t gArbeitsverzeichnisIndex;
extern QString gRtfKopf, gRtfEnde, gRtfFettAn, gRtfFettAus;
extern std::array<QColor, 4> gFarbtabelle;
extern QColor gBetriebsfarbe;
extern std::array<QString, 8> gLohnkontoZusatztexte;
extern std::array<QString, 9> gStundenarten;
extern int16_t gDruckPapierzufuhr;
extern int16_t gDruckPapiergroesse;
extern int16_t gOhneSenkrechteStriche;
// Folders and users of the general database, by row number.
extern std::array<QString, 201> gOrdnerBezeichnung;
extern std::array<QString, 201> gOrdnerZugriff;
extern std::array<QString, 101> gBenutzerName;
// Only the stored hash of each user's password (never the password), as the login checks it.
extern std::array<QString, 101> gBenutzerSchutzwort;
extern std::array<QString, 101> gBenutzerEinstellungen;
extern int16_t gOhneSchutzwort;
// The hash of the master login word the administrator set (column "Generalschluessel" of row 1 of
// `OrdnerBenutzer`); empty: the default word applies.
extern QString gGeneralschluessel;
extern int16_t gDatenverarbeiterAktiv;
extern QString gDatenverarbeiterName, gDatenverarbeiterStrasse, gDatenverarbeiterOrt, gDatenverarbeiterTelefon;
extern int32_t gDatenverarbeiterPLZ;
extern int32_t gDatenverarbeiterDVRNummer;
extern uint8_t gDatenverarbeiterFinanzamt;
extern int32_t gDatenverarbeiterSteuernummer;
extern int16_t gMeldungenOffen;  // -1 when notifications wait in the outbox

namespace basStart {

// The section of this installation, from the program's directory.
QString RegistryAbschnittErmitteln();
// The rich-text frame the help texts are set in (gRtfKopf, gRtfEnde, gRtfFettAn, gRtfFettAus).
void RtfRahmenSetzen();

} // namespace basStart
