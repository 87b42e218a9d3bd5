// The work-and-pay confirmation: load, rules, record, queuing.
#include "socialinsurance/Entgeltbestaetigung.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Datum.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace Entgeltbestaetigung {

namespace {

// A typed date as a day serial; an empty or unreadable text is day 0.
double tag(const QString& text)
{
    const QDate d = basLohn::DatumAusText(text);
    return d.isValid() ? vb::DatumAlsSerial(d) : 0.0;
}

bool istDatum(const QString& text)
{
    return basLohn::DatumAusText(text).isValid();
}

// Both ends count: the year 2024 with a span of 2 accepts 2022 to 2026.
bool jahrInnerhalb(const QString& text, int jahr, int spanne)
{
    const int j = basLohn::JahrAusDatumstext(text);
    return j >= jahr - spanne && j <= jahr + spanne;
}

QDate datumAusSpalte(const QVariant& v)
{
    // Null, zero and negative serials all stand for no date.
    return v.isNull() || v.toDouble() <= 0 ? QDate() : vb::SerialAlsDatum(v.toDouble());
}

// The record under construction: every write goes in place, a longer value is cut, a shorter one
// covers only the first characters of its field.
class Puffer {
public:
    // Starts as blanks over the full length, so a column that is never written stays blank.
    explicit Puffer(int laenge) : m_satz(laenge, QLatin1Char(' ')) {}
    void roh(int ab, int breite, const QString& wert)
    {
        const QString w = wert.left(breite);
        // A write that would pass the end of the record is dropped whole, which keeps the length
        // fixed: with 1000 columns, 30 characters at column 1021 leave no trace.
        if (ab - 1 + w.size() <= m_satz.size())
            m_satz.replace(ab - 1, w.size(), w);
    }
    // Brings the value to the field width before writing, so that a short text covers its whole
    // field.
    void text(int ab, int breite, const QString& wert) { roh(ab, breite, basSubAllg::TextLinksbuendig(wert, int16_t(breite))); }
    void datum(int ab, const QDate& d) { roh(ab, 8, basSubAllg::DatumTTMMJJJJ(d)); }
    // Parses the typed date and hands it to the overload above, so typed and stored dates take the
    // same form in the record.
    void datum(int ab, const QString& eingabe) { datum(ab, basLohn::DatumAusText(eingabe)); }
    void cent(int ab, double betrag) { roh(ab, 9, basSubAllg::CentFeld(betrag, 9, 0)); }
    void nullen(int ab, int breite) { roh(ab, breite, QString(breite, QLatin1Char('0'))); }
    const QString& satz() const { return m_satz; }

private:
    QString m_satz;
};

// Halves to the even number, as the entitlements in months are rounded.
double geradeRunden(double x)
{
    // nearbyint follows the current rounding mode, by default half to even: 0.5 becomes 0, 1.5
    // becomes 2 and 2.5 becomes 2.
    return std::nearbyint(x);
}

} // namespace

int16_t Satzart(Art art)
{
    return art == Art::Krankengeld ? kSatzartKrankengeld : kSatzartWochengeld;
}

// Ausgabezeile stores this value in the outbox row beside the satzart, so the two must be chosen
// from the same `art`.
int32_t Gruppe(Art art)
{
    return art == Art::Krankengeld ? 3 : 4;
}

