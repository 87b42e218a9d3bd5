// "&Hilfe" → "&Programmbeschreibung" and "&Orv-Telefonnummer und E-Mail-Adresse" from the main
// window: the browser opens as a child window, a choice, a section and a topic with a figure, a
// click on the reference shows the figure window, the search finds "Pendler", and the topic is
// printed into a PDF file. With ORV_BILDSCHIRMFOTO set the main window is saved there as a picture.
#include "Bilderdatenbank.h"
#include "Hauptfenstertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basStartWerte.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "help/Abbildungen.h"
#include "help/Fenster/frmGrafik.h"
#include "help/Fenster/frmProgrammbeschreibung.h"
#include "help/Programmbeschreibung.h"
#include "print/Drucker.h"
#include "platform/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Drives the help windows through the menu and toolbar actions of the main window and finds each
// opened window by its name in Fensterverwaltung. SetUp points the figure lookup at directories of
// this test, and TearDown takes back the printer hook, the window services, the directories and
// the test printers, because these are static settings that would reach the next test. The first
// test is one chain in which each step needs the one before: the topic chosen in the list supplies
// the reference to click, and the search result supplies what is printed.
class HilfeMenueTest : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        basStart::RtfRahmenSetzen();
        Abbildungen::VerzeichnisseSetzen(aussen(QStringLiteral("programm")), aussen(QStringLiteral("daten")));
        gSupportverzeichnisDa = 0;
    }
    void TearDown() override
    {
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::FensterdiensteSetzen({});
        Abbildungen::VerzeichnisseSetzen({}, {});
        druck::Druckgeraete::TestgeraeteAbmelden();
        HauptfensterTest::TearDown();
    }
    static void warten()
    {
        // One call handles what is queued at that moment, but handlers post further events such as
        // focus changes and repaints, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void foto(QWidget* w, const char* name)
    {
        const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO");
        if (!ziel.isEmpty())
            w->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/") + QString::fromUtf8(name));
    }
};

TEST_F(HilfeMenueTest, TheProgramDescriptionFromTheMenuThroughChoiceFigureSearchAndPrint)
{
    // The picture goes into the directory that SetUp gave to Abbildungen, under 4150, the number
    // of the reference that is clicked in the text further down.
    orvtest::BilderdatenbankAnlegen(aussen(QStringLiteral("programm")), {{4150, QSize(240, 90), 3780, QColor(0, 0, 128)}});
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Hilfedrucker");
    const QString pdf = aussen(QStringLiteral("Pendler.pdf"));
    // The hook receives the printer object before the print, so naming a PDF file there turns the
    // output into a file. The path is captured by value and does not depend on the test's locals.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });

    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    h->resize(1024, 720);
    QAction* eintrag = h->Eintrag(Hauptmenue::kHilfe, Hauptmenue::Hilfe::Programmbeschreibung);
    ASSERT_NE(eintrag, nullptr);
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    warten();
    auto* b = qobject_cast<frmProgrammbeschreibung*>(Fensterverwaltung::Geladen(QStringLiteral("frmProgrammbeschreibung")));
    ASSERT_NE(b, nullptr);
    // value(0) yields null on an empty list, so a browser that did not open as a child window
    // fails the comparison instead of crashing it.
    EXPECT_EQ(b->parentWidget(), h->Bereich()->subWindowList().value(0));
    EXPECT_EQ(gProgrammbeschreibungOffen, -1);

    b->findChild<QRadioButton*>(QStringLiteral("optDNStamm"))->click();
    b->findChild<QRadioButton*>(QStringLiteral("optKapitel2"))->click();
    auto* fgr = b->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    // Choosing a row is enough to load its topic; the text is checked directly afterwards, before
    // any events are processed.
    fgr->setRow(5);
    auto* txt = b->findChild<QTextEdit*>(QStringLiteral("txt"));
    ASSERT_TRUE(txt->toPlainText().startsWith(QStringLiteral("Pendlerpauschale")));
    warten();
    foto(h, "Hilfe-Thema.png");

    const int p = int(txt->toPlainText().indexOf(QStringLiteral("<Abb.4150>")));
    ASSERT_GE(p, 0);
    QTextCursor c(txt->document());
    // The reference starts with the five characters "<Abb.", so p + 5 stands right before the 4
    // and the click lands in the middle of the reference, not on its edge.
    c.setPosition(p + 5);
    txt->ensureCursorVisible();
    // cursorRect answers in viewport coordinates, and the viewport is also the widget that
    // receives the mouse events of a QTextEdit, so the click goes there and not to txt.
    QTest::mouseClick(txt->viewport(), Qt::LeftButton, {}, txt->cursorRect(c).center());
    warten();
    auto* g = qobject_cast<frmGrafik*>(Fensterverwaltung::Geladen(QStringLiteral("frmGrafik")));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Nummer(), 4150);
    EXPECT_TRUE(g->isVisible());
    warten();
    foto(h, "Hilfe-Abbildung.png");
    QTest::keyClick(g, Qt::Key_Space);
    warten();
    // processEvents does not deliver deferred deletions when no event loop is running, so they are
    // sent by hand; until then the closed window could still be listed as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmGrafik")), nullptr);

    auto* suche = b->findChild<OrvTextBox*>(QStringLiteral("txtSuche"));
    suche->setFocus();
    warten();
    // Coming back from the figure window armed the return to the list once.
    if (b->findChild<vb::FlexGrid*>(QStringLiteral("fgr"))->hasFocus()) {
        suche->setFocus();
        warten();
    }
    // The keys go to whatever widget holds the focus, as with a real keyboard, because OrvTextBox
    // wraps an inner editor that takes the input.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pendler"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    warten();
    // The search replaces the topic list in the same grid with its hits, so a single row means a
    // single hit.
    ASSERT_EQ(fgr->Rows(), 1);
    EXPECT_EQ(fgr->TextMatrix(0, 0), QStringLiteral("Pendlerpauschale"));
    warten();
    foto(h, "Hilfe-Suche.png");

    b->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    // The file is looked for without processing events first, so the print must be finished when
    // the click returns.
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess pdftotext;
    // The "-" sends the extracted text to standard output. If the tool cannot be started,
    // waitForFinished returns false and the assertion ends the test.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString gedruckt = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Pendlerpauschale"))) << gedruckt.toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(HilfeMenueTest, ToolbarPlaceElevenOpensTheBrowserAndTheSecondEntryTheContactWindow)
{
    frmInhalt* h = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    QAction* platz = h->Eintrag(Hauptmenue::kTlb, Hauptmenue::Werkzeugleiste::Programmbeschreibung);
    ASSERT_NE(platz, nullptr);
    ASSERT_TRUE(platz->isEnabled());
    platz->trigger();
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmProgrammbeschreibung")), nullptr);
    QAction* telefon = h->Eintrag(Hauptmenue::kHilfe, Hauptmenue::Hilfe::Telefon);
    ASSERT_TRUE(telefon && telefon->isEnabled());
    telefon->trigger();
    QWidget* t = Fensterverwaltung::Geladen(QStringLiteral("frmTelefon"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Telefonnummer und E-Mail-Adresse"));
    warten();
    foto(h, "Hilfe-Telefon.png");
}

} // namespace
