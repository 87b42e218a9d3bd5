// The older employer levy declaration as recorded print operations (golden listing): two firms
// carrying the chosen account (the higher number's data), months without values left empty, and a
// year without levy leaving the total empty.
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "data/basFirmenstammdaten.h"
#include "monthend/Dienstgeberabgabe.h"
#include "monthend/DienstgeberabgabeDruck.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

using namespace DienstgeberabgabeDruck;

namespace {

class DienstgeberabgabeDruckTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        leeren();
        for (int f : {1, 2}) {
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
        gSteuernummer.fill(0);
        gFirmaDVRNummer.fill(0);
        gFinanzamtnummer.fill(0);
    }
};

TEST_F(DienstgeberabgabeDruckTest, ZweiFirmenMitDemKontoUndLeereMonate)
{
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({{1, 2, 1}, {1, -2, 2}, {6, 4, 2}}, {1, 2}, 2010);
    const Aeltere e = AeltereErklaerung(QStringLiteral("UB-77"), uebersicht, 2010);
    EXPECT_EQ(e.firmenname, QStringLiteral("Firma 2")) << "the higher firm number";
    EXPECT_EQ(e.steuernummer, 2468);
    ASSERT_TRUE(AeltereZeichnen(*dru, true, e));
    const druck::Druckauftrag& a = dru->Auftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Dienstgeberabgabe_Aeltere.txt")));
    const QStringList t = a.seiten[0].texte();
    EXPECT_TRUE(t.contains(QStringLiteral("6,00")));  // the year's total
    EXPECT_TRUE(t.contains(QStringLiteral("0002468")));
    EXPECT_TRUE(t.contains(QStringLiteral("1010 Wien, 15.03.2010")));
}

TEST_F(DienstgeberabgabeDruckTest, JahrOhneAbgabeOhneGesamtsumme)
{
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({}, {1}, 2010);
    ASSERT_TRUE(AeltereZeichnen(*dru, true, AeltereErklaerung(QStringLiteral("XX"), uebersicht, 2010)));
    const druck::Seite& s = dru->Auftrag().seiten.at(0);

    EXPECT_EQ(s.textSuchen(QStringLiteral("0,00")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("Firma 1")), nullptr) << "no firm carries the account: firm 1";
}

TEST_F(DienstgeberabgabeDruckTest, PdfZumLesen)
{
    const QString pdf = pfad(QStringLiteral("Dienstgeberabgabe.pdf"));
    dru->setPdfDatei(pdf);
    const auto uebersicht = Dienstgeberabgabe::Monatsuebersicht({{1, 2, 1}}, {1}, 2010);
    ASSERT_TRUE(AeltereZeichnen(*dru, false, AeltereErklaerung(QStringLiteral("UB-77"), uebersicht, 2010)));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Dienstgeberabgabeerklärung"))) << text.toStdString();
}

} // namespace
