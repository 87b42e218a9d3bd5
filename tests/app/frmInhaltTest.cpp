// The main window on the sample folder: caption and displays after the first activation, the menus
// and toolbar built from the tables, the rights and the rule that a window not yet available keeps
// its entries disabled, opening a child window through a menu entry, the window limit, the lock,
// the end of the program, and the texts of the background picture.
#include "Testdatenbanken.h"
#include "Hauptfenstertest.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/basOrdnerOeffnen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "app/frmMonatJahrBetrieb.h"
#include "data/basDatenbanken.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Eigenverzeichnis.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QTest>
#include <QToolBar>

namespace {

// The object name carries the window name, so a dummy can be told from another. It has no parent:
// whoever calls the factory takes it over.
QWidget* attrappe(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    w->resize(200, 100);
    return w;
}

// The name is captured by value because the factory outlives this call. Registering creates no
// widget; that happens when the factory runs.
void registrieren(const QString& name)
{
    Fensterverwaltung::Registrieren(name, [name] { return attrappe(name); });
}

// Every window that an entry or a toolbar place opens.
void alleFensterRegistrieren()
{
    // One entry can name several windows separated by '|': "frmA|frmB" registers two. An entry
    // without a window has an empty string, and skipping empty parts keeps it from registering a
    // window with no name.
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
        for (const QString& name : e.fenster.split(u'|', Qt::SkipEmptyParts))
            registrieren(name);
    for (const Hauptmenue::Schaltflaeche& s : Hauptmenue::Schaltflaechen())
        for (const QString& name : s.fenster.split(u'|', Qt::SkipEmptyParts))
            registrieren(name);
}

// The entry of a menu array that opens a window.
int indexVon(const QString& feld, const QString& fenster)
{
    // The window text is compared as a whole, so an entry that lists several windows with '|' is
    // not found under one of them.
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
        if (e.feld == feld && e.fenster == fenster)
            return e.index;
    // No menu index is negative, so -1 is free to mean "not found". Built into an object name it
    // gives "mnuBemessungen(-1)", which aktion() then reports.
    return -1;
}

// The tests reach entries and toolbar places by object name, such as "mnuLaufend(1)" or "tlb(5)",
// and look them up anew each time. That keeps them valid when a test closes the main window and
// opens another.
class frmInhaltTest : public orvtest::HauptfensterTest {
protected:

    // Shows the main window and runs its first activation on the sample folder.
    frmInhalt* oeffnen() { return hauptfensterOeffnen(false); }
    QAction* aktion(const QString& name) const
    {
        // Searches the current main window. Without a window or a match the test is marked failed
        // but goes on with null, so a caller that uses the pointer directly depends on the name
        // being right.
        QAction* a = frmInhalt::instanz() ? frmInhalt::instanz()->findChild<QAction*>(name) : nullptr;
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }
    bool aktiv(const char* name) const
    {
        // An unknown name counts as disabled, yet aktion() has already recorded the failure, so a
        // misspelt name cannot slip through a check for "disabled". The UTF-8 conversion matters
        // for names such as "mnuMonatsabschluß(3)".
        QAction* a = aktion(QString::fromUtf8(name));
        return a && a->isEnabled();
    }
};

} // namespace

TEST_F(frmInhaltTest, ErsteAktivierungOeffnetDenOrdnerUndZeigtKontext)
{
    // Showing the window alone opens no folder: the title is still the bare program name and
    // nobody is logged in. The activation is run by hand below so that both states can be
    // compared.
    frmInhalt* f = frmInhalt::zeigen();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmInhalt"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Orv-Lohn"));
    EXPECT_EQ(Fensterverwaltung::Hauptbereich(), f->Bereich());
    ASSERT_EQ(gAngemeldet, 0);

    ASSERT_TRUE(f->ersteAktivierung());
    EXPECT_TRUE(f->ordnerGeoeffnet());
    // Without a login window the last user of the working directory goes on.
    EXPECT_EQ(gAngemeldet, 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();

    // The number of the current firm is the index into the firm names. The check after it keeps
    // the comparison from passing with an empty name on both sides.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Orv-Lohn Version 2010.3.1 für Firma ") + gFirmenname[size_t(gBetrieb)]
                                    + QStringLiteral(" Benutzer: Chefin"));
    EXPECT_FALSE(gFirmenname[size_t(gBetrieb)].isEmpty());
    auto* monat = f->findChild<OrvTextBox*>(QStringLiteral("txtMonat"));
    auto* betrieb = f->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"));
    ASSERT_NE(monat, nullptr);
    ASSERT_NE(betrieb, nullptr);
    // The month is padded to two digits: month 3 would show as "03/2010".
    EXPECT_EQ(monat->Text(), QStringLiteral("%1/2010").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(betrieb->Text(), QString::number(gBetrieb));
    EXPECT_EQ(monat->Caption(), QStringLiteral("Abrechnungsmonat"));
    EXPECT_EQ(betrieb->Caption(), QStringLiteral("Betrieb"));
    EXPECT_FALSE(monat->isEnabled());
    EXPECT_FALSE(betrieb->isEnabled());
    EXPECT_EQ(monat->size(), QSize(155, 19));
    EXPECT_EQ(betrieb->size(), QSize(66, 19));

    // A second activation while logged in does nothing.
    m_meldungen->leeren();
    // The month is changed behind the window's back. If the second activation ran again, the
    // display would pick up "07/2010". The check needs a sample folder whose month is not 7.
    gAbrechnungsmonat = 7;
    ASSERT_TRUE(f->ersteAktivierung());
    EXPECT_NE(monat->Text(), QStringLiteral("07/2010"));
}

