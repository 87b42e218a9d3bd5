// The workplace list and its edit dialog through their controls, as a user works with them: the
// list by postcode, adding and editing in the dialog (the list disabled meanwhile), the dialog's
// checks, the close box, deleting a free and a used workplace, sorting by a header, the keys, and
// the landscape print against its expected listing and as a PDF.
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "../../print/Druckliste.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Arbeitsstaetten.h"
#include "masterdata/Fenster/frmArbeitsstaetteBearbeiten.h"
#include "masterdata/Fenster/frmArbeitsstaetten.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Control names, window names and column names here carry umlauts, so narrow literals are decoded
// as UTF-8 before they are compared or searched for.
QString U(const char* s) { return QString::fromUtf8(s); }

// Every test starts with newly created databases and an emptied window registry. The message boxes
// are handled by m_meldungen from the base fixture: a test queues an answer before the action that
// raises the box, then reads back what was shown.
class frmArbeitsstaettenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The databases come first because the list and the helpers below read through
        // gVerbindungOrdnerDB.
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // The registry is reached through static functions and outlives a fixture, so it is
        // emptied before the two factories go in.
        Fensterverwaltung::Zuruecksetzen();
        // The two keys are spelled differently, the list with "ä" and the dialog with "ae".
        // liste() and dialog() look the windows up by exactly these strings, so a change here has
        // to be made there too.
        Fensterverwaltung::Registrieren(U("frmArbeitsstätten"), [] { return new frmArbeitsstaetten; });
        Fensterverwaltung::Registrieren(U("frmArbeitsstaetteBearbeiten"), [] { return new frmArbeitsstaetteBearbeiten; });
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        // This setting is static as well; TearDown puts it back to 1 for the tests that follow.
        frmDrucke::NachlaufSetzen(0);
    }
    // Undoes the static settings of SetUp and of the tests, with the windows going first and the
    // base fixture last.
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        // The PDF test installs a callback that captures a local path by reference. It must be
        // dropped here, or a later print would call it with a dangling reference.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }

    // Puts a workplace straight into the table, past the dialog and its checks, and returns the
    // new ID. House numbers 1 to 3, staircase 2 and door 5 are the same for every row.
    static int32_t anlegen(const char* plz, const char* ort, const char* strasse, int kennziffer, const char* gemeinde)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, U("INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"HausNrBis\", \"Stiege\", \"TuerTop\", "
                        "\"PLZ\", \"Ort\", \"Gemeindekennziffer\", \"PolitischeGemeinde\") VALUES (?, '1', '3', '2', '5', ?, ?, ?, ?)"));
        // The values follow the order of the placeholders, street before postcode and place, which
        // is not the order of the parameters.
        a.bind({U(strasse), U(plz), U(ort), kennziffer, U(gemeinde)});
        a.ausfuehren();
        return a.letzteId().toInt();
    }
    // Counts in the database and not in the grid, so a test can tell what was stored from what is
    // displayed.
    static int anzahl()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(U("SELECT COUNT(*) FROM \"Arbeitsstaetten\"")).toInt();
    }

    // Opens the list through the window registry and returns null when the window is not the
    // expected type. Activating it gives keyboard focus a window to live in.
    frmArbeitsstaetten* liste()
    {
        auto* f = qobject_cast<frmArbeitsstaetten*>(Fensterverwaltung::Zeigen(U("frmArbeitsstätten")));
        if (f) {
            QApplication::setActiveWindow(f);
            QApplication::processEvents();
        }
        return f;
    }
    // Returns null when no dialog is loaded, which makes this the tests' probe for open or closed.
    // After a close, call aufraeumen() first, since the window object goes by a deferred delete.
    static frmArbeitsstaetteBearbeiten* dialog()
    {
        return qobject_cast<frmArbeitsstaetteBearbeiten*>(Fensterverwaltung::Geladen(U("frmArbeitsstaetteBearbeiten")));
    }
    static void aufraeumen()
    {
        // Outside a running event loop processEvents() leaves deferred deletes pending, so they
        // are delivered explicitly. Any pointer to a closed window is invalid after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static vb::FlexGrid* gitter(QWidget* f) { return f->findChild<vb::FlexGrid*>(U("fgrArbeitsstätten")); }
    static QPushButton* knopf(QWidget* f, const char* name) { return f->findChild<QPushButton*>(U(name)); }
    static OrvTextBox* feld(QWidget* f, const char* name) { return f->findChild<OrvTextBox*>(U(name)); }
    // Starts at row 1 because row 0 holds the headers; a list without workplaces gives an empty
    // result.
    static QStringList spalte(vb::FlexGrid* g, int c)
    {
        QStringList r;
        for (int z = 1; z < g->Rows(); ++z) r << g->TextMatrix(z, c);
        return r;
    }
    // Types the nine fields of the dialog as a user does (each field's text selected on entry).
    static void eintippen(frmArbeitsstaetteBearbeiten* d, const std::vector<std::pair<const char*, const char*>>& werte)
    {
        // Fields are typed in the order given, and the last one keeps the focus. Some tests rely
        // on that by putting the refused field at the end.
        for (const auto& [name, text] : werte) {
            OrvTextBox* f = feld(d, name);
            f->Text1()->setFocus();
            f->Text1()->selectAll();
            // The selected text is deleted separately because an empty string types no key at all,
            // and the old content would otherwise stay in the field.
            QTest::keyClick(f->Text1(), Qt::Key_Delete);
            QTest::keyClicks(f->Text1(), U(text));
        }
    }
};

