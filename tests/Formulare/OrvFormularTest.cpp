#include "Bilderdatenbank.h"
#include "Figurbeobachter.h"
#include "Hinweisfenster.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"
#include "print/Drucker.h"
#include "Grundlagen/basKontext.h"
#include "Formulare/OrvFormular.h"
#include "Formulare/Fensterverwaltung.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/MsgBox.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace {

// A small window as the program's windows are built on the base: two fields with hints, the help
// box, chapter 8 section 0 topic 1 of the help.
class frmBeispiel : public OrvFormular {
public:
    explicit frmBeispiel(QWidget* eltern = nullptr) : OrvFormular(eltern)
    {
        setProperty("Tag", QStringLiteral("7000<8925<#8000<10000<#"));
        txtZuname = new QLineEdit(this);
        txtZuname->setObjectName(QStringLiteral("txtZuname"));
        txtZuname->setGeometry(10, 10, 200, 22);
        txtVorname = new QLineEdit(this);
        txtVorname->setObjectName(QStringLiteral("txtVorname"));
        txtVorname->setGeometry(10, 40, 200, 22);
        HilfeboxAnlegen();
        FeldHinweisSetzen(txtZuname, QStringLiteral("Der [Zuname] des Dienstnehmers."));
        FeldHinweisSetzen(txtVorname, QStringLiteral("Der Vorname."));
        Einrichten();
        HinweisZeigen(QStringLiteral("Geben Sie die Daten ein."));
    }
    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeThema() const override { return 1; }

    QLineEdit* txtZuname = nullptr;
    QLineEdit* txtVorname = nullptr;
};

class OrvFormularTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        f = std::make_unique<frmBeispiel>();
        box = orvtest::AktivZeigen(f.get());
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override
    {
        f.reset();
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    static int px(double twips) { return vb::FlexGrid::PixelAusTwips(twips); }

    std::unique_ptr<frmBeispiel> f;
    QTextEdit* box = nullptr;
};

TEST_F(OrvFormularTest, AFieldThatGetsTheFocusShowsItsHintAndIsRemembered)
{
    f->txtVorname->setFocus();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Der Vorname."));
    EXPECT_EQ(f->Hinweistext, QStringLiteral("Der Vorname."));
    EXPECT_EQ(f->LetztesSteuerelement, f->txtVorname);
    EXPECT_EQ(box->y(), px(7000 - 1040));

    f->txtZuname->setFocus();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Der Zuname des Dienstnehmers."));
    EXPECT_EQ(f->LetztesSteuerelement, f->txtZuname);
}

TEST_F(OrvFormularTest, FOneTogglesTheBoxAndTheKeyDoesNotReachTheField)
{
    f->txtZuname->setFocus();
    QTest::keyClick(f->txtZuname, Qt::Key_F1);
    EXPECT_EQ(box->y(), px(7000 - 3300));
    EXPECT_EQ(box->height(), px(3000));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("Bemessungen Finanzämter")));

    QTest::keyClick(f->txtZuname, Qt::Key_F1);
    EXPECT_EQ(box->y(), px(7000 - 1000));
    EXPECT_EQ(box->height(), px(540));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Der Zuname des Dienstnehmers."));
    EXPECT_EQ(f->txtZuname->text(), QString());
}

TEST_F(OrvFormularTest, EnterMovesOnAndUpMovesBackOnlyWhenTheWindowAsksForIt)
{
    f->txtZuname->setFocus();
    QTest::keyClick(f->txtZuname, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtZuname);

    f->setEnterAlsTab(true);
    QTest::keyClick(f->txtZuname, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtVorname);
    EXPECT_EQ(f->LetztesSteuerelement, f->txtVorname);

    QTest::keyClick(f->txtVorname, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtVorname);
    f->setHochAlsUmschaltTab(true);
    QTest::keyClick(f->txtVorname, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtZuname);
}


using orvtest::Figurbeobachter;

