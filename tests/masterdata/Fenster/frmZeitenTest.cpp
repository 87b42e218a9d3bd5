// The times window through its controls, as a user works with it: choosing an employee, entering,
// correcting and deleting lines, the take-over of another employee's month, the entitlement tab
// and the firm-wide options, on a fresh folder with a copied sample employee.
#include "OrvTest.h"
#include "Dateien.h"
#include "Sperrbeobachter.h"
#include "Zeitenfenster.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "masterdata/Ansprueche.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/ZeitenUebersichten.h"
#include "masterdata/Fenster/frmZeiten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/Zeitenerfassung.h"
#include "masterdata/Zeitenvorgaben.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "platform/FlexGrid.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/MsgBox.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Filled by position in SetUp, so the order of the fields counts. What a test does not need is
// left to the defaults, as with employee 14, who gives number, name and entry and an empty leaving
// date.
struct Dienstnehmer {
    int nummer;
    QString zuname;
    QDate eintritt;
    QDate austritt;          // null: none
    // '0' is an ordinary employee here; '5' is the kind the window refuses as a pensioner.
    char art = '0';          // position 20 of the option text
    // Sets the bases of both overtime and additional hours to 150, otherwise both are 0. With them
    // the window's info label stays empty.
    bool ueberstunden = false;
    QString vorschlaege{};
    bool zweiteBeschaeftigung = false;  // a first one from January to March, the second from June
};

// Each of the five employees stands for one situation: 12 is the ordinary one with overtime bases,
// 13 a pensioner, 14 enters in April 2010, 15 has two employments, and 16 is the source of the
// take-over. The window opens on March 2010 unless a test changes the globals first.
class frmZeitenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::Zeitenordner(arbeitsverzeichnis());
        // The window takes its year and month from these globals when it is built, so a test that
        // needs another month sets them before oeffnen.
        gAbrechnungsjahr = 2010;
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        anlegen({12, QStringLiteral("Huber"), QDate(2005, 3, 15), {}, '0', true, QStringLiteral("05")});
        anlegen({13, QStringLiteral("Pensionist"), QDate(2005, 1, 1), {}, '5'});
        anlegen({14, QStringLiteral("April"), QDate(2010, 4, 1), {}});
        anlegen({15, QStringLiteral("Zweimal"), QDate(2010, 1, 1), {}, '0', false, {}, true});
        anlegen({16, QStringLiteral("Quelle"), QDate(2005, 1, 1), {}});
        // Comes after the last insert, so that the data read here include all five employees.
        laden();
    }
    void TearDown() override
    {
        // The window is destroyed before its hooks are cleared and before the base class takes
        // down the folder it works on.
        m_f.reset();
        frmZeiten::UebersichtenSetzen({});
        OrvTest::TearDown();
    }

    // A copy of sample employee 9900 under an ordinary number of firm 1.
    void anlegen(const Dienstnehmer& d)
    {
        ASSERT_TRUE(orvtest::ZeitendienstnehmerEinfuegen(
            d.nummer, d.zuname, d.eintritt, d.austritt, d.art,
            [&d](StammdatenZeile& z, StammdatenListen::UnterbrechungenEingabe& u) {
                z.BasisUeberstunden = d.ueberstunden ? 150 : 0;
                z.BasisMehrarbeit = d.ueberstunden ? 150 : 0;
                z.SonstigeUeberstunden = 0;
                z.VorschlaegeLohnarten = d.vorschlaege;
                // Makes two employments out of one: the first, from 1 January to 31 March, goes
                // into the table of interruptions, and the entry on 1 June begins the second. The
                // window then shows employment 2 with 1 June 2010 as its entry date.
                if (d.zweiteBeschaeftigung) {
                    u.neu = false;
                    u.raster = {{1, QDate(2010, 1, 1), QDate(2010, 3, 31), QStringLiteral("J"), QString()}};
                    u.eintritt = QDate(2010, 6, 1);
                    u.beschaeftigungNummer = 1;
                    u.wiedereintritt = true;
                }
            }));
    }

    void laden()
    {
        Datenbank db(gVerbindungOrdnerDB);
        orvtest::OrdnerdatenLaden(db, 3);
    }

    // The pointer returned is the one m_f owns and ends with it. Tests that open several windows
    // in a loop reset m_f at the end of each round, so that two never stand side by side.
    frmZeiten* oeffnen()
    {
        m_f = std::make_unique<frmZeiten>();
        // Closing must not delete the window, as m_f does that; one test still reads values after
        // close().
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        // Without an active window the application has no focus widget, and every check through
        // fokusName would fail. So the helper waits until the window is active, not merely
        // visible.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        QApplication::processEvents();
        return m_f.get();
    }

    template <typename T = OrvTextBox>
    T* c(const char* name) const
    {
        // Gives null when the name exists with another class, so the template type has to fit the
        // control; the failure names it.
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* grid(const char* name) const { return c<vb::FlexGrid>(name); }
    // The events are worked off before returning, so the window's own reaction is included: after
    // a refused value or a closed field the focus may stand elsewhere than asked for. Tests check
    // fokusName where that matters.
    void fokus(const char* name)
    {
        c<QWidget>(name)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = c(name);
        // Adds to what the field holds. A caller that wants to replace the text marks it with
        // selectAll first.
        QTest::keyClicks(f->Text1(), text);
    }
    void taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Goes to the focus of the moment, not to a named field, so a step before it that lands
        // elsewhere changes what the key does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
        QApplication::processEvents();
    }
    QString fokusName() const
    {
        QWidget* w = QApplication::focusWidget();
        // The focus lies in the edit inside a text box, which as a rule is not what a test wants
        // to name. The walk goes upwards to the first text box, grid or widget with a name.
        while (w && !qobject_cast<OrvTextBox*>(w) && !qobject_cast<vb::FlexGrid*>(w) && w->objectName().isEmpty())
            w = w->parentWidget();
        // The inner edit may carry a name of its own and stop the walk too early; then its text
        // box is taken instead.
        if (w && w->parentWidget() && qobject_cast<OrvTextBox*>(w->parentWidget()))
            w = w->parentWidget();
        // Empty when nothing has the focus, so a comparison fails with a readable text and does
        // not crash.
        return w ? w->objectName() : QString();
    }

    // The employee whose number is typed into the employee field (entered by a click, which
    // starts anew where an employee is loaded), taken by Enter.
    void waehlen(const QString& nummer)
    {
        // A click instead of fokus(), because the window treats the click into this field as the
        // wish for another employee.
        QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
        QApplication::processEvents();
        tippen("txtDNNummer", nummer);
        taste(Qt::Key_Return);
    }
    // One line typed and completed with `antwort`.
    void zeile(const QString& von, const QString& bis, const QString& lohnart, const QString& menge,
               const QString& antwort = QStringLiteral("T"))
    {
        // Does not enter the field anew where it already has the focus, as after a line answered
        // with "T".
        if (fokusName() != QLatin1String("txtVonTag"))
            fokus("txtVonTag");
        c("txtVonTag")->Text1()->selectAll();
        tippen("txtVonTag", von);
        taste(Qt::Key_Tab);
        c("txtBisTag")->Text1()->selectAll();
        // An empty `bis` types nothing; the window then takes the first day as the last.
        tippen("txtBisTag", bis);
        taste(Qt::Key_Tab);
        c("txtLohnart")->Text1()->selectAll();
        tippen("txtLohnart", lohnart);
        taste(Qt::Key_Return);
        tippen("txtMenge", menge);
        taste(Qt::Key_Tab);
        // With cost units switched on, one more field lies between quantity and answer, and it is
        // passed empty.
        if (c("txtKostenträger")->isVisible())
            taste(Qt::Key_Tab);
        // If a value was refused on the way, the line ends here, before the answer could go into
        // the wrong field. The caller runs on, with the failure recorded.
        ASSERT_EQ(fokusName(), QStringLiteral("txtSpeichern"));
        // The field already proposes the last answer, which has to be replaced and not added to.
        c("txtSpeichern")->Text1()->selectAll();
        tippen("txtSpeichern", antwort);
        taste(Qt::Key_Return);
    }
    // Reads the database, not the grid, so that a test sees what was really stored. Employee 15 is
    // read with employment 2, all others with 1.
    std::vector<Zeitenerfassung::Zeile> gespeichert(int dn, int monat = 3)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return Zeitenerfassung::MonatEinlesen(db, dn, dn == 15 ? 2 : 1, 2010, monat);
    }
    // Counts the lines of all employees and months, so a line stored under a wrong month or number
    // is noticed too.
    int anzahlZeiten()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\"")).toInt();
    }

    std::unique_ptr<frmZeiten> m_f;
};

} // namespace

TEST_F(frmZeitenTest, OeffnetMitTitelMonatUndDerListe)
{
    frmZeiten* f = oeffnen();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zeiten und Ansprüche im Jahr 2010 erfassen"));
    EXPECT_EQ(c("txtMonat")->txtText(), QStringLiteral("03"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
    auto* tab = c<QTabWidget>("tabZeiten");
    // The page of the single employee stays closed until one is loaded.
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_FALSE(tab->isTabVisible(5)) << "ohne Schnittstelle";
    // The field is hidden because the firm's options do not switch the cost units on in this
    // folder.
    EXPECT_FALSE(c("txtKostenträger")->isVisible()) << "ohne Kostenträger";
    EXPECT_GE(grid("fgrDN")->Rows(), 6) << "je Beschäftigung eine Zeile";
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().startsWith(QStringLiteral("Dienstnehmer bitte mit der")));
}

TEST_F(frmZeitenTest, ZeileErfassenUndLesen)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonTag"));
    // The field shows the number filled up to four digits, followed by the name.
    EXPECT_EQ(c("txtDNNummer")->txtText(), QStringLiteral("0012 Huber Max"));
    EXPECT_TRUE(c<QTabWidget>("tabZeiten")->isTabEnabled(1));
    EXPECT_EQ(c<QLabel>("lblInfo")->text(), QString()) << "mit Überstunden- und Mehrarbeitsbasis";
    zeile(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("60"), QStringLiteral("24"));
    // Two things at once: the last day is left empty, and the quantity has a decimal comma and one
    // decimal. It is stored as 3.5 and shown as "3,50".
    zeile(QStringLiteral("5"), QString(), QStringLiteral("62"), QStringLiteral("3,5"));
    const auto z = gespeichert(12);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].lohnart, 60);
    EXPECT_EQ(z[0].vonTag, 2);
    EXPECT_EQ(z[0].bisTag, 4);
    EXPECT_EQ(z[0].menge, 24);
    // 0 means the line counts for the payroll and shows as "J" in column 7; 1 would mean recorded
    // only, shown as "N".
    EXPECT_EQ(z[0].abrechnung, 0);
    EXPECT_EQ(z[1].bisTag, 5) << "leerer bis-Tag wird der von-Tag";
    EXPECT_EQ(z[1].menge, 3.5);
    auto* g = grid("fgrEingabe");
    // The heading and the two lines.
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("62"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("ÜbStd. 50%"));
    EXPECT_EQ(g->TextMatrix(2, 5), QStringLiteral("3,50"));
    EXPECT_EQ(g->TextMatrix(2, 7), QStringLiteral("J"));
}

