/*
 * Adds up one year's payroll rows of a fund and account per employee and group, and turns the sums
 * into grid lines and fixed-width records. Ermitteln drives the run: it groups the rows in memory,
 * passes each selected employee's rows to ZeilenAuswerten, which asks GruppeDerZeile for the
 * group, and then walks the groups in a fixed order to number the lines. Person data come from the
 * global text gDNAllgemein, so it has to be split right after the unpacking call, before another
 * employee is unpacked. Reading happens under the folder lock, while grid and records are formed
 * from memory afterwards. Amounts are rounded when a line is made, so grid, sums and records use
 * the same figures.
 */
#include "yearend/Beitragsgrundlagen.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/Heute.h"
#include "platform/vb.h"
#include "yearend/Jahresmerkmale.h"

#include <set>

namespace Beitragsgrundlagen {

namespace {

// Process-wide: a year set once stays in force for later runs until it is set again.
int gVersionsjahr = 0;

QString zweistellig(int n)
{
    return basSubAllg::TextMitNullen(QString::number(n), 2);
}

// Positions count from 1 and include both ends. The text is overwritten in place and must already
// reach the field: a value too long is cut on the right, a shorter one leaves the remaining places
// as they were. With 5 to 7 and "1234", indices 4 to 6 receive "123".
void schreiben(QString& t, int von, int bis, const QString& wert)
{
    const int laenge = bis - von + 1;
    const int n = std::min<int>(laenge, int(wert.size()));
    for (int i = 0; i < n; ++i)
        t[von - 1 + i] = wert[i];
}

void text(QString& t, int von, int bis, const QString& wert)
{
    // The padding helper gets the field's width, ten for places 21 to 30; schreiben still cuts at
    // the field's end, so a longer text cannot run into the next field.
    schreiben(t, von, bis, basSubAllg::TextLinksbuendig(wert, int16_t(bis - von + 1)));
}

// A currency field of the contribution-base record: whole cents right-aligned with zeros; a
// negative amount keeps one digit less and ends with "-" (-12.50 in seven places: "001250-").
QString waehrungsfeld(double betrag, int breite)
{
    // The amount is formatted as positive and one place on the left is given up for the sign, so
    // that the width stays the same: six characters and "-" fill seven places.
    if (betrag < 0)
        return basSubAllg::WaehrungsFeld(-betrag, int16_t(breite), 1).right(breite - 1) + QLatin1Char('-');
    return basSubAllg::WaehrungsFeld(betrag, int16_t(breite), 0);
}

QString betragText(double wert)
{
    return basLohn::BetragFormatierenDouble(wert);
}

QString summenText(double wert)
{
    // The helper's last character is cut off, because a cell must hold the bare amount: the form
    // joins the cells of a row with tabs itself.
    QString t = basLohn::BetragMitTab(wert);
    t.chop(1);
    return t;
}

// Returns 0 for a missing date, which callers can tell from the months 1 to 12. The year of the
// date is not looked at.
int monatDesSerials(double serial)
{
    return serial > 0 ? vb::SerialAlsDatum(serial).month() : 0;
}

// Indexed directly by group number, hence the empty entries between 0, 2, 4, 10, 12 and 14;
// removing one would shift the titles behind it.
const char* const kTitel[] = {"Arbeiter und Angestellte:", "", "Geringf. besch. Dienstnehmer:", "",
                              "Sonstige Dienstnehmer:", "", "", "", "", "",
                              "Arb./Ang., jahresüberschr. aus 2002:", "", "Geringf.DN, jahresüberschr. aus 2002:", "",
                              "Sonstige DN, jahresüberschr. aus 2002:"};

Kontozeile zeileLesen(const Abfrage& a, int e)
{
    Kontozeile z;
    z.monat = a.wert(e).toInt();
    z.svGruppe = a.wert(e + 1).toInt();
    z.BemessungSVlfd = a.wert(e + 2).toDouble();
    z.BemessungSVVorher = a.wert(e + 3).toDouble();
    z.SVBemessungLfdJahresueberschreitend = a.wert(e + 4).toDouble();
    z.BemessungTeilentgelt = a.wert(e + 5).toDouble();
    z.BemessungSVSZ = a.wert(e + 6).toDouble();
    z.SVBemessungSZJahresueberschreitend = a.wert(e + 7).toDouble();
    z.TageTeilentgelt = a.wert(e + 8).toInt();
    z.Mitarbeitervorsorgebeitrag = a.wert(e + 9).toDouble();
    // A NULL date becomes 0, which ZeilenAuswerten takes as "no compensation".
    z.kuendigungBis = a.wert(e + 10).isNull() ? 0 : a.wert(e + 10).toDouble();
    z.urlaubBis = a.wert(e + 11).isNull() ? 0 : a.wert(e + 11).toDouble();
    return z;
}

// The order is tied to the offsets e to e + 11 in zeileLesen: a column inserted in the middle here
// would shift the fields read after it without any error.
const QString kZeilenspalten = QString::fromUtf8(
    "\"Monat\", \"SVGruppe\", \"BemessungSVlfd\", \"BemessungSVVorher\", \"SVBemessungLfdJahresüberschreitend\", "
    "\"BemessungTeilentgelt\", \"BemessungSVSZ\", \"SVBemessungSZJahresüberschreitend\", \"TageTeilentgelt\", "
    "\"Mitarbeitervorsorgebeitrag\", \"KündigungsentschädigungBis\", \"UrlaubsentschädigungBis\"");

} // namespace

QString Zeilenspalten()
{
    return kZeilenspalten;
}

Kontozeile ZeileLesen(const Abfrage& a, int ab)
{
    return zeileLesen(a, ab);
}

void VersionsjahrSetzen(int jahr)
{
    gVersionsjahr = jahr;
}

int Versionsjahr()
{
    return gVersionsjahr > 0 ? gVersionsjahr : kHauptversion;
}

// Sorts an SV group into a statement group, with ten added for the previous year's rows. SV group
// 28 gives group 2, kind 7, slot 1 in the payroll year and group 12, kind 7, slot 3 for the
// previous one. SV group 6 counts as group 4 in the payroll year alone; as a previous-year row it
// falls through to group 10, kind 1.
Einordnung GruppeDerZeile(int svGruppe, bool vorjahr)
{
    Einordnung e;
    if (svGruppe == 28 || svGruppe == 29 || svGruppe == 37 || svGruppe == 38) {
        e.gruppe = vorjahr ? 12 : 2;
        e.art = svGruppe < 30 ? 7 : 8;
        e.slot = vorjahr ? 3 : 1;
    } else if (svGruppe == 36 || svGruppe == 66 || svGruppe == 67 || (!vorjahr && svGruppe == 6)) {
        e.gruppe = vorjahr ? 14 : 4;
        e.art = 9;
        // Groups 0 and 4 share slot 0, and groups 10 and 14 share slot 2. The slot holds the kind
        // of the row read last.
        e.slot = vorjahr ? 2 : 0;
    } else {
        e.gruppe = vorjahr ? 10 : 0;
        // Kind 1 covers numbers below 30, 80 to 85 and 90 upwards, the rest is kind 5: 35 gives 5,
        // 82 gives 1, 87 gives 5.
        e.art = (svGruppe < 30 || svGruppe > 89 || (svGruppe >= 80 && svGruppe <= 85)) ? 1 : 5;
        e.slot = vorjahr ? 2 : 0;
    }
    return e;
}

// Adds to what w already holds, so an employee needs a fresh object. The payroll year's rows must
// come before the previous year's only in the parameters, but within the year they must be ordered
// by month.
void ZeilenAuswerten(Dienstnehmerwerte& w, const std::vector<Kontozeile>& jahr, const std::vector<Kontozeile>& vorjahr)
{
    for (const Kontozeile& z : jahr) {
        // Set by a row even if its amounts are zero; it tells Ermitteln that the employee has
        // rows.
        w.gelesen = true;
        const Einordnung e = GruppeDerZeile(z.svGruppe, false);
        w.arten[size_t(e.slot)] = e.art;
        Gruppenwerte& g = w.gruppen[e.gruppe];
        if (z.Mitarbeitervorsorgebeitrag > 0) {
            // The first month with a contribution stays and the last one is overwritten, which is
            // why the month order matters: contributions in 3, 4 and 9 give 3 to 9.
            if (g.mvVon == 0)
                g.mvVon = z.monat;
            g.mvBis = z.monat;
        }
        // The part-pay base is taken out because it is summed separately in g.te, and the
        // year-spanning part because it belongs to the previous-year groups. With 2000 + 100 - 300
        // - 400 the running base is 1400.
        const double lfd = z.BemessungSVlfd + z.BemessungSVVorher - z.SVBemessungLfdJahresueberschreitend - z.BemessungTeilentgelt;
        const double sz = z.BemessungSVSZ - z.SVBemessungSZJahresueberschreitend;
        g.lfd += lfd;
        g.sz += sz;
        g.teTage += z.TageTeilentgelt;
        g.te += z.BemessungTeilentgelt;
        g.mv += z.Mitarbeitervorsorgebeitrag;
        // A row without amounts does not widen the period: zero in month 2 and amounts in 3 and 11
        // give 3 to 11.
        if (z.BemessungTeilentgelt != 0 || lfd != 0 || sz != 0) {
            if (g.von == 0 || g.von > z.monat)
                g.von = z.monat;
            if (z.monat > g.bis)
                g.bis = z.monat;
        }
        // A compensation date replaces the last month outright, and the later of the two dates
        // decides: notice until 15 November and holiday until 3 December give month 12.
        if (z.kuendigungBis > 0 || z.urlaubBis > 0) {
            if (z.kuendigungBis > 0)
                g.bis = monatDesSerials(z.kuendigungBis);
            if (z.urlaubBis > z.kuendigungBis)
                g.bis = monatDesSerials(z.urlaubBis);
        }
    }
    for (const Kontozeile& z : vorjahr) {
        w.gelesen = true;
        const Einordnung e = GruppeDerZeile(z.svGruppe, true);
        w.arten[size_t(e.slot)] = e.art;
        Gruppenwerte& g = w.gruppen[e.gruppe];
        g.lfd += z.SVBemessungLfdJahresueberschreitend;
        g.sz += z.SVBemessungSZJahresueberschreitend;
        g.von = 1;
        // The first row of the group fixes the last month, since it is at least 1 afterwards.
        // Without dates the period is 1 to 1; notice compensation until February and holiday
        // compensation until March make it 1 to 3.
        if (g.bis == 0) {
            g.bis = 1;
            const int ke = monatDesSerials(z.kuendigungBis);
            if (ke > 0)
                g.bis = ke;
            const int ue = monatDesSerials(z.urlaubBis);
            if (ue > 0 && ue > g.bis)
                g.bis = ue;
        }
    }
}

// A four-digit number makes 4 + 1 + 10 + 1 + 4 = 20 characters, which fit the 30 places both
// records keep for it.
QString Referenz(int dnNummer, const QDateTime& jetzt)
{
    return basSubAllg::TextMitNullen(QString::number(dnNummer), 4) + QLatin1Char('/')
           + jetzt.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('/') + jetzt.time().toString(QStringLiteral("hhmm"));
}

QString BGNSatz(const Linie& l, const Personenangaben& p, const Firmenangaben& f, const QString& referenz)
{
    // 2 + 448 characters make the 450 of the record. The fields written below do not overlap, and
    // places none of them covers stay blank.
    QString t = QStringLiteral("40") + QString(448, u' ');
    text(t, 21, 30, f.kontonummer);
    text(t, 31, 100, f.firmenname);
    text(t, 101, 112, QString::number(l.dnNummer));
    schreiben(t, 113, 122, p.versicherungsnummer);
    schreiben(t, 123, 124, zweistellig(l.von));
    schreiben(t, 125, 126, zweistellig(l.bis));
    schreiben(t, 127, 130, basSubAllg::TextMitNullen(QString::number(f.jahr), 4));
    schreiben(t, 131, 137, waehrungsfeld(l.lfd, 7));
    schreiben(t, 138, 144, waehrungsfeld(l.sz, 7));
    // The field has three digits and no place for a sign, so a negative count is written as "000";
    // 5 days become "005".
    schreiben(t, 145, 147, basSubAllg::TextMitNullen(QString::number(std::max(l.teTage, 0)), 3));
    schreiben(t, 148, 154, waehrungsfeld(l.te, 7));
    schreiben(t, 159, 159, QString::number(l.art));
    text(t, 160, 229, p.zuname);
    text(t, 230, 271, p.vorname);
    // "N" needs both: no special payment in this line and no entitlement. A payment without
    // entitlement still gives "J".
    schreiben(t, 301, 301, (l.sz == 0 && !p.sonderzahlungsanspruch) ? QStringLiteral("N") : QStringLiteral("J"));
    text(t, 302, 351, f.telefon);
    // The block from 367 to 390 takes 2 + 2 + 10 + 10 = 24 characters. For a base of zero or less
    // it is filled with zeros, the months included.
    if (l.mv > 0) {
        schreiben(t, 367, 368, zweistellig(l.mvVon));
        schreiben(t, 369, 370, zweistellig(l.mvBis));
        schreiben(t, 371, 380, waehrungsfeld(l.mv, 10));
        schreiben(t, 381, 390, waehrungsfeld(l.mvBetrag, 10));
    } else {
        schreiben(t, 367, 390, QString(24, u'0'));
    }
    schreiben(t, 391, 392, zweistellig(f.finanzamt));
    schreiben(t, 393, 399, basSubAllg::TextMitNullen(QString::number(f.steuernummer), 7));
    schreiben(t, 400, 407, QStringLiteral("00000000"));
    text(t, 408, 437, referenz);
    return t;
}

QString ArbeitsstaettenSatz(const Linie& l, const Personenangaben& p, const Firmenangaben& f, const QString& referenz,
                            const clsArbeitsstaette* a, const QDate& heute)
{
    QString t(300, u' ');
    schreiben(t, 21, 22, zweistellig(f.krankenkasse));
    text(t, 23, 32, f.kontonummer);
    schreiben(t, 33, 42, p.versicherungsnummer);
    schreiben(t, 43, 44, zweistellig(l.von));
    schreiben(t, 45, 46, zweistellig(l.bis));
    schreiben(t, 47, 50, basSubAllg::TextMitNullen(QString::number(f.jahr), 4));
    schreiben(t, 53, 54, zweistellig(f.finanzamt));
    schreiben(t, 55, 61, basSubAllg::TextMitNullen(QString::number(f.steuernummer), 7));
    // The workplace may be null: the address fields from 62 to 235 then stay blank and the record
    // is still made.
    if (a) {
        text(t, 62, 111, a->Strasse());
        text(t, 112, 116, a->HausnummerVon());
        text(t, 117, 121, a->HausnummerBis());
        text(t, 122, 126, a->Stiege());
        text(t, 127, 131, a->TuerTop());
        text(t, 132, 140, a->PLZ());
        text(t, 141, 180, a->Ort());
        text(t, 181, 185, a->Gemeindekennziffer());
        text(t, 186, 235, a->PolitischeGemeinde());
    }
    schreiben(t, 236, 243, basSubAllg::DatumTTMMJJJJ(heute));
    text(t, 244, 255, QString::number(l.dnNummer));
    text(t, 271, 300, referenz);
    return t;
}

Ergebnis Ermitteln(Datenbank& db, const Jahresmerkmale::Stand& st, int krankenkasse, const QString& kontonummer,
                   const std::vector<clsArbeitsstaette>& arbeitsstaetten)
{
    Ergebnis e;
    const int jahr = st.jahr;
    // The fund number is an index into the name table; outside it the name stays empty instead of
    // reading past the end.
    const QString kassenname = krankenkasse >= 0 && krankenkasse < int(gKrankenkassenName.size())
                                   ? gKrankenkassenName[size_t(krankenkasse)]
                                   : QString();
    e.rahmentitel = kassenname + QStringLiteral(" Gebietskrankenkasse, Kto.Nr. ") + kontonummer;
    const int firma = basKrankenkassen::BetriebZuBeitragskonto(kontonummer, krankenkasse, gKrankenkassenliste);
    Firmenangaben f;
    f.kontonummer = kontonummer;
    f.krankenkasse = krankenkasse;
    f.jahr = jahr;
    // Without a matching firm row, name and telephone stay empty and tax office and tax number
    // stay 0, which the records show as zeros.
    if (firma >= 0 && firma < kFirmenzeilen) {
        f.firmenname = gFirmenname[size_t(firma)];
        f.telefon = gFirmaTelefon[size_t(firma)];
        f.finanzamt = gFinanzamtnummer[size_t(firma)];
        f.steuernummer = gSteuernummer[size_t(firma)];
    }

    // A set, so the employees are worked through in ascending order and a number listed twice
    // counts once.
    std::set<int> auswahl;
    for (const auto& d : st.liste)
        if (d.bgn == QStringLiteral("Ja"))
            auswahl.insert(d.nummer);

    // per employee: his person data and his lines in list order
    std::map<int, Personenangaben> personen;
    std::map<int, std::vector<Linie>> linien;
    // The kinds are kept per employee and not per line, because the rows from `DiverseDaten` can
    // set slots 2 and 3 later; they are put into the lines when the grid is built.
    std::map<int, std::array<int, 4>> arten;

    // Unpacks the employee and splits gDNAllgemein at once. A part that is missing counts as
    // empty, and so as 0 where a number is expected. The number must lie within the employee
    // tables, since it is used as an index unchecked.
    auto personLesen = [&](int n) {
        Personenangaben p;
        basStammdaten::DNDatenEntpacken(int16_t(n));
        const QStringList teile = gDNAllgemein.split(QLatin1Char('#'));
        auto teil = [&](int i) { return i < teile.size() ? teile[i] : QString(); };
        p.zuname = gDNZuname[size_t(n)];
        p.vorname = gDNVorname[size_t(n)];
        p.versicherungsnummer = teil(5);
        p.sonderzahlungsanspruch = vb::Val(teil(19)) != 0 || vb::Val(teil(20)) != 0;
        p.arbeitsstaette = int(vb::Val(teil(13)));
        return p;
    };

    {
        // Held to the end of this block, so both payroll queries, the person data and
        // `DiverseDaten` are read under the same lock.
        Ordnersperre sperre(1);
        // One read of the year's (and before 2004 the previous year's) rows of fund and account,
        // grouped by employee in memory.
        std::map<int, std::vector<Kontozeile>> jahrJe, vorjahrJe;
        {
            Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", ") + kZeilenspalten
                              + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"SVGruppe\" > 0 AND "
                                                  "\"Krankenkasse\" = ? AND \"KrankenkasseKontonummer\" = ? "
                                                  "ORDER BY \"DNNummer\", \"Monat\", \"ID\""));
            q.bind({jahr, krankenkasse, kontonummer}).ausfuehren();
            while (q.naechste())
                jahrJe[q.wert(0).toInt()].push_back(zeileLesen(q, 1));
        }
        // For 2003 this reads the rows of 2002 that carry a year-spanning base. From 2004 on the
        // map stays empty and no previous-year group arises from it.
        if (jahr < 2004) {
            Abfrage q(db, QStringLiteral("SELECT \"DNNummer\", ") + kZeilenspalten
                              + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                                                  "(\"SVBemessungLfdJahresüberschreitend\" <> 0 OR "
                                                  "\"SVBemessungSZJahresüberschreitend\" <> 0) AND \"SVGruppe\" > 0 "
                                                  "AND \"Krankenkasse\" = ? AND \"KrankenkasseKontonummer\" = ? "
                                                  "ORDER BY \"DNNummer\", \"Monat\", \"ID\""));
            q.bind({jahr - 1, krankenkasse, kontonummer}).ausfuehren();
            while (q.naechste())
                vorjahrJe[q.wert(0).toInt()].push_back(zeileLesen(q, 1));
        }
        for (int n : auswahl) {
            if (n < 1 || n > gMaxDNNummer)
                continue;
            const Personenangaben p = personLesen(n);
            Dienstnehmerwerte w;
            std::vector<Kontozeile> jz, vz;
            // An employee marked for the previous year alone gets no rows of the payroll year; his
            // previous-year rows are still added below.
            if (!st.nurVorjahr(n)) {
                // A date in the employee's mark limits the rows: a start in May keeps months 5 and
                // later. Without a valid date the limit is 0 and the rows of the whole year count.
                const QDate beginn = basSubAllg::ZahlAlsDatum(st.merkmal(n).mid(15, 5));
                const int abMonat = beginn.isValid() ? beginn.month() : 0;
                if (const auto it = jahrJe.find(n); it != jahrJe.end())
                    for (const Kontozeile& z : it->second)
                        if (z.monat >= abMonat)
                            jz.push_back(z);
            }
            if (const auto it = vorjahrJe.find(n); it != vorjahrJe.end())
                vz = it->second;
            ZeilenAuswerten(w, jz, vz);
            if (!w.gelesen)
                continue;
            personen[n] = p;
            arten[n] = w.arten;
            for (const auto& [gruppe, g] : w.gruppen) {
                // A row creates its group even if its amounts are zero; such a group gets no line.
                if (g.lfd == 0 && g.sz == 0 && g.te == 0 && g.mv == 0)
                    continue;
                Linie l;
                l.gruppe = gruppe;
                l.dnNummer = n;
                l.lfd = basLohn::Runden(g.lfd);
                l.sz = basLohn::Runden(g.sz);
                l.mv = basLohn::Runden(g.mv);
                // 1.53 percent of the unrounded base: 2000.00 gives 30.60.
                l.mvBetrag = g.mv != 0 ? basLohn::Runden(g.mv * 1.53 / 100.0) : 0;
                l.te = basLohn::Runden(g.te);
                l.teTage = g.teTage;
                l.von = g.von;
                l.bis = g.bis;
                l.mvVon = g.mvVon;
                l.mvBis = g.mvBis;
                linien[n].push_back(l);
            }
        }

        if (jahr < 2004) {
            std::set<int> vergeben;
            Abfrage d(db, QStringLiteral("SELECT \"Text\", \"Betrag1\", \"Betrag2\", \"Betrag3\", \"Betrag6\", \"Betrag8\" "
                                         "FROM \"DiverseDaten\" WHERE \"Art\" = 100 AND \"Betrag4\" = ? AND \"Jahr\" = ? "
                                         "ORDER BY \"ID\""));
            d.bind({krankenkasse, jahr - 1}).ausfuehren();
            while (d.naechste()) {
                const int art = int(d.wert(5).toDouble());
                if (art != 1 && art != 5 && art != 7 && art != 8)
                    continue;  // a kind without group is left out
                const double versNr = d.wert(4).toDouble();
                int n = 0;
                // Finds the employee by insurance number and stops at the first hit. The
                // comparison is numeric, so leading zeros make no difference, and numbers with
                // employment kind 0 are passed over.
                for (int k = 1; k <= gMaxDNNummer && n == 0; ++k) {
                    if (gDNBeschaeftigungsart[size_t(k)] == 0)
                        continue;
                    basStammdaten::DNDatenEntpacken(int16_t(k));
                    const QStringList teile = gDNAllgemein.split(QLatin1Char('#'));
                    if (teile.size() > 5 && !teile[5].isEmpty() && vb::Val(teile[5]) == versNr)
                        n = k;
                }
                if (n != 0 && !personen.count(n))
                    personen[n] = personLesen(n);
                if (n == 0) {
                    // A number is free if the index has no name for it and this run has not given
                    // it out. A row without a match takes a number of its own, so at most 100 such
                    // rows fit.
                    for (int k = 9800; k <= 9899 && n == 0; ++k)
                        if (gDNZuname[size_t(k)].isEmpty() && !vergeben.count(k))
                            n = k;
                    if (n == 0)
                        continue;  // no free number: the row is left out
                    vergeben.insert(n);
                    Personenangaben p;
                    const QString name = d.wert(0).toString();
                    // The first blank ends the surname and further blanks are dropped: "Muster
                    // Anna Maria" becomes "Muster" and "AnnaMaria".
                    const int blank = name.indexOf(QLatin1Char(' '));
                    p.zuname = blank < 0 ? name : name.left(blank);
                    if (blank >= 0)
                        for (QChar c : name.mid(blank + 1))
                            if (c != u' ')
                                p.vorname += c;
                    // A ten-digit number can exceed a 32-bit int, hence the 64-bit conversion.
                    p.versicherungsnummer = QString::number(qint64(versNr));
                    personen[n] = p;
                }
                Linie l;
                // Follows GruppeDerZeile: kinds 1 and 5 go to group 10 with slot 2, kinds 7 and 8
                // to group 12 with slot 3.
                l.gruppe = (art == 1 || art == 5) ? 10 : 12;
                arten[n][size_t(l.gruppe == 10 ? 2 : 3)] = art;
                l.dnNummer = n;
                l.lfd = basLohn::Runden(d.wert(1).toDouble());
                l.sz = basLohn::Runden(d.wert(2).toDouble());
                l.von = 1;
                l.bis = int(d.wert(3).toDouble());
                linien[n].push_back(l);
            }
        }
    }

    // With version year 2006 a statement for 2007 gets its lines but no records.
    const bool mitSaetzen = Versionsjahr() >= jahr;
    e.versionZuAlt = !mitSaetzen;
    // Taken once, so that the references of a run carry the same date and minute.
    const QDateTime jetzt = vb::Jetzt();
    std::vector<int> gruppen{0, 2, 4};
    if (jahr < 2004)
        gruppen.insert(gruppen.end(), {10, 12, 14});
    int lfdNr = 0;
    for (int gruppe : gruppen) {
        double sLfd = 0, sSz = 0, sMv = 0, sMvBetrag = 0, sTe = 0;
        bool titel = false;
        for (const auto& [n, liste] : linien) {
            for (const Linie& l0 : liste) {
                if (l0.gruppe != gruppe)
                    continue;
                Linie l = l0;
                // Must agree with the slots GruppeDerZeile gives out, otherwise a line would show
                // another group's kind.
                const int slot = gruppe == 2 ? 1 : gruppe == 12 ? 3 : gruppe >= 10 ? 2 : 0;
                l.art = arten[n][size_t(slot)];
                // The title waits for the group's first line, so a group without lines leaves no
                // trace in the grid.
                if (!titel) {
                    QStringList t(14);
                    t[1] = QString::fromUtf8(kTitel[gruppe]);
                    t[13] = QStringLiteral("11000");
                    e.gitter.push_back(t);
                    titel = true;
                }
                ++lfdNr;
                const Personenangaben& p = personen[n];
                QStringList z(14);
                z[0] = QString::number(n);
                z[1] = p.zuname + QLatin1Char(' ') + p.vorname;
                z[2] = p.versicherungsnummer;
                z[3] = QString::number(l.art);
                z[4] = zweistellig(l.von) + QLatin1Char('-') + zweistellig(l.bis);
                z[5] = QString::number(lfdNr);
                z[6] = betragText(l.lfd);
                z[7] = betragText(l.sz);
                if (l.mv != 0) {
                    z[8] = zweistellig(l.mvVon) + QLatin1Char('-') + zweistellig(l.mvBis);
                    z[9] = betragText(l.mv);
                    z[10] = betragText(l.mvBetrag);
                }
                z[11] = l.teTage >= 1 ? QString::number(l.teTage) : QString();
                z[12] = betragText(l.te);
                e.gitter.push_back(z);
                // Adds the rounded amounts, so the sum row matches the column above it to the
                // cent.
                sLfd += l.lfd;
                sSz += l.sz;
                sMv += l.mv;
                sMvBetrag += l.mvBetrag;
                sTe += l.te;
                ++e.zeilen;
                if (mitSaetzen) {
                    const QString ref = Referenz(n, jetzt);
                    const clsArbeitsstaette* a = nullptr;
                    if (p.arbeitsstaette > 0)
                        for (const auto& x : arbeitsstaetten)
                            if (x.ID() == p.arbeitsstaette)
                                a = &x;
                    e.saetze.push_back({n, BGNSatz(l, p, f, ref), ArbeitsstaettenSatz(l, p, f, ref, a, jetzt.date())});
                }
            }
        }
        // A group whose running and special-payment sums are both zero ends without sum row and
        // empty row, even if it shows part pay or provision amounts.
        if (titel && (sLfd != 0 || sSz != 0)) {
            QStringList s(14);
            s[1] = QStringLiteral("Summen:");
            s[6] = summenText(sLfd);
            s[7] = summenText(sSz);
            s[9] = summenText(sMv);
            s[10] = summenText(sMvBetrag);
            s[12] = summenText(sTe);
            s[13] = QStringLiteral("11005");
            e.gitter.push_back(s);
            e.gitter.push_back(QStringList(14));
        }
    }
    // Counted in records: 1000 are kept, 1001 drop the whole set, while the grid stays for display
    // and printing.
    if (e.saetze.size() > size_t(kHoechstzahlZeilen)) {
        e.zuViele = true;
        e.saetze.clear();
    }
    return e;
}

} // namespace Beitragsgrundlagen
