// The pages of the times window through clicks on its three tab controls, as a user moves
// through them: the frame and hint of every page with the section and topic of the extended
// help, the overviews computed on opening (those of all employees once, until an entry is saved
// or the month field is left), the month as it stands in the field, the working-time tab only on
// "Einzelner DN", and clicks that arrive while the window is not ready. The print buttons of the
// overviews print through the window's print control into a PDF read back with pdftotext.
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
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <memory>

namespace {

// Reads the literal as UTF-8, so that an umlaut in a hint or an object name such as
// "fraKostenträger" stays one character and compares equal to the window's text.
QString U(const char* s) { return QString::fromUtf8(s); }

// Each test starts from the same small folder: Zeller (12) has 8 units of wage type 60 on 2 March
// and 7 on 6 April, Adler (13) has 1 unit of wage type 73 on 4 March. The cells expected further
// down are these figures, so a change in SetUp moves them.
class frmZeitenSeitenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::Zeitenordner(arbeitsverzeichnis());
        // Hooks the overviews into the window class. The hooks are static, not part of one window,
        // so TearDown sets an empty set again and the next test starts without them.
        ZeitenUebersichten::Registrieren();
        // The entitlements are kept as hundredths between "<" signs: the year 2005, then 1000 for
        // 10,00 of sickness and 2500 for 25,00 of vacation. The XML test at the end expects that
        // same 25,00.
        anlegen(12, QStringLiteral("Zeller"), QStringLiteral("1<2005<1000<0<0<2500<0<0>"));
        anlegen(13, QStringLiteral("Adler"), QString());
        // The arguments are employee, wage type, month, day and quantity, so this is 8 units of
        // wage type 60 on 2 March.
        zeit(12, 60, 3, 2, 8);
        zeit(13, 73, 3, 4, 1);
        zeit(12, 60, 4, 6, 7);
        Datenbank db(gVerbindungOrdnerDB);
        // Runs last, once the employees and their lines are in the database, so that whatever it
        // reads includes them.
        orvtest::OrdnerdatenLaden(db, 3);
    }
    void TearDown() override
    {
        // The window goes first, so that it does not outlive the overviews and test printers
        // cleared below or the surroundings that OrvTest takes down.
        m_f.reset();
        frmZeiten::UebersichtenSetzen({});
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    // An empty `ansprueche` leaves the entitlements of the copied row untouched. The assertion
    // ends this helper alone; the calling test runs on with the failure recorded.
    void anlegen(int nummer, const QString& zuname, const QString& ansprueche)
    {
        ASSERT_TRUE(orvtest::ZeitendienstnehmerEinfuegen(nummer, zuname, QDate(2005, 6, 15), {}, '0',
                                                         [&](StammdatenZeile& z, StammdatenListen::UnterbrechungenEingabe&) {
                                                             if (!ansprueche.isEmpty())
                                                                 z.Ansprueche = ansprueche;
                                                         }));
    }
    // Writes the line straight into the database with employment 1 and the year 2010, past the
    // window, so that no list is made stale by it.
    void zeit(int dn, int lohnart, int monat, int tag, double menge)
    {
        Datenbank db(gVerbindungOrdnerDB);
        orvtest::EintagesZeitSpeichern(db, dn, 1, lohnart, 2010, monat, tag, menge, QDate(2005, 6, 15));
    }

    void oeffnen()
    {
        m_f = std::make_unique<frmZeiten>();
        // The unique_ptr owns the window. With delete-on-close Qt would free it as well, and m_f
        // would be left pointing at a destroyed object.
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Wide enough for every tab of the three tab controls to be clicked.
        m_f->resize(1280, 900);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_f.get()));
        QApplication::processEvents();
    }
    template <typename T = OrvTextBox>
    T* c(const char* name) const
    {
        // The type has to fit the control as well as the name: findChild gives null for a right
        // name with another class, and the failure then prints the name looked for.
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click on tab `index` of the tab control, as the user clicks it.
    void klick(const char* reiter, int index)
    {
        QTabBar* leiste = c<QTabWidget>(reiter)->tabBar();
        // A click on a hidden or closed tab would do nothing, and a test that expects no change
        // would pass for the wrong reason. So the tab has to be clickable before it is clicked.
        ASSERT_TRUE(leiste->isVisible() && leiste->isTabEnabled(index)) << reiter << " " << index;
        // A tab scrolled out of a narrow tab bar has its centre outside the bar, where the click
        // would miss it. This is what the window size set in oeffnen prevents.
        ASSERT_TRUE(leiste->rect().contains(leiste->tabRect(index).center())) << reiter << " " << index;
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
        QApplication::processEvents();
    }
    // The statements the database ran during `schritt`.
    template <typename F>
    long anweisungen(F&& schritt)
    {
        // Compares the running count before and after the step. A difference of 0 shows that a
        // page came out of memory; anything above 0 shows that it was read again.
        const quint64 vorher = AusgefuehrteAnweisungen();
        schritt();
        return long(AusgefuehrteAnweisungen() - vorher);
    }
    void taste(int key)
    {
        // The key goes to whatever holds the focus at that moment, so the result depends on the
        // steps before it. tippen, in contrast, names its field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QApplication::processEvents();
    }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = c(name);
        // Marks the old text first, so that the typed text replaces it and is not added to it.
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
    }
    // Into the employee field by a click, which starts anew where an employee is loaded.
    void waehlen(const QString& nummer)
    {
        QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
        QApplication::processEvents();
        tippen("txtDNNummer", nummer);
        taste(Qt::Key_Return);
    }
    // One line of the month typed on "Erfassen" and saved with "J".
    void zeileSpeichern(const QString& tag, const QString& lohnart, const QString& menge)
    {
        // The days are typed into named fields, but each Tab or Enter acts on the focus, so the
        // order has to follow the window's own. The Tab after the quantity must land in the save
        // field, which holds while the cost-unit field is hidden.
        c("txtVonTag")->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        tippen("txtVonTag", tag);
        taste(Qt::Key_Tab);
        tippen("txtBisTag", tag);
        taste(Qt::Key_Tab);
        tippen("txtLohnart", lohnart);
        taste(Qt::Key_Return);
        tippen("txtMenge", menge);
        taste(Qt::Key_Tab);
        tippen("txtSpeichern", QStringLiteral("J"));
        taste(Qt::Key_Return);
    }
    QString hinweis() const { return c<QTextEdit>("txtKommentar")->toPlainText(); }
    // isVisible asks the parents too, so a frame on a tab page that lies behind another counts as
    // not visible.
    bool sichtbar(const char* name) const { return c<QWidget>(name)->isVisible(); }

    std::unique_ptr<frmZeiten> m_f;
};

