// The wage-tax re-roll of the earlier months, worked by hand.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "payroll/basLohnsteuerAufrollung.h"

using namespace basLohnsteuerAufrollung;

namespace {

// Checks the re-roll by giving the current month a row of earlier months with identical settled
// figures, calling LohnsteuerAufrollen, and comparing the recomputed tax, the summed difference
// and the grid texts. The fixture fills the state z and the grid side by side; a test then sets a
// flag in g as the reason, usually with the matching value in z. jahr rebuilds z, so a test that
// needs another year or month must call it before it changes z.
class AufrollungTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        jahr(2010, 4);
    }
    void jahr(int j, int monat)
    {
        // Both loaders below take no arguments, so the globals have to hold the new year and month
        // before they run.
        gAbrechnungsjahr = int16_t(j);
        gAbrechnungsmonat = int16_t(monat);
        basLohnsteuer::LohnsteuerwerteLaden();
        basKrankenkassen::SVWerteLaden();
        // Only z starts anew here; g and the grid keep what an earlier call left, so after a move
        // to an earlier month the later rows are still filled.
        z = LohnlaufZustand{};
        z.mMonat = monat;
        // months before: base after deductions 2,048.25, tax 378.44 (see the month test)
        for (int f = 1; f < monat; ++f) {
            z.mLohnkonto[f].Lohnsteuertage = 30;
            z.mLohnkonto[f].BemessungLohnsteuerLfd = 2048.25;
            z.mLohnkonto[f].LohnsteuerLfd = 378.44;
            // This is the tax the re-rolled amount is compared with; a test that wants another
            // difference changes it here and not in the account.
            z.mLohnsteuerBisher[f] = 378.44;
            gitter.Zellen[f][1] = QStringLiteral("2.048,25");
            gitter.Zellen[f][3] = QStringLiteral("378,44");
        }
    }
    LohnlaufZustand z;
    Aufrollgruende g;
    Aufrollgitter gitter;
    AbrechnungDiensteLeer d{2};
};

} // namespace

TEST_F(AufrollungTest, FreibetragsbescheidRueckwirkend)
{
    z.mFreibetragsbescheid = 100;
    g.chkFreibetragsbescheid = true;
    ASSERT_TRUE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    // each of months 1 to 3: 2,048.25 - 100 = 1,948.25; x 12 = 23,379 - 192 = 23,187;
    // (23,187 - 11,000) x 5,110 / 14,000 = 4,448.255 - 345 = 4,103.255; / 12 = 341.94
    for (int f = 1; f <= 3; ++f) {
        EXPECT_DOUBLE_EQ(z.mAufrollBemessung[f], 1948.25);
        EXPECT_DOUBLE_EQ(z.mAufrollFreibetrag[f], 100);
        // The quotient is 341.9379, and the comparison allows only a few units in the last place,
        // so the result must already be rounded to cents.
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[f], 341.94);
        EXPECT_EQ(gitter.Zellen[f][5], QStringLiteral("36,50"));  // 378.44 - 341.94
    }
    // The current month collects the sum of the earlier differences: 3 x 36.50.
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 109.50);
    EXPECT_EQ(gitter.lblLohnsteuerAufrollung, QStringLiteral("109,50 "));
    EXPECT_EQ(gitter.Zellen[13][5], QStringLiteral("109,50"));
    EXPECT_TRUE(gitter.Zellen[4][1].isEmpty());
}

TEST_F(AufrollungTest, OhneGrundWirdGeleert)
{
    // Leftovers of a previous run: without a reason the call still succeeds, but must clear the
    // sum and the difference column while column 1 keeps the settled base.
    z.Monat().LohnsteuerAufrollung = 55;
    gitter.Zellen[2][5] = QStringLiteral("1,00");
    ASSERT_TRUE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 0);
    EXPECT_TRUE(gitter.Zellen[2][5].isEmpty());
    EXPECT_EQ(gitter.Zellen[2][1], QStringLiteral("2.048,25"));
}

