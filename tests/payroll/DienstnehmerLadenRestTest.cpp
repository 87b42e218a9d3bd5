// The rest of the employee load (days, pay, rates, times of the month, entry pages) on the sample
// folder: sample employee 9900 copied to number 1 and changed per case, captured times written
// into `Zeiten`, the window recorded by a stand-in. Run month March 2010 unless a case says
// otherwise. The small rules first, as tables of named cases.
#include "OrvTest.h"
#include "DienstnehmerLadenTestbasis.h"

#include "../accounts/LohnkontoTestdaten.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/DienstnehmerLadenRest.h"
#include "payroll/LohnlaufOrdner.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basKrankenkassen.h"
#include "platform/MsgBox.h"

#include <deque>
#include <map>

namespace {

using DienstnehmerLaden::Ausgang;
using namespace DienstnehmerLadenRest;

// The checks work at three depths: plain rule functions fed from tables, Beitragssaetze and
// Eingabeseiten called directly on a hand-built LohnlaufZustand, and the whole load started by
// laden() on a prepared folder. Test data reaches the load through database rows and global
// arrays, so these must be in place before the call; results are read from the state z and from
// what TestAnzeige recorded. A second load in one test needs a fresh z with mBetrieb set again.
// kDN is the employee whose captured times zeit() writes and whom laden() loads.
constexpr int kDN = 1;

// Packs a date into the sixteen-bit day number used inside the record strings. The arguments run
// year, month, day, so tag(2010, 3, 15) is 15 March 2010; swapping them still compiles.
int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

// ---- Small rules -------------------------------------------------------------------------------

TEST(DienstnehmerLadenRestRegeln, FebruarUndAbfertigungsmonate)
{
    // A February worked to its last day counts as a full month of 30 days. The last day depends on
    // the year, and neither a shorter February nor the 28th of another month is raised.
    EXPECT_EQ(FebruarRegel(28, 2, 2010), 30);
    EXPECT_EQ(FebruarRegel(28, 2, 2008), 28);  // a leap year needs 29
    EXPECT_EQ(FebruarRegel(29, 2, 2008), 30);
    EXPECT_EQ(FebruarRegel(27, 2, 2010), 27);
    EXPECT_EQ(FebruarRegel(28, 3, 2010), 28);
    // The limit is counted at 365.2 days a year: three years are 1095.6 days, so 1095 days give
    // nothing and 1096 give two months.
    EXPECT_EQ(AbfertigungMonate(1095), QString());
    EXPECT_EQ(AbfertigungMonate(1096), QStringLiteral("2"));
    // 25 x 365.2 is 9130 days; the one day added puts the value past the limit, so rounding in the
    // multiplication cannot tip the case. The next line does the same for ten years.
    EXPECT_EQ(AbfertigungMonate(long(25 * 365.2) + 1), QStringLiteral("12"));
    EXPECT_EQ(AbfertigungMonate(long(10 * 365.2) + 1), QStringLiteral("4"));
}

// One case of the week count. Entry and exit are days of the month, and 0 stands for no entry or
// no exit in the month.
struct WochenFall {
    const char* name;
    int eintritt, austritt, wochen;
};
void PrintTo(const WochenFall& f, std::ostream* os) { *os << f.name; }
class Wochenzahl : public ::testing::TestWithParam<WochenFall> {};
TEST_P(Wochenzahl, Faelle)
{
    // June 2008: Sundays 1, 8, 15, 22, 29; the case month of the rules has 6, 13, 20, 27 (April 2008).
    const std::vector<int> sonntage = Wochenenden(2008, 4);
    // The expected counts of the table hold only for these four Sundays, so the test stops here if
    // the calendar helper gives others.
    ASSERT_EQ(sonntage, (std::vector<int>{6, 13, 20, 27}));
    // The result is the number of Sundays from entry to exit, plus one week when the exit falls on
    // another weekday. Exit on the 15th: Sundays 6 and 13, plus the begun week, gives 3. Exit on
    // Sunday the 13th gives 2. Without an exit the days after the 27th add nothing.
    EXPECT_EQ(Wochen(sonntage, GetParam().eintritt, GetParam().austritt), GetParam().wochen);
}
INSTANTIATE_TEST_SUITE_P(DienstnehmerLadenRestRegeln, Wochenzahl,
                         ::testing::Values(WochenFall{"GanzerMonat", 0, 0, 4}, WochenFall{"EintrittAm10", 10, 0, 3},
                                           WochenFall{"AustrittAm15", 0, 15, 3}, WochenFall{"AustrittAmSonntag13", 0, 13, 2},
                                           WochenFall{"AustrittVorErstemSonntag", 0, 3, 1},
                                           WochenFall{"Eintritt10Austritt15", 10, 15, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(DienstnehmerLadenRestRegeln, UBahnAbgabeAbDem660Monat)
{
    // Born in March 1955: March 2010 is the 660th month, February the 659th.
    EXPECT_TRUE(UBahnAltersfrei(QStringLiteral("1234010355"), 3, 2010));
    // The month before the limit is the counter-check: the exemption starts with the birthday
    // month itself, read from the last six digits of the insurance number as day, month and year.
    EXPECT_FALSE(UBahnAltersfrei(QStringLiteral("1234010355"), 2, 2010));
}

TEST(DienstnehmerLadenRestRegeln, Familienhospiz)
{
    const QDate mb(2010, 4, 1), me(2010, 4, 30);
    // The record holds start, end and monthly amount in hundredths, separated by asterisks. 60000
    // is 600.00; ten of 30 days, the 11th to the 20th with both ends counted, give 200.00.
    const QString f = QStringLiteral("%1*%2*60000***").arg(tag(2010, 4, 11)).arg(tag(2010, 4, 20));
    const Hospiz h = HospizBerechnen(f, mb, me, QDate());
    EXPECT_EQ(h.tage, 10);
    EXPECT_DOUBLE_EQ(h.bezug, 200.00);
    // An end of 0 means that the leave is still open. When it covers the whole month the day count
    // is the marker -1 and the full 600.00 is due, so callers must not use the count in arithmetic
    // before testing for -1.
    const Hospiz ganz = HospizBerechnen(QStringLiteral("%1*0*60000***").arg(tag(2010, 3, 1)), mb, me, QDate());
    EXPECT_EQ(ganz.tage, -1);
    EXPECT_DOUBLE_EQ(ganz.bezug, 600.00);
    // An empty amount field reads as zero pay instead of failing.
    EXPECT_DOUBLE_EQ(HospizBerechnen(QStringLiteral("%1*0****").arg(tag(2010, 3, 1)), mb, me, QDate()).bezug, 0);
    // A leave that ended on 20 March has no days in April.
    EXPECT_EQ(HospizBerechnen(QStringLiteral("%1*%2*60000***").arg(tag(2010, 3, 1)).arg(tag(2010, 3, 20)), mb, me, QDate()).tage, 0);
}

// One case of the commuter allowance: its end date, the run month in 2010 and the expected code.
struct PendlerFall {
    const char* name;
    QDate bis;
    int monat, tage;
};
void PrintTo(const PendlerFall& f, std::ostream* os) { *os << f.name; }
class Pendler : public ::testing::TestWithParam<PendlerFall> {};
// The return value mixes codes and day counts: 1 is the full month, 0 means expired, -1 stands for
// exactly one day, and other values are days to prorate by. One day needs its own code because 1
// is already taken by the full month.
TEST_P(Pendler, Tage) { EXPECT_EQ(PendlerTage(GetParam().bis, GetParam().monat, 2010), GetParam().tage); }
// An end on the last day of the month gives the full-month code, not 28 or 31, and a missing end
// date does the same. An end in an earlier month or year gives 0.
INSTANTIATE_TEST_SUITE_P(DienstnehmerLadenRestRegeln, Pendler,
                         ::testing::Values(PendlerFall{"Bis10Maerz", QDate(2010, 3, 10), 3, 10},
                                           PendlerFall{"Bis1Maerz", QDate(2010, 3, 1), 3, -1},
                                           PendlerFall{"Bis28Februar", QDate(2010, 2, 28), 2, 1},
                                           PendlerFall{"Bis31Maerz", QDate(2010, 3, 31), 3, 1},
                                           PendlerFall{"VorjahrAbgelaufen", QDate(2009, 12, 31), 3, 0},
                                           PendlerFall{"Vormonat", QDate(2010, 2, 15), 3, 0},
                                           PendlerFall{"OhneEnde", QDate(), 3, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

// One case of the vacation entitlement: the record string, the run month of 2010, the month in
// which the vacation year starts and the expected total in days.
struct AnspruchFall {
    const char* name;
    const char* ansprueche;
    int monat, startmonat;
    double anspruch;
};
void PrintTo(const AnspruchFall& f, std::ostream* os) { *os << f.name; }
class Urlaubsanspruch : public ::testing::TestWithParam<AnspruchFall> {};
TEST_P(Urlaubsanspruch, Faelle)
{
    const AnspruchFall& f = GetParam();
    // The call asks for employment 1, so a record of employment 2 gives 0. In the work-year cases
    // 2009 brings 25 days and 5 carried, 30 in total; the 25 days of 2010 join from the start
    // month March, making 55. A year without a record takes the earlier one: 20 for 2008, 20 again
    // for 2009 and 25 for 2010 make 65. Records for 1998 and for the later year 2021 add nothing.
    EXPECT_DOUBLE_EQ(UrlaubAnspruch(QString::fromUtf8(f.ansprueche), 1, 2010, f.monat, f.startmonat, 2010), f.anspruch);
}
// Records: employment<year<...<...<...<vacation<...<carry, in hundredths, ended by ">".
INSTANTIATE_TEST_SUITE_P(
    DienstnehmerLadenRestRegeln, Urlaubsanspruch,
    ::testing::Values(AnspruchFall{"KeinDatensatz", "", 3, 1, 0},
                      AnspruchFall{"ArbeitsjahrMaerzImFebruar", "1<2009<0<0<0<2500<0<500>1<2010<0<0<0<2500<0<0>", 2, 3, 30},
                      AnspruchFall{"ArbeitsjahrMaerzImMaerz", "1<2009<0<0<0<2500<0<500>1<2010<0<0<0<2500<0<0>", 3, 3, 55},
                      AnspruchFall{"LueckenjahrNimmtDasFruehere", "1<2008<0<0<0<2000<0<0>1<2010<0<0<0<2500<0<0>", 3, 1, 65},
                      AnspruchFall{"Jahr1998ZaehltNicht", "1<1998<0<0<0<2000<0<0>1<2010<0<0<0<2500<0<0>", 3, 1, 25},
                      AnspruchFall{"Jahr2021ZaehltNichtVorher", "1<2010<0<0<0<2500<0<0>1<2021<0<0<0<3000<0<0>", 3, 1, 25},
                      AnspruchFall{"AndereBeschaeftigung", "2<2010<0<0<0<2500<0<0>", 3, 1, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(DienstnehmerLadenRestRegeln, Mitteilungszeilen)
{
    // Even without any values the vacation line is written in full, unlike the time-off line,
    // which stays empty when its three values are zero.
    EXPECT_EQ(UrlaubText({}), QStringLiteral("Urlaub: Anspruch: 0,00, konsumiert Vormonat(e): 0,00, lfd.Monat: 0,00, Rest: 0,00"));
    // An employee entered this year without a captured entitlement: numbers, never an empty place.
    EXPECT_EQ(UrlaubText({0, 0, 2}), QStringLiteral("Urlaub: Anspruch: 0,00, konsumiert Vormonat(e): 0,00, lfd.Monat: 2,00, Rest: -2,00"));
    // The rest is entitlement less both consumptions: 25 - 5 - 2 = 18. It may go below zero, as
    // the case before shows.
    EXPECT_EQ(UrlaubText({25, 5, 2}), QStringLiteral("Urlaub: Anspruch: 25,00, konsumiert Vormonat(e): 5,00, lfd.Monat: 2,00, Rest: 18,00"));
    // The balance is carry plus worked less used. Here -3 + 2 - 0 = -1, which is shown without its
    // sign under the word for missing hours; a positive balance such as 4 + 2 - 1 = 5 is shown as
    // a credit.
    EXPECT_EQ(ZeitausgleichText({-3, 2, 0}),
              QStringLiteral("Zeitausgleich: Vortrag: -3,00, eingearbeitet: 2,00, verbraucht: 0,00, Fehlstunden: 1,00"));
    EXPECT_EQ(ZeitausgleichText({4, 2, 1}),
              QStringLiteral("Zeitausgleich: Vortrag: 4,00, eingearbeitet: 2,00, verbraucht: 1,00, Guthaben: 5,00"));
    EXPECT_EQ(ZeitausgleichText({}), QString());
}

TEST(DienstnehmerLadenRestRegeln, ArbeiterAngestellterNachGruppe)
{
    EXPECT_EQ(ArbeiterAngestellter(1, 2, 0), 1);
    EXPECT_EQ(ArbeiterAngestellter(15, 2, 0), 2);
    // In group 30 the employment kind decides as well: kind 2 gives 3, while kind 9 gives 7 on the
    // next line.
    EXPECT_EQ(ArbeiterAngestellter(30, 2, 0), 3);
    EXPECT_EQ(ArbeiterAngestellter(30, 9, 0), 7);
    EXPECT_EQ(ArbeiterAngestellter(45, 2, 0), 4);
    EXPECT_EQ(ArbeiterAngestellter(28, 2, 0), 5);
    EXPECT_EQ(ArbeiterAngestellter(37, 2, 0), 6);
    // For a group outside the table the third argument is handed back, so the caller's value
    // survives.
    EXPECT_EQ(ArbeiterAngestellter(99, 2, 4), 4);
}

// ---- The rest of the load on the folder ----------------------------------------------------------

// The window as the load sees it: enabling, captions, pages and the end recorded by name.
class TestAnzeige : public LohnlaufAnzeige {
public:
    // Messages are kept in the order they were raised, so tests may look at the first or the last
    // one.
    std::vector<vb::MsgBoxAufruf> meldungen;
    // Keyed by control name, with the last call winning. A name that the load did not touch has no
    // entry, which is different from an entry of false.
    std::map<QString, bool> frei, sichtbar, kaestchen;
    std::map<QString, QString> texte;
    std::map<int, bool> seiten;
    // Starts as true so that a false found later can only come from a call by the load.
    bool nurSZ = true;
    QString titel, fokus;
    bool lohnarten = false;
    int zustandGezeigt = 0;

    // Records the message and answers at once with the standard answer for its style, so a load
    // that asks a question runs on without a user.
    int Meldung(const QString& text, int stil) override
    {
        meldungen.push_back({text, stil, QString()});
        return vb::MsgBoxStandardantwort(stil);
    }
    // The empty overrides here and below satisfy the interface for calls whose effect these tests
    // do not check. A new test that depends on one of them has to record it first.
    void DNListeFreigeben(bool) override {}
    void ZunameFreigeben(bool) override {}
    void ZunameSetzen(const QString&) override {}
    void ZunameFokus() override {}
    void AlleDNSetzen(const QString&) override {}
    void MonatsmenueFreigeben(bool) override {}
    void DruckseiteFreigeben(bool) override {}
    void MonatAnzeigen(const QString&, const QString&) override {}
    void LoeschenFreigeben(bool) override {}
    void AufrollungZeigen(const basLohnsteuerAufrollung::Aufrollgitter&) override {}
    void AufrollgruendeZeigen(const basLohnsteuerAufrollung::Aufrollgruende&) override {}
    void NurSZFreigeben(bool an) override { nurSZ = an; }
    void KostenstellenZeigen(const Kostenstellen::Raster&) override {}
    void Par3Abs15Sperren() override {}
    void MitteilenSetzen(bool, bool) override {}
    void Freigeben(const QString& n, bool an) override { frei[n] = an; }
    void Sichtbar(const QString& n, bool an) override { sichtbar[n] = an; }
    void TextSetzen(const QString& n, const QString& t) override { texte[n] = t; }
    void KaestchenSetzen(const QString& n, bool an) override { kaestchen[n] = an; }
    void SeiteFreigeben(int s, bool an) override { seiten[s] = an; }
    // Counts instead of storing a flag, so a test can prove that the state was shown exactly once
    // per load.
    void ZustandZeigen() override { ++zustandGezeigt; }
    // Keeps the three values of the final call: the window title, the control that gets the focus
    // and whether the pay-type grid is entered.
    void LadenAbschliessen(const QString& t, const QString& f, bool l) override
    {
        titel = t;
        fokus = f;
        lohnarten = l;
    }

    // Searches for a part of the text, so long warnings can be checked by one telling sentence and
    // regardless of their position.
    bool enthaelt(const QString& teil) const
    {
        for (const auto& m : meldungen)
            if (m.text.contains(teil)) return true;
        return false;
    }
    // Gives true only if the control was last enabled. A control that was not mentioned gives
    // false too, so a false result does not prove that the load closed it. The lookup uses find so
    // that asking adds no entry.
    bool istFrei(const char* n) const
    {
        auto it = frei.find(QString::fromUtf8(n));
        return it != frei.end() && it->second;
    }
};

// Fixture for the whole load: a prepared folder, employee 1 with a plain base row, no captured
// times, and a fresh state, window and result for each test.
class DienstnehmerLadenRestTest : public orvtest::DienstnehmerLadenBasis {
protected:
    // The order matters: the folder must exist before its database is opened, and the catalogue
    // must be loaded before single entries of it are overwritten.
    void SetUp() override
    {
        // Calls the setup of OrvTest by name, so a SetUp in the class between the two would be
        // passed over.
        OrvTest::SetUp();
        OrdnerVorbereiten();
        {
            Datenbank db(gVerbindungOrdnerDB);
            // Removes captured times that came with the sample folder; they would otherwise add to
            // the sums that the tests state to the hour.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\""));
            basKrankenkassen::SVWerteLaden();
            basLohnarten::LohnartenLaden(db);
        }
        // Must follow LohnartenLaden, since a later catalogue load could fill these lists again.
        // Emptied, they cannot bring further pay types into the lines and sums that the tests
        // count.
        for (int i = 1; i <= 59; ++i) gLohnartFolgelohnarten[static_cast<std::size_t>(i)].clear();
        for (int i : {70, 72, 73}) gLohnartFolgelohnarten[static_cast<std::size_t>(i)].clear();
        gSVGruppeArt[2] = 100;   // salaried
        gSVGruppeArt[1] = 1;     // worker
        // An empty change writes the base row itself. A test with other needs calls dienstnehmer
        // again with its own change.
        dienstnehmer([](StammdatenZeile&) {});
        // Belongs to the state, not to the folder, so it is lost whenever a test assigns a new
        // LohnlaufZustand and has to be set again there.
        z.mBetrieb = 1;
    }

    // Salaried (group 2, kind 2) with a month pay of 3,000.00, no pay lines or proposals, no union
    // fee, no works-council levy, no change of pay, no overtime bases, no claims, benefits in kind
    // or withholdings, no partial-retirement values, no previous service.
    void grundzeile(StammdatenZeile& s) override
    {
        s.Beschaeftigungsart = 2;
        s.Lohnarten.clear();
        s.VorschlaegeLohnarten.clear();
        s.Gehalt = 3000;
        s.Stundensatz = 0;
        s.Gewerkschaft = 0;
        s.BRU = 0;
        // An invalid date means that there is no end; the same holds for the date of the pay
        // change below.
        s.PendlerfreibetragBis = QDate();
        s.NeuerBezug = 0;
        s.NeuerBezugAb = QDate();
        s.BasisUeberstunden = 0;
        s.SonstigeUeberstunden = 0;
        s.BasisMehrarbeit = 0;
        s.Ansprueche.clear();
        s.TextSachbezug0 = s.TextSachbezug1 = s.TextSachbezug2 = QString();
        s.BetragSachbezug0 = s.BetragSachbezug1 = s.BetragSachbezug2 = 0;
        s.EinbehaltBetrag0 = s.EinbehaltBetrag1 = s.EinbehaltBetrag2 = s.EinbehaltBetrag3 = 0;
        s.AltersteilzeitLohnausgleich = 0;
        s.AltersteilzeitSVVorher = 0;
        s.Vordienstzeiten = 0;
        // Born on 1 January 1970, so the employee is 40 in 2010 and the rules for the 60th
        // birthday and the 660th month stay out of the way.
        s.Versicherungsnummer = QStringLiteral("1234010170");
    }

    // Adds one captured row for the employee. The last two arguments carry the cases: abrechnung 1
    // marks a row that is already settled, and jahrAnsprueche names the vacation year that a day
    // is charged to. Left out, it is stored as null.
    void zeit(int jahr, int m, int lohnart, double menge, int abrechnung = 0, QVariant jahrAnsprueche = QVariant())
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8("INSERT INTO \"Zeiten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"JahrAnsprüche\", \"Betrieb\", "
                                        "\"BeschäftigungNummer\", \"Lohnart\", \"vonTag\", \"bisTag\", \"Menge\", \"Abrechnung\") "
                                        "VALUES (?, ?, ?, ?, 1, 1, ?, 5, 5, ?, ?)"),
                      {kDN, jahr, m, jahrAnsprueche, lohnart, menge, abrechnung});
    }

    // Runs the first part of the load and lets it continue with Fortsetzen, as the program's load
    // does through the same hook. State, window and werte are members, so a second call in a test
    // works on what the first left behind unless the test resets them.
    DienstnehmerLaden::Ergebnis laden()
    {
        // Set on every call because a test may have replaced z since the last one.
        z.mDNNummer = kDN;
        DienstnehmerLaden::Umgebung u{anzeige};
        // Hands the values read by the first part and its open database on to the second part, so
        // both work on the same load.
        u.fortsetzen = [this](LohnlaufZustand& zz, DienstnehmerLaden::Ladewerte& w, Datenbank& db) {
            return Fortsetzen(zz, w, db, anzeige, dienste, werte);
        };
        return DienstnehmerLaden::Laden(z, u);
    }

    LohnlaufZustand z;
    TestAnzeige anzeige;
    Dienste dienste;
    Werte werte;
};

// ---- Days and special cases --------------------------------------------------------------------

TEST_F(DienstnehmerLadenRestTest, FebruarHat30LohnsteuertageUndEintrittAm2Februar27SVTage)
{
    gAbrechnungsmonat = 2;
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
    // 28 calendar days become 30, both for wage tax and for social insurance, and the day field
    // shows the raised number.
    EXPECT_EQ(z.Monat().Lohnsteuertage, 30);
    EXPECT_EQ(z.Monat().SVTage, 30);
    EXPECT_EQ(z.txtTage, QStringLiteral("30"));

    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2010, 2, 2);
        // The period record reads employment, start, end, a letter and a flag, joined by plus
        // signs and closed by a hash sign. An end of 0 is an open period. It has to agree with the
        // entry date set above.
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2010, 2, 2));
    });
    z = LohnlaufZustand{};
    z.mBetrieb = 1;
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
    // 2 to 28 February are 27 days. The raise to 30 applies only to a month worked through, so a
    // late entry keeps its real count.
    EXPECT_EQ(z.Monat().SVTage, 27);
    EXPECT_EQ(z.Monat().Lohnsteuertage, 27);
    EXPECT_EQ(z.mTageImJahr, 333);  // 2 February to 31 December
}

TEST_F(DienstnehmerLadenRestTest, DienstzeitUndAbfertigungsmonate)
{
    // Entry 1 March 2007: 1,127 days to 31 March 2010 -> 3 years: "2" months.
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2007, 3, 1);
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2007, 3, 1));
    });
    laden();
    // Both the entry day and the last day of the month are counted. Three years of 365.2 days are
    // 1095.6, which 1127 exceeds, hence two months.
    EXPECT_EQ(z.mDienstzeitTage, 1127);
    EXPECT_EQ(anzeige.texte[QStringLiteral("txtAnzahlMonate")], QStringLiteral("2"));
}

