// The help browser, the figure window and the contact window, used through their controls.
#include "Bilderdatenbank.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"
#include "help/Fenster/frmGrafik.h"
#include "help/Fenster/frmProgrammbeschreibung.h"
#include "help/Fenster/frmTelefon.h"
#include "help/Inhaltsverzeichnis.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "print/Drucker.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

void rahmenSetzen()
{
    basStart::RtfRahmenSetzen();
}

// Carries out deletions requested with deleteLater. The test body runs outside an event loop,
// where processEvents alone leaves such deletions pending, so the DeferredDelete events are sent
// by hand. Three rounds also catch a deletion that is requested while an earlier round is being
// handled. Tests call this before they check that a window is gone.
void verzoegertLoeschen()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Fixture with a live browser window, reached through the same window list and service callbacks
// that Programmbeschreibung uses. The tests drive the window by its controls and judge it by the
// list, the text pane, the status line, the focus and the global open flags.
class BrowserTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        rahmenSetzen();
        // As the program's window list does it.
        Fensterverwaltung::Registrieren(QStringLiteral("frmProgrammbeschreibung"), [] { return new frmProgrammbeschreibung; });
        Fensterverwaltung::Registrieren(QStringLiteral("frmGrafik"), [] { return new frmGrafik; });
        // The callbacks are matched by position: load the browser, unload the browser, show a
        // figure, unload the figure window. Swapping two of the same signature would still
        // compile.
        Programmbeschreibung::FensterdiensteSetzen({
            [] { return Fensterverwaltung::Laden(QStringLiteral("frmProgrammbeschreibung")) != nullptr; },
            [] { Fensterverwaltung::Entladen(QStringLiteral("frmProgrammbeschreibung")); },
            [](int32_t nummer, const QImage& bild) {
                // The cast gives null when the window list returns no figure window, and the
                // picture is then dropped instead of being shown through a bad pointer.
                if (auto* g = qobject_cast<frmGrafik*>(Fensterverwaltung::Zeigen(QStringLiteral("frmGrafik"))))
                    g->Zeigen(nummer, bild);
            },
            [] { Fensterverwaltung::Entladen(QStringLiteral("frmGrafik")); },
        });
        Abbildungen::VerzeichnisseSetzen(aussen(QStringLiteral("programm")), aussen(QStringLiteral("daten")));
        gSupportverzeichnisDa = 0;

        m_f = qobject_cast<frmProgrammbeschreibung*>(Fensterverwaltung::Zeigen(QStringLiteral("frmProgrammbeschreibung")));
        ASSERT_NE(m_f, nullptr);
        // The focus checks need this: QApplication::focusWidget() reports a widget only while a
        // window of the application is active. Without the wait, the first key press could find no
        // focus widget.
        QApplication::setActiveWindow(m_f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_f));
        QCoreApplication::processEvents();
        // The controls are found by object name, so renaming one in the window breaks the
        // assertion below. They belong to the window; once it has closed, these pointers dangle
        // and only m_f may still be looked at.
        suche = m_f->findChild<OrvTextBox*>(QStringLiteral("txtSuche"));
        fgr = m_f->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
        txt = m_f->findChild<QTextEdit*>(QStringLiteral("txt"));
        status = m_f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
        ASSERT_TRUE(suche && fgr && txt && status);
    }
    // Takes things down in the reverse sense of the set-up: first the windows, including their
    // deferred deletion, then the callbacks, figure directories and printers they may use. Nothing
    // set here for one test is left registered for the next.
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        verzoegertLoeschen();
        Programmbeschreibung::FensterdiensteSetzen({});
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Abbildungen::VerzeichnisseSetzen({}, {});
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    QRadioButton* knopf(const QString& name) { return m_f->findChild<QRadioButton*>(name); }
    // Counts from 0, so abschnitt(4) is the button optKapitel4, the fifth section. Valid indexes
    // are 0 to 9.
    QRadioButton* abschnitt(int i) { return knopf(QStringLiteral("optKapitel%1").arg(i)); }
    QStringList zeilen() const
    {
        QStringList l;
        for (int r = 0; r < fgr->Rows(); ++r)
            l << fgr->TextMatrix(r, 0);
        return l;
    }
    // The conversion ends the title with a paragraph mark, so the title is the first block. It
    // also writes a blank between the title and the next control word, which is why the text is
    // trimmed.
    QString titelImText() const { return txt->document()->firstBlock().text().trimmed(); }
    QWidget* fokus() const { return QApplication::focusWidget(); }
    // Accepts the focus on the search box itself or on a widget inside it. For the same reason the
    // tests send keys to fokus() and not to suche.
    bool imSuchfeld() const { return fokus() && (fokus() == suche || suche->isAncestorOf(fokus())); }
    // Runs a search as a user would. The focus comes first because entering the search field can
    // clear the list and go back to the greeting; the term is set after that, and Return starts
    // the search. The events are processed twice so that focus changes posted by the search are
    // also done before the test looks.
    void suchen(const QString& begriff)
    {
        suche->setFocus();
        QCoreApplication::processEvents();
        suche->setText(begriff);
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Becomes null by itself when the window is deleted, which is how the tests recognise a closed
    // browser.
    QPointer<frmProgrammbeschreibung> m_f;
    OrvTextBox* suche = nullptr;
    vb::FlexGrid* fgr = nullptr;
    QTextEdit* txt = nullptr;
    QTextEdit* status = nullptr;
};

