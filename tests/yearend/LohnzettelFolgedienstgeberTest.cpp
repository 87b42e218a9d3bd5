// The wage slip for a following employer: the list of employments of the four display kinds, the
// year sums of one employment beside the L16 sums they are built from, the 2001 rounding, the
// contribution-base blocks and the derived values of the form (period, status code).
#include "Jahrestestdaten.h"

#include "masterdata/basStammdaten.h"
#include "Grundlagen/basLohn.h"
#include "yearend/LohnzettelFolgedienstgeber.h"

#include <gtest/gtest.h>

using namespace LohnzettelFolgedienstgeber;

namespace {

// Turns a UTF-8 literal into a QString, needed here for names and columns with umlauts.
QString U(const char* s) { return QString::fromUtf8(s); }

// Writes one employment period as the master data hold it, with a status code of the caller's
// choice. Dates become day numbers, and an invalid end date becomes 0, which stands for a period
// that is still running.
QString periode(int nr, const QDate& von, const QDate& bis, int code)
{
    return QStringLiteral("%1+%2+%3+J+%4#")
        .arg(nr)
        .arg(basSubAllg::DatumAlsZahl(von))
        .arg(bis.isValid() ? basSubAllg::DatumAlsZahl(bis) : 0)
        .arg(code);
}

// ---- the list

class ListeTest : public orvtest::Jahrestest {
protected:
    // Sets up one folder for all list cases, in the order base class, year folder, employees,
    // payroll rows. Each employee represents one rule, and the case tables below rely on exactly
    // these periods and months.
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen(2010);
        // A start long before the payroll year, so the entry date plays no part in the lists.
        const QDate beginn(2005, 1, 1);
        anlegen({
            // two employments: 1 to 31 March, 2 from 1 May
            {1, U("Zwei"), U("Anna"), orvtest::Periode(1, beginn, QDate(2010, 3, 31)) + orvtest::Periode(2, QDate(2010, 5, 1))},
            {2, U("Juni"), U("Bert"), orvtest::Periode(1, beginn, QDate(2010, 6, 30)), QStringLiteral("2234150385"), 1,
             QDate(2010, 6, 30)},
            {3, U("Mai"), U("Cora"), orvtest::Periode(1, beginn, QDate(2010, 6, 15)), QStringLiteral("3234150385"), 1,
             QDate(2010, 6, 15)},
            {4, U("Frei"), U("Dora"), QString(), QStringLiteral("4234150385"), 12},
            {5, U("Art"), U("Emil"), QString(), QStringLiteral("5234150385"), 23},
            {6, U("Später"), U("Fritz"), orvtest::Periode(1, beginn, QDate(2011, 1, 31)), QStringLiteral("6234150385")},
            {7, U("Code"), U("Gerda"), periode(1, beginn, QDate(2010, 8, 31), 1), QStringLiteral("7234150385")},
            {8, U("Filiale"), U("Hans"), QString(), QStringLiteral("8234150385")},
        });
        monate(1, 3, {{QStringLiteral("DNNummer"), 1}});
        // April has no row for employee 1, so the two employments appear as 01-03 and 05-12.
        monate(5, 12, {{QStringLiteral("DNNummer"), 1}, {U("BeschäftigungNummer"), 2}});
        monate(1, 6, {{QStringLiteral("DNNummer"), 2}});
        // Employee 3 leaves on 15 June but has rows up to May, while employee 2 also leaves in
        // June and has a June row. The pair separates the exit date from the last payroll month.
        monate(1, 5, {{QStringLiteral("DNNummer"), 3}});
        // The employment kind stands both in the master data and in the rows; 12 here and 23 in
        // the next line are the two kinds that the lists leave out.
        monate(1, 12, {{QStringLiteral("DNNummer"), 4}, {U("Beschäftigungsart"), 12}});
        monate(1, 12, {{QStringLiteral("DNNummer"), 5}, {U("Beschäftigungsart"), 23}});
        monate(1, 12, {{QStringLiteral("DNNummer"), 6}});
        // The period of employee 7 ends on 31 August with status code 1, which still counts as
        // current at the year end.
        monate(1, 8, {{QStringLiteral("DNNummer"), 7}});
        monate(1, 12, {{QStringLiteral("DNNummer"), 8}, {QStringLiteral("Betrieb"), 2}});
        // a row of another year never counts
        zeile({{QStringLiteral("DNNummer"), 8}, {QStringLiteral("Jahr"), 2009}});
    }
    // Reads the list through its own connection and returns each row as its tab-separated text, so
    // a case can compare number, name, employment and months in one string.
    static QStringList liste(int art)
    {
        Datenbank db(gVerbindungOrdnerDB);
        QStringList l;
        for (const Listenzeile& z : Dienstnehmerliste(db, art))
            l << z.zeilentext();
        return l;
    }
};

// One list case: the display kind, the payroll month in force, and the complete list expected.
struct ListenFall {
    const char* name;
    int anzeigeart;
    int monat;
    std::vector<const char*> zeilen;
};
// Shows the case name in test messages instead of the object's bytes.
void PrintTo(const ListenFall& f, std::ostream* os) { *os << f.name; }

