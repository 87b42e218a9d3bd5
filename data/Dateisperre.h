#pragma once
// Whether another process holds a lock on a file: SQLite's locks on a database, the marker of a
// backup directory in use.
#include <QString>

namespace Dateisperre {

// A lock that another handle or process holds on any byte of the file (SQLite's locks lie in the
// file itself). The probe opens its own handle: only for files no connection of this process has
// open, since closing a handle drops the process's own record locks on that file. A file that
// is missing or cannot be opened counts as not locked. A name that is no regular file (a named
// pipe, a device, a directory, a symbolic link) is never opened and counts as held, so that no
// cleaner acts on it and nothing waits on a pipe.
bool FremdGesperrt(const QString& pfad);

} // namespace Dateisperre
