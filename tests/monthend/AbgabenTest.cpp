// The levies of the posting voucher: the worked examples of the allowances as a table, the
// liability, the marginal-employment levies, the Malus, the personnel lending, the fee file, the
// payee amounts against the voucher, and the voucher by cost centres as a golden listing.
#include "Dateien.h"
#include "Belegtestdaten.h"
#include "OrvTest.h"
#include "Golden.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Gebuehrendatei.h"
#include "data/basLohnverrechnungLesen.h"
#include "monthend/Buchungsbeleg.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace Buchungsbeleg;
using orvtest::BelegZeile;
using orvtest::MaskenZeile;

namespace {

// Feeds hand-built input to BuchungsbelegBerechnen and checks the bases, levy amounts, payee
// amounts and listing lines that come out. Most examples sit in one table whose entries hold two
// functions: one builds the Eingaben, the other checks the Beleg, and AbgabenTest runs them in
// that order after BelegSaetzeSetzen has been called. Rows start from BelegZeile and get the few
// values a case needs, while the settings of a firm are a string of flags read by position. The
// tests after the table compare posting with payee amounts, read the fee file through DatenLesen
// and compare the cost-centre voucher with a stored listing.
QString firma(char land, char db = '1', char dz = '1')
{
    // All 100 flags start as '0'. The indexes count from zero, so index 14 is position 15 of the
    // settings.
    QString t(100, u'0');
    t[2] = QChar::fromLatin1(land);
    // The flags at 14 and 15 say whether the firm owes DB and DZ. They are separate, so a case can
    // switch off one and keep the other.
    t[14] = QChar::fromLatin1(db);
    t[15] = QChar::fromLatin1(dz);
    return t;
}

// Adds the payee amounts without rounding again; an empty list gives 0.
double summe(const std::vector<Zahlbetraege::Summe>& s)
{
    double x = 0;
    for (const auto& e : s)
        x += e.betrag;
    return x;
}

// Gives the row the same base for DB and DZ. The tax number matters because the allowance is
// shared out among tax numbers and the payee list is kept by them.
Lohnkontenabfrage::Zeile dbZeile(int dn, double basis, int betrieb = 1, const char* stnr = "111")
{
    auto z = BelegZeile(dn, 100, 30, betrieb);
    z.BemessungDB = basis;
    z.BemessungDZ = basis;
    z.Steuernummer = QString::fromLatin1(stnr);
    return z;
}

// The two functions let a case carry its own input and checks. They are stored when the table is
// built and called when the test runs.
struct AbgabenFall {
    std::string name;
    std::function<Eingaben()> aufbau;
    std::function<void(const Beleg&)> pruefen;
};
void PrintTo(const AbgabenFall& f, std::ostream* os) { *os << f.name; }

class AbgabenTest : public orvtest::OrvTest, public ::testing::WithParamInterface<AbgabenFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::BelegSaetzeSetzen();
    }
};

TEST_P(AbgabenTest, Fall)
{
    // The builder is called here, in the test body, and so after SetUp has run.
    const Beleg b = BuchungsbelegBerechnen(GetParam().aufbau());
    GetParam().pruefen(b);
}

// Input from payroll rows alone, without any posting mask lines; an empty list is allowed and
// serves the cases that set their data directly in e.abgaben.
Eingaben mit(std::vector<Lohnkontenabfrage::Zeile> z) { return orvtest::BelegEingaben(std::move(z), {}); }

