// "Dienstnehmerlisten" through its controls: which tabs a firm and a year show, the cost-centre tab
// filled from the folder, the e-card tab with its two sort buttons (equal names in one block, the
// rows of an employee and his persons by the number suffix), and the keys Esc and F4.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "lists/Fenster/frmListen.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Packs the given persons into a single year entry for 2010, the accounting year SetUp sets, and
// returns it as the stored text form. Each person is name, insurance number, fee flag and the
// month as text, so {"Zeller Max", "1111010170", 1, "3"} pays in March.
QString Eintrag(std::vector<StammdatenListen::EcardPerson> personen)
{
    StammdatenListen::Jahreseintrag e;
    e.jahr = 2010;
    e.alleinverdiener = StammdatenListen::Alleinverdiener::Keine;
    e.ecard = std::move(personen);
    return StammdatenListen::JahreseintraegeVerbinden({e});
}

class frmListenTest : public orvtest::OrvTest {
protected:
    // The order matters: the databases must exist before a connection is opened, and the catalogue
    // must be written before FirmenstammdatenLaden reads the firm's data. A test that needs
    // another firm, year or switch changes the globals afterwards, before oeffnen.
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gBenutzer = 1;
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gProgrammjahr = 2010;
        gMaxDNNummer = 9899;
        basKrankenkassen::SVWerteLaden();
        Datenbank db(gVerbindungOrdnerDB);
        // A catalogue entry is number, tab, name and a closing "#". 20 stands before 10 on
        // purpose, so that catalogue order and numeric order give different lists.
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = 1"),
                      {QStringLiteral("20\tVertrieb#10\tVerwaltung#")});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        kostenstellenSchalter(u'1');
    }
    // The window goes first, while the window management and the databases of the base fixture are
    // still in place.
    void TearDown() override
    {
        m_f.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    // Position 2 of the current firm's settings: cost centres in use.
    static void kostenstellenSchalter(QChar c)
    {
        // The slot is fixed at firm 1 and does not follow gBetrieb. With gBetrieb = 0 the switch
        // of firm 1 therefore stays on, and the case "AlleBetriebe" tests the firm selection
        // alone.
        QString& e = gFirmenEinstellungen[1];
        // A shorter text is padded with "0" so that index 1 exists before it is written.
        while (e.size() < 2)
            e += u'0';
        e[1] = c;
    }
    // Writes one employee of firm 1 straight into the folder database. Call it before oeffnen,
    // which reads the employees into the index; a row added later would be missing there.
    static void dn(int nr, const char* zuname, const char* vorname, const QString& kostenstellen, const QString& jahr)
    {
        StammdatenZeile z = StammdatenZeilen::NeueZeile(nr);
        z.Zuname = U(zuname);
        z.Vorname = U(vorname);
        z.Betrieb = 1;
        z.Beschaeftigungsart = 1;
        z.SVGruppe = 1;
        z.Einstellungen = QString(90, u'0');
        z.Eintrittsdatum = QDate(2005, 1, 1);
        z.BeschaeftigungNummer = 1;
        // Only an entry date is given and no exit date, so the employee counts as still employed
        // in 2010.
        StammdatenListen::UnterbrechungenEingabe u;
        u.neu = true;
        u.eintritt = z.Eintrittsdatum;
        z.Unterbrechungen = StammdatenListen::UnterbrechungenZusammensetzen(u).text;
        // The cost centres are the first part of this text and the first "#" ends them. The
        // further "#" leave the following parts empty.
        z.Diverses = kostenstellen + QStringLiteral("##########");
        z.JahresueberschreitendeEintragungen = jahr;
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeilen::Einfuegen(db, z);
    }
    // Employees 1 and 3 share the name "Zeller Max" so that sorting by name meets equal keys.
    // Shares are hundredths of a percent: "20+5000+*10+5000+*" puts Amann half in centre 20 and
    // half in centre 10. Anna pays no fee herself and is listed because Max, of the same employee,
    // does.
    void dreiMitGebuehr()
    {
        dn(1, "Zeller", "Max", "10+10000+*", Eintrag({{"Zeller Max", "1111010170", 1, "3"}, {"Zeller Anna", "2222010170", 0, ""}}));
        dn(2, "Amann", "Eva", "20+5000+*10+5000+*", Eintrag({{"Amann Eva", "3333010170", 1, "11"}}));
        dn(3, "Zeller", "Max", "20+10000+*", Eintrag({{"Zeller Max", "4444010170", 1, "12"}}));
    }
    // Reads the index and shows a new window. The fixture keeps ownership, so the returned pointer
    // is valid only until the next call or TearDown. On a repeated call the new window is built
    // before the assignment destroys the old one.
    frmListen* oeffnen()
    {
        {
            // The inner block ends this connection before the window is constructed.
            Datenbank db(gVerbindungOrdnerDB);
            basStammdaten::StammdatenEinlesen(db);
        }
        m_f = std::make_unique<frmListen>();
        m_f->show();
        // Keyboard focus belongs to the active window; without this step focusWidget() in taste
        // could return null.
        QApplication::setActiveWindow(m_f.get());
        QApplication::processEvents();
        return m_f.get();
    }
    // Searches all levels below the window by object name and type, and returns null if either
    // does not match. The name is read as UTF-8 because some contain umlauts, such as
    // "chkBeschäftigungsart".
    template <class T> T* kind(const char* name) const { return m_f->findChild<T*>(QString::fromUtf8(name)); }
    void reiter(int index)
    {
        kind<QTabWidget>("tabListen")->setCurrentIndex(index);
        QApplication::processEvents();
    }
    // Reads a column from row 1 on, since row 0 is the header and Rows() counts it. A grid with
    // nothing but its header gives an empty list.
    QStringList spalte(const char* gitter, int spalte) const
    {
        auto* g = kind<vb::FlexGrid>(gitter);
        QStringList s;
        for (int r = 1; r < g->Rows(); ++r)
            s << g->TextMatrix(r, spalte);
        return s;
    }
    // Sends the key to whichever widget has the focus, as real typing would. The ASSERT leaves
    // only this helper, not the calling test.
    void taste(int key)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key(key));
        QApplication::processEvents();
    }

    std::unique_ptr<frmListen> m_f;
};

