/*
 * Determines who leaves in a month, derives their contribution bases from the payroll rows and
 * keeps the resulting records in the output table. Ausgeschiedene finds the periods, AlsAustritt
 * reduces them to months, and Ermitteln reads the rows and forms lines through Linien. These lines
 * feed both the grid and Saetze, whose records Vormerken stores and Stornieren later marks as
 * cancelled. The employee arrays and gAbrechnungsjahr are global and must be loaded for the year
 * in question first.
 */
#include "yearend/Austrittsgrundlagen.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "platform/Fehler.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"
#include "socialinsurance/Datenausgabe.h"

#include <algorithm>
#include <map>

namespace Austrittsgrundlagen {

namespace {

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// Rounds before formatting, so the grid shows the same rounding as the lines.
QString betrag(double x) { return basLohn::BetragFormatieren(basLohn::Runden(x)); }

// The unpacking has to come first, because gDNAllgemein is then read as this person's data. A
// missing field yields empty text through value(), and a number beyond the name arrays yields an
// empty name.
Beitragsgrundlagen::Personenangaben person(int n)
{
    Beitragsgrundlagen::Personenangaben p;
    basStammdaten::DNDatenEntpacken(int16_t(n));
    const QStringList teile = gDNAllgemein.split(QLatin1Char('#'));
    p.zuname = size_t(n) < gDNZuname.size() ? gDNZuname[size_t(n)] : QString();
    p.vorname = size_t(n) < gDNVorname.size() ? gDNVorname[size_t(n)] : QString();
    p.versicherungsnummer = teile.value(5);
    // Either of the two fields being non-zero is enough for the entitlement.
    p.sonderzahlungsanspruch = vb::Val(teile.value(19)) != 0 || vb::Val(teile.value(20)) != 0;
    p.arbeitsstaette = int(vb::Val(teile.value(13)));
    return p;
}

// Day 0 stands for no date and becomes an invalid QDate, which ZeitraumImMonat tests for.
QDate tagesdatum(int32_t tag)
{
    return tag ? basSubAllg::ZahlAlsDatum(double(tag)) : QDate();
}

} // namespace

// Returns nothing if no employment ends in the month. An interruption text of at least nine
// characters decides alone; entry and exit date are used only without one.
std::optional<Zeitraum> ZeitraumImMonat(const QString& unterbrechungen, int monat, const QDate& eintritt,
                                        const QDate& austritt)
{
    const int jahr = gAbrechnungsjahr;
    if (unterbrechungen.trimmed().size() < 9) {
        if (!austritt.isValid() || austritt.year() != jahr || austritt.month() != monat)
            return std::nullopt;
        // An entry after the exit does not form a period, so the person is passed over.
        if (eintritt.isValid() && eintritt > austritt)
            return std::nullopt;
        Zeitraum z;
        // The period never starts before the accounting year. An entry on 1 January 2005 and an
        // exit on 15 March 2010 give 1 January to 15 March 2010; a missing entry date also gives 1
        // January.
        z.von = eintritt.isValid() && eintritt.year() == jahr ? eintritt : QDate(jahr, 1, 1);
        z.bis = austritt;
        z.beschaeftigungNummer = 1;
        return z;
    }
    QDate von, bis;
    uint8_t nummer = 0, verbunden = 0;
    basStammdaten::BeschaeftigungszeitraumErmitteln(0, unterbrechungen, uint8_t(monat), von, bis, nummer, false, verbunden);
    // Without an end date there is no exit to report for this month.
    if (!bis.isValid())
        return std::nullopt;
    return Zeitraum{von.isValid() ? von : QDate(jahr, 1, 1), bis, int(nummer), verbunden != 0};
}

std::map<int, Zeitraum> Ausgeschiedene(int monat)
{
    std::map<int, Zeitraum> r;
    // Before 2003 no one is reported, whatever the data says.
    if (gAbrechnungsjahr < 2003)
        return r;
    // Employee numbers start at 1, and the smallest of the sizes bounds the loop.
    const size_t bis = std::min({size_t(kDNAnzahl), gDNBeschaeftigungsart.size(), gDNDaten.size()});
    for (size_t n = 1; n < bis; ++n) {
        if (gDNBeschaeftigungsart[n] == 0)
            continue;
        // The interruptions are the second field of the record, which is separated by the section
        // sign.
        const QString unterbrechungen = gDNDaten[n].section(QChar(0xA7), 1, 1);
        if (auto z = ZeitraumImMonat(unterbrechungen, monat, tagesdatum(gDNEintritt[n]), tagesdatum(gDNAustritt[n])))
            r[int(n)] = *z;
    }
    return r;
}

// A start in an earlier year counts from month 1; a period from 15 February to 20 May gives months
// 2 to 5.
Austritt AlsAustritt(int dnNummer, const Zeitraum& z)
{
    return {dnNummer, z.von.year() == gAbrechnungsjahr ? z.von.month() : 1, z.bis.month()};
}

namespace {

// Status, Vormerken and Stornieren all select through this one filter, so they address the same
// rows and differ only in the group.
Datenausgabe::Auswahl auswahl(const Konto& k, int gruppe)
{
    Datenausgabe::Auswahl a;
    a.ordner = int16_t(k.ordner);
    a.monat = int16_t(k.monat);
    a.jahr = int16_t(k.jahr);
    a.gruppe = gruppe;
    a.krankenkasse = int16_t(k.krankenkasse);
    a.kontonummer = k.kontonummer;
    return a;
}

} // namespace

std::vector<Beitragsgrundlagen::Linie> Linien(int n, const std::vector<Beitragsgrundlagen::Kontozeile>& zeilen)
{
    Beitragsgrundlagen::Dienstnehmerwerte w;
    Beitragsgrundlagen::ZeilenAuswerten(w, zeilen, {});
    std::vector<Beitragsgrundlagen::Linie> linien;
    for (const auto& [gruppe, g] : w.gruppen) {
        // A group without any amount gives no line, even if it has days.
        if (g.lfd == 0 && g.sz == 0 && g.te == 0 && g.mv == 0)
            continue;
        Beitragsgrundlagen::Linie l;
        l.gruppe = gruppe;
        l.dnNummer = n;
        // Group 2 takes the second of the two kinds, every other group the first.
        l.art = w.arten[size_t(gruppe == 2 ? 1 : 0)];
        l.lfd = basLohn::Runden(g.lfd);
        l.sz = basLohn::Runden(g.sz);
        l.mv = basLohn::Runden(g.mv);
        // Calculated from the unrounded base and rounded once: 1000.00 gives 15.30.
        l.mvBetrag = g.mv != 0 ? basLohn::Runden(g.mv * 1.53 / 100.0) : 0;
        l.te = basLohn::Runden(g.te);
        l.teTage = g.teTage;
        l.von = g.von;
        l.bis = g.bis;
        l.mvVon = g.mvVon;
        l.mvBis = g.mvBis;
        linien.push_back(l);
    }
    return linien;
}

std::vector<Zeile> Ermitteln(Datenbank& db, int jahr, int krankenkasse, const QString& kontonummer,
                             const std::vector<Austritt>& austritte)
{
    std::vector<Zeile> ergebnis;
    // Only rows with a group above 0 and of this very account count. Ordering by month and ID
    // hands them to the evaluation in a fixed sequence.
    Abfrage q(db, QStringLiteral("SELECT ") + Beitragsgrundlagen::Zeilenspalten()
                      + QString::fromUtf8(" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"DNNummer\" = ? AND \"SVGruppe\" > 0 AND "
                                          "\"Krankenkasse\" = ? AND \"KrankenkasseKontonummer\" = ? AND \"Monat\" >= ? AND "
                                          "\"Monat\" <= ? ORDER BY \"Monat\", \"ID\""));
    for (const Austritt& a : austritte) {
        // One query serves all persons; it is ended after reading, before the next person's values
        // are bound.
        q.bind({jahr, a.dnNummer, krankenkasse, kontonummer, a.vonMonat, a.bisMonat}).ausfuehren();
        std::vector<Beitragsgrundlagen::Kontozeile> zeilen;
        while (q.naechste())
            zeilen.push_back(Beitragsgrundlagen::ZeileLesen(q, 0));
        q.beenden();
        // Someone without rows on this account is skipped before the personal data is unpacked.
        if (zeilen.empty())
            continue;
        const Beitragsgrundlagen::Personenangaben p = person(a.dnNummer);
        for (const auto& l : Linien(a.dnNummer, zeilen))
            ergebnis.push_back({l, p});
    }
    return ergebnis;
}

QStringList Gitterzeile(const Zeile& z, int jahr)
{
    const auto& l = z.linie;
    // Months 2 to 5 of 2010 read "02.-05.10". Zero days are shown as an empty cell, whereas zero
    // amounts are formatted like the others.
    return {z.person.zuname + QLatin1Char(' ') + z.person.vorname,
            z.person.versicherungsnummer,
            QString::number(l.art),
            zweistellig(l.von) + QStringLiteral(".-") + zweistellig(l.bis) + QLatin1Char('.') + zweistellig(jahr % 100),
            QString(),
            betrag(l.lfd),
            betrag(l.sz),
            l.teTage > 0 ? QString::number(l.teTage) : QString(),
            betrag(l.te),
            betrag(l.mv),
            betrag(l.mvBetrag)};
}

// Each line yields a pair of records that share one reference.
std::vector<Vorbereitet> Saetze(const std::vector<Zeile>& zeilen, const Beitragsgrundlagen::Firmenangaben& f,
                                const std::vector<clsArbeitsstaette>& arbeitsstaetten, const QDateTime& jetzt)
{
    std::vector<Vorbereitet> s;
    for (const Zeile& z : zeilen) {
        const QString ref = Beitragsgrundlagen::Referenz(z.linie.dnNummer, jetzt);
        // Stays null if the person has no workplace or its number is not in the list; the record
        // function is then called with null. If a number occurs twice, the last entry wins.
        const clsArbeitsstaette* a = nullptr;
        if (z.person.arbeitsstaette > 0)
            for (const auto& x : arbeitsstaetten)
                if (x.ID() == z.person.arbeitsstaette)
                    a = &x;
        QString bgn = Beitragsgrundlagen::BGNSatz(z.linie, z.person, f, ref);
        // Blanks the first 20 characters with the same length, so all later fields keep their
        // position.
        bgn.replace(0, 20, QString(20, QLatin1Char(' ')));
        s.push_back({z.linie.dnNummer, z.person.zuname + QLatin1Char(' ') + z.person.vorname, bgn,
                     Beitragsgrundlagen::ArbeitsstaettenSatz(z.linie, z.person, f, ref, a, jetzt.date())});
    }
    return s;
}

// Returns 0 if nothing is stored. A normal record gives its mark, with 255 in place of mark 0 to
// keep it apart from "nothing stored"; a cancelled one gives the mark plus 10, so mark 1 becomes
// 11. With several rows the last one found decides.
int Status(const Konto& k)
{
    Datenbank db(gVerbindungAllgemeinDB);
    int status = 0;
    for (const auto& z : Datenausgabe::Suchen(db, auswahl(k, 2))) {
        const int wert = int(vb::Val(Datenausgabe::MarkeLesen(z.dnName)));
        status = z.satzart == 42 ? wert + 10 : (wert == 0 ? 255 : wert);
    }
    return status;
}

int Vormerken(const Konto& k, const std::vector<Vorbereitet>& saetze)
{
    const int status = Status(k);
    // Checked before the first change, so a refusal leaves the stored rows as they were.
    if (status == 1 || status == 2)
        throw OrvMeldung(QString::fromUtf8(Beitragsnachweisvormerkung::kBGNBereitsGesendet), vb::vbCritical);
    Datenbank db(gVerbindungAllgemeinDB);
    // Deleting the old rows and inserting the new ones belong to one transaction, confirmed only
    // at the end.
    Datenausgabe::Schreibtransaktion t(db);
    const bool arbeitsstaetten = k.jahr > 2006;
    std::vector<Datenausgabe::Aenderung> weg;
    // Storing again replaces the earlier rows of the account instead of adding to them. Group 11
    // exists only for years after 2006.
    for (int gruppe : {2, 11}) {
        if (gruppe == 11 && !arbeitsstaetten)
            continue;
        for (const auto& z : Datenausgabe::Suchen(db, auswahl(k, gruppe))) {
            Datenausgabe::Aenderung a;
            a.id = z.id;
            a.loeschen = true;
            weg.push_back(a);
        }
    }
    Datenausgabe::Anwenden(db, weg);
    const int betrieb = Beitragsnachweisvormerkung::Betrieb(k.krankenkasse, k.kontonummer);
    auto zeile = [&](const Vorbereitet& v, int satzart, int gruppe, const QString& text) {
        Datenausgabe::Zeile z;
        z.ordner = int16_t(k.ordner);
        z.betrieb = int16_t(betrieb);
        z.dnNummer = v.dnNummer;
        // The name is shortened before the mark is appended; cutting afterwards could remove the
        // mark that Status reads.
        z.dnName = v.name.left(30) + Datenausgabe::kWartend;
        z.monat = int16_t(k.monat);
        z.jahr = int16_t(k.jahr);
        z.satzart = int16_t(satzart);
        z.gruppe = gruppe;
        z.krankenkasse = int16_t(k.krankenkasse);
        z.kontonummer = k.kontonummer;
        z.datensatz = text;
        Datenausgabe::Einfuegen(db, z);
    };
    for (const Vorbereitet& v : saetze)
        zeile(v, 40, 2, v.bgn);
    if (arbeitsstaetten)
        for (const Vorbereitet& v : saetze)
            zeile(v, 45, 11, v.arbeitsstaette);
    t.bestaetigen();
    // Counts the prepared entries, not the rows: three entries after 2006 insert six rows but
    // return 3.
    return int(saetze.size());
}

// The rows remain and are only changed to the cancelling record type.
int Stornieren(const Konto& k)
{
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    std::vector<Datenausgabe::Aenderung> aenderungen;
    int anzahl = 0;
    for (int gruppe : {2, 11}) {
        if (gruppe == 11 && k.jahr <= 2006)
            continue;
        for (const auto& z : Datenausgabe::Suchen(db, auswahl(k, gruppe))) {
            Datenausgabe::Aenderung a;
            a.id = z.id;
            a.satzart = int16_t(gruppe == 2 ? 42 : 46);
            // Drops the old mark from the first "#" on, so the row waits for output again and
            // marks do not pile up.
            a.dnName = z.dnName.section(QLatin1Char('#'), 0, 0) + Datenausgabe::kWartend;
            aenderungen.push_back(a);
            // Only group 2 counts, so a pair of rows is reported as one.
            anzahl += gruppe == 2 ? 1 : 0;
        }
    }
    Datenausgabe::Anwenden(db, aenderungen);
    t.bestaetigen();
    return anzahl;
}

} // namespace Austrittsgrundlagen
