// The net-to-gross window through its controls, as a user works with it: the design defaults, the
// overtime and additional-hours rules, the sole-earner box, "Eingaben &löschen", the tab flow with
// its refusals, the result sheet and its print to a PDF, the commuter check of the period, and the
// entries kept over close and reopen (also when the folder's lock is refused).
#include "OrvTest.h"
#include "Formulare/basNET.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "../../print/Druckertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "payroll/Fenster/frmNettoBrutto.h"
#include "payroll/NettoBruttoEingaben.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Drives a real frmNettoBrutto window against test databases set up before each test, checking
// what its controls show, which messages were raised and what the database holds afterwards. Tests
// open the window through Fensterverwaltung, type with simulated keys and start the gross search
// by switching the tab widget to page 1. The fixture's period lives in globals, so it has to be
// set before the window is opened. Messages collect in m_meldungen, and a test that provokes one
// clears the list before it checks for the next. Focus drives much of the behaviour, which is why
// the helpers run the event loop after each change.
QString U(const char* s) { return QString::fromUtf8(s); }
// One key serves for registering, showing and looking up the window; a lookup under another key
// would not find it.
const QString kFenster = QStringLiteral("frmNettoBrutto");

// Fixture for all tests here. Its static helpers find controls by object name and use the result
// unchecked, so renaming a control in the form shows up as a null pointer rather than as a failed
// expectation.
class frmNettoBruttoTest : public orvtest::OrvTest {
protected:
    // The base set-up runs first because the databases go into its working directory. The
    // databases are created before jahr() loads the values of the period, and the window is
    // registered last, after the manager has been reset, so that each test starts without a window
    // left from the one before.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // October 2010 is the default period, and the amounts expected in the result test hold for
        // it. Tests needing another month call jahr() again before opening the window.
        jahr(2010, 10);
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(kFenster, [] { return new frmNettoBrutto; });
    }
    // Undoes the process-wide switches before the base class cleans up. The lock refusal is
    // static: left on, it would carry over into later tests.
    void TearDown() override
    {
        orvtest::Sperrbeobachter::verweigern(false);
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    // Sets the period and reloads the social-insurance and wage-tax values. The loaders take no
    // arguments, so the globals must be assigned first; otherwise the values would belong to the
    // previous period.
    static void jahr(int j, int m)
    {
        gAbrechnungsjahr = int16_t(j);
        gAbrechnungsmonat = int16_t(m);
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
    }

    // Shows the window and makes it the active one. Qt gives keyboard focus only to widgets of the
    // active window, so without this the focus checks and the handling on leaving a field would
    // not work. Returns null if the manager delivers no frmNettoBrutto.
    frmNettoBrutto* oeffnen()
    {
        auto* f = qobject_cast<frmNettoBrutto*>(Fensterverwaltung::Zeigen(kFenster));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        return f;
    }
    // True means that the window accepted the close and the manager no longer holds it; a window
    // that was not open also counts as closed. Pointers taken from the old window must not be used
    // afterwards, so tests fetch a new one with oeffnen().
    bool schliessen()
    {
        QWidget* f = Fensterverwaltung::Geladen(kFenster);
        if (!f)
            return true;
        const bool zu = f->close();
        QApplication::processEvents();
        return zu && !Fensterverwaltung::Geladen(kFenster);
    }
    static OrvTextBox* feld(QWidget* f, const QString& name) { return f->findChild<OrvTextBox*>(name); }
    // Reads the text as displayed, with its formatting, so expectations are written as "1.500,00"
    // and not as numbers.
    static QString text(QWidget* f, const QString& name) { return feld(f, name)->Text1()->angezeigterText(); }
    // Types into a field as the user does and leaves it for the next one (LostFocus runs).
    static void tippen(QWidget* f, const QString& name, const QString& was)
    {
        // The field still has the focus on return. Whatever the form does on leaving it happens
        // when the next tippen() or verlassen() moves the focus away.
        OrvTextBox* t = feld(f, name);
        t->Text1()->setFocus();
        QApplication::processEvents();
        // Selecting everything makes the keys replace the old content; otherwise a second entry
        // would be added to the first.
        t->Text1()->selectAll();
        QTest::keyClicks(t->Text1(), was);
        QApplication::processEvents();
    }
    // Parks the focus in the name field so that the field typed last is left and formatted or
    // checked. It has no effect when txtDN itself has the focus.
    static void verlassen(QWidget* f)
    {
        feld(f, QStringLiteral("txtDN"))->Text1()->setFocus();
        QApplication::processEvents();
    }
    static QTabWidget* reiter(QWidget* f) { return f->findChild<QTabWidget*>(QStringLiteral("tabNB")); }
    static Drucker* dru(QWidget* f) { return f->findChild<Drucker*>(QStringLiteral("dru")); }
    static QPushButton* knopf(QWidget* f, const QString& name) { return f->findChild<QPushButton*>(name); }
    static QCheckBox* kaestchen(QWidget* f, const char* name) { return f->findChild<QCheckBox*>(QString::fromUtf8(name)); }
    // Reads the column directly from the database, bypassing the window, so that a test sees what
    // was really written. The entries are kept as one text joined with "#".
    static QString gespeichert()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(U("SELECT \"Kostenstellen\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 3")).toString();
    }
};

