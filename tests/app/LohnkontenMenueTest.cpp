// "&Jahresabschluss" → "Lohn&konten drucken / Daten ausgeben" and "Jahressummen" end to end on the
// sample folder: two employees copied from a sample with a year of payroll rows. The user marks
// both accounts and prints them (the main window's menus rest while the run prints and come back),
// the last account's page read back from its PDF; writes the data file; prints the annual sums to
// a PDF and writes their file.
#include "Dateien.h"
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"
#include "../print/Druckertest.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Walks two year-end windows from menu entry to printed or written result, with the year 2010
// seeded beforehand. dienstnehmer puts an employee and his payroll rows into the folder database,
// oeffnen triggers an entry and returns the loaded window, and the test clicks through it and
// reads back PDF text, files and collected messages. The parts share the same two employees and
// global settings such as the payroll year and the printer name, which have to be set before the
// first window opens. The message collector is emptied after a confirmation has been checked, so
// an old message cannot satisfy a later check.
QString U(const char* s) { return QString::fromUtf8(s); }

class LohnkontenMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        // The test printer is registered in the test body, so it is taken out here, ahead of the
        // base class's own clean-up.
        druck::Druckgeraete::TestgeraeteAbmelden();
        HauptfensterTest::TearDown();
    }
    // Copies a sample row and overwrites identity and employment, so the remaining columns keep
    // the sample's values. A failed ASSERT ends this helper, not the calling test.
    void dienstnehmer(int dn, const QString& zuname)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        s->DNNummer = dn;
        s->Betrieb = 1;
        s->Zuname = zuname;
        s->Vorname = QStringLiteral("Eva");
        // The copied sample may carry a leaving date; an invalid QDate clears it.
        s->Austrittsdatum = QDate();
        // Holds the start, 1 January 2009, as a number, and 0 where an employee who has left
        // carries his last day.
        s->Unterbrechungen = QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2009, 1, 1)));
        StammdatenZeilen::Einfuegen(db, *s);
        // Must follow the insert, or the data read in would lack the new employee.
        basStammdaten::StammdatenEinlesen(db);
        QString e(60, u'0');
        e[31] = u'1';
        // The placeholders take employee number, month, settings and net pay in this order; gross
        // pay is a fixed 2000 a month.
        Abfrage q(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", \"BeschäftigungNummer\", "
                        "\"Beschäftigungsart\", \"SVGruppe\", \"Einstellungen\", \"Gehalt\", \"BruttoLfd\", \"Netto\", "
                        "\"BemessungLohnsteuerLfd\", \"BemessungSVlfd\", \"SVTage\", \"ProgrammVersion\") "
                        "VALUES (?, 2010, ?, 1, 1, 1, 1, ?, 2000, 2000, ?, 1600, 2000, 30, '20100')"));
        // Net pay is 1400 plus the employee number, so employee 1 gets 1401 and employee 2 gets
        // 1402 in all twelve months, which lets the PDF check tell them apart.
        for (int m = 1; m <= 12; ++m)
            q.bind({dn, m, e, 1400.0 + dn}).ausfuehren();
    }
    // Finds the entry by its object name, the menu's name with the index in brackets. It uses
    // EXPECT because ASSERT needs a void function; a missing entry or window comes back as null,
    // which the callers assert on.
    QWidget* oeffnen(frmInhalt* f, int index, const char* fenster)
    {
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("%1(%2)").arg(Hauptmenue::kJahresabschluss).arg(index));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        QApplication::processEvents();
        QWidget* w = Fensterverwaltung::Geladen(QString::fromLatin1(fenster));
        if (w)
            QApplication::setActiveWindow(w);
        return w;
    }
};

