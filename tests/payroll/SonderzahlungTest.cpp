// The automatic holiday and Christmas bonus, the average pay of the last full months and the
// year's sixth.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basLohn.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basLohnzeilen.h"
#include "payroll/basSonderzahlungen.h"

namespace {

using orvtest::LohnlaufTest;

// The tests fill the state behind z, call the special-payment functions on it and read the amounts
// back from the same state. A second call within one test therefore starts from whatever the first
// one left there.
class Sonderzahlung : public LohnlaufTest {
protected:
    // Replaces the three values of one month, so the last call for a month counts. An omitted
    // fuerSechstel writes 0, and that month then adds nothing to the running pay of the sixth.
    void monatSetzen(int monat, double basis, int svTage, double fuerSechstel = 0)
    {
        z->mLohnkonto[monat].BasisSZBerechnung = basis;
        z->mLohnkonto[monat].SVTage = svTage;
        z->mLohnkonto[monat].FuerSechstel = fuerSechstel;
    }
};

TEST_F(Sonderzahlung, EinstellungenNachStellen)
{
    // The settings string is read by position: one digit for the kind of entitlement, then two
    // digits each for the number of months, the UZ month and the WR month. "0030611001" splits
    // into 0, 03, 06 and 11; the characters behind them do not affect these four values.
    const auto e = basSonderzahlungen::SZEinstellungenLesen("0030611001");
    EXPECT_FALSE(e.AnspruchInMonatsbezuegen);
    EXPECT_EQ(e.Monate, 3);
    EXPECT_EQ(e.MonatUZ, 6);
    EXPECT_EQ(e.MonatWR, 11);
    const auto f = basSonderzahlungen::SZEinstellungenLesen("1xx12");
    EXPECT_TRUE(f.AnspruchInMonatsbezuegen);
    EXPECT_EQ(f.Monate, 0);   // not numeric
    EXPECT_EQ(f.MonatUZ, 12);
    EXPECT_EQ(f.MonatWR, 0);  // missing
}

// One month of the automatic run: uz and wr are the expected amounts, text the expected label. The
// label names a single bonus only in the month that pays it.
struct AutoFall {
    const char* name;
    int monat;
    QDate austritt;
    int lohnsteuerProzentsatz;
    double uz, wr;
    const char* text;
};

// GoogleTest finds this overload through the namespace of the argument type, so it has to stay
// beside the struct. Failures then show the case name and not the raw bytes of the object.
void PrintTo(const AutoFall& f, std::ostream* os) { *os << f.name; }

class AutomatischerBezug : public Sonderzahlung, public ::testing::WithParamInterface<AutoFall> {};

// Average of the last three full months (2,100 / 2,200 / 2,300 = 2,200.00) divided by 4.333
// weeks times the entitlement of 2 weeks (UZ) or 4.333 weeks (WR).
TEST_P(AutomatischerBezug, NachMonat)
{
    const AutoFall& f = GetParam();
    z->mMonat = f.monat;
    z->mUZWRSonstiges = "0030611";
    z->mUZAnspruch = 2;
    z->mWRAnspruch = 4.333;
    z->mAustritt = f.austritt;
    z->mLohnsteuerProzentsatz = f.lohnsteuerProzentsatz;
    // Every month first gets a plain 1,000, and the calls below overwrite the ones that matter, so
    // the loop has to run first. The half month at 5,000 sits just before the three full ones and
    // would lift the average if it were counted. Since month - 3 is used as an index, the table
    // needs April or later.
    for (int m = 1; m <= f.monat; ++m)
        monatSetzen(m, 1000, 30, 1000);
    monatSetzen(f.monat - 2, 2100, 30, 2100);
    monatSetzen(f.monat - 1, 2200, 30, 2200);
    monatSetzen(f.monat, 2300, 30, 2300);
    monatSetzen(f.monat - 3, 5000, 15);  // not a full month
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(z->mSZDurchschnitt, 2200);
    EXPECT_EQ(z->txtSZDurchschnitt, "2.200,00");
    EXPECT_EQ(z->txtDurchschnittMitSZ, "2.683,33");  // 2,300 + 2,300 / 6
    // The amount is rounded to cents: 2,200 / 4.333 x 2 = 1,015.4627 becomes 1,015.46 in June. For
    // WR the 4.333 weeks cancel out and the full 2,200 remains.
    EXPECT_DOUBLE_EQ(monat().UZ, f.uz);
    EXPECT_DOUBLE_EQ(monat().WR, f.wr);
    EXPECT_DOUBLE_EQ(monat().normaleSZBrutto, f.uz + f.wr);
    EXPECT_DOUBLE_EQ(monat().BruttoSZ, f.uz + f.wr);
    EXPECT_EQ(z->lblAutomatisch, QString::fromUtf8(f.text));
    EXPECT_TRUE(z->lblAutomatischSichtbar);
}

// June and November match the months 06 and 11 of the settings, May matches neither. The last two
// rows do fall in a bonus month, yet an exit date or a fixed tax percentage holds the amount at 0
// while the label still appears.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, AutomatischerBezug,
    ::testing::Values(
        AutoFall{"Juni", 6, QDate(), 0, 1015.46, 0, "*** UZ wird automatisch abgerechnet *** "},
        AutoFall{"November", 11, QDate(), 0, 0, 2200, "*** WR wird automatisch abgerechnet *** "},
        AutoFall{"Mai", 5, QDate(), 0, 0, 0, "*** UZ/WR werden automatisch abgerechnet *** "},
        // the exit month never gets an automatic bonus, whatever the year of the exit date
        AutoFall{"Austrittsmonat", 6, QDate(2009, 6, 20), 0, 0, 0,
                 "*** UZ/WR werden automatisch abgerechnet *** "},
        AutoFall{"FesterProzentsatz", 11, QDate(), 1, 0, 0,
                 "*** UZ/WR werden automatisch abgerechnet *** "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sonderzahlung, DurchschnittGehtInsVorjahr)
{
    // Three months counted back from February are February, January and last December: (2,000 +
    // 2,000 + 2,600) / 3 = 2,200.
    z->mUZWRSonstiges = "003";
    monatSetzen(1, 2000, 30);
    monatSetzen(2, 2000, 30);
    z->mVorjahrBasisSZ[12] = 2600;
    z->mVorjahrSVTage[12] = 30;
    // November has only 15 days and must be passed over. With three months the count is complete
    // before it is reached; without a number of months the search goes past it to October, and the
    // 9,999 would spoil the 2,250 expected there.
    z->mVorjahrBasisSZ[11] = 9999;
    z->mVorjahrSVTage[11] = 15;
    z->mVorjahrBasisSZ[10] = 2400;
    z->mVorjahrSVTage[10] = 30;
    double erster = 0;
    EXPECT_DOUBLE_EQ(basSonderzahlungen::SZDurchschnittErmitteln(*z, 2, erster), 2200);
    EXPECT_DOUBLE_EQ(erster, 2000);

    // no number of months (from 07/2008): every full month of both years, (2 x 2,000 + 2,600 + 2,400) / 4
    z->mUZWRSonstiges = "000";
    EXPECT_DOUBLE_EQ(basSonderzahlungen::SZDurchschnittErmitteln(*z, 2, erster), 2250);

    z->mUZWRSonstiges = "001";
    EXPECT_DOUBLE_EQ(basSonderzahlungen::SZDurchschnittErmitteln(*z, 2, erster), 2000);

    // A state without any full month must give 0 and not divide by zero. The out parameter still
    // holds 2,000 from the call before, so this also shows that it is written when nothing is
    // found.
    LohnlaufZustand leer;
    EXPECT_DOUBLE_EQ(basSonderzahlungen::SZDurchschnittErmitteln(leer, 12, erster), 0);
    EXPECT_DOUBLE_EQ(erster, 0);
}

// January to May at 2.000,00 in May, last year twelve full months at 1.800,00, in a month of each
// period (May 2007: up to 06/2008; May 2010: from 07/2008).
struct DurchschnittFall {
    const char* name;
    int jahr;
    const char* einstellungen;  // positions 1 to 7 of the special-payment settings
    double erwartet;
};
void PrintTo(const DurchschnittFall& f, std::ostream* os) { *os << f.name; }

class Durchschnitt : public Sonderzahlung, public ::testing::WithParamInterface<DurchschnittFall> {};

TEST_P(Durchschnitt, UeberDieMonate)
{
    const DurchschnittFall& f = GetParam();
    gAbrechnungsjahr = int16_t(f.jahr);
    z->mMonat = 5;
    // The rules depend on year and month and are held in the state, so they must be set again
    // along with the global year. Otherwise the case would run with the rule set of another
    // period.
    z->mRegeln = Lohnlaufregeln::Fuer(f.jahr, 5);
    z->mUZWRSonstiges = QString::fromLatin1(f.einstellungen);
    for (int m = 1; m <= 5; ++m)
        monatSetzen(m, 2000, 30);
    for (int m = 1; m <= 12; ++m) {
        z->mVorjahrBasisSZ[m] = 1800;
        z->mVorjahrSVTage[m] = 30;
    }
    double erster = 0;
    const double durchschnitt = basSonderzahlungen::SZDurchschnittErmitteln(*z, 5, erster);
    // The averages over 17 and 6 months have no finite decimal form. The text comparison checks
    // the amount as it is displayed, the tolerance allows for the last bits of the division.
    EXPECT_EQ(basLohn::BetragFormatierenDouble(durchschnitt), basLohn::BetragFormatierenDouble(f.erwartet));
    EXPECT_NEAR(durchschnitt, f.erwartet, 1e-9);
    EXPECT_DOUBLE_EQ(erster, 2000);
}

constexpr double kAlleSiebzehn = (5 * 2000.0 + 12 * 1800.0) / 17;  // 31.600 / 17 = 1.858,82
// 11,800 / 6 = 1,966.67. December alone is taken from last year because five full months already
// come from this one.
constexpr double kSechs = (5 * 2000.0 + 1800) / 6;                  // five of this year and December

// The same five settings run in both periods. Only a zero or blank number of months separates
// them: 2,000 from this year alone against 1,858.82 over all 17 months. A given number reaches
// into last year in both periods once this year has too few full months.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Durchschnitt,
    ::testing::Values(
        // up to 06/2008 no number of months stays in this year
        DurchschnittFall{"Bis062008_NullMonate", 2007, "0000612", 2000},
        DurchschnittFall{"Bis062008_LeeresMonatsfeld", 2007, "0  0612", 2000},
        DurchschnittFall{"Bis062008_EinMonat", 2007, "0010612", 2000},
        DurchschnittFall{"Bis062008_DreiMonate", 2007, "0030612", 2000},
        DurchschnittFall{"Bis062008_SechsMonateMitDemVorjahr", 2007, "0060612", kSechs},
        // from 07/2008 no number of months takes every full month of both years
        DurchschnittFall{"Ab072008_NullMonate", 2010, "0000612", kAlleSiebzehn},
        DurchschnittFall{"Ab072008_LeeresMonatsfeld", 2010, "0  0612", kAlleSiebzehn},
        DurchschnittFall{"Ab072008_EinMonat", 2010, "0010612", 2000},
        DurchschnittFall{"Ab072008_DreiMonate", 2010, "0030612", 2000},
        DurchschnittFall{"Ab072008_SechsMonateMitDemVorjahr", 2010, "0060612", kSechs}),
    [](const ::testing::TestParamInfo<DurchschnittFall>& i) { return std::string(i.param.name); });

// A base in the master data takes the place of the average of 2,300 and is paid out as it stands.
// With the entitlement of 2 weeks applied it would come to 3,000 / 4.333 x 2 = 1,384.72.
TEST_F(Sonderzahlung, StammdatenbasisOhneAnspruchsfaktor)
{
    z->mMonat = 6;
    z->mUZWRSonstiges = "0030611";
    z->mUZAnspruch = 2;
    z->mBasisSZStamm = 3000;
    z->mAusBerechnung = 1;  // the master-data base does not test it
    monatSetzen(6, 2300, 30);
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(z->mSZBasis[2], 3000);
    EXPECT_DOUBLE_EQ(monat().UZ, 3000);
    EXPECT_EQ(z->txtUZ, "3.000,00");
}

// The change mark protects the amount entered by hand: UZ stays 1,234 and the text field is not
// written. The base is still worked out, here from the monthly average and not from the 3,000 of
// the master data.
TEST_F(Sonderzahlung, VonHandGeaendertKeinAutomatischerBetrag)
{
    z->mMonat = 6;
    z->mUZWRSonstiges = "0030611";
    z->mUZAnspruch = 2;
    z->mBasisSZStamm = 3000;
    z->mUZWRGeaendert = -1;
    monatSetzen(6, 2300, 30);
    monat().UZ = 1234;
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(z->mSZBasis[2], 2300);  // the average, for a double click on the field
    EXPECT_DOUBLE_EQ(monat().UZ, 1234);
    EXPECT_TRUE(z->txtUZ.isEmpty());
}

// With a leading 1 in the settings the entitlement counts in monthly pays, so the average is
// multiplied directly, without the division by 4.333: 2,000 x 1.5 = 3,000. The second call
// replaces the automatic amount of the first and does not add to it.
TEST_F(Sonderzahlung, AnspruchInMonatsbezuegen)
{
    z->mMonat = 6;
    z->mUZWRSonstiges = "1010611";
    monatSetzen(6, 2000, 30);
    z->mUZAnspruch = 1;
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(monat().UZ, 2000);
    z->mUZAnspruch = 1.5;
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(monat().UZ, 3000);
}

// A share by days is base x days / days of the year. The year therefore matters: 3,650 x 20 / 365
// and, in the leap year, 3,660 x 20 / 366 both give 200.
struct TageFall {
    const char* name;
    int jahr;
    int tage;
    double gehalt, stundensatz, basisStamm, durchschnitt;
    double betrag;
    const char* text;
};

void PrintTo(const TageFall& f, std::ostream* os) { *os << f.name; }

class AnteilNachTagen : public Sonderzahlung, public ::testing::WithParamInterface<TageFall> {};

TEST_P(AnteilNachTagen, Bezug)
{
    const TageFall& f = GetParam();
    gAbrechnungsjahr = f.jahr;
    z->mTageImJahr = f.tage;
    z->mGehaltStamm = f.gehalt;
    z->mStundensatz = f.stundensatz;
    z->mStundenMonatlich = 100;
    z->mBasisSZStamm = f.basisStamm;
    // The first four rows put only 1 here. If the average were taken in place of the master data,
    // the result would be about 0.05 and the case would fail clearly.
    z->mSZBasis[2] = f.durchschnitt;
    monat().SVTage = 30;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 1);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, f.betrag);
    EXPECT_EQ(z->lblAutomatisch, QString::fromUtf8(f.text));
    EXPECT_TRUE(z->lblAutomatischSichtbar);
}

