/*
 * Moves the posting masks between the table `Buchungsgrundlage` and memory, and supplies the
 * editing, checking and example data around them. BuchungsmaskeLaden turns rows into a Maske; the
 * editor functions translate between one line's pay-type list and its 16 fields; the write
 * functions store whole grids by position. The write functions do not run the checks themselves,
 * so a caller must have BuchungsmaskePruefen or AbgabenmaskePruefen pass first. Each write runs
 * inside a Schreibvorgang that is confirmed as its last step, so an exception on the way leaves
 * the table as it was. The pay-type names come from the open folder's global catalogue, and the
 * write hook is one process-wide function.
 */
#include "monthend/Buchungsmaske.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/Ordnersperre.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basLohnarten.h"
#include "platform/Ortsrechte.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QFileInfo>
#include <QHash>

namespace Buchungsmaske {

const std::array<QString, kAbgabearten>& Abgabenbezeichnungen()
{
    // The position is the levy kind: entry 0 belongs to the row at base + 79 and entry 12 to the
    // one at base + 91. Abgabekonten, the example's account arrays and the check's messages use
    // the same index, so a changed order would put names to other kinds' accounts.
    static const std::array<QString, kAbgabearten> namen = {
        QStringLiteral("DB"),
        QStringLiteral("DZ"),
        QStringLiteral("Kommunalsteuer"),
        QStringLiteral("Lohnsteuer"),
        QStringLiteral("Gesamt-SV"),
        QStringLiteral("Krankenscheingebühren"),
        QStringLiteral("Malus"),
        QStringLiteral("U-Bahn-Steuer"),
        QStringLiteral("Familienbehilfe"),
        QStringLiteral("Kinderabsetzbetrag"),
        QStringLiteral("Mitarbeitervorsorgebeitrag"),
        QStringLiteral("E-Cardgebühren"),
        QStringLiteral("ALV-Rückverrechnung"),
    };
    return namen;
}

// BuchungsmaskePruefen applies the same limit of two characters on its own, so a change here has
// to be made there too.
bool ZeileZaehlt(const Maskenzeile& z) { return z.text.size() >= 2; }

// Compares the raw text, not the parsed numbers: "210,211" or " 210" does not make a net line.
bool IstNettozeile(const Maskenzeile& z) { return z.lohnarten == QLatin1String("210"); }

// Works part by part and drops what does not convert as a whole: "100,,abc, 102" gives 100 and
// 102. Duplicates stay in; BuchungsmaskePruefen is where they are reported.
std::vector<int> Lohnartnummern(const QString& liste)
{
    std::vector<int> n;
    for (const QString& teil : liste.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = teil.trimmed().toInt(&ok);
        if (ok)
            n.push_back(v);
    }
    return n;
}

Maske BuchungsmaskeLaden(Datenbank& db, bool arbeiter)
{
    const int basis = arbeiter ? kBasisArbeiter : kBasisAlle;
    Maske m;
    Abfrage q(db, QStringLiteral("SELECT \"Buchungstext\", \"Kontonummer\", \"SollHaben\", \"Lohnarten\" FROM "
                                 "\"Buchungsgrundlage\" WHERE \"ID\" >= ? AND \"ID\" < ? ORDER BY \"ID\""));
    // The upper bound is exclusive: 1 + 92 ends the first mask at ID 92, and 101 + 92 ends the
    // workers' mask at 192, so neither reads into the other.
    q.bind(basis).bind(basis + 92).ausfuehren();
    int zaehler = 0;
    while (q.naechste()) {
        ++zaehler;
        const QString text = q.wert(0).toString();
        const qint64 konto = q.wert(1).toLongLong();
        // The role of a row follows from its count, not from its ID. In the workers' mask ID 180
        // is the 80th row and becomes levy kind 0; this holds only while the IDs of the mask have
        // no gaps, since a missing row would move all later ones up by one.
        if (zaehler <= kMaskenzeilen) {
            Maskenzeile z;
            z.nummer = zaehler;
            z.text = text;
            z.konto = konto > 0 ? QString::number(konto) : QString();
            z.sollHaben = q.wert(2).toString();
            z.lohnarten = q.wert(3).toString();
            m.zeilen.push_back(z);
            m.vorhanden = true;
        } else if (zaehler >= kAbgabeZeile && zaehler < kAbgabeZeile + kAbgabearten) {
            const size_t art = size_t(zaehler - kAbgabeZeile);
            // The debit account decides whether the levy has accounts at all; without it the
            // credit text is not taken over and both sides stay empty. A row with `Kontonummer`
            // 6610 and text "3640" becomes debit 6610 and credit 3640, the credit cut to six
            // characters.
            if (konto > 0) {
                m.abgaben.soll[art] = QString::number(konto);
                m.abgaben.haben[art] = text.left(6);
            }
        }
    }
    return m;
}

namespace {

// The example covers every pay type the sample folder's months carry: the special payments with
// the wages, the union dues on a line of their own.
const QHash<int, QString>& beispiele()
{
    // The key is the row's ID. The parts follow the table's columns, so on the levy rows from 80
    // on the first part is the credit account and the second the debit account, the reverse of the
    // usual reading order.
    static const QHash<int, QString> b = {
        {1, QStringLiteral("Löhne und Gehälter#6000#S#100,101,102,114,115,118")},
        {2, QStringLiteral("Überstunden und MA#6010#S#103,104")},
        {3, QStringLiteral("Verbindl. Finanzamt#3640#H#200,201")},
        {4, QStringLiteral("Verbindl. GKK#6500#H#202,203,209")},
        {5, QStringLiteral("Verbindl. Gewerksch.#3680#H#204")},
        {6, QStringLiteral("Netto#3670#H#210")},
        {80, QStringLiteral("3640#6610##")},
        {81, QStringLiteral("3640#6660##")},
        {82, QStringLiteral("3650#6620##")},
        {84, QStringLiteral("3600#6500##")},
        {85, QStringLiteral("3600#6020##")},
        {86, QStringLiteral("3600#6501##")},
        {87, QStringLiteral("3650#6680##")},
    };
    return b;
}

} // namespace

QString BeispielGespeichert(int id) { return beispiele().value(id, QStringLiteral("####")); }

// Built apart from the stored form: the lists have a blank after the comma and some texts are
// longer. A change to the example's accounts or pay types has to be made in both places.
Maske BeispielmaskeAnzeige()
{
    Maske m;
    m.zeilen = {
        {1, QStringLiteral("Löhne und Gehälter"), QStringLiteral("6000"), QStringLiteral("S"),
         QStringLiteral("100, 101, 102, 114, 115, 118")},
        {2, QStringLiteral("Überstunden und Mehrarbeit"), QStringLiteral("6010"), QStringLiteral("S"), QStringLiteral("103, 104")},
        {3, QStringLiteral("Verbindl. Finanzamt"), QStringLiteral("3640"), QStringLiteral("H"), QStringLiteral("200, 201")},
        {4, QStringLiteral("Verbindl. Krankenkasse"), QStringLiteral("6500"), QStringLiteral("H"), QStringLiteral("202, 203, 209")},
        {5, QStringLiteral("Verbindl. Gewerkschaft"), QStringLiteral("3680"), QStringLiteral("H"), QStringLiteral("204")},
        {6, QStringLiteral("Netto "), QStringLiteral("3670"), QStringLiteral("H"), QStringLiteral("210")},
    };
    // Indexed by levy kind, matching the stored rows 80 + kind: index 3 is "0" here because ID 83
    // has no stored entry. A mask read from the table has an empty text in that place instead.
    const char* soll[kAbgabearten] = {"6610", "6660", "6620", "0", "6500", "6020", "6501", "6680", "0", "0", "0", "0", "0"};
    const char* haben[kAbgabearten] = {"3640", "3640", "3650", "0", "3600", "3600", "3600", "3650", "0", "0", "0", "0", "0"};
    for (size_t i = 0; i < size_t(kAbgabearten); ++i) {
        m.abgaben.soll[i] = QString::fromLatin1(soll[i]);
        m.abgaben.haben[i] = QString::fromLatin1(haben[i]);
    }
    m.vorhanden = true;
    return m;
}

QString BeispielFrage()
{
    return QStringLiteral("Möchten Sie wirklich den Orv-Beispiel-Buchungsbeleg übernehmen? (ACHTUNG: vorhandene "
                          "Einstellungen werden überschrieben.)");
}

void BeispielBuchungsgrundlageSchreiben()
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    // The IDs are collected first and the query is closed at the end of its block, so no open read
    // runs over the table while its rows are updated.
    std::vector<int> ids;
    {
        Abfrage q(db, QStringLiteral("SELECT \"ID\" FROM \"Buchungsgrundlage\" ORDER BY \"ID\""));
        q.ausfuehren();
        while (q.naechste())
            ids.push_back(q.wert(0).toInt());
    }
    Abfrage u(db, QStringLiteral("UPDATE \"Buchungsgrundlage\" SET \"Buchungstext\" = ?, \"Kontonummer\" = ?, "
                                 "\"SollHaben\" = ?, \"Lohnarten\" = ? WHERE \"ID\" = ?"));
    for (int id : ids) {
        // An ID without an example entry yields "####", whose parts are all empty, so its row is
        // written with empty texts and account 0. This clears the whole workers' mask as well,
        // because the example has entries for the first mask only.
        const QStringList t = BeispielGespeichert(id).split(u'#');
        u.bind(t.value(0)).bind(t.value(1).toLongLong()).bind(t.value(2)).bind(t.value(3)).bind(id).ausfuehren();
    }
    s.bestaetigen();
}

} // namespace Buchungsmaske

