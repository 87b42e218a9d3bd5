// The older employer levy declaration as recorded print operations (golden listing): two firms
// carrying the chosen account (the higher number's data), months without values left empty, and a
// year without levy leaving the total empty.
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Dienstgeberabgabe.h"
#include "monthend/DienstgeberabgabeDruck.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

using namespace DienstgeberabgabeDruck;

namespace {

// Sets up firms 1 and 2 in the global master data arrays and draws the forms on the printer `dru`.
// The tests that pass true when drawing read the recorded operations from Auftrag(), those that
// pass false read the text of the PDF written.
class DienstgeberabgabeDruckTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        // The arrays are global and outlive a test, so they are emptied before the firms are
        // filled in and again in TearDown.
        leeren();
        for (int f : {1, 2}) {
            // Name, street and tax number are derived from the firm number, so the printed text
            // shows which firm was taken. Firm 2 has the tax number 1234 * 2 = 2468. Both firms
            // share one levy account.
            gFirmenname[size_t(f)] = QStringLiteral("Firma %1").arg(f);
            gFirmaPLZ[size_t(f)] = QStringLiteral("1010");
            gFirmaOrt[size_t(f)] = QStringLiteral("Wien");
            gFirmaStrasse[size_t(f)] = QStringLiteral("Gasse %1").arg(f);
            gGemeindeKontonummerUBahn[size_t(f)] = QStringLiteral("UB-77");
            gSteuernummer[size_t(f)] = 1234 * f;
            gGemeindeName[size_t(f)] = QStringLiteral("Magistrat Wien");
            gGemeindePLZOrt[size_t(f)] = QStringLiteral("1082 Wien");
        }
    }
    void TearDown() override
    {
        leeren();
        ListendruckerTest::TearDown();
    }
    static void leeren()
    {
        for (auto* a : {&gFirmenname, &gFirmaPLZ, &gFirmaOrt, &gFirmaStrasse, &gGemeindeKontonummerUBahn, &gGemeindeName,
                        &gGemeindePLZOrt, &gGemeindeStrasse})
            a->fill(QString());
        gFirmenname2.fill(QString());
        gSteuernummer.fill(0);
        gFirmaDVRNummer.fill(0);
        // With 0 the newer form crosses "Nein" for the payroll bureau. The test with a bureau sets
        // -1, which would otherwise carry over to the next test.
        gDatenverarbeiterAktiv = 0;
        gFinanzamtnummer.fill(0);
    }
    // The y of the first text that is exactly `t`; -1 when none is.
    static double hoehe(const druck::Seite& s, const QString& t)
    {
        // Only whole texts match, so "Wien" does not find "1010 Wien". If a text was drawn more
        // than once, the first in drawing order decides.
        for (const auto& o : s.operationen)
            if (o.art == druck::Art::Text && o.text == t)
                return o.p1.y();
        return -1;
    }
};

TEST_F(DienstgeberabgabeDruckTest, ZweiFirmenMitDemKontoUndLeereMonate)
{
    // Each row is month, levy and firm. The negative value marks an exempt employment and is not
    // subtracted: the year's total is 2 + 4 = 6, which prints as "6,00".
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({{1, 2, 1}, {1, -2, 2}, {6, 4, 2}}, {1, 2}, 2010);
    const Aeltere e = AeltereErklaerung(QStringLiteral("UB-77"), uebersicht, 2010);
    EXPECT_EQ(e.firmenname, QStringLiteral("Firma 2")) << "the higher firm number";
    EXPECT_EQ(e.steuernummer, 2468);
    ASSERT_TRUE(AeltereZeichnen(*dru, true, e));
    const druck::Druckauftrag& a = dru->Auftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    // Compares the whole listing with the stored file, so a change to any listed operation fails
    // here. The single texts below name the values that matter most.
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Dienstgeberabgabe_Aeltere.txt")));
    const QStringList t = a.seiten[0].texte();
    EXPECT_TRUE(t.contains(QStringLiteral("6,00")));  // the year's total
    // The tax number is filled up with zeros to seven digits: 2468 becomes "0002468".
    EXPECT_TRUE(t.contains(QStringLiteral("0002468")));
    // Postcode and town come from the firm's data. The date is not handed in by this test, whereas
    // the newer form takes it as an argument.
    EXPECT_TRUE(t.contains(QStringLiteral("1010 Wien, 15.03.2010")));
}