TEST_F(BrowserTest, TheWindowOpensWithTheGreetingInTheSearchField)
{
    // The open flags use -1 for open and 0 for closed, so comparing them with 1 or true would
    // fail.
    EXPECT_EQ(gProgrammbeschreibungOffen, -1);
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Programmbeschreibung"));
    EXPECT_TRUE(imSuchfeld());
    EXPECT_EQ(fgr->Rows(), 0);
    EXPECT_TRUE(txt->toPlainText().contains(
        QStringLiteral("Geben Sie bitte einen Suchbegriff ein oder betätigen Sie eine der Menü-Schaltflächen")));
    EXPECT_EQ(status->toPlainText(), QStringLiteral("ESC= Programmbeschreibung verlassen."));
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(abschnitt(i)->isEnabled()) << i;
}

// Checks the window against the table of contents itself, so a new choice or section in that table
// is covered without a change here. For each choice the first section with a caption must be
// selected and listed, whatever its index.
TEST_F(BrowserTest, EveryChoiceFillsItsSectionsAndListsItsFirstSection)
{
    const auto& auswahlen = Inhaltsverzeichnis::Auswahlen();
    for (const Inhaltsverzeichnis::Auswahl& a : auswahlen) {
        SCOPED_TRACE(a.knopf.toStdString());
        QRadioButton* k = knopf(a.knopf);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->text(), a.beschriftung);
        k->click();
        EXPECT_EQ(m_f->AktuelleAuswahl(), a.kapitel);
        int erster = -1;
        for (int s = 0; s < 10; ++s) {
            EXPECT_EQ(abschnitt(s)->text(), a.abschnitte[s].beschriftung);
            EXPECT_EQ(abschnitt(s)->isEnabled(), !a.abschnitte[s].beschriftung.isEmpty());
            // A section has room for 21 topics, 0 to 20. value(t) yields an empty string past the
            // end of the titles, so this also proves that no title of the previously clicked
            // choice is left behind in the unused places.
            for (int t = 0; t < 21; ++t)
                EXPECT_EQ(m_f->Thema(t, s), a.abschnitte[s].titel.value(t));
            // Remembers the first section with a caption. It stays -1 when the choice has none,
            // which the assertion after the loop rejects before it is used as an index.
            if (erster < 0 && !a.abschnitte[s].beschriftung.isEmpty())
                erster = s;
        }
        ASSERT_GE(erster, 0);
        EXPECT_TRUE(abschnitt(erster)->isChecked());
        EXPECT_EQ(zeilen(), a.abschnitte[erster].titel);
        EXPECT_EQ(m_f->findChild<QLabel*>(QStringLiteral("lblGesetzestexte"))->isVisible(), a.kapitel == 9);
        EXPECT_EQ(status->toPlainText(), QStringLiteral("ESC= zum Index wechseln"));
    }
}

