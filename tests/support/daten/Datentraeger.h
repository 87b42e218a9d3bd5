#pragma once
// A data device that refuses writes, for the tests of what the program tells and keeps when a
// database file cannot be written: a SQLite file layer put in front of the system's own, so that
// every connection opened while it stands sees
//   - Voll: a full disk. A write that would make a file longer fails (SQLITE_FULL), as it does when
//     no block is free; writes inside a file's present length go through.
//   - Schreibgeschuetzt: a folder that may only be read. A database file opens for reading only,
//     as SQLite opens a file it may not write, and a new file cannot be made.
//   - Gezaehlt: an ordinary device that counts the bytes read from its files, so that a test sees
//     how often a reading goes through a file (SQLite's page cache holds little of a large folder:
//     a page read again is read from the file again).
// It works for any user (also where the tests run with rights that ignore file permissions) and
// only for the SQLite files; other files are written as usual. Connections opened before keep
// their layer, so open them after the device is set.
#include <QString>
#include <memory>

namespace orvtest {

class Datentraeger {
public:
    enum class Art { Voll, Schreibgeschuetzt, Gezaehlt };

    // `nurUnter`: only the files whose path begins with it lie on the device (a directory, with its
    // final "/"); empty: every file.
    explicit Datentraeger(Art art, const QString& nurUnter = QString());
    ~Datentraeger();  // the system's own layer again
    Datentraeger(const Datentraeger&) = delete;
    Datentraeger& operator=(const Datentraeger&) = delete;

    // Writes refused since the device was set (for a read-only folder: files opened for reading only
    // instead of writing, or not made).
    int abgewiesen() const;
    // Bytes read from the files on the device since it was set (or since the last `zaehlerLeeren`).
    qint64 gelesen() const;
    void zaehlerLeeren();
};

} // namespace orvtest
