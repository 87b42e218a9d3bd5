// The tax-office windows and the union-dues lists end to end on the sample folder: two employees
// with their month stored by the payroll run, the second moved to firm 2. The user opens each
// window from its menu entry, types a firm, reads a range and the whole year, moves a tax number
// on "Zugehörigkeiten" and finds the months under the new pair on reopening; the lists print into
// PDF files whose text shows the title and the total.
#include "Hauptfenstertest.h"
#include "GespeicherterMonat.h"
#include "../print/Druckliste.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Works the main window as a user does: oeffnen triggers a menu entry and returns the window the
// registry then holds, and the tests find its grids, fields and buttons by object name. Months are
// stored before a window opens, because the windows read them from the folder database. Print
// output is steered into a file before the print button is clicked, so that pdfText can compare
// the paper with the grid. The message recorder runs through all steps: answers are queued ahead
// of the click that asks, and it is emptied before a later step expects silence.
QString U(const char* s) { return QString::fromUtf8(s); }

class FinanzamtMenueTest : public orvtest::HauptfensterTest {
protected:
    // The print hook, the follow-up value and the test printers are set through static calls and
    // outlive the test object. A hook left behind would send a later test's print into this test's
    // file.
    void TearDown() override
    {
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        HauptfensterTest::TearDown();
    }
    // Finds the action by its object name, built as "field(index)", and returns null when the
    // entry is missing or no window of that name is loaded afterwards. Callers must therefore
    // assert the result.
    QWidget* oeffnen(frmInhalt* f, const QString& feld, int index, const char* fenster)
    {
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("%1(%2)").arg(feld).arg(index));
        EXPECT_NE(eintrag, nullptr);
        // A plain return, because ASSERT macros work only in functions returning void.
        if (!eintrag)
            return nullptr;
        // A disabled action ignores trigger(), so this tells a locked entry apart from a window
        // that failed to load.
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        QApplication::processEvents();
        QWidget* w = Fensterverwaltung::Geladen(QString::fromLatin1(fenster));
        // Keyboard focus belongs to the active window; without this, setFocus and focusWidget
        // would not work dependably in the tests.
        if (w)
            QApplication::setActiveWindow(w);
        return w;
    }
    // The final "-" sends the text to standard output, and -layout keeps the columns in place. If
    // the tool cannot run, the result is empty and the callers' contains checks fail.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(FinanzamtMenueTest, VomMenueBisZumPdf)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    ASSERT_TRUE(orvtest::MonatSpeichern({1, QStringLiteral("Erster"), 2000, 1500, std::nullopt}))
        << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_TRUE(orvtest::MonatSpeichern({2, QStringLiteral("Zweiter"), 1500, 1100, std::nullopt}))
        << m_meldungen->texte().join(u'|').toStdString();
    {
        // MonatSpeichern puts both employees into firm 1, so the move to firm 2 has to follow the
        // storing. Afterwards the bases are 2000 for firm 1 and 1500 for firm 2, 3500 together,
        // which is why the total must change once a firm is typed.
        Datenbank db(gVerbindungOrdnerDB);
        // The bases and taxes of the levies, which the stored runs of the fixture leave at 0.
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET BemessungDB = 2000, BemessungDZ = 2000, LohnsteuerLfd = 300, "
                                     "Gewerkschaft = 12.5 WHERE DNNummer = 1"));
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Betrieb = 2, BemessungDB = 1500, BemessungDZ = 1500, "
                                     "LohnsteuerLfd = 200 WHERE DNNummer = 2"));
    }
    // With a count of 1 the firm field is hidden, as the other test shows, and the visibility
    // check below would fail.
    gAnzahlBetriebeImJahr = 2;
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    frmDrucke::NachlaufSetzen(0);

    // "&lohnabhängige Steuern (bis 15.)": all firms, then firm 1 typed.
    QPointer<QWidget> steuern = oeffnen(f, Hauptmenue::kMonatsabschluss, Hauptmenue::Monatsabschluss::LohnabhaengigeSteuern,
                                        "frmFinanzamt");
    ASSERT_TRUE(steuern);
    auto* fgr = steuern->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    ASSERT_TRUE(fgr);
    EXPECT_EQ(fgr->TextMatrix(1, 3), QStringLiteral("Dienstgeberbeitrag"));
    EXPECT_EQ(fgr->TextMatrix(4, 0), QStringLiteral("Summe:"));
    // Total over both firms, kept to compare with the one for firm 1.
    const QString summeAlle = fgr->TextMatrix(4, 8);
    EXPECT_FALSE(summeAlle.isEmpty());
    auto* betrieb = steuern->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"));
    ASSERT_TRUE(betrieb && betrieb->isVisible());
    betrieb->setFocus();
    // Keys go to the inner edit field Text1, not to the surrounding control. Return then completes
    // the entry, and the total is read again after it.
    QTest::keyClicks(betrieb->Text1(), QStringLiteral("1"));
    QTest::keyClick(betrieb->Text1(), Qt::Key_Return);
    const QString summe1 = fgr->TextMatrix(4, 8);
    EXPECT_NE(summe1, summeAlle) << "firm 1 alone";
    const QString pdf1 = aussen(QStringLiteral("Steuern.pdf"));
    // The path is captured by value because the hook is kept beyond this statement and runs only
    // when the print starts.
    frmDrucke::EinrichtungSetzen([pdf1](Drucker& d) { d.setPdfDatei(pdf1); });
    steuern->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf1));
    const QString t1 = pdfText(pdf1);
    EXPECT_TRUE(t1.contains(U("Lohnabhängige Steuern im Monat"))) << t1.toStdString();
    // The paper must carry the total of the filtered grid, not the one for all firms.
    EXPECT_TRUE(t1.contains(summe1)) << t1.toStdString();
    steuern->close();
    QApplication::processEvents();

    // "Bemessungen" - "&Finanzamt": a range and the whole year, then the move of the tax number.
    QPointer<QWidget> bem = oeffnen(f, Hauptmenue::kBemessungen, Hauptmenue::Sonstiges::BemessungenFinanzamt,
                                    "frmBemessungenFinanzamt");
    ASSERT_TRUE(bem);
    auto* fgrFA = bem->findChild<vb::FlexGrid*>(QStringLiteral("fgrFA"));
    auto* fgrBem = bem->findChild<vb::FlexGrid*>(QStringLiteral("fgrBem"));
    ASSERT_TRUE(fgrFA && fgrBem);
    // Heading plus one line: both employees share the same tax office and tax number before the
    // move.
    ASSERT_EQ(fgrFA->Rows(), 2);
    const QString alteStNr = fgrFA->TextMatrix(1, 2);
    EXPECT_EQ(fgrBem->TextMatrix(fgrBem->Rows() - 1, 0), QStringLiteral("SUMMEN"));
    bem->findChild<OrvTextBox*>(QStringLiteral("txtVonMonat"))->setText(QStringLiteral("1"));
    bem->findChild<OrvTextBox*>(QStringLiteral("txtBisMonat"))->setText(QStringLiteral("12"));
    // The signal is emitted directly instead of simulating the mouse. The month fields must be
    // filled first, since the reading takes its range from them; the label of the last line
    // changes from SUMMEN to GESAMTSUMMEN.
    emit fgrFA->DblClick();
    EXPECT_EQ(fgrBem->TextMatrix(fgrBem->Rows() - 1, 0), QStringLiteral("GESAMTSUMMEN"));
    bem->findChild<QCheckBox*>(QStringLiteral("chkGanzesJahr"))->click();
    bem->findChild<QPushButton*>(QStringLiteral("cmdLesen"))->click();
    // Row 0 is the heading, rows 1 and 2 the employees, row 3 the sums; the PDF check below relies
    // on that last index.
    ASSERT_EQ(fgrBem->Rows(), 4);  // two employees and the sums
    const QString pdf2 = aussen(QStringLiteral("Bemessungen.pdf"));
    // Replaces the earlier hook, which would otherwise write this list over the first PDF.
    frmDrucke::EinrichtungSetzen([pdf2](Drucker& d) { d.setPdfDatei(pdf2); });
    bem->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    const QString t2 = pdfText(pdf2);
    EXPECT_TRUE(t2.contains(QStringLiteral("Bemessungen DB, DZ und Lohnsteuer"))) << t2.toStdString();
    EXPECT_TRUE(t2.contains(fgrBem->TextMatrix(3, 1))) << t2.toStdString();

    bem->findChild<QTabWidget*>(QStringLiteral("tabFinanzamt"))->setCurrentIndex(1);
    bem->findChild<QCheckBox*>(U("chkAbändern"))->click();
    auto* aufFA = bem->findChild<OrvTextBox*>(QStringLiteral("txtAufFinanzamt"));
    auto* aufSt = bem->findChild<OrvTextBox*>(QStringLiteral("txtAufSteuernummer"));
    aufFA->setFocus();
    QTest::keyClicks(aufFA->Text1(), QStringLiteral("99"));
    aufSt->setFocus();
    QTest::keyClicks(aufSt->Text1(), QStringLiteral("4711"));
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    m_meldungen->antworte(vb::vbYes);
    bem->findChild<QPushButton*>(U("cmdÄndern"))->click();
    QApplication::processEvents();
    // Two months, one for each employee. Comparing the whole list also shows that no other box
    // appeared up to here.
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 2 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Zugehörigkeit wunschgemäß abgeändert!")}));
    m_meldungen->leeren();
    // processEvents does not carry out deferred deletions here. Flushing them keeps a window
    // already marked for deletion from being found again by the next oeffnen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bem = oeffnen(f, Hauptmenue::kBemessungen, Hauptmenue::Sonstiges::BemessungenFinanzamt, "frmBemessungenFinanzamt");
    ASSERT_TRUE(bem);
    auto* lk = bem->findChild<vb::FlexGrid*>(QStringLiteral("fgrLohnkonten"));
    // Still heading plus one line: both months moved together to the new pair.
    ASSERT_EQ(lk->Rows(), 2);
    EXPECT_EQ(lk->TextMatrix(1, 0), QStringLiteral("99"));
    // The typed 4711 is stored padded with zeros to seven digits.
    EXPECT_EQ(lk->TextMatrix(1, 1), QStringLiteral("0004711"));
    // Had the old number been the target already, the move would prove nothing.
    EXPECT_NE(alteStNr, QStringLiteral("0004711"));
    EXPECT_EQ(bem->findChild<vb::FlexGrid*>(QStringLiteral("fgrBem"))->Rows(), 4);
    bem->close();
    QApplication::processEvents();

    // "Ge&werkschaftsbeiträge, BRU, Zukunftssicherung": the union dues of the current firm's employee.
    QPointer<QWidget> gw = oeffnen(f, Hauptmenue::kMonatsabschluss, Hauptmenue::Monatsabschluss::Gewerkschaftsbeitraege,
                                   "frmGewerkschaftBRU");
    ASSERT_TRUE(gw);
    auto* liste = gw->findChild<vb::FlexGrid*>(QStringLiteral("fgr"));
    // Heading, one employee and the sums: employee 2 now belongs to firm 2 and is not listed.
    ASSERT_EQ(liste->Rows(), 3);
    EXPECT_TRUE(liste->TextMatrix(1, 0).startsWith(QStringLiteral("0001 "))) << liste->TextMatrix(1, 0).toStdString();
    EXPECT_EQ(liste->TextMatrix(2, 2), QStringLiteral("12,50"));
    const QString pdf3 = aussen(QStringLiteral("Gewerkschaft.pdf"));
    // This window has a Drucker of its own, so the file is set on it directly and not through the
    // hook of frmDrucke.
    gw->findChild<Drucker*>(QStringLiteral("dru"))->setPdfDatei(pdf3);
    gw->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    const QString t3 = pdfText(pdf3);
    EXPECT_TRUE(t3.contains(QStringLiteral("Gewerkschaftsbeitragsliste Monat:"))) << t3.toStdString();
    EXPECT_TRUE(t3.contains(QStringLiteral("12,50"))) << t3.toStdString();
    // Covers the steps since the recorder was emptied after the move.
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

