// The list of minimum-data persons and its edit dialog through their controls: the two modes, an
// empty list, persons of another firm, the delete question, queuing a registration and a
// cancellation with their boxes, the double-click in each mode, the header sort, Esc, the edit
// dialog's checks and its save that refreshes the list.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Datum.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "socialinsurance/AvisoMeldung.h"
#include "socialinsurance/Fenster/frmAvisoMeldungen.h"
#include "socialinsurance/Fenster/frmAvisomeldungenBearbeiten.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Drives the list window and its edit dialog through their real buttons, fields and grid against
// freshly created test databases, then reads the outcome from the grid's text, the recorded
// message boxes and the tables. The fixture registers both windows with factories and hands the
// list two callbacks that only record, so a take-over shows up as keys and counts. A test inserts
// persons with anlegen, opens the list with oeffnen in one of its two modes, acts, and lets
// aufraeumen finish pending window work before it asks whether a window is still loaded. Boxes
// pile up in m_meldungen, so a test empties it before the next count.
QString U(const char* s) { return QString::fromUtf8(s); }

// Sets up one firm with two workplaces and no persons; a test adds the persons it needs, so row
// numbers and keys follow from its own calls to anlegen.
class frmAvisoMeldungenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2010;
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        // Records end with '#' and their fields are parted by '*', the firm number first. Two
        // records belong to firm 1 and one to firm 2, so the dialog's account box must offer two
        // entries, "11 4711" before "15 0815", and leave out 999.
        gKrankenkassenliste = U("1*11*4711*1*N#1*15*0815*1*N#2*12*999*1*N#");
        Fensterverwaltung::Zuruecksetzen();
        // The factory and both callbacks hold this fixture's pointer, so no list window may
        // outlive the test; TearDown unloads them for that reason.
        Fensterverwaltung::Registrieren(U("frmAvisoMeldungen"), [this] {
            AvisoFensterDienste d;
            d.uebernehmen = [this](int32_t id) { m_uebernommen.push_back(id); };
            d.stammdatenFreigeben = [this] { ++m_freigegeben; };
            return new frmAvisoMeldungen(d);
        });
        Fensterverwaltung::Registrieren(U("frmAvisomeldungenBearbeiten"), [] { return new frmAvisomeldungenBearbeiten; });
        Datenbank db(gVerbindungOrdnerDB);
        // One statement runs twice with new values; the key is read after each run, because the
        // second insert replaces the last key.
        Abfrage a(db, U("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"));
        a.bind({U("8010"), U("Graz"), U("Hauptplatz")}).ausfuehren();
        m_graz = a.letzteId().toInt();
        a.bind({U("4020"), U("Linz"), U("Landstraße")}).ausfuehren();
        m_linz = a.letzteId().toInt();
        // The firm's default is Linz while anlegen stores Graz, so a test can tell a default
        // workplace from one taken out of a person's row.
        gFirmaArbeitsstaette[1] = m_linz;
    }
    void TearDown() override
    {
        // Windows go first, while the callbacks, the registrations and the databases they may use
        // on closing still exist; the base class clears up last.
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }

    // Writes the row straight to the table, past the dialog, so a list that is already open shows
    // it only after a reload. Insurance number, fund 15 with account 0815, 1 April 2010 and Graz
    // are the same for all persons; the returned key identifies the row later.
    int32_t anlegen(const char* familienname, const char* vorname, int betrieb, bool fallweise = false)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                        "\"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", \"Fallweise_Beschäftigungstage\") "
                        "VALUES (?, ?, ?, '2', '1237010180', 15, '0815', ?, ?, ?, ?)"));
        // True is stored as -1, not 1. The day text "0102" goes only with a casually employed
        // person, and the double-click test reads both back in the dialog.
        a.bind({U(familienname), U(vorname), betrieb, vb::DatumAlsSerial(QDate(2010, 4, 1)), m_graz, fallweise ? -1 : 0,
                fallweise ? U("0102") : QString()})
            .ausfuehren();
        return a.letzteId().toInt();
    }
    static int anzahl(const char* tabelle, const QString& verbindung)
    {
        Datenbank db(verbindung);
        // A table name cannot be bound as a parameter, so it is put into the quoted SQL text; pass
        // only fixed names here.
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(U(tabelle))).toInt();
    }

    // Loads the window, sets the mode property and only then shows it, so the mode stands before
    // the window appears. The property is set in both modes, which keeps a later call from
    // depending on an earlier one. Returns null if the window shown is not the list.
    frmAvisoMeldungen* oeffnen(bool vonStammdaten = false)
    {
        QWidget* w = Fensterverwaltung::Laden(frmAvisoMeldungen::kName);
        w->setProperty("VonStammdatenGeoeffnet", vonStammdaten);
        auto* f = qobject_cast<frmAvisoMeldungen*>(Fensterverwaltung::Zeigen(frmAvisoMeldungen::kName));
        if (f) {
            // Key presses and focus need an active window, and the events that activation posts
            // must run before a test types.
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        return f;
    }
    // Null when the dialog is not loaded, which is how the tests check that it was never opened or
    // has closed.
    static frmAvisomeldungenBearbeiten* dialog()
    {
        return qobject_cast<frmAvisomeldungenBearbeiten*>(Fensterverwaltung::Geladen(U("frmAvisomeldungenBearbeiten")));
    }
    static void aufraeumen()
    {
        QApplication::processEvents();
        // processEvents alone does not carry out deleteLater for objects released at this loop
        // level, so the deferred deletions are sent explicitly. The last pass runs whatever the
        // deletions posted. Pointers to a window closed before this call must not be used after
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static vb::FlexGrid* gitter(QWidget* f) { return f->findChild<vb::FlexGrid*>(U("fgrAvisoDN")); }
    static QPushButton* knopf(QWidget* f, const char* name) { return f->findChild<QPushButton*>(U(name)); }
    static OrvTextBox* feld(QWidget* f, const char* name) { return f->findChild<OrvTextBox*>(U(name)); }
    // Skips header row 0 and joins the first four columns, giving for example
    // "Huber|Anna|1237010180|01.04.2010". A list with only its header gives an empty result.
    static QStringList zeilen(vb::FlexGrid* g)
    {
        QStringList r;
        for (int z = 1; z < g->Rows(); ++z)
            r << QStringList{g->TextMatrix(z, 0), g->TextMatrix(z, 1), g->TextMatrix(z, 2), g->TextMatrix(z, 3)}.join(U("|"));
        return r;
    }
    // Types by key events instead of setting the text, so the field's own key handling takes part.
    // The old content is selected and deleted first; otherwise a default such as the entry date
    // would mix with the new text.
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        QTest::keyClicks(f->Text1(), text);
    }

    int32_t m_graz = 0;
    int32_t m_linz = 0;
    // This and the counter below add up over all windows opened in one test and are not reset
    // between them.
    std::vector<int32_t> m_uebernommen;
    int m_freigegeben = 0;
};

