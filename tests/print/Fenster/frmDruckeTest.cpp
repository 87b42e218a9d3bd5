// The status window of the list prints, used as a window of another subsystem uses it: a list
// grid handed over with its layout, the labels while it prints, the refusals, the queue display,
// the end to end print into a PDF file, F10 of a window, and the preview of a five-page job.
#include "OrvTest.h"
#include "Formulare/OrvFormular.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "help/Programmbeschreibung.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"
#include "print/basDrucker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

namespace {

// The name ties three places together: testdrucker registers the device under it, SetUp selects it
// through gDruckername, and the printer label is expected to read " auf Listendrucker". Change it
// here and that literal has to follow.
const QString kDrucker = QStringLiteral("Listendrucker");

// Lets pdftotext write to standard output (the last argument "-") and reads it as UTF-8. "-layout"
// keeps the columns of a list side by side. pdftotext ends a page with a form feed, and the page
// count in AGridPrintEndsInAPdfFile rests on those characters staying in the returned text.
QString pdfText(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Registers the test device with margins of 4 on the four sides. The default 9 gives the A4 sheet
// on which the 90 folders of the fixture take two pages; the refusal test passes 1 for US Letter.
void testdrucker(int papierformat = 9)
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = papierformat;
    druck::Druckgeraete::TestgeraetAnmelden(kDrucker, f);
}

// Builds the 16-element layout text from the few elements a test names. The list is filled with
// empty strings first, because v[i] must refer to an existing element: an index has to lie between
// 0 and 15, and an index given twice keeps its last text.
QStringList layout(std::initializer_list<std::pair<int, QString>> elemente)
{
    QStringList v;
    for (int i = 0; i < 16; ++i)
        v << QString();
    for (const auto& [i, t] : elemente)
        v[i] = t;
    return v;
}

// The tests drive frmDrucke through static functions and global variables, so what one test sets
// would reach the next. SetUp therefore writes the globals it needs afresh, and TearDown takes
// back the hooks, the firm names and the registered device.
class frmDruckeTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        testdrucker();
        gDruckername = kDrucker;
        gOrdner = 2;
        gBetrieb = 1;
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        frmDrucke::NachlaufSetzen(0);
        // The folder list of the folder window: number and name, a hidden code column.
        gitter.setCols(3);
        // The closing "|" adds a third, unnamed entry for the code column. "^" centres the number
        // and "<" sets the name to the left.
        gitter.setFormatString(QStringLiteral("^Nr.|<Bezeichnung|"));
        // Cut down to the heading row, so that the items added below start at row 1 and the grid
        // ends with 90 + 1 = 91 rows. The tab that ends an item leaves its code cell empty, so no
        // row asks for a font style.
        gitter.setRows(1);
        for (int i = 1; i <= 90; ++i)
            gitter.AddItem(QStringLiteral("%1\tOrdner %1 Lohnverrechnung\t").arg(i));
    }
    void TearDown() override
    {
        // The hooks set by the tests are lambdas, some of which capture local variables by
        // reference. They have to be emptied here, since a hook kept beyond its test would write
        // to variables that no longer exist.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        basSubAllg::DruckjobAbfrageSetzen({});
        Programmbeschreibung::DruckerEinrichtungSetzen({});
        Programmbeschreibung::NachlaufSetzen(1);
        Programmbeschreibung::Entladen();
        gFirmenname.fill(QString());
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // The elements in use: 0 is the title, 1 the x positions 20 and 35 of the two columns, 2 a
    // vertical line at 30, 4 "1" portrait with page breaks, and 5 "1" leaves out the folder line
    // of the header.
    QStringList ordnerliste() const
    {
        return layout({{0, QStringLiteral("Ordner Liste aus Arbeitsverzeichnis: /home/orv/Lohn/")},
                       {1, QStringLiteral("20<35<")}, {2, QStringLiteral("30<")}, {4, QStringLiteral("1")}, {5, QStringLiteral("1")}});
    }

    vb::FlexGrid gitter;
};