TEST_F(BrowserTest, TheFifthSectionOfNeubeginnShowsTopicTwoFourNought)
{
    knopf(QStringLiteral("optNeubeginn"))->click();
    EXPECT_FALSE(abschnitt(0)->isEnabled());
    EXPECT_TRUE(abschnitt(1)->isChecked());
    EXPECT_EQ(titelImText(), QStringLiteral("Name und Anschrift, DVR-Nummer"));
    abschnitt(4)->click();
    // The list takes its wording from the table of contents, while the pane shows the title in the
    // help text itself. That is why the two differ here by one letter.
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Arbeitsstätte")});
    EXPECT_EQ(m_f->AktuellerAbschnitt(), 4);
    EXPECT_EQ(m_f->AktuellesThema(), 0);
    EXPECT_EQ(titelImText(), QStringLiteral("Arbeitsstätten"));
    // Another row of a section shows its topic.
    abschnitt(1)->click();
    // Setting the row is enough to change the topic; no click is needed. Rows count from 0 and
    // equal the topic number within the section, so row 5 is topic 5.
    fgr->setRow(5);
    EXPECT_EQ(titelImText(), QStringLiteral("Arbeitszeit / Arbeitsstätte"));
    EXPECT_EQ(m_f->AktuellesThema(), 5);
}

TEST_F(BrowserTest, TheLawChoiceSaysWhereTheLawTextsAreAndTheLastVersionListsItsTitle)
{
    knopf(QStringLiteral("optGesetze"))->click();
    // All 21 topic places are filled here, the most a section can hold. The pane shows the hint on
    // the law texts in place of a topic.
    EXPECT_EQ(fgr->Rows(), 21);
    EXPECT_EQ(txt->toPlainText().trimmed(), Inhaltsverzeichnis::GesetzestextHinweis());
    knopf(QStringLiteral("optAktuelles"))->click();
    abschnitt(9)->click();
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("neue SV-Werte bzgl. ALV-Befreiung bei Männern ab 56 ab 03/2007")});
    EXPECT_EQ(txt->toPlainText().trimmed(), QString());  // the store holds nothing for it
    abschnitt(0)->click();
    EXPECT_EQ(titelImText(), QStringLiteral("SV-Beitrag, Höchstbeitragsgrundlagen, Geringfügigkeitsgrenzen"));
}

TEST_F(BrowserTest, ATermOfTwoCharactersIsRefusedAndTheFocusStaysInTheSearchField)
{
    suchen(QStringLiteral("ab"));
    // m_meldungen records the message boxes, so the test can compare the exact list: one message,
    // with this text.
    ASSERT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie müssen wenigstens 3 Zeichen eingeben")});
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_TRUE(imSuchfeld());
    EXPECT_EQ(fgr->Rows(), 0);
}

TEST_F(BrowserTest, EnterInAnEmptySearchFieldLeavesTheFocusThere)
{
    suchen(QString());
    EXPECT_TRUE(imSuchfeld());
    EXPECT_EQ(fgr->Rows(), 0);
}