// The names contain umlauts in UTF-8, so they go through U() before a lookup.
const char* const kUeberstunden[5] = {"txtÜberstunden50", "txtÜberstunden100Pfl", "txtÜberstunden200Pfl",
                                      "txtÜberstunden100frei", "txtÜberstunden200frei"};

TEST_F(frmNettoBruttoTest, Vorgaben)
{
    frmNettoBrutto* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), U("Netto- / Bruttoberechnung"));
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    EXPECT_EQ(reiter(f)->tabText(0), U("&Erfassen"));
    EXPECT_EQ(reiter(f)->tabText(1), U("&Bruttoermittlung"));
    EXPECT_EQ(reiter(f)->tabText(2), U("&Informationen"));
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("optArbeiter"))->isChecked());
    EXPECT_TRUE(kaestchen(f, "chkKU")->isChecked());
    EXPECT_TRUE(kaestchen(f, "chkWB")->isChecked());
    EXPECT_FALSE(kaestchen(f, "chkSchlechtwetter")->isChecked());
    EXPECT_FALSE(kaestchen(f, "chkSteuern")->isChecked());
    // The number of children depends on chkSteuern, which starts unticked; the overtime and
    // additional-hours fields below depend on the monthly hours, which start empty.
    EXPECT_FALSE(feld(f, QStringLiteral("txtAnzahlKinder"))->isEnabled());
    for (const char* n : kUeberstunden)
        EXPECT_FALSE(feld(f, U(n))->isEnabled()) << n;
    EXPECT_FALSE(feld(f, QStringLiteral("txtProzentMehrarbeit"))->isEnabled());
    EXPECT_FALSE(feld(f, QStringLiteral("txtMehrarbeit"))->isEnabled());
    // Printing needs a result, and no search has run yet.
    EXPECT_FALSE(knopf(f, QStringLiteral("cmdDrucken"))->isEnabled());
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(U("Arbeiter A1 oder für einen Angestellten D1")));
    EXPECT_EQ(f->HilfeKapitel(), 8);
    EXPECT_EQ(f->HilfeThema(), 4);
}

