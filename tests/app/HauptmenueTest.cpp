// The main window's menus and toolbar without the window: the states the caption and rights rules
// give the entries, and the handlers with their gates, against plain stand-in windows.
#include "Namensfalle.h"
#include "OrvTest.h"
#include "StartTestbasis.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/Ordnersperre.h"
#include "Grundlagen/Stationsdateien.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "socialinsurance/Fenster/frmKrankenkasse.h"
#include "app/basStart.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <set>
#include <sys/stat.h>

namespace {

using Hauptmenue::Zustand;

// Compared as a whole with the handler's message, so one changed letter, comma or blank fails the
// tests. The two adjacent literals join into one string at compile time; the blank between the
// sentences' halves stands at the end of the first.
const QString kZuViele = QStringLiteral("Sie müssen zuerst Formen schließen, ehe ich Ihnen neue öffnen kann. Zu viele offene "
                                        "Formen führen zur Überlastung des internen Speichers!");
// Goes with vbExclamation. The update entry under mnuHilfe refuses with a sentence and an icon of
// its own, so its test spells that text out instead of using this constant.
const QString kZuerstSchliessen = QStringLiteral("Bitte schließen Sie zuerst die geöffneten Formen!");

// Each test calls the menu functions directly and reads the effect from three places: the windows
// loaded in Fensterverwaltung, the messages collected in m_meldungen, and the calls recorded by
// the hooks. Inputs are the global context variables, which grundstellung() puts into a known
// state; a test then changes just the ones its rule depends on.
class HauptmenueTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        orvtest::OrvTest::SetUp();
        grundstellung();
        // Every window the menus open, as a plain stand-in that remembers its open mode.
        std::set<QString> namen{QStringLiteral("frmAbrechnung"), QStringLiteral("frmAbrechnung_Bis_06_2008")};
        // The set keeps one registration per name although several entries share a window, such as
        // frmOrdner or frmGemeinde. The two payroll windows are put in by hand because the period
        // decides between them, so the table alone need not name both.
        for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
            if (!e.fenster.isEmpty())
                namen.insert(e.fenster);
        for (const QString& name : namen)
            Fensterverwaltung::Registrieren(name, [name] {
                // The factory runs when the window is created, so "modus" holds gOeffnungsmodus as
                // it was at that moment. A window that is already loaded keeps its old value; a
                // test that wants to see a new mode must unload the window first. The name is
                // captured by value because the factory outlives the loop and the set.
                auto* w = new QWidget;
                w->setObjectName(name);
                w->setProperty("modus", gOeffnungsmodus);
                return w;
            });
        // The hooks stand in the order state, background, end of program. Each state is copied
        // into m_angewandt, so a test can compare several in the order they were applied. The
        // lambdas hold the fixture's address and must be withdrawn before it goes.
        Hauptmenue::HakenSetzen({[this](const Zustand& z) { m_angewandt.push_back(z); }, [this] { ++m_hintergrund; },
                                 [this] { ++m_beendet; }});
    }

    // A logged-in user without restrictions in March 2010 with a printer, whole enterprise.
    void grundstellung()
    {
        // The reset comes first; run later, it would take back the values assigned below. Tests
        // with a table call the whole function again for each row, so nothing a row changed in
        // these variables reaches the next one.
        KontextZuruecksetzen();
        gArbeitsverzeichnis = arbeitsverzeichnis();
        // Windows are unloaded before the messages are emptied, so a message raised while
        // unloading does not count against the next case either.
        Fensterverwaltung::AlleEntladen();
        m_meldungen->leeren();
        gAngemeldet = 1;
        gBenutzer = 1;
        gBenutzerName[1] = QStringLiteral("Huber");
        // One character per right, counted from 1 at the left; a '1' bars it. "0000010000" bars
        // right 6, and ten zeros bar none. The index is the user number, so the string takes
        // effect through gBenutzer.
        gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
        gOrdner = 1;
        // 0 selects the whole enterprise. The title then takes its name from gFirmenname[21],
        // while gBetrieb = 1 takes gFirmenname[1]; both names are set below and differ, so a test
        // can tell which was used.
        gBetrieb = 0;
        gAbrechnungsmonat = 3;
        gAbrechnungsjahr = 2010;
        gProgrammjahr = 2010;
        gProgrammversion = QStringLiteral("2010.3.1");
        gDruckername = QStringLiteral("Laserdrucker");
        // The flags in this context are Basic truth values: -1 is true and 0 is false.
        gHoheAufloesung = -1;
        gFirmenname[1] = QStringLiteral("Tischlerei Berger");
        gFirmenname[21] = QStringLiteral("Berger Gruppe");
    }

    void TearDown() override
    {
        // The hooks captured this fixture's address; left in place, a later state change or
        // program end would call into a destroyed object.
        Hauptmenue::HakenSetzen({});
        Fensterverwaltung::Zuruecksetzen();
        // The area belongs to the fixture and is destroyed after this method, so the window
        // management has to let go of its address here.
        Fensterverwaltung::HauptbereichSetzen(nullptr);
        orvtest::OrvTest::TearDown();
    }

    // True for a loaded window, whether or not it is visible. Tests that care about showing ask
    // isVisible() as well.
    static bool offen(const QString& name) { return Fensterverwaltung::Geladen(name) != nullptr; }
    static int modus(const QString& name)
    {
        // -1 means the window is not loaded, which no expected mode equals. A loaded widget
        // without the property would read as 0, because an invalid QVariant converts to 0; so the
        // result is meaningful for windows created by a factory that sets "modus".
        QWidget* w = Fensterverwaltung::Geladen(name);
        return w ? w->property("modus").toInt() : -1;
    }
    // The windows loaded now (names), for comparing before and after.
    static QStringList offeneFenster()
    {
        // The list follows the order of the menu table and not the order of opening, so expected
        // lists must be written in table order. Windows outside the table, such as frmAnderes1, do
        // not appear.
        QStringList l;
        for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
            if (!e.fenster.isEmpty() && offen(e.fenster) && !l.contains(e.fenster))
                l << e.fenster;
        // These two are appended after the table's windows without a check for duplicates. If a
        // table entry named one of them, the open window would be listed twice and the exact
        // comparisons would fail.
        for (const char* n : {"frmAbrechnung", "frmAbrechnung_Bis_06_2008"})
            if (offen(QString::fromUtf8(n)))
                l << QString::fromUtf8(n);
        return l;
    }
    // Opens n other windows in a main-window area (so the count is n + 2).
    void hauptfensterMitFenstern(int n)
    {
        // The area must be known to the window management before the windows are shown, since the
        // count tested here includes what the area brings with it. It lives in a member so that it
        // outlasts this helper and stays valid for the rest of the test.
        m_bereich = std::make_unique<QMdiArea>();
        Fensterverwaltung::HauptbereichSetzen(m_bereich.get());
        for (int i = 1; i <= n; ++i) {
            const QString name = QStringLiteral("frmAnderes%1").arg(i);
            Fensterverwaltung::Registrieren(name, [] { return new QWidget; });
            Fensterverwaltung::Zeigen(name);
        }
        // The area alone accounts for 2: n = 5 gives 7 loaded windows, n = 0 gives 2. Without an
        // area the count starts at 0. A failed ASSERT leaves just this helper, not the calling
        // test.
        ASSERT_EQ(Fensterverwaltung::AnzahlGeladen(), n + 2);
    }
    // Looks at the newest message alone. Where a test must also show that there was just one, it
    // compares the whole list from texte() as well.
    void letzteMeldung(const QString& text, int icon)
    {
        // Must stop here when there is no message, because back() on an empty container is
        // undefined.
        ASSERT_FALSE(m_meldungen->meldungen().empty()) << "keine Meldung";
        EXPECT_EQ(m_meldungen->meldungen().back().text, text);
        EXPECT_EQ(m_meldungen->meldungen().back().icon(), icon);
    }

    std::unique_ptr<QMdiArea> m_bereich;
    // One element for each call of the state hook, oldest first. The next call may move the
    // elements, so a reference into it must not be used after another state has been applied.
    std::vector<Zustand> m_angewandt;
    int m_hintergrund = 0;
    // Counted and not just flagged, so that a test can demand exactly one more end of the program,
    // or none.
    int m_beendet = 0;
};

// ---- The tables