TEST_F(DienstnehmerLadenRestTest, FallweiseBeschaeftigteWarnungUndFokus)
{
    // Index 10 is position 11 of the settings, which marks a casual employee. For such a person
    // the load cannot know the days and leaves them to the user.
    dienstnehmer([](StammdatenZeile& s) { s.Einstellungen[10] = u'1'; });
    laden();
    EXPECT_TRUE(anzeige.enthaelt(QStringLiteral("Bitte geben Sie die zutreffende Zahl der SV-/Lohnsteuertage ein.")));
    EXPECT_EQ(anzeige.fokus, QStringLiteral("txtTage"));
    EXPECT_TRUE(anzeige.istFrei("txtTage"));
    EXPECT_FALSE(anzeige.seiten[3]);

    // Read back: the stored days stay, the other warning.
    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("4");
        m.Einstellungen = QString(50, u'0');
        m.Einstellungen[10] = u'1';  // casual, as stored with the run
        m.SVTage = 12;
        m.SVGruppe = 2;
        m.Wirkliche_SVGruppe = 2;
    });
    // Without a new recorder the warning and field states of the first load would still be there
    // and could satisfy the checks below.
    anzeige = TestAnzeige{};
    z = LohnlaufZustand{};
    z.mBetrieb = 1;
    laden();
    EXPECT_EQ(z.Monat().SVTage, 12);
    EXPECT_TRUE(anzeige.enthaelt(QStringLiteral("Bitte überprüfen Sie bei Wiederholung der Abrechnung des fallw. Beschäftigten die Tage")));
}

