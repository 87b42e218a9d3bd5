// Table definitions, the two schema helpers and what the opening of a folder needs of the schema.
#include "data/basDatenbanken.h"
#include "data/Ordnerdatenbankpruefung.h"

#include "platform/vb.h"

#include <QDir>
#include <algorithm>

namespace basDatenbanken {

namespace {

// A default value as SQL text; values come only from the program's schema tables.
QString standardLiteral(const QVariant& v)
{
    // Numbers go into the SQL bare and everything else as a quoted text, so a type without a case
    // of its own (a date, for one) ends up as its string form.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to read back as exactly the same
        // value.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool:
        // True is -1, as in Visual Basic, not SQLite's 1.
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default: {
        QString t = v.toString();
        // A quote inside the text is doubled, or it would end the literal early: O'Neil becomes
        // 'O''Neil'.
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    }
}

QString spaltenSql(const TabellenDefinition::Feld& f, bool primaer)
{
    QString sql = Bezeichner(f.name) + QLatin1Char(' ');
    // A counter returns early: its type, default and size are ignored, and it is the primary key
    // even when `primaer` is false.
    if (f.zaehler) {
        // SQLite numbers rows only through an INTEGER PRIMARY KEY; AUTOINCREMENT never reuses ids.
        sql += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        return sql;
    }
    sql += SqlTyp(f.typ);
    if (primaer)
        sql += QStringLiteral(" PRIMARY KEY");
    if (f.standard)
        sql += QStringLiteral(" DEFAULT ") + standardLiteral(*f.standard);
    // With the collation in the declaration, comparisons and indexes on the column follow it by
    // default; a connection that has not registered it cannot use them.
    if (f.typ == dbText || f.typ == dbMemo)
        sql += QStringLiteral(" COLLATE ") + QLatin1String(kKollationDeutsch);
    // SQLite enforces no declared text length, so the limit is a CHECK. A size of 0 means no
    // limit, and Null passes the check.
    if (f.typ == dbText && f.groesse > 0)
        sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(Bezeichner(f.name)).arg(f.groesse);
    return sql;
}

// The way back from SqlTyp is coarser: a dbBoolean column was declared INTEGER and returns as
// dbLong, a dbDate column as dbDouble, and a dbText column as dbMemo.
int typAusDeklaration(const QString& deklariert)
{
    const QString t = vb::UCase(deklariert);
    if (t.startsWith(QStringLiteral("INTEGER")))
        return dbLong;
    if (t.startsWith(QStringLiteral("REAL")))
        return dbDouble;
    return dbMemo;
}

} // namespace

QString SqlTyp(int daoTyp)
{
    switch (daoTyp) {
    case dbBoolean:
    case dbInteger:
    case dbLong:
        return QStringLiteral("INTEGER");
    case dbSingle:
    case dbDouble:
    case dbDate:
        return QStringLiteral("REAL");
    case dbText:
    case dbMemo:
        return QStringLiteral("TEXT");
    default:
        throw DatenbankFehler(QStringLiteral("Unbekannter Spaltentyp %1").arg(daoTyp));
    }
}

// ---------------------------------------------------------------------------------------------

TabellenDefinition TabellenDefinition::ausDatenbank(Datenbank& db, const QString& name)
{
    TabellenDefinition tdf(name);
    Abfrage a(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    a.bind(name).ausfuehren();
    while (a.naechste()) {
        Feld f;
        f.name = a.wert(0).toString();
        f.typ = typAusDeklaration(a.wert(1).toString());
        tdf.m_felder.push_back(f);
    }
    if (tdf.m_felder.empty())
        throw DatenbankFehler(QStringLiteral("Die Tabelle %1 ist nicht vorhanden.").arg(name));
    // From here on feldHinzu alters the real table. The definition keeps only a pointer, so `db`
    // must outlive its use; sizes, defaults, counters and indexes are not read back.
    tdf.m_db = &db;
    return tdf;
}

void TabellenDefinition::zaehlerSetzen(const QString& spalte)
{
    // Only marks the definition, so it has to come before anfuegen to have an effect. The name
    // must match exactly in case; an unknown one changes nothing.
    for (Feld& f : m_felder)
        if (f.name == spalte)
            f.zaehler = true;
}

void TabellenDefinition::indexAnfuegen(const QString& name, const QString& spalte, bool primaer)
{
    // A primary index becomes PRIMARY KEY in the column's own declaration when anfuegen runs, not
    // a CREATE INDEX.
    m_indizes.push_back(Index{name, {spalte}, primaer});
}

void TabellenDefinition::indexAnfuegen(const QString& name, const QStringList& spalten)
{
    m_indizes.push_back(Index{name, spalten, false});
}

void TabellenDefinition::feldHinzu(Feld f)
{
    if (m_db) {
        // The table exists: the column is added at once, after the older ones.
        m_db->ausfuehren(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Bezeichner(m_name), spaltenSql(f, false)));
    }
    // Appended last, so an exception from ALTER TABLE leaves the list as the table really is.
    m_felder.push_back(std::move(f));
}

void TabellenDefinition::anfuegen(Datenbank& db)
{
    if (m_db)
        throw DatenbankFehler(QStringLiteral("Die Tabelle %1 ist bereits angelegt.").arg(m_name));
    QStringList spalten;
    for (const Feld& f : m_felder) {
        bool primaer = false;
        // A column is primary only when a primary index consists of exactly that column.
        for (const Index& i : m_indizes)
            primaer = primaer || (i.primaer && i.spalten == QStringList{f.name});
        spalten << spaltenSql(f, primaer);
    }
    // A savepoint keeps the table and its indexes together: a failure leaves nothing of the table.
    db.ausfuehren(QStringLiteral("SAVEPOINT tabelle"));
    try {
        db.ausfuehren(QStringLiteral("CREATE TABLE %1 (%2)").arg(Bezeichner(m_name), spalten.join(QStringLiteral(", "))));
        for (const Index& i : m_indizes) {
            bool zaehler = false;
            for (const Feld& f : m_felder)
                zaehler = zaehler || (f.zaehler && i.spalten == QStringList{f.name});
            if (i.primaer || zaehler)
                continue;  // the counter is the row id itself, already ordered and unique
            db.ausfuehren(IndexDeklaration(m_name, i));
        }
        db.ausfuehren(QStringLiteral("RELEASE tabelle"));
    } catch (...) {
        // A plain query reports a failure by its return value, so the clean-up cannot replace the
        // exception being passed on. ROLLBACK TO undoes the work but leaves the savepoint open;
        // RELEASE then removes it.
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("ROLLBACK TO tabelle"));
        q.exec(QStringLiteral("RELEASE tabelle"));
        throw;
    }
    // Set only after success, so a definition whose creation failed can be tried again.
    m_db = &db;
}

