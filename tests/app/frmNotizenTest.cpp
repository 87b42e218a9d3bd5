// The notes window, used through its controls: tabs, caption, the rich text and its toolbar, the
// print, and what reaches the folder database when it closes.
#include "OrvTest.h"
#include "ModalerKasten.h"
#include "../print/Druckertest.h"
#include "Testdatenbanken.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basRichtext.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Notizen.h"
#include "app/basOrdnerOeffnen.h"
#include "app/frmNotizen.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "help/Programmbeschreibung.h"
#include "platform/Datum.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "platform/Rtf.h"
#include "platform/Satzdatei.h"
#include "print/Drucker.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// The name the window is registered under. Zeigen, Geladen and Vorhanden are all asked with this
// one constant, so opening, closing and the checks afterwards mean the same entry.
const QString kFenster = QStringLiteral("frmNotizen");

// Notes lie in the database as RTF, so a test that seeds plain words passes them through here. The
// way back, for comparing what was stored, is rtf::TextAusRtf.
QString notizRtf(const QString& text) { return rtf::RtfAusText(text); }

// Opens folder 7 for the year 2010 and drives the notes window through its real controls; the
// tests seed rows with setzen, open with oeffnen, type or click, close with schliessen and read
// the result with zeile. Tabs count from 0 but rows and saved note numbers from 1: tab index 2 is
// the row with ID 3, and gNotizen[0] belongs to row 1. Saving happens when the window closes, so a
// check of a row that should have changed belongs after schliessen.
class frmNotizenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the steps below build on its set-up. The station name,
        // the folder number and the years are in place before the folder is opened, and the tests
        // reach its database through gVerbindungOrdnerDB afterwards.
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gComputername = QStringLiteral("STATION-A");
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        gProgrammjahr = 2010;
        gOrdner = 7;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        // This setting is static and outlives the test, which is why TearDown puts 1 back.
        Notizen::NachlaufSetzen(0);
    }
    // Also undoes what only the print tests set: the printer set-up of the help print, its own
    // Nachlauf value and the registered test device. Those are static and would carry over into
    // the next test. Because it is done here, the derived fixtures need no TearDown of their own.
    // The windows go first, while the device they may have printed to is still registered.
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        Notizen::NachlaufSetzen(1);
        OrvTest::TearDown();
    }

    // Shows the window, or returns the one already loaded, since Zeigen gives the same window on a
    // second call. The result is null when the cast fails, so the tests assert it before use.
    frmNotizen* oeffnen()
    {
        auto* f = qobject_cast<frmNotizen*>(Fensterverwaltung::Zeigen(kFenster));
        if (f) {
            // Qt gives keyboard focus only within the active window. Without the activation and
            // the events processed after it, hasFocus would be false in the tests and the focus
            // checks would fail.
            QApplication::setActiveWindow(f->window());
            QApplication::processEvents();
        }
        return f;
    }
    // Closes the window as its close box does; true when it went.
    bool schliessen()
    {
        QWidget* f = Fensterverwaltung::Geladen(kFenster);
        if (!f)
            return true;
        // close returns false when the window refuses the close event, as it does after a failed
        // save. The events are processed before the registry is asked, and both answers count: the
        // close was accepted and the window is no longer loaded.
        const bool zu = f->close();
        QApplication::processEvents();
        return zu && !Fensterverwaltung::Geladen(kFenster);
    }

    // The controls are found by object name, not by pointer, so renaming one in the window makes
    // findChild return null here. The tests use most results without a check.
    static QTabBar* reiter(QWidget* f) { return f->findChild<QTabBar*>(QStringLiteral("tabNotizen")); }
    static QLineEdit* bezeichnung(QWidget* f) { return f->findChild<QLineEdit*>(QStringLiteral("txtBezeichnung")); }
    static QTextEdit* text(QWidget* f) { return f->findChild<QTextEdit*>(QStringLiteral("txt")); }
    static Drucker* dru(QWidget* f) { return f->findChild<Drucker*>(QStringLiteral("dru")); }
    static QToolBar* leiste(QWidget* f) { return f->findChild<QToolBar*>(QStringLiteral("tlb")); }
    // The index is the toolbar's own numbering, for which basRichtext has constants such as kFett.
    // An index without a button gives null.
    static QAction* knopf(QWidget* f, int index) { return basRichtext::Knopf(leiste(f), index); }
    // A click on a toolbar button, as the mouse gives it.
    static void klicken(QWidget* f, int index)
    {
        // The click goes to the button widget rather than to QAction::trigger, so it takes the
        // path of a real mouse press, including the button's enabled state. The ASSERT leaves only
        // this helper when it fails; the calling test goes on with a recorded failure.
        auto* b = qobject_cast<QToolButton*>(leiste(f)->widgetForAction(knopf(f, index)));
        ASSERT_NE(b, nullptr) << index;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types at the caret and selects nothing first, so text already there stays. To replace it,
    // the test has to select it beforehand.
    static void tippen(QWidget* w, const QString& t)
    {
        w->setFocus();
        QTest::keyClicks(w, t);
    }
    static void allesMarkieren(QTextEdit* t)
    {
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    }

    // Reads through a Datenbank of its own, so the answer is what the database holds and not what
    // the window or gNotizen remembers. A column name cannot be bound as a parameter and is put
    // into the statement with arg; the ID is bound.
    QVariant zeile(int id, const char* spalte)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Firmenstammdaten\" WHERE \"ID\" = ?").arg(QLatin1String(spalte)),
                       {id});
    }
    // Writes the row directly and leaves gNotizen and gNotizenBeschriftung alone. A test that
    // needs the memory to match opens the folder database again afterwards.
    void setzen(int id, const char* spalte, const QVariant& wert)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"%1\" = ? WHERE \"ID\" = ?").arg(QLatin1String(spalte)),
                      {wert, id});
    }
    // Another station's save of one tab, as its window writes it.
    void andereStationSpeichert(int nummer, const QString& notiz, const QString& beschriftung)
    {
        // The number is 1-based: 2 is the tab at index 1. This station's memory keeps its old
        // captions, which is what makes the save look like one from elsewhere.
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        basFirmenstammdaten::NotizSpeichern(db, nummer, notiz, beschriftung);
        t.bestaetigen();
    }
};

} // namespace