// The rows are inserted with 8010 before 1010, so a list in insertion order would fail.
TEST_F(frmArbeitsstaettenTest, DieListeZeigtAlleArbeitsstaettenNachPostleitzahlMitIhrerNummerUndDemHinweis)
{
    const int32_t graz = anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    const int32_t wien = anlegen("1010", "Wien", "Ring", 0, "Wien");
    frmArbeitsstaetten* f = liste();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), U("Arbeitsstätten"));
    vb::FlexGrid* g = gitter(f);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(spalte(g, 0), (QStringList{"1010", "8010"}));
    EXPECT_EQ(spalte(g, 1), (QStringList{"Wien", "Graz"}));
    // A municipality code of 0, as stored for Wien here, appears as an empty cell and not as "0".
    EXPECT_EQ(spalte(g, 2), (QStringList{"", "60101"}));
    EXPECT_EQ(spalte(g, 3), (QStringList{"Ring", "Hauptplatz"}));
    EXPECT_EQ(spalte(g, 4), (QStringList{"Wien", "Graz"}));
    // Each row carries its database ID as row data; this is the link from a grid row back to its
    // record.
    EXPECT_EQ(g->RowData(1).toInt(), wien);
    EXPECT_EQ(g->RowData(2).toInt(), graz);
    EXPECT_EQ(g->TextMatrix(0, 0).trimmed(), "PLZ");
    EXPECT_EQ(g->TextMatrix(0, 3).trimmed(), U("Straße"));
    EXPECT_TRUE(f->findChild<QTextEdit*>(U("txtKommentar"))->toPlainText().contains(U("STATISTIK AUSTRIA benötigt")));
}

