#include "Bilderdatenbank.h"
#include "Dateien.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basStartWerte.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "app/basStart.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/Rtf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextDocument>
#include <QTextEdit>

namespace {

class HilfeTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        // The setup hook, the value 1 and the device list outlive a single test. They are put back
        // before the base class tears down, since the printing test changes all three.
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
};

// ---------------------------------------------------------------- figures at the caret of a help pane

// Without the windows of help/Fenster (registered by the program's window list) the flags stand
// for the browser and the figure window; the figure database lies in the test's directory.
class FigurTest : public HilfeTest {
protected:
    void SetUp() override
    {
        HilfeTest::SetUp();
        // Only the first of the two directories is created. A test that wants figures puts a
        // database there; without one the look-up finds none.
        Abbildungen::VerzeichnisseSetzen(aussen(QStringLiteral("programm")), aussen(QStringLiteral("daten")));
        QDir().mkpath(aussen(QStringLiteral("programm")));
        gVerzeichnisse[0] = aussen(QStringLiteral("support/"));
        gSupportverzeichnisDa = -1;
        // The first two services stay empty. The closing callback clears just m_gezeigt, so a
        // gGrafikOffen of 0 in the tests was set by the code under test, not by this fixture.
        Programmbeschreibung::FensterdiensteSetzen({nullptr, nullptr,
                                                    [this](int32_t n, const QImage& b) {
                                                        m_gezeigt = n;
                                                        m_bild = b;
                                                        gGrafikOffen = -1;
                                                    },
                                                    [this] { m_gezeigt = 0; }});
    }
    void TearDown() override
    {
        // Both callbacks capture this fixture, so they must go before it is destroyed.
        Programmbeschreibung::FensterdiensteSetzen({});
        Abbildungen::VerzeichnisseSetzen({}, {});
        HilfeTest::TearDown();
    }
    void caret(QTextEdit& box, int position)
    {
        // textCursor() returns a copy; moving it has no effect on the box until it is set back.
        QTextCursor c = box.textCursor();
        c.setPosition(position);
        box.setTextCursor(c);
    }
    int32_t m_gezeigt = 0;
    QImage m_bild;
};

TEST_F(FigurTest, AFigureFoundIsShownAndLoadsTheBrowserAndAClickBesideItClosesIt)
{
    orvtest::BilderdatenbankAnlegen(aussen(QStringLiteral("programm")), {{2040, QSize(30, 12)}});
    QTextEdit box;
    box.setPlainText(QStringLiteral("Die Maske\nzeigt <Abb.2040> mit allen Feldern."));
    // The "<" is at 16 and the ">" at 25, so 20 puts the caret inside the reference, just before
    // the dot.
    caret(box, 20);

    // Starts at 5, neither -1 nor 0, so the value checked below must have been written by the
    // call.
    int16_t gefunden = 5;
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    EXPECT_EQ(gefunden, -1);
    EXPECT_EQ(m_gezeigt, 2040);
    EXPECT_EQ(m_bild.size(), QSize(30, 12));
    EXPECT_EQ(gGrafikOffen, -1);
    EXPECT_EQ(gProgrammbeschreibungOffen, -1);
    Programmbeschreibung::Entladen();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);

    // No reference in reach: no message, the figure window closes.
    caret(box, 2);
    // The caret at 2 is in the word "Die", fourteen characters before the "<" and in another
    // paragraph.
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    EXPECT_EQ(gefunden, 0);
    EXPECT_EQ(gGrafikOffen, 0);
    EXPECT_EQ(m_gezeigt, 0);
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
}

TEST_F(FigurTest, AFigureMissingFromTheDatabaseClosesTheFigureWindowWithItsMessage)
{
    orvtest::BilderdatenbankAnlegen(aussen(QStringLiteral("programm")), {{2040}});
    // Flag and number start as if a figure were on show; otherwise the zeros expected below would
    // prove nothing.
    gGrafikOffen = -1;
    m_gezeigt = 2040;
    QTextEdit box;
    box.setPlainText(QStringLiteral("siehe <Abb.9999>"));
    caret(box, 8);
    int16_t gefunden = -1;
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    EXPECT_EQ(gefunden, 0);
    EXPECT_EQ(gGrafikOffen, 0);
    EXPECT_EQ(m_gezeigt, 0);
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    // No update server is set: the message names the figure and sends nobody to an update.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Die Abbildung Nr. 9999 ist in der \"Bilder-Datenbank\" dieser Programmversion nicht enthalten."));
    // The mask 0x70 keeps the icon bits of the message box style and drops those for the buttons.
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0x70, vb::vbExclamation);

    // With an update server the message points to the update.
    m_meldungen->leeren();
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), QStringLiteral("Update"), QStringLiteral("Webserver"),
                                      QStringLiteral("https://update.example"));
    // Same box, same caret: only the stored setting differs, so it must be read at the time of the
    // call and not once at the start.
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, Abbildungen::NichtVorgefundenMeldung());
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral("Orv-Lohn-Update")));
}

