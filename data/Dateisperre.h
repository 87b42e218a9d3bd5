#pragma once
// Whether another process holds a lock on a file: SQLite's locks on a database, the marker of a
// backup directory in use.
#include <QString>

namespace Dateisperre {

// A lock that another handle or process holds on any byte of the file (SQLite's locks lie in the
// file itself). The probe opens its own handle: only for files no connection of this process has
// open, since closing a handle drops the process's own record locks on that file. A file that
// cannot be opened counts as not locked.
bool FremdGesperrt(const QString& pfad);

} // namespace Dateisperre
