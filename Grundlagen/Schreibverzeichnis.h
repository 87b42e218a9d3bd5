#pragma once
// Where the output of a window is written, from the directory its field names (the rule of
// AusgabeVorbereiten in basHardwareinformationen): what the runs that put a file in place with a
// note (Dateiablage) take as the one directory the note may name.
#include <QString>

namespace basHardwareinformationen {

// The local directory AusgabeVorbereiten writes the file of `verzeichnis` into: the directory
// itself, the working directory for A: and B: (and where no directory is set, as the start fills
// an empty one); with its trailing "/", "" on a drive letter that is not known.
QString Schreibverzeichnis(const QString& verzeichnis);

} // namespace basHardwareinformationen
