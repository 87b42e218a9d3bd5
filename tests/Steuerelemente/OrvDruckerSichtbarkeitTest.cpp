// Hiding the printer control lets go of the page it draws on; only Beginn, NeueSeite or a choice of
// page gives drawing a surface again.
#include "OrvTest.h"
#include "Steuerelemente/OrvDrucker.h"
#include "OrvDruckerTesthilfen.h"
#include "Steuerelemente/OrvDruckerCache.h"
#include "platform/DruckRichText.h"

#include <QImage>
#include <QWidget>
#include <functional>

using druck::Art;
using orvtest::langerText;

// Places the control in a window that is really shown, since hiding releases the page only for a
// control that was visible before. A registered test device stands in for a printer, so pages can
// be inspected through the job.
class OrvDruckerSichtbarkeitTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::testdruckerAnmelden();
        fenster = std::make_unique<QWidget>();
        fenster->resize(900, 700);
        d = new OrvDrucker(fenster.get());
        d->setGeometry(0, 0, 900, 700);
        d->setCacheVerzeichnis(aussen());
        d->setDeviceName(QStringLiteral("Testdrucker"));
        fenster->show();
    }
    void TearDown() override
    {
        // The window goes first and takes the control with it while the test device is still
        // registered. Device list and cache limit are static and would otherwise carry over into
        // the next test.
        fenster.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvDruckerCache::ObergrenzeSetzen(0);
        OrvTest::TearDown();
    }
    // Starts a job in preview or paper mode; the mode is set before Beginn. The font is set after
    // it, when there is a page to take it. A failed ASSERT leaves only this helper, not the
    // calling test.
    void beginnen(bool vorschau)
    {
        d->setVorschau(vorschau);
        ASSERT_TRUE(d->Beginn());
        d->setFontName(QStringLiteral("Arial"));
        d->setFontSize(10);
    }
    // Counts from 0, whereas setSeite and Seite of the control count from 1; a missing page throws
    // instead of reading past the end.
    const druck::Seite& seite(int i) const { return d->Auftrag().seiten.at(static_cast<size_t>(i)); }
    // Sums over all pages, so that a stray drawing is noticed whichever page it lands on.
    int operationenGesamt() const
    {
        int n = 0;
        for (const auto& s : d->Auftrag().seiten)
            n += static_cast<int>(s.operationen.size());
        return n;
    }

    std::unique_ptr<QWidget> fenster;
    OrvDrucker* d = nullptr;  // owned by the window
};

TEST_F(OrvDruckerSichtbarkeitTest, AfterHidingNothingIsDrawnAndShowingAgainDoesNotHelp)
{
    beginnen(true);
    d->NeueSeite();
    ASSERT_TRUE(d->PPrint(QStringLiteral("Vorher"), 20.0, 20.0));
    ASSERT_TRUE(d->AusgabeflaecheVorhanden());
    const int vorher = operationenGesamt();

    d->hide();
    EXPECT_FALSE(d->AusgabeflaecheVorhanden());
    d->show();  // visible again, but still without a surface
    EXPECT_FALSE(d->AusgabeflaecheVorhanden());

    QImage bild(20, 10, QImage::Format_RGB32);
    bild.fill(Qt::red);
    int nichtGedruckt = 0;
    QObject::connect(d, &OrvDrucker::TextNichtGedruckt, [&](const QString&, double, double) { ++nichtGedruckt; });
    EXPECT_FALSE(d->PPrint(QStringLiteral("Danach"), 20.0, 40.0));
    d->PLine(10, 10, 100, 10);
    d->PLine(10, 10, 100, 50, true);
    d->PLine(10, 10, 100, 50, true, true, 0xFF);
    d->PaintPicture(bild, 30, 30);
    d->EANDrucken(1, QStringLiteral("4006381333931"), 20, 250, 40, 15);  // barEAN13
    // Without a surface the call returns 0 and draws nothing, so a 0 does not show that the text
    // was printed.
    EXPECT_EQ(d->PrintRTF(langerText(2), 25, 60, 20, 20, 30), 0);
    EXPECT_EQ(d->RTFPrint(langerText(2), 25, 60, 20, 20, 30), 0);
    d->SeiteLoeschen();  // the page keeps what it holds

    EXPECT_EQ(operationenGesamt(), vorher);
    EXPECT_NE(seite(1).textSuchen(QStringLiteral("Vorher")), nullptr);
    EXPECT_EQ(nichtGedruckt, 0);  // not a text below the page: it had no page at all
    EXPECT_EQ(d->AnzahlLinien(), 1);
    EXPECT_EQ(d->AnzahlRahmen(), 1);
    // Hiding takes away only the surface: both pages and the current page number remain.
    EXPECT_EQ(d->AnzahlSeiten(), 2);
    EXPECT_EQ(d->Seite(), 2);
    // measuring needs no surface
    EXPECT_GT(d->HoeheRTF(langerText(2), 25, 20), 0);
}

