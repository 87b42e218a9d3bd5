#pragma once
// Who may read and write what the program makes in a directory: the one rule that every place that
// makes a file or a directory goes by.
//
// The working directory is shared by the stations. Where the administrator gives a directory to a
// group (it lets its group write), everything the program makes in it is that group's: the
// directory's group, whatever the process's primary group, and group read and write (a directory
// also the group's search and the set-group-id bit, so that what is made in it, by this program,
// SQLite or the zip library, takes the group in turn); so the user of any station of the group can
// open, store and restore what another station made, and a user outside the group reads nothing.
// Elsewhere a private file is the owner's only (0600, a directory 0700). A file or directory that
// cannot be given the group (the user is no member of it, a medium without owners) stays the
// owner's only: it never keeps group rights of another group than the directory's.
#include <QString>

#include <sys/types.h>

namespace Ortsrechte {

// What a directory asks of what is made in it.
struct Ort {
    bool gruppe = false;  // shared through its group: the directory lets its group write
    gid_t gid = 0;        // that group
};

// The rule of the directory `verzeichnis` (a link to it is followed: the working directory may be
// reached through one). Not shared when it cannot be asked.
Ort VonVerzeichnis(const QString& verzeichnis);
// The rule of the directory that holds `pfad`.
Ort FuerDatei(const QString& pfad);

// Whether the directory grants writing to its group but not to everyone: then only its owner and
// the members of its group can make a file in it.
bool NurDerGruppeSchreibbar(const QString& verzeichnis);

enum class Art {
    Privat,  // 0660 and the directory's group where shared, else 0600, whatever the umask
    Umask,   // the umask's permissions; where shared, the directory's group with read and write added
};

// Gives the file open at `fd`, which this process has just made, what `ort` asks. False when its
// permissions could not be set.
bool DateiEinrichten(int fd, const Ort& ort, Art art = Art::Privat);
// The same for the file at `pfad` (a link is not followed and nothing is changed then); the rule of
// the directory `verzeichnis` (empty: the file's own directory).
bool DateiEinrichten(const QString& pfad, const QString& verzeichnis = QString(), Art art = Art::Privat);

// The permissions a private file of `ort` gets: 0660 where shared, else 0600.
unsigned Dateimodus(const Ort& ort);

// Makes the directory `pfad` (the one above it must exist) by the rule of the one above it: the
// group's (02770, its group) where that is shared, else the owner's (0700). A directory already
// there stays as it is. False when it cannot be made (errno says why).
bool VerzeichnisAnlegen(const QString& pfad);
// Makes every missing level of `pfad`, each by the rule of the one above it.
bool VerzeichnispfadAnlegen(const QString& pfad);

} // namespace Ortsrechte