TEST_F(frmAvisoMeldungenTest, ZweiBetriebsartenZeigenIhreKnoepfeUndHinweise)
{
    const struct {
        bool vonStammdaten;
        const char* sichtbar;
        const QString& hinweis;
    } faelle[] = {
        {false, "Schließen Hinzufügen Bearbeiten Löschen Anmeldung vormerken Storno-Meldung vormerken",
         frmAvisoMeldungen::kHinweisVerwaltung},
        {true, "Schließen Übernehmen", frmAvisoMeldungen::kHinweisUebernahme},
    };
    for (const auto& fall : faelle) {
        frmAvisoMeldungen* f = oeffnen(fall.vonStammdaten);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), U("Mindestangaben-Anmeldung/Stammdaten"));
        QStringList sichtbar;
        int letztesY = -1;
        // The expected string depends on the order findChildren returns, and that same order must
        // run down the window. Buttons of the other mode exist but are hidden, so they are
        // skipped.
        for (QPushButton* k : f->findChildren<QPushButton*>()) {
            if (k->isVisible()) {
                sichtbar << k->text();
                EXPECT_GT(k->y(), letztesY) << "one column, top to bottom";
                letztesY = k->y();
                // Both positions are mapped to the window, since the button and the grid may have
                // different parents. The -1 lets a button start exactly at the grid's right edge:
                // with the grid at 10 and 300 wide, x must exceed 309.
                EXPECT_GT(k->mapTo(f, QPoint()).x(), gitter(f)->mapTo(f, QPoint()).x() + gitter(f)->width() - 1)
                    << "right of the list";
            }
        }
        EXPECT_EQ(sichtbar.join(U(" ")), U(fall.sichtbar));
        EXPECT_EQ(f->findChild<QTextEdit*>(U("txtKommentar"))->toPlainText(), fall.hinweis);
        EXPECT_EQ(f->property("VonStammdatenGeoeffnet").toBool(), fall.vonStammdaten);
        Fensterverwaltung::Entladen(frmAvisoMeldungen::kName);
        aufraeumen();
    }
    // Two windows were closed but only the second was in take-over mode, so a count of 2 would
    // mean the plain list released it too.
    EXPECT_EQ(m_freigegeben, 1) << "closing in take-over mode enables the employee window";
}

