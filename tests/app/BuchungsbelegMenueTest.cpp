// "&Monatsabschluss" → "L&öhne und Gehälter buchen" end to end on the sample folder with two
// stored runs: the user types two mask lines, notes them and saves the mask, opens "&Alle DN",
// prints the voucher into a PDF file (its text shows the title and the net amount), opens and
// prints the payment list, and writes the TAB file, which equals its golden file, closing the
// window.
#include "Hauptfenstertest.h"
#include "GespeicherterMonat.h"
#include "Testdienstnehmer.h"
#include "../print/Druckliste.h"
#include "Golden.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "print/basDrucker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the voucher window with key events and clicks and checks what comes out: a grid cell, the
// text of two PDF files and the bytes of an export file. The fixture's helpers store the months,
// type into fields and read a PDF back as text. The test is one chain in which each stage builds
// on the state the stage before it left in the same window, so the steps cannot be reordered.
// Printer, set-up hook and gSonderversion are shared by the whole process, so TearDown resets them
// before the base class cleans up.
class BuchungsbelegMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        // An empty function takes out the hook the test put in. Left there, it would send a later
        // test's print into this test's PDF path.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        gSonderversion.fill(QString());
        HauptfensterTest::TearDown();
    }
    // Both amounts of the stored month are the same brutto, and a dn other than 1 gets the name
    // "Zweiter". A failed ASSERT_TRUE leaves only this helper: the test itself runs on without the
    // month.
    void dienstnehmerMitMonat(int dn, double brutto)
    {
        const QString name = dn == 1 ? QStringLiteral("Erster") : QStringLiteral("Zweiter");
        ASSERT_TRUE(orvtest::MonatSpeichern({dn, name, brutto, brutto, std::nullopt}))
            << m_meldungen->texte().join(u'|').toStdString();
    }
    // Replaces the field's content: the old text is selected and deleted first, so the result does
    // not depend on what the window proposed. The field is not checked for null, so a wrong name
    // at the caller crashes here.
    static void tippen(OrvTextBox* f, const QString& text)
    {
        f->Text1()->setFocus();
        QApplication::processEvents();
        f->Text1()->selectAll();
        QTest::keyClick(f->Text1(), Qt::Key_Delete);
        // Letters beyond ASCII arrive as key events with their text, as a keyboard sends them.
        for (QChar c : text) {
            // In "Löhne" the L (76) goes out as a plain key, while the ö (246) takes the other
            // branch, because the char form of keyClick knows ASCII only.
            if (c.unicode() < 128)
                QTest::keyClick(f->Text1(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, f->Text1(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    // The last argument "-" makes pdftotext write to standard output, and -layout keeps the words
    // of a printed line together. If the tool is missing or takes longer than 30 seconds, the
    // expectation fails and the caller goes on with whatever text was read, possibly none.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(BuchungsbelegMenueTest, MaskeTippenDruckenZahlbetraegeUndDatei)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    dienstnehmerMitMonat(1, 2000);
    dienstnehmerMitMonat(2, 1500.5);
    gSonderversion[1] = QStringLiteral("1");
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    // Set to 0 for the prints of this test; TearDown puts it back to 1.
    frmDrucke::NachlaufSetzen(0);

    QAction* eintrag = f->findChild<QAction*>(QStringLiteral("mnuMonatsabschluß(6)"));
    ASSERT_NE(eintrag, nullptr);
    // A disabled action ignores trigger(), so without this check the failure would show only
    // later, as a window that is not there.
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    // QPointer turns null when the window is destroyed. The export at the end closes it, and the
    // last check must still be able to ask.
    QPointer<QWidget> fenster = Fensterverwaltung::Geladen(QStringLiteral("frmBuchungsbeleg"));
    ASSERT_TRUE(fenster);
    // Keyboard focus is given only inside the active window, and tippen relies on setFocus.
    QApplication::setActiveWindow(fenster->window());
    auto feld = [&](const char* n) { return fenster->findChild<OrvTextBox*>(QString::fromUtf8(n)); };
    auto knopf = [&](const char* n) { return fenster->findChild<QPushButton*>(QString::fromUtf8(n)); };

    struct Zeile {
        const char* nr;
        const char* text;
        const char* konto;
        const char* sh;
        std::vector<const char*> lohnarten;
    };
    // The first line takes two pay types, 101 and 100, and the second takes one, so both the
    // single and the repeated field are filled.
    const Zeile zeilen[] = {{"1", "Löhne und Gehälter", "6000", "S", {"101", "100"}}, {"2", "Netto", "3670", "H", {"210"}}};
    for (const Zeile& z : zeilen) {
        tippen(feld("txtLohnart"), QString::fromUtf8(z.nr));
        tippen(feld("txtBuchungstext"), QString::fromUtf8(z.text));
        tippen(feld("txtKontonummer"), QString::fromUtf8(z.konto));
        tippen(feld("txtSollHaben"), QString::fromUtf8(z.sh));
        // The field names count from 1: i = 0 fills txtLohnart1 and i = 1 fills txtLohnart2. The
        // temporary byte array lives until the call ends, so its pointer stays valid.
        for (size_t i = 0; i < z.lohnarten.size(); ++i)
            tippen(feld(QStringLiteral("txtLohnart%1").arg(i + 1).toUtf8().constData()), QString::fromUtf8(z.lohnarten[i]));
        // A click on a disabled button does nothing, so a line the window finds incomplete must
        // stop the test here, with its number.
        ASSERT_TRUE(knopf("cmdVormerken")->isEnabled()) << z.nr;
        knopf("cmdVormerken")->click();
    }
    // The answer is queued before the click because the message comes up while the click is still
    // being handled.
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdSpeichern")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Buchungsmaske wunschgemäß gespeichert!")));
    m_meldungen->leeren();

    auto* tab = fenster->findChild<QTabWidget*>(QStringLiteral("tabBuchen"));
    tab->setCurrentIndex(1);
    QApplication::processEvents();
    auto* g = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrBuchen"));
    ASSERT_NE(g, nullptr);
    // The sum of both employees: 2000 + 1500.5 = 3500.5, written as "3.500,50".
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("3.500,50"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();

    const QString pdf = aussen(QStringLiteral("Buchungsbeleg.pdf"));
    // The path is captured by value because the hook is kept and called later, when the print
    // starts.
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    knopf("cmdDrucken")->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Buchungsliste Monat %1/2010 (Alle DN)").arg(gAbrechnungsmonat))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3.500,50"))) << text.toStdString();

    knopf("cmdZahlbetragsliste")->click();
    QApplication::processEvents();
    QPointer<QWidget> liste = Fensterverwaltung::Geladen(QStringLiteral("frmZahlbeträge"));
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->isVisible());
    const QString pdf2 = aussen(QStringLiteral("Zahlbetraege.pdf"));
    // Replaces the first hook; otherwise the list would be printed to the voucher's file and pdf2
    // would not exist.
    frmDrucke::EinrichtungSetzen([pdf2](Drucker& d) { d.setPdfDatei(pdf2); });
    liste->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf2));
    EXPECT_TRUE(pdfText(pdf2).contains(QStringLiteral("Gesamtzahlbetrag:")));

    QApplication::setActiveWindow(fenster->window());
    // The slash at the end matters to the test, which appends the file name directly to this text
    // further down.
    const QString verzeichnis = aussen(QStringLiteral("Export/"));
    QDir().mkpath(verzeichnis);
    feld("txtVerzeichnis")->setText(verzeichnis);
    m_meldungen->antworte(vb::vbOK);
    knopf("cmdBuchen")->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben!")));
    // Accepts both ways of closing: destroyed, where the pointer is null, or merely hidden.
    EXPECT_FALSE(fenster && fenster->isVisible());
    // The month is padded to two digits, so month 1 gives "Buchen201001_001.Txt".
    QFile datei(verzeichnis + QStringLiteral("Buchen2010%1_001.Txt").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    EXPECT_TRUE(orvtest::WieErwartet(datei.readAll(), QStringLiteral("BuchungMenue.txt")));
}

} // namespace