// A page reached by clicks, with an employee chosen first or none: the frame it shows, the
// beginning of its hint, section and topic. While an employee's line is open on "Erfassen", only
// his own page can be chosen besides.
struct Seite {
    // Becomes part of the test's name as well, where GoogleTest accepts letters, digits and
    // underscores; hence "ae" and "oe" in the names.
    const char* name;
    bool dn;
    // Pairs of tab control and tab index, clicked in this order.
    std::vector<std::pair<const char*, int>> klicks;
    const char* rahmen;
    const char* hinweis;
    int abschnitt, thema;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const Seite& s, std::ostream* os) { *os << s.name; }

class frmZeitenSeiten : public frmZeitenSeitenTest, public ::testing::WithParamInterface<Seite> {};

TEST_P(frmZeitenSeiten, ShowsItsFrameAndHintAndRecordsSectionAndTopic)
{
    const Seite& s = GetParam();
    oeffnen();
    c<QCheckBox>("chkKostenträgerJaNein")->setChecked(true);
    // klick demands an open tab, and the cost-unit page is closed while the firm keeps no cost
    // units. It is opened for every case alike, so that the table needs no column for it.
    c<QTabWidget>("tabZeiten")->setTabEnabled(3, true);
    // The page "Einzelner DN" opens once an employee is loaded; the cases of all employees run
    // without one.
    if (s.dn)
        waehlen(QStringLiteral("12"));
    for (const auto& [reiter, index] : s.klicks)
        klick(reiter, index);
    EXPECT_TRUE(sichtbar(s.rahmen));
    EXPECT_TRUE(hinweis().startsWith(U(s.hinweis))) << hinweis().toStdString();
    EXPECT_EQ(m_f->HilfeAbschnitt(), s.abschnitt);
    EXPECT_EQ(m_f->HilfeThema(), s.thema);
    // The list of employees belongs to "Erfassen" and must not show through on another page.
    if (std::string(s.rahmen) != "fraErfassen") {
        EXPECT_FALSE(sichtbar("fgrDN"));
    }
    EXPECT_FALSE(m_meldungen->meldungen().size()) << "no message on any page";
}