TEST_F(HauptmenueTest, EintraegeStehenAnDenIndizesDerRegeln)
{
    // The literals are UTF-8 because of the umlauts and the ß in field names such as
    // mnuMonatsabschluß; every use therefore goes through QString::fromUtf8.
    struct Erwartet {
        const char* feld;
        int index;
        const char* beschriftung;
        const char* kurztaste;
    };
    // A sample of the places the rules address by number. If an entry moved, a rule for mnuLaufend
    // 13 would silently act on its neighbour; the caption at each index shows that the numbering
    // still fits.
    const Erwartet faelle[] = {
        {"mnuMain", 3, "&Monatsabschluss", ""},
        {"mnuAblage", 1, "Ordner, Drucker, Daten rückholen", "Ctrl+O"},
        {"mnuAblage", 5, "Daten e&xtern sichern", ""},
        {"mnuAblage", 6, "Orv-&Lohn beenden     Alt/F4", ""},
        {"mnuArbeitsverzeichnis", 5, "Arbeitsverzeichnis6", ""},
        {"mnuNeubeginn", 0, "&Firmenstammdaten eingeben", "Ctrl+F"},
        {"mnuNeubeginn", 2, "&Lohnarten, Lohnartenschlüssel", "Ctrl+H"},
        {"mnuNeubeginn", 3, "&Kopie der Lohnverrechnung", ""},
        {"mnuNeubeginn", 4, "&Arbeitsstätten", ""},
        {"mnuLaufend", 0, "&Abrechnungsmonat, Jahr, Betrieb", "F9"},
        {"mnuLaufend", 1, "&Stammdaten", "F2"},
        {"mnuLaufend", 2, "&Lohnabrechnungen", "F3"},
        {"mnuLaufend", 11, "Die&nstnehmerlisten / Datenausgabe", "Ctrl+I"},
        {"mnuLaufend", 13, "Sch&werarbeitszeiträume erfassen", ""},
        {"mnuMonatsabschluß", 3, "&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)", "Ctrl+B"},
        {"mnuMonatsabschluß", 7, "&Kostenübersicht und -vorausschau", ""},
        {"mnuJahresabschluß", 5, "&Stammdaten neu organisieren", ""},
        {"mnuJahresabschluß", 7, "ALV-Auswertung", ""},
        {"mnuJahresabschluß", 8, "Sch&werarbeitsmeldungen", ""},
        {"mnuBemessungen", 1, "  \"  &Finanzamt (DB, DZ, Lohnsteuer)", ""},
        {"mnuBemessungen", 2, "  \"  &Gemeinde (Kommunalst., U-Bahn-Abgabe)", ""},
        {"mnuBemessungen", 5, "Kranken&scheine", ""},
        {"mnuHilfe", 3, "&Gesetze, Krankenkassen, Behörden, Kammern", ""},
    };
    for (const Erwartet& f : faelle) {
        const Hauptmenue::Eintrag* e = Hauptmenue::EintragSuchen(QString::fromUtf8(f.feld), f.index);
        // An ASSERT, since the next lines dereference the pointer.
        ASSERT_NE(e, nullptr) << f.feld << " " << f.index;
        EXPECT_EQ(e->beschriftung, QString::fromUtf8(f.beschriftung)) << f.feld << " " << f.index;
        EXPECT_EQ(e->kurztaste, QString::fromUtf8(f.kurztaste)) << f.feld << " " << f.index;
    }
    // The numbering has a gap here: mnuNeubeginn has entries 0, 2, 3 and 4. The search must return
    // null for 1 and not the nearest entry.
    EXPECT_EQ(Hauptmenue::EintragSuchen(QStringLiteral("mnuNeubeginn"), 1), nullptr);
    // Every shortcut belongs to one entry only.
    std::set<QString> kurztasten;
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
        if (!e.kurztaste.isEmpty()) {
            // insert().second is false when the key is already in the set, so the second entry
            // with the same shortcut fails and is named. Empty shortcuts are skipped, as many
            // entries have none.
            EXPECT_TRUE(kurztasten.insert(e.kurztaste).second) << e.kurztaste.toStdString();
        }
    // Checked with ASSERT because the loop below indexes the list. Places count from 1 and the
    // list from 0, so place 10 is element 9.
    ASSERT_EQ(Hauptmenue::Schaltflaechen().size(), 11u);
    for (int platz : {2, 4, 8, 10})
        EXPECT_TRUE(Hauptmenue::Schaltflaechen()[platz - 1].trenner);
}

// Every entry and toolbar place with its caption, shortcut or tool tip and the window it opens
// when chosen (an empty window: an action of its own or a submenu).
TEST_F(HauptmenueTest, JederEintragMitBeschriftungTasteUndFenster)
{
    // The year has a default, so a row gives it only when its entry depends on another one:
    // mnuBemessungen 5 is shown in 2005 but hidden from 2006 on, and a hidden entry opens nothing.
    struct Fall {
        const char* feld;  // "tlb" for a toolbar place
        int index;
        const char* beschriftung;  // the tool tip for a toolbar place
        const char* kurztaste;
        const char* fenster;
        int jahr = 2010;
    };
    // The captions are the fixed ones of the menu table. The computed state may replace them:
    // mnuJahresabschluß 0 reads "für 2003" here, while HauptfensterZustand() gives "für 2010" in
    // the year 2010.
    const Fall faelle[] = {
        {"mnuAblage", 0, "&Anmeldung", "", "frmOrdner"},
        {"mnuAblage", 1, "Ordner, Drucker, Daten rückholen", "Ctrl+O", "frmOrdner"},
        {"mnuAblage", 2, "Arbeitsverzeichnis wechseln", "", ""},
        {"mnuAblage", 3, "Datenverarbeiter-&Stammdaten", "", "frmDatenverarbeiter"},
        {"mnuAblage", 4, "&Bedienung sperren", "", ""},
        {"mnuAblage", 5, "Daten e&xtern sichern", "", "frmDatenSichern"},
        {"mnuAblage", 6, "Orv-&Lohn beenden     Alt/F4", "", ""},
        {"mnuNeubeginn", 0, "&Firmenstammdaten eingeben", "Ctrl+F", "frmFirmenstammdaten"},
        {"mnuNeubeginn", 2, "&Lohnarten, Lohnartenschlüssel", "Ctrl+H", "frmLohnarten"},
        {"mnuNeubeginn", 3, "&Kopie der Lohnverrechnung", "", "frmOriginalKopie"},
        {"mnuNeubeginn", 4, "&Arbeitsstätten", "", "frmArbeitsstätten"},
        {"mnuLaufend", 0, "&Abrechnungsmonat, Jahr, Betrieb", "F9", "frmMonatJahrBetrieb"},
        {"mnuLaufend", 1, "&Stammdaten", "F2", "frmStammdaten"},
        {"mnuLaufend", 2, "&Lohnabrechnungen", "F3", "frmAbrechnung"},
        {"mnuLaufend", 3, "&Zeiten, Lohnarten und Ansprüche", "Ctrl+Z", "frmZeiten"},
        {"mnuLaufend", 4, "&Krankenkassenmeldungen", "", "frmKrankenkasse"},
        {"mnuLaufend", 5, "L&ohnkonto", "Ctrl+L", "frmLohnkonto"},
        {"mnuLaufend", 6, "&Dienstzettel", "", "frmDZLohnbest"},
        {"mnuLaufend", 7, "Lohn&bestätigungen", "", "frmDZLohnbest"},
        {"mnuLaufend", 8, "Lohnzettel für &Folgedienstgeber", "", "frmLohnzettel"},
        {"mnuLaufend", 9, "A&rbeitsbescheinigungen", "Ctrl+R", "frmArbeitsbescheinigungen"},
        {"mnuLaufend", 10, "Arbeits- und &Entgeltbestätigungen", "", "frmArbeitsUndEntgeltbestätigung"},
        {"mnuLaufend", 11, "Die&nstnehmerlisten / Datenausgabe", "Ctrl+I", "frmListen"},
        {"mnuLaufend", 12, "&Mindestangaben-Anmeldung/Stammdaten", "", "frmAvisoMeldungen"},
        {"mnuLaufend", 13, "Sch&werarbeitszeiträume erfassen", "", "frmSchwerarbeitsMeldungen"},
        {"mnuMonatsabschluß", 0, "Löhne und Gehälter &überweisen", "Ctrl+U", "frmÜberweisung"},
        {"mnuMonatsabschluß", 1, "&lohnabhängige Steuern (bis 15.)", "Ctrl+S", "frmFinanzamt"},
        {"mnuMonatsabschluß", 2, "&Kommunalsteuer, UBahn-Abgabe  (bis 15.)", "", "frmGemeinde"},
        {"mnuMonatsabschluß", 3, "&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)", "Ctrl+B",
         "frmBeitragsnachweis"},
        {"mnuMonatsabschluß", 4, "Ge&werkschaftsbeiträge, BRU, Zukunftssicherung", "Ctrl+G", "frmGewerkschaftBRU"},
        {"mnuMonatsabschluß", 5, "Br&utto- und Nettolisten", "", "frmBruttoNettolisten"},
        {"mnuMonatsabschluß", 6, "L&öhne und Gehälter buchen", "", "frmBuchungsbeleg"},
        {"mnuMonatsabschluß", 7, "&Kostenübersicht und -vorausschau", "", "frmKostenRechnen"},
        {"mnuJahresabschluß", 0, "&BGN und Lohnzettel für 2003", "", "frmBGNundLohnzettel"},
        {"mnuJahresabschluß", 1, "Jahressummen", "", "frmJahressummen"},
        {"mnuJahresabschluß", 2, "Lohn&konten drucken / Daten ausgeben", "", "frmLohnkontendruck"},
        {"mnuJahresabschluß", 3, "K&ommunalsteuererklärung", "", "frmGemeinde"},
        {"mnuJahresabschluß", 4, "Dienstgeberabgabeerklärung (&U-Bahn-Steuer)", "", "frmDienstgeberabgabeerklärung"},
        {"mnuJahresabschluß", 5, "&Stammdaten neu organisieren", "", "frmStammdatenNeu"},
        {"mnuJahresabschluß", 6, "Ko&mmunalsteuererklärungen sammeln für FON", "", "frmKommunalsteuererklärungenSammeln"},
        {"mnuJahresabschluß", 7, "ALV-Auswertung", "", "frmALVAuswertung"},
        {"mnuJahresabschluß", 8, "Sch&werarbeitsmeldungen", "", "frmSchwerarbeitJahresMeldungen"},
        {"mnuBemessungen", 0, "Bemessungen &Krankenkasse (WB, KU etc.)", "", "frmBemessungenKrK"},
        {"mnuBemessungen", 1, "  \"  &Finanzamt (DB, DZ, Lohnsteuer)", "", "frmBemessungenFinanzamt"},
        {"mnuBemessungen", 2, "  \"  &Gemeinde (Kommunalst., U-Bahn-Abgabe)", "", "frmBemessungenGemeinde"},
        {"mnuBemessungen", 3, "&Notizen zur Lohnverrechnung", "", "frmNotizen"},
        {"mnuBemessungen", 4, "Netto- / Bruttoberechnung", "", "frmNettoBrutto"},
        {"mnuBemessungen", 5, "Kranken&scheine", "", "frmKrankenscheine", 2005},
        {"mnuBemessungen", 6, "Daten für orv®pexa exportieren", "", "frmDatenExportierenOrvPexa"},
        {"mnuHilfe", 0, "&Programmbeschreibung", "", "frmProgrammbeschreibung"},
        {"mnuHilfe", 1, "&Orv-Telefonnummer und E-Mail-Adresse", "", "frmTelefon"},
        {"mnuHilfe", 2, "&Orv-Lohn-Update (Uploads / Downloads)", "", "frmAuswahlInternet"},
        {"mnuHilfe", 3, "&Gesetze, Krankenkassen, Behörden, Kammern", "", "frmAuswahlInternet"},
        {"tlb", 1, "Anmelden", "", "frmOrdner"},
        {"tlb", 3, "Daten sichern", "", "frmDatenSichern"},
        {"tlb", 5, "Firmenstammdaten", "", "frmFirmenstammdaten"},
        {"tlb", 6, "Dienstnehmerstammdaten", "", "frmStammdaten"},
        {"tlb", 7, "Löhne/Gehälter abrechnen", "", "frmAbrechnung"},
        {"tlb", 9, "Daten an Krankenkasse senden (DFÜ)", "", "frmKrankenkasse"},
        {"tlb", 11, "Programmbeschreibung", "", "frmProgrammbeschreibung"},
    };
    // The windows under the names the other subsystems give them.
    for (const Fall& f : faelle)
        if (*f.fenster)
            Fensterverwaltung::Registrieren(QString::fromUtf8(f.fenster), [] { return new QWidget; });
    // Counts the rows for menu entries, without those of the toolbar. The comparison at the end of
    // the test makes a new menu entry without a row here fail.
    size_t eintraege = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.feld << "(" << f.index << ")");
        // Unloads the window of the row before, so that the count below can demand exactly one. It
        // must precede the settings that follow, which it would otherwise overwrite.
        grundstellung();
        // These settings show entries that the basic state hides, since choosing a hidden entry
        // does nothing: mnuLaufend 12 and mnuJahresabschluß 6 need them, and the special version
        // "01" shows mnuJahresabschluß 7 in years after 2007.
        gBetrieb = 1;
        gDatenverarbeiterAktiv = -1;
        gSonderversion[1] = QStringLiteral("01");
        gAbrechnungsjahr = static_cast<int16_t>(f.jahr);
        const QString feld = QString::fromUtf8(f.feld);
        if (feld == QLatin1String("tlb")) {
            // Places start at 1, so a row with index 0 would wrap to a huge element number.
            const Hauptmenue::Schaltflaeche& s = Hauptmenue::Schaltflaechen()[size_t(f.index - 1)];
            EXPECT_EQ(s.platz, f.index);
            EXPECT_FALSE(s.trenner);
            EXPECT_EQ(s.tooltip, QString::fromUtf8(f.beschriftung));
            Hauptmenue::SchaltflaecheGeklickt(f.index);
        } else {
            // Raised before the two special entries are skipped, because they too belong to the
            // total compared at the end.
            ++eintraege;
            const Hauptmenue::Eintrag* e = Hauptmenue::EintragSuchen(feld, f.index);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->beschriftung, QString::fromUtf8(f.beschriftung));
            EXPECT_EQ(e->kurztaste, QString::fromUtf8(f.kurztaste));
            // std::string makes this a comparison of contents; two const char* would compare
            // addresses. The skip comes after the caption and shortcut checks, so these two rows
            // are still verified, just not chosen.
            if (f.feld == std::string("mnuAblage") && (f.index == 4 || f.index == 6))
                continue;  // the lock and the end of the program: their own tests
            Hauptmenue::MenueGewaehlt(feld, f.index);
        }
        // Tests the first character: an empty literal stands for "opens no window". The count then
        // catches a second window that a lookup of the expected name alone would overlook.
        if (*f.fenster) {
            EXPECT_NE(Fensterverwaltung::Geladen(QString::fromUtf8(f.fenster)), nullptr);
            EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 1);
        } else {
            EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 0);
        }
    }
    // No entry beyond these, apart from the menu heads and the working directories.
    size_t weitere = 0;
    // Menu heads and directories are left out because the table above has no rows for them.
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege())
        if (e.feld != QLatin1String("mnuMain") && e.feld != QLatin1String("mnuArbeitsverzeichnis"))
            ++weitere;
    EXPECT_EQ(weitere, eintraege);
}

