// The municipal tax window through its controls: the month's list in open mode 0 with and without
// the firm filter and its print; the yearly mode opening on the tab its year calls for, the tax
// numbers with their municipalities and the proposed file name, the closing month of a KommSt 2,
// the withdrawals and the settings kept at closing.
#include "Dateien.h"
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "help/Programmbeschreibung.h"
#include "data/basLohnverrechnungLesen.h"
#include "../Portalattrappe.h"
#include "help/basHilfeLohn.h"
#include "monthend/Fenster/frmFinanzOnline.h"
#include "monthend/Fenster/frmGemeinde.h"
#include "payroll/basDBDZKomSt.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Turns a narrow literal into a QString as UTF-8, so names with umlauts such as "cmdÜbernehmen"
// match the controls' object names.
QString U(const char* s) { return QString::fromUtf8(s); }

// Builds on the month-end fixture, which supplies the database folder, the message recorder
// m_meldungen and zeileAnlegen. This layer adds two municipalities, the window's registration, a
// list printer and the portal client. The window reads global arrays, so a test changes them first
// and calls oeffnen afterwards.
class frmGemeindeTest : public orvtest::BruttoNettoTest {
protected:
    // The base set-up comes first because the rows at the end are written into the folder it
    // prepares. Both firms' master data stand in the arrays before a test opens the window.
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        // Kept so that TearDown can put back the rate and allowance values that the next lines
        // overwrite for the whole process.
        m_werte = basDBDZKomSt::gDBDZKomStWerte;
        // With these values a month's total base up to 1460 earns an allowance of 1095. The
        // fixture's 900 + 400 = 1300 stays under the limit, so 205 remains taxable and 3 % of it
        // is 6,15.
        basDBDZKomSt::gKommunalsteuerSatz = 3;
        basDBDZKomSt::gKommunalsteuerFreibetrag = 1095;
        basDBDZKomSt::gKommunalsteuerFreibetragGrenze = 1460;
        Fensterverwaltung::Zuruecksetzen();
        // Zeigen finds the window by this name and builds it through the factory, so the
        // registration has to follow Zuruecksetzen and precede the first oeffnen.
        Fensterverwaltung::Registrieren(QStringLiteral("frmGemeinde"), [] { return new frmGemeinde; });
        // The portal's upload client: a stand-in (the real one is tested against a local server).
        Portalupload::DienstSetzen(m_portal);
        // Empties the arrays before the two firms are entered, so entries of an earlier test
        // cannot show up as extra municipalities or tax numbers.
        leeren();
        gFirmenname[1] = U("Muster & Söhne GmbH");
        gFirmenEinstellungen[1] = QStringLiteral("00000000000001");
        // Firm 2 gets no tax number here. Tests that want Linz in the same declaration as Wien set
        // gSteuernummer[2] to the same 1234567 themselves.
        gSteuernummer[1] = 1234567;
        firma(1, "1010 Wien", "111", "Wien", 90001, "U1");
        firma(2, "4020 Linz", "222", "Linz", 40101, "");
        // One firm for the year keeps the firm filter hidden, although the arrays and the wage
        // rows hold two. ZweiBetriebeMitFilter raises the number to 2 before opening.
        gAnzahlBetriebeImJahr = 1;
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
        // May 2010: Wien 900 (firm 1), Linz 400 (firm 2), Wien's levy 12
        zeileAnlegen({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("BemessungKommunalsteuer"), 900},
                      {QStringLiteral("GemeindeKontonummer"), QStringLiteral("1010111")}, {QStringLiteral("UBahn"), 12}});
        // The account number in the wage row is postcode plus municipal account, 4020 and 222,
        // which is how the row finds its municipality among the master data.
        zeileAnlegen({{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Betrieb"), 2}, {QStringLiteral("BemessungKommunalsteuer"), 400},
                      {QStringLiteral("GemeindeKontonummer"), QStringLiteral("4020222")}});
    }
    // Undoes the set-up in an order that matters: the window goes first, while the globals it may
    // still use at closing are intact, then the services, then the global values, and the base
    // class last.
    void TearDown() override
    {
        // With ORV_BILDSCHIRMFOTOS=<directory> a picture of the window as the test left it.
        if (m_f && qEnvironmentVariableIsSet("ORV_BILDSCHIRMFOTOS"))
            m_f->grab().save(qEnvironmentVariable("ORV_BILDSCHIRMFOTOS") + u'/' +
                             QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                             QStringLiteral(".png"));
        if (m_f)
            m_f->close();
        // processEvents alone does not carry out deleteLater outside a running event loop, so the
        // deferred deletions are sent explicitly. Otherwise the window would live on into the next
        // test.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fensterverwaltung::Zuruecksetzen();
        // Drops a callback a test may have set. The one in the monthly list test refers to a local
        // counter that no longer exists at this point.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        leeren();
        gAnzahlBetriebeImJahr = 1;
        gOeffnungsmodus = 0;
        gKommunalsteuerPerWebservice = false;
        Portalupload::DienstSetzen(nullptr);
        basDBDZKomSt::gDBDZKomStWerte = m_werte;
        BruttoNettoTest::TearDown();
    }
    // Resets the master data arrays to empty text and zero. gFinanzamtnummer is not among them, so
    // the test that sets it clears it itself.
    static void leeren()
    {
        gFirmenname.fill(QString());
        gFirmenEinstellungen.fill(QString());
        gSteuernummer.fill(0);
        gGemeindePLZOrt.fill(QString());
        gGemeindeKontonummer.fill(QString());
        gGemeindeName.fill(QString());
        gGemeindekennziffer.fill(0);
        gGemeindeKontonummerUBahn.fill(QString());
        gPersonalausleihungen.clear();
    }
    // Fills the municipality part of slot r, counted from 1 here. Firm name, tax number and
    // settings are separate arrays and stay as they were. An empty ubahn means no levy account,
    // and the list then shows the plain account number.
    static void firma(int r, const char* plzOrt, const char* konto, const char* name, int kz, const char* ubahn)
    {
        gGemeindePLZOrt[size_t(r)] = U(plzOrt);
        gGemeindeKontonummer[size_t(r)] = U(konto);
        gGemeindeName[size_t(r)] = U(name);
        gGemeindekennziffer[size_t(r)] = kz;
        gGemeindeKontonummerUBahn[size_t(r)] = U(ubahn);
    }
    // Opens the window in mode 0 for the monthly list or 1 for the yearly declarations. The mode
    // is a global and must be set before Zeigen. The result is null if no such window comes up,
    // which is why callers wrap the call in ASSERT_TRUE.
    frmGemeinde* oeffnen(int modus)
    {
        gOeffnungsmodus = int16_t(modus);
        m_f = qobject_cast<frmGemeinde*>(Fensterverwaltung::Zeigen(QStringLiteral("frmGemeinde")));
        if (m_f) {
            // Focus changes and key presses need an active window; the events are processed so
            // that the opening is finished before a test looks at the controls.
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        return m_f;
    }
    // Closes the window in the middle of a test and waits for its deletion, so that what it stores
    // at closing can be read and a fresh one opened. The window must be open when this is called.
    void schliessen()
    {
        m_f->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Finds a control by type and object name. A missing one is reported with its name; EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    template <typename T>
    T* k(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    vb::FlexGrid* g(const char* name) const { return k<vb::FlexGrid>(U(name)); }
    OrvTextBox* t(const char* name) const { return k<OrvTextBox>(U(name)); }
    // Collects chosen cells of one row as text, so a test compares the visible columns in one go
    // and leaves out the ones it does not care about.
    static QStringList zeile(const vb::FlexGrid* gr, int r, std::initializer_list<int> spalten)
    {
        QStringList z;
        for (int c : spalten)
            z << gr->TextMatrix(r, c);
        return z;
    }
    QString hinweis() const { return k<QTextEdit>(QStringLiteral("txtKommentar"))->toPlainText(); }

    basDBDZKomSt::DBDZKomStWerte m_werte;
    // Shared with the upload service, so the test can set the answer beforehand and read the
    // recorded calls afterwards. GoogleTest builds a new fixture object for each test, hence the
    // list of calls starts empty.
    std::shared_ptr<orvtest::PortalclientAttrappe> m_portal = std::make_shared<orvtest::PortalclientAttrappe>();
    // A QPointer turns null once the window is deleted. TearDown can therefore test it even after
    // schliessen has run.
    QPointer<frmGemeinde> m_f;
};

// Traces the monthly calculation and its print with one firm in the year. The allowance of 1095 is
// used up from the top of the list: Wien takes 900, Linz the remaining 195.
TEST_F(frmGemeindeTest, MonatslisteEinBetriebOhneFilter)
{
    ASSERT_TRUE(oeffnen(0));
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Kommunalsteuer, U-Bahn-Abgabe"));
    // isVisibleTo asks whether the control would show if the window did, so the check does not
    // depend on the state of the window itself.
    EXPECT_FALSE(t("txtBetrieb")->isVisibleTo(m_f));
    EXPECT_FALSE(k<QTabWidget>(U("tabKommunalsteuererklärung"))->isVisibleTo(m_f));
    vb::FlexGrid* fgr = g("fgr");
    ASSERT_EQ(fgr->Rows(), 5);  // heading, Wien, Linz, empty row, sums
    const std::initializer_list<int> sp = {0, 2, 3, 4, 5, 7, 8, 9};
    // Wien's 900 are covered by the allowance in full, so base and tax stay empty and the total of
    // 12,00 is the levy alone.
    EXPECT_EQ(zeile(fgr, 1, sp), (QStringList{"Wien", "111 / U1", "900,00", "900,00", "", "", "12,00", "12,00"}));
    // Linz gets 1095 - 900 = 195 of the allowance. 400 - 195 = 205 is taxed at 3 %, giving 6,15.
    EXPECT_EQ(zeile(fgr, 2, sp), (QStringList{"Linz", "222", "400,00", "195,00", "205,00", "6,15", "", "6,15"}));
    // The sums add the columns: 900 + 400 = 1300, and 6,15 tax plus 12,00 levy give 18,15.
    EXPECT_EQ(zeile(fgr, 4, sp), (QStringList{"SUMMEN:", "", "1.300,00", "1.095,00", "205,00", "6,15", "12,00", "18,15"}));
    EXPECT_EQ(fgr->TextMatrix(4, 11), QStringLiteral("11000"));
    EXPECT_EQ(fgr->ColWidth(1), 0);
    EXPECT_EQ(fgr->ColWidth(10), 0);
    EXPECT_FALSE(k<QLabel>(QStringLiteral("lblKeineAbrechnungen"))->isVisibleTo(m_f));
    EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdDrucken"))->isEnabled());
    EXPECT_TRUE(hinweis().startsWith(U("Bitte kontrollieren Sie die Bemessungen."))) << hinweis().toStdString();

    int auftraege = 0;
    // The callback counts how often a job is set up, which shows that one click starts one job and
    // not two.
    frmDrucke::EinrichtungSetzen([&](Drucker&) { ++auftraege; });
    k<QPushButton>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    EXPECT_EQ(auftraege, 1);
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_FALSE(a.seiten.empty());
    EXPECT_NE(a.seiten[0].textSuchen(QStringLiteral("Kommunalsteuer und U-Bahn-Abgabe Monat: 5 Jahr: 2010")), nullptr);
    // Compares the listing of the whole job with the stored expected text, so a changed column or
    // heading shows up here even if the search above still succeeds.
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), QStringLiteral("Kommunalsteuer_Monatsliste.txt")));
    EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdDrucken"))->isEnabled());
}

