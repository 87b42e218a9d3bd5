#include "data/Datenbankrechte.h"

#include "data/Datenbank.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void DatenbankdateiAnlegen(const QString& pfad)
{
    if (pfad.isEmpty() || pfad.startsWith(u':'))
        return;  // a database in memory
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, Datenbankrechte(QFileInfo(pfad).absolutePath()));
    ::close(fd);
}

unsigned Datenbankrechte(const QString& verzeichnis)
{
    struct stat s {};
    if (::stat(QFile::encodeName(verzeichnis).constData(), &s) == 0 && (s.st_mode & S_IWGRP) != 0)
        return 0660;
    return 0600;
}

bool DatenbankrechteSetzen(const QString& pfad, const QString& verzeichnis)
{
    return ::chmod(QFile::encodeName(pfad).constData(),
                   Datenbankrechte(verzeichnis.isEmpty() ? QFileInfo(pfad).absolutePath() : verzeichnis))
        == 0;
}

void DatenbankrechteEinschraenken(const QString& pfad)
{
    struct stat s {};
    const QByteArray name = QFile::encodeName(pfad);
    if (::lstat(name.constData(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::geteuid())
        return;
    const mode_t erlaubt = Datenbankrechte(QFileInfo(pfad).absolutePath());
    if ((s.st_mode & 07777 & ~erlaubt) != 0)
        ::chmod(name.constData(), s.st_mode & erlaubt);
}

void KompakteKopieSchreiben(Datenbank& quelle, const QString& ziel)
{
    // VACUUM INTO fills an empty file as it fills one it makes itself.
    DatenbankdateiAnlegen(ziel);
    quelle.ausfuehren(QStringLiteral("VACUUM INTO ?"), {ziel});
    DatenbankrechteSetzen(ziel);
}
