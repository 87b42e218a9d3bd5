/*
 * Stores one finished payroll run: the slip, the payroll account row, the re-roll marks in earlier
 * months and the master data, all in one transaction under the folder lock. Speichern prepares the
 * texts first, compares the month's stored state with the one the run was loaded with, and either
 * returns a question or writes the steps in order. Only after the commit are the run's state and
 * the pick list updated and, for a newly added row, the internal backup written. A failure before
 * the commit restores the run's state; a failed backup is reported in the result and leaves the
 * store valid.
 */
#include "payroll/AbrechnungSpeichern.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Zahlungsverlauf.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Abrechnungstext.h"
#include "payroll/Lohnkontozeile.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/Datum.h"
#include "platform/Fehler.h"
#include "platform/Heute.h"
#include "platform/Satzdatei.h"
#include "platform/vb.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace AbrechnungSpeichern {

namespace {

// Positions in the status record. The three 32-bit fields hold row IDs of the payroll account: the
// last one covered by archive A, by archive B and by the external backup. The field at 28 has 16
// bits and must be read as such.
constexpr int kStatusSatzlaenge = 192;
constexpr int kStatusStandA = 8;
constexpr int kStatusStandB = 12;
constexpr int kStatusLetzteExterneSicherung = 24;
constexpr int kStatusBandsicherung = 28;

// The hook that halt calls between the steps of a store, with the step's name; while it is empty,
// halt does nothing. A hook that throws before the commit ends the store as a failing step would.
std::function<void(const QString&)>& haltepunkt()
{
    static std::function<void(const QString&)> h;
    return h;
}

void halt(const char* schritt)
{
    if (haltepunkt())
        haltepunkt()(QString::fromUtf8(schritt));
}

QString zahl(double wert) { return vb::CStr(wert); }
QString leerFuerNull(double wert) { return wert == 0 ? QString() : vb::CStr(wert); }
QString schalter(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }

const char* const kSZBedingung = " AND \"SZ\" = '1'";
const char* const kNichtSZBedingung = " AND \"SZ\" <> '1'";

// Step: the stored slip of the employee, month, employment and kind, overwritten or added. A slip
// stored before the employment number was kept (number 0) is taken over by the employment.
void AbrechnungSchreiben(Datenbank& db, const LohnlaufZustand& z, int beschaeftigung, const QString& inhalt)
{
    // A special payment slip and a running slip of the same month are separate rows, so storing
    // one leaves the other alone.
    const QString art = QString::fromUtf8(z.chkUmfang ? kSZBedingung : kNichtSZBedingung);
    // The descending order puts the employment's own row before one with number 0. For employment
    // 3 with rows 3 and 0, row 3 is overwritten; with row 0 alone, that row is updated and carries
    // number 3 from then on.
    Abfrage suche(db, QStringLiteral("SELECT rowid FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND \"Monat\" = ?")
                          + art + QStringLiteral(" AND (\"BeschäftigungNummer\" = ? OR \"BeschäftigungNummer\" = 0) "
                                                 "ORDER BY \"BeschäftigungNummer\" DESC, rowid LIMIT 1"));
    suche.bind(z.mDNNummer).bind(int(gAbrechnungsjahr)).bind(z.mMonat).bind(beschaeftigung).ausfuehren();
    const QVariant zeile = suche.naechste() ? suche.wert(0) : QVariant();
    suche.beenden();
    // The order of these values is the order of the placeholders in both statements below; the
    // UPDATE takes the rowid as an eighth value.
    const QVariantList werte = {z.mDNNummer, int(gAbrechnungsjahr), z.mMonat, z.mBetrieb,
                                z.chkUmfang ? QStringLiteral("1") : QStringLiteral("0"), inhalt, beschaeftigung};
    if (zeile.isValid()) {
        QVariantList mitZeile = werte;
        mitZeile << zeile;
        db.ausfuehren(QStringLiteral("UPDATE \"Abrechnungen\" SET \"DNNummer\" = ?, \"Jahr\" = ?, \"Monat\" = ?, \"Betrieb\" = ?, "
                                     "\"SZ\" = ?, \"Inhalt\" = ?, \"BeschäftigungNummer\" = ? WHERE rowid = ?"),
                      mitZeile);
    } else {
        db.ausfuehren(QStringLiteral("INSERT INTO \"Abrechnungen\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"SZ\", "
                                     "\"Inhalt\", \"BeschäftigungNummer\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      werte);
    }
}

// Step: the marks this month left in the earlier months of the same employment are withdrawn.
void AufrollungEntfernen(Datenbank& db, const LohnlaufZustand& z, int beschaeftigung)
{
    // The changed texts are collected first and written after the query's block has ended, so the
    // loop does not read rows while it alters them. Texts of up to five characters, such as the
    // placeholder "*", hold no mark and are not selected.
    std::vector<std::pair<QVariant, QString>> neu;
    {
        Abfrage q(db, QStringLiteral("SELECT \"ID\", \"Aufrollung\" FROM \"Lohnkonten\" WHERE \"StammdatenID\" = ? AND \"Jahr\" = ? "
                                     "AND \"Monat\" < ? AND \"BeschäftigungNummer\" = ? AND length(\"Aufrollung\") > 5"));
        q.bind(z.mStammdatenID).bind(int(gAbrechnungsjahr)).bind(z.mMonat).bind(beschaeftigung).ausfuehren();
        while (q.naechste())
            neu.emplace_back(q.wert(0), AufrollungOhneMonat(q.wert(1).toString(), z.mMonat));
    }
    for (const auto& [id, text] : neu)
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"Aufrollung\" = ? WHERE \"ID\" = ?"), {text, id});
}

// Step: a month that re-rolls the wage tax marks each earlier month of the same employment.
void AufrollungSchreiben(Datenbank& db, const LohnlaufZustand& z, bool kircheGewerkschaft, int beschaeftigung)
{
    // Runs from January to the month before, so January itself marks nothing, and a month without
    // a row is skipped. Speichern calls AufrollungEntfernen beforehand; otherwise a second store
    // of the same month would append its mark twice.
    for (int j = 1; j < z.mMonat; ++j) {
        Abfrage q(db, QStringLiteral("SELECT \"ID\", \"Aufrollung\" FROM \"Lohnkonten\" WHERE \"StammdatenID\" = ? AND \"Monat\" = ? "
                                     "AND \"Jahr\" = ? AND \"BeschäftigungNummer\" = ? ORDER BY \"ID\" LIMIT 1"));
        q.bind(z.mStammdatenID).bind(j).bind(int(gAbrechnungsjahr)).bind(beschaeftigung).ausfuehren();
        if (!q.naechste())
            continue;
        const QVariant id = q.wert(0);
        const QString text = AufrollungAnfuegen(basSubAllg::NullAlsLeer(q.wert(1)), Aufrollungsvermerk(z, kircheGewerkschaft, j));
        q.beenden();
        db.ausfuehren(QStringLiteral("UPDATE \"Lohnkonten\" SET \"Aufrollung\" = ? WHERE \"ID\" = ?"), {text, id});
    }
}

// Step: the employee's master data. Returns the settings as written.
QString StammdatenSchreiben(Datenbank& db, const LohnlaufZustand& z, const Lohnkontozeile::Zeile& zeile, bool art23,
                            const AndereAuszahlungen& andere)
{
    Abfrage q(db, QStringLiteral("SELECT \"Diverses\", \"Einstellungen\", \"Vermerk\" FROM \"Stammdaten\" WHERE \"ID\" = ?"));
    q.bind(z.mStammdatenID).ausfuehren();
    // Without a master data row the throw leaves Speichern before the commit, so the slip and
    // account row written earlier in the transaction are not confirmed.
    if (!q.naechste())
        throw OrvFehler(QStringLiteral("Die Stammdaten des Dienstnehmers %1 wurden nicht gefunden. Die Abrechnung wurde nicht "
                                       "gespeichert.").arg(z.mDNNummer));
    const QString diverses = basSubAllg::NullAlsLeer(q.wert(0));
    const QString einstellungen = EinstellungenMitteilen(basSubAllg::NullAlsLeer(q.wert(1)), z.chkMitteilenUrlaub, z.chkMitteilen2Und3);
    q.beenden();

    // The column list and the value list must grow together, because placeholders are filled by
    // position; the ID for the WHERE clause is therefore appended last.
    QStringList setzen = {QStringLiteral("\"Einstellungen\" = ?")};
    QVariantList werte = {einstellungen};
    if (z.mVermerk != QLatin1String("2")) {
        setzen << QStringLiteral("\"Vermerk\" = ?");
        werte << QStringLiteral("2");
    }
    // Employees of kind 23 get no stored slip in Speichern, and their payment history is left
    // alone here to match.
    if (!art23) {
        setzen << QStringLiteral("\"Diverses\" = ?");
        werte << DiversesMitZahlungsverlauf(diverses, gAbrechnungsjahr, z.mMonat, z.chkUmfang, z.mDruck.mDruckWerte[9], andere);
    }
    if (z.mAbrechnungEinlesen == 0) {
        setzen << QStringLiteral("\"VorschlägeLohnarten\" = ?");
        werte << zeile.vorschlaege;
    }
    werte << z.mStammdatenID;
    db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET ") + setzen.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"ID\" = ?"),
                  werte);
    return einstellungen;
}

