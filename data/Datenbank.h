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
// - Errors of the engine become `DatenbankFehler` exceptions; the caller shows one message.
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
#include <stdexcept>

class DatenbankFehler : public OrvFehler {
public:
    explicit DatenbankFehler(const QString& text, const QString& schritt = QString()) : OrvFehler(text, schritt) {}
};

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
