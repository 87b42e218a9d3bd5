// The letter window, used through its controls as a user would: pick an employee and get the two
// employment-terms letters (mode 0) or the wage confirmation with its period, preview and print
// (mode 1); the editor's toolbar and keys on the six boxes; the letterhead kept per firm; the
// remembered option "Folgemonat"; the letter and the confirmation printed into PDF files.
#include "../LohnkontoTestdaten.h"
#include "../../print/Druckertest.h"
#include "OrvTest.h"
#include "ModalerKasten.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basNET.h"
#include "accounts/Fenster/frmDZLohnbest.h"
#include "Formulare/basRichtext.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "Testdatenbanken.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

#include <functional>
#include <tuple>

namespace {

// waehlen() and several tests type this number as the text "31", so the two have to be changed
// together.
constexpr int kDN = 31;

QString U(const char* s) { return QString::fromUtf8(s); }

// Drives the real window over a test database. SetUp fills the database first and then the
// globals; oeffnen() builds the window from them, and waehlen() picks the employee. A test that
// needs other globals sets them before oeffnen(), and one that reopens the window calls
// m_f.reset() first.
class frmDZLohnbestTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        {
            Datenbank db(gVerbindungOrdnerDB);
            // With the wage rows gone, only the two months written at the end of SetUp exist.
            // March has no row, and the preview test relies on that.
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            // Copies the template employee 9900 to number 31. If nothing is copied, the ASSERT
            // ends SetUp and GoogleTest skips the test body.
            ASSERT_GT(orvtest::MusterKopieren(db, 9900, kDN), 0);
            // Reading the master data must follow the copy, so that the globals per employee know
            // number 31.
            basStammdaten::StammdatenEinlesen(db);
        }
        gBetrieb = 1;
        gMaxDNNummer = 9899;
        // Payroll month 3 of 2010 decides the period that the confirmation proposes: January to
        // March 2010.
        gAbrechnungsmonat = 3;
        // Assigned after the load, so that a firm read from the copied record does not replace it.
        gDNBetrieb[kDN] = 1;
        gFirmenname[1] = U("Orv GmbH.");
        gFirmenname2[1] = U("Zweigstelle Nord");
        gFirmaOrt[1] = U("Wien");
        gFirmaDVRNummer[1] = 12345;
        QString einstellungen(70, u'0');
        // Index 60 counts from zero and is the position the print tests call digit 61; index 61 is
        // digit 62.
        einstellungen[60] = u'2';  // two employment-terms letters
        einstellungen[61] = u'1';  // one wage confirmation
        gFirmenEinstellungen[1] = einstellungen;
        gFirmaBriefkopf[1] = U("Orv GmbH. - Hauptstraße 1 - 1010 Wien");
        // This entry remembers the option "Folgemonat"; "0" opens the window with the box
        // unchecked.
        gDivDaten[9] = U("0");
        // The test printer is registered before its name becomes the current one and before a
        // window is built, so that prints go to it.
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        // Gross and net of the two months: the gross sum 2000 + 2100 is the 4.100,00 expected in
        // the printed confirmation.
        monat(1, 2000, 1500);
        monat(2, 2100, 1580);
    }
    void TearDown() override
    {
        // The window goes first because the printer control "dru" is its child; the test printers
        // are deregistered and the base torn down only after that.
        m_f.reset();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // Writes one wage row for the employee. The net is not set directly: the difference goes into
    // SVLfd, so 2000 gross and 1500 net store 500. The row is filed under the employee's current
    // employment number, so the master data must have been read before.
    void monat(int m, double gehalt, double netto)
    {
        Datenbank db(gVerbindungOrdnerDB);
        LohnkontoMonat r = orvtest::LohnkontoMonatVon(kDN, 2010, m, gDNBeschaeftigungNummer[kDN]);
        r.Gehalt = gehalt;
        r.SVLfd = gehalt - netto;
        r.Einstellungen = QString(40, u'0');
        orvtest::LohnkontoZeileSchreiben(db, r, QStringLiteral("X"));
    }
    // Opens the window in the given mode and waits until it is on screen and active, since key
    // clicks and focus checks depend on that. The caller gets a plain pointer; m_f stays the
    // owner.
    frmDZLohnbest* oeffnen(int modus)
    {
        // The mode is handed over through this global, so it has to be set before the window is
        // constructed.
        gOeffnungsmodus = int16_t(modus);
        m_f = std::make_unique<frmDZLohnbest>();
        m_f->show();
        // An ASSERT is possible only in a function returning void, so the waiting here is checked
        // with EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_f.get()));
        // Without a window manager (Xvfb) the window is made active here.
        m_f->activateWindow();
        QApplication::setActiveWindow(m_f.get());
        (void)QTest::qWaitForWindowActive(m_f.get(), 1000);
        suche()->setFocus();
        return m_f.get();
    }
    // Finds a control by its object name. Renaming a control in the window therefore breaks the
    // tests at run time and not at compile time; the failure text gives the name looked for.
    template <typename T>
    T* kind(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* suche() const { return kind<OrvTextBox>(U("txtZuname")); }
    OrvTextBox* feld(const char* name) const { return kind<OrvTextBox>(U(name)); }
    QTabWidget* reiter() const { return kind<QTabWidget>(U("tabDZ")); }
    // In the tests 0 is the start-of-service letter, 1 the amendment, 2 the box filled with
    // "Finanzamt", 3 the confirmation's text, 4 its closing and 5 the letterhead.
    QTextEdit* txt(int i) const { return kind<QTextEdit>(QStringLiteral("txt(%1)").arg(i)); }
    QToolBar* tlb() const { return kind<QToolBar>(U("tlb")); }
    Drucker* dru() const { return kind<Drucker>(U("dru")); }
    // Types through real key events, so the field's own checks on keys run as they do for a user.
    // Selecting everything first makes the new text replace the old. The field is not left, so
    // checks made on leaving have not run when this returns.
    void tippen(OrvTextBox* f, const QString& text)
    {
        f->setFocus();
        f->Text1()->selectAll();
        QTest::keyClicks(f->Text1(), text);
    }
    // Types the number into the search and confirms it with Enter, which opens the first page for
    // the chosen mode: 1 for the letters, 3 for the confirmation.
    void waehlen()
    {
        tippen(suche(), QStringLiteral("31"));
        QTest::keyClick(suche()->Text1(), Qt::Key_Return);
    }
    // Selects the employee's name, the bold line after "Herr"/"Frau" and an empty paragraph.
    static void namenWaehlen(QTextEdit* t)
    {
        // The first line "Herr\r\n" carries its own break, which makes it block 0 and leaves block
        // 1 empty; the name is therefore block 2.
        QTextCursor c(t->document()->findBlockByNumber(2));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
    // Owns the window. Resetting it destroys the window, and the next oeffnen() builds a new one
    // from the globals as they then stand.
    std::unique_ptr<frmDZLohnbest> m_f;
};

TEST_F(frmDZLohnbestTest, DienstzettelBeideBriefeNachDerWahl)
{
    oeffnen(0);
    EXPECT_EQ(m_f->windowTitle(), U("Dienstzettel"));
    // In mode 0 the confirmation's pages 3 and 5 are hidden altogether, while the letter pages are
    // visible but stay disabled until an employee is chosen.
    EXPECT_FALSE(reiter()->isTabVisible(3));
    EXPECT_FALSE(reiter()->isTabVisible(5));
    EXPECT_FALSE(reiter()->isTabEnabled(1));
    EXPECT_TRUE(kind<QCheckBox>(U("chkFolgemonat"))->isVisible());
    waehlen();
    EXPECT_EQ(m_f->DNNummer(), kDN);
    // The choice jumps straight to the first letter and enables the second one as well.
    EXPECT_EQ(reiter()->currentIndex(), 1);
    EXPECT_TRUE(reiter()->isTabEnabled(2));
    // One choice fills both letters and the letterhead box, although only page 1 is in front.
    const QString antritt = txt(0)->toPlainText();
    EXPECT_TRUE(antritt.contains(U("Dienstzettel"))) << antritt.toStdString();
    EXPECT_TRUE(antritt.contains(U("Beginn des Dienstverhältnisses:\t")));
    EXPECT_TRUE(antritt.contains(U("Entgelt fällig am:\t")));
    EXPECT_TRUE(antritt.endsWith(U("Orv GmbH.\n")) || antritt.endsWith(U("Orv GmbH.")));
    EXPECT_TRUE(txt(1)->toPlainText().contains(U("einvernehmlich wie folgt abgeändert:")));
    EXPECT_TRUE(txt(5)->toPlainText().contains(U("Hauptstraße 1")));
    EXPECT_TRUE(tlb()->isVisible());
}

TEST_F(frmDZLohnbestTest, EscZurueckZurSucheUndZweitesEscSchliesst)
{
    oeffnen(1);
    waehlen();
    ASSERT_EQ(reiter()->currentIndex(), 3);
    txt(2)->setFocus();
    // The key is sent to the text box, not to the window, because Esc must work while the clerk is
    // writing. It returns to page 0, disables the confirmation's page and sets the chosen employee
    // back to 0.
    QTest::keyClick(txt(2), Qt::Key_Escape);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_FALSE(reiter()->isTabEnabled(3));
    EXPECT_EQ(m_f->DNNummer(), 0);
}

TEST_F(frmDZLohnbestTest, LohnbestaetigungVorschlagWeiterUndVorschau)
{
    oeffnen(1);
    EXPECT_EQ(m_f->windowTitle(), U("Lohnbestätigungen"));
    EXPECT_FALSE(reiter()->isTabVisible(1));
    waehlen();
    EXPECT_EQ(reiter()->currentIndex(), 3);
    // The proposal runs from January to the payroll month, with the payroll year: 1 to 3 of 2010.
    EXPECT_EQ(feld("txtVonMonat")->txtText(), U("1"));
    EXPECT_EQ(feld("txtBisMonat")->txtText(), U("3"));
    EXPECT_EQ(feld("txtVonJahr")->txtText(), U("2010"));
    EXPECT_TRUE(txt(3)->toPlainText().startsWith(U("Wir bestätigen hiermit, dass ")));
    EXPECT_EQ(txt(4)->toPlainText(), U("Mit freundlichen Grüßen\nOrv GmbH.\nZweigstelle Nord"));
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    EXPECT_TRUE(weiter->isEnabled());
    // One click reads the months, draws the preview and changes to page 5, where the button is of
    // no more use and is disabled.
    weiter->click();
    EXPECT_EQ(reiter()->currentIndex(), 5);
    EXPECT_FALSE(weiter->isEnabled());
    // The list has an entry for each month of the period, not for each row found. The missing
    // March stays in it with Jahr 0 and is left out of the preview.
    ASSERT_EQ(m_f->Monate().size(), 3u);
    EXPECT_EQ(m_f->Monate()[0].Brutto, 2000);
    EXPECT_EQ(m_f->Monate()[1].Netto, 1580);
    EXPECT_EQ(m_f->Monate()[2].Jahr, 0);  // March has no row
    // The ASSERT protects the index below. The page can be examined without a print, as the
    // preview already fills the printer's job.
    ASSERT_EQ(dru()->Auftrag().seiten.size(), 1u);
    const druck::Seite& s = dru()->Auftrag().seiten[0];
    // textSuchen gives null when the text is not on the page, so this must hold before p1 is read
    // through the pointer.
    ASSERT_NE(s.textSuchen(U("Jänner 2010")), nullptr);
    EXPECT_DOUBLE_EQ(s.textSuchen(U("Jänner 2010"))->p1.x(), 8);  // preview: 7 + 1
    EXPECT_EQ(s.textSuchen(U("März 2010")), nullptr);
    // A changed text needs a new preview.
    txt(2)->setFocus();
    QTest::keyClicks(txt(2), U("Finanzamt"));
    EXPECT_FALSE(reiter()->isTabEnabled(5));
}

TEST_F(frmDZLohnbestTest, BisJahrNachDemAbrechnungsjahrLaesstWeiterAus)
{
    oeffnen(1);
    waehlen();
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    // The payroll year is 2010, so a period ending in 2011 reaches beyond it and disables the
    // button while the year is being typed.
    tippen(feld("txtBisJahr"), U("2011"));
    EXPECT_FALSE(weiter->isEnabled());
    reiter()->setCurrentIndex(4);  // coming back to the period does not enable it either
    reiter()->setCurrentIndex(3);
    EXPECT_FALSE(weiter->isEnabled());
    // Calls the step directly, past the disabled button: it has to check the period itself and
    // must neither read months nor go to the preview.
    m_f->Weiter();
    EXPECT_TRUE(m_f->Monate().empty());
    EXPECT_NE(reiter()->currentIndex(), 5);
    tippen(feld("txtBisJahr"), U("2010"));
    EXPECT_TRUE(weiter->isEnabled());
    // Month 0 lies below the first month, which disables the button even though the years are
    // valid again.
    tippen(feld("txtVonMonat"), U("0"));
    EXPECT_FALSE(weiter->isEnabled());
}

TEST_F(frmDZLohnbestTest, LohnbestaetigungDruckenEinAuftragJeExemplarInEinePDF)
{
    oeffnen(1);
    waehlen();
    txt(2)->setFocus();
    QTest::keyClicks(txt(2), U("Finanzamt Wien"));
    kind<QPushButton>(U("cmdLZWeiter"))->click();
    // The PDF file is set after the preview and before the print button, so it receives the
    // printed job.
    const QString pdf = pfad(U("Lohnbestaetigung.pdf"));
    dru()->setPdfDatei(pdf);
    const int vorher = dru()->GesendeteAuftraege();
    kind<QPushButton>(U("cmdDruckenVorschau"))->click();
    EXPECT_EQ(dru()->GesendeteAuftraege() - vorher, 1);  // digit 62 of the firm's settings
    // After printing the window returns to the search page, ready for the next employee.
    EXPECT_EQ(reiter()->currentIndex(), 0);
    const QString text = orvtest::PdfText(pdf);
    // "4.100,00" is the gross sum 2000 + 2100 and shows that both stored months were added up. The
    // other pieces stand for the letterhead, the typed recipient, the month names, the closing and
    // the firm's number padded to seven digits.
    for (const char* teil : {"Orv GmbH. - Hauptstraße 1", "Finanzamt Wien", "Jänner 2010", "Februar 2010", "Summen", "4.100,00",
                             "Mit freundlichen Grüßen", "DVR-Nr.: 0012345"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
}

TEST_F(frmDZLohnbestTest, DienstzettelZweiExemplareUndPDF)
{
    oeffnen(0);
    waehlen();
    const QString pdf = pfad(U("Dienstzettel.pdf"));
    dru()->setPdfDatei(pdf);
    const int vorher = dru()->GesendeteAuftraege();
    // This button prints the start-of-service letter from its own page; there is no preview step
    // in mode 0.
    kind<QPushButton>(U("cmdDruckenDZDienstantritt"))->click();
    // The two jobs come from the digit "2" that SetUp put into the firm's settings, not from
    // anything chosen in the window.
    EXPECT_EQ(dru()->GesendeteAuftraege() - vorher, 2);  // digit 61
    EXPECT_EQ(reiter()->currentIndex(), 0);
    const QString text = orvtest::PdfText(pdf);
    for (const char* teil : {"Orv GmbH. - Hauptstraße 1", "Dienstzettel", "Beginn des Dienstverhältnisses:", "Mit freundlichen Grüßen"})
        EXPECT_TRUE(text.contains(U(teil))) << teil << "\n" << text.toStdString();
}

TEST_F(frmDZLohnbestTest, StrgKMachtKursivUndDerKnopfZeigtEs)
{
    oeffnen(0);
    waehlen();
    QTextEdit* t = txt(0);
    t->setFocus();
    namenWaehlen(t);
    // The name must be bold to begin with, as the last check wants the bold button to stay pressed
    // once italic is added.
    ASSERT_EQ(t->textCursor().charFormat().fontWeight(), QFont::Bold);
    QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(t->textCursor().charFormat().fontItalic());
    // The toolbar has to follow a change made by key as well, not just one made by its own
    // buttons.
    EXPECT_TRUE(basRichtext::Knopf(tlb(), basRichtext::kKursiv)->isChecked());
    EXPECT_TRUE(basRichtext::Knopf(tlb(), basRichtext::kFett)->isChecked());
}

TEST_F(frmDZLohnbestTest, AusrichtungUndSchriftlistenFolgenDerAuswahl)
{
    oeffnen(0);
    waehlen();
    QTextEdit* t = txt(0);
    t->setFocus();
    QTextCursor c(t->document());
    // Two characters into the word, the caret is clearly inside the title. At its start the
    // character format could come from the text before.
    c.setPosition(t->toPlainText().indexOf(U("Dienstzettel")) + 2);
    t->setTextCursor(c);
    EXPECT_TRUE(basRichtext::Knopf(tlb(), basRichtext::kZentrieren)->isChecked());
    EXPECT_FALSE(basRichtext::Knopf(tlb(), basRichtext::kLinksbuendig)->isChecked());
    EXPECT_EQ(kind<QComboBox>(U("comFontSize"))->currentText(), U("18"));
    // Triggers the toolbar action as a click would; it must change the paragraph and release the
    // centre button, since a paragraph has one alignment at a time.
    basRichtext::Knopf(tlb(), basRichtext::kRechtsbuendig)->trigger();
    EXPECT_EQ(t->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(basRichtext::Knopf(tlb(), basRichtext::kZentrieren)->isChecked());
}

TEST_F(frmDZLohnbestTest, KopierenUndEinfuegenBehaeltFett_KlartextWirdEingefuegt)
{
    oeffnen(0);
    waehlen();
    QTextEdit* t = txt(0);
    t->setFocus();
    namenWaehlen(t);
    const QString name = t->textCursor().selectedText();
    // An empty name would make the search further down match anywhere, so the test stops here in
    // that case.
    ASSERT_FALSE(name.isEmpty());
    basRichtext::Knopf(tlb(), basRichtext::kKopieren)->trigger();
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    // The toolbar's copy puts RTF on the clipboard next to the text; the bold survives the paste
    // through that format.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(basRichtext::kRtfFormat));
    QTextEdit* kopf = txt(1);
    kopf->setFocus();
    // The caret goes to the end of the amendment letter, so the pasted name is the last occurrence
    // there.
    QTextCursor ende(kopf->document());
    ende.movePosition(QTextCursor::End);
    kopf->setTextCursor(ende);
    basRichtext::Knopf(tlb(), basRichtext::kEinfuegen)->trigger();
    QTextCursor pruef(kopf->document());
    // The letter already holds the name in its address, so lastIndexOf is needed to find the
    // pasted copy. The + 1 is there because charFormat() describes the character before the caret.
    pruef.setPosition(kopf->toPlainText().lastIndexOf(name) + 1);
    EXPECT_EQ(pruef.charFormat().fontWeight(), QFont::Bold);
    // Plain text alone on the clipboard is inserted, not lost.
    QGuiApplication::clipboard()->setText(U("nur Text"));
    basRichtext::Knopf(tlb(), basRichtext::kEinfuegen)->trigger();
    EXPECT_TRUE(kopf->toPlainText().endsWith(U("nur Text")));
}

TEST_F(frmDZLohnbestTest, UmschaltEingabeNeueZeile_EingabeGehtWeiter)
{
    oeffnen(1);
    waehlen();
    QTextEdit* t = txt(2);
    t->setFocus();
    QTest::keyClicks(t, U("Finanzamt"));
    // Shift+Enter breaks the line inside the box. Enter alone moves the focus on and must leave
    // the text untouched.
    QTest::keyClick(t, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(t, U("Wien"));
    EXPECT_EQ(t->toPlainText(), U("Finanzamt\nWien"));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(t->hasFocus());
    EXPECT_EQ(t->toPlainText(), U("Finanzamt\nWien"));
}

TEST_F(frmDZLohnbestTest, BriefkopfGespeichertUndBeimNaechstenOeffnenGezeigt)
{
    oeffnen(0);
    // The letterhead page can be reached without choosing an employee, because the text belongs to
    // the firm.
    reiter()->setCurrentIndex(4);
    txt(5)->setFocus();
    txt(5)->selectAll();
    // The typed text has 20 characters, above the limit of 10, so it will be shown again on
    // opening.
    QTest::keyClicks(txt(5), U("Neuer Briefkopf GmbH"));
    kind<QPushButton>(U("cmdBriefkopfSpeichern"))->click();
    EXPECT_EQ(reiter()->currentIndex(), 0);
    // Checks with contains because the stored letterhead can carry formatting around the words;
    // the box below gives plain text and is compared in full.
    EXPECT_TRUE(gFirmaBriefkopf[1].contains(U("Neuer Briefkopf GmbH")));
    // Memory is emptied and loaded again, so the text seen in the second window must have come
    // from the table.
    gFirmaBriefkopf[1].clear();
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    m_f.reset();
    oeffnen(0);
    EXPECT_EQ(txt(5)->toPlainText(), U("Neuer Briefkopf GmbH"));
}

TEST_F(frmDZLohnbestTest, BriefkopfZehnZeichenNicht_ElfGezeigt_OhneBetriebGesperrt)
{
    // Three windows in turn: 10 characters show nothing, 11 show whole, and with no firm selected
    // the text under index 21 appears.
    gFirmaBriefkopf[1] = U("0123456789");
    oeffnen(0);
    EXPECT_EQ(txt(5)->toPlainText(), U(""));
    m_f.reset();
    gFirmaBriefkopf[1] = U("0123456789A");
    oeffnen(0);
    EXPECT_EQ(txt(5)->toPlainText(), U("0123456789A"));
    m_f.reset();
    gBetrieb = 0;
    gFirmaBriefkopf[21] = U("Briefkopf des Unternehmens");
    oeffnen(0);
    // With gBetrieb at 0 there is no firm to store a letterhead for, so its page is disabled while
    // the text is still shown.
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    EXPECT_EQ(txt(5)->toPlainText(), U("Briefkopf des Unternehmens"));
    // Employee 31 belongs to firm 1, whose entry still holds the 11 characters set above.
    waehlen();  // the employee's firm's letterhead replaces it
    EXPECT_EQ(txt(5)->toPlainText(), U("0123456789A"));
}

TEST_F(frmDZLohnbestTest, FolgemonatSofortGemerktUndBeimOeffnenGezeigt)
{
    oeffnen(0);
    auto* chk = kind<QCheckBox>(U("chkFolgemonat"));
    EXPECT_FALSE(chk->isChecked());
    chk->click();
    // The global changes with the click itself; neither a save nor closing the window is needed.
    EXPECT_EQ(gDivDaten[9], U("1"));
    m_f.reset();
    oeffnen(0);
    EXPECT_TRUE(kind<QCheckBox>(U("chkFolgemonat"))->isChecked());
    waehlen();
    // The option reaches the letter's wording: the pay-day line now speaks of the following month.
    EXPECT_TRUE(txt(0)->toPlainText().contains(U("Folgemonats")));
}

// A number above the employee's last stands as typed, refused with the box's words (set back, the
// clerk's number was lost): the box once, the focus held once, the next leave goes where sent.
// Mended, the employment is taken.
TEST_F(frmDZLohnbestTest, BeschaeftigungsnummerZuHochBleibtVerweigert)
{
    gDNBeschaeftigungNummer[kDN] = 1;
    oeffnen(1);
    waehlen();
    // With a single employment there is nothing to choose, so the field is locked.
    EXPECT_FALSE(feld("txtBeschäftigungNummer")->isEnabled());  // one employment only
    m_f.reset();
    // The highest number is set again before the window is rebuilt; now 1 and 2 are valid, the
    // field opens with the latest, 2, and 3 is the first number refused.
    gDNBeschaeftigungNummer[kDN] = 2;
    oeffnen(1);
    waehlen();
    OrvTextBox* besch = feld("txtBeschäftigungNummer");
    ASSERT_TRUE(besch->isEnabled());
    EXPECT_EQ(besch->txtText(), U("2"));
    tippen(besch, U("3"));
    feld("txtVonMonat")->setFocus();
    // Comparing the whole list also proves that the message came exactly once.
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben eine zu hohe Beschäftigungsnummer eingegeben")});
    m_meldungen->leeren();
    // angezeigterText() is what stands in the box on screen. The refused "3" must stay there for
    // the clerk to mend, and TasteVerweigert() reports that it was not accepted.
    EXPECT_EQ(besch->Text1()->angezeigterText(), U("3"));
    EXPECT_TRUE(besch->TasteVerweigert());
    EXPECT_TRUE(orvtest::FokusNachKasten(besch->Text1())) << "held once";
    // The second attempt to leave succeeds without a new message, so the clerk is not trapped; the
    // number nevertheless remains refused.
    feld("txtVonMonat")->setFocus();
    EXPECT_TRUE(feld("txtVonMonat")->Text1()->hasFocus()) << "the second leave goes where sent";
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(besch->Text1()->angezeigterText(), U("3"));
    EXPECT_TRUE(besch->TasteVerweigert());
    besch->Text1()->setFocus();
    // Backspace removes the refused "3" and "1" takes its place, as a clerk would correct it.
    QTest::keyClick(besch->Text1(), Qt::Key_Backspace);
    QTest::keyClicks(besch->Text1(), U("1"));
    feld("txtVonMonat")->setFocus();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(besch->txtText(), U("1"));
    EXPECT_FALSE(besch->TasteVerweigert());
}

// "Weiter" pressed without leaving the employment number (the button takes no focus): the window's
// check runs first, as leaving would; one box, nothing read, "3" as typed with the focus in it. A
// number the employee has is read as typed, as leaving would make it the window's.
TEST_F(frmDZLohnbestTest, BeschaeftigungsnummerOhneVerlassenVorWeiter)
{
    gDNBeschaeftigungNummer[kDN] = 2;
    oeffnen(1);
    waehlen();
    OrvTextBox* besch = feld("txtBeschäftigungNummer");
    ASSERT_TRUE(besch->isEnabled());
    tippen(besch, U("3"));
    ASSERT_TRUE(besch->Text1()->hasFocus());
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    ASSERT_TRUE(weiter->isEnabled());
    m_meldungen->leeren();
    // click() does not move the focus, so the field's check on leaving has not run when the
    // button's handler starts.
    weiter->click();
    // Lets pending events run, so that a focus change or a message still in the queue is included
    // in the checks below.
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben eine zu hohe Beschäftigungsnummer eingegeben")});
    EXPECT_EQ(reiter()->currentIndex(), 3) << "no preview";
    EXPECT_TRUE(besch->Text1()->hasFocus());
    EXPECT_EQ(besch->Text1()->angezeigterText(), U("3"));
    EXPECT_TRUE(basNET::TasteVerweigert(besch));
    m_meldungen->leeren();
    // 1 is an employment the employee has. It is again typed without leaving the field and must be
    // the one the months are read for, not the 2 shown at first.
    tippen(besch, U("1"));
    weiter->click();
    QApplication::processEvents();
    EXPECT_EQ(reiter()->currentIndex(), 5);
    EXPECT_EQ(m_f->Beschaeftigung(), 1) << "the employment typed is the one read";
}

// A from-year before the year before the payroll year is refused with its reason: the leave holds
// the field once, marked; "&Weiter" stays enabled and, clicked or by its access key while the
// year is still being typed, names the field and why, and reads nothing.
TEST_F(frmDZLohnbestTest, VonJahrVorDemVorjahrSagtWarum)
{
    oeffnen(1);
    waehlen();
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    OrvTextBox* jahr = feld("txtVonJahr");
    // The limit in the text is the payroll year less one, 2010 - 1 = 2009. The expected wording is
    // that of the message box, which names the field and quotes the typed text.
    const QString meldung = U("Das Feld 'Jahr' nimmt \"1929\" nicht an: Die Lohnbestätigung reicht höchstens bis in das Jahr "
                              "2009 zurück.");
    // Typed and not left: a click, twice.
    tippen(jahr, U("1929"));
    EXPECT_TRUE(weiter->isEnabled()) << "a refused year greys no button";
    weiter->click();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{meldung});
    m_meldungen->leeren();
    EXPECT_EQ(jahr->Text1()->angezeigterText(), U("1929"));
    EXPECT_TRUE(OrvTextBox::Markiert(jahr));
    // The tool tip repeats the reason without the field's name, so the clerk can still read it
    // after the box is closed.
    EXPECT_EQ(jahr->Text1()->toolTip(), U("Die Lohnbestätigung reicht höchstens bis in das Jahr 2009 zurück."));
    // The same click again must bring the same message: the refusal lasts until the year is
    // changed.
    weiter->click();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{meldung});
    m_meldungen->leeren();
    EXPECT_TRUE(m_f->Monate().empty()) << "nothing read";
    EXPECT_FALSE(reiter()->isTabEnabled(5));
    // Left: held once, without a box of its own.
    tippen(jahr, U("2008"));
    feld("txtBisMonat")->setFocus();
    EXPECT_TRUE(jahr->Text1()->hasFocus());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(weiter->isEnabled());
    // 2009 is the earliest year accepted. The focus moves on and the mark from before disappears.
    tippen(jahr, U("2009"));
    feld("txtBisMonat")->setFocus();
    EXPECT_TRUE(feld("txtBisMonat")->Text1()->hasFocus());
    EXPECT_TRUE(weiter->isEnabled());
    EXPECT_FALSE(OrvTextBox::Markiert(jahr));
}

TEST_F(frmDZLohnbestTest, HinweiseDerFelderUndTextfelder)
{
    oeffnen(1);
    // The hint depends on the mode at opening and afterwards follows the page and the text box
    // that has the focus.
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Lohnbestätigungen auf bedrucktes Briefpapier")));
    waehlen();
    txt(3)->setFocus();
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Sie können unseren Textvorschlag")));
    // The index of the active box follows the focus too.
    EXPECT_EQ(m_f->AktivesTextfeld(), 3);
    txt(4)->setFocus();
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Die abschließenden Texte")));
    m_f.reset();
    oeffnen(0);
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Dienstzettel auf bedrucktes Briefpapier")));
    waehlen();
    // After the choice the hint explains printing, without a text box having been clicked.
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Schaltfläche  'Drucken'")));
    txt(1)->setFocus();
    EXPECT_TRUE(m_f->Hinweistext.contains(U("Wurde ein bestehender Dienstvertrag verändert")));
}

TEST_F(frmDZLohnbestTest, HochImSuchfeldBewegtDieListe)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        ASSERT_GT(orvtest::MusterKopieren(db, 9900, kDN + 1), 0);
        // The second copy, number 32, is known to the window only after the master data are read
        // again. The firms are then assigned anew, because the load may have set them.
        basStammdaten::StammdatenEinlesen(db);
    }
    gDNBetrieb[kDN] = 1;
    gDNBetrieb[kDN + 1] = 1;
    oeffnen(0);
    auto* g = kind<vb::FlexGrid>(U("fgrDN"));
    // "3" is the beginning of both 31 and 32, so the list offers at least two rows to move
    // between.
    tippen(suche(), U("3"));
    ASSERT_GE(g->Rows() - g->FixedRows(), 2);
    QTest::keyClick(suche()->Text1(), Qt::Key_Down);
    QTest::keyClick(suche()->Text1(), Qt::Key_Down);
    // The row reached is read instead of assumed, so the test does not depend on the position the
    // list starts from.
    const int unten = g->Row();
    QTest::keyClick(suche()->Text1(), Qt::Key_Up);
    EXPECT_EQ(g->Row(), unten - 1);
    // The arrows move the list while the focus stays in the search, so the clerk can go on typing.
    EXPECT_TRUE(suche()->Text1()->hasFocus());
}

TEST_F(frmDZLohnbestTest, ArbeitsstaettenNichtLesbar_GemeldetUndBriefOhneArbeitsort)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Renaming the table makes reading the workplaces fail with a real database error when the
        // window opens.
        db.ausfuehren(U("ALTER TABLE \"Arbeitsstaetten\" RENAME TO \"ArbeitsstaettenWeg\""));
    }
    oeffnen(0);
    // The failure is reported once and the window still opens; the message list is then emptied so
    // that the next steps start clean.
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    waehlen();
    EXPECT_EQ(reiter()->currentIndex(), 1);
    const QStringList zeilen = txt(0)->toPlainText().split(u'\n');
    // contains() on a list compares whole lines, so this proves that nothing follows the tab after
    // the caption.
    EXPECT_TRUE(zeilen.contains(U("gewöhnlicher Arbeitsort:\t"))) << txt(0)->toPlainText().toStdString();
}

