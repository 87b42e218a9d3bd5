/*
 * Tests a print control by running whole jobs against a registered test printer. A job opens with
 * Beginn, takes text, lines, pictures or rich text in millimetres, and closes with Ende, which
 * sends a paper job as a PDF or finishes an on-screen preview. Most tests read the recorded
 * operations back through Auftrag(); a few read the PDF with pdftotext or grab the page widget's
 * pixels. Page measures and font metrics are kept in two cache files in the test's own directory,
 * so controls created within one test share them, and measurement counters show whether a record
 * was found. The last part checks separately how a job title becomes a file name.
 */
#include "OrvTest.h"
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/PdfDateiname.h"
#include "OrvDruckerTesthilfen.h"
#include "Steuerelemente/OrvDruckerCache.h"
#include "platform/DruckRichText.h"
#include "platform/Einstellungsspeicher.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtEndian>
#include <cmath>

using druck::Art;
using orvtest::langerText;
using druck::Druckgeraete::AnzahlMessungen;

namespace {

// Runs pdftotext with "-" as its output file, so the text comes back on standard output and no
// second file is left behind. If the program can't be started the result is empty, and the
// caller's check on the text fails.
QString pdfText(const QString& datei, const QStringList& optionen = {QStringLiteral("-layout")})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), QStringList(optionen) << datei << QStringLiteral("-"));
    // Waits at most 30 seconds, so a hanging pdftotext can't block the whole test run.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The top left corner of a word's box on the page, in millimetres, as pdftotext finds it.
QPointF wortlage(const QString& datei, const QString& wort)
{
    // With -bbox, pdftotext writes one word element for each run of characters between blanks, so
    // a caller has to ask for a single word: "Bruttobezug" is found, "Bruttobezug 2.345,67" is
    // not.
    const QString html = pdfText(datei, {QStringLiteral("-bbox")});
    const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(QRegularExpression::escape(wort)));
    // Takes the first match in the document, so a word that occurs twice gives the place of its
    // first occurrence.
    const auto m = re.match(html);
    if (!m.hasMatch())
        return QPointF(-1, -1);
    // The box is in points, 72 to the inch: an xMin of 56.7 gives 56.7 * 25.4 / 72 = 20 mm. A
    // missing word gives -1 for both values, which lies outside the page and fails the position
    // checks.
    return QPointF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
}

// Collects the operations of one kind in the order they were drawn. The pointers lead into the
// page's own list, so use them before anything more is drawn on that page or the job is started
// again.
std::vector<const druck::Operation*> operationen(const druck::Seite& s, Art art)
{
    std::vector<const druck::Operation*> v;
    for (const auto& o : s.operationen)
        if (o.art == art)
            v.push_back(&o);
    return v;
}


} // namespace

// Gives each test a control on the printer "Testdrucker" with its cache in the test's directory.
// Page indexes passed to seite() count from 0, while the control's own Seite() and setSeite()
// count from 1.
class OrvDruckerTest : public orvtest::OrvTest {
protected:
    // The test printer is registered before the first control that names it is created.
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::testdruckerAnmelden();
        d = neuerDrucker();
    }
    // Takes things down in reverse: the control goes first, while the test printers are still
    // registered and the base fixture is still up. The record limit is set through a static call
    // and would outlast the control, so the 4 of the compaction test must not reach the next test.
    void TearDown() override
    {
        d.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvDruckerCache::ObergrenzeSetzen(0);
        OrvTest::TearDown();
    }
    // Creates a further control on the same cache directory and printer. A second control from
    // here reads what the first one stored, which is how the tests tell a record found in the file
    // from one held in memory.
    std::unique_ptr<OrvDrucker> neuerDrucker()
    {
        auto x = std::make_unique<OrvDrucker>();
        x->setCacheVerzeichnis(aussen());
        x->setDeviceName(QStringLiteral("Testdrucker"));
        return x;
    }
    QString seitenDatei() const { return aussen(QStringLiteral("OrvDru.Dat")); }
    QString schriftDatei() const { return aussen(QStringLiteral("OrvDruSc.Dat")); }
    // Counts the records in the page cache file by their fixed length, so a count that stays the
    // same shows that a job found its record and added none.
    int seitenSaetze() const { return OrvDruckerCache::AnzahlSaetze(seitenDatei(), OrvDruckerCache::SeitenmassLaenge); }
    // Starts a preview with Arial 10. The font has to come after Beginn, which clears it. The
    // ASSERT leaves just this helper when it fails, not the calling test.
    void vorschauBeginnen(OrvDrucker& x)
    {
        x.setVorschau(true);
        ASSERT_TRUE(x.Beginn());
        x.setFontName(QStringLiteral("Arial"));
        x.setFontSize(10);
    }
    // Reads a page of the last recorded job by its index from 0. An index past the end throws,
    // which fails the test instead of reading beyond the list.
    const druck::Seite& seite(int i) const { return d->Auftrag().seiten.at(static_cast<size_t>(i)); }

    std::unique_ptr<OrvDrucker> d;
};

// ---------------------------------------------------------------- job start and page cache

TEST_F(OrvDruckerTest, PageMeasuresAreMeasuredOnceAndFoundAgainAlsoForPaperSizeZero)
{
    // The counter belongs to the printer layer and not to one control, so earlier tests may
    // already have raised it. The checks therefore compare with the value at the start.
    const int vorher = AnzahlMessungen();
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(AnzahlMessungen(), vorher + 1);
    EXPECT_EQ(d->PaperSize(), 9);  // the printer's own paper size settled
    EXPECT_EQ(seitenSaetze(), 1);
    EXPECT_FLOAT_EQ(d->MarginLeft(), 5);
    EXPECT_FLOAT_EQ(d->MarginTop(), 6);
    EXPECT_FLOAT_EQ(d->MarginRight(), 7);
    EXPECT_FLOAT_EQ(d->MarginBottom(), 8);
    EXPECT_NEAR(d->PageWidth(), 210, 1e-4);
    EXPECT_NEAR(d->PageHeight(), 297, 1e-4);
    d->Ende();

    // Paper size 0 again, the same size given, another letter case: all read the record.
    struct Fall { const char* geraet; int16_t papier; };
    // The first job ran with paper size 0 and settled on 9. The record must be found under both
    // numbers, and the printer name must match without regard to letter case; otherwise one of the
    // three jobs would measure again or add a record.
    for (const Fall f : {Fall{"Testdrucker", 0}, Fall{"Testdrucker", 9}, Fall{"TESTDRUCKER", 0}}) {
        d->setDeviceName(f.geraet);
        d->setPaperSize(f.papier);
        ASSERT_TRUE(d->Beginn());
        d->Ende();
        EXPECT_EQ(AnzahlMessungen(), vorher + 1) << f.geraet;
        EXPECT_EQ(seitenSaetze(), 1) << f.geraet;
    }

    // The record as it lies in the file.
    QFile datei(seitenDatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray satz = datei.readAll();
    // Pins the byte layout, since records written earlier must stay readable: a change of length
    // or offset would make existing cache files useless.
    ASSERT_EQ(satz.size(), 295);
    EXPECT_EQ(satz.left(11), "Testdrucker");
    // The name field is 255 bytes wide and filled up with blanks: 11 characters of name and 244
    // blanks. The numbers start right behind it, at offset 255.
    EXPECT_EQ(satz.mid(11, 244), QByteArray(244, ' '));
    // The numbers are stored as 16-bit little-endian values, whatever the byte order of the
    // machine.
    EXPECT_EQ(qFromLittleEndian<int16_t>(satz.constData() + 255), 9);
    EXPECT_EQ(qFromLittleEndian<int16_t>(satz.constData() + 257), 1);
    EXPECT_EQ(qFromLittleEndian<int16_t>(satz.constData() + 267), 600);
    const auto gelesen = OrvDruckerCache::SeitenmassEntpacken(satz);
    // 1440 twips to the inch at 600 dots to the inch give 2.4 twips per dot.
    EXPECT_FLOAT_EQ(gelesen.twipsProPixelX, 2.4f);
    EXPECT_FLOAT_EQ(gelesen.marginLeft, 5);
    EXPECT_FLOAT_EQ(gelesen.pageHeight, 297);
}

// Landscape and portrait need records of their own because width, height and margins differ
// between them.
TEST_F(OrvDruckerTest, OrientationKeysTheCacheAndWrongValuesBecomePortrait)
{
    d->setAusrichtung(OrvDrucker::Querformat);
    ASSERT_TRUE(d->Beginn());
    EXPECT_NEAR(d->PageWidth(), 297, 1e-4);
    EXPECT_FLOAT_EQ(d->MarginBottom(), 5);  // the left strip of the sheet turned to the bottom
    // Both wrong values are set back to 1 and so share one portrait record. Together with the
    // landscape one that makes two records, not three.
    for (int falsch : {0, 3}) {
        d->setAusrichtung(falsch);
        ASSERT_TRUE(d->Beginn());
        EXPECT_EQ(d->Ausrichtung(), 1);
        EXPECT_NEAR(d->PageWidth(), 210, 1e-4);
    }
    EXPECT_EQ(seitenSaetze(), 2);
    // Blanks around the wanted name are part of it: measured on the current printer, stored apart.
    d->setDeviceName(QStringLiteral(" Testdrucker"));
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(seitenSaetze(), 3);
    // The wanted name with its blank matches no printer, so the current one is used and reported
    // under its real name, although the record is stored under the name asked for.
    EXPECT_EQ(d->AktuellerDrucker(), "Testdrucker");
}

// Ten unknown printer names would each leave a record. With a limit of 4 the file has to shrink
// during the run, and the count is checked after each job, not just at the end.
TEST_F(OrvDruckerTest, PageCacheIsCompactedInsteadOfGrowingWithoutBound)
{
    OrvDruckerCache::ObergrenzeSetzen(4);
    for (int i = 1; i <= 10; ++i) {
        d->setDeviceName(QStringLiteral("Drucker %1").arg(i));  // not installed: the current one is measured
        ASSERT_TRUE(d->Beginn());
        EXPECT_LE(seitenSaetze(), 4);
    }
    // Starts the tenth name's job once more. An unchanged counter shows that compaction kept the
    // record it had just written, as dropping it would mean measuring at every start.
    const int messungen = AnzahlMessungen();
    ASSERT_TRUE(d->Beginn());  // the newest record survived
    EXPECT_EQ(AnzahlMessungen(), messungen);
}

TEST_F(OrvDruckerTest, UnusableCacheIsReportedWithRetryAndCancelEndsTheJob)
{
    // No directory can be created under /proc, so the cache fails here even for a user with full
    // rights.
    d->setCacheVerzeichnis(QStringLiteral("/proc/orv-nicht-moeglich/"));
    // The answers are used in order: Retry leads to a second attempt, which fails too and asks
    // again, and Cancel then makes Beginn return false. That is why exactly two messages are
    // expected.
    m_meldungen->antworte(vb::vbRetry);
    m_meldungen->antworte(vb::vbCancel);
    EXPECT_FALSE(d->Beginn());
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].titel.startsWith("Fehler ")) << m_meldungen->meldungen()[0].titel.toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].buttons(), vb::vbRetryCancel);
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_TRUE(d->Ende());  // no document open: nothing is sent
    EXPECT_EQ(d->GesendeteAuftraege(), 0);
}

