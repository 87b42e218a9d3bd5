/*
 * Adds up the month's payroll rows into thirteen levy amounts and turns them into paired debit and
 * credit lines of the voucher. Three tallies run side by side: the totals in `betrag` and `basen`,
 * the cost-centre tables in `v`, and the payee entries in `zahlbetraege`. The rows first deliver
 * bases and those amounts that need no later rate; then come DB, DZ and municipal tax with their
 * allowances, marginal employment, the Malus and the social insurance lines. Rounding and the
 * voucher lines come last, since later steps still add to the same amounts. Payee bases are copied
 * before amounts are written back, so that the loops read a fixed state.
 */
#include "monthend/Abgaben.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "monthend/Freibetraege.h"
#include "monthend/Personalausleihungen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"

#include <algorithm>
#include <cmath>

namespace Abgaben {

using Lohnkontenabfrage::Zeile;

namespace {

double R(double x) { return basLohn::Runden(x); }

// A code outside the table gives the rate 0, so the levy adds nothing instead of the index running
// past the array.
double satz(int code)
{
    return code >= 0 && code < int(gBeitragssatz.size()) ? gBeitragssatz[size_t(code)] : 0.0;
}

// An SV group outside 0 to 99 has no kind and no apprentice mark.
int lehrlingsmarke(int g) { return g >= 0 && g < int(gSVGruppeLehrling.size()) ? gSVGruppeLehrling[size_t(g)] : 0; }

// Positions count from 1. A text that is too short gives the null character, which is neither 0
// nor 1: such a firm is liable in `pflichtig`, and is not settled yearly in `JaehrlichVerrechnen`.
QChar stelle(const QString& t, int pos) { return pos >= 1 && t.size() >= pos ? t.at(pos - 1) : QChar(); }

const QString& einstellung(const Eingaben& e, int betrieb)
{
    // The function returns a reference, so the empty text for a row number out of range has to
    // outlive the call.
    static const QString leer;
    return betrieb >= 0 && betrieb < kFirmenzeilen ? e.einstellungen[size_t(betrieb)] : leer;
}

// Liable unless the firm's position holds the digit 0.
bool pflichtig(const Eingaben& e, int betrieb, int pos) { return stelle(einstellung(e, betrieb), pos) != u'0'; }

// The result lies between 0 and 9 and serves as an index into the state arrays. 0 stands for a
// missing or non-digit character; such a base is collected, but no DZ is computed on it.
int bundesland(const Eingaben& e, int betrieb)
{
    const QChar c = stelle(einstellung(e, betrieb), 3);
    return c.isDigit() ? c.digitValue() : 0;
}

int wirksameGruppe(const Eingaben& e, const Zeile& z, int monat)
{
    // A function passed by the caller replaces both age rules, whatever the row's program version.
    if (e.svGruppe)
        return e.svGruppe(z, monat);
    if (z.Programmversion < 20073)
        return basKrankenkassen::SVGruppeNachAlterAlt(z.DNNummer, z.SVGruppe, monat, 0, 0, -1);
    return basKrankenkassen::SVGruppeNachAlter(z.DNNummer, z.SVGruppe, monat, 0);
}

// The cost-centre amounts of a levy whose line was reduced by an allowance or cleared by the
// liability: scaled by the line's amount over the amount without them, rounded to cents; when every
// row was split, the sub-lines add up to the line and the rounding cent goes to the largest share.
void skalieren(std::map<int, double>& kst, double ohneFreibetrag, double zeilenbetrag)
{
    // The search for the largest share below starts at the first entry, so the table must hold
    // one.
    if (kst.empty())
        return;
    double summeVorher = 0;
    for (const auto& [k, b] : kst)
        summeVorher += b;
    // An amount of 0 before the allowance gives the factor 0 and avoids the division; all shares
    // then become 0.
    const double faktor = ohneFreibetrag != 0 ? zeilenbetrag / ohneFreibetrag : 0.0;
    double summe = 0;
    int groesste = kst.begin()->first;
    for (auto& [k, b] : kst) {
        b = R(b * faktor);
        summe += b;
        // Both sides of the comparison are already scaled and rounded, because `groesste` names an
        // entry the loop has reached. On a tie the earlier cost centre stays.
        if (std::abs(b) > std::abs(kst[groesste]))
            groesste = k;
    }
    // Three shares of 10 and a line cut from 30 to 20 give 6.67 each, together 20.01; the first
    // centre then gets 6.66. If part of the amount had no cost centre, the shares fall short of
    // the line by that part, and nothing is moved.
    if (std::abs(summeVorher - ohneFreibetrag) < 0.005 && faktor != 0)
        kst[groesste] = R(kst[groesste] + R(zeilenbetrag) - R(summe));
}

// A snapshot of the payee entries by kind. `Berechnen` loops over it while it writes amounts into
// the live object.
struct Kopien {
    std::vector<Zahlbetraege::Eintrag> art[Zahlbetraege::kArten];
};

Kopien kopieren(const Zahlbetraege& z)
{
    Kopien k;
    for (int a = 0; a < Zahlbetraege::kArten; ++a)
        k.art[a] = z.Eintraege(a);
    return k;
}

} // namespace

bool JaehrlichVerrechnen(const Eingaben& e)
{
    const int r = e.betrieb != 0 ? e.betrieb : 1;
    return stelle(einstellung(e, r), 31) == u'1';
}

// `beleg.buchungen` must be filled before the call, because the sums at the end include it. Bases,
// payee amounts and levy lines of the voucher start anew here; in `v` this function clears just
// the cost-centre amounts of levies 0 to 2, so other contents the caller left there are carried
// on.
void Berechnen(const Eingaben& e, const Buchungsmaske::Abgabekonten& konten, Kostenstellenverteilung& v,
               Buchungsbeleg::Beleg& beleg)
{
    using basDBDZKomSt::gDBDZKomStWerte;
    // The index is the levy kind used down to the voucher lines: 0 DB, 1 DZ, 2 municipal tax, 3
    // wage tax, 4 social insurance, 5 Krankenscheingebuehren, 6 Malus, 7 UBahn, 8
    // Familienbeihilfe, 9 Kinderabsetzbetrag, 10 MV, 11 Ecard, 12 the ALV refund.
    std::array<double, 13> betrag{};
    betrag[5] = e.krankenscheingebuehrenAlt;
    Buchungsbeleg::Abgabenbasen& b = beleg.basen;
    b = {};
    beleg.zahlbetraege = Zahlbetraege{};
    Zahlbetraege& zb = beleg.zahlbetraege;
    // The share depends on the row `v` was last told about, so each row loop calls `ZeileSetzen`
    // before it uses `anteil` or distributes an amount.
    auto anteil = [&v](double x) { return v.Anteil(x); };

    // Control values.
    b.jaehrlichVerrechnen = JaehrlichVerrechnen(e);
    // With a filter the total covers just a part of the firm and cannot show whether the whole
    // lies within the allowance limit, so a filtered run grants none.
    b.ohneFreibetraege = e.kostenstelle != 0 || e.gruppe != 0 || e.betrieb > 0 || Freibetraege::FreibetraegeVerboten(e.einstellungen);

    // Personnel lending: whole amounts into the municipal-tax base, only without a firm filter.
    for (int r = 1; r <= 2; ++r)
        if (!e.firmennamen[size_t(r)].trimmed().isEmpty() && stelle(e.einstellungen[size_t(r)], 14) == u'1')
            b.personalausleihung = true;
    // The lending amount enters the total but no cost centre and no payee. In `skalieren` the
    // shares then fall short of the full amount, and the rounding cent is not moved.
    if (b.personalausleihung && e.betrieb == 0)
        b.bemessungssumme[2] += Personalausleihungen::Monatsbemessung(e.personalausleihungen, e.monat, e.jahr, e.gruppe);

    // The month's rows.
    for (const Zeile& z : e.monatszeilen) {
        v.ZeileSetzen(z.DiverseDaten);
        // Liability follows the firm of the row, not the firm filter, so a run over all firms can
        // mix liable and exempt rows.
        if (pflichtig(e, z.Betrieb, 15)) {
            b.bemessungssumme[0] += anteil(z.BemessungDB);
            v.BemessungVerteilen(z.BemessungDB, 0);
            // Payee entries take the whole amount of the row, while the totals take the share from
            // `anteil`. This is why DB and DZ choose another source for their total when a single
            // cost centre is selected.
            zb.SetBemessungen(3, z.BemessungDB, z.Steuernummer);
        }
        if (pflichtig(e, z.Betrieb, 16)) {
            const int land = bundesland(e, z.Betrieb);
            b.bemessungssumme[1] += anteil(z.BemessungDZ);
            b.dzBemessungLand[size_t(land)] += anteil(z.BemessungDZ);
            v.DZBemessungVerteilen(z.BemessungDZ, land);
            zb.SetBemessungDZ(4, z.BemessungDZ, z.Steuernummer, land);
        }
        b.bemessungssumme[2] += anteil(z.BemessungKommunalsteuer);
        v.BemessungVerteilen(z.BemessungKommunalsteuer, 2);
        zb.SetBemessungen(5, z.BemessungKommunalsteuer, z.GemeindeKontonummer);

        const double lst = Lohnkontenabfrage::Lohnsteuer(z);
        betrag[3] += anteil(lst);
        v.AbgabeVerteilen(lst, 3);
        zb.SetBetrag(2, lst, z.Steuernummer);

        betrag[8] += anteil(z.Familienbeihilfe);
        v.AbgabeVerteilen(z.Familienbeihilfe, 8);
        betrag[9] += anteil(z.Kinderabsetzbetrag);
        v.AbgabeVerteilen(z.Kinderabsetzbetrag, 9);

        if (z.UBahn > 0) {
            betrag[7] += anteil(z.UBahn);
            v.AbgabeVerteilen(z.UBahn, 7);
            zb.SetBetrag(15, z.UBahn, z.GemeindeKontonummer);
        }

        const bool geringfuegig = basKrankenkassen::IstGeringfuegig(z.Beschaeftigungsart);
        // Marginal rows under yearly settlement are left out here, because the loop over
        // `geringfuegigeZeilen` adds their MV base; taking them in both places would count them
        // twice.
        if (e.jahr > 2002 && !(geringfuegig && b.jaehrlichVerrechnen)) {
            b.svZeilenBemessung[7] += anteil(z.Mitarbeitervorsorgebeitrag);
            v.SVBemessungVerteilen(z.Mitarbeitervorsorgebeitrag, 7);
            zb.SetBemessungen(14, z.Mitarbeitervorsorgebeitrag, z.KrankenkasseKontonummer);
        }

        const int g = wirksameGruppe(e, z, 0);
        const QString& kk = z.KrankenkasseKontonummer;
        if (geringfuegig) {
            if (e.neugruendung && g < 300) {
                const double basis = z.BemessungSVlfd + z.BemessungSVSZ;
                if (basis != 0)
                    betrag[4] -= R(basis * gUVSatz / 100);  // taken whole
            }
        } else {
            if (z.BemessungSVlfd != 0 || z.BemessungSVSZ != 0) {
                double s = R(satz(g));
                // In the new-foundation period the accident rate comes off the group's rate: 30
                // less 1.4 gives 28.6, so a base of 1,000 yields 286. Rows with the apprentice
                // mark 2 keep the full rate from 2003 on. The mark is looked up by the stored
                // group, the limit of 300 by the effective one.
                if (e.neugruendung && g < 300 && (lehrlingsmarke(z.SVGruppe) != 2 || e.jahr < 2003))
                    s = R(s - gUVSatz);
                const double beitrag = (z.BemessungSVlfd + z.BemessungSVSZ) * s / 100;
                // The contribution goes in unrounded; the sum is rounded when the voucher line is
                // made.
                betrag[4] += anteil(beitrag);
                v.AbgabeVerteilen(beitrag, 4);
                zb.SetBetrag(1, beitrag, kk);
            }
            // The three N25 sums lower the social insurance. Cost centres and payees get them as
            // negative amounts at once, while the totals wait in slots 9 to 11 and are subtracted
            // from `betrag[4]` further down.
            const double n25[3] = {z.SummeN25a, z.SummeN25b, z.SummeN25c};
            for (int i = 0; i < 3; ++i) {
                b.svZeilenBemessung[size_t(9 + i)] += anteil(n25[i]);
                v.AbgabeVerteilen(-n25[i], 4);
                zb.SetBetrag(21, -n25[i], kk);
            }
            // Corrections of the previous period keep the group they had then. The cost centres
            // are charged here, row by row; the total is computed later, once per group, from the
            // collected base.
            if (z.BemessungSVVorher != 0) {
                b.bemessungVorperiode[z.SVGruppeVorher] += anteil(z.BemessungSVVorher);
                v.AbgabeVerteilen(z.BemessungSVVorher * satz(z.SVGruppeVorher) / 100, 4);
            }
        }
        // Fees and refund, both kinds of employment.
        betrag[5] += anteil(z.Krankenscheingebuehren);
        v.AbgabeVerteilen(z.Krankenscheingebuehren, 5);
        betrag[11] += anteil(z.Ecard);
        v.AbgabeVerteilen(z.Ecard, 11);
        zb.SetBetrag(6, z.Ecard, kk);
        betrag[12] += anteil(z.ALVRueckverrechnung2007);
        v.AbgabeVerteilen(z.ALVRueckverrechnung2007, 12);

        if (!geringfuegig) {
            // `x` is both the slot in `svZeilenBemessung` and the column in `v`, `art` the payee
            // kind, and `gilt` tells whether the row counts for this line. The values 0 to 5 of
            // `x` must match the order of `zeilensatz` below; 6 has a rate of its own.
            struct Linie {
                double wert;
                int x;
                int art;
                bool gilt;
            };
            const Linie linien[] = {
                {z.BemessungKammerumlage, 0, 7, true},
                {z.BemessungLandarbeiterkammerumlage, 1, 9, true},
                {z.BemessungWB, 2, 8, true},
                {z.BemessungSchlechtwetter, 3, 10, true},
                {z.BemessungIESG, 4, 11, g < 300},
                {z.BemessungNachtschicht, 5, 12, true},
                {z.BemessungDifferenzSchlechtwetter, 6, 13, true},
            };
            for (const Linie& l : linien) {
                if (!l.gilt)
                    continue;
                b.svZeilenBemessung[size_t(l.x)] += anteil(l.wert);
                v.SVBemessungVerteilen(l.wert, l.x);
                zb.SetBemessungen(l.art, l.wert, kk);
            }
        }
    }

    // ---- DB, DZ and municipal tax: allowances, amounts, payees.
    const Kopien erste = kopieren(zb);
    const double kSatz = gKommunalsteuerSatz;
    {
        // The base before the allowance is still needed twice after the reduction: for spreading
        // the allowance over the payees and as the reference amount for `skalieren`.
        const double vorher = b.bemessungssumme[2];
        if (Freibetraege::Gewaehrt(vorher, gKommunalsteuerFreibetragGrenze, b.ohneFreibetraege))
            b.bemessungssumme[2] = std::max(0.0, vorher - gKommunalsteuerFreibetrag);
        betrag[2] = kSatz * b.bemessungssumme[2] / 100;
        // `Abziehen` works on arrays by state. Municipal tax and DB have no states, so their base
        // sits in slot 0 and the first slot is passed as 0; DZ passes 1.
        std::vector<Freibetraege::Laenderbasen> basen;
        for (const auto& x : erste.art[5]) {
            Freibetraege::Laenderbasen l{};
            l[0] = x.bemessung;
            basen.push_back(l);
        }
        basen = Freibetraege::Abziehen(basen, vorher, gKommunalsteuerFreibetragGrenze, gKommunalsteuerFreibetrag,
                                       b.ohneFreibetraege, 0);
        // `basen` runs parallel to the snapshot, index by index. The test uses the base before the
        // allowance, so a payee whose base shrank to 0 still has an amount of 0 set.
        for (size_t i = 0; i < basen.size(); ++i)
            if (erste.art[5][i].bemessung > 0)
                zb.SetBetrag(5, R(kSatz * basen[i][0] / 100), erste.art[5][i].konto);
        auto& kst = v.Abgaben()[2];
        kst.clear();
        if (v.Bemessungen().count(2))
            for (const auto& [k, x] : v.Bemessungen().at(2))
                if (x != 0)
                    kst[k] = kSatz * x / 100;
        // With a rate of 3 and a base cut from 5,000 to 4,000, the line falls from 150 to 120. The
        // factor is 0.8, and cost centres with 90 and 60 end at 72 and 48.
        skalieren(kst, kSatz * vorher / 100, betrag[2]);
    }
    {
        const double vorher = b.bemessungssumme[0];
        if (Freibetraege::Gewaehrt(vorher, gDBFreibetragGrenze, b.ohneFreibetraege))
            b.bemessungssumme[0] = std::max(0.0, vorher - gDBFreibetrag);
        std::vector<Freibetraege::Laenderbasen> basen;
        for (const auto& x : erste.art[3]) {
            Freibetraege::Laenderbasen l{};
            l[0] = x.bemessung;
            basen.push_back(l);
        }
        basen = Freibetraege::Abziehen(basen, vorher, gDBFreibetragGrenze, gDBFreibetrag, b.ohneFreibetraege, 0);
        double summe = 0;
        for (size_t i = 0; i < basen.size(); ++i) {
            if (erste.art[3][i].bemessung <= 0 || e.neugruendung)
                continue;
            // Rounded per payee before adding, so that the DB line equals what the payees receive:
            // two amounts of 10.004 make 20.00, not 20.01.
            const double a = R(gDBSatz * basen[i][0] / 100);
            summe += a;
            zb.SetBetrag(3, a, erste.art[3][i].konto);
        }
        // For a single cost centre the payee sum would cover whole rows, so the amount comes from
        // the reduced share base instead. In the new-foundation period the 0 also makes
        // `skalieren` clear the cost centres.
        if (e.neugruendung)
            betrag[0] = 0;
        else
            betrag[0] = e.kostenstelle == 0 ? summe : gDBSatz * b.bemessungssumme[0] / 100;
        auto& kst = v.Abgaben()[0];
        kst.clear();
        if (v.Bemessungen().count(0))
            for (const auto& [k, x] : v.Bemessungen().at(0))
                if (x != 0)
                    kst[k] = gDBSatz * x / 100;
        skalieren(kst, gDBSatz * vorher / 100, betrag[0]);
    }
    {
        // Must be computed before `dzBemessungLand` is overwritten with the reduced bases just
        // below; `skalieren` needs the amount without the allowance.
        double vorherBetrag = 0;
        for (int land = 1; land <= 9; ++land)
            vorherBetrag += b.dzBemessungLand[size_t(land)] * gDZSatz[size_t(land)] / 100;
        const double vorher = b.bemessungssumme[1];
        {
            // The totals by state are passed as a list with one entry, so they go through the same
            // deduction as the payees. DZ uses the limit and the allowance of DB.
            std::vector<Freibetraege::Laenderbasen> eins{b.dzBemessungLand};
            eins = Freibetraege::Abziehen(eins, vorher, gDBFreibetragGrenze, gDBFreibetrag, b.ohneFreibetraege, 1);
            b.dzBemessungLand = eins[0];
        }
        std::vector<Freibetraege::Laenderbasen> basen;
        for (const auto& x : erste.art[4])
            basen.push_back(x.bemessungDZ);
        basen = Freibetraege::Abziehen(basen, vorher, gDBFreibetragGrenze, gDBFreibetrag, b.ohneFreibetraege, 1);
        double summe = 0;
        for (int land = 1; land <= 9; ++land) {
            // Rates differ by state, so a payee with employees in two states gets two amounts,
            // each rounded on its own.
            for (size_t i = 0; i < basen.size(); ++i) {
                if (erste.art[4][i].bemessungDZ[size_t(land)] <= 0 || e.neugruendung)
                    continue;
                const double a = R(gDZSatz[size_t(land)] * basen[i][size_t(land)] / 100);
                summe += a;
                zb.SetBetragDZ(4, a, erste.art[4][i].konto, land);
            }
        }
        if (e.neugruendung) {
            betrag[1] = 0;
        } else if (e.kostenstelle == 0) {
            betrag[1] = summe;
        } else {
            betrag[1] = 0;
            for (int land = 1; land <= 9; ++land)
                betrag[1] += b.dzBemessungLand[size_t(land)] * gDZSatz[size_t(land)] / 100;
        }
        auto& kst = v.Abgaben()[1];
        kst.clear();
        for (const auto& [land, werte] : v.DZ()) {
            if (land < 1 || land > 9)
                continue;  // state 0 carries no DZ
            // Added up rather than assigned, because one cost centre can have bases in several
            // states.
            for (const auto& [k, x] : werte)
                if (x != 0)
                    kst[k] += gDZSatz[size_t(land)] * x / 100;
        }
        skalieren(kst, vorherBetrag, betrag[1]);
    }

    // ---- The employer levy on marginal employment.
    if (!b.jaehrlichVerrechnen || e.monat == 12) {
        // April and May 2003 set no mark: this test covers the accounting month, and `zaehlt`
        // covers the same two months within a yearly settlement.
        if (!(e.jahr == 2003 && (e.monat == 4 || e.monat == 5))) {
            for (const auto& [m, s] : e.geringfuegigeMonate) {
                const bool zaehlt = !b.jaehrlichVerrechnen || m < 4 || m > 5 || e.jahr != 2003;
                // The limit is compared with the month's sum, not with a single row, and has to be
                // exceeded: at a limit of 500.00, a sum of 500.00 sets no mark and 500.01 does.
                // The check of `m` protects the index.
                if (zaehlt && m >= 1 && m <= 12 && basSubAllg::SummeInCent(s.bemessungSVlfd) > basSubAllg::SummeInCent(gGrenzeGeringfuegigDG))
                    b.dgAbgabeMonat[size_t(m)] = true;
            }
        }
        for (const Zeile& z : e.geringfuegigeZeilen) {
            v.ZeileSetzen(z.DiverseDaten);
            const double basis = z.BemessungSVlfd + z.BemessungSVSZ;
            const QString& kk = z.KrankenkasseKontonummer;
            if (e.jahr > 2002 && b.jaehrlichVerrechnen) {
                b.svZeilenBemessung[7] += anteil(z.Mitarbeitervorsorgebeitrag);
                v.SVBemessungVerteilen(z.Mitarbeitervorsorgebeitrag, 7);
                zb.SetBemessungen(14, z.Mitarbeitervorsorgebeitrag, kk);
                // From 2006 the same base is also kept in slot 8, on which the N97 percentage is
                // charged later.
                if (e.jahr > 2005) {
                    b.svZeilenBemessung[8] += anteil(z.Mitarbeitervorsorgebeitrag);
                    v.SVBemessungVerteilen(z.Mitarbeitervorsorgebeitrag, 8);
                    zb.SetBemessungen(16, z.Mitarbeitervorsorgebeitrag, kk);
                }
            }
            // The group is taken for the row's own month, since the rows may come from the whole
            // year.
            const int g = wirksameGruppe(e, z, z.Monat);
            const bool dg = z.Monat >= 1 && z.Monat <= 12 && b.dgAbgabeMonat[size_t(z.Monat)];
            // In a marked month groups below 300 and groups from 300 on go to separate bases, as
            // their rates differ by the accident part. In an unmarked month groups below 300 owe
            // accident insurance alone, and the others add nothing.
            if (dg && g < 300) {
                b.geringfuegigDG += anteil(basis);
                v.SVBemessungVerteilen(basis, 13);
                zb.SetBemessungen(18, basis, kk);
            } else if (dg) {
                b.geringfuegigDG300 += anteil(basis);
                v.SVBemessungVerteilen(basis, 14);
                zb.SetBemessungen(17, basis, kk);
            } else if (g <= 299) {
                b.geringfuegigUV += anteil(basis);
                v.SVBemessungVerteilen(basis, 12);
                zb.SetBemessungen(19, basis, kk);
            }
        }
    }

    // ---- Malus of the employee master data.
    for (const auto& m : e.malus) {
        // The Malus list is filtered here by the stored group: workers are 1 to 29 and 80 upwards,
        // salaried staff 30 to 79. A group of 0 or below appears only in a run over all groups.
        if (e.gruppe == 1 && !((m.SVGruppe > 0 && m.SVGruppe < 30) || m.SVGruppe > 79))
            continue;
        if (e.gruppe == 100 && !(m.SVGruppe > 29 && m.SVGruppe < 80))
            continue;
        v.ZeileSetzen(m.Diverses);
        if (e.betrieb != 0) {
            const auto it = e.betriebDesDN.find(m.DNNummer);
            // Under a firm filter an employee without an entry in the map is left out.
            if (it == e.betriebDesDN.end() || it->second != e.betrieb)
                continue;
        }
        betrag[6] += anteil(m.BetragMalus);
        v.AbgabeVerteilen(m.BetragMalus, 6);
        zb.SetBetrag(20, m.BetragMalus, m.Konto);
    }

    // ---- Social insurance, MV and the lines.
    const Kopien zweite = kopieren(zb);
    // Gives an empty table for a column that no row has filled, so the loops below need no check.
    auto svSpalte = [&v](int x) -> std::map<int, double> {
        return v.SV().count(x) ? v.SV().at(x) : std::map<int, double>{};
    };
    auto& kst4 = v.Abgaben()[4];
    auto& kst10 = v.Abgaben()[10];
    // Source and target kind are separate, because the bases of kinds 14, 16, 17 and 18 all have
    // their amounts set under kind 14. Bases of 0 or below set no amount.
    auto proKonto = [&zweite, &zb](int art, int zielArt, const std::function<double(double)>& betragAus) {
        for (const auto& x : zweite.art[art])
            if (x.bemessung > 0)
                zb.SetBetrag(zielArt, betragAus(x.bemessung), x.konto);
    };

    for (const auto& [g, basis] : b.bemessungVorperiode)
        if (basis != 0)
            betrag[4] += R(R(satz(g)) * basis / 100);

    if (b.geringfuegigUV != 0) {
        betrag[4] += R(b.geringfuegigUV * gUVSatz / 100);
        for (const auto& [k, x] : svSpalte(12))
            if (x != 0)
                kst4[k] += R(R(gUVSatz) * x / 100);
        proKonto(19, 19, [](double basis) { return R(gUVSatz) * basis / 100; });
    }

    // In the order of `Linie::x`, 0 to 5. The new-foundation period takes another entry of the WB
    // rate.
    const std::array<double, 6> zeilensatz = {
        gKUSatz, gLKSatz, e.neugruendung ? gWohnbaufoerderungSatz[1] : gWohnbaufoerderungSatz[2],
        gSchlechtwetterSatz[2], gIESGSatz, gNBSatz,
    };
    for (int x = 0; x < 6; ++x) {
        betrag[4] += R(R(zeilensatz[size_t(x)]) * b.svZeilenBemessung[size_t(x)] / 100);
        for (const auto& [k, w] : svSpalte(x))
            if (w != 0)
                kst4[k] += R(R(zeilensatz[size_t(x)]) * w / 100);
    }
    for (int x = 9; x <= 11; ++x)
        betrag[4] -= R(b.svZeilenBemessung[size_t(x)]);
    // Payee kinds in the order of `x`. 9 stands before 8, as in the table of lines above, so the
    // list must not be sorted.
    const int linienArten[6] = {7, 9, 8, 10, 11, 12};
    for (int x = 0; x < 6; ++x) {
        const double s = R(zeilensatz[size_t(x)]);
        proKonto(linienArten[x], linienArten[x], [s](double basis) { return s * basis / 100; });
    }

    if (b.svZeilenBemessung[6] != 0) {
        const double s = R(satz(406));
        betrag[4] += R(s * b.svZeilenBemessung[6] / 100);
        for (const auto& [k, w] : svSpalte(6))
            if (w != 0)
                kst4[k] += R(s * w / 100);
        proKonto(13, 13, [s](double basis) { return s * basis / 100; });
    }
    if (b.geringfuegigDG > 0) {
        const double s = R(satz(40));
        betrag[4] += R(s * b.geringfuegigDG / 100);
        for (const auto& [k, w] : svSpalte(13))
            if (w != 0)
                kst4[k] += R(s * w / 100);
        proKonto(18, 14, [s](double basis) { return s * basis / 100; });
    }
    if (b.geringfuegigDG300 > 0) {
        // Groups from 300 on carry no accident insurance, so its rate comes off.
        const double s = R(satz(40) - gUVSatz);
        betrag[4] += R(s * b.geringfuegigDG300 / 100);
        for (const auto& [k, w] : svSpalte(14))
            if (w != 0)
                kst4[k] += R(s * w / 100);
        proKonto(17, 14, [s](double basis) { return s * basis / 100; });
    }
    if (b.svZeilenBemessung[7] > 0) {
        const double s = R(satz(405));
        betrag[10] += R(s * b.svZeilenBemessung[7] / 100);
        for (const auto& [k, w] : svSpalte(7))
            if (w != 0)
                kst10[k] += R(s * w / 100);
        proKonto(14, 14, [s](double basis) { return s * basis / 100; });
        if (b.svZeilenBemessung[8] > 0) {
            const double n97 = gProzentsatzN97;
            // The percentage applies to the rounded contribution, not to the base: 1,000 at a rate
            // of 1.5 gives 15.00, and 2 percent of that adds 0.30.
            betrag[10] += R(n97 * R(s * b.svZeilenBemessung[8] / 100) / 100);
            for (const auto& [k, w] : svSpalte(8))
                if (w != 0)
                    kst10[k] += R(n97 * R(s * w / 100) / 100);
            proKonto(16, 14, [s, n97](double basis) { return R(n97 * R(s * basis / 100) / 100); });
        }
    }

    // ---- Rounding, levy lines and sums.
    beleg.abgabenblock = false;
    // Looks at the amounts before rounding: 0.004 sets the flag, although it yields no line below.
    for (double x : betrag)
        if (x != 0)
            beleg.abgabenblock = true;
    beleg.abgaben.clear();
    const auto& namen = Buchungsmaske::Abgabenbezeichnungen();
    auto unterzeilen = [&v](int art, const QString& konto, bool haben) {
        std::vector<Buchungsbeleg::Unterzeile> u;
        const QChar c = konto.isEmpty() ? QChar() : konto.at(0);
        // Sub-lines are made for accounts beginning with 4 to 8. An empty account gives the null
        // character and fails the test as well.
        if (!(c >= u'4' && c <= u'8'))
            return u;
        const auto& t = v.Abgaben();
        if (!t.count(art))
            return u;
        for (const auto& [k, w] : t.at(art))
            if (w > 0)
                u.push_back({k, Kostenstellenverteilung::KostenstellenVorzeichen(konto, haben, w)});
        return u;
    };
    for (int i = 0; i < Buchungsmaske::kAbgabearten; ++i) {
        if (betrag[size_t(i)] != 0)
            betrag[size_t(i)] = R(betrag[size_t(i)]);
        if (betrag[size_t(i)] == 0)
            continue;
        // Debit and credit carry the same rounded amount, so each levy leaves the voucher
        // balanced. A negative amount keeps its side and its sign.
        Buchungsbeleg::Belegzeile s;
        s.art = Buchungsbeleg::Zeilenart::AbgabeSoll;
        s.text = namen[size_t(i)];
        s.konto = konten.soll[size_t(i)];
        s.soll = betrag[size_t(i)];
        s.abgabeart = i;
        s.kostenstellen = unterzeilen(i, s.konto, false);
        Buchungsbeleg::Belegzeile h;
        h.art = Buchungsbeleg::Zeilenart::AbgabeHaben;
        h.text = namen[size_t(i)];
        h.konto = konten.haben[size_t(i)];
        h.haben = betrag[size_t(i)];
        h.habenZeile = true;
        h.abgabeart = i;
        h.kostenstellen = unterzeilen(i, h.konto, true);
        beleg.abgaben.push_back(std::move(s));
        beleg.abgaben.push_back(std::move(h));
    }
    // Copied after the loop, so the stored amounts are the rounded ones shown in the lines.
    beleg.abgabeBetrag = betrag;
    double soll = 0, haben = 0;
    for (const auto& z : beleg.buchungen) {
        // The posting lines are rounded here one by one; the levy lines already are.
        soll += R(z.soll);
        haben += R(z.haben);
    }
    for (const auto& z : beleg.abgaben) {
        soll += z.soll;
        haben += z.haben;
    }
    beleg.summeSoll = R(soll);
    beleg.summeHaben = R(haben);
}

} // namespace Abgaben
