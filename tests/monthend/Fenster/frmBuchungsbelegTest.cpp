// The posting voucher window through its controls: the start with the example or the folder's mask,
// the voucher tabs with their grids and messages, the options that exclude each other and are
// stored at once, the cost-centre accounts refused or stored on leaving tab 4 and on closing, the
// file name, and a database failure that leaves the grids empty.
#include "../Belegtestdaten.h"
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "../../accounts/LohnkontoTestdaten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Buchungsvorgaben.h"
#include "monthend/Fenster/frmBuchungsbeleg.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

// Decodes the literal as UTF-8, so that object names and texts with umlauts, such as
// cmdOrvBeispieleÜbernehmen, match the window's strings.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture with a fresh folder database, one firm and one payroll row for March 2010. The window is
// not opened here: each test first changes the tables or globals it needs and then calls
// oeffnen(), because the window takes its starting state from them.
class frmBuchungsbelegTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        orvtest::BelegSaetzeSetzen();
        // Year, month and folder reappear in the proposed file names: 2010, 3 and 7 give
        // "Buchen201003_007.Txt", with the month padded to two digits and the folder to three.
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gOrdner = 7;
        gBetrieb = 1;
        gBetriebsneugruendung = 0;
        gGebuehrenDatei.clear();
        // Firm 1 works with cost centres (position 2).
        gFirmenEinstellungen[1] = QString(100, u'0');
        // QString counts from 0, so position 2 of the settings is index 1. The indices 35, 65 and
        // 68 in the tests below are counted the same way.
        gFirmenEinstellungen[1][1] = u'1';
        gFirmenEinstellungen[1][14] = u'1';
        gFirmenEinstellungen[1][15] = u'1';
        {
            Datenbank db(gVerbindungOrdnerDB);
            // The row gets the same text as the global, so both start equal. A test that changes
            // gFirmenEinstellungen afterwards changes the memory only, and the row keeps its zeros
            // until the window stores something.
            db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Einstellungen = ? WHERE ID = 1"), {gFirmenEinstellungen[1]});
            db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
            // After the DELETE this is the only payroll row. Its amounts are the basis of the
            // expected voucher figures, so a change here shifts the totals checked in the tests.
            LohnkontoMonat m = orvtest::LohnkontoMonatVon(1, 2010, 3);
            m.DNGruppe = 100;
            m.SVGruppe = 30;
            m.Gehalt = 2000;
            m.LohnsteuerLfd = 200;
            m.WR = 100;  // no mask line lists 115
            m.BemessungDB = 2000;
            m.ProgrammVersion = QStringLiteral("20100");
            orvtest::LohnkontoZeileSchreiben(db, m, QStringLiteral("X"));
        }
        Fensterverwaltung::Zuruecksetzen();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. Left to the member's destructor,
        // it would outlive TearDown() and the surroundings it was opened in.
        fenster.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    // Replaces a window opened earlier in the same test. Activation matters for the tests that
    // check or move the keyboard focus, since Qt gives the focus only to widgets of the active
    // window.
    frmBuchungsbeleg& oeffnen()
    {
        fenster = std::make_unique<frmBuchungsbeleg>();
        fenster->resize(900, 650);
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        return *fenster;
    }
    // Finds a control by its exact object name. EXPECT is used because ASSERT compiles only in
    // functions returning void; a missing control is reported by name and null is returned to the
    // caller.
    template <typename T>
    T* kind(const char* name) const
    {
        T* w = fenster->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTabWidget* tab() const { return kind<QTabWidget>("tabBuchen"); }
    vb::FlexGrid* gitter(const char* name) const { return kind<vb::FlexGrid>(name); }
    // Reads the row over a connection of its own and not the global, so a match shows that an
    // option was really written to the database.
    QString einstellungen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT Einstellungen FROM Firmenstammdaten WHERE ID = 1")).toString();
    }
    // Returns the first row whose column 0 equals the text exactly, or -1. Row 0 is left out as
    // the heading, which is why callers assert a result above 0 before reading cells.
    int zeileMit(vb::FlexGrid* g, const QString& text) const
    {
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, 0) == text)
                return i;
        return -1;
    }
    std::unique_ptr<frmBuchungsbeleg> fenster;
};

