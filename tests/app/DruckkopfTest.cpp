// The prints read the main window's firm field through the registration the start makes: shown
// or hidden, and the firm it holds, as the page header of the standard print start shows it.
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "app/Hauptmenue.h"
#include "Grundlagen/basKontext.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/basFirmenstammdaten.h"
#include "print/basDrucker.h"

namespace {

class DruckkopfTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        frmInhalt::schliessen();
        Fensterverwaltung::Zuruecksetzen();
        basDrucker::BetriebsfeldQuelleSetzen({});
        gFirmenname.fill(QString());
        OrvTest::TearDown();
    }
};

TEST_F(DruckkopfTest, ThePageHeaderFollowsTheMainWindowsFirmField)
{
    basStart::SchichtenVerbinden();
    EXPECT_FALSE(basDrucker::BetriebsfeldLesen().sichtbar);  // no main window yet
    gOrdner = 3;
    gBetrieb = 2;
    gFirmenname[2] = QStringLiteral("Muster Handel KG");
    frmInhalt* f = frmInhalt::zeigen();
    f->txtBetrieb()->setText(QStringLiteral("2"));
    Hauptmenue::Zustand z;
    z.betriebSichtbar = true;
    f->ZustandAnwenden(z);
    EXPECT_TRUE(basDrucker::BetriebsfeldLesen().sichtbar);
    EXPECT_EQ(basDrucker::BetriebsfeldLesen().wert, 2);
    EXPECT_EQ(basDrucker::Kopfzeile(), QStringLiteral("Ordner: 3, Betrieb: 2, Muster Handel KG"));
    z.betriebSichtbar = false;
    f->ZustandAnwenden(z);
    EXPECT_FALSE(basDrucker::BetriebsfeldLesen().sichtbar);
    EXPECT_EQ(basDrucker::Kopfzeile(), QStringLiteral("Ordner: 3, Muster Handel KG"));
}

} // namespace