TEST_F(OrvDruckerTest, DefaultPrinterComesFromTheHostsSettingsSection)
{
    Einstellungsspeicher::SaveSetting("Orv", "Orv-Lohn-test", "Drucker DeviceName", "Testdrucker");
    // The paper size is stored as text and may hold a fraction. It is rounded to the nearest whole
    // number, not cut off: 11.6 becomes 12.
    Einstellungsspeicher::SaveSetting("Orv", "Orv-Lohn-test", "Drucker PaperSize", "11.6");
    d->GetStdDrucker("Orv-Lohn-test");
    EXPECT_EQ(d->DeviceName(), "Testdrucker");
    EXPECT_EQ(d->PaperSize(), 12);
    // A section without settings clears both values, so the printer read before doesn't remain in
    // force.
    d->GetStdDrucker("Orv-Lohn-fehlt");
    EXPECT_EQ(d->DeviceName(), "");
    EXPECT_EQ(d->PaperSize(), 0);
}

// ---------------------------------------------------------------- text output

TEST_F(OrvDruckerTest, TextGoesToItsMillimetresAndMovesThePrintPosition)
{
    ASSERT_TRUE(d->Beginn());
    d->setFontName("Arial");
    d->setFontSize(10);
    // 10 points are 10 * 25.4 / 72 = 3.528 mm. A line of Arial is about 1.149 times as high, which
    // gives roughly 4.05 mm.
    EXPECT_NEAR(d->TextHeight(), 3.528 * 1.149, 0.15);
    EXPECT_TRUE(d->PPrint("Lohnzettel", 20.0, 30.0));
    const auto* lohn = seite(0).textSuchen("Lohnzettel");
    ASSERT_NE(lohn, nullptr);
    EXPECT_EQ(lohn->p1, QPointF(20, 30));
    EXPECT_EQ(lohn->schrift.name, "Arial");
    EXPECT_EQ(lohn->schrift.punkte, 10);
    EXPECT_DOUBLE_EQ(d->CurrentX(), 0);  // automatic line feed
    EXPECT_DOUBLE_EQ(d->CurrentY(), 30 + d->TextHeight());

    // The last argument turns on right alignment: 150 is then the right edge of the text, so the
    // start plus the width must come to 150.
    EXPECT_TRUE(d->PPrint("1.234,50", 150.0, 40.0, true));
    const auto* betrag = seite(0).textSuchen("1.234,50");
    ASSERT_NE(betrag, nullptr);
    EXPECT_NEAR(betrag->p1.x() + betrag->breite, 150, 1e-9);

    // Without the automatic line feed the position stays behind the text just printed. "B" has no
    // coordinates and therefore joins on to "A": x is 10 plus the width of "A", y stays 50.
    d->setAutoLinefeed(false);
    d->PPrint("A", 10.0, 50.0);
    d->PPrint("B");
    EXPECT_NEAR(seite(0).textSuchen("B")->p1.x(), 10 + d->TextWidth("A"), 1e-9);
    EXPECT_EQ(seite(0).textSuchen("B")->p1.y(), 50);
    // right alignment without a position starts at the print position
    const double x = d->CurrentX();
    d->PPrint("C", std::nullopt, std::nullopt, true);
    EXPECT_NEAR(seite(0).textSuchen("C")->p1.x(), x, 1e-9);

    // an empty text draws nothing and keeps CurrentX; the line feed still comes
    d->setAutoLinefeed(true);
    // The count is taken before the empty text, because a drawn operation without characters would
    // not show up in a search for text.
    const size_t ops = seite(0).operationen.size();
    d->PPrint("", 33.0, 60.0);
    EXPECT_EQ(seite(0).operationen.size(), ops);
    EXPECT_DOUBLE_EQ(d->CurrentY(), 60 + d->TextHeight());
}

TEST_F(OrvDruckerTest, TextBelowThePrintableAreaIsReportedNotDroppedSilently)
{
    ASSERT_TRUE(d->Beginn());
    d->setFontName("Arial");
    d->setFontSize(10);
    std::vector<QString> gemeldet;
    QObject::connect(d.get(), &OrvDrucker::TextNichtGedruckt, [&](const QString& t, double, double) { gemeldet.push_back(t); });
    // The lowest line that still fits: page height less the bottom margin of 8 mm less one line
    // height. Text exactly there is printed, and 0.1 mm lower it is refused.
    const double letzte = d->PageHeight() - d->MarginBottom() - d->TextHeight();
    EXPECT_TRUE(d->PPrint("passt genau", 20.0, letzte));
    EXPECT_FALSE(d->PPrint("zu tief", 20.0, letzte + 0.1));
    EXPECT_EQ(seite(0).textSuchen("zu tief"), nullptr);
    EXPECT_NE(seite(0).textSuchen("passt genau"), nullptr);
    EXPECT_EQ(gemeldet, std::vector<QString>{"zu tief"});
    // The refused text shows up in three ways: PPrint returns false, the signal carries the text,
    // and the counter goes up. A host that ignores the return value can still find out at the end.
    EXPECT_EQ(d->NichtGedruckteTexte(), 1);
    EXPECT_DOUBLE_EQ(d->CurrentY(), letzte + 0.1);  // no line feed after the refused text
    EXPECT_DOUBLE_EQ(d->CurrentX(), 20);
}