// Follows one workplace from the button through the dialog into the database and back into the
// grid, then repeats it to show that nothing is carried over from the first entry.
TEST_F(frmArbeitsstaettenTest, HinzufuegenOeffnetDenDialogSperrtDieListeUndSpeichernFuelltSieNeu)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    frmArbeitsstaetteBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // The list stays visible but disabled while the dialog is open, so no second dialog can be
    // started from it.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(d->windowTitle(), U("Arbeitsstätte"));
    EXPECT_EQ(feld(d, "txtStraße")->txtText(), QString());
    QApplication::setActiveWindow(d);
    eintippen(d, {{"txtStraße", "Neubaugasse"}, {"txtHausnummerVon", "12"}, {"txtHausnummerBis", "14"},
                  {"txtStiege", "A"}, {"txtTürTop", "3"}, {"txtPLZ", "1070"}, {"txtOrt", "Wien"},
                  {"txtGemeindekennziffer", "90701"}, {"txtPolitischeGemeinde", "Wien"}});
    // The hint on the statistics office came with the code and stays.
    EXPECT_TRUE(d->findChild<QTextEdit*>(U("txtKommentar"))->toPlainText().contains(U("www.statistik.at")));
    knopf(d, "cmdOK")->click();
    aufraeumen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    vb::FlexGrid* g = gitter(f);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "1070");
    EXPECT_EQ(g->TextMatrix(1, 2), "90701");
    clsArbeitsstaette a;
    // Setting the ID loads the record, so the checks below read the stored values. Taking the ID
    // from the grid also proves that the refilled row points to the new record.
    a.setID(g->RowData(1).toInt());
    EXPECT_EQ(a.Strasse(), "Neubaugasse");
    EXPECT_EQ(a.HausnummerVon(), "12");
    EXPECT_EQ(a.HausnummerBis(), "14");
    EXPECT_EQ(a.Stiege(), "A");
    EXPECT_EQ(a.TuerTop(), "3");
    EXPECT_EQ(a.PolitischeGemeinde(), "Wien");

    // A second opening starts afresh: a second row.
    knopf(f, "cmdHinzufügen")->click();
    // The first dialog has been deleted by now, so the pointer must be fetched again.
    d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(feld(d, "txtStraße")->txtText(), QString());
    // Only postcode and municipality are filled in, and both repeat the first workplace. The entry
    // is still stored as a row of its own: the other fields may stay empty and duplicates are not
    // refused.
    eintippen(d, {{"txtPLZ", "1070"}, {"txtPolitischeGemeinde", "Wien"}});
    knopf(d, "cmdOK")->click();
    aufraeumen();
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(gitter(f)->Rows(), 3);
}

TEST_F(frmArbeitsstaettenTest, BearbeitenPerDoppelklickAendertDieGewaehlteZeile)
{
    anlegen("1010", "Wien", "Ring", 90101, "Wien");
    const int32_t graz = anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    frmArbeitsstaetten* f = liste();
    vb::FlexGrid* g = gitter(f);
    // The list is ordered by postcode, so row 2 is Graz (8010) behind Wien (1010).
    g->setRow(2);
    // The signal is emitted directly, so the row comes from setRow() above and not from a mouse
    // position.
    emit g->DblClick();
    frmArbeitsstaetteBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(feld(d, "txtStraße")->txtText(), "Hauptplatz");
    EXPECT_EQ(feld(d, "txtGemeindekennziffer")->txtText(), "60101");
    eintippen(d, {{"txtStraße", "Herrengasse"}});
    knopf(d, "cmdOK")->click();
    aufraeumen();
    // Still two workplaces: saving an opened one updates it and adds none.
    EXPECT_EQ(anzahl(), 2);
    clsArbeitsstaette a;
    a.setID(graz);
    EXPECT_EQ(a.Strasse(), "Herrengasse");
    EXPECT_EQ(a.Ort(), "Graz");
    EXPECT_EQ(gitter(f)->TextMatrix(2, 3), "Herrengasse");
}

