// The entitlement rules by worked cases: entitlement years of vacation and of sickness, the exit
// limit, the vacation available for the list of all employees, which rows count, the exit test
// and the running balance of time off.
#include "masterdata/Anspruchsregeln.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Anspruchsregeln;
using Zeitenerfassung::Zeile;

namespace {

Zeile zeile(int jahr, int monat, int vonTag, int jahrAnsprueche, double menge = 1)
{
    Zeile z;
    z.jahr = jahr;
    z.monat = monat;
    z.vonTag = vonTag;
    z.bisTag = vonTag;
    z.jahrAnsprueche = jahrAnsprueche;
    z.menge = menge;
    z.lohnart = 73;
    z.beschaeftigungNummer = 1;
    return z;
}

const QDate kEintritt(2005, 6, 15);

} // namespace

TEST(Anspruchsregeln, UrlaubsjahrEndeAmTagVorDemJahrestag)
{
    // 15.06.2009 + 1 year - 1 day.
    EXPECT_EQ(UrlaubsjahrEnde(QDate(2009, 6, 15), QDate()), QDate(2010, 6, 14));
    // 29.02.2008: 29.02.2009 rolls to 01.03.2009, the day before is 28.02.2009.
    EXPECT_EQ(UrlaubsjahrEnde(QDate(2008, 2, 29), QDate()), QDate(2009, 2, 28));
    // The exit 16.06.2010 ends the year that began on 15.06.2010.
    EXPECT_EQ(UrlaubsjahrEnde(QDate(2010, 6, 15), QDate(2010, 6, 16)), QDate(2010, 6, 16));
    // A later exit does not shorten it.
    EXPECT_EQ(UrlaubsjahrEnde(QDate(2009, 6, 15), QDate(2011, 1, 1)), QDate(2010, 6, 14));
    // The anniversary of 29 February in 2009 is 1 March.
    EXPECT_EQ(Jahrestag(2009, 2, 29), QDate(2009, 3, 1));
}

struct AustrittFall {
    const char* name;
    int letztesJahr;
    QDate austritt;
    int erwartet;
    bool begrenzt;
};
void PrintTo(const AustrittFall& f, std::ostream* os) { *os << f.name; }
class Austrittsgrenze : public ::testing::TestWithParam<AustrittFall> {};
TEST_P(Austrittsgrenze, LetztesGewaehrtesJahr)
{
    const AustrittFall& f = GetParam();
    bool begrenzt = true;
    EXPECT_EQ(AustrittBegrenzen(f.letztesJahr, f.austritt, 6, 15, begrenzt), f.erwartet);
    EXPECT_EQ(begrenzt, f.begrenzt);
}
// Entry 15.06.2005 by work year, accounting year 2010.
INSTANTIATE_TEST_SUITE_P(Urlaub, Austrittsgrenze,
                         ::testing::Values(AustrittFall{"Austritt_20_05_vor_Jahrestag", 2010, QDate(2010, 5, 20), 2009, true},
                                           AustrittFall{"Austritt_15_06_am_Jahrestag", 2010, QDate(2010, 6, 15), 2009, true},
                                           AustrittFall{"Austritt_16_06_nach_Jahrestag", 2010, QDate(2010, 6, 16), 2010, false},
                                           AustrittFall{"spaeteres_Jahr_wird_Austrittsjahr", 2011, QDate(2010, 6, 16), 2010, false},
                                           AustrittFall{"ohne_Austritt", 2010, QDate(), 2010, false}),
                         [](const auto& i) { return std::string(i.param.name); });

struct AusgeschiedenFall {
    const char* name;
    QDate austritt;
    char merker;
    bool erwartet;
};
void PrintTo(const AusgeschiedenFall& f, std::ostream* os) { *os << f.name; }
class Ausgeschieden : public ::testing::TestWithParam<AusgeschiedenFall> {};
TEST_P(Ausgeschieden, VorDemMonat)
{
    const AusgeschiedenFall& f = GetParam();
    // Window: March 2010.
    EXPECT_EQ(DNAusgeschieden(f.austritt, QLatin1Char(f.merker), 2010, 3), f.erwartet);
}
INSTANTIATE_TEST_SUITE_P(
    Alle, Ausgeschieden,
    ::testing::Values(AusgeschiedenFall{"im_Monat_ausgetreten", QDate(2010, 3, 15), '0', false},
                      AusgeschiedenFall{"im_Vormonat", QDate(2010, 2, 28), '0', true},
                      AusgeschiedenFall{"letzten_Dezember", QDate(2009, 12, 31), '0', true},
                      AusgeschiedenFall{"letzten_Dezember_mit_Merker_2", QDate(2009, 12, 31), '2', false},
                      // A day number below 0 (before 19.02.1982) is an exit too.
                      AusgeschiedenFall{"im_Jahr_1981", QDate(1981, 5, 1), '0', true},
                      AusgeschiedenFall{"ohne_Austritt", QDate(), '0', false}),
    [](const auto& i) { return std::string(i.param.name); });

