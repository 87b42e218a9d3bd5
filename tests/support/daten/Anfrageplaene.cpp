/*
 * Judges SQL statements by the text of the engine's EXPLAIN QUERY PLAN lines. Regular expressions
 * first map table names and aliases in a statement to the names the plan prints, and the plan
 * lines are then matched against that map or against the columns of the index they use. Plan lines
 * that break a rule are returned as they stand, so an empty list means nothing to report. A global
 * test environment collects statements through the prepare observer while the tests run, then puts
 * them through two of these checks on a newly made folder database. A separate recorder, used by
 * single tests, works through the other observer, the one for executed statements.
 */
#include "Anfrageplaene.h"

#include "Testdatenbanken.h"

#include "data/Anweisungsbeobachter.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace orvtest {

// The callback holds a pointer to this object, which is why the class cannot be copied and why the
// destructor has to take the callback out again.
Anweisungsmitschnitt::Anweisungsmitschnitt()
{
    AnweisungsbeobachterSetzen([this](const QString& sql) { m_alle << sql; });
}

// Compares the full text, so two statements that differ only in case or spacing count as two.
// After the runs A, B, A the result is A, B.
QStringList Anweisungsmitschnitt::anweisungen() const
{
    QStringList r;
    for (const QString& a : m_alle)
        if (!r.contains(a))
            r << a;
    return r;
}

// Counts executions, not distinct statements: after the runs A, B, A a text found only in A gives
// 2. The comparison is case-sensitive, and an empty text matches each execution.
int Anweisungsmitschnitt::ausfuehrungen(const QString& teil) const
{
    int n = 0;
    for (const QString& a : m_alle)
        n += a.contains(teil) ? 1 : 0;
    return n;
}

// Without this reset the observer would go on appending to the list of a destroyed object.
Anweisungsmitschnitt::~Anweisungsmitschnitt() { AnweisungsbeobachterSetzen({}); }

namespace {

const QStringList& mitarbeitertabellen()
{
    static const QStringList t{QStringLiteral("Lohnkonten"), QStringLiteral("Abrechnungen"), QStringLiteral("Stammdaten"),
                               QStringLiteral("Speicherstaende")};
    return t;
}

// The first condition of a search that keeps it to one employee or one row.
bool beimDienstnehmer(const QString& bedingung)
{
    // Only the start of the condition counts, because an index narrows by its leading column
    // first. "DNNummer=? AND Jahr>?" is accepted, while "Jahr=? AND DNNummer=?" is not. An empty
    // condition gives false.
    for (const char* s : {"DNNummer=", "StammdatenID=", "rowid=", "ID=", "LohnkontenID="})
        if (bedingung.startsWith(QString::fromUtf8(s)))
            return true;
    return false;
}

} // namespace

