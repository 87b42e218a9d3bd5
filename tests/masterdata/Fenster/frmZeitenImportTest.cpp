// The times window's import page, cost-unit page and print buttons through their controls, as a
// user works with them, on a fresh folder with a copied sample employee and the firm's options for
// cost units and the import set.
#include "Dateien.h"
#include "OrvTest.h"
#include "Zeitenfenster.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/Zeitenimport.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Fixture that splits preparation from opening: SetUp fills the folder, and the window appears
// only when a test calls oeffnen(). A test can therefore write import settings to the database
// first and have the window start with them. The helpers c, grid, knopf, tippen and sichtbar work
// on m_f and need oeffnen() to have run.
class frmZeitenImportTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::Zeitenordner(arbeitsverzeichnis());
        // An empty date stands for an employee who has not left, so lines for number 12 pass the
        // check in March 2010.
        anlegen(12, QStringLiteral("Muster"), {});
        // Left on 31 January 2010: a March line for number 13 is the faulty line of the import
        // test.
        anlegen(13, QStringLiteral("Ausgetreten"), QDate(2010, 1, 31));
        {
            Datenbank db(gVerbindungOrdnerDB);
            // One character per option, counted from 0 and all off; only positions 34 and 66 are
            // switched on.
            QString e = QString(100, u'0');
            e[34] = u'1';  // cost units
            e[66] = u'1';  // the import
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"), {e});
            // Runs after the UPDATE, so that whatever it loads from the folder already has both
            // options set.
            orvtest::OrdnerdatenLaden(db, 3);
        }
        // A static setting that outlives the test, which is why TearDown puts it back to 1.
        frmDrucke::NachlaufSetzen(0);
    }
    void TearDown() override
    {
        // The window goes first, while the test printers and the base fixture's folder still
        // exist.
        m_f.reset();
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    // A failed ASSERT_TRUE leaves only this helper and SetUp carries on, but GoogleTest then skips
    // the test body because a fatal failure was recorded.
    void anlegen(int nummer, const QString& zuname, QDate austritt)
    {
        ASSERT_TRUE(orvtest::ZeitendienstnehmerEinfuegen(nummer, zuname, QDate(2005, 5, 15), austritt));
    }

    // Creates and shows the window and returns it; m_f keeps ownership, so callers must not delete
    // the pointer. A second call within one test would replace the first window.
    frmZeiten* oeffnen()
    {
        m_f = std::make_unique<frmZeiten>();
        // The unique_ptr owns the window; if closing it deleted it as well, reset() would delete
        // it a second time.
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->show();
        m_f->activateWindow();
        // Several tests ask for the focus widget, which needs an active window.
        QApplication::setActiveWindow(m_f.get());
        // On an X display without a window manager the window is shown but not always activated.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_f.get()));
        // Handles what showing the window has queued, so that a test starts on a settled window.
        QApplication::processEvents();
        return m_f.get();
    }
    // Finds a control by its object name at any depth below the window; without a template
    // argument it looks for an OrvTextBox. Names are read as UTF-8 because many contain umlauts. A
    // missing control fails the test by name but still returns null, since a function with a
    // return value cannot use ASSERT.
    template <typename T = OrvTextBox>
    T* c(const char* name) const
    {
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* grid(const char* name) const { return c<vb::FlexGrid>(name); }
    QPushButton* knopf(const char* name) const { return c<QPushButton>(name); }
    // Replaces a box's content by key strokes, so the box's own key and focus handling takes part,
    // unlike with setText. The selected old text is overwritten by the first key. With an empty
    // text no key is sent: the box only gets the focus and keeps its content.
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = c(name);
        f->setFocus();
        // Lets the focus handling finish before the selection is made, as it could otherwise
        // change the selection again.
        QApplication::processEvents();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
        QApplication::processEvents();
    }
    // Shows the page a control sits on, tab by tab from the window down.
    void sichtbar(QWidget* w)
    {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is a widget whose
        // parent is such a stack and whose grandparent is the tab widget. The walk upwards
        // collects the innermost pair first.
        std::vector<std::pair<QTabWidget*, QWidget*>> wege;
        for (QWidget* p = w; p && p != m_f.get(); p = p->parentWidget())
            if (auto* stapel = qobject_cast<QStackedWidget*>(p->parentWidget()))
                if (auto* tab = qobject_cast<QTabWidget*>(stapel->parentWidget()))
                    wege.emplace_back(tab, p);
        // Runs backwards, from the outermost tab to the innermost, so that each tab widget is
        // itself on view when its page is chosen.
        for (auto it = wege.rbegin(); it != wege.rend(); ++it) {
            // Enables the page whatever state the window gave it, so a test that uses this helper
            // cannot also check whether the page is enabled.
            it->first->setTabEnabled(it->first->indexOf(it->second), true);
            it->first->setCurrentWidget(it->second);
            QApplication::processEvents();
        }
    }
    // Counts the rows of all employees and months through a connection of its own, so it sees what
    // reached the database and not what the window displays. Tests compare the count before and
    // after an action.
    int zeitenAnzahl()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\"")).toInt();
    }
    // Writes the bytes unchanged, line ends included, and returns the path. The name is fixed, so
    // a second call in the same test replaces the first file. The QFile closes on return, which
    // puts the content on disk before the window reads it.
    QString datei(const QByteArray& inhalt)
    {
        const QString pfad = aussen(QStringLiteral("zeiten.txt"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }

    // Null until oeffnen() has run; TearDown destroys the window.
    std::unique_ptr<frmZeiten> m_f;
};

// Runs the whole import once: assign fields and pay types, save, read the file, check it, and take
// it over without the faulty line. Later steps depend on the settings saved by the earlier ones.
TEST_F(frmZeitenImportTest, ZuordnungSpeichernDateiPruefenUndOhneFehlerhafteZeileUebernehmen)
{
    oeffnen();
    auto* tab = c<QTabWidget>("tabZeiten");
    ASSERT_TRUE(tab->isTabVisible(5));
    tab->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_EQ(c("txtMonatDatenübernahme")->txtText(), QStringLiteral("03"));
    EXPECT_EQ(knopf("cmdÜbernehmen")->text(), QStringLiteral("&In Ordnung, in Monat 03 übernehmen!"));
    c<QTabWidget>("tabDatenübernahme")->setCurrentIndex(1);
    QApplication::processEvents();
    // Nothing has been stored yet, so these are the window's defaults: both boxes ticked.
    EXPECT_TRUE(c<QCheckBox>("chkInfozeile")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("chkOhneKomma")->isChecked());
    const char* felder[] = {"txtFeldDNNummer", "txtFeldVonTag", "txtFeldBisTag", "txtFeldLohnart", "txtFeldMenge"};
    // Box i gets i + 1, so the file's columns are employee, from day, to day, pay type and
    // quantity in that order.
    for (int i = 0; i < 5; ++i)
        tippen(felder[i], QString::number(i + 1));
    // The file used below starts with data in its first line. The other box stays ticked, which is
    // why a quantity of 800 is read as 8,00.
    c<QCheckBox>("chkInfozeile")->click();
    // Every listed pay type gets a foreign number through the input strip: its row number + 100,
    // pay type 60 the number 1.
    auto* zuordnen = grid("fgrZuordnen");
    // Guards the loop below, which would check nothing in a list without rows.
    ASSERT_GT(zuordnen->Rows(), 10);
    zuordnen->setRow(1);
    // The signal a user's click would send; it starts the input strip on row 1.
    emit zuordnen->Click();
    int zeile60 = 0;
    for (int r = 1; r < zuordnen->Rows(); ++r) {
        // Each pass relies on the Down key of the pass before having moved the grid on by exactly
        // one row.
        ASSERT_EQ(zuordnen->Row(), r);
        // The two blanks belong to the comparison: without them a longer number beginning with 60
        // would match too.
        const bool ist60 = zuordnen->TextMatrix(r, 0).startsWith(QStringLiteral("60  "));
        if (ist60)
            zeile60 = r;
        EXPECT_FALSE(zuordnen->TextMatrix(r, 0).startsWith(QStringLiteral("68")));
        QLineEdit* nummer = c("txtNummer")->Text1();
        nummer->selectAll();
        // Row 1 gets 101, row 2 gets 102 and so on, so the foreign number 1 stays unique to pay
        // type 60.
        QTest::keyClicks(nummer, ist60 ? QStringLiteral("1") : QString::number(100 + r));
        QTest::keyClick(nummer, Qt::Key_Down);
        QApplication::processEvents();
    }
    EXPECT_EQ(zuordnen->TextMatrix(zeile60, 1), QStringLiteral("1"));
    // The answer is set before the click, because the message comes up while click() is still
    // running.
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdLohnartenDatenübernahme")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Einstellungen gespeichert!")));
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Reads the settings back from the database, which shows that they were stored and not
        // merely kept in the window.
        const auto v = Zeitenimport::VorgabenLesen(Zeitenimport::VorgabenTextLesen(db));
        EXPECT_EQ(v.felder, (std::array<int, 5>{1, 2, 3, 4, 5}));
        EXPECT_EQ(v.fremdNr[60], 1);
        EXPECT_FALSE(v.infozeile);
    }

    // A file of three lines, one of them for an employee who left in January.
    c<QTabWidget>("tabDatenübernahme")->setCurrentIndex(0);
    c("txtDatei")->setText(datei("12\t1\t2\t1\t800\r\n13\t1\t1\t1\t400\r\n12\t3\t3\t1\t750\r\n"));
    knopf("cmdDatenEinlesen")->click();
    QApplication::processEvents();
    // One heading row plus the three lines of the file.
    ASSERT_EQ(grid("fgrFremddatei")->Rows(), 4);
    EXPECT_EQ(grid("fgrFremddatei")->TextMatrix(0, 0), QStringLiteral("Feld1"));
    // After a successful read the window moves on a step: reading is locked and checking is open.
    EXPECT_FALSE(knopf("cmdDatenEinlesen")->isEnabled());
    ASSERT_TRUE(knopf("cmdDatenPrüfenUndÜbernehmen")->isEnabled());
    knopf("cmdDatenPrüfenUndÜbernehmen")->click();
    auto* pruef = grid("fgrDatenübernahme");
    ASSERT_EQ(pruef->Rows(), 4);
    EXPECT_EQ(pruef->TextMatrix(1, 0), QStringLiteral("0012 Muster Max"));
    EXPECT_EQ(pruef->TextMatrix(1, 4), QStringLiteral("8,00"));
    // Column 5 holds the error number of a line; 1 marks the employee who has left.
    EXPECT_EQ(pruef->TextMatrix(2, 5), QStringLiteral("1")) << "ausgeschieden";
    // A single faulty line blocks the take-over until the box for faulty lines is ticked.
    EXPECT_FALSE(knopf("cmdÜbernehmen")->isEnabled());
    auto* chk = c<QCheckBox>("chkFehlerhafteZeilen");
    // isHidden() looks only at the box's own state, so the result does not depend on which page is
    // in front.
    EXPECT_FALSE(chk->isHidden());
    const int vorher = zeitenAnzahl();
    chk->click();
    ASSERT_TRUE(knopf("cmdÜbernehmen")->isEnabled());
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdÜbernehmen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß übernommen!")));
    // Three lines less the one for employee 13.
    EXPECT_EQ(zeitenAnzahl(), vorher + 2);
    // A take-over ends on the first page with the check grid emptied to its heading. The box is
    // hidden and unticked again, so the exception does not carry over to the next file.
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(pruef->Rows(), 1);
    EXPECT_TRUE(chk->isHidden());
    EXPECT_FALSE(chk->isChecked());
    Datenbank db(gVerbindungOrdnerDB);
    const auto zeilen = Zeitenerfassung::MonatEinlesen(db, 12, gDNBeschaeftigungNummer[12], 2010, 3);
    ASSERT_EQ(zeilen.size(), 2u);
    // The third line of the file: 750 became 7.5, and the foreign number 1 became pay type 60. 7.5
    // is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(zeilen[1].menge, 7.5);
    EXPECT_EQ(zeilen[1].lohnart, 60);
}

