// The program's print control: the job start with its measures kept in memory and its retry on a
// printer problem, text with Vorschub, the fitting of texts, line widths, the white edges of a
// preview page, the preview's sizes and rich text over several pages.
#include "Dateien.h"
#include "Druckliste.h"
#include "OrvTest.h"
#include "platform/DruckRichText.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"

#include <QDir>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <cmath>

using druck::Art;
using druck::Druckgeraete::AnzahlMessungen;

namespace {

// Builds a document of numbered paragraphs whose length the caller chooses: 2 stay on one page in
// the tests below, 150 run over three. \fs counts half points, so \fs20 is 10 point.
QString langerText(int absaetze)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= absaetze; ++i)
        rtf += QStringLiteral("Absatz %1: Der Dienstnehmer erh\\'e4lt die Sonderzahlung laut Kollektivvertrag.\\par ").arg(i);
    // Closes the RTF group opened by the header. The text is only well formed with this brace.
    return rtf + u'}';
}

// Each test gets a fresh control on a freshly registered test device, so measures, pages and
// counters held by one control never reach the next test.
class DruckerTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The four margins all differ, so a test that sees a wrong edge can tell which one was
        // mixed up: the bottom edge, for example, must lie at 297 - 8 = 289 mm.
        druck::Seitenformat f;
        f.randLinks = 5;
        f.randOben = 6;
        f.randRechts = 7;
        f.randUnten = 8;
        druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Testdrucker"), f);
        d = std::make_unique<Drucker>();
        d->setDeviceName(QStringLiteral("Testdrucker"));
    }
    void TearDown() override
    {
        // The control goes first, while its device is still registered.
        d.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // Starts a job and then sets the font, so it also serves to switch between preview and paper
    // within one test. The ASSERT leaves only this helper: the calling test runs on after a failed
    // start.
    void beginnen(bool vorschau, int16_t schrift = 10)
    {
        d->setVorschau(vorschau);
        ASSERT_TRUE(d->Beginn());
        d->setFontName(QStringLiteral("Arial"));
        d->setFontSize(schrift);
    }
    // Takes an index from 0, whereas the control's Seite() counts from 1. A page that does not
    // exist makes at() throw.
    const druck::Seite& seite(int i) const { return d->Auftrag().seiten.at(static_cast<size_t>(i)); }
    // Searches the current page backwards, so the text printed last is found even if other
    // operations follow it. Returns null if the page has no text. The pointer leads into the job's
    // own list, so use it before printing more or starting a new job.
    const druck::Operation* letzterText() const
    {
        const auto& ops = d->Auftrag().seiten.at(static_cast<size_t>(d->Seite() - 1)).operationen;
        for (auto it = ops.rbegin(); it != ops.rend(); ++it)
            if (it->art == Art::Text)
                return &*it;
        return nullptr;
    }

    std::unique_ptr<Drucker> d;
};

// ---------------------------------------------------------------- job start

TEST_F(DruckerTest, TheControlIsPlacedAsDruAndTakesCodeWrittenForTheLibraryControl)
{
    EXPECT_EQ(d->objectName(), QStringLiteral("dru"));
    // The calls go through the base class on purpose: they must reach the behaviour of the derived
    // control.
    OrvDrucker& bibliothek = *d;
    bibliothek.setVorschau(true);
    EXPECT_TRUE(bibliothek.Beginn());
    EXPECT_EQ(bibliothek.AnzahlSeiten(), 1);
}

TEST_F(DruckerTest, AnEmptyDeviceNameTakesTheCurrentPrinterAndReadsItBack)
{
    Drucker leer;
    leer.setVorschau(true);
    ASSERT_TRUE(leer.Beginn());
    EXPECT_EQ(leer.DeviceName(), druck::Druckgeraete::Standard());
}

TEST_F(DruckerTest, AnOrientationOtherThanOneOrTwoBecomesPortraitAndPaperSizeZeroReadsThePrintersOwn)
{
    // One value on either side of the valid range 1 to 2. Beginn writes the corrected values back
    // into the control, so both properties are set again on each pass.
    for (const int ausrichtung : {0, 3}) {
        d->setAusrichtung(ausrichtung);
        d->setPaperSize(0);
        d->setVorschau(true);
        ASSERT_TRUE(d->Beginn()) << ausrichtung;
        EXPECT_EQ(d->Ausrichtung(), 1) << ausrichtung;
        // 9 is the code for A4, which matches the 210 x 297 mm expected below.
        EXPECT_EQ(d->PaperSize(), 9) << ausrichtung;
        EXPECT_NEAR(d->PageWidth(), 210, 1e-4);
        EXPECT_NEAR(d->PageHeight(), 297, 1e-4);
    }
}

