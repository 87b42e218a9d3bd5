// The ways out of a field that refuses its text: the window's cancel (its cancel button clicked or
// its access key, a cancel by the window's Esc), its own title bar, another window of the main
// window; and a click the refusal keeps from being carried out leaves nothing selected for the next
// keys. Two windows as the main window holds them: sub-windows of one MDI area.
#include "Steuerelemente/OrvTextBox.h"

#include "Hinweisfenster.h"
#include "OrvTest.h"
#include "Titelleiste.h"

#include <QApplication>
#include <QHideEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void still() {}

// One sub-window: a help pane's lines, the amount field "Monatsbezug" (ceiling 999.999,00), a
// plain field after it, and a cancel button.
struct Unterfenster {
    orvtest::Hinweisfenster* fenster = nullptr;
    OrvTextBox* betrag = nullptr;
    OrvTextBox* weiter = nullptr;
    QPushButton* abbrechen = nullptr;
    QMdiSubWindow* rahmen = nullptr;
    int abgebrochen = 0;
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

// Texts a field refuses: one never taken, and a held key that a second leave would confirm.
struct Verweigert {
    const char* name;
    const char* getippt;
    const char* steht;
};
void PrintTo(const Verweigert& v, std::ostream* os) { *os << v.name; }
const Verweigert kVerweigert[] = {
    {"UeberDerGrenze", "1.000.000,00", "1.000.000,00"},
    {"EnglischeSchreibweise", "1,952.39", "1,95"},  // no third decimal is typed into a field of cents,
    {"GehalteneTaste", "3O0", "30"},
};

class Ausgang : public OrvTextBoxAusgaenge, public testing::WithParamInterface<Verweigert> {};

// The cancel button, clicked or by its access key, and a cancel by the window's Esc: the window's
// cancel runs whatever the field holds. Unmarked, the same button is swallowed.
TEST_P(Ausgang, DerAbbruchDesFenstersLaeuftWasImmerDasFeldHaelt)
{
    const QString getippt = QString::fromUtf8(GetParam().getippt);
    tippen(m_a.betrag, getippt);
    QTest::mouseClick(m_a.abbrechen, Qt::LeftButton);
    EXPECT_EQ(m_a.abgebrochen, 0) << "an unmarked button is a click like any other";
    EXPECT_TRUE(hatFokus(m_a.betrag));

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
             (void)QTest::qWaitFor([this] { return m_a.abgebrochen > 0; }, 300);
         }},
        {"Esc des Fensters",
         [this] {
             // The window's Esc moves the focus to where it starts anew, which cancels there.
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
        ASSERT_EQ(m_a.betrag->txtText(), QString::fromUtf8(GetParam().steht));
        w.gehen();
        EXPECT_EQ(m_a.abgebrochen, 1);
        EXPECT_FALSE(hatFokus(m_a.betrag));
        EXPECT_EQ(m_a.betrag->txtText(), QString());
    }
}

// Another window activated while the field refuses: it gets the keyboard, the field keeps its text
// and its refusal unconfirmed, whether the other window is clicked into or brought to the front
// (as from the menu).
TEST_P(Ausgang, EinAnderesFensterBekommtDieTastatur)
{
    const Verweigert& v = GetParam();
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
        tippen(m_a.betrag, QString::fromUtf8(v.getippt));
        w.gehen();
        QApplication::processEvents();
        EXPECT_EQ(m_bereich->activeSubWindow(), m_b.rahmen);
        ASSERT_TRUE(hatFokus(m_b.weiter));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        EXPECT_EQ(m_b.weiter->txtText(), QStringLiteral("4"));
        EXPECT_EQ(m_a.betrag->txtText(), QString::fromUtf8(v.steht));
        EXPECT_TRUE(m_a.betrag->TasteVerweigert()) << "not confirmed by the other window";
        // Back in its window, the field still refuses a leave of its own.
        m_bereich->setActiveSubWindow(m_a.rahmen);
        QApplication::processEvents();
        m_a.betrag->Text1()->setFocus();
        QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Tab);
        EXPECT_TRUE(hatFokus(m_a.betrag));
        EXPECT_TRUE(m_a.betrag->TasteVerweigert());
        m_a.betrag->setText(QString());
    }
}

