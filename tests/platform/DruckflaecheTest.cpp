/*
 * Checks the print layer from the recorded page to its outputs: page image, PDF, preview widget
 * and rich text cut into pieces. Tests build pages from operations placed in millimetres, render
 * them, and then measure pixels or ask pdftotext where a word landed. The device tests work on a
 * shared list of printers, so they remove their test devices or the preset system printers at the
 * end. The PDF tests also cover failure: a full disk must be reported and must leave the directory
 * as it was.
 */
#include "platform/DruckRichText.h"
#include "platform/Druckflaeche.h"
#include "platform/Schriftzuordnung.h"
#include "Dateien.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace druck;

namespace {

// A text operation whose point is the top left corner of the text, in millimetres; the PDF test
// below relies on that when it compares word boxes.
Operation text(double x, double y, const QString& t, double punkte = 10)
{
    Operation o;
    o.art = Art::Text;
    o.p1 = QPointF(x, y);
    o.text = t;
    o.schrift = Schrift{QStringLiteral("Arial"), punkte};
    return o;
}

// Also serves for lines, where the two points are the ends and not opposite corners.
Operation rechteck(Art art, double x1, double y1, double x2, double y2, QColor farbe = Qt::black)
{
    Operation o;
    o.art = art;
    o.p1 = QPointF(x1, y1);
    o.p2 = QPointF(x2, y2);
    o.farbe = farbe;
    return o;
}

// The text of a PDF as pdftotext reads it (pages separated by form feeds).
QString pdfText(const QString& datei, const QStringList& optionen = {QStringLiteral("-layout")})
{
    QProcess p;
    // The final dash sends the text to standard output. If pdftotext cannot be started the result
    // is empty, and the tests that look for words fail.
    p.start(QStringLiteral("pdftotext"), QStringList(optionen) << datei << QStringLiteral("-"));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The negative defaults mark a word that was not found; no place on the page has them.
struct Wortlage {
    double xMm = -1, yMm = -1;  // top left of the word's box
};

// Where pdftotext finds a word on the first page that holds it (its box, in millimetres).
Wortlage wortlage(const QString& datei, const QString& wort)
{
    const QString html = pdfText(datei, {QStringLiteral("-bbox")});
    // The word is escaped so that characters such as a dot match literally, and it must fill the
    // whole box element. A part of a longer word is not found.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">%1</word>")
                                    .arg(QRegularExpression::escape(wort)));
    const auto m = re.match(html);
    if (!m.hasMatch())
        return {};
    // The boxes are in points of 1/72 inch: 56.7 × 25.4 / 72 gives 20 mm.
    return {m.captured(1).toDouble() * MmProZoll / 72, m.captured(2).toDouble() * MmProZoll / 72};
}

} // namespace