QString Hinweis(int nummer)
{
    // A number without a text falls to the default and gives an empty string, so the caller needs
    // no list of valid numbers.
    switch (nummer) {
    case 1:
        return QStringLiteral("Enthält der zuvor genannten Betrag Trinkgelder und/oder Provisionen, so aktivieren Sie die "
                              "zutreffende Abfrage.");
    case 2:
        return QStringLiteral("Arbeits- und Entgeltbestätigung für den gewählten Dienstnehmer wird erstellt und kann sodann "
                              "über Zeile \"Krankenkassenmeldungen senden\" (Menü \"Laufend\") gesendet werden.");
    case 3:
        return QStringLiteral("Geben Sie bekannt, für welchen Zweck die Bestätigung benötigt wird und klicken Sie danach auf "
                              "die Schaltfläche \"Weiter\".");
    case 4:
        return QStringLiteral("Aktivieren Sie den zutreffenden Grund für die Arbeitseinstellung des DN.");
    case 9:
        return QStringLiteral("Geben Sie zutreffendenfalls das Datum im Format TT.MM.JJJJ ein und aktivieren Sie, aufgrund "
                              "welcher Regelung dies basiert.");
    case 11:
    case 13:
        return QStringLiteral("Auf welchen Zeitraum bezieht sich die nachfolgende Entgeltangabe? Nehmen Sie bitte die beiden "
                              "Datumsangaben in den Feldern \"Entgelt von\" und \"bis\" im Format TT.MM.JJJJ vor.");
    case 12:
        return QStringLiteral("Einzugeben ist der [Arbeitsverdienst der letzten drei Kalendermonate], ohne SZ, Minus "
                              "gesetzliche Abzüge, inkl. Trinkgeld und Trinkgeldpauschale!      Bei [freien Dienstnehmern] "
                              "ist der Arbeitsverdienst [brutto] einzugeben!");
    case 14:
        return QStringLiteral("Ergänzen Sie bitte das Datum des letzten Arbeitstages im Format TT.MM.JJJJ.");
    case 16:
        return QStringLiteral("Wurden Sachbezüge abgerechnet, so geben Sie Art und Höhe derselben ein.");
    case 17:
        return QStringLiteral("Wurde vor Eintritt in den Mutterschutz Urlaub konsumiert, so geben Sie bitte \"ab\" und "
                              "\"bis\" im Format TT.MM.JJJJ ein.");
    case 19:
        return QStringLiteral("Tragen Sie bitte das Datum im Format TT.MM.JJJJ ein.");
    case 20:
        return QStringLiteral("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens "
                              "aufrufbar.");
    case 21:
        return QStringLiteral("Geben Sie das Bruttoentgelt(ohne SZ) des letzten Beitragszeitraumes vor dem Ende des letzten "
                              "Entgeltanspruches bekannt.");
    default:
        return QString();
    }
}

bool IstFreierDienstvertrag(int beschaeftigungsart)
{
    // Both ends are included. Satz uses the answer to decide which of two fields takes the pay of
    // the three months.
    return beschaeftigungsart >= 12 && beschaeftigungsart <= 15;
}

bool OhneKrankenkasse(int beschaeftigungsart)
{
    return beschaeftigungsart == 21 || beschaeftigungsart == 22;
}

