// A field that does not take its text never keeps the focus: every move of the clerk's (Tab, a click
// into another field, a button clicked or by its access key, the window's cancel, another window)
// goes where it is sent, the keys typed next land there, and the field keeps its text as typed,
// marked. Only a check of the window's own (its Validate) keeps the focus, once for a text. Two
// windows as the main window holds them: sub-windows of one MDI area.
#include "Steuerelemente/OrvTextBox.h"
#include "platform/MsgBox.h"

#include "Hinweisfenster.h"
#include "OrvTest.h"
#include "Titelleiste.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void still() {}

// One sub-window: a help pane's lines, the amount field "Monatsbezug" (ceiling 999.999,00), a
// plain field after it, a button "Speichern" and a cancel button.
struct Unterfenster {
    orvtest::Hinweisfenster* fenster = nullptr;
    OrvTextBox* betrag = nullptr;
    OrvTextBox* weiter = nullptr;
    QPushButton* speichern = nullptr;
    QPushButton* abbrechen = nullptr;
    QMdiSubWindow* rahmen = nullptr;
    int abgebrochen = 0;
    int gespeichert = 0;
};

class OrvTextBoxAusgaenge : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_ton = OrvTextBox::SignaltonSetzen(&still);
        m_haupt = std::make_unique<QMainWindow>();
        m_bereich = new QMdiArea(m_haupt.get());
        m_haupt->setCentralWidget(m_bereich);
        m_haupt->resize(900, 700);
        anlegen(m_a, QStringLiteral("A"));
        anlegen(m_b, QStringLiteral("B"));
        m_haupt->show();
        QApplication::setActiveWindow(m_haupt.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_haupt.get()));
        m_bereich->setActiveSubWindow(m_a.rahmen);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_haupt.reset();
        OrvTextBox::SignaltonSetzen(m_ton);
        OrvTest::TearDown();
    }
    void anlegen(Unterfenster& u, const QString& titel)
    {
        u.fenster = new orvtest::Hinweisfenster;
        auto* layout = new QVBoxLayout(u.fenster);
        u.betrag = new OrvTextBox(u.fenster);
        u.betrag->setCaption(QStringLiteral("&Monatsbezug"));
        u.betrag->setEingabeFormat(vbEingabeBetraege);
        u.betrag->setMaxLength(10);
        u.betrag->setMaxValue(999999);
        layout->addWidget(u.betrag);
        u.weiter = new OrvTextBox(u.fenster);
        u.weiter->setCaption(QStringLiteral("Zuname / DN-Nr."));
        layout->addWidget(u.weiter);
        u.speichern = new QPushButton(QStringLiteral("&Speichern"), u.fenster);
        layout->addWidget(u.speichern);
        QObject::connect(u.speichern, &QPushButton::clicked, u.fenster, [&u] { ++u.gespeichert; });
        u.abbrechen = new QPushButton(QStringLiteral("&Abbrechen (ESC)"), u.fenster);
        layout->addWidget(u.abbrechen);
        QObject::connect(u.abbrechen, &QPushButton::clicked, u.fenster, [&u] {
            // The window's cancel: the edit is discarded.
            ++u.abgebrochen;
            u.betrag->setText(QString());
        });
        u.fenster->setWindowTitle(titel);
        u.rahmen = m_bereich->addSubWindow(u.fenster);
        u.rahmen->setGeometry(titel == QStringLiteral("A") ? QRect(0, 0, 420, 300) : QRect(440, 0, 420, 300));
        u.rahmen->show();
    }
    static void tippen(OrvTextBox* feld, const QString& text)
    {
        feld->Text1()->setFocus(Qt::TabFocusReason);
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), text);
        QApplication::processEvents();
    }
    static bool hatFokus(const OrvTextBox* feld) { return QApplication::focusWidget() == feld->Text1(); }
    OrvTextBox::Signaltonfunktion m_ton = nullptr;
    std::unique_ptr<QMainWindow> m_haupt;
    QMdiArea* m_bereich = nullptr;
    Unterfenster m_a;
    Unterfenster m_b;
};