TEST_F(frmDZLohnbestTest, EingabeInDerListeUebernimmtDenDienstnehmer)
{
    oeffnen(0);
    tippen(suche(), U("31"));
    auto* g = kind<vb::FlexGrid>(U("fgrDN"));
    g->setFocus();
    // FixedRows() is the number of heading rows and thus the index of the first employee in the
    // list.
    g->setRow(g->FixedRows());
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(m_f->DNNummer(), kDN);
    EXPECT_EQ(reiter()->currentIndex(), 1);
}

// A month its field does not take leaves "&Weiter" as it was, also after another page (the page read
// the period as numbers); "&Weiter" names the field and reads nothing.
TEST_F(frmDZLohnbestTest, VerweigerterMonatLaesstWeiterStehenUndNenntDasFeld)
{
    oeffnen(1);
    waehlen();
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    ASSERT_TRUE(weiter->isEnabled());
    OrvTextBox* von = feld("txtVonMonat");
    von->Text1()->setFocus();
    // tippen() would replace the month. Here the selection is removed and the caret set to the
    // end, so that "x" is added to the proposed "1" and gives "1x".
    von->Text1()->deselect();
    von->Text1()->end(false);
    QTest::keyClicks(von->Text1(), U("x"));
    EXPECT_EQ(von->Text1()->angezeigterText(), U("1x"));
    EXPECT_TRUE(basNET::TasteVerweigert(von));
    EXPECT_TRUE(weiter->isEnabled());
    // Going to another page and back makes the window judge the period again; the refused text
    // must not disable the button then either.
    reiter()->setCurrentIndex(4);
    reiter()->setCurrentIndex(3);
    EXPECT_TRUE(weiter->isEnabled());
    // The button stays enabled so that clicking it can tell the clerk which field is wrong, which
    // a disabled button could not do.
    weiter->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'aufscheinen sollen die Bezüge von Monat' nimmt \"1x\"")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(reiter()->currentIndex(), 3);
    EXPECT_TRUE(m_f->Monate().empty()) << "nothing read";
    EXPECT_FALSE(reiter()->isTabEnabled(5));
}


