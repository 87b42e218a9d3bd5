#pragma once
// Small file probes the tests share: what a file holds, and which file a path names (its inode),
// to tell "left untouched" from "replaced by a new file of the same content".
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace orvtest {

// The file's bytes; empty when it cannot be read.
QByteArray Dateiinhalt(const QString& pfad);
// The file's inode number; 0 when it does not exist.
ino_t Dateinummer(const QString& pfad);

} // namespace orvtest
