/*
 * Keeps the sick notes and the family members of the employees in one table, "Krankenscheine",
 * where each row is a single text whose first characters serve as the search key. A recording runs
 * from Eintrag through VormerkenPruefen and Scheinzeilen to the inserts of Vormerken; on the way
 * back QuartalsscheineLesen feeds Bisher, whose picture of the quarter feeds Vorschlaege. The
 * reading functions use the caller's Datenbank, while the writing ones open their own on
 * gVerbindungOrdnerDB and take effect only with bestaetigen(). AusgefolgteScheine and
 * Dienstgebervorschlag also depend on shared program state, the unpacked employee and the current
 * firm.
 */
#include "socialinsurance/Krankenscheine.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "data/Gebuehrendatei.h"
#include "data/Schreibvorgang.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

#include <QDate>

namespace Krankenscheine {

using namespace Krankenscheinregister;

namespace {

// Shown in place of a name when a note's insurance number is in none of the slots 1 to 8.
const QString kGeloescht = QStringLiteral("gelöscht");

// The employee's own notes are stored with ten zeros as number (see Scheinzeilen), so the value 0
// means the employee and not a family member.
bool istNull(const QString& versNr) { return vb::Val(versNr) == 0; }

QString ohneTab(const QString& t)
{
    QString r = t;
    r.replace(u'\t', u' ');
    return r;
}

} // namespace

// The cast drops decimals: "2.9" gives 2.
int Zahl(const QString& text) { return static_cast<int>(vb::Val(text.trimmed())); }

// Rows that PersonAusText cannot read are left out, so PersonenSpeichern, which works on this
// result, neither updates nor deletes them.
std::vector<PersonenZeile> PersonenLesen(Datenbank& db, int dnNummer)
{
    std::vector<PersonenZeile> r;
    // The order by ID matters: it decides which child gets which slot in PersonenEinsetzen and
    // which of several equal rows PersonenSpeichern updates.
    Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Krankenscheine\" "
                                 "WHERE substr(\"Diverses\", 1, 6) = ? AND \"ID\" > 0 ORDER BY \"ID\""));
    a.bind(PersonenSchluessel(dnNummer));
    a.ausfuehren();
    while (a.naechste())
        if (const auto p = PersonAusText(a.wert(1).toString()))
            r.push_back({a.wert(0).toLongLong(), *p});
    return r;
}

// Rows child, spouse, child go to slots 2, 1 and 3. With two spouse rows the later one overwrites
// the earlier.
void PersonenEinsetzen(const std::vector<PersonenZeile>& zeilen, Personen& p)
{
    int kind = 2;
    for (const PersonenZeile& z : zeilen) {
        // Slot 0 is the employee and never a target here, so 0 can stand for "no slot".
        int slot = 0;
        if (z.person.ehegatte)
            slot = 1;
        else if (kind <= 8)
            slot = kind++;
        if (slot == 0)
            continue;  // more than seven children: the window has no slot for them
        p.name[size_t(slot)] = z.person.name;
        p.versNr[size_t(slot)] = z.person.versNr;
    }
}

std::vector<ScheinZeile> QuartalsscheineLesen(Datenbank& db, int jahr, int quartal, int dnNummer)
{
    std::vector<ScheinZeile> r;
    // Eleven characters cover period and employee; AusgefolgteScheine compares only the first
    // seven, the period.
    Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Krankenscheine\" "
                                 "WHERE substr(\"Diverses\", 1, 11) = ? AND \"ID\" > 0 ORDER BY \"ID\""));
    a.bind(DNSchluessel(jahr, quartal, dnNummer));
    a.ausfuehren();
    while (a.naechste())
        r.push_back({a.wert(0).toLongLong(), a.wert(1).toString()});
    return r;
}

