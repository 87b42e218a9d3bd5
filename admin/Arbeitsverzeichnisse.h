#pragma once
// The six working directories of the installation and the update directory: the rules of their
// paths, the entries as the settings keep them, and the copy of all data of one saved working
// directory into another.
//
// An entry is "short name#path#last folder#last user#last firm#####". A path is written as the
// user knows it: a drive letter ("M:\Daten\", found at the drive table's mount point), a network
// name ("\\SRV\DATEN\", reached only where it is mounted) or an absolute path of this system
// ("/srv/lohn/", on the drive that holds it).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace Arbeitsverzeichnisse {

inline constexpr int kZeilen = 6;       // lines 1 to 6: the working directories
inline constexpr int kUpdateZeile = 7;  // line 7: the update directory
inline const QString kLeererEintrag = QStringLiteral("########");

// The fields 0 to 4 of an entry (short name, path, last folder, user, firm).
QString Feld(const QString& eintrag, int feld);

// ---- The path check of one line (1 to 7)

enum class Pfadurteil { Angenommen, Abgelehnt, Programmverzeichnis };
struct Pfadpruefung {
    Pfadurteil urteil = Pfadurteil::Angenommen;
    QString pfad;     // the path with its separator appended (as written back into the field)
    QString meldung;  // for a refusal: the message (critical)
};
// `programmverzeichnis`: the program's directory (a path of this system).
Pfadpruefung PfadPruefen(int zeile, const QString& pfad, const QString& programmverzeichnis);

// Whether the path of line `offen` (1 to 6) equals the path of another line, in capitals. An empty
// path is no duplicate.
bool Doppelt(const std::array<QString, kZeilen>& pfade, int offen);
inline const QString kDoppelt = QStringLiteral("Sie haben dasselbe Arbeitsverzeichnis nochmals eingegeben");

// Line 1 must lie on a fixed disk of this computer.
bool LokalZulaessig(const QString& pfad);
inline const QString kNichtLokal =
    QStringLiteral("Das lokale Arbeitsverzeichnis muss vorhanden sein und mit den Buchstaben C - Z beginnen.");

// Leaving the update field: "" when it may stay, else the message (the field gets the saved one back).
QString UpdateVerzeichnisPruefen(const QString& pfad, const QString& programmverzeichnis);
// "Verzeichnisse speichern" is enabled exactly for such a text.
bool UpdateSpeicherbar(const QString& text);

// ---- Saving

struct Zeile {
    QString kurzbezeichnung;
    QString pfad;
};
// The six entries to store: each filled line with fields 2 to 4 of its stored entry ("1" each for a
// new one), the empty ones as kLeererEintrag, the gaps closed (filled entries first, in order).
std::array<QString, kZeilen> EintraegeZumSpeichern(const std::array<Zeile, kZeilen>& zeilen,
                                                  const std::array<QString, kZeilen>& gespeichert);
// Whether the update directory equals one of the lines' paths (without regard to case).
bool UpdateGleichArbeitsverzeichnis(const QString& update, const std::array<Zeile, kZeilen>& zeilen);
inline const QString kUpdateGleich = QStringLiteral("Das Support-Verzeichnis darf nicht gleich einem Arbeitsverzeichnis sein");

// Writes the entries into the settings ("Arbeitsverzeichnis0" … "5") and gArbeitsverzeichnisse,
// and a changed update directory into gVerzeichnisse with the remembered settings.
void Speichern(const std::array<QString, kZeilen>& eintraege, const QString& update);

// ---- Copying

// Changing the target number (1 to 6; 0: empty): "" or the message after which the field is emptied.
QString ZielnummerPruefen(int ziel, const std::array<QString, kZeilen>& gespeichert);

struct Kopierfreigabe {
    bool frei = false;
    QString meldung;  // shown (critical) when the target holds data already
};
Kopierfreigabe KopierenFreigeben(int quelle, int ziel, const std::array<QString, kZeilen>& gespeichert);

// What the copy reaches of the layers above (station files, directory creation).
struct Kopierdienste {
    // Stations other than this one registered in a working directory.
    std::function<int(const QString& verzeichnis)> andereStationen;
    // Creates a directory level by level (with its own message for a file in the way).
    std::function<bool(const QString& verzeichnis)> verzeichnisAnlegen;
    // Files copied so far and in all; false cancels (the files copied so far stay).
    std::function<bool(int erledigt, int gesamt)> fortschritt;
};
inline const QString kKopierenAbgebrochen =
    QStringLiteral("Das Kopieren wurde abgebrochen. Die bis dahin kopierten Dateien bleiben im Ziel-Arbeitsverzeichnis.");

// Copies every file of the source directory, of its "IntSicherung" and of its "Kopien" into the
// target (each file under a temporary name beside its target, renamed into place when complete).
// "" when done, else the message (critical); files copied before a failure stay.
QString Kopieren(int quelle, int ziel, const std::array<QString, kZeilen>& gespeichert, const Kopierdienste& dienste);

} // namespace Arbeitsverzeichnisse
