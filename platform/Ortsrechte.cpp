#include "platform/Ortsrechte.h"

#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Ortsrechte {

namespace {

QByteArray name(const QString& pfad) { return QFile::encodeName(pfad); }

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
    return ::open(name(p).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

namespace {

// Shared by the stations: the administrator set the directory's group for them (set-group-id with
// group write) and nobody else may write it. A directory that only lets its group write is not:
// one the program made under a umask of 002 in a home whose primary group all users share.
Ort ausStand(const struct stat& s)
{
    if (!S_ISDIR(s.st_mode) || (s.st_mode & S_ISGID) == 0 || (s.st_mode & S_IWGRP) == 0 || (s.st_mode & S_IWOTH) != 0)
        return {};
    return {true, s.st_gid};
}

} // namespace

Ort VonVerzeichnis(const QString& verzeichnis)
{
    struct stat s {};
    if (verzeichnis.isEmpty() || ::stat(name(verzeichnis).constData(), &s) != 0)
        return {};
    return ausStand(s);
}

Ort FuerDatei(const QString& pfad) { return VonVerzeichnis(QFileInfo(pfad).absolutePath()); }

bool NurDerGruppeSchreibbar(const QString& verzeichnis)
{
    struct stat s {};
    return ::stat(name(verzeichnis).constData(), &s) == 0 && S_ISDIR(s.st_mode) && (s.st_mode & S_IWGRP) != 0
        && (s.st_mode & S_IWOTH) == 0;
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
        gut = std::strncmp(pfad, "/dev/", 5) == 0;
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
    if (fd < 0 && abgelehnt)
        throw Pfade::FremdeDatei(pfad);
    return fd;
}

namespace {

// An access list of the kernel's format (system.posix_acl_access): a version, then entries of a
// tag, permissions and an id, little-endian.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kAclBenutzer = 0x02, kAclGruppe = 0x08, kAclMaske = 0x10;
constexpr uint16_t kAclSchreiben = 0x02;

uint32_t zahl(const unsigned char* p, int bytes)
{
    uint32_t z = 0;
    for (int i = bytes - 1; i >= 0; --i)
        z = (z << 8) | p[i];
    return z;
}

// Whether the access list of the directory at `fd` lets a named user or a group other than the
// directory's write it (through the mask).
bool aclGibtAnderenSchreiben(int fd, gid_t gruppe)
{
    unsigned char puffer[4096];
    const ssize_t n = ::fgetxattr(fd, "system.posix_acl_access", puffer, sizeof puffer);
    if (n < 4 || zahl(puffer, 4) != kAclVersion)
        return false;  // none (ENODATA), or a file system without access lists
    bool maskeSchreibt = true;  // no mask: the named entries count as they stand
    bool anderer = false;
    for (ssize_t i = 4; i + 8 <= n; i += 8) {
        const uint16_t tag = uint16_t(zahl(puffer + i, 2));
        const uint16_t rechte = uint16_t(zahl(puffer + i + 2, 2));
        const uint32_t id = zahl(puffer + i + 4, 4);
        if (tag == kAclMaske)
            maskeSchreibt = (rechte & kAclSchreiben) != 0;
        else if ((rechte & kAclSchreiben) != 0
                 && (tag == kAclBenutzer || (tag == kAclGruppe && gid_t(id) != gruppe)))
            anderer = true;
    }
    return anderer && maskeSchreibt;
}

// Whether users outside the stations may change the directory open at `fd`.
bool offen(int fd, const struct stat& s) { return (s.st_mode & S_IWOTH) != 0 || aclGibtAnderenSchreiben(fd, s.st_gid); }

} // namespace

bool FuerAndereSchreibbar(const QString& verzeichnis)
{
    const int fd = ::open(name(verzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat s {};
    const bool ja = ::fstat(fd, &s) == 0 && offen(fd, s);
    ::close(fd);
    return ja;
}

int EigenesUnterverzeichnisOeffnen(const QString& verzeichnis, const QString& arbeitsverzeichnis)
{
    const int fd = verzeichnisOeffnen(verzeichnis);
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
    return ausStand(s);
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
    const auto wir = [](uid_t u) { return u == ::geteuid() || u == 0; };
    if (!wir(d.st_uid))
        return false;
    if ((d.st_mode & (S_IWGRP | S_IWOTH)) == 0)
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

} // namespace

int ZielverzeichnisOeffnen(const QString& verzeichnis, bool* abgelehnt)
{
    bool grundlos = false;
    bool& fremd = abgelehnt ? *abgelehnt : grundlos;
    fremd = false;
    // The parts still to go, the next at the back.
    std::vector<std::string> rest = teileVon(name(QDir::cleanPath(QFileInfo(verzeichnis).absoluteFilePath())));
    std::reverse(rest.begin(), rest.end());
    // The way is walked with handles that only find (O_PATH: a directory the user may pass through
    // but not list is passed as by a name); the target itself is opened for reading at the end.
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    Ort eltern;
    int verweise = 0;
    const auto ablehnen = [&](int fehler, bool nichtZuTrauen = false) {
        if (fd >= 0)
            ::close(fd);
        fremd = nichtZuTrauen;
        errno = fehler;
        return -1;
    };
    while (fd >= 0 && !rest.empty()) {
        const std::string teil = rest.back();
        rest.pop_back();
        const int naechst = ::openat(fd, teil.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (naechst >= 0) {
            eltern = VonGriff(fd);
            ::close(fd);
            fd = naechst;
            continue;
        }
        const int grund = errno;
        struct stat l {};
        if ((grund != ELOOP && grund != ENOTDIR) || ::fstatat(fd, teil.c_str(), &l, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(l.st_mode))
            return ablehnen(grund);
        // A link only where nobody else could have put it (a medium reached through the user's own
        // link): one that someone sharing the directory may put there leads nowhere.
        if (!verweisEigen(fd, l) || ++verweise > 40)
            return ablehnen(ELOOP, true);
        char ziel[PATH_MAX];
        const ssize_t n = ::readlinkat(fd, teil.c_str(), ziel, sizeof ziel - 1);
        if (n <= 0)
            return ablehnen(ELOOP);
        const QByteArray wohin(ziel, int(n));
        std::vector<std::string> dorthin = teileVon(wohin);
        for (auto it = dorthin.rbegin(); it != dorthin.rend(); ++it)
            rest.push_back(*it);
        if (wohin.startsWith('/')) {
            ::close(fd);
            fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
    }
    if (fd < 0)
        return ablehnen(errno);
    const int ziel = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ziel < 0)
        return ablehnen(errno);
    ::close(fd);
    fd = ziel;
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        return ablehnen(errno);
    // This user's (or root's), or the stations' group's where it or the directory above is theirs,
    // and closed to everyone else.
    const bool eigen = s.st_uid == ::geteuid() || s.st_uid == 0 || ausStand(s).gruppe || (eltern.gruppe && s.st_gid == eltern.gid);
    if (!eigen || offen(fd, s))
        return ablehnen(EACCES, true);
    return fd;
}

QString OffenesVerzeichnisText(const QString& verzeichnis, bool unterverzeichnis)
{
    const QString wo = QDir::toNativeSeparators(verzeichnis);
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
    const int fd = ::open(name(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
    const QByteArray n = name(p);
    if (::mkdir(n.constData(), 0700) != 0) {
        const int e = errno;
        struct stat s {};
        if (e == EEXIST && ::stat(n.constData(), &s) == 0 && S_ISDIR(s.st_mode)) {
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
    struct stat s {};
    const Ort ort = FuerDatei(p);
    if (::fstat(fd, &s) == 0 && s.st_uid == ::geteuid()) {
        if (ort.gruppe && gruppeGeben(fd, s, ort))
            setzen(fd, 02770);
        else
            setzen(fd, 0700);
    }
    ::close(fd);
    return true;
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
    if (QFileInfo(absolut).isDir())
        return true;
    const QString oben = QFileInfo(absolut).absolutePath();
    if (oben != absolut && !VerzeichnispfadAnlegen(oben))
        return false;
    return VerzeichnisAnlegen(absolut);
}

} // namespace Ortsrechte