// Two attempts that must end in a message: a file with four columns read without any stored field
// numbers, then a path at which no file was written.
TEST_F(frmZeitenImportTest, UnbrauchbareDateiUndFalscheFeldnummer)
{
    oeffnen();
    c<QTabWidget>("tabZeiten")->setCurrentIndex(5);
    QApplication::processEvents();
    c("txtDatei")->setText(datei("12\t1\t2\t1\r\n13\t1\t1\t1\r\n"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdDatenEinlesen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(Zeitenimport::kNichtVerwendbar));
    // isVisibleTo() asks whether the hint would show within the window, whether or not the window
    // itself is on screen.
    EXPECT_TRUE(c<QLabel>("lblZuordnung")->isVisibleTo(m_f.get())) << "keine Feldnummern";
    c("txtDatei")->setText(aussen(QStringLiteral("fehlt.txt")));
    // Enabled by hand, so that the second click takes effect whatever state the first attempt left
    // the button in.
    knopf("cmdDatenEinlesen")->setEnabled(true);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdDatenEinlesen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Die angegebene Datei existiert nicht")));
}

TEST_F(frmZeitenImportTest, ImportmonatNullOderDreizehnUebernimmtNichts)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Stored before oeffnen(), because the window takes over the settings when it opens; the
        // unticked box below confirms it. Index 60 of fremdNr is the firm's own pay type, its
        // value the number used in the file.
        Zeitenimport::Vorgaben v;
        v.felder = {1, 2, 3, 4, 5};
        v.infozeile = false;
        v.ohneKomma = false;
        v.fremdNr[60] = 1;
        Zeitenimport::VorgabenTextSchreiben(db, Zeitenimport::VorgabenText(v));
    }
    oeffnen();
    c<QTabWidget>("tabZeiten")->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_FALSE(c<QCheckBox>("chkInfozeile")->isChecked()) << "gespeicherte Vorgabe";
    // With ohneKomma off, the comma in the file counts: 8,5 is shown as 8,50 after the check.
    c("txtDatei")->setText(datei("12\t1\t2\t1\t8,5\r\n12\t3\t3\t1\t7,5\r\n"));
    knopf("cmdDatenEinlesen")->click();
    knopf("cmdDatenPrüfenUndÜbernehmen")->click();
    ASSERT_TRUE(knopf("cmdÜbernehmen")->isEnabled());
    EXPECT_EQ(grid("fgrDatenübernahme")->TextMatrix(1, 4), QStringLiteral("8,50"));
    const int vorher = zeitenAnzahl();
    // Below the range, empty, above the range, and a number too large for a double. They are set
    // with setText, without key strokes, whereas ImportmonatVerweigert types its months.
    for (const char* monat : {"0", "", "13", "1e999"}) {
        c("txtMonatDatenübernahme")->setText(QString::fromUtf8(monat));
        knopf("cmdÜbernehmen")->click();
        EXPECT_EQ(zeitenAnzahl(), vorher) << monat;
    }
    // The checked lines are still there after the four refusals, and the highest valid month takes
    // both of them over.
    c("txtMonatDatenübernahme")->setText(QStringLiteral("12"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdÜbernehmen")->click();
    EXPECT_EQ(zeitenAnzahl(), vorher + 2);
    Datenbank db(gVerbindungOrdnerDB);
    // The month box decides where the rows go: they are stored under December, although the window
    // works on March.
    EXPECT_EQ(Zeitenerfassung::MonatEinlesen(db, 12, gDNBeschaeftigungNummer[12], 2010, 12).size(), 2u);
}

// ---- The import month the window refuses

// The import month box's own check refuses a month outside the year: the import's actions that
// read it name the box and import or check nothing.
struct ImportmonatFall {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Typed as it stands and expected unchanged in the message and in the box.
    const char* monat;
    const char* knopf;     // the action
    bool vorherPruefen;    // the lines are checked first (the take-over needs it)
};
// GoogleTest finds this function by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ImportmonatFall& f, std::ostream* os) { *os << f.name; }

class ImportmonatVerweigert : public frmZeitenImportTest, public ::testing::WithParamInterface<ImportmonatFall> {};

// Types a month the box refuses, leaves the box and starts the action. The action must report the
// box once and leave the database, the check grid and the typed text as they were.
TEST_P(ImportmonatVerweigert, NichtsWirdGeprueftOderUebernommen)
{
    const ImportmonatFall& f = GetParam();
    {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenimport::Vorgaben v;
        v.felder = {1, 2, 3, 4, 5};
        v.infozeile = false;
        v.ohneKomma = false;
        v.fremdNr[60] = 1;
        Zeitenimport::VorgabenTextSchreiben(db, Zeitenimport::VorgabenText(v));
    }
    oeffnen();
    c<QTabWidget>("tabZeiten")->setCurrentIndex(5);
    QApplication::processEvents();
    c("txtDatei")->setText(datei("12\t1\t2\t1\t8,5\r\n12\t3\t3\t1\t7,5\r\n"));
    knopf("cmdDatenEinlesen")->click();
    // Only a successful check enables the take-over button. The checking case skips this step, so
    // its check grid must still be unfilled at the end.
    if (f.vorherPruefen) {
        knopf("cmdDatenPrüfenUndÜbernehmen")->click();
        ASSERT_TRUE(knopf("cmdÜbernehmen")->isEnabled());
    }
    // Taken after the optional check. A check that ran would fill the grid and a take-over would
    // empty it, so an equal row count shows that neither happened.
    const int zeilenVorher = grid("fgrDatenübernahme")->Rows();
    const int vorher = zeitenAnzahl();
    tippen("txtMonatDatenübernahme", QString::fromUtf8(f.monat));
    // Moving the focus to another box makes the month box run its own check.
    c("txtDatei")->Text1()->setFocus();
    QApplication::processEvents();
    OrvTextBox* monat = c("txtMonatDatenübernahme");
    ASSERT_TRUE(monat->TasteVerweigert()) << "the window's check refuses the month";
    // A disabled button would swallow the click, and the test would pass without the action having
    // run.
    ASSERT_TRUE(knopf(f.knopf)->isEnabled());
    m_meldungen->antworte(vb::vbOK);
    knopf(f.knopf)->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    // Only the beginning is compared, up to the typed month such as "13"; the reason that follows
    // is left open.
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(
        QStringLiteral("Das Feld 'Monat' nimmt \"%1\" nicht an: ").arg(QString::fromUtf8(f.monat))))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_EQ(zeitenAnzahl(), vorher);
    EXPECT_EQ(grid("fgrDatenübernahme")->Rows(), zeilenVorher);
    // The refused text stays in the box for the clerk to correct.
    EXPECT_EQ(monat->Text1()->angezeigterText(), QString::fromUtf8(f.monat));
    EXPECT_TRUE(monat->TasteVerweigert());
}

