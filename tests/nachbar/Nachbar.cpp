#include "Nachbar.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/time.h>
#include <unistd.h>

namespace orvtest {

namespace {

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

char art(mode_t m)
{
    if (S_ISDIR(m))
        return 'd';
    if (S_ISREG(m))
        return 'f';
    if (S_ISLNK(m))
        return 'l';
    if (S_ISFIFO(m))
        return 'p';
    return '?';
}

void auflisten(const QString& basis, const QString& name, std::map<QString, char>& stand)
{
    DIR* d = ::opendir(lokal(basis + name).constData());
    if (!d)
        return;
    while (const dirent* e = ::readdir(d)) {
        const QString leaf = QFile::decodeName(e->d_name);
        if (leaf == QLatin1String(".") || leaf == QLatin1String(".."))
            continue;
        const QString kind = name + QLatin1Char('/') + leaf;
        struct stat st {};
        if (::lstat(lokal(basis + kind).constData(), &st) != 0)
            continue;
        stand[kind] = art(st.st_mode);
        if (S_ISDIR(st.st_mode))
            auflisten(basis, kind, stand);
    }
    ::closedir(d);
}

} // namespace

std::map<QString, char> Verzeichnisstand(const QString& basis, const QStringList& wurzeln)
{
    std::map<QString, char> stand;
    for (const QString& w : wurzeln)
        auflisten(basis, w, stand);
    return stand;
}

// ---- Namenswache

Namenswache::Namenswache(const QString& basis, const QStringList& wurzeln, uint32_t ereignisse)
    : m_basis(basis), m_ereignisse(ereignisse | IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    for (const QString& w : wurzeln)
        beobachten(w, {});
}

Namenswache::~Namenswache()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Namenswache::beobachten(const QString& name, const std::function<void(const QString&, uint32_t)>& je)
{
    const int w = ::inotify_add_watch(m_fd, lokal(m_basis + name).constData(), m_ereignisse | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (w < 0)
        return;
    m_namen[w] = name;
    DIR* d = ::opendir(lokal(m_basis + name).constData());
    if (!d)
        return;
    QStringList unter;
    while (const dirent* e = ::readdir(d)) {
        const QString leaf = QFile::decodeName(e->d_name);
        if (leaf == QLatin1String(".") || leaf == QLatin1String(".."))
            continue;
        const QString kind = name + QLatin1Char('/') + leaf;
        struct stat st {};
        if (::lstat(lokal(m_basis + kind).constData(), &st) != 0)
            continue;
        // What a new directory holds already was made before its watch began.
        if (je)
            je(kind, IN_CREATE | (S_ISDIR(st.st_mode) ? IN_ISDIR : 0));
        if (S_ISDIR(st.st_mode))
            unter << kind;
    }
    ::closedir(d);
    for (const QString& u : unter)
        beobachten(u, je);
}

void Namenswache::lesen(int ms, const std::function<void(const QString&, uint32_t)>& je)
{
    if (m_fd < 0)
        return;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0)
        return;
    alignas(inotify_event) char puffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
        if (n <= 0)
            return;
        for (char* z = puffer; z < puffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(z);
            z += sizeof(inotify_event) + e->len;
            const auto it = m_namen.find(e->wd);
            if (it == m_namen.end())
                continue;
            if (e->mask & IN_IGNORED) {
                m_namen.erase(it);
                continue;
            }
            const QString dir = it->second;
            const QString name = e->len > 0 ? dir + QLatin1Char('/') + QFile::decodeName(e->name) : dir;
            if (je)
                je(name, e->mask);
            if (e->len > 0 && (e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)))
                beobachten(name, je);
        }
    }
}

void Namenswache::umbenannt(const QString& alt, const QString& neu)
{
    for (auto& [w, name] : m_namen)
        if (name == alt || name.startsWith(alt + QLatin1Char('/')))
            name = neu + name.mid(alt.size());
}

// ---- Kanarie

Kanarie::Kanarie(const QString& verzeichnis, uid_t uid, gid_t gid) : m_verzeichnis(verzeichnis)
{
    QDir().mkpath(verzeichnis);
    // Bytes no program writes: a fixed pseudo-random run, which no compression shortens, so that
    // a copy of it in an archive keeps its pieces as they are.
    uint32_t x = 0x9E3779B9u;
    m_inhalt.resize(8192);
    for (char& c : m_inhalt) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xff);
    }
    QFile f(datei());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(m_inhalt);
        f.close();
    }
    const QByteArray d = lokal(datei()), v = lokal(verzeichnis);
    (void)!::chown(d.constData(), uid, gid);
    (void)!::chmod(d.constData(), 0600);
    (void)!::chown(v.constData(), uid, gid);
    (void)!::chmod(v.constData(), 0700);
    const time_t t = ::time(nullptr) - 3600;
    const timeval zeiten[2] = {{t, 0}, {t, 0}};
    ::utimes(d.constData(), zeiten);
    ::utimes(v.constData(), zeiten);
    ::lstat(d.constData(), &m_datei);
    ::lstat(v.constData(), &m_dir);
    m_liste = QDir(verzeichnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

Kanarie::~Kanarie()
{
    if (m_wache >= 0)
        ::close(m_wache);
}

void Kanarie::beobachten()
{
    m_wache = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_wache >= 0)
        ::inotify_add_watch(m_wache, lokal(m_verzeichnis).constData(), IN_ALL_EVENTS | IN_ONLYDIR);
}

