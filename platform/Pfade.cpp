#include "platform/Pfade.h"
#include "platform/Dateischreiber.h"
#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Pfade {
namespace {

struct Tabellenzustand {
    std::mutex sperre;
    std::optional<QList<Laufwerk>> gesetzt;
    std::optional<QList<Laufwerk>> ausSystem;  // built once, on first use
};

Tabellenzustand& zustand()
{
    static Tabellenzustand z;
    return z;
}

bool istPseudoDateisystem(const QString& typ)
{
    static const QStringList pseudo = {
        QStringLiteral("proc"), QStringLiteral("sysfs"), QStringLiteral("devpts"), QStringLiteral("devtmpfs"),
        QStringLiteral("cgroup"), QStringLiteral("cgroup2"), QStringLiteral("securityfs"), QStringLiteral("debugfs"),
        QStringLiteral("tracefs"), QStringLiteral("pstore"), QStringLiteral("bpf"), QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"), QStringLiteral("configfs"), QStringLiteral("fusectl"), QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"), QStringLiteral("rpc_pipefs"), QStringLiteral("nsfs"),
        QStringLiteral("squashfs"), QStringLiteral("tmpfs"), QStringLiteral("ramfs"), QStringLiteral("overlay"),
    };
    return pseudo.contains(typ);
}

QString ohneTrennzeichenAmEnde(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

bool liegtUnter(const QString& pfad, const QString& einhaengepunkt)
{
    if (einhaengepunkt == QLatin1String("/"))
        return pfad.startsWith(QLatin1Char('/'));
    return pfad == einhaengepunkt || pfad.startsWith(einhaengepunkt + QLatin1Char('/'));
}

} // namespace

QString Artcode(Laufwerksart art)
{
    switch (art) {
    case Laufwerksart::Wechsel: return QStringLiteral("2");
    case Laufwerksart::Festplatte: return QStringLiteral("3");
    case Laufwerksart::Netz: return QStringLiteral("4");
    case Laufwerksart::CD: return QStringLiteral("5");
    default: return QString();
    }
}

Laufwerksart ArtDesDateisystems(const QString& dateisystemtyp, const QString& einhaengepunkt)
{
    const QString typ = dateisystemtyp.toLower();
    if (typ.startsWith(QLatin1String("nfs")) || typ == QLatin1String("cifs") || typ.startsWith(QLatin1String("smb"))
        || typ.contains(QLatin1String("sshfs")) || typ.contains(QLatin1String("davfs")) || typ == QLatin1String("9p")
        || typ == QLatin1String("afs") || typ == QLatin1String("ceph") || typ.startsWith(QLatin1String("glusterfs")))
        return Laufwerksart::Netz;
    if (typ == QLatin1String("iso9660") || typ == QLatin1String("udf"))
        return Laufwerksart::CD;
    if (typ == QLatin1String("tmpfs") || typ == QLatin1String("ramfs"))
        return Laufwerksart::RAMDisk;
    const bool wechselmedienort = einhaengepunkt.startsWith(QLatin1String("/media/"))
        || einhaengepunkt.startsWith(QLatin1String("/run/media/"));
    if (wechselmedienort
        && (typ == QLatin1String("vfat") || typ == QLatin1String("msdos") || typ == QLatin1String("exfat")
            || typ == QLatin1String("fat")))
        return Laufwerksart::Wechsel;
    return Laufwerksart::Festplatte;
}

