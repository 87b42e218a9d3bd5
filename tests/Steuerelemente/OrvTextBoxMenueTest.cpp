// The field's context menu is the field's own: what its entries do goes the way the clerk's keys
// go, through the window's filter, the field's key and paste rules and its refusal. A pasted text is
// judged as Ctrl+V judges it, whatever the field's kind, and a drop puts nothing into the field. A
// text an input method commits is typed as a key, through the same filters.
#include "Steuerelemente/OrvTextBox.h"

#include "Feldmenue.h"
#include "Hinweisfenster.h"
#include "OrvTest.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

int gSignaltoene = 0;
void zaehlen() { ++gSignaltoene; }

class OrvTextBoxMenue : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gSignaltoene = 0;
        m_alterTon = OrvTextBox::SignaltonSetzen(&zaehlen);
        auto* layout = new QVBoxLayout(&m_fenster);
        for (OrvTextBox*& f : m_felder) {
            f = new OrvTextBox(&m_fenster);
            f->setCaption(QStringLiteral("&Feld"));
            layout->addWidget(f);
        }
        m_fenster.resize(400, 200);
        ASSERT_TRUE(orvtest::AktivZeigen(&m_fenster) || m_fenster.isActiveWindow());
    }
    void TearDown() override
    {
        OrvTextBox::SignaltonSetzen(m_alterTon);
        OrvTest::TearDown();
    }
    // Typed into the field, as the clerk types it.
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f->Text1(), text);
    }

    OrvTextBox::Signaltonfunktion m_alterTon = nullptr;
    orvtest::Hinweisfenster m_fenster;
    OrvTextBox* m_felder[2] = {};
};

// ------------------------------------------------------------------------------------------------
// The menu's paste is Ctrl+V

struct Einfuegefall {
    const char* name;
    int format;
    const char* ablage;
    const char* erwartet;  // the text after the paste into the empty field; "" when refused
    bool laut;             // refused with a beep
};

void PrintTo(const Einfuegefall& f, std::ostream* os) { *os << f.name; }

class MenueEinfuegen : public OrvTextBoxMenue, public ::testing::WithParamInterface<Einfuegefall> {};

// The same text pasted into two fields of the kind, once with Ctrl+V and once by the menu: the
// field takes the same text (a full stop of an amount its comma, a name its capital) or refuses the
// paste the same way, with the same beep and the same line in the window.
TEST_P(MenueEinfuegen, WieStrgV)
{
    const Einfuegefall& fall = GetParam();
    OrvTextBox* mitTaste = m_felder[0];
    OrvTextBox* mitMenue = m_felder[1];
    for (OrvTextBox* f : m_felder)
        f->setEingabeFormat(fall.format);
    QApplication::clipboard()->setText(QString::fromUtf8(fall.ablage));

    mitTaste->Text1()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(mitTaste->Text1(), Qt::Key_V, Qt::ControlModifier);
    const int toeneTaste = gSignaltoene;
    const QStringList zeilenTaste = m_fenster.zeilen;
    ASSERT_EQ(mitTaste->Text1()->angezeigterText(), QString::fromUtf8(fall.erwartet)) << "Ctrl+V";
    EXPECT_EQ(toeneTaste, fall.laut ? 1 : 0);

    m_fenster.zeilen.clear();
    gSignaltoene = 0;
    mitMenue->Text1()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(mitMenue, QString::fromUtf8("Einfügen")));
    EXPECT_EQ(mitMenue->Text1()->angezeigterText(), QString::fromUtf8(fall.erwartet));
    EXPECT_EQ(gSignaltoene, toeneTaste);
    EXPECT_EQ(m_fenster.zeilen, zeilenTaste);
    EXPECT_EQ(mitMenue->Verweigerungsgrund(), mitTaste->Verweigerungsgrund());
}