// The firm filter appears with two firms in the year. Filtering by firm 1 removes Linz and with it
// the basis for the allowance.
TEST_F(frmGemeindeTest, ZweiBetriebeMitFilter)
{
    gAnzahlBetriebeImJahr = 2;
    ASSERT_TRUE(oeffnen(0));
    OrvTextBox* betrieb = t("txtBetrieb");
    ASSERT_TRUE(betrieb->isVisibleTo(m_f));
    EXPECT_TRUE(k<QLabel>(QStringLiteral("lblInfoBetrieb"))->isVisibleTo(m_f));
    // The field must hold the focus before the text is set, or moving on to the grid would not
    // count as leaving it and the list would stay unfiltered.
    betrieb->setFocus();
    QApplication::processEvents();
    betrieb->setText(QStringLiteral("1"));
    g("fgr")->setFocus();  // leaving the field computes the list again
    QApplication::processEvents();
    vb::FlexGrid* fgr = g("fgr");
    ASSERT_EQ(fgr->Rows(), 4);  // only Wien; no allowance under a firm filter
    // Without an allowance the full 900 is taxed: 900 at 3 % is 27,00, where the unfiltered list
    // showed no tax for Wien.
    EXPECT_EQ(zeile(fgr, 1, {0, 3, 4, 5, 7}), (QStringList{"Wien", "900,00", "", "900,00", "27,00"}));
}