TEST_F(BrowserTest, ATermIsFoundInAnyCaseAndMarkedRedInTheShownTopic)
{
    suchen(QStringLiteral("pendlerPAUSCHALE"));
    ASSERT_EQ(zeilen(), QStringList{QStringLiteral("Pendlerpauschale")});
    // Hit keys count from 1, while the list rows count from 0. The key is chapter, section and
    // topic, each followed by '#': chapter 3, section 2, topic 5.
    EXPECT_EQ(m_f->Trefferschluessel(1), QStringLiteral("3#2#5#"));
    EXPECT_EQ(status->toPlainText(), QStringLiteral("ESC= zum Index wechseln"));
    EXPECT_EQ(fokus(), fgr);
    // The first occurrence in the shown text is the title: red.
    const QString gezeigt = txt->toPlainText();
    // Upper-casing can lengthen a text, since ß becomes SS, and would then shift positions. The
    // hit is the title at the start, with nothing before it, so the position fits the original
    // text too.
    const int p = int(gezeigt.toUpper().indexOf(QStringLiteral("PENDLERPAUSCHALE")));
    ASSERT_GE(p, 0);
    QTextCursor c(txt->document());
    // QTextCursor reports the format of the character before the cursor. To read the character at
    // p, the cursor has to stand at p + 1.
    c.setPosition(p + 1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    // The hits of a search may come from any chapter, so no choice and no section button may stay
    // selected beside them.
    for (QRadioButton* k : m_f->findChildren<QRadioButton*>())
        EXPECT_FALSE(k->isChecked()) << k->objectName().toStdString();
}

// The term contains '|' and '[', which the conversion turns into a paragraph and bold type. It
// therefore matches the raw text but does not occur in the pane, where there is nothing to colour.
TEST_F(BrowserTest, ATermOnlyInTheMarkupIsListedWithoutAMark)
{
    suchen(QStringLiteral("Feld.|[Umschalt"));
    ASSERT_EQ(zeilen(), QStringList{QStringLiteral("Tastenbelegung")});
    QTextCursor c(txt->document());
    bool rot = false;
    // Walks every fragment of every block, a fragment being a run of text in one format, so a red
    // run would be found wherever it stands.
    for (QTextBlock b = txt->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            rot = rot || it.fragment().charFormat().foreground().color() == QColor(255, 0, 0);
    EXPECT_FALSE(rot);
}

TEST_F(BrowserTest, MoreThanAHundredHitsStopAtTheHundredAndFirst)
{
    suchen(QStringLiteral("der"));
    ASSERT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Orv-Lohn fand mehr als 100 Treffer und beendete den Suchvorgang. Bitte geben Sie mehr Zeichen ein.")});
    // The hit that goes over the limit is still kept: 101 rows, although the message speaks of
    // more than 100. The hits found so far remain usable.
    EXPECT_EQ(fgr->Rows(), 101);
    EXPECT_FALSE(m_f->Trefferschluessel(101).isEmpty());
    EXPECT_EQ(status->toPlainText(), QStringLiteral("ESC= zum Index wechseln"));
    // Hit 101 is row 100 and uses key 101.
    fgr->setRow(100);
    // Each part of the key ends with '#', so the split gives four parts, the last one empty. The
    // first three are chapter, section and topic.
    const QStringList s = m_f->Trefferschluessel(101).split(u'#');
    // The star asks the store for the raw markup instead of rich text. There the title is what
    // stands before the first '$', to be compared with both the pane and the list row.
    QString roh = QStringLiteral("*");
    basHilfeLohn::HilfetextHolen(uint8_t(s[0].toInt()), uint8_t(s[1].toInt()), uint8_t(s[2].toInt()), roh);
    EXPECT_EQ(titelImText(), roh.left(roh.indexOf(u'$')));
    EXPECT_EQ(fgr->TextMatrix(100, 0), roh.left(roh.indexOf(u'$')));
}

TEST_F(BrowserTest, NoHitEmptiesTheFieldAndTopicsBeyondTwentyAreNeverFound)
{
    for (const QString& begriff : {QStringLiteral("xyzxyz"), QStringLiteral("zu entrichten")}) {
        suchen(begriff);
        EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Keine Themen zu Ihrer Abfrage vorgefunden")});
        // Without this, the second term would be compared with a list that still holds the message
        // of the first.
        m_meldungen->leeren();
        EXPECT_EQ(suche->txtText(), QString());
        EXPECT_TRUE(imSuchfeld());
    }
}

// Esc works in two steps: from the list it clears the selection and goes back to the greeting, and
// from the search field it closes the window. The status line names the step that applies, so it
// is checked after the first key.
TEST_F(BrowserTest, EscInTheListReturnsToTheGreetingAndEscInTheSearchFieldClosesTheWindow)
{
    knopf(QStringLiteral("optDNStamm"))->click();
    ASSERT_EQ(fokus(), fgr);
    QTest::keyClick(fgr, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(imSuchfeld());
    EXPECT_EQ(fgr->Rows(), 0);
    EXPECT_FALSE(knopf(QStringLiteral("optDNStamm"))->isChecked());
    EXPECT_EQ(status->toPlainText(), QStringLiteral("ESC= Programmbeschreibung verlassen."));
    QTest::keyClick(fokus(), Qt::Key_Escape);
    verzoegertLoeschen();
    EXPECT_TRUE(m_f.isNull());
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
}

// F1 is pressed in the list, where Esc would only go back to the greeting. F1 skips that step and
// closes the window at once.
TEST_F(BrowserTest, FOneClosesTheWindowFromAnyControl)
{
    knopf(QStringLiteral("optZeiten"))->click();
    QTest::keyClick(fgr, Qt::Key_F1);
    verzoegertLoeschen();
    EXPECT_TRUE(m_f.isNull());
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
}

// Coming back from another window must not cost the user the list. Re-activation sets a flag that
// sends the next focus on the search field to the list and is then used up; the second focus takes
// effect and empties the list.
TEST_F(BrowserTest, AfterReActivationTheFirstFocusOnTheSearchFieldGoesToTheListOnce)
{
    knopf(QStringLiteral("optAbrechnung"))->click();
    const QStringList liste = zeilen();
    QWidget anderes;
    anderes.show();
    QApplication::setActiveWindow(&anderes);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    QApplication::setActiveWindow(m_f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_f));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_f->FokusZurListe());
    suche->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(fokus(), fgr);
    EXPECT_EQ(zeilen(), liste);
    EXPECT_FALSE(m_f->FokusZurListe());
    suche->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(imSuchfeld());
    EXPECT_EQ(fgr->Rows(), 0);
}

TEST_F(BrowserTest, PrintingPrintsTheShownTopic)
{
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Hilfedrucker");
    const QString pdf = aussen(QStringLiteral("Thema.pdf"));
    // The path is captured by value because the callback stays registered until TearDown, when the
    // local variable of this test no longer exists.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    knopf(QStringLiteral("optLaufend"))->click();
    fgr->setRow(2);
    ASSERT_EQ(titelImText(), QStringLiteral("Dienstzettel"));
    m_f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    // Focus on the search field would have cleared the list and the topic, so after printing it
    // has to be on the list.
    EXPECT_EQ(fokus(), fgr);
    EXPECT_TRUE(suche->isEnabled());
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // Needs the pdftotext program on the search path; "-" sends the text to standard output. If it
    // cannot be started, waitForFinished returns false and the test stops there.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString gedruckt = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Dienstzettel"))) << gedruckt.toStdString();
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("wesentlichen Rechte"))) << gedruckt.toStdString();
    EXPECT_FALSE(m_f.isNull());  // printing from the browser keeps it
}