TEST_F(frmNotizenTest, OpensWithTheTabsOfTheFolderAndTheFirstNote)
{
    setzen(1, "Notizen", notizRtf(QStringLiteral("Lohnsteuer prüfen")));
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Notizen zur Lohnverrechnung"));
    EXPECT_EQ(f->HilfeKapitel(), 8);
    EXPECT_EQ(f->HilfeAbschnitt(), 0);
    EXPECT_EQ(f->HilfeThema(), 3);  // "Notizen zur Lohnverrechnung", the window's own topic
    QTabBar* tab = reiter(f);
    ASSERT_EQ(tab->count(), 10);
    EXPECT_GT(tab->height(), 0);
    // The first four captions are words, the others the tab's number counted from 1, so index 4
    // shows "5" and index 9 shows "10".
    const QStringList erwartet{QStringLiteral("Allgemein"), QStringLiteral("Stamm"), QStringLiteral("Abr."),
                               QStringLiteral("Lohnarten"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                               QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tab->tabText(i), erwartet.at(i)) << i;
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(bezeichnung(f)->text(), QStringLiteral("Allgemein"));
    EXPECT_EQ(bezeichnung(f)->maxLength(), 10);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblBezeichnung"))->text(), QStringLiteral("Beschriftung Register:"));
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("Lohnsteuer prüfen"));
    EXPECT_TRUE(text(f)->hasFocus());  // the caret stands in the note
    EXPECT_TRUE(f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))
                    ->toPlainText()
                    .contains(QStringLiteral("über Eingabefeld \"Beschriftung Register\" beschriften. Die Speicherung der "
                                             "Notizen erfolgt betriebsüberschreitend.")));
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->text(), QStringLiteral("Drucken"));
    // The toolbar by index, with the tooltips of its buttons.
    EXPECT_EQ(knopf(f, 1)->toolTip(), QStringLiteral("Textbaustein öffnen"));
    EXPECT_EQ(knopf(f, 7)->toolTip(), QStringLiteral("Einfügen"));
    EXPECT_EQ(knopf(f, 15)->toolTip(), QStringLiteral("Rechtsbündig"));
    // The indexes have gaps: 1 and 7 are buttons, 3 is none and comes back as null. Code that
    // walks the toolbar by index has to expect that.
    EXPECT_EQ(knopf(f, 3), nullptr);
    auto* groessen = f->findChild<QComboBox*>(QStringLiteral("comFontSize"));
    QStringList g;
    for (int i = 0; i < groessen->count(); ++i)
        g << groessen->itemText(i);
    EXPECT_EQ(g.join(u' '), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48"));
}

TEST_F(frmNotizenTest, InTheHighResolutionLayoutATabIsAtMost1030TwipsWide)
{
    // "Lohnsteuer" has ten letters, the most the caption field takes, so the width limit is tried
    // with a full caption.
    andereStationSpeichert(1, QString(), QStringLiteral("Lohnsteuer"));
    // -1 is the "true" of this flag and 0 its "false". It is set before the window opens; to see
    // the other layout the test closes the window and opens it again.
    gHoheAufloesung = -1;
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_LE(reiter(f)->tabRect(i).width(), vb::FlexGrid::PixelAusTwips(1030)) << i;
    // The narrow tab limits only the drawing. tabText still holds the whole caption, and the
    // tooltip lets the user read it.
    EXPECT_EQ(reiter(f)->tabText(0), QStringLiteral("Lohnsteuer"));
    EXPECT_EQ(reiter(f)->tabToolTip(0), QStringLiteral("Lohnsteuer"));
    // The standard layout gives the caption its room.
    ASSERT_TRUE(schliessen());
    gHoheAufloesung = 0;
    f = oeffnen();
    EXPECT_GT(reiter(f)->tabRect(0).width(), vb::FlexGrid::PixelAusTwips(1030));
}