QString Kanarie::befund()
{
    QStringList b;
    if (m_wache >= 0) {
        QStringList ereignisse;
        alignas(inotify_event) char puffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_wache, puffer, sizeof puffer);
            if (n <= 0)
                break;
            for (char* z = puffer; z < puffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(z);
                z += sizeof(inotify_event) + e->len;
                const QString wer = e->len > 0 ? QFile::decodeName(e->name) : QStringLiteral("(Verzeichnis)");
                QString was;
                if (e->mask & IN_OPEN)
                    was = QStringLiteral("geöffnet");
                else if (e->mask & IN_ACCESS)
                    was = QStringLiteral("gelesen");
                else if (e->mask & (IN_MODIFY | IN_CLOSE_WRITE))
                    was = QStringLiteral("beschrieben");
                else if (e->mask & IN_ATTRIB)
                    was = QStringLiteral("Rechte/Zeit geändert");
                else if (e->mask & (IN_CREATE | IN_MOVED_TO))
                    was = QStringLiteral("Name angelegt");
                else if (e->mask & (IN_DELETE | IN_MOVED_FROM))
                    was = QStringLiteral("Name entfernt");
                else
                    continue;
                const QString t = wer + QLatin1Char(' ') + was;
                if (!ereignisse.contains(t))
                    ereignisse << t;
            }
        }
        ::close(m_wache);
        m_wache = -1;
        if (!ereignisse.isEmpty())
            b << QStringLiteral("in ihrem Verzeichnis: ") + ereignisse.join(QStringLiteral(", "));
    }
    struct stat d {}, v {};
    if (::lstat(lokal(datei()).constData(), &d) != 0 || !S_ISREG(d.st_mode))
        b << QStringLiteral("die Kanarie ist fort");
    else {
        if (d.st_mtim.tv_sec != m_datei.st_mtim.tv_sec || d.st_mtim.tv_nsec != m_datei.st_mtim.tv_nsec)
            b << QStringLiteral("ihre Zeit änderte sich");
        if ((d.st_mode & 07777) != (m_datei.st_mode & 07777))
            b << QStringLiteral("ihre Rechte änderten sich (%1)").arg(d.st_mode & 07777, 0, 8);
        if (d.st_uid != m_datei.st_uid || d.st_gid != m_datei.st_gid)
            b << QStringLiteral("ihr Eigentümer änderte sich");
        QFile f(datei());
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != m_inhalt)
            b << QStringLiteral("ihr Inhalt änderte sich");
    }
    if (::lstat(lokal(m_verzeichnis).constData(), &v) != 0)
        b << QStringLiteral("ihr Verzeichnis ist fort");
    else {
        if ((v.st_mode & 07777) != (m_dir.st_mode & 07777))
            b << QStringLiteral("die Rechte ihres Verzeichnisses änderten sich (%1)").arg(v.st_mode & 07777, 0, 8);
        if (v.st_mtim.tv_sec != m_dir.st_mtim.tv_sec || v.st_mtim.tv_nsec != m_dir.st_mtim.tv_nsec)
            b << QStringLiteral("die Zeit ihres Verzeichnisses änderte sich");
    }
    const QStringList jetzt =
        QDir(m_verzeichnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (jetzt != m_liste)
        b << QStringLiteral("ihr Verzeichnis hält jetzt: ") + jetzt.join(QStringLiteral(", "));
    return b.join(QStringLiteral("; "));
}