// ---------------------------------------------------------------------------------------------
// Editing, the pay-type list, saving and the take-over.

namespace Buchungsmaske {

namespace {

// Kept as a static inside the function, so it exists from the first use on, whatever the order in
// which other static objects are built.
std::function<void(int)>& schreibhaken()
{
    static std::function<void(int)> h;
    return h;
}

void haken(int n)
{
    // Calling an empty std::function throws, so nothing is called until a hook has been set.
    if (schreibhaken())
        schreibhaken()(n);
}

// The numeric value of a typed number text (0 for an empty or non-numeric one).
double wertVon(const QString& t) { return vb::Val(t); }

} // namespace

void SchreibhakenSetzen(std::function<void(int)> h) { schreibhaken() = std::move(h); }

bool LohnartBenannt(int n)
{
    // The range is tested before the array is read, so numbers outside the catalogue count as
    // unnamed rather than reaching past its end.
    return n >= 0 && n < kLohnartenAnzahl && !gLohnartBezeichnung[size_t(n)].isEmpty();
}

// Works by exclusion: what no range catches is accepted, which lets through 0 for an empty field,
// 100 to 125 and everything from 200 up. `benannt` is asked for 1 to 79 only.
bool LohnartFeldZulaessig(int n, const std::function<bool(int)>& benannt)
{
    if (n >= 80 && n <= 99)
        return false;
    if (n >= 126 && n <= 199)
        return false;
    if (n >= 1 && n <= 79)
        return benannt(n);
    return true;
}

// The search for a duplicate has to run through all fields before anything is written. With "100",
// "", "103" and a pick of 103, a single pass would fill the gap and leave 103 in twice. The
// comparison is by value, so "05" already holds 5.
bool LohnartEinfuegen(Lohnartfelder& felder, int nummer)
{
    for (const QString& f : felder)
        if (!f.trimmed().isEmpty() && int(wertVon(f)) == nummer)
            return false;
    for (QString& f : felder)
        if (f.trimmed().isEmpty()) {
            f = QString::number(nummer);
            return true;
        }
    felder[kLohnartfelder - 1] = QString::number(nummer);
    return true;
}

// Empty parts are kept, so each part stays in its place: "100,,102" leaves the second field empty.
// An empty list gives 16 empty fields.
Lohnartfelder LohnartfelderAusListe(const QString& liste)
{
    Lohnartfelder f{};
    const QStringList teile = liste.split(u',');
    for (int i = 0; i < kLohnartfelder && i < teile.size(); ++i)
        f[size_t(i)] = teile[i].trimmed();
    return f;
}

QString ListeAusLohnartfeldern(const Lohnartfelder& felder)
{
    // One flag per number removes duplicates and sorts in the same step; index 0 stays unused.
    // "103", "100", "103" becomes "100,103".
    std::bitset<212> markiert;
    for (const QString& f : felder) {
        const double v = wertVon(f);
        if (v >= 1 && v <= 211)
            markiert.set(size_t(v));
    }
    QString liste;
    // The length is tested before a number is appended. Sixteen fields give at most 16 times 4 =
    // 64 characters with their commas, so a list from the editor stays below the limit.
    for (int n = 1; n <= 211; ++n)
        if (markiert.test(size_t(n)) && liste.size() < 76)
            liste += QString::number(n) + u',';
    liste.chop(liste.endsWith(u',') ? 1 : 0);
    return liste;
}

// Returns an index into the vector, not a line number. The number is searched through all lines
// first, so a line with that number is taken even when an earlier line is empty.
int Zielzeile(const std::vector<Maskenzeile>& zeilen, int nummer)
{
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].nummer == nummer)
            return int(i);
    for (size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].text.isEmpty())
            return int(i);
    return -1;
}

