// The data conversions of the folder upgrade: the year entries of 2005, the commuter allowances
// of three statutory changes and the table of workplaces. They run inside the transaction of the
// calling step and throw on any error, which rolls the step back.
#include "data/basDatenbanken.h"

#include "Grundlagen/basLohn.h"
#include "platform/vb.h"

#include <array>
#include <utility>

namespace basDatenbanken {

namespace {

// Elements 0 to n, each followed by the separator.
QString verbinden(const QStringList& elemente, int n, const QString& trenner)
{
    return basLohn::FelderVerbinden(elemente, n, trenner);
}

// Null becomes an empty string, so callers can treat missing and empty columns alike.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool ohneEcard(const QVariant& svGruppe)
{
    // Employees of these groups (and without a group) get no e-card entry.
    const int g = svGruppe.isNull() ? 0 : svGruppe.toInt();
    // A null group counts as 0 and is therefore excluded, just like a stored 0.
    return g == 0 || g == 28 || g == 29 || g == 37 || g == 38;
}

// Bounds-checked access that throws for a missing index. Some callers discard the result and use
// the call purely as a check before they write to that index.
QString feld(const QStringList& felder, int i, const QString& was)
{
    if (i >= felder.size())
        throw DatenbankFehler(QStringLiteral("Der Eintrag \"%1\" hat zu wenige Felder.").arg(was));
    return felder[i];
}

using Ersetzung = std::pair<float, float>;

// Each pair holds the old amount and its replacement. The new amounts are collected while reading
// and written once the query is closed, so no update touches the table while it is being read.
// Amounts not found in the table stay as they are.
void pendlerfreibetragErsetzen(Datenbank& db, const std::array<Ersetzung, 7>& tabelle)
{
    std::vector<std::pair<qlonglong, float>> neu;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Pendlerfreibetrag\" FROM \"Stammdaten\" WHERE \"Pendlerfreibetrag\" > ?"));
        a.bind(10).ausfuehren();
        while (a.naechste()) {
            // The allowance is a Single: the stored amount is compared exactly in that precision.
            const float gespeichert = static_cast<float>(a.wert(1).toDouble());
            // 0 marks "no match"; the test for more than 10 below then drops the row.
            float betrag = 0;
            for (const auto& [alt, ersatz] : tabelle)
                if (gespeichert == alt) {
                    betrag = ersatz;
                    break;
                }
            if (betrag > 10 && betrag != gespeichert)
                neu.emplace_back(a.wert(0).toLongLong(), betrag);
        }
    }
    for (const auto& [id, betrag] : neu)
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Pendlerfreibetrag\" = ? WHERE \"ID\" = ?"),
                      {QVariant(static_cast<double>(betrag)), QVariant(id)});
}

} // namespace

void PendlerfreibetragAnpassenV2(Datenbank& db)
{
    // The amounts are multiples of 0.25, which a float holds exactly, so the equality test finds
    // them without a tolerance.
    pendlerfreibetragErsetzen(db, {{{20.25f, 22.5f}, {37.5f, 41.25f}, {74.25f, 81.75f}, {81.f, 89.25f},
                                    {111.f, 122.25f}, {141.f, 155.25f}, {201.75f, 222.f}}});
}

void PendlerfreibetragAnpassenV5(Datenbank& db)
{
    // The old amounts here are the new ones of V2, so V2 has to run first: a stored 20.25 becomes
    // 22.5 there and 24.75 here. Without V2, 20.25 would match nothing and stay.
    pendlerfreibetragErsetzen(db, {{{22.5f, 24.75f}, {41.25f, 45.5f}, {81.75f, 90.f}, {89.25f, 98.25f},
                                    {122.25f, 134.5f}, {155.25f, 171.f}, {222.f, 244.25f}}});
}

// Continues the chain with the results of V5 as old amounts, for example 24.75 to 28.5. It has to
// run after V5.
void PendlerfreibetragAnpassenV10(Datenbank& db)
{
    pendlerfreibetragErsetzen(db, {{{24.75f, 28.5f}, {45.5f, 52.5f}, {90.f, 103.5f}, {98.25f, 113.f},
                                    {134.5f, 154.75f}, {171.f, 196.75f}, {244.25f, 281.f}}});
}

// ---------------------------------------------------------------------------------------------

