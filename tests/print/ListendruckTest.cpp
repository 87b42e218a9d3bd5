// Grid printing as a paged table, on the recorded job of the print control: the lists of the
// windows as golden listings (tests/print/erwartet/, see Druckliste.h), the reading of the layout
// text, and the edge cases of headers, rows and page breaks.
#include "Druckliste.h"
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"
#include "print/basDrucker.h"

using druck::Art;
using Listendruck::Tabelle;

namespace {

// Gives the 16 elements of a layout text, empty where a test names none. The empty strings come
// first because v[i] needs an existing element, so indexes run from 0 to 15. An empty element lets
// LayoutLesen fall back to its default, such as 280 for the lower limit.
QStringList sV(std::initializer_list<std::pair<int, QString>> elemente)
{
    QStringList v;
    for (int i = 0; i < 16; ++i)
        v << QString();
    for (const auto& [i, t] : elemente)
        v[i] = t;
    return v;
}

// A list of employees with amounts: name, number, and `betraege` amount columns.
Tabelle personalliste(int zeilen, int betraege, const QString& code = QString())
{
    // Format and heading row grow in the same loop so that their columns stay in step. With two
    // amounts the format becomes "<Name|>Nr.|>Betrag 1|>Betrag 2|", where the closing mark stands
    // for the code column. What is printed as a heading is the text of row 0, "Lohnartbetrag 1",
    // not the name in the format.
    QString format = QStringLiteral("<Name|>Nr.");
    QString kopf = QStringLiteral("Name\tNr.");
    for (int b = 1; b <= betraege; ++b) {
        format += QStringLiteral("|>Betrag %1").arg(b);
        kopf += QStringLiteral("\tLohnartbetrag %1").arg(b);
    }
    QStringList z{kopf + u'\t'};
    for (int r = 1; r <= zeilen; ++r) {
        QString zeile = QStringLiteral("Mustermann %1\t%2").arg(r).arg(100 + r);
        // The amounts can be worked out from row and column: row 3, amount 2 is "32,22", from 3 ×
        // 10 + 2 and 2 × 11. The remainder by 100, padded to two digits, keeps the decimals at two
        // places for larger column numbers.
        for (int b = 1; b <= betraege; ++b)
            zeile += u'\t' + QStringLiteral("%1,%2").arg(r * 10 + b).arg(b * 11 % 100, 2, 10, QChar(u'0'));
        z << zeile + u'\t' + code;
    }
    return Tabelle(format + u'|', z);
}

// The running payroll as the gross and net list prints it (layout 40): name, two amounts, a group
// text, four amounts, a bank text and two amounts.
Tabelle bruttoNettoliste(int zeilen)
{
    // Eleven named columns and an empty code cell make the 12 grid columns that layout 40 is
    // tested with. "Sonstiges" stays blank in the data rows, so an empty amount cell is covered
    // too.
    QStringList z{QStringLiteral("Name\tBrutto\tSV-DN\tGruppe\tLSt\tSonstiges\tAbzüge\tNetto\tBank\tDB\tDZ\t")};
    // The amounts agree with each other. For row 1, SV-DN 361,17 and LSt 201,40 make the
    // deductions 562,57, and 2001,00 less 562,57 leaves the net 1438,43. The arg calls fill the
    // markers in rising order, so their sequence has to match %1 to %8.
    for (int r = 1; r <= zeilen; ++r)
        z << QStringLiteral("Mustermann-Huber %1, Maria Theresia\t%2,00\t%3,17\tAngestellte\t%4,40\t\t%5,57\t%6,43\tRaiffeisenbank Musterstadt\t%7,50\t%8,35\t")
                 .arg(r).arg(2000 + r).arg(360 + r).arg(200 + r).arg(560 + 2 * r).arg(1439 - r).arg(90 + r).arg(8 + r % 3);
    return Tabelle(QStringLiteral("<Name|>Brutto|>SV-DN|<Gruppe|>LSt|>Sonstiges|>Abzüge|>Netto|<Bank|>DB|>DZ|"), z);
}

// Prints grids through Listendruck::Drucken onto the recorded test device and reads the result
// from the job the control keeps. The helpers below look at the job of the last print, so a test
// has to finish with one print before it starts the next.
class ListendruckTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        gOrdner = 3;
        gBetrieb = 2;
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        // A second named firm makes this a folder of several firms; with firm 2 unnamed, the
        // header would fall back to firm 1.
        gFirmenname[2] = QStringLiteral("Muster Handel KG");
        dru = std::make_unique<Drucker>();
    }
    void TearDown() override
    {
        // The control goes before the device it prints on is taken away. The globals are cleared
        // as well, since tests of this fixture switch off the vertical rules and rename firms.
        dru.reset();
        gFirmenname.fill(QString());
        gOhneSenkrechteStriche = 0;
        basDrucker::BetriebsfeldQuelleSetzen({});
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // The page numbers are cleared first, so that seiten holds the counter of this print alone.
    // The status object lives just for the call and passes the numbers on through its callback.
    // The result is false when the print is refused, as on US Letter paper.
    bool drucken(const Listendruck::Rasterquelle& t, const Listendruck::Layout& l)
    {
        seiten.clear();
        Listendruck::Status st;
        st.seite = [this](int s) { seiten.push_back(s); };
        return Listendruck::Drucken(*dru, t, l, st);
    }
    // Prints with a layout text, as a window hands it over. The column count comes from the grid,
    // because LayoutLesen needs it to tell the printed columns from the code column at the end.
    bool neu(const Listendruck::Rasterquelle& t, const QStringList& v) { return drucken(t, Listendruck::LayoutLesen(v, t.Cols())); }
    // Prints with one of the numbered built-in layouts. In auslassen the entry for a column stands
    // one place higher than the column itself: entry 5 leaves out column 4.
    bool eingebaut(const Listendruck::Rasterquelle& t, int nummer, std::array<uint8_t, 21> auslassen = {}, bool sonderfall = false,
                   const QString& titel = QStringLiteral("Liste"))
    {
        return drucken(t, Listendruck::ScrolllisteLayout(nummer, t.Cols(), {titel}, {}, false, auslassen, {}, sonderfall, 0));
    }
    // A reference into the job of the control: what it shows changes with the next print, so
    // values to be compared across two prints have to be read out before.
    const druck::Seite& seite(int i) const { return dru->Auftrag().seiten.at(static_cast<size_t>(i)); }
    int anzahlSeiten() const { return static_cast<int>(dru->Auftrag().seiten.size()); }
    // First checks that no text failed to print, since a listing could match its expected file and
    // still hide a text that was dropped. Both checks run even if the first one fails.
    void golden(const QString& name)
    {
        EXPECT_EQ(dru->NichtGedruckteTexte(), 0) << name.toStdString();
        orvtest::MitErwartetVergleichen(name, orvtest::Auflistung(dru->Auftrag()));
    }
    // Collects the operations whose whole text is equal, in the order they were printed, so
    // front() is the first on the page. "Mustermann 1" does not count "Mustermann 10". The
    // pointers lead into the job and must not be used after another print.
    std::vector<const druck::Operation*> texte(int s, const QString& text) const
    {
        std::vector<const druck::Operation*> v;
        for (const auto& o : seite(s).operationen)
            if (o.art == Art::Text && o.text == text)
                v.push_back(&o);
        return v;
    }

    std::unique_ptr<Drucker> dru;
    std::vector<int> seiten;
};