TEST_F(frmAvisoMeldungenTest, LeereListeTutNichtsUndLoeschenFragtNicht)
{
    frmAvisoMeldungen* f = oeffnen();
    vb::FlexGrid* g = gitter(f);
    // One row is the header alone; the clicks below therefore have no person to work on.
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0).trimmed(), U("Familienname"));
    EXPECT_EQ(g->TextMatrix(0, 2).trimmed(), U("Vers.Nr."));
    for (const char* k : {"cmdAvisoMeldungErstellen", "cmdStornoMeldungErstellen", "cmdBearbeiten"})
        knopf(f, k)->click();
    emit g->DblClick();
    aufraeumen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(anzahl("Datenausgabe", gVerbindungAllgemeinDB), 0);
    // "Löschen" asks nothing and reloads: a person added meanwhile appears.
    anlegen("Huber", "Anna", 1);
    knopf(f, "cmdLöschen")->click();
    EXPECT_EQ(zeilen(g), QStringList{U("Huber|Anna|1237010180|01.04.2010")});
    // Nothing emptied the record since the test began, so this covers the three buttons, the
    // double-click and the deletion together.
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // The same in take-over mode: "Übernehmen" on an empty list takes nobody.
    Fensterverwaltung::Entladen(frmAvisoMeldungen::kName);
    {
        // The person added above must go again, or the second half would not start from an empty
        // list.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("DELETE FROM \"AvisoDienstnehmer\""));
    }
    f = oeffnen(true);
    knopf(f, "cmdÜbernahmeInStammdaten")->click();
    aufraeumen();
    EXPECT_TRUE(m_uebernommen.empty());
}

TEST_F(frmAvisoMeldungenTest, NurPersonenDesBetriebsNachSchluessel)
{
    const int32_t b = anlegen("Berger", "Bernd", 1);
    anlegen("Fremd", "Franz", 2);
    const int32_t a = anlegen("Auer", "Alois", 1, true);
    vb::FlexGrid* g = gitter(oeffnen());
    // Berger was inserted before Auer and stays first, which shows order by key and not by name;
    // Franz of firm 2 is absent.
    EXPECT_EQ(zeilen(g), (QStringList{U("Berger|Bernd|1237010180|01.04.2010"), U("Auer|Alois|1237010180|01.04.2010")}));
    // The row carries the person's key as its data, and the key, not the row number, ties a row to
    // the table.
    EXPECT_EQ(g->RowData(1).toInt(), b);
    EXPECT_EQ(g->RowData(2).toInt(), a);
    EXPECT_EQ(g->Row(), 1) << "the first data row is selected";
}

