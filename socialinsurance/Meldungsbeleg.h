#pragma once
// The receipt of the notifications the send window lists: its two heading lines (creation stamp,
// output file) for the paged print of the list, and the optional text file "Beleg.txt" in the
// working directory with the list's first six columns. The file holds names, funds and account
// numbers in clear; it is written only when the user asked for it (F5 in the time field), whole
// or not at all (a temporary file beside it, renamed over the old one).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace Meldungsbeleg {

inline const char* const kDateiname = "Beleg.txt";

// "Krankenkassenmeldungen, Erstelldatum: …, Erstellzeit: …" and
// "Name der Ausgabedatei: …, Verzeichnis: …".
std::array<QString, 2> Ueberschriften(const QString& datum, const QString& zeit, const QString& dateiname,
                                      const QString& verzeichnis);

// One line per list row: the cells 0 to 5, each followed by a TAB, then CR LF; Windows-1252.
QByteArray Text(const std::vector<QStringList>& zeilen);

// Writes the text as "Beleg.txt" into `verzeichnis` (with its trailing separator) through a
// temporary file renamed over the old one. Throws OrvFehler when it cannot be written; an earlier
// file then stays as it was.
void Schreiben(const QString& verzeichnis, const QByteArray& text);

} // namespace Meldungsbeleg
