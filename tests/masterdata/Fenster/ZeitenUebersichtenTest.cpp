// The overviews of the times window through its tabs, as a user opens them: an employee's
// vacation, time off, sickness and own pay types, and the lists of all employees, on a fresh
// folder with copied sample employees and rows written as the capture writes them.
#include "OrvTest.h"
#include "Zeitenfenster.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/ZeitenUebersichten.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/ZeitenAbfragen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Opens the real times window on a fresh folder and compares the text of its grids. SetUp sets the
// global year 2010, month 5 and firm 1, registers the overviews and stores employees 12 and 13. A
// test first writes its time rows with zeit(), then calls oeffnen(), and for the pages of one
// employee also waehlen(), before it switches tabs or clicks options and reads the grid. The
// globals and rows have to be in place before the window fills a page.
class ZeitenUebersichtenFenster : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::Zeitenordner(arbeitsverzeichnis());
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 5;
        gBetrieb = 1;
        ZeitenUebersichten::Registrieren();
        // Entry 15.06.2005 by work year; vacation 25 from 2005, 30 from 2008; sickness 10.
        anlegen(12, QStringLiteral("Zeller"), QStringLiteral("1<2005<1000<0<0<2500<0<0>1<2008<0<0<0<3000<0<0>"));
        anlegen(13, QStringLiteral("Adler"), QString());
        Datenbank db(gVerbindungOrdnerDB);
        // Comes after both employees are stored. Employees added later need another read of the
        // master data, as the last test does.
        orvtest::OrdnerdatenLaden(db, 5);
    }
    void TearDown() override
    {
        // The window is destroyed before the overviews are emptied. These are set on the class,
        // not on one window, and would otherwise carry over into later tests.
        m_f.reset();
        frmZeiten::UebersichtenSetzen({});
        OrvTest::TearDown();
    }

    // The insert helper first puts in its default entitlements; the callback then replaces them
    // with the given string before the row is stored. ASSERT_TRUE leaves only this helper, so a
    // calling test would run on after a failure.
    void anlegen(int nummer, const QString& zuname, const QString& ansprueche)
    {
        ASSERT_TRUE(orvtest::ZeitendienstnehmerEinfuegen(
            nummer, zuname, QDate(2005, 6, 15), {}, '0',
            [&](StammdatenZeile& z, StammdatenListen::UnterbrechungenEingabe&) { z.Ansprueche = ansprueche; }));
    }
    // A row as the capture writes it (entitlement year by work year from the entry 15.06.2005).
    void zeit(int dn, int lohnart, int jahr, int monat, int von, double menge)
    {
        // The connection lives only for this call, so none is left open by the test when the
        // window reads the rows.
        Datenbank db(gVerbindungOrdnerDB);
        orvtest::EintagesZeitSpeichern(db, dn, 1, lohnart, jahr, monat, von, menge, QDate(2005, 6, 15));
    }

    void oeffnen()
    {
        m_f = std::make_unique<frmZeiten>();
        // m_f owns the window. If closing deleted it as well, the unique_ptr would free it a
        // second time.
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->show();
        // Exposed is enough: under Xvfb without a window manager no window becomes active.
        QApplication::setActiveWindow(m_f.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_f.get()));
        QApplication::processEvents();
    }
    // Finds a control by its object name. ASSERT macros need a void function, so a missing control
    // is only recorded here; the null pointer goes back to the caller, which would then crash on
    // using it.
    template <typename T>
    T* c(const char* name) const
    {
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* grid(const char* name) const { return c<vb::FlexGrid>(name); }
    // Enters the number as a user would: focus, digits, Return. Return goes to whichever widget
    // has the focus after typing, and the events are processed before the test moves on to a tab.
    void waehlen(const QString& nummer)
    {
        auto* f = c<OrvTextBox>("txtDNNummer");
        f->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(f->Text1(), nummer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Returns the text of every column. Most tests compare just the first few with mid(), so the
    // columns after those stay unchecked. Row 0 is the heading; data starts at row 1.
    QStringList zeile(vb::FlexGrid* g, int r) const
    {
        QStringList z;
        for (int i = 0; i < g->Cols(); ++i)
            z.append(g->TextMatrix(r, i));
        return z;
    }

    std::unique_ptr<frmZeiten> m_f;
};

} // namespace

TEST_F(ZeitenUebersichtenFenster, UrlaubEinesDNUeberDieOptionen)
{
    zeit(12, 73, 2010, 3, 10, 1);
    zeit(12, 73, 2010, 6, 3, 2);  // counts against 2009
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(2);
    vb::FlexGrid* u = grid("fgrU");
    ASSERT_EQ(u->Rows(), 17) << "all entitlement years, padded to 16 data rows";
    // 2005 .. 2009: 25, 25, 25, 30, 30; the window month May lies before the anniversary.
    EXPECT_EQ(zeile(u, 1).mid(0, 5), QStringList({"15.06.2005", "14.06.2006", "25,00", "", ""}));
    // The fifth column is the running balance: 25 + 25 + 25 + 30 from the earlier years plus these
    // 30 make 135.
    EXPECT_EQ(zeile(u, 5).mid(0, 5), QStringList({"15.06.2009", "14.06.2010", "30,00", "", "135,00"}));
    // Each absence starts from the balance of the row above: 135 - 1 = 134, then 134 - 2 = 132.
    EXPECT_EQ(zeile(u, 6).mid(0, 5), QStringList({"10.03.2010", "10.03.2010", "135,00", "1,00", "134,00"}));
    EXPECT_EQ(zeile(u, 7).mid(0, 5), QStringList({"03.06.2010", "03.06.2010", "134,00", "2,00", "132,00"}));
    c<QRadioButton>("optAktuellesJahrUrlaub")->click();
    // Heading, the current work year and its two absences, without padding. The year row now shows
    // the accumulated 135 in place of its own 30, so the balances below stay the same as in the
    // full view.
    ASSERT_EQ(u->Rows(), 4);
    EXPECT_EQ(zeile(u, 1).mid(0, 5), QStringList({"15.06.2009", "14.06.2010", "135,00", "", ""}));
    EXPECT_EQ(zeile(u, 3).mid(0, 5), QStringList({"03.06.2010", "03.06.2010", "134,00", "2,00", "132,00"}));
}

TEST_F(ZeitenUebersichtenFenster, ZeitausgleichUndKrankheitEinesDN)
{
    // Lies before 2010, so it must appear as the carry-over of 4 and not as a row with its date.
    zeit(12, 69, 2009, 11, 2, 4);
    zeit(12, 69, 2010, 2, 1, -1.5);
    zeit(12, 70, 2010, 4, 6, 2);
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(3);
    vb::FlexGrid* z = grid("fgrZ");
    ASSERT_EQ(z->Rows(), 3);
    EXPECT_EQ(zeile(z, 1).mid(0, 6), QStringList({"Vortrag", "", "4,00", "", "", "4,00"}));
    // The stored -1.5 is shown without its sign in the column for time taken, and the balance is 4
    // - 1.5 = 2.5.
    EXPECT_EQ(zeile(z, 2).mid(0, 6), QStringList({"01.02.", "01.02.", "", "", "1,50", "2,50"}));
    c<QTabWidget>("tabDN")->setCurrentIndex(1);
    vb::FlexGrid* k = grid("fgrKrankheit");
    ASSERT_EQ(k->Rows(), 12);
    // The list starts with the work year that contains May 2010, not with the entry in 2005.
    EXPECT_EQ(zeile(k, 1).mid(0, 6), QStringList({"15.06.2009", "14.06.2010", "", "10,00", "", ""}));
    // 10 days of entitlement less the 2 taken leave 8.
    EXPECT_EQ(zeile(k, 2).mid(0, 6), QStringList({"06.04.2010", "06.04.2010", "", "10,00", "2,00", "8,00"}));
}

TEST_F(ZeitenUebersichtenFenster, ListenAllerDNUndJournal)
{
    zeit(12, 73, 2010, 3, 10, 1);
    zeit(13, 73, 2010, 3, 12, 2);
    zeit(12, 60, 2010, 5, 3, 8);
    zeit(12, 60, 2010, 5, 4, 7.5);
    zeit(13, 65, 2010, 5, 3, 2);
    oeffnen();
    // The new folder sorts the lists of all employees by name: Adler before Zeller.
    ASSERT_TRUE(c<QCheckBox>("chkNachNamenSortieren")->isChecked());
    c<QTabWidget>("tabZeiten")->setCurrentIndex(2);
    // The journal of the month fills when the page is chosen.
    vb::FlexGrid* j = grid("fgrJournalAlle");
    // Heading plus the three entries of May. The two vacation rows of March must not show up.
    ASSERT_EQ(j->Rows(), 4);
    EXPECT_EQ(c<QGroupBox>("fraJournalAlle")->title(), QStringLiteral("Monat: 5, Jahr: 2010"));
    EXPECT_EQ(zeile(j, 1).mid(0, 6), QStringList({"13", "Adler Max", "03.05", "03.05", "65 ÜbStd. 100% frei", "2,00"}));
    EXPECT_EQ(zeile(j, 2).mid(0, 6), QStringList({"12", "Zeller Max", "03.05", "03.05", "60 Normalstunden", "8,00"}));
    EXPECT_EQ(zeile(j, 3).mid(0, 3), QStringList({"", "", "04.05"})) << "number and name on the first line only";
    c<QTabWidget>("tabAlle")->setCurrentIndex(3);
    vb::FlexGrid* u2 = grid("fgrU2");
    // Two employees, yet 12 rows: a short list is padded, unlike the 22 employees in the last
    // test.
    ASSERT_EQ(u2->Rows(), 12);
    // Adler has no entitlement record: "fehlt", his 2 days against his own year 2009.
    EXPECT_EQ(zeile(u2, 1).mid(0, 6), QStringList({"13", "Adler Max", "", "fehlt", "2,00", "-2,00"}));
    // Zeller: 25 + 25 + 25 + 30 + 30 = 135 to the year 2009 (May is before June), 1 taken.
    EXPECT_EQ(zeile(u2, 2).mid(0, 6), QStringList({"12", "Zeller Max", "135,00", "15.06.", "1,00", "134,00"}));
    // Sums only (the default) per employee, sums row last.
    c<QTabWidget>("tabAlle")->setCurrentIndex(1);
    vb::FlexGrid* a = grid("fgrArbeitszeitenAlleDN");
    // Heading, one row for each employee and the sums. Zeller's two May entries are merged into
    // one row: 8 + 7.5 = 15.5, dated with the first and last day of the month.
    ASSERT_EQ(a->Rows(), 4);
    EXPECT_EQ(zeile(a, 1)[7], QStringLiteral("2,00")) << "65 in the tax-free 100 % column";
    EXPECT_EQ(zeile(a, 2).mid(0, 5), QStringList({"12", "Zeller Max", "01.05", "31.05", "15,50"}));
    EXPECT_EQ(zeile(a, 3)[1], QStringLiteral("Summen"));
    c<QTabWidget>("tabAlle")->setCurrentIndex(2);
    vb::FlexGrid* k = grid("fgrK");
    EXPECT_EQ(zeile(k, 1)[3], QStringLiteral("fehlt"));
    // Sickness does not add up over the years as vacation does: it stays at 10 where the vacation
    // list shows 135.
    EXPECT_EQ(zeile(k, 2).mid(0, 4), QStringList({"12", "Zeller Max", "10,00", "15.06."}));
    c<QTabWidget>("tabAlle")->setCurrentIndex(4);
    vb::FlexGrid* z = grid("fgrZeitausgleichAlle");
    // No time-off entries were written in this test, so only the heading and the sums row remain.
    ASSERT_EQ(z->Rows(), 2);
    EXPECT_EQ(z->TextMatrix(1, 0), QStringLiteral("SUMMEN:"));
    EXPECT_TRUE(z->hasFocus() || z->isAncestorOf(QApplication::focusWidget())) << "the time-off list takes the focus";
}

TEST_F(ZeitenUebersichtenFenster, NurSummenBleibenBeimGewaehltenBetrieb)
{
    // Employee 13 moves to firm 3; with firm 3 chosen, the sums list shows his hours only.
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Betrieb\" = ? WHERE \"DNNummer\" = ?"), {3, 13});
    }
    zeit(12, 60, 2010, 5, 3, 8);
    zeit(13, 60, 2010, 5, 3, 6);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The employee and his time rows each carry their own firm, so both tables are changed.
        // This has to follow the zeit() calls, since it updates rows that are already there.
        db.ausfuehren(QStringLiteral("UPDATE \"Zeiten\" SET \"Betrieb\" = ? WHERE \"DNNummer\" = ?"), {3, 13});
    }
    // Set before the window opens, so that it starts with firm 3.
    gBetrieb = 3;
    oeffnen();
    c<QTabWidget>("tabZeiten")->setCurrentIndex(2);
    c<QTabWidget>("tabAlle")->setCurrentIndex(1);
    vb::FlexGrid* a = grid("fgrArbeitszeitenAlleDN");
    ASSERT_EQ(a->Rows(), 3);
    EXPECT_EQ(a->TextMatrix(1, 0), QStringLiteral("13"));
    // The sums row must also leave out the other firm: 6 and not 8 + 6 = 14.
    EXPECT_EQ(a->TextMatrix(2, 4), QStringLiteral("6,00"));
}

