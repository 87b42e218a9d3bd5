// The send window's content view and receipt through its controls, offscreen: the double-click on
// an empty list, with "Löschen ermöglichen", on contribution statements, on a registration and on
// a wage-slip file with its employee list; the tab "Inhalt" enabled by the view and disabled on the
// way back; a refused creation date or time, which the view names; the flags kept for "Drucken"; a
// row gone meanwhile; the hints; the receipt with its
// heading lines, the gate of the write button and "Beleg.txt" after F5.
#include "../../print/Druckliste.h"
#include "../Ausgabezeilen.h"
#include "../Satzbau.h"
#include "Golden.h"
#include "Dateien.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Fenster/frmKrankenkasse.h"
#include "socialinsurance/Satzinhalt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace ausgabezeilen;

namespace {

// Exercises the send window as a clerk would: a test queues rows in the output table, opens the
// window, works its named controls and compares what is drawn, reported or enabled. Rows are
// queued before the window opens, because the list under test is the one loaded at opening. The
// fixture keeps one window at a time in m_f and looks its controls up by object name on each use.
// Messages gather in m_meldungen, so a test empties it between two steps whose messages it counts
// separately.
QString U(const char* s) { return QString::fromUtf8(s); }

class KrankenkassenfensterInhaltTest : public orvtest::OrvTest {
protected:
    // The base class comes first, since the databases are created in the working directory it
    // provides. The globals set afterwards stand in for the program's start and must be in place
    // before a window is built.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gProgrammjahr = 2010;
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        // The same number goes into the wage-slip files of the tests and is looked for on the
        // registration's page, so a change here has to be made there too.
        gFirmaDVRNummer[1] = 1234567;
        gOrdnerBezeichnung[1] = U("Tischlerei Berger");
        // The whole table is copied before entry 12 is overwritten; saved after that line,
        // TearDown would restore the test's name and pass it on to later tests.
        m_kassen = gKrankenkassenName;
        // Entry 12 belongs to the first argument of versichertenmeldung() in anmeldung(); the page
        // is expected to print it as "Oberösterreichische Geb.Krankenkasse".
        gKrankenkassenName[12] = U("Oberösterreichische");
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
    }
    void TearDown() override
    {
        // The window goes first, while the printers and globals it was built with still stand. The
        // pointer is already null when no window was opened or a test deleted its own.
        if (m_f)
            delete m_f.data();
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        gKrankenkassenName = m_kassen;
        OrvTest::TearDown();
    }
    // Builds a window without a parent and hands it to m_f. A second call while the first window
    // lives would lose the only pointer to it, so a test that reopens deletes the old one first.
    frmKrankenkasse* oeffnen()
    {
        m_f = new frmKrankenkasse;
        m_f->resize(1000, 700);
        m_f->show();
        // Keyboard focus reaches a widget only in the active window, and the hint and typing tests
        // depend on focus.
        QApplication::setActiveWindow(m_f);
        return m_f;
    }
    // Finds a child by its object name, read as UTF-8 because names such as "chkLöschen" hold
    // umlauts. A missing child fails the test without ending it, and the caller receives null.
    template <typename T>
    T* kind(const char* name) const
    {
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* fgr() const { return kind<vb::FlexGrid>("fgr"); }
    vb::FlexGrid* dnListe() const { return kind<vb::FlexGrid>("fgrDNJahreslohnzettel"); }
    QTabWidget* tab() const { return kind<QTabWidget>("tabMeldungen"); }
    Drucker* druInhalt() const { return kind<Drucker>("druInhalt"); }
    QString hinweis() const { return m_f->Hilfebox()->toPlainText(); }
    // Selects the list row with this type text and double-clicks it.
    void doppelklick(const QString& art)
    {
        // Starts at 1 because row 0 is the heading. The type text in column 2 must match in full,
        // and the first such row is taken.
        for (int r = 1; r < fgr()->Rows(); ++r)
            if (fgr()->TextMatrix(r, 2) == art) {
                // The signal is emitted without a row, so the current row has to be set
                // beforehand.
                fgr()->setRow(r);
                emit fgr()->DblClick();
                return;
            }
        ADD_FAILURE() << "no row " << art.toStdString();
    }
    // Returns the texts recorded for one page of the preview. A page that was not drawn gives an
    // empty list, so a wrong result shows as a failed comparison and not as an access past the
    // end.
    QStringList inhalt(int seite = 0) const
    {
        const druck::Druckauftrag& a = druInhalt()->Auftrag();
        return size_t(seite) < a.seiten.size() ? a.seiten[size_t(seite)].texte() : QStringList();
    }
    // A registration whose record carries the insurance number at 113 and the surname at 131; the
    // number has to reappear on the page beside "Versicherungsnummer:".
    static Zeile anmeldung()
    {
        Zeile z = versichertenmeldung(12, QStringLiteral("A12"), 3, U("Berger Eva"));
        z.datensatz = satzbau::satz(3, {{113, QStringLiteral("1234150380")}, {131, U("Berger")}});
        return z;
    }
    // Queues one row for each way the double-click can go: shown directly, refused twice with
    // different texts, and opened as a file with three employees. The returned id is the
    // registration's, for the test that removes that row behind the window's back.
    int32_t fixtur()
    {
        const int32_t id = Datenausgabe::Vormerken(anmeldung());
        Datenausgabe::Vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010));
        // The two further arguments are all that sets this row apart from the one before; the list
        // calls it "Nachtrag/Gutschrift BN" instead of "Beitragsnachweisung".
        Datenausgabe::Vormerken(beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 1300, 21));
        Datenausgabe::Vormerken(lohnzetteldatei(202, 46, 1234567, {U("Eins Emil"), U("Zwei Zita"), U("Drei Dora")}, U("K")));
        return id;
    }
    // A QPointer turns null when the window is destroyed, whoever deletes it, so TearDown cannot
    // delete it twice.
    QPointer<frmKrankenkasse> m_f;
    std::array<QString, 20> m_kassen;
};