// The rows show which base wins: a special-payment base or an hourly wage goes before the salary,
// and the average serves when the master data hold none of them. The hourly wage is first raised
// to a month, 18.25 x 100 hours = 1,825, and then gives 1,825 x 20 / 365 = 100.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, AnteilNachTagen,
    ::testing::Values(
        TageFall{"GehaltNachTagen", 2009, 20, 3650, 0, 0, 1, 200, "lt. Stammdaten: 3.650,00, Tage: 20"},
        TageFall{"GehaltImSchaltjahr", 2008, 20, 3660, 0, 0, 1, 200, "lt. Stammdaten: 3.660,00, Tage: 20"},
        TageFall{"SZBasisGehtVorGehalt", 2009, 20, 3650, 0, 730, 1, 40, "lt. Stammdaten: 730,00, Tage: 20"},
        TageFall{"StundenlohnGehtVorGehalt", 2009, 20, 3650, 18.25, 0, 1, 100, "lt. Stammdaten: 1.825,00, Tage: 20"},
        TageFall{"Durchschnittsbezug", 2009, 100, 0, 0, 0, 3650, 1000, "Durchschnittsbezug: 3.650,00, Tage: 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sonderzahlung, BezugAusDerBasisDesMonats)
{
    z->mBasisSZBerechnung = 1800;
    z->mUZWRSonstiges = "0";
    z->mWRAnspruch = 8.666;
    // The base starts empty and is filled from the 1,800 of the month. Twice 4.333 weeks then
    // gives two monthly amounts, 3,600.
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 2);
    EXPECT_DOUBLE_EQ(z->mSZBasis[2], 1800);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 1800.0 / 4.333 * 8.666);

    // a short month of entry takes the monthly pay of the master data
    z->mSZBasis[2] = 0;
    z->mEintritt = QDate(2010, 3, 10);
    z->mGehaltStamm = 2500;
    monat().SVTage = 21;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 2500);
}