// The take-over is tried on both sides of the valid range, with 0 and 13, the check with 13 only.
const ImportmonatFall kImportmonate[] = {
    {"Pruefen13", "13", "cmdDatenPrüfenUndÜbernehmen", false},
    {"Uebernehmen13", "13", "cmdÜbernehmen", true},
    {"Uebernehmen0", "0", "cmdÜbernehmen", true},
};
INSTANTIATE_TEST_SUITE_P(Faelle, ImportmonatVerweigert, ::testing::ValuesIn(kImportmonate),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Cost units

// A named cost unit is taken from the list into the fields by a double click, or by Tab from the
// empty number field; either way its name is open for editing and it can be deleted, and Tab also
// allows saving it at once.
TEST_F(frmZeitenImportTest, KostentraegerAusDerListeUebernehmen)
{
    oeffnen();
    auto* tab = c<QTabWidget>("tabZeiten");
    ASSERT_TRUE(tab->isTabEnabled(3));
    tab->setCurrentIndex(3);
    QApplication::processEvents();
    // Stored and listed through the window's own methods, so that the input fields play no part in
    // the preparation.
    m_f->KostentraegerSpeichern(7, QStringLiteral("Lager"));
    m_f->KostentraegerListeFuellen(QString());
    auto* liste = grid("fgrKostenträger");
    ASSERT_EQ(liste->Rows(), 2);
    // Brings fields and buttons back to the locked state before each way, so the second cannot
    // pass on what the first left behind. It also selects row 1, the only cost unit.
    const auto zuruecksetzen = [&] {
        c("txtKostenträgerEingabe")->setText(QString());
        c("txtKostenträgerBezeichnung")->setText(QString());
        c("txtKostenträgerBezeichnung")->setEnabledFeld(false);
        knopf("cmdKostenträger")->setEnabled(false);
        knopf("cmdKostenträgerLöschen")->setEnabled(false);
        liste->setRow(1);
    };

    zuruecksetzen();
    emit liste->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(c("txtKostenträgerEingabe")->txtText(), QStringLiteral("7"));
    EXPECT_EQ(c("txtKostenträgerBezeichnung")->txtText(), QStringLiteral("Lager"));
    EXPECT_TRUE(c("txtKostenträgerBezeichnung")->Enabled());
    EXPECT_TRUE(knopf("cmdKostenträgerLöschen")->isEnabled());
    // The focus sits on the line edit inside the box, not on the box itself.
    EXPECT_TRUE(c("txtKostenträgerBezeichnung")->isAncestorOf(QApplication::focusWidget()));

    zuruecksetzen();
    // Sends no key: the field stays empty and merely gets the focus.
    tippen("txtKostenträgerEingabe", QString());
    // Selected again after the focus change, so that Tab takes row 1 whatever the focus handling
    // did to the list.
    liste->setRow(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(c("txtKostenträgerEingabe")->txtText(), QStringLiteral("7"));
    EXPECT_EQ(c("txtKostenträgerBezeichnung")->txtText(), QStringLiteral("Lager"));
    EXPECT_TRUE(c("txtKostenträgerBezeichnung")->Enabled());
    EXPECT_TRUE(knopf("cmdKostenträgerLöschen")->isEnabled());
    EXPECT_TRUE(knopf("cmdKostenträger")->isEnabled());
    EXPECT_TRUE(c("txtKostenträgerBezeichnung")->isAncestorOf(QApplication::focusWidget()));
}

// A cost-unit number the field refuses stands as typed when the clerk clicks another page of the
// window: the focus its refusal brings back to it begins no new entry, which emptied it.
TEST_F(frmZeitenImportTest, VerweigerteKostentraegernummerBleibtBeimSeitenwechsel)
{
    oeffnen();
    auto* tab = c<QTabWidget>("tabZeiten");
    ASSERT_TRUE(tab->isTabEnabled(3));
    tab->setCurrentIndex(3);
    QApplication::processEvents();
    OrvTextBox* nummer = c("txtKostenträgerEingabe");
    // The first text contains the letter O between its digits; the second consists of five digits.
    for (const char* text : {"3O00", "11111"}) {
        SCOPED_TRACE(text);
        nummer->Text1()->setFocus();
        QApplication::processEvents();
        // Removes the text left by the round before, so that the keys start in an empty field.
        nummer->setText(QString());
        QTest::keyClicks(nummer->Text1(), QString::fromUtf8(text));
        ASSERT_TRUE(nummer->TasteVerweigert());
        // The number is typed once and must survive three page changes in a row, to pages on both
        // sides of page 3.
        for (const int seite : {2, 0, 4}) {
            tab->setCurrentIndex(3);
            nummer->Text1()->setFocus();
            QApplication::processEvents();
            // A real mouse click on the tab, since setCurrentIndex would skip the mouse and focus
            // events a user's click brings.
            QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(seite).center());
            QApplication::processEvents();
            EXPECT_EQ(nummer->Text1()->angezeigterText(), QString::fromUtf8(text)) << "Seite " << seite;
            EXPECT_TRUE(nummer->TasteVerweigert()) << "Seite " << seite;
        }
        // Discards the messages of this round before the next text is typed.
        m_meldungen->leeren();
    }
}

// Follows one cost unit through the four inner pages: named, listed in the journal, summed, and
// written to a file. The booking is added while the window is open, so journal and sums have to
// fetch it when their buttons are pressed.
TEST_F(frmZeitenImportTest, KostentraegerBenennenBuchenLesenUndAusgeben)
{
    oeffnen();
    auto* tab = c<QTabWidget>("tabZeiten");
    ASSERT_TRUE(tab->isTabEnabled(3));
    tab->setCurrentIndex(3);
    QApplication::processEvents();
    tippen("txtKostenträgerEingabe", QStringLiteral("1"));
    EXPECT_TRUE(c("txtKostenträgerBezeichnung")->Enabled());
    tippen("txtKostenträgerBezeichnung", QStringLiteral("Baustelle"));
    ASSERT_TRUE(knopf("cmdKostenträger")->isEnabled());
    knopf("cmdKostenträger")->click();
    QApplication::processEvents();
    // The window's list of names is indexed by the cost-unit number itself.
    EXPECT_EQ(m_f->mKostentraeger[1], QStringLiteral("Baustelle"));
    EXPECT_EQ(grid("fgrKostenträger")->Rows(), 2);
    EXPECT_EQ(c("txtKostenträgerEingabe")->txtText(), QString()) << "die Nummer ist wieder leer";
    {
        Zeitenerfassung::Zeile z;
        z.jahr = 2010;
        z.monat = 3;
        z.betrieb = 1;
        z.dnNummer = 12;
        z.kostentraeger = 1;
        z.lohnart = 60;
        z.vonTag = 2;
        z.bisTag = 2;
        // Appears as 12,50 in journal and sums and as 1250 in the output file.
        z.menge = 12.5;
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    c<QTabWidget>("tabKostenträger")->setCurrentIndex(1);
    knopf("cmdKostenträgerJournal")->click();
    auto* journal = grid("fgrJournalKostenträger");
    ASSERT_EQ(journal->Rows(), 2);
    EXPECT_EQ(journal->TextMatrix(1, 0), QStringLiteral("1 Baustelle"));
    // Made from day 2 and month 3 of the booking, without the year.
    EXPECT_EQ(journal->TextMatrix(1, 2), QStringLiteral("02.03."));
    EXPECT_EQ(journal->TextMatrix(1, 5), QStringLiteral("12,50"));
    c<QTabWidget>("tabKostenträger")->setCurrentIndex(2);
    // With employees combined, the employee box is locked and the employee column of the sums
    // stays empty, while the quantity is unchanged.
    c<QCheckBox>("chkDNZusammenfassen")->click();
    EXPECT_FALSE(c("txtDienstnehmerSummen")->Enabled());
    knopf("cmdLesenKostenträger")->click();
    ASSERT_EQ(grid("fgrSummen")->Rows(), 2);
    EXPECT_EQ(grid("fgrSummen")->TextMatrix(1, 1), QString());
    EXPECT_EQ(grid("fgrSummen")->TextMatrix(1, 3), QStringLiteral("12,50"));

    c<QTabWidget>("tabKostenträger")->setCurrentIndex(3);
    c("txtVerzeichnis")->setText(arbeitsverzeichnis());
    c("txtDateiname")->setText(QStringLiteral("Kostenträger.txt"));
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdDatenausgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben")));
    const QString ausgabe = arbeitsverzeichnis() + QStringLiteral("Kostenträger.txt");
    // Cost unit, employee, pay type and quantity, separated by tabs; 12.5 is written with two
    // decimals and no comma as 1250.
    EXPECT_EQ(orvtest::Dateiinhalt(ausgabe), QByteArray("1\t12\t60\t1250\r\n"));
    EXPECT_EQ(orvtest::Dateirechte(ausgabe), 0600) << "hours per employee: the owner's only, as the month file";
    EXPECT_TRUE(knopf("cmdDatenausgeben")->isEnabled());
    // "No" to overwriting writes nothing and leaves the button usable.
    ASSERT_TRUE(orvtest::DateiSchreiben(ausgabe, "alt"));
    m_meldungen->antworte(vb::vbNo);
    knopf("cmdDatenausgeben")->click();
    EXPECT_EQ(orvtest::Dateiinhalt(ausgabe), QByteArray("alt"));
    EXPECT_TRUE(knopf("cmdDatenausgeben")->isEnabled());
    EXPECT_FALSE(m_meldungen->meldungen().empty());
}

// A disk with room for the write test but not for the file: the earlier file stays whole, the
// disk's message is shown instead of the success, nothing is left beside the file.
TEST_F(frmZeitenImportTest, KostentraegerAusgabeAufVollemDatentraegerBehaeltDieAlteDatei)
{
    orvtest::KleinesDateisystem platte(8);
    // Where the small file system cannot be set up, the test is skipped with the reason and does
    // not fail.
    if (!platte.bereit())
        GTEST_SKIP() << platte.grund().toStdString();
    oeffnen();
    {
        // 700 booked rows: a file of 9,800 bytes, more than the disk holds beside the earlier one.
        Datenbank db(gVerbindungOrdnerDB);
        for (int i = 0; i < 700; ++i) {
            Zeitenerfassung::Zeile z;
            z.jahr = 2010;
            z.monat = 3;
            z.betrieb = 1;
            z.dnNummer = 12;
            z.kostentraeger = 1;
            z.lohnart = 60;
            // Runs from 1 to 28 and starts over: i = 27 gives day 28, i = 28 gives day 1 again.
            // Day 28 exists in every month.
            z.vonTag = 1 + i % 28;
            z.bisTag = z.vonTag;
            z.menge = 12.5;
            Zeitenerfassung::ZeileSpeichern(db, z);
        }
    }
    const QString datei = platte.pfad(QStringLiteral("Kostenträger.txt"));
    const QByteArray alt("die Ausgabe vom Februar\r\n");
    {
        // The inner block closes the file, so its content is on disk before the window looks at
        // it.
        QFile w(datei);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(alt);
    }
    c<QTabWidget>("tabZeiten")->setCurrentIndex(3);
    QApplication::processEvents();
    c<QTabWidget>("tabKostenträger")->setCurrentIndex(3);
    c("txtVerzeichnis")->setText(platte.pfad() + u'/');
    c("txtDateiname")->setText(QStringLiteral("Kostenträger.txt"));
    m_meldungen->antworte(vb::vbYes);  // replace the earlier file
    knopf("cmdDatenausgeben")->click();
    const QStringList texte = m_meldungen->texte();
    // Exactly two messages in this order: the question about the existing file, then the full
    // disk. A success message would make it three.
    ASSERT_EQ(texte.size(), 2) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("existiert bereits"))) << texte[0].toStdString();
    EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Das Laufwerk ist voll."))) << texte[1].toStdString();
    EXPECT_EQ(orvtest::Dateiinhalt(datei), alt);
    // The directory holds only the old file, so no partial or temporary file was left.
    EXPECT_EQ(QDir(platte.pfad()).entryList(QDir::Files), QStringList{QStringLiteral("Kostenträger.txt")});
    EXPECT_TRUE(knopf("cmdDatenausgeben")->isEnabled());
}

