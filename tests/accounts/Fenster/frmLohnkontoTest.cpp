// The payroll-account window, used through its controls as a user would: find an employee, load
// his year, flip through the months, merge the employments, edit and store a month's split.
#include "../LohnkontoTestdaten.h"
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "accounts/Fenster/frmLohnkonto.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "help/Programmbeschreibung.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "Grundlagen/basSubAllg.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Feldfalle.h"
#include "platform/FlexGrid.h"
#include "Testdatenbanken.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The number is also typed as the literal "31" in waehlen and indexes the global employee arrays
// in SetUp, so a change here has to reach all of these places.
constexpr int kDN = 31;

// The interruption string in SetUp carries its dates as these day numbers, not as text.
int16_t tag(int j, int m, int t) { return basSubAllg::DatumAlsZahl(QDate(j, m, t)); }

// Fixture with one employee whose year 2010 has three stored rows: March for employments 1 and 2,
// and April for employment 1. Each test gets a fresh database and opens its own window through
// oeffnen; the helpers then find the controls by object name and work them with key strokes and
// clicks.
class frmLohnkontoTest : public orvtest::OrvTest {
protected:
    // The globals are filled before any window exists, because the tests open it afterwards
    // through oeffnen. A test that needs other settings changes them first and calls oeffnen after
    // that.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        {
            // The inner block ends this connection before schreiben opens its own ones further
            // down.
            Datenbank db(gVerbindungOrdnerDB);
            // Emptied so that the rows written by schreiben are the whole table; gespeichert
            // relies on this.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            // The test employee is a copy of sample 9900. If nothing was copied, the assertion
            // leaves SetUp at once and the test body does not run.
            ASSERT_GT(orvtest::MusterKopieren(db, 9900, kDN), 0);
            // Read after the copy, so that the master data in memory, such as the surname used in
            // TippenFiltertDieListe, include employee 31.
            basStammdaten::StammdatenEinlesen(db);
        }
        gBetrieb = 0;
        // One below the sample's number 9900; the list is expected to show the copy and not the
        // sample.
        gMaxDNNummer = 9899;
        // March is the page the window is expected to open once an employee has been loaded.
        gAbrechnungsmonat = 3;
        // Two employments in the year: 1 up to June, 2 from July, the current one.
        gDNUnterbrechungenJahr[kDN] = QStringLiteral("1+%1+%2*2+%3+0*").arg(tag(2009, 1, 1)).arg(tag(2010, 6, 30)).arg(tag(2010, 7, 1));
        // Employment 2 is the one loaded when a list row names employment 0, see
        // SpeichernInDieGeladeneBeschaeftigung.
        gDNBeschaeftigungNummer[kDN] = 2;
        // With "00" in this place the cost-centre frame stays hidden, see
        // OhneKostenstellenKeinRahmen.
        gFirmenEinstellungen[0] = QStringLiteral("01");
        // Sized so that the numbers 0 to 9999 are valid indexes; assigning also clears names left
        // by an earlier test.
        gKostenstellen.assign(10000, QString());
        // Longer than what the grid shows: the tests expect "0012 Verwaltung" for it.
        gKostenstellen[12] = QStringLiteral("Verwaltung und Buchhaltung");
        gKostenstellen[15] = QStringLiteral("Lager");
        gKostenstellen[20] = QStringLiteral("Büro");
        // Spare cost centres for ZehnteKostenstelleAbgewiesen, which fills the split with 30 to 36
        // and is refused at 37.
        for (int k = 30; k < 40; ++k)
            gKostenstellen[size_t(k)] = QStringLiteral("KS%1").arg(k);

        // The split is stored with 15 before 12, at 5000 hundredths = 50 % each, so that the
        // sorting in the grid can be seen. Employment 2 gets 1000 in the same month, which makes
        // the merged salary 3000.
        schreiben(3, 1, 2000, QStringLiteral("65000++16800++++15+5000+12+5000+#s1#"));
        schreiben(3, 2, 1000, QString());
        // April has a row without pay. Its grids are expected to be empty although schreiben
        // enters 31 tax days here as well.
        schreiben(4, 1, 0, QString());
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the surroundings it works in; left to
        // the member's destructor, it would outlive them.
        m_f.reset();
        OrvTest::TearDown();
    }
    // Stores one row for employee 31 in 2010. Gross equals the salary and net is three quarters of
    // it, so 2000 gives the 1.500,00 expected in the grid.
    void schreiben(int monat, int besch, double gehalt, const QString& diverse)
    {
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontoMonat m = orvtest::LohnkontoMonatVon(kDN, 2010, monat, besch);
        m.Gehalt = gehalt;
        m.BruttoLfd = gehalt;
        m.Netto = gehalt * 0.75;
        m.Lohnsteuertage = 31;
        m.Einstellungen = QString(40, QLatin1Char('1'));
        m.DiverseDaten = diverse;
        orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
    }
    // Reads through a connection of its own, so it sees what is in the database and not what the
    // window holds. The condition names neither employee nor year, since the table holds rows of
    // employee 31 in 2010 alone.
    QString gespeichert(int monat, int besch)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"DiverseDaten\" FROM \"Lohnkonten\" WHERE \"Monat\" = ? AND \"BeschäftigungNummer\" = ?"),
                       {monat, besch}).toString();
    }

    // Key strokes and focus need an active window, hence the wait before the search field gets the
    // focus. The fixture keeps ownership; the returned pointer is valid until TearDown or the next
    // call.
    frmLohnkonto* oeffnen()
    {
        m_f = std::make_unique<frmLohnkonto>();
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        suche()->setFocus();
        return m_f.get();
    }
    // Finds a control by its object name. A missing one is recorded as a failure that shows the
    // name, since the null pointer alone would not tell which control was meant.
    template <typename T>
    T* kind(const char* name) const
    {
        // Some object names contain umlauts, so the name is converted as UTF-8.
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    OrvTextBox* suche() const { return kind<OrvTextBox>("txtZuname"); }
    vb::FlexGrid* liste() const { return kind<vb::FlexGrid>("fgrDN"); }
    QTabWidget* reiter() const { return kind<QTabWidget>("tabLohnkonto"); }
    // The keys go to the inner editor, so the field's key handling runs as it does for a user. The
    // text is added to what the field already holds; callers empty it first where that matters.
    void tippen(OrvTextBox* feld, const QString& text)
    {
        feld->setFocus();
        QTest::keyClicks(feld->Text1(), text);
    }
    void taste(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // The rows of a grid, column 0 and 1 joined by TAB.
    static QStringList zeilen(const vb::FlexGrid* g)
    {
        QStringList z;
        // Starts behind the fixed rows, so headings are not part of the result.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            z << g->TextMatrix(r, 0) + u'\t' + g->TextMatrix(r, 1);
        return z;
    }
    // The employee number behind each list row, in list order; an employee with two employments
    // appears twice.
    std::vector<int> gelistet() const
    {
        std::vector<int> n;
        for (int r = liste()->FixedRows(); r < liste()->Rows(); ++r)
            n.push_back(liste()->RowData(r).toInt());
        return n;
    }
    // Chooses the list row of employment `besch` and presses Enter in the search field.
    void waehlen(int besch)
    {
        // Typing filters the list first, so the loop below looks at the rows that are left. "31"
        // is employee kDN.
        tippen(suche(), QStringLiteral("31"));
        // Column 2 begins with the employment number, as in "1 (01-06)". If no row matches, the
        // selection stays as the filter left it.
        for (int r = liste()->FixedRows(); r < liste()->Rows(); ++r)
            if (liste()->TextMatrix(r, 2).startsWith(QString::number(besch)))
                liste()->setRow(r);
        taste(suche()->Text1(), Qt::Key_Return);
    }
    // Takes one pair over into the split. A new number is added, a present one gets the new share,
    // and an empty share removes the number.
    void kostenstelle(const QString& nummer, const QString& prozent)
    {
        auto* k = kind<OrvTextBox>("txtKostenstelle");
        auto* p = kind<OrvTextBox>("txtKostenstelleProzent");
        // Emptied before the clerk types: a write after it would run the share's handler while the
        // number typed is not yet checked.
        p->setText(QString());
        k->setText(QString());
        tippen(k, nummer);
        if (!prozent.isEmpty())
            tippen(p, prozent);
        kind<QPushButton>("cmdKostenstellenProzentÜbernehmen")->click();
    }

    // Empty until oeffnen is called and released in TearDown, ahead of the base class.
    std::unique_ptr<frmLohnkonto> m_f;
};

// Page 0 is the search and pages 1 to 12 are the months, so a page index equals the month number
// throughout these tests.
TEST_F(frmLohnkontoTest, TippenFiltertDieListe)
{
    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Lohnkonten-Monitorwiedergabe"));
    EXPECT_EQ(reiter()->count(), 13);
    EXPECT_EQ(reiter()->tabText(0), QStringLiteral("&DN"));
    // The ampersand marks the shortcut key; the page reads "12" and is reached with 2.
    EXPECT_EQ(reiter()->tabText(12), QStringLiteral("1&2"));
    EXPECT_FALSE(reiter()->isTabEnabled(3)) << "die Monate erst nach der Wahl";
    EXPECT_EQ(gelistet(), (std::vector<int>{kDN, kDN})) << "Muster nie, der kopierte Dienstnehmer je Beschäftigung";
    // Sample 9900 would match "99" if it were listed, so the empty result also shows that it is
    // not.
    tippen(suche(), QStringLiteral("99"));
    EXPECT_TRUE(gelistet().empty());
    suche()->setText(QString());
    tippen(suche(), gDNZuname[kDN].left(3));
    EXPECT_EQ(gelistet(), (std::vector<int>{kDN, kDN}));
    // Row 0 is the heading. Employment 1 began in January 2009 and ended on 30 June 2010; within
    // the year 2010 that reads 01-06.
    EXPECT_TRUE(liste()->TextMatrix(1, 2).startsWith(QStringLiteral("1 (01-06)")));
}

// Choosing employment 1 loads the 2000 of March and not the 1000 of employment 2, although 2 is
// the current one.
TEST_F(frmLohnkontoTest, EnterLaedtUndOeffnetDenAbrechnungsmonat)
{
    oeffnen();
    waehlen(1);
    EXPECT_EQ(m_f->AktuelleDNNummer(), kDN);
    EXPECT_EQ(reiter()->currentIndex(), 3);
    EXPECT_TRUE(reiter()->isTabEnabled(12));
    // After loading, the search field shows number and name in place of the typed "31".
    EXPECT_EQ(suche()->txtText(), basStammdaten::DNNummerUndName(kDN));
    auto* fra = kind<QGroupBox>("fra");
    EXPECT_TRUE(fra->isVisible());
    EXPECT_EQ(fra->title(), QStringLiteral("Lohnkonto: ") + basStammdaten::DNNummerUndName(kDN));
    EXPECT_EQ(zeilen(kind<vb::FlexGrid>("fgrBN")),
              (QStringList{"Gehalt\t2.000,00", "B R U T T O\t2.000,00", "N E T T O\t1.500,00"}));
    EXPECT_EQ(zeilen(kind<vb::FlexGrid>("fgrSteuern")),
              (QStringList{"Lohnsteuertage\t31", "SV-Tage\t0", "SV-Gruppe\t--"}));
    EXPECT_FALSE(kind<QGroupBox>("fraDienstnehmer")->isEnabled());
    EXPECT_TRUE(m_f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText().contains(QStringLiteral("Klicken Sie einfach")));

    // Another month from memory; an empty month shows empty grids.
    reiter()->setCurrentIndex(4);
    EXPECT_TRUE(zeilen(kind<vb::FlexGrid>("fgrBN")).isEmpty());
    EXPECT_TRUE(zeilen(kind<vb::FlexGrid>("fgrSteuern")).isEmpty());
    EXPECT_TRUE(fra->isVisible());
}

// Esc works in two steps: from a month it goes back to the search and drops the employee, and from
// the search it closes the window.
TEST_F(frmLohnkontoTest, EscZurueckZurSucheUndEscSchliesst)
{
    oeffnen();
    waehlen(1);
    ASSERT_EQ(reiter()->currentIndex(), 3);
    taste(kind<vb::FlexGrid>("fgrBN"), Qt::Key_Escape);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_TRUE(suche()->txtText().isEmpty());
    EXPECT_FALSE(reiter()->isTabEnabled(3));
    // 0 stands for no employee loaded.
    EXPECT_EQ(m_f->AktuelleDNNummer(), 0);
    EXPECT_TRUE(m_f->isVisible());
    taste(suche()->Text1(), Qt::Key_Escape);
    EXPECT_FALSE(m_f->isVisible());
}

TEST_F(frmLohnkontoTest, ZusammenfassenSummiertUndVerbirgtKostenstellen)
{
    oeffnen();
    waehlen(1);
    EXPECT_TRUE(kind<QGroupBox>("fraKostenstellen")->isVisible());
    kind<QCheckBox>("chkZusammenfassen")->click();
    // 2000 of employment 1 and 1000 of employment 2 in March.
    EXPECT_DOUBLE_EQ(m_f->Monate()[3].Gehalt, 3000);
    EXPECT_FALSE(kind<QGroupBox>("fraKostenstellen")->isVisible());
    EXPECT_EQ(zeilen(kind<vb::FlexGrid>("fgrBN")).first(), QStringLiteral("Gehalt\t3.000,00"));
    // Leaving March and coming back must not bring the cost-centre frame back while the box is
    // ticked.
    for (int m : {4, 3})
        reiter()->setCurrentIndex(m);
    EXPECT_FALSE(kind<QGroupBox>("fraKostenstellen")->isVisible());
    // Back to the search the box is unticked again.
    reiter()->setCurrentIndex(0);
    EXPECT_FALSE(kind<QCheckBox>("chkZusammenfassen")->isChecked());
}

// Works on one split through removing, adding, replacing and storing, so each step builds on the
// rows left by the one before.
TEST_F(frmLohnkontoTest, KostenstellenBearbeitenUndSpeichern)
{
    oeffnen();
    waehlen(1);
    auto* grid = kind<vb::FlexGrid>("fgrKostenstellen");
    EXPECT_EQ(zeilen(grid), (QStringList{"0012 Verwaltung\t50", "0015 Lager\t50"})) << "sortiert gezeigt";
    EXPECT_DOUBLE_EQ(m_f->KostenstellenProzentSumme(), 100);

    kostenstelle(QStringLiteral("12"), QString());  // removes
    EXPECT_EQ(zeilen(grid), (QStringList{"0015 Lager\t50"}));
    // 20 enters with 40 and 15 goes from 50 to 60, which brings the total back to 100 and lets the
    // split be stored.
    kostenstelle(QStringLiteral("20"), QStringLiteral("40"));
    kostenstelle(QStringLiteral("15"), QStringLiteral("60"));  // replaces
    EXPECT_EQ(zeilen(grid), (QStringList{"0015 Lager\t60", "0020 Büro\t40"}));
    EXPECT_DOUBLE_EQ(m_f->KostenstellenProzentSumme(), 100);

    kind<QPushButton>("cmdSpeichern")->click();
    // 60 % and 40 % are stored as 6000 and 4000 hundredths, in the order of the grid. The costs
    // and hours in front and the section s1 stay, and the text is filled up to eight "#".
    EXPECT_EQ(gespeichert(3, 1), QStringLiteral("65000++16800++++15+6000+20+4000+#s1#######"));
    EXPECT_EQ(gespeichert(3, 2), QString()) << "die andere Beschäftigung bleibt";
    EXPECT_EQ(zeilen(grid), (QStringList{"0015 Lager\t60", "0020 Büro\t40"}));
    EXPECT_EQ(reiter()->currentIndex(), 3) << "nach dem Neuladen im selben Monat";

    // 40/35/24 is refused, nothing written.
    kostenstelle(QStringLiteral("15"), QString());
    kostenstelle(QStringLiteral("20"), QString());
    EXPECT_TRUE(zeilen(grid).isEmpty());
    EXPECT_DOUBLE_EQ(m_f->KostenstellenProzentSumme(), 0);
    kostenstelle(QStringLiteral("12"), QStringLiteral("40"));
    kostenstelle(QStringLiteral("15"), QStringLiteral("35"));
    // 40 + 35 + 24 = 99, one short of a complete split.
    kostenstelle(QStringLiteral("20"), QStringLiteral("24"));
    kind<QPushButton>("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Prozent Kostenstellen ungleich 100%")));
    // Still the split stored further up: the total is checked before anything is written.
    EXPECT_EQ(gespeichert(3, 1), QStringLiteral("65000++16800++++15+6000+20+4000+#s1#######"));
}