// The window must read the database when it opens and not rely on the memory filled when the
// folder was opened. The assertion on gNotizenBeschriftung proves that the two really differ at
// that moment; without it the test could pass with memory alone.
TEST_F(frmNotizenTest, ShowsWhatAnotherStationSavedAfterTheFolderWasOpened)
{
    andereStationSpeichert(2, notizRtf(QStringLiteral("von Station B")), QStringLiteral("Station B"));
    ASSERT_EQ(gNotizenBeschriftung[1], QStringLiteral("Stamm"));  // memory still holds the folder's opening
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(reiter(f)->tabText(1), QStringLiteral("Station B"));
    reiter(f)->setCurrentIndex(1);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("von Station B"));
    EXPECT_EQ(bezeichnung(f)->text(), QStringLiteral("Station B"));
}

TEST_F(frmNotizenTest, ClosingWithoutAnEditWritesNothing)
{
    // Values that any write would change: a one-character note and an untidy RTF text.
    setzen(3, "Notizen", QStringLiteral("x"));
    const QString eigen = QStringLiteral("{\\rtf1 {\\b Alt}\\par}");
    setzen(1, "Notizen", eigen);
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Visiting both tabs loads each seeded value into the editor and takes it out again. Setting
    // text by program must not count as an edit, or the round trip would mark the tabs as changed
    // and rewrite them in tidied form on closing.
    reiter(f)->setCurrentIndex(2);
    reiter(f)->setCurrentIndex(0);
    EXPECT_EQ(f->Geaendert(), 0);
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(zeile(3, "Notizen").toString(), QStringLiteral("x"));
    EXPECT_EQ(zeile(1, "Notizen").toString(), eigen);
}

TEST_F(frmNotizenTest, ANoteEmptiedByTheUserIsStoredAsZeroAndShowsEmptyNextTime)
{
    setzen(1, "Notizen", notizRtf(QStringLiteral("weg damit")));
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    allesMarkieren(text(f));
    QTest::keyClick(text(f), Qt::Key_Delete);
    // Geaendert uses the same convention as the other flags: -1 for changed, 0 for unchanged.
    EXPECT_EQ(f->Geaendert(), -1);
    ASSERT_TRUE(schliessen());
    // "0" is the stored form of an empty note. Opening the folder turns it back into an empty text
    // in gNotizen, and the window shows nothing, so the marker never reaches the user here.
    EXPECT_EQ(zeile(1, "Notizen").toString(), QStringLiteral("0"));
    basOrdnerOeffnen::OrdnerDatenbankOeffnen();
    EXPECT_EQ(gNotizen[0], QString());
    f = oeffnen();
    EXPECT_EQ(text(f)->toPlainText(), QString());
}

TEST_F(frmNotizenTest, AnEmptiedCaptionKeepsTheTabButIsStoredEmpty)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    bezeichnung(f)->setFocus();
    bezeichnung(f)->selectAll();
    QTest::keyClick(bezeichnung(f), Qt::Key_Backspace);
    EXPECT_EQ(bezeichnung(f)->text(), QString());
    // A tab with no text could hardly be found again, so the tab keeps its last caption while the
    // field, and later the row, are empty.
    EXPECT_EQ(reiter(f)->tabText(0), QStringLiteral("Allgemein"));
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(zeile(1, "BeschriftungNotizen").toString(), QString());
    EXPECT_EQ(zeile(1, "Notizen").toString(), QStringLiteral("0"));
}

TEST_F(frmNotizenTest, ACaptionTypedNamesTheTabAndKeepsToTenCharacters)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    reiter(f)->setCurrentIndex(4);
    bezeichnung(f)->setFocus();
    bezeichnung(f)->selectAll();
    // Sixteen characters are typed, and the field's limit of ten drops the rest: "Überstunden
    // 2010" ends as "Überstunde". The tab follows the field, not the keys.
    QTest::keyClicks(bezeichnung(f), QStringLiteral("Überstunden 2010"));
    EXPECT_EQ(bezeichnung(f)->text(), QStringLiteral("Überstunde"));
    EXPECT_EQ(reiter(f)->tabText(4), QStringLiteral("Überstunde"));
    // Another tab and back: the caption goes with its tab.
    reiter(f)->setCurrentIndex(0);
    EXPECT_EQ(bezeichnung(f)->text(), QStringLiteral("Allgemein"));
    reiter(f)->setCurrentIndex(4);
    EXPECT_EQ(bezeichnung(f)->text(), QStringLiteral("Überstunde"));
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(zeile(5, "BeschriftungNotizen").toString(), QStringLiteral("Überstunde"));
    // Only the tab that changed is written.
    EXPECT_EQ(zeile(5, "Notizen").toString(), QStringLiteral("0"));
    EXPECT_EQ(zeile(1, "BeschriftungNotizen").toString(), QStringLiteral("Allgemein"));
}

TEST_F(frmNotizenTest, TwoStationsOnDifferentTabsKeepBoth)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    tippen(text(f), QStringLiteral("Station A schreibt"));
    // Meanwhile station B saves tab 2 and closes its window.
    andereStationSpeichert(2, notizRtf(QStringLiteral("Station B schreibt")), QStringLiteral("Stamm"));
    // The window loaded tab 2 before station B saved it and still holds the old text. If closing
    // wrote all ten tabs, that old text would replace B's note; writing only the changed tab 1
    // keeps both.
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(rtf::TextAusRtf(zeile(1, "Notizen").toString()), QStringLiteral("Station A schreibt"));
    EXPECT_EQ(rtf::TextAusRtf(zeile(2, "Notizen").toString()), QStringLiteral("Station B schreibt"));
    // This station's memory holds its own note as written.
    EXPECT_EQ(rtf::TextAusRtf(gNotizen[0]), QStringLiteral("Station A schreibt"));
}

