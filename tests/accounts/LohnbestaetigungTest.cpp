// The wage confirmation: the months of a period and when "&Weiter" may be pressed (tables of
// periods), each month's amounts from stored rows (worked figures), the text before the amounts,
// the page on the recording surface (columns, rules, lines, sums; preview 13 mm further left), one
// job per copy, and one page into a PDF read back with pdftotext.
#include "LohnkontoTestdaten.h"
#include "Dateien.h"
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "accounts/Lohnbestaetigung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "print/Drucker.h"
#include "Testdatenbanken.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace Lohnbestaetigung;

// The literals hold umlauts in UTF-8; decoding them here keeps "Jänner" or "Grüßen" equal to the
// texts the code under test builds.
QString U(const char* s) { return QString::fromUtf8(s); }

// ---- Period

struct ZeitraumFall {
    // The period is written as from-month, from-year, to-month, to-year: {11, 2009, 3, 2010} is
    // November 2009 to March 2010.
    const char* name;
    Zeitraum z;
    std::vector<std::pair<int, int>> monate;  // (year, month)
    bool weiter;
};
void PrintTo(const ZeitraumFall& f, std::ostream* os) { *os << f.name; }

// Both ends count, so (2009, 11, 12) gives two months. A start after the end gives an empty list.
std::vector<std::pair<int, int>> jahrMonat(int jahr, int von, int bis)
{
    std::vector<std::pair<int, int>> r;
    for (int m = von; m <= bis; ++m) r.emplace_back(jahr, m);
    return r;
}
// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<std::pair<int, int>> plus(std::vector<std::pair<int, int>> a, const std::vector<std::pair<int, int>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ZeitraumTest : public ::testing::TestWithParam<ZeitraumFall> {};

TEST_P(ZeitraumTest, MonateUndWeiter)
{
    const ZeitraumFall& f = GetParam();
    std::vector<std::pair<int, int>> ist;
    // Each case is judged for the payroll year 2010. List and button are checked apart because
    // neither follows from the other: a period may give months with "&Weiter" off, or no month
    // with it on.
    for (const Monatszeile& m : Monate(f.z, 2010)) ist.emplace_back(m.Jahr, m.Monat);
    EXPECT_EQ(ist, f.monate);
    EXPECT_EQ(WeiterFreigeben(f.z, 2010), f.weiter);
}

