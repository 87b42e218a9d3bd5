#include "ZipArchiv.h"

#include "Fehler.h"
#include "Pfade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace ZipArchiv {

namespace {

QString schreibfehler(const QString& ziel)
{
    return QStringLiteral("Die Sicherungsdatei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(ziel));
}

} // namespace

void Schreiben(const QString& ziel, const QList<Eintrag>& eintraege)
{
    const QFileInfo info(ziel);
    if (!QDir().mkpath(info.absolutePath()))
        throw OrvFehler(schreibfehler(ziel));
    const QString tmp = Pfade::FreierNameNeben(ziel);

    int fehler = 0;
    zip_t* z = zip_open(QFile::encodeName(tmp).constData(), ZIP_CREATE | ZIP_EXCL, &fehler);
    if (!z)
        throw OrvFehler(schreibfehler(ziel));
    for (const Eintrag& e : eintraege) {
        if (!QFileInfo(e.pfad).isFile()) {
            zip_discard(z);
            QFile::remove(tmp);
            throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(e.pfad)));
        }
        zip_source_t* quelle = zip_source_file(z, QFile::encodeName(e.pfad).constData(), 0, -1);
        if (!quelle || zip_file_add(z, e.name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (quelle)
                zip_source_free(quelle);
            zip_discard(z);
            QFile::remove(tmp);
            throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(e.pfad)));
        }
    }
    // The files are read here, at the close.
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(tmp);
        throw OrvFehler(schreibfehler(ziel));
    }
    if (!Pfade::ErsetzenDurch(tmp, ziel)) {
        QFile::remove(tmp);
        throw OrvFehler(schreibfehler(ziel));
    }
}

QStringList Namen(const QString& archiv)
{
    int fehler = 0;
    zip_t* z = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &fehler);
    if (!z)
        throw OrvFehler(QStringLiteral("Die Sicherungsdatei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(archiv)));
    QStringList namen;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        namen << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
    zip_discard(z);
    return namen;
}

} // namespace ZipArchiv