class Listenfaelle : public ListeTest, public ::testing::WithParamInterface<ListenFall> {};

TEST_P(Listenfaelle, ZeilenDerAnzeigeart)
{
    const ListenFall& f = GetParam();
    // The payroll month is a global that the list reads for the kind "current month", so it has to
    // be set before the list is fetched.
    gAbrechnungsmonat = int16_t(f.monat);
    QStringList erwartet;
    for (const char* z : f.zeilen)
        erwartet << U(z);
    // Comparing the whole lists also catches rows that should be absent and a changed order.
    EXPECT_EQ(liste(f.anzeigeart), erwartet);
}

// A row text holds the four-digit employee number, the name, the employment number, the first and
// last month and an empty last field, hence the tab at the end. For January the exit of employee 6
// on 31 January 2011 matters: comparing the month number without the year would list him.
INSTANTIATE_TEST_SUITE_P(
    Liste, Listenfaelle,
    ::testing::Values(
        // two employments of one employee are two rows with their own months; free service
        // contracts and kind 23 never appear; another firm's rows do
        ListenFall{"AlleDN", kAlle, 6,
                   {"0001\tZwei Anna\t1\t01-03\t", "0001\tZwei Anna\t2\t05-12\t", "0002\tJuni Bert\t1\t01-06\t",
                    "0003\tMai Cora\t1\t01-05\t", "0006\tSpäter Fritz\t1\t01-12\t", "0007\tCode Gerda\t1\t01-08\t",
                    "0008\tFiliale Hans\t1\t01-12\t"}},
        // the June leaver with a June run, not the one whose last run is in May
        ListenFall{"ImJuniAusgeschieden", kLfdMonat, 6, {"0002\tJuni Bert\t1\t01-06\t"}},
        ListenFall{"ImMaerzAusgeschieden", kLfdMonat, 3, {"0001\tZwei Anna\t1\t01-03\t"}},
        // an exit in January of the next year lists nobody in January
        ListenFall{"ImJaennerNiemand", kLfdMonat, 1, {}},
        // every employment of an employee with an exit in the year, the later running one too
        ListenFall{"ImJahrAusgeschieden", kImJahrAusgeschieden, 12,
                   {"0001\tZwei Anna\t1\t01-03\t", "0001\tZwei Anna\t2\t05-12\t", "0002\tJuni Bert\t1\t01-06\t",
                    "0003\tMai Cora\t1\t01-05\t", "0007\tCode Gerda\t1\t01-08\t"}},
        // current at the year end: the running second employment, an exit after 31 December, an
        // exit period with a code above 0; not an employment that ended in the year
        ListenFall{"AktuellPerJahresende", kAktuellPerJahresende, 12,
                   {"0001\tZwei Anna\t2\t05-12\t", "0006\tSpäter Fritz\t1\t01-12\t", "0007\tCode Gerda\t1\t01-08\t",
                    "0008\tFiliale Hans\t1\t01-12\t"}}),
    [](const ::testing::TestParamInfo<ListenFall>& i) { return std::string(i.param.name); });

TEST(LohnzettelFolgedienstgeber, AktuelleBeschaeftigungenOhneGrenzeDerNummer)
{
    // employment numbers above 20 are read like any other
    const QString t = orvtest::Periode(25, QDate(2009, 1, 1), QDate(2010, 3, 31)) + orvtest::Periode(26, QDate(2010, 4, 1))
                      + orvtest::Periode(27, QDate(2011, 2, 1));
    // The key date is 31 December 2010. Employment 25 ended in March, 26 is open since April, and
    // 27 begins in February 2011, so 26 alone is current. Reading with at() also requires an entry
    // for each of these numbers.
    const auto a = AktuelleBeschaeftigungen(t, 2010, basSubAllg::DatumAlsZahl(QDate(2010, 12, 31)));
    EXPECT_FALSE(a.at(25));
    EXPECT_TRUE(a.at(26));
    EXPECT_FALSE(a.at(27)) << "entry after the year";
}

// The mask has twelve characters, one for each month, with "1" where an employment ends in the
// given year. Here period 1 ends on 31 March, which sets the third character, and period 2 has the
// end 0, still open, and sets none. An empty text gives twelve zeros.
TEST(LohnzettelFolgedienstgeber, Austrittsmaske)
{
    // Gives the day number of a date in 2010, the form in which the period text stores dates.
    const auto tag = [](int m, int t) { return basSubAllg::DatumAlsZahl(QDate(2010, m, t)); };
    EXPECT_EQ(Austrittsmaske(QStringLiteral("1+%1+%2*2+%3+0*").arg(tag(1, 1)).arg(tag(3, 31)).arg(tag(5, 1)), 2010),
              QStringLiteral("001000000000"));
    EXPECT_EQ(Austrittsmaske(QString(), 2010), QStringLiteral("000000000000"));
    // an exit in January of the next year is no exit of this year
    const int naechstes = basSubAllg::DatumAlsZahl(QDate(2011, 1, 31));
    EXPECT_EQ(Austrittsmaske(QStringLiteral("1+%1+%2*").arg(tag(1, 1)).arg(naechstes), 2010), QStringLiteral("000000000000"));
}

