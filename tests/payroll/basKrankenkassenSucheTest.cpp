/*
 * Checks how the social insurance group of an employee is found from birth date, sex and month,
 * and the lookups around it: apprentice and bonus groups, fund accounts, an SQL filter, the
 * unemployment insurance reduction and the country table. The fixture loads January 2010 before
 * each of its tests, and a test that needs another period calls laden again. Year and month reach
 * the code partly as arguments and partly through the context globals, so the last load matters.
 * Employees are packed strings built by dn, passed directly or served by number through a
 * registered source.
 */
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"

using namespace basKrankenkassen;

namespace {

class SVSucheTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        laden(2010);
    }
    void TearDown() override
    {
        // The source is global and the lambda registered by one test captures the fixture, so it
        // has to go before the fixture is destroyed.
        DNAngabenQuelleSetzen({});
        OrvTest::TearDown();
    }
    void laden(int jahr, int monat = 1)
    {
        // Year and month go first because SVWerteLaden takes no arguments. The month also serves
        // the short form of SVGruppeNachAlter, which is called without a period.
        gAbrechnungsjahr = int16_t(jahr);
        gAbrechnungsmonat = int16_t(monat);
        SVWerteLaden();
    }
    // General data of the packed master data: settings (sex at position 53) and the SV number in
    // field 5 (ddmmyy at positions 5 to 10).
    static DNAngaben dn(bool frau, const QString& geburt_ddmmyy, int gruppe = 30)
    {
        QString einstellungen(60, QLatin1Char('1'));
        // Index 52 is position 53 counted from 1; '0' marks a woman and '1' a man.
        einstellungen[52] = frau ? QLatin1Char('0') : QLatin1Char('1');
        // Fields are counted from 0, so the settings are field 0 and the number is field 5. Four
        // digits precede the birth date, which puts the date at positions 5 to 10. The part after
        // § belongs to another section.
        return {gruppe, einstellungen + "#Zuname#Vorname#x#y#1234" + geburt_ddmmyy + "#z§weiteres"};
    }
};

} // namespace

TEST_F(SVSucheTest, GroupRanges)
{
    // Runs past both ends of each range, so that neighbours such as 9 and 10 or 23 and 24 are told
    // apart.
    for (int g = 0; g <= 120; ++g) {
        const bool lehrling = (g >= 10 && g <= 23) || (g >= 41 && g <= 50) || (g >= 90 && g <= 97);
        const bool bonus = (g >= 60 && g <= 69) || (g >= 80 && g <= 87);
        EXPECT_EQ(IstLehrlingsgruppe(g), lehrling) << g;
        EXPECT_EQ(IstBonusgruppe(g), bonus) << g;
    }
    for (int art = 0; art <= 28; ++art)
        EXPECT_EQ(IstGeringfuegig(art), art == 5 || art == 6 || art == 14 || art == 15) << art;
}

TEST_F(SVSucheTest, WomanBorn15March1950MovesThroughTheVariants)
{
    // Variant 100 starts in the month after the 56th birthday (15.3.2006, so April 2006) and
    // variant 300 in the month after the 60th (15.3.2010, so April 2010). Variant 200 lies between
    // them and starts in September 2007. The variant is added to the group: 30 becomes 130, 230,
    // 330.
    const DNAngaben frau = dn(true, "150350");
    struct Fall { int monat, jahr, gruppe; };
    const Fall faelle[] = {
        {3, 2006, 30},  {4, 2006, 130}, {8, 2007, 130}, {9, 2007, 230},
        {3, 2010, 230}, {4, 2010, 330}, {6, 2003, 30},  // up to 2003 unchanged
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SVGruppeNachAlter(frau, 30, f.monat, f.jahr), f.gruppe) << f.monat << "/" << f.jahr;
    // without a variant 200 of the group the group itself, not the variant 100
    EXPECT_EQ(SVGruppeNachAlter(frau, 4, 9, 2007), 4);
    EXPECT_EQ(SVGruppeNachAlter(frau, 4, 4, 2006), 4);  // 104 has no code either
    // apprentice groups stay at any age; group 0 is the stored group
    EXPECT_EQ(SVGruppeNachAlter(frau, 17, 4, 2010), 17);
    // The stored 30 comes back without an age variant, although asking for group 30 in the same
    // month gives 330.
    EXPECT_EQ(SVGruppeNachAlter(frau, 0, 4, 2010), 30);
}

