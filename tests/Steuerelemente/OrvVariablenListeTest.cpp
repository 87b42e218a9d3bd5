/*
 * Checks a control that holds a counted list of texts and notes, first on its own and then through
 * the property page that edits it. The first group calls the setters and reads back, including a
 * save and load through a property bag. The second group shows a real page, finds its fields by
 * object name, hands it controls through SelectionChanged and works it with simulated keys and
 * clicks. Edits stay in the page until ApplyChanges writes them, so those tests read the control
 * after that call.
 */
#include "OrvTest.h"
#include "Steuerelemente/OrvVariablenListe.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class OrvVariablenListeTest : public orvtest::OrvTest {};

// Fixture with a visible, active property page. The field pointers belong to the page and dangle
// once it is destroyed, so nothing may use them after seite.reset().
class VariablenSeiteTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the page is built, shown and made active. Keyboard
        // focus needs an active window, and without it the focus changes these tests rely on would
        // not happen.
        OrvTest::SetUp();
        seite = std::make_unique<proVariablenListe>();
        seite->show();
        QApplication::setActiveWindow(seite.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(seite.get()));
        txtAnz = seite->findChild<QLineEdit*>("txtAnz");
        txtNr = seite->findChild<QLineEdit*>("txtNr");
        txtHinweis = seite->findChild<QLineEdit*>("txtHinweis");
        txtText = seite->findChild<QPlainTextEdit*>("txtText");
        cmdVoriges = seite->findChild<QPushButton*>("cmdVoriges");
        cmdNaechstes = seite->findChild<QPushButton*>("cmdNaechstes");
        // A fatal failure in SetUp makes the framework skip the test body, so a renamed field ends
        // here instead of as a null pointer in a test.
        ASSERT_TRUE(txtAnz && txtNr && txtHinweis && txtText && cmdVoriges && cmdNaechstes);
    }
    // A control with count n whose entry i holds "Text i" and "Hinweis i".
    void fuellen(OrvVariablenListe& v, int n, int zuletzt)
    {
        // The count has to be set before the entries, because the control ignores writes to an
        // index beyond it.
        v.setAnzahl(n);
        for (int i = 1; i <= n; ++i) {
            v.setText(i, QString("Text %1").arg(i));
            v.setHinweis(i, QString("Hinweis %1").arg(i));
        }
        v.setZuletzt(zuletzt);
    }
    // Types into a field as the user does: select all, type, leave.
    void eintippen(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        // With everything selected, the first key replaces the old content. Otherwise typing 3
        // into a field holding 2 would give a two-digit number.
        feld->selectAll();
        QTest::keyClicks(feld, text);
    }
    std::unique_ptr<proVariablenListe> seite;
    QLineEdit *txtAnz = nullptr, *txtNr = nullptr, *txtHinweis = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QPushButton *cmdVoriges = nullptr, *cmdNaechstes = nullptr;
};

} // namespace

TEST_F(OrvVariablenListeTest, NewControlIsEmptyAndIgnoresEntriesBeyondTheCount)
{
    OrvVariablenListe v;
    QSignalSpy geaendert(&v, &OrvVariablenListe::EigenschaftGeaendert);
    EXPECT_EQ(v.Anzahl(), 0);
    EXPECT_EQ(v.Text(1), "");
    v.setText(1, "x");
    v.setHinweis(1, "y");
    EXPECT_EQ(v.Text(1), "");
    EXPECT_EQ(v.Hinweis(1), "");
    ASSERT_EQ(geaendert.count(), 2);  // reported all the same
    EXPECT_EQ(geaendert.at(0).at(0).toString(), "Text");
    EXPECT_EQ(geaendert.at(1).at(0).toString(), "Hinweis");
    EXPECT_EQ(v.size(), QSize(21, 19));  // 315 x 285 twips
    // The control keeps its fixed size, so a resize has no effect.
    v.resize(100, 100);
    EXPECT_EQ(v.size(), QSize(21, 19));
}

