/*
 * Turns the stored payroll months of one fund account into its contribution statement. Lesen
 * fetches the account's rows, Berechnen folds them into one Ergebnis, and Gitterzeilen and
 * Datensaetze derive the grid and the record texts from that result without computing anything
 * anew. The order of the lines in Ergebnis is a contract: the sorted group and reduction lines
 * come first, `satzzeilen` marks their end, and the N codes and ancillary lines follow.
 * Datensaetze splits the list at that mark, so a new kind of line has to go on the proper side of
 * it.
 */
#include "socialinsurance/Beitragsnachweisrechnung.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "payroll/basAbrechnungHilfen.h"
#include "payroll/basKrankenkassen.h"

#include <algorithm>
#include <map>
#include <set>

namespace Beitragsnachweisrechnung {

using namespace basKrankenkassen;

namespace {

double r(double x)
{
    return basLohn::Runden(x);
}

QString betrag(double x)
{
    return basLohn::BetragFormatieren(r(x));
}

// The table entry of the employee provision fund ("N98"), whose rate the runs charge.
constexpr size_t kMVCode = 405;

} // namespace

Ergebnis Berechnen(const std::vector<Kontozeile>& zeilen, bool geringfZeigen, double krankenscheineZusatz)
{
    Ergebnis e;
    struct Basis {
        double lfd = 0, sz = 0;
    };
    std::map<int, Basis> gruppen;
    double mvBasis = 0, ks = krankenscheineZusatz, ecard = 0;
    std::array<double, 6> neben{};
    std::array<double, 3> n25{};
    // Indexed by the employee kind 1 to 6; slot 0 stays empty. Sets, because an employee may have
    // several rows in the month and counts once per kind.
    std::array<std::set<int>, 7> arten;
    for (const Kontozeile& z : zeilen) {
        // A row without a group, or with an index past the table, forms no group line, but its
        // other bases, fees and head count below still enter the statement.
        if (z.codeIndex > 0 && size_t(z.codeIndex) < gBeitragsgruppe.size()) {
            gruppen[z.codeIndex].lfd += z.lfd;
            gruppen[z.codeIndex].sz += z.sz;
        }
        mvBasis += z.mvBasis;
        for (size_t i = 0; i < n25.size(); ++i)
            n25[i] += z.n25[i];
        ks += z.krankenschein;
        ecard += z.ecard;
        neben[0] += z.ku, neben[1] += z.lk, neben[2] += z.wf, neben[3] += z.sw, neben[4] += z.ie, neben[5] += z.nb;
        e.info.unbezahlterUrlaub += z.unbezahlterUrlaub;
        if (z.beschaeftigungsart == 9) {
            e.info.gfLfd += z.lfd;
            e.info.gfSz += z.sz;
        }
        // Kind 7 is counted with kind 3. An employee with rows of two different kinds in the month
        // appears in both counts.
        if (z.dnArt >= 1 && z.dnArt <= 7)
            arten[size_t(z.dnArt == 7 ? 3 : z.dnArt)].insert(z.dnNummer);
    }
    for (const auto& [index, b] : gruppen) {
        // Both bases must be zero to drop the group: 100 current pay against -100 special payments
        // keeps its line, with a sum of 0.
        if (b.lfd == 0 && b.sz == 0)
            continue;
        Zeile l;
        l.code = gBeitragsgruppe[size_t(index)];
        // The sum is rounded from the raw bases, not added up from the two rounded ones, and it is
        // this sum that the amount is charged on: 2000 at 37.5 per cent gives 750.
        l.lfd = r(b.lfd), l.sz = r(b.sz), l.summe = r(b.lfd + b.sz);
        l.satz = gBeitragssatz[size_t(index)];
        l.betrag = r(l.summe * l.satz / 100.0);
        e.zeilen.push_back(l);
    }
    // The low-income reductions go to the fund as negative amounts at their band's rate: the
    // employer owes only what the runs charged.
    static const std::array<const char*, 3> n25Codes{"N25a", "N25b", "N25c"};
    // The array counts the bands from 0, ALVMinderungProzent from 1. The lines have no bases, so
    // they lower only the total amount: 12.30 taken off in the first band becomes "N25a" with
    // -12.30. Being of kind Gruppe they take record blocks like the groups.
    for (size_t i = 0; i < n25.size(); ++i)
        if (r(n25[i]) != 0)
            e.zeilen.push_back({Art::Gruppe, QString::fromLatin1(n25Codes[i]), 0, 0, 0,
                                basKrankenkassen::ALVMinderungProzent(int(i) + 1), -r(n25[i])});
    // Sorts before the N codes and ancillary lines are appended, so that these keep their place at
    // the end whatever their text. Lines with equal codes stay in table order.
    std::stable_sort(e.zeilen.begin(), e.zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.code < b.code; });
    // From here on appended lines no longer count as group lines; Datensaetze uses this number as
    // the index of the first of them.
    e.satzzeilen = int(e.zeilen.size());
    // The runs store the month's provision base; the contribution is the base of the account at
    // the year's rate of the table, as the runs charged it and the posting voucher pays it.
    if (r(mvBasis) != 0) {
        // The base stands in `summe` only, so the sums row does not add it to the pay bases. A
        // base of 3000 at a rate of 1.5 would give 45.
        const double satz = gBeitragssatz[kMVCode];
        e.zeilen.push_back({Art::Ncode, QStringLiteral("N98"), 0, 0, r(mvBasis), satz, r(r(mvBasis) * satz / 100.0)});
    }
    if (ks != 0)
        e.zeilen.push_back({Art::Ncode, QStringLiteral("N99"), 0, 0, 0, 0, r(ks)});
    if (ecard != 0)
        e.zeilen.push_back({Art::Ncode, QStringLiteral("N89"), 0, 0, 0, 0, r(ecard)});
    static const std::array<const char*, 6> namen{"Arbeiterkammerumlage", "Landarbeiterkammerumlage",
                                                  "Wohnbauförderungsbeitrag", "Schlechtw.Beitrag", "IESG-Zuschlag",
                                                  "Nachtschwerarbeitsbeitrag"};
    // Names, rates and the `neben` sums are matched by index alone, so all three must keep the
    // same order.
    const std::array<double, 6> saetze{gKUSatz, gLKSatz, gWohnbaufoerderungSatz[2], gSchlechtwetterSatz[2], gIESGSatz, gNBSatz};
    for (size_t j = 0; j < 6; ++j)
        if (neben[j] != 0)
            e.zeilen.push_back({Art::Neben, QString::fromUtf8(namen[j]), 0, 0, r(neben[j]), saetze[j], r(r(neben[j]) * saetze[j] / 100.0)});
    // The totals add the rounded lines, so they agree with the figures the grid shows; the
    // negative reductions are already taken off in this way.
    for (const Zeile& l : e.zeilen) {
        e.summeLfd += l.lfd;
        e.summeSz += l.sz;
        e.summeBetrag += l.betrag;
    }
    e.summeLfd = r(e.summeLfd), e.summeSz = r(e.summeSz), e.summeBetrag = r(e.summeBetrag);
    // Exactly 48 lines still fit; the 49th sets the flag. Reduction lines count towards the limit,
    // N codes and ancillary lines do not.
    e.zuViele = e.satzzeilen > kHoechstzeilen;
    e.info.arbeiter = int(arten[1].size());
    e.info.arbeiterlehrlinge = int(arten[2].size());
    e.info.angestellte = int(arten[3].size());
    e.info.angestelltenlehrlinge = int(arten[4].size());
    e.info.geringfZeigen = geringfZeigen;
    // When the marginal employees are not to be shown, their counts stay 0 although their bases
    // are part of the lines above.
    if (geringfZeigen) {
        e.info.geringfArbeiter = int(arten[5].size());
        e.info.geringfAngestellte = int(arten[6].size());
    }
    e.info.unbezahlterUrlaub = r(e.info.unbezahlterUrlaub);
    e.info.gfLfd = r(e.info.gfLfd), e.info.gfSz = r(e.info.gfSz);
    return e;
}