void FeldAnfuegen(TabellenDefinition& tdf, const QString& name, int typ, int16_t groesse,
                  const std::optional<QVariant>& standard)
{
    SqlTyp(typ);  // refuses an unknown type before anything is changed
    TabellenDefinition::Feld f;
    f.name = name;
    f.typ = typ;
    // Any other type gets size 0 and therefore no length check.
    f.groesse = (typ == dbText) ? groesse : 0;
    f.standard = standard;
    tdf.feldHinzu(std::move(f));
}

QString SpaltenDeklaration(const TabellenDefinition::Feld& f) { return spaltenSql(f, false); }

QString IndexDeklaration(const QString& tabelle, const TabellenDefinition::Index& i)
{
    QStringList spalten;
    for (const QString& s : i.spalten)
        spalten << Bezeichner(s);
    // SQLite index names are unique per database, not per table, hence the table's name in front:
    // index "Name" on table "Sonstiges" becomes "Sonstiges_Name".
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(Bezeichner(tabelle + QLatin1Char('_') + i.name), Bezeichner(tabelle), spalten.join(QStringLiteral(", ")));
}

bool FeldVorhanden(const TabellenDefinition& tdf, const QString& name)
{
    const QString gesucht = vb::UCase(name);
    for (const auto& f : tdf.felder())
        if (vb::UCase(f.name) == gesucht)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

QString OrdnerDBDateiname(int16_t ordner, int16_t jahr)
{
    // Statusdateiname cuts the last four characters off this name, so the extension must keep that
    // length.
    return (jahr == 2001 ? QStringLiteral("Lohn") : QStringLiteral("LohnE")) + QString::number(ordner) + QStringLiteral(".mdb");
}

int16_t OrdnerDBVersionLesen(Datenbank& db)
{
    if (!db.tabelleVorhanden(QStringLiteral("DBVersion")))
        return 0;
    // Reads the row with the lowest ID, whereas NeuereOrdnerDBVersion takes the highest version of
    // all rows.
    const QVariant v = db.wert(QStringLiteral("SELECT \"DBVersion\" FROM \"DBVersion\" ORDER BY \"ID\" LIMIT 1"));
    // No row (or Null) counts as version 0 of this very file.
    return v.isValid() && !v.isNull() ? static_cast<int16_t>(v.toInt()) : int16_t(0);
}

namespace {

// The tables the opening of a folder adds to a file that lacks them (a file of an earlier program).
const struct {
    // The name also exempts a table from the check in IstOrdnerDB, which compares it
    // case-sensitively: it must be spelled as in OrdnerSchema.
    const char* name;
    void (*anlegen)(Datenbank&);
} kNachgetrageneTabellen[] = {
    {"Krankenscheine", &TabelleKrankenscheineAnlegen},
    {"DBVersion", [](Datenbank& d) { TabelleDBVersionAnlegen(d, 0); }},
    {"AvisoDienstnehmer", &TabelleAvisoDienstnehmerAnlegen},
    {"Sonstiges", &TabelleSonstigesAnlegen},
    {"Arbeitsstaetten", &TabelleArbeitsstaettenAnlegen},
    {"Schwerarbeitszeiten", &TabelleSchwerarbeitszeitenAnlegen},
    {"Speicherstaende", &TabelleSpeicherstaendeAnlegen},
};

bool tabelleIn(const QStringList& vorhanden, const char* name)
{
    const QString n = vb::UCase(QString::fromUtf8(name));
    for (const QString& t : vorhanden)
        if (vb::UCase(t.trimmed()) == n)
            return true;
    return false;
}

} // namespace

// Additional tables do no harm. DBVersion is exempt in the loop as an added table, but is required
// separately at the end.
bool IstOrdnerDB(Datenbank& db)
{
    const QStringList vorhanden = db.tabellen();
    for (const TabellenSchema& schema : OrdnerSchema()) {
        bool nachgetragen = false;
        for (const auto& t : kNachgetrageneTabellen)
            nachgetragen = nachgetragen || qstrcmp(t.name, schema.name) == 0;
        if (!nachgetragen && !tabelleIn(vorhanden, schema.name))
            return false;
    }
    // The row count is asked only once the table is known to exist.
    return tabelleIn(vorhanden, "DBVersion") && db.wert(QStringLiteral("SELECT COUNT(*) FROM \"DBVersion\"")).toInt() > 0;
}

std::optional<int16_t> NeuereOrdnerDBVersion(Datenbank& db)
{
    if (!db.tabelleVorhanden(QStringLiteral("DBVersion")))
        return std::nullopt;
    // MAX over an empty table is Null, which reads as 0 and so counts as not newer.
    const int version = db.wert(QStringLiteral("SELECT MAX(\"DBVersion\") FROM \"DBVersion\"")).toInt();
    if (version <= kOrdnerDBVersion)
        return std::nullopt;
    // Capped before narrowing: 40000 would otherwise wrap to -25536 and the message would name a
    // negative version.
    return static_cast<int16_t>(std::min(version, 32767));
}

QString NeuereOrdnerDBText(const QString& pfad, int16_t version)
{
    return QStringLiteral("Die Datenbank %1 hat die Version %2, diese Orv-Lohn kennt Datenbanken nur bis zur Version %3. "
                          "Sie wurde mit einer neueren Version der Orv-Lohn bearbeitet und wird nicht geöffnet; bitte "
                          "verwenden Sie diese neuere Version (das Update holen Sie über Menü Hilfe).")
        .arg(QDir::toNativeSeparators(pfad))
        .arg(version)
        .arg(kOrdnerDBVersion);
}

int16_t FehlendeTabellenAnlegen(Datenbank& db)
{
    const QStringList vorhanden = db.tabellen();
    auto fehlt = [&](const char* name) { return !tabelleIn(vorhanden, name); };
    const auto& tabellen = kNachgetrageneTabellen;
    // The write transaction (and with it the write lock) only when something is missing: an
    // opening of a complete file goes on while another station writes.
    bool etwasFehlt = false;
    for (const auto& tabelle : tabellen)
        etwasFehlt = etwasFehlt || fehlt(tabelle.name);
    if (etwasFehlt) {
        // All missing tables are added together: an exception before the confirmation rolls back
        // those already created.
        Transaktion t(db);
        for (const auto& tabelle : tabellen)
            if (fehlt(tabelle.name))
                tabelle.anlegen(db);
        t.bestaetigen();
    }
    // Runs at every opening, even of a complete file, and after the tables, so that those just
    // added are there to be indexed.
    FehlendeIndizesAnlegen(db);
    return OrdnerDBVersionLesen(db);
}

} // namespace basDatenbanken
