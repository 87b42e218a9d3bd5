// "&Laufend" - "L&ohnkonto" comes alive once the window list is registered and opens the
// payroll-account window as a child of the main window.
#include "Hauptfenstertest.h"

#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "Testdatenbanken.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class LohnkontoMenueTest : public orvtest::HauptfensterTest {};

TEST_F(LohnkontoMenueTest, MenueOeffnetDasLohnkonto)
{
    // Opened first without the login window, as by the last user of the working directory.
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    QAction* eintrag = f->findChild<QAction*>(QStringLiteral("mnuLaufend(%1)").arg(Hauptmenue::Laufend::Lohnkonto));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("L&ohnkonto"));
    EXPECT_EQ(eintrag->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QWidget* fenster = Fensterverwaltung::Geladen(QStringLiteral("frmLohnkonto"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Lohnkonten-Monitorwiedergabe"));
    ASSERT_EQ(f->Bereich()->subWindowList().size(), 1);
    EXPECT_EQ(f->Bereich()->subWindowList()[0]->widget(), fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