TEST_F(DienstnehmerLadenRestTest, AustrittImSelbenMonatDesFolgejahresSperrtNurSZNicht)
{
    // The exit has the run month but the following year. Comparing the month alone would cut March
    // 2010 to 15 days and lock the choice that is checked below.
    dienstnehmer([](StammdatenZeile& s) { s.Austrittsdatum = QDate(2011, 3, 15); });
    laden();
    EXPECT_TRUE(anzeige.nurSZ);
    EXPECT_EQ(z.mNurSZGesperrt, 0);
    EXPECT_EQ(z.Monat().SVTage, 30);
    EXPECT_EQ(z.mTageImJahr, 0);  // neither entry nor exit in the year: not set
}

TEST_F(DienstnehmerLadenRestTest, AustrittImMonatSperrtNurSZUndGibtAbfertigungFrei)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2005, 1, 1);
        // The period has to end on the exit date too, and its last flag is 0. With flag 1 the
        // severance frame stays closed, as a later test shows.
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+0#").arg(tag(2005, 1, 1)).arg(tag(2010, 3, 15));
        s.Austrittsdatum = QDate(2010, 3, 15);
    });
    laden();
    EXPECT_FALSE(anzeige.nurSZ);
    EXPECT_EQ(z.mNurSZGesperrt, 1);
    EXPECT_EQ(z.Monat().SVTage, 15);
    EXPECT_EQ(z.mAbfertigungFreigegeben, 1);
    EXPECT_EQ(z.mAbfertigungMonate, 1);
    EXPECT_EQ(z.txtLohnsteuerprozentAbfertigung, QStringLiteral("6"));
    // From 1 January 2005 to 15 March 2010 are 1900 days, a little over five years at 365.2 days
    // each, which gives three months.
    EXPECT_EQ(anzeige.texte[QStringLiteral("txtAnzahlMonate")], QStringLiteral("3"));
    EXPECT_TRUE(anzeige.istFrei("fraAbfertigung"));
    // 31 days of January, 28 of February and 15 of March.
    EXPECT_EQ(z.mTageImJahr, 74);
}

