/*
 * Turns a year's payroll-account rows into one row per municipality and a printable list for one
 * accounting month. EingabenDesOrdners collects the global firm data and rates and has Lesen add
 * the database rows; Berechnen then works on that Eingaben value alone. Its steps build on each
 * other: bases, levies and lent staff must be complete before the monthly sums, and the sums
 * before the allowance, which is tested against them. The key order made by Lesen also decides
 * which municipality uses the allowance first.
 */
#include "monthend/Kommunalsteuer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/KollationDeutsch.h"
#include "monthend/Personalausleihungen.h"
#include "payroll/basDBDZKomSt.h"
#include "platform/vb.h"

#include <algorithm>
#include <memory>

namespace Kommunalsteuer {

using basLohn::BetragFormatieren;
using basLohn::Runden;

Gemeindestamm Gemeindestamm::AusFirmendaten()
{
    Gemeindestamm s;
    s.plzOrt = gGemeindePLZOrt;
    s.kontonummer = gGemeindeKontonummer;
    s.name = gGemeindeName;
    s.kontonummerUBahn = gGemeindeKontonummerUBahn;
    s.kennziffer = gGemeindekennziffer;
    return s;
}

namespace {

// The option at 1-based position `pos` of an option text ("" when the text is shorter).
QString option(const QString& text, int pos) { return text.size() >= pos ? text.mid(pos - 1, 1) : QString(); }

// Compares the whole key, not just the postcode as the levy step does. The result is an index
// because later push_back calls can move the rows, or -1 when the key is new.
int zeileMitSchluessel(const std::vector<Gemeinde>& g, const QString& schluessel)
{
    for (size_t k = 0; k < g.size(); ++k)
        if (g[k].schluessel == schluessel)
            return int(k);
    return -1;
}

// Splits at a fixed position: "8010456" gives postcode "8010" and account text "456". A key of
// four characters or fewer leaves the account text empty, which Berechnen checks when it adds levy
// accounts.
Gemeinde neueGemeinde(const QString& schluessel)
{
    Gemeinde g;
    g.schluessel = schluessel;
    g.plz = schluessel.left(4);
    g.kontotext = schluessel.mid(4);
    return g;
}

} // namespace

Ergebnis Berechnen(const Eingaben& e)
{
    Ergebnis r;
    auto& g = r.gemeinden;
    // Only "0" at position 14 switches the tax off; a text that is too short counts as liable.
    r.kommunalsteuerpflichtig = option(e.einstellungenFirma1, 14) != QLatin1String("0");
    // Guards the index into the 13-element month arrays: with a month outside 1 to 12 the rows are
    // still built, but the list shows no amounts.
    const bool monatGueltig = e.monat >= 1 && e.monat <= 12;

    // Bases of the year, summed per key and month.
    for (const Bemessungszeile& z : e.bemessungen) {
        int k = zeileMitSchluessel(g, z.schluessel);
        if (k < 0) {
            g.push_back(neueGemeinde(z.schluessel));
            k = int(g.size()) - 1;
        }
        if (z.monat < 1 || z.monat > 12)
            continue;
        double& b = g[size_t(k)].bemessung[size_t(z.monat)];
        b = Runden(b + z.bemessung);
    }

    // The month's levy joins the first row of the same postcode.
    for (const Abgabezeile& z : e.abgaben) {
        // Only the first four characters count: a levy stored under "1100B" is added to "1100A" if
        // that row comes first. A postcode without a base gets a new row behind the sorted ones.
        int k = -1;
        for (size_t i = 0; i < g.size(); ++i)
            if (g[i].schluessel.left(4) == z.schluessel.left(4)) {
                k = int(i);
                break;
            }
        if (k < 0) {
            g.push_back(neueGemeinde(z.schluessel));
            k = int(g.size()) - 1;
        }
        g[size_t(k)].ubahn = Runden(g[size_t(k)].ubahn + z.ubahn);
    }

    // Lent staff count for the municipalities that have a row, only without a firm filter.
    if (e.betrieb == 0 && e.personalausleihungen.contains(QStringLiteral("<#"))) {
        for (const auto& a : Personalausleihungen::Lesen(e.personalausleihungen)) {
            if (a.jahr != e.jahr || a.monat < 1 || a.monat > 12)
                continue;
            const int k = zeileMitSchluessel(g, a.schluessel);
            if (k < 0)
                continue;
            double& b = g[size_t(k)].bemessung[size_t(a.monat)];
            // Both lent-staff amounts are divided by 100: 150000 and 50000 raise the base by 1500
            // + 500 = 2000. Lent months of the whole year are taken, not just the accounting
            // month.
            b = Runden(double(a.angestellte) / 100.0 + b + double(a.arbeiter) / 100.0);
        }
    }

    // Names, firm rows and levy accounts from the firm data; the last matching firm row's name stands.
    for (int f = 1; f < kFirmenzeilen; ++f) {
        const QString& plzOrt = e.stamm.plzOrt[size_t(f)];
        if (plzOrt.isEmpty())
            continue;
        if (!e.stamm.kontonummer[size_t(f)].isEmpty())
            r.firmaMitGemeinde = true;
        const QString schluessel = plzOrt.left(4) + e.stamm.kontonummer[size_t(f)];
        for (Gemeinde& x : g) {
            if (x.schluessel != schluessel)
                continue;
            x.name = e.stamm.name[size_t(f)];
            x.betriebszeile = f;
            const QString& ubahn = e.stamm.kontonummerUBahn[size_t(f)];
            // Levy accounts pile up over the matching firm rows, while name and row number are
            // overwritten: account "456" with levy accounts "77" and "88" ends as "456 / 77 / 88".
            if (x.kontotext.isEmpty())
                x.kontotext = QStringLiteral(" / ") + ubahn;
            else if (!ubahn.isEmpty())
                x.kontotext += QStringLiteral(" / ") + ubahn;
        }
    }
    for (Gemeinde& x : g)
        x.kennziffer = e.stamm.kennziffer[size_t(x.betriebszeile)];

    // Monthly sums; the base after the allowance starts as the base.
    Monatswerte summeBasis{}, summeFrei{}, summeBerechnung{}, summeSteuer{};
    double summeUBahn = 0;
    for (Gemeinde& x : g)
        for (int m = 1; m <= 12; ++m) {
            const double ubahn = m == e.monat ? x.ubahn : 0;
            if (x.bemessung[size_t(m)] == 0 && ubahn == 0)
                continue;
            summeBasis[size_t(m)] += x.bemessung[size_t(m)];
            if (m == e.monat)
                summeUBahn += ubahn;
            x.berechnung[size_t(m)] = x.bemessung[size_t(m)];
        }

    // The small employers' allowance goes to the municipalities in key order until it is used up.
    const bool freibetragErlaubt = option(e.einstellungenFirma1, 11) == QLatin1String("0") && e.betrieb == 0;
    // Each month is judged alone and gets the full allowance again. A firm filter rules the
    // allowance out, because the sums would then cover only part of the enterprise and could slip
    // under the limit.
    for (int m = 1; m <= 12 && freibetragErlaubt; ++m) {
        // in whole cents: bases summed from several municipalities lie a fraction of a cent off
        // a limit they equal, and a month exactly at the limit keeps its allowance
        if (basSubAllg::SummeInCent(summeBasis[size_t(m)]) > basSubAllg::SummeInCent(e.freibetragGrenze))
            continue;
        // A sum of zero or less leaves nothing to hand out, so the loop below does not run.
        double rest = std::min(e.freibetrag, summeBasis[size_t(m)]);
        for (size_t k = 0; k < g.size() && rest > 0; ++k) {
            const double basis = g[k].bemessung[size_t(m)];
            if (basis <= 0)
                continue;
            // With an allowance of 1095 and bases of 600 and 900, the first row takes 600 and
            // drops to 0; the second takes the remaining 495 and keeps 405.
            const double f = std::min(basis, rest);
            g[k].freibetrag[size_t(m)] = f;
            g[k].berechnung[size_t(m)] = Runden(basis - f);
            summeFrei[size_t(m)] = Runden(summeFrei[size_t(m)] + f);
            rest = Runden(rest - f);
        }
    }

    // The list of the accounting month.
    for (const Gemeinde& x : g) {
        QStringList zeile(kListenspalten);
        zeile[0] = x.name;
        zeile[1] = x.plz;
        zeile[2] = x.kontotext;
        if (x.betriebszeile > 0)
            zeile[10] = QString::number(x.betriebszeile);
        // A municipality without base or levy in this month keeps its name, postcode and account
        // in the list, with blank amounts.
        if (monatGueltig && (x.bemessung[size_t(e.monat)] != 0 || x.ubahn != 0)) {
            const size_t m = size_t(e.monat);
            zeile[3] = BetragFormatieren(x.bemessung[m]);
            zeile[4] = BetragFormatieren(x.freibetrag[m]);
            zeile[5] = BetragFormatieren(x.berechnung[m]);
            zeile[6] = BetragFormatieren(double(e.satz));
            double steuer = 0;
            if (r.kommunalsteuerpflichtig) {
                // Rounded per municipality before it is summed, so the total matches the printed
                // column. When not liable, the cell stays blank and the payment is the levy alone.
                steuer = Runden(e.satz * x.berechnung[m] / 100.0);
                zeile[7] = BetragFormatieren(steuer);
                summeSteuer[m] += steuer;
            }
            summeBerechnung[m] += x.berechnung[m];
            if (zeile[0].isEmpty())
                zeile[0] = x.plz;
            zeile[8] = BetragFormatieren(x.ubahn);
            zeile[9] = BetragFormatieren(steuer + x.ubahn);
        }
        r.liste.push_back(zeile);
    }
    r.liste.push_back(QStringList(kListenspalten));
    QStringList summe(kListenspalten);
    summe[0] = QStringLiteral("SUMMEN:");
    if (monatGueltig) {
        const size_t m = size_t(e.monat);
        summe[3] = BetragFormatieren(summeBasis[m]);
        summe[4] = BetragFormatieren(summeFrei[m]);
        summe[5] = BetragFormatieren(summeBerechnung[m]);
        summe[7] = BetragFormatieren(summeSteuer[m]);
        summe[8] = BetragFormatieren(summeUBahn);
        summe[9] = BetragFormatieren(summeSteuer[m] + summeUBahn);
    }
    summe[11] = QStringLiteral("11000");
    r.liste.push_back(summe);
    return r;
}

// Needs jahr, monat and betrieb set beforehand; the other inputs are left alone. Clearing first
// lets the same Eingaben be read again. A betrieb of 0 makes the SQL firm filter true for every
// row, which is why it is bound twice.
void Lesen(Datenbank& db, Eingaben& e)
{
    e.bemessungen.clear();
    e.abgaben.clear();
    {
        // The year's rows in the order they are stored (the year's own index reads them once),
        // ordered by key here in the column's collation: ordered in the statement, the engine
        // would walk the (Jahr, Monat) index and read the file once per month where a month's rows
        // are not stored together.
        Abfrage q(db, QStringLiteral("SELECT Monat, BemessungKommunalsteuer, GemeindeKontonummer FROM Lohnkonten "
                                     "WHERE Jahr = ? AND BemessungKommunalsteuer <> 0 AND (? = 0 OR Betrieb = ?) "
                                     "ORDER BY ID"));
        q.q().setForwardOnly(true);
        q.bind(e.jahr).bind(e.betrieb).bind(e.betrieb).ausfuehren();
        while (q.naechste())
            e.bemessungen.push_back({q.wert(0).toInt(), q.wert(1).toDouble(), q.wert(2).toString()});
        const std::unique_ptr<void, void (*)(void*)> kollation(KollationDeutschAnlegen(), &KollationDeutschFreigeben);
        // A stable sort keeps rows with equal keys in ID order. The collation takes lengths in
        // bytes, hence size times 2 for UTF-16: a key of 7 characters passes 14.
        std::stable_sort(e.bemessungen.begin(), e.bemessungen.end(), [&](const Bemessungszeile& a, const Bemessungszeile& b) {
            return KollationDeutschVergleichen(kollation.get(), int(a.schluessel.size() * 2), a.schluessel.utf16(),
                                               int(b.schluessel.size() * 2), b.schluessel.utf16())
                   < 0;
        });
    }
    Abfrage q(db, QStringLiteral("SELECT UBahn, GemeindeKontonummer FROM Lohnkonten "
                                 "WHERE Jahr = ? AND Monat = ? AND UBahn > 0 AND (? = 0 OR Betrieb = ?) ORDER BY ID"));
    q.bind(e.jahr).bind(e.monat).bind(e.betrieb).bind(e.betrieb).ausfuehren();
    while (q.naechste())
        e.abgaben.push_back({q.wert(0).toDouble(), q.wert(1).toString()});
}

// Reads the globals as they are at the time of the call, so the folder has to be loaded first. The
// options come from firm 1 even when betrieb selects another firm.
Eingaben EingabenDesOrdners(int jahr, int monat, int betrieb)
{
    Eingaben e;
    e.jahr = jahr;
    e.monat = monat;
    e.betrieb = betrieb;
    e.personalausleihungen = gPersonalausleihungen;
    e.stamm = Gemeindestamm::AusFirmendaten();
    e.einstellungenFirma1 = gFirmenEinstellungen[1];
    e.satz = gKommunalsteuerSatz;
    e.freibetrag = gKommunalsteuerFreibetrag;
    e.freibetragGrenze = gKommunalsteuerFreibetragGrenze;
    Datenbank db(gVerbindungOrdnerDB);
    Lesen(db, e);
    return e;
}

QStringList Druckparameter(int monat, int jahr, bool filterSichtbar, const QString& filterText)
{
    QStringList p(13);
    p[0] = QStringLiteral("Kommunalsteuer und U-Bahn-Abgabe Monat: %1 Jahr: %2").arg(monat).arg(jahr);
    p[1] = QStringLiteral("18<<84<153<177<204<208<238<258<281<<");
    p[2] = QStringLiteral("83<125<154<178<205<216<239<259<<");
    p[4] = QStringLiteral("2");
    p[6] = QStringLiteral("8");
    p[9] = QStringLiteral(".5");
    p[10] = QStringLiteral("1");
    // The firm for the page header: 1 without a visible filter, 21 when the filter text has no
    // number (vb::Val gives 0), otherwise the text as it stands.
    if (!filterSichtbar)
        p[12] = QStringLiteral("1");
    else if (vb::Val(filterText) == 0)
        p[12] = QStringLiteral("21");
    else
        p[12] = filterText;
    return p;
}

} // namespace Kommunalsteuer
