// The health-insurer and municipality assessment windows through their controls, opened by name
// as the menu opens them:
// - "Bemessungen Krankenkasse(n)": no insurer in the firm data; reading a month, a range and the
//   whole year; the hidden and shown "LKU"/"NSch." columns; a wrong period; the print; the change
//   of insurer (mode, the pairs, the guard on the change months, "Nein", a barred user, "Ja");
// - "Bemessungen Gemeinde(n)": the accounts and their names, the list, the range rule, the print;
//   the apprentice exemption; the move of an account (the window closes and saves the leasing
//   records); the leasing records (shown month, noting, replacing, removing, deleting, saving;
//   amounts typed and not noted asked about at every way out).
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Fenster/frmBemessungenFinanzamt.h"
#include "monthend/Fenster/frmBemessungenGemeinde.h"
#include "monthend/Fenster/frmBemessungenKrK.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace {

// Decodes at run time, so it also takes the const char* fields of the case tables below.
// QStringLiteral needs a literal at compile time and cannot do that.
QString U(const char* s) { return QString::fromUtf8(s); }

// Column 0 of the lists is compared with this text. It comes from the master data function, so the
// expectations do not repeat the employees' names.
QString name(int dn) { return basStammdaten::DNNummerUndName(dn); }

// Base of both groups of tests. It keeps one open window in m_f, which the control finders search,
// and puts back the program's globals after each test. The payroll rows must be laid down before
// the window is opened, because the windows fill their lists on opening.
class BemessungenFensterTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        // These four copies must be taken before the lines below overwrite the insurer names and
        // the contribution group, and before barred() changes user and rights. TearDown() writes
        // them back.
        m_benutzer = gBenutzer;
        m_rechte = gBenutzerEinstellungen;
        m_kassenNamen = basKrankenkassen::gKrankenkassenName;
        m_gruppen = basKrankenkassen::gBeitragsgruppe;
        // The window names registered here are the texts that oeffnen() passes on. Resetting first
        // leaves just these three factories, whatever an earlier test had registered.
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmBemessungenKrK"), [] { return new frmBemessungenKrK; });
        Fensterverwaltung::Registrieren(QStringLiteral("frmBemessungenGemeinde"), [] { return new frmBemessungenGemeinde; });
        Fensterverwaltung::Registrieren(QStringLiteral("frmBemessungenFinanzamt"), [] { return new frmBemessungenFinanzamt; });
        leeren();
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmenname[21] = QStringLiteral("Muster GmbH");
        // Firm 1 is the one firm with a postcode after leeren(). The municipality test relies on
        // this when it expects the firm field to be hidden; a test that needs a second firm sets
        // its postcode itself.
        gFirmaPLZ[1] = QStringLiteral("1010");
        // Both numbers lie above 10, because the change of insurer is not offered for numbers of
        // 10 or less.
        basKrankenkassen::gKrankenkassenName[11] = QStringLiteral("Wiener");
        basKrankenkassen::gKrankenkassenName[12] = QStringLiteral("NÖ");
        // Fits the SVGruppe 1 that kk() writes into its rows, so the insurer list is expected to
        // show "A1" for them.
        basKrankenkassen::gBeitragsgruppe[1] = QStringLiteral("A1");
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
    }
    // The window goes first, while the globals and the database it works with still stand: closing
    // the municipality window can save the leasing records. The base class's own clearing up comes
    // last for the same reason.
    void TearDown() override
    {
        schliessen();
        Fensterverwaltung::Zuruecksetzen();
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        leeren();
        // leeren() does not touch the chosen firm, and several tests set it to 1, so it goes back
        // to 0 here.
        gBetrieb = 0;
        gBenutzer = m_benutzer;
        gBenutzerEinstellungen = m_rechte;
        basKrankenkassen::gKrankenkassenName = m_kassenNamen;
        basKrankenkassen::gBeitragsgruppe = m_gruppen;
        BruttoNettoTest::TearDown();
    }
    // Runs before and after each test, so that no firm, account or insurer list of one test shows
    // up in the windows of the next.
    static void leeren()
    {
        gFirmenname.fill(QString());
        gFirmaPLZ.fill(QString());
        gGemeindeName.fill(QString());
        gGemeindePLZOrt.fill(QString());
        gGemeindeKontonummer.fill(QString());
        gKrankenkassenliste.clear();
        // The empty list of leasing records is a lone "#", not an empty text. Each record in the
        // tests ends with that sign as well.
        gPersonalausleihungen = QStringLiteral("#");
    }
    // Lays down one payroll row for the insurer window. The group is fixed at 1 and the earlier
    // base at 0; lku stays 0 unless a test wants the "LKU" column to show.
    static void kk(int dn, int monat, int betrieb, int kasse, const QString& konto, double lfd, double lku = 0)
    {
        zeileAnlegen({{QStringLiteral("DNNummer"), dn},
                      {QStringLiteral("Monat"), monat},
                      {QStringLiteral("Betrieb"), betrieb},
                      {QStringLiteral("Krankenkasse"), kasse},
                      {QStringLiteral("KrankenkasseKontonummer"), konto},
                      {QStringLiteral("SVGruppe"), 1},
                      {QStringLiteral("BemessungSVlfd"), lfd},
                      {QStringLiteral("BemessungSVVorher"), 0},
                      {QStringLiteral("BemessungLandarbeiterkammerumlage"), lku}});
    }
    // Lays down one payroll row for the municipality window. schluessel is postcode and account
    // number run together: "1010111" is account 111 in 1010. Group 12 marks the apprentice whose
    // bases the exemption clears.
    static void gm(int dn, int monat, int betrieb, const QString& schluessel, double basis, double ubahn, int gruppe = 1)
    {
        zeileAnlegen({{QStringLiteral("DNNummer"), dn},
                      {QStringLiteral("Monat"), monat},
                      {QStringLiteral("Betrieb"), betrieb},
                      {QStringLiteral("GemeindeKontonummer"), schluessel},
                      {QStringLiteral("BemessungKommunalsteuer"), basis},
                      {QStringLiteral("UBahn"), ubahn},
                      {QStringLiteral("SVGruppe"), gruppe}});
    }
    // Returns the first column of each result row as text, so numbers are compared as "4" or
    // "4000". No row gives an empty list, and an SQL NULL gives an empty text.
    static QStringList werte(const QString& sql)
    {
        // The query goes to the database and not to the window, so a test sees what was really
        // written and not what a list still shows.
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, sql);
        q.ausfuehren();
        QStringList r;
        while (q.naechste())
            r << q.wert(0).toString();
        return r;
    }
    // Opens the window by its registered name and keeps it in m_f, even if it is not of type F.
    // The result is null when nothing opened or the type differs, which is why the callers wrap
    // the call in ASSERT_TRUE.
    template <typename F>
    F* oeffnen(const char* fenster)
    {
        m_f = Fensterverwaltung::Zeigen(QString::fromLatin1(fenster));
        if (m_f) {
            // The tests check which field has the focus, and that needs an active window. Handling
            // the events here lets the activation take effect before the first key.
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        return qobject_cast<F*>(m_f.data());
    }
    // May be called when the window is already gone, since m_f is then null; TearDown() does so
    // after the tests that close their window themselves.
    void schliessen()
    {
        if (m_f)
            m_f->close();
        QApplication::processEvents();
        // processEvents() called outside a running event loop does not carry out deleteLater().
        // Sending the deferred deletes by hand destroys the closed window now and sets m_f to
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Finds a control by type and object name together, so a right name with the wrong type is
    // reported too. ASSERT_NE cannot stand here, because it returns without a value.
    template <typename T>
    T* k(const QString& n) const
    {
        T* w = m_f->findChild<T*>(n);
        EXPECT_NE(w, nullptr) << n.toStdString();
        return w;
    }
    vb::FlexGrid* g(const char* n) const { return k<vb::FlexGrid>(U(n)); }
    OrvTextBox* t(const char* n) const { return k<OrvTextBox>(U(n)); }
    QPushButton* b(const char* n) const { return k<QPushButton>(U(n)); }
    QCheckBox* c(const char* n) const { return k<QCheckBox>(U(n)); }
    // bis is the number of columns, not the last one: bis = 2 gives columns 0 and 1.
    static QStringList zeile(const vb::FlexGrid* gr, int r, int bis)
    {
        QStringList z;
        for (int s = 0; s < bis; ++s)
            z << gr->TextMatrix(r, s);
        return z;
    }
    // Starts at row 1 because row 0 is the heading. A grid with Rows() == 1 is therefore an empty
    // list.
    static QStringList spalte0(const vb::FlexGrid* gr)
    {
        QStringList z;
        for (int r = 1; r < gr->Rows(); ++r)
            z << gr->TextMatrix(r, 0);
        return z;
    }
    QString hinweis() const { return k<QTextEdit>(QStringLiteral("txtKommentar"))->toPlainText(); }
    // Sends real keys, so the field's key filter sees the text and can refuse it, which setText()
    // does not bring about. Taking the focus first also makes the field typed in before run its
    // leave handling, and some tests depend on that order.
    void tippen(OrvTextBox* f, const QString& text)
    {
        f->setFocus();
        QApplication::processEvents();
        // Emptied first, because the keys would otherwise add to what the field already holds.
        f->setText(QString());
        QTest::keyClicks(f->Text1(), text);
    }
    // Looks at the first page of the last job alone, so the text asked for has to be the list's
    // heading. Without a printed page it is false and does not fail on the missing page.
    static bool gedruckt(const QString& text)
    {
        const auto& a = frmDrucke::LetzterAuftrag();
        return !a.seiten.empty() && a.seiten[0].textSuchen(text) != nullptr;
    }
    // Every input field's text and enabling, by name: what a refused click must leave as it was.
    std::map<QString, std::pair<QString, bool>> felder() const
    {
        std::map<QString, std::pair<QString, bool>> r;
        // angezeigterText() is the text as the clerk sees it, a refused "1x" included, so a
        // handler that writes over such a field shows up in the comparison.
        for (OrvTextBox* f : m_f->findChildren<OrvTextBox*>())
            r[f->objectName()] = {f->Text1()->angezeigterText(), f->isEnabled()};
        return r;
    }
    // The first digit of the rights text decides: "1" bars the user from changing payrolls, "0"
    // allows it. The user number is set as well, so that the entry belongs to the current user.
    void barred(bool an)
    {
        gBenutzer = 1;
        gBenutzerEinstellungen[1] = an ? QStringLiteral("1000000000") : QStringLiteral("0000000000");
    }

    // Copies of the globals for TearDown(). The arrays are assigned as a whole, so their types and
    // sizes have to be the same as those of the globals.
    int16_t m_benutzer = 0;
    std::array<QString, 101> m_rechte;
    std::array<QString, 20> m_kassenNamen;
    std::array<QString, 432> m_gruppen;
    // Turns null by itself when the window is destroyed. Tests whose window may close on its own
    // therefore ask for m_f before they ask whether it is visible.
    QPointer<QWidget> m_f;
};

// ---- Bemessungen Krankenkasse(n)

TEST_F(BemessungenFensterTest, KrankenkasseOhneKasseInDenFirmenstammdaten)
{
    // There is a payroll row for insurer 11, but gKrankenkassenliste is empty. The two lists of
    // the window have different sources, and this test keeps them apart.
    kk(1, 5, 1, 11, QStringLiteral("1234"), 1000);
    ASSERT_TRUE(oeffnen<frmBemessungenKrK>("frmBemessungenKrK"));
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Bemessungen Krankenkasse(n) Firma: Muster GmbH"));
    // One row is the heading, so no insurer is offered and there is nothing to read or to change
    // to.
    EXPECT_EQ(g("fgrKrankenkassen")->Rows(), 1);
    EXPECT_FALSE(b("cmdWiedergeben")->isEnabled());
    EXPECT_FALSE(c("chkAbändern")->isEnabled());
    // Leaving the whole year keeps both off.
    c("chkGanzesJahr")->click();
    c("chkGanzesJahr")->click();
    EXPECT_FALSE(c("chkAbändern")->isEnabled());
    EXPECT_FALSE(b("cmdWiedergeben")->isEnabled());
    // The list from the payroll rows is filled all the same; the insurer's name comes from the
    // name table by its number 11.
    EXPECT_EQ(zeile(g("fgrLohnkonten"), 1, 2), (QStringList{"Wiener", "1234"}));
}

TEST_F(BemessungenFensterTest, KrankenkasseLesenBereichJahrUndDruck)
{
    // Each entry ends with "#" and begins with firm, insurer number and account: firm 1 has
    // insurer 11 with account 1234 and insurer 12 with account 555.
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#1*12*555*MV*0#");
    kk(1, 3, 1, 11, QStringLiteral("1234"), 1000, 15);  // LKU only in March
    kk(2, 3, 1, 11, QStringLiteral("1234"), 500);
    kk(1, 5, 1, 11, QStringLiteral("1234"), 1100);
    // Belongs to the second insurer. Its 999 must not turn up in the list or the sums of the first
    // one.
    kk(3, 5, 1, 12, QStringLiteral("555"), 999);
    ASSERT_TRUE(oeffnen<frmBemessungenKrK>("frmBemessungenKrK"));
    auto* tab = k<QTabWidget>(QStringLiteral("tabKrK"));
    vb::FlexGrid* kassen = g("fgrKrankenkassen");
    ASSERT_EQ(kassen->Rows(), 3);
    EXPECT_EQ(zeile(kassen, 1, 2), (QStringList{"Wiener", "1234"}));
    // The page with the list stays closed until a read has filled it.
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_TRUE(hinweis().startsWith(U("Orv-Lohn zeigt die in den Firmenstammdaten"))) << hinweis().toStdString();

    // May: no heading, one employee, "S U M M E N"; LKU and NSch. hidden.
    b("cmdWiedergeben")->click();
    EXPECT_TRUE(tab->isTabEnabled(1));
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(k<QGroupBox>(QStringLiteral("fra"))->title(), QStringLiteral("Wiener Gebietskrankenkasse, Kto.Nr. 1234"));
    vb::FlexGrid* bem = g("fgrBem");
    EXPECT_EQ(spalte0(bem), (QStringList{name(1), "S U M M E N"}));
    EXPECT_EQ(zeile(bem, 1, 2), (QStringList{name(1), "1.100,00"}));
    // The group name for SVGruppe 1, as set in SetUp().
    EXPECT_EQ(bem->TextMatrix(1, 12), QStringLiteral("A1"));
    // Column 14 differs by kind of row: a sum row has 11005 here, while further down a month
    // heading has 00000 and the grand total 10005.
    EXPECT_EQ(bem->TextMatrix(2, 14), QStringLiteral("11005"));
    // A width of 0 is how the grid hides a column. Column 5 is "LKU" and column 9 is "NSch."; no
    // row of May has an amount in either.
    EXPECT_EQ(bem->ColWidth(5), 0);
    EXPECT_EQ(bem->ColWidth(9), 0);
    EXPECT_TRUE(hinweis().startsWith(U("Wenn in obiger Liste"))) << hinweis().toStdString();
    b("cmdDrucken")->click();
    QApplication::processEvents();
    EXPECT_TRUE(gedruckt(QStringLiteral("Bemessungen Wiener Gebietskrankenkasse, Kto.Nr. 1234, Monat: 5 Jahr: 2010")));

    // March to May: LKU shows, although May's sum row has none.
    tab->setCurrentIndex(0);
    tippen(t("txtVonMonat"), QStringLiteral("3"));
    b("cmdWiedergeben")->click();
    // April lies in the range but has no rows, so it gets neither heading nor sum. With the month
    // headings counted in, the grand total is row 8.
    EXPECT_EQ(spalte0(bem), (QStringList{U("MÄRZ 2010:"), name(1), name(2), "S U M M E N", "MAI 2010:", name(1),
                                          "S U M M E N", "GESAMTSUMMEN:"}));
    EXPECT_EQ(bem->TextMatrix(1, 14), QStringLiteral("00000"));
    EXPECT_EQ(bem->TextMatrix(8, 14), QStringLiteral("10005"));
    // 1000 and 500 in March plus 1100 in May make 2600.
    EXPECT_EQ(bem->TextMatrix(8, 1), QStringLiteral("2.600,00"));
    // The 15 of employee 1 in March are enough to show the column for the whole range.
    EXPECT_EQ(bem->ColWidth(5), 1000);
    EXPECT_EQ(bem->ColWidth(9), 0);

    // Another insurer: the tab closes until the next read.
    tab->setCurrentIndex(0);
    kassen->setRow(2);
    // setRow() alone just moves the current row. The window acts on the Click signal, so the test
    // sends it by hand after choosing the row.
    emit kassen->Click();
    EXPECT_FALSE(tab->isTabEnabled(1));

    // A wrong period is refused with its message.
    t("txtVonMonat")->setText(QStringLiteral("0"));
    b("cmdWiedergeben")->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{"Sie haben den Zeitraum unrichtig eingegeben."});
    m_meldungen->leeren();
    EXPECT_FALSE(tab->isTabEnabled(1));

    // The whole year of the first insurer: one "S U M M E N".
    kassen->setRow(1);
    emit kassen->Click();
    c("chkGanzesJahr")->click();
    EXPECT_EQ(t("txtVonMonat")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(t("txtBisMonat")->txtText(), QStringLiteral("12"));
    // The change of insurer is not offered while the whole year is ticked.
    EXPECT_FALSE(c("chkAbändern")->isEnabled());
    b("cmdWiedergeben")->click();
    // Over the year each employee has one row, with the months added up and no month headings.
    EXPECT_EQ(spalte0(bem), (QStringList{name(1), name(2), "S U M M E N"}));
    // Employee 1 has 1000 in March and 1100 in May.
    EXPECT_EQ(bem->TextMatrix(1, 1), QStringLiteral("2.100,00"));
    b("cmdDrucken")->click();
    QApplication::processEvents();
    // For the year the printed heading leaves the month out; for May alone it said "Monat: 5 Jahr:
    // 2010".
    EXPECT_TRUE(gedruckt(QStringLiteral("Bemessungen Wiener Gebietskrankenkasse, Kto.Nr. 1234, Jahr: 2010")));
}

TEST_F(BemessungenFensterTest, KrankenkasseAendern)
{
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#");
    // A second firm with a postcode, so that the change can be limited to one firm; the field "nur
    // Betrieb:" is expected to show below.
    gFirmaPLZ[2] = QStringLiteral("4020");
    // Months 1, 5 and 11 of firm 1 and month 5 of firm 2 make the four rows that the last change
    // has to move. The quote in the account has to get through the SQL unharmed.
    for (int m : {1, 5, 11})
        kk(1, m, 1, 11, QStringLiteral("9'9"), 100);   // the wrong account, with a quote
    kk(2, 5, 2, 11, QStringLiteral("9'9"), 100);
    kk(3, 5, 1, 5, QStringLiteral("77"), 100);         // an insurer number of 10 or less
    ASSERT_TRUE(oeffnen<frmBemessungenKrK>("frmBemessungenKrK"));
    vb::FlexGrid* lk = g("fgrLohnkonten");
    // Three rows lie in month 5, but employees 1 and 2 share the pair 11 and 9'9. Each pair is
    // listed once, so there are two rows below the heading.
    ASSERT_EQ(lk->Rows(), 3);
    EXPECT_EQ(zeile(lk, 2, 2), (QStringList{"Wiener", "9'9"}));
    QCheckBox* modus = c("chkAbändern");
    QPushButton* aendern = b("cmdÄndern");
    // isVisibleTo() asks whether the control would show once its window does, so the answer
    // depends on the change mode and not on the state of the test's window.
    EXPECT_FALSE(aendern->isVisibleTo(m_f));
    EXPECT_EQ(k<QLabel>(QStringLiteral("lblLohnkonten"))->text(), QStringLiteral("Krankenkassen lt. Abrechnungen (Lohnkonten) im Monat 5"));

    modus->click();
    EXPECT_TRUE(aendern->isVisibleTo(m_f));
    EXPECT_TRUE(t("txtNurBetrieb")->isVisibleTo(m_f));
    // Reading and changing exclude each other: while the change mode is on, the read button and
    // the whole year are off.
    EXPECT_FALSE(b("cmdWiedergeben")->isEnabled());
    EXPECT_FALSE(c("chkGanzesJahr")->isEnabled());
    EXPECT_EQ(t("txtVonMonat2")->txtText(), QStringLiteral("1"));
    EXPECT_EQ(t("txtBisMonat2")->txtText(), QStringLiteral("12"));
    EXPECT_EQ(hinweis(), U("Bitte beachten Sie oben angeführte Hinweise!"));
    // Insurer 5 is 10 or less: the button stays off.
    lk->setRow(1);
    emit lk->Click();
    // Insurer 5 has no name in the table, so the text starts with the comma.
    EXPECT_EQ(t("txtAufKrankenkasse")->txtText(), QStringLiteral(", Kto.Nr.: 77"));
    EXPECT_FALSE(aendern->isEnabled());
    lk->setRow(2);
    emit lk->Click();
    // A click in the payroll list fills txtAufKrankenkasse with the pair to be replaced. A click
    // in the insurer list fills txtVonKrankenkasse with the pair that takes its place: the rows
    // with 9'9 end up with 1234.
    EXPECT_EQ(t("txtAufKrankenkasse")->txtText(), QStringLiteral("Wiener, Kto.Nr.: 9'9"));
    vb::FlexGrid* kassen = g("fgrKrankenkassen");
    // The one insurer is already the current row, so the click needs no setRow() before it.
    emit kassen->Click();
    EXPECT_EQ(t("txtVonKrankenkasse")->txtText(), QStringLiteral("Wiener, Kto.Nr.: 1234"));
    // The button needs both sides: a pair from the payroll rows with a number above 10 and an
    // insurer from the firm data.
    EXPECT_TRUE(aendern->isEnabled());

    // Enter in "nur Betrieb:" goes to the first change month.
    OrvTextBox* betrieb = t("txtNurBetrieb");
    tippen(betrieb, QStringLiteral("2"));
    QTest::keyClick(betrieb->Text1(), Qt::Key_Return);
    EXPECT_TRUE(t("txtVonMonat2")->Text1()->hasFocus());

    // The change months are checked: 7 to 6 typed into the first field last is refused.
    tippen(t("txtBisMonat2"), QStringLiteral("6"));
    tippen(t("txtVonMonat2"), QStringLiteral("7"));
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{"Zeitraum unrichtig"});
    m_meldungen->leeren();
    // Leaving the last month with 6 makes a single month: firm 2, month 6 has no row.
    t("txtBisMonat2")->setFocus();
    QApplication::processEvents();
    aendern->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t("txtVonMonat2")->txtText(), QStringLiteral("6"));
    // Firm 2 has a row in month 5 alone. With nothing to change there is no question, just the
    // message.
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Es wurden keine zutreffenden Abrechnungen gefunden. Es wurde nichts geändert.")});
    m_meldungen->leeren();

    // May to May of firm 2: "Nein" changes nothing, a barred user is refused.
    t("txtVonMonat2")->setText(QStringLiteral("5"));
    t("txtBisMonat2")->setText(QStringLiteral("5"));
    // The answer has to be queued before the click, because the box is answered while click() is
    // still running.
    m_meldungen->antworte(vb::vbNo);
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Es werden 1 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?")});
    m_meldungen->leeren();
    // The same change as just before, now refused by the rights. The single message shows that the
    // question is not even put, so no answer is queued.
    barred(true);
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie sind nicht berechtigt, Abrechnungen zu ändern.")});
    m_meldungen->leeren();
    barred(false);
    // Counted after both attempts: neither "Nein" nor the refusal has moved a row to account 1234.
    EXPECT_EQ(werte(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Krankenkasse = 11 AND KrankenkasseKontonummer = '1234'")),
              QStringList{"0"});

    // The whole year of every firm: "Ja", the message, change mode off.
    betrieb->setText(QString());
    t("txtVonMonat2")->setText(QString());
    t("txtBisMonat2")->setText(QString());
    m_meldungen->antworte(vb::vbYes);
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 4 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Krankenkasse und / oder Kontonummer wunschgemäß abgeändert!")}));
    m_meldungen->leeren();
    // After a change that went through, the window leaves the change mode by itself and reading is
    // possible again.
    EXPECT_FALSE(modus->isChecked());
    EXPECT_FALSE(aendern->isVisibleTo(m_f));
    EXPECT_TRUE(b("cmdWiedergeben")->isEnabled());
    EXPECT_EQ(werte(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Krankenkasse = 11 AND KrankenkasseKontonummer = '1234'")),
              QStringList{"4"});
    // The row of insurer 5 also lies in the period. It keeps its account, because just the chosen
    // pair is replaced.
    EXPECT_EQ(werte(QStringLiteral("SELECT KrankenkasseKontonummer FROM Lohnkonten WHERE Krankenkasse = 5")), QStringList{"77"});
}

// A "von" month its field does not take ("1x") stays as typed: leaving "bis Monat" proposes
// nothing over it, and "Ändern" names the field and moves no account. Mended, the change goes
// through for the month typed.
TEST_F(BemessungenFensterTest, KrankenkasseAendernMitVerweigertemVonMonat)
{
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#");
    // Month 1 is there to be spared: the mended change for month 5 must leave it alone.
    for (int m : {1, 5})
        kk(1, m, 1, 11, QStringLiteral("9'9"), 100);
    ASSERT_TRUE(oeffnen<frmBemessungenKrK>("frmBemessungenKrK"));
    c("chkAbändern")->click();
    vb::FlexGrid* lk = g("fgrLohnkonten");
    lk->setRow(1);
    emit lk->Click();
    emit g("fgrKrankenkassen")->Click();
    QPushButton* aendern = b("cmdÄndern");
    // Asserted before a month is typed, so that a refusal seen later comes from the month and not
    // from a missing pair.
    ASSERT_TRUE(aendern->isEnabled());
    OrvTextBox* von = t("txtVonMonat2");
    OrvTextBox* bis = t("txtBisMonat2");
    // The field shows the text with the "x" but marks it as refused. That mark is what the
    // handlers ask for through TasteVerweigert().
    tippen(von, QStringLiteral("1x"));
    ASSERT_TRUE(basNET::TasteVerweigert(von)) << von->Text1()->angezeigterText().toStdString();
    tippen(bis, QStringLiteral("5"));
    // With a readable first month, leaving the last one may adjust it, as in the test before. Here
    // there is no number to compare with the 5.
    aendern->setFocus();  // leaves "bis Monat"
    QApplication::processEvents();
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x"));
    EXPECT_TRUE(basNET::TasteVerweigert(von)) << "nothing the program wrote ended the refusal";
    EXPECT_TRUE(OrvTextBox::Markiert(von));
    aendern->click();
    // ASSERT and not EXPECT, because the next line reads the first message by its index.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Änderungen nur von Monat' nimmt \"1x\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_TRUE(von->Text1()->hasFocus());
    EXPECT_EQ(bis->Text1()->angezeigterText(), QStringLiteral("5"));
    EXPECT_EQ(werte(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE KrankenkasseKontonummer = '1234'")), QStringList{"0"});

    // Typing afresh is what ends the refusal. With 5 in both fields the change covers one month
    // and therefore one row.
    tippen(von, QStringLiteral("5"));
    m_meldungen->antworte(vb::vbYes);
    aendern->click();
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 1 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Krankenkasse und / oder Kontonummer wunschgemäß abgeändert!")}));
    // Month 5 alone has the new account; month 1 still has 9'9.
    EXPECT_EQ(werte(QStringLiteral("SELECT Monat FROM Lohnkonten WHERE KrankenkasseKontonummer = '1234'")), QStringList{"5"});
}

// The period fields of the insurer window: a month its field does not take stays as typed whatever
// the handlers do ("ganzes Jahr" on and off writes nothing over it), and the read names it.
TEST_F(BemessungenFensterTest, KrankenkasseVerweigerterMonatBleibtUndWirdGenannt)
{
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#");
    kk(1, 5, 1, 11, QStringLiteral("1234"), 100);
    ASSERT_TRUE(oeffnen<frmBemessungenKrK>("frmBemessungenKrK"));
    OrvTextBox* von = t("txtVonMonat");
    tippen(von, QStringLiteral("1x"));
    ASSERT_TRUE(basNET::TasteVerweigert(von));
    // Typing into the other field takes the focus away from the refused one, so this also runs its
    // leave handling.
    tippen(t("txtBisMonat"), QStringLiteral("5"));
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x"));
    c("chkGanzesJahr")->click();
    c("chkGanzesJahr")->click();
    // The first click is undone, so the second is again an attempt to tick the box and not to
    // clear it. That is why there are two messages.
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u) << "each click names the month and does nothing";
    m_meldungen->leeren();
    EXPECT_FALSE(c("chkGanzesJahr")->isChecked());
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x")) << "nothing written over the refused month";
    EXPECT_TRUE(basNET::TasteVerweigert(von));
    b("cmdWiedergeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'von Monat' nimmt \"1x\" nicht an")));
    m_meldungen->leeren();
    // The page with the list opens on a read that went through, so its being closed shows that the
    // read stopped at the refused month.
    EXPECT_FALSE(k<QTabWidget>(QStringLiteral("tabKrK"))->isTabEnabled(1)) << "nothing read";
}

