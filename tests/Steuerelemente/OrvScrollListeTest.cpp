/*
 * Drives a list control with simulated clicks and keys as well as direct calls, and checks what
 * its main grid, its separate grid of sum lines and its one cell editor show. Item indexes count
 * from 0, while row 0 of the main grid is the caption, so item i is grid row i + 1; Qt's own row
 * numbers leave the caption out and equal the item index. Column settings act on the current
 * column, which therefore has to be chosen first. The editor is bound to one cell at a time,
 * writes typed text through to the grid and reports to the host by signals whose arguments the
 * host may change. The last tests cover a mouse hook that only one grid can hold at a time.
 */
#include "OrvTest.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/basSteuerelemente.h"
#include "platform/Feldfalle.h"
#include "platform/Zellverweigerung.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using vb::FlexGrid;

namespace {

// The window owns the list, and the list holds the two grids and the editor below it. The raw
// pointers are therefore valid only until the window is deleted in TearDown.
class OrvScrollListeTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        fenster = std::make_unique<QWidget>();
        fenster->resize(500, 400);
        liste = new OrvScrollListe(fenster.get());
        liste->setObjectName("lst");
        liste->setGeometry(10, 10, 400, 300);
        fenster->show();
        // Only a widget in the active window can have the keyboard focus, and the editing and hook
        // tests depend on the focus.
        QApplication::setActiveWindow(fenster.get());
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs with a
        // window that is not exposed or with a null child pointer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        grd = liste->findChild<FlexGrid*>("grd");
        summe = liste->findChild<FlexGrid*>("grdSumme");
        txt = liste->findChild<OrvTextBox*>("txt");
        ASSERT_TRUE(grd && summe && txt);
    }
    void TearDown() override
    {
        // Takes the list, both grids and the editor along, before the base fixture is torn down.
        fenster.reset();
        OrvTest::TearDown();
    }
    // The width applies to the current column, so each column is made current in turn. Column 0 is
    // current afterwards; a test that means another column has to choose it after this call.
    void spalten(int n, int breite = 1200)
    {
        liste->setCols(n);
        for (int c = 0; c < n; ++c) {
            liste->setAktuelleSpalte(c);
            liste->setSpaltenbreite(breite);
        }
        liste->setAktuelleSpalte(0);
    }
    // Collects one column's texts from top to bottom. Row 0 is skipped because it holds the
    // caption, so ListCount items give rows 1 to ListCount.
    QStringList spalte(int c) const
    {
        QStringList t;
        for (int i = 0; i < liste->ListCount(); ++i)
            t << grd->TextMatrix(i + 1, c);
        return t;
    }
    // Centre of a cell in viewport coordinates. The item index serves directly as Qt's row, and
    // the cell has to be in view, since a scrolled-out one gives a point outside the viewport.
    QPoint zelle(int index, int c) const
    {
        return QPoint(grd->columnViewportPosition(c) + grd->columnWidth(c) / 2,
                      grd->rowViewportPosition(index) + grd->rowHeight(index) / 2);
    }
    void klick(int index, int c) { QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, zelle(index, c)); }
    // Clicks the middle of the header section; near its edge the header would start resizing the
    // column instead.
    void kopfKlick(int c)
    {
        QHeaderView* k = grd->horizontalHeader();
        QTest::mouseClick(k->viewport(), Qt::LeftButton, {},
                          QPoint(k->sectionViewportPosition(c) + k->sectionSize(c) / 2, k->height() / 2));
    }
    QLineEdit* editor() const { return txt->Text1(); }
    // An editable list: 3 columns, columns 1 and 2 editable, four rows.
    void editierbareListe()
    {
        spalten(3);
        // Column 0 is left locked, which gives the tests a cell that the editor has to refuse.
        liste->settxtEnabled(1, true);
        liste->settxtEnabled(2, true);
        for (const char* z : {"1\tHuber\t10", "2\tMaier\t20", "3\tOtt\t30", "4\tZach\t40"})
            liste->AddItem(QString::fromUtf8(z));
    }

    std::unique_ptr<QWidget> fenster;
    OrvScrollListe* liste = nullptr;
    FlexGrid* grd = nullptr;
    FlexGrid* summe = nullptr;
    OrvTextBox* txt = nullptr;
};

// Writes down the editor's signals in the order they come, as texts such as "Got 1/2" for item 1,
// column 2. The arguments arrive by reference because a host may change them; this recorder only
// reads them.
struct Ereignisse {
    QStringList liste;
    explicit Ereignisse(OrvScrollListe* l)
    {
        QObject::connect(l, &OrvScrollListe::txtGotFocus, [this](int& z, int& s) { liste << QString("Got %1/%2").arg(z).arg(s); });
        QObject::connect(l, &OrvScrollListe::txtLostFocus, [this](int& z, int& s) { liste << QString("Lost %1/%2").arg(z).arg(s); });
        QObject::connect(l, &OrvScrollListe::txtChange, [this](int& z, int& s) { liste << QString("Change %1/%2").arg(z).arg(s); });
    }
    // The prefix goes into the regular expression as it is, so it has to be plain letters.
    QStringList mit(const QString& anfang) const { return liste.filter(QRegularExpression("^" + anfang)); }
};

} // namespace

// --- list model -------------------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, SortTextsPlaceItemsByTheirFoldedKeys)
{
    // The third argument is the sort text. OLLER comes before OTT, so Öller moves to the front;
    // "ott" folds to the same OTT and lands behind the first Ott but before ZACH.
    liste->AddItem("Ott", {}, "Ott");
    liste->AddItem("Zach", {}, "Zach");
    liste->AddItem("Öller", {}, "Öller");
    liste->AddItem("Ott 2", {}, "ott");  // an equal key goes after the existing one
    liste->AddItem("ohne Schlüssel");    // no sort text: appended
    EXPECT_EQ(spalte(0), QStringList({"Öller", "Ott", "Ott 2", "Zach", "ohne Schlüssel"}));
    EXPECT_EQ(liste->Sortierschluessel(0), "OLLER");
    EXPECT_EQ(liste->Sortierschluessel(1), "OTT");
    EXPECT_EQ(liste->Sortierschluessel(3), "ZACH");
    EXPECT_EQ(liste->Sortierschluessel(4), "");
    liste->AddItem("Straße", {}, "Straße");
    EXPECT_EQ(liste->Sortierschluessel(liste->NewIndex()), "STRASSE");
    // STRASSE goes before ZACH, the first greater key: behind Öller, Ott and Ott 2, so index 3.
    EXPECT_EQ(liste->NewIndex(), 3);
}

TEST_F(OrvScrollListeTest, ExplicitIndexStoresTheKeyThereAndNewIndexFollows)
{
    for (const char* n : {"A", "B", "C"})
        liste->AddItem(n, {}, n);
    liste->AddItem("D");
    EXPECT_EQ(liste->NewIndex(), 3);
    // The given index wins over the key: by its key alone X would stand behind C. The keys of B
    // and C move down with their rows, to 2 and 3.
    liste->AddItem("X", {}, "x", 1);
    EXPECT_EQ(liste->NewIndex(), 1);
    EXPECT_EQ(spalte(0), QStringList({"A", "X", "B", "C", "D"}));
    EXPECT_EQ(liste->Sortierschluessel(1), "X");
    EXPECT_EQ(liste->Sortierschluessel(2), "B");
    EXPECT_EQ(liste->Sortierschluessel(3), "C");
}

