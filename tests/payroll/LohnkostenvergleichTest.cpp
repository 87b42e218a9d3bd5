// The three-year comparison of labour costs: the fifteen categories of a stored row, the change
// in percent, the year slots, a cost centre's share and the grid lines, and its reading of a
// fixture folder over three years.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/Lohnkostenvergleich.h"
#include "payroll/basKrankenkassen.h"
#include "Testdatenbanken.h"

namespace {

using Lohnkostenvergleich::Vergleichszeile;

// One case of the percent table: a is the earlier amount, b the later one. The name becomes the
// suffix of the generated test, so it must be unique and hold only characters GoogleTest accepts
// there.
struct AenderungFall {
    const char* name;
    double a, b, erwartet;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would print as raw bytes.
void PrintTo(const AenderungFall& f, std::ostream* os) { *os << f.name; }
class Veraenderung : public ::testing::TestWithParam<AenderungFall> {};
TEST_P(Veraenderung, Tabelle)
{
    // The comparison allows only a few units in the last place, so 33,33 passes only if the
    // function itself rounds to two decimals; a raw 33,3333 would fail.
    EXPECT_DOUBLE_EQ(Lohnkostenvergleich::Veraenderung(GetParam().a, GetParam().b), GetParam().erwartet);
}
// A base of 0 allows no division, so those results are fixed by rule: any rise from 0 counts as
// 100, and 0 to 0 as no change.
INSTANTIATE_TEST_SUITE_P(Faelle, Veraenderung,
                         ::testing::Values(AenderungFall{"Plus25", 1000, 1250, 25},          // 1250 / 10 - 100
                                           AenderungFall{"Minus20", 1000, 800, -20},         // 800 / 10 - 100
                                           AenderungFall{"DrittelGerundet", 300, 400, 33.33},// 400 / 3 - 100 = 33,333..
                                           AenderungFall{"AusNull", 0, 500, 100},
                                           AenderungFall{"AufNull", 500, 0, -100},           // fallen by all of it
                                           AenderungFall{"NullZuNull", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<AenderungFall>& i) { return std::string(i.param.name); });

// Fills only what nearly every case needs. The tests count on all other amounts being 0. The
// amounts in diverse are whole cents separated by plus signs, so "50000+10000+" means 500,00 and
// 100,00.
Vergleichszeile Zeile(int jahr, int art, double brutto, const char* diverse = "")
{
    Vergleichszeile z;
    z.jahr = jahr;
    z.beschaeftigungsart = art;
    z.bruttoLfd = brutto;
    z.kosten = basLohnkonten::KostenlisteLesen(QString::fromUtf8(diverse));
    return z;
}

TEST(Lohnkostenvergleich, KategorienEinerZeile)
{
    Vergleichszeile z = Zeile(2007, 1, 3000, "50000+10000+");
    z.uz = 1000;
    z.wr = 900;
    z.sonstigeSZ = 10;
    z.jubilaeumsgeld = 20;
    z.urlaubsentschaedigung = 300;
    z.szAnteilUrlaubsentschaedigung = 50;
    z.kuendigungsentschaedigung = 200;
    z.abfertigung = 700;
    z.freiwilligeAbfindung = 600;
    z.ueberstundenPflichtig = 100;
    z.mehrarbeitFrei = 20;
    z.lohnartenSteuerpflichtig = 250;
    z.steuerfreieZuschlaege = 30;
    z.paragraph26 = 40;
    z.paragraph3 = 5;
    z.auslandstaetigkeit = 15;
    // Each entry is a pay-type number and an amount in cents, closed by #: 301*15000 is 150,00.
    // Types 400 and 402 are added together into index 12.
    z.lohnarten = QStringLiteral("301*15000**#305*1000**#400*8000**#402*2000**#");
    const auto b = Lohnkostenvergleich::Betraege(z);
    // p301 150, p305 10, p400 80 + 20 = 100; U = 100 + 20 = 120; D = 250 + 30 - 150 = 130; P26 40;
    // A = 15 + 5 + 10 = 30; L = 3000 - 150 - 120 - 130 - 40 - 30 - 200 - 300 + 50 = 2080
    EXPECT_DOUBLE_EQ(b[0], 2080);
    EXPECT_DOUBLE_EQ(b[1], 0);
    EXPECT_DOUBLE_EQ(b[3], 1000);
    EXPECT_DOUBLE_EQ(b[4], 900);
    // The 300 of urlaubsentschaedigung counts here in full, giving 530 in all; its special-payment
    // share of 50 is not taken off here but added back to current pay in index 0.
    EXPECT_DOUBLE_EQ(b[5], 10 + 20 + 300 + 200);
    EXPECT_DOUBLE_EQ(b[6], 700);
    EXPECT_DOUBLE_EQ(b[7], 600);
    EXPECT_DOUBLE_EQ(b[8], 120);
    // The 150 of pay type 301 is already contained in the 250 of taxable pay types, so it is taken
    // out here and shown under index 11 instead.
    EXPECT_DOUBLE_EQ(b[9], 130);
    EXPECT_DOUBLE_EQ(b[10], 40);
    EXPECT_DOUBLE_EQ(b[11], 30 + 150);
    // This amount comes from the pay-type text alone and is not among the deductions that lead to
    // index 0.
    EXPECT_DOUBLE_EQ(b[12], 100);
    EXPECT_DOUBLE_EQ(b[13], 600);  // 500,00 + 100,00
}

// The 150 must leave index 9 when it enters index 11. If it stayed in both, it would be deducted
// from the gross twice and current pay would drop to 1700.
TEST(Lohnkostenvergleich, Zeile301WandertVonDiversenZuAuslandstaetigkeit)
{
    Vergleichszeile ohne = Zeile(2007, 1, 2000);
    ohne.lohnartenSteuerpflichtig = 150;
    Vergleichszeile mit = ohne;
    mit.lohnarten = QStringLiteral("301*15000**#");
    const auto a = Lohnkostenvergleich::Betraege(ohne);
    const auto b = Lohnkostenvergleich::Betraege(mit);
    EXPECT_DOUBLE_EQ(a[9], 150);
    EXPECT_DOUBLE_EQ(b[9], 0);
    EXPECT_DOUBLE_EQ(a[11], 0);
    EXPECT_DOUBLE_EQ(b[11], 150);
    EXPECT_DOUBLE_EQ(a[0], b[0]) << "current pay unchanged: 2000 - 150 = 1850";
    EXPECT_DOUBLE_EQ(b[0], 1850);
}

TEST(Lohnkostenvergleich, BeschaeftigungsartenUndJahre)
{
    // Only the current pay of kind 14 goes to the row for marginal employees; its UZ, WR and other
    // special payments land in the same rows 3 to 5 as those of other kinds.
    Vergleichszeile gering = Zeile(2007, 14, 300);
    gering.uz = 50;
    gering.wr = 60;
    gering.sonstigeSZ = 70;
    std::vector<Vergleichszeile> zeilen{gering, Zeile(2007, 12, 800), Zeile(2006, 1, 1000), Zeile(2005, 1, 900),
                                        Zeile(2004, 1, 5000)};  // 2004 lies outside the three years
    // The slot is the row's year minus the first of the three years: 2005 gives 0, 2007 gives 2.
    // The row of 2004 would give -1, so it has to be skipped before any indexing.
    const auto s = Lohnkostenvergleich::Summieren(zeilen, 2007, 0);
    EXPECT_DOUBLE_EQ(s[2][1], 300) << "kind 14: marginal employees";
    EXPECT_DOUBLE_EQ(s[2][3], 50);
    EXPECT_DOUBLE_EQ(s[2][4], 60);
    EXPECT_DOUBLE_EQ(s[2][5], 70);
    EXPECT_DOUBLE_EQ(s[2][2], 800) << "kind 12: free service contracts";
    EXPECT_DOUBLE_EQ(s[1][0], 1000);
    EXPECT_DOUBLE_EQ(s[0][0], 900);
    EXPECT_DOUBLE_EQ(s[2][14], 300 + 50 + 60 + 70 + 800) << "GESAMTKOSTEN: rows 1 to 14";
    EXPECT_DOUBLE_EQ(s[0][14], 900);
}

TEST(Lohnkostenvergleich, KostenstelleHalbiertJedeKategorie)
{
    // Pairs of cost centre and share begin at the seventh field, the share in hundredths of a
    // percent: 5+5000 is half for centre 5.
    Vergleichszeile z = Zeile(2007, 1, 2000, "40000+10000+++++5+5000+6+5000+");
    z.uz = 1000;
    // Carries no share for centre 5; its 9000 would show at once in index 0 if it were counted.
    Vergleichszeile andere = Zeile(2007, 1, 9000, "40000+++++++6+10000+");
    const auto s = Lohnkostenvergleich::Summieren({z, andere}, 2007, 5);
    EXPECT_DOUBLE_EQ(s[2][0], 1000);
    EXPECT_DOUBLE_EQ(s[2][3], 500);
    EXPECT_DOUBLE_EQ(s[2][13], 250) << "employer costs 400 + 100, half";
    // Built from the shares already halved: 1000 + 500 + 250.
    EXPECT_DOUBLE_EQ(s[2][14], 1750);
}

TEST(Lohnkostenvergleich, ZeilenUndUeberschriften)
{
    // The first year is normally two back, but for 2003 it is 2002, while the headings still name
    // three years from 2001.
    EXPECT_EQ(Lohnkostenvergleich::ErstesJahr(2003), 2002);
    EXPECT_EQ(Lohnkostenvergleich::ErstesJahr(2007), 2005);
    const auto j = Lohnkostenvergleich::Jahresueberschriften(2003);
    EXPECT_EQ(j[0], QStringLiteral("2001"));
    EXPECT_EQ(j[2], QStringLiteral("2003"));
    Lohnkostenvergleich::Summen s{};
    s[1][0] = 1000;
    s[2][0] = 1250;
    s[1][14] = 1000;
    s[2][14] = 1250;
    const QStringList z = Lohnkostenvergleich::Zeilen(s);
    ASSERT_EQ(z.size(), 15);
    // After the label come the first year's amount, then amount and change for each of the two
    // later years. Zero amounts stay blank, and the rise from 0 to 1000 shows as 100,00.
    EXPECT_EQ(z[0], QStringLiteral("laufender Bezug\t\t1.000,00\t100,00\t1.250,00\t25,00\t"));
    EXPECT_EQ(z[11].section(u'\t', 0, 0), QStringLiteral("Auslandstätigkeit., sonst. §  3"));
    EXPECT_EQ(z[1], QStringLiteral("geringfügig Beschäftigte\t\t\t\t\t\t"));
    EXPECT_EQ(z[14], QStringLiteral("GESAMTKOSTEN\t\t1.000,00\t100,00\t1.250,00\t25,00\t11000"));
}

class LohnkostenvergleichLesen : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
        // Set far above any marginal total here, so the correction of employer costs stays out of
        // tests that don't lower it.
        gGrenzeGeringfuegigDG = 100000;
    }
};

TEST_F(LohnkostenvergleichLesen, DreiJahreAusDemOrdner)
{
    Datenbank db(gVerbindungOrdnerDB);
    // A row with a pay-type text also gets 150,00 in LohnartenSteuerpflichtig, because the amount
    // of type 301 is contained there too. Every row carries employer costs of 100,00.
    auto schreiben = [&](int jahr, int monat, double lfd, double uz, const QString& lohnarten) {
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, Beschäftigungsart, "
                                     "BruttoLfd, UZ, Lohnarten, DiverseDaten, LohnartenSteuerpflichtig) VALUES (31,?,?,1,1,1,?,?,?,?,?)"),
                      {jahr, monat, lfd, uz, lohnarten, QStringLiteral("10000++"), lohnarten.isEmpty() ? 0.0 : 150.0});
    };
    schreiben(2008, 3, 1000, 0, QString());
    schreiben(2009, 3, 1250, 0, QString());
    schreiben(2010, 3, 1000, 500, QStringLiteral("301*15000**#"));
    schreiben(2010, 7, 7777, 0, QString());  // another month
    schreiben(2007, 3, 9999, 0, QString());  // before the three years
    // The month range applies to each of the three years, so one March row per year remains.
    const auto zeilen = Lohnkostenvergleich::ZeilenLesen(db, {.jahr = 2010, .vonMonat = 3, .bisMonat = 3});
    ASSERT_EQ(zeilen.size(), 3u);
    const auto s = Lohnkostenvergleich::Summieren(zeilen, 2010, 0);
    EXPECT_DOUBLE_EQ(s[0][0], 1000);
    EXPECT_DOUBLE_EQ(s[1][0], 1250);
    // 2010: 1000 - 150 (p301) - (150 - 150 = 0, D) = 850 current pay; 150 to row 12
    EXPECT_DOUBLE_EQ(s[2][0], 850);
    EXPECT_DOUBLE_EQ(s[2][11], 150);
    EXPECT_DOUBLE_EQ(s[2][3], 500);
    EXPECT_DOUBLE_EQ(s[2][13], 100);
    // 2010: 850 + 500 (UZ) + 150 (row 12) + 100 (employer costs) = 1600
    EXPECT_DOUBLE_EQ(s[2][14], 1600);
}

// Opened in 2010 (limit 549,50), a marginal base of 530,00 in March 2008 lies above the limit of
// 2008 (523,52): its stored employer costs (none) get 16,4 % of 530,00 = 86,92, as in 2008.
TEST_F(LohnkostenvergleichLesen, GeringfuegigeNachDerGrenzeIhresJahres)
{
    // If this limit were used for 2008 as well, the base of 530,00 would lie below it and the
    // employer costs would stay 0.
    gGrenzeGeringfuegigDG = 549.5;
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, Beschäftigungsart, DNArt, "
                                 "SVGruppe, BruttoLfd, BemessungSVlfd, DiverseDaten) VALUES (32, 2008, 3, 1, 2, 5, 5, 1, 530, 530, '')"));
    const auto zeilen = Lohnkostenvergleich::ZeilenLesen(db, {.jahr = 2010, .vonMonat = 3, .bisMonat = 3});
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_NEAR(zeilen[0].kosten.DGLaufend, 86.92, 0.005);  // the stored costs are single precision
    const auto s = Lohnkostenvergleich::Summieren(zeilen, 2010, 0);
    // The row of 2008 falls into slot 0 of a comparison for 2010.
    EXPECT_NEAR(s[0][13], 86.92, 0.005);
}

} // namespace