struct AnspruchFall {
    const char* name;
    const char* ansprueche;
    QDate eintritt, austritt;
    bool kalenderjahr;
    int monat;
    double anspruch;
    int beginnMonat, beginnTag, anspruchsjahr;
};
void PrintTo(const AnspruchFall& f, std::ostream* os) { *os << f.name; }
class UrlaubsanspruchAlle : public ::testing::TestWithParam<AnspruchFall> {};
TEST_P(UrlaubsanspruchAlle, SummeBisZumAnspruchsjahr)
{
    const AnspruchFall& f = GetParam();
    const Urlaubsanspruch u = UrlaubsanspruchDN({QString::fromUtf8(f.ansprueche), 1, f.eintritt, f.austritt, f.kalenderjahr, 2010, f.monat, 2010});
    EXPECT_DOUBLE_EQ(u.anspruch, f.anspruch);
    EXPECT_EQ(u.beginnMonat, f.beginnMonat);
    EXPECT_EQ(u.beginnTag, f.beginnTag);
    EXPECT_EQ(u.anspruchsjahr, f.anspruchsjahr);
}
// Records 2005 = 25 and 2008 = 30: 2006 and 2007 count 25, 2009 and 2010 count 30.
constexpr const char* k2005u2008 = "1<2005<0<0<0<2500<0<0>1<2008<0<0<0<3000<0<0>";
INSTANTIATE_TEST_SUITE_P(
    Urlaub, UrlaubsanspruchAlle,
    ::testing::Values(
        // Work year, window 05/2010: entitlement year 2009; 25 + 25 + 25 + 30 + 30 = 135.
        AnspruchFall{"Arbeitsjahr_Mai_2010", k2005u2008, kEintritt, QDate(), false, 5, 135, 6, 15, 2009},
        // June: the year 2010 has begun (months only); + 30 = 165.
        AnspruchFall{"Arbeitsjahr_Juni_2010", k2005u2008, kEintritt, QDate(), false, 6, 165, 6, 15, 2010},
        // Calendar year: 2005 to 2010 = 165, anniversary 1 January.
        AnspruchFall{"Kalenderjahr", k2005u2008, kEintritt, QDate(), true, 5, 165, 1, 1, 2010},
        // A record of 2003 counts as the entry year 2005: 5 years of 20 to 2009.
        AnspruchFall{"Datensatz_vor_Eintrittsjahr", "1<2003<0<0<0<2000<0<0>", kEintritt, QDate(), false, 5, 100, 6, 15, 2009},
        // Carry-over 5 of the first record: 135 + 5.
        AnspruchFall{"mit_Vortrag", "1<2005<0<0<0<2500<0<500>1<2008<0<0<0<3000<0<0>", kEintritt, QDate(), false, 5, 140, 6, 15, 2009},
        // Exit 10.06.2010, before the anniversary in the program year: the filling stops at 2009,
        // so the year 2010 adds nothing in July: 135.
        AnspruchFall{"Austritt_vor_Jahrestag", k2005u2008, kEintritt, QDate(2010, 6, 10), false, 7, 135, 6, 15, 2010},
        // No record: no entitlement, "fehlt" (month 0), but his own entitlement year from the entry.
        AnspruchFall{"ohne_Datensatz", "", kEintritt, QDate(), false, 5, 0, 0, 0, 2009},
        // Only another employment's record.
        AnspruchFall{"nur_andere_Beschaeftigung", "2<2005<0<0<0<2500<0<0>", kEintritt, QDate(), false, 5, 0, 0, 0, 2009}),
    [](const auto& i) { return std::string(i.param.name); });

