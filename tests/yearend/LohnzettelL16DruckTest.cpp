// The printed wage slip L16 for a following employer as golden listings of the recorded operations,
// from employees and payroll rows of a folder through the sums, the blocks and the derived values.
// Every print leaves no text unprinted, and the printed Kennzahl 245 is the printed 210 less 215,
// 220, 230, 240 and 243 to the cent.
#include "Golden.h"
#include "Jahrestestdaten.h"
#include "../print/Druckertest.h"

#include "platform/Datum.h"
#include "platform/Heute.h"
#include "yearend/LohnzettelFolgedienstgeber.h"
#include "yearend/LohnzettelL16Druck.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace LohnzettelFolgedienstgeber;

namespace {

// Texts with umlauts, column names included, go through here so that their UTF-8 bytes become the
// right QString characters.
QString U(const char* s) { return QString::fromUtf8(s); }

// Whole cents allow an exact comparison: differences of doubles would leave binary remainders even
// where the amounts agree. llround also rounds correctly below zero.
qint64 cent(double x) { return std::llround(x * 100); }

// Each test runs the same chain: ordnerAnlegen fixes the year, dienstnehmer writes firm and
// employee, lohn adds the payroll rows, and drucken calculates and prints into the recording
// printer. The checks then read either m_w, the calculated form values, or the recorded job in
// dru. Both belong to the last drucken call, so a test that prints twice must check in between.
class L16DruckTest : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        orvtest::listendruckerAnmelden();
        // The name has to be set before the Drucker is constructed, and the list printer
        // registered before that.
        gDruckername = orvtest::kListendrucker;
        dru = std::make_unique<Drucker>();
        // A fixed today makes the issue date 20.01.2011 in every listing, whatever year the folder
        // has; yVon also uses this text to find the signature block.
        vb::HeuteFestlegen(QDateTime(QDate(2011, 1, 20), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The printer goes before the test devices are unregistered, and the base class is torn
        // down last, the reverse of SetUp.
        dru.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        vb::HeuteFestlegen({});
        Jahrestest::TearDown();
    }
    // Employee 1 with the periods, the changes of the master-data row applied.
    void dienstnehmer(const QString& perioden, const std::function<void(StammdatenZeile&)>& aendern = {})
    {
        firma(1, 7, 1234567);
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(1);
        z.Betrieb = 1;
        z.Zuname = U("Muster");
        z.Vorname = U("Eva");
        z.Titel = U("Mag.");
        z.Versicherungsnummer = QStringLiteral("1234150385");
        z.Strasse = U("Ring 1");
        z.PLZ = QStringLiteral("1010");
        z.Ort = QStringLiteral("Wien");
        z.Landeskennzeichen = QStringLiteral("A");
        z.SVGruppe = 1;
        z.Beschaeftigungsart = 1;
        z.BeschaeftigungNummer = 1;
        z.UZAnspruch = 1;
        z.VersNrAngehoeriger = QStringLiteral("*");  // the relatives are in the year entries already
        z.Einstellungen[52] = u'1';  // "Herr"
        z.Unterbrechungen = perioden;
        // The periods are joined with a # after each, so the split leaves an empty last element
        // and the last period stands at size() - 2. Two periods give three elements: the entry
        // comes from element 0, the exit from element 1.
        const QStringList p = perioden.split(u'#');
        z.Eintrittsdatum = basSubAllg::ZahlAlsDatum(p.value(0).section(u'+', 1, 1));
        z.Austrittsdatum = basSubAllg::ZahlAlsDatum(p.value(p.size() - 2).section(u'+', 2, 2));
        // The changes come after the defaults and before the insert, so a test can override any
        // field, the entry and exit dates derived above included.
        if (aendern)
            aendern(z);
        StammdatenZeilen::Einfuegen(db, z);
        // The globals are filled from the table only here; a test that alters a global directly
        // has to do so after this function.
        basStammdaten::StammdatenEinlesen(db);
    }
    // Twelve months (or fewer) of pay with every kind of amount the form shows.
    static void lohn(int von, int bis, const orvtest::Spaltenwerte& mehr = {})
    {
        orvtest::Spaltenwerte w = {{QStringLiteral("BruttoLfd"), 2512.34},
                                   {QStringLiteral("SVLfd"), 452.22},
                                   {U("SteuerfreieZuschläge"), 41.5},
                                   {QStringLiteral("LohnsteuerLfd"), 301.27},
                                   {QStringLiteral("Pendlerfreibetrag"), 58.0},
                                   {QStringLiteral("Gewerkschaft"), 12.34},
                                   {QStringLiteral("Paragraph26"), 20.0},
                                   {QStringLiteral("Ecard"), 0.83},
                                   {QStringLiteral("Landarbeiterfreibetrag"), 3.33}};
        // The extra columns are appended, not merged: a column already in the list above would be
        // named twice, so mehr should bring only other columns.
        w.insert(w.end(), mehr.begin(), mehr.end());
        monate(von, bis, w);
        // special payments in the last month, in the month's employment and settings
        orvtest::Spaltenwerte sz;
        // Only settings and employment number are carried over. Amounts such as the BV base stay
        // on the monthly rows and are not repeated for the special payment, while the employment
        // number keeps the row with the right employment.
        for (const auto& m : mehr)
            if (m.first == QStringLiteral("Einstellungen") || m.first == U("BeschäftigungNummer"))
                sz.push_back(m);
        // The amounts fit together: 2,512.34 less 430.11 of social insurance is 2,082.23, and 6 %
        // of that is 124.93.
        sz.insert(sz.end(), {{QStringLiteral("Monat"), bis},
               {QStringLiteral("BruttoSZ"), 2512.34},
               {QStringLiteral("SVSZ"), 430.11},
               {QStringLiteral("SechstelNormaleSZBenutzt"), 2082.23},
               {QStringLiteral("LohnsteuerNormaleSZ"), 124.93}});
        zeile(sz);
    }
    // Sums, blocks, values and the print, as the window runs them.
    const druck::Druckauftrag& drucken(int besch = 1, std::optional<clsArbeitsstaette> arbeitsstaette = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        Ergebnis e = SummenErmitteln(db, 1, besch, {});
        // The place of work has to be in the result before WerteErmitteln, which derives the form
        // values from it.
        e.arbeitsstaette = arbeitsstaette;
        m_w = WerteErmitteln(e, 1, besch);
        EXPECT_TRUE(LohnzettelL16Druck::Drucken(*dru, true, m_w, e.bloecke));
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        // The two-argument arg replaces %1 and %2 in one pass, so a percent sign in a name cannot
        // be taken for a placeholder; the year then fills %3.
        EXPECT_EQ(dru->Auftrag().titel, QStringLiteral("Lohnzettel L16 %1 %2 %3").arg(m_w.zuname, m_w.vorname).arg(m_w.jahr));
        // The title is compared with the same m_w it was built from, so an empty name would pass
        // unnoticed without this check.
        EXPECT_FALSE(m_w.zuname.isEmpty());
        // Kennzahl 245 from the printed amounts
        EXPECT_EQ(cent(m_w.kz245), cent(m_w.A) - cent(m_w.B) - cent(m_w.C) - cent(m_w.D) - cent(m_w.E) - cent(m_w.F));
        // The reference points into dru and is valid only as long as the printer lives.
        return dru->Auftrag();
    }
    QStringList texte(int seite = 0) const { return dru->Auftrag().seiten.at(size_t(seite)).texte(); }
    // The y of the first text that is exactly `t` on the page.
    double yVon(const QString& t, int seite = 0) const
    {
        for (const auto& o : dru->Auftrag().seiten.at(size_t(seite)).operationen)
            if (o.art == druck::Art::Text && o.text == t)
                return o.p1.y();
        // -1 lies off the page, so a missing text fails the position checks.
        return -1;
    }
    void golden(const char* datei) const
    {
        // The listing covers the whole job with all its pages, not just the first.
        EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(), U(datei)));
    }

    std::unique_ptr<Drucker> dru;
    Formularwerte m_w;
};

