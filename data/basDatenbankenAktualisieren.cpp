// The step-by-step upgrade of a folder database from an older schema version to the current one.
// Each step adds the columns its version brings (only when missing, with the type and size of the
// current schema table), gives them their initial value in every row, runs its conversion and
// stamps its version, all in one transaction: a failed step leaves the file at the version before.
// Step 15, which rewrites every stored slip, does its rows in portions of their own transactions
// first, so that a kill keeps what was done; its transaction then finds nothing left to do.
// The payroll accounts, by far the largest table, are rewritten once in the whole upgrade, not once
// per step that adds a column to them. The indexes over several columns have a step of their own
// without a version number, run at every opening (FehlendeIndizesAnlegen): a file already at version
// 13 may lack one that the schema gained later.
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"

#include "platform/vb.h"

#include <algorithm>

namespace basDatenbanken {

namespace {

// Lohnkonten holds one row per employee, employment and month: a client with a long history has
// 100,000 rows and more, and an UPDATE that fills a new column rewrites every one of them, once
// per step. Its new columns are therefore added with their initial value as a provisional
// default, which the rows already there read without being rewritten. The last step stores the
// values in the rows once, for all such columns together, and takes the provisional defaults out
// of the table's declaration: the upgraded file ends with the layout of a new one, where a row
// stored without these columns holds Null in them. The provisional declaration of a text column
// also leaves out the length check: adding a column with a check makes the engine test every row
// of the table; the last step checks the lengths once, with the values in the rows. A failed
// upgrade ends the program, so nothing writes payroll accounts while a declaration is provisional.
const QString kLohnkonten = QStringLiteral("Lohnkonten");

bool grosseTabelle(const QString& tabelle) { return tabelle == kLohnkonten; }

// The initial value of an added column: the empty text or the number 0.
QVariant anfangswert(const SpaltenDef& d)
{
    return (d.typ == dbText || d.typ == dbMemo) ? QVariant(QString(QLatin1String(""))) : QVariant(0);
}

// A Lohnkonten column as the upgrade first adds it, and as the current schema declares it.
TabellenDefinition::Feld vorlaeufigesFeld(const SpaltenDef& d)
{
    TabellenDefinition::Feld f;
    f.name = QString::fromUtf8(d.name);
    f.typ = d.typ;
    f.groesse = 0;
    f.standard = anfangswert(d);
    return f;
}

TabellenDefinition::Feld endgueltigesFeld(const SpaltenDef& d)
{
    TabellenDefinition::Feld f = vorlaeufigesFeld(d);
    f.groesse = d.typ == dbText ? d.groesse : 0;
    f.standard = d.standardNull ? std::optional<QVariant>(QVariant(0)) : std::nullopt;
    return f;
}

// Adds the columns of the current schema that the table lacks and gives them their initial value
// (0 or the empty text) in every row. A column that is present keeps its values. A column whose
// final layout has the default 0 gets its value from that default; in Lohnkonten the initial
// value is a provisional default (above); elsewhere one UPDATE fills all new columns of the step.
void spaltenHinzufuegen(Datenbank& db, const char* tabelle, std::initializer_list<const char*> spalten)
{
    const QString t = QString::fromUtf8(tabelle);
    TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, t);
    QStringList setzen;
    QVariantList werte;
    for (const char* spalte : spalten) {
        const QString s = QString::fromUtf8(spalte);
        const SpaltenDef* d = OrdnerSpalte(t, s);
        if (!d)
            throw DatenbankFehler(QStringLiteral("Die Spalte %1.%2 gehört nicht zum Schema.").arg(t, s));
        if (FeldVorhanden(tdf, s))
            continue;
        const QString name = QString::fromUtf8(d->name);
        const QVariant anfang = anfangswert(*d);
        if (d->standardNull && anfang.typeId() != QMetaType::QString) {
            FeldAnfuegen(tdf, name, d->typ, d->groesse, QVariant(0));
        } else if (grosseTabelle(t)) {
            const TabellenDefinition::Feld f = vorlaeufigesFeld(*d);
            FeldAnfuegen(tdf, f.name, f.typ, f.groesse, f.standard);
        } else {
            FeldAnfuegen(tdf, name, d->typ, d->groesse);
            setzen << Bezeichner(name) + QStringLiteral(" = ?");
            werte << anfang;
        }
    }
    if (!setzen.isEmpty())
        db.ausfuehren(QStringLiteral("UPDATE %1 SET %2").arg(Bezeichner(t), setzen.join(QStringLiteral(", "))), werte);
}

void spalteHinzufuegen(Datenbank& db, const char* tabelle, const char* spalte) { spaltenHinzufuegen(db, tabelle, {spalte}); }

// Where `deklaration` stands in the table's declaration as one whole column declaration (followed
// by the next column, a table constraint or the closing bracket); -1 when not or more than once.
qsizetype deklarationFinden(const QString& sql, const QString& deklaration)
{
    qsizetype gefunden = -1;
    for (qsizetype i = sql.indexOf(deklaration); i >= 0; i = sql.indexOf(deklaration, i + 1)) {
        const qsizetype ende = i + deklaration.size();
        const QChar danach = ende < sql.size() ? sql[ende] : QChar();
        if (danach != QLatin1Char(',') && danach != QLatin1Char(')') && !danach.isSpace())
            continue;
        if (gefunden >= 0)
            return -1;
        gefunden = i;
    }
    return gefunden;
}

// Stores the provisional defaults of Lohnkonten in its rows and gives those columns their final
// declaration (no default, the length check of a text column), so that the table is declared as
// in a new file. The rows are rewritten once, by one UPDATE; after it every row holds every column
// itself, so the declaration can change without changing what any row reads (the engine's documented way to change a default: edit the
// stored declaration and raise the schema version). All of it belongs to the calling step's
// transaction and is undone with it.
void vorlaeufigeVorgabenFestschreiben(Datenbank& db)
{
    QString tabelle;
    QString neu;
    {
        Abfrage a(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        a.bind(kLohnkonten).ausfuehren();
        if (!a.naechste())
            return;  // nothing was added to a table that is not there
        tabelle = a.wert(0).toString();
        neu = a.wert(1).toString();
    }
    QStringList spalten;
    {
        Abfrage a(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE dflt_value IS NOT NULL ORDER BY cid"));
        a.bind(kLohnkonten).ausfuehren();
        while (a.naechste()) {
            const QString name = a.wert(0).toString();
            const SpaltenDef* d = OrdnerSpalte(kLohnkonten, name);
            if (!d || d->standardNull || QString::fromUtf8(d->name) != name)
                continue;
            // Only a declaration exactly as this upgrade wrote it is provisional.
            const QString vorlaeufig = SpaltenDeklaration(vorlaeufigesFeld(*d));
            const qsizetype stelle = deklarationFinden(neu, vorlaeufig);
            if (stelle < 0)
                continue;
            neu.replace(stelle, vorlaeufig.size(), SpaltenDeklaration(endgueltigesFeld(*d)));
            spalten << name;
        }
    }
    if (spalten.isEmpty())
        return;

    QStringList setzen;
    for (const QString& s : spalten)
        setzen << Bezeichner(s) + QStringLiteral(" = ") + Bezeichner(s);
    // The connection keeps the engine's default page cache: for this one pass a cache that holds
    // the whole table costs more in fresh memory than it saves; changed pages go to the file
    // halfway only after the journal is on disk, as always.
    db.ausfuehren(QStringLiteral("UPDATE %1 SET %2").arg(Bezeichner(kLohnkonten), setzen.join(QStringLiteral(", "))));
    // The length check that the declaration gains must hold for every row, as when it is added.
    for (const QString& s : spalten) {
        const SpaltenDef* d = OrdnerSpalte(kLohnkonten, s);
        if (d->typ != dbText || d->groesse <= 0)
            continue;
        if (db.wert(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE length(%2) > ?").arg(Bezeichner(kLohnkonten), Bezeichner(s)),
                    {int(d->groesse)}).toInt() != 0)
            throw DatenbankFehler(QStringLiteral("Die Spalte %1.%2 hat zu lange Texte.").arg(kLohnkonten, s));
    }

    // A pragma takes no bound value; the number is the file's own schema counter, read just here.
    const int schemaVersion = db.wert(QStringLiteral("PRAGMA schema_version")).toInt();
    db.ausfuehren(QStringLiteral("PRAGMA writable_schema = ON"));
    try {
        db.ausfuehren(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {neu, tabelle});
        // Other connections to the file notice the changed declaration by the raised counter.
        db.ausfuehren(QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
        db.ausfuehren(QStringLiteral("PRAGMA writable_schema = RESET"));
    } catch (...) {
        QSqlQuery q(db.db());
        q.exec(QStringLiteral("PRAGMA writable_schema = RESET"));
        throw;
    }
    Abfrage a(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE dflt_value IS NOT NULL"));
    a.bind(kLohnkonten).ausfuehren();
    while (a.naechste())
        if (spalten.contains(a.wert(0).toString()))
            throw DatenbankFehler(QStringLiteral("Der Vorgabewert der Spalte %1.%2 ist geblieben.").arg(kLohnkonten, a.wert(0).toString()));
}

// The column's name as the file spells it (the engine takes another letter case for the same
// column); empty when the table has no such column.
QString spalteWieBenannt(const TabellenDefinition& tdf, const QString& name)
{
    for (const auto& f : tdf.felder())
        if (vb::UCase(f.name) == vb::UCase(name))
            return f.name;
    return QString();
}

// Step 1 gives FallweiseBeschäftigt the type Text(62), whatever type it had, keeping its values.
void fallweiseUmstellen(Datenbank& db)
{
    const QString t = QStringLiteral("Stammdaten");
    const QString neu = QStringLiteral("FallweiseBeschäftigt");
    const QString alt = QStringLiteral("FallweiseBeschäftigt_alt");
    TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, t);
    const QString vorhanden = spalteWieBenannt(tdf, neu);
    if (vorhanden.isEmpty())
        throw DatenbankFehler(QStringLiteral("Die Spalte Stammdaten.FallweiseBeschäftigt fehlt."));
    db.ausfuehren(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(Bezeichner(t), Bezeichner(vorhanden), Bezeichner(alt)));
    tdf = TabellenDefinition::ausDatenbank(db, t);
    FeldAnfuegen(tdf, neu, dbText, 62);
    db.ausfuehren(QStringLiteral("UPDATE %1 SET %2 = %3").arg(Bezeichner(t), Bezeichner(neu), Bezeichner(alt)));
    db.ausfuehren(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Bezeichner(t), Bezeichner(alt)));
}

void spalteEntfernen(Datenbank& db, const char* tabelle, const char* spalte)
{
    const QString t = QString::fromUtf8(tabelle);
    const TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, t);
    if (const QString vorhanden = spalteWieBenannt(tdf, QString::fromUtf8(spalte)); !vorhanden.isEmpty())
        db.ausfuehren(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Bezeichner(t), Bezeichner(vorhanden)));
}

// The last step that adds columns to Lohnkonten: it stores their provisional defaults in the rows.
constexpr int kLetzterLohnkontenSchritt = 13;

void schrittAusfuehren(Datenbank& db, int n)
{
    switch (n) {
    case 1:
        spalteHinzufuegen(db, "Lohnkonten", "Ecard");
        fallweiseUmstellen(db);
        spalteHinzufuegen(db, "Firmenstammdaten", "Gemeindekennziffer");
        Umstellung2005(db);
        break;
    case 2:
        PendlerfreibetragAnpassenV2(db);
        break;
    case 3:
        spalteHinzufuegen(db, "Stammdaten", "ID_Arbeitsstaette");
        spalteHinzufuegen(db, "Firmenstammdaten", "ID_Arbeitsstaette");
        spalteHinzufuegen(db, "AvisoDienstnehmer", "ID_Arbeitsstaette");
        ArbeitsstaettenAufbauen(db);
        break;
    case 4:
        spaltenHinzufuegen(db, "Lohnkonten", {"ALVRückverrechnung2007", "ProgrammVersion"});
        break;
    case 5:
        PendlerfreibetragAnpassenV5(db);
        break;
    case 6:
        // Columns of one table are added together so that its rows are rewritten once.
        spaltenHinzufuegen(db, "Lohnkonten", {"WerktageUE", "VomDGÜbernommeneSVBeiträge", "MehrarbeitTZPflichtig",
                                              "StundenTZMehrarbeit", "ProzentsatzTZMehrarbeit"});
        spalteHinzufuegen(db, "AvisoDienstnehmer", "FallweiseBeschaeftigt");
        spalteHinzufuegen(db, "Stammdaten", "ProzentsatzTZMehrarbeit");
        spalteEntfernen(db, "Firmenstammdaten", "ALVRückverrechnung2007");
        spaltenHinzufuegen(db, "Sonstiges", {"MeldungenÜberELDAVersenden", "FinanzonlineTeilnehmerID", "FinanzonlineBenutzerID",
                                             "KommunalsteuerPerWebservice", "ZuletztErfassteSchwerarbeitsArt"});
        break;
    case 7:
        spalteHinzufuegen(db, "Stammdaten", "Landarbeiterkammerumlage");
        spaltenHinzufuegen(db, "Lohnkonten", {"MVBemessungJahresüberschreitend", "Landarbeiterkammerumlage"});
        break;
    case 8:
        spaltenHinzufuegen(db, "Schwerarbeitszeiten", {"Krankenkasse", "KontonummerKrankenkasse"});
        break;
    case 9:
        spalteHinzufuegen(db, "AvisoDienstnehmer", "Fallweise_Beschäftigungstage");
        break;
    case 10:
        PendlerfreibetragAnpassenV10(db);
        break;
    case 11:
        spalteHinzufuegen(db, "Lohnkonten", "Wirkliche_SVGruppe");
        break;
    case 12:
        spaltenHinzufuegen(db, "Lohnkonten", {"N25a_Lfd", "N25b_Lfd", "N25c_Lfd", "N25a_SZ", "N25b_SZ", "N25c_SZ"});
        break;
    case 13:
        spaltenHinzufuegen(db, "Firmenstammdaten", {"Fax", "EMail"});
        break;
    case 14:
        SchichtanzahlVerlegen(db);
        break;
    case 15:
        // The column is added without an initial value: Null marks a slip still to be assigned.
        AbrechnungenBeschaeftigungZuordnen(db);
        break;
    case 16:
        IndizesDerVersionAnlegen(db, 16);
        break;
    default:
        throw DatenbankFehler(QStringLiteral("Unbekannter Anpassungsschritt %1").arg(n));
    }
}

} // namespace

