#include "platform/Eigenverzeichnis.h"
#include "platform/Ortsrechte.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Pfade {

namespace {

// Deeper than any directory the program makes; a deeper tree is left as it is.
constexpr int kHoechsteTiefe = 16;

std::function<void(const QString&)>& reinigungshaken()
{
    static std::function<void(const QString&)> h;
    return h;
}

// What the mark of the directory with this device and inode holds.
QByteArray markentext(const struct stat& verzeichnis)
{
    return QByteArray::number(static_cast<qulonglong>(verzeichnis.st_dev)) + ' '
        + QByteArray::number(static_cast<qulonglong>(verzeichnis.st_ino)) + '\n';
}

bool markeSchreiben(int handle, const struct stat& verzeichnis)
{
    const int fd = ::openat(handle, kEigenmarke, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray text = markentext(verzeichnis);
    // The mode given passes the umask; the mark must be exactly the owner's (it is checked so).
    bool gut = ::fchmod(fd, 0600) == 0;
    if (gut) {
        const ssize_t n = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
        gut = n == text.size();
        if (n >= 0 && !gut)
            errno = ENOSPC;  // a short write of a few bytes: the disk is full
    }
    const int fehler = errno;
    if (::close(fd) != 0)
        gut = false;
    else
        errno = fehler;
    return gut;
}

// Whether the directory open at `handle` (`verzeichnis` its status) carries the mark made for it:
// a regular file of this user, exactly 0600 and with one link (so nobody else could have written
// or linked it there), naming this very directory (so no mark serves another).
bool markeGueltig(int handle, const struct stat& verzeichnis)
{
    const int fd = ::openat(handle, kEigenmarke, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600
        && st.st_nlink == 1;
    if (gut) {
        char puffer[64];
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        gut = n > 0 && QByteArray(puffer, static_cast<qsizetype>(n)) == markentext(verzeichnis);
    }
    ::close(fd);
    return gut;
}

// The names in the directory open at `handle`, read through a handle of their own.
std::vector<std::string> eintraege(int handle)
{
    std::vector<std::string> namen;
    const int lesen = ::openat(handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lesen < 0)
        return namen;
    DIR* d = ::fdopendir(lesen);
    if (!d) {
        ::close(lesen);
        return namen;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name(e->d_name);
        if (name != "." && name != "..")
            namen.push_back(name);
    }
    ::closedir(d);
    return namen;
}

// Removes what lies in the directory open at `handle`: files and links as they are, directories
// of this user emptied through a handle of their own (a link is never followed) and removed.
void inhaltEntfernen(int handle, int tiefe)
{
    const uid_t ich = ::geteuid();
    for (const std::string& name : eintraege(handle)) {
        struct stat st {};
        if (::fstatat(handle, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(st.st_mode)) {
            ::unlinkat(handle, name.c_str(), 0);
            continue;
        }
        if (tiefe >= kHoechsteTiefe || st.st_uid != ich)
            continue;
        const int unter = ::openat(handle, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0)
            continue;
        struct stat offen {};
        const bool dasselbe = ::fstat(unter, &offen) == 0 && offen.st_dev == st.st_dev && offen.st_ino == st.st_ino;
        if (dasselbe)
            inhaltEntfernen(unter, tiefe + 1);
        ::close(unter);
        if (dasselbe)
            ::unlinkat(handle, name.c_str(), AT_REMOVEDIR);
    }
}

// Whether the name `pfad` leads, without a link, to the directory `st` describes.
bool fuehrtZu(const QByteArray& pfad, const struct stat& st)
{
    struct stat jetzt {};
    return ::lstat(pfad.constData(), &jetzt) == 0 && S_ISDIR(jetzt.st_mode) && jetzt.st_dev == st.st_dev
        && jetzt.st_ino == st.st_ino;
}

// Removes the emptied directory's name, looked at once more through its parent's handle: a name
// that leads elsewhere now stays. True when the name went.
bool nameEntfernen(const QString& pfad, const struct stat& st)
{
    const QFileInfo info(pfad);
    const int eltern = ::open(Ortsrechte::Griffpfad(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (eltern < 0)
        return false;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat jetzt {};
    const bool weg = ::fstatat(eltern, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(jetzt.st_mode)
        && jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino && ::unlinkat(eltern, name.constData(), AT_REMOVEDIR) == 0;
    ::close(eltern);
    return weg;
}

// Removes the emptied directory open at `handle` (`st` its device and inode) where someone renamed
// it to: its parent as it is now ("..", through the handle) lists it under another name. Only an
// empty directory can go this way, and only the one of that device and inode.
void verlegtEntfernen(int handle, const struct stat& st)
{
    const int eltern = ::openat(handle, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (eltern < 0)
        return;
    for (const std::string& name : eintraege(eltern)) {
        struct stat jetzt {};
        if (::fstatat(eltern, name.c_str(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(jetzt.st_mode)
            && jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino) {
            ::unlinkat(eltern, name.c_str(), AT_REMOVEDIR);
            break;
        }
    }
    ::close(eltern);
}

QByteArray griffpfadVon(int handle) { return "/proc/self/fd/" + QByteArray::number(handle); }

std::time_t zuletztGeaendert(int handle, const struct stat& st, int tiefe)
{
    std::time_t zuletzt = st.st_mtime;
    for (const std::string& name : eintraege(handle)) {
        struct stat innen {};
        if (::fstatat(handle, name.c_str(), &innen, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        zuletzt = std::max(zuletzt, innen.st_mtime);
        if (!S_ISDIR(innen.st_mode) || tiefe >= kHoechsteTiefe)
            continue;
        const int unter = ::openat(handle, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0)
            continue;
        struct stat offen {};
        if (::fstat(unter, &offen) == 0)
            zuletzt = std::max(zuletzt, zuletztGeaendert(unter, offen, tiefe + 1));
        ::close(unter);
    }
    return zuletzt;
}

} // namespace

Eigenverzeichnis::Eigenverzeichnis(const QString& muster)
{
    // Made in the working directory through the handle it is held by, never by walking its name.
    QByteArray name = Ortsrechte::Griffpfad(muster);
    if (::mkdtemp(name.data()) == nullptr) {
        m_fehler = errno;
        return;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_fehler = errno;
        return;
    }
    struct stat st {};
    // mkdtemp's mode passes the umask; set it, so that no umask takes the owner's rights.
    errno = 0;
    bool gut = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::fchmod(fd, 0700) == 0 && markeSchreiben(fd, st);
    // Everything in it is reached through the handle, by the path /proc gives it: that path must
    // lead to this very directory (without it a library that takes a path could reach the
    // directory only by its name).
    if (gut) {
        struct stat griff {};
        gut = ::stat(griffpfadVon(fd).constData(), &griff) == 0 && griff.st_dev == st.st_dev && griff.st_ino == st.st_ino;
        if (!gut)
            errno = ENOTSUP;
    }
    if (!gut) {
        m_fehler = errno != 0 ? errno : EPERM;
        inhaltEntfernen(fd, 0);
        ::close(fd);
        nameEntfernen(QFile::decodeName(name), st);
        return;
    }
    m_pfad = Ortsrechte::Klarname(QFile::decodeName(name));
    m_handle = fd;
    m_geraet = st.st_dev;
    m_knoten = st.st_ino;
}

Eigenverzeichnis::~Eigenverzeichnis() { entfernen(); }

bool Eigenverzeichnis::unveraendert() const
{
    if (m_handle < 0)
        return false;
    struct stat st {};
    if (::fstat(m_handle, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return false;
    return fuehrtZu(Ortsrechte::Griffpfad(m_pfad), st) && st.st_dev == m_geraet && st.st_ino == m_knoten;
}

QString Eigenverzeichnis::griffpfad() const { return QFile::decodeName(griffpfadVon(m_handle)); }

QString Eigenverzeichnis::durchGriff(const QString& name) const { return griffpfad() + QLatin1Char('/') + name; }

bool Eigenverzeichnis::hinausbenennen(const QString& name, const QString& ziel) const
{
    // A target in the working directory is reached through the handle it is held by.
    const QByteArray nach = Ortsrechte::Griffpfad(ziel);
    if (m_handle < 0 || ::renameat(m_handle, QFile::encodeName(name).constData(), AT_FDCWD, nach.constData()) != 0)
        return false;
    // The rename itself made durable: a power cut afterwards finds the new file in place.
    const QByteArray verzeichnis = Ortsrechte::Griffpfad(QFileInfo(ziel).absolutePath());
    if (const int d = ::open(verzeichnis.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

namespace {

void verzeichnisSichern(const QString& ziel)
{
    const QByteArray verzeichnis = Ortsrechte::Griffpfad(QFileInfo(ziel).absolutePath());
    if (const int d = ::open(verzeichnis.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

} // namespace

bool Eigenverzeichnis::tauschen(const QString& name, const QString& ziel, bool& getauscht) const
{
    getauscht = false;
    const QByteArray von = QFile::encodeName(name), nach = Ortsrechte::Griffpfad(ziel);
    struct stat neu {};
    if (m_handle < 0 || ::fstatat(m_handle, von.constData(), &neu, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (::renameat2(m_handle, von.constData(), AT_FDCWD, nach.constData(), RENAME_EXCHANGE) == 0)
        getauscht = true;
    else if (errno == ENOENT) {
        if (::renameat2(m_handle, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) != 0)
            return false;
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system that cannot exchange: replaced in one step, not to be undone.
        if (::renameat(m_handle, von.constData(), AT_FDCWD, nach.constData()) != 0)
            return false;
    } else
        return false;
    // Another station may have renamed the target aside between the two: what stands there now
    // must be the file put in place.
    struct stat dort {};
    if (::lstat(nach.constData(), &dort) != 0 || dort.st_dev != neu.st_dev || dort.st_ino != neu.st_ino) {
        zuruecktauschen(name, ziel, getauscht);
        errno = EACCES;
        return false;
    }
    verzeichnisSichern(ziel);
    return true;
}

bool Eigenverzeichnis::zuruecktauschen(const QString& name, const QString& ziel, bool getauscht) const
{
    const QByteArray von = QFile::encodeName(name), nach = Ortsrechte::Griffpfad(ziel);
    if (m_handle < 0)
        return false;
    const bool ok = getauscht ? ::renameat2(m_handle, von.constData(), AT_FDCWD, nach.constData(), RENAME_EXCHANGE) == 0
                              : ::renameat2(AT_FDCWD, nach.constData(), m_handle, von.constData(), RENAME_NOREPLACE) == 0;
    if (ok)
        verzeichnisSichern(ziel);
    return ok;
}

void Eigenverzeichnis::entfernen()
{
    if (m_handle < 0)
        return;
    struct stat st {};
    st.st_dev = m_geraet;
    st.st_ino = m_knoten;
    inhaltEntfernen(m_handle, 0);
    // Someone who may rename in the shared directory may have moved it aside (and put a link in its
    // place): it goes where it lies now, emptied.
    if (!nameEntfernen(m_pfad, st))
        verlegtEntfernen(m_handle, st);
    ::close(m_handle);
    m_handle = -1;
}

bool ResteverzeichnisEntfernen(const QString& pfad, const std::function<bool(int handle)>& uebrig)
{
    if (const auto& haken = reinigungshaken())
        haken(pfad);
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool weg = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && markeGueltig(fd, st)
        && (!uebrig || uebrig(fd));
    if (weg)
        inhaltEntfernen(fd, 0);
    ::close(fd);
    if (weg)
        nameEntfernen(pfad, st);
    return weg;
}

std::time_t ZuletztGeaendert(int handle)
{
    struct stat st {};
    if (::fstat(handle, &st) != 0)
        return 0;
    return zuletztGeaendert(handle, st, 0);
}

void ReinigungshakenSetzen(std::function<void(const QString& pfad)> haken) { reinigungshaken() = std::move(haken); }

} // namespace Pfade