TEST_F(BrowserTest, AClickOnAFigureReferenceShowsTheFigureWindowAndAListClickClosesIt)
{
    // Creates the picture database with figure 3036, 150 x 60 pixels, in the directory given to
    // Abbildungen in SetUp. It has to exist before the reference is clicked.
    orvtest::BilderdatenbankAnlegen(aussen(QStringLiteral("programm")), {{3036, QSize(150, 60)}});
    knopf(QStringLiteral("optNeubeginn"))->click();
    fgr->setRow(5);  // "Arbeitszeit / Arbeitsstätte", figure 3036
    const int p = int(txt->toPlainText().indexOf(QStringLiteral("<Abb.3036>")));
    ASSERT_GE(p, 0);
    QTextCursor c(txt->document());
    // Four characters on is the point after "<Abb", well inside the reference. cursorRect gives
    // viewport coordinates, so the click goes to the viewport and not to the text edit.
    c.setPosition(p + 4);
    QTest::mouseClick(txt->viewport(), Qt::LeftButton, {}, txt->cursorRect(c).center());
    QCoreApplication::processEvents();
    auto* g = qobject_cast<frmGrafik*>(Fensterverwaltung::Geladen(QStringLiteral("frmGrafik")));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Nummer(), 3036);
    EXPECT_EQ(g->windowTitle(), QStringLiteral(" Abb. Nr. 3036: (d)rucken, andere Taste oder Mausklick: Grafik ausblenden"));
    EXPECT_EQ(gGrafikOffen, -1);
    EXPECT_EQ(gProgrammbeschreibungOffen, -1);  // the browser stays

    // Raises the list's click signal directly, which avoids working out the mouse position of a
    // row.
    emit fgr->Click();
    verzoegertLoeschen();
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmGrafik")), nullptr);
    EXPECT_EQ(gGrafikOffen, 0);
}