TEST_F(Sonderzahlung, KeinBezugBeiLehrzeitendeOderEintrittImJahr)
{
    z->mSZBasis[2] = 2000;
    // An odd starting amount tells an early return, which leaves the 55, from a branch that sets
    // 0. The base of 2,000 is there so that a zero cannot come from an empty base.
    z->mSZBetrag = 55;
    z->mEintrittImJahr = 1;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 55);  // kept

    z->mEintrittImJahr = 0;
    z->mLehrzeitende = 1;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 0);

    z->mLehrzeitende = 0;
    z->mAustritt = QDate(2010, 3, 31);
    // An exit date together with a change of SV group also yields no amount; a calculation would
    // have shown the 2,000.
    z->mSVGruppenwechsel = 1;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 0);
}

TEST_F(Sonderzahlung, Schillingjahr2001GanzeSchilling)
{
    gAbrechnungsjahr = 2001;
    // In the schilling year the amount is rounded to whole units with halves going up. 20,000.5
    // must become 20,001; rounding halves to the even number would give 20,000.
    z->mSZBasis[2] = 20000.5;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 20001);
    z->mSZBasis[2] = 20000.49;
    basSonderzahlungen::SZDurchschnittsbezugErmitteln(*z, 0);
    EXPECT_DOUBLE_EQ(z->mSZBetrag, 20000);
}

