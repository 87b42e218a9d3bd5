#pragma once
// The engine's plan of every statement an operation runs: a test records the statements through
// the data layer's observer and asks for the plan of each, so that a statement added later cannot
// bring back a pass over a whole table where the operation works on one employee.
#include <QString>
#include <QStringList>

class Datenbank;

namespace orvtest {

// Records the text of every statement run while it lives (the data layer's observer); one at a time.
class Anweisungsmitschnitt {
public:
    Anweisungsmitschnitt();
    ~Anweisungsmitschnitt();
    Anweisungsmitschnitt(const Anweisungsmitschnitt&) = delete;
    Anweisungsmitschnitt& operator=(const Anweisungsmitschnitt&) = delete;

    // Each distinct statement once, in the order first run.
    QStringList anweisungen() const;
    // How many times statements containing `teil` were run.
    int ausfuehrungen(const QString& teil) const;

private:
    QStringList m_alle;  // every execution, in order
};

// The plan lines of `sql` (EXPLAIN QUERY PLAN, the values unbound) that read the employee tables
// `Lohnkonten`, `Abrechnungen`, `Stammdaten` and `Speicherstaende` other than by the key of one
// employee (or one row): a pass over the table or its index, or a search by another column
// (the year, the month) that visits the rows of every employee. Empty when every access is by
// the employee. A statement the engine cannot explain (a transaction, a pragma) has no lines.
QStringList BreiteZugriffe(Datenbank& db, const QString& sql);

// The plan lines of `sql` where a statement that asks for one employee (an equality with a value
// on `DNNummer`, `StammdatenID`, `LohnkontenID` or `ID`) or for one month (on `Monat` and `Jahr`) of
// `Lohnkonten`, `Abrechnungen`, `Stammdaten`, `Zeiten` or `Speicherstaende` reads that table other
// than by that key: a pass over the table or one of its indexes, or a search by a wider key (the
// year, the firm) that visits the rows of every employee or every month. Each table of the
// statement (by its name or alias) is judged by the conditions on its own columns; a table that
// the statement asks for neither of is not judged. Empty when every such access is by its key, and
// for a statement the engine cannot explain on `db` (another database's table, a pragma).
QStringList ZuBreiteZugriffe(Datenbank& db, const QString& sql);

// The plan lines of `sql` that visit a table's rows through an index (not one that covers the
// statement) in the order of the months: behind the columns the search fixes by equality the
// index continues with `Monat`, or with `Jahr` and then `Monat`, and the search fixes no column of
// one employee (`DNNummer`, `StammdatenID`, `LohnkontenID`, `ID`). Such a walk takes the rows of a year (or of every year)
// month by month: where a month's rows are not stored together (a folder run employee by
// employee, rows re-stored by corrections) it reads the file's pages once per month, not once.
// Sound: one month by (Jahr, Monat) equality, one employee's months, a year through the year's
// own index (`Jahr=?` on (Jahr): the rows in the order they are stored), a covering index, a pass
// over the table. Empty when every access is sound, and for a statement the engine cannot explain
// on `db`.
QStringList MonatsweiseZugriffe(Datenbank& db, const QString& sql);

// Every test executable from the data layer up records each statement the program prepares while
// its cases run (data/Anweisungsbeobachter.h), and after the last case asks the engine for the plan
// of each on a fresh folder database with the schema's indexes: every statement for which
// ZuBreiteZugriffe or MonatsweiseZugriffe gives lines fails the run, with its text and those lines.

} // namespace orvtest