bool ZeileUngemerkt(const std::vector<Maskenzeile>& zeilen, const Editorzeile& zeile)
{
    const QString liste = ListeAusLohnartfeldern(zeile.lohnarten);
    const int ziel = zeile.nummer > 0 ? Zielzeile(zeilen, zeile.nummer) : -1;
    // Without a target there is no stored line to compare with, so any content counts as not yet
    // noted. The fields are judged by the list they produce: a field holding only text without a
    // number in 1 to 211 does not count.
    if (ziel < 0)
        return !zeile.text.isEmpty() || !zeile.konto.isEmpty() || !zeile.sollHaben.isEmpty() || !liste.isEmpty();
    const Maskenzeile& z = zeilen[size_t(ziel)];
    // The stored list compared as noting writes it (each number once, ascending).
    return z.text != zeile.text || z.konto != zeile.konto || z.sollHaben != zeile.sollHaben
           || ListeAusLohnartfeldern(LohnartfelderAusListe(z.lohnarten)) != liste;
}

// Both arrays are indexed by the number minus the start of its range, 26 names from 100 and 12
// from 200. Inserting or removing a name shifts all later ones, and the range tests below must
// match the array lengths. The bytes are read as UTF-8, so the source has to stay in that encoding
// for the umlauts.
QString FesteLohnartBezeichnung(int nummer)
{
    static const char* const brutto[] = {
        "Gehälter", "Löhne", "Lehrlingsentschädigungen", "Überstunden", "Mehrarbeit", "Urlaubsentgelt",
        "Krankenentgelt", "Teilentgelt", "Arzt/Behördenstunden", "Schlechtwetterentsch.", "Auszahlung Zeitausgleich",
        "Auslandstätigkeit", "steuerfrei nach § 3", "Nachzlg./Vergleichss.", "Urlaubszuschüsse",
        "Weihnachtsremunerationen", "sonstige Sonderzahlungen", "Urlaubsablöse", "Urlaubs-Ersatzleistung",
        "Kündigungsentschädigungen", "freiw. Abfindungen", "gesetzliche Abfertigungen", "Jubiläumsgelder",
        "Prämien für Diensterfindungen", "einmalige Prämien", "SZ Auslandstätigkeit"};
    static const char* const einbehalte[] = {
        "Lohnsteuer lfd. Bezug", "Lohnsteuer Sonderzahlungen", "SV-Beiträge lfd. Bezug", "SV-Beiträge Sonderzahlungen",
        "Gewerkschaftsbeiträge", "Betriebsratsumlage", "Akontozahlungen", "Exekutionen", "sonstige Einbehalte",
        "Krankenscheingebühren", "N E T T O", "E-Cardgebühren"};
    if (nummer >= 100 && nummer <= 125)
        return QString::fromUtf8(brutto[nummer - 100]);
    if (nummer >= 200 && nummer <= 211)
        return QString::fromUtf8(einbehalte[nummer - 200]);
    return {};
}

