// End to end: "&Laufend" → "Die&nstnehmerlisten / Datenausgabe" opens "Dienstnehmerlisten" on
// the sample folder with two copied employees; the user switches to "Variante &B", ticks a
// column, prints to a PDF, writes "Stammdaten.txt" on the tab "Datenausgabe"; then "&Sonstiges"
// → "Daten für orv®pexa exportieren" is refused for firm 2 and writes its file for firm 1. With
// ORV_BILDSCHIRMFOTO set, the main window is saved there with each window open.
#include "Hauptfenstertest.h"
#include "Dateien.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "lists/Dienstnehmerlisten.h"
#include "lists/Fenster/frmDatenExportierenOrvPexa.h"
#include "lists/Fenster/frmListen.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/clsArbeitsstaette.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "Testdienstnehmer.h"
#include "../print/Druckliste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

#include <sys/stat.h>

namespace {

// Two steps added to the main window fixture: filling the folder database and saving pictures. The
// rows must be in place before the list window is opened, since the test looks for number 31 in
// its grid.
class ListenMenueTest : public orvtest::HauptfensterTest {
protected:
    // Inserts one sample row twice, as 31 "Listentest" and 32 "Zweiter". Both belong to firm 1,
    // the firm the test later selects through gBetrieb.
    void kopieren()
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        for (auto [nummer, zuname] : {std::pair{31, "Listentest"}, std::pair{32, "Zweiter"}}) {
            StammdatenZeile z = *s;
            // Clears the key copied from the sample row, which both copies would otherwise share
            // with it.
            z.ID = 0;
            z.DNNummer = nummer;
            z.Betrieb = 1;
            z.Zuname = QString::fromUtf8(zuname);
            // A default QDate is invalid and stands for no leaving date, whatever the sample row
            // held.
            z.Austrittsdatum = QDate();
            StammdatenZeilen::Einfuegen(db, z);
        }
        // Runs after the loop so that both new rows are read in.
        basStammdaten::StammdatenEinlesen(db);
    }
    // The name is appended directly to the variable's value, without a separator: "/tmp/a-" gives
    // "/tmp/a-Listen.png", and a folder needs its trailing slash. Unset or empty, nothing is
    // saved.
    void foto(QWidget* f, const char* name)
    {
        if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
            f->grab().save(QString::fromLocal8Bit(ziel) + QString::fromLatin1(name));
    }
};

