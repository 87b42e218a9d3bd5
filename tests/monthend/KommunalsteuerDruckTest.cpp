// The plain yearly municipal tax declaration as recorded print operations (golden listing): a
// municipality of a firm row with a month covered by the allowance, row 21 with firm 1's taxpayer
// data, a key without firm row, and a firm that is not subject to the tax.
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "data/basFirmenstammdaten.h"
#include "monthend/KommunalsteuerDruck.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

using namespace KommunalsteuerDruck;

namespace {

// Literals with umlauts such as "Jänner" are decoded as UTF-8 here, so that they compare equal to
// the page's Unicode texts.
QString U(const char* s) { return QString::fromUtf8(s); }

// The firm and municipality tables are global arrays shared by the whole test program. Each test
// therefore starts from cleared tables with the same three rows and leaves them empty again.
class KommunalsteuerDruckTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        // Clearing comes before filling, so a value left in any other row cannot match a key by
        // accident.
        leeren();
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmaOrt[1] = QStringLiteral("Wien");
        gFirmaStrasse[1] = QStringLiteral("Ring 1");
        gFirmaDVRNummer[1] = 4711;
        gFinanzamtnummer[1] = 7;
        gSteuernummer[1] = 1234567;
        gFirmenname[2] = QStringLiteral("Muster Linz");
        gFirmaPLZ[2] = QStringLiteral("4020");
        gFirmaOrt[2] = QStringLiteral("Linz");
        // Firm 2 has its own tax number, unlike firm 1's 1234567, so a page shows which of the two
        // supplied the taxpayer data.
        gSteuernummer[2] = 7654321;
        zeile(2, "4020 Linz", "222", "Stadt Linz", "Hauptplatz 1");
        // Row 21 has a municipality but no firm fields; the test for it expects firm 1's name and
        // tax number instead.
        zeile(21, "5020 Salzburg", "555", "Stadt Salzburg", "Mirabellplatz 2");
    }
    void TearDown() override
    {
        leeren();
        ListendruckerTest::TearDown();
    }
    static void leeren()
    {
        // The braced list of addresses compiles only while these arrays share one type; the
        // numeric arrays are cleared one by one below.
        for (auto* a : {&gFirmenname, &gFirmaPLZ, &gFirmaOrt, &gFirmaStrasse, &gGemeindePLZOrt, &gGemeindeKontonummer,
                        &gGemeindeName, &gGemeindeStrasse})
            a->fill(QString());
        gFirmaDVRNummer.fill(0);
        gFinanzamtnummer.fill(0);
        gSteuernummer.fill(0);
    }
    static void zeile(int r, const char* plzOrt, const char* konto, const char* name, const char* strasse)
    {
        gGemeindePLZOrt[size_t(r)] = U(plzOrt);
        gGemeindeKontonummer[size_t(r)] = U(konto);
        gGemeindeName[size_t(r)] = U(name);
        gGemeindeStrasse[size_t(r)] = U(strasse);
    }
    // Builds the computed year of one municipality. The key is the four-digit postal code followed
    // by the account number: "4020222" belongs to the row with "4020 Linz" and "222".
    static Kommunalsteuer::Gemeinde gemeinde(const char* schluessel)
    {
        Kommunalsteuer::Gemeinde g;
        g.schluessel = U(schluessel);
        // The account text is "222 / U7" for key "4020222", deliberately different from the row's
        // plain "222", so a test can tell which source the page used.
        g.kontotext = g.schluessel.mid(4) + QStringLiteral(" / U7");
        // January covered by the allowance; March 1234.56 -> 37.04; December negative
        g.bemessung[1] = 900;
        g.freibetrag[1] = 900;
        g.bemessung[3] = g.berechnung[3] = 1234.56;
        // At 3 % December gives -3.00, so the year's tax must subtract as well as add.
        g.bemessung[12] = g.berechnung[12] = -100;
        return g;
    }
    // Draws the page and checks that it fits on one sheet with no text left out. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    const druck::Druckauftrag& zeichnen(const Erklaerungsseite& s)
    {
        EXPECT_TRUE(Zeichnen(*dru, true, s));
        EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag();
    }
};

