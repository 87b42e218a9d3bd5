#pragma once
// Who may open the program's database files: they hold names, insurance numbers and pay, and the
// engine has no password, so their permissions are their protection. The owner's only (0600);
// where the directory they lie in lets its group write (a working directory the stations' users
// share through their group), the group's as well (0660). Nobody else's, whatever the umask.
// SQLite itself makes a file with the umask's permissions (0644), so every way the program makes
// a database file goes through here: a new connection that makes its file (Datenbank::Modus::Neu),
// the compacted copies (KompakteKopieSchreiben: compaction, the trial copy, the reorganised
// folder, the snapshot of a backup) and the restore. A journal takes its database's permissions.
// The group is that of the directory (platform/Ortsrechte): a file of another group has no group
// rights.
#include <QString>

class Datenbank;

unsigned Datenbankrechte(const QString& verzeichnis);

// Puts the program's file layer under SQLite, once, before the first connection: a journal SQLite
// makes (it gives it its database's permissions) also gets the group of its directory's rule, or
// no group rights (DatenbankrechteEinschraenken); and every file SQLite opens goes through
// Ortsrechte::Oeffnen (its unix layer's open replaced), so no link is followed, no pipe waited at
// and no file of a user outside the stations read, whenever SQLite opens it.
void DatenbankrechteVorbereiten();

// The name SQLite's last open on this thread was refused at (a link, a named pipe, a device or a
// file of a user outside the stations at a name of the working directory; Ortsrechte::Oeffnen
// stands under SQLite's file layer), "" when none; asking forgets it.
QString AbgelehnteDatei();

// Makes `pfad` as a new, empty file with the permissions of its directory's database files, for
// SQLite to fill (O_EXCL, no link followed). A file already there stays as it is. 0, or the errno
// why it could not be made (a caller that opens the file anyway leaves that to SQLite to report).
int DatenbankdateiAnlegen(const QString& pfad);

// Gives the database file `pfad` exactly the permissions its place calls for: those of
// `verzeichnis` (the directory it will lie in; its own when empty), for a file the program has
// just made (a restored one made in a directory of its own). False when they cannot be set.
bool DatenbankrechteSetzen(const QString& pfad, const QString& verzeichnis = QString());

// Takes from an existing database file of this user what the rule does not allow (a file of an
// earlier version that others could read); never widens anything. For the opening of a file.
void DatenbankrechteEinschraenken(const QString& pfad);

// A consistent, compacted copy of the database open on `quelle` as the new file `ziel` (VACUUM
// INTO), with the permissions of its directory's database files from its first byte. `ziel` is
// made here (O_EXCL): a file already under that name (an empty one someone put there) refuses the
// copy, it is never filled. `gemeldet` names the copy in a message (`ziel` when empty). Throws
// DatenbankFehler; the caller removes `ziel` on failure.
void KompakteKopieSchreiben(Datenbank& quelle, const QString& ziel, const QString& gemeldet = QString());
