// The employee window's tabs used through their controls as a user would: insurance switches,
// insurer, e-card, workplace, cost centres, notices, pay types, bases, benefits, deductions, tax
// and relatives, bank and apprenticeship.
#include "OrvTest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Testdatenbanken.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Drives the employee window through its controls and checks texts, locks, focus and messages
// against databases created for the test. SetUp fills the databases and loads firm, insurance,
// tax, employee and pay-type data before a window exists; a test then opens one with
// neuerAngestellter() or oeffnen() and acts through tippen, gehe and reiter. These three let
// pending events run, so that checks tied to entering or leaving a field are done before the next
// expectation. Firm settings are globals, so a test writes them before the step that reads them.
// Messages collect in m_meldungen until leeren() empties it, which matters wherever a test
// compares the whole list.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture with one window per test, held in m_f. SetUp does not open it:
// ArbeitsstaetteVorgabeUndTooltip and the tests that set firm defaults need their own moment
// between loading the data and creating the employee.
class frmStammdatenReiterTest : public orvtest::OrvTest {
protected:
    // The order counts: the databases have to exist before the folder database is opened, and the
    // two workplaces have to be in it before a window fills its list from them.
    void SetUp() override
    {
        OrvTest::SetUp();
        // Reset here and again in TearDown, because the window management is reached through
        // static calls and would otherwise carry state from one test into the next.
        Fensterverwaltung::Zuruecksetzen();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // March, matching the entry date 01.03.2010 that neuerAngestellter() enters.
        gAbrechnungsmonat = 3;
        gMaxDNNummer = 9899;
        // The list functions are handed over as pointers, and before StammdatenEinlesen, so that
        // they are in place if reading the employees needs them.
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        basStammdaten::StammdatenEinlesen(db);
        basLohnarten::LohnartenLaden(db);
        // Two workplaces for the combo box, which shows postcode and town ("1010 Wien") and adds
        // street and house number in its tooltip ("1010 Wien Graben 7").
        // ArbeitsstaetteVorgabeUndTooltip finds them by these texts, so a change here has to be
        // made there too.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\", \"HausNrVon\") VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("3100"), U("St. Pölten"), QStringLiteral("Hauptplatz"), QStringLiteral("4")});
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\", \"HausNrVon\") VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("1010"), QStringLiteral("Wien"), QStringLiteral("Graben"), QStringLiteral("7")});
    }
    // The window goes first, while the window management and the base fixture's environment still
    // stand; the base is torn down last.
    void TearDown() override
    {
        m_f.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    // Opens the window as the program would: VorFormLoad first, then show. The check is an EXPECT
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one. The returned pointer is borrowed from m_f, so a second call would leave an
    // earlier pointer dangling.
    frmStammdaten* oeffnen()
    {
        m_f = std::make_unique<frmStammdaten>();
        QString meldung;
        EXPECT_TRUE(m_f->VorFormLoad(meldung));
        m_f->show();
        // Without an active window setFocus gives no widget the application's focus: focusWidget()
        // would stay null, and the F5 and F7 key clicks sent to it would have no target.
        QApplication::setActiveWindow(m_f.get());
        warten();
        return m_f.get();
    }
    // A new employee under the first free number, white-collar (kind 1) with a salary, so that
    // the tabs are open.
    frmStammdaten* neuerAngestellter()
    {
        frmStammdaten* f = oeffnen();
        // F5 in the number field starts the new employee. The key goes to the focused widget, not
        // to txtDNNummer, because the focus may sit in an inner edit of the field.
        gehe(f->txtDNNummer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        warten();
        tippen(f->txtZuname, QStringLiteral("Huber"));
        tippen(f->txtVorname, QStringLiteral("Anna"));
        tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
        // Leaves the kind field, so that what the window derives from kind 1 on leaving is done
        // before the date and the salary are set.
        gehe(f->txtVersicherungsnummer);
        // setText puts the values in without key presses and without moving the focus; the tests
        // use it where the value matters and the typing does not.
        f->txtEintrittsdatum->setText(QStringLiteral("01.03.2010"));
        f->txtGehalt->setText(QStringLiteral("2000"));
        warten();
        // Whatever creating the employee reported is dropped, so that a test's counts and
        // whole-list comparisons start from nothing.
        m_meldungen->leeren();
        return f;
    }
    // Two rounds, since a handler run in the first can post further events, such as another move
    // of the focus, which the second can then take up.
    static void warten() { QApplication::processEvents(); QApplication::processEvents(); }
    // Replaces the field's content by key presses, so that the key filter sees them. Selecting all
    // first lets the first key overwrite the old text. The focus is still in the field afterwards,
    // so checks made on leaving have not run yet; follow with gehe() to bring them about.
    void tippen(OrvTextBox* feld, const QString& text)
    {
        feld->setFocus();
        warten();
        feld->Text1()->selectAll();
        // keyClicks with an empty text sends no key and would leave the old content standing, so
        // emptying a field needs Delete on the selection.
        if (text.isEmpty())
            QTest::keyClick(feld->Text1(), Qt::Key_Delete);
        else
            QTest::keyClicks(feld->Text1(), text);
        warten();
    }
    // Moves the focus and lets the leave and enter handling run. The focus need not end in w: a
    // field that refuses its text can take it back, and an empty line can pass it on. That is why
    // the tests ask fokusIn() afterwards.
    void gehe(QWidget* w)
    {
        w->setFocus();
        warten();
    }
    // Changes the outer tab by its index from 0. As used here: 1 tax and relatives, 2 bank, cost
    // centres, bases and benefits, 3 pay types and deductions, 4 special payments, 5
    // apprenticeship, 6 notices. Call it before gehe() or tippen() on a page's field, since a
    // control on a hidden page cannot take the focus.
    void reiter(int i)
    {
        m_f->tabStammdaten->setCurrentIndex(i);
        warten();
    }
    // True if w or a widget inside it has the focus. Both tests are needed: an OrvTextBox holds
    // its edit as a child, while isAncestorOf is false for the widget itself. Without any focus
    // the answer is false.
    bool fokusIn(const QWidget* w) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // Sole owner of the window; the frmStammdaten pointers in the tests are borrowed from it and
    // end with the reset in TearDown.
    std::unique_ptr<frmStammdaten> m_f;
};

// ---- Insurance switches.

TEST_F(frmStammdatenReiterTest, AusschliesslichePaareUndBonus)
{
    frmStammdaten* f = neuerAngestellter();
    // chkSV[0] and chkLKU exclude each other in both directions: the one set last wins. Clearing
    // one must not set the other, which the third step checks.
    f->chkSV[0]->setChecked(true);
    f->chkLKU->setChecked(true);
    EXPECT_FALSE(f->chkSV[0]->isChecked());
    f->chkSV[0]->setChecked(true);
    EXPECT_FALSE(f->chkLKU->isChecked());
    f->chkSV[0]->setChecked(false);
    EXPECT_FALSE(f->chkLKU->isChecked()) << "clearing changes nothing else";
    f->chkSV[2]->setChecked(true);
    f->chkFerialpraktikant->setChecked(true);
    EXPECT_FALSE(f->chkSV[2]->isChecked());

    // The bonus check depends on the kind in the field at the moment chkSV[9] is set, so the kind
    // is changed first. setChecked is enough to start it, no click is needed.
    f->txtBeschaeftigungsart->setText(QStringLiteral("23"));
    f->chkSV[9]->setChecked(true);
    EXPECT_TRUE(f->chkSV[9]->isChecked()) << "Art 23 behält den Bonus";
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    f->chkSV[9]->setChecked(false);
    f->txtBeschaeftigungsart->setText(QStringLiteral("24"));
    f->chkSV[9]->setChecked(true);
    // With kind 24 the switch falls back by itself and one critical message says why. The text is
    // compared whole, including its double blank.
    EXPECT_FALSE(f->chkSV[9]->isChecked());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Für diese SV-Gruppe/Beschäftigungsart  ist kein Bonus vorgesehen!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
}

// The notice about registering belongs to a new employee, but the locks belong to the switch: with
// Bearbeitungsmodus 1 the message is gone while the inner tab is still locked.
TEST_F(frmStammdatenReiterTest, FallweiseBeschaeftigtMeldetNurBeimNeuen)
{
    frmStammdaten* f = neuerAngestellter();
    // The first click switches on: the month and day fields open, inner tab 1 and optAnmeldung2
    // close. The second click reverses all four and also empties the two fields, so that 3 and
    // 0102 do not stay behind in locked fields.
    f->chkSV[10]->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Bitte beachten Sie, dass der Bezug bei der An- und Abmeldung vom Lohnkonto gelesen "
                                                  "wird (zuerst abrechnen, dann An-/Abmeldung absenden).")});
    EXPECT_TRUE(f->txtMonatFallweise->isEnabled());
    EXPECT_TRUE(f->txtFallweiseBeschaeftigt->isEnabled());
    EXPECT_FALSE(f->tabKrk->isTabEnabled(1));
    EXPECT_FALSE(f->optAnmeldung2->isEnabled());
    f->txtMonatFallweise->setText(QStringLiteral("3"));
    f->txtFallweiseBeschaeftigt->setText(QStringLiteral("0102"));
    f->chkSV[10]->click();
    EXPECT_TRUE(f->txtMonatFallweise->Text().isEmpty());
    EXPECT_TRUE(f->txtFallweiseBeschaeftigt->Text().isEmpty());
    EXPECT_FALSE(f->txtMonatFallweise->isEnabled());
    EXPECT_TRUE(f->tabKrk->isTabEnabled(1));
    EXPECT_TRUE(f->optAnmeldung2->isEnabled());

    m_meldungen->leeren();
    f->Bearbeitungsmodus = 1;
    f->chkSV[10]->click();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << "ein bestehender DN bekommt keine Meldung";
    EXPECT_FALSE(f->tabKrk->isTabEnabled(1));
}