// A box that fills the months or enables the change does nothing while a month it reads or would
// write stands refused: the click is undone, one box names the field, and every field of the
// window keeps its text and enabling (before, "ganzes Jahr" wrote "12" beside a refused "von"
// month, and the change mode filled its own months beside it). The right texts: the tests above.
TEST_F(BemessungenFensterTest, KaestchenBeiVerweigertemMonatOhneWirkung)
{
    // Without an insurer in the firm data the change box of the insurer window would be disabled,
    // and its case would stop at the check for isEnabled().
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#");
    kk(1, 5, 1, 11, QStringLiteral("1234"), 100);
    // One case for each box and month field. name is the field as the message calls it, not the
    // control's object name. The text "3O" ends in the letter O, not in a zero.
    const struct {
        const char* fenster;
        const char* kaestchen;
        const char* feld;
        const char* text;
        const char* name;
    } faelle[] = {
        {"frmBemessungenGemeinde", "chkGanzesJahr", "txtVonMonat", "111", "von Monat"},
        {"frmBemessungenGemeinde", "chkGanzesJahr", "txtBisMonat", "3O", "bis Monat"},
        {"frmBemessungenFinanzamt", "chkGanzesJahr", "txtVonMonat", "3O", "von Monat"},
        {"frmBemessungenKrK", "chkGanzesJahr", "txtVonMonat", "111", "von Monat"},
        {"frmBemessungenKrK", "chkAbändern", "txtVonMonat", "111", "von Monat"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.fenster) + " " + fall.kaestchen + " " + fall.feld);
        // The cases open different window classes, so the cast goes to their common base. The
        // controls are found by name through m_f anyway.
        ASSERT_TRUE(oeffnen<QWidget>(fall.fenster));
        OrvTextBox* feld = t(fall.feld);
        QCheckBox* kaestchen = c(fall.kaestchen);
        ASSERT_TRUE(kaestchen->isEnabled());
        tippen(feld, U(fall.text));
        ASSERT_TRUE(basNET::TasteVerweigert(feld)) << feld->Text1()->angezeigterText().toStdString();
        const bool an = kaestchen->isChecked();
        // Taken after the refused text is typed, so the comparison covers that field as well as
        // its neighbours.
        const auto vorher = felder();
        m_meldungen->leeren();
        kaestchen->click();
        QApplication::processEvents();
        EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        // The EXPECT above does not stop the test, so the message is read only if there is one.
        if (!m_meldungen->meldungen().empty()) {
            EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
            U("Das Feld '%1' nimmt \"%2\" nicht an").arg(U(fall.name), U(fall.text))))
            << m_meldungen->meldungen()[0].text.toStdString();
        }
        m_meldungen->leeren();
        EXPECT_EQ(kaestchen->isChecked(), an) << "the box as it was";
        const auto nachher = felder();
        for (const auto& [n, w] : vorher) {
            // at() throws if a field has disappeared in the meantime, so a missing field fails the
            // test and is not passed over.
            EXPECT_EQ(nachher.at(n).first, w.first) << n.toStdString();
            EXPECT_EQ(nachher.at(n).second, w.second) << n.toStdString() << " enabled";
        }
        EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.text));
        EXPECT_TRUE(basNET::TasteVerweigert(feld));
        // m_f keeps one window, so each case closes its own before the next one opens.
        schliessen();
    }
}