struct Reiterfall {
    const char* name;
    int betrieb;
    QChar kostenstellen;
    int jahr;
    bool kostenstellenSichtbar, ecardSichtbar;
};
// googletest calls this when it prints a parameter; without it the struct would appear as raw
// bytes.
void PrintTo(const Reiterfall& f, std::ostream* os) { *os << f.name; }

// WithParamInterface is added instead of deriving from TestWithParam because the fixture already
// brings its own test base class.
class ReiterSichtbarkeit : public frmListenTest, public ::testing::WithParamInterface<Reiterfall> {};

TEST_P(ReiterSichtbarkeit, NachBetriebUndJahr)
{
    const Reiterfall& f = GetParam();
    // The globals are changed before oeffnen, because the tabs are set up for the firm and year in
    // force when the window opens.
    gBetrieb = f.betrieb;
    gAbrechnungsjahr = f.jahr;
    kostenstellenSchalter(f.kostenstellen);
    oeffnen();
    auto* tab = kind<QTabWidget>("tabListen");
    // The count stays 6 in every case: tabs are hidden, not removed. So the indexes 4 (cost
    // centres) and 5 (e-card) used with reiter hold for each firm and year.
    EXPECT_EQ(tab->count(), 6);
    EXPECT_EQ(tab->isTabVisible(4), f.kostenstellenSichtbar);
    EXPECT_EQ(tab->isTabVisible(5), f.ecardSichtbar);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(tab->isTabVisible(i)) << i;
}

// Tab 4 needs a single firm and the switch, so firm 0 hides it although the switch is "1". Tab 5
// depends on the year, and 2004 against 2005 marks the limit. The names become part of the test
// names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    frmListen, ReiterSichtbarkeit,
    ::testing::Values(Reiterfall{"EinBetriebMitKostenstellen", 1, u'1', 2010, true, true},
                      Reiterfall{"OhneKostenstellen", 1, u'0', 2010, false, true},
                      Reiterfall{"AlleBetriebe", 0, u'1', 2010, false, true},
                      Reiterfall{"Jahr2004OhneEcard", 1, u'1', 2004, true, false},
                      Reiterfall{"Jahr2005MitEcard", 1, u'1', 2005, true, true}),
    [](const ::testing::TestParamInfo<Reiterfall>& i) { return std::string(i.param.name); });

