// The send window from the main window: "&Laufend" -> "&Krankenkassenmeldungen" on the sample folder
// with rows of several producers, a filter unticked, a directory chosen through the chooser, the
// file written; then the window reopened with what is left. Also both directory buttons through
// the real chooser, and the year rule of menu and toolbar.
#include "../print/Druckertest.h"
#include "../socialinsurance/Ausgabezeilen.h"
#include "../socialinsurance/Satzbau.h"
#include "Golden.h"
#include "Dateien.h"
#include "Hauptfenstertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/FlexGrid.h"
#include "platform/Pfade.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Fenster/frmKrankenkasse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ausgabezeilen;

namespace {

// Sets up the tests that work the send window on top of the Datenausgabe queue: a test puts rows
// in with Vormerken, opens the window, acts on its widgets and compares the grid, the written
// file, the PDF or the queue itself. Paths and printing are redirected through global hooks in
// SetUp, which TearDown takes back in the reverse sense. The helpers cover the way through the
// menu, the directory chooser and a readable snapshot of the queue.
class KrankenkasseMenueTest : public orvtest::HauptfensterTest {
protected:
    // The base class goes first, so the settings made here are applied on top of its own.
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        // Drive C stands for the root of the file system, as a hard disk, until TearDown resets
        // the table.
        Pfade::LaufwerkstabelleSetzen({{QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte}});
        gLaufwerke[0] = QStringLiteral("C3 ");
        // Prints go to the built-in PDF device; the receipt's status window does not linger.
        gDruckername = druck::Druckgeraete::PdfGeraet();
        frmDrucke::NachlaufSetzen(0);
        // The hook gives the printer control the target Beleg.pdf without a file dialog. It
        // captures this fixture by pointer, so it must not outlive the test.
        frmDrucke::EinrichtungSetzen([this](Drucker& d) { d.setPdfDatei(aussen(QStringLiteral("Beleg.pdf"))); });
    }
    // Undoes the hooks before the base class is torn down; the printer hook goes first because it
    // still refers to this object.
    void TearDown() override
    {
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        Pfade::LaufwerkstabelleZuruecksetzen();
        HauptfensterTest::TearDown();
    }
    // Returns the loaded window, or null when the menu entry is missing or no window came up, so
    // callers have to check the result. It uses EXPECT and a plain return because the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    QWidget* ueberDasMenue(frmInhalt* f)
    {
        // Entries of a menu are named by menu and index, as in "mnuLaufend(n)".
        QAction* eintrag =
            f->findChild<QAction*>(QStringLiteral("mnuLaufend(%1)").arg(Hauptmenue::Laufend::Krankenkassenmeldungen));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_EQ(eintrag->text(), QStringLiteral("&Krankenkassenmeldungen"));
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        QApplication::processEvents();
        return Fensterverwaltung::Geladen(QStringLiteral("frmKrankenkasse"));
    }
    // Chooses `verzeichnis` through the chooser opened by the button.
    void waehlen(QWidget* fenster, const char* knopf, const QString& verzeichnis)
    {
        // The click returns while the chooser is still open, so the chooser can be fetched and
        // operated from here.
        fenster->findChild<QPushButton*>(QString::fromUtf8(knopf))->click();
        QApplication::processEvents();
        QWidget* wahl = Fensterverwaltung::Geladen(QStringLiteral("frmVerzeichnis"));
        // This leaves only the helper; the calling test goes on and notices through its own
        // checks.
        ASSERT_NE(wahl, nullptr);
        // The calling window stays locked while the chooser is open and must be usable again after
        // "cmdOK", including the button that was clicked.
        EXPECT_FALSE(fenster->isEnabled());
        wahl->findChild<OrvTextBox*>(QStringLiteral("txt"))->setText(verzeichnis);
        wahl->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(fenster->isEnabled());
        EXPECT_TRUE(fenster->findChild<QPushButton*>(QString::fromUtf8(knopf))->isEnabled());
    }
    // Gives the queue as one string per row, in the order of ID: Satzart, DNName and
    // KZSchwerarbeit joined by colons, for example "65:Maier Max##:2". It reads the table through
    // its own connection, so it shows what is stored and not what the grid displays.
    QStringList bestand()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, QStringLiteral("SELECT \"Satzart\", \"DNName\", \"KZSchwerarbeit\" FROM \"Datenausgabe\" ORDER BY \"ID\""));
        a.ausfuehren();
        QStringList l;
        while (a.naechste())
            l << QStringLiteral("%1:%2:%3").arg(a.wert(0).toInt()).arg(a.wert(1).toString()).arg(a.wert(2).toInt());
        return l;
    }
};