TEST_F(DruckerTest, MeasuresAreKeptInMemoryForTheControlsLifeOncePerPrinterPaperAndOrientation)
{
    // The counter is not tied to one control, so the test compares differences and not absolute
    // numbers.
    const int vorher = AnzahlMessungen();
    d->setVorschau(true);
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(AnzahlMessungen(), vorher + 1);
    d->setDeviceName(QStringLiteral("TESTDRUCKER  "));  // another letter case, trailing blanks
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(AnzahlMessungen(), vorher + 1);
    d->setAusrichtung(2);  // a new orientation is measured
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(AnzahlMessungen(), vorher + 2);
    EXPECT_NEAR(d->PageWidth(), 297, 1e-4);
    EXPECT_FLOAT_EQ(d->MarginBottom(), 5);  // the left strip of the sheet turned to the bottom

    // Nothing went into record files: not in the working directory, and no cache directory was taken.
    EXPECT_TRUE(d->CacheVerzeichnis().isEmpty());
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("\\.Dat$"))).isEmpty());
    // A new control measures anew: the memory is the control's.
    Drucker zweiter;
    zweiter.setDeviceName(QStringLiteral("Testdrucker"));
    zweiter.setVorschau(true);
    ASSERT_TRUE(zweiter.Beginn());
    // Three measurements in all: portrait and landscape by the first control, portrait again by
    // the second.
    EXPECT_EQ(AnzahlMessungen(), vorher + 3);
}