TEST_F(KommunalsteuerDruckTest, GemeindeEinerFirmenzeile)
{
    const Erklaerungsseite s = SeiteDerGemeinde(gemeinde("4020222"), 2010, 3, true);
    EXPECT_EQ(s.firmenname, QStringLiteral("Muster Linz"));
    EXPECT_EQ(s.gemeindeName, QStringLiteral("Stadt Linz"));
    EXPECT_EQ(s.kontonummer, QStringLiteral("222"));
    const druck::Druckauftrag& a = zeichnen(s);
    EXPECT_EQ(a.format.ausrichtung, 1);  // portrait
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Kommunalsteuererklaerung_Firmenzeile.txt")));
    // The list's contains() matches a whole text, not a part of one, so these amounts stay checked
    // even if the golden listing is renewed with wrong figures.
    const QStringList t = a.seiten.at(0).texte();
    EXPECT_TRUE(t.contains(U("Jänner")));
    EXPECT_TRUE(t.contains(QStringLiteral("37,04")));   // 3 % of 1,234.56 = 37.0368
    EXPECT_TRUE(t.contains(QStringLiteral("34,04")));   // the year: 37.04 - 3.00
    // The taxable total is 1,234.56 - 100.00; January's 900 is missing from it because the
    // allowance covers it.
    EXPECT_TRUE(t.contains(QStringLiteral("1.134,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("3%")));
    EXPECT_TRUE(t.contains(QStringLiteral("4020 Linz, 15.03.2010")));
}

TEST_F(KommunalsteuerDruckTest, ZeileEinundzwanzigMitFirmaEins)
{
    const Erklaerungsseite s = SeiteDerGemeinde(gemeinde("5020555"), 2010, 3, true);
    EXPECT_EQ(s.firmenname, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(s.steuernummer, 1234567);
    EXPECT_EQ(s.gemeindeName, QStringLiteral("Stadt Salzburg"));
    EXPECT_EQ(s.gemeindePLZOrt, QStringLiteral("5020 Salzburg"));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(zeichnen(s)).toUtf8(), QStringLiteral("Kommunalsteuererklaerung_Zeile21.txt")));
}

TEST_F(KommunalsteuerDruckTest, SchluesselOhneFirmenzeileUndNichtPflichtig)
{
    // No row matches "6020" with "333": the taxpayer falls back to firm 1, the municipality name
    // stays empty and the account comes from the computed row.
    Erklaerungsseite s = SeiteDerGemeinde(gemeinde("6020333"), 2010, 3, false);
    EXPECT_EQ(s.firmenname, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(s.gemeindeName, QString());
    EXPECT_EQ(s.kontonummer, QStringLiteral("333 / U7")) << "the account text of the row";
    const druck::Druckauftrag& a = zeichnen(s);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Kommunalsteuererklaerung_NichtPflichtig.txt")));
    const QStringList t = a.seiten.at(0).texte();
    // Without tax liability the March tax disappears, while the amounts it would be based on are
    // still printed.
    EXPECT_FALSE(t.contains(QStringLiteral("37,04")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.234,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("900,00")));
}

TEST_F(KommunalsteuerDruckTest, PdfZumLesen)
{
    const QString pdf = pfad(QStringLiteral("Kommunalsteuer.pdf"));
    // The target file has to be set before drawing, since the text is read back from that file
    // afterwards.
    dru->setPdfDatei(pdf);
    ASSERT_TRUE(Zeichnen(*dru, false, SeiteDerGemeinde(gemeinde("4020222"), 2010, 3, true)));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(U("Kommunalsteuererklärung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("für das Jahr 2010"))) << text.toStdString();
}

} // namespace