// ---- Pay and standing entries ------------------------------------------------------------------

TEST_F(DienstnehmerLadenRestTest, FamilienhospizElfBisZwanzig)
{
    gAbrechnungsmonat = 4;
    dienstnehmer([](StammdatenZeile& s) {
        // The leave record sits behind the third hash sign of the field; one sign more or less
        // would put it in another place.
        s.Diverses = QStringLiteral("###%1*%2*60000***#######").arg(tag(2010, 4, 11)).arg(tag(2010, 4, 20));
    });
    laden();
    // Ten of 30 days fall to the leave: 3,000.00 less 1,000.00, plus 200.00 as the ten-day share
    // of 600.00.
    EXPECT_DOUBLE_EQ(z.Monat().Gehalt, 2200.00);
    EXPECT_EQ(z.txtGehalt, QStringLiteral("2.200,00"));
}

// One case of a pay change from 3,000.00 to 3,600.00: the day from which the new pay holds and the
// salary expected in March.
struct BezugFall {
    const char* name;
    QDate ab;
    double gehalt;
};
void PrintTo(const BezugFall& f, std::ostream* os) { *os << f.name; }
class Bezugsaenderung : public DienstnehmerLadenRestTest, public ::testing::WithParamInterface<BezugFall> {};
TEST_P(Bezugsaenderung, Faelle)
{
    const BezugFall f = GetParam();
    dienstnehmer([&](StammdatenZeile& s) {
        s.NeuerBezug = 3600;
        s.NeuerBezugAb = f.ab;
    });
    laden();
    EXPECT_DOUBLE_EQ(z.Monat().Gehalt, f.gehalt);
}
// A change within the month is split on a month of 30 days, although March has 31: 15 days at the
// old pay are 1,500.00 and 15 at the new 1,800.00, together 3,300.00. A change on the first or
// earlier gives the new pay in full, and a later one does not show yet.
INSTANTIATE_TEST_SUITE_P(DienstnehmerLadenRest, Bezugsaenderung,
                         ::testing::Values(BezugFall{"Am16", QDate(2010, 3, 16), 3300}, BezugFall{"Am1", QDate(2010, 3, 1), 3600},
                                           BezugFall{"Frueher", QDate(2009, 12, 1), 3600},
                                           BezugFall{"Spaeter", QDate(2010, 4, 1), 3000}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DienstnehmerLadenRestTest, DauerlohnartAnteiligUndGewerkschaft)
{
    // Entry on the 17th: 15 SV days. Standing line 10 with quantity 1 and 400.00, line 11 with
    // quantity 2 and 400.00; union dues 1 (a percentage) stay, 1.01 is an amount and is prorated.
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2010, 3, 17);
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2010, 3, 17));
        // Each standing line holds number, quantity and rate, the last two in hundredths: 10, 1.00
        // and 400.00.
        s.Lohnarten = QStringLiteral("#10+100+40000#11+200+40000#");
        s.Gewerkschaft = 1;
    });
    laden();
    const LohnkontoMonat& m = z.Monat();
    EXPECT_EQ(m.SVTage, 15);
    EXPECT_EQ(m.LohnartNummer[0], 10);
    // A quantity of 1 is treated as a monthly lump sum and prorated: 400.00 x 15 / 30 = 200.00.
    EXPECT_DOUBLE_EQ(m.LohnartSatz[0], 200.00);
    EXPECT_EQ(m.LohnartNummer[1], 11);
    // With a quantity of 2 the rate is a price per unit, so the short month leaves it alone.
    EXPECT_DOUBLE_EQ(m.LohnartSatz[1], 400.00);
    EXPECT_DOUBLE_EQ(m.Gewerkschaft, 1);
    EXPECT_TRUE(werte.Dauerlohnart[10]);

    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2010, 3, 17);
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2010, 3, 17));
        s.Gewerkschaft = 1.01;
    });
    z = LohnlaufZustand{};
    z.mBetrieb = 1;
    laden();
    // 1.01 x 15 / 30 is 0.505, rounded to 0.51. A value of exactly 1 would have stayed as a
    // percentage.
    EXPECT_DOUBLE_EQ(z.Monat().Gewerkschaft, 0.51);
}

TEST_F(DienstnehmerLadenRestTest, PendlerfreibetragBisZehnterMaerz)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.Pendlerfreibetrag = 300;
        s.PendlerfreibetragBis = QDate(2010, 3, 10);
    });
    laden();
    // 300 x 10 / 30 = 100, with the ten days taken from the end date and kept in mPendlerTage.
    EXPECT_DOUBLE_EQ(z.Monat().Pendlerfreibetrag, 100);
    EXPECT_EQ(z.mPendlerTage, 10);
}

TEST_F(DienstnehmerLadenRestTest, WiederholungMitExekutionNachGesonderterSZWarnt)
{
    dienstnehmer([](StammdatenZeile& s) { s.Einstellungen[11] = u'1'; });
    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("4");
        m.Einstellungen = QString(50, u'0');
        m.Einstellungen[11] = u'1';  // automatic garnishment, as stored with the run
        m.SVGruppe = 2;
        m.Wirkliche_SVGruppe = 2;
        // Place 1 of the withholdings is the garnishment. The stored 80 is there to show that the
        // load drops it and warns, instead of carrying it into the repeated run.
        m.EinbehaltBetrag[1] = 80;
    });
    laden();
    EXPECT_TRUE(anzeige.enthaelt(QStringLiteral("FEHLT der Exekutionsbetrag!")));
    EXPECT_EQ(z.txtEinbehalte[1], QString());
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[1], 0);
    EXPECT_EQ(anzeige.texte[QStringLiteral("lblEinbehalte(1)")], QStringLiteral("Exekution (Automatik):"));
}

TEST_F(DienstnehmerLadenRestTest, SchlechtwetterSechzigUndVierzigInSatzUndSeite)
{
    // A worker of employment kind 3 with an hourly wage of 10.00.
    dienstnehmer([](StammdatenZeile& s) {
        s.SVGruppe = 1;
        s.Beschaeftigungsart = 3;
        s.Stundensatz = 10;
        s.Gehalt = 0;
    });
    laden();
    const LohnkontoMonat& m = z.Monat();
    // Bad-weather pay is 60 percent of the hourly wage and the difference is the remaining 40, so
    // 6.00 and 4.00 add up to the wage of 10.00.
    EXPECT_DOUBLE_EQ(m.StundenSatz[lohnkonto::Schlechtwetter], 6.00);
    EXPECT_DOUBLE_EQ(m.StundenSatz[lohnkonto::DiffSchlechtwetter], 4.00);
    EXPECT_EQ(z.txtBetragSchlechtwetter, QStringLiteral("6,00"));
    EXPECT_EQ(z.txtBetragDiffSchlechtwetter, QStringLiteral("4,00"));
    EXPECT_DOUBLE_EQ(m.StundenSatz[lohnkonto::Normalstunden], 10.00);
    // An hourly-paid worker: the normal hours open, the salary field closed, the focus into the
    // hours.
    EXPECT_TRUE(anzeige.istFrei("txtNormalstunden"));
    EXPECT_FALSE(anzeige.istFrei("txtGehalt"));
    EXPECT_EQ(anzeige.fokus, QStringLiteral("txtNormalstunden"));
}

// ---- Contribution rates ------------------------------------------------------------------------

struct SatzFall {
    // One case of the contribution rates: year, contribution group of the month, the group number
    // held in the state, and the expected employee and employer rates.
    const char* name;
    int jahr, gruppe, svGruppe;
    double dn, dg;
};
void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }
class Beitragssatz : public orvtest::OrvTest, public ::testing::WithParamInterface<SatzFall> {};
TEST_P(Beitragssatz, Arbeitslosenversicherung)
{
    const SatzFall f = GetParam();
    gAbrechnungsjahr = f.jahr;
    // Emptied so that values loaded by an earlier test cannot mix with the rates set here; it is
    // emptied again at the end because it is global.
    basKrankenkassen::gSVWerte = {};
    gBeitragssatzDN[static_cast<std::size_t>(f.gruppe)] = 18;
    gBeitragssatz[static_cast<std::size_t>(f.gruppe)] = 40;
    LohnlaufZustand z;
    // Must be set before z.Monat() is used, because that call picks the month record by this
    // number.
    z.mMonat = 3;
    z.Monat().SVGruppe = f.gruppe;
    z.mSVGruppe = f.svGruppe;
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Beitragssaetze(z, w, a);
    EXPECT_DOUBLE_EQ(z.mDNSatz, f.dn);
    // The employer part starts from the total rate less the employee rate, 40 - 18 = 22. Where the
    // contribution falls away both sides lose 3 points: 18 becomes 15 and 22 becomes 19. Group 27
    // with 127 shows this from 2008, not yet in 2007.
    EXPECT_DOUBLE_EQ(z.mDGSatzBasis, f.dg);
    basKrankenkassen::gSVWerte = {};
}
INSTANTIATE_TEST_SUITE_P(DienstnehmerLadenRestRegeln, Beitragssatz,
                         ::testing::Values(SatzFall{"Gruppe4Mit104", 2010, 4, 104, 18, 22},
                                           SatzFall{"Gruppe2Mit102", 2010, 2, 102, 15, 19},
                                           SatzFall{"Gruppe27Mit127Im2007", 2007, 27, 127, 18, 22},
                                           SatzFall{"Gruppe27Mit127Im2008", 2008, 27, 127, 15, 19}),
                         [](const auto& i) { return std::string(i.param.name); });