// Whether an insurer is proposed depends on how many the employee's firm has: one is taken over at
// once, two have to be chosen from the list.
TEST_F(frmStammdatenReiterTest, ZuordnenMitEinerUndZweiKrankenkassen)
{
    // Entries end with '#', their parts are split by '*': firm number, insurer, account. Here firm
    // 1 has insurer 11 with account A123, and insurer 13 belongs to firm 2, so the new employee of
    // firm 1 has a single candidate. The list has to be set before the employee is created.
    gKrankenkassenliste = QStringLiteral("1*11*A123***#2*13*B7***#");
    frmStammdaten* f = neuerAngestellter();
    EXPECT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("11")) << "eine Kasse wird gleich übernommen";
    EXPECT_EQ(f->txtKontonummerKrankenkasse->Text(), QStringLiteral("A123"));
    f->chkKrKAendern->click();
    EXPECT_FALSE(f->fgrKrankenkassen->isVisible()) << "mit einer Kasse erscheint keine Liste";
    // Switched off again, so that the click after the list has changed switches it on.
    f->chkKrKAendern->click();

    // Now both entries belong to firm 1. The window has already read the former list, hence the
    // explicit call to KrankenkassenAnzeigen; the grid then has 3 rows, the header and two
    // insurers.
    gKrankenkassenliste = QStringLiteral("1*11*A123***#1*19*Z9***#");
    f->KrankenkassenAnzeigen();
    ASSERT_EQ(f->fgrKrankenkassen->Rows(), 3);
    EXPECT_EQ(f->fgrKrankenkassen->TextMatrix(0, 0), QStringLiteral("KrK"));
    EXPECT_EQ(f->fgrKrankenkassen->TextMatrix(0, 1), QStringLiteral("Kto.Nr."));
    f->chkKrKAendern->click();
    EXPECT_TRUE(f->fgrKrankenkassen->isVisible());
    EXPECT_TRUE(fokusIn(f->fgrKrankenkassen));
    // Row 2 is the second insurer, 19 with account Z9. Return takes it over, hides the list and
    // clears the "Zuordnen" switch, so the next assignment starts afresh.
    f->fgrKrankenkassen->setRow(2);
    QTest::keyClick(f->fgrKrankenkassen, Qt::Key_Return);
    warten();
    EXPECT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("19"));
    EXPECT_EQ(f->txtKontonummerKrankenkasse->Text(), QStringLiteral("Z9"));
    EXPECT_FALSE(f->chkKrKAendern->isChecked());
    EXPECT_FALSE(f->fgrKrankenkassen->isVisible());
}

// A new employee's firm defaults come again at every leave of the firm field (and the entry date's
// focus that confirms the firm): the insurer and account the clerk assigned ("Zuordnen" and the
// firm's list) stay, while the firm's settings that show or hide a field still apply. Another firm
// brings its own insurer.
TEST_F(frmStammdatenReiterTest, ZugeordneteKasseBleibtBeimNeuenAnwendenDerVorgaben)
{
    // Both entries are firm 1's, so nothing is proposed and the clerk has to choose; firm 2 has
    // none, which the last step relies on.
    gKrankenkassenliste = QStringLiteral("1*11*A123***#1*13*B7***#");
    gFirmaPLZ[2] = QStringLiteral("4020");
    // Padding to 50 characters makes sure position 0 can be written even if the settings were
    // empty; a longer string is left as it is. Position 0 decides about "KV-Lohn": '1' shows it,
    // '0' hides it.
    gFirmenEinstellungen[1] = gFirmenEinstellungen[1].leftJustified(50, u'0');
    gFirmenEinstellungen[1][0] = u'1';
    frmStammdaten* f = neuerAngestellter();
    EXPECT_EQ(f->txtKrankenkasse->Text(), QString()) << "two insurers: none proposed";
    EXPECT_FALSE(f->txtKVLohn->isHidden());
    f->chkKrKAendern->click();
    ASSERT_TRUE(f->fgrKrankenkassen->isVisible());
    f->fgrKrankenkassen->setRow(2);
    QTest::keyClick(f->fgrKrankenkassen, Qt::Key_Return);
    warten();
    ASSERT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("13"));
    // The firm's settings read anew now hide "KV-Lohn".
    gFirmenEinstellungen[1][0] = u'0';
    // Going into the firm field and on to the entry date applies the firm's defaults again
    // although the number is unchanged. The hidden "KV-Lohn" proves that they really were applied,
    // so the kept insurer 13 is not just the result of nothing having happened.
    gehe(f->txtBetrieb);
    gehe(f->txtEintrittsdatum);
    EXPECT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("13"));
    EXPECT_EQ(f->txtKontonummerKrankenkasse->Text(), QStringLiteral("B7"));
    EXPECT_TRUE(f->txtKVLohn->isHidden()) << "the firm's settings apply all the same";
    gehe(f->txtBetrieb);
    gehe(f->txtEintrittsdatum);
    EXPECT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("13")) << "and at every leave";
    // Firm 2 has no insurer: its defaults empty the one assigned for firm 1.
    tippen(f->txtBetrieb, QStringLiteral("2"));
    gehe(f->txtEintrittsdatum);
    // Checked first: if the firm had not changed to 2, the empty insurer below would say nothing
    // about firm 2's defaults.
    ASSERT_EQ(f->DNBetrieb, 2);
    EXPECT_EQ(f->txtKrankenkasse->Text(), QString());
    EXPECT_EQ(f->txtKontonummerKrankenkasse->Text(), QString());
    m_meldungen->leeren();
}