// ---- Caption and rights

struct Pruefung {
    // One property of one menu or toolbar entry in a computed state. "-" demands that the state
    // leaves the property alone, which differs from "0": a window applying the state keeps what it
    // had in the first case and switches off in the second.
    const char* feld;
    int index;
    char art;  // 'a' enabled, 's' visible, 'b' caption
    QString wert;  // "1"/"0" for 'a' and 's' ("-" unset), the caption for 'b'
};

// Turns the optional values into text so that one comparison covers unset, false, true and
// captions. An entry absent from the state reads as "-", the same as an entry whose property is
// not set.
QString gelesen(const Zustand& z, const Pruefung& p)
{
    const auto it = z.eintraege.find({QString::fromUtf8(p.feld), p.index});
    if (it == z.eintraege.end())
        return QStringLiteral("-");
    const Hauptmenue::Eintragszustand& e = it->second;
    switch (p.art) {
    // The optional's own truth value only says that something is set; the dereferenced value says
    // what. A set false therefore reads "0" and not "-".
    case 'a': return e.aktiviert ? QString::number(*e.aktiviert ? 1 : 0) : QStringLiteral("-");
    case 's': return e.sichtbar ? QString::number(*e.sichtbar ? 1 : 0) : QStringLiteral("-");
    default: return e.beschriftung.value_or(QStringLiteral("-"));
    }
}

// einstellen() runs on top of the basic state and changes just what the case is about. It is a
// std::function because some cases capture a directory entry while others capture nothing.
struct RechteFall {
    const char* name;
    std::function<void()> einstellen;
    std::vector<Pruefung> pruefungen;
};