TEST_F(OrvFormularTest, AClickOnAFigureReferenceShowsTheFigureAndElsewhereTheHint)
{
    f->txtZuname->setFocus();
    box->setPlainText(QStringLiteral("Die Maske ist in <Abb.1011> zu sehen.\n\n\n\nEnde der Hilfe"));
    QTextCursor c(box->document());
    c.setPosition(20);
    Figurbeobachter figur(aussen(QStringLiteral("bilder")));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->cursorRect(c).center());
    EXPECT_EQ(figur.gezeigt, 1011);
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Die Maske")));

    c.movePosition(QTextCursor::End);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->cursorRect(c).center());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Der Zuname des Dienstnehmers."));
    EXPECT_EQ(gGrafikOffen, 0);
    // The field that gets the focus back shows its hint as any focused field does.
    EXPECT_EQ(QApplication::focusWidget(), f->txtZuname);
    EXPECT_EQ(box->y(), px(7000 - 1040));
}

TEST_F(OrvFormularTest, FTenPrintsTheHelpBoxAndUnloadsTheBrowser)
{
    druck::Seitenformat format;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), format);
    gDruckername = QStringLiteral("Hilfedrucker");  // the standard print start takes the installation's printer
    Programmbeschreibung::NachlaufSetzen(0);

    f->txtZuname->setFocus();
    QTest::keyClick(f->txtZuname, Qt::Key_F10);
    const auto& auftrag = Programmbeschreibung::LetzterDruckauftrag();
    ASSERT_EQ(auftrag.seiten.size(), 1u);
    QString gedruckt;
    for (const auto& o : auftrag.seiten[0].operationen)
        if (o.art == druck::Art::RichText)
            gedruckt += o.text;
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Der Zuname des Dienstnehmers."))) << gedruckt.toStdString();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
}

TEST_F(OrvFormularTest, AWindowBuiltWithLayoutsKeepsItsControlsAboveTheShortHint)
{
    for (const int16_t hoch : {int16_t(0), int16_t(-1)}) {
        gHoheAufloesung = hoch;
        frmBeispiel g;
        auto* spalte = new QVBoxLayout(&g);
        spalte->addWidget(g.txtZuname);
        spalte->addStretch();
        spalte->addWidget(g.txtVorname);  // pushed to the bottom
        spalte->setContentsMargins(6, 6, 6, g.HilfeboxReserve());
        g.show();
        QCoreApplication::processEvents();
        QTextEdit* hilfe = g.findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
        EXPECT_LE(g.txtVorname->geometry().bottom(), hilfe->y()) << hoch;
        EXPECT_GT(g.txtVorname->geometry().bottom(), hilfe->y() - 20) << hoch;
    }
}

TEST_F(OrvFormularTest, EscapeOrFFourClosesTheWindowOnlyWhenItAsksForIt)
{
    f->txtZuname->setFocus();
    QTest::keyClick(f->txtZuname, Qt::Key_Escape);
    QTest::keyClick(f->txtZuname, Qt::Key_F4);
    EXPECT_TRUE(f->isVisible());

    f->setEscapeSchliesst(true);
    QTest::keyClick(f->txtZuname, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    f->show();
    QApplication::setActiveWindow(f.get());
    f->txtVorname->setFocus();
    QTest::keyClick(f->txtVorname, Qt::Key_F4);
    EXPECT_FALSE(f->isVisible());

    // Inside the main window's area the sub-window closes with it.
    f.reset();
    QMdiArea bereich;
    auto* a = new frmBeispiel;
    a->setEscapeSchliesst(true);
    QMdiSubWindow* sub = bereich.addSubWindow(a);
    bereich.show();
    sub->show();
    QApplication::setActiveWindow(&bereich);
    a->txtZuname->setFocus();
    QTest::keyClick(a->txtZuname, Qt::Key_Escape);
    EXPECT_FALSE(sub->isVisible());
}

// A box holds the activation while it is answered; the step after the answer puts the focus into
// the field the box named, without a focus event. When the activation comes back, the focus goes
// there, not to the control remembered before the box.
TEST_F(OrvFormularTest, AfterABoxTheActivationGivesTheFocusToTheFieldTheStepChose)
{
    f->txtZuname->setFocus();
    ASSERT_EQ(f->LetztesSteuerelement, f->txtZuname);
    vb::MsgBox(QStringLiteral("Geben Sie den Vornamen ein."), vb::vbExclamation);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    m_meldungen->leeren();
    f->txtVorname->setFocus();
    EXPECT_EQ(f->focusWidget(), f->txtVorname) << "the step moved the window's focus at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->txtVorname);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Der Vorname."));
}