// The internal backup and the reminder after a store that added row `neueId`.
void Sichern(int neueId, int aktiveDN, int& zaehler, Ergebnis& e)
{
    // The payroll is already committed at this point. An error in the backup therefore goes into
    // the result as text and is not thrown on, since the caller would otherwise take the store for
    // failed.
    try {
        halt("Bestätigt");
        const QString status = gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr);
        Satzdatei datei(status, kStatusSatzlaenge);
        datei.oeffnen();
        const QByteArray satz = datei.lesen(1);
        datei.schliessen();
        const int32_t a = Satzfeld::Int32Lesen(satz, kStatusStandA);
        const int32_t b = Satzfeld::Int32Lesen(satz, kStatusStandB);
        const int32_t extern_ = Satzfeld::Int32Lesen(satz, kStatusLetzteExterneSicherung);
        const int16_t band = Satzfeld::Int16Lesen(satz, kStatusBandsicherung);

        // With the external backup at row 1000, row 1301 is the first to count (301 > 300). The
        // caller's counter lives across stores: the tenth such store sets the reminder and starts
        // again at 0. This comes before the choice of archive, so it also counts when no archive
        // is due.
        if (neueId - extern_ > 300 && band == 0) {
            ++zaehler;
            if (zaehler > 9) {
                e.erinnern = true;
                zaehler = 0;
            }
        }

        const Sicherungswahl wahl = SicherungWaehlen(neueId, a, b, aktiveDN);
        if (!wahl.schreiben)
            return;
        // The mark moves only once its archive is complete: an archive that failed is written
        // again by the next store.
        InterneSicherung::Schreiben(gArbeitsverzeichnis, gOrdner, gAbrechnungsjahr, wahl.stand);
        halt("Archiv");
        Satzdatei(status, kStatusSatzlaenge).aendern(1, [&](QByteArray& s) {
            Satzfeld::Int32Schreiben(s, wahl.stand == u'A' ? kStatusStandA : kStatusStandB, neueId);
        });
        e.archiv = wahl.stand;
        halt("Sicherungsstand");
    } catch (const OrvFehler& f) {
        e.archivFehler = f.text();
    } catch (const std::exception& f) {
        e.archivFehler = QString::fromLocal8Bit(f.what());
    }
}

} // namespace

