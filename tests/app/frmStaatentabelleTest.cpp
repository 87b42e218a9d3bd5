/*
 * Drives the state table dialog through its named child widgets and its signal, without a real
 * opener. The dialog is built on a lookup function from number and maximum length to a name, and
 * an empty name means the number gets no row. Some tests pass the real payroll table, one passes a
 * small made-up lookup. A chosen number comes back through StaatAusgewaehlt.
 */
#include "OrvTest.h"
#include "app/frmStaatentabelle.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString ausTabelle(int n, int l) { return basKrankenkassen::StaatBezeichnung(n, l, false); }

class frmStaatentabelleTest : public orvtest::OrvTest {
protected:
    vb::FlexGrid* grid(frmStaatentabelle& f) { return f.findChild<vb::FlexGrid*>(QStringLiteral("fgrStaaten")); }
};

TEST_F(frmStaatentabelleTest, ListetGenauDieBenanntenNummernAufsteigend)
{
    frmStaatentabelle f(&ausTabelle);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Staatentabelle"));
    vb::FlexGrid* g = grid(f);
    ASSERT_NE(g, nullptr);
    std::vector<int> erwartet;
    // The expected rows come from probing the same lookup over the full range, so a change in the
    // payroll table needs no change here.
    for (int n = 0; n <= 999; ++n)
        if (!ausTabelle(n, 30).isEmpty()) erwartet.push_back(n);
    // Row 0 holds the headings, hence one row more than there are numbers.
    ASSERT_EQ(g->Rows() - 1, int(erwartet.size()));
    for (int r = 1; r < g->Rows(); ++r) {
        const int n = erwartet[size_t(r - 1)];
        EXPECT_EQ(g->TextMatrix(r, 0), QString::number(n));
        EXPECT_EQ(g->TextMatrix(r, 1), ausTabelle(n, 30));
        EXPECT_EQ(g->RowData(r).toInt(), n);
    }
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(2, 1), U("Österreich"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->ColWidth(g->Cols() - 1), 0);
}

TEST_F(frmStaatentabelleTest, LueckenUndLangeNamen)
{
    // Names only 1, 3 and 999 and ignores the length, so the dialog itself has to cut an overlong
    // name.
    frmStaatentabelle f([](int n, int) -> QString {
        if (n == 3) return QStringLiteral("Ein Staat mit einem Namen über dreißig Zeichen");
        return n == 1 || n == 999 ? QStringLiteral("Staat ") + QString::number(n) : QString();
    });
    vb::FlexGrid* g = grid(f);
    ASSERT_EQ(g->Rows(), 4);
    // The literal has exactly 30 characters, counting the umlaut as one, so left(30) keeps it
    // whole.
    EXPECT_EQ(g->TextMatrix(2, 1), U("Ein Staat mit einem Namen über").left(30));
    EXPECT_EQ(g->TextMatrix(2, 1).size(), 30);
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("999"));
}

TEST_F(frmStaatentabelleTest, DoppelklickUebergibtDieNummerSchliessenNicht)
{
    int feld = 42;  // the opener's nationality field
    int anzahl = 0;
    {
        frmStaatentabelle f(&ausTabelle);
        QObject::connect(&f, &frmStaatentabelle::StaatAusgewaehlt, [&](int& staat) { feld = staat; ++anzahl; });
        f.show();
        f.findChild<QPushButton*>(U("cmdSchließen"))->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(feld, 42);
    EXPECT_EQ(anzahl, 0);

    frmStaatentabelle f(&ausTabelle);
    QObject::connect(&f, &frmStaatentabelle::StaatAusgewaehlt, [&](int& staat) { feld = staat; ++anzahl; });
    f.show();
    vb::FlexGrid* g = grid(f);
    // Row 2 holds number 1, because row 1 is number 0. DblClick carries no position, so the
    // current row must be set first.
    g->setRow(2);
    emit g->DblClick();
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(feld, 1);  // Österreich
    EXPECT_FALSE(f.isVisible());
}

TEST_F(frmStaatentabelleTest, HinweisBleibtImKommentar)
{
    frmStaatentabelle f(&ausTabelle);
    auto* k = f.findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->toPlainText(), U("Durch Doppelklick kann der gewünschte Staatencode übernommen werden!"));
    // No events are processed before the next check, so the text has to be restored within this
    // call.
    k->setPlainText(QStringLiteral("anderes"));
    EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
}

TEST_F(frmStaatentabelleTest, KopfklickSortiert)
{
    frmStaatentabelle f(&ausTabelle);
    vb::FlexGrid* g = grid(f);
    emit g->MouseUp(2, 0, 100, 100);  // right button over the number column: descending by text
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_NE(g->TextMatrix(1, 0), QStringLiteral("0"));
    const int rows = g->Rows();
    emit g->MouseUp(1, 0, 1000, 100);  // left button over the name column
    // by the first letter (the grid's own collation places the umlauts)
    QString anfaenge;
    // Initials outside A to Z are skipped, and the size check below keeps a nearly empty string
    // from passing as sorted.
    for (int r = 1; r < rows; ++r) {
        const QChar c = g->TextMatrix(r, 1).at(0).toUpper();
        if (c >= u'A' && c <= u'Z') anfaenge += c;
    }
    QString sortiert = anfaenge;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_GT(anfaenge.size(), 100);
    EXPECT_EQ(anfaenge, sortiert);
    emit g->MouseUp(1, 0, 100, 500);  // below the header band: nothing
}

} // namespace
