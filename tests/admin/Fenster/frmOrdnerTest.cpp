// The folder window through its controls, as a user works with it: the login, the compulsory
// login, the administrator's tab with the start switch, users and the deletion of folders, and
// the folder choice with a new folder.
#include "../AdminTestbasis.h"

#include "Steuerelemente/OrvTextBox.h"
#include "admin/Fenster/frmOrdner.h"
#include "admin/OrdnerBenutzer.h"
#include "admin/Ruecksicherung.h"
#include "admin/Ordnerverwaltung.h"
#include "Dateien.h"
#include "Namensfalle.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basStartWerte.h"
#include "data/InterneSicherung.h"
#include "platform/Satzdatei.h"
#include "platform/ZipArchiv.h"
#include "platform/Druckflaeche.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/Pfade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace admintest;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmOrdnerTest : public AdminTest {
protected:
    // Folder 1 of 2010, open to the administrator, with its status file and its stand A written.
    void mitStandA()
    {
        gAngemeldet = 1;
        gBenutzer = 1;
        gAbrechnungsjahr = 2010;
        gVerbindungOrdnerDB = pfad(QStringLiteral("LohnE1.mdb"));
        orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("IntSicherung")));
        Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
        InterneSicherung::Schreiben(arbeitsverzeichnis(), 1, 2010, u'A');
    }
    void SetUp() override
    {
        AdminTest::SetUp();
        gOrdnerBezeichnung[1] = QStringLiteral("Eins");
        m_dienste.hauptfensterSperren = [this] { ++m_gesperrt; };
        m_dienste.hauptfensterFreigeben = [this](bool eingeschraenkt) { m_eingeschraenkt = eingeschraenkt; };
        m_dienste.ordnerOeffnen = [this] { m_geoeffnet << gOrdner; };
        m_dienste.nachAnmeldung = [this] { ++m_nachAnmeldung; };
        m_dienste.programmBeenden = [this] { ++m_beendet; };
        m_dienste.listeDrucken = [this](vb::FlexGrid* g, const QStringList& o) {
            m_druckoptionen = o;
            m_druckzeilen = g->Rows() - 1;
        };
    }

    // Opens the window in `modus` and makes it the active window, so that the focus moves as a
    // user moves it.
    frmOrdner* oeffnen(int16_t modus)
    {
        gOeffnungsmodus = modus;
        m_f = std::make_unique<frmOrdner>(m_dienste);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        return m_f.get();
    }

    template <typename T = QWidget>
    T* el(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* feld(const char* name) const { return el<OrvTextBox>(U(name)); }
    QTabWidget* reiter() const { return el<QTabWidget>(QStringLiteral("tabOrdner")); }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = feld(name);
        f->setFocus();
        // A box that came before gives the window's activation back first, as a clerk's would.
        QApplication::processEvents();
        QTest::keyClicks(f->Text1(), text);
    }
    // Opens the window signed in as the administrator (password "KWOLT") on the administrator's tab,
    // with its page `seite` shown.
    void alsAdministratorOeffnen(int seite)
    {
        gAngemeldet = 1;
        oeffnen(0);
        tippen("txtSchutzwort", QStringLiteral("KWOLT"));
        m_f->AnmeldungPruefenAbwarten();
        reiter()->setCurrentIndex(4);
        el<QTabWidget>(QStringLiteral("tabAdministrator"))->setCurrentIndex(seite);
    }
    // Opens the window for user 1: on the folder tab as from the menu (`administratorSeite` -1), else
    // signed in as the administrator with that page of the administrator's tab shown.
    void alsBenutzer1Oeffnen(int administratorSeite)
    {
        gBenutzer = 1;
        if (administratorSeite < 0) {
            gAngemeldet = 1;
            oeffnen(1);
        } else {
            alsAdministratorOeffnen(administratorSeite);
        }
    }
    // Closes the window as its close box does; true when it closed.
    bool schliessen() { return m_f->close(); }
    // Folders 1 "Eins" and 2 "Zwei", each with its database.
    void zweiOrdnerAnlegen()
    {
        orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("LohnE2.mdb")));
        Ordnerverwaltung::BezeichnungSpeichern(1, QStringLiteral("Eins"), QString());
        Ordnerverwaltung::BezeichnungSpeichern(2, QStringLiteral("Zwei"), QString());
    }

    OrdnerfensterDienste m_dienste;
    std::unique_ptr<frmOrdner> m_f;
    int m_gesperrt = 0;
    bool m_eingeschraenkt = false;
    QList<int> m_geoeffnet;
    int m_nachAnmeldung = 0;
    int m_beendet = 0;
    QStringList m_druckoptionen;
    int m_druckzeilen = -1;
};