// ---- Bemessungen Gemeinde(n)

class GemeindeFensterTest : public BemessungenFensterTest {
protected:
    void SetUp() override
    {
        // Has to come first: the base empties the municipality tables that are filled below.
        BemessungenFensterTest::SetUp();
        gGemeindeName[1] = QStringLiteral("Wien");
        gGemeindePLZOrt[1] = QStringLiteral("1010 Wien");
        gGemeindeKontonummer[1] = QStringLiteral("111");
        gGemeindeName[2] = QStringLiteral("Linz");
        gGemeindePLZOrt[2] = QStringLiteral("4020 Linz");
        gGemeindeKontonummer[2] = QStringLiteral("222");
        // March to May each bring 1000 and 600 as base and 20 and 10 as underground levy, so a
        // month of the first account adds up to 1.600,00 and 30,00.
        for (int m : {3, 4, 5}) {
            gm(1, m, 1, QStringLiteral("1010111"), 1000, 20);
            gm(2, m, 1, QStringLiteral("1010111"), 600, 10, 12);  // an apprentice
        }
        // A negative levy in January. Added in, it would turn the 60 of the year into 55, and the
        // list test expects 60.
        gm(1, 1, 1, QStringLiteral("1010111"), 1000, -5);
        // The second account belongs to firm 2, so it drops out once a test sets gBetrieb to 1 and
        // counts payroll rows.
        gm(3, 5, 2, QStringLiteral("4020222"), 700, 0);
    }
    // The text of the leasing records as stored in the database. value(0) gives an empty text when
    // there is no such row, so the comparison fails in place of the access.
    static QString notizen()
    {
        const QStringList w = werte(QStringLiteral("SELECT Notizen FROM Firmenstammdaten WHERE ID = 15"));
        return w.value(0);
    }
};