TEST_F(OrvDruckerTest, PreviewMeasuresAFontOnceAndReadsItFromTheCacheFile)
{
    d->setFontName("Arial");  // before Beginn: no effect
    d->setFontSize(10);
    EXPECT_EQ(d->SchriftMessungen(), 0);
    vorschauBeginnen(*d);
    // Setting the name and then the size costs one measurement, not two.
    EXPECT_EQ(d->SchriftMessungen(), 1);
    EXPECT_EQ(OrvDruckerCache::AnzahlSaetze(schriftDatei(), OrvDruckerCache::SchriftmetrikLaenge), 1);
    // A digit in Arial is 0.556 of the font size wide: 0.556 * 10 / 72 * 600 is about 46.3 dots.
    // The tolerance of one dot allows for rounding to whole dots.
    EXPECT_NEAR(d->Zeichenbreite('0'), 0.556 * 10 / 72 * 600, 1.0);  // printer dots at 600 dpi
    const double hoehe = d->TextHeight();
    const double breite = d->TextWidth("Lohnzettel Jänner");

    // Has a counter of its own that starts at 0, so a count of 0 after choosing the font means
    // that the metrics came from the file the first control wrote.
    auto zweiter = neuerDrucker();
    zweiter->setVorschau(true);
    ASSERT_TRUE(zweiter->Beginn());
    zweiter->setFontName("ARIAL");  // other letter case
    zweiter->setFontSize(10);
    zweiter->setFontUnderline(true);  // underline alone shares the record
    EXPECT_EQ(zweiter->SchriftMessungen(), 0);
    EXPECT_DOUBLE_EQ(zweiter->TextHeight(), hoehe);
    EXPECT_DOUBLE_EQ(zweiter->TextWidth("Lohnzettel Jänner"), breite);
    // The size is part of the key: 12 points are not derived from the 10-point record but measured
    // afresh.
    zweiter->setFontSize(12);
    EXPECT_EQ(zweiter->SchriftMessungen(), 1);

    // The preview's widths are the printer's, to half a printer dot per character.
    auto papier = neuerDrucker();
    ASSERT_TRUE(papier->Beginn());
    papier->setFontName("Arial");
    papier->setFontSize(10);
    // The text has 17 characters. Half a dot for each at 600 dpi allows 17 * 25.4 / 600 / 2, about
    // 0.36 mm in all.
    EXPECT_NEAR(papier->TextWidth("Lohnzettel Jänner"), breite, 17 * 25.4 / 600 / 2);
    EXPECT_NEAR(papier->TextHeight(), hoehe, 1e-4);

    // Setting a property to the value it has does not apply the font again.
    QFile::remove(schriftDatei());
    d->setFontBold(false);
    d->setFontName("Arial");
    EXPECT_EQ(d->SchriftMessungen(), 1);
}

// The name has 305 characters, but the record holds 255. The lookup has to cut the wanted name in
// the same way as the store does, or such a font would be measured and appended again each time.
TEST_F(OrvDruckerTest, FontNamesLongerThanTheRecordFieldAreFoundAgain)
{
    vorschauBeginnen(*d);
    const QString lang = QStringLiteral("Arial") + QString(300, u'x');
    d->setFontName(lang);
    EXPECT_EQ(d->SchriftMessungen(), 2);
    auto zweiter = neuerDrucker();
    zweiter->setVorschau(true);
    ASSERT_TRUE(zweiter->Beginn());
    // The size is set first, so the font looked up on setting the name is already the complete one
    // that was stored.
    zweiter->setFontSize(10);
    zweiter->setFontName(lang);  // stored cut at 255 characters, and found so
    EXPECT_EQ(zweiter->SchriftMessungen(), 0);
    // One record for Arial from the start of the preview and one for the long name; the second
    // control added none.
    EXPECT_EQ(OrvDruckerCache::AnzahlSaetze(schriftDatei(), OrvDruckerCache::SchriftmetrikLaenge), 2);
}

TEST_F(OrvDruckerTest, PreviewTextAdvancesByThePrinterWidths)
{
    vorschauBeginnen(*d);
    // Without this the line feed would set CurrentX back to 0 and the advance could not be read.
    d->setAutoLinefeed(false);
    d->PPrint("Summe", 20.0, 50.0);
    EXPECT_NEAR(d->CurrentX(), 20 + d->TextWidth("Summe"), 1e-9);
    // characters outside the ANSI code page are measured instead of failing
    EXPECT_GT(d->TextWidth(QStringLiteral("Ω")), 0);
    EXPECT_TRUE(d->PPrint(QStringLiteral("Ω")));
}