void SchichtanzahlVerlegen(Datenbank& db)
{
    using basFirmenstammdaten::kStelleSchichtanzahl;
    using basFirmenstammdaten::kStelleZeitausgleichInLohn;
    std::vector<std::pair<QVariant, QString>> neu;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Einstellungen\" FROM \"Firmenstammdaten\""));
        a.ausfuehren();
        while (a.naechste()) {
            QString text = a.wert(1).toString();
            if (text.size() < kStelleZeitausgleichInLohn)
                continue;
            if (text.size() < 100)
                text += QString(100 - text.size(), QLatin1Char('0'));
            const QChar schichten = text[kStelleZeitausgleichInLohn - 1];
            text[kStelleSchichtanzahl - 1] = schichten;
            if (schichten >= QLatin1Char('2') && schichten <= QLatin1Char('6'))
                text[kStelleZeitausgleichInLohn - 1] = QLatin1Char('0');
            if (text != a.wert(1).toString())
                neu.emplace_back(a.wert(0), text);
        }
    }
    for (const auto& [id, text] : neu)
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = ?"), {text, id});
}

namespace {

// Step 15 in portions. The slips of an older file can be many (one per employee and month), and
// every one of them is rewritten to gain its employment number: done in one transaction, a kill
// would throw all of it away and the next opening would start again. The column is therefore
// added without an initial value, so a slip still to be assigned holds Null in it, and a partial
// index lists exactly those slips: each portion takes the next of them in the order of the file,
// assigns them and commits, and a run that was cut off goes on with the slips still listed,
// without reading the done ones again. The index goes with the step's version stamp.
const QString kAbrechnungen = QStringLiteral("Abrechnungen");
const QString kOffeneAbrechnungen = QStringLiteral("Abrechnungen_BeschaeftigungOffen");
// The highest employment number of each employee, year and month among the payroll accounts,
// gathered in one pass over them for the whole assignment: looked up per slip in the accounts
// themselves, each slip read every account of its year.
const QString kZuordnung = QStringLiteral("temp.\"AnpassungBeschaeftigung\"");
constexpr int kAbrechnungenSchritt = 15;
// Slips per transaction: a quarter of those to do, at least 5,000 and at most 50,000. A commit
// waits for the disk, which costs as much as rewriting some thousand slips: a small folder is done
// in about four commits, and a kill in a large one loses at most a few seconds of work.
constexpr qint64 kKleinstePortion = 5000;
constexpr qint64 kGroesstePortion = 50000;

// The column as the file names it (another letter case counts as the same column), added when
// missing, with the index of the slips that lack their number. Safe to run again.
QString beschaeftigungSpalteAnlegen(Datenbank& db)
{
    const QString gesucht = QStringLiteral("BeschäftigungNummer");
    TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, kAbrechnungen);
    QString spalte = spalteWieBenannt(tdf, gesucht);
    if (spalte.isEmpty()) {
        const SpaltenDef* d = OrdnerSpalte(kAbrechnungen, gesucht);
        spalte = QString::fromUtf8(d->name);
        FeldAnfuegen(tdf, spalte, d->typ, d->groesse);
    }
    db.ausfuehren(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3) WHERE %3 IS NULL")
                      .arg(Bezeichner(kOffeneAbrechnungen), Bezeichner(kAbrechnungen), Bezeichner(spalte)));
    return spalte;
}