// Fixture for single steps of the load. It prepares no sample folder or employee; each test fills
// the globals and the state that its step reads.
class DienstnehmerLadenRestSaetze : public orvtest::OrvTest {};

TEST_F(DienstnehmerLadenRestSaetze, SiebzehnProzentUndBRUGesperrt)
{
    gAbrechnungsjahr = 2010;
    basKrankenkassen::gSVWerte = {};
    gBeitragssatzDN[2] = 18.20;
    gBeitragssatz[2] = 40;
    // Builds 32 characters in which positions 4 and 32 are 1 and the rest 0. Position 5 is written
    // apart because it is the one that closes the levy below.
    gFirmenEinstellungen[1] = QStringLiteral("0001") + QStringLiteral("0") + QString(26, u'0') + QStringLiteral("1");
    LohnlaufZustand z;
    z.mMonat = 3;
    z.mBetrieb = 1;
    z.Monat().SVGruppe = 2;
    z.mSVGruppe = 2;
    z.mSZ17Prozent = 1;
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Beitragssaetze(z, w, a);
    // 18.20 x 1.17 = 21.294, rounded to 21.29. The rate before the increase is kept in
    // mDNSatz17Prozent.
    EXPECT_DOUBLE_EQ(z.mDNSatz, 21.29);
    EXPECT_DOUBLE_EQ(z.mDNSatzOhneUmlagen, 0);
    EXPECT_DOUBLE_EQ(z.mDNSatzSZ, 0);
    EXPECT_DOUBLE_EQ(z.mDNSatz17Prozent, 18.20);
    // Position 5 "0": the works-council levy closed, the union dues open by position 4.
    EXPECT_FALSE(a.istFrei("txtBRU"));
    EXPECT_FALSE(a.istFrei("lbl(14)"));
    EXPECT_TRUE(a.istFrei("txtGewerkschaft"));

    // Employment kind 21: the two contributions by hand are shown, no levies added.
    z = LohnlaufZustand{};
    z.mMonat = 3;
    z.Monat().SVGruppe = 2;
    z.mSVGruppe = 2;
    z.mSVManuell = 1;
    z.mKammerumlage = 1;
    z.Monat().SVLfd = 123.45;
    gKUSatz = 0.5;
    Beitragssaetze(z, w, a);
    // The chamber levy of 0.5 is switched on, yet the rate stays at 18.20 and does not become
    // 18.70, because the contributions are entered by hand.
    EXPECT_DOUBLE_EQ(z.mDNSatz, 18.20);
    EXPECT_EQ(z.txtSVEinbehalten[0], QStringLiteral("123,45"));
    // The second contribution is zero in the month record and is shown as an empty field, not as
    // 0,00.
    EXPECT_EQ(z.txtSVEinbehalten[1], QString());
    EXPECT_TRUE(a.sichtbar[QStringLiteral("txtSVEinbehalten(0)")]);
    basKrankenkassen::gSVWerte = {};
}

// ---- Times of the month ------------------------------------------------------------------------

TEST_F(DienstnehmerLadenRestTest, OhneAnspruchDieUrlaubszeileTrotzdem)
{
    laden();
    EXPECT_EQ(z.txtMitteilungenUrlaub, QStringLiteral("Urlaub: Anspruch: 0,00, konsumiert Vormonat(e): 0,00, lfd.Monat: 0,00, Rest: 0,00"));
}

TEST_F(DienstnehmerLadenRestTest, ZeitausgleichFehlstundenUndZeitausgleichDesArbeiters)
{
    // A worker in a firm that settles time off in the run: -3 carried, 2 worked in this month.
    gFirmenEinstellungen[1][21] = u'1';
    dienstnehmer([](StammdatenZeile& s) { s.SVGruppe = 1; s.Beschaeftigungsart = 1; });
    // Pay type 69 is the time-off account. A row from before the run month goes into the carry, a
    // row of the run month into the worked or used hours.
    zeit(2010, 1, 69, -3);
    zeit(2010, 3, 69, 2);
    zeit(2010, 4, 69, 5);  // later months are ignored
    laden();
    EXPECT_EQ(z.txtMitteilungenZeitausgleich,
              QStringLiteral("Zeitausgleich: Vortrag: -3,00, eingearbeitet: 2,00, verbraucht: 0,00, Fehlstunden: 1,00"));
    // Only the movement of March is settled, with the sign turned: two hours worked become -2. The
    // missing hour in the message comes from the balance with the carry, -3 + 2.
    EXPECT_DOUBLE_EQ(z.Monat().StundenMenge[lohnkonto::Zeitausgleich], -2);
    EXPECT_EQ(z.txtZeitausgleichVerrechnen, QStringLiteral("-2,00"));
}

TEST_F(DienstnehmerLadenRestTest, UrlaubNachArbeitsjahrUndKonsum)
{
    // Entry March 2008 by work year; 25 days a year and 5 carried. Vacation taken: 4 days in
    // 2009 (before), 2 in February 2010 of the year 2010's entitlement, 1 in March.
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2008, 3, 1);
        s.Unterbrechungen = QStringLiteral("1+%1+0+J+0#").arg(tag(2008, 3, 1));
        // There is no record for 2010, so the 25 days of 2009 are used again for it once March
        // begins.
        s.Ansprueche = QStringLiteral("1<2008<0<0<0<2500<0<500>1<2009<0<0<0<2500<0<0>");
    });
    // Taken and charged to the year 2009, so these 4 days reduce the entitlement itself and do not
    // appear among the earlier months of this vacation year.
    zeit(2009, 6, 73, 4, 1, 2009);
    zeit(2010, 2, 73, 2, 1, 2010);
    // Not settled and without a vacation year: this day counts for the current month. The rest is
    // then 76 - 2 - 1 = 73.
    zeit(2010, 3, 73, 1);
    laden();
    // 5 + 25 (2008) + 25 (2009) + 25 (2010 from March) - 4 = 76.
    EXPECT_EQ(z.txtMitteilungenUrlaub,
              QStringLiteral("Urlaub: Anspruch: 76,00, konsumiert Vormonat(e): 2,00, lfd.Monat: 1,00, Rest: 73,00"));
}

TEST_F(DienstnehmerLadenRestTest, MonatssummenInDieFelder)
{
    // A worker: 160 normal hours, 5 hours 50 % overtime, an own pay type twice, sick hours only
    // for class 2 (position 20) or a marginal employment, pay type 74 as the advance; a tenth own
    // pay type finds no line and is named in a warning.
    dienstnehmer([](StammdatenZeile& s) {
        s.SVGruppe = 1;
        s.Beschaeftigungsart = 1;
        // The standing line takes the first of the nine pay-type lines and leaves eight for
        // captured types.
        s.Lohnarten = QStringLiteral("#5+100+1000##");
    });
    zeit(2010, 3, 60, 100);
    zeit(2010, 3, 60, 60);
    zeit(2010, 3, 62, 5);
    zeit(2010, 3, 70, 8);
    zeit(2010, 3, 74, 150);
    zeit(2010, 3, 5, 3);       // a standing line keeps its quantity
    zeit(2010, 3, 60, 10, 1);  // already settled: not taken
    // Types 11 to 18 fill places 1 to 8 of the record; type 19 is left over.
    for (int la = 11; la <= 19; ++la) zeit(2010, 3, la, 1);  // 9 more own pay types: the ninth has no line
    laden();
    const LohnkontoMonat& m = z.Monat();
    // The two open rows are added, 100 + 60. The settled row of 10 hours would have made it 170.
    EXPECT_DOUBLE_EQ(m.StundenMenge[lohnkonto::Normalstunden], 160);
    EXPECT_DOUBLE_EQ(m.UeberstundenBetrag[lohnkonto::Ueb50], 5);
    // Eight sick hours were captured, but this worker is neither in class 2 nor marginal.
    EXPECT_DOUBLE_EQ(m.StundenMenge[lohnkonto::Krankheit], 0);
    // Stays at the standing quantity of 1, not the 3 captured for the same type.
    EXPECT_DOUBLE_EQ(m.LohnartMenge[0], 1);
    EXPECT_EQ(m.LohnartNummer[8], 18);
    EXPECT_EQ(z.txtEinbehalte[0], QStringLiteral("150,00"));
    ASSERT_EQ(anzeige.meldungen.size(), 1u);
    EXPECT_EQ(anzeige.meldungen[0].text, KeinPlatzText(19, 1));
    EXPECT_EQ(anzeige.meldungen[0].stil, vb::vbExclamation);
}

// Recorded sickness hours (pay type 70) of a marginal worker: taken from 07/2008, up to 06/2008
// only for category 2, which a marginal employment is not.
struct FehlzeitFall {
    // One case of the sickness rule: run year and month, and the hours expected out of the 8
    // captured.
    const char* name;
    int jahr, monat;
    double krankheit;
};
void PrintTo(const FehlzeitFall& f, std::ostream* os) { *os << f.name; }