// Needs the persons already in their slots, since a note carries only a number and the name comes
// from p. Numbers are compared as exact text, so the slots must hold them in the form
// ScheinAusText returns. Texts that are no note are passed over.
Quartalsbild Bisher(const std::vector<ScheinZeile>& zeilen, const Personen& p)
{
    Quartalsbild b;
    for (const ScheinZeile& z : zeilen) {
        const auto s = ScheinAusText(z.text);
        if (!s)
            continue;
        BisherZeile l;
        l.id = z.id;
        // -1 stays when no slot matches; the note is then still listed, under kGeloescht.
        int person = -1;
        if (istNull(s->versNr)) {
            person = 0;
        } else {
            // Empty slots are skipped, and of two slots with the same number the lower one gives
            // the name.
            for (int n = 1; n <= 8; ++n)
                if (!p.versNr[size_t(n)].isEmpty() && p.versNr[size_t(n)] == s->versNr) {
                    person = n;
                    break;
                }
        }
        l.name = (person < 0 ? kGeloescht : p.name[size_t(person)]).left(15);
        bool rueck = false;
        // The marks 1, 0, 2, 0 for K, F, Z, U give arten "KZ" and verr "K": any mark above 0 is an
        // issued note, only 1 is a charged one. U never enters the charge column.
        for (int k = 0; k < 4; ++k) {
            const QChar m = s->marken[size_t(k)];
            if (m > u'0')
                l.arten += QLatin1Char(kArtBuchstaben[k]);
            if (k < 3 && m == u'1')
                l.verr += QLatin1Char(kArtBuchstaben[k]);
            if (k < 3 && m == u'3')
                rueck = true;
        }
        // A single reversed mark among K, F and Z replaces the whole charge column, even if
        // another kind of the same row was charged.
        if (rueck) {
            l.verr = QStringLiteral("rückr.");
            l.marke = QStringLiteral("30000");
        }
        l.am = Zweistellig(s->ausstellTag) + u'.' + Zweistellig(s->ausstellMonat) + u'.';
        l.monat = Zweistellig(s->monat);
        // Every mark above 0 counts, the fee-free and the reversed ones too. A child's Z note sets
        // neither flag.
        if (s->marken[Z] > u'0') {
            if (person == 0)
                b.zDienstnehmer = true;
            else if (person == 1)
                b.zEhegatte = true;
        }
        b.zeilen.push_back(l);
    }
    return b;
}

// Only the two Z boxes depend on the quarter; all else keeps the defaults of Vorschlag.
Vorschlag Vorschlaege(const Quartalsbild& b)
{
    Vorschlag v;
    v.dienstnehmer[Z] = !b.zDienstnehmer;
    v.ehegatte[Z] = !b.zEhegatte;
    return v;
}

Schaltflaechen SchaltflaechenSteuern(int angekreuzt, int monat, int quartal, bool rueckverrechnen)
{
    Schaltflaechen s;
    // The month must belong to the quarter: month 5 is accepted with quarter 2 only.
    const bool gueltig = angekreuzt > 0 && monat != 0 && quartal != 0 && QuartalDesMonats(monat) == quartal;
    if (!gueltig)
        return s;
    s.vormerken = true;
    // A cancellation can be recorded but not printed, and the full print needs at least two ticks.
    s.probedruck = !rueckverrechnen;
    s.gesamtdruck = !rueckverrechnen && angekreuzt > 1;
    return s;
}

Pruefung VormerkenPruefen(const Eintrag& e)
{
    // Only K, F and Z of the employee and the spouse can be reversed. The ticks are judged whether
    // or not the slot has a name.
    if (e.rueckverrechnen) {
        for (int p = 2; p <= 8; ++p)
            for (int k = 0; k < 4; ++k)
                if (e.wahl[size_t(p * 4 + k)])
                    return Pruefung::RueckAngehoerige;
        if (e.wahl[0 * 4 + U] || e.wahl[1 * 4 + U])
            return Pruefung::RueckUrlaub;
    }
    // Scheinzeilen takes day and month from this date, and an invalid QDate would give 0 for both.
    if (!basLohn::DatumAusText(e.ausstellungsdatum).isValid())
        return Pruefung::Datum;
    return Pruefung::Ok;
}

// One row carries all four kinds of a person: K and Z ticked for the spouse make one row with two
// marks, not two rows. The rows follow the slot order.
std::vector<QString> Scheinzeilen(const Eintrag& e)
{
    std::vector<QString> r;
    const QDate datum = basLohn::DatumAusText(e.ausstellungsdatum);
    for (int p = 0; p <= 8; ++p) {
        if (e.personen.name[size_t(p)].isEmpty())
            continue;
        Auswahl a;
        bool eins = false;
        for (int k = 0; k < 4; ++k) {
            a.angekreuzt[size_t(k)] = e.wahl[size_t(p * 4 + k)];
            eins = eins || a.angekreuzt[size_t(k)];
        }
        if (!eins)
            continue;
        // Children are handed the spouse's boxes as well; the Personenart passed to Marken is what
        // tells them apart.
        a.verrechnen = p == 0 ? e.verrechnenDN : e.verrechnenEhegatte;
        a.angehoerigeNichtVerrechnen = e.angehoerigeNichtVerrechnen;
        const Personenart art = p == 0 ? Personenart::Dienstnehmer : p == 1 ? Personenart::Ehegatte : Personenart::Kind;
        Schein s;
        s.jahr = e.jahr;
        s.quartal = e.quartal;
        s.dnNummer = e.dnNummer;
        s.monat = e.monat;
        // The zeros are what istNull recognises in Bisher and AusgefolgteScheine; the employee's
        // real number is not put into the note.
        s.versNr = p == 0 ? QStringLiteral("0000000000") : VersNrAufgefuellt(e.personen.versNr[size_t(p)]);
        s.marken = Marken(a, art, e.rueckverrechnen);
        // Only day and month of the issue date go into the row; its year is e.jahr.
        s.ausstellTag = datum.day();
        s.ausstellMonat = datum.month();
        r.push_back(ScheinText(s));
    }
    return r;
}

