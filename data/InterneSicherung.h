#pragma once
// The internal backup stands of a folder: the archives A and B (written alternately after a payroll
// run is stored), C (at a change of month) in the sub-directory "IntSicherung" of the working
// directory. An archive holds the folder's database and its status file.
#include <QChar>
#include <QString>
#include <cstdint>

namespace InterneSicherung {

// "IntSicherung/E005A.SIC" for folder 5, stand A; without the "E" in the accounting year 2001.
QString Archivname(int16_t ordner, QChar stand, int16_t jahr);

// The folder's status file beside its database: "LohnE5.Dat" ("Lohn5.Dat" in 2001).
QString Statusdateiname(int16_t ordner, int16_t jahr);

// Writes the archive of the stand from the folder's database and status file in the working
// directory (made beside and renamed, so a failure keeps the previous stand). The caller holds
// the folder's write lock. Throws OrvFehler naming the file.
void Schreiben(const QString& arbeitsverzeichnis, int16_t ordner, int16_t jahr, QChar stand);

} // namespace InterneSicherung
