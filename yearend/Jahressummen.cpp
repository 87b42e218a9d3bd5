/*
 * Sums the payroll rows of one year into tables of item by month and derives contributions, taxes
 * and levies from the monthly totals. Ermitteln fixes the settings, lets Lesen hand each database
 * row to Summieren and closes with Abschliessen; Berechnen takes the same path for rows already in
 * memory. The steps share one Tabellen object, in which items are addressed by fixed numbers.
 * Index 1 to 12 is the month, and index 0 takes rows with month 0, which the closing steps leave
 * alone. Those steps build on each other's results, so their order in Abschliessen is binding.
 */
#include "yearend/Jahressummen.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"

#include <cmath>

namespace Jahressummen {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Items: 0 to 47 pay, 48/49 running gross and net, 50 to 56 bases, 60 to 88 deductions.
std::array<QString, kPosten> postenbezeichnungenBauen()
{
    // Numbers missing from the list keep an empty text, and Immer uses that emptiness to tell an
    // unassigned item.
    std::array<QString, kPosten> p;
    const std::pair<int, const char*> liste[] = {
        {0, "Löhne und Gehälter"},
        {1, "Überstunden"},
        {2, "Mehrarbeit"},
        {3, "Urlaubsentgelt"},
        {4, "Krankheit"},
        {5, "Unfall"},
        {6, "Arzt- und Behördenstunden"},
        {10, "Teilentgelt"},
        {20, "Nachzahlungen"},
        {21, "Auslandstätigkeit bis 1 Mo."},
        {22, "Auslandstätigkeit üb. 1 Mo."},
        {23, "Zahlungen nach § 3 / 15"},
        {24, "sonst. Zahlungen nach § 3"},
        {30, "verrechnete Zeitausgleiche"},
        {31, "Schlechtwetter"},
        {32, "Differenz Schlechtwetter"},
        {40, "Sachbezüge"},
        {48, "Brutto lfd. Abrechnungen"},
        {49, "Netto lfd. Abrechnungen"},
        {50, "SV lfd.Abrechnung"},
        {51, "SV Sonderzahlungen"},
        {52, "SV Gesamtbemessung"},
        {53, "Dienstgeberbeitrag"},
        {54, "DZ-Steuer"},
        {55, "Kommunalsteuer"},
        {56, "Mitarbeitervorsorgebeitrag"},
        {60, "SV-Beitr. Dienstnehmer lfd."},
        {61, "SV-Beitr. Dienstnehmer SZ"},
        {62, "SV-Beiträge Dienstgeber"},
        {63, "SV-Beiträge Gesamt"},
        {65, "Lohnsteuer lfd.Bezüge"},
        {66, "Lohnsteuer SZ"},
        {67, "Lohnsteuer Gesamt"},
        {70, "DB-Steuer"},
        {71, "DZ-Steuer"},
        {72, "Kommunalsteuer"},
        {73, "UBahn-Steuer"},
        {80, "Gewerkschaftsbeiträge"},
        {81, "Betriebsratsumlagen"},
        {82, "Akontozahlungen"},
        {83, "Exekutionen"},
        {84, "Sonstige Einbehalte"},
        {85, "Mitarbeitervorsorgebeitrag"},
        {86, "Krankenscheingebühren"},
        {87, "E-Cardgebühren"},
        {88, "ALV-Rückverrechnung"},
    };
    for (const auto& [n, t] : liste)
        p[size_t(n)] = U(t);
    return p;
}

std::array<QString, kSonderzahlungen> sonderzahlungsbezeichnungenBauen()
{
    std::array<QString, kSonderzahlungen> s;
    // The position in this list is the index into Sonderzahlungssummen, so entries may not be
    // moved. The loop below reads kSonderzahlungen entries, and the list may not be shorter than
    // that.
    const char* liste[] = {"",
                           "Urlaubszuschüsse",
                           "Weihnachtsremunerationen",
                           "sonstige Sonderzahlungen",
                           "Urlaubsablösen",
                           "Jubiläumsgelder",
                           "einmalige Prämien",
                           "Urlaubs-Ersatzleistung",
                           "Kündigungsentschädigungen",
                           "Freiwillige Abfindungen",
                           "gesetzliche Abfertigungen",
                           "Diensterfindungen",
                           "SZ Auslandstätigkeiten",
                           "Brutto Sonderzahlungen",
                           "Netto Sonderzahlungen"};
    for (int k = 0; k < kSonderzahlungen; ++k)
        s[size_t(k)] = U(liste[k]);
    return s;
}

int ziffer(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

// The firm whose settings stand for the run: F, or firm 1 for the whole folder.
int einstellungsbetrieb(const Einstellungen& e) { return e.betrieb == 0 ? 1 : e.betrieb; }

bool dbPflichtig(int betrieb) { return Firmeneinstellung(betrieb, 15) != u'0'; }

} // namespace

const std::array<QString, kPosten>& Postenbezeichnungen()
{
    static const auto p = postenbezeichnungenBauen();
    return p;
}

const std::array<QString, kSonderzahlungen>& Sonderzahlungsbezeichnungen()
{
    static const auto s = sonderzahlungsbezeichnungenBauen();
    return s;
}

// A firm number outside the table falls back to entry 0 and a position outside the text gives a
// blank, so callers can compare without checking lengths. Positions count from 1.
QChar Firmeneinstellung(int betrieb, int position)
{
    if (betrieb < 0 || betrieb >= int(gFirmenEinstellungen.size()))
        betrieb = 0;
    const QString& t = gFirmenEinstellungen[size_t(betrieb)];
    if (position < 1 || position > t.size())
        return u' ';
    return t.at(position - 1);
}

// The version stored in the row selects the age rule. Lesen turns a version text that is not a
// number into 0, which takes the first branch.
int SVGruppeDerZeile(const Zeile& z)
{
    if (z.Programmversion < 20073)
        return basKrankenkassen::SVGruppeNachAlterAlt(z.DNNummer, z.SVGruppe, z.Monat, 0, 0, -1);
    return basKrankenkassen::SVGruppeNachAlter(z.DNNummer, z.SVGruppe, z.Monat, 0);
}

Einstellungen EinstellungenErmitteln(const Umfang& u)
{
    Einstellungen e;
    e.betrieb = u.betriebsfeld;
    if (e.betrieb < 0 || e.betrieb > 255)
        e.betrieb = 0;
    // A folder of one firm is evaluated as a whole; with a second firm the field means that firm.
    if (e.betrieb == 1 && !basFirmenstammdaten::MehrereBetriebe())
        e.betrieb = 0;
    // The allowances apply only to an evaluation of all groups, and a digit 1 at position 7 in any
    // of the firms 1 to 10 switches them off for the whole run, whichever firm is evaluated.
    e.freibetraege = u.gruppe == Gruppe::Alle;
    for (int b = 1; b <= 10 && e.freibetraege; ++b)
        if (ziffer(Firmeneinstellung(b, 7)) == 1)
            e.freibetraege = false;
    e.neugruendung = gBetriebsneugruendung != 0;
    return e;
}

bool NichtNull(const Monate& m)
{
    for (int i = 1; i <= 12; ++i)
        if (m[size_t(i)] != 0)
            return true;
    return false;
}

bool Immer(int posten)
{
    // Decides by the number alone, without looking at amounts: 48 to 52, and those of 60 to 66
    // that have a label. Item 64 has none and gives false.
    if (posten >= 48 && posten <= 52)
        return true;
    return posten >= 60 && posten < 67 && !Postenbezeichnungen()[size_t(posten)].isEmpty();
}

void Summieren(Tabellen& t, const Zeile& z, const Einstellungen& e)
{
    const int m = z.Monat;
    if (m < 0 || m > 12)
        return;
    const size_t mi = size_t(m);
    auto& P = t.Postensummen;
    auto posten = [&](int i) -> double& { return P[size_t(i)][mi]; };

    // 1. Item 0 and the levy bases
    posten(0) += z.Gehalt;
    t.Kammerumlage[mi] += z.BemessungKammerumlage;
    t.Landarbeiterkammerumlage[mi] += z.BemessungLandarbeiterkammerumlage;
    t.WB[mi] += z.BemessungWB;
    t.Nachtschicht[mi] += z.BemessungNachtschicht;
    t.Schlechtwetter[mi] += z.BemessungSchlechtwetter;
    t.DifferenzSchlechtwetter[mi] += z.BemessungDifferenzSchlechtwetter;

    // 2. Effective group
    const int g = e.svGruppe ? e.svGruppe(z) : SVGruppeDerZeile(z);
    if (g < 300)
        t.IESG[mi] += z.BemessungIESG;

    // 3. Marginal employees apart, the others' bases and contributions
    if (basKrankenkassen::IstGeringfuegig(z.Beschaeftigungsart)) {
        // These bases wait in their own tables, since their rate depends on the month's total over
        // the marginal employees, known only when SummenBilden runs. Groups above 299 and a newly
        // founded business go to the tables without accident insurance.
        if (g > 299 || e.neugruendung) {
            t.GeringfuegigeLfdOhneUV[mi] += z.BemessungSVlfd;
            t.GeringfuegigeSZOhneUV[mi] += z.BemessungSVSZ;
        } else {
            t.GeringfuegigeLfd[mi] += z.BemessungSVlfd;
            t.GeringfuegigeSZ[mi] += z.BemessungSVSZ;
        }
    } else {
        posten(50) += z.BemessungSVlfd + z.BemessungSVVorher + z.BemessungDifferenzSchlechtwetter;
        posten(51) += z.BemessungSVSZ;
        if (g > 0 && g < int(gBeitragssatz.size())) {
            const double r = gBeitragssatz[size_t(g)];
            double rlfd = r;
            if (e.neugruendung) {
                const int sv = z.SVGruppe;
                const bool ohneUV = sv >= 0 && sv < int(gSVGruppeLehrling.size()) && gSVGruppeLehrling[size_t(sv)] == 2;
                // A newly founded business is relieved of the accident-insurance part, unless the
                // group is 300 or higher or is marked 2 in gSVGruppeLehrling; for those nothing is
                // taken out of the rate. With a table rate of 40 and a gUVSatz of 1.4 the row is
                // charged 38.6.
                if (g < 300 && !ohneUV)
                    rlfd -= gUVSatz;
            }
            // Copied before the housing part is taken off, so that this reduction reaches the
            // running pay alone and special payments keep the rate after the accident-insurance
            // step.
            double rsz = rlfd;
            if (e.neugruendung && z.BemessungWB != 0)
                rlfd -= gWohnbaufoerderungSatz[2] - gWohnbaufoerderungSatz[1];
            // Rounded row by row, so item 63 is a sum of rounded amounts. A base of 2000 at 40
            // percent with 50 in SummeN25a_b_c adds 800 - 50 = 750.
            posten(63) += basLohn::Runden(z.BemessungSVlfd * rlfd / 100 - basLohn::Runden(z.SummeN25a_b_c));
            if (z.BemessungSVSZ != 0)
                posten(63) += basLohn::Runden(z.BemessungSVSZ * rsz / 100);
            if (z.SVGruppeVorher > 0 && z.SVGruppeVorher < int(gBeitragssatz.size()))
                posten(63) += basLohn::Runden(z.BemessungSVVorher * gBeitragssatz[size_t(z.SVGruppeVorher)] / 100);
        }
    }

    // 4. DB, DZ and municipal-tax bases; DZ by the federal state of the row's firm
    posten(53) += z.BemessungDB;
    posten(54) += z.BemessungDZ;
    posten(55) += z.BemessungKommunalsteuer;
    // A firm without a digit at position 3 is booked under index 0, which the DZ loops in
    // SteuernBerechnen skip.
    const int land = ziffer(Firmeneinstellung(z.Betrieb, 3));
    t.DZBemessungNachBundesland[size_t(land)][mi] += z.BemessungDZ;
    if (dbPflichtig(z.Betrieb)) {
        t.DBPflichtig[mi] += z.BemessungDB;
        t.DZPflichtigNachBundesland[size_t(land)][mi] += z.BemessungDZ;
    }

    // 5. Deductions, gross and net
    const double ue = z.Urlaubsentschaedigung - z.SZAnteilUrlaubsentschaedigung;
    posten(60) += basLohn::Runden(z.SVLfd);
    posten(61) += basLohn::Runden(z.SVSZ);
    posten(65) += z.LohnsteuerLfd - z.LohnsteuerAufrollung;
    posten(66) += z.LohnsteuerNormaleSZ + z.LohnsteuerAbfindungen + z.LohnsteuerDiensterfindung + z.LohnsteuerAbfertigung;
    if (z.UBahn > 0)
        posten(73) += z.UBahn;
    posten(80) += z.Gewerkschaft;
    posten(81) += z.BRU;
    posten(82) += z.EinbehaltBetrag[0] + z.AkontoSZ;
    posten(83) += z.EinbehaltBetrag[1];
    posten(84) += z.EinbehaltBetrag[2] + z.EinbehaltBetrag[3] + z.EinbehaltBetrag[4] + z.EinbehaltBetrag[5];
    posten(56) += z.Mitarbeitervorsorgebeitrag;
    posten(86) += z.Krankenscheingebuehren;
    posten(87) += z.Ecard;
    posten(88) += z.ALVRueckverrechnung2007;
    // ue, the holiday compensation without its special-payment share, and the notice compensation
    // move from the running gross to slot 13, leaving the total of both unchanged. With BruttoLfd
    // 3000, BruttoSZ 500 and a holiday compensation of 700, of which 100 is the share, ue is 600,
    // item 48 gets 2400 and slot 13 gets 1100, together 3500.
    posten(48) += z.BruttoLfd - ue - z.Kuendigungsentschaedigung;
    posten(49) += z.Netto + z.AkontoSZ - z.Kuendigungsentschaedigung - ue - z.SVSZAuslandstaetigkeit + z.ALVRueckverrechnung2007;
    const double b = z.BruttoSZ + ue + z.Kuendigungsentschaedigung;
    auto& S = t.Sonderzahlungssummen;
    S[13][mi] += b;
    // ue, the notice compensation, AkontoSZ and SVSZAuslandstaetigkeit appear here with the sign
    // opposite to item 49, so they cancel in the sum of both nets. A change to one of the two
    // formulas has to be mirrored in the other.
    S[14][mi] += b - z.SVSZ - z.AkontoSZ - z.LohnsteuerNormaleSZ - z.LohnsteuerAbfindungen - z.LohnsteuerDiensterfindung
                 - z.LohnsteuerAbfertigung + z.SVSZAuslandstaetigkeit;

    // 6. Pay lines
    if (z.Lohnarten.size() > 3) {
        for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
            const int n = l.Nummer;
            if (n >= 1 && n < 60) {
                t.Lohnartensummen[size_t(n)][mi] += l.Betrag;
                continue;
            }
            // Codes 100 to 108 book Betrag, while those from 300 up book Menge; a new code has to
            // pick the field that carries its money.
            switch (n) {
            case 100: posten(0) += l.Betrag; break;
            case 510: posten(0) += l.Menge; break;
            case 101: posten(3) += l.Betrag; break;
            case 102: posten(4) += l.Betrag; break;
            case 103: posten(5) += l.Betrag; break;
            case 104: posten(6) += l.Betrag; break;
            case 105: posten(31) += l.Betrag; break;
            case 106: posten(32) += l.Betrag; break;
            case 107: posten(30) += l.Betrag; break;
            case 108: posten(10) += l.Betrag; break;
            case 500:
            case 501: posten(10) += l.Menge; break;
            case 300: posten(20) += l.Menge; break;
            case 301: posten(21) += l.Menge; break;
            case 302: posten(22) += l.Menge; break;
            case 303: posten(23) += l.Menge; break;
            case 304: posten(24) += l.Menge; break;
            case 305: S[12][mi] += l.Menge; break;
            case 400:
            case 401:
            case 402: posten(40) += l.Menge; break;
            default: break;  // a number the catalogue does not name adds to nothing
            }
        }
    }