// Tests both sides of the limit: 100 hours open the fields, 99,99 close them.
TEST_F(frmNettoBruttoTest, UeberstundenAbHundertStunden)
{
    frmNettoBrutto* f = oeffnen();
    // No verlassen() follows, so the fields have to open while the hours are being typed, before
    // the field is left.
    tippen(f, QStringLiteral("txtMonatlicheArbeitszeit"), U("100"));
    for (const char* n : kUeberstunden)
        EXPECT_TRUE(feld(f, U(n))->isEnabled()) << n;
    EXPECT_TRUE(feld(f, QStringLiteral("txtProzentMehrarbeit"))->isEnabled());
    for (const char* n : kUeberstunden)
        tippen(f, U(n), U("3"));
    // 25 percent is above the ten-percent limit, which opens txtMehrarbeit for the next entry.
    tippen(f, QStringLiteral("txtProzentMehrarbeit"), U("25"));
    tippen(f, QStringLiteral("txtMehrarbeit"), U("4"));
    // 99,99: disabled again, the five overtime fields emptied, the additional hours kept
    tippen(f, QStringLiteral("txtMonatlicheArbeitszeit"), U("99,99"));
    for (const char* n : kUeberstunden) {
        EXPECT_FALSE(feld(f, U(n))->isEnabled()) << n;
        EXPECT_EQ(text(f, U(n)), QString()) << n;
    }
    EXPECT_FALSE(feld(f, QStringLiteral("txtMehrarbeit"))->isEnabled());
    // The typed 25 reads "25,00" because moving on to the next field formatted it; closing the
    // field does not empty it.
    EXPECT_EQ(text(f, QStringLiteral("txtProzentMehrarbeit")), U("25,00"));
    EXPECT_EQ(text(f, QStringLiteral("txtMehrarbeit")), U("4,00"));
}

TEST_F(frmNettoBruttoTest, MehrarbeitErstUeberZehnProzent)
{
    frmNettoBrutto* f = oeffnen();
    // The percentage field is itself closed below 100 monthly hours, so these come first.
    tippen(f, QStringLiteral("txtMonatlicheArbeitszeit"), U("173"));
    // The limit is exclusive: exactly 10 keeps the additional hours closed, 10,01 opens them.
    tippen(f, QStringLiteral("txtProzentMehrarbeit"), U("10"));
    verlassen(f);
    EXPECT_FALSE(feld(f, QStringLiteral("txtMehrarbeit"))->isEnabled());
    tippen(f, QStringLiteral("txtProzentMehrarbeit"), U("10,01"));
    EXPECT_TRUE(feld(f, QStringLiteral("txtMehrarbeit"))->isEnabled());
}

TEST_F(frmNettoBruttoTest, AlleinverdienerUndKinder)
{
    frmNettoBrutto* f = oeffnen();
    kaestchen(f, "chkSteuern")->click();
    EXPECT_TRUE(feld(f, QStringLiteral("txtAnzahlKinder"))->isEnabled());
    // digits only, at most two: the refused keys stand, marked, and nothing reads the text
    tippen(f, QStringLiteral("txtAnzahlKinder"), U("a1x23"));
    EXPECT_EQ(text(f, QStringLiteral("txtAnzahlKinder")), U("a1x23"));
    EXPECT_TRUE(feld(f, QStringLiteral("txtAnzahlKinder"))->TasteVerweigert());
    // the search names the field instead of reading it
    reiter(f)->setCurrentIndex(1);
    // Switching the page starts the search, which stops at the marked field and puts the first
    // page back.
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("\"a1x23\""))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    m_meldungen->leeren();

    tippen(f, QStringLiteral("txtAnzahlKinder"), U("12"));
    EXPECT_EQ(text(f, QStringLiteral("txtAnzahlKinder")), U("12"));
    // The same entry as a number, in the form the calculation receives it.
    EXPECT_EQ(f->Eingaben().K, 12);
    // The second click unticks the box, which both closes the field and empties it.
    kaestchen(f, "chkSteuern")->click();
    EXPECT_FALSE(feld(f, QStringLiteral("txtAnzahlKinder"))->isEnabled());
    EXPECT_EQ(text(f, QStringLiteral("txtAnzahlKinder")), QString());
}