std::vector<qint64> Vormerken(const Eintrag& e, Pruefung* pruefung)
{
    const Pruefung p = VormerkenPruefen(e);
    // Set before the first return, so an empty result together with Ok means that no named person
    // had a tick.
    if (pruefung)
        *pruefung = p;
    std::vector<qint64> ids;
    if (p != Pruefung::Ok)
        return ids;
    const std::vector<QString> zeilen = Scheinzeilen(e);
    if (zeilen.empty())
        return ids;
    // Opened only once there is something to store, so a refused or empty recording never starts a
    // write.
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    for (const QString& z : zeilen) {
        Abfrage a(db, QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"));
        a.bind(z);
        a.ausfuehren();
        // Must be read before the next insert, which would replace it. The IDs are in the order of
        // the rows.
        ids.push_back(a.letzteId().toLongLong());
    }
    s.bestaetigen();
    return ids;
}

QString VersNrAufgefuellt(const QString& versNr)
{
    // "010203" becomes "0000010203"; any other length, the empty text included, comes back
    // unchanged.
    return versNr.size() == 6 ? QStringLiteral("0000") + versNr : versNr;
}

void PersonenSpeichern(int dnNummer, const Personen& p)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    // Read inside the write, so that the rows are those the lock protects.
    std::vector<PersonenZeile> gesammelt = PersonenLesen(db, dnNummer);
    // Runs parallel to gesammelt by index; whatever is still false after the slots are done gets
    // deleted.
    std::vector<bool> verwendet(gesammelt.size(), false);
    for (int n = 1; n <= 8; ++n) {
        const QString name = p.name[size_t(n)];
        const QString nr = VersNrAufgefuellt(p.versNr[size_t(n)]);
        // A slot skipped here leaves its stored row unused, so clearing a name in the window
        // deletes that person.
        if (name.size() <= 1 || nr.size() != kVersNrLaenge)
            continue;
        // Only slot 1 is stored as spouse. The slot number of a child is not kept; it results from
        // the ID order at the next reading.
        const QString text = PersonText({dnNummer, name.left(kNameMax), nr, n == 1});
        // The first unused stored row of this number is the one updated; further copies of the
        // same number stay unused and are deleted below.
        size_t treffer = gesammelt.size();
        // Two slots with the same number take two different stored rows, or the second one is
        // inserted.
        for (size_t i = 0; i < gesammelt.size(); ++i)
            if (!verwendet[i] && gesammelt[i].person.versNr == nr) {
                treffer = i;
                break;
            }
        if (treffer < gesammelt.size()) {
            // Updating in place keeps the ID and with it the child's position among the others.
            db.ausfuehren(QStringLiteral("UPDATE \"Krankenscheine\" SET \"Diverses\" = ? WHERE \"ID\" = ?"),
                          {text, gesammelt[treffer].id});
            verwendet[treffer] = true;
        } else {
            db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {text});
        }
    }
    for (size_t i = 0; i < gesammelt.size(); ++i)
        if (!verwendet[i])
            db.ausfuehren(QStringLiteral("DELETE FROM \"Krankenscheine\" WHERE \"ID\" = ?"), {gesammelt[i].id});
    s.bestaetigen();
}

// Person rows lie in the same table, so the ID must be that of a note, such as BisherZeile::id.
void ScheinLoeschen(qint64 id)
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    db.ausfuehren(QStringLiteral("DELETE FROM \"Krankenscheine\" WHERE \"ID\" = ?"), {id});
    s.bestaetigen();
}

// Element 0 of zaehlung is not read. With a fee of 10 and the counts 2, 0, 1 for January to March,
// March shows 10 as its amount and 30 as the quarter sum.
std::vector<UebersichtZeile> Gebuehrenuebersicht(const std::array<int, 13>& zaehlung, double gebuehr)
{
    std::vector<UebersichtZeile> r;
    double quartal = 0;
    for (int m = 1; m <= 12; ++m) {
        const double betrag = zaehlung[size_t(m)] * gebuehr;
        quartal += betrag;
        UebersichtZeile z;
        // The year is arbitrary, since only the month's name is taken from the date.
        z.monat = vb::Format(QDate(2000, m, 1), QStringLiteral("mmmm"));
        z.betrag = basLohn::BetragMitTab(betrag).chopped(1);
        if (m % 3 == 0) {
            z.quartal = basLohn::BetragFormatieren(quartal);
            quartal = 0;
        }
        r.push_back(z);
    }
    return r;
}