// Indexes used throughout the table: abgabeBetrag[0] is DB, [1] DZ, [4] social insurance, [5] the
// sick-note fees and [6] the Malus. The payee lists are asked for by other numbers, such as 3 for
// DB and 4 for DZ.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, AbgabenTest,
    ::testing::Values(
        // 1460.00 - 1095 = 365.00; 4.5 % of it is 16.425, rounded 16.43.
        AbgabenFall{"DBAnDerGrenzeMitFreibetrag", [] { return mit({dbZeile(1, 1460.00)}); },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.basen.bemessungssumme[0], 365.00);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 16.43);
                    }},
        // 1460.01 is above the limit: 4.5 % of the whole base, 65.70045 -> 65.70.
        AbgabenFall{"DBUeberDerGrenzeOhneFreibetrag", [] { return mit({dbZeile(1, 1460.01)}); },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.basen.bemessungssumme[0], 1460.01);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 65.70);
                    }},
        AbgabenFall{"DBUnterDemFreibetragNull", [] { return mit({dbZeile(1, 1000.00)}); },
                    [](const Beleg& b) {
                        // 1000.00 - 1095 would be -95.00; the base stops at 0, so no negative levy
                        // arises.
                        EXPECT_DOUBLE_EQ(b.basen.bemessungssumme[0], 0);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 0);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], 0);
                    }},
        // 500 in state 3 and 800 in state 9 on one tax number: the allowance 1095 takes state 9's
        // 800 first, then 295 of state 3, which keeps 205; DZ 0.4 % of 205 = 0.82.
        AbgabenFall{"DZFreibetragVomHoechstenLand",
                    [] {
                        auto a = dbZeile(1, 500, 3);
                        auto c = dbZeile(2, 800, 9);
                        // The DB bases are cleared so that the case depends on DZ alone.
                        a.BemessungDB = c.BemessungDB = 0;
                        Eingaben e = mit({a, c});
                        // The rows belong to firms 3 and 9, and each firm is given the state of
                        // the same number. The indexes of dzBemessungLand below are states, not
                        // firms.
                        e.abgaben.einstellungen[3] = firma('3');
                        e.abgaben.einstellungen[9] = firma('9');
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.basen.dzBemessungLand[3], 205);
                        EXPECT_DOUBLE_EQ(b.basen.dzBemessungLand[9], 0);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], 0.82);
                        const auto& dz = b.zahlbetraege.Eintraege(4);
                        // Both rows carry tax number 111, so there is one payee entry, with the
                        // amounts kept apart by state inside it.
                        ASSERT_EQ(dz.size(), 1u);
                        EXPECT_DOUBLE_EQ(dz[0].betragDZ[3], 0.82);
                        EXPECT_DOUBLE_EQ(dz[0].betragDZ[9], 0);
                    }},
        AbgabenFall{"BetriebsfilterAufBetriebOhneDBPflicht",
                    [] {
                        Eingaben e = mit({dbZeile(1, 3000, 2)});
                        e.abgaben.betrieb = 2;
                        // Firm 2 owes DZ but no DB. Its base of 3000 is above the limit of 1460,
                        // so no allowance is taken off the DZ base.
                        e.abgaben.einstellungen[2] = firma('9', '0', '1');
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 0);
                        EXPECT_TRUE(b.zahlbetraege.Betraege(3).empty());  // the payment list shows no DB either
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], 12.00);       // DZ 0.4 % of 3000
                    }},
        AbgabenFall{"OhneFilterZaehltDiePflichtJeBetrieb",
                    [] {
                        Eingaben e = mit({dbZeile(1, 2000, 1), dbZeile(2, 3000, 2, "222")});
                        // Firm 2 owes neither levy. Its 3000 must stay out although no filter is
                        // set; with it the DB would be 4.5 % of 5000 = 225.00 instead of 90.00.
                        e.abgaben.einstellungen[2] = firma('9', '0', '0');
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 90.00);  // 4.5 % of firm 1's 2000 only
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], 8.00);
                        // Tax number 222 belongs to the exempt firm alone and gets no entry, not
                        // even one with 0.
                        ASSERT_EQ(b.zahlbetraege.Betraege(3).size(), 1u);
                    }},
        // Employer levy on marginal employment for group 330: rate R(16.4 - 1.4) = 15 %, 600 -> 90.00.
        AbgabenFall{"GeringfuegigAb300MitVermindertemSatz",
                    [] {
                        Eingaben e = mit({});
                        auto g = BelegZeile(5, 100, 330);
                        g.Beschaeftigungsart = 5;
                        g.BemessungSVlfd = 600;
                        e.abgaben.geringfuegigeZeilen = {g};
                        // The month's sum decides whether the levy is due, the row above supplies
                        // the base it is charged on. 600 is over the limit of 549.48, so month 3
                        // is marked.
                        e.abgaben.geringfuegigeMonate[3] = {0, 600};
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_TRUE(b.basen.dgAbgabeMonat[3]);
                        EXPECT_DOUBLE_EQ(b.basen.geringfuegigDG300, 600);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[4], 90.00);
                        // The same 90.00 must appear with the payee, since posting and payment
                        // list are built from one calculation.
                        EXPECT_DOUBLE_EQ(b.zahlbetraege.Betraege(14).at(0).betrag, 90.00);
                    }},
        // Three marginal bases of the month sum to 549.4800000000001 in binary fractions: that is
        // the limit 549.48, compared in whole cents, so no employer levy is due.
        AbgabenFall{"GeringfuegigeSummeGenauAnDerGrenze",
                    [] {
                        Eingaben e = mit({});
                        auto g = BelegZeile(5, 100, 330);
                        g.Beschaeftigungsart = 5;
                        g.BemessungSVlfd = 538.08;
                        e.abgaben.geringfuegigeZeilen = {g};
                        // The sum is written out on purpose: the literal 549.48 would not carry
                        // the tiny excess of the binary addition, and the case would no longer
                        // test the comparison in cents.
                        e.abgaben.geringfuegigeMonate[3] = {0, 538.08 + 11.33 + 0.07};
                        return e;
                    },
                    [](const Beleg& b) { EXPECT_FALSE(b.basen.dgAbgabeMonat[3]); }},
        AbgabenFall{"KeineAbgabeUeberhaupt", [] { return mit({}); },
                    [](const Beleg& b) {
                        // Without any levy BuchenZeilen leaves out the whole block, while
                        // KostenstellenGesamtZeilen still writes the empty row and the heading.
                        EXPECT_FALSE(b.abgabenblock);
                        const auto buchen = BuchenZeilen(b);
                        ASSERT_EQ(buchen.size(), 2u);  // the net line and the sums
                        EXPECT_EQ(buchen[1].zellen.at(0), QStringLiteral("Summen:"));
                        const auto kst = KostenstellenGesamtZeilen(b);
                        ASSERT_EQ(kst.size(), 4u);  // net line, empty row, heading, sums
                        // The separating row has six empty cells, so it keeps the width of the
                        // grid.
                        EXPECT_EQ(kst[1].zellen, QStringList(6, QString()));
                        EXPECT_EQ(kst[2].zellen.at(0), QStringLiteral("Lohnabhängige Abgaben:"));
                        EXPECT_EQ(kst[3].zellen.at(0), QStringLiteral("Summen:"));
                    }},
        AbgabenFall{"SummeRundetAufNull",
                    [] {
                        auto z = BelegZeile(1);
                        // 0.004 is not zero but rounds to 0.00. It is enough to open the levy
                        // block, yet yields no levy line, so the heading stands alone above the
                        // sums.
                        z.Familienbeihilfe = 0.004;
                        return mit({z});
                    },
                    [](const Beleg& b) {
                        EXPECT_TRUE(b.abgabenblock);
                        EXPECT_TRUE(b.abgaben.empty());
                        const auto buchen = BuchenZeilen(b);
                        ASSERT_EQ(buchen.size(), 4u);  // net, empty row, heading, sums
                        EXPECT_EQ(buchen[2].zellen.at(0), QStringLiteral("Lohnabhängige Abgaben:"));
                        EXPECT_EQ(buchen[2].code, QStringLiteral("11000"));
                    }},
        AbgabenFall{"OhneBundeslandKeinDZ",
                    [] {
                        Eingaben e = mit({dbZeile(1, 3000, 4)});
                        // A blank in place of the state digit. The base of 3000 is then collected
                        // under index 0 and no DZ is charged on it.
                        e.abgaben.einstellungen[4] = firma(' ');
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.basen.dzBemessungLand[0], 3000);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], 0);
                    }},
        // Yearly settlement (position 31): in November the marginal rows give nothing.
        AbgabenFall{"JaehrlichImNovember",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.monat = 11;
                        // Index 30 is position 31 of firm 1's settings.
                        e.abgaben.einstellungen[1][30] = u'1';
                        auto g = BelegZeile(5, 100, 30);
                        g.Beschaeftigungsart = 5;
                        g.BemessungSVlfd = 300;
                        g.Mitarbeitervorsorgebeitrag = 300;
                        // The same row is supplied both as a row of the month and as a marginal
                        // row, so the zeros below show that neither way lets it into the November
                        // bases.
                        e.abgaben.monatszeilen = {g};
                        e.abgaben.geringfuegigeZeilen = {g};
                        e.abgaben.geringfuegigeMonate[11] = {0, 300};
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_TRUE(b.basen.jaehrlichVerrechnen);
                        EXPECT_DOUBLE_EQ(b.basen.geringfuegigUV, 0);
                        EXPECT_DOUBLE_EQ(b.basen.svZeilenBemessung[7], 0);
                    }},
        // In December the year's rows: MV with the surcharge base, accident insurance 1.4 % of 2 x 300.
        AbgabenFall{"JaehrlichImDezember",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.monat = 12;
                        e.abgaben.einstellungen[1][30] = u'1';
                        auto g = BelegZeile(5, 100, 30);
                        g.Beschaeftigungsart = 5;
                        g.BemessungSVlfd = 300;
                        g.Mitarbeitervorsorgebeitrag = 300;
                        // The copy differs only in its month, 7, and stands for an earlier row of
                        // the year. The marginal rows are all that is filled in, so both must be
                        // summed in December.
                        auto h = g;
                        h.Monat = 7;
                        e.abgaben.geringfuegigeZeilen = {g, h};
                        return e;
                    },
                    [](const Beleg& b) {
                        // The two bases of 300 give 600 for the contribution and again 600 for the
                        // surcharge on it.
                        EXPECT_DOUBLE_EQ(b.basen.svZeilenBemessung[7], 600);
                        EXPECT_DOUBLE_EQ(b.basen.svZeilenBemessung[8], 600);
                        EXPECT_DOUBLE_EQ(b.basen.geringfuegigUV, 600);
                        // 1.4 % of 600 is 8.40, the whole year's accident insurance settled in one
                        // amount.
                        EXPECT_DOUBLE_EQ(b.zahlbetraege.Betraege(19).at(0).betrag, 8.40);
                    }},
        AbgabenFall{"Jahr2003Monat4OhneDienstgeberabgabe",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.jahr = 2003;
                        e.abgaben.monat = 4;
                        e.abgaben.geringfuegigeMonate[4] = {0, 1000};
                        // Month 3 is filled too, so that a levy charged on an earlier month would
                        // be noticed. Both sums of 1000 lie far above the limit used in the other
                        // cases.
                        e.abgaben.geringfuegigeMonate[3] = {0, 1000};
                        return e;
                    },
                    [](const Beleg& b) { EXPECT_EQ(b.basen.dgAbgabeMonat, (std::array<bool, 13>{})); }},
        AbgabenFall{"Jahr2003Monat5OhneDienstgeberabgabe",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.jahr = 2003;
                        e.abgaben.monat = 5;
                        // Month 5 is checked on its own, because it must stay without the levy
                        // just as month 4 does.
                        e.abgaben.geringfuegigeMonate[5] = {0, 1000};
                        return e;
                    },
                    [](const Beleg& b) { EXPECT_EQ(b.basen.dgAbgabeMonat, (std::array<bool, 13>{})); }},
        // New foundation: the marginal employee's accident insurance comes off whole, also for a
        // single cost centre he does not belong to: 1.4 % of 500 = 7.00.
        AbgabenFall{"NeugruendungUVAbzugGanz",
                    [] {
                        auto g = BelegZeile(5, 100, 30);
                        g.Beschaeftigungsart = 5;
                        g.BemessungSVlfd = 500;
                        // The row belongs wholly to cost centre 7, as 10000 stands for 100 %,
                        // while the voucher is asked for centre 9. A deduction scaled by that
                        // share would be 0 instead of -7.00.
                        g.DiverseDaten = QStringLiteral("++++++7+10000+#");
                        Eingaben e = mit({g});
                        e.abgaben.neugruendung = true;
                        e.abgaben.kostenstelle = 9;
                        // There is no contribution to set the deduction against, so the amount
                        // becomes negative and is not cut off at 0.
                        return e;
                    },
                    [](const Beleg& b) { EXPECT_DOUBLE_EQ(b.abgabeBetrag[4], -7.00); }},
        AbgabenFall{"MalusMitBetriebsfilter",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.betrieb = 2;
                        e.abgaben.malus = {{1, 0, 30, 100, 1, QString(), QStringLiteral("GKK1")},
                                           {2, 0, 30, 40, 1, QString(), QStringLiteral("GKK1")},
                                           {3, 0, 30, 7, 2, QString(), QStringLiteral("GKK1")}};
                        // The firm of the payroll account decides. Employee 1 is mapped to firm 2
                        // and counts with 100, employee 2 is mapped to firm 1 and drops out with
                        // 40, and employee 3 has no entry and drops out with 7.
                        e.abgaben.betriebDesDN = {{1, 2}, {2, 1}};  // 3 has no payroll account this month
                        return e;
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[6], 100);
                        EXPECT_DOUBLE_EQ(b.zahlbetraege.Betraege(20).at(0).betrag, 100);
                    }},
        AbgabenFall{"PersonalausleihungNurOhneBetriebsfilter",
                    [] {
                        Eingaben e = mit({});
                        e.abgaben.firmennamen[1] = QStringLiteral("Firma");
                        e.abgaben.einstellungen[1][13] = u'1';
                        // Fields are parted by '<' and the record ends with '#'. The two amounts
                        // are in cents: 300000 and 100000 are 3000.00 and 1000.00, together the
                        // base of 4000.00.
                        e.abgaben.personalausleihungen = QStringLiteral("3<2010<K<300000<100000<#");
                        return e;
                    },
                    [](const Beleg& b) {
                        // 4000.00 above the limit: 3 % = 120.00
                        EXPECT_DOUBLE_EQ(b.basen.bemessungssumme[2], 4000);
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[2], 120.00);
                    }},
        AbgabenFall{"PersonalausleihungMitBetriebsfilterNicht",
                    [] {
                        Eingaben e = mit({});
                        // The same data as in the case before, filtered to the very firm that
                        // holds the lending: the filter alone brings the amount to 0.
                        e.abgaben.betrieb = 1;
                        e.abgaben.firmennamen[1] = QStringLiteral("Firma");
                        e.abgaben.einstellungen[1][13] = u'1';
                        e.abgaben.personalausleihungen = QStringLiteral("3<2010<K<300000<100000<#");
                        return e;
                    },
                    [](const Beleg& b) { EXPECT_DOUBLE_EQ(b.abgabeBetrag[2], 0); }},
        AbgabenFall{"SVGruppeAusserhalbDerTabelle",
                    [] {
                        auto z = BelegZeile(1, 100, 250);
                        z.BemessungSVlfd = 1000;
                        // The earlier period has its own base and its own group, so 100 is charged
                        // at the rate of group 150 and not at that of group 250.
                        z.BemessungSVVorher = 100;
                        z.SVGruppeVorher = 150;
                        return mit({z});
                    },
                    [](const Beleg& b) {
                        EXPECT_DOUBLE_EQ(b.basen.bemessungVorperiode.at(150), 100);
                        // The expected value repeats the order of rounding: first the rate, then
                        // the amount of each period, and the sum last. Rounding once at the end
                        // could differ by a cent.
                        EXPECT_DOUBLE_EQ(b.abgabeBetrag[4], basLohn::Runden(1000 * basLohn::Runden(gBeitragssatz[250]) / 100)
                                                               + basLohn::Runden(basLohn::Runden(gBeitragssatz[150]) * 100 / 100));
                    }}),
    [](const ::testing::TestParamInfo<AbgabenFall>& i) { return i.param.name; });

