// The union-dues, works-council and future-provision lists: the rows read from a folder (lists,
// groups, firms, two employments, the pay-type test and the slot-5 mark), the grid with its sum
// (negative amounts, cents above 150,000), the titles, and the page as a golden listing (two
// pages, the break after 272 mm, none after the last row, the bold sum row with its rule).
#include "BruttoNettodaten.h"
#include "../print/Druckliste.h"
#include "Golden.h"

#include "data/Datenbank.h"
#include "monthend/Gewerkschaftslisten.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

using Gewerkschaftslisten::Liste;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class GewerkschaftslistenTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
    }
    static std::vector<std::pair<int, double>> lesen(Liste l, Lohnkontenabfrage::Gruppe g = Lohnkontenabfrage::Alle,
                                                     int betrieb = 0)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::vector<std::pair<int, double>> r;
        for (const auto& z : Gewerkschaftslisten::Lesen(db, l, 2010, 5, g, betrieb))
            r.emplace_back(z.DNNummer * 100 + z.Betrieb, z.betrag);
        return r;
    }
};

using Paare = std::vector<std::pair<int, double>>;

TEST_F(GewerkschaftslistenTest, ZeilenDerDreiListen)
{
    const QString text5 = QStringLiteral("EinbehaltText5");
    const QString betrag5 = QStringLiteral("EinbehaltBetrag5");
    const QString lohnarten = QStringLiteral("Lohnarten");
    const QString marke = U("Zlg. § 3/15a");
    // Employee 3 twice (two employments), firm 2 for employee 4, salaried employee 5.
    zeileAnlegen({{QStringLiteral("DNNummer"), 3}, {QStringLiteral("Gewerkschaft"), 12.5}, {QStringLiteral("BRU"), 2}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 3}, {QStringLiteral("Gewerkschaft"), -4}, {U("BeschäftigungNummer"), 2}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 4}, {QStringLiteral("Betrieb"), 2}, {QStringLiteral("Gewerkschaft"), 7}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 5}, {QStringLiteral("DNGruppe"), 100}, {QStringLiteral("Gewerkschaft"), 9}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 6}, {QStringLiteral("Gewerkschaft"), 0}});  // zero: not listed
    zeileAnlegen({{QStringLiteral("DNNummer"), 7}, {QStringLiteral("Gewerkschaft"), 5}, {QStringLiteral("Monat"), 4}});
    // Future provision: pay type 303 first or later, with and without the mark; 3030 and 1303 are
    // other pay types.
    zeileAnlegen({{QStringLiteral("DNNummer"), 10}, {lohnarten, QStringLiteral("303*1000**#")}, {text5, marke}, {betrag5, 25}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 11}, {lohnarten, QStringLiteral("12*100*100#303*500**#")}, {text5, QStringLiteral("Kantine")}, {betrag5, 40}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 12}, {lohnarten, QStringLiteral("3030*100**#1303*5**#")}, {text5, marke}, {betrag5, 30}});
    zeileAnlegen({{QStringLiteral("DNNummer"), 13}, {lohnarten, QStringLiteral("303*0**#")}, {text5, marke}, {betrag5, 0}});

    EXPECT_EQ(lesen(Liste::Gewerkschaft), (Paare{{301, 12.5}, {301, -4}, {402, 7}, {501, 9}}));
    EXPECT_EQ(lesen(Liste::Gewerkschaft, Lohnkontenabfrage::Arbeiter), (Paare{{301, 12.5}, {301, -4}, {402, 7}}));
    EXPECT_EQ(lesen(Liste::Gewerkschaft, Lohnkontenabfrage::Angestellte), (Paare{{501, 9}}));
    EXPECT_EQ(lesen(Liste::Gewerkschaft, Lohnkontenabfrage::Alle, 2), (Paare{{402, 7}}));
    EXPECT_EQ(lesen(Liste::BRU), (Paare{{301, 2}}));
    // Employee 11's slot 5 holds another deduction: listed, but without an amount.
    EXPECT_EQ(lesen(Liste::Zukunftssicherung), (Paare{{1001, 25}, {1101, 0}, {1301, 0}}));
}

