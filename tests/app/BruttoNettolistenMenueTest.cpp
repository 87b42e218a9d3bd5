// "&Monatsabschluss" → "Br&utto- und Nettolisten" end to end on the sample folder: two employees
// copied from a sample, their month stored by the payroll run; the user opens the window from the
// menu, visits every tab and prints the current payments into a PDF file, whose text shows the
// title and the net total.
#include "Hauptfenstertest.h"
#include "GespeicherterMonat.h"
#include "Testdienstnehmer.h"
#include "../print/Druckliste.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "print/basDrucker.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Stores one month each for two employees, triggers the menu entry, walks through the window's
// tabs and prints from the first one. The same total is checked twice, in the grid and in the text
// extracted from the PDF, so a fault in either display or print shows up. The printer set-up hook,
// the run-on setting and the test devices are set through static calls and outlive a test object,
// which is why TearDown puts them back before the base class cleans up.
class BruttoNettolistenMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        HauptfensterTest::TearDown();
    }
    // Number 1 gets the name "Erster", which the grid check on row 1 relies on; any other number
    // gets "Zweiter".
    void dienstnehmerMitMonat(int dn, double brutto)
    {
        const QString name = dn == 1 ? QStringLiteral("Erster") : QStringLiteral("Zweiter");
        ASSERT_TRUE(orvtest::MonatSpeichern({dn, name, brutto, brutto, std::nullopt}))
            << m_meldungen->texte().join(u'|').toStdString();
    }
};

TEST_F(BruttoNettolistenMenueTest, ReiterBesuchenUndLaufendeAbrechnungenDrucken)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    dienstnehmerMitMonat(1, 2000);
    dienstnehmerMitMonat(2, 1500.5);
    // The test printer is registered first, then chosen by its name, both before the window opens.
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    frmDrucke::NachlaufSetzen(0);

    QAction* eintrag =
        f->findChild<QAction*>(QStringLiteral("mnuMonatsabschluß(%1)").arg(Hauptmenue::Monatsabschluss::BruttoNettolisten));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("Br&utto- und Nettolisten"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    // A QPointer turns null if the window is destroyed, so a later check would not touch a
    // dangling pointer.
    QPointer<QWidget> fenster = Fensterverwaltung::Geladen(QStringLiteral("frmBruttoNettolisten"));
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    auto* bn = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrBN"));
    ASSERT_TRUE(bn);
    ASSERT_EQ(bn->Rows(), 4);
    EXPECT_TRUE(bn->TextMatrix(1, 0).startsWith(QStringLiteral("0001 Erster")));
    // Row 0 holds the headings, rows 1 and 2 the employees, row 3 the total: 2000 + 1500.5 gives
    // "3.500,50".
    EXPECT_EQ(bn->TextMatrix(3, 10), QStringLiteral("3.500,50"));

    auto* tab = fenster->findChild<QTabWidget*>(QStringLiteral("tabBN"));
    // Index 0 is left out here and selected after the loop, so printing starts from the first tab.
    for (int i = 1; i < 8; ++i) {
        tab->setCurrentIndex(i);
        QApplication::processEvents();
    }
    tab->setCurrentIndex(0);
    QApplication::processEvents();

    const QString pdf = aussen(QStringLiteral("BruttoNetto.pdf"));
    // The path is captured by value because the hook stays installed until TearDown, after this
    // function's locals are gone.
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below; the test needs
    // pdftotext on the search path.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // the PDF's text keeps one of the title's two blanks before "Monat:"
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Brutto- und Nettoliste laufender Abrechnungen +Monat: %1 Jahr: 2010").arg(gAbrechnungsmonat))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3.500,50"))) << text.toStdString();
    // One message box anywhere in the run, even a harmless notice, fails the test.
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