TEST_F(frmOrdnerTest, AnmeldungDesAdministratorsMitSeinemSchutzwort)
{
    gAngemeldet = 0;
    frmOrdner* f = oeffnen(0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Anmeldung"));
    EXPECT_EQ(m_gesperrt, 1);
    auto* benutzer = el<vb::FlexGrid>(QStringLiteral("fgrBenutzer"));
    ASSERT_EQ(benutzer->Rows(), 2);  // the new installation has the administrator only
    EXPECT_EQ(benutzer->TextMatrix(1, 0), QStringLiteral("01"));
    EXPECT_EQ(benutzer->TextMatrix(1, 1), QStringLiteral("Administrator(in)"));
    for (int i : {1, 2, 3})
        EXPECT_FALSE(reiter()->isTabVisible(i)) << i;
    EXPECT_TRUE(reiter()->isTabVisible(4));
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    auto* gestatten = el<QPushButton>(QStringLiteral("cmdGestatten"));
    EXPECT_FALSE(gestatten->isEnabled());

    // Small letters become capitals; the check runs when typing pauses.
    tippen("txtSchutzwort", QStringLiteral("kwolt"));
    EXPECT_EQ(feld("txtSchutzwort")->txtText(), QStringLiteral("KWOLT"));
    EXPECT_EQ(feld("txtSchutzwort")->Text1()->echoMode(), QLineEdit::Password);
    QTRY_VERIFY(gestatten->isEnabled());
    EXPECT_TRUE(reiter()->isTabEnabled(4));
    // A trailing blank is another password.
    QTest::keyClick(feld("txtSchutzwort")->Text1(), Qt::Key_Space);
    f->AnmeldungPruefenAbwarten();
    EXPECT_FALSE(gestatten->isEnabled());
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    QTest::keyClick(feld("txtSchutzwort")->Text1(), Qt::Key_Backspace);

    // Enter presses the default button once the check is done.
    QTest::keyClick(feld("txtSchutzwort")->Text1(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gAngemeldet, 1);
    EXPECT_EQ(gBenutzer, 1);
    EXPECT_EQ(m_nachAnmeldung, 1);
    EXPECT_FALSE(m_eingeschraenkt);
    // A first login keeps the folder that is open.
    EXPECT_TRUE(m_geoeffnet.isEmpty());
}

TEST_F(frmOrdnerTest, ErzwungeneAnmeldungLaesstSichNurMitNeinVerlassen)
{
    gAngemeldet = 0;
    gOhneSchutzwort = 0;
    oeffnen(0);
    m_meldungen->antworte(vb::vbYes);
    EXPECT_FALSE(schliessen());
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->texte().value(0),
              QStringLiteral("Bitte geben Sie Ihr Schutzwort neuerlich ein, andernfalls wird Orv-Lohn beendet!\n\nSchutzwort erneut eingeben?"));
    m_meldungen->antworte(vb::vbNo);
    EXPECT_TRUE(schliessen());
    QTRY_COMPARE(m_beendet, 1);
    EXPECT_EQ(gAngemeldet, 0);
    EXPECT_EQ(m_nachAnmeldung, 0);
}

TEST_F(frmOrdnerTest, ZeilenwechselMitDenTastenWaehltDenBenutzer)
{
    // User 5 without password; user 1 is the one the window starts with.
    gBenutzerName[5] = QStringLiteral("Fünf");
    gAngemeldet = 0;
    frmOrdner* f = oeffnen(0);
    auto* grid = el<vb::FlexGrid>(QStringLiteral("fgrBenutzer"));
    ASSERT_EQ(grid->Rows(), 3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(f->Benutzer(), 5);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(f->Benutzer(), 1);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Down);
    // A user without password is accepted with an empty entry at once.
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdGestatten"))->isEnabled());
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    // The master word admits the administrator only.
    tippen("txtSchutzwort", QStringLiteral("TEV72"));
    f->AnmeldungPruefenAbwarten();
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdGestatten"))->isEnabled());
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    feld("txtSchutzwort")->setText(QString());
    el<QPushButton>(QStringLiteral("cmdGestatten"))->click();
    EXPECT_EQ(gBenutzer, 5);
    EXPECT_EQ(gAngemeldet, 1);
}

TEST_F(frmOrdnerTest, AdministratorSchaltetDieAnmeldungUndPflegtBenutzer)
{
    gAngemeldet = 0;
    gOhneSchutzwort = 1;
    frmOrdner* f = oeffnen(0);
    tippen("txtSchutzwort", QStringLiteral("TEV72"));
    f->AnmeldungPruefenAbwarten();
    ASSERT_TRUE(reiter()->isTabEnabled(4));
    reiter()->setCurrentIndex(4);
    EXPECT_FALSE(reiter()->isTabEnabled(0));
    auto* ohne = el<QCheckBox>(QStringLiteral("chkOhneSchutzwort"));
    EXPECT_TRUE(ohne->isChecked());
    EXPECT_TRUE(ohne->hasFocus());
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Aktivieren Sie die Abfrage")));
    EXPECT_EQ(f->HilfeThema(), 0);
    el<QTabWidget>(QStringLiteral("tabAdministrator"))->setCurrentIndex(3);
    EXPECT_EQ(f->HilfeKapitel(), 0);
    EXPECT_EQ(f->HilfeThema(), 3);
    ohne->click();
    EXPECT_EQ(spalte(1, "Allgemeines").toInt(), 0);
    EXPECT_EQ(gOhneSchutzwort, 0);

    // "&Benutzer": the list of 99 users, user 5 saved with boxes 0, 2 and 7.
    auto* seiten = el<QTabWidget>(QStringLiteral("tabAdministrator"));
    seiten->setCurrentIndex(1);
    auto* liste = el<vb::FlexGrid>(QStringLiteral("fgrBenutzerAdministrator"));
    EXPECT_EQ(liste->Rows(), 100);
    EXPECT_EQ(liste->TextMatrix(7, 0), QStringLiteral("07"));
    EXPECT_EQ(liste->TextMatrix(7, 1), QString());
    tippen("txtNummerBenutzerAdministrator", QStringLiteral("5"));
    QTest::keyClick(feld("txtNummerBenutzerAdministrator")->Text1(), Qt::Key_Tab);
    EXPECT_TRUE(feld("txtBenutzernameAdministrator")->isEnabled());
    tippen("txtBenutzernameAdministrator", QStringLiteral("huber"));
    tippen("txtSchutzwortvergabe", QStringLiteral("geheim"));
    feld("txtHerrFrau")->setText(QStringLiteral("H"));
    for (int i : {0, 2, 7})
        el<QCheckBox>(QStringLiteral("chkUmfang%1").arg(i))->setChecked(true);
    el<QPushButton>(QStringLiteral("cmdBenutzerSpeichern"))->click();
    EXPECT_EQ(spalte(5, "Zuname").toString(), QStringLiteral("Huber"));
    EXPECT_EQ(gBenutzerEinstellungen[5].left(10), QStringLiteral("1010000100"));
    EXPECT_EQ(gBenutzerEinstellungen[5].at(20), QLatin1Char('H'));
    EXPECT_TRUE(Anmeldepruefung::Gestatten(5, QStringLiteral("GEHEIM")));
    EXPECT_EQ(liste->TextMatrix(5, 1), QStringLiteral("Huber"));

    // Loaded again, the password shows as a placeholder that saving keeps; ten boxes are refused.
    tippen("txtNummerBenutzerAdministrator", QStringLiteral("5"));
    QTest::keyClick(feld("txtNummerBenutzerAdministrator")->Text1(), Qt::Key_Tab);
    EXPECT_NE(feld("txtSchutzwortvergabe")->txtText(), QStringLiteral("GEHEIM"));
    EXPECT_FALSE(feld("txtSchutzwortvergabe")->txtText().isEmpty());
    EXPECT_TRUE(el<QPushButton>(U("cmdBenutzerLöschen"))->isEnabled());
    for (int i = 0; i < 10; ++i)
        el<QCheckBox>(QStringLiteral("chkUmfang%1").arg(i))->setChecked(true);
    el<QPushButton>(QStringLiteral("cmdBenutzerSpeichern"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben irrtümlich alle Funktionen gesperrt!")));
    EXPECT_EQ(gBenutzerEinstellungen[5].left(10), QStringLiteral("1010000100"));
    el<QCheckBox>(QStringLiteral("chkUmfang9"))->setChecked(false);
    el<QPushButton>(QStringLiteral("cmdBenutzerSpeichern"))->click();
    EXPECT_TRUE(Anmeldepruefung::Gestatten(5, QStringLiteral("GEHEIM")));
    EXPECT_EQ(gBenutzerEinstellungen[5].left(10), QStringLiteral("1111111110"));

    // Closing after the administrator's tab logs user 1 in.
    m_meldungen->leeren();
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(gBenutzer, 1);
    EXPECT_EQ(gAngemeldet, 1);
}

// A loaded user, and what was typed for him, stays while the administrator goes to another page and
// back and into the number: only the number left with another user's loads that one. A number the
// field refuses beside him is named by the save and the deletion, which store nothing; while the
// number names another user, his save, deletion and rights wait.
TEST_F(frmOrdnerTest, GeladenerBenutzerBleibtBisEineAndereNummerGetipptIst)
{
    gBenutzerName[5] = U("Fünf");
    alsAdministratorOeffnen(1);
    auto* seiten = el<QTabWidget>(QStringLiteral("tabAdministrator"));
    OrvTextBox* nummer = feld("txtNummerBenutzerAdministrator");
    OrvTextBox* name = feld("txtBenutzernameAdministrator");
    auto* speichern = el<QPushButton>(QStringLiteral("cmdBenutzerSpeichern"));
    auto* loeschen = el<QPushButton>(U("cmdBenutzerLöschen"));
    const auto ersetzen = [](OrvTextBox* f, const QString& text) {
        f->setFocus();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
    };
    const auto geladen = [&](const char* wo) {
        EXPECT_EQ(name->Text1()->angezeigterText(), QStringLiteral("Huber")) << wo;
        EXPECT_TRUE(speichern->isEnabled()) << wo;
        EXPECT_TRUE(loeschen->isEnabled()) << wo;
        EXPECT_TRUE(el<QWidget>(QStringLiteral("fraBenutzungsberechtigungen"))->isEnabled()) << wo;
    };
    tippen("txtNummerBenutzerAdministrator", QStringLiteral("5"));
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), name->Text1());
    ersetzen(name, QStringLiteral("Huber"));
    seiten->setCurrentIndex(0);
    seiten->setCurrentIndex(1);
    geladen("after another page");
    nummer->setFocus();
    geladen("in the number");
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    geladen("after the number was left");

    // "5O": its first key names the loaded user, the letter is refused; the save and the deletion
    // name the field.
    ersetzen(nummer, QStringLiteral("5O"));
    ASSERT_TRUE(nummer->TasteVerweigert());
    geladen("beside the refused number");
    m_meldungen->leeren();
    speichern->click();
    loeschen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    for (const QString& t : m_meldungen->texte())
        EXPECT_TRUE(t.contains(QStringLiteral("'Nummer'"))) << t.toStdString();
    EXPECT_EQ(gBenutzerName[5], U("Fünf"));
    EXPECT_EQ(nummer->Text1()->angezeigterText(), QStringLiteral("5O"));

    // Another user's number: his save, deletion and rights wait, and come back with his own number.
    ersetzen(nummer, QStringLiteral("6"));
    EXPECT_EQ(name->Text1()->angezeigterText(), QStringLiteral("Huber"));
    EXPECT_FALSE(speichern->isEnabled());
    EXPECT_FALSE(loeschen->isEnabled());
    EXPECT_FALSE(el<QWidget>(QStringLiteral("fraBenutzungsberechtigungen"))->isEnabled());
    ersetzen(nummer, QStringLiteral("5"));
    geladen("his number typed again");

    // The save stores what was typed and begins a new choice; the number left with another user's
    // loads that one.
    speichern->click();
    EXPECT_EQ(gBenutzerName[5], QStringLiteral("Huber"));
    EXPECT_EQ(name->Text1()->angezeigterText(), QString());
    tippen("txtNummerBenutzerAdministrator", QStringLiteral("5"));
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    ersetzen(nummer, QStringLiteral("6"));
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    EXPECT_EQ(name->Text1()->angezeigterText(), QString());
    EXPECT_FALSE(loeschen->isEnabled());
}

TEST_F(frmOrdnerTest, OrdnerLoeschenNachDoppelklickUndHaken)
{
    alsAdministratorOeffnen(2);
    auto* liste = el<vb::FlexGrid>(U("fgrOrdnerLöschen"));
    ASSERT_EQ(liste->Rows(), 2);
    EXPECT_EQ(liste->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(liste->TextMatrix(1, 1), QStringLiteral("Eins"));
    auto* knopf = el<QPushButton>(U("cmdLöschen"));
    liste->setRow(1);
    emit liste->DblClick();
    EXPECT_EQ(el<QLabel>(U("lblOrdnerLöschen"))->text(), QStringLiteral("001"));
    EXPECT_FALSE(knopf->isEnabled());
    el<QCheckBox>(U("chkLöschenErlauben"))->click();
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    EXPECT_EQ(m_meldungen->texte().value(0), U("Ordner 1 gelöscht!"));
    EXPECT_EQ(liste->Rows(), 1);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LohnE1.mdb"))));

    // Closing moves to folder 1 again (no folder left) and opens it, which creates it anew.
    EXPECT_TRUE(schliessen());
    EXPECT_EQ(gOrdner, 1);
    EXPECT_EQ(m_geoeffnet, QList<int>({1}));
}

TEST_F(frmOrdnerTest, NeuerOrdnerUeberDasOrdnerfenster)
{
    gAngemeldet = 1;
    gBenutzer = 1;
    frmOrdner* f = oeffnen(1);
    EXPECT_EQ(f->windowTitle(), U("Ordner, Drucker, Daten rückholen"));
    EXPECT_EQ(reiter()->currentIndex(), 1);
    EXPECT_FALSE(reiter()->isTabVisible(0));
    EXPECT_FALSE(reiter()->isTabVisible(4));
    EXPECT_EQ(feld("txtNummerOrdner")->txtText(), QStringLiteral("1"));
    auto* grid = el<vb::FlexGrid>(QStringLiteral("fgrOrdner"));
    EXPECT_EQ(grid->Rows(), 201);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("01"));

    // The number field shows its hint, and F1 opens the topic of the folder tab.
    feld("txtNummerOrdner")->setFocus();
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Geben Sie bitte die gewünschte Ordnernummer ein")));
    EXPECT_EQ(f->HilfeKapitel(), 1);
    EXPECT_EQ(f->HilfeAbschnitt(), 1);
    EXPECT_EQ(f->HilfeThema(), 1);

    // The search lists the described folders that begin with the text.
    tippen("txtOrdnerSuchen", QStringLiteral("e"));
    EXPECT_EQ(grid->Rows(), 2);

    // A free number asks for a new folder; the description is stored by the change to the folder,
    // not by leaving its field.
    auto* nummer = feld("txtNummerOrdner");
    nummer->setFocus();
    nummer->setText(QString());
    QTest::keyClicks(nummer->Text1(), QStringLiteral("2"));
    m_meldungen->antworte(vb::vbYes);
    QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
    QApplication::processEvents();  // the box gives the activation back
    ASSERT_EQ(m_meldungen->texte().value(0), Ordnerverwaltung::NeuerOrdnerFrage());
    EXPECT_TRUE(feld("txtBezeichnung")->Text1()->hasFocus());
    EXPECT_FALSE(schliessen());  // a new folder without description keeps the window open
    QTest::keyClicks(feld("txtBezeichnung")->Text1(), QStringLiteral("zweiter"));
    el<QPushButton>(QStringLiteral("cmdOrdnerWechseln"))->setFocus();
    EXPECT_EQ(spalte(2, "Bezeichnung").toString(), QString());
    EXPECT_EQ(gOrdnerBezeichnung[2], QString());

    el<QPushButton>(QStringLiteral("cmdOrdnerListeDrucken"))->click();
    EXPECT_EQ(m_druckoptionen.size(), 16);
    EXPECT_EQ(m_druckoptionen.value(0), QStringLiteral("Ordner Liste aus Arbeitsverzeichnis: ") + gArbeitsverzeichnis);
    EXPECT_EQ(m_druckoptionen.value(1), QStringLiteral("20<35<"));

    el<QPushButton>(QStringLiteral("cmdOrdnerWechseln"))->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(m_meldungen->texte().filter(U("Sollen")).isEmpty()) << "the change stores without a question";
    EXPECT_EQ(spalte(2, "Bezeichnung").toString(), QStringLiteral("Zweiter"));
    EXPECT_EQ(gOrdnerBezeichnung[2], QStringLiteral("Zweiter"));
    EXPECT_EQ(gOrdner, 2);
    EXPECT_EQ(m_geoeffnet, QList<int>({2}));
    EXPECT_EQ(OrdnerBenutzer::LetzterOrdner(gBenutzerEinstellungen[1]), 2);
    EXPECT_EQ(OrdnerBenutzer::LetzterOrdner(spalte(1, "Einstellungen").toString()), 2);
}

TEST_F(frmOrdnerTest, FreieZeileFragtBeimVerlassenUndRecht8SperrtDieBezeichnung)
{
    gAngemeldet = 1;
    gBenutzer = 1;
    gBenutzerEinstellungen[1] = QStringLiteral("0000000100") + gBenutzerEinstellungen[1].mid(10);
    frmOrdner* f = oeffnen(1);
    // Right 8 hides the printer tab and keeps the description closed to typing a number.
    EXPECT_FALSE(reiter()->isTabVisible(3));
    auto* nummer = feld("txtNummerOrdner");
    nummer->setFocus();
    nummer->setText(QStringLiteral("1"));
    EXPECT_FALSE(feld("txtBezeichnung")->isEnabled());

    // A double-click on a free row puts its number into the field and the focus there.
    auto* grid = el<vb::FlexGrid>(QStringLiteral("fgrOrdner"));
    grid->setFocus();
    grid->setRow(5);
    emit grid->DblClick();
    EXPECT_EQ(f->Ordner(), 5);
    EXPECT_EQ(nummer->txtText(), QStringLiteral("5"));
    EXPECT_TRUE(nummer->Text1()->hasFocus());
    // Leaving it (not towards the list or the search) asks for the new folder; No brings the
    // current folder back.
    m_meldungen->antworte(vb::vbNo);
    el<QPushButton>(QStringLiteral("cmdOrdnerListeDrucken"))->setFocus();
    QApplication::processEvents();  // the box gives the activation back
    EXPECT_EQ(m_meldungen->texte().value(0), Ordnerverwaltung::NeuerOrdnerFrage());
    EXPECT_EQ(nummer->txtText(), QStringLiteral("1"));
    EXPECT_EQ(feld("txtBezeichnung")->txtText(), QStringLiteral("Eins"));

    // A double-click on a described folder enables the description all the same.
    grid->setFocus();
    grid->setRow(1);
    emit grid->DblClick();
    EXPECT_TRUE(feld("txtBezeichnung")->isEnabled());
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdOrdnerWechseln"))->hasFocus());
}

TEST_F(frmOrdnerTest, ZeilenwechselNachDemDoppelklickLeertDieOrdnernummer)
{
    orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), pfad(QStringLiteral("LohnE4.mdb")));
    alsAdministratorOeffnen(2);
    auto* liste = el<vb::FlexGrid>(U("fgrOrdnerLöschen"));
    ASSERT_EQ(liste->Rows(), 3);
    EXPECT_EQ(liste->TextMatrix(2, 1), QStringLiteral("---"));
    el<QCheckBox>(U("chkLöschenErlauben"))->click();
    liste->setRow(2);
    emit liste->DblClick();
    EXPECT_EQ(el<QLabel>(U("lblOrdnerLöschen"))->text(), QStringLiteral("004"));
    EXPECT_TRUE(el<QPushButton>(U("cmdLöschen"))->isEnabled());
    liste->setRow(1);
    EXPECT_EQ(el<QLabel>(U("lblOrdnerLöschen"))->text(), QString());
    EXPECT_FALSE(el<QPushButton>(U("cmdLöschen"))->isEnabled());
    // Another page of the administrator's tab unticks the box.
    el<QTabWidget>(QStringLiteral("tabAdministrator"))->setCurrentIndex(0);
    EXPECT_FALSE(el<QCheckBox>(U("chkLöschenErlauben"))->isChecked());
}