// The help pane says what is true now: the reason "Menge" refused its text leaves the pane once the
// quantity is mended and taken.
TEST_F(frmZeitenTest, BehobeneMengeNimmtIhrenGrundAusDemHinweis)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    fokus("txtVonTag");
    c("txtVonTag")->Text1()->selectAll();
    tippen("txtVonTag", QStringLiteral("2"));
    taste(Qt::Key_Tab);
    c("txtBisTag")->Text1()->selectAll();
    tippen("txtBisTag", QStringLiteral("4"));
    taste(Qt::Key_Tab);
    c("txtLohnart")->Text1()->selectAll();
    tippen("txtLohnart", QStringLiteral("60"));
    taste(Qt::Key_Return);
    ASSERT_EQ(fokusName(), QStringLiteral("txtMenge"));
    // Reads the pane at each call, since its text changes between the checks.
    const auto hinweis = [this] { return c<QTextEdit>("txtKommentar")->toPlainText(); };
    // The middle character is the letter O, not a zero, so the field refuses it while it is being
    // typed.
    tippen("txtMenge", QStringLiteral("2O4"));
    EXPECT_TRUE(hinweis().contains(QStringLiteral("gehört nicht"))) << hinweis().toStdString();
    taste(Qt::Key_Tab);
    // A refusal does not hold the clerk in the field; it stays marked on the field and is looked
    // at again when something is to be stored.
    EXPECT_NE(fokusName(), QStringLiteral("txtMenge")) << "refused, and the focus goes on";
    EXPECT_TRUE(c("txtMenge")->TasteVerweigert());
    fokus("txtMenge");
    c("txtMenge")->Text1()->selectAll();
    // The new text replaces the refused one as a whole, which ends the refusal; leaving the field
    // then takes the quantity.
    tippen("txtMenge", QStringLiteral("24"));
    taste(Qt::Key_Tab);
    EXPECT_NE(fokusName(), QStringLiteral("txtMenge"));
    EXPECT_FALSE(hinweis().contains(QStringLiteral("gehört nicht"))) << hinweis().toStdString();
}

TEST_F(frmZeitenTest, PensionistWirdAbgelehnt)
{
    oeffnen();
    // The answer is laid ready beforehand, because the box opens and is answered inside the key
    // press of waehlen.
    m_meldungen->antworte(vb::vbOK);
    waehlen(QStringLiteral("13"));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Zeiten für Pensionisten können nicht erfaßt werden!")));
    EXPECT_EQ(c("txtDNNummer")->txtText(), QString());
    // 0 stands for no employee loaded. The refused number must not stay behind in the field or in
    // the window's state.
    EXPECT_EQ(m_f->mDNNummer, 0);
}

TEST_F(frmZeitenTest, EintrittImAprilErstAbApril)
{
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    waehlen(QStringLiteral("14"));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Der Dienstnehmer ist in einem späteren Monat eingetreten")));
    EXPECT_EQ(m_f->mDNNummer, 0);
    // The month is typed here and taken when waehlen clicks into the employee field and so leaves
    // it. With April as the month, the same employee 14 who was refused for March is loaded.
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("4"));
    waehlen(QStringLiteral("14"));
    EXPECT_EQ(m_f->mDNNummer, 14);
    EXPECT_EQ(m_f->mMonat, 4);
}

TEST_F(frmZeitenTest, ZweiteBeschaeftigungAusDerZweitenZeile)
{
    // Set before opening: in June the second employment, which begins on 1 June, has already
    // started.
    gAbrechnungsmonat = 6;
    oeffnen();
    fokus("txtDNNummer");
    // The beginning of the name narrows the list down to employee 15. The three rows are the
    // heading and his two employments.
    tippen("txtDNNummer", QStringLiteral("ZWEI"));
    auto* dn = grid("fgrDN");
    ASSERT_EQ(dn->Rows(), 3) << "zwei Beschäftigungen, zwei Zeilen";
    // The arrow key moves the choice in the list from row 1 to row 2 although the focus is in the
    // text field; Enter then takes the row, not the typed text.
    taste(Qt::Key_Down);
    EXPECT_EQ(dn->Row(), 2);
    taste(Qt::Key_Return);
    EXPECT_EQ(m_f->mDNNummer, 15);
    EXPECT_EQ(m_f->mBeschaeftigungNummer, 2);
    EXPECT_EQ(m_f->mEintrittsdatum, QDate(2010, 6, 1));
}

TEST_F(frmZeitenTest, HochInDerErstenZeileZumMonatEscImDNFeldNichts)
{
    oeffnen();
    fokus("txtDNNummer");
    // The first row of the list is chosen, so there is nothing above it and the key leads to the
    // field above, the month.
    taste(Qt::Key_Up);
    EXPECT_EQ(fokusName(), QStringLiteral("txtMonat"));
    fokus("txtDNNummer");
    // With no line begun there is nothing to cancel. Esc must neither move the focus nor close the
    // window.
    taste(Qt::Key_Escape);
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
    EXPECT_TRUE(m_f->isVisible());
}

TEST_F(frmZeitenTest, EscBeimEingebenVerwirftDieZeile)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    tippen("txtVonTag", QStringLiteral("3"));
    taste(Qt::Key_Tab);
    // Esc drops the employee together with the begun line: number 0, empty days, and nothing in
    // the table.
    taste(Qt::Key_Escape);
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
    EXPECT_EQ(m_f->mDNNummer, 0);
    EXPECT_EQ(c("txtVonTag")->txtText(), QString());
    EXPECT_EQ(anzahlZeiten(), 0);
}