TEST_F(frmListenTest, KostenstellenReiterFuelltNachKatalog)
{
    dreiMitGebuehr();
    oeffnen();
    reiter(4);
    // catalogue order 20, 10; the shares as plain numbers; an empty row between the centres
    EXPECT_EQ(spalte("fgrNachKostenstellen", 0), (QStringList{"20 Vertrieb", "", "", "10 Verwaltung", ""}));
    // Centre 20 has employees 2 (50) and 3 (100), centre 10 has 1 (100) and 2 (50). Employee 2
    // appears in both blocks, each time with the share of that centre.
    EXPECT_EQ(spalte("fgrNachKostenstellen", 1), (QStringList{"2", "3", "", "1", "2"}));
    EXPECT_EQ(spalte("fgrNachKostenstellen", 3), (QStringList{"50", "100", "", "100", "50"}));
}

TEST_F(frmListenTest, EcardSortierknoepfe)
{
    dreiMitGebuehr();
    oeffnen();
    reiter(5);
    auto* nachNummer = kind<QRadioButton>("optNachDNNrSortieren");
    auto* nachNamen = kind<QRadioButton>("optNachNamenSortieren");
    EXPECT_TRUE(nachNummer->isChecked());
    // The key is the employee number in four digits plus the person's position: employee 1 gives
    // 00011 for himself and 00012 for Anna.
    const QStringList nachNummern{"00011", "00012", "00021", "00031"};
    EXPECT_EQ(spalte("fgrEcard", 7), nachNummern);
    EXPECT_EQ(spalte("fgrEcard", 2), (QStringList{"", "Zeller Anna", "", ""}));
    auto* fgr = kind<vb::FlexGrid>("fgrEcard");
    // The two key columns have width 0: the user does not see them, but TextMatrix still reads
    // them.
    EXPECT_EQ(fgr->ColWidth(6), 0);
    EXPECT_EQ(fgr->ColWidth(7), 0);

    nachNamen->click();
    QApplication::processEvents();
    // the two "Zeller Max" form one block, first their own rows (suffix 1), then Anna (suffix 2)
    EXPECT_EQ(spalte("fgrEcard", 6), (QStringList{"Amann Eva1", "Zeller Max1", "Zeller Max1", "Zeller Max2"}));
    EXPECT_EQ(spalte("fgrEcard", 3).first(), "3333010170");
    EXPECT_EQ(spalte("fgrEcard", 3).last(), "2222010170");
    // After sorting, the grid is scrolled back to the first data row.
    EXPECT_EQ(fgr->TopRow(), 1);

    nachNummer->click();
    QApplication::processEvents();
    EXPECT_EQ(spalte("fgrEcard", 7), nachNummern);

    // a new fill lists by number whichever button is on
    nachNamen->click();
    // The detour over tab 3 is needed, as selecting the tab that is already current signals no
    // change and would not fill the grid again.
    reiter(3);
    reiter(5);
    EXPECT_EQ(spalte("fgrEcard", 7), nachNummern);
}

TEST_F(frmListenTest, KopfzeileSortiertDatenzeilenNicht)
{
    dreiMitGebuehr();
    oeffnen();
    auto* fgr = kind<vb::FlexGrid>("fgr");
    EXPECT_EQ(spalte("fgr", 0), (QStringList{"1", "2", "3"}));
    const double name = fgr->ColWidth(0) + 300;  // x inside "Zu- und Vorname"
    // The signal is emitted directly, without a real mouse: the first argument is the button, the
    // last two are x and y. With the same x, y = 300 lies in the data and y = 100 in the header.
    emit fgr->MouseUp(1, 0, name, 300);          // a data row: nothing
    EXPECT_EQ(spalte("fgr", 0), (QStringList{"1", "2", "3"}));
    emit fgr->MouseUp(1, 0, name, 100);          // the header, left button: ascending
    // The names are compared here, not the numbers, so the check does not depend on which of the
    // two "Zeller Max" comes first.
    EXPECT_EQ(spalte("fgr", 1), (QStringList{"Amann Eva", "Zeller Max", "Zeller Max"}));
    emit fgr->MouseUp(2, 0, 100, 100);           // the number, right button: descending
    EXPECT_EQ(spalte("fgr", 0), (QStringList{"3", "2", "1"}));
}

