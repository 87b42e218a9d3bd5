// The shared rich-text toolbar on a bare text box: the clipboard's two forms, the formatting keys,
// and the font boxes.
#include "OrvTest.h"
#include "Formulare/Richtextfeld.h"
#include "Formulare/basRichtext.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basStartWerte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window as the notes and the letters carry it: the toolbar above a text box.
class Richtextfenster {
public:
    // The order matters. The two boxes can only be looked up by object name once the toolbar
    // exists, and their lists are filled before Verbinden ties text box, toolbar and boxes
    // together. findChild gives null for a name that doesn't match, so these names must stay in
    // step with the toolbar's.
    Richtextfenster()
    {
        auto* l = new QVBoxLayout(&fenster);
        tlb = basRichtext::SymbolleisteAnlegen(&fenster);
        txt = new Richtextfeld(&fenster);
        txt->setObjectName(QStringLiteral("txt"));
        l->addWidget(tlb);
        l->addWidget(txt);
        name = tlb->findChild<QComboBox*>(QStringLiteral("comFontname"));
        groesse = tlb->findChild<QComboBox*>(QStringLiteral("comFontSize"));
        basScrolllisten::SchriftlistenFuellen(&fenster);
        basRichtext::Verbinden(txt, tlb, name, groesse);
        fenster.show();
        // A widget only holds the keyboard focus inside the active window, so activation comes
        // first. The checks on focus and on shortcuts depend on both calls.
        QApplication::setActiveWindow(&fenster);
        txt->setFocus();
    }
    // Selects from von up to bis, with the caret ending at bis. Equal values select nothing and
    // just place the caret. A paragraph break counts as one position, so 0 to 9 covers all of
    // "eins\nzwei".
    void auswaehlen(int von, int bis)
    {
        QTextCursor c(txt->document());
        c.setPosition(von);
        c.setPosition(bis, QTextCursor::KeepAnchor);
        txt->setTextCursor(c);
    }
    // Qt reports the format of the character before the position, so formatBei(2) on "Text"
    // describes the "e". At the start of a paragraph that isn't empty it takes the character after
    // it.
    QTextCharFormat formatBei(int stelle) const
    {
        QTextCursor c(txt->document());
        c.setPosition(stelle);
        return c.charFormat();
    }
    QAction* knopf(int index) const { return basRichtext::Knopf(tlb, index); }

    // Owns the toolbar, the text box and the combo boxes through Qt's parent chain. The raw
    // pointers below must not be deleted, and they end with this object.
    QWidget fenster;
    QToolBar* tlb = nullptr;
    QTextEdit* txt = nullptr;
    QComboBox* name = nullptr;
    QComboBox* groesse = nullptr;
};

class basRichtextTest : public orvtest::OrvTest {};

// ---------------------------------------------------------------- copy and paste keep the text

struct Ablagefall {
    const char* name;
    const char* quelle;   // paragraphs separated by "\n"
    int von, bis;         // the selection copied
    const char* ziel;     // the box pasted into
    int stelle;           // where the caret stands there
    const char* ergebnis;
};

// GoogleTest finds this by argument type and prints the case's name when a test fails, instead of
// the raw bytes of the struct.
void PrintTo(const Ablagefall& f, std::ostream* os) { *os << f.name; }

// A suite of its own, because GoogleTest doesn't let TEST_F and TEST_P share one fixture class.
class basRichtextAblageTest : public basRichtextTest, public ::testing::WithParamInterface<Ablagefall> {};

// Positions count characters, not UTF-8 bytes: the umlaut case is 16 long although its literal has
// more bytes. In the last case, 2 to 7 of "eins\nzwei" is "ns\nzw", which lands between the
// brackets. Braces and backslash are there because RTF uses them as its own syntax and they have
// to survive the trip.
const Ablagefall kAblagefaelle[] = {
    {"AWordIntoTheMiddleOfAnother", "Hallo Welt", 0, 5, "ab", 1, "aHallob"},
    {"TwoParagraphsIntoAnEmptyBox", "eins\nzwei", 0, 9, "", 0, "eins\nzwei"},
    {"UmlautsBracesAndBackslash", "Größe {x} \\ öß €", 0, 16, "", 0, "Größe {x} \\ öß €"},
    {"AParagraphWithItsBreak", "eins\nzwei", 0, 5, "X", 0, "eins\nX"},
    {"TheEndOfOneParagraphAndTheStartOfTheNext", "eins\nzwei", 2, 7, "[]", 1, "[ns\nzw]"},
};