// Fills text fields of several groups and moves the option and three of the boxes away from their
// defaults, so that a control the button forgets would show.
TEST_F(frmNettoBruttoTest, EingabenLoeschen)
{
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtDN"), U("Maria"));
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    tippen(f, QStringLiteral("txtBetragLohnart3"), U("20"));
    tippen(f, QStringLiteral("txtSachbezugSV"), U("10"));
    // Needed before the overtime entry, as that field is closed below 100 hours. Ticking
    // chkSteuern further down opens the children field in the same way.
    tippen(f, QStringLiteral("txtMonatlicheArbeitszeit"), U("173"));
    tippen(f, U("txtÜberstunden50"), U("5"));
    f->findChild<QRadioButton*>(QStringLiteral("optAngestellte"))->click();
    kaestchen(f, "chkKU")->click();
    kaestchen(f, "chkSchlechtwetter")->click();
    kaestchen(f, "chkSteuern")->click();
    tippen(f, QStringLiteral("txtAnzahlKinder"), U("2"));
    knopf(f, U("cmdLöschen"))->click();
    QApplication::processEvents();
    for (const char* n : {"txtDN", "txtNetto", "txtBetragLohnart3", "txtSachbezugSV", "txtMonatlicheArbeitszeit", "txtÜberstunden50"})
        EXPECT_EQ(text(f, U(n)), QString()) << n;
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("optArbeiter"))->isChecked());
    EXPECT_TRUE(kaestchen(f, "chkKU")->isChecked());
    EXPECT_TRUE(kaestchen(f, "chkWB")->isChecked());
    EXPECT_FALSE(kaestchen(f, "chkSchlechtwetter")->isChecked());
    EXPECT_FALSE(kaestchen(f, "chkSteuern")->isChecked());
    // the children are the box's business: the field keeps its text until the box is unticked
    EXPECT_EQ(text(f, QStringLiteral("txtAnzahlKinder")), U("2"));
}