TEST_F(frmGemeindeTest, KeineAbrechnungenZeigtDenHinweis)
{
    {
        // The connection lives in its own block, so it is closed again before the window opens and
        // reads the table.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
    }
    ASSERT_TRUE(oeffnen(0));
    EXPECT_TRUE(k<QLabel>(QStringLiteral("lblKeineAbrechnungen"))->isVisibleTo(m_f));
    EXPECT_FALSE(k<QPushButton>(QStringLiteral("cmdDrucken"))->isEnabled());
    // Without municipalities the heading, the empty row and the sums remain, so the grid is not
    // empty even when there is nothing to print.
    EXPECT_EQ(g("fgr")->Rows(), 3);
}

TEST_F(frmGemeindeTest, JahresmodusBis2004AufReiterNull)
{
    // The year decides the tab and has to be set before opening: 2004 leads to tab 0, while 2010
    // in the next test leads to tab 1.
    gAbrechnungsjahr = 2004;
    zeileAnlegen({{QStringLiteral("Jahr"), 2004}, {QStringLiteral("BemessungKommunalsteuer"), 500},
                  {QStringLiteral("GemeindeKontonummer"), QStringLiteral("1010111")}});
    ASSERT_TRUE(oeffnen(1));
    EXPECT_EQ(m_f->windowTitle(), U("Kommunalsteuererklärungen"));
    // F1 answers with the yearly declarations' topic, not the monthly list's
    EXPECT_EQ(basHilfeLohn::Rohtext(m_f->HilfeKapitel(), m_f->HilfeAbschnitt(), m_f->HilfeThema()).section(u'$', 0, 0),
              U("Kommunalsteuererklärungen"));
    EXPECT_FALSE(k<QGroupBox>(QStringLiteral("fraGemeinde"))->isVisibleTo(m_f));
    auto* tab = k<QTabWidget>(U("tabKommunalsteuererklärung"));
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(tab->tabText(1), U("Kommst. neu über Finanzonline"));
    EXPECT_TRUE(hinweis().startsWith(U("Die Übersicht zeigt Ihnen"))) << hinweis().toStdString();
    vb::FlexGrid* gem = g("fgrGemeinden");
    // One heading and one municipality. Linz stands in the master data too, but the 2004 wage row
    // belongs to Wien.
    ASSERT_EQ(gem->Rows(), 2);
    EXPECT_EQ(zeile(gem, 1, {0, 1, 2, 3, 4}), (QStringList{"Wien", "1010", "111 / U1", "90001", "1"}));
    EXPECT_EQ(g("fgrSteuernummern")->Rows(), 1) << "no tax numbers before tab 1 is chosen";
    // the plain declaration of the first municipality is previewed at once
    Drucker* dru = k<Drucker>(QStringLiteral("dru"));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("für das Jahr 2004")), nullptr);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(QStringLiteral("500,00")), nullptr);
    EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdLesen"))->isEnabled());
}