// Covers the e-card frame: its first line comes from the employee, F7 brings the partner, the
// number field completes or refuses what is typed, and both the button and the X close the frame.
TEST_F(frmStammdatenReiterTest, EcardRahmenF7UndMitversicherte)
{
    frmStammdaten* f = neuerAngestellter();
    f->txtVersicherungsnummer->setText(QStringLiteral("1237010180"));
    f->cmdEcard->click();
    warten();
    EXPECT_TRUE(f->fraEcard->isVisible());
    EXPECT_EQ(f->txtNameEcard[0]->Text(), QStringLiteral("Huber Anna"));
    EXPECT_EQ(f->txtVersNrEcard[0]->Text(), QStringLiteral("1237010180"));

    // F7 without a partner changes nothing; with one the first co-insured line is filled.
    gehe(f->txtNameEcard[1]);
    // The list of relatives is still empty here, so the key has nothing to bring.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    warten();
    EXPECT_TRUE(f->txtNameEcard[1]->Text().isEmpty());
    // Written straight into the grid with tabs between number, name and kind; P marks the partner.
    // The tax page is not needed for this.
    f->fgrAngehoerige->AddItem(QStringLiteral("1234150382\tHuber Karl\tP"));
    gehe(f->txtNameEcard[2]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    warten();
    EXPECT_EQ(f->txtNameEcard[1]->Text(), QStringLiteral("Huber Karl"));
    EXPECT_EQ(f->txtVersNrEcard[1]->Text(), QStringLiteral("1234150382"));
    EXPECT_TRUE(f->chkEcard[1]->isChecked());

    // Six digits are the birth date: the serial number and check digit go in front.
    tippen(f->txtVersNrEcard[2], QStringLiteral("010180"));
    gehe(f->txtMonatEcardAbrechnung);
    // "010180" has six digits, so four zeros in front bring it to ten: "0000010180". This happens
    // on leaving the field, not while typing.
    EXPECT_EQ(f->txtVersNrEcard[2]->Text(), QStringLiteral("0000010180"));
    // Seven digits are neither a birth date of six nor a full number of ten, so the field takes
    // the focus back.
    tippen(f->txtVersNrEcard[2], QStringLiteral("1234567"));
    gehe(f->txtMonatEcardAbrechnung);
    EXPECT_TRUE(fokusIn(f->txtVersNrEcard[2])) << "sieben Stellen halten den Fokus";
    tippen(f->txtVersNrEcard[2], QString());
    gehe(f->txtMonatEcardAbrechnung);
    EXPECT_TRUE(fokusIn(f->txtMonatEcardAbrechnung)) << "eine leere Zeile geht durch";

    // The same button closes the open frame, and the next click opens it again for the test of the
    // X.
    f->cmdEcard->click();
    EXPECT_FALSE(f->fraEcard->isVisible());
    f->cmdEcard->click();
    QTest::mouseClick(f->lblEcardSchliessen, Qt::LeftButton);
    EXPECT_FALSE(f->fraEcard->isVisible()) << "das X schließt";
}

// The firm's default workplace has to be set after the window has filled its list and before F5
// creates the employee. neuerAngestellter() does both in one go, so this test opens the window
// itself.
TEST_F(frmStammdatenReiterTest, ArbeitsstaetteVorgabeUndTooltip)
{
    frmStammdaten* f = oeffnen();
    const int wien = f->comArbeitsstaette->findText(QStringLiteral("1010 Wien"));
    const int stPoelten = f->comArbeitsstaette->findText(U("3100 St. Pölten"));
    ASSERT_GE(wien, 0);
    ASSERT_GE(stPoelten, 0);
    // The default holds the value stored with the list entry, not the entry's position in the
    // list, which can change with the sorting.
    gFirmaArbeitsstaette[size_t(gBetrieb)] = f->comArbeitsstaette->itemData(wien).toInt();
    gehe(f->txtDNNummer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    warten();
    f->txtEintrittsdatum->setText(QStringLiteral("01.03.2010"));
    f->txtGehalt->setText(QStringLiteral("2000"));
    // A new employee starts from his firm's defaults, the workplace among them.
    EXPECT_EQ(f->comArbeitsstaette->currentIndex(), wien) << "die Vorgabe des Betriebs";
    gehe(f->comArbeitsstaette);
    // Entering the list neither loses the default nor, further down, puts it back over a workplace
    // the clerk has chosen.
    EXPECT_EQ(f->comArbeitsstaette->currentIndex(), wien);
    EXPECT_EQ(f->comArbeitsstaette->toolTip(), QStringLiteral("1010 Wien Graben 7"));
    gehe(f->txtGehalt);
    f->comArbeitsstaette->setCurrentIndex(stPoelten);
    EXPECT_EQ(f->comArbeitsstaette->toolTip(), U("3100 St. Pölten Hauptplatz 4"));
    gehe(f->comArbeitsstaette);
    EXPECT_EQ(f->comArbeitsstaette->currentIndex(), stPoelten) << "eine gewählte bleibt";
}

// Tests what the first part-time field opens and locks. Whether txtBasisMV is locked with it
// depends on chkAbfertigungNeu, so both settings are gone through.
TEST_F(frmStammdatenReiterTest, AltersteilzeitGibtBezugUndSZFrei)
{
    frmStammdaten* f = neuerAngestellter();
    f->chkAbfertigungNeu->setChecked(false);
    // Enabled by hand, so that the later expectation shows the field being locked and not one that
    // was locked from the start.
    f->txtBasisMV->setEnabled(true);
    f->txtAltersteilzeit[0]->setText(QStringLiteral("100"));
    EXPECT_TRUE(f->txtAltersteilzeit[1]->isEnabled());
    EXPECT_TRUE(f->txtAltersteilzeit[2]->isEnabled());
    f->txtAltersteilzeit[1]->setText(QStringLiteral("1500"));
    // 0 locks the reference pay but keeps its value: the 1500 set before reads "1.500,00" in the
    // field's own format.
    f->txtAltersteilzeit[0]->setText(QStringLiteral("0"));
    EXPECT_FALSE(f->txtAltersteilzeit[1]->isEnabled());
    EXPECT_EQ(f->txtAltersteilzeit[1]->Text(), QStringLiteral("1.500,00")) << "der Wert bleibt";
    EXPECT_FALSE(f->txtBasisMV->isEnabled());
    f->chkAbfertigungNeu->setChecked(true);
    f->txtBasisMV->setEnabled(true);
    // An empty field counts like 0 here, but with chkAbfertigungNeu set txtBasisMV is left alone.
    f->txtAltersteilzeit[0]->setText(QString());
    EXPECT_TRUE(f->txtBasisMV->isEnabled()) << "mit Abfertigung Neu bleibt die Basis wie sie war";
}

// ---- Cost centres.

TEST_F(frmStammdatenReiterTest, KostenstellenHinzuAendernEntfernenUndDieZehnte)
{
    // Ten cost centres get a name, because a number without one is refused, as 77 is further down.
    // The tenth has to be valid in itself, so that its refusal comes from the limit of nine.
    for (int n = 1; n <= 10; ++n)
        gKostenstellen[size_t(n)] = QStringLiteral("Stelle %1").arg(n);
    // With '1' at the second position the cost centre frame is open for this firm; the settings
    // are set before the window is opened.
    gFirmenEinstellungen[1] = QStringLiteral("01");
    frmStammdaten* f = neuerAngestellter();
    reiter(2);
    EXPECT_TRUE(f->findChild<QGroupBox*>(QStringLiteral("fraKostenstellen"))->isEnabled());
    // Leaving the percentage field takes the entry over, which is why the helper ends by going
    // elsewhere. The window then empties the fields and puts the focus back into the number for
    // the next entry.
    const auto eintragen = [&](const QString& nr, const QString& prozent) {
        tippen(f->txtKostenstelleNummer, nr);
        tippen(f->txtKostenstelleProzent, prozent);
        gehe(f->txtEntgeltFaellig);
    };
    eintragen(QStringLiteral("3"), QStringLiteral("60"));
    eintragen(QStringLiteral("5"), QStringLiteral("40"));
    ASSERT_EQ(f->fgrKostenstellen->Rows(), 3);
    EXPECT_EQ(f->fgrKostenstellen->TextMatrix(1, 1), QStringLiteral("Stelle 3"));
    EXPECT_TRUE(fokusIn(f->txtKostenstelleNummer)) << "zur nächsten Eingabe";
    EXPECT_TRUE(f->txtKostenstelleNummer->Text().isEmpty());
    // Number 3 is in the grid already, so its row changes from 60 to 50 and no row is added.
    eintragen(QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_EQ(f->fgrKostenstellen->Rows(), 3) << "geändert in seiner Zeile";
    EXPECT_EQ(f->fgrKostenstellen->TextMatrix(1, 2), QStringLiteral("50"));
    // 0 percent removes the row. The header and number 5 remain, and 5 moves up into row 1.
    eintragen(QStringLiteral("3"), QStringLiteral("0"));
    ASSERT_EQ(f->fgrKostenstellen->Rows(), 2);
    EXPECT_EQ(f->fgrKostenstellen->TextMatrix(1, 0), QStringLiteral("5"));

    // An undefined number keeps the focus.
    tippen(f->txtKostenstelleNummer, QStringLiteral("77"));
    gehe(f->txtEntgeltFaellig);
    EXPECT_TRUE(fokusIn(f->txtKostenstelleNummer));
    // The refused 77 is removed first, so that the loop starts with an empty number field.
    tippen(f->txtKostenstelleNummer, QString());

    // 5 is left out because it is still in the grid. Eight new entries and that one make nine,
    // with the header 10 rows.
    for (int n = 1; n <= 9; ++n)
        if (n != 5)
            eintragen(QString::number(n), QStringLiteral("1"));
    ASSERT_EQ(f->fgrKostenstellen->Rows(), 10);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    eintragen(QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Pro Dienstnehmer können maximal 9 Kostenstellen hinterlegt werden.")});
    EXPECT_EQ(f->fgrKostenstellen->Rows(), 10);
    // At the limit a known number can still be changed. It is in row 9, since 5 has row 1 and 1,
    // 2, 3, 4, 6, 7, 8 and 9 follow in rows 2 to 9.
    eintragen(QStringLiteral("9"), QStringLiteral("2"));
    EXPECT_EQ(f->fgrKostenstellen->TextMatrix(9, 2), QStringLiteral("2")) << "eine der neun bleibt änderbar";

    // The split grid's double-click puts a row back into the fields.
    f->fgrKostenstellen->setRow(1);
    // The handler works on the grid's current row, which is therefore set before the signal. Row 1
    // still holds number 5 with 40 percent.
    emit f->fgrKostenstellen->DblClick();
    warten();
    EXPECT_EQ(f->txtKostenstelleNummer->Text(), QStringLiteral("5"));
    EXPECT_EQ(f->txtKostenstelleProzent->Text(), QStringLiteral("40"));
    EXPECT_TRUE(fokusIn(f->txtKostenstelleProzent));
}

// ---- Notices.

TEST_F(frmStammdatenReiterTest, AenderungsgruendeZunameUndGeringfuegig)
{
    frmStammdaten* f = neuerAngestellter();
    // The name as it was loaded, different from the "Huber" in the field. Marking the change of
    // name proposes this earlier one.
    f->ZunameGeladen = QStringLiteral("Maier");
    reiter(6);
    // The inner page must be the current one, since isVisibleTo(f) is also false when a parent
    // between the field and the window is hidden.
    f->tabKrk->setCurrentIndex(2);
    f->fgrAenderungsgruende->setRow(1);
    emit f->fgrAenderungsgruende->DblClick();
    EXPECT_EQ(f->fgrAenderungsgruende->TextMatrix(1, 1), QStringLiteral("Ja"));
    EXPECT_TRUE(f->txtZunameVorher->isVisibleTo(f));
    EXPECT_EQ(f->txtZunameVorher->Text(), QStringLiteral("Maier"));
    // A double-click toggles the mark; taking it back hides the earlier name and empties it.
    emit f->fgrAenderungsgruende->DblClick();
    EXPECT_FALSE(f->txtZunameVorher->isVisibleTo(f));
    EXPECT_TRUE(f->txtZunameVorher->Text().isEmpty());

    // The row is found by its text, so the test does not depend on the order of the reasons. Row 0
    // is the header, so 0 can stand for "not found".
    int zeile23 = 0;
    for (int r = 1; r < f->fgrAenderungsgruende->Rows(); ++r)
        if (f->fgrAenderungsgruende->TextMatrix(r, 0).startsWith(QStringLiteral("23")))
            zeile23 = r;
    ASSERT_GT(zeile23, 0);
    f->fgrAenderungsgruende->setRow(zeile23);
    emit f->fgrAenderungsgruende->DblClick();
    // The employee still has kind 1, so the message comes. It is a reminder and not a refusal: the
    // mark stays.
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie haben den Dienstnehmer noch nicht auf geringfügig beschäftigt eingestellt")});
    EXPECT_EQ(f->fgrAenderungsgruende->TextMatrix(zeile23, 1), QStringLiteral("Ja")) << "die Markierung bleibt";
    m_meldungen->leeren();
    // The first double-click removes the mark, then the kind becomes 5, and the next one sets the
    // mark again, this time without a message.
    emit f->fgrAenderungsgruende->DblClick();
    f->txtBeschaeftigungsart->setText(QStringLiteral("5"));
    emit f->fgrAenderungsgruende->DblClick();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << "Art 5 ist geringfügig";
}

// Two separate rules: reason row 28 cannot be marked while row 3 can, and a date typed into a
// notice has to lie within the years allowed for its field.
TEST_F(frmStammdatenReiterTest, AbmeldegrundZeile28UndJahresfenster)
{
    frmStammdaten* f = neuerAngestellter();
    f->fgrGruende->setRow(3);
    emit f->fgrGruende->DblClick();
    f->fgrGruende->setRow(28);
    emit f->fgrGruende->DblClick();
    EXPECT_EQ(f->fgrGruende->TextMatrix(3, 1), QStringLiteral("Ja"));
    EXPECT_TRUE(f->fgrGruende->TextMatrix(28, 1).isEmpty());

    reiter(6);
    f->tabKrk->setCurrentIndex(2);
    warten();
    // A 2006 date is typed and deleted again without leaving the field, so its check on leaving
    // finds it empty and does not hold the focus.
    tippen(f->txtAenderungsdatum, QStringLiteral("01.02.2006"));
    tippen(f->txtAenderungsdatum, QString());
    // The user changes the inner tab by its tab bar.
    gehe(f->tabKrk->tabBar());
    f->tabKrk->setCurrentIndex(3);
    warten();
    // The window of years is tied to the program year. With 2010, 01.01.2008 is too early and
    // holds the focus, while 01.01.2011 passes.
    gProgrammjahr = 2010;
    tippen(f->txtDatumFamilienhospiz, QStringLiteral("01.01.2008"));
    EXPECT_EQ(f->txtDatumFamilienhospiz->Text1()->angezeigterText(), QStringLiteral("01.01.2008"));
    gehe(f->txtEntgeltVorAntrittFamilienhospiz);
    EXPECT_TRUE(fokusIn(f->txtDatumFamilienhospiz)) << "2008 liegt vor dem Fenster C";
    tippen(f->txtDatumFamilienhospiz, QStringLiteral("01.01.2011"));
    gehe(f->txtEntgeltVorAntrittFamilienhospiz);
    EXPECT_TRUE(fokusIn(f->txtEntgeltVorAntrittFamilienhospiz));
}

// ---- Pay types charged every month.

TEST_F(frmStammdatenReiterTest, LohnartenAuswahlJeZeileUndUnbekannte)
{
    // A pay type exists for the list if it has a name. 7 and 12 get one and 58 loses its own, so
    // that the search further down is sure to find an unused number.
    gLohnartBezeichnung[7] = QStringLiteral("Zulage");
    gLohnartBezeichnung[12] = U("Prämie");
    gLohnartBezeichnung[58] = QString();
    frmStammdaten* f = neuerAngestellter();
    reiter(3);
    // The test picks row 2, so it needs the header and at least two pay types.
    ASSERT_GT(f->fgrLohnart->Rows(), 2);
    // The row's data is the pay type's number; it is read from the grid because the loaded pay
    // types decide which one stands second.
    const int zweite = f->fgrLohnart->RowData(2).toInt();
    // Entering the field opens the list and notes the line in LohnartZeile, which tells the later
    // double-click where to put the number. The line is empty, so the list starts at row 1.
    gehe(f->txtLohnart[1]);
    EXPECT_TRUE(f->fgrLohnart->isVisible());
    EXPECT_EQ(f->LohnartZeile, 1);
    EXPECT_EQ(f->fgrLohnart->Row(), 1);
    f->fgrLohnart->setFocus();
    f->fgrLohnart->setRow(2);
    emit f->fgrLohnart->DblClick();
    warten();
    // The number appears with two digits: 7 would read "07". The focus moves on to the quantity,
    // and the list closes.
    EXPECT_EQ(f->txtLohnart[1]->Text(), QStringLiteral("%1").arg(zweite, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(f->lblBezeichnung[1]->text(), gLohnartBezeichnung[size_t(zweite)]);
    EXPECT_TRUE(fokusIn(f->txtMenge[1]));
    EXPECT_FALSE(f->fgrLohnart->isVisible());
    gehe(f->txtLohnart[1]);
    EXPECT_EQ(f->fgrLohnart->Row(), 2) << "die Liste steht auf der Lohnart der Zeile";

    // Searches downwards for a number without a name. It ends at 58 at the latest, since that name
    // was emptied above.
    int unbekannt = 59;
    while (unbekannt > 0 && !gLohnartBezeichnung[size_t(unbekannt)].isEmpty())
        --unbekannt;
    ASSERT_GT(unbekannt, 0);
    tippen(f->txtLohnart[0], QString::number(unbekannt));
    gehe(f->txtUeberstundenpauschale[0]);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Lohnart %1 ist in der Lohnartenliste nicht enthalten!").arg(unbekannt)});
    EXPECT_TRUE(fokusIn(f->txtLohnart[0]));
    // The number stands as typed, refused, until the clerk mends it.
    EXPECT_EQ(f->txtLohnart[0]->Text1()->angezeigterText(), QString::number(unbekannt));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtLohnart[0]));
    tippen(f->txtLohnart[0], QString());

    // A line without a pay type is skipped; removing the type empties the line.
    gehe(f->txtMenge[0]);
    EXPECT_TRUE(fokusIn(f->txtLohnart[1]));
    f->txtMenge[1]->setText(QStringLiteral("2"));
    // A quantity without a pay type would have no meaning, so the 2 and the name go when the line
    // is left without a number.
    tippen(f->txtLohnart[1], QString());
    gehe(f->txtUeberstundenpauschale[1]);
    EXPECT_TRUE(f->txtMenge[1]->Text().isEmpty());
    EXPECT_TRUE(f->lblBezeichnung[1]->text().isEmpty());

    f->txtZukunftssicherung->setText(QStringLiteral("25"));
    f->chkZukunftssicherungSVPflichtig->setChecked(true);
    // Emptying the amount also clears the switch that depends on it.
    f->txtZukunftssicherung->setText(QString());
    EXPECT_FALSE(f->chkZukunftssicherungSVPflichtig->isChecked());
}

// ---- Bases and special payments.

TEST_F(frmStammdatenReiterTest, BasisVorschlagUndSonstigeUeberstunden)
{
    frmStammdaten* f = neuerAngestellter();
    // The same divisor for both groups, so the proposal does not depend on which one the employee
    // counts in. Entering the empty field divides the salary by it: 2000 / 150 = 13.333, shown as
    // "13,33".
    gFirmaTeilerUebStAngestellte[size_t(f->DNBetrieb)] = 150;
    gFirmaTeilerUebStArbeiter[size_t(f->DNBetrieb)] = 150;
    reiter(2);
    gehe(f->txtBasisUeberstunden);
    EXPECT_EQ(f->txtBasisUeberstunden->Text(), QStringLiteral("13,33"));
    EXPECT_TRUE(f->txtSonstigeUeberstunden->isEnabled());
    tippen(f->txtSonstigeUeberstunden, QStringLiteral("100"));
    // 39,99 and 60 make 99,99, one cent short of the 100 above. Leaving the second part compares
    // the sum and sends the focus back to the first part; with 40 the sum fits and no message
    // comes.
    tippen(f->txtDavonSteuerpflichtig, QStringLiteral("39,99"));
    tippen(f->txtDavonSteuerfrei, QStringLiteral("60"));
    // txtBasisMehrarbeit may be locked, and a disabled widget cannot take the focus. The fallback
    // makes sure the field is really left.
    gehe(f->txtBasisMehrarbeit->isEnabled() ? static_cast<QWidget*>(f->txtBasisMehrarbeit) : f->txtBasisUeberstunden);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Zuschläge ungleich Basis Sonstige Überstunden")});
    EXPECT_TRUE(fokusIn(f->txtDavonSteuerpflichtig));
    m_meldungen->leeren();
    tippen(f->txtDavonSteuerpflichtig, QStringLiteral("40"));
    tippen(f->txtDavonSteuerfrei, QStringLiteral("60"));
    gehe(f->txtBasisUeberstunden);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    // With 0 there is nothing to split, so the parts are emptied and locked.
    tippen(f->txtSonstigeUeberstunden, QStringLiteral("0"));
    gehe(f->txtBasisUeberstunden);
    EXPECT_TRUE(f->txtDavonSteuerfrei->Text().isEmpty());
    EXPECT_FALSE(f->txtDavonSteuerfrei->isEnabled());
}

// Two rules of the special payments: a claim of 2 switches from monthly to weekly pay, and an own
// base takes the place of the settings it would otherwise be calculated from.
TEST_F(frmStammdatenReiterTest, UZZweiHeisstWochenUndSonderbasisSperrtFuenf)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(4);
    f->optMonatsbezug->setChecked(true);
    // Both values are judged while typing, before the field is left: 1,5 leaves the monthly choice
    // alone, 2 changes it to weeks.
    tippen(f->txtUZAnspruch, QStringLiteral("1,5"));
    EXPECT_TRUE(f->optMonatsbezug->isChecked());
    tippen(f->txtUZAnspruch, QStringLiteral("2"));
    EXPECT_TRUE(f->optWochenbezug->isChecked());
    tippen(f->txtMonateSZ, QStringLiteral("3"));
    gehe(f->txtBasisSZ);
    EXPECT_TRUE(f->chkLohnartenBeruecksichtigen->isEnabled());
    // With 2500 as own base the five controls in the loop are locked and the claim is emptied.
    // Emptying the base opens them again, but the claim has to be typed anew.
    tippen(f->txtBasisSZ, QStringLiteral("2500"));
    gehe(f->txtVorbezuegeLohn);
    // The controls are of different types, hence the list of QWidget pointers; the object name
    // tells which one failed.
    for (QWidget* w : std::initializer_list<QWidget*>{f->txtUZAnspruch, f->txtWRAnspruch, f->txtMonateSZ, f->chkUeberstundenBeruecksichtigen,
                                                      f->chkLohnartenBeruecksichtigen})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->txtUZAnspruch->Text().isEmpty());
    EXPECT_FALSE(f->chkUeberstundenBeruecksichtigen->isChecked());
    tippen(f->txtBasisSZ, QString());
    gehe(f->txtVorbezuegeLohn);
    EXPECT_TRUE(f->txtUZAnspruch->isEnabled());
    EXPECT_TRUE(f->chkLohnartenBeruecksichtigen->isEnabled());
}

// ---- Benefits, deductions, union dues, BRU.

TEST_F(frmStammdatenReiterTest, SachbezugszeilenUndPflichtMeldung)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(2);
    // An amount without a description. Going to the amount then clears it together with the tax
    // switch and moves the focus to the next line's description.
    f->txtSachbezug[0]->setText(QStringLiteral("50"));
    f->chkSteuerpflichtig[0]->setChecked(true);
    gehe(f->txtBezeichnungSachbezug[0]);
    gehe(f->txtSachbezug[0]);
    EXPECT_TRUE(f->txtSachbezug[0]->Text().isEmpty());
    EXPECT_FALSE(f->chkSteuerpflichtig[0]->isChecked());
    EXPECT_TRUE(fokusIn(f->txtBezeichnungSachbezug[1]));
    gehe(f->txtBezeichnungSachbezug[2]);
    gehe(f->txtSachbezug[2]);
    EXPECT_TRUE(fokusIn(f->txtSachbezuegeFuerAnzahlTage));

    tippen(f->txtBezeichnungSachbezug[1], QStringLiteral("Dienstwagen"));
    // The reverse case: a description is there but no amount. Leaving the description is answered
    // with a message, and the focus goes to the missing amount.
    gehe(f->chkSVPflichtig[1]);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie müssen zum Sachbezug einen Betrag eingeben!")});
    EXPECT_TRUE(fokusIn(f->txtSachbezug[1]));
}

// Covers the deduction fields: the limit for union dues, the proposed BRU, the number of persons
// that belongs to one kind of attachment, and the latest end date of a deduction.
TEST_F(frmStammdatenReiterTest, GewerkschaftsgrenzeBRUUndExekution)
{
    frmStammdaten* f = neuerAngestellter();
    // The firm tables are indexed by the employee's firm. The limits are set for both groups, so
    // the result does not depend on which one applies.
    const auto b = size_t(f->DNBetrieb);
    gFirmaGrenzbeitragAngestellte[b] = 25;
    gFirmaGrenzbeitragArbeiter[b] = 25;
    gFirmaBRU[b] = 0.5;
    reiter(3);
    // 30 is above the limit of 25: the message comes on leaving, the focus returns, and the field
    // stays marked as refused until it is mended.
    tippen(f->txtGewerkschaft, QStringLiteral("30"));
    gehe(f->txtBetragEinbehalte[0]);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Eingegebener Betrag höher als Grenzsatz in Firmenstammdaten!")});
    EXPECT_TRUE(fokusIn(f->txtGewerkschaft));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtGewerkschaft));
    m_meldungen->leeren();
    tippen(f->txtGewerkschaft, QStringLiteral("1"));
    // The empty field gets the firm's 0.5 as "0,50" on entering. The second visit shows that the
    // proposal does not replace the typed 0,8.
    gehe(f->txtBRU);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_EQ(f->txtBRU->Text(), QStringLiteral("0,50"));
    tippen(f->txtBRU, QStringLiteral("0,8"));
    gehe(f->txtGewerkschaft);
    gehe(f->txtBRU);
    EXPECT_EQ(f->txtBRU->Text(), QStringLiteral("0,80")) << "ein eingegebener Wert bleibt";

    f->optArtExekution[2]->setChecked(true);
    EXPECT_TRUE(f->txtPersonenExekution->isEnabled());
    f->txtPersonenExekution->setText(QStringLiteral("2"));
    // The number of persons goes with kind 2. Another kind empties it as well as locking it, so
    // that the 2 is not kept for a kind that has no use for it.
    f->optArtExekution[0]->setChecked(true);
    EXPECT_FALSE(f->txtPersonenExekution->isEnabled());
    EXPECT_TRUE(f->txtPersonenExekution->Text().isEmpty());

    // The limit lies between two neighbouring days: 31.12.2020 lets the focus go on, 01.01.2021
    // keeps it.
    tippen(f->txtEinbehalteBis[2], QStringLiteral("31.12.2020"));
    gehe(f->txtBetragEinbehalte[3]);
    EXPECT_TRUE(fokusIn(f->txtBetragEinbehalte[3]));
    tippen(f->txtEinbehalteBis[2], QStringLiteral("01.01.2021"));
    gehe(f->txtBetragEinbehalte[3]);
    EXPECT_TRUE(fokusIn(f->txtEinbehalteBis[2]));
}

