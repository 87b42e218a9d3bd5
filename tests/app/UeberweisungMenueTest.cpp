// "&Monatsabschluss" → "Löhne und Gehälter &überweisen" end to end on the sample folder: two
// employees copied from a sample, one paid by transfer and one in cash, their month stored by the
// payroll run; the window lists each on his tab, the cash payment is recorded and the window
// closes; reopened, the cash payee is gone and his history shows the amount paid.
#include "Hauptfenstertest.h"
#include "GespeicherterMonat.h"
#include "Testdienstnehmer.h"

#include "Golden.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "masterdata/Zahlungsverlauf.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/LohnlaufZustand.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "platform/Zellverweigerung.h"
#include "print/Drucker.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The fixture keeps the three steps the tests share: storing a payee's month, reading his payment
// history back from the database, and opening the window through its menu entry. The window is
// looked up in the window manager by name after the menu action has run, so a test depends on the
// menu path working and not on a window it builds itself.
class UeberweisungMenueTest : public orvtest::HauptfensterTest {
protected:
    // A sample employee copied to `dn`, his month stored by the payroll run with `netto` paid out.
    void dienstnehmerMitMonat(int dn, int blz, double netto)
    {
        // Employee 1 gets the first name and every other number the second. Number 3 of the file
        // test is therefore a "Barbezieher" although he is paid by transfer, and that name has to
        // appear on the printed transfer list.
        const QString name = dn == 1 ? QStringLiteral("Überweiser") : QStringLiteral("Barbezieher");
        // The collected message texts go into the failure output because a payroll run that
        // refuses gives its reason there. ASSERT_TRUE leaves only this helper; the calling test
        // continues with its next line.
        ASSERT_TRUE(orvtest::MonatSpeichern({dn, name, 2000, netto, blz}))
            << m_meldungen->texte().join(u'|').toStdString();
    }
    // Opens its own connection at each call, so it returns what is stored at that moment and
    // nothing the window or a global still holds. The text covers more than one month;
    // Zahlungsverlauf::MonatLesen picks one out by year and month.
    static QString verlauf(int dn)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {dn}).toString();
    }
    // Returns null when the menu entry is missing. The checks here are EXPECT because ASSERT
    // cannot be used in a function that returns a value, which is why each caller asserts the
    // returned window itself.
    QWidget* oeffnenUeberMenue(frmInhalt* f)
    {
        // The object name carries the entry's index in brackets. The entry is found by that number
        // first, and its label, shortcut and state are checked afterwards, so a shifted index
        // shows up as a wrong label.
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("mnuMonatsabschluß(%1)").arg(Hauptmenue::Monatsabschluss::Ueberweisen));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_EQ(eintrag->text(), QStringLiteral("Löhne und Gehälter &überweisen"));
        EXPECT_EQ(eintrag->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
        EXPECT_TRUE(eintrag->isEnabled());
        // trigger() runs the connected slots before it returns. The events are then processed so
        // that showing the window and setting the focus have taken effect before the caller looks
        // at it.
        eintrag->trigger();
        QApplication::processEvents();
        return Fensterverwaltung::Geladen(QStringLiteral("frmÜberweisung"));
    }
};