// ---- the 2001 rounding

struct RundungsFall {
    // A case holds the amount, the year and the two expected results, for whole Schilling and for
    // tenths.
    const char* name;
    double betrag;
    int jahr;
    double ganz;
    double zehntel;
};
// Shows the case name in test messages instead of the object's bytes.
void PrintTo(const RundungsFall& f, std::ostream* os) { *os << f.name; }
class Rundung : public ::testing::TestWithParam<RundungsFall> {};

// Both roundings act in the year 2001 alone among the years tested; amounts of 2000 and 2002 come
// back unchanged.
TEST_P(Rundung, SchillingUndZehntel)
{
    const RundungsFall& f = GetParam();
    EXPECT_DOUBLE_EQ(SchillingRunden(f.betrag, f.jahr), f.ganz);
    EXPECT_DOUBLE_EQ(SchillingRundenZehntel(f.betrag, f.jahr), f.zehntel);
}

// The expected values fit adding 0.501 and taking the next lower whole number. 1234.56 in tenths
// is 12345.6 + 0.501 = 12346.101, so 1234.6. For negative amounts the direction matters: -10.5 +
// 0.501 = -9.999 goes down to -10, where cutting off the decimals would give -9.
INSTANTIATE_TEST_SUITE_P(Lohnzettel, Rundung,
                         ::testing::Values(RundungsFall{"Halb2001", 1234.5, 2001, 1235, 1234.5},
                                           RundungsFall{"Cent2001", 1234.56, 2001, 1235, 1234.6},
                                           // 0.501: 12345.4 + 0.501 stays below 12346
                                           RundungsFall{"Zehntelgrenze2001", 1234.54, 2001, 1235, 1234.5},
                                           RundungsFall{"Negativ2001", -10.5, 2001, -10, -10.5},
                                           RundungsFall{"Null2001", 0, 2001, 0, 0},
                                           RundungsFall{"Jahr2002", 1234.56, 2002, 1234.56, 1234.56},
                                           RundungsFall{"Jahr2000", 1234.5, 2000, 1234.5, 1234.5}),
                         [](const ::testing::TestParamInfo<RundungsFall>& i) { return std::string(i.param.name); });

// ---- the sums of one employment

class SummenTest : public orvtest::Jahrestest {
protected:
    // Determines the sums of one employment with no workplaces loaded, for the tests that do not
    // deal with them. The defaults are the first employee and his first employment.
    static Ergebnis summen(int dn = 1, int besch = 1)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return SummenErmitteln(db, dn, besch, {});
    }
    // The L16 sums of the rows a statement selects, as the annual wage slip builds them.
    static LohnzettelSummen l16(const QString& bedingung, int jahr)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The condition is put into the statement as it stands, so it has to be complete SQL with
        // quoted column names. The rows are read in month order.
        Abfrage q(db, QStringLiteral("SELECT ") + Jahreslohnzettel::Spaltenliste() + QStringLiteral(" FROM \"Lohnkonten\" WHERE ")
                          + bedingung + QStringLiteral(" ORDER BY \"Monat\""));
        q.ausfuehren();
        std::vector<Jahreslohnzettel::Kontozeile> z;
        while (q.naechste())
            z.push_back(Jahreslohnzettel::ZeileLesen(q));
        // Two steps as in the slip itself: first the L16 sums of the rows, then their transfer
        // into the slip's figures, which takes the year because of the 2001 rules.
        return SummenUebernehmen(Jahreslohnzettel::SummenBilden(z), jahr);
    }
};

// The differences from the annual wage slip's selection, each a row of the fixture: employment 1
// of employee 1 runs January to June at 1000.00 gross a month.
struct Unterschied {
    // The seventh row is the one variable of a case. Its 500.00 either counts, giving 6 x 1000 +
    // 500 = 6500, or is left out, giving 6000.
    const char* name;
    orvtest::Spaltenwerte zeile;  // the seventh row, in July
    double brutto;               // the slip's gross pay
    const char* l16Bedingung;    // the rows the L16 sums are compared with
};
// Shows the case name in test messages instead of the object's bytes.
void PrintTo(const Unterschied& f, std::ostream* os) { *os << f.name; }
class Unterschiede : public SummenTest, public ::testing::WithParamInterface<Unterschied> {};

TEST_P(Unterschiede, GegenDieL16Summen)
{
    const Unterschied& f = GetParam();
    ordnerAnlegen(2010);
    anlegen({{1}});
    monate(1, 6, {{QStringLiteral("BruttoLfd"), 1000.0}, {QStringLiteral("SVLfd"), 180.0}});
    // Works on a copy, because the parameter is constant; the month and the amounts common to all
    // cases are appended to the case's own columns.
    orvtest::Spaltenwerte juli = f.zeile;
    juli.emplace_back(QStringLiteral("Monat"), 7);
    juli.emplace_back(QStringLiteral("BruttoLfd"), 500.0);
    juli.emplace_back(QStringLiteral("SVLfd"), 90.0);
    zeile(juli);
    const Ergebnis e = summen();
    // The gross pay is checked against a fixed figure first and then against the L16 sums, so an
    // error shared by both calculations would still show.
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, f.brutto);
    const LohnzettelSummen l = l16(U(f.l16Bedingung), 2010);
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, l.Bruttobezuege);
    EXPECT_DOUBLE_EQ(e.summen.SVLfd, l.SVLfd);
    // The settings are compared too, since they also depend on which rows were selected.
    EXPECT_EQ(e.summen.Einstellungen, l.Einstellungen);
}