TEST_F(frmZeitenTest, Lohnart68MitTabBleibtImFeld)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    tippen("txtVonTag", QStringLiteral("1"));
    // The first Tab goes to the last day, which stays empty, the second to the wage type.
    taste(Qt::Key_Tab);
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), QStringLiteral("txtLohnart"));
    // Wage type 68 cannot be entered here: the field keeps the focus and no box appears. Wage type
    // 73, typed over it, is taken and shows its name.
    tippen("txtLohnart", QStringLiteral("68"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), QStringLiteral("txtLohnart"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << "ohne Meldung";
    c("txtLohnart")->Text1()->selectAll();
    tippen("txtLohnart", QStringLiteral("73"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), QStringLiteral("txtMenge"));
    EXPECT_EQ(c("txtBezeichnungLohnart")->txtText(), QStringLiteral("Urlaub"));
}

TEST_F(frmZeitenTest, AntwortenJLTundN)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    // "L" stores the line and stays with the same days, so that another wage type can be entered
    // for them.
    zeile(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("8"), QStringLiteral("L"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtLohnart")) << "L: noch eine Lohnart, die Tage bleiben";
    EXPECT_EQ(c("txtVonTag")->txtText(), QStringLiteral("2"));
    tippen("txtLohnart", QStringLiteral("61"));
    taste(Qt::Key_Return);
    tippen("txtMenge", QStringLiteral("1"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(c("txtSpeichern")->txtText(), QStringLiteral("L")) << "die letzte Antwort ist der Vorschlag";
    c("txtSpeichern")->Text1()->selectAll();
    // A small letter is accepted as well as a capital one.
    tippen("txtSpeichern", QStringLiteral("t"));
    taste(Qt::Key_Return);
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonTag"));
    EXPECT_EQ(c("txtVonTag")->txtText(), QString()) << "T leert die Tage";
    zeile(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("60"), QStringLiteral("5"), QStringLiteral("N"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonTag"));
    // Two lines are stored so far, the one answered with "L" and the one answered with "t"; the
    // third was typed in full and dropped by "N".
    EXPECT_EQ(gespeichert(12).size(), 2u) << "N verwirft die Zeile";
    zeile(QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("60"), QStringLiteral("6"), QStringLiteral("J"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer")) << "J: der nächste Dienstnehmer";
    EXPECT_EQ(m_f->mDNNummer, 0);
    EXPECT_EQ(gespeichert(12).size(), 3u);
}

TEST_F(frmZeitenTest, KorrekturBehaeltIhreID)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    zeile(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("8"));
    zeile(QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("60"), QStringLiteral("7"));
    // The id is kept from before the correction, to show later that the line was changed in place
    // and not deleted and stored anew.
    const int id = gespeichert(12)[0].id;
    auto* g = grid("fgrEingabe");
    // The row is set before the signal, because the window loads the line of the chosen row. The
    // signal is sent directly and stands for the double click.
    g->setRow(1);
    emit g->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonTag"));
    EXPECT_EQ(c("txtMenge")->txtText(), QStringLiteral("8,00"));
    // Holds the grid row under correction; 0 means that a new line is being entered.
    EXPECT_EQ(m_f->mKorrekturZeile, 1);
    // Without the tick the line is recorded but left out of the payroll; it is stored with 1 and
    // shown as "N".
    c<QCheckBox>("chkÜbernehmen")->setChecked(false);
    // Three Tabs pass the first day, the last day and the wage type, unchanged, on the way to the
    // quantity.
    taste(Qt::Key_Tab);
    taste(Qt::Key_Tab);
    taste(Qt::Key_Tab);
    c("txtMenge")->Text1()->selectAll();
    tippen("txtMenge", QStringLiteral("9"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), QStringLiteral("txtSpeichern"));
    // Enter takes the answer already proposed in the field, without typing one.
    taste(Qt::Key_Return);
    const auto z = gespeichert(12);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].id, id);
    EXPECT_EQ(z[0].menge, 9);
    EXPECT_EQ(z[0].abrechnung, 1) << "N: nur aufgezeichnet";
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("N"));
    EXPECT_EQ(g->Rows(), 3) << "die Zeile bleibt, keine neue";
    EXPECT_EQ(m_f->mKorrekturZeile, 0);
    EXPECT_FALSE(c<QCheckBox>("chkÜbernehmen")->isChecked()) << "das Häkchen bleibt für die nächste Zeile";
    // The payroll's sum leaves the recorded-only line out.
    Datenbank db(gVerbindungOrdnerDB);
    const auto summen = Zeitenerfassung::MonatssummenFuerAbrechnung(db, 12, 1, 2010, 3);
    // Both lines have wage type 60, so they give one sum. It is 7 and not 16: the corrected line
    // with its 9 units is recorded only.
    ASSERT_EQ(summen.size(), 1u);
    EXPECT_EQ(summen[0].second, 7);
}

TEST_F(frmZeitenTest, KorrekturMitNLaesstDieZeileUnveraendert)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    zeile(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("8"));
    auto* g = grid("fgrEingabe");
    g->setRow(1);
    emit g->DblClick();
    QApplication::processEvents();
    // Passes the two days and the wage type; only the quantity is changed.
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Tab);
    c("txtMenge")->Text1()->selectAll();
    tippen("txtMenge", QStringLiteral("1"));
    taste(Qt::Key_Tab);
    c("txtSpeichern")->Text1()->selectAll();
    tippen("txtSpeichern", QStringLiteral("N"));
    taste(Qt::Key_Return);
    // "N" in a correction leads to the employee field, while "N" on a new line leads back to the
    // first day.
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
    // The typed 1 is dropped and the stored 8 remains.
    EXPECT_EQ(gespeichert(12)[0].menge, 8);
}

// A box that fills, empties or greys a day or a line number does nothing while that field stands
// refused: pressed as the clerk presses it, it goes back, one box names the field, and the text stays
// as typed, refused and open. Here, where an employee with a line is chosen as the clerk chooses him.
TEST_F(frmZeitenTest, KaestchenLaesstDenVerweigertenTextStehen)
{
    // One case for a day and one for a line number. The second needs the option that opens the
    // line fields pressed first, named in the last column.
    const struct {
        const char* name;
        const char* kaestchen;
        const char* feld;
        const char* vorher;  // the option that opens the field, or nullptr
    } faelle[] = {
        {"Monatsletzter", "chkTag", "txtVonTag", nullptr},
        {"Zeilenloeschen", "optNichtLöschen", "txtLöschenVonZeile", "optZeilenLöschen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffnen();
        waehlen(QStringLiteral("12"));
        // A stored line is needed, since the deleting of lines is closed for a month without any.
        zeile(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("1"));
        if (fall.vorher) {
            c<QRadioButton>(fall.vorher)->click();
            QApplication::processEvents();
        }
        OrvTextBox* feld = c(fall.feld);
        ASSERT_TRUE(feld->Text1()->isEnabled());
        fokus(fall.feld);
        feld->Text1()->selectAll();
        // A one followed by the letter O: the field refuses the text but keeps showing it.
        tippen(fall.feld, QStringLiteral("1O"));
        ASSERT_FALSE(Feldwert::Angenommen(feld));
        auto* kaestchen = c<QAbstractButton>(fall.kaestchen);
        // The state before the click is kept, since the two boxes need not start alike.
        const bool an = kaestchen->isChecked();
        // Emptied here, so that the count below covers what the click alone brings up.
        m_meldungen->leeren();
        // A mouse click near the left edge hits the box itself; the middle of a wide control could
        // lie beyond its label. At most 8 pixels in, or half the width of a narrower one.
        QTest::mouseClick(kaestchen, Qt::LeftButton, {}, QPoint(std::min(8, kaestchen->width() / 2), kaestchen->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(kaestchen->isChecked(), an) << "the box goes back";
        EXPECT_EQ(feld->Text1()->angezeigterText(), QStringLiteral("1O"));
        EXPECT_FALSE(Feldwert::Angenommen(feld));
        EXPECT_TRUE(feld->Text1()->isEnabled()) << "not greyed";
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"1O\" nicht an: ")));
        m_meldungen->leeren();
        // Closes the window before the next case opens its own on the same folder.
        m_f.reset();
    }
}

// A stored line double-clicked for its correction while the next line's day stands refused: the
// stored line is not loaded over the typed day; one box names the field.
TEST_F(frmZeitenTest, KorrekturzeileUeberVerweigertemTag)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    zeile(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("1"));
    auto* g = grid("fgrEingabe");
    // The heading and one line, so row 1 below is the stored line.
    ASSERT_EQ(g->Rows(), 2);
    OrvTextBox* tag = c("txtVonTag");
    ASSERT_TRUE(tag->Text1()->isEnabled());
    fokus("txtVonTag");
    tag->Text1()->selectAll();
    tippen("txtVonTag", QStringLiteral("1O"));
    ASSERT_FALSE(Feldwert::Angenommen(tag));
    m_meldungen->leeren();
    // Row first, then the signal, as the window loads whichever row is chosen.
    g->setRow(1);
    emit g->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(tag->Text1()->angezeigterText(), QStringLiteral("1O"));
    EXPECT_FALSE(Feldwert::Angenommen(tag));
    // One box and no second one: the refusal is reported once, and the stored line is not loaded
    // afterwards all the same.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"1O\" nicht an: ")));
    m_meldungen->leeren();
    m_f.reset();
}

// A deletion that leaves the month without a line closes the deleting of lines, as it is closed for
// a month without lines, also where the focus stays in the day (the whole month, all records); a
// line left keeps it open.
TEST_F(frmZeitenTest, LoeschenDerLetztenZeileSchliesstDasLoeschen)
{
    // The cases run one after the other on the same folder. Each of the first three deletes all it
    // typed, so the next one starts with an empty month, and the last one may leave a line behind.
    const struct {
        const char* name;
        int zeilen;          // lines typed before
        const char* option;  // the kind of deleting
        const char* zeile;   // the line number deleted (from and to), or nullptr
        bool offen;          // the deleting of lines open afterwards
    } faelle[] = {
        {"GanzerMonat", 1, "optMonatLöschen", nullptr, false},
        {"AlleAufzeichnungen", 1, "optAlleAufzeichnungenLöschen", nullptr, false},
        {"DieEinzigeZeile", 1, "optZeilenLöschen", "1", false},
        {"EineVonZwei", 2, "optZeilenLöschen", "2", true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        oeffnen();
        waehlen(QStringLiteral("12"));
        // The line number serves as day and as quantity too.
        for (int i = 1; i <= fall.zeilen; ++i)
            zeile(QString::number(i), QString::number(i), QStringLiteral("60"), QString::number(i));
        ASSERT_EQ(fokusName(), QStringLiteral("txtVonTag"));
        ASSERT_TRUE(c<QWidget>("fraLöschen")->isEnabled());
        // Chooses the kind of deleting; the button that carries it out opens with it.
        c<QRadioButton>(fall.option)->click();
        QApplication::processEvents();
        if (fall.zeile) {
            // The same number in both fields deletes just this one line.
            for (const char* feld : {"txtLöschenVonZeile", "txtLöschenBisZeile"}) {
                fokus(feld);
                c(feld)->Text1()->selectAll();
                tippen(feld, QString::fromUtf8(fall.zeile));
            }
        }
        ASSERT_TRUE(c<QPushButton>("cmdOKLöschen")->isEnabled());
        m_meldungen->antworte(vb::vbYes);
        c<QPushButton>("cmdOKLöschen")->click();
        QApplication::processEvents();
        // The heading counts as a row. One line typed and deleted leaves 1 row, two lines typed
        // and one deleted leave 2, so in each case the rows equal the number of lines typed.
        ASSERT_EQ(grid("fgrEingabe")->Rows(), fall.zeilen);
        EXPECT_EQ(c<QWidget>("fraLöschen")->isEnabled(), fall.offen);
        EXPECT_FALSE(c<QPushButton>("cmdOKLöschen")->isEnabled());
        // The choice falls back to "do not delete" after each deletion, so that a second press
        // cannot delete again by accident.
        EXPECT_TRUE(c<QRadioButton>("optNichtLöschen")->isChecked());
        EXPECT_EQ(fokusName(), QStringLiteral("txtVonTag"));
        m_meldungen->leeren();
        m_f.reset();
    }
}

TEST_F(frmZeitenTest, ZeilenZweiBisDreiVonFuenfLoeschen)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    // Day and quantity equal the line number, so the quantities left over tell which lines were
    // deleted.
    for (int i = 1; i <= 5; ++i)
        zeile(QString::number(i), QString::number(i), QStringLiteral("60"), QString::number(i));
    auto* g = grid("fgrEingabe");
    ASSERT_EQ(g->Rows(), 6);
    g->setRow(1);
    c<QRadioButton>("optZeilenLöschen")->click();
    QApplication::processEvents();
    EXPECT_EQ(fokusName(), QStringLiteral("txtLöschenVonZeile"));
    // The field may already propose a line number, so its text is marked and replaced.
    c("txtLöschenVonZeile")->Text1()->selectAll();
    tippen("txtLöschenVonZeile", QStringLiteral("2"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), QStringLiteral("txtLöschenBisZeile"));
    c("txtLöschenBisZeile")->Text1()->selectAll();
    tippen("txtLöschenBisZeile", QStringLiteral("3"));
    ASSERT_TRUE(c<QPushButton>("cmdOKLöschen")->isEnabled());
    // The question is answered with yes beforehand, because the click on the button opens it and
    // waits for the answer.
    m_meldungen->antworte(vb::vbYes);
    c<QPushButton>("cmdOKLöschen")->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sind Sie sicher, dass Sie Journalzeilen LÖSCHEN wollen?")));
    const auto z = gespeichert(12);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].menge, 1);
    EXPECT_EQ(z[1].menge, 4);
    EXPECT_EQ(z[2].menge, 5);
    ASSERT_EQ(g->Rows(), 4);
    // The line that was number 5 now has number 3: the numbers run without a gap, which the next
    // deletion by line number relies on.
    EXPECT_EQ(g->TextMatrix(3, 0), QStringLiteral("3")) << "neu nummeriert";
    EXPECT_TRUE(c<QRadioButton>("optNichtLöschen")->isChecked());
}

