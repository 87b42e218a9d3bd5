// The official forms KommSt 1 with its continuation sheets KommSt 1a, and KommSt 2, built from the
// yearly bases of a tax number and recorded as print operations (golden listings): the values the
// forms print, the rounding kept for the declaration file, and where every municipality stands.
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/KommunalsteuerDruck.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

using namespace KommunalsteuerDruck;
using Kommunalsteuererklaerung::Gemeindezeile;
using Kommunalsteuererklaerung::Jahresbemessung;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class KommunalsteuerFormulareTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        leeren();
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmenname2[1] = QStringLiteral("Handel und Bau");
        gFirmaStrasse[1] = QStringLiteral("Ring 1");
        gFirmaPLZ[1] = QStringLiteral("1010");
        gFirmaOrt[1] = QStringLiteral("Wien");
        gFinanzamtnummer[1] = 5;
        gSteuernummer[1] = 1234567;
        // Firm rows 1 to 20 each with one municipality: code 10000 + row, postcode 1000 + row.
        for (int r = 1; r <= 20; ++r) {
            gGemeindeName[size_t(r)] = QStringLiteral("Gemeinde %1").arg(r);
            gGemeindeStrasse[size_t(r)] = QStringLiteral("Platz %1").arg(r);
            gGemeindePLZOrt[size_t(r)] = QStringLiteral("%1 Ort %2").arg(1000 + r).arg(r);
            gSteuernummer[size_t(r)] = gSteuernummer[1];
            gFinanzamtnummer[size_t(r)] = 5;
        }
        gGemeindeName[21] = QStringLiteral("Stadt Salzburg mit einem sehr langen Namen");
        gGemeindeStrasse[21] = QStringLiteral("Mirabellplatz 2");
        gGemeindePLZOrt[21] = QStringLiteral("5020 Salzburg");
        gDatenverarbeiterAktiv = 0;
    }
    void TearDown() override
    {
        leeren();
        gDatenverarbeiterAktiv = 0;
        ListendruckerTest::TearDown();
    }
    static void leeren()
    {
        for (auto* a : {&gFirmenname, &gFirmenname2, &gFirmaPLZ, &gFirmaOrt, &gFirmaStrasse, &gGemeindePLZOrt,
                        &gGemeindeName, &gGemeindeStrasse})
            a->fill(QString());
        gFinanzamtnummer.fill(0);
        gSteuernummer.fill(0);
    }
    // The municipality of firm row r (code 10000 + r; row 21: code 50101).
    static Gemeindezeile gemeinde(int r)
    {
        const int code = r == 21 ? 50101 : 10000 + r;
        return {QString::number(code), gGemeindePLZOrt[size_t(r)].left(4), gGemeindeName[size_t(r)], QString(), r};
    }
    static int code(int r) { return r == 21 ? 50101 : 10000 + r; }

    const druck::Druckauftrag& zeichnen(const KommSt1& f, size_t seiten)
    {
        EXPECT_TRUE(KommSt1Zeichnen(*dru, true, f));
        EXPECT_EQ(dru->Auftrag().seiten.size(), seiten);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag();
    }
};

TEST_F(KommunalsteuerFormulareTest, SteuernummerGeteilt)
{
    EXPECT_EQ(SteuernummerGeteilt(1234567), QStringLiteral("123 / 4567"));
    EXPECT_EQ(SteuernummerGeteilt(123456), QStringLiteral("012 / 3456"));
    EXPECT_EQ(SteuernummerGeteilt(0), QStringLiteral("000 / 0000"));
}

