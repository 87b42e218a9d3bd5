/*
 * Turns the marked rows of the transfer grid into one payment order and books the same payments in
 * the histories. `Ausfuehren` matches the rows against a fresh reading of `Stammdaten`, lets
 * `Zahlungsvermerke::DiversesVermerken` compose each new history, moves the firm's counter on and
 * only then has the file's bytes composed. The writing follows a fixed order: file, rows, note,
 * commit, file in place. The note carries the old `Diverses` texts, by which `bezahlt` tells
 * whether an interrupted run was committed; it is settled at the start of the next run or through
 * `OffeneDateiAbschliessen`.
 */
#include "monthend/Zahlungslauf.h"

#include "Grundlagen/Monatsdaten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Schreibverzeichnis.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Dateiablage.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Abrechnungstextzeilen.h"
#include "monthend/Zahlungsvermerke.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/Ortsrechte.h"
#include "platform/Pfade.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace Zahlungslauf {

namespace {

std::function<void(const QString&)>& haken()
{
    static std::function<void(const QString&)> h;
    return h;
}

void schritt(const QString& name)
{
    if (haken())
        haken()(name);
}

// One history to store: `diverses` goes into the UPDATE, `vorher` into the note, where `bezahlt`
// compares it with the row.
struct Aenderung {
    QVariant id;
    QString diverses;
    QString vorher;
};

// The note's check: the run went through when one of the rows it changed (the firm's counter
// always) is no longer as it was.
bool bezahlt(Datenbank& db, const QJsonObject& p)
{
    // Each element is [ID, `Diverses` before the run, 1 for `Firmenstammdaten` or 0 for
    // `Stammdaten`]; `Ausfuehren` builds them in this order, so both places must change together.
    for (const QJsonValue& v : p.value(QStringLiteral("zeilen")).toArray()) {
        const QJsonArray z = v.toArray();
        const QString tabelle = z.at(2).toInt() == 1 ? QStringLiteral("Firmenstammdaten") : QStringLiteral("Stammdaten");
        Abfrage q(db, QStringLiteral("SELECT \"Diverses\" FROM %1 WHERE \"ID\" = ?").arg(Bezeichner(tabelle)));
        q.bind(z.at(0).toVariant()).ausfuehren();
        // A row that has gone counts as changed. NULL is compared as empty text, just as it was
        // noted.
        if (!q.naechste() || basSubAllg::NullAlsLeer(q.wert(0)) != z.at(1).toString())
            return true;
    }
    return false;
}

} // namespace

void FehlerhakenSetzen(std::function<void(const QString&)> h) { haken() = std::move(h); }

// The map points into `zeilen`, so the vector must outlive it and stay unchanged. A row of -50
// marked "N" is taken too: it corrects the history, though it never enters the file.
std::map<int, const Zeile*> Markierte(const std::vector<Zeile>& zeilen)
{
    std::map<int, const Zeile*> r;
    for (const Zeile& z : zeilen)
        if (z.mark.startsWith(u'J') || basLohn::ZahlAusText(z.betrag) < 0)
            r[z.dn] = &z;
    return r;
}

// 1 January gives 0, 1 February 31, and 31 December of the year before -1.
int Tagnummer(int jahr, const QDate& ausstellungsdatum)
{
    return int(QDate(jahr, 1, 1).daysTo(ausstellungsdatum));
}

// Any other day restarts the count, an earlier one too: after day 31 with 2 files, day 31 gives 3
// and day 30 gives 1.
Tageszaehler Weiterzaehlen(const Tageszaehler& gespeichert, int tag)
{
    if (gespeichert.tag != tag)
        return {tag, 1};
    return {tag, gespeichert.zaehler + 1};
}