    // 7. Overtime, extra work and the special payments
    posten(1) += z.UeberstundenFrei + z.UeberstundenPflichtig;
    posten(2) += z.MehrarbeitFrei + z.MehrarbeitPflichtig + z.MehrarbeitTZPflichtig;
    S[1][mi] += z.UZ;
    S[2][mi] += z.WR;
    S[3][mi] += z.sonstigeSZ;
    S[4][mi] += z.Urlaubsabloese;
    S[5][mi] += z.Jubilaeumsgeld;
    S[6][mi] += z.einmaligePraemie;
    S[7][mi] += z.Urlaubsentschaedigung;
    S[8][mi] += z.Kuendigungsentschaedigung;
    S[9][mi] += z.freiwilligeAbfindung;
    S[10][mi] += z.Abfertigung;
    S[11][mi] += z.Diensterfindung;
}

void SummenBilden(Tabellen& t)
{
    auto& P = t.Postensummen;
    // The months named below take the accident-insurance rate whatever the sum (a transition).
    const int jahr = gAbrechnungsjahr;
    for (size_t m = 1; m <= 12; ++m) {
        // Items 67 and 52 are formed from unrounded parts. Amounts added later to 50 or 51
        // therefore have to be added to 52 as well, as GeringfuegigeVerteilen does.
        P[67][m] = P[65][m] + P[66][m];
        P[52][m] = P[50][m] + P[51][m];
        const bool uebergang = (jahr == 2002 && m == 12) || (jahr == 2003 && (m == 4 || m == 5));
        // compared in whole cents, so a sum exactly at the limit stays at the limit
        const bool innerhalb = basSubAllg::SummeInCent(t.GeringfuegigeLfd[m] + t.GeringfuegigeLfdOhneUV[m]) <= basSubAllg::SummeInCent(gGrenzeGeringfuegigDG);
        // Both running tables count toward the limit, special payments do not. With a limit of
        // 500, sums of 300 and 200 keep gUVSatz, and one cent more brings gBeitragssatz[40] for
        // the whole month.
        t.GeringfuegigeSatz[m] = innerhalb || uebergang ? gUVSatz : gBeitragssatz[40];
    }
}