TEST_F(frmBuchungsbelegTest, OhneMaskeStartetMitDemBeispiel)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The rows have to be gone, not merely blank: with blank rows the window starts on
        // optBuchungsformular, as the next test shows.
        db.ausfuehren(QStringLiteral("DELETE FROM Buchungsgrundlage WHERE ID <= 92"));
    }
    frmBuchungsbeleg& f = oeffnen();
    EXPECT_TRUE(kind<QRadioButton>("optOrvBeispiel")->isChecked());
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(2, 1), U("Überstunden und Mehrarbeit"));
    EXPECT_EQ(gitter("fgrLA")->TextMatrix(1, 1), U("6610"));
    // Tabs 1 to 3 are the voucher tabs; without a mask there is nothing to build them from, and
    // they stay locked.
    for (int t = 1; t <= 3; ++t)
        EXPECT_FALSE(tab()->isTabEnabled(t)) << t;
    // isHidden() asks for the control's own state. isVisible() would also be false just because
    // the control sits on a tab page that is not in front.
    EXPECT_FALSE(kind<QCheckBox>("chkKostenstellen")->isHidden());
    EXPECT_TRUE(f.Hilfebox()->toPlainText().startsWith(U("Klicken Sie auf 'Ihr Buchungsformular'")));
}

TEST_F(frmBuchungsbelegTest, BeispielUebernehmenUndBelegBerechnen)
{
    {
        // The special payments and the union dues of a sample month: the example assigns them all.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("UPDATE Lohnkonten SET UZ = 50, \"Urlaubsentschädigung\" = 30, Gewerkschaft = 10"));
    }
    frmBuchungsbeleg& f = oeffnen();
    EXPECT_TRUE(kind<QRadioButton>("optBuchungsformular")->isChecked());  // the empty rows count as a mask
    kind<QTabWidget>("tabLA")->setCurrentIndex(2);
    // The answer is queued before the click, because the question appears and is answered while
    // click() is still running.
    m_meldungen->antworte(vb::vbOK);
    kind<QPushButton>("cmdOrvBeispieleÜbernehmen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(Buchungsmaske::BeispielFrage()));
    // Switching back to the own form shows that the example's lines were copied into the mask and
    // not only displayed.
    kind<QRadioButton>("optBuchungsformular")->click();
    EXPECT_EQ(gitter("fgrLohnarten")->TextMatrix(1, 1), U("Löhne und Gehälter"));

    // Drops the question about the example, so that only messages caused by the tab change are
    // counted.
    m_meldungen->leeren();
    tab()->setCurrentIndex(1);
    // Every number of the month has its line: no message.
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->meldungen()[0].text.toStdString();
    vb::FlexGrid* g = gitter("fgrBuchen");
    // The expected amount is 2000 + 50 UZ + 100 WR + 30 holiday compensation = 2180. Column 2
    // carries the debit side and column 3 the credit side, where the union dues and the net pay
    // stand.
    const int gehalt = zeileMit(g, U("Löhne und Gehälter"));
    ASSERT_GT(gehalt, 0);
    EXPECT_EQ(g->TextMatrix(gehalt, 2), U("2.180,00"));  // salary, UZ, WR and the holiday compensation
    const int gewerkschaft = zeileMit(g, U("Verbindl. Gewerksch."));
    ASSERT_GT(gewerkschaft, 0);
    EXPECT_EQ(g->TextMatrix(gewerkschaft, 1), U("3680"));
    EXPECT_EQ(g->TextMatrix(gewerkschaft, 3), U("10,00"));
    const int netto = zeileMit(g, U("N E T T O"));
    ASSERT_GT(netto, 0);
    EXPECT_EQ(g->TextMatrix(netto, 1), U("3670"));
    EXPECT_EQ(g->TextMatrix(netto, 3), U("1.970,00"));  // 2180 gross - 200 wage tax - 10 union dues
    EXPECT_EQ(g->TextMatrix(netto, 4), U("11000"));
    EXPECT_EQ(g->RowData(netto).toInt(), 1);
    EXPECT_GT(zeileMit(g, U("Lohnabhängige Abgaben:")), 0);
    const int db = zeileMit(g, U("DB"));
    ASSERT_GT(db, 0);
    EXPECT_EQ(g->TextMatrix(db, 1), U("6610"));
    EXPECT_EQ(g->TextMatrix(db, 2), U("90,00"));  // 4.5 % of 2000, above the allowance limit
    EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), U("Summen:"));
    // The voucher is kept only after a successful computation; the database failure test checks
    // the opposite case.
    EXPECT_TRUE(f.Beleg().has_value());
    EXPECT_EQ(kind<OrvTextBox>("txtDateiname")->txtText(), U("Buchen201003_007.Txt"));
    EXPECT_TRUE(kind<QPushButton>("cmdBuchen")->isEnabled());
    EXPECT_TRUE(kind<QWidget>("fra")->isVisible());
    EXPECT_EQ(f.Hilfebox()->toPlainText(), frmBuchungsbeleg::HinweisNummer(15));
}