TEST_F(frmAvisoMeldungenTest, LoeschenMitFrage)
{
    const int32_t erster = anlegen("Huber", "Anna", 1);
    anlegen("Berger", "Bernd", 1);
    frmAvisoMeldungen* f = oeffnen();
    vb::FlexGrid* g = gitter(f);
    anlegen("Neu", "Nina", 1);  // another station adds a person meanwhile
    // The answer is set before the click because the question is asked and answered while the
    // click runs.
    m_meldungen->antworte(vb::vbNo);
    knopf(f, "cmdLöschen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, frmAvisoMeldungen::kLoeschFrage);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbYesNo);
    m_meldungen->leeren();
    // The header plus Huber, Berger and Nina, who was not in the list when it was opened.
    EXPECT_EQ(g->Rows(), 4) << "No still reloads the list";
    // Yes deletes the selected person; a key another station deleted first is no error.
    g->setRow(1);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The grid still shows Huber in row 1, so the deletion below works with a key that no
        // longer exists.
        db.ausfuehren(U("DELETE FROM \"AvisoDienstnehmer\" WHERE \"ID\" = ?"), {erster});
    }
    m_meldungen->antworte(vb::vbYes);
    knopf(f, "cmdLöschen")->click();
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(g), (QStringList{U("Berger|Bernd|1237010180|01.04.2010"), U("Neu|Nina|1237010180|01.04.2010")}));
    // No row is chosen here: the reload has selected the first data row again, which is now
    // Berger, so this answer removes him and leaves Nina.
    m_meldungen->antworte(vb::vbYes);
    knopf(f, "cmdLöschen")->click();
    m_meldungen->leeren();
    EXPECT_EQ(zeilen(g), QStringList{U("Neu|Nina|1237010180|01.04.2010")});
}

TEST_F(frmAvisoMeldungenTest, AnmeldungUndStornoVormerken)
{
    anlegen("Huber", "Anna", 1);
    frmAvisoMeldungen* f = oeffnen();
    knopf(f, "cmdAvisoMeldungErstellen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, AvisoMeldung::kVorgemerkt);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();
    knopf(f, "cmdAvisoMeldungErstellen")->click();
    // The second registration replaces the queued one and says so before the usual confirmation;
    // the order of the two boxes is part of the check.
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, AvisoMeldung::kAnmeldungUeberschrieben);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbOKOnly) << "OK, no icon";
    EXPECT_EQ(m_meldungen->meldungen()[1].text, AvisoMeldung::kVorgemerkt);
    m_meldungen->leeren();
    knopf(f, "cmdStornoMeldungErstellen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, AvisoMeldung::kAnmeldungNichtWeitergeleitet);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbOKOnly);
    m_meldungen->leeren();
    Datenbank db(gVerbindungAllgemeinDB);
    // Two registrations and one cancellation leave a single record: the second replaced the first,
    // and the cancellation added none because the registration had not been forwarded.
    EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"Datenausgabe\"")).toInt(), 1);
    EXPECT_EQ(db.wert(U("SELECT \"DNName\" || '/' || \"Satzart\" || '/' || \"Krankenkasse\" FROM \"Datenausgabe\"")).toString(),
              U("Huber Anna##/30/15"));
    // substr counts from 1. The 13 characters are the postal code filled to nine places ("8010"
    // and five blanks) followed by "Graz" from position 280. It is the person's workplace, not the
    // firm's default Linz.
    EXPECT_EQ(db.wert(U("SELECT substr(\"Datensatz\", 271, 13) FROM \"Datenausgabe\"")).toString(), U("8010     Graz"));
}