TEST_F(L16DruckTest, GanzesJahrEineSeite)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1)));
    lohn(1, 12);
    const auto& a = drucken();
    ASSERT_EQ(a.seiten.size(), 1u);
    golden("L16Papier_GanzesJahr.txt");
    const QStringList t = texte();
    EXPECT_TRUE(t.contains(QStringLiteral("01.01."))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("31.12.")));
    EXPECT_TRUE(t.contains(QStringLiteral("2010")));
    // The 7 given to firma, printed with two digits; contains compares whole texts, so a "7" alone
    // would not match.
    EXPECT_TRUE(t.contains(QStringLiteral("07")));
    EXPECT_TRUE(t.contains(QStringLiteral("1234567")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fortsetzung auf Seite 2")));
    // the signature block at base 254: the issue date at 257
    EXPECT_EQ(m_w.ende, QDate(2010, 12, 31));
    EXPECT_NEAR(yVon(QStringLiteral("20.01.2011")), 257, 0.01);
    // 12 x 2,512.34 + 2,512.34 - 12 x 20.00 = 32,420.42
    EXPECT_TRUE(t.contains(QStringLiteral("32.420,42")));
    EXPECT_EQ(m_w.stellung, 2) << "a worker";
    EXPECT_FALSE(m_w.frau);
}

TEST_F(L16DruckTest, EintrittUndAustrittMitDreiBloecken)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2010, 3, 15), QDate(2010, 9, 30)));
    const QString bemessung = QStringLiteral("BemessungSVLfd");
    lohn(3, 9, {{bemessung, 2512.34}, {QStringLiteral("Mitarbeitervorsorgebeitrag"), 1000.0}});
    // months 3 to 5 regular, 6 and 7 marginal, 8 and 9 in SV group 36
    Datenbank db(gVerbindungOrdnerDB);
    // The updates go by month and must follow lohn. The special payment row of September therefore
    // moves to SV group 36 together with the monthly row.
    Abfrage(db, QStringLiteral("UPDATE \"Lohnkonten\" SET \"DNGruppe\" = 2, \"SVGruppe\" = 28 WHERE \"Monat\" IN (6, 7)")).ausfuehren();
    Abfrage(db, QStringLiteral("UPDATE \"Lohnkonten\" SET \"SVGruppe\" = 36 WHERE \"Monat\" IN (8, 9)")).ausfuehren();
    const auto& a = drucken();
    ASSERT_EQ(a.seiten.size(), 2u);
    golden("L16Papier_DreiBloecke.txt");
    EXPECT_TRUE(texte().contains(QStringLiteral("15.03.")));
    EXPECT_TRUE(texte().contains(QStringLiteral("30.09.")));
    EXPECT_TRUE(texte().contains(QStringLiteral("Fortsetzung auf Seite 2")));
    EXPECT_TRUE(texte().contains(QStringLiteral("L 16")));
    // blocks at 28, 96 and 164, the signature block at 214 (issue date 217)
    const QStringList t2 = texte(1);
    // The label is printed once per block, so its count is the number of blocks.
    EXPECT_EQ(t2.count(U("Sozialversicherungsträger")), 3);
    EXPECT_NEAR(yVon(U("Sozialversicherungsträger"), 1), 31, 0.01);
    EXPECT_NEAR(yVon(QStringLiteral("20.01.2011"), 1), 217, 0.01);
    // three months of 1,000.00 BV base: 3,000.00 paid 45.90
    EXPECT_TRUE(t2.contains(QStringLiteral("3.000,00")));
    EXPECT_TRUE(t2.contains(QStringLiteral("45,90")));
    EXPECT_TRUE(t2.contains(QStringLiteral("2.000,00")));  // two months of the marginal block
}