TEST_F(KrankenkasseMenueTest, VomMenueBisZurDateiUndWiederGeoeffnet)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    // The same number is handed to lohnzetteldatei below.
    gFirmaDVRNummer[1] = 1234567;
    // A company name that is already there is kept.
    if (gFirmenname[1].isEmpty())
        gFirmenname[1] = QStringLiteral("Musterfirma");
    gBetrieb = 1;
    // Seven rows from seven producers, which the grid shows as 8 rows with its heading.
    for (const Zeile& z : {versichertenmeldung(15, QStringLiteral("4711"), 3, QStringLiteral("Berger Eva")),
                           beitragsnachweis(15, QStringLiteral("4711"), 2, 2010, 2600),
                           beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 2, 2010),
                           arbeitsstaette(15, QStringLiteral("4711")),
                           schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009),
                           aviso(12, QStringLiteral("A12"), QStringLiteral("Neu Nina")),
                           lohnzetteldatei(202, 46, 1234567, {QStringLiteral("Eins Emil"), QStringLiteral("Zwei Zita")})})
        Datenausgabe::Vormerken(z);

    f->resize(1024, 720);
    QWidget* fenster = ueberDasMenue(f);
    ASSERT_NE(fenster, nullptr);
    ASSERT_TRUE(fenster->isVisible());
    // ORV_BILDSCHIRMFOTO=<directory>: the main window with the send window, as a user sees it.
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty()) {
        // Lets pending layout and paint events run, so the picture shows the finished window.
        QApplication::processEvents();
        f->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/frmKrankenkasse.png"));
        fenster->findChild<QTabWidget*>(QStringLiteral("tabKrK"))->setCurrentIndex(1);
        fenster->findChild<QCheckBox*>(QStringLiteral("chkVersandAnElda"))->click();
        QApplication::processEvents();
        f->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/frmKrankenkasse_Ausgabedatei.png"));
        // The second click takes the tick back and the next line returns to the first tab, so the
        // test runs on from the same state with or without pictures.
        fenster->findChild<QCheckBox*>(QStringLiteral("chkVersandAnElda"))->click();
        fenster->findChild<QTabWidget*>(QStringLiteral("tabKrK"))->setCurrentIndex(0);
    }
    auto* fgr = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    EXPECT_EQ(fgr->Rows(), 8);
    // Unticking hides one row, 8 down to 7. The hidden row must be left out of the file and stay
    // in the queue, which is checked further down.
    fenster->findChild<QCheckBox*>(QStringLiteral("chkBGN"))->click();
    EXPECT_EQ(fgr->Rows(), 7);
    fenster->findChild<QTabWidget*>(QStringLiteral("tabKrK"))->setCurrentIndex(1);
    // The trailing slash matters: the path is compared as it stands with "txtVerzeichnis", appears
    // in the final message and has the file name appended directly.
    const QString ausgabe = aussen(QStringLiteral("gkkdfu/senden/"));
    QDir().mkpath(ausgabe);
    waehlen(fenster, "cmdLaufwerkVerzeichnis", ausgabe);
    EXPECT_EQ(fenster->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->txtText(), ausgabe);
    fenster->findChild<QTabWidget*>(QStringLiteral("tabKrK"))->setCurrentIndex(0);
    // A typed time gives a fixed value, since the finished file is compared with a stored text.
    fenster->findChild<OrvTextBox*>(QStringLiteral("txtErstellzeit"))->setText(QStringLiteral("10:05"));
    // The file can be made only after the receipt has been printed, so the two buttons have to be
    // clicked in this order.
    EXPECT_FALSE(fenster->findChild<QPushButton*>(QStringLiteral("cmdDateiHerstellen"))->isEnabled()) << "first the receipt";
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    // The PDF lands here through the hook installed in SetUp.
    EXPECT_TRUE(orvtest::Besteht(aussen(QStringLiteral("Beleg.pdf"))));
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDateiHerstellen"))->click();
    QApplication::processEvents();
    // The window closes itself after writing; this carries out its pending deletion. The pointers
    // fenster and fgr are dangling afterwards and are fetched anew below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Ausgabedatei wurde im Verzeichnis '") + ausgabe + QStringLiteral("' erstellt.")));
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenkasse")), nullptr) << "the window has closed";

    // Works without a separator because ausgabe ends in a slash.
    QFile datei(ausgabe + QStringLiteral("Meldungen.txt"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(orvtest::WieErwartet(datei.readAll(), QStringLiteral("Krankenkassenmeldungen.txt")));
    // The class 2 row is still queued; the others are marked or gone.
    EXPECT_EQ(bestand(), (QStringList{QStringLiteral("20:#1#:0"), QStringLiteral("40:Huber Anna##:0"), QStringLiteral("45:#1#:0"),
                                      QStringLiteral("65:Maier Max##:2")}));

    // Four rows are still stored, yet the reopened grid has 2 rows, the heading and the filtered
    // one: rows marked as sent are not offered again.
    fenster = ueberDasMenue(f);
    ASSERT_NE(fenster, nullptr);
    fgr = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    ASSERT_EQ(fgr->Rows(), 2);
    EXPECT_EQ(fgr->TextMatrix(1, 2), QStringLiteral("Lohnzettel SV (BGN ausgesch.DN)"));
    EXPECT_EQ(fenster->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->txtText(), ausgabe) << "kept at closing";
}

// The user checks two notifications on the tab "Inhalt", prints each, and prints the receipt with
// its text file: a registration, then the second employee of an annual wage-slip file.
TEST_F(KrankenkasseMenueTest, InhaltAnsehenDruckenUndBeleg)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    gFirmaDVRNummer[1] = 1234567;
    Zeile anmeldung = versichertenmeldung(15, QStringLiteral("4711"), 3, QStringLiteral("Berger Eva"));
    // Replaces the record of the prepared row with one holding known values, so the number
    // 1234150380 can be searched for in the preview and in the PDF.
    anmeldung.datensatz = satzbau::satz(3, {{113, QStringLiteral("1234150380")}, {131, QStringLiteral("Berger")}});
    Datenausgabe::Vormerken(anmeldung);
    // One queue row that carries two employees; the grid therefore has 3 rows, the heading and two
    // entries, and the names appear only in the employee list.
    Datenausgabe::Vormerken(lohnzetteldatei(202, 46, 1234567, {QStringLiteral("Eins Emil"), QStringLiteral("Zwei Zita")}));
    f->resize(1024, 720);
    QWidget* fenster = ueberDasMenue(f);
    ASSERT_NE(fenster, nullptr);
    auto* fgr = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    auto* tab = fenster->findChild<QTabWidget*>(QStringLiteral("tabMeldungen"));
    auto* dru = fenster->findChild<Drucker*>(QStringLiteral("druInhalt"));
    ASSERT_EQ(fgr->Rows(), 3);

    // DblClick carries no row, so the current row has to be set before the signal is emitted.
    fgr->setRow(1);
    ASSERT_EQ(fgr->TextMatrix(1, 2), QStringLiteral("Anmeldung"));
    emit fgr->DblClick();
    QApplication::processEvents();
    ASSERT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(dru->isVisible());
    // Looks at the first page of the job held by the control, before anything is sent to a device.
    const QStringList t = dru->Auftrag().seiten.at(0).texte();
    EXPECT_TRUE(t.contains(QStringLiteral("Versicherungsnummer:")));
    EXPECT_TRUE(t.contains(QStringLiteral("1234150380")));
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        f->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/frmKrankenkasse_Inhalt.png"));
    const QString pdf1 = aussen(QStringLiteral("Anmeldung.pdf"));
    // This control gets its own target before each print, so the two notifications end up in
    // separate PDFs.
    dru->setPdfDatei(pdf1);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDruckeInhalt"))->click();
    const QString text1 = orvtest::PdfText(pdf1);
    EXPECT_TRUE(text1.contains(QStringLiteral("Versicherungsnummer:"))) << text1.toStdString();
    EXPECT_TRUE(text1.contains(QStringLiteral("1234150380")));
    EXPECT_TRUE(text1.contains(QStringLiteral("03, Anmeldung")));

    // The double click has moved to the content tab; the list is on tab 0.
    tab->setCurrentIndex(0);
    fgr->setRow(2);
    emit fgr->DblClick();
    QApplication::processEvents();
    // For a wage-slip file the double click first leads to this list of employees: heading, Eins
    // Emil in row 1, Zwei Zita in row 2.
    auto* dn = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrDNJahreslohnzettel"));
    ASSERT_EQ(dn->Rows(), 3);
    EXPECT_TRUE(dn->isVisible());
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        f->grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/frmKrankenkasse_Dienstnehmer.png"));
    // Picks the second employee, so a print that simply took the first one would be noticed.
    dn->setRow(2);
    emit dn->DblClick();
    ASSERT_EQ(tab->currentIndex(), 1);
    const QString pdf2 = aussen(QStringLiteral("Lohnzettel.pdf"));
    dru->setPdfDatei(pdf2);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDruckeInhalt"))->click();
    const QString text2 = orvtest::PdfText(pdf2);
    EXPECT_TRUE(text2.contains(QStringLiteral("Zwei Zita"))) << text2.toStdString();
    EXPECT_TRUE(text2.contains(QStringLiteral("Familienname und Vorname:")));
    // The absence of the other name shows that one employee is printed and not the whole file.
    EXPECT_FALSE(text2.contains(QStringLiteral("Eins Emil")));

    tab->setCurrentIndex(0);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDNLohnzettelAusblenden"))->click();
    auto* zeit = fenster->findChild<OrvTextBox*>(QStringLiteral("txtErstellzeit"));
    zeit->Text1()->setFocus();
    // F5 in the time field brings a message that names Beleg.txt. The file itself is looked for
    // after the receipt has been printed.
    QTest::keyClick(zeit->Text1(), Qt::Key_F5);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Beleg.txt")));
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    // The receipt does not use the target set on "druInhalt"; it goes to Beleg.pdf through the
    // SetUp hook.
    const QString beleg = orvtest::PdfText(aussen(QStringLiteral("Beleg.pdf")));
    EXPECT_TRUE(beleg.contains(QStringLiteral("Krankenkassenmeldungen, Erstelldatum:"))) << beleg.toStdString();
    EXPECT_TRUE(beleg.contains(QStringLiteral("Name der Ausgabedatei: Meldungen.txt")));
    EXPECT_TRUE(beleg.contains(QStringLiteral("KrK./Kto.Nr.")));
    EXPECT_TRUE(beleg.contains(QStringLiteral("Berger Eva")));
    EXPECT_TRUE(orvtest::Besteht(gArbeitsverzeichnis + QStringLiteral("Beleg.txt")));
    // Printing the receipt releases this button, the counterpart to the locked state checked in
    // the first test.
    EXPECT_TRUE(fenster->findChild<QPushButton*>(QStringLiteral("cmdDateiHerstellen"))->isEnabled());
}

