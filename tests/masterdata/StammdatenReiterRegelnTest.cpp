// The rules of the employee window's tabs without the window: base proposals, the other-overtime
// split, the commuter allowance, the union-dues limit, the year windows, the bank account, the
// co-insured numbers and the apprenticeship with its periods.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenReiterRegeln.h"
#include "payroll/basLohnsteuer.h"

#include <ostream>

using namespace StammdatenReiterRegeln;

namespace {

// Parses strictly as day, month and year. An empty text gives an invalid QDate, which the tables
// below use for "no date entered".
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

// ---- Base proposals.

struct BasisFall {
    const char* name;
    // The inputs stand in the order BasisVorschlag takes them. The last value is the expected
    // proposal, already rounded to two decimals.
    double gehalt, stundensatz, teiler, erwartet;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on a
// failure. Without it the struct would appear as raw bytes. It must stay in the struct's namespace
// to be found.
void PrintTo(const BasisFall& f, std::ostream* os) { *os << f.name; }
class BasisVorschlagTest : public ::testing::TestWithParam<BasisFall> {};
TEST_P(BasisVorschlagTest, Vorschlag)
{
    const BasisFall& f = GetParam();
    // EXPECT_DOUBLE_EQ tolerates only a few units in the last place, so an unrounded 2000 / 150 =
    // 13.3333 would fail against 13.33. The case therefore also tests the rounding to cents.
    EXPECT_DOUBLE_EQ(BasisVorschlag(f.gehalt, f.stundensatz, f.teiler), f.erwartet);
}
// An hourly rate above 0 wins over the quotient, even with a divisor of 0: 9.8 stays 9.8. With
// neither rate nor divisor the result is 0 and no division takes place.
INSTANTIATE_TEST_SUITE_P(Faelle, BasisVorschlagTest,
                         ::testing::Values(BasisFall{"gehaltDurchTeiler", 2000, 0, 150, 13.33},
                                           BasisFall{"stundensatzGehtVor", 2000, 12.5, 150, 12.5},
                                           BasisFall{"teilerNullOhneSatz", 2000, 0, 0, 0},
                                           BasisFall{"teilerNullMitSatz", 2000, 9.8, 0, 9.8},
                                           BasisFall{"ohneGehalt", 0, 0, 150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the OrvTest fixture and not a plain TEST because the test writes to the firm's global
// arrays.
class TeilerTest : public orvtest::OrvTest {};
TEST_F(TeilerTest, AngestellteUndAndere)
{
    // Index 2 is the firm asked for below. The five values differ from each other, so a lookup in
    // the wrong array shows up as a wrong number.
    gFirmaTeilerUebStAngestellte[2] = 150;
    gFirmaTeilerUebStArbeiter[2] = 173;
    gFirmaTeilerMehrarbeit[2] = 160;
    gFirmaGrenzbeitragAngestellte[2] = 30;
    gFirmaGrenzbeitragArbeiter[2] = 25;
    // The second argument chooses between the arrays for Angestellte and Arbeiter. The third
    // overrides that choice: with it set, both calls give the 160 of gFirmaTeilerMehrarbeit.
    EXPECT_EQ(Teiler(2, true, false), 150);
    EXPECT_EQ(Teiler(2, false, false), 173);
    EXPECT_EQ(Teiler(2, true, true), 160);
    EXPECT_EQ(Teiler(2, false, true), 160);
    // The firm number has to be checked before it is used as an array index. The 0 returned here
    // is a divisor BasisVorschlag accepts without dividing.
    EXPECT_EQ(Teiler(99, false, false), 0) << "no firm outside the rows";
    EXPECT_EQ(Gewerkschaftsgrenze(2, true), 30);
    EXPECT_EQ(Gewerkschaftsgrenze(2, false), 25);
}

// ---- Other overtime, union dues.

struct AufteilungFall {
    const char* name;
    // The whole amount comes first, then the two parts that must add up to it.
    double betrag, frei, pflichtig;
    bool stimmt;
};
void PrintTo(const AufteilungFall& f, std::ostream* os) { *os << f.name; }
class AufteilungTest : public ::testing::TestWithParam<AufteilungFall> {};
TEST_P(AufteilungTest, Summe)
{
    const AufteilungFall& f = GetParam();
    // The sum can't be compared exactly: 0.1 + 0.2 as doubles is slightly more than 0.3 and must
    // still pass. One cent missing, as in 60 + 39.99 against 100, must fail, so the tolerance has
    // to lie below a cent.
    EXPECT_EQ(SonstigeUeberstundenAufgeteilt(f.betrag, f.frei, f.pflichtig), f.stimmt);
}
INSTANTIATE_TEST_SUITE_P(Faelle, AufteilungTest,
                         ::testing::Values(AufteilungFall{"sechzigVierzig", 100, 60, 40, true},
                                           AufteilungFall{"sechzigNeununddreissigNeunundneunzig", 100, 60, 39.99, false},
                                           AufteilungFall{"gerundeteTeile", 0.3, 0.1, 0.2, true},
                                           AufteilungFall{"leer", 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GewerkschaftTest, Grenze)
{
    EXPECT_FALSE(GewerkschaftUeberGrenze(1.0, 1.0)) << "ein Prozent besteht jede Grenze ab 1";
    EXPECT_FALSE(GewerkschaftUeberGrenze(1.0, 25));
    // The limit itself is still allowed, as the 1.0 against 1.0 above shows; 25.01 against 25 is
    // over it by the smallest step of a cent.
    EXPECT_TRUE(GewerkschaftUeberGrenze(25.01, 25));
    // Zero has to be handled before the comparison, or else 999 > 0 would count as over the limit.
    EXPECT_FALSE(GewerkschaftUeberGrenze(999, 0)) << "Grenze 0 heißt keine Grenze";
}

// ---- Commuter allowance.

struct PendlerFall {
    const char* name;
    int jahr;
    double betrag;
    bool zulaessig;
    // Row 1 stands both for an empty amount and for an amount that was refused. The row alone
    // can't tell the two apart, which is why zulaessig is checked with it.
    int zeile;
};
void PrintTo(const PendlerFall& f, std::ostream* os) { *os << f.name; }
class PendlerTest : public ::testing::TestWithParam<PendlerFall> {};
TEST_P(PendlerTest, BetragUndZeile)
{
    const PendlerFall& f = GetParam();
    // The permitted amounts come from the tax values of the given year, so the same amount can be
    // right in one year and wrong in another: 103.50 is row 4 in 2004 but is refused for 2001,
    // where 880 takes row 4.
    const auto p = basLohnsteuer::LohnsteuerwerteFuerJahr(f.jahr).Pendlerpauschale;
    EXPECT_EQ(PendlerbetragZulaessig(f.betrag, p), f.zulaessig);
    EXPECT_EQ(PendlerZeile(f.betrag, p), f.zeile);
}
// An amount has to match an entry of the year's table: 100 lies close to 103.50 in 2004 and is
// still refused. An amount of 0 is accepted as "none" and gives row 1.
INSTANTIATE_TEST_SUITE_P(Faelle, PendlerTest,
                         ::testing::Values(PendlerFall{"j2004_103_50", 2004, 103.5, true, 4},
                                           PendlerFall{"j2004_100_abgelehnt", 2004, 100, false, 1},
                                           PendlerFall{"j2004_196_75_Zeile7", 2004, 196.75, true, 7},
                                           PendlerFall{"j2004_leer", 2004, 0, true, 1},
                                           PendlerFall{"j2004_281_letzteZeile", 2004, 281, true, 8},
                                           PendlerFall{"j2001_880", 2001, 880, true, 4},
                                           PendlerFall{"j2001_103_50_abgelehnt", 2001, 103.5, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Year windows.

struct FensterFall {
    const char* name;
    Jahresfenster fenster;
    const char* datum;
    // Both years are passed because they can differ. The C cases use 2009 with a programme year of
    // 2010; there 2011 is accepted, while 2012 and 2007 are refused.
    int jahr, programmjahr;
    bool zulaessig;
};
void PrintTo(const FensterFall& f, std::ostream* os) { *os << f.name; }
class JahresfensterTest : public ::testing::TestWithParam<FensterFall> {};
TEST_P(JahresfensterTest, Fenster)
{
    const FensterFall& f = GetParam();
    // The arguments are the date, the kind of window, then the year worked in and the programme
    // year. Swapping the last two would go unnoticed in the cases where both are 2010; the C cases
    // keep them apart.
    EXPECT_EQ(DatumImFenster(d(f.datum), f.fenster, f.jahr, f.programmjahr), f.zulaessig);
}
// Several dates sit on the last or first day of a year to pin the edges. For 2010, window A takes
// 2007 to 2011, so 31.12.2006 and 01.01.2012 fail. B already refuses 2008, Einbehalt ends with
// 31.12.2020, and Lehrzeitende reaches from 2004 to 2014. An empty date passes, since a field left
// blank is no error.
INSTANTIATE_TEST_SUITE_P(
    Faelle, JahresfensterTest,
    ::testing::Values(FensterFall{"A_2007_in2010", Jahresfenster::A, "15.06.2007", 2010, 2010, true},
                      FensterFall{"A_2006_in2010", Jahresfenster::A, "31.12.2006", 2010, 2010, false},
                      FensterFall{"A_2011_in2010", Jahresfenster::A, "01.01.2011", 2010, 2010, true},
                      FensterFall{"A_2012_in2010", Jahresfenster::A, "01.01.2012", 2010, 2010, false},
                      FensterFall{"B_2008_in2010", Jahresfenster::B, "01.07.2008", 2010, 2010, false},
                      FensterFall{"B_2009_in2010", Jahresfenster::B, "01.07.2009", 2010, 2010, true},
                      FensterFall{"C_2011_in2009_Programm2010", Jahresfenster::C, "01.03.2011", 2009, 2010, true},
                      FensterFall{"C_2012_in2009_Programm2010", Jahresfenster::C, "01.03.2012", 2009, 2010, false},
                      FensterFall{"C_2007_in2009", Jahresfenster::C, "01.03.2007", 2009, 2010, false},
                      FensterFall{"Einbehalt_plus10", Jahresfenster::Einbehalt, "31.12.2020", 2010, 2010, true},
                      FensterFall{"Einbehalt_plus11", Jahresfenster::Einbehalt, "01.01.2021", 2010, 2010, false},
                      FensterFall{"Einbehalt_1999", Jahresfenster::Einbehalt, "31.12.1999", 2010, 2010, false},
                      FensterFall{"Pendler_plus1", Jahresfenster::Pendler, "31.12.2011", 2010, 2010, true},
                      FensterFall{"Pendler_plus2", Jahresfenster::Pendler, "01.01.2012", 2010, 2010, false},
                      FensterFall{"Lehrzeitende_plus4", Jahresfenster::Lehrzeitende, "31.08.2014", 2010, 2010, true},
                      FensterFall{"Lehrzeitende_plus5", Jahresfenster::Lehrzeitende, "31.08.2015", 2010, 2010, false},
                      FensterFall{"Lehrzeitende_minus6", Jahresfenster::Lehrzeitende, "31.08.2004", 2010, 2010, true},
                      FensterFall{"Lehrzeitende_minus7", Jahresfenster::Lehrzeitende, "31.08.2003", 2010, 2010, false},
                      FensterFall{"leeresDatum", Jahresfenster::B, "", 2010, 2010, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MalusJahrTest, Grenzen)
{
    // The second argument is the upper limit and is itself allowed: with 2010, the year 2010
    // passes and 2011 fails. The year 1999 lies below the lower limit.
    EXPECT_FALSE(MalusJahrZulaessig(1999, 2010));
    EXPECT_FALSE(MalusJahrZulaessig(2011, 2010));
    EXPECT_TRUE(MalusJahrZulaessig(2010, 2010));
    // A 0 passes although it is below the lower limit, so it needs its own check ahead of the
    // range.
    EXPECT_TRUE(MalusJahrZulaessig(0, 2010));
}

// ---- Bank account and insurance numbers.

TEST(KontonummerTest, ElfStellen)
{
    // Zeros are added on the left up to eleven characters: five digits get six zeros. A number
    // that already has eleven is returned unchanged.
    EXPECT_EQ(KontonummerAuffuellen(QStringLiteral("12345")), QStringLiteral("00000012345"));
    EXPECT_EQ(KontonummerAuffuellen(QStringLiteral("12345678901")), QStringLiteral("12345678901"));
    // An empty number stays empty and a single 0 stays 0. Padding either would turn "no account"
    // into eleven zeros that look like an account number.
    EXPECT_EQ(KontonummerAuffuellen(QString()), QString());
    EXPECT_EQ(KontonummerAuffuellen(QStringLiteral("0")), QStringLiteral("0"));
}

TEST(VersNrMitversicherterTest, SechsStellenBekommenDieNullenVorne)
{
    // The six digits are the birth date; serial number and check digit stand before it.
    EXPECT_EQ(VersNrMitversicherter(QStringLiteral("010180")), QStringLiteral("0000010180"));
    // Ten digits are complete and stay as they are; only the short form of six gets four zeros in
    // front.
    EXPECT_EQ(VersNrMitversicherter(QStringLiteral("1237010180")), QStringLiteral("1237010180"));
    // Empty and six digits are accepted lengths. Seven digits are neither a birth date alone nor a
    // full number, so they are refused and not padded.
    EXPECT_TRUE(VersNrLaengeZulaessig(QString()));
    EXPECT_TRUE(VersNrLaengeZulaessig(QStringLiteral("010180")));
    EXPECT_FALSE(VersNrLaengeZulaessig(QStringLiteral("1237010")));
}

// ---- Apprenticeship.

struct DauerFall {
    const char* name;
    const char* eintritt;
    const char* ende;
    // The duration is a code in half-year steps, not a number of years: 30 months give 2, 36 give
    // 3, 42 give 4 and 48 give 5. That 36 months give 3 for three years is a coincidence.
    int monate, dauer;
};
void PrintTo(const DauerFall& f, std::ostream* os) { *os << f.name; }
class LehrzeitDauerTest : public ::testing::TestWithParam<DauerFall> {};
TEST_P(LehrzeitDauerTest, Monate)
{
    const DauerFall& f = GetParam();
    // The last day counts as part of the apprenticeship. From 01.09.2007 to 31.08.2010 the month
    // numbers differ by only 35, yet the result is 36 full months.
    EXPECT_EQ(Lehrmonate(d(f.eintritt), d(f.ende)), f.monate);
    // Takes the expected months and not the result of Lehrmonate, so an error in counting months
    // doesn't also fail the duration.
    EXPECT_EQ(LehrzeitDauer(f.monate), f.dauer);
}
// 29 months lie just below the step at 30 and give code 1, which shows that the duration is not
// rounded up.
INSTANTIATE_TEST_SUITE_P(Faelle, LehrzeitDauerTest,
                         ::testing::Values(DauerFall{"m36_dreiJahre", "01.09.2007", "31.08.2010", 36, 3},
                                           DauerFall{"m30_zweiEinhalb", "01.09.2007", "28.02.2010", 30, 2},
                                           DauerFall{"m29_zweiJahre", "01.09.2007", "31.01.2010", 29, 1},
                                           DauerFall{"m42_dreiEinhalb", "01.09.2007", "28.02.2011", 42, 4},
                                           DauerFall{"m48_vierJahre", "01.09.2007", "31.08.2011", 48, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LehrlingsVarianteTest, AbOktober2002)
{
    // September and October 2002 are the two sides of the change.
    EXPECT_EQ(LehrlingsVariante(2002, 9), 0);
    EXPECT_EQ(LehrlingsVariante(2002, 10), 1);
    // The year has to be compared before the month: December 2001 has a month above 10 but is too
    // early, and January 2003 has a month below 10 but is late enough.
    EXPECT_EQ(LehrlingsVariante(2001, 12), 0);
    EXPECT_EQ(LehrlingsVariante(2003, 1), 1);
}

struct PlanFall {
    const char* name;
    int art, svGruppe;
    bool hilfsarbeiter;
    // The expected cell is a letter and a digit, compared as a whole by EXPECT_EQ.
    LehrlingsPlanZelle zelle;
};
void PrintTo(const PlanFall& f, std::ostream* os) { *os << f.name; }
class LehrlingsPlanTest : public ::testing::TestWithParam<PlanFall> {};
TEST_P(LehrlingsPlanTest, Zelle)
{
    const PlanFall& f = GetParam();
    EXPECT_EQ(LehrlingsPlan(f.art, f.svGruppe, f.hilfsarbeiter), f.zelle);
}
// The first number selects the letter: 1 gives B, 2 gives A, 7 gives C. The flag raises the digit
// from 0 to 1 for A and C but has no effect on B, as the second case shows.
INSTANTIATE_TEST_SUITE_P(Faelle, LehrlingsPlanTest,
                         ::testing::Values(PlanFall{"angestellterB", 1, 30, false, {'B', 0}},
                                           PlanFall{"angestellterBTrotzKaestchen", 1, 30, true, {'B', 0}},
                                           PlanFall{"arbeiterA", 2, 1, false, {'A', 0}},
                                           PlanFall{"arbeiterHilfsarbeiterlohnA1", 2, 1, true, {'A', 1}},
                                           PlanFall{"landarbeiterC", 7, 1, false, {'C', 0}},
                                           PlanFall{"landarbeiterHilfsarbeiterlohnC1", 7, 1, true, {'C', 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZeitraumFall {
    const char* name;
    const char* ende;
    // Holds one list per variant, each closed by '#'. Within a list '+' separates the steps, and a
    // step is months*group. The steps run backwards from the end of the apprenticeship, so
    // 12*13+12*11 means group 13 for the last twelve months and group 11 for the twelve before.
    const char* zelle;
    // Selects the list by position, 0 for the first and 1 for the second, the same two values
    // LehrlingsVariante returns.
    int variante;
    // The periods are expected oldest first, the reverse of their order in the cell.
    std::vector<LehrlingsZeitraum> erwartet;
};
void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }
class LehrlingsZeitraumTest : public ::testing::TestWithParam<ZeitraumFall> {};
TEST_P(LehrlingsZeitraumTest, Zeitraeume)
{
    const ZeitraumFall& f = GetParam();
    const auto z = LehrlingsZeitraeume(d(f.ende), QString::fromLatin1(f.zelle), f.variante);
    // Has to be ASSERT and not EXPECT, because the loop uses the index of z on the expected list
    // and would read past its end if the sizes differed.
    ASSERT_EQ(z.size(), f.erwartet.size());
    for (size_t i = 0; i < z.size(); ++i) {
        EXPECT_EQ(z[i].gruppe, f.erwartet[i].gruppe) << i;
        EXPECT_EQ(z[i].von, f.erwartet[i].von) << i;
        EXPECT_EQ(z[i].bis, f.erwartet[i].bis) << i;
    }
}
// With the end 30.06.2010 and 6*15+6*13+6*12+12*11, group 15 covers January to June 2010, 13 the
// half-year before, 12 the first half of 2009 and 11 the whole of 2008. Periods join without gap
// or overlap. An end within a month carries its day back: 15.08.2010 makes the periods start on
// the 16th. Without an end there is nothing to count back from, so the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Faelle, LehrlingsZeitraumTest,
    ::testing::Values(
        ZeitraumFall{"monatsende31August", "31.08.2010", "12*13+12*11#12*90+12*91#", 0,
                     {{11, d("01.09.2008"), d("31.08.2009")}, {13, d("01.09.2009"), d("31.08.2010")}}},
        ZeitraumFall{"ende28Februar", "28.02.2010", "12*13+12*11#12*90+12*91#", 1,
                     {{91, d("01.03.2008"), d("28.02.2009")}, {90, d("01.03.2009"), d("28.02.2010")}}},
        ZeitraumFall{"mitteAugust", "15.08.2010", "12*13+12*11#12*90+12*91#", 0,
                     {{11, d("16.08.2008"), d("15.08.2009")}, {13, d("16.08.2009"), d("15.08.2010")}}},
        ZeitraumFall{"sechsMonatsschritte", "30.06.2010", "6*15+6*13+6*12+12*11#", 0,
                     {{11, d("01.01.2008"), d("31.12.2008")}, {12, d("01.01.2009"), d("30.06.2009")},
                      {13, d("01.07.2009"), d("31.12.2009")}, {15, d("01.01.2010"), d("30.06.2010")}}},
        ZeitraumFall{"ohneEnde", "", "12*13+12*11#", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LehrlingsDatumTest, Jahrhundert)
{
    // The year is written with four digits, so dates before and after 2000 keep their century.
    EXPECT_EQ(LehrlingsDatum(d("01.09.2009")), QStringLiteral("01.09.2009"));
    EXPECT_EQ(LehrlingsDatum(d("01.09.1998")), QStringLiteral("01.09.1998"));
}

} // namespace

namespace {

TEST(KrankenkassenDesBetriebsTest, NurDieDesBetriebs)
{
    // Each entry ends with '#' and its fields are separated by '*': the firm, then the two values
    // returned. Firm 2 stands between the two entries of firm 1, so the search must not stop at
    // the first entry that doesn't match.
    const QString liste = QStringLiteral("1*11*A1***#2*13*B7***#1*19*Z9***#");
    const auto k = KrankenkassenDesBetriebs(liste, 1);
    // The size is asserted first because the next lines read k[0] and k[1]. The results keep the
    // order of the list.
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0], (KrankenkasseDesBetriebs{QStringLiteral("11"), QStringLiteral("A1")}));
    EXPECT_EQ(k[1], (KrankenkasseDesBetriebs{QStringLiteral("19"), QStringLiteral("Z9")}));
    // A firm without entries and an empty list both give an empty result, not an error.
    EXPECT_TRUE(KrankenkassenDesBetriebs(liste, 3).empty());
    EXPECT_TRUE(KrankenkassenDesBetriebs(QString(), 1).empty());
}

} // namespace