TEST_F(GemeindeFensterTest, ListeBereichJahrUndDruck)
{
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Bemessungen Gemeinde(n) Firma: Muster GmbH"));
    vb::FlexGrid* gem = g("fgrGemeinden");
    ASSERT_EQ(gem->Rows(), 3);
    // The key 1010111 of the payroll rows is shown split into postcode and account, with the name
    // looked up for it.
    EXPECT_EQ(zeile(gem, 1, 3), (QStringList{"Wien", "1010", "111"}));
    EXPECT_EQ(zeile(gem, 2, 3), (QStringList{"Linz", "4020", "222"}));
    EXPECT_EQ(zeile(g("fgrFirmenstammdaten"), 2, 4), (QStringList{"2", "Linz", "4020", "222"}));
    EXPECT_EQ(k<QGroupBox>(U("fraZugehörigkeiten"))->title(), QStringLiteral("Kontonummern lt. Lohnkonten im Jahr 2010:"));
    EXPECT_FALSE(t("txtBetrieb")->isVisibleTo(m_f));  // one firm with a postcode
    // May of the first account, read at opening.
    vb::FlexGrid* bem = g("fgrBem");
    EXPECT_EQ(spalte0(bem), (QStringList{name(1), name(2), "SUMMEN"}));
    // Both employees of May, the apprentice included: 1000 + 600 and 20 + 10.
    EXPECT_EQ(zeile(bem, 3, 5), (QStringList{"SUMMEN", "1.600,00", "30,00", "", "11005"}));
    EXPECT_FALSE(b("cmdLesen")->isEnabled());
    EXPECT_TRUE(hinweis().startsWith(U("Die Liste enthält"))) << hinweis().toStdString();

    // "5" to "3" and "0" keep "&Lesen" off.
    tippen(t("txtVonMonat"), QStringLiteral("5"));
    tippen(t("txtBisMonat"), QStringLiteral("3"));
    EXPECT_FALSE(b("cmdLesen")->isEnabled());
    EXPECT_FALSE(b("cmdDrucken")->isEnabled());
    tippen(t("txtVonMonat"), QStringLiteral("0"));
    EXPECT_FALSE(b("cmdLesen")->isEnabled());
    tippen(t("txtVonMonat"), QStringLiteral("2"));
    tippen(t("txtBisMonat"), QStringLiteral("4"));
    ASSERT_TRUE(b("cmdLesen")->isEnabled());
    b("cmdLesen")->click();
    // February lies in the range but has no rows and so no block. An empty row separates the
    // blocks, and the total stands at the end.
    EXPECT_EQ(spalte0(bem), (QStringList{U("MÄRZ 2010:"), name(1), name(2), "SUMMEN", "", "APRIL 2010:", name(1), name(2),
                                          "SUMMEN", "", "GESAMTSUMMEN"}));
    b("cmdDrucken")->click();
    QApplication::processEvents();
    // With more than one month read, the printed heading gives the year alone, even though the
    // range was 2 to 4.
    EXPECT_TRUE(gedruckt(QStringLiteral("Bemessungen Wien, Kto.Nr.: 111, Jahr: 2010")));

    // The whole year: employee 1's negative January comes back as its amount: 3 x 20 = 60.
    c("chkGanzesJahr")->click();
    EXPECT_FALSE(t("txtVonMonat")->isEnabled());
    b("cmdLesen")->click();
    // January and March to May with 1000 each make 4000.
    EXPECT_EQ(zeile(bem, 1, 3), (QStringList{name(1), "4.000,00", "60,00"}));
    // The second account by a double click.
    c("chkGanzesJahr")->click();
    gem->setRow(2);
    emit gem->DblClick();
    // A levy of 0 is shown as an empty cell. Column 3 holds the firm of the row, here 2.
    EXPECT_EQ(zeile(bem, 1, 4), (QStringList{name(3), "700,00", "", "2"}));
    b("cmdDrucken")->click();
    QApplication::processEvents();
    EXPECT_TRUE(gedruckt(QStringLiteral("Bemessungen Linz, Kto.Nr.: 222, Monat: 5 Jahr: 2010")));
}