TEST_F(DienstgeberabgabeDruckTest, JahrOhneAbgabeOhneGesamtsumme)
{
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({}, {1}, 2010);
    // "XX" matches neither firm, so the declaration falls back to firm 1 and is still drawn.
    ASSERT_TRUE(AeltereZeichnen(*dru, true, AeltereErklaerung(QStringLiteral("XX"), uebersicht, 2010)));
    const druck::Seite& s = dru->Auftrag().seiten.at(0);

    // The total row of an empty year holds empty texts, so the form must not show a formatted
    // zero.
    EXPECT_EQ(s.textSuchen(QStringLiteral("0,00")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("Firma 1")), nullptr) << "no firm carries the account: firm 1";
}

TEST_F(DienstgeberabgabeDruckTest, PdfZumLesen)
{
    const QString pdf = pfad(QStringLiteral("Dienstgeberabgabe.pdf"));
    // The target file is set before drawing, because the drawing call with false produces the
    // output that is read back below.
    dru->setPdfDatei(pdf);
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({{1, 2, 1}}, {1}, 2010);
    ASSERT_TRUE(AeltereZeichnen(*dru, false, AeltereErklaerung(QStringLiteral("UB-77"), uebersicht, 2010)));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Dienstgeberabgabeerklärung"))) << text.toStdString();
}

// The newer form: no second name line puts name, street and town at y 40, 50, 55; a six-digit tax
// number prints "012" and "3456"; without a payroll bureau "Nein" is crossed; nine plants: seven in
// the plant box, two on a second sheet under its heading.
TEST_F(DienstgeberabgabeDruckTest, NeueresFormularNeunBetriebsstaetten)
{
    // The tax office number prints with two digits, here "07".
    gFinanzamtnummer[2] = 7;
    // Filled up to seven digits this is 0123456, which the form splits after the third digit into
    // "012" and "3456".
    gSteuernummer[2] = 123456;
    std::vector<int> betriebe;
    // Firms 3 to 11 are the nine plants. Firm 2 makes the declaration and is not in the list. The
    // postcodes run from 1030 for firm 3 to 1110 for firm 11.
    for (int f = 3; f <= 11; ++f) {
        gFirmaPLZ[size_t(f)] = QString::number(1000 + 10 * f);
        gFirmaStrasse[size_t(f)] = QStringLiteral("Werkstraße %1").arg(f);
        betriebe.push_back(f);
    }
    const Neuere e = NeuereErklaerung(2, betriebe, 1234.5, QStringLiteral("123456a"), QString(),
                                      Zeitraumtext(QStringLiteral("1"), QStringLiteral("12"), 2010),
                                      QStringLiteral("15.03.2010"));
    // Zeitraumtext fills a one-digit month with a zero, so "1" and "01" lead to the same period
    // text.
    EXPECT_EQ(e.zeitraum, QStringLiteral("01 - 12 / 2010"));
    ASSERT_EQ(e.betriebsstaetten.size(), 9u);
    ASSERT_TRUE(NeuereZeichnen(*dru, true, e));
    const druck::Druckauftrag& a = dru->Auftrag();
    ASSERT_EQ(a.seiten.size(), 2u);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Dienstgeberabgabe_Neuere.txt")));
    const druck::Seite& s = a.seiten[0];
    const auto y = [&](const QString& t) { return hoehe(s, t); };
    EXPECT_DOUBLE_EQ(y(QStringLiteral("Firma 2")), 40);
    EXPECT_DOUBLE_EQ(y(QStringLiteral("Gasse 2")), 50);
    // Found as a text of its own, so postcode and town are drawn separately here, unlike in the
    // older form, which prints them in one line with the date.
    EXPECT_DOUBLE_EQ(y(QStringLiteral("Wien")), 55);
    EXPECT_NE(s.textSuchen(QStringLiteral("012")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("3456")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("07")), nullptr);
    // The amount has a point for the thousands and two decimals: 1234.5 becomes "1.234,50".
    EXPECT_NE(s.textSuchen(QStringLiteral("1.234,50")), nullptr);
    EXPECT_NE(s.textSuchen(QString::fromUtf8("Werkstraße 9")), nullptr) << "the seventh plant";
    // The box holds firms 3 to 9. Firm 10 is the eighth plant and has to appear on the second
    // sheet only.
    EXPECT_EQ(s.textSuchen(QString::fromUtf8("Werkstraße 10")), nullptr);
    EXPECT_NE(a.seiten[1].textSuchen(QString::fromUtf8("Werkstraße 11")), nullptr);
    EXPECT_NE(a.seiten[1].textSuchen(QString::fromUtf8("Anschrift(en) der Wiener Betriebsstätte(n):")), nullptr);
}