TEST_F(OrvDruckerSichtbarkeitTest, BeginnNeueSeiteOrAChosenPageGiveDrawingASurfaceAgain)
{
    struct Fall {
        const char* name;
        std::function<void(OrvDrucker&)> wiederaufnehmen;
        int zielseite;  // 0-based page the text must land on
        int seiten;     // pages of the job afterwards
    };
    // Each round begins with three pages. Beginn starts over with one, NeueSeite adds a fourth at
    // index 3, and a chosen page keeps the three.
    const std::vector<Fall> faelle = {
        {"Beginn", [](OrvDrucker& x) { ASSERT_TRUE(x.Beginn()); }, 0, 1},
        {"NeueSeite", [](OrvDrucker& x) { x.NeueSeite(); }, 3, 4},
        {"Seite 1", [](OrvDrucker& x) { x.setSeite(1); }, 0, 3},
        {"Seite 3", [](OrvDrucker& x) { x.setSeite(3); }, 2, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        beginnen(true);
        d->NeueSeite();
        d->NeueSeite();
        d->hide();
        d->setSeite(4);  // a page that does not exist chooses nothing
        d->setSeite(0);
        EXPECT_FALSE(d->AusgabeflaecheVorhanden());
        // Showing gives no surface back, but the next round needs a visible control, or its hide()
        // would release nothing.
        d->show();
        f.wiederaufnehmen(*d);
        EXPECT_TRUE(d->AusgabeflaecheVorhanden());
        EXPECT_TRUE(d->PPrint(QStringLiteral("Wieder da"), 20.0, 60.0));
        ASSERT_EQ(d->AnzahlSeiten(), f.seiten);
        // The text must be on the target page and on no other, so both a lost and a misplaced text
        // fail.
        for (int s = 0; s < f.seiten; ++s)
            EXPECT_EQ(seite(s).textSuchen(QStringLiteral("Wieder da")) != nullptr, s == f.zielseite) << s;
    }
}

TEST_F(OrvDruckerSichtbarkeitTest, HidingTheWindowThatHoldsTheControlReleasesItToo)
{
    beginnen(true);
    // Qt sends a hide event to the visible children of a window as well, so the control reacts
    // although hide() was not called on it.
    fenster->hide();
    EXPECT_FALSE(d->AusgabeflaecheVorhanden());
    fenster->show();
    EXPECT_FALSE(d->PPrint(QStringLiteral("Verloren"), 20.0, 20.0));
    EXPECT_TRUE(seite(0).operationen.empty());

    // a control that was never shown has nothing to release (a printer without a visible window)
    auto unsichtbar = std::make_unique<OrvDrucker>();
    unsichtbar->setCacheVerzeichnis(aussen());
    unsichtbar->setDeviceName(QStringLiteral("Testdrucker"));
    ASSERT_TRUE(unsichtbar->Beginn());
    // Qt sends no hide event to a widget that was not visible, so the surface from Beginn stays
    // and printing goes on.
    unsichtbar->hide();
    EXPECT_TRUE(unsichtbar->AusgabeflaecheVorhanden());
    EXPECT_TRUE(unsichtbar->PPrint(QStringLiteral("Papier"), 20.0, 20.0));
    EXPECT_NE(unsichtbar->Auftrag().seiten.at(0).textSuchen(QStringLiteral("Papier")), nullptr);
}

TEST_F(OrvDruckerSichtbarkeitTest, PaperJobContinuesOnlyOnANewSheetAfterHiding)
{
    beginnen(false);
    ASSERT_TRUE(d->PPrint(QStringLiteral("Blatt 1"), 20.0, 20.0));
    d->hide();
    EXPECT_FALSE(d->PPrint(QStringLiteral("Verloren"), 20.0, 30.0));
    d->setSeite(1);  // choosing a page is for the preview only
    EXPECT_FALSE(d->AusgabeflaecheVorhanden());
    // A new sheet is the way back within a paper job. The first sheet keeps its text, and the job
    // can still be ended normally.
    d->NeueSeite();
    EXPECT_TRUE(d->PPrint(QStringLiteral("Blatt 2"), 20.0, 20.0));
    ASSERT_EQ(d->AnzahlSeiten(), 2);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Verloren")), nullptr);
    EXPECT_NE(seite(0).textSuchen(QStringLiteral("Blatt 1")), nullptr);
    EXPECT_NE(seite(1).textSuchen(QStringLiteral("Blatt 2")), nullptr);
    EXPECT_TRUE(d->Ende());
}

TEST_F(OrvDruckerSichtbarkeitTest, ColourAndFontSetWhileHiddenDoNotReachThePage)
{
    beginnen(true);
    // The lowest byte is red, the reverse of the usual RGB notation; the check below therefore
    // expects 255, 0, 0.
    d->setForeColor(0x0000FF);  // red
    d->hide();
    d->setForeColor(0xFF0000);  // blue: no page takes it
    d->setFontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(d->FontName(), "Times New Roman");  // the control keeps the property
    d->show();
    // Choosing the page brings back the surface with the colour and font it had before hiding; the
    // values set in between are not applied to it afterwards.
    d->setSeite(1);
    ASSERT_TRUE(d->PPrint(QStringLiteral("Rot"), 20.0, 20.0));
    const druck::Operation* o = seite(0).textSuchen(QStringLiteral("Rot"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->farbe, QColor(255, 0, 0));
    EXPECT_EQ(o->schrift.name, QStringLiteral("Arial"));
}

TEST_F(OrvDruckerSichtbarkeitTest, RichTextStopsWhereAHandlerHidTheControlAndReportsTheRest)
{
    beginnen(false);
    // The handler hides the control in the middle of RTFPrint, just after the second sheet was
    // started, so the remaining text has no surface to go to.
    QObject::connect(d, &OrvDrucker::NeueSeiteRTF, [this](double&) { d->hide(); });
    const QString rtf = langerText(120);
    const int rest = d->RTFPrint(rtf, 25, 40, 20, 20, 30);
    ASSERT_EQ(d->AnzahlSeiten(), 2);  // the control started the second sheet before the handler ran
    const auto erste = seite(0).anzahl(Art::RichText);
    EXPECT_EQ(erste, 1);
    EXPECT_EQ(seite(1).anzahl(Art::RichText), 0);
    EXPECT_GT(rest, 0);
    EXPECT_LT(rest, druck::RichTextSatz(rtf, 165).zeichenanzahl());
    // The result equals the length of the text held by the last operation of the first sheet, so
    // it marks the place where printing stopped, above 0 and below the full character count.
    EXPECT_EQ(rest, seite(0).operationen.back().text.size());
}
