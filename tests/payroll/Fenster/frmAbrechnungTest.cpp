// The payroll run window through its controls, as a user works with it, on the sample folder with
// copies of sample employees under ordinary numbers: opening and closing, the reset, the pick list
// with its settled marks, Enter, a miss and leaving the name field, the hints and F1's place, the
// page flow's refusal of a special payment abroad, and the month change's refresh.
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "../LohnlaufTestbasis.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/Lohnlaufregeln.h"
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Decodes the literal as UTF-8, so names and captions with umlauts, such as
// chkSonstigeÜberstunden, compare equal to the text the window holds. Object names go through it
// too: one wrongly decoded character makes findChild return null.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture of the window tests. It owns the window, stands in for the outside services the window
// calls, and records what the window tells them: the employee numbers handed to the load, the
// switches of the month menu and the callback for a month change. The key helpers end with a wait,
// so a test can check the result on its next line.
class frmAbrechnungTest : public orvtest::OrvTest {
protected:
    // Builds the folder first and the window later: databases, employee copies, globals, the
    // settled month, then the load hook. No window is opened here, so a test can still change
    // globals or the hook before it calls oeffnen().
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // The highest ordinary number lies just below the samples 9900 and 9901 copied here. It is
        // set before the folder is read, and the pick list is later expected to show the copies
        // without the samples.
        gMaxDNNummer = 9899;
        {
            // The database object lives only in this block, so it is gone before a test opens the
            // window.
            Datenbank db(gVerbindungOrdnerDB);
            // The copies are chosen for the list tests. Sample 9901 gives the employees listed
            // under the workers' button (2 and 12), sample 9900 those under the salaried one (1
            // and 3). Numbers 1 and 12 both begin with the digit 1, and "hu" fits Huber alone.
            // Changing a number, name or sample here changes the expected rows in several tests.
            const struct { int nummer; int muster; const char* zuname; } kopien[] = {
                {1, 9900, "Berger"}, {2, 9901, "Bauer"}, {3, 9900, "Huber"}, {12, 9901, "Maier"}};
            for (const auto& k : kopien)
                orvtest::DienstnehmerAusMuster(db, k.nummer, k.muster, k.zuname);
            // Must follow the copies, so that the globals include them, and precede the insert
            // below, which takes its employment number from gDNBeschaeftigungNummer[1].
            orvtest::OrdnerLesen(db);
            // March is the month the tests start from, and the settled row below carries the same
            // month and the year 2010. The row is written after the folder read, so the window has
            // to find it by its own reading when it fills z.mAbgerechnet.
            gAbrechnungsmonat = 3;
            // Number 1 is settled this month.
            db.ausfuehren(QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", "
                                            "\"Bearbeitungsart\") VALUES (1, 2010, 3, ?, '1')"),
                          {int(gDNBeschaeftigungNummer[1])});
        }
        // The hook is set on the class, not on one window, so it serves whichever window is opened
        // next. It only notes the number and loads nothing: frames and pages stay as the hand-over
        // leaves them. Tests that need the employee shown replace it with an empty function before
        // opening.
        frmAbrechnung::DienstnehmerLadenSetzen([this](frmAbrechnung& f) { geladen.push_back(f.z.mDNNummer); });
    }
    // Undoes SetUp in reverse: the window first, then the hook, then the base fixture.
    void TearDown() override
    {
        // The window holds callbacks that write into this fixture and works on the test's folder,
        // so it must be destroyed while both still exist.
        m_f.reset();
        // The hook captures this fixture and belongs to the class, so without the reset it would
        // outlive the test and point to a destroyed object.
        frmAbrechnung::DienstnehmerLadenSetzen({});
        OrvTest::TearDown();
    }
    // Opens the window with the recording services and the focus in the name field. The returned
    // pointer does not own the window; m_f does, and a second call would destroy the first window.
    // Globals the window reads on opening, such as the firm, year and month, must be set before
    // the call.
    frmAbrechnung* oeffnen()
    {
        frmAbrechnung::Dienste d;
        // Each switch is appended, so a test can check both the latest value and that opening
        // caused exactly one call.
        d.monatsmenueFreigeben = [this](bool an) { menue.push_back(an); };
        // Keeps the function the window registers, so a test can play the month dialog by calling
        // it. It is to be called only while the window exists.
        d.monatswechselAnmelden = [this](std::function<void(int16_t)> f) { monatswechsel = std::move(f); };
        m_f = std::make_unique<frmAbrechnung>(d);
        orvtest::ImNamensfeldOeffnen(*m_f, 2);
        return m_f.get();
    }
    // The second pass gives a turn to events that handlers of the first pass have posted, such as
    // a focus change made by a deferred handler.
    static void warten() { orvtest::Ereignisse(2); }
    // Sends real key events to the inner edit, so the list is filtered as for a user. Used after
    // oeffnen(), which has put the focus there.
    void tippen(const QString& text)
    {
        QTest::keyClicks(m_f->txtZuname->Text1(), text);
        warten();
    }
    // The key goes to whichever widget has the focus at that moment, as on a real keyboard. The
    // caller has to make sure that some widget has it, since the key needs a receiver.
    void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    // The employee numbers of the pick list in the order shown. They come from the row data rather
    // than from a column's text, so they do not depend on how the cells are formatted.
    std::vector<int> liste() const
    {
        std::vector<int> n;
        // Row 0 is the heading, so an empty list gives an empty vector.
        for (int r = 1; r < m_f->fgrDN->Rows(); ++r)
            n.push_back(m_f->fgrDN->RowData(r).toInt());
        return n;
    }
    QString hinweis() const { return m_f->Hilfebox()->toPlainText(); }
    // Finds a control by its object name anywhere below the window. The result is null when the
    // name is missing or the control is not a T, so a misspelt name shows up as a null pointer at
    // the place of use.
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }

    // Sole owner of the window; empty until oeffnen() has run.
    std::unique_ptr<frmAbrechnung> m_f;
    std::vector<bool> menue;
    std::function<void(int16_t)> monatswechsel;
    // Employee numbers in the order of their hand-over. It stays empty in tests that remove the
    // hook.
    std::vector<int> geladen;
};

