// The loader of the social-insurance values of a year: limits, rates, contribution groups,
// employment kinds, apprentice schedules and the fixed tables.
#include "payroll/basKrankenkassen.h"

#include "data/basDatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"

#include <QStringList>

namespace basKrankenkassen {

SVWerte gSVWerte;

namespace {

void ruecksetzen() { gSVWerte = SVWerte{}; }

// The lambda runs once while the program's globals are initialised and hands the reset to the
// context, so a context reset also empties the insurance values.
const bool registriert = [] {
    KontextRuecksetzerRegistrieren(&ruecksetzen);
    return true;
}();

// ---- the per-year table of limits ----------------------------------------------------------

struct Jahresgrenzen {
    int jahr;
    // In each row dgGrenze is one and a half times monat, rounded to cents: 349.01 × 1.5 = 523.515
    // is entered as 523.52. Keep that relation when adding a year. The three alv values are the
    // upper limits of the unemployment-insurance bands.
    double monat, tag, dgGrenze, hoechstTag, krankenschein, alv1, alv2, alv3;
};

// 2001 in Schilling. The sick-note fee of 2001 is the euro fee of 2002 in Schilling (3.63 € ×
// 13.7603 = 50 S); the reduction for low incomes exists only from 2008 (0 = no band).
constexpr Jahresgrenzen kGrenzen[] = {
    {2001, 4076, 23.76, 6114, 1480, 50, 0, 0, 0},
    {2002, 301.54, 23.76, 452.31, 109, 3.63, 0, 0, 0},
    {2003, 309.38, 23.76, 464.07, 112, 3.63, 0, 0, 0},
    {2004, 316.19, 24.28, 474.29, 115, 3.63, 0, 0, 0},
    {2005, 323.46, 24.84, 485.19, 121, 3.63, 0, 0, 0},
    {2006, 333.16, 25.59, 499.74, 125, 3.63, 0, 0, 0},
    {2007, 341.16, 26.2, 511.74, 128, 3.63, 0, 0, 0},
    {2008, 349.01, 26.8, 523.52, 131, 3.63, 1100, 1200, 1350},
    {2009, 357.74, 27.47, 536.61, 134, 3.63, 1128, 1230, 1384},
    {2010, 366.33, 28.13, 549.5, 137, 3.63, 1155, 1260, 1417},
};

// ---- contribution groups --------------------------------------------------------------------

struct Definition {
    int gruppe;
    int bisJahr;  // 0 = every year; otherwise this text up to that year
    int abJahr;   // 0 = every year; otherwise this text from that year
    const char* text;
};

// Each text has parts separated by '#', with fields separated by '<'. The first part holds up to
// six codes: the group itself, its variants at +100, +200 and +300, and two bonus codes written as
// code*group number. The second part lists the insurance branches whose rates are added up, each
// closed by '<'. The third starts with the health-insurance category, where empty means 0. Groups
// 27 and 39 have two rows with year limits that exclude each other, so just one of them applies in
// a given year.
constexpr Definition kDefinitionen[] = {
    {1, 0, 0, "A1<A2u<A2<A4u<H1*80<J1*81<#AV<KV<UV<PV<#0<<#"},
    {2, 0, 0, "A1a<A2au<A2a<A4au<H1a*82<J1a*83<#AV<KV<UV<PV<#0<<#"},
    {3, 0, 0, "A1l<A2lu<A2l<A4lu<H1l*84<J1l*85<#AV<KV<UV<PV<#1<<#"},
    {4, 0, 0, "A2<<<A4u<<<#KV<UV<PV<#0<<#"},
    {5, 0, 0, "A2l<A2lu<A2l<A4lu<<<#KV<UV<PV<#1<<<#"},
    {6, 0, 0, "A11l<A22u<A12l<A23u<<<#AV<KV<UV<#1<<<#"},
    {7, 0, 0, "A11<A12u<A12<A13u<<<#AV<KV<UV<#0<<<#"},
    {27, 2007, 0, "L2r<<<L4ru<<<#KV<UV<PV<#3<<<#"},
    {27, 0, 2008, "L1r<L2ru<L2r<L4ru<H1r*86<J1r*87<#AV<KV<UV<PV<#4<<<#"},
    {28, 0, 0, "L14<<<L14u<<<#UV<#<<<#"},
    {29, 0, 0, "N14<<<N14u<<<#UV<#<<<#"},
    {30, 0, 0, "D1<D2u<D2<D4u<X1*60<Y1*61<#AV<KV<UV<PV<#2<<#"},
    {31, 0, 0, "D1e<D2eu<D2e<D4eu<X1e*62<Y1e*63<#AV<KV<UV<PV<#0<<#"},
    {32, 0, 0, "D1p<D2pu<D2p<D4pu<X1p*64<Y1p*65<#AV<KV<UV<PV<#4<<#"},
    {33, 0, 0, "D2<<<D4u<<<#KV<UV<PV<#2<<#"},
    {34, 0, 0, "D2x<<<D4xu<<<#KV<UV<PV<#5<<#"},
    {35, 0, 0, "D2p<<<D4pu<<<#KV<UV<PV<#4<<#"},
    {36, 0, 0, "N21r<N22u<N22r<N23u<R21r*66<S21r*67<#AV<KV<UV<#2<<#"},
    {37, 0, 0, "N24<<<N24u<<<#UV<#<<<#"},
    {38, 0, 0, "M24<<<M24u<<<#UV<#<<<#"},
    {39, 2007, 0, "M2r<<<M4ru<<<#KV<UV<PV<#3<<<#"},
    {39, 0, 2008, "M1r<M2ru<M2r<M4ru<X1r*68<Y1r*69<#AV<KV<UV<PV<#4<<<#"},
    {47, 0, 0, "D8b<<<<<<#AV<PV<#<<<#"},
    {48, 0, 0, "D7b<<<<<<#PV<#<<<#"},
    {49, 0, 0, "D4b<<<<<<#KV<PV<#<<<#"},
    {50, 0, 0, "D3b<<<<<<#AV<KV<PV<#<<<#"},
    {90, 0, 0, "A8y<<<<<<#AV<PV<#<<<#"},
    {91, 0, 0, "A7y<<<<<<#PV<#<<<#"},
    {92, 0, 0, "A4y<<<<<<#KV<PV<#<<<#"},
    {93, 0, 0, "A3y<<<<<<#AV<KV<PV<#<<<#"},
    {94, 0, 0, "A8v<<<<<<#AV<PV<#<<<#"},
    {95, 0, 0, "A7v<<<<<<#PV<#<<<#"},
    {96, 0, 0, "A4v<<<<<<#KV<PV<#1<<<#"},
    {97, 0, 0, "A3v<<<<<<#AV<KV<PV<#1<<<#"},
};

struct KVSaetze {
    double gesamt;
    double dn;
    // Tells a category without a rate in the year from one whose rate is really zero; the numbers
    // may be used only when this is true.
    bool vorhanden;
};

// Health-insurance rates of a KV category (empty = 0) in the year.
KVSaetze kvSaetze(const QString& kategorie, int jahr)
{
    // Picks the table column by period: up to 2003, the year 2004, 2005 to 2007, and from 2008 on.
    // Years after 2010 therefore keep using the last column. Category 2 in 2004 gives 7.4 in
    // total, of which the employee pays 3.7.
    const int spalte = jahr <= 2003 ? 0 : jahr == 2004 ? 1 : jahr <= 2007 ? 2 : 3;
    static constexpr KVSaetze tabelle[6][4] = {
        {{7.6, 3.95, true}, {7.4, 3.9, true}, {7.5, 3.95, true}, {7.65, 3.95, true}},
        {{7.9, 3.95, true}, {7.4, 3.75, true}, {7.5, 3.8, true}, {7.65, 3.87, true}},
        {{6.9, 3.4, true}, {7.4, 3.7, true}, {7.5, 3.75, true}, {7.65, 3.82, true}},
        {{6.5, 3.25, true}, {7.0, 3.55, true}, {7.1, 3.6, true}, {7.25, 3.67, true}},
        {{9.1, 4.55, true}, {7.4, 3.75, true}, {7.5, 3.8, true}, {7.65, 3.87, true}},
        {{0, 0, false}, {0, 0, false}, {0, 0, false}, {7.65, 7.65, true}},
    };
    bool ok = true;
    // An empty category skips the conversion, which is why ok starts as true. Text that is no
    // number, or a number outside 0 to 5, must be turned away here, because kat indexes the table
    // directly below.
    const int kat = kategorie.isEmpty() ? 0 : kategorie.toInt(&ok);
    if (!ok || kat < 0 || kat > 5)
        return {0, 0, false};
    return tabelle[kat][spalte];
}

struct FesteGruppe {
    int gruppe;
    const char* code;
    double dn;
    double gesamt;
};

// These groups have fixed rates that do not depend on the year and get no variants at +100 to
// +300. Their numbers do not overlap with those the definitions fill, so neither table overwrites
// the other.
constexpr FesteGruppe kFesteGruppen[] = {
    {10, "A8x", 13.25, 28.8}, {11, "A7x", 10.25, 22.8}, {12, "A6x", 10.25, 24.2},
    {13, "A5x", 13.25, 30.2}, {14, "A2x", 14.2, 28.15}, {15, "A1x", 17.2, 34.15},
    {16, "A1y", 17.2, 37.8},  {17, "A8w", 13.25, 28.8}, {18, "A7w", 10.25, 22.8},
    {19, "A6w", 10.25, 24.2}, {20, "A5w", 13.25, 30.2}, {21, "A2w", 14.2, 28.15},
    {22, "A1w", 17.2, 34.15}, {23, "A1v", 17.2, 38.1},  {41, "D7a", 10.25, 22.8},
    {42, "D6a", 10.25, 24.2}, {43, "D5a", 13.25, 30.2}, {44, "D2a", 14.2, 28.15},
    {45, "D1a", 17.2, 34.15}, {46, "D1b", 17.2, 37.8},  {40, "N72", 0, 17.8},
};

void beitragsgruppenBilden(SVWerte& w, int jahr)
{
    // kinds of the groups: salaried 100, workers 1 (then the accident-only groups below)
    w.SVGruppeArt[0] = 100;
    // Sets a kind for every group first; the definition loop below then changes groups 28, 29, 37
    // and 38 to 2, so this loop has to run before it.
    for (int i = 1; i <= 99; ++i)
        w.SVGruppeArt[i] = (i >= 30 && i <= 79) ? 100 : 1;

    // single-contribution codes
    const struct { int index; const char* code; } einzel[] = {
        {400, "N99"}, {401, "N35"}, {402, "N45"}, {403, "N62"}, {404, "N72"}, {405, "N98"},
        {406, "A13"}, {407, "A13l"}, {409, "N74"}, {410, "N24"}, {411, "N14"}, {412, "M24"},
        {413, "L14"}, {420, "N24u"}, {421, "N14u"}, {422, "M24u"}, {423, "L14u"}, {431, "N64"},
    };
    for (const auto& e : einzel)
        w.Beitragsgruppe[e.index] = QString::fromLatin1(e.code);
    w.Beitragssatz[409] = 16.4;
    w.Beitragssatz[431] = 16.4;

    for (const auto& d : kDefinitionen) {
        // Both limits are inclusive. For group 27, 2007 still takes the row with L2r as its main
        // code, and 2008 takes the one with L1r.
        if (d.bisJahr && jahr > d.bisJahr)
            continue;
        if (d.abJahr && jahr < d.abJahr)
            continue;
        const int i = d.gruppe;
        if (i == 28 || i == 29 || i == 37 || i == 38)
            w.SVGruppeArt[i] = 2;
        // Reading the pieces with value() yields an empty string when a part or field is missing,
        // so a shorter text leaves codes blank instead of running past the list.
        const QStringList teile = QString::fromUtf8(d.text).split(QLatin1Char('#'));
        const QStringList codes = teile.value(0).split(QLatin1Char('<'));
        const QStringList zweige = teile.value(1).split(QLatin1Char('<'));
        const QStringList kategorie = teile.value(2).split(QLatin1Char('<'));
        // a definition limited to earlier years is skipped
        const int letztesJahr = kategorie.value(1).toInt();
        if (letztesJahr > 1999 && letztesJahr < jahr)
            continue;
        // Stores the first four codes at i, i + 100, i + 200 and i + 300. For group 4 that puts A2
        // at 4 and A4u at 304, while 104 and 204 stay empty.
        for (int k = 0; k < 4; ++k)
            w.Beitragsgruppe[i + 100 * k] = codes.value(k);

        double gesamt = 0;
        double dn = 0;
        bool mitAV = false;
        // Every branch list ends with '<', so the split produces an empty last piece; the loop
        // stops before it. Total and employee share grow together. Group 1 in 2008 adds 6 + 7.65 +
        // 1.4 + 22.8 = 37.85 in total and 3 + 3.95 + 10.25 = 17.2 for the employee; accident
        // insurance adds to the total alone, except in group 34.
        for (int z = 0; z + 1 < zweige.size(); ++z) {
            const QString& zweig = zweige[z];
            if (zweig == QLatin1String("AV")) {
                gesamt += 6;
                dn += 3;
                mitAV = true;
                w.BeitragsgruppeMitAV[i] = true;
            } else if (zweig == QLatin1String("KV")) {
                const KVSaetze kv = kvSaetze(kategorie.value(0), jahr);
                // Category 5 has rates only from 2008 on. In earlier years the branch adds
                // nothing, and the group's rate consists of its remaining branches.
                if (kv.vorhanden) {
                    gesamt += kv.gesamt;
                    dn += kv.dn;
                }
            } else if (zweig == QLatin1String("UV")) {
                gesamt += w.UVSatz;
                // In group 34 the employee's rate equals the total: accident insurance, the full
                // 22.8 and a category whose employee rate is the whole 7.65 make 31.85 on both
                // sides from 2008 on.
                if (i == 34)
                    dn += w.UVSatz;
            } else if (zweig == QLatin1String("PV")) {
                gesamt += 22.8;
                dn += i == 34 ? 22.8 : 10.25;
            }
        }
        w.BeitragssatzDN[i] = dn;
        w.Beitragssatz[i] = gesamt;
        // The variant at +100 leaves out the 6 points of unemployment insurance: group 1 in 2008
        // gives 37.85 - 6 = 31.85 at 101. Before 2004 this slot stays 0, and the loops further
        // down then derive no rate for +200 and +300 either.
        if (jahr >= 2004)
            w.Beitragssatz[i + 100] = mitAV ? gesamt - 6 : gesamt;

        // bonus codes: "code*index"; the first at the total less 1.5, the second less 3
        for (int b = 0; b < 2; ++b) {
            const QString feld = codes.value(4 + b);
            if (feld.isEmpty())
                continue;
            const QStringList bonus = feld.split(QLatin1Char('*'));
            const int n = bonus.value(1).toInt();
            // A field without '*' or with an unreadable number gives 0 and is skipped. The upper
            // bound keeps bonus groups out of the variant range that starts at 101.
            if (n <= 0 || n > 99)
                continue;
            w.Beitragsgruppe[n] = bonus.value(0);
            w.BeitragssatzDN[n] = dn;
            // The bonus lowers the total while the employee's rate stays that of the main group.
            // For group 1 in 2008, H1 at 80 gets 37.85 - 1.5 = 36.35 and J1 at 81 gets 34.85.
            w.Beitragssatz[n] = gesamt - (b == 0 ? 1.5 : 3);
            if (b == 1 && mitAV)
                w.BeitragsgruppeMitAV[n] = true;
        }
    }

    for (const auto& f : kFesteGruppen) {
        w.Beitragsgruppe[f.gruppe] = QString::fromLatin1(f.code);
        w.BeitragssatzDN[f.gruppe] = f.dn;
        w.Beitragssatz[f.gruppe] = f.gesamt;
    }

    for (int i = 10; i <= 16; ++i)
        w.SVGruppeLehrling[i] = 1;
    for (int i = 41; i <= 46; ++i)
        w.SVGruppeLehrling[i] = 1;
    for (int i = 17; i <= 22; ++i)
        w.SVGruppeLehrling[i] = 2;
    for (int i = 47; i <= 50; ++i)
        w.SVGruppeLehrling[i] = 2;
    for (int i = 90; i <= 97; ++i)
        w.SVGruppeLehrling[i] = 2;

    // variant 200 has the rate of variant 100; variant 300 that rate without accident insurance
    for (int i = 201; i <= 299; ++i)
        if (w.Beitragssatz[i - 100] != 0)
            w.Beitragssatz[i] = w.Beitragssatz[i - 100];
    // Reads the +100 slot filled by the definition loop, so it must come after it: 301 takes 101's
    // 31.85 less 1.4 and gets 30.45 for 2008. A source of 0 counts as not set and is passed over,
    // which avoids negative rates.
    for (int i = 301; i <= 399; ++i)
        if (w.Beitragssatz[i - 200] != 0)
            w.Beitragssatz[i] = w.Beitragssatz[i - 200] - w.UVSatz;
    // Sums and differences of decimal fractions leave tiny binary remainders. Rounding the derived
    // variants once at the end gives clean rates; the main groups up to 99 are not touched.
    for (int i = 101; i <= 399; ++i)
        if (w.Beitragssatz[i] != 0)
            w.Beitragssatz[i] = basLohn::Runden(w.Beitragssatz[i]);

    // Takes the rate of group 40 from the fixed table, so that table has to be written before this
    // line. Both codes get 17.8.
    w.Beitragssatz[403] = w.Beitragssatz[40];
    w.Beitragssatz[404] = w.Beitragssatz[40];
    w.Beitragssatz[405] = 1.53;
    w.Beitragssatz[406] = 7.6;
    w.Beitragssatz[407] = 7.6;
    // Code 406 follows the health-insurance steps: 7.6 up to 2003, 7.4 in 2004, 7.5 from 2005 to
    // 2007 and 7.65 from 2008 on, when an employee rate is entered as well.
    if (jahr == 2004) {
        w.Beitragssatz[406] = 7.4;
    } else if (jahr >= 2005 && jahr <= 2007) {
        w.Beitragssatz[406] = 7.5;
    } else if (jahr >= 2008) {
        w.Beitragssatz[406] = 7.65;
        w.BeitragssatzDNCode[406] = 3.95;
    }
    // Codes N24, N14, M24 and L14 carry accident insurance alone, so they take the year's UVSatz
    // directly and need it to be set before this function is called.
    for (int i = 410; i <= 413; ++i)
        w.Beitragssatz[i] = w.UVSatz;
}

// ---- employment kinds -----------------------------------------------------------------------

struct Beschaeftigungsart {
    int gruppe;
    const char* kennung;
    const char* weiblich;
    const char* maennlich;
    const char* beschreibung;
    // Empty entries are deliberate: they hold the place of a missing variant, so that a later code
    // keeps its column in the display line.
    QStringList codes;
    bool endTab;
};

QString zeileBilden(const QString& beschreibung, const QStringList& codes, bool endTab)
{
    QStringList felder{beschreibung};
    felder += codes;
    QString zeile;
    // Description and codes go through MitTab one after the other. The last field gets it only
    // when endTab is set, and empty codes are not dropped, so N24 with two blanks and N24u still
    // fills four code columns.
    for (int i = 0; i < felder.size(); ++i) {
        if (i + 1 == felder.size() && !endTab)
            zeile += felder[i];
        else
            zeile += basLohn::MitTab(felder[i]);
    }
    return zeile;
}

void beschaeftigungsartenBilden(SVWerte& w, int jahr)
{
    double grenze = w.GeringfuegigkeitsgrenzeMonat;
    // The limit becomes part of the descriptions for marginal employment, so the monthly limit
    // must already be filled in; a year without a limits row shows 0 here.
    const QString grenzeText = basLohn::BetragFormatieren(grenze);
    const QString geringfAngest = QStringLiteral("GERINGF. BESCH. ANGESTELLTE,  Bezug nicht höher als ")
                                  + grenzeText + QStringLiteral(" monatlich");
    const QString geringfArb = QStringLiteral("GERINGF. BESCH. ARBEITER,  Bezug nicht höher als ")
                               + grenzeText + QStringLiteral(" monatlich");
    // The two free-contract rows change code, identifier and column set with this switch. It has
    // to fall in the same year as the split of groups 27 and 39 in kDefinitionen, otherwise the
    // list would offer codes that the group table does not hold as the main code.
    const bool ab2008 = jahr > 2007;
    const char* freiAngest = "Angestellte mit FREIEM DIENSTVERTRAG, pauschale Satz";
    const char* freiArb = "Arbeiter mit FREIEM DIENSTVERTRAG, pauschaler Satz";

    const Beschaeftigungsart arten[] = {
        {30, "110100", "Angestellte  D1", "Angestellter D1",
         "ANGESTELLTE, auch Angestelltenlehrlinge (Automatik über Register \"Lehrlinge\")",
         {"D1", "D2u", "D2", "D4u", "X1", "Y1"}, false},
        {1, "110100", "Arbeiterin A1", "Arbeiter A1",
         "ARBEITER,  auch Arbeiterlehrlinge, (Automatik über Register \"Lehrlinge\")",
         {"A1", "A2u", "A2", "A4u", "H1", "J1"}, false},
        {1, "110110", "Bauarbeiterin A1/A13", "Bauarbeiter A1/A13",
         "BAUARBEITER mit Schlechtwetterregelung, (Abr.Diff. Schlechtw. unter A13)",
         {"A1", "A2u", "A2", "A4u", "H1", "J1"}, false},
        {30, "100100", "Gutsangestellte D1", "Gutsangestellter, D1",
         "GUTSANGESTELLTE, wie Angestellte D1, jedoch ohne WF und LKU anstatt AKU",
         {"D1", "D2u", "D2", "D4u", "X1", "Y1"}, false},
        {37, "000001", "geringf. Angest. N24", "geringf. Angest. N24", nullptr, {"N24", "", "", "N24u"}, true},
        {29, "000001", "geringf. Arbeiterin N14", "geringf. Arbeiter N14", nullptr, {"N14", "", "", "N14u"}, true},
        {3, "100100", "Landarbeiterin A1L", "Landarbeiter A1L",
         "LANDARBEITER, wie Arbeiter A1, jedoch kein WF und LKU anstatt AKU",
         {"A1L", "A2lu", "A2l", "A4lu", "H1l", "J1l"}, true},
        {4, "000000", "Hausbesorgerin A2", "Hausbesorger A2",
         "HAUSBESORGER, nicht arbeitslosenversichert (nur für Dienstverh. vor dem 1.7.2000!)",
         {"A2", "", "", "A4u"}, true},
        {30, "010100", "leitend. Angestellte D1", "leitend.Angestellter D1",
         "LEITENDER ANGEST., ohne AKU / IESG pflichtig", {"D1", "D2u", "D2", "D4u", "X1", "Y1"}, false},
        {32, "110100", "Angestellte D1P", "Angestellter D1P",
         "Angestellte D1p, z.B. Vertragsbedienstete der Länder und Gemeinden",
         {"D1p", "D2pu", "D2p", "D4pu", "X1p", "Y1p"}, false},
        {2, "110100", "Arbeiterin A1A", "Arbeiter A1A",
         "Arbeiter A1A, z.B. Arbeiter in Körperschaften öffentl. Rechts",
         {"A1A", "A2au", "A2a", "A4au", "H1a", "J1a"}, true},
        ab2008 ? Beschaeftigungsart{39, "100100", "Angestellte M1r", "Angestellter M1r", freiAngest,
                                    {"M1r", "M2ru", "M2r", "M4ru", "", "Y1r"}, true}
               : Beschaeftigungsart{39, "000000", "Angestellte M2r", "Angestellter M2R", freiAngest,
                                    {"M2r", "", "", "M4ru"}, true},
        ab2008 ? Beschaeftigungsart{27, "100100", "Arbeiterin L1r", "Arbeiter L1r", freiArb,
                                    {"L1r", "L2ru", "L2r", "L4ru", "", "J1r"}, true}
               : Beschaeftigungsart{27, "000000", "Arbeiterin L2r", "Arbeiter L2r", freiArb,
                                    {"L2r", "", "", "L4ru"}, true},
        {38, "000001", "Angestellte M24", "Angestellter M24",
         "Angestellte mit freiem Dienstvertrag, GERINGFÜGIG beschäftigt", {"M24", "", "", "M24u"}, true},
        {28, "000001", "Arbeiterin L14", "Arbeiter L14",
         "Arbeiter mit freiem Dienstvertrag, GERINGFÜGIG beschäftigt", {"L14", "", "", "L14u"}, true},
        {36, "010100", "Rechtsanw.Anw. N21R", "Rechtsanw.Anw. N21R",
         "RECHTSANWALTS- BERUFSANWÄRTER u. gleichgest.Personen, wenn dem AngG unterstellt",
         {"N21r", "N22u", "N22r", "N23u", "R21r", "S21r"}, false},
        {35, "000000", "Ferialp. bis 2005", "Ferialp. bis 2005", "FERIALPRAKTIKANTEN bis Jahr 2005", {"D2p"}, true},
        {35, "000000", "Vorstandsmitglied D2p", "Vorstandsmitglied D2p", "VORSTANDSMITGLIEDER bis Jahr 2006",
         {"D2p", "", "", "D4pu"}, true},
        {4, "110000", "A2", "A2", "ARBEITER, noch schulpflichtig, nicht arbeitslosenversichert", {"A2"}, true},
        {33, "110000", "D2", "D2", "ANGESTELLTE, noch schulpflichtig, nicht arbeitslosenversichert", {"D2"}, false},
        {0, "000000", "andere Krankenkasse", "andere Krankenkasse", "KEINE SV, weil andere Krankenkasse", {}, false},
        {0, "000000", "Pensionistin", "Pensionist",
         "FIRMENPENSIONISTEN, SV, DB, DZ, KSt-frei, lohnsteuerpflichtig", {}, false},
        {0, "000000", "wes.bet.Geschäftsf.", "wes.bet.Geschäftsf.",
         "wesentlich bet.Geschäftsführer, DB/DZ/KSt.-pfl. (nur Bemessung unter Gehalt eingeben!)", {}, false},
        {6, "100100", "Erntehelfer Ldw.", "Erntehelfer Ldw.",
         "ERNTEHELFER in der Landwirtschaft, Ausländer mit max. 6 wöch. Beschäftigungsbew.",
         {"A11l", "A22u", "A12l", "A23u"}, false},
        {31, "110100", "Angest. D1E", "Angest. D1E",
         "ANGESTELLTE, deren Beschäftigungsverhältnis nicht nach dem AngG geregelt ist",
         {"D1e", "D2eu", "D2e", "D4eu", "X1e", "Y1e"}, false},
        {5, "100000", "Jugendl. A2L", "Jugendl. A2L",
         "SCHULPFLICHTIGE ARBEITER in land- u.forstwirtschaftl. Betrieben", {"A2l"}, false},
        {7, "100100", "Erntehelfer Gew.", "Erntehelfer Gew.",
         "ERNTEHELFER in gewerbl. Betrieben, Ausländer mit max. 6 wöch. Beschäftigungsbew.",
         {"A11", "A12u", "A12", "A13u"}, false},
        {34, "000000", "Vorstandsmitglied D2x (ab 2007)", "Vorstandsmitglied D2x", "VORSTANDSMITGLIEDER",
         {"D2x", "", "", "D4xu"}, true},
    };
    // The position in this list is the row's number everywhere else, and the count is written as
    // 28 at the end of the function. The check stops the build when a row is added or removed
    // without adjusting that number.
    static_assert(std::size(arten) == 28);

    int r = 0;
    for (const auto& a : arten) {
        ++r;
        QString beschreibung;
        // Rows 5 and 6 have no description of their own in the list and get the texts with the
        // monthly limit instead. They are found by position, so a row inserted before them would
        // give the limit text to the wrong kinds.
        if (r == 5)
            beschreibung = geringfAngest;
        else if (r == 6)
            beschreibung = geringfArb;
        else
            beschreibung = QString::fromUtf8(a.beschreibung);
        w.SVGruppenZeile[r] = zeileBilden(beschreibung, a.codes, a.endTab);
        // Number 0 marks the kinds without a contribution group, such as another health insurer,
        // company pensioners and managing directors with a substantial holding.
        w.SVGruppenNummer[r] = a.gruppe;
        w.SVGruppenKennung[r] = QString::fromLatin1(a.kennung);
        w.SVGruppenBezeichnung(r, 0) = QString::fromUtf8(a.weiblich);
        w.SVGruppenBezeichnung(r, 1) = QString::fromUtf8(a.maennlich);
    }
    w.SVGruppenAnzahl = 28;
}

void lehrlingsplaeneFuellen(SVWerte& w)
{
    // The five texts go to columns 1 to 5; column 0 of a plan row is left alone. That is why the
    // text index is one lower than the column.
    auto setze = [](Lehrlingsplan& plan, int zeile, std::array<const char*, 5> texte) {
        for (int l = 1; l <= 5; ++l)
            plan[zeile][l] = QString::fromLatin1(texte[l - 1]);
    };
    // A text has two parts, each closed by '#', built from count*group pairs joined with '+'. In
    // every plan the counts of both parts add up to the same number: 24, 30, 36, 42 and 48 for
    // columns 1 to 5. The first text shows it with 12 + 12 on either side. A change to a count
    // must keep both sums equal.
    setze(w.LehrlingsgruppenA, 0,
          {"12*13+12*11#12*90+12*91#", "6*15+6*13+6*12+12*11#6*93+6*90+18*91#",
           "12*15+12*12+12*11#12*93+24*91#", "6*16+6*15+6*14+12*12+12*11#12*93+6*92+24*91#",
           "12*16+12*14+12*12+12*11#12*93+12*92+24*91#"});
    setze(w.LehrlingsgruppenA, 1,
          {"12*13+12*10#24*90#", "6*15+12*13+12*10#6*93+24*90#", "12*15+12*13+12*10#12*93+24*90#",
           "6*16+12*15+12*13+12*10#18*93+24*90#", "12*16+12*15+12*13+12*10#24*93+24*90#"});
    // Plan B has row 0 only, whereas A and C also fill row 1. Its groups are 41 to 46 in the first
    // part and 47 to 50 in the second.
    setze(w.LehrlingsgruppenB, 0,
          {"12*43+12*41#12*47+12*48#", "6*45+6*43+6*42+12*41#6*50+6*47+18*48#",
           "12*45+12*42+12*41#12*50+24*48#", "6*46+6*45+6*44+12*42+12*41#12*50+6*49+24*48#",
           "12*46+12*44+12*42+12*41#12*50+12*49+24*48#"});
    setze(w.LehrlingsgruppenC, 0,
          {"12*20+12*18#12*94+12*95#", "6*22+6*20+6*19+12*18#6*97+6*94+18*95#",
           "12*22+12*19+12*18#12*97+24*95#", "6*23+6*22+6*21+12*19+12*18#12*97+6*96+24*95#",
           "12*23+12*21+12*19+12*18#12*97+12*96+24*95#"});
    setze(w.LehrlingsgruppenC, 1,
          {"12*20+12*17#24*94#", "6*22+12*20+12*17#6*97+24*94#", "12*22+12*20+12*17#12*97+24*94#",
           "6*23+12*22+12*20+12*17#18*97+24*94#", "12*23+12*22+12*20+12*17#24*97+24*94#"});
}

void festeTabellenFuellen(SVWerte& w)
{
    const struct { int gruppe; const char* klasse; const char* version; int laenge; } klassen[] = {
        {0, "VM", "10", 1400}, {1, "BN", "09", 1300}, {2, "BG", "08", 450},  {3, "AK", "04", 1210},
        {4, "AW", "05", 1050}, {5, "FH", "02", 850},  {6, "LF", "09", 1000}, {10, "MA", "04", 450},
        {11, "AD", "02", 300}, {13, "SM", "02", 800},
    };
    // The group numbers have gaps: 7, 8, 9 and 12 are not in the list, so their class, version and
    // record length keep their initial values.
    for (const auto& k : klassen) {
        w.EldaKlasse[k.gruppe] = QString::fromLatin1(k.klasse);
        w.EldaVersion[k.gruppe] = QString::fromLatin1(k.version);
        w.EldaSatzlaenge[k.gruppe] = k.laenge;
    }

    const char* kassen[] = {"Wiener", "Niederösterreichische", "Burgenländische",
                            "Oberösterreichische", "Steiermärkische", "Kärntner",
                            "Salzburger", "Tiroler", "Vorarlberger"};
    // The nine names lie at 11 to 19 in the order of the list, so the order is part of the data:
    // 11 is Wiener and 19 is Vorarlberger.
    for (int i = 0; i < 9; ++i)
        w.KrankenkassenName[11 + i] = QString::fromUtf8(kassen[i]);

    const char* gruende[] = {
        "Kündigung durch den Dienstgeber", "Kündigung durch den Dienstnehmer",
        "Einvernehmliche Lösung", "Zeitablauf", "Berechtigter vorzeitiger Austritt",
        "Fristlose Entlassung", "Karenzurlaub nach MSchG/VKG", "Präsenzdienstleistung im Bundesheer",
        "Zivildienst", "Pragmatisierung", "Länger als 1 Monat währender unbez. Urlaub", "Ummeldung",
        "Tod des Dienstnehmers", "Änderung der SV-Pflicht", "Truppenübung", "Pensionierung",
        "Ende freier Dienstvertrag", "Enthebung von der Gerichtspraxis",
        "Unterbrechung der Gerichtspraxis", "Entlassung aus der Bundesbetreuung",
        "Künd. d. Teilzeitbesch. während KU od. VKG", "Unberechtigter vorzeitiger Austritt",
        "Bildungskarenz", "Vorzeitiger Austritt gem. §25 KO",
        "Kündigung durch Masseverwalter gem. §25 KO", "Kündigung durch Dienstnehmer gem. §20c AO",
        "Kündigung durch Dienstgeber gem. §20c AO", "derzeit nicht belegt",
        "SV-Ende freier Dienstvertrag aufrecht",
    };
    // Reasons are numbered from 1, hence the shift by one. The entry for the unassigned number 28
    // must stay, or the last reason would move from 29 to 28. The bound 29 has to match the length
    // of the list.
    for (int i = 0; i < 29; ++i)
        w.Austrittsgruende[i + 1] = QString::fromUtf8(gruende[i]);
}

} // namespace

SVWerte SVWerteFuerJahr(int jahr)
{
    SVWerte w;
    festeTabellenFuellen(w);

    // a year outside 2001 to 2010 has no limits (0), but the daily limit
    w.GeringfuegigkeitsgrenzeTag = 23.76;
    // Scans for the row of exactly this year. The limits have to be in place before the employment
    // kinds are built, because their texts print the monthly limit.
    for (const auto& g : kGrenzen) {
        if (g.jahr != jahr)
            continue;
        w.GeringfuegigkeitsgrenzeMonat = g.monat;
        w.GeringfuegigkeitsgrenzeTag = g.tag;
        w.GrenzeGeringfuegigDG = g.dgGrenze;
        w.HoechstbeitragsgrundlageTag = g.hoechstTag;
        w.Krankenscheingebuehr = g.krankenschein;
        w.ALVMinderungGrenze1 = g.alv1;
        w.ALVMinderungGrenze2 = g.alv2;
        w.ALVMinderungGrenze3 = g.alv3;
    }

    // Set ahead of the group tables, which add this rate to every group with accident insurance
    // and subtract it again for the +300 variants. Setting it later would leave it out of all
    // those rates.
    w.UVSatz = 1.4;
    w.KUSatz = 0.5;
    w.LKSatz = 0.75;
    w.NBSatz = 2.0;
    w.IESGSatz = jahr <= 2007 ? 0.7 : 0.55;
    // Position 0 is a rate of zero, so an index of 0 means no contribution; here and in the next
    // table, position 2 is twice position 1.
    w.WohnbaufoerderungSatz = {0, 0.5, 1.0};
    w.SchlechtwetterSatz = {0, 0.7, 1.4};
    w.ProzentsatzN44 = 1.9;
    // Copied from the rates above rather than typed again, so these two follow a change there,
    // provided the assignments stay in this order.
    w.ProzentsatzN63 = w.UVSatz;
    w.ProzentsatzN69 = w.WohnbaufoerderungSatz[1];
    w.ProzentsatzN97 = 2.5;
    w.EcardGebuehr = 10.0;

    beitragsgruppenBilden(w, jahr);
    beschaeftigungsartenBilden(w, jahr);
    lehrlingsplaeneFuellen(w);
    return w;
}

// Assigns a freshly built object, so nothing of a previously loaded year remains. gAbrechnungsjahr
// must be set beforehand.
void SVWerteLaden() { gSVWerte = SVWerteFuerJahr(gAbrechnungsjahr); }

MeldungsklasseDaten Meldungsklasse(int gruppe)
{
    // Numbers outside 0 to 13 return an empty record instead of reading past the tables. A gap
    // inside the range, such as 7, returns whatever initial values the tables hold.
    if (gruppe < 0 || gruppe > 13)
        return {};
    return {gEldaKlasse[gruppe], gEldaVersion[gruppe], gEldaSatzlaenge[gruppe]};
}

bool IstGruppeOhneLohnsteuer(int svGruppe)
{
    if (svGruppe < 0 || svGruppe > 431)
        return false;
    // The answer depends on the loaded year, because it is found through the code and not the
    // number. With 2007 loaded, group 39 holds M2r and matches; with 2008 it holds M1r and does
    // not, while 239 then carries M2r. Case is ignored since the tables write the last letter in
    // lower case.
    const QString& code = gBeitragsgruppe[svGruppe];
    return code.compare(QLatin1String("M2R"), Qt::CaseInsensitive) == 0
           || code.compare(QLatin1String("L2R"), Qt::CaseInsensitive) == 0;
}

void OrdnerAnlageVerbinden()
{
    basDatenbanken::SVGruppenQuelleSetzen([] {
        // Loads the values on each call of this source, so the list fits the current accounting
        // year even if nothing was loaded before. As a side effect it replaces the global values.
        SVWerteLaden();
        std::vector<basDatenbanken::MusterSVGruppe> gruppen;
        // Rows count from 1, as in the list of employment kinds; row 0 is not handed over.
        for (int r = 1; r <= gSVGruppenAnzahl; ++r)
            gruppen.push_back({gSVGruppenNummer[r], gSVGruppenKennung[r], gSVGruppenBezeichnung[r + 31]});
        return gruppen;
    });
}

} // namespace basKrankenkassen
