#pragma once
// The journal beside a database file that SQLite reads at the first read of the file: before any
// opening (Datenbank, DatenbankPruefen, JournalAufloesen) it must be a file of the folder's.
#include <QString>

// A journal beside `pfad` ("-journal", "-wal") must be a regular file (no link, pipe or device) of
// this user, of the database file's owner or, for a file its group may write, of that group;
// otherwise the opening is refused: throws DatenbankFehler (NichtZugaenglich) naming the journal
// and `gemeldet` (the path told to the user; `pfad` when empty). The journal is left as it is.
void JournalPruefen(const QString& pfad, const QString& gemeldet = QString());

// Its message: the database as told to the user and the journal's path.
QString FremdesJournalText(const QString& datenbank, const QString& journal);
// The message of a name at a database that is no file of the working directory to open (a link, a
// pipe, a device, a file with a second name, a stranger's file).
QString FremdeDatenbankText(const QString& datenbank);