// Opening and closing are checked as a pair: what opening switches (the open mark, the month menu)
// closing has to switch back, and a refused close must leave both as they were.
TEST_F(frmAbrechnungTest, OeffnenUndSchliessen)
{
    frmAbrechnung* f = oeffnen();
    EXPECT_EQ(f->tabAbr->count(), 6);
    const char* reiter[] = {"&DN/Bezug", "&Sonstiges", "S&Z", "&Lohnst.-Aufr.", "&Abrechnung", "D&rucken"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->tabAbr->tabText(i), U(reiter[i]));
    // -1 stands for open and 0 for closed, as the checks after the two closes show.
    EXPECT_EQ(gAbrechnungOffen, -1);
    // Comparing the whole vector also proves that the menu was switched only once.
    EXPECT_EQ(menue, std::vector<bool>{false}) << "the month dialog's entry is off while the window is open";
    EXPECT_TRUE(monatswechsel);
    // isHidden() asks for the field's own hidden state. isVisible() would be false here in any
    // case, because the field's page is not the current one.
    EXPECT_TRUE(f->txtBetrieb->isHidden()) << "a single firm hides the firm field of the stored runs";
    EXPECT_EQ(f->w.mSicherungshinweisZaehler, 10);
    // The four copies from SetUp; the samples do not count.
    EXPECT_EQ(f->w.mAnzahlAktiveDN, 4);
    EXPECT_EQ(c<QCheckBox>("chkAlleinverdiener")->text(), U("Alleinverdiener / Kinderabsetzbeträge"));
    // The number in the caption depends on the year: 10 here for 2010, 5 in the next test for
    // 2008.
    EXPECT_EQ(c<QCheckBox>("chkSonstigeÜberstunden")->text(), U("mehr als 10 So.Üb. frei rechnen"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firma: ") + gFirmenname[1]);

    // Closing is refused while the batch print of stored slips runs.
    f->w.mNachdruckModus = 2;
    // close() returns false when the window rejects the close event. The open mark then has to
    // stay at -1, since the window is still there.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(gAbrechnungOffen, -1);
    f->w.mNachdruckModus = 0;
    EXPECT_TRUE(f->close());
    EXPECT_EQ(gAbrechnungOffen, 0);
    EXPECT_EQ(menue.back(), true);
}

// The same opening with gBetrieb 0, the whole enterprise, and a month of 2008: the firm field is
// now shown, and the captions on overtime speak of 5 hours instead of 10.
TEST_F(frmAbrechnungTest, GanzesUnternehmenUndJahr2008)
{
    // Set before oeffnen(), because captions, month and firm field are settled while the window is
    // built and reset.
    gBetrieb = 0;
    gAbrechnungsjahr = 2008;
    gAbrechnungsmonat = 9;
    frmAbrechnung* f = oeffnen();
    EXPECT_FALSE(f->txtBetrieb->isHidden());
    EXPECT_TRUE(f->txtBetrieb->Text().isEmpty()) << "the reset leaves the firm field empty";
    EXPECT_EQ(c<QCheckBox>("chkSonstigeÜberstunden")->text(), U("mehr als 5 So.Üb. frei rechnen"));
    EXPECT_TRUE(c<QLabel>("lblHinweiseÜberstunden")->text().contains(QStringLiteral("ersten 5 Stunden")));
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("9/2008"));
}

// Moves the window away from its starting state in many places, then checks that the reset brings
// each of them back. A value that already stood at its starting state would prove nothing, so the
// preparation sets the opposite wherever it can.
TEST_F(frmAbrechnungTest, ZuruecksetzenLaesst)
{
    frmAbrechnung* f = oeffnen();
    // A state to leave: an employee handed over, fields typed, boxes changed, another page.
    f->z.mDNNummer = 2;
    f->tabAbr->setTabEnabled(1, true);
    f->tabAbr->setTabEnabled(4, true);
    f->cmdAndererDN->setEnabled(true);
    // The hidden list and the released button are what a shown employee leaves behind.
    f->fgrDN->setVisible(false);
    c<OrvTextBox>("txtGehalt")->setText(QStringLiteral("2000"));
    c<OrvTextBox>("txtAlleDN")->setText(QStringLiteral("Frohe Ostern"));
    c<QCheckBox>("chkSonstigeSZSVPflichtig")->setChecked(false);
    c<QCheckBox>("chkUmfang")->setChecked(true);
    f->cmdDrucken->setText(QStringLiteral("&Drucken"));
    // These four are opened by hand so that the two last cases of the table can tell a reset from
    // a state that was never changed.
    for (const char* n : {"txtMehrarbeit", "lblMehrarbeit", "txtMehrarbeitTZ", "lblMehrarbeitTZ"})
        c(n)->setEnabled(true);
    f->FormularZuruecksetzen();
    warten();

    // The conditions are evaluated once, here, after the reset and its deferred events.
    // isVisibleTo(f) asks whether the list would show with the window, whatever the state of the
    // window itself. The pay-type grid has 11 rows: the heading, then rows 1 to 10 with the total
    // in row 10.
    const struct { const char* was; bool ist; } faelle[] = {
        {"Seite 0 gewählt", f->tabAbr->currentIndex() == 0},
        {"Seiten 0 und 5 frei", f->tabAbr->isTabEnabled(0) && f->tabAbr->isTabEnabled(5)},
        {"Seiten 1 bis 4 gesperrt", !f->tabAbr->isTabEnabled(1) && !f->tabAbr->isTabEnabled(4)},
        {"Auswahlliste sichtbar", f->fgrDN->isVisibleTo(f)},
        {"anderer DN gesperrt", !f->cmdAndererDN->isEnabled()},
        {"Felder leer", c<OrvTextBox>("txtGehalt")->Text().isEmpty() && c<OrvTextBox>("txtAlleDN")->Text().isEmpty()},
        {"vorgegebener SZ-Text geleert", c<OrvTextBox>("txtTextSonstigeSZ")->Text().isEmpty()},
        {"sonstige SZ SV-pflichtig", c<QCheckBox>("chkSonstigeSZSVPflichtig")->isChecked()},
        {"nur SZ frei und leer", c<QCheckBox>("chkUmfang")->isEnabled() && !c<QCheckBox>("chkUmfang")->isChecked()},
        {"Eingaberahmen gesperrt", !c("fraBezug")->isEnabled() && !c("fraStunden")->isEnabled() && !c("fraLohnarten")->isEnabled()},
        {"Druckknopf wieder Drucken und Speichern", f->cmdDrucken->text() == U("&Drucken und Speichern")},
        {"Monat ohne führende Null", f->lblMonat->text() == QStringLiteral("3/2010") && f->txtMonat->Text() == QStringLiteral("3")},
        {"kein Dienstnehmer", f->z.mDNNummer == 0},
        {"Formular bereit", f->z.mEreignisseAktiv == 1},
        {"Lohnartenliste 10 Zeilen mit Summe", f->fgrLohnarten->Rows() == 11 && f->fgrLohnarten->TextMatrix(10, 1) == QStringLiteral("G E S A M T:")},
        {"abgerechnet für den Monat gelesen", f->w.mAbgerechnetMonat == 3 && f->z.mAbgerechnet[1] == 1},
        {"Mehrarbeit gesperrt", !c("txtMehrarbeit")->isEnabled() && !c("lblMehrarbeit")->isEnabled()},
        {"Mehrarbeit TZ gesperrt", !c("txtMehrarbeitTZ")->isEnabled() && !c("lblMehrarbeitTZ")->isEnabled()},
    };
    // EXPECT lets the loop go on, so one run names every part the reset has missed.
    for (const auto& x : faelle)
        EXPECT_TRUE(x.ist) << x.was;

}

// Follows the ordinary way to an employee: the full list with its settled marks, the narrowing by
// typed letters, and Enter handing over the selected row.
TEST_F(frmAbrechnungTest, AuswahllisteMitAbgerechnetUndEnter)
{
    frmAbrechnung* f = oeffnen();
    EXPECT_EQ(liste(), (std::vector<int>{1, 2, 3, 12})) << "the samples are never listed";
    // Column 3 is the settled mark. Row 1 is number 1, whose March row SetUp stored; row 2 is
    // number 2, which has none. That is why the selection below starts on row 2.
    EXPECT_EQ(f->fgrDN->TextMatrix(1, 3), QStringLiteral("Ja"));
    EXPECT_EQ(f->fgrDN->TextMatrix(2, 3), QStringLiteral("Nein"));
    EXPECT_EQ(f->fgrDN->Row(), 2) << "the first employee not yet settled is selected";
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Gespeicherte Dienstnehmer sind mit der Nummer")));
    EXPECT_EQ(f->HilfeAbschnitt(), 0);
    EXPECT_EQ(f->HilfeThema(), 1);

    // Lower-case letters find Huber, so the search ignores case. One row is left, and Enter takes
    // number 3 from it.
    tippen(QStringLiteral("hu"));
    EXPECT_EQ(liste(), (std::vector<int>{3}));
    taste(Qt::Key_Return);
    EXPECT_EQ(geladen, (std::vector<int>{3}));
    EXPECT_EQ(f->z.mDNNummer, 3);
}

// Typed digits are matched against the beginning of the number: "1" keeps 1 and 12 and drops 2 and
// 3.
TEST_F(frmAbrechnungTest, PfeiltastenUndArtenknoepfe)
{
    frmAbrechnung* f = oeffnen();
    tippen(QStringLiteral("1"));
    EXPECT_EQ(liste(), (std::vector<int>{1, 12}));
    // Row 1 is number 1, already settled. On the unfiltered list the selection skips it; after
    // typed digits it does not.
    EXPECT_EQ(f->fgrDN->Row(), 1) << "digits keep the first row";
    taste(Qt::Key_Down);
    EXPECT_EQ(f->fgrDN->Row(), 2);
    // Down moves the selection in the list while the focus stays in the field, so Enter still acts
    // from there and hands over number 12 from row 2.
    EXPECT_TRUE(f->txtZuname->Text1()->hasFocus());
    taste(Qt::Key_Return);
    EXPECT_EQ(geladen, (std::vector<int>{12}));

    // The "1" typed before no longer narrows the list: the workers' button brings number 2 back
    // beside 12, and the other button shows 1 and 3.
    f->cmdArbeiter->click();
    warten();
    EXPECT_EQ(liste(), (std::vector<int>{2, 12}));
    f->cmdAngestellte->click();
    warten();
    EXPECT_EQ(liste(), (std::vector<int>{1, 3}));
}

// A search that leaves no row: Enter gives one critical message with the typed text in it, empties
// the field and hands nobody over.
TEST_F(frmAbrechnungTest, NichtGefundenLeertDasFeld)
{
    frmAbrechnung* f = oeffnen();
    tippen(QStringLiteral("xyz"));
    EXPECT_TRUE(liste().empty());
    taste(Qt::Key_Return);
    // ASSERT, because the next checks index the first message.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Dienstnehmer xyz unter den aktuellen Dienstnehmern nicht vorgefunden "));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    EXPECT_TRUE(f->txtZuname->Text().isEmpty());
    EXPECT_TRUE(geladen.empty());
}

// Leaving the name field counts as choosing, except towards the list buttons and the page tabs.
// The three departures run in one window, so the final check also proves that the first two handed
// over nothing.
TEST_F(frmAbrechnungTest, VerlassenDesNamensfeldsLaedtDieAuswahl)
{
    frmAbrechnung* f = oeffnen();
    // To a list button: nothing is loaded.
    f->cmdArbeiter->setFocus();
    warten();
    EXPECT_TRUE(geladen.empty());
    f->txtZuname->setFocus();
    warten();
    // The page tabs keep the choice open: the way to the page of stored runs.
    f->tabAbr->tabBar()->setFocus();
    warten();
    EXPECT_TRUE(geladen.empty());
    f->txtZuname->setFocus();
    warten();
    // Anything else in the window takes the selected employee: the first not yet settled.
    c("chkUmfang")->setFocus();
    warten();
    // Exactly one entry: number 2, the preselected row, since number 1 is settled.
    EXPECT_EQ(geladen, (std::vector<int>{2}));
}

// The help box follows the focus and the page. HilfeAbschnitt and HilfeThema are checked beside
// the text because they give the place F1 opens, which can stay the same while the hint changes.
TEST_F(frmAbrechnungTest, HinweiseUndHilfestelle)
{
    frmAbrechnung* f = oeffnen();
    f->cmdAngestellte->setFocus();
    warten();
    EXPECT_TRUE(hinweis().isEmpty()) << "hint 0 empties the help box";

    f->tabAbr->setCurrentIndex(5);
    warten();
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Sie können Ausdrucke aller gespeicherten Abrechnungen")));
    EXPECT_EQ(f->HilfeAbschnitt(), 4);
    EXPECT_EQ(f->HilfeThema(), 1);

    // The deductions on page 1: element 1 shows the garnishment's hint only while it is automatic.
    f->tabAbr->setTabEnabled(1, true);
    f->tabAbr->setCurrentIndex(1);
    warten();
    // The page's hint, then the deductions' first field takes the focus and shows its own.
    EXPECT_EQ(f->HilfeAbschnitt(), 1);
    EXPECT_EQ(f->HilfeThema(), 3);
    // The elements of a control array are separate controls named with their index, such as
    // txtEinbehalte(0).
    EXPECT_TRUE(Arrayelement<OrvTextBox>(f, QStringLiteral("txtEinbehalte"), 0)->Text1()->hasFocus());
    auto* exekution = Arrayelement<OrvTextBox>(f, QStringLiteral("txtEinbehalte"), 1);
    auto* vorschuss = Arrayelement<OrvTextBox>(f, QStringLiteral("txtEinbehalte"), 2);
    // Set directly, as no employee data is loaded here. The value decides which hint element 1
    // shows when it takes the focus.
    f->z.mExekution = 1;
    exekution->setFocus();
    warten();
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Der Exekutionsbetrag wird automatisch ermittelt.")));
    EXPECT_EQ(f->HilfeThema(), 3);
    // The hint is chosen when the focus arrives, so a changed flag shows only after a detour: the
    // focus goes to element 2 and then back to element 1.
    f->z.mExekution = 0;
    // With the cost centres active, the deductions' general hint gets the F5 line at its end; this
    // is why both the start and the end of the text are checked.
    f->w.mKostenstellenAktiv = -1;
    vorschuss->setFocus();
    warten();
    exekution->setFocus();
    warten();
    EXPECT_TRUE(hinweis().startsWith(U("Die Beträge der Einbehalte werden aus den Stammdaten gelesen")));
    EXPECT_TRUE(hinweis().endsWith(U("F5= Kostenstellen-Zuweisungen anzeigen"))) << hinweis().toStdString();
}

// A special payment for work abroad may not be settled together with others. The window checks
// this on the page change, empties the foreign amount, keeps the other one and leads back to the
// field on page 1.
TEST_F(frmAbrechnungTest, SZAuslandMitUZWirdAbgewiesen)
{
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);  // the employee handed to the load
    ASSERT_EQ(geladen.size(), 1u);
    // The hook loads nothing, so the pages a loaded employee would have are opened by hand.
    for (int s = 1; s <= 3; ++s)
        f->tabAbr->setTabEnabled(s, true);
    c<OrvTextBox>("txtUZ")->setText(QStringLiteral("1000"));
    c<OrvTextBox>("txtSZAuslandstätigkeit")->setText(QStringLiteral("500"));
    // Clears earlier messages, so that the single one expected below comes from the page change.
    m_meldungen->leeren();
    f->tabAbr->setCurrentIndex(3);
    warten();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("SZ Auslandstätigkeit kann nicht gemeinsam mit anderen SZ abgerechnet werden!"));
    m_meldungen->leeren();
    EXPECT_EQ(f->tabAbr->currentIndex(), 1);
    EXPECT_TRUE(c<OrvTextBox>("txtSZAuslandstätigkeit")->Text().isEmpty());
    // The holiday bonus keeps its value; the typed 1000 only appears in the amount format with
    // point and comma.
    EXPECT_EQ(c<OrvTextBox>("txtUZ")->Text(), QStringLiteral("1.000,00"));
    // The page change to page 1 ran to its end (its hint, its focus) before the refused field got
    // the focus and showed its own hint.
    EXPECT_TRUE(c<OrvTextBox>("txtSZAuslandstätigkeit")->Text1()->hasFocus());
    EXPECT_TRUE(hinweis().startsWith(QStringLiteral("Haben Sie im Zusammenhang mit einer Auslandstätigkeit"))) << hinweis().toStdString();
}