// Both firms carry the same tax number, so it is listed once with two municipalities under it. The
// test then follows the proposed file name while the KommSt 2 box goes on and off.
TEST_F(frmGemeindeTest, Jahresmodus2010SteuernummerUndDateiname)
{
    gSteuernummer[2] = 1234567;
    ASSERT_TRUE(oeffnen(1));
    EXPECT_EQ(k<QTabWidget>(U("tabKommunalsteuererklärung"))->currentIndex(), 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(g("fgrSteuernummern")->Rows(), 2);
    EXPECT_EQ(g("fgrSteuernummern")->TextMatrix(1, 0), QStringLiteral("1234567"));
    vb::FlexGrid* kz = g("fgrGemeindekennziffern");
    ASSERT_EQ(kz->Rows(), 3);
    // Row 2 is Linz. The last cell is its firm slot, 2, kept in a column of width 0 that the user
    // does not see.
    EXPECT_EQ(zeile(kz, 2, {0, 1, 2, 3, 4}), (QStringList{"40101", "4020", "Linz", "222", "2"}));
    EXPECT_EQ(kz->ColWidth(4), 0);
    EXPECT_EQ(t("txtSendedatum")->txtText(), QStringLiteral("15.03.2010"));
    // The name takes the first nine characters of the firm's name after blanks and the ampersand
    // are dropped, then year and form: "Muster & Söhne GmbH" gives "MusterSöh".
    EXPECT_EQ(t("txtDateiname")->txtText(), U("MusterSöh_2010_Kommst1.XML"));
    EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdFinanzonline"))->isEnabled());

    auto* kommSt2 = k<QCheckBox>(QStringLiteral("chkKommSt2"));
    ASSERT_TRUE(kommSt2->isEnabled());
    OrvTextBox* monat = t("txtMonatSchließung");
    EXPECT_FALSE(monat->isEnabled());
    // Switching to KommSt 2 unlocks the closing month, fills in the current month 05 and puts it
    // into the file name. Switching back must undo each of these, which the lines after the second
    // click check.
    kommSt2->click();
    EXPECT_TRUE(monat->isEnabled());
    EXPECT_EQ(monat->txtText(), QStringLiteral("05"));
    EXPECT_EQ(t("txtDateiname")->txtText(), U("MusterSöh_2010_05_Kommst2.XML"));
    kommSt2->click();
    EXPECT_FALSE(monat->isEnabled());
    EXPECT_EQ(monat->txtText(), QString());
    EXPECT_EQ(t("txtDateiname")->txtText(), U("MusterSöh_2010_Kommst1.XML"));
}

// A municipality code of 0 counts as missing. The message comes while the window opens, without a
// click, and the window opens all the same.
TEST_F(frmGemeindeTest, GemeindeOhneKennzifferWirdGemeldet)
{
    gGemeindekennziffer[2] = 0;
    gSteuernummer[2] = 1234567;
    ASSERT_TRUE(oeffnen(1));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Gemeindekennziffer fehlt. Bitte in den Firmenstammdaten ergänzen."));
    // 0x70 cuts the icon out of the message box style, so the buttons chosen beside it do not
    // affect the comparison.
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0x70, vb::vbCritical);
}

// Enters one withdrawal by way of a refused attempt and removes it again. A refused entry adds no
// row and keeps the fields, an accepted one adds a row and clears them.
TEST_F(frmGemeindeTest, RueckziehungenErfassenUndEntfernen)
{
    ASSERT_TRUE(oeffnen(1));
    k<QTabWidget>(U("tabKommunalsteuererklärung"))->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(hinweis().startsWith(U("Sollten Sie eine Kommunalsteuererklärung"))) << hinweis().toStdString();
    vb::FlexGrid* r = g("fgrRückziehungen");
    t("txtGemeindekennziffer")->setText(QStringLiteral("9999"));
    t("txtPLZ")->setText(QStringLiteral("5020"));
    t("txtGemeinde")->setText(QStringLiteral("Salzburg"));
    k<QPushButton>(U("cmdÜbernehmen"))->click();
    ASSERT_EQ(m_meldungen->texte(), QStringList{"Gemeindekennziffer falsch."});
    EXPECT_EQ(r->Rows(), 1);
    EXPECT_EQ(t("txtGemeinde")->txtText(), QStringLiteral("Salzburg")) << "a refusal loses nothing";
    // The code alone is corrected; postcode and name are still those typed before the refusal, and
    // the row below proves that they were kept.
    t("txtGemeindekennziffer")->setText(QStringLiteral("50101"));
    k<QPushButton>(U("cmdÜbernehmen"))->click();
    ASSERT_EQ(r->Rows(), 2);
    EXPECT_EQ(zeile(r, 1, {0, 1, 2}), (QStringList{"50101", "5020", "Salzburg"}));
    EXPECT_EQ(t("txtGemeinde")->txtText(), QString());
    // The signal is raised directly, so the test needs no mouse position. The second one finds
    // just the heading and must leave it alone.
    emit r->DblClick();
    EXPECT_EQ(r->Rows(), 1) << "only the heading row stays";
    emit r->DblClick();
    EXPECT_EQ(r->Rows(), 1);
}