QString Lohnartbezeichnung(int nummer)
{
    // Numbers 1 to 59 never fall back to a fixed name: one that the catalogue leaves unnamed gives
    // an empty text.
    if (nummer >= 1 && nummer <= 59)
        return LohnartBenannt(nummer) ? gLohnartBezeichnung[size_t(nummer)] : QString();
    return FesteLohnartBezeichnung(nummer);
}

// The catalogue comes in through the two functions, so the selection can run without the globals.
// In kind 2 number 5 is shown as "05"; LohnartEinfuegen compares by value and writes plain "5".
std::vector<Listenzeile> Lohnartenliste(int art, const std::function<QString(int)>& name,
                                       const std::function<int(int)>& gruppe)
{
    std::vector<Listenzeile> r;
    auto fest = [&r](int von, int bis) {
        for (int n = von; n <= bis; ++n)
            r.push_back({QString::number(n), FesteLohnartBezeichnung(n)});
    };
    if (art == 1)
        fest(100, 125);
    else if (art == 3)
        fest(200, 211);
    else if (art == 2)
        for (int n = 1; n <= 59; ++n)
            if (!name(n).isEmpty() && gruppe(n) != 4)
                r.push_back({QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), name(n)});
    return r;
}

namespace {
// These two give an empty name and group 0 outside the catalogue, so Lohnartenliste and
// ZulassungSetzen need no range test of their own.
QString katalogName(int n) { return n >= 0 && n < kLohnartenAnzahl ? gLohnartBezeichnung[size_t(n)] : QString(); }
int katalogGruppe(int n) { return n >= 0 && n < kLohnartenAnzahl ? gLohnartGruppe[size_t(n)] : 0; }
} // namespace