// The way to an employee and back. The hand-over locks the list and the list buttons and opens the
// pay frame; the button for another employee turns each of these round and preselects the first
// unsettled row again.
TEST_F(frmAbrechnungTest, AndererDNSetztZurueckUndBietetDieListeWieder)
{
    // Without the employee load registered the hand-over shows the employee without his data.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    EXPECT_EQ(f->z.mDNNummer, 2);
    EXPECT_FALSE(f->fgrDN->isVisibleTo(f));
    EXPECT_TRUE(f->cmdAndererDN->isEnabled());
    EXPECT_FALSE(f->cmdArbeiter->isEnabled());
    EXPECT_TRUE(c("fraBezug")->isEnabled());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firma: ") + gFirmenname[1] + QStringLiteral(", DN: Bauer Muster-DN"));
    // With an employee shown the month has two digits, "03/2010"; after the reset it is "3/2010".
    // Both forms are expected.
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("03/2010"));

    f->cmdAndererDN->click();
    warten();
    EXPECT_EQ(f->z.mDNNummer, 0);
    EXPECT_TRUE(f->fgrDN->isVisibleTo(f));
    EXPECT_FALSE(c("fraBezug")->isEnabled());
    EXPECT_FALSE(f->cmdAndererDN->isEnabled());
    EXPECT_EQ(f->fgrDN->Row(), 2);
    EXPECT_TRUE(f->txtZuname->Text().isEmpty());
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("3/2010"));
}