TEST_F(frmZeitenTest, UebernahmeNimmt60AberNicht70)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::Zeile z;
        z.jahr = 2010;
        z.monat = 3;
        z.betrieb = 1;
        z.dnNummer = 16;
        z.beschaeftigungNummer = 1;
        z.lohnart = 60;
        z.vonTag = z.bisTag = 1;
        z.menge = 8;
        // Stored past the window. The same object is then changed to wage type 70, which also
        // names the year of its entitlement, and stored as a second line of the same day.
        Zeitenerfassung::ZeileSpeichern(db, z);
        z.lohnart = 70;
        z.jahrAnsprueche = 2010;
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    oeffnen();
    waehlen(QStringLiteral("12"));
    fokus("txtZeitenÜbernehmen");
    tippen("txtZeitenÜbernehmen", QStringLiteral("16"));
    // The button opens as soon as the number names an employee to take lines from.
    ASSERT_TRUE(c<QPushButton>("cmdZeitenÜbernehmen")->isEnabled());
    c<QPushButton>("cmdZeitenÜbernehmen")->click();
    QApplication::processEvents();
    const auto z = gespeichert(12);
    // One of the two lines is copied, that of wage type 60. The grid shows it at once, below its
    // heading.
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].lohnart, 60);
    EXPECT_EQ(grid("fgrEingabe")->Rows(), 2);
}

// In a month without lines the take-over's number never opens the deleting of lines, a number of no
// employee as little as one: there is nothing to delete, and a text typed there would be greyed by
// the next step into the day.
TEST_F(frmZeitenTest, OhneZeilenOeffnetKeineUebernahmenummerDasLoeschen)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    // The heading alone, so the month has no line yet.
    ASSERT_EQ(grid("fgrEingabe")->Rows(), 1);
    // A number of no employee, the number of the employee himself, and an empty text. In none of
    // the three may the frame for deleting open.
    for (const char* nummer : {"9000", "12", ""}) {
        SCOPED_TRACE(nummer);
        fokus("txtZeitenÜbernehmen");
        tippen("txtZeitenÜbernehmen", QString::fromUtf8(nummer));
        EXPECT_FALSE(c<QWidget>("fraLöschen")->isEnabled());
    }
}

TEST_F(frmZeitenTest, MonatswechselLiestDieZeilenDesNeuenMonats)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    zeile(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("8"));
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("4"));
    // Leaving the field makes the window take the month. The employee stays loaded, and his lines
    // are read anew for April, where he has none.
    fokus("txtVonTag");
    EXPECT_EQ(m_f->mMonat, 4);
    EXPECT_EQ(m_f->mDNNummer, 12) << "der Dienstnehmer bleibt";
    EXPECT_EQ(grid("fgrEingabe")->Rows(), 1) << "die Zeilen des März sind nicht mehr zu sehen";
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("0"));
    fokus("txtVonTag");
    // Unlike a refused quantity, month 0 brings the focus back to its field, and the window keeps
    // the last good month, 4.
    EXPECT_EQ(fokusName(), QStringLiteral("txtMonat")) << "ein Monat unter 1 wird nicht Fenstermonat";
    EXPECT_EQ(m_f->mMonat, 4);
}

TEST_F(frmZeitenTest, AnspruecheSpeichernUndWiedersehen)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    auto* tab = c<QTabWidget>("tabZeiten");
    // Possible because an employee is loaded; inner tab 5 is the one with the entitlements.
    tab->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(5);
    QApplication::processEvents();
    fokus("txtAnspruchAb");
    tippen("txtAnspruchAb", QStringLiteral("2010"));
    // The year opens the save button; the other fields are still empty at this point.
    EXPECT_TRUE(c<QPushButton>("cmdAnsprücheEinstellungenSpeichern")->isEnabled());
    fokus("txtKrankheit");
    EXPECT_EQ(m_f->HilfeThema(), 1);
    EXPECT_EQ(m_f->HilfeAbschnitt(), 2) << "auf dem Register Ansprüche";
    tippen("txtKrankheit", QStringLiteral("30"));
    fokus("txtUrlaub");
    tippen("txtUrlaub", QStringLiteral("25"));
    c<QRadioButton>("optKalenderjahr")->click();
    c<QPushButton>("cmdAnsprücheEinstellungenSpeichern")->click();
    QApplication::processEvents();
    auto* g = grid("fgrAnsprüche");
    // The heading and the one year stored. Column 1 holds the sickness, column 5 the vacation,
    // both with two decimals.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("2010"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("30,00"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("25,00"));
    EXPECT_EQ(c("txtAnspruchAb")->txtText(), QString());
    Datenbank db(gVerbindungOrdnerDB);
    // The entitlements are stored as one text with the figures in hundredths: 30 of sickness
    // becomes 3000 and 25 of vacation 2500. Fields left empty are stored as 0.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Ansprüche\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 12")).toString(),
              QStringLiteral("1<2010<3000<0<0<2500<0<0<>"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 12")).toString().mid(69, 5),
              QStringLiteral("10000"));

    // The stored year double-clicked while an entitlement typed anew stands refused: the row is not
    // loaded over it; one box names the field.
    fokus("txtKrankheit");
    c("txtKrankheit")->Text1()->selectAll();
    // A three and the letter O, refused by the field. The double click below would replace it with
    // the stored 30,00 if the refusal were not asked first.
    tippen("txtKrankheit", QStringLiteral("3O"));
    ASSERT_FALSE(Feldwert::Angenommen(c("txtKrankheit")));
    m_meldungen->leeren();
    g->setRow(1);
    emit g->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(c("txtKrankheit")->Text1()->angezeigterText(), QStringLiteral("3O"));
    EXPECT_FALSE(Feldwert::Angenommen(c("txtKrankheit")));
    // The year is the first thing a load would fill in, and the save above has emptied it.
    EXPECT_EQ(c("txtAnspruchAb")->Text1()->angezeigterText(), QString()) << "nothing of the row loaded";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"3O\" nicht an: ")));
    m_meldungen->leeren();
}

// The save pressed without leaving the year (the button takes no focus): the window's check of the
// year runs first, as leaving would. One box in its words, nothing stored, "2011" stands as typed,
// refused, with the focus in it.
TEST_F(frmZeitenTest, AnspruchsjahrOhneVerlassenWirdVorDemSpeichernGeprueft)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(5);
    QApplication::processEvents();
    Datenbank db(gVerbindungOrdnerDB);
    // Kept for the comparison at the end: the column must be the same text, not merely free of the
    // new year.
    const QString vorher = db.wert(QStringLiteral("SELECT \"Ansprüche\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 12")).toString();
    fokus("txtAnspruchAb");
    tippen("txtAnspruchAb", QStringLiteral("2010"));
    fokus("txtKrankheit");
    tippen("txtKrankheit", QStringLiteral("30"));
    // Goes back into the year after a valid year and a sickness figure, so that nothing but the
    // year stands in the way of saving.
    fokus("txtAnspruchAb");
    c("txtAnspruchAb")->Text1()->selectAll();
    tippen("txtAnspruchAb", QStringLiteral("2011"));
    ASSERT_EQ(fokusName(), QStringLiteral("txtAnspruchAb"));
    m_meldungen->leeren();
    // click() moves no focus, so leaving the field cannot have started the check of the year.
    c<QPushButton>("cmdAnsprücheEinstellungenSpeichern")->click();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{Ansprueche::UnrichtigesJahrText(2010)});
    EXPECT_EQ(fokusName(), QStringLiteral("txtAnspruchAb"));
    EXPECT_EQ(c("txtAnspruchAb")->Text1()->angezeigterText(), QStringLiteral("2011"));
    EXPECT_TRUE(basNET::TasteVerweigert(c("txtAnspruchAb")));
    // The heading alone: no year was stored.
    EXPECT_EQ(grid("fgrAnsprüche")->Rows(), 1);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Ansprüche\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 12")).toString(), vorher);
}

// A stored year double-clicked while one of the entitlement fields stands refused: the year is not
// loaded over what the clerk typed. One box names the field (for a year outside the kept years, the
// window's own words), and every text stays as it was, the refused one refused.
struct DoppelklickFall {
    const char* name;
    const char* feld;
    const char* text;
    const char* beschriftung;  // none: the window's own check of the year refuses it
};
// Lets GoogleTest print the case's name in a failure instead of the bytes of the struct.
void PrintTo(const DoppelklickFall& f, std::ostream* os) { *os << f.name; }

class frmZeitenAnspruchVerweigert : public frmZeitenTest, public ::testing::WithParamInterface<DoppelklickFall> {
protected:
    // The seven text fields that loading a stored year would fill; a new field of the tab has to
    // be added here to be covered.
    static constexpr const char* kFelder[] = {"txtAnspruchAb", "txtKrankheit", "txtUnfall", "txtArztBehörden",
                                              "txtTeilentgelt", "txtUrlaub",     "txtVortrag"};
    // Takes the texts as shown, which include a refused one, so that two calls can be compared as
    // a whole.
    QStringList texte() const
    {
        QStringList t;
        for (const char* n : kFelder)
            t << c(n)->Text1()->angezeigterText();
        return t;
    }
    // Replaces the text of the field. Moving the focus into it leaves the field before it, so that
    // one is checked on the way, as when the clerk goes on.
    void eintragen(const char* name, const QString& text)
    {
        fokus(name);
        c(name)->Text1()->selectAll();
        tippen(name, text);
    }
};

