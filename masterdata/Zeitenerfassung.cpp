/*
 * Holds the rules for captured times and the access to the "Zeiten" table: names and pick lists of
 * the pay types, checks of days and employment, the year a claim counts for, and saving, copying,
 * deleting and summing rows. One column list serves reads and inserts, and the functions that fill
 * and read a row follow it by position, so a new column has to go into all of them at the same
 * place. Each public function that changes data opens a Schreibvorgang and confirms it as its last
 * step, so an exception before that leaves the change unconfirmed.
 */
#include "masterdata/Zeitenerfassung.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "platform/vb.h"

namespace Zeitenerfassung {

namespace {

// Indexed by number minus kErsteFesteLohnart. The empty entry holds the place of an unused number;
// removing it would shift all names after it.
constexpr const char* kFest[] = {
    "Normalstunden",    "Mehrarbeit",       "ÜbStd. 50%",      "ÜbStd. 100% pfl.", "ÜbStd. 200% pfl.",
    "ÜbStd. 100% frei", "ÜbStd. 200% frei", "So.ÜbStd.",       "",                 "Zeitausgleich",
    "Krankheit",        "Unfall",           "Arzt/Behörden",   "Urlaub",           "Akontozahlung",
    "Teilentgelt",      "Mehrarb. TZ"};

QString zweistellig(int n) { return vb::Format(n, QStringLiteral("00")); }

// The columns of a row in the order of the INSERT and of the reads.
const QString kSpalten = QStringLiteral(
    "\"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", \"DNNummer\", \"BeschäftigungNummer\", "
    "\"Kostenträger\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", \"Abrechnung\"");

// Must match kSpalten in order and number. The ID is not part of it: an INSERT gets a new one, and
// the UPDATE appends it for its WHERE.
QVariantList werte(const Zeile& z)
{
    return {z.jahr, z.monat, z.jahrAnsprueche, z.betrieb, z.dnNummer, z.beschaeftigungNummer,
            z.kostentraeger, z.lohnart, z.vonTag, z.bisTag, z.menge, z.abrechnung};
}

// Expects the ID in front of kSpalten, hence position 0 for the ID and 1 to 12 for the rest.
Zeile zeileAus(const Abfrage& a)
{
    Zeile z;
    z.id = a.wert(0).toInt();
    z.jahr = a.wert(1).toInt();
    z.monat = a.wert(2).toInt();
    z.jahrAnsprueche = a.wert(3).toInt();
    z.betrieb = a.wert(4).toInt();
    z.dnNummer = a.wert(5).toInt();
    z.beschaeftigungNummer = a.wert(6).toInt();
    z.kostentraeger = a.wert(7).toInt();
    z.lohnart = a.wert(8).toInt();
    z.vonTag = a.wert(9).toInt();
    z.bisTag = a.wert(10).toInt();
    // Menge is a single-precision column: read it back as the two decimals it was typed with.
    z.menge = vb::RundenGerade(a.wert(11).toDouble() * 100.0) / 100.0;
    z.abrechnung = a.wert(12).toInt();
    return z;
}

// Opens no Schreibvorgang of its own, so that a caller can put many inserts under one. An ID
// already in `z` is ignored; the new one is returned.
int einfuegen(Datenbank& db, const Zeile& z)
{
    Abfrage a(db, QStringLiteral("INSERT INTO \"Zeiten\" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kSpalten));
    a.bind(werte(z)).ausfuehren();
    return a.letzteId().toInt();
}

// The callers run this before they open their Schreibvorgang, so a wrong month ends the call
// without any database work.
void monatPruefen(int monat)
{
    if (monat < 1 || monat > 12)
        throw OrvFehler(QStringLiteral("Für das Monat %1 können keine Zeiten gespeichert werden.").arg(monat));
}

} // namespace

QString FesteLohnart(int nummer)
{
    if (nummer < kErsteFesteLohnart || nummer > kLetzteFesteLohnart)
        return {};
    return QString::fromUtf8(kFest[nummer - kErsteFesteLohnart]);
}

// The result is indexed by pay type number. Without a catalogue the free numbers below
// kErsteFesteLohnart get empty names, and LohnartenlisteBilden leaves such numbers out.
Lohnartnamen LohnartnamenBilden(const std::function<QString(int)>& katalog)
{
    Lohnartnamen n;
    for (int i = 1; i < kErsteFesteLohnart; ++i)
        n[size_t(i)] = katalog ? katalog(i) : QString();
    for (int i = kErsteFesteLohnart; i <= kLetzteFesteLohnart; ++i)
        n[size_t(i)] = FesteLohnart(i);
    return n;
}

Stammwerte StammwerteLesen(Datenbank& db)
{
    Stammwerte s;
    // One entry more than the highest number, so that a number is its own index. Numbers missing
    // in the tables keep these empty defaults.
    s.vorschlaege.assign(kHoechsteDNNummer + 1, Vorschlag{});
    s.kostentraeger.assign(kHoechsteDNNummer + 1, QString());
    {
        // The block ends this reader before the next one is opened.
        Zeilenleser k(db, QStringLiteral("SELECT \"Nummer\", \"Bezeichnung\" FROM \"Kostenträger\" WHERE \"Nummer\" < 10000"));
        QString puffer;
        while (k.naechste()) {
            const qint64 nr = k.ganzzahl(0);
            // The number is checked while still 64 bits wide, before it becomes an index.
            if (nr >= 0 && nr <= kHoechsteDNNummer)
                s.kostentraeger[size_t(nr)] = k.art(1) == Zeilenleser::Art::Null ? QString() : k.text(1, puffer).toString();
        }
    }
    Zeilenleser z(db, QStringLiteral("SELECT \"DNNummer\", \"BasisMehrarbeit\", \"BasisÜberstunden\", "
                                     "\"SonstigeÜberstunden\", \"VorschlägeLohnarten\" FROM \"Stammdaten\""));
    QString puffer;
    while (z.naechste()) {
        const qint64 nr = z.ganzzahl(0);
        // A number outside the table is skipped instead of ending the whole read.
        if (nr < 0 || nr > kHoechsteDNNummer)
            continue;
        Vorschlag& v = s.vorschlaege[size_t(nr)];
        v.mehrarbeit = z.zahl(1) != 0;
        v.ueberstunden = z.zahl(2) != 0;
        v.sonstige = z.zahl(3) != 0;
        v.lohnarten = z.art(4) == Zeilenleser::Art::Null ? QString() : z.text(4, puffer).toString();
    }
    return s;
}

// 0 marks heading lines in `nummern`, so it must not be found as a pay type.
bool Lohnartenliste::enthaelt(int lohnart) const
{
    return lohnart > 0 && std::find(nummern.begin(), nummern.end(), lohnart) != nummern.end();
}

// `nummern` runs parallel to `zeilen`: entry i is the pay type of line i. Both helpers below add
// to both lists, and anything new has to do the same, or a chosen line would give the wrong
// number.
Lohnartenliste LohnartenlisteBilden(const Vorschlag& v, const Lohnartnamen& namen, int svGruppe)
{
    Lohnartenliste l;
    QString hinweise;
    auto add = [&l, &namen](int nr) {
        l.zeilen << zweistellig(nr) + u'\t' + namen[size_t(nr)];
        l.nummern.push_back(nr);
    };
    auto ueberschrift = [&l](const QString& text) {
        // A heading takes two lines, a blank one and the text, and therefore two zeros.
        l.zeilen << QString() << u'\t' + text;
        l.nummern.push_back(0);
        l.nummern.push_back(0);
    };
    std::array<bool, kErsteFesteLohnart> vorgeschlagen{};
    for (int i = 0; i < 11; ++i) {
        // The proposals are a string of two-digit numbers without separators: "0512" gives 5 and
        // 12. Past the end of the string the piece is empty and counts as 0, which the next line
        // drops.
        const int nr = int(vb::Val(v.lohnarten.mid(i * 2, 2)));
        if (nr > 0 && nr < kErsteFesteLohnart)
            vorgeschlagen[size_t(nr)] = true;
    }
    add(60);
    if (v.mehrarbeit)
        add(61);
    if (v.ueberstunden || v.sonstige) {
        if (v.ueberstunden)
            for (int nr = 62; nr <= 66; ++nr)
                add(nr);
        if (v.sonstige)
            add(67);
    } else {
        // Only when both overtime bases are missing; one of them is enough to suppress the hint.
        hinweise += QStringLiteral(", keine ÜbSt.-Basis");
    }
    if (!v.mehrarbeit)
        hinweise += QStringLiteral(", keine Mehrarbeit-Basis");
    // 68 is left out; its name is the empty one in kFest.
    for (int nr = 69; nr <= 76; ++nr)
        add(nr);
    std::array<bool, kErsteFesteLohnart> verwendet{};
    bool erste = true;
    for (int nr = 1; nr < kErsteFesteLohnart; ++nr) {
        if (namen[size_t(nr)].isEmpty() || !vorgeschlagen[size_t(nr)])
            continue;
        // The heading is added with the first hit, so a group without pay types gets none.
        if (erste)
            ueberschrift(QStringLiteral("verwendete Lohnarten:"));
        erste = false;
        add(nr);
        verwendet[size_t(nr)] = true;
    }
    erste = true;
    for (int nr = 1; nr < kErsteFesteLohnart; ++nr) {
        // What the first group already lists is skipped, so each named pay type appears once.
        if (namen[size_t(nr)].isEmpty() || verwendet[size_t(nr)])
            continue;
        if (erste)
            ueberschrift(QStringLiteral("sonstige Lohnarten:"));
        erste = false;
        add(nr);
    }
    if (svGruppe > 29)
        hinweise += QStringLiteral(", Krankheit, Unfall, Arzt/Beh. nur für Ansprüche-Verwaltung");
    // Every hint begins with ", ", so the first two characters go. Without any hint the text stays
    // empty.
    l.hinweise = hinweise.mid(2);
    return l;
}

// The claim year begins on the anniversary of the entry date. With entry on 15 April, a row from
// 10 April still belongs to the year before, one from 15 April to the current year. Without a
// valid entry date the calendar year is used.
int JahrAnspruecheErmitteln(int jahr, int monat, int vonTag, const QDate& eintritt)
{
    if (!eintritt.isValid())
        return jahr;
    if (eintritt.month() > monat || (eintritt.month() == monat && eintritt.day() > vonTag))
        return jahr - 1;
    return jahr;
}

// Only the pay types named in the switch have a claim year; 73 follows the leave setting, the
// others the sickness setting. The 0 for all the rest is also what Uebernehmen looks for when it
// picks rows to copy.
int JahrAnsprueche(int lohnart, int jahr, int monat, int vonTag, const QDate& eintritt, bool krankheitKalenderjahr,
                   bool urlaubKalenderjahr)
{
    bool kalenderjahr = false;
    switch (lohnart) {
    case 73:
        kalenderjahr = urlaubKalenderjahr;
        break;
    case 70:
    case 71:
    case 72:
    case 75:
        kalenderjahr = krankheitKalenderjahr;
        break;
    default:
        return 0;
    }
    return kalenderjahr ? jahr : JahrAnspruecheErmitteln(jahr, monat, vonTag, eintritt);
}

QString ArtPruefen(const QString& einstellungen)
{
    // The kind is the 20th character of the settings. A shorter text gives an empty string and so
    // no message.
    const QString art = einstellungen.mid(19, 1);
    if (art == QLatin1String("5"))
        return QStringLiteral("Zeiten für Pensionisten können nicht erfaßt werden!");
    if (art == QLatin1String("6"))
        return QStringLiteral("Zeiten für wesentlich beteiligte Geschäftsführer können nicht erfaßt werden!");
    return {};
}

// Compares year and month only, so the months of entry and exit count in full: entry on 31 March
// makes March valid. A missing date leaves that side open.
bool BeschaeftigungImMonat(const QDate& eintritt, const QDate& austritt, int jahr, int monat)
{
    if (eintritt.isValid() && (eintritt.year() > jahr || (eintritt.year() == jahr && eintritt.month() > monat)))
        return false;
    if (austritt.isValid() && (austritt.year() < jahr || (austritt.year() == jahr && austritt.month() < monat)))
        return false;
    return true;
}

int Monatsletzter(int jahr, int monat) { return basSubAllg::TageImMonat(int16_t(jahr), monat); }

// Raises 0 and below to 1; the end of the month is not checked here.
int VonTagBeimVerlassen(int vonTag) { return vonTag <= 0 ? 1 : vonTag; }

// Keeps the range from running backwards: from 10 to 5 becomes 10 to 10, and so does an empty end
// of 0.
int BisTagBeimVerlassen(int vonTag, int bisTag) { return bisTag < vonTag ? vonTag : bisTag; }

// A firm set in the row wins; 0 means the employee's own.
int BetriebDerZeile(int betrieb, int dnBetrieb) { return betrieb == 0 ? dnBetrieb : betrieb; }

// An ID of 0 inserts the row and returns its new ID; any other ID updates that row and returns it
// unchanged.
int ZeileSpeichern(Datenbank& db, const Zeile& z)
{
    monatPruefen(z.monat);
    Schreibvorgang t(db);
    int id = z.id;
    if (id == 0) {
        id = einfuegen(db, z);
    } else {
        QVariantList w = werte(z);
        // The ID is the last placeholder of the statement, so it has to be appended after the
        // column values.
        w << z.id;
        const int geaendert = db.ausfuehren(
            QStringLiteral("UPDATE \"Zeiten\" SET \"Jahr\" = ?, \"Monat\" = ?, \"JahrAnsprüche\" = ?, \"Betrieb\" = ?, "
                           "\"DNNummer\" = ?, \"BeschäftigungNummer\" = ?, \"Kostenträger\" = ?, \"Lohnart\" = ?, "
                           "\"vonTag\" = ?, \"bisTag\" = ?, \"Menge\" = ?, \"Abrechnung\" = ? WHERE \"ID\" = ?"),
            w);
        // A line another station deleted meanwhile must not pass as saved.
        if (geaendert != 1)
            throw DatenbankFehler(QStringLiteral("Die Zeile ist nicht mehr vorhanden; sie wurde inzwischen gelöscht."));
    }
    t.bestaetigen();
    return id;
}

std::vector<Zeile> MonatEinlesen(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat)
{
    Abfrage a(db, QStringLiteral("SELECT \"ID\", %1 FROM \"Zeiten\" WHERE \"DNNummer\" = ? AND \"Monat\" = ? AND "
                                 "\"Jahr\" = ? AND \"BeschäftigungNummer\" = ? ORDER BY \"ID\"")
                      .arg(kSpalten));
    a.bind({dnNummer, monat, jahr, beschaeftigungNummer}).ausfuehren();
    std::vector<Zeile> r;
    while (a.naechste())
        r.push_back(zeileAus(a));
    return r;
}

// Returns the number of deleted rows. The Abrechnung mark is not part of the condition, so rows of
// either kind go.
int MonatLoeschen(Datenbank& db, int dnNummer, int beschaeftigungNummer, int jahr, int monat)
{
    Schreibvorgang t(db);
    const int n = db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\" WHERE \"DNNummer\" = ? AND \"Monat\" = ? AND "
                                               "\"Jahr\" = ? AND \"BeschäftigungNummer\" = ?"),
                                {dnNummer, monat, jahr, beschaeftigungNummer});
    t.bestaetigen();
    return n;
}

// Covers all years, months and employments of the employee.
int AlleLoeschen(Datenbank& db, int dnNummer)
{
    Schreibvorgang t(db);
    const int n = db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\" WHERE \"DNNummer\" = ?"), {dnNummer});
    t.bestaetigen();
    return n;
}