// The counterpart to typing 1, which opens the name field: 0 is not accepted as a cost-unit
// number, so name and save button stay locked.
TEST_F(frmZeitenImportTest, KostentraegerNummerNullLaesstDieBezeichnungGesperrt)
{
    oeffnen();
    c<QTabWidget>("tabZeiten")->setCurrentIndex(3);
    QApplication::processEvents();
    tippen("txtKostenträgerEingabe", QStringLiteral("0"));
    EXPECT_FALSE(c("txtKostenträgerBezeichnung")->Enabled());
    EXPECT_FALSE(knopf("cmdKostenträger")->isEnabled());
}

// ---- The print dispatch

struct DruckFall {
    const char* name;
    // Index into kGitter and at the same time the argument for ZeitenDrucken and Drucktitel, so it
    // must lie between 0 and 14.
    int code;
    bool datenzeile;     // a data row is added to the grid first
    // Whether a PDF file is expected. Some lists print without a data row, so this does not simply
    // follow datenzeile.
    bool gedruckt;
    const char* fokus;   // "" = unchanged
    // Compared in full with Drucktitel, and searched for on the first page when a data row is
    // printed.
    const char* titel;
};
void PrintTo(const DruckFall& f, std::ostream* os) { *os << f.name; }

class ZeitenDrucken_ : public frmZeitenImportTest, public ::testing::WithParamInterface<DruckFall> {};