TEST_F(OrvFormularTest, ActivatingTheSubWindowGivesTheFocusToTheRememberedControl)
{
    f.reset();
    QMdiArea bereich;
    bereich.resize(1000, 800);
    auto* a = new frmBeispiel;
    auto* b = new frmBeispiel;
    QMdiSubWindow* subA = bereich.addSubWindow(a);
    QMdiSubWindow* subB = bereich.addSubWindow(b);
    bereich.show();
    subA->show();
    subB->show();
    QApplication::setActiveWindow(&bereich);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bereich));

    bereich.setActiveSubWindow(subA);
    a->txtVorname->setFocus();
    ASSERT_EQ(a->LetztesSteuerelement, a->txtVorname);
    bereich.setActiveSubWindow(subB);
    ASSERT_EQ(QApplication::focusWidget()->window(), &bereich);
    ASSERT_FALSE(a->isAncestorOf(QApplication::focusWidget()));

    // Meanwhile the window remembered another control (a hint routine of its own did so).
    a->LetztesSteuerelement = a->txtZuname;
    bereich.setActiveSubWindow(subA);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), a->txtZuname);
}

} // namespace

// A window inside the main window: its own access keys win over the main menu's, the menu's work
// where the window has none.
TEST(OrvFormularZugriffstasten, FensterVorHauptmenue)
{
    QMainWindow haupt;
    auto* bereich = new QMdiArea(&haupt);
    haupt.setCentralWidget(bereich);
    QMenu* sonstiges = haupt.menuBar()->addMenu(QStringLiteral("&Sonstiges"));
    sonstiges->addAction(QStringLiteral("Notizen"));
    QMenu* hilfe = haupt.menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(QStringLiteral("Inhalt"));

    auto* fenster = new OrvFormular;
    auto* feld = new QLineEdit(fenster);
    auto* reiter = new QTabWidget(fenster);
    reiter->addTab(new QWidget, QStringLiteral("&Allgemeines"));
    reiter->addTab(new QWidget, QStringLiteral("&Daten"));
    auto* knopf = new QPushButton(QStringLiteral("&Speichern"), fenster);
    auto* aufbau = new QVBoxLayout(fenster);
    aufbau->addWidget(feld);
    aufbau->addWidget(reiter);
    aufbau->addWidget(knopf);
    fenster->Einrichten();
    int geklickt = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++geklickt; });
    bereich->addSubWindow(fenster)->show();
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    feld->setFocus();

    QTest::keyClick(feld, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(geklickt, 1);
    EXPECT_FALSE(sonstiges->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(reiter->currentIndex(), 1);
    // Alt+H belongs to nothing in the window: it stays the main menu's.
    const bool genommen = [&] {
        QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
        QApplication::sendEvent(QApplication::focusWidget(), &e);
        return e.isAccepted();
    }();
    EXPECT_FALSE(genommen);
}

// Alt and a letter is meant for a button, never a letter of the text: a key whose button is
// disabled or hidden now, or that nothing in the window nor the main menu has, leaves the field's
// text as it stands and presses nothing; the window's enabled button with it is still pressed.
TEST(OrvFormularZugriffstasten, EinGesperrterOderFehlenderKnopfTipptNichts)
{
    QMainWindow haupt;
    auto* bereich = new QMdiArea(&haupt);
    haupt.setCentralWidget(bereich);
    QMenu* sonstiges = haupt.menuBar()->addMenu(QStringLiteral("&Sonstiges"));
    sonstiges->addAction(QStringLiteral("Notizen"));

    auto* fenster = new OrvFormular;
    auto* feld = new QLineEdit(fenster);
    auto* aufbau = new QVBoxLayout(fenster);
    aufbau->addWidget(feld);
    int geklickt = 0;
    const auto knopf = [&](const char* text) {
        auto* k = new QPushButton(QString::fromUtf8(text), fenster);
        aufbau->addWidget(k);
        QObject::connect(k, &QPushButton::clicked, [&] { ++geklickt; });
        return k;
    };
    knopf("L&öschen")->setEnabled(false);
    knopf("Über&weisung durchführen")->setEnabled(false);
    knopf("&Sichern")->setEnabled(false);  // the main menu's "&Sonstiges" has the key too
    knopf("&Drucken")->hide();
    QPushButton* neu = knopf("&Neu");
    fenster->Einrichten();
    bereich->addSubWindow(fenster)->show();
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));

    const struct {
        const char* fall;
        const char* text;
        Qt::Key taste;
        const char* zeichen;
    } faelle[] = {
        {"Testö", "Test", Qt::Key_Odiaeresis, "ö"},
        {"31.01.2010w", "31.01.2010", Qt::Key_W, "w"},
        {"Knopf gesperrt, das Menü hat die Taste auch", "1929", Qt::Key_S, "s"},
        {"Knopf verborgen", "13", Qt::Key_D, "d"},
        {"kein Knopf und kein Menü", "10", Qt::Key_I, "i"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        feld->setText(QString::fromUtf8(fall.text));
        feld->setFocus();
        QTest::sendKeyEvent(QTest::Click, feld, fall.taste, QString::fromUtf8(fall.zeichen), Qt::AltModifier);
        EXPECT_EQ(feld->text(), QString::fromUtf8(fall.text));
        EXPECT_EQ(geklickt, 0);
        EXPECT_FALSE(sonstiges->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), feld);
    }
    QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
    EXPECT_EQ(geklickt, 1);
    EXPECT_EQ(QApplication::focusWidget(), neu);
}