TEST_F(frmNotizenTest, UndoStaysWithinItsTab)
{
    setzen(2, "Notizen", notizRtf(QStringLiteral("zweites")));
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    tippen(text(f), QStringLiteral("erstes"));
    reiter(f)->setCurrentIndex(1);
    text(f)->setFocus();
    // One QTextEdit serves all tabs, so its undo history has to be dropped on a change of tab.
    // Otherwise this Ctrl+Z would reach back to "erstes", typed in the first tab, and damage the
    // second note.
    QTest::keyClick(text(f), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("zweites"));
    reiter(f)->setCurrentIndex(0);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("erstes"));
}

TEST_F(frmNotizenTest, CutFormattedTextPastedIntoAnotherTabKeepsItsFormatting)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTextEdit* t = text(f);
    tippen(t, QStringLiteral("Wichtig"));
    allesMarkieren(t);
    klicken(f, basRichtext::kFett);
    klicken(f, basRichtext::kUnterstreichen);
    // Selected afresh, so the cut takes the whole word whatever the two format clicks left
    // selected.
    allesMarkieren(t);
    EXPECT_TRUE(knopf(f, basRichtext::kAusschneiden)->isEnabled());
    klicken(f, basRichtext::kAusschneiden);
    EXPECT_EQ(t->toPlainText(), QString());
    const QMimeData* ablage = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(ablage, nullptr);
    EXPECT_TRUE(ablage->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(ablage->text(), QStringLiteral("Wichtig"));

    reiter(f)->setCurrentIndex(3);
    t->setFocus();
    klicken(f, basRichtext::kEinfuegen);
    EXPECT_EQ(t->toPlainText(), QStringLiteral("Wichtig"));
    QTextCursor c(t->document());
    // charFormat describes the character before the cursor, so position 3 asks about the third
    // letter, the "c" of "Wichtig". A position inside the word avoids the edges, where the format
    // of an empty start could be reported.
    c.setPosition(3);
    EXPECT_GE(c.charFormat().fontWeight(), QFont::DemiBold);
    EXPECT_TRUE(c.charFormat().fontUnderline());
    EXPECT_FALSE(c.charFormat().fontItalic());
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(zeile(1, "Notizen").toString(), QStringLiteral("0"));
    // The stored note is read back into a separate document, because comparing plain text would
    // not show whether bold and underline survived the save. Index 3 is row 4; row 1, emptied by
    // the cut, holds "0".
    QTextDocument gespeichert;
    rtf::RtfLesen(zeile(4, "Notizen").toString(), gespeichert);
    EXPECT_EQ(gespeichert.toPlainText().trimmed(), QStringLiteral("Wichtig"));
    QTextCursor g(&gespeichert);
    g.setPosition(3);
    EXPECT_GE(g.charFormat().fontWeight(), QFont::DemiBold);
    EXPECT_TRUE(g.charFormat().fontUnderline());
}

TEST_F(frmNotizenTest, PastingPlainTextFromAnotherProgramInsertsIt)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("aus dem Editor"));
    text(f)->setFocus();
    klicken(f, basRichtext::kEinfuegen);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("aus dem Editor"));
    // The keyboard's paste takes the same way.
    QTest::keyClick(text(f), Qt::Key_V, Qt::ControlModifier);
    // After the first paste the caret stands behind the inserted text, so the second one is
    // appended and the words appear twice without a gap.
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("aus dem Editoraus dem Editor"));
}

TEST_F(frmNotizenTest, CtrlKOnABoldSelectionMakesItItalicAndPressesTheItalicButton)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTextEdit* t = text(f);
    tippen(t, QStringLiteral("Halbfett"));
    allesMarkieren(t);
    QTest::keyClick(t, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(knopf(f, basRichtext::kFett)->isChecked());
    EXPECT_FALSE(knopf(f, basRichtext::kKursiv)->isChecked());
    // Only the button is released; the text stays bold, as the weight check below confirms. If
    // Ctrl+K refreshed the whole toolbar from the selection, the bold button would be pressed
    // again.
    knopf(f, basRichtext::kFett)->setChecked(false);  // the bold button is left alone by Ctrl+K
    QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(knopf(f, basRichtext::kKursiv)->isChecked());
    EXPECT_FALSE(knopf(f, basRichtext::kFett)->isChecked());
    QTextCursor c(t->document());
    c.setPosition(4);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_GE(c.charFormat().fontWeight(), QFont::DemiBold);
    EXPECT_EQ(t->toPlainText(), QStringLiteral("Halbfett"));  // the key itself typed nothing
}