TEST_F(frmBuchungsbelegTest, NichtZugeordneteLohnartenMitIhremNamen)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Two mask lines take 100 and 210. What the month holds besides stays unassigned: 115 from
        // the WR amount, 200 from the wage tax and 204 from the union dues set below. One message
        // lists all three in ascending order with their names.
        db.ausfuehren(U("UPDATE Buchungsgrundlage SET Buchungstext = 'Gehälter', Kontonummer = 6000, SollHaben = 'S', "
                        "Lohnarten = '100' WHERE ID = 1"));
        db.ausfuehren(U("UPDATE Buchungsgrundlage SET Buchungstext = 'Netto', Kontonummer = 3670, SollHaben = 'H', "
                        "Lohnarten = '210' WHERE ID = 2"));
        db.ausfuehren(U("UPDATE Lohnkonten SET Gewerkschaft = 10"));
    }
    oeffnen();
    m_meldungen->leeren();
    tab()->setCurrentIndex(1);
    // Stops here if the count differs, since the next line reads the first message by index.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Folgende Lohnarten haben Sie nicht zugeordnet: 115 Weihnachtsremunerationen, "
                                                   "200 Lohnsteuer lfd. Bezug, 204 Gewerkschaftsbeiträge"));
}

TEST_F(frmBuchungsbelegTest, GetrennteBelegeSchaltenReiterUndWerdenGespeichert)
{
    oeffnen();
    tab()->setCurrentIndex(4);
    orvtest::Sperrbeobachter s;
    // Takes the current counts as the starting point after the window is open, so that the figures
    // below belong to the one click: a single lock taken and the same one given back.
    s.merken();
    kind<QCheckBox>("chkZweiterBuchungsbeleg")->click();
    EXPECT_FALSE(tab()->isTabEnabled(1));
    EXPECT_TRUE(tab()->isTabEnabled(2));
    EXPECT_FALSE(tab()->isTabEnabled(3));
    EXPECT_FALSE(kind<QCheckBox>("chkArbeiter")->isHidden());
    EXPECT_EQ(einstellungen().at(35), u'1');
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    // The second click must undo everything: all three voucher tabs open again and the stored
    // position returns to 0.
    kind<QCheckBox>("chkZweiterBuchungsbeleg")->click();
    for (int t = 1; t <= 3; ++t)
        EXPECT_TRUE(tab()->isTabEnabled(t)) << t;
    EXPECT_EQ(einstellungen().at(35), u'0');
}