// ---- Tax and relatives.

TEST_F(frmStammdatenReiterTest, AlleinverdienerVor2004Und2004)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(1);
    // The click first sets the switch, then the window takes it back and gives the message; the
    // field for relatives stays locked. 2004 is the first year in which the click holds.
    gAbrechnungsjahr = 2003;
    f->chkSteuern[0]->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Für Jahre vor 2004 können Sie keine Änderungen bezüglich "
                                                               "Alleinverdiener/Alleinerzieher vornehmen")});
    EXPECT_FALSE(f->chkSteuern[0]->isChecked());
    EXPECT_FALSE(f->txtVersNrAngehoeriger->isEnabled());
    m_meldungen->leeren();
    gAbrechnungsjahr = 2004;
    f->chkSteuern[0]->click();
    // The activation the box took comes back with the next events, as the clerk's next look.
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_TRUE(f->txtVersNrAngehoeriger->isEnabled());
    EXPECT_TRUE(fokusIn(f->txtVersNrAngehoeriger));
    // This switch opens the field for its percentage.
    f->chkSteuern[2]->click();
    EXPECT_TRUE(f->txtLohnsteuerProzentsatz->isEnabled());
}

// Goes through the list of relatives: adding, completing a known number, changing, refusing a
// second partner, deleting, and the emptying of the list with the switch it belongs to.
TEST_F(frmStammdatenReiterTest, AngehoerigeVormerkenAendernPartnerUndLoeschen)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(1);
    // The relatives' fields are locked until this switch is set.
    f->chkSteuern[0]->click();
    // The number comes first, because it decides whether the name can be typed and may fill in
    // name and kind from the list.
    const auto vormerken = [&](const QString& nr, const QString& name, bool kind) {
        tippen(f->txtVersNrAngehoeriger, nr);
        tippen(f->txtNameAngehoeriger, name);
        f->chkKind->setChecked(kind);
        f->cmdVormerkenAngehoerige->click();
        warten();
    };
    // Eight digits are neither a birth date of six nor a full number of ten, so the name stays
    // locked.
    tippen(f->txtVersNrAngehoeriger, QStringLiteral("12345678"));
    EXPECT_FALSE(f->txtNameAngehoeriger->isEnabled()) << "acht Stellen";
    vormerken(QStringLiteral("1234150382"), QStringLiteral("Huber Karl"), false);
    vormerken(QStringLiteral("150310"), QStringLiteral("Huber Lisa"), true);
    // The header and two relatives: without the child switch the row is marked P for the partner,
    // with it K.
    ASSERT_EQ(f->fgrAngehoerige->Rows(), 3);
    EXPECT_EQ(f->fgrAngehoerige->TextMatrix(1, 2), QStringLiteral("P"));
    EXPECT_EQ(f->fgrAngehoerige->TextMatrix(2, 2), QStringLiteral("K"));
    EXPECT_TRUE(f->chkLoeschenAngehoerige->isEnabled());

    // A known number fills name and kind; taking it again updates its row.
    tippen(f->txtVersNrAngehoeriger, QStringLiteral("150310"));
    EXPECT_EQ(f->txtNameAngehoeriger->Text(), QStringLiteral("Huber Lisa"));
    EXPECT_TRUE(f->chkKind->isChecked());
    vormerken(QStringLiteral("150310"), QStringLiteral("Huber Elisabeth"), true);
    ASSERT_EQ(f->fgrAngehoerige->Rows(), 3);
    EXPECT_EQ(f->fgrAngehoerige->TextMatrix(2, 1), QStringLiteral("Huber Elisabeth"));

    // A different number without the child switch would be a second partner and is refused,
    // leaving the 3 rows. The same number as the partner's is a change of that row and passes, as
    // the step after it shows.
    vormerken(QStringLiteral("2222150382"), QStringLiteral("Maier Karl"), false);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie haben die Versicherungsnummer des Partners doppelt eingegeben")});
    EXPECT_EQ(f->fgrAngehoerige->Rows(), 3);
    m_meldungen->leeren();
    vormerken(QStringLiteral("1234150382"), QStringLiteral("Huber Karl Franz"), false);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_EQ(f->fgrAngehoerige->TextMatrix(1, 1), QStringLiteral("Huber Karl Franz"));

    // Switches to deleting and explains it. From now on a double-click removes the row; after the
    // first one the child moves up to row 1, so the same row is chosen again.
    f->chkLoeschenAngehoerige->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Doppelklicken Sie auf jene Zeile, die Sie löschen wollen.")});
    f->fgrAngehoerige->setRow(1);
    emit f->fgrAngehoerige->DblClick();
    ASSERT_EQ(f->fgrAngehoerige->Rows(), 2);
    f->fgrAngehoerige->setRow(1);
    emit f->fgrAngehoerige->DblClick();
    EXPECT_EQ(f->fgrAngehoerige->Rows(), 1) << "nur die Kopfzeile bleibt";

    vormerken(QStringLiteral("150310"), QStringLiteral("Huber Lisa"), true);
    f->chkSteuern[0]->click();
    EXPECT_EQ(f->fgrAngehoerige->Rows(), 1) << "ohne Alleinverdiener keine Angehörigen";
    EXPECT_FALSE(f->txtVersNrAngehoeriger->isEnabled());
}