qint64 offeneAbrechnungen(Datenbank& db, const QString& spalte)
{
    return db.wert(QStringLiteral("SELECT COUNT(*) FROM %1 INDEXED BY %2 WHERE %3 IS NULL")
                       .arg(Bezeichner(kAbrechnungen), Bezeichner(kOffeneAbrechnungen), Bezeichner(spalte)))
        .toLongLong();
}

// The look-up table lives on the connection only (a kill takes it along); it is made again by the
// run that goes on. Taken away when the assignment ends, also by an error.
class Zuordnungstabelle {
public:
    explicit Zuordnungstabelle(Datenbank& db) : m_db(db)
    {
        m_db.ausfuehren(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kZuordnung));
        m_db.ausfuehren(QStringLiteral("CREATE TABLE %1 (\"DNNummer\" INTEGER, \"Jahr\" INTEGER, \"Monat\" INTEGER, "
                                       "\"Nummer\" INTEGER, PRIMARY KEY (\"DNNummer\", \"Jahr\", \"Monat\")) WITHOUT ROWID")
                            .arg(kZuordnung));
        // A key with Null matches no slip, as in a comparison with the account row itself.
        m_db.ausfuehren(QStringLiteral("INSERT INTO %1 SELECT \"DNNummer\", \"Jahr\", \"Monat\", MAX(\"BeschäftigungNummer\") "
                                       "FROM \"Lohnkonten\" WHERE \"DNNummer\" IS NOT NULL AND \"Jahr\" IS NOT NULL "
                                       "AND \"Monat\" IS NOT NULL GROUP BY \"DNNummer\", \"Jahr\", \"Monat\"")
                            .arg(kZuordnung));
    }
    ~Zuordnungstabelle()
    {
        QSqlQuery q(m_db.db());
        q.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kZuordnung));
    }
    Zuordnungstabelle(const Zuordnungstabelle&) = delete;
    Zuordnungstabelle& operator=(const Zuordnungstabelle&) = delete;

    // Assigns the next `anzahl` slips still without their number (all when negative); returns how
    // many. The index lists them in the order of the file, which the portion follows without a
    // sort; any order would give the same numbers.
    int zuordnen(const QString& spalte, int anzahl)
    {
        const QString s = Bezeichner(spalte);
        return m_db.ausfuehren(
            QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT z.\"Nummer\" FROM %3 z WHERE z.\"DNNummer\" = %1.\"DNNummer\" "
                           "AND z.\"Jahr\" = %1.\"Jahr\" AND z.\"Monat\" = %1.\"Monat\"), 0) "
                           "WHERE rowid IN (SELECT rowid FROM %1 INDEXED BY %4 WHERE %2 IS NULL LIMIT ?)")
                .arg(Bezeichner(kAbrechnungen), s, kZuordnung, Bezeichner(kOffeneAbrechnungen)),
            {anzahl});
    }