// A cost centre typed and refused stands as typed: another month's page or the list would empty or
// hide it, the split would be stored without it, and a double-click on a row of the split would
// write that row's cost centre over it; each names the field instead.
TEST_F(frmLohnkontoTest, VerweigerteKostenstelleBleibtUndWirdGenannt)
{
    oeffnen();
    waehlen(1);
    auto* feld = kind<OrvTextBox>("txtKostenstelle");
    const QString vorher = gespeichert(3, 1);
    auto* grid = kind<vb::FlexGrid>("fgrKostenstellen");
    ASSERT_GT(grid->Rows(), grid->FixedRows());
    // 4 and 0 change to that page, -1 stores, and -2 double-clicks a row of the split.
    for (const int seite : {4, 0, -1, -2}) {
        SCOPED_TRACE(seite);
        // Emptied because the text of the previous round is still there and typing would add to
        // it.
        feld->setText(QString());
        // The letter O in place of a zero, a slip that makes the entry no number.
        tippen(feld, QStringLiteral("1O"));
        ASSERT_FALSE(Feldwert::Angenommen(feld));
        // Cleared after the typing, so that the count below covers the step under test alone.
        m_meldungen->leeren();
        // The value returned here is handed back after the step, so the setting holds for that
        // step and not for the checks or the next round.
        const bool schreibfalle = Feldfalle::SchreibfalleScharf(true);
        if (seite >= 0) {
            reiter()->setCurrentIndex(seite);
        } else if (seite == -1) {
            kind<QPushButton>("cmdSpeichern")->click();
        } else {
            // A double-click needs a point in the viewport, so the centre of the cell is worked
            // out from the model index.
            const QRect r = grid->visualRect(grid->model()->index(0, 0));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        }
        Feldfalle::SchreibfalleScharf(schreibfalle);
        // Exactly one message: the field is named once and no second complaint follows.
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Das Feld 'Kostenstelle' nimmt \"1O\" nicht an")))
            << m_meldungen->meldungen()[0].text.toStdString();
        // For pages 4 and 0 this means that the change of page was taken back.
        EXPECT_EQ(reiter()->currentIndex(), 3);
        EXPECT_EQ(feld->Text1()->angezeigterText(), QStringLiteral("1O"));
        EXPECT_TRUE(feld->isVisible());
        EXPECT_EQ(gespeichert(3, 1), vorher);
    }
}