TEST_F(frmListenTest, EscUndF4)
{
    oeffnen();
    auto* plz = kind<QCheckBox>("chkPLZ");
    // The focus starts away from chkPLZ; otherwise the first Esc would already close the window.
    kind<QRadioButton>("optAlleDN")->setFocus();
    QApplication::processEvents();
    taste(Qt::Key_Escape);  // on a variant tab: to the first column box
    EXPECT_TRUE(plz->hasFocus());
    EXPECT_TRUE(m_f->isVisible());
    taste(Qt::Key_Escape);  // already there: closes
    EXPECT_FALSE(m_f->isVisible());

    // Closing only hides the window, so m_f could still be asked for its visibility. From here on
    // plz points into a destroyed window and must not be used.
    oeffnen();
    reiter(3);
    kind<QCheckBox>("chkAnschrift")->setFocus();
    QApplication::processEvents();
    taste(Qt::Key_Escape);  // the other tabs close at once
    EXPECT_FALSE(m_f->isVisible());

    oeffnen();
    kind<QCheckBox>("chkOrt")->setFocus();
    QApplication::processEvents();
    taste(Qt::Key_F4);
    EXPECT_FALSE(m_f->isVisible());
}

} // namespace


// Every group box of the data-output tab stands under the label of the employee window's register
// its columns come from: the nearest label above it in its column. So the two boxes that read
// "Pflichten" are told apart by "SV:" and "Steuern:".
TEST_F(frmListenTest, DatenausgabeGruppenUnterIhremRegister)
{
    oeffnen();
    // The tab must be current, since labels on a hidden page would not count as visible in the
    // check below.
    reiter(3);
    const std::pair<const char*, const char*> erwartet[] = {
        {"chkAnschrift", "Register der Dienstnehmerstammdaten:"},
        {"chkVersicherungsnummer", "Register der Dienstnehmerstammdaten:"},
        {"chkBeschäftigungsart", "Register der Dienstnehmerstammdaten:"},
        {"chkEinAus", "Register der Dienstnehmerstammdaten:"},
        {"chkBezugNeuerBezug", "Register der Dienstnehmerstammdaten:"},
        {"chkKrankenkasse", "SV:"},
        {"chkBeschäftigt", "SV:"},
        {"chkSteuern", "Steuern:"},
        {"chkFreibeträge", "Steuern:"},
        {"chkÜberstunden", "Diverses:"},
        {"chkKostenstellen", "Diverses:"},
        {"chkZahlung", "Diverses:"},
        {"chkSachbezug", "Diverses:"},
        {"chkAltersteilzeit", "Diverses:"},
        {"chkEinbehalte", "Einbeh./Lohnarten:"},
        {"chkLohnarten", "Einbeh./Lohnarten:"},
        {"chkSZ", "SZ:"},
        {"chkNotizen", "Notizen:"},
        {"chkLehrzeit", "Lehrling:"},
    };
    // The nineteen boxes share eight different labels; this collects each text once.
    QStringList texte;
    for (const auto& [box, text] : erwartet)
        if (!texte.contains(U(text)))
            texte << U(text);
    ASSERT_EQ(texte.size(), 8);
    // Common ancestor for all positions: mapTo brings boxes and labels into its coordinates, even
    // if they sit in different containers.
    QWidget* seite = kind<QWidget>("fraGruppen");
    ASSERT_NE(seite, nullptr);
    std::vector<QLabel*> bezeichnungen;
    for (QLabel* l : seite->findChildren<QLabel*>())
        if (texte.contains(l->text()))
            bezeichnungen.push_back(l);
    ASSERT_EQ(bezeichnungen.size(), 8u);
    for (QLabel* l : bezeichnungen)
        EXPECT_TRUE(l->isVisible()) << l->text().toStdString();

    for (const auto& [name, text] : erwartet) {
        SCOPED_TRACE(name);
        auto* box = kind<QCheckBox>(name);
        ASSERT_NE(box, nullptr);
        const QPoint b = box->mapTo(seite, QPoint(0, 0));
        QLabel* naechste = nullptr;
        // Starts below zero so that a label at the very top, y = 0, can still be chosen.
        int naechstesY = -1;
        for (QLabel* l : bezeichnungen) {
            const QPoint p = l->mapTo(seite, QPoint(0, 0));
            // A label qualifies if its left edge is within 4 pixels of the box and it ends at or
            // above the box's top; the lowest such label wins. For a box at y = 300, labels 16
            // high at y = 40 and y = 250 both qualify, and the one at 250 is taken.
            if (std::abs(p.x() - b.x()) <= 4 && p.y() + l->height() <= b.y() && p.y() > naechstesY) {
                naechste = l;
                naechstesY = p.y();
            }
        }
        ASSERT_NE(naechste, nullptr);
        EXPECT_EQ(naechste->text(), U(text));
    }
    EXPECT_EQ(kind<QCheckBox>("chkKrankenkasse")->text(), U("Krankenkasse, Pflichten"));
    EXPECT_EQ(kind<QCheckBox>("chkSteuern")->text(), U("Pflichten"));
}