int ZeilenLoeschen(Datenbank& db, const std::vector<int>& ids)
{
    // One Schreibvorgang spans the whole list, so the deletions are confirmed together. An ID that
    // no longer exists adds 0 to the count and is no error.
    Schreibvorgang t(db);
    int n = 0;
    for (int id : ids)
        n += db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\" WHERE \"ID\" = ?"), {id});
    t.bestaetigen();
    return n;
}

// Copies the rows of employee `von` for one month to another employee in the same month. Days, pay
// type, quantity and the Abrechnung mark are taken over; firm, employee and employment come from
// `u`.
int Uebernehmen(Datenbank& db, const Uebernahme& u)
{
    monatPruefen(u.monat);
    Schreibvorgang t(db);
    Abfrage a(db, QStringLiteral("SELECT \"ID\", %1 FROM \"Zeiten\" WHERE \"DNNummer\" = ? AND \"Monat\" = ? AND "
                                 "\"Jahr\" = ? ORDER BY \"ID\"")
                      .arg(kSpalten));
    a.bind({u.von, u.monat, u.jahr}).ausfuehren();
    // All source rows are read and the query is ended before the first insert, because the inserts
    // go into the table being read.
    std::vector<Zeile> quelle;
    while (a.naechste())
        quelle.push_back(zeileAus(a));
    a.beenden();
    int n = 0;
    for (const Zeile& q : quelle) {
        // Rows with a claim year, such as leave or sickness, are not copied and not counted.
        if (q.jahrAnsprueche != 0)
            continue;
        Zeile z = q;
        z.id = 0;
        z.jahr = u.jahr;
        z.monat = u.monat;
        z.betrieb = u.betrieb;
        z.dnNummer = u.dnNummer;
        z.beschaeftigungNummer = u.beschaeftigungNummer;
        // Without the option the copies carry no cost unit.
        z.kostentraeger = u.kostentraeger ? q.kostentraeger : 0;
        z.jahrAnsprueche = 0;
        einfuegen(db, z);
        ++n;
    }
    t.bestaetigen();
    return n;
}

