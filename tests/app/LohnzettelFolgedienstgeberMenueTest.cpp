// "&Laufend" → "Lohnzettel für &Folgedienstgeber" end to end on the sample folder: an employee
// copied from a sample, who left on 30 September after nine months of payroll runs; the user opens
// the entry, lists the employees who left in the year, shows the slip and prints it to the PDF
// device, whose text is read back.
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Seeds one departed employee and takes him from the menu entry through list and preview to a
// printed wage slip. The inserted rows feed the window's list, creating the slip switches to the
// preview tab, and printing writes to a path set on the window's Drucker object, from which the
// external tool pdftotext recovers the text. Payroll year, month and printer are globals and are
// set before the window opens. The steps build on one another: list first, then the slip, then the
// print.
QString U(const char* s) { return QString::fromUtf8(s); }

class LohnzettelFolgedienstgeberMenueTest : public orvtest::HauptfensterTest {};

TEST_F(LohnzettelFolgedienstgeberMenueTest, AusgeschiedenenZeigenUndAlsPdfDrucken)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->showNormal();
    f->resize(1024, 720);
    gAbrechnungsjahr = 2010;
    // Lies after the leaving month, so the period 01-09 expected in the list cannot simply run up
    // to the current payroll month.
    gAbrechnungsmonat = 12;
    gMaxDNNummer = 9899;
    // Selects the PDF device as printer; the target file is set later on the window's own Drucker
    // object.
    gDruckername = druck::Druckgeraete::PdfGeraet();
    {
        // The block ends the test's own connection and query before the window starts to work with
        // the same database.
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = 1;
        s->Betrieb = 1;
        s->Zuname = U("Gruber");
        s->Vorname = U("Maria");
        // A leaving date inside the payroll year is what the list's filter for departed employees
        // looks for.
        s->Austrittsdatum = QDate(2010, 9, 30);
        // Start and end of the employment as numbers; the end repeats the leaving date above, so
        // the two have to be changed together.
        s->Unterbrechungen = QStringLiteral("1+%1+%2+J++#")
                                 .arg(basSubAllg::DatumAlsZahl(QDate(2009, 1, 1)))
                                 .arg(basSubAllg::DatumAlsZahl(QDate(2010, 9, 30)));
        s->Einstellungen[32] = u'0';  // not taxed at a fixed percentage
        StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
        QString e(60, u'0');
        e[31] = u'1';
        // Month and settings are the bound values. The amounts are the same in all rows, so a
        // yearly figure is the monthly one times nine.
        Abfrage q(db, QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                        "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"DNGruppe\", \"SVGruppe\", "
                                        "\"Krankenkasse\", \"KrankenkasseKontonummer\", \"Finanzamt\", \"Steuernummer\", "
                                        "\"Einstellungen\", \"BruttoLfd\", \"BemessungLohnsteuerLfd\", \"BemessungSVlfd\", \"SVLfd\") "
                                        "VALUES (1, 2010, ?, 1, 1, 1, 1, 1, 11, '123', 7, 1234567, ?, 2345.67, 1900, 2345.67, 422.22)"));
        // Stops at September, the month of leaving.
        for (int m = 1; m <= 9; ++m)
            q.bind({m, e}).ausfuehren();
    }

    QAction* eintrag = f->findChild<QAction*>(QStringLiteral("mnuLaufend(%1)").arg(Hauptmenue::Laufend::LohnzettelFolgedienstgeber));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), U("Lohnzettel für &Folgedienstgeber"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    // A QPointer turns null if the window is destroyed, so the check after it would not touch a
    // dead object.
    QPointer<QWidget> fenster = Fensterverwaltung::Geladen(QStringLiteral("frmLohnzettel"));
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());

    fenster->findChild<QRadioButton*>(QStringLiteral("optImLfdJahrAusgeschieden"))->click();
    auto* liste = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"));
    // The heading row and the one departed employee.
    ASSERT_EQ(liste->Rows(), 2);
    EXPECT_EQ(liste->TextMatrix(1, 1), U("Gruber Maria"));
    // First and last month of the year covered by the slip, January to September.
    EXPECT_EQ(liste->TextMatrix(1, 3), QStringLiteral("01-09"));
    fenster->findChild<QPushButton*>(QStringLiteral("cmdErstellen"))->click();
    QApplication::processEvents();
    // Creating the slip has to bring the second tab, the preview, to the front.
    EXPECT_EQ(fenster->findChild<QTabWidget*>(QStringLiteral("tabLohnzettel"))->currentIndex(), 1);
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        f->grab().save(fotos + QStringLiteral("/frmLohnzettel-Vorschau.png"));
    }

    auto* dru = fenster->findChild<Drucker*>(QStringLiteral("dru"));
    const QString pdf = aussen(QStringLiteral("L16.pdf"));
    // Must come before the click on cmdDrucken, or the job would not go to the file read below.
    dru->setPdfDatei(pdf);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    // "-layout" keeps the printed arrangement of columns and "-" sends the text to standard
    // output. If the tool is not installed, the process does not start and the wait below fails
    // the test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Lohnzettel"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Gruber"))) << text.toStdString();
    // The note about a continuation shows that the slip was laid out over more than one page.
    EXPECT_TRUE(text.contains(QStringLiteral("Fortsetzung auf Seite 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("30.09."))) << text.toStdString();
    // Kennzahl 210: 9 x 2,345.67
    EXPECT_TRUE(text.contains(QStringLiteral("21.111,03"))) << text.toStdString();
    fenster->close();
}

} // namespace