TEST_F(ListenMenueTest, ListeDruckDatenausgabeUndExport)
{
    kopieren();
    gMaxDNNummer = 9899;  // as the start sets it for the licensed numbers
    frmInhalt* f = hauptfensterOeffnen();
    f->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    gBetrieb = 1;
    // cost centres in use, so that every tab is shown
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Each cost centre is a number, a tab and a name, closed by "#"; this value holds two, 10
        // and 20.
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ? WHERE \"ID\" = 1"),
                      {QStringLiteral("10\tVerwaltung#20\tVertrieb#")});
    }
    // Padding makes sure that position 1 exists before it is written: "0" becomes "00" and then
    // "01". A longer string keeps its length and its other positions.
    gFirmenEinstellungen[1] = gFirmenEinstellungen[1].leftJustified(2, u'0');
    gFirmenEinstellungen[1][1] = u'1';
    QAction* eintrag = f->findChild<QAction*>(Hauptmenue::kLaufend + QStringLiteral("(%1)").arg(Hauptmenue::Laufend::Dienstnehmerlisten));
    ASSERT_NE(eintrag, nullptr);
    // Triggering a disabled action does nothing, so a greyed entry would otherwise show up only as
    // a missing window.
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    // The cast yields null for a window that is not loaded and for one of another type, so the
    // next check covers both.
    auto* l = qobject_cast<frmListen*>(Fensterverwaltung::Geladen(QStringLiteral("frmListen")));
    ASSERT_NE(l, nullptr);
    QApplication::processEvents();
    auto* fgr = l->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    ASSERT_NE(fgr, nullptr);
    QStringList namen;
    // Row 0 is passed over; column 0 holds the employee number, compared below as text.
    for (int r = 1; r < fgr->Rows(); ++r)
        namen << fgr->TextMatrix(r, 0);
    EXPECT_TRUE(namen.contains(QStringLiteral("31")));
    EXPECT_FALSE(namen.contains(QStringLiteral("9900"))) << "sample employees are never listed";
    EXPECT_GT(fgr->ColWidth(2), 0) << "variant A shows PLZ";

    auto* tab = l->findChild<QTabWidget*>(QStringLiteral("tabListen"));
    // Tab indices count from 0 and variants from 1, so index 1 is variant 2, "B".
    tab->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(l->Variante(), 2);
    // A column left out of a variant stays in the grid with width 0, so the column indices are the
    // same in A and B.
    EXPECT_EQ(fgr->ColWidth(2), 0) << "variant B shows no PLZ";
    auto* chkFunktion = l->findChild<QCheckBox*>(QStringLiteral("chkFunktion"));
    chkFunktion->click();
    EXPECT_EQ(fgr->ColWidth(11), 1400);
    foto(f, "Listen.png");

    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    const QString pdf = aussen(QStringLiteral("Liste.pdf"));
    // The target file has to be set before the click, which prints at once.
    l->Druckersteuerung()->setPdfDatei(pdf);
    l->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Where pdftotext is not installed the wait returns false and the text checks are skipped; the
    // PDF's existence has been checked already.
    if (p.waitForFinished(30000)) {
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Dienstnehmerliste"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Listentest"))) << text.toStdString();
    }
    druck::Druckgeraete::TestgeraeteAbmelden();

    // back to A and again to B: the ticked column was stored for B
    tab->setCurrentIndex(0);
    QApplication::processEvents();
    tab->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(chkFunktion->isChecked());
    // Read back from the file, not from the grid. The first index is the variant less one, the
    // second the grid column less two: B and column 11 give [1][9].
    EXPECT_EQ(Dienstnehmerlisten::Laden(Dienstnehmerlisten::Dateipfad(), gBenutzer).breiten[1][9], 1400);

    tab->setCurrentIndex(3);
    QApplication::processEvents();
    // This tick brings the fourth field, "Vers.Nr.", into the header line checked below.
    l->findChild<QCheckBox*>(QStringLiteral("chkVersicherungsnummer"))->click();
    l->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->setText(arbeitsverzeichnis());
    foto(f, "Datenausgabe.png");
    l->findChild<QPushButton*>(QStringLiteral("cmdDatenausgeben"))->click();
    for (auto [reiter, bild] : {std::pair{4, "Kostenstellen.png"}, std::pair{5, "Ecard.png"}}) {
        ASSERT_TRUE(tab->isTabVisible(reiter));
        tab->setCurrentIndex(reiter);
        QApplication::processEvents();
        foto(f, bild);
    }
    tab->setCurrentIndex(3);
    QApplication::processEvents();
    // Messages are collected, so the one from the output can still be found after the visit to the
    // other tabs.
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben")));
    ASSERT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Stammdaten.txt"))));
    const QByteArray inhalt = orvtest::Dateiinhalt(pfad(QStringLiteral("Stammdaten.txt")));
    // Every field ends with a tab, the last one too, hence the tab before the line end.
    EXPECT_TRUE(inhalt.startsWith("DN-Nr.\tZuname\tVorname\tVers.Nr.\t\r\n")) << inhalt.left(80).toStdString();
    EXPECT_TRUE(inhalt.contains("31\tListentest\t"));
    EXPECT_TRUE(l->findChild<QPushButton*>(QStringLiteral("cmdDatenausgeben"))->isEnabled());
    l->close();
    QApplication::processEvents();

    // the export: refused for firm 2, written for firm 1
    QAction* export_ = f->findChild<QAction*>(Hauptmenue::kBemessungen +
                                              QStringLiteral("(%1)").arg(Hauptmenue::Sonstiges::DatenExportieren));
    ASSERT_NE(export_, nullptr);
    ASSERT_TRUE(export_->isEnabled());
    export_->trigger();
    auto* x = qobject_cast<frmDatenExportierenOrvPexa*>(Fensterverwaltung::Geladen(QStringLiteral("frmDatenExportierenOrvPexa")));
    ASSERT_NE(x, nullptr);
    QApplication::processEvents();
    foto(f, "Export.png");
    x->findChild<OrvTextBox*>(QStringLiteral("txtVerzeichnis"))->setText(arbeitsverzeichnis());
    auto* knopf = x->findChild<QPushButton*>(QStringLiteral("cmdDatenExportieren"));
    // The firm is changed with the window already open, so the refusal must come from a check made
    // at the click.
    gBetrieb = 2;
    knopf->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Bitte wechseln Sie in den Betrieb Nummer 1!")));
    // The refusal must leave the button enabled, because a click on a disabled button would do
    // nothing and the second attempt uses the same one.
    EXPECT_TRUE(knopf->isEnabled());
    gBetrieb = 1;
    knopf->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("wurde wunschgemäß erstellt.")));
    const QStringList dateien = orvtest::Eintraege(arbeitsverzeichnis()).filter(QRegularExpression(QStringLiteral("^Export .*\\.XML$")));
    // Exactly one file also shows that the refused attempt for firm 2 left none behind.
    ASSERT_EQ(dateien.size(), 1);
    // Octal 0600: the owner may read and write, group and others have no access.
    EXPECT_EQ(orvtest::Dateirechte(QDir(arbeitsverzeichnis()).filePath(dateien[0])), 0600);
}

} // namespace
