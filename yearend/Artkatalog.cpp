/*
 * Turns one payroll row into amounts and quantities indexed by Art code, and supplies the captions
 * belonging to those codes. The fixed captions are built once, BezeichnungenFuellen lays the
 * firm's own names over a copy, and Gitterzeilen lists whatever has a caption. Zerlegen works
 * independently of the captions: it adds the row's fields into two zeroed tables, group by group
 * as the switches allow. It reads contribution rates and firm settings from global tables, so
 * these must be loaded for the right year before it runs.
 */
#include "yearend/Artkatalog.h"

#include "accounts/basLohnkonten.h"
#include "Grundlagen/basLohn.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"

namespace Artkatalog {

namespace {

// Codes missing from the list keep an empty caption, which is how Gitterzeilen knows to pass over
// them. A new code must stay below kArten, because the index is not checked.
Bezeichnungen katalogBauen()
{
    Bezeichnungen b;
    const std::pair<int, const char*> liste[] = {
        {60, "Gehalt/Lohn"}, {61, "Lohnausgleich"}, {62, "Künd.Entsch. (ohne SZ)"}, {63, "Url.Entsch. (ohne SZ)"},
        {65, "Normalstunden"}, {66, "Urlaubsentg."}, {67, "Krankenentg."}, {68, "Unfall"}, {69, "Arzt/Beh."},
        {70, "Schlechtw."}, {72, "Zeitausgleich"}, {73, "Teilentgelt SV pfl."}, {74, "Teilentgelt SV frei"},
        {80, "Nachzahlung"}, {81, "Auslandstät."}, {82, "Ausl. üb. 1 Mo."}, {83, "§ 3 / 15"}, {84, "übrige § 3"},
        {86, "Fam.Beih."}, {87, "Kinderabsetzb."}, {95, "Mehrarbeit frei"}, {96, "Mehrarbeit pfl."},
        {97, "Anzahl Mehrarb."}, {98, "Basis Mehrarbeit"}, {99, "Satz Mehrarbeit"}, {100, "ÜbStd. frei"},
        {101, "ÜbStd. pfl."}, {102, "Anzahl ÜbSt."}, {103, "Basis ÜbSt."}, {104, "Basis So.ÜbSt."},
        {109, "steuerfr. Zuschl."}, {121, "Sachbez. SV pfl."}, {122, "Sachbez. LSt.pfl."}, {125, "unbez. Urlaub"},
        {126, "Mehrarbeit TZ pfl."}, {127, "Anzahl TZ Mehrarbeit"}, {128, "Satz TZ Mehrarbeit"},
        {150, "UZ"}, {151, "WR"}, {152, "sonstige SZ"}, {153, "Urlaubsablöse"}, {154, "Jubiläumsgeld"},
        {155, "einm. Prämie"}, {156, "SZ-Ant.Künd.Entsch."}, {157, "SZ-Ant.Url.Ersatzl."}, {158, "freiw. Abfindung"},
        {159, "Abfertigung"}, {160, "Diensterfindung"}, {161, "SZ Auslandst."},
        {200, "LSt.lfd."}, {201, "LSt.Aufrollung"}, {202, "LSt. normale SZ"}, {203, "LSt. freiw.Abf."},
        {204, "LSt. Abfertigung"}, {205, "LSt. Diensterf."}, {210, "SV lfd."}, {211, "SV SZ"}, {220, "Gewerkschaft"},
        {221, "BRU"}, {222, "MV-Beitrag"}, {223, "Krankenscheingebühr"}, {224, "UBahn-Abgabe"}, {225, "Akontozahlung"},
        {226, "Exekution"}, {227, "sonstige Einbeh."}, {228, "E-Cardgebühr"}, {229, "ALV-Rück."}, {230, "N25a lfd."},
        {231, "N25b lfd."}, {232, "N25c lfd."}, {233, "N25a SZ"}, {234, "N25b SZ"}, {235, "N25c SZ"},
        {240, "Bem. SV lfd."}, {241, "Bem. SV SZ"}, {246, "Bem. LSt.lfd."}, {247, "Bem. LSt. SZ"}, {250, "Bem. DB"},
        {251, "Bem. DZ"}, {252, "Bem. KomSt."}, {253, "Bem. KU"}, {254, "Bem. LKU"}, {255, "Bem. WB"},
        {256, "Bem. IESG"}, {257, "Bem. NSchG"}, {258, "Bem. Schlechtw."}, {259, "Bem. Diff.Schl."},
        {260, "Bem. Mitarbeitervors."}, {261, "SV-Bem. lfd. jahresüberschreitend"},
        {262, "SV-Bem.  SZ jahresüberschreitend"},
        {280, "Lohnsteuertage"}, {281, "SV-Tage"}, {282, "SV-Gruppe"}, {283, "Alleinverdiener/Alleinerz."},
        {284, "Pendlerfreibetrag"}, {285, "Freibetragbesch."}, {286, "Kirchenbeitrag"}, {287, "Landarbeiterfreib."},
        {288, "Betrieb"}, {289, "SV Auslandstät."}, {290, "SV SZ Auslandst."}, {291, "SV mindert Bem.LSt.lfd."},
        {292, "SV aus freiem Fünftel"}, {293, "SV Kündigungsentsch."}, {294, "SV aus Prämien u.UA"},
        {295, "SV Lohnausgleich"}, {296, "Für Sechstel"}, {297, "Aktuelles Sechstel"}, {298, "SZ zum Lohn"},
        {299, "freiw. Abf. zum Lohn"}, {300, "freies Fünftel"}, {301, "Anzahl Kinder"},
        {400, "DB"}, {401, "DZ"}, {450, "Netto"},
    };
    for (const auto& [n, t] : liste)
        b[size_t(n)] = QString::fromUtf8(t);
    return b;
}

// The leading number of one or two characters of the settings text (1-based position).
int einstellungszahl(const QString& e, int position, int laenge)
{
    // The position counts from 1 while mid counts from 0. A position behind the end of the text
    // yields an empty string, not an error.
    return int(vb::Val(e.mid(position - 1, laenge)));
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const Bezeichnungen& Katalog()
{
    static const Bezeichnungen k = katalogBauen();
    return k;
}

// Works on a copy, so the shared catalogue never takes on firm-specific names. The global names
// are read at each call; a result obtained earlier does not follow later changes to them.
Bezeichnungen BezeichnungenFuellen()
{
    Bezeichnungen b = Katalog();
    for (int n = 1; n <= 59; ++n)
        b[size_t(n)] = gLohnartBezeichnung[size_t(n)];
    return b;
}

// Every heading appears, even when none of its codes has a caption.
std::vector<QStringList> Gitterzeilen(const Bezeichnungen& b)
{
    struct Abschnitt {
        const char* ueberschrift;
        int von, bis;
    };
    // The ranges may be wider than the catalogue, as with 150 to 170 where captions end at 161,
    // since empty captions are skipped. A new code that falls between two ranges, such as 270,
    // would get a caption but never be listed.
    const Abschnitt abschnitte[] = {{"BEZÜGE UND LOHNARTEN:", 1, 149}, {"SONDERZAHLUNGEN:", 150, 170},
                                    {"E I N B E H A L T E:", 200, 239}, {"BEMESSUNGEN:", 240, 265},
                                    {"S O N S T I G E S:", 280, 301},  {"DB / DZ:", 400, 401},
                                    {"Netto:", 450, 450}};
    std::vector<QStringList> r;
    const size_t n = std::size(abschnitte);
    for (size_t i = 0; i < n; ++i) {
        r.push_back({QString(), QString::fromUtf8(abschnitte[i].ueberschrift)});
        for (int a = abschnitte[i].von; a <= abschnitte[i].bis; ++a)
            if (!b[size_t(a)].isEmpty())
                r.push_back({QString::number(a), b[size_t(a)]});
        if (i + 1 < n)
            r.push_back({QString(), QString()});
    }
    return r;
}

// Everything is added rather than assigned, because several pay-type entries of one row can meet
// in the same code.
Werte Zerlegen(const Zeile& z, const Gruppen& g, double kirchenbeitrag)
{
    Werte w;
    auto& A = w.betrag;
    auto& Q = w.menge;
    if (g.bezuegeUndLohnarten) {
        // A text of one or two characters, such as "X", is taken as holding no pay types and is
        // not split.
        if (z.Lohnarten.size() > 2) {
            for (const basLohnkonten::Lohnartzeile& l : basLohnkonten::LohnartenZerlegen(z.Lohnarten, false)) {
                const int n = l.Nummer;
                const double q = l.Menge, b = l.Betrag;
                // The firm's own pay types keep their number as code and fill both tables. From
                // number 200 on, the value is taken from Menge alone and goes to the amount table,
                // even where it is a count.
                if (n >= 1 && n <= 59) {
                    A[size_t(n)] += b;
                    Q[size_t(n)] += q;
                } else if (n >= 100 && n <= 108) {
                    // Shifts 100 to 108 down to 65 to 73, so 104 becomes Art 69. Number 108 lands
                    // on 73, which number 500 below feeds as well.
                    A[size_t(n - 35)] += b;
                    Q[size_t(n - 35)] += q;
                } else if (n >= 200 && n <= 299) {
                    // All overtime numbers are merged into the one count of Art 102.
                    A[102] += q;
                } else if (n >= 300 && n <= 399) {
                    // The shift by 220 turns 300 into Art 80 and 306 into Art 86. Numbers 305 and
                    // 310 are left out; they would land on 85 and 90, which have no caption.
                    if (n != 305 && n != 310 && n - 220 < kArten)
                        A[size_t(n - 220)] += q;
                } else if (n >= 400 && n <= 402) {
                    // Each of the numbers 400 to 402 has its own text of flags. "11" adds the
                    // value to both codes, "10" only to 122, and anything not starting with 1, an
                    // empty text included, only to 121.
                    const QString& p = z.PflichtenSachbezug[size_t(n - 400)];
                    if (p == QLatin1String("11")) {
                        A[121] += q;
                        A[122] += q;
                    } else if (p.startsWith(u'1')) {
                        A[122] += q;
                    } else {
                        A[121] += q;
                    }
                } else if (n >= 403 && n <= 499) {
                    // These numbers have no flags in the row and count for both codes.
                    A[121] += q;
                    A[122] += q;
                } else if (n == 500) {
                    A[73] += q;
                } else if (n == 501) {
                    A[74] += q;
                } else if (n == 510) {
                    A[61] += q;
                }
            }
        }
        A[60] += z.Gehalt;
        // The special-payment share is taken out here because Art 156 and 157 show it. A
        // compensation of 3000 with a share of 500 gives 2500 in Art 62 and 500 in Art 156. With
        // the special payments switched off, the share appears nowhere.
        A[62] += z.Kuendigungsentschaedigung - z.SZAnteilKuendigungsentschaedigung;
        A[63] += z.Urlaubsentschaedigung - z.SZAnteilUrlaubsentschaedigung;
        A[95] += z.MehrarbeitFrei;
        A[96] += z.MehrarbeitPflichtig;
        A[97] += z.StundenMehrarbeit;
        // Base and rates are carried over only if the row has an extra-hours amount; a base stored
        // without one stays out of the table. The hours in Art 97 and 127 are added regardless.
        const bool mehrarbeit = z.MehrarbeitFrei != 0 || z.MehrarbeitPflichtig != 0 || z.MehrarbeitTZPflichtig != 0;
        if (mehrarbeit) {
            A[98] += z.BasisMehrarbeit;
            A[99] += z.ProzentsatzMehrarbeit;
            A[128] += z.ProzentsatzTZMehrarbeit;
        }
        A[100] += z.UeberstundenFrei;
        A[101] += z.UeberstundenPflichtig;
        // The same rule holds for the two overtime bases.
        if (z.UeberstundenFrei != 0 || z.UeberstundenPflichtig != 0) {
            A[103] += z.BasisUeberstunden;
            A[104] += z.BasisSoUebSt;
        }
        A[109] += z.SteuerfreieZuschlaege;
        A[125] += z.UnbezahlterUrlaub;
        A[126] += z.MehrarbeitTZPflichtig;
        A[127] += z.StundenTZMehrarbeit;
    }
    if (g.sonderzahlungen) {
        A[150] += z.UZ;
        A[151] += z.WR;
        A[152] += z.sonstigeSZ;
        A[153] += z.Urlaubsabloese;
        A[154] += z.Jubilaeumsgeld;
        A[155] += z.einmaligePraemie;
        A[156] += z.SZAnteilKuendigungsentschaedigung;
        A[157] += z.SZAnteilUrlaubsentschaedigung;
        A[158] += z.freiwilligeAbfindung;
        A[159] += z.Abfertigung;
        A[160] += z.Diensterfindung;
        A[161] += z.SZAuslandstaetigkeit;
    }
    if (g.einbehalte) {
        // LohnsteuerLfd already contains the recalculation, so it is split to keep the sum of Art
        // 200 and 201 equal to the field. With 350 and a recalculation of -20, Art 200 gets 370
        // and Art 201 gets -20.
        A[200] += z.LohnsteuerLfd - z.LohnsteuerAufrollung;
        A[201] += z.LohnsteuerAufrollung;
        A[202] += z.LohnsteuerNormaleSZ;
        A[203] += z.LohnsteuerAbfindungen;
        A[204] += z.LohnsteuerAbfertigung;
        A[205] += z.LohnsteuerDiensterfindung;
        A[210] += z.SVLfd;
        A[211] += z.SVSZ;
        A[220] += z.Gewerkschaft;
        A[221] += z.BRU;
        // the employee-provision rate of the table (code 405), as the annual sums take it
        if (z.Mitarbeitervorsorgebeitrag != 0)
            A[222] += basLohn::Runden(z.Mitarbeitervorsorgebeitrag * gBeitragssatz[405] / 100);
        A[223] += z.Krankenscheingebuehren;
        // A negative value is left out, not offset.
        if (z.UBahn > 0)
            A[224] += z.UBahn;
        A[225] += z.EinbehaltBetrag[0];
        A[226] += z.EinbehaltBetrag[1];
        // The first two deductions have codes of their own, the other four share this one.
        A[227] += z.EinbehaltBetrag[2] + z.EinbehaltBetrag[3] + z.EinbehaltBetrag[4] + z.EinbehaltBetrag[5];
        A[228] += z.Ecard;
        A[229] += z.ALVRueckverrechnung2007;
        // Relies on the order within the array: element 3, the first of the special payments,
        // lands on Art 233.
        for (size_t i = 0; i < 6; ++i)
            A[230 + i] += z.N25[i];
    }
    if (g.bemessungen) {
        A[240] += z.BemessungSVlfd + z.BemessungSVVorher;
        A[241] += z.BemessungSVSZ;
        A[246] += z.BemessungLohnsteuerLfd;
        // This base has no field of its own in the row and is put together from the parts used
        // plus the full Abfertigung.
        A[247] += z.SechstelNormaleSZBenutzt + z.FreiwilligeAbfindungenBenutzt + z.zusSechstelBenutzt + z.Abfertigung;
        A[250] += z.BemessungDB;
        A[251] += z.BemessungDZ;
        A[252] += z.BemessungKommunalsteuer;
        A[253] += z.BemessungKammerumlage;
        A[254] += z.BemessungLandarbeiterkammerumlage;
        A[255] += z.BemessungWB;
        A[256] += z.BemessungIESG;
        A[257] += z.BemessungNachtschicht;
        A[258] += z.BemessungSchlechtwetter;
        A[259] += z.BemessungDifferenzSchlechtwetter;
        // The base itself; Art 222 holds the rounded contribution calculated from it.
        A[260] += z.Mitarbeitervorsorgebeitrag;
        A[261] += z.SVBemessungLfdJahresueberschreitend;
        A[262] += z.SVBemessungSZJahresueberschreitend;
        // The contribution is not rounded here, unlike the one in Art 222. A base of 2000 at a
        // rate of 4.5 would add 90.
        if (z.BemessungDB > 0)
            A[400] += z.BemessungDB * gDBSatz / 100;
        if (z.BemessungDZ > 0) {
            // A Betrieb outside the settings table falls back to entry 0, so that table must have
            // at least one entry.
            int betrieb = z.Betrieb;
            if (betrieb < 0 || betrieb >= int(gFirmenEinstellungen.size()))
                betrieb = 0;
            // The third character of the settings selects the rate. If it points outside the rate
            // table, Art 401 is left unchanged.
            const int land = einstellungszahl(gFirmenEinstellungen[size_t(betrieb)], 3, 1);
            if (land >= 0 && land < int(gDZSatz.size()))
                A[401] += z.BemessungDZ * gDZSatz[size_t(land)] / 100;
        }
    }
    if (g.diverses) {
        // Days, group, flag and Betrieb go to the quantity table, while the amounts of this group
        // go to the amount table. The number of children in Art 301 is the exception and stands
        // among the amounts.
        Q[280] += z.LohnsteuerTage;
        // A value of -1 is not a day count; adding it would falsify the total.
        if (z.SVTage != -1)
            Q[281] += z.SVTage;
        Q[282] += z.SVGruppe;
        Q[283] += einstellungszahl(z.Einstellungen, 31, 1);
        A[284] += z.Pendlerfreibetrag;
        A[285] += z.Freibetragsbescheid;
        // The contribution is a yearly figure, and adding it in each month would multiply it. An
        // employee without a row for month 12 therefore shows none.
        if (z.Monat == 12)
            A[286] += kirchenbeitrag;
        A[287] += z.Landarbeiterfreibetrag;
        Q[288] += z.Betrieb;
        A[289] += z.SVAuslandstaetigkeit;
        A[290] += z.SVSZAuslandstaetigkeit;
        A[291] += z.SVMindertBemessungLohnsteuerlfd;
        A[292] += z.SVausFreiemFuenftel;
        A[293] += z.SVAusKuendigungsentschaedigung;
        A[294] += z.SVAusPraemienUndUA;
        A[295] += z.SVLohnausgleich;
        A[296] += z.FuerSechstel;
        A[297] += z.AktuellesSechstel;
        A[298] += z.zuLohnNormaleSZ;
        A[299] += z.zuLohnFreiwilligeAbfindungen;
        A[300] += z.FreiesFuenftel;
        // Reads characters 72 and 73 together, so "02" gives 2.
        A[301] += einstellungszahl(z.Einstellungen, 72, 2);
    }
    // Running and special payments are combined into a single net figure.
    if (g.netto)
        A[450] += z.Netto + z.NettoSZ;
    return w;
}

} // namespace Artkatalog