// The allowance has to be one of the amounts in the list; the list opens with the field, follows
// the typing and closes on leaving.
TEST_F(frmStammdatenReiterTest, PendlerfreibetragDesJahres)
{
    frmStammdaten* f = neuerAngestellter();
    EXPECT_EQ(f->txtKirchenbeitraege->MaxValue().toDouble(), 400) << "ab 2005";
    reiter(1);
    gehe(f->txtPendlerfreibetrag);
    EXPECT_TRUE(f->fgrZugehoerigkeit->isVisible());
    // The header and eight entries. With an empty field the list stands on its first entry.
    ASSERT_EQ(f->fgrZugehoerigkeit->Rows(), 9);
    EXPECT_EQ(f->fgrZugehoerigkeit->TextMatrix(7, 1), U("ab 40 km, große Pausch."));
    EXPECT_EQ(f->fgrZugehoerigkeit->Row(), 1);
    tippen(f->txtPendlerfreibetrag, QStringLiteral("196,75"));
    // 196,75 is the amount of row 7, and the list moves there while typing.
    EXPECT_EQ(f->fgrZugehoerigkeit->Row(), 7);
    EXPECT_TRUE(f->txtPendlerfreibetragBis->isEnabled());
    gehe(f->txtFreibetragsbescheid);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_FALSE(f->fgrZugehoerigkeit->isVisible());
    // 100 is not an amount of the list, so leaving is refused. The text stays as typed and marked,
    // so that the clerk can see what to mend.
    tippen(f->txtPendlerfreibetrag, QStringLiteral("100"));
    gehe(f->txtFreibetragsbescheid);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Pendlerfreibetrag unrichtig eingegeben!")});
    EXPECT_TRUE(fokusIn(f->txtPendlerfreibetrag));
    EXPECT_EQ(f->txtPendlerfreibetrag->Text1()->angezeigterText(), QStringLiteral("100"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtPendlerfreibetrag));
}