TEST_F(L16DruckTest, EinBlockMitBVBasis)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 10, 31)));
    // With a BV base the print gets a second page; the full-year test, without these columns,
    // stays on one. The compensation runs to 15.01.2011, beyond the year of the slip.
    lohn(10, 10, {{QStringLiteral("BemessungSVLfd"), 2000.0}, {QStringLiteral("Mitarbeitervorsorgebeitrag"), 1000.0},
                  {U("KündigungsentschädigungBis"), vb::DatumAlsSerial(QDate(2011, 1, 15))}});
    drucken();
    ASSERT_EQ(dru->Auftrag().seiten.size(), 2u);
    golden("L16Papier_EinBlock.txt");
    const QStringList t2 = texte(1);
    EXPECT_TRUE(t2.contains(QStringLiteral("1.000,00")));
    // 1.53 % of 1,000.00.
    EXPECT_TRUE(t2.contains(QStringLiteral("15,30")));
    // The signature block follows 50 below the start of the last block: 28 + 50 = 78 here, 164 +
    // 50 = 214 with three blocks. The issue date stands 3 lower.
    EXPECT_NEAR(yVon(QStringLiteral("20.01.2011"), 1), 81, 0.01) << "signature block at 78";
}

TEST_F(L16DruckTest, MerkmaleDesDienstnehmers)
{
    ordnerAnlegen(2004);
    // sole earner with a partner and two children in 2004, left in June: no church contribution
    dienstnehmer(orvtest::Periode(1, QDate(2000, 1, 1), QDate(2004, 6, 30)), [](StammdatenZeile& z) {
        // The entry belongs to the year in its first field. 12345 is the church contribution in
        // cents, which the 2003 test prints as 123,45. Of the relatives, P marks the partner,
        // whose number goes on the form, and K a child, hence two children.
        z.JahresueberschreitendeEintragungen =
            QStringLiteral("2004+0+12345+0+0+1234010170<Partner<P>2222010105<Kind<K>3333010106<Kind<K>+0+#");
        z.Einstellungen[52] = u'0';  // "Frau"
    });
    lohn(1, 6, {{QStringLiteral("Einstellungen"), orvtest::Einstellungen('0', '1', '1')}});
    const auto& a = drucken();
    ASSERT_EQ(a.seiten.size(), 1u);
    golden("L16Papier_Merkmale.txt");
    EXPECT_EQ(m_w.avab, QStringLiteral("J"));
    EXPECT_EQ(m_w.aeab, QStringLiteral("N"));
    EXPECT_EQ(m_w.partnerVersNr, QStringLiteral("1234010170"));
    EXPECT_EQ(m_w.kinder, 2);
    EXPECT_DOUBLE_EQ(m_w.kirchenbeitrag, 0) << "left before December";
    EXPECT_TRUE(m_w.frau);
    EXPECT_EQ(m_w.ende, QDate(2004, 6, 30));
}

