// End to end: "&Monatsabschluss" → "&Kostenübersicht und -vorausschau" opens "Lohnkosten rechnen"
// in the main window; the user sees the month's employee list, chooses 01 to 12 and "A&rbeiter",
// reads, looks at the three tabs, prints to a PDF and exports "Lohnkosten.txt". With
// ORV_BILDSCHIRMFOTO set, the main window (1024 x 720) is saved there as a picture once the window
// is open (run under xvfb-run to look at it).
#include "Hauptfenstertest.h"
#include "Dateien.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/Fenster/frmKostenRechnen.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "../print/Druckliste.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Runs one long scenario in which the window is worked through its child widgets, found by object
// name, and each stage relies on the one before it. Rows written to Lohnkonten feed the grid, the
// months and group chosen there carry over into the print, and the export comes last because it
// closes the window. Company, directories, file names and printer are passed through globals, so
// they are set before the step that reads them.
class KostenRechnenMenueTest : public orvtest::HauptfensterTest {};

TEST_F(KostenRechnenMenueTest, VomMenueBisZurDatei)
{
    {
        // The inner block ends the life of this connection before the main window opens.
        Datenbank db(gVerbindungOrdnerDB);
        for (int monat = 1; monat <= 12; ++monat) {
            // Twelve equal months for employee 31, so a full year must add up to 12 x 2.000,00 =
            // 24.000,00.
            db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, BruttoLfd, DiverseDaten) "
                                         "VALUES (31, 2010, ?, 1, 1, 2000, '50000++16000++++12+10000+')"), {monat});
            // Employee 32 differs in DNGruppe, 100 instead of 1, which is what makes him drop out
            // once "optArbeiter" is chosen.
            db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, BruttoLfd, DiverseDaten) "
                                         "VALUES (32, 2010, ?, 1, 100, 3000, '60000++16000++++15+10000+')"), {monat});
        }
    }
    frmInhalt* f = hauptfensterOeffnen();
    f->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    // Must match the Betrieb value of the rows inserted above.
    gBetrieb = 1;
    gFirmenEinstellungen[1] = QString(60, u'1');
    gVerzeichnisse[basHardwareinformationen::kVerzKosten] = arbeitsverzeichnis();
    // Emptied so that the file name found at the end can only come from this run.
    gDateinamen[basHardwareinformationen::kVerzKosten].clear();
    QAction* eintrag =
        f->findChild<QAction*>(Hauptmenue::kMonatsabschluss + QStringLiteral("(%1)").arg(Hauptmenue::Monatsabschluss::Kostenuebersicht));
    // Fatal, because the pointer is dereferenced right after it.
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("&Kostenübersicht und -vorausschau"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    auto* k = qobject_cast<frmKostenRechnen*>(Fensterverwaltung::Geladen(QStringLiteral("frmKostenRechnen")));
    ASSERT_NE(k, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(k->isVisible());
    auto* dn = k->findChild<vb::FlexGrid*>(QStringLiteral("fgrNachDN"));
    // Four rows are the heading row 0, two employees and the sums.
    EXPECT_EQ(dn->Rows(), 4) << "January: two employees and the sums";

    k->findChild<OrvTextBox*>(QStringLiteral("txtVonMonat"))->setText(QStringLiteral("01"));
    k->findChild<OrvTextBox*>(QStringLiteral("txtBisMonat"))->setText(QStringLiteral("12"));
    k->findChild<QRadioButton*>(QStringLiteral("optArbeiter"))->click();
    k->findChild<QPushButton*>(QStringLiteral("cmdLesen"))->click();
    ASSERT_EQ(dn->Rows(), 3) << "the worker 31 and the sums";
    EXPECT_EQ(dn->TextMatrix(1, 1), QStringLiteral("24.000,00"));  // 12 x 2.000,00
    auto* tab = k->findChild<QTabWidget*>(QStringLiteral("tabKoSt"));
    // Index 0 comes last, so the first tab is in front again for the picture and the print.
    for (int i : {1, 2, 0}) {
        tab->setCurrentIndex(i);
        QApplication::processEvents();
    }
    EXPECT_EQ(k->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜbersicht"))->TextMatrix(1, 0).left(4), QStringLiteral("0012"));
    EXPECT_EQ(k->findChild<vb::FlexGrid*>(QStringLiteral("fgrDreijahresvergleich"))->Rows(), 16);
    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty())
        f->grab().save(QString::fromLocal8Bit(foto));

    // The test printer has to be registered before its name is put into gDruckername and
    // "cmdDrucken" is clicked; it is signed off again after the print.
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    const QString pdf = aussen(QStringLiteral("Lohnkosten.pdf"));
    k->Druckersteuerung()->setPdfDatei(pdf);
    k->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False when pdftotext cannot be started or needs more than 30 seconds; the text checks are
    // then skipped and the existence of the PDF is what remains tested.
    if (p.waitForFinished(30000)) {
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The months typed as "01" and "12" appear in the heading without a leading zero.
        EXPECT_TRUE(text.contains(QStringLiteral("Lohnkosten nach Dienstnehmern Monate: 1 - 12 Jahr: 2010 / Nur Arbeiter")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("24.000,00"))) << text.toStdString();
    }
    druck::Druckgeraete::TestgeraeteAbmelden();

    // Index 3 is the export page, which the loop over the tabs left out.
    tab->setCurrentIndex(3);
    QApplication::processEvents();
    k->findChild<QRadioButton*>(QStringLiteral("optNachDN"))->click();
    EXPECT_EQ(k->findChild<OrvTextBox*>(QStringLiteral("txtDateiname"))->txtText(), QStringLiteral("Lohnkosten.txt"));
    k->findChild<QPushButton*>(QStringLiteral("cmdDatenAusgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben.")));
    QApplication::processEvents();
    // Without a running event loop, processEvents leaves deleteLater requests pending, so they are
    // delivered by hand before the window is looked up. From here on k, tab and dn must not be
    // used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window unloads
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmKostenRechnen")), nullptr) << "closed after the export";
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
    EXPECT_EQ(gDateinamen[basHardwareinformationen::kVerzKosten], QStringLiteral("Lohnkosten.txt"));
}

} // namespace