QString eins(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

TEST_F(HauptmenueTest, RechteJahrKopieUndVersionBestimmenDieEintraege)
{
    // Both ends are included: laufend(4, 12, false) yields nine checks that expect "0" for
    // mnuLaufend 4 to 12.
    auto laufend = [](int von, int bis, bool an) {
        std::vector<Pruefung> v;
        for (int i = von; i <= bis; ++i)
            v.push_back({"mnuLaufend", i, 'a', eins(an)});
        return v;
    };
    // Takes the first list by value and returns it extended, so that a table row can combine
    // single checks with a range.
    auto verbinden = [](std::vector<Pruefung> a, const std::vector<Pruefung>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A directory slot is text with nine '#' as separators: name, path, then numbers. The caption
    // is built from the first two, here "Lokal (/daten/lohn)". Nine bare separators and a wholly
    // empty string both count as an unused slot.
    const QString lokal = QStringLiteral("Lokal#/daten/lohn#1#1#1#####");
    const std::vector<RechteFall> faelle = {
        {"Rechte 100100",
         [] { gBenutzerEinstellungen[1] = QStringLiteral("1001000000"); },
         verbinden({{"mnuLaufend", 1, 'a', "0"}, {"mnuLaufend", 2, 'a', "0"}, {"tlb", 6, 'a', "0"}, {"tlb", 7, 'a', "0"},
                    {"mnuMain", 3, 'a', "0"}, {"mnuMain", 5, 'a', "0"}, {"mnuMain", 4, 'a', "1"},
                    {"mnuNeubeginn", 2, 'a', "1"}, {"tlb", 9, 'a', "1"}, {"mnuMain", 1, 'a', "1"}},
                   laufend(3, 11, true))},
        {"Recht 6 gesperrt",
         [] { gBenutzerEinstellungen[1] = QStringLiteral("0000010000"); },
         verbinden({{"tlb", 9, 'a', "0"}, {"mnuLaufend", 1, 'a', "1"}}, laufend(4, 12, false))},
        {"Recht 6 frei nach Benutzerwechsel",
         [] {
             // User 1 stays barred while user 2 is free, so the expected "1" can only come from
             // the row that gBenutzer selects. This shows that a change of user also switches
             // entries on again.
             gBenutzerEinstellungen[1] = QStringLiteral("0000010000");
             gBenutzerEinstellungen[2] = QStringLiteral("0000000000");
             gBenutzer = 2;
         },
         verbinden({{"tlb", 9, 'a', "1"}}, laufend(4, 12, true))},
        {"Rechte 2, 3 und 5",
         [] { gBenutzerEinstellungen[1] = QStringLiteral("0110100000"); },
         {{"mnuLaufend", 3, 'a', "0"}, {"mnuNeubeginn", 2, 'a', "0"}, {"mnuMain", 4, 'a', "0"}, {"mnuMain", 3, 'a', "1"}}},
        {"nur Arbeitsverzeichnis 0",
         [lokal] { gArbeitsverzeichnisse = {lokal, QStringLiteral("#########"), {}, {}, {}, {}}; },
         {{"mnuArbeitsverzeichnis", 0, 'b', QStringLiteral("Lokal (/daten/lohn)")},
          {"mnuArbeitsverzeichnis", 0, 's', "1"},
          {"mnuArbeitsverzeichnis", 0, 'a', "0"},
          {"mnuArbeitsverzeichnis", 1, 's', "0"},
          {"mnuArbeitsverzeichnis", 5, 's', "0"}}},
        {"Arbeitsverzeichnisse 0 und 2",
         [lokal] {
             // Slot 1 is left empty on purpose: the entries keep their slot numbers and do not
             // close up, so entry 1 is hidden and entry 2 visible. With a second directory entry 0
             // becomes selectable, whereas alone it is shown but disabled.
             gArbeitsverzeichnisse = {lokal, {}, QStringLiteral("Server#/mnt/server/lohn/#3#2#1#####"), {}, {}, {}};
         },
         {{"mnuArbeitsverzeichnis", 0, 'a', "1"},
          {"mnuArbeitsverzeichnis", 0, 's', "1"},
          {"mnuArbeitsverzeichnis", 2, 's', "1"},
          {"mnuArbeitsverzeichnis", 2, 'b', QStringLiteral("Server (/mnt/server/lohn/)")},
          {"mnuArbeitsverzeichnis", 1, 's', "0"},
          {"mnuArbeitsverzeichnis", 3, 's', "0"},
          {"mnuArbeitsverzeichnis", 4, 's', "0"},
          {"mnuArbeitsverzeichnis", 5, 's', "0"}}},
        {"kein Arbeitsverzeichnis: Eintrag 0 bleibt, wie er ist",
         [] { gArbeitsverzeichnisse.fill(QStringLiteral("#########")); },
         {{"mnuArbeitsverzeichnis", 0, 's', "-"}, {"mnuArbeitsverzeichnis", 0, 'a', "1"}}},
        {"Kopie der Lohnverrechnung",
         [] { gInKopie = true; },
         {{"mnuNeubeginn", 3, 'b', QStringLiteral("&Original der Lohnverrechnung")},
          {"tlb", 1, 's', "0"}, {"tlb", 3, 's', "0"}, {"tlb", 9, 's', "0"},
          {"mnuAblage", 0, 'a', "0"}, {"mnuAblage", 1, 'a', "0"}, {"mnuAblage", 2, 'a', "0"}, {"mnuAblage", 3, 'a', "1"},
          {"mnuAblage", 4, 'a', "0"}, {"mnuAblage", 5, 'a', "0"}, {"mnuLaufend", 4, 'a', "0"},
          {"mnuHilfe", 1, 'a', "0"}, {"mnuHilfe", 3, 'a', "0"}, {"mnuHilfe", 0, 'a', "-"},
          {"mnuMonatsabschluß", 0, 'a', "0"}, {"mnuJahresabschluß", 0, 'a', "0"}}},
        {"echte Daten",
         [] {},
         {{"mnuNeubeginn", 3, 'b', QStringLiteral("&Kopie der Lohnverrechnung")},
          {"tlb", 1, 's', "1"}, {"tlb", 3, 's', "1"}, {"tlb", 9, 's', "1"}, {"tlb", 9, 'a', "1"},
          {"mnuAblage", 0, 'a', "1"}, {"mnuAblage", 5, 'a', "1"}, {"mnuLaufend", 4, 'a', "1"},
          {"mnuAblage", 1, 'b', QStringLiteral("&Ordner, Drucker, Daten rückholen")},
          {"mnuLaufend", 0, 'b', QStringLiteral("&Abrechnungsmonat, Jahr, Betrieb")},
          {"mnuJahresabschluß", 0, 'b', QStringLiteral("BGN und Lohnzettel für 2010")},
          {"mnuMonatsabschluß", 3, 'a', "1"}, {"mnuMonatsabschluß", 1, 'a', "-"}}},
        {"Jahr 2005",
         [] { gAbrechnungsjahr = 2005; },
         {{"mnuBemessungen", 5, 's', "1"}, {"mnuLaufend", 13, 's', "0"}, {"mnuJahresabschluß", 7, 's', "0"}}},
        {"Jahr 2007 ohne Sonderversion",
         [] {
             gAbrechnungsjahr = 2007;
             // In 2007 mnuJahresabschluß 7 is visible even with "00". The next two cases show the
             // rule for 2008: hidden with "00", visible with "01".
             gSonderversion[1] = QStringLiteral("00");
         },
         {{"mnuJahresabschluß", 7, 's', "1"}, {"mnuBemessungen", 5, 's', "0"}, {"mnuLaufend", 13, 's', "1"}}},
        {"Jahr 2008 ohne Sonderversion",
         [] {
             gAbrechnungsjahr = 2008;
             gSonderversion[1] = QStringLiteral("00");
         },
         {{"mnuJahresabschluß", 7, 's', "0"}}},
        {"Jahr 2008 mit Sonderversion",
         [] {
             gAbrechnungsjahr = 2008;
             gSonderversion[1] = QStringLiteral("01");
         },
         {{"mnuJahresabschluß", 7, 's', "1"}}},
        {"Betrieb gewählt, Datenverarbeiter aktiv",
         [] {
             // Both values are set together; the case after this one leaves both off and expects
             // mnuLaufend 12 and mnuJahresabschluß 6 to be hidden, while mnuJahresabschluß 5 stays
             // visible in either.
             gBetrieb = 1;
             gDatenverarbeiterAktiv = -1;
         },
         {{"mnuLaufend", 12, 's', "1"}, {"mnuJahresabschluß", 5, 's', "1"}, {"mnuJahresabschluß", 6, 's', "1"}}},
        {"Gesamtbetrieb, kein Datenverarbeiter",
         [] {},
         {{"mnuLaufend", 12, 's', "0"}, {"mnuJahresabschluß", 5, 's', "1"}, {"mnuJahresabschluß", 6, 's', "0"}}},
        {"angemeldet: was die Sperre ausschaltete, kommt wieder",
         [] {},
         {{"tlb", 3, 'a', "1"}, {"tlb", 5, 'a', "1"}, {"tlb", 11, 'a', "1"}, {"mnuMain", 1, 'a', "1"},
          {"mnuMain", 2, 'a', "1"}}},
        {"gesperrt: Menüs und Schaltflächen bleiben, wie sie sind",
         [] { gAngemeldet = 0; },
         {{"tlb", 3, 'a', "-"}, {"tlb", 5, 'a', "-"}, {"tlb", 11, 'a', "-"}, {"mnuMain", 1, 'a', "-"},
          {"mnuMain", 2, 'a', "-"}}},
        {"Daten einer neueren Version",
         [] { gVersionVeraltet = -1; },
         {{"mnuMain", 0, 'a', "-"}, {"mnuMain", 1, 'a', "0"}, {"mnuMain", 2, 'a', "0"}, {"mnuMain", 3, 'a', "0"},
          {"mnuMain", 4, 'a', "0"}, {"mnuMain", 5, 'a', "0"}, {"mnuMain", 6, 'a', "-"}}},
    };
    for (const RechteFall& f : faelle) {
        // The basic state has to come before the case's own settings, or it would wipe them out.
        grundstellung();
        f.einstellen();
        // The state is computed from the global context alone. No window is needed and nothing is
        // applied, so the checks read the returned value directly.
        const Zustand z = Hauptmenue::HauptfensterZustand();
        for (const Pruefung& p : f.pruefungen)
            EXPECT_EQ(gelesen(z, p), p.wert) << f.name << ": " << p.feld << "(" << p.index << ") " << p.art;
    }
}

TEST_F(HauptmenueTest, TitelZeigtVersionFirmaUndBenutzer)
{
    // value_or() with an empty text makes an unset title fail as a plain difference, where reading
    // the empty optional would not give a usable value.
    Zustand z = Hauptmenue::HauptfensterZustand();
    // Without a single firm, the name of the whole enterprise.
    EXPECT_EQ(z.titel.value_or(QString()), QStringLiteral("Orv-Lohn Version 2010.3.1 für Firma Berger Gruppe Benutzer: Huber"));
    // The month is padded to two digits, so 3 becomes "03"; the 11 set further down shows that a
    // two-digit month stays as it is.
    EXPECT_EQ(z.monat.value_or(QString()), QStringLiteral("03/2010"));
    EXPECT_EQ(z.betriebSichtbar.value_or(false), true);
    gBetrieb = 1;
    gAbrechnungsmonat = 11;
    z = Hauptmenue::HauptfensterZustand();
    EXPECT_EQ(z.titel.value_or(QString()),
              QStringLiteral("Orv-Lohn Version 2010.3.1 für Firma Tischlerei Berger Benutzer: Huber"));
    EXPECT_EQ(z.monat.value_or(QString()), QStringLiteral("11/2010"));
    // One blank before the user, whatever blanks the firm's name ends in, and none twice when it is empty.
    gFirmenname[1] = QStringLiteral("Tischlerei Berger  ");
    EXPECT_EQ(Hauptmenue::HauptfensterZustand().titel.value_or(QString()),
              QStringLiteral("Orv-Lohn Version 2010.3.1 für Firma Tischlerei Berger Benutzer: Huber"));
    gFirmenname[1].clear();
    EXPECT_EQ(Hauptmenue::HauptfensterZustand().titel.value_or(QString()),
              QStringLiteral("Orv-Lohn Version 2010.3.1 für Firma Benutzer: Huber"));
}

TEST_F(HauptmenueTest, StartmodulReichtDenZustandDemHauptfensterWeiter)
{
    // The start module knows no window; its result has to arrive through the state hook set in
    // SetUp, once for each call.
    basStart::HauptfensterAnpassen();
    ASSERT_EQ(m_angewandt.size(), 1u);
    EXPECT_TRUE(m_angewandt[0].titel.has_value());

    int16_t aus = 0;
    basStart::MenuesFreigeben(aus);
    ASSERT_EQ(m_angewandt.size(), 2u);
    // A reference into m_angewandt. It is good only until the next state is applied, which may
    // move the elements; the checks after switching on again therefore read back() afresh.
    const Zustand& z = m_angewandt[1];
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(gelesen(z, {"mnuMain", i, 'a', {}}), QStringLiteral("0")) << i;
    EXPECT_EQ(gelesen(z, {"mnuMain", 0, 'a', {}}), QStringLiteral("-"));
    EXPECT_EQ(gelesen(z, {"mnuMain", 6, 'a', {}}), QStringLiteral("-"));
    // The state for switching the menus carries no title, so a window that applies it leaves its
    // caption unchanged.
    EXPECT_FALSE(z.titel.has_value());

    // Switched on again without regard to the rights.
    gBenutzerEinstellungen[1] = QStringLiteral("1111110000");
    int16_t an = -1;
    // The user has rights 1 to 6 barred at this point, yet menu heads 1 to 5 must come back as
    // "1". The rights take effect through HauptfensterAnpassen(), not here.
    basStart::MenuesFreigeben(an);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(gelesen(m_angewandt.back(), {"mnuMain", i, 'a', {}}), QStringLiteral("1")) << i;

    // Without a main window nothing happens.
    Hauptmenue::HakenSetzen({});
    basStart::HauptfensterAnpassen();
    EXPECT_EQ(m_angewandt.size(), 3u);
}

// ---- Handlers

TEST_F(HauptmenueTest, SiebenGeladeneFensterSperrenMenuesUndSchaltflaechen)
{
    // Five windows and the 2 of the area make 7, the number at which the limited menus refuse.
    hauptfensterMitFenstern(5);
    // At least one entry from each of the five menus that have the limit. All of them are open to
    // this user, so the limit is the only reason to refuse.
    const std::pair<const char*, int> begrenzt[] = {{"mnuNeubeginn", 0}, {"mnuLaufend", 0}, {"mnuLaufend", 2},
                                                    {"mnuMonatsabschluß", 1}, {"mnuJahresabschluß", 1}, {"mnuBemessungen", 3}};
    for (const auto& [feld, index] : begrenzt) {
        m_meldungen->leeren();
        Hauptmenue::MenueGewaehlt(QString::fromUtf8(feld), index);
        // The whole list is compared: one message and no second one from a later check of the same
        // handler.
        EXPECT_EQ(m_meldungen->texte(), QStringList{kZuViele}) << feld << index;
    }
    // Places 2, 4, 8 and 10 are separators and cannot report anything. Places 1 and 3 obey the
    // limit although the entries of mnuAblage for the same windows do not.
    for (int platz : {1, 3, 5, 6, 7, 9, 11}) {
        m_meldungen->leeren();
        Hauptmenue::SchaltflaecheGeklickt(platz);
        EXPECT_EQ(m_meldungen->texte(), QStringList{kZuViele}) << platz;
    }
    letzteMeldung(kZuViele, vb::vbCritical);
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 7);

    // "&Ablage" and "&Hilfe" know no window limit.
    m_meldungen->leeren();
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuHilfe"), 0);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 3);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(offen(QStringLiteral("frmProgrammbeschreibung")));
    EXPECT_TRUE(offen(QStringLiteral("frmDatenverarbeiter")));
}

TEST_F(HauptmenueTest, SechsGeladeneFensterLassenEinWeiteresZu)
{
    // Four windows and the area make 6, one below the limit. The count is checked before opening,
    // so the new window may bring it to 7.
    hauptfensterMitFenstern(4);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuNeubeginn"), 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(offen(QStringLiteral("frmFirmenstammdaten")));
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 7);
}