// Opens the window directly through Fensterverwaltung, since the subject here is the second
// directory button and not the menu.
TEST_F(KrankenkasseMenueTest, EldaProgrammverzeichnisUeberDenAuswahldialog)
{
    hauptfensterOeffnen();
    QWidget* fenster = Fensterverwaltung::Zeigen(QStringLiteral("frmKrankenkasse"));
    ASSERT_NE(fenster, nullptr);
    QApplication::processEvents();
    fenster->findChild<QTabWidget*>(QStringLiteral("tabKrK"))->setCurrentIndex(1);
    // The box is ticked before the directory button is used.
    fenster->findChild<QCheckBox*>(QStringLiteral("chkVersandAnElda"))->click();
    const QString elda = aussen(QStringLiteral("gkkdfu/"));
    QDir().mkpath(elda);
    waehlen(fenster, "cmdEldaProgrammverzeichnis", elda);
    EXPECT_EQ(fenster->findChild<OrvTextBox*>(QStringLiteral("txtEldaProgrammverzeichnis"))->txtText(), elda);
    // gVerzeichnisAufrufer is a global shared by the directory buttons, so it must not keep the
    // value of this one once the chooser has closed.
    EXPECT_EQ(gVerzeichnisAufrufer, 5) << "back to the output directory's code";
}