struct SechstelFall {
    const char* name;
    int jahr;
    int monat;
    bool nurSZ;
    double sechstel, jahresviertelBasis, zusSechstelGrenze;
};

void PrintTo(const SechstelFall& f, std::ostream* os) { *os << f.name; }

class Jahressechstel : public Sonderzahlung, public ::testing::WithParamInterface<SechstelFall> {};

TEST_P(Jahressechstel, AusDenLaufendenBezuegen)
{
    const SechstelFall& f = GetParam();
    gAbrechnungsjahr = f.jahr;
    z->mMonat = f.monat;
    z->chkUmfang = f.nurSZ;
    z->mGehaltStamm = 2000;
    z->mUESechstelVorher = 100;
    // January is left without running pay so that the master salary is used. In March only the two
    // earlier months carry pay, and the current month stays at 0.
    if (f.monat > 1) {
        monatSetzen(1, 0, 30, 1500);
        monatSetzen(2, 0, 30, 1500);
    }
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(z->mSechstel, f.sechstel);
    EXPECT_DOUBLE_EQ(z->mJahresviertelBasis, f.jahresviertelBasis);
    EXPECT_DOUBLE_EQ(z->mZusSechstelGrenze, f.zusSechstelGrenze);
}

// The other two limits follow from the sixth: the base of the quarter is 1.5 times as much, 4,100
// to 6,150, and the additional limit is 1.15 times as much, 4,100 to 4,715. In the 2002 row the
// additional limit equals the sixth. For special payments only, March drops out of the divisor:
// 3,000 x 2 / 2 + 100 = 3,100.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Jahressechstel,
    ::testing::Values(
        // January without running pay: twice the master salary plus the earlier UE share
        SechstelFall{"Jaenner", 2010, 1, false, 4100, 6150, 4715},
        SechstelFall{"Jaenner2002", 2002, 1, false, 4100, 6150, 4100},
        // March: (1,500 + 1,500 + 0) x 2 / 3 + 100
        SechstelFall{"Maerz", 2010, 3, false, 2100, 3150, 2415},
        // a run of special payments only in March averages January and February
        SechstelFall{"MaerzNurSZ", 2010, 3, true, 3100, 4650, 3565}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sonderzahlung, VorbezuegeZaehlenZumSechstel)
{
    z->mMonat = 2;
    z->mVorbezuegeLaufend = 3000;
    // Element 0 counts as earlier pay towards the sixth, unlike element 2, which holds the base of
    // the bonus. Earlier pay raises the sum but not the divisor, which stays at the two months.
    z->mSZBasis[0] = 1000;
    monatSetzen(1, 0, 30, 2000);
    monatSetzen(2, 0, 30, 2000);
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(z->mSechstel, 8000);  // (3,000 + 1,000 + 4,000) x 2 / 2
    EXPECT_EQ(z->txtJahressechstel, "8.000,00");
}