TEST_F(frmNotizenTest, EnterMovesOnShiftEnterBreaksTheLine)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTextEdit* t = text(f);
    tippen(t, QStringLiteral("erste"));
    QTest::keyClick(t, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(t, QStringLiteral("zweite"));
    // A line break within the paragraph (plain text shows it as a new line).
    EXPECT_EQ(t->toPlainText(), QStringLiteral("erste\nzweite"));
    // Shift+Enter puts in a line separator, not a new paragraph. toPlainText shows both as a
    // newline, so only the block count tells them apart.
    EXPECT_EQ(t->document()->blockCount(), 1);
    EXPECT_TRUE(t->hasFocus());
    QTest::keyClick(t, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(t->hasFocus());
    EXPECT_EQ(t->toPlainText(), QStringLiteral("erste\nzweite"));
    ASSERT_TRUE(schliessen());
    // The soft break is saved as the RTF word \line. Saved as \par, it would come back as two
    // paragraphs.
    EXPECT_TRUE(zeile(1, "Notizen").toString().contains(QStringLiteral("erste\\line zweite")));
}

TEST_F(frmNotizenTest, FontSizeAndAlignmentApplyToTheSelectionAndShowInTheToolbar)
{
    // Set before the window opens, since its font box is filled from this list. Two fixed names
    // make the count and the order independent of the fonts on the machine, so one Down key surely
    // leads from the first to the second.
    gSchriftarten = QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif")};
    gAnzahlSchriftarten = 2;
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTextEdit* t = text(f);
    auto* namen = f->findChild<QComboBox*>(QStringLiteral("comFontname"));
    auto* groessen = f->findChild<QComboBox*>(QStringLiteral("comFontSize"));
    ASSERT_EQ(namen->count(), 2);
    tippen(t, QStringLiteral("Titel"));
    // A new note is in Arial 10, shown by the font that stands in for it.
    EXPECT_EQ(namen->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(groessen->currentText(), QStringLiteral("10"));
    allesMarkieren(t);
    // The box takes the focus from the note, so this also checks that the selection outlives the
    // loss of focus and the chosen size still reaches the marked text.
    groessen->setFocus();
    QTest::keyClick(groessen, Qt::Key_Down);  // 10 -> 11
    EXPECT_EQ(groessen->currentText(), QStringLiteral("11"));
    namen->setFocus();
    QTest::keyClick(namen, Qt::Key_Down);  // Liberation Sans -> Liberation Serif
    klicken(f, basRichtext::kZentrieren);
    EXPECT_TRUE(knopf(f, basRichtext::kZentrieren)->isChecked());
    EXPECT_FALSE(knopf(f, basRichtext::kLinksbuendig)->isChecked());
    QTextCursor c(t->document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontPointSize(), 11);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(t->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Right-aligned releases the centre button.
    klicken(f, basRichtext::kRechtsbuendig);
    EXPECT_FALSE(knopf(f, basRichtext::kZentrieren)->isChecked());
    EXPECT_TRUE(knopf(f, basRichtext::kRechtsbuendig)->isChecked());
    // With the caret in text of another size, the box shows that size.
    t->moveCursor(QTextCursor::End);
    QTest::keyClick(t, Qt::Key_Return, Qt::ShiftModifier);
    t->setFocus();
    QTextCursor neu = t->textCursor();
    QTextCharFormat klein;
    klein.setFontPointSize(8);
    // The word is inserted with its own format of 8 points behind the text of 11. Setting the
    // cursor on the editor then moves the caret there, which is what makes the size box follow.
    neu.insertText(QStringLiteral("klein"), klein);
    t->setTextCursor(neu);
    EXPECT_EQ(groessen->currentText(), QStringLiteral("8"));
    // A selection of two sizes shows none.
    allesMarkieren(t);
    // The selection now spans 11 and 8 points. No entry fits both, so the box has no current index
    // instead of showing the size of one end.
    EXPECT_EQ(groessen->currentIndex(), -1);
    EXPECT_FALSE(knopf(f, basRichtext::kFett)->isChecked());
}

TEST_F(frmNotizenTest, DeleteCutAndCopyNeedASelection)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    tippen(text(f), QStringLiteral("abc"));
    for (int k : {basRichtext::kLoeschen, basRichtext::kAusschneiden, basRichtext::kKopieren})
        EXPECT_FALSE(knopf(f, k)->isEnabled()) << k;
    // Shift+Left marks just the "c" before the caret. Deleting it leaves "ab", which shows that
    // the button removes the selection and not the whole note.
    QTest::keyClick(text(f), Qt::Key_Left, Qt::ShiftModifier);
    for (int k : {basRichtext::kLoeschen, basRichtext::kAusschneiden, basRichtext::kKopieren})
        EXPECT_TRUE(knopf(f, k)->isEnabled()) << k;
    klicken(f, basRichtext::kLoeschen);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("ab"));
}

namespace {

class frmNotizenDruckTest : public frmNotizenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the printer comes after it. The name registered with the
        // test device and the one in gDruckername have to be the same, as the second selects the
        // first. The base TearDown signs the device off.
        frmNotizenTest::SetUp();
        druck::Seitenformat format;
        format.randLinks = format.randOben = format.randRechts = format.randUnten = 5;
        druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Notizdrucker"), format);
        gDruckername = QStringLiteral("Notizdrucker");
    }
};

} // namespace

