// The one list of the program's windows.
#include "OrvTest.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/frmStaatentabelle.h"
#include "platform/FlexGrid.h"
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"

namespace {

// Drives the window registry by window name alone: FensterRegistrieren fills it, Vorhanden asks
// for a name, Laden hands out the window and Entladen takes it away again. The registry is shared
// by the whole process, so the fixture empties it around each test and each test registers the
// windows itself. Two of the tests also build databases in the test's working directory and set
// global values before they load the window whose title or check depends on them.
class FensterlisteTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the registry is emptied while the base fixture's surroundings
        // still stand.
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(FensterlisteTest, TheCountryPickerIsRegisteredWithTheStatutoryCountryNames)
{
    EXPECT_FALSE(Fensterverwaltung::Vorhanden(QStringLiteral("frmStaatentabelle")));
    FensterRegistrieren();
    // The cast gives null for a missing window and for one of another class, so the assertion
    // below covers both.
    auto* f = qobject_cast<frmStaatentabelle*>(Fensterverwaltung::Laden(QStringLiteral("frmStaatentabelle")));
    ASSERT_NE(f, nullptr);
    auto* grid = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrStaaten"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(2, 1), QString::fromUtf8("Österreich"));
    // Exactly one: registering the other windows must not load them, or the count would be higher.
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
    Fensterverwaltung::Entladen(QStringLiteral("frmStaatentabelle"));
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmStaatentabelle")), nullptr);
}

} // namespace

namespace {

TEST_F(FensterlisteTest, TheFolderWindowIsRegisteredAndOpensInTheModeHandedToIt)
{
    FensterRegistrieren();
    ASSERT_TRUE(Fensterverwaltung::Vorhanden(QStringLiteral("frmOrdner")));
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    // Not the compulsory login, which would ask before it closes.
    gOhneSchutzwort = 1;
    gOeffnungsmodus = 0;
    QWidget* f = Fensterverwaltung::Laden(QStringLiteral("frmOrdner"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Anmeldung"));
    // Unloaded between the two modes, so that the second Laden cannot hand back the window titled
    // for mode 0.
    Fensterverwaltung::Entladen(QStringLiteral("frmOrdner"));
    gOeffnungsmodus = 1;
    gAngemeldet = 1;
    f = Fensterverwaltung::Laden(QStringLiteral("frmOrdner"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Ordner, Drucker, Daten rückholen"));
    Fensterverwaltung::Entladen(QStringLiteral("frmOrdner"));
}

} // namespace

namespace {

// The employee window is registered with its pre-check: without a workplace in the folder it
// refuses with its message; with one it opens.
TEST_F(FensterlisteTest, TheEmployeeWindowNeedsAWorkplace)
{
    FensterRegistrieren();
    basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    gComputername = QStringLiteral("STATION-A");
    gProgrammjahr = 2010;
    basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    const QString name = QStringLiteral("frmStammdaten");
    ASSERT_TRUE(Fensterverwaltung::Vorhanden(name));
    // The check is fetched apart from the window. Laden does not apply it: the window comes up
    // below although there is no workplace yet, so whoever opens it must run the check and heed
    // the answer.
    const Fensterverwaltung::Vorpruefung pruefung = Fensterverwaltung::VorpruefungVon(name);
    ASSERT_TRUE(pruefung);
    QWidget* f = Fensterverwaltung::Laden(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dienstnehmer-Stammdaten"));
    QString meldung;
    EXPECT_FALSE(pruefung(f, meldung));
    EXPECT_TRUE(meldung.startsWith(QString::fromUtf8("Bevor Sie Dienstnehmerstammdaten erfassen können")));
    Fensterverwaltung::Entladen(name);
    {
        // The inner block closes this connection before the window is loaded again.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\") VALUES (?, ?)"),
                      {QStringLiteral("3100"), QString::fromUtf8("St. Pölten")});
    }
    f = Fensterverwaltung::Laden(name);
    ASSERT_NE(f, nullptr);
    // Without clearing, the refusal's text would still be there and the emptiness check below
    // would fail.
    meldung.clear();
    EXPECT_TRUE(pruefung(f, meldung));
    EXPECT_TRUE(meldung.isEmpty());
    Fensterverwaltung::Entladen(name);
}

} // namespace
