// The printouts of the times window's lists on the print surface: the recorded operations of
// one job (text, position, size, weight, line widths) against expected listings for the layouts
// that differ in kind (two heading lines and a sum row, narrow empty columns, columns taken from
// the grid, a group line in landscape, a footnote on every page, the swapped cost-unit columns),
// a table over three pages, an empty grid, the option without inner rules and the titles.
#include "OrvTest.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/ZeitenDruck.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"
#include "platform/FlexGrid.h"
#include "print/basDrucker.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// One line per operation with its line width (mm), pages headed by their number and orientation.
QString Auflistung(const druck::Druckauftrag& a)
{
    QString s = QStringLiteral("Format %1\n").arg(a.format.ausrichtung == 2 ? QStringLiteral("quer") : QStringLiteral("hoch"));
    for (size_t i = 0; i < a.seiten.size(); ++i) {
        s += QStringLiteral("Seite %1\n").arg(i + 1);
        for (const druck::Operation& o : a.seiten[i].operationen) {
            if (o.art == druck::Art::Text)
                s += QStringLiteral("T %1 %2 %3%4 \"%5\"\n")
                         .arg(orvtest::zahl(o.p1.x()), orvtest::zahl(o.p1.y()))
                         .arg(o.schrift.punkte)
                         .arg(o.schrift.fett ? QStringLiteral(" fett") : QString(), o.text);
            else
                s += QStringLiteral("L %1 %2 %3 %4 b%5\n")
                         .arg(orvtest::zahl(o.p1.x()), orvtest::zahl(o.p1.y()), orvtest::zahl(o.p2.x()), orvtest::zahl(o.p2.y()))
                         .arg(o.linienbreite, 0, 'f', 3);
        }
    }
    return s;
}

// Shared ground for the print tests: the print environment is set up after the base fixture and
// taken down before it. It sits in an optional so that its lifetime follows SetUp and TearDown and
// not the construction of the test object.
class ZeitenDruckTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_liste.emplace();
    }
    void TearDown() override
    {
        m_liste.reset();
        OrvTest::TearDown();
    }
    std::optional<orvtest::Listendruckumgebung> m_liste;

    // Prints the table (row 0 the headings, cells TAB-separated) and returns the recorded job.
    const druck::Druckauftrag& drucken(uint8_t art, const QStringList& zeilen, const QString& titel,
                                       const std::vector<QString>& kostentraeger = {})
    {
        const Listendruck::Tabelle t(QString(), zeilen);
        EXPECT_TRUE(ZeitenDruck::UebersichtDrucken(m_dru, art, t, titel, kostentraeger));
        EXPECT_EQ(m_dru.NichtGedruckteTexte(), 0) << "no text may be dropped at the bottom of a page";
        return m_dru.Auftrag();
    }

    Drucker m_dru;
};

TEST_F(ZeitenDruckTest, WorkingTimesOfAnEmployeeHaveTwoHeadingLinesAndABoldSumRowUnderThickRules)
{
    // The headings 100% and 200% occur twice, so only their position tells the columns apart. The
    // sums match the rows (8,00 + 32,00 = 40,00). The twelfth column has no heading and is filled
    // in the sum row alone.
    const QStringList zeilen{
        U("von\tbis\tN.Std.\tMA.\t50%\t100%\t200%\t100%\t200%\tSo.Üb%\tMA TZ\t"),
        U("01.03.\t01.03.\t8,00\t1,00\t2,00\t\t\t\t\t\t\t"),
        U("02.03.\t05.03.\t32,00\t\t\t3,50\t\t1,00\t\t\t0,50\t"),
        U("Summen:\t\t40,00\t1,00\t2,00\t3,50\t\t1,00\t\t\t0,50\t11000"),
    };
    const auto& a = drucken(0, zeilen, U("Arbeitszeiten Dienstnehmer: 0012 Huber Max"));
    EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art0.txt")));
}

TEST_F(ZeitenDruckTest, SicknessOfAnEmployeePrintsItsNarrowEmptyColumnsWithoutHeading)
{
    // Three blocks of Anspr., Verbr. and Rest, each with a blank column in front that has no
    // heading. Only the first block holds values, so the other two must still keep their places in
    // the layout.
    const QStringList zeilen{
        U("von\tbis\t\tAnspr.\tVerbr.\tRest\t\tAnspr.\tVerbr.\tRest\t\tAnspr.\tVerbr.\tRest\t"),
        U("15.06.2009\t14.06.2010\t\t10,00\t3,00\t7,00\t\t\t\t\t\t\t\t\t11000"),
        U("02.02.2010\t04.02.2010\t\t\t3,00\t7,00\t\t\t\t\t\t\t\t\t"),
    };
    const auto& a = drucken(1, zeilen, U("Krankenstände, Arzt-/Behördenstunden DN: 0012 Huber Max"));
    EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art1.txt")));
}