class Fehlzeiten : public DienstnehmerLadenRestTest, public ::testing::WithParamInterface<FehlzeitFall> {};

TEST_P(Fehlzeiten, GeringfuegigerArbeiter)
{
    const FehlzeitFall& f = GetParam();
    gAbrechnungsjahr = f.jahr;
    gAbrechnungsmonat = f.monat;
    dienstnehmer([](StammdatenZeile& s) {
        s.SVGruppe = 1;
        s.Beschaeftigungsart = 5;
    });
    zeit(f.jahr, f.monat, 70, 8);
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
    // Guards the meaning of the June 2008 case: with category 2 the hours would be taken in that
    // period as well, and the test would no longer tell the two rules apart.
    ASSERT_NE(z.mEinstellung20, 2);
    EXPECT_EQ(z.mRegeln, Lohnlaufregeln::Fuer(f.jahr, f.monat));
    EXPECT_DOUBLE_EQ(z.Monat().StundenMenge[lohnkonto::Krankheit], f.krankheit);
}

INSTANTIATE_TEST_SUITE_P(DienstnehmerLadenRestTest, Fehlzeiten,
                         ::testing::Values(FehlzeitFall{"Maerz2010Genommen", 2010, 3, 8},
                                           FehlzeitFall{"Juli2008Genommen", 2008, 7, 8},
                                           FehlzeitFall{"Juni2008NurKategorie2", 2008, 6, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DienstnehmerLadenRestTest, AngestellterKrankenstundenIgnoriertEingelesenOhneSummen)
{
    zeit(2010, 3, 70, 8);
    zeit(2010, 3, 69, 4);
    laden();
    // For a salaried employee the captured sick hours do not reach the record.
    EXPECT_DOUBLE_EQ(z.Monat().StundenMenge[lohnkonto::Krankheit], 0);

    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("4");
        m.SVGruppe = 2;
        m.Wirkliche_SVGruppe = 2;
    }, 1, QStringLiteral("107*150*0#"));
    zeit(2010, 3, 11, 2);
    z = LohnlaufZustand{};
    z.mBetrieb = 1;
    laden();
    EXPECT_EQ(z.mAbrechnungEinlesen, 1);
    // Captured type 11 is not taken, because a month that is read back keeps its stored lines.
    EXPECT_EQ(z.Monat().LohnartNummer[0], 0);
    // The 1.5 come from the stored run; the 4 hours captured above do not replace them. The
    // message below is still worked out from the captured rows and shows 4,00.
    EXPECT_DOUBLE_EQ(z.Monat().StundenMenge[lohnkonto::Zeitausgleich], 1.5);
    EXPECT_TRUE(z.txtMitteilungenZeitausgleich.startsWith(QStringLiteral("Zeitausgleich: Vortrag: 0,00, eingearbeitet: 4,00")));
}

// ---- Entry pages -------------------------------------------------------------------------------

TEST_F(DienstnehmerLadenRestTest, LohnartenzeilenOhneLueckenUndFokus)
{
    gLohnartBezeichnung[3] = QStringLiteral("Prämie");
    gLohnartBezeichnung[7] = QStringLiteral("Kilometergeld");
    gLohnartBezeichnung[9] = QStringLiteral("Zulage");
    monat(2010, 3, [](LohnkontoMonat& m) {
        m.Bearbeitungsart = QStringLiteral("4");
        m.SVGruppe = 2;
        m.Wirkliche_SVGruppe = 2;
    }, 1, QStringLiteral("3*100*5000#7*10000*35#9*200*1000#"));
    // The shared kilometre rule stands in: capital or small "k", 35 cents computed as 0.356.
    dienste.kilometersatz = [](const QString& name, double& satz, QString& text) {
        if (!name.startsWith(u'K', Qt::CaseInsensitive) || std::abs(satz - 0.353) > 0.004) return false;
        satz = 0.356;
        text = QStringLiteral("0,35");
        return true;
    };
    laden();
    EXPECT_EQ(z.fgrLohnarten[1].Nummer, QStringLiteral("03"));
    EXPECT_EQ(z.fgrLohnarten[1].Betrag, QStringLiteral("50,00"));
    EXPECT_EQ(z.fgrLohnarten[2].Nummer, QStringLiteral("07"));
    EXPECT_EQ(z.fgrLohnarten[2].Satz, QStringLiteral("0,35"));
    // 100 km x 0.356 = 35.60, although the rate beside it reads 0,35. Multiplying the shown rate
    // would give 35,00.
    EXPECT_EQ(z.fgrLohnarten[2].Betrag, QStringLiteral("35,60"));
    EXPECT_EQ(z.fgrLohnarten[3].Nummer, QStringLiteral("09"));
    // Rows without a pay type must equal a default row in all fields, so nothing is left in them
    // to be stored again.
    for (int r = 4; r <= 9; ++r) EXPECT_EQ(z.fgrLohnarten[static_cast<std::size_t>(r)], LohnartenZeile{}) << r;
    // A salaried employee without apprentice change enters the pay-type grid.
    EXPECT_TRUE(anzeige.lohnarten);
    EXPECT_EQ(anzeige.zustandGezeigt, 1);
    EXPECT_EQ(anzeige.titel, QStringLiteral("Firma: ") + gFirmenname[1] + QStringLiteral(", DN: ") + gDNZuname[kDN]
                                 + QLatin1Char(' ') + gDNVorname[kDN]);
    EXPECT_FALSE(anzeige.nurSZ);  // read back
}

TEST_F(DienstnehmerLadenRestTest, StundenlohnAngestellterNimmtNormalstundenAlsAnzahl)
{
    // An hourly-paid employee outside the worker groups (white-collar group 30) whose record
    // brings 160 normal hours.
    gSVGruppeArt[30] = 100;
    dienstnehmer([](StammdatenZeile& s) {
        s.SVGruppe = 30;
        s.Stundensatz = 12.5;
        s.Gehalt = 0;
    });
    // An empty processing kind means that the month is not settled yet, but its stored lines are
    // still read. Number 100 with 16000 hundredths brings 160 normal hours.
    monat(2010, 3, [](LohnkontoMonat& m) { m.Bearbeitungsart.clear(); }, 1, QStringLiteral("100*16000*0#"));
    laden();
    EXPECT_DOUBLE_EQ(z.Monat().AnzahlStunden, 160);
    EXPECT_EQ(z.txtAnzahlStunden, QStringLiteral("160,00"));
    // The hours were moved, not copied: with both fields filled the same 160 hours could be paid
    // twice.
    EXPECT_EQ(z.txtNormalstunden, QString());
    // 160 hours x 12.50 = 2,000.00.
    EXPECT_EQ(z.txtGehalt, QStringLiteral("2.000,00"));
    EXPECT_EQ(anzeige.texte[QStringLiteral("txtStundenlohn")], QStringLiteral("12,50"));
    EXPECT_EQ(anzeige.fokus, QStringLiteral("txtAnzahlStunden"));
}

TEST_F(DienstnehmerLadenRestTest, AbgelaufenerEinbehaltUndNotiz)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.EinbehaltBetrag2 = 40;
        s.EinbehaltText2 = QStringLiteral("Darlehen");
        // Ends on the last day before the run month, so the loan has run out by March.
        s.EinbehaltBis2 = QDate(2010, 2, 28);
        s.Text = QStringLiteral("*03/2010 Bitte Prämie prüfen");
    });
    laden();
    // The amount stays in the month record while its entry field is empty; the text is shown all
    // the same. Code that needs the valid withholding must not take it from this record value.
    EXPECT_DOUBLE_EQ(z.Monat().EinbehaltBetrag[2], 40);
    EXPECT_EQ(z.txtEinbehalte[2], QString());
    EXPECT_EQ(z.txtTextEinbehalt[2], QStringLiteral("Darlehen"));
    EXPECT_EQ(anzeige.texte[QStringLiteral("lblEinbehalte(0)")], QStringLiteral("Akonto:"));
    // The note from the master data is the last message of the load, so it is looked up from the
    // end.
    ASSERT_FALSE(anzeige.meldungen.empty());
    EXPECT_EQ(anzeige.meldungen.back().text, QStringLiteral("Information aus Stammdaten:\nBitte Prämie prüfen"));
    EXPECT_EQ(anzeige.meldungen.back().stil, vb::vbInformation);
    EXPECT_FALSE(anzeige.istFrei("fraLohnsteueraufrollung") && gAbrechnungsmonat == 1);
    EXPECT_TRUE(anzeige.istFrei("fraLohnsteueraufrollung"));
}

} // namespace

