/*
 * Turns marked rows of the evaluation into fixed-width change notices and queues them. Markieren
 * writes the date and mark into the grid cells, MarkierteMeldungen reads them back from there, and
 * Vormerken looks up each row's employee, finds the fund with KasseFinden and builds the record
 * with Satz. Vormerken first gathers all records from the folder database and the global firm and
 * employee arrays, then writes them to the general database in one transaction. Rows without a
 * fund become hints instead of records.
 */
#include "socialinsurance/ALVAenderungsmeldung.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

namespace ALVAenderungsmeldung {

namespace {

// Positions count from 1, as in the record layout. The record keeps its length only because the
// replacement is as wide as the part it replaces, so the padded text must come back exactly
// `breite` characters long.
void feld(QString& s, int ab, int breite, const QString& wert)
{
    s.replace(ab - 1, breite, basSubAllg::TextLinksbuendig(wert, int16_t(breite)));
}

// Overwrites exactly as many characters as the value has, without padding or cutting; the caller
// must pass the full width of the field.
void fest(QString& s, int ab, const QString& wert) { s.replace(ab - 1, wert.size(), wert); }

} // namespace

void Markieren(ALVAuswertung::Ergebnis& e)
{
    for (auto& z : e.zeilen) {
        if (z.id == 0 || vb::Val(z.zellen.value(0)) <= 0)
            continue;
        const int n = int(vb::Val(z.zellen[0]));
        for (const auto& [schluessel, id] : e.ersteId) {
            // Both the employee number and the row id must match, so a later row of the same
            // period stays unmarked.
            if (schluessel.first != n || id != z.id)
                continue;
            z.zellen[ALVAuswertung::kSpalteMeldedatum] = basLohn::DatumFormatieren(e.gueltigAb[z.id]);
            z.zellen[ALVAuswertung::kSpalteMarke] = QStringLiteral("J");
        }
    }
}

QString Umschalten(const QString& marke)
{
    if (marke.isEmpty())
        return marke;
    return marke == QLatin1String("J") ? QStringLiteral("N") : QStringLiteral("J");
}

std::optional<int> KasseFinden(const QString& liste, int betrieb, const QString& konto)
{
    const QStringList eintraege = liste.split(QLatin1Char('#'));
    // The piece behind the last "#" is not examined, so an entry counts only when it is
    // terminated. In "1*5*123#2*7*456#", firm 2 with account "456" gives fund 7.
    for (int i = 0; i + 1 < eintraege.size(); ++i) {
        const QStringList f = eintraege[i].split(QLatin1Char('*'));
        if (int(vb::Val(f.value(0))) == betrieb && f.value(2) == konto) {
            const int kasse = int(vb::Val(f.value(1)));
            // The first matching entry decides: a fund of 0 ends the search even if a later entry
            // would match too.
            if (kasse == 0)
                return std::nullopt;
            return kasse;
        }
    }
    return std::nullopt;
}

QString Satz(const Satzangaben& a)
{
    // Starting from blanks, every position not written below stays a space.
    QString s(kSatzlaenge, QLatin1Char(' '));
    feld(s, 21, 10, a.konto);
    feld(s, 31, 70, a.firmenname);
    feld(s, 101, 12, QString::number(a.dnNummer));
    // Zeros cover 113 to 130, which is ten places for the insurance number and eight for a date at
    // 123. Only one of the two is filled below and the other keeps its zeros.
    fest(s, 113, QString(18, QLatin1Char('0')));
    if (vb::Val(a.versicherungsnummer.left(4)) > 0) {
        fest(s, 113, a.versicherungsnummer.left(10));
    } else {
        const QString v = a.versicherungsnummer;
        // Without a number in the first four places, the date digits behind them are used:
        // "0000010175" gives "0101", "19" and "75", so "01011975" is written at 123.
        fest(s, 123, (v.mid(4, 4) + QStringLiteral("19") + v.mid(8, 2)).leftJustified(8, QLatin1Char('0')).left(8));
    }
    feld(s, 131, 70, a.zuname);
    feld(s, 341, 70, a.vorname);
    feld(s, 551, 4, a.gruppe);
    // Vormerken cuts the date out of the finished record at this position to find duplicates, so
    // both places must change together.
    fest(s, 555, basSubAllg::DatumTTMMJJJJ(a.datum));
    fest(s, 666, QStringLiteral("N"));
    for (int ab : {816, 824, 832, 840})
        fest(s, ab, QStringLiteral("00000000"));
    feld(s, 919, 50, a.telefon);
    fest(s, 988, QString(16, QLatin1Char('0')));
    QString aenderung(90, QLatin1Char('N'));
    // Offsets 18 and 19 in the block starting at 1174 are record positions 1192 and 1193. The 90
    // letters end at 1263, directly before the zeros at 1264.
    aenderung[18] = QLatin1Char('J');
    aenderung[19] = QLatin1Char('J');
    fest(s, 1174, aenderung);
    fest(s, 1264, QString(16, QLatin1Char('0')));
    return s;
}

QString KeineKasseText(const QString& zuname, const QString& vorname, const QDate& datum, const QString& konto)
{
    return QStringLiteral("Für den Dienstnehmer ") + zuname + u' ' + vorname + QStringLiteral(" kann für ")
           + (datum.isValid() ? basLohn::DatumFormatieren(datum) : QString())
           + QStringLiteral(" keine Änderungsmeldung erstellt werden, da die vorhandene KrkKontonummer '") + konto
           + QStringLiteral("' nicht in den Firmenstammdaten existiert.");
}

std::vector<Meldung> MarkierteMeldungen(const ALVAuswertung::Ergebnis& e)
{
    std::vector<Meldung> m;
    // The date is taken from the cell text, so it must stay in a form that DatumAusText can read.
    for (const auto& z : e.zeilen)
        if (z.zellen.value(ALVAuswertung::kSpalteMarke) == QLatin1String("J"))
            m.push_back({z.id, z.zellen.value(5), basLohn::DatumAusText(z.zellen.value(ALVAuswertung::kSpalteMeldedatum))});
    return m;
}

Ergebnis Vormerken(const std::vector<Meldung>& meldungen)
{
    Datenausgabe::KopiePruefen();
    Ergebnis e;
    std::vector<Datenausgabe::Zeile> neu;
    {
        // This scope ends the use of the folder database before the general one is opened. A row
        // whose ID is no longer found is passed over without a hint.
        Datenbank ordner(gVerbindungOrdnerDB);
        for (const Meldung& m : meldungen) {
            Abfrage q(ordner, QStringLiteral("SELECT \"Betrieb\", \"DNNummer\", \"KrankenkasseKontonummer\" "
                                             "FROM \"Lohnkonten\" WHERE \"ID\" = ?"));
            q.bind(m.id).ausfuehren();
            if (!q.naechste())
                continue;
            const int betrieb = q.wert(0).toInt();
            const int n = q.wert(1).toInt();
            const QString konto = q.wert(2).toString();
            // Guards the employee arrays. A number outside them leaves the names and the insurance
            // number empty, but the row is still processed.
            const bool imIndex = n >= 1 && n < kDNAnzahl;
            const QString zuname = imIndex ? gDNZuname[size_t(n)] : QString();
            const QString vorname = imIndex ? gDNVorname[size_t(n)] : QString();
            const auto kasse = KasseFinden(gKrankenkassenliste, betrieb, konto);
            if (!kasse) {
                e.hinweise << KeineKasseText(zuname, vorname, m.datum, konto);
                continue;
            }
            Satzangaben a;
            a.konto = konto;
            if (betrieb >= 0 && betrieb < kFirmenzeilen) {
                a.firmenname = gFirmenname[size_t(betrieb)];
                a.telefon = gFirmaTelefon[size_t(betrieb)];
            }
            a.dnNummer = n;
            if (imIndex) {
                // The unpacking must come before gDNAllgemein is read, because that global is
                // shared and not tied to this employee.
                basStammdaten::DNDatenEntpacken(int16_t(n));
                a.versicherungsnummer = gDNAllgemein.split(QLatin1Char('#')).value(5);
            }
            a.zuname = zuname;
            a.vorname = vorname;
            a.gruppe = m.gruppe;
            a.datum = m.datum;

            Datenausgabe::Zeile z;
            z.ordner = gOrdner;
            z.betrieb = int16_t(betrieb);
            z.dnNummer = n;
            z.dnName = Datenausgabe::NameMitMarke(zuname + u' ' + vorname, 35);
            z.satzart = kSatzart;
            z.gruppe = kGruppe;
            z.krankenkasse = int16_t(*kasse);
            z.kontonummer = konto;
            z.datensatz = Satz(a);
            neu.push_back(std::move(z));
        }
    }
    // With nothing to queue the general database is not opened, yet the hints gathered so far are
    // still returned.
    if (neu.empty())
        return e;

    Datenbank db(gVerbindungAllgemeinDB);
    // The duplicate search and the inserts share this transaction, and only the confirmation after
    // the loop makes them lasting.
    Datenausgabe::Schreibtransaktion t(db);
    for (const Datenausgabe::Zeile& z : neu) {
        Datenausgabe::Wartesuche s;
        s.ordner = z.ordner;
        s.betrieb = z.betrieb;
        s.dnNummer = z.dnNummer;
        s.gruppe = z.gruppe;
        s.dnName = z.dnName;
        s.satzarten = {kSatzart};
        s.ausschnittAb = 555;
        // Offset 554 counted from 0 is position 555 counted from 1, the eight-character date. Two
        // notices that differ only in date are therefore both queued, while fund and account are
        // not set in the search.
        s.satzausschnitt = z.datensatz.mid(554, 8);
        if (!Datenausgabe::WartendeZeilen(db, s).empty()) {
            ++e.schonWartend;
            continue;
        }
        Datenausgabe::Einfuegen(db, z);
        ++e.vorgemerkt;
    }
    t.bestaetigen();
    return e;
}

} // namespace ALVAenderungsmeldung
