#pragma once
#include <QString>
#include <QtGlobal>

class Datenbank;
struct sqlite3;
struct sqlite3_file;

// The image of an open database as its file holds it, read inside one read transaction (a writer
// that commits meanwhile waits, as for any statement) straight through the engine's own handle of
// the file: no copy is made first, and the process's locks on the file stay as they are (a second
// handle on it, once closed, would drop them). For as long as the object lives, other stations
// cannot write. Throws DatenbankFehler.
class DatenbankAbbild {
public:
    explicit DatenbankAbbild(Datenbank& quelle);
    ~DatenbankAbbild();
    DatenbankAbbild(const DatenbankAbbild&) = delete;
    DatenbankAbbild& operator=(const DatenbankAbbild&) = delete;

    qint64 groesse() const { return m_groesse; }
    // Up to `max` bytes from offset `ab` (at most to the end); -1 when the file cannot be read.
    qint64 lesen(char* puffer, qint64 max, qint64 ab) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_file* m_datei = nullptr;
    qint64 m_groesse = 0;
};