Monatsstand MonatsstandLesen(Datenbank& db, int stammdatenID, int jahr, int monat, int beschaeftigung)
{
    Monatsstand s;
    // Set even when no row is found, so that a month known to be empty differs from one never
    // looked up. The LEFT JOIN still returns an account row that has no stamp; its time is then 0
    // and its station empty.
    s.gelesen = true;
    Abfrage q(db, QStringLiteral("SELECT l.\"ID\", s.\"GespeichertAm\", s.\"GespeichertVon\" FROM \"Lohnkonten\" l "
                                 "LEFT JOIN \"Speicherstaende\" s ON s.\"LohnkontenID\" = l.\"ID\" WHERE l.\"StammdatenID\" = ? "
                                 "AND l.\"Monat\" = ? AND l.\"Jahr\" = ? AND l.\"BeschäftigungNummer\" = ? ORDER BY l.\"ID\" LIMIT 1"));
    q.bind(stammdatenID).bind(monat).bind(jahr).bind(beschaeftigung).ausfuehren();
    if (q.naechste()) {
        s.zeile = q.wert(0).toLongLong();
        s.am = q.wert(1).toDouble();
        s.von = basSubAllg::NullAlsLeer(q.wert(2));
    }
    return s;
}

QString UeberschreibenFrage(const Monatsstand& fremd, int monat, int jahr)
{
    QString wer = QStringLiteral("von einer anderen Station");
    if (fremd.am > 0) {
        // The whole part of the serial is the day and the fraction the time: 0.75 times 86400000
        // is 64800000 ms, or 18:00:00. Rounding to the nearest millisecond keeps a tiny
        // floating-point error from showing the second before.
        const QDateTime zeit = QDateTime(vb::SerialAlsDatum(fremd.am), QTime(0, 0))
                                   .addMSecs(qint64(std::llround((fremd.am - std::floor(fremd.am)) * 86400000.0)));
        wer = (fremd.von.isEmpty() ? QStringLiteral("von einer anderen Station") : QStringLiteral("von der Station ") + fremd.von)
              + QStringLiteral(" am ") + zeit.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ")
              + zeit.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Uhr");
    }
    return QStringLiteral("Die Abrechnung %1/%2 dieses Dienstnehmers wurde inzwischen %3 gespeichert. Wollen Sie sie durch "
                          "diese Abrechnung ersetzen?")
        .arg(monat, 2, 10, QLatin1Char('0'))
        .arg(jahr)
        .arg(wer);
}