// The position is the print code, so the order must match the window's codes; moving an entry
// would make a case fill the wrong grid.
const char* const kGitter[15] = {"fgrArbeitszeitenDN", "fgrKrankheit", "fgrU", "fgrZ", "fgrS", "fgrJournalAlle",
                                 "fgrArbeitszeitenAlleDN", "fgrK", "fgrU2", "fgrZeitausgleichAlle",
                                 "fgrJournalKostenträger", "fgrSummen", "fgrKostenträger", "fgrEingabe", "fgrTeilentgelt"};

// Prints one list into a PDF file and checks its title, whether a file was made, what the first
// page holds and where the focus ends up.
TEST_P(ZeitenDrucken_, GedrucktFokusUndTitel)
{
    const DruckFall& f = GetParam();
    // The printer is registered and chosen before the window opens; TearDown removes the
    // registration.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Listendrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Listendrucker");
    const QString pdf = aussen(QStringLiteral("liste.pdf"));
    oeffnen();
    // The window prints through its own print control, straight to the printer (here a PDF file).
    auto* dru = m_f->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_NE(dru, nullptr);
    dru->setPdfDatei(pdf);
    auto* g = grid(kGitter[f.code]);
    sichtbar(g);
    if (f.datenzeile) {
        // Leaves only the heading row; AddItem then appends one row with an x in each column, the
        // cells separated by tabs. Three columns would give x, tab, x, tab, x.
        g->setRows(1);
        QStringList zeile;
        for (int i = 0; i < g->Cols(); ++i)
            zeile << QStringLiteral("x");
        g->AddItem(zeile.join(u'\t'));
    } else {
        g->setRows(1);
    }
    // Remembered after sichtbar(), because changing pages can move the focus; cases without a
    // target compare against it.
    QWidget* vorher = m_f->focusWidget();
    // Makes sure that a file found afterwards comes from this print.
    QFile::remove(pdf);
    m_f->ZeitenDrucken(int16_t(f.code));
    QApplication::processEvents();
    EXPECT_EQ(m_f->Drucktitel(int16_t(f.code)), QString::fromUtf8(f.titel));
    // A print leaves its PDF file, with the title on the first page; a list printed without a
    // data row is a job with nothing drawn.
    EXPECT_EQ(QFile::exists(pdf), f.gedruckt);
    if (f.gedruckt) {
        const auto& auftrag = dru->Auftrag();
        ASSERT_FALSE(auftrag.seiten.empty());
        if (f.datenzeile)
            EXPECT_NE(auftrag.seiten.at(0).textSuchen(QString::fromUtf8(f.titel)), nullptr);
        else
            EXPECT_TRUE(auftrag.seiten.at(0).operationen.empty());
    }
    // The window's own focus, whether or not the print's status window is still active.
    QWidget* w = m_f->focusWidget();
    if (QByteArrayView(f.fokus).empty()) {
        EXPECT_EQ(w, vorher);
    } else {
        QWidget* ziel = m_f->findChild<QWidget*>(QString::fromUtf8(f.fokus));
        ASSERT_NE(ziel, nullptr);
        EXPECT_TRUE(w == ziel || ziel->isAncestorOf(w)) << (w ? w->objectName().toStdString() : "kein Fokus");
    }
}