// The counterpart to the test above: the same settings, but the year 2003, no partner and no exit.
// The two children are therefore not counted, the other mark is set, and the church contribution
// appears because the employment lasts into December.
TEST_F(L16DruckTest, KinderErstAb2004UndKirchenbeitrag)
{
    ordnerAnlegen(2003);
    dienstnehmer(orvtest::Periode(1, QDate(2000, 1, 1)), [](StammdatenZeile& z) {
        z.JahresueberschreitendeEintragungen =
            QStringLiteral("2003+0+12345+0+0+2222010105<Kind<K>3333010106<Kind<K>+0+#");
    });
    lohn(1, 12, {{QStringLiteral("Einstellungen"), orvtest::Einstellungen('0', '1', '1')}});
    drucken();
    EXPECT_EQ(m_w.kinder, 0);
    EXPECT_EQ(m_w.avab, QStringLiteral("N"));
    EXPECT_EQ(m_w.aeab, QStringLiteral("J")) << "the mark without a partner";
    EXPECT_DOUBLE_EQ(m_w.kirchenbeitrag, 123.45);
    EXPECT_TRUE(texte().contains(QStringLiteral("123,45")));
}

TEST_F(L16DruckTest, MerkerHaeltDasJahresende)
{
    ordnerAnlegen(2010);
    // The exit in the master data comes from the second period, 31.08.2010. The current employment
    // number must be 2 as well, since the mark works only on the current employment.
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 4, 30)) + orvtest::Periode(2, QDate(2010, 5, 1), QDate(2010, 8, 31)),
                 [](StammdatenZeile& z) { z.BeschaeftigungNummer = 2; });
    // Index 0 is the first employee. The mark is set after dienstnehmer, which reads the master
    // data in.
    gDNMerker[0] = u'1';
    lohn(1, 4);
    // lohn passes the employment number on to the special payment row in August, so that it counts
    // for employment 2 too.
    lohn(5, 8, {{U("BeschäftigungNummer"), 2}});
    drucken(2);
    EXPECT_EQ(m_w.beginn, QDate(2010, 5, 1));
    EXPECT_EQ(m_w.ende, QDate(2010, 12, 31)) << "the current employment of a marked employee";
    drucken(1);
    EXPECT_EQ(m_w.ende, QDate(2010, 4, 30)) << "an earlier employment ends on its exit";
}

