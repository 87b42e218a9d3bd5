// The union-dues window through its controls: the tabs change list, hint and printed title; the
// options; the whole enterprise lists every firm; the print on paper and a refused print start.
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basStartWerte.h"
#include "monthend/Fenster/frmGewerkschaftBRU.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Runs the window frmGewerkschaftBRU the way a user does and checks what its controls, its grid
// and its print job show. SetUp stores three payroll rows and registers the window and a test
// printer; each test then calls oeffnen, which fills m_f. The helpers k, liste and hinweis read
// through m_f, so they need that call first. The expected amounts in the tests are those of the
// three rows, so changing a row there changes the expectations here.
QString U(const char* s) { return QString::fromUtf8(s); }

class frmGewerkschaftBRUTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmGewerkschaftBRU"), [] { return new frmGewerkschaftBRU; });
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        // Carries an amount for two lists: 12.5 for the first tab and 3 for the second. It names
        // no firm and is listed under firm 1.
        zeileAnlegen({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("Gewerkschaft"), 12.5}, {QStringLiteral("BRU"), 3}});
        // The row of firm 2; with group 100 it is the one that stays under optAngestellte.
        zeileAnlegen({{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Betrieb"), 2}, {QStringLiteral("Gewerkschaft"), 7},
                      {QStringLiteral("DNGruppe"), 100}});
        // No union or BRU amount, so this employee shows up only on the third tab, with the 25 of
        // EinbehaltBetrag5.
        zeileAnlegen({{QStringLiteral("DNNummer"), 3}, {QStringLiteral("Lohnarten"), QStringLiteral("303*100**#")},
                      {QStringLiteral("EinbehaltText5"), U("Zlg. § 3/15a")}, {QStringLiteral("EinbehaltBetrag5"), 25}});
    }
    void TearDown() override
    {
        if (m_f)
            m_f->close();
        QApplication::processEvents();
        // processEvents alone does not run deferred deletes outside an event loop, so they are
        // sent by hand, before the window registry and the printers are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::TestgeraeteAbmelden();
        gDruckername.clear();
        BruttoNettoTest::TearDown();
    }
    frmGewerkschaftBRU* oeffnen()
    {
        // The cast gives null when no window of this type comes back, which the ASSERT_TRUE in the
        // tests catches.
        m_f = qobject_cast<frmGewerkschaftBRU*>(Fensterverwaltung::Zeigen(QStringLiteral("frmGewerkschaftBRU")));
        if (m_f) {
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        return m_f;
    }
    template <typename T>
    T* k(const char* name) const
    {
        T* w = m_f->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Amount and firm of every row, the sum row last.
    QStringList liste() const
    {
        const vb::FlexGrid* g = k<vb::FlexGrid>("fgr");
        QStringList r;
        // Row 0 holds the headings. Column 1 is blank for an employee, so a row reads "|12,50|1",
        // while the sum row reads "SUMME|19,50|" with no firm.
        for (int i = 1; i < g->Rows(); ++i)
            r << g->TextMatrix(i, 1).trimmed().left(5) + u'|' + g->TextMatrix(i, 2) + u'|' + g->TextMatrix(i, 3);
        return r;
    }
    QString hinweis() const { return k<QTextEdit>("txtKommentar")->toPlainText(); }
    // A QPointer turns null when the window is deleted, so TearDown can test it before closing.
    QPointer<frmGewerkschaftBRU> m_f;
};

TEST_F(frmGewerkschaftBRUTest, ReiterUndOptionen)
{
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(m_f->windowTitle(), U("Gewerkschafts- und BRU-Listen, Zahlungen Zukunftssicherung"));
    EXPECT_EQ(liste(), (QStringList{"|12,50|1", "|7,00|2", "SUMME|19,50|"}));  // the whole enterprise: both firms
    EXPECT_EQ(k<vb::FlexGrid>("fgr")->TextMatrix(3, 4), QStringLiteral("11000"));
    EXPECT_TRUE(hinweis().startsWith(U("Im aktuellen Monat wurden Gewerkschaftsbeiträge"))) << hinweis().toStdString();

    auto* tab = k<QTabWidget>("tabGB");
    tab->setCurrentIndex(1);
    EXPECT_EQ(liste(), (QStringList{"|3,00|1", "SUMME|3,00|"}));
    EXPECT_TRUE(hinweis().startsWith(U("Im aktuellen Monat wurde Betriebsratsumlage"))) << hinweis().toStdString();
    tab->setCurrentIndex(2);
    EXPECT_EQ(liste(), (QStringList{"|25,00|1", "SUMME|25,00|"}));
    EXPECT_TRUE(hinweis().startsWith(U("Hier werden alle Dienstnehmer angezeigt"))) << hinweis().toStdString();
    EXPECT_EQ(m_f->Liste(), Gewerkschaftslisten::Liste::Zukunftssicherung);

    tab->setCurrentIndex(0);
    // Only employee 2 is left, so the sum falls from 19,50 to 7,00; the option below leaves
    // employee 1 with 12,50.
    k<QRadioButton>("optAngestellte")->click();
    EXPECT_EQ(liste(), (QStringList{"|7,00|2", "SUMME|7,00|"}));
    k<QRadioButton>("optArbeiter")->click();
    EXPECT_EQ(liste(), (QStringList{"|12,50|1", "SUMME|12,50|"}));
}

TEST_F(frmGewerkschaftBRUTest, DruckMitTitelUndVerweigerterStart)
{
    ASSERT_TRUE(oeffnen());
    k<QTabWidget>("tabGB")->setCurrentIndex(1);
    k<QRadioButton>("optArbeiter")->click();
    auto* drucken = k<QPushButton>("cmdDrucken");
    drucken->click();
    const druck::Druckauftrag& a = k<Drucker>("dru")->Auftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    // The title is put together from the chosen tab, the month and year, and the chosen option.
    EXPECT_NE(a.seiten[0].textSuchen(QStringLiteral("Betriebsratsumlagen Monat: 5 Jahr: 2010, Arbeiter")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(QStringLiteral("SUMME")), nullptr);
    EXPECT_TRUE(drucken->isEnabled());

    // No printer: the print start's message, and the button can be used again.
    gDruckername.clear();
    druck::Druckgeraete::TestgeraeteAbmelden();
    drucken->click();
    // The messages are not emptied in this test, so a count of 1 also shows that the first print
    // raised none.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Sie haben keinen Drucker installiert")));
    EXPECT_TRUE(drucken->isEnabled());
}

} // namespace