// ---------------------------------------------------------------- the figure window

class GrafikTest : public orvtest::OrvTest {
protected:
    // The pointer is null when the test has already closed the window, and deleting null does
    // nothing. The window goes before the printer and the callback it may use.
    void TearDown() override
    {
        delete m_g.data();
        verzoegertLoeschen();
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // Opens a new figure window and keeps it in m_g. An earlier window must be closed first, or
    // m_g would lose track of it and TearDown would not delete it.
    frmGrafik* zeigen(const QImage& bild, int32_t nummer = 4711)
    {
        m_g = new frmGrafik;
        m_g->Zeigen(nummer, bild);
        QApplication::setActiveWindow(m_g);
        // An ASSERT cannot be used in a function that returns a value, so a failed wait is
        // recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_g));
        return m_g;
    }
    // Builds a picture of a given size in millimetres. At 3780 dots per metre a millimetre is 3.78
    // pixels, so 100 mm becomes 378 pixels. Rounding to whole pixels shifts the size by up to
    // about 0.13 mm.
    static QImage bild(double breiteMm, double hoeheMm)
    {
        QImage b(qRound(breiteMm * 3.78), qRound(hoeheMm * 3.78), QImage::Format_RGB32);
        b.fill(Qt::darkGreen);
        b.setDotsPerMeterX(3780);
        b.setDotsPerMeterY(3780);
        return b;
    }
    QPointer<frmGrafik> m_g;
};

TEST_F(GrafikTest, TheWindowIsPlacedByThePicturesHeightInTwips)
{
    // 67 pixels are 1005 twips: top 4850; 200 pixels are 3000 twips: top 7280 - 3000 = 4280.
    struct Fall { int hoehePx, obenTwips; };
    // The formula would put the low picture at 7280 - 1005 = 6275, but 4850 is expected: the two
    // cases cover the fixed top and the computed one.
    for (const Fall f : {Fall{67, 4850}, Fall{200, 4280}}) {
        QImage b(100, f.hoehePx, QImage::Format_RGB32);
        b.fill(Qt::white);
        frmGrafik* g = zeigen(b);
        EXPECT_EQ(g->geometry().top(), vb::FlexGrid::PixelAusTwips(f.obenTwips)) << f.hoehePx;
        EXPECT_EQ(g->geometry().left(), vb::FlexGrid::PixelAusTwips(400));
        // 100 pixels at 15 twips each are 1500; the window is 200 twips wider than its picture.
        EXPECT_EQ(g->geometry().width(), vb::FlexGrid::PixelAusTwips(1500 + 200));
        EXPECT_EQ(gGrafikOffen, -1);
        // Deletes the window directly, without closing it first. The flag must go back to 0 on
        // this path as well, and at once.
        delete m_g.data();
        EXPECT_EQ(gGrafikOffen, 0);
    }
}

TEST_F(GrafikTest, DPrintsAtTheRightSizeAndClosesAnotherKeyOnlyCloses)
{
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Bilddrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Bilddrucker");
    const QString pdf = aussen(QStringLiteral("Bild.pdf"));
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    struct Fall { double breite; double gedruckt; double links; };
    // 100 mm x 1.1 = 110 mm at 20 mm; 170 mm full size at 20 mm; 190 mm full size at 15 mm.
    for (const Fall f : {Fall{100, 110, 20}, Fall{170, 170, 20}, Fall{190, 190, 15}}) {
        SCOPED_TRACE(f.breite);
        zeigen(bild(f.breite, 40));
        QTest::keyClick(m_g, Qt::Key_Shift);  // a modifier alone is no key
        ASSERT_FALSE(m_g.isNull());
        // The narrow picture is printed with a plain D and the two wide ones with Shift+D, so both
        // ways of typing the letter are covered.
        QTest::keyClick(m_g, Qt::Key_D, f.breite > 150 ? Qt::ShiftModifier : Qt::NoModifier);
        verzoegertLoeschen();
        EXPECT_TRUE(m_g.isNull());
        // The last print job is kept outside the window, so it can still be read after the key has
        // printed the picture and closed the window.
        const auto& auftrag = frmGrafik::LetzterDruckauftrag();
        ASSERT_EQ(auftrag.seiten.size(), 1u);
        const druck::Operation* o = nullptr;
        for (const auto& op : auftrag.seiten[0].operationen)
            if (op.art == druck::Art::Bild)
                o = &op;
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->p1.x(), f.links, 1e-6);
        EXPECT_NEAR(o->p1.y(), 25, 1e-6);
        // The tolerance allows for the rounding to whole pixels in bild, which the factor 1.1
        // enlarges a little.
        EXPECT_NEAR(o->rechteck().width(), f.gedruckt, 0.3);
    }
    const size_t seiten = frmGrafik::LetzterDruckauftrag().seiten.size();
    // The file of the last print is removed first, so that its absence after X shows that nothing
    // was printed.
    QFile::remove(pdf);
    zeigen(bild(50, 20));
    QTest::keyClick(m_g, Qt::Key_X);
    verzoegertLoeschen();
    EXPECT_TRUE(m_g.isNull());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(frmGrafik::LetzterDruckauftrag().seiten.size(), seiten);
}