// In a year with one firm the firm filter "nur Betrieb Nr." is hidden. The windows that have it
// open with the focus in a field the clerk can see: a key typed at once goes there, never into the
// hidden filter, and the list is printed or shown without a box about a field nobody can reach.
TEST_F(FinanzamtMenueTest, EinVerborgenerFilterBekommtKeineTasteUndHaeltNichtsAuf)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    ASSERT_TRUE(orvtest::MonatSpeichern({1, QStringLiteral("Erster"), 2000, 1500, std::nullopt}))
        << m_meldungen->texte().join(u'|').toStdString();
    // A single firm is what hides the filter field in these windows.
    gAnzahlBetriebeImJahr = 1;
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    frmDrucke::NachlaufSetzen(0);
    // One row per menu entry, with the button to press. The last two rows open the same window
    // class from different menus, so each round must leave no window behind.
    const struct {
        const char* fall;
        QString menue;
        int eintrag;
        const char* fenster;
        const char* aktion;
    } faelle[] = {
        {"lohnabhängige Steuern", Hauptmenue::kMonatsabschluss, Hauptmenue::Monatsabschluss::LohnabhaengigeSteuern, "frmFinanzamt", "cmdDrucken"},
        {"Kommunalsteuer des Monats", Hauptmenue::kMonatsabschluss, Hauptmenue::Monatsabschluss::Kommunalsteuer, "frmGemeinde", "cmdDrucken"},
        {"Kommunalsteuererklärungen", Hauptmenue::kJahresabschluss, Hauptmenue::Jahresabschluss::Kommunalsteuererklaerung, "frmGemeinde", "cmdLesen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        QPointer<QWidget> w = oeffnen(f, fall.menue, fall.eintrag, fall.fenster);
        ASSERT_TRUE(w);
        QApplication::processEvents();
        auto* filter = w->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"));
        ASSERT_TRUE(filter);
        EXPECT_FALSE(filter->isVisible());
        QWidget* fokus = QApplication::focusWidget();
        // isAncestorOf is false for the window itself, so focus resting on the bare window fails
        // here as well as no focus at all.
        ASSERT_TRUE(fokus && w->isAncestorOf(fokus)) << (fokus ? fokus->metaObject()->className() : "niemand");
        EXPECT_TRUE(fokus->isVisible() && fokus->isEnabled()) << fokus->objectName().toStdString();
        // The key is sent to whichever widget holds the focus, as real typing would be; the filter
        // must stay empty.
        QTest::keyClicks(fokus, QStringLiteral("x"));
        EXPECT_EQ(filter->Text1()->text(), QString());
        // The window's action with the key in the field: no box about the hidden filter.
        auto* knopf = w->findChild<QPushButton*>(QString::fromLatin1(fall.aktion));
        ASSERT_TRUE(knopf);
        // A disabled button is passed over; the check for boxes then covers only the opening and
        // the key.
        if (knopf->isEnabled())
            knopf->click();
        QApplication::processEvents();
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
        // Emptied so that a box in one case does not count against the next.
        m_meldungen->leeren();
        w->close();
        QApplication::processEvents();
        // The closed window must really be gone before the next round, which may ask the registry
        // for the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