TEST_F(KrankenkassenfensterInhaltTest, LeereListeUndLoeschenZeigenNichts)
{
    oeffnen();
    emit fgr()->DblClick();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_FALSE(tab()->isTabEnabled(1));
    // The first window has loaded an empty list; it is removed so that the next one loads the rows
    // queued in between.
    delete m_f.data();

    fixtur();
    oeffnen();
    kind<QCheckBox>("chkLöschen")->click();
    // Whatever ticking the box reported is dropped, so the count of one below covers the question
    // alone.
    m_meldungen->leeren();
    // The answer has to be laid ready before the double-click, because the question is asked and
    // answered while the signal is being handled.
    m_meldungen->antworte(vb::vbNo);
    doppelklick(U("Anmeldung"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(U("LÖSCHEN wollen?")));
    EXPECT_FALSE(tab()->isTabEnabled(1));
    EXPECT_EQ(tab()->currentIndex(), 0);
    EXPECT_TRUE(druInhalt()->Auftrag().seiten.empty()) << "never a record with the box ticked";
}

TEST_F(KrankenkassenfensterInhaltTest, BeitragsnachweiseMitZweiWarnungenAbgelehnt)
{
    fixtur();
    oeffnen();
    // Counted beforehand to show that neither refusal removes a row from the list.
    const int zeilen = fgr()->Rows();
    doppelklick(U("Beitragsnachweisung"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text, U(Satzinhalt::kBeitragsnachweisNichtHier));
    // Without this the second refusal would be counted as message two, and front() would still
    // return the first text.
    m_meldungen->leeren();
    doppelklick(U("Nachtrag/Gutschrift BN"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text, U(Satzinhalt::kNachtragNichtVorgesehen));
    EXPECT_EQ(fgr()->Rows(), zeilen);
    EXPECT_FALSE(tab()->isTabEnabled(1));
    EXPECT_TRUE(druInhalt()->Auftrag().seiten.empty());
}

TEST_F(KrankenkassenfensterInhaltTest, AnmeldungAufInhaltUndZurueck)
{
    fixtur();
    oeffnen();
    // The list gets the focus, and its events are handled, before the double-click: page 1 keeps
    // the hint that stood before it, so that hint must be a known one.
    fgr()->setFocus();
    QApplication::processEvents();
    doppelklick(U("Anmeldung"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    ASSERT_TRUE(tab()->isTabEnabled(1));
    EXPECT_EQ(tab()->currentIndex(), 1);
    const QStringList t = inhalt();
    EXPECT_TRUE(t.contains(U("Versicherungsnummer:")));
    EXPECT_TRUE(t.contains(U("1234150380")));
    EXPECT_TRUE(t.contains(U("03, Anmeldung")));
    EXPECT_TRUE(t.contains(U("Oberösterreichische Geb.Krankenkasse")));
    EXPECT_TRUE(t.contains(U("1234567"))) << "the firm's DVR number";
    // Nothing has been typed into date or time here, so this is the stamp the window starts with;
    // the cases in kInhaltFaelle each change one half of it.
    EXPECT_TRUE(t.contains(U("15.03.2010 10:00"))) << "the window's creation stamp";
    EXPECT_TRUE(druInhalt()->Vorschau());
    // The preview places the label at 10, the paper print of the same kind of page at 18, which
    // tells the two drawings apart.
    EXPECT_EQ(druInhalt()->Auftrag().seiten.at(0).textSuchen(U("Satzart:"))->p1.x(), 10) << "the preview's margin";
    // ORV_BILDSCHIRMFOTO: the window with the record's page, to look at its heading
    if (const QString foto = qEnvironmentVariable("ORV_BILDSCHIRMFOTO"); !foto.isEmpty()) {
        m_f->resize(1000, 700);
        QApplication::processEvents();
        m_f->grab().save(foto);
    }
    // The tab "Inhalt" keeps the last hint (code 0).
    EXPECT_TRUE(hinweis().startsWith(U("Soll eine Meldung aus irgendeinem Grund"))) << hinweis().toStdString();
    tab()->setCurrentIndex(2);
    EXPECT_TRUE(hinweis().startsWith(U("Soll eine Meldung aus irgendeinem Grund")));
    // Arriving at page 0 does two things at once: it closes the tab "Inhalt" and puts the list's
    // own hint in place of the kept one.
    tab()->setCurrentIndex(0);
    EXPECT_FALSE(tab()->isTabEnabled(1)) << "disabled on the way back";
    EXPECT_TRUE(hinweis().startsWith(U("Orv-Lohn zeigt Ihnen ALLE ERSTELLTEN")));
    kind<QPushButton>("cmdDrucken")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(hinweis().startsWith(U("Erst wenn Sie den Beleg")));
    // A click on the help pane shows the hint again.
    m_f->Hilfebox()->setPlainText(QString());
    // A text edit receives its mouse events through the viewport, so the click goes there. The
    // pane was emptied just before, so any text found afterwards was put there by the click.
    QWidget* vp = m_f->Hilfebox()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(hinweis().startsWith(U("Erst wenn Sie den Beleg"))) << hinweis().toStdString();
}

// The view shows the creation date and time in its heading: a double-click while one of them
// refuses (the field's own refusal, or the window's check) names the field and shows no record; the
// page "Inhalt" stays closed and the text stands as typed. Mended, the row shows its record with it.
struct InhaltFall {
    // Becomes part of the test's name, so it must be unique and consist of ASCII letters, digits
    // or underscores.
    const char* name;
    const char* feld;
    // Typed key by key, and expected again unchanged both in the field and between the quotes of
    // the message.
    const char* getippt;
    const char* richtig;
    const char* stempel;  // the heading's creation stamp with the mended text
};
// GoogleTest finds this overload through the struct's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const InhaltFall& f, std::ostream* os) { *os << f.name; }
class InhaltVerweigert : public KrankenkassenfensterInhaltTest, public ::testing::WithParamInterface<InhaltFall> {};

// Runs both halves in one window, refusal and then mended text, with the cursor left in the field
// throughout. This shows that the double-click checks the field itself and does not rely on the
// field being left first.
TEST_P(InhaltVerweigert, DerDoppelklickNenntDasFeldUndZeigtNichts)
{
    const InhaltFall& fall = GetParam();
    fixtur();
    oeffnen();
    auto* feld = kind<OrvTextBox>(fall.feld);
    feld->Text1()->setFocus();
    feld->Text1()->selectAll();
    QTest::keyClicks(feld->Text1(), U(fall.getippt));
    doppelklick(U("Anmeldung"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    // The message quotes the caption without the "&" that marks its access key, hence the
    // remove().
    EXPECT_TRUE(m_meldungen->meldungen().front().text.startsWith(
        U("Das Feld '%1' nimmt \"%2\" nicht an: ").arg(feld->Caption().remove(u'&'), U(fall.getippt))))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_FALSE(tab()->isTabEnabled(1));
    EXPECT_EQ(tab()->currentIndex(), 0);
    EXPECT_TRUE(druInhalt()->Auftrag().seiten.empty()) << "no record drawn";
    EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.getippt));
    EXPECT_TRUE(basNET::TasteVerweigert(feld));

    feld->Text1()->selectAll();
    QTest::keyClick(feld->Text1(), Qt::Key_Delete);
    QTest::keyClicks(feld->Text1(), U(fall.richtig));
    doppelklick(U("Anmeldung"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(tab()->currentIndex(), 1);
    EXPECT_TRUE(inhalt().contains(U(fall.stempel))) << inhalt().join(u'|').toStdString();
}

// The first case mends the day, so 15.03.2010 10:00 becomes 16.03.2010 10:00; the second mends the
// time and gives 15.03.2010 10:05. The untouched half proves that only the mended field changed
// the stamp.
const InhaltFall kInhaltFaelle[] = {
    {"DatumOhneKalendertag", "txtErstelldatum", "32.12.2010", "16.03.2010", "16.03.2010 10:00"},
    {"ZeitDerEigenenPruefung", "txtErstellzeit", "25:00", "10:05", "15.03.2010 10:05"},
};
INSTANTIATE_TEST_SUITE_P(Tabelle, InhaltVerweigert, ::testing::ValuesIn(kInhaltFaelle),
                         [](const ::testing::TestParamInfo<InhaltFall>& i) { return std::string(i.param.name); });

// A file takes two steps: the first double-click swaps the selection frame for the list of
// employees, the second one, in that list, opens the page for a single person.
TEST_F(KrankenkassenfensterInhaltTest, DateiListetDreiDienstnehmerUndZeigtDenZweiten)
{
    fixtur();
    oeffnen();
    const QString art = U("Korrektur Jahreslohnzettel Finanz");
    doppelklick(art);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    auto* fraJ = kind<QGroupBox>("fraJahreslohnzettel");
    EXPECT_TRUE(fraJ->isVisible());
    EXPECT_FALSE(kind<QGroupBox>("fraAuswahl")->isVisible());
    EXPECT_EQ(fraJ->title(), U("In der Datei 'Korrektur Jahreslohnzettel Finanz' enthaltene Dienstnehmer:"));
    EXPECT_FALSE(fgr()->isEnabled());
    // The heading and three employees make four rows, so row 2 is the second person.
    ASSERT_EQ(dnListe()->Rows(), 4);
    EXPECT_EQ(dnListe()->TextMatrix(2, 0), QStringLiteral("00002"));
    EXPECT_TRUE(dnListe()->TextMatrix(2, 1).startsWith(U("Zwei Zita"))) << "the 37 characters of the name field";
    EXPECT_FALSE(tab()->isTabEnabled(1)) << "the list comes first";

    dnListe()->setRow(2);
    emit dnListe()->DblClick();
    ASSERT_EQ(tab()->currentIndex(), 1);
    QStringList t = inhalt();
    EXPECT_TRUE(t.contains(U("Korrektur/Storno Lohnzettel Finanz")));
    EXPECT_FALSE(t.filter(U("Zwei Zita")).isEmpty());
    // The other employee of the same file must be absent, otherwise the page would show the file
    // and not the chosen record.
    EXPECT_TRUE(t.filter(U("Eins Emil")).isEmpty());
    EXPECT_TRUE(t.contains(U("Tischlerei Berger"))) << "item 2 of the employer list";
    EXPECT_TRUE(t.contains(U("0732 1234"))) << "item 8";
    EXPECT_TRUE(m_f->Korrektur());

    // "Drucken" prints the same record on paper with the flags of the double-click.
    kind<QPushButton>("cmdDruckeInhalt")->click();
    EXPECT_TRUE(kind<QPushButton>("cmdDruckeInhalt")->isEnabled());
    const druck::Druckauftrag& papier = m_f->LetzterInhaltsdruck();
    ASSERT_EQ(papier.seiten.size(), 1u);
    const QStringList p = papier.seiten[0].texte();
    EXPECT_TRUE(p.contains(U("Korrektur/Storno Lohnzettel Finanz")));
    EXPECT_FALSE(p.filter(U("Zwei Zita")).isEmpty());
    EXPECT_EQ(papier.seiten[0].textSuchen(U("Satzart:"))->p1.x(), 18) << "the paper's margin";
    // Printing draws with the paper's settings, so the preview has to be drawn anew afterwards;
    // the name checked next proves it is still the chosen person.
    EXPECT_TRUE(druInhalt()->Vorschau()) << "the tab shows the record again";
    EXPECT_FALSE(inhalt().filter(U("Zwei Zita")).isEmpty());

    // Going back to page 0 leaves the employee list open; only the button after it brings back the
    // selection frame and enables the main list.
    tab()->setCurrentIndex(0);
    kind<QPushButton>("cmdDNLohnzettelAusblenden")->click();
    EXPECT_FALSE(fraJ->isVisible());
    EXPECT_TRUE(kind<QGroupBox>("fraAuswahl")->isVisible());
    EXPECT_TRUE(fgr()->isEnabled());
    // The flags hold until the next double-click, which clears them.
    EXPECT_TRUE(m_f->Korrektur());
    doppelklick(U("Anmeldung"));
    EXPECT_FALSE(m_f->Korrektur());
    EXPECT_TRUE(inhalt().contains(U("03, Anmeldung")));
}

// Two names give four rows: the heading, both employees and a third entry for the short remainder.
// Opening that entry must draw a page without a message and without a text left unprinted.
TEST_F(KrankenkassenfensterInhaltTest, KurzesLetztesStueckIstAuchEineZeile)
{
    Datenausgabe::Vormerken(lohnzetteldatei(203, 46, 1234567, {U("Eins Emil"), U("Zwei Zita")}, QString(), 200));
    oeffnen();
    doppelklick(U("Mitteilungen nach § 109"));
    ASSERT_EQ(dnListe()->Rows(), 4);
    dnListe()->setRow(3);
    emit dnListe()->DblClick();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(inhalt().contains(U("Mitteilungen § 109")));
    EXPECT_EQ(druInhalt()->NichtGedruckteTexte(), 0);
}

TEST_F(KrankenkassenfensterInhaltTest, VerschwundeneOderUnvollstaendigeZeileZeigtNichts)
{
    const int32_t id = fixtur();
    Zeile ohneListe = austrittslohnzettel(1, 46, 1234567, U("Huber Anna"), 2, 2010);
    // Cut to 980 characters the record is incomplete, yet its row is still listed; the
    // double-click has to notice and answer as it does for a vanished row.
    ohneListe.datensatz = ohneListe.datensatz.left(980);
    Datenausgabe::Vormerken(ohneListe);
    oeffnen();
    Datenausgabe::Aenderung weg;
    weg.id = id;
    weg.loeschen = true;
    // Done after opening, so the window still lists a row that the table no longer holds.
    Datenausgabe::Umschreiben({weg});  // sent from another station meanwhile
    doppelklick(U("Anmeldung"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text, U(Satzinhalt::kNichtAnzeigbar));
    EXPECT_FALSE(tab()->isTabEnabled(1));
    EXPECT_TRUE(druInhalt()->Auftrag().seiten.empty());
    m_meldungen->leeren();
    doppelklick(U("Lohnzettel Finanz (LZ ausgesch.DN)"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().front().text, U(Satzinhalt::kNichtAnzeigbar));
    EXPECT_TRUE(druInhalt()->Auftrag().seiten.empty());
}

// Follows the write button through its states: closed at opening, open after a receipt, closed
// again once the list is built anew, open after the next receipt.
TEST_F(KrankenkassenfensterInhaltTest, BelegGibtDenVersandFreiUndNeuesAuflistenSperrt)
{
    fixtur();
    oeffnen();
    auto* herstellen = kind<QPushButton>("cmdDateiHerstellen");
    auto* drucken = kind<QPushButton>("cmdDrucken");
    kind<OrvTextBox>("txtErstellzeit")->setText(QStringLiteral("10:05"));
    kind<OrvTextBox>("txtVerzeichnis")->setText(QStringLiteral("/daten/gkkdfu/senden/"));
    EXPECT_TRUE(drucken->isEnabled());
    EXPECT_FALSE(herstellen->isEnabled()) << "not before a receipt";
    drucken->click();
    EXPECT_TRUE(herstellen->isEnabled());
    EXPECT_TRUE(drucken->isEnabled());
    const druck::Druckauftrag& a = frmDrucke::LetzterAuftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    EXPECT_EQ(frmDrucke::LetzteNichtGedruckte(), 0);
    EXPECT_NE(a.seiten[0].textSuchen(U("Krankenkassenmeldungen, Erstelldatum: 15.03.2010, Erstellzeit: 10:05")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(U("Name der Ausgabedatei: Meldungen.txt, Verzeichnis: /daten/gkkdfu/senden/")), nullptr);
    EXPECT_NE(a.seiten[0].textSuchen(U("KrK./Kto.Nr.")), nullptr);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(a).toUtf8(), U("Beleg_Liste.txt")));
    EXPECT_FALSE(orvtest::Besteht(pfad(U("Beleg.txt")))) << "no text file without F5";

    // A click on the filter builds the list again, so the printed receipt no longer describes what
    // would be sent.
    kind<QCheckBox>("chkBeitragsnachweise")->click();
    EXPECT_FALSE(herstellen->isEnabled()) << "a new list needs a new receipt";
    drucken->click();
    EXPECT_TRUE(herstellen->isEnabled());
}

TEST_F(KrankenkassenfensterInhaltTest, BelegTxtNachF5UndNeuGeschrieben)
{
    fixtur();
    oeffnen();
    auto* zeit = kind<OrvTextBox>("txtErstellzeit");
    zeit->Text1()->setFocus();
    // F5 in the time field only announces the text file; it is written by the print that follows.
    QTest::keyClick(zeit->Text1(), Qt::Key_F5);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Textdatei mit dem Namen Beleg.txt")));
    kind<QPushButton>("cmdDrucken")->click();
    ASSERT_TRUE(orvtest::Besteht(pfad(U("Beleg.txt"))));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Dateiinhalt(pfad(U("Beleg.txt"))), U("Fenster_Beleg.txt")));
    kind<QCheckBox>("chkVersichertenmeldungen")->click();
    kind<QPushButton>("cmdDrucken")->click();
    ASSERT_TRUE(orvtest::Besteht(pfad(U("Beleg.txt"))));
    const QByteArray neu = orvtest::Dateiinhalt(pfad(U("Beleg.txt")));
    // One line break for each list row without the heading. Had the second receipt been appended
    // to the first, the count would be higher.
    EXPECT_EQ(neu.count('\n'), fgr()->Rows() - 1) << "rewritten for the list as it stands";
    EXPECT_FALSE(neu.contains("Anmeldung"));
}

} // namespace