std::vector<Listenzeile> Lohnartenliste(int art) { return Lohnartenliste(art, katalogName, katalogGruppe); }

// Only sets flags and never clears one, so whatever `z` held before stays admitted; a fresh set is
// needed after the catalogue has changed. Group 4 is left out of the list of kind 2 but admitted
// here, so a mask that already carries such a number still passes.
void ZulassungSetzen(Zulassung& z, const std::function<QString(int)>& name)
{
    for (int n = 1; n <= 59; ++n)
        if (!name(n).isEmpty())
            z.set(size_t(n));
    for (int n = 100; n <= 125; ++n)
        z.set(size_t(n));
    for (int n = 200; n <= 211; ++n)
        z.set(size_t(n));
}

void ZulassungSetzen(Zulassung& z) { ZulassungSetzen(z, katalogName); }

Pruefung BuchungsmaskePruefen(const std::vector<Maskenzeile>& zeilen, const Zulassung& zulassung)
{
    // Counts each number over all lines together, so a pay type repeated within one line is found
    // as well as one spread over two lines. The size covers the indexes 0 to 250, the same as
    // Zulassung.
    std::array<int, 251> zaehler{};
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Maskenzeile& z = zeilen[i];
        // The row in the result and in the messages is the position in the grid, which need not
        // equal the line's own `nummer`.
        const int r = int(i) + 1;
        if (z.text.size() < 2)
            continue;
        if (z.nummer == 0)
            return {r, QStringLiteral("Sie haben keinen Buchungstext zu Zeile %1 eingegeben").arg(r)};
        if (z.sollHaben != QLatin1String("S") && z.sollHaben != QLatin1String("H"))
            return {r, QStringLiteral("Sie haben das Soll/Haben-Kennzeichen in Zeile %1 nicht oder nicht richtig eingegeben").arg(r)};
        // A line that counts but has no account would silently drop out of the export file.
        if (wertVon(z.konto) <= 0)
            return {r, QStringLiteral("Sie haben die Kontonummer in Zeile %1 nicht oder unrichtig eingegeben").arg(r)};
        const QString lohnartFehler =
            QStringLiteral("Sie haben die Lohnarten in Zeile %1 nicht oder nicht richtig eingegeben").arg(r);
        bool eine = false;
        for (const QString& teil : z.lohnarten.split(u',')) {
            const double v = wertVon(teil);
            // Tested before rounding, so very large values never reach the conversion. 250.5
            // itself passes, because it rounds to the even 250; likewise 100.5 becomes 100 and
            // 101.5 becomes 102.
            if (v > 250.5)
                return {r, lohnartFehler};
            if (v <= 0.5)
                continue;  // rounds to 0 or below (halves to even): skipped
            const int n = vb::CLng(v);
            if (n > 250 || !zulassung.test(size_t(n)))
                return {r, lohnartFehler};
            ++zaehler[size_t(n)];
            eine = true;
        }
        // Catches an empty list and one made only of skipped parts, such as "0, ,".
        if (!eine)
            return {r, lohnartFehler};
    }
    QStringList doppelt;
    for (int n = 1; n <= 250; ++n)
        if (zaehler[size_t(n)] > 1)
            doppelt << QString::number(n);
    // This failure belongs to no single row and returns row 0 with a text, so success has to be
    // read from ok() and not from `zeile`. Lists "100,101" and "101,102" on two lines report 101.
    if (!doppelt.isEmpty())
        return {0, QStringLiteral("Folgende Lohnart(en) kommen wiederholt vor: ") + doppelt.join(QStringLiteral(", "))
                       + QStringLiteral(". Jede Lohnart dürfen Sie nur 1x zuordnen, widrigenfalls Sie Summenungleichheit erreichen!")};
    return {};
}