TEST_F(frmNotizenDruckTest, ThePrintOfATabShowsRegisterAndCaptionInBoldAboveTheNote)
{
    // In RTF the space after a control word ends the word and is not printed. That is why two
    // follow \b0: the second one is the gap in "25. jedes". \fs20 counts half points and means 10
    // points.
    setzen(3, "Notizen", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Abrechnung am \\b 25.\\b0  jedes Monats\\par}"));
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    reiter(f)->setCurrentIndex(2);
    auto* dru = f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_NE(dru, nullptr);
    const QString pdf = aussen(QStringLiteral("Notiz.pdf"));
    // The output goes to a file, so the test can look at the print twice: as operations recorded
    // in the job and as text in the finished PDF.
    dru->setPdfDatei(pdf);
    auto* drucken = f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"));
    QTest::mouseClick(drucken, Qt::LeftButton);
    EXPECT_TRUE(drucken->isEnabled());

    const druck::Druckauftrag& auftrag = dru->Auftrag();
    ASSERT_EQ(auftrag.seiten.size(), 1u);
    const druck::Seite& s = auftrag.seiten[0];
    const druck::Operation* kopf = s.textSuchen(QStringLiteral("Register: "));
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(kopf->text, QStringLiteral("Register: Abr."));
    EXPECT_NEAR(kopf->p1.x(), 20, 1e-6);
    EXPECT_NEAR(kopf->p1.y(), 18, 1e-6);
    EXPECT_TRUE(kopf->schrift.fett);
    EXPECT_EQ(kopf->schrift.punkte, 12);
    const druck::Operation* notiz = nullptr;
    // The note is drawn as one rich text operation, unlike the heading, so it is found by its kind
    // and not by its words.
    for (const auto& o : s.operationen)
        if (o.art == druck::Art::RichText)
            notiz = &o;
    ASSERT_NE(notiz, nullptr);
    EXPECT_TRUE(notiz->text.contains(QStringLiteral("Abrechnung am 25. jedes Monats"))) << notiz->text.toStdString();
    EXPECT_NEAR(notiz->p1.x(), 20, 1e-6);  // left margin 20
    EXPECT_NEAR(notiz->p1.y(), 26, 1e-6);  // top margin 26
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);

    ASSERT_TRUE(QFile::exists(pdf));
    const QString inhalt = orvtest::PdfText(pdf);
    const qsizetype register_ = inhalt.indexOf(QStringLiteral("Register: Abr."));
    const qsizetype text_ = inhalt.indexOf(QStringLiteral("Abrechnung am 25. jedes Monats"));
    EXPECT_GE(register_, 0) << inhalt.toStdString();
    // Found later in the extracted text than the heading, the note follows it in the file too, not
    // only by its coordinates.
    EXPECT_GT(text_, register_) << inhalt.toStdString();
    // Printing changes nothing.
    EXPECT_EQ(f->Geaendert(), 0);
}

TEST_F(frmNotizenDruckTest, ALongNoteGoesOnAtTheTopMarginOfFollowingPages)
{
    QStringList zeilen;
    // On an A4 page 297 - 26 - 20 = 251 mm remain for the note. 120 lines would fit only at about
    // 2 mm each, far less than 10 point text needs, so a second page is certain.
    for (int i = 1; i <= 120; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i);
    setzen(1, "Notizen", rtf::RtfAusText(zeilen.join(u'\n')));
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    dru(f)->setPdfDatei(aussen(QStringLiteral("Lang.pdf")));
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdDrucken")), Qt::LeftButton);
    const druck::Druckauftrag& auftrag = dru(f)->Auftrag();
    ASSERT_GE(auftrag.seiten.size(), 2u);
    QString alles;
    for (size_t s = 0; s < auftrag.seiten.size(); ++s)
        for (const auto& o : auftrag.seiten[s].operationen)
            if (o.art == druck::Art::RichText) {
                EXPECT_NEAR(o.p1.x(), 20, 1e-6) << s;
                EXPECT_NEAR(o.p1.y(), s == 0 ? 26 : 20, 1e-6) << s;  // top margin 26, then 20
                EXPECT_LE(o.p2.y(), 297 - 20 + 1e-6) << s;           // bottom margin 20
                EXPECT_NEAR(o.p2.x(), 210 - 20, 1e-6) << s;          // right margin 20
                // The newline after each part lets the search for "Zeile 1" with a line end find
                // the first line itself and not "Zeile 10" or "Zeile 100".
                alles += o.text + u'\n';
            }
    EXPECT_TRUE(alles.contains(QStringLiteral("Zeile 1\n")));
    EXPECT_TRUE(alles.contains(QStringLiteral("Zeile 120")));
    // Only the first page carries the tab's caption.
    EXPECT_NE(auftrag.seiten[0].textSuchen(QStringLiteral("Register: Allgemein")), nullptr);
    EXPECT_EQ(auftrag.seiten[1].textSuchen(QStringLiteral("Register: ")), nullptr);
    EXPECT_EQ(dru(f)->NichtGedruckteTexte(), 0);
}