// A confirmation date its field does not take stops "Weiter" and the print: the box names the field,
// no preview is drawn and nothing is printed (it printed "Wien," without its date), the date stands
// as typed and marked; mended, the confirmation closes with the place and the date.
struct Datumsfall {
    // One refused date: the case's name, the way it is reached and the text typed.
    const char* name;
    bool vorschauZuerst;  // the preview made before the date is typed, then "Druck&en"
    const char* getippt;
};
void PrintTo(const Datumsfall& f, std::ostream* os) { *os << f.name; }

// The fixture already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class Ausstellungsdatum : public frmDZLohnbestTest, public ::testing::WithParamInterface<Datumsfall> {};

// Runs both ways to a printed confirmation, first with the refused date and then with a mended
// one. The first pass must change nothing but the page and the focus; the second must print once.
TEST_P(Ausstellungsdatum, VerweigertKeinDruck)
{
    const Datumsfall& fall = GetParam();
    oeffnen(1);
    waehlen();
    ASSERT_EQ(reiter()->currentIndex(), 3);
    auto* weiter = kind<QPushButton>(U("cmdLZWeiter"));
    // For the print cases a valid preview is made first, then the period's page is opened again to
    // type the date.
    if (fall.vorschauZuerst) {
        weiter->click();
        ASSERT_EQ(reiter()->currentIndex(), 5);
        reiter()->setCurrentIndex(3);
    }
    OrvTextBox* datum = feld("txtAusstellungsdatum");
    // The neighbouring field's text is kept to show that refusing the date does not rewrite the
    // period.
    const QString bisMonat = feld("txtBisMonat")->Text1()->angezeigterText();
    tippen(datum, U(fall.getippt));
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.getippt));
    const int gesendet = dru()->GesendeteAuftraege();
    // Counted after the optional preview, so the later comparison fits both ways: no page may be
    // added and none lost.
    const size_t seiten = dru()->Auftrag().seiten.size();
    if (fall.vorschauZuerst) {
        // Typing the date does not disable the preview page, so the print button can still be
        // reached and has to check the date itself.
        ASSERT_TRUE(reiter()->isTabEnabled(5));
        reiter()->setCurrentIndex(5);
        kind<QPushButton>(U("cmdDruckenVorschau"))->click();
    } else {
        weiter->click();
    }
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Ausstellungsdatum' nimmt \"") + U(fall.getippt)
                                                              + U("\" nicht an:")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(dru()->GesendeteAuftraege(), gesendet) << "nothing printed";
    EXPECT_EQ(dru()->Auftrag().seiten.size(), seiten) << "no preview drawn";
    // The window has to leave the preview for the page with the field, as the focus could not be
    // seen otherwise.
    EXPECT_EQ(reiter()->currentIndex(), 3) << "the field's page";
    EXPECT_TRUE(datum->Text1()->hasFocus());
    EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.getippt));
    EXPECT_TRUE(basNET::TasteVerweigert(datum));
    EXPECT_TRUE(OrvTextBox::Markiert(datum));
    EXPECT_EQ(feld("txtBisMonat")->Text1()->angezeigterText(), bisMonat);

    // A valid date typed over the refused one clears the way; the preview must be made again
    // before printing.
    tippen(datum, U("05.03.2010"));
    weiter->click();
    ASSERT_EQ(reiter()->currentIndex(), 5);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    kind<QPushButton>(U("cmdDruckenVorschau"))->click();
    // Counted from before the refused attempt, so the one job is the good one.
    EXPECT_EQ(dru()->GesendeteAuftraege() - gesendet, 1);
    ASSERT_FALSE(dru()->Auftrag().seiten.empty());
    // Place and date stand together as one text on the page, the place being the firm's.
    EXPECT_NE(dru()->Auftrag().seiten[0].textSuchen(U("Wien, 05.03.2010")), nullptr);
}

