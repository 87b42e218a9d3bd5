// The company master data sheet on the print surface: the whole page for company 1 against its
// expected listing (frame, title, headings, lines, boxes, labels and values at their millimetres,
// sizes and weights), the variants that change a line (company 12, the whole enterprise, no
// workplace, an empty from-month, a long name, a greyed box, more than five insurers), one run into
// a PDF read back with pdftotext, and no printer.
#include "Dateien.h"
#include "OrvTest.h"
#include "../print/Druckertest.h"

#include "Grundlagen/basKontext.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Firmenstammblatt.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Firmenstammblatt;

namespace {

// The tests print one filled Blatt into a recorded job and check that job in place of paper. A
// page of the job is a list of operations with kind, position in millimetres, text and font, so a
// check asks which text stands at a coordinate or how many texts share a height. Most tests start
// from the same company 1 and alter a few fields, which ties a difference on the page to that
// change. Coordinates stand as plain numbers, so moving a line in the layout means adapting them
// here and in the stored listing. The last two tests print through DruckenMitKnopf, which also
// governs the button and the warning.
QString U(const char* s) { return QString::fromUtf8(s); }

// Company 1 as the window shows it: a second municipality on file, seven insurer accounts.
Blatt betrieb1()
{
    Blatt b;
    b.betrieb = 1;
    b.firmenname = U("Orv GmbH.");
    b.firmenname2 = U("Zweigstelle Nord");
    b.betriebsart = U("Handel");
    b.strasse = U("Hauptstraße 1");
    b.plz = U("3100");
    b.ort = U("St. Pölten");
    b.bundesland = U("3");
    b.dvrNummer = U("777777");
    b.telefon = U("02742 123");
    b.fax = U("02742 124");
    b.email = U("office@orv.at");
    b.finanzamtName = U("St. Pölten");
    b.steuernummer = U("1234567");
    b.finanzamtnummer = U("19");
    // The accounts get the codes 11 to 17 and the names Kasse 1 to Kasse 7, so the fifth row must
    // show 15. Seven is two more than the sheet prints, which lets the tests see the cut after the
    // fifth.
    for (int i = 1; i <= 7; ++i)
        b.krankenkassen.push_back({QString::number(10 + i), QStringLiteral("Kasse %1").arg(i), QStringLiteral("K%1").arg(i),
                                   i == 2 ? U("ML2") : QString(), i == 3 ? U("J") : QString()});
    // The values go into the struct by position, so a new or moved member there shifts them here.
    // Of the two numbers at the end, the first is 1 here and 0 for the second municipality; the
    // sheet turns that into "kommunalsteuerpflichtig" and "kommunalsteuerfrei".
    b.gemeinde = {U("Magistrat St. Pölten"), U("Rathausplatz 1"), U("3100 St. Pölten"), U("KSt-1"), U(""), 1, 30201};
    b.gemeinde2 = {U("Gemeinde Wilhelmsburg"), U("Hauptplatz 2"), U("3150 Wilhelmsburg"), U("KSt-2"), U("UB-2"), 0, 31955};
    // Kept apart from the name in gemeinde2: clearing this field alone, as one variant does,
    // empties the place at 120/138.
    b.gespeicherterName2 = U("Gemeinde Wilhelmsburg");
    b.kvLohn = Qt::Checked;
    b.siebzehnProzent = Qt::Checked;
    b.geringfuegig = Qt::Checked;
    b.sonderversion = U("000");
    b.kommunalsteuer = Qt::Checked;
    b.db = Qt::Checked;
    b.teilerUebStAngestellte = U("160");
    b.teilerUebStArbeiter = U("170");
    b.teilerMehrarbeit = U("0");
    // Index 0 is Monday. The five checked entries come out as "MO  DI  MI  DO  FR  ", with two
    // blanks after each day, the last one included.
    b.arbeitstage = {Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    b.stundenMonatlich = U("173,2");
    clsArbeitsstaette a;
    a.setPLZ(U("3100"));
    a.setOrt(U("St. Pölten"));
    b.arbeitsstaette = a;
    b.turnus = U("");
    b.grenzsatzAngestellte = U("1,5");
    b.grenzsatzArbeiter = U("1,0");
    b.bru = U("0,5");
    // Months are held as typed, without a leading zero; the print pads them, so 7 and 2009 become
    // "07.2009".
    b.neuVonMonat = U("7");
    b.neuVonJahr = U("2009");
    b.neuBisMonat = U("6");
    b.neuBisJahr = U("2010");
    return b;
}

// The text printed at that place (there is at most one; "" when none).
QString textBei(const druck::Seite& s, double x, double y)
{
    // Positions are doubles, so a hundredth of a millimetre of play replaces an exact comparison.
    // The first hit wins.
    for (const auto& o : s.operationen)
        if (o.art == druck::Art::Text && std::abs(o.p1.x() - x) < 0.01 && std::abs(o.p1.y() - y) < 0.01) return o.text;
    // A null QString equals an empty one in Qt, so a caller cannot tell an empty text printed
    // there from no text.
    return QString();
}
// Counts by height over the whole width of the page. This also catches a text at an unexpected x,
// which textBei would miss.
int texteInZeile(const druck::Seite& s, double y)
{
    int n = 0;
    for (const auto& o : s.operationen)
        if (o.art == druck::Art::Text && std::abs(o.p1.y() - y) < 0.01) ++n;
    return n;
}
class FirmenstammblattTest : public orvtest::ListendruckerTest {
protected:
    // Prints and hands out the first page of the job. The reference points into that job, so read
    // it before printing again. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value; with no page at all, at(0) throws and ends the test.
    const druck::Seite& drucken(const Blatt& b)
    {
        EXPECT_TRUE(Drucken(*dru, b));
        EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
        return dru->Auftrag().seiten.at(0);
    }
};

TEST_F(FirmenstammblattTest, Betrieb1MitZweiterGemeindeUndSiebenKassenWieErwartet)
{
    const druck::Seite& s = drucken(betrieb1());
    // The stored listing covers the whole page, while the points after it name the place that
    // broke.
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru->Auftrag()).toUtf8(), U("Firmenstammblatt_Betrieb1.txt")));
    // Worked points of the listing: the title and the name right after it, the fifth insurer row
    // at 88 + 4 * 5 = 108 and no sixth, the second municipality in column 3, the working days.
    EXPECT_EQ(textBei(s, 22, 18), U("  Firmenstammdaten"));
    const druck::Operation* name = s.textSuchen(U("Orv GmbH. Zweigstelle Nord"));
    // Stops the test before a null pointer is followed.
    ASSERT_NE(name, nullptr);
    // The name follows the title, so its x depends on the title's width and is bounded from below
    // here; its height is fixed and compared exactly.
    EXPECT_GT(name->p1.x(), 22);
    EXPECT_DOUBLE_EQ(name->p1.y(), 17);
    EXPECT_TRUE(name->schrift.fett);
    EXPECT_EQ(name->schrift.punkte, 12);
    EXPECT_EQ(textBei(s, 25, 108), U("15"));
    EXPECT_EQ(textBei(s, 34, 108), U("Kasse 5"));
    EXPECT_EQ(s.textSuchen(U("Kasse 6")), nullptr);
    EXPECT_EQ(texteInZeile(s, 112), 0);
    EXPECT_EQ(textBei(s, 120, 114), U("Gemeinde Wilhelmsburg"));
    EXPECT_EQ(textBei(s, 120, 134), U("kommunalsteuerfrei"));
    EXPECT_EQ(textBei(s, 63, 134), U("kommunalsteuerpflichtig"));
    EXPECT_EQ(textBei(s, 63, 202), U("MO  DI  MI  DO  FR  "));
    EXPECT_EQ(textBei(s, 63, 212), U("3100 St. Pölten"));
    EXPECT_EQ(textBei(s, 108, 249), U("07.2009 - 06.2010"));
}

