#pragma once
// Bringing a folder back from a backup: the internal stands A, B and C of the open folder, and an
// archive of the external backup restored into a chosen folder. An archive is checked whole before
// anything of it is used: exactly the names of one folder's database and status file, every member
// read against its check sum, a database whose every page SQLite finds sound and whose schema this
// program knows. The files come out under the names of the folder restored into, and a journal a
// cut-off write left beside its database is settled before the restored database takes the name. Its files are unpacked beside the working directory
// and moved into place only then, so a damaged, foreign or cancelled archive leaves every live file
// as it was.
#include "platform/ZipArchiv.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace Ruecksicherung {

struct Stand {
    QChar buchstabe;
    bool vorhanden = false;
    QDateTime zeit;  // the archive file's date and time
};
// The stands A, B and C of a folder in "IntSicherung" of the working directory.
std::array<Stand, 3> InterneStaende(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr);
// "Montag 15.03.2010, 10:05"
QString Standzeit(const QDateTime& zeit);

// The external archives of a directory: files "*.SIC" whose names begin with "LOHN" in any case.
QStringList Archive(const QString& verzeichnis);
// The folder an archive's name holds: characters 6 to 8 of the name without ".SIC"; 0 when the
// name is shorter than 8 characters.
int ArchivOrdner(const QString& dateiname);

enum class Ergebnis {
    Fertig,
    Beschaedigt,     // a member does not match its check sum
    Abgebrochen,
    KeinArchiv,      // missing, unreadable or no zip archive
    FremdeDateien,   // a member that is no file of the archive's folder (a path, another folder's file)
    KeineDatenbank,  // no database in it that this program can open
    Belegt,          // a living station is writing the database restored into
    Schreibfehler,
    ZuGross,         // it would unpack to more than the ceiling (Obergrenze); nothing was kept
    NichtErsetzbar,  // a file of the folder could not be replaced (Auftrag::nichtErsetzt); the folder is as it was
    Halb,            // part of the folder exchanged and not put back: record and files stay for the next opening or start
    Verwehrt,        // a directory under the working directory on the way is a link or not the user's or the stations'
                     // own (Auftrag::nichtErsetzt holds the refusal that names it); nothing was read or written
    Datentraegerfehler,  // the disk failed an exchange (Auftrag::nichtErsetzt names the file and the error); the
                         // folder is as it was
};

struct Auftrag {
    QString archiv;              // the archive's full path
    QString arbeitsverzeichnis;  // local path with the final "/"
    int16_t jahr = 0;            // the accounting year (file names)
    int16_t archivOrdner = 0;    // the folder whose files the archive must hold
    int16_t zielOrdner = 0;      // the folder restored into; 0: under the names the archive holds
    // External restores: the current files of the folder restored into go into its stand A first.
    bool standASchreiben = false;
    ZipArchiv::Fortschritt fortschritt;
    // Set by Wiederherstellen with NichtErsetzbar: the file of the folder that could not be replaced;
    // with Verwehrt: the refusal of the directory at fault.
    mutable QString nichtErsetzt;
    // Set by Wiederherstellen, for the clerk whatever the result: what the settling of an earlier
    // cut-off restore of the folder did, and that a folder that was not whole went into no stand A.
    mutable QStringList hinweise;
};
Ergebnis Wiederherstellen(const Auftrag& auftrag);

// For tests: called at each step of the move into place ("entpackt", "vermerkt", "Datenbank
// getauscht", "Statusdatei getauscht", "erledigt"), where a test kills the station. An empty
// function removes it.
void SchritthakenSetzen(std::function<void(const char* schritt)> haken);

// What a restore may unpack at most, in bytes: the free room of the working directory, and no more
// than a generous multiple of the archive's size (a folder's database deflates to a tenth or so;
// a small archive may always unpack to the floor). An archive whose members declare more is
// refused before anything is written, and one that unpacks to more stops there.
inline constexpr qint64 kHoechstesVielfaches = 100;
inline constexpr qint64 kMindestobergrenze = qint64(64) << 20;
qint64 Obergrenze(const Auftrag& auftrag);

// The folder restored into: the target, or with target 0 the archive's own folder.
inline int16_t WiederhergestellterOrdner(const Auftrag& a) { return a.zielOrdner != 0 ? a.zielOrdner : a.archivOrdner; }

// Restoring a stand or an archive and the stand options replace or keep the folder's data: the
// administrator (user 1) may, and a user whose rights leave the block "Ordner einrichten"
// (position 7) free. Checked where the action runs.
bool DarfRueckholen(int benutzer);
inline const QString kKeinRecht = QStringLiteral("Sie sind nicht berechtigt, Daten rückzuholen.");

// The message of a failed restore (the title "Orv-Lohn").
QString Fehlermeldung(Ergebnis e, const QString& archiv, int16_t ordner, const QString& datei = QString());

} // namespace Ruecksicherung