// Adds the marginal employees' bases to items 50 to 52 and their contributions to item 63, which
// Summieren left out. It needs the monthly rates from SummenBilden and works by adding, so a
// second call would count them twice.
void GeringfuegigeVerteilen(Tabellen& t, const Einstellungen& e)
{
    auto& P = t.Postensummen;
    const bool jaehrlich = Firmeneinstellung(einstellungsbetrieb(e), 31) == u'1';
    for (size_t m = 1; m <= 12; ++m) {
        // With a 1 at position 31 the amounts of all months are booked in December, yet each month
        // keeps its own rate.
        const size_t z = jaehrlich ? 12 : m;
        const double satz = t.GeringfuegigeSatz[m];
        // True for a month whose rate lies above the accident-insurance rate; in other months the
        // bases without that insurance owe nothing and stay out of the items.
        const bool mitDGAbgabe = basSubAllg::BetragInCent(satz * 100) > basSubAllg::BetragInCent(gUVSatz * 100);
        if (const double b = t.GeringfuegigeLfd[m]; b != 0) {
            P[50][z] += b;
            P[63][z] += basLohn::Runden(satz * b / 100);
            P[52][z] += b;
        }
        if (const double b = t.GeringfuegigeSZ[m]; b != 0) {
            P[63][z] += basLohn::Runden(b * satz / 100);
            P[51][z] += b;
            P[52][z] += b;
        }
        // The accident-insurance part is taken out of the rate here: if gBeitragssatz[40] were 18
        // and gUVSatz 1.4, a base of 600 would add 16.6 percent, 99.60.
        if (const double b = t.GeringfuegigeLfdOhneUV[m]; b != 0 && mitDGAbgabe) {
            P[50][z] += b;
            P[63][z] += basLohn::Runden((gBeitragssatz[40] - gUVSatz) * b / 100);
            P[52][z] += b;
        }
        if (const double b = t.GeringfuegigeSZOhneUV[m]; b != 0 && mitDGAbgabe) {
            P[63][z] += basLohn::Runden((gBeitragssatz[40] - gUVSatz) * b / 100);
            P[51][z] += b;
            P[52][z] += b;
        }
    }
}

