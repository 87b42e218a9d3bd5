/*
 * Queues the annual returns in the outbox of the general database, turns sent ones into
 * cancellations and reads back their state. Each write follows the same order: refuse the trial
 * copy, open a transaction, look up the existing rows, change them, run the test hook, commit. The
 * wage slip batch has a second stage in the folder database, which starts only after the outbox
 * commit and may fail without undoing it. Folder, firm and fund list come from the globals of the
 * loaded folder.
 */
#include "yearend/BGNVormerken.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

namespace Jahresvormerkung {

namespace {

Fehlerhaken gHaken;

// Called directly before a commit, so an exception thrown by the hook leaves the function with
// that transaction unconfirmed.
void haken(const char* schritt)
{
    if (gHaken)
        gHaken(QString::fromUtf8(schritt));
}

// An empty mark reads as 0 and means waiting; any positive number, such as "1" or "2", counts as
// sent.
bool gesendet(const QString& dnName)
{
    return vb::Val(Datenausgabe::MarkeLesen(dnName)) > 0;
}

int kontoBetrieb(const BGNAuftrag& a)
{
    return basKrankenkassen::BetriebZuBeitragskonto(a.kontonummer, a.krankenkasse, gKrankenkassenliste);
}

// For statement rows `gruppe` holds the year itself, for example 2010. The record type is not
// restricted, so statements (40) and cancellations (42) are both returned.
std::vector<Datenausgabe::Zeile> bgnZeilen(Datenbank& db, const BGNAuftrag& a)
{
    Datenausgabe::Auswahl w;
    w.ordner = gOrdner;
    w.gruppe = a.jahr;
    w.krankenkasse = int16_t(a.krankenkasse);
    w.kontonummer = a.kontonummer;
    return Datenausgabe::Suchen(db, w);
}

// Here `gruppe` is 11 whatever the year, so the search returns all years of the account and the
// year is compared afterwards in the record text. `monatUnter1` keeps the leavers' rows, which
// carry a month, out of the result; without it the callers would delete or cancel them.
std::vector<Datenausgabe::Zeile> arbeitsstaettenZeilen(Datenbank& db, const BGNAuftrag& a)
{
    Datenausgabe::Auswahl w;
    w.ordner = gOrdner;
    w.gruppe = 11;
    w.krankenkasse = int16_t(a.krankenkasse);
    w.kontonummer = a.kontonummer;
    w.monatUnter1 = true;
    std::vector<Datenausgabe::Zeile> alle = Datenausgabe::Suchen(db, w);
    std::vector<Datenausgabe::Zeile> diesesJahr;
    const QString jahr = QString::number(a.jahr);
    for (auto& z : alle)
        if (z.datensatz.mid(46, 4) == jahr)
            diesesJahr.push_back(std::move(z));
    return diesesJahr;
}

} // namespace

void FehlerhakenSetzen(Fehlerhaken h)
{
    gHaken = std::move(h);
}

// Both parts are trimmed and joined by one blank, then cut: "Huber" and "Anna" give "Huber Anna",
// with a limit of 7 "Huber A".
QString NameAusSatz(const QString& bgnSatz, int grenze)
{
    const QString name = bgnSatz.mid(159, 35).trimmed() + QLatin1Char(' ') + bgnSatz.mid(229, 42).trimmed();
    return name.left(grenze);
}

Stapelergebnis StapelVormerken(const Stapelauftrag& a)
{
    Stapelergebnis r;
    Datenausgabe::Zeile z;
    z.ordner = gOrdner;
    z.betrieb = gBetrieb;
    z.dnNummer = 0;
    // A cancellation takes precedence when both flags are set.
    z.dnName = a.storno ? Datenausgabe::kStornostapel : a.korrektur ? Datenausgabe::kKorrekturstapel : Datenausgabe::kWartend;
    z.gruppe = a.mitteilungen ? 9 : 8;
    z.satzart = a.mitteilungen ? 203 : 202;
    z.monat = 0;
    z.krankenkasse = int16_t(a.finanzamt);
    z.kontonummer = QString::number(a.steuernummer);
    z.datensatz = a.datensatz;
    z.jahr = 0;
    {
        Datenausgabe::KopiePruefen();
        Datenbank db(gVerbindungAllgemeinDB);
        Datenausgabe::Schreibtransaktion t(db);
        // The search uses folder, type, group, tax office and tax number but sets no year, so the
        // pair keeps one row that the next batch overwrites.
        Datenausgabe::Auswahl w;
        w.ordner = z.ordner;
        w.satzart = z.satzart;
        w.gruppe = z.gruppe;
        w.krankenkasse = z.krankenkasse;
        w.kontonummer = z.kontonummer;
        const auto vorhanden = Datenausgabe::Suchen(db, w);
        if (vorhanden.empty()) {
            r.id = Datenausgabe::Einfuegen(db, z);
        } else {
            r.id = vorhanden.front().id;
            r.ersetzt = true;
            Datenausgabe::Ersetzen(db, r.id, z);
        }
        haken("Stapel");
        t.bestaetigen();
    }
    // Notices end here: they leave the firms' year mark alone, and `markeGesetzt` keeps its
    // initial true.
    if (a.mitteilungen)
        return r;
    // The mark lies in another database and cannot share the outbox transaction. The batch is
    // already committed at this point, so an OrvFehler is only reported in the result and not
    // passed on.
    try {
        std::vector<int> firmen;
        // The firm number is both the array index and the `ID` in the table. Several firms can
        // share one tax office and number, and all of them are marked.
        for (int b = 1; b <= 20; ++b)
            if (gFinanzamtnummer[size_t(b)] == a.finanzamt && gSteuernummer[size_t(b)] == a.steuernummer)
                firmen.push_back(b);
        if (!firmen.empty()) {
            Datenbank db(gVerbindungOrdnerDB);
            Schreibvorgang s(db);
            Abfrage u(db, QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"LohnzettelAbgegeben\" = ? WHERE \"ID\" = ?"));
            for (int b : firmen)
                u.bind({a.jahr, b}).ausfuehren();
            haken("Lohnzettelmarke");
            s.bestaetigen();
            // The globals follow only after the commit, so a failed write leaves them equal to the
            // database.
            for (int b : firmen)
                gLohnzettelAbgegeben[size_t(b)] = int16_t(a.jahr);
            basStart::FirmendatenAenderungAllenMelden();
        }
    } catch (const OrvFehler&) {
        r.markeGesetzt = false;
    }
    return r;
}

