/*
 * Turns the month's payroll rows into a voucher with debit and credit lines. Each row becomes
 * pairs of number and amount, the cost-centre distribution takes its share of every pair, and the
 * shares add up per number. The sums then go to the mask lines that claim those numbers, and the
 * net amount is gross minus deductions. The distribution object is shared state: it must have seen
 * all rows before the cost-centre sub-lines and the levy block read it.
 */
#include "monthend/Buchungsbeleg.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/Gebuehrendatei.h"
#include "data/basLohnverrechnungLesen.h"
#include "monthend/Kostenstellenverteilung.h"
#include "payroll/basKrankenkassen.h"

#include <algorithm>

namespace Buchungsbeleg {

using Lohnkontenabfrage::Zeile;

// The gaps matter: 150 to 199 and 210 are refused, so a mask line listing them never becomes their
// target.
bool Zuordenbar(int n) { return (n >= 1 && n <= 149) || (n >= 200 && n <= 209) || n == 211; }

namespace {

int svArt(int g) { return g >= 0 && g < int(gSVGruppeArt.size()) ? gSVGruppeArt[size_t(g)] : 0; }

// The apprentice test comes first, so an apprentice gets 102 whatever kind his group has. Kind 2
// alone is not enough for 100: with employment type 5 it gives 100, with type 1 it gives 101.
int gehaltNummer(const Zeile& z)
{
    if (basKrankenkassen::IstLehrlingsgruppe(z.SVGruppe))
        return 102;
    const int art = svArt(z.SVGruppe);
    if (art == 100 || (art == 2 && (z.Beschaeftigungsart == 5 || z.Beschaeftigungsart == 14)))
        return 100;
    return 101;
}

} // namespace

std::vector<std::pair<int, double>> Buchungsbetraege(const Zeile& z)
{
    std::vector<std::pair<int, double>> r;
    auto add = [&r](int n, double b) { r.emplace_back(n, b); };
    add(gehaltNummer(z), z.Gehalt);
    add(103, z.UeberstundenFrei + z.UeberstundenPflichtig);
    add(104, z.MehrarbeitPflichtig + z.MehrarbeitFrei + z.MehrarbeitTZPflichtig);
    if (z.Lohnarten.size() > 3) {
        for (const auto& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
            const int n = l.Nummer;
            if (n >= 1 && n <= 59) {
                add(n, l.Betrag);
                continue;
            }
            switch (n) {
            case 100: add(101, l.Betrag); break;
            case 101: add(105, l.Betrag); break;
            case 102: add(106, l.Betrag); break;
            case 103: add(106, l.Betrag); break;
            case 104: add(108, l.Betrag); break;
            case 105: add(109, l.Betrag); break;
            case 107: add(110, l.Betrag); break;
            case 108: add(107, l.Betrag); break;
            case 300: add(113, l.Menge); break;
            case 301: add(111, l.Menge); break;
            case 302: add(111, l.Menge); break;
            case 303: add(112, l.Menge); break;
            case 304: add(112, l.Menge); break;
            case 305: add(125, l.Menge); break;
            case 500: add(107, l.Menge); break;
            case 501: add(107, l.Menge); break;
            case 510: add(svArt(z.SVGruppe) >= 100 ? 100 : 101, l.Menge); break;
            default: break;  // 60 to 99, 106, 109 to 299, ... add nothing
            }
        }
    }
    add(114, z.UZ);
    add(115, z.WR);
    add(116, z.sonstigeSZ);
    add(117, z.Urlaubsabloese);
    add(118, z.Urlaubsentschaedigung);
    add(119, z.Kuendigungsentschaedigung);
    add(120, z.freiwilligeAbfindung);
    add(121, z.Abfertigung);
    add(122, z.Jubilaeumsgeld);
    add(123, z.Diensterfindung);
    add(124, z.einmaligePraemie);
    // The recalculated tax is taken out of the current tax: 500 with a recalculation of 120 books
    // 380.
    add(200, z.LohnsteuerLfd - z.LohnsteuerAufrollung);
    add(201, z.LohnsteuerNormaleSZ + z.LohnsteuerAbfindungen + z.LohnsteuerDiensterfindung + z.LohnsteuerAbfertigung);
    add(202, basLohn::Runden(z.SVLfd));
    add(203, basLohn::Runden(z.SVSZ));
    add(204, z.Gewerkschaft);
    add(205, z.BRU);
    add(206, z.EinbehaltBetrag[0] + z.AkontoSZ);
    add(207, z.EinbehaltBetrag[1]);
    add(208, z.EinbehaltBetrag[2] + z.EinbehaltBetrag[3] + z.EinbehaltBetrag[4] + z.EinbehaltBetrag[5]);
    add(209, z.Krankenscheingebuehren);
    add(211, z.Ecard);
    return r;
}

Beleg BuchungsbelegBerechnen(const Eingaben& e)
{
    std::array<Kostenstellenverteilung::Steuerkonto, 5> steuerkonten;
    for (size_t i = 0; i < 5; ++i)
        steuerkonten[i] = {e.kostenstellenKonten[i].konto, e.kostenstellenKonten[i].satz.toInt()};
    Kostenstellenverteilung v(e.abgaben.kostenstelle, steuerkonten, e.maske);

    // Sums per number.
    std::map<int, double> summe;
    for (const Zeile& z : e.abgaben.monatszeilen) {
        // The row's distribution data must be set before its amounts are split, otherwise they
        // would be shared out by the previous row's data.
        v.ZeileSetzen(z.DiverseDaten);
        for (const auto& [n, b] : Buchungsbetraege(z))
            summe[n] += v.LohnartVerteilen(b, n);
    }

    // The mask's lines; a later line takes a number over.
    Beleg beleg;
    QString nettoSeite;
    QString nettoKonto;
    std::map<int, size_t> zeileDerNummer;
    for (const auto& m : e.maske) {
        // The net line is held back and appended at the end; if the mask has several, the last one
        // sets side and account.
        if (Buchungsmaske::IstNettozeile(m)) {
            nettoSeite = m.sollHaben;
            nettoKonto = m.konto;
            continue;
        }
        if (!Buchungsmaske::ZeileZaehlt(m))
            continue;
        Belegzeile z;
        z.text = m.text;
        z.konto = m.konto;
        z.habenZeile = m.sollHaben == QLatin1String("H");
        // The size before the push is the index this line is about to get. An index stays valid
        // while the vector grows, a pointer would not.
        for (int n : Buchungsmaske::Lohnartnummern(m.lohnarten))
            if (Zuordenbar(n))
                zeileDerNummer[n] = beleg.buchungen.size();
        beleg.buchungen.push_back(std::move(z));
    }
    // Built from the finished map, so a number listed on two mask lines belongs to one of them and
    // is not posted twice.
    for (const auto& [n, i] : zeileDerNummer)
        beleg.buchungen[i].nummern.push_back(n);

    double brutto = 0;
    double abzuege = 0;
    // A number without a mask line still counts towards gross or deductions, so the net does not
    // depend on the mask. Pay of 2000 and 300 less deductions of 400 and 250 gives 1650.
    for (const auto& [n, s] : summe) {
        if (s == 0 || n < 1 || n > 211 || (n >= 150 && n <= 199))
            continue;
        const double r = basLohn::Runden(s);
        beleg.summen[n] = r;
        if (n <= 149)
            brutto += r;
        else
            abzuege += r;
        const auto it = zeileDerNummer.find(n);
        if (it == zeileDerNummer.end()) {
            if (r != 0)
                beleg.nichtZugeordnet.push_back(n);
            continue;
        }
        // The mask, not the sign, picks the side: a negative sum stays on its line's side as a
        // negative amount.
        Belegzeile& z = beleg.buchungen[it->second];
        (z.habenZeile ? z.haben : z.soll) = basLohn::Runden((z.habenZeile ? z.haben : z.soll) + r);
    }

    // The net line.
    Belegzeile netto;
    netto.art = Zeilenart::Netto;
    netto.text = QStringLiteral("N E T T O");
    // Account text that is not a positive whole number, or a mask without a net line, leaves the
    // account empty; the net is then on the debit side if no side was given.
    netto.konto = nettoKonto.toLongLong() >= 1 ? QString::number(nettoKonto.toLongLong()) : QString();
    netto.habenZeile = nettoSeite == QLatin1String("H");
    (netto.habenZeile ? netto.haben : netto.soll) = basLohn::Runden(brutto - abzuege);

    // Cost-centre sub-lines of the posting lines.
    for (Belegzeile& z : beleg.buchungen) {
        // Only accounts starting with 4 to 8 get sub-lines: 6200 does, 2700 does not. An empty
        // account yields the null character, which fails the range.
        const QChar c = z.konto.isEmpty() ? QChar() : z.konto.at(0);
        if (!(c >= u'4' && c <= u'8'))
            continue;
        std::map<int, double> jeKst;
        for (int n : z.nummern)
            if (v.Lohnarten().count(n))
                for (const auto& [k, b] : v.Lohnarten().at(n))
                    jeKst[k] += b;
        for (const auto& [k, b] : jeKst)
            if (b > 0)
                z.kostenstellen.push_back({k, Kostenstellenverteilung::KostenstellenVorzeichen(z.konto, z.habenZeile, b)});
    }
    // Appended after the loop above, so the net line gets no cost-centre sub-lines.
    beleg.buchungen.push_back(std::move(netto));

    Abgaben::Berechnen(e.abgaben, e.abgabekonten, v, beleg);
    return beleg;
}

Abgaben::Eingaben DatenLesen(int gruppe, int betrieb, int kostenstelle)
{
    Abgaben::Eingaben a;
    a.jahr = gAbrechnungsjahr;
    a.monat = gAbrechnungsmonat;
    a.betrieb = betrieb;
    a.gruppe = gruppe;
    a.kostenstelle = kostenstelle;
    a.einstellungen = gFirmenEinstellungen;
    a.firmennamen = gFirmenname;
    a.personalausleihungen = gPersonalausleihungen;
    a.neugruendung = gBetriebsneugruendung == -1;
    if (a.jahr < 2006 && !gGebuehrenDatei.isEmpty())
        a.krankenscheingebuehrenAlt = Gebuehrendatei::MonatssummeLesen(gArbeitsverzeichnis + gGebuehrenDatei, a.monat);

    Datenbank db(gVerbindungOrdnerDB);
    Lohnkontenabfrage::Filter f;
    f.jahr = a.jahr;
    f.monat = a.monat;
    f.gruppe = Lohnkontenabfrage::Gruppe(gruppe);
    f.betrieb = betrieb;
    a.monatszeilen = Lohnkontenabfrage::Lesen(db, f);
    const bool jaehrlich = Abgaben::JaehrlichVerrechnen(a);
    // Under yearly settlement the marginal employment data is read in December only, with month 0
    // in place of the month; in March both fields stay empty. Under monthly settlement it is read
    // every month for that month. The copied filter keeps group and firm.
    if (!jaehrlich || a.monat == 12) {
        a.geringfuegigeMonate = Lohnkontenabfrage::GeringfuegigeMonatssummen(db, a.jahr);
        Lohnkontenabfrage::Filter g = f;
        g.nurGeringfuegig = true;
        if (jaehrlich)
            g.monat = 0;
        a.geringfuegigeZeilen = Lohnkontenabfrage::Lesen(db, g);
    }
    a.malus = Lohnkontenabfrage::MalusLesen(db, a.jahr, a.monat);
    a.betriebDesDN = Lohnkontenabfrage::BetriebeDerDN(db, a.jahr, a.monat);
    return a;
}

} // namespace Buchungsbeleg