// ---------------------------------------------------------------- reading the layout text

TEST_F(ListendruckTest, ListsAreItemsEachEndedByTheMarkAndElementNineRoundsHalvesToEven)
{
    EXPECT_EQ(Listendruck::ListeLesen(QStringLiteral("20<35<")), (QStringList{"20", "35"}));
    // Without its closing mark the 35 is dropped, not read as a last item. In the next line two
    // marks in a row give an empty item, which keeps the items after it in their places.
    EXPECT_EQ(Listendruck::ListeLesen(QStringLiteral("20<35")), (QStringList{"20"}));
    EXPECT_EQ(Listendruck::ListeLesen(QStringLiteral("18<<84<")), (QStringList{"18", "", "84"}));
    EXPECT_TRUE(Listendruck::ListeLesen(QString()).isEmpty());
    // 2.5 lies halfway between 2 and 3 and goes to the even 2, while 1.5 goes up to 2 and .5 down
    // to 0, as Visual Basic's CInt rounds. Text that is no number counts as 0.
    struct Fall { const char* text; int abstand; };
    for (const Fall f : {Fall{".5", 0}, Fall{"1", 1}, Fall{"1.5", 2}, Fall{"2.5", 2}, Fall{"x", 0}, Fall{"", 0}})
        EXPECT_EQ(Listendruck::AbstandLesen(QString::fromLatin1(f.text)), f.abstand) << f.text;
}

TEST_F(ListendruckTest, TheLayoutTextGivesColumnsLinesKindsAndPageValues)
{
    const Listendruck::Layout l = Listendruck::LayoutLesen(
        sV({{0, QStringLiteral("Titel<Zweiter Titel<Rest")}, {1, QStringLiteral("18<<84<")}, {2, QStringLiteral("83<0<154")},
            {3, QStringLiteral("0<2-40<1x22<")}, {4, QStringLiteral("2")}, {5, QStringLiteral("1")}, {6, QStringLiteral("13")},
            {7, QStringLiteral("150")}, {8, QStringLiteral("1")}, {10, QStringLiteral("0.5")}, {12, QStringLiteral("3")},
            {13, QStringLiteral("8")}}),
        5);
    // With marks in the text, the first two ended items become the two titles and "Rest" is
    // dropped. A title without a mark, such as "Leer" further down, is still taken whole.
    EXPECT_EQ(l.titel, QStringLiteral("Titel"));
    EXPECT_EQ(l.titel2, QStringLiteral("Zweiter Titel"));
    // Five grid columns give four printed ones, as the last is the code column. Element 1 holds
    // three items for them, so the fourth column is the case of a missing item.
    ASSERT_EQ(l.spalten.size(), 4u);
    EXPECT_EQ(l.spalten[0].x, 18);
    EXPECT_TRUE(l.spalten[1].verborgen);  // an empty item hides the column
    EXPECT_EQ(l.spalten[2].x, 84);
    EXPECT_FALSE(l.spalten[3].verborgen);  // no item: printed at x 0
    EXPECT_EQ(l.spalten[3].x, 0);
    EXPECT_EQ(l.linien, (std::vector<double>{83, 0}));  // "154" lacks its "<"
    // An item of element 3 is the kind, one separating character and the width: "2-40" is kind 2
    // with 40 mm and "1x22" kind 1 with 22 mm. The separator may differ, as "-" and "x" show here.
    EXPECT_EQ(l.spalten[1].art, 2);
    EXPECT_EQ(l.spalten[1].breite, 40);
    EXPECT_EQ(l.spalten[2].art, 1);
    EXPECT_EQ(l.spalten[2].breite, 22);
    // Element 4 decides between portrait "1", landscape "2" and printing without page breaks "3",
    // which stays portrait as the second layout shows. Element 5 "1" takes the folder line away.
    EXPECT_TRUE(l.quer);
    EXPECT_FALSE(l.ordnerzeile);
    EXPECT_EQ(l.zeilenSchrift, 10);  // 13 is outside 6 to 12
    EXPECT_EQ(l.unten, 150);
    EXPECT_FALSE(l.rahmenUndLinien);
    EXPECT_EQ(l.trennlinie, 0.5);
    EXPECT_EQ(l.betrieb, 3);
    EXPECT_EQ(l.titelSchrift, 8);
    // With just element 4 given, the other values show their defaults: lower limit 280, frame and
    // lines on, and a title of 12 points.
    const Listendruck::Layout leer = Listendruck::LayoutLesen(sV({{4, QStringLiteral("3")}}), 3);
    EXPECT_TRUE(leer.ohneUmbruch);
    EXPECT_FALSE(leer.quer);
    EXPECT_EQ(leer.unten, 280);
    EXPECT_TRUE(leer.rahmenUndLinien);
    EXPECT_EQ(leer.titelSchrift, 12);
}