TEST_F(frmLohnkontoTest, ZehnteKostenstelleAbgewiesen)
{
    oeffnen();
    waehlen(1);
    auto* grid = kind<vb::FlexGrid>("fgrKostenstellen");
    // Seven numbers, 30 to 36, on top of the stored 12 and 15 make the nine that are allowed.
    for (int k = 30; k < 37; ++k)
        kostenstelle(QString::number(k), QStringLiteral("1"));
    ASSERT_EQ(grid->Rows() - grid->FixedRows(), 9);
    kostenstelle(QStringLiteral("37"), QStringLiteral("1"));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Pro Abrechnung können maximal 9 Kostenstellen hinterlegt werden.")));
    EXPECT_EQ(grid->Rows() - grid->FixedRows(), 9);
    kostenstelle(QStringLiteral("30"), QStringLiteral("5"));  // a present one is replaced also with nine rows
    // Sorted by number, the rows are heading, 12, 15, 30, so 30 stands in row 3.
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("5"));
}

// A list row whose employment reads 0 loads the current employment; the split is stored there.
TEST_F(frmLohnkontoTest, SpeichernInDieGeladeneBeschaeftigung)
{
    // Replaces the two employments of SetUp by one numbered 0, before the window opens and builds
    // its list.
    gDNUnterbrechungenJahr[kDN] = QStringLiteral("0+%1+0*").arg(tag(2009, 1, 1));
    oeffnen();
    waehlen(0);
    // 1000 is the March salary of employment 2; employment 1 would show 2000.
    EXPECT_DOUBLE_EQ(m_f->Monate()[3].Gehalt, 1000) << "Beschäftigung 2, die aktuelle";
    EXPECT_TRUE(zeilen(kind<vb::FlexGrid>("fgrKostenstellen")).isEmpty());
    EXPECT_DOUBLE_EQ(m_f->KostenstellenProzentSumme(), 0);
    kostenstelle(QStringLiteral("12"), QStringLiteral("100"));
    kind<QPushButton>("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    // The row had no text at all, so the six leading elements are empty, followed by the pair 12
    // at 10000 hundredths and eight "#".
    EXPECT_EQ(gespeichert(3, 2), QStringLiteral("++++++12+10000+########"));
}

TEST_F(frmLohnkontoTest, LeererMonatOhneAbrechnung)
{
    oeffnen();
    waehlen(1);
    // May has no stored row for either employment.
    reiter()->setCurrentIndex(5);
    kind<QPushButton>("cmdSpeichern")->click();
    // The total is checked first: 0 is not 100, so the missing month is not reported yet. With 100
    // % entered below, the second check is reached.
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Prozent Kostenstellen ungleich 100%"))) << "ein leerer Monat beginnt bei 0";
    m_meldungen->leeren();
    kostenstelle(QStringLiteral("12"), QStringLiteral("100"));
    kind<QPushButton>("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Für das Ausgewählte Monat wurde noch keine Abrechnung gespeichert!")));
    // The entered split is gone after the refusal, as there is no row to hold it.
    EXPECT_TRUE(zeilen(kind<vb::FlexGrid>("fgrKostenstellen")).isEmpty());
}