// The page and its first inner tab have hints of their own. So DN_Arbeitszeiten and Alle_Journal
// go to another inner tab and come back: EinzelnerDN expects "Sie sehen die Auswertungen des
// aufgerufenen", while the return to inner tab 0 expects "J = in Ordnung" in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Seiten, frmZeitenSeiten,
    ::testing::Values(
        Seite{"Erfassen", true, {{"tabZeiten", 1}, {"tabZeiten", 0}}, "fraErfassen", "Korrektur von Zeiten", 0, 1},
        Seite{"EinzelnerDN", true, {{"tabZeiten", 1}}, "fraArbeitszeiten", "Sie sehen die Auswertungen des aufgerufenen", 3, 0},
        Seite{"DN_Krankheit", true, {{"tabZeiten", 1}, {"tabDN", 1}}, "fraKrankheitDN", "Sie sehen die Krankenstände", 3, 2},
        Seite{"DN_Urlaub", true, {{"tabZeiten", 1}, {"tabDN", 2}}, "fraUrlaubDN", "Sie sehen den Urlaubsanspruch, den Verbrauch und den Rest des", 3, 3},
        Seite{"DN_Zeitausgleich", true, {{"tabZeiten", 1}, {"tabDN", 3}}, "fraZeitausgleichDN", "Haben Sie eingearbeiteten", 3, 4},
        Seite{"DN_SonstigeLohnarten", true, {{"tabZeiten", 1}, {"tabDN", 4}}, "fraSonstigeLohnarten", "Sie sehen die sonstigen", 3, 5},
        Seite{"DN_Arbeitszeiten", true, {{"tabZeiten", 1}, {"tabDN", 4}, {"tabDN", 0}}, "fraArbeitszeiten", "J = in Ordnung", 3, 0},
        // The entitlement tab hands the focus to "Anspruch ab Jahr", whose hint follows the tab's.
        Seite{"DN_Ansprueche", true, {{"tabZeiten", 1}, {"tabDN", 5}}, "fraAnsprücheKrankheit", "Geben Sie zuerst das Jahr ein", 2, 0},
        Seite{"AlleDN", false, {{"tabZeiten", 2}}, "fraJournalAlle", "Sie sehen die Auswertungen aller", 3, 1},
        Seite{"Alle_Journal", false, {{"tabZeiten", 2}, {"tabAlle", 1}, {"tabAlle", 0}}, "fraJournalAlle", "Das Journal zeigt", 3, 1},
        Seite{"Alle_Arbeitszeiten", false, {{"tabZeiten", 2}, {"tabAlle", 1}}, "fraArbeitszeitenAlleDN", "Die Übersicht zeigt die erfassten Arbeitszeiten", 3, 0},
        Seite{"Alle_Krankheit", false, {{"tabZeiten", 2}, {"tabAlle", 2}}, "fraKrankheitAlleDN", "Falls Werte in den Spalten", 3, 2},
        Seite{"Alle_Urlaub", false, {{"tabZeiten", 2}, {"tabAlle", 3}}, "fraUrlaubAlleDN", "Sie sehen den Urlaubsanspruch, den Verbrauch und den Rest aller", 3, 3},
        Seite{"Alle_Zeitausgleich", false, {{"tabZeiten", 2}, {"tabAlle", 4}}, "fraZeitausgleichAlleDN", "Orv-Lohn zeigt Ihnen alle", 3, 4},
        // The cost-unit page keeps the hint before it; its number field then shows its own.
        Seite{"Kostentraeger", false, {{"tabZeiten", 3}}, "fraKostenträger", "Geben Sie die Nummer ein, die Sie für den Kostenträger", 4, 0},
        Seite{"Vorgaben", false, {{"tabZeiten", 4}}, "fraEinstAlle", "Die Einstellungen auf diesem Register", 0, 0}),
    [](const ::testing::TestParamInfo<Seite>& i) { return std::string(i.param.name); });