TEST_F(UeberweisungMenueTest, BarzahlungVermerktUndBeimNaechstenMalNichtMehrGelistet)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    // A bank code of 20111 puts employee 1 on the transfer tab, and 0 puts employee 2 on the cash
    // tab. His 900.5 also shows that the grid fills up to two decimals, "900,50".
    dienstnehmerMitMonat(1, 20111, 1400);
    dienstnehmerMitMonat(2, 0, 900.5);

    // A QPointer becomes null by itself when the window is deleted. The check that the marking
    // closes the window rests on this; a plain pointer would dangle there.
    QPointer<QWidget> fenster = oeffnenUeberMenue(f);
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    auto* ueberw = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜberw"));
    auto* bar = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrBar"));
    ASSERT_TRUE(ueberw && bar);
    // Row 0 is the heading, so one payee makes two rows. The transfer grid has no sum row, while
    // the cash grid adds one: heading, payee and "SUMME" make three.
    ASSERT_EQ(ueberw->Rows(), 2);
    EXPECT_EQ(ueberw->TextMatrix(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(ueberw->TextMatrix(1, 3), QStringLiteral("1.400,00"));
    ASSERT_EQ(bar->Rows(), 3) << "the cash payee and the sum row";
    EXPECT_EQ(bar->TextMatrix(1, 0), QStringLiteral("0002"));
    EXPECT_EQ(bar->TextMatrix(1, 3), QStringLiteral("900,50"));
    EXPECT_EQ(bar->TextMatrix(2, 2), QStringLiteral("SUMME"));

    fenster->findChild<QTabWidget*>(QStringLiteral("tabÜberw"))->setCurrentIndex(1);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdAlsBezahltVermerken1"))->click();
    QApplication::processEvents();
    // Deferred deletions are not carried out by processEvents() when no event loop is running.
    // Without sending them explicitly, the closed window would still exist and the QPointer would
    // not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull()) << "the marking closes the window";

    // laufend is the amount due and laufendBezahlt the part already paid. After the marking both
    // stand at 900.5, read anew from the database after the window is gone.
    const auto eintrag = Zahlungsverlauf::MonatLesen(verlauf(2), 2010, gAbrechnungsmonat);
    ASSERT_TRUE(eintrag.has_value());
    EXPECT_DOUBLE_EQ(eintrag->laufend, 900.5);
    EXPECT_DOUBLE_EQ(eintrag->laufendBezahlt, 900.5);
    // The transfer payee must have an entry for the month with 0.0 paid. A missing entry would be
    // a different state, so its presence is asserted before the amount is compared.
    const auto ueberwiesen = Zahlungsverlauf::MonatLesen(verlauf(1), 2010, gAbrechnungsmonat);
    ASSERT_TRUE(ueberwiesen.has_value());
    EXPECT_DOUBLE_EQ(ueberwiesen->laufendBezahlt, 0.0) << "the transfer payee is still open";

    fenster = oeffnenUeberMenue(f);
    ASSERT_TRUE(fenster);
    // With no cash payee left the sum row goes too, and only the heading remains: one row, not
    // two.
    EXPECT_EQ(fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrBar"))->Rows(), 1);
    EXPECT_EQ(fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜberw"))->Rows(), 2);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(UeberweisungMenueTest, UeberweisungsdateiMitAbrechnungenUndVerlauf)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    dienstnehmerMitMonat(1, 20111, 1400);
    dienstnehmerMitMonat(3, 32000, 987.65);
    // the firm's paying account, line 1 of its bank lines
    gFirmaDiverses[1] = QStringLiteral("####Sparkasse\t20111\t00012345678\tspkaatww\tMUSTER#\t\t\t\t#\t\t\t\t#");
    {
        // The bank lines are put into the global and into the stored row alike, so both sources
        // agree whichever one is read. The inner block closes the connection before the window
        // opens.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"), {gFirmaDiverses[1]});
    }
    // The trailing slash is needed because the file name is appended as it is: "…/bank/" and
    // "L0011503.Edi" make the path opened further down.
    const QString ziel = aussen(QStringLiteral("bank/"));
    QDir().mkpath(ziel);
    gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = ziel;
    // With the PDF device as printer the print ends up in a file, whose text can then be searched.
    gDruckername = druck::Druckgeraete::PdfGeraet();

    QPointer<QWidget> fenster = oeffnenUeberMenue(f);
    ASSERT_TRUE(fenster);
    ASSERT_EQ(fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜberw"))->Rows(), 3);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdÜberweisungslisteErstellen"))->click();
    // Creating the list brings the tab with index 2 to the front, which is the visible sign that
    // it was not refused.
    EXPECT_EQ(fenster->findChild<QTabWidget*>(QStringLiteral("tabÜberw"))->currentIndex(), 2);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdÜberweisungslisteDrucken"))->click();
    auto* dru = fenster->findChild<Drucker*>(QStringLiteral("dru"));
    ASSERT_TRUE(dru);
    const QString pdf = dru->LetztePdfDatei();
    QProcess p;
    // "-layout" keeps the columns side by side and "-" writes the text to standard output. If
    // pdftotext cannot be started, the output stays empty and the text checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Überweiser"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Barbezieher")));
    EXPECT_TRUE(text.contains(QStringLiteral("2.387,65")));  // 1.400,00 + 987,65

    // An answer has to be queued before the click that brings up the message, because the message
    // is answered while click() is still running. One answer is for the check box, the other for
    // the file.
    m_meldungen->antworte(vb::vbOK);  // the notice on the statements
    fenster->findChild<QCheckBox*>(QStringLiteral("chkAbrechnungInEDIAusgeben"))->click();
    m_meldungen->antworte(vb::vbOK);
    fenster->findChild<QPushButton*>(QStringLiteral("cmdAusgeben"))->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull()) << "closed after the file";
    // The notice from the check box is message 0 and the success message is number 1. The count is
    // asserted first because the next line reads index 1.
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u) << m_meldungen->texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[1].text, QStringLiteral("Datei wunschgemäß erstellt"));

    QFile datei(ziel + QStringLiteral("L0011503.Edi"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The whole content is compared with the stored reference file, so a changed byte anywhere in
    // the output fails the test.
    EXPECT_TRUE(orvtest::WieErwartet(datei.readAll(), QStringLiteral("Ueberweisung_Musterordner.edi")));
    // Writing the file is what records a transfer as paid: each history now shows the full amount
    // from the grid.
    EXPECT_DOUBLE_EQ(Zahlungsverlauf::MonatLesen(verlauf(1), 2010, gAbrechnungsmonat)->laufendBezahlt, 1400);
    EXPECT_DOUBLE_EQ(Zahlungsverlauf::MonatLesen(verlauf(3), 2010, gAbrechnungsmonat)->laufendBezahlt, 987.65);

    fenster = oeffnenUeberMenue(f);
    ASSERT_TRUE(fenster);
    EXPECT_EQ(fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜberw"))->Rows(), 1) << "nobody left to pay";
    fenster->close();
    QApplication::processEvents();
    // The printer name and the bank line are globals that outlive the window, so they are emptied
    // again at the end.
    gDruckername.clear();
    gFirmaDiverses[1].clear();
}

// A payee is never dropped without a word. Three employees whose month the payroll run stored, all
// paid by transfer: an amount above the ceiling typed into one row and a click into another row
// leave that row with its text, out of the sum; "Überweisen", the list's print and the file refuse,
// naming the payee; a row whose amount is emptied is named before the file is written; with every
// row sound, every payee is in the file and his payment recorded.
TEST_F(UeberweisungMenueTest, KeinZahlungsempfaengerFaelltOhneWortWeg)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    // The sums checked below come from these amounts: 1400 + 987.65 = 2387.65 without Czerny, and
    // 4099.77 with his 1712.12. The names differ from their first letter on because rows are
    // looked up by name.
    const struct {
        int dn;
        const char* name;
        double netto;
    } empfaenger[] = {{1, "Anger", 1400}, {3, "Berger", 987.65}, {4, "Czerny", 1712.12}};
    for (const auto& e : empfaenger)
        ASSERT_TRUE(orvtest::MonatSpeichern({e.dn, QString::fromUtf8(e.name), 2500, e.netto, 20111}))
            << m_meldungen->texte().join(u'|').toStdString();
    gFirmaDiverses[1] = QStringLiteral("####Sparkasse\t20111\t00012345678\tspkaatww\tMUSTER#\t\t\t\t#\t\t\t\t#");
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Diverses\" = ? WHERE \"ID\" = 1"), {gFirmaDiverses[1]});
    }
    const QString ziel = aussen(QStringLiteral("bank/"));
    QDir().mkpath(ziel);
    gVerzeichnisse[basHardwareinformationen::kVerzUeberweisung] = ziel;
    gDruckername = druck::Druckgeraete::PdfGeraet();
    // The file's name is known beforehand, so its absence can be checked after each refusal.
    const QString datei = ziel + QStringLiteral("L0011503.Edi");

    QPointer<QWidget> fenster = oeffnenUeberMenue(f);
    ASSERT_TRUE(fenster);
    auto* g = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrÜberw"));
    auto* tab = fenster->findChild<QTabWidget*>(QStringLiteral("tabÜberw"));
    auto* betrag = fenster->findChild<QLineEdit*>(QStringLiteral("txtZahlbetrag"));
    auto* summe = fenster->findChild<QLabel*>(QStringLiteral("lblSumme"));
    auto* ueberweisen = fenster->findChild<QPushButton*>(QStringLiteral("cmdÜberweisungslisteErstellen"));
    auto* drucken = fenster->findChild<QPushButton*>(QStringLiteral("cmdÜberweisungslisteDrucken"));
    auto* ausgeben = fenster->findChild<QPushButton*>(QStringLiteral("cmdAusgeben"));
    // All controls are asserted together because the lambdas below use them without a further
    // check.
    ASSERT_TRUE(g && tab && betrag && summe && ueberweisen && drucken && ausgeben);
    ASSERT_EQ(g->Rows(), 4);
    const auto zeile = [g](const char* name) {
        // Starts at 1 to pass over the heading and compares only the beginning of column 1. The
        // row is searched again at every call, so no step relies on the order of the payees; -1
        // means that nobody matches.
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1).startsWith(QString::fromUtf8(name)))
                return r;
        return -1;
    };
    // A click into a row's name, as the clerk clicks.
    const auto klicken = [g, tab, betrag, &zeile](const char* name) {
        // The mouse click needs a visible grid, so the transfer tab is brought to the front first
        // and its layout is allowed to settle before the cell's position is asked for.
        if (tab->currentIndex() != 0)
            tab->setCurrentIndex(0);
        QApplication::processEvents();
        const int r = zeile(name);
        ASSERT_GT(r, 0) << name;
        // The model does not count the heading row, so grid row r is model row r - 1: the payee in
        // grid row 3 is found at model index 2.
        const QRect zelle = g->visualRect(g->model()->index(r - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, zelle.center());
        QApplication::processEvents();
        // A click has to move the current row and also put the focus into the amount field,
        // because the typing that follows goes to that field. A failed ASSERT leaves only the
        // lambda.
        ASSERT_EQ(g->Row(), r) << name;
        ASSERT_EQ(QApplication::focusWidget(), betrag) << name;
    };
    const auto eintippen = [betrag](const QString& text) {
        // Real key events are sent instead of setText(), so that the field's own input handling
        // runs. The old text is selected and deleted first; with an empty argument the field
        // simply stays empty.
        betrag->selectAll();
        QTest::keyClick(betrag, Qt::Key_Delete);
        QTest::keyClicks(betrag, text);
        QApplication::processEvents();
    };
    const auto verweigert = [this](const char* wofuer) {
        // A refusal must be exactly one message that names the payee and quotes the refused text.
        // The messages are cleared at the end so that the next refusal is counted from zero again.
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << wofuer << ": " << m_meldungen->texte().join(u'|').toStdString();
        const QString text = m_meldungen->texte().front();
        EXPECT_TRUE(text.contains(QStringLiteral("'0004 Czerny"))) << wofuer << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"1.000.000,00\""))) << wofuer << ": " << text.toStdString();
        m_meldungen->leeren();
    };

    // Above the ceiling, and a click into another row: the click acts, the row keeps its text.
    klicken("Czerny");
    eintippen(QStringLiteral("1.000.000,00"));
    klicken("Anger");
    // The amount field now belongs to Anger, so the refused text can only be found at Czerny's own
    // cell, column 3.
    EXPECT_EQ(Zellverweigerung::Angezeigt(*g, zeile("Czerny"), 3), QStringLiteral("1.000.000,00"));

    // 1.400,00 + 987,65: Czerny counts neither with the refused amount nor with his former
    // 1.712,12.
    EXPECT_EQ(summe->text(), QStringLiteral("2.387,65")) << "the row counts nothing";
    m_meldungen->antworte(vb::vbOK);
    ueberweisen->click();
    QApplication::processEvents();
    verweigert("Überweisen");
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_EQ(g->Row(), zeile("Czerny")) << "the payee's row is back in the editor";
    EXPECT_EQ(QApplication::focusWidget(), betrag);
    EXPECT_EQ(betrag->text(), QStringLiteral("1.000.000,00"));

    // Typed anew: the list and its print.
    eintippen(QStringLiteral("1.712,12"));
    // Leaving the row takes the typed amount over into the grid, and the sum rises by it: 2.387,65
    // + 1.712,12 = 4.099,77.
    klicken("Anger");
    EXPECT_EQ(summe->text(), QStringLiteral("4.099,77"));
    ueberweisen->click();
    QApplication::processEvents();
    ASSERT_EQ(tab->currentIndex(), 2);
    drucken->click();
    QApplication::processEvents();
    // click() does nothing on a disabled button. The file button must be enabled here, or the
    // later check of its refusal would find no message at all.
    ASSERT_TRUE(ausgeben->isEnabled());
    if (auto* dru = fenster->findChild<Drucker*>(QStringLiteral("dru")))
        QFile::remove(dru->LetztePdfDatei());

    // Refused again: the print and the file refuse.
    klicken("Czerny");
    eintippen(QStringLiteral("1.000.000,00"));
    klicken("Anger");
    // Changing the tab directly goes round the "Überweisen" button and its check, so the print and
    // the file button each have to find the refused row themselves.
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->antworte(vb::vbOK);
    drucken->click();
    QApplication::processEvents();
    verweigert("Drucken");
    // The list tab is chosen again because a refusal leads back to the payee's row on the first
    // tab.
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->antworte(vb::vbOK);
    ausgeben->click();
    QApplication::processEvents();
    verweigert("Datei");
    EXPECT_FALSE(QFile::exists(datei));

    // An amount emptied is named before the file; "Nein" writes nothing.
    eintippen(QStringLiteral("1.712,12"));
    // Czerny's amount could be typed without a click beforehand, since the last refusal had put
    // his row back into the field. This click leaves his row and takes the amount over.
    klicken("Berger");
    eintippen(QString());
    klicken("Anger");
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    // An emptied amount is not refused outright: the window asks whether to write the file all the
    // same. With "Nein" there is no file and the window stays open for the correction.
    m_meldungen->antworte(vb::vbNo);
    ausgeben->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().contains(QStringLiteral("0003 Berger"))) << m_meldungen->texte().front().toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().endsWith(QStringLiteral("Soll die Datei trotzdem erstellt werden?")));
    m_meldungen->leeren();
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_TRUE(fenster);

    // Every row sound: every payee in the file, his payment recorded.
    klicken("Berger");
    eintippen(QStringLiteral("987,65"));
    klicken("Anger");
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    m_meldungen->antworte(vb::vbOK);
    ausgeben->click();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull()) << "closed after the file";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Datei wunschgemäß erstellt"));
    QFile edi(datei);
    ASSERT_TRUE(edi.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the conversion cannot fail on any content.
    const QString inhalt = QString::fromLatin1(edi.readAll());
    for (const auto& e : empfaenger) {
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(e.name), Qt::CaseInsensitive)) << e.name;
        // The amount stands in the file with a decimal comma, two decimals and no thousands
        // separator: 1400 is searched as "MOA+9:1400,00:EUR".
        EXPECT_TRUE(inhalt.contains(QStringLiteral("MOA+9:") + QString::number(e.netto, 'f', 2).replace(u'.', u',') + QStringLiteral(":EUR")))
            << e.name << "\n" << inhalt.toStdString();
        EXPECT_DOUBLE_EQ(Zahlungsverlauf::MonatLesen(verlauf(e.dn), 2010, gAbrechnungsmonat)->laufendBezahlt, e.netto) << e.name;
    }
    gDruckername.clear();
    gFirmaDiverses[1].clear();
}

} // namespace
