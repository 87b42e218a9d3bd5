// "ALV - Auswertung" through its controls: the load (the insurer accounts of every firm, the first
// evaluated and marked), a click on another account (its own first rows marked), the double click
// on a mark and on a subtotal line, "Änderungsmeldungen erstellen" twice, tab "Lohnzettel " loaded
// each time it is shown, the switch of "senden", "Keine Datensätze festgestellt.", empty lists that
// ignore clicks, and both prints as golden listings of the recorded operations.
#include "../../print/Druckliste.h"
#include "../ALVTestdaten.h"
#include "Golden.h"

#include "Formulare/Fensterverwaltung.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/ALVAenderungsmeldung.h"
#include "socialinsurance/ALVLohnzettel.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Fenster/frmALVAuswertung.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the evaluation window against a small set of pay rows spread over three accounts, of
// which the list of insurers names only 123 and 555. The window is opened through the window
// management, loads its lists at once and fills its second tab on each showing. Tests set a grid's
// row and emit its signal, then read whole columns: in fgrALV column 17 holds the mark and column
// 16 its date. What the buttons queue is counted in the general database, and their messages are
// read from m_meldungen.
class frmALVAuswertungTest : public orvtest::ALVTest {
protected:
    void SetUp() override
    {
        ALVTest::SetUp();
        // Created after the base has set up and released in TearDown before the base is taken
        // down, so the print surroundings lie wholly within the test's own.
        m_druck = std::make_unique<orvtest::Listendruckumgebung>();
        gOrdner = 1;
        gBetrieb = 1;
        firma(1, 7, 1234567);
        // Entries end with "#" and their parts with "*". Account 123 with insurer 11 stands here
        // for two firms but may appear once in the list, which leaves the rows 123 and 555.
        gKrankenkassenliste = QStringLiteral("1*11*123*x*#1*13*555*x*#2*11*123*x*#");
        // The registry is shared by the whole process, so it is emptied before this test's window
        // is registered.
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(frmALVAuswertung::kName, [] { return new frmALVAuswertung; });
        frmDrucke::NachlaufSetzen(0);
        using orvtest::Periode;
        // Employee 1 left on 30.06.2006 and came back on 15.09.2006. The gap makes two periods,
        // and each has a first row of its own to mark.
        personen({{1, QStringLiteral("Alt"), QStringLiteral("Anton"), true, QStringLiteral("1234010549"),
                   Periode(1, QDate(2004, 1, 1), QDate(2006, 6, 30)) + Periode(2, QDate(2006, 9, 15))},
                  {2, QStringLiteral("Zweiter"), QStringLiteral("Bert"), true, QStringLiteral("1234020549")}});
        alv(1, 2005, 5, 1, 2345.67);
        alv(1, 2005, 6, 1, 1000);
        alv(1, 2006, 9, 1, 1000);
        // The named column moves this row to account 555; without it a row falls under 123, as the
        // next one does.
        alv(2, 2005, 6, 1, 1000, {{QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("555")}});
        alv(2, 2005, 7, 1, 1000);
        const QString refund = QString::fromUtf8("ALVRückverrechnung2007");
        // Refunds of 2007 on an account outside the evaluation's list.
        alv(1, 2007, 1, 1, 0, {{refund, 300.0}, {QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("777")}});
        // Account 777 is missing from the list above, so both refunds stay out of the evaluation,
        // while the tab "Lohnzettel" still has to list both employees.
        alv(2, 2007, 2, 1, 0, {{refund, 70.0}, {QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("777")}});
    }
    // The windows are unloaded while databases and printer still exist; the registry and the print
    // surroundings follow, and the base comes last.
    void TearDown() override
    {
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        frmDrucke::NachlaufSetzen(1);
        m_druck.reset();
        orvtest::ALVTest::TearDown();
    }
    // The window belongs to the window management, so a test does not delete it. The cast gives
    // null if no window of this type came up.
    frmALVAuswertung* oeffnen()
    {
        return qobject_cast<frmALVAuswertung*>(Fensterverwaltung::Zeigen(frmALVAuswertung::kName));
    }
    template <typename T>
    static T* kind(QWidget* f, const QString& name)
    {
        T* w = f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Collects a column from row 1 on, leaving out the heading; a grid with only its heading gives
    // an empty list.
    static QStringList spalte(vb::FlexGrid* g, int c)
    {
        QStringList l;
        for (int r = 1; r < g->Rows(); ++r)
            l << g->TextMatrix(r, c);
        return l;
    }
    // Emits the signal directly, without a mouse event, so the row must be set first and even row
    // 0 can be "clicked".
    static void klicken(vb::FlexGrid* g, int zeile)
    {
        g->setRow(zeile);
        emit g->Click();
    }
    static void doppelklicken(vb::FlexGrid* g, int zeile)
    {
        g->setRow(zeile);
        emit g->DblClick();
    }
    std::unique_ptr<orvtest::Listendruckumgebung> m_druck;
    // Opens its own connection on each call and so counts what has been stored, not what the
    // window holds.
    static int ausgabezeilen()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return int(Datenausgabe::Lesen(db).size());
    }
};