TEST_F(frmNotizenDruckTest, F10PrintsTheHelpBoxNotTheNote)
{
    setzen(1, "Notizen", notizRtf(QStringLiteral("Geheime Notiz")));
    const QString pdf = aussen(QStringLiteral("Hilfe.pdf"));
    // The help print uses a Drucker of its own, which the test cannot reach through the window, so
    // this hook directs it to a file. The path is captured by value because the stored function
    // lives on until TearDown clears it.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    Programmbeschreibung::NachlaufSetzen(0);
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(text(f), Qt::Key_F10);
    const auto& auftrag = Programmbeschreibung::LetzterDruckauftrag();
    ASSERT_EQ(auftrag.seiten.size(), 1u);
    QString gedruckt;
    for (const auto& o : auftrag.seiten[0].operationen)
        gedruckt += o.text;
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Notizen zur Lohnverrechnung speichern"))) << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Geheime Notiz")));
    // The printer of the notes window has recorded no page, so F10 did not start the note's print
    // as well.
    EXPECT_EQ(f->findChild<Drucker*>(QStringLiteral("dru"))->Auftrag().seiten.size(), 0u);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("Geheime Notiz"));
}

TEST_F(frmNotizenDruckTest, WithoutAPrinterThePrintIsRefusedByTheStart)
{
    gDruckername.clear();
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    auto* drucken = f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"));
    // The button stays enabled while the start tells why it refuses.
    bool gesperrt = false;
    // The button's state matters while the box is open, so this responder looks at it from inside
    // the call. It refers to local variables and has to be replaced by the previous one before the
    // test ends.
    vb::MsgBoxResponder vorher = vb::MsgBoxResponderSetzen(orvtest::WieModal([&](const vb::MsgBoxAufruf&) {
        gesperrt = !drucken->isEnabled();
        return int(vb::vbOK);
    }));
    QTest::mouseClick(drucken, Qt::LeftButton);
    vb::MsgBoxResponderSetzen(vorher);
    EXPECT_FALSE(gesperrt);
    EXPECT_EQ(dru(f)->Auftrag().seiten.size(), 0u);
    m_meldungen->leeren();
    // The first click was answered by the test's own responder. This second one runs with the
    // recorder back in place, and so the wording and the single box can be checked.
    QTest::mouseClick(drucken, Qt::LeftButton);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben keinen Drucker installiert")));
    EXPECT_TRUE(drucken->isEnabled());
}

// ---------------------------------------------------------------- a write that fails

namespace {

struct Schreibfehler {
    const char* name;
    // What breaks the folder database after the window opened.
    const char* sql;
};

// Without this, googletest would print the parameter as raw bytes; with it, a failure names the
// case.
void PrintTo(const Schreibfehler& f, std::ostream* os) { *os << f.name; }

class frmNotizenSchreibfehlerTest : public frmNotizenTest, public ::testing::WithParamInterface<Schreibfehler> {};

// Two different failures, both at the second tab so that the first is also at stake. With the row
// deleted, an UPDATE simply changes no rows and SQL reports no error, so the save has to notice
// that itself. The trigger makes the database raise an error.
const Schreibfehler kSchreibfehler[] = {
    {"RowOfTheSecondTabMissing", "DELETE FROM \"Firmenstammdaten\" WHERE \"ID\" = 2"},
    {"DatabaseRefusesTheSecondTab",
     "CREATE TRIGGER \"Sperre\" BEFORE UPDATE ON \"Firmenstammdaten\" WHEN NEW.\"ID\" = 2 "
     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"},
};

} // namespace

TEST_P(frmNotizenSchreibfehlerTest, IsToldAndTheWindowStaysOpenWithTheEditsAndNothingWritten)
{
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    tippen(text(f), QStringLiteral("erstes Register"));
    reiter(f)->setCurrentIndex(1);
    tippen(text(f), QStringLiteral("zweites Register"));
    {
        // Broken only now, after the window has loaded its notes and both tabs were edited; the
        // fault therefore meets the save and not the opening.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8(GetParam().sql));
    }
    EXPECT_FALSE(schliessen());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Folgender Fehler ist aufgetreten:")));
    EXPECT_EQ(m_meldungen->meldungen().front().titel, QStringLiteral("Notizen zur Lohnverrechnung"));
    ASSERT_EQ(Fensterverwaltung::Geladen(kFenster), f);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("zweites Register"));
    reiter(f)->setCurrentIndex(0);
    EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("erstes Register"));
    // The first tab's row is as it was: one transaction for all tabs.
    EXPECT_EQ(zeile(1, "Notizen").toString(), QStringLiteral("0"));
    // The folder's write lock must be given back on the failing path too, or the next save, here
    // and at other stations, would find the folder taken.
    EXPECT_EQ(gOrdnerSperreAktiv, 0);

    // Once the database takes it, the next close writes both.
    {
        Datenbank db(gVerbindungOrdnerDB);
        // One repair serves both cases: the trigger is dropped if it exists, and the row is put
        // back only where it was deleted, as a second row with the same ID would be wrong.
        db.ausfuehren(QStringLiteral("DROP TRIGGER IF EXISTS \"Sperre\""));
        if (db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Firmenstammdaten\" WHERE \"ID\" = 2")).toInt() == 0)
            db.ausfuehren(QStringLiteral("INSERT INTO \"Firmenstammdaten\" (\"ID\") VALUES (2)"));
    }
    m_meldungen->leeren();
    // The failed save must have left both tabs marked as changed. Had the flags been cleared, this
    // close would succeed without writing anything and the two checks below would fail.
    EXPECT_TRUE(schliessen()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(rtf::TextAusRtf(zeile(1, "Notizen").toString()), QStringLiteral("erstes Register"));
    EXPECT_EQ(rtf::TextAusRtf(zeile(2, "Notizen").toString()), QStringLiteral("zweites Register"));
}