TEST_P(frmZeitenAnspruchVerweigert, DasGespeicherteJahrWirdNichtDarueberGeladen)
{
    const DoppelklickFall& f = GetParam();
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(5);
    QApplication::processEvents();
    // 2010 stored through the window.
    eintragen("txtAnspruchAb", QStringLiteral("2010"));
    eintragen("txtKrankheit", QStringLiteral("30"));
    eintragen("txtUrlaub", QStringLiteral("25"));
    c<QPushButton>("cmdAnsprücheEinstellungenSpeichern")->click();
    QApplication::processEvents();
    auto* g = grid("fgrAnsprüche");
    ASSERT_EQ(g->Rows(), 2);
    // The stored year typed anew (its carry-over opens), then other figures than the stored ones in
    // every field, so that a load would show; then the case's field refused.
    eintragen("txtAnspruchAb", QStringLiteral("2010"));
    ASSERT_TRUE(c("txtVortrag")->isEnabled());
    // None of these equals a stored figure: sickness is 12 against 30 stored, vacation 9 against
    // 25. A year loaded over them would be seen in every one of the two.
    const std::pair<const char*, const char*> zahlen[] = {{"txtKrankheit", "12"},  {"txtUnfall", "7"}, {"txtArztBehörden", "3"},
                                                         {"txtTeilentgelt", "4"}, {"txtUrlaub", "9"}, {"txtVortrag", "2"}};
    for (const auto& [name, zahl] : zahlen)
        eintragen(name, QString::fromUtf8(zahl));
    const QString text = QString::fromUtf8(f.text);
    // Typed last, so the focus stays in the case's field and its own text is the one that stands
    // refused.
    eintragen(f.feld, text);
    OrvTextBox* verweigert = c(f.feld);
    ASSERT_EQ(verweigert->Text1()->angezeigterText(), text);
    // The year 2011 consists of proper digits, so the field itself accepts it at first. The
    // window's check refuses it when the double click comes, which the check after the click
    // confirms for every case.
    if (f.beschriftung) {
        ASSERT_FALSE(Feldwert::Angenommen(verweigert));
    }
    const QStringList vorher = texte();
    // Loading a stored year could also open the box for deleting it, so its state is compared as
    // well.
    const bool loeschenVorher = c<QCheckBox>("chkAnsprücheLöschen")->isEnabled();
    m_meldungen->leeren();
    g->setRow(1);
    emit g->DblClick();
    QApplication::processEvents();
    EXPECT_EQ(texte(), vorher) << "nothing of the stored year loaded";
    EXPECT_EQ(c<QCheckBox>("chkAnsprücheLöschen")->isEnabled(), loeschenVorher);
    EXPECT_FALSE(Feldwert::Angenommen(verweigert));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    const QString meldung = m_meldungen->meldungen().front().text;
    // The field's own refusal names its label and the typed text. For the year out of range the
    // box has the words of the window's check, made for the year 2010.
    if (f.beschriftung) {
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Das Feld '%1' nimmt \"%2\" nicht an: ").arg(QString::fromUtf8(f.beschriftung), text)))
            << meldung.toStdString();
    } else {
        EXPECT_EQ(meldung, Ansprueche::UnrichtigesJahrText(2010));
    }
    m_meldungen->leeren();
    EXPECT_EQ(fokusName(), QString::fromUtf8(f.feld)) << "the box points at the field";
}

// In all texts but "2011" a letter O stands where a zero belongs. The labels are those the message
// has to quote, with their umlauts and slash.
const DoppelklickFall kDoppelklickFaelle[] = {
    {"Jahr", "txtAnspruchAb", "2O10", "Anspruch ab Jahr"},
    {"JahrAusserhalbDerJahre", "txtAnspruchAb", "2011", nullptr},
    {"Krankheit", "txtKrankheit", "3O", "Krankheit"},
    {"Unfall", "txtUnfall", "1O", "Unfall"},
    {"ArztBehoerden", "txtArztBehörden", "5O", "Arzt/Behörden"},
    {"Teilentgelt", "txtTeilentgelt", "6O", "Teilentgelt"},
    {"Urlaub", "txtUrlaub", "2O", "Urlaub"},
    {"Vortrag", "txtVortrag", "4O", "Vortrag Urlaub"},
};
// The names become part of the test names, hence "Behoerden" without an umlaut.
INSTANTIATE_TEST_SUITE_P(Faelle, frmZeitenAnspruchVerweigert, ::testing::ValuesIn(kDoppelklickFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(frmZeitenTest, AnspruecheUnvollstaendigWerdenAbgelehnt)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    c<QTabWidget>("tabZeiten")->setCurrentIndex(1);
    c<QTabWidget>("tabDN")->setCurrentIndex(5);
    fokus("txtAnspruchAb");
    tippen("txtAnspruchAb", QStringLiteral("2010"));
    fokus("txtTeilentgelt");
    // A year and partial pay alone; sickness and vacation are left empty, which the window does
    // not accept as a complete entitlement.
    tippen("txtTeilentgelt", QStringLiteral("5"));
    m_meldungen->antworte(vb::vbOK);
    c<QPushButton>("cmdAnsprücheEinstellungenSpeichern")->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben die Felder nicht vollständig ausgefüllt")));
    // The heading alone, so nothing was stored after the message.
    EXPECT_EQ(grid("fgrAnsprüche")->Rows(), 1);
}

TEST_F(frmZeitenTest, VorgabenSofortGespeichertNieBeimOeffnen)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // A text of 100 zeros with a single "1" at index 67, counted from 0, the option for
        // writing out the times. It is read into memory below, before the window opens.
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"),
                      {QString(100, u'0').replace(67, 1, u'1')});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    oeffnen();
    // Setting the boxes to the stored options while opening must not look like a click by the
    // clerk, which would store them and announce a change.
    EXPECT_EQ(sperre.firmendatenGemeldet(), 0) << "beim Öffnen wird nichts gespeichert";
    EXPECT_TRUE(c<QCheckBox>("chkZeitenAusgeben")->isChecked());
    // The option is on, but this fixture hooks in no function that writes the file, so the button
    // has nothing to call. isHidden asks the button's own state, whichever page is in front.
    EXPECT_TRUE(c<QPushButton>("cmdZeitenAusgeben")->isHidden()) << "ohne angemeldete Monatsdatei verborgen";
    c<QCheckBox>("chkKostenträgerJaNein")->click();
    QApplication::processEvents();
    // One click, one announcement: the option is stored at once, without a save button.
    EXPECT_EQ(sperre.firmendatenGemeldet(), 1);
    EXPECT_FALSE(c("txtKostenträger")->isHidden()) << "sofort sichtbar";
    EXPECT_TRUE(c<QTabWidget>("tabZeiten")->isTabEnabled(3));
    // The column of the cost units in the grid gets its width together with the field and the
    // page.
    EXPECT_EQ(grid("fgrEingabe")->ColWidth(6), 600);
    c<QCheckBox>("chkDatenübernahmeJaNein")->click();
    EXPECT_TRUE(c<QTabWidget>("tabZeiten")->isTabVisible(5));
    Datenbank db(gVerbindungOrdnerDB);
    const QString t = db.wert(QStringLiteral("SELECT \"Einstellungen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toString();
    // Index 34 is the option for cost units, index 66 the one for the data transfer and 67 the one
    // set at the beginning. The two clicks add theirs and leave the third as it was.
    EXPECT_EQ(t.mid(34, 1), QStringLiteral("1"));
    EXPECT_EQ(t.mid(66, 2), QStringLiteral("11"));
}

TEST_F(frmZeitenTest, UnbenannterKostentraegerWirdAbgelehnt)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Filled up to 100 characters first, so that index 34 exists even where the stored text is
        // shorter.
        QString e = gFirmenEinstellungen[1].leftJustified(100, u'0');
        e[34] = u'1';
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"), {e});
        // Number 7 is the one cost unit with a name that this test adds; 8, typed below, has none.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Kostenträger\" (\"Nummer\", \"Bezeichnung\") VALUES (7, ?)"), {QStringLiteral("Bau")});
        // Read again after both changes, since the window works with the options in memory.
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    oeffnen();
    waehlen(QStringLiteral("12"));
    tippen("txtVonTag", QStringLiteral("1"));
    taste(Qt::Key_Tab);
    taste(Qt::Key_Tab);
    tippen("txtLohnart", QStringLiteral("60"));
    taste(Qt::Key_Return);
    tippen("txtMenge", QStringLiteral("8"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), QStringLiteral("txtKostenträger"));
    tippen("txtKostenträger", QStringLiteral("8"));
    m_meldungen->antworte(vb::vbOK);
    // Leaving the field starts the check. The unknown number is cleared, unlike a refused month or
    // quantity, which stays as typed, and the focus remains for another try.
    taste(Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Kostenträger unter Register \"Kostenträger\" nicht bezeichnet.")));
    EXPECT_EQ(fokusName(), QStringLiteral("txtKostenträger"));
    EXPECT_EQ(c("txtKostenträger")->Text1()->angezeigterText(), QString());
    tippen("txtKostenträger", QStringLiteral("7"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), QStringLiteral("txtSpeichern"));
}

TEST_F(frmZeitenTest, TagVorschlagMonatsletzterUndRechtePruefung)
{
    // February of a leap year: the last day must come out as 29, not 28 or a fixed figure.
    gAbrechnungsmonat = 2;
    gAbrechnungsjahr = 2008;
    oeffnen();
    c<QCheckBox>("chkTag")->click();
    QApplication::processEvents();
    EXPECT_EQ(c("txtVonTag")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(c("txtBisTag")->txtText(), QStringLiteral("29"));
    m_f.reset();

    // The check of the right is static and runs without a window. The first character of the
    // user's settings decides: with "0" the times are closed to user 2 and the message says so,
    // with "1" they are open.
    gBenutzer = 2;
    gBenutzerEinstellungen[2] = QStringLiteral("0100000000");
    QString meldung;
    EXPECT_FALSE(frmZeiten::Vorpruefung(meldung));
    EXPECT_EQ(meldung, QStringLiteral("Sie sind nicht berechtigt, Zeiten zu erfassen."));
    gBenutzerEinstellungen[2] = QStringLiteral("1000000000");
    EXPECT_TRUE(frmZeiten::Vorpruefung(meldung));
}

TEST_F(frmZeitenTest, HinweisAbschnittUndThema)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    EXPECT_EQ(m_f->HilfeKapitel(), 5);
    EXPECT_EQ(m_f->HilfeThema(), 1) << "Register Erfassen";
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().startsWith(QStringLiteral("Korrektur von Zeiten")));
    // 0 asks for the hint shown last and so must leave the pane as it is.
    m_f->HinweisZeigen(0);
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().startsWith(QStringLiteral("Korrektur von Zeiten")))
        << "0 zeigt den letzten Hinweis";
    // Set by hand to put the window into a correction without going through a stored line. Hint 20
    // then tells how to cancel it.
    m_f->mKorrekturZeile = 1;
    m_f->HinweisZeigen(20);
    EXPECT_EQ(c<QTextEdit>("txtKommentar")->toPlainText(), QStringLiteral("Sie können die Korrektur mit ESC abbrechen."));
    // Set back, so that the window does not close with a correction that never began.
    m_f->mKorrekturZeile = 0;
}