// Checks the two settings that outlive the window: the output directory in the settings store and
// the portal switch in the folder's database. A second opening then has to show both.
TEST_F(frmGemeindeTest, VerzeichnisUndPortaleinstellungBeimSchliessen)
{
    // The settings section is a global, so its old value is kept here and put back as the last
    // step.
    const QString abschnitt = gRegistryAbschnitt;
    gRegistryAbschnitt = QStringLiteral("Test");
    {
        // the row the folder's opening makes
        Datenbank db(gVerbindungOrdnerDB);
        // The condition adds a row only if the table is empty, so a folder that already has its
        // settings row does not get a second one.
        db.ausfuehren(QStringLiteral("INSERT INTO Sonstiges (KommunalsteuerPerWebservice) SELECT 0 "
                                     "WHERE NOT EXISTS (SELECT 1 FROM Sonstiges)"));
    }
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("FinanzOnline_Kommst"),
                                      QStringLiteral("A:\\"));
    ASSERT_TRUE(oeffnen(1));
    EXPECT_EQ(t("txtVerzeichnis")->txtText(), gArbeitsverzeichnis) << "a floppy drive is replaced";
    EXPECT_EQ(k<QPushButton>(QStringLiteral("cmdFinanzonline"))->text(), QStringLiteral("Datei erstellen"));
    t("txtVerzeichnis")->setText(QStringLiteral("/tmp/kommst/"));
    k<QCheckBox>(QStringLiteral("chkFinanzonline"))->click();
    // The click takes effect in the global at once and changes the button's text; the database
    // follows at closing.
    EXPECT_TRUE(gKommunalsteuerPerWebservice);
    EXPECT_EQ(k<QPushButton>(QStringLiteral("cmdFinanzonline"))->text(), QStringLiteral("Datei erstellen/versenden"));
    schliessen();
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("FinanzOnline_Kommst")),
              QStringLiteral("/tmp/kommst/"));
    // Reset on purpose: if the value is true after the master data are loaded, it can only have
    // come from the database.
    gKommunalsteuerPerWebservice = false;
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    EXPECT_TRUE(gKommunalsteuerPerWebservice) << "stored in the folder at closing";
    leeren();
    ASSERT_TRUE(oeffnen(1));
    EXPECT_TRUE(k<QCheckBox>(QStringLiteral("chkFinanzonline"))->isChecked());
    EXPECT_EQ(t("txtVerzeichnis")->txtText(), QStringLiteral("/tmp/kommst/"));
    schliessen();
    gRegistryAbschnitt = abschnitt;
}