// A month its field does not take ("1x") enables and disables nothing and stays as typed through
// "ganzes Jahr" on and off; "Lesen" names it and reads nothing.
TEST_F(GemeindeFensterTest, VerweigerterMonatBleibtUndWirdGenannt)
{
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    vb::FlexGrid* bem = g("fgrBem");
    // The list of May read at opening. It is compared again at the end to show that the refused
    // read left it alone.
    const QStringList gelesen = spalte0(bem);
    OrvTextBox* von = t("txtVonMonat");
    // A right period first, so that "Lesen" is on. Only then can the test see that the refused
    // text does not switch it off.
    tippen(von, QStringLiteral("2"));
    tippen(t("txtBisMonat"), QStringLiteral("4"));
    ASSERT_TRUE(b("cmdLesen")->isEnabled());
    tippen(von, QStringLiteral("1x"));
    ASSERT_TRUE(basNET::TasteVerweigert(von));
    EXPECT_TRUE(b("cmdLesen")->isEnabled()) << "the button as it was";
    c("chkGanzesJahr")->click();
    c("chkGanzesJahr")->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u) << "each click names the month and does nothing";
    m_meldungen->leeren();
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x")) << "nothing written over the refused month";
    EXPECT_TRUE(basNET::TasteVerweigert(von));
    EXPECT_EQ(t("txtBisMonat")->Text1()->angezeigterText(), QStringLiteral("4")) << "nor over the other month";
    // The button stays on during a refusal, so the check has to sit in the click itself: it names
    // the field and leaves the list as it is.
    b("cmdLesen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'von Monat' nimmt \"1x\" nicht an")));
    m_meldungen->leeren();
    EXPECT_EQ(spalte0(bem), gelesen) << "nothing read";
    QApplication::processEvents();  // the activation comes back to the window after the box
    EXPECT_TRUE(von->Text1()->hasFocus());
}