// ---- Bank.

TEST_F(frmStammdatenReiterTest, BanknameEntferntUndWiederGetippt)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(2);
    f->optZahlung[0]->setChecked(true);
    EXPECT_TRUE(f->txtBLZ->isEnabled());
    tippen(f->txtBank, QStringLiteral("Sparkasse"));
    tippen(f->txtBLZ, QStringLiteral("20111"));
    tippen(f->txtKontonummer, QStringLiteral("12345"));
    gehe(f->txtBank);
    // On leaving, the account number is filled with zeros in front to eleven digits: 12345 becomes
    // 00000012345.
    EXPECT_EQ(f->txtKontonummer->Text(), QStringLiteral("00000012345"));
    // Without a bank there is no bank code and no account: both are emptied and the code is locked
    // while the name is being deleted, before the field is left.
    tippen(f->txtBank, QString());
    EXPECT_TRUE(f->txtBLZ->Text().isEmpty());
    EXPECT_FALSE(f->txtBLZ->isEnabled());
    EXPECT_TRUE(f->txtKontonummer->Text().isEmpty());
    tippen(f->txtBank, QStringLiteral("Sparkasse"));
    // The code belongs to the bank and comes back with its name. The account belongs to the
    // employee and has to be typed again.
    EXPECT_EQ(f->txtBLZ->Text(), QStringLiteral("20111"));
    EXPECT_TRUE(f->txtKontonummer->Text().isEmpty());
    // The other kind of payment locks the bank but keeps its name, so switching back loses
    // nothing.
    f->optZahlung[1]->setChecked(true);
    EXPECT_FALSE(f->txtBank->isEnabled());
    EXPECT_EQ(f->txtBank->Text(), QStringLiteral("Sparkasse")) << "bar leert nicht";
}