// The employment number typed after the preview, refused: the print names the field and prints
// nothing (it printed the months read for the employment before).
TEST_F(frmDZLohnbestTest, VerweigerteBeschaeftigungNachDerVorschauKeinDruck)
{
    oeffnen(1);
    waehlen();
    kind<QPushButton>(U("cmdLZWeiter"))->click();
    ASSERT_EQ(reiter()->currentIndex(), 5);
    reiter()->setCurrentIndex(3);
    OrvTextBox* besch = feld("txtBeschäftigungNummer");
    // The field is locked for an employee with a single employment, so it is opened here to allow
    // typing.
    besch->setEnabled(true);
    // The text is the digit one followed by the letter O, which is easily taken for 10.
    tippen(besch, U("1O"));
    ASSERT_TRUE(basNET::TasteVerweigert(besch));
    // As with the date, the preview page stays enabled, so the check has to happen at the print
    // button.
    ASSERT_TRUE(reiter()->isTabEnabled(5));
    reiter()->setCurrentIndex(5);
    m_meldungen->leeren();
    const int gesendet = dru()->GesendeteAuftraege();
    kind<QPushButton>(U("cmdDruckenVorschau"))->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Beschäftigung Nr.' nimmt \"1O\" nicht an:")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(dru()->GesendeteAuftraege(), gesendet) << "nothing printed";
    EXPECT_EQ(reiter()->currentIndex(), 3) << "the field's page";
    EXPECT_EQ(besch->Text1()->angezeigterText(), U("1O"));
}

