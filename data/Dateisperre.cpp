#include "data/Dateisperre.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Dateisperre {

bool FremdGesperrt(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = 0;
    f.l_len = 0;
    int r;
    do {
        r = ::fcntl(fd, F_OFD_GETLK, &f);
    } while (r != 0 && errno == EINTR);
    ::close(fd);
    return r == 0 && f.l_type != F_UNLCK;
}

} // namespace Dateisperre
