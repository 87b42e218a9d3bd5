/*
 * Opens the country table window with either the real name lookup or one made up for the test, and
 * checks its list, its layout and what it hands back. The window asks the lookup for each number
 * from 0 to 999 and lists those with a name. A double click emits the number through
 * StaatAusgewaehlt and accepts the dialog, while the close button rejects it without a signal. The
 * help box below the list holds one fixed hint, which returns after other text is written to it.
 */
#include "OrvTest.h"
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Formulare/frmStaatentabelle.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Fits the three-argument lookup to the two-argument function the window takes: the number and the
// greatest length of the name.
QString ausTabelle(int n, int l) { return basKrankenkassen::StaatBezeichnung(n, l, false); }

class frmStaatentabelleTest : public orvtest::OrvTest {
protected:
    vb::FlexGrid* grid(frmStaatentabelle& f) { return f.findChild<vb::FlexGrid*>(QStringLiteral("fgrStaaten")); }
    QTextEdit* kommentar(frmStaatentabelle& f) { return f.findChild<QTextEdit*>(QStringLiteral("txtKommentar")); }
    // Children are found by object name, and findChild returns null if none matches. This name
    // contains an ß, so it is decoded from UTF-8.
    QPushButton* schliessen(frmStaatentabelle& f) { return f.findChild<QPushButton*>(U("cmdSchließen")); }
};

// Uses the grid's own conversion, so that expected and actual positions are rounded in the same
// way.
int px(double twips) { return vb::FlexGrid::PixelAusTwips(twips); }

TEST_F(frmStaatentabelleTest, ListetGenauDieBenanntenNummernAufsteigend)
{
    frmStaatentabelle f(&ausTabelle);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Staatentabelle"));
    vb::FlexGrid* g = grid(f);
    ASSERT_NE(g, nullptr);
    std::vector<int> erwartet;
    for (int n = 0; n <= 999; ++n)
        if (!ausTabelle(n, 30).isEmpty()) erwartet.push_back(n);
    // This has to stop the test on a mismatch, because the loop below indexes the expected numbers
    // by row and would run past their end.
    ASSERT_EQ(g->Rows() - 1, int(erwartet.size()));
    for (int r = 1; r < g->Rows(); ++r) {
        const int n = erwartet[size_t(r - 1)];
        EXPECT_EQ(g->TextMatrix(r, 0), QString::number(n));
        EXPECT_EQ(g->TextMatrix(r, 1), ausTabelle(n, 30));
        EXPECT_EQ(g->RowData(r).toInt(), n);
    }
    // Number 0 has a name as well, so it takes row 1 and each later number sits further down:
    // number 1 is in row 2.
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(2, 1), U("Österreich"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->ColWidth(g->Cols() - 1), 0);
}

TEST_F(frmStaatentabelleTest, LueckenUndLangeNamen)
{
    // This lookup ignores the length it is given, so the window has to cut the name itself. The
    // cut falls right after "über", which ends at the 30th character. Only 1, 3 and 999 have
    // names, which makes three rows and the header.
    frmStaatentabelle f([](int n, int) -> QString {
        if (n == 3) return QStringLiteral("Ein Staat mit einem Namen über dreißig Zeichen");
        return n == 1 || n == 999 ? QStringLiteral("Staat ") + QString::number(n) : QString();
    });
    vb::FlexGrid* g = grid(f);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 1), U("Ein Staat mit einem Namen über").left(30));
    EXPECT_EQ(g->TextMatrix(2, 1).size(), 30);
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("999"));
}

TEST_F(frmStaatentabelleTest, DoppelklickUebergibtDieNummerSchliessenNicht)
{
    // 42 belongs to no expected result, so a field written on closing would show. The signal hands
    // the number over by reference.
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
    // Row 2 holds number 1, because number 0 occupies row 1.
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
    // Setting other text is undone at once: the very next read gives the hint again.
    k->setPlainText(QStringLiteral("anderes"));
    EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
}

TEST_F(frmStaatentabelleTest, KopfklickSortiert)
{
    frmStaatentabelle f(&ausTabelle);
    vb::FlexGrid* g = grid(f);
    // The arguments are button, shift state, x and y. Descending order moves "0" away from the
    // first row, where the window had put it.
    emit g->MouseUp(2, 0, 100, 100);  // right button over the number column: descending by text
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_NE(g->TextMatrix(1, 0), QStringLiteral("0"));
    const int rows = g->Rows();
    // Position 1000 is past the number column, which is 600 or 700 twips wide depending on the
    // resolution.
    emit g->MouseUp(1, 0, 1000, 100);  // left button over the name column
    // by the first letter (the grid's own collation places the umlauts)
    QString anfaenge;
    for (int r = 1; r < rows; ++r) {
        const QChar c = g->TextMatrix(r, 1).at(0).toUpper();
        // Only the initials A to Z are compared, so the place the grid gives to Ö or Ä does not
        // matter.
        if (c >= u'A' && c <= u'Z') anfaenge += c;
    }
    QString sortiert = anfaenge;
    std::sort(sortiert.begin(), sortiert.end());
    // Without a minimum count, an empty list would compare equal to itself and pass.
    EXPECT_GT(anfaenge.size(), 100);
    EXPECT_EQ(anfaenge, sortiert);
    emit g->MouseUp(1, 0, 100, 500);  // below the header band: nothing
}