TEST_F(ZeitenUebersichtenFenster, SonstigeLohnartenDesMonatsUndJahres)
{
    zeit(12, 5, 2010, 5, 3, 2);
    zeit(12, 30, 2010, 5, 4, 1);
    zeit(12, 5, 2010, 2, 1, 4);
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(4);
    vb::FlexGrid* s = grid("fgrS");
    ASSERT_EQ(s->Cols(), 5);
    // Heading, the two days of May and the sums row. The February entry is left out until the
    // whole year is chosen.
    ASSERT_EQ(s->Rows(), 4);
    EXPECT_EQ(s->TextMatrix(3, 0), QStringLiteral("Sum."));
    EXPECT_EQ(s->TextMatrix(3, 2), QStringLiteral("2,00"));
    c<QRadioButton>("optGanzesJahr")->click();
    // The February entry comes first because the rows run by date. It raises the sum of pay type 5
    // from 2 to 2 + 4 = 6.
    ASSERT_EQ(s->Rows(), 5);
    EXPECT_EQ(s->TextMatrix(1, 0), QStringLiteral("01.02"));
    EXPECT_EQ(s->TextMatrix(4, 2), QStringLiteral("6,00"));
}

TEST_F(ZeitenUebersichtenFenster, WiederholungenImGitter)
{
    oeffnen();
    vb::FlexGrid* g = grid("fgrJournalAlle");
    // The journal page has not been chosen, so the grid holds no entries yet and these land in
    // rows 1 to 4.
    for (const char* t : {"A", "A", "B", "A"})
        g->AddItem(QString::fromUtf8(t));
    // Blanks a cell only when it repeats the value directly above. A, A, B, A becomes A, empty, B,
    // A: the last A stays because B stands between.
    fgrWiederholungenEntfernen(g, 0);
    EXPECT_EQ(g->TextMatrix(2, 0), QString());
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("B"));
    EXPECT_EQ(g->TextMatrix(4, 0), QStringLiteral("A"));
}