TEST_F(SVSucheTest, MenByTheRulesOf2008And2009)
{
    // He turns 57 on 15.10.2009 and 58 on 15.10.2010. The birthday he has to reach moves ahead of
    // him twice, so he is still in group 1 in September 2009 and gets 101 only after the 58th.
    const DNAngaben spaet = dn(false, "151052", 1);  // 56th birthday after 1.7.2008
    // He turned 56 on 15.3.2008 and 57 on 15.3.2009, each before its key date. He therefore has
    // variant 100 in January 2009, although he is not yet 57.
    const DNAngaben frueh = dn(false, "150352", 1);  // 56th birthday before 1.7.2008
    struct Fall { const DNAngaben* dn; int monat, jahr, gruppe; };
    const Fall faelle[] = {
        {&spaet, 6, 2008, 1},   // 2007 rules: 56th birthday 15.10.2008 not reached
        {&spaet, 11, 2008, 1},  // from July 2008 the 57th birthday
        {&spaet, 8, 2009, 1},   {&spaet, 9, 2009, 1},  // September 2009: the 58th
        {&spaet, 11, 2010, 101},
        {&frueh, 1, 2009, 101},  // 56th birthday by 1.7.2008
        {&frueh, 9, 2009, 101},  // 57th birthday by 1.9.2009
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SVGruppeNachAlter(*f.dn, 1, f.monat, f.jahr), f.gruppe) << f.monat << "/" << f.jahr;
    // men never get the variant 200
    EXPECT_EQ(SVGruppeNachAlter(dn(false, "150350", 1), 1, 12, 2009), 101);
}

TEST_F(SVSucheTest, BirthOnTheFirstOfAMonthAndBefore1948)
{
    // A birth on the 1st counts as the month before, which moves the start of a variant one month
    // earlier.
    const DNAngaben frau = dn(true, "010448");  // tested with March 1948: start February 2005
    EXPECT_EQ(SVGruppeNachAlter(frau, 30, 1, 2005), 130);
    EXPECT_EQ(SVGruppeNachAlter(frau, 30, 2, 2005), 230);
    // For this birth date variant 200 has already begun in January 2004, and the 60th birthday
    // ends it in the month after, July 2007.
    const DNAngaben alt = dn(true, "150647");  // half a year after the 56th birthday: 15.12.2003
    EXPECT_EQ(SVGruppeNachAlter(alt, 30, 1, 2004), 230);
    EXPECT_EQ(SVGruppeNachAlter(alt, 30, 6, 2007), 230);
    EXPECT_EQ(SVGruppeNachAlter(alt, 30, 7, 2007), 330);  // 60th birthday 15.6.2007
}

TEST_F(SVSucheTest, OlderRuleSet)
{
    // The two last arguments change the result for the same man: in June 2006 a fifth argument of
    // 1 gives 101 instead of 1, and in January 2007 a sixth argument of -1 holds him in group 1.
    const DNAngaben mann = dn(false, "010649", 1);
    EXPECT_EQ(SVGruppeNachAlterAlt(mann, 1, 6, 2006, 0, 0), 1);
    EXPECT_EQ(SVGruppeNachAlterAlt(mann, 1, 6, 2006, 1, 0), 101);
    EXPECT_EQ(SVGruppeNachAlterAlt(mann, 1, 1, 2007, 0, -1), 1);
    EXPECT_EQ(SVGruppeNachAlterAlt(mann, 1, 1, 2007, 0, 0), 101);
    // no 57th birthday rule in the older set
    const DNAngaben spaet = dn(false, "151052", 1);
    // Same man, group and month under both rule sets: the 56th birthday on 15.10.2008 is enough
    // for the older one, while the newer one waits for a later birthday.
    EXPECT_EQ(SVGruppeNachAlterAlt(spaet, 1, 11, 2008, 0, 0), 101);
    EXPECT_EQ(SVGruppeNachAlter(spaet, 1, 11, 2008), 1);
}

