#include "Dateien.h"

#include <QFile>
#include <sys/stat.h>

namespace orvtest {

QByteArray Dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t Dateinummer(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace orvtest
