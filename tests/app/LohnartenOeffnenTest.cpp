// "&Lohnarten, Lohnartenschlüssel" opens the registered pay-type window; a user barred from fixing
// pay types (position 3 of the rights) never gets it, neither through the entry nor through a path
// that opens the window by name.
#include "OrvTest.h"

#include "app/Fensterliste.h"
#include "app/Formulare/Fensterverwaltung.h"
#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "data/basFirmenstammdaten.h"

#include <QTabWidget>

namespace {

class LohnartenOeffnenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gArbeitsverzeichnis = arbeitsverzeichnis();
        gAngemeldet = 1;
        gBenutzer = 1;
        gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
        gOrdner = 1;
        gBetrieb = 0;
        gAbrechnungsjahr = 2010;
        gProgrammjahr = 2010;
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(LohnartenOeffnenTest, DerMenueeintragOeffnetDasFenster)
{
    ASSERT_TRUE(Hauptmenue::Erreichbar(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten));
    Hauptmenue::MenueGewaehlt(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten);
    QWidget* f = Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Lohnarten");
    EXPECT_EQ(f->findChild<QTabWidget*>(QStringLiteral("tabLohnarten"))->count(), 4);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(LohnartenOeffnenTest, OhneRechtAufPosition3KeinFenster)
{
    gBenutzerEinstellungen[1] = QStringLiteral("0010000000");
    // The entry is greyed and does nothing.
    EXPECT_FALSE(Hauptmenue::Erreichbar(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten));
    Hauptmenue::MenueGewaehlt(Hauptmenue::kNeubeginn, Hauptmenue::Neubeginn::Lohnarten);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmLohnarten")), nullptr);
    // The window's own check refuses wherever it is opened from.
    const auto pruefung = Fensterverwaltung::VorpruefungVon(QStringLiteral("frmLohnarten"));
    ASSERT_TRUE(pruefung);
    QString meldung;
    EXPECT_FALSE(pruefung(nullptr, meldung));
    EXPECT_EQ(meldung, "Sie sind nicht berechtigt, Lohnarten festzulegen.");
}

} // namespace
