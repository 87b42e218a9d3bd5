/*
 * Reads and writes the outbox table through bound SQL and interprets the mark and class stored in
 * its rows. The reading functions share one column list and one row decoder, so each returns
 * complete rows. Writing comes in two layers: Vormerken and Umschreiben check for the trial copy,
 * open their own connection and confirm their own transaction, while Einfuegen, Ersetzen,
 * SatzErsetzen and Anwenden work on the caller's connection and check nothing themselves. Callers
 * of the second group therefore create a Schreibtransaktion first and confirm it after the last
 * write.
 */
#include "socialinsurance/Datenausgabe.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <array>

namespace Datenausgabe {

namespace {

// The order is a contract with zeileLesen, which reads by position: "ID" is 0, "Jahr" is 11,
// "SchwerarbeitDNNr" is 13. Insert or move a column in both places together.
const QString kSpalten = QStringLiteral(
    "\"ID\", \"Ordner\", \"Betrieb\", \"DNNummer\", \"DNName\", \"Monat\", \"Satzart\", \"Gruppe\", \"Krankenkasse\", "
    "\"Kontonummer\", \"Datensatz\", \"Jahr\", \"KZSchwerarbeit\", \"SchwerarbeitDNNr\"");

Zeile zeileLesen(const Abfrage& a)
{
    Zeile z;
    z.id = a.wert(0).toInt();
    z.ordner = int16_t(a.wert(1).toInt());
    z.betrieb = int16_t(a.wert(2).toInt());
    z.dnNummer = a.wert(3).toInt();
    z.dnName = a.wert(4).toString();
    z.monat = int16_t(a.wert(5).toInt());
    z.satzart = int16_t(a.wert(6).toInt());
    z.gruppe = a.wert(7).toInt();
    z.krankenkasse = int16_t(a.wert(8).toInt());
    z.kontonummer = a.wert(9).toString();
    z.datensatz = a.wert(10).toString();
    z.jahr = int16_t(a.wert(11).toInt());
    z.kzSchwerarbeit = int16_t(a.wert(12).toInt());
    z.schwerarbeitDNNr = a.wert(13).toInt();
    return z;
}

// Built once on first use and indexed directly by Satzart; numbers without an entry keep an empty
// text. A type above 204 needs a larger array and a higher limit in SatzartBezeichnung, otherwise
// the fill loop writes past the end.
const std::array<QString, 205>& bezeichnungen()
{
    static const std::array<QString, 205> t = [] {
        std::array<QString, 205> b;
        const struct { int s; const char* n; } namen[] = {
            {3, "Anmeldung"}, {4, "Abmeldung"}, {5, "Meldung fallweise Beschäftigter"}, {6, "Änderungsmeldung"},
            {8, "Richtigstellung Anmeldung"}, {9, "Richtigstellung Abmeldung"}, {13, "Storno Anmeldung"},
            {14, "Storno Abmeldung"}, {15, "Storno Meldung fallw. Besch."}, {16, "Sonderzahlungsmeldung"},
            {20, "Beitragsnachweisung"}, {21, "Nachtrag/Gutschrift BN"}, {23, "Storno Beitragsnachweisung"},
            {30, "Mindestangaben-Anmeldung"}, {31, "Mindestangaben-Anmeldung Storno"},
            {32, "Mindestang.-Anm. fallw. Besch."}, {33, "Mindestang.-Anm. Storno fallw. Besch."},
            {40, "Lohnzettel SV (BGN ausgesch.DN)"}, {42, "Storno Lohnzettel SV"}, {45, "Arbeitsstätten"},
            {46, "Arbeitsstätten Storno"}, {65, "Schwerarbeitsmeldung"}, {66, "Schwerarbeitsmeldung Storno"},
            {70, "Arbeits- u. Entgeltbest. für Krankengeld"}, {71, "Storno Arbeits- u.Entgeltbest Krankengeld"},
            {75, "Arbeits- u. Entgeltbest. für Wochengeld"}, {76, "Storno Arbeits- u.Entgeltbest. Wochengeld"},
            {80, "Anmeldung Familienhospiz"}, {81, "Abmeldung Familienhospiz"},
            {82, "Änderungsmeldung Familienhospiz"}, {83, "Storno Anmeldung Familienhospiz"},
            {84, "Storno Abmeldung Familienhospiz"}, {85, "Richtigstellung Anmeldung Familienhospiz"},
            {86, "Richtigstellung Abmeldung Familienhospiz"}, {200, "Lohnzettel Finanz (LZ ausgesch.DN)"},
            {201, "Lohnzettel Auslandstätigkeit"}, {202, "LZ Finanz (Jahres-LZ)"}, {203, "Mitteilungen nach § 109"},
            {204, "LZ Finanz §69(5)"},
        };
        for (const auto& n : namen)
            b[size_t(n.s)] = QString::fromUtf8(n.n);
        return b;
    }();
    return t;
}

} // namespace

// Splits at the first two "#". In "Müller#1#" they stand at 6 and 8, so the name is the first 6
// characters and the mark is 8 - 6 - 1 = 1 character, "1". Without a second "#" the whole
// remainder is the mark; text behind the second one is dropped. Without any "#", name and mark
// stay empty and listbar is false.
NameUndMarke NameTeilen(const QString& dnName)
{
    NameUndMarke n;
    const int erstes = dnName.indexOf(QLatin1Char('#'));
    if (erstes < 0)
        return n;
    n.listbar = true;
    n.name = dnName.left(erstes);
    const int zweites = dnName.indexOf(QLatin1Char('#'), erstes + 1);
    n.marke = zweites < 0 ? dnName.mid(erstes + 1) : dnName.mid(erstes + 1, zweites - erstes - 1);
    return n;
}

QString NameSetzen(const QString& name, const QString& marke)
{
    return name + QLatin1Char('#') + marke + QLatin1Char('#');
}

// Only the name is shortened; the mark is appended afterwards, so a long name can never cut it
// off.
QString NameMitMarke(const QString& name, int grenze, const QString& marke)
{
    return NameSetzen(name.left(grenze), marke);
}

// An empty result means either a waiting row or a text without "#"; use NameTeilen and its listbar
// where the difference matters.
QString MarkeLesen(const QString& dnName)
{
    return NameTeilen(dnName).marke;
}

// The limit itself is not a year: 2001 gives 2, but 2000 is returned unchanged.
int Klasse(int32_t gruppe)
{
    return gruppe > kJahresgrenze ? 2 : int(gruppe);
}

int Filterindex(int32_t gruppe)
{
    if (gruppe > kJahresgrenze)
        return 7;
    // Index 7 is taken by the yearly rows, so a stored class 7 must not reach it and gets no
    // filter.
    if (gruppe < 0 || gruppe > 13 || gruppe == 7)
        return -1;
    return int(gruppe);
}

bool Finanzamtsklasse(int32_t gruppe)
{
    return gruppe == 6 || gruppe == 8 || gruppe == 9 || gruppe == 12;
}

basKrankenkassen::MeldungsklasseDaten Schreibklasse(int32_t gruppe)
{
    // Tax-office classes are tested first because Klasse would hand back 8, 9 or 12 unchanged and
    // so pick a different entry than class 6.
    if (Finanzamtsklasse(gruppe))
        return basKrankenkassen::Meldungsklasse(6);
    return basKrankenkassen::Meldungsklasse(Klasse(gruppe));
}

QString SatzartBezeichnung(int satzart)
{
    // The bounds match the table's 205 entries and must be tested before the cast, which would
    // turn a negative number into a huge index.
    if (satzart < 0 || satzart > 204)
        return {};
    return bezeichnungen()[size_t(satzart)];
}

// What a mark means depends on the class. In class 1 the comparison is by text, so "2", "10" and
// also "S" count as sent; in class 2 "S" has the numeric value 0 and the row stays unsent. Class 6
// accepts exactly "1" or "3", so "2" is still open there. Class 13 ignores the mark, and classes
// not named here never count as sent.
bool Versandt(const Zeile& z)
{
    const QString marke = NameTeilen(z.dnName).marke;
    if (z.gruppe == 1)
        return !marke.isEmpty() && marke >= QStringLiteral("1");
    if (z.gruppe == 6)
        return marke == QStringLiteral("1") || marke == QStringLiteral("3");
    if (z.gruppe == 2 || z.gruppe == 11 || z.gruppe > kJahresgrenze)
        return vb::Val(marke) > 0;
    if (z.gruppe == 13)
        return z.kzSchwerarbeit == 2;
    return false;
}

std::vector<Zeile> Lesen(Datenbank& db, std::optional<int16_t> nurOrdner)
{
    // The ID as last key gives rows that agree in all other sort columns a fixed order between
    // calls.
    const QString ordnung = QStringLiteral(
        " ORDER BY \"Ordner\", \"Satzart\", \"DNName\", \"Krankenkasse\", \"Kontonummer\", \"ID\"");
    Abfrage a(db, QStringLiteral("SELECT ") + kSpalten + QStringLiteral(" FROM \"Datenausgabe\"")
                      + (nurOrdner ? QStringLiteral(" WHERE \"Ordner\" = ?") : QString()) + ordnung);
    if (nurOrdner)
        a.bind(int(*nurOrdner));
    a.ausfuehren();
    std::vector<Zeile> zeilen;
    while (a.naechste())
        zeilen.push_back(zeileLesen(a));
    return zeilen;
}

// One statement is prepared and run once per ID, which keeps the order of the input; an ID listed
// twice returns its row twice.
std::vector<Zeile> LesenNachIds(Datenbank& db, const std::vector<int32_t>& ids)
{
    std::vector<Zeile> zeilen;
    zeilen.reserve(ids.size());
    Abfrage a(db, QStringLiteral("SELECT ") + kSpalten + QStringLiteral(" FROM \"Datenausgabe\" WHERE \"ID\" = ?"));
    for (int32_t id : ids) {
        a.bind(id).ausfuehren();
        if (a.naechste())
            zeilen.push_back(zeileLesen(a));
        // Ends the current result so that the statement can be bound again for the next ID.
        a.beenden();
    }
    return zeilen;
}

void KopiePruefen()
{
    if (gInKopie)
        throw OrvMeldung(QString::fromUtf8(kKopieVerboten), vb::vbCritical);
}

std::vector<Zeile> WartendeZeilen(Datenbank& db, const Wartesuche& s)
{
    std::vector<Zeile> zeilen;
    // No types means no rows here, unlike in Suchen, where an empty list lifts the condition.
    if (s.satzarten.empty())
        return zeilen;
    QString sql = QStringLiteral("SELECT ") + kSpalten
                  + QStringLiteral(" FROM \"Datenausgabe\" WHERE \"Ordner\" = ? AND \"Betrieb\" = ? AND \"DNNummer\" = ? "
                                   "AND \"Gruppe\" = ? AND \"DNName\" = ? AND \"Satzart\" IN (");
    // Values are bound by position, so this order must follow the placeholders in the text above,
    // and later conditions must append text and value in step.
    QVariantList werte{int(s.ordner), int(s.betrieb), s.dnNummer, s.gruppe, s.dnName};
    // Adds one placeholder per type: three types give "?, ?, ?".
    for (size_t i = 0; i < s.satzarten.size(); ++i) {
        sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        werte << int(s.satzarten[i]);
    }
    sql += QLatin1Char(')');
    if (!s.satzausschnitt.isEmpty()) {
        sql += QStringLiteral(" AND substr(\"Datensatz\", ?, ?) = ?");
        werte << s.ausschnittAb << int(s.satzausschnitt.size()) << s.satzausschnitt;
    }
    sql += QStringLiteral(" ORDER BY \"ID\"");
    Abfrage a(db, sql);
    a.bind(werte).ausfuehren();
    while (a.naechste())
        zeilen.push_back(zeileLesen(a));
    return zeilen;
}

// Builds the WHERE clause from the fields that are set, appending each condition and its value in
// the same step so that positions agree. The folder is always a condition. All conditions are
// joined by AND, so satzart together with satzarten finds only rows that satisfy both.
std::vector<Zeile> Suchen(Datenbank& db, const Auswahl& aw)
{
    QString sql = QStringLiteral("SELECT ") + kSpalten + QStringLiteral(" FROM \"Datenausgabe\" WHERE \"Ordner\" = ?");
    QVariantList werte{int(aw.ordner)};
    if (aw.satzart) {
        sql += QStringLiteral(" AND \"Satzart\" = ?");
        werte << int(*aw.satzart);
    }
    if (aw.gruppe) {
        sql += QStringLiteral(" AND \"Gruppe\" = ?");
        werte << *aw.gruppe;
    }
    if (aw.krankenkasse) {
        sql += QStringLiteral(" AND \"Krankenkasse\" = ?");
        werte << int(*aw.krankenkasse);
    }
    if (aw.kontonummer) {
        sql += QStringLiteral(" AND \"Kontonummer\" = ?");
        werte << *aw.kontonummer;
    }
    if (aw.monat) {
        sql += QStringLiteral(" AND \"Monat\" = ?");
        werte << int(*aw.monat);
    }
    if (aw.jahr) {
        sql += QStringLiteral(" AND \"Jahr\" = ?");
        werte << int(*aw.jahr);
    }
    if (!aw.satzarten.empty()) {
        sql += QStringLiteral(" AND \"Satzart\" IN (");
        for (size_t i = 0; i < aw.satzarten.size(); ++i) {
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            werte << int(aw.satzarten[i]);
        }
        sql += QLatin1Char(')');
    }
    // A fixed condition without a bound value; combined with a month of 1 or more it can match
    // nothing.
    if (aw.monatUnter1)
        sql += QStringLiteral(" AND \"Monat\" < 1");
    sql += QStringLiteral(" ORDER BY \"ID\"");
    Abfrage a(db, sql);
    a.bind(werte).ausfuehren();
    std::vector<Zeile> zeilen;
    while (a.naechste())
        zeilen.push_back(zeileLesen(a));
    return zeilen;
}

// The target is the id parameter, bound last for the WHERE clause; z.id is not used. Fields left
// at their defaults in z overwrite the stored values too, so pass a complete row.
void Ersetzen(Datenbank& db, int32_t id, const Zeile& z)
{
    Abfrage a(db, QStringLiteral("UPDATE \"Datenausgabe\" SET \"Ordner\" = ?, \"Betrieb\" = ?, \"DNNummer\" = ?, "
                                 "\"DNName\" = ?, \"Monat\" = ?, \"Satzart\" = ?, \"Gruppe\" = ?, \"Krankenkasse\" = ?, "
                                 "\"Kontonummer\" = ?, \"Datensatz\" = ?, \"Jahr\" = ?, \"KZSchwerarbeit\" = ?, "
                                 "\"SchwerarbeitDNNr\" = ? WHERE \"ID\" = ?"));
    a.bind({int(z.ordner), int(z.betrieb), z.dnNummer, z.dnName, int(z.monat), int(z.satzart), z.gruppe,
            int(z.krankenkasse), z.kontonummer, z.datensatz, int(z.jahr), int(z.kzSchwerarbeit), z.schwerarbeitDNNr, id})
        .ausfuehren();
}

// The name column is not touched, so the row keeps its mark; a caller that wants it to wait again
// has to change that separately.
void SatzErsetzen(Datenbank& db, int32_t id, int16_t satzart, const QString& datensatz)
{
    Abfrage a(db, QStringLiteral("UPDATE \"Datenausgabe\" SET \"Satzart\" = ?, \"Datensatz\" = ? WHERE \"ID\" = ?"));
    a.bind({int(satzart), datensatz, id}).ausfuehren();
}

// The trial-copy check comes before the database is opened, so a refused call has no effect.
int32_t Vormerken(const Zeile& z)
{
    KopiePruefen();
    Datenbank db(gVerbindungAllgemeinDB);
    Transaktion t(db);
    const int32_t id = Einfuegen(db, z);
    t.bestaetigen();
    return id;
}

int32_t Einfuegen(Datenbank& db, const Zeile& z)
{
    Abfrage a(db, QStringLiteral("INSERT INTO \"Datenausgabe\" (\"Ordner\", \"Betrieb\", \"DNNummer\", \"DNName\", \"Monat\", "
                                 "\"Satzart\", \"Gruppe\", \"Krankenkasse\", \"Kontonummer\", \"Datensatz\", \"Jahr\", "
                                 "\"KZSchwerarbeit\", \"SchwerarbeitDNNr\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    a.bind({int(z.ordner), int(z.betrieb), z.dnNummer, z.dnName, int(z.monat), int(z.satzart), z.gruppe,
            int(z.krankenkasse), z.kontonummer, z.datensatz, int(z.jahr), int(z.kzSchwerarbeit), z.schwerarbeitDNNr})
        .ausfuehren();
    // Read from the same query object right after the insert, so it belongs to this row.
    return a.letzteId().toInt();
}

// Prepares the four statements once and reuses them for the whole list. Each field that is set
// runs its own UPDATE: Satzart 23 with "##" takes two, and only the caller's transaction keeps
// them together. An unset field leaves its column alone, whereas a field set to 0 or to an empty
// text is written.
void Anwenden(Datenbank& db, const std::vector<Aenderung>& aenderungen)
{
    Abfrage loeschen(db, QStringLiteral("DELETE FROM \"Datenausgabe\" WHERE \"ID\" = ?"));
    Abfrage satzart(db, QStringLiteral("UPDATE \"Datenausgabe\" SET \"Satzart\" = ? WHERE \"ID\" = ?"));
    Abfrage name(db, QStringLiteral("UPDATE \"Datenausgabe\" SET \"DNName\" = ? WHERE \"ID\" = ?"));
    Abfrage kz(db, QStringLiteral("UPDATE \"Datenausgabe\" SET \"KZSchwerarbeit\" = ? WHERE \"ID\" = ?"));
    for (const Aenderung& x : aenderungen) {
        // Deletion wins: other fields set in the same entry are ignored.
        if (x.loeschen) {
            loeschen.bind(x.id).ausfuehren();
            continue;
        }
        if (x.satzart)
            satzart.bind({int(*x.satzart), x.id}).ausfuehren();
        if (x.dnName)
            name.bind({*x.dnName, x.id}).ausfuehren();
        if (x.kzSchwerarbeit)
            kz.bind({int(*x.kzSchwerarbeit), x.id}).ausfuehren();
    }
}

void Umschreiben(const std::vector<Aenderung>& aenderungen)
{
    // Checked before the empty test, so the trial copy is refused even when there is nothing to
    // change.
    KopiePruefen();
    if (aenderungen.empty())
        return;
    Datenbank db(gVerbindungAllgemeinDB);
    Transaktion t(db);
    Anwenden(db, aenderungen);
    t.bestaetigen();
}

Schreibtransaktion::Schreibtransaktion(Datenbank& db)
{
    // Must stay ahead of creating the transaction: in the trial copy the constructor throws and
    // none is begun.
    KopiePruefen();
    m_t = std::make_unique<Transaktion>(db);
}

// Defined here because the header only forward-declares Transaktion, and unique_ptr needs the
// complete type to destroy it.
Schreibtransaktion::~Schreibtransaktion() = default;

// Call it after the last write; work not confirmed when the object is destroyed is rolled back.
void Schreibtransaktion::bestaetigen()
{
    m_t->bestaetigen();
}

} // namespace Datenausgabe