TEST_F(ListendruckTest, TheBuiltInLayoutsByNumber)
{
    // One row of expected values for a layout number and a column count. x0 and xLetzte are the
    // positions of the first and last printed column, label the x of the carry label, and von and
    // bis the ends of the carry rule.
    struct Fall {
        int nummer;
        int cols;       // grid columns, the code column included
        bool quer;
        int schrift;
        double rechts;
        double x0, xLetzte;
        size_t linien;
        bool uebertrag;
        double label;
        bool alle;
        double von, bis;
    };
    // The last x of layout 42 follows from its step: with 12 printed columns 70 + 10 × 16 = 230.
    // With 6, 8 and 9 columns the steps lead back to the same column 1 at 90: 190 − 4 × 25, 216 −
    // 6 × 21 and 251 − 7 × 23.
    const Fall faelle[] = {
        {1, 12, false, 10, 198, 19, 185, 10, false, 0, true, 0, 0},
        {3, 6, false, 10, 198, 17, 162, 4, true, 85, true, 141, 161},
        {6, 3, false, 10, 198, 20, 32, 1, false, 0, true, 0, 0},
        {25, 7, false, 10, 198, 18, 170, 5, false, 0, true, 0, 0},
        {29, 13, true, 10, 283, 17, 282, 11, false, 0, true, 150, 283},
        {30, 6, false, 10, 198, 20, 186, 4, true, 20, true, 101, 185},
        {31, 5, false, 10, 198, 19, 186, 3, true, 19, true, 125, 185},
        {32, 15, true, 8, 290, 17, 289, 13, true, 17, true, 61, 271},
        {40, 12, true, 10, 283, 17, 282, 10, true, 17, true, 66, 283},
        {41, 11, true, 10, 283, 17, 282, 9, true, 17, true, 58, 283},
        {43, 9, false, 10, 198, 18, 196, 7, true, 18, true, 71, 198},
        {44, 8, false, 10, 198, 18, 196, 3, false, 0, true, 68, 196},
        {53, 4, false, 10, 198, 18, 190, 2, true, 18, false, 0, 0},
        {42, 7, false, 9, 198, 19, 190, 6, true, 19, true, 64, 198},    // 6 printed: step 25
        {42, 9, false, 9, 198, 19, 216, 8, true, 19, true, 68, 198},    // 8 printed: step 21, still portrait
        {42, 10, true, 9, 283, 19, 251, 9, true, 19, true, 66, 283},    // 9 printed: step 23, landscape
        {42, 13, true, 8, 283, 19, 230, 12, false, 19, true, 53, 283},  // 12 printed: step 16, column 1 at 70
        {99, 4, false, 10, 198, 0, 0, 0, false, 0, true, 0, 0},         // no such layout: every column at x 0
    };
    for (const Fall& f : faelle) {
        const Listendruck::Layout l = Listendruck::EingebautesLayout(f.nummer, f.cols, {}, false);
        const std::string name = "layout " + std::to_string(f.nummer) + " with " + std::to_string(f.cols) + " columns";
        EXPECT_EQ(l.quer, f.quer) << name;
        EXPECT_EQ(l.zeilenSchrift, f.schrift) << name;
        EXPECT_EQ(l.rechts, f.rechts) << name;
        // Asserted, because front() and back() below need at least one column. The code column is
        // not among the printed ones, hence the count less one.
        ASSERT_EQ(l.spalten.size(), static_cast<size_t>(f.cols - 1)) << name;
        EXPECT_EQ(l.spalten.front().x, f.x0) << name;
        EXPECT_EQ(l.spalten.back().x, f.xLetzte) << name;
        EXPECT_EQ(l.linien.size(), f.linien) << name;
        // The flag and the label position are independent. Layout 42 with 12 printed columns keeps
        // its label x of 19 although the flag is off, so a label position does not tell whether
        // carry lines are printed.
        EXPECT_EQ(l.uebertrag, f.uebertrag) << name;
        EXPECT_EQ(l.uebertragX, f.label) << name;
        EXPECT_EQ(l.alleZeilenSummieren, f.alle) << name;
        EXPECT_EQ(l.regelVon, f.von) << name;
        EXPECT_EQ(l.regelBis, f.bis) << name;
    }
}

TEST_F(ListendruckTest, LayoutsThirtyToThirtyTwoWithoutTheColumnAfterTheirSumsMoveRight)
{
    // The expected state after one column is left out. Compared with the full layouts above, the
    // carry rule of layout 30 moves from 101–185 to 113–198 and that of layout 31 from 125–185 to
    // 137–198. schnitt0 is the cut width of the first column, 0 for no cut.
    struct Fall { int nummer; int cols; int ausgelassen; std::vector<double> x; std::vector<double> linien; double von, bis, schnitt0; };
    const Fall faelle[] = {
        {30, 6, 4, {20, 141, 168, 196, 0}, {113, 142, 169}, 113, 198, 0},
        {31, 5, 3, {19, 166, 196, 0}, {137, 167}, 137, 198, 100},
    };
    for (const Fall& f : faelle) {
        std::array<uint8_t, 21> auslassen{};
        // The entry is one higher than the column: for layout 30 column 4 is left out through
        // entry 5. The hidden column is checked below under its own number without the shift.
        auslassen[static_cast<size_t>(f.ausgelassen + 1)] = 1;
        const Listendruck::Layout l = Listendruck::EingebautesLayout(f.nummer, f.cols, auslassen, false);
        std::vector<double> x;
        for (const auto& s : l.spalten)
            x.push_back(s.x);
        EXPECT_EQ(x, f.x) << f.nummer;
        EXPECT_TRUE(l.spalten[static_cast<size_t>(f.ausgelassen)].verborgen) << f.nummer;
        EXPECT_EQ(l.linien, f.linien) << f.nummer;
        EXPECT_EQ(l.regelVon, f.von) << f.nummer;
        EXPECT_EQ(l.regelBis, f.bis) << f.nummer;
        EXPECT_EQ(l.spalten[0].breite, f.schnitt0) << f.nummer;
    }
    std::array<uint8_t, 21> ohne13{};
    // Entry 13 stands for column 12 by the same shift, and it is column 12 whose x is 0 below. The
    // column before it ends up at 282, and the name in column 0 is cut to 61 to make room.
    ohne13[13] = 1;
    const Listendruck::Layout l32 = Listendruck::EingebautesLayout(32, 15, ohne13, false);
    EXPECT_EQ(l32.spalten[0].breite, 61);
    EXPECT_EQ(l32.spalten[12].x, 0);
    EXPECT_EQ(l32.spalten[11].x, 282);
    EXPECT_EQ(l32.regelVon, 79);
    EXPECT_EQ(l32.regelBis, 269);
    // In the special case of the bases lists the carry lines have no label and sum flagged rows only.
    const Listendruck::Layout sonder = Listendruck::EingebautesLayout(31, 5, {}, true);
    // Without the special case layout 31 puts its label at x 19 and sums all rows, as the table of
    // the built-in layouts shows. Here the carry lines stay on while both of these change.
    EXPECT_TRUE(sonder.uebertrag);
    EXPECT_EQ(sonder.uebertragX, 0);
    EXPECT_FALSE(sonder.alleZeilenSummieren);
}