// TextMoeglich returns the longest beginning of a text that fits a width. With the last argument
// true it goes back to the last blank, which stays part of the result, unless the cut already
// falls at a word's end or there is no blank at all.
TEST_F(OrvDruckerTest, TextMoeglichCutsAtTheWidthAndOnRequestAtAWord)
{
    vorschauBeginnen(*d);
    const QString t = QStringLiteral("Lohnzettel Jänner");
    // Adds 0.01 mm to the measured width, so that rounding doesn't push out the last character,
    // while the next one still has no room.
    auto laenge = [&](const QString& teil) { return d->TextWidth(teil) + 0.01; };
    struct Fall { QString text; double laenge; bool ganz; QString ergebnis; };
    // Traced for the first two rows: "Lohnzettel J" fits, but the cut falls inside "Jänner".
    // Cutting at words goes back to "Lohnzettel " with its blank, and cutting at characters keeps
    // the "J".
    const std::vector<Fall> faelle = {
        {t, laenge("Lohnzettel J"), true, "Lohnzettel "},
        {t, laenge("Lohnzettel J"), false, "Lohnzettel J"},
        {t, laenge("Lohnzettel "), true, "Lohnzettel "},   // cut right after the blank
        {t, laenge("Lohnzettel"), true, "Lohnzettel"},     // cut right before it
        {"Lohnverrechnung", laenge("Lohn"), true, "Lohn"}, // no blank to cut at
        {t, 500, true, t},
        {t, 0, false, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(d->TextMoeglich(f.text, f.laenge, f.ganz), f.ergebnis) << f.text.toStdString() << " " << f.laenge;
}

// ---------------------------------------------------------------- drawing

TEST_F(OrvDruckerTest, PreviewLinesAndBoxesReuseFreedElements)
{
    vorschauBeginnen(*d);
    // One line element exists before anything is drawn, and the first line takes it. The count
    // therefore goes up with the second line in use, not the first.
    EXPECT_EQ(d->AnzahlLinien(), 1);
    d->PLine(10, 10, 100, 10);
    EXPECT_EQ(d->AnzahlLinien(), 1);  // element 0 taken
    d->NeueSeite();
    d->PLine(10, 20, 100, 20);
    EXPECT_EQ(d->AnzahlLinien(), 2);  // page 2 needs its own element
    // NeueSeite moves on from the current page. From page 1 it goes to the existing page 2 and
    // empties it instead of adding a page 3.
    d->setSeite(1);
    d->NeueSeite();                    // back onto page 2: cleared, its line freed
    EXPECT_EQ(d->Seite(), 2);
    EXPECT_TRUE(seite(1).operationen.empty());
    d->PLine(10, 30, 100, 30);
    EXPECT_EQ(d->AnzahlLinien(), 2);  // the freed element is reused
    EXPECT_EQ(seite(0).anzahl(Art::Linie), 1);

    // Unfilled boxes come from their own pool of elements, apart from the lines. A filled box
    // takes none and is recorded as an area.
    d->PLine(10, 40, 50, 60, true);
    EXPECT_EQ(d->AnzahlRahmen(), 1);
    d->PLine(10, 40, 50, 60, true);
    EXPECT_EQ(d->AnzahlRahmen(), 2);
    d->PLine(10, 70, 50, 80, true, true);  // filled: painted into the page
    EXPECT_EQ(d->AnzahlRahmen(), 2);
    EXPECT_EQ(seite(1).anzahl(Art::Flaeche), 1);

    // colour: a positive value is taken, 0 and system colours use the page's colour
    d->setForeColor(0x0000FF);  // red
    d->PLine(0, 0, 1, 1, false, false, 0);
    EXPECT_EQ(seite(1).operationen.back().farbe, QColor(255, 0, 0));
    // System colours have the top bit set, so the value is negative as a signed 32-bit number and
    // falls under the same rule as 0.
    d->PLine(0, 0, 1, 1, false, false, static_cast<int32_t>(0x80000008));
    EXPECT_EQ(seite(1).operationen.back().farbe, QColor(255, 0, 0));
    d->PLine(0, 0, 1, 1, false, false, 0xFF0000);
    EXPECT_EQ(seite(1).operationen.back().farbe, QColor(0, 0, 255));

    d->SeiteLoeschen();
    EXPECT_TRUE(seite(1).operationen.empty());
    EXPECT_EQ(seite(0).anzahl(Art::Linie), 1);  // other pages stay
}

TEST_F(OrvDruckerTest, DrawWidthScalesWithTheZoomInThePreview)
{
    vorschauBeginnen(*d);  // real size: factor 1
    struct Fall { int16_t wert; int16_t ergebnis; };
    // At factor 1 the widths 1, 2 and 3 all come out as one pixel and 5 as two. The result doesn't
    // fall below 1, so a line can't vanish on the screen.
    for (const Fall f : {Fall{1, 1}, Fall{2, 1}, Fall{3, 1}, Fall{5, 2}}) {
        d->setDrawWidth(f.wert);
        EXPECT_EQ(d->DrawWidth(), f.ergebnis) << f.wert;
    }
    // The percentage counts in the user-defined mode, and DarstellungAnpassen then works out the
    // factor: 300 percent gives 3.
    d->setGroesseDarstellung(OrvDrucker::vbBenutzerbezogen);
    d->setProzentDarstellung(300);
    d->DarstellungAnpassen();
    ASSERT_DOUBLE_EQ(d->Zoomfaktor(), 3);
    d->setDrawWidth(1);
    EXPECT_EQ(d->DrawWidth(), 1);
    // one pixel is the device's thinnest line, whatever the zoom later; wider lines keep their
    // millimetres at the zoom they were drawn at
    d->PLine(10, 10, 20, 10);
    // A recorded width of 0 stands for the thinnest line the device can draw.
    EXPECT_EQ(d->Auftrag().seiten[0].operationen.back().linienbreite, 0);
    d->setDrawWidth(2);
    EXPECT_EQ(d->DrawWidth(), 2);
    d->PLine(10, 12, 20, 12);
    EXPECT_GT(d->Auftrag().seiten[0].operationen.back().linienbreite, 0);

    auto papier = neuerDrucker();
    ASSERT_TRUE(papier->Beginn());
    papier->setDrawWidth(4);
    EXPECT_EQ(papier->DrawWidth(), 4);
    papier->PLine(10, 10, 20, 10);
    // On paper the width is taken in printer dots without any scaling: 4 * 25.4 / 600 is about
    // 0.17 mm.
    EXPECT_NEAR(papier->Auftrag().seiten[0].operationen.back().linienbreite, 4 * 25.4 / 600, 1e-9);
}

TEST_F(OrvDruckerTest, ZoomSettingsRefuseValuesOutOfRange)
{
    // The value 5 lies above the known modes and -1 below them. Each is ignored and the mode in
    // force stays, so no error reaches the caller.
    d->setGroesseDarstellung(5);
    EXPECT_EQ(d->GroesseDarstellung(), OrvDrucker::vbOriginal);
    d->setGroesseDarstellung(-1);
    EXPECT_EQ(d->GroesseDarstellung(), OrvDrucker::vbOriginal);
    d->setGroesseDarstellung(OrvDrucker::vbBenutzerbezogen);
    vorschauBeginnen(*d);
    EXPECT_DOUBLE_EQ(d->Zoomfaktor(), 1);  // no percentage yet
    // One step outside each end of the range from 10 to 300. Both are ignored, so the percentage
    // is still the 0 it started with, and the two limits themselves are accepted below.
    for (int16_t p : {9, 301})
        d->setProzentDarstellung(p);
    EXPECT_EQ(d->ProzentDarstellung(), 0);
    d->setProzentDarstellung(10);
    EXPECT_EQ(d->ProzentDarstellung(), 10);
    d->setProzentDarstellung(300);
    EXPECT_EQ(d->ProzentDarstellung(), 300);
}

TEST_F(OrvDruckerTest, PicturesTakeTheirOwnSizeUnlessGivenOne)
{
    ASSERT_TRUE(d->Beginn());
    QImage bild(96, 48, QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780);  // 96 dpi: one inch wide, half an inch high
    bild.setDotsPerMeterY(3780);
    d->PaintPicture(bild, 10, 20);
    const auto& o = seite(0).operationen.back();
    EXPECT_EQ(o.art, Art::Bild);
    // One inch is 1440 twips, and 56.7 twips make a millimetre: the picture is 25.4 mm wide and
    // 12.7 mm high. The tolerance takes up the rounding in 56.7 and in the 3780 dots per metre.
    EXPECT_NEAR(o.rechteck().width(), 1440 / 56.7, 0.05);
    EXPECT_NEAR(o.rechteck().height(), 720 / 56.7, 0.05);
    // A given width and height replace the picture's own size, even where the two would differ.
    d->PaintPicture(bild, 10, 20, 30.0, 15.0);
    EXPECT_EQ(seite(0).operationen.back().rechteck(), QRectF(10, 20, 30, 15));
}

// ---------------------------------------------------------------- pages

TEST_F(OrvDruckerTest, PagesCanBeChosenAndANewJobStartsAgainOnPageOne)
{
    vorschauBeginnen(*d);
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            d->NeueSeite();
        d->PPrint(QStringLiteral("Seite %1").arg(i), 20.0, 20.0);
    }
    EXPECT_EQ(d->AnzahlSeiten(), 3);
    // Going back to page 1 leaves the other pages alone, and text printed now is added to what the
    // page already holds.
    d->setSeite(1);
    EXPECT_EQ(d->Seite(), 1);
    d->PPrint("Nachtrag", 20.0, 40.0);
    EXPECT_NE(seite(0).textSuchen("Nachtrag"), nullptr);
    d->NeueSeite();
    EXPECT_EQ(d->Seite(), 2);
    EXPECT_EQ(seite(1).textSuchen("Seite 2"), nullptr);  // cleared
    EXPECT_NE(seite(2).textSuchen("Seite 3"), nullptr);
    EXPECT_EQ(d->AnzahlSeiten(), 3);
    // With three pages, 0 and 4 are the nearest numbers that don't exist. Both are ignored and the
    // current page stays 2.
    for (int falsch : {0, 4}) {
        d->setSeite(falsch);
        EXPECT_EQ(d->Seite(), 2);
    }
    // From page 2 the first call goes to the existing page 3, and the next two add pages 4 and 5.
    // Hence five pages and not six.
    d->NeueSeite();
    d->NeueSeite();
    d->NeueSeite();
    EXPECT_EQ(d->AnzahlSeiten(), 5);
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(d->AnzahlSeiten(), 1);
    EXPECT_EQ(d->Seite(), 1);
    EXPECT_TRUE(seite(0).operationen.empty());
    EXPECT_EQ(d->FontName(), "");  // Beginn clears the font

    auto papier = neuerDrucker();
    ASSERT_TRUE(papier->Beginn());
    // A page that has been left can't be chosen again on paper, unlike in the preview.
    papier->NeueSeite();
    papier->setSeite(1);  // ignored on paper
    EXPECT_EQ(papier->Seite(), 2);
    EXPECT_EQ(papier->AnzahlSeiten(), 2);
}

// The masks cover what the printer couldn't print, so the preview doesn't show more than the paper
// would. Ende draws them for the page that is still open, and page 1, left earlier, has none among
// its recorded operations.
TEST_F(OrvDruckerTest, EndOfAPreviewMasksTheUnprintableStripsOfTheLastPage)
{
    vorschauBeginnen(*d);
    d->NeueSeite();
    ASSERT_TRUE(d->Ende());
    EXPECT_EQ(seite(0).anzahl(Art::Flaeche), 0);
    const auto streifen = operationen(seite(1), Art::Flaeche);
    ASSERT_EQ(streifen.size(), 4u);
    // Order top, left, right, bottom, with margins of 6, 5, 7 and 8 mm on a sheet of 210 by 297:
    // the right strip starts at 210 - 7 = 203 and the bottom one at 297 - 8 = 289.
    EXPECT_EQ(streifen[0]->rechteck(), QRectF(0, 0, 210, 6));
    EXPECT_EQ(streifen[1]->rechteck(), QRectF(0, 0, 5, 297));
    EXPECT_EQ(streifen[2]->rechteck(), QRectF(203, 0, 7, 297));
    EXPECT_EQ(streifen[3]->rechteck(), QRectF(0, 289, 210, 8));
    for (const auto* o : streifen)
        EXPECT_EQ(o->farbe, QColor(Qt::white));
}

TEST_F(OrvDruckerTest, PaperJobEndsAsPdfWithItsTextsCopiesAndTitle)
{
    const QString datei = aussen("druck.pdf");
    d->setPdfDatei(datei);
    ASSERT_TRUE(d->Beginn());
    EXPECT_EQ(d->Auftrag().titel, "Orv");  // an untitled job outside a window is spooled as "Orv"
    EXPECT_EQ(d->AnwendungsTitel(), "Orv");
    d->setFontName("Arial");
    d->setFontSize(12);
    d->PPrint("Lohnzettel", 20.0, 30.0);
    d->setFontSize(10);
    d->PPrint(QStringLiteral("Bruttobezug 2.345,67"), 120.0, 100.0);
    d->PLine(20, 110, 190, 110);
    d->NeueSeite();
    d->PPrint("Zweite", 20.0, 250.0);
    ASSERT_TRUE(d->Ende());
    // The application title is changed for the length of the job, and Ende puts the former one
    // back.
    EXPECT_EQ(d->AnwendungsTitel(), "Orv-Steuerelemente");
    EXPECT_EQ(d->GesendeteAuftraege(), 1);
    const QString text = pdfText(datei);
    EXPECT_TRUE(text.contains("Lohnzettel"));
    EXPECT_TRUE(text.contains("Bruttobezug 2.345,67"));
    // pdftotext ends each page with a form feed, so their number is the number of pages in the
    // PDF.
    EXPECT_EQ(text.count(u'\f'), 2);
    const QPointF lohn = wortlage(datei, "Lohnzettel");
    EXPECT_NEAR(lohn.x(), 20, 0.5);
    // The height gets a wider tolerance than the x position, since the top of the word's box in
    // the PDF need not be exactly the top of the line.
    EXPECT_NEAR(lohn.y(), 30, 1.2);
    const QPointF brutto = wortlage(datei, "Bruttobezug");
    EXPECT_NEAR(brutto.x(), 120, 0.5);
    EXPECT_NEAR(brutto.y(), 100, 1.2);

    // Copies are written as further pages of the same file: a one-page job with two copies gives
    // the word twice and two form feeds, and it counts as one sent job.
    d->setCopies(2);
    d->setDruckTitel("Lohnzettel 03/2010");
    ASSERT_TRUE(d->Beginn());
    d->PPrint("Kopie", 20.0, 30.0);
    ASSERT_TRUE(d->Ende());
    const QString zwei = pdfText(datei);
    EXPECT_EQ(zwei.count("Kopie"), 2);
    EXPECT_EQ(zwei.count(u'\f'), 2);
    EXPECT_EQ(d->Auftrag().titel, "Lohnzettel 03/2010");

    // An aborted job is not sent.
    QFile::remove(datei);
    ASSERT_TRUE(d->Beginn());
    d->PPrint("Verworfen", 20.0, 30.0);
    d->DruckAbbrechen();
    // Aborting is not a failure: Ende still returns true, but the number of sent jobs stays at 2.
    EXPECT_TRUE(d->Ende());
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(d->GesendeteAuftraege(), 2);
}

// The path is not noticed at Beginn. It fails when Ende writes the file, which gives one message,
// a false result and no sent job.
TEST_F(OrvDruckerTest, APaperJobThatCannotBeWrittenIsReported)
{
    d->setPdfDatei(QStringLiteral("/proc/orv-nicht-moeglich/druck.pdf"));
    ASSERT_TRUE(d->Beginn());
    d->PPrint("Text", 20.0, 30.0);
    EXPECT_FALSE(d->Ende());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].titel, "Achtung");
    EXPECT_EQ(d->GesendeteAuftraege(), 0);
}

