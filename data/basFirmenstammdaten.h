#pragma once
// The settings of the firms of the open folder, held in memory for every window: the rows of
// `Firmenstammdaten` (row n = firm n for 1 to 20, row 21 the whole enterprise; further rows carry
// folder settings) and the one row of `Sonstiges`. Loaded when a folder is opened and when another
// station changed firm data; six settings that windows change in memory are written back here.
#include "data/Datenbank.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kFirmenzeilen = 22;  // index 0 to 21 = row ID
template <typename T>
using Firmenarray = std::array<T, kFirmenzeilen>;

extern Firmenarray<uint8_t> gFirmaFarbe;
extern Firmenarray<int16_t> gLohnzettelAbgegeben;
extern Firmenarray<QString> gFirmenEinstellungen;
extern Firmenarray<QString> gSonderversion;
extern Firmenarray<double> gFirmaGrenzbeitragAngestellte;
extern Firmenarray<double> gFirmaGrenzbeitragArbeiter;
extern Firmenarray<double> gFirmaBRU;
extern Firmenarray<double> gFirmaTeilerMehrarbeit;
extern Firmenarray<double> gFirmaTeilerUebStAngestellte;
extern Firmenarray<double> gFirmaTeilerUebStArbeiter;
extern Firmenarray<int32_t> gFirmaDVRNummer;
extern Firmenarray<QString> gFirmenname;
extern Firmenarray<QString> gFirmenname2;
extern Firmenarray<QString> gFirmaBetriebsart;
extern Firmenarray<QString> gFirmaStrasse;
extern Firmenarray<QString> gFirmaPLZ;
extern Firmenarray<QString> gFirmaOrt;
extern Firmenarray<int32_t> gFirmaArbeitsstaette;
extern Firmenarray<double> gFirmaStundenMonatlich;
extern Firmenarray<QString> gFirmaTelefon;
extern Firmenarray<QString> gFirmaFax;
extern Firmenarray<QString> gFirmaEMail;
extern Firmenarray<QString> gFirmaBriefkopf;
extern Firmenarray<QString> gFirmaBank;
extern Firmenarray<int32_t> gFirmaBLZ;
extern Firmenarray<QString> gFirmaKontonummer;
extern Firmenarray<QString> gGemeindeName;
extern Firmenarray<QString> gGemeindeStrasse;
extern Firmenarray<QString> gGemeindePLZOrt;
extern Firmenarray<QString> gGemeindeKontonummer;
extern Firmenarray<int32_t> gGemeindekennziffer;
extern Firmenarray<uint8_t> gGemeindeLehrlingeFrei;
extern Firmenarray<QString> gGemeindeKontonummerUBahn;
extern Firmenarray<QString> gFirmaDiverses;
extern Firmenarray<uint8_t> gFinanzamtnummer;
extern Firmenarray<QString> gFinanzamtName;
extern Firmenarray<int32_t> gSteuernummer;
extern Firmenarray<QString> gKrankenkassenSpalte;

extern QString gKrankenkassenliste;
extern uint8_t gSicherungStandC;
extern QString gMitteilungAlleDienstnehmer;
extern int16_t gJahrLetzteKomprimierung;
extern int16_t gFruehestesJahr;
extern std::array<QString, 11> gNotizenBeschriftung;
extern std::array<QString, 11> gNotizen;
extern QString gPersonalausleihungen;
extern std::vector<QString> gKostenstellen;  // 0 to 9999, by cost-centre number

extern bool gMeldungenUeberELDA;
extern bool gKommunalsteuerPerWebservice;
extern QVariant gZuletztErfassteSchwerarbeitsArt;

extern int16_t gVersionVeraltet;  // -1 once a folder was used by a newer program
extern int16_t gWechselLaeuft;    // -1 while the month, year and firm dialog changes the firm

namespace basFirmenstammdaten {

// Positions of the companies' option text `Einstellungen` that more than one module knows.
// 22: the times window's switch that takes the workers' time off into the payroll (the payroll
// reads "1" there); 99: the shift count of a rota business, which the company window keeps there
// since a shift count at 22 would switch time off on.
inline constexpr int kStelleZeitausgleichInLohn = 22;
inline constexpr int kStelleSchichtanzahl = 99;

// Checks and stamps the program version in `DBVersion`, then loads `Firmenstammdaten` (rows below
// 22) and `Sonstiges` into memory. A cost-centre item whose number lies outside 0 to 9999 or that
// has no TAB is skipped. Errors of the engine throw DatenbankFehler.
void FirmenstammdatenLaden(Datenbank& db);

// Writes one of the six settings that windows keep in memory back to the folder database
// (1 personnel lending, 2 and 3 the `Krankenkassen` texts of rows 2 and 3, 4 ELDA, 5 municipal tax
// by web service, 6 last heavy-work kind).
void FirmenwertSpeichern(uint8_t nummer);

// Row 1's current firm, year and month (the year left as stored when `jahr` is 0), and row 4's
// program year of the last compaction; in the caller's transaction.
void PeriodeSpeichern(Datenbank& db, int16_t betrieb, int16_t jahr, int16_t monat);
void KomprimierungsjahrSpeichern(Datenbank& db, int16_t programmjahr);
// The option that keeps a backup stand C: position 10 of row 1's `Einstellungen` (only that
// character changes) and gSicherungStandC.
void StandCSpeichern(Datenbank& db, bool an);

// True when more than one of the firms 1 to 20 has a postcode.
bool MehrereBetriebe();

// The ten notes of the folder (the notes window's tabs) in rows 1 to 10, `BeschriftungNotizen` the
// tab's caption and `Notizen` its rich text, "0" for an empty note.
inline constexpr int kNotizen = 10;
inline constexpr int kNotizBeschriftungLaenge = 10;  // the width of the caption column
// Rows 1 to 10 into gNotizenBeschriftung and gNotizen 0 to 9, read as the firm loader reads them
// (a caption of Null is empty, a note of one character or less is empty).
void NotizenLaden(Datenbank& db);
// Note `nummer` (1 to 10) with its caption, in the caller's transaction: an empty note is stored
// as "0", the caption cut to the column's width. A missing row throws an OrvFehler.
void NotizSpeichern(Datenbank& db, int nummer, const QString& notiz, const QString& beschriftung);

// The cost centres of the text "number TAB name #" into gKostenstellen.
void KostenstellenEintragen(const QString& text);

} // namespace basFirmenstammdaten