// ---------------------------------------------------------------- golden lists

TEST_F(ListendruckTest, TheFolderList)
{
    const Tabelle t(QStringLiteral("^Nr.|<Bezeichnung|"),
                    {QStringLiteral("Nr.\tBezeichnung\t"), QStringLiteral("1\tLohn 2010\t"),
                     QStringLiteral("2\tBaugesellschaft Musterbau\t"), QStringLiteral("3\tMuster Handel KG\t")});
    ASSERT_TRUE(neu(t, sV({{0, QStringLiteral("Ordner Liste aus Arbeitsverzeichnis: /home/orv/Lohn/")},
                           {1, QStringLiteral("20<35<")}, {2, QStringLiteral("30<")}, {4, QStringLiteral("1")},
                           {5, QStringLiteral("1")}})));
    // Compares the whole page with erwartet/Ordnerliste.txt: kind, position, font and text of each
    // drawing operation. A deliberate shift of a column therefore needs the file written anew.
    golden(QStringLiteral("Ordnerliste"));
    EXPECT_TRUE(seite(0).textSuchen(QStringLiteral("Ordner: ")) == nullptr);  // element 5 "1": no folder line
}

TEST_F(ListendruckTest, TheReRollList)
{
    QStringList z{QStringLiteral("Monat\tBemessung\tLSt. bisher\tLSt. neu\tDifferenz\tSumme\t")};
    // December alone has the row code 01000, which prints the row in bold; the other months have
    // an empty code. The difference agrees with its two columns: for January 301,50 less 291,10 is
    // 10,40.
    for (int m = 1; m <= 12; ++m)
        z << QStringLiteral("%1/2010\t%2,00\t%3,50\t%4,10\t%5,40\t%6,40\t%7")
                 .arg(m, 2, 10, QChar(u'0')).arg(2000 + m * 10).arg(300 + m).arg(290 + m).arg(10).arg(m * 10)
                 .arg(m == 12 ? QStringLiteral("01000") : QString());
    const Tabelle t(QStringLiteral("<Monat|>Bemessung|>LSt. bisher|>LSt. neu|>Differenz|>Summe|"), z);
    ASSERT_TRUE(neu(t, sV({{0, QStringLiteral("Lst-Aufrollung im Monat 03/2010 DNNr. 101 Mustermann Maria")},
                           {1, QStringLiteral("20<70<100<140<170<190<")}, {4, QStringLiteral("1")}})));
    golden(QStringLiteral("Aufrollung"));
}

TEST_F(ListendruckTest, TheMunicipalListWithHiddenColumnsSpacingAndRowLines)
{
    QStringList z{QStringLiteral("Nr.\tintern\tName\tBemessung\tKommSt.\tWochen\tx\tU-Bahn\tSumme\tLehrl.\tcode\t")};
    // The figures belong together: in row 1 the tax is 60,00 on a base of 2000,00, and with the
    // 2,88 beside it the sum is 62,88. "verdeckt" and "nie" stand in the two columns that must not
    // appear.
    for (int r = 1; r <= 6; ++r)
        z << QStringLiteral("%1\tverdeckt\tMustermann %1\t%2,00\t%3,00\t4\t\t2,88\t%4,88\t0\tnie\t").arg(r).arg(2000 * r).arg(60 * r).arg(60 * r + 2);
    const Tabelle t(QStringLiteral("<Nr.|<intern|<Name|>Bemessung|>KommSt.|>Wochen|<x|>U-Bahn|>Summe|>Lehrl.|<code|"), z);
    // Element 1 has eleven items for the eleven printed columns. The second and the last are
    // empty, from the double marks after 18 and 281, and hide "intern" and "code". Element 9 ".5"
    // rounds to 0 and adds no space, while element 10 asks for a line under the rows.
    ASSERT_TRUE(neu(t, sV({{0, QStringLiteral("Kommunalsteuer und U-Bahn-Abgabe Monat: 03/2010")},
                           {1, QStringLiteral("18<<84<153<177<204<208<238<258<281<<")},
                           {2, QStringLiteral("83<125<154<178<205<216<239<259<<")}, {4, QStringLiteral("2")},
                           {6, QStringLiteral("8")}, {9, QStringLiteral(".5")}, {10, QStringLiteral("1")},
                           {12, QStringLiteral("2")}})));
    golden(QStringLiteral("Kommunalsteuer"));
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("verdeckt")), nullptr);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("nie")), nullptr);
    // Element 12 names firm 2, and the header line then carries "Betrieb: 2". Without that element
    // the same firm is printed as "Ordner: 3, Muster Handel KG", as the list of a heading alone
    // shows.
    EXPECT_NE(seite(0).textSuchen(QStringLiteral("Ordner: 3, Betrieb: 2, Muster Handel KG")), nullptr);
}

TEST_F(ListendruckTest, LayoutFortyOverThreePagesCarriesItsSums)
{
    ASSERT_TRUE(eingebaut(bruttoNettoliste(100), 40));
    golden(QStringLiteral("Layout40"));
    ASSERT_EQ(anzahlSeiten(), 3);
    EXPECT_EQ(texte(0, QStringLiteral("Übertrag:")).size(), 1u);  // closing page 1
    EXPECT_EQ(texte(1, QStringLiteral("Übertrag:")).size(), 2u);  // opening and closing page 2
    EXPECT_EQ(texte(2, QStringLiteral("Übertrag:")).size(), 1u);  // opening page 3, no carry at the end
    // The carried sum of column 1 is the sum of the rows above it: the closing line of page 1 and
    // the opening line of page 2 show the same text.
    const auto* schluss = texte(0, QStringLiteral("Übertrag:")).front();
    // Page 2 has two carry lines. texte keeps the order of printing, so front() is the opening
    // one.
    const auto* beginn = texte(1, QStringLiteral("Übertrag:")).front();
    QString summeSchluss, summeBeginn;
    // The sums have no mark of their own in the job. They are found as the texts at the same
    // height as the label, and joined with "|" so that neither their number nor their order can
    // differ unnoticed.
    for (const auto& o : seite(0).operationen)
        if (o.art == Art::Text && std::abs(o.p1.y() - schluss->p1.y()) < 1e-6 && o.text != QStringLiteral("Übertrag:"))
            summeSchluss += o.text + u'|';
    for (const auto& o : seite(1).operationen)
        if (o.art == Art::Text && std::abs(o.p1.y() - beginn->p1.y()) < 1e-6 && o.text != QStringLiteral("Übertrag:"))
            summeBeginn += o.text + u'|';
    // Two empty strings would compare equal, so this makes sure that sums were found at all before
    // the two lines are compared.
    EXPECT_FALSE(summeSchluss.isEmpty());
    EXPECT_EQ(summeSchluss, summeBeginn);
}