Ergebnis Ausfuehren(const Auftrag& a, const Zahlungsempfaenger::OffeneBetraege& offen)
{
    const std::map<int, const Zeile*> markiert = Markierte(a.zeilen);
    Ergebnis erg;
    Datenbank db(gVerbindungOrdnerDB);
    // Begun before the note is settled and the rows are read, so that the texts compared below are
    // still those the UPDATEs replace.
    Schreibvorgang s(db);
    // A run cut off after its note is settled first: its file in place or gone, as the histories say.
    // The note may name only the directory this run writes to.
    Dateiablage::Aufloesen(Vermerkpfad(), {QFileInfo(a.zielpfad).absolutePath()}, [&](const QJsonObject& p) { return bezahlt(db, p); });

    std::vector<Zahlungsauftrag::Ueberweisungssatz> saetze;
    std::vector<Aenderung> aenderungen;
    {
        // Sort code and account number come from this reading, while name, address, amount and
        // purpose come from the grid row. The order by `ID` is also the order in which the
        // payments are handed to the file.
        Abfrage q(db, QStringLiteral("SELECT \"ID\", \"DNNummer\", \"Diverses\", \"BLZ\", \"Kontonummer\" FROM \"Stammdaten\" "
                                     "WHERE \"BLZ\" > 0 ORDER BY \"ID\""));
        q.ausfuehren();
        while (q.naechste()) {
            const int dn = q.wert(1).toInt();
            const auto it = markiert.find(dn);
            if (it == markiert.end())
                continue;
            const Zeile& z = *it->second;
            const double betrag = basLohn::ZahlAusText(z.betrag);
            // A marked row with amount 0 enters neither the file nor the history.
            if (betrag == 0)
                continue;
            const Zahlungsempfaenger::Empfaengerdaten* d = offen.daten(dn);
            if (!d)
                continue;  // not listed by this window: nothing to compare with
            const QString vorher = basSubAllg::NullAlsLeer(q.wert(2));
            const auto neu = Zahlungsvermerke::DiversesVermerken(vorher, a.jahr, a.monat, betrag, *d);
            // The payee was paid or marked elsewhere since the list was read. He is only named in
            // the result and the run goes on with the others.
            if (!neu) {
                erg.uebersprungen.push_back(z.dnText + u' ' + z.name);
                continue;
            }
            // When full amounts replace equal ones (`wiederholen`), the text can come out
            // unchanged. Then no UPDATE is needed, but the payee is still counted and still goes
            // into the file.
            if (*neu != vorher)
                aenderungen.push_back({q.wert(0), *neu, vorher});
            ++erg.vermerkt;
            // A negative amount is only booked: -50 raises `vermerkt` but adds no transfer.
            if (betrag > 0) {
                Zahlungsauftrag::Ueberweisungssatz u;
                u.betrag = Zahlungsauftrag::Betrag(betrag);
                u.name = Zahlungsauftrag::TextBereinigen(z.name);
                u.anschrift = Zahlungsauftrag::TextBereinigen(z.anschrift);
                QString konto = Zahlungsauftrag::TextBereinigen(basSubAllg::NullAlsLeer(q.wert(4)));
                // Leading zeros are dropped, so "00012345" becomes "12345"; a number of zeros
                // alone becomes empty.
                qsizetype n = 0;
                while (n < konto.size() && konto[n] == u'0')
                    ++n;
                u.kontonummer = konto.mid(n);
                u.blz = q.wert(3).toLongLong();
                u.zweck = Zahlungsauftrag::TextBereinigen(z.zweck);
                u.dnText = z.dnText;
                saetze.push_back(u);
            }
        }
    }
    erg.bezahlt = int(saetze.size());

    // The firm's counter, read inside the lock: another station's file of the day counts.
    QStringList felder;
    QString firmaVorher;
    {
        Abfrage q(db, QStringLiteral("SELECT \"Diverses\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?"));
        q.bind(a.firma).ausfuehren();
        if (!q.naechste())
            throw OrvFehler(QStringLiteral("Die Daten des Betriebs %1 wurden nicht gefunden. Die Datei wurde nicht erstellt.").arg(a.firma),
                            QStringLiteral("Datei erstellen"));
        firmaVorher = basSubAllg::NullAlsLeer(q.wert(0));
        felder = firmaVorher.split(u'#');
    }
    // A short or empty text is filled up with empty fields before fields 2 and 3 are addressed.
    while (felder.size() < Firmenbanken::kDiversesFelder)
        felder << QString();
    // Field 3 holds the day and field 2 the count, so the indexes run against the order of the
    // struct's members.
    const Tageszaehler gespeichert{int(vb::Val(felder[3])), int(vb::Val(felder[2]))};
    erg.zaehler = Weiterzaehlen(gespeichert, Tagnummer(a.jahr, a.ausstellungsdatum));
    felder[2] = QString::number(erg.zaehler.zaehler);
    felder[3] = QString::number(erg.zaehler.tag);
    erg.firmaDiverses = Firmenbanken::FelderVerbinden(felder);

    // The file takes the new day and count, so the counter must have moved on before this is
    // filled.
    Zahlungsauftrag::Vorgaben v;
    v.bank = a.bank;
    v.firmenname = a.firmenname;
    v.ordner = a.ordner;
    v.ausstellungsdatum = a.ausstellungsdatum;
    v.abbuchungsdatum = a.abbuchungsdatum;
    v.dateitag = erg.zaehler.tag;
    v.dateizaehler = erg.zaehler.zaehler;
    v.mai2003 = a.mai2003;
    v.abrechnung = a.abrechnung;
    v.verwendungszweck = a.verwendungszweck;
    v.jetzt = a.jetzt;
    // The month's slips are read once, at the first payee that needs one.
    std::optional<QHash<int, QString>> inhalte;
    // Captures `db` and `inhalte` by reference, so it may be called only while this function runs,
    // as `Erstellen` below does. A payee without a stored slip gets the lines of an empty text.
    v.abrechnungszeilen = [&](int dn) {
        if (!inhalte)
            inhalte = Abrechnungstextzeilen::MonatLesen(db, a.jahr, a.monat, a.optionen.nurSZ, a.optionen.nurLaufend);
        return Abrechnungstextzeilen::Zeilen(inhalte->value(dn));
    };
    erg.referenz = Zahlungsauftrag::Referenz(v);
    // Composed completely in memory: if this throws, neither the new file nor any row has been
    // written.
    const QByteArray bytes = Zahlungsauftrag::Erstellen(saetze, v);

    // Another station paid the listed payees while this one waited: an order of none would take
    // the place of the one it wrote.
    if (erg.bezahlt == 0 && erg.vermerkt == 0 && !erg.uebersprungen.empty())
        throw OrvMeldung(Bereitsmeldung(erg), vb::vbExclamation);

    Dateiablage ablage(Vermerkpfad(), a.zielpfad, a.vorgefunden);
    schritt(QStringLiteral("Datei"));
    ablage.schreiben(bytes);
    QJsonArray vorher;
    // The firm's row is always noted, since its counter moves with every run. That lets `bezahlt`
    // recognise a commit even when no history text changed.
    vorher.append(QJsonArray{a.firma, firmaVorher, 1});
    for (const Aenderung& ae : aenderungen) {
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {ae.diverses, ae.id});
        vorher.append(QJsonArray{QJsonValue::fromVariant(ae.id), ae.vorher, 0});
    }
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = ?"), {erg.firmaDiverses, a.firma});
    // Must stand between the last UPDATE and the commit. If the run is cut off afterwards, the old
    // texts show which side of the commit it reached, and so whether the file is kept.
    ablage.vormerken({{QStringLiteral("zeilen"), vorher}});
    schritt(QStringLiteral("Bestaetigen"));
    s.bestaetigen();
    // Only after the commit: a file put in place earlier could be sent although a failed commit
    // left its payments unrecorded.
    erg.beiseite = ablage.einsetzen();
    erg.laenge = bytes.size();
    // The copy in memory follows only after the commit, so it never runs ahead of the database;
    // the check keeps the index within the firms 1 to 21.
    if (a.firma >= 1 && a.firma <= 21)
        gFirmaDiverses[size_t(a.firma)] = erg.firmaDiverses;
    // Change 1 is reported only when a payment was booked, change 2 after every completed run
    // because the firm's row is always written.
    if (erg.vermerkt > 0)
        basStart::AenderungMelden(1);
    basStart::AenderungMelden(2);
    Monatsdaten::Melden(Monatsdaten::Anlass::Versand);
    return erg;
}