TEST_F(frmInhaltTest, AnpassungEinesAelterenOrdnersZeigtIhrenFortschritt)
{
    // The sample folder as a program of version 14 left it, with 6,000 more stored slips: two portions.
    int gesamt = 0;
    {
        // The inner block ends the transaction and the connection before the main window opens the
        // same database, so the upgrade does not meet a second holder of the file.
        Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("DROP INDEX IF EXISTS Lohnkonten_StammdatenID_Jahr_Monat"));
        db.ausfuehren(QStringLiteral("DROP INDEX IF EXISTS Abrechnungen_DNNummer_Jahr_Monat"));
        db.ausfuehren(QStringLiteral("ALTER TABLE Abrechnungen DROP COLUMN BeschäftigungNummer"));
        // The version number goes back together with the column and indexes, since the upgrade
        // starts from the stored number: 14 makes step 15 run.
        db.ausfuehren(QStringLiteral("UPDATE DBVersion SET DBVersion = 14"));
        // The counter i runs from 0 to 5999. Integer division by 12 gives the 500 numbers 1000 to
        // 1499, and the remainder gives months 1 to 12, so no pair of number and month repeats: i
        // = 13 becomes number 1001, month 2.
        db.ausfuehren(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
                                     "INSERT INTO Abrechnungen (DNNummer, Jahr, Monat, Betrieb, SZ, Inhalt) "
                                     "SELECT 1000 + i / 12, 2009, 1 + i % 12, 1, '0', 'x' FROM n"));
        // Counts the slips of the sample folder along with the 6,000 new ones, because the
        // progress is measured against the whole table.
        gesamt = db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")).toInt();
        t.bestaetigen();
    }
    // One observation of the progress window, copied by value: the window itself is gone by the
    // time the checks run.
    struct Bild {
        bool sichtbar;
        QString text;
        int hoechstwert;
        int wert;
    };
    std::vector<Bild> bilder;
    // The hook runs in the middle of the upgrade, at named places. It is the only moment at which
    // the progress window can be observed, because opening the folder returns after the upgrade is
    // finished.
    basDatenbanken::FehlerhakenSetzen([&](const QString& stelle) {
        if (stelle != QLatin1String("Teilschritt:15"))
            return;
        // The test has no pointer to the progress window, so it searches the top-level windows for
        // its object name. No window found means no observation, and the count below then fails.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == QLatin1String("prgAnpassung"))
                bilder.push_back({d->isVisible(), d->labelText(), d->maximum(), d->value()});
    });
    oeffnen();
    // The hook holds references to local variables of this test and must be removed before they go
    // out of scope; a later upgrade would otherwise write into a dead vector.
    basDatenbanken::FehlerhakenSetzen({});
    // Fewer than 10,000 slips and more than 5,000 make exactly two portions of 5,000 at most,
    // hence two observations: one before the first portion, one after it.
    ASSERT_LT(gesamt, 10000);
    ASSERT_EQ(bilder.size(), 2u);
    EXPECT_TRUE(bilder[0].sichtbar);
    EXPECT_EQ(bilder[0].text, QStringLiteral("Die Datenbank wird angepasst. Etwas Geduld bitte ..."));
    EXPECT_EQ(bilder[0].hoechstwert, 1000);
    EXPECT_EQ(bilder[0].wert, 0);
    // Progress is counted in thousandths with integer division. With 6,200 slips in all, the
    // second observation would be 5000 * 1000 / 6200 = 806.
    EXPECT_EQ(bilder[1].wert, 5000 * 1000 / gesamt);
    // The window goes with the end of the upgrade; the folder is at the current version.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("prgAnpassung"));
    Datenbank db(pfad(QStringLiteral("LohnE1.mdb")));
    EXPECT_EQ(basDatenbanken::OrdnerDBVersionLesen(db), basDatenbanken::kOrdnerDBVersion);
    // The new slips were stored without the column. The upgrade has to give them 0, and the next
    // check makes sure that no row at all keeps NULL.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen WHERE Jahr = 2009 AND BeschäftigungNummer = 0")).toInt(), 6000);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen WHERE BeschäftigungNummer IS NULL")).toInt(), 0);
}

TEST_F(frmInhaltTest, ErinnerungAnWartendeMeldungen)
{
    // The flag is set before the window opens because the reminder comes from the opening itself.
    // It is back at 0 afterwards, which keeps the reminder from being repeated.
    gMeldungenOffen = -1;
    oeffnen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Zur Erinnerung: Sie haben eine oder mehrere Krankenkassenmeldungen erstellen lassen und nicht "
                             "weitergeleitet. Um welche Meldungen es sich handelt, erfahren Sie über 'Krankenkassenmeldungen'."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbInformation);
    EXPECT_EQ(gMeldungenOffen, 0);
}

TEST_F(frmInhaltTest, MitAnmeldefensterWirdAngemeldetStattWeiterzuarbeiten)
{
    // Whether the login window is registered decides the course: with it, the activation shows the
    // window and leaves nobody logged in; without it, as in the first test, the last user goes on.
    registrieren(QStringLiteral("frmOrdner"));
    gOeffnungsmodus = 0;
    frmInhalt* f = oeffnen();
    EXPECT_EQ(gAngemeldet, 0);
    QWidget* ordner = Fensterverwaltung::Geladen(QStringLiteral("frmOrdner"));
    ASSERT_NE(ordner, nullptr);
    EXPECT_TRUE(ordner->isVisible());
    EXPECT_EQ(f->Bereich()->subWindowList().size(), 1);
    EXPECT_EQ(gOeffnungsmodus, 0);

    // The installation that starts without a login keeps the last user.
    frmInhalt::schliessen();
    // The login window of the first half is unloaded explicitly. Only then does the null at the
    // end prove that the second opening did not bring it up.
    Fensterverwaltung::Entladen(QStringLiteral("frmOrdner"));
    // The window is still registered at this point, so the setting alone must keep the login from
    // appearing.
    gOhneSchutzwort = -1;
    oeffnen();
    EXPECT_EQ(gAngemeldet, 1);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")), nullptr);
}

TEST_F(frmInhaltTest, MenuesUndWerkzeugleisteAusDenTabellen)
{
    // Registering comes before the opening, so the entries are built with their windows available.
    alleFensterRegistrieren();
    frmInhalt* f = oeffnen();
    const QList<QAction*> koepfe = f->menuBar()->actions();
    // The position in this list is also the index in the object name: "&Laufend" is third and
    // therefore "mnuMain(2)".
    const QStringList titel = {QStringLiteral("&Ablage"), QStringLiteral("&Neubeginn"), QStringLiteral("&Laufend"),
                               QStringLiteral("&Monatsabschluss"), QStringLiteral("&Jahresabschluss"),
                               QStringLiteral("&Sonstiges"), QStringLiteral("&Hilfe")};
    ASSERT_EQ(koepfe.size(), titel.size());
    for (int i = 0; i < titel.size(); ++i) {
        EXPECT_EQ(koepfe[i]->objectName(), QStringLiteral("mnuMain(%1)").arg(i));
        EXPECT_EQ(koepfe[i]->text(), titel[i]);
        EXPECT_NE(koepfe[i]->menu(), nullptr);
    }

    // An empty key stands for an entry without a shortcut: an empty key sequence equals the one of
    // an action that has none.
    struct Fall {
        const char* name;
        const char* text;
        const char* taste;
    } faelle[] = {
        {"mnuAblage(0)", "&Anmeldung", ""},
        {"mnuAblage(1)", "&Ordner, Drucker, Daten rückholen", "Ctrl+O"},
        {"mnuAblage(4)", "&Bedienung sperren", ""},
        {"mnuNeubeginn(3)", "&Kopie der Lohnverrechnung", ""},
        {"mnuLaufend(0)", "&Abrechnungsmonat, Jahr, Betrieb", "F9"},
        {"mnuLaufend(1)", "&Stammdaten", "F2"},
        {"mnuLaufend(2)", "&Lohnabrechnungen", "F3"},
        {"mnuMonatsabschluß(3)", "&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)", "Ctrl+B"},
        {"mnuJahresabschluß(0)", "BGN und Lohnzettel für 2010", ""},
        {"mnuBemessungen(3)", "&Notizen zur Lohnverrechnung", ""},
        {"mnuHilfe(0)", "&Programmbeschreibung", ""},
    };
    for (const Fall& fall : faelle) {
        QAction* a = aktion(QString::fromUtf8(fall.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(fall.text)) << fall.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(fall.taste))) << fall.name;
    }
    // The entries lie in their menus.
    EXPECT_TRUE(koepfe[2]->menu()->actions().contains(aktion(QStringLiteral("mnuLaufend(1)"))));
    EXPECT_TRUE(koepfe[5]->menu()->actions().contains(aktion(QStringLiteral("mnuBemessungen(3)"))));
    // The hidden entries of the design and of the year.
    EXPECT_FALSE(aktion(QStringLiteral("mnuBemessungen(5)"))->isVisible());
    EXPECT_TRUE(aktion(QStringLiteral("mnuLaufend(13)"))->isVisible());

    // The working directories: one configured entry, shown with its path and disabled.
    QMenu* verzeichnisse = aktion(QStringLiteral("mnuAblage(2)"))->menu();
    // Of the configured working directories only the first place is filled. The places behind it
    // exist as actions too but stay hidden, which is why number 3 can be found and checked.
    ASSERT_NE(verzeichnisse, nullptr);
    QAction* erstes = aktion(QStringLiteral("mnuArbeitsverzeichnis(0)"));
    EXPECT_TRUE(verzeichnisse->actions().contains(erstes));
    EXPECT_EQ(erstes->text(), QStringLiteral("Lokal (") + arbeitsverzeichnis() + QStringLiteral(")"));
    EXPECT_FALSE(erstes->isEnabled());
    EXPECT_FALSE(aktion(QStringLiteral("mnuArbeitsverzeichnis(3)"))->isVisible());

    // The toolbar: eleven places with their tool tips, then the two displays.
    auto* tlb = f->findChild<QToolBar*>(QStringLiteral("tlb"));
    ASSERT_NE(tlb, nullptr);
    // An empty tool tip marks a separator, here at places 2, 4, 8 and 10. Places count from 1,
    // while the tip list and the toolbar's action list count from 0.
    const char* tipps[] = {"Anmelden", "", "Daten sichern", "", "Firmenstammdaten", "Dienstnehmerstammdaten",
                           "Löhne/Gehälter abrechnen", "", "Daten an Krankenkasse senden (DFÜ)", "", "Programmbeschreibung"};
    for (int platz = 1; platz <= 11; ++platz) {
        QAction* a = aktion(QStringLiteral("tlb(%1)").arg(platz));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(tlb->actions().indexOf(a), platz - 1);
        EXPECT_EQ(a->isSeparator(), QString::fromUtf8(tipps[platz - 1]).isEmpty()) << platz;
        if (!a->isSeparator()) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(tipps[platz - 1]));
            EXPECT_FALSE(a->icon().isNull());
        }
    }
    // The month display must be a direct child of the toolbar, not merely of the main window.
    EXPECT_EQ(tlb->findChild<OrvTextBox*>(QStringLiteral("txtMonat"))->parentWidget(), tlb);
}