// Tab 1 previews KommSt 1 of the first tax number at opening; "Formular KommSt2" switches
// "&Anzeigen" to KommSt 2 with the closing month; "&Drucken" prints the form on paper; the yearly
// bases stay as the display rounded them.
TEST_F(frmGemeindeTest, FormulareAnzeigenUndDrucken)
{
    gSteuernummer[2] = 1234567;
    ASSERT_TRUE(oeffnen(1));
    Drucker* dru = k<Drucker>(QStringLiteral("druKommst1"));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    const druck::Seite& s = dru->Auftrag().seiten[0];
    EXPECT_NE(s.textSuchen(U("Kommunalsteuererklärung für das Kalenderjahr")), nullptr);
    const QStringList texte = s.texte();
    EXPECT_EQ(texte.count(QStringLiteral("90001")), 2) << "Wien filed at (a) and listed in (b)";
    EXPECT_TRUE(texte.contains(QStringLiteral("40101")));
    EXPECT_TRUE(texte.contains(QStringLiteral("205,00")));
    EXPECT_TRUE(texte.contains(QStringLiteral("6,15")));
    EXPECT_TRUE(texte.contains(QStringLiteral("123 / 4567")));
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
    const auto& j = m_f->Jahresbemessung();
    ASSERT_TRUE(j.count(1));
    // 400 less the 195 left of the allowance. The value must be exactly the 205 that the form
    // shows, not an unrounded neighbour.
    EXPECT_DOUBLE_EQ(j.at(1).at(40101), 205);

    k<QCheckBox>(QStringLiteral("chkKommSt2"))->click();
    k<QPushButton>(QStringLiteral("cmdKommunalsteuerAb2005Anzeigen"))->click();
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_TRUE(dru->Auftrag().seiten[0].texte().contains(QStringLiteral("05-2010")));
    EXPECT_TRUE(dru->Auftrag().seiten[0].texte().contains(QStringLiteral("KommSt 2")));

    // Emptying the field while KommSt 2 is chosen must lead to one message when the form is asked
    // for.
    t("txtMonatSchließung")->setText(QString());
    k<QPushButton>(QStringLiteral("cmdKommunalsteuerAb2005Anzeigen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << "the closing month is missing";
    // Cleared so that the last check of the test speaks for the print alone.
    m_meldungen->leeren();
    k<QCheckBox>(QStringLiteral("chkKommSt2"))->click();
    k<QPushButton>(QStringLiteral("cmdDruckenKommst1"))->click();
    EXPECT_FALSE(dru->Vorschau());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

// F1 shows the window's help topic instead of the hint and back; F10 prints the help pane.
TEST_F(frmGemeindeTest, TastenFEinsUndFZehn)
{
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Hilfedrucker"), druck::Seitenformat{});
    gDruckername = QStringLiteral("Hilfedrucker");
    ASSERT_TRUE(oeffnen(0));
    EXPECT_EQ(m_f->HilfeKapitel(), 7);
    EXPECT_EQ(m_f->HilfeAbschnitt(), 0);
    EXPECT_EQ(m_f->HilfeThema(), 2);
    const QString kurz = hinweis();
    // Keys go to the control with the focus, as they would for a user. If none has it, the window
    // itself gets them.
    QWidget* feld = QApplication::focusWidget() ? QApplication::focusWidget() : m_f.data();
    QTest::keyClick(feld, Qt::Key_F10);
    // The printed help is spread over operations and pages, so the rich text pieces are joined
    // before the search. The first 20 characters of the hint are enough to recognise it.
    QString gedruckt;
    for (const auto& seite : Programmbeschreibung::LetzterDruckauftrag().seiten)
        for (const auto& o : seite.operationen)
            if (o.art == druck::Art::RichText)
                gedruckt += o.text;
    EXPECT_TRUE(gedruckt.contains(kurz.left(20))) << gedruckt.toStdString();
    EXPECT_EQ(gProgrammbeschreibungOffen, 0);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_f.data(), Qt::Key_F1);
    EXPECT_NE(hinweis(), kurz);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_f.data(), Qt::Key_F1);
    EXPECT_EQ(hinweis(), kurz);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}


// ---- The declaration file and its upload

// The login dialog shown modally by the window: `handeln` runs inside its event loop.
// Looks for the dialog every few milliseconds (the steps before it may run the event loop).
void imDialog(std::function<void(frmFinanzOnline*)> handeln)
{
    auto* zeitgeber = new QTimer;
    zeitgeber->setInterval(10);
    QObject::connect(zeitgeber, &QTimer::timeout, [zeitgeber, handeln] {
        auto* d = qobject_cast<frmFinanzOnline*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        // Stopped before handeln runs, since the action may process events itself and another tick
        // would run it a second time on the same dialog.
        zeitgeber->stop();
        // The lambda is still running and belongs to this timer, so the timer may not be destroyed
        // on the spot; deleteLater waits until control is back in the event loop.
        zeitgeber->deleteLater();
        handeln(d);
    });
    zeitgeber->start();
}
// Fills the three login fields and presses send. Whether the dialog closes then depends on the
// client's answer, so a caller expecting a refusal has to close it.
void anmelden(frmFinanzOnline* d, const QString& pin = QStringLiteral("Pin-7788"))
{
    d->findChild<OrvTextBox*>(QStringLiteral("txtTeilnehmerID"))->setText(QStringLiteral("T1234"));
    d->findChild<OrvTextBox*>(QStringLiteral("txtBenutzerID"))->setText(QStringLiteral("WSUSER"));
    d->findChild<OrvTextBox*>(QStringLiteral("txtPINCode"))->setText(pin);
    d->findChild<QPushButton*>(QStringLiteral("cmdSenden"))->click();
}
// A KOMMST1 of the two municipalities of tax number 1234567, package number 1 and the box; then
// the refusals that write nothing and use no package number: an empty and an unreadable issue
// date (focus on the date), an existing file not to be overwritten, a directory that is missing.
TEST_F(frmGemeindeTest, DateiErstellenUndAblehnungen)
{
    gSteuernummer[2] = 1234567;
    // The office number goes in front of the tax number in the file: 5 becomes 05, and with
    // 1234567 this gives the FASTNR 051234567 checked below.
    gFinanzamtnummer[1] = 5;
    const QString abschnitt = gRegistryAbschnitt;
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    ASSERT_TRUE(oeffnen(1));
    // Removes messages from the opening, so the comparison after the click sees just those of the
    // file's creation.
    m_meldungen->leeren();
    const QString verzeichnis = aussen(QStringLiteral("fon"));
    QDir().mkpath(verzeichnis);
    t("txtVerzeichnis")->setText(verzeichnis);
    auto* erstellen = k<QPushButton>(QStringLiteral("cmdFinanzonline"));
    erstellen->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Daten wunschgemäß ausgegeben")});
    const QString datei = QDir(verzeichnis).filePath(U("MusterSöh_2010_Kommst1.XML"));
    const QByteArray b = orvtest::Dateiinhalt(datei);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><ERKLAERUNGS_UEBERMITTLUNG>")) << b.constData();
    EXPECT_TRUE(b.endsWith("</ERKLAERUNGS_UEBERMITTLUNG>\r\n"));
    // The firm's name is written in capitals and without its ampersand, whose two neighbouring
    // blanks remain. \xD6 is the Ö in ISO-8859-1, and the H after it ends the escape because it is
    // no hexadecimal digit.
    for (const char* teil : {"<PAKET_NR>1</PAKET_NR>", "<DATUM_ERSTELLUNG type=\"datum\">2010-03-15</DATUM_ERSTELLUNG>",
                             "<ANBRINGEN>KOMMST1</ANBRINGEN><JAHR>2010</JAHR><FASTNR>051234567</FASTNR>"
                             "<KUNDENINFO>MUSTER  S\xD6HNE GMBH</KUNDENINFO>",
                             "<GD>40101</GD><PLZ>4020</PLZ><GEM>LINZ</GEM>", "<GD>90001</GD><PLZ>1010</PLZ><GEM>WIEN</GEM>"})
        EXPECT_TRUE(b.contains(teil)) << teil;
    EXPECT_EQ(QDir(verzeichnis).entryList(QDir::Files).size(), 1) << "no temporary file left beside it";
    m_meldungen->leeren();

    // Reads the stored number afresh at each call. It stands at 1 after the file above, so a
    // refusal that used one up would show as 2.
    const auto paketnummer = [] {
        return Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Paketnummer_Kommst"));
    };
    for (const char* datum : {"", "xx.yy"}) {
        t("txtSendedatum")->setText(QString::fromLatin1(datum));
        erstellen->click();
        EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie haben das Datum unrichtig eingegeben.")}) << datum;
        QApplication::processEvents();  // the activation comes back to the window after the box
        EXPECT_TRUE(t("txtSendedatum")->hasFocus() || t("txtSendedatum")->isAncestorOf(QApplication::focusWidget()));
        m_meldungen->leeren();
    }
    EXPECT_EQ(paketnummer(), QStringLiteral("1"));
    // A valid but different date makes an overwrite visible: the file would then hold 2010-03-16
    // instead of 2010-03-15.
    t("txtSendedatum")->setText(QStringLiteral("16.03.2010"));
    // The answer is queued before the click, because the question is put and answered inside it.
    m_meldungen->antworte(vb::vbNo);
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << "only the question to overwrite";
    EXPECT_TRUE(orvtest::Dateiinhalt(datei).contains("2010-03-15")) << "the old file stays";
    m_meldungen->leeren();
    // Two missing levels are given, and the check further down looks for the upper one, so even a
    // partly created path would be noticed.
    t("txtVerzeichnis")->setText(aussen(QStringLiteral("fehlt/nirgends")));
    erstellen->click();
    EXPECT_GE(m_meldungen->meldungen().size(), 1u) << "the preparation's own message";
    m_meldungen->leeren();
    EXPECT_EQ(paketnummer(), QStringLiteral("1")) << "no package number used by a refusal";
    EXPECT_FALSE(QFileInfo::exists(aussen(QStringLiteral("fehlt"))));
    gRegistryAbschnitt = abschnitt;
    // leeren does not cover this array, so it is cleared here for the tests that follow.
    gFinanzamtnummer.fill(0);
}

// A KommSt 2 with one withdrawal: the file holds only the withdrawal, the protocol is printed,
// the information box follows; with the portal setting on the login dialog sends the text and the
// window reports the accepted upload. The ids are kept in the folder, the PIN nowhere.
TEST_F(frmGemeindeTest, KommSt2MitRueckziehungUndUpload)
{
    const QString abschnitt = gRegistryAbschnitt;
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO Sonstiges (KommunalsteuerPerWebservice) SELECT 0 "
                                     "WHERE NOT EXISTS (SELECT 1 FROM Sonstiges)"));
    }
    ASSERT_TRUE(oeffnen(1));
    m_meldungen->leeren();
    const QString verzeichnis = aussen(QStringLiteral("fon"));
    QDir().mkpath(verzeichnis);
    t("txtVerzeichnis")->setText(verzeichnis);
    // Ticking the box also sets the closing month to 05. It reappears in the file name and as
    // 2010-05 in the file.
    k<QCheckBox>(QStringLiteral("chkKommSt2"))->click();
    t("txtGemeindekennziffer")->setText(QStringLiteral("50101"));
    t("txtPLZ")->setText(QStringLiteral("5020"));
    t("txtGemeinde")->setText(QStringLiteral("Salzburg"));
    k<QPushButton>(U("cmdÜbernehmen"))->click();
    k<QCheckBox>(QStringLiteral("chkFinanzonline"))->click();
    ASSERT_TRUE(gKommunalsteuerPerWebservice);
    // Prepared ahead of the click, which stays inside the login dialog until the upload has been
    // accepted.
    imDialog([](frmFinanzOnline* d) { anmelden(d); });
    k<QPushButton>(QStringLiteral("cmdFinanzonline"))->click();
    // Two boxes in a fixed order: the information about the withdrawal after the file is made,
    // then the success of the upload.
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Sie haben ein KommSt2 mit einer Rückziehung erstellt.")));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil & 0x70, vb::vbInformation);
    EXPECT_EQ(m_meldungen->meldungen()[1].text, QStringLiteral("Daten erfolgreich an Finanzonline versandt"));
    const QByteArray b = orvtest::Dateiinhalt(QDir(verzeichnis).filePath(U("MusterSöh_2010_05_Kommst2.XML")));
    EXPECT_TRUE(b.contains("<ZR type=\"jahrmonat\">2010-05</ZR>"));
    // One municipality in the file, the withdrawn one; Wien from the master data must not be
    // declared along with it.
    EXPECT_EQ(b.count("<GEMEINDE>"), 1);
    EXPECT_TRUE(b.contains("<GD>50101</GD><PLZ>5020</PLZ><GEM>SALZBURG</GEM><RUECK>J</RUECK>"));
    auto* protokoll = k<Drucker>(U("druRückziehung"));
    ASSERT_EQ(protokoll->Auftrag().seiten.size(), 1u);
    EXPECT_TRUE(protokoll->Auftrag().seiten[0].texte().contains(U("Protokoll-Rückziehung(en)")));
    ASSERT_EQ(m_portal->aufrufe.size(), 1u);
    EXPECT_EQ(m_portal->aufrufe[0].anbringen, QStringLiteral("KOMU"));
    EXPECT_EQ(m_portal->aufrufe[0].modus, u'P');
    // The text is sent without the line break that ends the file, so it is added for the
    // comparison. toLatin1 matches the encoding the file declares.
    EXPECT_EQ(m_portal->aufrufe[0].text.toLatin1() + "\r\n", b) << "the file's text is sent";
    EXPECT_EQ(m_portal->aufrufe[0].zugang.pin, QStringLiteral("Pin-7788"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT FinanzonlineTeilnehmerID FROM Sonstiges")).toString(), QStringLiteral("T1234"));
        EXPECT_EQ(db.wert(QStringLiteral("SELECT FinanzonlineBenutzerID FROM Sonstiges")).toString(), QStringLiteral("WSUSER"));
    }
    // Closed before the files are searched, so that anything the window writes at closing is
    // included. The pointer is then cleared, and TearDown leaves the window alone.
    schliessen();
    m_f = nullptr;
    // Searches the raw bytes of the database, then those of the settings file, so the PIN would be
    // found in whatever table or entry it stood.
    EXPECT_FALSE(orvtest::Dateiinhalt(gVerbindungOrdnerDB).contains("Pin-7788"));
    EXPECT_FALSE(orvtest::Dateiinhalt(Einstellungsspeicher::Einstellungsdatei(QStringLiteral("Orv"))).contains("Pin-7788"));
    gRegistryAbschnitt = abschnitt;
}