TEST(Gewerkschaftslisten, TabelleMitSumme)
{
    auto name = [](int dn) { return QStringLiteral("%1 Name").arg(dn); };
    auto anschrift = [](int dn) { return QStringLiteral("Gasse %1").arg(dn); };
    // A single-precision total would lose the cent: 150,000.01 + 0.01 + 0.01.
    const auto t = Gewerkschaftslisten::Tabelle({{1, 1, 150000.01}, {2, 2, 0.01}, {1, 1, 0.01}, {3, 1, -0.02}, {4, 1, 0}},
                                                name, anschrift);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], (QStringList{"1 Name", "Gasse 1", "150.000,01", "1", ""}));
    EXPECT_EQ(t[3], (QStringList{"3 Name", "Gasse 3", "-0,02", "1", ""}));
    EXPECT_EQ(t[4][2], QString());  // a zero amount is an empty cell
    EXPECT_EQ(t[5], (QStringList{"", "SUMME", "150.000,01", "", "11000"}));
    const auto g = Gewerkschaftslisten::Tabelle({{1, 1, 150000.01}, {2, 1, 0.02}}, name, anschrift);
    EXPECT_EQ(g.back()[2], QStringLiteral("150.000,03"));
    EXPECT_EQ(Gewerkschaftslisten::Tabelle({}, name, anschrift),
              (std::vector<QStringList>{{"", "SUMME", "", "", "11000"}}));
}

TEST(Gewerkschaftslisten, TitelUndHinweise)
{
    using namespace Lohnkontenabfrage;
    EXPECT_EQ(Gewerkschaftslisten::Titel(Liste::Gewerkschaft, 5, 2010, Alle),
              QStringLiteral("Gewerkschaftsbeitragsliste Monat: 5 Jahr: 2010"));
    EXPECT_EQ(Gewerkschaftslisten::Titel(Liste::BRU, 12, 2010, Arbeiter),
              QStringLiteral("Betriebsratsumlagen Monat: 12 Jahr: 2010, Arbeiter"));
    EXPECT_EQ(Gewerkschaftslisten::Titel(Liste::Zukunftssicherung, 1, 2010, Angestellte),
              U("Zahlungen für die Zukunftssicherung Monat: 1 Jahr: 2010, Angestellte"));
    EXPECT_TRUE(Gewerkschaftslisten::Hinweis(3).contains(QStringLiteral("[Zukunftssicherung]")));
}

class GewerkschaftslistenDruck : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_umgebung.emplace();
    }
    void TearDown() override
    {
        m_umgebung.reset();
        OrvTest::TearDown();
    }
    std::optional<orvtest::Listendruckumgebung> m_umgebung;
};

TEST_F(GewerkschaftslistenDruck, ZweiSeitenWieErwartet)
{
    // Rows lie 4 mm apart from y 34; the 60th, at y 270, ends beyond 272 mm: page 2 takes the last
    // three rows and the sum row. The long name and address are cut to their columns.
    std::vector<Gewerkschaftslisten::Zeile> zeilen;
    for (int i = 1; i <= 63; ++i)
        zeilen.push_back({i, 1 + i % 2, 10.0 * i});
    auto name = [](int dn) {
        return dn == 2 ? QStringLiteral("0002 Maximilian-Alexander Breitenfeldner-Oberhuber von Langenstein")
                       : QStringLiteral("%1 Muster").arg(dn, 4, 10, QLatin1Char('0'));
    };
    auto anschrift = [](int dn) {
        return dn == 2 ? QStringLiteral("Sehr lange Hauptstraße 1234/Stiege 5/Tür 67, 1010 Wien Innere Stadt")
                       : QStringLiteral("Gasse %1, 1010 Wien").arg(dn);
    };
    const auto t = Gewerkschaftslisten::Tabelle(zeilen, name, anschrift);
    Drucker dru;
    ASSERT_TRUE(Gewerkschaftslisten::Drucken(dru, t, QStringLiteral("Gewerkschaftsbeitragsliste Monat: 5 Jahr: 2010"), true));
    EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
    const druck::Druckauftrag& a = dru.Auftrag();
    ASSERT_EQ(a.seiten.size(), 2u);
    EXPECT_EQ(a.seiten[0].textSuchen(QStringLiteral("Seite: 1")), nullptr);
    EXPECT_NE(a.seiten[1].textSuchen(QStringLiteral("Seite: 2")), nullptr);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Gewerkschaftsliste.txt")));
}

TEST_F(GewerkschaftslistenDruck, KeinUmbruchNachDerLetztenZeile)
{
    // 59 rows and the sum row: the sum row at y 270 ends beyond 272 mm, but no page follows it.
    std::vector<Gewerkschaftslisten::Zeile> zeilen;
    for (int i = 1; i <= 59; ++i)
        zeilen.push_back({i, 1, 1.0});
    const auto t = Gewerkschaftslisten::Tabelle(zeilen, [](int) { return QStringLiteral("N"); },
                                                [](int) { return QStringLiteral("A"); });
    Drucker dru;
    ASSERT_TRUE(Gewerkschaftslisten::Drucken(dru, t, QStringLiteral("T"), true));
    EXPECT_EQ(dru.Auftrag().seiten.size(), 1u);
    EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
}

} // namespace