// Goes to page 4 with no pay entered: the window gives its message, returns to page 0 and leaves
// printing and saving locked.
TEST_F(frmAbrechnungTest, ErgebnisseiteOhneBezugFuehrtZumGehalt)
{
    // An employee handed over with his folder values but nothing typed: the result page refuses
    // the run without pay and sends the user back to the first open pay field.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    orvtest::TestOrdnerwerte ordner;
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    // These lines supply by hand what the employee load would fill in, so that the run gets as far
    // as the check for missing pay instead of lacking its folder values, employment kind or tax
    // days.
    f->z.ordnerwerte = &ordner;
    f->z.Monat().Beschaeftigungsart = 1;
    f->z.Monat().Lohnsteuertage = 30;
    f->tabAbr->setTabEnabled(4, true);
    f->tabAbr->setCurrentIndex(4);
    warten();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben keinen Bezug oder einen Minuswert eingegeben!")))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_FALSE(f->cmdDrucken->isEnabled());
    EXPECT_FALSE(f->cmdSpeichern->isEnabled());
    EXPECT_TRUE(c<OrvTextBox>("txtGehalt")->Text1()->hasFocus()) << "Anzahl Stunden is closed, so the salary";
}

// txtSteuerung receives the focus while the pay-type line is still empty, and the window passes it
// on to the pay-type number, where the entry begins.
TEST_F(frmAbrechnungTest, LeereLohnartzeileFuehrtZurNummer)
{
    frmAbrechnung::DienstnehmerLadenSetzen({});
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    c<OrvTextBox>("txtSteuerung")->setFocus();
    warten();
    EXPECT_TRUE(c<OrvTextBox>("txtLohnart")->Text1()->hasFocus());
    (void)f;
}