TEST_F(L16DruckTest, ProzentsatzmonateVerschiebenDenBeginn)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1)));
    lohn(3, 12);
    // January and February carry the percentage setting and do not count for the beginning: the
    // slip starts on 01.03. although the employment has run since 2005.
    monate(1, 2, {{QStringLiteral("BruttoLfd"), 999.0}, {QStringLiteral("Einstellungen"), orvtest::Einstellungen('1')}});
    drucken();
    EXPECT_EQ(m_w.beginn, QDate(2010, 3, 1));
    EXPECT_TRUE(texte().contains(QStringLiteral("01.03.")));
}

TEST_F(L16DruckTest, ArbeitsstaetteNurWennSieAbweicht)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1)));
    lohn(1, 12);
    clsArbeitsstaette a;
    a.setStrasse(U("Hauptstraße"));
    a.setHausnummerVon(QStringLiteral("5"));
    a.setPLZ(QStringLiteral("1010"));
    a.setOrt(QStringLiteral("Wien"));
    a.setGemeindekennziffer(QStringLiteral("90101"));
    drucken(1, a);
    // Street, number, postcode and town equal those of the firm, so the municipality code is left
    // out as well.
    EXPECT_FALSE(texte().contains(QStringLiteral("90101"))) << "the firm's own address";
    // A different house number alone makes the place of work differ. drucken takes its own copy,
    // so the change reaches only the second print.
    a.setHausnummerVon(QStringLiteral("7"));
    drucken(1, a);
    golden("L16Papier_Arbeitsstaette.txt");
    EXPECT_TRUE(texte().contains(QStringLiteral("90101")));
    EXPECT_TRUE(texte().contains(QStringLiteral("7")));
}

TEST_F(L16DruckTest, FirmaOhneStrasse)
{
    ordnerAnlegen(2010);
    dienstnehmer(orvtest::Periode(1, QDate(2005, 1, 1)));
    // Firm 1 is the employee's Betrieb. The street is cleared after dienstnehmer, which sets up
    // the firm, and before drucken.
    gFirmaStrasse[1].clear();
    lohn(1, 12);
    drucken();
    EXPECT_TRUE(texte().contains(QStringLiteral("1010 Wien")));
}

// The same pay as in the 2010 full-year test, which prints 32.420,42. For 2001 the gross is
// rounded to whole amounts before the deduction, and the wage tax appears twice, rounded to tenths
// and as summed.
TEST_F(L16DruckTest, Jahr2001InSchilling)
{
    ordnerAnlegen(2001);
    dienstnehmer(orvtest::Periode(1, QDate(1995, 1, 1)));
    lohn(1, 12);
    drucken();
    golden("L16Papier_2001.txt");
    // 13 x 2,512.34 = 32,660.42 -> 32,660; less 240 of § 26
    EXPECT_TRUE(texte().contains(QStringLiteral("32.420,00")));
    // 12 x 301.27 + 124.93 = 3,740.17 -> tenths 3,740.20
    EXPECT_TRUE(texte().contains(QStringLiteral("3.740,20")));
    EXPECT_TRUE(texte().contains(QStringLiteral("3.740,17"))) << "the whole wage tax as summed";
}

} // namespace