TEST_F(SVSucheTest, EmployeeByNumberThroughTheRegisteredIndex)
{
    // Number 7 is known with stored group 31; other numbers get empty data, as an index without
    // that employee would give.
    DNAngabenQuelleSetzen([this](int nr) { return nr == 7 ? dn(true, "150350", 31) : DNAngaben{}; });
    laden(2010, 4);
    EXPECT_EQ(SVGruppeNachAlter(7, 0), 31);
    // She turned 60 in March 2010. The context stands at April, so 330 applies here, while the
    // explicit March in the next call still gives 230.
    EXPECT_EQ(SVGruppeNachAlter(7, 30), 330);       // month and year of the context
    EXPECT_EQ(SVGruppeNachAlter(7, 30, 3, 2010), 230);
    EXPECT_EQ(SVGruppeNachAlter(8, 30, 3, 2010), 30);  // no data: unchanged
}

TEST_F(SVSucheTest, ApprenticeGroupOfTheMonth)
{
    struct Fall { QDate ende; const char* plan; int monat, jahr, gruppe; };
    // The segments are counted back from the end of the apprenticeship. With an end of 31.8.2005,
    // group 93 covers September 2004 to August 2005 and group 91 the 24 months before. For the
    // February end, 12 months back from 28.2.2005 is 28.2.2004, a day short of that leap month's
    // end; February 2004 must still count to the earlier segment and get 95.
    const Fall faelle[] = {
        // kind 1, three years, from October 2002: 12 months group 93, the 24 before them 91
        {QDate(2005, 8, 31), "31", 5, 2003, 91},
        {QDate(2005, 8, 31), "31", 3, 2004, 91},
        {QDate(2005, 8, 31), "31", 10, 2004, 93},
        {QDate(2005, 8, 31), "31", 8, 2005, 93},
        {QDate(2005, 8, 31), "31", 9, 2005, 0},
        // before October 2002 the first part: 15, 12, 11
        {QDate(2003, 8, 31), "31", 5, 2001, 11},
        {QDate(2003, 8, 31), "31", 9, 2001, 12},
        // an end on the last of February: the segments start on the 1st of the month after
        {QDate(2005, 2, 28), "24", 2, 2004, 95},
        {QDate(2005, 2, 28), "24", 3, 2004, 94},
        {QDate(2005, 2, 28), "24", 8, 2004, 94},
        {QDate(2005, 2, 28), "24", 9, 2004, 97},
        // kind 3 (salaried), two years
        {QDate(2006, 6, 30), "13", 6, 2005, 48},
        {QDate(2006, 6, 30), "13", 7, 2005, 47},
        {QDate(2006, 6, 30), "13", 6, 2006, 47},
    };
    for (const auto& f : faelle) {
        // 99 stands for an untouched output. A row with group 0 lies after the end of the
        // apprenticeship, and there the function must leave the caller's value as it is.
        int aktuell = 99;
        LehrlingsgruppeErmitteln(f.ende, QString::fromLatin1(f.plan), f.monat, f.jahr, aktuell);
        EXPECT_EQ(aktuell, f.gruppe == 0 ? 99 : f.gruppe)
            << f.ende.toString("dd.MM.yyyy").toStdString() << " " << f.plan << " " << f.monat << "/" << f.jahr;
    }
}