Auswahl Laden(Datenbank& db, int16_t dnNummer, uint8_t beschaeftigungNummer, int jahr, uint8_t artAusIndex)
{
    // Each query below stands in a block of its own, so its statement is gone before the next one
    // is prepared.
    Auswahl a;
    a.dnNummer = dnNummer;
    a.beschaeftigungNummer = beschaeftigungNummer;
    {
        // The kind of the employment's last stored run.
        Abfrage q(db, QString::fromUtf8("SELECT \"Beschäftigungsart\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND "
                                        "\"BeschäftigungNummer\" = ? ORDER BY \"ID\" DESC LIMIT 1"));
        q.bind(int(dnNummer)).bind(int(beschaeftigungNummer)).ausfuehren();
        // A missing row and a null column lead to the same fallback, the kind passed in as
        // artAusIndex.
        const QVariant art = q.naechste() ? q.wert(0) : QVariant();
        a.beschaeftigungsart = art.isNull() ? artAusIndex : uint8_t(art.toInt());
    }
    {
        Abfrage q(db, QStringLiteral("SELECT \"TextSachbezug0\", \"TextSachbezug1\", \"TextSachbezug2\", \"PflichtenSachbezug0\", "
                                     "\"PflichtenSachbezug1\", \"PflichtenSachbezug2\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
        q.bind(int(dnNummer)).ausfuehren();
        if (q.naechste()) {
            // Columns 0 to 2 are the texts and 3 to 5 the matching duties, so i and 3 + i belong
            // to the same benefit. Without a row the entries stay empty.
            for (int i = 0; i < 3; ++i) {
                a.textSachbezug[size_t(i)] = basSubAllg::NullAlsLeer(q.wert(i));
                a.pflichtenSachbezug[size_t(i)] = basSubAllg::NullAlsLeer(q.wert(3 + i));
            }
        }
    }
    {
        Abfrage q(db, QString::fromUtf8("SELECT \"Monat\", \"KündigungsentschädigungBis\", \"UrlaubsentschädigungBis\", "
                                        "\"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = ? AND \"Jahr\" = ? AND "
                                        "\"BeschäftigungNummer\" = ? ORDER BY \"Monat\""));
        q.bind(int(dnNummer)).bind(jahr).bind(int(beschaeftigungNummer)).ausfuehren();
        // The months come in ascending order and a later one overwrites an earlier one, so the
        // last month with an end date counts. Start and end are taken from the same row and never
        // mixed between months.
        while (q.naechste()) {
            // Of the "#"-separated entries, number 4 is the start belonging to the
            // KündigungsentschädigungBis column and number 3 the one belonging to
            // UrlaubsentschädigungBis.
            const QStringList teile = basSubAllg::NullAlsLeer(q.wert(3)).split(QLatin1Char('#'));
            // A text too short to hold the start gives no start.
            const auto start = [&](int i) { return basSubAllg::ZahlAlsDatum(teile.value(i)); };
            if (const QDate bis = datumAusSpalte(q.wert(1)); bis.isValid()) {
                a.kuendigungBis = bis;
                a.kuendigungVon = start(4);
            }
            if (const QDate bis = datumAusSpalte(q.wert(2)); bis.isValid()) {
                a.urlaubBis = bis;
                a.urlaubVon = start(3);
            }
        }
    }
    return a;
}

bool BisFreigeben(const QString& ab, int jahr)
{
    // For the year 2024 a start from 2021 on opens the end field; there is no upper limit.
    return basLohn::JahrAusDatumstext(ab) >= jahr - 3;
}

bool WertFreigeben(const QString& bis, const QString& ab)
{
    // Exactly 200 days still pass. An end before the start gives a negative difference and passes
    // as well, as does an empty end, which counts as day 0; the order of the dates is judged by
    // BisVorAb.
    return tag(bis) - tag(ab) <= 200;
}

bool BisVorAb(const QString& bis, const QString& ab)
{
    // Only a readable end is judged, so a field still empty is not reported as lying before the
    // start.
    return istDatum(bis) && tag(bis) < tag(ab);
}

bool MehrAls200Tage(const QString& bis, const QString& ab)
{
    // The exact opposite of WertFreigeben. With an unreadable start, day 0, a present-day end is
    // far more than 200 days away and the answer is true.
    return tag(bis) - tag(ab) > 200;
}

bool KrankengeldFreigabe(const Krankengeld& k, int jahr)
{
    // All conditions must hold together. Of the four pay amounts only the first is required, with
    // at least 1, and from each pair of choices (working year or calendar year, working days or
    // calendar days) one must be set.
    return jahrInnerhalb(k.letzterArbeitstag, jahr, 2) && jahrInnerhalb(k.vollesEntgeltBis, jahr, 2)
        && basLohn::ZahlAusText(k.bezug[0]) >= 1 && vb::Val(k.anspruchInWochen) != 0 && (k.arbeitsjahr || k.kalenderjahr)
        && (k.arbeitstage || k.kalendertage);
}

bool WochengeldFreigabe(const Wochengeld& w, int jahr)
{
    // The last working day may lie one year from the payroll year, where the sickness form allows
    // two.
    if (!jahrInnerhalb(w.letzterArbeitstag, jahr, 1) || basLohn::ZahlAusText(w.entgeltDreiMonate) < 1)
        return false;
    // The pay period needs both dates; a period of a single day, with equal dates, is accepted.
    if (!istDatum(w.entgeltVon) || !istDatum(w.entgeltBis) || tag(w.entgeltBis) < tag(w.entgeltVon))
        return false;
    // The holiday is optional but only complete as a pair: a readable start needs an end that is
    // not earlier, and any text in the end field without a readable start is refused.
    if (istDatum(w.urlaubAb)) {
        if (!istDatum(w.urlaubBis) || tag(w.urlaubBis) < tag(w.urlaubAb))
            return false;
    } else if (!w.urlaubBis.isEmpty()) {
        return false;
    }
    // An end date of continued pay needs its basis, because the record states whether it rests on
    // law or contract.
    if ((istDatum(w.bis0) || istDatum(w.bis1)) && !w.gesetzlich && !w.vertraglich)
        return false;
    return true;
}

// Reads seven flags from characters 80 to 86 of the settings text. In a text that is too short the
// missing characters count as 0, so those days are not working days.
std::array<bool, 7> Arbeitstage(const QString& einstellungen)
{
    std::array<bool, 7> t{};
    for (int i = 0; i < 7; ++i)
        t[size_t(i)] = vb::Val(einstellungen.mid(79 + i, 1)) != 0;
    return t;
}

QString Referenz(int dnNummer, const QDateTime& jetzt)
{
    // Employee 7 at 08:05 gives "0007/", the date and "/0805". The number is filled to four digits
    // and the time has no separator.
    return vb::Format(dnNummer, QStringLiteral("0000")) + QLatin1Char('/') + basLohn::DatumFormatieren(jetzt.date())
         + QLatin1Char('/') + jetzt.time().toString(QStringLiteral("hhmm"));
}

Stammwerte StammwerteLesen(int16_t dnNummer, uint8_t beschaeftigungNummer, uint8_t beschaeftigungsart)
{
    // gDNAllgemein and gDNUnterbrechungen are not indexed by employee, so the unpacking for this
    // number has to run before they are read below.
    basStammdaten::DNDatenEntpacken(dnNummer);
    // The entries are found by position alone; a shorter text leaves the later values empty
    // instead of failing.
    const QStringList f = gDNAllgemein.split(QLatin1Char('#'));
    Stammwerte s;
    s.einstellungen = f.value(0);
    s.plz = f.value(2);
    s.ort = f.value(3);
    s.strasse = f.value(4);
    s.versicherungsnummer = f.value(5);
    s.funktion = f.value(6);
    s.titel = f.value(7);
    s.austrittsgrund = f.value(9);
    s.lehrzeitende = f.value(10);
    s.lehrzeitdauerUndGruppe = f.value(11);
    s.uzwrSonstiges = f.value(12);
    s.blz = f.value(17);
    s.kontonummer = f.value(18);
    s.uzAnspruch = f.value(19);
    s.wrAnspruch = f.value(20);
    s.krankenkasse = f.value(21);
    s.kontonummerKrankenkasse = f.value(22);
    s.landeskennzeichen = f.value(23);
    const auto n = size_t(dnNummer);
    // Each array is tested for its own size. A negative number turns into a very large size_t and
    // fails the same test, which leaves the names empty and the firm at 0.
    s.zuname = n < gDNZuname.size() ? gDNZuname[n] : QString();
    s.vorname = n < gDNVorname.size() ? gDNVorname[n] : QString();
    s.betrieb = n < gDNBetrieb.size() ? gDNBetrieb[n] : 0;
    if (s.betrieb >= 0 && s.betrieb < kFirmenzeilen) {
        s.firmenname = gFirmenname[size_t(s.betrieb)];
        s.firmaTelefon = gFirmaTelefon[size_t(s.betrieb)];
    }

    uint8_t nummer = beschaeftigungNummer;
    basStammdaten::UnterbrechungenZerlegen(dnNummer, gDNUnterbrechungen, nummer, s.eintritt, s.austritt);
    // The code of the period whose exit is tested: the last period of this employment, not the
    // period that happens to stand at the employment's number.
    int letzte = 0;
    // There is no break, so the last match wins: periods numbered 1, 2, 1 give 3 for employment 1.
    // Both limits keep the index inside the stored periods.
    for (int i = 1; i <= gBeschaeftigungenAnzahl && i <= kPeriodenMax; ++i)
        if (gBeschaeftigungNr[size_t(i)] == nummer)
            letzte = i;
    // Ended takes an exit date, a period found for this employment and code 0 in that period. The
    // test of letzte comes before the lookup, so index 0 is not read when nothing was found.
    s.beendet = s.austritt.isValid() && letzte > 0 && gBeschaeftigungCode[size_t(letzte)] == 0;

    // Both lookups are bounded, and whatever is not found counts as 0. An art of 0 leads to "2"
    // below.
    const int gruppe = n < gDNSVGruppe.size() ? gDNSVGruppe[n] : 0;
    const int art = gruppe >= 0 && size_t(gruppe) < gSVGruppeArt.size() ? gSVGruppeArt[size_t(gruppe)] : 0;
    // An art of 2 counts as "1" only together with beschaeftigungsart 6; with another kind it
    // gives "2".
    s.beschaeftigung = art == 1 || (art == 2 && beschaeftigungsart == 6) ? QStringLiteral("1") : QStringLiteral("2");
    // An end of apprenticeship can override the value just set, but only if an apprentice group
    // results for the payroll month; otherwise "1" or "2" stays.
    if (vb::Val(s.lehrzeitende) > 0) {
        int lehrling = 0;
        basKrankenkassen::LehrlingsgruppeErmitteln(basSubAllg::ZahlAlsDatum(s.lehrzeitende), s.lehrzeitdauerUndGruppe,
                                                   gAbrechnungsmonat, gAbrechnungsjahr, lehrling);
        if (lehrling > 0)
            s.beschaeftigung = QStringLiteral("4");
    }
    return s;
}

// Both kinds share columns 21 to 546 and part at 547: the sickness branch returns early and the
// maternity layout follows it. Columns 1 to 20 stay blank, since Eldadatei puts the prefix there
// when the file is made. The functions named Freigabe are not called here, so the input is taken
// as it comes.
QString Satz(Art art, const Krankengeld& k, const Wochengeld& w, const Auswahl& a, const Stammwerte& s,
             const QDateTime& jetzt, int satzlaenge)
{
    Puffer p(satzlaenge);
    const bool krank = art == Art::Krankengeld;
    const auto tage = Arbeitstage(s.einstellungen);
    const int anzahl = int(std::count(tage.begin(), tage.end(), true));
    // Zeros unless the employment has ended, even when an exit date is stored.
    const QString austritt = s.beendet ? basSubAllg::DatumTTMMJJJJ(s.austritt) : QStringLiteral("00000000");
    const QString referenz = Referenz(a.dnNummer, jetzt);
    const double uz = basLohn::ZahlAusText(s.uzAnspruch);
    const double wr = basLohn::ZahlAusText(s.wrAnspruch);
    const int grund = int(vb::Val(s.austrittsgrund));

    // Common fields.
    p.text(21, 10, s.kontonummerKrankenkasse);
    p.text(31, 70, s.firmenname);
    p.text(101, 50, s.firmaTelefon);
    p.text(151, 12, QString::number(a.dnNummer));
    // Four leading zeros mean that the number holds only a date, which is then written out with
    // its century: "0000150385" gives "15031985". Any other number leaves zeros in that field.
    p.roh(178, 10, s.versicherungsnummer);
    // The two year digits always count as 19yy.
    if (vb::Val(s.versicherungsnummer.left(4)) == 0)
        p.roh(188, 8, s.versicherungsnummer.mid(4, 4) + QStringLiteral("19") + s.versicherungsnummer.mid(8, 2));
    else
        p.roh(188, 8, QStringLiteral("00000000"));
    p.text(196, 70, s.zuname);
    p.text(266, 70, s.vorname);
    p.text(336, 30, s.titel);
    p.text(366, 3, s.landeskennzeichen);
    p.text(369, 9, s.plz);
    p.text(378, 40, s.ort);
    p.text(418, 50, s.strasse);
    p.datum(468, s.eintritt);
    p.roh(476, 1, s.beschaeftigung);
    p.text(477, 30, s.funktion);
    p.roh(507, 1, QString::number(anzahl));
    p.roh(508, 1, QString::number(anzahl));
    p.datum(509, krank ? k.letzterArbeitstag : w.letzterArbeitstag);
    p.text(517, 30, krank ? (k.krankheit ? QStringLiteral("Krankheit/Unglücksfall") : QStringLiteral("Arbeitsunfall/Berufskrankheit"))
                          : QStringLiteral("Wochengeld"));

    // Used by both kinds with different start columns. The 32 zeros are four dates of eight; a
    // pair is laid over them only if its end is known. From 708 on, the notice compensation stands
    // at 708 and 716 and the holiday compensation at 724 and 732.
    const auto entschaedigungen = [&](int ab) {
        p.nullen(ab, 32);
        if (a.kuendigungBis.isValid()) {
            p.datum(ab, a.kuendigungVon);
            p.datum(ab + 8, a.kuendigungBis);
        }
        if (a.urlaubBis.isValid()) {
            p.datum(ab + 16, a.urlaubVon);
            p.datum(ab + 24, a.urlaubBis);
        }
    };

    if (krank) {
        p.roh(547, 1, k.krankheit ? QStringLiteral("1") : QStringLiteral("2"));
        QString frei;
        // One letter per day, "A" for a working day and "F" for a free one, in the order of the
        // settings; together they fill columns 548 to 554.
        for (bool t : tage)
            frei += t ? QLatin1Char('A') : QLatin1Char('F');
        p.roh(548, 7, frei);
        p.roh(580, 1, s.beendet ? QStringLiteral("G") : QStringLiteral("N"));
        p.roh(581, 8, austritt);
        // Without a bank code the account is left out too, and columns 589 to 604 stay blank.
        if (vb::Val(s.blz) > 0) {
            p.roh(589, 11, s.kontonummer);
            p.roh(600, 5, basSubAllg::ZahlMitNullen(int32_t(vb::Val(s.blz)), 5));
        }
        // The case of both is tested first, because tips alone would otherwise answer for it.
        p.roh(605, 1, k.trinkgeld && k.provision ? QStringLiteral("3") : k.trinkgeld ? QStringLiteral("1")
                                              : k.provision                 ? QStringLiteral("2")
                                                                            : QStringLiteral("0"));
        // Four groups of 25 columns: two dates of eight and an amount of nine. Groups that are not
        // used keep their zeros.
        p.nullen(606, 100);
        double summe = 0;
        int gruppe = 0;
        for (size_t i = 0; i < 4; ++i) {
            const double betrag = basLohn::ZahlAusText(k.bezug[i]);
            // Written as a negation so that a value that is no number is skipped as well. Used
            // groups close up: amounts in entries 0 and 2 stand at columns 606 and 631, without a
            // gap between them.
            if (!(betrag > 0))
                continue;
            p.datum(606 + 25 * gruppe, k.bezugAb[i]);
            p.datum(614 + 25 * gruppe, k.bezugBis[i]);
            p.cent(622 + 25 * gruppe, betrag);
            summe += betrag;
            ++gruppe;
        }
        // A sum of doubles can carry a binary remainder, so it is rounded before it is turned into
        // cents.
        p.cent(706, basLohn::Runden(summe));
        // The entitlements are rounded before the test, so half a month counts as none: 0.5 gives
        // "N" and 0.6 gives "J".
        p.roh(715, 1, std::max(geradeRunden(uz), geradeRunden(wr)) > 0 ? QStringLiteral("J") : QStringLiteral("N"));
        const QString sachbezugstage = s.einstellungen.mid(63, 1);
        p.roh(716, 1, sachbezugstage);
        // This compares text, and a missing character sorts below "0", so a settings text that is
        // too short also writes no benefit.
        if (sachbezugstage > QLatin1String("0")) {
            for (size_t i = 0; i < 3; ++i) {
                // The field has room for one benefit, so the first whose duties end in "1" is
                // taken and the search stops.
                if (a.pflichtenSachbezug[i].endsWith(QLatin1Char('1'))) {
                    p.text(717, 24, a.textSachbezug[i]);
                    break;
                }
            }
        }
        entschaedigungen(741);
        p.datum(773, k.vollesEntgeltBis);
        p.roh(781, 2, vb::Format(vb::Val(k.anspruchInWochen), QStringLiteral("00")));
        p.roh(783, 1, k.arbeitsjahr ? QStringLiteral("1") : QStringLiteral("2"));
        p.roh(784, 1, k.arbeitstage ? QStringLiteral("1") : QStringLiteral("2"));
        // Two groups of 18 columns: a percentage of two and two dates of eight.
        p.nullen(785, 36);
        gruppe = 0;
        // Entry 0 is not read; the partial pay stands in entries 1 and 2. A percentage of 0 skips
        // the entry and its dates, and the next one moves up.
        for (size_t i = 1; i <= 2; ++i) {
            const int prozent = int(vb::Val(k.prozent[i]));
            if (prozent == 0)
                continue;
            p.roh(785 + 18 * gruppe, 2, vb::Format(prozent, QStringLiteral("00")));
            p.datum(787 + 18 * gruppe, k.teilentgeltAb[i]);
            p.datum(795 + 18 * gruppe, k.teilentgeltBis[i]);
            ++gruppe;
        }
        const double provision = vb::Val(k.provisionArt);
        p.roh(821, 1, provision > 0 ? QStringLiteral("J") : QStringLiteral("N"));
        // Zeros for six groups of 16 columns. The loop can fill five of them, so the last group,
        // from column 902 on, always stays zero.
        p.nullen(822, 96);
        gruppe = 0;
        for (size_t i = 1; i <= 5; ++i) {
            if (!istDatum(k.vorerkrankungBis[i]))
                continue;
            // Raised before it is used, so the base columns lie one group lower: the first illness
            // goes to 822 and 830.
            ++gruppe;
            p.datum(806 + 16 * gruppe, k.vorerkrankungAb[i]);
            p.datum(814 + 16 * gruppe, k.vorerkrankungBis[i]);
        }
        // The commission kind decides two places, the "J" in column 821 and its digit here;
        // left(1) keeps it to one column.
        p.roh(1091, 1, provision > 0 ? vb::Format(provision, QStringLiteral("0")).left(1) : QStringLiteral("0"));
        // Reasons outside these two ranges leave columns 1092 and 1093 blank.
        if ((grund >= 1 && grund <= 12) || (grund >= 21 && grund <= 27))
            p.roh(1092, 2, vb::Format(grund, QStringLiteral("00")));
        p.nullen(1094, 80);
        p.text(1174, 30, referenz);
        return p.satz();
    }

    p.roh(547, 1, s.beendet ? QStringLiteral("G") : QStringLiteral("N"));
    // The maternity record takes a shorter list of reasons; with any other, columns 548 and 549
    // stay blank.
    if (grund == 2 || grund == 3 || grund == 4 || grund == 5 || grund == 6 || grund == 22 || grund == 24 || grund == 26)
        p.roh(548, 2, vb::Format(grund, QStringLiteral("00")));
    p.roh(550, 8, austritt);
    p.datum(558, w.urlaubAb);
    p.datum(566, w.urlaubBis);
    // Account and bank code are written without the test for a bank code that the sickness record
    // makes.
    p.roh(574, 11, s.kontonummer);
    p.roh(585, 5, basSubAllg::ZahlMitNullen(int32_t(vb::Val(s.blz)), 5));
    const double dreiMonate = basLohn::ZahlAusText(w.entgeltDreiMonate);
    // The pay of the three months has two fields and fills one of them: a free service contract
    // puts it at 1012 and zeros at 590, any other employment the reverse.
    const bool frei = IstFreierDienstvertrag(a.beschaeftigungsart);
    if (frei)
        p.roh(590, 9, basSubAllg::TextMitNullen(QStringLiteral("0"), 9));
    else
        p.cent(590, dreiMonate);
    p.datum(599, w.entgeltVon);
    p.datum(607, w.entgeltBis);
    p.text(615, 24, w.sachbezug);
    // Four groups of 16 columns, 639 to 702. As above, the counter is raised first, so the base
    // 623 leads to 639 for the first interruption, and interruptions without a readable end leave
    // no gap.
    p.nullen(639, 64);
    int gruppe = 0;
    for (size_t i = 1; i <= 4; ++i) {
        if (!istDatum(w.unterbrechungBis[i]))
            continue;
        ++gruppe;
        p.datum(623 + 16 * gruppe, w.unterbrechungAb[i]);
        p.datum(631 + 16 * gruppe, w.unterbrechungBis[i]);
    }
    // Tested without rounding, unlike in the sickness record: half a month already gives "J" here.
    p.roh(703, 1, uz > 0 || wr > 0 ? QStringLiteral("J") : QStringLiteral("N"));
    entschaedigungen(708);
    // One of the two end dates is enough. Without any the answer is "K"; if both bases are set,
    // the one by law goes first.
    const bool fortzahlung = istDatum(w.bis0) || istDatum(w.bis1);
    p.roh(740, 1, !fortzahlung ? QStringLiteral("K") : w.gesetzlich ? QStringLiteral("G") : QStringLiteral("V"));
    p.datum(741, w.bis0);
    p.datum(749, w.bis1);
    p.nullen(930, 8);
    // Any first character other than "1" and "0" (another digit, none, a letter) leaves both zeros.
    const QString mass = s.uzwrSonstiges.left(1);
    // Both entitlements are added in cents and filled to four digits: 2.5 and 1 give 250 + 100, so
    // "0350". The first character of uzwrSonstiges chooses the field, "1" for column 930 and "0"
    // for 934.
    const QString summe = vb::Format(basSubAllg::BetragInCent(uz) + basSubAllg::BetragInCent(wr), QStringLiteral("0000"));
    if (mass == QLatin1String("1"))
        p.roh(930, 4, summe);
    else if (mass == QLatin1String("0"))
        p.roh(934, 4, summe);
    p.roh(938, 1, w.sachbezugWeiter ? QStringLiteral("J") : QStringLiteral("N"));
    p.roh(939, 1, QStringLiteral("N"));
    p.nullen(940, 72);
    if (frei)
        p.cent(1012, dreiMonate);
    else
        p.roh(1012, 9, basSubAllg::TextMitNullen(QStringLiteral("0"), 9));
    p.text(1021, 30, referenz);
    return p.satz();
}

Datenausgabe::Zeile Ausgabezeile(Art art, const Auswahl& a, const Stammwerte& s, const QString& satz, int16_t ordner,
                                 int16_t betrieb)
{
    Datenausgabe::Zeile z;
    z.ordner = ordner;
    // A firm passed in goes first; 0 stands for the employee's own firm.
    z.betrieb = betrieb != 0 ? betrieb : int16_t(s.betrieb);
    z.dnNummer = a.dnNummer;
    // The name is cut to 35 characters before the mark is added, so a long name cannot cut off the
    // mark by which the row is later recognised as waiting.
    z.dnName = (s.zuname + QLatin1Char(' ') + s.vorname).left(35) + Datenausgabe::kWartend;
    z.monat = 0;
    z.satzart = Satzart(art);
    z.gruppe = Gruppe(art);
    z.krankenkasse = int16_t(vb::Val(s.krankenkasse));
    z.kontonummer = s.kontonummerKrankenkasse;
    z.datensatz = satz;
    return z;
}

int32_t ZeileVormerken(const Datenausgabe::Zeile& z)
{
    Datenausgabe::KopiePruefen();
    Datenbank db(gVerbindungAllgemeinDB);
    // One transaction spans the reading, the deletion and the insertion, and it is confirmed only
    // after both writes.
    Datenausgabe::Schreibtransaktion t(db);
    // Only a confirmation still waiting is replaced: the sent ones are the history.
    std::vector<Datenausgabe::Aenderung> weg;
    for (const Datenausgabe::Zeile& alt : Datenausgabe::Lesen(db, z.ordner)) {
        // Rows are matched by folder, satzart and employee, so a waiting sickness confirmation is
        // left alone when one for maternity is queued.
        if (alt.satzart != z.satzart || alt.dnNummer != z.dnNummer)
            continue;
        const auto n = Datenausgabe::NameTeilen(alt.dnName);
        // An empty mark means not yet sent. The search goes on after a hit, so several waiting
        // rows are all replaced by the new one.
        if (n.listbar && n.marke.isEmpty()) {
            Datenausgabe::Aenderung a;
            a.id = alt.id;
            a.loeschen = true;
            weg.push_back(a);
        }
    }
    if (!weg.empty())
        Datenausgabe::Anwenden(db, weg);
    // Inserted after the deletion, so the new row, which matches the same conditions, cannot be
    // caught by it.
    const int32_t id = Datenausgabe::Einfuegen(db, z);
    t.bestaetigen();
    return id;
}

} // namespace Entgeltbestaetigung