TEST_F(ZeitenUebersichtenFenster, ListenAllerDNLesenUnabhaengigVonDerZahlDerDN)
{
    oeffnen();
    using Fuellen = void (*)(frmZeiten&);
    // The fill functions are called directly on the window, so no tab change adds statements of
    // its own to the count.
    const Fuellen listen[] = {&ZeitenUebersichten::UrlaubAlleDN, &ZeitenUebersichten::KrankheitAlleAnzeigen,
                              &ZeitenUebersichten::ZeitausgleichAlleAnzeigen, &ZeitenUebersichten::JournalAlleFuellen,
                              &ZeitenUebersichten::ArbeitszeitenFuellen};
    // Measures one fill as the difference of the statement counter before and after it. Anything
    // else that ran statements in between would be counted too.
    auto anweisungen = [&](Fuellen f) {
        const quint64 vorher = AusgefuehrteAnweisungen();
        f(*m_f);
        return long(AusgefuehrteAnweisungen() - vorher);
    };
    std::vector<long> zweiDN;
    for (Fuellen f : listen)
        zweiDN.push_back(anweisungen(f));
    // Twenty more employees with rows of their own.
    for (int n = 20; n < 40; ++n) {
        anlegen(n, QStringLiteral("Mehr%1").arg(n), QStringLiteral("1<2005<1000<0<0<2500<0<0>"));
        zeit(n, 73, 2010, 3, 1, 1);
        zeit(n, 70, 2010, 3, 2, 1);
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Brings the twenty new employees into the global arrays. Without it the second
        // measurement would still run with two employees and prove nothing, which the check of
        // gDNZuname[39] rules out.
        basStammdaten::StammdatenEinlesen(db);
    }
    ASSERT_EQ(gDNZuname[39], QStringLiteral("Mehr39"));
    for (size_t i = 0; i < std::size(listen); ++i) {
        EXPECT_LE(zweiDN[i], 2) << "list " << i << ": its read and the connection's set-up";
        // One statement per employee would raise the count by 20 here, so equality shows that a
        // list reads its data in one go.
        EXPECT_EQ(anweisungen(listen[i]), zweiDN[i]) << "list " << i;
    }
    EXPECT_EQ(grid("fgrU2")->Rows(), 23) << "22 employees, no padding";
}
