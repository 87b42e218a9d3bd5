#include "platform/Eigenverzeichnis.h"
#include "platform/Dateischreiber.h"
#include "platform/Ortsrechte.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sodium.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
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
    const int eltern = ::open(Ortsrechte::Verzeichnispfad(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    const QByteArray verzeichnis = Ortsrechte::Verzeichnispfad(QFileInfo(ziel).absolutePath());
    if (const int d = ::open(verzeichnis.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

namespace {

void verzeichnisSichern(const QString& ziel)
{
    const QByteArray verzeichnis = Ortsrechte::Verzeichnispfad(QFileInfo(ziel).absolutePath());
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
        getauscht = !zuruecktauschen(name, ziel, getauscht);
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

void Eigenverzeichnis::behalten()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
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
    // A remnant in the working directory is opened through its held handle.
    const int fd = ::open(Ortsrechte::Griffpfad(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

// ---- The record of a replacement of more than one file.

namespace {

QByteArray identitaet(const struct stat& st)
{
    return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + '\t' + QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

// The directory `verzeichnis` through the held handle, opened to list, sync and rename in.
int verzeichnisGriff(const QString& verzeichnis)
{
    return ::open(Ortsrechte::Verzeichnispfad(verzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Who a file is: device and inode (0: no file), and its bytes by size (-1: not recorded) and digest
// (empty: not recorded), so that a copy of it (the folder copied back, a file put back by hand) is
// known as it too.
using Datei = Dateikennung;

// The digest of the bytes of the file open at `fd`; "" when it cannot be read whole.
QByteArray kennungVon(int fd)
{
    crypto_generichash_state zustand;
    if (::sodium_init() < 0 || ::crypto_generichash_init(&zustand, nullptr, 0, crypto_generichash_BYTES) != 0)
        return {};
    std::vector<unsigned char> puffer(size_t(1) << 16);
    off_t ab = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, puffer.data(), puffer.size(), ab);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (n == 0)
            break;
        ::crypto_generichash_update(&zustand, puffer.data(), static_cast<unsigned long long>(n));
        ab += n;
    }
    unsigned char aus[crypto_generichash_BYTES];
    ::crypto_generichash_final(&zustand, aus, sizeof aus);
    return QByteArray(reinterpret_cast<const char*>(aus), sizeof aus).toHex();
}

// The digest of `name` in the directory open at `dir`, only while it is the regular file `st`
// describes (no link followed, no pipe waited at).
QByteArray kennungVon(int dir, const QByteArray& name, const struct stat& st)
{
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat offen {};
    QByteArray k;
    if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_dev == st.st_dev && offen.st_ino == st.st_ino)
        k = kennungVon(fd);
    ::close(fd);
    return k;
}

// `vorab`, where it describes the file `st` (its device and inode where it knows them, its size),
// else the file read.
Datei dateiVon(int dir, const QByteArray& name, const struct stat& st, const Datei& vorab = {})
{
    if (!vorab.kennung.isEmpty() && vorab.groesse == static_cast<qint64>(st.st_size)
        && (vorab.knoten == 0 || (vorab.geraet == st.st_dev && vorab.knoten == st.st_ino)))
        return {st.st_dev, st.st_ino, vorab.groesse, vorab.kennung};
    return {st.st_dev, st.st_ino, static_cast<qint64>(st.st_size), kennungVon(dir, name, st)};
}

QByteArray dateiText(const Datei& d)
{
    return QByteArray::number(static_cast<qulonglong>(d.geraet)) + '\t' + QByteArray::number(static_cast<qulonglong>(d.knoten))
        + '\t' + QByteArray::number(d.groesse) + '\t' + (d.kennung.isEmpty() ? QByteArray("-") : d.kennung);
}

// What a record holds.
struct Vermerk {
    QByteArray verzeichnis;  // the own directory's name
    dev_t geraet = 0;
    ino_t knoten = 0;
    qint64 zeit = 0;
    QString was, genauer;
    struct Paar {
        QByteArray name, ziel;
        Datei neu, alt;  // alt.knoten 0: nothing stood at the target
    };
    std::vector<Paar> paare;
    bool vollstaendig = false;
};

// A name the program gave: no way out of its directory.
bool schlichterName(const QByteArray& n) { return !n.isEmpty() && !n.contains('/') && n != "." && n != ".."; }

Vermerk vermerkLesen(const QByteArray& text)
{
    Vermerk v;
    const QList<QByteArray> zeilen = text.split('\n');
    if (zeilen.isEmpty() || zeilen[0] != "Ersetzung")
        return v;
    const auto zahl = [](const QByteArray& f) { return static_cast<qulonglong>(f.toULongLong()); };
    bool ende = false;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QList<QByteArray> f = zeilen[i].split('\t');
        if (f[0] == "verzeichnis" && f.size() == 4) {
            v.verzeichnis = f[1];
            v.geraet = static_cast<dev_t>(zahl(f[2]));
            v.knoten = static_cast<ino_t>(zahl(f[3]));
        } else if (f[0] == "zeit" && f.size() == 2)
            v.zeit = f[1].toLongLong();
        else if (f[0] == "was" && f.size() == 3) {
            v.was = QString::fromUtf8(f[1]);
            v.genauer = QString::fromUtf8(f[2]);
        } else if (f[0] == "paar" && f.size() == 11 && schlichterName(f[1]) && schlichterName(f[2])) {
            const auto datei = [&](qsizetype ab) {
                return Datei{static_cast<dev_t>(zahl(f[ab])), static_cast<ino_t>(zahl(f[ab + 1])), f[ab + 2].toLongLong(),
                             f[ab + 3] == "-" ? QByteArray() : f[ab + 3]};
            };
            v.paare.push_back({f[1], f[2], datei(3), datei(7)});
        } else if (f[0] == "paar" && f.size() == 7 && schlichterName(f[1]) && schlichterName(f[2])) {
            // Written by an earlier version: device and inode only.
            v.paare.push_back({f[1], f[2], Datei{static_cast<dev_t>(zahl(f[3])), static_cast<ino_t>(zahl(f[4])), -1, {}},
                               Datei{static_cast<dev_t>(zahl(f[5])), static_cast<ino_t>(zahl(f[6])), -1, {}}});
        } else if (f[0] == "ende" && f.size() == 1) {
            ende = true;
            break;
        } else if (!zeilen[i].isEmpty())
            return v;
    }
    v.vollstaendig = ende && schlichterName(v.verzeichnis) && v.knoten != 0 && !v.paare.empty();
    return v;
}

bool istDatei(int dir, const QByteArray& name, struct stat& st)
{
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

bool gleich(const struct stat& st, dev_t geraet, ino_t knoten) { return st.st_dev == geraet && st.st_ino == knoten; }
bool gleich(const struct stat& st, const Datei& d) { return d.knoten != 0 && gleich(st, d.geraet, d.knoten); }

// Removes the record `name` in the directory open at `dir` when it still is the file read (`st`).
// True when it went.
bool vermerkEntfernen(int dir, const QByteArray& name, const struct stat& st)
{
    struct stat jetzt {};
    const bool weg = ::fstatat(dir, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && gleich(jetzt, st.st_dev, st.st_ino)
        && ::unlinkat(dir, name.constData(), 0) == 0;
    ::fsync(dir);
    return weg;
}

// What stands at `name` in the directory open at `dir` (-1: a directory this process cannot
// enter) against the pair's recorded files: the very file first, then a file of its size and
// digest.
enum class Fund { Neu, Alt, Nichts, Anderes };
Fund fund(int dir, const QByteArray& name, const Vermerk::Paar& p)
{
    if (dir < 0)
        return Fund::Anderes;
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Fund::Nichts : Fund::Anderes;
    if (!S_ISREG(st.st_mode))
        return Fund::Anderes;
    if (gleich(st, p.neu))
        return Fund::Neu;
    if (gleich(st, p.alt))
        return Fund::Alt;
    const bool wieNeu = !p.neu.kennung.isEmpty() && st.st_size == p.neu.groesse;
    const bool wieAlt = p.alt.knoten != 0 && !p.alt.kennung.isEmpty() && st.st_size == p.alt.groesse;
    if (!wieNeu && !wieAlt)
        return Fund::Anderes;
    const QByteArray k = kennungVon(dir, name, st);
    if (!k.isEmpty() && wieNeu && k == p.neu.kennung)
        return Fund::Neu;
    if (!k.isEmpty() && wieAlt && k == p.alt.kennung)
        return Fund::Alt;
    return Fund::Anderes;
}

// The pair as it stands between the directory open at `dir` and the own directory open at `eigen`
// (-1 where it cannot be entered: then the names alone tell).
Paarbefund befund(int dir, int eigen, const Vermerk::Paar& p)
{
    const Fund dort = fund(dir, p.ziel, p);
    const Fund drin = fund(eigen, p.name, p);
    const bool altSteht = p.alt.knoten != 0 ? dort == Fund::Alt : dort == Fund::Nichts;
    if (dort == Fund::Neu || (p.alt.knoten != 0 && drin == Fund::Alt))
        return {Paarstand::Getauscht, false};
    if (drin == Fund::Neu || altSteht)
        return {Paarstand::NichtGetauscht, drin == Fund::Neu && altSteht};
    return {};
}

// Makes the exchanges of `v` that did not take effect (each new file waits in the own directory
// open at `eigen`, the earlier one stands): what stands at the name afterwards must be the file
// moved, else that exchange is undone. False at the first that fails.
bool einsetzen(int dir, int eigen, const Vermerk& v, const std::vector<Paarbefund>& befunde)
{
    for (size_t i = 0; i < v.paare.size(); ++i) {
        if (befunde[i].stand != Paarstand::NichtGetauscht)
            continue;
        const Vermerk::Paar& p = v.paare[i];
        struct stat neu {}, dort {};
        if (!istDatei(eigen, p.name, neu))
            return false;
        const unsigned art = p.alt.knoten != 0 ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(eigen, p.name.constData(), dir, p.ziel.constData(), art) != 0)
            return false;
        if (!istDatei(dir, p.ziel, dort) || !gleich(dort, neu.st_dev, neu.st_ino)) {
            if (art == RENAME_EXCHANGE)
                ::renameat2(eigen, p.name.constData(), dir, p.ziel.constData(), RENAME_EXCHANGE);
            else
                ::renameat2(dir, p.ziel.constData(), eigen, p.name.constData(), RENAME_NOREPLACE);
            return false;
        }
    }
    ::fsync(dir);
    return true;
}

// "Die Rücksicherung vom 15.03.2010, 10:05 (Ordner 1, Datensicherung …)", and the user who began
// it where it was another's.
QString benannt(const Vermerk& v, uid_t besitzer)
{
    const QString wann = QLocale(QLocale::German, QLocale::Austria)
                             .toString(QDateTime::fromSecsSinceEpoch(v.zeit), QStringLiteral("dd.MM.yyyy, HH:mm"));
    QString text = QStringLiteral("%1 vom %2 (%3)").arg(v.was, wann, v.genauer);
    if (besitzer != ::geteuid())
        text += QStringLiteral(" des Benutzers %1").arg(Ortsrechte::Benutzername(besitzer));
    return text;
}

QString aufgezaehlt(const QStringList& namen)
{
    return namen.isEmpty() ? QStringLiteral("keine") : namen.join(QStringLiteral(", "));
}

QString nativ(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

// A record found in a directory, read through a handle of its own: held locked by a living
// process (`laeuft`), or its text.
struct Gelesen {
    QByteArray name;
    struct stat st {};
    bool laeuft = false;
    QByteArray text;
};

std::vector<Gelesen> vermerkeLesen(int dir, const QString& verzeichnis)
{
    std::vector<Gelesen> alle;
    const QByteArray endung(kErsetzungsendung);
    for (const std::string& eintrag : eintraege(dir)) {
        Gelesen g;
        g.name = QByteArray::fromStdString(eintrag);
        if (!g.name.endsWith(endung) || g.name.size() == endung.size())
            continue;
        // Read as every name there: no link followed, no pipe waited at, a file no station wrote is
        // not taken.
        const int fd = Ortsrechte::Oeffnen(QFile::encodeName(verzeichnis + QFile::decodeName(g.name)).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        if (::fstat(fd, &g.st) != 0) {
            ::close(fd);
            continue;
        }
        g.laeuft = FremdGesperrt(fd);
        if (!g.laeuft && g.st.st_size < (1 << 16)) {
            g.text.resize(static_cast<qsizetype>(g.st.st_size));
            if (::read(fd, g.text.data(), static_cast<size_t>(g.text.size())) != g.text.size())
                g.text.clear();
        }
        ::close(fd);
        alle.push_back(std::move(g));
    }
    return alle;
}

// Whether another user's own directory (`st`) was opened to the stations of the directory it lies
// in (`ort`) when its record was written: their group, their search and write. What a station takes
// from it is still only the file its record names.
bool denStationenGeoeffnet(const struct stat& st, const Ortsrechte::Ort& ort)
{
    return ort.gruppe && st.st_gid == ort.gid && (st.st_mode & 0070) == 0070 && (st.st_mode & 0007) == 0;
}

// The names a record's replacement was to take, for a message.
QString zielnamen(const Vermerk& v)
{
    QStringList namen;
    for (const Vermerk::Paar& p : v.paare)
        namen << QFile::decodeName(p.ziel);
    return namen.join(QStringLiteral(", "));
}

bool nenntEines(const Vermerk& v, const QStringList& ziele)
{
    return std::any_of(v.paare.cbegin(), v.paare.cend(),
                       [&](const Vermerk::Paar& p) { return ziele.contains(QFile::decodeName(p.ziel)); });
}

} // namespace

Kennungsrechner::Kennungsrechner()
{
    static_assert(sizeof(m_zustand) >= sizeof(crypto_generichash_state) && alignof(crypto_generichash_state) <= 64);
    m_gut = ::sodium_init() >= 0
        && ::crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(m_zustand), nullptr, 0, crypto_generichash_BYTES) == 0;
}

void Kennungsrechner::hinzu(const char* daten, qint64 anzahl)
{
    if (!m_gut || anzahl <= 0)
        return;
    ::crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(m_zustand), reinterpret_cast<const unsigned char*>(daten),
                                static_cast<unsigned long long>(anzahl));
    m_groesse += anzahl;
}

Dateikennung Kennungsrechner::ergebnis()
{
    if (!m_gut)
        return {};
    m_gut = false;
    unsigned char aus[crypto_generichash_BYTES];
    ::crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(m_zustand), aus, sizeof aus);
    return {0, 0, m_groesse, QByteArray(reinterpret_cast<const char*>(aus), sizeof aus).toHex()};
}

Dateikennung KennungLesen(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {st.st_dev, st.st_ino, static_cast<qint64>(st.st_size), kennungVon(fd)};
}

Ausgleich AusgleichWaehlen(const std::vector<Paarbefund>& paare)
{
    if (paare.empty())
        return Ausgleich::Behalten;
    size_t getauscht = 0;
    bool einsetzbar = true;
    for (const Paarbefund& p : paare) {
        if (p.stand == Paarstand::Unklar)
            return Ausgleich::Behalten;
        if (p.stand == Paarstand::Getauscht)
            ++getauscht;
        else
            einsetzbar = einsetzbar && p.einsetzbar;
    }
    if (getauscht == 0)
        return Ausgleich::Rueckgaengig;
    if (getauscht == paare.size())
        return Ausgleich::Abgeschlossen;
    return einsetzbar ? Ausgleich::Einsetzen : Ausgleich::Behalten;
}

Ersetzungsvermerk::Ersetzungsvermerk(const Eigenverzeichnis& quelle, const QString& verzeichnis, const QString& was,
                                     const QString& genauer, const std::vector<Paar>& paare)
{
    const QString eigenname = QFileInfo(quelle.pfad()).fileName();
    m_pfad = verzeichnis + eigenname + QLatin1String(kErsetzungsendung);
    struct stat eigen {};
    if (!quelle.gueltig() || ::fstat(quelle.handle(), &eigen) != 0) {
        m_fehler = quelle.gueltig() ? errno : EBADF;
        return;
    }
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0) {
        m_fehler = errno;
        return;
    }
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{dir};
    QByteArray text = "Ersetzung\nverzeichnis\t" + QFile::encodeName(eigenname) + '\t' + identitaet(eigen) + "\nzeit\t"
        + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\nwas\t" + was.toUtf8() + '\t' + genauer.toUtf8() + '\n';
    for (const Paar& p : paare) {
        const QByteArray name = QFile::encodeName(p.name), ziel = QFile::encodeName(p.ziel);
        struct stat neu {}, alt {};
        if (!istDatei(quelle.handle(), name, neu)) {
            m_fehler = errno != 0 ? errno : EINVAL;
            return;
        }
        Datei altDatei;
        if (::fstatat(dir, ziel.constData(), &alt, AT_SYMLINK_NOFOLLOW) == 0)
            altDatei = dateiVon(dir, ziel, alt, p.alt);
        else if (errno != ENOENT) {
            m_fehler = errno;
            return;
        }
        const Datei neuDatei = dateiVon(quelle.handle(), name, neu, p.neu);
        if (neuDatei.kennung.isEmpty()) {
            m_fehler = EIO;
            return;
        }
        text += "paar\t" + name + '\t' + ziel + '\t' + dateiText(neuDatei) + '\t' + dateiText(altDatei) + '\n';
    }
    text += "ende\n";
    const int fd = Ortsrechte::Oeffnen(QFile::encodeName(m_pfad).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        m_fehler = errno;
        return;
    }
    // Locked before a byte is in it: a station that starts meanwhile leaves a record that runs
    // alone, and takes it up only once its writer is gone.
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && DateiSperren(fd) && Ortsrechte::DateiEinrichten(fd, Ortsrechte::VonVerzeichnis(verzeichnis));
    if (gut) {
        const ssize_t n = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
        gut = n == text.size() && ::fsync(fd) == 0;
        if (n >= 0 && n != text.size())
            errno = ENOSPC;
    }
    const int fehler = errno;
    m_griff = fd;
    m_geraet = st.st_dev;
    m_knoten = st.st_ino;
    if (gut && ::fsync(dir) != 0)
        gut = false;
    if (!gut) {
        m_fehler = fehler != 0 ? fehler : EIO;
        m_geschrieben = true;  // what was begun goes
        erledigt();
        return;
    }
    m_geschrieben = true;
    // Where it cannot be opened to the stations, only its owner's next start can finish it: the
    // record says so to the others.
    Ortsrechte::VerzeichnisEinrichten(quelle.handle(), Ortsrechte::VonGriff(dir));
}

Ersetzungsvermerk::~Ersetzungsvermerk() { erledigt(); }

void Ersetzungsvermerk::loslassen()
{
    if (m_griff >= 0)
        ::close(m_griff);
    m_griff = -1;
}

void Ersetzungsvermerk::behalten()
{
    m_geschrieben = false;
    loslassen();
}

void Ersetzungsvermerk::erledigt()
{
    if (!m_geschrieben) {
        loslassen();
        return;
    }
    m_geschrieben = false;
    const QFileInfo info(m_pfad);
    // Removed while still locked: nobody takes up a record that is on its way out.
    if (const int dir = verzeichnisGriff(info.path()); dir >= 0) {
        struct stat st {};
        st.st_dev = m_geraet;
        st.st_ino = m_knoten;
        vermerkEntfernen(dir, QFile::encodeName(info.fileName()), st);
        ::close(dir);
    }
    loslassen();
}

bool ErsetzungVermerkt(const QString& pfad)
{
    QString p = pfad;
    while (p.endsWith(u'/'))
        p.chop(1);
    struct stat st {};
    return ::lstat(Ortsrechte::Griffpfad(p + QLatin1String(kErsetzungsendung)).constData(), &st) == 0;
}

bool ErsetzungsnamenVorhanden(const QString& verzeichnis)
{
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0)
        return true;
    const std::vector<std::string> namen = eintraege(dir);
    ::close(dir);
    const std::string_view endung(kErsetzungsendung);
    return std::any_of(namen.begin(), namen.end(), [&](const std::string& n) { return n.size() > endung.size() && n.ends_with(endung); });
}

QStringList ErsetzungenAbschliessen(const QString& verzeichnis, const std::function<bool(int handle)>& uebrig)
{
    QStringList meldungen;
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0)
        return meldungen;
    const Ortsrechte::Ort ort = Ortsrechte::VonGriff(dir);
    for (const Gelesen& g : vermerkeLesen(dir, verzeichnis)) {
        if (g.laeuft)
            continue;
        const QByteArray eigenname = g.name.chopped(qsizetype(std::strlen(kErsetzungsendung)));
        const QString vermerkpfad = nativ(verzeichnis + QFile::decodeName(g.name));
        const QString eigenpfad = nativ(verzeichnis + QFile::decodeName(eigenname));
        const Vermerk v = vermerkLesen(g.text);
        // A record that cannot be read tells nothing of what was exchanged: it stays for the clerk.
        if (!v.vollstaendig || v.verzeichnis != eigenname) {
            meldungen << QStringLiteral("Der Vermerk %1 einer unterbrochenen Rücksicherung kann nicht gelesen werden (er ist "
                                        "beschädigt oder unvollständig): Ob und welche Dateien sie schon ersetzt hat, ist nicht "
                                        "bekannt. Bitte prüfen Sie die Ordner dieses Arbeitsverzeichnisses, holen Sie einen "
                                        "Ordner, der nicht stimmt, aus einer Datensicherung zurück und löschen Sie danach den "
                                        "Vermerk und das Verzeichnis %2.")
                             .arg(vermerkpfad, eigenpfad);
            continue;
        }
        const QString wer = benannt(v, g.st.st_uid);
        // Its directory, as the cleaner opens one. Another user's, which only he can enter, leaves
        // the names alone to tell; one that is not the directory the record names (a copy, a link,
        // another's put in its place) is not used.
        int eigen = ::openat(dir, eigenname.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const int oeffnungsfehler = eigen < 0 ? errno : 0;
        bool fremd = eigen < 0 && oeffnungsfehler == EACCES;
        bool passt = eigen >= 0 || oeffnungsfehler == ENOENT || fremd;
        struct stat est {};
        if (eigen >= 0) {
            passt = ::fstat(eigen, &est) == 0 && est.st_uid == g.st.st_uid && gleich(est, v.geraet, v.knoten);
            if (passt && est.st_uid == ::geteuid())
                passt = markeGueltig(eigen, est);
            else if (passt && !denStationenGeoeffnet(est, ort)) {
                // Another user's that this process may enter, but not opened to the stations: its
                // mark is his, so it is not used.
                fremd = true;
                ::close(eigen);
                eigen = -1;
            }
        }
        if (!passt) {
            if (eigen >= 0)
                ::close(eigen);
            // Its files are not used; but where every name it lists holds the recorded earlier file,
            // or every one the recorded restored file, the folder is whole all the same: a record
            // that a copy of the folder or another station left must not shut it for good.
            std::vector<Paarbefund> namen;
            for (const Vermerk::Paar& p : v.paare)
                namen.push_back(befund(dir, -1, p));
            const Ausgleich ganz = AusgleichWaehlen(namen);
            if ((ganz == Ausgleich::Rueckgaengig || ganz == Ausgleich::Abgeschlossen) && vermerkEntfernen(dir, g.name, g.st)) {
                meldungen << QStringLiteral("%1 ist nicht abgeschlossen, und das Verzeichnis %2 ist nicht das, das sie angelegt "
                                            "hat. Jede Datei, die sie ersetzen sollte, steht aber ganz %3 (%4): Der Ordner "
                                            "ist ganz, Orv-Lohn arbeitet mit diesen Dateien weiter, und der Vermerk %5 wurde "
                                            "entfernt. Das Verzeichnis %2 bleibt unverändert stehen.")
                                 .arg(wer, eigenpfad,
                                      ganz == Ausgleich::Rueckgaengig ? QStringLiteral("wie vor ihr")
                                                                      : QStringLiteral("wie zurückgeholt"),
                                      zielnamen(v), vermerkpfad);
                continue;
            }
            meldungen << QStringLiteral("%1 wurde unterbrochen, aber das Verzeichnis %2 ist nicht das, das sie angelegt hat "
                                        "(es wurde kopiert, ersetzt oder verändert): Seine Dateien werden nicht verwendet, "
                                        "und Orv-Lohn arbeitet nicht mit den Dateien, die sie ersetzen sollte. Bitte prüfen "
                                        "Sie den Ordner und holen Sie ihn noch einmal aus einer Datensicherung zurück; "
                                        "danach wird der Vermerk %3 entfernt.")
                             .arg(wer, eigenpfad, vermerkpfad);
            continue;
        }
        if (eigen >= 0 && uebrig && !uebrig(eigen)) {
            ::close(eigen);
            continue;
        }
        std::vector<Paarbefund> befunde;
        for (const Vermerk::Paar& p : v.paare)
            befunde.push_back(befund(dir, eigen, p));
        Ausgleich ausgleich = AusgleichWaehlen(befunde);
        if (ausgleich == Ausgleich::Einsetzen && !einsetzen(dir, eigen, v, befunde)) {
            // What was exchanged now is found so by the next start.
            befunde.clear();
            for (const Vermerk::Paar& p : v.paare)
                befunde.push_back(befund(dir, eigen, p));
            ausgleich = Ausgleich::Behalten;
        }
        switch (ausgleich) {
        case Ausgleich::Rueckgaengig:
            meldungen << QStringLiteral("%1 wurde unterbrochen, bevor sie eine Datei ersetzt hatte, und hat nicht "
                                        "stattgefunden: es gelten die Dateien von vorher. Bitte wiederholen Sie sie.")
                             .arg(wer);
            break;
        case Ausgleich::Abgeschlossen:
        case Ausgleich::Einsetzen:
            meldungen << QStringLiteral("%1 wurde unterbrochen und jetzt abgeschlossen.").arg(wer);
            break;
        case Ausgleich::Behalten: {
            QStringList ersetzt, offen, unklar;
            for (size_t i = 0; i < befunde.size(); ++i) {
                const QString n = QFile::decodeName(v.paare[i].ziel);
                (befunde[i].stand == Paarstand::Getauscht ? ersetzt : befunde[i].stand == Paarstand::NichtGetauscht ? offen : unklar)
                    << n;
            }
            QString stand = QStringLiteral("Schon ersetzt ist: %1; noch nicht ersetzt ist: %2").arg(aufgezaehlt(ersetzt), aufgezaehlt(offen));
            if (!unklar.isEmpty())
                stand += QStringLiteral("; weder die frühere noch die zurückgeholte Datei steht bei: %1").arg(unklar.join(QStringLiteral(", ")));
            const QString warum = fremd ? QStringLiteral("Die zurückgeholten Dateien liegen im Verzeichnis %1, das nur dieser "
                                                         "Benutzer öffnen kann; sein nächster Start von Orv-Lohn schließt sie ab.")
                                              .arg(eigenpfad)
                                        : QStringLiteral("Die zurückgeholte Datei dafür fehlt im Verzeichnis %1 oder wurde "
                                                         "verändert.")
                                              .arg(eigenpfad);
            meldungen << QStringLiteral("%1 wurde unterbrochen und kann jetzt nicht abgeschlossen werden. %2. %3 Diese Dateien "
                                        "passen nicht zueinander: Orv-Lohn arbeitet nicht mit ihnen, bis die Rücksicherung "
                                        "abgeschlossen ist oder Sie den Ordner noch einmal aus einer Datensicherung "
                                        "zurückgeholt haben. Bis dahin bleiben der Vermerk %4 und das Verzeichnis stehen.")
                             .arg(wer, stand, warum, vermerkpfad);
            break;
        }
        }
        if (ausgleich != Ausgleich::Behalten) {
            // The folder is whole: the record first (a kill between the two leaves a directory its
            // owner's cleaner takes), then the directory where this process may empty it.
            if (vermerkEntfernen(dir, g.name, g.st) && eigen >= 0) {
                inhaltEntfernen(eigen, 0);
                struct stat jetzt {};
                if (::fstatat(dir, eigenname.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && gleich(jetzt, est.st_dev, est.st_ino))
                    ::unlinkat(dir, eigenname.constData(), AT_REMOVEDIR);
            }
        }
        if (eigen >= 0)
            ::close(eigen);
    }
    ::close(dir);
    return meldungen;
}

QString OffeneErsetzung(const QString& verzeichnis, const QStringList& ziele, bool* laeuft)
{
    if (laeuft)
        *laeuft = false;
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0)
        return {};
    QString meldung;
    for (const Gelesen& g : vermerkeLesen(dir, verzeichnis)) {
        Vermerk v;
        if (g.laeuft) {
            // Read while its writer holds it (written whole before its first exchange).
            const int fd = Ortsrechte::Oeffnen(QFile::encodeName(verzeichnis + QFile::decodeName(g.name)).constData(), O_RDONLY);
            if (fd >= 0) {
                QByteArray text(qsizetype(1 << 16), '\0');
                const ssize_t n = ::read(fd, text.data(), static_cast<size_t>(text.size()));
                ::close(fd);
                if (n > 0)
                    v = vermerkLesen(text.left(n));
            }
        } else
            v = vermerkLesen(g.text);
        if (!v.vollstaendig || !nenntEines(v, ziele))
            continue;
        const QString wer = QStringLiteral("%1 des Benutzers %2").arg(benannt(v, ::geteuid()), Ortsrechte::Benutzername(g.st.st_uid));
        meldung = g.laeuft ? QStringLiteral("Mit diesem Ordner kann jetzt nicht gearbeitet werden: %1 läuft gerade. Bitte "
                                            "warten Sie, bis sie fertig ist, und versuchen Sie es dann noch einmal.")
                                 .arg(wer)
                           : QStringLiteral("Mit diesem Ordner kann nicht gearbeitet werden: %1 ist nicht abgeschlossen "
                                            "(Vermerk %2). Sie wird beim nächsten Start von Orv-Lohn abgeschlossen, wo das "
                                            "möglich ist; sonst holen Sie den Ordner bitte noch einmal aus einer "
                                            "Datensicherung zurück.")
                                 .arg(wer, nativ(verzeichnis + QFile::decodeName(g.name)));
        if (laeuft)
            *laeuft = g.laeuft;
        break;
    }
    ::close(dir);
    return meldung;
}

void UeberholteErsetzungenEntfernen(const QString& verzeichnis, const QStringList& ziele)
{
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0)
        return;
    for (const Gelesen& g : vermerkeLesen(dir, verzeichnis)) {
        const Vermerk v = vermerkLesen(g.text);
        if (g.laeuft || !v.vollstaendig || !nenntEines(v, ziele) || !vermerkEntfernen(dir, g.name, g.st))
            continue;
        const QByteArray eigenname = g.name.chopped(qsizetype(std::strlen(kErsetzungsendung)));
        const int eigen = ::openat(dir, eigenname.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (eigen < 0)
            continue;
        struct stat est {};
        if (::fstat(eigen, &est) == 0 && est.st_uid == ::geteuid() && markeGueltig(eigen, est)) {
            inhaltEntfernen(eigen, 0);
            struct stat jetzt {};
            if (::fstatat(dir, eigenname.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && gleich(jetzt, est.st_dev, est.st_ino))
                ::unlinkat(dir, eigenname.constData(), AT_REMOVEDIR);
        }
        ::close(eigen);
    }
    ::close(dir);
}

void ReinigungshakenSetzen(std::function<void(const QString& pfad)> haken) { reinigungshaken() = std::move(haken); }

} // namespace Pfade