TEST_F(frmArbeitsstaettenTest, BearbeitenUndLoeschenBeiLeererListeTunNichts)
{
    frmArbeitsstaetten* f = liste();
    // One row means the header alone.
    ASSERT_EQ(gitter(f)->Rows(), 1);
    knopf(f, "cmdBearbeiten")->click();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    knopf(f, "cmdLöschen")->click();  // no question: the list is only refilled
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// The dialog's checks through its fields: the first failing one shows its message and keeps the
// dialog open with the focus in its field.
struct Dialogfall {
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters, digits or underscores.
    const char* name;
    const char* plz;
    const char* kennziffer;
    const char* gemeinde;
    // The full text of the first message; the second save shows it again behind the name of the
    // field.
    QString meldung;
    // Object name of the field that must hold the focus after the refusal.
    const char* fokus;
};
// GoogleTest prints a failing parameter through this function; without it the output would be a
// dump of bytes.
void PrintTo(const Dialogfall& f, std::ostream* os) { *os << f.name; }

class ArbeitsstaetteDialogPruefungTest : public frmArbeitsstaettenTest, public ::testing::WithParamInterface<Dialogfall> {};

// Goes through three boxes in one dialog: the check's message at the first save, the same reason
// with the field named at the second, and the question at the close. The message count grows 1, 2,
// 3 because the list of messages is not emptied in between.
TEST_P(ArbeitsstaetteDialogPruefungTest, MeldetUndBleibtOffen)
{
    const Dialogfall& c = GetParam();
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    frmArbeitsstaetteBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    eintippen(d, {{"txtPLZ", c.plz}, {"txtGemeindekennziffer", c.kennziffer}, {"txtPolitischeGemeinde", c.gemeinde}});
    knopf(d, "cmdOK")->click();
    aufraeumen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, c.meldung);
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    // The same window must still be there, not a new one in its place.
    ASSERT_EQ(dialog(), d);
    // Where the platform gives no window the keyboard focus, focusWidget() of the application is
    // null and this check lets that pass. The next line asks the dialog itself, which remembers
    // its focus widget even when inactive.
    EXPECT_TRUE(feld(d, c.fokus)->Text1()->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(d->focusWidget(), feld(d, c.fokus)->Text1());
    EXPECT_EQ(anzahl(), 0);
    EXPECT_FALSE(f->isEnabled());
    // The dialog's own check refuses the field's text: it stands refused with the check's reason,
    // and the next save names the field.
    EXPECT_TRUE(feld(d, c.fokus)->TasteVerweigert());
    // Queued before the click because the box is answered while click() is still running.
    m_meldungen->antworte(vb::vbOK);
    knopf(d, "cmdOK")->click();
    aufraeumen();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(m_meldungen->meldungen()[1].text.startsWith(U("Das Feld '")));
    EXPECT_TRUE(m_meldungen->meldungen()[1].text.endsWith(c.meldung)) << m_meldungen->meldungen()[1].text.toStdString();
    EXPECT_EQ(anzahl(), 0);
    // The workplace typed goes with the dialog after the question, answered "Nein".
    m_meldungen->antworte(vb::vbNo);
    d->close();
    aufraeumen();
    EXPECT_EQ(m_meldungen->meldungen().size(), 3u);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(anzahl(), 0);
}

// Three cases break one rule each. The last breaks two, with postcode "12" and no municipality,
// and expects just the postcode message, which fixes the order of the checks. Its empty code
// raises no complaint, so the code is optional.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ArbeitsstaetteDialogPruefungTest,
    ::testing::Values(Dialogfall{"PLZ123", "123", "30201", "Wien", Arbeitsstaetten::kPLZZuKurz, "txtPLZ"},
                      Dialogfall{"Kennziffer9999", "1234", "9999", "Wien", Arbeitsstaetten::kKennzifferFuenfstellig,
                                 "txtGemeindekennziffer"},
                      Dialogfall{"GemeindeLeer", "1234", "30201", "", Arbeitsstaetten::kGemeindeFehlt, "txtPolitischeGemeinde"},
                      Dialogfall{"PLZUndGemeindeNurPLZ", "12", "", "", Arbeitsstaetten::kPLZZuKurz, "txtPLZ"}),
    [](const auto& i) { return std::string(i.param.name); });

// The accepting side of the limits: four digits are enough for the postcode where "123" fails, and
// 10000 is the first five-digit code, directly above the refused 9999.
TEST_F(frmArbeitsstaettenTest, PLZ1234UndKennziffer10000WerdenGespeichert)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    eintippen(dialog(), {{"txtPLZ", "1234"}, {"txtGemeindekennziffer", "10000"}, {"txtPolitischeGemeinde", "Wien"}});
    knopf(dialog(), "cmdOK")->click();
    aufraeumen();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(gitter(f)->TextMatrix(1, 2), "10000");
}