TEST_F(frmInhaltTest, RechteSperrenIhreEintraege)
{
    alleFensterRegistrieren();
    // In this string a '1' locks and a '0' allows. It is set for user 1, whom the opening logs in,
    // and before the opening so that the first state of the menus already follows it.
    gBenutzerEinstellungen[1] = QStringLiteral("1001000000");
    oeffnen();
    // The toolbar places 6 and 7 are locked along with the entries "Stammdaten" and
    // "Lohnabrechnungen"; otherwise the toolbar would be a way around the right.
    for (const char* aus : {"mnuLaufend(1)", "mnuLaufend(2)", "tlb(6)", "tlb(7)", "mnuMain(3)", "mnuMain(5)"})
        EXPECT_FALSE(aktiv(aus)) << aus;
    for (const char* an : {"mnuMain(0)", "mnuMain(1)", "mnuMain(2)", "mnuMain(4)", "mnuMain(6)", "mnuLaufend(0)",
                           "mnuLaufend(3)", "mnuLaufend(4)", "mnuNeubeginn(2)", "tlb(1)", "tlb(5)", "tlb(9)", "mnuAblage(0)"})
        EXPECT_TRUE(aktiv(an)) << an;

    // The next user without restrictions gets them back.
    gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
    // Applies the changed string to the entries that are already built. It has to lift old locks
    // as well as set new ones, or one user's restrictions would pass to the next.
    basStart::HauptfensterAnpassen();
    for (const char* an : {"mnuLaufend(1)", "mnuLaufend(2)", "tlb(6)", "tlb(7)", "mnuMain(3)", "mnuMain(5)"})
        EXPECT_TRUE(aktiv(an)) << an;
}

TEST_F(frmInhaltTest, WerkzeugleisteFolgtIhrenMenueeintraegen)
{
    // A folder of a newer program leaves only "&Ablage" and "&Hilfe": the toolbar places of the
    // other menus grey out with them instead of refusing silently.
    alleFensterRegistrieren();
    oeffnen();
    // Flags of this kind hold -1 for true and 0 for false. Resetting it further down checks that
    // the greying is undone by the next adjustment.
    gVersionVeraltet = -1;
    basStart::HauptfensterAnpassen();
    for (const char* aus : {"tlb(5)", "tlb(6)", "tlb(7)", "tlb(9)"})
        EXPECT_FALSE(aktiv(aus)) << aus;
    // "Anmelden", "Daten sichern" and "Programmbeschreibung" remain, since they do not belong to
    // the menus that are switched off.
    for (const char* an : {"tlb(1)", "tlb(3)", "tlb(11)"})
        EXPECT_TRUE(aktiv(an)) << an;
    gVersionVeraltet = 0;
    basStart::HauptfensterAnpassen();
    EXPECT_TRUE(aktiv("tlb(5)"));
}

TEST_F(frmInhaltTest, EintragOhneVerfuegbaresFensterBleibtGesperrt)
{
    frmInhalt* f = oeffnen();
    // The index is looked up in the table rather than written down, so a reordering of the menu
    // does not break this test.
    const int notizen = indexVon(QStringLiteral("mnuBemessungen"), QStringLiteral("frmNotizen"));
    ASSERT_GE(notizen, 0);
    const QString name = QStringLiteral("mnuBemessungen(%1)").arg(notizen);
    // Nothing registered: the rights allow everything, yet the entries that open a window stay off.
    EXPECT_FALSE(aktion(name)->isEnabled());
    EXPECT_FALSE(aktiv("mnuLaufend(3)"));
    EXPECT_FALSE(aktiv("tlb(5)"));
    // A menu head and "Bedienung sperren" open no window themselves, so the lack of registered
    // windows does not disable them.
    EXPECT_TRUE(aktiv("mnuMain(5)"));
    EXPECT_TRUE(aktiv("mnuAblage(4)"));

    // Once the window is known, the next state applied enables its entry, and the entry opens it
    // as a child window of the main window.
    registrieren(QStringLiteral("frmNotizen"));
    basStart::HauptfensterAnpassen();
    ASSERT_TRUE(aktion(name)->isEnabled());
    // Registering one window must enable only its own entry; this one still has no window.
    EXPECT_FALSE(aktiv("mnuLaufend(3)"));
    aktion(name)->trigger();
    QWidget* fenster = Fensterverwaltung::Geladen(QStringLiteral("frmNotizen"));
    ASSERT_NE(fenster, nullptr);
    ASSERT_EQ(f->Bereich()->subWindowList().size(), 1);
    EXPECT_EQ(f->Bereich()->subWindowList()[0]->widget(), fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(frmInhaltTest, BeiSiebenGeladenenFensternWirdNichtsMehrGeoeffnet)
{
    frmInhalt* f = oeffnen();
    registrieren(QStringLiteral("frmNotizen"));
    // Loading these five brings the count to seven, so two windows are already counted after the
    // opening. Six would be one too few to reach the limit.
    const QStringList andere = {QStringLiteral("frmA"), QStringLiteral("frmB"), QStringLiteral("frmC"),
                                QStringLiteral("frmD"), QStringLiteral("frmE")};
    for (const QString& n : andere) {
        registrieren(n);
        // Loading without showing is enough for the limit. That is also why the main area holds a
        // single child window at the end, though more are loaded.
        ASSERT_NE(Fensterverwaltung::Laden(n), nullptr);
    }
    basStart::HauptfensterAnpassen();
    ASSERT_EQ(Fensterverwaltung::AnzahlGeladen(), 7);
    QAction* notizen = aktion(QStringLiteral("mnuBemessungen(%1)").arg(indexVon(QStringLiteral("mnuBemessungen"),
                                                                                  QStringLiteral("frmNotizen"))));
    // The limit does not grey the entry. It stays enabled and refuses when triggered, so the user
    // learns the reason from the message.
    ASSERT_TRUE(notizen->isEnabled());
    notizen->trigger();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Sie müssen zuerst Formen schließen, ehe ich Ihnen neue öffnen kann. Zu viele offene Formen führen "
                             "zur Überlastung des internen Speichers!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmNotizen")), nullptr);

    // Six loaded: one more opens.
    m_meldungen->leeren();
    Fensterverwaltung::Entladen(QStringLiteral("frmE"));
    notizen->trigger();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmNotizen")), nullptr);
    EXPECT_EQ(f->Bereich()->subWindowList().size(), 1);
}