// A refused employment or period typed for one employee, then the search page asked for: the
// page change names the field first and stays where the clerk can mend it (the search closes the
// employee's pages, and a text refused there would refuse every choice). Mended, the search
// starts, and the choice writes the employee's employment and the confirmation's period anew.
struct Wahlfall {
    // A field with a refused text, the value that mends it, and the way the employee is chosen
    // afterwards.
    const char* name;
    const char* feld;
    const char* getippt;
    const char* gewaehlt;  // what the choice writes
    bool doppelklick;      // else Enter in the list
};
void PrintTo(const Wahlfall& f, std::ostream* os) { *os << f.name; }

// Takes its cases through WithParamInterface, as the fixture itself already is a test class.
class VerweigertVorDerWahl : public frmDZLohnbestTest, public ::testing::WithParamInterface<Wahlfall> {};

TEST_P(VerweigertVorDerWahl, DieSucheNenntDasFeldZuerst)
{
    const Wahlfall& fall = GetParam();
    // With two employments the choice writes 2 into the employment field, which the table expects.
    gDNBeschaeftigungNummer[kDN] = 2;
    oeffnen(1);
    waehlen();
    OrvTextBox* f = feld(fall.feld);
    f->setEnabled(true);
    tippen(f, U(fall.getippt));
    ASSERT_TRUE(basNET::TasteVerweigert(f));
    m_meldungen->leeren();
    // Setting the page stands for a click on its tab. The change is taken back: the window names
    // the field and ends on page 3 again, with the employee's pages still enabled.
    reiter()->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("\"") + U(fall.getippt) + U("\" nicht an:")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(reiter()->currentIndex(), 3) << "the field's page";
    EXPECT_TRUE(reiter()->isTabEnabled(3));
    EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.getippt));
    EXPECT_TRUE(basNET::TasteVerweigert(f));

    // Mended, the search starts and the choice takes the employee.
    f->Text1()->selectAll();
    tippen(f, U(fall.gewaehlt));
    // Checked before the search is asked for again: if the mended text were still refused, the
    // page change would be stopped a second time.
    ASSERT_FALSE(basNET::TasteVerweigert(f));
    m_meldungen->leeren();
    reiter()->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(reiter()->currentIndex(), 0);
    tippen(suche(), QStringLiteral("31"));
    auto* g = kind<vb::FlexGrid>(U("fgrDN"));
    ASSERT_GT(g->Rows(), g->FixedRows());
    g->setRow(g->FixedRows());
    // Emptied once more just before the choice, so that the check afterwards covers the choice
    // alone.
    m_meldungen->leeren();
    if (fall.doppelklick) {
        // The signal is emitted directly, which tests the window's answer to a double click
        // without having to find the row on screen.
        emit g->DblClick();
    } else {
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    // The mended text and the value the choice writes are the same, so the field must show it in
    // either case and no longer the refused one.
    EXPECT_EQ(f->Text1()->angezeigterText(), U(fall.gewaehlt));
    EXPECT_EQ(reiter()->currentIndex(), 3) << "the confirmation's page";
}

