#pragma once
// The one way the program reaches its database files (SQLite through Qt SQL, QSQLITE).
//
// - `Datenbank`: one connection for one operation. It opens in its constructor with a connection
//   name of its own, switches foreign keys on, registers the German collation "DEUTSCH", sets a busy
//   timeout so that the program waits for another station instead of failing at once, and closes
//   and removes the connection in its destructor. LIKE ignores letter case for every letter (umlauts
//   too), as the old engine's text comparison did; "%" and "_" are its wildcards, ESCAPE works.
// - `Abfrage`: a prepared statement; values are only ever bound, never pasted into the SQL text.
// - `Transaktion`: a guard that rolls back unless it was confirmed.
// - Errors of the engine become `DatenbankFehler` exceptions; the caller shows one message.
//
// Table and column names in SQL text come only from the program's own constants (`Bezeichner`).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QSqlRecord>
#include <stdexcept>

class DatenbankFehler : public std::runtime_error {
public:
    explicit DatenbankFehler(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Name of the German, case-insensitive collation (umlauts sorted with their base letter).
inline constexpr const char* kKollationDeutsch = "DEUTSCH";

// Milliseconds a statement waits for a lock held by another station.
inline constexpr int kWartezeitAndereStationMs = 5000;

class Datenbank {
public:
    enum class Modus {
        Bestehend,  // the file must exist already
        Neu,        // the file is created when missing
    };

    explicit Datenbank(const QString& pfad, Modus modus = Modus::Bestehend);
    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    QSqlDatabase& db() { return m_db; }
    const QString& pfad() const { return m_pfad; }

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
    QSqlQuery m_q;
    QString m_sql;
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
    QString m_sql;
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
// old one. Nothing is replaced before the compacted copy is complete. Throws DatenbankFehler.
void DatenbankKomprimieren(const QString& pfad);

// Moves a completed file into place in one atomic step (rename on the same file system).
void DateiAtomarErsetzen(const QString& fertig, const QString& ziel);

// A name for a temporary file beside `ziel` that does not exist yet.
QString TemporaereDateiNeben(const QString& ziel);