TEST_F(frmAvisoMeldungenTest, DoppelklickJeNachBetriebsart)
{
    anlegen("Huber", "Anna", 1);
    const int32_t zweiter = anlegen("Berger", "Bernd", 1, true);
    frmAvisoMeldungen* f = oeffnen();
    vb::FlexGrid* g = gitter(f);
    // Row 2 is Berger, the second person inserted; choosing him rather than the preselected row 1
    // proves that the double-click follows the selection.
    g->setRow(2);
    emit g->DblClick();
    aufraeumen();
    frmAvisomeldungenBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(f->isEnabled()) << "the list is disabled while the dialog is open";
    EXPECT_EQ(feld(d, "txtFamilienname")->txtText(), U("Berger"));
    EXPECT_TRUE(d->findChild<QCheckBox*>(U("chkFallweiseBeschaeftigt"))->isChecked());
    EXPECT_EQ(feld(d, "txtFallweise_Beschaeftigungstage")->txtText(), U("0102"));
    EXPECT_TRUE(m_uebernommen.empty());
    d->findChild<QPushButton*>(U("cmdAbbrechen"))->click();
    aufraeumen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());

    // The window must be gone before the mode changes, so that the next call builds a new one
    // instead of showing the old one again.
    Fensterverwaltung::Entladen(frmAvisoMeldungen::kName);
    aufraeumen();
    f = oeffnen(true);
    // The former grid was deleted with its window, so the pointer has to be fetched anew.
    g = gitter(f);
    g->setRow(2);
    emit g->DblClick();
    aufraeumen();
    EXPECT_EQ(m_uebernommen, std::vector<int32_t>{zweiter});
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(Fensterverwaltung::Geladen(frmAvisoMeldungen::kName), nullptr) << "the list closes after the take-over";
    // The take-over and the closing that follows it release the employee window once between them,
    // not twice.
    EXPECT_EQ(m_freigegeben, 1);
}

TEST_F(frmAvisoMeldungenTest, KopfzeileSortiertDatenzeileNicht)
{
    anlegen("Huber", "Anna", 1);
    anlegen("Auer", "Alois", 1);
    anlegen("Moser", "Max", 1);
    vb::FlexGrid* g = gitter(oeffnen());
    // A point just inside the first column. With it, height 100 falls on the header and height 400
    // below it on a data row.
    const double name = g->ColPos(0) + 50;
    emit g->MouseUp(1, 0, name, 400);
    EXPECT_EQ(g->TextMatrix(1, 0), U("Huber")) << "a release on a data row does not sort";
    emit g->MouseUp(1, 0, name, 100);
    // Insertion order was Huber, Auer, Moser, so only a real sort by name gives this sequence.
    EXPECT_EQ((QStringList{g->TextMatrix(1, 0), g->TextMatrix(2, 0), g->TextMatrix(3, 0)}),
              (QStringList{U("Auer"), U("Huber"), U("Moser")}));
    EXPECT_EQ(g->TextMatrix(1, 3), U("01.04.2010")) << "the entry date column keeps its text";
    // The first name column cannot be sorted; a click on its header is answered with a box.
    emit g->MouseUp(1, 0, g->ColPos(1) + 50, 100);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Sortieren für diese Spalte nicht vorgesehen"));
    m_meldungen->leeren();
}

TEST_F(frmAvisoMeldungenTest, EscapeSchliesstUndGibtDieStammdatenFrei)
{
    for (bool vonStammdaten : {false, true}) {
        frmAvisoMeldungen* f = oeffnen(vonStammdaten);
        // The key goes to the grid, not to the window, so Esc has to work while the list itself
        // has the focus.
        QTest::keyClick(gitter(f), Qt::Key_Escape);
        aufraeumen();
        EXPECT_EQ(Fensterverwaltung::Geladen(frmAvisoMeldungen::kName), nullptr);
    }
    EXPECT_EQ(m_freigegeben, 1) << "only in take-over mode";
    frmAvisoMeldungen* f = oeffnen(true);
    knopf(f, "cmdSchließen")->click();
    aufraeumen();
    // The button counts like Esc: one release from the loop plus this one.
    EXPECT_EQ(m_freigegeben, 2);
}