TEST_F(frmNettoBruttoTest, ZuNiedrigesNettoZurueckZuErfassen)
{
    frmNettoBrutto* f = oeffnen();
    // One cent below the smallest net amount that is searched; 100,00 further down is the first
    // one accepted.
    tippen(f, QStringLiteral("txtNetto"), U("99,99"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sie haben keinen oder einen zu niedrigen Nettobezug eingegeben!"));
    // In the message style the low four bits hold the buttons and the next four the icon. The mask
    // keeps the icon alone: 20 (vbCritical 16 plus vbYesNo 4) & 0xF0 gives 16.
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0xF0, vb::vbCritical);
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), feld(f, QStringLiteral("txtNetto"))->Text1());
    // The refusal comes before any sheet is built, so the print job has no page.
    EXPECT_TRUE(dru(f)->Auftrag().seiten.empty());
    m_meldungen->leeren();
    // 100,00 is searched
    tippen(f, QStringLiteral("txtNetto"), U("100"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(reiter(f)->currentIndex(), 1);
    // The search stops at a net amount that reaches the wanted one, so the result may lie above
    // 100 but not below.
    EXPECT_GE(float(f->ErgebnisNetto()), 100.0f);
}

TEST_F(frmNettoBruttoTest, BruttoermittlungZeigtDasBlattUndDruckt)
{
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtDN"), U("Maria Muster"));
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    verlassen(f);
    EXPECT_EQ(text(f, QStringLiteral("txtNetto")), U("1.500,00"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    // The texts are streamed into the failure message, so an unexpected box can be read in the
    // test log.
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(U("|")).toStdString();
    // worker A1 with KU and WB, 10/2010: G 2177.50, SV 396.31, wage tax 280.96, net 1500.23
    EXPECT_DOUBLE_EQ(f->ErgebnisBrutto(), 2177.50);
    // The three amounts add up: 2177.50 - 396.31 - 280.96 = 1500.23, which is 0.23 over the wanted
    // 1500 and within the 0.50 step of the search.
    EXPECT_FLOAT_EQ(f->ErgebnisSV(), 396.31f);
    EXPECT_NEAR(f->ErgebnisNetto(), 1500.23, 0.001);
    ASSERT_EQ(dru(f)->Auftrag().seiten.size(), 1u);
    // This is a list of separate texts, so contains() asks for a whole entry: "396,31" must stand
    // alone on the sheet. The PDF check at the end searches one long string instead, where a part
    // is enough.
    const QStringList t = dru(f)->Auftrag().seiten[0].texte();
    for (const char* s : {"Maria Muster", "BEZUG:", "2.177,50", "396,31", "280,96", "Nettobezug:", "1.500,23"})
        EXPECT_TRUE(t.contains(U(s))) << s;
    // the result's precision, on the sheet and in the window beside it
    EXPECT_TRUE(t.contains(U(NettoBrutto::kGenauigkeit)));
    auto* genau = f->findChild<QLabel*>(QStringLiteral("lblGenauigkeit"));
    ASSERT_NE(genau, nullptr);
    EXPECT_TRUE(genau->isVisibleTo(f));
    EXPECT_EQ(genau->text(), U("Suche in Schritten von 0,50: der Nettobezug liegt höchstens 0,50 über dem gewünschten."));
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(U("welche Beträge eingegeben werden müssen")));
    QPushButton* drucken = knopf(f, QStringLiteral("cmdDrucken"));
    ASSERT_TRUE(drucken->isEnabled());
    // ORV_BILDSCHIRMFOTO: the window at the size of a 1024 x 720 main window's area, every tab
    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty()) {
        f->resize(1000, 600);
        // Starts with the page already showing and ends away from it, so the result page is chosen
        // again afterwards and the messages are cleared for the checks that follow.
        for (int i : {1, 0, 2}) {
            reiter(f)->setCurrentIndex(i);
            QApplication::processEvents();
            // The page index goes in before the extension: "x.png" becomes "x_1.png". A name
            // without ".png" stays as it is, and each picture then overwrites the one before.
            f->grab().save(QString::fromLocal8Bit(foto).replace(U(".png"), QStringLiteral("_%1.png").arg(i)));
        }
        reiter(f)->setCurrentIndex(1);
        QApplication::processEvents();
        m_meldungen->leeren();
    }

    const QString pdf = pfad(U("NettoBrutto.pdf"));
    // The target file has to be set before the click, because the click starts the printing.
    dru(f)->setPdfDatei(pdf);
    drucken->click();
    QApplication::processEvents();
    EXPECT_TRUE(drucken->isEnabled());
    const QString gelesen = orvtest::PdfText(pdf);
    for (const char* s : {"Nettobezug:", "1.500,23", "2.177,50", "Dienstnehmer:", "Maria Muster"})
        EXPECT_TRUE(gelesen.contains(U(s))) << s << "\n" << gelesen.toStdString();
}

// A successful search is followed by a refused one, and the first result has to survive it.
TEST_F(frmNettoBruttoTest, ZuHoheLohnartenLassenBlattUndErgebnis)
{
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    const double brutto = f->ErgebnisBrutto();
    // Keeps the sheet as text, so that the two states can be compared after the second search.
    const QString blatt = orvtest::Auflistung(dru(f)->Auftrag());
    reiter(f)->setCurrentIndex(0);
    tippen(f, QStringLiteral("txtBetragLohnart4"), U("5000"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sie haben zu hohe Lohnarten oder Überstunden eingegeben!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0xF0, vb::vbCritical);
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    // The focus goes to the first pay-type field, although the excessive amount was typed into the
    // fourth.
    EXPECT_EQ(QApplication::focusWidget(), feld(f, QStringLiteral("txtBetragLohnart1"))->Text1());
    // Compared exactly on purpose: the value must be the untouched earlier one, not a recalculated
    // one close to it.
    EXPECT_EQ(f->ErgebnisBrutto(), brutto);
    EXPECT_EQ(orvtest::Auflistung(dru(f)->Auftrag()), blatt);
}

TEST_F(frmNettoBruttoTest, KeinErgebnisBeiFehlerhaftemGesetzeswert)
{
    frmNettoBrutto* f = oeffnen();
    // A contribution rate of 100 under a daily ceiling of 1e9 makes the wanted net unreachable, so
    // the search must end with its message instead of running on.
    gBeitragssatzDN[1] = 100;
    gHoechstbeitragsgrundlageTag = 1e9;
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Zu diesem Nettobezug kann kein Bruttobezug ermittelt werden!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0xF0, vb::vbCritical);
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    EXPECT_FALSE(knopf(f, QStringLiteral("cmdDrucken"))->isEnabled());
}

TEST_F(frmNettoBruttoTest, PendlerbetragDerPeriode)
{
    // Moves the period back before opening, as the amounts accepted for the commuter allowance
    // depend on it. The database folder remains the one created for 2010.
    jahr(2007, 5);
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtPendlerfreibetrag"), U("113"));
    verlassen(f);
    // For this month 113 is replaced by 89,25 on leaving the field. An 89,25 typed directly stays
    // as it is, so the replacement is not applied twice, while 100 is refused.
    EXPECT_EQ(text(f, QStringLiteral("txtPendlerfreibetrag")), U("89,25"));
    tippen(f, QStringLiteral("txtPendlerfreibetrag"), U("89,25"));
    verlassen(f);
    EXPECT_EQ(text(f, QStringLiteral("txtPendlerfreibetrag")), U("89,25"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    tippen(f, QStringLiteral("txtPendlerfreibetrag"), U("100"));
    verlassen(f);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sie haben einen ungültigen Wert eingegeben!"));
    // The amount stands as typed, refused, never emptied.
    EXPECT_EQ(text(f, QStringLiteral("txtPendlerfreibetrag")), U("100"));
    EXPECT_TRUE(basNET::TasteVerweigert(feld(f, QStringLiteral("txtPendlerfreibetrag"))));
}

// The page "Bruttoermittlung" chosen straight from the commuter allowance (the hidden page lets the
// field go unheld): one box names the field with the window's words, no search, the amount as
// typed with the focus in it on the first page. The amount was emptied before.
TEST_F(frmNettoBruttoTest, PendlerbetragVorDerSuche)
{
    jahr(2007, 5);
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    tippen(f, QStringLiteral("txtPendlerfreibetrag"), U("100"));
    OrvTextBox* pendler = feld(f, QStringLiteral("txtPendlerfreibetrag"));
    // Guards the precondition: the amount must not have been checked by an ordinary change of
    // focus, or the page switch would not be what is tested.
    ASSERT_TRUE(pendler->Text1()->hasFocus());
    m_meldungen->leeren();
    reiter(f)->setCurrentIndex(1);
    QApplication::processEvents();
    // Comparing the whole list also catches a second box, for instance one from leaving the field
    // and one from the search.
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Das Feld 'Pendlerfreibetrag' nimmt \"100\" nicht an: Sie haben einen ungültigen Wert eingegeben!")});
    EXPECT_EQ(reiter(f)->currentIndex(), 0);
    EXPECT_TRUE(pendler->Text1()->hasFocus());
    EXPECT_EQ(text(f, QStringLiteral("txtPendlerfreibetrag")), U("100"));
    EXPECT_TRUE(basNET::TasteVerweigert(pendler));
    EXPECT_EQ(f->ErgebnisBrutto(), 0.0) << "no search";
}