TEST_F(frmArbeitsstaettenTest, DasSchliessfeldDesDialogsGibtDieListeOhneSpeichernFrei)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    eintippen(dialog(), {{"txtPLZ", "1234"}, {"txtPolitischeGemeinde", "Wien"}});
    // The question appears inside close(), so its answer has to be waiting beforehand.
    m_meldungen->antworte(vb::vbNo);
    dialog()->close();  // the window's close box
    aufraeumen();
    EXPECT_EQ(m_meldungen->texte().size(), 1) << "the question before the typed workplace goes";
    m_meldungen->leeren();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(frmArbeitsstaettenTest, EnterWirktImDialogWieTabUndEscapeSchliesstOhneSpeichern)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    frmArbeitsstaetteBearbeiten* d = dialog();
    QApplication::setActiveWindow(d);
    feld(d, "txtStraße")->Text1()->setFocus();
    QApplication::processEvents();
    // Return moves on to the next field, from the street to the first house number, and does not
    // trigger a save.
    QTest::keyClick(feld(d, "txtStraße")->Text1(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(d->focusWidget(), feld(d, "txtHausnummerVon")->Text1());
    eintippen(d, {{"txtPLZ", "1234"}, {"txtPolitischeGemeinde", "Wien"}});
    m_meldungen->antworte(vb::vbNo);
    // The key is sent to the postcode box although the municipality was typed last; Escape has to
    // reach the dialog from whichever field receives it.
    QTest::keyClick(feld(d, "txtPLZ")->Text1(), Qt::Key_Escape);
    aufraeumen();
    EXPECT_EQ(m_meldungen->texte().size(), 1) << "the question before the typed workplace goes";
    m_meldungen->leeren();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(frmArbeitsstaettenTest, AbbrechenSchliesstOhneSpeichern)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    eintippen(dialog(), {{"txtPLZ", "1234"}, {"txtPolitischeGemeinde", "Wien"}});
    // No answer is queued here, because this button drops the entry without a question, unlike
    // Escape and the close box.
    knopf(dialog(), "cmdAbbrechen")->click();
    aufraeumen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(anzahl(), 0);
}

// "Abbrechen" cancels whatever a field holds: a click on it while the code refuses a letter closes
// the dialog at once, nothing stored.
TEST_F(frmArbeitsstaettenTest, AbbrechenWirktAuchBeiEinemVerweigertenFeld)
{
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdHinzufügen")->click();
    frmArbeitsstaetteBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    // The code is a one followed by the letter O, not a zero, and it is typed last so that the
    // focus stays in the refusing field.
    eintippen(d, {{"txtPLZ", "1234"}, {"txtPolitischeGemeinde", "Wien"}, {"txtGemeindekennziffer", "1O"}});
    QApplication::processEvents();
    ASSERT_TRUE(feld(d, "txtGemeindekennziffer")->Text1()->hasFocus());
    // A simulated mouse click, because click() would fire the button without the press and the
    // focus change that a user's click brings along.
    QTest::mouseClick(knopf(d, "cmdAbbrechen"), Qt::LeftButton);
    aufraeumen();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(anzahl(), 0);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

// A workplace typed or changed goes with Escape or the close box only after the question: "Ja"
// saves as "Speichern" does (a field that refuses its text is named in front of the question, and
// "Ja" then goes to it as "Abbrechen" does: no second box, nothing stored), "Nein" drops it, "Abbrechen" keeps the dialog with every text; "Abbrechen" the button is the clerk's own
// drop and asks nothing, and a workplace left as loaded asks nothing either.
enum class Dialogweg { Escape, Schliessfeld, AbbrechenKnopf };
// One row describes a way of closing the dialog and everything expected afterwards.
struct Dialogschluss {
    const char* name;
    Dialogweg weg;
    bool bearbeiten;         // the stored workplace opened, instead of a new one
    const char* kennziffer;  // typed as the municipality code ("" nothing typed at all)
    // Serves both as the answer to queue and as the switch for whether a question is expected at
    // all.
    int antwort;             // 0: no question expected
    bool offen;              // the dialog still open afterwards
    int gespeichert;         // workplaces stored afterwards
    // Read from the workplace with the highest ID, which is the new one if it was stored and
    // otherwise the one created at the start.
    const char* ort;         // the stored workplace's place afterwards
};
void PrintTo(const Dialogschluss& d, std::ostream* os) { *os << d.name; }
class ArbeitsstaetteDialogSchluss : public frmArbeitsstaettenTest, public ::testing::WithParamInterface<Dialogschluss> {};

TEST_P(ArbeitsstaetteDialogSchluss, FragtVorDerEingabe)
{
    const Dialogschluss& z = GetParam();
    // The stored place is Linz and the typed one Urfahr, so the place alone shows later whether
    // the entry was saved.
    anlegen("4020", "Linz", "Hauptplatz", 40101, "Linz");
    frmArbeitsstaetten* f = liste();
    // No row is selected first; the single workplace is the one the edit button opens.
    if (z.bearbeiten)
        knopf(f, "cmdBearbeiten")->click();
    else
        knopf(f, "cmdHinzufügen")->click();
    frmArbeitsstaetteBearbeiten* d = dialog();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    if (*z.kennziffer)
        eintippen(d, {{"txtPLZ", "4020"}, {"txtOrt", "Urfahr"}, {"txtPolitischeGemeinde", "Linz"}, {"txtGemeindekennziffer", z.kennziffer}});
    // Asked before the dialog is closed, since the field may be gone afterwards. The wording of
    // the question depends on it.
    const bool verweigert = !Feldwert::Angenommen(feld(d, "txtGemeindekennziffer"));
    // A field that refuses its text is named in front of the question.
    const QString genannt = verweigert ? Feldwert::Meldung(feld(d, "txtGemeindekennziffer")) + U("\n\n") : QString();
    if (z.antwort)
        m_meldungen->antworte(z.antwort);
    switch (z.weg) {
    // Sent to whichever widget has the focus, so the dialog must have been activated above;
    // without an active window there would be no target.
    case Dialogweg::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
    case Dialogweg::Schliessfeld: d->close(); break;
    case Dialogweg::AbbrechenKnopf: knopf(d, "cmdAbbrechen")->click(); break;
    }
    aufraeumen();
    const QStringList texte = m_meldungen->texte();
    const QString frage = genannt + U("Die Änderungen an der Arbeitsstätte sind noch nicht gespeichert. Sollen sie gespeichert werden?");
    // The first check compares the exact wording of the question, the second makes sure that no
    // other box came with it.
    EXPECT_EQ(texte.filter(U("Sollen")), z.antwort ? QStringList{frage} : QStringList{}) << texte.join(u'|').toStdString();
    EXPECT_EQ(texte.size(), z.antwort ? 1 : 0) << texte.join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(dialog() != nullptr, z.offen);
    // The list is usable again exactly when the dialog has gone.
    EXPECT_EQ(f->isEnabled(), !z.offen);
    EXPECT_EQ(anzahl(), z.gespeichert);
    Datenbank db(gVerbindungOrdnerDB);
    // With "NeuSchliessfeldJa" there are two rows and the newest says Urfahr; with
    // "BearbeitetEscapeJa" there is still one row, now changed to Urfahr; after "Nein" it reads
    // Linz.
    EXPECT_EQ(db.wert(U("SELECT \"Ort\" FROM \"Arbeitsstaetten\" ORDER BY \"ID\" DESC LIMIT 1")).toString(), U(z.ort));
    // From here on d may be used only because the dialog is expected to be open; in the other
    // cases it has already been deleted.
    if (z.offen) {
        // A refused field named by the question has the focus after "Ja" as after "Abbrechen".
        if (verweigert) {
            EXPECT_EQ(d->focusWidget(), feld(d, "txtGemeindekennziffer")->Text1());
        }
        // Every text as typed; the next close asks again, and "Nein" stores nothing.
        EXPECT_EQ(feld(d, "txtOrt")->txtText(), U("Urfahr"));
        // Compares the text on display, so a refused "4O101" must still stand there letter for
        // letter.
        EXPECT_EQ(feld(d, "txtGemeindekennziffer")->Text1()->angezeigterText(), U(z.kennziffer));
        m_meldungen->antworte(vb::vbNo);
        d->close();
        aufraeumen();
        // The question is the same as before, including the name of a refused field in front of
        // it.
        EXPECT_EQ(m_meldungen->texte(), QStringList{frage});
        m_meldungen->leeren();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(anzahl(), z.gespeichert);
    }
}

// "4O101" contains the letter O and is refused, "40101" is accepted. With the refused code "Ja"
// leaves the dialog open and Linz stored, while with the accepted one "Ja" closes it and stores
// Urfahr. The two rows with answer 0 expect no box at all.
const Dialogschluss kDialogschluesse[] = {
    {"NeuSchliessfeldJa", Dialogweg::Schliessfeld, false, "40101", vb::vbYes, false, 2, "Urfahr"},
    {"NeuSchliessfeldNein", Dialogweg::Schliessfeld, false, "40101", vb::vbNo, false, 1, "Linz"},
    {"NeuEscapeAbbrechen", Dialogweg::Escape, false, "40101", vb::vbCancel, true, 1, "Linz"},
    {"BearbeitetEscapeJa", Dialogweg::Escape, true, "40101", vb::vbYes, false, 1, "Urfahr"},
    {"BearbeitetSchliessfeldNein", Dialogweg::Schliessfeld, true, "40101", vb::vbNo, false, 1, "Linz"},
    {"VerweigerteKennzifferEscapeJa", Dialogweg::Escape, true, "4O101", vb::vbYes, true, 1, "Linz"},
    {"VerweigerteKennzifferSchliessfeldNein", Dialogweg::Schliessfeld, false, "4O101", vb::vbNo, false, 1, "Linz"},
    {"VerweigerteKennzifferEscapeAbbrechen", Dialogweg::Escape, false, "4O101", vb::vbCancel, true, 1, "Linz"},
    {"AbbrechenKnopfFragtNicht", Dialogweg::AbbrechenKnopf, true, "40101", 0, false, 1, "Linz"},
    {"UnveraendertFragtNicht", Dialogweg::Escape, true, "", 0, false, 1, "Linz"},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, ArbeitsstaetteDialogSchluss, ::testing::ValuesIn(kDialogschluesse),
                         [](const auto& i) { return std::string(i.param.name); });

// Three attempts on one list: the assigned workplace with "Ja", the free one with "Nein", and the
// free one with "Ja". Only the last removes a row.
TEST_F(frmArbeitsstaettenTest, EineZugeordneteArbeitsstaetteBleibtEineFreieWirdNachJaGeloescht)
{
    const int32_t wien = anlegen("1010", "Wien", "Ring", 90101, "Wien");
    anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    {
        // The inner block closes this connection before the list opens.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("UPDATE \"Stammdaten\" SET \"ID_Arbeitsstaette\" = ? WHERE \"DNNummer\" = 9900"), {wien});
    }
    frmArbeitsstaetten* f = liste();
    vb::FlexGrid* g = gitter(f);
    g->setRow(1);
    m_meldungen->antworte(vb::vbYes);
    knopf(f, "cmdLöschen")->click();
    // The question comes first and the refusal after it, so the assignment shows up only once the
    // user has said "Ja".
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, Arbeitsstaetten::kLoeschFrage);
    EXPECT_EQ(m_meldungen->meldungen()[1].text, Arbeitsstaetten::kZugeordnet);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(g->Rows(), 3);

    // No keeps the free one too.
    m_meldungen->leeren();
    // The row is set anew before each attempt, so the test does not depend on where the list
    // leaves the selection.
    g->setRow(2);
    m_meldungen->antworte(vb::vbNo);
    knopf(f, "cmdLöschen")->click();
    EXPECT_EQ(anzahl(), 2);

    m_meldungen->leeren();
    g->setRow(2);
    m_meldungen->antworte(vb::vbYes);
    knopf(f, "cmdLöschen")->click();
    // A successful delete shows nothing beyond the question.
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(anzahl(), 1);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "Wien");
}

