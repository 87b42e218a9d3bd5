// The rules of the employee window's fields, without the window: insurance number, entry and exit,
// provision start, pay, numbers and firms, the exit index and the window's two employee lists.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenFensterlisten.h"
#include "masterdata/StammdatenHinweise.h"
#include "masterdata/StammdatenRegeln.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"

#include <ostream>

using namespace StammdatenRegeln;

namespace {

// The text must match dd.MM.yyyy exactly. Qt returns an invalid QDate for anything else, and the
// rules below treat an invalid date as an empty field, so a mistyped literal would quietly change
// what a case tests.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }
// Day number in the 16-bit form that the index arrays and the period texts hold, so expected
// values can be compared directly with what the rules return.
int16_t tag(const char* text) { return basSubAllg::DatumAlsZahl(d(text)); }

// ---- Insurance number.

struct VersNrFall {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // consist of letters, digits or underscores.
    const char* name;
    // What the user typed, before any padding or clearing.
    const char* getippt;
    int jahr;
    VersNrBefund befund;
    // What the field is expected to show after the check: the typed text, the number filled up to
    // ten digits, or nothing when the input is thrown out.
    const char* feldtext;
    // Whether a search for another employee with the same number should follow. It is expected
    // even for a wrong check digit, but not for an empty field, a wrong length or a refused birth
    // year.
    bool doppeltSuchen;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name on
// failure; without it the struct would appear as raw bytes.
void PrintTo(const VersNrFall& f, std::ostream* os) { *os << f.name; }

class VersicherungsnummerTest : public ::testing::TestWithParam<VersNrFall> {};

TEST_P(VersicherungsnummerTest, Befund)
{
    const VersNrFall& f = GetParam();
    const VersNrPruefung p = VersicherungsnummerPruefen(QString::fromLatin1(f.getippt), f.jahr);
    // Compared as int so that a failure prints two readable numbers; a scoped enum has no stream
    // output of its own.
    EXPECT_EQ(int(p.befund), int(f.befund));
    EXPECT_EQ(p.feldtext, QString::fromLatin1(f.feldtext));
    EXPECT_EQ(p.doppeltSuchen, f.doppeltSuchen);
}

// Pairs that mark the borders: 0000010180 would need check digit 7 (8+2+8 = 18, 18 mod 11 = 7),
// yet it passes because a leading 0000 is exempt from the check. 010180 is filled up to that same
// number. In 1005010114 the check digit 5 is right (38 mod 11), so only the birth year 1914 makes
// it fail for 2010, while 1915, 95 years back, still passes with 44 mod 11 = 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, VersicherungsnummerTest,
    ::testing::Values(
        VersNrFall{"leer", "", 2010, VersNrBefund::Leer, "", false},
        VersNrFall{"richtigePruefziffer", "1237010180", 2010, VersNrBefund::Richtig, "1237010180", true},
        VersNrFall{"falschePruefziffer", "1236010180", 2010, VersNrBefund::PruefzifferFalsch, "", true},
        VersNrFall{"restZehnNieRichtig", "1000010180", 2010, VersNrBefund::PruefzifferFalsch, "", true},
        VersNrFall{"nullnullnullnullOhnePruefziffer", "0000010180", 2010, VersNrBefund::Richtig, "0000010180", true},
        VersNrFall{"sechsStellenMitNullen", "010180", 2010, VersNrBefund::Richtig, "0000010180", true},
        VersNrFall{"siebenStellen", "1237010", 2010, VersNrBefund::LaengeFalsch, "1237010", false},
        VersNrFall{"geboren1914zuAlt", "1005010114", 2010, VersNrBefund::GeburtsjahrUngueltig, "", false},
        VersNrFall{"geboren1915geht", "1000010115", 2010, VersNrBefund::Richtig, "1000010115", true},
        VersNrFall{"sechsStellen1914zuAlt", "010114", 2010, VersNrBefund::GeburtsjahrUngueltig, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pruefziffer, GewichteteSummeModuloElf)
{
    EXPECT_TRUE(PruefzifferRichtig(QStringLiteral("1237010180")));  // 3+14+27 + 0+8+0+2+8+0 = 62, 62 mod 11 = 7
    // The same digits with 8 in fourth place: the sum leaves the fourth digit out, so it stays 62
    // and still asks for 7.
    EXPECT_FALSE(PruefzifferRichtig(QStringLiteral("1238010180")));
    // 100x010180 sums to 3+8+2+8 = 21 whatever x is, and 21 mod 11 = 10. No single digit can equal
    // 10, so all ten candidates have to fail.
    for (int d4 = 0; d4 <= 9; ++d4)
        EXPECT_FALSE(PruefzifferRichtig(QStringLiteral("100%1010180").arg(d4))) << "Rest 10, Ziffer " << d4;
    // The correct number without its last digit: a length other than ten must be refused, not
    // summed over what is there.
    EXPECT_FALSE(PruefzifferRichtig(QStringLiteral("123701018"))) << "neun Stellen";
}

// ---- Entry, exit and provision.

struct DatumFall {
    // Shared by three suites that each test one date against a fixed counterpart; only the meaning
    // of the date differs from suite to suite.
    const char* name;
    const char* datum;
    bool zulaessig;
};
void PrintTo(const DatumFall& f, std::ostream* os) { *os << f.name; }
// Name generator for the DatumFall suites. It is a plain function so that the three instantiations
// can share it.
std::string fallname(const ::testing::TestParamInfo<DatumFall>& info) { return info.param.name; }

class EintrittsjahrTest : public ::testing::TestWithParam<DatumFall> {};
TEST_P(EintrittsjahrTest, MitVersicherungsnummerAuf85)
{
    // A number born 1985 admits entries from 1998 on; without ten characters the lowest year is 1920.
    EXPECT_EQ(EintrittsdatumZulaessig(d(GetParam().datum), QStringLiteral("1237010185"), 2010), GetParam().zulaessig);
}
// Both ends of the range are tested one day apart. The lower end is 1985 + 13 = 1998, the upper
// end is the payroll year plus one, so 31.12.2011 still passes for 2010 and the next day does not.
INSTANTIATE_TEST_SUITE_P(Faelle, EintrittsjahrTest,
                         ::testing::Values(DatumFall{"vor1998", "31.12.1997", false}, DatumFall{"ab1998", "01.01.1998", true},
                                           DatumFall{"folgejahr", "31.12.2011", true}, DatumFall{"zweiJahreSpaeter", "01.01.2012", false}),
                         fallname);

TEST(Eintrittsjahr, OhneZehnStellenAb1920)
{
    // Only the length and the year digits count here: the serial 0000 still gives 1985 + 13 =
    // 1998, while the same birth date in six digits falls back to 1920.
    EXPECT_EQ(NiedrigstesEintrittsjahr(QStringLiteral("0000010185")), 1998);
    EXPECT_EQ(NiedrigstesEintrittsjahr(QStringLiteral("010185")), 1920);
    EXPECT_FALSE(EintrittsdatumZulaessig(d("31.12.1919"), QString(), 2010));
    EXPECT_TRUE(EintrittsdatumZulaessig(d("01.01.1920"), QString(), 2010));
    // An invalid date stands for an empty field and is accepted, so a missing entry date has to be
    // caught elsewhere if it matters.
    EXPECT_TRUE(EintrittsdatumZulaessig(QDate(), QString(), 2010)) << "leer";
}

// The exit may fall on the entry day itself, but not before it and not after the end of the
// payroll year. An empty exit means still employed and is accepted.
TEST(Austritt, NichtVorDemEintrittNichtNachDemJahr)
{
    EXPECT_FALSE(AustrittsdatumZulaessig(d("14.01.2010"), d("15.01.2010"), 2010));
    EXPECT_TRUE(AustrittsdatumZulaessig(d("15.01.2010"), d("15.01.2010"), 2010));
    EXPECT_FALSE(AustrittsdatumZulaessig(d("01.01.2011"), d("15.01.2010"), 2010));
    EXPECT_TRUE(AustrittsdatumZulaessig(QDate(), d("15.01.2010"), 2010));
}

class VorigerAustrittTest : public ::testing::TestWithParam<DatumFall> {};
TEST_P(VorigerAustrittTest, EintrittNachDem31032009)
{
    // The previous exit arrives as text, not as a date, and the new entry must lie strictly after
    // it.
    EXPECT_EQ(EintrittNachVorigemAustritt(d(GetParam().datum), QStringLiteral("31.03.2009")), GetParam().zulaessig);
    // The two-digit year has to be read as 2009. Were it taken as 1909, an entry on 31.03.2009
    // would count as later and the first case would fail.
    EXPECT_EQ(EintrittNachVorigemAustritt(d(GetParam().datum), QStringLiteral("31.03.09")), GetParam().zulaessig) << "zweistelliges Jahr";
}
// 30.04.2008 has the later day and month but the earlier year, 01.01.2010 the reverse; a
// comparison that does not put the year first gets both wrong.
INSTANTIATE_TEST_SUITE_P(Faelle, VorigerAustrittTest,
                         ::testing::Values(DatumFall{"amAustrittstag", "31.03.2009", false}, DatumFall{"tagDanach", "01.04.2009", true},
                                           DatumFall{"frueherMonat", "30.04.2008", false}, DatumFall{"spaeteresJahr", "01.01.2010", true}),
                         fallname);

class MVBeginnTest : public ::testing::TestWithParam<DatumFall> {};
TEST_P(MVBeginnTest, GegenEintritt20012010)
{
    EXPECT_EQ(MVBeginnZulaessig(d(GetParam().datum), d("20.01.2010")), GetParam().zulaessig);
}
// This is not a plain "not before entry" rule: 15.01.2010 is refused because it lies in the entry
// month before the entry day, while 01.12.2009, in an earlier month, is accepted. 31.12.2002 fails
// although it too lies in an earlier month, because the year must be at least 2003.
INSTANTIATE_TEST_SUITE_P(Faelle, MVBeginnTest,
                         ::testing::Values(DatumFall{"vorDemEintrittstag", "15.01.2010", false}, DatumFall{"amEintrittstag", "20.01.2010", true},
                                           DatumFall{"danach", "25.01.2010", true}, DatumFall{"vormonat", "01.12.2009", true},
                                           DatumFall{"vor2003", "31.12.2002", false}),
                         fallname);

TEST(MVBeginn, JahrZwischen2003UndFolgejahr)
{
    // Both ends are inclusive: 2003 at the bottom and the payroll year plus one, here 2011, at the
    // top.
    EXPECT_FALSE(MVBeginnJahrZulaessig(d("31.12.2002"), 2010));
    EXPECT_TRUE(MVBeginnJahrZulaessig(d("01.01.2003"), 2010));
    EXPECT_TRUE(MVBeginnJahrZulaessig(d("31.12.2011"), 2010));
    EXPECT_FALSE(MVBeginnJahrZulaessig(d("01.01.2012"), 2010));
}

TEST(MVPflicht, JedeArtAusserDenFreien)
{
    for (int art = 0; art <= 28; ++art) {
        // Kinds that are exempt in both years tested.
        const bool nie = art == 0 || art == 3 || art == 7 || art == 10 || art == 17 || art == 18 || art == 22 || art == 23 || art == 26;
        // Kinds 12 to 15 depend on the year: kind 13, for example, is expected to be liable in
        // 2008 but not in 2007.
        const bool freierDV = art >= 12 && art <= 15;
        EXPECT_EQ(MVPflichtig(art, 2008), !nie) << "Art " << art << " 2008";
        EXPECT_EQ(MVPflichtig(art, 2007), !nie && !freierDV) << "Art " << art << " 2007";
    }
}

TEST(Bezug, EingabeKomplettUndUBahn)
{
    // Complete means a valid entry date plus at least one of the two amounts above zero; either
    // amount is enough, and no amount makes up for a missing date.
    EXPECT_FALSE(EingabeKomplett(d("01.01.2010"), 0, 0));
    EXPECT_TRUE(EingabeKomplett(d("01.01.2010"), 0.01, 0));
    EXPECT_TRUE(EingabeKomplett(d("01.01.2010"), 0, 8.5));
    EXPECT_FALSE(EingabeKomplett(QDate(), 1000, 0));
    EXPECT_FALSE(UBahnPflichtig(43.30)) << "genau 43,30 ist nicht darüber";
    EXPECT_TRUE(UBahnPflichtig(43.31));
}

// ---- Index-based rules on a small index.

class IndexRegelnTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first; the globals set below would otherwise be at the mercy
        // of whatever it initialises.
        OrvTest::SetUp();
        // The index lives in globals that outlast a test, so leftovers of an earlier one would
        // turn up in the lists and searches.
        basStammdaten::IndexLeeren();
        gAbrechnungsjahr = 2010;
        // With March as payroll month, an exit in February counts as the previous month and one on
        // 31 March as the current month. The list tests rely on both.
        gAbrechnungsmonat = 3;
        // Numbers above this one, such as 9905, are the sample employees, which the lists treat
        // separately.
        gMaxDNNummer = 9899;
        gBetrieb = 1;
        // Employee 6 of the list test enters after this day and is therefore hidden by default.
        gJahresendeTag = tag("31.12.2010");
        // One character for each employee number, addressed by the number itself; it must be long
        // enough before a test sets a single position.
        gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    }
    // Puts one employee into the index arrays. The period text must end each period with "#",
    // since what follows the last one is ignored.
    void anlegen(int n, const QString& versnr, int betrieb = 1, const char* eintritt = "01.01.2005", const QString& perioden = QString())
    {
        // A kind other than 0 is what makes the number count as taken; ErsteFreieDNNummer is
        // tested by filling this array alone.
        gDNBeschaeftigungsart[n] = 1;
        gDNBetrieb[n] = uint8_t(betrieb);
        gDNZuname[n] = QStringLiteral("Name%1").arg(n);
        gDNEintritt[n] = tag(eintritt);
        QString allgemein;
        // Builds 27 fields, each closed by "#", with the insurance number as the sixth. The
        // duplicate search depends on that position, so shifting the index breaks it.
        for (int i = 0; i < 27; ++i)
            allgemein += (i == 5 ? versnr : QString()) + u'#';
        // Sections are separated by the character 0xA7: the general fields come first, the periods
        // second, the remaining ones stay empty.
        gDNDaten[n] = allgemein + QChar(0xA7) + perioden + QChar(0xA7) + QChar(0xA7) + QChar(0xA7) + QChar(0xA7);
    }
};

TEST_F(IndexRegelnTest, DoppelteVersicherungsnummerAusserDerEigenen)
{
    anlegen(3, QStringLiteral("1237010180"));
    anlegen(8, QStringLiteral("1237010180"));
    // Employees 3 and 8 share the number. Asked for 5, the lower one is returned; asked for 3, the
    // own entry is skipped and 8 is found. 0 means no other holder.
    EXPECT_EQ(DoppelteVersicherungsnummer(QStringLiteral("1237010180"), 5), 3);
    EXPECT_EQ(DoppelteVersicherungsnummer(QStringLiteral("1237010180"), 3), 8);
    EXPECT_EQ(DoppelteVersicherungsnummer(QStringLiteral("010180"), 5), 0) << "sechs Ziffern finden keine gespeicherte";
    // An empty number must not match anything, or each employee without a number would be reported
    // as a duplicate.
    EXPECT_EQ(DoppelteVersicherungsnummer(QString(), 5), 0);
}

TEST_F(IndexRegelnTest, ErsteFreieNummerUndStandardbetrieb)
{
    anlegen(1, QString());
    anlegen(2, QString());
    EXPECT_EQ(ErsteFreieDNNummer(), 3);
    // Fills the numbers well past gMaxDNNummer, so that no assignable one remains and 0 signals
    // that nothing is free.
    for (int n = 1; n <= 9989; ++n)
        gDNBeschaeftigungsart[n] = 1;
    EXPECT_EQ(ErsteFreieDNNummer(), 0) << "alle vergeben";
    // Cleared first because a firm counts as present through its postal code; codes left over
    // would decide the default firm.
    gFirmaPLZ.fill(QString());
    EXPECT_EQ(StandardBetrieb(0), 1) << "keiner mit Postleitzahl";
    gFirmaPLZ[4] = QStringLiteral("1010");
    EXPECT_EQ(StandardBetrieb(0), 4);
    // A firm that is already set is returned unchanged, even though firm 2 has no postal code
    // here.
    EXPECT_EQ(StandardBetrieb(2), 2);
    EXPECT_TRUE(BetriebVorhanden(4));
    EXPECT_FALSE(BetriebVorhanden(3));
}

TEST_F(IndexRegelnTest, AustrittstagDerLetzteAustrittVorDemLetztenRaute)
{
    // Two periods ended 31.03.2009 and 30.06.2009; the text after the final "#" is never read.
    const QString perioden = QStringLiteral("1+%1+%2#2+%3+%4#9+0+%5")
                                 .arg(tag("01.01.2008")).arg(tag("31.03.2009")).arg(tag("01.04.2009")).arg(tag("30.06.2009"))
                                 .arg(tag("31.12.2010"));
    // The last closed period ended on 30.06.2009, after the entry of 01.04.2009, so that day is
    // the exit. Reading the trailing piece would give 31.12.2010 instead.
    EXPECT_EQ(Austrittstag(perioden, tag("01.04.2009")), tag("30.06.2009"));
    // The entry of 01.09.2009 is later than the last exit of 30.06.2009, so the employee is active
    // again and 0 is returned.
    EXPECT_EQ(Austrittstag(perioden, tag("01.09.2009")), 0) << "später wieder eingetreten";
    anlegen(5, QString(), 1, "01.09.2009", perioden);
    // The same result by way of the index: the vector is addressed by employee number and computed
    // from the stored periods and entry day.
    EXPECT_EQ(AustrittstageErmitteln()[5], 0);
}

TEST_F(IndexRegelnTest, DNListeMitIhrenAnzeigeoptionen)
{
    const auto periode = [](const char* aus) { return QStringLiteral("1+%1+%2#").arg(tag("01.01.2005")).arg(tag(aus)); };
    anlegen(1, QString());
    anlegen(2, QString(), 2);
    anlegen(3, QString(), 0);
    anlegen(4, QString(), 1, "01.01.2005", periode("28.02.2010"));  // left in the previous payroll month
    anlegen(5, QString(), 1, "01.01.2005", periode("31.12.2008"));  // left two years ago
    anlegen(6, QString(), 1, "01.01.2011");                         // enters next year
    anlegen(9905, QString(), 7);
    // Must come after the last anlegen call, because the exit days are read from the period texts
    // at this moment and are not updated later.
    std::vector<int16_t> tage = AustrittstageErmitteln();
    vb::FlexGrid grid;
    grid.setCols(3);
    const auto liste = [&](const QString& text, StammdatenFensterlisten::DNListeOptionen o) {
        // Cuts the grid back to its header, so rows of the previous call cannot remain; the data
        // starts in row 1 and carries the employee number as row data.
        grid.setRows(1);
        StammdatenFensterlisten::DNListeAnzeigen(text, &grid, o, tage);
        std::vector<int> n;
        for (int r = 1; r < grid.Rows(); ++r)
            n.push_back(grid.RowData(r).toInt());
        return n;
    };
    using O = StammdatenFensterlisten::DNListeOptionen;
    // The defaults hide 4 and 5 (left), 6 (enters next year) and the sample employee 9905, but
    // apply no firm filter.
    EXPECT_EQ(liste(QString(), O{}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(liste(QString(), O{.nurBetrieb = true}), (std::vector<int>{1, 3})) << "Betrieb 1 und 0";
    // Level 1 adds only exits as recent as the previous payroll month, which brings in 4; level 2
    // adds the older ones as well, which brings in 5.
    EXPECT_EQ(liste(QString(), O{.ausgeschiedene = 1}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(liste(QString(), O{.ausgeschiedene = 2}), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(liste(QString(), O{.alleEintritte = true}), (std::vector<int>{1, 2, 3, 6}));
    // Designated initialisers must follow the order of the struct's members, so these two cannot
    // be swapped.
    EXPECT_EQ(liste(QString(), O{.musterZeigen = true, .nurBetrieb = true}), (std::vector<int>{1, 3, 9905})) << "Muster ohne Betriebsfilter";
    // The mark overrides the exit: employee 5 left in 2008 and still appears with the default
    // options. It stays set for the calls that follow.
    gDNMerker[5] = QLatin1Char('1');
    EXPECT_EQ(liste(QString(), O{}), (std::vector<int>{1, 2, 3, 5})) << "Merker eins";
    EXPECT_EQ(liste(QStringLiteral("7"), O{}), (std::vector<int>{7})) << "freie Nummer";
    // Reads the row produced by the search for "7", so these two checks must stay ahead of the
    // next call of liste, which refills the grid.
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("0007"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("neuer Dienstnehmer"));
    // The search ignores case, as the stored surname is "Name2"; the number search below accepts
    // leading zeros.
    EXPECT_EQ(liste(QStringLiteral("name2"), O{}), (std::vector<int>{2})) << "Zuname";
    EXPECT_EQ(liste(QStringLiteral("0002"), O{}), (std::vector<int>{2}));
}

TEST_F(IndexRegelnTest, DrucklisteMitAusgeschiedenenUndBetrieb)
{
    const auto periode = [](const char* aus) { return QStringLiteral("1+%1+%2#").arg(tag("01.01.2005")).arg(tag(aus)); };
    anlegen(1, QString());
    anlegen(2, QString(), 2);
    anlegen(4, QString(), 1, "01.01.2005", periode("28.02.2010"));
    anlegen(5, QString(), 1, "01.01.2005", periode("31.03.2010"));
    anlegen(9905, QString());
    std::vector<int16_t> tage = AustrittstageErmitteln();
    vb::FlexGrid grid;
    grid.setCols(4);
    const auto liste = [&](bool aus, bool betrieb) {
        grid.setRows(1);
        StammdatenFensterlisten::DruckListeFuellen(&grid, aus, betrieb, tage);
        std::vector<int> n;
        for (int r = 1; r < grid.Rows(); ++r)
            n.push_back(grid.RowData(r).toInt());
        return n;
    };
    // Employee 4 left in February, before the payroll month of March, and drops out; 5 left on 31
    // March and stays. The sample employee 9905 is in none of the three lists.
    EXPECT_EQ(liste(false, false), (std::vector<int>{1, 2, 5})) << "Austritt ab dem Abrechnungsmonat bleibt";
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("N"));
    EXPECT_EQ(liste(true, false), (std::vector<int>{1, 2, 4, 5}));
    // The firm filter removes employee 2 of firm 2, while those who left remain included.
    EXPECT_EQ(liste(true, true), (std::vector<int>{1, 4, 5}));
}

TEST(Hinweise, JedeNummerDerFelderHatIhrenText)
{
    for (int n : {20, 32, 39, 44, 49, 50, 55, 56, 58, 61, 66, 70, 71, 72, 73, 77, 82, 83, 84, 85, 86, 87, 88, 89, 94, 123, 124, 125, 129, 132})
        EXPECT_FALSE(StammdatenHinweise::Hinweis(n).isEmpty()) << n;
    // An unknown number yields an empty text, so the loop above really proves that each listed
    // number has a text of its own.
    EXPECT_TRUE(StammdatenHinweise::Hinweis(0).isEmpty());
}

// ---- The kind's social-insurance boxes.

struct SVFall {
    const char* name;
    // One character per box, in the order of jetzt, "1" meaning that the kind wants the box
    // ticked. Empty means that the kind has no presets to compare with.
    const char* vorgaben;
    std::array<bool, 6> jetzt;
    int art;
    // The kind and boxes as last saved, or nothing for an employee without a saved state. The kind
    // matters, because a saved deviation is tolerated only under the same kind.
    std::optional<SVKaestchen> gespeichert;
    // Positions of the deviating boxes, counted from 0 and ascending.
    std::vector<int> widersprueche;
};
void PrintTo(const SVFall& f, std::ostream* os) { *os << f.name; }

class SVWiderspruchTest : public ::testing::TestWithParam<SVFall> {};

TEST_P(SVWiderspruchTest, Kaestchen)
{
    const SVFall& f = GetParam();
    EXPECT_EQ(SVWidersprueche(QString::fromLatin1(f.vorgaben), SVKaestchen{f.art, f.jetzt}, f.gespeichert), f.widersprueche);
}

// A deviation already saved under the same kind is not reported again: box 0 differs from
// "110100", but it was saved that way. After a change from kind 1 to kind 5 the saved state no
// longer excuses anything, so comparing 110100 with 000001 reports 0, 1, 3 and 5.
INSTANTIATE_TEST_SUITE_P(
    Arten, SVWiderspruchTest,
    ::testing::Values(
        SVFall{"WieVorgegeben", "110100", {true, true, false, true, false, false}, 1, std::nullopt, {}},
        SVFall{"AngestellterOhneKammerUndWohnbau", "110100", {false, false, false, true, false, false}, 1, std::nullopt, {0, 1}},
        SVFall{"GeringfuegigAngekreuztObwohlNicht", "110100", {true, true, false, true, false, true}, 1, std::nullopt, {5}},
        SVFall{"GespeichertSoUnterDerselbenArt", "110100", {false, true, false, true, false, false}, 1,
               SVKaestchen{1, {false, true, false, true, false, false}}, {}},
        SVFall{"GespeichertUnterEinerAnderenArt", "000001", {true, true, false, true, false, false}, 5,
               SVKaestchen{1, {true, true, false, true, false, false}}, {0, 1, 3, 5}},
        SVFall{"OhneVorgaben", "", {true, true, true, true, true, true}, 0, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SVWiderspruchFrageTest, NenntWasFehltUndWasZuvielIst)
{
    // The first caption carries the "&" of a keyboard shortcut, which must not show up in the
    // question.
    const std::array<QString, 6> namen{QStringLiteral("&Kammerumlage"), QStringLiteral("Wohnbauförderungsbeitrag"),
                                       QStringLiteral("Ferialang."), QStringLiteral("IESG"),
                                       QStringLiteral("Schlechtwetterregelung"), QStringLiteral("geringfügig beschäftigt")};
    // The list of deviations says which boxes are mentioned, this state says on which side: 0 and
    // 1 are off and count as missing, 5 is on and counts as surplus. Box 3 is on but not listed,
    // so it is not mentioned.
    const SVKaestchen jetzt{1, {false, false, false, true, false, true}};
    EXPECT_EQ(SVWiderspruchFrage(1, QStringLiteral("Angestellter D1"), {0, 1, 5}, jetzt, namen),
              QStringLiteral("Die Einstellungen im Rahmen \"Sozialversicherung\" passen nicht zur Beschäftigungsart 1 "
                             "(Angestellter D1): Die Beschäftigungsart sieht \"Kammerumlage\" und \"Wohnbauförderungsbeitrag\" vor, "
                             "diese sind beim Dienstnehmer nicht angekreuzt. \"geringfügig beschäftigt\" ist angekreuzt, die "
                             "Beschäftigungsart sieht das nicht vor. Die Abrechnung rechnet die Beiträge nach den Kästchen. Wollen "
                             "Sie den Dienstnehmer trotzdem so speichern?"));
    // An empty text means there is nothing to ask.
    EXPECT_TRUE(SVWiderspruchFrage(1, QStringLiteral("Angestellter D1"), {}, jetzt, namen).isEmpty());
    // The e-card fee the kind's presets never noted is asked about too, alone or beside the boxes.
    EXPECT_EQ(SVWiderspruchFrage(1, QStringLiteral("Angestellter D1"), {}, jetzt, namen, true),
              QStringLiteral("Die Einstellungen im Rahmen \"Sozialversicherung\" passen nicht zur Beschäftigungsart 1 "
                             "(Angestellter D1): Die Beschäftigungsart sieht die Ecard-Gebühr im November vor (\"Monat für Ecard "
                             "Abrechnung\" 11), beim Dienstnehmer ist sie nicht vermerkt. Die Abrechnung rechnet die Beiträge nach "
                             "den Kästchen. Wollen Sie den Dienstnehmer trotzdem so speichern?"));
    EXPECT_TRUE(SVWiderspruchFrage(1, QStringLiteral("Angestellter D1"), {0}, jetzt, namen, true).contains(QStringLiteral("Ecard-Gebühr")));
}

} // namespace
