// The delete of a company as the running program connects it: the folder's write lock and the
// firm-data counters of the station files, and the folder opened anew afterwards with company 1
// current, though the user worked in the deleted company.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenloeschung.h"

namespace {

class FirmenloeschungAblaufTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gComputername = QStringLiteral("STATION-A");
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        gProgrammjahr = 2010;
        gOrdner = 7;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = 'Erste', \"PLZ\" = '1010' WHERE \"ID\" = 1"));
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = 'Irrtum', \"PLZ\" = '1020' WHERE \"ID\" = 2"));
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = 2, \"Krankenkassen\" = '1*11*A1***#2*12*B2***#' "
                                         "WHERE \"ID\" = 1"));
        }
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        basStart::SchichtenVerbinden();
    }
    void TearDown() override
    {
        Firmenloeschung::DiensteRegistrieren({});
        OrvTest::TearDown();
    }
};

TEST_F(FirmenloeschungAblaufTest, NachDemLoeschenIstBetrieb1AktuellUndDerBetriebLeer)
{
    ASSERT_EQ(gBetrieb, 2);
    ASSERT_EQ(gFirmenname[2], QStringLiteral("Irrtum"));
    const Firmenloeschung::Ergebnis e = Firmenloeschung::BetriebLoeschen(2);
    ASSERT_TRUE(e.geloescht()) << e.meldung.toStdString();
    EXPECT_EQ(gKrankenkassenliste, QStringLiteral("1*11*A1***#"));
    Firmenloeschung::OrdnerNeuOeffnen();
    EXPECT_EQ(gBetrieb, 1);
    EXPECT_EQ(gFirmenname[2], QString());
    EXPECT_EQ(gFirmaPLZ[2], QString());
    EXPECT_EQ(gKrankenkassenliste, QStringLiteral("1*11*A1***#"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

} // namespace