TEST_F(frmArbeitsstaettenTest, EineInzwischenGeloeschteZeileMeldetDenDateifehlerUndDieListeWirdNeuGefuellt)
{
    anlegen("1010", "Wien", "Ring", 90101, "Wien");
    const int32_t graz = anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    frmArbeitsstaetten* f = liste();
    vb::FlexGrid* g = gitter(f);
    // Selected while the record still exists; the grid then keeps the row and its ID although the
    // record is deleted below.
    g->setRow(2);
    {
        Datenbank db(gVerbindungOrdnerDB);  // another station deletes it meanwhile
        db.ausfuehren(U("DELETE FROM \"Arbeitsstaetten\" WHERE \"ID\" = ?"), {graz});
    }
    m_meldungen->antworte(vb::vbYes);
    knopf(f, "cmdLöschen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    // The failed delete is reported in a box after the question, and the list is refilled all the
    // same, leaving the header and Wien.
    EXPECT_TRUE(m_meldungen->meldungen()[1].text.contains(U("Fehler-Nummer 3021")));
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(frmArbeitsstaettenTest, EinKlickAufDieKopfzeileSortiertNachDerSpalteUndLaesstDieGemeindenStehen)
{
    anlegen("1010", "Wien", "Ring", 90101, "Wien");
    anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    anlegen("4020", "Linz", "Landstraße", 40101, "Linz");
    frmArbeitsstaetten* f = liste();
    vb::FlexGrid* g = gitter(f);
    // Released over the header of "Ort" (left button: ascending), then of "PLZ" (right: descending).
    const double ort = g->ColPos(1) + 50;
    emit g->MouseUp(1, 0, ort, 100);
    // Before the click the order by postcode was Wien, Linz, Graz, so sorting by place turns the
    // list round.
    EXPECT_EQ(spalte(g, 1), (QStringList{"Graz", "Linz", "Wien"}));
    EXPECT_EQ(spalte(g, 4), (QStringList{"Graz", "Linz", "Wien"}));
    // Button 2 sorts downwards. Postcodes 8010, 4020, 1010 belong to Graz, Linz, Wien, so the
    // municipalities read the same as after the first sort.
    emit g->MouseUp(2, 0, g->ColPos(0) + 50, 100);
    EXPECT_EQ(spalte(g, 0), (QStringList{"8010", "4020", "1010"}));
    EXPECT_EQ(spalte(g, 4), (QStringList{"Graz", "Linz", "Wien"}));
    // Below the header nothing sorts.
    emit g->MouseUp(1, 0, ort, 400);
    EXPECT_EQ(spalte(g, 0), (QStringList{"8010", "4020", "1010"}));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(frmArbeitsstaettenTest, EscapeUndSchliessenSchliessenDieListe)
{
    frmArbeitsstaetten* f = liste();
    EXPECT_EQ(f->HilfeKapitel(), 2);  // F1: chapter 2, section 4 of the extended help
    EXPECT_EQ(f->HilfeAbschnitt(), 4);
    // The key goes to the grid, not to the window, and must still close the list.
    QTest::keyClick(gitter(f), Qt::Key_Escape);
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmArbeitsstätten")), nullptr);
    // The first window has been deleted, so this builds a new one and the old pointer is replaced.
    f = liste();
    knopf(f, "cmdSchließen")->click();
    aufraeumen();
    EXPECT_EQ(Fensterverwaltung::Geladen(U("frmArbeitsstätten")), nullptr);
}

TEST_F(frmArbeitsstaettenTest, DerDruckIstQuerMitGekuerztenSpalten)
{
    anlegen("1010", "Wien", "Ring", 90101, "Wien");
    // Place, street and municipality are all made long, so that the shortened columns show up in
    // the listing.
    anlegen("3100", "St. Pölten Ortsteil mit langem Namen", "Straße mit einem sehr langen Namen dahinter", 30201,
            "Politische Gemeinde mit Namen über 35 Zeichen");
    gFirmenname[1] = U("Muster GmbH");
    gBetrieb = 1;
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdDrucken")->click();
    EXPECT_TRUE(knopf(f, "cmdDrucken")->isEnabled());
    // The job is kept after printing and can be inspected without a real printer.
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_EQ(frmDrucke::LetzteNichtGedruckte(), 0);
    // The whole page is compared with a stored listing, so a deliberate change to the layout needs
    // that expected file updated as well.
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), U("Arbeitsstaetten.txt")));
}

TEST_F(frmArbeitsstaettenTest, DerDruckAlsPDF)
{
    anlegen("1010", "Wien", "Ring", 90101, "Wien");
    anlegen("8010", "Graz", "Hauptplatz", 60101, "Graz");
    const QString pdf = aussen(U("Arbeitsstaetten.pdf"));
    // Runs on the printer object before the job and redirects it to the file. The path is captured
    // by reference and must outlive the print.
    frmDrucke::EinrichtungSetzen([&](Drucker& d) { d.setPdfDatei(pdf); });
    frmArbeitsstaetten* f = liste();
    knopf(f, "cmdDrucken")->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // Needs the pdftotext program on the machine. "-layout" keeps the columns side by side and the
    // last "-" sends the text to standard output; if the program cannot start, the text is empty
    // and the checks below fail.
    p.start(U("pdftotext"), {U("-layout"), pdf, U("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(U("Arbeitsstätten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("Politische Gemeinde"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("Hauptplatz"))) << text.toStdString();
    // The print keeps the order of the list: Ring has postcode 1010 and comes before Hauptplatz
    // with 8010.
    EXPECT_LT(text.indexOf(U("Ring")), text.indexOf(U("Hauptplatz")));
}

} // namespace