std::optional<AndereAuszahlungen> AndereAuszahlungenLesen(Datenbank& db, int dnNummer, int jahr, int monat, int beschaeftigung)
{
    // Stays empty when no other employment has a slip in the month, which differs from slips that
    // add up to 0. Slips with employment number 0 are left out because AbrechnungSchreiben lets
    // the current employment take them over; its amount would otherwise count twice.
    std::optional<AndereAuszahlungen> a;
    Abfrage q(db, QStringLiteral("SELECT \"SZ\", \"Inhalt\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? "
                                 "AND \"Monat\" = ? AND \"BeschäftigungNummer\" <> ? AND \"BeschäftigungNummer\" <> 0"));
    q.bind(dnNummer).bind(jahr).bind(monat).bind(beschaeftigung).ausfuehren();
    while (q.naechste()) {
        Abrechnungsdruck d;
        Abrechnungstext::InhaltLesen(basSubAllg::NullAlsLeer(q.wert(1)), d);
        if (!a)
            a.emplace();
        (q.wert(0).toString() == QLatin1String("1") ? a->sz : a->lfd) += d.mDruckWerte[9];
    }
    return a;
}

void HaltepunktSetzen(std::function<void(const QString&)> h) { haltepunkt() = std::move(h); }

bool SpeichernErlaubt(const LohnlaufZustand& z)
{
    return z.mProbeabrechnung == 0 || AbrechnungsfensterRegeln::ProbeMitSpeichern(z);
}

int Kopien(const QString& firmenEinstellungen)
{
    // A single digit at index 59, so 1 to 9 copies are possible. A setting that is too short, or a
    // 0 there, gives one copy.
    const int n = int(vb::Val(firmenEinstellungen.mid(59, 1)));
    return n > 0 ? n : 1;
}

void MonatLeeren(LohnlaufZustand& z, int monat)
{
    if (monat >= 1 && monat <= 12)
        z.mLohnkonto[size_t(monat)] = LohnkontoMonat{};
}