TEST_F(frmNettoBruttoTest, EingabenUeberSchliessenUndOeffnen)
{
    frmNettoBrutto* f = oeffnen();
    // Values differ from field to field within each group, so that two swapped entries would show.
    // The amounts are written in their displayed form because Felder() must return them unchanged.
    NettoBruttoEingaben::Felder v;
    v.angestellte = true;
    v.KU = false;
    v.WB = true;
    v.schlechtwetter = true;
    v.sachbezugSV = U("100,00");
    v.sachbezugLohnsteuer = U("50,50");
    v.steuern = true;
    v.pendlerfreibetrag = U("113,00");
    v.freibetragsbescheid = U("12,34");
    v.lohnarten = {U("1.000,00"), U("2,00"), U("3,00"), U("4,00")};
    v.ueberstunden = {U("5,00"), U("1,50"), U("2,00"), U("3,00"), U("4,00")};
    v.arbeitszeit = U("173,00");
    v.prozentMehrarbeit = U("25,00");
    v.mehrarbeit = U("6,00");
    v.netto = U("1.500,00");
    v.dn = U("Maria Mustermann");
    v.kinder = U("2");
    f->FelderSetzen(v);
    EXPECT_EQ(f->Felder(), v);
    orvtest::Sperrbeobachter s;
    // The baseline is taken after opening, so the count below covers the close alone: saving takes
    // exactly one lock.
    s.merken();
    ASSERT_TRUE(schliessen());
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(gespeichert(), NettoBruttoEingaben::Verbinden(v));
    f = oeffnen();
    // A new window has to rebuild the entries from the stored text, which proves both directions,
    // joining and splitting.
    EXPECT_EQ(f->Felder(), v);
    // Being open is not stored but follows from the loaded values: the ticked box, 173 hours (at
    // least 100) and 25 percent (more than 10).
    EXPECT_TRUE(feld(f, QStringLiteral("txtAnzahlKinder"))->isEnabled());
    EXPECT_TRUE(feld(f, U("txtÜberstunden50"))->isEnabled());
    EXPECT_TRUE(feld(f, QStringLiteral("txtMehrarbeit"))->isEnabled());
}

