// The typed input field on a window, typed into and pasted into as a user would.
#include "Steuerelemente/OrvTextBox.h"

#include "OrvTest.h"
#include "ModalerKasten.h"
#include "Steuerelemente/OrvContainer.h"
#include "Steuerelemente/OrvKommentarfeld.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture that stacks a plain line edit, the field under test and a second line edit in one shown
// window, so that focus has a neighbour on either side to come from and go to. The tests send real
// key, mouse and focus events to the field's inner line edit, then compare its text, the field's
// typed getters and the recorded messages. Formatting is tied to focus, so most tests depend on
// the order of entering, typing and leaving.
class OrvTextBoxTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_fenster = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_fenster.get());
        // Qt's default tab order follows creation order, so the three edits must be created in
        // this sequence for Tab from the field to reach m_nachher and the way back to reach
        // m_vorher.
        m_vorher = new QLineEdit(m_fenster.get());
        m_vorher->setObjectName(QStringLiteral("txtVorher"));
        layout->addWidget(m_vorher);
        m_feld = new OrvTextBox(m_fenster.get());
        m_feld->setObjectName(QStringLiteral("txtFeld"));
        layout->addWidget(m_feld);
        m_nachher = new QLineEdit(m_fenster.get());
        m_nachher->setObjectName(QStringLiteral("txtNachher"));
        layout->addWidget(m_nachher);
        m_fenster->resize(400, 200);
        m_fenster->show();
        QApplication::setActiveWindow(m_fenster.get());
        // Focus events only arrive in an active window. The fatal assertion in SetUp keeps the
        // test body from running when activation fails, instead of letting every focus check fail
        // one by one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_fenster.get()));
    }
    void TearDown() override
    {
        // Deletes the window and with it all widgets parented to it, including those a test added,
        // before the base class clears up.
        m_fenster.reset();
        OrvTest::TearDown();
    }

    // Searches below m_feld only, so a second field in the same window is not picked up. The
    // result is null if the part's name changes, and the other helpers use it unchecked.
    QLineEdit* innen() const { return m_feld->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    // Does nothing if the inner edit already has the focus: no focus event is raised, so nothing
    // is reformatted or selected. Tests that need a real entry leave the field first.
    void betreten() { innen()->setFocus(Qt::MouseFocusReason); }
    void verlassen() { QTest::keyClick(innen(), Qt::Key_Tab); }
    // Typed key by key; characters beyond ASCII arrive as the keyboard sends them, as text.
    void tippen(const QString& text)
    {
        for (QChar c : text) {
            // The char overload of keyClick turns ASCII into key codes. Other characters, such as
            // "ü", go out as an unknown key that carries its text.
            if (c.unicode() < 128)
                QTest::keyClick(innen(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, innen(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // A fresh field of the format: entered, typed into, left.
    QString getippt(int format, const QString& text, int anzahlKomma = -2)
    {
        m_feld->setEingabeFormat(format);
        // -2 means "keep the decimals the format gives". An explicit count must come after
        // setEingabeFormat, because setting the format changes the count.
        if (anzahlKomma != -2)
            m_feld->setAnzahlKomma(anzahlKomma);
        m_feld->setText(QString());
        betreten();
        tippen(text);
        // The focus is still in the field, so this is the text as it stands while editing. For the
        // completed text a caller runs verlassen() and reads innen() again, as with "1234,5",
        // which then becomes "1.234,50".
        return innen()->text();
    }

    // Sole owner of the window. The raw pointers below belong to it through Qt's parent link and
    // dangle once it is reset.
    std::unique_ptr<QWidget> m_fenster;
    QLineEdit* m_vorher = nullptr;
    OrvTextBox* m_feld = nullptr;
    QLineEdit* m_nachher = nullptr;
};

TEST_F(OrvTextBoxTest, HasItsNamedParts)
{
    // Fatal, because nearly everything else in the suite goes through this pointer.
    ASSERT_NE(innen(), nullptr);
    EXPECT_NE(m_feld->findChild<QLabel*>(QStringLiteral("Label1")), nullptr);
    EXPECT_NE(m_feld->findChild<QPushButton*>(QStringLiteral("cmd")), nullptr);
}

// One typing case: the limit is set first, the text is typed key by key, and erwartet is what
// stands before the field is left. The strings are read as UTF-8 because of the umlauts.
struct TippFall {
    int format;
    const char* maxValue;
    const char* getippt;
    const char* erwartet;
};

TEST_F(OrvTextBoxTest, TypingIsFilteredByFormat)
{
    // Typing translates separators but does not drop wrong characters. In an amount "12.5" becomes
    // "12,5", yet a point after the comma stays, as in "12,5.". A date turns both "," and "-" into
    // ".", so "5,3-2010x" gives "5.3.2010x", and a time turns "," into ":".
    const TippFall faelle[] = {
        {vbEingabeNormal, "", "a,b x", "a,b x"},
        // A key a number, date or time refuses stands as typed: the field does not take the text (TextGrund).
        {vbEingabeNurZiffern, "", "12a3-", "12a3-"},
        {vbEingabeBetraege, "", "12,5.", "12,5."},
        {vbEingabeBetraege, "", "12.5", "12,5"},
        {vbEingabeBetraege, "", "-1-2", "-1-2"},
        {vbEingabeBetraege, "", "1e5", "1e5"},
        {vbEingabeNamen, "", "müller", "Müller"},
        {vbEingabeGrossbuchstaben, "", "abc ä", "ABC Ä"},
        {vbEingabeDatum, "", "5,3-2010x", "5.3.2010x"},
        {vbEingabeUhrzeit, "", "8,30h", "8:30h"},
        {vbEingabeNurZifferMitNull, "", "12x", "12x"},
        {vbEingabeBetraege, "100", "100", "100"},
        // An amount above MaxValue stands as typed; leaving the field refuses it as a whole.
        {vbEingabeBetraege, "100", "101", "101"},
        {vbEingabeBetraege, "100", "-100", "-100"},
        {vbEingabeBetraege, "100", "-101", "-101"},
        {vbEingabeBetraege, "", "999999", "999999"},
        {vbEingabeBetraege, "abc", "999999", "999999"},
        {vbEingabeNurZiffern, "50", "99", "99"},
    };
    for (const auto& f : faelle) {
        // All rows share one field, so the limit is set in each round. An empty string also clears
        // the limit the row before left behind.
        m_feld->setMaxValue(QString::fromUtf8(f.maxValue));
        EXPECT_EQ(getippt(f.format, QString::fromUtf8(f.getippt)), QString::fromUtf8(f.erwartet))
            << f.format << " '" << f.getippt << "'";
    }
}

TEST_F(OrvTextBoxTest, KeyPressSeesFilteredCodesAndMayChangeThem)
{
    QList<int> codes;
    // The code is passed by reference, so what the handler writes back decides which character is
    // entered.
    QObject::connect(m_feld, &OrvTextBox::KeyPress, m_feld, [&codes](int& k) {
        codes << k;
        if (k == 'x')
            k = 'y';  // the host changes the key
        if (k == '7')
            k = 0;    // or refuses it
    });
    // The field's own refusal lets the key stand; a host that refuses a key without a reason drops it.
    EXPECT_EQ(getippt(vbEingabeNurZiffern, QStringLiteral("1a7")), QStringLiteral("1a"));
    // The field's filter runs before the signal: "a" is no digit, so the host sees 0 for it,
    // though the letter still stands in the text. "7" passes the filter and is dropped only
    // because the handler sets it to 0, which leaves "1a".
    EXPECT_EQ(codes, (QList<int>{'1', 0, '7'}));
    codes.clear();
    EXPECT_EQ(getippt(vbEingabeNormal, QStringLiteral("ax")), QStringLiteral("ay"));
    codes.clear();
    // Backspace, Ctrl+C and Ctrl+X raise no KeyPress, in every format.
    innen()->selectAll();
    QTest::keyClick(innen(), Qt::Key_C, Qt::ControlModifier);
    // End removes the selection made for the copy. With it still in place Backspace would delete
    // both characters instead of just the "y".
    QTest::keyClick(innen(), Qt::Key_End);
    QTest::keyClick(innen(), Qt::Key_Backspace);
    EXPECT_EQ(innen()->text(), QStringLiteral("a"));
    QTest::keyClick(innen(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(innen(), Qt::Key_Delete);  // types no character either
    EXPECT_TRUE(codes.isEmpty());
    // Ctrl+X ran with nothing selected, so the clipboard still holds what Ctrl+C put there.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ay"));
}

TEST_F(OrvTextBoxTest, PasteWithCtrlVIsFilteredAsAWhole)
{
    QList<int> codes;
    QObject::connect(m_feld, &OrvTextBox::KeyPress, m_feld, [&codes](int& k) { codes << k; });
    m_feld->setEingabeFormat(vbEingabeNurZiffern);
    betreten();
    tippen(QStringLiteral("12"));
    innen()->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(innen(), Qt::Key_V, Qt::ControlModifier);
    // Pasted at position 1 between "1" and "2": "1" + "345" + "2". The cursor ends behind the
    // inserted part, at 1 + 3 = 4.
    EXPECT_EQ(innen()->text(), QStringLiteral("13452"));
    EXPECT_EQ(innen()->cursorPosition(), 4);
    // One wrong character rejects the entire paste, and the "3" is not kept either. This differs
    // from typing, where the "a" would stand.
    QApplication::clipboard()->setText(QStringLiteral("3a"));
    QTest::keyClick(innen(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(innen()->text(), QStringLiteral("13452"));  // refused as a whole
    EXPECT_EQ(codes, (QList<int>{'1', '2'}));             // a handled paste raises no KeyPress

    m_feld->setEingabeFormat(vbEingabeBetraege);
    m_feld->setMaxValue(100);
    m_feld->setText(QString());
    // A paste is checked against MaxValue at once, so 500 over the limit of 100 leaves the field
    // empty, whereas a typed 101 stands until the field is left.
    QApplication::clipboard()->setText(QStringLiteral("500"));
    QTest::keyClick(innen(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(innen()->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("99.5"));
    // The separator is translated on pasting too, and 99,5 lies under the limit.
    QTest::keyClick(innen(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(innen()->text(), QStringLiteral("99,5"));
}

TEST_F(OrvTextBoxTest, AmountsAreGroupedOnLeavingAndPlainWhileEditing)
{
    EXPECT_EQ(getippt(vbEingabeBetraege, QStringLiteral("1234,5")), QStringLiteral("1234,5"));
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(m_feld->Text(), QStringLiteral("1.234,50"));
    // The getter must read the grouped form: the point in "1.234,50" separates thousands and the
    // comma marks the decimals.
    EXPECT_EQ(m_feld->TextDbl(), 1234.5);
    betreten();
    // Entering takes out the grouping point but keeps the two decimals that leaving had added.
    EXPECT_EQ(innen()->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(innen()->selectedText(), QStringLiteral("1234,50"));  // the whole text is selected
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("1.234,50"));

    m_feld->setText(QStringLiteral("0"));
    EXPECT_EQ(innen()->text(), QString());  // format 2: zero is empty
    betreten();
    verlassen();
    EXPECT_EQ(innen()->text(), QString());

    m_feld->setEingabeFormat(vbEingabeBetraegeMitNull);  // from 2 decimals: the format resets them to 0
    // Must follow the format change, which has just reset the count. Without it the "0,00"
    // expected below would have no decimals.
    m_feld->setAnzahlKomma(2);
    m_feld->setText(QString());
    // Setting an empty text leaves the field empty even in the format that shows zero. Only
    // leaving the field writes "0,00".
    EXPECT_EQ(innen()->text(), QString());
    betreten();
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("0,00"));
    betreten();
    EXPECT_EQ(innen()->text(), QStringLiteral("0,00"));

    EXPECT_EQ(getippt(vbEingabeBetraege, QStringLiteral("2,6"), 0), QStringLiteral("2,6"));
    verlassen();
    // With no decimals, leaving rounds to the nearest whole number, 2,6 to 3, and does not cut off
    // the fraction.
    EXPECT_EQ(innen()->text(), QStringLiteral("3"));
}

TEST_F(OrvTextBoxTest, DatesCompleteOnLeaving)
{
    // Missing parts are filled in: "5.3" gets leading zeros and the year 2010, and the two-digit
    // year in "1.2.10" becomes 2010. "29.2.2012" is accepted because 2012 is a leap year.
    const std::pair<const char*, const char*> faelle[] = {
        {"5.3", "05.03.2010"}, {"5.3.", "05.03.2010"}, {"1.2.10", "01.02.2010"}, {"29.2.2012", "29.02.2012"},
    };
    for (const auto& [getipptText, erwartet] : faelle) {
        getippt(vbEingabeDatum, QString::fromUtf8(getipptText));
        verlassen();
        EXPECT_EQ(innen()->text(), QString::fromUtf8(erwartet)) << getipptText;
    }
    // A part longer than a date has, or a date the calendar lacks, stands as typed, refused, never
    // emptied or completed to another date.
    for (const char* keinDatum : {"1.2.3.4", "31.01.42010", "31.4.2010", "29.2.2011", "1.13.2010", "0.5.2010", "1022010"}) {
        // The cases are four parts, a five-digit year, a 31st of April, a 29th of February outside
        // a leap year, month 13, day 0, and seven digits with no separator.
        getippt(vbEingabeDatum, QString::fromUtf8(keinDatum));
        verlassen();
        EXPECT_EQ(innen()->text(), QString::fromUtf8(keinDatum));
        EXPECT_TRUE(m_feld->TasteVerweigert()) << keinDatum;
        // A refused text gives no value at all. An empty field differs: TypedGetters shows that
        // its optional is filled, with an invalid QDate.
        EXPECT_FALSE(m_feld->TextDate().has_value());
    }
    // Text set by the program is treated more strictly than typed text: an impossible date empties
    // the field and is not left standing.
    m_feld->setText(QStringLiteral("31.4.2010"));
    EXPECT_EQ(innen()->text(), QString());  // the let does not clamp
    m_feld->setText(QStringLiteral("1.2.2010"));
    EXPECT_EQ(m_feld->TextDate(), QDate(2010, 2, 1));
}

TEST_F(OrvTextBoxTest, TimesOnLeaving)
{
    // A lone number is taken as the hour, so "8" becomes "08:00".
    getippt(vbEingabeUhrzeit, QStringLiteral("8"));
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("08:00"));
    EXPECT_EQ(getippt(vbEingabeUhrzeit, QStringLiteral("8,30")), QStringLiteral("8:30"));
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("08:30"));
    EXPECT_EQ(m_feld->TextZeit(), QTime(8, 30));
    // A time the clock lacks stands as typed and refused, never emptied.
    for (const char* keineZeit : {"25", "25:00", "8:61", "830", "8::30"}) {
        // Hour 25, minute 61, digits without a colon and a doubled colon are all refused, and no
        // minutes or hours are carried over.
        getippt(vbEingabeUhrzeit, QString::fromUtf8(keineZeit));
        verlassen();
        EXPECT_EQ(innen()->text(), QString::fromUtf8(keineZeit));
        EXPECT_TRUE(m_feld->TasteVerweigert()) << keineZeit;
        EXPECT_FALSE(m_feld->TextZeit().has_value()) << keineZeit;
    }
    getippt(vbEingabeUhrzeit, QStringLiteral("0"));
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("00:00"));
    // Midnight depends on the way in: typed as "0" it is kept as "00:00", while set by the program
    // it empties the field.
    m_feld->setText(QStringLiteral("0:00"));
    EXPECT_EQ(innen()->text(), QString());
}

TEST_F(OrvTextBoxTest, ZeroPaddedNumbers)
{
    // MaxLength also gives the width for the padding: with 4, "12" becomes "0012" and "7" becomes
    // "0007". A zero set by the program still empties the field.
    m_feld->setMaxLength(4);
    getippt(vbEingabeNurZifferMitNull, QStringLiteral("12"));
    verlassen();
    EXPECT_EQ(innen()->text(), QStringLiteral("0012"));
    m_feld->setText(QStringLiteral("0"));
    EXPECT_EQ(innen()->text(), QString());
    m_feld->setText(QStringLiteral("7"));
    EXPECT_EQ(innen()->text(), QStringLiteral("0007"));
    // A digit beyond the length stands, and the field does not take the text.
    getippt(vbEingabeNurZifferMitNull, QStringLiteral("123456"));
    EXPECT_EQ(innen()->text(), QStringLiteral("123456"));
    // The reason is there while the field still has the focus, and it names the current MaxLength.
    EXPECT_EQ(m_feld->Verweigerungsgrund(), QStringLiteral("Die Zahl hat hier höchstens 4 Ziffern."));
}

TEST_F(OrvTextBoxTest, NamesCapitaliseOnlyTheFirstCharacter)
{
    EXPECT_EQ(getippt(vbEingabeNamen, QStringLiteral("müller")), QStringLiteral("Müller"));
    // Position 3 lies between "l" and "l", so the "x" typed there must stay lower case.
    innen()->setCursorPosition(3);
    tippen(QStringLiteral("x"));
    EXPECT_EQ(innen()->text(), QStringLiteral("Mülxler"));
}

TEST_F(OrvTextBoxTest, EingabeFalschReportsWithTheCriticalIcon)
{
    m_feld->setCaption(QStringLiteral("&Zuname"));
    m_feld->setEingabeErforderlich(true);
    // True means the input is wrong. The required field is empty, so the check reports it, naming
    // the field by its caption without the "&" of the shortcut.
    EXPECT_TRUE(m_feld->EingabeFalsch());
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Im Feld 'Zuname' muß etwas eingegeben werden!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].titel, QStringLiteral("Eingabefehler"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_TRUE(orvtest::FokusNachKasten(innen()));

    m_meldungen->leeren();
    m_feld->setEingabeFormat(vbEingabeDatum);
    m_feld->setMaxValue(QStringLiteral("31.12.2010"));
    // Written straight to the inner edit, past the field's own setText, so the text stays raw
    // until the check itself completes it.
    innen()->setText(QStringLiteral("28.2"));
    EXPECT_FALSE(m_feld->EingabeFalsch());
    EXPECT_EQ(innen()->text(), QStringLiteral("28.02.2010"));  // the check writes the completed date back
    innen()->setText(QStringLiteral("1.1.2011"));
    // Clears the way for the selection check: the cursor stands at the start with nothing
    // selected, so the selection seen afterwards comes from EingabeFalsch().
    innen()->setCursorPosition(0);
    EXPECT_TRUE(m_feld->EingabeFalsch());
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Eingabe ist ungültig!")});
    EXPECT_EQ(innen()->selectedText(), QStringLiteral("01.01.2011"));  // selected for correction
    m_meldungen->leeren();
    m_feld->setMeldungFehler(QStringLiteral("Datum prüfen"));
    innen()->setText(QStringLiteral("1.13"));
    EXPECT_TRUE(m_feld->EingabeFalsch());
    // The host's own MeldungFehler is set by now, but text that is no date still gets the built-in
    // format message.
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Eingabe ist kein gültiges Datumsformat!")});
    // Leaving the field never shows a message.
    m_meldungen->leeren();
    betreten();
    verlassen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(OrvTextBoxTest, TypedGetters)
{
    m_feld->setText(QStringLiteral("1.2.2010"));
    EXPECT_EQ(m_feld->TextDate(), QDate(2010, 2, 1));
    m_feld->setText(QString());
    EXPECT_FALSE(m_feld->TextDate()->isValid());
    EXPECT_EQ(m_feld->TextInt(), 0);
    innen()->setText(QStringLiteral(" 2,5 "));
    // 2,5 gives 2 and 3,5 gives 4. Ordinary rounding up would give 3 for the first. The blanks
    // around the number are ignored.
    EXPECT_EQ(m_feld->TextInt(), 2);  // halves to the even number
    EXPECT_EQ(m_feld->TextSng(), 2.5);
    innen()->setText(QStringLiteral("3,5"));
    EXPECT_EQ(m_feld->TextLng(), 4);
    innen()->setText(QStringLiteral("abc"));
    EXPECT_EQ(m_feld->TextDbl(), 0.0);
    innen()->setText(QStringLiteral("40000"));
    // 40000 is beyond the 16-bit range of a VB Integer, which ends at 32767. The same text fits
    // TextLng.
    EXPECT_THROW(m_feld->TextInt(), vb::Ueberlauf);
    EXPECT_EQ(m_feld->TextLng(), 40000);
    EXPECT_EQ(m_feld->Text1()->angezeigterText(), QStringLiteral("40000"));
}

TEST_F(OrvTextBoxTest, UpArrowAndTabAsTheHostSeesThem)
{
    QList<QPair<int, int>> tasten;
    bool upAbfangen = false;
    QObject::connect(m_feld, &OrvTextBox::KeyDown, m_feld, [&](int& code, int& shift) {
        tasten << qMakePair(code, shift);
        if (upAbfangen && code == vb::vbKeyUp)
            code = 0;
    });
    betreten();
    // Up acts like going back one field, unless the host sets the code to 0 in KeyDown, as the
    // second round does.
    QTest::keyClick(innen(), Qt::Key_Up);
    EXPECT_TRUE(m_vorher->hasFocus());
    betreten();
    upAbfangen = true;
    QTest::keyClick(innen(), Qt::Key_Up);
    EXPECT_TRUE(innen()->hasFocus());
    tasten.clear();
    QTest::keyClick(innen(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(m_vorher->hasFocus());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, but the host must see code 9 with
    // shift 1. The check uses contains because QTest also sends the Shift key itself.
    EXPECT_TRUE(tasten.contains(qMakePair(9, 1)));
    tasten.clear();
    betreten();
    QTest::keyClick(innen(), Qt::Key_Tab);
    EXPECT_TRUE(m_nachher->hasFocus());
    EXPECT_TRUE(tasten.contains(qMakePair(9, 0)));
}

TEST_F(OrvTextBoxTest, ValidateCancelKeepsTheFocus)
{
    int lostFocus = 0;
    bool ablehnen = true;
    QObject::connect(m_feld, &OrvTextBox::Validate, m_feld, [&](bool& cancel) { cancel = ablehnen; });
    QObject::connect(m_feld, &OrvTextBox::LostFocus, m_feld, [&] { ++lostFocus; });
    betreten();
    verlassen();
    // A cancelled Validate keeps the focus and suppresses LostFocus. The event is counted only
    // once the second attempt is let through.
    EXPECT_TRUE(innen()->hasFocus());
    EXPECT_EQ(lostFocus, 0);
    ablehnen = false;
    verlassen();
    EXPECT_TRUE(m_nachher->hasFocus());
    EXPECT_EQ(lostFocus, 1);
}

TEST_F(OrvTextBoxTest, ChangeClickAndDropDownEvents)
{
    int change = 0, klick = 0, dropDown = 0;
    QObject::connect(m_feld, &OrvTextBox::Change, m_feld, [&] { ++change; });
    QObject::connect(m_feld, &OrvTextBox::Click, m_feld, [&] { ++klick; });
    QObject::connect(m_feld, &OrvTextBox::DropDownClick, m_feld, [&] { ++dropDown; });
    m_feld->setText(QStringLiteral("abc"));
    EXPECT_EQ(change, 1);
    QTest::mouseClick(innen(), Qt::LeftButton);
    EXPECT_EQ(klick, 1);
    m_feld->setDropDownSchaltflaeche(true);
    // Moves the focus away first, so that the check at the end proves the button click brings it
    // back to the text.
    m_nachher->setFocus();
    QTest::mouseClick(m_feld->cmd(), Qt::LeftButton);
    EXPECT_EQ(dropDown, 1);
    EXPECT_TRUE(innen()->hasFocus());
}

TEST_F(OrvTextBoxTest, ReachingTheButtonWithPageDownHeldPressesIt)
{
    int dropDown = 0;
    QObject::connect(m_feld, &OrvTextBox::DropDownClick, m_feld, [&] { ++dropDown; });
    m_feld->setDropDownSchaltflaeche(true);
    betreten();
    QTest::keyClick(innen(), Qt::Key_Tab);
    // Lets pending events run before counting, so that a press the button might raise later is not
    // missed.
    QApplication::processEvents();
    EXPECT_EQ(dropDown, 0);
    betreten();
    // Pressed without a release, so the key is still down when Tab moves the focus to the button.
    // That alone raises DropDownClick, and the focus returns to the text.
    QTest::keyPress(innen(), Qt::Key_PageDown);
    QTest::keyClick(innen(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dropDown, 1);
    EXPECT_TRUE(innen()->hasFocus());
}

TEST_F(OrvTextBoxTest, CommentLineIsFilledOnFocus)
{
    auto* kommentar = new OrvKommentarfeld(m_fenster.get());
    kommentar->setObjectName(QStringLiteral("OrvKommentarfeld1"));
    kommentar->setErweitert(true);
    m_fenster->layout()->addWidget(kommentar);
    // Spelled in lower case on purpose: the object is called "OrvKommentarfeld1", and the lookup
    // must not depend on case.
    m_feld->setObjektKommentar(QStringLiteral("orvkommentarfeld1"));
    m_feld->setKommentarText(QStringLiteral("Zuname des Dienstnehmers"));
    m_feld->setKommentarErweitert(QStringLiteral("Mehr zum Zunamen"));
    betreten();
    EXPECT_EQ(kommentar->Caption(), QStringLiteral("Zuname des Dienstnehmers"));
    EXPECT_EQ(kommentar->TextErweitert(), QStringLiteral("Mehr zum Zunamen"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    m_feld->setObjektKommentar(QStringLiteral("gibtsNicht"));
    // The field has to lose the focus first, or betreten() would raise no new focus event and the
    // check would prove nothing.
    m_nachher->setFocus();
    betreten();
    // Once found, the comment line is remembered.
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    // A new field has no comment line remembered yet, so the unknown name is reported, once for
    // each of the two times it gets the focus.
    auto* zweites = new OrvTextBox(m_fenster.get());
    m_fenster->layout()->addWidget(zweites);
    zweites->setObjektKommentar(QStringLiteral("gibtsNicht"));
    // Each click after the box's activation came back, as the clerk clicks.
    zweites->Text1()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    m_nachher->setFocus();
    QApplication::processEvents();
    zweites->Text1()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);  // on every focus
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Angegebenes Objekt für Kommentare nicht verfügbar!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].titel, QStringLiteral("OrvTextBox"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
}

TEST_F(OrvTextBoxTest, PropertiesInterplay)
{
    m_feld->setEingabeFormat(vbEingabeBetraege);
    EXPECT_EQ(m_feld->AnzahlKomma(), 2);
    m_feld->setAnzahlKomma(3);
    // Setting the same format again is not neutral: the 3 decimals go to 0 and not back to 2. The
    // count therefore has to be set after the format.
    m_feld->setEingabeFormat(vbEingabeBetraege);
    EXPECT_EQ(m_feld->AnzahlKomma(), 0);
    m_feld->setAnzahlKomma(3);
    m_feld->setEingabeFormat(vbEingabeNamen);
    EXPECT_EQ(m_feld->AnzahlKomma(), 0);
    // Outside the amount formats the count is ignored and stays 0.
    m_feld->setAnzahlKomma(3);
    EXPECT_EQ(m_feld->AnzahlKomma(), 0);

    EXPECT_FALSE(m_feld->EingabeErforderlich());
    m_feld->setMinValue(1);
    EXPECT_TRUE(m_feld->EingabeErforderlich());
    // Setting a minimum makes the input required, but taking the minimum away does not undo that.
    m_feld->setMinValue(QString());
    EXPECT_TRUE(m_feld->EingabeErforderlich());

    EXPECT_THROW(m_feld->setTextfeldLeft(QStringLiteral("abc")), vb::Laufzeitfehler);
    // The rejected value leaves the old setting in place.
    EXPECT_EQ(m_feld->TextfeldLeft(), QStringLiteral("(Auto)"));
    m_feld->setTextfeldLeft(QString());
    EXPECT_EQ(m_feld->TextfeldLeft(), QStringLiteral("(Auto)"));
    m_feld->setTextfeldLeft(QStringLiteral("2000"));
    // Positions are given in twips, 15 to the pixel, and divided as integers: 2000 / 15 is 133.
    EXPECT_EQ(innen()->x(), 2000 / 15);
    m_feld->setTextfeldLeft(QStringLiteral("(auto)"));
    m_feld->setCaption(QStringLiteral("Zuname"));
    EXPECT_EQ(m_feld->Label1()->text(), QStringLiteral("Zuname:"));
    EXPECT_GT(innen()->x(), m_feld->Label1()->width());
    // A caption of blanks counts as none, so no lone colon is shown.
    m_feld->setCaption(QStringLiteral("  "));
    EXPECT_EQ(m_feld->Label1()->text(), QString());

    try {
        m_feld->setMaxLength(-1);
        // Reached only if nothing was thrown. The try block is used because the error number is
        // checked as well.
        ADD_FAILURE();
    } catch (const vb::Laufzeitfehler& f) {
        EXPECT_EQ(f.nummer(), 380);
    }
    m_feld->setText(QStringLiteral("1234567"));
    m_feld->setEingabeFormat(vbEingabeNormal);
    m_feld->setText(QStringLiteral("abcdefg"));
    m_feld->setMaxLength(5);
    // A new limit also cuts text that is already there, here from seven characters to five.
    EXPECT_EQ(innen()->text(), QStringLiteral("abcde"));
    const int breite5 = m_feld->width();
    m_feld->setMaxLength(10);
    const int breite10 = m_feld->width();
    EXPECT_GT(breite10, breite5);
    m_feld->setMaxLength(0);
    EXPECT_EQ(m_feld->MaxLength(), 0);
    EXPECT_EQ(m_feld->width(), breite10);  // removing the limit leaves the width
    // A host may still place the field at another width (the scroll list's cell editor).
    m_feld->setMaxLength(3);
    // Setting MaxLength works out a width of its own, so the host's geometry has to come after it.
    // The inner edit then fills what is left to the right of its start.
    m_feld->setGeometry(0, 0, 300, m_feld->height());
    EXPECT_EQ(m_feld->width(), 300);
    EXPECT_EQ(innen()->width(), 300 - innen()->x());
}

TEST_F(OrvTextBoxTest, HeightFollowsTheBorderStyle)
{
    // The heights come from twips as well: 285, 240 and 195 give 19, 16 and 13 pixels.
    EXPECT_EQ(m_feld->height(), 285 / 15);
    m_feld->setBorderStyle(Kein);
    EXPECT_EQ(m_feld->height(), 240 / 15);
    m_feld->setBorderStyle(ScrollListe);
    EXPECT_EQ(m_feld->height(), 195 / 15);
    EXPECT_FALSE(innen()->hasFrame());
    m_feld->setBorderStyle(Normal);
    EXPECT_TRUE(innen()->hasFrame());
    m_feld->setEnabledFeld(false);
    EXPECT_FALSE(innen()->isEnabled());
    EXPECT_FALSE(m_feld->Label1()->isEnabled());
    EXPECT_FALSE(m_feld->cmd()->isEnabled());
    EXPECT_FALSE(m_feld->Enabled());
}

TEST_F(OrvTextBoxTest, PropertySetSavesAndLoads)
{
    m_feld->InitProperties(QStringLiteral("txtZuname"));
    EXPECT_EQ(m_feld->Label1()->text(), QStringLiteral("txtZuname:"));
    EXPECT_EQ(m_feld->ObjektKommentar(), QStringLiteral("OrvKommentarfeld1"));
    m_feld->setEingabeFormat(vbEingabeBetraege);
    m_feld->setMaxValue(QStringLiteral("1000"));
    m_feld->setMinValue(QStringLiteral("1"));
    m_feld->setMeldungFehler(QStringLiteral("Betrag!"));
    m_feld->setAlignment(Rechts);
    m_feld->setText(QStringLiteral("12"));
    const QVariantMap bag = m_feld->EigenschaftenSpeichern();
    EXPECT_FALSE(bag.contains(QStringLiteral("ObjektKommentar")));  // the default is left out
    EXPECT_EQ(bag.value(QStringLiteral("Text")).toString(), QStringLiteral("12,00"));

    // On the stack although it has a parent: it is destroyed when the test ends, before the
    // window, and takes itself off the parent's list, so it is not deleted twice.
    OrvTextBox geladen(m_fenster.get());
    geladen.EigenschaftenLaden(bag);
    EXPECT_EQ(geladen.EingabeFormat(), vbEingabeBetraege);
    // Loading has to restore the decimals along with the format, since setting a format alone can
    // reset them to 0.
    EXPECT_EQ(geladen.AnzahlKomma(), 2);
    EXPECT_EQ(geladen.MaxValue().toString(), QStringLiteral("1000"));
    EXPECT_TRUE(geladen.EingabeErforderlich());
    EXPECT_EQ(geladen.Alignment(), Rechts);
    EXPECT_EQ(geladen.Text1()->angezeigterText(), QStringLiteral("12,00"));
    EXPECT_EQ(geladen.ObjektKommentar(), QStringLiteral("OrvKommentarfeld1"));

    OrvTextBox leer(m_fenster.get());
    leer.EigenschaftenLaden({{QStringLiteral("EingabeFormat"), vbEingabeDatum}});
    EXPECT_EQ(leer.Text1()->angezeigterText(), QStringLiteral("0"));  // a bag without "Text"
    EXPECT_EQ(leer.MaxLength(), 10);                 // a date field fits ten digits

    OrvTextBox passwort(m_fenster.get());
    passwort.setPasswordChar(QStringLiteral("*"));
    passwort.setText(QStringLiteral("geheim"));
    EXPECT_EQ(passwort.Text1()->echoMode(), QLineEdit::Password);
    // The text of a password field is left out of the saved properties.
    EXPECT_EQ(passwort.EigenschaftenSpeichern().value(QStringLiteral("Text")).toString(), QString());
}

TEST_F(OrvTextBoxTest, FieldOnAContainerScrollsIntoView)
{
    auto* container = new OrvContainer(m_fenster.get());
    container->setFixedSize(200, 100);
    m_fenster->layout()->addWidget(container);
    auto* oben = new OrvTextBox(container->Inhalt());
    oben->move(0, 0);
    oben->resize(150, oben->height());
    auto* unten = new OrvTextBox(container->Inhalt());
    // Placed at 300 in a container 100 high, so the field can only be seen after scrolling.
    unten->move(0, 300);
    unten->resize(150, unten->height());
    QApplication::processEvents();
    container->Anpassen();
    // Without a scroll range the checks below would say nothing about the focus.
    ASSERT_GT(container->VMax(), 0);
    unten->Text1()->setFocus(Qt::TabFocusReason);
    EXPECT_GT(container->VValue(), 0);
    const int t = unten->mapTo(container->viewport(), QPoint(0, 0)).y();
    // The field's lower edge meets the viewport's lower edge exactly: the container scrolls just
    // far enough to show it.
    EXPECT_EQ(t + unten->height(), container->viewport()->height());
    oben->Text1()->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(container->VValue(), 0);
}

} // namespace