// ---------------------------------------------------------------- rich text

TEST_F(OrvDruckerTest, RtfPrintFillsPagesAndContinuesOnNewOnesItStarts)
{
    ASSERT_TRUE(d->Beginn());
    d->setFontName("Arial");
    d->setFontSize(10);
    int anfragen = 0;
    // The signal asks before each new page whether to go on. The handler leaves its argument
    // alone, so printing continues.
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTFOK, [&](bool&) { ++anfragen; });
    const QString rtf = langerText(120);
    // The numbers are the left edge, the top on the first page, the right and bottom margins, and
    // the top on the following pages.
    const int ende = d->RTFPrint(rtf, 25, 40, 20, 20, 30);
    // Sets the same text at the width the page leaves: 210 - 25 - 20 = 165 mm. A full print must
    // return exactly its number of characters.
    const druck::RichTextSatz satz(rtf, 165);
    EXPECT_EQ(ende, satz.zeichenanzahl());
    ASSERT_GE(d->AnzahlSeiten(), 3);
    EXPECT_EQ(anfragen, d->AnzahlSeiten() - 1);
    QString gedruckt;
    for (int s = 0; s < d->AnzahlSeiten(); ++s) {
        const auto stuecke = operationen(seite(s), Art::RichText);
        ASSERT_EQ(stuecke.size(), 1u) << s;
        const QRectF r = stuecke[0]->rechteck();
        EXPECT_NEAR(r.top(), s == 0 ? 40 : 30, 1e-9);
        EXPECT_NEAR(r.left(), 25, 1e-9);
        EXPECT_LE(r.bottom(), 297 - 20 + 1e-6);
        if (s + 1 < d->AnzahlSeiten()) {
            // The text has to reach to within 6 mm of the lower limit of 277 mm. A page broken too
            // early would still pass the upper check but not this one.
            EXPECT_GT(r.bottom(), 297 - 20 - 6);  // a page is filled before the next one starts
        }
        gedruckt += stuecke[0]->text;
    }
    // Joining the pieces of all pages gives back the whole text, so no character is lost or
    // printed twice at a page break.
    EXPECT_EQ(gedruckt, satz.klartext());
    EXPECT_NEAR(d->CurrentY(), operationen(seite(d->AnzahlSeiten() - 1), Art::RichText)[0]->rechteck().bottom(), 1e-9);
}

TEST_F(OrvDruckerTest, RtfPrintCancelledReportsTheFirstCharacterNotPrinted)
{
    ASSERT_TRUE(d->Beginn());
    d->setCurrentY(12);
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTFOK, [](bool& abbrechen) { abbrechen = true; });
    // Cancelled at the first page change, the print returns the position of the first character
    // left over. That equals the length of the piece on page 1, so a caller can go on from there.
    const int rest = d->RTFPrint(langerText(120), 25, 40, 20, 20, 30);
    const auto stuecke = operationen(seite(0), Art::RichText);
    ASSERT_EQ(stuecke.size(), 1u);
    EXPECT_EQ(rest, stuecke[0]->text.size());
    EXPECT_GT(rest, 100);
    EXPECT_EQ(d->AnzahlSeiten(), 1);
    // A cancelled print puts the print position back to where it was before the call, not to the
    // end of the printed part.
    EXPECT_DOUBLE_EQ(d->CurrentY(), 12);
}