// A number the folder window's field refuses changes nothing it decides: the fields, buttons and
// tabs it opens or closes stay as the taken text left them; the refused text stands.
struct Ordnerfall {
    const char* name;
    int administratorSeite;  // -1: the folder tab as opened from the menu
    const char* feld;
    const char* anfang;      // typed first and taken
    const char* weiter;      // typed on: the field refuses the text then
    std::vector<const char*> beobachtet;
};
void PrintTo(const Ordnerfall& f, std::ostream* os) { *os << f.name; }

class OrdnerfensterVerweigert : public frmOrdnerTest, public ::testing::WithParamInterface<Ordnerfall> {};

TEST_P(OrdnerfensterVerweigert, DieAnderenFelderBleibenWieSieWaren)
{
    const Ordnerfall& f = GetParam();
    alsBenutzer1Oeffnen(f.administratorSeite);
    const auto zustand = [this, &f] {
        QStringList r;
        for (const char* name : f.beobachtet) {
            QWidget* w = el<QWidget>(U(name));
            QString text;
            if (auto* t = qobject_cast<OrvTextBox*>(w))
                text = t->Text1()->angezeigterText();
            r << U(name) + (w->isEnabled() ? U(" an ") : U(" aus ")) + text;
        }
        for (int i = 0; i < reiter()->count(); ++i)
            r << QString::number(i) + (reiter()->isTabEnabled(i) ? U(" an") : U(" aus"));
        return r;
    };
    OrvTextBox* t = feld(f.feld);
    t->setFocus();
    t->Text1()->selectAll();
    QTest::keyClick(t->Text1(), Qt::Key_Backspace);
    QTest::keyClicks(t->Text1(), U(f.anfang));
    QApplication::processEvents();
    ASSERT_FALSE(t->TasteVerweigert());
    const QStringList vorher = zustand();
    QTest::keyClicks(t->Text1(), U(f.weiter));
    QApplication::processEvents();
    ASSERT_TRUE(t->TasteVerweigert());
    EXPECT_EQ(t->Text1()->angezeigterText(), U(f.anfang) + U(f.weiter));
    EXPECT_EQ(zustand(), vorher);
}