TEST_F(frmInhaltTest, BedienungSperrenLaesstNurAnmeldungEndeUndHilfe)
{
    oeffnen();
    // Registered after the opening and then applied, so that "Stammdaten" is enabled first.
    // Without that state the checks for "disabled" below would say nothing about the lock.
    alleFensterRegistrieren();
    basStart::HauptfensterAnpassen();
    ASSERT_TRUE(aktiv("mnuLaufend(1)"));
    aktion(QStringLiteral("mnuAblage(4)"))->trigger();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_EQ(gAngemeldet, 0);

    // What remains is the way to log in, the way out (entry 6 of "&Ablage") and the help menu.
    for (const char* an : {"mnuMain(0)", "mnuAblage(0)", "mnuAblage(6)", "mnuMain(6)", "mnuHilfe(0)", "tlb(1)"})
        EXPECT_TRUE(aktiv(an)) << an;
    // The menu entry for the program description stays usable while its toolbar place 11 is
    // greyed. The lock itself is among the disabled entries too: it cannot be applied twice.
    for (const char* aus : {"mnuMain(1)", "mnuMain(2)", "mnuMain(3)", "mnuMain(4)", "mnuMain(5)", "mnuAblage(1)",
                            "mnuAblage(2)", "mnuAblage(3)", "mnuAblage(4)", "mnuAblage(5)", "tlb(3)", "tlb(5)", "tlb(6)",
                            "tlb(7)", "tlb(9)", "tlb(11)"})
        EXPECT_FALSE(aktiv(aus)) << aus;

    // While nobody is logged in, the next activation runs the first activation again.
    m_meldungen->leeren();
    // The login window appears because the tables name it and all their windows were registered
    // above.
    ASSERT_TRUE(frmInhalt::instanz()->ersteAktivierung());
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")), nullptr);
}

TEST_F(frmInhaltTest, NachDerSperreOeffnetErstEineNeueAktivierungWieder)
{
    frmInhalt* f = oeffnen();
    // The activation events reach the window only when the event loop runs, so each change of the
    // active window is followed by processing them.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow());
    aktion(QStringLiteral("mnuAblage(4)"))->trigger();
    ASSERT_EQ(gAngemeldet, 0);

    // Back from a window of the program itself (a message box, a dialog): still locked.
    QWidget eigenes;
    // Activating a second window of the same application takes the activation away from the main
    // window without the application losing it. The return must not count as coming back from
    // outside.
    eigenes.show();
    QApplication::setActiveWindow(&eigenes);
    QApplication::processEvents();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow());
    EXPECT_EQ(gAngemeldet, 0);
    EXPECT_FALSE(aktiv("mnuMain(2)"));

    // Back from elsewhere without a login window: only a login lifts the lock, so it stays.
    auto vonAussenZurueck = [f] {
        // No active window at all is what the application sees when the user switches to another
        // program. The second half brings the main window back.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
    };
    vonAussenZurueck();
    EXPECT_EQ(gAngemeldet, 0);
    for (const char* aus : {"mnuMain(1)", "mnuMain(2)", "mnuMain(5)", "mnuAblage(4)", "tlb(7)"})
        EXPECT_FALSE(aktiv(aus)) << aus;

    // With a login window the activation asks for the login.
    registrieren(QStringLiteral("frmOrdner"));
    // The same return as before, now with a login window to offer. Showing it does not log anybody
    // in, so the lock is still in force afterwards.
    vonAussenZurueck();
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmOrdner")), nullptr);
    EXPECT_EQ(gAngemeldet, 0);
    // Messages on the way: the lock tells the user how to go on.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!")));
}

TEST_F(frmInhaltTest, BeendenEntlaedtAlleFensterUndMeldetDieStationAb)
{
    frmInhalt* f = oeffnen();
    registrieren(QStringLiteral("frmNotizen"));
    ASSERT_NE(Fensterverwaltung::Zeigen(QStringLiteral("frmNotizen")), nullptr);
    // A station number other than 0 means that this station is registered in the folder. The end
    // of the program has to give it back, as checked by the 0 below.
    ASSERT_NE(gStationsplatz, 0);
    QAction* ende = aktion(QStringLiteral("mnuAblage(6)"));
    ASSERT_TRUE(ende->isEnabled());
    // The main window object still exists after the trigger, which is why its visibility can be
    // asked; only the child windows are unloaded.
    ende->trigger();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmNotizen")), nullptr);
    EXPECT_EQ(gStationsplatz, 0);
}