TEST_F(OrvDruckerTest, PrintRtfLetsTheHostStartPagesAndChangeTheirTop)
{
    ASSERT_TRUE(d->Beginn());
    d->setFontName("Arial");
    d->setFontSize(10);
    int seiten = 0;
    // With PrintRTF the host starts the page itself inside the handler. The top it sets replaces
    // the 30 from the call and stays in force for later pages, as the loop below checks on each
    // one.
    QObject::connect(d.get(), &OrvDrucker::NeueSeiteRTF, [&](double& oben) {
        ++seiten;
        d->NeueSeite();
        oben = 40;  // this and every later page
    });
    const QString rtf = langerText(160);
    const int ende = d->PrintRTF(rtf, 25, 50, 20, 20, 30);
    EXPECT_EQ(ende, druck::RichTextSatz(rtf, 165).zeichenanzahl());
    ASSERT_GE(seiten, 2);
    EXPECT_EQ(d->AnzahlSeiten(), seiten + 1);
    // Starts at the second page, because the first one begins at the 50 given in the call. A page
    // may hold several pieces here, so the first is checked for its top and each for the lower
    // limit.
    for (int s = 1; s < d->AnzahlSeiten(); ++s) {
        const auto zeilen = operationen(seite(s), Art::RichText);
        ASSERT_FALSE(zeilen.empty());
        EXPECT_NEAR(zeilen.front()->rechteck().top(), 40, 1e-9) << s;
        for (const auto* z : zeilen) {
            EXPECT_LE(z->rechteck().bottom(), 297 - 20 + 1e-6);
        }
    }
    // The index counts from 0 and there is one page more than calls of the handler, so
    // seite(seiten) is the last page.
    EXPECT_NEAR(d->CurrentY(), operationen(seite(seiten), Art::RichText).back()->rechteck().bottom(), 1e-9);

    // cancelled in the first handler: the rest is reported
    auto zweiter = neuerDrucker();
    ASSERT_TRUE(zweiter->Beginn());
    QObject::connect(zweiter.get(), &OrvDrucker::NeueSeiteRTFOK, [](bool& abbrechen) { abbrechen = true; });
    // The question comes before the new page is started: the handler cancels, and the result lies
    // between 0 and the full number of characters.
    const int rest = zweiter->PrintRTF(rtf, 25, 50, 20, 20, 30);
    EXPECT_GT(rest, 0);
    EXPECT_LT(rest, ende);
}

TEST_F(OrvDruckerTest, RichTextHeightAndThePreviewOnlyAtRealSize)
{
    ASSERT_TRUE(d->Beginn());
    const QString rtf = langerText(3);
    // The two numbers are the left edge and the right margin, which again leave a width of 165 mm.
    EXPECT_NEAR(d->HoeheRTF(rtf, 25, 20), druck::RichTextSatz(rtf, 165).hoehe(), 1e-9);
    EXPECT_GT(d->HoeheRTF(rtf, 25, 20), 3 * 3.5);

    d->setVorschau(true);
    // At any size other than the real one the rich text calls do nothing: the height is 0, no
    // piece is recorded and the position stays at 77.
    d->setGroesseDarstellung(OrvDrucker::vbSeitenbreite);
    ASSERT_TRUE(d->Beginn());
    d->setCurrentY(77);
    EXPECT_EQ(d->HoeheRTF(rtf, 25, 20), 0);
    d->RTFPrint(rtf, 25, 40, 20, 20, 30);
    d->PrintRTF(rtf, 25, 40, 20, 20, 30);
    EXPECT_EQ(seite(0).anzahl(Art::RichText), 0);
    EXPECT_DOUBLE_EQ(d->CurrentY(), 77);
    // Switching back to real size takes effect within the running job, without a new Beginn.
    d->setGroesseDarstellung(OrvDrucker::vbOriginal);
    EXPECT_EQ(d->RTFPrint(rtf, 25, 40, 20, 20, 30), druck::RichTextSatz(rtf, 165).zeichenanzahl());
    EXPECT_EQ(seite(0).anzahl(Art::RichText), 1);
}

// ---------------------------------------------------------------- marks

TEST_F(OrvDruckerTest, MarksAreNumberedAndReplaced)
{
    vorschauBeginnen(*d);
    d->MarkierungHinzufuegen(10, 10, 50, 20);
    d->MarkierungHinzufuegen(10, 30, 50, 40);
    EXPECT_EQ(d->AnzahlMarkierungen(), 2);
    // Number 5 lies beyond the two existing marks, so 3 and 4 are created as empty ones and the
    // count rises to 5.
    d->MarkierungHinzufuegen(10, 50, 50, 60, 5);
    EXPECT_EQ(d->AnzahlMarkierungen(), 5);
    d->setMarkierungenAnzeigen(true);
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    int s = -1;
    d->Markieren(3, x1, y1, x2, y2, s);  // an empty mark on page 1
    EXPECT_EQ(s, 1);
    EXPECT_EQ(x2, 0);
    d->NeueSeite();
    // Giving an existing number replaces that mark, including its page, and leaves the count
    // alone.
    d->MarkierungHinzufuegen(60, 60, 70, 70, 1);  // replaced, now on page 2
    d->Markieren(1, x1, y1, x2, y2, s);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(x1, 60);
    EXPECT_EQ(d->AnzahlMarkierungen(), 5);
    // The -1 is a value Markieren wouldn't return, so finding it unchanged shows that the call
    // left its output arguments alone.
    s = -1;
    d->Markieren(6, x1, y1, x2, y2, s);  // above the count: ignored
    EXPECT_EQ(s, -1);
}

TEST_F(OrvDruckerTest, SelectingAMarkFromTheProgramShowsItOnItsPageAndRaisesTheEvent)
{
    vorschauBeginnen(*d);
    d->MarkierungHinzufuegen(10, 10, 50, 20);
    d->NeueSeite();
    d->MarkierungHinzufuegen(20, 30, 80, 40);
    struct Ereignis { int seite, position; double x1, y1, x2, y2; };
    std::vector<Ereignis> ereignisse;
    QObject::connect(d.get(), &OrvDrucker::PositionMarkiert,
                     [&](int& seite, int& position, double& x1, double& y1, double& x2, double& y2) {
                         ereignisse.push_back({seite, position, x1, y1, x2, y2});
                         x1 = 21;  // a handler may change the stored mark
                     });
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int s = 0;
    d->Markieren(2, x1, y1, x2, y2, s);
    EXPECT_TRUE(ereignisse.empty());  // marks switched off
    EXPECT_EQ(s, 0);

    d->setMarkierungenAnzeigen(true);
    d->Markieren(2, x1, y1, x2, y2, s);
    ASSERT_EQ(ereignisse.size(), 1u);
    EXPECT_EQ(ereignisse[0].seite, 2);
    EXPECT_EQ(ereignisse[0].position, 2);
    EXPECT_EQ(ereignisse[0].x1, 20);
    EXPECT_EQ(x1, 21);
    EXPECT_EQ(y2, 40);
    EXPECT_EQ(s, 2);
    // MarkierungSichtbar takes the page index from 0, while the event and the output argument
    // carry the page number from 1. Index 1 and page 2 are the same page.
    EXPECT_TRUE(d->MarkierungSichtbar(1));
    EXPECT_FALSE(d->MarkierungSichtbar(0));
    EXPECT_EQ(d->AktiveMarkierung(), 2);

    // Clearing the selection raises the event with position 0, so a host can tell it from a new
    // selection. The mark under the mouse is kept and stays 2.
    d->AktuelleMakierungenDeaktivieren(2);
    EXPECT_FALSE(d->MarkierungSichtbar(1));
    EXPECT_EQ(d->AktiveMarkierung(), 0);
    EXPECT_EQ(d->MarkierungUnterMaus(), 2);
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_EQ(ereignisse[1].seite, 2);
    EXPECT_EQ(ereignisse[1].position, 0);
    d->AktuelleMakierungenDeaktivieren(9);  // no such page: still clears and reports
    EXPECT_EQ(ereignisse.size(), 3u);
}

