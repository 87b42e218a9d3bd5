// What the start connects of the layers: a pick list of the employee record, filled after the
// connection, is finished by the windows' grid preparation (highlight, the key column hidden).
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "app/basStart.h"
#include "help/basHilfeLohn.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

namespace {
class SchichtenVerbindenTest : public orvtest::OrvTest {};
} // namespace

TEST_F(SchichtenVerbindenTest, DieStartverbindungGibtDenAuswahllistenDieGitterVorbereitung)
{
    basStammdaten::IndexLeeren();
    gAbrechnungsjahr = 2010;
    gMaxDNNummer = 9899;
    gBetrieb = 0;
    gJahresendeTag = basSubAllg::DatumAlsZahl(QDate(2010, 12, 31));
    gDNMerker = QString(kDNAnzahl, QLatin1Char('0'));
    gDNZuname[7] = QStringLiteral("Huber");
    gDNVorname[7] = QStringLiteral("Eva");
    gDNBetrieb[7] = 1;
    gDNBeschaeftigungsart[7] = 1;
    gDNEintritt[7] = basSubAllg::DatumAlsZahl(QDate(2005, 1, 1));
    gDNUnterbrechungenJahr[7] = QStringLiteral("1+%1+0*").arg(gDNEintritt[7]);

    basStart::SchichtenVerbinden();
    vb::FlexGrid grid;
    grid.setCols(4);
    grid.setColWidth(3, 1000);
    QString suchtext;
    basStammdaten::DNListeFuellen(suchtext, &grid, 0, 0, 2010);

    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("0007"));
    EXPECT_EQ(grid.ColWidth(3), 0) << "the key column is hidden by the list's finish";
    EXPECT_EQ(grid.HighLight(), vb::FlexGrid::flexHighlightAlways);
}

// The help texts read the statutory values of the payroll year through the start's connection.
TEST_F(SchichtenVerbindenTest, DieHilfetexteNennenDieWerteDesAbrechnungsjahres)
{
    basStart::SchichtenVerbinden();
    gAbrechnungsjahr = 2010;
    basKrankenkassen::gSVWerte.HoechstbeitragsgrundlageTag = 137;
    basKrankenkassen::gSVWerte.GeringfuegigkeitsgrenzeTag = 28.13;
    basKrankenkassen::gSVWerte.GeringfuegigkeitsgrenzeMonat = 366.33;
    basLohnsteuer::gLohnsteuerwerte.Pendlerpauschale[2] = 52.5;
    basDBDZKomSt::gDBDZKomStWerte.DZSatz[9] = 0.41;
    const QString sv = basHilfeLohn::Rohtext(4, 1, 5);
    EXPECT_TRUE(sv.contains(QStringLiteral("2010 beträgt sie täglich 137, monatlich 4110"))) << sv.toStdString();
    EXPECT_TRUE(sv.contains(QStringLiteral("täglich 28,13 und monatlich 366,33"))) << sv.toStdString();
    EXPECT_TRUE(basHilfeLohn::Rohtext(3, 2, 5).contains(QStringLiteral("20 bis 40 km: 630|")));
    EXPECT_TRUE(basHilfeLohn::Rohtext(7, 0, 1).contains(QStringLiteral("Kärnten 0,41%")));
}

// The age rules of the SV groups find the employee by number in the employee index: a man born on
// 15.10.1952 reaches his 58th birthday in October 2010, so from November his group 1 is group 101.
TEST_F(SchichtenVerbindenTest, DieAltersregelnFindenDenDienstnehmerImIndex)
{
    basStammdaten::IndexLeeren();
    basStart::SchichtenVerbinden();
    gAbrechnungsjahr = 2010;
    gBeitragsgruppe[1] = QStringLiteral("A1");
    gBeitragsgruppe[101] = QStringLiteral("N14");
    QString einstellungen(60, u'0');
    einstellungen[52] = u'1';  // a man
    gDNSVGruppe[7] = 1;
    gDNDaten[7] = einstellungen + QString::fromUtf8("#Huber#Karl#1010#Wien#1234151052#§§§§");
    EXPECT_EQ(basKrankenkassen::SVGruppeNachAlter(7, 1, 10, 2010), 1);
    EXPECT_EQ(basKrankenkassen::SVGruppeNachAlter(7, 1, 11, 2010), 101);
    EXPECT_EQ(basKrankenkassen::SVGruppeNachAlter(7, 0, 11, 2010), 1) << "group 0: the stored group";
    EXPECT_EQ(basKrankenkassen::SVGruppeNachAlter(8, 1, 11, 2010), 1) << "no such employee: unchanged";
}