// One municipality with 1234.567: printed and summed as 1234.57 with tax 37.04 (3 % of 1234.57 is
// 37.0371); the rounded base stays in the table for the declaration file. A payroll bureau fills
// the representation box; tax office 5 prints "05".
TEST_F(KommunalsteuerFormulareTest, EineGemeindeMitRundungUndVertretung)
{
    gDatenverarbeiterAktiv = 1;
    gDatenverarbeiterName = QStringLiteral("Lohnbuero Huber");
    gDatenverarbeiterStrasse = QStringLiteral("Gasse 3");
    gDatenverarbeiterPLZ = 8010;
    gDatenverarbeiterOrt = QStringLiteral("Graz");
    gDatenverarbeiterTelefon = QStringLiteral("0316 1234");
    Jahresbemessung j;
    j[1][code(2)] = 1234.567;
    const KommSt1 f = KommSt1Aufbauen(j, 1, {gemeinde(2)}, code(2), 2010, 3);
    EXPECT_DOUBLE_EQ(j[1][code(2)], 1234.57);
    ASSERT_TRUE(f.abschnittA);
    EXPECT_DOUBLE_EQ(f.eingereicht.steuer, 37.04);
    ASSERT_EQ(f.abschnittB.size(), 1u);
    EXPECT_DOUBLE_EQ(f.summeBasis, 1234.57);
    EXPECT_DOUBLE_EQ(f.summeSteuer, 37.04);
    EXPECT_TRUE(f.blaetter.empty());
    const druck::Druckauftrag& a = zeichnen(f, 1);
    EXPECT_EQ(a.format.ausrichtung, 1);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("KommSt1_Eine.txt")));
    const QStringList t = a.seiten.at(0).texte();
    EXPECT_TRUE(t.contains(QStringLiteral("123 / 4567")));
    EXPECT_TRUE(t.contains(QStringLiteral("05")));
    EXPECT_TRUE(t.contains(QStringLiteral("8010 Graz")));
    EXPECT_EQ(t.count(QStringLiteral("1.234,57")), 3) << "section a), the row of b) and the sum";
    EXPECT_EQ(t.count(QStringLiteral("37,04")), 3);
}

// Seven municipalities fill section b) without a continuation sheet: the filing municipality (row
// 21, not the lowest code) stands in section a) with its own address and firm 1's numbers; a
// listed municipality with base 0 gets a row with empty amounts.
TEST_F(KommunalsteuerFormulareTest, SiebenGemeindenOhneFolgeblatt)
{
    Jahresbemessung j;
    std::vector<Gemeindezeile> g;
    for (int r : {1, 2, 3, 4, 5, 21}) {
        g.push_back(gemeinde(r));
        j[1][code(r)] = 1000.0 * r;
    }
    g.push_back(gemeinde(6));  // base 0
    j[2][code(7)] = 999;       // another tax number: not on this form
    const KommSt1 f = KommSt1Aufbauen(j, 1, g, code(21), 2010, 3);
    EXPECT_EQ(f.kopf.firmenname, QStringLiteral("Muster GmbH"));
    EXPECT_EQ(f.kopf.gemeindeName, gGemeindeName[21]);
    EXPECT_EQ(f.eingereicht.kennziffer, 50101);
    ASSERT_EQ(f.abschnittB.size(), 7u);
    EXPECT_EQ(f.abschnittB.front().kennziffer, 10001);
    EXPECT_EQ(f.abschnittB[5].kennziffer, 10006);
    EXPECT_DOUBLE_EQ(f.abschnittB[5].basis, 0);
    EXPECT_EQ(f.abschnittB.back().kennziffer, 50101);
    EXPECT_DOUBLE_EQ(f.summeBasis, 36000);  // 1000+2000+3000+4000+5000+21000
    EXPECT_DOUBLE_EQ(f.summeSteuer, 1080);
    EXPECT_TRUE(f.blaetter.empty());
    const druck::Druckauftrag& a = zeichnen(f, 1);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("KommSt1_Sieben.txt")));
    const QStringList t = a.seiten.at(0).texte();
    EXPECT_TRUE(t.contains(QStringLiteral("Stadt Salzburg mit einem seh"))) << "28 characters on KommSt 1";
    EXPECT_TRUE(t.contains(QStringLiteral("Mirabellplatz 2")));
}