TEST_F(frmZeitenSeitenTest, EveryOverviewGridLiesInItsFrameWithRoomForItsRows)
{
    oeffnen();
    // An assertion in the lambda leaves the lambda, not the test, so the remaining grids are still
    // checked; the trace names the grid that failed.
    const auto pruefen = [&](const char* name) {
        SCOPED_TRACE(name);
        vb::FlexGrid* g = c<vb::FlexGrid>(name);
        ASSERT_TRUE(g->isVisible());
        EXPECT_GE(g->height(), 100) << "rows to be seen";
        // geometry() is measured in the parent's coordinates, so it can be held against the
        // parent's rect() directly.
        EXPECT_TRUE(g->parentWidget()->rect().contains(g->geometry()));
    };
    klick("tabZeiten", 2);
    for (int tab = 0; tab < 5; ++tab) {
        klick("tabAlle", tab);
        // The array follows the order of the tabs: tab 2 must show "fgrK", tab 4
        // "fgrZeitausgleichAlle".
        pruefen(std::array{"fgrJournalAlle", "fgrArbeitszeitenAlleDN", "fgrK", "fgrU2", "fgrZeitausgleichAlle"}[size_t(tab)]);
    }
    // The footnote of the sickness list stands under the grid, not over it.
    EXPECT_GT(c<QLabel>("lblAB")->y(), c<vb::FlexGrid>("fgrK")->geometry().bottom());
    // Back to "Erfassen" to load an employee, without whom tab 1 cannot be clicked.
    klick("tabZeiten", 0);
    waehlen(QStringLiteral("12"));
    klick("tabZeiten", 1);
    for (int tab = 0; tab < 5; ++tab) {
        klick("tabDN", tab);
        pruefen(std::array{"fgrArbeitszeitenDN", "fgrKrankheit", "fgrU", "fgrZ", "fgrS"}[size_t(tab)]);
    }
    EXPECT_TRUE(c<vb::FlexGrid>("fgrTeilentgelt")->geometry().top() >= c<vb::FlexGrid>("fgrKrankheit")->geometry().bottom()
                || !c<vb::FlexGrid>("fgrTeilentgelt")->isVisible());
}

TEST_F(frmZeitenSeitenTest, TheFocusOnSicknessOfTheEntitlementTabRecordsTopicOneInSectionTwo)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    klick("tabZeiten", 1);
    klick("tabDN", 5);
    // The tab alone records section 2 and topic 0, as the case DN_Ansprueche shows. The step into
    // "txtKrankheit" raises the topic to 1 and leaves the hint as it is.
    c("txtKrankheit")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(hinweis().startsWith(U("Geben Sie zuerst das Jahr ein")));
    EXPECT_EQ(m_f->HilfeAbschnitt(), 2);
    EXPECT_EQ(m_f->HilfeThema(), 1);
}

