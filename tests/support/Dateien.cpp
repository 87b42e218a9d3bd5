/*
 * Looks at, lays out and removes files for tests through Qt's file classes and direct system
 * calls, and mounts a tiny tmpfs for tests that need a full disk. The free functions share no
 * data; each first builds a NamensfalleBeiseite that lives until it returns, so its own access by
 * name falls within that object's life. A probe that fails answers with a value such as empty
 * bytes, 0, -1 or false, not with an exception. KleinesDateisystem mounts in its constructor and
 * unmounts in its destructor, and a caller has to look at bereit() before filling it.
 */
#include "Dateien.h"
#include "Namensfalle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <algorithm>
#include <ctime>
#include <unistd.h>
#include <utime.h>

namespace orvtest {

// These probes are the test's own looks at a file, by its name as the user's would be: the trap for a
// name walked in the held working directory leaves them aside.
QByteArray Dateiinhalt(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    QFile f(pfad);
    // A missing file and an empty one both give an empty array; Besteht tells them apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t Dateinummer(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    struct stat st {};
    // stat follows links, so a link gives its target's number and a dangling link gives 0. Two
    // numbers can be compared only within one file system.
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_ino : 0;
}

void Altern(const QString& pfad, int sekunden)
{
    NamensfalleBeiseite selbst;
    const time_t t = ::time(nullptr) - sekunden;
    struct utimbuf zeiten {t, t};
    ::utime(QFile::encodeName(pfad).constData(), &zeiten);
}

int Dateirechte(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    struct stat st {};
    // The mask drops the file type and keeps setuid, setgid and sticky: a shared directory's
    // st_mode 042770 gives 02770.
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool Besteht(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    struct stat st {};
    // A link whose target is gone still counts as standing here, since lstat looks at the link
    // itself.
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

bool IstPipe(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool VerzeichnisAnlegen(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    return QDir().mkpath(pfad);
}

bool DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    NamensfalleBeiseite selbst;
    // Opening a file for writing does not make its directories. The result is not looked at
    // because a failure here shows as a failed open below.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    // The flush hands Qt's buffer to the kernel while the result can still be returned; a write
    // error met only on closing would be lost.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size() && f.flush();
}

bool DateiKopieren(const QString& von, const QString& nach)
{
    NamensfalleBeiseite selbst;
    // QFile::copy refuses to overwrite, so whatever file or link stands at `nach` goes first.
    QFile::remove(nach);
    return QFile::copy(von, nach);
}

bool Entfernen(const QString& pfad)
{
    NamensfalleBeiseite selbst;
    const QFileInfo fi(pfad);
    // isDir() follows links. Without the second test a link to a directory would have its target
    // emptied; this way only the link is removed.
    if (fi.isDir() && !fi.isSymLink())
        return QDir(pfad).removeRecursively();
    // A name where nothing stands counts as removed. isSymLink() is asked too because exists() is
    // false for a dangling link.
    return QFile::remove(pfad) || !(fi.exists() || fi.isSymLink());
}

bool RechteSetzen(const QString& pfad, int rechte)
{
    NamensfalleBeiseite selbst;
    // chmod is not narrowed by the umask, unlike the mode given to mkfifo in PipeAnlegen.
    return ::chmod(QFile::encodeName(pfad).constData(), mode_t(rechte)) == 0;
}

bool PipeAnlegen(const QString& pfad, int rechte)
{
    NamensfalleBeiseite selbst;
    return ::mkfifo(QFile::encodeName(pfad).constData(), mode_t(rechte)) == 0;
}

QStringList Eintraege(const QString& verzeichnis)
{
    NamensfalleBeiseite selbst;
    // QDir::System brings in pipes and dangling links, which QDir would otherwise leave out.
    return QDir(verzeichnis).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Eintraege(const QString& verzeichnis, const QStringList& muster)
{
    NamensfalleBeiseite selbst;
    return QDir(verzeichnis).entryList(muster, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

KleinesDateisystem::KleinesDateisystem(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_grund = QStringLiteral("no temporary directory");
        return;
    }
    m_punkt = m_dir.path();
    const QByteArray optionen = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_punkt).constData(), "tmpfs", MS_NOSUID | MS_NODEV, optionen.constData()) != 0) {
        m_grund = QStringLiteral("a small tmpfs cannot be mounted here (%1): the full-disk case needs the right to mount")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_bereit = true;
}

KleinesDateisystem::~KleinesDateisystem()
{
    // This runs before m_dir is destroyed, so the temporary directory is no longer a mount point
    // when QTemporaryDir removes it. MNT_DETACH works even while a file in it is still open.
    if (m_bereit)
        ::umount2(QFile::encodeName(m_punkt).constData(), MNT_DETACH);
}

QString KleinesDateisystem::pfad(const QString& name) const
{
    return name.isEmpty() ? m_punkt : QDir(m_punkt).filePath(name);
}

void KleinesDateisystem::fuellen(qint64 frei)
{
    const int fd = ::open(QFile::encodeName(pfad(QStringLiteral("Fuellung"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    if (frei > 0) {
        struct statvfs st {};
        if (::fstatvfs(fd, &st) == 0) {
            // With 16 free blocks of 4096 bytes and `frei` 8192, rest starts at 65536 - 8192 =
            // 57344, which is 14 writes. A last piece smaller than a block is cut to size by the
            // min.
            for (qint64 rest = qint64(st.f_bavail) * qint64(st.f_frsize) - frei; rest > 0; rest -= block.size())
                if (::write(fd, block.constData(), size_t(std::min<qint64>(rest, block.size()))) <= 0)
                    break;
        }
        ::close(fd);
        return;
    }
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // The last partial block: byte by byte until not one more fits.
    while (::write(fd, "x", 1) == 1) {
    }
    ::close(fd);
}

} // namespace orvtest