// The condition of each case picks the rows that the slip is expected to count: the whole year
// where July belongs to it, months up to 6 where it does not.
INSTANTIATE_TEST_SUITE_P(
    Lohnzettel, Unterschiede,
    ::testing::Values(
        // any tax office and tax number count
        Unterschied{"AnderesFinanzamt", {{QStringLiteral("Finanzamt"), 9}, {QStringLiteral("Steuernummer"), 7654321}}, 6500,
                    "\"Jahr\" = 2010"},
        // the employment kind 23 does not
        Unterschied{"Art23", {{U("Beschäftigungsart"), 23}}, 6000, "\"Jahr\" = 2010 AND \"Monat\" <= 6"},
        // nor another employment
        Unterschied{"AndereBeschaeftigung", {{U("BeschäftigungNummer"), 2}}, 6000, "\"Jahr\" = 2010 AND \"Monat\" <= 6"},
        // nor a month taxed at a fixed percentage
        Unterschied{"FesterProzentsatz", {{QStringLiteral("Einstellungen"), orvtest::Einstellungen('1')}}, 6000,
                    "\"Jahr\" = 2010 AND \"Monat\" <= 6"},
        // another firm of the folder counts too
        Unterschied{"AndererBetrieb", {{QStringLiteral("Betrieb"), 2}}, 6500, "\"Jahr\" = 2010"}),
    [](const ::testing::TestParamInfo<Unterschied>& i) { return std::string(i.param.name); });

// Separates three things that a fixed-percentage month does: its amounts stay out of the sums, its
// re-roll text is still read, and as the last month it still supplies groups, tax office and tax
// number.
TEST_F(SummenTest, LetzterMonatUndAufrollungDesProzentsatzmonats)
{
    ordnerAnlegen(2010);
    anlegen({{1}});
    monate(1, 5, {{QStringLiteral("BruttoLfd"), 1000.0}, {QStringLiteral("Pendlerfreibetrag"), 10.0}});
    // June taxed at a fixed percentage: nothing of it is summed, its re-roll text is read
    zeile({{QStringLiteral("Monat"), 6},
           {QStringLiteral("BruttoLfd"), 700.0},
           {QStringLiteral("Einstellungen"), orvtest::Einstellungen('1')},
           {QStringLiteral("Aufrollung"), QStringLiteral("1+2+3+1500+2500+#")},
           {QStringLiteral("SVGruppe"), 5},
           {QStringLiteral("DNGruppe"), 100},
           {QStringLiteral("Finanzamt"), 9},
           {QStringLiteral("Steuernummer"), 7654321}});
    const Ergebnis e = summen();
    EXPECT_FALSE(e.abgelehnt);
    // Five months of 1000.00; the 700.00 of June are missing.
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, 5000);
    EXPECT_DOUBLE_EQ(e.summen.Pendlerfreibetrag, 50 + 15) << "five months of 10.00 and 1500 cents of the re-roll";
    // Comes from the fifth field of the re-roll text, 2500 cents.
    EXPECT_DOUBLE_EQ(e.summen.Freibetragsbescheid, 25);
    // the last month of the employment, whatever its rate
    EXPECT_EQ(e.summen.SVGruppe, 5);
    EXPECT_EQ(e.summen.DNGruppe, 100);
    EXPECT_EQ(e.summen.Finanzamt, 9);
    EXPECT_EQ(e.summen.Steuernummer, QStringLiteral("7654321"));
    // The marks are indexed by month number: June is set, May is not.
    EXPECT_EQ(e.bloecke.ProzentsatzMonat[6], 1);
    EXPECT_EQ(e.bloecke.ProzentsatzMonat[5], 0);
}

// An employment that has nothing but fixed-percentage months yields sums of zero and is not
// rejected. Rejection depends on the percentage in the master data, as
// ProzentsatzImStammWirdAbgelehnt shows.
TEST_F(SummenTest, NurProzentsatzmonateGebenNullsummen)
{
    ordnerAnlegen(2010);
    anlegen({{1}});
    monate(1, 2, {{QStringLiteral("BruttoLfd"), 1000.0}, {QStringLiteral("Einstellungen"), orvtest::Einstellungen('1')}});
    const Ergebnis e = summen();
    EXPECT_FALSE(e.abgelehnt);
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, 0);
    EXPECT_EQ(e.summen.DNGruppe, 1) << "the last month's groups are read all the same";
}