void Runden(Tabellen& t)
{
    auto& P = t.Postensummen;
    // The employee-provision rate of the table (1.53 in every year so far), read in one place.
    const double mvSatz = gBeitragssatz[405];
    for (size_t i = 0; i < size_t(kPosten); ++i)
        for (size_t m = 1; m <= 12; ++m) {
            if (P[i][m] == 0)
                continue;
            // Item 85 comes from the still unrounded base, hence before item 56 is rounded below.
            // At 1.53 a base of 2000 gives 30.60; a zero base was skipped above and leaves item 85
            // untouched.
            if (i == 56)
                P[85][m] = basLohn::Runden(P[56][m] * mvSatz / 100);
            P[i][m] = basLohn::Runden(P[i][m]);
        }
}

namespace {

// The limit works as a cliff: with a limit of 1500 and an allowance of 1000, a base of 1500 leaves
// 500, a base of 1500.01 is returned in full, and 800 gives 0 instead of a negative base.
double nachFreibetrag(double basis, double grenze, double freibetrag)
{
    if (basSubAllg::SummeInCent(basis) > basSubAllg::SummeInCent(grenze))
        return basis;
    return std::max(0.0, basLohn::Runden(basis - freibetrag));
}

} // namespace

// Changes items 53 to 55 in place, so it may run only once per table. SteuernBerechnen takes the
// municipal tax from the reduced item 55, but starts DB and DZ from the separate tables of liable
// firms and applies the allowance there itself. Item 54 shares the limit and allowance of DB.
void FreibetraegeAbziehen(Tabellen& t, const Einstellungen& e)
{
    if (!e.freibetraege)
        return;
    auto& P = t.Postensummen;
    for (size_t m = 1; m <= 12; ++m) {
        P[55][m] = nachFreibetrag(P[55][m], gKommunalsteuerFreibetragGrenze, gKommunalsteuerFreibetrag);
        P[53][m] = nachFreibetrag(P[53][m], gDBFreibetragGrenze, gDBFreibetrag);
        P[54][m] = nachFreibetrag(P[54][m], gDBFreibetragGrenze, gDBFreibetrag);
    }
}