TEST_F(frmALVAuswertungTest, LadenKlickUndMarken)
{
    frmALVAuswertung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ALV - Auswertung"));
    auto* kassen = kind<vb::FlexGrid>(f, QStringLiteral("fgrKrankenkassen"));
    auto* alv = kind<vb::FlexGrid>(f, QStringLiteral("fgrALV"));
    // Accounts of all firms, each pair once.
    EXPECT_EQ(spalte(kassen, 0), (QStringList{"123", "555"}));
    EXPECT_EQ(kassen->TextMatrix(1, 1), gKrankenkassenName[11]);
    // Account 123 evaluated and marked: employee 1 twice (two periods), employee 2's July row.
    EXPECT_EQ(spalte(alv, 17), (QStringList{"J", "", "J", "", "", "J", "", "", ""}));
    EXPECT_EQ(spalte(alv, 16)[0], QStringLiteral("01.05.2005"));
    // The period begins on the 15th, so the date is the day of entry and not the first of the
    // month as in row 1.
    EXPECT_EQ(spalte(alv, 16)[2], QStringLiteral("15.09.2006"));
    EXPECT_EQ(alv->RowData(1).toInt() > 0, true);

    // Double clicks: a mark switches, a subtotal line stays empty.
    doppelklicken(alv, 1);
    EXPECT_EQ(alv->TextMatrix(1, 17), QStringLiteral("N"));
    doppelklicken(alv, 1);
    EXPECT_EQ(alv->TextMatrix(1, 17), QStringLiteral("J"));
    doppelklicken(alv, 4);
    EXPECT_EQ(alv->TextMatrix(4, 17), QString());

    // The other account: employee 2's June row is its first row and is marked there too.
    klicken(kassen, 2);
    EXPECT_EQ(spalte(alv, 0)[0], QStringLiteral("0002"));
    EXPECT_EQ(alv->TextMatrix(1, 17), QStringLiteral("J"));
    EXPECT_EQ(alv->TextMatrix(1, 16), QStringLiteral("01.06.2005"));
}