int BGNVormerken(const BGNAuftrag& a, const std::vector<Beitragsgrundlagen::Vorbereitet>& saetze)
{
    // Checked before the outbox is opened, so an oversized statement leaves the waiting rows as
    // they are.
    if (saetze.size() > size_t(Beitragsgrundlagen::kHoechstzahlZeilen))
        throw OrvMeldung(QString::fromUtf8("Ein Beitragsgrundlagennachweis fasst höchstens %1 Datensätze; es wären %2. "
                                           "Es wurde nichts vorgemerkt.")
                             .arg(Beitragsgrundlagen::kHoechstzahlZeilen)
                             .arg(saetze.size()),
                         vb::vbCritical);
    Datenausgabe::KopiePruefen();
    const int betrieb = kontoBetrieb(a);
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    const auto alt = bgnZeilen(db, a);
    std::vector<Datenausgabe::Aenderung> weg;
    for (const auto& z : alt) {
        // The loop only collects the deletions. A sent statement found at the last row therefore
        // still stops the call before anything was changed.
        if (z.satzart == 40 && gesendet(z.dnName))
            throw OrvMeldung(QString::fromUtf8(kZuerstStornieren), vb::vbExclamation);
        weg.push_back({z.id, true, {}, {}, {}});
    }
    Datenausgabe::Anwenden(db, weg);
    for (const auto& s : saetze) {
        Datenausgabe::Zeile z;
        z.ordner = gOrdner;
        z.betrieb = int16_t(betrieb);
        z.dnNummer = s.dnNummer;
        z.dnName = Datenausgabe::NameMitMarke(NameAusSatz(s.bgn, 35), 35);
        z.monat = 0;
        // The type comes from the first two characters of the record: a text starting with "40"
        // gives 40.
        z.satzart = int16_t(vb::Val(s.bgn.left(2)));
        z.gruppe = a.jahr;
        z.krankenkasse = int16_t(a.krankenkasse);
        z.kontonummer = a.kontonummer;
        z.datensatz = s.bgn;
        Datenausgabe::Einfuegen(db, z);
    }
    if (a.jahr > 2006) {
        std::vector<Datenausgabe::Aenderung> aweg;
        for (const auto& z : arbeitsstaettenZeilen(db, a))
            aweg.push_back({z.id, true, {}, {}, {}});
        Datenausgabe::Anwenden(db, aweg);
        // Each record gives a second row for the workplace, with the name cut at 30 characters
        // instead of 35.
        for (const auto& s : saetze) {
            Datenausgabe::Zeile z;
            z.ordner = gOrdner;
            z.betrieb = int16_t(betrieb);
            z.dnNummer = s.dnNummer;
            z.dnName = Datenausgabe::NameMitMarke(NameAusSatz(s.bgn, 30), 30);
            z.monat = 0;
            z.satzart = 45;
            z.gruppe = 11;
            z.krankenkasse = int16_t(a.krankenkasse);
            z.kontonummer = a.kontonummer;
            z.datensatz = s.arbeitsstaette;
            Datenausgabe::Einfuegen(db, z);
        }
    }
    haken("Vormerken");
    t.bestaetigen();
    // Counts records, not rows: 10 records for a year after 2006 write 20 rows and return 10.
    return int(saetze.size());
}