TEST_F(frmStaatentabelleTest, FensterUndSteuerelementeNachDemLayout)
{
    struct Fall {
        int16_t hoheAufloesung;
        int hoehe, breite;          // the window
        QRect liste, knopf;         // height, width, top, left in twips as QRect(left, top, width, height)
        int nummernbreite;
        int hinweisOben;            // the short hint: window height - 1040 (standard) or - 1200
    } faelle[] = {
        {0, 6000, 5000, QRect(120, 120, 4740, 4100), QRect(3680, 4350, 1200, 375), 600, 6000 - 1040},
        {-1, 7000, 5800, QRect(120, 120, 5540, 4900), QRect(4480, 5150, 1200, 375), 700, 7000 - 1200},
    };
    for (const Fall& fall : faelle) {
        // The resolution is read while the window is built, so it has to be set before the
        // constructor runs.
        gHoheAufloesung = fall.hoheAufloesung;
        frmStaatentabelle f(&ausTabelle);
        SCOPED_TRACE(fall.hoheAufloesung);
        EXPECT_EQ(f.height(), px(fall.hoehe));
        EXPECT_EQ(f.width(), px(fall.breite));
        EXPECT_EQ(basLohn::FensterHoehe(&f), fall.hoehe);
        EXPECT_EQ(basLohn::FensterBreite(&f), fall.breite);
        const auto inPixeln = [](const QRect& t) {
            return QRect(px(t.left()), px(t.top()), px(t.width()), px(t.height()));
        };
        vb::FlexGrid* g = grid(f);
        EXPECT_EQ(g->geometry(), inPixeln(fall.liste));
        EXPECT_EQ(schliessen(f)->geometry(), inPixeln(fall.knopf));
        EXPECT_NEAR(g->ColWidth(0), fall.nummernbreite, 15);
        EXPECT_EQ(g->ColWidth(2), 0);  // sort column
        EXPECT_EQ(g->ColWidth(3), 0);  // colour column
        // The help box along the bottom edge, below the button, showing the hint.
        QTextEdit* k = kommentar(f);
        EXPECT_EQ(k->x(), px(15));
        EXPECT_EQ(k->width(), px(fall.breite - 170));
        EXPECT_EQ(k->y(), px(fall.hinweisOben));
        // At standard resolution the button ends at 4350 + 375 = 4725 twips and the box starts at
        // 4960. At high resolution the figures are 5525 and 5800.
        EXPECT_GT(k->y(), schliessen(f)->geometry().bottom());
        EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
    }
}

TEST_F(frmStaatentabelleTest, HinweisBleibtDerEinzigeText)
{
    frmStaatentabelle f(&ausTabelle);
    QTextEdit* k = kommentar(f);
    // F1's extended help, another hint and a plain text all give way to the hint.
    basLohn::HilfeUmschalten(&f, QStringLiteral("anderer [Hinweis]"), 1, 0, 1);
    EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
    QPointer<QWidget> letztes;
    basLohn::HinweisAnzeigen(&f, QStringLiteral("anderer <Hinweis>"), letztes);
    EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
    k->clear();
    EXPECT_EQ(k->toPlainText(), frmStaatentabelle::Hinweis());
}

TEST_F(frmStaatentabelleTest, AktivierungGibtDenFokusZurueck)
{
    frmStaatentabelle f(&ausTabelle);
    f.show();
    // A widget can hold the focus only in the active window, so the window is activated before the
    // focus is checked.
    QApplication::setActiveWindow(&f);
    QPushButton* knopf = schliessen(f);
    knopf->setFocus();
    ASSERT_TRUE(knopf->hasFocus());
    kommentar(f)->setFocus();  // the help box itself is never remembered
    ASSERT_FALSE(knopf->hasFocus());
    QEvent aktiviert(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &aktiviert);
    EXPECT_TRUE(knopf->hasFocus());

    // The focus moves several times to show that the last control before the help box is
    // remembered, here the list and not the button.
    grid(f)->setFocus();
    knopf->setFocus();
    grid(f)->setFocus();
    kommentar(f)->setFocus();
    QApplication::sendEvent(&f, &aktiviert);
    EXPECT_TRUE(grid(f)->hasFocus());
    EXPECT_EQ(kommentar(f)->toPlainText(), frmStaatentabelle::Hinweis());
}

TEST_F(frmStaatentabelleTest, ModalGezeigtUebergibtDieNummer)
{
    frmStaatentabelle f(&ausTabelle);
    int feld = 0;
    QObject::connect(&f, &frmStaatentabelle::StaatAusgewaehlt, [&](int& staat) { feld = staat; });
    // exec() blocks, so the click is queued beforehand and runs inside the dialog's own event
    // loop. It also ends that loop: without the double click the test would not return.
    QTimer::singleShot(0, &f, [&] {
        EXPECT_TRUE(f.isModal());
        EXPECT_TRUE(f.isVisible());
        grid(f)->setRow(2);
        emit grid(f)->DblClick();
    });
    EXPECT_EQ(f.exec(), int(QDialog::Accepted));
    EXPECT_EQ(feld, 1);
}

} // namespace