QString Aufrollungsvermerk(const LohnlaufZustand& z, bool kircheGewerkschaft, int j)
{
    // Fields are joined by "+" and the mark ends in "+#". Month 7 with 100.00 more assessment,
    // 20.00 less tax, no allowances and all switches off gives "7+10000+2000++++0+0+0+#"; under
    // the older rule the last switch is missing. Empty fields keep their place, so positions stay
    // fixed.
    const LohnkontoMonat& m = z.mLohnkonto[size_t(j)];
    QStringList f;
    f << QString::number(z.mMonat);
    f << zahl(vb::Int((m.BemessungLohnsteuerLfd - z.mAufrollBemessung[j]) * 100));
    // Up to 06/2008 the tax change is kept in whole cents rounded down and the mark has no field
    // for the 2009 recalculation.
    const bool alt = z.mRegeln.AufrollmarkeCentAbrunden;
    if (alt)
        f << zahl(vb::Int((z.mLohnsteuerBisher[j] - z.mLohnsteuerAufgerollt[j]) * 100));
    else
        f << zahl(basLohn::Runden(z.mLohnsteuerBisher[j] - z.mLohnsteuerAufgerollt[j]) * 100);
    f << leerFuerNull(z.mAufrollPendler[j] * 100);
    f << leerFuerNull(z.mAufrollFreibetrag[j] * 100);
    f << (z.chkAlleinverdiener ? QString::number(z.mAlleinverdiener) : QString());
    f << schalter(kircheGewerkschaft) << schalter(z.chkSchwankungen);
    if (!alt)
        f << schalter(z.chkLstNeuberechnungOhneStammdatenAenderungen);
    return f.join(u'+') + QStringLiteral("+#");
}

QString AufrollungOhneMonat(const QString& aufrollung, int monat)
{
    // Each mark ends in "#", so the split leaves a piece behind the last one, which is dropped.
    // Taking month 7 out of "6+...+#7+...+#" leaves "6+...+#". When nothing remains the result is
    // "*", which AufrollungAnfuegen treats as empty because of its length.
    QStringList teile = vb::Split(aufrollung, QStringLiteral("#"));
    if (!teile.isEmpty())
        teile.removeLast();
    QString neu;
    for (const QString& t : teile) {
        if (t.size() <= 5)
            continue;
        if (int(vb::Val(t.section(u'+', 0, 0))) == monat)
            continue;
        neu += t + QLatin1Char('#');
    }
    return neu.isEmpty() ? QStringLiteral("*") : neu;
}

QString AufrollungAnfuegen(const QString& aufrollung, const QString& vermerk)
{
    return (aufrollung.size() > 5 ? aufrollung : QString()) + vermerk;
}

namespace {

// The month's entry written anew at the end: entries of earlier years kept only for November and
// December; what the bank transfer already paid of the month (fields 4 and 5) kept, so that an
// advance or a partial payment still counts against the net.
void verlaufMitMonat(Zahlungsverlauf::Verlauf& v, int jahr, int monat, bool nurSZ, double zahlbetrag,
                     const AndereAuszahlungen& andere)
{
    Zahlungsverlauf::Eintrag neu;
    neu.jahr = jahr;
    neu.monat = monat;
    std::vector<Zahlungsverlauf::Eintrag> behalten;
    // Amounts already paid are carried over from the month's old entry. A running store also keeps
    // the old special payment: with 500 there, 1800 now and 200 from other employments, the entry
    // becomes 500 special and 2000 running. A special-only store sets both sums anew, the running
    // one from the other employments alone.
    for (const Zahlungsverlauf::Eintrag& e : v.eintraege) {
        if (e.jahr == jahr && e.monat == monat) {
            neu.sz = e.sz;
            neu.szBezahlt = e.szBezahlt;
            neu.laufendBezahlt = e.laufendBezahlt;
            continue;
        }
        if (e.jahr < jahr && e.monat <= 10)
            continue;
        behalten.push_back(e);
    }
    if (nurSZ) {
        neu.sz = andere.sz + zahlbetrag;
        neu.laufend = andere.lfd;
    } else {
        neu.laufend = andere.lfd + zahlbetrag;
    }
    behalten.push_back(neu);
    v.eintraege = std::move(behalten);
}

} // namespace

QString EinstellungenMitteilen(const QString& einstellungen, bool urlaub, bool ueberstunden)
{
    QString t = einstellungen;
    // Positions 65 and 66 must exist before they are set; a text of 60 characters gains seven
    // zeros. Anything beyond position 66 is kept.
    if (t.size() < 67)
        t += QString(67 - t.size(), QLatin1Char('0'));
    t[65] = urlaub ? u'1' : u'0';
    t[66] = ueberstunden ? u'1' : u'0';
    return t;
}

QString Zahlungsverlauf(const QString& abschnitt, int jahr, int monat, bool nurSZ, double zahlbetrag,
                        const AndereAuszahlungen& andere)
{
    Zahlungsverlauf::Verlauf v = Zahlungsverlauf::Lesen(abschnitt);
    verlaufMitMonat(v, jahr, monat, nurSZ, zahlbetrag, andere);
    return Zahlungsverlauf::Schreiben(v);
}

