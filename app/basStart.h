#pragma once
// The start of the program: the installation's settings section and the creation of directory
// paths. (The start routine itself joins this module.)
#include <QString>
#include <cstdint>

// The installation's section in the settings store: "Orv-Lohn-" and the program path with ":"
// removed and "\" or "/" turned into "-".
extern QString gRegistryAbschnitt;

namespace basStart {

// The section of this installation, from the program's directory.
QString RegistryAbschnittErmitteln();

// Creates a directory path level by level. True when the directory exists or was created; false
// for a network path ("\\..."), for a file of that name (with a message unless `leise` is not 0)
// and when a level cannot be created.
bool VerzeichnisAnlegen(const QString& pfad, int16_t leise);
// The same without any message.
bool VerzeichnispfadAnlegen(const QString& pfad);

} // namespace basStart