// Fixture for the tests that do not fit the table; it sets the same rates so that the percentages
// agree with those above.
class AbgabenEinzelTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::BelegSaetzeSetzen();
    }
};

// On "Alle DN" without a single cost centre the voucher's DB and DZ are the sums of the payee
// amounts, so that posting and payment list show the same cents.
TEST_F(AbgabenEinzelTest, DBUndDZGleichDenZahlbetraegen)
{
    // Tax number 111 holds 333.33 + 555.55 = 888.88 and uses up that much of the 1095. The
    // remaining 206.12 comes off the 444.44 of 222, leaving 238.32, and 333 keeps its 0.01, of
    // which 4.5 % rounds to nothing.
    Eingaben e = mit({dbZeile(1, 333.33, 1, "111"), dbZeile(2, 444.44, 3, "222"), dbZeile(3, 555.55, 9, "111"),
                      dbZeile(4, 0.01, 3, "333")});
    e.abgaben.einstellungen[3] = firma('3');
    e.abgaben.einstellungen[9] = firma('9');
    const Beleg b = BuchungsbelegBerechnen(e);
    // Total 1333.33 not above the limit: the allowance 1095 is shared in order of first appearance.
    EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], summe(b.zahlbetraege.Betraege(3)));
    EXPECT_DOUBLE_EQ(b.abgabeBetrag[1], summe(b.zahlbetraege.GetSummeDZ()));
    EXPECT_DOUBLE_EQ(b.abgabeBetrag[0], 10.72);  // 4.5 % of the 238.32 left to tax number 222
    // Rules out that the comparison with the payee sums passes merely because both sides are 0.
    EXPECT_GT(b.abgabeBetrag[0], 0);
}

