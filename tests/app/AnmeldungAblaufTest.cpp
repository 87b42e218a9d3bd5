// The login as a user meets it, from a fresh working directory on: the program starts without
// login; the administrator switches the login on; after a restart the login appears and the
// administrator's password of the new installation works; "&Bedienung sperren" and toolbar place 1
// ask for the login again; Ctrl+O creates folder 2 and switches to it; a user whose right 4 is set
// finds "&Monatsabschluss" and "&Sonstiges" greyed.
#include "Namensfalle.h"
#include "OrvTest.h"
#include "StartTestbasis.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "platform/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace Hauptmenue;

class AnmeldungAblaufTest : public orvtest::StartTestbasis {
protected:
    void TearDown() override
    {
        frmInhalt::schliessen();
        StartTestbasis::TearDown();
    }

    frmInhalt* starten()
    {
        // A new start is a new process: nobody is logged in.
        frmInhalt::schliessen();
        gAngemeldet = 0;
        EXPECT_TRUE(basStart::Main());
        frmInhalt* f = frmInhalt::instanz();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_TRUE(f->ersteAktivierung());
        return f;
    }
    QWidget* ordnerfenster() const { return Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")); }
    template <typename T = QWidget>
    T* el(const char* name) const
    {
        T* w = ordnerfenster() ? ordnerfenster()->findChild<T*>(QString::fromUtf8(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void tippen(const char* name, const QString& text)
    {
        // The clerk goes into the field once a box before has given the activation back.
        QCoreApplication::processEvents();
        auto* f = el<OrvTextBox>(name);
        f->setFocus();
        QTest::keyClicks(f->Text1(), text);
    }
    // The login of `benutzer` (row of the users list) with `schutzwort`, let in with Enter.
    void anmelden(int zeile, const QString& schutzwort)
    {
        auto* liste = el<vb::FlexGrid>("fgrBenutzer");
        liste->setRow(zeile);
        emit liste->Click();
        tippen("txtSchutzwort", schutzwort);
        QTest::keyClick(el<OrvTextBox>("txtSchutzwort")->Text1(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ordnerfenster(), nullptr);
    }
    // Closes the window with its close box.
    void schliessen()
    {
        ordnerfenster()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool aktiv(const QString& feld, int index) const
    {
        QAction* a = frmInhalt::instanz()->Eintrag(feld, index);
        return a && a->isEnabled();
    }
};

TEST_F(AnmeldungAblaufTest, VomErstenStartBisZumEingeschraenktenBenutzer)
{
    // A fresh installation starts without login, so that whoever installed it can use it.
    frmInhalt* f = starten();
    EXPECT_EQ(gAngemeldet, 1);
    EXPECT_EQ(ordnerfenster(), nullptr);
    EXPECT_EQ(gOhneSchutzwort, 1);
    // The folder's database was made at this start: the company window is open for its first
    // company. The sample company is complete, so "&abbrechen" closes it.
    QWidget* firma = Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten"));
    ASSERT_NE(firma, nullptr);
    firma->findChild<QPushButton*>(QStringLiteral("cmdAbbruch"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), nullptr);

    // The administrator switches the login on.
    MenueGewaehlt(kAblage, Ablage::Anmeldung);
    ASSERT_NE(ordnerfenster(), nullptr);
    EXPECT_EQ(ordnerfenster()->windowTitle(), QStringLiteral("Anmeldung"));
    EXPECT_FALSE(aktiv(kMain, Kopf::Laufend));
    tippen("txtSchutzwort", QStringLiteral("kwolt"));
    auto* reiter = el<QTabWidget>("tabOrdner");
    QTRY_VERIFY(reiter->isTabEnabled(4));
    reiter->setCurrentIndex(4);
    el<QCheckBox>("chkOhneSchutzwort")->click();
    EXPECT_EQ(gOhneSchutzwort, 0);
    schliessen();
    EXPECT_EQ(ordnerfenster(), nullptr);
    EXPECT_TRUE(aktiv(kMain, Kopf::Laufend));

    // After a restart the login appears; the administrator's password of the new installation.
    f = starten();
    EXPECT_EQ(gAngemeldet, 0);
    ASSERT_NE(ordnerfenster(), nullptr);
    EXPECT_EQ(ordnerfenster()->windowTitle(), QStringLiteral("Anmeldung"));
    EXPECT_FALSE(aktiv(kMain, Kopf::Laufend));
    anmelden(1, QStringLiteral("KWOLT"));
    EXPECT_EQ(gAngemeldet, 1);
    EXPECT_EQ(gBenutzer, 1);
    EXPECT_TRUE(aktiv(kMain, Kopf::Laufend));

    // "&Bedienung sperren", then toolbar place 1: the login again.
    MenueGewaehlt(kAblage, Ablage::BedienungSperren);
    EXPECT_EQ(gAngemeldet, 0);
    EXPECT_TRUE(aktiv(kTlb, Werkzeugleiste::Anmelden));
    // The clerk clicks once the box has given the activation back.
    QCoreApplication::processEvents();
    SchaltflaecheGeklickt(Werkzeugleiste::Anmelden);
    ASSERT_NE(ordnerfenster(), nullptr);
    anmelden(1, QStringLiteral("KWOLT"));
    EXPECT_EQ(gAngemeldet, 1);

    // Ctrl+O: folder 2 is created and becomes the current folder.
    QTest::keySequence(f, QKeySequence(QStringLiteral("Ctrl+O")));
    ASSERT_NE(ordnerfenster(), nullptr);
    EXPECT_EQ(el<QTabWidget>("tabOrdner")->currentIndex(), 1);
    auto* nummer = el<OrvTextBox>("txtNummerOrdner");
    nummer->setFocus();
    nummer->setText(QString());
    QTest::keyClicks(nummer->Text1(), QStringLiteral("2"));
    m_meldungen->antworte(vb::vbYes);
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    QCoreApplication::processEvents();  // the question's activation back before the clerk types on
    QTest::keyClicks(el<OrvTextBox>("txtBezeichnung")->Text1(), QStringLiteral("Zweiter Ordner"));
    el<QPushButton>("cmdOrdnerWechseln")->setFocus();
    el<QPushButton>("cmdOrdnerWechseln")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ordnerfenster(), nullptr);
    EXPECT_EQ(gOrdner, 2);
    {
        orvtest::NamensfalleBeiseite selbst;
        EXPECT_TRUE(QFileInfo::exists(gArbeitsverzeichnis + QStringLiteral("LohnE2.mdb")));
    }
    EXPECT_EQ(gOrdnerBezeichnung[2], QStringLiteral("Zweiter Ordner"));

    // User 5 with right 4 ("Menüs Monatsabschluss und Sonstiges").
    SchaltflaecheGeklickt(Werkzeugleiste::Anmelden);
    ASSERT_NE(ordnerfenster(), nullptr);
    tippen("txtSchutzwort", QStringLiteral("KWOLT"));
    QTRY_VERIFY(el<QTabWidget>("tabOrdner")->isTabEnabled(4));
    el<QTabWidget>("tabOrdner")->setCurrentIndex(4);
    el<QTabWidget>("tabAdministrator")->setCurrentIndex(1);
    tippen("txtNummerBenutzerAdministrator", QStringLiteral("5"));
    QTest::keyClick(el<OrvTextBox>("txtNummerBenutzerAdministrator")->Text1(), Qt::Key_Tab);
    el<OrvTextBox>("txtBenutzernameAdministrator")->setText(QStringLiteral("Fünf"));
    tippen("txtSchutzwortvergabe", QStringLiteral("fuenf"));
    el<QCheckBox>("chkUmfang3")->setChecked(true);
    el<QPushButton>("cmdBenutzerSpeichern")->click();
    schliessen();
    EXPECT_EQ(gBenutzer, 1);

    SchaltflaecheGeklickt(Werkzeugleiste::Anmelden);
    ASSERT_NE(ordnerfenster(), nullptr);
    ASSERT_EQ(el<vb::FlexGrid>("fgrBenutzer")->TextMatrix(2, 0), QStringLiteral("05"));
    anmelden(2, QStringLiteral("fuenf"));
    EXPECT_EQ(gBenutzer, 5);
    EXPECT_FALSE(aktiv(kMain, Kopf::Monatsabschluss));
    EXPECT_FALSE(aktiv(kMain, Kopf::Sonstiges));
    EXPECT_FALSE(Erreichbar(kMonatsabschluss, 0));
    EXPECT_TRUE(aktiv(kMain, Kopf::Laufend));
    // Messages on the way: the lock tells how to go on, and closing the program closes the new
    // folder's incomplete company window, which says what it lacks.
    frmInhalt::schliessen();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!")));
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Sie haben keine Krankenkasse erfasst")));
}

} // namespace
