// The times window's stores as the start connects them: the folder's write lock and the change
// counters, so that another station working in the folder reloads the firm options and the
// employee's entitlements before it next opens a window.
#include "OrvTest.h"

#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "app/Nachladen.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/Zeitenvorgaben.h"
#include "masterdata/basStammdaten.h"

namespace {

class ZeitenStationenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gComputername = QStringLiteral("STATION-A");
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(ZeitenStationenTest, AndereStationLaedtDieOptionNach)
{
    ASSERT_NE(gBetrieb, 0);
    const QString geladen = gFirmenEinstellungen[gBetrieb];
    ASSERT_TRUE(Zeitenvorgaben::VorgabeSpeichern(gBetrieb, Zeitenvorgaben::Kostentraeger, true));
    EXPECT_EQ(gOrdnerSperreAktiv, 0) << "die Sperre ist wieder frei";
    // The other station still holds the text it loaded; the raised counter brings the stored one.
    gFirmenEinstellungen[gBetrieb] = geladen;
    basStart::AenderungenNachladen();
    EXPECT_EQ(gFirmenEinstellungen[gBetrieb].mid(34, 1), QStringLiteral("1"));
}

TEST_F(ZeitenStationenTest, AndereStationLaedtDieAnspruecheNach)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Ansprüche\" = '1<>' WHERE \"DNNummer\" = 9900"));
        basStammdaten::StammdatenEinlesen(db);
    }
    const int16_t andereStation = gZaehlerStammdaten;
    Ansprueche::Eingabe e;
    e.beschaeftigungNummer = 1;
    e.jahr = QStringLiteral("2010");
    e.krankheit = 30;
    e.urlaub = 25;
    ASSERT_TRUE(Ansprueche::AnspruecheSpeichern(9900, e, {}, 2010));
    basStammdaten::DNDatenEntpacken(9900);
    EXPECT_EQ(gDNAnsprueche, QStringLiteral("1<2010<3000<0<0<2500<0<0<>")) << "diese Station sofort";
    // The other station's index is as it was until its counter differs.
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = 'Andere' WHERE \"DNNummer\" = 9900"));
    }
    gZaehlerStammdaten = andereStation;
    basStart::AenderungenNachladen();
    EXPECT_EQ(gDNZuname[9900], QStringLiteral("Andere")) << "der Index wurde neu gelesen";
}

} // namespace