TEST_F(AufrollungTest, MonatOhneLohnsteuertageUebersprungen)
{
    z.mLohnkonto[2].Lohnsteuertage = 0;
    // This reason recomputes with unchanged data: 24,579 - 192 = 24,387; (24,387 - 11,000) x 5,110
    // / 14,000 - 345 = 4,541.255; / 12 = 378.44, the settled tax again.
    g.chkLstNeuberechnungOhneStammdatenAenderungen = true;
    ASSERT_TRUE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    // same tariff, same base: nothing to re-roll
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 0);
    EXPECT_TRUE(gitter.Zellen[2][4].isEmpty());
    EXPECT_EQ(gitter.Zellen[1][4], QStringLiteral("378,44"));
}

TEST_F(AufrollungTest, PendlerpauschaleImJuli2008Abgelehnt)
{
    // With August as the current month, July lies among the months to be re-rolled.
    jahr(2008, 8);
    z.mPendlerfreibetrag = 113;
    g.chkPendlerfreibetrag = true;
    EXPECT_FALSE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    // The refused call also resets the reason in the caller's g.
    EXPECT_FALSE(g.chkPendlerfreibetrag);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral(
        "Eine Aufrollung der Pendlerpauschale ist im Jahr 2008 aufgrund der Änderungen im Juli 2008 nicht möglich")));
}

TEST_F(AufrollungTest, PendlerpauschaleUmgerechnet)
{
    jahr(2004, 3);
    // The function gets no state, so the year reaches it only through what jahr has set; the
    // second argument is the month converted for, and within 2004 it changes the result.
    EXPECT_DOUBLE_EQ(PendlerpauschaleUmrechnen(113, 3), 70);
    EXPECT_DOUBLE_EQ(PendlerpauschaleUmrechnen(113, 8), 81);
    jahr(2008, 3);
    EXPECT_DOUBLE_EQ(PendlerpauschaleUmrechnen(281, 3), 244.25);
    EXPECT_DOUBLE_EQ(PendlerpauschaleUmrechnen(100, 3), 100);
    jahr(2008, 7);
    EXPECT_DOUBLE_EQ(PendlerpauschaleUmrechnen(281, 7), 281);
}

// The church contribution takes the current month into the re-roll: it is computed in the re-roll
// mode (no levies, no slip) and its row is emptied again at the end.
TEST_F(AufrollungTest, KircheMitLaufendemMonat)
{
    LohnkontoMonat& april = z.Monat();
    // jahr fills only the months before the current one, so April needs its own days and base.
    april.Lohnsteuertage = 30;
    april.BruttoLfd = 2048.25;
    april.BemessungLohnsteuerLfd = 2048.25;
    z.mLohnsteuerAbziehen = 1;
    z.mKirchenbeitrag = 120;  // 10.00 a month
    g.chkKircheGewerkschaft = true;
    ASSERT_TRUE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    // Nothing set this entry beforehand: the call itself computes April's tax, still on the full
    // 2,048.25, to have something to compare with.
    EXPECT_DOUBLE_EQ(z.mLohnsteuerBisher[4], 378.44);
    // months 1 to 4: 2,048.25 - 10 = 2,038.25; x 12 = 24,459 - 192 = 24,267;
    // (24,267 - 11,000) x 5,110 / 14,000 = 4,842.455 - 345 = 4,497.455; / 12 = 374.79; 3.65 each
    for (int f = 1; f <= 4; ++f)
        EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[f], 374.79) << f;
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 14.60);
    EXPECT_TRUE(gitter.Zellen[4][5].isEmpty());
    EXPECT_EQ(z.mAufrollungLaeuft, 0);
    EXPECT_DOUBLE_EQ(z.mDGKostenLfd, 0);
}

// A difference of one cent in favour of the settled tax counts as none.
TEST_F(AufrollungTest, EinCentDifferenzZaehltNicht)
{
    // Recomputing gives 378.44, one cent less than this; the settled 378.45 is then kept as the
    // re-rolled tax, so the sum stays 0.
    z.mLohnsteuerBisher[1] = 378.45;
    g.chkLstNeuberechnungOhneStammdatenAenderungen = true;
    ASSERT_TRUE(LohnsteuerAufrollen(z, g, gitter, d, 2));
    EXPECT_DOUBLE_EQ(z.mLohnsteuerAufgerollt[1], 378.45);
    EXPECT_DOUBLE_EQ(z.mAufrollBemessung[1], 2048.25);  // the settled base of column 1
    EXPECT_DOUBLE_EQ(z.Monat().LohnsteuerAufrollung, 0);
}