TEST_F(OrvVariablenListeTest, TextsAreCleanedWhenStoredAndAgainWhenRead)
{
    struct Fall {
        QString gesetzt, gespeichert, gelesen;
    };
    // Storing and reading clean differently: "Abc\r\n\r\n" is kept as "Abc\r" and loses the last
    // \r on reading. A line break inside the text survives both steps.
    const Fall faelle[] = {
        {"  Abc\r\n", "Abc", "Abc"},
        {"Abc\r\n\r\n", "Abc\r", "Abc"},
        {"Abc \r\n", "Abc ", "Abc"},
        {"Abc\t", "Abc", "Abc"},
        {"Abc\n\t", "Abc\n", "Abc"},
        {"a\r\nb", "a\r\nb", "a\r\nb"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(OrvVariablenListe::TextBereinigen(f.gesetzt), f.gespeichert) << f.gesetzt.toStdString();
        OrvVariablenListe v;
        v.setAnzahl(1);
        v.setText(1, f.gesetzt);
        EXPECT_EQ(v.Text(1), f.gelesen) << f.gesetzt.toStdString();
    }
    OrvVariablenListe v;
    v.setAnzahl(1);
    v.setHinweis(1, "  bleibt \r\n");
    EXPECT_EQ(v.Hinweis(1), "  bleibt \r\n");  // notes stay as given
}

TEST_F(OrvVariablenListeTest, ShrinkingTheCountDropsTheEntriesBeyondIt)
{
    OrvVariablenListe v;
    v.setAnzahl(5);
    for (int i = 1; i <= 5; ++i)
        v.setText(i, QString::number(i));
    v.setAnzahl(3);
    // Raising the count again shows whether entries 4 and 5 were really dropped or just hidden
    // while the count was 3.
    v.setAnzahl(5);
    EXPECT_EQ(v.Text(3), "3");
    EXPECT_EQ(v.Text(4), "");
    EXPECT_EQ(v.Text(5), "");
}

TEST_F(OrvVariablenListeTest, SavingLeavesOutDefaultsAndLoadingGivesTheSameEntries)
{
    OrvVariablenListe v;
    v.setAnzahl(2);
    v.setText(1, "SELECT *");
    QVariantMap bag = v.EigenschaftenSpeichern();
    // Entry 2 has no text, no notes were given and Zuletzt was not set, so none of them gets a
    // key. Keys carry the index counted from 1.
    EXPECT_EQ(bag, (QVariantMap{{"Anzahl", 2}, {"Text(1)", "SELECT *"}}));
    v.setZuletzt(2);
    v.setHinweis(2, "zweite");
    bag = v.EigenschaftenSpeichern();
    EXPECT_EQ(bag.value("Zuletzt"), QVariant(2));
    EXPECT_EQ(bag.value("Hinweis(2)"), QVariant("zweite"));
    OrvVariablenListe geladen;
    geladen.EigenschaftenLaden(bag);
    EXPECT_EQ(geladen.Anzahl(), 2);
    EXPECT_EQ(geladen.Text(1), "SELECT *");
    EXPECT_EQ(geladen.Text(2), "");
    EXPECT_EQ(geladen.Hinweis(2), "zweite");
    EXPECT_EQ(geladen.Zuletzt(), 2);
    // texts read from a saved window are cleaned on the way in
    OrvVariablenListe alt;
    alt.EigenschaftenLaden(QVariantMap{{"Anzahl", 1}, {"Text(1)", " x\r\n"}});
    // Checked through the saved bag, because Text() cleans on reading and would hide a value that
    // was stored uncleaned.
    EXPECT_EQ(alt.EigenschaftenSpeichern().value("Text(1)"), QVariant("x"));
}

TEST_F(VariablenSeiteTest, OpeningShowsTheLastEntryOrTheFirst)
{
    struct Fall {
        int anzahl, zuletzt;
        QString nummer;
    };
    // With 5 entries, 3 is shown as it stands, while 7 lies above the count and 0 below the first
    // entry, so both open entry 1.
    const Fall faelle[] = {{5, 3, "3"}, {5, 7, "1"}, {5, 0, "1"}};
    for (const auto& f : faelle) {
        OrvVariablenListe v;
        fuellen(v, f.anzahl, f.zuletzt);
        // Emptied so that a number left from the previous case cannot satisfy the check.
        txtNr->clear();
        seite->setChanged(false);
        seite->SelectionChanged({&v});
        EXPECT_EQ(txtAnz->text(), QString::number(f.anzahl));
        EXPECT_EQ(txtNr->text(), f.nummer);
        EXPECT_EQ(txtText->toPlainText(), "Text " + f.nummer);
        EXPECT_EQ(txtHinweis->text(), "Hinweis " + f.nummer);
        EXPECT_FALSE(seite->Changed());  // loading is no change
    }
    // With count 0 the number field stays as it was.
    OrvVariablenListe leer;
    txtNr->setText("4");
    seite->setChanged(false);
    seite->SelectionChanged({&leer});
    EXPECT_EQ(txtNr->text(), "4");
}

TEST_F(VariablenSeiteTest, ArrowButtonsStepThroughTheEntriesWithinTheCount)
{
    OrvVariablenListe v;
    fuellen(v, 3, 3);
    seite->SelectionChanged({&v});
    // The page opened on entry 3 of 3, so this click has nowhere to go, and the two clicks back
    // lead over 2 to 1.
    QTest::mouseClick(cmdNaechstes, Qt::LeftButton);
    EXPECT_EQ(txtNr->text(), "3");  // ">" on the last entry
    EXPECT_TRUE(txtNr->hasFocus());
    QTest::mouseClick(cmdVoriges, Qt::LeftButton);
    QTest::mouseClick(cmdVoriges, Qt::LeftButton);
    EXPECT_EQ(txtNr->text(), "1");
    EXPECT_EQ(txtText->toPlainText(), "Text 1");
    QTest::mouseClick(cmdVoriges, Qt::LeftButton);
    EXPECT_EQ(txtNr->text(), "1");  // "<" on entry 1
    EXPECT_TRUE(seite->Changed());
}

TEST_F(VariablenSeiteTest, EditingAndApplyingWritesEveryControl)
{
    OrvVariablenListe a, b;
    fuellen(a, 2, 1);
    // b is still empty with count 0. What the page shows comes from a, and applying gives b the
    // same entries, even "Text 1", which was never edited.
    seite->SelectionChanged({&a, &b});
    eintippen(txtAnz, "3");
    QTest::keyClick(txtAnz, Qt::Key_Tab);  // leaving the count takes it over
    // 3 is a valid number just because the new count was taken over first; the old count was 2.
    eintippen(txtNr, "3");
    txtText->setFocus();
    QTest::keyClicks(txtText, "neuer Text");
    QTest::keyClick(txtText, Qt::Key_Return);
    QTest::keyClicks(txtText, "zweite Zeile");
    eintippen(txtHinweis, "dritte");
    // Moving to another number must keep what was typed for entry 3 in the page, and it makes 1
    // the entry stored as Zuletzt.
    eintippen(txtNr, "1");
    EXPECT_EQ(txtText->toPlainText(), "Text 1");
    ASSERT_TRUE(seite->Changed());
    seite->ApplyChanges();
    EXPECT_FALSE(seite->Changed());
    for (OrvVariablenListe* v : {&a, &b}) {
        EXPECT_EQ(v->Anzahl(), 3);
        EXPECT_EQ(v->Text(1), "Text 1");
        // The text field separates lines with a single \n, while the control receives \r\n.
        EXPECT_EQ(v->Text(3), "neuer Text\r\nzweite Zeile");
        EXPECT_EQ(v->Hinweis(3), "dritte");
        EXPECT_EQ(v->Zuletzt(), 1);
    }
}

TEST_F(VariablenSeiteTest, LoweringTheCountBelowTheShownNumberMovesTheNumber)
{
    OrvVariablenListe v;
    fuellen(v, 5, 5);
    seite->SelectionChanged({&v});
    eintippen(txtAnz, "2");
    QTest::keyClick(txtAnz, Qt::Key_Tab);
    // The shown number 5 is above the new count 2 and is pulled down to it, as is the 9 typed
    // below.
    EXPECT_EQ(txtNr->text(), "2");
    eintippen(txtNr, "9");
    QTest::keyClick(txtNr, Qt::Key_Tab);  // leaving a number above the count
    EXPECT_EQ(txtNr->text(), "2");
    seite->ApplyChanges();
    EXPECT_EQ(v.Anzahl(), 2);
    EXPECT_EQ(v.Text(2), "Text 2");
}

TEST_F(VariablenSeiteTest, ClosingThePageWithAnUnleftCountDropsIt)
{
    // The count field still has the focus and a typed count when the page goes: destroying the
    // page takes the focus from the field, which reports its editing finished while the page is
    // half destroyed. The page must not react, and the control keeps what was last applied.
    OrvVariablenListe v;
    fuellen(v, 2, 1);
    seite->SelectionChanged({&v});
    eintippen(txtAnz, "7");
    ASSERT_TRUE(txtAnz->hasFocus());
    ASSERT_EQ(txtAnz->text(), "7");
    // The control is declared in the test and outlives the page, so it can still be read
    // afterwards.
    seite.reset();
    EXPECT_EQ(v.Anzahl(), 2);
    EXPECT_EQ(v.Text(2), "Text 2");
    EXPECT_EQ(v.Zuletzt(), 1);
}
