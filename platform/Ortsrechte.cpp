#include "platform/Ortsrechte.h"

#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace Ortsrechte {

namespace {

QByteArray name(const QString& pfad) { return QFile::encodeName(pfad); }

// ---- The directories under the held working directory, each reached from it part by part.
// Every directory under the working directory is opened from the held handle one part at a time,
// never following a link (a station may put one at "Kopien" that leads into a private directory of
// the user's), and checked as the user's or the stations' own, closed to others. The handle of
// what was checked is kept for the holding, and a name in it is reached as "/proc/self/fd/<that
// handle>/<name>": a library that takes a path (SQLite, Qt's file classes) never walks the
// directory's name again, so a link put there after the check leads nowhere either.
// Fixed storage, no lock and no memory of the heap: it stands under SQLite's file layer. The handles
// are kept by use: when every place is taken, the one used longest ago is given back for the next
// directory, so that no count of directories (a station that replaces "Kopien" again and again, a
// clerk who opens every directory of the tree) ever makes a later walk fail. A handle that an open
// file still reaches its directory by (SQLite opens a database's journal by the database's path) is
// bound (GriffBinden) and never given back while bound. The number of a handle given back goes to the
// next directory kept, never to another file of the process: a path to it that someone still holds
// leads into a checked directory of the user's or the stations', never elsewhere.
constexpr int kUnterplaetze = 128;
struct Unterplatz {
    int zustand = 0;   // 0 free, 1 being changed, 2 ready
    int fd = -1;
    int gebunden = 0;  // open files that reach their directory through this handle (GriffBinden)
    unsigned serie = 0;  // counts the directories the place has held: a binding names the one it bound
    unsigned long long zuletzt = 0;  // the use clock (gUhr) at the place's last use
    dev_t geraet = 0;
    ino_t knoten = 0;
};
Unterplatz gUnter[kUnterplaetze];
// The name of each place's directory, relative to the working directory, without a final "/". Apart
// from the places, so that letting the directory go touches only the small table above and the
// pages of the names stay untouched until a place is used.
char gUntername[kUnterplaetze][PATH_MAX];
unsigned long long gUhr = 0;
Ort gArbeitsort;  // the held directory's rule, asked once when it is held

// Why the last walk under the held directory on this thread stopped: 0 it did not, ELOOP a link,
// EACCES a directory not the user's or the stations', ENOTDIR no directory, ENOENT a part missing;
// `tWegName` the part at fault, relative to the working directory.
thread_local int tWegGrund = 0;
thread_local char tWegName[PATH_MAX];

// Gives what is open at `fd` the group of `ort`: true when it has it now.
bool gruppeGeben(int fd, const struct stat& s, const Ort& ort)
{
    if (s.st_gid == ort.gid)
        return true;
    // Refused to a user who is no member of the group, and on a medium without owners.
    return ::fchown(fd, uid_t(-1), ort.gid) == 0;
}

int setzen(int fd, mode_t modus)
{
    int r;
    do {
        r = ::fchmod(fd, modus);
    } while (r != 0 && errno == EINTR);
    return r;
}

// The directory at `pfad` itself (a trailing "/" would have a link there followed), never
// through a link put at its name.
int verzeichnisOeffnen(const QString& pfad)
{
    QString p = pfad;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return ::open(Griffpfad(p).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The directory `verzeichnis` opened with `flags`: in the held working directory through the handle,
// following no link at any of its parts there; a handle ("/proc/self/fd/<n>") as it leads; elsewhere
// as the name leads (the working directory may be reached through the user's own link).
int ortsverzeichnisOeffnen(const QString& verzeichnis, int flags)
{
    QString p = verzeichnis;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    QByteArray g = Griffpfad(p);
    bool nurGriff = g.startsWith("/proc/self/fd/") && g.size() > 14;
    for (qsizetype i = 14; nurGriff && i < g.size(); ++i)
        nurGriff = (g[i] >= '0' && g[i] <= '9') || (g[i] == '-' && i == 14);
    if (nurGriff)
        g += '/';
    const bool ohneVerweis = g.startsWith("/proc/self/fd/") && !g.endsWith('/');
    return ::open(g.constData(), flags | O_DIRECTORY | O_CLOEXEC | (ohneVerweis ? O_NOFOLLOW : 0));
}

} // namespace

namespace {

// Whether this process is of the group `g` (its effective group or a supplementary one). Uses no
// memory of the heap for the usual number of groups: it stands under SQLite's file layer.
bool inGruppe(gid_t g)
{
    // Root may give any group and read every file: it acts for whichever group the directory has.
    if (g == ::getegid() || ::geteuid() == 0)
        return true;
    gid_t liste[256];
    int n = ::getgroups(256, liste);
    if (n >= 0)
        return std::find(liste, liste + n, g) != liste + n;
    n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> alle(size_t(n) + 1);
    n = ::getgroups(int(alle.size()), alle.data());
    return n > 0 && std::find(alle.begin(), alle.begin() + n, g) != alle.begin() + n;
}

bool wir(uid_t u) { return u == ::geteuid() || u == 0; }

// Shared by the stations: the administrator set the directory's group for them (set-group-id with
// group write), nobody else may write it, and it is a group of this user's: a directory of a group
// the user is not in is someone else's, whatever its bits. A directory that only lets its group
// write is not: one the program made under a umask of 002 in a home whose primary group all users
// share.
Ort ausStand(const struct stat& s)
{
    if (!S_ISDIR(s.st_mode) || (s.st_mode & S_ISGID) == 0 || (s.st_mode & S_IWGRP) == 0 || (s.st_mode & S_IWOTH) != 0
        || !inGruppe(s.st_gid))
        return {};
    return {true, s.st_gid};
}

// Whether the user `u` is this user, root or a member of the group `g`. The user list is asked;
// where it knows neither the user nor the group (ids of a network or a container that this machine
// does not list), the kernel's own judgement stands: only a member could have given a directory
// that group.
bool benutzerlisteFragen(uid_t u, gid_t g)
{
    std::vector<char> puffer(16384);
    struct passwd pw {};
    struct passwd* wer = nullptr;
    struct group gr {};
    struct group* gruppe = nullptr;
    if (::getpwuid_r(u, &pw, puffer.data(), puffer.size(), &wer) != 0 || wer == nullptr)
        return true;
    if (wer->pw_gid == g)
        return true;
    const std::string name = wer->pw_name;
    if (::getgrgid_r(g, &gr, puffer.data(), puffer.size(), &gruppe) != 0 || gruppe == nullptr)
        return true;
    for (char** m = gruppe->gr_mem; m && *m; ++m)
        if (name == *m)
            return true;
    return false;
}

// The user list's answers while the working directory is held: asked once per owner and group
// (a directory service behind the list makes each a network lookup), forgotten when the
// directory is let go or held anew, so that a change of the list counts at the next holding.
struct Mitgliedschaften {
    std::mutex schutz;
    std::vector<std::tuple<uid_t, gid_t, bool>> antworten;
    std::function<bool(uid_t, gid_t)> abfrage;  // for tests
};
Mitgliedschaften& mitgliedschaften()
{
    static Mitgliedschaften m;
    return m;
}

bool mitglied(uid_t u, gid_t g)
{
    if (wir(u))
        return true;
    Mitgliedschaften& m = mitgliedschaften();
    const std::lock_guard<std::mutex> sperre(m.schutz);
    for (const auto& [wer, gruppe, ja] : m.antworten)
        if (wer == u && gruppe == g)
            return ja;
    const bool ja = m.abfrage ? m.abfrage(u, g) : benutzerlisteFragen(u, g);
    m.antworten.emplace_back(u, g, ja);
    return ja;
}

} // namespace

void MitgliedsabfrageSetzen(std::function<bool(uid_t, gid_t)> abfrage)
{
    Mitgliedschaften& m = mitgliedschaften();
    const std::lock_guard<std::mutex> sperre(m.schutz);
    m.abfrage = std::move(abfrage);
    m.antworten.clear();
}

Ort FuerDatei(const QString& pfad) { return VonVerzeichnis(QFileInfo(pfad).absolutePath()); }

bool NurDerGruppeSchreibbar(const QString& verzeichnis)
{
    struct stat s {};
    const int fd = ortsverzeichnisOeffnen(verzeichnis, O_PATH);
    if (fd < 0)
        return false;
    const bool ok = ::fstat(fd, &s) == 0;
    ::close(fd);
    return ok && S_ISDIR(s.st_mode) && (s.st_mode & S_IWGRP) != 0 && (s.st_mode & S_IWOTH) == 0;
}

bool Vertraut(const struct stat& datei, const Ort& ort)
{
    if (!S_ISREG(datei.st_mode) || (datei.st_mode & S_IWOTH) != 0)
        return false;
    return datei.st_uid == ::geteuid() || datei.st_uid == 0 || (ort.gruppe && datei.st_gid == ort.gid);
}

int Oeffnen(const char* pfad, int flags, mode_t modus, bool* abgelehnt, bool verzeichnisErlaubt)
{
    if (abgelehnt)
        *abgelehnt = false;
    // A name in the working directory is opened through the handle it is held by, never by
    // walking its name again from the root.
    char umgeleitet[PATH_MAX];
    const char* gefragt = pfad;
    if (Griffpfad(pfad, umgeleitet, sizeof umgeleitet)) {
        pfad = umgeleitet;
        // A directory on the way that may not be passed (a link, one of another owner's).
        if (tWegGrund != 0 && tWegGrund != ENOENT) {
            if (abgelehnt)
                *abgelehnt = tWegGrund != EMFILE;
            errno = tWegGrund == EMFILE ? EMFILE : EACCES;
            return -1;
        }
    } else if (std::strncmp(pfad, "/proc/self/fd/", 14) == 0 && pfad[14] != '\0'
             && std::strspn(pfad + 14, "0123456789") == std::strlen(pfad + 14) && std::strlen(pfad) + 2 < sizeof umgeleitet) {
        // A directory this process holds (SQLite syncs the directory of a database it reaches
        // through a handle): its own handle, followed though it is a link.
        std::snprintf(umgeleitet, sizeof umgeleitet, "%s/", pfad);
        pfad = umgeleitet;
    }
    const bool kuerzen = (flags & O_TRUNC) != 0;
    int fd;
    do {
        fd = ::open(pfad, (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, modus);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A link at the name (ELOOP), a pipe nobody reads opened for writing (ENXIO).
        if (abgelehnt && (errno == ELOOP || errno == ENXIO))
            *abgelehnt = true;
        return -1;
    }
    struct stat s {};
    if (::fstat(fd, &s) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    bool gut = false;
    if (S_ISDIR(s.st_mode))
        gut = verzeichnisErlaubt && (flags & O_ACCMODE) == O_RDONLY;
    else if (S_ISCHR(s.st_mode))
        gut = std::strncmp(gefragt, "/dev/", 5) == 0;
    else if (S_ISREG(s.st_mode) && s.st_nlink != 1)
        // A file of the working directory is the program's own: a second name of it may be any file
        // of the user's that a station could name (and with hard links unprotected, any at all),
        // which a write would overwrite and a read would carry into a copy, a backup or a send.
        gut = false;
    else if (S_ISREG(s.st_mode) && (s.st_mode & S_IWOTH) == 0 && (s.st_uid == ::geteuid() || s.st_uid == 0))
        gut = true;
    else if (S_ISREG(s.st_mode)) {
        // Another user's file: trusted only in a directory the stations share, as the group's.
        char oben[PATH_MAX];
        const char* strich = std::strrchr(pfad, '/');
        if (strich == nullptr)
            std::strcpy(oben, ".");
        else if (strich == pfad)
            std::strcpy(oben, "/");
        else if (size_t(strich - pfad) < sizeof oben) {
            std::memcpy(oben, pfad, size_t(strich - pfad));
            oben[strich - pfad] = '\0';
        } else
            oben[0] = '\0';
        struct stat v {};
        gut = oben[0] != '\0' && ::stat(oben, &v) == 0 && Vertraut(s, ausStand(v));
    }
    if (!gut) {
        ::close(fd);
        if (abgelehnt)
            *abgelehnt = true;
        errno = S_ISDIR(s.st_mode) ? EISDIR : EACCES;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0) {
        const int f = ::fcntl(fd, F_GETFL);
        if (f == -1 || ::fcntl(fd, F_SETFL, f & ~O_NONBLOCK) == -1) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return -1;
        }
    }
    if (kuerzen && S_ISREG(s.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

int DateiOeffnen(const QString& pfad, int flags, mode_t modus)
{
    bool abgelehnt = false;
    const int fd = Oeffnen(name(pfad).constData(), flags, modus, &abgelehnt);
    // A directory on the way that may not be passed is named by Wegablehnung for the caller that
    // asks; the file is refused as one that is no regular file of the working directory.
    if (fd < 0 && abgelehnt)
        throw Pfade::FremdeDatei(pfad);
    return fd;
}

namespace {

// An access list of the kernel's format (system.posix_acl_access, system.posix_acl_default): a
// version, then entries of a tag, permissions and an id, little-endian.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kAclBenutzer = 0x02, kAclGruppenobjekt = 0x04, kAclGruppe = 0x08, kAclMaske = 0x10, kAclAndere = 0x20;
constexpr uint16_t kAclSchreiben = 0x02;
constexpr char kAclZugriff[] = "system.posix_acl_access";
constexpr char kAclVorgabe[] = "system.posix_acl_default";

uint32_t zahl(const unsigned char* p, int bytes)
{
    uint32_t z = 0;
    for (int i = bytes - 1; i >= 0; --i)
        z = (z << 8) | p[i];
    return z;
}

// "/proc/self/fd/<fd>" into `aus`: a path to what is open at `fd`, for the calls that refuse a
// handle that only finds (O_PATH).
void griffname(int fd, char* aus, size_t n) { std::snprintf(aus, n, "/proc/self/fd/%d", fd); }

ssize_t attributLesen(int fd, const char* attribut, unsigned char* puffer, size_t n)
{
    ssize_t r = ::fgetxattr(fd, attribut, puffer, n);
    if (r < 0 && errno == EBADF) {
        char p[64];
        griffname(fd, p, sizeof p);
        r = ::getxattr(p, attribut, puffer, n);
    }
    return r;
}

// What an access list of a directory gives to whom.
struct Liste {
    bool da = false;              // the directory has such a list
    bool gruppeSchreibt = false;  // the entry of the directory's own group lets it write
    bool maskeSchreibt = true;    // no mask: the named entries count as they stand
    bool anderer = false;         // a named user (not this user, not root) or another group may write
    bool andererIstGruppe = false;
    uint32_t wer = 0;             // the first such user or group
    bool alle = false;            // (a list of defaults) everyone else may write
};

Liste listeLesen(int fd, gid_t gruppe, const char* attribut)
{
    Liste l;
    unsigned char puffer[4096];
    const ssize_t n = attributLesen(fd, attribut, puffer, sizeof puffer);
    if (n < 4 || zahl(puffer, 4) != kAclVersion)
        return l;  // none (ENODATA), or a file system without access lists
    l.da = true;
    for (ssize_t i = 4; i + 8 <= n; i += 8) {
        const uint16_t tag = uint16_t(zahl(puffer + i, 2));
        const uint16_t rechte = uint16_t(zahl(puffer + i + 2, 2));
        const uint32_t id = zahl(puffer + i + 4, 4);
        const bool schreibt = (rechte & kAclSchreiben) != 0;
        if (tag == kAclMaske)
            l.maskeSchreibt = schreibt;
        else if (tag == kAclGruppenobjekt)
            l.gruppeSchreibt = schreibt;
        // An entry for this user himself (or root) gives nobody else anything.
        else if (schreibt && ((tag == kAclBenutzer && !wir(uid_t(id))) || (tag == kAclGruppe && gid_t(id) != gruppe))) {
            if (!l.anderer) {
                l.wer = id;
                l.andererIstGruppe = tag == kAclGruppe;
            }
            l.anderer = true;
        } else if (tag == kAclAndere && schreibt)
            l.alle = true;
    }
    return l;
}

// Whether the access list `attribut` of the directory at `fd` lets a named user other than this
// one and root, or a group other than the directory's write (through the mask); the list of
// defaults also where it hands write to everyone else on to what is made in the directory.
bool aclGibtAnderenSchreiben(int fd, gid_t gruppe, const char* attribut)
{
    const Liste l = listeLesen(fd, gruppe, attribut);
    return (l.anderer && l.maskeSchreibt) || (std::strcmp(attribut, kAclVorgabe) == 0 && l.alle);
}

// Whether users outside the stations may change the directory open at `fd`, or what the program
// makes in it (a list of defaults hands its entries on to every file and directory made there).
bool offen(int fd, const struct stat& s)
{
    return (s.st_mode & S_IWOTH) != 0 || aclGibtAnderenSchreiben(fd, s.st_gid, kAclZugriff)
           || (S_ISDIR(s.st_mode) && aclGibtAnderenSchreiben(fd, s.st_gid, kAclVorgabe));
}

// Whether nobody but the directory's owner (and the users an access list names that are this user
// or root) may change the directory open at `fd`. With an access list its group bits are the
// list's mask: what the directory's own group may is its own entry.
bool nurEigentuemerSchreibt(int fd, const struct stat& d)
{
    if ((d.st_mode & S_IWOTH) != 0 || offen(fd, d))
        return false;
    if ((d.st_mode & S_IWGRP) == 0)
        return true;
    const Liste l = listeLesen(fd, d.st_gid, kAclZugriff);
    return l.da && !(l.gruppeSchreibt && l.maskeSchreibt);
}

// The entries a directory's list of defaults handed on to what the program just made (open at
// `fd`) go: what it makes carries only what its mode says.
void geerbteEintraegeEntfernen(int fd, bool verzeichnis)
{
    ::fremovexattr(fd, kAclZugriff);
    if (verzeichnis)
        ::fremovexattr(fd, kAclVorgabe);
}

// The full rule of a directory the stations share (ausStand), asked of the open directory: closed
// to everyone else, its list of defaults included, and owned by a member of its group.
Ort gemeinsam(int fd, const struct stat& s)
{
    const Ort ort = ausStand(s);
    if (!ort.gruppe || offen(fd, s) || !mitglied(s.st_uid, s.st_gid))
        return {};
    return ort;
}

// ---- The working directory, held by one handle from the start on.
int gArbeitsgriff = -1;
char gArbeitsname[PATH_MAX];  // its name as the program spells it, with the final "/"
size_t gArbeitsnamenlaenge = 0;
// Whether the held directory lies on a file system of this machine whose times come from this
// machine's clock (asked once when it is held).
bool gArbeitsortLokal = false;

} // namespace

Ort VonVerzeichnis(const QString& verzeichnis)
{
    if (verzeichnis.isEmpty())
        return {};
    const int fd = ortsverzeichnisOeffnen(verzeichnis, O_RDONLY);
    if (fd < 0) {
        struct stat s {};
        const int nur = ortsverzeichnisOeffnen(verzeichnis, O_PATH);
        const bool ok = nur >= 0 && ::fstat(nur, &s) == 0;
        if (nur >= 0)
            ::close(nur);
        return ok ? ausStand(s) : Ort{};
    }
    const Ort ort = VonGriff(fd);
    ::close(fd);
    return ort;
}

bool FuerAndereSchreibbar(const QString& verzeichnis)
{
    const int fd = ortsverzeichnisOeffnen(verzeichnis, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat s {};
    const bool ja = ::fstat(fd, &s) == 0 && offen(fd, s);
    ::close(fd);
    return ja;
}

int EigenesUnterverzeichnisOeffnen(const QString& verzeichnis, const QString& arbeitsverzeichnis)
{
    const int fd = verzeichnisOeffnen(QFile::decodeName(Griffpfad(verzeichnis)));
    if (fd < 0)
        return -1;
    struct stat s {};
    const Ort ort = VonVerzeichnis(arbeitsverzeichnis);
    const bool ja = ::fstat(fd, &s) == 0 && !offen(fd, s)
                    && (s.st_uid == ::geteuid() || (ort.gruppe && s.st_gid == ort.gid));
    if (ja)
        return fd;
    ::close(fd);
    errno = EACCES;
    return -1;
}

bool EigenesUnterverzeichnis(const QString& verzeichnis, const QString& arbeitsverzeichnis)
{
    const int fd = EigenesUnterverzeichnisOeffnen(verzeichnis, arbeitsverzeichnis);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

Ort VonGriff(int fd)
{
    struct stat s {};
    if (fd < 0 || ::fstat(fd, &s) != 0)
        return {};
    return gemeinsam(fd, s);
}

namespace {

// Whether a link in the directory open at `fd` (`verweis` its own status) can only have been put
// there by this user or root: the directory is theirs and nobody else may write it, or it keeps
// its entries for their owners (the sticky bit) and the link is this user's or root's.
bool verweisEigen(int fd, const struct stat& verweis)
{
    struct stat d {};
    if (::fstat(fd, &d) != 0)
        return false;
    if (!wir(d.st_uid))
        return false;
    if (nurEigentuemerSchreibt(fd, d))
        return true;
    return (d.st_mode & S_ISVTX) != 0 && wir(verweis.st_uid);
}

std::vector<std::string> teileVon(const QByteArray& pfad)
{
    std::vector<std::string> teile;
    for (const QByteArray& t : pfad.split('/'))
        if (!t.isEmpty() && t != ".")
            teile.emplace_back(t.constData(), size_t(t.size()));
    return teile;
}

// How a directory passed on the way (open at `fd`, `d` its status) keeps its entry `eintrag` (its
// status; nullptr when the entry is yet to be made by this user): Fest when nobody but this user
// or root can rename or remove it (the directory is theirs and closed to all others, or keeps its
// entries for their owners with the sticky bit and the entry is theirs), Gruppe when only the
// members of the directory's group can (then the directory at the end must be that group's), else
// Tauschbar: someone else could swap the entry for a directory of his own.
// Besitzer: another user alone can (the directory's owner, or the owner of the entry where the
// sticky bit keeps entries for their owners); `besitzer` then names him.
enum class Halt { Fest, Gruppe, Tauschbar, Besitzer };
Halt durchgang(int fd, const struct stat& d, const struct stat* eintrag, uid_t* besitzer = nullptr)
{
    if (wir(d.st_uid)) {
        if (nurEigentuemerSchreibt(fd, d))
            return Halt::Fest;
        if ((d.st_mode & S_ISVTX) != 0 && (eintrag == nullptr || wir(eintrag->st_uid)))
            return Halt::Fest;
    }
    if ((d.st_mode & S_IWOTH) == 0 && !offen(fd, d) && inGruppe(d.st_gid) && mitglied(d.st_uid, d.st_gid))
        return Halt::Gruppe;
    if (besitzer && (d.st_mode & S_ISVTX) != 0 && eintrag && !wir(eintrag->st_uid)) {
        *besitzer = eintrag->st_uid;
        return Halt::Besitzer;
    }
    if (besitzer && !wir(d.st_uid) && nurEigentuemerSchreibt(fd, d)) {
        *besitzer = d.st_uid;
        return Halt::Besitzer;
    }
    return Halt::Tauschbar;
}

QString anzeige(const std::string& pfad) { return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(pfad.empty() ? std::string("/") : pfad))); }

// The result of a walk: the handle of the directory at its end (O_PATH), or -1 with errno and,
// where something on the way is not to be trusted, why.
struct Weg {
    int fd = -1;
    int fehler = 0;
    enum class Anstoss { Keiner, Verweis, Tauschbar, Gruppe, Besitzer } anstoss = Anstoss::Keiner;
    QString wo;        // the directory (or link) at fault
    uid_t besitzer = 0;  // Besitzer: the user who alone may change it
    gid_t gruppe = 0;    // Gruppe: the group that may change it
    bool klebrig = false;  // the directory at fault has the sticky bit (it is not the user's to change)
    Ort eltern;        // the rule of the directory above the end
    bool fehlt = false;  // `bisZumFehlenden`: the end (or a directory above it) is yet to be made
};

// Walks `verzeichnis` part by part from `start` (a handle, "/" when -1; `teile` then relative to
// it), with handles that only find (O_PATH: a directory the user may pass through but not list is
// passed as by a name). A link is followed only where nobody but this user (or root) could have put
// it; every directory passed must hold its next entry so that nobody else can swap it (durchgang);
// one that only its group may change is passed only towards a directory of that group. With
// `bisZumFehlenden` a part that does not exist ends the walk as passed (the rest the program makes).
Weg gehen(const QByteArray& verzeichnis, int start, const std::string& startname, bool bisZumFehlenden)
{
    Weg w;
    std::vector<std::string> rest = teileVon(verzeichnis);
    std::reverse(rest.begin(), rest.end());
    int fd = start >= 0 ? ::fcntl(start, F_DUPFD_CLOEXEC, 0) : ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string bisher = start >= 0 ? startname : std::string();
    struct Gruppenweg {
        gid_t gruppe;
        std::string wo;
        uid_t besitzer;
        bool gruppeSchreibt;  // else only its owner, a member of the group, may change it
    };
    std::vector<Gruppenweg> gruppenwege;
    int verweise = 0;
    const auto ablehnen = [&](int fehler, Weg::Anstoss anstoss = Weg::Anstoss::Keiner, const std::string& wo = {}) {
        if (fd >= 0)
            ::close(fd);
        w.fd = -1;
        w.fehler = fehler;
        w.anstoss = anstoss;
        w.wo = anzeige(wo);
        errno = fehler;
        return w;
    };
    while (fd >= 0 && !rest.empty()) {
        const std::string teil = rest.back();
        rest.pop_back();
        struct stat d {}, e {};
        if (::fstat(fd, &d) != 0)
            return ablehnen(errno);
        if (teil == "..") {
            // Only a link's target may lead up; the walk of a cleaned path has none.
            return ablehnen(ELOOP, Weg::Anstoss::Verweis, bisher);
        }
        if (::fstatat(fd, teil.c_str(), &e, AT_SYMLINK_NOFOLLOW) != 0) {
            const int grund = errno;
            if (grund == ENOENT && bisZumFehlenden) {
                uid_t besitzer = 0;
                const Halt h = durchgang(fd, d, nullptr, &besitzer);
                if (h == Halt::Besitzer) {
                    w.besitzer = besitzer;
                    return ablehnen(EACCES, Weg::Anstoss::Besitzer, bisher);
                }
                if (h == Halt::Tauschbar) {
                    w.klebrig = (d.st_mode & S_ISVTX) != 0;
                    return ablehnen(EACCES, Weg::Anstoss::Tauschbar, bisher);
                }
                if (h == Halt::Gruppe && !ausStand(d).gruppe)
                    return ablehnen(EACCES, Weg::Anstoss::Tauschbar, bisher);
                w.eltern = VonGriff(fd);
                w.fehlt = true;
                ::close(fd);
                fd = -1;
                w.fd = -1;
                return w;
            }
            return ablehnen(grund);
        }
        uid_t besitzer = 0;
        const Halt h = durchgang(fd, d, &e, &besitzer);
        if (h == Halt::Besitzer) {
            w.besitzer = besitzer;
            // Where the sticky bit keeps the entry for its owner, the entry is what he may swap.
            return ablehnen(EACCES, Weg::Anstoss::Besitzer, besitzer == d.st_uid ? bisher : bisher + "/" + teil);
        }
        if (h == Halt::Tauschbar) {
            w.klebrig = (d.st_mode & S_ISVTX) != 0;
            return ablehnen(EACCES, Weg::Anstoss::Tauschbar, bisher);
        }
        if (h == Halt::Gruppe)
            gruppenwege.push_back({d.st_gid, bisher, d.st_uid, (d.st_mode & S_IWGRP) != 0});
        if (S_ISLNK(e.st_mode)) {
            // A link only where nobody else could have put it (a medium reached through the user's
            // own link): one that someone sharing the directory may put there leads nowhere.
            if (!verweisEigen(fd, e) || ++verweise > 40)
                return ablehnen(ELOOP, Weg::Anstoss::Verweis, bisher + "/" + teil);
            char ziel[PATH_MAX];
            const ssize_t n = ::readlinkat(fd, teil.c_str(), ziel, sizeof ziel - 1);
            if (n <= 0)
                return ablehnen(ELOOP);
            const QByteArray wohin(ziel, int(n));
            // A link that leads up is walked from the root by the path it names.
            QByteArray absolut = wohin;
            if (!wohin.startsWith('/'))
                absolut = QByteArray::fromStdString(bisher) + '/' + wohin;
            absolut = QFile::encodeName(QDir::cleanPath(QFile::decodeName(absolut)));
            std::vector<std::string> dorthin = teileVon(absolut);
            for (auto it = dorthin.rbegin(); it != dorthin.rend(); ++it)
                rest.push_back(*it);
            ::close(fd);
            fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            bisher.clear();
            continue;
        }
        const int naechst = ::openat(fd, teil.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (naechst < 0)
            return ablehnen(errno);
        struct stat n {};
        // What was judged is what was opened: a swap between the two is refused.
        if (::fstat(naechst, &n) != 0 || n.st_dev != e.st_dev || n.st_ino != e.st_ino) {
            ::close(naechst);
            // Swapped by whoever may change this directory: where that is its owner alone, another
            // user, he is named as a walk that came a moment earlier or later names him.
            if (!wir(d.st_uid) && nurEigentuemerSchreibt(fd, d)) {
                w.besitzer = d.st_uid;
                return ablehnen(EACCES, Weg::Anstoss::Besitzer, bisher);
            }
            return ablehnen(EACCES, Weg::Anstoss::Tauschbar, bisher);
        }
        w.eltern = VonGriff(fd);
        ::close(fd);
        fd = naechst;
        bisher += "/" + teil;
    }
    if (fd < 0)
        return ablehnen(errno);
    // A directory passed only by its group's trust leads to a directory of that group, or the group
    // could have swapped what the walk found for a directory of one of its members.
    if (!gruppenwege.empty()) {
        const Ort ende = VonGriff(fd);
        for (const Gruppenweg& g : gruppenwege)
            if (!ende.gruppe || ende.gid != g.gruppe) {
                // One that only its owner may change is his, whatever its group.
                if (!g.gruppeSchreibt && !wir(g.besitzer)) {
                    w.besitzer = g.besitzer;
                    return ablehnen(EACCES, Weg::Anstoss::Besitzer, g.wo);
                }
                w.gruppe = g.gruppe;
                return ablehnen(EACCES, Weg::Anstoss::Gruppe, g.wo);
            }
    }
    w.fd = fd;
    return w;
}

// Where the walk to `verzeichnis` begins: at the held working directory where it lies in it, else
// at the root. `teile` gets the path from there.
int anfang(const QByteArray& absolut, QByteArray& teile, std::string& startname)
{
    if (gArbeitsgriff >= 0 && gArbeitsnamenlaenge > 0
        && (absolut + '/').startsWith(QByteArray(gArbeitsname, int(gArbeitsnamenlaenge)))) {
        teile = absolut.mid(int(gArbeitsnamenlaenge));
        startname.assign(gArbeitsname, gArbeitsnamenlaenge - 1);
        return gArbeitsgriff;
    }
    teile = absolut;
    startname.clear();
    return -1;
}

thread_local QString tAblehnung;

QString gruppenname(gid_t g);

QString besitzer(uid_t u)
{
    std::vector<char> puffer(16384);
    struct passwd pw {};
    struct passwd* wer = nullptr;
    if (::getpwuid_r(u, &pw, puffer.data(), puffer.size(), &wer) == 0 && wer)
        return QString::fromLocal8Bit(wer->pw_name);
    return QString::number(u);
}

QString wegText(const Weg& w)
{
    switch (w.anstoss) {
    case Weg::Anstoss::Verweis:
        return QStringLiteral("es wird über den Verweis %1 erreicht, den ein anderer gelegt haben kann").arg(w.wo);
    case Weg::Anstoss::Tauschbar:
        return QStringLiteral("das Verzeichnis %1 darüber können andere Benutzer dieses Rechners ändern und es so gegen ein "
                              "eigenes austauschen")
            .arg(w.wo);
    case Weg::Anstoss::Gruppe:
        // The group that may rename in it is the directory's own, not necessarily the stations'.
        return QStringLiteral("das Verzeichnis %1 darüber kann die Gruppe %2 ändern, es selbst gehört aber nicht "
                              "dieser Gruppe")
            .arg(w.wo, gruppenname(w.gruppe));
    case Weg::Anstoss::Besitzer:
        return QStringLiteral("das Verzeichnis %1 darüber gehört dem Benutzer %2, der es umbenennen und gegen ein eigenes "
                              "austauschen kann")
            .arg(w.wo, besitzer(w.besitzer));
    case Weg::Anstoss::Keiner: break;
    }
    return QString();
}

} // namespace

int ZielverzeichnisOeffnen(const QString& verzeichnis, bool* abgelehnt)
{
    bool grundlos = false;
    bool& fremd = abgelehnt ? *abgelehnt : grundlos;
    fremd = false;
    tAblehnung.clear();
    const QByteArray absolut = name(QDir::cleanPath(QFileInfo(verzeichnis).absoluteFilePath()));
    QByteArray teile;
    std::string startname;
    int start = anfang(absolut, teile, startname);
    Weg w;
    if (absolut.startsWith("/proc/self/fd/")) {
        // A directory reached through a handle the program keeps (one of its own in the working
        // directory): opened through that handle, never walked by the name its link shows.
        w.fd = ::open(absolut.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        w.fehler = errno;
        start = 0;
    } else {
        w = gehen(teile, start, startname, false);
    }
    if (w.fd < 0) {
        fremd = w.anstoss != Weg::Anstoss::Keiner;
        if (fremd)
            tAblehnung = wegText(w);
        errno = w.fehler;
        return -1;
    }
    const int fd = ::openat(w.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int e = errno;
    ::close(w.fd);
    if (fd < 0) {
        errno = e;
        return -1;
    }
    struct stat s {};
    if (::fstat(fd, &s) != 0) {
        const int f = errno;
        ::close(fd);
        errno = f;
        return -1;
    }
    // This user's (or root's); inside the working directory also the stations' group's where it or
    // the directory above is theirs. Outside it another user's directory is never written into,
    // whatever its group: its owner can rename and remove what lies in it. And closed to others.
    const bool drinnen = start >= 0;
    bool eigen = wir(s.st_uid);
    if (!eigen && drinnen)
        eigen = gemeinsam(fd, s).gruppe || (w.eltern.gruppe && s.st_gid == w.eltern.gid);
    if (!eigen || offen(fd, s)) {
        ::close(fd);
        fremd = true;
        tAblehnung = !eigen && !drinnen
                         ? QStringLiteral("das Verzeichnis %1 gehört dem Benutzer %2, der umbenennen und löschen kann, was "
                                          "darin liegt")
                               .arg(QDir::toNativeSeparators(QFile::decodeName(absolut)), besitzer(s.st_uid))
                         : QStringLiteral("das Verzeichnis %1 gehört weder Ihnen noch der Gruppe der Stationen, oder es "
                                          "können andere Benutzer dieses Rechners ändern")
                               .arg(QDir::toNativeSeparators(QFile::decodeName(absolut)));
        errno = EACCES;
        return -1;
    }
    return fd;
}

QString ZielverzeichnisAblehnung() { return tAblehnung; }

QString Benutzername(uid_t benutzer) { return besitzer(benutzer); }

namespace {

QString vorgabeText(const QString& verzeichnis, bool unterverzeichnis)
{
    return (unterverzeichnis ? QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis")
                             : QStringLiteral("Das Arbeitsverzeichnis %1"))
               .arg(QDir::toNativeSeparators(verzeichnis))
           + QStringLiteral(" hat eine Standard-Zugriffsliste, die Benutzern außerhalb der Gruppe der Stationen Schreibrechte "
                            "auf alles gibt, was Orv-Lohn darin anlegt. Orv-Lohn arbeitet nur in einem Verzeichnis ohne "
                            "solche Einträge (z. B. setfacl -k).");
}

QString gruppenname(gid_t g)
{
    std::vector<char> puffer(16384);
    struct group gr {};
    struct group* gruppe = nullptr;
    if (::getgrgid_r(g, &gr, puffer.data(), puffer.size(), &gruppe) == 0 && gruppe)
        return QString::fromLocal8Bit(gruppe->gr_name);
    return QString::number(g);
}

} // namespace

QString WegAblehnung(const QString& verzeichnis)
{
    const QByteArray absolut = name(QDir::cleanPath(QFileInfo(verzeichnis).absoluteFilePath()));
    Weg w = gehen(absolut, -1, {}, true);
    if (w.fd >= 0)
        ::close(w.fd);
    if (w.anstoss == Weg::Anstoss::Keiner)
        return {};
    const QString wo = QDir::toNativeSeparators(verzeichnis);
    // The fix that helps: a directory of another user's, or one that keeps its entries for their
    // owners (as /tmp), is not the user's to change; the working directory moves.
    const bool verlegen = w.anstoss == Weg::Anstoss::Besitzer || w.klebrig;
    return QStringLiteral("Das Arbeitsverzeichnis %1 ist nicht sicher erreichbar: %2. Orv-Lohn arbeitet nur in einem "
                          "Arbeitsverzeichnis, dessen übergeordnete Verzeichnisse nur Ihnen oder root gehören und die sonst "
                          "niemand ändern darf (%3).")
        .arg(wo, wegText(w),
             verlegen ? QStringLiteral("verlegen Sie das Arbeitsverzeichnis in ein Verzeichnis, das Ihnen oder root gehört")
                      : QStringLiteral("z. B. chmod go-w für das genannte Verzeichnis, oder das Arbeitsverzeichnis an einen "
                                       "solchen Ort verlegen"));
}

QString ArbeitsverzeichnisArtAblehnung(const QString& verzeichnis)
{
    const int fd = ::open(Griffpfad(verzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat s {};
    const bool ok = ::fstat(fd, &s) == 0;
    const bool vorgabe = ok && aclGibtAnderenSchreiben(fd, s.st_gid, kAclVorgabe);
    ::close(fd);
    if (!ok)
        return {};
    const QString wo = QDir::toNativeSeparators(verzeichnis);
    // The sticky bit lets only a file's owner replace it: a restore, a stand over another
    // station's stand and the compaction at the month change would stop half way.
    if ((s.st_mode & S_ISVTX) != 0 && (s.st_mode & S_IWGRP) != 0 && (s.st_mode & S_IWOTH) == 0)
        return QStringLiteral("Das Arbeitsverzeichnis %1 hat das Sticky-Bit: darin kann eine Station die Dateien einer anderen "
                              "nicht ersetzen, sodass Rücksicherungen, Stände und die Verdichtung beim Monatswechsel "
                              "scheitern. Orv-Lohn arbeitet nur in einem Verzeichnis der Gruppe der Stationen ohne Sticky-Bit "
                              "(z. B. chmod 2770).")
            .arg(wo);
    if (vorgabe)
        return vorgabeText(verzeichnis, false);
    return {};
}

namespace {

// File systems of this machine that stamp a change with its clock (CLOCK_REALTIME_COARSE, or finer):
// ext2 to ext4, XFS, Btrfs, tmpfs, F2FS. A network file system stamps with its server's clock.
bool lokaleZeit(decltype(statfs::f_type) art)
{
    switch (static_cast<unsigned long>(art)) {
    case 0xEF53UL:
    case 0x58465342UL:
    case 0x9123683EUL:
    case 0x01021994UL:
    case 0xF2F52010UL:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ArbeitsverzeichnisHalten(const QString& verzeichnis)
{
    ArbeitsverzeichnisLoslassen();
    const QString absolutName = QDir::cleanPath(QFileInfo(verzeichnis).absoluteFilePath());
    const QByteArray absolut = name(absolutName);
    if (absolut.size() + 2 > PATH_MAX)
        return false;
    Weg w = gehen(absolut, -1, {}, false);
    if (w.fd < 0)
        return false;
    // The name as the program spells it (a working directory reached through the user's own link
    // keeps that link's name): every path it builds begins with it.
    QByteArray gespellt = name(Pfade::MitTrennzeichen(QDir::cleanPath(verzeichnis)));
    if (!gespellt.startsWith('/'))
        gespellt = absolut + '/';
    if (gespellt.size() + 1 > PATH_MAX) {
        ::close(w.fd);
        return false;
    }
    std::memcpy(gArbeitsname, gespellt.constData(), size_t(gespellt.size()));
    gArbeitsname[gespellt.size()] = '\0';
    gArbeitsnamenlaenge = size_t(gespellt.size());
    gArbeitsgriff = w.fd;
    gArbeitsort = VonGriff(w.fd);
    struct statfs fs {};
    gArbeitsortLokal = ::fstatfs(w.fd, &fs) == 0 && lokaleZeit(fs.f_type);
    return true;
}

void ArbeitsverzeichnisLoslassen()
{
    {
        Mitgliedschaften& m = mitgliedschaften();
        const std::lock_guard<std::mutex> sperre(m.schutz);
        m.antworten.clear();
    }
    // Only the small table: the names are not touched (a free place's name is never read).
    for (Unterplatz& p : gUnter) {
        if (p.zustand == 0)
            continue;
        if (p.zustand == 2)
            ::close(p.fd);
        p.zustand = 0;
        p.fd = -1;
        p.gebunden = 0;
        p.geraet = 0;
        p.knoten = 0;
    }
    gArbeitsort = {};
    if (gArbeitsgriff >= 0)
        ::close(gArbeitsgriff);
    gArbeitsgriff = -1;
    gArbeitsortLokal = false;
    gArbeitsnamenlaenge = 0;
    gArbeitsname[0] = '\0';
}

int ArbeitsverzeichnisGriff() { return gArbeitsgriff; }

namespace {

// `pfad` without repeated "/" and without "/./" parts, into `aus`; false when it does not fit. No
// memory of the heap: it stands under SQLite's file layer.
bool bereinigen(const char* pfad, char* aus, size_t n)
{
    size_t l = 0;
    for (const char* p = pfad; *p != '\0';) {
        if (*p == '/' && l > 0 && aus[l - 1] == '/') {
            ++p;
            continue;
        }
        if (*p == '.' && l > 0 && aus[l - 1] == '/' && (p[1] == '/' || p[1] == '\0')) {
            ++p;
            continue;
        }
        if (l + 1 >= n)
            return false;
        aus[l++] = *p++;
    }
    aus[l] = '\0';
    return true;
}

} // namespace

const char* ArbeitsverzeichnisName() { return gArbeitsgriff >= 0 ? gArbeitsname : ""; }

namespace {

void wegGrundSetzen(int grund, const char* rel, size_t laenge)
{
    tWegGrund = grund;
    if (laenge >= sizeof tWegName)
        laenge = sizeof tWegName - 1;
    std::memcpy(tWegName, rel, laenge);
    tWegName[laenge] = '\0';
}

// Whether the directory open at `fd` (`s` its status) under the held directory is the user's or
// the stations' own: this user's or root's, or of the held directory's group where that one is
// shared, and nobody else may change it.
bool unterEigen(int fd, const struct stat& s)
{
    if (!S_ISDIR(s.st_mode))
        return false;
    if (!wir(s.st_uid) && !(gArbeitsort.gruppe && s.st_gid == gArbeitsort.gid))
        return false;
    return !offen(fd, s);
}

// Walks the first `laenge` bytes of `rel` (parts relative to the held directory, separated by
// "/") from the held handle, part by part, without following a link, each directory checked
// (unterEigen). A handle (O_PATH) to close, or -1 with errno and tWegGrund set.
int unterGehen(const char* rel, size_t laenge)
{
    tWegGrund = 0;
    int fd = ::fcntl(gArbeitsgriff, F_DUPFD_CLOEXEC, 0);
    size_t i = 0;
    while (fd >= 0 && i < laenge) {
        size_t j = i;
        while (j < laenge && rel[j] != '/')
            ++j;
        if (j == i) {
            ++i;
            continue;
        }
        char teil[NAME_MAX + 1];
        const size_t tl = j - i;
        if (tl > NAME_MAX || (tl == 2 && rel[i] == '.' && rel[i + 1] == '.')) {
            // ".." would lead out of what was checked.
            ::close(fd);
            wegGrundSetzen(ELOOP, rel, j);
            errno = ELOOP;
            return -1;
        }
        std::memcpy(teil, rel + i, tl);
        teil[tl] = '\0';
        struct stat e {};
        if (::fstatat(fd, teil, &e, AT_SYMLINK_NOFOLLOW) != 0) {
            const int grund = errno;
            ::close(fd);
            wegGrundSetzen(grund == ENOENT ? ENOENT : grund, rel, j);
            errno = grund;
            return -1;
        }
        if (!S_ISDIR(e.st_mode)) {
            ::close(fd);
            const int grund = S_ISLNK(e.st_mode) ? ELOOP : ENOTDIR;
            wegGrundSetzen(grund, rel, j);
            errno = grund;
            return -1;
        }
        const int naechst = ::openat(fd, teil, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        struct stat n {};
        if (naechst < 0 || ::fstat(naechst, &n) != 0 || n.st_dev != e.st_dev || n.st_ino != e.st_ino || !unterEigen(naechst, n)) {
            // Swapped between the look and the opening, or not the user's or the stations' own.
            const int grund = naechst < 0 && errno == ENOENT ? ENOENT : (naechst < 0 && errno == ELOOP ? ELOOP : EACCES);
            if (naechst >= 0)
                ::close(naechst);
            wegGrundSetzen(grund, rel, j);
            errno = grund;
            return -1;
        }
        fd = naechst;
        i = j;
    }
    return fd;
}

unsigned long long uhrSchlagen() { return __atomic_add_fetch(&gUhr, 1, __ATOMIC_RELAXED); }

// Fills the place `p` (its state 1, taken by the caller) with the directory open at `fd`.
int platzFuellen(Unterplatz& p, int fd, const struct stat& s, const char* rel, size_t laenge)
{
    char* name = gUntername[&p - gUnter];
    p.geraet = s.st_dev;
    p.knoten = s.st_ino;
    const size_t l = std::min(laenge, size_t(PATH_MAX) - 1);
    std::memcpy(name, rel, l);
    name[l] = '\0';
    p.fd = fd;
    __atomic_add_fetch(&p.serie, 1, __ATOMIC_SEQ_CST);
    __atomic_store_n(&p.zuletzt, uhrSchlagen(), __ATOMIC_RELAXED);
    __atomic_store_n(&p.zustand, 2, __ATOMIC_SEQ_CST);
    return fd;
}

// The place used longest ago that nothing binds, taken (state 1) for another directory; nullptr
// when every place is bound or being changed.
Unterplatz* aeltesterFreigeben()
{
    for (int versuch = 0; versuch < 4; ++versuch) {
        Unterplatz* aeltester = nullptr;
        unsigned long long wann = 0;
        for (Unterplatz& p : gUnter) {
            if (__atomic_load_n(&p.zustand, __ATOMIC_SEQ_CST) != 2 || __atomic_load_n(&p.gebunden, __ATOMIC_SEQ_CST) != 0)
                continue;
            const unsigned long long z = __atomic_load_n(&p.zuletzt, __ATOMIC_RELAXED);
            if (aeltester == nullptr || z < wann) {
                aeltester = &p;
                wann = z;
            }
        }
        if (aeltester == nullptr)
            return nullptr;
        int bereit = 2;
        if (!__atomic_compare_exchange_n(&aeltester->zustand, &bereit, 1, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
            continue;
        // Bound meanwhile (GriffBinden counts first and looks at the state after): it stays.
        if (__atomic_load_n(&aeltester->gebunden, __ATOMIC_SEQ_CST) != 0) {
            __atomic_store_n(&aeltester->zustand, 2, __ATOMIC_SEQ_CST);
            continue;
        }
        return aeltester;
    }
    return nullptr;
}

// The kept handle of the directory open at `fd` (reached as `rel`, `laenge` bytes): the one kept
// for it already, or `fd` itself kept from now on, in a free place or in that of the directory
// used longest ago. -1 (and `fd` closed) only while every place is bound.
int behalten(int fd, const char* rel, size_t laenge)
{
    struct stat s {};
    if (::fstat(fd, &s) != 0) {
        ::close(fd);
        return -1;
    }
    for (Unterplatz& p : gUnter)
        if (__atomic_load_n(&p.zustand, __ATOMIC_ACQUIRE) == 2 && p.geraet == s.st_dev && p.knoten == s.st_ino) {
            const char* name = gUntername[&p - gUnter];
            if (std::strlen(name) != laenge || std::strncmp(name, rel, laenge) != 0)
                continue;
            __atomic_store_n(&p.zuletzt, uhrSchlagen(), __ATOMIC_RELAXED);
            ::close(fd);
            return p.fd;
        }
    for (Unterplatz& p : gUnter) {
        int frei = 0;
        if (__atomic_compare_exchange_n(&p.zustand, &frei, 1, false, __ATOMIC_SEQ_CST, __ATOMIC_RELAXED))
            return platzFuellen(p, fd, s, rel, laenge);
    }
    Unterplatz* p = aeltesterFreigeben();
    if (p == nullptr) {
        ::close(fd);
        return -1;
    }
    // The new directory takes the old handle's number (dup3 replaces what it names in one step).
    int nummer = p->fd;
    if (::dup3(fd, nummer, O_CLOEXEC) == nummer)
        ::close(fd);
    else {
        ::close(nummer);
        nummer = fd;
    }
    return platzFuellen(*p, nummer, s, rel, laenge);
}

// The kept handle of the directory `rel` (its first `laenge` bytes) under the held one, walked
// and checked now; -1 with tWegGrund set.
int unterverzeichnisGriff(const char* rel, size_t laenge)
{
    while (laenge > 0 && rel[laenge - 1] == '/')
        --laenge;
    if (laenge == 0) {
        tWegGrund = 0;
        return gArbeitsgriff;
    }
    const int fd = unterGehen(rel, laenge);
    if (fd < 0)
        return -1;
    const int k = behalten(fd, rel, laenge);
    if (k < 0) {
        wegGrundSetzen(EMFILE, rel, laenge);
        errno = EMFILE;
    }
    return k;
}

// Where a name under the held directory that may not be reached leads: nowhere (every call by
// this path fails with ENOENT), named in tWegGrund and tWegName.
bool nirgendwohin(char* aus, size_t n, const char* rest)
{
    const int r = std::snprintf(aus, n, "/proc/self/fd/-1/%s", rest);
    return r > 0 && size_t(r) < n;
}

// `pfad` relative to the held directory when it lies in it (spelled with its name or through its
// handle, "/proc/self/fd/<handle>/..."): its rest, `selbst` for the directory itself. Nullptr when
// it lies elsewhere. `sauber` holds a cleaned spelling.
const char* imGehaltenen(const char* pfad, char* sauber, size_t n, bool& selbst)
{
    selbst = false;
    if (gArbeitsgriff < 0 || gArbeitsnamenlaenge == 0 || pfad == nullptr)
        return nullptr;
    char griff[48];
    const int gl = std::snprintf(griff, sizeof griff, "/proc/self/fd/%d", gArbeitsgriff);
    if (std::strncmp(pfad, griff, size_t(gl)) == 0 && (pfad[gl] == '\0' || pfad[gl] == '/')) {
        const char* rest = pfad + gl;
        while (*rest == '/')
            ++rest;
        selbst = *rest == '\0';
        return rest;
    }
    // A name spelled with "//" or "/./" is the same name: it goes through the handle as well.
    if ((std::strstr(pfad, "//") != nullptr || std::strstr(pfad, "/./") != nullptr) && std::strncmp(pfad, "/proc/", 6) != 0) {
        if (!bereinigen(pfad, sauber, n))
            return nullptr;
        pfad = sauber;
    }
    const size_t l = std::strlen(pfad);
    // The directory itself, with or without its final "/", or a name in it.
    selbst = l + 1 == gArbeitsnamenlaenge && std::strncmp(pfad, gArbeitsname, l) == 0;
    if (!selbst && (l < gArbeitsnamenlaenge || std::strncmp(pfad, gArbeitsname, gArbeitsnamenlaenge) != 0))
        return nullptr;
    return selbst ? pfad + l : pfad + gArbeitsnamenlaenge;
}

} // namespace

bool Griffpfad(const char* pfad, char* aus, size_t n)
{
    char sauber[PATH_MAX];
    bool selbst = false;
    const char* rest = imGehaltenen(pfad, sauber, sizeof sauber, selbst);
    if (rest == nullptr)
        return false;
    tWegGrund = 0;
    int r;
    const size_t l = std::strlen(rest);
    if (selbst || l == 0)
        r = std::snprintf(aus, n, "/proc/self/fd/%d/", gArbeitsgriff);
    else if (rest[l - 1] == '/') {
        // A directory meant (a final "/" would have the kernel follow a link at its last part):
        // walked to its end.
        const int d = unterverzeichnisGriff(rest, l);
        if (d < 0)
            return nirgendwohin(aus, n, rest);
        r = std::snprintf(aus, n, "/proc/self/fd/%d/", d);
    } else {
        // The directory part is walked from the held handle; the last part is the caller's to open
        // as it asks (without following a link where it opens a file).
        const char* strich = std::strrchr(rest, '/');
        if (strich == nullptr)
            r = std::snprintf(aus, n, "/proc/self/fd/%d/%s", gArbeitsgriff, rest);
        else {
            const int d = unterverzeichnisGriff(rest, size_t(strich - rest));
            if (d < 0)
                return nirgendwohin(aus, n, rest);
            r = std::snprintf(aus, n, "/proc/self/fd/%d/%s", d, strich + 1);
        }
    }
    return r > 0 && size_t(r) < n;
}

QByteArray Griffpfad(const QString& pfad)
{
    const QByteArray n = name(pfad);
    char aus[PATH_MAX];
    if (Griffpfad(n.constData(), aus, sizeof aus))
        return QByteArray(aus);
    return n;
}

QByteArray Verzeichnispfad(const QString& verzeichnis)
{
    QByteArray n = name(verzeichnis);
    char sauber[PATH_MAX];
    bool selbst = false;
    const char* rest = imGehaltenen(n.constData(), sauber, sizeof sauber, selbst);
    if (rest == nullptr) {
        tWegGrund = 0;
        return n;
    }
    char aus[PATH_MAX];
    const int d = selbst ? gArbeitsgriff : unterverzeichnisGriff(rest, std::strlen(rest));
    if (d < 0) {
        nirgendwohin(aus, sizeof aus, rest);
        return QByteArray(aus);
    }
    if (selbst)
        tWegGrund = 0;
    std::snprintf(aus, sizeof aus, "/proc/self/fd/%d", d);
    return QByteArray(aus);
}

unsigned long long GriffBinden(const char* pfad)
{
    if (pfad == nullptr || std::strncmp(pfad, "/proc/self/fd/", 14) != 0)
        return 0;
    int fd = 0;
    const char* z = pfad + 14;
    if (*z < '0' || *z > '9')
        return 0;
    for (; *z >= '0' && *z <= '9'; ++z) {
        if (fd > (INT_MAX - 9) / 10)
            return 0;
        fd = fd * 10 + (*z - '0');
    }
    if (*z != '\0' && *z != '/')
        return 0;
    for (int i = 0; i < kUnterplaetze; ++i) {
        Unterplatz& p = gUnter[i];
        if (__atomic_load_n(&p.zustand, __ATOMIC_SEQ_CST) != 2 || p.fd != fd)
            continue;
        const unsigned serie = __atomic_load_n(&p.serie, __ATOMIC_SEQ_CST);
        // Counted first, then the place looked at again: one that is being given back meanwhile
        // (aeltesterFreigeben takes its state first and then looks at the count) is not bound.
        __atomic_add_fetch(&p.gebunden, 1, __ATOMIC_SEQ_CST);
        if (__atomic_load_n(&p.zustand, __ATOMIC_SEQ_CST) == 2 && p.fd == fd && __atomic_load_n(&p.serie, __ATOMIC_SEQ_CST) == serie)
            return (static_cast<unsigned long long>(serie) << 16) | static_cast<unsigned long long>(i + 1);
        __atomic_sub_fetch(&p.gebunden, 1, __ATOMIC_SEQ_CST);
        return 0;
    }
    return 0;
}

void GriffFreigeben(unsigned long long marke)
{
    const unsigned long long platz = marke & 0xFFFF;
    if (platz == 0 || platz > kUnterplaetze)
        return;
    Unterplatz& p = gUnter[platz - 1];
    // A binding of a holding let go since (the place counted anew) is over already.
    if (__atomic_load_n(&p.serie, __ATOMIC_SEQ_CST) != static_cast<unsigned>(marke >> 16))
        return;
    int n = __atomic_load_n(&p.gebunden, __ATOMIC_SEQ_CST);
    while (n > 0 && !__atomic_compare_exchange_n(&p.gebunden, &n, n - 1, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
    }
}

Verzeichnisstand VerzeichnisstandLesen(const QString& verzeichnis)
{
    Verzeichnisstand v;
    char sauber[PATH_MAX];
    bool selbst = false;
    const QByteArray n = name(verzeichnis);
    const char* rest = imGehaltenen(n.constData(), sauber, sizeof sauber, selbst);
    if (rest == nullptr || (!selbst && *rest != '\0'))
        return v;
    // The clock first: a change after it gets a later time than any it shows.
    struct timespec jetzt {};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt) != 0)
        return v;
    struct statx s {};
    if (::statx(gArbeitsgriff, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &s) != 0
        || (s.stx_mask & (STATX_MTIME | STATX_CTIME | STATX_INO | STATX_SIZE)) != (STATX_MTIME | STATX_CTIME | STATX_INO | STATX_SIZE))
        return v;
    v.geraet = (static_cast<unsigned long long>(s.stx_dev_major) << 32) | s.stx_dev_minor;
    v.knoten = s.stx_ino;
    v.groesse = s.stx_size;
    v.verweise = s.stx_nlink;
    v.geaendert = {s.stx_mtime.tv_sec, s.stx_mtime.tv_nsec};
    v.umgestellt = {s.stx_ctime.tv_sec, s.stx_ctime.tv_nsec};
    const auto vorJetzt = [&](const std::pair<long long, long long>& t) {
        return t.first < jetzt.tv_sec || (t.first == jetzt.tv_sec && t.second < jetzt.tv_nsec);
    };
    // Within the tick of the last change a further change could keep the times as they are.
    v.verlaesslich = gArbeitsortLokal && vorJetzt(v.geaendert) && vorJetzt(v.umgestellt);
    return v;
}

QString Durchgriff(const QString& pfad) { return QFile::decodeName(Griffpfad(pfad)); }

bool Dateistand(const QString& pfad, struct stat& s) { return ::lstat(Griffpfad(pfad).constData(), &s) == 0; }

bool Vorhanden(const QString& pfad)
{
    struct stat s {};
    return Dateistand(pfad, s);
}

QString Klarname(const QString& pfad)
{
    if (gArbeitsgriff < 0)
        return pfad;
    const QString name = QFile::decodeName(QByteArray(gArbeitsname, int(gArbeitsnamenlaenge)));
    const QString vorne = QStringLiteral("/proc/self/fd/%1/").arg(gArbeitsgriff);
    if (pfad.startsWith(vorne))
        return name + pfad.mid(vorne.size());
    static const QString nirgends = QStringLiteral("/proc/self/fd/-1/");
    if (pfad.startsWith(nirgends))
        return name + pfad.mid(nirgends.size());
    if (pfad.startsWith(QLatin1String("/proc/self/fd/"))) {
        // A directory under the held one, through the handle kept for it.
        const qsizetype ende = pfad.indexOf(u'/', 14);
        bool zahl = false;
        const int fd = pfad.mid(14, ende < 0 ? -1 : ende - 14).toInt(&zahl);
        if (zahl)
            for (const Unterplatz& p : gUnter)
                if (__atomic_load_n(&p.zustand, __ATOMIC_ACQUIRE) == 2 && p.fd == fd)
                    return name + QFile::decodeName(gUntername[&p - gUnter]) + (ende < 0 ? QString() : pfad.mid(ende));
    }
    return pfad;
}

QString Wegablehnung()
{
    if (tWegGrund == 0 || tWegGrund == ENOENT)
        return {};
    const QString wo = QDir::toNativeSeparators(
        QFile::decodeName(QByteArray(gArbeitsname, int(gArbeitsnamenlaenge)) + QByteArray(tWegName)));
    switch (tWegGrund) {
    case ELOOP:
        return QStringLiteral("Im Arbeitsverzeichnis steht unter dem Namen %1 ein Verweis, wo Orv-Lohn ein Verzeichnis "
                              "erwartet. Orv-Lohn folgt keinem Verweis im Arbeitsverzeichnis (ein anderer kann ihn gelegt "
                              "haben, damit Dateien anderswo gelesen oder überschrieben werden) und hat nichts gelesen oder "
                              "geschrieben. Bitte lassen Sie ihn von Ihrem Systembetreuer prüfen und entfernen.")
            .arg(wo);
    case ENOTDIR:
        return QStringLiteral("Im Arbeitsverzeichnis steht unter dem Namen %1 kein Verzeichnis. Orv-Lohn hat darunter nichts "
                              "gelesen oder geschrieben. Bitte lassen Sie es von Ihrem Systembetreuer prüfen.")
            .arg(wo);
    case EMFILE:
        return QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis kann nicht geöffnet werden: zu viele offene "
                              "Verzeichnisse.")
            .arg(wo);
    default:
        return QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis gehört weder Ihnen noch der Gruppe der Stationen, "
                              "oder es können andere Benutzer dieses Rechners ändern. Orv-Lohn hat darin nichts gelesen oder "
                              "geschrieben. Bitte lassen Sie es von Ihrem Systembetreuer prüfen.")
            .arg(wo);
    }
}

QString UnterverzeichnisAblehnung(const QString& verzeichnis)
{
    Verzeichnispfad(verzeichnis);
    return Wegablehnung();
}

QString OffenesVerzeichnisText(const QString& verzeichnis, bool unterverzeichnis)
{
    const QString wo = QDir::toNativeSeparators(verzeichnis);
    // Named by what opens it: the others' write bit, an entry of its access list for another user
    // or group, or its list of defaults, each with the fix that helps.
    // Looked at without following a link at its name (one a neighbour put there leads to a
    // directory of the user's); the held working directory itself through its handle.
    QString ohne = verzeichnis;
    while (ohne.size() > 1 && ohne.endsWith(u'/'))
        ohne.chop(1);
    const QByteArray griff = Griffpfad(ohne);
    const bool selbst = griff.startsWith("/proc/self/fd/") && griff.mid(14).toInt() >= 0
                        && std::strspn(griff.constData() + 14, "0123456789") == size_t(griff.size() - 14);
    if (const int fd = ::open(selbst ? (griff + '/').constData() : griff.constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC | (selbst ? 0 : O_NOFOLLOW));
        fd >= 0) {
        struct stat s {};
        const bool ok = ::fstat(fd, &s) == 0;
        const Liste zugriff = ok ? listeLesen(fd, s.st_gid, kAclZugriff) : Liste{};
        const bool vorgabe = ok && aclGibtAnderenSchreiben(fd, s.st_gid, kAclVorgabe);
        ::close(fd);
        if (ok && (s.st_mode & S_IWOTH) == 0 && zugriff.anderer && zugriff.maskeSchreibt) {
            const QString wer = zugriff.andererIstGruppe ? gruppenname(gid_t(zugriff.wer)) : besitzer(uid_t(zugriff.wer));
            return (unterverzeichnis ? QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis")
                                     : QStringLiteral("Das Arbeitsverzeichnis %1"))
                       .arg(wo)
                   + (zugriff.andererIstGruppe ? QStringLiteral(" lässt über seine Zugriffsliste die Gruppe %1 ändern, die "
                                                                "nicht die der Stationen ist.")
                                               : QStringLiteral(" lässt über seine Zugriffsliste den Benutzer %1 ändern."))
                         .arg(wer)
                   + QStringLiteral(" Orv-Lohn arbeitet nur in einem Verzeichnis, das nur Sie oder die Gruppe der Stationen "
                                    "ändern dürfen (z. B. setfacl -x %1:%2).")
                         .arg(zugriff.andererIstGruppe ? QStringLiteral("g") : QStringLiteral("u"), wer);
        }
        if (ok && (s.st_mode & S_IWOTH) == 0 && !(zugriff.anderer && zugriff.maskeSchreibt) && vorgabe)
            return vorgabeText(verzeichnis, unterverzeichnis);
    }
    return (unterverzeichnis ? QStringLiteral("Das Verzeichnis %1 im Arbeitsverzeichnis gehört weder Ihnen noch der Gruppe "
                                              "der Stationen, oder es kann jeder Benutzer dieses Rechners ändern.")
                                   .arg(wo)
                             : QStringLiteral("Das Arbeitsverzeichnis %1 kann jeder Benutzer dieses Rechners ändern.").arg(wo))
           + QStringLiteral(" Orv-Lohn arbeitet nur in einem Verzeichnis, das nur Sie oder die Gruppe der Stationen ändern "
                            "dürfen (z. B. chmod o-w, Gruppe der Stationen mit chmod g+ws).");
}

unsigned Dateimodus(const Ort& ort) { return ort.gruppe ? 0660 : 0600; }

bool DateiEinrichten(int fd, const Ort& ort, Art art)
{
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        return false;
    // What the program makes carries no entry that a directory's list of defaults handed on.
    geerbteEintraegeEntfernen(fd, false);
    const mode_t jetzt = s.st_mode & 07777;
    const bool mitGruppe = ort.gruppe && gruppeGeben(fd, s, ort);
    if (art == Art::Privat)
        return setzen(fd, mitGruppe ? 0660 : 0600) == 0;
    // Nobody else may write what the program makes (it would not trust such a file at the next
    // opening), whatever the umask.
    if (!ort.gruppe)
        return (jetzt & 0002) == 0 || setzen(fd, jetzt & ~mode_t(0002)) == 0;
    if (mitGruppe)
        return setzen(fd, ((jetzt & 0777) | 0060) & ~mode_t(0002)) == 0;
    // In a shared directory, but not of its group: no group rights for the process's own group.
    return (jetzt & 0072) == 0 || setzen(fd, jetzt & ~mode_t(0072)) == 0;
}

bool DateiEinrichten(const QString& pfad, const QString& verzeichnis, Art art)
{
    const int fd = ::open(Griffpfad(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat s {};
    const bool ok = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_uid == ::geteuid()
        && DateiEinrichten(fd, verzeichnis.isEmpty() ? FuerDatei(pfad) : VonVerzeichnis(verzeichnis), art);
    ::close(fd);
    return ok;
}

bool VerzeichnisAnlegen(const QString& pfad)
{
    QString p = pfad;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const QByteArray n = Griffpfad(p);
    if (::mkdir(n.constData(), 0700) != 0) {
        const int e = errno;
        struct stat s {};
        if (e == EEXIST && ::lstat(n.constData(), &s) == 0 && S_ISDIR(s.st_mode)) {
            // Never used as found: someone else's directory there, or one open to all, is refused.
            if (EigenesUnterverzeichnis(p, QFileInfo(p).absolutePath()))
                return true;
            errno = EACCES;
            return false;
        }
        errno = e;
        return false;
    }
    // Set through a handle of the directory just made, never through a link put in its place.
    const int fd = ::open(n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;  // made, and left with the owner's rights it was made with
    VerzeichnisEinrichten(fd, FuerDatei(p));
    ::close(fd);
    return true;
}

bool VerzeichnisEinrichten(int fd, const Ort& ort)
{
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != ::geteuid())
        return false;
    geerbteEintraegeEntfernen(fd, true);
    if (ort.gruppe && gruppeGeben(fd, s, ort))
        return setzen(fd, 02770) == 0;
    return setzen(fd, 0700) == 0;
}

bool NurEigentuemer(const QString& pfad)
{
    const int fd = verzeichnisOeffnen(pfad);
    if (fd < 0)
        return false;
    struct stat s {};
    const bool ok = ::fstat(fd, &s) == 0 && s.st_uid == ::geteuid() && setzen(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

bool VerzeichnispfadAnlegen(const QString& pfad)
{
    const QString absolut = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    struct stat s {};
    const QByteArray griff = Griffpfad(absolut);
    if (griff.startsWith("/proc/self/fd/")) {
        // In the held working directory a level that stands is taken only as the user's or the
        // stations' own directory, reached without a link (Wegablehnung names what is refused).
        if (::lstat(griff.constData(), &s) == 0 || (tWegGrund != 0 && tWegGrund != ENOENT)) {
            const QByteArray verzeichnis = Verzeichnispfad(absolut);
            if (tWegGrund != 0) {
                errno = tWegGrund == ENOENT ? ENOENT : EACCES;
                return false;
            }
            return !verzeichnis.isEmpty();
        }
    } else if (::stat(griff.constData(), &s) == 0 && S_ISDIR(s.st_mode))
        return true;
    const QString oben = QFileInfo(absolut).absolutePath();
    if (oben != absolut && !VerzeichnispfadAnlegen(oben))
        return false;
    return VerzeichnisAnlegen(absolut);
}

} // namespace Ortsrechte