private:
    Datenbank& m_db;
};

// The portions before the step's own transaction: the column and its index in one transaction,
// then one transaction per portion. Each checks the version first, since another station may
// have finished the step meanwhile. Throws DatenbankFehler; what was committed stays.
void abrechnungenInPortionenZuordnen(Datenbank& db, const Anpassungsfortschritt& fortschritt)
{
    QString spalte;
    qint64 gesamt = 0;
    {
        Transaktion t(db);
        if (OrdnerDBVersionLesen(db) >= kAbrechnungenSchritt) {
            t.bestaetigen();
            return;
        }
        spalte = beschaeftigungSpalteAnlegen(db);
        gesamt = offeneAbrechnungen(db, spalte);
        t.bestaetigen();
    }
    if (gesamt == 0)
        return;
    if (fortschritt)
        fortschritt(0, gesamt);
    Zuordnungstabelle zuordnung(db);
    const int portion = static_cast<int>(std::clamp(gesamt / 4, kKleinstePortion, kGroesstePortion));
    qint64 erledigt = 0;
    for (;;) {
        Transaktion t(db);
        if (OrdnerDBVersionLesen(db) >= kAbrechnungenSchritt) {
            t.bestaetigen();
            return;
        }
        const int anzahl = zuordnung.zuordnen(spalte, portion);
        Haltepunkt(QStringLiteral("Teilschritt:%1").arg(kAbrechnungenSchritt));
        t.bestaetigen();
        erledigt += anzahl;
        if (fortschritt)
            fortschritt(std::min(erledigt, gesamt), gesamt);
        if (anzahl < portion)
            return;
    }
}

} // namespace

