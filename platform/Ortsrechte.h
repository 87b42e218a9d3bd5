#pragma once
// Who may read and write what the program makes in a directory: the one rule that every place that
// makes a file or a directory goes by.
//
// The working directory is shared by the stations. Where the administrator gives a directory to a
// group (the set-group-id bit with group write, and nobody else may write it), everything the
// program makes in it is that group's: the
// directory's group, whatever the process's primary group, and group read and write (a directory
// also the group's search and the set-group-id bit, so that what is made in it, by this program,
// SQLite or the zip library, takes the group in turn); so the user of any station of the group can
// open, store and restore what another station made, and a user outside the group reads nothing.
// Elsewhere a private file is the owner's only (0600, a directory 0700). A file or directory that
// cannot be given the group (the user is no member of it, a medium without owners) stays the
// owner's only: it never keeps group rights of another group than the directory's.
#include <QString>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

namespace Ortsrechte {

// What a directory asks of what is made in it.
struct Ort {
    bool gruppe = false;  // shared by the stations through its group (set-group-id, group write, not others')
    gid_t gid = 0;        // that group
};

// The rule of the directory `verzeichnis` (a link to it is followed: the working directory may be
// reached through one). Not shared when it cannot be asked.
Ort VonVerzeichnis(const QString& verzeichnis);
// The rule of the directory that holds `pfad`.
Ort FuerDatei(const QString& pfad);

// Whether the directory grants writing to its group but not to everyone: then only its owner and
// the members of its group can make a file in it.
bool NurDerGruppeSchreibbar(const QString& verzeichnis);

// ---- What the program trusts in a directory others share.
// A file is trusted when it is a regular file nobody but its owner and group may write (no
// others' write bit) and its owner is this user (or root), or, in a directory the stations share
// (VonVerzeichnis), its group is that directory's: only a member of that group can make a file
// there (nobody else may write the directory) or give a file that group. Anything else at a name
// the program opens (a link, a named pipe, a device, a file of a user outside the stations, one
// everybody may write) is refused, never read, written or followed.
bool Vertraut(const struct stat& datei, const Ort& ort);

// Opens `pfad` as open(2) does with `flags` and `modus`, but never follows a link at its last
// part, never waits at a pipe or device (O_NOFOLLOW|O_NONBLOCK|O_CLOEXEC; O_TRUNC only after the
// check) and hands back a descriptor only for a file Vertraut takes, blocking as asked; else -1
// with errno, and `abgelehnt` (when given) true where the name held something not to be trusted.
// With `verzeichnisErlaubt` a directory opened for reading is taken too (to sync it). A character
// device under /dev/ (SQLite reads /dev/urandom) is taken. Uses no memory of the heap and no lock,
// so it may stand under SQLite's file layer.
int Oeffnen(const char* pfad, int flags, mode_t modus = 0, bool* abgelehnt = nullptr, bool verzeichnisErlaubt = false);

// The one way the program opens a name in the working directory: Oeffnen, and a name that holds
// something not to be trusted throws Pfade::FremdeDatei naming it. Else the descriptor, or -1 with
// errno (ENOENT, EEXIST with O_EXCL, EACCES ...) for the caller to judge.
int DateiOeffnen(const QString& pfad, int flags, mode_t modus = 0);

// Whether users outside the stations may change the directory `verzeichnis`: the others' write
// bit, or an access list that grants writing to a named user or to a group other than the
// directory's. A directory that cannot be asked counts as not open.
bool FuerAndereSchreibbar(const QString& verzeichnis);

// Whether the program may use `verzeichnis`, an existing directory of its own inside the working
// directory `arbeitsverzeichnis` ("IntSicherung", "Kopien"): this user's, or the stations' group's
// where the working directory is shared, and closed to others (FuerAndereSchreibbar). A link is
// not followed.
bool EigenesUnterverzeichnis(const QString& verzeichnis, const QString& arbeitsverzeichnis);
// The same, and the directory opened (a descriptor to close) for the caller to work in by handle;
// -1 where it may not be used.
int EigenesUnterverzeichnisOeffnen(const QString& verzeichnis, const QString& arbeitsverzeichnis);

// The rule of the directory open at `fd`.
Ort VonGriff(int fd);

// Opens the existing directory `verzeichnis` that the program writes a file into by handle, part by
// part from the root. A link on the way is followed only where nobody but this user (or root)
// could have put it; the directory must be this user's (or root's), or the stations' group's where
// it or the one above is shared, and closed to others (FuerAndereSchreibbar). Else -1 with errno,
// and `abgelehnt` true where something on the way or the directory itself is not to be trusted.
int ZielverzeichnisOeffnen(const QString& verzeichnis, bool* abgelehnt = nullptr);

// Why the last ZielverzeichnisOeffnen of this thread refused a directory, in words for a
// message ("das Verzeichnis … gehört dem Benutzer …"); "" when it refused none.
QString ZielverzeichnisAblehnung();

// ---- The working directory, reached through one handle.
// Whether the way from the root to the working directory `verzeichnis` (or, where it is yet to be
// made, to the deepest directory of it that exists) lets nobody but this user, root or, towards a
// directory of the stations' group, that group rename what it passes: the message that refuses it,
// naming the directory at fault, else "".
QString WegAblehnung(const QString& verzeichnis);
// Whether the working directory itself is of a kind the program refuses though only the stations
// may write it: one with the sticky bit (a station could not replace another's files), one whose
// list of defaults would give users outside the stations write to what the program makes. The
// message, else "".
QString ArbeitsverzeichnisArtAblehnung(const QString& verzeichnis);
// Opens the working directory `verzeichnis` once, walked from the root as WegAblehnung judges it,
// and holds it: from then on every name under `verzeichnis` (as the program spells it) that the
// program opens, renames or removes is reached through that handle (Griffpfad). False when it may
// not be held (nothing is held then).
bool ArbeitsverzeichnisHalten(const QString& verzeichnis);
void ArbeitsverzeichnisLoslassen();
// The handle held (O_PATH), -1 when none.
int ArbeitsverzeichnisGriff();
// `pfad` as a path through a handle where it lies in the held working directory (spelled with its
// name or through its handle): true and `aus` filled; else false. A name directly in it becomes
// "/proc/self/fd/<held>/<name>"; a name deeper down "/proc/self/fd/<d>/<name>", where <d> is the
// handle kept for its directory, reached from the held one part by part without following a link
// and checked as the user's or the stations' own (a path ending in "/" is walked to its end). A
// directory on the way that may not be passed (a link, another owner's, one others may change, a
// missing one) gives a path that leads nowhere (every call by it fails with ENOENT), and
// Wegablehnung names it. Uses no memory of the heap and no lock.
bool Griffpfad(const char* pfad, char* aus, size_t n);
// The same, `pfad` itself where it lies elsewhere.
QByteArray Griffpfad(const QString& pfad);
// The handles kept for directories under the held one are given back by use (the one used longest
// ago goes when a further directory needs a place), so a path through one ("/proc/self/fd/<d>/…")
// is for the step at hand. A file that keeps using its path while it is open (SQLite opens a
// database's journal by the database's path) binds the handle it leads through for as long: a bound
// handle is never given back. The mark to end the binding with, 0 where `pfad` leads through no kept
// handle (a name directly in the held directory, or elsewhere). Uses no memory of the heap and no lock.
unsigned long long GriffBinden(const char* pfad);
void GriffFreigeben(unsigned long long marke);
// The directory `verzeichnis` itself through the handle kept for it ("/proc/self/fd/<d>"), every part
// walked from the held handle as Griffpfad walks them, its last too; the held directory's own handle
// for the working directory itself; `verzeichnis` itself where it lies elsewhere. A directory that may
// not be passed gives a path that leads nowhere, and Wegablehnung names it.
QByteArray Verzeichnispfad(const QString& verzeichnis);
// Why the last Griffpfad, Verzeichnispfad, Oeffnen or DateiOeffnen of this thread did not reach a
// name under the held directory, in a message that names the directory at fault ("Im
// Arbeitsverzeichnis steht unter dem Namen … ein Verweis …"); "" when nothing stood in the way (or
// only a part was missing).
QString Wegablehnung();
// The refusal of the directory `verzeichnis` under the held one (Verzeichnispfad, then
// Wegablehnung): "" when it may be used or does not exist. An action checks its directories with it
// before it reads or writes anything under them.
QString UnterverzeichnisAblehnung(const QString& verzeichnis);
// What shows a change of the names in the held directory: its identity, times, size and links as
// the file system keeps them. Equal stands of the same directory mean that no name in it was made,
// renamed or removed between them only where the earlier one is `verlaesslich`: the held directory
// itself (`verzeichnis` spelled as the program spells it), on a file system of this machine whose
// times come from its clock, read after the tick of its last change had passed (a change within
// that tick could leave the times as they were). A network file system stamps with its server's
// clock: never reliable there.
struct Verzeichnisstand {
    bool verlaesslich = false;
    unsigned long long geraet = 0, knoten = 0, groesse = 0, verweise = 0;
    std::pair<long long, long long> geaendert, umgestellt;  // mtime, ctime: seconds and nanoseconds
    bool operator==(const Verzeichnisstand&) const = default;
};
Verzeichnisstand VerzeichnisstandLesen(const QString& verzeichnis);
// The held name as the program spells it, with its final "/"; "" while none is held. Uses no memory
// of the heap.
const char* ArbeitsverzeichnisName();
// `pfad` through the held handle, for a library that takes a name (Qt's file classes).
QString Durchgriff(const QString& pfad);
// The one existence and kind check of a name: what stands at `pfad`, a link not followed (lstat),
// through the held handle where it lies in the working directory. False when nothing stands there.
bool Dateistand(const QString& pfad, struct stat& s);
// Whether anything stands at `pfad` (a link, even one that leads nowhere, too).
bool Vorhanden(const QString& pfad);
// A path through the held handle back in the name the user knows, for a message.
QString Klarname(const QString& pfad);

// For tests: answers in place of the user list whether user `u` is a member of group `g` (an empty
// function: the user list again). Each pair is asked once per holding of the working directory.
void MitgliedsabfrageSetzen(std::function<bool(uid_t u, gid_t g)> abfrage);

// The name of the user `benutzer` for a message (the number where the user list has none).
QString Benutzername(uid_t benutzer);

// The message that refuses a directory others may change ("Das Arbeitsverzeichnis … kann jeder
// Benutzer dieses Rechners ändern. …"); `unterverzeichnis`: one of the program's directories
// inside it.
QString OffenesVerzeichnisText(const QString& verzeichnis, bool unterverzeichnis = false);

enum class Art {
    Privat,  // 0660 and the directory's group where shared, else 0600, whatever the umask
    Umask,   // the umask's permissions; where shared, the directory's group with read and write added
};

// Gives the file open at `fd`, which this process has just made, what `ort` asks. False when its
// permissions could not be set.
bool DateiEinrichten(int fd, const Ort& ort, Art art = Art::Privat);
// The same for the file at `pfad` (a link is not followed and nothing is changed then); the rule of
// the directory `verzeichnis` (empty: the file's own directory).
bool DateiEinrichten(const QString& pfad, const QString& verzeichnis = QString(), Art art = Art::Privat);

// The permissions a private file of `ort` gets: 0660 where shared, else 0600.
unsigned Dateimodus(const Ort& ort);

// Makes the directory `pfad` (the one above it must exist) by the rule of the one above it: the
// group's (02770, its group) where that is shared, else the owner's (0700). A directory already
// there stays as it is when it is this user's or the stations' group's and closed to others;
// anything else there (another user's, one everyone may write, a link) is refused. False when it
// cannot be made or is refused (errno says why: EACCES for a directory not to be used).
bool VerzeichnisAnlegen(const QString& pfad);
// Gives the directory open at `fd`, which this process made, what `ort` asks: where the stations
// share it, their group, their search and write and the set-group-id bit (02770), else the owner's
// only (0700), whatever the umask; no entry a list of defaults handed on. False when not this
// user's or its rights could not be set.
bool VerzeichnisEinrichten(int fd, const Ort& ort);
// Makes the directory `pfad` of this user's the owner's only (0700; a link is not followed).
// False when it is not this user's or cannot be changed.
bool NurEigentuemer(const QString& pfad);

// Makes every missing level of `pfad`, each by the rule of the one above it.
bool VerzeichnispfadAnlegen(const QString& pfad);

} // namespace Ortsrechte