struct GezeigtFall {
    const char* name;
    Zeile zeile;
    bool kalenderjahr;
    bool erwartet;
};
void PrintTo(const GezeigtFall& f, std::ostream* os) { *os << f.name; }
class UrlaubGezeigt : public ::testing::TestWithParam<GezeigtFall> {};
TEST_P(UrlaubGezeigt, ImFensterMai2010)
{
    const GezeigtFall& f = GetParam();
    EXPECT_EQ(UrlaubZeileGezeigt(f.zeile, f.kalenderjahr, 2010, 5, f.kalenderjahr ? 1 : 6, f.kalenderjahr ? 1 : 15), f.erwartet);
}
INSTANTIATE_TEST_SUITE_P(
    Urlaub, UrlaubGezeigt,
    ::testing::Values(
        // Entry 15.06.2005: 03.06.2010 counts against 2009 and is shown although the month is May.
        GezeigtFall{"Juni_vor_Jahrestag", zeile(2010, 6, 3, 2009), false, true},
        GezeigtFall{"Juni_am_Jahrestag_mit_altem_Jahr", zeile(2010, 6, 15, 2009), false, true},
        GezeigtFall{"Maerz_2010_gegen_2009", zeile(2010, 3, 10, 2009), false, true},
        GezeigtFall{"Juli_2009_gegen_2009", zeile(2009, 7, 1, 2009), false, true},
        GezeigtFall{"Jahr_nach_Fensterjahr", zeile(2011, 1, 5, 2010), false, false},
        // Calendar year: months after the window month are not shown.
        GezeigtFall{"Kalenderjahr_Juni", zeile(2010, 6, 3, 2010), true, false},
        GezeigtFall{"Kalenderjahr_Mai", zeile(2010, 5, 3, 2010), true, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Anspruchsregeln, JahrAnspruecheEinerUrlaubszeile)
{
    // Entry 15.06.2005, work year: 03.06.2010 counts against 2009, 15.06.2010 against 2010.
    EXPECT_EQ(Zeitenerfassung::JahrAnsprueche(73, 2010, 6, 3, kEintritt, false, false), 2009);
    EXPECT_EQ(Zeitenerfassung::JahrAnsprueche(73, 2010, 6, 15, kEintritt, false, false), 2010);
    EXPECT_EQ(Zeitenerfassung::JahrAnsprueche(73, 2010, 6, 3, kEintritt, false, true), 2010);
}

struct KrankheitFall {
    const char* name;
    bool kalenderjahr;
    int monat;      // window month of 2010
    QDate eintritt;
    Zeile zeile;
    int jahrE;
    bool zaehlt;
};
void PrintTo(const KrankheitFall& f, std::ostream* os) { *os << f.name; }
class KrankheitZaehlt : public ::testing::TestWithParam<KrankheitFall> {};
TEST_P(KrankheitZaehlt, JahrUndZeile)
{
    const KrankheitFall& f = GetParam();
    EXPECT_EQ(KrankheitAnspruchsjahr(f.kalenderjahr, 2010, f.monat, f.eintritt.month()), f.jahrE);
    EXPECT_EQ(KrankheitZeileZaehlt(f.zeile, f.kalenderjahr, 2010, f.monat, f.eintritt.month(), f.eintritt.day()), f.zaehlt);
}
INSTANTIATE_TEST_SUITE_P(
    Krankheit, KrankheitZaehlt,
    ::testing::Values(
        // Entry 15 June: in April the year is 2009, in June 2010.
        KrankheitFall{"April_Eintritt_15_Juni", false, 4, kEintritt, zeile(2010, 3, 2, 2009), 2009, true},
        KrankheitFall{"Juni_vor_dem_15_zaehlt_nicht", false, 6, kEintritt, zeile(2010, 6, 10, 2010), 2010, false},
        KrankheitFall{"Juni_ab_dem_15", false, 6, kEintritt, zeile(2010, 6, 20, 2010), 2010, true},
        // Entry 10 May, window April: 1 to 3 May counts against 2009, 12 May does not.
        KrankheitFall{"Mai_1_bis_3", false, 4, QDate(2005, 5, 10), zeile(2010, 5, 1, 2009), 2009, true},
        KrankheitFall{"Mai_12", false, 4, QDate(2005, 5, 10), zeile(2010, 5, 12, 2009), 2009, false},
        // A row of the year before counts from the window month on.
        KrankheitFall{"Vorjahr_vor_dem_Monat", false, 4, QDate(2005, 5, 10), zeile(2009, 3, 1, 2009), 2009, false},
        KrankheitFall{"Vorjahr_ab_dem_Monat", false, 4, QDate(2005, 5, 10), zeile(2009, 6, 1, 2009), 2009, true},
        // Calendar year from 1 April 2010: the year is 2010, months after the window do not count.
        KrankheitFall{"Kalenderjahr_Eintritt_April", true, 5, QDate(2010, 4, 1), zeile(2010, 6, 1, 2010), 2010, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Anspruchsregeln, ZeitausgleichRundetNachJederZeile)
{
    // 0.333 three times: 0.33, 0.66, 0.99 (not 1.00).
    double rest = 0;
    rest = ZeitausgleichRest(rest, 0.333);
    EXPECT_DOUBLE_EQ(rest, 0.33);
    rest = ZeitausgleichRest(rest, 0.333);
    EXPECT_DOUBLE_EQ(rest, 0.66);
    rest = ZeitausgleichRest(rest, 0.333);
    EXPECT_DOUBLE_EQ(rest, 0.99);
    // 0 is used, with nothing: unchanged; a negative quantity is used.
    EXPECT_DOUBLE_EQ(ZeitausgleichRest(rest, 0), 0.99);
    EXPECT_DOUBLE_EQ(ZeitausgleichRest(rest, -2.5), -1.51);
}