QString DiversesMitZahlungsverlauf(const QString& diverses, int jahr, int monat, bool nurSZ, double zahlbetrag,
                                   const AndereAuszahlungen& andere)
{
    return Zahlungsverlauf::DiversesAendern(diverses, [&](Zahlungsverlauf::Verlauf& v) {
        verlaufMitMonat(v, jahr, monat, nurSZ, zahlbetrag, andere);
    });
}

QString MitteilungAlleDN(int monat, int jahr, const QString& text)
{
    return vb::Format(monat, QStringLiteral("00")) + QString::number(jahr) + text;
}

Sicherungswahl SicherungWaehlen(int neueId, int32_t standA, int32_t standB, int aktiveDN)
{
    // The archive with the older mark is replaced and the newer one kept; equal marks choose A.
    // The distance is measured from the newer mark. With A at 100, B at 104 and fewer than ten
    // active employees, row 108 writes nothing (4 is not above 4) and row 109 writes A.
    const int schwelle = aktiveDN >= 10 ? 8 : 4;
    Sicherungswahl w;
    int abstand;
    if (standA <= standB) {
        w.stand = u'A';
        abstand = neueId - standB;
    } else {
        w.stand = u'B';
        abstand = neueId - standA;
    }
    w.schreiben = abstand > schwelle;
    return w;
}

