// The printer list of a station and its preselection.
#include "AdminTestbasis.h"

#include "admin/Druckereinstellung.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"

using namespace Druckereinstellung;

TEST(DruckereinstellungVorauswahl, GespeicherterOhneRuecksichtAufGrossschreibungSonstStandard)
{
    const QStringList liste{QStringLiteral("Orv-PDF"), QStringLiteral("Listendrucker"), QStringLiteral("Buero")};
    // The result is an index into the list. The saved printer wins over the default (1, not 2). If
    // it is no longer in the list the default is looked up, also without regard to case, and -1
    // means that neither was found.
    EXPECT_EQ(Vorauswahl(liste, QStringLiteral("LISTENDRUCKER"), QStringLiteral("Buero")), 1);
    EXPECT_EQ(Vorauswahl(liste, QStringLiteral("Abgebaut"), QStringLiteral("buero")), 2);
    EXPECT_EQ(Vorauswahl(liste, QString(), QStringLiteral("Keiner")), -1);
}

class DruckereinstellungTest : public admintest::AdminTest {};

// With "PrinterTerminalBug" 1 a printer whose paper size reads 0 is not offered.
TEST_F(DruckereinstellungTest, TerminaldruckerNurOhneTerminalschalter)
{
    // The destructor removes the test printer however the test is left, so later tests do not find
    // it in their lists.
    struct Abmelden {
        ~Abmelden() { druck::Druckgeraete::TestgeraeteAbmelden(); }
    } abmelden;
    druck::Seitenformat ohne;
    ohne.papierformat = 0;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Terminaldrucker"), ohne);
    // The section must be set before the switch is saved and the list is read, since both use it.
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    EXPECT_TRUE(Druckerliste().contains(QStringLiteral("Terminaldrucker")));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("PrinterTerminalBug"),
                                      QStringLiteral("1"));
    EXPECT_FALSE(Druckerliste().contains(QStringLiteral("Terminaldrucker")));
}