TEST_F(HauptmenueTest, AlleinLaufendeEintraegeVerlangenGeschlosseneFenster)
{
    hauptfensterMitFenstern(1);
    // Slot 2 names a directory other than the current one. Choosing it would be a real change, so
    // the message can only come from the check for open windows and not from "already in this
    // directory".
    gArbeitsverzeichnisse = {QStringLiteral("Lokal#") + arbeitsverzeichnis() + QStringLiteral("#1#1#1#####"), {},
                             QStringLiteral("Server#/mnt/anders/#1#1#1#####"), {}, {}, {}};
    const std::pair<const char*, int> eintraege[] = {
        {"mnuAblage", 0}, {"mnuAblage", 1}, {"mnuAblage", 5}, {"mnuArbeitsverzeichnis", 2}};
    for (const auto& [feld, index] : eintraege) {
        m_meldungen->leeren();
        Hauptmenue::MenueGewaehlt(QString::fromUtf8(feld), index);
        EXPECT_EQ(m_meldungen->texte(), QStringList{kZuerstSchliessen}) << feld << index;
        letzteMeldung(kZuerstSchliessen, vb::vbExclamation);
    }
    m_meldungen->leeren();
    // The backup place of the toolbar follows the same rule as mnuAblage 5, and the refusal comes
    // in place of its usual reminder.
    Hauptmenue::SchaltflaecheGeklickt(3);
    EXPECT_EQ(m_meldungen->texte(), QStringList{kZuerstSchliessen});
    EXPECT_FALSE(offen(QStringLiteral("frmOrdner")));
    EXPECT_FALSE(offen(QStringLiteral("frmDatenSichern")));

    m_meldungen->leeren();
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuHilfe"), 2);
    // Same condition, but with this entry's own wording and the critical icon.
    letzteMeldung(QStringLiteral("Schliessen Sie bitte zuerst die geöffneten Formen."), vb::vbCritical);
    EXPECT_FALSE(offen(QStringLiteral("frmAuswahlInternet")));

    // The login from the toolbar needs no closed windows.
    m_meldungen->leeren();
    // A value that no window expects, so the 0 found in frmOrdner proves that the handler set the
    // mode itself and did not take over what an earlier call left behind.
    gOeffnungsmodus = 7;
    Hauptmenue::SchaltflaecheGeklickt(1);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(offen(QStringLiteral("frmOrdner")));
    EXPECT_EQ(modus(QStringLiteral("frmOrdner")), 0);
}

TEST_F(HauptmenueTest, OhneAndereFensterOeffnenDieAlleinLaufendenEintraege)
{
    // The area is present but no other window. Its share of 2 in the count must not be taken for
    // open windows.
    hauptfensterMitFenstern(0);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 1);
    EXPECT_EQ(modus(QStringLiteral("frmOrdner")), 1);
    // frmOrdner is itself an open window now and would make the backup refuse to start.
    Fensterverwaltung::AlleEntladen();
    // The toolbar place reminds every user of the lock on the database and then opens the window.
    // The menu entry chosen further down opens it without this reminder and warns only when other
    // stations use the folder.
    Hauptmenue::SchaltflaecheGeklickt(3);
    letzteMeldung(QStringLiteral("Beachten Sie bitte, dass die Datenbank während der externen Datensicherung für "
                                 "Mitanwender gesperrt wird!"),
                  vb::vbExclamation);
    EXPECT_TRUE(offen(QStringLiteral("frmDatenSichern")));
    Fensterverwaltung::AlleEntladen();
    m_meldungen->leeren();
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 5);
    EXPECT_TRUE(m_meldungen->meldungen().empty());  // no other station in the folder
    EXPECT_TRUE(offen(QStringLiteral("frmDatenSichern")));
}

TEST_F(HauptmenueTest, ExterneSicherungWarntVorMitanwendernImOrdner)
{
    // The station signs in under the name held in gComputername at that moment, so changing the
    // name between the two calls gives two stations in the same folder.
    gComputername = QStringLiteral("STATION-A");
    basStart::StationAnmelden();
    gComputername = QStringLiteral("STATION-B");
    basStart::StationAnmelden();
    // Ensures the precondition: with one station the menu entry would open without a warning, and
    // the failure would point to the wrong place.
    ASSERT_EQ(basSubAllg::AngemeldeteImOrdner(), 2);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 5);
    letzteMeldung(QStringLiteral("Der zu sichernde Ordner wird von einem oder mehren Mitanwendern benutzt. Bitte "
                                 "veranlassen Sie, dass die Datenbank während der Datensicherung nicht angesprochen wird."),
                  vb::vbExclamation);
    // The warning does not refuse; the window opens all the same.
    EXPECT_TRUE(offen(QStringLiteral("frmDatenSichern")));
}

TEST_F(HauptmenueTest, LohnabrechnungNachZeitraumDruckerUndHerkunft)
{
    const QString bis2008 = QStringLiteral("frmAbrechnung_Bis_06_2008");
    const QString aktuell = QStringLiteral("frmAbrechnung");
    const QString keinDrucker = QStringLiteral("Sie haben keinen Drucker installiert und können daher keine Abrechnung "
                                               "durchführen. Bitte starten Sie nach Installation des Druckers Orv-Lohn neu!");
    const QString schilling = QStringLiteral("Abrechnungen für das Jahr 2001 (Schilling!) können Sie leider nicht mehr "
                                             "durchführen.");
    // An empty window name means that nothing may open, an empty message that nothing may be
    // reported. The icon counts only when there is a message.
    struct Fall {
        int jahr, monat;
        bool schaltflaeche, drucker;
        QString fenster, meldung;
        int icon;
    };
    // The last month of the old run is June 2008, the first of the new one July 2008. 12/2007
    // guards the comparison: month 12 is above 6, yet the year puts it in the old period, so month
    // and year must be compared together.
    const Fall faelle[] = {
        {2008, 6, false, true, bis2008, {}, 0},
        {2008, 7, false, true, aktuell, {}, 0},
        {2007, 12, false, true, bis2008, {}, 0},
        {2010, 1, true, true, aktuell, {}, 0},
        {2008, 6, true, true, bis2008, {}, 0},
        {2001, 5, false, true, {}, schilling, vb::vbExclamation},
        // The toolbar place passes the same gate as the menu: a Schilling year never opens the run.
        {2001, 5, true, true, {}, schilling, vb::vbExclamation},
        {2010, 3, false, false, {}, keinDrucker, vb::vbCritical},
        {2010, 3, true, false, {}, keinDrucker, vb::vbCritical},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.jahr << "/" << f.monat << (f.schaltflaeche ? " Schaltfläche" : " Menü"));
        Fensterverwaltung::AlleEntladen();
        m_meldungen->leeren();
        gAbrechnungsjahr = static_cast<int16_t>(f.jahr);
        gAbrechnungsmonat = static_cast<int16_t>(f.monat);
        // An empty name stands for "no printer installed".
        gDruckername = f.drucker ? QStringLiteral("Laserdrucker") : QString();
        if (f.schaltflaeche)
            Hauptmenue::SchaltflaecheGeklickt(7);
        else
            Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 2);
        // Comparing the complete list also shows that the run window of the other period stayed
        // closed.
        EXPECT_EQ(offeneFenster(), f.fenster.isEmpty() ? QStringList() : QStringList{f.fenster});
        if (f.meldung.isEmpty())
            EXPECT_TRUE(m_meldungen->meldungen().empty());
        else
            letzteMeldung(f.meldung, f.icon);
    }
}

TEST_F(HauptmenueTest, JahresregelnDerEintraege)
{
    const QString kk = QStringLiteral("Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen bzw. "
                                      "versenden.");
    const QString aeb = QStringLiteral("Im ausgewählten Jahr dürfen Sie keine Krankenkassenmeldungen mehr ausstellen.");
    const QString bgn = QStringLiteral("Die Ausstellung und der Versand von BGN und Lohnzetteln hat sich geändert. Die "
                                       "Wiedergabe für Jahre vor 2003 ist daher nicht mehr möglich.");
    struct Fall {
        const char* feld;  // "tlb" for a toolbar place
        int index;
        int jahr;
        const char* fenster;
        QString meldung;
        int icon;
    };
    // Mostly pairs around a limit: the last year refused and the first year allowed, as 2006 and
    // 2007 for the health insurance reports or 2002 and 2003 for mnuJahresabschluß 0. The icon
    // matters too, since some rules answer with vbCritical and others with vbExclamation.
    const Fall faelle[] = {
        {"mnuLaufend", 4, 2006, "", kk, vb::vbCritical},
        {"mnuLaufend", 4, 2007, "frmKrankenkasse", {}, 0},
        // The toolbar place runs the same pre-check as the menu entry.
        {"tlb", 9, 2006, "", kk, vb::vbCritical},
        {"tlb", 9, 2002, "", kk, vb::vbCritical},
        {"tlb", 9, 2007, "frmKrankenkasse", {}, 0},
        {"mnuLaufend", 10, 2008, "", aeb, vb::vbCritical},
        {"mnuLaufend", 10, 2009, "frmArbeitsUndEntgeltbestätigung", {}, 0},
        {"mnuJahresabschluß", 0, 2002, "", bgn, vb::vbExclamation},
        {"mnuJahresabschluß", 0, 2003, "frmBGNundLohnzettel", {}, 0},
        {"mnuBemessungen", 4, 2001, "", QStringLiteral("Erst ab Jahr 2002 aktivierbar!"), vb::vbExclamation},
        {"mnuBemessungen", 4, 2002, "frmNettoBrutto", {}, 0},
        {"mnuBemessungen", 5, 2001, "", QStringLiteral("Die Verwaltung der Krankenscheine ist erst ab 2002 möglich."),
         vb::vbExclamation},
        {"mnuBemessungen", 5, 2005, "frmKrankenscheine", {}, 0},
    };
    // The send window's year rule is its registered pre-check (as app/Fensterliste.cpp registers it).
    Fensterverwaltung::Registrieren(QStringLiteral("frmKrankenkasse"), [] {
        // Registered again under the same name, now with a check as the third argument, which
        // replaces the plain registration from SetUp. The check calls the real rule of
        // frmKrankenkasse, which gets only the message to fill in; the instance passed along is
        // not needed.
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmKrankenkasse"));
        return w;
    }, [](QWidget*, QString& meldung) { return frmKrankenkasse::Vorpruefung(meldung); });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.feld << "(" << f.index << ") " << f.jahr);
        Fensterverwaltung::AlleEntladen();
        m_meldungen->leeren();
        // Each row sets the year anew, because the rules read it from the context when the entry
        // is chosen.
        gAbrechnungsjahr = static_cast<int16_t>(f.jahr);
        if (QString::fromUtf8(f.feld) == QLatin1String("tlb"))
            Hauptmenue::SchaltflaecheGeklickt(f.index);
        else
            Hauptmenue::MenueGewaehlt(QString::fromUtf8(f.feld), f.index);
        const QString fenster = QString::fromUtf8(f.fenster);
        EXPECT_EQ(offeneFenster(), fenster.isEmpty() ? QStringList() : QStringList{fenster});
        if (f.meldung.isEmpty())
            EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
        else
            letzteMeldung(f.meldung, f.icon);
    }
}