TEST_F(ListendruckTest, LayoutFortyTwoWithSixAndWithTwelveColumns)
{
    // Name, number and four amounts are six printed columns, which layout 42 sets in portrait with
    // 9 points. The ten amounts further down make twelve, which turns the sheet to landscape, 297
    // mm wide, with 8 points.
    Tabelle sechs = personalliste(5, 4);
    ASSERT_TRUE(eingebaut(sechs, 42));
    golden(QStringLiteral("Layout42_6"));
    EXPECT_NEAR(dru->PageWidth(), 210, 1e-4);
    ASSERT_EQ(texte(0, QStringLiteral("Lohnartbetrag 1")).size(), 1u);  // 15 characters kept
    EXPECT_EQ(texte(0, QStringLiteral("Lohnartbetrag 1")).front()->schrift.punkte, 9);

    Tabelle zwoelf = personalliste(5, 10);
    ASSERT_TRUE(eingebaut(zwoelf, 42));
    golden(QStringLiteral("Layout42_12"));
    EXPECT_NEAR(dru->PageWidth(), 297, 1e-4);
    // Cut to 9 characters, the headings "Lohnartbetrag 1" to "Lohnartbetrag 10" become the same
    // text, so ten equal ones are expected.
    EXPECT_EQ(texte(0, QStringLiteral("Lohnartbe")).size(), 10u);  // headings cut to 9 characters
    EXPECT_TRUE(texte(0, QStringLiteral("Übertrag:")).empty());
    EXPECT_EQ(texte(0, QStringLiteral("Lohnartbe")).front()->schrift.punkte, 8);
}

TEST_F(ListendruckTest, LayoutFortyTwoPrintsItsTotalRowBoldAndLeavesItOutOfTheCarriedSums)
{
    QStringList z{QStringLiteral("Name\tNr.\tLohnart 1\tLohnart 2\t")};
    // Row 10 is the total row. Its code cell is empty, so the bold print checked below comes from
    // the layout and not from a row code. Its 1.000,00 and 2.000,00 would stand out in the carried
    // sums if they were added.
    for (int r = 1; r <= 80; ++r)
        z << (r == 10 ? QStringLiteral("Summen:\t\t1.000,00\t2.000,00\t")
                      : QStringLiteral("Mustermann %1\t%2\t%3,11\t1,00\t").arg(r).arg(100 + r).arg(r * 10 + 1));
    ASSERT_TRUE(eingebaut(Tabelle(QStringLiteral("<Name|>Nr.|>Lohnart 1|>Lohnart 2|"), z), 42));
    ASSERT_GE(anzahlSeiten(), 2);
    const auto* summen = seite(0).textSuchen(QStringLiteral("Summen:"));
    ASSERT_NE(summen, nullptr);
    EXPECT_TRUE(summen->schrift.fett);
    int letzte = 0;
    // Finds the highest row number printed on page 1. Where the page ends is thus read from the
    // job, and the expected sum stays right if the row height changes.
    for (int r = 1; r <= 80; ++r)
        if (seite(0).textSuchen(QStringLiteral("Mustermann %1").arg(r)) && r > letzte)
            letzte = r;
    double summe = 0;
    for (int r = 1; r <= letzte; ++r)
        if (r != 10)
            summe += r * 10 + 1.11;
    const auto* uebertrag = texte(0, QStringLiteral("Übertrag:")).front();
    QStringList zeile;
    for (const auto& o : seite(0).operationen)
        if (o.art == Art::Text && std::abs(o.p1.y() - uebertrag->p1.y()) < 1e-6)
            zeile << o.text;
    // The second amount is 1,00 in each row of an employee, so its sum is the number of rows less
    // the total row. The number column has no sum: the line consists of the label and two amounts.
    EXPECT_EQ(zeile, (QStringList{"Übertrag:", basLohn::BetragFormatieren(summe), basLohn::BetragFormatieren(double(letzte - 1))}));
}

TEST_F(ListendruckTest, LayoutTwentyFiveRenamesColumnFiveAndHasNoFolderLine)
{
    QStringList z{QStringLiteral("Name\tVSNR\tGruppe\tMeldung\tAnmerkung\tKasse\t")};
    for (int r = 1; r <= 4; ++r)
        z << QStringLiteral("Mustermann Maria Theresia Anna %1\t1234010180\tA2\tAnmeldung zur Pflichtversicherung\tohne\tWGKK\t").arg(r);
    ASSERT_TRUE(eingebaut(Tabelle(QStringLiteral("<Name|<VSNR|<Gruppe|<Meldung|<Anmerkung|<Kasse|"), z), 25));
    golden(QStringLiteral("Layout25"));
    // The grid names its column 5 "Kasse"; the layout prints its own heading in that place. The
    // folder line is missing although folder and firm are set, since layout 25 goes without it.
    EXPECT_EQ(texte(0, QStringLiteral("KrK./Kto.Nr.")).size(), 1u);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Ordner:")), nullptr);
}