TEST_F(frmInhaltTest, KurztastenWirkenImHauptfensterUndInSeinenFenstern)
{
    frmInhalt* f = oeffnen();
    // The order matters: the tables register a dummy under the dialog's name as well, so the real
    // dialog has to be registered after them.
    alleFensterRegistrieren();
    // The dialog itself, not a stand-in: its field takes the digit.
    Fensterverwaltung::Registrieren(QStringLiteral("frmMonatJahrBetrieb"), [] { return new frmMonatJahrBetrieb; });
    basStart::HauptfensterAnpassen();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow());
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers umschalter;
        const char* fenster;
    } faelle[] = {
        {Qt::Key_F9, Qt::NoModifier, "frmMonatJahrBetrieb"},
        {Qt::Key_F2, Qt::NoModifier, "frmStammdaten"},
        {Qt::Key_F3, Qt::NoModifier, "frmAbrechnung"},
        {Qt::Key_O, Qt::ControlModifier, "frmOrdner"},
        {Qt::Key_F, Qt::ControlModifier, "frmFirmenstammdaten"},
        {Qt::Key_H, Qt::ControlModifier, "frmLohnarten"},
        {Qt::Key_Z, Qt::ControlModifier, "frmZeiten"},
        {Qt::Key_L, Qt::ControlModifier, "frmLohnkonto"},
        {Qt::Key_R, Qt::ControlModifier, "frmArbeitsbescheinigungen"},
        {Qt::Key_I, Qt::ControlModifier, "frmListen"},
        {Qt::Key_U, Qt::ControlModifier, "frmÜberweisung"},
        {Qt::Key_S, Qt::ControlModifier, "frmFinanzamt"},
        {Qt::Key_B, Qt::ControlModifier, "frmBeitragsnachweis"},
        {Qt::Key_G, Qt::ControlModifier, "frmGewerkschaftBRU"},
    };
    for (const Fall& fall : faelle) {
        const QString fenster = QString::fromUtf8(fall.fenster);
        // Unloading first makes sure that the window found afterwards was loaded by this key, and
        // keeps the number of loaded windows below the limit. The focus returns to the main window
        // because a child may have held it.
        Fensterverwaltung::AlleEntladen();
        f->setFocus();
        QTest::keyClick(f, fall.taste, fall.umschalter);
        EXPECT_NE(Fensterverwaltung::Geladen(fenster), nullptr) << fall.fenster;
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();

    // Also while a child window has the focus.
    Fensterverwaltung::AlleEntladen();
    QWidget* notizen = Fensterverwaltung::Zeigen(QStringLiteral("frmNotizen"));
    ASSERT_NE(notizen, nullptr);
    notizen->setFocus();
    // The key is sent to the child, not to the main window, and has to reach the menu all the
    // same.
    QTest::keyClick(notizen, Qt::Key_F2);
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten")), nullptr);

    // While a window keeps the user away from the five menus, their keys do nothing either.
    Fensterverwaltung::AlleEntladen();
    // 0 blocks the menus and -1 frees them again. Nothing is unloaded inside the following loop:
    // as long as the block holds, no key loads a window.
    int16_t aus = 0;
    basStart::MenuesFreigeben(aus);
    for (const Fall& fall : faelle) {
        if (QString::fromUtf8(fall.fenster) == QLatin1String("frmOrdner"))
            continue;  // "&Ablage" stays usable
        QTest::keyClick(f, fall.taste, fall.umschalter);
        EXPECT_EQ(Fensterverwaltung::Geladen(QString::fromUtf8(fall.fenster)), nullptr) << fall.fenster;
    }
    int16_t an = -1;
    basStart::MenuesFreigeben(an);
    // Shows that the block was lifted and that the keys were not merely lost for good.
    QTest::keyClick(f, Qt::Key_F9);
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), nullptr);
}