// Keys out of order (an item placed by index) still send a keyed item before the first greater key
// from the front, not where the order of the rest would put it; removing the odd item restores it.
TEST_F(OrvScrollListeTest, KeyedInsertGoesBeforeTheFirstGreaterKeyAlsoWhenKeysAreOutOfOrder)
{
    for (const char* n : {"A", "B", "C", "D", "E"})
        liste->AddItem(n, {}, n);
    liste->AddItem("Y", {}, "Y", 1);
    liste->AddItem("C2", {}, "C");
    EXPECT_EQ(liste->NewIndex(), 1);  // Y is the first key greater than C
    EXPECT_EQ(spalte(0), QStringList({"A", "C2", "Y", "B", "C", "D", "E"}));
    // The first call removes C2, after which Y has moved up to index 1, so the same call again
    // removes Y.
    liste->RemoveItem(1);
    liste->RemoveItem(1);
    liste->AddItem("C3", {}, "C");
    EXPECT_EQ(spalte(0), QStringList({"A", "B", "C", "C3", "D", "E"}));
    liste->AddItem("F", {}, "F");
    // Six items stand before it at 0 to 5, and no key is greater than F, so it goes to the end.
    EXPECT_EQ(liste->NewIndex(), 6);
}

TEST_F(OrvScrollListeTest, KeyStorageGrowsInStepsOfHundred)
{
    // The keys are padded to three digits, so text order equals number order ("099" before "100")
    // and every item lands at the end. 250 items pass both 100 and 200, where a lost key would
    // show.
    for (int i = 0; i < 250; ++i)
        liste->AddItem(QString::number(i), {}, QString("%1").arg(i, 3, 10, QChar('0')));
    EXPECT_EQ(liste->ListCount(), 250);
    EXPECT_EQ(liste->Sortierschluessel(249), "249");
    EXPECT_EQ(grd->TextMatrix(250, 0), "249");
}

TEST_F(OrvScrollListeTest, ItemDataListAndEmptyState)
{
    spalten(3);
    EXPECT_EQ(liste->ListCount(), 0);
    EXPECT_EQ(liste->ListIndex(), -1);
    // The tabs split the columns. An item with fewer texts than columns reads back with empty
    // cells: "d" in three columns becomes "d" and two tabs. Item data that is not given reads as
    // 0.
    liste->AddItem("a\t\tc", 4711);
    liste->AddItem("d");
    EXPECT_EQ(liste->List(0), "a\t\tc");
    EXPECT_EQ(liste->List(1), "d\t\t");
    EXPECT_EQ(liste->List(-1), "");
    EXPECT_EQ(liste->ItemData(0).toInt(), 4711);
    EXPECT_EQ(liste->ItemData(1).toInt(), 0);
    liste->AddSummenzeile("Summe\t\t9");
    // Clear also drops the sum lines and hides their grid, unlike removing the last item one by
    // one.
    liste->Clear();
    EXPECT_EQ(liste->ListCount(), 0);
    EXPECT_EQ(liste->ListIndex(), -1);
    EXPECT_EQ(grd->Rows(), 1);  // the caption row stays
    EXPECT_EQ(liste->ListCountSummenzeilen(), 0);
    EXPECT_TRUE(summe->isHidden());
}

TEST_F(OrvScrollListeTest, RemovingTheLastItemKeepsTheSumLines)
{
    liste->AddItem("einzig");
    liste->AddSummenzeile("Summe");
    // The list is empty after this, yet the sum line stays and stays visible.
    liste->RemoveItem(0);
    EXPECT_EQ(liste->ListCount(), 0);
    EXPECT_EQ(liste->ListIndex(), -1);
    EXPECT_EQ(liste->ListCountSummenzeilen(), 1);
    EXPECT_FALSE(summe->isHidden());
    liste->AddItem("a");
    liste->AddItem("b");
    liste->RemoveItem(0);
    EXPECT_EQ(spalte(0), QStringList({"b"}));
    liste->RemoveItem(7);  // no such item: nothing
    EXPECT_EQ(liste->ListCount(), 1);
}

TEST_F(OrvScrollListeTest, ListIndexRaisesClickExactlyOnce)
{
    for (const char* n : {"a", "b", "c"})
        liste->AddItem(n);
    QSignalSpy klicks(liste, &OrvScrollListe::Click);
    liste->setListIndex(1);
    EXPECT_EQ(klicks.count(), 1);
    // Setting the index that is already current raises Click again; each accepted call counts
    // once.
    liste->setListIndex(1);
    EXPECT_EQ(klicks.count(), 2);
    // With three items the highest index is 2, so this call neither moves the current item nor
    // raises Click.
    liste->setListIndex(3);  // beyond the last item
    EXPECT_EQ(klicks.count(), 2);
    EXPECT_EQ(liste->ListIndex(), 1);
    // the whole row is selected
    EXPECT_EQ(grd->Col(), grd->FixedCols());
    // Col and ColSel are the two ends of the selection, from the first column that is not fixed to
    // the last one.
    EXPECT_EQ(grd->ColSel(), grd->Cols() - 1);
}

TEST_F(OrvScrollListeTest, ListIndexScrollsTheItemIntoView)
{
    for (int i = 0; i < 100; ++i)
        liste->AddItem(QString::number(i));
    liste->setListIndex(80);
    // Items 80 and 3 are rows 81 and 4. A list of 300 pixels cannot show both at once, so each
    // call has to scroll, first down and then up.
    EXPECT_TRUE(grd->RowIsVisible(81));
    liste->setListIndex(3);
    EXPECT_TRUE(grd->RowIsVisible(4));
}

TEST_F(OrvScrollListeTest, SumLinesSitBelowTheListAndFollowItsColumns)
{
    spalten(3);
    // The alignment is set before any sum line exists, so the check on the sum grid shows that the
    // lines take over what the list's column already has.
    liste->setAktuelleSpalte(2);
    liste->setAlign(FlexGrid::flexAlignRightCenter);
    liste->AddItem("a\tb\t1,00");
    liste->AddSummenzeile("Summe\t\t1,00");
    liste->AddSummenzeile("Schnitt\t\t0,50");
    EXPECT_EQ(liste->ListCountSummenzeilen(), 2);
    EXPECT_EQ(liste->ListSummenzeile(1), "Schnitt\t\t0,50");
    EXPECT_FALSE(summe->isHidden());
    // Two sum lines need twice the height of one row. Their grid ends one pixel below the
    // control's height and the list ends one pixel above the sum grid; the tolerance of 1 leaves
    // room for rounding from twips.
    const int h = FlexGrid::PixelAusTwips(summe->RowHeight(0) * 2);
    EXPECT_NEAR(summe->y(), liste->height() - h + 1, 1);
    EXPECT_NEAR(grd->height(), summe->y() - 1, 1);
    EXPECT_EQ(summe->ColAlignment(2), FlexGrid::flexAlignRightCenter);
    EXPECT_EQ(summe->ColWidth(1), grd->ColWidth(1));
    liste->setListSummenzeile(0, "Gesamt\t\t2,00");
    EXPECT_EQ(liste->ListSummenzeile(0), "Gesamt\t\t2,00");
    // Widths follow the list when a column width is set.
    liste->setAktuelleSpalte(1);
    // The sum lines exist by now, so a new width has to reach their grid at once.
    liste->setSpaltenbreite(2400);
    EXPECT_EQ(summe->ColWidth(1), 2400);
}