TEST_F(frmNettoBruttoTest, KurzerGespeicherterTextLaesstDieVorgaben)
{
    {
        // Written before the window opens, since that is when the text is read. The inner block
        // closes this connection first.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = 3"), {U("1#0#0#1#0#0#0#0")});
    }
    frmNettoBrutto* f = oeffnen();
    // The eight parts are too few for a full set, so none of them is taken over, although some
    // hold a 1; the result equals a default-constructed Felder.
    EXPECT_EQ(f->Felder(), NettoBruttoEingaben::Felder{});
}

TEST_F(frmNettoBruttoTest, VerweigerteSperreBeimSchliessen)
{
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtNetto"), U("1500"));
    // Taken before the refusal is switched on, so that the comparison shows that the refused save
    // wrote nothing.
    const QString vorher = gespeichert();
    orvtest::Sperrbeobachter::verweigern(true);
    EXPECT_TRUE(schliessen());  // the window closes all the same
    // The entries are lost in this case, and the single message is how the user learns of it.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(gespeichert(), vorher);
}

TEST_F(frmNettoBruttoTest, EscapeSchliesstUndSpeichert)
{
    frmNettoBrutto* f = oeffnen();
    tippen(f, QStringLiteral("txtDN"), U("Hans"));
    // The key goes to the text box, not to the window, so this also shows that Escape gets through
    // from a field being edited.
    QTest::keyClick(feld(f, QStringLiteral("txtDN"))->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Fensterverwaltung::Geladen(kFenster), nullptr);
    // The separators on both sides show that the name was stored as an entry of its own, not as
    // part of another.
    EXPECT_TRUE(gespeichert().contains(U("#Hans#")));
}

} // namespace

namespace {

// The help pane says what is true now: the reason a field refused its text leaves the pane once the
// field is mended and left.
TEST_F(frmNettoBruttoTest, BehobenerBetragNimmtSeinenGrundAusDemHinweis)
{
    frmNettoBrutto* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // The middle character is the letter O, not a zero. The reason appears in the pane while the
    // text is being typed, before the field is left.
    tippen(f, QStringLiteral("txtNetto"), U("3O0"));
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(U("gehört nicht in einen Betrag"))) << f->Hilfebox()->toPlainText().toStdString();
    verlassen(f);
    EXPECT_FALSE(feld(f, QStringLiteral("txtNetto"))->Text1()->hasFocus()) << "refused, and the focus goes on";
    EXPECT_TRUE(feld(f, QStringLiteral("txtNetto"))->TasteVerweigert());
    // Typing the valid amount is followed by leaving the field, as the pane is checked in the
    // state after both steps.
    tippen(f, QStringLiteral("txtNetto"), U("300"));
    verlassen(f);
    EXPECT_FALSE(feld(f, QStringLiteral("txtNetto"))->Text1()->hasFocus());
    EXPECT_FALSE(f->Hilfebox()->toPlainText().contains(U("gehört nicht in einen Betrag"))) << f->Hilfebox()->toPlainText().toStdString();
}

} // namespace