const Ordnerfall kOrdnerfaelle[] = {
    {"Ordner201", -1, "txtNummerOrdner", "20", "1", {"cmdOrdnerWechseln", "txtBezeichnung"}},
    {"Benutzer100", 1, "txtNummerBenutzerAdministrator", "10", "0",
     {"txtBenutzernameAdministrator", "txtSchutzwortvergabe", "txtHerrFrau"}},
};
INSTANTIATE_TEST_SUITE_P(Faelle, OrdnerfensterVerweigert, ::testing::ValuesIn(kOrdnerfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// A page tab clicked while a number on the page in front is refused: the box names the field, once;
// the page with the field stays in front (and the outer page with it), the field has the focus at
// the end of its text, not selected, and the next key goes there. With a text the field takes, the
// same click changes the page without a box.
struct Seitenfall {
    const char* name;
    int administratorSeite;  // -1: the folder tab as opened from the menu
    const char* feld;
    const char* text;
    const char* reiter;  // the tab control clicked
    int ziel;            // the page clicked
    const char* richtig;  // a text the field takes
};
void PrintTo(const Seitenfall& f, std::ostream* os) { *os << f.name; }

class OrdnerSeitenwechsel : public frmOrdnerTest, public ::testing::WithParamInterface<Seitenfall> {};

TEST_P(OrdnerSeitenwechsel, NenntDasVerweigerteFeldUndBleibtAufSeinerSeite)
{
    const Seitenfall& f = GetParam();
    alsBenutzer1Oeffnen(f.administratorSeite);
    OrvTextBox* t = feld(f.feld);
    t->setFocus();
    t->Text1()->selectAll();
    QTest::keyClicks(t->Text1(), U(f.text));
    ASSERT_TRUE(t->TasteVerweigert());
    auto* tab = el<QTabWidget>(U(f.reiter));
    const int seite = tab->currentIndex();
    const int aussen = reiter()->currentIndex();
    const auto klicken = [&] {
        QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(f.ziel).center());
        QApplication::processEvents();
    };
    m_meldungen->leeren();
    klicken();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    const QString meldung = m_meldungen->meldungen()[0].text;
    EXPECT_TRUE(meldung.startsWith(U("Das Feld '")) && meldung.contains(U(" nimmt \"") + U(f.text) + U("\" nicht an"))) << meldung.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(tab->currentIndex(), seite) << "the page with the field stays in front";
    EXPECT_EQ(reiter()->currentIndex(), aussen);
    EXPECT_EQ(QApplication::focusWidget(), t->Text1());
    EXPECT_FALSE(t->Text1()->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    EXPECT_EQ(t->Text1()->angezeigterText(), U(f.text) + u'5') << "the next key lands at the end of the field";
    EXPECT_TRUE(t->TasteVerweigert());

    t->Text1()->selectAll();
    QTest::keyClicks(t->Text1(), U(f.richtig));
    ASSERT_FALSE(t->TasteVerweigert());
    klicken();
    EXPECT_EQ(tab->currentIndex(), f.ziel);
    EXPECT_TRUE(m_meldungen->texte().filter(U(" nicht an")).isEmpty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    m_meldungen->leeren();
}

const Seitenfall kSeitenfaelle[] = {
    {"OrdnerZurDatenseite", -1, "txtNummerOrdner", "2O", "tabOrdner", 2, "1"},
    {"BenutzerZurAllgemeinenSeite", 1, "txtNummerBenutzerAdministrator", "1O", "tabAdministrator", 0, "1"},
    {"BenutzerZuDenVerzeichnissen", 1, "txtNummerBenutzerAdministrator", "1O", "tabAdministrator", 3, "1"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, OrdnerSeitenwechsel, ::testing::ValuesIn(kSeitenfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// A description is stored only by the change to the folder ("zum angegebenen Ordner wechseln"),
// never by leaving its field; only for the folder the window shows, and only while the number field
// names that folder: a number refused ("3O") or typed and not yet taken stores nothing and names
// why, and "Nein" to the new folder brings the current folder back as the folder chosen, too.
struct Bezeichnungsfall {
    const char* name;
    const char* zuerst;       // a number typed and taken with Tab first ("" none)
    const char* nummer;       // then typed into "Ordner Nr."
    bool ueberDieListe;       // the number left for the list (which takes no number) first
    int antwort;              // the answer to the new-folder question (0: none asked)
    const char* bezeichnung;  // then typed into the description, which is left, then the change
    const char* meldung;      // a part of the one box the change shows ("" none: it closes)
    int gewaehlt;             // the folder the window has chosen then
    const char* gespeichert1; // the stored descriptions of folders 1 and 2 then
    const char* gespeichert2;
};
void PrintTo(const Bezeichnungsfall& f, std::ostream* os) { *os << f.name; }

class OrdnerBezeichnung : public frmOrdnerTest, public ::testing::WithParamInterface<Bezeichnungsfall> {};

TEST_P(OrdnerBezeichnung, GehoertDemGezeigtenOrdner)
{
    const Bezeichnungsfall& f = GetParam();
    zweiOrdnerAnlegen();
    alsBenutzer1Oeffnen(-1);
    OrvTextBox* nummer = feld("txtNummerOrdner");
    OrvTextBox* bezeichnung = feld("txtBezeichnung");
    const auto nummerTippen = [&](const char* text) {
        nummer->setFocus();
        nummer->Text1()->selectAll();
        QTest::keyClicks(nummer->Text1(), U(text));
    };
    if (*f.zuerst) {
        nummerTippen(f.zuerst);
        QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    nummerTippen(f.nummer);
    if (f.ueberDieListe)
        el<vb::FlexGrid>(QStringLiteral("fgrOrdner"))->setFocus();
    if (f.antwort)
        m_meldungen->antworte(f.antwort);
    bezeichnung->setFocus();
    QApplication::processEvents();
    if (f.antwort) {
        ASSERT_EQ(m_meldungen->texte(), QStringList{Ordnerverwaltung::NeuerOrdnerFrage()});
        m_meldungen->leeren();
        // the window shows the folder it has chosen, at once
        EXPECT_EQ(m_f->Ordner(), f.gewaehlt);
        EXPECT_EQ(nummer->txtText(), QString::number(f.gewaehlt));
        EXPECT_EQ(bezeichnung->txtText(), gOrdnerBezeichnung[size_t(f.gewaehlt)]);
        bezeichnung->setFocus();
        QApplication::processEvents();
    }
    ASSERT_TRUE(bezeichnung->isEnabled());
    bezeichnung->Text1()->selectAll();
    QTest::keyClicks(bezeichnung->Text1(), U(f.bezeichnung));
    el<QPushButton>(QStringLiteral("cmdOrdnerListeDrucken"))->setFocus();
    QApplication::processEvents();
    // Leaving the field stores nothing and asks nothing.
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(spalte(1, "Bezeichnung").toString(), QStringLiteral("Eins"));
    EXPECT_EQ(spalte(2, "Bezeichnung").toString(), QStringLiteral("Zwei"));
    EXPECT_EQ(bezeichnung->txtText(), U(f.bezeichnung));
    if (*f.meldung)
        m_meldungen->antworte(vb::vbOK);
    el<QPushButton>(QStringLiteral("cmdOrdnerWechseln"))->click();
    QApplication::processEvents();
    if (*f.meldung) {
        ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->texte()[0].contains(U(f.meldung))) << m_meldungen->texte()[0].toStdString();
        m_meldungen->leeren();
        EXPECT_EQ(QApplication::focusWidget(), nummer->Text1()) << "the number field is named and has the focus";
        EXPECT_TRUE(m_f->isVisible());
    } else {
        EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_FALSE(m_f->isVisible());
        EXPECT_EQ(gOrdner, f.gewaehlt);
    }
    EXPECT_EQ(m_f->Ordner(), f.gewaehlt);
    EXPECT_EQ(spalte(1, "Bezeichnung").toString(), U(f.gespeichert1));
    EXPECT_EQ(spalte(2, "Bezeichnung").toString(), U(f.gespeichert2));
    EXPECT_EQ(gOrdnerBezeichnung[1], U(f.gespeichert1));
    EXPECT_EQ(gOrdnerBezeichnung[2], U(f.gespeichert2));
}

const Bezeichnungsfall kBezeichnungsfaelle[] = {
    {"DerGewaehlteOrdner", "", "2", false, 0, "Zweiter", "", 2, "Eins", "Zweiter"},
    {"VerweigerteNummer3O", "", "3O", false, 0, "Neu", "Das Feld 'Ordner Nr.' nimmt \"3O\" nicht an", 1, "Eins", "Zwei"},
    {"NummerNichtUebernommen", "", "2", true, 0, "Neu", "nennt aber den Ordner 2", 1, "Eins", "Zwei"},
    {"NeinZumNeuenOrdnerZeigtDenAktuellen", "2", "5", false, vb::vbNo, "Neu", "", 1, "Neu", "Zwei"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, OrdnerBezeichnung, ::testing::ValuesIn(kBezeichnungsfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// A description typed and not stored goes with no way out and no other folder without the
// question: "Ja" stores it for the folder it was typed for (as the change to the folder does),
// "Nein" drops it, "Abbrechen" keeps the window and the folder with the text as typed. A new
// folder's description dropped at the close leaves the current folder chosen.
enum class Ordnerweg { Schliessfeld, Escape, Programmende, Doppelklick, NummerTab };
struct Ordnerausweg {
    const char* name;
    Ordnerweg weg;
    bool neuerOrdner;      // folder 5 begun ("Ja" to the new folder) instead of folder 1 shown
    int antwort;
    bool geschlossen;      // the window closed afterwards
    const char* gespeichert;  // the stored description of the folder typed for afterwards
    const char* gezeigt;      // the number and description shown afterwards (while open)
    const char* bezeichnung;
};
void PrintTo(const Ordnerausweg& f, std::ostream* os) { *os << f.name; }
class OrdnerBezeichnungAusweg : public frmOrdnerTest, public ::testing::WithParamInterface<Ordnerausweg> {};

TEST_P(OrdnerBezeichnungAusweg, FragtVorDerGetipptenBezeichnung)
{
    const Ordnerausweg& f = GetParam();
    zweiOrdnerAnlegen();
    if (f.weg == Ordnerweg::Programmende)
        m_dienste.programmEndet = [] { return true; };
    alsBenutzer1Oeffnen(-1);
    OrvTextBox* nummer = feld("txtNummerOrdner");
    OrvTextBox* bezeichnung = feld("txtBezeichnung");
    nummer->setFocus();
    QApplication::processEvents();
    const int ordner = f.neuerOrdner ? 5 : 1;
    if (f.neuerOrdner) {
        nummer->Text1()->selectAll();
        QTest::keyClicks(nummer->Text1(), QStringLiteral("5"));
        m_meldungen->antworte(vb::vbYes);
        QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->texte(), QStringList{Ordnerverwaltung::NeuerOrdnerFrage()});
        m_meldungen->leeren();
    }
    bezeichnung->setFocus();
    QApplication::processEvents();
    bezeichnung->Text1()->selectAll();
    QTest::keyClicks(bezeichnung->Text1(), QStringLiteral("Erster"));
    const QString vorher = gOrdnerBezeichnung[size_t(ordner)];

    m_meldungen->antworte(f.antwort);
    switch (f.weg) {
    case Ordnerweg::Schliessfeld:
    case Ordnerweg::Programmende: schliessen(); break;
    case Ordnerweg::Escape:
        nummer->setFocus();
        QApplication::processEvents();
        QTest::keyClick(nummer->Text1(), Qt::Key_Escape);
        break;
    case Ordnerweg::Doppelklick: {
        auto* grid = el<vb::FlexGrid>(QStringLiteral("fgrOrdner"));
        grid->setFocus();
        grid->setRow(2);
        emit grid->DblClick();
        break;
    }
    case Ordnerweg::NummerTab:
        nummer->setFocus();
        QApplication::processEvents();
        nummer->Text1()->selectAll();
        QTest::keyClicks(nummer->Text1(), QStringLiteral("2"));
        QTest::keyClick(nummer->Text1(), Qt::Key_Tab);
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Die Bezeichnung des Ordners %1 ist noch nicht gespeichert. "
                                                               "Sollen sie gespeichert werden?").arg(ordner)});
    m_meldungen->leeren();
    EXPECT_EQ(m_f->isVisible(), !f.geschlossen);
    EXPECT_EQ(gOrdnerBezeichnung[size_t(ordner)], *f.gespeichert ? U(f.gespeichert) : vorher);
    EXPECT_EQ(spalte(ordner, "Bezeichnung").toString(), *f.gespeichert ? U(f.gespeichert) : vorher);
    if (f.geschlossen) {
        if (f.weg != Ordnerweg::Programmende) {
            EXPECT_EQ(gOrdner, *f.gespeichert || !f.neuerOrdner ? ordner : 1) << "a new folder dropped is not chosen";
        }
        return;
    }
    EXPECT_EQ(nummer->txtText(), U(f.gezeigt));
    EXPECT_EQ(bezeichnung->txtText(), U(f.bezeichnung));
    if (f.antwort == vb::vbCancel) {
        // Kept as typed: the next close asks again.
        m_meldungen->antworte(vb::vbCancel);
        EXPECT_FALSE(schliessen());
        EXPECT_EQ(m_meldungen->texte().size(), 1);
        m_meldungen->leeren();
    }
}

const Ordnerausweg kOrdnerauswege[] = {
    {"SchliessfeldAbbrechen", Ordnerweg::Schliessfeld, false, vb::vbCancel, false, "", "1", "Erster"},
    {"SchliessfeldJa", Ordnerweg::Schliessfeld, false, vb::vbYes, true, "Erster", "", ""},
    {"SchliessfeldNein", Ordnerweg::Schliessfeld, false, vb::vbNo, true, "", "", ""},
    {"NeuerOrdnerSchliessfeldNein", Ordnerweg::Schliessfeld, true, vb::vbNo, true, "", "", ""},
    {"NeuerOrdnerSchliessfeldJa", Ordnerweg::Schliessfeld, true, vb::vbYes, true, "Erster", "", ""},
    {"EscapeAbbrechen", Ordnerweg::Escape, false, vb::vbCancel, false, "", "1", "Erster"},
    {"ProgrammendeAbbrechen", Ordnerweg::Programmende, false, vb::vbCancel, false, "", "1", "Erster"},
    {"ProgrammendeJa", Ordnerweg::Programmende, false, vb::vbYes, true, "Erster", "", ""},
    {"DoppelklickAbbrechen", Ordnerweg::Doppelklick, false, vb::vbCancel, false, "", "1", "Erster"},
    {"DoppelklickNein", Ordnerweg::Doppelklick, false, vb::vbNo, false, "", "2", "Zwei"},
    {"DoppelklickJa", Ordnerweg::Doppelklick, false, vb::vbYes, false, "Erster", "2", "Zwei"},
    {"NummerTabJa", Ordnerweg::NummerTab, false, vb::vbYes, false, "Erster", "2", "Zwei"},
    {"NeuerOrdnerNummerTabNein", Ordnerweg::NummerTab, true, vb::vbNo, false, "", "2", "Zwei"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, OrdnerBezeichnungAusweg, ::testing::ValuesIn(kOrdnerauswege),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

// The printer page: the saved printer found whatever its case, the saved codes where the printer
// offers them, and the save into the installation's settings, which closes the window.
TEST_F(frmOrdnerTest, DruckerseiteWaehltVorUndSpeichertDenDruckerDerStation)
{
    struct Abmelden {
        ~Abmelden() { druck::Druckgeraete::TestgeraeteAbmelden(); }
    } abmelden;
    druck::Seitenformat a4;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Listendrucker"), a4);
    druck::Druckgeraete::TestgeraetAusstatten(QStringLiteral("Listendrucker"),
                                              {{1, QStringLiteral("Letter")}, {9, QStringLiteral("A4")}},
                                              {{7, QStringLiteral("Automatisch")}, {2, QStringLiteral("Unterer Schacht")}}, 7);
    gAngemeldet = 1;
    gBenutzer = 1;
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    gDruckername = QStringLiteral("LISTENDRUCKER");
    gDruckPapiergroesse = 1;  // offered: wins over the printer's current A4
    gDruckPapierzufuhr = 5;   // not offered: the printer's current bin stays
    gOhneSenkrechteStriche = 1;
    oeffnen(1);
    reiter()->setCurrentIndex(3);
    auto* drucker = el<QComboBox>(QStringLiteral("comDrucker"));
    EXPECT_EQ(drucker->currentText(), QStringLiteral("Listendrucker"));
    EXPECT_EQ(el<QComboBox>(U("comPapiergröße"))->currentData().toInt(), 1);
    EXPECT_EQ(el<QComboBox>(QStringLiteral("comPapierzufuhr"))->currentText(), QStringLiteral("Automatisch"));
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkStriche"))->isChecked());

    el<QCheckBox>(QStringLiteral("chkStriche"))->setChecked(false);
    QTest::mouseClick(el<QPushButton>(QStringLiteral("cmdDruckerSpeichern")), Qt::LeftButton);
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_EQ(gDruckername, QStringLiteral("Listendrucker"));
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("Druckername")),
              QStringLiteral("Listendrucker"));
    EXPECT_EQ(gDruckPapierzufuhr, 7);
    EXPECT_EQ(gDruckPapiergroesse, 1);
    EXPECT_EQ(gOhneSenkrechteStriche, 0);
    const QStringList div = Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt,
                                                             QStringLiteral("DivDaten")).split(QLatin1Char('#'));
    EXPECT_EQ(div.mid(0, 3), (QStringList{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("0")}));
}

// The administrator's directories: a line opened, typed, checked on leaving, saved without gaps;
// the copy numbers and the copy itself.
TEST_F(frmOrdnerTest, VerzeichnisseBearbeitenSpeichernUndKopieren)
{
    for (const char* d : {"c/Lokal", "d/Zweit"})
        QDir().mkpath(aussen(QString::fromLatin1(d)));
    orvtest::DateiKopieren(pfad(QStringLiteral("LohnE1.mdb")), aussen(QStringLiteral("c/Lokal/LohnE1.mdb")));
    Pfade::LaufwerkstabelleSetzen({{u'A', aussen(QStringLiteral("a")), Pfade::Laufwerksart::Wechsel},
                                   {u'C', aussen(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte},
                                   {u'D', aussen(QStringLiteral("d")), Pfade::Laufwerksart::Festplatte}});
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    gArbeitsverzeichnisse = {QStringLiteral("Lokal#C:\\Lokal\\#1#1#1#####"), QStringLiteral("########"),
                             QStringLiteral("########"), QStringLiteral("########"), QStringLiteral("########"),
                             QStringLiteral("########")};
    int stationen = 0;
    m_dienste.andereStationenImVerzeichnis = [&](const QString&) { return stationen; };
    m_dienste.verzeichnisAnlegen = [](const QString& v) { return QDir().mkpath(Pfade::LokalerPfad(v)); };
    alsAdministratorOeffnen(3);
    EXPECT_EQ(feld("txtArbeitsverzeichnis0")->txtText(), QStringLiteral("C:\\Lokal\\"));
    EXPECT_FALSE(feld("txtArbeitsverzeichnis0")->isEnabled());
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdKopieren"))->isEnabled());

    // Line 2 opened: its short name first; a path typed in lower case gets its capital and its
    // separator, and the short name a default.
    el<QRadioButton>(U("optÄndern1"))->click();
    EXPECT_TRUE(feld("txtKurzbezeichnung1")->isAncestorOf(QApplication::focusWidget()));
    tippen("txtArbeitsverzeichnis1", QStringLiteral("a:\\daten"));
    feld("txtKurzbezeichnung1")->setFocus();  // leaving: a floppy is refused
    EXPECT_EQ(m_meldungen->texte().value(0).left(45), QStringLiteral("Sie haben das Arbeitsverzeichnis unrichtig ei"));
    EXPECT_EQ(feld("txtArbeitsverzeichnis1")->txtText(), QString());
    m_meldungen->leeren();
    tippen("txtArbeitsverzeichnis1", QStringLiteral("d:\\Zweit"));
    feld("txtKurzbezeichnung1")->setFocus();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(feld("txtArbeitsverzeichnis1")->txtText(), QStringLiteral("D:\\Zweit\\"));
    EXPECT_EQ(feld("txtKurzbezeichnung1")->txtText(), QStringLiteral("Kurzbezeichnung"));
    EXPECT_FALSE(feld("txtZielArbeitsverzeichnis")->isEnabled());

    el<QPushButton>(QStringLiteral("cmdVerzeichnisseSpeichern"))->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Verzeichnisse wunschgemäß gespeichert")});
    EXPECT_EQ(gArbeitsverzeichnisse[1], QStringLiteral("Kurzbezeichnung#D:\\Zweit\\#1#1#1#####"));
    m_meldungen->leeren();

    // Into line 1 is refused at once: the "1" stands as typed, refused with the reason, without a
    // box at the key; 1 into 2 copies.
    tippen("txtZielArbeitsverzeichnis", QStringLiteral("1"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(feld("txtZielArbeitsverzeichnis")->Text1()->angezeigterText(), QStringLiteral("1"));
    EXPECT_EQ(feld("txtZielArbeitsverzeichnis")->Verweigerungsgrund(),
              U("Kopieren in das lokale Arbeitsverzeichnis ist leider nicht möglich."));
    tippen("txtQuelleArbeitsverzeichnis", QStringLiteral("1"));
    tippen("txtZielArbeitsverzeichnis", QStringLiteral("2"));
    ASSERT_TRUE(el<QPushButton>(QStringLiteral("cmdKopieren"))->isEnabled());
    el<QPushButton>(QStringLiteral("cmdKopieren"))->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Daten wunschgemäß kopiert")});
    EXPECT_TRUE(orvtest::Besteht(aussen(QStringLiteral("d/Zweit/LohnE1.mdb"))));
    EXPECT_TRUE(QFileInfo(aussen(QStringLiteral("d/Zweit/IntSicherung"))).isDir());
}

// A number the administrator's pages refuse stands as typed through the pages, the boxes and the
// save: entering its page again does not empty it, the start switch and the directories' save name
// it in one box and do nothing (the box goes back), and the field then has the focus on its page,
// its text not selected. A copy number one digit over its length stands refused, not cut.
TEST_F(frmOrdnerTest, VerweigerteNummernBleibenBeiSeitenKaestchenUndSpeichern)
{
    gOhneSchutzwort = 0;
    alsAdministratorOeffnen(1);
    auto* seiten = el<QTabWidget>(QStringLiteral("tabAdministrator"));
    const auto bleibt = [this](const char* name, const QString& text) {
        OrvTextBox* f = feld(name);
        EXPECT_EQ(f->Text1()->angezeigterText(), text) << name;
        EXPECT_TRUE(f->TasteVerweigert()) << name;
    };
    const auto genannt = [this](const char* name, const QString& beschriftung) {
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(beschriftung)) << m_meldungen->meldungen()[0].text.toStdString();
        m_meldungen->leeren();
        QApplication::processEvents();  // the box gives the activation back
        OrvTextBox* f = feld(name);
        EXPECT_EQ(QApplication::focusWidget(), f->Text1()) << name;
        EXPECT_FALSE(f->Text1()->hasSelectedText()) << name;
    };

    tippen("txtNummerBenutzerAdministrator", QStringLiteral("111"));
    bleibt("txtNummerBenutzerAdministrator", QStringLiteral("111"));
    seiten->setCurrentIndex(0);
    seiten->setCurrentIndex(1);
    bleibt("txtNummerBenutzerAdministrator", QStringLiteral("111"));
    seiten->setCurrentIndex(0);
    m_meldungen->leeren();
    auto* ohne = el<QCheckBox>(QStringLiteral("chkOhneSchutzwort"));
    ohne->click();
    genannt("txtNummerBenutzerAdministrator", QStringLiteral("'Nummer'"));
    EXPECT_FALSE(ohne->isChecked()) << "the box goes back";
    EXPECT_EQ(gOhneSchutzwort, 0);
    EXPECT_EQ(seiten->currentIndex(), 1);
    bleibt("txtNummerBenutzerAdministrator", QStringLiteral("111"));
    QTest::keyClick(feld("txtNummerBenutzerAdministrator")->Text1(), Qt::Key_5);
    bleibt("txtNummerBenutzerAdministrator", QStringLiteral("1115"));
    feld("txtNummerBenutzerAdministrator")->Text1()->selectAll();
    QTest::keyClick(feld("txtNummerBenutzerAdministrator")->Text1(), Qt::Key_5);
    ASSERT_FALSE(feld("txtNummerBenutzerAdministrator")->TasteVerweigert());

    seiten->setCurrentIndex(3);
    const std::array<QString, 6> vorher = gArbeitsverzeichnisse;
    tippen("txtQuelleArbeitsverzeichnis", QStringLiteral("11"));
    bleibt("txtQuelleArbeitsverzeichnis", QStringLiteral("11"));
    m_meldungen->leeren();
    el<QPushButton>(QStringLiteral("cmdVerzeichnisseSpeichern"))->click();
    genannt("txtQuelleArbeitsverzeichnis", QStringLiteral("'Daten aus Arbeitsverzeichnis Nr.'"));
    bleibt("txtQuelleArbeitsverzeichnis", QStringLiteral("11"));
    EXPECT_EQ(gArbeitsverzeichnisse, vorher) << "nothing saved";
}

// Restoring: stand A of the open folder after the question; an external archive of folder 1
// chosen by a double click and restored into folder 2, which the closing then opens.
TEST_F(frmOrdnerTest, DatenRueckholenInternUndExtern)
{
    mitStandA();
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));
    m_dienste.angemeldeteImOrdner = [] { return 1; };

    oeffnen(1);
    reiter()->setCurrentIndex(2);
    auto* seiten = el<QTabWidget>(QStringLiteral("tabDatensicherung"));
    seiten->setCurrentIndex(1);
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdWiederherstellenA"))->isEnabled());
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdWiederherstellenB"))->isEnabled());
    EXPECT_FALSE(el<QLabel>(QStringLiteral("lblGesichertAmStandA"))->text().isEmpty());
    m_meldungen->antworte(vb::vbYes);
    el<QPushButton>(QStringLiteral("cmdWiederherstellenA"))->click();
    EXPECT_EQ(m_meldungen->texte().value(1), QStringLiteral("Stand A der internen Datensicherung wiederhergestellt!"));
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_FALSE(Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).tabelleVorhanden(QStringLiteral("Spaeter")));
    EXPECT_EQ(m_geoeffnet, QList<int>{1});
    m_meldungen->leeren();

    // An external archive of folder 1 restored into folder 2.
    QDir().mkpath(aussen(QStringLiteral("extern")));
    {
        // The clerk's archive of the folder on his own disk, made by the test from the folder's files.
        const orvtest::NamensfalleBeiseite selbst;
        ZipArchiv::Schreiben(aussen(QStringLiteral("extern/LohnE001, Stand 12.03.2010.SIC")),
                             {{QStringLiteral("LohnE1.mdb"), pfad(QStringLiteral("LohnE1.mdb"))},
                              {QStringLiteral("LohnE1.Dat"), pfad(QStringLiteral("LohnE1.Dat"))}});
    }
    Pfade::LaufwerkstabelleSetzen({{u'C', aussen().chopped(1), Pfade::Laufwerksart::Festplatte}});
    gLaufwerke[0].clear();
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("ExterneDatensicherung"),
                                      QStringLiteral("C:\\extern"));
    int andere = 1;
    m_dienste.andereStationenImOrdner = [&](int16_t ordner) { return ordner == 2 ? andere : 0; };
    oeffnen(1);
    feld("txtNummerOrdner")->setText(QStringLiteral("2"));
    reiter()->setCurrentIndex(2);
    el<QTabWidget>(QStringLiteral("tabDatensicherung"))->setCurrentIndex(2);
    auto* grid = el<vb::FlexGrid>(QStringLiteral("fgr"));
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("LohnE001, Stand 12.03.2010.SIC"));
    EXPECT_EQ(feld("txtOrdnerRückholen")->txtText(), QStringLiteral("2"));
    m_meldungen->antworte(vb::vbYes);
    emit grid->DblClick();
    EXPECT_TRUE(m_meldungen->texte().value(0).startsWith(QStringLiteral("Der Sicherungsstand enthält die Datenbank aus Ordner 1!")));
    auto* knopf = el<QPushButton>(QStringLiteral("cmdWiederherstellenExtern"));
    EXPECT_EQ(knopf->text(), QStringLiteral("'LohnE001, Stand 12.03.2010' wiederherstellen"));
    ASSERT_TRUE(knopf->isEnabled());
    m_meldungen->leeren();
    // Another station works in folder 2, the folder written: refused, nothing written.
    knopf->click();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Ersuchen Sie zuerst die Mitanwender, den vorliegenden Ordner zu verlassen!")});
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("LohnE2.mdb"))));
    m_meldungen->leeren();
    andere = 0;
    knopf->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Datenbank wunschgemäß übernommen")});
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE2.mdb"))), orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))));
    EXPECT_EQ(m_geoeffnet.last(), 2);
}

