#pragma once
// Zip archives of the program's backups. An archive is written under a temporary name beside its
// target and renamed over it only when complete, so a failure keeps the previous archive.
#include <QList>
#include <QString>

namespace ZipArchiv {

struct Eintrag {
    QString name;  // the name inside the archive
    QString pfad;  // the file read for it
};

// Writes `eintraege` (deflated) into a new archive `ziel`; the directory of `ziel` is created when
// missing. Throws OrvFehler naming the file that could not be read or written.
void Schreiben(const QString& ziel, const QList<Eintrag>& eintraege);

// The names inside an archive, in their order (for checks and restores). Throws OrvFehler.
QStringList Namen(const QString& archiv);

} // namespace ZipArchiv