void SteuernBerechnen(Tabellen& t, const Einstellungen& e)
{
    auto& P = t.Postensummen;
    const bool kommunalsteuerpflichtig = Firmeneinstellung(einstellungsbetrieb(e), 14) != u'0';
    for (size_t m = 1; m <= 12; ++m) {
        if (!e.neugruendung) {
            // DB of the liable firms' rows, with the allowance of item 53
            double db = basLohn::Runden(t.DBPflichtig[m]);
            if (e.freibetraege)
                db = nachFreibetrag(db, gDBFreibetragGrenze, gDBFreibetrag);
            P[70][m] = db != 0 ? basLohn::Runden(gDBSatz * db / 100) : 0;

            // DZ: one allowance for the month, granted when the month's total is within the limit,
            // taken from the states in ascending order
            double gesamt = 0;
            for (size_t s = 1; s < size_t(kLaender); ++s)
                if (t.DZPflichtigNachBundesland[s][m] > 0)
                    gesamt += t.DZPflichtigNachBundesland[s][m];
            double rest = e.freibetraege && basSubAllg::SummeInCent(gesamt) <= basSubAllg::SummeInCent(gDBFreibetragGrenze) ? double(gDBFreibetrag) : 0.0;
            double summe = 0;
            for (size_t s = 1; s < size_t(kLaender); ++s) {
                double b = t.DZPflichtigNachBundesland[s][m];
                if (b <= 0)
                    continue;
                // Traced with an allowance of 1000 and a limit of 1500: states with 600 and 700
                // total 1300, the first drops to 0, the remaining 400 lowers the second to 300,
                // and only these 300 are multiplied by that state's rate.
                const double abzug = std::min(b, rest);
                b = basLohn::Runden(b - abzug);
                rest = basLohn::Runden(rest - abzug);
                summe += gDZSatz[s] * basLohn::Runden(b) / 100;
            }
            P[71][m] = basLohn::Runden(summe);
        } else {
            P[70][m] = 0;
            P[71][m] = 0;
        }
        P[72][m] = P[55][m] != 0 && kommunalsteuerpflichtig ? basLohn::Runden(gKommunalsteuerSatz * P[55][m] / 100) : 0;
    }
}