// Texts the field does not take, each standing as typed.
struct Verweigert {
    const char* name;
    const char* getippt;
};
void PrintTo(const Verweigert& v, std::ostream* os) { *os << v.name; }
const Verweigert kVerweigert[] = {
    {"Buchstabe", "3O00"},
    {"EnglischeSchreibweise", "1,952.39"},
    {"UeberDerGrenze", "1.000.000,00"},
};

class Ausgang : public OrvTextBoxAusgaenge, public testing::WithParamInterface<Verweigert> {};

// Each move of the clerk's goes where it is sent, and the "4" typed next lands there: Tab, a click
// into the next field, a click on a button, the button's access key. The refused field still shows
// what was typed, marked with its reason as its tool tip.
TEST_P(Ausgang, DerFokusGehtWohinDerSachbearbeiterIhnSchickt)
{
    const QString getippt = QString::fromUtf8(GetParam().getippt);
    struct Weg {
        const char* name;
        std::function<void()> gehen;
        bool insFeld;  // the move leads into the next field (else onto the button)
    };
    const Weg wege[] = {
        {"Tab", [this] { QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Tab); }, true},
        {"Klick ins Feld", [this] { QTest::mouseClick(m_a.weiter->Text1(), Qt::LeftButton); }, true},
        {"Klick auf den Knopf", [this] { QTest::mouseClick(m_a.speichern, Qt::LeftButton); }, false},
        {"Zugriffstaste",
         [this] {
             QTest::keyClick(m_a.betrag->Text1(), Qt::Key_S, Qt::AltModifier);
             (void)QTest::qWaitFor([this] { return m_a.gespeichert > 0; }, 3000);
         },
         false},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        m_a.gespeichert = 0;
        m_a.weiter->setText(QString());
        tippen(m_a.betrag, getippt);
        ASSERT_EQ(m_a.betrag->Text1()->angezeigterText(), getippt) << "shown as typed";
        ASSERT_TRUE(m_a.betrag->TasteVerweigert());
        w.gehen();
        QApplication::processEvents();
        if (w.insFeld) {
            EXPECT_FALSE(hatFokus(m_a.betrag));
            ASSERT_TRUE(hatFokus(m_a.weiter));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
            EXPECT_EQ(m_a.weiter->Text1()->angezeigterText(), QStringLiteral("4"));
        } else {
            EXPECT_EQ(m_a.gespeichert, 1) << "the button acts (its action asks the field)";
        }
        EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), getippt);
        EXPECT_TRUE(m_a.betrag->TasteVerweigert());
        EXPECT_TRUE(OrvTextBox::Markiert(m_a.betrag));
        EXPECT_EQ(m_a.betrag->Text1()->toolTip(), m_a.betrag->Verweigerungsgrund());
        EXPECT_EQ(m_a.betrag->Text1()->palette().color(QPalette::Base), OrvTextBox::Markenfarbe());
        m_a.betrag->setText(QString());
    }
}

// The window's cancel, clicked, by its access key or by the window's Esc, runs whatever the field
// holds; so does any other button, now that nothing is swallowed.
TEST_P(Ausgang, DerAbbruchDesFenstersLaeuft)
{
    const QString getippt = QString::fromUtf8(GetParam().getippt);
    OrvTextBox::AlsAbbruchKennzeichnen(m_a.abbrechen);
    struct Weg {
        const char* name;
        std::function<void()> gehen;
    };
    const Weg wege[] = {
        {"Klick", [this] { QTest::mouseClick(m_a.abbrechen, Qt::LeftButton); }},
        {"Zugriffstaste",
         [this] {
             QTest::keyClick(m_a.betrag->Text1(), Qt::Key_A, Qt::AltModifier);
             (void)QTest::qWaitFor([this] { return m_a.abgebrochen > 0; }, 3000);
         }},
        {"Esc des Fensters",
         [this] {
             const OrvTextBox::Abbruch abbruch;
             m_a.weiter->setFocus();
             if (hatFokus(m_a.weiter))
                 m_a.abbrechen->click();
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        m_a.abgebrochen = 0;
        tippen(m_a.betrag, getippt);
        ASSERT_EQ(m_a.betrag->Text1()->angezeigterText(), getippt);
        w.gehen();
        EXPECT_EQ(m_a.abgebrochen, 1);
        EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), QString());
        EXPECT_FALSE(OrvTextBox::Markiert(m_a.betrag)) << "a text the program sets is taken";
    }
}