TEST_F(OrvScrollListeTest, ReplacingARowKeepsItemDataAndReportsBadIndexes)
{
    spalten(2);
    liste->AddItem("a\t1", 7);
    liste->AddItem("b\t2", 8);
    // Only the cell texts are replaced; the 8 given to AddItem stays with the row.
    liste->setList(1, "B\t22");
    EXPECT_EQ(liste->List(1), "B\t22");
    EXPECT_EQ(liste->ItemData(1).toInt(), 8);
    // Drawing has to be on beforehand, or the check after the error would prove nothing.
    ASSERT_TRUE(liste->Redraw());
    // Valid indexes are 0 and 1. The failure is shown as a message, which the base fixture
    // collects, and leaves the list as it was.
    liste->setList(5, "x");
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].titel, "Fehler 30009");
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_TRUE(liste->Redraw());  // drawing is on again after the error
    EXPECT_TRUE(grd->updatesEnabled());
    EXPECT_EQ(liste->ListCount(), 2);
    // There are no sum lines at all, so this index fails too and adds the second message; the sum
    // grid has to be drawing again as well.
    liste->setListSummenzeile(3, "x");
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(summe->Redraw());
}

// --- marks ----------------------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, MarksDecodeTheMarkStrings)
{
    spalten(2);
    liste->setAktuelleSpalte(0);
    // Makes the current column, 0, the mark column. Markieren answers for the current column too,
    // which is why it reads false once column 1 is chosen below.
    liste->setMarkieren(true);
    EXPECT_TRUE(liste->Markieren());
    liste->setZeichenGrafisch(false);
    // A number in brackets is a character code, so "(253)" becomes one character; other text such
    // as "-" is shown as it stands.
    liste->setZeichenMarkiert("(253)");
    liste->setZeichenNichtMarkiert("-");
    // The item text starts with a tab to leave the mark column empty; the list fills it from the
    // last argument, or as not marked when that is left out.
    liste->AddItem("\tHuber", {}, {}, {}, true);
    liste->AddItem("\tMaier");
    EXPECT_EQ(liste->MarkenModus(), 3);
    EXPECT_EQ(grd->TextMatrix(1, 0), QString(QChar(0xFD)));  // Windows-1252 code 253
    EXPECT_EQ(grd->TextMatrix(2, 0), "-");
    EXPECT_TRUE(liste->Selected(0));
    EXPECT_FALSE(liste->Selected(1));
    // An index outside the list counts as not selected and raises no error.
    EXPECT_FALSE(liste->Selected(-1));
    EXPECT_FALSE(liste->Selected(9));
    liste->setAktuelleSpalte(1);
    EXPECT_FALSE(liste->Markieren());
}

TEST_F(OrvScrollListeTest, GraphicMarksWithoutTheSymbolFontBecomeX)
{
    // The X shows only where the font is not installed, so a machine that has it cannot run this
    // check.
    if (QFontDatabase::hasFamily("WingDings"))
        GTEST_SKIP() << "the symbol font is installed here";
    spalten(2);
    liste->setMarkieren(true);
    liste->setZeichenMarkiert("(253)");
    liste->setZeichenNichtMarkiert("(111)");
    liste->AddItem("\ta", {}, {}, {}, true);
    liste->AddItem("\tb", {}, {}, {}, false);
    EXPECT_EQ(liste->MarkenModus(), 1);
    // The two character codes are not used here: a marked item shows X and an unmarked one an
    // empty cell, and Selected still tells them apart.
    EXPECT_EQ(grd->TextMatrix(1, 0), "X");
    EXPECT_EQ(grd->TextMatrix(2, 0), "");
    EXPECT_TRUE(liste->Selected(0));
    EXPECT_FALSE(liste->Selected(1));
}

TEST_F(OrvScrollListeTest, UserTogglesMarksWithSpaceMouseAndDoubleClick)
{
    spalten(2);
    liste->setMarkieren(true);
    liste->setZeichenGrafisch(false);
    liste->setZeichenMarkiert("X");
    liste->setZeichenNichtMarkiert("");
    for (const char* n : {"\ta", "\tb", "\tc"})
        liste->AddItem(n);
    // Without MarkierungBedienen the user toggles nothing.
    klick(0, 0);
    // The click before made item 0 current, so Space is aimed at it; neither may set the mark yet.
    QTest::keyClick(grd, Qt::Key_Space);
    EXPECT_FALSE(liste->Selected(0));
    liste->setMarkierungBedienen(true);
    // Item 0 is still current, so the same key now toggles its mark.
    QTest::keyClick(grd, Qt::Key_Space);
    EXPECT_TRUE(liste->Selected(0));
    klick(1, 0);  // a click into the mark column
    EXPECT_TRUE(liste->Selected(1));
    // Outside the mark column a single click only makes item 2 current.
    klick(2, 1);  // a click elsewhere in the row
    EXPECT_FALSE(liste->Selected(2));
    QSignalSpy doppel(liste, &OrvScrollListe::DblClick);
    QTest::mouseDClick(grd->viewport(), Qt::LeftButton, {}, zelle(2, 1));
    // The release ends the double click. Item 2 was unmarked, so being marked afterwards means an
    // odd number of toggles; a second one would have cleared the mark again.
    QTest::mouseRelease(grd->viewport(), Qt::LeftButton, {}, zelle(2, 1));
    EXPECT_TRUE(liste->Selected(2));
    EXPECT_EQ(doppel.count(), 1);
    // a caption click toggles no mark
    kopfKlick(0);
    EXPECT_TRUE(liste->Selected(2));
}

// --- keys and mouse in the list -------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, TypedLetterJumpsToTheNextItemWithIt)
{
    for (const char* n : {"Maier", "Huber", "meister", "Zach", "Moser"})
        liste->AddItem(n);
    liste->setListIndex(0);
    grd->setFocus();
    std::vector<int> tasten;
    // The host gets the character as typed, capital or small; only the search ignores the case.
    QObject::connect(liste, &OrvScrollListe::KeyPress, [&](int& a) { tasten.push_back(a); });
    QTest::keyClick(grd, 'M');
    // The search starts behind the current item: from Maier at 0 it passes Huber and finds meister
    // at 2, then Moser at 4.
    EXPECT_EQ(liste->ListIndex(), 2);
    QTest::keyClick(grd, 'm');
    EXPECT_EQ(liste->ListIndex(), 4);
    QTest::keyClick(grd, 'M');
    EXPECT_EQ(liste->ListIndex(), 0);  // wraps to the top
    EXPECT_EQ(tasten, (std::vector<int>{'M', 'm', 'M'}));
}