TEST_F(frmBuchungsbelegTest, KostenstellenOptionenSchliessenEinanderAus)
{
    // Both options that exclude each other are switched on, in memory only. Index 68 wins at
    // opening, so chkKostenstellenGesamt is checked and chkKostenstellen is not.
    gFirmenEinstellungen[1][65] = u'1';
    gFirmenEinstellungen[1][68] = u'1';
    oeffnen();
    auto* gesamt = kind<QCheckBox>("chkKostenstellenGesamt");
    auto* eine = kind<QCheckBox>("chkKostenstellen");
    EXPECT_TRUE(gesamt->isChecked());
    EXPECT_FALSE(eine->isChecked());
    tab()->setCurrentIndex(4);
    eine->click();
    EXPECT_TRUE(eine->isChecked());
    EXPECT_FALSE(gesamt->isChecked());
    EXPECT_FALSE(kind<OrvTextBox>("txtKostenstelle")->isHidden());
    // The row still held 0 at index 65 before the click, so the 1 found here comes from storing
    // the option, not from the setup.
    EXPECT_EQ(einstellungen().at(65), u'1');
    EXPECT_EQ(einstellungen().at(68), u'0');
}

TEST_F(frmBuchungsbelegTest, EinstellungOhneSperreZeigtDieMeldungUndBleibt)
{
    oeffnen();
    tab()->setCurrentIndex(4);
    // The refusal is a static switch that would reach beyond this test. It is lifted right after
    // the click and before the checks.
    orvtest::Sperrbeobachter::verweigern(true);
    m_meldungen->antworte(vb::vbOK);
    kind<QCheckBox>("chkZweiterBuchungsbeleg")->click();
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_TRUE(m_meldungen->enthaelt(U("von einem anderen Gerät")));
    // The check box falls back to its old state, so the display and the unchanged row agree.
    EXPECT_FALSE(kind<QCheckBox>("chkZweiterBuchungsbeleg")->isChecked());
    EXPECT_EQ(einstellungen().at(35), u'0');
}

TEST_F(frmBuchungsbelegTest, KostenstellenKontenBeimVerlassenGeprueftUndGespeichert)
{
    // Switches on chkKostenstellenGesamt, the option the cost-centre accounts are checked and
    // stored under in this test.
    gFirmenEinstellungen[1][68] = u'1';
    oeffnen();
    tab()->setCurrentIndex(4);
    auto* konto2 = kind<OrvTextBox>("txtKontonummerKostenstellen2");
    konto2->setText(U("4000"));
    m_meldungen->antworte(vb::vbOK);
    // Leaving tab 4 triggers the check. Account 4000 has no tax rate beside it, so the message
    // comes up and the tab returns to 4.
    tab()->setCurrentIndex(1);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben ein Konto ohne dazugehörigen Steuersatz erfasst!")));
    EXPECT_EQ(tab()->currentIndex(), 4);
    // The window does not close either.
    m_meldungen->antworte(vb::vbOK);
    EXPECT_FALSE(fenster->close());
    m_meldungen->leeren();
    // The rate completes the pair, and the same tab change now passes and stores the accounts.
    kind<OrvTextBox>("txtSteuersatzKostenstellen2")->setText(U("20"));
    tab()->setCurrentIndex(0);
    // Five pairs are stored, each as account, plus sign, rate and a closing hash. Only the second
    // is filled, "4000+20#"; an empty pair is "+#".
    EXPECT_EQ(Buchungsvorgaben::KostenstellenTextLesen(), U("+#4000+20#+#+#+#"));
    EXPECT_TRUE(fenster->close());
}

// The voucher pages hide the defaults' page. "Alle DN" chosen while an account of the cost-centre
// pairs refuses its text: the box names it, and its page stays in front with the field in view and
// the focus in it, its text not selected, so that the clerk's next key goes behind it.
TEST_F(frmBuchungsbelegTest, AlleDNMitVerweigertemKontoZeigtDasKonto)
{
    gFirmenEinstellungen[1][68] = u'1';
    oeffnen();
    QTabWidget* reiter = tab();
    reiter->setCurrentIndex(4);
    // Lets the page be shown and laid out first, since the mouse click below goes to a position on
    // the screen.
    QApplication::processEvents();
    auto* konto = kind<OrvTextBox>("txtKontonummerKostenstellen2");
    QTest::mouseClick(konto->Text1(), Qt::LeftButton);
    // Typed key by key with a letter O among the zeros: the field displays the text but does not
    // accept it, which is the state the test needs.
    QTest::keyClicks(konto->Text1(), U("4O00"));
    ASSERT_FALSE(Feldwert::Angenommen(konto));
    m_meldungen->leeren();
    // The click goes to the tab itself instead of calling setCurrentIndex(), so focus and page
    // change happen as they do for a clerk.
    QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("nimmt \"4O00\" nicht an"))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(reiter->currentIndex(), 4);
    EXPECT_TRUE(konto->Text1()->isVisible()) << "the field in view";
    EXPECT_EQ(QApplication::focusWidget(), konto->Text1());
    EXPECT_FALSE(konto->Text1()->hasSelectedText());
    // The key lands behind the text and gives "4O004". Had the text been selected, the key would
    // have replaced it and left "4".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(konto->Text1()->angezeigterText(), U("4O004"));
    m_meldungen->leeren();
}

