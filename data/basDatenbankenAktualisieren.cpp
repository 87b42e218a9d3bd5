// The step-by-step upgrade of a folder database from an older schema version to version 13.
// Each step adds the columns its version brings (only when missing, with the type and size of the
// current schema table), gives them their initial value in every row, runs its conversion and
// stamps its version, all in one transaction: a failed step leaves the file at the version before.
#include "data/basDatenbanken.h"

#include "platform/vb.h"

namespace basDatenbanken {

namespace {

// Adds the columns of the current schema that the table lacks and sets them in every row to 0 or
// to the empty text, all in one pass over the rows. A column that is present keeps its values.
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
        FeldAnfuegen(tdf, name, d->typ, d->groesse, d->standardNull ? std::optional<QVariant>(QVariant(0)) : std::nullopt);
        const bool text = d->typ == dbText || d->typ == dbMemo;
        setzen << Bezeichner(name) + QStringLiteral(" = ?");
        werte << (text ? QVariant(QString(QLatin1String(""))) : QVariant(0));
    }
    if (!setzen.isEmpty())
        db.ausfuehren(QStringLiteral("UPDATE %1 SET %2").arg(Bezeichner(t), setzen.join(QStringLiteral(", "))), werte);
}

void spalteHinzufuegen(Datenbank& db, const char* tabelle, const char* spalte) { spaltenHinzufuegen(db, tabelle, {spalte}); }

// Step 1 gives FallweiseBeschäftigt the type Text(62), whatever type it had, keeping its values.
void fallweiseUmstellen(Datenbank& db)
{
    const QString t = QStringLiteral("Stammdaten");
    const QString neu = QStringLiteral("FallweiseBeschäftigt");
    const QString alt = QStringLiteral("FallweiseBeschäftigt_alt");
    TabellenDefinition tdf = TabellenDefinition::ausDatenbank(db, t);
    QString vorhanden;
    for (const auto& f : tdf.felder())
        if (vb::UCase(f.name) == vb::UCase(neu))
            vorhanden = f.name;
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
    for (const auto& f : tdf.felder())
        if (vb::UCase(f.name) == vb::UCase(QString::fromUtf8(spalte))) {
            db.ausfuehren(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Bezeichner(t), Bezeichner(f.name)));
            return;
        }
}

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
    default:
        throw DatenbankFehler(QStringLiteral("Unbekannter Anpassungsschritt %1").arg(n));
    }
}

} // namespace

bool OrdnerDBAktualisieren(Datenbank& db, int16_t gespeicherteVersion)
{
    try {
        // A step rewrites whole tables; a large page cache keeps its changes in memory until the
        // commit instead of spilling them into the file halfway.
        db.ausfuehren(QStringLiteral("PRAGMA cache_size = -262144"));
        // The version stamp needs the one row; a table without it counts as version 0 of this file.
        if (!db.wert(QStringLiteral("SELECT COUNT(*) FROM \"DBVersion\"")).toInt())
            db.ausfuehren(QStringLiteral("INSERT INTO \"DBVersion\" (\"DBVersion\") VALUES (?)"), {QVariant(gespeicherteVersion)});
    } catch (const DatenbankFehler&) {
        return false;
    }
    for (int n = 1; n <= kOrdnerDBVersion; ++n) {
        if (gespeicherteVersion >= n)
            continue;
        try {
            Transaktion t(db);
            schrittAusfuehren(db, n);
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
