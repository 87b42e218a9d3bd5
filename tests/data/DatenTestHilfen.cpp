#include "DatenTestHilfen.h"

#include <QRegularExpression>

using namespace basDatenbanken;

namespace datentest {

QString erwarteterSqlTyp(const QString& typ)
{
    if (typ == QLatin1String("Counter") || typ == QLatin1String("Integer") || typ == QLatin1String("Long") ||
        typ == QLatin1String("Yes/No"))
        return QStringLiteral("INTEGER");
    if (typ == QLatin1String("Single") || typ == QLatin1String("Double") || typ == QLatin1String("Date"))
        return QStringLiteral("REAL");
    // Text(n) and Memo end here, but so does a misspelt type name, because the comparisons above
    // are exact and case-sensitive.
    return QStringLiteral("TEXT");
}

int textGroesse(const QString& typ)
{
    static const QRegularExpression re(QStringLiteral("^Text\\((\\d+)\\)$"));
    const auto m = re.match(typ);
    // Text(25) gives 25; Memo does not match and gives 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::vector<Spalte> spaltenLesen(Datenbank& db, const QString& tabelle)
{
    std::vector<Spalte> r;
    Abfrage a(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    a.bind(tabelle).ausfuehren();
    while (a.naechste())
        r.push_back({a.wert(0).toString(), a.wert(1).toString(), a.wert(2).toInt() != 0});
    return r;
}

std::vector<std::pair<QString, QString>> indizesLesen(Datenbank& db, const QString& tabelle)
{
    std::vector<std::pair<QString, QString>> r;
    QStringList namen;
    {
        // Origin c marks indexes made by CREATE INDEX; those behind UNIQUE and PRIMARY KEY
        // constraints carry u and pk and are left out.
        Abfrage a(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"));
        a.bind(tabelle).ausfuehren();
        while (a.naechste())
            namen << a.wert(0).toString();
    }
    for (const QString& n : namen) {
        Abfrage a(db, QStringLiteral("SELECT name FROM pragma_index_info(?)"));
        a.bind(n).ausfuehren();
        QStringList spalten;
        while (a.naechste())
            spalten << a.wert(0).toString();
        // An index over two columns a and b comes out as "a,b".
        r.emplace_back(n, spalten.join(QLatin1Char(',')));
    }
    return r;
}

const std::vector<SchrittSpalte>& spaltenDerSchritte()
{
    // Steps 2, 5, 10 and 14 add no column. Steps 13 and 15 lie above version 12, so Fax, EMail and
    // the BeschäftigungNummer of Abrechnungen are missing from all old databases of versions 0 to
    // 12.
    static const std::vector<SchrittSpalte> s = {
        {1, "Lohnkonten", "Ecard"},
        {1, "Firmenstammdaten", "Gemeindekennziffer"},
        {3, "Stammdaten", "ID_Arbeitsstaette"},
        {3, "Firmenstammdaten", "ID_Arbeitsstaette"},
        {3, "AvisoDienstnehmer", "ID_Arbeitsstaette"},
        {4, "Lohnkonten", "ALVRückverrechnung2007"},
        {4, "Lohnkonten", "ProgrammVersion"},
        {6, "Lohnkonten", "WerktageUE"},
        {6, "AvisoDienstnehmer", "FallweiseBeschaeftigt"},
        {6, "Sonstiges", "MeldungenÜberELDAVersenden"},
        {6, "Lohnkonten", "VomDGÜbernommeneSVBeiträge"},
        {6, "Lohnkonten", "MehrarbeitTZPflichtig"},
        {6, "Lohnkonten", "StundenTZMehrarbeit"},
        {6, "Lohnkonten", "ProzentsatzTZMehrarbeit"},
        {6, "Stammdaten", "ProzentsatzTZMehrarbeit"},
        {6, "Sonstiges", "FinanzonlineTeilnehmerID"},
        {6, "Sonstiges", "FinanzonlineBenutzerID"},
        {6, "Sonstiges", "KommunalsteuerPerWebservice"},
        {6, "Sonstiges", "ZuletztErfassteSchwerarbeitsArt"},
        {7, "Stammdaten", "Landarbeiterkammerumlage"},
        {7, "Lohnkonten", "MVBemessungJahresüberschreitend"},
        {7, "Lohnkonten", "Landarbeiterkammerumlage"},
        {8, "Schwerarbeitszeiten", "Krankenkasse"},
        {8, "Schwerarbeitszeiten", "KontonummerKrankenkasse"},
        {9, "AvisoDienstnehmer", "Fallweise_Beschäftigungstage"},
        {11, "Lohnkonten", "Wirkliche_SVGruppe"},
        {12, "Lohnkonten", "N25a_Lfd"},
        {12, "Lohnkonten", "N25b_Lfd"},
        {12, "Lohnkonten", "N25c_Lfd"},
        {12, "Lohnkonten", "N25a_SZ"},
        {12, "Lohnkonten", "N25b_SZ"},
        {12, "Lohnkonten", "N25c_SZ"},
        {13, "Firmenstammdaten", "Fax"},
        {13, "Firmenstammdaten", "EMail"},
        {15, "Abrechnungen", "BeschäftigungNummer"},
    };
    return s;
}

namespace {

int schrittDerSpalte(const QString& tabelle, const QString& spalte)
{
    for (const auto& s : spaltenDerSchritte())
        if (tabelle == QString::fromUtf8(s.tabelle) && spalte == QString::fromUtf8(s.spalte))
            return s.schritt;
    // An unlisted column counts as step 0, which is above no version, so it is kept in every old
    // database.
    return 0;
}

} // namespace

void alteOrdnerDBAnlegen(const QString& pfad, int version)
{
    Datenbank db(pfad, Datenbank::Modus::Neu);
    Transaktion t(db);
    // Since the old layout is derived from this schema, a column added to it later also turns up
    // in old databases until spaltenDerSchritte names its step.
    for (const TabellenSchema& schema : OrdnerSchema()) {
        const QString tabelle = QString::fromUtf8(schema.name);
        if (version == 0 && (tabelle == QLatin1String("DBVersion") || tabelle == QLatin1String("Sonstiges") ||
                             tabelle == QLatin1String("Arbeitsstaetten") || tabelle == QLatin1String("Schwerarbeitszeiten")))
            continue;
        TabellenDefinition tdf(tabelle);
        for (const SpaltenDef& d : schema.spalten) {
            const QString name = QString::fromUtf8(d.name);
            // At version 5, Ecard (step 1) stays and WerktageUE (step 6) is skipped. Skipping here
            // also drops the column's index.
            if (schrittDerSpalte(tabelle, name) > version)
                continue;
            int typ = d.typ;
            if (version < 1 && name == QLatin1String("FallweiseBeschäftigt"))
                typ = dbMemo;
            FeldAnfuegen(tdf, name, typ, d.groesse, d.standardNull ? std::optional<QVariant>(0) : std::nullopt);
            // Indexes bear the name of their column. The counter mark is set inside this branch,
            // so it depends on the column having an index.
            if (d.index != IndexArt::Keiner) {
                if (d.zaehler)
                    tdf.zaehlerSetzen(name);
                tdf.indexAnfuegen(name, name, d.index == IndexArt::Primaer);
            }
        }
        // This column is not in the expected schema of Firmenstammdaten; it is added after the
        // loop and therefore stands last in the table.
        if (version < 6 && tabelle == QLatin1String("Firmenstammdaten"))
            FeldAnfuegen(tdf, QStringLiteral("ALVRückverrechnung2007"), dbDouble, 0);
        tdf.anfuegen(db);
        // The table has to exist before its row goes in. Version 0 skipped DBVersion above, so
        // such a file carries no version number at all.
        if (tabelle == QLatin1String("DBVersion"))
            db.ausfuehren(QStringLiteral("INSERT INTO DBVersion (DBVersion) VALUES (?)"), {version});
    }
    // Runs after the loop, when the tables of this version are all created, and inside the same
    // transaction.
    BeziehungStammdatenLohnkontenAnlegen(db);
    t.bestaetigen();
}

} // namespace datentest