// Checks the limit from both sides: 2006 is refused with a message and no window, 2007 opens the
// window. The handlers are called directly, so the refusal has to come from them and not from a
// disabled menu entry.
TEST_F(KrankenkasseMenueTest, JahrVorDemProgrammjahrMinusDreiAufBeidenWegenAbgelehnt)
{
    hauptfensterOeffnen();
    gAbrechnungsjahr = 2006;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), Hauptmenue::Laufend::Krankenkassenmeldungen);
    Hauptmenue::SchaltflaecheGeklickt(Hauptmenue::Werkzeugleiste::Krankenkasse);
    // One message for the menu and one for the toolbar.
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    for (const auto& m : m_meldungen->meldungen()) {
        EXPECT_EQ(m.text, QString::fromUtf8(frmKrankenkasse::kJahrAbgelehnt));
        // The style holds buttons and icon in one number. The mask 0xF0 keeps the icon part, where
        // vbCritical is 16 (0x10), so the choice of buttons does not affect the comparison.
        EXPECT_EQ(m.stil & 0xF0, vb::vbCritical);
    }
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenkasse")), nullptr);
    // The first year that is accepted, tried through the toolbar.
    gAbrechnungsjahr = 2007;
    Hauptmenue::SchaltflaecheGeklickt(Hauptmenue::Werkzeugleiste::Krankenkasse);
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenkasse")), nullptr);
}

} // namespace