TEST_F(DruckerTest, ABinThePrinterLacksIsIgnoredAndTheJobStarts)
{
    // The device offers bin 7 only, so the bin 2 requested below does not exist there.
    druck::Druckgeraete::TestgeraetAusstatten(QStringLiteral("Testdrucker"), {{9, QStringLiteral("A4")}},
                                              {{7, QStringLiteral("Automatisch")}}, 7);
    d->setPaperBin(2);
    d->setVorschau(false);
    EXPECT_TRUE(d->Beginn());
    d->PPrint(QStringLiteral("Text"), 20.0, 20.0);
    EXPECT_TRUE(d->Ende());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(DruckerTest, APreviewAfterFivePagesStartsWithOneEmptyPage)
{
    beginnen(true);
    // Beginn has already opened page 1, so four more make five.
    for (int i = 0; i < 4; ++i)
        d->NeueSeite();
    EXPECT_EQ(d->AnzahlSeiten(), 5);
    EXPECT_EQ(d->Seite(), 5);
    // Started without an Ende before it: the new job must discard the five old pages by itself.
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(d->AnzahlSeiten(), 1);
    EXPECT_EQ(d->Seite(), 1);
    EXPECT_TRUE(seite(0).operationen.empty());
}

TEST_F(DruckerTest, APrinterProblemAsksRetryOrCancelAndCancelLeavesNoJob)
{
    druck::Druckgeraete::TestgeraetStoeren(QStringLiteral("Testdrucker"), true);
    // The answers are used up in order. Retry leads to a second attempt, which meets the same
    // fault, and Cancel then ends it, hence two messages.
    m_meldungen->antworte(vb::vbRetry);
    m_meldungen->antworte(vb::vbCancel);
    d->setVorschau(false);
    EXPECT_FALSE(d->Beginn());
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);  // asked again after the retry
    const vb::MsgBoxAufruf& m = m_meldungen->meldungen().front();
    EXPECT_EQ(m.text, QStringLiteral("Es kann wegen eines Problems mit der Druckereinrichtung nicht gedruckt werden."));
    EXPECT_EQ(m.titel, QStringLiteral("Achtung"));
    EXPECT_EQ(m.stil, vb::vbRetryCancel + vb::vbExclamation);
    EXPECT_TRUE(d->Auftrag().seiten.empty());
    EXPECT_TRUE(d->Ende());  // nothing open, nothing sent
    EXPECT_EQ(d->GesendeteAuftraege(), 0);

    // A preview whose measures are known does not touch the printer.
    druck::Druckgeraete::TestgeraetStoeren(QStringLiteral("Testdrucker"), false);
    // This start runs with the fault switched off so that the measures get into the control's
    // memory. Only then can the next preview do without the printer.
    d->setVorschau(true);
    ASSERT_TRUE(d->Beginn());
    druck::Druckgeraete::TestgeraetStoeren(QStringLiteral("Testdrucker"), true);
    // Drops the two messages from the first part, so that the last check sees only what the final
    // Beginn raises.
    m_meldungen->leeren();
    EXPECT_TRUE(d->Beginn());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// ---------------------------------------------------------------- text

TEST_F(DruckerTest, ARightAlignedTextEndsAtItsPositionInPrintAndPreview)
{
    for (const bool vorschau : {false, true}) {
        beginnen(vorschau);
        // Has to follow beginnen, because Beginn switches the line feed on. With it on, CurrentX
        // would go back to 0 and the check at the end of the loop would fail.
        d->setAutoLinefeed(false);
        d->setCurrentY(40);
        // Without a y value the text goes to CurrentY, here 40. With right alignment the 180 is
        // the right edge, so the left edge is 180 less the text's width.
        ASSERT_TRUE(d->PPrint(QStringLiteral("12.345,67"), 180.0, std::nullopt, true));
        const druck::Operation* o = letzterText();
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(o->p1.x() + o->breite, 180, 0.01) << vorschau;
        EXPECT_NEAR(o->p1.y(), 40, 1e-9) << vorschau;
        EXPECT_NEAR(d->CurrentX(), 180, 0.01) << vorschau;
    }
}

TEST_F(DruckerTest, AutoLinefeedMovesToTheNextLineElseVorschubMovesDown)
{
    beginnen(false);
    ASSERT_TRUE(d->AutoLinefeed());  // set by Beginn
    // The two rules give different results: a line feed ends at 50 plus the text height, a
    // Vorschub of 5 at 55.
    d->PPrint(QStringLiteral("Zeile"), 20.0, 50.0, false, 5);
    EXPECT_EQ(d->CurrentX(), 0);
    EXPECT_NEAR(d->CurrentY(), 50 + d->TextHeight(), 1e-9);  // the line feed wins over Vorschub

    d->setAutoLinefeed(false);
    d->PPrint(QStringLiteral("Zeile"), 20.0, 50.0, false, 5);
    EXPECT_NEAR(d->CurrentX(), 20 + d->TextWidth(QStringLiteral("Zeile")), 1e-9);
    EXPECT_NEAR(d->CurrentY(), 55, 1e-9);
}

TEST_F(DruckerTest, ATextBelowThePrintableAreaIsDroppedCountedAndSignalledWithoutMovingDown)
{
    beginnen(false);
    d->setAutoLinefeed(false);
    QSignalSpy spy(d.get(), &OrvDrucker::TextNichtGedruckt);
    // Puts the lower edge of the text 0.5 mm below the printable area, at 289.5 instead of 289.
    // The later call with 0.6 less ends at 288.9 and fits.
    const double y = d->PageHeight() - d->MarginBottom() - d->TextHeight() + 0.5;
    EXPECT_FALSE(d->PPrint(QStringLiteral("Fußzeile"), 20.0, y, false, 5));
    EXPECT_NEAR(d->CurrentY(), y, 1e-9);  // no Vorschub after a dropped text
    EXPECT_EQ(d->NichtGedruckteTexte(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Fußzeile"));
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Fußzeile")), nullptr);
    // Just above the edge it prints.
    EXPECT_TRUE(d->PPrint(QStringLiteral("Fußzeile"), 20.0, y - 0.6));
    EXPECT_EQ(d->NichtGedruckteTexte(), 1);
}

TEST_F(DruckerTest, TextMoeglichCutsAtTheWidthAndWithWholeWordsAtABlank)
{
    for (const bool vorschau : {false, true}) {
        beginnen(vorschau);
        const QString text = QStringLiteral("Lohn und Gehalt");
        // The limits are derived from measured widths, so the cases hold whatever metrics the
        // installed font has.
        const double ganz = d->TextWidth(text);
        const double einWort = d->TextWidth(QStringLiteral("Lohnverrechnungsprogramm"));
        struct Fall { const char* name; QString text; double laenge; bool ganzeWoerter; QString erwartet; };
        // A cut at whole words keeps the blank after the last word that fits. A single word
        // without a blank falls back to the cut by characters, so its expected value comes from
        // that mode.
        const Fall faelle[] = {
            {"just too short, whole words", text, ganz - 0.3, true, QStringLiteral("Lohn und ")},
            {"just too short, characters", text, ganz - 0.3, false, QStringLiteral("Lohn und Gehal")},
            {"one long word, whole words", QStringLiteral("Lohnverrechnungsprogramm"), einWort / 2, true,
             d->TextMoeglich(QStringLiteral("Lohnverrechnungsprogramm"), einWort / 2, false)},
            {"everything fits", text, ganz + 1, true, text},
        };
        for (const Fall& f : faelle)
            EXPECT_EQ(d->TextMoeglich(f.text, f.laenge, f.ganzeWoerter), f.erwartet) << f.name << " preview " << vorschau;
        // Guards the long word's case, whose expected value is itself computed: it must be a real
        // cut, neither empty nor all 24 characters.
        EXPECT_FALSE(faelle[2].erwartet.isEmpty());
        EXPECT_LT(faelle[2].erwartet.size(), 24);
    }
}

TEST_F(DruckerTest, DrawWidthThreeIsOnePixelAtNaturalSizeAndTwoAtDoubleZoom)
{
    d->resize(600, 400);
    d->show();
    d->setGroesseDarstellung(0);
    beginnen(true);
    d->setDrawWidth(3);
    // The getter returns the converted width, not the 3 that was set.
    EXPECT_EQ(d->DrawWidth(), 1);
    d->setGroesseDarstellung(3);
    // The percentage counts in size mode 3. Mode and percentage are set before beginnen, so the
    // new job starts with them.
    d->setProzentDarstellung(200);
    beginnen(true);
    d->setDrawWidth(3);
    EXPECT_EQ(d->DrawWidth(), 2);
    beginnen(false);
    d->setDrawWidth(3);
    EXPECT_EQ(d->DrawWidth(), 3);  // on paper the value itself
}

TEST_F(DruckerTest, EndePaintsTheUnprintableEdgesOfThePreviewPageWhite)
{
    beginnen(true);
    // At y = 2 the text lies inside the 6 mm top margin, a strip that Ende paints over.
    d->PPrint(QStringLiteral("oben"), 20.0, 2.0);
    d->Ende();
    std::vector<QRectF> weiss;
    for (const auto& o : seite(0).operationen)
        if (o.art == Art::Flaeche && o.farbe == QColor(Qt::white))
            weiss.push_back(o.rechteck());
    ASSERT_EQ(weiss.size(), 4u);
    // The strips come in the order top, left, right, bottom. The right one starts at 210 - 7 =
    // 203, the bottom one at 297 - 8 = 289.
    EXPECT_EQ(weiss[0], QRectF(QPointF(0, 0), QPointF(210, 6)));
    EXPECT_EQ(weiss[1], QRectF(QPointF(0, 0), QPointF(5, 297)));
    EXPECT_EQ(weiss[2], QRectF(QPointF(203, 0), QPointF(210, 297)));
    EXPECT_EQ(weiss[3], QRectF(QPointF(0, 289), QPointF(210, 297)));
}

// ---------------------------------------------------------------- preview sizes

TEST_F(DruckerTest, TheSizeModesSetTheZoomAndTheScrollBars)
{
    d->resize(1400, 1400);  // larger than an A4 page at natural size
    d->show();
    auto* v = d->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    auto* h = d->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    struct Fall { const char* name; int modus; int prozent; int seiten; double zoom; bool vAn; bool hAn; };
    // The width in mm left beside the vertical scroll bar. With 96 dpi and a bar of 16 pixels it
    // is 1384 / 3.78, about 366 mm, which gives a zoom of about 1.74 for a 210 mm page.
    const double breite = (1400 - v->sizeHint().width()) / (d->logicalDpiX() / 25.4);
    // A zoom of -1 means that it is not checked. The whole page case must stay last, because the
    // checks after the loop use its five pages.
    const Fall faelle[] = {
        {"natural size, one page fits", 0, 0, 1, 1.0, false, false},
        {"size 7 is natural size", 7, 0, 1, 1.0, false, false},
        {"zoom 5 % is ignored: zoom 1", 3, 5, 1, 1.0, false, false},
        {"zoom 250 %", 3, 250, 1, 2.5, true, true},
        {"page width: the page is higher than the viewport", 1, 0, 1, breite / 210, true, false},
        {"whole page, five pages", 2, 0, 5, -1, true, false},
    };
    for (const Fall& f : faelle) {
        d->setGroesseDarstellung(f.modus);
        d->setProzentDarstellung(static_cast<int16_t>(f.prozent));
        beginnen(true);
        for (int i = 1; i < f.seiten; ++i)
            d->NeueSeite();
        if (f.zoom > 0) {
            EXPECT_NEAR(d->Zoomfaktor(), f.zoom, 1e-3) << f.name;
        }
        EXPECT_EQ(v->isEnabled(), f.vAn) << f.name;
        EXPECT_EQ(h->isEnabled(), f.hAn) << f.name;
    }
    EXPECT_EQ(v->maximum(), 4);  // whole page: one step per page
    // In this mode the scroll value is the page index from 0, so 3 shows the fourth page.
    v->setValue(3);
    EXPECT_TRUE(d->SeiteSichtbar(3));
    EXPECT_FALSE(d->SeiteSichtbar(2));
}

TEST_F(DruckerTest, AFiveHundredPagePreviewScrollsToItsLastPage)
{
    d->resize(800, 600);
    d->show();
    d->setGroesseDarstellung(0);
    beginnen(true);
    for (int i = 1; i < 500; ++i) {
        d->NeueSeite();
        d->PPrint(QStringLiteral("Seite %1").arg(i + 1), 20.0, 20.0);
    }
    d->Ende();
    // The pages lie below one another without a gap in the count, so the last of 500 begins at 499
    // page heights, or 148203 mm.
    d->setAusschnittTop(499 * d->PageHeight());
    EXPECT_TRUE(d->SeiteSichtbar(499));
    EXPECT_NEAR(d->AusschnittTop(), 499 * d->PageHeight(), 1.0);
}

// ---------------------------------------------------------------- rich text

TEST_F(DruckerTest, ARichTextThatFitsRaisesNoEventAndLeavesCurrentYBelowIt)
{
    beginnen(false);
    int ereignisse = 0;
    // Both signals feed one counter, so a single check proves that neither was raised.
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTFOK, [&](bool&) { ++ereignisse; });
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTF, [&](double&) { ++ereignisse; });
    const QString rtf = langerText(2);
    d->RTFPrint(rtf, 20, 30, 20, 20, 20);
    EXPECT_EQ(ereignisse, 0);
    // Lays the text out a second time, independently of the control, at the width left between the
    // two side margins: 210 - 40 = 170 mm. CurrentY must end at the start of 30 plus this height.
    const druck::RichTextSatz satz(rtf, d->PageWidth() - 40);
    EXPECT_NEAR(d->CurrentY(), 30 + satz.hoehe(), 0.2);
}

TEST_F(DruckerTest, ALongRichTextRunsOverThreePagesFromTheFollowingTopMargin)
{
    beginnen(false);
    int okZahl = 0, neuZahl = 0;
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTFOK, [&](bool&) { ++okZahl; });
    // The margin is passed by reference, and the control reads back what the handler puts there.
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTF, [&](double& rand) {
        ++neuZahl;
        rand = 40;  // this and every following page
    });
    const QString rtf = langerText(150);
    d->RTFPrint(rtf, 20, 30, 20, 20, 20);
    EXPECT_EQ(okZahl, 2);
    EXPECT_EQ(neuZahl, 2);
    // Stops the test if pages are missing, as the loop below would otherwise ask for a page that
    // does not exist.
    ASSERT_EQ(d->AnzahlSeiten(), 3);
    for (int s = 0; s < 3; ++s) {
        const auto* o = &seite(s).operationen.front();
        EXPECT_EQ(o->art, Art::RichText);
        EXPECT_NEAR(o->p1.y(), s == 0 ? 30 : 40, 1e-9) << s;
    }
}