int BGNStornieren(const BGNAuftrag& a)
{
    Datenausgabe::KopiePruefen();
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    int anzahl = 0;
    std::vector<Datenausgabe::Aenderung> weg;
    for (const auto& z : bgnZeilen(db, a)) {
        if (gesendet(z.dnName)) {
            // Only the first two characters change, "40..." becoming "42...", so the other
            // positions of the record keep their place. This is written at once, while the name
            // change waits for Anwenden; both belong to the same transaction.
            Datenausgabe::SatzErsetzen(db, z.id, 42, QStringLiteral("42") + z.datensatz.mid(2));
            // Removing the mark from the name makes the row count as waiting again, so that the
            // cancellation can be sent.
            weg.push_back({z.id, false, {}, Datenausgabe::NameSetzen(Datenausgabe::NameTeilen(z.dnName).name, {}), {}});
            ++anzahl;
        } else if (z.satzart != 42) {
            // A waiting statement was never sent and needs no cancellation, so it is deleted. A
            // waiting 42 is skipped: deleting it would lose a cancellation still to be sent.
            weg.push_back({z.id, true, {}, {}, {}});
        }
    }
    if (a.jahr > 2006) {
        for (const auto& z : arbeitsstaettenZeilen(db, a)) {
            // The new type 46 travels in the same change as the cleared mark. These rows are not
            // added to `anzahl`, which counts statement rows only.
            if (gesendet(z.dnName))
                weg.push_back({z.id, false, int16_t(46),
                               Datenausgabe::NameSetzen(Datenausgabe::NameTeilen(z.dnName).name, {}), {}});
            else if (z.satzart != 46)
                weg.push_back({z.id, true, {}, {}, {}});
        }
    }
    Datenausgabe::Anwenden(db, weg);
    haken("Stornieren");
    t.bestaetigen();
    return anzahl;
}

QString StornoMeldung(int anzahl)
{
    return QStringLiteral("Orv-Lohn hat ") + QString::number(anzahl)
           + QStringLiteral(" als gesendet vermerkte Meldung(en) auf STORNO-Meldungen umgeändert. Sie können diese sofort "
                            "über Menü 'Laufend', Zeile 'Krankenkassenmeldungen' absenden!");
}

std::vector<Kassenstatus> Meldungsstatus(int jahr)
{
    std::vector<Kassenstatus> liste;
    const auto kassen = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
    Datenbank db(gVerbindungAllgemeinDB);
    // Sorting by `ID` makes "first row" mean the oldest one; the loop ignores later rows of the
    // same fund and account.
    Abfrage q(db, QStringLiteral("SELECT \"Krankenkasse\", \"Kontonummer\", \"Satzart\", \"DNName\" FROM \"Datenausgabe\" "
                                 "WHERE \"Gruppe\" = ? AND \"Ordner\" = ? ORDER BY \"ID\""));
    q.bind({jahr, int(gOrdner)}).ausfuehren();
    struct Erste {
        int satzart;
        int zustand;
    };
    std::map<std::pair<int, QString>, Erste> erste;
    while (q.naechste()) {
        const auto schluessel = std::make_pair(q.wert(0).toInt(), q.wert(1).toString());
        if (erste.count(schluessel))
            continue;
        const int satzart = q.wert(2).toInt();
        int zustand = int(vb::Val(Datenausgabe::MarkeLesen(q.wert(3).toString())));
        // 254 and 255 stand for waiting rows and are set only here: an unmarked 42 gives 254, any
        // other unmarked type 255. A marked row keeps its own number.
        if (zustand == 0)
            zustand = satzart == 42 ? 254 : 255;
        erste[schluessel] = {satzart, zustand};
    }
    // Entry 0 of the list is passed over, and entries with fund 0 are skipped. Funds without an
    // outbox row still appear, as not yet created.
    for (size_t i = 1; i < kassen.Kassen.size(); ++i) {
        if (kassen.Kassen[i] == 0)
            continue;
        Kassenstatus k;
        k.krankenkasse = kassen.Kassen[i];
        k.kontonummer = kassen.Konten[i];
        const auto it = erste.find({k.krankenkasse, k.kontonummer});
        if (it == erste.end())
            k.status = QStringLiteral("noch nicht erstellt");
        else if (it->second.zustand == 255)
            k.status = QStringLiteral("Meldung(en) vorgem.");
        else if (it->second.zustand == 254)
            k.status = QStringLiteral("Storno vorgem.");
        else if (it->second.satzart == 42)
            k.status = QStringLiteral("Storno gemeldet");
        else
            k.status = QStringLiteral("Gesendet");
        liste.push_back(k);
    }
    return liste;
}

} // namespace Jahresvormerkung