// A 2005 folder: the fee file's month record is the start value of the sick-note fees.
class AbgabenDatenbankTest : public orvtest::OrvTest {};

TEST_F(AbgabenDatenbankTest, GebuehrendateiIn2005)
{
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    orvtest::BelegSaetzeSetzen();
    // The folder was set up for 2010; the year and month are switched afterwards, as DatenLesen
    // works with the current values of these globals.
    gAbrechnungsjahr = 2005;
    gAbrechnungsmonat = 2;
    gGebuehrenDatei = QStringLiteral("Geb2005_1.Dat");
    // Two records of four values. Month 2 must use the second one, 3.5 + 3.5 = 7.0; the first
    // would give 10 and so betray a wrong offset.
    ASSERT_TRUE(orvtest::DateiSchreiben(gArbeitsverzeichnis + gGebuehrenDatei,
                                        Gebuehrendatei::SatzBytes({1, 2, 3, 4}) + Gebuehrendatei::SatzBytes({3.5f, 3.5f, 0, 0})));
    Eingaben e;
    e.abgaben = DatenLesen(0, 0, 0);
    EXPECT_DOUBLE_EQ(e.abgaben.krankenscheingebuehrenAlt, 7.0);
    EXPECT_DOUBLE_EQ(BuchungsbelegBerechnen(e).abgabeBetrag[5], 7.0);
    // File and month stay the same, so the 0.0 comes from the year alone.
    gAbrechnungsjahr = 2006;
    EXPECT_DOUBLE_EQ(DatenLesen(0, 0, 0).krankenscheingebuehrenAlt, 0.0);
}

