// The window "Lohnzettel für Folgedienstgeber" through its controls: the list options, Enter and
// double click to the preview, the copies, print all with its cancel box and its refused close,
// the employee taxed at a percentage, and the copies field that cannot be left empty.
#include "../Jahrestestdaten.h"
#include "../../print/Druckertest.h"
#include "Sperrbeobachter.h"
#include "ModalerKasten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "yearend/Fenster/frmLohnzettel.h"
#include "yearend/LohnzettelFolgedienstgeber.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Base of the window tests. SetUp builds a folder for 2010 with three employees, a test calls
// oeffnen once its own data is in place, and TearDown removes the window and resets the
// process-wide printer and date.
class frmLohnzettelTest : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        Jahrestest::SetUp();
        ordnerAnlegen(2010);
        gAbrechnungsmonat = 6;
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        vb::HeuteFestlegen(QDateTime(QDate(2010, 7, 5), QTime(9, 0)));
        firma(1, 7, 1234567);
        // Employee 1 alone has a period that ends, on 30 June 2010; the other two are open. The
        // row counts expected from the list options rest on this.
        anlegen({{1, U("Arbeit"), U("Anna"), orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 6, 30)),
                  QStringLiteral("1234150385"), 1, QDate(2010, 6, 30)},
                 {2, U("Bauer"), U("Bert"), orvtest::Periode(1, QDate(2005, 1, 1)), QStringLiteral("2234150385")},
                 {3, U("Christ"), U("Cora"), orvtest::Periode(1, QDate(2005, 1, 1)), QStringLiteral("3234150385")}});
        // Each employee gets January to June with a gross of his own (2001, 2002, 2003).
        for (int dn = 1; dn <= 3; ++dn)
            monate(1, 6, {{QStringLiteral("DNNummer"), dn}, {QStringLiteral("BruttoLfd"), 2000.0 + dn},
                          {QStringLiteral("BemessungSVLfd"), 2000.0}});
    }
    void TearDown() override
    {
        // The pointer is null if the test never opened the window or if the window has already
        // been destroyed. Otherwise the window goes first, before the test printers it may still
        // use are signed off.
        if (m_f) {
            m_f->close();
            delete m_f;
        }
        druck::Druckgeraete::TestgeraeteAbmelden();
        vb::HeuteFestlegen({});
        Jahrestest::TearDown();
    }
    frmLohnzettel* oeffnen()
    {
        m_f = new frmLohnzettel;
        m_f->resize(1000, 700);
        m_f->show();
        // Qt gives keyboard focus only inside the active window, so the focus checks would fail
        // without this.
        QApplication::setActiveWindow(m_f);
        return m_f;
    }
    // Finds a control by its object name. The type defaults to a push button, so buttons need no
    // template argument. findChild gives null when name or type does not match, and the callers
    // use the result unchecked.
    template <typename T = QPushButton>
    T* c(const char* name) const
    {
        return m_f->findChild<T*>(U(name));
    }
    vb::FlexGrid* liste() const { return c<vb::FlexGrid>("fgrDN"); }
    Drucker* dru() const { return c<Drucker>("dru"); }
    QTabWidget* reiter() const { return c<QTabWidget>("tabLohnzettel"); }
    void kopien(const char* n)
    {
        OrvTextBox* t = c<OrvTextBox>("txtAnzahlAusdrucke");
        t->setText(U(n));
    }
    // Employee 2 taxed at a fixed percentage in his master data.
    static void prozentsatz()
    {
        Datenbank db(gVerbindungOrdnerDB);
        QString e(90, u'0');
        // Counted from zero, position 32 is set to 1 and positions 15 to 18 take 1500. Four
        // characters replace four, so the string keeps its 90 characters.
        e[32] = u'1';
        e.replace(15, 4, QStringLiteral("1500"));
        Abfrage(db, QStringLiteral("UPDATE \"Stammdaten\" SET \"Einstellungen\" = ? WHERE \"DNNummer\" = 2")).bind(e).ausfuehren();
        // The master data is read in again after the update; tests therefore call this before they
        // open the window.
        basStammdaten::StammdatenEinlesen(db);
    }

    // A QPointer turns null when the window is destroyed elsewhere, which keeps TearDown from
    // deleting it twice.
    QPointer<frmLohnzettel> m_f;
};

