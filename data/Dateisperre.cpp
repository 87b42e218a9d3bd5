#include "data/Dateisperre.h"

#include "platform/Dateischreiber.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Dateisperre {

bool FremdGesperrt(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gesperrt = Pfade::FremdGesperrt(fd);
    ::close(fd);
    return gesperrt;
}

} // namespace Dateisperre