// The last values are what the choice writes: employment 2 is the latest, 2010 the payroll year
// and 3 the payroll month. "1O" and "2O10" contain the letter O instead of a zero. Both ways of
// choosing occur with refused texts in different fields.
const Wahlfall kWahlfaelle[] = {
    {"Beschaeftigung_Doppelklick", "txtBeschäftigungNummer", "1O", "2", true},
    {"Beschaeftigung_Eingabetaste", "txtBeschäftigungNummer", "1O", "2", false},
    {"VonJahr_Doppelklick", "txtVonJahr", "2O10", "2010", true},
    {"BisMonat_Eingabetaste", "txtBisMonat", "1x", "3", false},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, VerweigertVorDerWahl, ::testing::ValuesIn(kWahlfaelle),
                         [](const ::testing::TestParamInfo<Wahlfall>& i) { return std::string(i.param.name); });

// "5.3x" ends in a letter, and "05.03.2O10" has the letter O in the year and is otherwise a
// complete date. The first member is the case's name and becomes part of the test's name.
const Datumsfall kDatumsfaelle[] = {
    {"Weiter", false, "5.3x"},
    {"DruckNachDerVorschau", true, "5.3x"},
    {"DruckNachDerVorschau_BuchstabeImJahr", true, "05.03.2O10"},
    // A year the field's own rules take and the date rules refuse, the field not left.
    {"Weiter_JahrVor1930", false, "05.03.1929"},
    {"DruckNachDerVorschau_JahrVor1930", true, "05.03.1929"},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, Ausstellungsdatum, ::testing::ValuesIn(kDatumsfaelle),
                         [](const ::testing::TestParamInfo<Datumsfall>& i) { return std::string(i.param.name); });