TEST_F(SVSucheTest, BonusLevelAndBonusGroup)
{
    struct Fall { const char* svnr; int monat; QDate eintritt; int vorher, nachher; };
    // The last six digits of the number are the birth date, and the year is the 2010 of the
    // context. A birthday counts from the following month: born 15.3.1960, level 0 in March and 1
    // in April. Born on the 1st, it counts in March already.
    const Fall faelle[] = {
        {"1234150360", 2, QDate(1990, 1, 1), 1, 0},  // 50th birthday in March 2010
        {"1234150360", 3, QDate(1990, 1, 1), 1, 0},
        {"1234010360", 3, QDate(1990, 1, 1), 1, 1},  // born on the 1st: the month counts
        {"1234150360", 4, QDate(1990, 1, 1), 1, 1},
        {"1234150360", 4, QDate(2000, 10, 1), 1, 2},  // entered after September 2000
        {"1234150355", 4, QDate(1990, 1, 1), 1, 2},  // 55th birthday in March 2010
        {"1234150355", 3, QDate(1990, 1, 1), 1, 1},
        {"1234010355", 3, QDate(1990, 1, 1), 1, 2},
        {"1234150350", 1, QDate(1990, 1, 1), 1, 2},  // past 55
    };
    for (const auto& f : faelle) {
        // The level is both input and result, so each case needs its own copy of the starting
        // value.
        int stufe = f.vorher;
        BonusstufeErmitteln(stufe, QString::fromLatin1(f.svnr), f.monat, f.eintritt);
        EXPECT_EQ(stufe, f.nachher) << f.svnr << " " << f.monat;
    }
    struct Gruppe { int jahr, stufe, gruppe, bonus; };
    // Level 1 takes the first bonus group of a pair and level 2 the second, as 80 and 81 for group
    // 1. Groups 27 and 39 return themselves in 2007 and get a bonus group from 2008; group 4 has
    // none and gives 0.
    const Gruppe gruppen[] = {
        {2010, 1, 1, 80}, {2010, 2, 1, 81}, {2010, 1, 2, 82}, {2010, 2, 3, 85}, {2010, 1, 30, 60},
        {2010, 2, 31, 63}, {2010, 1, 32, 64}, {2010, 2, 36, 67}, {2007, 1, 27, 27}, {2008, 1, 27, 86},
        {2007, 2, 39, 39}, {2008, 2, 39, 69}, {2010, 1, 4, 0},
    };
    for (const auto& g : gruppen) {
        // The year is changed without a reload, so the loaded tables stay those of 2010 while the
        // function sees the new year.
        gAbrechnungsjahr = int16_t(g.jahr);
        EXPECT_EQ(BonusSVGruppe(g.stufe, g.gruppe), g.bonus) << g.jahr << " " << g.gruppe;
    }
}

TEST_F(SVSucheTest, AgeAtTheKeyDates)
{
    // The key day itself counts: born 1.7.1952, the age of 56 is reached on 1.7.2008, and one day
    // later it is missed.
    EXPECT_TRUE(Alter56AmStichtag2008(QDate(1952, 7, 1)));
    EXPECT_FALSE(Alter56AmStichtag2008(QDate(1952, 7, 2)));
    EXPECT_TRUE(Alter57AmStichtag2009(QDate(1952, 9, 1)));
    EXPECT_FALSE(Alter57AmStichtag2009(QDate(1952, 9, 2)));
    EXPECT_EQ(GeburtsdatumAusVersicherungsnummer("1234150350"), QDate(1950, 3, 15));
    EXPECT_FALSE(GeburtsdatumAusVersicherungsnummer("").isValid());
}