TEST_F(frmDruckeTest, TheStatusWindowShowsTitlePrinterAndPageWhileTheListPrintsAndClosesAfterwards)
{
    QStringList waehrend;
    // The hook is called when the window is already visible but its labels still hold their
    // initial captions. That is why "Formular", "auf" and " Seite:" are expected in it, while
    // LetzteAnzeigen gives the filled texts after the print. The mouse pointer 11 is the hourglass
    // of Visual Basic.
    frmDrucke::EinrichtungSetzen([&](Drucker& d) {
        QWidget* f = d.window();
        waehrend << f->objectName() << f->windowTitle() << QString::number(f->isVisible());
        for (const char* name : {"lblFormular", "lblDrucker", "lblSeite"})
            waehrend << f->findChild<QLabel*>(QString::fromLatin1(name))->text();
        waehrend << QString::number(f->findChild<QLabel*>(QStringLiteral("lblDruckjobs"))->isVisibleTo(f));
        waehrend << QString::number(basLohn::Mauszeiger());
    });
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    EXPECT_EQ(waehrend, (QStringList{"frmDrucke", "Orv-Lohn druckt", "1", "Formular", "auf", " Seite:", "0", "11"}));
    // The four displays stand in the order title, printer, page, print queue. The page is that of
    // the last one printed, and the queue text is empty because no jobs are waiting.
    EXPECT_EQ(frmDrucke::LetzteAnzeigen(),
              (QStringList{" Ordner Liste aus Arbeitsverzeichnis: /home/orv/Lohn/", " auf Listendrucker", " Seite: 2", QString()}));
    EXPECT_FALSE(frmDrucke::Offen());
    EXPECT_EQ(basLohn::Mauszeiger(), 0);
    // Asserted, because the search for folder 90 below indexes the second page and would read
    // beyond the job if there were just one.
    ASSERT_EQ(frmDrucke::LetzterAuftrag().seiten.size(), 2u);
    EXPECT_EQ(frmDrucke::LetzteNichtGedruckte(), 0);
    EXPECT_NE(frmDrucke::LetzterAuftrag().seiten[1].textSuchen(QStringLiteral("Ordner 90 Lohnverrechnung")), nullptr);
    EXPECT_EQ(gitter.Rows(), 91);  // the grid stays as it was
}

TEST_F(frmDruckeTest, WithoutAPrinterTheWindowDoesNotOpen)
{
    gDruckername.clear();
    bool geoeffnet = false;
    // The first test shows that this hook runs with the window open. A flag that stays false
    // therefore proves that the refusal comes before the window is shown, not after it.
    frmDrucke::EinrichtungSetzen([&](Drucker&) { geoeffnet = true; });
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Sie haben keinen Drucker installiert."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
}

TEST_F(frmDruckeTest, MoreThanFiveWaitingJobsAreShownButNeverStopThePrint)
{
    // The two counts lie on either side of the limit: 5 leaves the queue display empty, 7 shows
    // "Anzahl Druckjobs: 7". Both runs must still give two pages. The lambda holds the count by
    // value, as it stays set beyond the statement that sets it.
    for (const int jobs : {5, 7}) {
        basSubAllg::DruckjobAbfrageSetzen([jobs](const QString&) { return jobs; });
        frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
        EXPECT_EQ(frmDrucke::LetzteAnzeigen().value(3), jobs > 5 ? QStringLiteral("Anzahl Druckjobs: 7") : QString()) << jobs;
        EXPECT_EQ(frmDrucke::LetzterAuftrag().seiten.size(), 2u) << jobs;
    }
}

TEST_F(frmDruckeTest, APaperTooShortIsRefusedAndTheWindowCloses)
{
    // The A4 device from SetUp is taken away before one of the same name is registered with the
    // other paper. gDruckername stays as it is and so selects the new device.
    druck::Druckgeraete::TestgeraeteAbmelden();
    testdrucker(1);  // US Letter
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Papiergrößeneinstellung unrichtig. Bitte stellen Sie die richtige Papiergröße ein!"));
    // A refusal has to clean up as a finished print does: the window closed and the pointer back
    // from 11 to 0.
    EXPECT_FALSE(frmDrucke::Offen());
    EXPECT_EQ(basLohn::Mauszeiger(), 0);
}

TEST_F(frmDruckeTest, AGridPrintEndsInAPdfFile)
{
    const QString pdf = aussen(QStringLiteral("Ordnerliste.pdf"));
    // The file is set on the print control inside the hook, after frmDrucke has created the
    // control and before the pages are sent. The path is captured by value.
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Ordner Liste aus Arbeitsverzeichnis: /home/orv/Lohn/"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ordner 1 Lohnverrechnung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite: 2")));
    EXPECT_EQ(text.count(u'\f'), 2);  // two pages
}