// The seven amounts all differ, so leaving one out or counting one twice changes the total of 901.
// UZ and WR entered beforehand stay in the sum.
TEST_F(Sonderzahlung, BruttoDerSonderzahlungen)
{
    LohnkontoMonat& m = monat();
    m.UZ = 100;
    m.WR = 200;
    m.sonstigeSZ = 30;
    m.Urlaubsabloese = 4;
    m.Jubilaeumsgeld = 500;
    m.einmaligePraemie = 60;
    m.SZAnteilUrlaubsentschaedigung = 7;
    basSonderzahlungen::UZWRAutomatischAbrechnen(*z);
    EXPECT_DOUBLE_EQ(m.normaleSZBrutto, 901);
    EXPECT_DOUBLE_EQ(m.BruttoSZ, 901);
}

// The page change to the result page: the intake fills the month, then the automatic bonus uses
// it (its base and its share of the sixth).
TEST_F(Sonderzahlung, ErgebnisseiteMitAutomatischemUZ)
{
    z->mMonat = 6;
    z->mUZWRSonstiges = "1020611";
    z->mUZAnspruch = 1;
    z->mGehaltStamm = 2400;
    monatSetzen(5, 1800, 30, 1800);
    for (int m = 1; m <= 4; ++m)
        monatSetzen(m, 1800, 30, 1800);
    // June gets only its SV days here. Its base and its running pay have to come from the salary
    // text through the intake, which must run before the average is formed.
    monat().SVTage = 30;
    z->txtGehalt = "2400";
    // The expectations below rest on the month the intake has filled, so the test stops here if it
    // refuses the input.
    ASSERT_TRUE(basLohnzeilen::ErgebnisseiteVorbereiten(*z, dienste));
    EXPECT_DOUBLE_EQ(monat().BasisSZBerechnung, 2400);
    EXPECT_DOUBLE_EQ(z->mSZDurchschnitt, 2100);  // June 2,400 and May 1,800
    EXPECT_DOUBLE_EQ(monat().UZ, 2100);
    EXPECT_EQ(z->txtUZ, "2.100,00");
    EXPECT_DOUBLE_EQ(monat().BruttoSZ, 2100);
    // (5 x 1,800 + 2,400) x 2 / 6
    EXPECT_DOUBLE_EQ(z->mSechstel, 3800);
    EXPECT_EQ(z->mEingabenPruefen, 0);
    EXPECT_TRUE(dienste.meldungen.empty());
}

} // namespace