TEST_F(GrafikTest, AClickOnThePictureClosesIt)
{
    zeigen(bild(30, 20));
    QTest::mouseClick(m_g->findChild<QLabel*>(QStringLiteral("pic")), Qt::LeftButton);
    verzoegertLoeschen();
    EXPECT_TRUE(m_g.isNull());
    EXPECT_EQ(gGrafikOffen, 0);
}

// ---------------------------------------------------------------- the contact window

class TelefonTest : public orvtest::OrvTest {};

TEST_F(TelefonTest, TheContactWindowShowsTheSupportSettingsAndBlankWhereNoneIsSet)
{
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Support"), QStringLiteral("Telefon"),
                                      QStringLiteral("0662 123 456"));
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Support"), QStringLiteral("EMail"),
                                      QStringLiteral("betreuung@example.at"));
    // The settings are stored before the window is created, and the labels are read without
    // showing it, so it must fill them while it is constructed. Fax and office hours are left
    // unset and must come out blank.
    frmTelefon f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Telefonnummer und E-Mail-Adresse"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblTelefon"))->text(), QStringLiteral("0662 123 456"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblEMail"))->text(), QStringLiteral("betreuung@example.at"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblFax"))->text(), QString());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblBuerozeiten"))->text(), QString());
    EXPECT_TRUE(f.EscapeSchliesst());
}

} // namespace