void AbrechnungenBeschaeftigungZuordnen(Datenbank& db)
{
    const QString spalte = beschaeftigungSpalteAnlegen(db);
    if (offeneAbrechnungen(db, spalte) > 0) {
        Zuordnungstabelle zuordnung(db);
        zuordnung.zuordnen(spalte, -1);
    }
    db.ausfuehren(QStringLiteral("DROP INDEX %1").arg(Bezeichner(kOffeneAbrechnungen)));
}

namespace {

// The declarations of the indexes of `version` (0: those without a version) that the file lacks.
// A table the file lacks gets its indexes when it is made.
QStringList fehlendeIndizes(Datenbank& db, int16_t version)
{
    QStringList fehlend;
    for (const MehrspaltenIndex& m : OrdnerMehrspaltenIndizes()) {
        if (m.version != version)
            continue;
        const QString tabelle = QString::fromUtf8(m.tabelle);
        TabellenDefinition::Index index{QString::fromUtf8(m.name), {}, false};
        for (const char* s : m.spalten)
            index.spalten << QString::fromUtf8(s);
        Abfrage a(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE), "
                                     "(SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE)"));
        a.bind({tabelle, tabelle + QLatin1Char('_') + index.name}).ausfuehren();
        if (a.naechste() && a.wert(0).toInt() > 0 && a.wert(1).toInt() == 0)
            fehlend << IndexDeklaration(tabelle, index);
    }
    return fehlend;
}

} // namespace

