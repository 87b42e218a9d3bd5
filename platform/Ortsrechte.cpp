#include "platform/Ortsrechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

Ort VonVerzeichnis(const QString& verzeichnis)
{
    struct stat s {};
    if (verzeichnis.isEmpty() || ::stat(name(verzeichnis).constData(), &s) != 0 || !S_ISDIR(s.st_mode))
        return {};
    if ((s.st_mode & S_IWGRP) == 0)
        return {};
    return {true, s.st_gid};
}

Ort FuerDatei(const QString& pfad) { return VonVerzeichnis(QFileInfo(pfad).absolutePath()); }

bool NurDerGruppeSchreibbar(const QString& verzeichnis)
{
    struct stat s {};
    return ::stat(name(verzeichnis).constData(), &s) == 0 && S_ISDIR(s.st_mode) && (s.st_mode & S_IWGRP) != 0
        && (s.st_mode & S_IWOTH) == 0;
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
    if (!ort.gruppe)
        return true;
    if (mitGruppe)
        return setzen(fd, (jetzt & 0777) | 0060) == 0;
    // In a shared directory, but not of its group: no group rights for the process's own group.
    return (jetzt & 0070) == 0 || setzen(fd, jetzt & ~mode_t(0070)) == 0;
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
        if (e == EEXIST && ::stat(n.constData(), &s) == 0 && S_ISDIR(s.st_mode))
            return true;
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