// Completes item 63 and then splits it: the employer's part in item 62 is whatever remains after
// the employees' items 60 and 61, so nothing may be added to 63 afterwards. A total of 800 with
// 350 and 50 withheld leaves 400.
void UmlagenBerechnen(Tabellen& t)
{
    auto& P = t.Postensummen;
    for (size_t m = 1; m <= 12; ++m) {
        const std::pair<double, double> umlagen[] = {
            {t.Kammerumlage[m], gKUSatz},
            {t.Landarbeiterkammerumlage[m], gLKSatz},
            {t.WB[m], gWohnbaufoerderungSatz[2]},
            {t.IESG[m], gIESGSatz},
            {t.Nachtschicht[m], gNBSatz},
            {t.Schlechtwetter[m], gSchlechtwetterSatz[2]},
            {t.DifferenzSchlechtwetter[m], gBeitragssatz[406]},
        };
        for (const auto& [basis, satz] : umlagen)
            if (basis != 0)
                P[63][m] += basLohn::Runden(basis * satz / 100);
        P[63][m] = basLohn::Runden(P[63][m]);
        P[62][m] = basLohn::Runden(P[63][m] - P[60][m] - P[61][m]);
    }
}

// The marginal rates come first, their bases are spread before rounding, the allowances work on
// rounded bases, the municipal tax needs the reduced item 55, and the levies close because item 62
// is a remainder. Call it once, after the last row.
void Abschliessen(Tabellen& t, const Einstellungen& e)
{
    SummenBilden(t);
    GeringfuegigeVerteilen(t, e);
    Runden(t);
    FreibetraegeAbziehen(t, e);
    SteuernBerechnen(t, e);
    UmlagenBerechnen(t);
}