TEST_F(ListendruckTest, LayoutThirtyInTheSpecialCaseSumsOnlyFlaggedRowsWithoutLabel)
{
    QStringList z{QStringLiteral("Monat\tDB\tDZ\tLohnsteuer\tx\t")};
    // Even rows have the code 00010 and odd rows 00000, so half of the 70 rows count for the
    // carried sums. The month runs m % 12 + 1, from 02 for row 1 to 01 for row 12, so it stays
    // between 01 and 12.
    for (int m = 1; m <= 70; ++m)
        z << QStringLiteral("%1/2010\t100,00\t10,00\t1,00\t\t%2").arg(m % 12 + 1, 2, 10, QChar(u'0'))
                 .arg(m % 2 == 0 ? QStringLiteral("00010") : QStringLiteral("00000"));
    const Tabelle t(QStringLiteral("<Monat|>DB|>DZ|>Lohnsteuer|<x|"), z);
    ASSERT_TRUE(eingebaut(t, 30, {}, true));
    golden(QStringLiteral("Layout30_Sonderfall"));
    ASSERT_EQ(anzahlSeiten(), 2);
    // The missing label does not mean missing carry lines: in the special case the layout keeps
    // its carry on and merely has no label position. The sums themselves are checked by the golden
    // file.
    EXPECT_TRUE(texte(0, QStringLiteral("Übertrag:")).empty());
}

// ---------------------------------------------------------------- edge cases

TEST_F(ListendruckTest, AGridOfItsHeadingAloneGivesOnePageWithHeaderFrameAndBand)
{
    const Tabelle t(QStringLiteral("<Nr.|<Name|"), {QStringLiteral("Nr.\tName\t")});
    ASSERT_TRUE(neu(t, sV({{0, QStringLiteral("Leer")}, {1, QStringLiteral("20<40<")}, {2, QStringLiteral("35<")}})));
    ASSERT_EQ(anzahlSeiten(), 1);
    // Also fixes the order of printing: title, folder line, then the headings. The firm is that of
    // gBetrieb, as no element 12 is given.
    EXPECT_EQ(seite(0).texte(), (QStringList{"Leer", "Ordner: 3, Muster Handel KG", "Nr.", "Name"}));
    EXPECT_EQ(seite(0).anzahl(Art::Rahmen), 2);  // the frame and the heading band
    EXPECT_EQ(seite(0).anzahl(Art::Linie), 2);   // under the band, and the one column line
}

TEST_F(ListendruckTest, AColumnWithoutItsMarkIsPrintedAtXZero)
{
    const Tabelle t(QStringLiteral("<Nr.|<Name|"), {QStringLiteral("Nr.\tName\t"), QStringLiteral("7\tMaria\t")});
    // The second item lacks its mark and is dropped, so the column counts as one without an item
    // and prints at x 0. With the mark, below, the same 35 is used.
    ASSERT_TRUE(neu(t, sV({{1, QStringLiteral("20<35")}})));
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Maria"))->p1.x(), 0);
    ASSERT_TRUE(neu(t, sV({{1, QStringLiteral("20<35<")}})));
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Maria"))->p1.x(), 35);
    // An item of 0 hides the column together with its heading, whereas a missing item prints it at
    // x 0. The two cases look alike in the resulting position and must be kept apart when the
    // layout is read.
    ASSERT_TRUE(neu(t, sV({{1, QStringLiteral("20<0<")}})));
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Maria")), nullptr);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Name")), nullptr);  // heading too
}

TEST_F(ListendruckTest, TheLastRowStaysOnThePageOfTheRowBeforeItEvenBelowTheLimit)
{
    // Find the number of rows at which the next-to-last row passes the limit.
    for (int zeilen = 50; zeilen < 90; ++zeilen) {
        ASSERT_TRUE(neu(personalliste(zeilen, 1), sV({{1, QStringLiteral("20<40<100<")}, {4, QStringLiteral("1")}})));
        // Two pages before the wanted case has turned up end the search, and the test then fails
        // at the bottom.
        if (anzahlSeiten() > 1)
            break;
        const auto* letzte = seite(0).textSuchen(QStringLiteral("Mustermann %1").arg(zeilen));
        ASSERT_NE(letzte, nullptr);
        // 280 is the default lower limit of a layout text. A last row lower than 272 on the one
        // page of the list is the case looked for; the test then checks that nothing was dropped
        // and ends.
        if (letzte->p1.y() > 280 - 8) {
            EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
            return;  // printed below the limit on the same page
        }
    }
    FAIL() << "no list ended below the limit on one page";
}

TEST_F(ListendruckTest, ElementFourThreePrintsWithoutPageBreaks)
{
    ASSERT_TRUE(neu(personalliste(80, 1), sV({{1, QStringLiteral("20<40<100<")}, {4, QStringLiteral("3")}})));
    EXPECT_EQ(anzahlSeiten(), 1);
    ASSERT_TRUE(neu(personalliste(80, 1), sV({{1, QStringLiteral("20<40<100<")}, {4, QStringLiteral("1")}})));
    EXPECT_EQ(anzahlSeiten(), 2);
    // drucken clears the numbers before a print, so these belong to the second print alone and not
    // to the one without page breaks.
    EXPECT_EQ(seiten, (std::vector<int>{1, 2}));  // the status window's page counter
}

TEST_F(ListendruckTest, RowCodesSetTheFontStyle)
{
    // The codes work in two ways. 01000 and 02000 style their own row, bold and italic. 03000
    // switches bold on for the rows after it too: row 5 has no code and stays bold, row 6 with its
    // shorter code as well. The 01000 of row 7 is still bold and ends it, so row 8 is normal.
    const Tabelle t(QStringLiteral("<Nr.|<Name|"),
                    {QStringLiteral("Nr.\tName\t"), QStringLiteral("1\tfett\t01000"), QStringLiteral("2\tnormal\t"),
                     QStringLiteral("3\tkursiv\t02000"), QStringLiteral("4\tstets fett\t03000"),
                     QStringLiteral("5\tweiter fett\t"), QStringLiteral("6\tlang\t0300"), QStringLiteral("7\tEnde fett\t01000"),
                     QStringLiteral("8\tnormal2\t")});
    ASSERT_TRUE(neu(t, sV({{1, QStringLiteral("20<40<")}})));
    struct Fall { const char* text; bool fett; bool kursiv; };
    const Fall faelle[] = {{"fett", true, false},        {"normal", false, false},   {"kursiv", false, true},
                           {"stets fett", true, false},  {"weiter fett", true, false}, {"lang", true, false},
                           {"Ende fett", true, false},   {"normal2", false, false}};
    for (const Fall& f : faelle) {
        const auto* o = seite(0).textSuchen(QString::fromUtf8(f.text));
        ASSERT_NE(o, nullptr) << f.text;
        EXPECT_EQ(o->schrift.fett, f.fett) << f.text;
        EXPECT_EQ(o->schrift.kursiv, f.kursiv) << f.text;
    }
}