TEST(Schriftzuordnung, SystemFontsMapToInstalledFreeFonts)
{
    struct Fall { const char* name; const char* familie; };
    // The lookup ignores case, and a name that is already a free font maps to itself.
    const Fall faelle[] = {
        {"Arial", "Liberation Sans"}, {"ARIAL", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"MS Sans Serif", "DejaVu Sans"}, {"OCR-B", "OCR B"},
        {"OCR-B 10 BT", "OCR B"}, {"DejaVu Serif", "DejaVu Serif"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(SchriftFamilie(f.name), f.familie) << f.name;
        // QFontInfo tells which font is really used, so this fails on a machine where the family
        // is missing and Qt would silently substitute another.
        EXPECT_EQ(QFontInfo(DruckSchrift(f.name, 10)).family(), f.familie) << f.name << ": font not installed";
    }
}

TEST(Schriftmass, MeasuresScaleWithTheResolution)
{
    const Schrift arial{QStringLiteral("Arial"), 10};
    const Schriftmass mass600(arial, 600, 600);
    const Schriftmass mass300(arial, 300, 300);
    // The width is in millimetres, so the resolution may change it only by rounding.
    const double b = mass600.breite(QStringLiteral("Lohnzettel Jänner 2010"));
    EXPECT_NEAR(b, mass300.breite(QStringLiteral("Lohnzettel Jänner 2010")), 0.01);
    // Liberation Sans has Arial's widths: "0" is 0.556 em, 10 pt = 3.528 mm
    EXPECT_NEAR(mass600.breite(QStringLiteral("0000000000")), 10 * 0.556 * 3.528, 0.1);
    EXPECT_NEAR(mass600.hoehe(), 3.528 * 1.149, 0.15);
    EXPECT_GT(Schriftmass(Schrift{QStringLiteral("Arial"), 10, true}, 600, 600).breite("Lohnzettel"),
              mass600.breite("Lohnzettel"));
    // Here the result is in device dots: 0.556 × 10 / 72 × 600 is about 46.3.
    EXPECT_NEAR(mass600.zeichenPunkte(u'0'), 0.556 * 10 / 72.0 * 600, 1.0);
}

TEST(Druckflaeche, RecordedPageAnswersWhatStandsWhere)
{
    Seite s;
    s.operationen.push_back(text(20, 30, QStringLiteral("Lohnzettel")));
    s.operationen.push_back(rechteck(Art::Linie, 20, 35, 190, 35));
    s.operationen.push_back(text(150, 40, QStringLiteral("1.234,50")));
    EXPECT_EQ(s.texte(), (QStringList{"Lohnzettel", "1.234,50"}));
    // Must stop the test on a null result, because the next line dereferences it. The search
    // matches a part of a text: 234 finds 1.234,50.
    ASSERT_NE(s.textSuchen("234"), nullptr);
    EXPECT_EQ(s.textSuchen("234")->p1, QPointF(150, 40));
    EXPECT_EQ(s.textSuchen("fehlt"), nullptr);
    EXPECT_EQ(s.anzahl(Art::Linie), 1);
}

TEST(Druckflaeche, PageImageShowsTheDrawingAtItsMillimetres)
{
    Seite s;
    s.operationen.push_back(rechteck(Art::Flaeche, 10, 20, 30, 25, Qt::black));
    s.operationen.push_back(rechteck(Art::Rahmen, 50, 50, 100, 80, Qt::red));
    s.operationen.back().linienbreite = 0.5;
    Seitenformat f;
    const QImage bild = SeiteAlsBild(s, f, 4);  // 4 pixels per millimetre
    // A4 at 4 pixels per millimetre: 210 × 4 = 840 and 297 × 4 = 1,188.
    EXPECT_EQ(bild.size(), QSize(840, 1188));
    // Pixels divided by 4 give millimetres: (80, 90) is (20, 22.5), inside the area from 20 to 25
    // mm down, and (80, 110) is 27.5 mm down, below it.
    EXPECT_EQ(bild.pixelColor(80, 90), QColor(Qt::black));    // inside the filled area
    EXPECT_EQ(bild.pixelColor(80, 110), QColor(Qt::white));   // below it
    EXPECT_EQ(bild.pixelColor(300, 260), QColor(Qt::white));  // inside the outline
    // Pixel (300, 200) is (75, 50) mm, on the upper edge. The line is only 2 pixels wide, so its
    // colour is checked with limits and not exactly.
    EXPECT_GT(bild.pixelColor(300, 200).red(), 200);          // on the outline
    EXPECT_LT(bild.pixelColor(300, 200).green(), 100);
}

TEST(Druckflaeche, PdfHoldsTheTextsAtTheirPlacesAndTheCopies)
{
    QTemporaryDir dir;
    Druckauftrag a;
    a.titel = QStringLiteral("Lohnzettel");
    a.seiten.resize(2);
    a.seiten[0].operationen.push_back(text(20, 30, QStringLiteral("Lohnzettel"), 12));
    a.seiten[0].operationen.push_back(text(120, 100, QStringLiteral("Müller"), 10));
    a.seiten[1].operationen.push_back(text(20, 250, QStringLiteral("Zweite"), 10));
    const QString datei = dir.filePath("a.pdf");
    QString fehler;
    ASSERT_TRUE(PdfSchreiben(a, datei, &fehler)) << fehler.toStdString();
    const QString t = pdfText(datei);
    EXPECT_TRUE(t.contains("Lohnzettel"));
    EXPECT_TRUE(t.contains(QStringLiteral("Müller")));
    // pdftotext ends each page with a form feed, so the count equals the number of pages.
    EXPECT_EQ(t.count(u'\f'), 2);
    EXPECT_LT(t.indexOf("Müller"), t.indexOf("Zweite"));

    const Wortlage lohn = wortlage(datei, "Lohnzettel");
    EXPECT_NEAR(lohn.xMm, 20, 0.5);
    // The vertical tolerance is wider because the box height comes from the font's metrics and not
    // from the visible letters.
    EXPECT_NEAR(lohn.yMm, 30, 1.0);
    const Wortlage mueller = wortlage(datei, "Müller");
    EXPECT_NEAR(mueller.xMm, 120, 0.5);
    EXPECT_NEAR(mueller.yMm, 100, 1.0);

    // Writing to the same name replaces the first PDF. Three copies of two pages give six pages,
    // with the second page's word once per copy.
    a.kopien = 3;
    ASSERT_TRUE(PdfSchreiben(a, datei));
    const QString drei = pdfText(datei);
    EXPECT_EQ(drei.count(u'\f'), 6);
    EXPECT_EQ(drei.count("Zweite"), 3);
}

TEST(Druckflaeche, PdfToAnUnwritablePlaceFails)
{
    Druckauftrag a;
    a.seiten.resize(1);
    QString fehler;
    // The directory does not exist, so the file cannot be created; the caller gets false and a
    // message.
    EXPECT_FALSE(PdfSchreiben(a, "/nicht/vorhanden/a.pdf", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

namespace {

// A job of `seiten` pages full of lines: some kilobytes of PDF per page.
Druckauftrag volleSeiten(int seiten)
{
    Druckauftrag a;
    a.titel = QStringLiteral("Lohnkonten");
    a.seiten.resize(size_t(seiten));
    // 50 lines at 5 mm steps run from 15 to 260 mm, within the 297 mm of an A4 page. Page and line
    // numbers make each text different.
    for (int s = 0; s < seiten; ++s)
        for (int z = 0; z < 50; ++z)
            a.seiten[size_t(s)].operationen.push_back(
                text(15, 15 + z * 5, QStringLiteral("Seite %1 Zeile %2 Müller Anna 1234 010170 2.345,67 €").arg(s).arg(z), 9));
    return a;
}

// The PDF engine checks none of its writes: a full disk must still show, with the disk's reason,
// and leave neither a short file nor an empty one, nor touch a file of the name that was there.
struct VollerFall {
    const char* name;
    bool fuellen;    // no byte free before the job begins
    int seiten;      // the job's pages
    bool vorhanden;  // a file of the name lies there already
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const VollerFall& f, std::ostream* os) { *os << f.name; }

class PdfAufVollemDatentraeger : public ::testing::TestWithParam<VollerFall> {};

} // namespace

TEST_P(PdfAufVollemDatentraeger, MeldetDenGrundUndLaesstKeineDatei)
{
    const VollerFall& f = GetParam();
    // A small file system of its own lets the disk fill up without touching the real one. Where it
    // cannot be set up, the test is skipped and gives the reason.
    orvtest::KleinesDateisystem platte(64);
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    const QString datei = platte.pfad(QStringLiteral("Lohnkonten.pdf"));
    const QByteArray alt("%PDF alt");
    if (f.vorhanden) {
        // The block closes the file at its end, so the old content is on the disk before the space
        // is used up.
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(alt);
    }
    // Must come after the old file is written, as no byte is free afterwards.
    if (f.fuellen)
        platte.fuellen();
    QString fehler;
    EXPECT_FALSE(PdfSchreiben(volleSeiten(f.seiten), datei, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Datei %1 kann nicht geschrieben werden: Datenträger voll.").arg(datei));
    // The directory may hold only what lay there before the job: the filler file and the old PDF,
    // if the case has them.
    QStringList erwartet;
    if (f.fuellen)
        erwartet << QStringLiteral("Fuellung");
    if (f.vorhanden)
        erwartet << QStringLiteral("Lohnkonten.pdf");
    erwartet.sort();
    // Hidden and system entries are listed too, so a temporary file left behind under a dotted
    // name would also fail the test.
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name),
              erwartet);
    if (f.vorhanden) {
        EXPECT_EQ(orvtest::Dateiinhalt(datei), alt);
    }
}

// With 60 pages the space runs out while the job is being written; the first case has none from
// the start. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, PdfAufVollemDatentraeger,
                         ::testing::Values(VollerFall{"KeinBytFrei", true, 1, false},
                                           VollerFall{"MittenImAuftrag", false, 60, false},
                                           VollerFall{"UeberEinerVorhandenenDatei", false, 60, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// Pay slips and accounts: the PDF is the owner's only, whatever the umask.
TEST(Druckflaeche, PdfGehoertNurDemEigentuemer)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Abrechnung.pdf"));
    // The umask belongs to the whole process. It is put back before the ASSERT, which could leave
    // the test early. With 022 a file created with the usual 0666 would become 0644, readable by
    // others, so 0600 must be set on purpose.
    const mode_t vorher = ::umask(022);
    QString fehler;
    const bool ok = PdfSchreiben(volleSeiten(2), datei, &fehler);
    ::umask(vorher);
    ASSERT_TRUE(ok) << fehler.toStdString();
    EXPECT_EQ(orvtest::Dateirechte(datei), 0600);
    EXPECT_EQ(pdfText(datei).count(u'\f'), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Abrechnung.pdf")});
}

TEST(Druckgeraete, TestDevicesAndPaperSizes)
{
    Seitenformat f;
    // Four different margins, so that each one can be followed when the page is turned.
    f.randLinks = 4;
    f.randOben = 5;
    f.randRechts = 6;
    f.randUnten = 7;
    f.dpiX = f.dpiY = 300;
    Druckgeraete::TestgeraetAnmelden("Testdrucker", f);
    EXPECT_TRUE(Druckgeraete::Namen().contains("Testdrucker"));
    EXPECT_TRUE(Druckgeraete::Namen().contains(Druckgeraete::PdfGeraet()));
    // The search ignores case and returns the name as it was registered, or an empty text if there
    // is none.
    EXPECT_EQ(Druckgeraete::Suchen("TESTDRUCKER"), "Testdrucker");
    EXPECT_EQ(Druckgeraete::Suchen("Fehlt"), "");

    // The counter runs on across tests, so only the difference counts: each of the two Messen
    // calls below adds one.
    const int vorher = Druckgeraete::AnzahlMessungen();
    // Paper 0 takes the device's own format, here 9 for A4; orientation 1 is portrait and 2
    // landscape.
    const Seitenformat hoch = Druckgeraete::Messen("Testdrucker", 0, 1);
    EXPECT_EQ(hoch.papierformat, 9);
    EXPECT_NEAR(hoch.breite, 210, 0.01);
    EXPECT_NEAR(hoch.hoehe, 297, 0.01);
    EXPECT_EQ(hoch.randLinks, 4);
    EXPECT_EQ(hoch.dpiX, 300);
    // A5 is 148 × 210 mm upright, so width and height change places.
    const Seitenformat quer = Druckgeraete::Messen("Testdrucker", 11, 2);  // A5 landscape
    EXPECT_NEAR(quer.breite, 210, 0.01);
    EXPECT_NEAR(quer.hoehe, 148, 0.01);
    EXPECT_EQ(quer.randLinks, 5);   // the top strip comes to the left
    EXPECT_EQ(quer.randUnten, 4);   // the left strip comes to the bottom
    EXPECT_EQ(Druckgeraete::AnzahlMessungen(), vorher + 2);

    EXPECT_NEAR(PapierformatGroesse(8).height(), 420, 0.5);   // A3
    EXPECT_NEAR(PapierformatGroesse(1).width(), 215.9, 0.5);  // Letter
    // An unknown paper number falls back to the width of A4.
    EXPECT_NEAR(PapierformatGroesse(4711).width(), 210, 0.5);
    Druckgeraete::TestgeraeteAbmelden();
    EXPECT_FALSE(Druckgeraete::Namen().contains("Testdrucker"));
}

// Without a system printer the PDF device is the one installed printer and the default.
TEST(Druckgeraete, ThePdfDeviceIsInstalledAndTheDefaultWithoutASystemPrinter)
{
    // Replaces the system's printer list, so the result does not depend on the machine that runs
    // the test.
    Druckgeraete::SystemdruckerVorgeben({}, QString());
    EXPECT_TRUE(Druckgeraete::Systemdrucker().isEmpty());
    EXPECT_EQ(Druckgeraete::Namen(), QStringList{Druckgeraete::PdfGeraet()});
    EXPECT_EQ(Druckgeraete::Standard(), Druckgeraete::PdfGeraet());
    EXPECT_TRUE(Druckgeraete::Vorhanden("Orv-PDF"));
    EXPECT_FALSE(Druckgeraete::Vorhanden("Laser"));

    Druckgeraete::SystemdruckerVorgeben({"Laser", "Buero"}, "Buero");
    // The PDF device follows the system printers, and the system's default now takes precedence
    // over it.
    EXPECT_EQ(Druckgeraete::Namen(), (QStringList{"Laser", "Buero", Druckgeraete::PdfGeraet()}));
    EXPECT_EQ(Druckgeraete::Standard(), "Buero");
    // Ends the preset list; otherwise later tests would still see Laser and Buero.
    Druckgeraete::SystemdruckerFreigeben();
}

TEST(Druckgeraete, ATestDeviceAnnouncesItsPaperSizesAndBinsAndCanBeDisturbed)
{
    Seitenformat f;
    f.papierformat = 0;  // a printer whose paper size cannot be read
    Druckgeraete::TestgeraetAnmelden("Terminaldrucker", f);
    EXPECT_EQ(Druckgeraete::PapierformatLesen("Terminaldrucker"), 0);
    EXPECT_EQ(Druckgeraete::StandardPapierformat("Terminaldrucker"), 0);
    EXPECT_EQ(Druckgeraete::PapierformatLesen("Fehlt"), 0);
    EXPECT_TRUE(Druckgeraete::Papierfaecher("Terminaldrucker").empty());

    // The last argument is the current bin, which AktuellesPapierfach returns below.
    Druckgeraete::TestgeraetAusstatten("Terminaldrucker", {{9, "A4"}, {11, "A5"}}, {{7, "Automatisch"}, {4, "Manuelle Zufuhr"}}, 4);
    EXPECT_EQ(Druckgeraete::Papierformate("Terminaldrucker"), (std::vector<Druckgeraete::Angebot>{{9, "A4"}, {11, "A5"}}));
    EXPECT_EQ(Druckgeraete::Papierfaecher("Terminaldrucker").size(), 2u);
    EXPECT_EQ(Druckgeraete::AktuellesPapierfach("Terminaldrucker"), 4);
    EXPECT_TRUE(Druckgeraete::PapierfachVorhanden("Terminaldrucker", 7));
    EXPECT_FALSE(Druckgeraete::PapierfachVorhanden("Terminaldrucker", 2));

    EXPECT_TRUE(Druckgeraete::Bereit("Terminaldrucker"));
    // The disturbance affects only the named device: the PDF device stays ready. An unknown device
    // is never ready.
    Druckgeraete::TestgeraetStoeren("Terminaldrucker", true);
    EXPECT_FALSE(Druckgeraete::Bereit("Terminaldrucker"));
    EXPECT_TRUE(Druckgeraete::Bereit(Druckgeraete::PdfGeraet()));
    EXPECT_FALSE(Druckgeraete::Bereit("Fehlt"));
    EXPECT_TRUE(Druckgeraete::Papierformate("Fehlt").empty());
    Druckgeraete::TestgeraeteAbmelden();
    EXPECT_FALSE(Druckgeraete::IstTestgeraet("Terminaldrucker"));
}

TEST(RichTextSatz, CutsIntoLinesThatFitAndCoversEveryCharacter)
{
    // RTF counts font sizes in half points, so fs20 is 10 pt.
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= 40; ++i)
        rtf += QStringLiteral("Absatz %1 mit etwas Text, der bei schmaler Breite umbricht.\\par ").arg(i);
    rtf += u'}';
    const RichTextSatz satz(rtf, 60);
    // Each of the 40 paragraphs has at least one line, so more than 40 proves that some were
    // wrapped at 60 mm.
    ASSERT_GT(satz.zeilen().size(), 40u);
    const double gesamt = satz.hoehe();
    EXPECT_GT(gesamt, 40 * 3.5);

    // pieces of at most 30 mm, one after the other, cover the whole text
    int von = 0;
    double summe = 0;
    int stuecke = 0;
    while (von < satz.zeichenanzahl()) {
        // Takes as many whole lines as fit into 30 mm, starting at von. bis is the first character
        // not taken, and so the start of the next piece.
        const auto s = satz.passend(von, 30);
        // An empty piece would leave von where it is and the loop would never end, so the test
        // stops here.
        ASSERT_FALSE(s.leer()) << "a line taller than 30 mm?";
        EXPECT_LE(s.hoehe(), 30 + 1e-6);
        EXPECT_EQ(s.von, von);
        summe += s.hoehe();
        von = s.bis;
        ++stuecke;
    }
    EXPECT_EQ(von, satz.zeichenanzahl());
    // The piece heights add up to the full height, so no spacing is lost or counted twice at a
    // cut.
    EXPECT_NEAR(summe, gesamt, 0.01);
    // No piece is higher than 30 mm, so at least the total divided by 30 are needed.
    EXPECT_GE(stuecke, static_cast<int>(gesamt / 30));

    // a height below one line fits nothing, and says so
    const auto nichts = satz.passend(0, 1);
    EXPECT_TRUE(nichts.leer());
    EXPECT_EQ(nichts.bis, 0);

    const auto erstes = satz.passend(0, 30);
    const Operation o = satz.operation(erstes, QPointF(25, 40));
    EXPECT_EQ(o.art, Art::RichText);
    EXPECT_TRUE(o.text.startsWith("Absatz 1 mit"));
    EXPECT_EQ(o.p1, QPointF(25, 40));
    EXPECT_NEAR(o.rechteck().height(), erstes.hoehe(), 1e-9);
}

TEST(RichTextSatz, PrintsIntoPdfAndKeepsTheAlignment)
{
    // pard resets the paragraph format, so each alignment applies to its own paragraph only.
    const QString rtf = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\pard Links\\par\\pard\\qr Rechts\\par\\pard\\qc Mitte\\par}");
    const RichTextSatz satz(rtf, 100);
    ASSERT_EQ(satz.zeilen().size(), 3u);
    EXPECT_EQ(satz.zeilen()[1].ausrichtung, Qt::AlignRight);

    QTemporaryDir dir;
    Druckauftrag a;
    a.seiten.resize(1);
    // An end of -1 takes the range to the end of the text.
    a.seiten[0].operationen.push_back(satz.operation(satz.bereich(0, -1), QPointF(30, 50)));
    const QString datei = dir.filePath("r.pdf");
    ASSERT_TRUE(PdfSchreiben(a, datei));
    const Wortlage links = wortlage(datei, "Links");
    const Wortlage rechts = wortlage(datei, "Rechts");
    const Wortlage mitte = wortlage(datei, "Mitte");
    EXPECT_NEAR(links.xMm, 30, 0.5);
    EXPECT_NEAR(links.yMm, 50, 1.0);
    // The word box gives only the left edge, so the measured width is added. The text block runs
    // from 30 to 130 mm: right-aligned text ends at 130, centred text has its middle at 80.
    const double rechtsBreite = Schriftmass(Schrift{"Arial", 10}, 600, 600).breite("Rechts");
    EXPECT_NEAR(rechts.xMm + rechtsBreite, 130, 0.7);  // ends at the right margin
    const double mitteBreite = Schriftmass(Schrift{"Arial", 10}, 600, 600).breite("Mitte");
    EXPECT_NEAR(mitte.xMm + mitteBreite / 2, 80, 0.7);
    EXPECT_GT(rechts.yMm, links.yMm);
}

TEST(Seitenansicht, ShowsThePageAtItsZoom)
{
    Seite s;
    s.operationen.push_back(rechteck(Art::Flaeche, 10, 10, 20, 20, Qt::black));
    Seitenansicht w;
    w.setSeite(&s, Seitenformat{});
    w.setFaktor(0.5);
    // The widget is given the size of the whole A4 page at this zoom, so a place in millimetres
    // times the scale is its pixel.
    w.resize(int(210 * w.pixelProMmX()), int(297 * w.pixelProMmY()));
    const QImage bild = w.grab().toImage();
    // 15 mm is the middle of the black square from 10 to 20 mm; 25 mm lies outside it.
    const QPoint innen(int(15 * w.pixelProMmX()), int(15 * w.pixelProMmY()));
    const QPoint aussen(int(25 * w.pixelProMmX()), int(25 * w.pixelProMmY()));
    EXPECT_EQ(bild.pixelColor(innen), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(aussen), QColor(Qt::white));
    const QPointF p = w.seitenpunkt(QPointF(innen));
    // The way back from pixel to millimetre loses up to one pixel, because the point was cut to
    // whole pixels.
    EXPECT_NEAR(p.x(), 15, 0.5);
}

TEST(Druckflaeche, TextSpansTheWidthItWasMeasuredWith)
{
    // A text measured wider on the printer than the drawing font makes it is stretched to that width.
    const double natuerlich = Schriftmass(Schrift{"Arial", 12}, 600, 600).breite("8888888888");
    Seite s;
    s.operationen.push_back(text(20, 20, "8888888888", 12));
    // Ten digits at 12 pt are about 23.5 mm wide, so the stretch adds some 2.4 mm, well above the
    // tolerance of 0.6 mm below.
    s.operationen.back().breite = natuerlich * 1.1;
    const QImage bild = SeiteAlsBild(s, Seitenformat{}, 8);
    // Looks for the rightmost dark pixel in the band from 20 to 30 mm, which holds the whole line
    // of text. It stays -1 if nothing was drawn.
    int rechts = -1;
    for (int y = 20 * 8; y < 30 * 8; ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                rechts = std::max(rechts, x);
    ASSERT_GT(rechts, 0);
    EXPECT_NEAR(rechts / 8.0, 20 + natuerlich * 1.1, 0.6);
}