// "Drucken" of the bases list prints nothing while a leasing base stands refused on
// "Ausleihungen" (above the ceiling, a letter): one box names the field, every field keeps its
// text. The right texts print: `ListeBereichJahrUndDruck`.
TEST_F(GemeindeFensterTest, DruckBeiVerweigerterAusleihungDrucktNicht)
{
    // The first amount lies above the ceiling set below, the second has the letter O in place of a
    // zero. Both are refused while they are typed.
    const struct {
        const char* feld;
        const char* text;
        const char* name;
    } faelle[] = {
        {"txtAngestellte", "1.000.000,00", "Bemessung Angestellte"},
        {"txtArbeiter", "3O00", "Bemessung Arbeiter"},
    };
    gBetrieb = 1;  // leasing bases are typed for one firm
    const int32_t hoechst = gHoechstbetrag;
    gHoechstbetrag = 999999;  // the start's limit of a plain amount field
    int drucke = 0;
    // The hook runs for each print, so the counter shows directly that none was started.
    // gedruckt() looks at the last job and could not tell an old one from a new one.
    frmDrucke::EinrichtungSetzen([&drucke](Drucker&) { ++drucke; });
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
        auto* tab = k<QTabWidget>(QStringLiteral("tabGemeinde"));
        tab->setCurrentIndex(2);
        QApplication::processEvents();
        OrvTextBox* feld = t(fall.feld);
        tippen(feld, U(fall.text));
        ASSERT_TRUE(basNET::TasteVerweigert(feld)) << feld->Text1()->angezeigterText().toStdString();
        // The print button is used from the first page while the refused field sits on the third.
        // The check has to find it there and bring its page to the front.
        tab->setCurrentIndex(0);
        QApplication::processEvents();
        const auto vorher = felder();
        // The refusal does not disable the button; it takes effect on the click.
        ASSERT_TRUE(b("cmdDrucken")->isEnabled());
        m_meldungen->leeren();
        b("cmdDrucken")->click();
        QApplication::processEvents();
        EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        if (!m_meldungen->meldungen().empty()) {
            EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(
            U("Das Feld '%1' nimmt \"%2\" nicht an").arg(U(fall.name), U(fall.text))))
            << m_meldungen->meldungen()[0].text.toStdString();
        }
        m_meldungen->leeren();
        EXPECT_EQ(drucke, 0) << "nothing printed";
        const auto nachher = felder();
        for (const auto& [n, w] : vorher)
            EXPECT_EQ(nachher.at(n).first, w.first) << n.toStdString();
        EXPECT_EQ(tab->currentIndex(), 2) << "the field's page in front";
        EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.text));
        EXPECT_TRUE(basNET::TasteVerweigert(feld));
        // The amount is not noted: "Ja" drops it with the window.
        m_meldungen->antworte(vb::vbYes);
        schliessen();
    }
    // The hook refers to the local counter, so it has to be taken out before the counter goes out
    // of scope.
    frmDrucke::EinrichtungSetzen({});
    gHoechstbetrag = hoechst;
}

