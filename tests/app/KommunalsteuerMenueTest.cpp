// "&Monatsabschluss" → "&Kommunalsteuer, UBahn-Abgabe  (bis 15.)", "&Jahresabschluss" →
// "K&ommunalsteuererklärung" and "Dienstgeberabgabeerklärung (&U-Bahn-Steuer)" on the sample folder:
// each entry is enabled and opens its window, the municipal tax window in the open mode of its entry.
#include "Hauptfenstertest.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "monthend/Fenster/frmGemeinde.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace {

class KommunalsteuerMenueTest : public orvtest::HauptfensterTest {};

TEST_F(KommunalsteuerMenueTest, DreiEintraegeOeffnenIhreFenster)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    struct Fall {
        const char* menue;
        int index;
        const char* fenster;
        int modus;
    };
    const Fall faelle[] = {
        {"mnuMonatsabschluß", Hauptmenue::Monatsabschluss::Kommunalsteuer, "frmGemeinde", 0},
        {"mnuJahresabschluß", Hauptmenue::Jahresabschluss::Kommunalsteuererklaerung, "frmGemeinde", 1},
        {"mnuJahresabschluß", Hauptmenue::Jahresabschluss::Dienstgeberabgabeerklaerung, "frmDienstgeberabgabeerklärung", -1},
    };
    for (const Fall& fall : faelle) {
        QAction* eintrag = f->findChild<QAction*>(QString::fromUtf8(fall.menue) + QStringLiteral("(%1)").arg(fall.index));
        ASSERT_NE(eintrag, nullptr) << fall.fenster;
        ASSERT_TRUE(eintrag->isEnabled()) << fall.fenster;
        eintrag->trigger();
        QApplication::processEvents();
        QPointer<QWidget> w = Fensterverwaltung::Geladen(QString::fromUtf8(fall.fenster));
        ASSERT_TRUE(w) << fall.fenster;
        EXPECT_TRUE(w->isVisible());
        if (fall.modus >= 0) {
            auto* g = qobject_cast<frmGemeinde*>(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->Oeffnungsmodus(), fall.modus);
        }
        w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