TEST_F(SVSucheTest, FundAccountsOfTheFolder)
{
    // An entry is company, fund, account, MV number and mark, divided by '*'; entries are divided
    // by '#'. Account 123 at fund 11 is listed twice, for company 2 and then for company 1.
    const QString liste = "2*11*123*MV1*J#1*11*123*MV1*J#1*12*456*MV2*N#3*13*789**#";
    // Company 2 comes first in the list, yet 1 is expected, so returning the first match would
    // fail here.
    EXPECT_EQ(BetriebZuBeitragskonto("123", 11, liste), 1);
    EXPECT_EQ(BetriebZuBeitragskonto("456", 12, liste), 1);
    EXPECT_EQ(BetriebZuBeitragskonto("123", 12, liste), 0);
    EXPECT_EQ(BetriebZuBeitragskonto("123", 11, QString()), 0);

    const KassenDesBetriebs b1 = KrankenkassenDesBetriebs(1, liste);
    EXPECT_EQ(b1.Kassen[1], 11);
    EXPECT_EQ(b1.Konten[1], "123");
    EXPECT_EQ(b1.Kassen[2], 12);
    EXPECT_EQ(b1.MVLeitzahlen[2], "MV2");
    EXPECT_EQ(b1.Kennzeichen[2], "N");
    EXPECT_EQ(b1.Kassen[3], 0);
    EXPECT_EQ(b1.Kassen[0], 0);

    // Company 0 collects over all companies. The four entries fill three slots because account 123
    // at fund 11 is taken once.
    const KassenDesBetriebs alle = KrankenkassenDesBetriebs(0, liste);
    EXPECT_EQ(alle.Kassen[1], 11);
    EXPECT_EQ(alle.Kassen[2], 12);
    EXPECT_EQ(alle.Kassen[3], 13);
    EXPECT_EQ(alle.Konten[3], "789");
    EXPECT_EQ(alle.Kassen[4], 0);

    // A listed account follows its mark: "J" is true, "N" and an empty mark are false. An unlisted
    // account is true, but without a fund or account number the answer is false.
    EXPECT_TRUE(IstVorschreibebetrieb(11, "123", liste));
    EXPECT_FALSE(IstVorschreibebetrieb(12, "456", liste));
    EXPECT_FALSE(IstVorschreibebetrieb(13, "789", liste));
    EXPECT_TRUE(IstVorschreibebetrieb(14, "000", liste));  // not in the list
    EXPECT_FALSE(IstVorschreibebetrieb(0, "123", liste));
    EXPECT_FALSE(IstVorschreibebetrieb(11, "", liste));

    // at most 50 slots
    QString viele;
    // 60 different accounts, so the last ten find no slot; slot 50 must keep account 50 and not be
    // overwritten by a later one.
    for (int i = 1; i <= 60; ++i)
        viele += QString("1*11*%1**#").arg(i);
    EXPECT_EQ(KrankenkassenDesBetriebs(1, viele).Konten[50], "50");
}

TEST_F(SVSucheTest, WorkerAndSalariedFilter)
{
    QString sql = "SELECT * FROM Stammdaten WHERE Betrieb = ?";
    DNGruppeFilterAnfuegen(1, sql);
    EXPECT_TRUE(sql.endsWith(" And (DNGruppe = 1 or (DNGruppe = 2 and Beschäftigungsart = 6)or "
                             "(DNGruppe = 2 and Beschäftigungsart = 15))"));
    // The filter is appended to the text, so clearing it first lets the whole addition be
    // compared.
    sql.clear();
    DNGruppeFilterAnfuegen(2, sql);
    EXPECT_EQ(sql, " And (DNGruppe = 100 or DNGruppe = 101 or (DNGruppe = 2 and Beschäftigungsart = 5) "
                   "or (DNGruppe = 2 and Beschäftigungsart = 14))");
    sql.clear();
    DNGruppeFilterAnfuegen(3, sql);
    EXPECT_EQ(sql, "");
}