// A restore of stand A cut off after its database's exchange (its step hook throws where a kill
// would stop it), then stand A brought back in the window: the cut restore is settled first and
// the window says what that did before it reports the restore; the folder is whole (the stand's
// database with its status file) and no record stays.
TEST_F(frmOrdnerTest, RueckholenUeberEinemUnterbrochenenSagtWasGeregeltWurde)
{
    mitStandA();
    const QByteArray statusDesStands = orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.Dat")));
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));
    Satzdatei(pfad(QStringLiteral("LohnE1.Dat")), 192).aendern(1, [](QByteArray& s) { s[0] = 2; });
    Ruecksicherung::SchritthakenSetzen([](const char* schritt) {
        if (std::string_view(schritt) == "Datenbank getauscht")
            throw std::runtime_error("abgebrochen");
    });
    Ruecksicherung::Auftrag erst;
    erst.archiv = pfad(InterneSicherung::Archivname(1, u'A', 2010));
    erst.arbeitsverzeichnis = arbeitsverzeichnis();
    erst.jahr = 2010;
    erst.archivOrdner = 1;
    EXPECT_THROW(Ruecksicherung::Wiederherstellen(erst), std::runtime_error);
    Ruecksicherung::SchritthakenSetzen({});
    ASSERT_NE(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.Dat"))), statusDesStands) << "half: the earlier status file";
    m_dienste.angemeldeteImOrdner = [] { return 1; };

    oeffnen(1);
    reiter()->setCurrentIndex(2);
    el<QTabWidget>(QStringLiteral("tabDatensicherung"))->setCurrentIndex(1);
    m_meldungen->antworte(vb::vbYes);
    el<QPushButton>(QStringLiteral("cmdWiederherstellenA"))->click();
    const QStringList texte = m_meldungen->texte();
    ASSERT_EQ(texte.size(), 3) << texte.join(" | ").toStdString();
    EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Die Rücksicherung vom "))) << texte[1].toStdString();
    EXPECT_TRUE(texte[1].contains(QStringLiteral("wurde unterbrochen und jetzt abgeschlossen."))) << texte[1].toStdString();
    EXPECT_EQ(texte[2], QStringLiteral("Stand A der internen Datensicherung wiederhergestellt!"));
    EXPECT_FALSE(Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).tabelleVorhanden(QStringLiteral("Spaeter")));
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.Dat"))), statusDesStands);
    EXPECT_TRUE(orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Rueckholen-"))).isEmpty());
}