TEST_F(OrvScrollListeTest, KeyDownAndClickReachTheHost)
{
    for (const char* n : {"a", "b"})
        liste->AddItem(n);
    QSignalSpy klicks(liste, &OrvScrollListe::Click);
    klick(1, 0);
    EXPECT_EQ(liste->ListIndex(), 1);
    EXPECT_EQ(klicks.count(), 1);  // the row change already reported it
    // The item is already current, so no row change reports this click, yet the host still gets
    // one Click.
    klick(1, 0);
    EXPECT_EQ(klicks.count(), 2);
    std::vector<int> codes;
    // The key code comes by reference, and setting it to 0 swallows the key. Up arrives as 38, not
    // as Qt::Key_Up.
    QObject::connect(liste, &OrvScrollListe::KeyDown, [&](int& c, int&) {
        codes.push_back(c);
        c = 0;
    });
    QTest::keyClick(grd, Qt::Key_Up);
    EXPECT_EQ(codes, (std::vector<int>{38}));
    EXPECT_EQ(liste->ListIndex(), 1);  // the host dropped the key
}

// --- sorting ---------------------------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, CaptionClickSortsDatesByValueAndKeepsTheirTexts)
{
    spalten(2);
    liste->setAllowSort(true);
    for (const char* n : {"x\t31.01.2005", "y\t02.02.2004", "z\t", "w\t15.06.2004"})
        liste->AddItem(n);
    kopfKlick(1);
    // The empty cell gives no date and sorts in front of the real ones; column 0 shows that whole
    // rows move, not single cells.
    EXPECT_EQ(spalte(1), QStringList({"", "02.02.2004", "15.06.2004", "31.01.2005"}));
    EXPECT_EQ(spalte(0), QStringList({"z", "y", "w", "x"}));
    EXPECT_EQ(grd->Cols(), 2);  // the spare column is gone
    kopfKlick(1);  // second click: descending
    EXPECT_EQ(spalte(1), QStringList({"31.01.2005", "15.06.2004", "02.02.2004", ""}));
}

TEST_F(OrvScrollListeTest, CaptionClickSortsRightAlignedNumbersByValue)
{
    spalten(2);
    liste->setAktuelleSpalte(1);
    // Right alignment makes the column sort by number. As text the order would be 1.000,00, then
    // 200,50, then 5%, the exact reverse of what is expected below.
    liste->setAlign(FlexGrid::flexAlignRightCenter);
    liste->setAllowSort(true);
    for (const char* n : {"a\t1.000,00", "b\t200,50", "c\t5%"})
        liste->AddItem(n);
    kopfKlick(1);
    EXPECT_EQ(spalte(1), QStringList({"5%", "200,50", "1.000,00"}));
    kopfKlick(0);  // another column starts ascending again, as text
    EXPECT_EQ(spalte(0), QStringList({"a", "b", "c"}));
    kopfKlick(0);
    EXPECT_EQ(spalte(0), QStringList({"c", "b", "a"}));
    EXPECT_EQ(liste->ListIndex(), 0);  // the item at the first position is current after a sort
}

TEST_F(OrvScrollListeTest, SumRowsAtTheEndStayWhereTheyAre)
{
    liste->setAllowSort(true);
    // These sum rows are ordinary items at the end of the list that a sort leaves out, not the
    // lines that AddSummenzeile puts into the grid below.
    liste->setAnzahlSummenzeilen(1);
    for (const char* n : {"b", "c", "a", "Summe"})
        liste->AddItem(n);
    kopfKlick(0);
    EXPECT_EQ(spalte(0), QStringList({"a", "b", "c", "Summe"}));
    kopfKlick(0);
    EXPECT_EQ(spalte(0), QStringList({"c", "b", "a", "Summe"}));
    // Clear removes the items but not the number of sum rows, so the last of the two new items
    // counts as a sum row again.
    liste->Clear();
    liste->AddItem("z");
    liste->AddItem("A-Summe");
    kopfKlick(0);  // one data item and one sum row: nothing is sorted
    EXPECT_EQ(spalte(0), QStringList({"z", "A-Summe"}));
    // Without AllowSort a caption click sorts nothing.
    liste->setAllowSort(false);
    // With no sum rows both items could be sorted, so only AllowSort stands in the way now.
    liste->setAnzahlSummenzeilen(0);
    kopfKlick(0);
    EXPECT_EQ(spalte(0), QStringList({"z", "A-Summe"}));
}