// With a payroll bureau: "Ja" crossed and its lines in the representation box; an empty street puts
// postcode and town on the street's line. A total of 0 prints no amount.
TEST_F(DienstgeberabgabeDruckTest, NeueresFormularMitVertretung)
{
    gDatenverarbeiterAktiv = -1;
    gDatenverarbeiterName = QStringLiteral("Lohnbuero Huber");
    gDatenverarbeiterStrasse = QString();
    // The bureau's postcode is a number, while those of the firms are texts.
    gDatenverarbeiterPLZ = 8010;
    gDatenverarbeiterOrt = QStringLiteral("Graz");
    gDatenverarbeiterTelefon = QStringLiteral("0316 1234");
    // Moves the address down by one line of 5: this text is at y 45 and the street at 55, where it
    // stands at 50 for a firm without a second name line.
    gFirmenname2[1] = QStringLiteral("Zweite Zeile");
    const Neuere e = NeuereErklaerung(1, {1}, 0, QString(), QStringLiteral("01.02.1960"),
                                      Zeitraumtext(QStringLiteral("02"), QStringLiteral("11"), 2010), QStringLiteral("15.03.2010"));
    ASSERT_TRUE(NeuereZeichnen(*dru, true, e));
    const druck::Seite& s = dru->Auftrag().seiten.at(0);
    // One plant fits into the box, so no second sheet is started.
    EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_EQ(s.textSuchen(QStringLiteral("0,00")), nullptr);
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("Lohnbuero Huber")), 233);
    // The bureau's lines are 3 apart: name at 233, then postcode and town at 236 in place of the
    // empty street, and the telephone at 239.
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("8010")), 236);
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("Graz")), 236);
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("0316 1234")), 239);
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("Zweite Zeile")), 45);
    EXPECT_DOUBLE_EQ(hoehe(s, QStringLiteral("Gasse 1")), 55);
    EXPECT_NE(s.textSuchen(QStringLiteral("01.02.1960")), nullptr);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(),
                                     QStringLiteral("Dienstgeberabgabe_NeuereVertretung.txt")));
}

TEST_F(DienstgeberabgabeDruckTest, NeueresFormularPdfZumLesen)
{
    const QString pdf = pfad(QStringLiteral("DienstgeberabgabeNeu.pdf"));
    dru->setPdfDatei(pdf);
    // The period is handed in as finished text here, so this test does not depend on Zeitraumtext.
    ASSERT_TRUE(NeuereZeichnen(*dru, false,
                               NeuereErklaerung(1, {1}, 12, QString(), QString(), QStringLiteral("01 - 12 / 2010"),
                                                QStringLiteral("15.03.2010"))));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("DIENSTGEBERABGABE - ERKLÄRUNG"))) << text.toStdString();
}

} // namespace