// The menu's keys act from inside a field as from anywhere else: a text box's own editing key
// (Ctrl+Z its undo, Ctrl+U its line deletion) never takes a menu key, whatever the field holds.
TEST_F(frmInhaltTest, MenuetastenWirkenAusEinemFeld)
{
    frmInhalt* f = oeffnen();
    alleFensterRegistrieren();
    // A window of fields not opened by any entry: an input field and a standard text box.
    Fensterverwaltung::Registrieren(QStringLiteral("frmFelder"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmFelder"));
        // The input field wraps an editor of its own, reached through Text1(), while the second
        // box is a plain Qt line edit. Both bring editing keys that could take a menu key first.
        auto* feld = new OrvTextBox(w);
        feld->setObjectName(QStringLiteral("txtBetrag"));
        feld->setGeometry(10, 10, 150, 24);
        auto* zeile = new QLineEdit(w);
        zeile->setObjectName(QStringLiteral("txtZeile"));
        zeile->setGeometry(10, 40, 150, 24);
        w->resize(200, 100);
        return w;
    });
    basStart::HauptfensterAnpassen();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    ASSERT_TRUE(f->isActiveWindow());

    // Every key of the menus, from the tables.
    struct Taste {
        QKeySequence folge;
        QString fenster;
    };
    std::vector<Taste> tasten;
    // Entries without a key or without a window are passed over. Where an entry lists several
    // windows, the first is expected to open.
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
        if (!e.kurztaste.isEmpty() && !e.fenster.isEmpty())
            tasten.push_back({QKeySequence(e.kurztaste), e.fenster.split(u'|').front()});
    // Guards the loop: with an empty or shortened table it would check little or nothing and still
    // pass.
    ASSERT_GE(tasten.size(), 14u);
    for (const Taste& t : tasten) {
        // Three states are tried for each key: the input field with an amount it accepts, the same
        // field with text it refuses, and the plain line edit.
        for (const char* art : {"Eingabefeld", "Eingabefeld mit Verweigerung", "Textfeld"}) {
            SCOPED_TRACE(t.folge.toString().toStdString() + " / " + art);
            Fensterverwaltung::AlleEntladen();
            QWidget* felder = Fensterverwaltung::Zeigen(QStringLiteral("frmFelder"));
            ASSERT_NE(felder, nullptr);
            QApplication::processEvents();
            QLineEdit* ziel = QString::fromLatin1(art) == QLatin1String("Textfeld")
                                  ? felder->findChild<QLineEdit*>(QStringLiteral("txtZeile"))
                                  : felder->findChild<OrvTextBox*>(QStringLiteral("txtBetrag"))->Text1();
            // The focus is set and then verified, because a key sent to a field without focus
            // would not show whether the field or the menu wins.
            ziel->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), ziel);
            // "3O" ends in the letter O, not in a zero: not a number, so the field refuses it.
            // "30" is the valid counterpart.
            QTest::keyClicks(ziel, QString::fromLatin1(art).contains(QLatin1String("Verweigerung")) ? QStringLiteral("3O") : QStringLiteral("30"));
            // Read after typing. If the field's own undo or line deletion ran on the menu key, the
            // text would differ from this one.
            const QString vorher = ziel->text();
            // The menu keys consist of a single stroke, so the first combination of the sequence
            // is the whole shortcut.
            const QKeyCombination k = t.folge[0];
            QTest::keyClick(ziel, k.key(), k.keyboardModifiers());
            QApplication::processEvents();
            if (t.fenster == QLatin1String("frmOrdner")) {
                // Another folder is opened only with every window closed: the menu's entry ran and
                // says so, and the field kept its text.
                EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Bitte schließen Sie zuerst die geöffneten Formen!")));
                EXPECT_EQ(ziel->text(), vorher) << "the field's own key did not run";
                // Clearing keeps this expected message out of the check for silence at the end,
                // and lets the next state prove that it brings its own message.
                m_meldungen->leeren();
                continue;
            }
            EXPECT_NE(Fensterverwaltung::Geladen(t.fenster), nullptr) << t.fenster.toStdString();
            // The editor belongs to this window. If the opened entry has unloaded it, the pointer
            // is no longer valid, so the text is compared only while the window is still loaded.
            if (Fensterverwaltung::Geladen(QStringLiteral("frmFelder"))) {
                EXPECT_EQ(ziel->text(), vorher) << "the field's own key did not run";
            }
        }
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// Ctrl+Z in F9's "Monat" opens "Zeiten, Lohnarten und Ansprüche", with a month the field takes and
// with one it refuses; the month stays as typed.
TEST_F(frmInhaltTest, StrgZImMonatOeffnetDieZeiten)
{
    frmInhalt* f = oeffnen();
    alleFensterRegistrieren();
    Fensterverwaltung::Registrieren(QStringLiteral("frmMonatJahrBetrieb"), [] { return new frmMonatJahrBetrieb; });
    basStart::HauptfensterAnpassen();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    // 7 is a month the field accepts, 13 one it refuses. A refused value must neither hold up the
    // menu key nor be undone by Ctrl+Z.
    for (const char* monat : {"7", "13"}) {
        SCOPED_TRACE(monat);
        Fensterverwaltung::AlleEntladen();
        f->setFocus();
        QTest::keyClick(f, Qt::Key_F9);
        QApplication::processEvents();
        QWidget* dialog = Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb"));
        ASSERT_NE(dialog, nullptr);
        auto* feld = dialog->findChild<OrvTextBox*>(QStringLiteral("txtMonat"));
        // The cursor has to be in the month field right after F9, without a click; the digits are
        // then typed there.
        ASSERT_EQ(QApplication::focusWidget(), feld->Text1());
        QTest::keyClicks(feld->Text1(), QString::fromLatin1(monat));
        QTest::keyClick(feld->Text1(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmZeiten")), nullptr);
        // Compares what the field displays, so that the refused 13 is seen as typed too.
        EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromLatin1(monat));
    }
    // The dialog is unloaded before the messages are checked, so closing it with the refused month
    // 13 still in the field must be silent as well.
    Fensterverwaltung::AlleEntladen();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// F9 opens the month, year and firm dialog with the cursor in "Monat": the digit typed next is the
// month.
TEST_F(frmInhaltTest, F9OeffnetDenDialogMitDerEingabeImMonat)
{
    frmInhalt* f = oeffnen();
    alleFensterRegistrieren();
    // The dialog itself, not a stand-in: its field takes the digit.
    Fensterverwaltung::Registrieren(QStringLiteral("frmMonatJahrBetrieb"), [] { return new frmMonatJahrBetrieb; });
    basStart::HauptfensterAnpassen();
    // Qt assigns keyboard focus only within an active window, so the window is activated before
    // the key is sent.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    f->setFocus();
    QTest::keyClick(f, Qt::Key_F9);
    QApplication::processEvents();
    QWidget* dialog = Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb"));
    ASSERT_NE(dialog, nullptr);
    auto* monat = dialog->findChild<OrvTextBox*>(QStringLiteral("txtMonat"));
    ASSERT_NE(monat, nullptr);
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus, monat->Text1()) << fokus->objectName().toStdString();
    // The digit goes to whatever widget has the focus, not to the month field by name. It is the
    // path a real key stroke takes.
    QTest::keyClick(fokus, Qt::Key_7);
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("7"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// The program's end asks each window as its own close box does: the firm window with a field that
// does not take its text and a changed phone number asks; "Nein" keeps the program and the window
// with the phone number as typed, "Ja" ends the program and stores nothing.
TEST_F(frmInhaltTest, EndeFragtJedesFensterWieSeinSchliessfeld)
{
    frmInhalt* f = hauptfensterOeffnen(true);
    basStart::HauptfensterAnpassen();
    // Reads the phone number over a connection of its own, so the value is the stored one and not
    // what the open window holds.
    const auto gespeichert = [] {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Telefon\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toString();
    };
    const QString vorher = gespeichert();
    // This pointer turns null when the window is destroyed. Checking it after "Nein" therefore
    // proves that the same window survived, not that a new one took its place.
    QPointer<QWidget> firma = Fensterverwaltung::Zeigen(QStringLiteral("frmFirmenstammdaten"));
    ASSERT_TRUE(firma);
    QApplication::processEvents();
    auto* reiter = firma->findChild<QTabWidget*>(QStringLiteral("tabFStamm"));
    auto* telefon = firma->findChild<OrvTextBox*>(QStringLiteral("txtTelefon"));
    auto* bru = firma->findChild<OrvTextBox*>(QStringLiteral("txtBRU"));
    ASSERT_TRUE(reiter && telefon && bru);
    // The phone number is on the first tab and the second field on the third. Each tab is brought
    // to the front first, since a field on a hidden page cannot take the focus.
    reiter->setCurrentIndex(0);
    telefon->Text1()->setFocus();
    telefon->Text1()->selectAll();
    QTest::keyClicks(telefon->Text1(), QStringLiteral("01 999"));
    reiter->setCurrentIndex(2);
    bru->Text1()->setFocus();
    bru->Text1()->selectAll();
    // This is the text the field does not take. The focus stays in it, so the attempt to close
    // meets an unfinished input as well as an unsaved change.
    QTest::keyClicks(bru->Text1(), QStringLiteral("1000"));
    QApplication::processEvents();
    m_meldungen->leeren();

    // "Nein" keeps the window with the focus at the field its question named.
    m_meldungen->antworte(vb::vbNo);
    // The answer was placed beforehand because the question is asked inside close(), which returns
    // only after it is answered. A false result means that the closing was called off.
    EXPECT_FALSE(f->close());
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    // The mark for a running end must be withdrawn after the refusal; the program goes on as
    // before.
    EXPECT_FALSE(f->Endet());
    ASSERT_TRUE(firma);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), firma.data());
    // The refused text and the unsaved change lead to one question together, not to two in a row.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().endsWith(QStringLiteral("Wollen Sie die Firmenstammdaten schließen, ohne zu speichern?")));
    EXPECT_TRUE(m_meldungen->texte().front().contains(QStringLiteral("'Betrag'")));
    EXPECT_EQ(QApplication::focusWidget(), bru->Text1());
    EXPECT_EQ(bru->Text1()->angezeigterText(), QStringLiteral("1000"));
    EXPECT_EQ(telefon->Text1()->angezeigterText(), QStringLiteral("01 999"));
    EXPECT_EQ(gespeichert(), vorher);
    m_meldungen->leeren();

    m_meldungen->antworte(vb::vbYes);
    // With "Ja" the same state is given up: the window closes after one further question, and the
    // database still has the number read at the start.
    EXPECT_TRUE(f->close());
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(gespeichert(), vorher);
    m_meldungen->leeren();
}

TEST_F(frmInhaltTest, MenueSchliessfeldUndAltF4BeendenGleich)
{
    registrieren(QStringLiteral("frmNotizen"));
    // Three ways to end the program that must have the same result: the window hidden, the child
    // unloaded and the station number given back.
    enum class Weg { Menue, Schliessfeld, AltF4 };
    for (Weg weg : {Weg::Menue, Weg::Schliessfeld, Weg::AltF4}) {
        SCOPED_TRACE(int(weg));
        // Each round has to log in again: an activation while somebody is logged in does nothing,
        // and the folder would not be opened.
        gAngemeldet = 0;
        frmInhalt* f = oeffnen();
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        ASSERT_NE(Fensterverwaltung::Zeigen(QStringLiteral("frmNotizen")), nullptr);
        ASSERT_NE(gStationsplatz, 0);
        switch (weg) {
        case Weg::Menue: aktion(QStringLiteral("mnuAblage(6)"))->trigger(); break;
        case Weg::Schliessfeld: f->close(); break;
        case Weg::AltF4:
            // Showing the notes may have moved the focus into them; Alt+F4 is meant for the main
            // window here.
            f->setFocus();
            QTest::keyClick(f, Qt::Key_F4, Qt::AltModifier);
            break;
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmNotizen")), nullptr);
        EXPECT_EQ(gStationsplatz, 0);
        // Closes the instance of this round so that the next one starts with a newly opened main
        // window.
        frmInhalt::schliessen();
    }
}

TEST_F(frmInhaltTest, HintergrundbildBehaeltDieHoeheDerErstenZeichnung)
{
    frmInhalt* f = oeffnen();
    const int hoehe = f->BildHoehe();
    // The height is kept in twips, 15 to a pixel: a viewport 400 pixels high gives 6000. The next
    // check makes sure that the texts are drawn, which needs more than 5000.
    EXPECT_EQ(hoehe, f->Bereich()->viewport()->height() * 15);
    EXPECT_GT(hoehe, 5000);
    const QPixmap bild = f->Bereich()->background().texture();
    EXPECT_GE(bild.width(), f->Bereich()->viewport()->width());
    // A pixel right of the centred picture and below the texts keeps the window colour.
    EXPECT_EQ(bild.toImage().pixelColor(2, bild.height() - 2), QColor(0xE0, 0xE0, 0xE0));

    // After the first drawing the height stays fixed, while the picture must go on covering the
    // full width of the enlarged area.
    f->resize(f->width() + 200, f->height() + 150);
    QApplication::processEvents();
    EXPECT_EQ(f->BildHoehe(), hoehe);
    EXPECT_GE(f->Bereich()->background().texture().width(), f->Bereich()->viewport()->width());

    // The menu "&Sonstiges" keeps its state through the redraw.
    QAction* sonstiges = aktion(QStringLiteral("mnuMain(5)"));
    const bool vorher = sonstiges->isEnabled();
    f->Hintergrundbild();
    EXPECT_EQ(sonstiges->isEnabled(), vorher);
}

TEST_F(frmInhaltTest, MinimiertesFensterZeichnetNichts)
{
    // Created directly, without opening a folder, so no drawing has taken place before the window
    // is minimised. The test owns the object and deletes it at the end.
    auto* f = new frmInhalt;
    f->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(f->isMinimized());
    f->Hintergrundbild();
    // 0 means that nothing has been drawn yet. The brush is then the bare window colour without a
    // texture.
    EXPECT_EQ(f->BildHoehe(), 0);
    EXPECT_EQ(f->Bereich()->background(), QBrush(QColor(0xE0, 0xE0, 0xE0)));
    // Only the menu bar is repainted: "&Sonstiges" is switched twice and stays as it was.
    EXPECT_TRUE(f->Eintrag(QStringLiteral("mnuMain"), 5)->isEnabled());
    f->showNormal();
    QApplication::processEvents();
    // Restoring the window triggers the first drawing by itself; no further call is made here.
    EXPECT_GT(f->BildHoehe(), 0);
    delete f;
}

TEST_F(frmInhaltTest, NachDemMinimierenWirdNeuGezeichnet)
{
    frmInhalt* f = oeffnen();
    QApplication::processEvents();
    // The cache key identifies the contents of a pixmap, so an unchanged key means that the
    // background was not replaced, and a new key that it was drawn again, even if both look alike.
    const qint64 vorher = f->Bereich()->background().texture().cacheKey();
    f->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(f->isMinimized());
    // Drawn while minimised: nothing changes until the window is shown again.
    f->Hintergrundbild();
    EXPECT_EQ(f->Bereich()->background().texture().cacheKey(), vorher);
    f->showNormal();
    QApplication::processEvents();
    EXPECT_NE(f->Bereich()->background().texture().cacheKey(), vorher);
}

TEST_F(frmInhaltTest, UnsichtbaresFensterZeichnetNichts)
{
    auto* f = new frmInhalt;
    // The window was never shown, so even a direct call must leave the background alone.
    f->Hintergrundbild();
    EXPECT_EQ(f->BildHoehe(), 0);
    EXPECT_EQ(f->Bereich()->background(), QBrush(QColor(0xE0, 0xE0, 0xE0)));
    delete f;
    // The destructor has to withdraw the main area from the window management, which would
    // otherwise keep a pointer to a deleted object.
    EXPECT_EQ(Fensterverwaltung::Hauptbereich(), nullptr);
}

// ---- The texts of the background picture

class HintergrundtexteTest : public orvtest::OrvTest {
protected:
    // Puts the globals into the state of an opened folder without opening one. Prefix "LohnE" and
    // folder 7 give the file name LohnE7.mdb, and the empty drive entries leave out the line about
    // free space.
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        gOrdner = 7;
        gDateipraefix = QStringLiteral("LohnE");
        gBetrieb = 2;
        gFirmenname[2] = QStringLiteral("Tischlerei Holz");
        // Place 21 holds the name for all firms together, which is shown when the firm number is
        // 0.
        gFirmenname[21] = QStringLiteral("Holz Gesamt");
        gBenutzer = 3;
        gBenutzerName[3] = QStringLiteral("Maier");
        gLaufwerke = {QString(), QString()};
        gFestplatteFreiMB = 0;
    }

    static QStringList texte(const std::vector<Hintergrundzeile>& zeilen)
    {
        QStringList t;
        for (const Hintergrundzeile& z : zeilen)
            t << z.text;
        return t;
    }
};

TEST_F(HintergrundtexteTest, ZeilenMitPositionenUndGroessen)
{
    // Width and height are in twips. The title line has a fixed place on the left; the other lines
    // form a block 5800 from the right edge, here at x = 9200.
    const auto zeilen = Hintergrundtexte(15000, 9000, 195);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(texte(zeilen), QStringList({QStringLiteral("Jahr: 2010"),
                                          QStringLiteral("Datenbank:  ") + arbeitsverzeichnis() + QStringLiteral("LohnE7.mdb"),
                                          QStringLiteral("Name:            Tischlerei Holz"),
                                          QStringLiteral("Benutzer:      3, Maier")}));
    EXPECT_EQ(zeilen[0].x, 300);
    EXPECT_EQ(zeilen[0].y, 440);
    EXPECT_EQ(zeilen[0].groesse, 18);
    // The lines of the right block are not evenly spaced: the second is 200 below the first, the
    // third 500 below it.
    const int ys[] = {585, 785, 1085};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(zeilen[size_t(i)].x, 15000 - 5800) << i;
        EXPECT_EQ(zeilen[size_t(i)].y, ys[i - 1]) << i;
        EXPECT_EQ(zeilen[size_t(i)].groesse, 9) << i;
        EXPECT_EQ(zeilen[size_t(i)].farbe, QColor(0x80, 0x00, 0x80)) << i;
    }
}

