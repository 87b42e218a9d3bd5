// The one list of the program's windows.
#include "OrvTest.h"
#include "app/Fensterliste.h"
#include "app/Formulare/Fensterverwaltung.h"
#include "app/Formulare/frmStaatentabelle.h"
#include "platform/FlexGrid.h"

namespace {

class FensterlisteTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(FensterlisteTest, TheCountryPickerIsRegisteredWithTheStatutoryCountryNames)
{
    EXPECT_FALSE(Fensterverwaltung::Vorhanden(QStringLiteral("frmStaatentabelle")));
    FensterRegistrieren();
    auto* f = qobject_cast<frmStaatentabelle*>(Fensterverwaltung::Laden(QStringLiteral("frmStaatentabelle")));
    ASSERT_NE(f, nullptr);
    auto* grid = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrStaaten"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(2, 1), QString::fromUtf8("Österreich"));
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
    Fensterverwaltung::Entladen(QStringLiteral("frmStaatentabelle"));
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmStaatentabelle")), nullptr);
}

} // namespace