// Eight municipalities: the seven lowest codes in section b), the eighth on sheet 1 of KommSt 1a,
// which carries section b)'s sum over and adds its own; "1" in the attachments box and as sheet
// number; tax office 5 prints "5" there; the whole name stands on the sheet.
TEST_F(KommunalsteuerFormulareTest, AchtGemeindenMitFolgeblatt)
{
    Jahresbemessung j;
    std::vector<Gemeindezeile> g;
    for (int r : {1, 2, 3, 4, 5, 6, 7, 21}) {
        g.push_back(gemeinde(r));
        j[1][code(r)] = 100.0 * r;
    }
    const KommSt1 f = KommSt1Aufbauen(j, 1, g, code(3), 2010, 3);
    ASSERT_EQ(f.abschnittB.size(), 7u);
    EXPECT_DOUBLE_EQ(f.summeBasis, 2800);  // 100 + ... + 700
    EXPECT_DOUBLE_EQ(f.summeSteuer, 84);
    ASSERT_EQ(f.blaetter.size(), 1u);
    const Folgeblatt& b = f.blaetter.front();
    EXPECT_EQ(b.nummer, 1);
    EXPECT_EQ(b.uebertragBlatt, 0);
    EXPECT_DOUBLE_EQ(b.uebertrag, 2800);
    ASSERT_EQ(b.zeilen.size(), 1u);
    EXPECT_EQ(b.zeilen.front().kennziffer, 50101);
    EXPECT_DOUBLE_EQ(b.summeBasis, 4900);  // 2800 + 2100
    EXPECT_DOUBLE_EQ(b.summeSteuer, 147);  // 84 + 63
    EXPECT_EQ(b.finanzamt, 5);
    const druck::Druckauftrag& a = zeichnen(f, 2);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("KommSt1_Acht.txt")));
    const QStringList blatt = a.seiten.at(1).texte();
    EXPECT_TRUE(blatt.contains(QStringLiteral("5")));
    EXPECT_FALSE(blatt.contains(QStringLiteral("05")));
    EXPECT_TRUE(blatt.contains(gGemeindeName[21]));
    EXPECT_TRUE(a.seiten.at(0).texte().contains(QStringLiteral("1")));
}

// Seven municipalities with a base and one listed with base 0: eight entries are due, so the
// eighth goes to a continuation sheet instead of being left out.
TEST_F(KommunalsteuerFormulareTest, NullbasisZaehltZuDenEintraegen)
{
    Jahresbemessung j;
    std::vector<Gemeindezeile> g;
    for (int r = 1; r <= 8; ++r) {
        g.push_back(gemeinde(r));
        if (r != 4)
            j[1][code(r)] = 10.0 * r;
    }
    const KommSt1 f = KommSt1Aufbauen(j, 1, g, code(1), 2010, 3);
    ASSERT_EQ(f.abschnittB.size(), 7u);
    EXPECT_DOUBLE_EQ(f.abschnittB[3].basis, 0);
    ASSERT_EQ(f.blaetter.size(), 1u);
    ASSERT_EQ(f.blaetter[0].zeilen.size(), 1u);
    EXPECT_EQ(f.blaetter[0].zeilen[0].kennziffer, code(8));
}