TEST_F(HintergrundtexteTest, RechterBlockFolgtDerBreite)
{
    // The block moves with the width, to 3200, 9200 and 18200, while the title stays at 300.
    for (int breite : {9000, 15000, 24000}) {
        const auto zeilen = Hintergrundtexte(breite, 6000, 200);
        ASSERT_EQ(zeilen.size(), 4u);
        for (size_t i = 1; i < zeilen.size(); ++i)
            EXPECT_EQ(zeilen[i].x, breite - 5800) << breite;
        EXPECT_EQ(zeilen[0].x, 300);
    }
}

TEST_F(HintergrundtexteTest, LangerPfadRuecktDenBlockNachLinks)
{
    // A block that fits keeps its column; a wider line moves the whole block left, never past 0.
    const auto breite = [](int breitest) {
        // Replaces the measuring of the font by fixed widths, so the result does not depend on the
        // fonts installed. The database line gets the width under test and the others 1000. The
        // width is captured by value because the returned function outlives this call.
        return [breitest](const QString& text, int) { return text.startsWith(QLatin1String("Datenbank")) ? breitest : 1000; };
    };
    struct Fall {
        int breitest;
        int x;
    } faelle[] = {{5000, 15000 - 5800}, {5650, 15000 - 5800}, {8000, 15000 - 8000 - 150}, {20000, 0}};
    // With a margin of 150, a width of 5650 just fills the 5800 and does not move the block. 8000
    // puts it at 15000 - 8000 - 150 = 6850. 20000 would give -5150 and is held at 0.
    for (const Fall& f : faelle) {
        const auto zeilen = Hintergrundtexte(15000, 9000, 195, breite(f.breitest));
        ASSERT_EQ(zeilen.size(), 4u);
        EXPECT_EQ(zeilen[0].x, 300) << f.breitest;
        for (size_t i = 1; i < zeilen.size(); ++i)
            EXPECT_EQ(zeilen[i].x, f.x) << f.breitest;
    }
}