QStringList BreiteZugriffe(Datenbank& db, const QString& sql)
{
    // The names the plan uses for the tables: their own or the alias the statement gives them.
    QMap<QString, QString> namen;
    for (const QString& t : mitarbeitertabellen())
        namen.insert(t.toLower(), t);
    static const QRegularExpression alias(
        QStringLiteral("\"?\\b(Lohnkonten|Abrechnungen|Stammdaten|Speicherstaende)\\b\"?\\s+(?:AS\\s+)?([A-Za-z_]\\w*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The word after a table name is taken for its alias, so in "FROM Lohnkonten WHERE" the
    // pattern captures WHERE. These words are kept out of the map for that reason.
    static const QStringList schluesselwoerter{QStringLiteral("where"), QStringLiteral("set"), QStringLiteral("left"),
                                               QStringLiteral("join"), QStringLiteral("inner"), QStringLiteral("on"),
                                               QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("values"),
                                               QStringLiteral("limit"), QStringLiteral("union"), QStringLiteral("using")};
    for (auto it = alias.globalMatch(sql); it.hasNext();) {
        // For "Lohnkonten l" this adds l beside lohnkonten. Keys are lower case because SQL names
        // ignore case, and the lookups below lower the plan's name in the same way.
        const auto m = it.next();
        if (!schluesselwoerter.contains(m.captured(2).toLower()))
            namen.insert(m.captured(2).toLower(), namen.value(m.captured(1).toLower()));
    }

    QStringList breit;
    const QString plan = QStringLiteral("EXPLAIN QUERY PLAN ") + sql;
    Zeilenleser z(db, plan);
    static const QRegularExpression zeile(QStringLiteral("^(SCAN|SEARCH) (\\S+)(.*)$"));
    // the plan may end the line with the kind of join ("… (LohnkontenID=?) LEFT-JOIN")
    static const QRegularExpression bedingung(QStringLiteral("\\((.*)\\)(?:\\s+[A-Z-]+)?\\s*$"));
    while (z.naechste()) {
        // The fourth column of EXPLAIN QUERY PLAN holds the readable text; the ones before it only
        // number and nest the steps.
        const QString detail = z.wert(3).toString();
        const auto m = zeile.match(detail);
        if (!m.hasMatch() || !namen.contains(m.captured(2).toLower()))
            continue;
        // A SCAN has no key and is always reported for a mapped table. A SEARCH is let off only
        // when its bracketed condition begins with an employee or row key.
        if (m.captured(1) == QLatin1String("SEARCH")) {
            const auto b = bedingung.match(m.captured(3));
            if (b.hasMatch() && beimDienstnehmer(b.captured(1)))
                continue;
        }
        breit << detail;
    }
    return breit;
}

namespace {

const QStringList& eingegrenzteTabellen()
{
    // These names must stay the same as those in the table pattern of ZuBreiteZugriffe, which
    // looks up each match here and dereferences the result without testing for the end.
    static const QStringList t{QStringLiteral("Lohnkonten"), QStringLiteral("Abrechnungen"), QStringLiteral("Stammdaten"),
                               QStringLiteral("Zeiten"), QStringLiteral("Speicherstaende")};
    return t;
}

// The statement without the assignments of an UPDATE (from SET to the first WHERE), so that
// "SET "Monat" = ?" is not read as a condition.
QString ohneZuweisungen(const QString& sql)
{
    // "UPDATE Lohnkonten SET Monat = 3 WHERE DNNummer = ?" becomes "UPDATE Lohnkonten WHERE
    // DNNummer = ?". With no WHERE, everything from SET on is dropped and no condition remains.
    // The shortened text is only searched for conditions and never handed to the engine.
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!update.match(sql).hasMatch())
        return sql;
    static const QRegularExpression set(QStringLiteral("\\bSET\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto s = set.match(sql);
    if (!s.hasMatch())
        return sql;
    const auto w = where.match(sql, s.capturedEnd());
    return sql.left(s.capturedStart()) + (w.hasMatch() ? sql.mid(w.capturedStart()) : QString());
}

// Meaningful only for the six columns the condition pattern admits: whatever is neither Monat nor
// Jahr is then a key of an employee or a row.
bool istDienstnehmerschluessel(const QString& spalte)
{
    return spalte.compare(QLatin1String("Monat"), Qt::CaseInsensitive) != 0
           && spalte.compare(QLatin1String("Jahr"), Qt::CaseInsensitive) != 0;
}

} // namespace

QStringList ZuBreiteZugriffe(Datenbank& db, const QString& sql)
{
    // The tables of the statement by the names the plan uses: their own or their alias.
    static const QRegularExpression tabelle(
        QStringLiteral("\"?\\b(Lohnkonten|Abrechnungen|Stammdaten|Zeiten|Speicherstaende)\\b\"?(?!\\s*\\.)(?:\\s+(?:AS\\s+)?([A-Za-z_]\\w*))?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList schluesselwoerter{
        QStringLiteral("where"), QStringLiteral("set"),    QStringLiteral("left"),   QStringLiteral("join"),  QStringLiteral("inner"),
        QStringLiteral("on"),    QStringLiteral("order"),  QStringLiteral("group"),  QStringLiteral("values"), QStringLiteral("limit"),
        QStringLiteral("union"), QStringLiteral("using"),  QStringLiteral("select"), QStringLiteral("natural"), QStringLiteral("cross"),
        QStringLiteral("outer"), QStringLiteral("having"), QStringLiteral("default"), QStringLiteral("indexed"), QStringLiteral("not"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("window"), QStringLiteral("returning"), QStringLiteral("and"),
        QStringLiteral("or")};
    QMap<QString, QString> namen;  // lower-case name in the plan -> table
    for (auto it = tabelle.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString t = *std::find_if(eingegrenzteTabellen().begin(), eingegrenzteTabellen().end(),
                                        [&](const QString& n) { return n.compare(m.captured(1), Qt::CaseInsensitive) == 0; });
        namen.insert(t.toLower(), t);
        const QString alias = m.captured(2);
        if (!alias.isEmpty() && !schluesselwoerter.contains(alias.toLower()))
            namen.insert(alias.toLower(), t);
    }
    if (namen.isEmpty())
        return {};

    // The conditions that ask for one employee or one month: the column compared with a value (a
    // parameter or a constant), not with another column; never the WHEN of a CASE.
    static const QRegularExpression bedingung(
        QStringLiteral("(WHEN\\s+)?(?:\"?([A-Za-z_]\\w*)\"?\\s*\\.\\s*)?\"?\\b(DNNummer|StammdatenID|LohnkontenID|ID|Monat|Jahr)\\b\"?\\s*==?\\s*"
                       "(?:\\?|[:@$]\\w+|[-+]?\\d+\\b|'(?:[^']|'')*')"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> jeDienstnehmer;  // names in the plan asked for one employee
    QSet<QString> jeMonat;         // ... for one month (of any year)
    QSet<QString> jeJahr;          // ... for one year
    const QString bedingungen = ohneZuweisungen(sql);
    for (auto it = bedingung.globalMatch(bedingungen); it.hasNext();) {
        const auto m = it.next();
        // A comparison behind WHEN chooses a value and does not limit the rows read. The pattern
        // captures the WHEN so that such a match can be recognised and passed over here.
        if (!m.captured(1).isEmpty())
            continue;
        const QString spalte = m.captured(3);
        // A reference, so that the inserts below go straight into the set belonging to this
        // column.
        QSet<QString>& ziel = istDienstnehmerschluessel(spalte)                                       ? jeDienstnehmer
                              : spalte.compare(QLatin1String("Monat"), Qt::CaseInsensitive) == 0 ? jeMonat
                                                                                                 : jeJahr;
        const QString vor = m.captured(2).toLower();
        if (!vor.isEmpty()) {
            // A qualifier that is not in the map belongs to a table that is not judged, so its
            // condition is dropped and not spread over the other tables.
            if (namen.contains(vor))
                ziel.insert(vor);
            continue;
        }
        // Unqualified: every table of the statement that has the column.
        for (auto n = namen.cbegin(); n != namen.cend(); ++n)
            if (basDatenbanken::OrdnerSpalte(n.value(), spalte))
                ziel.insert(n.key());
    }
    // One month is a month of one year: "Monat = 1" alone asks for January of every year.
    jeMonat.intersect(jeJahr);
    // Leaves before any plan is requested. A statement that fixes only the year also ends here,
    // since the year by itself is not one of the keys being judged.
    if (jeDienstnehmer.isEmpty() && jeMonat.isEmpty())
        return {};

    QStringList breit;
    try {
        Zeilenleser z(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        static const QRegularExpression zeile(QStringLiteral("^(SCAN|SEARCH) (\\S+)(.*)$"));
        static const QRegularExpression suche(QStringLiteral("\\((.*)\\)(?:\\s+[A-Z-]+)?\\s*$"));
        while (z.naechste()) {
            const QString detail = z.wert(3).toString();
            const auto m = zeile.match(detail);
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(2).toLower();
            // Being asked for an employee outranks being asked for a month. With both conditions
            // present, a search by year and month is still reported, because it visits the rows of
            // the other employees in that month.
            const bool dn = jeDienstnehmer.contains(name);
            if (!dn && !jeMonat.contains(name))
                continue;
            if (m.captured(1) == QLatin1String("SEARCH")) {
                const auto b = suche.match(m.captured(3));
                // Stays empty when the plan line has no bracketed condition; neither test below
                // then accepts it and the line is reported.
                const QString schluessel = b.hasMatch() ? b.captured(1) : QString();
                if (beimDienstnehmer(schluessel))
                    continue;
                // For "l.Jahr = 2010 AND l.Monat = 3" a search with "(Jahr=? AND Monat=?)" passes
                // here, while one with "(Jahr=?)" alone is reported because it reads the whole
                // year.
                if (!dn && schluessel.contains(QLatin1String("Monat=")))
                    continue;
            }
            breit << detail;
        }
    } catch (const DatenbankFehler&) {
        return {};  // not a statement of the folder database as it is now
    }
    return breit;
}

QStringList MonatsweiseZugriffe(Datenbank& db, const QString& sql)
{
    QStringList monatsweise;
    try {
        Zeilenleser z(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // "SEARCH l USING INDEX Lohnkonten_Jahr_Monat (Jahr=? AND Monat>? AND Monat<?)"; a covering
        // index ("USING COVERING INDEX") reads no table row and is not judged.
        static const QRegularExpression zeile(
            QStringLiteral("^(?:SCAN|SEARCH) \\S+ USING INDEX (\\S+)(?: \\((.*)\\))?(?:\\s+[A-Z-]+)?\\s*$"));
        // Accepts equalities only. A range such as "Monat>?" does not fix its column, so the rows
        // still arrive in that column's order.
        static const QRegularExpression gleich(QStringLiteral("^(\\w+)=\\?$"));
        QMap<QString, QStringList> spaltenDes;  // index -> its columns
        while (z.naechste()) {
            const QString detail = z.wert(3).toString();
            const auto m = zeile.match(detail);
            if (!m.hasMatch())
                continue;
            const QString index = m.captured(1);
            // The columns are read once per index and in index order (seqno), because the walk
            // below depends on which column follows which.
            if (!spaltenDes.contains(index)) {
                QStringList spalten;
                Abfrage info(db, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
                info.bind(index).ausfuehren();
                while (info.naechste())
                    spalten << info.wert(0).toString();
                spaltenDes.insert(index, spalten);
            }
            const QStringList& spalten = spaltenDes[index];
            QSet<QString> fest;  // the columns the search fixes by equality
            // A SCAN through an index has no brackets, so nothing is split off, no column is fixed
            // and the whole index order is judged.
            for (const QString& t : m.captured(2).split(QStringLiteral(" AND "), Qt::SkipEmptyParts))
                if (const auto g = gleich.match(t.trimmed()); g.hasMatch())
                    fest.insert(g.captured(1).toLower());
            static const QSet<QString> dienstnehmer{QStringLiteral("dnnummer"), QStringLiteral("stammdatenid"),
                                                    QStringLiteral("lohnkontenid"), QStringLiteral("id")};
            if (fest.intersects(dienstnehmer))
                continue;
            // The rows come in the order of the columns behind those fixed: month by month when the
            // month comes next, or the year and then the month (a range of years).
            qsizetype frei = 0;
            while (frei < spalten.size() && fest.contains(spalten[frei].toLower()))
                ++frei;
            // On an index (Jahr, Monat), "Jahr=? AND Monat>?" leaves Monat and is reported, and
            // "Jahr>?" leaves Jahr, Monat and is reported too. "Jahr=? AND Monat=?" leaves nothing
            // and passes.
            const QStringList rest = spalten.mid(frei);
            auto ist = [&](qsizetype i, const char* name) {
                // value() gives an empty string past the end, so asking for a second column is
                // allowed when one or none is left.
                return rest.value(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            };
            if (ist(0, "Monat") || (ist(0, "Jahr") && ist(1, "Monat")))
                monatsweise << detail;
        }
    } catch (const DatenbankFehler&) {
        return {};  // not a statement of the folder database as it is now
    }
    return monatsweise;
}

namespace {

// Records every statement prepared while the cases run and judges each after the last one.
class Planpruefung : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The set keeps one copy of each text however often it is prepared, and the lock guards it
        // should statements be prepared on several threads.
        VorbereitungsbeobachterSetzen([this](const QString& sql) {
            const QMutexLocker sperre(&m_sperre);
            m_anweisungen.insert(sql);
        });
    }

    void TearDown() override
    {
        // Taken out first, since building the folder and asking for plans below prepare statements
        // of their own, which are not to be recorded.
        VorbereitungsbeobachterSetzen({});
        QStringList anweisungen;
        {
            const QMutexLocker sperre(&m_sperre);
            anweisungen = QStringList(m_anweisungen.cbegin(), m_anweisungen.cend());
            m_anweisungen.clear();
        }
        static const QRegularExpression tabellen(QStringLiteral("\\b(Lohnkonten|Abrechnungen|Stammdaten|Zeiten|Speicherstaende)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression erklaerung(QStringLiteral("^\\s*EXPLAIN\\b"), QRegularExpression::CaseInsensitiveOption);
        anweisungen.erase(std::remove_if(anweisungen.begin(), anweisungen.end(),
                                         [](const QString& a) {
                                             // Drops statements that name none of the five tables,
                                             // and those already starting with EXPLAIN, such as
                                             // the functions above prepare when a test calls them.
                                             return !tabellen.match(a).hasMatch() || erklaerung.match(a).hasMatch();
                                         }),
                          anweisungen.end());
        if (anweisungen.isEmpty())
            return;
        // A QSet has no fixed order; sorting lists the failures in the same order from run to run.
        std::sort(anweisungen.begin(), anweisungen.end());
        // Declared before the database so that it is destroyed after it, and the directory is
        // removed only then.
        QTemporaryDir verzeichnis;
        ASSERT_TRUE(verzeichnis.isValid());
        const QString ordner = basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QLatin1Char('/'), 1, 2010);
        Datenbank db(ordner);
        // EXPECT does not stop the loop, so one run names all the offending statements and not
        // just the first.
        for (const QString& a : anweisungen) {
            const QStringList breit = ZuBreiteZugriffe(db, a);
            EXPECT_TRUE(breit.isEmpty()) << "Die Anweisung liest mehr als den Dienstnehmer oder den Monat, nach dem sie fragt:\n  "
                                         << a.toStdString() << "\n  " << breit.join(QStringLiteral("\n  ")).toStdString();
            const QStringList monatsweise = MonatsweiseZugriffe(db, a);
            EXPECT_TRUE(monatsweise.isEmpty())
                << "Die Anweisung liest die Zeilen mehrerer Monate Monat für Monat über einen Index, nicht in der Folge, in der sie "
                   "liegen:\n  "
                << a.toStdString() << "\n  " << monatsweise.join(QStringLiteral("\n  ")).toStdString();
        }
    }

private:
    QMutex m_sperre;
    QSet<QString> m_anweisungen;
};

// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the pointer, so it must not be deleted here; the constant exists only to make the call
// happen.
[[maybe_unused]] const bool kPlanpruefungAngemeldet = (::testing::AddGlobalTestEnvironment(new Planpruefung), true);

} // namespace

} // namespace orvtest
