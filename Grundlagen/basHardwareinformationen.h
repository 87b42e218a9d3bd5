#pragma once
// What the program needs of the machine: the drives with their kinds and the free space of the
// working drive, drive and directory tests, the preparation of export files in a directory of the
// user's choice (medium test, question before overwriting, floppy handling), the move of a
// finished file onto a floppy, the common message for failed file operations, the name of the
// operating system, the working directory's subdirectories, and the remembered export settings.
//
// Drive letters are those of the drive table (platform/Pfade.h); a path without a letter lies on
// the drive whose mount point holds it.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QLineEdit;

// Element 0: the available drives, each as letter, kind code and a blank ("A2 C3 D5 F4 ");
// element 1: the working directory's drive letter, followed by "+" when it was found among them.
extern std::array<QString, 2> gLaufwerke;
extern int32_t gFestplatteFreiMB;    // free space of the working drive in MB
extern int16_t gFestplatteGemessen;  // -1 when the last measurement gave more than 0 MB

// The remembered directories, file names and small settings of the export windows; each window
// owns fixed felder. In the settings store as "Verzeichnisse", "Dateinamen" and "DivDaten", every
// slot followed by "#".
constexpr int kAnzahlVerzeichnisse = 21;
constexpr int kAnzahlDateinamen = 21;
constexpr int kAnzahlDivDaten = 31;
extern std::array<QString, kAnzahlVerzeichnisse> gVerzeichnisse;
extern std::array<QString, kAnzahlDateinamen> gDateinamen;
extern std::array<QString, kAnzahlDivDaten> gDivDaten;

namespace basHardwareinformationen {

// Slots of gVerzeichnisse.
enum Verzeichnisslot : int {
    kVerzSupport = 0,       // support directory of program updates
    kVerzBuchung = 1,       // posting file
    kVerzUeberweisung = 2,  // bank-transfer file
    kVerzZeiten = 3,        // times and cost-unit export
    kVerzLohnzettel = 4,    // annual wage-slip file
    kVerzElda = 5,          // ELDA exchange file
    kVerzKosten = 6,        // labour-cost export
    kVerzZeitenImport = 7,  // times import
    kVerzEldaProgramm = 8,  // ELDA program
};

// ---- Drives

// Mode 0 rebuilds gLaufwerke (only the letter of the filter when one is given); every mode then
// measures the free space of the drive named in element 1.
void LaufwerkeErmitteln(int16_t modus, const QString& laufwerksfilter = QString());
// Kind code of the path's drive ("2" removable, "3" fixed, "4" network, "5" CD); "" for a path
// beginning with "\" and for drives without a code.
QString LaufwerksTyp(const QString& pfad);
// The name of the operating system. On Windows the names of the table below; elsewhere the system's own
// name (for example "Debian GNU/Linux 12 (bookworm)").
QString Betriebssystem();
// The Windows names by version: platform 2 = NT family, 1 = 9x family, 0 = Win32s.
QString WindowsVersionsname(int plattform, int major, int minor, int build, const QString& servicepack);

// The computer name, cut to 30 characters and without trailing control characters, into
// gComputername.
QString ComputernameErmitteln();

bool LaufwerkErreichbar(const QString& pfad);
bool VerzeichnisVorhanden(const QString& pfad);
// Flag -1: the operating system's directory; else its drive letter and the drive's kind code.
// On this system the directory is the root of the file tree ("/").
QString WindowsVerzeichnis(int16_t flag);
// Creates "IntSicherung" and "Kopien" in the working directory when missing; throws
// Pfade::Dateifehler when one cannot be created, and vb::Laufzeitfehler 75 with the message of
// ArbeitsverzeichnisAblehnung when one is there but not the program's to use.
void UnterverzeichnisseAnlegen(const QString& arbeitsverzeichnis);
// Why the program does not work in `arbeitsverzeichnis` (reachable, a path of the program's
// form): users outside the stations may change it, or one of its directories the program uses
// ("IntSicherung", "Kopien") is someone else's or open to them ("… kann jeder Benutzer dieses
// Rechners ändern. …", Ortsrechte). "" when it may be used, or when it is missing.
QString ArbeitsverzeichnisAblehnung(const QString& arbeitsverzeichnis);

// ---- Output files

// Prepares writing file `dateiname` into the directory of the text (status in: 0 = ask before
// overwriting an existing file; out: 0 ready, 1 cancelled, else the number of the file error).
// The text gets its trailing separator. For A: and B: the target is the working directory and
// `diskette` is set to 1 (move the file later with AufDisketteKopieren). A run that keeps the
// earlier file beside its new one passes `beiseite`, the path the file now at the target will keep
// (data/Dateiablage::BeiseiteNameVon): the question then says so instead of asking to overwrite.
using Beiseitename = QString (*)(const QString& ziel);
void AusgabeVorbereiten(QString& verzeichnis, const QString& dateiname, int16_t& status, QString& zielpfad,
                        uint8_t& diskette, Beiseitename beiseite = nullptr);
void AusgabeVorbereiten(QLineEdit* verzeichnisfeld, const QString& dateiname, int16_t& status, QString& zielpfad,
                        uint8_t& diskette, Beiseitename beiseite = nullptr);
// The question before an existing file `dateiname` is written again: overwritten, or (with the name
// `beiseiteName` the earlier file keeps) kept beside the new one.
QString VorhandenFrage(const QString& dateiname, const QString& beiseiteName = {});
// Moves the file from the working directory to the floppy; false (with a message) when it is too
// large for a floppy or the copy failed.
bool AufDisketteKopieren(const QString& datei, const QString& zielpfad, int32_t dateigroesse);
void DateifehlerMelden(int16_t fehlernummer);

// ---- Remembered settings

// Writes "Dateinamen", "Verzeichnisse" and "DivDaten" into the installation's section.
void EinstellungenSpeichern();
// The felder of a "#"-joined value: missing felder stay empty, extra parts are dropped.
template <size_t N>
void SlotsFuellen(std::array<QString, N>& felder, const QString& wert);
QStringList SlotsTeilen(const QString& wert, int anzahl);

} // namespace basHardwareinformationen

template <size_t N>
void basHardwareinformationen::SlotsFuellen(std::array<QString, N>& felder, const QString& wert)
{
    const QStringList teile = SlotsTeilen(wert, static_cast<int>(N));
    for (size_t i = 0; i < N; ++i)
        felder[i] = teile[static_cast<int>(i)];
}