void ArbeitsstaettenAusQuelle(Datenbank& db, const ArbeitsstaettenQuelle& quelle)
{
    // Rows are buffered because the loop below updates the same table. The rowid addresses a row
    // without needing to know the key column of the source table.
    struct Zeile {
        qlonglong rowid;
        QVariant plz;
        QVariant ort;
    };
    std::vector<Zeile> zeilen;
    {
        QString sql = QStringLiteral("SELECT rowid, %1, %2 FROM %3")
                          .arg(Bezeichner(quelle.plzSpalte), Bezeichner(quelle.ortSpalte), Bezeichner(quelle.tabelle));
        // The condition goes into the statement as raw SQL, so it must be a complete expression
        // with its column names already quoted. An empty one selects every row.
        if (!quelle.bedingung.isEmpty())
            sql += QStringLiteral(" WHERE ") + quelle.bedingung;
        // The fixed order decides which row creates a workplace first, and so the order in which
        // new workplaces are inserted.
        sql += QStringLiteral(" ORDER BY rowid");
        Abfrage a(db, sql);
        a.ausfuehren();
        while (a.naechste())
            zeilen.push_back({a.wert(0).toLongLong(), a.wert(1), a.wert(2)});
    }
    const QString setzen = QStringLiteral("UPDATE %1 SET \"ID_Arbeitsstaette\" = ? WHERE rowid = ?").arg(Bezeichner(quelle.tabelle));
    for (const Zeile& z : zeilen) {
        const QString ort = text(z.ort);
        // Without a place there is no workplace; the row's ID_Arbeitsstaette is left untouched.
        if (ort.isEmpty())
            continue;
        // Postcode and place are bound values, so any character in a place name is matched as it
        // stands; the comparison ignores letter case through the columns' collation.
        const QString plz = text(z.plz);
        // If several workplaces share postcode and place, the one with the lowest ID is taken.
        QVariant id = db.wert(QStringLiteral("SELECT \"ID\" FROM \"Arbeitsstaetten\" WHERE \"PLZ\" = ? AND \"Ort\" = ? ORDER BY \"ID\" LIMIT 1"),
                              {plz, ort});
        if (!id.isValid()) {
            // The place also serves as the political municipality, and the municipality code
            // starts at 0. Later rows with the same postcode and place find this record instead of
            // inserting another.
            Abfrage neu(db, QStringLiteral(
                                "INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"HausNrBis\", \"Stiege\", \"TuerTop\", "
                                "\"PLZ\", \"Ort\", \"Gemeindekennziffer\", \"PolitischeGemeinde\") VALUES ('', '', '', '', '', ?, ?, 0, ?)"));
            neu.bind({plz, ort, ort}).ausfuehren();
            id = neu.letzteId();
        }
        db.ausfuehren(setzen, {id, QVariant(z.rowid)});
    }
}

void ArbeitsstaettenAufbauen(Datenbank& db)
{
    // Sample employees (9900 to 9999) and the rows beyond the firms do not make workplaces.
    ArbeitsstaettenAusQuelle(db, {QStringLiteral("Stammdaten"), QStringLiteral("PLZArbeitsort"), QStringLiteral("Arbeitsort"),
                                  QStringLiteral("\"DNNummer\" < 9900")});
    ArbeitsstaettenAusQuelle(db, {QStringLiteral("Firmenstammdaten"), QStringLiteral("PLZArbeitsort"), QStringLiteral("Arbeitsort"),
                                  QStringLiteral("\"ID\" < 21")});
    // No condition here: every row with a place is linked, reusing workplaces made by the two
    // calls above.
    ArbeitsstaettenAusQuelle(db, {QStringLiteral("AvisoDienstnehmer"), QStringLiteral("PLZBeschäftigungsort"),
                                  QStringLiteral("Beschäftigungsort"), QString()});
}

// ---------------------------------------------------------------------------------------------