// ---- Apprenticeship.

TEST_F(frmStammdatenReiterTest, LehrzeitDauerUndHilfsarbeiterlohn)
{
    frmStammdaten* f = neuerAngestellter();
    // From 01.09.2007 to 31.08.2010 are 36 months, three years. Kind 2 and SVGruppe 1 make a
    // blue-collar apprentice of the employee; the group is set directly, without going through its
    // field.
    f->txtEintrittsdatum->setText(QStringLiteral("01.09.2007"));
    f->txtBeschaeftigungsart->setText(QStringLiteral("2"));
    f->SVGruppe = 1;
    reiter(5);
    tippen(f->txtLehrzeitende, QStringLiteral("31.08.2010"));
    EXPECT_TRUE(f->optDauerLehrzeit[2]->isEnabled());
    gehe(f->fgrLehrling);
    // The choice at index 2 stands for LehrzeitDauer 3: the value is one above the index, as the
    // click on index 0 with the value 1 shows further down.
    EXPECT_TRUE(f->optDauerLehrzeit[2]->isChecked()) << "36 Monate";
    EXPECT_EQ(f->LehrzeitDauer, 3);
    // 2010 uses the variant from October 2002: 12 months and 24 months before them.
    ASSERT_EQ(f->fgrLehrling->Rows(), 3);
    // The groups are counted back from the end: the last 12 months run from 01.09.2009 to
    // 31.08.2010, and the 24 before them from 01.09.2007 to 31.08.2009.
    EXPECT_EQ(f->fgrLehrling->TextMatrix(2, 1), QStringLiteral("01.09.2009"));
    EXPECT_EQ(f->fgrLehrling->TextMatrix(2, 2), QStringLiteral("31.08.2010"));
    EXPECT_EQ(f->fgrLehrling->TextMatrix(1, 2), QStringLiteral("31.08.2009"));
    EXPECT_EQ(f->fgrLehrling->TextMatrix(1, 1), QStringLiteral("01.09.2007"));
    EXPECT_TRUE(f->chkLehrlingAnspruchHilfsarbeiterlohn->isEnabled()) << "Arbeiterlehrling";
    // The text of the first group is kept, because the switch changes which group these months
    // belong to, not the number of rows.
    const QString ohne = f->fgrLehrling->TextMatrix(1, 0);
    f->chkLehrlingAnspruchHilfsarbeiterlohn->click();
    EXPECT_NE(f->fgrLehrling->TextMatrix(1, 0), ohne) << "Zeile 1 des Plans A";

    // The switch is still on. Two years are 24 months, which fit into one group: the header and
    // one row.
    f->optDauerLehrzeit[0]->click();
    EXPECT_EQ(f->LehrzeitDauer, 1);
    EXPECT_EQ(f->fgrLehrling->Rows(), 2) << "2 Jahre mit Hilfsarbeiterlohn: 24 Monate in einer Gruppe";

    // A white-collar apprentice: the box is cleared and locked.
    f->txtBeschaeftigungsart->setText(QStringLiteral("1"));
    // The changed kind takes effect on the switch when a length is chosen, so the click is needed
    // after the kind has been set.
    f->optDauerLehrzeit[4]->click();
    EXPECT_FALSE(f->chkLehrlingAnspruchHilfsarbeiterlohn->isChecked());
    EXPECT_FALSE(f->chkLehrlingAnspruchHilfsarbeiterlohn->isEnabled());

    tippen(f->txtLehrzeitende, QStringLiteral("31.08.2015"));
    gehe(f->fgrLehrling);
    EXPECT_TRUE(fokusIn(f->txtLehrzeitende)) << "mehr als 4 Jahre nach dem Abrechnungsjahr";
    tippen(f->txtLehrzeitende, QString());
    gehe(f->fgrLehrling);
    // Without an end there are no groups: the header remains, and the switch is locked.
    EXPECT_EQ(f->fgrLehrling->Rows(), 1);
    EXPECT_FALSE(f->chkLehrlingAnspruchHilfsarbeiterlohn->isEnabled());
}