TEST_F(SummenTest, JahressummeBehaeltIhrenCent)
{
    ordnerAnlegen(2010);
    // 150,000.01 lies far above 131,072, where a single-precision sum loses its cents
    anlegen({{1}});
    // Eleven months of 12,500.00 and a December of 12,500.01 make 150,000.01. In this range
    // neighbouring single-precision numbers lie 1/64, about 0.016, apart, so one cent could not be
    // represented.
    monate(1, 11, {{QStringLiteral("SVLfd"), 12500.0}, {QStringLiteral("BruttoLfd"), 13636.37}});
    zeile({{QStringLiteral("Monat"), 12}, {QStringLiteral("SVLfd"), 12500.01}, {QStringLiteral("BruttoLfd"), 0.0}});
    const Ergebnis e = summen();
    // The formatted text is compared, which checks the cents as they are printed and ignores
    // differences far behind them.
    EXPECT_EQ(basLohn::BetragFormatieren(e.summen.SVLfd), QStringLiteral("150.000,01"));
    EXPECT_EQ(basLohn::BetragFormatieren(e.summen.Bruttobezuege), QStringLiteral("150.000,07"));  // 11 x 13,636.37
}

// Shows which 2001 sums are rounded and how. The rounding applies to the year's sum and not to the
// months: 2 x 617.25 = 1234.50 becomes 1235, while rounding each month first would give 2 x 617 =
// 1234.
TEST_F(SummenTest, Jahr2001SchillingOhneLohnausgleich)
{
    ordnerAnlegen(2001);
    anlegen({{1}});
    monate(1, 2, {{QStringLiteral("BruttoLfd"), 617.25}, {QStringLiteral("LohnsteuerLfd"), 617.28},
                  {QStringLiteral("SVLohnausgleich"), 40.0}, {QStringLiteral("SVLfd"), 100.33}});
    const Ergebnis e = summen();
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, 1235);      // 1234.50 -> whole Schilling
    EXPECT_DOUBLE_EQ(e.summen.LohnsteuerTarif, 1234.6);  // 1234.56 -> tenths
    // The total tax keeps its cents, although the tariff tax built from the same months is rounded
    // to tenths.
    EXPECT_DOUBLE_EQ(e.summen.LohnsteuerInsgesamt, 1234.56);
    EXPECT_DOUBLE_EQ(e.summen.SVLfd, 200.66) << "not rounded";
    // The two months hold 40.00 each, but the slip of 2001 shows 0; the next test expects 80 for
    // 2002.
    EXPECT_DOUBLE_EQ(e.summen.SVLohnausgleich, 0);
}

// The counterpart for the following year: the gross pay keeps its 1234.50 and the wage
// compensation is summed, 2 x 40.00 = 80.
TEST_F(SummenTest, Lohnausgleich2002)
{
    ordnerAnlegen(2002);
    anlegen({{1}});
    monate(1, 2, {{QStringLiteral("BruttoLfd"), 617.25}, {QStringLiteral("SVLohnausgleich"), 40.0}});
    const Ergebnis e = summen();
    EXPECT_DOUBLE_EQ(e.summen.Bruttobezuege, 1234.5);
    EXPECT_DOUBLE_EQ(e.summen.SVLohnausgleich, 80);
}

// A percentage in the master data rejects the whole slip, whatever the months hold. It takes two
// entries in the settings: the mark at index 32 and a rate above zero in the four characters from
// index 15.
TEST_F(SummenTest, ProzentsatzImStammWirdAbgelehnt)
{
    ordnerAnlegen(2010);
    anlegen({{1}});
    Datenbank db(gVerbindungOrdnerDB);
    QString e(60, u'0');
    e[32] = u'1';
    // Four characters replace four, so the mark at index 32 stays in its place.
    e.replace(15, 4, QStringLiteral("2000"));  // 20 %
    Abfrage(db, QStringLiteral("UPDATE \"Stammdaten\" SET \"Einstellungen\" = ?")).bind(e).ausfuehren();
    // The statement above changes the table directly, so the master data have to be read in again
    // before the sums are determined.
    basStammdaten::StammdatenEinlesen(db);
    monate(1, 2, {{QStringLiteral("BruttoLfd"), 1000.0}});
    EXPECT_TRUE(summen().abgelehnt);
    // Further text behind a # does not disturb the reading of the settings.
    EXPECT_TRUE(NachProzentsatz(e + QStringLiteral("#x#")));
    e.replace(15, 4, QStringLiteral("0000"));
    EXPECT_FALSE(NachProzentsatz(e)) << "no percentage";
}