// Lines of every kind count: a month with nothing but sick-note fees has its "N99" line and is not
// empty.
bool Leer(const Ergebnis& e)
{
    return e.zeilen.empty();
}

std::vector<QStringList> Gitterzeilen(const Ergebnis& e)
{
    std::vector<QStringList> g;
    for (const Zeile& l : e.zeilen) {
        // Only group lines, the reductions among them, show the two pay bases; the other kinds
        // leave these cells blank instead of printing zeros.
        const bool basen = l.art == Art::Gruppe;
        g.push_back({l.code, basen ? betrag(l.lfd) : QString(), basen ? betrag(l.sz) : QString(), betrag(l.summe),
                     betrag(l.satz), betrag(l.betrag), QString()});
    }
    g.push_back({QStringLiteral("S U M M E N"), betrag(e.summeLfd), betrag(e.summeSz), QString(), QString(),
                 betrag(e.summeBetrag), QStringLiteral("11000")});
    return g;
}

std::array<QString, 4> Datensaetze(const Ergebnis& e, const Beitragsnachweissaetze::Kopf& kopf)
{
    std::array<QString, 4> s;
    // Checked before anything is built, so the caller gets four empty texts rather than a
    // statement cut off after 48 lines.
    if (e.zuViele)
        return s;
    using namespace Beitragsnachweissaetze;
    Inhalt haupt;
    std::vector<Gruppenzeile> gruppen;
    for (int i = 0; i < e.satzzeilen; ++i) {
        const Zeile& l = e.zeilen[size_t(i)];
        gruppen.push_back({l.code, l.lfd, l.sz, l.summe, l.satz, l.betrag});
    }
    static const std::array<const char*, 6> kuerzel{"KU", "LK", "WF", "SW", "IE", "NB"};
    static const std::array<const char*, 6> namen{"Arbeiterkammerumlage", "Landarbeiterkammerumlage",
                                                  "Wohnbauförderungsbeitrag", "Schlechtw.Beitrag", "IESG-Zuschlag",
                                                  "Nachtschwerarbeitsbeitrag"};
    // The statement record takes the first twelve group lines; the minimum keeps the end inside
    // the list when there are fewer.
    haupt.gruppen.assign(gruppen.begin(), gruppen.begin() + std::min<size_t>(12, gruppen.size()));
    // The N codes may follow the twelve group lines in the same list because Satz sends them to
    // their own fields and gives them no block.
    for (size_t i = size_t(e.satzzeilen); i < e.zeilen.size(); ++i) {
        const Zeile& l = e.zeilen[i];
        if (l.art == Art::Ncode) {
            haupt.gruppen.push_back({l.code, 0, 0, l.summe, l.satz, l.betrag});
        } else {
            // The line carries the name, the record wants the short code. The match is by full
            // text, so these names must equal those in Berechnen letter for letter; a name without
            // a match adds no ancillary line.
            for (size_t j = 0; j < 6; ++j)
                if (l.code == QString::fromUtf8(namen[j]))
                    haupt.neben.push_back({QString::fromLatin1(kuerzel[j]), l.summe, l.satz, l.betrag});
        }
    }
    haupt.gesamt = e.summeBetrag;
    s[0] = Satz(kopf, haupt);
    // With 30 group lines the first record holds 12, the second 12, the third 6, and the fourth
    // text stays empty.
    for (int k = 1; k <= 3; ++k) {
        const size_t von = size_t(12 * k);
        if (gruppen.size() <= von)
            break;
        s[size_t(k)] = Folgesatz(s[0], std::vector<Gruppenzeile>(gruppen.begin() + long(von),
                                                                  gruppen.begin() + long(std::min(gruppen.size(), von + 12))));
    }
    return s;
}