// Compares values, not texts: an empty account and "0" are both 0, and a row with 0 on both sides
// passes as a levy without accounts. Debit 6610 with an empty credit fails, and so does 3640
// against 3640. The first failing row ends the check.
Pruefung AbgabenmaskePruefen(const Abgabekonten& k)
{
    const auto& namen = Abgabenbezeichnungen();
    for (size_t i = 0; i < size_t(kAbgabearten); ++i) {
        const double d = wertVon(k.soll[i]);
        const double c = wertVon(k.haben[i]);
        if ((d > 0 && c == 0) || (c > 0 && d == 0))
            return {int(i) + 1, QStringLiteral("Sie haben zu Zeile %1 nicht beide Konten (Soll und Haben) eingegeben!").arg(namen[i])};
        if (d > 0 && d == c)
            return {int(i) + 1, QStringLiteral("Sie haben zu Zeile %1 in Soll und Haben dieselbe Kontonummer eingegeben!").arg(namen[i])};
    }
    return {};
}

namespace {

// Shared by all saves and by the take-over, whose binds follow this order with the ID last. Being
// an UPDATE, it adds no rows: an ID missing from the table is passed over without effect.
const QString kZeileSchreiben = QStringLiteral("UPDATE \"Buchungsgrundlage\" SET \"Buchungstext\" = ?, \"Kontonummer\" = ?, "
                                               "\"SollHaben\" = ?, \"Lohnarten\" = ? WHERE \"ID\" = ?");

// The ID comes from the position, not from `nummer`, so the lines must be in line order without
// gaps. More than 79 of them would run into the levy rows: index 79 is already base + 79. Rows
// behind a shorter vector keep their old content.
void zeilenSchreiben(Abfrage& u, const std::vector<Maskenzeile>& zeilen, int basis, int& zaehler)
{
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Maskenzeile& z = zeilen[i];
        const bool leer = z.text.isEmpty();
        // The count runs in the caller's variable, so when MaskenLeeren writes both parts the levy
        // rows continue with 80 to 92. The hook runs before the row's update, so a throw at n
        // leaves n - 1 rows for the rollback.
        haken(++zaehler);
        u.bind(z.text)
            .bind(leer ? 0 : qint64(wertVon(z.konto)))
            .bind(leer ? QString() : z.sollHaben)
            .bind(leer ? QString() : z.lohnarten)
            .bind(basis + int(i))
            .ausfuehren();
    }
}

void abgabenSchreiben(Abfrage& u, const Abgabekonten& k, int basis, int& zaehler)
{
    for (size_t i = 0; i < size_t(kAbgabearten); ++i) {
        const qint64 d = qint64(wertVon(k.soll[i]));
        const qint64 c = qint64(wertVon(k.haben[i]));
        // Half a pair is stored as an empty row, not as half an entry. BuchungsmaskeLaden takes
        // account 0 as the sign for no accounts, so debit and credit have to be present or absent
        // together.
        const bool beide = d > 0 && c > 0;
        haken(++zaehler);
        u.bind(beide ? k.haben[i] : QString())
            .bind(beide ? d : 0)
            .bind(QString())
            .bind(QString())
            .bind(basis + kMaskenzeilen + int(i))
            .ausfuehren();
    }
}

} // namespace

void BuchungsmaskeSchreiben(const std::vector<Maskenzeile>& zeilen, bool arbeiter)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    Abfrage u(db, kZeileSchreiben);
    int zaehler = 0;
    zeilenSchreiben(u, zeilen, arbeiter ? kBasisArbeiter : kBasisAlle, zaehler);
    // Has to stay the last step: nothing written above is kept until it is reached.
    s.bestaetigen();
}

void AbgabenmaskeSchreiben(const Abgabekonten& k, bool arbeiter)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    Abfrage u(db, kZeileSchreiben);
    int zaehler = 0;
    abgabenSchreiben(u, k, arbeiter ? kBasisArbeiter : kBasisAlle, zaehler);
    s.bestaetigen();
}

std::vector<Maskenzeile> GeleerteZeilen(const std::vector<Maskenzeile>& zeilen)
{
    std::vector<Maskenzeile> r;
    // With the numbers kept, Zielzeile still finds each line by its number after the grid has been
    // emptied.
    for (const Maskenzeile& z : zeilen)
        r.push_back({z.nummer, {}, {}, {}, {}});
    return r;
}

