/*
 * Turns a leaver's stored monthly rows into tax slip records and keeps them in the outbox of the
 * general database. The path runs from choosing employees by their row of the month, through
 * reading and summing the rows of the employment period, to records written in one transaction.
 * Payroll rows are read over the caller's connection, while outbox access opens its own. Showing
 * the state and rewriting rows use the same search key, so both see the same rows.
 */
#include "yearend/Austrittslohnzettel.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"
#include "socialinsurance/Datenausgabe.h"

#include <cmath>
#include <set>

namespace Austrittslohnzettel {

namespace {

// Leaves the record type open, so a search returns an employee's rows of type 200 and 201
// together; a caller that needs one of them compares `satzart` itself. The fields set here must
// match the columns that Vormerken writes, or its rows would not be found again.
Datenausgabe::Auswahl auswahl(int ordner, int jahr, int monat)
{
    Datenausgabe::Auswahl w;
    w.ordner = int16_t(ordner);
    w.gruppe = 6;
    w.monat = int16_t(monat);
    w.jahr = int16_t(jahr);
    return w;
}

} // namespace

// `mid` counts from 0, so 32 is position 33 and 31 is position 32. A settings text too short for
// these positions gives empty text, which passes both tests.
bool Ausstellen(int beschaeftigungsart, const QString& einstellungen)
{
    if ((beschaeftigungsart >= 12 && beschaeftigungsart <= 15) || beschaeftigungsart == 23)
        return false;
    return einstellungen.mid(32, 1) != QStringLiteral("1") && einstellungen.mid(31, 1) != QStringLiteral("0");
}

std::vector<int> Liste(Datenbank& db, int jahr, int monat, const std::set<int>& ausgeschiedene)
{
    // Several rows of one employee in the month give one entry; a single row that passes
    // Ausstellen is enough.
    std::set<int> nummern;
    Abfrage a(db, QString::fromUtf8("SELECT \"DNNummer\", \"Beschäftigungsart\", \"Einstellungen\" FROM \"Lohnkonten\" "
                                    "WHERE \"Jahr\" = ? AND \"Monat\" = ? ORDER BY \"DNNummer\""));
    a.bind({jahr, monat}).ausfuehren();
    while (a.naechste()) {
        const int n = a.wert(0).toInt();
        if (!ausgeschiedene.count(n))
            continue;
        if (Ausstellen(a.wert(1).toInt(), a.wert(2).toString()))
            nummern.insert(n);
    }
    return {nummern.begin(), nummern.end()};
}

// `a` is a copy: the fields filled in here do not reach the caller's object.
std::vector<Beleg> Saetze(const std::vector<Jahreslohnzettel::Kontozeile>& alle, Jahreslohnzettel::Satzangaben a,
                          int finanzamt, int32_t steuernummer)
{
    using namespace Jahreslohnzettel;
    Korrekturen korr;
    std::vector<Kontozeile> zeilen;
    for (const Kontozeile& z : alle) {
        // The range check protects the array index. When a month has several rows, the mark of the
        // last one stays.
        if (z.monat >= 1 && z.monat <= 12)
            a.monatsmarken[size_t(z.monat)] = int(vb::Val(z.einstellungen.mid(32, 1)));
        // Evaluated for each row before the filter below, so the corrections of months taxed at a
        // fixed rate still count although their amounts are not summed.
        AufrollungAuswerten(z.aufrollung, korr);
        // months taxed at a fixed rate are not summed, as on the annual slip
        if (z.einstellungen.mid(32, 1) == QStringLiteral("0"))
            zeilen.push_back(z);
    }
    const Summen s = SummenBilden(zeilen);
    std::vector<Beleg> r;
    if (s.leer)
        return r;
    const Kennzahlen k = KennzahlenBerechnen(s, korr, 0);
    a.svGruppe = s.SVGruppe;
    // A group outside the table, negative ones included, gets kind 0 instead of an access past the
    // end.
    a.svGruppeArt = a.svGruppe >= 0 && size_t(a.svGruppe) < gSVGruppeArt.size() ? gSVGruppeArt[size_t(a.svGruppe)] : 0;
    a.lehrling = basKrankenkassen::IstLehrlingsgruppe(a.svGruppe);
    a.beschaeftigungsart = s.Beschaeftigungsart;
    a.finanzamt = finanzamt;
    a.steuernummer = steuernummer;
    const Kopfangaben arbeitgeber =
        KopfDerFirma(FirmenzeileZuSteuernummer(finanzamt, steuernummer), finanzamt, steuernummer, a.jahr, 1);
    auto beleg = [&](int satzart, const QString& text) {
        Beleg b;
        b.dnNummer = a.dnNummer;
        b.name = a.zunameVorname;
        b.satzart = satzart;
        b.finanzamt = finanzamt;
        b.steuernummer = steuernummer;
        b.datensatz = text;
        b.arbeitgeber = arbeitgeber;
        r.push_back(b);
    };
    // The two records are decided separately, so a leaver can get both, one or none. The first
    // needs a current tax base and a `kz210` that are both non-zero.
    if (s.sBemessungLohnsteuerLfd != 0 && k.kz210 != 0)
        beleg(200, Satz01(a, k));
    // The special payments are rounded to whole units before the test: 0.40 alone gives no record,
    // 0.60 does. The current amount counts unrounded.
    if (s.sAuslandstaetigkeit != 0 || std::nearbyint(s.sSZAuslandstaetigkeit) != 0)
        beleg(201, Satz02(a, k));
    return r;
}

std::vector<Beleg> Erstellen(Datenbank& db, int jahr, int n, const QDate& beginn, const QDate& ende, Modus modus)
{
    // Only dates within the year narrow the range: 15 March to 10 June reads months 3 to 6, while
    // an entry in an earlier year starts at month 1.
    const int vonMonat = beginn.isValid() && beginn.year() == jahr ? beginn.month() : 1;
    const int bisMonat = ende.isValid() && ende.year() == jahr ? ende.month() : 12;
    using namespace Jahreslohnzettel;
    std::vector<Kontozeile> zeilen;
    int finanzamt = 0;
    int32_t steuernummer = 0;
    {
        Abfrage q(db, QStringLiteral("SELECT ") + Spaltenliste(true)
                          + QStringLiteral(" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"DNNummer\" = ? AND \"Monat\" >= ? "
                                           "AND \"Monat\" <= ? ORDER BY \"Monat\", \"ID\""));
        q.bind({jahr, n, vonMonat, bisMonat}).ausfuehren();
        while (q.naechste())
            zeilen.push_back(ZeileMitDienstnehmerLesen(q));
        // Sorted downwards, so the first row read is the latest month and, within it, the highest
        // `ID`. It alone decides the tax office and number, even when the tax number changed
        // during the period.
        Abfrage f(db, QStringLiteral("SELECT \"Finanzamt\", \"Steuernummer\" FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                                     "\"DNNummer\" = ? AND \"Monat\" >= ? AND \"Monat\" <= ? ORDER BY \"Monat\" DESC, \"ID\" DESC"));
        f.bind({jahr, n, vonMonat, bisMonat}).ausfuehren();
        if (f.naechste()) {
            finanzamt = f.wert(0).toInt();
            steuernummer = f.wert(1).toInt();
        }
    }
    basStammdaten::DNDatenEntpacken(int16_t(n));
    Satzangaben a;
    a.jahr = jahr;
    PersonEintragen(a, n);
    a.beginn = beginn.isValid() && beginn.year() == jahr ? beginn : QDate(jahr, vonMonat, 1);
    // The fallback applies only when `bisMonat` is 12: 1 December plus one month less one day
    // gives 31 December.
    a.ende = ende.isValid() && ende.year() == jahr ? ende : QDate(jahr, bisMonat, 1).addMonths(1).addDays(-1);
    a.dnBeschaeftigungsart = size_t(n) < gDNBeschaeftigungsart.size() ? gDNBeschaeftigungsart[size_t(n)] : 0;
    const int betrieb = basSubAllg::BetriebIndex();
    // The index is checked before the settings text is read; without a valid firm the flag stays
    // false.
    a.familienbeihilfe = betrieb >= 0 && betrieb < kFirmenzeilen && gFirmenEinstellungen[size_t(betrieb)].mid(11, 1) == QStringLiteral("1");
    a.korrektur = modus == kKorrektur;
    a.storno = modus == kStorno;
    a.dvFinanzamt = gDatenverarbeiterFinanzamt;
    a.dvSteuernummer = gDatenverarbeiterSteuernummer;
    a.dvDVRNummer = gDatenverarbeiterDVRNummer;
    return Saetze(zeilen, a, finanzamt, steuernummer);
}

std::map<int, int> Status(int ordner, int jahr, int monat)
{
    std::map<int, int> r;
    Datenbank db(gVerbindungAllgemeinDB);
    for (const auto& z : Datenausgabe::Suchen(db, auswahl(ordner, jahr, monat))) {
        const QString marke = Datenausgabe::MarkeLesen(z.dnName);
        int stand = 0;
        if (marke.isEmpty() || marke == QStringLiteral("2"))
            stand = 1;
        else if (marke == QStringLiteral("1") || marke == QStringLiteral("3"))
            stand = 2;
        // With two rows for one employee, the one the search returns last decides the state. A
        // mark other than those tested is entered as 0, which Wort shows as "Nein".
        r[z.dnNummer] = stand;
    }
    return r;
}

QString Wort(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("vorgemerkt");
    case 2:
        return QStringLiteral("Ja");
    default:
        return QStringLiteral("Nein");
    }
}