TEST_F(HintergrundtexteTest, KeineTexteBisFuenftausendTwips)
{
    // The limit itself still counts as too low: 5000 gives no lines, 5001 gives all four.
    EXPECT_TRUE(Hintergrundtexte(15000, 5000, 195).empty());
    EXPECT_TRUE(Hintergrundtexte(15000, 300, 195).empty());
    EXPECT_EQ(Hintergrundtexte(15000, 5001, 195).size(), 4u);
}

// A folder database that is not open is never named: not after a start that opened none (no file
// prefix yet), not after an opening a restore's record refused.
TEST_F(HintergrundtexteTest, EineNichtGeoeffneteDatenbankWirdNichtGenannt)
{
    const QString nicht = QStringLiteral("Datenbank:  nicht geöffnet");
    // Without a file prefix no database name can be formed, so the line says that none is open.
    gDateipraefix.clear();
    EXPECT_EQ(texte(Hintergrundtexte(15000, 9000, 195))[1], nicht);

    gArbeitsverzeichnis = arbeitsverzeichnis();
    Pfade::Eigenverzeichnis eigen(pfad(QStringLiteral("Rueckholen-XXXXXX")));
    ASSERT_TRUE(eigen.gueltig());
    {
        // The inner block closes the file, so its contents are written out before the record is
        // made that refers to it.
        QFile neu(eigen.durchGriff(QStringLiteral("LohnE7.mdb")));
        ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
        neu.write("zurückgeholt");
    }
    // Held by its restore, which runs: the opening refuses the folder.
    Pfade::Ersetzungsvermerk vermerk(eigen, arbeitsverzeichnis(), QStringLiteral("Die Rücksicherung"), QStringLiteral("Ordner 7"),
                                     {{QStringLiteral("LohnE7.mdb"), QStringLiteral("LohnE7.mdb")}});
    ASSERT_TRUE(vermerk.gueltig());
    EXPECT_THROW(basOrdnerOeffnen::OrdnerDatenbankOeffnen(), std::exception);
    ASSERT_TRUE(basOrdnerOeffnen::OrdnerGesperrt());
    // The prefix is set although the opening was refused. A filled prefix is therefore no proof of
    // an open database, and the text has to take the lock into account as well.
    EXPECT_EQ(gDateipraefix, QStringLiteral("LohnE"));
    EXPECT_EQ(texte(Hintergrundtexte(15000, 9000, 195))[1], nicht);
}

TEST_F(HintergrundtexteTest, GesamtbetriebZeigtDenNamenDerNummerEinundzwanzig)
{
    // There is no firm 0 with a name of its own; the name comes from place 21, not from place 0.
    gBetrieb = 0;
    EXPECT_EQ(Hintergrundtexte(15000, 9000, 195)[2].text, QStringLiteral("Name:            Holz Gesamt"));
}

TEST_F(HintergrundtexteTest, KopieDerLohnverrechnung)
{
    // The copy changes two lines: the first gives a warning in place of the year, and the path
    // leads into the subdirectory "Kopien".
    gInKopie = true;
    const auto zeilen = Hintergrundtexte(15000, 9000, 195);
    EXPECT_EQ(zeilen[0].text, QStringLiteral("Kopie der Lohnverrechnung!"));
    EXPECT_EQ(zeilen[1].text, QStringLiteral("Datenbank:  ") + arbeitsverzeichnis() + QStringLiteral("Kopien/LohnE7.mdb"));
}

TEST_F(HintergrundtexteTest, FreierSpeicherNurMitErmitteltemLaufwerk)
{
    gFestplatteFreiMB = 12345;
    // The amount alone is not enough. As long as the drive entry is empty, the number is not
    // attributed to any disk and the line is left out.
    EXPECT_EQ(Hintergrundtexte(15000, 9000, 195).size(), 4u);
    gLaufwerke[1] = QStringLiteral("C+");
    const auto zeilen = Hintergrundtexte(15000, 9000, 195);
    ASSERT_EQ(zeilen.size(), 5u);
    EXPECT_EQ(zeilen[4].text, QStringLiteral("Freier Festplattenspeicher: 12345 MB"));
    // The extra line joins the right block: x is 15000 - 5800 and y is 700 below the first line of
    // the block.
    EXPECT_EQ(zeilen[4].x, 9200);
    EXPECT_EQ(zeilen[4].y, 585 + 700);
}

TEST_F(HintergrundtexteTest, BildMittigUndNachAufloesungSkaliert)
{
    // The natural size of the picture is given in hundredths of a millimetre and scaled by 0.6 at
    // high resolution and 0.5 otherwise; the fraction is cut off.
    const QSize himetric = GespeichertesBildHimetric();
    struct Fall {
        int16_t aufloesung;
        double faktor;
    } faelle[] = {{-1, 0.6}, {0, 0.5}};
    for (const Fall& fall : faelle) {
        gHoheAufloesung = fall.aufloesung;
        const QRect r = BildRechteck(16000, 9000);
        EXPECT_EQ(r.width(), int(himetric.width() * fall.faktor));
        EXPECT_EQ(r.height(), int(himetric.height() * fall.faktor));
        // Half the surface less half the picture. The halving is done in whole numbers: a width of
        // 5001 would give 8000 - 2500 = 5500.
        EXPECT_EQ(r.x(), 8000 - r.width() / 2);
        EXPECT_EQ(r.y(), 4500 - r.height() / 2);
    }
    // The picture is drawn also when the surface is too low for the texts.
    gHoheAufloesung = 0;
    // 15000 by 4500 twips are 1000 by 300 pixels. The height is below the limit for texts, so a
    // pixel in the middle that differs from the background can only come from the picture, while
    // the corner keeps the window colour.
    const QImage flach = HintergrundZeichnen(15000, 4500).toImage();
    EXPECT_EQ(flach.size(), QSize(1000, 300));
    EXPECT_NE(flach.pixelColor(500, 150), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(flach.pixelColor(5, 5), QColor(0xE0, 0xE0, 0xE0));
}