TEST_F(frmZeitenTest, OhneInteraktionKeinePruefungDesZeitraumsUndKeinFokus)
{
    oeffnen();
    fokus("txtMonat");
    // Sets number and employment directly, as the code does that loads an employee without the
    // clerk. The argument false then stands for "without interaction".
    m_f->mDNNummer = 14;
    c("txtBeschäftigungNummer")->setText(QStringLiteral("1"));
    m_f->DienstnehmerLaden(false);
    // The same employee is refused in March when the clerk chooses him; here he stays loaded, no
    // box appears and the focus does not move.
    EXPECT_EQ(m_f->mDNNummer, 14) << "eingetreten im April, im März ohne Prüfung geladen";
    EXPECT_EQ(fokusName(), QStringLiteral("txtMonat"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // The pensioner is refused in both modes.
    m_f->mDNNummer = 13;
    m_meldungen->antworte(vb::vbOK);
    m_f->DienstnehmerLaden(false);
    EXPECT_EQ(m_f->mDNNummer, 0);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Pensionisten")));
}

TEST_F(frmZeitenTest, MonatsletzterWirdAlsVorgabeGemerktUndNachJederZeileGesetzt)
{
    oeffnen();
    c<QCheckBox>("chkTag")->click();
    QApplication::processEvents();
    // The choice is kept in the program's settings as five digits, the first of them for this box.
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), QStringLiteral("Lohn"), QStringLiteral("Zeiten")),
              QStringLiteral("10000"));
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer")) << "ohne Dienstnehmer ins DN-Feld";
    waehlen(QStringLiteral("12"));
    // March has 31 days. The days are filled in as soon as the employee is chosen, so the test
    // goes straight on to the wage type.
    EXPECT_EQ(c("txtBisTag")->txtText(), QStringLiteral("31"));
    fokus("txtLohnart");
    tippen("txtLohnart", QStringLiteral("60"));
    taste(Qt::Key_Return);
    tippen("txtMenge", QStringLiteral("160"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), QStringLiteral("txtSpeichern"));
    c("txtSpeichern")->Text1()->selectAll();
    tippen("txtSpeichern", QStringLiteral("T"));
    taste(Qt::Key_Return);
    // "T" otherwise empties the days. With the box ticked they are set to the whole month again,
    // ready for the next line.
    EXPECT_EQ(c("txtVonTag")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(c("txtBisTag")->txtText(), QStringLiteral("31"));
    ASSERT_EQ(gespeichert(12).size(), 1u);
    EXPECT_EQ(gespeichert(12)[0].bisTag, 31);
}

TEST_F(frmZeitenTest, EscInDerKostentraegerBezeichnungZurNummer)
{
    oeffnen();
    // The page and the field are opened by hand, since this folder has no cost units switched on.
    // The test is about the Esc key alone.
    c<QTabWidget>("tabZeiten")->setTabEnabled(3, true);
    c<QTabWidget>("tabZeiten")->setCurrentIndex(3);
    c("txtKostenträgerBezeichnung")->setEnabledFeld(true);
    fokus("txtKostenträgerBezeichnung");
    EXPECT_EQ(m_f->HilfeAbschnitt(), 4);
    // Esc goes one step back, from the name to the number, and does not leave the page.
    taste(Qt::Key_Escape);
    EXPECT_EQ(fokusName(), QStringLiteral("txtKostenträgerEingabe"));
    EXPECT_EQ(c<QTabWidget>("tabZeiten")->currentIndex(), 3);
}

TEST_F(frmZeitenTest, OptionsfelderDerUebersichtenFuellenNeuSobaldGeladen)
{
    // The hooks count their calls instead of computing, so the test sees when the window asks for
    // an overview and how often.
    int angezeigt = 0;
    int ausgegeben = 0;
    frmZeiten::Uebersichten u;
    u.arbeitszeitenAnzeigen = [&](frmZeiten&) { ++angezeigt; };
    u.zeitenAusgeben = [&](frmZeiten&) { ++ausgegeben; };
    frmZeiten::UebersichtenSetzen(u);
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"),
                      {QString(100, u'0').replace(67, 1, u'1')});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    oeffnen();
    // Setting the two boxes to their starting state must not count as a click on them.
    EXPECT_EQ(angezeigt, 0) << "nichts beim Öffnen";
    EXPECT_TRUE(c<QCheckBox>("chkSummen")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chkJahresübersicht")->isChecked());
    // Asks for the overview even with no employee loaded.
    c<QCheckBox>("chkSummen")->click();
    EXPECT_EQ(angezeigt, 1);
    waehlen(QStringLiteral("12"));
    // Choosing the employee may ask for the overview itself. So the count is taken anew, and the
    // next click has to add exactly one.
    const int mitDienstnehmer = angezeigt;
    c<QCheckBox>("chkJahresübersicht")->click();
    EXPECT_EQ(angezeigt, mitDienstnehmer + 1);
    fokus("txtDNNummer");
    auto* ausgeben = c<QPushButton>("cmdZeitenAusgeben");
    // The opposite of the test of the options above: the option is on and a function is hooked in,
    // so the button shows.
    EXPECT_FALSE(ausgeben->isHidden()) << "mit der Monatsdatei sichtbar, solange die Option gesetzt ist";
    ausgeben->click();
    EXPECT_EQ(ausgegeben, 1);
}

TEST_F(frmZeitenTest, SchliessenMerktVerzeichnisUndNurLangeDateinamen)
{
    const auto slot = basHardwareinformationen::kVerzZeiten;
    // Known values in the globals, from which the window fills its two fields when it opens.
    gVerzeichnisse[slot] = QStringLiteral("/alt/");
    gDateinamen[slot] = QStringLiteral("Kostenträger.txt");
    oeffnen();
    EXPECT_EQ(c("txtDateiname")->txtText(), QStringLiteral("Kostenträger.txt"));
    c("txtVerzeichnis")->setText(QStringLiteral("/neu/"));
    c("txtDateiname")->setText(QStringLiteral("abc"));
    // Closing carries the fields back into the globals. The window object stays alive, because
    // delete-on-close is switched off.
    m_f->close();
    EXPECT_EQ(gVerzeichnisse[slot], QStringLiteral("/neu/"));
    // The directory is taken as typed, the file name of three characters is not, and the old one
    // remains.
    EXPECT_EQ(gDateinamen[slot], QStringLiteral("Kostenträger.txt")) << "drei Zeichen sind kein Dateiname";
}

namespace {

// Adds what the monthly file needs: lines stored past the window, the firm's option that shows the
// button, and the file read back from the folder. Each test registers the overviews itself, before
// it opens the window.
class frmZeitenMonatsdateiTest : public frmZeitenTest {
protected:
    // Every line runs from day 2 to day 3 in 2010, so the second and third column of the file are
    // known in advance.
    void buchen(int dn, int monat, int lohnart, double menge)
    {
        Zeitenerfassung::Zeile z;
        z.jahr = 2010;
        z.monat = monat;
        z.betrieb = 1;
        z.dnNummer = dn;
        z.beschaeftigungNummer = 1;
        z.vonTag = 2;
        z.bisTag = 3;
        z.lohnart = lohnart;
        z.menge = menge;
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    void optionSetzen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Einstellungen\" = ? WHERE \"ID\" = 1"),
                      {QString(100, u'0').replace(67, 1, u'1')});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        // Must follow the load, which would otherwise overwrite the month; the file is named after
        // it, "Zeiten03.txt" for March.
        gAbrechnungsmonat = 3;  // the firm's load sets its own month
    }
    QByteArray datei() const
    {
        // A missing file gives "(fehlt)", so that it cannot be confused with an empty one, which
        // one test expects.
        return orvtest::Besteht(pfad(QStringLiteral("Zeiten03.txt"))) ? orvtest::Dateiinhalt(pfad(QStringLiteral("Zeiten03.txt")))
                                                                       : QByteArray("(fehlt)");
    }
    QPushButton* ausgebenKnopf()
    {
        // Puts the focus where it must be again after the file is written; the first test checks
        // this.
        fokus("txtDNNummer");
        auto* k = c<QPushButton>("cmdZeitenAusgeben");
        EXPECT_FALSE(k->isHidden()) << "sichtbar, solange die Option gesetzt ist";
        EXPECT_TRUE(k->isEnabled());
        return k;
    }
};

TEST_F(frmZeitenMonatsdateiTest, KnopfSchreibtDieZeitenDesMonatsAllerDienstnehmer)
{
    ZeitenUebersichten::Registrieren();
    optionSetzen();
    buchen(12, 3, 60, 7.5);
    buchen(16, 3, 73, 1);
    buchen(12, 4, 60, 8);  // another month: not in the file
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    ausgebenKnopf()->click();
    // One line per employee line, in the order of the employees, the fields parted by tabs:
    // number, first day, last day, wage type, quantity with decimal comma, an empty field, "J" and
    // a closing tab, then CR and LF. The 8 units of April are not among them.
    EXPECT_EQ(datei(), QByteArray("12\t2\t3\t60\t7,50\t\tJ\t\r\n16\t2\t3\t73\t1,00\t\tJ\t\r\n"));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben.")));
    // The style combines several flags, so the one looked for is masked out before it is compared.
    EXPECT_EQ(m_meldungen->meldungen().back().stil & vb::vbExclamation, vb::vbExclamation);
    QApplication::processEvents();   // the box gives the window its activation back
    EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
    EXPECT_TRUE(c<QPushButton>("cmdZeitenAusgeben")->isEnabled()) << "nach der Ausgabe wieder frei";
}

TEST_F(frmZeitenMonatsdateiTest, OhneZeitenEineLeereDateiUndDieMeldung)
{
    ZeitenUebersichten::Registrieren();
    optionSetzen();
    {
        // An older file of the same month, to show that it is replaced and not added to.
        ASSERT_TRUE(orvtest::DateiSchreiben(pfad(QStringLiteral("Zeiten03.txt")), "alt\r\n"));
    }
    oeffnen();
    m_meldungen->antworte(vb::vbOK);
    ausgebenKnopf()->click();
    // Empty, not "(fehlt)": the file is written even though there is nothing to put into it.
    EXPECT_EQ(datei(), QByteArray()) << "die Datei des Monats wird neu geschrieben";
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Keine Zeiten unter Monat ") + c("txtMonat")->txtText()
                                      + QStringLiteral(" vorgefunden!")));
}

