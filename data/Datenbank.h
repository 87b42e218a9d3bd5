#pragma once
// The one way the program reaches its database files (SQLite through Qt SQL, QSQLITE).
//
// - `Datenbank`: one connection for one operation. It opens in its constructor with a connection
//   name of its own, switches foreign keys on, registers the German collation "DEUTSCH", sets a busy
//   timeout so that the program waits for another station instead of failing at once, and closes
//   and removes the connection in its destructor. LIKE ignores letter case for every letter (umlauts
//   too), as the German collation compares; "%" and "_" are its wildcards, ESCAPE works.
// - `Abfrage`: a prepared statement; values are only ever bound, never pasted into the SQL text.
// - `Transaktion`: a guard that rolls back unless it was confirmed.
// - Errors of the engine become `DatenbankFehler` exceptions; the caller shows one message. Their
//   text names the file and the cause in the system's words (busy, damaged, read-only, disk full),
//   taken from SQLite's extended result code; the SQL of the statement is never part of it.
// - `DatenbankPruefen`: looks at an existing file without writing into it, so that a damaged or
//   empty file is told from a busy one before anything is written.
//
// Table and column names in SQL text come only from the program's own constants (`Bezeichner`).
#include "data/KollationDeutsch.h"

#include <QSqlDatabase>
#include "platform/Fehler.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QSqlRecord>
#include <stdexcept>

// What went wrong with a database file, as far as the program acts on it.
enum class Datenbankursache {
    Sonstige,           // an error of the statement or the program
    Belegt,             // another station holds the file locked
    Beschaedigt,        // the file is no (complete) database
    Schreibgeschuetzt,  // the file or its directory may not be written
    DatentraegerVoll,   // no room left to write
    NichtZugaenglich,   // the file cannot be opened, read or written (device, permission)
};

class DatenbankFehler : public OrvFehler {
public:
    explicit DatenbankFehler(const QString& text, const QString& schritt = QString()) : OrvFehler(text, schritt) {}
    DatenbankFehler(const QString& text, Datenbankursache ursache) : OrvFehler(text), m_ursache(ursache) {}
    Datenbankursache ursache() const { return m_ursache; }

private:
    Datenbankursache m_ursache = Datenbankursache::Sonstige;
};

// The text that names a damaged database file and the way back to a backup.
QString BeschaedigtText(const QString& pfad);

// The number of statements run on any connection since the program started (each execution of
// an Abfrage, each row reader): tests and benchmarks read the difference around an operation to
// see that it runs a fixed number of statements.
quint64 AusgefuehrteAnweisungen();
// Milliseconds a statement waits for a lock held by another station.
inline constexpr int kWartezeitAndereStationMs = 5000;

class Datenbank {
public:
    enum class Modus {
        Bestehend,  // the file must exist already
        Neu,        // the file is created when missing
    };

    // `gemeldet`: the file that errors name, when `pfad` is the temporary file a database is made
    // in (the user knows only the file it becomes).
    explicit Datenbank(const QString& pfad, Modus modus = Modus::Bestehend, const QString& gemeldet = QString());
    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    QSqlDatabase& db() { return m_db; }
    const QString& pfad() const { return m_pfad; }
    const QString& gemeldeterPfad() const { return m_gemeldet; }

    // Runs one statement with bound values (no result rows expected); returns the rows changed.
    int ausfuehren(const QString& sql, const QVariantList& werte = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant wert(const QString& sql, const QVariantList& werte = {});

    bool tabelleVorhanden(const QString& tabelle);
    QStringList tabellen();  // the program's tables, without SQLite's own

private:
    QSqlDatabase m_db;
    QString m_name;
    QString m_pfad;
    QString m_gemeldet;
};

// A prepared statement on one connection.
class Abfrage {
    // The columns of the result, read at the first access by name after each execution: building
    // them costs more than reading a whole row.
    mutable QSqlRecord m_spalten;
    mutable bool m_spaltenGelesen = false;

public:
    Abfrage(Datenbank& db, const QString& sql);
    Abfrage& bind(const QVariant& wert);             // next positional "?"
    Abfrage& bind(const QVariantList& werte);
    Abfrage& ausfuehren();                           // throws DatenbankFehler
    bool naechste() { return m_q.next(); }
    QVariant wert(int spalte) const { return m_q.value(spalte); }
    QVariant wert(const QString& spalte) const;      // by name, case-insensitive
    QVariant letzteId() const { return m_q.lastInsertId(); }
    int betroffen() const { return m_q.numRowsAffected(); }
    QSqlQuery& q() { return m_q; }
    void beenden() { m_q.finish(); }

private:
    Datenbank& m_db;
    QSqlQuery m_q;
};

// Reads the rows of one statement by position straight from the engine, for the loads that read
// every row of a large table at each opening of a folder (the employee index): a QSqlQuery makes
// a QVariant of every column of every row and copies it again on each access, which costs more
// than the reading itself. The statement is prepared on the connection of `db` and runs at the
// first `naechste`; it takes no values (a statement that needs one uses Abfrage). `wert` gives
// what a QSqlQuery gives (a whole number as qint64, any other number as double, a text as
// QString, Null as an invalid QVariant); the typed accessors read a column of that kind without
// one, a text into a buffer of the caller's. Errors of the engine become DatenbankFehler.
class Zeilenleser {
public:
    enum class Art : quint8 { Null, Ganzzahl, Zahl, Text, Daten };