// A window that opens with its first field hidden (a filter its year does not offer) and its next
// one locked gives the focus to the first field the clerk can see and use: a key typed at once goes
// there, never into the hidden field.
TEST(OrvFormularFokus, NieInEinemVerborgenenOderGesperrtenFeld)
{
    QMainWindow haupt;
    auto* bereich = new QMdiArea(&haupt);
    haupt.setCentralWidget(bereich);
    Fensterverwaltung::HauptbereichSetzen(bereich);
    QPointer<OrvTextBox> verborgen;
    QPointer<QLineEdit> sichtbar;
    Fensterverwaltung::Registrieren(QStringLiteral("frmVerborgenerFilter"), [&] {
        auto* fenster = new OrvFormular;
        auto* aufbau = new QVBoxLayout(fenster);
        verborgen = new OrvTextBox(fenster);
        auto* gesperrt = new QLineEdit(fenster);
        gesperrt->setEnabled(false);
        sichtbar = new QLineEdit(fenster);
        aufbau->addWidget(verborgen);
        aufbau->addWidget(gesperrt);
        aufbau->addWidget(sichtbar);
        verborgen->setVisible(false);
        fenster->Einrichten();
        return fenster;
    });
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    ASSERT_NE(Fensterverwaltung::Zeigen(QStringLiteral("frmVerborgenerFilter")), nullptr);
    QApplication::processEvents();

    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus, sichtbar.data()) << fokus->metaObject()->className();
    QTest::keyClicks(fokus, QStringLiteral("7"));
    EXPECT_EQ(verborgen->Text1()->text(), QString());
    EXPECT_EQ(sichtbar->text(), QStringLiteral("7"));
    Fensterverwaltung::Zuruecksetzen();
    Fensterverwaltung::HauptbereichSetzen(nullptr);
}

// The short hint stays at the bottom edge when the window's size changes after it was placed.
TEST_F(OrvFormularTest, DerKurzeHinweisBleibtBeimVergroessernUnten)
{
    const int abstandUnten = f->height() - box->geometry().bottom();
    const int abstandRechts = f->width() - box->geometry().right();
    f->resize(f->width() + 120, f->height() + 80);
    QApplication::processEvents();
    EXPECT_EQ(f->height() - box->geometry().bottom(), abstandUnten);
    EXPECT_EQ(f->width() - box->geometry().right(), abstandRechts);
}