int Vormerken(int ordner, int betrieb, int jahr, int monat, const std::vector<Beleg>& belege, Modus modus)
{
    Datenausgabe::KopiePruefen();
    Datenbank db(gVerbindungAllgemeinDB);
    Datenausgabe::Schreibtransaktion t(db);
    // Read once, inside the transaction and before the first write, so the loop compares with the
    // rows as they stood at the start. `alt` points into this list, which must therefore stay
    // unchanged during the loop.
    const auto vorhanden = Datenausgabe::Suchen(db, auswahl(ordner, jahr, monat));
    for (const Beleg& b : belege) {
        Datenausgabe::Zeile z;
        z.ordner = int16_t(ordner);
        z.betrieb = int16_t(betrieb);
        z.dnNummer = b.dnNummer;
        z.monat = int16_t(monat);
        z.jahr = int16_t(jahr);
        z.satzart = int16_t(b.satzart);
        z.gruppe = 6;
        z.krankenkasse = int16_t(b.finanzamt);
        z.kontonummer = QString::number(b.steuernummer);
        z.datensatz = Jahreslohnzettel::Austrittszeile(b.arbeitgeber, b.datensatz);
        const Datenausgabe::Zeile* alt = nullptr;
        for (const auto& v : vorhanden)
            if (v.dnNummer == b.dnNummer && v.satzart == b.satzart) {
                alt = &v;
                break;
            }
        if (alt) {
            // Only an existing row takes the mark of a correction or cancellation. If there is
            // none, the record is added in the branch below with the default mark in any mode.
            z.dnName = Datenausgabe::NameMitMarke(b.name, 30, modus == kNeu ? QString() : QStringLiteral("2"));
            Datenausgabe::Ersetzen(db, alt->id, z);
        } else {
            z.dnName = Datenausgabe::NameMitMarke(b.name, 30);
            Datenausgabe::Einfuegen(db, z);
        }
    }
    t.bestaetigen();
    return int(belege.size());
}

} // namespace Austrittslohnzettel