TEST_F(frmZeitenMonatsdateiTest, NichtSchreibbaresVerzeichnisMeldetUndGibtDenKnopfFrei)
{
    ZeitenUebersichten::Registrieren();
    optionSetzen();
    buchen(12, 3, 60, 7.5);
    oeffnen();
    // Changed after opening, so that the window itself starts in an existing folder and the
    // writing alone meets one that does not exist.
    gArbeitsverzeichnis = pfad(QStringLiteral("fehlt/"));
    m_meldungen->antworte(vb::vbOK);
    ausgebenKnopf()->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("kann nicht geschrieben werden")));
    // The message of success must not follow the failure, and the button has to be free again for
    // another try.
    EXPECT_FALSE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben.")));
    EXPECT_TRUE(c<QPushButton>("cmdZeitenAusgeben")->isEnabled());
}

} // namespace

namespace {

// F10 prints what the help pane shows: the short hint, and after F1 the window's help topic.
TEST_F(frmZeitenTest, FZehnDrucktDenHinweisUndNachFEinsDasHilfethema)
{
    basStart::RtfRahmenSetzen();
    // A test printer under a name of its own, chosen as the program's printer on the next line.
    // The print goes into a PDF file.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Hilfedrucker");
    const QString pdf = aussen(QStringLiteral("Hilfe.pdf"));
    // The function runs for each printer the help sets up, and it keeps the path by value.
    Programmbeschreibung::DruckerEinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    auto gedruckt = [] {
        QString text;
        // Collects the rich text of all pages of the last print job; lines, frames and other kinds
        // of output are passed over.
        for (const auto& seite : Programmbeschreibung::LetzterDruckauftrag().seiten)
            for (const auto& o : seite.operationen)
                if (o.art == druck::Art::RichText)
                    text += o.text;
        return text;
    };

    frmZeiten* f = oeffnen();
    QWidget* feld = QApplication::focusWidget();
    ASSERT_NE(feld, nullptr);
    const QString hinweis = c<QTextEdit>("txtKommentar")->toPlainText();
    QTest::keyClick(feld, Qt::Key_F10);
    // Compares the first 20 characters, enough to tell the hint from a help topic without
    // depending on how the print breaks the text.
    EXPECT_TRUE(gedruckt().contains(hinweis.left(20))) << gedruckt().toStdString();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);

    // F1 opens the topic of the section and topic the window has recorded. The text fetched below
    // with the same numbers gives the title to expect.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QString roh = QStringLiteral("*");
    basHilfeLohn::HilfetextHolen(5, f->HilfeAbschnitt(), f->HilfeThema(), roh);
    // The title is the part of the help text before the first "$".
    const QString titel = roh.left(roh.indexOf(u'$'));
    ASSERT_FALSE(titel.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    // Begins with the title, so the second F10 has printed the topic and not the short hint again.
    EXPECT_TRUE(gedruckt().startsWith(titel)) << gedruckt().toStdString();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    // The setting belongs to the program and not to this window, so it is cleared, and no later
    // test prints into this file.
    Programmbeschreibung::DruckerEinrichtungSetzen({});
    druck::Druckgeraete::TestgeraeteAbmelden();
}

// ---- A month the field refuses

// Every action that stores or deletes lines of the month: while "Monat" refuses its text (above 12
// by the field's limit, 0 by the window's own check), it names the field and stores nothing, and
// the field keeps what was typed, refused. Also where the clerk never left the field (the delete
// pressed as a button that takes no focus): the window's check runs before the action reads it.
enum class Monatsaktion { Zeile, Uebernahme, MonatLoeschen, ZeilenLoeschen, DienstnehmerWaehlen };
struct MonatFall {
    const char* name;
    const char* monat;
    Monatsaktion aktion;
    bool verlassen = true;  // the clerk left "Monat" before the action
};
void PrintTo(const MonatFall& f, std::ostream* os) { *os << f.name; }

class frmZeitenMonatVerweigert : public frmZeitenTest, public ::testing::WithParamInterface<MonatFall> {
protected:
    // Every stored time row, column by column.
    QStringList alleZeiten()
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Ordered by the first column, so that equal contents give equal lists.
        Abfrage q(db, QStringLiteral("SELECT * FROM \"Zeiten\" ORDER BY 1"));
        q.ausfuehren();
        QStringList zeilen;
        while (q.naechste()) {
            QStringList z;
            for (int i = 0; i < q.q().record().count(); ++i)
                z << q.wert(i).toString();
            zeilen << z.join(u'|');
        }
        return zeilen;
    }
};

TEST_P(frmZeitenMonatVerweigert, NichtsWirdFuerDenMonatGespeichert)
{
    const MonatFall& f = GetParam();
    const QString monatText = QString::fromUtf8(f.monat);
    {
        // Employee 16's line of March, to take over.
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::Zeile z;
        z.jahr = 2010;
        z.monat = 3;
        z.betrieb = 1;
        z.dnNummer = 16;
        z.beschaeftigungNummer = 1;
        z.lohnart = 60;
        z.vonTag = z.bisTag = 1;
        z.menge = 8;
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    oeffnen();
    // Choosing an employee is the action itself in one case, so nobody may be loaded there
    // beforehand.
    if (f.aktion != Monatsaktion::DienstnehmerWaehlen)
        waehlen(QStringLiteral("12"));
    // The two ways of deleting need a line of March that could be lost.
    if (f.aktion == Monatsaktion::MonatLoeschen || f.aktion == Monatsaktion::ZeilenLoeschen)
        zeile(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("60"), QStringLiteral("8"));
    // Taken after all preparations, so that the line of employee 16 and the one just typed belong
    // to the state that must stay.
    const QStringList vorher = alleZeiten();
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", monatText);
    // Into the day field without an employee would take the list's employee: the choice is the
    // action of its own case.
    const char* weiter = f.aktion == Monatsaktion::DienstnehmerWaehlen ? "txtDNNummer" : "txtVonTag";
    OrvTextBox* monat = c("txtMonat");
    // The case that does not leave the field still has the focus in "Monat" when the action
    // begins.
    if (f.verlassen) {
        fokus(weiter);
        // The window's own check gives the focus back once; the clerk then moves on.
        if (fokusName() == QLatin1String("txtMonat"))
            fokus(weiter);
        ASSERT_TRUE(basNET::TasteVerweigert(monat));
    }
    // Answers the one box that the action is expected to bring up.
    m_meldungen->antworte(vb::vbOK);
    switch (f.aktion) {
    case Monatsaktion::Zeile:
        // The line can be typed in full although the month stands refused; the refusal comes with
        // the answer "J", when it would be stored.
        zeile(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("8"), QStringLiteral("J"));
        break;
    case Monatsaktion::Uebernahme:
        fokus("txtZeitenÜbernehmen");
        tippen("txtZeitenÜbernehmen", QStringLiteral("16"));
        // The refused month does not close the button. It is the press that has to fail.
        ASSERT_TRUE(c<QPushButton>("cmdZeitenÜbernehmen")->isEnabled());
        c<QPushButton>("cmdZeitenÜbernehmen")->click();
        break;
    case Monatsaktion::MonatLoeschen:
        c<QRadioButton>("optMonatLöschen")->click();
        ASSERT_TRUE(c<QPushButton>("cmdOKLöschen")->isEnabled());
        c<QPushButton>("cmdOKLöschen")->click();
        break;
    case Monatsaktion::ZeilenLoeschen:
        // Row 1 is the line stored before; the number 1 goes into both fields, so without the
        // refusal this line would be deleted.
        grid("fgrEingabe")->setRow(1);
        c<QRadioButton>("optZeilenLöschen")->click();
        QApplication::processEvents();
        tippen("txtLöschenVonZeile", QStringLiteral("1"));
        taste(Qt::Key_Tab);
        c("txtLöschenBisZeile")->Text1()->selectAll();
        tippen("txtLöschenBisZeile", QStringLiteral("1"));
        ASSERT_TRUE(c<QPushButton>("cmdOKLöschen")->isEnabled());
        c<QPushButton>("cmdOKLöschen")->click();
        break;
    case Monatsaktion::DienstnehmerWaehlen:
        waehlen(QStringLiteral("12"));
        // Loading him would have read the lines of March while the field shows another month.
        EXPECT_EQ(m_f->mDNNummer, 0) << "no employee loaded for another month";
        break;
    }
    QApplication::processEvents();
    // Exactly one box: neither the window's check nor the action may report the same field a
    // second time.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Das Feld 'Monat' nimmt \"%1\" nicht an: ").arg(monatText)))
        << m_meldungen->meldungen().front().text.toStdString();
    EXPECT_EQ(alleZeiten(), vorher);
    // The window keeps March, the last month it accepted, while the field goes on showing what was
    // typed.
    EXPECT_EQ(m_f->mMonat, 3);
    EXPECT_EQ(monat->Text1()->angezeigterText(), monatText);
    EXPECT_TRUE(basNET::TasteVerweigert(monat));
    EXPECT_EQ(fokusName(), QStringLiteral("txtMonat")) << "the box points at the field";
}

// Every action meets "64", and all but the choice of an employee meet "0" as well. The last case
// leaves out the step out of the field.
const MonatFall kMonatsfaelle[] = {
    {"Zeile64", "64", Monatsaktion::Zeile},
    {"Zeile0", "0", Monatsaktion::Zeile},
    {"Uebernahme64", "64", Monatsaktion::Uebernahme},
    {"Uebernahme0", "0", Monatsaktion::Uebernahme},
    {"MonatLoeschen64", "64", Monatsaktion::MonatLoeschen},
    {"MonatLoeschen0", "0", Monatsaktion::MonatLoeschen},
    {"ZeilenLoeschen64", "64", Monatsaktion::ZeilenLoeschen},
    {"ZeilenLoeschen0", "0", Monatsaktion::ZeilenLoeschen},
    {"DienstnehmerWaehlen64", "64", Monatsaktion::DienstnehmerWaehlen},
    {"MonatLoeschen0NichtVerlassen", "0", Monatsaktion::MonatLoeschen, false},
};
INSTANTIATE_TEST_SUITE_P(Faelle, frmZeitenMonatVerweigert, ::testing::ValuesIn(kMonatsfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// The control: the mended month is taken, and the line is stored in it.
TEST_F(frmZeitenTest, DerBehobeneMonatNimmtDieZeile)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("64"));
    fokus("txtVonTag");
    m_meldungen->antworte(vb::vbOK);
    zeile(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("8"), QStringLiteral("J"));
    // The line was typed while "64" stood in the month; it is refused and counted as not stored.
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monat' nimmt \"64\" nicht an")));
    EXPECT_EQ(anzahlZeiten(), 0);
    ASSERT_EQ(fokusName(), QStringLiteral("txtMonat"));
    // Takes away the last digit, so that "64" becomes "6". Leaving the field then sets June.
    taste(Qt::Key_Backspace);
    fokus("txtVonTag");
    EXPECT_EQ(m_f->mMonat, 6);
    zeile(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("60"), QStringLiteral("8"));
    // The line lies in June and not in March, the month the window opened with.
    EXPECT_EQ(gespeichert(12, 6).size(), 1u);
    EXPECT_EQ(gespeichert(12, 3).size(), 0u);
}

// "13" in "Monat" with no employee loaded, then on into the day: the employee the list offers is not
// loaded, the box names "Monat", and the focus stays there, so that the clerk's correction changes
// the month, never the employee number.
TEST_F(frmZeitenTest, NachDerMeldungZumMonatBleibtDerFokusImMonat)
{
    oeffnen();
    // The heading and at least one employee, so there is somebody who could be loaded by mistake.
    ASSERT_GE(grid("fgrDN")->Rows(), 2);
    const QString dnVorher = c("txtDNNummer")->Text1()->angezeigterText();
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("13"));
    m_meldungen->antworte(vb::vbOK);
    taste(Qt::Key_Tab);
    // The first Tab may be used up by the window's check, which gives the focus back without a
    // box. The second one then brings the message.
    if (m_meldungen->meldungen().empty() && fokusName() == QLatin1String("txtMonat"))
        taste(Qt::Key_Tab);  // held once by the window's own check
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an")))
        << m_meldungen->meldungen().front().text.toStdString();
    ASSERT_EQ(fokusName(), QStringLiteral("txtMonat"));
    taste(Qt::Key_5);
    // The digit is added behind "13". In the employee field it would have changed the choice
    // without the clerk noticing.
    EXPECT_EQ(c("txtMonat")->Text1()->angezeigterText(), QStringLiteral("135")) << "the key goes behind the refused month";
    EXPECT_EQ(c("txtDNNummer")->Text1()->angezeigterText(), dnVorher);
    EXPECT_EQ(m_f->mDNNummer, 0);
    EXPECT_EQ(m_f->mMonat, 3);
    // Mended, the month is taken.
    taste(Qt::Key_Backspace);
    taste(Qt::Key_Backspace);
    EXPECT_EQ(c("txtMonat")->Text1()->angezeigterText(), QStringLiteral("1"));
    EXPECT_EQ(c("txtDNNummer")->Text1()->angezeigterText(), dnVorher);
}