TEST_F(SVSucheTest, ReductionOfUnemploymentInsurance)
{
    struct Fall { int index; double einkommen; int gruppe; double minderung; int band; };
    // A limit belongs to its own band: 1155 still gets 3 %, one cent more gets 2 %. The group
    // passed decides as well: with index 1, group 80 gets nothing and group 81 gets 30. Index 101
    // gets nothing even with group 1.
    const Fall faelle[] = {
        {1, 1155, 1, 30, 1},       {1, 1155.01, 1, 20, 2},  {1, 1260, 1, 20, 2},
        {1, 1417, 1, 10, 3},       {1, 1417.01, 1, 0, -1},  {4, 1000, 4, 0, -1},
        {1, 1000, 80, 0, -1},      {1, 1000, 81, 30, 1},    {4, 1000, 47, 30, 1},
        {101, 1000, 1, 0, -1},
        // incomes summed from several pays lie a fraction of a cent above the limit they equal
        // (1155.0000000000002, 1417.0000000000002): still the band of the limit
        {1, 1033.39 + 20.9 + 100.71, 1, 30, 1}, {1, 1358.66 + 47.92 + 10.42, 1, 10, 3},
    };
    for (const auto& f : faelle) {
        int band = -1;
        // The base is 1000, so a reduction of 30 is 3 %.
        EXPECT_DOUBLE_EQ(ALVMinderung(f.index, 1000, f.einkommen, band, f.gruppe), f.minderung)
            << f.index << " " << f.einkommen << " " << f.gruppe;
        EXPECT_EQ(band, f.band);
    }
    EXPECT_EQ(ALVMinderungProzent(1), 3);
    EXPECT_EQ(ALVMinderungProzent(2), 2);
    EXPECT_EQ(ALVMinderungProzent(3), 1);
    EXPECT_EQ(ALVMinderungProzent(0), 0);
    // before 2008 there are no bands
    laden(2007);
    int band = -1;
    // The limits of 2007 are 0, so an income of 0 does not exceed them; a plain comparison with
    // the limits would wrongly find band 1.
    EXPECT_EQ(ALVMinderung(1, 1000, 0, band, 1), 0);
    EXPECT_EQ(band, -1);
}

TEST(StaatTabelle, NamesAndCodes)
{
    using basKrankenkassen::StaatBezeichnung;
    EXPECT_EQ(StaatBezeichnung(1, 0, false), "Österreich");
    EXPECT_EQ(StaatBezeichnung(1, 0, true), "AUT");
    // The second argument is a maximum length, with 0 for the full name. A name shorter than the
    // limit is not padded, as 40 for Deutschland shows.
    EXPECT_EQ(StaatBezeichnung(1, 3, false), "Öst");
    EXPECT_EQ(StaatBezeichnung(999, 0, false), "Staatsbürgerschaft unbekannt");
    EXPECT_EQ(StaatBezeichnung(999, 0, true), "UNB");
    EXPECT_EQ(StaatBezeichnung(0, 0, false), "staatenlos");
    EXPECT_EQ(StaatBezeichnung(0, 0, true), "STL");
    EXPECT_EQ(StaatBezeichnung(176, 0, true), "_12");
    EXPECT_EQ(StaatBezeichnung(200, 0, true), "_12");
    EXPECT_EQ(StaatBezeichnung(2, 40, false), "Deutschland");
    EXPECT_EQ(StaatBezeichnung(302, 20, false), "Vereinigte gsStaaten");
    EXPECT_EQ(StaatBezeichnung(248, 0, true), "COD");
    EXPECT_EQ(StaatBezeichnung(43, 0, true), "GBR");
    // Numbers without an entry give an empty text, unlike 999, which has an entry of its own for
    // unknown citizenship.
    for (int nr : {11, 1000, -1, 502, 998}) {
        EXPECT_EQ(StaatBezeichnung(nr, 0, false), "") << nr;
        EXPECT_EQ(StaatBezeichnung(nr, 0, true), "") << nr;
        EXPECT_EQ(StaatBezeichnung(nr, 30, false), "") << nr;
    }
    // the whole table: 261 countries, each with a three-character code
    int anzahl = 0;
    // 0 and 999 have names too, so both are part of the count.
    for (int nr = 0; nr <= 999; ++nr) {
        if (StaatBezeichnung(nr, 0, false).isEmpty())
            continue;
        ++anzahl;
        EXPECT_EQ(StaatBezeichnung(nr, 0, true).size(), 3) << nr;
    }
    EXPECT_EQ(anzahl, 261);
}
