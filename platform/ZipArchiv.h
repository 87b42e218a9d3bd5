#pragma once
// Zip archives of the program's backups. An archive is written in a directory of its own beside its
// target ("<target>.neu-XXXXXX", the owner's only, 0700, kept by its handle: Pfade::Eigenverzeichnis)
// and renamed over the target only when complete, so a failure keeps the previous archive and
// nobody else can read it while it is written; a name of that directory that leads elsewhere
// meanwhile refuses the write (Veraendert). It holds a whole folder and is the owner's only (0600),
// and so is every member unpacked from it. Reading
// goes through every byte of every member, so a damaged archive is found by its check sums before
// anything of it is used.
#include "platform/Pfade.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ZipArchiv {

// Reads up to `max` bytes of a member's data from offset `ab` into `puffer`; gives back how many
// (0 at the end), or -1 when the data cannot be read.
using Leser = std::function<qint64(char* puffer, qint64 max, qint64 ab)>;

// A reader of bytes held in memory (a small file read under a lock): nothing of it is written to
// disk before it goes into the archive.
Leser AusDemSpeicher(const QByteArray& inhalt);

struct Eintrag {
    QString name;  // the name inside the archive
    QString pfad;  // the file read for it
    // Instead of the file: the member's data read through `lesen`, `groesse` bytes (for data read
    // under a lock of its owner, such as a database read in one transaction); `pfad` then only
    // names it in a message.
    Leser lesen = {};
    qint64 groesse = 0;
};

// How a long operation ended. The caller turns it into its own message.
enum class Ergebnis {
    Fertig,
    Abgebrochen,        // the progress callback asked to stop
    Pruefsummenfehler,  // a member's data does not match its check sum (a damaged archive)
    KeinArchiv,         // the file is missing, unreadable or no zip archive
    UnzulaessigerName,  // a member's name is a path, not a plain file name (nothing was written)
    Lesefehler,         // a file to be packed could not be read
    Schreibfehler,      // the archive or an unpacked file could not be written (disk full, rights)
    ZuGross,            // the members would unpack to more than the ceiling given (nothing is kept)
    Veraendert,         // the directory the archive was written in was renamed, swapped or changed
                        // hands meanwhile (nothing was put in place)
    FremdesVerzeichnis, // the target's directory is not to be trusted: reached through a link someone
                        // else may have put, or another's, or open to everyone (nothing was written)
};

// Called now and then with the share done (0 … 1); returning false cancels the operation.
using Fortschritt = std::function<bool(double anteil)>;

// How the members are packed: deflated at the level the common zip programs write, or stored as
// they are (for a stand written often and read rarely, where the time counts more than the room).
enum class Verdichtung { Normal, Keine };

// Writes `eintraege` into a new archive `ziel`; the directory of `ziel` is created when missing.
// Throws OrvFehler naming the file that could not be read or written (and a full disk as such).
void Schreiben(const QString& ziel, const QList<Eintrag>& eintraege, Verdichtung verdichtung = Verdichtung::Normal);

// The same with progress and cancel. Anything but Fertig leaves `ziel` as it was and no temporary
// file behind; for a Schreibfehler `fehlernummer` (when given) receives the runtime's error number
// of the cause (61 "Datenträger voll"), 0 when none is known. Each write first removes what
// earlier writes to `ziel` left (ResteEntfernen). The finished archive is made durable (fsync)
// before it takes the target's name, and the rename after it (the directory synced), so a power
// cut leaves the earlier archive or the whole new one.
Ergebnis Schreiben(const QString& ziel, const QList<Eintrag>& eintraege, const Fortschritt& fortschritt,
                   Verdichtung verdichtung = Verdichtung::Normal, int* fehlernummer = nullptr);

// Removes what a write to `ziel` that was cut off (a kill, a power cut) left beside it: the
// directories "<target>.neu-XXXXXX" of this module that carry the mark of a write of this user
// (Pfade::Eigenverzeichnis; a directory renamed to such a name stays), removed through their
// handle, and the regular files earlier versions began there ("<target>.neu", ".neu1", ..., and
// the library's own "<target>.neu.XXXXXX"). Only entries of these names that belong to this user,
// are no symbolic link and have not changed for a minute (a write still running changes them all
// the time); nothing else is touched.
void ResteEntfernen(const QString& ziel);

// For tests: called with the finished archive, closed and the owner's only, just before it is
// moved to its target. An empty function removes the hook.
using Einsetzhaken = std::function<void(const QString& fertigesArchiv)>;
void EinsetzhakenSetzen(Einsetzhaken haken);
// For tests: called with the directory a write was given, just made, before the library opens the
// archive in it.
void VerzeichnishakenSetzen(Einsetzhaken haken);
// For tests: called with each handle a write has just made durable: the finished archive before
// its rename, the target's directory after it.
using Synchronhaken = std::function<void(int handle)>;
void SynchronhakenSetzen(Synchronhaken haken);

// Why the directory of the archive `ziel` was refused (Ergebnis::FremdesVerzeichnis), naming it,
// for a message ("Die Datensicherung wird nicht geschrieben: …."): the walk's own words where it
// can tell, else the directory and the causes it may have.
QString FremdesVerzeichnisGrund(const QString& ziel);

struct Mitglied {
    QString name;
    qint64 groesse = 0;  // unpacked, in bytes
    QDateTime geaendert;
};

// The members of an archive, in their order (for checks, lists and restores). Throws OrvFehler.
QList<Mitglied> Inhalt(const QString& archiv);
QStringList Namen(const QString& archiv);

// A name an archive member may have to be unpacked: a plain file name, no directory part, no
// drive, not "." or "..", no control characters.
bool IstEinfacherName(const QString& name);

// Reads every member completely and checks it against its check sum; writes nothing.
Ergebnis Pruefen(const QString& archiv, const Fortschritt& fortschritt = {});

// Unpacks every member into the existing directory `verzeichnis` under its own name. Every name is
// checked first (one path refuses the whole archive, nothing written). Anything but Fertig removes
// what this call wrote, so the caller unpacks into a directory of its own and moves the files into
// place only after Fertig. `geschrieben` receives the paths written. With `hoechstens` (bytes, -1
// none) an archive whose members declare more is refused before anything is written, and one that
// unpacks to more than it declared stops at the ceiling (ZuGross). Each member is written through
// the one writer as a new file (a member whose name is already there is a Schreibfehler), the
// owner's only unless `schutz` says otherwise (a restore holds a whole folder). `beobachten`, when
// given, sees each member's bytes as they are written (a digest taken on the way, not by reading
// the file again).
using Mitgliedsbeobachter = std::function<void(const QString& name, const char* daten, qint64 anzahl)>;
Ergebnis Auspacken(const QString& archiv, const QString& verzeichnis, const Fortschritt& fortschritt = {},
                   QStringList* geschrieben = nullptr, qint64 hoechstens = -1,
                   Pfade::Dateischutz schutz = Pfade::Dateischutz::NurEigentuemer, const Mitgliedsbeobachter& beobachten = {});

// Reads the member `name` of an archive held in memory (a picture stored in a database) into
// `inhalt`; nothing is written to disk. KeinArchiv when the bytes are no archive or the member is
// missing, Pruefsummenfehler when its data does not match its check sum.
Ergebnis MitgliedLesen(const QByteArray& archiv, const QString& name, QByteArray& inhalt);

// An archive in memory holding the one member `name` with `inhalt` (deflated). Throws OrvFehler.
QByteArray ArchivMitEinemMitglied(const QString& name, const QByteArray& inhalt);

} // namespace ZipArchiv