// Thirty municipalities: seven on KommSt 1, 21 on sheet 1, two on sheet 2, which carries sheet 1's
// total with its number; every code stands exactly once; the attachments box says 2.
TEST_F(KommunalsteuerFormulareTest, DreissigGemeindenZweiFolgeblaetter)
{
    Jahresbemessung j;
    std::vector<Gemeindezeile> g;
    for (int i = 1; i <= 30; ++i) {
        const int r = (i - 1) % 20 + 1;
        g.push_back({QString::number(20000 + i), gGemeindePLZOrt[size_t(r)].left(4), QString(), QString(), r});
        j[1][20000 + i] = 100.0;
    }
    const KommSt1 f = KommSt1Aufbauen(j, 1, g, 20001, 2010, 3);
    ASSERT_EQ(f.blaetter.size(), 2u);
    EXPECT_EQ(f.blaetter[0].zeilen.size(), 21u);
    EXPECT_EQ(f.blaetter[1].zeilen.size(), 2u);
    std::set<int> gesehen;
    for (const auto& z : f.abschnittB)
        gesehen.insert(z.kennziffer);
    for (const auto& b : f.blaetter)
        for (const auto& z : b.zeilen)
            EXPECT_TRUE(gesehen.insert(z.kennziffer).second) << z.kennziffer;
    EXPECT_EQ(gesehen.size(), 30u);
    EXPECT_DOUBLE_EQ(f.summeBasis, 700);
    EXPECT_DOUBLE_EQ(f.blaetter[0].uebertrag, 700);
    EXPECT_DOUBLE_EQ(f.blaetter[0].summeBasis, 2800);
    EXPECT_DOUBLE_EQ(f.blaetter[1].uebertrag, 2800);
    EXPECT_EQ(f.blaetter[1].uebertragBlatt, 1);
    EXPECT_EQ(f.blaetter[1].nummer, 2);
    EXPECT_DOUBLE_EQ(f.blaetter[1].summeBasis, 3000);
    EXPECT_DOUBLE_EQ(f.blaetter[1].summeSteuer, 90);
    const druck::Druckauftrag& a = zeichnen(f, 3);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("KommSt1_Dreissig.txt")));
    EXPECT_TRUE(a.seiten.at(0).texte().contains(QStringLiteral("2")));
}

// Every municipality with base 0: sections a) and b) list them with empty amounts and the sum row
// stays empty.
TEST_F(KommunalsteuerFormulareTest, AlleNullOhneSumme)
{
    Jahresbemessung j;
    const KommSt1 f = KommSt1Aufbauen(j, 1, {gemeinde(1), gemeinde(2)}, code(2), 2010, 3);
    ASSERT_TRUE(f.abschnittA);
    EXPECT_EQ(f.abschnittB.size(), 2u);
    const druck::Druckauftrag& a = zeichnen(f, 1);
    const QStringList t = a.seiten.at(0).texte();
    EXPECT_FALSE(t.contains(QStringLiteral("0,00")));
    EXPECT_EQ(t.count(QStringLiteral("10002")), 2);
}

// KommSt 2 for row 21 with base 0: firm 1's block, row 21's municipality, "05-2010".
TEST_F(KommunalsteuerFormulareTest, KommSt2)
{
    Jahresbemessung j;
    const KommSt2 f = KommSt2Aufbauen(j, 1, {gemeinde(21)}, code(21), QStringLiteral("5"), 2010, 3);
    EXPECT_EQ(f.monatSchliessung, QStringLiteral("05-2010"));
    EXPECT_EQ(f.kopf.steuernummer, 1234567);
    EXPECT_EQ(f.kopf.gemeindePLZOrt, QStringLiteral("5020 Salzburg"));
    ASSERT_TRUE(KommSt2Zeichnen(*dru, true, f));
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    const druck::Druckauftrag& a = dru->Auftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("KommSt2.txt")));
    const QStringList t = a.seiten.at(0).texte();
    EXPECT_TRUE(t.contains(QStringLiteral("05-2010")));
    EXPECT_TRUE(t.contains(QStringLiteral("50101")));
    EXPECT_FALSE(t.contains(QStringLiteral("0,00")));
}

TEST_F(KommunalsteuerFormulareTest, PdfZumLesen)
{
    Jahresbemessung j;
    std::vector<Gemeindezeile> g;
    for (int r = 1; r <= 8; ++r) {
        g.push_back(gemeinde(r));
        j[1][code(r)] = 100.0 * r;
    }
    const QString pdf = pfad(QStringLiteral("KommSt1.pdf"));
    dru->setPdfDatei(pdf);
    ASSERT_TRUE(KommSt1Zeichnen(*dru, false, KommSt1Aufbauen(j, 1, g, code(1), 2010, 3)));
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(U("Kommunalsteuererklärung für das Kalenderjahr"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("KommSt 1a"))) << text.toStdString();
}

} // namespace