// Without an employee to take (none loaded, no row of the list chosen) the days are closed: a click
// into "von Tag" goes on to "DN-Nr." with the month right as well as with "0" that the window's own
// check refused once, without a box; the month keeps its text and its refusal, and the next key
// lands in the employee number, not in the month. It is not the refusal that holds the click.
TEST_F(frmZeitenTest, OhneDienstnehmerFuehrtDerKlickInDenTagZurNummerWasImmerDerMonatHaelt)
{
    for (const char* monat : {"04", "0"}) {
        SCOPED_TRACE(monat);
        oeffnen();
        fokus("txtMonat");
        c("txtMonat")->Text1()->selectAll();
        tippen("txtMonat", QString::fromUtf8(monat));
        // "04" is a good month, "0" is not. Both must end in the same field, and that is the point
        // of the comparison.
        const bool verweigert = qstrcmp(monat, "0") == 0;
        if (verweigert) {
            taste(Qt::Key_Tab);
            ASSERT_EQ(fokusName(), QStringLiteral("txtMonat")) << "held once by the window's own check";
            ASSERT_FALSE(Feldwert::Angenommen(c("txtMonat")));
        }
        // Row 0 is the heading, so no employee is chosen in the list that the step into the day
        // could load.
        grid("fgrDN")->setRow(0);
        QTest::mouseClick(c("txtVonTag")->Text1(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        taste(Qt::Key_4);
        EXPECT_EQ(c("txtDNNummer")->Text1()->angezeigterText(), QStringLiteral("4"));
        EXPECT_EQ(c("txtMonat")->Text1()->angezeigterText(), QString::fromUtf8(monat));
        EXPECT_EQ(Feldwert::Angenommen(c("txtMonat")), !verweigert);
        // "04" was taken as April on leaving the field; with "0" the window stays with March.
        EXPECT_EQ(m_f->mMonat, verweigert ? 3 : 4);
        m_meldungen->leeren();
        m_f.reset();
    }
}

// A page that computes for the month does not compute while the field refuses it: the field says
// why and its page comes back; an overview that names no month prints with the field refused.
TEST_F(frmZeitenTest, SeitenDesMonatsNennenDenVerweigertenMonat)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    fokus("txtMonat");
    c("txtMonat")->Text1()->selectAll();
    tippen("txtMonat", QStringLiteral("13"));
    fokus("txtVonTag");
    auto* tab = c<QTabWidget>("tabZeiten");
    m_meldungen->antworte(vb::vbOK);
    // Set by program; the window reacts to the change of the page itself and sets it back to 0.
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an")));
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(fokusName(), QStringLiteral("txtMonat"));
    EXPECT_EQ(m_f->mMonat, 3);
    // Index 0 is the journal, the first inner tab. Had it been marked as loaded, it would be shown
    // later without being computed.
    EXPECT_FALSE(m_f->mAlleGeladen[0]) << "the journal of all employees was not computed";
    // The heading of an overview of the employee names no month: read without the field.
    EXPECT_EQ(m_f->Drucktitel(0), QStringLiteral("Arbeitszeiten Dienstnehmer: 0012 Huber Max"));
    // The month's journal names the month in its heading: its print names the refused field instead.
    m_meldungen->leeren();
    // Overview 13 needs the month for its heading, so the print ends with the message about the
    // field.
    m_f->ZeitenDrucken(13);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an")));
}


// The lists of one employee print the employee loaded: a heading names him as his load showed him,
// never a number "DN-Nr." was given since past the window's question (a click or a key into it
// asks for the next employee first; a text put there otherwise named another in the heading).
TEST_F(frmZeitenTest, DruckkopfNenntDenGeladenenDienstnehmer)
{
    oeffnen();
    waehlen(QStringLiteral("12"));
    ASSERT_EQ(m_f->GeladenerSchluessel(), QStringLiteral("12"));
    // Puts the text in without click or key, so the window does not ask about another employee.
    // The loaded one stays 12, and the heading has to follow him, not the field.
    c("txtDNNummer")->Text1()->setText(QStringLiteral("13"));
    ASSERT_EQ(m_f->GeladenerSchluessel(), QStringLiteral("12"));
    EXPECT_EQ(m_f->Drucktitel(0), QStringLiteral("Arbeitszeiten Dienstnehmer: 0012 Huber Max"));
}

} // namespace

// The line is cancelled by Esc (as the window's label says), or by a click into "DN-Nr." after the
// question answered "Ja", whatever a field of the line holds: a quantity the field never takes, or
// one holding a refused key. Nothing of the line is stored, and the employee field has the focus.
TEST_F(frmZeitenTest, EscOderKlickInDieDNNummerBrichtDieZeileAbWasImmerEinFeldHaelt)
{
    // `menge` is what the quantity field refuses, `klick` tells whether the line is cancelled by a
    // click instead of Esc.
    struct Fall {
        const char* name;
        const char* menge;
        bool klick;
    };
    // The three refused texts are an amount above the field's limit, one with the English order of
    // comma and point, and an 8 followed by the letter O.
    for (const Fall& fall : {Fall{"Esc, ueber der Grenze", "1.000.000,00", false}, Fall{"Esc, englisch", "1,952.39", false},
                             Fall{"Klick, ueber der Grenze", "1.000.000,00", true}, Fall{"Klick, Buchstabe", "8O", true}}) {
        SCOPED_TRACE(fall.name);
        oeffnen();
        waehlen(QStringLiteral("12"));
        fokus("txtVonTag");
        tippen("txtVonTag", QStringLiteral("2"));
        taste(Qt::Key_Tab);
        // The last day is passed empty.
        taste(Qt::Key_Tab);
        tippen("txtLohnart", QStringLiteral("60"));
        taste(Qt::Key_Return);
        ASSERT_EQ(fokusName(), QStringLiteral("txtMenge"));
        tippen("txtMenge", QString::fromUtf8(fall.menge));
        ASSERT_TRUE(c("txtMenge")->TasteVerweigert()) << "the field refuses";
        // The refusal appears while typing, and the focus has not left the quantity when the
        // cancelling begins.
        ASSERT_EQ(fokusName(), QStringLiteral("txtMenge"));
        if (fall.klick) {
            // The question comes with the click alone, so the answer is laid ready for these cases
            // only.
            m_meldungen->antworte(vb::vbYes);
            QTest::mouseClick(c("txtDNNummer")->Text1(), Qt::LeftButton);
        } else {
            taste(Qt::Key_Escape);
        }
        QApplication::processEvents();
        // Asked once after a click and not at all after Esc, which drops the line at once.
        EXPECT_EQ(m_meldungen->texte().filter(QStringLiteral("Wollen Sie sie verwerfen und einen anderen Dienstnehmer wählen?")).size(),
                  fall.klick ? 1 : 0)
            << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(fokusName(), QStringLiteral("txtDNNummer"));
        // The refused text is gone with the line; it must not wait in the field for the next
        // employee.
        EXPECT_EQ(c("txtMenge")->txtText(), QString());
        EXPECT_EQ(anzahlZeiten(), 0);
        m_meldungen->leeren();
        m_f.reset();
    }
}
