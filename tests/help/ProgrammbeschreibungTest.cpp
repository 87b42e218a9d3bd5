#include "OrvTest.h"
#include "print/Drucker.h"
#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basLohn.h"
#include "app/basStart.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/Rtf.h"

#include <QFile>
#include <QProcess>
#include <QTextDocument>
#include <QTextEdit>

namespace {

class HilfeTest : public orvtest::OrvTest {
protected:
    void TearDown() override
    {
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
};

// ---------------------------------------------------------------- help texts

TEST_F(HilfeTest, EveryTopicSaysThatItsExtendedHelpIsNotThereYetAndARawRequestGetsNothing)
{
    gRtfKopf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    gRtfEnde = QStringLiteral("\\par }");

    QString text = QStringLiteral("alter Inhalt");
    basHilfeLohn::HilfetextHolen(8, 0, 1, text);
    EXPECT_EQ(text, gRtfKopf + QStringLiteral("Zu diesem Thema ist noch keine erweiterte Hilfe vorhanden.") + gRtfEnde);
    EXPECT_EQ(rtf::TextAusRtf(text).trimmed(), basHilfeLohn::KeinHilfetext());

    QString roh = QStringLiteral("*");
    basHilfeLohn::HilfetextHolen(8, 0, 1, roh);
    EXPECT_EQ(roh, QString());
}

// ---------------------------------------------------------------- figure references

TEST_F(HilfeTest, AFigureReferenceCountsWhenItBeginsAtMostTenCharactersBeforeTheCaretAndNotAfterIt)
{
    const QString text = QStringLiteral("Siehe <Abb.1011> unten und <Abb.7> dort");
    //                                   0     6         16          28
    struct Fall { QString text; int caret; int32_t nummer; };
    const Fall faelle[] = {
        {text, 6, 1011},   // caret right before the "<"
        {text, 12, 1011},  // caret inside the reference
        {text, 16, 1011},  // the reference begins exactly ten characters before
        {text, 17, 0},     // eleven characters before: too far
        {text, 5, 0},      // the reference begins after the caret
        {text, 0, 0},
        {text, 30, 7},     // the second reference
        {QStringLiteral("x <Abb.> y"), 3, 0},       // no number
        {QStringLiteral("x <Abb.12 y"), 3, 0},      // not closed
        {QStringLiteral("x <Abb.12a> y"), 3, 0},    // not a number
        {QStringLiteral("<Abb.5><Abb.6>"), 7, 5},   // the first in reach wins
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Programmbeschreibung::AbbildungBeiPosition(f.text, f.caret), f.nummer) << f.text.toStdString() << " @" << f.caret;
}

TEST_F(HilfeTest, FindingAFigureAtTheCaretShowsItUntilTheViewerIsClosedAndLoadsTheBrowser)
{
    QTextEdit box;
    box.setPlainText(QStringLiteral("Die Maske\nzeigt <Abb.2040> mit allen Feldern."));
    QTextCursor c = box.textCursor();
    c.setPosition(20);
    box.setTextCursor(c);

    int16_t gefunden = 5;
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    EXPECT_EQ(gefunden, -1);
    EXPECT_EQ(Programmbeschreibung::GezeigteAbbildung(), 2040);
    EXPECT_EQ(gGrafikOffen, -1);
    EXPECT_EQ(gProgrammbeschreibungOffen, -1);

    Programmbeschreibung::GrafikEntladen();
    EXPECT_EQ(gGrafikOffen, 0);
    EXPECT_EQ(Programmbeschreibung::GezeigteAbbildung(), 0);
    Programmbeschreibung::Entladen();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);

    c.setPosition(2);
    box.setTextCursor(c);
    Programmbeschreibung::AbbildungFinden(&box, gefunden);
    EXPECT_EQ(gefunden, 0);
    EXPECT_EQ(gGrafikOffen, 0);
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
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 5;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), f);
    const QString pdf = pfad(QStringLiteral("Hilfe.pdf"));
    gDruckername = QStringLiteral("Hilfedrucker");  // the standard start takes the installation's printer
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    Programmbeschreibung::NachlaufSetzen(0);

    QTextEdit box;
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
    EXPECT_TRUE(stueck->text.contains(QStringLiteral("Lohnarten anlegen und ändern"))) << stueck->text.toStdString();
    EXPECT_NEAR(stueck->p1.x(), 18, 1e-6);
    EXPECT_NEAR(stueck->p1.y(), 18, 1e-6);

    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("Lohnarten anlegen")));
    Programmbeschreibung::Entladen();
}

} // namespace