TEST_F(ListendruckTest, WithoutVerticalRulesNeitherFrameNorLinesButALineWhereTheFrameBegins)
{
    gOhneSenkrechteStriche = 1;
    // Element 2 asks for two column lines, at 35 and 90. The global switch outranks it: no
    // vertical line may appear.
    ASSERT_TRUE(neu(personalliste(3, 1), sV({{1, QStringLiteral("20<40<100<")}, {2, QStringLiteral("35<90<")}})));
    EXPECT_EQ(seite(0).anzahl(Art::Rahmen), 1);  // only the heading band
    int senkrecht = 0, waagrecht = 0;
    // A line whose two ends share the same x is vertical; the others are counted as horizontal.
    for (const auto& o : seite(0).operationen)
        if (o.art == Art::Linie)
            (o.p1.x() == o.p2.x() ? senkrecht : waagrecht)++;
    EXPECT_EQ(senkrecht, 0);
    EXPECT_EQ(waagrecht, 2);  // where the frame would begin, and under the band
}

TEST_F(ListendruckTest, SpacingAndRowLinesOfElementsNineAndTen)
{
    // Prints a list of two rows with the given layout and returns the distance between them. Each
    // call replaces the job, so what is read from seite(0) afterwards belongs to the latest call.
    auto abstand = [this](const QStringList& v) {
        EXPECT_TRUE(neu(personalliste(2, 1), v));
        return seite(0).textSuchen(QStringLiteral("Mustermann 2"))->p1.y() - seite(0).textSuchen(QStringLiteral("Mustermann 1"))->p1.y();
    };
    const double ohne = abstand(sV({{1, QStringLiteral("20<40<100<")}}));
    // ".5" rounds to 0 and leaves the distance unchanged. "1" in the next line adds 2 mm, and
    // element 10 further down adds 1 mm for its line.
    EXPECT_NEAR(abstand(sV({{1, QStringLiteral("20<40<100<")}, {9, QStringLiteral(".5")}})), ohne, 1e-9);
    EXPECT_NEAR(abstand(sV({{1, QStringLiteral("20<40<100<")}, {9, QStringLiteral("1")}})), ohne + 2, 1e-9);
    // Has to be read here, before the next call of abstand replaces the job. That job has wider
    // spacing but no row lines, so it serves as the count without them.
    const int linienOhne = seite(0).anzahl(Art::Linie);
    EXPECT_NEAR(abstand(sV({{1, QStringLiteral("20<40<100<")}, {10, QStringLiteral("1")}})), ohne + 1, 1e-9);
    EXPECT_EQ(seite(0).anzahl(Art::Linie), linienOhne + 2);  // a line under each of the two rows
}

TEST_F(ListendruckTest, PagesFromTheSecondShowTheirNumber)
{
    ASSERT_TRUE(neu(personalliste(160, 1), sV({{0, QStringLiteral("Lange Liste")}, {1, QStringLiteral("20<40<100<")}})));
    ASSERT_EQ(anzahlSeiten(), 3);
    // Page 1 bears no number. The two pages after it show theirs at x 165 and repeat the title
    // once.
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Seite:")), nullptr);
    for (int s = 1; s < 3; ++s) {
        const auto* o = seite(s).textSuchen(QStringLiteral("Seite: %1").arg(s + 1));
        ASSERT_NE(o, nullptr) << s;
        EXPECT_EQ(o->p1.x(), 165);
        EXPECT_EQ(texte(s, QStringLiteral("Lange Liste")).size(), 1u);
    }
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
}

TEST_F(ListendruckTest, KindOneCutsAtTheWidthAndKindTwoWrapsAtWholeWordsEachPieceOnANewLine)
{
    // The second row has empty cells in the first two columns and an 8 in the third, so that the
    // start of the row after a wrapped cell can be measured. The long cell holds CR LF breaks, two
    // of them in a row for an empty piece.
    const Tabelle t(QStringLiteral("<Text|<Anmerkung|<Nr.|"),
                    {QStringLiteral("Text\tAnmerkung\tNr.\t"),
                     QStringLiteral("Lohnverrechnung für Angestellte und Arbeiter\t"
                                    "erste Zeile der Anmerkung die umbricht\r\nzweites Stück\r\n\r\nnach Leerzeile\t7\t"),
                     QStringLiteral("\t\t8\t")});
    // Column 0 is of kind 1 and cut at 30 mm, column 1 of kind 2 and wrapped at 40 mm. Column 2
    // has no item and prints as it is.
    ASSERT_TRUE(neu(t, sV({{1, QStringLiteral("20<60<150<")}, {3, QStringLiteral("1-30<2-40<")}})));
    const druck::Seite& s = seite(0);
    const auto* schnitt = s.textSuchen(QStringLiteral("Lohnverrechnung"));
    ASSERT_NE(schnitt, nullptr);
    EXPECT_LE(schnitt->breite, 30 + 1e-6);
    // The cut must give what TextMoeglich of the control finds for the same text and width, so the
    // expected text does not depend on the metrics of the installed font.
    EXPECT_EQ(schnitt->text, dru->TextMoeglich(QStringLiteral("Lohnverrechnung für Angestellte und Arbeiter"), 30, false));
    // The wrapped cell: whole words within 40 mm, each CR LF piece on a line of its own, an empty
    // piece a line of its own.
    QStringList teile;
    std::vector<double> ys;
    // The pieces are recognised by the x 60 of their column. Its heading stands at the same x, and
    // the condition y > 30 keeps it out.
    for (const auto& o : s.operationen)
        if (o.art == Art::Text && o.p1.x() == 60 && o.p1.y() > 30) {
            teile << o.text;
            ys.push_back(o.p1.y());
            EXPECT_LE(o.breite, 40 + 1e-6) << o.text.toStdString();
        }
    // At least four: the first piece is too long for 40 mm and takes two lines or more, and the
    // two other pieces with text take one each. The blank piece leaves no text in the job.
    ASSERT_GE(teile.size(), 4);
    EXPECT_TRUE(teile.front().startsWith(QStringLiteral("erste Zeile")));
    EXPECT_EQ(teile.join(u' ').simplified(),
              QStringLiteral("erste Zeile der Anmerkung die umbricht zweites Stück nach Leerzeile"));
    // The line height is taken from the first two lines, which both belong to the wrapped first
    // piece and so have no blank line between them.
    const double h = ys[1] - ys[0];
    EXPECT_GT(h, 3);
    EXPECT_NEAR(ys.back() - ys[ys.size() - 2], 2 * h, 1e-6);  // the blank line before "nach Leerzeile"
    // The following column of the row stands at the y reached by the wrapped cell.
    EXPECT_NEAR(s.textSuchen(QStringLiteral("7"))->p1.y(), ys.back(), 1e-6);
    // The next row starts below it; empty cells of kind 1 and 2 print nothing.
    EXPECT_NEAR(s.textSuchen(QStringLiteral("8"))->p1.y(), ys.back() + h, 1e-6);
}