INSTANTIATE_TEST_SUITE_P(
    Feldarten, MenueEinfuegen,
    ::testing::Values(Einfuegefall{"Text", vbEingabeNormal, "Hauptplatz 3", "Hauptplatz 3", false},
                      Einfuegefall{"Namen", vbEingabeNamen, "m\xc3\xbcller", "M\xc3\xbcller", false},
                      Einfuegefall{"Grossbuchstaben", vbEingabeGrossbuchstaben, "ab", "AB", false},
                      Einfuegefall{"Ziffern", vbEingabeNurZiffern, "120", "120", false},
                      Einfuegefall{"ZiffernMitBuchstabe", vbEingabeNurZiffern, "3O0", "", true},
                      Einfuegefall{"ZiffernMitNull", vbEingabeNurZifferMitNull, "007", "007", false},
                      Einfuegefall{"BetragMitPunktAlsKomma", vbEingabeBetraege, "1.5", "1,5", false},
                      Einfuegefall{"BetragMitTausenderpunkt", vbEingabeBetraege, "3.100,00", "3.100,00", false},
                      Einfuegefall{"EnglischerBetrag", vbEingabeBetraege, "3,100.00", "", true},
                      Einfuegefall{"BetragMitNullMitPunkt", vbEingabeBetraegeMitNull, "0.5", "0,5", false},
                      Einfuegefall{"Datum", vbEingabeDatum, "5.3.2008", "5.3.2008", false},
                      Einfuegefall{"DatumMitBuchstabe", vbEingabeDatum, "5.3x", "", true},
                      Einfuegefall{"UhrzeitMitBuchstabe", vbEingabeUhrzeit, "7h30", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------------
// Every entry that changes the text is the clerk's key

// A window that takes no key in the field (a record window asking before its key field changes, a
// filter refusing): no entry of the menu changes the text past it, and the window saw each entry as
// the key that does the same.
TEST_F(OrvTextBoxMenue, JederEintragGehtDurchDenFilterDesFensters)
{
    struct Fall {
        const char* eintrag;
        std::function<bool(const QKeyEvent*)> taste;
    };
    const Fall faelle[] = {
        {"Einfügen", [](const QKeyEvent* k) { return k->matches(QKeySequence::Paste); }},
        {"Ausschneiden", [](const QKeyEvent* k) { return k->matches(QKeySequence::Cut); }},
        {"Löschen", [](const QKeyEvent* k) { return k->key() == Qt::Key_Delete; }},
        {"Rückgängig", [](const QKeyEvent* k) { return k->matches(QKeySequence::Undo); }},
    };
    struct Filter : QObject {
        QList<QKeyCombination> gesehen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            const auto* k = static_cast<QKeyEvent*>(e);
            gesehen << QKeyCombination(k->modifiers(), Qt::Key(k->key()));
            return true;
        }
    };
    OrvTextBox* f = m_felder[0];
    f->setEingabeFormat(vbEingabeNurZiffern);
    tippen(f, QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("9"));
    Filter filter;
    f->Text1()->installEventFilter(&filter);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eintrag);
        filter.gesehen.clear();
        f->Text1()->selectAll();
        ASSERT_TRUE(orvtest::FeldmenueWaehlen(f, QString::fromUtf8(fall.eintrag)));
        EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("123")) << "changed past the window";
        ASSERT_EQ(filter.gesehen.size(), 1);
        const QKeyEvent taste(QEvent::KeyPress, filter.gesehen.front().key(), filter.gesehen.front().keyboardModifiers());
        EXPECT_TRUE(fall.taste(&taste));
    }
    // Let through, each entry does what its key does.
    f->Text1()->removeEventFilter(&filter);
    f->Text1()->setSelection(1, 1);
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f, QStringLiteral("Ausschneiden")));
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2"));
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f, QString::fromUtf8("Rückgängig")));
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("123"));
}

// What undo or a delete by the menu leaves is judged as what keys leave: a number field's "3O0"
// mended by deleting the letter is taken, and brought back by undo it is refused again.
TEST_F(OrvTextBoxMenue, WasDasMenueHinterlaesstWirdBeurteiltWieGetippt)
{
    OrvTextBox* f = m_felder[0];
    f->setEingabeFormat(vbEingabeNurZiffern);
    tippen(f, QStringLiteral("3O0"));
    ASSERT_TRUE(f->TasteVerweigert());
    f->Text1()->setSelection(1, 1);
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f, QString::fromUtf8("Löschen")));
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("30"));
    EXPECT_FALSE(f->TasteVerweigert());
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f, QString::fromUtf8("Rückgängig")));
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("3O0"));
    EXPECT_TRUE(f->TasteVerweigert());
    EXPECT_EQ(f->TextInt(), std::nullopt);
}

// The menu offers what the field can do now, and nothing it cannot.
TEST_F(OrvTextBoxMenue, DasMenueBietetWasDasFeldJetztKann)
{
    OrvTextBox* f = m_felder[0];
    QApplication::clipboard()->clear();
    f->Text1()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(orvtest::FeldmenueEintraege(f), QStringList{}) << "an empty field with nothing to paste";
    tippen(f, QStringLiteral("Wien"));
    f->Text1()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("Graz"));
    EXPECT_EQ(orvtest::FeldmenueEintraege(f),
              (QStringList{QString::fromUtf8("Rückgängig"), QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"),
                           QString::fromUtf8("Einfügen"), QString::fromUtf8("Löschen")}));
}

// A text dragged onto a field goes nowhere: no key typed it, so no rule would have judged it.
TEST_F(OrvTextBoxMenue, EinFallengelassenerTextKommtNichtHinein)
{
    for (const int format : {vbEingabeNormal, vbEingabeNurZiffern, vbEingabeBetraege, vbEingabeDatum}) {
        SCOPED_TRACE(format);
        OrvTextBox* f = m_felder[0];
        f->setEingabeFormat(format);
        f->setText(QString());
        orvtest::TextFallenLassen(f, QStringLiteral("3O0"));
        EXPECT_EQ(f->Text1()->angezeigterText(), QString());
    }
}

// An input method's text (a composed character, a dictation) is the clerk's key with that text: the
// window's filter sees it, and the field types it by its rules ("3O" in a number stands refused).
TEST_F(OrvTextBoxMenue, EinTextDerEingabemethodeIstEineTaste)
{
    struct Filter : QObject {
        QStringList gesehen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            gesehen << static_cast<QKeyEvent*>(e)->text();
            return true;
        }
    };
    OrvTextBox* f = m_felder[0];
    f->setEingabeFormat(vbEingabeNurZiffern);
    f->Text1()->setFocus(Qt::MouseFocusReason);
    const auto festlegen = [f](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(f->Text1(), &e);
    };
    Filter filter;
    f->Text1()->installEventFilter(&filter);
    festlegen(QStringLiteral("3O"));
    EXPECT_EQ(f->Text1()->angezeigterText(), QString()) << "typed past the window";
    EXPECT_EQ(filter.gesehen, QStringList{QStringLiteral("3O")});
    f->Text1()->removeEventFilter(&filter);
    festlegen(QStringLiteral("3O"));
    EXPECT_EQ(f->Text1()->angezeigterText(), QStringLiteral("3O"));
    EXPECT_TRUE(f->TasteVerweigert());
}

} // namespace