QList<Laufwerk> LaufwerkstabelleAusSystem()
{
    QList<Laufwerk> tabelle;
    const QStorageInfo wurzel = QStorageInfo::root();
    tabelle.append({QLatin1Char('C'), QStringLiteral("/"),
                    wurzel.isValid() ? ArtDesDateisystems(QString::fromLatin1(wurzel.fileSystemType()), QStringLiteral("/"))
                                     : Laufwerksart::Festplatte});
    if (tabelle.front().art == Laufwerksart::RAMDisk || tabelle.front().art == Laufwerksart::Unbekannt)
        tabelle.front().art = Laufwerksart::Festplatte;

    QList<QStorageInfo> weitere;
    for (const auto& v : QStorageInfo::mountedVolumes()) {
        const QString punkt = ohneTrennzeichenAmEnde(v.rootPath());
        if (!v.isValid() || !v.isReady() || punkt == QLatin1String("/") || !QFileInfo(punkt).isDir())
            continue;
        if (istPseudoDateisystem(QString::fromLatin1(v.fileSystemType())))
            continue;
        weitere.append(v);
    }
    std::sort(weitere.begin(), weitere.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    char buchstabe = 'D';
    for (const auto& v : weitere) {
        if (buchstabe > 'Z')
            break;
        const QString punkt = ohneTrennzeichenAmEnde(v.rootPath());
        if (std::any_of(tabelle.begin(), tabelle.end(), [&](const Laufwerk& l) { return l.einhaengepunkt == punkt; }))
            continue;
        tabelle.append({QLatin1Char(buchstabe++), punkt, ArtDesDateisystems(QString::fromLatin1(v.fileSystemType()), punkt)});
    }
    return tabelle;
}

QList<Laufwerk> Laufwerkstabelle()
{
    auto& z = zustand();
    std::lock_guard<std::mutex> g(z.sperre);
    if (z.gesetzt)
        return *z.gesetzt;
    if (!z.ausSystem)
        z.ausSystem = LaufwerkstabelleAusSystem();
    return *z.ausSystem;
}

void LaufwerkstabelleSetzen(const QList<Laufwerk>& tabelle)
{
    QList<Laufwerk> t;
    for (auto l : tabelle) {
        l.buchstabe = l.buchstabe.toUpper();
        l.einhaengepunkt = ohneTrennzeichenAmEnde(QDir::cleanPath(l.einhaengepunkt));
        t.append(l);
    }
    std::sort(t.begin(), t.end(), [](const Laufwerk& a, const Laufwerk& b) { return a.buchstabe < b.buchstabe; });
    auto& z = zustand();
    std::lock_guard<std::mutex> g(z.sperre);
    z.gesetzt = t;
}

void LaufwerkstabelleZuruecksetzen()
{
    auto& z = zustand();
    std::lock_guard<std::mutex> g(z.sperre);
    z.gesetzt.reset();
    z.ausSystem.reset();
}

void LaufwerkstabelleAktualisieren()
{
    auto& z = zustand();
    std::lock_guard<std::mutex> g(z.sperre);
    z.ausSystem.reset();
}

std::optional<Laufwerk> LaufwerkZuBuchstabe(QChar buchstabe)
{
    const QChar b = buchstabe.toUpper();
    for (const auto& l : Laufwerkstabelle())
        if (l.buchstabe == b)
            return l;
    return std::nullopt;
}

bool IstNetzpfad(const QString& pfad)
{
    return pfad.startsWith(QLatin1String("\\\\")) || pfad.startsWith(QLatin1String("//"));
}

bool HatLaufwerksbuchstaben(const QString& pfad)
{
    return pfad.size() >= 2 && pfad[1] == QLatin1Char(':') && pfad[0].isLetter() && pfad[0].unicode() < 128;
}

std::optional<Laufwerk> LaufwerkDesPfads(const QString& pfad)
{
    if (pfad.isEmpty() || pfad.startsWith(QLatin1Char('\\')) || IstNetzpfad(pfad))
        return std::nullopt;
    if (HatLaufwerksbuchstaben(pfad))
        return LaufwerkZuBuchstabe(pfad[0]);
    const QString absolut = QDir::cleanPath(QDir::current().absoluteFilePath(pfad));
    std::optional<Laufwerk> bester;
    for (const auto& l : Laufwerkstabelle())
        if (liegtUnter(absolut, l.einhaengepunkt) && (!bester || l.einhaengepunkt.size() > bester->einhaengepunkt.size()))
            bester = l;
    return bester;
}

QString LokalerPfad(const QString& pfad)
{
    if (HatLaufwerksbuchstaben(pfad)) {
        const auto l = LaufwerkZuBuchstabe(pfad[0]);
        if (!l)
            return QString();
        QString rest = pfad.mid(2);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (rest.isEmpty())
            return l->einhaengepunkt;
        if (l->einhaengepunkt == QLatin1String("/"))
            return rest.startsWith(QLatin1Char('/')) ? rest : QLatin1Char('/') + rest;
        return rest.startsWith(QLatin1Char('/')) ? l->einhaengepunkt + rest : l->einhaengepunkt + QLatin1Char('/') + rest;
    }
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool EndetMitTrennzeichen(const QString& pfad)
{
    return pfad.endsWith(QLatin1Char('\\')) || pfad.endsWith(QLatin1Char('/'));
}

QString MitTrennzeichen(const QString& pfad)
{
    if (EndetMitTrennzeichen(pfad))
        return pfad;
    const bool systemform = pfad.contains(QLatin1Char('\\')) || HatLaufwerksbuchstaben(pfad);
    return pfad + (systemform ? QLatin1Char('\\') : QLatin1Char('/'));
}

namespace {

int64_t SpeicherDesSystems(const QString& lokalerPfad)
{
    // A place in the working directory is asked through the handle it is held by.
    if (const QByteArray griff = Ortsrechte::Griffpfad(lokalerPfad); griff != QFile::encodeName(lokalerPfad)) {
        struct statvfs v {};
        return ::statvfs(griff.constData(), &v) == 0 ? int64_t(v.f_bavail) * int64_t(v.f_frsize) : -1;
    }
    const QStorageInfo si(lokalerPfad);
    if (!si.isValid() || !si.isReady())
        return -1;
    return si.bytesAvailable();
}

struct Speicherlesezustand {
    std::mutex sperre;
    Speicherleser leser;  // empty: the system's
};

Speicherlesezustand& speicherlesezustand()
{
    static Speicherlesezustand z;
    return z;
}

} // namespace

void SpeicherleserSetzen(Speicherleser leser)
{
    Speicherlesezustand& z = speicherlesezustand();
    const std::lock_guard<std::mutex> lock(z.sperre);
    z.leser = std::move(leser);
}

int64_t FreierSpeicher(const QString& pfad)
{
    const QString lokal = LokalerPfad(pfad);
    if (lokal.isEmpty())
        return -1;
    Speicherleser leser;
    {
        Speicherlesezustand& z = speicherlesezustand();
        const std::lock_guard<std::mutex> lock(z.sperre);
        leser = z.leser;
    }
    return leser ? leser(lokal) : SpeicherDesSystems(lokal);
}

QString Computername() { return QSysInfo::machineHostName(); }

QString Anmeldename()
{
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name;
    }
    if (const struct passwd* konto = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(konto->pw_name);
    return QString();
}

QString Fehlertext(int nummer)
{
    switch (nummer) {
    case 52: return QStringLiteral("Dateiname oder -nummer falsch");
    case 53: return QStringLiteral("Datei nicht gefunden");
    case 55: return QStringLiteral("Datei bereits geöffnet");
    case 57: return QStringLiteral("Geräte-E/A-Fehler");
    case 61: return QStringLiteral("Datenträger voll");
    case 63: return QStringLiteral("Falsche Datensatznummer");
    case 68: return QStringLiteral("Gerät nicht verfügbar");
    case 70: return QStringLiteral("Zugriff verweigert");
    case 71: return QStringLiteral("Datenträger nicht bereit");
    case 75: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case 76: return QStringLiteral("Pfad nicht gefunden");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

Dateifehler::Dateifehler(int nummer, const QString& pfad)
    : vb::Laufzeitfehler(nummer, pfad.isEmpty() ? Fehlertext(nummer) : Fehlertext(nummer) + QStringLiteral(": ") + pfad)
{
}

Dateifehler::Dateifehler(int nummer, const Text& text)
    : vb::Laufzeitfehler(nummer, text.text)
{
}

FremdeDatei::FremdeDatei(const QString& pfad)
    : Dateifehler(75, Text{QStringLiteral("Die Datei %1 wird nicht geöffnet: Sie ist keine gewöhnliche Datei des "
                                          "Arbeitsverzeichnisses (ein Verweis, eine Geräte- oder Pipe-Datei oder die Datei "
                                          "eines fremden Benutzers). Bitte lassen Sie sie von Ihrem Systembetreuer prüfen "
                                          "und entfernen.")
                              .arg(QDir::toNativeSeparators(pfad))})
{
}

int FehlernummerAusErrno(int fehler)
{
    switch (fehler) {
    case ENOENT:
    case ENOTDIR: return 76;
    case ENOSPC:
    case EDQUOT: return 61;
    case EROFS:
    case ETXTBSY:
    case EBUSY: return 70;
    case EIO: return 57;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return 71;
    case ENAMETOOLONG:
    case EINVAL: return 52;
    default: return 75;  // EACCES, EPERM, EISDIR and the rest: path/file access error
    }
}

int Schreibprobe(const QString& lokalesVerzeichnis)
{
    if (lokalesVerzeichnis.isEmpty())
        return 76;
    QString muster = lokalesVerzeichnis;
    if (!muster.endsWith(u'/'))
        muster += u'/';
    QByteArray name = Ortsrechte::Griffpfad(muster + QStringLiteral("Test-XXXXXX.tmp"));
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        // A directory that is there but takes no file (a system directory like /proc answers
        // ENOENT) is no missing path: a path/file access error.
        const int e = errno;
        struct stat st {};
        if (e == ENOENT && ::stat(Ortsrechte::Verzeichnispfad(lokalesVerzeichnis).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return 75;
        return FehlernummerAusErrno(e);
    }
    int fehler = 0;
    const ssize_t n = ::write(fd, "\r\n", 2);
    if (n != 2)
        fehler = n < 0 ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        fehler = errno;
    if (::close(fd) != 0 && fehler == 0)
        fehler = errno;
    ::unlink(name.constData());
    return fehler != 0 ? FehlernummerAusErrno(fehler) : 0;
}

namespace {

// Copies what is open at `ein` to what is open at `aus`, every piece checked whole, made durable;
// closes both. 0 or the error number.
int kopieren(int ein, int aus)
{
    int ergebnis = 0;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(ein, puffer, sizeof puffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ergebnis = FehlernummerAusErrno(errno);
            break;
        }
        ssize_t geschrieben = 0;
        while (geschrieben < n) {
            const ssize_t w = ::write(aus, puffer + geschrieben, static_cast<size_t>(n - geschrieben));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ergebnis = FehlernummerAusErrno(errno);
                break;
            }
            if (w == 0) {
                ergebnis = 61;
                break;
            }
            geschrieben += w;
        }
        if (ergebnis != 0)
            break;
    }
    ::close(ein);
    // A device or a file system that cannot sync says EINVAL: nothing to make durable there.
    if (ergebnis == 0 && ::fsync(aus) != 0 && errno != EINVAL && errno != EROFS)
        ergebnis = FehlernummerAusErrno(errno);
    if (::close(aus) != 0 && ergebnis == 0)
        ergebnis = FehlernummerAusErrno(errno);
    return ergebnis;
}

// Checks both names of a copy, opens its source and reads the permissions a copy of it may have:
// -1 with the error number in `fehler`.
int quelleOeffnen(const QString& quelle, const QString& ziel, mode_t& rechte, int& fehler)
{
    if (quelle.isEmpty() || ziel.isEmpty()) {
        fehler = quelle.isEmpty() ? 53 : 76;
        return -1;
    }
    // The source lies in the working directory: a link there is not followed, a pipe not waited
    // at, a file of a user outside the stations not read (Ortsrechte::Oeffnen).
    bool abgelehnt = false;
    const int ein = Ortsrechte::Oeffnen(QFile::encodeName(quelle).constData(), O_RDONLY, 0, &abgelehnt);
    if (ein < 0) {
        fehler = abgelehnt ? 75 : errno == ENOENT ? 53 : FehlernummerAusErrno(errno);
        return -1;
    }
    // The copy of a database or a stand is as private as its source.
    struct stat quellstand {};
    rechte = ::fstat(ein, &quellstand) == 0 ? (quellstand.st_mode & 0666) : 0600;
    return ein;
}

} // namespace

int DateiKopieren(const QString& quelle, const QString& ziel)
{
    mode_t rechte = 0600;
    int fehler = 0;
    const int ein = quelleOeffnen(quelle, ziel, rechte, fehler);
    if (ein < 0)
        return fehler;
    // Not the one writer (Dateischreiber): the copy goes to a medium's file after the user agreed
    // to replace it (the floppy); every piece is checked whole and the copy made durable, so a
    // full medium shows here. A link there is not followed.
    const int aus = ::open(Ortsrechte::Griffpfad(ziel).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, rechte);
    if (aus < 0) {
        const int e = errno;
        ::close(ein);
        return FehlernummerAusErrno(e);
    }
    // A file that was there keeps its own permissions, narrowed to the source's (a medium that
    // knows no permissions refuses, which changes nothing); a device is no file to narrow.
    if (struct stat da {}; ::fstat(aus, &da) == 0 && S_ISREG(da.st_mode) && (da.st_mode & 0777 & ~rechte) != 0)
        ::fchmod(aus, da.st_mode & rechte);
    return kopieren(ein, aus);
}

int DateiKopierenNeben(const QString& quelle, const QString& ziel, QString& kopie)
{
    kopie.clear();
    mode_t rechte = 0600;
    int fehler = 0;
    const int ein = quelleOeffnen(quelle, ziel, rechte, fehler);
    if (ein < 0)
        return fehler;
    // Not the one writer either: the copy keeps its source's permissions, not those of a kind of
    // file; it is made new under a name of its own (never a file or link already there).
    const int aus = NeueDateiNeben(ziel, rechte, kopie);
    if (aus < 0) {
        const int e = errno;
        ::close(ein);
        return FehlernummerAusErrno(e);
    }
    // In a directory shared through its group, the group's.
    Ortsrechte::DateiEinrichten(aus, Ortsrechte::FuerDatei(kopie), Ortsrechte::Art::Umask);
    const int ergebnis = kopieren(ein, aus);
    if (ergebnis != 0) {
        ::unlink(Ortsrechte::Griffpfad(kopie).constData());
        kopie.clear();
    }
    return ergebnis;
}

namespace {
QString kandidatNeben(const QString& ziel, int i)
{
    return ziel + QStringLiteral(".neu%1").arg(i == 0 ? QString() : QString::number(i));
}
} // namespace

QString FreierNameNeben(const QString& ziel)
{
    for (int i = 0;; ++i) {
        const QString kandidat = kandidatNeben(ziel, i);
        // lstat: a link there, even one that leads nowhere, takes the name.
        struct stat s {};
        if (::lstat(Ortsrechte::Griffpfad(kandidat).constData(), &s) != 0 && errno == ENOENT)
            return kandidat;
    }
}

int NeueDateiNeben(const QString& ziel, unsigned modus, QString& name)
{
    // The name is taken by making the file: O_EXCL makes it new, O_NOFOLLOW never follows a link
    // left under it, and a name that is there in any form goes on to the next.
    for (int i = 0; i < 10000; ++i) {
        const QString kandidat = kandidatNeben(ziel, i);
        const int fd = ::open(Ortsrechte::Griffpfad(kandidat).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              mode_t(modus));
        if (fd >= 0) {
            name = kandidat;
            return fd;
        }
        if (errno != EEXIST && errno != ELOOP)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

namespace {

// Whether `name` is a name FreierNameNeben gives beside a file named `zielname`.
bool nameNeben(QStringView zielname, QStringView name)
{
    const QLatin1StringView neu(".neu");
    if (zielname.isEmpty() || !name.startsWith(zielname) || !name.mid(zielname.size()).startsWith(neu))
        return false;
    const QStringView zahl = name.mid(zielname.size() + neu.size());
    if (zahl.isEmpty())
        return true;
    if (zahl.front() == u'0')
        return false;
    // ASCII digits only: QChar::isDigit takes the digits of every script.
    return std::all_of(zahl.begin(), zahl.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

namespace {
// A write lock of the whole file, set or asked (`befehl`), retried when a signal interrupts it.
int schreibsperre(int fd, int befehl, struct flock& f)
{
    f = {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, befehl, &f);
    } while (r != 0 && errno == EINTR);
    return r;
}
} // namespace

bool DateiSperren(int fd)
{
    struct flock f {};
    return schreibsperre(fd, F_OFD_SETLK, f) == 0;
}

bool FremdGesperrt(int fd)
{
    struct flock f {};
    return schreibsperre(fd, F_OFD_GETLK, f) == 0 && f.l_type != F_UNLCK;
}

bool IstNameNeben(const QString& ziel, const QString& pfad)
{
    const QFileInfo z(ziel), p(pfad);
    return z.absolutePath() == p.absolutePath() && nameNeben(z.fileName(), p.fileName());
}

void ResteNebenEntfernen(const QString& ziel)
{
    const QFileInfo z(ziel);
    const QString zielname = z.fileName();
    if (zielname.isEmpty())
        return;
    DIR* verzeichnis = ::opendir(Ortsrechte::Verzeichnispfad(z.absolutePath()).constData());
    if (!verzeichnis)
        return;
    const int vfd = ::dirfd(verzeichnis);
    const uid_t ich = ::geteuid();
    while (const struct dirent* e = ::readdir(verzeichnis)) {
        if (!nameNeben(zielname, QFile::decodeName(e->d_name)))
            continue;
        // Looked at without following a link: a link stays, and so does what it points to.
        struct stat s {};
        if (::fstatat(vfd, e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ich)
            continue;
        const int fd = ::openat(vfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat offen {};
        const bool dieselbe = ::fstat(fd, &offen) == 0 && offen.st_dev == s.st_dev && offen.st_ino == s.st_ino;
        const bool gehalten = FremdGesperrt(fd);
        ::close(fd);
        if (dieselbe && !gehalten)
            ::unlinkat(vfd, e->d_name, 0);
    }
    ::closedir(verzeichnis);
}

namespace {
// Whether `name` now is the very file open at `fd`. In a directory the stations share, another
// station can rename the new file aside and put a link or a file of its own under its name
// between the write and the rename, which then moves that into place instead.
bool istDieOffeneDatei(const QString& name, int fd)
{
    struct stat offen {}, dort {};
    return ::fstat(fd, &offen) == 0 && ::lstat(Ortsrechte::Griffpfad(name).constData(), &dort) == 0
        && S_ISREG(dort.st_mode) && dort.st_dev == offen.st_dev && dort.st_ino == offen.st_ino;
}
} // namespace

bool ErsetzenDurch(const QString& fertig, const QString& ziel)
{
    const QByteArray von = Ortsrechte::Griffpfad(fertig), nach = Ortsrechte::Griffpfad(ziel);
    // Only a regular file of this user's is moved, and what then stands at the target must be that
    // file: another station of a shared directory could rename the completed file aside and put a
    // link under its name, which the rename would otherwise put in place of the target.
    struct stat vorher {};
    if (::lstat(von.constData(), &vorher) != 0)
        return false;
    if (!S_ISREG(vorher.st_mode) || vorher.st_uid != ::geteuid()) {
        errno = EACCES;
        return false;
    }
    // QFile::rename refuses an existing target; rename(2) replaces it in one step.
    if (std::rename(von.constData(), nach.constData()) != 0)
        return false;
    struct stat nachher {};
    if (::lstat(nach.constData(), &nachher) != 0 || nachher.st_dev != vorher.st_dev || nachher.st_ino != vorher.st_ino) {
        ::unlink(nach.constData());
        errno = EACCES;
        return false;
    }
    return true;
}

bool UmbenennenOhneErsetzen(const QString& von, const QString& nach)
{
    const QByteArray a = Ortsrechte::Griffpfad(von), b = Ortsrechte::Griffpfad(nach);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(a.constData(), b.constData()) == 0) {
        ::unlink(a.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Neither the flag nor hard links (a FAT medium, some network shares): the name is checked,
    // then renamed, so that such an output directory keeps working.
    struct stat s {};
    if (::lstat(b.constData(), &s) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(a.constData(), b.constData()) == 0;
}

Dateischreiber::Dateischreiber(const QString& ziel, Dateischutz schutz, Art art)
    : m_ziel(ziel), m_ersetzen(art == Art::Ersetzen)
{
    if (ziel.isEmpty()) {
        m_fehler = 76;
        return;
    }
    // Each write takes a free name; what killed writes left under the names before would pile up.
    if (m_ersetzen)
        ResteNebenEntfernen(ziel);
    const mode_t modus = schutz == Dateischutz::NurEigentuemer ? 0600 : 0666;
    // O_EXCL: never into a file that is already there (someone else's, or a link to one). A name
    // beside the target is taken by making it: one a link or a file holds is passed over.
    if (m_ersetzen) {
        m_fd = NeueDateiNeben(ziel, modus, m_pfad);
    } else {
        m_pfad = ziel;
        m_fd = ::open(Ortsrechte::Griffpfad(m_pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
    }
    if (m_fd < 0) {
        m_fehler = FehlernummerAusErrno(errno);
        return;
    }
    // Held while it is written: the clean-up of another writer of the target passes it by. A file
    // system without such locks writes on unlocked.
    DateiSperren(m_fd);
    // The mode given to open passes the umask; the rule of the directory sets it explicitly, so
    // that no umask can widen a file for the owner only, and so that in a directory the stations
    // share through their group the file is that group's.
    if (!Ortsrechte::DateiEinrichten(m_fd, Ortsrechte::FuerDatei(m_pfad),
                                     schutz == Dateischutz::NurEigentuemer ? Ortsrechte::Art::Privat : Ortsrechte::Art::Umask)
        && schutz == Dateischutz::NurEigentuemer)
        m_fehler = FehlernummerAusErrno(errno);
}

Dateischreiber::~Dateischreiber()
{
    if (m_fd >= 0)
        verwerfen();
}

void Dateischreiber::verwerfen()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(Ortsrechte::Griffpfad(m_pfad).constData());
    }
}

bool Dateischreiber::schreiben(const char* daten, qint64 laenge)
{
    if (m_fehler != 0 || m_fd < 0)
        return false;
    qint64 geschrieben = 0;
    while (geschrieben < laenge) {
        const ssize_t w = ::write(m_fd, daten + geschrieben, size_t(laenge - geschrieben));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            m_fehler = FehlernummerAusErrno(errno);
            return false;
        }
        // A write that takes nothing: the medium has no room left.
        if (w == 0) {
            m_fehler = 61;
            return false;
        }
        geschrieben += w;
    }
    return true;
}

int Dateischreiber::abschliessenUnterFreiemNamen(const std::function<QString(int)>& namen, int ab, QString& genommen)
{
    if (m_fd < 0 || !m_ersetzen)
        return m_fehler != 0 ? m_fehler : 75;
    if (m_fehler == 0 && ::fsync(m_fd) != 0)
        m_fehler = FehlernummerAusErrno(errno);
    // Renamed while still open and locked: no cleaner of another writer takes it in between.
    for (int n = ab; m_fehler == 0; ++n) {
        if (n >= ab + 10000) {
            m_fehler = FehlernummerAusErrno(EEXIST);
        } else if (UmbenennenOhneErsetzen(m_pfad, namen(n))) {
            genommen = namen(n);
            m_pfad = genommen;
            // What was moved is not what was written: it is removed again (below) and the write fails.
            if (!istDieOffeneDatei(genommen, m_fd))
                m_fehler = 75;
            break;
        } else if (errno != EEXIST) {
            m_fehler = FehlernummerAusErrno(errno);
        }
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && m_fehler == 0)
        m_fehler = FehlernummerAusErrno(errno);
    if (m_fehler != 0) {
        ::unlink(Ortsrechte::Griffpfad(m_pfad).constData());
        genommen.clear();
        return m_fehler;
    }
    const QByteArray verzeichnis = Ortsrechte::Verzeichnispfad(QFileInfo(genommen).absolutePath());
    if (const int d = ::open(verzeichnis.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

int Dateischreiber::abschliessen()
{
    if (m_fd < 0)
        return m_fehler != 0 ? m_fehler : 75;
    // A file system that defers the allocation reports a full disk only here.
    if (m_fehler == 0 && ::fsync(m_fd) != 0)
        m_fehler = FehlernummerAusErrno(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && m_fehler == 0)
        m_fehler = FehlernummerAusErrno(errno);
    const QByteArray name = Ortsrechte::Griffpfad(m_pfad);
    if (m_fehler != 0) {
        ::unlink(name.constData());
        return m_fehler;
    }
    if (!m_ersetzen)
        return 0;
    if (!ErsetzenDurch(m_pfad, m_ziel)) {
        m_fehler = FehlernummerAusErrno(errno);
        ::unlink(name.constData());
        return m_fehler;
    }
    // The rename itself made durable: a power cut afterwards finds the new file, not the old one.
    const QByteArray verzeichnis = Ortsrechte::Verzeichnispfad(QFileInfo(m_ziel).absolutePath());
    if (const int d = ::open(verzeichnis.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

int NeueDateiSchreiben(const QString& pfad, const QByteArray& inhalt, Dateischutz schutz)
{
    Dateischreiber d(pfad, schutz, Dateischreiber::Art::Neu);
    d.schreiben(inhalt);
    return d.abschliessen();
}

int DateiSchreiben(const QString& ziel, const QByteArray& inhalt, Dateischutz schutz)
{
    Dateischreiber d(ziel, schutz, Dateischreiber::Art::Ersetzen);
    d.schreiben(inhalt);
    return d.abschliessen();
}

} // namespace Pfade