// Another window activated: it gets the keyboard; the field keeps its text, refused; back in its
// window a Tab leaves it as any other.
TEST_P(Ausgang, EinAnderesFensterBekommtDieTastatur)
{
    const QString getippt = QString::fromUtf8(GetParam().getippt);
    struct Weg {
        const char* name;
        std::function<void()> gehen;
    };
    const Weg wege[] = {
        {"Klick in ein Feld", [this] { QTest::mouseClick(m_b.weiter->Text1(), Qt::LeftButton); }},
        {"nach vorn geholt",
         [this] {
             m_bereich->setActiveSubWindow(m_b.rahmen);
             m_b.weiter->setFocus();
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        m_bereich->setActiveSubWindow(m_a.rahmen);
        m_b.weiter->setText(QString());
        tippen(m_a.betrag, getippt);
        w.gehen();
        QApplication::processEvents();
        EXPECT_EQ(m_bereich->activeSubWindow(), m_b.rahmen);
        ASSERT_TRUE(hatFokus(m_b.weiter));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        EXPECT_EQ(m_b.weiter->Text1()->angezeigterText(), QStringLiteral("4"));
        EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), getippt);
        EXPECT_TRUE(m_a.betrag->TasteVerweigert());
        m_bereich->setActiveSubWindow(m_a.rahmen);
        QApplication::processEvents();
        m_a.betrag->Text1()->setFocus();
        QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Tab);
        EXPECT_TRUE(hatFokus(m_a.weiter));
        EXPECT_TRUE(m_a.betrag->TasteVerweigert());
        m_a.betrag->setText(QString());
    }
}

// The field's own title bar: a click on it moves nothing away from the field, and its close box
// closes the window.
TEST_P(Ausgang, DieEigeneTitelleisteSchliesstDasFenster)
{
    const QString getippt = QString::fromUtf8(GetParam().getippt);
    tippen(m_a.betrag, getippt);
    orvtest::TitelleisteKlicken(m_a.rahmen, QStyle::SC_TitleBarLabel);
    QApplication::processEvents();
    EXPECT_TRUE(hatFokus(m_a.betrag));
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
    EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), getippt);

    QPointer<QMdiSubWindow> rahmen = m_a.rahmen;
    orvtest::TitelleisteKlicken(m_a.rahmen, QStyle::SC_TitleBarCloseButton);
    QApplication::processEvents();
    EXPECT_TRUE(!rahmen || !rahmen->isVisible()) << "closed";
}

INSTANTIATE_TEST_SUITE_P(Verweigert, Ausgang, testing::ValuesIn(kVerweigert),
                         [](const testing::TestParamInfo<Verweigert>& i) { return std::string(i.param.name); });

// No key, click or second leave makes a refused text one the field takes: only the clerk's own
// edit does. "1,952.39" stays refused whatever is typed after it, until it is typed the German way.
TEST_F(OrvTextBoxAusgaenge, NurDieEigeneKorrekturNimmtDenText)
{
    tippen(m_a.betrag, QStringLiteral("1,952.39"));
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Tab);
        m_a.betrag->Text1()->setFocus();
        QApplication::processEvents();
    }
    QTest::keyClick(m_a.betrag->Text1(), Qt::Key_End);
    QTest::keyClicks(m_a.betrag->Text1(), QStringLiteral("5"));
    EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), QStringLiteral("1,952.395"));
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
    QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Backspace);
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
    // Typed anew, the German way: taken.
    m_a.betrag->Text1()->selectAll();
    QTest::keyClicks(m_a.betrag->Text1(), QStringLiteral("1.952,39"));
    EXPECT_FALSE(m_a.betrag->TasteVerweigert());
    EXPECT_FALSE(OrvTextBox::Markiert(m_a.betrag));
    // "3O00" mended by deleting the wrong key: taken as 300.
    m_a.betrag->Text1()->selectAll();
    QTest::keyClicks(m_a.betrag->Text1(), QStringLiteral("3O00"));
    ASSERT_TRUE(m_a.betrag->TasteVerweigert());
    m_a.betrag->Text1()->setCursorPosition(2);
    QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Backspace);
    EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), QStringLiteral("300"));
    EXPECT_FALSE(m_a.betrag->TasteVerweigert());
}

