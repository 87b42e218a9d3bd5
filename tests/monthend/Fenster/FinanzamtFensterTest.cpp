// The tax-office windows through their controls: "Lohnabhängige Steuern" (one firm hides the firm
// field, a typed firm with Enter, a text without a number, an empty month, the print) and
// "Bemessungen Finanzamt" (a year without rows, a month, a range, the whole year, first month after
// last, an unnamed pair, the print) with its reassignment on "Zugehörigkeiten" (same pair, typed
// pair, "Nein", a barred user, the change and the reopened window).
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Fenster/frmBemessungenFinanzamt.h"
#include "monthend/Fenster/frmFinanzamt.h"
#include "payroll/basDBDZKomSt.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Decodes a literal as UTF-8. Control names and texts with umlauts, such as "cmdÄndern", have to
// go through here to match the Qt strings.
QString U(const char* s) { return QString::fromUtf8(s); }

// The employee cell as the list shows it (the folder of the tests has no master data).
QString name(int dn) { return basStammdaten::DNNummerUndName(dn); }

// Fixture for both windows. The windows read process-wide globals (rates, firm data, user rights,
// the printer name), so SetUp replaces these with known figures and TearDown puts them back or
// empties them. A test creates its rows with lk() and then calls oeffnen(); the helpers after that
// work on the window held in m_f.
class FinanzamtFensterTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        // Copied before the lines below overwrite the rates; TearDown writes this copy back.
        m_werte = basDBDZKomSt::gDBDZKomStWerte;
        basDBDZKomSt::gDBSatz = 4.5;
        basDBDZKomSt::gDBFreibetrag = 1095;
        basDBDZKomSt::gDBFreibetragGrenze = 1460;
        // The same rate at every index from 1 to 9, so the expected DZ amounts don't depend on
        // which of these entries is read.
        for (int l = 1; l <= 9; ++l)
            basDBDZKomSt::gDZSatz[size_t(l)] = 0.4;
        m_benutzer = gBenutzer;
        m_rechte = gBenutzerEinstellungen;
        // Clear first, then register: the names given here are the ones oeffnen() passes to
        // Zeigen.
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmFinanzamt"), [] { return new frmFinanzamt; });
        Fensterverwaltung::Registrieren(QStringLiteral("frmBemessungenFinanzamt"), [] { return new frmBemessungenFinanzamt; });
        // Has to come before the assignments below, because it blanks the whole firm arrays.
        leeren();
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmenname[21] = QStringLiteral("Muster GmbH");
        gFirmenEinstellungen[1] = QStringLiteral("0030000000000011");
        gFirmenEinstellungen[2] = QStringLiteral("0090000000000011");
        // Two pairs are known to the firm data: 3/1234567 and 46/7654321. Tests that need an
        // unnamed pair must avoid both, as 9/1111111 and 5/999 do.
        gFinanzamtnummer[1] = 3;
        gSteuernummer[1] = 1234567;
        gFinanzamtName[1] = QStringLiteral("Finanzamt Wien");
        gFinanzamtnummer[2] = 46;
        gSteuernummer[2] = 7654321;
        gFinanzamtName[2] = QStringLiteral("Finanzamt Linz");
        // The default is one firm. A test of the firm field raises this before it opens the
        // window.
        gAnzahlBetriebeImJahr = 1;
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
    }
    void TearDown() override
    {
        // The window goes first, while its registration, the firm data and the rates are still in
        // place. The base class is torn down last, mirroring SetUp.
        schliessen();
        Fensterverwaltung::Zuruecksetzen();
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        leeren();
        gAnzahlBetriebeImJahr = 1;
        gBenutzer = m_benutzer;
        gBenutzerEinstellungen = m_rechte;
        basDBDZKomSt::gDBDZKomStWerte = m_werte;
        BruttoNettoTest::TearDown();
    }
    // Called from SetUp and TearDown, so neither leftovers of an earlier test nor the firms of
    // this one reach the next.
    static void leeren()
    {
        gFirmenname.fill(QString());
        gFirmenEinstellungen.fill(QString());
        gFinanzamtnummer.fill(0);
        gSteuernummer.fill(0);
        gFinanzamtName.fill(QString());
    }
    // A row of the year 2010 with its tax office pair and amounts.
    static void lk(int dn, int monat, int betrieb, int fa, qint64 stnr, double db, double lst = 0)
    {
        // The one amount db fills both the DB and the DZ base, so these two columns always show
        // equal figures in the expectations. The wage tax is zero unless given.
        zeileAnlegen({{QStringLiteral("DNNummer"), dn},
                      {QStringLiteral("Monat"), monat},
                      {QStringLiteral("Betrieb"), betrieb},
                      {QStringLiteral("Finanzamt"), fa},
                      {QStringLiteral("Steuernummer"), stnr},
                      {QStringLiteral("BemessungDB"), db},
                      {QStringLiteral("BemessungDZ"), db},
                      {QStringLiteral("LohnsteuerLfd"), lst}});
    }
    template <typename F>
    F* oeffnen(const char* name)
    {
        // The name is read as Latin-1, unlike in U(), so callers pass plain ASCII window names.
        m_f = Fensterverwaltung::Zeigen(QString::fromLatin1(name));
        if (m_f) {
            // Focus and key input need an active window; without this the hasFocus() check and the
            // handlers for leaving a field would not be dependable.
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        // Null both when no window came up and when it is of another class, so ASSERT_TRUE around
        // the call covers both cases.
        return qobject_cast<F*>(m_f.data());
    }
    void schliessen()
    {
        // m_f turns null by itself once its window is destroyed, so this also works after a test
        // in which the window closed itself.
        if (m_f)
            m_f->close();
        QApplication::processEvents();
        // processEvents() may leave deleteLater() requests pending; they are delivered explicitly
        // so that the window is really gone before the globals change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Finds a control of the open window by object name and type. EXPECT is used because ASSERT
    // needs a function returning void; a wrong name is reported in the failure text. Call it only
    // after oeffnen() has succeeded.
    template <typename T>
    T* k(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    vb::FlexGrid* g(const char* name) const { return k<vb::FlexGrid>(U(name)); }
    OrvTextBox* t(const char* name) const { return k<OrvTextBox>(U(name)); }
    QPushButton* b(const char* name) const { return k<QPushButton>(U(name)); }
    // Cells 0 to bis - 1 of one row; bis itself is excluded. With bis = 9, for example, the
    // zero-width column 9 of the tax list stays out.
    static QStringList zeile(const vb::FlexGrid* gr, int r, int bis)
    {
        QStringList z;
        for (int c = 0; c < bis; ++c)
            z << gr->TextMatrix(r, c);
        return z;
    }
    // Starts at row 1 because row 0 is the heading, so list entry 0 belongs to grid row 1. A grid
    // with only its heading gives an empty list.
    static QStringList spalte0(const vb::FlexGrid* gr)
    {
        QStringList z;
        for (int r = 1; r < gr->Rows(); ++r)
            z << gr->TextMatrix(r, 0);
        return z;
    }
    QString hinweis() const { return k<QTextEdit>(QStringLiteral("txtKommentar"))->toPlainText(); }
    // Types as a user does. Taking the focus first lets the previous field run its leave handling;
    // then the field is emptied and the characters go one by one to the inner editor, so the key
    // filter and change handling see them. The focus stays here afterwards, so this field has not
    // been left yet.
    void tippen(OrvTextBox* f, const QString& text)
    {
        f->setFocus();
        QApplication::processEvents();
        f->setText(QString());
        QTest::keyClicks(f->Text1(), text);
    }

    basDBDZKomSt::DBDZKomStWerte m_werte;
    int16_t m_benutzer = 0;
    std::array<QString, 101> m_rechte;
    // A QPointer, so a test can ask whether the window still exists without touching a destroyed
    // object.
    QPointer<QWidget> m_f;
};

// ---- Lohnabhängige Steuern

TEST_F(FinanzamtFensterTest, EinBetriebOhneFeldMitFreibetragUndDruck)
{
    // Two employees of one firm: the bases add up to 1000 + 400 = 1400 and the wage tax to 150 +
    // 50 = 200.
    lk(1, 5, 1, 3, 1234567, 1000, 150);
    lk(2, 5, 1, 3, 1234567, 400, 50);
    ASSERT_TRUE(oeffnen<frmFinanzamt>("frmFinanzamt"));
    EXPECT_EQ(m_f->windowTitle(), U("Lohnabhängige Steuern im Monat 05/2010"));
    // isVisibleTo() asks whether the control itself was hidden, whether or not the window is
    // actually on the screen.
    EXPECT_FALSE(t("txtBetrieb")->isVisibleTo(m_f));
    EXPECT_FALSE(k<QLabel>(QStringLiteral("lblInfoBetrieb"))->isVisibleTo(m_f));
    vb::FlexGrid* fgr = g("fgr");
    ASSERT_EQ(fgr->Rows(), 9);
    // 1400 within 1460: 1400 - 1095 = 305; DB 4.5 % = 13.725 -> 13.73; DZ 0.4 % = 1.22; wage tax 200; sum 214.95.
    EXPECT_EQ(zeile(fgr, 1, 9), (QStringList{"Finanzamt Wien", "03", "1234567", "Dienstgeberbeitrag", "1.400,00",
                                             "1.095,00", "305,00", "4,50", "13,73"}));
    EXPECT_EQ(zeile(fgr, 2, 9), (QStringList{"", "", "", "DZ-Steuer", "1.400,00", "1.095,00", "305,00", "0,40", "1,22"}));
    EXPECT_EQ(fgr->TextMatrix(3, 8), QStringLiteral("200,00"));
    EXPECT_EQ(fgr->TextMatrix(4, 0), QStringLiteral("Summe:"));
    EXPECT_EQ(fgr->TextMatrix(4, 8), QStringLiteral("214,95"));
    EXPECT_EQ(fgr->TextMatrix(4, 9), QStringLiteral("11000"));
    // Column 9 has a value in its cells but no width, so it is checked by TextMatrix and never
    // seen in the list.
    EXPECT_EQ(fgr->ColWidth(9), 0);
    EXPECT_FALSE(k<QLabel>(QStringLiteral("lblKeineAbrechnungen"))->isVisibleTo(m_f));
    EXPECT_TRUE(hinweis().startsWith(U("Bitte kontrollieren Sie die ermittelten Bemessungen"))) << hinweis().toStdString();

    b("cmdDrucken")->click();
    QApplication::processEvents();
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_FALSE(a.seiten.empty());
    // textSuchen gives a pointer to the match, null when the page doesn't hold the text.
    EXPECT_NE(a.seiten[0].textSuchen(U("Lohnabhängige Steuern im Monat 05/2010")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(QStringLiteral("214,95")), nullptr);
    EXPECT_TRUE(b("cmdDrucken")->isEnabled());
}

TEST_F(FinanzamtFensterTest, BetriebGetipptMitEnterUndTextOhneZahl)
{
    gAnzahlBetriebeImJahr = 2;
    lk(1, 5, 1, 3, 1234567, 1000);
    lk(2, 5, 2, 46, 7654321, 400);
    ASSERT_TRUE(oeffnen<frmFinanzamt>("frmFinanzamt"));
    OrvTextBox* betrieb = t("txtBetrieb");
    ASSERT_TRUE(betrieb->isVisibleTo(m_f));
    vb::FlexGrid* fgr = g("fgr");
    // Each firm takes three tax lines, a sum and a blank row: firm 1 in rows 1 to 4, firm 2 in
    // rows 6 to 9, the grand sum in row 11.
    EXPECT_EQ(fgr->TextMatrix(11, 0), QStringLiteral("Gesamtsumme:"));
    // Both firms together have 1400, within the limit of 1460. The allowance of 1095 would exceed
    // firm 1's base, so its row shows only 1000.
    EXPECT_EQ(fgr->TextMatrix(1, 5), QStringLiteral("1.000,00")) << "all firms: the allowance applies";

    tippen(betrieb, QStringLiteral("2"));
    QTest::keyClick(betrieb->Text1(), Qt::Key_Return);
    EXPECT_TRUE(betrieb->hasFocus()) << "Enter recomputes and stays";
    EXPECT_EQ(spalte0(fgr).mid(0, 5), (QStringList{"Finanzamt Linz", "", "", "Summe:", ""}));
    EXPECT_EQ(fgr->TextMatrix(1, 5), QString()) << "no allowance for one firm";
    // 400 x 4.5 % = 18.00 on the full base; had the allowance been deducted, nothing would be left
    // to tax.
    EXPECT_EQ(fgr->TextMatrix(1, 8), QStringLiteral("18,00"));

    betrieb->setText(QStringLiteral("x"));  // pasted: the key filter lets no letter through
    g("fgr")->setFocus();  // leaving the field computes again: all firms
    QApplication::processEvents();
    EXPECT_EQ(fgr->TextMatrix(11, 0), QStringLiteral("Gesamtsumme:"));
}

TEST_F(FinanzamtFensterTest, LeererMonat)
{
    // The only row lies in April while the window shows May, so the month is empty although the
    // year is not.
    lk(1, 4, 1, 3, 1234567, 1000);
    ASSERT_TRUE(oeffnen<frmFinanzamt>("frmFinanzamt"));
    EXPECT_TRUE(k<QLabel>(QStringLiteral("lblKeineAbrechnungen"))->isVisibleTo(m_f));
    EXPECT_FALSE(b("cmdDrucken")->isEnabled());
    // The grid keeps its nine rows in an empty month, so emptiness shows in the cells and not in
    // the row count.
    EXPECT_EQ(g("fgr")->Rows(), 9);
    EXPECT_EQ(spalte0(g("fgr")).join(QString()), QString());
}

// ---- Bemessungen Finanzamt

TEST_F(FinanzamtFensterTest, JahrOhneZeilen)
{
    ASSERT_TRUE(oeffnen<frmBemessungenFinanzamt>("frmBemessungenFinanzamt"));
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Bemessungen Finanzamt Firma: Muster GmbH"));
    // One row means the heading alone.
    EXPECT_EQ(g("fgrFA")->Rows(), 1);
    EXPECT_EQ(g("fgrLohnkonten")->Rows(), 1);
    EXPECT_EQ(g("fgrBem")->Rows(), 1);
    EXPECT_FALSE(k<QCheckBox>(U("chkAbändern"))->isEnabled());
    EXPECT_FALSE(b("cmdÄndern")->isEnabled());
    EXPECT_TRUE(hinweis().startsWith(U("Orv-Lohn zeigt die Bemessungen"))) << hinweis().toStdString();
}

TEST_F(FinanzamtFensterTest, MonatBereichGanzesJahrUndDruck)
{
    lk(1, 3, 1, 3, 1234567, 1000, 100);
    // Employee 2 belongs to firm 2 but carries the first pair. The window groups by the pair on
    // the row, not by firm, so this amount counts under Finanzamt Wien.
    lk(2, 3, 2, 3, 1234567, 500, 20);
    lk(1, 5, 1, 3, 1234567, 1200, 0);
    lk(3, 5, 1, 9, 1111111, 300, 0);  // a pair no firm carries
    ASSERT_TRUE(oeffnen<frmBemessungenFinanzamt>("frmBemessungenFinanzamt"));
    vb::FlexGrid* fa = g("fgrFA");
    ASSERT_EQ(fa->Rows(), 3);
    EXPECT_EQ(zeile(fa, 1, 3), (QStringList{"Finanzamt Wien", "03", "1234567"}));
    // The name comes from the firm data, so this pair has none. The office number is padded to two
    // digits.
    EXPECT_EQ(zeile(fa, 2, 3), (QStringList{"", "09", "1111111"}));
    vb::FlexGrid* bem = g("fgrBem");
    // May, the first pair: no heading, one employee, the sums; the zero wage tax is empty.
    ASSERT_EQ(bem->Rows(), 3);
    EXPECT_EQ(zeile(bem, 1, 6), (QStringList{name(1), "1.200,00", "1.200,00", "", "1", ""}));
    EXPECT_EQ(zeile(bem, 2, 6), (QStringList{"SUMMEN", "1.200,00", "1.200,00", "", "", "11005"}));
    // The list already matches the fields after opening, so there is nothing to read. Changing a
    // month turns reading on and printing off until the list is read again.
    EXPECT_FALSE(b("cmdLesen")->isEnabled());

    // March to May by a double click: headings, sums per month, the grand sums.
    tippen(t("txtVonMonat"), QStringLiteral("3"));
    EXPECT_TRUE(b("cmdLesen")->isEnabled());
    EXPECT_FALSE(b("cmdDrucken")->isEnabled());
    // The signal is emitted directly in place of a mouse double click. The last month was not
    // touched and is still May.
    emit fa->DblClick();
    EXPECT_EQ(spalte0(bem), (QStringList{U("MÄRZ 2010:"), name(1), name(2), "SUMMEN", "MAI 2010:",
                                          name(1), "SUMMEN", "GESAMTSUMMEN"}));
    // Row 8 is the grand sum: wage tax 100 + 20 in March and 0 in May.
    EXPECT_EQ(bem->TextMatrix(8, 3), QStringLiteral("120,00"));
    b("cmdDrucken")->click();
    QApplication::processEvents();
    ASSERT_FALSE(frmDrucke::LetzterAuftrag().seiten.empty());
    EXPECT_NE(frmDrucke::LetzterAuftrag().seiten[0].textSuchen(
                  QStringLiteral("Bemessungen DB, DZ und Lohnsteuer - FA 03, StNr. 1234567, Jahr: 2010")),
              nullptr);

    // The whole year: the fields 1 and 12, disabled; one "SUMMEN".
    k<QCheckBox>(QStringLiteral("chkGanzesJahr"))->click();
    EXPECT_EQ(t("txtVonMonat")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(t("txtBisMonat")->txtText(), QStringLiteral("12"));
    EXPECT_FALSE(t("txtVonMonat")->isEnabled());
    b("cmdLesen")->click();
    EXPECT_FALSE(b("cmdLesen")->isEnabled());
    EXPECT_EQ(spalte0(bem), (QStringList{name(1), name(2), "SUMMEN"}));
    // One line per employee over the year: 1000 from March plus 1200 from May.
    EXPECT_EQ(bem->TextMatrix(1, 1), QStringLiteral("2.200,00"));
    b("cmdDrucken")->click();
    QApplication::processEvents();
    EXPECT_NE(frmDrucke::LetzterAuftrag().seiten[0].textSuchen(
                  QStringLiteral("Bemessungen DB, DZ und Lohnsteuer - FA 03, StNr. 1234567, Jahr: 2010")),
              nullptr);

    // Back to months, first after last: the button stays off; a double click reads only the grand sums.
    k<QCheckBox>(QStringLiteral("chkGanzesJahr"))->click();
    tippen(t("txtVonMonat"), QStringLiteral("5"));
    tippen(t("txtBisMonat"), QStringLiteral("3"));
    EXPECT_FALSE(b("cmdLesen")->isEnabled());
    fa->setRow(2);
    emit fa->Click();
    EXPECT_TRUE(b("cmdLesen")->isEnabled());
    emit fa->DblClick();
    // No month lies between 5 and 3, so there are no month blocks, and the grand sums are blank
    // rather than "0,00".
    EXPECT_EQ(spalte0(bem), QStringList{"GESAMTSUMMEN"});
    EXPECT_EQ(zeile(bem, 1, 4), (QStringList{"GESAMTSUMMEN", "", "", ""}));
}

TEST_F(FinanzamtFensterTest, ZugehoerigkeitenAendern)
{
    // Three months of employee 1 under 5/999 are the rows to be moved, hence the 3 in the question
    // later. Employee 2 has another pair, which must stay as it is.
    for (int m : {1, 5, 11})
        lk(1, m, 1, 5, 999, 100);
    lk(2, 5, 1, 3, 1234567, 100);
    ASSERT_TRUE(oeffnen<frmBemessungenFinanzamt>("frmBemessungenFinanzamt"));
    k<QTabWidget>(QStringLiteral("tabFinanzamt"))->setCurrentIndex(1);
    EXPECT_TRUE(hinweis().startsWith(U("Wenn Sie im laufenden Jahr"))) << hinweis().toStdString();
    EXPECT_TRUE(k<QGroupBox>(U("fraZugehörigkeiten"))->title().startsWith(U("Finanzämter lt. Lohnkonten im Jahr: 2010:")));
    vb::FlexGrid* lkg = g("fgrLohnkonten");
    ASSERT_EQ(lkg->Rows(), 3);
    EXPECT_EQ(zeile(lkg, 1, 2), (QStringList{"03", "1234567"}));
    EXPECT_EQ(zeile(lkg, 2, 2), (QStringList{"05", "0000999"}));
    vb::FlexGrid* firmen = g("fgrFirmenstammdaten");
    // The heading and the two firms to which SetUp gave a pair.
    ASSERT_EQ(firmen->Rows(), 3);
    EXPECT_EQ(zeile(firmen, 2, 4), (QStringList{"2", "Finanzamt Linz", "46", "7654321"}));

    QCheckBox* modus = k<QCheckBox>(U("chkAbändern"));
    QPushButton* aendern = b("cmdÄndern");
    EXPECT_FALSE(t("txtAufFinanzamt")->isEnabled());
    // The source row is chosen before the mode is switched on; its pair then appears in the "Von"
    // fields.
    lkg->setRow(2);
    emit lkg->Click();
    modus->click();
    EXPECT_TRUE(k<QLabel>(QStringLiteral("lblDoppelklicken"))->isVisibleTo(m_f));
    EXPECT_TRUE(t("txtAufFinanzamt")->isEnabled());
    EXPECT_EQ(t("txtVonFinanzamt")->txtText(), QStringLiteral("05"));
    EXPECT_EQ(t("txtVonSteuernummer")->txtText(), QStringLiteral("0000999"));
    // The same pair typed keeps the button off.
    tippen(t("txtAufFinanzamt"), QStringLiteral("5"));
    tippen(t("txtAufSteuernummer"), QStringLiteral("0000999"));
    // "5" counts as the same office as the "05" shown in the source field, so padding does not
    // make a pair different.
    EXPECT_FALSE(aendern->isEnabled());
    // Picked from the firm data.
    firmen->setRow(2);
    emit firmen->DblClick();
    EXPECT_EQ(t("txtAufFinanzamt")->txtText(), QStringLiteral("46"));
    EXPECT_TRUE(aendern->isEnabled());
    // A target the field refuses leaves the button as it was: pressed, it names the field and
    // changes nothing.
    tippen(t("txtAufFinanzamt"), QStringLiteral("4O"));
    // The second character is the letter O, not a zero.
    ASSERT_TRUE(basNET::TasteVerweigert(t("txtAufFinanzamt")));
    EXPECT_TRUE(aendern->isEnabled());
    // A firm's row chosen takes its pair over neither half: the box names the refused office.
    for (const bool doppelt : {false, true}) {
        // Row 1 holds 3/1234567, which differs from the fields in both halves, so taking over even
        // one of them would show below.
        firmen->setRow(1);
        if (doppelt)
            emit firmen->DblClick();
        else
            emit firmen->Click();
        // Exactly one message per attempt. The list is emptied after each check so that the next
        // count starts at zero.
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'auf FA-Nr.' nimmt \"4O\" nicht an")));
        m_meldungen->leeren();
        EXPECT_EQ(t("txtAufFinanzamt")->Text1()->angezeigterText(), QStringLiteral("4O"));
        EXPECT_EQ(t("txtAufSteuernummer")->txtText(), QStringLiteral("7654321")) << "the tax number stays with the office";
    }
    aendern->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'auf FA-Nr.' nimmt \"4O\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(t("txtAufFinanzamt")->Text1()->angezeigterText(), QStringLiteral("4O"));
    tippen(t("txtAufFinanzamt"), QStringLiteral("46"));
    EXPECT_TRUE(aendern->isEnabled());

    // "Nein": the count in the question, nothing changed, the window stays.
    m_meldungen->antworte(vb::vbNo);
    aendern->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Es werden 3 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"));
    // The second button is the default, so a hasty Enter on the question does not start the
    // change.
    EXPECT_TRUE(m_meldungen->meldungen()[0].stil & vb::vbDefaultButton2);
    m_meldungen->leeren();
    ASSERT_TRUE(m_f);

    // A user barred from "Stammdaten und Abrechnungen" is refused.
    gBenutzer = 1;
    // This string and the one set after the check differ only in their first character, so that
    // one alone bars the user. Index 1 matches gBenutzer.
    gBenutzerEinstellungen[1] = QStringLiteral("1000000000");
    aendern->click();
    // The refusal is the only message: the right is checked before the question, so no answer has
    // to be prepared.
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie sind nicht berechtigt, Abrechnungen zu ändern.")});
    m_meldungen->leeren();
    gBenutzerEinstellungen[1] = QStringLiteral("0000000000");

    // A typed pair no firm carries is written as typed: "Ja", the message, the window closes.
    tippen(t("txtAufFinanzamt"), QStringLiteral("12"));
    tippen(t("txtAufSteuernummer"), QStringLiteral("555"));
    m_meldungen->antworte(vb::vbYes);
    aendern->click();
    QApplication::processEvents();
    // The count is still 3, which also shows that "Nein" and the refusal left the rows alone.
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 3 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Zugehörigkeit wunschgemäß abgeändert!")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Passes whether the closed window is already destroyed or merely hidden.
    EXPECT_FALSE(m_f && m_f->isVisible());

    // Reopened: the months under the new pair.
    ASSERT_TRUE(oeffnen<frmBemessungenFinanzamt>("frmBemessungenFinanzamt"));
    // The new pair takes row 2 after the untouched 03, with the typed 555 padded to seven digits.
    EXPECT_EQ(zeile(g("fgrLohnkonten"), 2, 2), (QStringList{"12", "0000555"}));
    vb::FlexGrid* fa = g("fgrFA");
    fa->setRow(2);
    k<QCheckBox>(QStringLiteral("chkGanzesJahr"))->click();
    emit fa->DblClick();
    // The whole year gives 3 x 100 = 300, so all three months were moved; May alone would show
    // 100.
    EXPECT_EQ(zeile(g("fgrBem"), 1, 2), (QStringList{name(1), "300,00"}));
}

} // namespace
