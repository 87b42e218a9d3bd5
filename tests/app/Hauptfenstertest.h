#pragma once
// The main window on the sample folder of 2010, as the tests of the main window and of the windows
// its entries open start from: a station, a user with every right, the local working directory.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/frmInhalt.h"

#include <QColor>

namespace orvtest {

class HauptfensterTest : public OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        basHardwareinformationen::UnterverzeichnisseAnlegen(arbeitsverzeichnis());
        gComputername = QStringLiteral("STATION1");
        gFarbtabelle = {QColor(192, 255, 255), QColor(255, 224, 192), QColor(192, 255, 192), QColor(255, 255, 192)};
        gProgrammjahr = 2010;
        gProgrammversion = QStringLiteral("2010.3.1");
        gHoheAufloesung = -1;
        gHoechstbetrag = 999999;  // as the start sets it
        gDruckername = QStringLiteral("Laser");
        gBenutzer = 1;
        gBenutzerName[1] = QStringLiteral("Chefin");
        gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
        gArbeitsverzeichnisse.fill(QStringLiteral("#########"));
        gArbeitsverzeichnisse[0] = QStringLiteral("Lokal#") + arbeitsverzeichnis() + QStringLiteral("#1#1#1#####");
        gFestplatteGemessen = 0;
    }
    void TearDown() override
    {
        frmInhalt::schliessen();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }

    // Shows the main window and runs its first activation (no login window: the last user of the
    // working directory); with `fensterRegistrieren` the program's windows are registered after it.
    frmInhalt* hauptfensterOeffnen(bool fensterRegistrieren = true)
    {
        frmInhalt* f = frmInhalt::zeigen();
        EXPECT_TRUE(f->ersteAktivierung()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
        if (fensterRegistrieren)
            FensterRegistrieren();
        return f;
    }
};

} // namespace orvtest