TEST_F(HauptmenueTest, HoheAufloesungFuerAuswertungenDesJahresabschlusses)
{
    // Without "01" the entry for the ALV evaluation would be hidden in 2010, and choosing it would
    // end silently before the resolution is looked at.
    gSonderversion[1] = QStringLiteral("01");
    gHoheAufloesung = 0;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuJahresabschluß"), 7);
    letzteMeldung(QStringLiteral("Die ALV-Auswertung kann nur in höherer Auflösung dargestellt werden."), vb::vbCritical);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuJahresabschluß"), 8);
    letzteMeldung(QStringLiteral("Die Schwerarbeitsmeldungen können nur in höherer Auflösung bedient werden."),
                  vb::vbCritical);
    // Both refusals must come before a window is created, not just before it is shown.
    EXPECT_TRUE(offeneFenster().isEmpty());
    gHoheAufloesung = -1;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuJahresabschluß"), 7);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuJahresabschluß"), 8);
    EXPECT_EQ(offeneFenster(), (QStringList{QStringLiteral("frmALVAuswertung"), QStringLiteral("frmSchwerarbeitJahresMeldungen")}));
}

TEST_F(HauptmenueTest, OeffnungsmodusFuerDieFensterMitMehrerenAufgaben)
{
    struct Fall {
        const char* feld;
        int index;
        const char* fenster;
        int modus;
    };
    // The rows come in pairs: two entries share one window and differ only in the mode, for
    // instance frmGemeinde with 0 from the monthly menu and 1 from the yearly one.
    const Fall faelle[] = {
        {"mnuAblage", 0, "frmOrdner", 0},          {"mnuAblage", 1, "frmOrdner", 1},
        {"mnuLaufend", 6, "frmDZLohnbest", 0},     {"mnuLaufend", 7, "frmDZLohnbest", 1},
        {"mnuMonatsabschluß", 2, "frmGemeinde", 0}, {"mnuJahresabschluß", 3, "frmGemeinde", 1},
        {"mnuHilfe", 2, "frmAuswahlInternet", 1},  {"mnuHilfe", 3, "frmAuswahlInternet", 2},
    };
    for (const Fall& f : faelle) {
        // The partner entry of the row before may have left the same window loaded, and that one
        // would still carry the old mode, as "modus" is written at creation.
        Fensterverwaltung::AlleEntladen();
        // 9 is a mode no row expects. Entries with mode 0 are thereby shown to set it and not
        // merely to find it.
        gOeffnungsmodus = 9;
        Hauptmenue::MenueGewaehlt(QString::fromUtf8(f.feld), f.index);
        EXPECT_EQ(modus(QString::fromUtf8(f.fenster)), f.modus) << f.feld << "(" << f.index << ")";
        EXPECT_EQ(gOeffnungsmodus, f.modus);
    }
}

TEST_F(HauptmenueTest, BereitsAktuellesArbeitsverzeichnis)
{
    // The entry may name the directory without the trailing separator the program keeps.
    QString ohneTrenner = arbeitsverzeichnis();
    // The test's directory ends in a separator; cutting one character gives the same place in
    // another spelling. A plain text comparison would see a change of directory here.
    ohneTrenner.chop(1);
    gArbeitsverzeichnisse = {QStringLiteral("Lokal#") + ohneTrenner + QStringLiteral("#1#1#1#####"), {},
                             QStringLiteral("Server#/mnt/anders/#1#1#1#####"), {}, {}, {}};
    gArbeitsverzeichnisIndex = 0;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuArbeitsverzeichnis"), 0);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sie befinden sich bereits im ausgesuchten Arbeitsverzeichnis")});
    letzteMeldung(QStringLiteral("Sie befinden sich bereits im ausgesuchten Arbeitsverzeichnis"), vb::vbExclamation);
    // The stored slot stays as the user wrote it: it is neither rewritten with the separator nor
    // updated with the current numbers.
    EXPECT_EQ(gArbeitsverzeichnisse[0], QStringLiteral("Lokal#") + ohneTrenner + QStringLiteral("#1#1#1#####"));
    EXPECT_EQ(m_beendet, 0);
    EXPECT_EQ(m_hintergrund, 0);
    EXPECT_TRUE(offeneFenster().isEmpty());
}

