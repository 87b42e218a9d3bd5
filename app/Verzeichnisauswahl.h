#pragma once
// The rules of the directory chooser (frmVerzeichnis): which window called it and which of its
// boxes receives the chosen directory, which directories the folders window may not use, and what
// OK makes of the typed text. The window shows and collects; it asks here.
#include <QString>
#include <cstdint>
#include <optional>

namespace Verzeichnisauswahl {

// A window that hands its directory box to the chooser, by its code (gVerzeichnisAufrufer).
struct Aufrufer {
    uint8_t code = 0;
    QString fenster;     // the window's name in the window manager
    QString textfeld;    // the box that receives the directory; "" none
    QString knopf;       // the button enabled again when the chooser closes; "" none
    bool freigeben = false;  // the window and its button are enabled again when the chooser closes
    uint8_t codeDanach = 0;  // the caller code from then on (0: unchanged)
    // The caller keeps the main menus off itself for as long as it is open (the folders window):
    // the chooser leaves them as they are, so that its closing does not switch them on under it.
    bool menuesSelbst = false;
};

inline constexpr uint8_t kOrdnerfenster = 255;

// The caller of a code; nothing for a code no window uses. For the folders window the box depends
// on gVerzeichnisZeile (0 to 5 the working directories, 6 the update directory, else none).
std::optional<Aufrufer> AufruferZuCode(uint8_t code, uint8_t zeile);

// True when the folders window may not use the directory: the path, in upper case, contains a
// directory of the program's own ("KOPIEN", "INTSICHERUNG", ...). "SUPPORT" is allowed for the
// update directory (row 6). Every other caller may use any directory.
bool Unerlaubt(const QString& pfad, uint8_t code, uint8_t zeile);

// The text OK writes back: a floppy path ("a:" or "B:...") in upper case with a final separator;
// any other as typed.
QString Rueckgabetext(const QString& text);
// True when the typed text is too long for a directory box (60 characters or more).
bool ZuLang(const QString& text);

inline constexpr const char* kHinweisNichtAktivierbar =
    "Das bisherige Verzeichnis ist nicht aktivierbar. Laufwerk und Ordner daher auf das aktuelle "
    "Arbeitsverzeichnis gestellt.";
inline constexpr const char* kCDLaufwerk = "Auf CD-ROM-Laufwerken können keine Daten verwaltet werden.";
inline constexpr const char* kDisketteOrdner =
    "Arbeitsverzeichnisse können nicht auf Disketten bzw. CD-ROMs verwaltet werden.";
inline constexpr const char* kDiskettenlaufwerk = "Diskettenlaufwerk ausgewählt";
inline constexpr const char* kKeinZugriff = "Kann auf das Laufwerk / Verzeichnis nicht zugreifen!";
inline constexpr const char* kUnerlaubt = "Sie haben ein unerlaubtes Verzeichnis ausgesucht";
inline constexpr const char* kZuLang = "Bezeichnung des Verzeichnisses zu lang!";

} // namespace Verzeichnisauswahl