TEST_F(frmLohnzettelTest, OeffnenUndOptionen)
{
    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), U("Lohnzettel für Folgedienstgeber"));
    EXPECT_FALSE(reiter()->isTabEnabled(1)) << "off until a slip is shown";
    EXPECT_TRUE(c<QRadioButton>("optAlleDN")->isChecked());
    // Row 0 is the heading, so three employees make four rows and the first employee stands in row
    // 1.
    EXPECT_EQ(liste()->Rows(), 4);
    EXPECT_EQ(liste()->TextMatrix(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(liste()->TextMatrix(1, 1), QStringLiteral("Arbeit Anna"));
    EXPECT_EQ(liste()->TextMatrix(1, 3), QStringLiteral("01-06"));
    EXPECT_TRUE(c("cmdAlleDrucken")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>("chkAbbrechen")->isEnabled());
    EXPECT_EQ(c<OrvTextBox>("txtAnzahlAusdrucke")->txtText(), QStringLiteral("1"));
    // the list holds every employee of the year, and the hint says so
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Angezeigt werden alle Dienstnehmer")));

    c<QRadioButton>("optLfdMonat")->click();
    EXPECT_EQ(liste()->Rows(), 2) << "the June leaver only";
    c<QRadioButton>("optImLfdJahrAusgeschieden")->click();
    EXPECT_EQ(liste()->Rows(), 2);
    // The two employees who have not left remain, so the first row moves on to number 0002.
    c<QRadioButton>("Option1")->click();
    EXPECT_EQ(liste()->Rows(), 3);
    EXPECT_EQ(liste()->TextMatrix(1, 0), QStringLiteral("0002"));
    // no employee: nothing to print
    gAbrechnungsmonat = 2;
    // The accounting month was changed just before; the click has to build the list anew from it.
    // Nobody left in February, so the heading alone remains.
    c<QRadioButton>("optLfdMonat")->click();
    EXPECT_EQ(liste()->Rows(), 1);
    EXPECT_FALSE(c("cmdAlleDrucken")->isEnabled());
    // With no employee row to show, the button must leave the preview page off.
    c("cmdErstellen")->click();
    EXPECT_FALSE(reiter()->isTabEnabled(1));
}

TEST_F(frmLohnzettelTest, EnterUndDoppelklickZeigenDieVorschau)
{
    oeffnen();
    liste()->setFocus();
    liste()->setRow(2);
    QTest::keyClick(liste(), Qt::Key_Return);
    EXPECT_TRUE(reiter()->isTabEnabled(1));
    EXPECT_EQ(reiter()->currentIndex(), 1);
    EXPECT_EQ(reiter()->tabText(1), QStringLiteral("&Lohnzettel"));
    // Stops the test here if there is no page, because the next line reads page 0.
    ASSERT_FALSE(dru()->Auftrag().seiten.empty());
    EXPECT_TRUE(dru()->Auftrag().seiten.at(0).texte().contains(QStringLiteral("Bauer")));
    EXPECT_EQ(dru()->GesendeteAuftraege(), 0) << "a preview sends nothing";
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Druckvorschau dargestellten Lohnzettel")));

    // Going back to the list first makes the second preview prove that it switches the page by
    // itself.
    reiter()->setCurrentIndex(0);
    liste()->setRow(3);
    // The signal is raised directly, without a mouse position, so the row set above decides whose
    // slip appears.
    emit liste()->DblClick();
    EXPECT_EQ(reiter()->currentIndex(), 1);
    EXPECT_TRUE(dru()->Auftrag().seiten.at(0).texte().contains(QStringLiteral("Christ")));
}

TEST_F(frmLohnzettelTest, KopienSindAuftraege)
{
    oeffnen();
    liste()->setRow(1);
    c("cmdErstellen")->click();
    kopien("3");
    c("cmdDrucken")->click();
    EXPECT_EQ(dru()->GesendeteAuftraege(), 3);
    // The job counter runs on over the whole test. Zero copies must leave it at 3, and the button
    // stays usable afterwards.
    kopien("0");
    c("cmdDrucken")->click();
    EXPECT_EQ(dru()->GesendeteAuftraege(), 3);
    EXPECT_TRUE(c("cmdDrucken")->isEnabled());
}

TEST_F(frmLohnzettelTest, AlleDruckenMitAbbruchNachDerErstenZeile)
{
    oeffnen();
    kopien("2");
    bool schliessenAbgelehnt = false;
    // The timer is queued before the click, and its code can run only when the print run processes
    // events. If the run never did so, the flag would stay false and the check after the click
    // would fail.
    QTimer::singleShot(0, m_f, [&] {
        // during the run: the close is refused, then the run is cancelled
        EXPECT_TRUE(m_f->DruckLaeuft());
        EXPECT_FALSE(c("cmdErstellen")->isEnabled());
        EXPECT_FALSE(c<QRadioButton>("optAlleDN")->isEnabled());
        EXPECT_FALSE(c("cmdAlleDrucken")->isEnabled());
        EXPECT_TRUE(c<QCheckBox>("chkAbbrechen")->isEnabled());
        // A refused close leaves the window visible. The flag keeps that state, because the window
        // is gone by the time the click returns.
        m_f->close();
        schliessenAbgelehnt = m_f->isVisible();
        c<QCheckBox>("chkAbbrechen")->click();
    });
    c("cmdAlleDrucken")->click();
    EXPECT_TRUE(schliessenAbgelehnt);
    EXPECT_EQ(dru()->GesendeteAuftraege(), 2) << "the two copies of the first row";
    EXPECT_FALSE(m_f->isVisible()) << "the window closes itself";
}

TEST_F(frmLohnzettelTest, ProzentsatzWirdAbgelehntUndAlleDruckenGehtWeiter)
{
    prozentsatz();
    oeffnen();
    // Row 2 is the employee whom prozentsatz changed.
    liste()->setRow(2);
    liste()->setFocus();
    emit liste()->DblClick();
    EXPECT_TRUE(m_meldungen->enthaelt(U(LohnzettelFolgedienstgeber::kProzentsatzAbgelehnt)));
    EXPECT_EQ(m_meldungen->meldungen().back().icon(), int(vb::vbCritical));
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_FALSE(reiter()->isTabEnabled(1));
    EXPECT_TRUE(orvtest::FokusNachKasten(liste()));

    // The message of the double click is dropped, so the count of one below belongs to the print
    // run alone.
    m_meldungen->leeren();
    c("cmdAlleDrucken")->click();
    // The copies field still holds its initial 1, so rows 1 and 3 give one job each, while row 2
    // gives a message and does not stop the run.
    EXPECT_EQ(dru()->GesendeteAuftraege(), 2) << "the first and the third row";
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Lohnsteuerprozentsatz")));
}

TEST_F(frmLohnzettelTest, LeereAnzahlBehaeltDenFokus)
{
    oeffnen();
    OrvTextBox* t = c<OrvTextBox>("txtAnzahlAusdrucke");
    t->Text1()->setFocus();
    QApplication::processEvents();
    t->Text1()->clear();
    QTest::keyClick(t->Text1(), '7');
    EXPECT_EQ(t->Text1()->angezeigterText(), QStringLiteral("7")) << "digits up to 3 only: the key stands, refused";
    EXPECT_TRUE(t->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(t));
    t->Text1()->clear();
    QTest::keyClick(t->Text1(), '2');
    EXPECT_EQ(t->Text1()->angezeigterText(), QStringLiteral("2"));
    t->Text1()->clear();
    c("cmdErstellen")->setFocus();
    // Lets whatever the focus change has queued run before the focus is checked.
    QApplication::processEvents();
    EXPECT_TRUE(t->Text1()->hasFocus()) << "an empty number cannot be left";
}

TEST_F(frmLohnzettelTest, DatenbankfehlerGibtDieSperreZurueck)
{
    oeffnen();
    liste()->setRow(1);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // With the table renamed, reading the wage accounts fails in the database itself. The
        // inner block ends this connection before the window is used.
        Abfrage(db, QStringLiteral("ALTER TABLE \"Lohnkonten\" RENAME TO \"LohnkontenWeg\"")).ausfuehren();
    }
    orvtest::Sperrbeobachter s;
    // Taken before the click, so that locks and releases are counted from this point.
    s.merken();
    c("cmdErstellen")->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << "the error in the system's words";
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1) << "the lock given back";
    EXPECT_FALSE(reiter()->isTabEnabled(1));
    EXPECT_TRUE(orvtest::FokusNachKasten(liste()));
    // with the table back the window goes on as before
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage(db, QStringLiteral("ALTER TABLE \"LohnkontenWeg\" RENAME TO \"Lohnkonten\"")).ausfuehren();
    }
    c<QRadioButton>("optLfdMonat")->click();
    EXPECT_EQ(liste()->Rows(), 2);
    // The later list change must not leave a lock open either: releases still equal locks.
    EXPECT_EQ(s.freigegeben(), s.gesperrt());
}

TEST_F(frmLohnzettelTest, EscapeSchliesst)
{
    oeffnen();
    // The key goes to the list, not to the window, so Escape has to work while a control inside
    // has the focus.
    QTest::keyClick(liste(), Qt::Key_Escape);
    EXPECT_FALSE(m_f->isVisible());
}

} // namespace