// The help pane follows the window at every size, inside the main window's area: maximised and
// back, with the extended help shown (which covers most of a small window; the activation that
// maximising brings leaves it open) and while the pane is hidden when the size changes.
TEST_F(OrvFormularTest, DieHilfeFolgtDemFensterBeimMaximieren)
{
    f.reset();
    QMdiArea bereich;
    bereich.resize(1200, 900);
    auto* fenster = new frmBeispiel;
    QMdiSubWindow* sub = bereich.addSubWindow(fenster);
    bereich.show();
    sub->show();
    sub->resize(500, 400);
    QApplication::setActiveWindow(&bereich);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bereich));
    QTextEdit* hilfe = fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    // Where the pane belongs for the window's present size: its top at the distance from the
    // window's bottom edge, and its right edge at the distance from the window's right edge, that
    // it was given at the window's normal size.
    struct Abstand {
        int unten, rechts;
    };
    const auto abstand = [&] { return Abstand{fenster->height() - hilfe->y(), fenster->width() - hilfe->width()}; };
    const auto lage = [&](Abstand a, int hoehe) {
        return QRect(px(15), fenster->height() - a.unten, fenster->width() - a.rechts, hoehe);
    };
    fenster->txtZuname->setFocus();
    QTest::keyClick(fenster->txtZuname, Qt::Key_F1);  // the extended help
    ASSERT_EQ(hilfe->height(), px(3000));
    // The extended help of the window's normal size: 3300 twips above the frame's bottom edge.
    ASSERT_EQ(hilfe->y(), px(vb::FlexGrid::TwipsAusPixel(sub->height()) - 3300));
    const Abstand erweitert = abstand();
    const int normaleHoehe = fenster->height();

    sub->showMaximized();
    QApplication::processEvents();
    ASSERT_GT(fenster->height(), normaleHoehe + 300);
    EXPECT_EQ(hilfe->geometry(), lage(erweitert, px(3000)));
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        bereich.grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/Hilfe_maximiert.png"));
    sub->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(hilfe->geometry(), lage(erweitert, px(3000)));

    // F1 again knows the extended help after the window was maximised: back to the short hint.
    QTest::keyClick(fenster->txtZuname, Qt::Key_F1);
    ASSERT_LT(hilfe->height(), px(1000));
    const Abstand kurz = abstand();
    const int hoehe = hilfe->height();
    // A size change while the pane is hidden.
    hilfe->hide();
    sub->showMaximized();
    QApplication::processEvents();
    hilfe->show();
    // (The focus the hidden frame moves on shows the field's hint anew, 40 twips higher.)
    EXPECT_NEAR(hilfe->y(), lage(kurz, hoehe).y(), 3);
    EXPECT_EQ(hilfe->width(), lage(kurz, hoehe).width());
    EXPECT_LE(hilfe->geometry().bottom(), fenster->height());
}

namespace {

// A window of the month's data that reads them anew after a send and counts how often.
class frmMonatsliste : public frmBeispiel {
public:
    explicit frmMonatsliste(bool liestNeu) : m_liestNeu(liestNeu)
    {
        setWindowTitle(liestNeu ? QStringLiteral("Liste neu") : QStringLiteral("Liste alt"));
        setMonatsgebunden(true);
    }
    int gelesen = 0;

protected:
    bool MonatsdatenNeuLesen(Monatsdaten::Anlass anlass) override
    {
        if (!m_liestNeu)
            return OrvFormular::MonatsdatenNeuLesen(anlass);
        ++gelesen;
        return true;
    }

private:
    bool m_liestNeu;
};

} // namespace

TEST_F(OrvFormularTest, MonatsgebundeneFensterLesenNeuOderSchliessenMitEinemHinweis)
{
    QPointer<frmMonatsliste> neu = new frmMonatsliste(true);
    QPointer<frmMonatsliste> alt = new frmMonatsliste(false);
    QPointer<frmMonatsliste> zweites = new frmMonatsliste(false);
    zweites->setWindowTitle(QStringLiteral("Zweite Liste"));
    auto* ungebunden = new frmBeispiel;
    QPointer<frmBeispiel> ungebundenZeiger = ungebunden;
    for (QWidget* w : {static_cast<QWidget*>(neu.data()), static_cast<QWidget*>(alt.data()),
                       static_cast<QWidget*>(zweites.data()), static_cast<QWidget*>(ungebunden)}) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }

    // A send concerns the window that reads anew; the others stay as they are.
    Monatsdaten::Melden(Monatsdaten::Anlass::Versand);
    EXPECT_EQ(neu->gelesen, 1);
    EXPECT_TRUE(alt && zweites);

    // Another month: the window that reads anew stays, the others close, with one note naming both.
    m_meldungen->antworte(vb::vbOK);
    Monatsdaten::Melden(Monatsdaten::Anlass::Monatswechsel);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(neu->gelesen, 2);
    EXPECT_FALSE(alt);
    EXPECT_FALSE(zweites);
    EXPECT_TRUE(ungebundenZeiger);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1);
    EXPECT_EQ(m_meldungen->meldungen().front().text,
              QStringLiteral("Diese Fenster zeigten Daten des bisherigen Abrechnungsmonats und wurden geschlossen:\n"
                             "Liste alt\nZweite Liste\nBitte öffnen Sie sie für den neuen Monat wieder."));
    EXPECT_EQ(m_meldungen->meldungen().front().stil & 0x70, int(vb::vbInformation));
    delete neu.data();
    delete ungebunden;
}