TEST_F(DruckerTest, CancelAtTheFirstPageBreakKeepsPagesAndCurrentY)
{
    beginnen(false);
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTFOK, [](bool& abbrechen) { abbrechen = true; });
    // Differs from the start position of 30, so it shows that a cancelled print leaves CurrentY as
    // it was before the call.
    d->setCurrentY(12);
    d->RTFPrint(langerText(150), 20, 30, 20, 20, 20);
    EXPECT_EQ(d->AnzahlSeiten(), 1);
    EXPECT_NEAR(d->CurrentY(), 12, 1e-9);
    // The part printed before the break stays on the first page.
    EXPECT_EQ(seite(0).anzahl(Art::RichText), 1);
}

TEST_F(DruckerTest, RichTextNeedsNaturalSizeInThePreviewAndMeasuresAlikeOnPaper)
{
    // Fits the page width, so the preview is not at natural size: nothing is drawn and the height
    // comes back as 0.
    d->setGroesseDarstellung(1);
    beginnen(true);
    const QString rtf = langerText(5);
    d->RTFPrint(rtf, 20, 30, 20, 20, 20);
    EXPECT_TRUE(seite(0).operationen.empty());
    EXPECT_EQ(d->HoeheRTF(rtf, 20, 20), 0);

    d->setGroesseDarstellung(0);
    beginnen(true);
    const double vorschau = d->HoeheRTF(rtf, 20, 20);
    beginnen(false);
    const double papier = d->HoeheRTF(rtf, 20, 20);
    // Without this check two heights of 0 would also pass as alike.
    EXPECT_GT(vorschau, 10);
    // One mm is about 56.7 twips (1440 / 25.4), so the tolerance is some 0.18 mm.
    EXPECT_NEAR(vorschau, papier, 10 / 56.7);  // within 10 twips
}

} // namespace