QString Markenbuchstabe(QChar c)
{
    if (c == u'1')
        return QStringLiteral("J");
    if (c == u'2')
        return QStringLiteral("F");
    if (c == u'3')
        return QStringLiteral("R");
    return QString();
}

std::vector<ListenZeile> AusgefolgteScheine(Datenbank& db, int jahr, int quartal, int monat)
{
    std::vector<ListenZeile> r;
    const QString monatstext = Zweistellig(monat);
    Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" WHERE substr(\"Diverses\", 1, 7) = ? "
                                 "ORDER BY \"ID\""));
    a.bind(Periodenschluessel(jahr, quartal));
    a.ausfuehren();
    while (a.naechste()) {
        const QString d = a.wert(0).toString();
        const auto s = ScheinAusText(d);
        if (!s)
            continue;
        // The month stands directly behind the eleven characters of the key. Month 0 lists the
        // whole quarter.
        if (monat != 0 && d.mid(11, 2) != monatstext)
            continue;
        // The number indexes the name arrays below and is narrowed to 16 bits, so it must be in
        // range first.
        if (s->dnNummer <= 0 || s->dnNummer >= kDNAnzahl)
            continue;
        // Must come before the split: it fills gDNAllgemein, whose item 5 is used as the
        // employee's own number.
        basStammdaten::DNDatenEntpacken(int16_t(s->dnNummer));
        const QString eigene = vb::Split(gDNAllgemein, QStringLiteral("#")).value(5);
        ListenZeile z;
        z.dnNr = QString::number(s->dnNummer);
        z.name = gDNZuname[size_t(s->dnNummer)] + u' ' + gDNVorname[size_t(s->dnNummer)];
        z.versNr = istNull(s->versNr) ? eigene : s->versNr;
        z.monat = d.mid(11, 2);
        z.am = d.mid(27, 2) + u'.' + d.mid(29, 2) + u'.';
        z.k = Markenbuchstabe(s->marken[K]);
        z.f = Markenbuchstabe(s->marken[F]);
        z.z = Markenbuchstabe(s->marken[Z]);
        z.u = Markenbuchstabe(s->marken[U]);
        // A note stored under the employee's own number instead of zeros is not marked as a
        // relative's.
        if (!istNull(s->versNr) && s->versNr != eigene)
            z.hinweis = QStringLiteral("Angehöriger");
        z.name = ohneTab(z.name);
        r.push_back(z);
    }
    return r;
}

QString Dienstgebervorschlag()
{
    // A gBetrieb outside 1 to 20 falls back to firm 1, which also keeps the array accesses in
    // range.
    const int b = gBetrieb >= 1 && gBetrieb <= 20 ? gBetrieb : 1;
    return (gFirmenname[size_t(b)] + QStringLiteral(", ") + gFirmaPLZ[size_t(b)] + u' ' + gFirmaOrt[size_t(b)]).left(40);
}

std::array<Gebuehrenkasse, 4> Gebuehrenkassen(const QString& krankenkassenliste)
{
    std::array<Gebuehrenkasse, 4> plaetze;
    const basKrankenkassen::KassenDesBetriebs k = basKrankenkassen::KrankenkassenDesBetriebs(0, krankenkassenliste);
    size_t platz = 0;
    // Element 0 is not used. Entries without a fund are passed over without using up a place:
    // funds 11, 0, 12 take slots 0 and 1.
    for (size_t i = 1; i < k.Kassen.size() && platz < plaetze.size(); ++i) {
        if (k.Kassen[i] == 0)
            continue;
        plaetze[platz++] = {k.Kassen[i], k.Konten[i]};
    }
    return plaetze;
}

int Gebuehrenslot(int krankenkasse, const QString& kontonummer, const QString& krankenkassenliste)
{
    // Unfilled places hold fund 0 and an empty account, so without this test a query for fund 0
    // could match one of them.
    if (krankenkasse == 0)
        return -1;
    const auto plaetze = Gebuehrenkassen(krankenkassenliste);
    for (size_t i = 0; i < plaetze.size(); ++i)
        if (plaetze[i].krankenkasse == krankenkasse && plaetze[i].kontonummer == kontonummer)
            return int(i);
    return -1;
}

double Gebuehrendateibetrag(const QString& pfad, int jahr, int monat, int krankenkasse, const QString& kontonummer,
                            const QString& krankenkassenliste)
{
    if (jahr >= 2006 || monat < 1 || monat > 12)
        return 0;
    // Fund and account must both match; the slot then picks the amount out of the month's values.
    const int platz = Gebuehrenslot(krankenkasse, kontonummer, krankenkassenliste);
    if (platz < 0)
        return 0;
    return basLohn::Runden(double(Gebuehrendatei::MonatLesen(pfad, monat)[size_t(platz)]));
}

} // namespace Krankenscheine