namespace {

// The year entries are nested text: "#" ends an entry, "+" separates its fields, ">" ends a person
// record within field 7, and "<" separates the fields of a person.
const QString kPlus = QStringLiteral("+");
const QString kRaute = QStringLiteral("#");

// Builds three person records, each closed by ">". The first is the employee, as in "Muster
// Eva<123<1<11<>". The second, "<0<<", is a placeholder that splits into four fields, which is
// what krankenscheinUebernehmen needs to fill in a relative.
QString personenliste(const QVariant& zuname, const QVariant& vorname, const QVariant& versicherungsnummer)
{
    return text(zuname) + QLatin1Char(' ') + text(vorname) + QLatin1Char('<') + text(versicherungsnummer) +
           QStringLiteral("<1<11<><<0<<><<0<<>");
}

// The year entries of one employee with the entry of 2005 carrying his person list.
QString eintragungen2005(const QString& e, const QString& personen)
{
    const QStringList p = vb::Split(e, kRaute);
    // The text ends with "#", so the last element of the split is the empty rest and this index
    // equals the number of entries.
    const int letzter = static_cast<int>(p.size()) - 1;
    // If 2005 occurs more than once, the last such entry is the one changed.
    int k = -1;
    for (int i = 0; i < letzter; ++i)
        if (p[i].size() > 5 && vb::Split(p[i], kPlus).value(0) == QLatin1String("2005"))
            k = i;
    if (k >= 0) {
        QStringList felder = vb::Split(p[k], kPlus);
        // Ensures that field 7 exists before it is overwritten.
        feld(felder, 7, p[k]);
        felder[7] = personen;
        QStringList q = p;
        q[k] = verbinden(felder, 8, kPlus);
        return verbinden(q, letzter - 1, kRaute);
    }
    // Entries exist but none for 2005: the new one takes the slot of the empty rest and copies
    // field 5 from the entry before it. "2004+a+b+c+d+e+f+g+#" gains "2005+0+0+0+0+e+0+", the
    // person list and "++#".
    if (e.size() > 5) {
        if (letzter < 1)
            throw DatenbankFehler(QStringLiteral("Die Jahreseintragungen \"%1\" haben keinen Eintrag.").arg(e));
        const QStringList vorher = vb::Split(p[letzter - 1], kPlus);
        const QStringList felder = {QStringLiteral("2005"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                    QStringLiteral("0"), feld(vorher, 5, p[letzter - 1]), QStringLiteral("0"), personen, QString()};
        QStringList q = p;
        q[letzter] = verbinden(felder, 8, kPlus);
        return verbinden(q, letzter, kRaute);
    }
    // No usable entries yet: the result is a single 2005 entry, with "<<<>" in field 5 as there is
    // no predecessor to copy from.
    const QStringList felder = {QStringLiteral("2005"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("<<<>"), QStringLiteral("0"), personen, QString()};
    return verbinden(felder, 8, kPlus) + kRaute;
}

// A stored sick note of the form "#2...#...#...#G": the relative in the second person record.
void krankenscheinUebernehmen(Datenbank& db, const QString& diverses)
{
    if (!diverses.startsWith(QLatin1String("#2")))
        return;
    const QStringList el = vb::Split(diverses, kRaute);
    if (el.size() != 5 || el[4] != QLatin1String("G"))
        return;
    // The last four characters of the first part are the employee number: "#20123#..." gives
    // "0123" and so 123.
    const int dn = static_cast<int>(vb::Val(el[1].right(4)));
    QVariant id, eintragungen;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"JahresüberschreitendeEintragungen\", \"SVGruppe\" FROM \"Stammdaten\" "
                                     "WHERE \"DNNummer\" = ? ORDER BY \"ID\" LIMIT 1"));
        a.bind(dn).ausfuehren();
        // An unknown employee, or one whose group gets no e-card entry, is skipped silently.
        if (!a.naechste() || ohneEcard(a.wert(2)))
            return;
        id = a.wert(0);
        eintragungen = a.wert(1);
    }
    const QString e = text(eintragungen);
    QStringList p = vb::Split(e, kRaute);
    const int letzter = static_cast<int>(p.size()) - 1;
    for (int i = 0; i < letzter; ++i) {
        QStringList felder = vb::Split(p[i], kPlus);
        if (felder.value(0) != QLatin1String("2005"))
            continue;
        // Element 0 is the employee and element 1 the relative. The checks on indices 1 and 3
        // throw before anything is written if the stored list is too short.
        QStringList personen = vb::Split(feld(felder, 7, p[i]), QStringLiteral(">"));
        QStringList satz = vb::Split(feld(personen, 1, felder[7]), QStringLiteral("<"));
        feld(satz, 3, personen[1]);
        // The first character of both parts is dropped; at most 40 characters of the name and 10
        // of the number are kept.
        satz[0] = el[2].mid(1, 40);
        satz[1] = el[3].mid(1, 10);
        satz[2] = QStringLiteral("1");
        satz[3] = QStringLiteral("11");
        // The record gets the same shape as the employee's own, "name<number<1<11<". A later note
        // for the same employee overwrites it, so the last one in ID order remains.
        personen[1] = verbinden(satz, 3, QStringLiteral("<"));
        felder[7] = verbinden(personen, 2, QStringLiteral(">"));
        p[i] = verbinden(felder, 8, kPlus);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"JahresüberschreitendeEintragungen\" = ? WHERE \"ID\" = ?"),
                      {verbinden(p, letzter - 1, kRaute), id});
        return;
    }
}

} // namespace

// Two passes whose order matters: the first gives each eligible employee a 2005 entry with a fresh
// person list, the second puts the relatives from the sick notes into it. Reversed, the first pass
// would wipe the relatives out again.
void Umstellung2005(Datenbank& db)
{
    std::vector<std::pair<QVariant, QString>> neu;
    {
        Abfrage a(db, QStringLiteral("SELECT \"ID\", \"SVGruppe\", \"Vorname\", \"Zuname\", \"Versicherungsnummer\", "
                                     "\"JahresüberschreitendeEintragungen\" FROM \"Stammdaten\" ORDER BY \"ID\""));
        a.ausfuehren();
        while (a.naechste()) {
            if (ohneEcard(a.wert(1)))
                continue;
            neu.emplace_back(a.wert(0), eintragungen2005(text(a.wert(5)), personenliste(a.wert(3), a.wert(2), a.wert(4))));
        }
    }
    for (const auto& [id, e] : neu)
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"JahresüberschreitendeEintragungen\" = ? WHERE \"ID\" = ?"), {e, id});

    // Read completely before processing, since every note may run its own query and update.
    QStringList scheine;
    {
        Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" ORDER BY \"ID\""));
        a.ausfuehren();
        while (a.naechste())
            scheine << text(a.wert(0));
    }
    for (const QString& d : scheine)
        krankenscheinUebernehmen(db, d);
}

} // namespace basDatenbanken