TEST_F(frmZeitenSeitenTest, BackOnErfassenBothOverviewPagesStartAgainAndTheEmptyEmployeeFieldTakesTheFocus)
{
    oeffnen();
    klick("tabZeiten", 2);
    // Moves the inner tab away from 0, so that the return to 0 below is the window's doing.
    klick("tabAlle", 3);
    klick("tabZeiten", 0);
    EXPECT_EQ(c<QTabWidget>("tabAlle")->currentIndex(), 0);
    EXPECT_EQ(c<QTabWidget>("tabDN")->currentIndex(), 0);
    // The focus sits in the edit inside the text box, not in the box itself, hence the question
    // for an ancestor.
    EXPECT_TRUE(c("txtDNNummer")->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(frmZeitenSeitenTest, AnAllEmployeeListIsComputedOnceUntilAnEntryIsSavedOrTheMonthIsLeft)
{
    oeffnen();
    klick("tabZeiten", 2);
    vb::FlexGrid* urlaub = c<vb::FlexGrid>("fgrU2");
    // Each list of all employees: computed at the first click, shown as it is at the second.
    for (int tab : {1, 2, 3, 4}) {
        SCOPED_TRACE(tab);
        EXPECT_GT(anweisungen([&] { klick("tabAlle", tab); }), 0);
        // Leaves the tab in between, so that the second click really changes the page and still
        // runs no statement.
        klick("tabAlle", 0);
        EXPECT_EQ(anweisungen([&] { klick("tabAlle", tab); }), 0);
    }
    EXPECT_EQ(c<QLabel>("lblUrlaub2")->text(), U("Bei Arbeitsjahr: Ansprüche bis Monat 03 berücksichtigt."));
    ASSERT_GE(urlaub->Rows(), 3);
    // Row 0 is the heading. The list goes by name, so Adler (13) stands before Zeller (12).
    EXPECT_EQ(urlaub->TextMatrix(1, 1), U("Adler Max"));
    EXPECT_EQ(urlaub->TextMatrix(1, 4), U("1,00")) << "Adler's vacation of March";
    // No vacation taken gives an empty cell, not "0,00".
    EXPECT_EQ(urlaub->TextMatrix(2, 4), QString()) << "Zeller has taken none";
    // A saved line makes the lists stale.
    klick("tabZeiten", 0);
    waehlen(QStringLiteral("12"));
    zeileSpeichern(QStringLiteral("8"), QStringLiteral("73"), QStringLiteral("2"));
    taste(Qt::Key_Escape);
    klick("tabZeiten", 2);
    // Going to "Erfassen" has set the inner tab back to 0, so this click changes the page again
    // and meets a list that is no longer valid.
    EXPECT_GT(anweisungen([&] { klick("tabAlle", 3); }), 0);
    EXPECT_EQ(urlaub->TextMatrix(2, 4), U("2,00")) << "Zeller's new line";
    EXPECT_EQ(anweisungen([&] { klick("tabAlle", 3); }), 0);
    // So does leaving the month field.
    klick("tabZeiten", 0);
    // Entering and leaving the month is enough to make the lists stale; its text is not changed
    // here.
    c("txtMonat")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    c("txtDNNummer")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    klick("tabZeiten", 2);
    EXPECT_GT(anweisungen([&] { klick("tabAlle", 3); }), 0);
}

TEST_F(frmZeitenSeitenTest, ANewMonatInTheFieldReachesBothOverviewPages)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    // The keys are sent to the field without giving it the focus, so it is never left. The month
    // has to be taken from the field by the click on the page.
    tippen("txtMonat", QStringLiteral("04"));
    klick("tabZeiten", 1);
    EXPECT_EQ(m_f->mMonat, 4);
    vb::FlexGrid* az = c<vb::FlexGrid>("fgrArbeitszeitenDN");
    ASSERT_GE(az->Rows(), 2);
    EXPECT_EQ(az->TextMatrix(1, 0), U("06.04.")) << "the working time of April";
    taste(Qt::Key_Escape);
    tippen("txtMonat", QStringLiteral("04"));
    klick("tabZeiten", 2);
    // The field holds "04", the title "4": the month is shown as a number, not as the typed text.
    EXPECT_EQ(c<QGroupBox>("fraJournalAlle")->title(), U("Monat: 4, Jahr: 2010"));
}

TEST_F(frmZeitenSeitenTest, TheWorkingTimeTabComputesOnlyOnEinzelnerDN)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    // With "Erfassen" open the employee's working-time tab is chosen without reading.
    auto* tabDN = c<QTabWidget>("tabDN");
    // Set by program, because the inner tab control is not visible while "Erfassen" is open and
    // could not be clicked.
    tabDN->setCurrentIndex(3);
    EXPECT_EQ(anweisungen([&] { tabDN->setCurrentIndex(0); }), 0);
    klick("tabZeiten", 1);
    klick("tabDN", 3);
    // Cuts the grid down to its heading, so that the rows found afterwards can come from a new
    // computation alone.
    c<vb::FlexGrid>("fgrArbeitszeitenDN")->setRows(1);
    EXPECT_GT(anweisungen([&] { klick("tabDN", 0); }), 0);
    EXPECT_GE(c<vb::FlexGrid>("fgrArbeitszeitenDN")->Rows(), 2);
}