// A length chosen while "Die Lehrzeit endet am" does not take its text: the groups would belong to
// another length than the one shown, so the choice is undone, one box names the end, and the focus
// is in it with its text as typed; mended, the length is taken.
TEST_F(frmStammdatenReiterTest, LehrzeitDauerFragtDasLehrzeitende)
{
    frmStammdaten* f = neuerAngestellter();
    f->txtEintrittsdatum->setText(QStringLiteral("01.09.2007"));
    f->txtBeschaeftigungsart->setText(QStringLiteral("2"));
    f->SVGruppe = 1;
    reiter(5);
    // A valid end first, so that there is a length and a plan to which the refused choice can
    // return.
    tippen(f->txtLehrzeitende, QStringLiteral("31.08.2010"));
    gehe(f->fgrLehrling);
    ASSERT_TRUE(f->optDauerLehrzeit[2]->isChecked());
    // Takes the first two columns of the rows, header included, as one list, so that two plans can
    // be compared whole.
    const auto plan = [f] {
        QStringList zeilen;
        for (int r = 0; r < f->fgrLehrling->Rows(); ++r)
            zeilen << f->fgrLehrling->TextMatrix(r, 0) + u' ' + f->fgrLehrling->TextMatrix(r, 1);
        return zeilen;
    };
    const QStringList dreiJahre = plan();
    // The refused end does not touch the plan of the three years; it is 2015 in the field but
    // still 2010 in the grid.
    tippen(f->txtLehrzeitende, QStringLiteral("31.08.2015"));
    gehe(f->fgrLehrling);
    ASSERT_TRUE(f->txtLehrzeitende->TasteVerweigert()) << "more than 4 years after the payroll year";
    m_meldungen->leeren();

    f->optDauerLehrzeit[0]->click();
    warten();
    // The click had already moved the radio button, so the window has to set the former one again;
    // length and plan are checked as well, since all three have to agree.
    EXPECT_TRUE(f->optDauerLehrzeit[2]->isChecked()) << "the choice is undone";
    EXPECT_FALSE(f->optDauerLehrzeit[0]->isChecked());
    EXPECT_EQ(f->LehrzeitDauer, 3);
    EXPECT_EQ(plan(), dreiJahre);
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Die Lehrzeit endet am' nimmt \"31.08.2015\" nicht an")))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->txtLehrzeitende->Text1()->angezeigterText(), QStringLiteral("31.08.2015"));
    EXPECT_TRUE(fokusIn(f->txtLehrzeitende));

    // With the end mended, the same click is taken: the length becomes 1 and the plan differs from
    // the one before.
    tippen(f->txtLehrzeitende, QStringLiteral("31.08.2010"));
    gehe(f->fgrLehrling);
    f->optDauerLehrzeit[0]->click();
    warten();
    EXPECT_TRUE(f->optDauerLehrzeit[0]->isChecked());
    EXPECT_EQ(f->LehrzeitDauer, 1);
    EXPECT_NE(plan(), dreiJahre);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

} // namespace

namespace {

// Tab from the last field of a page, or a click on another tab while a page's control has the
// focus, keeps the employee in the window.
TEST_F(frmStammdatenReiterTest, TabUndReiterwechselBehaltenDenDienstnehmer)
{
    frmStammdaten* f = neuerAngestellter();
    reiter(2);
    f->optZahlung[0]->setChecked(true);
    tippen(f->txtBank, QStringLiteral("Sparkasse"));
    gehe(f->txtKontonummer);
    // A real Tab key, since the order of the focus is what is tested. txtKontonummer is the last
    // field of its page, so the next stop is outside the tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    warten();
    EXPECT_TRUE(fokusIn(f->cmdOK)) << "Speichern folgt dem letzten Feld der Seite";
    // 2 is the mode of a new employee; a cleared or reloaded window would show in the mode or in
    // the name.
    EXPECT_EQ(f->Bearbeitungsmodus, 2);
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Huber"));

    reiter(0);
    gehe(f->cmdEcard);
    // Clicked with the mouse on the tab itself, in the middle of its rectangle, because
    // setCurrentIndex would not move the focus out of the page as a user's click can.
    QTest::mouseClick(f->tabStammdaten->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      f->tabStammdaten->tabBar()->tabRect(1).center());
    warten();
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 1);
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Huber"));
}

} // namespace

namespace {

// Cancelling clears the switch from code. The message for years before 2004 answers a clerk's
// click, as in AlleinverdienerVor2004Und2004, and must not appear here.
TEST_F(frmStammdatenReiterTest, AbbrechenVor2004OhneAlleinverdienerMeldung)
{
    frmStammdaten* f = neuerAngestellter();
    f->chkSteuern[0]->setChecked(true);  // as the load sets it
    // The year is changed after the switch has been set; in 2003 setting it could already bring
    // the message or be undone, and there would be nothing left to clear.
    gAbrechnungsjahr = 2003;
    f->cmdAbbrechen->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_FALSE(f->chkSteuern[0]->isChecked());
    EXPECT_EQ(f->fgrAngehoerige->Rows(), 1);
}

} // namespace