namespace {

// One list serves both the select text and the reading, so the column order cannot drift apart; a
// new amount needs an entry here and a field in Zeile.
struct Spalte {
    const char* name;
    double Zeile::*feld;
};

const std::vector<Spalte>& betragsspalten()
{
    static const std::vector<Spalte> s = {
        {"Gehalt", &Zeile::Gehalt},
        {"ÜberstundenFrei", &Zeile::UeberstundenFrei},
        {"ÜberstundenPflichtig", &Zeile::UeberstundenPflichtig},
        {"MehrarbeitFrei", &Zeile::MehrarbeitFrei},
        {"MehrarbeitPflichtig", &Zeile::MehrarbeitPflichtig},
        {"MehrarbeitTZPflichtig", &Zeile::MehrarbeitTZPflichtig},
        {"BruttoLfd", &Zeile::BruttoLfd},
        {"Netto", &Zeile::Netto},
        {"AkontoSZ", &Zeile::AkontoSZ},
        {"SVSZAuslandstätigkeit", &Zeile::SVSZAuslandstaetigkeit},
        {"ALVRückverrechnung2007", &Zeile::ALVRueckverrechnung2007},
        {"UZ", &Zeile::UZ},
        {"WR", &Zeile::WR},
        {"sonstigeSZ", &Zeile::sonstigeSZ},
        {"Urlaubsablöse", &Zeile::Urlaubsabloese},
        {"Jubiläumsgeld", &Zeile::Jubilaeumsgeld},
        {"einmaligePrämie", &Zeile::einmaligePraemie},
        {"Urlaubsentschädigung", &Zeile::Urlaubsentschaedigung},
        {"SZAnteilUrlaubsentschädigung", &Zeile::SZAnteilUrlaubsentschaedigung},
        {"Kündigungsentschädigung", &Zeile::Kuendigungsentschaedigung},
        {"freiwilligeAbfindung", &Zeile::freiwilligeAbfindung},
        {"Abfertigung", &Zeile::Abfertigung},
        {"Diensterfindung", &Zeile::Diensterfindung},
        {"BruttoSZ", &Zeile::BruttoSZ},
        {"BemessungSVlfd", &Zeile::BemessungSVlfd},
        {"BemessungSVVorher", &Zeile::BemessungSVVorher},
        {"BemessungSVSZ", &Zeile::BemessungSVSZ},
        {"BemessungDifferenzSchlechtwetter", &Zeile::BemessungDifferenzSchlechtwetter},
        {"BemessungDB", &Zeile::BemessungDB},
        {"BemessungDZ", &Zeile::BemessungDZ},
        {"BemessungKommunalsteuer", &Zeile::BemessungKommunalsteuer},
        {"Mitarbeitervorsorgebeitrag", &Zeile::Mitarbeitervorsorgebeitrag},
        {"BemessungKammerumlage", &Zeile::BemessungKammerumlage},
        {"BemessungLandarbeiterkammerumlage", &Zeile::BemessungLandarbeiterkammerumlage},
        {"BemessungWB", &Zeile::BemessungWB},
        {"BemessungIESG", &Zeile::BemessungIESG},
        {"BemessungNachtschicht", &Zeile::BemessungNachtschicht},
        {"BemessungSchlechtwetter", &Zeile::BemessungSchlechtwetter},
        {"SVLfd", &Zeile::SVLfd},
        {"SVSZ", &Zeile::SVSZ},
        {"LohnsteuerLfd", &Zeile::LohnsteuerLfd},
        {"LohnsteuerAufrollung", &Zeile::LohnsteuerAufrollung},
        {"LohnsteuerNormaleSZ", &Zeile::LohnsteuerNormaleSZ},
        {"LohnsteuerAbfindungen", &Zeile::LohnsteuerAbfindungen},
        {"LohnsteuerDiensterfindung", &Zeile::LohnsteuerDiensterfindung},
        {"LohnsteuerAbfertigung", &Zeile::LohnsteuerAbfertigung},
        {"UBahn", &Zeile::UBahn},
        {"Gewerkschaft", &Zeile::Gewerkschaft},
        {"BRU", &Zeile::BRU},
        {"Krankenscheingebühren", &Zeile::Krankenscheingebuehren},
        {"Ecard", &Zeile::Ecard},
    };
    return s;
}

// The number of columns anweisung names before the amounts, DNNummer to Lohnarten; a column added
// there without raising this would shift the amounts in Lesen.
constexpr int kFesteSpalten = 8;

QString anweisung(const Umfang& u, const Einstellungen& e)
{
    QString sql = QStringLiteral(
        "SELECT DNNummer, Monat, Beschäftigungsart, SVGruppe, SVGruppeVorher, Betrieb, ProgrammVersion, Lohnarten");
    for (const Spalte& s : betragsspalten())
        sql += QStringLiteral(", \"") + QString::fromUtf8(s.name) + u'"';
    for (int i = 0; i < 6; ++i)
        sql += QStringLiteral(", EinbehaltBetrag%1").arg(i);
    // Each part has its own COALESCE, because in SQL one Null would turn the whole sum into Null.
    sql += QStringLiteral(", COALESCE(N25a_Lfd, 0) + COALESCE(N25b_Lfd, 0) + COALESCE(N25c_Lfd, 0) + COALESCE(N25a_SZ, 0)"
                          " + COALESCE(N25b_SZ, 0) + COALESCE(N25c_SZ, 0)");
    sql += QStringLiteral(" FROM Lohnkonten WHERE Jahr = ?");
    if (e.betrieb != 0)
        sql += QStringLiteral(" AND Betrieb = ?");
    // the group condition is the program's own constant
    basKrankenkassen::DNGruppeFilterAnfuegen(u.gruppe == Gruppe::Arbeiter ? 1 : u.gruppe == Gruppe::Angestellte ? 2 : 0, sql);
    sql += QStringLiteral(" AND DNNummer < 9900");
    return sql;
}

} // namespace