// The workplace is looked up by its ID among those handed over. Employee 1 refers to a loaded one,
// employee 2 to none, and employee 3 to an ID that is not in the list; the last two both end
// without a workplace.
TEST_F(SummenTest, ArbeitsstaetteNurAusDenGeladenen)
{
    ordnerAnlegen(2010);
    anlegen({{1}, {2, U("Zweit"), U("Bea"), QString(), QStringLiteral("2234150385")}, {3, U("Dritt"), U("Cem"), QString(), QStringLiteral("3234150385")}});
    clsArbeitsstaette a;
    a.setStrasse(U("Werkstraße"));
    a.setOrt(QStringLiteral("Linz"));
    int32_t id = 0;
    a.Speichern(id);
    // Reads the stored workplace back, because its ID is needed for the master data below.
    const std::vector<clsArbeitsstaette> alle = ArbeitsstaettenLesen();
    // Fatal, since alle[0] is used next.
    ASSERT_EQ(alle.size(), 1u);
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage(db, QStringLiteral("UPDATE \"Stammdaten\" SET \"ID_Arbeitsstaette\" = ? WHERE \"DNNummer\" = 1")).bind(alle[0].ID()).ausfuehren();
        // a workplace that is not among the loaded ones
        Abfrage(db, QStringLiteral("UPDATE \"Stammdaten\" SET \"ID_Arbeitsstaette\" = 999 WHERE \"DNNummer\" = 3")).ausfuehren();
        basStammdaten::StammdatenEinlesen(db);
    }
    // All three get payroll rows, so a missing workplace cannot be put down to an employment
    // without months.
    for (int dn = 1; dn <= 3; ++dn)
        monate(1, 2, {{QStringLiteral("DNNummer"), dn}, {QStringLiteral("BruttoLfd"), 1000.0}});
    Datenbank db(gVerbindungOrdnerDB);
    const Ergebnis mit = SummenErmitteln(db, 1, 1, alle);
    ASSERT_TRUE(mit.arbeitsstaette.has_value());
    EXPECT_EQ(mit.arbeitsstaette->Ort(), QStringLiteral("Linz"));
    // employee A with a workplace, then B without one: none for B
    EXPECT_FALSE(SummenErmitteln(db, 2, 1, alle).arbeitsstaette.has_value());
    EXPECT_FALSE(SummenErmitteln(db, 3, 1, alle).arbeitsstaette.has_value());
}

// ---- the blocks

Blockzeile bz(int monat, int dnGruppe, int svGruppe = 1, double lfd = 2000)
{
    // Fills one month row with a health insurance fund, an account number and a base of 2000. The
    // defaults describe a regular month, and a test varies the two groups that choose the block.
    Blockzeile z;
    z.Monat = monat;
    z.DNGruppe = dnGruppe;
    z.SVGruppe = svGruppe;
    z.BemessungSVLfd = lfd;
    z.Einstellung33 = QStringLiteral("0");
    z.Krankenkasse = 11;
    z.KrankenkasseKontonummer = QStringLiteral("123");
    return z;
}

// One row for each month from von to bis, both included; the list is empty if von lies after bis.
std::vector<Blockzeile> monateVon(int von, int bis, int dnGruppe, int svGruppe = 1)
{
    std::vector<Blockzeile> v;
    for (int m = von; m <= bis; ++m)
        v.push_back(bz(m, dnGruppe, svGruppe));
    return v;
}

// Employee group 100 goes to block 1 and gives the code 5. Ten months of 2000 make 20000, and
// block 7, used for marginal employment, stays empty.
TEST(Beitragsgrundlagenbloecke, AngestellteMaerzBisDezember)
{
    const Bloecke b = BloeckeFuellen(monateVon(3, 12, 100), 2010);
    EXPECT_EQ(b.block[1].VonMonat, 3);
    EXPECT_EQ(b.block[1].BisMonat, 12);
    EXPECT_DOUBLE_EQ(b.block[1].BemessungLfd, 20000);
    EXPECT_EQ(b.BeschaeftigtenKennung, 5);
    EXPECT_FALSE(b.block[7].gefuellt());
}

// A change within the year from regular to marginal employment fills two blocks. Each keeps its
// own months, fund, account and base: 6 x 2000 = 12000 in block 1 and 6 x 300 = 1800 in block 7.
TEST(Beitragsgrundlagenbloecke, RegulaerDannGeringfuegig)
{
    std::vector<Blockzeile> z = monateVon(1, 6, 1);
    // The temporary list lives until the loop ends, so its rows can be changed through the
    // reference before they are copied into z.
    for (Blockzeile& g : monateVon(7, 12, 2, 37)) {
        g.Krankenkasse = 12;
        g.KrankenkasseKontonummer = QStringLiteral("456");
        g.BemessungSVLfd = 300;
        z.push_back(g);
    }
    const Bloecke b = BloeckeFuellen(z, 2010);
    EXPECT_EQ(b.block[1].VonMonat, 1);
    EXPECT_EQ(b.block[1].BisMonat, 6);
    EXPECT_EQ(b.block[1].Krankenkasse, 11);
    EXPECT_EQ(b.block[1].KrankenkasseKontonummer, QStringLiteral("123"));
    EXPECT_DOUBLE_EQ(b.block[1].BemessungLfd, 12000);
    EXPECT_EQ(b.block[7].VonMonat, 7);
    EXPECT_EQ(b.block[7].BisMonat, 12);
    EXPECT_EQ(b.block[7].Krankenkasse, 12);
    EXPECT_EQ(b.block[7].KrankenkasseKontonummer, QStringLiteral("456"));
    EXPECT_DOUBLE_EQ(b.block[7].BemessungLfd, 1800);
    EXPECT_EQ(b.BeschaeftigtenKennung, 1);
    // Insurance group 37 gives 8 here, while group 28 in the next test gives 7, both in block 7.
    EXPECT_EQ(b.GeringfuegigKennung, 8);
}