TEST_F(frmALVAuswertungTest, AenderungsmeldungenZweimal)
{
    frmALVAuswertung* f = oeffnen();
    auto* alv = kind<vb::FlexGrid>(f, QStringLiteral("fgrALV"));
    // Of the three marks on account 123, in rows 1, 3 and 6, two remain, hence the two queued rows
    // below.
    doppelklicken(alv, 3);  // the second period switched off
    kind<QPushButton>(f, QString::fromUtf8("cmdÄnderungsmeldungenErstellen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ALVAenderungsmeldung::kVorgemerkt);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();
    EXPECT_EQ(ausgabezeilen(), 2);
    kind<QPushButton>(f, QString::fromUtf8("cmdÄnderungsmeldungenErstellen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Es wurde keine Änderungsmeldung vorgemerkt."));
    m_meldungen->leeren();
    // The second press finds both notices already queued, says so and leaves the count at 2.
    EXPECT_EQ(ausgabezeilen(), 2);
}

TEST_F(frmALVAuswertungTest, LohnzettelReiter)
{
    frmALVAuswertung* f = oeffnen();
    auto* tab = kind<QTabWidget>(f, QStringLiteral("tabALV"));
    auto* fa = kind<vb::FlexGrid>(f, QString::fromUtf8("fgrFinanzämter"));
    auto* dn = kind<vb::FlexGrid>(f, QStringLiteral("fgrDNLohnzettel"));
    tab->setCurrentIndex(1);
    EXPECT_EQ(spalte(fa, 0), (QStringList{"7"}));
    EXPECT_EQ(spalte(dn, 0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(spalte(dn, 7), (QStringList{"JA", "JA"}));
    doppelklicken(dn, 1);
    doppelklicken(dn, 2);
    EXPECT_EQ(spalte(dn, 7), (QStringList{"NEIN", "NEIN"}));

    // Printed as the list stands.
    kind<QPushButton>(f, QStringLiteral("cmdLohnzettelDrucken"))->click();
    EXPECT_TRUE(kind<QPushButton>(f, QStringLiteral("cmdLohnzettelDrucken"))->isEnabled());
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(frmDrucke::LetzterAuftrag()).toUtf8(),
                                     QStringLiteral("ALVLohnzettelliste.txt")));

    // Both employees stand on "NEIN", so nothing is left to put into a file: the critical message
    // appears and no row is queued.
    kind<QPushButton>(f, QStringLiteral("cmdLohnzettelErstellen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Keine Datensätze festgestellt."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    EXPECT_EQ(ausgabezeilen(), 0);

    // Shown again: reloaded.
    tab->setCurrentIndex(0);
    // The tab widget reports a change only when the index differs, so page 0 has to come in
    // between. The reload also drops the "NEIN" set by hand.
    tab->setCurrentIndex(1);
    EXPECT_EQ(spalte(dn, 7), (QStringList{"JA", "JA"}));
    kind<QCheckBox>(f, QStringLiteral("chkStronoLohnzettel"))->setChecked(false);
    kind<QPushButton>(f, QStringLiteral("cmdLohnzettelErstellen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ALVLohnzettel::kVorgemerkt);
    m_meldungen->leeren();
    // Two employees on "JA" give one queued row, since the slips are put together in a single
    // file.
    EXPECT_EQ(ausgabezeilen(), 1);
}

TEST_F(frmALVAuswertungTest, AuswertungDrucken)
{
    frmALVAuswertung* f = oeffnen();
    doppelklicken(kind<vb::FlexGrid>(f, QStringLiteral("fgrALV")), 3);  // an "N" in the print
    auto* knopf = kind<QPushButton>(f, QStringLiteral("cmdDrucken"));
    knopf->click();
    EXPECT_TRUE(knopf->isEnabled());
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(frmDrucke::LetzterAuftrag()).toUtf8(),
                                     QStringLiteral("ALVAuswertungsliste.txt")));
}

TEST_F(frmALVAuswertungTest, LeereListenTunNichts)
{
    // Both sources are emptied before the window opens, because it reads them while loading: the
    // insurer list in memory and the pay rows in the folder's database.
    gKrankenkassenliste.clear();
    Datenbank db(gVerbindungOrdnerDB);
    db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    frmALVAuswertung* f = oeffnen();
    auto* kassen = kind<vb::FlexGrid>(f, QStringLiteral("fgrKrankenkassen"));
    auto* alv = kind<vb::FlexGrid>(f, QStringLiteral("fgrALV"));
    EXPECT_EQ(kassen->Rows(), 1);
    // An evaluation without rows still writes its total line, so row 1 exists and can be
    // double-clicked.
    EXPECT_EQ(spalte(alv, 1), (QStringList{"Gesamtsumme:"}));
    // With no account listed, only the heading row is left to click, and it must not be taken for
    // an account.
    klicken(kassen, 0);
    doppelklicken(alv, 1);
    kind<QTabWidget>(f, QStringLiteral("tabALV"))->setCurrentIndex(1);
    EXPECT_EQ(kind<vb::FlexGrid>(f, QString::fromUtf8("fgrFinanzämter"))->Rows(), 1);
    kind<QPushButton>(f, QStringLiteral("cmdLohnzettelErstellen"))->click();
    // Covers every step above: neither the clicks nor the button on an empty list may raise a
    // message, unlike the case where all employees are switched off.
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

} // namespace