TEST_F(ZeitenDruckTest, OwnPayTypesTakeColumnsAndHeadingsFromTheGrid)
{
    struct Fall {
        const char* name;
        int spalten;
    };
    // For this kind of list the number of columns comes from the grid, so one narrow and one wide
    // grid are printed. With 3 columns the loop below adds a single pay type, "LA 2"; with 14 it
    // adds "LA 2" to "LA 13".
    for (const Fall& f : {Fall{"3 Spalten", 3}, Fall{"14 Spalten", 14}}) {
        SCOPED_TRACE(f.name);
        QStringList kopf{U("von"), U("bis")}, zeile{U("01.03."), U("31.03.")}, summe{U("Summe:"), QString()};
        for (int c = 2; c < f.spalten; ++c) {
            kopf << QStringLiteral("LA %1").arg(c);
            zeile << QStringLiteral("%1,00").arg(c);
            summe << QStringLiteral("%1,00").arg(c);
        }
        // The hidden sort key of the sum row stands in the last column and prints empty.
        summe.last() = QStringLiteral("10000");
        const auto& a = drucken(4, {kopf.join(u'\t'), zeile.join(u'\t'), zeile.join(u'\t'), summe.join(u'\t')},
                                U("Sonstige Lohnarten DN: 0012 Huber Max"));
        EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art4_%1.txt").arg(f.spalten)));
        // The job is dropped so that the next width starts with a fresh one. `a` refers to the
        // printer's job, so its listing has to be compared before this.
        m_dru.DruckAbbrechen();
    }
}

TEST_F(ZeitenDruckTest, WorkingTimesOfAllEmployeesPrintInLandscapeWithTheGroupLine)
{
    // The second row leaves number and name empty because it continues employee 12; the sum row
    // adds both rows (8,00 + 8,00 = 16,00).
    const QStringList zeilen{
        U("DN-Nr.\tDienstnehmer\tvon\tbis\tN.Std.\tMA.\t50%\t100%\t200%\t100%\t200%\tSo.Üb.\tMA TZ\t"),
        U("12\tHuber-Obermüller-Leitner Maximilian Alexander\t01.03.\t01.03.\t8,00\t1,00\t\t\t\t\t\t\t\t"),
        U("\t\t02.03.\t02.03.\t8,00\t\t2,00\t\t\t\t\t\t\t"),
        U("SUMMEN:\t\t\t\t16,00\t1,00\t2,00\t\t\t\t\t\t\t11000"),
    };
    const auto& a = drucken(6, zeilen, U("Arbeitszeiten Monat: 3 Jahr: 2010"));
    EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art6.txt")));
}

TEST_F(ZeitenDruckTest, SicknessOfAllEmployeesCarriesItsFootnoteOnEveryPage)
{
    QStringList zeilen{U("DN-Nr.\tZu- und Vorname\tAnspr.\tAB *)\tVerbr.\tRest\tAnspr.\tVerbr.\tRest\tAnspr.\tVerbr.\tRest\t")};
    // Fifty rows are enough to run over onto a second page, which the footnote check needs.
    for (int n = 1; n <= 50; ++n)
        zeilen << QStringLiteral("%1\tMitarbeiter %1\t10,00\t01.01.\t1,00\t9,00\t5,00\t\t5,00\t8,00\t2,00\t6,00\t").arg(n);
    const auto& a = drucken(7, zeilen, U("Krankenstände, Arzt und Behördenstunden 2010"));
    ASSERT_EQ(a.seiten.size(), 2u);
    for (const druck::Seite& s : a.seiten)
        EXPECT_NE(s.textSuchen(U("*) gilt auch für Unfall und Arzt/Behörden")), nullptr);
    EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art7.txt")));
}