QStringList Kanarie::gefundenIn(const QString& basis, const QStringList& wurzeln) const
{
    QStringList gefunden;
    // Pieces from the beginning, the middle and the end: a copy of any part of it shows.
    const QByteArray stuecke[] = {m_inhalt.mid(0, 48), m_inhalt.mid(4000, 48), m_inhalt.mid(8192 - 48, 48)};
    for (const auto& [name, a] : Verzeichnisstand(basis, wurzeln)) {
        if (a != 'f')
            continue;
        QFile f(basis + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray inhalt = f.readAll();
        for (const QByteArray& s : stuecke)
            if (inhalt.contains(s)) {
                gefunden << name;
                break;
            }
    }
    return gefunden;
}

// ---- The renamer

void Umbenennen(const QString& basis, const QStringList& wurzeln, const QString& dateiziel, const QString& verzeichnisziel,
                int stopp, int bericht, int sekunden)
{
    Namenswache wache(basis, wurzeln, IN_CREATE | IN_MOVED_TO);
    const QByteArray dziel = lokal(dateiziel), vziel = lokal(verzeichnisziel);
    int nummer = 0;
    auto melden = [&](const QString& zeile) {
        const QByteArray b = (zeile + QLatin1Char('\n')).toUtf8();
        (void)!::write(bericht, b.constData(), size_t(b.size()));
    };
    // The names the renamer made itself (links and names aside) are left alone.
    auto tauschen = [&](const QString& name, uint32_t maske) {
        if (!(maske & (IN_CREATE | IN_MOVED_TO)))
            return;
        const QString leaf = name.section(QLatin1Char('/'), -1);
        if (leaf.startsWith(QLatin1String(kBeiseite)))
            return;
        const QString dir = name.section(QLatin1Char('/'), 0, -2);
        struct stat st {};
        if (::lstat(lokal(basis + name).constData(), &st) != 0 || S_ISLNK(st.st_mode))
            return;
        const QString beiseite = dir + QLatin1Char('/') + QLatin1String(kBeiseite) + QString::number(++nummer) + QLatin1Char('.') + leaf;
        if (::rename(lokal(basis + name).constData(), lokal(basis + beiseite).constData()) != 0) {
            const int fehler = errno;
            if (fehler != ENOENT)
                melden(QStringLiteral("nicht %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(fehler))));
            return;
        }
        if (S_ISDIR(st.st_mode))
            wache.umbenannt(name, beiseite);
        (void)!::symlink(S_ISDIR(st.st_mode) ? vziel.constData() : dziel.constData(), lokal(basis + name).constData());
        melden(QStringLiteral("getauscht ") + name);
    };
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < qint64(sekunden) * 1000) {
        pollfd p[2] = {{wache.fd(), POLLIN, 0}, {stopp, POLLIN, 0}};
        if (::poll(p, 2, 50) < 0 && errno != EINTR)
            break;
        if (p[1].revents != 0)
            break;
        if (p[0].revents != 0)
            wache.lesen(0, tauschen);
    }
    wache.lesen(0, tauschen);
}

QString NachDemUmbenennen(const QString& basis, const QString& name)
{
    struct stat st {};
    if (::lstat(lokal(basis + name).constData(), &st) != 0)
        return QString();
    if (!S_ISLNK(st.st_mode))
        return name;
    const QString dir = name.section(QLatin1Char('/'), 0, -2);
    const QString leaf = name.section(QLatin1Char('/'), -1);
    int beste = 0;
    QString gefunden;
    for (const QString& e : QDir(basis + dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!e.startsWith(QLatin1String(kBeiseite)) || !e.endsWith(QLatin1Char('.') + leaf))
            continue;
        const int n = e.mid(int(qstrlen(kBeiseite))).section(QLatin1Char('.'), 0, 0).toInt();
        if (n > beste) {
            beste = n;
            gefunden = dir + QLatin1Char('/') + e;
        }
    }
    return gefunden;
}

// ---- Copies

bool BaumKopieren(const QString& von, const QString& nach)
{
    struct stat st {};
    const QByteArray v = lokal(von), n = lokal(nach);
    if (::lstat(v.constData(), &st) != 0)
        return false;
    bool ok = true;
    if (S_ISDIR(st.st_mode)) {
        if (::mkdir(n.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        for (const QString& e : QDir(von).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            ok = BaumKopieren(von + QLatin1Char('/') + e, nach + QLatin1Char('/') + e) && ok;
    } else if (S_ISREG(st.st_mode)) {
        QFile q(von), z(nach);
        if (!q.open(QIODevice::ReadOnly) || !z.open(QIODevice::WriteOnly))
            return false;
        ok = z.write(q.readAll()) == st.st_size;
        z.close();
    } else if (S_ISLNK(st.st_mode)) {
        char ziel[4096];
        const ssize_t l = ::readlink(v.constData(), ziel, sizeof ziel - 1);
        if (l < 0)
            return false;
        ziel[l] = 0;
        return ::symlink(ziel, n.constData()) == 0 && ::lchown(n.constData(), st.st_uid, st.st_gid) == 0;
    } else if (S_ISFIFO(st.st_mode)) {
        ok = ::mkfifo(n.constData(), st.st_mode & 07777) == 0;
    } else {
        return false;
    }
    ok = ::lchown(n.constData(), st.st_uid, st.st_gid) == 0 && ok;
    ok = ::chmod(n.constData(), st.st_mode & 07777) == 0 && ok;
    const timespec zeiten[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, n.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
    return ok;
}

QByteArray AllesLesen(int fd)
{
    QByteArray alles;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n > 0)
            alles.append(puffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return alles;
}

} // namespace orvtest