// The voucher by cost centres: three rows split 50/50, 100 % and unsplit; the tax-rate reduction of
// account 4000 at 20 %; DB scaled to its line, the cent to the largest share.
TEST_F(AbgabenEinzelTest, BelegNachKostenstellenGolden)
{
    // Half of this row goes to cost centre 12 and half to 15, as 5000 stands for 50 %.
    auto a = BelegZeile(1);
    a.Gehalt = 2000;
    a.Lohnarten = QStringLiteral("5*100*12000*#");  // 120.00 of pay type 5 on account 4000
    a.BemessungDB = 2000;
    a.LohnsteuerLfd = 300;
    a.DiverseDaten = QStringLiteral("++++++12+5000+15+5000+#");
    auto c = BelegZeile(2);
    // The odd cent makes the shares of the cost centres come out uneven, so the rounding in the
    // split is exercised.
    c.Gehalt = 1000.01;
    c.BemessungDB = 1000.01;
    c.DiverseDaten = QStringLiteral("++++++15+10000+#");
    auto d = BelegZeile(3);
    d.Gehalt = 500;
    // No cost centre is given, so this row tests how unsplit amounts appear beside the split ones.
    d.DiverseDaten = QStringLiteral("#");
    Eingaben e = orvtest::BelegEingaben({a, c, d}, {MaskenZeile(1, "Gehälter", "6000", "S", "100"),
                                                     MaskenZeile(2, "Sachbezug", "4000", "H", "5"),
                                                     MaskenZeile(3, "Lohnsteuer", "3640", "H", "200"),
                                                     MaskenZeile(4, "Netto", "3670", "H", "210")});
    // Account 4000 is the one the pay type 5 of the first row is posted to, so the 20 % act on its
    // 120.00.
    e.kostenstellenKonten[0] = {QStringLiteral("4000"), QStringLiteral("20")};
    // Index 0 is the DB, here with different debit and credit accounts; the entry at index 3 has
    // 3640 on both sides.
    e.abgabekonten.soll[0] = QStringLiteral("6610");
    e.abgabekonten.haben[0] = QStringLiteral("3640");
    e.abgabekonten.soll[3] = QStringLiteral("3640");
    e.abgabekonten.haben[3] = QStringLiteral("3640");
    const Beleg b = BuchungsbelegBerechnen(e);
    QString listing;
    // Cells are joined with '|' and followed by the row's code, so a missing cell, a changed order
    // or another code all alter the listing.
    for (const Gitterzeile& z : KostenstellenGesamtZeilen(b))
        listing += z.zellen.join(u'|') + u'|' + z.code + u'\n';
    EXPECT_TRUE(orvtest::WieErwartet(listing.toUtf8(), QStringLiteral("BelegNachKostenstellen.txt")));
}

} // namespace