TEST_F(GemeindeFensterTest, LehrlingeBemessungenLoeschen)
{
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(1);
    EXPECT_TRUE(hinweis().contains(U("Kommunalsteuer-Kontonummer"))) << hinweis().toStdString();
    QCheckBox* lehrlinge = c("chkLehrlinge");
    QPushButton* knopf = b("cmdÄnderungLehrlinge");
    lehrlinge->click();
    EXPECT_EQ(t("txtPLZ")->txtText(), QString());  // two accounts: chosen by double click
    EXPECT_FALSE(knopf->isEnabled());
    vb::FlexGrid* lk = g("fgrLohnkonten");
    // Row 1 is the key 1010111, which both employees of firm 1 share. A double click splits it
    // into the two fields.
    lk->setRow(1);
    emit lk->DblClick();
    EXPECT_EQ(t("txtPLZ")->txtText(), QStringLiteral("1010"));
    EXPECT_EQ(t("txtKontonummer")->txtText(), QStringLiteral("111"));
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_EQ(t("txtVonPLZ")->txtText(), QString()) << "the double click fed the apprentice fields only";
    m_meldungen->antworte(vb::vbYes);
    knopf->click();
    // Employee 2 has rows in March, April and May. The four rows of employee 1 have the same
    // account but are not counted, as group 1 is not the apprentice group.
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 3 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Bemessungen wunschgemäß gelöscht.")}));
    m_meldungen->leeren();
    EXPECT_FALSE(lehrlinge->isChecked());
    EXPECT_EQ(t("txtPLZ")->txtText(), QString());
    EXPECT_FALSE(knopf->isEnabled());
    // The bases are set to 0 and the rows stay. Had the rows been deleted, SUM over nothing would
    // be NULL and the text empty, not "0".
    EXPECT_EQ(werte(QStringLiteral("SELECT SUM(BemessungKommunalsteuer) FROM Lohnkonten WHERE DNNummer = 2")),
              QStringList{"0"});
    // Four months of 1000, untouched by the exemption.
    EXPECT_EQ(werte(QStringLiteral("SELECT SUM(BemessungKommunalsteuer) FROM Lohnkonten WHERE DNNummer = 1")),
              QStringList{"4000"});
    // Ticking the change box clears the apprentice box and the other way round.
    lehrlinge->click();
    c("chkAbändern")->click();
    EXPECT_FALSE(lehrlinge->isChecked());
    lehrlinge->click();
    EXPECT_FALSE(c("chkAbändern")->isChecked());
}

TEST_F(GemeindeFensterTest, KontoVerschiebenSchliesstUndSpeichertAusleihungen)
{
    // With a firm chosen, the change is limited to it. The firm field of the change is therefore
    // off below.
    gBetrieb = 1;
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    // A leasing record noted before the move is saved when the window closes.
    auto* tab = k<QTabWidget>(QStringLiteral("tabGemeinde"));
    tab->setCurrentIndex(2);
    t("txtAngestellte")->setText(QStringLiteral("100"));  // the key filter checks typed amounts against gHoechstbetrag
    b("cmdVormerken")->click();
    // Noted for the first municipality, which is current without a choice. The record stands in
    // the list only; it reaches the database when the window closes.
    ASSERT_EQ(zeile(g("fgrAusleihungen"), 1, 3), (QStringList{"1010", "111", "100,00"}));
    tab->setCurrentIndex(1);
    QCheckBox* modus = c("chkAbändern");
    QPushButton* aendern = b("cmdÄndern");
    modus->click();
    EXPECT_TRUE(t("txtAufPLZ")->isEnabled());
    EXPECT_FALSE(t("txtBetriebKorr")->isEnabled());
    vb::FlexGrid* lk = g("fgrLohnkonten");
    lk->setRow(1);
    emit lk->DblClick();
    EXPECT_EQ(t("txtVonKontonummer")->txtText(), QStringLiteral("111"));
    vb::FlexGrid* firmen = g("fgrFirmenstammdaten");
    // Row 1 of the firm data is the same account as the one to be moved, so source and target are
    // equal and the button stays off until 333 is typed.
    firmen->setRow(1);
    emit firmen->DblClick();
    EXPECT_FALSE(aendern->isEnabled()) << "the same key";
    tippen(t("txtAufKontonummer"), QStringLiteral("333"));
    EXPECT_TRUE(aendern->isEnabled());
    tippen(t("txtVonMonat2"), QStringLiteral("4"));
    EXPECT_FALSE(aendern->isEnabled()) << "a first month without a last";
    tippen(t("txtBisMonat2"), QStringLiteral("12"));
    ASSERT_TRUE(aendern->isEnabled());
    // A month the field refuses leaves the button as it was: pressed, it names the field and moves
    // nothing.
    tippen(t("txtVonMonat2"), QStringLiteral("4O"));
    ASSERT_TRUE(basNET::TasteVerweigert(t("txtVonMonat2")));
    EXPECT_TRUE(aendern->isEnabled());
    aendern->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Änderungen nur von Monat' nimmt \"4O\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(t("txtVonMonat2")->Text1()->angezeigterText(), QStringLiteral("4O"));
    tippen(t("txtVonMonat2"), QStringLiteral("4"));
    ASSERT_TRUE(aendern->isEnabled());
    m_meldungen->antworte(vb::vbYes);
    aendern->click();
    QApplication::processEvents();
    // Months 4 and 5 of employees 1 and 2 make four rows; the range runs to 12, but there are no
    // later ones.
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 4 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Kontonummer wunschgemäß abgeändert! Es wurden 4 Abrechnungsmonate (Lohnkonten) geändert.")}));
    // The move closes the window by itself. After the deferred delete m_f may be null, so the next
    // line asks for both.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_f && m_f->isVisible());
    // January has employee 1 alone, March has both. They lie before the period and keep the old
    // account.
    EXPECT_EQ(werte(QStringLiteral("SELECT Monat FROM Lohnkonten WHERE GemeindeKontonummer = '1010111' ORDER BY +Monat")),
              (QStringList{"1", "3", "3"}));
    // 100,00 is stored as 10000 cents. The record keeps the key it was noted for, 1010111,
    // although rows of that account have moved to 1010333.
    EXPECT_EQ(notizen(), QStringLiteral("5<2010<1010111<10000<0<#"));
}