// Codes 1, 2, 3 and 5 print even without a data row; 0, 4, 7 and 11 to 14 are shown to refuse an
// empty list. Code 12 returns the focus to the number field and not to its grid. No employee is
// chosen, so titles that name one end after the label.
const DruckFall kDrucke[] = {
    {"ArbeitszeitenLeer", 0, false, false, "fgrArbeitszeitenDN", "Arbeitszeiten Dienstnehmer: "},
    {"Arbeitszeiten", 0, true, true, "fgrArbeitszeitenDN", "Arbeitszeiten Dienstnehmer: "},
    {"KrankheitLeerImmer", 1, false, true, "fgrKrankheit", "Krankenstände, Arzt-/Behördenstunden DN: "},
    {"UrlaubLeerImmer", 2, false, true, "fgrU", "Urlaube Dienstnehmer: "},
    {"ZeitausgleichLeerImmer", 3, false, true, "fgrZ", "Zeitausgleich Dienstnehmer: "},
    {"SonstigeLeer", 4, false, false, "fgrS", "Sonstige Lohnarten DN: "},
    {"JournalAlleLeerImmer", 5, false, true, "fgrJournalAlle", "Journal Monat: 3 Jahr: 2010"},
    {"ArbeitszeitenAlle", 6, true, true, "fgrArbeitszeitenAlleDN", "Arbeitszeiten Monat: 3 Jahr: 2010"},
    {"KrankheitAlleLeer", 7, false, false, "fgrK", "Krankenstände, Arzt und Behördenstunden 2010"},
    {"UrlaubAlle", 8, true, true, "fgrU2", "Urlaubsübersicht 2010"},
    {"ZeitausgleichAlle", 9, true, true, "fgrZeitausgleichAlle", "Übersicht Zeitausgleiche Jahr: 2010"},
    {"JournalKostentraeger", 10, true, true, "fgrJournalKostenträger", "Journal Kostenträger"},
    {"SummenKostentraegerLeer", 11, false, false, "fgrSummen", "Summen Kostenträger"},
    {"KostentraegerListeLeer", 12, false, false, "txtKostenträgerEingabe", "Kostenträger"},
    {"KostentraegerListe", 12, true, true, "txtKostenträgerEingabe", "Kostenträger"},
    {"JournalErfassenLeer", 13, false, false, "", "Zeiten Dienstnehmer , Monat: 03"},
    {"TeilentgeltLeer", 14, false, false, "", "Teilentgelt Dienstnehmer: "},
};
INSTANTIATE_TEST_SUITE_P(Faelle, ZeitenDrucken_, ::testing::ValuesIn(kDrucke),
                         [](const auto& i) { return std::string(i.param.name); });