TEST_F(frmDruckeTest, TheBuiltInLayoutsPrintAWindowsGridWithCarryLines)
{
    vb::FlexGrid g;
    g.setCols(6);
    g.setFormatString(QStringLiteral("<Nr.|<Name|<Text|>Betrag|<x|"));
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Nr."));
    g.setTextMatrix(0, 3, QStringLiteral("Betrag"));
    // Six cells a row, matching the six grid columns: number, name, text, amount, then an empty
    // "x" cell and an empty code cell. 80 rows are enough to force a second page, and with it a
    // carry line.
    for (int i = 1; i <= 80; ++i)
        g.AddItem(QStringLiteral("%1\tMustermann %1\tbar ausbezahlt\t100,00\t\t").arg(i));
    frmDrucke::Textfeld titel{QStringLiteral("Barauszahlungen März 2010")};
    // The 3 selects the built-in layout 3, which sums the amounts and puts its carry label at x
    // 85. The line "Summe laut Kassabuch" is looked for on the last page and "03/2010" on the
    // first.
    frmDrucke::Scrollliste(g, 3, titel, {QStringLiteral("Summe laut Kassabuch")}, 0, {}, {QStringLiteral("03/2010")}, 0, 0);
    const auto& a = frmDrucke::LetzterAuftrag();
    ASSERT_EQ(a.seiten.size(), 2u);
    const auto* uebertrag = a.seiten[1].textSuchen(QStringLiteral("Übertrag:"));
    ASSERT_NE(uebertrag, nullptr);
    EXPECT_EQ(uebertrag->p1.x(), 85);
    EXPECT_NE(a.seiten[1].textSuchen(QStringLiteral("Summe laut Kassabuch")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(QStringLiteral("03/2010")), nullptr);
    EXPECT_EQ(frmDrucke::LetzteAnzeigen().value(0), QStringLiteral(" Barauszahlungen März 2010"));
}

TEST_F(frmDruckeTest, ThePdfDeviceNeverWritesOverAnEarlierPrint)
{
    // The documents directory of this test.
    const QString konfig = aussen(QStringLiteral("konfig"));
    const QString dokumente = aussen(QStringLiteral("Dokumente"));
    QDir().mkpath(konfig);
    QDir().mkpath(dokumente);
    // Qt takes the documents directory on Linux from user-dirs.dirs in the directory named by
    // XDG_CONFIG_HOME. Writing that file into the test's own directory keeps the prints out of the
    // real documents of whoever runs the tests.
    QFile f(konfig + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(dokumente).toUtf8());
    f.close();
    const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", konfig.toUtf8());
    gDruckername = druck::Druckgeraete::PdfGeraet();
    // The same list twice gives the same title and so the same wanted file name. The second print
    // has to move to " (2)" and leave the first file in place.
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    frmDrucke::ScrolllisteNeu(gitter, ordnerliste());
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing. The test on null restores both states as they were.
    if (vorher.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", vorher);
    // Sorted by name, the second print comes first: the two names part at " (2)" against ".pdf",
    // and a blank sorts before a dot.
    const QStringList dateien = QDir(dokumente).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // the "/" that no file name may hold and the ":" that a FAT or Windows drive refuses are
    // replaced; the words stay
    EXPECT_EQ(dateien, (QStringList{"Ordner Liste aus Arbeitsverzeichnis- -home-orv-Lohn- (2).pdf",
                                    "Ordner Liste aus Arbeitsverzeichnis- -home-orv-Lohn-.pdf"}));
}

// ---------------------------------------------------------------- F10 and the preview

class frmHilfeBeispiel : public OrvFormular {
public:
    // Builds the smallest window with a help pane: one named field, the help box, and a hint tied
    // to the field. Einrichten comes last, when the field and its hint exist.
    frmHilfeBeispiel()
    {
        setObjectName(QStringLiteral("frmHilfeBeispiel"));
        setProperty("Tag", QStringLiteral("7000<8925<#8000<10000<#"));
        txtZuname = new QLineEdit(this);
        txtZuname->setObjectName(QStringLiteral("txtZuname"));
        txtZuname->setGeometry(10, 10, 200, 22);
        HilfeboxAnlegen();
        FeldHinweisSetzen(txtZuname, QStringLiteral("Der Zuname des Dienstnehmers wird in Großbuchstaben gesucht."));
        Einrichten();
    }
    QLineEdit* txtZuname;
};

TEST_F(frmDruckeTest, FTenInAWindowPrintsItsHelpPaneThroughTheStandardStartIntoAPdf)
{
    const QString pdf = aussen(QStringLiteral("Hilfe.pdf"));
    // F10 prints through Programmbeschreibung, which has a hook and a Nachlauf value of its own;
    // those of frmDrucke do not reach it. TearDown resets both sets.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    Programmbeschreibung::NachlaufSetzen(0);
    frmHilfeBeispiel f;
    f.show();
    // The hint the field shows, as its focus would show it (under a display without a window
    // manager the window never becomes active).
    f.HinweisZeigen(QStringLiteral("Der Zuname des Dienstnehmers wird in Großbuchstaben gesucht."));
    // keyClick delivers the key synchronously, so the file must exist as soon as the call returns;
    // there is no waiting before the check.
    QTest::keyClick(f.txtZuname, Qt::Key_F10);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Der Zuname des Dienstnehmers"))) << pdfText(pdf).toStdString();
    EXPECT_EQ(gDruckKopfzeile, QStringLiteral("Ordner: 2, Muster GmbH"));  // the standard start ran
}

TEST_F(frmDruckeTest, AFivePagePreviewIsShownScrolledZoomedAndPaged)
{
    Drucker dru;
    dru.resize(700, 500);
    dru.show();
    // Counts the visible page views that really show print. A view counts once a grey value below
    // 128 is found; looking at every second pixel in both directions keeps the search short, and
    // both loops stop at the first hit. Hidden views are skipped.
    auto seitenMitTinte = [&dru] {
        int n = 0;
        for (auto* w : dru.findChildren<druck::Seitenansicht*>()) {
            if (!w->isVisible())
                continue;
            const QImage bild = w->grab().toImage();
            bool tinte = false;
            for (int y = 0; y < bild.height() && !tinte; y += 2)
                for (int x = 0; x < bild.width() && !tinte; x += 2)
                    tinte = qGray(bild.pixel(x, y)) < 128;
            n += tinte ? 1 : 0;
        }
        return n;
    };
    // An ASSERT inside this lambda leaves the lambda and not the test, so after a refused start
    // the checks below would still run.
    auto fuenfSeiten = [&dru](uint8_t darstellung) {
        ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 0, 0, darstellung));
        dru.setFontSize(20);
        // The job opens with its first page, so NeueSeite is called from the second on: four calls
        // give five pages. The 30 lines stand 9 mm apart from y 10 to 10 + 29 × 9 = 271, which
        // still lies on an A4 sheet.
        for (int s = 1; s <= 5; ++s) {
            if (s > 1)
                dru.NeueSeite();
            for (int z = 0; z < 30; ++z)
                dru.PPrint(QStringLiteral("Seite %1 Zeile %2 XXXXXXXX").arg(s).arg(z), 20.0, 10.0 + z * 9);
        }
        dru.Ende();
    };
    fuenfSeiten(1);  // natural size
    EXPECT_EQ(dru.AnzahlSeiten(), 5);
    EXPECT_TRUE(dru.SeiteSichtbar(0));
    EXPECT_GE(seitenMitTinte(), 1);
    // Page 5 has index 4 and begins four page heights down; the extra 20 moves the view into it,
    // so that page 1 is out of sight.
    dru.setAusschnittTop(4 * dru.PageHeight() + 20);  // scrolled to the last page
    EXPECT_TRUE(dru.SeiteSichtbar(4));
    EXPECT_FALSE(dru.SeiteSichtbar(0));
    EXPECT_GE(seitenMitTinte(), 1);

    fuenfSeiten(120);  // zoom 120 %
    EXPECT_NEAR(dru.Zoomfaktor(), 1.2, 1e-9);
    EXPECT_GE(seitenMitTinte(), 1);

    dru.setGroesseDarstellung(2);  // whole page, paged by the bar
    uint8_t behalten = 30;
    ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 0, 0, behalten));
    for (int s = 2; s <= 5; ++s)
        dru.NeueSeite();
    dru.Ende();
    auto* v = dru.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    // The bar counts pages from 0, so five pages give a maximum of 4 and the value 2 shows the
    // third page. Its two neighbours must be hidden, which tells paging from scrolling.
    EXPECT_EQ(v->maximum(), 4);
    v->setValue(2);
    EXPECT_TRUE(dru.SeiteSichtbar(2));
    EXPECT_FALSE(dru.SeiteSichtbar(1));
    EXPECT_FALSE(dru.SeiteSichtbar(3));
}

} // namespace