void Lesen(Datenbank& db, const Umfang& u, const Einstellungen& e, const std::function<void(const Zeile&)>& zeile)
{
    Abfrage q(db, anweisung(u, e));
    q.bind(u.jahr);
    if (e.betrieb != 0)
        q.bind(e.betrieb);
    q.ausfuehren();
    const auto& spalten = betragsspalten();
    const int einbehalt = kFesteSpalten + int(spalten.size());
    // One object serves all rows and is overwritten each time, so a callback that wants to keep a
    // row must copy it.
    Zeile z;
    while (q.naechste()) {
        z.DNNummer = q.wert(0).toInt();
        z.Monat = q.wert(1).toInt();
        z.Beschaeftigungsart = q.wert(2).toInt();
        z.SVGruppe = q.wert(3).toInt();
        z.SVGruppeVorher = q.wert(4).toInt();
        z.Betrieb = q.wert(5).toInt();
        z.Programmversion = q.wert(6).toString().trimmed().toInt();
        z.Lohnarten = q.wert(7).toString();
        for (size_t i = 0; i < spalten.size(); ++i)
            z.*(spalten[i].feld) = q.wert(kFesteSpalten + int(i)).toDouble();  // a Null reads 0
        for (int i = 0; i < 6; ++i)
            z.EinbehaltBetrag[size_t(i)] = q.wert(einbehalt + i).toDouble();
        z.SummeN25a_b_c = q.wert(einbehalt + 6).toDouble();
        zeile(z);
    }
}

Tabellen Berechnen(const std::vector<Zeile>& zeilen, const Einstellungen& e)
{
    Tabellen t;
    for (const Zeile& z : zeilen)
        Summieren(t, z, e);
    Abschliessen(t, e);
    return t;
}

Tabellen Ermitteln(const Umfang& u)
{
    const Einstellungen e = EinstellungenErmitteln(u);
    Tabellen t;
    {
        Datenbank db(gVerbindungOrdnerDB);
        // waits while another station writes; a folder kept too long is read without the lock
        Ordnersperre sperre = Ordnersperre::Versuchen(1);
        // Rows are summed as they arrive and are not collected. The block ends before
        // Abschliessen, so the lock and then the connection are released before the closing
        // calculation.
        Lesen(db, u, e, [&](const Zeile& z) { Summieren(t, z, e); });
    }
    Abschliessen(t, e);
    return t;
}

} // namespace Jahressummen