TEST_F(GemeindeFensterTest, AusleihungenDesMonats)
{
    gBetrieb = 1;
    // A record is month, year, account key, then the cents of "Angestellte" and of "Arbeiter". Of
    // the three, just the second is May 2010; the others differ in month or in year.
    gPersonalausleihungen = QStringLiteral("4<2010<1010111<500<0<#5<2010<4020222<700<800<#5<2009<1010111<9<9<#");
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Database and global start with the same text, so saving finds no change from another
        // station and asks nothing.
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Notizen = ? WHERE ID = 15"), {gPersonalausleihungen});
    }
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    auto* tab = k<QTabWidget>(QStringLiteral("tabGemeinde"));
    tab->setCurrentIndex(2);
    EXPECT_TRUE(hinweis().startsWith(U("Für überlassene Arbeitskräfte"))) << hinweis().toStdString();
    EXPECT_EQ(k<QGroupBox>(QStringLiteral("fraAusleihungen"))->title(), QStringLiteral("Personalausleihungen im Monat 5"));
    vb::FlexGrid* gem2 = g("fgrGemeinden2");
    ASSERT_EQ(gem2->Rows(), 3);
    EXPECT_EQ(zeile(gem2, 2, 3), (QStringList{"Linz", "4020", "222"}));
    vb::FlexGrid* aus = g("fgrAusleihungen");
    // Only May 2010.
    ASSERT_EQ(aus->Rows(), 2);
    // 700 and 800 cents.
    EXPECT_EQ(zeile(aus, 1, 4), (QStringList{"4020", "222", "7,00", "8,00"}));
    EXPECT_TRUE(b("cmdLöschen")->isEnabled());

    // Noting for Wien: a new row; noting again replaces it; 1.234,56 is 123456 cents.
    gem2->setRow(1);
    // Set and not typed, so the amounts are not held against the ceiling gHoechstbetrag. The
    // second noting for the same account must replace this one and not add a row.
    t("txtAngestellte")->setText(QStringLiteral("1.000"));
    b("cmdVormerken")->click();
    t("txtAngestellte")->setText(QStringLiteral("1.234,56"));
    // As cents this is 9999999999, more than a 32-bit integer holds, so the way to the database
    // and back must use a wider type.
    t("txtArbeiter")->setText(QStringLiteral("99999999,99"));
    b("cmdVormerken")->click();
    ASSERT_EQ(aus->Rows(), 3);
    EXPECT_EQ(zeile(aus, 2, 4), (QStringList{"1010", "111", "1.234,56", "99.999.999,99"}));
    // Noting empties the fields. The removal below depends on it, because empty amounts count as 0
    // and 0.
    EXPECT_EQ(t("txtAngestellte")->txtText(), QString());
    // 0 and 0 for Linz removes its row only.
    gem2->setRow(2);
    b("cmdVormerken")->click();
    ASSERT_EQ(aus->Rows(), 2);
    EXPECT_EQ(aus->TextMatrix(1, 0), QStringLiteral("1010"));

    schliessen();
    // Records of other months stay as they were and in their order; those of the shown month are
    // written anew at the end.
    EXPECT_EQ(notizen(),
              QStringLiteral("4<2010<1010111<500<0<#5<2009<1010111<9<9<#5<2010<1010111<123456<9999999999<#"));
    // The global has to follow the database, since the window is opened again from this state.
    EXPECT_EQ(gPersonalausleihungen, notizen());

    // Opened again: the May record; "Eintragungen löschen" leaves April and the year before.
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
    ASSERT_EQ(g("fgrAusleihungen")->Rows(), 2);
    // Removes the rows from the list; the stored text changes with the close that follows.
    b("cmdLöschen")->click();
    EXPECT_EQ(g("fgrAusleihungen")->Rows(), 1);
    EXPECT_FALSE(b("cmdLöschen")->isEnabled());
    schliessen();
    EXPECT_EQ(notizen(), QStringLiteral("4<2010<1010111<500<0<#5<2009<1010111<9<9<#"));
}

// Amounts typed and not noted are the clerk's: the close box, Esc and F4 ask before they go;
// "Nein" keeps the window with the amounts, "Ja" closes it writing nothing. Noted, the window closes
// without a question and saves the record.
TEST_F(GemeindeFensterTest, NichtVorgemerkteBemessungGehtNurNachFrage)
{
    gBetrieb = 1;
    const int32_t hoechst = gHoechstbetrag;
    gHoechstbetrag = 999999;  // the start's limit of a plain amount field
    // Puts the ceiling back on each way out of the test, also when an ASSERT returns early.
    const auto zurueck = qScopeGuard([hoechst] { gHoechstbetrag = hoechst; });
    const QString vorher = notizen();
    const QString frage = U("Die eingegebenen Bemessungen der Ausleihung sind noch nicht vorgemerkt. Wollen Sie sie verwerfen und "
                            "das Fenster '%1' schließen?");
    // Each way gets the window and the field. The keys go to the field's inner edit, where they
    // arrive when the clerk presses them while typing.
    const struct {
        const char* weg;
        std::function<void(QWidget*, OrvTextBox*)> gehen;
    } wege[] = {
        {"Schliessfeld", [](QWidget* w, OrvTextBox*) { w->close(); }},
        {"Esc", [](QWidget*, OrvTextBox* f) { QTest::keyClick(f->Text1(), Qt::Key_Escape); }},
        {"F4", [](QWidget*, OrvTextBox* f) { QTest::keyClick(f->Text1(), Qt::Key_F4); }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.weg);
        ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
        k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
        QApplication::processEvents();
        OrvTextBox* feld = t("txtArbeiter");
        tippen(feld, QStringLiteral("50"));
        const QString titel = m_f->windowTitle();
        m_meldungen->antworte(vb::vbNo);
        weg.gehen(m_f, feld);
        QApplication::processEvents();
        // The title is read beforehand, because the question names the window and the window is
        // gone after "Ja".
        EXPECT_EQ(m_meldungen->texte(), QStringList{frage.arg(titel)});
        m_meldungen->leeren();
        // An ASSERT, because the next lines use the window again and would have nothing to work on
        // if it had closed.
        ASSERT_TRUE(m_f && m_f->isVisible()) << "\"Nein\" stays";
        EXPECT_EQ(feld->Text1()->angezeigterText(), QStringLiteral("50"));
        m_meldungen->antworte(vb::vbYes);
        weg.gehen(m_f, feld);
        QApplication::processEvents();
        EXPECT_EQ(m_meldungen->texte().size(), 1);
        m_meldungen->leeren();
        EXPECT_FALSE(m_f && m_f->isVisible()) << "\"Ja\" drops the amounts and closes";
        // Destroys the closed window, so that the next way starts from a new one with empty
        // fields.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(notizen(), vorher) << "nothing noted: nothing written";
    }

    // Noted, nothing is left to ask about: the window closes and saves the record.
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
    tippen(t("txtArbeiter"), QStringLiteral("50"));
    b("cmdVormerken")->click();
    // Esc is pressed in the other amount field. Noting has emptied both, so there is nothing left
    // to ask about.
    QTest::keyClick(t("txtAngestellte")->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_FALSE(m_f && m_f->isVisible());
    // 50 becomes 5000 cents in the second place; the amount left empty for "Angestellte" is stored
    // as 0.
    EXPECT_EQ(notizen(), QStringLiteral("5<2010<1010111<0<5000<#"));
}

TEST_F(GemeindeFensterTest, AusleihungenGanzesUnternehmenUndFremdeAenderung)
{
    // The whole enterprise: amounts can only be removed.
    const QString vorher = notizen();
    // gBetrieb is still 0 here, which stands for the whole enterprise. A leasing amount has to
    // belong to one firm, so both fields are off.
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
    EXPECT_FALSE(t("txtAngestellte")->isEnabled());
    EXPECT_FALSE(t("txtArbeiter")->isEnabled());
    schliessen();
    EXPECT_EQ(notizen(), vorher) << "nothing noted: nothing written";

    gBetrieb = 1;
    ASSERT_TRUE(oeffnen<frmBemessungenGemeinde>("frmBemessungenGemeinde"));
    k<QTabWidget>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
    t("txtArbeiter")->setText(QStringLiteral("50"));
    b("cmdVormerken")->click();
    // Another station saves a record of this month meanwhile: the question; "Nein" keeps its record.
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Written behind the back of the open window, for the same month but another account. The
        // window notices on closing that the stored text is no longer the one it began with.
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Notizen = '5<2010<4020222<1<0<#' WHERE ID = 15"));
    }
    // "Nein" gives up the record noted here, 50 for Wien, and leaves the other station's text
    // exactly as it was.
    m_meldungen->antworte(vb::vbNo);
    schliessen();
    EXPECT_EQ(m_meldungen->texte(), QStringList{Personalausleihungen::AnAndererStationGeaendert()});
    m_meldungen->leeren();
    EXPECT_EQ(notizen(), QStringLiteral("5<2010<4020222<1<0<#"));
}

} // namespace