TEST_F(LohnkontenMenueTest, DruckenDateiUndJahressummen)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::SchichtenVerbinden();
    basStart::HauptfensterAnpassen();
    f->showNormal();
    f->resize(1024, 720);
    // Has to match the year of the seeded payroll rows; it also appears in the names of the
    // written files.
    gAbrechnungsjahr = 2010;
    gMaxDNNummer = 9899;
    dienstnehmer(1, QStringLiteral("Erster"));
    dienstnehmer(2, QStringLiteral("Zweiter"));
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    // Does nothing unless the environment variable names a folder. Pending events are handled
    // first so that the picture shows the finished window.
    auto foto = [&](const QString& name) {
        if (fotos.isEmpty())
            return;
        QDir().mkpath(fotos);
        QApplication::processEvents();
        f->grab().save(fotos + u'/' + name + QStringLiteral(".png"));
    };

    // the payroll accounts: both marked, printed; the menus rest while the run prints
    QPointer<QWidget> konten = oeffnen(f, Hauptmenue::Jahresabschluss::Lohnkontendruck, "frmLohnkontendruck");
    // Held in a QPointer because the window may be deleted after its run; the pointer then turns
    // null instead of dangling.
    ASSERT_TRUE(konten);
    auto* grid = konten->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"));
    // One heading row plus the two employees.
    ASSERT_EQ(grid->Rows(), 3) << "the two employees, no sample";
    konten->findChild<QRadioButton*>(QStringLiteral("optJa"))->click();
    foto(QStringLiteral("frmLohnkontendruck"));
    QPointer<Drucker> dru = konten->findChild<Drucker*>(QStringLiteral("dru"));
    const QString pdf = aussen(QStringLiteral("Lohnkonto.pdf"));
    dru->setPdfDatei(pdf);
    QAction* jahresabschluss = f->Eintrag(QStringLiteral("mnuMain"), 4);
    ASSERT_NE(jahresabschluss, nullptr);
    bool menueWaehrenddessen = true;
    // Queued before the click because click() returns after the run has ended. The timer fires
    // when the run handles events and notes the entry's state at that moment. The flag starts as
    // true, so a timer that never fired would fail the check too.
    QTimer::singleShot(0, konten, [&] { menueWaehrenddessen = jahresabschluss->isEnabled(); });
    konten->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    EXPECT_FALSE(menueWaehrenddessen) << "the menus rest while the run prints";
    EXPECT_TRUE(jahresabschluss->isEnabled()) << "and come back afterwards";
    ASSERT_TRUE(dru);
    // One job for each marked account.
    EXPECT_EQ(dru->GesendeteAuftraege(), 2);
    const QString text = orvtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("2 Zweiter Eva"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Summen nach Lohnarten:"))) << text.toStdString();
    // 1400 + 2 for employee 2, in German number format.
    EXPECT_TRUE(text.contains(QStringLiteral("1.402,00"))) << "a month's NETTO: " << text.toStdString();
    if (!fotos.isEmpty())
        QFile::copy(pdf, fotos + QStringLiteral("/Lohnkonto-Menue.pdf"));
    QApplication::processEvents();
    // Carries out pending deleteLater calls, which processEvents alone need not do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(konten.isNull() || !konten->isVisible()) << "the window closes after the run";

    // the data file of both accounts
    konten = oeffnen(f, Hauptmenue::Jahresabschluss::Lohnkontendruck, "frmLohnkontendruck");
    ASSERT_TRUE(konten);
    konten->findChild<QRadioButton*>(QStringLiteral("optJa"))->click();
    konten->findChild<QTabWidget*>(QStringLiteral("tabLohnkonten"))->setCurrentIndex(1);
    konten->findChild<QCheckBox*>(U("chkBezügeUndLohnarten"))->click();
    foto(QStringLiteral("frmLohnkontendruck-Daten"));
    konten->findChild<QPushButton*>(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben"))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    const QByteArray b = orvtest::Dateiinhalt(gArbeitsverzeichnis + QStringLiteral("Lohnkonten2010.txt"));
    ASSERT_FALSE(b.isEmpty());
    EXPECT_TRUE(b.contains("1\tErster Eva\t")) << b.left(400).constData();
    EXPECT_TRUE(b.contains("2\tZweiter Eva\t"));
    // 2 employees times 12 months gives 24. The pattern ends in the line break, so the amount must
    // be the last field.
    EXPECT_EQ(b.count("\t60\tGehalt/Lohn\t\t2.000,00\r\n"), 24) << "a salary line a month of each";
    QApplication::processEvents();

    // the annual sums: printed to a PDF, then written
    QPointer<QWidget> summen = oeffnen(f, Hauptmenue::Jahresabschluss::Jahressummen, "frmJahressummen");
    ASSERT_TRUE(summen);
    foto(QStringLiteral("frmJahressummen"));
    const QString pdf2 = aussen(QStringLiteral("Jahressummen.pdf"));
    // Set before the click, since cmdLesen starts the printing in this window.
    summen->findChild<Drucker*>(QStringLiteral("dru"))->setPdfDatei(pdf2);
    summen->findChild<QPushButton*>(QStringLiteral("cmdLesen"))->click();
    const QString text2 = orvtest::PdfText(pdf2);
    EXPECT_TRUE(text2.contains(U("Summierung für das Jahr: 2010"))) << text2.toStdString();
    // 2 employees x 12 months x 2,000.00.
    EXPECT_TRUE(text2.contains(QStringLiteral("48.000,00"))) << "the year's gross of both: " << text2.toStdString();
    summen->findChild<QTabWidget*>(QStringLiteral("tabJahressummen"))->setCurrentIndex(1);
    summen->findChild<QPushButton*>(QStringLiteral("cmdDatenausgeben"))->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß ausgegeben"))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_TRUE(orvtest::Besteht(gArbeitsverzeichnis + QStringLiteral("Jahressummen2010.txt")));
    summen->close();
}

} // namespace