std::vector<std::pair<int, double>> MonatssummenFuerAbrechnung(Datenbank& db, int dnNummer, int beschaeftigungNummer,
                                                               int jahr, int monat)
{
    // Only rows with Abrechnung 0 count. Those marked 1, which the month file shows as "N", stay
    // out of the sums.
    Abfrage a(db, QStringLiteral("SELECT \"Lohnart\", SUM(\"Menge\") AS \"SummevonMenge\" FROM \"Zeiten\" WHERE "
                                 "\"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ? AND \"Abrechnung\" = 0 AND "
                                 "\"BeschäftigungNummer\" = ? GROUP BY \"Lohnart\" ORDER BY \"Lohnart\""));
    a.bind({dnNummer, jahr, monat, beschaeftigungNummer}).ausfuehren();
    std::vector<std::pair<int, double>> r;
    while (a.naechste())
        r.emplace_back(a.wert(0).toInt(), a.wert(1).toDouble());
    return r;
}

// The ID stands first because zeileAus expects it there; other queries that use ZeileLesen must
// select exactly this list.
QString ZeilenSpalten() { return QStringLiteral("\"ID\", ") + kSpalten; }

Zeile ZeileLesen(const Abfrage& a) { return zeileAus(a); }

} // namespace Zeitenerfassung
