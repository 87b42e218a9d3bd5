#include "Anfrageplaene.h"

#include "data/Anweisungsbeobachter.h"
#include "data/Datenbank.h"

#include <QMap>
#include <QRegularExpression>

namespace orvtest {

Anweisungsmitschnitt::Anweisungsmitschnitt()
{
    AnweisungsbeobachterSetzen([this](const QString& sql) { m_alle << sql; });
}

QStringList Anweisungsmitschnitt::anweisungen() const
{
    QStringList r;
    for (const QString& a : m_alle)
        if (!r.contains(a))
            r << a;
    return r;
}

int Anweisungsmitschnitt::ausfuehrungen(const QString& teil) const
{
    int n = 0;
    for (const QString& a : m_alle)
        n += a.contains(teil) ? 1 : 0;
    return n;
}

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
    static const QStringList schluesselwoerter{QStringLiteral("where"), QStringLiteral("set"), QStringLiteral("left"),
                                               QStringLiteral("join"), QStringLiteral("inner"), QStringLiteral("on"),
                                               QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("values"),
                                               QStringLiteral("limit"), QStringLiteral("union"), QStringLiteral("using")};
    for (auto it = alias.globalMatch(sql); it.hasNext();) {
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
        const QString detail = z.wert(3).toString();
        const auto m = zeile.match(detail);
        if (!m.hasMatch() || !namen.contains(m.captured(2).toLower()))
            continue;
        if (m.captured(1) == QLatin1String("SEARCH")) {
            const auto b = bedingung.match(m.captured(3));
            if (b.hasMatch() && beimDienstnehmer(b.captured(1)))
                continue;
        }
        breit << detail;
    }
    return breit;
}

} // namespace orvtest