TEST_F(OrvDruckerTest, MouseFramesTheMarkAndClicksSelectAndClearIt)
{
    vorschauBeginnen(*d);
    d->MarkierungHinzufuegen(10, 10, 50, 20);
    d->MarkierungHinzufuegen(30, 15, 70, 25);  // overlaps mark 1
    std::vector<std::pair<int, int>> ereignisse;
    QObject::connect(d.get(), &OrvDrucker::PositionMarkiert,
                     [&](int& seite, int& position, double&, double&, double&, double&) { ereignisse.push_back({seite, position}); });
    // The mouse methods take the page index from 0 and a position in millimetres on that page.
    d->MausBewegt(0, 40, 18);  // off: nothing
    EXPECT_FALSE(d->RahmenSichtbar(0));

    d->setMarkierungenAnzeigen(true);
    d->Geklickt(0);  // outside any mark with nothing selected: no event
    EXPECT_TRUE(ereignisse.empty());
    d->MausBewegt(0, 40, 18);
    EXPECT_TRUE(d->RahmenSichtbar(0));
    // The point 40, 18 lies in both marks: the first covers 10 to 50 by 10 to 20, the second 30 to
    // 70 by 15 to 25.
    EXPECT_EQ(d->MarkierungUnterMaus(), 1);  // the lower number of the overlap
    // A click carries no position. It acts on the mark found by the last mouse movement, so
    // MausBewegt has to come first.
    d->Geklickt(0);
    ASSERT_EQ(ereignisse.size(), 1u);
    EXPECT_EQ(ereignisse[0], std::make_pair(1, 1));
    EXPECT_TRUE(d->MarkierungSichtbar(0));
    EXPECT_EQ(d->AktiveMarkierung(), 1);

    d->MausBewegt(0, 40, 18);  // while selected no frame
    EXPECT_FALSE(d->RahmenSichtbar(0));
    d->Geklickt(0);  // clicking the page of the selection clears it
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_EQ(ereignisse[1], std::make_pair(1, 0));
    EXPECT_FALSE(d->MarkierungSichtbar(0));
    EXPECT_EQ(d->AktiveMarkierung(), 0);

    // The point 60, 24 lies to the right of mark 1 and below it, but still inside mark 2.
    d->MausBewegt(0, 60, 24);  // only mark 2
    EXPECT_EQ(d->MarkierungUnterMaus(), 2);
    d->MausBewegt(0, 100, 100);
    EXPECT_FALSE(d->RahmenSichtbar(0));
    // The number under the mouse is the same as before the pointer left, so a check for a changed
    // number alone would not bring the frame back.
    d->MausBewegt(0, 60, 24);  // back over the same mark: the frame returns
    EXPECT_TRUE(d->RahmenSichtbar(0));
}

// ---------------------------------------------------------------- preview window

TEST_F(OrvDruckerTest, PreviewOfFiveHundredPagesScrollsWithoutOverflow)
{
    d->resize(800, 600);
    d->show();
    EXPECT_EQ(d->HoeheAusschnitt(), 0);  // before the first job
    vorschauBeginnen(*d);
    for (int i = 1; i <= 500; ++i) {
        if (i > 1)
            d->NeueSeite();
        d->PPrint(QStringLiteral("Seite %1").arg(i), 20.0, 20.0);
    }
    ASSERT_TRUE(d->Ende());
    auto* v = d->findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(v, nullptr);
    // Read at factor 1, where a page millimetre is a screen millimetre. The check at 50 percent
    // further down uses the same value as the viewport's height.
    const double vh = d->HoeheAusschnitt();
    ASSERT_GT(vh, 10);
    // The bar counts in millimetres: 500 * 297 = 148500, less the visible height. That is far
    // beyond a 16-bit number, which the next check makes sure of.
    EXPECT_EQ(v->maximum(), static_cast<int>(std::nearbyint(500 * 297 - vh)));
    EXPECT_GT(v->maximum(), 32767);

    d->setAusschnittTop(250 * 297 + 10);  // page 251, 10 mm scrolled into it
    EXPECT_EQ(v->value(), 250 * 297 + 10);
    EXPECT_TRUE(d->SeiteSichtbar(250));
    EXPECT_FALSE(d->SeiteSichtbar(249));
    // The page's top lies 10 mm above the viewport's upper edge, hence the minus sign.
    EXPECT_NEAR(d->SeiteTop(250), -10, 1e-9);
    EXPECT_NEAR(d->AusschnittTop(), 250 * 297 + 10, 1e-9);

    // a page that ends at or below the viewport's bottom hides the break bar; one mm less shows
    // the next page with the bar at its top
    const int bisUnten = 250 * 297 + 297 - static_cast<int>(std::ceil(vh));
    d->setAusschnittTop(bisUnten);
    EXPECT_FALSE(d->SeitenwechselSichtbar());
    EXPECT_FALSE(d->SeiteSichtbar(251));
    d->setAusschnittTop(bisUnten + 1);
    EXPECT_TRUE(d->SeitenwechselSichtbar());
    EXPECT_TRUE(d->SeiteSichtbar(251));

    // Values outside the bar's range are brought to its nearest end: 1000000 goes to the maximum
    // and -5 to 0.
    d->setAusschnittTop(1e6);
    EXPECT_EQ(v->value(), v->maximum());
    EXPECT_TRUE(d->SeiteSichtbar(499));
    d->setAusschnittTop(-5);
    EXPECT_EQ(v->value(), 0);
    EXPECT_TRUE(d->SeiteSichtbar(0));

    // one page at a time: the bar is the page number
    d->setGroesseDarstellung(OrvDrucker::vbGanzeSeite);
    d->DarstellungAnpassen();
    // In this mode the bar counts pages from 0, so 500 pages give a maximum of 499 and a value of
    // 2 shows the third page alone.
    EXPECT_EQ(v->maximum(), 499);
    v->setValue(2);
    EXPECT_TRUE(d->SeiteSichtbar(2));
    EXPECT_FALSE(d->SeiteSichtbar(0));
    EXPECT_FALSE(d->SeiteSichtbar(3));
    EXPECT_LT(d->Zoomfaktor(), 1);

    // the shown page widget draws the page's text
    const auto seiten = d->findChildren<druck::Seitenansicht*>("picDrucker");
    int sichtbar = 0;
    for (auto* w : seiten)
        sichtbar += w->isVisible() ? 1 : 0;
    EXPECT_EQ(sichtbar, 1);

    d->setGroesseDarstellung(OrvDrucker::vbSeitenbreite);
    d->DarstellungAnpassen();
    // The factor cancels out, so this checks that the visible width is exactly the 210 mm of the
    // page. Nothing is left to scroll sideways, and the horizontal bar is switched off.
    EXPECT_NEAR(d->Zoomfaktor(), d->BreiteAusschnitt() * d->Zoomfaktor() / 210, 1e-9);
    EXPECT_FALSE(d->findChild<QScrollBar*>("HScroll1")->isEnabled());
    d->setGroesseDarstellung(OrvDrucker::vbBenutzerbezogen);
    d->setProzentDarstellung(50);
    d->DarstellungAnpassen();
    EXPECT_DOUBLE_EQ(d->Zoomfaktor(), 0.5);
    // The document shrinks with the factor and the viewport doesn't: 500 * 297 * 0.5 = 74250, less
    // the height measured at factor 1.
    EXPECT_EQ(v->maximum(), static_cast<int>(std::nearbyint(500 * 297 * 0.5 - vh)));
    d->setAusschnittTop(1e12);  // beyond a whole number: taken as 0
    EXPECT_EQ(v->value(), 0);
}

TEST_F(OrvDruckerTest, WholePageModeWithOnePageHasNoBar)
{
    d->resize(600, 500);
    d->setGroesseDarstellung(OrvDrucker::vbGanzeSeite);
    vorschauBeginnen(*d);
    auto* v = d->findChild<QScrollBar*>("VScroll1");
    // A single page leaves nothing to turn to. With three more pages the bar is switched on at
    // once, without a call of Ende, and runs from 0 to 3.
    EXPECT_FALSE(v->isEnabled());
    EXPECT_TRUE(d->SeiteSichtbar(0));
    for (int i = 0; i < 3; ++i)
        d->NeueSeite();
    EXPECT_TRUE(v->isEnabled());
    EXPECT_EQ(v->minimum(), 0);
    EXPECT_EQ(v->maximum(), 3);
    d->setAusschnittTop(-1);
    EXPECT_EQ(v->value(), 0);
}