// A directory users outside the stations may change is refused before the current one is left.
TEST_F(HauptmenueTest, OffenesArbeitsverzeichnisWirdNichtGewechselt)
{
    // The local name hides the fixture's function offen() within this test, so open windows are
    // looked up through offeneFenster().
    const QString offen = arbeitsverzeichnis() + QStringLiteral("offen/");
    ASSERT_TRUE(QDir().mkpath(offen));
    // Set explicitly because the mode of a newly made directory depends on the process's umask.
    // 01777 lets everyone write and adds the sticky bit, as is usual for shared temporary
    // directories; the refusal must apply even with that bit.
    ASSERT_EQ(::chmod(QFile::encodeName(offen).constData(), 01777), 0);
    gArbeitsverzeichnisse = {QStringLiteral("Lokal#") + arbeitsverzeichnis() + QStringLiteral("#1#1#1#####"), {},
                             QStringLiteral("Offen#") + offen + QStringLiteral("#1#1#1#####"), {}, {}, {}};
    gArbeitsverzeichnisIndex = 0;
    // A copy taken before the attempt, since the global itself is what a change would overwrite.
    const QString vorher = gArbeitsverzeichnis;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuArbeitsverzeichnis"), 2);
    const QString text = QStringLiteral("Das Arbeitsverzeichnis ") + offen
                         + QStringLiteral(" kann jeder Benutzer dieses Rechners ändern. Orv-Lohn arbeitet nur in einem "
                                          "Verzeichnis, das nur Sie oder die Gruppe der Stationen ändern dürfen (z. B. chmod "
                                          "o-w, Gruppe der Stationen mit chmod g+ws).");
    EXPECT_EQ(m_meldungen->texte(), QStringList{text});
    letzteMeldung(text, vb::vbCritical);
    // Path and index must both still be the old ones. Had one of them moved on, the program would
    // work in one directory and note its values under another.
    EXPECT_EQ(gArbeitsverzeichnis, vorher);
    EXPECT_EQ(gArbeitsverzeichnisIndex, 0);
    EXPECT_EQ(m_beendet, 0);
    EXPECT_TRUE(offeneFenster().isEmpty());
    // The refusal comes before anything is created: not even a lock or a database may be found in
    // the refused directory.
    EXPECT_TRUE(QDir(offen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(HauptmenueTest, BedienungSperrenLaesstNurAnmeldungEndeUndHilfeZu)
{
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 4);
    EXPECT_EQ(gAngemeldet, 0);
    letzteMeldung(QStringLiteral("Orv-Lohn ist nur nach Neuanmeldung wieder bedienbar!"), vb::vbExclamation);
    ASSERT_EQ(m_angewandt.size(), 1u);
    // The reference stays valid because no further state is applied in this test; the count of 1
    // is checked again after all entries have been tried.
    const Zustand& z = m_angewandt[0];
    // The loop covers entries 1 to 5 of both menus. Entries 0 and 6 of mnuAblage, the login and
    // the end of the program, are checked separately below, because they must remain usable.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(gelesen(z, {"mnuMain", i, 'a', {}}), QStringLiteral("0"));
        EXPECT_EQ(gelesen(z, {"mnuAblage", i, 'a', {}}), QStringLiteral("0"));
    }
    for (int platz = 2; platz <= 11; ++platz)
        EXPECT_EQ(gelesen(z, {"tlb", platz, 'a', {}}), QStringLiteral("0"));
    // "-" and not "1": the lock leaves these entries alone instead of switching them on.
    EXPECT_EQ(gelesen(z, {"tlb", 1, 'a', {}}), QStringLiteral("-"));
    EXPECT_EQ(gelesen(z, {"mnuAblage", 0, 'a', {}}), QStringLiteral("-"));
    EXPECT_EQ(gelesen(z, {"mnuAblage", 6, 'a', {}}), QStringLiteral("-"));
    EXPECT_EQ(gelesen(z, {"mnuMain", 6, 'a', {}}), QStringLiteral("-"));

    gArbeitsverzeichnisse = {QStringLiteral("Lokal#/a/#1#1#1#####"), QStringLiteral("Server#/b/#1#1#1#####"), {}, {}, {}, {}};
    gAbrechnungsjahr = 2007;  // every entry visible
    gBetrieb = 1;
    gDatenverarbeiterAktiv = -1;
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege()) {
        SCOPED_TRACE(testing::Message() << e.feld.toStdString() << "(" << e.index << ")");
        m_meldungen->leeren();
        const int beendetVorher = m_beendet;
        // Calls the handler directly, as if the greyed entry could still be chosen. The handler
        // must therefore look at gAngemeldet itself and not rely on the menu being disabled.
        Hauptmenue::MenueGewaehlt(e.feld, e.index);
        const bool erlaubt = (e.feld == QLatin1String("mnuAblage") && (e.index == 0 || e.index == 6))
                             || e.feld == QLatin1String("mnuHilfe");
        if (!erlaubt) {
            EXPECT_TRUE(offeneFenster().isEmpty());
            EXPECT_TRUE(m_meldungen->meldungen().empty());
            // Compared with the count taken before the call, since the permitted end of the
            // program raises m_beendet during the same loop.
            EXPECT_EQ(m_beendet, beendetVorher);
        } else if (e.index == 6 && e.feld == QLatin1String("mnuAblage")) {
            EXPECT_EQ(m_beendet, beendetVorher + 1);
        } else {
            EXPECT_EQ(offeneFenster(), QStringList{e.fenster});
        }
        // The next entry starts without open windows. Otherwise a help window left over would
        // appear in its list and would block the entries that demand closed windows.
        Fensterverwaltung::AlleEntladen();
    }
    EXPECT_EQ(m_angewandt.size(), 1u);  // no second lock
    for (int platz = 1; platz <= 11; ++platz) {
        Hauptmenue::SchaltflaecheGeklickt(platz);
        // Separators are clicked as well and must do nothing. Of all eleven places only the login
        // reacts.
        EXPECT_EQ(offeneFenster(), platz == 1 ? QStringList{QStringLiteral("frmOrdner")} : QStringList()) << platz;
        Fensterverwaltung::AlleEntladen();
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(HauptmenueTest, GesperrteRechteWirkenAuchBeimDirektenAufruf)
{
    // Each row names one reason for which an entry is disabled or hidden, and the entry itself; no
    // other check would refuse it in the basic state.
    struct Fall {
        const char* name;
        std::function<void()> einstellen;
        const char* feld;  // "tlb" for a toolbar place
        int index;
    };
    // The position of the '1' is the number of the right, so "0001000000" bars right 4, which
    // covers both mnuMonatsabschluß and mnuBemessungen. A toolbar place must follow the same right
    // as the menu entry for its window.
    const std::vector<Fall> faelle = {
        {"Recht 1, Stammdaten", [] { gBenutzerEinstellungen[1] = QStringLiteral("1000000000"); }, "mnuLaufend", 1},
        {"Recht 1, Abrechnung", [] { gBenutzerEinstellungen[1] = QStringLiteral("1000000000"); }, "mnuLaufend", 2},
        {"Recht 1, Schaltfläche 6", [] { gBenutzerEinstellungen[1] = QStringLiteral("1000000000"); }, "tlb", 6},
        {"Recht 1, Schaltfläche 7", [] { gBenutzerEinstellungen[1] = QStringLiteral("1000000000"); }, "tlb", 7},
        {"Recht 2, Zeiten", [] { gBenutzerEinstellungen[1] = QStringLiteral("0100000000"); }, "mnuLaufend", 3},
        {"Recht 3, Lohnarten", [] { gBenutzerEinstellungen[1] = QStringLiteral("0010000000"); }, "mnuNeubeginn", 2},
        {"Recht 4, Monatsabschluss", [] { gBenutzerEinstellungen[1] = QStringLiteral("0001000000"); }, "mnuMonatsabschluß", 0},
        {"Recht 4, Sonstiges", [] { gBenutzerEinstellungen[1] = QStringLiteral("0001000000"); }, "mnuBemessungen", 3},
        {"Recht 5, Jahresabschluss", [] { gBenutzerEinstellungen[1] = QStringLiteral("0000100000"); }, "mnuJahresabschluß", 1},
        {"Recht 6, Lohnkonto", [] { gBenutzerEinstellungen[1] = QStringLiteral("0000010000"); }, "mnuLaufend", 5},
        {"Recht 6, Schaltfläche 9", [] { gBenutzerEinstellungen[1] = QStringLiteral("0000010000"); }, "tlb", 9},
        {"Recht 6, Mindestangaben-Anmeldung", [] { gBenutzerEinstellungen[1] = QStringLiteral("0000010000"); }, "mnuLaufend", 12},
        {"Kopie, Meldungen", [] { gInKopie = true; }, "mnuLaufend", 4},
        {"Kopie, Schaltfläche 9", [] { gInKopie = true; }, "tlb", 9},
        {"Kopie, Anmeldung", [] { gInKopie = true; }, "tlb", 1},
        {"Kopie, Sichern", [] { gInKopie = true; }, "mnuAblage", 5},
        {"Kopie, Update", [] { gInKopie = true; }, "mnuHilfe", 2},
        {"neuere Version, Firmendaten", [] { gVersionVeraltet = -1; }, "mnuNeubeginn", 0},
        {"neuere Version, Schaltfläche 5", [] { gVersionVeraltet = -1; }, "tlb", 5},
        {"verborgen: Mindestangaben ohne Betrieb", [] { gBetrieb = 0; }, "mnuLaufend", 12},
        {"verborgen: Krankenscheine ab 2006", [] { gAbrechnungsjahr = 2006; }, "mnuBemessungen", 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        grundstellung();
        f.einstellen();
        if (QString::fromUtf8(f.feld) == QLatin1String("tlb"))
            Hauptmenue::SchaltflaecheGeklickt(f.index);
        else
            Hauptmenue::MenueGewaehlt(QString::fromUtf8(f.feld), f.index);
        EXPECT_TRUE(offeneFenster().isEmpty()) << offeneFenster().join(QLatin1Char(' ')).toStdString();
        // The refusal is silent: a disabled or hidden entry gives no explanation, unlike the
        // window limit or the year rules.
        EXPECT_TRUE(m_meldungen->meldungen().empty());
    }
}

TEST_F(HauptmenueTest, NeuereVersionLaesstAblageUndHilfeBenutzbar)
{
    // Data of a newer program version switch off the menu heads 1 to 5; 0 and 6 stay untouched,
    // which is why one entry from each of mnuAblage and mnuHilfe is tried here.
    gVersionVeraltet = -1;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuHilfe"), 0);
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuAblage"), 3);
    // The windows were opened in the opposite order; the list follows the menu table.
    EXPECT_EQ(offeneFenster(), (QStringList{QStringLiteral("frmDatenverarbeiter"), QStringLiteral("frmProgrammbeschreibung")}));
}

TEST_F(HauptmenueTest, VorpruefungDesDienstnehmerfensters)
{
    // Counter and result are captured by reference in the registered check, so that the test can
    // change the answer between two calls. The check must not run after the test body, when these
    // locals are gone.
    int pruefungen = 0;
    bool ergebnis = false;
    const QString text = QStringLiteral("Bevor Sie Dienstnehmerstammdaten erfassen können müssen Sie unter 'Neubeginn' - "
                                        "'Arbeitsstätten' mindestens eine Arbeitsstätte erfasst haben.");
    Fensterverwaltung::Registrieren(QStringLiteral("frmStammdaten"), [] { return new QWidget; },
                                    [&](QWidget* instanz, QString& meldung) {
                                        // The check receives the window already created. After a
                                        // refusal it must therefore be unloaded again, which the
                                        // test confirms through offen().
                                        EXPECT_NE(instanz, nullptr);
                                        ++pruefungen;
                                        if (!ergebnis)
                                            meldung = text;
                                        return ergebnis;
                                    });
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 1);
    // The text filled in by the check is shown as an information, not as an error.
    letzteMeldung(text, vb::vbInformation);
    EXPECT_FALSE(offen(QStringLiteral("frmStammdaten")));
    EXPECT_EQ(pruefungen, 1);

    m_meldungen->leeren();
    ergebnis = true;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 1);
    ASSERT_TRUE(offen(QStringLiteral("frmStammdaten")));
    EXPECT_TRUE(Fensterverwaltung::Geladen(QStringLiteral("frmStammdaten"))->isVisible());
    EXPECT_EQ(pruefungen, 2);

    // The menu shows the open window without a new check; the toolbar checks again.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 1);
    // Still 2: the window was already loaded, so the menu entry did not ask again.
    EXPECT_EQ(pruefungen, 2);
    ergebnis = false;
    Hauptmenue::SchaltflaecheGeklickt(6);
    EXPECT_EQ(pruefungen, 3);
    letzteMeldung(text, vb::vbInformation);
    // The toolbar's new check failed, and that closes even the window that was open and visible
    // before.
    EXPECT_FALSE(offen(QStringLiteral("frmStammdaten")));
}

TEST_F(HauptmenueTest, MindestangabenOeffnenNichtAlsAufrufAusDenStammdaten)
{
    gBetrieb = 1;  // the entry is shown only for a single firm
    Fensterverwaltung::Registrieren(QStringLiteral("frmAvisoMeldungen"), [] {
        auto* w = new QWidget;
        // Starts as true so that the false found later shows that the handler wrote it. An unset
        // property would also read as false and prove nothing.
        w->setProperty("VonStammdatenGeoeffnet", true);
        return w;
    });
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 12);
    QWidget* w = Fensterverwaltung::Geladen(QStringLiteral("frmAvisoMeldungen"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->property("VonStammdatenGeoeffnet").toBool());
}

TEST_F(HauptmenueTest, FestplattenpruefungNurImMenueLaufend)
{
    // Tells the rule that the free space below is a real measurement; with 0 the figure is
    // ignored, as the end of this test shows.
    gFestplatteGemessen = -1;
    gFestplatteFreiMB = 1;
    const QString voll = QStringLiteral("Ihre Festplatte könnte während des Arbeitens voll werden. Bitte löschen Sie nicht "
                                        "benötigte Daten oder Programme!");
    // With 1 MB free the entry is refused outright, whereas the 15 MB used further down only lead
    // to a warning.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 5);
    letzteMeldung(voll, vb::vbCritical);
    EXPECT_TRUE(offeneFenster().isEmpty());
    m_meldungen->leeren();
    // The same lack of space is no obstacle in another menu.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuNeubeginn"), 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(offen(QStringLiteral("frmFirmenstammdaten")));

    // 15 MB: one warning per run, the entry opens.
    Fensterverwaltung::AlleEntladen();
    gFestplatteFreiMB = 15;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 5);
    letzteMeldung(QStringLiteral("Auf Ihrer Festplatte stehen nur mehr 15 MB zur Verfügung. Bitte sorgen Sie dafür, dass "
                                 "bald mehr Speicherplatz zur Verfügung steht."),
                  vb::vbExclamation);
    EXPECT_TRUE(offen(QStringLiteral("frmLohnkonto")));
    m_meldungen->leeren();
    // The second entry of the same menu stays silent although the space is as low as before,
    // because the warning was already given. The mark for that is kept inside Hauptmenue.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 3);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(offen(QStringLiteral("frmZeiten")));

    // Not measured: never refused.
    Fensterverwaltung::AlleEntladen();
    // Takes back the mark of the warning given above; otherwise the silence checked below could
    // come from that mark and not from the unmeasured disk.
    Hauptmenue::SpeicherWarnungZuruecksetzen();
    gFestplatteGemessen = 0;
    gFestplatteFreiMB = 1;
    // The result is true when the entry must not open, so false lets it go on.
    EXPECT_FALSE(Hauptmenue::FestplattePruefen());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(HauptmenueTest, EinFehlerBeimOeffnenWirdGemeldetUndBeendetNichts)
{
    // The return type has to be written out: a body that only throws would make the lambda return
    // void, which does not fit a factory for a QWidget*.
    Fensterverwaltung::Registrieren(QStringLiteral("frmLohnkonto"), []() -> QWidget* {
        throw vb::Laufzeitfehler(53, QStringLiteral("Datei nicht gefunden"));
    });
    // The exception must be caught inside the handler. If it came through, it would end this test
    // at once.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 5);
    // One form for every error: the cause after the system's sentence, the entry as the title.
    letzteMeldung(QStringLiteral("Folgender Fehler ist aufgetreten:\nDatei nicht gefunden"), vb::vbCritical);
    // The title is the entry's caption without the mark for the access key: "L&ohnkonto" becomes
    // "Lohnkonto". The QString is copied first because remove() changes the text in place.
    EXPECT_EQ(m_meldungen->meldungen().back().titel,
              QString(Hauptmenue::EintragSuchen(QStringLiteral("mnuLaufend"), 5)->beschriftung).remove(QLatin1Char('&')));
    EXPECT_EQ(m_beendet, 0);
    // After the error the menu goes on working, and the next entry opens its window.
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), 3);
    EXPECT_TRUE(offen(QStringLiteral("frmZeiten")));
}

