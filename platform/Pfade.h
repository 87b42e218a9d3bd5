#pragma once
// Paths as the program's windows and settings write them ("C:\Daten\", "A:\", "\\Server\Freigabe\")
// and as the files lie on this system. A drive letter stands for a mount point: the drive table
// says which mount point counts as which letter and what kind of drive it is. By default it is
// built from the mounted volumes (QStorageInfo): the root file system is C:, the other real volumes
// follow from D: on in the order of their mount points; floppies (A:, B:) exist only when a table
// names them. The drive of a path without a letter ("/home/...") is the volume it lies on.
// Tests install their own table.
//
// File errors carry the BASIC runtime's error numbers (52, 53, 61, 70, 71, 75, 76, ...), which the
// program's messages are chosen by.
#include "platform/vb.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Pfade {

enum class Laufwerksart {
    Unbekannt,    // no kind code
    Wechsel,      // removable (floppy), code "2"
    Festplatte,   // fixed disk, code "3"
    Netz,         // network drive, code "4"
    CD,           // CD drive, code "5"
    RAMDisk,      // no code; skipped in drive lists
};

// "2", "3", "4", "5", or "" for the kinds without a code.
QString Artcode(Laufwerksart art);

struct Laufwerk {
    QChar buchstabe;         // upper case A to Z
    QString einhaengepunkt;  // mount point, without trailing "/" (except "/")
    Laufwerksart art = Laufwerksart::Festplatte;
};

// The table in force: the one a test or the installation set, else the one built from the system.
QList<Laufwerk> Laufwerkstabelle();
void LaufwerkstabelleSetzen(const QList<Laufwerk>& tabelle);
void LaufwerkstabelleZuruecksetzen();  // back to the system's volumes
// Reads the system's volumes again at the next use (a medium was mounted or removed); a table
// that was set stays.
void LaufwerkstabelleAktualisieren();
QList<Laufwerk> LaufwerkstabelleAusSystem();
Laufwerksart ArtDesDateisystems(const QString& dateisystemtyp, const QString& einhaengepunkt);

std::optional<Laufwerk> LaufwerkZuBuchstabe(QChar buchstabe);
// The drive of a path: its letter ("X:...") or the table entry whose mount point holds it (the
// longest one). Nothing for a path beginning with "\" and for unknown letters.
std::optional<Laufwerk> LaufwerkDesPfads(const QString& pfad);

// The system's path as a path of this file system: "X:" becomes the drive's mount point, every
// "\" a "/". A path on a letter that the table does not know gives "" (not reachable).
QString LokalerPfad(const QString& pfad);
bool IstNetzpfad(const QString& pfad);        // begins with "\\" (or "//")
bool HatLaufwerksbuchstaben(const QString& pfad);  // "X:" at the start

// A trailing separator: "\" for a path written with "\" or a drive letter, else "/".
QString MitTrennzeichen(const QString& pfad);
bool EndetMitTrennzeichen(const QString& pfad);

// Free bytes for this user on the volume that holds the path; -1 when it cannot be asked.
int64_t FreierSpeicher(const QString& pfad);
// What FreierSpeicher asks once the path is local: the free bytes of the volume holding a local
// path, -1 when it cannot be asked. The system's reader asks the volume (QStorageInfo); a test
// sets its own, since the free space of a real volume changes while other programs write. An
// empty reader restores the system's.
using Speicherleser = std::function<int64_t(const QString& lokalerPfad)>;
void SpeicherleserSetzen(Speicherleser leser);

// The machine's name (host name).
QString Computername();
// The login name of the user running the program: the session's USER (or LOGNAME), else the name
// of the account; "" when none is known.
QString Anmeldename();

// ---- File errors with the BASIC runtime's numbers.
class Dateifehler : public vb::Laufzeitfehler {
public:
    // The runtime's text of the number, followed by the path when one is given.
    Dateifehler(int nummer, const QString& pfad = QString());

protected:
    struct Text {
        QString text;
    };
    Dateifehler(int nummer, const Text& text);
};