// The list is capped at 15 months: January 2009 to December 2010 gives 12 + 3 and ends in March. A
// to-year before the from-year does not empty the list; February 2010 to April 2009 gives February
// to April 2010. Within one year a from-month after the to-month gives no month, yet "&Weiter"
// stays on. A from-month of 0 lists from January but turns the button off, as do a to-month of 0
// and the from-years 2008 and 2011.
INSTANTIATE_TEST_SUITE_P(
    Abrechnungsjahr2010, ZeitraumTest,
    ::testing::Values(
        ZeitraumFall{"November2009BisMaerz2010", {11, 2009, 3, 2010}, plus(jahrMonat(2009, 11, 12), jahrMonat(2010, 1, 3)), true},
        ZeitraumFall{"Jaenner2009BisDezember2010_bei15Abgeschnitten", {1, 2009, 12, 2010},
                     plus(jahrMonat(2009, 1, 12), jahrMonat(2010, 1, 3)), true},
        ZeitraumFall{"Mai_bis_Maerz_einesJahres_keinMonat", {5, 2010, 3, 2010}, {}, true},
        ZeitraumFall{"2010bis2009_FebruarBisApril2010", {2, 2010, 4, 2009}, jahrMonat(2010, 2, 4), true},
        ZeitraumFall{"GanzesAbrechnungsjahr", {1, 2010, 12, 2010}, jahrMonat(2010, 1, 12), true},
        // A to-year after the payroll year would list 2010's months twice: "&Weiter" stays off.
        ZeitraumFall{"BisJahr2011_WeiterAus", {1, 2010, 3, 2011}, plus(jahrMonat(2010, 1, 12), jahrMonat(2010, 1, 3)), false},
        ZeitraumFall{"VonMonat0_WeiterAus", {0, 2010, 3, 2010}, jahrMonat(2010, 1, 3), false},
        ZeitraumFall{"BisMonat0_WeiterAus", {1, 2010, 0, 2010}, {}, false},
        ZeitraumFall{"VonJahr2008_WeiterAus", {1, 2008, 3, 2008}, jahrMonat(2008, 1, 3), false},
        ZeitraumFall{"VonJahr2011_WeiterAus", {1, 2011, 3, 2011}, jahrMonat(2011, 1, 3), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Amounts of one month (rows given)

Zeile januar()
{
    // The row most of the tests below share. Their expected figures, the sums on the printed page
    // included, are worked out from these amounts, so a change here means working them out again.
    Zeile r;
    r.Gehalt = 2000;
    r.UeberstundenFrei = 100;
    r.SVLfd = 360;
    r.Ecard = 10;
    r.LohnsteuerLfd = 150;
    r.LohnsteuerAufrollung = 20;
    // 31 + 1 + 40 = 72 characters. Position 32 counts from 1, so the flag sits at index 31.
    r.Einstellungen = QString(31, u'0') + u'1' + QString(40, u'0');  // wage tax flag (position 32) set
    r.BruttoSZ = 1000;
    r.SVSZ = 170;
    r.LohnsteuerNormaleSZ = 50;
    // 305: 120.00 special payment abroad; 100: 10 hours at 15.00 = 150.00
    r.Lohnarten = U("305*12000**#100*1000*1500*#");
    return r;
}

// With the last argument false the special payments are left out altogether: neither the 1000 from
// the columns nor the 120 of item 305 shows up in any field, and the 120 does not move over to the
// regular amounts either.
TEST(LohnbestaetigungBetraege, Posten305OhneSZFaelltGanzWeg)
{
    Monatszeile m{2010, 1};
    BetraegeRechnen(m, {januar()}, false);
    EXPECT_EQ(m.Jahr, 2010);
    EXPECT_DOUBLE_EQ(m.Betrag, 2150);            // 2000 + item 100 (150)
    EXPECT_DOUBLE_EQ(m.SonstigeZahlungen, 100);  // overtime
    EXPECT_DOUBLE_EQ(m.Brutto, 2250);
    EXPECT_DOUBLE_EQ(m.SVBeitrag, 370);          // 360 + e-card 10
    EXPECT_DOUBLE_EQ(m.Lohnsteuer, 130);         // 150 - 20
    EXPECT_DOUBLE_EQ(m.Netto, 1750);             // 2250 - 370 - 130
    EXPECT_DOUBLE_EQ(m.SZBrutto, 0);
    EXPECT_DOUBLE_EQ(m.SZNetto, 0);
}

// Item 305 bears no deductions. It is added to the special gross and again to the special net
// after contribution and tax are taken off, so both rise by the same 120: 780 becomes 900.
TEST(LohnbestaetigungBetraege, Posten305MitSZHebtBruttoUndNettoGleich)
{
    Monatszeile m{2010, 1};
    BetraegeRechnen(m, {januar()}, true);
    EXPECT_DOUBLE_EQ(m.Brutto, 2250);
    EXPECT_DOUBLE_EQ(m.SZBrutto, 1120);     // 1000 + 120
    EXPECT_DOUBLE_EQ(m.SZSVBeitrag, 170);
    EXPECT_DOUBLE_EQ(m.SZLohnsteuer, 50);
    EXPECT_DOUBLE_EQ(m.SZNetto, 900);       // 1000 - 170 - 50, + 120
}

TEST(LohnbestaetigungBetraege, OhneLohnsteuerflagNettoNurOhneSV)
{
    Zeile r = januar();
    // As long as the string in januar(), with the flag at position 32 now 0, so the flag is the
    // only thing that differs from the first test.
    r.Einstellungen = QString(72, u'0');
    Monatszeile m{2010, 1};
    BetraegeRechnen(m, {r}, false);
    EXPECT_DOUBLE_EQ(m.Lohnsteuer, 130);
    EXPECT_DOUBLE_EQ(m.Netto, 1880);  // 2250 - 370, the tax not taken off
}

// The columns are overwritten by each row while the pay items add up over the rows. The salary of
// 2000 and the overtime of 100 from the first row are gone, its item 100 remains: 500 + 150 = 650,
// and 650 + 30 = 680.
TEST(LohnbestaetigungBetraege, ZweiZeilen_SpaltenDerLetzten_PostenAddiert)
{
    Zeile a = januar();
    Zeile b;
    b.Gehalt = 500;
    b.Lohnarten = U("510*3000**#");  // 30.00 into other payments
    Monatszeile m{2010, 1};
    BetraegeRechnen(m, {a, b}, false);
    EXPECT_DOUBLE_EQ(m.Betrag, 650);             // 500 + item 100 of the first row (150)
    EXPECT_DOUBLE_EQ(m.SonstigeZahlungen, 30);   // second row's columns 0 + item 510
    EXPECT_DOUBLE_EQ(m.Netto, 680);              // no tax flag, no SV in the last row
}

TEST(LohnbestaetigungBetraege, OhneZeileJahr0)
{
    Monatszeile m{2010, 3};
    // A value left from before shows that the amounts are cleared when there is no row. The year
    // becomes 0, which marks the month as having no row; the month number stays.
    m.Betrag = 5;
    BetraegeRechnen(m, {}, true);
    EXPECT_EQ(m, (Monatszeile{0, 3}));
}

// ---- Amounts from the folder

constexpr int kDN = 31;

// Gives each test a folder database for 2010 with an empty "Lohnkonten" table and an empty
// pay-type catalogue, so the amounts come only from rows the test writes itself.
class LohnbestaetigungDatenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        basLohnarten::LohnartenLeeren();
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
};

TEST_F(LohnbestaetigungDatenTest, GelesenWieGerechnet_AndereBeschaeftigungNichtMitgezaehlt)
{
    {
        // The connection lives only in this block; it is closed before the reading part below
        // opens its own.
        Datenbank db(gVerbindungOrdnerDB);
        // The same figures as januar(), copied column by column into a stored month. The pay items
        // are no part of this copy and go to the writing call as a text of their own.
        LohnkontoMonat m = orvtest::LohnkontoMonatVon(kDN, 2010, 1);
        const Zeile j = januar();
        m.Gehalt = j.Gehalt;
        m.UeberstundenFrei = j.UeberstundenFrei;
        m.SVLfd = j.SVLfd;
        m.Ecard = j.Ecard;
        m.LohnsteuerLfd = j.LohnsteuerLfd;
        m.LohnsteuerAufrollung = j.LohnsteuerAufrollung;
        m.Einstellungen = j.Einstellungen;
        m.BruttoSZ = j.BruttoSZ;
        m.SVSZ = j.SVSZ;
        m.LohnsteuerNormaleSZ = j.LohnsteuerNormaleSZ;
        orvtest::LohnkontoZeileSchreiben(db, m, j.Lohnarten);
        // The last argument is the employment, here 2. Its 999 must not turn up in February when
        // employment 1 is read.
        LohnkontoMonat andere = orvtest::LohnkontoMonatVon(kDN, 2010, 2, 2);
        andere.Gehalt = 999;
        orvtest::LohnkontoZeileSchreiben(db, andere, QStringLiteral("X"));
    }
    // Monate() fills in year and month only. BetraegeLesen() then completes the same entries in
    // place, setting the year to 0 where it finds no row.
    std::vector<Monatszeile> monate = Monate({1, 2010, 3, 2010}, 2010);
    {
        Datenbank db(gVerbindungOrdnerDB);
        BetraegeLesen(monate, kDN, 1, true, db);
    }
    // The checks below index the vector, so a wrong size has to end the test here.
    ASSERT_EQ(monate.size(), 3u);
    // The expected month comes from the calculation tested above, so every field of the stored row
    // is compared at once. The fixed 900 after it ties the comparison to a known figure: two empty
    // results would be equal too.
    Monatszeile erwartet{2010, 1};
    BetraegeRechnen(erwartet, {januar()}, true);
    EXPECT_EQ(monate[0], erwartet);
    EXPECT_DOUBLE_EQ(monate[0].SZNetto, 900);
    EXPECT_EQ(monate[1], (Monatszeile{0, 2}));  // only a row of employment 2
    EXPECT_EQ(monate[2], (Monatszeile{0, 3}));
}

// ---- Text before the amounts

TEST(LohnbestaetigungText, EinleitungMitUndOhneAustritt)
{
    // The salutation brings its own trailing blank, since the sentence adds none between it and
    // the name. The empty date is the leaving date; it selects the wording "seit ... beschäftigt
    // ist".
    Person p{U("Herr "), U("Dr. Muster Max"), U("01.02.1970"), U("1010 Wien, Ring 1"), QDate(2005, 3, 1), {}, U("Buchhalter")};
    EXPECT_EQ(Einleitung(p), U("Wir bestätigen hiermit, dass Herr Dr. Muster Max, geboren am 01.02.1970, wohnhaft in "
                               "1010 Wien, Ring 1, seit 01.03.2005 in unserer Firma als Buchhalter beschäftigt ist und "
                               "im angegebenen Zeitraum folgende Bezüge erhalten hat:"));
    p.anrede = U("Frau ");
    // A leaving date switches the sentence to "von ... bis ..." and to the past tense "beschäftigt
    // war".
    p.austritt = QDate(2010, 6, 30);
    EXPECT_EQ(Einleitung(p), U("Wir bestätigen hiermit, dass Frau Dr. Muster Max, geboren am 01.02.1970, wohnhaft in "
                               "1010 Wien, Ring 1, von 01.03.2005 bis 30.06.2010 in unserer Firma als Buchhalter "
                               "beschäftigt war und im angegebenen Zeitraum folgende Bezüge erhalten hat:"));
    // The parts of the closing text are separated by carriage return and line feed.
    EXPECT_EQ(Schlusstext(U("Orv GmbH."), U("Nord")), U("Mit freundlichen Grüßen\r\nOrv GmbH.\r\nNord"));
}

TEST(LohnbestaetigungText, ExemplareAusDenFirmeneinstellungen)
{
    // Positions are counted from 1, so index 60 is asked for as 61 and index 61 as 62. The digit
    // found there is the number of copies; a settings text too short to reach the position gives
    // 0.
    QString e(70, u'0');
    e[60] = u'5';
    e[61] = u'2';
    EXPECT_EQ(Exemplare(e, 61), 5);
    EXPECT_EQ(Exemplare(e, 62), 2);
    EXPECT_EQ(Exemplare(QStringLiteral("1"), 62), 0);
}

// ---- The page

class LohnbestaetigungDruckTest : public orvtest::ListendruckerTest {
protected:
    // Three months for three kinds of output: January with regular amounts and a special payment,
    // February with a special payment only, and March with year 0, for which nothing is printed.
    static Seite seite()
    {
        Seite s;
        s.briefkopf = U("Orv GmbH. Hauptstraße 1");
        s.empfaenger = U("Finanzamt Wien");
        s.einleitung = U("Wir bestätigen hiermit, dass Herr Muster Max folgende Bezüge erhalten hat:");
        s.schluss = Schlusstext(U("Orv GmbH."), U("Nord"));
        // Given without leading zeros on purpose: the page prints 15.03.2010. The number 12345
        // below is likewise filled up to seven digits, 0012345.
        s.ausstellungsdatum = U("15.3.2010");
        s.firmaOrt = U("Wien");
        s.dvrNummer = 12345;
        Monatszeile jan{2010, 1};
        BetraegeRechnen(jan, {januar()}, true);
        Monatszeile feb{2010, 2};  // special payment only
        // Set by hand, not calculated, so the figures have to agree among themselves: 400 - 68 =
        // 332.
        feb.SZBrutto = 400;
        feb.SZSVBeitrag = 68;
        feb.SZNetto = 332;
        s.monate = {jan, feb, Monatszeile{0, 3}};
        return s;
    }
    // Prints the sample page and hands back its recording. It also checks what holds for each
    // print here: one page, and no text that failed to be printed. The reference belongs to the
    // recorded job, so a test reads it before printing again.
    const druck::Seite& drucken(bool vorschau)
    {
        EXPECT_TRUE(Drucken(*dru, vorschau, seite()));
        EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag().seiten.at(0);
    }
    // Collects the x positions of the vertical rules in the order they were drawn, neither sorted
    // nor freed of duplicates. Comparing the result therefore checks the drawing order and the
    // number of rules as well.
    static std::vector<double> senkrechteLinien(const druck::Seite& s)
    {
        std::vector<double> x;
        for (const auto& o : s.operationen)
            if (o.art == druck::Art::Linie && std::abs(o.p1.x() - o.p2.x()) < 0.01) x.push_back(o.p1.x());
        return x;
    }
};

TEST_F(LohnbestaetigungDruckTest, PapierSpaltenLinienZeilenUndSummen)
{
    const druck::Seite& s = drucken(false);
    // Eight rules enclose seven columns: the first is 34 mm wide, the second 23 mm, the other five
    // 24 mm each. Text in the first column starts 1 mm right of its rule, at 21.
    EXPECT_EQ(senkrechteLinien(s), (std::vector<double>{20, 54, 77, 101, 125, 149, 173, 197}));
    const druck::Operation* jan = s.textSuchen(U("Jänner 2010"));
    ASSERT_NE(jan, nullptr);
    EXPECT_DOUBLE_EQ(jan->p1.x(), 21);
    const druck::Operation* sz = s.textSuchen(U("Sonderzlg."));
    ASSERT_NE(sz, nullptr);
    // y grows down the page: January's special payment stands on a line of its own below the
    // regular one. In February, which has no regular line, the special payment carries the month's
    // name instead.
    EXPECT_GT(sz->p1.y(), jan->p1.y());
    ASSERT_NE(s.textSuchen(U("SZ Februar 2010")), nullptr);
    EXPECT_EQ(s.textSuchen(U("März")), nullptr);  // no row: no line
    ASSERT_NE(s.textSuchen(U("Wien, 15.03.2010")), nullptr);
    ASSERT_NE(s.textSuchen(U("DVR-Nr.: 0012345")), nullptr);
    const QStringList t = s.texte();
    // Sums: gross 2,250.00 + 1,120.00 + 400.00 = 3,770.00; net 1,750.00 + 900.00 + 332.00 = 2,982.00;
    // "Betrag" 2,150.00 + 1,120.00 + 400.00 = 3,670.00; SV 370 + 170 + 68 = 608.00.
    const int summen = t.indexOf(U("Summen"));
    // indexOf() gives -1 when the label is missing; the slice after it would then start at the top
    // of the page and compare unrelated texts.
    ASSERT_GE(summen, 0);
    // The columns not worked out above: other payments are January's overtime of 100.00 alone,
    // wage tax is 130 + 50 + 0 = 180.00. The row also agrees across: 3,770.00 - 608.00 - 180.00 =
    // 2,982.00.
    EXPECT_EQ(t.mid(summen + 1, 6), (QStringList{U("3.670,00"), U("100,00"), U("3.770,00"), U("608,00"),
                                                 U("180,00"), U("2.982,00")}));
    const druck::Operation* brutto = s.textSuchen(U("BRUTTO"));
    ASSERT_NE(brutto, nullptr);
    EXPECT_TRUE(brutto->schrift.fett);
}

TEST_F(LohnbestaetigungDruckTest, NullBetraegeBleibenLeer)
{
    const druck::Seite& s = drucken(false);
    const QStringList t = s.texte();
    const int feb = t.indexOf(U("SZ Februar 2010"));
    ASSERT_GE(feb, 0);
    // 400.00 at "Betrag" and "BRUTTO", 68.00 SV, 332.00 net; no text at "sonst.Zlg." and none for
    // the wage tax of 0, the sums follow.
    EXPECT_EQ(t.mid(feb + 1, 5), (QStringList{U("400,00"), U("400,00"), U("68,00"), U("332,00"), U("Summen")}));
}

TEST_F(LohnbestaetigungDruckTest, VorschauDreizehnMillimeterWeiterLinks)
{
    const druck::Seite& s = drucken(true);
    // The paper positions less 13 each: 20 becomes 7, 197 becomes 184. Text moves along with the
    // rules, so January goes from 21 to 8.
    EXPECT_EQ(senkrechteLinien(s), (std::vector<double>{7, 41, 64, 88, 112, 136, 160, 184}));
    const druck::Operation* jan = s.textSuchen(U("Jänner 2010"));
    ASSERT_NE(jan, nullptr);
    EXPECT_DOUBLE_EQ(jan->p1.x(), 8);
}

TEST_F(LohnbestaetigungDruckTest, EinAuftragJeExemplar_KeinerFuerNull)
{
    // Jobs are counted as a difference from here, so jobs sent earlier would not matter. The
    // return value is the number of copies printed, and asking for 0 copies sends nothing.
    const int vorher = dru->GesendeteAuftraege();
    EXPECT_EQ(ExemplareDrucken(*dru, seite(), 3), 3);
    EXPECT_EQ(dru->GesendeteAuftraege() - vorher, 3);
    EXPECT_EQ(ExemplareDrucken(*dru, seite(), 0), 0);
    EXPECT_EQ(dru->GesendeteAuftraege() - vorher, 3);
}

TEST_F(LohnbestaetigungDruckTest, EineSeiteInEinePDFDatei)
{
    const QString pdf = pfad(U("Lohnbestaetigung.pdf"));
    // From here the output goes into a file. This covers the real path to a PDF, which the
    // recorded operations in the other tests cannot show.
    dru->setPdfDatei(pdf);
    ASSERT_TRUE(Drucken(*dru, false, seite()));
    ASSERT_TRUE(orvtest::Besteht(pdf));
    const QString text = orvtest::PdfText(pdf);
    // Only fragments are looked for: pdftotext decides on blanks and line order, so the text as a
    // whole is no reliable thing to compare.
    for (const char* teil : {"Orv GmbH. Hauptstraße 1", "Finanzamt Wien", "Jänner 2010", "SZ Februar 2010", "Summen",
                             "3.770,00", "Mit freundlichen Grüßen", "DVR-Nr.: 0012345"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
}

TEST_F(LohnbestaetigungDruckTest, OhneDruckerJeExemplarDieWarnungUndKeinDruck)
{
    // An empty printer name stands for a machine without a printer. Each copy is tried on its own,
    // so two copies give two warnings, a result of 0 and no job.
    gDruckername.clear();
    EXPECT_EQ(ExemplareDrucken(*dru, seite(), 2), 0);
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);  // once for each copy asked for
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
    EXPECT_EQ(dru->GesendeteAuftraege(), 0);
}

} // namespace