// What the clerk wrote into a letter (the text of the start of service) or the letterhead goes by no
// way out unasked: the close, F4, the program's end and Esc back to the search ask "Die Eingaben im
// Fenster … sind noch nicht gespeichert. Wollen Sie sie verwerfen und …?"; "Nein" keeps the page and
// the text, "Ja" goes on. The letterhead saved, or the letter printed, goes without a question.
struct Brieffall {
    // One way out: its name, the action on the window and the text box, and whether it closes the
    // window or only returns to the search.
    const char* name;
    std::function<void(frmDZLohnbest*, QWidget*)> gehen;
    bool schliesst;
};
void PrintTo(const Brieffall& f, std::ostream* os) { *os << f.name; }

// The keys go to the text box that has the focus, since the question must also come when the clerk
// leaves straight from writing. Esc is the one way here that keeps the window open.
const Brieffall kBriefwege[] = {
    {"Schliessen", [](frmDZLohnbest* f, QWidget*) { f->close(); }, true},
    {"F4", [](frmDZLohnbest*, QWidget* t) { QTest::keyClick(t, Qt::Key_F4); }, true},
    {"Esc", [](frmDZLohnbest*, QWidget* t) { QTest::keyClick(t, Qt::Key_Escape); }, false},
};

// The tuple holds the way out, whether the letterhead is edited instead of the letter, and the
// answer to the question.
class Briefauswege : public frmDZLohnbestTest, public ::testing::WithParamInterface<std::tuple<Brieffall, bool, int>> {};