TEST_F(ZeitenDruckTest, MonthEntriesSwapFlagAndCostUnitAndNameTheCostUnitCutTo46mm)
{
    // The vector covers the numbers 0 to 9999 and names only 17. The rows below try the three
    // cases: 17 has a name, an empty cell has no number to look up, and 12345 lies beyond the end,
    // so the print must check the range before it reads a name.
    std::vector<QString> kostentraeger(10000);
    kostentraeger[17] = U("Baustelle Wiener Neustadt, Erweiterung der Lagerhalle Süd mit Zufahrt");
    const QStringList zeilen{
        U("Fl.Nr.\tv.Tg.\tb.Tg.\tNr.\tBezeichnung\tMenge\tKo.Tr.\tAbr.\t"),
        U("1\t1\t1\t01\tGehalt\t1,00\t17\tJ\t"),
        U("2\t3\t4\t60\tNormalstunden\t16,00\t\tN\t"),
        U("3\t5\t5\t73\tUrlaub\t1,00\t12345\tJ\t"),
    };
    const auto& a = drucken(13, zeilen, U("Zeiten Dienstnehmer 0012 Huber Max, Monat: 03"), kostentraeger);
    EXPECT_TRUE(orvtest::WieErwartet(Auflistung(a).toUtf8(), QStringLiteral("ZeitenDruck_Art13.txt")));
    // The search uses only the start of the name because the printed text is cut. At x 148 with at
    // most 46 mm it ends by 194, and the size check proves that something was really cut off.
    const druck::Operation* name = a.seiten.at(0).textSuchen(U("Baustelle"));
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->p1.x(), 148);
    EXPECT_LE(name->breite, 46.0);
    EXPECT_LT(name->text.size(), kostentraeger[17].size());
}

TEST_F(ZeitenDruckTest, ALongTableBreaksBeforeTheLimitRepeatsItsHeadAndKeepsItsLastRow)
{
    // 48 rows fill a portrait page from 33 to 268; the 145th row is the last and stays on page 3
    // at 273, below the limit.
    QStringList zeilen{U("DN-Nr.\tZu- und Vorname\tAnspruch\tab\tkonsumiert\tRest\t")};
    // 145 is 3 * 48 + 1, one row more than three full pages hold. Rows stand 5 apart, so the 48th
    // is at 33 + 47 * 5 = 268. On pages 1 and 2 the next row moves on to a new page, while on page
    // 3 row 145 may stand at 273 because nothing follows it; otherwise a fourth page would carry a
    // single row.
    for (int n = 1; n <= 145; ++n)
        zeilen << QStringLiteral("%1\tMitarbeiter %1\t25,00\t01.01.\t5,00\t20,00\t").arg(n);
    const auto& a = drucken(8, zeilen, U("Urlaubsübersicht 2010"));
    ASSERT_EQ(a.seiten.size(), 3u);
    EXPECT_EQ(a.format.ausrichtung, 1);
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s + 1);
        const druck::Seite& seite = a.seiten[s];
        const druck::Operation* titel = seite.textSuchen(U("Urlaubsübersicht 2010"));
        ASSERT_NE(titel, nullptr);
        EXPECT_DOUBLE_EQ(titel->p1.y(), 17);
        // The date is a fixed text, so this holds only while the print sees 15.03.2010 as the
        // current day.
        EXPECT_NE(seite.textSuchen(U(", Stand: 15.03.2010")), nullptr);
        EXPECT_NE(seite.textSuchen(U("konsumiert")), nullptr);
        const druck::Operation* nummer = seite.textSuchen(U("Seite: "));
        if (s == 0) {
            // The first page carries no page number; from the second on it stands at 180 / 22,
            // below the title line at 17.
            EXPECT_EQ(nummer, nullptr);
        } else {
            ASSERT_NE(nummer, nullptr);
            EXPECT_EQ(nummer->text, QStringLiteral("Seite: %1").arg(s + 1));
            EXPECT_DOUBLE_EQ(nummer->p1.x(), 180);
            EXPECT_DOUBLE_EQ(nummer->p1.y(), 22);
        }
        // 48 * s + 1 gives the rows 1, 49 and 97 as the first of their pages, each at the same
        // height under the repeated head.
        const druck::Operation* erste = seite.textSuchen(QStringLiteral("Mitarbeiter %1").arg(48 * s + 1));
        ASSERT_NE(erste, nullptr);
        EXPECT_DOUBLE_EQ(erste->p1.y(), 33);
    }
    const druck::Operation* letzte = a.seiten[2].textSuchen(U("Mitarbeiter 145"));
    ASSERT_NE(letzte, nullptr);
    EXPECT_DOUBLE_EQ(letzte->p1.y(), 273);
    EXPECT_EQ(a.seiten[1].textSuchen(U("Mitarbeiter 97")), nullptr) << "row 97 starts page 3";
}

