// The gross and net lists window through its controls: the caption, the load with tab 0 alone, the
// tab changes with their hints, the group options refilling the open tab only, a failed read, the
// print of every tab with its title and the focus back on the grid, and the keys.
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Fenster/frmBruttoNettolisten.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "print/basDrucker.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using BruttoNettolisten::Liste;

namespace {

// Widget names, captions and titles in these tests contain umlauts, so the literals are decoded as
// UTF-8. A name decoded any other way would not be found by findChild.
QString U(const char* s) { return QString::fromUtf8(s); }

// Object names of the grids in the order of the tabs and of the Liste values. One index serves all
// three, so a moved tab or enumerator has to move here as well: index 4 is the tab "Sachbezüge"
// and the grid "fgrSachbezüge".
const char* const kGitter[8] = {"fgrBN", "fgrSZ", "fgrLohnarten", "fgrEinbehalte", "fgrSachbezüge",
                                "fgrSummeEinbehalte", "fgrALV", "fgrLstRollung"};

// Fixture that opens the window by name through Fensterverwaltung and reaches its controls by
// object name. Rows and globals a test needs for the first load have to be set before oeffnen(),
// because tab 0 is filled on opening.
class frmBruttoNettolistenTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmBruttoNettolisten"), [] { return new frmBruttoNettolisten; });
        gFirmenname.fill(QString());
        // The caption takes entry 1 when gBetrieb is 1 and entry 21 when a test leaves gBetrieb as
        // the fixture has it. Different names show which entry was used.
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmenname[21] = QStringLiteral("Gesamtunternehmen Muster");
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
        const QString k = U("Beschäftigungsart");
        // a worker and a salaried employee, both with pay, a union due and a special payment
        zeileAnlegen({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("DNGruppe"), 1}, {QStringLiteral("BruttoLfd"), 1000},
                      {QStringLiteral("Gehalt"), 1000}, {QStringLiteral("Gewerkschaft"), 5}, {QStringLiteral("UZ"), 500},
                      {QStringLiteral("BruttoSZ"), 500}});
        // Employee 2 has no special payment, so the list on tab 1 holds employee 1 alone. The
        // groups 1 and 100 put one employee on each side of the options optArbeiter and
        // optAngestellte.
        zeileAnlegen({{QStringLiteral("DNNummer"), 2}, {QStringLiteral("DNGruppe"), 100}, {QStringLiteral("BruttoLfd"), 2000},
                      {QStringLiteral("Gehalt"), 2000}, {QStringLiteral("Gewerkschaft"), 7}});
    }
    void TearDown() override
    {
        // The pointer is already null when a test has closed the window and its deletion has run.
        if (m_f)
            m_f->close();
        // The window is deleted here, while the registry, the printers and the base fixture it may
        // still use are in place.
        geschlossen();
        Fensterverwaltung::Zuruecksetzen();
        // The print tests install lambdas that capture locals of the test body by reference. They
        // must be gone before anything else prints.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        gFirmenname.fill(QString());
        BruttoNettoTest::TearDown();
    }
    // Returns null when the registered window is missing or of another type, hence the ASSERT_TRUE
    // around each call. The window is activated because focus checks and key presses depend on it.
    frmBruttoNettolisten* oeffnen()
    {
        m_f = qobject_cast<frmBruttoNettolisten*>(Fensterverwaltung::Zeigen(QStringLiteral("frmBruttoNettolisten")));
        if (m_f) {
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        return m_f;
    }
    // processEvents() alone does not carry out a deleteLater() issued outside an event loop, so
    // the DeferredDelete events are sent explicitly. Only then does m_f turn null.
    static void geschlossen()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Needs an open window. An unknown name is reported as a failure with that name, but the test
    // runs on and the caller receives null.
    template <typename T>
    T* k(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    vb::FlexGrid* gitter(Liste l) const { return k<vb::FlexGrid>(U(kGitter[int(l)])); }
    QTabWidget* reiter() const { return k<QTabWidget>(QStringLiteral("tabBN")); }
    QString hinweis() const { return k<QTextEdit>(QStringLiteral("txtKommentar"))->toPlainText(); }
    // Collects column 0 below the header row, so a grid holding only its header gives an empty
    // list.
    QStringList spalte0(Liste l) const
    {
        QStringList r;
        vb::FlexGrid* g = gitter(l);
        for (int i = 1; i < g->Rows(); ++i) {
            const QString t = g->TextMatrix(i, 0);
            // A text starting with a digit is cut to its first four characters, such as "0001",
            // while a totals label like "S U M M E N" stays whole. The isEmpty() check has to come
            // first, since t[0] needs a character.
            r << (!t.isEmpty() && t[0].isDigit() ? t.left(4) : t);  // the number of an employee
        }
        return r;
    }

    // A QPointer becomes null by itself when the window is deleted, which is what the key test
    // checks.
    QPointer<frmBruttoNettolisten> m_f;
};

TEST_F(frmBruttoNettolistenTest, OeffnetMitAllenDNUndNurReiterNull)
{
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Brutto- und Nettolisten Firma: Gesamtunternehmen Muster"));
    EXPECT_TRUE(k<QRadioButton>(QStringLiteral("optAlleDN"))->isChecked());
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(reiter()->count(), 8);
    EXPECT_EQ(reiter()->tabText(4), U("Sachbezüge"));
    EXPECT_EQ(spalte0(Liste::Laufend), (QStringList{U("0001"), U("0002"), U("S U M M E N")}));
    // Row 3 is the totals row, after the header and two employees.
    EXPECT_EQ(gitter(Liste::Laufend)->TextMatrix(3, 11), QStringLiteral("11005"));
    EXPECT_EQ(gitter(Liste::Laufend)->ColWidth(11), 0);  // the code column is hidden
    // One row means the header alone: the other seven lists stay unread until their tab is chosen.
    for (int l = 1; l < 8; ++l)
        EXPECT_EQ(gitter(Liste(l))->Rows(), 1) << l;
    EXPECT_TRUE(hinweis().startsWith(U("Wollen Sie die laufenden Abrechnungen"))) << hinweis().toStdString();
}

TEST_F(frmBruttoNettolistenTest, EinBetriebImTitelUndInDerAuswahl)
{
    zeileAnlegen({{QStringLiteral("DNNummer"), 3}, {QStringLiteral("Betrieb"), 2}, {QStringLiteral("BruttoLfd"), 1}});
    // Set before opening, because it decides both the caption and the rows of the first load.
    gBetrieb = 1;
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Brutto- und Nettolisten Firma: Muster GmbH"));
    EXPECT_EQ(spalte0(Liste::Laufend).size(), 3);  // employee 3 of firm 2 is not listed
}

TEST_F(frmBruttoNettolistenTest, ReiterwechselFuelltUndZeigtHinweis)
{
    ASSERT_TRUE(oeffnen());
    // Pairs of tab and hint number. Tab 0 is left out because it is already open, and choosing the
    // current index again emits no change signal.
    const std::pair<int, int> hinweise[] = {{4, 2}, {7, 3}, {1, 1}, {5, 1}, {2, 1}, {6, 1}, {3, 1}};
    for (auto [tab, nummer] : hinweise) {
        reiter()->setCurrentIndex(tab);
        QApplication::processEvents();
        QString erwartet = frmBruttoNettolisten::HinweisNummer(nummer);
        erwartet.remove(u'[').remove(u']');  // the bold markup
        EXPECT_EQ(hinweis(), erwartet) << tab;
    }
    EXPECT_EQ(spalte0(Liste::Sonderzahlungen), (QStringList{U("0001"), U("S U M M E N")}));
    EXPECT_EQ(spalte0(Liste::Einbehalte), (QStringList{U("0001"), U("0002"), U("Summen:")}));
    // The ALV list shows its totals row even without an employee, whereas the list of tab 4 below
    // stays at its header.
    EXPECT_EQ(spalte0(Liste::ALV), (QStringList{U("S U M M E N")}));
    EXPECT_EQ(gitter(Liste::Sachbezuege)->Rows(), 1);
}

TEST_F(frmBruttoNettolistenTest, GruppeFuelltNurDenOffenenReiter)
{
    ASSERT_TRUE(oeffnen());
    reiter()->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(spalte0(Liste::Einbehalte).size(), 3);
    k<QRadioButton>(QStringLiteral("optArbeiter"))->click();
    QApplication::processEvents();
    EXPECT_EQ(spalte0(Liste::Einbehalte), (QStringList{U("0001"), U("Summen:")}));
    EXPECT_EQ(spalte0(Liste::Laufend).size(), 3);  // tab 0 keeps what it showed
    // Coming back reads tab 0 again under the option chosen meanwhile, so its three rows shrink to
    // employee 1 and the totals.
    reiter()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(spalte0(Liste::Laufend), (QStringList{U("0001"), U("S U M M E N")}));
    k<QRadioButton>(QStringLiteral("optAngestellte"))->click();
    QApplication::processEvents();
    EXPECT_EQ(spalte0(Liste::Laufend), (QStringList{U("0002"), U("S U M M E N")}));
}

TEST_F(frmBruttoNettolistenTest, FehlerBeimLesenLaesstDieListeLeer)
{
    ASSERT_TRUE(oeffnen());
    {
        Datenbank db(gVerbindungOrdnerDB);
        // With the table renamed the next read fails. The block closes this connection before the
        // window reads.
        db.ausfuehren(QStringLiteral("ALTER TABLE Lohnkonten RENAME TO LohnkontenWeg"));
    }
    reiter()->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(gitter(Liste::Sonderzahlungen)->Rows(), 1);
    EXPECT_TRUE(m_f->isVisible());
    {
        // The table gets its name back so that the return to tab 0 shows that the window recovers
        // from the failed read.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("ALTER TABLE LohnkontenWeg RENAME TO Lohnkonten"));
    }
    reiter()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(spalte0(Liste::Laufend).size(), 3);
}

TEST_F(frmBruttoNettolistenTest, DruckJedesReitersMitTitelUndFokus)
{
    ASSERT_TRUE(oeffnen());
    k<QRadioButton>(QStringLiteral("optAngestellte"))->click();
    int auftraege = 0;
    frmDrucke::EinrichtungSetzen([&](Drucker&) { ++auftraege; });
    // Tabs 6 and 7 carry the group in the title itself. For tabs 0 to 5 it is printed apart from
    // the title and therefore checked separately below.
    const char* const titel[8] = {"Brutto- und Nettoliste laufender Abrechnungen  Monat: 5 Jahr: 2010",
                                  "Brutto- und Nettoliste aller Sonderzahlungen  Monat: 5 Jahr: 2010",
                                  "Lohnarten  Monat: 5 Jahr: 2010",
                                  "Einbehalte  Monat: 5 Jahr: 2010",
                                  "Sachbezüge  Monat: 5 Jahr: 2010",
                                  "Summen Sonstige Einbehalte  Monat: 5 Jahr: 2010",
                                  "ALV Rückverrechnungen  Monat: 5 Jahr: 2010 / Nur Angestellte",
                                  "Lst-Aufrollungen  Monat: 5 Jahr: 2010 / Nur Angestellte"};
    for (int tab = 0; tab < 8; ++tab) {
        reiter()->setCurrentIndex(tab);
        QApplication::processEvents();
        // The focus is moved off the grid first; otherwise finding it there after printing would
        // prove nothing.
        k<QTextEdit>(QStringLiteral("txtKommentar"))->setFocus();
        const int vorher = auftraege;
        k<QPushButton>(QStringLiteral("cmdDrucken"))->click();
        QApplication::processEvents();
        EXPECT_EQ(auftraege, vorher + 1) << tab;  // an empty list is printed all the same
        const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
        ASSERT_FALSE(a.seiten.empty()) << tab;
        EXPECT_NE(a.seiten[0].textSuchen(U(titel[tab])), nullptr) << tab;
        if (tab < 6) {
            EXPECT_NE(a.seiten[0].textSuchen(U("Nur Angestellte")), nullptr) << tab;
        }
        EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdDrucken"))->isEnabled());
        if (tab < 6) {
            EXPECT_EQ(m_f->focusWidget(), gitter(Liste(tab))) << tab;
        }
    }
}

TEST_F(frmBruttoNettolistenTest, LohnartenInMehrerenAuftraegen)
{
    for (int n = 1; n <= 20; ++n)
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Art %1").arg(n);
    QString la;
    // Builds one entry per pay type, "1*100*100*#2*100*100*#" and so on up to 16. Twenty names are
    // set above, but only these 16 get a column.
    for (int n = 1; n <= 16; ++n)
        la += QStringLiteral("%1*100*100*#").arg(n);
    zeileAnlegen({{QStringLiteral("DNNummer"), 9}, {QStringLiteral("Lohnarten"), la}});
    ASSERT_TRUE(oeffnen());
    reiter()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(gitter(Liste::Lohnarten)->Cols(), 18);  // name, 16 pay types, code
    EXPECT_EQ(gitter(Liste::Lohnarten)->TextMatrix(0, 16), QStringLiteral("16 Art 16"));
    QStringList ueberschriften;
    frmDrucke::EinrichtungSetzen([&](Drucker&) { ueberschriften << QStringLiteral("Auftrag"); });
    k<QPushButton>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    // The 16 pay types do not fit into one job. The last one holds number 16 but not 15, so the
    // split falls between them, and it has its own totals line.
    EXPECT_EQ(ueberschriften.size(), 2);
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    EXPECT_NE(a.seiten.at(0).textSuchen(QStringLiteral("16 Art 16")), nullptr);
    EXPECT_EQ(a.seiten.at(0).textSuchen(QStringLiteral("15 Art 15")), nullptr);
    EXPECT_NE(a.seiten.at(0).textSuchen(QStringLiteral("Summen:")), nullptr);
}

TEST_F(frmBruttoNettolistenTest, EscapeUndF4Schliessen)
{
    // Each key gets a freshly opened window, since the one before has been deleted. The key goes
    // to the grid, so closing must also work from there.
    for (Qt::Key taste : {Qt::Key_Escape, Qt::Key_F4}) {
        ASSERT_TRUE(oeffnen());
        QTest::keyClick(gitter(Liste::Laufend), taste);
        geschlossen();
        EXPECT_TRUE(m_f.isNull()) << taste;
    }
}

} // namespace