TEST_F(FigurTest, NoPictureDatabaseGivesTheCriticalMessageByTheSupportDirectorysReach)
{
    QTextEdit box;
    box.setPlainText(QStringLiteral("<Abb.1011>"));
    caret(box, 3);
    int16_t gefunden = 0;
    // No database is created in this test, so both passes fail alike and differ only in the
    // message.
    for (const int16_t erreichbar : {int16_t(-1), int16_t(0)}) {
        gSupportverzeichnisDa = erreichbar;
        Programmbeschreibung::AbbildungFinden(&box, gefunden);
        EXPECT_EQ(gefunden, 0);
        EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    }
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    // The messages come in loop order: the first belongs to -1 (reachable), the second to 0.
    EXPECT_EQ(m_meldungen->meldungen()[0].text, Abbildungen::KeineDatenbankMeldung(true, false));
    EXPECT_EQ(m_meldungen->meldungen()[1].text, Abbildungen::KeineDatenbankMeldung(false, false));
    EXPECT_EQ(m_meldungen->meldungen()[1].stil & 0x70, vb::vbCritical);
    // no update server is set: nothing sends the user to fetch the store from it
    for (const auto& m : m_meldungen->meldungen())
        EXPECT_FALSE(m.text.contains(QStringLiteral("Update"))) << m.text.toStdString();
}

TEST_F(HilfeTest, TheContextResetClosesBrowserAndViewer)
{
    gProgrammbeschreibungOffen = -1;
    gGrafikOffen = -1;
    KontextZuruecksetzen();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    EXPECT_EQ(gGrafikOffen, 0);
}

// ---------------------------------------------------------------- printing a help pane

TEST_F(HilfeTest, AHelpPaneIsPrintedAsRichTextFromEighteenMillimetresIntoTheFile)
{
    druck::Seitenformat f;
    // Differs from the 18 expected below, so a text position taken straight from the device's
    // margins would fail.
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 5;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), f);
    const QString pdf = pfad(QStringLiteral("Hilfe.pdf"));
    gDruckername = QStringLiteral("Hilfedrucker");  // the standard start takes the installation's printer
    // The path is captured by value because the hook is stored and called later, when the printer
    // is set up.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    Programmbeschreibung::NachlaufSetzen(0);

    QTextEdit box;
    // The first blank after "\b0" only ends the control word and the second is text, which leaves
    // one blank between "Lohnarten" and "anlegen". "\'e4" is the "ä" of "ändern".
    rtf::RtfLesen(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\b1 Lohnarten\\b0  anlegen und \\'e4ndern\\par }"),
                  *box.document());
    Programmbeschreibung::ErweiterteHilfeDrucken(&box);

    EXPECT_EQ(gProgrammbeschreibungOffen, -1);  // the caller unloads it
    EXPECT_EQ(basLohn::Mauszeiger(), 0);
    const auto& auftrag = Programmbeschreibung::LetzterDruckauftrag();
    ASSERT_EQ(auftrag.seiten.size(), 1u);
    const druck::Operation* stueck = nullptr;
    for (const auto& o : auftrag.seiten[0].operationen)
        if (o.art == druck::Art::RichText)
            stueck = &o;
    ASSERT_NE(stueck, nullptr);
    // The bold and the plain run must arrive in one operation, as the expected text spans both.
    EXPECT_TRUE(stueck->text.contains(QStringLiteral("Lohnarten anlegen und ändern"))) << stueck->text.toStdString();
    EXPECT_NEAR(stueck->p1.x(), 18, 1e-6);
    EXPECT_NEAR(stueck->p1.y(), 18, 1e-6);

    ASSERT_TRUE(orvtest::Besteht(pdf));
    QProcess p;
    // The "-" sends the text to standard output. The tool must be installed, or the wait fails the
    // test.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Lohnarten anlegen")));
    Programmbeschreibung::Entladen();
}

} // namespace
