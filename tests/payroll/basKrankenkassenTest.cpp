/*
 * Checks the social insurance values that SVWerteLaden puts into global tables for a payroll year:
 * limits, fees, contribution rates and codes, employment kinds, apprentice schedules and fixed
 * name lists. Each test loads a year through laden and then reads the globals. The tables are
 * linked by index: an employment kind leads to a group number, and that number finds code, total
 * rate and employee share, with age variants at 100, 200 and 300 above it. Because the globals
 * persist, other tests load years over each other or reset the context.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"

using namespace basKrankenkassen;

namespace {

class SVWerteTest : public orvtest::OrvTest {
protected:
    void laden(int jahr)
    {
        gAbrechnungsjahr = int16_t(jahr);
        SVWerteLaden();
    }
};

// Tolerance for rates, which need not be exact in binary when they are added up from parts.
constexpr double kGenau = 1e-9;

} // namespace

TEST_F(SVWerteTest, LimitsAndFeesOfEveryYear)
{
    // dg is one and a half times monat, rounded to cents: 366.33 × 1.5 = 549.495, so 549.5 in
    // 2010. The three alv limits are 0 before 2008.
    struct Jahr { int jahr; double monat, tag, dg, hoechst, kschein, alv1, alv2, alv3, iesg; };
    const Jahr jahre[] = {
        // 2001 in Schilling; its sick-note fee is the euro fee in Schilling (3.63 × 13.7603)
        {2001, 4076, 23.76, 6114, 1480, 50, 0, 0, 0, 0.7},
        {2002, 301.54, 23.76, 452.31, 109, 3.63, 0, 0, 0, 0.7},
        {2003, 309.38, 23.76, 464.07, 112, 3.63, 0, 0, 0, 0.7},
        {2004, 316.19, 24.28, 474.29, 115, 3.63, 0, 0, 0, 0.7},
        {2005, 323.46, 24.84, 485.19, 121, 3.63, 0, 0, 0, 0.7},
        {2006, 333.16, 25.59, 499.74, 125, 3.63, 0, 0, 0, 0.7},
        {2007, 341.16, 26.2, 511.74, 128, 3.63, 0, 0, 0, 0.7},
        {2008, 349.01, 26.8, 523.52, 131, 3.63, 1100, 1200, 1350, 0.55},
        {2009, 357.74, 27.47, 536.61, 134, 3.63, 1128, 1230, 1384, 0.55},
        {2010, 366.33, 28.13, 549.5, 137, 3.63, 1155, 1260, 1417, 0.55},
    };
    for (const auto& j : jahre) {
        laden(j.jahr);
        SCOPED_TRACE(j.jahr);
        EXPECT_DOUBLE_EQ(gGeringfuegigkeitsgrenzeMonat, j.monat);
        EXPECT_DOUBLE_EQ(gGeringfuegigkeitsgrenzeTag, j.tag);
        EXPECT_DOUBLE_EQ(gGrenzeGeringfuegigDG, j.dg);
        EXPECT_DOUBLE_EQ(gHoechstbeitragsgrundlageTag, j.hoechst);
        EXPECT_DOUBLE_EQ(gKrankenscheingebuehr, j.kschein);
        EXPECT_DOUBLE_EQ(gALVMinderungGrenze1, j.alv1);
        EXPECT_DOUBLE_EQ(gALVMinderungGrenze2, j.alv2);
        EXPECT_DOUBLE_EQ(gALVMinderungGrenze3, j.alv3);
        EXPECT_DOUBLE_EQ(gIESGSatz, j.iesg);
        // From here on the values are the same in every year of the table, so they stand as
        // constants and not as columns.
        EXPECT_DOUBLE_EQ(gUVSatz, 1.4);
        EXPECT_DOUBLE_EQ(gKUSatz, 0.5);
        EXPECT_DOUBLE_EQ(gLKSatz, 0.75);
        EXPECT_DOUBLE_EQ(gNBSatz, 2.0);
        // Slot 2 is twice slot 1, here and in the bad-weather rate below.
        EXPECT_DOUBLE_EQ(gWohnbaufoerderungSatz[1], 0.5);
        EXPECT_DOUBLE_EQ(gWohnbaufoerderungSatz[2], 1.0);
        EXPECT_DOUBLE_EQ(gSchlechtwetterSatz[1], 0.7);
        EXPECT_DOUBLE_EQ(gSchlechtwetterSatz[2], 1.4);
        EXPECT_DOUBLE_EQ(gProzentsatzN44, 1.9);
        EXPECT_DOUBLE_EQ(gProzentsatzN63, 1.4);
        EXPECT_DOUBLE_EQ(gProzentsatzN69, 0.5);
        EXPECT_DOUBLE_EQ(gProzentsatzN97, 2.5);
        EXPECT_DOUBLE_EQ(gEcardGebuehr, 10.0);
    }
}

TEST_F(SVWerteTest, LoadingAYearAfterAnotherGivesTheValuesOfThatYearAlone)
{
    // 100 ordered pairs, among them steps back in time. Comparing the whole structure also catches
    // a field that a year forgets to set.
    for (int a = 2001; a <= 2010; ++a)
        for (int b = 2001; b <= 2010; ++b) {
            laden(a);
            laden(b);
            EXPECT_TRUE(gSVWerte == SVWerteFuerJahr(b)) << a << " then " << b;
        }
    // the reduction limits of 2010 do not survive into 2007
    laden(2010);
    // 2010 has limits of 1155 and 1417, so a loader that writes limits just for years that have
    // them would leave those here.
    laden(2007);
    EXPECT_EQ(gALVMinderungGrenze1, 0);
    EXPECT_EQ(gALVMinderungGrenze3, 0);
    // nor do the kinds 12 and 13 of 2008
    laden(2008);
    laden(2007);
    // In 2008 the kind has flags set, so zeros here show that the loader wrote them back.
    EXPECT_EQ(gSVGruppenKennung[12], "000000");
}

TEST_F(SVWerteTest, RatesOfTheContributionGroupsByYear)
{
    // gesamt is the total rate in percent, dn the employee's part of it, and mitAV tells whether
    // the group includes unemployment insurance.
    struct Satz { int jahr; int index; const char* code; double gesamt; double dn; bool mitAV; };
    // Bonus groups lower the total and leave the employee's part alone: in 2010 group 1 has 37.85,
    // group 80 has 36.35 and group 81 has 34.85, each with 17.2 for the employee. In group 34 both
    // columns are equal because the employee carries everything; the health insurance of 2008 adds
    // 7.65, so 24.2 becomes 31.85.
    const Satz saetze[] = {
        // group 1, health category 0
        {2001, 1, "A1", 37.8, 17.2, true}, {2003, 1, "A1", 37.8, 17.2, true},
        {2004, 1, "A1", 37.6, 17.15, true}, {2006, 1, "A1", 37.7, 17.2, true},
        {2010, 1, "A1", 37.85, 17.2, true},
        {2010, 80, "H1", 36.35, 17.2, false}, {2010, 81, "J1", 34.85, 17.2, true},
        // group 30, health category 2
        {2003, 30, "D1", 37.1, 16.65, true}, {2004, 30, "D1", 37.6, 16.95, true},
        {2007, 30, "D1", 37.7, 17.0, true}, {2008, 30, "D1", 37.85, 17.07, true},
        {2008, 60, "X1", 36.35, 17.07, false}, {2008, 61, "Y1", 34.85, 17.07, true},
        // group 34: employee carries UV and PV; health insurance only from 2008 (category 5)
        {2007, 34, "D2x", 24.2, 24.2, false}, {2008, 34, "D2x", 31.85, 31.85, false},
        // free employment contracts
        {2006, 27, "L2r", 31.3, 13.85, false}, {2006, 39, "M2r", 31.3, 13.85, false},
        {2008, 27, "L1r", 37.85, 17.12, true}, {2008, 39, "M1r", 37.85, 17.12, true},
        {2008, 86, "H1r", 36.35, 17.12, false}, {2008, 87, "J1r", 34.85, 17.12, true},
        {2008, 68, "X1r", 36.35, 17.12, false}, {2008, 69, "Y1r", 34.85, 17.12, true},
        // accident insurance only
        {2010, 28, "L14", 1.4, 0, false}, {2010, 29, "N14", 1.4, 0, false},
        {2010, 37, "N24", 1.4, 0, false}, {2010, 38, "M24", 1.4, 0, false},
        // fixed groups
        {2010, 10, "A8x", 28.8, 13.25, false}, {2010, 16, "A1y", 37.8, 17.2, false},
        {2010, 23, "A1v", 38.1, 17.2, false}, {2010, 40, "N72", 17.8, 0, false},
        {2010, 46, "D1b", 37.8, 17.2, false},
        // apprentice groups of the definitions
        {2010, 47, "D8b", 28.8, 13.25, true}, {2010, 93, "A3y", 36.45, 17.2, true},
    };
    for (const auto& s : saetze) {
        // Each row loads its own year, so the rows can stand in any order.
        laden(s.jahr);
        SCOPED_TRACE(testing::Message() << s.jahr << " index " << s.index);
        EXPECT_EQ(gBeitragsgruppe[s.index], QString::fromLatin1(s.code));
        EXPECT_NEAR(gBeitragssatz[s.index], s.gesamt, kGenau);
        EXPECT_NEAR(gBeitragssatzDN[s.index], s.dn, kGenau);
        EXPECT_EQ(gBeitragsgruppeMitAV[s.index], s.mitAV);
    }
}

TEST_F(SVWerteTest, VariantsByAge)
{
    laden(2010);
    // The variants drop parts of the contribution. From 37.85, variants 100 and 200 lose 6 points
    // and have 31.85; variant 300 also loses the 1.4 of accident insurance and has 30.45.
    EXPECT_EQ(gBeitragsgruppe[101], "A2u");
    EXPECT_EQ(gBeitragsgruppe[201], "A2");
    EXPECT_EQ(gBeitragsgruppe[301], "A4u");
    EXPECT_DOUBLE_EQ(gBeitragssatz[101], 31.85);
    EXPECT_DOUBLE_EQ(gBeitragssatz[201], 31.85);
    EXPECT_DOUBLE_EQ(gBeitragssatz[301], 30.45);
    // group 4 without unemployment insurance: no code at 104 but the group's rate
    EXPECT_EQ(gBeitragsgruppe[104], "");
    // A rate without a code is intended here, so an empty code must not be read as a rate of 0.
    EXPECT_DOUBLE_EQ(gBeitragssatz[104], 31.85);
    EXPECT_EQ(gBeitragsgruppe[304], "A4u");
    EXPECT_DOUBLE_EQ(gBeitragssatz[304], 30.45);
    // fixed groups have no variants
    EXPECT_EQ(gBeitragssatz[140], 0);
    EXPECT_EQ(gBeitragssatz[340], 0);

    laden(2004);
    // The same steps in 2004: 37.6 less 6 less 1.4 gives 30.2.
    EXPECT_DOUBLE_EQ(gBeitragssatz[301], 30.2);

    // up to 2003 the variants have codes but no rate
    laden(2003);
    EXPECT_EQ(gBeitragsgruppe[130], "D2u");
    EXPECT_EQ(gBeitragsgruppe[230], "D2");
    EXPECT_EQ(gBeitragsgruppe[330], "D4u");
    // The reverse of index 104: a code is present but its rate is 0, so the code alone does not
    // show that a rate exists.
    EXPECT_EQ(gBeitragssatz[130], 0);
    EXPECT_EQ(gBeitragssatz[230], 0);
    EXPECT_EQ(gBeitragssatz[330], 0);
}

TEST_F(SVWerteTest, SingleContributionCodes)
{
    struct Code { int jahr; int index; const char* code; double gesamt; double dn; };
    // From index 400 on the tables hold single codes instead of groups. Index 406 follows the
    // health insurance rate by year and has an employee share in 2008 but none before. Index 408
    // is a gap, with an empty code and rates of 0.
    const Code codes[] = {
        {2010, 400, "N99", 0, 0},    {2010, 403, "N62", 17.8, 0}, {2010, 404, "N72", 17.8, 0},
        {2010, 405, "N98", 1.53, 0}, {2003, 406, "A13", 7.6, 0},  {2004, 406, "A13", 7.4, 0},
        {2007, 406, "A13", 7.5, 0},  {2008, 406, "A13", 7.65, 3.95}, {2008, 407, "A13l", 7.6, 0},
        {2010, 409, "N74", 16.4, 0}, {2010, 410, "N24", 1.4, 0}, {2010, 413, "L14", 1.4, 0},
        {2010, 423, "L14u", 0, 0},   {2010, 431, "N64", 16.4, 0}, {2010, 408, "", 0, 0},
    };
    for (const auto& c : codes) {
        laden(c.jahr);
        SCOPED_TRACE(testing::Message() << c.jahr << " index " << c.index);
        EXPECT_EQ(gBeitragsgruppe[c.index], QString::fromLatin1(c.code));
        EXPECT_NEAR(gBeitragssatz[c.index], c.gesamt, kGenau);
        // The employee share of a single code is in a table of its own, not in gBeitragssatzDN,
        // which the group test reads.
        EXPECT_NEAR(gBeitragssatzDNCode[c.index], c.dn, kGenau);
    }
}

TEST_F(SVWerteTest, KindsAndApprenticeMarksOfTheGroups)
{
    laden(2009);
    // art is 1 for workers, 100 for salaried staff and 2 for groups with accident insurance alone.
    struct Fall { int gruppe; int art; int lehrling; };
    // The rows sit on the edges where a value changes, such as 16 and 17 or 46 and 47. Group 23
    // has mark 0 although IstLehrlingsgruppe accepts it, so the mark and that function cannot
    // replace each other.
    const Fall faelle[] = {
        {0, 100, 0},  {1, 1, 0},   {10, 1, 1},  {16, 1, 1},  {17, 1, 2},  {22, 1, 2},
        {23, 1, 0},   {28, 2, 0},  {29, 2, 0},  {30, 100, 0}, {37, 2, 0}, {38, 2, 0},
        {41, 100, 1}, {46, 100, 1}, {47, 100, 2}, {50, 100, 2}, {79, 100, 0}, {80, 1, 0},
        {90, 1, 2},   {97, 1, 2},  {99, 1, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(gSVGruppeArt[f.gruppe], f.art) << f.gruppe;
        EXPECT_EQ(gSVGruppeLehrling[f.gruppe], f.lehrling) << f.gruppe;
    }
}

TEST_F(SVWerteTest, ContributionGroupsWithoutWageTaxCompareWithoutCase)
{
    laden(2007);
    // The answer depends on the code loaded at the index, not on the number: 39 is "M2r" in 2007
    // and "M1r" in 2008, and the result changes with it. A caller must therefore have loaded the
    // right year.
    EXPECT_TRUE(IstGruppeOhneLohnsteuer(39));  // "M2r"
    EXPECT_TRUE(IstGruppeOhneLohnsteuer(27));  // "L2r"
    EXPECT_FALSE(IstGruppeOhneLohnsteuer(30));
    laden(2008);
    EXPECT_FALSE(IstGruppeOhneLohnsteuer(39));  // "M1r"
    EXPECT_TRUE(IstGruppeOhneLohnsteuer(239));  // "M2r" is the age variant from 2008
}

TEST_F(SVWerteTest, FixedTables)
{
    laden(2006);
    // The index is the fund's number, so the names start at 11 and slot 10 is empty.
    EXPECT_EQ(gKrankenkassenName[15], "Steiermärkische");
    EXPECT_EQ(gKrankenkassenName[11], "Wiener");
    EXPECT_EQ(gKrankenkassenName[19], "Vorarlberger");
    EXPECT_EQ(gKrankenkassenName[10], "");
    EXPECT_EQ(gAustrittsgruende[0], "");
    EXPECT_EQ(gAustrittsgruende[1], "Kündigung durch den Dienstgeber");
    EXPECT_EQ(gAustrittsgruende[24], "Vorzeitiger Austritt gem. §25 KO");
    EXPECT_EQ(gAustrittsgruende[28], "derzeit nicht belegt");
    EXPECT_EQ(gAustrittsgruende[29], "SV-Ende freier Dienstvertrag aufrecht");

    struct Klasse { int gruppe; const char* code; const char* version; int laenge; };
    // Gaps such as 7 and 9 and numbers outside the range, here -1 and 14, give empty texts and
    // length 0.
    const Klasse klassen[] = {
        {0, "VM", "10", 1400}, {1, "BN", "09", 1300}, {2, "BG", "08", 450}, {3, "AK", "04", 1210},
        {4, "AW", "05", 1050}, {5, "FH", "02", 850},  {6, "LF", "09", 1000}, {7, "", "", 0},
        {9, "", "", 0},        {10, "MA", "04", 450}, {11, "AD", "02", 300}, {12, "", "", 0},
        {13, "SM", "02", 800}, {14, "", "", 0},       {-1, "", "", 0},
    };
    for (const auto& k : klassen) {
        const MeldungsklasseDaten m = Meldungsklasse(k.gruppe);
        EXPECT_EQ(m.Klasse, k.code) << k.gruppe;
        EXPECT_EQ(m.Version, k.version) << k.gruppe;
        EXPECT_EQ(m.Satzlaenge, k.laenge) << k.gruppe;
        // -1 and 14 are valid arguments for the function but not for the table, so the table is
        // read within 0 to 13 only.
        if (k.gruppe >= 0 && k.gruppe <= 13) {
            EXPECT_EQ(gEldaSatzlaenge[k.gruppe], k.laenge);
        }
    }
}

TEST_F(SVWerteTest, EmploymentKindList)
{
    laden(2010);
    // Kinds are counted from 1, so 28 is the last one and slots 0 and 29 are empty.
    EXPECT_EQ(gSVGruppenAnzahl, 28);
    // The monthly limit of the loaded year is written into the text, with a decimal comma. After
    // the text come the codes, divided by tabs; an empty column holds its place, so N24u remains
    // in the column of variant 300.
    EXPECT_EQ(gSVGruppenZeile[5],
              "GERINGF. BESCH. ANGESTELLTE,  Bezug nicht höher als 366,33 monatlich\tN24\t\t\tN24u\t");
    EXPECT_TRUE(gSVGruppenZeile[6].startsWith("GERINGF. BESCH. ARBEITER,  Bezug nicht höher als 366,33 monatlich\t"));
    // The columns are the group, its variants 100, 200 and 300, and its two bonus groups. For
    // group 30 they are the codes at 30, 130, 230, 330, 60 and 61.
    EXPECT_EQ(gSVGruppenZeile[1],
              "ANGESTELLTE, auch Angestelltenlehrlinge (Automatik über Register \"Lehrlinge\")"
              "\tD1\tD2u\tD2\tD4u\tX1\tY1");
    EXPECT_TRUE(gSVGruppenZeile[7].endsWith("\tA1L\tA2lu\tA2l\tA4lu\tH1l\tJ1l\t"));
    EXPECT_EQ(gSVGruppenZeile[21], "KEINE SV, weil andere Krankenkasse");
    EXPECT_EQ(gSVGruppenZeile[17], "FERIALPRAKTIKANTEN bis Jahr 2005\tD2p\t");
    EXPECT_EQ(gSVGruppenZeile[20], "ANGESTELLTE, noch schulpflichtig, nicht arbeitslosenversichert\tD2");
    // The second index is 0 for the female and 1 for the male form.
    EXPECT_EQ(gSVGruppenBezeichnung(22, 0), "Pensionistin");
    EXPECT_EQ(gSVGruppenBezeichnung(22, 1), "Pensionist");
    EXPECT_EQ(gSVGruppenBezeichnung[22], "Pensionistin");
    // The same table read as one row: the male forms follow after 31 slots, so kind 22 is at 22 +
    // 31 = 53.
    EXPECT_EQ(gSVGruppenBezeichnung[22 + 31], "Pensionist");
    EXPECT_EQ(gSVGruppenBezeichnung(0, 0), "");
    EXPECT_EQ(gSVGruppenZeile[29], "");

    // the list rows as the new folder's sample employees take them
    struct Zeile { int art; int gruppe; const char* kennung; const char* maennlich; };
    // gruppe is the index into the rate tables: kind 5 leads to group 37 with code N24. Several
    // kinds may share a group, as 1, 4 and 9 share 30.
    const Zeile zeilen[] = {
        {1, 30, "110100", "Angestellter D1"},     {2, 1, "110100", "Arbeiter A1"},
        {3, 1, "110110", "Bauarbeiter A1/A13"},   {4, 30, "100100", "Gutsangestellter, D1"},
        {5, 37, "000001", "geringf. Angest. N24"}, {6, 29, "000001", "geringf. Arbeiter N14"},
        {7, 3, "100100", "Landarbeiter A1L"},     {8, 4, "000000", "Hausbesorger A2"},
        {9, 30, "010100", "leitend.Angestellter D1"}, {10, 32, "110100", "Angestellter D1P"},
        {11, 2, "110100", "Arbeiter A1A"},        {12, 39, "100100", "Angestellter M1r"},
        {13, 27, "100100", "Arbeiter L1r"},       {14, 38, "000001", "Angestellter M24"},
        {15, 28, "000001", "Arbeiter L14"},       {16, 36, "010100", "Rechtsanw.Anw. N21R"},
        {17, 35, "000000", "Ferialp. bis 2005"},  {18, 35, "000000", "Vorstandsmitglied D2p"},
        {19, 4, "110000", "A2"},                  {20, 33, "110000", "D2"},
        {21, 0, "000000", "andere Krankenkasse"}, {22, 0, "000000", "Pensionist"},
        {23, 0, "000000", "wes.bet.Geschäftsf."}, {24, 6, "100100", "Erntehelfer Ldw."},
        {25, 31, "110100", "Angest. D1E"},        {26, 5, "100000", "Jugendl. A2L"},
        {27, 7, "100100", "Erntehelfer Gew."},    {28, 34, "000000", "Vorstandsmitglied D2x"},
    };
    for (const auto& z : zeilen) {
        EXPECT_EQ(gSVGruppenNummer[z.art], z.gruppe) << z.art;
        EXPECT_EQ(gSVGruppenKennung[z.art], z.kennung) << z.art;
        // Read as UTF-8 because a few of these names contain umlauts.
        EXPECT_EQ(gSVGruppenBezeichnung(z.art, 1), QString::fromUtf8(z.maennlich)) << z.art;
    }
    EXPECT_EQ(gSVGruppenBezeichnung(28, 0), "Vorstandsmitglied D2x (ab 2007)");
    // The fifth column is empty and Y1r comes after it; without the empty column it would pass for
    // the first bonus level.
    EXPECT_EQ(gSVGruppenZeile[12], "Angestellte mit FREIEM DIENSTVERTRAG, pauschale Satz\tM1r\tM2ru\tM2r\tM4ru\t\tY1r\t");

    // Before 2008 kinds 12 and 13 have other codes and no flags. They show M2r and L2r in the
    // first column, a code for variant 300, and none for variants 100 and 200.
    laden(2007);
    EXPECT_EQ(gSVGruppenKennung[12], "000000");
    EXPECT_EQ(gSVGruppenBezeichnung(12, 1), "Angestellter M2R");
    EXPECT_EQ(gSVGruppenZeile[12], "Angestellte mit FREIEM DIENSTVERTRAG, pauschale Satz\tM2r\t\t\tM4ru\t");
    EXPECT_EQ(gSVGruppenBezeichnung(13, 1), "Arbeiter L2r");
    EXPECT_EQ(gSVGruppenZeile[13], "Arbeiter mit FREIEM DIENSTVERTRAG, pauschaler Satz\tL2r\t\t\tL4ru\t");

    laden(2001);
    // The limit of 2001 has four digits and shows that a point divides the thousands.
    EXPECT_TRUE(gSVGruppenZeile[5].contains("4.076,00 monatlich\t"));
}

TEST_F(SVWerteTest, ApprenticeSchedules)
{
    laden(2005);
    // A segment is months*group, and the first one is the last stretch before the end. The part
    // before the first '#' is for apprenticeships before October 2002, the next one for later.
    // Both parts cover the same time: 12+12+12 and 12+24 are 36 months. The second index is not a
    // number of years: 1 stands for 24 months, 3 for 36, 4 for 42 and 5 for 48.
    EXPECT_EQ(gLehrlingsgruppenA[0][3], "12*15+12*12+12*11#12*93+24*91#");
    EXPECT_EQ(gLehrlingsgruppenA[1][1], "12*13+12*10#24*90#");
    EXPECT_EQ(gLehrlingsgruppenB[0][5], "12*46+12*44+12*42+12*41#12*50+12*49+24*48#");
    EXPECT_EQ(gLehrlingsgruppenC[1][4], "6*23+12*22+12*20+12*17#18*97+24*94#");
    // This row has no schedules at all, so each length, slot 0 included, must be an empty text.
    for (int l = 0; l <= 5; ++l)
        EXPECT_EQ(gLehrlingsgruppenB[1][l], "");
    EXPECT_EQ(gLehrlingsgruppenA[0][0], "");
}

TEST_F(SVWerteTest, ContextResetClearsTheValues)
{
    // Loaded first so that the zeros below come from the reset and not from values that were never
    // set.
    laden(2010);
    KontextZuruecksetzen();
    EXPECT_EQ(gSVGruppenAnzahl, 0);
    EXPECT_EQ(gBeitragssatz[1], 0);
    EXPECT_EQ(gBeitragsgruppe[1], "");
}