TEST_F(frmAvisoMeldungenTest, HinzufuegenPruefenSpeichernUndNeuLaden)
{
    frmAvisoMeldungen* f = oeffnen();
    knopf(f, "cmdHinzufügen")->click();
    aufraeumen();
    frmAvisomeldungenBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    // The list is disabled now, and the dialog must be active for the typed keys and the focus to
    // reach its fields.
    QApplication::setActiveWindow(d);
    EXPECT_FALSE(f->isEnabled());
    // A new person: empty names, "männlich", the firm's default workplace, the first account, today.
    EXPECT_EQ(feld(d, "txtFamilienname")->txtText(), QString());
    auto* geschlecht = d->findChild<QComboBox*>(U("comGeschlecht"));
    auto* arbeitsstaette = d->findChild<QComboBox*>(U("comArbeitsstätte"));
    auto* konto = d->findChild<QComboBox*>(U("comKrankenkassenkontonummer"));
    EXPECT_EQ(geschlecht->currentText(), U("männlich"));
    EXPECT_EQ(arbeitsstaette->currentText(), U("4020 Linz"));
    EXPECT_EQ(arbeitsstaette->itemText(0), U("4020 Linz")) << "sorted by text";
    EXPECT_EQ(konto->count(), 2) << "the current firm's accounts only";
    EXPECT_EQ(konto->currentText(), U("11 4711"));
    // Today's date is the default, so this holds only while the test's clock stands at 15 March
    // 2010.
    EXPECT_EQ(feld(d, "txtAnmeldedatum")->txtText(), U("15.03.2010"));
    EXPECT_FALSE(feld(d, "txtFallweise_Beschaeftigungstage")->isEnabled());

    // The small first letter is stored as a capital, as the list shows at the end, and the
    // apostrophe must survive the way into the database.
    tippen(feld(d, "txtFamilienname"), U("o'Brien"));
    tippen(feld(d, "txtVorname"), U("E"));
    d->findChild<QPushButton*>(U("cmdOK"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Der Vorname ist zu kurz."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    tippen(feld(d, "txtVorname"), U("Eva"));
    // The fourth digit is the check digit. For 123 and 010180 the weighted sum is 44 + 18 = 62,
    // and 62 mod 11 is 7, so 1237010180 passes and this number with 8 fails.
    tippen(feld(d, "txtVersicherungsnummer"), U("1238010180"));
    d->findChild<QPushButton*>(U("cmdOK"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Versicherungsnummer (Prüfsumme) unrichtig!"));
    m_meldungen->leeren();
    EXPECT_EQ(feld(d, "txtVersicherungsnummer")->txtText(), QString()) << "emptied";
    // Six digits, the birth date alone, are accepted without a check digit and stored filled with
    // zeros as 0000150385.
    tippen(feld(d, "txtVersicherungsnummer"), U("150385"));
    tippen(feld(d, "txtAnmeldedatum"), U("22.03.2010"));
    geschlecht->setCurrentIndex(1);
    konto->setCurrentIndex(1);
    // Found by key, because the entries are sorted by text and their positions say nothing about
    // the table's order.
    arbeitsstaette->setCurrentIndex(arbeitsstaette->findData(m_graz));
    // The click must come before the days are typed: the field was disabled above and would take
    // no keys.
    d->findChild<QCheckBox*>(U("chkFallweiseBeschaeftigt"))->click();
    tippen(feld(d, "txtFallweise_Beschaeftigungstage"), U("0304"));
    d->findChild<QPushButton*>(U("cmdOK"))->click();
    aufraeumen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(zeilen(gitter(f)), QStringList{U("O'Brien|Eva|0000150385|22.03.2010")}) << "the list refreshed";

    clsAvisoDN p;
    // Only the key is set, so the values compared below have to come from the stored row. They
    // differ from the dialog's defaults in gender, date, workplace, account and casual employment,
    // so a field that was not saved would show.
    p.setID(gitter(f)->RowData(1).toInt());
    EXPECT_EQ(AvisoUebernahme::Uebernehmen(p),
              (AvisoUebernahme::Werte{U("O'Brien"), U("Eva"), U("0000150385"), U("F"), QDate(2010, 3, 22), m_graz, U("15"),
                                      U("0815"), true, U("0304")}));
}

} // namespace