TEST(Beitragsgrundlagenbloecke, SVGruppe36UndZeileOhneGruppe)
{
    // Insurance group 36 decides over employee group 1: the rows go to block 9 instead of block 1,
    // and the code is 5 instead of the 1 that the same employee group has with insurance group 1.
    Bloecke b = BloeckeFuellen(monateVon(1, 3, 1, 36), 2010);
    EXPECT_EQ(b.block[9].BisMonat, 3);
    EXPECT_FALSE(b.block[1].gefuellt());
    EXPECT_EQ(b.BeschaeftigtenKennung, 5);
    // a row of no group follows the block before it; as the first row it goes to block 1
    std::vector<Blockzeile> z = {bz(1, 0), bz(2, 2, 28), bz(3, 0)};
    b = BloeckeFuellen(z, 2010);
    EXPECT_EQ(b.block[1].BisMonat, 1);
    EXPECT_EQ(b.block[7].VonMonat, 2);
    EXPECT_EQ(b.block[7].BisMonat, 3);
    EXPECT_EQ(b.GeringfuegigKennung, 7);
}

struct EntschaedigungsFall {
    // A case gives the end of the severance compensation, the last month of the employee provision
    // and the last month of the block.
    const char* name;
    QDate ende;
    int mvBis;
    int bis;
};
void PrintTo(const EntschaedigungsFall& f, std::ostream* os) { *os << f.name; }
class Entschaedigung : public ::testing::TestWithParam<EntschaedigungsFall> {};

// The rows run from January to October at 100 each, so the provision base is 1000 in all cases:
// the compensation lengthens the period but adds no amount.
TEST_P(Entschaedigung, BVMonateUndZeitraum)
{
    std::vector<Blockzeile> z = monateVon(1, 10, 1);
    for (Blockzeile& r : z)
        r.Mitarbeitervorsorgebeitrag = 100;
    // The end date is placed on the last row, October, the month in which the pay ends.
    z.back().KuendigungsentschaedigungBis = GetParam().ende;
    const Bloecke b = BloeckeFuellen(z, 2010);
    EXPECT_EQ(b.block[1].MVVonMonat, 1);
    EXPECT_EQ(b.block[1].MVBisMonat, GetParam().mvBis);
    EXPECT_EQ(b.block[1].BisMonat, GetParam().bis);
    EXPECT_DOUBLE_EQ(b.block[1].MVBemessung, 1000);
}

// An end in January 2011 carries the provision months to December, the limit of the year, while
// the block itself stays at 10. An end in December 2010 moves both to 12, and without a date both
// stay at the last row.
INSTANTIATE_TEST_SUITE_P(Beitragsgrundlagenbloecke, Entschaedigung,
                         ::testing::Values(EntschaedigungsFall{"BisJaennerFolgejahr", QDate(2011, 1, 15), 12, 10},
                                           EntschaedigungsFall{"BisDezember", QDate(2010, 12, 15), 12, 12},
                                           EntschaedigungsFall{"Keine", QDate(), 10, 10}),
                         [](const ::testing::TestParamInfo<EntschaedigungsFall>& i) { return std::string(i.param.name); });

// The rows end in September, and of the two compensations the later one counts: 20 November beats
// 31 October, so the block runs to month 11.
TEST(Beitragsgrundlagenbloecke, UrlaubsentschaedigungSpaeterAlsKuendigung)
{
    std::vector<Blockzeile> z = monateVon(1, 9, 1);
    z.back().KuendigungsentschaedigungBis = QDate(2010, 10, 31);
    z.back().UrlaubsentschaedigungBis = QDate(2010, 11, 20);
    EXPECT_EQ(BloeckeFuellen(z, 2010).block[1].BisMonat, 11);
}

// ---- the derived values of the form

struct ZeitraumFall {
    // The input consists of entry, exit, the mark, the employment number beside the current one,
    // and the months taxed at a fixed percentage; beginn and ende are the expected period.
    const char* name;
    QDate eintritt, austritt;
    bool merker;
    int nummer, aktuell;
    std::vector<int> prozentsatzMonate;
    QDate beginn, ende;
};
void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }
class Zeitraeume : public ::testing::TestWithParam<ZeitraumFall> {};

TEST_P(Zeitraeume, BeginnUndEnde)
{
    const ZeitraumFall& f = GetParam();
    // Thirteen places, so that a month number is its own index; place 0 stays unused and all start
    // at 0.
    std::array<int, 13> p{};
    for (int m : f.prozentsatzMonate)
        p[size_t(m)] = 1;
    QDate beginn, ende;
    // The period comes back through the last two arguments.
    Zeitraum(2010, f.eintritt, f.austritt, f.merker, f.nummer, f.aktuell, p, beginn, ende);
    EXPECT_EQ(beginn, f.beginn);
    EXPECT_EQ(ende, f.ende);
}