// A window's own check (its Validate) keeps the focus once for a text, and says why. The clerk's
// next move (Tab, a click into another field) goes where it is sent and the key typed next lands
// there; the text stays as typed, refused and marked with the window's reason. A changed text is
// judged anew and held once more.
TEST_F(OrvTextBoxAusgaenge, DieEigenePruefungDesFenstersHaeltDenFokusEinmal)
{
    const QString grund = QStringLiteral("Einen Monat 13 gibt es nicht.");
    int pruefungen = 0;
    QObject::connect(m_a.betrag, &OrvTextBox::Validate, m_a.betrag, [&](bool& cancel) {
        ++pruefungen;
        if (m_a.betrag->Text1()->angezeigterText().startsWith(QStringLiteral("13"))) {
            cancel = true;
            m_a.betrag->VerweigerungBegruenden(grund);
        }
    });
    struct Weg {
        const char* name;
        std::function<void()> gehen;
    };
    const Weg wege[] = {
        {"Tab", [this] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Klick ins Feld", [this] { QTest::mouseClick(m_a.weiter->Text1(), Qt::LeftButton); }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        m_a.weiter->setText(QString());
        pruefungen = 0;
        tippen(m_a.betrag, QStringLiteral("13"));
        w.gehen();
        QApplication::processEvents();
        EXPECT_TRUE(hatFokus(m_a.betrag)) << "held once";
        ASSERT_FALSE(m_a.fenster->zeilen.isEmpty());
        EXPECT_EQ(m_a.fenster->zeilen.last(), grund);

        w.gehen();
        QApplication::processEvents();
        ASSERT_TRUE(hatFokus(m_a.weiter)) << "the second move goes where it is sent";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        EXPECT_EQ(m_a.weiter->Text1()->angezeigterText(), QStringLiteral("4"));
        EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), QStringLiteral("13"));
        EXPECT_EQ(m_a.betrag->Verweigerungsgrund(), grund);
        EXPECT_TRUE(OrvTextBox::Markiert(m_a.betrag));
        EXPECT_EQ(pruefungen, 2);

        // Back in the field and changed: the new text is judged and held once.
        m_a.betrag->Text1()->setFocus(Qt::OtherFocusReason);
        m_a.betrag->Text1()->end(false);
        QTest::keyClicks(m_a.betrag->Text1(), QStringLiteral("0"));
        w.gehen();
        QApplication::processEvents();
        EXPECT_TRUE(hatFokus(m_a.betrag)) << "a new text, held once";
        w.gehen();
        QApplication::processEvents();
        EXPECT_TRUE(hatFokus(m_a.weiter));
        EXPECT_EQ(m_a.betrag->Text1()->angezeigterText(), QStringLiteral("130"));
        EXPECT_TRUE(m_a.betrag->TasteVerweigert());
        m_a.betrag->setText(QString());
    }
}