INSTANTIATE_TEST_SUITE_P(Notizen, frmNotizenSchreibfehlerTest, ::testing::ValuesIn(kSchreibfehler),
                         [](const ::testing::TestParamInfo<Schreibfehler>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the folder's write lock

namespace {

class frmNotizenSperreTest : public frmNotizenTest {
protected:
    void SetUp() override
    {
        frmNotizenTest::SetUp();
        Stationsdateien::SperrwartenSetzen(1, 1, 10, 30);
        // A second station works in the folder.
        Satzdatei d(Stationsdateien::AngemeldetPfad(), Stationsdateien::kAngemeldetSatzlaenge);
        // The record starts as zeros and gets only the fields needed: the same folder 7, a station
        // name and today's date. AngemeldeteImOrdner then has to count two stations, which the
        // test asserts first.
        QByteArray satz(Stationsdateien::kAngemeldetSatzlaenge, '\0');
        Satzfeld::Int16Schreiben(satz, Stationsdateien::kAngemeldetOrdner, 7);
        Satzfeld::TextSchreiben(satz, Stationsdateien::kAngemeldetName, Stationsdateien::kAngemeldetNameBreite,
                                QStringLiteral("STATION-B"));
        Satzfeld::DoubleSchreiben(satz, Stationsdateien::kAngemeldetDatum, vb::DatumAlsSerial(vb::Heute()));
        // The other station must not take this station's own place: if that is 2 the record goes
        // to place 3, otherwise to place 2.
        d.aendern(gStationsplatz == 2 ? 3 : 2, [&](QByteArray& r) { r = satz; });
    }
    // Changes one field of the first record and leaves the rest of it as read.
    void arbeitsmodusSetzen(int16_t modus)
    {
        Satzdatei d(Stationsdateien::OrdnerStatusPfad(false), Stationsdateien::kOrdnerStatusSatzlaenge);
        d.aendern(1, [modus](QByteArray& r) { Satzfeld::Int16Schreiben(r, Stationsdateien::kStatusArbeitsmodus, modus); });
    }
};

} // namespace

TEST_F(frmNotizenSperreTest, WhileAnotherStationWritesTheWindowStaysOpenAndWritesLater)
{
    ASSERT_GT(gStationsplatz, 0);
    ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    frmNotizen* f = oeffnen();
    ASSERT_NE(f, nullptr);
    tippen(text(f), QStringLiteral("wartet"));
    {
        // Station B holds the folder's write lock for as long as this block runs.
        arbeitsmodusSetzen(1);
        // A separate file object plays the other station's hold on the lock. It goes out of scope
        // at the end of the block, and the lock with it, so the later close can succeed; keeping
        // it longer would make that close fail as well.
        Satzdatei halter(Stationsdateien::SperrhalterPfad(), 1);
        halter.oeffnen();
        ASSERT_TRUE(halter.versuchenZuSperren());
        EXPECT_FALSE(schliessen());
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
        EXPECT_EQ(m_meldungen->meldungen().front().text, QString::fromUtf8(basSubAllg::kOrdnerBelegt));
        EXPECT_EQ(Fensterverwaltung::Geladen(kFenster), f);
        EXPECT_EQ(text(f)->toPlainText(), QStringLiteral("wartet"));
        // The refused save has written nothing: the row still has the "0" of an empty note, while
        // the typed text waits in the window.
        EXPECT_EQ(zeile(1, "Notizen").toString(), QStringLiteral("0"));
    }
    arbeitsmodusSetzen(0);
    m_meldungen->leeren();
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(rtf::TextAusRtf(zeile(1, "Notizen").toString()), QStringLiteral("wartet"));
    EXPECT_EQ(gOrdnerSperreAktiv, 0);  // given back after the write
}

TEST_F(frmNotizenTest, TheMenuEntryOpensTheWindowOnce)
{
    ASSERT_TRUE(Fensterverwaltung::Vorhanden(kFenster));
    QWidget* erstes = Fensterverwaltung::Zeigen(kFenster);
    EXPECT_EQ(Fensterverwaltung::Zeigen(kFenster), erstes);
    // Escape closes it.
    text(erstes)->setFocus();
    // This test shows the window without oeffnen, so it activates it itself; the Escape key then
    // meets a window with real focus. Nothing was edited, so closing has nothing to save.
    QApplication::setActiveWindow(erstes->window());
    QTest::keyClick(text(erstes), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Fensterverwaltung::Geladen(kFenster), nullptr);
}