TEST_F(HauptmenueTest, NichtGebauteFensterOeffnenNichts)
{
    // Drops the windows registered in SetUp, so that every entry meets a name without a factory.
    // The area is set afterwards by the helper, which registers no window for n = 0.
    Fensterverwaltung::Zuruecksetzen();
    hauptfensterMitFenstern(0);
    for (const Hauptmenue::Eintrag& e : Hauptmenue::Menueeintraege()) {
        if (e.feld == QLatin1String("mnuAblage") && (e.index == 4 || e.index == 6))
            continue;  // the lock and the end of the program act without a window
        // Choosing a directory runs the change of directory instead of opening a window, which has
        // its own tests.
        if (e.feld == QLatin1String("mnuArbeitsverzeichnis"))
            continue;
        Hauptmenue::MenueGewaehlt(e.feld, e.index);
    }
    for (int platz = 1; platz <= 11; ++platz)
        Hauptmenue::SchaltflaecheGeklickt(platz);
    // The 2 are those of the area alone; a placeholder window for an unregistered name would show
    // up here.
    EXPECT_EQ(Fensterverwaltung::AnzahlGeladen(), 2);
    // No gate fails; only the backup place reminds before the window it cannot open.
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Beachten Sie bitte, dass die Datenbank während der "
                                                               "externen Datensicherung für Mitanwender gesperrt wird!")});
}

} // namespace

namespace {

// The change of working directory runs the start routine again and opens the folder there.
class ArbeitsverzeichnisWechselTest : public orvtest::StartTestbasis {
protected:
    void SetUp() override
    {
        StartTestbasis::SetUp();
        // Two directories of their own below the test's directory, so that a path beginning with
        // one of them can be told apart from the other.
        m_a = arbeitsverzeichnis() + QStringLiteral("A/");
        m_b = arbeitsverzeichnis() + QStringLiteral("B/");
        // The slots are written to the settings and not to gArbeitsverzeichnisse, because the
        // start routine reads them from there. The current index 0 makes the first start use A.
        einstellen(QStringLiteral("Arbeitsverzeichnis0"), QStringLiteral("Lokal#") + m_a + QStringLiteral("#1#1#1#####"));
        einstellen(QStringLiteral("Arbeitsverzeichnis1"), QStringLiteral("Zweit#") + m_b + QStringLiteral("#1#1#1#####"));
        einstellen(QStringLiteral("AktuellesArbeitsverzeichnis"), QStringLiteral("0"));
        // The main window exists: the start routine must not open another.
        Fensterverwaltung::HauptbereichSetzen(&m_bereich);
        Fensterverwaltung::Registrieren(QStringLiteral("frmOrdner"), [] {
            auto* w = new QWidget;
            // Records the mode at creation, so that the test can see with which task the folder
            // window was opened.
            w->setProperty("modus", gOeffnungsmodus);
            return w;
        });
        // The first hook is empty, as applied states play no part here; background and end of the
        // program are counted.
        Hauptmenue::HakenSetzen({{}, [this] { ++m_hintergrund; }, [this] { ++m_beendet; }});
    }
    void TearDown() override
    {
        Hauptmenue::HakenSetzen({});
        Fensterverwaltung::Zuruecksetzen();
        // m_bereich is a member and is destroyed after this method, so its address must be
        // withdrawn first.
        Fensterverwaltung::HauptbereichSetzen(nullptr);
        StartTestbasis::TearDown();
    }

    QMdiArea m_bereich;
    QString m_a, m_b;
    int m_hintergrund = 0;
    int m_beendet = 0;
};

TEST_F(ArbeitsverzeichnisWechselTest, MerktDenKontextStartetNeuUndOeffnetDenOrdner)
{
    // The first start sets up directory A as a real session would. The ASSERT prints the collected
    // messages, since a refused start explains itself only there.
    ASSERT_TRUE(basStart::Main()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(gArbeitsverzeichnis, m_a);
    gAngemeldet = 1;
    gBenutzerEinstellungen[1] = QStringLiteral("0000000000");
    gOrdner = 1;
    gBenutzer = 1;
    // Differs from the 1 stored in slot 0, so the stored entry shows whether the current value was
    // saved on leaving.
    gBetrieb = 3;
    // Messages of the first start must not count when the change is required to be silent.
    m_meldungen->leeren();

    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuArbeitsverzeichnis"), 1);

    // The slot of the directory being left is updated with the context: "#1#1#1" has become
    // "#1#1#3", the last number being gBetrieb. Name and path stay as they were.
    EXPECT_EQ(einstellung(QStringLiteral("Arbeitsverzeichnis0")), QStringLiteral("Lokal#") + m_a + QStringLiteral("#1#1#3#####"));
    // The new index is stored in the settings as well, so that the start routine, which runs again
    // during the change, picks directory B.
    EXPECT_EQ(einstellung(QStringLiteral("AktuellesArbeitsverzeichnis")), QStringLiteral("1"));
    EXPECT_EQ(gArbeitsverzeichnis, m_b);
    EXPECT_EQ(gArbeitsverzeichnisIndex, 1);
    {
        // The test's own look, by the names the user knows.
        orvtest::NamensfalleBeiseite selbst;
        // These files exist only if the start routine really ran for B, since the test itself
        // created nothing there. The braces end the life of the helper object right after the two
        // lookups.
        EXPECT_TRUE(QFileInfo::exists(m_b + QStringLiteral("LohnAllgemein.mdb")));
        EXPECT_TRUE(QFileInfo::exists(gVerbindungOrdnerDB));
    }
    // The connection to the folder database must have moved along with the directory; a path still
    // below A would write into the old data.
    EXPECT_TRUE(gVerbindungOrdnerDB.startsWith(m_b)) << gVerbindungOrdnerDB.toStdString();
    QWidget* ordner = Fensterverwaltung::Geladen(QStringLiteral("frmOrdner"));
    ASSERT_NE(ordner, nullptr);
    // Mode 1 is the one that mnuAblage 1 uses, not the login with mode 0.
    EXPECT_EQ(ordner->property("modus").toInt(), 1);
    EXPECT_EQ(m_hintergrund, 1);
    EXPECT_EQ(m_beendet, 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    // Still the one main window.
    EXPECT_EQ(Fensterverwaltung::Hauptbereich(), &m_bereich);
}

} // namespace

TEST_F(HauptmenueTest, LohnabrechnungenInJederPeriodeFrei)
{
    // Both periods have their run window: the entry and the toolbar place are usable in every
    // month, by the user's rights alone; with right 1 barred they are greyed in both periods.
    const auto aktiviert = [](const Zustand& z, const QString& feld, int index) {
        // An absent entry and an unset property both count as not enabled here; gelesen() is the
        // function that keeps them apart.
        const auto it = z.eintraege.find({feld, index});
        return it != z.eintraege.end() && it->second.aktiviert.value_or(false);
    };
    // The rows lie on both sides of the change from June to July 2008, and each period has one row
    // with right 1 barred. The type needs no name because only this loop uses it.
    const struct { int jahr; int monat; bool gesperrt; } faelle[] = {
        {2008, 6, false}, {2007, 12, false}, {2002, 1, false}, {2008, 7, false}, {2010, 3, false}, {2007, 5, true}, {2010, 3, true}};
    for (const auto& f : faelle) {
        gAbrechnungsjahr = int16_t(f.jahr);
        gAbrechnungsmonat = int16_t(f.monat);
        gBenutzerEinstellungen[1] = f.gesperrt ? QStringLiteral("1000000000") : QStringLiteral("0000000000");
        const Zustand z = Hauptmenue::HauptfensterZustand();
        EXPECT_EQ(aktiviert(z, Hauptmenue::kLaufend, Hauptmenue::Laufend::Lohnabrechnungen), !f.gesperrt) << f.monat << "/" << f.jahr;
        // The toolbar place has to agree with the menu entry in each row, as both start the same
        // run.
        EXPECT_EQ(aktiviert(z, Hauptmenue::kTlb, Hauptmenue::Werkzeugleiste::Abrechnen), !f.gesperrt) << f.monat << "/" << f.jahr;
    }
}
