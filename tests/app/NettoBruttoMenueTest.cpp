// "&Sonstiges" → "Netto- / Bruttoberechnung" from the main window, as a user goes: the entry opens
// the window inside a main window of 1024 x 720, a net of 1.500,00 typed, the tab
// "&Bruttoermittlung" shows the result sheet, "&Drucken" prints it into a PDF that reads back.
// With ORV_BILDSCHIRMFOTO set, the main window is saved as a picture to that path.
#include "Hauptfenstertest.h"
#include "../print/Druckertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "payroll/Fenster/frmNettoBrutto.h"
#include "print/Drucker.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class NettoBruttoMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        druck::Druckgeraete::TestgeraeteAbmelden();
        orvtest::HauptfensterTest::TearDown();
    }
};

TEST_F(NettoBruttoMenueTest, SonstigesNettoBruttoberechnungBisZumDruck)
{
    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    h->resize(1024, 720);
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    QAction* eintrag = h->findChild<QAction*>(QStringLiteral("mnuBemessungen(%1)").arg(Hauptmenue::Sonstiges::NettoBrutto));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), U("Netto- / Bruttoberechnung"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    auto* f = qobject_cast<frmNettoBrutto*>(Fensterverwaltung::Geladen(QStringLiteral("frmNettoBrutto")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    QApplication::setActiveWindow(h);
    QApplication::processEvents();

    QLineEdit* netto = f->findChild<OrvTextBox*>(QStringLiteral("txtNetto"))->Text1();
    netto->setFocus();
    QTest::keyClicks(netto, U("1500"));
    f->findChild<OrvTextBox*>(QStringLiteral("txtDN"))->Text1()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(netto->text(), U("1.500,00"));
    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabNB"));
    tab->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(U("|")).toStdString();
    Drucker* dru = f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Nettobezug:")), nullptr);
    EXPECT_TRUE(dru->isVisible());
    // the sample folder of 2010, month as the fixture sets it: the figures of the search
    EXPECT_GE(float(f->ErgebnisNetto()), 1500.0f);

    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty()) {
        QApplication::processEvents();
        h->grab().save(QString::fromLocal8Bit(foto));
        tab->setCurrentIndex(0);
        QApplication::processEvents();
        h->grab().save(QString::fromLocal8Bit(foto).replace(U(".png"), U("_erfassen.png")));
        tab->setCurrentIndex(2);
        QApplication::processEvents();
        h->grab().save(QString::fromLocal8Bit(foto).replace(U(".png"), U("_info.png")));
        tab->setCurrentIndex(1);
        QApplication::processEvents();
    }

    const QString pdf = pfad(U("NettoBrutto.pdf"));
    dru->setPdfDatei(pdf);
    QPushButton* drucken = f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"));
    ASSERT_TRUE(drucken->isEnabled());
    drucken->click();
    QApplication::processEvents();
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(U("Nettobezug:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("BEZUG:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(basLohn::BetragFormatierenDouble(f->ErgebnisNetto()).toUtf8())))
        << text.toStdString();
}

} // namespace