TEST_F(ZeitenDruckTest, InLandscapeTheLimitIs180AndThePageNumberStandsAt265)
{
    QStringList zeilen{U("DN-Nr.\tDienstnehmer\tvon\tbis\tN.Std.\tMA.\t50%\t100%\t200%\t100%\t200%\tSo.Üb.\tMA TZ\t")};
    // The 29th row stands at 36 + 28 * 5 = 176, and the 30th would come to 181, past 180. With 40
    // rows the 30th is not the last one, so it gets no exception and opens page 2 at 36.
    for (int n = 1; n <= 40; ++n)
        zeilen << QStringLiteral("%1\tMitarbeiter %1\t01.03.\t31.03.\t160,00\t\t\t\t\t\t\t\t\t").arg(n);
    const auto& a = drucken(6, zeilen, U("Arbeitszeiten Monat: 3 Jahr: 2010"));
    EXPECT_EQ(a.format.ausrichtung, 2);
    ASSERT_EQ(a.seiten.size(), 2u);
    // Rows from 36 in steps of 5: the 29th at 176 is the last below the limit, the 30th starts
    // the next page.
    const druck::Operation* letzte = a.seiten[0].textSuchen(U("Mitarbeiter 29"));
    ASSERT_NE(letzte, nullptr);
    EXPECT_DOUBLE_EQ(letzte->p1.y(), 176);
    EXPECT_EQ(a.seiten[0].textSuchen(U("Mitarbeiter 30")), nullptr);
    ASSERT_NE(a.seiten[1].textSuchen(U("Mitarbeiter 30")), nullptr);
    EXPECT_DOUBLE_EQ(a.seiten[1].textSuchen(U("Mitarbeiter 30"))->p1.y(), 36);
    const druck::Operation* nummer = a.seiten[1].textSuchen(U("Seite: 2"));
    ASSERT_NE(nummer, nullptr);
    EXPECT_DOUBLE_EQ(nummer->p1.x(), 265);
}

TEST_F(ZeitenDruckTest, AnEmptyGridGivesAJobWithNothingDrawn)
{
    // A grid with only its heading row still counts as printed: the call returns true and the job
    // has one page, but neither title nor headings are drawn on it.
    const auto& a = drucken(2, {U("von\tbis\tAnspruch\tkonsumiert\tRest\t")}, U("Urlaube Dienstnehmer: 0012 Huber Max"));
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_TRUE(a.seiten[0].operationen.empty());
}

TEST_F(ZeitenDruckTest, WithoutInnerRulesOnlyTheBordersAreDrawn)
{
    const QStringList zeilen{U("Nr.\tBezeichnung\t"), U("1\tBaustelle A\t"), U("2\tBaustelle B\t")};
    // A line is vertical when both ends share the same x. The values are collected in drawing
    // order and copied out, so the result does not depend on the job, which the next print
    // replaces.
    const auto senkrechte = [](const druck::Seite& s) {
        QList<double> x;
        for (const druck::Operation& o : s.operationen)
            if (o.art == druck::Art::Linie && o.p1.x() == o.p2.x())
                x << o.p1.x();
        return x;
    };
    // The order counts in this comparison: the borders at 20 and 110 are drawn first, then the
    // inner rule at 32.
    EXPECT_EQ(senkrechte(drucken(12, zeilen, U("Kostenträger")).seiten.at(0)), (QList<double>{20, 110, 32}));
    // The option is a global that the print reads on each run, so setting it between two prints is
    // enough to drop the rule at 32.
    gOhneSenkrechteStriche = 1;
    EXPECT_EQ(senkrechte(drucken(12, zeilen, U("Kostenträger")).seiten.at(0)), (QList<double>{20, 110}));
}