void MaskenLeeren(bool arbeiter)
{
    // Builds all 79 lines itself, because zeilenSchreiben touches only as many rows as it is
    // given; a shorter list would leave old lines standing. The default Abgabekonten has no
    // accounts, which makes abgabenSchreiben empty its 13 rows.
    std::vector<Maskenzeile> leer;
    for (int n = 1; n <= kMaskenzeilen; ++n)
        leer.push_back({n, {}, {}, {}, {}});
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    Abfrage u(db, kZeileSchreiben);
    int zaehler = 0;
    zeilenSchreiben(u, leer, arbeiter ? kBasisArbeiter : kBasisAlle, zaehler);
    abgabenSchreiben(u, Abgabekonten{}, arbeiter ? kBasisArbeiter : kBasisAlle, zaehler);
    s.bestaetigen();
}

QString OrdnerdateiPfad(int ordner)
{
    return basLohnverrechnungLesen::OrdnerVerzeichnis() + QStringLiteral("LohnE") + QString::number(ordner) + QStringLiteral(".mdb");
}

bool UebernahmeMoeglich(const QString& ordnerText, int aktuellerOrdner)
{
    const double n = wertVon(ordnerText);
    // An empty text has the value 0 and is refused, and so is the open folder, which would be
    // copied onto itself.
    return n > 0 && int(n) != aktuellerOrdner;
}

// Reads the other folder completely into memory before the current one is opened for writing. A
// failure while reading therefore happens before any lock or change here, and the other file is
// closed again by the time the writing starts.
int BuchungslisteUebernehmen(int ordner)
{
    const QString pfad = OrdnerdateiPfad(ordner);
    // The other folder's database lies in the working directory: looked at through its held handle.
    if (!QFileInfo(Ortsrechte::Durchgriff(pfad)).isFile())
        throw OrvMeldung(kOrdnerNichtVorgefunden, vb::vbCritical);

    struct Zeile {
        int id;
        QString text;
        qint64 konto;
        QString sollHaben;
        QString lohnarten;
    };
    std::vector<Zeile> zeilen;
    try {
        Datenbank andere(pfad);
        // The other folder's file is only read: the connection refuses every change.
        andere.ausfuehren(QStringLiteral("PRAGMA query_only = ON"));
        // Thrown inside the try block on purpose: the handler below turns it into the same message
        // as a locked or damaged file.
        if (!andere.tabelleVorhanden(QStringLiteral("Buchungsgrundlage")))
            throw DatenbankFehler(QStringLiteral("Die Datenbank %1 enthält keine Buchungsliste.").arg(pfad));
        Abfrage q(andere, QStringLiteral("SELECT \"ID\", \"Buchungstext\", \"Kontonummer\", \"SollHaben\", \"Lohnarten\" "
                                         "FROM \"Buchungsgrundlage\" WHERE \"ID\" < ? ORDER BY \"ID\""));
        // IDs below 200 take in both masks with their levy rows, 1 to 92 and 101 to 192.
        q.bind(200).ausfuehren();
        while (q.naechste()) {
            // Null columns count as empty, an empty account as 0.
            zeilen.push_back({q.wert(0).toInt(), q.wert(1).toString(), qint64(wertVon(q.wert(2).toString())),
                              q.wert(3).toString(), q.wert(4).toString()});
        }
    } catch (const DatenbankFehler& f) {
        // Covers the reading only. A DatenbankFehler from the writing below passes to the caller
        // unchanged.
        throw OrvMeldung(QStringLiteral("Die Buchungsliste des Ordners %1 konnte nicht gelesen werden. %2 Es wurde nichts "
                                        "übernommen.")
                             .arg(ordner)
                             .arg(f.text()),
                         vb::vbCritical);
    }

    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    Abfrage u(db, kZeileSchreiben);
    int zaehler = 0;
    // Rows go to the ID they had in the other folder. An ID that the other table lacks keeps its
    // content here, so the result is an overlay and not an exact copy.
    for (const Zeile& z : zeilen) {
        haken(++zaehler);
        u.bind(z.text).bind(z.konto).bind(z.sollHaben).bind(z.lohnarten).bind(z.id).ausfuehren();
    }
    s.bestaetigen();
    return int(zeilen.size());
}

} // namespace Buchungsmaske
