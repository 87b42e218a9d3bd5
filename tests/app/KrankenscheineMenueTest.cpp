// "&Sonstiges" → "Kranken&scheine" from the main window of 1024 x 720, as a user goes, in the
// payroll year 2005: an employee chosen, K ticked for him and Z for a child, "&Probe-/Einzeldruck"
// to the program's PDF device (the PDF reads back the employer text and the issue date), recorded,
// both lines under "Erhalten im aktuellen Quartal:", the fee on "Sonstiges". With
// ORV_BILDSCHIRMFOTO set, the main window is saved as pictures (one per tab) beside that path.
#include "Hauptfenstertest.h"
#include "../print/Druckertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "socialinsurance/Fenster/frmKrankenscheine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class KrankenscheineMenueTest : public orvtest::HauptfensterTest {};

TEST_F(KrankenscheineMenueTest, VomMenueBisZurGebuehr)
{
    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    h->resize(1024, 720);
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(12);
        z.Betrieb = 1;
        z.Beschaeftigungsart = 1;
        z.Zuname = U("Huber");
        z.Vorname = U("Karl");
        z.Versicherungsnummer = U("1234150360");
        z.Eintrittsdatum = QDate(2000, 1, 1);
        StammdatenZeilen::Einfuegen(db, z);
        basStammdaten::StammdatenEinlesen(db);
    }
    // The payroll year of the sick notes; the menu shows the entry up to 2005.
    gAbrechnungsjahr = 2005;
    basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2005);
    gKrankenkassenSpalte[3] = QStringLiteral("1#Tischlerei Berger, 4020 Linz#0#1#######");
    gMaxDNNummer = 9899;
    Hauptmenue::ZustandAnwenden(Hauptmenue::HauptfensterZustand());
    QAction* eintrag = h->findChild<QAction*>(QStringLiteral("mnuBemessungen(%1)").arg(Hauptmenue::Sonstiges::Krankenscheine));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), U("Kranken&scheine"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    auto* f = qobject_cast<frmKrankenscheine*>(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenscheine")));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(h);
    QApplication::processEvents();

    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabKrankenscheine"));
    auto feld = [f](const char* n) { return f->findChild<OrvTextBox*>(U(n)); };
    auto tippen = [](OrvTextBox* t, const QString& text) {
        t->Text1()->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QTest::keyClicks(t->Text1(), text);
    };
    tippen(feld("txtZuname"), U("Huber"));
    ASSERT_EQ(f->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"))->Rows(), 2);
    QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Return);
    ASSERT_EQ(tab->currentIndex(), frmKrankenscheine::kAusgabe);
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("5678010199"));
    f->findChild<QCheckBox*>(QStringLiteral("chkK0"))->click();
    f->findChild<QCheckBox*>(QStringLiteral("chkZ2"))->click();

    // The trial print to the PDF device.
    auto* drucker = f->findChild<QComboBox*>(QStringLiteral("comDrucker"));
    const int pdf = drucker->findText(druck::Druckgeraete::PdfGeraet());
    ASSERT_GE(pdf, 0);
    drucker->setCurrentIndex(pdf);
    const QString datei = pfad(U("Krankenschein.pdf"));
    f->Druckersteuerung()->setPdfDatei(datei);
    auto* probe = f->findChild<QPushButton*>(QStringLiteral("cmdProbedruck"));
    ASSERT_TRUE(probe->isEnabled());
    probe->click();
    QApplication::processEvents();
    EXPECT_TRUE(probe->isEnabled()) << "enabled again after the job";
    const QString text = orvtest::PdfText(datei);
    EXPECT_TRUE(text.contains(U("Tischlerei Berger, 4020 Linz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("15.03.2010"))) << text.toStdString();
    EXPECT_EQ(f->Vorgaben().value(0), druck::Druckgeraete::PdfGeraet());

    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty()) {
        for (int r = 1; r <= 4; ++r) {
            tab->setCurrentIndex(r == 1 ? 1 : r);
            QApplication::processEvents();
            h->grab().save(QString::fromLocal8Bit(foto).replace(U(".png"), QStringLiteral("_%1.png").arg(r)));
        }
        tab->setCurrentIndex(frmKrankenscheine::kAusgabe);
        QApplication::processEvents();
    }

    f->findChild<QPushButton*>(QStringLiteral("cmdVormerken"))->click();
    EXPECT_EQ(tab->currentIndex(), frmKrankenscheine::kDienstnehmer);
    tippen(feld("txtZuname"), U("Huber"));
    QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Return);
    auto* bisher = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrBisher"));
    ASSERT_EQ(bisher->Rows(), 3);
    EXPECT_EQ(bisher->TextMatrix(1, 0), U("Huber Karl"));
    EXPECT_EQ(bisher->TextMatrix(1, 4), U("K"));
    EXPECT_EQ(bisher->TextMatrix(2, 0), U("Huber Paul"));
    EXPECT_EQ(bisher->TextMatrix(2, 1), U("Z"));

    tab->setCurrentIndex(frmKrankenscheine::kSonstiges);
    QApplication::processEvents();
    auto* uebersicht = f->findChild<vb::FlexGrid*>(U("fgrMonatsübersicht"));
    // The notes were issued for the payroll month the window proposed: one fee-liable K.
    EXPECT_EQ(uebersicht->TextMatrix(gAbrechnungsmonat, 1), U("3,63"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(U("|")).toStdString();
}

} // namespace