TEST_P(basRichtextAblageTest, CopyAndPasteGiveTheSameText)
{
    const Ablagefall& f = GetParam();
    Richtextfenster w;
    w.txt->setPlainText(QString::fromUtf8(f.quelle));
    w.auswaehlen(f.von, f.bis);
    w.knopf(basRichtext::kKopieren)->trigger();
    const QMimeData* ablage = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(ablage, nullptr);
    EXPECT_TRUE(ablage->hasFormat(basRichtext::kRtfFormat));
    // The plain form must separate paragraphs with "\n", not with the U+2029 that a text cursor's
    // selectedText returns. As a break is one character in both, the document positions also fit
    // mid().
    EXPECT_EQ(ablage->text(), QString::fromUtf8(f.quelle).mid(f.von, f.bis - f.von));
    EXPECT_EQ(w.txt->toPlainText(), QString::fromUtf8(f.quelle));  // copying leaves the text

    // The same box serves as the target. Replacing its text leaves the clipboard as the copy
    // filled it.
    w.txt->setPlainText(QString::fromUtf8(f.ziel));
    w.auswaehlen(f.stelle, f.stelle);
    w.knopf(basRichtext::kEinfuegen)->trigger();
    EXPECT_EQ(w.txt->toPlainText(), QString::fromUtf8(f.ergebnis));
}

// The generator's result becomes part of the test name, so each case name must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ablage, basRichtextAblageTest, ::testing::ValuesIn(kAblagefaelle),
                         [](const ::testing::TestParamInfo<Ablagefall>& i) { return std::string(i.param.name); });