// An entry before the year, for which the period begins on 1 January.
const QDate kFrueh(2005, 1, 1);
// With the mark set, the exit is ignored for the current employment, 2 of 2, and the period runs
// to 31 December; for the earlier one, 1 of 2, it still ends on 30 June. Fixed-percentage months
// move the start to the month after them: 1 and 2 give 1 March, 5 gives 1 June. February before an
// entry on 10 April changes nothing, and 11 with 12 stops at 1 December, because a later start
// would leave the year.
INSTANTIATE_TEST_SUITE_P(
    Lohnzettel, Zeitraeume,
    ::testing::Values(
        ZeitraumFall{"GanzesJahr", kFrueh, QDate(), false, 1, 1, {}, QDate(2010, 1, 1), QDate(2010, 12, 31)},
        ZeitraumFall{"EintrittUndAustritt", QDate(2010, 3, 15), QDate(2010, 9, 30), false, 1, 1, {}, QDate(2010, 3, 15),
                     QDate(2010, 9, 30)},
        ZeitraumFall{"AustrittNachDemJahr", kFrueh, QDate(2011, 2, 28), false, 1, 1, {}, QDate(2010, 1, 1), QDate(2010, 12, 31)},
        ZeitraumFall{"MerkerAktuelleBeschaeftigung", kFrueh, QDate(2010, 6, 30), true, 2, 2, {}, QDate(2010, 1, 1),
                     QDate(2010, 12, 31)},
        ZeitraumFall{"MerkerFruehereBeschaeftigung", kFrueh, QDate(2010, 6, 30), true, 1, 2, {}, QDate(2010, 1, 1),
                     QDate(2010, 6, 30)},
        ZeitraumFall{"ProzentsatzJaennerFebruar", kFrueh, QDate(), false, 1, 1, {1, 2}, QDate(2010, 3, 1), QDate(2010, 12, 31)},
        ZeitraumFall{"ProzentsatzMai", kFrueh, QDate(), false, 1, 1, {5}, QDate(2010, 6, 1), QDate(2010, 12, 31)},
        ZeitraumFall{"ProzentsatzVorDemBeginn", QDate(2010, 4, 10), QDate(), false, 1, 1, {2}, QDate(2010, 4, 10),
                     QDate(2010, 12, 31)},
        // months at the end of the year move only the start: the end stays
        ZeitraumFall{"ProzentsatzAmJahresende", kFrueh, QDate(2010, 12, 31), false, 1, 1, {11, 12}, QDate(2010, 12, 1),
                     QDate(2010, 12, 31)}),
    [](const ::testing::TestParamInfo<ZeitraumFall>& i) { return std::string(i.param.name); });

struct StellungsFall {
    // The three inputs are employee group, insurance group and employment kind, followed by the
    // expected code.
    const char* name;
    int dnGruppe, svGruppe, art, stellung;
};
void PrintTo(const StellungsFall& f, std::ostream* os) { *os << f.name; }
class Stellungen : public ::testing::TestWithParam<StellungsFall> {};

// The function takes its inputs in the order employee group, insurance group, kind; all are plain
// integers, so a swap would compile.
TEST_P(Stellungen, SozialeStellung)
{
    const StellungsFall& f = GetParam();
    EXPECT_EQ(Stellung(f.dnGruppe, f.svGruppe, f.art), f.stellung);
}

// The cases also fix which input wins. Kind 5 turns a worker's group from 2 into 3. Insurance
// group 13 makes an apprentice, 1, out of the same employee group, and kind 22 in turn overrides
// group 13 and gives 6.
INSTANTIATE_TEST_SUITE_P(Lohnzettel, Stellungen,
                         ::testing::Values(StellungsFall{"Arbeiter", 1, 1, 1, 2}, StellungsFall{"Angestellter", 100, 5, 1, 3},
                                           StellungsFall{"Art5InArbeitergruppe", 1, 1, 5, 3},
                                           StellungsFall{"Lehrling", 1, 13, 1, 1}, StellungsFall{"Art22", 1, 13, 22, 6}),
                         [](const ::testing::TestParamInfo<StellungsFall>& i) { return std::string(i.param.name); });

// Street and house number of the workplace are compared as one text, "Hauptstraße 5", with the
// firm's street, so changing the number to 7 is enough to differ. ArbeitsstaetteWeichtAb takes the
// town before the postcode, Firmenadresse the postcode before the town.
TEST(Lohnzettel, ArbeitsstaetteUndFirmenadresse)
{
    clsArbeitsstaette a;
    a.setStrasse(U("Hauptstraße"));
    a.setHausnummerVon(QStringLiteral("5"));
    a.setPLZ(QStringLiteral("1010"));
    a.setOrt(QStringLiteral("Wien"));
    EXPECT_FALSE(ArbeitsstaetteWeichtAb(a, U("Hauptstraße 5"), QStringLiteral("Wien"), QStringLiteral("1010")));
    a.setHausnummerVon(QStringLiteral("7"));
    EXPECT_TRUE(ArbeitsstaetteWeichtAb(a, U("Hauptstraße 5"), QStringLiteral("Wien"), QStringLiteral("1010")));
    // Without a street the comma is dropped as well, and the address begins with the postcode.
    EXPECT_EQ(Firmenadresse(QString(), QStringLiteral("1010"), QStringLiteral("Wien")), QStringLiteral("1010 Wien"));
    EXPECT_EQ(Firmenadresse(QStringLiteral("Ring 1"), QStringLiteral("1010"), QStringLiteral("Wien")),
              QStringLiteral("Ring 1, 1010 Wien"));
}

} // namespace