namespace {

// Calls the page step directly with gaps between the used places, which a load from stored lines
// would not produce here.
TEST_F(DienstnehmerLadenRestSaetze, LohnartenAusDenPlaetzenNullDreiSieben)
{
    gLohnartBezeichnung[3] = QStringLiteral("Prämie");
    gLohnartBezeichnung[7] = QStringLiteral("Zulage");
    gLohnartBezeichnung[9] = QStringLiteral("Fahrt");
    LohnlaufZustand z;
    z.mMonat = 3;
    z.mDNNummer = 1;
    LohnkontoMonat& m = z.Monat();
    m.LohnartNummer[0] = 3;
    m.LohnartMenge[0] = 1;
    m.LohnartSatz[0] = 50;
    // Place 3 of the record, counted from 0, with two empty places before it. On the page it has
    // to move up to row 2, counted from 1.
    m.LohnartNummer[3] = 7;
    m.LohnartMenge[3] = 3;
    m.LohnartSatz[3] = 2.5;
    m.LohnartNummer[7] = 9;
    m.LohnartMenge[7] = 2;
    m.LohnartSatz[7] = 10;
    // A leftover of an earlier employee in a row that gets no line now; the step has to clear it.
    z.fgrLohnarten[5].Nummer = QStringLiteral("alt");
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Dienste d;
    Werte r;
    Eingabeseiten(z, w, a, d, r);
    EXPECT_EQ(z.fgrLohnarten[1], (LohnartenZeile{QStringLiteral("03"), QStringLiteral("Prämie"), QStringLiteral("1,00"),
                                                 QStringLiteral("50,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(z.fgrLohnarten[2].Nummer, QStringLiteral("07"));
    EXPECT_EQ(z.fgrLohnarten[2].Betrag, QStringLiteral("7,50"));
    // The product 3 x 2.50 is also written back to the record, at the original place 3. Only the
    // page closes the gaps, the record does not.
    EXPECT_DOUBLE_EQ(m.LohnartBetrag[3], 7.50);
    EXPECT_EQ(z.fgrLohnarten[3].Nummer, QStringLiteral("09"));
    for (int i = 4; i <= 9; ++i) EXPECT_EQ(z.fgrLohnarten[static_cast<std::size_t>(i)], LohnartenZeile{}) << i;
}

} // namespace

namespace {

// A month whose special payments a stored run has settled: the load keeps their part taxed with
// running pay and the sixth they were settled with for the calculation and the store.
struct SZBereitsFall {
    // One case of a stored run: its processing kind, the month, and the two values that the load
    // is expected to keep.
    const char* name;
    const char* bearbeitungsart;
    int monat;
    double zuLohn;
    double sechstel;
};
void PrintTo(const SZBereitsFall& f, std::ostream* os) { *os << f.name; }
class SZBereitsAbgerechnet : public DienstnehmerLadenRestSaetze, public ::testing::WithParamInterface<SZBereitsFall> {};

TEST_P(SZBereitsAbgerechnet, GespeichertesSechstel)
{
    const SZBereitsFall& p = GetParam();
    LohnlaufZustand z;
    z.mMonat = p.monat;
    z.mDNNummer = 1;
    // Gives the months before different sixths, so the result shows which month was read. In the
    // January case this record is the run month itself, and 1466.67 overwrites the 700 below.
    z.mLohnkonto[1].AktuellesSechstel = 700;
    z.mLohnkonto[2].AktuellesSechstel = 733.33;
    LohnkontoMonat& m = z.Monat();
    m.Bearbeitungsart = QString::fromLatin1(p.bearbeitungsart);
    m.zuLohnNormaleSZ = 120;
    m.AktuellesSechstel = 1466.67;
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Dienste d;
    Werte r;
    Eingabeseiten(z, w, a, d, r);
    EXPECT_DOUBLE_EQ(z.mGespeichertZuLohnNormaleSZ, p.zuLohn);
    // Kind 3 keeps the sixth of its own month. Kind 4 takes that of the month before, 733.33 from
    // February, except in January, where no earlier month of the year exists. Kind 1 has settled
    // no special payments and leaves both values at 0.
    EXPECT_DOUBLE_EQ(z.mGespeichertesSechstel, p.sechstel);
}
INSTANTIATE_TEST_SUITE_P(Lauf, SZBereitsAbgerechnet,
                         ::testing::Values(SZBereitsFall{"NurSZ_Art3", "3", 3, 120, 1466.67},
                                           SZBereitsFall{"Art4_SechstelDesVormonats", "4", 3, 120, 733.33},
                                           SZBereitsFall{"Art4_ImJaenner", "4", 1, 120, 1466.67},
                                           SZBereitsFall{"LaufenderBezug_Art1", "1", 3, 0, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

TEST_F(DienstnehmerLadenRestTest, ZweiAnweisungenMehrKeineJeZeile)
{
    // Load I alone, then the whole load: two statements more, whatever the number of captured rows.
    z.mDNNummer = kDN;
    // Without a continuation hook the load ends after its first part, which gives the number of
    // statements to compare with.
    DienstnehmerLaden::Umgebung nurErster{anzeige};
    quint64 vorher = AusgefuehrteAnweisungen();
    DienstnehmerLaden::Laden(z, nurErster);
    const quint64 erster = AusgefuehrteAnweisungen() - vorher;
    for (int la = 1; la <= 8; ++la) zeit(2010, 3, la, 1);
    zeit(2009, 5, 73, 2, 1, 2009);
    z = LohnlaufZustand{};
    z.mBetrieb = 1;
    // Read again after the inserts above, which would otherwise be counted as statements of the
    // load.
    vorher = AusgefuehrteAnweisungen();
    laden();
    // Nine captured rows cost no more than the two fixed statements. A query per row or per pay
    // type would break this.
    EXPECT_EQ(AusgefuehrteAnweisungen() - vorher, erster + 2);
}

} // namespace

namespace {

TEST_F(DienstnehmerLadenRestSaetze, OrdnerwerteDesGeoeffnetenOrdners)
{
    // Taken before the globals are filled: the checks below pass only if the object reads the
    // globals at each call and keeps no copy from the time it was fetched.
    const LohnlaufOrdnerwerte& o = LohnlaufOrdner::Geoeffnet();
    gLohnartSV[5] = QStringLiteral("J");
    gLohnartLohnsteuer[5] = QStringLiteral("N");
    gLohnartGruppe[5] = 3;
    gFirmaBRU[2] = 1.5;
    gFirmenEinstellungen[2] = QStringLiteral("0100");
    gGemeindeLehrlingeFrei[2] = 1;
    EXPECT_TRUE(o.LohnartSV(5));
    EXPECT_FALSE(o.LohnartLohnsteuer(5));
    EXPECT_EQ(o.LohnartGruppe(5), 3);
    EXPECT_FALSE(o.LohnartSV(99));  // outside the catalogue
    EXPECT_DOUBLE_EQ(o.FirmaBRU(2), 1.5);
    EXPECT_EQ(o.FirmenEinstellungen(2), QStringLiteral("0100"));
    // A firm number without settings gives an empty text, as type 99 gives false above.
    EXPECT_EQ(o.FirmenEinstellungen(40), QString());
    EXPECT_EQ(o.GemeindeLehrlingeFrei(2), 1);
    // These globals outlive the test, so they are emptied for the tests that follow.
    basLohnarten::LohnartenLeeren();
    gFirmaBRU[2] = 0;
    gFirmenEinstellungen[2].clear();
    gGemeindeLehrlingeFrei[2] = 0;
}

} // namespace

namespace {

TEST_F(DienstnehmerLadenRestSaetze, UeberstundenfelderNachBasisUndKlasse)
{
    LohnlaufZustand z;
    z.mMonat = 3;
    z.Monat().Beschaeftigungsart = 2;
    z.mBasisUeberstundenStamm = 15;
    z.mSonstigeUeberstunden = 20;
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Beitragssaetze(z, w, a);
    // A field opens when its base is above zero: 15 for the 50 percent overtime and 20 for the
    // other overtime.
    EXPECT_TRUE(a.istFrei("txtÜb50"));
    EXPECT_TRUE(a.istFrei("txtÜbSonstige"));
    EXPECT_FALSE(a.istFrei("txtMehrarbeit"));  // no additional-work base
    // Class 3 outside the employment kinds 5, 6 and 10 to 13: all overtime fields closed.
    z.mEinstellung20 = 3;
    // A new recorder for each call; in the old one the fields would still be marked as open from
    // the call before.
    TestAnzeige b;
    Beitragssaetze(z, w, b);
    EXPECT_FALSE(b.istFrei("txtÜb50"));
    EXPECT_FALSE(b.istFrei("txtÜbSonstige"));
    z.Monat().Beschaeftigungsart = 11;
    TestAnzeige c;
    Beitragssaetze(z, w, c);
    // Kind 11 belongs to the exceptions, so the bases decide again although class 3 is still set.
    EXPECT_TRUE(c.istFrei("txtÜb50"));
}

} // namespace

namespace {

TEST_F(DienstnehmerLadenRestSaetze, NeugruendungOhneUnfallversicherungAusserLehrlinge)
{
    basKrankenkassen::gSVWerte = {};
    gAbrechnungsjahr = 2010;
    gBeitragssatzDN[2] = 18;
    gBeitragssatz[2] = 40;
    gBeitragssatzDN[5] = 10;
    gBeitragssatz[5] = 30;
    // Marks group 5 as an apprentice group, the single difference in kind between the two calls
    // below.
    gSVGruppeLehrling[5] = 1;
    gUVSatz = 1.4;
    // The flag is -1 when set and 0 when not, so it must not be compared with 1.
    gBetriebsneugruendung = -1;
    LohnlaufZustand z;
    z.mMonat = 3;
    z.Monat().SVGruppe = 2;
    z.mSVGruppe = 2;
    DienstnehmerLaden::Ladewerte w;
    TestAnzeige a;
    Beitragssaetze(z, w, a);
    // The accident rate comes off the total before the employee part: 40 - 1.4 - 18 = 20.6. For
    // the apprentice group 30 - 10 = 20 stays whole.
    EXPECT_DOUBLE_EQ(z.mDGSatzBasis, 40 - 1.4 - 18);
    z.Monat().SVGruppe = 5;
    z.mSVGruppe = 5;
    Beitragssaetze(z, w, a);
    EXPECT_DOUBLE_EQ(z.mDGSatzBasis, 20);  // an apprentice group keeps its accident insurance
    gBetriebsneugruendung = 0;
    basKrankenkassen::gSVWerte = {};
}

} // namespace

namespace {

TEST_F(DienstnehmerLadenRestTest, LehrlingBeendetLehrzeitImMonat)
{
    // A worker apprentice (group 1) whose apprenticeship ends on 15 March.
    dienstnehmer([](StammdatenZeile& s) {
        s.SVGruppe = 1;
        s.Beschaeftigungsart = 1;
        s.Lehrzeitende = QDate(2010, 3, 15);
        s.LehrzeitdauerUndGruppe = QStringLiteral("3A");
    });
    laden();
    // The end of the apprenticeship falls into the run month. That sets the flag, and the 15th is
    // kept as the day on which the group changes.
    EXPECT_EQ(z.mLehrzeitende, 1);
    EXPECT_EQ(z.mTagGruppenwechsel, 15);
    // The apprentice group of the month is the group before the change, with whose rate the
    // earlier SV base is charged.
    EXPECT_NE(z.mLehrlingsgruppe, 0);
    EXPECT_EQ(z.mVorherigeSVGruppe, z.mLehrlingsgruppe);
    ASSERT_FALSE(anzeige.meldungen.empty());
    // The warning has to be the first message, before any other note of the load.
    EXPECT_EQ(anzeige.meldungen[0].text,
              QStringLiteral("ACHTUNG! Der Lehrling beendet seine Lehrzeit! Rechnen Sie den Gesamtbezug (Lehrling und Arbeiter) "
                             "aus und geben Sie diesen ein. Die Bemessung SV für die Lehrzeit ergänzen Sie unter 'SV-Bemessung "
                             "vorherg. SV-Gruppe'."));
    EXPECT_EQ(anzeige.meldungen[0].stil, vb::vbExclamation);
    // The apprentice's total pay is entered by hand: no salary from the master data, and the
    // earlier SV base opens.
    EXPECT_TRUE(anzeige.istFrei("txtSVBemessungVorher"));
}

TEST_F(DienstnehmerLadenRestTest, AustrittMitPeriodenkennzeichenEinsSperrtBeideRahmen)
{
    dienstnehmer([](StammdatenZeile& s) {
        s.Eintrittsdatum = QDate(2005, 1, 1);
        // The same exit as in the earlier severance test, but with 1 as the last flag of the
        // period. This alone keeps the severance frame closed and the months at 0.
        s.Unterbrechungen = QStringLiteral("1+%1+%2+J+1#").arg(tag(2005, 1, 1)).arg(tag(2010, 3, 15));
        s.Austrittsdatum = QDate(2010, 3, 15);
    });
    laden();
    EXPECT_EQ(z.mAbfertigungFreigegeben, 0);
    EXPECT_EQ(z.mAbfertigungMonate, 0);
    EXPECT_FALSE(anzeige.istFrei("fraAbfertigung"));
    EXPECT_FALSE(anzeige.istFrei("fraJahresviertel"));
}

} // namespace

namespace {

// The load's frames of page 3 (roll-up) and of the rare payments by the rule set of the month:
// up to 06/2008 the roll-up stays open with a fixed wage-tax percentage, and category 3 closes it
// for the employment kinds 5, 6, 12 and 13 (from 07/2008: a fixed percentage closes it, and
// category 3 for the kinds 12 to 15). Run month March of the year named.
struct RahmenFall {
    // One case: run year, employment kind, category from position 20, a fixed tax percentage or
    // not, and whether the two frames are expected to be open.
    const char* name;
    int jahr, art, kategorie;
    bool festerSatz;
    bool aufrollung, selten;
};
void PrintTo(const RahmenFall& f, std::ostream* os) { *os << f.name; }
class LadenRahmen : public DienstnehmerLadenRestTest, public ::testing::WithParamInterface<RahmenFall> {};

TEST_P(LadenRahmen, AufrollungUndSelteneZahlungen)
{
    const RahmenFall& f = GetParam();
    gAbrechnungsjahr = int16_t(f.jahr);
    // The setup loaded these values before the year was changed, so they are read again for the
    // year of the case.
    basKrankenkassen::SVWerteLaden();
    dienstnehmer([&f](StammdatenZeile& s) {
        s.Beschaeftigungsart = f.art;
        s.Einstellungen[19] = QChar(u'0' + f.kategorie);
        if (f.festerSatz) {
            // Positions 16 to 19 hold the percentage in hundredths, 2000 for 20 percent. It counts
            // only together with position 33, which is set next.
            s.Einstellungen.replace(15, 4, QStringLiteral("2000"));  // 20,00 %
            s.Einstellungen[32] = u'1';
        }
    });
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen) << anzeige.meldungen.size();
    // Makes sure that the rule set of the case's own period was chosen, before its effects are
    // checked.
    EXPECT_EQ(z.mRegeln, Lohnlaufregeln::Fuer(f.jahr, 3));
    EXPECT_EQ(z.mLohnsteuerProzent, f.festerSatz ? 20 : 0);
    EXPECT_EQ(anzeige.istFrei("fraLohnsteueraufrollung"), f.aufrollung);
    // The frame for rare payments does not change with the period: in category 3 it is closed for
    // kinds 12 and 14 and open for 5 and 11.
    EXPECT_EQ(anzeige.istFrei("fraSelteneZahlungen"), f.selten);
}
// The pairs with the same kind in 2007 and 2010 carry the test. Kind 5 goes from closed to open,
// kind 14 from open to closed, and a fixed percentage closes the roll-up only in 2010.
INSTANTIATE_TEST_SUITE_P(
    Perioden, LadenRahmen,
    ::testing::Values(RahmenFall{"Kategorie3Art5_2007", 2007, 5, 3, false, false, true},
                      RahmenFall{"Kategorie3Art5_2010", 2010, 5, 3, false, true, true},
                      RahmenFall{"Kategorie3Art11_2007", 2007, 11, 3, false, true, true},
                      RahmenFall{"Kategorie3Art12_2007", 2007, 12, 3, false, false, false},
                      RahmenFall{"Kategorie3Art14_2007", 2007, 14, 3, false, true, false},
                      RahmenFall{"Kategorie3Art14_2010", 2010, 14, 3, false, false, false},
                      RahmenFall{"Kategorie1Art5_2007", 2007, 5, 1, false, true, true},
                      RahmenFall{"FesterSatz_2007", 2007, 2, 0, true, true, true},
                      RahmenFall{"FesterSatz_2010", 2010, 2, 0, true, false, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The employee kind of the month (the payroll account's DNArt) is the load's kind of the SV
// group, in both periods: kind 9 in group 33 gives 7, a group outside the table 0.
struct DNArtFall {
    // One case: run year, contribution group, employment kind and the expected employee kind.
    const char* name;
    int jahr, gruppe, art, dnArt;
};
void PrintTo(const DNArtFall& f, std::ostream* os) { *os << f.name; }
class LadenDNArt : public DienstnehmerLadenRestTest, public ::testing::WithParamInterface<DNArtFall> {};

TEST_P(LadenDNArt, AusDerSVGruppe)
{
    const DNArtFall& f = GetParam();
    gAbrechnungsjahr = int16_t(f.jahr);
    // Needed after the change of year, because the setup loaded the values for the year set
    // before.
    basKrankenkassen::SVWerteLaden();
    dienstnehmer([&f](StammdatenZeile& s) {
        s.SVGruppe = f.gruppe;
        s.Beschaeftigungsart = f.art;
    });
    ASSERT_EQ(laden().ausgang, Ausgang::Geladen);
    EXPECT_EQ(z.Monat().SVGruppe, f.gruppe);
    EXPECT_EQ(z.mDNArt, f.dnArt);
    // Both fields must hold the same value, so code may read either one after the load; a change
    // that sets only one of them fails here.
    EXPECT_EQ(z.mDNArt, z.mArbeiterAngestellter);
}
INSTANTIATE_TEST_SUITE_P(Perioden, LadenDNArt,
                         ::testing::Values(DNArtFall{"Gruppe2_2007", 2007, 2, 2, 1}, DNArtFall{"Gruppe15_2007", 2007, 15, 2, 2},
                                           DNArtFall{"Gruppe33Art9_2007", 2007, 33, 9, 7},
                                           DNArtFall{"Gruppe33Art2_2010", 2010, 33, 2, 3},
                                           DNArtFall{"Gruppe28_2007", 2007, 28, 5, 5},
                                           DNArtFall{"Gruppe34_2008", 2008, 34, 2, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