QString Vermerkpfad()
{
    return Dateiablage::Vermerkpfad(gVerbindungOrdnerDB);
}

// Used where no run gives a target: `Ausfuehren` passes the directory of its own `zielpfad`
// instead.
QStringList Ausgabeverzeichnisse()
{
    return {basHardwareinformationen::Schreibverzeichnis(gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung])};
}

bool OffeneDateiAbschliessen()
{
    // Without a note the database is not even opened.
    if (!Ortsrechte::Vorhanden(Vermerkpfad()))
        return false;
    Datenbank db(gVerbindungOrdnerDB);
    return Dateiablage::Aufloesen(Vermerkpfad(), Ausgabeverzeichnisse(), [&](const QJsonObject& p) { return bezahlt(db, p); });
}

QString Bereitsmeldung(const Ergebnis& e)
{
    QString t = QString::fromUtf8(kBereitsErstellt);
    for (const QString& n : e.uebersprungen)
        t += u'\n' + n;
    return t;
}

QString Abschlussmeldung(const Ergebnis& e)
{
    QString t = QString::fromUtf8(kErstellt);
    if (!e.beiseite.isEmpty())
        t += QStringLiteral("\n\nDie bisherige Datei wurde als '") + QFileInfo(e.beiseite).fileName() + QStringLiteral("' aufbewahrt.");
    if (!e.uebersprungen.empty()) {
        t += QStringLiteral("\n\nDie Zahlung an folgende Dienstnehmer wurde inzwischen auf einem anderen Gerät vermerkt; sie sind "
                            "nicht in der Datei und wurden nicht nochmals vermerkt:");
        for (const QString& n : e.uebersprungen)
            t += u'\n' + n;
    }
    return t;
}

} // namespace Zahlungslauf