TEST_F(basRichtextTest, PasteTakesTheRtfBeforeThePlainTextAndPlainTextAlone)
{
    Richtextfenster w;
    auto* beide = new QMimeData;
    // The two forms differ on purpose, so the result shows which one was read. In the RTF, \'f6 is
    // the byte for "ö", \i and \i0 bracket the italics, and the closing \par must not leave an
    // empty paragraph behind.
    beide->setData(basRichtext::kRtfFormat, QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\i sch\\'f6n\\i0\\par}"));
    beide->setText(QStringLiteral("anders"));
    // The clipboard takes ownership of the object, so it isn't deleted here.
    QGuiApplication::clipboard()->setMimeData(beide);
    w.knopf(basRichtext::kEinfuegen)->trigger();
    EXPECT_EQ(w.txt->toPlainText(), QStringLiteral("schön"));
    EXPECT_TRUE(w.formatBei(2).fontItalic());

    w.txt->clear();
    // setText replaces the whole clipboard content, so the RTF from before is gone and only plain
    // text is on offer.
    QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
    w.knopf(basRichtext::kEinfuegen)->trigger();
    EXPECT_EQ(w.txt->toPlainText(), QStringLiteral("nur Text"));

    // Nothing the box can read: nothing happens.
    auto* bild = new QMimeData;
    // Only the format name counts here; the bytes aren't a real picture. With neither RTF nor text
    // present, the box must keep what it had.
    bild->setData(QStringLiteral("image/png"), QByteArrayLiteral("PNG"));
    QGuiApplication::clipboard()->setMimeData(bild);
    w.knopf(basRichtext::kEinfuegen)->trigger();
    EXPECT_EQ(w.txt->toPlainText(), QStringLiteral("nur Text"));
}

// ---------------------------------------------------------------- the formatting keys

struct Tastenfall {
    const char* name;
    Qt::KeyboardModifiers umschalt;
    Qt::Key taste;
    bool fett, kursiv, unterstrichen;  // of the selection afterwards
    // 0 works as "none" only while none of the three format buttons has that index, since the test
    // compares each index with this value.
    int gedrueckt;                      // the button pressed afterwards (0: none)
    const char* text;                   // the text afterwards
};

void PrintTo(const Tastenfall& f, std::ostream* os) { *os << f.name; }

class basRichtextTastenTest : public basRichtextTest, public ::testing::WithParamInterface<Tastenfall> {};

// A key that types its character replaces the selected "Text", hence "f" as the expected text in
// those two rows. Ctrl+B leaves both the text and its format alone.
const Tastenfall kTastenfaelle[] = {
    {"CtrlFBold", Qt::ControlModifier, Qt::Key_F, true, false, false, basRichtext::kFett, "Text"},
    {"CtrlKItalic", Qt::ControlModifier, Qt::Key_K, false, true, false, basRichtext::kKursiv, "Text"},
    {"CtrlUUnderline", Qt::ControlModifier, Qt::Key_U, false, false, true, basRichtext::kUnterstreichen, "Text"},
    {"CtrlShiftFBoldAsWell", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F, true, false, false, basRichtext::kFett,
     "Text"},
    // Ctrl+Alt is AltGr on a German keyboard: the key types its character.
    {"CtrlAltFIsNoFormattingKey", Qt::ControlModifier | Qt::AltModifier, Qt::Key_F, false, false, false, 0, "f"},
    {"FAloneTypesTheLetter", Qt::NoModifier, Qt::Key_F, false, false, false, 0, "f"},
    {"CtrlBNothing", Qt::ControlModifier, Qt::Key_B, false, false, false, 0, "Text"},
};

TEST_P(basRichtextTastenTest, OnlyCtrlWithFKOrUFormatsTheSelection)
{
    const Tastenfall& f = GetParam();
    Richtextfenster w;
    w.txt->setPlainText(QStringLiteral("Text"));
    w.auswaehlen(0, 4);
    QTest::keyClick(w.txt, f.taste, f.umschalt);
    // Where the key typed "f", position 4 no longer exists. Qt then warns and leaves the cursor at
    // 0, and formatBei(2) likewise falls back to the start and reads the "f".
    w.auswaehlen(0, 4);
    const QTextCharFormat z = w.formatBei(2);
    // Any weight from DemiBold upwards counts as bold, so the check doesn't depend on one exact
    // weight.
    EXPECT_EQ(z.fontWeight() >= QFont::DemiBold, f.fett);
    EXPECT_EQ(z.fontItalic(), f.kursiv);
    EXPECT_EQ(z.fontUnderline(), f.unterstrichen);
    for (int k : {int(basRichtext::kFett), int(basRichtext::kKursiv), int(basRichtext::kUnterstreichen)})
        EXPECT_EQ(w.knopf(k)->isChecked(), k == f.gedrueckt) << k;
    EXPECT_EQ(w.txt->toPlainText(), QString::fromUtf8(f.text));
}

INSTANTIATE_TEST_SUITE_P(Tasten, basRichtextTastenTest, ::testing::ValuesIn(kTastenfaelle),
                         [](const ::testing::TestParamInfo<Tastenfall>& i) { return std::string(i.param.name); });

TEST_F(basRichtextTest, TheSameKeyTwiceTogglesBack)
{
    Richtextfenster w;
    w.txt->setPlainText(QStringLiteral("Text"));
    w.auswaehlen(0, 4);
    QTest::keyClick(w.txt, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(w.txt, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(w.formatBei(2).fontUnderline());
    EXPECT_FALSE(w.knopf(basRichtext::kUnterstreichen)->isChecked());
    // Half underlined: the key underlines the whole selection.
    w.auswaehlen(0, 2);
    // Only "Te" is underlined after this. Selecting all four characters is then a mixed selection,
    // for which the button stays up, and the next press switches underlining on instead of off.
    QTest::keyClick(w.txt, Qt::Key_U, Qt::ControlModifier);
    w.auswaehlen(0, 4);
    EXPECT_FALSE(w.knopf(basRichtext::kUnterstreichen)->isChecked());
    QTest::keyClick(w.txt, Qt::Key_U, Qt::ControlModifier);
    // Position 4 reads the final "t", which lay outside the first half and so proves that the
    // whole selection was covered.
    EXPECT_TRUE(w.formatBei(4).fontUnderline());
    EXPECT_TRUE(w.knopf(basRichtext::kUnterstreichen)->isChecked());
}

TEST_F(basRichtextTest, InsideTheTextTheFormattingKeysWinOverTheMenusShortcuts)
{
    Richtextfenster w;
    // The main window's menus: Ctrl+F opens the company data, Ctrl+U the transfers.
    int ausgeloest = 0;
    for (const char* kuerzel : {"Ctrl+F", "Ctrl+U"}) {
        auto* eintrag = new QAction(&w.fenster);
        eintrag->setShortcut(QKeySequence(QString::fromLatin1(kuerzel)));
        // With this context the shortcut applies wherever the focus is in the application, so it
        // really competes with the text box. Qt first offers such a key to the focused widget as a
        // ShortcutOverride event, and a widget that accepts it receives the key press instead of
        // the action.
        eintrag->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(eintrag, &QAction::triggered, [&] { ++ausgeloest; });
        w.fenster.addAction(eintrag);
    }
    w.txt->setPlainText(QStringLiteral("Text"));
    w.auswaehlen(0, 4);
    QTest::keyClick(w.txt, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w.txt, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(ausgeloest, 0);
    EXPECT_GE(w.formatBei(2).fontWeight(), QFont::DemiBold);
    EXPECT_TRUE(w.formatBei(2).fontUnderline());
    // Outside the text the menus keep their keys.
    w.groesse->setFocus();
    QTest::keyClick(w.groesse, Qt::Key_F, Qt::ControlModifier);
    // The count was still 0 after both keys in the text, so this one comes from the size box
    // alone.
    EXPECT_EQ(ausgeloest, 1);
}

// ---------------------------------------------------------------- the font boxes

TEST_F(basRichtextTest, TheFontBoxesShowTheSelectionAndApplyAChoice)
{
    // Both globals must be set before the window is built, because its constructor fills the font
    // box from them, and the count has to match the length of the list.
    gSchriftarten = QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    gAnzahlSchriftarten = 2;
    Richtextfenster w;
    ASSERT_EQ(w.name->count(), 2);
    QTextCursor c(w.txt->document());
    QTextCharFormat a;
    a.setFontFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    a.setFontPointSize(12);
    // "eins" takes positions 0 to 4 and "zwei" 4 to 8, so 1 to 2 lies in the first format, 5 to 6
    // in the second, and 0 to 8 spans both.
    c.insertText(QStringLiteral("eins"), a);
    QTextCharFormat b;
    b.setFontFamilies(QStringList{QStringLiteral("Unbekannt")});
    b.setFontPointSize(13);
    c.insertText(QStringLiteral("zwei"), b);

    w.auswaehlen(1, 2);
    EXPECT_EQ(w.name->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(w.groesse->currentText(), QStringLiteral("12"));
    // A font and a size the lists do not hold: no entry.
    w.auswaehlen(5, 6);
    EXPECT_EQ(w.name->currentIndex(), -1);
    EXPECT_EQ(w.groesse->currentIndex(), -1);
    // Mixed: no entry either.
    w.auswaehlen(0, 8);
    EXPECT_EQ(w.name->currentIndex(), -1);
    EXPECT_EQ(w.groesse->currentIndex(), -1);

    // The user's choice applies to the whole selection.
    w.name->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends the signal itself.
    emit w.name->activated(1);
    w.groesse->setCurrentIndex(w.groesse->findText(QStringLiteral("48")));
    emit w.groesse->activated(w.groesse->currentIndex());
    // One position from each of the two former formats: 1 reads the "e" of "eins", 6 the "w" of
    // "zwei".
    for (int i : {1, 6}) {
        EXPECT_EQ(w.formatBei(i).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif")) << i;
        EXPECT_EQ(w.formatBei(i).fontPointSize(), 48) << i;
    }
    EXPECT_TRUE(w.txt->hasFocus());
}

TEST_F(basRichtextTest, TheTextBlockButtonsDoNothingHere)
{
    Richtextfenster w;
    w.txt->setPlainText(QStringLiteral("bleibt"));
    w.auswaehlen(0, 6);
    // The clipboard is shared by all tests in the process, so the check compares with whatever is
    // there now instead of a fixed text.
    const QString vorher = QGuiApplication::clipboard()->text();
    for (int k : {int(basRichtext::kTextbausteinOeffnen), int(basRichtext::kTextbausteinSpeichern)})
        w.knopf(k)->trigger();
    EXPECT_EQ(w.txt->toPlainText(), QStringLiteral("bleibt"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), vorher);
}

} // namespace