TEST_F(frmBuchungsbelegTest, DateinameUndHinweis)
{
    oeffnen();
    tab()->setCurrentIndex(2);
    // A box of the voucher's computation gives the activation back first.
    QApplication::processEvents();
    m_meldungen->leeren();
    auto* name = kind<OrvTextBox>("txtDateiname");
    EXPECT_EQ(name->txtText(), U("Angestellte201003_007.Txt"));
    // The button follows the name while it is being typed: "A.tx" locks it and "A.csv" releases
    // it. The hint about the permitted endings comes only when the focus leaves the field.
    name->setText(U("A.tx"));
    EXPECT_FALSE(kind<QPushButton>("cmdBuchen")->isEnabled());
    name->setText(U("A.csv"));
    EXPECT_TRUE(kind<QPushButton>("cmdBuchen")->isEnabled());
    name->Text1()->setFocus();
    m_meldungen->antworte(vb::vbOK);
    // Moving the focus to another field is what brings up the hint, so its answer has to be queued
    // before.
    kind<OrvTextBox>("txtBetrieb")->Text1()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Hinweis: Der Dateiname muss mit .txt oder .asc enden")));
}

TEST_F(frmBuchungsbelegTest, DatenbankfehlerLaesstDieGitterLeer)
{
    oeffnen();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Dropped only after opening, so that the window starts normally and the failure occurs
        // while the voucher is read on the tab change.
        db.ausfuehren(QStringLiteral("DROP TABLE Lohnkonten"));
    }
    m_meldungen->antworte(vb::vbOK);
    tab()->setCurrentIndex(1);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Folgender Fehler ist aufgetreten:")));
    // At most the heading row may remain, and no voucher from a half-finished computation.
    EXPECT_LE(gitter("fgrBuchen")->Rows(), 1);
    EXPECT_FALSE(fenster->Beleg().has_value());
}

// In the main window's area (1024 x 720 leaves about 1000 x 600 for a window) every button of the
// voucher tab and of the options lies inside the window. ORV_BILD=<file> saves a picture of each.
TEST_F(frmBuchungsbelegTest, KnoepfeImHauptfensterformatErreichbar)
{
    oeffnen();
    fenster->resize(1000, 600);
    for (int reiter : {1, 4}) {
        tab()->setCurrentIndex(reiter);
        m_meldungen->leeren();
        QApplication::processEvents();
        for (QPushButton* k : fenster->findChildren<QPushButton*>()) {
            if (!k->isVisible())
                continue;
            // The button's corner is translated into window coordinates, because its own position
            // is relative to the frame or page it lies in.
            const QRect r(k->mapTo(fenster.get(), QPoint(0, 0)), k->size());
            EXPECT_TRUE(fenster->rect().contains(r)) << k->objectName().toStdString() << " on tab " << reiter;
        }
        // The voucher grid shares the frame's place and shows on the voucher tabs only.
        EXPECT_EQ(gitter("fgrBuchen")->isHidden(), reiter == 4);
        // The tab number and ".png" are appended to the value: "bild" gives bild1.png and
        // bild4.png.
        if (qEnvironmentVariableIsSet("ORV_BILD"))
            fenster->grab().save(qEnvironmentVariable("ORV_BILD") + QString::number(reiter) + QStringLiteral(".png"));
    }
}

} // namespace