// A user with every right barred reaches the page, but neither restores a stand nor switches the
// option of stand C; the administrator may.
TEST_F(frmOrdnerTest, RueckholenUndStandCBrauchenDasRechtDesOrdners)
{
    mitStandA();
    gBenutzer = 5;
    gBenutzerEinstellungen[5] = QStringLiteral("1111111111") + QString(10, u'0') + QStringLiteral("H000000000");
    Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).ausfuehren(QStringLiteral("CREATE TABLE Spaeter (x)"));
    const QByteArray vorher = orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb")));
    m_dienste.angemeldeteImOrdner = [] { return 1; };

    oeffnen(1);
    reiter()->setCurrentIndex(2);
    el<QTabWidget>(QStringLiteral("tabDatensicherung"))->setCurrentIndex(1);
    el<QPushButton>(QStringLiteral("cmdWiederherstellenA"))->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Sie sind nicht berechtigt, Daten rückzuholen.")});
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), vorher);
    EXPECT_TRUE(m_f->isVisible());
    m_meldungen->leeren();

    auto* standC = el<QCheckBox>(QStringLiteral("chkStandC"));
    const bool vorherC = standC->isChecked();
    standC->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8("Sie sind nicht berechtigt, Daten rückzuholen.")});
    EXPECT_EQ(standC->isChecked(), vorherC);
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("LohnE1.mdb"))), vorher);
    m_meldungen->leeren();

    // The rights table leaves "Ordner einrichten" free: the user may.
    gBenutzerEinstellungen[5][6] = u'0';
    m_meldungen->antworte(vb::vbYes);
    el<QPushButton>(QStringLiteral("cmdWiederherstellenA"))->click();
    EXPECT_EQ(m_meldungen->texte().value(1), QStringLiteral("Stand A der internen Datensicherung wiederhergestellt!"));
    EXPECT_FALSE(Datenbank(pfad(QStringLiteral("LohnE1.mdb"))).tabelleVorhanden(QStringLiteral("Spaeter")));
}