// Asks for the titles directly, without printing. Filled filter boxes are appended to the title
// one after another, whereas the cases above, with empty boxes, expect only its first words.
TEST_F(frmZeitenImportTest, TitelDerKostentraegerlisten)
{
    oeffnen();
    c("txtKostenträgerJournal")->setText(QStringLiteral("7"));
    c("txtDienstnehmerJournal")->setText(QStringLiteral("12"));
    c("txtLohnartJournal")->setText(QStringLiteral("60"));
    c("txtJournalVonMonat")->setText(QStringLiteral("3"));
    c("txtJournalBisMonat")->setText(QStringLiteral("5"));
    EXPECT_EQ(m_f->Drucktitel(10),
              QStringLiteral("Journal Kostenträger 7, Dienstnehmer: 12, Lohnart: 60, von Mon.: 3 - bis Mon.: 5"));
    c("txtVonMonat")->setText(QStringLiteral("2"));
    c("txtBisMonat")->setText(QStringLiteral("4"));
    c("txtDienstnehmerSummen")->setText(QStringLiteral("12"));
    EXPECT_EQ(m_f->Drucktitel(11), QStringLiteral("Summen Kostenträger, Dienstnehmer: 12, von Monat: 2 - bis Monat: 4"));
    // The codes just outside 0 to 14 on either side; the test only requires that both calls
    // return.
    m_f->ZeitenDrucken(15);
    m_f->ZeitenDrucken(-1);
}

} // namespace
