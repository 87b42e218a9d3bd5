#include "data/Dateisperre.h"

#include "platform/Dateischreiber.h"
#include "platform/Ortsrechte.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dateisperre {

bool FremdGesperrt(const QString& pfad)
{
    // Through the handle where it lies in the working directory.
    const QByteArray name = Ortsrechte::Griffpfad(pfad);
    // Looked at before it is opened: a pipe would hold the open (and the station's start) until
    // someone writes into it, and a link leads elsewhere.
    struct stat vorher {};
    if (::lstat(name.constData(), &vorher) != 0)
        return false;
    if (!S_ISREG(vorher.st_mode))
        return true;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP;
    struct stat st {};
    const bool gesperrt = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || Pfade::FremdGesperrt(fd);
    ::close(fd);
    return gesperrt;
}

} // namespace Dateisperre