// Saving closes a gap: the lines show the stored order again, so the copy numbers name what they show.
TEST_F(frmOrdnerTest, NachDemSpeichernZeigenDieZeilenDieGespeicherteReihenfolge)
{
    for (const char* d : {"c/Lokal", "d/Zwei", "d/Drei"})
        QDir().mkpath(aussen(QString::fromLatin1(d)));
    Pfade::LaufwerkstabelleSetzen({{u'C', aussen(QStringLiteral("c")), Pfade::Laufwerksart::Festplatte},
                                   {u'D', aussen(QStringLiteral("d")), Pfade::Laufwerksart::Festplatte}});
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    gArbeitsverzeichnisse = {QStringLiteral("Lokal#C:\\Lokal\\#1#1#1#####"), QStringLiteral("Zwei#D:\\Zwei\\#2#1#1#####"),
                             QStringLiteral("Drei#D:\\Drei\\#3#1#1#####"), QStringLiteral("########"),
                             QStringLiteral("########"), QStringLiteral("########")};
    alsAdministratorOeffnen(3);
    el<QRadioButton>(U("optÄndern1"))->click();
    feld("txtKurzbezeichnung1")->setText(QString());
    feld("txtArbeitsverzeichnis1")->setText(QString());
    el<QPushButton>(QStringLiteral("cmdVerzeichnisseSpeichern"))->click();
    EXPECT_EQ(gArbeitsverzeichnisse[1], QStringLiteral("Drei#D:\\Drei\\#3#1#1#####"));
    EXPECT_EQ(feld("txtKurzbezeichnung1")->txtText(), QStringLiteral("Drei"));
    EXPECT_EQ(feld("txtArbeitsverzeichnis1")->txtText(), QStringLiteral("D:\\Drei\\"));
    EXPECT_EQ(feld("txtArbeitsverzeichnis2")->txtText(), QString());
    EXPECT_FALSE(feld("txtArbeitsverzeichnis1")->isEnabled());
    // Messages on the way: the save confirms itself.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Verzeichnisse wunschgemäß gespeichert")));
}