// A window that prints what its preview shows, on the same control, keeps its preview: after the
// paper job (sent, refused or cancelled) the preview's pages are shown again, and the paper job
// stays readable as the last job drawn.
TEST_F(OrvDruckerTest, PrintingFromThePreviewsControlLeavesThePreviewAsItWas)
{
    d->resize(900, 1300);
    d->show();
    // Looks for the box in the pixels of the visible page widgets. The point 40, 30 mm is the
    // centre of the box drawn below, far enough from its edges that rounding to pixels doesn't
    // matter.
    const auto roterKastenSichtbar = [&] {
        for (auto* s : d->findChildren<druck::Seitenansicht*>("picDrucker"))
            if (s->isVisible()) {
                const QImage bild = s->grab().toImage();
                if (bild.pixelColor(int(40 * s->pixelProMmX()), int(30 * s->pixelProMmY())) == QColor(255, 0, 0))
                    return true;
            }
        return false;
    };
    vorschauBeginnen(*d);
    d->PLine(20, 20, 60, 40, true, true, 0x000000FF);  // a red filled box
    d->NeueSeite();
    d->PPrint("Seite zwei", 20.0, 20.0);
    d->Ende();
    d->setVorschau(false);
    // Covers the three ways a paper job can end. Each round starts from the state the one before
    // left behind, so the preview has to survive all three in a row.
    for (const char* fall : {"gesendet", "abgebrochen", "abgelehnt"}) {
        SCOPED_TRACE(fall);
        d->setPdfDatei(fall == std::string("abgelehnt") ? QStringLiteral("/proc/orv-nicht-moeglich/druck.pdf") : aussen("druck.pdf"));
        ASSERT_TRUE(d->Beginn());
        d->PPrint("Auf Papier", 20.0, 30.0);
        if (fall == std::string("abgebrochen"))
            d->DruckAbbrechen();
        // A cancelled job counts as ended properly. Of the three, the refused one alone returns
        // false.
        EXPECT_EQ(d->Ende(), fall != std::string("abgelehnt"));
        m_meldungen->leeren();
        // Two different jobs are read here: Auftrag() gives the paper job with its single page,
        // while the page count and the visible pages belong to the preview with its two.
        EXPECT_NE(d->Auftrag().seiten.at(0).textSuchen("Auf Papier"), nullptr);
        EXPECT_EQ(d->AnzahlSeiten(), 2);
        EXPECT_TRUE(d->SeiteSichtbar(0));
        EXPECT_TRUE(roterKastenSichtbar());
    }
    // A new preview starts afresh, and so does the job it records.
    d->setVorschau(true);
    ASSERT_TRUE(d->Beginn());
    d->Ende();
    EXPECT_EQ(d->Auftrag().seiten.at(0).textSuchen("Auf Papier"), nullptr);
    EXPECT_FALSE(roterKastenSichtbar());
}

// Follows a drawing all the way to the screen: the job is recorded, the page widget paints it, and
// single pixels are compared at places worked out in millimetres.
TEST_F(OrvDruckerTest, PageWidgetShowsTheRecordedDrawing)
{
    d->resize(900, 1300);
    d->show();
    vorschauBeginnen(*d);
    d->PLine(20, 20, 60, 40, true, true, 0x000000FF);  // a red filled box
    d->Ende();
    druck::Seitenansicht* w = nullptr;
    for (auto* s : d->findChildren<druck::Seitenansicht*>("picDrucker"))
        if (s->isVisible())
            w = s;
    ASSERT_NE(w, nullptr);
    const QImage bild = w->grab().toImage();
    // The centre of the box, 40 mm across and 30 mm down, turned into pixels by the widget's own
    // scale so that it holds at any screen resolution.
    const QColor innen = bild.pixelColor(int(40 * w->pixelProMmX()), int(30 * w->pixelProMmY()));
    EXPECT_EQ(innen, QColor(255, 0, 0));
    // A point 2 mm from the left edge lies in the unprintable strip of 5 mm and away from the box,
    // so it has to be white.
    const QColor rand = bild.pixelColor(int(2 * w->pixelProMmX()), int(100 * w->pixelProMmY()));
    EXPECT_EQ(rand, QColor(Qt::white));
}

// ---------------------------------------------------------------- the PDF device's file names

namespace {

// One row of the table: the name under which the test appears, the title and the expected file
// name, the last two as UTF-8. Test names may hold just ASCII letters, digits and underscores, so
// umlauts belong in the other fields.
struct Dateinamensfall {
    const char* name;
    const char* titel;
    const char* datei;
};
// GoogleTest finds this by argument type, so it has to stay in the same namespace as the struct.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Dateinamensfall& f, std::ostream* os) { *os << f.name; }

// Bears the same name as the function under test, which is why the test body has to call that one
// as druck::PdfDateiname.
class PdfDateiname : public testing::TestWithParam<Dateinamensfall> {};

TEST_P(PdfDateiname, NurWasDasDateisystemAblehntWirdErsetzt)
{
    EXPECT_EQ(druck::PdfDateiname(QString::fromUtf8(GetParam().titel)), QString::fromUtf8(GetParam().datei));
}

// The rows hold the rules: forbidden characters become hyphens, control characters become blanks,
// and points and blanks at the end go, as do leading points. "Liste Nr. 3 usw. " loses its blank
// and then the point, but keeps the one after "Nr". A title with nothing left becomes "Orv".
// Letters of any script stay.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, PdfDateiname,
    testing::Values(
        Dateinamensfall{"Umlaute", "Abrechnung 1 Müller Anna 01-2010", "Abrechnung 1 Müller Anna 01-2010"},
        Dateinamensfall{"ScharfesS", "Lohnzettel Strauß Jörg", "Lohnzettel Strauß Jörg"},
        Dateinamensfall{"Doppelpunkt", "Beitragsnachweisung Monat: 03/2010", "Beitragsnachweisung Monat- 03-2010"},
        Dateinamensfall{"BarlisteMitUhrzeit", "Bar ausbezahlte Löhne/Gehälter Monat: 3 Jahr: 2010 12:30",
                        "Bar ausbezahlte Löhne-Gehälter Monat- 3 Jahr- 2010 12-30"},
        Dateinamensfall{"WasWindowsAblehnt", "a*b?c\"d<e>f|g\\h", "a-b-c-d-e-f-g-h"},
        Dateinamensfall{"PunktAmEnde", "Liste Nr. 3 usw. ", "Liste Nr. 3 usw"},
        Dateinamensfall{"Schraegstriche", "Liste A/B/C", "Liste A-B-C"},
        Dateinamensfall{"AndereSchrift", "Ελληνικά Ωμέγα", "Ελληνικά Ωμέγα"},
        Dateinamensfall{"Steuerzeichen", "Zeile1\nZeile2\tEnde", "Zeile1 Zeile2 Ende"},
        Dateinamensfall{"FuehrenderPunkt", "..versteckt", "versteckt"},
        Dateinamensfall{"Leer", "   ", "Orv"},
        Dateinamensfall{"NurPunkte", "..", "Orv"}),
    [](const auto& i) { return std::string(i.param.name); });

// The limit of 200 counts UTF-8 bytes, not characters. An ü takes two bytes, so 100 of the 150
// remain.
TEST(PdfDateinamen, LangeTitelWerdenAufGanzeZeichenGekuerzt)
{
    const QString lang = QString(150, QChar(0x00FC));  // 300 bytes
    const QString n = druck::PdfDateiname(lang);
    EXPECT_LE(n.toUtf8().size(), 200);
    EXPECT_EQ(n, QString(100, QChar(0x00FC)));
    const QString emoji = QString(60, QLatin1Char('a')) + QString::fromUtf8("😀").repeated(50);  // 60 + 200 bytes
    const QString e = druck::PdfDateiname(emoji);
    EXPECT_LE(e.toUtf8().size(), 200);
    // An emoji is two units in a QString. A cut between them would leave the first half at the
    // end, which is no valid character.
    EXPECT_FALSE(e.back().isHighSurrogate());
    // 60 letters leave 140 bytes, and at four bytes each that is room for exactly 35 of the 50
    // emoji.
    EXPECT_EQ(e.toUtf8().size(), 60 + 35 * 4);
}

// A job without a title of its own is named after the window the control lies in.
TEST_F(OrvDruckerTest, EinAuftragOhneTitelHeisstWieSeinFenster)
{
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Jahressummen 2010"));
    // A widget between the window and the control makes sure that the title is taken from the
    // window and not just from the direct parent.
    auto* innen = new QWidget(&fenster);
    // The control belongs to its parent widget and is deleted with the window at the end of the
    // test, so there is no delete here.
    auto* x = new OrvDrucker(innen);
    x->setCacheVerzeichnis(aussen());
    x->setDeviceName(QStringLiteral("Testdrucker"));
    ASSERT_TRUE(x->Beginn());
    x->PPrint("Text", 20.0, 30.0);
    ASSERT_TRUE(x->Ende());
    EXPECT_EQ(x->Auftrag().titel, QStringLiteral("Jahressummen 2010"));
    // A title set on the control goes before the window's, although the window still has its own.
    x->setDruckTitel(QStringLiteral("Lohnkonto 7"));
    ASSERT_TRUE(x->Beginn());
    ASSERT_TRUE(x->Ende());
    EXPECT_EQ(x->Auftrag().titel, QStringLiteral("Lohnkonto 7"));
}

} // namespace