// A refused upload: the portal's messages, the dialog stays open, Esc closes it without the
// success box. An unusable client clears the portal box and says why once.
TEST_F(frmGemeindeTest, UploadAbgelehntUndClientNichtBereit)
{
    const QString abschnitt = gRegistryAbschnitt;
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    ASSERT_TRUE(oeffnen(1));
    m_meldungen->leeren();
    auto* portal = k<QCheckBox>(QStringLiteral("chkFinanzonline"));
    // An empty version makes the client count as unusable. The click that should switch the portal
    // on is taken back, in the box as well as in the global.
    m_portal->version.clear();
    portal->click();
    EXPECT_FALSE(portal->isChecked());
    EXPECT_FALSE(gKommunalsteuerPerWebservice);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral("https-Adresse")));
    EXPECT_EQ(k<QPushButton>(QStringLiteral("cmdFinanzonline"))->text(), QStringLiteral("Datei erstellen"));
    m_meldungen->leeren();

    m_portal->annehmen = false;
    m_portal->meldungen = QStringLiteral("Teilnehmer gesperrt");
    bool offen = false;
    bool ok = true;
    // Captures by reference work here because AnFinanzOnlineSenden does not return before the
    // dialog has closed. State is read between the refused login and Esc, while the dialog still
    // exists.
    imDialog([&](frmFinanzOnline* d) {
        anmelden(d);
        offen = d->isVisible();
        ok = d->mbOK;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Calls the sending step directly with a small text, so no file, directory or package number
    // plays a part.
    m_f->AnFinanzOnlineSenden(QStringLiteral("<x/>"));
    EXPECT_TRUE(offen) << "a refusal keeps the dialog open";
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Folgender Fehler ist aufgetreten:\r\nTeilnehmer gesperrt")})
        << "and no success box after Esc";
    gRegistryAbschnitt = abschnitt;
}

// The dialog's own checks: each empty field's message and focus, nothing sent; blanks only in the
// participant id pass the dialog but not the client's member check; test mode shows the label.
TEST_F(frmGemeindeTest, AnmeldedialogPrueftDieFelder)
{
    const QString abschnitt = gRegistryAbschnitt;
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    // Switches on test mode before the dialog is built. It shows twice below, in the label and in
    // the mode T of the call; the upload test without this setting sends P.
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("FinanzOnlineTestbetrieb"),
                                      QStringLiteral("1"));
    // The dialog stands alone and is shown without its modal loop, so the test can click and check
    // in sequence without imDialog.
    frmFinanzOnline d;
    d.iFormular = 16;
    d.sXMLString = QStringLiteral("<x/>");
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblTest"))->isVisible());
    auto* senden = d.findChild<QPushButton*>(QStringLiteral("cmdSenden"));
    auto* tid = d.findChild<OrvTextBox*>(QStringLiteral("txtTeilnehmerID"));
    auto* ben = d.findChild<OrvTextBox*>(QStringLiteral("txtBenutzerID"));
    auto* pin = d.findChild<OrvTextBox*>(QStringLiteral("txtPINCode"));
    // One refused login: the three entries, the message expected and the field that should then
    // have the focus. A null fokus skips the focus check; it marks the case refused by the client,
    // not by the dialog.
    struct Fall {
        const char* tid;
        const char* ben;
        const char* pin;
        const char* meldung;
        OrvTextBox* fokus;
    };
    const Fall faelle[] = {
        {"", "b", "p", "Teilnehmer-Identifikation wurde nicht angegeben!", tid},
        {"t", "", "p", "Benutzer-Identifikation wurde nicht angegeben!", ben},
        {"t", "b", "", "PIN-Code wurde nicht angegeben!", pin},
        {"   ", "b", "p", "TeilnehmerID ist nicht vorhanden!", nullptr},
    };
    // Each round sets the three fields again and clears the messages at its end, so the cases do
    // not depend on their order. The dialog has to stay open with mbOK false throughout.
    for (const Fall& f : faelle) {
        tid->setText(QString::fromLatin1(f.tid));
        ben->setText(QString::fromLatin1(f.ben));
        pin->setText(QString::fromLatin1(f.pin));
        senden->click();
        EXPECT_EQ(m_meldungen->texte(), QStringList{U(f.meldung)}) << f.meldung;
        if (f.fokus) {
            QApplication::processEvents();  // the activation comes back to the window after the box
            EXPECT_TRUE(f.fokus->isAncestorOf(QApplication::focusWidget())) << f.meldung;
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.mbOK);
        m_meldungen->leeren();
    }
    // Checked once after the four cases: the blank participant id reached the client but was
    // turned down there before a call was recorded.
    EXPECT_TRUE(m_portal->aufrufe.empty()) << "nothing sent";
    // User id and PIN still hold "b" and "p" from the last case, so correcting the participant id
    // is enough for the login to succeed.
    tid->setText(QStringLiteral("t"));
    senden->click();
    ASSERT_EQ(m_portal->aufrufe.size(), 1u);
    EXPECT_EQ(m_portal->aufrufe[0].modus, u'T') << "test mode from the settings";
    EXPECT_TRUE(d.mbOK);
    EXPECT_FALSE(d.isVisible()) << "an accepted upload closes the dialog";
    EXPECT_EQ(pin->txtText(), QString()) << "the PIN does not stay in the closed dialog";
    gRegistryAbschnitt = abschnitt;
}

} // namespace