// Variants of the sheet: what one change does to its line.
struct Variante {
    // The name becomes part of the test's name, so it must be unique and hold just letters and
    // digits.
    const char* name;
    // Runs on a fresh company 1 before the print; pruefen then gets the finished page.
    std::function<void(Blatt&)> aendern;
    std::function<void(const druck::Seite&)> pruefen;
};
// GoogleTest finds this by argument type and shows the name in its output; without it the
// parameter would appear as raw bytes.
void PrintTo(const Variante& v, std::ostream* os) { *os << v.name; }

// Joins the fixture with its printer to the parameter, so the variants can use drucken as the
// plain tests do.
class FirmenstammblattVarianteTest : public FirmenstammblattTest, public ::testing::WithParamInterface<Variante> {};

TEST_P(FirmenstammblattVarianteTest, Zeile)
{
    // Built anew for each variant, so no change carries over to the next one.
    Blatt b = betrieb1();
    GetParam().aendern(b);
    GetParam().pruefen(drucken(b));
}

INSTANTIATE_TEST_SUITE_P(
    Varianten, FirmenstammblattVarianteTest,
    ::testing::Values(
        Variante{"Betrieb12MitNummerImTitelOhneZweiteGemeinde", [](Blatt& b) { b.betrieb = 12; },
                 [](const druck::Seite& s) {
                     // A number above 1 is added to the title. The second municipality is still in
                     // the Blatt but is not printed for company 12.
                     EXPECT_EQ(textBei(s, 22, 18), U("  Firmenstammdaten Betrieb 12"));
                     EXPECT_EQ(textBei(s, 120, 114), QString());
                     EXPECT_EQ(texteInZeile(s, 114), 2);  // label and the first municipality
                 }},
        Variante{"GesamtbetriebMitLeererGemeinde",
                 [](Blatt& b) {
                     // 0 stands for the whole enterprise and leaves the title without a number.
                     // The emptied municipality prints no name, yet its zeroed numbers still give
                     // "kommunalsteuerfrei" and "0".
                     b.betrieb = 0;
                     b.gemeinde = {};
                 },
                 [](const druck::Seite& s) {
                     EXPECT_EQ(textBei(s, 22, 18), U("  Firmenstammdaten"));
                     EXPECT_EQ(textBei(s, 63, 134), U("kommunalsteuerfrei"));
                     EXPECT_EQ(textBei(s, 63, 138), U("0"));
                     EXPECT_EQ(textBei(s, 63, 114), QString());
                     EXPECT_EQ(textBei(s, 120, 114), QString());
                 }},
        Variante{"OhneGespeicherteZweiteGemeinde", [](Blatt& b) { b.gespeicherterName2.clear(); },
                 [](const druck::Seite& s) { EXPECT_EQ(textBei(s, 120, 138), QString()); }},
        Variante{"OhneArbeitsstaette", [](Blatt& b) { b.arbeitsstaette.reset(); },
                 [](const druck::Seite& s) {
                     // The one remaining text is the label, so the line keeps its place when the
                     // workplace is absent.
                     EXPECT_EQ(texteInZeile(s, 212), 1);
                     EXPECT_EQ(textBei(s, 25, 212), U("Arbeitsort:"));
                 }},
        Variante{"LeererVonMonat", [](Blatt& b) { b.neuVonMonat.clear(); },
                 [](const druck::Seite& s) {
                     // The from-month decides about the whole range: with it empty, the from-year
                     // and the to-date stay off the sheet too. The next variant shows that "0"
                     // counts as empty.
                     EXPECT_EQ(texteInZeile(s, 249), 1);
                     EXPECT_EQ(textBei(s, 108, 249), QString());
                 }},
        Variante{"VonMonatNull", [](Blatt& b) { b.neuVonMonat = U("0"); },
                 [](const druck::Seite& s) { EXPECT_EQ(texteInZeile(s, 249), 1); }},
        Variante{"NameMit60ZeichenAuf50Gekuerzt",
                 [](Blatt& b) {
                     // Both names are joined before the cut: 60 letters plus the second name
                     // shrink to the first 50 letters, so nothing of "Zweite Zeile" is left.
                     b.firmenname = QString(60, QLatin1Char('N'));
                     b.firmenname2 = U("Zweite Zeile");
                 },
                 [](const druck::Seite& s) {
                     const druck::Operation* o = s.textSuchen(U("NNNN"));
                     ASSERT_NE(o, nullptr);
                     EXPECT_EQ(o->text, QString(50, QLatin1Char('N')));
                 }},
        Variante{"GrauesKaestchenZaehltNicht",
                 [](Blatt& b) {
                     // PartiallyChecked is not zero, so a plain truth test would take it as
                     // ticked. The sheet has to compare with Qt::Checked.
                     b.kvLohn = Qt::PartiallyChecked;
                     b.db = Qt::PartiallyChecked;
                     b.arbeitstage[0] = Qt::PartiallyChecked;
                 },
                 [](const druck::Seite& s) {
                     EXPECT_EQ(textBei(s, 105, 146), U("N"));
                     EXPECT_EQ(textBei(s, 148, 176), QString());
                     // The ticked box beside it keeps its x, so the missing one at 148 is due to
                     // the grey state and not to a lost line.
                     EXPECT_EQ(textBei(s, 90, 176), U("x"));
                     EXPECT_EQ(textBei(s, 63, 202), U("DI  MI  DO  FR  "));
                 }},
        Variante{"KeineKassenNurKopfUndLinie", [](Blatt& b) { b.krankenkassen.clear(); },
                 [](const druck::Seite& s) {
                     EXPECT_EQ(texteInZeile(s, 92), 0);
                     EXPECT_NE(s.textSuchen(U("Vorschreibebetrieb")), nullptr);
                 }},
        Variante{"UngespeicherteEingabenErscheinen",
                 [](Blatt& b) {
                     // The sheet prints what the Blatt holds, so values typed but not yet saved
                     // must appear.
                     b.telefon = U("0664 neu");
                     b.neuBisMonat = U("12");
                     b.sonderversion = U("123");
                 },
                 [](const druck::Seite& s) {
                     EXPECT_EQ(textBei(s, 63, 52), U("0664 neu"));
                     EXPECT_EQ(textBei(s, 108, 249), U("07.2009 - 12.2010"));
                     EXPECT_EQ(textBei(s, 105, 171), U("123"));
                 }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FirmenstammblattTest, EinDruckInEinePDFDatei)
{
    const QString pdf = pfad(U("Firmenstammblatt.pdf"));
    // Set before the print, since it decides where the output goes.
    dru->setPdfDatei(pdf);
    ASSERT_TRUE(Drucken(*dru, betrieb1()));
    ASSERT_TRUE(orvtest::Besteht(pdf));
    const QString text = orvtest::PdfText(pdf);
    for (const char* teil : {"Firmenstammdaten", "Orv GmbH. Zweigstelle Nord", "Name und Anschrift:", "Betriebsneugründung:",
                             "Magistrat St. Pölten", "Gemeinde Wilhelmsburg", "07.2009 - 06.2010", "Kasse 5"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
    // The cut after five insurers must hold in the file as well as in the recorded job.
    EXPECT_FALSE(text.contains(U("Kasse 6")));
}

TEST_F(FirmenstammblattTest, DerKnopfIstNachDemDruckGesperrtUndKommtPerZeitgeberWieder)
{
    // Shortens the pause so that the test need not wait long; the last line sets it to 2000 for
    // the tests that follow.
    KnopfpauseSetzen(50);
    QPushButton knopf;
    ASSERT_TRUE(DruckenMitKnopf(*dru, betrieb1(), &knopf));
    EXPECT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_FALSE(knopf.isEnabled());  // the window's events run on meanwhile
    // The timer that frees the button fires just while events are processed, so the loop pumps
    // them. The limit of 5000 ms keeps a button that never returns from hanging the run.
    QElapsedTimer uhr;
    uhr.start();
    while (!knopf.isEnabled() && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(knopf.isEnabled());
    KnopfpauseSetzen(2000);
}

TEST_F(FirmenstammblattTest, OhneDruckerDieWarnungUndKeinDruck)
{
    // An empty printer name means that none is installed. The call must then return false before
    // anything is recorded or sent, and the button stays usable because no pause begins.
    gDruckername.clear();
    QPushButton knopf;
    EXPECT_FALSE(DruckenMitKnopf(*dru, betrieb1(), &knopf));
    EXPECT_TRUE(knopf.isEnabled());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
    EXPECT_TRUE(dru->Auftrag().seiten.empty());
    EXPECT_EQ(dru->GesendeteAuftraege(), 0);
}

} // namespace