// Numbers and dates sorted by value: equal values keep their order in both directions, cells that
// give no value sort as 0, the sum row at the end stays there, and every row takes its texts, its
// ItemData and its sort key along.
TEST_F(OrvScrollListeTest, NumberAndDateSortsKeepTiesInOrderAndTheSumRowLast)
{
    // One column of test values with its expected orders. In the names, a stands for the first
    // value, b for the second and so on; the last value belongs to the sum row and has no letter.
    struct Fall {
        const char* name;
        bool rechtsbuendig;
        QStringList werte;  // column 1 of the items a, b, c, ... in that order; then the sum row
        QString aufsteigend, absteigend;  // the names in the order after the first and second click
    };
    const Fall faelle[] = {
        {"amounts", true,
         {"200,50", "1.000,00", "", "200,5", "abc", "0,00", "-3", "5%", "1.400,00"},
         "gcefhadb", "badhcefg"},
        {"dates", false,
         {"15.06.2004", "", "02.02.2004", "15.06.2004", "01.01.1899", "", "31.12.2004", "02.02.2004", "31.12.2099"},
         "ebfchadg", "gadchbfe"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        liste->Clear();
        spalten(2);
        liste->setAktuelleSpalte(1);
        // The alignment chooses how the values are read: right-aligned as numbers, left-aligned as
        // dates here.
        liste->setAlign(f.rechtsbuendig ? FlexGrid::flexAlignRightCenter : FlexGrid::flexAlignLeftCenter);
        liste->setAllowSort(true);
        liste->setAnzahlSummenzeilen(1);
        const int n = int(f.werte.size()) - 1;
        for (int i = 0; i < n; ++i) {
            const QString name(QChar(u'a' + i));
            // Text, item data and sort key all name the same origin, so a part left behind by the
            // sort shows up. The keys rise from a on, so each insert goes to the end.
            liste->AddItem(name + u'\t' + f.werte[i], 100 + i, name);
        }
        // Without a sort text the sum row is appended, which puts it last, where the sort expects
        // it.
        liste->AddItem(QStringLiteral("Summe\t") + f.werte[n], 999);
        // Turns a sequence of names into the expected rows: the letter less 'a' is the place of
        // its value, so g gives 6 and, among the amounts, -3.
        auto pruefen = [&](const QString& folge) {
            QStringList namen, werte;
            for (QChar c : folge) {
                namen << QString(c);
                werte << f.werte[c.unicode() - u'a'];
            }
            EXPECT_EQ(spalte(0), namen + QStringList{"Summe"});
            EXPECT_EQ(spalte(1), werte + QStringList{f.werte[n]});  // the shown texts are unchanged
            for (int i = 0; i < n; ++i) {
                // For the ascending amounts, position 0 holds g: origin 6, so item data 106 and
                // sort key G.
                const int herkunft = folge.at(i).unicode() - u'a';
                EXPECT_EQ(liste->ItemData(i).toInt(), 100 + herkunft) << i;
                EXPECT_EQ(liste->Sortierschluessel(i), folge.at(i).toUpper()) << i;
            }
            EXPECT_EQ(liste->ItemData(n).toInt(), 999);
            EXPECT_EQ(grd->Cols(), 2);
            EXPECT_EQ(liste->ListIndex(), 0);
        };
        kopfKlick(1);
        pruefen(f.aufsteigend);
        kopfKlick(1);
        pruefen(f.absteigend);
    }
}

TEST_F(OrvScrollListeTest, KeyedInsertAfterACaptionSortLandsByItsKey)
{
    spalten(2);
    liste->setAllowSort(true);
    liste->AddItem("Huber\t3", {}, "Huber");
    liste->AddItem("Maier\t1", {}, "Maier");
    liste->AddItem("Zach\t2", {}, "Zach");
    kopfKlick(1);  // now Maier, Zach, Huber
    EXPECT_EQ(spalte(0), QStringList({"Maier", "Zach", "Huber"}));
    // The keys have to move with their rows. Had they stayed as HUBER, MAIER, ZACH, Moser would be
    // inserted at index 2 instead of 1.
    EXPECT_EQ(liste->Sortierschluessel(0), "MAIER");
    EXPECT_EQ(liste->Sortierschluessel(1), "ZACH");
    EXPECT_EQ(liste->Sortierschluessel(2), "HUBER");
    // "Moser" belongs before the first greater key, ZACH, not before a key left at its old place.
    liste->AddItem("Moser\t4", {}, "Moser");
    EXPECT_EQ(spalte(0), QStringList({"Maier", "Moser", "Zach", "Huber"}));
}

TEST_F(OrvScrollListeTest, SortierenSpalteSortsByTheGivenSetting)
{
    spalten(2);
    for (const char* n : {"b\t2", "c\t10", "a\t1"})
        liste->AddItem(n);
    // The caller's setting decides, without a caption click and although the column is not
    // right-aligned. As text, 2 would come before 10 in descending order.
    liste->SortierenSpalte(1, FlexGrid::flexSortNumericDescending);
    EXPECT_EQ(spalte(1), QStringList({"10", "2", "1"}));
}

// --- editing ---------------------------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, ClickIntoAnEditableCellBindsTheEditorAndTypingWritesThrough)
{
    editierbareListe();
    Ereignisse e(liste);
    // Item 1, column 2 is the 20 in Maier's row, which is grid row 2.
    klick(1, 2);
    ASSERT_TRUE(txt->isVisible());
    EXPECT_EQ(liste->EditZeile(), 1);
    EXPECT_EQ(liste->EditSpalte(), 2);
    EXPECT_EQ(e.mit("Got").last(), "Got 1/2");
    EXPECT_EQ(liste->txtText(), "20");
    EXPECT_EQ(editor()->selectedText(), "20");  // the whole text is selected
    // The selected 20 is replaced rather than extended, and the cell follows while typing, with no
    // need to leave the editor.
    QTest::keyClicks(editor(), "25");
    EXPECT_EQ(grd->TextMatrix(2, 2), "25");
    EXPECT_EQ(e.mit("Change").last(), "Change 1/2");
    // A text set by the host is written through to the cell just like typed text.
    liste->settxtText("30");
    EXPECT_EQ(grd->TextMatrix(2, 2), "30");
    // A click into a column that cannot be edited binds the last editable column clicked.
    klick(2, 0);
    // Column 0 is locked, so the row comes from this click and the column from the earlier click
    // into column 2.
    EXPECT_EQ(liste->EditZeile(), 2);
    EXPECT_EQ(liste->EditSpalte(), 2);
}

TEST_F(OrvScrollListeTest, StartEditRefusesCellsThatCannotBeEdited)
{
    editierbareListe();
    Ereignisse e(liste);
    liste->StartEdit(0, 0);  // column 0 is not editable
    liste->StartEdit(9, 1);  // no such item
    liste->StartEdit(0, 7);  // no such column
    EXPECT_TRUE(txt->isHidden());
    // A refused start raises no event, so the host hears only of cells that are really bound.
    EXPECT_TRUE(e.liste.isEmpty());
    liste->StartEdit(0, 1);
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(e.liste, QStringList({"Got 0/1"}));
    // Binding the cell that is already bound must not raise a second Got.
    liste->StartEdit(0, 1);  // already there
    EXPECT_EQ(e.liste.size(), 1);
}

TEST_F(OrvScrollListeTest, RightArrowMovesTheCaretUntilTheEndThenTheCell)
{
    editierbareListe();
    liste->StartEdit(0, 1);
    ASSERT_TRUE(editor()->hasFocus());
    // Inside the text the key belongs to the caret, which goes from 2 to 3 while the cell stays
    // the same.
    editor()->setCursorPosition(2);  // inside "Huber"
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_EQ(liste->EditSpalte(), 1);
    EXPECT_EQ(editor()->cursorPosition(), 3);
    editor()->setCursorPosition(5);  // at the end
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_EQ(liste->EditSpalte(), 2);
    EXPECT_EQ(liste->txtText(), "10");
    // whole text selected: Left moves back a cell
    QTest::keyClick(editor(), Qt::Key_Left);
    EXPECT_EQ(liste->EditSpalte(), 1);
    // caret at 0 with nothing selected moves too; no editable column left of 1: it stays
    editor()->setCursorPosition(0);
    QTest::keyClick(editor(), Qt::Key_Left);
    EXPECT_EQ(liste->EditSpalte(), 1);
}

TEST_F(OrvScrollListeTest, EnterMovesRightThenToTheNextRowAndRebindsOnTheLastCell)
{
    editierbareListe();
    Ereignisse e(liste);
    liste->StartEdit(1, 2);
    // StartEdit has recorded its own event; emptying the list leaves only what the key causes.
    e.liste.clear();
    // No editable column lies right of 2, so the editor goes to the next item and there to its
    // first editable column, 1. The list's current item moves along.
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(liste->EditZeile(), 2);
    EXPECT_EQ(liste->EditSpalte(), 1);
    EXPECT_EQ(liste->ListIndex(), 2);
    EXPECT_EQ(e.liste, QStringList({"Lost 1/2", "Got 2/1"}));
    liste->StartEdit(3, 2);
    e.liste.clear();
    QTest::keyClick(editor(), Qt::Key_Return);  // last editable cell of the last item
    // There is no cell to go to, so the same one is left and bound again, and the host still gets
    // both events.
    EXPECT_EQ(e.liste, QStringList({"Lost 3/2", "Got 3/2"}));
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(liste->EditZeile(), 3);
}

TEST_F(OrvScrollListeTest, DownAndUpKeepTheColumnAndValidateMayStopThem)
{
    editierbareListe();
    liste->StartEdit(0, 2);
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(liste->EditZeile(), 1);
    EXPECT_EQ(liste->EditSpalte(), 2);
    EXPECT_EQ(liste->ListIndex(), 1);
    // The handler refuses to leave only while the text is 20. That is the value of item 1 in
    // column 2, so Down cannot go on from there.
    auto v = QObject::connect(liste, &OrvScrollListe::txtValidate,
                              [](QString& text, int&, int&, bool& cancel) { cancel = text == "20"; });
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(liste->EditZeile(), 1);  // refused
    // Item 1 still holds 20, so the handler has to go before Up is tried.
    QObject::disconnect(v);
    QTest::keyClick(editor(), Qt::Key_Up);
    EXPECT_EQ(liste->EditZeile(), 0);
}

TEST_F(OrvScrollListeTest, EscRestoresTheCellTextFromBeforeTheEditing)
{
    editierbareListe();
    Ereignisse e(liste);
    liste->StartEdit(0, 1);
    // StartEdit has selected the whole text, so Neu replaces Huber in the cell.
    QTest::keyClicks(editor(), "Neu");
    EXPECT_EQ(grd->TextMatrix(1, 1), "Neu");
    e.liste.clear();
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(grd->TextMatrix(1, 1), "Huber");
    EXPECT_EQ(liste->txtText(), "Huber");
    // Three letters were typed, but the way back to the old text is reported as a single change.
    EXPECT_EQ(e.mit("Change"), QStringList({"Change 0/1"}));
}

TEST_F(OrvScrollListeTest, HostMovesTheEditorInTxtGotFocus)
{
    editierbareListe();
    // The host redirects by writing to the arguments. It does so only for column 1, so the binding
    // to item 3, column 2 is not redirected again.
    QObject::connect(liste, &OrvScrollListe::txtGotFocus, [](int& zeile, int& spalte) {
        if (spalte == 1) {
            spalte = 2;
            zeile = 3;
        }
    });
    liste->StartEdit(0, 1);
    EXPECT_EQ(liste->EditZeile(), 3);
    EXPECT_EQ(liste->EditSpalte(), 2);
    EXPECT_EQ(liste->txtText(), "40");
}

// A cell whose typed text the editor does not take is held refused by the grid itself, as the
// windows' grids hold theirs (platform/Zellverweigerung.h): its own row is marked, also the last;
// the host's read of the cell sets off the trap while the list's check names it; the refusal moves
// with its row when a row above is removed or the rows are sorted; the editor coming back takes the
// text up as typed, and a text it takes ends the refusal.
TEST_F(OrvScrollListeTest, EinVerweigerterBetragBleibtInSeinerZeileVerweigert)
{
    // A static list can be used by the lambda without a capture. It keeps its content when the
    // test runs again in the same process, hence the clear.
    static QStringList ausgeloest;
    ausgeloest.clear();
    const auto vorher = Feldfalle::Setzen([](const QString& feld, const QString&) { ausgeloest << feld; });
    // Puts the former trap handler back on every way out, also when a failed ASSERT leaves the
    // test early.
    struct Zuruecksetzen {
        Feldfalle::Ausloeser f;
        ~Zuruecksetzen() { Feldfalle::Setzen(f); }
    } zuruecksetzen{vorher};
    editierbareListe();
    liste->settxtEingabeformat(2, vbEingabeBetraege);
    liste->StartEdit(3, 2);  // the last row
    editor()->selectAll();
    // The middle character is the letter O, not a zero, so the text is no amount.
    QTest::keyClicks(editor(), "3O0");
    const QString grund = liste->Zellgrund(3, 2);
    ASSERT_FALSE(grund.isEmpty());
    // Item 3 is row 4 to the grid functions, and TabellenZeile turns that into the row number that
    // Qt's item() needs.
    EXPECT_EQ(Zellverweigerung::Grund(*grd, 4, 2), grund) << "the grid holds the cell refused";
    // Angezeigt gives the text of the refused cell without setting off the trap, as the empty list
    // of events below shows.
    EXPECT_EQ(Zellverweigerung::Angezeigt(*grd, 4, 2), "3O0");
    ASSERT_NE(grd->item(grd->TabellenZeile(4), 2), nullptr);
    EXPECT_EQ(grd->item(grd->TabellenZeile(4), 2)->toolTip(), grund) << "its own row is marked";
    EXPECT_TRUE(grd->item(grd->TabellenZeile(3), 2)->toolTip().isEmpty());
    EXPECT_TRUE(ausgeloest.isEmpty()) << "the list's own reads are free";
    grd->TextMatrix(4, 2);
    EXPECT_EQ(ausgeloest.size(), 1) << "the host's read of the refused cell sets off the trap";
    ausgeloest.clear();

    // The editor moves away first, so the refusal has to be held by the grid alone while rows are
    // removed and sorted.
    liste->StartEdit(0, 1);
    // With item 0 gone, the refused cell moves from item 3 to item 2.
    liste->RemoveItem(0);
    int zeile = -1, spalte = -1;
    ASSERT_TRUE(liste->VerweigerteZelle(&zeile, &spalte, nullptr));
    EXPECT_EQ(zeile, 2);
    EXPECT_EQ(spalte, 2);
    // Descending by name gives Zach, Ott, Maier, so the refused row goes from item 2 to item 0.
    liste->SortierenSpalte(1, FlexGrid::flexSortStringNoCaseDescending);
    ASSERT_EQ(Zellverweigerung::Angezeigt(*grd, 1, 1), "Zach");
    EXPECT_EQ(liste->Zellgrund(0, 2), grund) << "the refusal goes with its row";
    EXPECT_TRUE(liste->Zellgrund(2, 2).isEmpty());

    liste->StartEdit(0, 2);
    EXPECT_EQ(editor()->text(), "3O0") << "the editor takes it up as typed";
    EXPECT_TRUE(txt->TasteVerweigert());
    editor()->selectAll();
    QTest::keyClicks(editor(), "300");
    EXPECT_TRUE(liste->Zellgrund(0, 2).isEmpty());
    // Pointers for results that are not wanted may be null.
    EXPECT_FALSE(liste->VerweigerteZelle(nullptr, nullptr, nullptr));
    EXPECT_TRUE(grd->item(grd->TabellenZeile(1), 2)->toolTip().isEmpty());
    // Emptied after the host's read above, so removing, sorting and taking up the cell have not
    // set off the trap either.
    EXPECT_TRUE(ausgeloest.isEmpty());
}

TEST_F(OrvScrollListeTest, TabActsAsEnter)
{
    editierbareListe();
    liste->StartEdit(0, 1);
    ASSERT_TRUE(editor()->hasFocus());
    QTest::keyClick(editor(), Qt::Key_Tab);
    // Until the event loop has run, the posted key has not arrived and the editor is still in
    // column 1.
    QTest::qWait(20);  // the Enter key is posted
    EXPECT_EQ(liste->EditZeile(), 0);
    EXPECT_EQ(liste->EditSpalte(), 2);
    EXPECT_TRUE(editor()->hasFocus());
}

TEST_F(OrvScrollListeTest, EditorKeysReachTheHostWithTheBoundCell)
{
    editierbareListe();
    liste->StartEdit(2, 1);
    QStringList gesehen;
    QObject::connect(liste, &OrvScrollListe::txtKeyDown, [&](int& c, int&, int& z, int& s) {
        gesehen << QString("Down %1 %2/%3").arg(c).arg(z).arg(s);
    });
    QObject::connect(liste, &OrvScrollListe::txtKeyPress, [&](int& a, int& z, int& s) {
        gesehen << QString("Press %1 %2/%3").arg(a).arg(z).arg(s);
    });
    QTest::keyClick(editor(), 'x');
    // The key code, 88 for the X key, does not depend on the case, while the press carries the
    // character itself, 120 for a small x. Both name the bound cell 2/1.
    EXPECT_EQ(gesehen, QStringList({"Down 88 2/1", "Press 120 2/1"}));
}

TEST_F(OrvScrollListeTest, EditorFollowsTheListWhenItScrolls)
{
    spalten(2);
    liste->settxtEnabled(1, true);
    for (int i = 0; i < 60; ++i)
        liste->AddItem(QString("%1\t%2").arg(i).arg(i * 10));
    liste->StartEdit(5, 1);
    ASSERT_EQ(liste->EditZeile(), 5);
    // Row 3 is item 2, so two items have left at the top, and the line that showed item 5 now
    // shows 5 + 2 = 7.
    grd->setTopRow(3);  // two rows up: the editor's screen line now shows item 7
    EXPECT_EQ(liste->EditZeile(), 7);
    EXPECT_EQ(liste->ListIndex(), 7);
    EXPECT_EQ(liste->txtText(), "70");
    EXPECT_TRUE(txt->isVisible());
    grd->setTopRow(31);  // the edited item left the view: the first visible item
    // Row 31 is the top row now, and that is item 30.
    EXPECT_EQ(liste->EditZeile(), 30);
    EXPECT_EQ(liste->txtText(), "300");
    // Page Down in the editor moves one page further in the same column.
    const int vorher = liste->EditZeile();
    QTest::keyClick(editor(), Qt::Key_PageDown);
    // How far a page goes depends on how many rows fit, so only the direction is checked here;
    // Page Up has to lead back to the same item.
    EXPECT_GT(liste->EditZeile(), vorher);
    EXPECT_EQ(liste->EditSpalte(), 1);
    EXPECT_TRUE(grd->RowIsVisible(liste->EditZeile() + 1));
    QTest::keyClick(editor(), Qt::Key_PageUp);
    EXPECT_EQ(liste->EditZeile(), vorher);
}

// --- appearance and persistence ---------------------------------------------------------------------------------

TEST_F(OrvScrollListeTest, CurrentColumnIsLoweredToTheLastColumn)
{
    spalten(3);
    liste->setAktuelleSpalte(7);
    EXPECT_EQ(liste->AktuelleSpalte(), 2);
    // The settings now go to column 2, the lowered one, not to the 7 asked for.
    liste->setCaption("Betrag");
    liste->setSpaltenbreite(1500);
    EXPECT_EQ(grd->TextMatrix(0, 2), "Betrag");
    EXPECT_EQ(grd->ColWidth(2), 1500);
    EXPECT_EQ(liste->Caption(), "Betrag");
}

TEST_F(OrvScrollListeTest, RedrawColoursItemCellsAndAssignColoursAlsoTheSumRows)
{
    spalten(3);
    const QColor gruen(200, 255, 200);
    liste->setAktuelleSpalte(1);
    liste->setSpaltenfarbe(gruen);
    // The rows are added while drawing is off; turning it on again is what gives their cells the
    // column's colour.
    liste->setRedraw(false);
    liste->AddItem("a\tb\tc");
    liste->AddItem("d\te\tf");
    liste->AddSummenzeile("S\t1\t2");
    liste->setRedraw(true);
    // Row r of a grid with a caption row is r - 1 for Qt; the sum grid has no such row. A cell
    // without an item gives an invalid colour, which is not equal to the green.
    auto hinten = [](FlexGrid* g, int r, int c) {
        const QTableWidgetItem* it = g->FixedRows() ? g->item(r - 1, c) : g->item(r, c);
        return it ? it->background().color() : QColor();
    };
    EXPECT_EQ(hinten(grd, 1, 1), gruen);
    EXPECT_EQ(hinten(grd, 2, 1), gruen);
    EXPECT_NE(hinten(grd, 1, 2), gruen);
    // Redrawing leaves the sum lines alone; it takes SpaltenfarbeZuweisen to colour them.
    EXPECT_NE(hinten(summe, 0, 1), gruen);
    liste->SpaltenfarbeZuweisen();
    EXPECT_EQ(hinten(summe, 0, 1), gruen);
}

TEST_F(OrvScrollListeTest, CellColoursApplyToABlockAndKeepTheCurrentItem)
{
    spalten(3);
    for (int i = 0; i < 5; ++i)
        liste->AddItem(QString("%1\tx\ty").arg(i));
    liste->setListIndex(3);
    // Created after the index is set, so the Click from that call is not counted.
    QSignalSpy klicks(liste, &OrvScrollListe::Click);
    // The arguments are first and last item, then first and last column: items 0 to 2 in column 1.
    liste->setCellBackColor(0, 2, 1, 1, Qt::yellow);
    EXPECT_EQ(liste->ListIndex(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(liste->CellBackColor(i, i, 1, 1) == QColor(Qt::yellow), i <= 2) << i;
        EXPECT_NE(liste->CellBackColor(i, i, 2, 2), QColor(Qt::yellow));
    }
    liste->setCellFontBold(4, 4, 0, 2, true);
    EXPECT_TRUE(liste->CellFontBold(4, 4, 2, 2));
    EXPECT_FALSE(liste->CellFontBold(3, 3, 2, 2));
    EXPECT_EQ(liste->ListIndex(), 3);
    // The current item comes back without a Click: the host's own cell moves are no selection.
    EXPECT_EQ(klicks.count(), 0);
}

TEST_F(OrvScrollListeTest, WordWrapSetsResizingUntilAllowUserResizingOverrides)
{
    liste->setWordWrap(true);
    EXPECT_EQ(liste->AllowUserResizing(), 3);
    liste->setAllowUserResizing(0);
    EXPECT_EQ(liste->AllowUserResizing(), 0);
    // Each setter overwrites the value, so switching WordWrap off gives 1 and replaces the 0 the
    // host had set.
    liste->setWordWrap(false);
    EXPECT_EQ(liste->AllowUserResizing(), 1);
}

TEST_F(OrvScrollListeTest, NewControlSavesItsOwnDefaultsAndAMissingBagGivesTheBagDefaults)
{
    QSignalSpy geaendert(liste, &OrvScrollListe::EigenschaftGeaendert);
    const QVariantMap bag = liste->EigenschaftenSpeichern();
    // A new control starts with other values than loading assumes for a missing entry: 0 fixed
    // columns here, 2 there. Such values have to be saved even on an untouched control, or loading
    // would change them.
    EXPECT_EQ(bag.value("FixedCols"), QVariant(0));
    EXPECT_EQ(bag.value("MarkierungBedienen"), QVariant(false));
    EXPECT_EQ(bag.value("ZeichenMarkiert"), QVariant(QString()));
    EXPECT_EQ(bag.value("ZeichenNichtMarkiert"), QVariant(QString()));
    EXPECT_EQ(bag.value("AktuelleSpalte"), QVariant(0));
    EXPECT_FALSE(bag.contains("Cols"));  // 2 is the default
    EXPECT_FALSE(bag.contains("Spaltenbreite(0)"));  // 1000 is the default
    EXPECT_EQ(bag.value("Markieren"), QVariant(0));

    OrvScrollListe geladen;
    // An empty map lets every property fall back to the value used for a missing entry.
    geladen.EigenschaftenLaden(QVariantMap());
    EXPECT_EQ(geladen.FixedCols(), 2);
    EXPECT_TRUE(geladen.MarkierungBedienen());
    EXPECT_EQ(geladen.ZeichenMarkiert(), "(253)");
    EXPECT_EQ(geladen.ZeichenNichtMarkiert(), "(111)");
    EXPECT_EQ(geladen.AktuelleSpalte(), 1);
    EXPECT_EQ(geladen.AllowUserResizing(), 1);
}

TEST_F(OrvScrollListeTest, SavedPropertiesComeBack)
{
    spalten(3, 1500);
    // Caption, alignment and colour belong to column 2. Properties of a column are saved with its
    // number in brackets, as in "Caption(2)".
    liste->setAktuelleSpalte(2);
    liste->setCaption("Betrag");
    liste->setAlign(FlexGrid::flexAlignRightCenter);
    liste->setSpaltenfarbe(QColor(1, 2, 3));
    liste->setAktuelleSpalte(0);
    liste->setMarkieren(true);
    liste->setMarkierungBedienen(true);
    liste->setAllowSort(true);
    liste->setAnzahlSummenzeilen(1);
    liste->setBackColorSummenzeilen(QColor(10, 20, 30));
    liste->setGridColor(QColor(50, 60, 70));
    liste->setHervorhebenFarbe(true);
    const QVariantMap bag = liste->EigenschaftenSpeichern();
    EXPECT_EQ(bag.value("Spaltenbreite(1)"), QVariant(1500));
    EXPECT_EQ(bag.value("Caption(2)"), QVariant("Betrag"));
    EXPECT_EQ(bag.value("Markieren"), QVariant(1));

    OrvScrollListe neu;
    neu.EigenschaftenLaden(bag);
    // Saving the loaded control again has to give the same map, which also covers the entries not
    // checked one by one below.
    EXPECT_EQ(neu.EigenschaftenSpeichern(), bag);
    EXPECT_EQ(neu.Cols(), 3);
    EXPECT_EQ(neu.grd()->ColWidth(1), 1500);
    EXPECT_EQ(neu.grd()->TextMatrix(0, 2), "Betrag");
    EXPECT_EQ(neu.grd()->ColAlignment(2), FlexGrid::flexAlignRightCenter);
    EXPECT_TRUE(neu.Markieren());
    EXPECT_TRUE(neu.AllowSort());
    EXPECT_EQ(neu.BackColorSummenzeilen(), QColor(10, 20, 30));
    // The grid colour set on the list reaches the sum grid as well.
    EXPECT_EQ(neu.grdSumme()->GridColor(), QColor(50, 60, 70));
}

TEST_F(OrvScrollListeTest, PropertyLetsReportTheirNames)
{
    QStringList namen;
    QObject::connect(liste, &OrvScrollListe::EigenschaftGeaendert, [&](const QString& n) { namen << n; });
    liste->setAllowSort(true);
    // Reported without the txt that its setter's name begins with.
    liste->settxtFarbeHervorheben(Qt::yellow);
    liste->setCaption("x");  // a caption let is not reported
    liste->setMarkieren(true);
    EXPECT_EQ(namen, QStringList({"AllowSort", "FarbeHervorheben", "Markieren"}));
}

// --- the hook for the sum lines' column widths --------------------------------------------------------------

TEST_F(OrvScrollListeTest, ListWithSumLinesHooksItsGridWhileItHasTheFocus)
{
    spalten(2);
    liste->AddItem("a\t1");
    liste->AddItem("b\t2");
    // A second list in the same window gives the focus somewhere to go, so the hook can pass
    // between the two.
    auto* zweite = new OrvScrollListe(fenster.get());
    zweite->setGeometry(10, 320, 300, 70);
    zweite->show();
    zweite->AddItem("x");
    grd->setFocus();
    EXPECT_FALSE(liste->Umgeleitet());  // no sum lines: no hook
    EXPECT_FALSE(basSteuerelemente::HookAktiv());
    liste->AddSummenzeile("S\t3");
    zweite->AddSummenzeile("T");
    // The hook is taken when the focus arrives. The first list had it before its sum line existed,
    // so the focus goes away and comes back.
    zweite->grd()->setFocus();
    grd->setFocus();
    EXPECT_TRUE(liste->Umgeleitet());
    EXPECT_EQ(basSteuerelemente::HookFenster(), grd);
    // A column dragged wider in the list: the release brings the sum grid along.
    grd->setColumnWidth(0, 150);
    // The width was set on Qt's side, past the list, so the sum grid still has the old one until a
    // button is released.
    EXPECT_NE(summe->ColWidth(0), grd->ColWidth(0));
    QTest::mouseClick(grd->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(summe->ColWidth(0), grd->ColWidth(0));
    // the right button relays nothing
    grd->setColumnWidth(0, 90);
    QTest::mouseClick(grd->viewport(), Qt::RightButton, {}, zelle(0, 1));
    EXPECT_NE(summe->ColWidth(0), grd->ColWidth(0));
    // focus to the second list: the first lets go, the second hooks
    zweite->grd()->setFocus();
    EXPECT_FALSE(liste->Umgeleitet());
    EXPECT_TRUE(zweite->Umgeleitet());
    EXPECT_EQ(basSteuerelemente::HookFenster(), zweite->grd());
    // Its end releases its hook (the focus may then go to the first list, which hooks again).
    QWidget* zweitesGrid = zweite->grd();
    delete zweite;
    EXPECT_NE(basSteuerelemente::HookFenster(), zweitesGrid);
    // Holds wherever the focus goes: the hook is either free or belongs to the first list.
    EXPECT_EQ(basSteuerelemente::HookAktiv(), liste->Umgeleitet());
}

TEST_F(OrvScrollListeTest, HookRelaysAfterTheGridHandledTheRelease)
{
    // Without sum lines the list does not hook by itself, so the test can set and release the hook
    // by hand.
    for (const char* n : {"a", "b"})
        liste->AddItem(n);
    QStringList folge;
    QObject::connect(grd, &FlexGrid::MouseUp, [&](int, int, double, double) { folge << "grid"; });
    clsFlexGrid relais;
    QObject::connect(&relais, &clsFlexGrid::MouseUp, [&] { folge << "relay"; });
    basSteuerelemente::gFlexGridRelais = &relais;
    basSteuerelemente::Einhaken(grd);
    basSteuerelemente::Einhaken(summe);  // already hooked: the first stays
    EXPECT_EQ(basSteuerelemente::HookFenster(), grd);
    klick(1, 0);
    // The grid has finished with the release when the relay hears of it, so a listener there sees
    // the grid's new state.
    EXPECT_EQ(folge, QStringList({"grid", "relay"}));
    basSteuerelemente::Aushaken();
    klick(0, 0);
    // After the release of the hook the grid still gets its own mouse event, but nothing is
    // relayed.
    EXPECT_EQ(folge, QStringList({"grid", "relay", "grid"}));
    basSteuerelemente::Aushaken();  // free already: nothing
    EXPECT_FALSE(basSteuerelemente::HookAktiv());
}