// Error 75 for a name the program will not open (Ortsrechte::Oeffnen): a link, a named pipe, a
// device, a file of a user outside the stations or one everybody may write. The text names it.
class FremdeDatei : public Dateifehler {
public:
    explicit FremdeDatei(const QString& pfad);
};

// The runtime's German text of a file error number ("Datenträger voll", ...).
QString Fehlertext(int nummer);

// The runtime's number for a system error (errno): 53 file not found, 61 disk full, 70 permission
// denied (write-protected medium), 75 path/file access error, 76 path not found, 57 device I/O.
int FehlernummerAusErrno(int fehler);

// The write test of a directory: a file under a new name of its own ("Test-XXXXXX.tmp", which did
// not exist before) is made, given two bytes, made durable and removed again, so no file of the
// user's is ever opened, emptied or removed. 0 on success, else the error number (61 for a full
// medium, 76 for a missing directory).
int Schreibprobe(const QString& lokalesVerzeichnis);
// Copies a file (an existing target is replaced); 0 or the error number. A copy that fails
// midway is left for the caller to remove.
int DateiKopieren(const QString& quelle, const QString& ziel);
// Copies a file to a new file under a free name beside `ziel` (NeueDateiNeben), with its source's
// permissions and, in a directory shared through its group, that group; `kopie` names it, for the
// caller to rename into place (ErsetzenDurch). 0 or the error number; a copy that fails midway
// is removed.
int DateiKopierenNeben(const QString& quelle, const QString& ziel, QString& kopie);

// A name for a temporary file beside `ziel` that does not exist yet: `ziel` + ".neu", ".neu1", ...
// Files are made complete under it and then moved into place with ErsetzenDurch. A name that
// anything holds, a link that leads nowhere too, is not free; the caller makes its file with
// O_EXCL, so a name taken meanwhile fails there instead of being followed.
QString FreierNameNeben(const QString& ziel);
// Makes a new, empty file under the first of those names that can be made new (O_EXCL|O_NOFOLLOW:
// a name held by a file or a link, dangling or not, goes on to the next) with `modus` (less the
// umask): its descriptor, and its name in `name`; -1 with errno when none can be made.
int NeueDateiNeben(const QString& ziel, unsigned modus, QString& name);
// Moves a completed file over `ziel` in one atomic step (rename(2) on the same file system; an
// existing target is replaced). False when the system refuses; `fertig` then stays.
bool ErsetzenDurch(const QString& fertig, const QString& ziel);
// Moves `von` to `nach` in one step only where no file stands at `nach`: a file there is never
// replaced (false, errno EEXIST); `von` then stays. A file system without the no-replace rename
// gets a hard link and the old name removed.
bool UmbenennenOhneErsetzen(const QString& von, const QString& nach);

// ---- The one way a file the program produces is written.
// Who may read it: files that hold personal data (names, insurance numbers, pay, accounts) are
// the owner's only (0600), whatever the umask; the rest get the umask's permissions.
enum class Dateischutz { Umask, NurEigentuemer };

// Writes `inhalt` as the new file `pfad` (which must not exist yet), unbuffered, and makes it
// durable (fsync) before it returns: a full disk shows as an error here, not as a short file
// that a later flush leaves behind. 0, or the runtime's error number (61 "Datenträger voll");
// a failed file is removed. For runs that move the file into place themselves.
int NeueDateiSchreiben(const QString& pfad, const QByteArray& inhalt, Dateischutz schutz);

// Writes `inhalt` as the file `ziel`: complete under a free name beside it (NeueDateiSchreiben),
// then moved over it in one step. A failure leaves `ziel` as it was (an earlier file stays whole)
// and nothing beside it. 0 or the error number.
int DateiSchreiben(const QString& ziel, const QByteArray& inhalt, Dateischutz schutz);

} // namespace Pfade