// A field whose host check refuses says why in the window's help pane, once.
TEST_F(OrvFormularTest, EinVerweigerndesFeldSagtWarumImHilfebereich)
{
    auto* feld = new OrvTextBox(f.get());
    feld->setCaption(QStringLiteral("Ausstellungs&datum"));
    feld->setGeometry(10, 70, 300, 22);
    feld->show();
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld](bool& cancel) {
        feld->VerweigerungBegruenden(QStringLiteral("Das Datum muss in den Jahren 2009 bis 2011 liegen."));
        cancel = true;
    });
    feld->Text1()->setFocus(Qt::MouseFocusReason);
    f->txtZuname->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(feld->Text1()->hasFocus());
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("Das Datum muss in den Jahren 2009 bis 2011 liegen.")))
        << box->toPlainText().toStdString();
}

namespace {

// A click on a locked field takes the focus out of the field that had it, so that the digits
// typed next do not replace that field's text, and the help pane says why the field is locked.
TEST_F(OrvFormularTest, EinKlickAufEinGesperrtesFeldTipptNichtInEinAnderes)
{
    auto* gesperrt = new OrvTextBox(f.get());
    gesperrt->setObjectName(QStringLiteral("txtBetrieb"));
    gesperrt->setCaption(QStringLiteral("Betrieb Nr."));
    gesperrt->setGeometry(10, 70, 300, 22);
    gesperrt->show();
    gesperrt->setEnabledFeld(false);
    f->txtZuname->setText(QStringLiteral("2005"));
    f->txtZuname->setFocus();
    f->txtZuname->selectAll();

    QTest::mouseClick(gesperrt->Text1(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), QStringLiteral("1"));
    EXPECT_EQ(f->txtZuname->text(), QStringLiteral("2005")) << "the typing does not go into the field that had the focus";
    EXPECT_FALSE(f->txtZuname->hasFocus());
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("Das Feld 'Betrieb Nr.' ist gesperrt"))) << box->toPlainText().toStdString();

    // With a reason of its own the pane names it.
    OrvFormular::SperrgrundSetzen(gesperrt, QStringLiteral("Solange andere Fenster geöffnet sind, bleibt der Betrieb."));
    f->txtZuname->setFocus();
    QTest::mouseClick(gesperrt->Label1(), Qt::LeftButton);
    EXPECT_FALSE(f->txtZuname->hasFocus());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Solange andere Fenster geöffnet sind, bleibt der Betrieb."));

    // An enabled field takes the click and the focus as ever.
    gesperrt->setEnabledFeld(true);
    QTest::mouseClick(gesperrt->Text1(), Qt::LeftButton);
    EXPECT_TRUE(gesperrt->Text1()->hasFocus());
}

} // namespace