Ergebnis Speichern(LohnlaufZustand& z, const AbrechnungsfensterRegeln::Fensterwerte& w, int& sicherungshinweisZaehler)
{
    Ergebnis e;
    const LohnlaufZustand vorher = z;
    const int dn = z.mDNNummer;
    const bool art23 = dn >= 0 && size_t(dn) < gDNBeschaeftigungsart.size() && gDNBeschaeftigungsart[size_t(dn)] == 23;
    const int beschaeftigung = dn >= 0 && size_t(dn) < gDNBeschaeftigungNummer.size() ? gDNBeschaeftigungNummer[size_t(dn)] : 0;
    const bool aufrollung = z.Monat().LohnsteuerAufrollung != 0;

    try {
        // A run whose slip was not drawn would keep an empty slip and pay out nothing.
        if (!art23 && z.mDruck.mDruckKopf[5].isEmpty())
            throw OrvFehler(QStringLiteral("Die Abrechnung kann erst gespeichert werden, wenn der Lohnzettel erstellt ist."));
        // Everything the store writes is made before the folder is touched, and a text too long
        // for its column refuses the store here.
        Abrechnungsdruck druck = z.mDruck;
        // The end mark goes into a copy; the run's own slip receives it only after the commit.
        druck.mDruckKopf[Abrechnungsdruck::kKopf] = Abrechnungstext::kEndmarke;
        const QString inhalt = Abrechnungstext::InhaltSchreiben(druck);
        const Lohnkontozeile::Zeile zeile = Lohnkontozeile::Bilden(z, w);
        Lohnkontozeile::LaengenPruefen(zeile);
        Lohnkontozeile::EinstellungenPruefen(z);

        // Held until the backup after the store is complete as well.
        Ordnersperre sperre;
        QString einstellungen;
        // Declared outside the inner block because they are needed after it. The block closes the
        // transaction and the database before the backup starts, while the folder lock stays held.
        Monatsstand neuerStand;
        {
            Datenbank db(gVerbindungOrdnerDB);
            Schreibvorgang t(db);
            // The month's row as this store finds it under the lock: stored by another station
            // since the run was loaded, it is replaced only after the user agreed.
            const Monatsstand jetzt = MonatsstandLesen(db, zeile.werte.StammdatenID, zeile.werte.Jahr, zeile.werte.Monat,
                                                       zeile.werte.BeschaeftigungNummer);
            // Nothing is asked when the run never read a state, when the month has no row, or when
            // the state is unchanged. Otherwise the store returns before its first write, with the
            // question and the state found. A later call whose mMonatsstand equals that state
            // passes this check.
            if (z.mMonatsstand.gelesen && jetzt.zeile != 0 && !jetzt.gleich(z.mMonatsstand)) {
                z = vorher;
                e.rueckfrage = UeberschreibenFrage(jetzt, z.mMonat, gAbrechnungsjahr);
                e.fremderStand = jetzt;
                return e;
            }
            AndereAuszahlungen andere;
            if (!art23) {
                andere = AndereAuszahlungenLesen(db, z.mDNNummer, int(gAbrechnungsjahr), z.mMonat, beschaeftigung)
                             .value_or(AndereAuszahlungen{});
                AbrechnungSchreiben(db, z, beschaeftigung, inhalt);
                halt("Abrechnungen");
            }
            // The old marks go before the new ones are written, and they go even when this run no
            // longer re-rolls. January has no earlier months.
            if (z.mMonat > 1) {
                AufrollungEntfernen(db, z, beschaeftigung);
                halt("Aufrollung entfernt");
            }
            e.neueId = Lohnkontozeile::Schreiben(db, zeile);
            halt("Lohnkonten");
            if (aufrollung) {
                AufrollungSchreiben(db, z, w.chkKircheGewerkschaft, beschaeftigung);
                halt("Aufrollung");
            }
            einstellungen = StammdatenSchreiben(db, z, zeile, art23, andere);
            halt("Stammdaten");
            const QDateTime zeit = vb::Jetzt();
            // The stamp belongs to the added row or, when one was overwritten, to the row found
            // under the lock. Its time is the day serial plus the fraction of the day, the form
            // UeberschreibenFrage takes apart again.
            neuerStand = {true, e.neueId > 0 ? e.neueId : jetzt.zeile,
                          vb::DatumAlsSerial(zeit.date()) + zeit.time().msecsSinceStartOfDay() / 86400000.0, gComputername};
            if (neuerStand.zeile == 0)
                neuerStand.zeile = MonatsstandLesen(db, zeile.werte.StammdatenID, zeile.werte.Jahr, zeile.werte.Monat,
                                                    zeile.werte.BeschaeftigungNummer).zeile;
            db.ausfuehren(QStringLiteral("DELETE FROM \"Speicherstaende\" WHERE \"LohnkontenID\" = ?"), {neuerStand.zeile});
            db.ausfuehren(QStringLiteral("INSERT INTO \"Speicherstaende\" (\"LohnkontenID\", \"GespeichertAm\", \"GespeichertVon\") "
                                         "VALUES (?, ?, ?)"),
                          {neuerStand.zeile, neuerStand.am, neuerStand.von});
            t.bestaetigen();
        }
        // Taken over only after the commit. A second store from the same window then compares
        // against its own stamp and not against the state from before.
        z.mMonatsstand = neuerStand;
        e.gespeichert = true;
        z.mDruck.mDruckKopf[Abrechnungsdruck::kKopf] = Abrechnungstext::kEndmarke;
        z.mEinstellungenStamm = einstellungen;
        // The pick list shows the kind of the run now stored.
        if (dn >= 0 && size_t(dn) < z.mAbgerechnet.size())
            z.mAbgerechnet[size_t(dn)] = uint8_t(vb::Val(zeile.werte.Bearbeitungsart));
        if (e.neueId > 0)
            Sichern(e.neueId, w.mAnzahlAktiveDN, sicherungshinweisZaehler, e);
    } catch (...) {
        // Before the commit the run goes back to its state at entry. Afterwards the database
        // already holds the new run, so the state must stay as it is even if something still
        // throws.
        if (!e.gespeichert)
            z = vorher;
        throw;
    }
    return e;
}

void MitteilungSpeichern(const QString& text)
{
    // The month and year lead the text, for example "032009" for March 2009, so the same message
    // in a new month counts as changed and is written again.
    const QString v = MitteilungAlleDN(gAbrechnungsmonat, gAbrechnungsjahr, text);
    if (v == gMitteilungAlleDienstnehmer)
        return;
    Datenbank db(gVerbindungOrdnerDB);
    // Written before the store asks for the lock, as the message always was.
    Schreibvorgang s(db, Schreibvorgang::OhneOrdnersperre{});
    db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"MitteilungAlleDienstnehmer\" = ? WHERE \"ID\" = 1"), {v});
    s.bestaetigen();
    // Set after the commit, so that a failed write leaves the old value and the next call tries
    // again.
    gMitteilungAlleDienstnehmer = v;
}

} // namespace AbrechnungSpeichern