TEST_F(ZeitenDruckTest, TitlesReadTheWindowAndTheCostUnitFilters)
{
    ZeitenDruck::Titelwerte w;
    w.dienstnehmer = U("0012 Obermüller-Leitner Maximilian");
    // The month is given both as text and as number because the titles differ: the journal (5)
    // shows "3", the employee's month list (13) shows "03".
    w.monatText = U("03");
    w.monat = 3;
    w.jahr = 2010;
    w.abrechnungsjahr = 2010;
    EXPECT_EQ(ZeitenDruck::Titel(0, w), U("Arbeitszeiten Dienstnehmer: 0012 Obermüller-Leitner Maximilian"));
    // Titles 1 and 14 cut the employee to 25 characters, which here ends after the "M" of the
    // first name; titles 0 and 13 keep the full text.
    EXPECT_EQ(ZeitenDruck::Titel(1, w), U("Krankenstände, Arzt-/Behördenstunden DN: 0012 Obermüller-Leitner M"));
    EXPECT_EQ(ZeitenDruck::Titel(5, w), U("Journal Monat: 3 Jahr: 2010"));
    EXPECT_EQ(ZeitenDruck::Titel(8, w), U("Urlaubsübersicht 2010"));
    EXPECT_EQ(ZeitenDruck::Titel(13, w), U("Zeiten Dienstnehmer 0012 Obermüller-Leitner Maximilian, Monat: 03"));
    EXPECT_EQ(ZeitenDruck::Titel(14, w), U("Teilentgelt Dienstnehmer: 0012 Obermüller-Leitner M"));

    // With all filters empty the title is only the name of the list. Each filter set below adds
    // its part, except the pay type "0", which counts as no filter and leaves no trace.
    EXPECT_EQ(ZeitenDruck::Titel(10, w), U("Journal Kostenträger"));
    w.journalKostentraeger = U("17");
    w.journalDienstnehmer = U("12");
    w.journalLohnart = U("0");
    w.journalVonMonat = U("1");
    w.journalBisMonat = U("3");
    EXPECT_EQ(ZeitenDruck::Titel(10, w), U("Journal Kostenträger 17, Dienstnehmer: 12, von Mon.: 1 - bis Mon.: 3"));
    // A title of 100 characters or more takes no month range.
    const QString vorne = U("Journal Kostenträger 17, Dienstnehmer: ");
    // `vorne` has 39 characters, the number 2, and 59 blanks fill up to exactly 100, where the
    // month range is left out. Trailing blanks count towards the length. Taking one away gives 99,
    // and the range is added again.
    w.journalDienstnehmer = U("12") + QString(100 - vorne.size() - 2, u' ');
    EXPECT_FALSE(ZeitenDruck::Titel(10, w).contains(U("von Mon.")));
    w.journalDienstnehmer.chop(1);
    EXPECT_TRUE(ZeitenDruck::Titel(10, w).endsWith(U(", von Mon.: 1 - bis Mon.: 3")));

    EXPECT_EQ(ZeitenDruck::Titel(11, w), U("Summen Kostenträger"));
    w.summenKostentraeger = U("5");
    w.summenVonMonat = U("2");
    w.summenBisMonat = U("4");
    EXPECT_EQ(ZeitenDruck::Titel(11, w), U("Summen Kostenträger 5, von Monat: 2 - bis Monat: 4"));
}

TEST_F(ZeitenDruckTest, AWindowGridNarrowerThanItsLayoutPrintsTheMissingColumnsEmpty)
{
    vb::FlexGrid g;
    // Three columns are fewer than this layout has, and the heading row 0 stays empty. "Rest" is
    // printed nevertheless, so for this kind of list the headings come from the layout and not
    // from the grid, and cells outside the grid print as empty.
    g.setCols(3);
    g.setRows(2);
    g.setTextMatrix(1, 0, U("15.06.2009"));
    g.setTextMatrix(1, 2, U("25,00"));
    ASSERT_TRUE(ZeitenDruck::UebersichtDrucken(m_dru, 2, Listendruck::FlexGridQuelle(g), U("Urlaube Dienstnehmer: 12")));
    const druck::Seite& s = m_dru.Auftrag().seiten.at(0);
    EXPECT_NE(s.textSuchen(U("25,00")), nullptr);
    EXPECT_NE(s.textSuchen(U("Rest")), nullptr);
}

TEST_F(ZeitenDruckTest, WithoutAPrinterNothingIsStarted)
{
    gDruckername.clear();
    // The answer to the message box has to be queued beforehand, since the message appears during
    // the print call below.
    m_meldungen->antworte(vb::vbOK);
    const Listendruck::Tabelle t(QString(), {U("Nr.\tBezeichnung\t"), U("1\tA\t")});
    EXPECT_FALSE(ZeitenDruck::UebersichtDrucken(m_dru, 12, t, U("Kostenträger")));
    EXPECT_TRUE(m_meldungen->enthaelt(U("keinen Drucker installiert")));
    EXPECT_TRUE(m_dru.Auftrag().seiten.empty());
}

} // namespace
