/*
 * Builds the pay slip records of one tax office and tax number and queues them as a single batch
 * for data output. `FinanzaemterLesen` and `DienstnehmerLesen` supply the lists to choose from;
 * `Erstellen` then has `StapelBilden` read the year again, form one fixed-length `Block` per
 * chosen employee and put a `Kopfblock` of the same length in front. The batch is stored as a new
 * record or replaces a waiting one of its kind, and an original and a cancellation for the same
 * number block each other. Company and employee data come from globals, which must belong to the
 * open folder.
 */
#include "socialinsurance/ALVLohnzettel.h"

#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/basStammdatenZeitraeume.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

#include <cmath>
#include <map>

namespace ALVLohnzettel {

namespace {

// Positions count from 1. As many characters are overwritten as the value has, so it must already
// have the width of its field.
void fest(QString& s, int ab, const QString& wert) { s.replace(ab - 1, wert.size(), wert); }
// The length of the block holds only while the padded text is exactly `breite` characters long.
void feld(QString& s, int ab, int breite, const QString& wert)
{
    s.replace(ab - 1, breite, basSubAllg::TextLinksbuendig(wert, int16_t(breite)));
}
QString nullen(int n) { return QString(n, QLatin1Char('0')); }
// Fills with zeros on the left and keeps the rightmost digits: 7 in width 2 gives "07", 12345 in
// width 4 gives "2345".
QString zahl(qint64 wert, int breite) { return QString::number(wert).rightJustified(breite, QLatin1Char('0')).right(breite); }

// Testing aid: a step of the batch that fails on purpose.
bool& fehlerNachLesen()
{
    static bool f = false;
    return f;
}

} // namespace

// Stays on until switched off again; meanwhile `StapelBilden` throws DatenbankFehler once its rows
// are read.
void FehlerImStapelSetzen(bool an) { fehlerNachLesen() = an; }

std::vector<Finanzamt> FinanzaemterLesen(Datenbank& db, int jahr)
{
    Abfrage q(db, QStringLiteral("SELECT DISTINCT \"Finanzamt\", \"Steuernummer\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? "
                                 "ORDER BY \"Finanzamt\", \"Steuernummer\""));
    q.bind(jahr).ausfuehren();
    std::vector<Finanzamt> v;
    while (q.naechste())
        v.push_back({q.wert(0).toInt(), q.wert(1).toInt()});
    return v;
}

// Folds the year's rows with a refund above 0 into one line per employee. The map returns the
// lines by employee number, while the sorting by month makes the first row give the start month
// and the last row the end month, group and `avab`.
std::vector<Listenzeile> DienstnehmerLesen(Datenbank& db, const Finanzamt& fa, int jahr)
{
    Abfrage q(db, QString::fromUtf8("SELECT \"DNNummer\", \"Monat\", \"ALVRückverrechnung2007\", \"SVGruppe\", \"Einstellungen\" "
                                    "FROM \"Lohnkonten\" WHERE \"Finanzamt\" = ? AND \"Steuernummer\" = ? AND "
                                    "\"ALVRückverrechnung2007\" > 0 AND \"Jahr\" = ? ORDER BY \"Monat\", \"ID\""));
    q.bind({fa.finanzamt, fa.steuernummer, jahr}).ausfuehren();
    std::map<int, Listenzeile> je;
    while (q.naechste()) {
        const int n = q.wert(0).toInt();
        Listenzeile& l = je[n];
        l.dnNummer = n;
        // 0 means not yet set; later rows no longer change the start month.
        if (l.vonMonat == 0)
            l.vonMonat = q.wert(1).toInt();
        l.bisMonat = q.wert(1).toInt();
        l.summe += q.wert(2).toDouble();
        l.svGruppe = QStringLiteral("%1").arg(q.wert(3).toInt(), 2, 10, QLatin1Char('0'));
        l.avab = q.wert(4).toString().mid(30, 1);
    }
    std::vector<Listenzeile> v;
    for (auto& [n, l] : je) {
        if (l.summe == 0)
            continue;
        l.summe = basLohn::Runden(l.summe);
        l.siebtel = basLohn::Runden(l.summe / 7);
        // Taken as the difference, not rounded on its own, so that both parts add up to the sum:
        // 70 gives 10 and 60.
        l.rest = l.summe - l.siebtel;
        // A number outside the index gets an empty name but stays in the list.
        l.name = n >= 1 && n < kDNAnzahl ? basStammdaten::ZunameVorname(n) : QString();
        v.push_back(l);
    }
    return v;
}

QStringList Zellen(const Listenzeile& z)
{
    return {basStammdaten::DNNummerVierstellig(z.dnNummer), z.name, QString::number(z.vonMonat),
            QString::number(z.bisMonat), basLohn::BetragFormatierenDouble(z.summe),
            basLohn::BetragFormatierenDouble(z.siebtel), basLohn::BetragFormatierenDouble(z.rest),
            z.senden ? QStringLiteral("JA") : QStringLiteral("NEIN")};
}

// Writes the sign at `pos` and ten digits of cents behind it: 1234.56 at 276 puts "+" at 276 and
// "0000123456" at 277 to 286. For 0 the sign stays blank and the zeros from `NullfelderSetzen`
// remain.
void BetragEintragen(QString& s, int pos, double wert)
{
    if (wert == 0)
        return;
    s[pos - 1] = wert < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // Rounding is needed because 0.29 * 100 lies just below 29 as a double and would be cut to 28.
    fest(s, pos + 1, zahl(qint64(std::llround(std::fabs(wert) * 100)), 10));
}

// The starting state of a block: blanks, with zeros in the numeric fields. `Block` writes over it,
// so a numeric field it leaves out still holds zeros.
QString NullfelderSetzen()
{
    QString s(kBlocklaenge, QLatin1Char(' '));
    const std::vector<std::pair<int, int>> felder = {
        {15, 2}, {24, 7}, {40, 6}, {113, 10}, {265, 10}, {277, 10}, {288, 10}, {299, 10}, {431, 10},
        {551, 2}, {553, 2}, {611, 8}, {628, 7}, {638, 10}, {686, 2}, {701, 10}};
    for (const auto& [ab, breite] : felder)
        fest(s, ab, nullen(breite));
    // Amount fields repeat every 11 characters: one for the sign, left blank here, and ten digits.
    for (int ab = 310; ab <= 420; ab += 11)
        fest(s, ab, nullen(10));
    for (int ab = 442; ab <= 541; ab += 11)
        fest(s, ab, nullen(10));
    for (int ab = 556; ab <= 600; ab += 11)
        fest(s, ab, nullen(10));
    return s;
}

// Later tests override earlier ones: a last kind of 22 gives 6 whatever the group is, then comes 1
// for an apprentice group, then 2, and 3 if nothing applies.
int Sozialstatus(int svGruppe, int dnArt, int letzteArt)
{
    // Brings any number into 0 to 99 for the table access: 183 becomes 83, and -3 becomes 97.
    const int g = ((svGruppe % 100) + 100) % 100;
    int status = 3;
    if (gSVGruppeArt[size_t(g)] < 100 && dnArt != 5)
        status = 2;
    if (basKrankenkassen::IstLehrlingsgruppe(g))
        status = 1;
    if (letzteArt == 22)
        status = 6;
    return status;
}

// The order of the writes matters only against `NullfelderSetzen`, which must come first. Period
// and `avab` come from the list line, the amount from `a.summe`.
QString Block(const Listenzeile& l, const Blockangaben& a)
{
    QString s = NullfelderSetzen();
    // value() gives an empty text for a missing field, so a short master data text leaves blanks.
    const auto teil = [&](int i) { return a.allgemein.value(i); };
    fest(s, 1, QStringLiteral("L"));
    // Office and number are written together or not at all; without them 15 and 16 keep their
    // zeros and 17 to 23 stay blank.
    if (a.dvSteuernummer > 0) {
        fest(s, 15, zahl(a.dvFinanzamt, 2));
        fest(s, 17, zahl(a.dvSteuernummer, 7));
    }
    if (a.dvDVRNummer > 0)
        fest(s, 24, zahl(a.dvDVRNummer, 7));
    feld(s, 46, 20, QString::number(a.jahr) + teil(5) + zahl(l.dnNummer, 4));
    fest(s, 76, QStringLiteral("05"));
    // The period runs from the first day of the start month to the last day of the end month, as
    // day and month: January to February 2007 gives "0101" and "2802", followed by the year.
    fest(s, 100, QStringLiteral("01") + zahl(l.vonMonat, 2));
    fest(s, 104, zahl(basSubAllg::TageImMonat(int16_t(a.jahr), l.bisMonat), 2) + zahl(l.bisMonat, 2));
    fest(s, 108, zahl(a.jahr, 4));
    fest(s, 112, QString::number(a.status));
    fest(s, 113, teil(5).left(10));
    feld(s, 123, 37, a.zuname + u' ' + a.vorname);
    feld(s, 160, 20, teil(7));
    feld(s, 180, 37, teil(4));
    feld(s, 217, 3, teil(23));
    feld(s, 220, 10, teil(2));
    feld(s, 230, 30, teil(3));
    // Exactly one of 260 and 261 gets "J"; any text other than "Herr", even an empty one, marks
    // 260.
    const bool herr = teil(8) == QLatin1String("Herr");
    fest(s, 260, herr ? QStringLiteral(" ") : QStringLiteral("J"));
    fest(s, 261, herr ? QStringLiteral("J") : QStringLiteral(" "));
    const bool teilzeit = teil(0).mid(41, 1) == QLatin1String("1");
    fest(s, 262, teilzeit ? QStringLiteral(" ") : QStringLiteral("J"));
    fest(s, 263, teilzeit ? QStringLiteral("J") : QStringLiteral(" "));
    // The partner and child fields are filled only if the character taken from the employee's last
    // listed month is above 0.
    const bool monatsmerkmal = vb::Val(l.avab) > 0;
    if (monatsmerkmal && !a.partnerVersNr.isEmpty())
        fest(s, 264, QStringLiteral("J"));
    // A partner number of another length still sets the "J" at 264, but the number field keeps its
    // zeros.
    if (monatsmerkmal && a.partnerVersNr.size() == 10)
        fest(s, 265, a.partnerVersNr);
    if (monatsmerkmal && a.partnerVersNr.isEmpty())
        fest(s, 275, QStringLiteral("J"));
    // A cancellation carries "K" instead of amounts, whose fields keep blank signs and zeros.
    // Otherwise a sum of 70 puts 70 at 276, 10 at 298 and the remaining 60 at 430.
    if (!a.storno) {
        const double summe = basLohn::Runden(a.summe);
        const double siebtel = basLohn::Runden(summe / 7);
        BetragEintragen(s, 276, summe);
        BetragEintragen(s, 298, siebtel);
        BetragEintragen(s, 430, summe - siebtel);
    } else {
        fest(s, 636, QStringLiteral("K"));
    }
    fest(s, 619, zahl(a.fa.finanzamt, 2));
    fest(s, 621, zahl(a.fa.steuernummer, 7));
    if (monatsmerkmal && a.kinder > 0)
        fest(s, 686, zahl(a.kinder, 2));
    return s;
}

QString Kopfblock(const Kopfangaben& k)
{
    const QStringList f = {QString::number(k.fa.finanzamt), QString::number(k.fa.steuernummer),
                           (k.name + u' ' + k.name2).left(37).trimmed(), k.strasse, k.plz, k.ort,
                           QString::number(k.jahr), QString::number(k.bloecke)};
    // Padded and cut to the block length, so that the first employee block begins exactly one
    // length in.
    return (f.join(QLatin1Char('#')) + QStringLiteral("##")).leftJustified(kBlocklaenge, QLatin1Char(' ')).left(kBlocklaenge);
}

// Searches downwards, so of several companies with the same pair the highest index wins. 0 means
// none, and `StapelBilden` then reads entry 0 of the company arrays.
int FirmaZumFinanzamt(const Finanzamt& fa)
{
    for (int b = 21; b >= 1; --b)
        if (gFinanzamtnummer[size_t(b)] == fa.finanzamt && gSteuernummer[size_t(b)] == fa.steuernummer)
            return b;
    return 0;
}

// Gives a batch with 0 blocks and an empty record if no chosen employee qualifies.
Stapel StapelBilden(const std::vector<Listenzeile>& gewaehlt, const Finanzamt& fa, bool storno)
{
    const int jahr = gAbrechnungsjahr;
    struct Summen {
        int letzteBeschaeftigung = 0;  // of the last month outside kinds 12 to 15
        bool zaehlt = false;
        double summe = 0;
        int letzteArt = 0;
    };
    // The braces end the folder lock and the connection before the blocks are built, also when an
    // exception leaves them.
    std::map<int, Summen> je;
    {
        Ordnersperre sperre(1);
        Datenbank db(gVerbindungOrdnerDB);
        // One read of the tax office's rows of the year; "the last month" is the highest month,
        // then the highest key.
        Abfrage q(db, QString::fromUtf8(
                          "SELECT \"DNNummer\", \"BeschäftigungNummer\", \"Beschäftigungsart\", \"SVTage\", "
                          "\"Einstellungen\", \"ALVRückverrechnung2007\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                          "\"Finanzamt\" = ? AND \"Steuernummer\" = ? ORDER BY \"DNNummer\", \"Monat\", \"ID\""));
        q.bind({jahr, fa.finanzamt, fa.steuernummer}).ausfuehren();
        while (q.naechste()) {
            Summen& s = je[q.wert(0).toInt()];
            const int art = q.wert(2).toInt();
            const bool ausserhalb = art < 12 || art > 15;
            // Rows are sorted by month and key, so the last assignment wins. It does not look at
            // character 33 of the settings, which the sum below requires to be "0".
            if (ausserhalb)
                s.letzteBeschaeftigung = q.wert(1).toInt();
            const bool zaehlt = (ausserhalb || (q.wert(3).toInt() == -1 && art == 21))
                                && q.wert(4).toString().mid(32, 1) == QLatin1String("0");
            if (zaehlt) {
                s.zaehlt = true;
                s.summe += q.wert(5).toDouble();
                s.letzteArt = art;
            }
        }
        if (fehlerNachLesen())
            throw DatenbankFehler(QStringLiteral("Testfehler im Lohnzettelstapel"));
    }

    std::vector<QString> bloecke;
    for (const Listenzeile& l : gewaehlt) {
        const int n = l.dnNummer;
        // Also keeps the number within the range used for the employee arrays below.
        if (!l.senden || n < 1 || n > gMaxDNNummer)
            continue;
        const auto it = je.find(n);
        // Such employees are passed over without a message, so the batch can hold fewer blocks
        // than lines were chosen.
        if (it == je.end() || it->second.letzteBeschaeftigung == 0 || !it->second.zaehlt || it->second.summe == 0)
            continue;
        // Must run for each employee before gDNAllgemein, gPartnerVersNr and gAnzahlKinder are
        // read, as these hold one employee at a time.
        basStammdaten::DNDatenEntpacken(int16_t(n));
        bool austritt = false;
        double kb = 0, fb = 0, vl = 0, vs = 0;
        basStammdaten::JahresueberschreitendeEintragungenAuswerten(int16_t(jahr), int16_t(n), austritt, kb, fb, vl, vs);
        Blockangaben a;
        a.jahr = jahr;
        a.fa = fa;
        a.allgemein = gDNAllgemein.split(QLatin1Char('#'));
        a.zuname = gDNZuname[size_t(n)];
        a.vorname = gDNVorname[size_t(n)];
        a.partnerVersNr = gPartnerVersNr;
        a.kinder = gAnzahlKinder;
        a.status = Sozialstatus(int(vb::Val(l.svGruppe)), gDNBeschaeftigungsart[size_t(n)], it->second.letzteArt);
        a.dvFinanzamt = gDatenverarbeiterFinanzamt;
        a.dvSteuernummer = gDatenverarbeiterSteuernummer;
        a.dvDVRNummer = gDatenverarbeiterDVRNummer;
        a.summe = it->second.summe;
        a.storno = storno;
        bloecke.push_back(Block(l, a));
    }
    Stapel st;
    st.bloecke = int(bloecke.size());
    if (bloecke.empty())
        return st;
    // The head comes after the blocks because it states their number.
    const int b = FirmaZumFinanzamt(fa);
    Kopfangaben k{fa, gFirmenname[size_t(b)], gFirmenname2[size_t(b)], gFirmaStrasse[size_t(b)],
                  gFirmaPLZ[size_t(b)], gFirmaOrt[size_t(b)], jahr, st.bloecke};
    st.datensatz = Kopfblock(k);
    for (const QString& s : bloecke)
        st.datensatz += s;
    return st;
}

// An empty batch ends before the output database is opened. Otherwise the search for waiting
// records and the write share one transaction, and both refusals return before anything is
// written.
Ergebnis Erstellen(const std::vector<Listenzeile>& liste, const Finanzamt& fa, bool storno)
{
    Datenausgabe::KopiePruefen();
    Ergebnis e;
    const Stapel st = StapelBilden(liste, fa, storno);
    if (st.bloecke == 0) {
        e.ausgang = Ausgang::KeineDaten;
        e.hinweis = kKeineDatensaetze;
        return e;
    }
    Datenausgabe::Zeile z;
    z.ordner = gOrdner;
    z.betrieb = gBetrieb;
    z.dnNummer = 0;
    // The name field carries the state of the batch; the search below tells originals from
    // cancellations by it.
    z.dnName = storno ? Datenausgabe::kStornostapel : Datenausgabe::kWartend;
    z.gruppe = kGruppe;
    z.satzart = kSatzart;
    // The fields for fund and account number hold the tax office and tax number here, and the
    // search uses the same pair.
    z.krankenkasse = int16_t(fa.finanzamt);
    z.kontonummer = QString::number(fa.steuernummer);
    z.datensatz = st.datensatz;

    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    Datenausgabe::Auswahl a;
    a.ordner = z.ordner;
    a.satzart = kSatzart;
    a.gruppe = kGruppe;
    a.krankenkasse = z.krankenkasse;
    a.kontonummer = z.kontonummer;
    int32_t original = 0, stornoWartend = 0;
    // Only the first record of each kind is remembered; records with another name are ignored.
    for (const auto& r : Datenausgabe::Suchen(db, a)) {
        if (r.dnName == Datenausgabe::kWartend && original == 0)
            original = r.id;
        else if (r.dnName == Datenausgabe::kStornostapel && stornoWartend == 0)
            stornoWartend = r.id;
    }
    if (storno && original) {
        e.ausgang = Ausgang::Abgelehnt;
        e.hinweis = kOriginalWartet;
        return e;
    }
    if (!storno && stornoWartend) {
        e.ausgang = Ausgang::Abgelehnt;
        e.hinweis = kStornoWartet;
        return e;
    }
    // A waiting batch of the same kind is replaced under its own id, so repeating the call does
    // not queue a second one.
    const int32_t gleich = storno ? stornoWartend : original;
    if (gleich) {
        Datenausgabe::Ersetzen(db, gleich, z);
        e.ausgang = Ausgang::Ersetzt;
        e.id = gleich;
    } else {
        e.id = Datenausgabe::Einfuegen(db, z);
    }
    t.bestaetigen();
    e.hinweis = kVorgemerkt;
    return e;
}

} // namespace ALVLohnzettel

namespace ALVLohnzettel {
// The office is shown with two digits, the tax number as given: "9" and "123" appear as "09/123".
QStringList Druckoptionen(int ordner, const QString& firmenname, const QString& finanzamt, const QString& steuernummer)
{
    QStringList o(14, QString());
    o[0] = QStringLiteral("Lohnzettel §69(5) EStG, Ordner: ") + QString::number(ordner) + u' ' + firmenname
           + QStringLiteral(" - FA/Steuernummer: ") + zahl(qint64(vb::Val(finanzamt)), 2) + u'/' + steuernummer;
    // Eight positions, one for each cell that `Zellen` returns.
    o[1] = QStringLiteral("20<30<80<95<135<155<175<185<");
    o[4] = QStringLiteral("1");
    o[5] = QStringLiteral("1");
    o[6] = QStringLiteral("8");
    o[13] = QStringLiteral("8");
    return o;
}
} // namespace ALVLohnzettel