TEST_F(frmZeitenSeitenTest, ClicksWhileTheWindowIsNotReadyChangeNothing)
{
    oeffnen();
    klick("tabZeiten", 2);
    const QString vorher = hinweis();
    const uint8_t monat = m_f->mMonat;
    // Puts the window into the state in which it ignores its events. The month typed next must not
    // be taken either.
    m_f->mBereit = 0;
    tippen("txtMonat", QStringLiteral("05"));
    EXPECT_EQ(anweisungen([&] {
                  klick("tabAlle", 3);
                  klick("tabZeiten", 4);
                  klick("tabZeiten", 2);
              }),
              0);
    EXPECT_EQ(hinweis(), vorher);
    EXPECT_EQ(m_f->mMonat, monat);
    // The index is that of the inner tab. The clicked list must not count as loaded, or it would
    // stay empty once the window is ready.
    EXPECT_EQ(m_f->mAlleGeladen[3], false);
    m_f->mBereit = 1;
}

TEST_F(frmZeitenSeitenTest, TheVacationListOfAllEmployeesPrintsToPaper)
{
    oeffnen();
    klick("tabZeiten", 2);
    klick("tabAlle", 3);
    gDruckername = druck::Druckgeraete::PdfGeraet();
    const QString pdf = aussen(QStringLiteral("urlaub.pdf"));
    auto* dru = m_f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_NE(dru, nullptr);
    EXPECT_FALSE(dru->isVisible());
    // Sends the print to a file, which is read back below.
    dru->setPdfDatei(pdf);
    auto* knopf = c<QPushButton>("cmdDruckenUrlaubeAlle");
    QTest::mouseClick(knopf, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(knopf->isEnabled()) << "enabled again after the print";
    EXPECT_TRUE(c<vb::FlexGrid>("fgrU2")->hasFocus());
    ASSERT_TRUE(QFile::exists(pdf));
    // The page count is asserted before the first page is read.
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Adler Max")), nullptr);
    QProcess p;
    // Needs pdftotext on the machine; "-layout" keeps the columns side by side and "-" writes to
    // the standard output. If the program cannot be started, the wait below fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(U("Urlaubsübersicht 2010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U(", Stand: 15.03.2010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("konsumiert")));
}

TEST_F(frmZeitenSeitenTest, TheXmlOfTheTimesLeavesTheOpenWindowAsItIs)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    klick("tabZeiten", 1);
    klick("tabDN", 2);
    vb::FlexGrid* urlaub = c<vb::FlexGrid>("fgrU");
    const QString dn = c("txtDNNummer")->txtText();
    // Cell, row count, employee and inner tab are kept, because the XML covers both employees, 12
    // and 13, while the window shows 12. Working through 13 must leave no trace in it.
    const QString rest = urlaub->TextMatrix(5, 4);
    const int zeilen = urlaub->Rows();
    const QString x = frmZeiten::GetXMLZeiten();
    EXPECT_TRUE(x.startsWith(QStringLiteral("<Zeiten>\r\n<Dienstnehmer>\r\n<DNNr>12</DNNr>\r\n")));
    EXPECT_TRUE(x.contains(QStringLiteral("<DNNr>13</DNNr>")));
    EXPECT_TRUE(x.contains(QStringLiteral("<Urlaub>25,00</Urlaub>")));
    EXPECT_EQ(m_f->mDNNummer, 12);
    EXPECT_EQ(c("txtDNNummer")->txtText(), dn);
    EXPECT_EQ(urlaub->Rows(), zeilen);
    EXPECT_EQ(urlaub->TextMatrix(5, 4), rest);
    EXPECT_EQ(c<QTabWidget>("tabDN")->currentIndex(), 2);
}

} // namespace