// Calls the function the window registered on opening, as the month dialog would after a change.
TEST_F(frmAbrechnungTest, MonatswechselErneuertMonatUndAbgerechnete)
{
    frmAbrechnung* f = oeffnen();
    ASSERT_TRUE(monatswechsel);
    // The global is changed before the callback, so the window finds the new month in both places.
    gAbrechnungsmonat = 4;
    monatswechsel(4);
    EXPECT_EQ(f->lblMonat->text(), QStringLiteral("04/2010"));
    EXPECT_EQ(f->w.mAbgerechnetMonat, 4);
    // The stored row of number 1 is for March. In April the same employee is unsettled again,
    // which shows that the marks were read anew.
    EXPECT_EQ(f->z.mAbgerechnet[1], 0);
}

} // namespace

// Stands after the unnamed namespace, whose fixture can still be used in the same source file.
TEST_F(frmAbrechnungTest, PruefregelBeimVerlassenHaeltDenFokus)
{
    // The window hangs its checks on a field's Validate: a refused value keeps the focus in the
    // field, an accepted one lets Tab move on. The day field, a date, the pay-type number and the
    // unpaid-leave base each take such a rule.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    // One field for each kind of entry. Whether a value is refused is decided by the test's own
    // slot below, so the same value is first held back and then let through.
    const struct { const char* name; const char* wert; } faelle[] = {
        {"txtTage", "31"}, {"txtBeginnAnspruchUE", "31.02.2010"}, {"txtLohnart", "58"}, {"txtUnbezahlterUrlaub", "5000"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* feld = c<OrvTextBox>(fall.name);
        ASSERT_NE(feld, nullptr);
        // The field's page first (its page flow may close frames), then the field and its frames
        // opened as the loaded employee's state would.
        for (QWidget* w = feld; w && w != f; w = w->parentWidget())
            if (const int i = f->tabAbr->indexOf(w); i >= 0) {
                f->tabAbr->setTabEnabled(i, true);
                f->tabAbr->setCurrentIndex(i);
            }
        warten();
        // A disabled parent disables its children, so the frames between field and window are
        // opened as well. This comes after the page change and its events, which could close them
        // again.
        for (QWidget* w = feld; w && w != f; w = w->parentWidget())
            w->setEnabled(true);
        warten();
        bool ablehnen = true;
        int geprueft = 0;
        // Slots run in the order they were connected, so this one follows the checks the window
        // connected while it was built, and its value of cancel is the one that counts. Both
        // locals are captured by reference, which lets the test switch from refusing to accepting
        // below.
        auto v = QObject::connect(feld, &OrvTextBox::Validate, feld, [&](bool& cancel) {
            ++geprueft;
            cancel = ablehnen;
        });
        feld->Text1()->setFocus();
        warten();
        // Without the focus the Tab key would go to another widget and the checks below would say
        // nothing about this field. The message names the widget that has it instead.
        ASSERT_TRUE(feld->Text1()->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        feld->setText(U(fall.wert));
        taste(Qt::Key_Tab);
        EXPECT_TRUE(feld->Text1()->hasFocus()) << "refused: the focus stays";
        // At least once, not exactly once: a refused move with the focus put back may ask again.
        EXPECT_GE(geprueft, 1);
        ablehnen = false;
        taste(Qt::Key_Tab);
        EXPECT_FALSE(feld->Text1()->hasFocus()) << "accepted: Tab moves on";
        // The slot refers to two locals that end with this pass of the loop. Left connected, a
        // later Validate of the field would write to variables that no longer exist.
        QObject::disconnect(v);
    }
    // Messages on the way: leaving the unpaid-leave base reminds of the ceiling.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Bitte achten Sie darauf, dass die SV-Bemessung")));
}

TEST_F(frmAbrechnungTest, SteuerelementeDerSeitenMitBeschriftungUndFeldtyp)
{
    // Every control of the six pages by its name: the caption it shows (a field's own caption, a
    // label's, check box's, option's or button's text) and, for a field, its field type in "Tag"
    // and its maximum length.
    frmAbrechnung* f = oeffnen();
    (void)f;
    // One row per control. A null typ marks a control that is no entry field, and its length is
    // then not looked at; an empty typ means an entry field without a field type. The texts keep
    // the & of the access keys and all blanks, since they are compared character by character.
    const struct { const char* name; const char* text; const char* typ; int laenge; } faelle[] = {
        // The month pay.
        {"txtGehalt", "Lohn/Gehalt:", "B", 10}, {"txtTage", "Tage:", "Z30", 2},
        {"chkUmfang", "nur SZ abrechnen", nullptr, 0}, {"txtStundenlohn", "Stundenlohn:", "B999", 6},
        {"txtAnzahlStunden", "Anzahl Stunden:", "B300", 6},
        // The hours.
        {"lblAnzahlBetragSumme", "Anzahl:             Betrag:          Summe: ", nullptr, 0},
        {"lblNormalstunden", "N&ormalstunden (LA 60):", nullptr, 0}, {"txtNormalstunden", "", "B300", 6},
        {"txtBetragNormalstunden", "", "B9999", 9}, {"lblSummeNormalstunden", "", nullptr, 0},
        {"lblArztBehörden", "Arzt/Behörden (LA 72):", nullptr, 0}, {"lblZeitausgleichVerrechnen", "Zeitausgl. verrechnen:", nullptr, 0},
        {"lblTeilentgelt50Pflichtig", "Teilentgelt 50% (SV-pfl.):", nullptr, 0}, {"txtTeilentgelt50Pflichtig", "", "B300", 6},
        {"txtBetragTeilentgelt50Pflichtig", "", "B9999", 9}, {"lblSummeTeilentgelt50pflichtig", "", nullptr, 0},
        {"txtTageTeilentgeltArbeiter", "Tage Teilentgelt:", "Z30", 2},
        {"txtTeilentgeltAngestelltePfl", "Teilentgelt SV-pfl.:", "B99999", 8}, {"txtTageTeilentgeltAngPfl", "", "Z", 2},
        {"txtTeilentgeltAngestellteFrei", "Teilentgelt SV-frei:", "B99999", 8}, {"txtTageTeilentgeltAngFrei", "", "Z", 2},
        {"txtÜb50", "&50%*):", "B300", 6}, {"txtÜb100pfl", "&100%:", "B99", 6}, {"txtÜb100frei", "frei:", "B99", 6},
        {"txtÜb200pfl", "200%:", "B99", 6}, {"txtÜb200frei", "frei:", "B99", 6}, {"txtÜbSonstige", "sonst.ÜbSt.*):", "B99", 6},
        {"txtÜberstundenpauschalePflichtig", "Pauschale:", "B9999", 8}, {"txtÜberstundenpauschaleFrei", "frei:", "B9999", 8},
        {"txtMehrarbeit", "Mehrarbeit*):", "B99", 6}, {"txtMehrarbeitTZ", "Mehrarbeit TZ:", "B300", 6},
        {"lblÜberstundenSteuerpflichtig", "Überstunden und Mehrarbeit:", nullptr, 0},
        {"lblZuschläge", "Zuschläge pflichtig:     frei:", nullptr, 0},
        // The pay-type entry panel.
        {"txtLohnart", "", "Z59", 2}, {"txtBezeichnung", "", "", 20}, {"txtMenge", "", "B9999", 8}, {"txtEPreis", "", "B9999", 8},
        {"txtSumme", "", "", 11}, {"lblLohnartenliste", "F5= Lohnartenliste zeigen (nur unter Lohnart-Abfrage)", nullptr, 0},
        // Deductions and messages.
        {"txtEinbehalte(0)", "A&konto:", "B", 10}, {"txtEinbehalte(1)", "Exekution (Automatik):", "B", 10},
        {"txtEinbehalte(2)", "", "B", 10}, {"txtEinbehalte(5)", "", "B", 10}, {"txtTextEinbehalt(2)", "", "G", 15},
        {"txtTextEinbehalt(5)", "", "G", 15}, {"txtGewerkschaft", "Gewerkschaft:", "B999", 6}, {"txtBRU", "BRU:", "B999", 6},
        {"txtKrankenscheingebühren", "Krankenscheingeb.:", "B999", 6}, {"txtEcardGebühren", "Ecard-Gebühr(en):", "B999", 6},
        {"txtUnbezahlterUrlaub", "Unbez.Urlaub:", "B99999", 9}, {"txtSVEinbehalten(0)", "SV-Beitrag:", "B9999", 8},
        {"lbl(18)", "SV-Beitrag bitte händisch ermitteln und eingeben!", nullptr, 0},
        {"txtMitarbeitervorsorgebeitrag", "Mitarb.Vorsorgeb.:", "B9999", 8},
        {"txtMitteilungenZeitausgleich", "Zeitausgleich:", "G", 100}, {"txtMitteilungenÜbStdMehrarbeit", "ÜbStd./Mehrarb.:", "G", 100},
        {"txtMitteilungenUrlaub", "Urlaub:", "G", 100}, {"chkMitteilenUrlaub", "DN &mitteilen", nullptr, 0},
        {"chkMitteilen2Und3", "DN mitteilen", nullptr, 0}, {"txtAlleDN", "Mitteilung an alle Dienstnehmer:", "G", 100},
        // Rare payments.
        {"lbl(0)", "&Nachzlg., Vergleichss.:", nullptr, 0}, {"txtNachzahlungenVergleichssummen", "", "B99999", 9},
        {"optNachzahlungen", "Nachzlg.,", nullptr, 0}, {"optNachzahlungenVergleich", "Vergleich", nullptr, 0},
        {"optNachzahlungenInsolvenz", "Insolv.", nullptr, 0}, {"lbl(2)", "''  über 1 Monat   (§3):", nullptr, 0},
        {"txtAuslandstätigkeitÜber1Monat", "", "B99999", 9}, {"lbl(7)", "LSt./DB/DZ/KSt. frei, SV-pfl., LSt.Tage:", nullptr, 0},
        {"txtTageAuslandstätigkeit", "", "Z30", 2}, {"lbl(3)", " nach § 3/15a:", nullptr, 0}, {"txtPar3Abs15", "", "B99999", 9},
        {"chkSVPar3Ziff15", "SV-pfl.", nullptr, 0}, {"chkSVPflichtigParagraph3", "SV-pfl.", nullptr, 0},
        {"lbl(10)", "LSt./DB/DZ/KSt. frei, SV-pfl.", nullptr, 0}, {"lblSachbezüge", "Sachbezüge:", nullptr, 0},
        {"txtBezeichnungSachbezug2", "", "", 15}, {"txtBetragSachbezug2", "", "B9999", 8},
        {"lbl(11)", "SV-Bem. vorherg. SV-Grp.:", nullptr, 0}, {"txtSVBemessungVorher", "", "B9999", 8},
        {"lbl(12)", "SZ-Anteil Insolv.:", nullptr, 0}, {"txtSZAnteilInsolvenz", "", "B9999", 8},
        // Special payments.
        {"txtUZ", "Urlaubszuschuss:", "B+", 10}, {"txtWR", "Weihnachtsremuneration:", "B+", 10},
        {"txtTextSonstigeSZ", "", "G", 15}, {"txtSonstigeSZ", "", "B+", 10}, {"chkSonstigeSZSVPflichtig", "SV-pfl.", nullptr, 0},
        {"txtUrlaubsablöse", "Urlaubsablöse (SV bei Abr.):", "B+", 10}, {"txtJubiläumsgeld", "Jubiläumsgeld (SV-frei):", "B+", 10},
        {"txtEinmaligePrämie", "einmalige Prämie (SV bei Abr.):", "B+", 10}, {"txtAkontoSZ", "Akonto zu SZ erhalten:", "B+", 10},
        {"txtJahressechstel", "Jahressechstel:", "B", 10}, {"txtSZDurchschnitt", "Durchschn.Bezug:", "B", 10},
        {"txtSVEinbehalten(1)", "SV-Beitrag:", "B9999", 8}, {"lblAutomatisch", "*** UZ wird automatisch abgerechnet ***", nullptr, 0},
        {"txtDiensterfindung", "Prämie f.Diensterfind.:", "B", 10},
        // Termination payments.
        {"lblSZAnteil", "davon SZ-Anteil:    Beginn und       Ende Entgeltanspr.    Werktage", nullptr, 0},
        {"txtUrlaubsentschädigung", "", "B9", 10}, {"txtSZAnteilUE", "", "B99999", 9}, {"txtBeginnAnspruchUE", "", "Datum+1", 10},
        {"txtEndeAnspruchUE", "", "Datum+1", 10}, {"txtWerktage", "", "Z999", 3},
        {"chkUrlaubsentschädigungSVFrei", "SV-frei (nur bei Ableben eines DN)", nullptr, 0},
        {"txtKündigungsentschädigung", "", "B9", 10}, {"txtSZAnteilKÜ", "", "B99999", 9}, {"txtBeginnAnspruchKÜ", "", "Datum+1", 10},
        {"txtEndeAnspruchKÜ", "", "Datum", 10}, {"txtFreiwilligeAbfindung", "freiwillige Abfindung:", "B", 10},
        {"txtJahresviertel", "Jahresviertel:", "B", 10}, {"chkAbänderungErmöglichen", "Abänderung ermöglichen", nullptr, 0},
        {"txtAbfertigung", "Betrag:", "B", 10}, {"txtAnzahlMonate", "Anspruch für Anzahl Monate:", "B60", 4},
        {"txtDurchschnittMitSZ", "monatl. Durchschnittsbezug zuzügl. SZ-Anteil:", "B", 10},
        {"txtLohnsteuerprozentAbfertigung", "Lohnst.%-Satz:", "B99", 4}, {"chkLohnsteuerautomatikAbfertigung", "keine Automatik", nullptr, 0},
        // The wage-tax re-roll.
        {"chkKircheGewerkschaft", "Kirche/Gewerkschaft (nur im Dezember!)", nullptr, 0},
        {"chkFreibetragsbescheid", "Freibetragsbescheid", nullptr, 0}, {"chkPendlerfreibetrag", "Pendlerfreibetrag", nullptr, 0},
        {"lblSummeAufrollung", "Lohnsteuer aus Aufrollung:", nullptr, 0},
        {"lblInfoAufrollung2", "Zuerst Änderung in den Stammdaten eintragen, dann aufrollen!", nullptr, 0},
        {"lblAufrollgrund", "Aufrollgrund:", nullptr, 0}, {"cmdLstRollungDrucken", "Drucken", nullptr, 0},
        // The stored runs of the month and their reprint.
        {"cmdGesamtdruck", "Alle ausdrucken", nullptr, 0}, {"cmdLesen", "Dienstnehmer lesen", nullptr, 0},
        {"optNurLfd", "nur lfd. Abrechnungen", nullptr, 0}, {"optNurSZ", "nur Sonderzahlungen", nullptr, 0},
        {"optSZundLfd", "SZ und lfd.", nullptr, 0}, {"chkAlphabetisch", "alph. anzeigen und drucken", nullptr, 0},
        {"txtMonat", "Monat:", "Monat", 2}, {"txtBetrieb", "Betrieb:", "Betrieb", 2}, {"optAlleMonateLöschen", "alle Monate", nullptr, 0},
        {"cmdLöschen", "&Löschen", nullptr, 0},
    };
    // The trace names the control in each failure, which matters as all rows share the same few
    // checks.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget* w = c(fall.name);
        ASSERT_NE(w, nullptr);
        QString text;
        // The kind of control decides where its text comes from. Check boxes, options and push
        // buttons share QAbstractButton, so one branch reads them all; a control of another kind
        // would be compared with an empty text.
        if (auto* t = qobject_cast<OrvTextBox*>(w)) {
            // Caption() holds the text without the colon, which is added here to match the table:
            // "Tage" becomes "Tage:". A field without a caption gets no colon and stays empty.
            text = t->Caption().isEmpty() ? QString() : t->Caption() + u':';  // the field shows its colon
            EXPECT_EQ(t->property("Tag").toString(), U(fall.typ ? fall.typ : "")) << "field type";
            EXPECT_EQ(t->MaxLength(), fall.laenge) << "maximum length";
        } else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        EXPECT_EQ(text, U(fall.text));
    }
    // These have no fixed text to compare, so only their presence under the expected name is
    // checked.
    for (const char* name : {"fgrSZ", "fgrAufrollung", "fgrVorgemerkt", "fgrLohnarten", "lblNetto", "lblLohnsteuerAufrollung",
                             "fraNotizen", "fraSelteneZahlungen", "fraAngestellte", "txtSteuerung", "pic"})
        EXPECT_NE(c(name), nullptr) << name;
}

// The frames' titles are compared whole, with the blanks inside and at the end that set their
// spacing.
TEST_F(frmAbrechnungTest, RahmenMitBeschriftung)
{
    frmAbrechnung* f = oeffnen();
    (void)f;
    const struct { const char* name; const char* titel; } faelle[] = {
        {"fraDienstnehmer", "Dienstnehmer:"},
        {"fraBezug", "Monatsbezug und Tage: "},
        {"fraStunden", "Stunden: "},
        {"fraLohnarten", "Lohnarten: "},
        {"fraAngestellte", "Teilentgelt:                            für Anzahl Tage:"},
        {"fraEinbehalte", "Einbehalte:"},
        {"fraNotizen", "Mitteilungen an den (die) Dienstnehmer(in): "},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* rahmen = c<QGroupBox>(fall.name);
        // Null also when a frame exists under the name but is not a group box.
        ASSERT_NE(rahmen, nullptr);
        EXPECT_EQ(rahmen->title(), U(fall.titel));
    }
}

// Checks the panel in three states: before an employee, with one, and after the return to the name
// field.
TEST_F(frmAbrechnungTest, NamensfeldVerbirgtLohnarteneingabeBisZumNaechstenDN)
{
    // The pay-type panel belongs to the employee shown: the name field hides it and the pay-type
    // pick list; the next employee's hand-over shows the panel again.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    // Puts one pay type into the catalogue before the window opens, so the pick list has an entry
    // beyond its heading for the last check.
    gLohnartBezeichnung[7] = QStringLiteral("Taggeld");
    frmAbrechnung* f = oeffnen();
    EXPECT_FALSE(c("pic")->isVisibleTo(f)) << "no employee, no pay-type panel";
    taste(Qt::Key_Return);
    EXPECT_TRUE(c("pic")->isVisibleTo(f));
    EXPECT_FALSE(c("fgrLohnart")->isVisibleTo(f));

    f->cmdAndererDN->click();
    warten();
    EXPECT_FALSE(c("pic")->isVisibleTo(f));
    EXPECT_FALSE(c("fgrLohnart")->isVisibleTo(f));
    auto* liste = c<vb::FlexGrid>("fgrLohnart");
    ASSERT_NE(liste, nullptr);
    // The heading alone would give 1 row. The list is hidden at this point, yet already filled for
    // the next employee.
    EXPECT_GT(liste->Rows(), 1) << "the pay-type list is built again from the catalogue";
}

// Each case sets the state the decision depends on, enters page 2 and checks that the frame is
// open or closed and that the holiday-bonus field has the focus exactly when it is open.
TEST_F(frmAbrechnungTest, SonderzahlungsseiteOeffnetDieNormalenSZ)
{
    // Page 2 opens the ordinary special payments for a run of special payments only, or when the
    // load found none of them settled yet this month (the note on page 0 stays hidden), unless the
    // employment kind has no holiday-bonus claim.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    ASSERT_EQ(f->z.mDNNummer, 2);
    // Up to 06/2008 the kinds 12 and 13 stay closed whatever their holiday-bonus claim.
    const Lohnlaufregeln& neu = Lohnlaufregeln::Ab072008;
    const Lohnlaufregeln& alt = Lohnlaufregeln::Bis062008;
    // The rows pair up so that one condition changes the result. Kind 13 with a claim is open
    // under the newer rules and closed under the older ones. Kind 12 with a claim stays closed
    // under the older rules even for a run of special payments only, although that kind of run
    // opens the page for kind 1 already settled.
    const struct { const char* was; bool nurSZ; bool schonAbgerechnet; int art; double uzAnspruch; const Lohnlaufregeln& regeln; bool offen; } faelle[] = {
        {"nichts abgerechnet", false, false, 1, 0, neu, true},
        {"SZ schon abgerechnet", false, true, 1, 0, neu, false},
        {"nur SZ trotz Abrechnung", true, true, 1, 0, neu, true},
        {"Art 12 ohne UZ-Anspruch", false, false, 12, 0, neu, false},
        {"Art 13 mit UZ-Anspruch", false, false, 13, 1, neu, true},
        {"Art 13 mit UZ-Anspruch bis 06/2008", false, false, 13, 1, alt, false},
        {"Art 12 nur SZ mit UZ-Anspruch bis 06/2008", true, false, 12, 1, alt, false},
        {"Art 1 bis 06/2008", false, false, 1, 0, alt, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f->z.mRegeln = fall.regeln;
        // The page flow runs on a change of page, so each case has to start from another page than
        // 2.
        f->tabAbr->setCurrentIndex(0);
        warten();
        // The box is changed while the window's event flag is 0, so that the case sets only its
        // state. The flag must be 1 again before the page change, whose handling is what is
        // tested.
        f->z.mEreignisseAktiv = 0;
        c<QCheckBox>("chkUmfang")->setChecked(fall.nurSZ);
        f->z.mEreignisseAktiv = 1;
        // The note on page 0 carries the load's finding that special payments are already settled;
        // its visibility stands in for a load here.
        f->lblInfoSZ->setVisible(fall.schonAbgerechnet);
        f->z.Monat().Beschaeftigungsart = fall.art;
        f->z.mUZAnspruch = fall.uzAnspruch;
        f->tabAbr->setTabEnabled(2, true);
        f->tabAbr->setCurrentIndex(2);
        warten();
        EXPECT_EQ(f->tabAbr->currentIndex(), 2);
        EXPECT_EQ(c("fraNormaleSZ")->isEnabled(), fall.offen);
        EXPECT_EQ(c<OrvTextBox>("txtUZ")->Text1()->hasFocus(), fall.offen);
    }
}

// The total matters only while the panel is open: 110 per cent is refused with the panel open and
// passes with it closed. A refusal keeps page 1 and puts the focus into the cost-centre field.
TEST_F(frmAbrechnungTest, SonstigesVerlassenPrueftOffeneKostenstellen)
{
    // Leaving page "&Sonstiges" with the cost-centre panel open needs a total of 100 per cent.
    frmAbrechnung::DienstnehmerLadenSetzen({});
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_Return);
    const struct { const char* was; bool offen; double prozent; bool abgewiesen; } faelle[] = {
        {"offen mit 110", true, 110, true},
        {"offen mit 100", true, 100, false},
        {"geschlossen mit 110", false, 110, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f->tabAbr->setTabEnabled(1, true);
        f->tabAbr->setCurrentIndex(1);
        warten();
        // Opened only after the page change has run, so that entering the page cannot alter the
        // state the case needs.
        c("fraKostenstellen")->setVisible(fall.offen);
        f->w.mKostenstellenProzent = fall.prozent;
        f->tabAbr->setCurrentIndex(0);
        warten();
        // Compared with the expectation, so an accepted case also fails if the message appears.
        EXPECT_EQ(m_meldungen->enthaelt(QStringLiteral("Prozent Kostenstellen ungleich 100.")), fall.abgewiesen);
        // Emptied in each pass; otherwise the message of the first case would still be found in
        // the following ones.
        m_meldungen->leeren();
        EXPECT_EQ(f->tabAbr->currentIndex(), fall.abgewiesen ? 1 : 0);
        if (fall.abgewiesen) {
            EXPECT_TRUE(c<OrvTextBox>("txtKostenstelle")->Text1()->hasFocus());
        }
        // The refused case is still on page 1 with 110 per cent. Closing the panel first lets the
        // change to page 0 go through, so the next case enters page 1 afresh.
        c("fraKostenstellen")->setVisible(false);
        f->tabAbr->setCurrentIndex(0);
        warten();
    }
}