// A window's LostFocus handler that warns in a box and takes the focus back does so once for a text:
// left again unchanged, the field goes where it is sent, without the box again; a changed text is
// warned about anew.
TEST_F(OrvTextBoxAusgaenge, EineWarnungImVerlassenHaeltDenFokusEinmal)
{
    int verlassen = 0;
    QObject::connect(m_a.weiter, &OrvTextBox::LostFocus, m_a.weiter, [&] {
        ++verlassen;
        if (m_a.weiter->Text1()->angezeigterText().startsWith(QStringLiteral("99"))) {
            vb::MsgBox(QStringLiteral("Eingegebener Betrag höher als Grenzsatz!"), vb::vbCritical);
            m_a.weiter->setFocus();
        }
    });
    tippen(m_a.weiter, QStringLiteral("99"));
    m_meldungen->antworte(vb::vbOK);
    QTest::keyClick(m_a.weiter->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(hatFokus(m_a.weiter)) << "held once, after the box";
    QTest::keyClick(m_a.weiter->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(hatFokus(m_a.weiter)) << "the second Tab goes on";
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << "no second box for the same text";
    EXPECT_EQ(verlassen, 1);
    EXPECT_EQ(m_a.weiter->Text1()->angezeigterText(), QStringLiteral("99"));

    // Changed, the text is judged anew.
    m_a.weiter->Text1()->setFocus(Qt::OtherFocusReason);
    m_a.weiter->Text1()->end(false);
    QTest::keyClicks(m_a.weiter->Text1(), QStringLiteral("9"));
    m_meldungen->antworte(vb::vbOK);
    QTest::keyClick(m_a.weiter->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(hatFokus(m_a.weiter));
    EXPECT_EQ(verlassen, 2);
}

// A page tab clicked while the window's check refuses the field's text: the page it shows gets the
// keys, never the field on the page now hidden, which keeps its text refused and marked.
TEST_F(OrvTextBoxAusgaenge, EinReiterZeigtNieEineSeiteWaehrendDieTastenInsVerborgeneFeldGehen)
{
    orvtest::Hinweisfenster fenster;
    auto* layout = new QVBoxLayout(&fenster);
    auto* reiter = new QTabWidget(&fenster);
    layout->addWidget(reiter);
    auto* seite1 = new QWidget;
    auto* l1 = new QVBoxLayout(seite1);
    auto* zeit = new OrvTextBox(seite1);
    zeit->setCaption(QStringLiteral("Erstellzeit"));
    l1->addWidget(zeit);
    auto* seite2 = new QWidget;
    auto* l2 = new QVBoxLayout(seite2);
    auto* datei = new OrvTextBox(seite2);
    datei->setCaption(QStringLiteral("Dateiname"));
    l2->addWidget(datei);
    reiter->addTab(seite1, QStringLiteral("Erstellung"));
    reiter->addTab(seite2, QStringLiteral("Ausgabedatei"));
    QObject::connect(zeit, &OrvTextBox::Validate, zeit, [zeit](bool& cancel) {
        cancel = zeit->Text1()->angezeigterText() != QStringLiteral("10:00");
        if (cancel)
            zeit->VerweigerungBegruenden(QStringLiteral("Eine Stunde 25 gibt es nicht."));
    });
    fenster.resize(400, 200);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    // First left by the page tab, and by it again after the focus was held once.
    for (const bool vorherGehalten : {false, true}) {
        SCOPED_TRACE(vorherGehalten ? "nach dem Halten" : "als erster Schritt");
        reiter->setCurrentIndex(0);
        zeit->setText(QString());
        datei->setText(QString());
        tippen(zeit, QStringLiteral("25:00"));
        if (vorherGehalten) {
            QTest::keyClick(zeit->Text1(), Qt::Key_Tab);
            ASSERT_TRUE(hatFokus(zeit));
        }
        QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(1).center());
        QApplication::processEvents();
        EXPECT_EQ(reiter->currentIndex(), 1);
        EXPECT_FALSE(hatFokus(zeit));
        if (QWidget* fokus = QApplication::focusWidget())
            QTest::keyClicks(fokus, QStringLiteral("45"));
        EXPECT_EQ(zeit->Text1()->angezeigterText(), QStringLiteral("25:00"));
        EXPECT_TRUE(zeit->TasteVerweigert());
        EXPECT_TRUE(OrvTextBox::Markiert(zeit));
        EXPECT_TRUE(hatFokus(datei)) << "the page shown has the keys";
        EXPECT_EQ(datei->Text1()->angezeigterText(), QStringLiteral("45"));
    }
}
} // namespace