// A stored split of thirds is taken over unchanged: its total counts in hundredths.
TEST_F(frmLohnkontoTest, GespeicherteDrittelUnveraendertGespeichert)
{
    // 3334 + 3333 + 3333 = 10000 hundredths. 20 is stored first, so the sorting shows here too.
    schreiben(7, 1, 2000, QStringLiteral("500++++++20+3334+12+3333+15+3333+#"));
    oeffnen();
    waehlen(1);
    reiter()->setCurrentIndex(7);
    EXPECT_EQ(zeilen(kind<vb::FlexGrid>("fgrKostenstellen")),
              (QStringList{"0012 Verwaltung\t33,33", "0015 Lager\t33,33", "0020 Büro\t33,34"}));
    kind<QPushButton>("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    // The shares keep their hundredths while the pairs are written in the order of the grid: 12,
    // 15, 20.
    EXPECT_EQ(gespeichert(7, 1), QStringLiteral("500++++++12+3333+15+3333+20+3334+########"));
}

// A firm without cost centres: no frame on any month, the second grid as high as the sheet.
TEST_F(frmLohnkontoTest, OhneKostenstellenKeinRahmen)
{
    // Set before oeffnen, because the height of the second grid is checked before an employee is
    // loaded.
    gFirmenEinstellungen[0] = QStringLiteral("00");
    oeffnen();
    auto* steuern = kind<vb::FlexGrid>("fgrSteuern");
    EXPECT_EQ(steuern->minimumHeight(), vb::FlexGrid::PixelAusTwips(4875)) << "von Anfang an";
    waehlen(1);
    EXPECT_FALSE(kind<QGroupBox>("fraKostenstellen")->isVisible());
    // Loading an employee must not shrink the grid to make room for a frame that is not shown.
    EXPECT_EQ(steuern->minimumHeight(), vb::FlexGrid::PixelAusTwips(4875));
}

// F10 prints the help pane (the sheet itself has no printout): on the recorded job and in the PDF.
TEST_F(frmLohnkontoTest, F10DrucktDieHilfe)
{
    druck::Seitenformat format;
    format.randLinks = format.randOben = format.randRechts = format.randUnten = 5;
    // Registers a device under this name, which the next line selects, so the test does not depend
    // on a printer being installed.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), format);
    gDruckername = QStringLiteral("Hilfedrucker");
    const QString pdf = aussen(QStringLiteral("Lohnkontohilfe.pdf"));
    // Sends the help printout to a PDF file. The path is captured by value, since the function is
    // kept beyond this statement.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    Programmbeschreibung::NachlaufSetzen(0);

    oeffnen();
    waehlen(1);
    taste(kind<vb::FlexGrid>("fgrBN"), Qt::Key_F10);
    const auto& auftrag = Programmbeschreibung::LetzterDruckauftrag();
    ASSERT_EQ(auftrag.seiten.size(), 1u);
    bool gefunden = false;
    // The job is searched for a rich-text operation with the opening words of the help, wherever
    // it stands on the page.
    for (const auto& o : auftrag.seiten[0].operationen)
        gefunden = gefunden || (o.art == druck::Art::RichText && o.text.contains(QStringLiteral("Lohnkonto des gewählten")));
    EXPECT_TRUE(gefunden);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // "-" makes pdftotext write to standard output. The tool has to be installed; if it does not
    // start, the wait below fails.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Line breaks of the page are folded into single spaces, so the phrase is found even where it
    // wraps.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).simplified().contains(QStringLiteral("Lohnkonto des gewählten Dienstnehmers")));
    EXPECT_EQ(gProgrammbeschreibungOffen, 0) << "das Hilfefenster wieder geschlossen";
    // This setting does not belong to the fixture, so it is emptied here and later tests do not
    // print into this file.
    Programmbeschreibung::DruckerEinrichtungSetzen({});
    Programmbeschreibung::Entladen();
}

// A cost centre or share its field does not take leaves "Übernehmen" as it was (the number was read
// as a number, the share switched the button off); the field stands as typed, refused, and
// "Übernehmen" names it and enters nothing.
struct Kostenstellenfall {
    // Becomes the last part of the test name, so it must be unique in the table and consist of
    // letters, digits or underscores.
    const char* name;
    const char* nummer;
    const char* prozent;
    // An object name, passed to kind as it stands.
    const char* feld;     // the field typed into last
    const char* getippt;  // typed behind its text
};
// googletest calls this to show a parameter; without it the struct would be printed as raw bytes.
void PrintTo(const Kostenstellenfall& f, std::ostream* os) { *os << f.name; }

class Kostenstelleneingabe : public frmLohnkontoTest, public ::testing::WithParamInterface<Kostenstellenfall> {};

TEST_P(Kostenstelleneingabe, KnopfBleibtUndNichtsWirdEingetragen)
{
    const Kostenstellenfall& fall = GetParam();
    oeffnen();
    waehlen(1);
    auto* grid = kind<vb::FlexGrid>("fgrKostenstellen");
    const QStringList vorher = zeilen(grid);
    auto* k = kind<OrvTextBox>("txtKostenstelle");
    auto* p = kind<OrvTextBox>("txtKostenstelleProzent");
    auto* knopf = kind<QPushButton>("cmdKostenstellenProzentÜbernehmen");
    k->setText(QString());
    // Number and share are typed in full and accepted first, so the button is known to be enabled
    // before the faulty key arrives.
    tippen(k, QString::fromUtf8(fall.nummer));
    p->setText(QString());
    tippen(p, QString::fromUtf8(fall.prozent));
    ASSERT_TRUE(knopf->isEnabled());
    OrvTextBox* f = kind<OrvTextBox>(fall.feld);
    f->Text1()->setFocus();
    // Removes a selection and puts the cursor at the end; otherwise the key could replace the text
    // instead of being added to it.
    f->Text1()->deselect();
    f->Text1()->end(false);
    // Worked out before the key is pressed: "20" and "x" give "20x", "40" and "O" give "40O".
    const QString text = f->Text1()->angezeigterText() + QString::fromUtf8(fall.getippt);
    QTest::keyClicks(f->Text1(), QString::fromUtf8(fall.getippt));
    EXPECT_EQ(f->Text1()->angezeigterText(), text);
    EXPECT_TRUE(basNET::TasteVerweigert(f));
    EXPECT_TRUE(knopf->isEnabled()) << "the button stays as it was";
    knopf->click();
    // One message is expected, although the other field holds a valid entry.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"") + text + QStringLiteral("\" nicht an: ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(grid), vorher) << "nothing entered";
    EXPECT_EQ(f->Text1()->angezeigterText(), text);
}

// In both rows the pair itself, 20 at 40 %, is valid; the last character alone makes the entry one
// the field refuses.
const Kostenstellenfall kKostenstellenfaelle[] = {
    {"Kostenstelle", "20", "40", "txtKostenstelle", "x"},
    {"Prozent", "20", "40", "txtKostenstelleProzent", "O"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Kostenstelleneingabe, ::testing::ValuesIn(kKostenstellenfaelle),
                         [](const ::testing::TestParamInfo<Kostenstellenfall>& i) { return std::string(i.param.name); });

} // namespace