TEST_P(Briefauswege, FragenVorDemVerwerfen)
{
    const auto& [weg, briefkopf, antwort] = GetParam();
    oeffnen(0);
    waehlen();
    ASSERT_EQ(reiter()->currentIndex(), 1);
    QTextEdit* t = briefkopf ? txt(5) : txt(0);
    // The choice has already opened page 1 with the letter; only the letterhead needs a change of
    // page, which must not count as leaving.
    if (briefkopf)
        reiter()->setCurrentIndex(4);
    const int seite = reiter()->currentIndex();
    t->setFocus();
    // Ctrl+End puts the caret behind the last character, so the words are added and the rest of
    // the text stays.
    QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(t, U(" Nachtrag"));
    const QString geschrieben = t->toPlainText();
    ASSERT_TRUE(geschrieben.endsWith(U(" Nachtrag"))) << geschrieben.right(30).toStdString();
    // The window must know of the change before the way out is taken; otherwise a missing question
    // could have two causes.
    ASSERT_TRUE(m_f->EingabeGeaendert());
    ASSERT_TRUE(m_meldungen->meldungen().empty());

    // The answer is set in advance, because the question comes up while the action in the next
    // line is still running.
    m_meldungen->antworte(antwort);
    weg.gehen(m_f.get(), t);
    QApplication::processEvents();
    // Exactly one: a way out that passes through several steps of closing must not ask again.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << "one question";
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Die Eingaben im Fenster 'Dienstzettel' sind noch nicht gespeichert. Wollen Sie sie verwerfen und ")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    // After "Nein" the window, its page and the typed text must be as before. The second close,
    // answered with "Ja", then gets rid of the changed text so that the window is closed before
    // TearDown.
    if (antwort == vb::vbNo) {
        EXPECT_TRUE(m_f->isVisible());
        EXPECT_EQ(reiter()->currentIndex(), seite);
        EXPECT_EQ(t->toPlainText(), geschrieben);
        m_meldungen->antworte(vb::vbYes);
        m_f->close();
        m_meldungen->leeren();
        return;
    }
    // After "Ja" the result depends on the way: the window is gone, or it stands on the search
    // page.
    if (weg.schliesst)
        EXPECT_FALSE(m_f->isVisible());
    else
        EXPECT_EQ(reiter()->currentIndex(), 0);
}

// Three ways, two texts and two answers make 12 tests.
INSTANTIATE_TEST_SUITE_P(Wege, Briefauswege,
                         ::testing::Combine(::testing::ValuesIn(kBriefwege), ::testing::Bool(), ::testing::Values(int(vb::vbYes), int(vb::vbNo))),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // three parts are joined as in "F4_Briefkopf_Nein".
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Briefkopf" : "_Brief")
                                    + (std::get<2>(info.param) == vb::vbYes ? "_Ja" : "_Nein");
                         });

TEST_F(frmDZLohnbestTest, GespeicherterBriefkopfGehtOhneFrage)
{
    oeffnen(0);
    reiter()->setCurrentIndex(4);
    txt(5)->setFocus();
    // Where the words land does not matter here; the text just has to differ from the one loaded.
    QTest::keyClicks(txt(5), U(" GmbH"));
    // Saving must also clear the record of unsaved changes; otherwise the close below would still
    // ask.
    kind<QPushButton>(U("cmdBriefkopfSpeichern"))->click();
    m_f->close();
    EXPECT_FALSE(m_f->isVisible());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

} // namespace