// The columns are read by position, so the select list and the numbers passed to `wert` and `d`
// must change together. The bound values follow the order of the question marks.
std::vector<Kontozeile> Lesen(Datenbank& db, int jahr, int monat, int krankenkasse, const QString& kontonummer)
{
    Abfrage a(db, QStringLiteral(
                      "SELECT \"DNNummer\", \"SVGruppe\", \"Wirkliche_SVGruppe\", \"Beschäftigungsart\", \"DNArt\", "
                      "\"BemessungSVlfd\", \"BemessungSVSZ\", \"UnbezahlterUrlaub\", \"Mitarbeitervorsorgebeitrag\", "
                      "\"Krankenscheingebühren\", \"Ecard\", \"BemessungKammerumlage\", "
                      "\"BemessungLandarbeiterkammerumlage\", \"BemessungWB\", \"BemessungSchlechtwetter\", "
                      "\"BemessungIESG\", \"BemessungNachtschicht\", COALESCE(\"N25a_Lfd\", 0) + COALESCE(\"N25a_SZ\", 0), "
                      "COALESCE(\"N25b_Lfd\", 0) + COALESCE(\"N25b_SZ\", 0), COALESCE(\"N25c_Lfd\", 0) + COALESCE(\"N25c_SZ\", 0) "
                      "FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND "
                      "\"Monat\" = ? AND \"Krankenkasse\" = ? AND \"KrankenkasseKontonummer\" = ? ORDER BY \"DNNummer\", \"ID\""));
    a.bind({jahr, monat, krankenkasse, kontonummer}).ausfuehren();
    std::vector<Kontozeile> zeilen;
    auto d = [&](int i) { return a.wert(i).toDouble(); };
    while (a.naechste()) {
        Kontozeile z;
        z.dnNummer = a.wert(0).toInt();
        const int sv = a.wert(1).toInt();
        const int wirklich = a.wert(2).toInt();
        // The group the slip shows; a row stored before `Wirkliche_SVGruppe` existed has only SVGruppe.
        const int gruppe = basAbrechnungHilfen::SVGruppeErmitteln(sv, wirklich);
        // Without a stored SVGruppe there is no group, even if the other column holds one;
        // otherwise the determined group counts, and `sv` steps in when that is not positive.
        z.codeIndex = sv > 0 ? (gruppe > 0 ? gruppe : sv) : 0;
        z.beschaeftigungsart = a.wert(3).toInt();
        z.dnArt = a.wert(4).toInt();
        z.lfd = d(5), z.sz = d(6), z.unbezahlterUrlaub = d(7), z.mvBasis = d(8), z.krankenschein = d(9), z.ecard = d(10);
        z.ku = d(11), z.lk = d(12), z.wf = d(13), z.sw = d(14), z.ie = d(15), z.nb = d(16);
        z.n25 = {d(17), d(18), d(19)};
        zeilen.push_back(z);
    }
    return zeilen;
}

// Settings shorter than 31 characters yield an empty text here, which is not "1", so the marginal
// employees are counted.
bool GeringfuegigeZaehlen(const QString& firmeneinstellungen, int monat)
{
    return firmeneinstellungen.mid(30, 1) != QLatin1String("1") || monat == 12;
}

} // namespace Beitragsnachweisrechnung