TEST_F(ListendruckTest, OfMoreThanTwentyColumnsTheFirstTwentyPrintAndAShortFormatPrintsTheRestLeft)
{
    // The x positions are 10 + 8 × c, so column 5 stands at 50 and column 19, the last that
    // prints, at 162. Landscape, element 4 "2", leaves room for them.
    QString kopf, zeile, x;
    for (int c = 0; c < 22; ++c) {
        kopf += QStringLiteral("K%1\t").arg(c);
        zeile += QStringLiteral("Z%1\t").arg(c);
        x += QStringLiteral("%1<").arg(10 + c * 8);
    }
    const Tabelle t(QStringLiteral(">K0|"), {kopf, zeile});
    // The format names a single column, but the rows hold 22 texts and an empty code cell behind
    // the last tab. The column count follows the rows, giving 23.
    ASSERT_EQ(t.Cols(), 23);
    ASSERT_TRUE(neu(t, sV({{1, x}, {4, QStringLiteral("2")}})));
    EXPECT_NE(seite(0).textSuchen(QStringLiteral("Z19")), nullptr);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Z20")), nullptr);
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Z21")), nullptr);
    const auto* z0 = seite(0).textSuchen(QStringLiteral("Z0"));
    // For a right-aligned column the given x is the right edge, so start and width together make
    // 10. In a left-aligned column, such as column 5 below, the x is where the text starts.
    EXPECT_NEAR(z0->p1.x() + z0->breite, 10, 1e-6);          // ">" of the one entry: right-aligned
    EXPECT_EQ(seite(0).textSuchen(QStringLiteral("Z5"))->p1.x(), 50);  // no entry: left-aligned
}

TEST_F(ListendruckTest, AUsLetterSheetIsRefusedWithThePaperMessage)
{
    // The A4 device of SetUp is taken away first, so that the name in gDruckername leads to the
    // Letter sheet.
    druck::Druckgeraete::TestgeraeteAbmelden();
    orvtest::listendruckerAnmelden(1);  // US Letter: 279.4 mm high
    EXPECT_FALSE(neu(personalliste(3, 1), sV({{1, QStringLiteral("20<40<100<")}})));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Papiergrößeneinstellung unrichtig. Bitte stellen Sie die richtige Papiergröße ein!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    // Ende reports success even after a refusal, so its result does not tell whether something was
    // printed; the number of jobs sent does.
    EXPECT_TRUE(dru->Ende());
    EXPECT_EQ(dru->GesendeteAuftraege(), 0);  // the job was cancelled
}

TEST_F(ListendruckTest, TheFirmOfTheHeader)
{
    // weitere says whether firm 2 has a name, firma21 is the name stored for the enterprise as a
    // whole, and erwartet is the firm number the header should use.
    struct Fall { const char* name; int layoutBetrieb; bool eingebaut; int16_t betrieb; bool weitere; QString firma21; int erwartet; };
    // Firm 0 stands for the whole enterprise and leads to 21 if that has a name, otherwise to 1.
    // In a single-firm folder the current firm 2 becomes 1. A firm from element 12 holds even
    // there, but the second firm of a built-in layout gives way to 1.
    const Fall faelle[] = {
        {"current firm", 0, false, 2, true, {}, 2},
        {"firm of element 12", 3, false, 2, true, {}, 3},
        {"whole enterprise named", 0, false, 0, true, QStringLiteral("Gruppe"), 21},
        {"whole enterprise unnamed", 0, false, 0, true, {}, 1},
        {"single-firm folder", 0, false, 2, false, {}, 1},
        {"element 12 in a single-firm folder", 3, false, 2, false, {}, 3},
        {"built-in: second firm given", 3, true, 2, true, {}, 3},
        {"built-in: second firm in a single-firm folder", 3, true, 2, false, {}, 1},
    };
    for (const Fall& f : faelle) {
        gBetrieb = f.betrieb;
        gFirmenname[21] = f.firma21;
        // What makes a folder one of several firms here is the name of firm 2; clearing it gives
        // the single-firm cases. Firm 3 is expected by number although it has no name.
        gFirmenname[2] = f.weitere ? QStringLiteral("Muster Handel KG") : QString();
        EXPECT_EQ(Listendruck::KopfBetrieb(f.layoutBetrieb, f.eingebaut), f.erwartet) << f.name;
    }
}

TEST_F(ListendruckTest, CutColumnsOfBuiltInLayoutsPrintOnlyNonEmptyTextsWiderThanTenMillimetres)
{
    // The first name is far wider than its column and must be cut; the name cell of the second row
    // is empty. Three named columns and the code cell are the four columns that layout 53 is
    // tested with.
    const Tabelle t(QStringLiteral("<Name|>Betrag|<x|"),
                    {QStringLiteral("Name\tBetrag\tx\t"),
                     QStringLiteral("Mustermann Maria Theresia Anna Josefa Walburga Franziska\t1,00\t\t"),
                     QStringLiteral("\t2,00\t\t")});
    ASSERT_TRUE(eingebaut(t, 53));
    const auto* name = seite(0).textSuchen(QStringLiteral("Mustermann"));
    ASSERT_NE(name, nullptr);
    EXPECT_LE(name->breite, 80 + 1e-6);
    // The full name has 56 characters, so a shorter text proves that it was really cut and did not
    // just happen to fit into 80 mm.
    EXPECT_LT(name->text.size(), 56);
}

} // namespace
