#include "platform/Eigenverzeichnis.h"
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

// ---- The record of a replacement of more than one file.

namespace {

QByteArray identitaet(const struct stat& st)
{
    return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + '\t' + QByteArray::number(static_cast<qulonglong>(st.st_ino));
}

// The directory `verzeichnis` through the held handle, opened to list, sync and rename in.
int verzeichnisGriff(const QString& verzeichnis)
{
    return ::open(Ortsrechte::Griffpfad(verzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        dev_t neuGeraet = 0;
        ino_t neu = 0;
        dev_t altGeraet = 0;
        ino_t alt = 0;  // 0: nothing stood at the target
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
    bool ende = false;
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QList<QByteArray> f = zeilen[i].split('\t');
        if (f[0] == "verzeichnis" && f.size() == 4) {
            v.verzeichnis = f[1];
            v.geraet = static_cast<dev_t>(f[2].toULongLong());
            v.knoten = static_cast<ino_t>(f[3].toULongLong());
        } else if (f[0] == "zeit" && f.size() == 2)
            v.zeit = f[1].toLongLong();
        else if (f[0] == "was" && f.size() == 3) {
            v.was = QString::fromUtf8(f[1]);
            v.genauer = QString::fromUtf8(f[2]);
        } else if (f[0] == "paar" && f.size() == 7 && schlichterName(f[1]) && schlichterName(f[2]))
            v.paare.push_back({f[1], f[2], static_cast<dev_t>(f[3].toULongLong()), static_cast<ino_t>(f[4].toULongLong()),
                               static_cast<dev_t>(f[5].toULongLong()), static_cast<ino_t>(f[6].toULongLong())});
        else if (f[0] == "ende" && f.size() == 1) {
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

// Removes the record `name` in the directory open at `dir` when it still is the file read (`st`).
void vermerkEntfernen(int dir, const QByteArray& name, const struct stat& st)
{
    struct stat jetzt {};
    if (::fstatat(dir, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && gleich(jetzt, st.st_dev, st.st_ino))
        ::unlinkat(dir, name.constData(), 0);
    ::fsync(dir);
}

enum class Ausgang { Abgeschlossen, Zurueck, Weder };

// Finishes or undoes the replacement `v` between the own directory open at `eigen` and the
// directory open at `dir`. Weder: neither could be done whole (what was done stays so).
Ausgang ausgleichen(int dir, int eigen, const Vermerk& v)
{
    // Where each new file is now: in place, or still in the own directory.
    bool alleNeuenDa = true;
    for (const Vermerk::Paar& p : v.paare) {
        struct stat dort {}, drin {};
        const bool steht = istDatei(dir, p.ziel, dort) && gleich(dort, p.neuGeraet, p.neu);
        const bool wartet = istDatei(eigen, p.name, drin) && gleich(drin, p.neuGeraet, p.neu);
        if (!steht && !wartet)
            alleNeuenDa = false;
    }
    if (alleNeuenDa) {
        for (const Vermerk::Paar& p : v.paare) {
            struct stat drin {}, dort {};
            if (!(istDatei(eigen, p.name, drin) && gleich(drin, p.neuGeraet, p.neu)))
                continue;
            const bool besetzt = ::fstatat(dir, p.ziel.constData(), &dort, AT_SYMLINK_NOFOLLOW) == 0;
            // An earlier file is exchanged only when it is the one recorded: anything else at the
            // name came later and is not this replacement's to move.
            if (besetzt && !(p.alt != 0 && gleich(dort, p.altGeraet, p.alt)))
                return Ausgang::Weder;
            if (::renameat2(eigen, p.name.constData(), dir, p.ziel.constData(), besetzt ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0)
                return Ausgang::Weder;
        }
        ::fsync(dir);
        return Ausgang::Abgeschlossen;
    }
    for (const Vermerk::Paar& p : v.paare) {
        struct stat dort {}, drin {};
        if (!(istDatei(dir, p.ziel, dort) && gleich(dort, p.neuGeraet, p.neu)))
            continue;
        const bool alterDa = istDatei(eigen, p.name, drin) && p.alt != 0 && gleich(drin, p.altGeraet, p.alt);
        bool ok = false;
        if (alterDa)
            ok = ::renameat2(eigen, p.name.constData(), dir, p.ziel.constData(), RENAME_EXCHANGE) == 0;
        else if (p.alt == 0)
            ok = ::renameat2(dir, p.ziel.constData(), eigen, p.name.constData(), RENAME_NOREPLACE) == 0;
        if (!ok)
            return Ausgang::Weder;
    }
    ::fsync(dir);
    return Ausgang::Zurueck;
}

// "Die Rücksicherung vom 15.03.2010, 10:05 (Ordner 1, Datensicherung …)"
QString benannt(const Vermerk& v)
{
    const QString wann = QLocale(QLocale::German, QLocale::Austria)
                             .toString(QDateTime::fromSecsSinceEpoch(v.zeit), QStringLiteral("dd.MM.yyyy, HH:mm"));
    return QStringLiteral("%1 vom %2 (%3)").arg(v.was, wann, v.genauer);
}

// The message for a replacement that the user `besitzer` began from the directory `eigen` (a path
// for the message) and that this process cannot reach: "" when the files in the directory open at
// `dir` fit together anyway (every one new, or every one as it was) or nothing was exchanged yet
// (the record cut off while it was written); else which of them are new and which not.
QString fremdeErsetzung(int dir, const Vermerk& v, uid_t besitzer, const QString& eigen)
{
    if (!v.vollstaendig)
        return {};
    QStringList neu;
    qsizetype alt = 0;
    for (const Vermerk::Paar& p : v.paare) {
        struct stat dort {};
        const bool da = ::fstatat(dir, p.ziel.constData(), &dort, AT_SYMLINK_NOFOLLOW) == 0;
        if (da && S_ISREG(dort.st_mode) && gleich(dort, p.neuGeraet, p.neu))
            neu << QFile::decodeName(p.ziel);
        else if (p.alt == 0 ? !da : da && S_ISREG(dort.st_mode) && gleich(dort, p.altGeraet, p.alt))
            ++alt;
    }
    const qsizetype alle = qsizetype(v.paare.size());
    if (neu.size() == alle || alt == alle)
        return {};
    return QStringLiteral("%1 des Benutzers %2 ist nicht abgeschlossen. Schon ersetzt ist: %3; die übrigen Dateien liegen "
                          "noch in seinem Verzeichnis %4, das nur er öffnen kann. Diese Dateien passen jetzt nicht "
                          "zueinander: Bitte arbeiten Sie nicht mit ihnen, bis Orv-Lohn an der Station dieses Benutzers "
                          "wieder gestartet wurde. Dort wird sie abgeschlossen oder rückgängig gemacht.")
        .arg(benannt(v), Ortsrechte::Benutzername(besitzer),
             neu.isEmpty() ? QStringLiteral("keine") : neu.join(QStringLiteral(", ")), QDir::toNativeSeparators(eigen));
}

} // namespace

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
    QByteArray text = "Ersetzung\nverzeichnis\t" + QFile::encodeName(eigenname) + '\t' + identitaet(eigen) + "\nzeit\t"
        + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\nwas\t" + was.toUtf8() + '\t' + genauer.toUtf8() + '\n';
    for (const Paar& p : paare) {
        struct stat neu {}, alt {};
        if (::fstatat(quelle.handle(), QFile::encodeName(p.name).constData(), &neu, AT_SYMLINK_NOFOLLOW) != 0) {
            m_fehler = errno;
            return;
        }
        if (::lstat(Ortsrechte::Griffpfad(verzeichnis + p.ziel).constData(), &alt) != 0) {
            if (errno != ENOENT) {
                m_fehler = errno;
                return;
            }
            alt = {};
        }
        text += "paar\t" + QFile::encodeName(p.name) + '\t' + QFile::encodeName(p.ziel) + '\t' + identitaet(neu) + '\t'
            + identitaet(alt) + '\n';
    }
    text += "ende\n";
    const int fd = Ortsrechte::Oeffnen(QFile::encodeName(m_pfad).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        m_fehler = errno;
        return;
    }
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && Ortsrechte::DateiEinrichten(fd, Ortsrechte::VonVerzeichnis(verzeichnis));
    if (gut) {
        const ssize_t n = ::write(fd, text.constData(), static_cast<size_t>(text.size()));
        gut = n == text.size() && ::fsync(fd) == 0;
        if (n >= 0 && n != text.size())
            errno = ENOSPC;
    }
    const int fehler = errno;
    ::close(fd);
    m_geraet = st.st_dev;
    m_knoten = st.st_ino;
    const int dir = verzeichnisGriff(verzeichnis);
    if (gut && (dir < 0 || ::fsync(dir) != 0))
        gut = false;
    if (dir >= 0)
        ::close(dir);
    if (!gut) {
        m_fehler = fehler != 0 ? fehler : EIO;
        m_geschrieben = true;  // what was begun goes
        erledigt();
        return;
    }
    m_geschrieben = true;
}

Ersetzungsvermerk::~Ersetzungsvermerk() { erledigt(); }

void Ersetzungsvermerk::erledigt()
{
    if (!m_geschrieben)
        return;
    m_geschrieben = false;
    const QFileInfo info(m_pfad);
    const int dir = verzeichnisGriff(info.path());
    if (dir < 0)
        return;
    struct stat st {};
    st.st_dev = m_geraet;
    st.st_ino = m_knoten;
    vermerkEntfernen(dir, QFile::encodeName(info.fileName()), st);
    ::close(dir);
}

bool ErsetzungVermerkt(const QString& pfad)
{
    QString p = pfad;
    while (p.endsWith(u'/'))
        p.chop(1);
    struct stat st {};
    return ::lstat(Ortsrechte::Griffpfad(p + QLatin1String(kErsetzungsendung)).constData(), &st) == 0;
}

QStringList ErsetzungenAbschliessen(const QString& verzeichnis, const std::function<bool(int handle)>& uebrig)
{
    QStringList meldungen;
    const int dir = verzeichnisGriff(verzeichnis);
    if (dir < 0)
        return meldungen;
    const QByteArray endung(kErsetzungsendung);
    for (const std::string& eintrag : eintraege(dir)) {
        const QByteArray name = QByteArray::fromStdString(eintrag);
        if (!name.endsWith(endung) || name.size() == endung.size())
            continue;
        const QByteArray eigenname = name.chopped(endung.size());
        // The record is read as every name there: no link followed, no pipe waited at, a file no
        // station wrote is not taken.
        const int fd = Ortsrechte::Oeffnen(QFile::encodeName(verzeichnis + QFile::decodeName(name)).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        struct stat vst {};
        QByteArray text;
        if (::fstat(fd, &vst) == 0 && vst.st_size < (1 << 16)) {
            text.resize(static_cast<qsizetype>(vst.st_size));
            if (::read(fd, text.data(), static_cast<size_t>(text.size())) != text.size())
                text.clear();
        }
        ::close(fd);
        // Its directory, as the cleaner opens one: this user's, marked, held by nobody living.
        const int eigen = ::openat(dir, eigenname.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const int oeffnungsfehler = eigen < 0 ? errno : 0;
        struct stat est {};
        const bool eigenDa = eigen >= 0 && ::fstat(eigen, &est) == 0;
        // Another station's replacement: its directory is that user's alone, so only that station
        // can finish or undo it. What stands in place tells whether the files fit together.
        if ((eigen < 0 && oeffnungsfehler != ENOENT) || (eigenDa && est.st_uid != ::geteuid())) {
            if (eigen >= 0)
                ::close(eigen);
            const QString m = fremdeErsetzung(dir, vermerkLesen(text), vst.st_uid, verzeichnis + QFile::decodeName(eigenname));
            if (!m.isEmpty())
                meldungen << m;
            continue;
        }
        if (eigenDa && (est.st_uid != ::geteuid() || !markeGueltig(eigen, est) || (uebrig && !uebrig(eigen)))) {
            ::close(eigen);
            continue;
        }
        const Vermerk v = vermerkLesen(text);
        if (!v.vollstaendig || v.verzeichnis != eigenname) {
            // Cut off while it was written: nothing was exchanged yet.
            if (vst.st_uid == ::geteuid())
                vermerkEntfernen(dir, name, vst);
            if (eigen >= 0)
                ::close(eigen);
            continue;
        }
        Ausgang ausgang = Ausgang::Weder;
        if (eigenDa && gleich(est, v.geraet, v.knoten))
            ausgang = ausgleichen(dir, eigen, v);
        else if (!eigenDa) {
            // The directory went after every file stood in place: only the record was left.
            bool alleStehen = true;
            for (const Vermerk::Paar& p : v.paare) {
                struct stat dort {};
                alleStehen = alleStehen && istDatei(dir, p.ziel, dort) && gleich(dort, p.neuGeraet, p.neu);
            }
            if (alleStehen)
                ausgang = Ausgang::Abgeschlossen;
        }
        const QString wer = benannt(v);
        switch (ausgang) {
        case Ausgang::Abgeschlossen:
            meldungen << QStringLiteral("%1 wurde unterbrochen und jetzt abgeschlossen.").arg(wer);
            break;
        case Ausgang::Zurueck:
            meldungen << QStringLiteral("%1 wurde unterbrochen und jetzt rückgängig gemacht: es gelten wieder die Dateien von "
                                        "vorher. Bitte wiederholen Sie sie.")
                             .arg(wer);
            break;
        case Ausgang::Weder:
            // What is left stays for the clerk to look at; the record keeps the cleaner from it.
            meldungen << (eigenDa ? QStringLiteral("%1 wurde unterbrochen und kann weder abgeschlossen noch rückgängig gemacht "
                                                   "werden: eine ihrer Dateien fehlt oder wurde verändert. Ihre Dateien "
                                                   "bleiben im Verzeichnis %2; bitte wiederholen Sie sie.")
                                        .arg(wer, QDir::toNativeSeparators(verzeichnis + QFile::decodeName(eigenname)))
                                  : QStringLiteral("%1 wurde unterbrochen und kann nicht mehr abgeschlossen werden: ihr "
                                                   "Verzeichnis %2 fehlt. Bitte wiederholen Sie sie.")
                                        .arg(wer, QDir::toNativeSeparators(verzeichnis + QFile::decodeName(eigenname))));
            break;
        }
        if (ausgang != Ausgang::Weder || !eigenDa) {
            // The record first: a kill between the two leaves a directory the cleaner takes.
            vermerkEntfernen(dir, name, vst);
            struct stat jetzt {};
            if (eigenDa) {
                inhaltEntfernen(eigen, 0);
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

void ReinigungshakenSetzen(std::function<void(const QString& pfad)> haken) { reinigungshaken() = std::move(haken); }

} // namespace Pfade