int IndizesDerVersionAnlegen(Datenbank& db, int16_t version)
{
    const QStringList fehlend = fehlendeIndizes(db, version);
    for (const QString& sql : fehlend)
        db.ausfuehren(sql);
    return static_cast<int>(fehlend.size());
}

int FehlendeIndizesAnlegen(Datenbank& db)
{
    // Only the lookups run when nothing is missing or retired, so an opening writes nothing here.
    QStringList fehlend = fehlendeIndizes(db, 0);
    for (const char* name : OrdnerAusgemusterteIndizes())
        if (db.wert(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                    {QString::fromUtf8(name)})
                .toInt()
            > 0)
            fehlend << QStringLiteral("DROP INDEX %1").arg(Bezeichner(QString::fromUtf8(name)));
    if (fehlend.isEmpty())
        return 0;
    Transaktion t(db);
    for (const QString& sql : fehlend)
        db.ausfuehren(sql);
    Haltepunkt(QStringLiteral("Indizes"));
    t.bestaetigen();
    return static_cast<int>(fehlend.size());
}

bool OrdnerDBAktualisieren(Datenbank& db, int16_t gespeicherteVersion, const Anpassungsfortschritt& fortschritt)
{
    try {
        // The version stamp needs the one row; a table without it counts as version 0 of this file.
        if (!db.wert(QStringLiteral("SELECT COUNT(*) FROM \"DBVersion\"")).toInt())
            db.ausfuehren(QStringLiteral("INSERT INTO \"DBVersion\" (\"DBVersion\") VALUES (?)"), {QVariant(gespeicherteVersion)});
    } catch (const DatenbankFehler&) {
        return false;
    }
    for (int n = 1; n <= kOrdnerDBVersion; ++n) {
        if (gespeicherteVersion >= n)
            continue;
        if (fortschritt)
            fortschritt(0, 0);
        try {
            if (n == kAbrechnungenSchritt)
                abrechnungenInPortionenZuordnen(db, fortschritt);
            Transaktion t(db);
            // Two stations may open an old file at once; the second waits for the first one's
            // write lock and then finds the step done. A conversion must not run twice.
            if (OrdnerDBVersionLesen(db) >= n) {
                t.bestaetigen();
                continue;
            }
            schrittAusfuehren(db, n);
            if (n == kLetzterLohnkontenSchritt)
                vorlaeufigeVorgabenFestschreiben(db);
            Haltepunkt(QStringLiteral("Aktualisieren:%1").arg(n));
            db.ausfuehren(QStringLiteral("UPDATE \"DBVersion\" SET \"DBVersion\" = ?"), {QVariant(n)});
            t.bestaetigen();
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

} // namespace basDatenbanken