// A button's access key first leaves the field that has the focus, as a click does: while the
// field refuses its text, "&Speichern" is not pressed (it would act on the refused text) and the
// field keeps the focus; the window's cancel is pressed whatever the field holds.
TEST_F(OrvFormularTest, ZugriffstasteDruecktNurDenAbbruchWennEinFeldVerweigert)
{
    auto* feld = new OrvTextBox(f.get());
    feld->setCaption(QStringLiteral("Betrag"));
    feld->setGeometry(10, 70, 300, 22);
    feld->show();
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld](bool& cancel) {
        feld->VerweigerungBegruenden(QStringLiteral("Der Betrag ist zu hoch."));
        cancel = true;
    });
    auto* speichern = new QPushButton(QStringLiteral("&Speichern"), f.get());
    speichern->setGeometry(10, 100, 120, 26);
    speichern->show();
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), f.get());
    abbrechen->setGeometry(140, 100, 120, 26);
    abbrechen->show();
    OrvTextBox::AlsAbbruchKennzeichnen(abbrechen);
    int gespeichert = 0;
    int abgebrochen = 0;
    QObject::connect(speichern, &QPushButton::clicked, [&] { ++gespeichert; });
    QObject::connect(abbrechen, &QPushButton::clicked, [&] { ++abgebrochen; });
    feld->Text1()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(feld->Text1()->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(gespeichert, 0);
    EXPECT_TRUE(feld->Text1()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(gespeichert, 0);
}

// The help pane says what is true now: a field's refusal leaves it once the field takes its text,
// however the refusal ends, unless the window has shown something else meanwhile.
TEST_F(OrvFormularTest, EinBehobenerGrundBleibtNichtImHilfebereich)
{
    enum class Ende { NeuGetippt, TasteGeloescht, UnterDieGrenze, VomFensterGenommen, AnderesGezeigt };
    const struct {
        const char* name;
        const char* getippt;
        const char* grund;  // a part of the refusal the pane shows
        Ende ende;
    } faelle[] = {
        {"TasteNeuGetippt", "3O0", "gehört nicht in einen Betrag", Ende::NeuGetippt},
        {"TasteGeloescht", "3O0", "gehört nicht in einen Betrag", Ende::TasteGeloescht},
        {"UeberDerGrenzeBehoben", "1000", "ist zu hoch", Ende::UnterDieGrenze},
        {"FensterNimmtEsBeimVerlassen", "12", "Nur gerade Beträge.", Ende::VomFensterGenommen},
        {"DanachAnderesGezeigt", "3O0", "gehört nicht in einen Betrag", Ende::AnderesGezeigt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* feld = new OrvTextBox(f.get());
        feld->setCaption(QStringLiteral("Betrag"));
        feld->setEingabeFormat(vbEingabeBetraege);
        feld->setMaxValue(999);
        feld->setGeometry(10, 70, 300, 22);
        feld->show();
        auto* ohneHinweis = new QLineEdit(f.get());
        ohneHinweis->setGeometry(10, 100, 200, 22);
        ohneHinweis->show();
        bool fensterVerweigert = fall.ende == Ende::VomFensterGenommen;
        QObject::connect(feld, &OrvTextBox::Validate, feld, [&fensterVerweigert, feld](bool& cancel) {
            if (fensterVerweigert) {
                feld->VerweigerungBegruenden(QStringLiteral("Nur gerade Beträge."));
                cancel = true;
            }
        });
        f->FeldHinweisSetzen(feld, QStringLiteral("Der Betrag."));
        feld->Text1()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(feld->Text1(), QString::fromUtf8(fall.getippt));
        if (fall.ende == Ende::VomFensterGenommen)
            ohneHinweis->setFocus(Qt::TabFocusReason);  // refused by the window: the focus stays
        ASSERT_TRUE(feld->Text1()->hasFocus());
        ASSERT_TRUE(box->toPlainText().contains(QString::fromUtf8(fall.grund))) << box->toPlainText().toStdString();

        switch (fall.ende) {
        case Ende::NeuGetippt:
            feld->Text1()->selectAll();
            QTest::keyClicks(feld->Text1(), QStringLiteral("300"));
            break;
        case Ende::TasteGeloescht:
            // The wrong key deleted: the clerk's own edit makes the text one the field takes.
            feld->Text1()->deselect();
            feld->Text1()->setCursorPosition(2);
            QTest::keyClick(feld->Text1(), Qt::Key_Backspace);
            break;
        case Ende::UnterDieGrenze:
            QTest::keyClick(feld->Text1(), Qt::Key_Backspace);
            break;
        case Ende::VomFensterGenommen:
            fensterVerweigert = false;
            ohneHinweis->setFocus(Qt::TabFocusReason);
            break;
        case Ende::AnderesGezeigt:
            f->HinweisZeigen(QStringLiteral("Etwas anderes."));
            feld->Text1()->selectAll();
            QTest::keyClicks(feld->Text1(), QStringLiteral("300"));
            break;
        }
        QApplication::processEvents();
        EXPECT_FALSE(box->toPlainText().contains(QString::fromUtf8(fall.grund))) << box->toPlainText().toStdString();
        if (fall.ende == Ende::AnderesGezeigt) {
            EXPECT_EQ(box->toPlainText(), QStringLiteral("Etwas anderes."));
        }
        delete feld;
        delete ohneHinweis;
        f->txtZuname->setFocus();
    }
}