// The field's own title bar: a click on it moves nothing away from the field, and its close box
// closes the window.
TEST_P(Ausgang, DieEigeneTitelleisteSchliesstDasFenster)
{
    const Verweigert& v = GetParam();
    tippen(m_a.betrag, QString::fromUtf8(v.getippt));
    orvtest::TitelleisteKlicken(m_a.rahmen, QStyle::SC_TitleBarLabel);
    QApplication::processEvents();
    EXPECT_TRUE(hatFokus(m_a.betrag));
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
    EXPECT_EQ(m_a.betrag->txtText(), QString::fromUtf8(v.steht));

    QPointer<QMdiSubWindow> rahmen = m_a.rahmen;
    orvtest::TitelleisteKlicken(m_a.rahmen, QStyle::SC_TitleBarCloseButton);
    QApplication::processEvents();
    EXPECT_TRUE(!rahmen || !rahmen->isVisible()) << "closed";
}

INSTANTIATE_TEST_SUITE_P(Verweigert, Ausgang, testing::ValuesIn(kVerweigert),
                         [](const testing::TestParamInfo<Verweigert>& i) { return std::string(i.param.name); });

// A click the refusal does not carry out: the pane names it and why, and the refused text is not
// left selected, so the next keys (meant for the field clicked) cannot type it over.
TEST_F(OrvTextBoxAusgaenge, EinVerschluckterKlickLaesstNichtsMarkiert)
{
    m_a.weiter->setCaption(QStringLiteral("SZ"));
    tippen(m_a.betrag, QStringLiteral("1.000.000,00"));
    QTest::mouseClick(m_a.weiter->Text1(), Qt::LeftButton);
    ASSERT_TRUE(hatFokus(m_a.betrag));
    EXPECT_FALSE(m_a.betrag->Text1()->hasSelectedText());
    EXPECT_EQ(m_a.betrag->Text1()->cursorPosition(), m_a.betrag->txtText().size());
    ASSERT_FALSE(m_a.fenster->zeilen.isEmpty());
    EXPECT_EQ(m_a.fenster->zeilen.last(),
              QStringLiteral("Der Klick auf 'SZ' wurde nicht ausgeführt, weil das Feld 'Monatsbezug' seine Eingabe nicht annimmt: "
                             "Der Betrag 1.000.000,00 ist zu hoch: Dieses Feld nimmt höchstens 999.999,00."));
    QTest::keyClicks(m_a.betrag->Text1(), QStringLiteral("1.952,39"));
    EXPECT_TRUE(m_a.betrag->txtText().startsWith(QStringLiteral("1.000.000,00"))) << m_a.betrag->txtText().toStdString();
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
}

// Hidden while it had the focus and shown again before the focus left (its window behind a
// question while a load moved it), the field is left by the user: a held key stays held.
TEST_F(OrvTextBoxAusgaenge, WiederGezeigtHaeltDasFeldDieTaste)
{
    tippen(m_a.betrag, QStringLiteral("17O"));
    ASSERT_TRUE(m_a.betrag->TasteVerweigert());
    // Hidden while the focus stays (as in a window that is not active), and shown again.
    QHideEvent versteckt;
    QApplication::sendEvent(m_a.betrag->Text1(), &versteckt);
    QApplication::processEvents();
    m_a.betrag->Text1()->setFocus();
    QTest::keyClick(m_a.betrag->Text1(), Qt::Key_Tab);
    EXPECT_TRUE(hatFokus(m_a.betrag));
    EXPECT_TRUE(m_a.betrag->TasteVerweigert());
}

} // namespace
