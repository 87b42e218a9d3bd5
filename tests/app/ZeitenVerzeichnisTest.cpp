// The times window's "&Verzeichnis ändern" on the cost-unit output page with the real directory
// chooser: the window is its caller 3, a directory of 60 characters or more is refused, a chosen
// one lands in the page's directory box and the window and its button are usable again.
#include "Dateien.h"
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/Verzeichnisauswahl.h"
#include "app/basOrdnerOeffnen.h"
#include "masterdata/Ansprueche.h"
#include "masterdata/Zeitenvorgaben.h"
#include "platform/Pfade.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

class ZeitenVerzeichnisTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gOrdner = 1;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Export"))));
        Pfade::LaufwerkstabelleSetzen({{QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte}});
        gLaufwerke[0] = QStringLiteral("C3 ");
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        Pfade::LaufwerkstabelleZuruecksetzen();
        OrvTest::TearDown();
    }
};

TEST_F(ZeitenVerzeichnisTest, LangesVerzeichnisAbgelehntGewaehltesInDieAusgabeseite)
{
    QWidget* zeiten = Fensterverwaltung::Zeigen(QStringLiteral("frmZeiten"));
    ASSERT_NE(zeiten, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(gVerzeichnisAufrufer, 3) << "beim Laden gesetzt";
    // The page as with cost units switched on, on its output tab.
    auto* tab = zeiten->findChild<QTabWidget*>(QStringLiteral("tabZeiten"));
    tab->setTabEnabled(3, true);
    tab->setCurrentIndex(3);
    zeiten->findChild<QTabWidget*>(QStringLiteral("tabKostenträger"))->setCurrentIndex(3);
    QApplication::processEvents();
    auto* knopf = zeiten->findChild<QPushButton*>(QStringLiteral("cmdLaufwerkVerzeichnis"));
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    QApplication::processEvents();
    QWidget* wahl = Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis"));
    ASSERT_NE(wahl, nullptr);
    EXPECT_FALSE(zeiten->isEnabled());
    auto* txt = wahl->findChild<OrvTextBox*>(QStringLiteral("txt"));
    ASSERT_NE(txt, nullptr);
    txt->setText(QStringLiteral("/") + QString(60, u'a'));
    m_meldungen->antworte(vb::vbOK);
    wahl->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(Verzeichnisauswahl::kZuLang)));
    ASSERT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis")), nullptr) << "bleibt offen";
    const QString export_ = pfad(QStringLiteral("Export/"));
    txt->setText(export_);
    wahl->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QApplication::processEvents();
    EXPECT_EQ(zeiten->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->txtText(), export_);
    EXPECT_TRUE(zeiten->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());
}

} // namespace