    Zeilenleser(Datenbank& db, const QString& sql);
    ~Zeilenleser();
    Zeilenleser(const Zeilenleser&) = delete;
    Zeilenleser& operator=(const Zeilenleser&) = delete;

    bool naechste();
    int spalten() const { return m_spalten; }
    Art art(int spalte) const;
    qint64 ganzzahl(int spalte) const;
    double zahl(int spalte) const;
    // The text of a text column, decoded into `puffer`, which keeps its memory from row to row; the
    // view shows it until `puffer` changes.
    QStringView text(int spalte, QString& puffer) const;
    QVariant wert(int spalte) const;

private:
    struct sqlite3_stmt* m_stmt = nullptr;
    QString m_pfad;  // the file an error names
    int m_spalten = 0;
};

// Rolls back unless `bestaetigen` was called. Nested guards on one connection are not supported:
// one operation, one transaction.
class Transaktion {
public:
    explicit Transaktion(Datenbank& db);
    ~Transaktion();
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    void bestaetigen();

private:
    Datenbank& m_db;
    bool m_offen = true;
};

// A table or column name quoted for SQL text. Only for the program's own constants.
QString Bezeichner(const QString& name);

// Compacts a database file: VACUUM INTO a temporary file beside it, then an atomic rename over the
// old one. Nothing is replaced before the compacted copy is complete; when it fails (a full disk)
// the file stays as it was and no temporary file is left. Throws DatenbankFehler.
void DatenbankKomprimieren(const QString& pfad);
// The same into another file: `quelle` compacted into a temporary file beside `ziel`, renamed over
// `ziel` when complete. `quelle` stays as it is; a failure leaves `ziel` as it was.
void DatenbankKomprimierenNach(const QString& quelle, const QString& ziel);

// Moves a completed file into place in one atomic step (rename on the same file system).
void DateiAtomarErsetzen(const QString& fertig, const QString& ziel);

// A name for a temporary file beside `ziel` that does not exist yet: `ziel` + ".neu", ".neu1", ...
QString TemporaereDateiNeben(const QString& ziel);

// Removes what a creation or compaction of `ziel` that was cut off (a crash, a power cut) left
// beside it: exactly the names TemporaereDateiNeben gives and their SQLite journals ("-journal").
// A file that another process still holds (its creator is running) stays, and so does one made a
// moment ago that has no journal yet (its creator has not taken its lock yet). Nothing else is
// touched; a file that cannot be removed stays without an error.
void TemporaereDateienEntfernen(const QString& ziel);

// Settles the journal that a write cut off (a killed station, a power cut) left beside `pfad`
// before another file takes the database's name: SQLite rolls it back into the old file, as any
// opening would, and what still lies there is removed, so no later opening can roll an old
// journal into a new file. False, with nothing changed, while a living process holds the file
// (its write is still under way); true when no journal is left.
bool JournalAufloesen(const QString& pfad);

// How an existing database file is found before anything is written into it.
enum class Datenbankzustand {
    Ansprechbar,       // can be opened and read now
    NichtAnsprechbar,  // busy (another station holds it) or not reachable at this moment
    Beschaedigt,       // empty, too short, no database, or cut off
    Fehlt,             // no such file
};

// Probes `pfad` read-only: an empty or too short file (a database has at least one page of 512
// bytes) and a file that SQLite finds to be no database or malformed are damaged; a lock of
// another station, after waiting up to `wartezeitMs`, makes it not reachable. A journal left by a
// cut-off write is first rolled back by SQLite, as every opening does. Never writes otherwise.
Datenbankzustand DatenbankPruefen(const QString& pfad, int wartezeitMs = kWartezeitAndereStationMs);
