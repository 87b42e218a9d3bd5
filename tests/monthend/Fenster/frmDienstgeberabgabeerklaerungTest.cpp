// The employer levy window through its controls: the levy accounts and the overview of the chosen
// account, a window without levy accounts, the tax numbers with their firms and period, the total of
// the typed period and a refused period.
#include "../BruttoNettodaten.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Fenster/frmDienstgeberabgabeerklaerung.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture with two firms, each with its own levy account, and payroll rows in February and
// November. The window is opened by name through Fensterverwaltung and not owned here, so tests
// close it and then let Qt carry out the pending deletion before they open the next one.
class frmDienstgeberabgabeTest : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        // The firm arrays are globals and may still hold values of an earlier test, so they are
        // emptied before the two firms are entered.
        leeren();
        Fensterverwaltung::Zuruecksetzen();
        // oeffnen() asks for the window by exactly this name, with the umlaut, although the class
        // is spelled with "ae". The factory builds a new window for it.
        Fensterverwaltung::Registrieren(U("frmDienstgeberabgabeerklärung"), [] { return new frmDienstgeberabgabeerklaerung; });
        orvtest::listendruckerAnmelden();
        // Preview and print go to the registered test device, which lets the tests read pages and
        // count jobs.
        gDruckername = orvtest::kListendrucker;
        firma(1, "1010 Wien", "111", "A");
        firma(2, "1020 Wien", "222", "B");
        // Writes one payroll row. The key is the postal code followed by the firm's account:
        // "1010" and "111" give "1010111", which ties the row to firm 1.
        auto zeile = [](int monat, double ubahn, int betrieb, const char* schluessel) {
            zeileAnlegen({{QStringLiteral("Monat"), monat}, {QStringLiteral("UBahn"), ubahn}, {QStringLiteral("Betrieb"), betrieb},
                          {QStringLiteral("Steuernummer"), 1234},
                          {QStringLiteral("GemeindeKontonummer"), QString::fromLatin1(schluessel)}});
        };
        zeile(2, 2, 1, "1010111");
        // A negative levy beside the positive one of the same month. The expected figures leave it
        // out: February shows 2,00 and not 0, and the year's total is 2 + 6 = 8, not 6.
        zeile(2, -2, 1, "1010111");
        zeile(11, 6, 2, "1020222");
    }
    void TearDown() override
    {
        // With ORV_BILDSCHIRMFOTOS=<directory> a picture of the window as the test left it.
        if (m_f && qEnvironmentVariableIsSet("ORV_BILDSCHIRMFOTOS"))
            m_f->grab().save(qEnvironmentVariable("ORV_BILDSCHIRMFOTOS") + u'/' +
                             QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                             QStringLiteral(".png"));
        // The pointer is null when a test has already closed and deleted its window, so both the
        // picture and the closing are guarded.
        if (m_f)
            m_f->close();
        QApplication::processEvents();
        // processEvents() does not carry out deferred deletions outside a running event loop. They
        // are sent explicitly, so that the window is gone before the devices and the firm data are
        // removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::TestgeraeteAbmelden();
        leeren();
        BruttoNettoTest::TearDown();
    }
    // Empties the three arrays for all firms. It serves setup and teardown, and also the test that
    // needs firms without a levy account.
    static void leeren()
    {
        gGemeindePLZOrt.fill(QString());
        gGemeindeKontonummer.fill(QString());
        gGemeindeKontonummerUBahn.fill(QString());
    }
    // The three arrays belong together and are indexed by the firm's number; the postal code is
    // the first part of the place text.
    static void firma(int r, const char* plzOrt, const char* konto, const char* ubahn)
    {
        gGemeindePLZOrt[size_t(r)] = U(plzOrt);
        gGemeindeKontonummer[size_t(r)] = U(konto);
        gGemeindeKontonummerUBahn[size_t(r)] = U(ubahn);
    }
    // Returns null if no window of the expected class comes back, which is why tests wrap the call
    // in ASSERT_TRUE. The events are processed so that activation and focus have settled before
    // the first key or click.
    frmDienstgeberabgabeerklaerung* oeffnen()
    {
        m_f = qobject_cast<frmDienstgeberabgabeerklaerung*>(Fensterverwaltung::Zeigen(U("frmDienstgeberabgabeerklärung")));
        if (m_f) {
            QApplication::setActiveWindow(m_f);
            QApplication::processEvents();
        }
        return m_f;
    }
    // Works on the window opened last, so oeffnen() must have succeeded before. A wrong object
    // name is reported and null returned.
    template <typename T>
    T* k(const char* name) const
    {
        T* w = m_f->findChild<T*>(U(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Collects the first four columns, so that a whole grid row can be compared in one check.
    static QStringList zeile(const vb::FlexGrid* g, int r)
    {
        QStringList z;
        for (int c = 0; c < 4; ++c)
            z << g->TextMatrix(r, c);
        return z;
    }
    // Becomes null by itself when the window is destroyed. The tests use this to prove that
    // closing really deleted it.
    QPointer<frmDienstgeberabgabeerklaerung> m_f;
};

TEST_F(frmDienstgeberabgabeTest, KontenUndUebersichtJeKonto)
{
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Dienstgeberabgabe"));
    auto* tab = k<QTabWidget>("tabUBahn");
    EXPECT_EQ(tab->count(), 3);
    EXPECT_EQ(tab->currentIndex(), 0);
    vb::FlexGrid* konten = k<vb::FlexGrid>("fgrKontonummern");
    // One heading row and one row for each of the two accounts.
    ASSERT_EQ(konten->Rows(), 3);
    EXPECT_EQ(konten->TextMatrix(2, 0), QStringLiteral("B"));
    vb::FlexGrid* fgr = k<vb::FlexGrid>("fgr");
    // A heading, twelve months and the totals make 14 rows. The month's number is therefore its
    // row: February is 2, November 11, and the totals stand in 13.
    ASSERT_EQ(fgr->Rows(), 14);
    EXPECT_EQ(zeile(fgr, 2), (QStringList{"Februar 2010", "1", "1", "2,00"}));
    EXPECT_EQ(zeile(fgr, 13), (QStringList{"SUMMEN", "1", "1", "2,00"})) << "account A: firm 1 only";
    // Setting the row only moves the selection; the signal is emitted by hand to do what a click
    // on the grid would, and the overview then changes to account B.
    konten->setRow(2);
    emit konten->Click();
    EXPECT_EQ(zeile(fgr, 11), (QStringList{"November 2010", "", "1", "6,00"}));
    EXPECT_EQ(zeile(fgr, 13), (QStringList{"SUMMEN", "", "1", "6,00"}));
    EXPECT_TRUE(tab->isTabEnabled(1));
    // the older declaration of account B in the preview: firm 2's data, November's levy
    Drucker* dru = k<Drucker>("dru");
    // The page count is asserted first, because the next line takes the page by index.
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    const druck::Seite& s = dru->Auftrag().seiten[0];
    EXPECT_NE(s.textSuchen(U("Dienstgeberabgabeerklärung")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("B")), nullptr);
    EXPECT_NE(s.textSuchen(QStringLiteral("6,00")), nullptr);
    EXPECT_EQ(dru->NichtGedruckteTexte(), 0);
}

TEST_F(frmDienstgeberabgabeTest, SteuernummerFirmenZeitraumUndSumme)
{
    ASSERT_TRUE(oeffnen());
    vb::FlexGrid* stnr = k<vb::FlexGrid>("fgrSteuernummer");
    ASSERT_EQ(stnr->Rows(), 2);
    // The tax number 1234 is padded with zeros to seven digits.
    EXPECT_EQ(stnr->TextMatrix(1, 0), QStringLiteral("0001234"));
    vb::FlexGrid* gem = k<vb::FlexGrid>("fgrGemeinde");
    ASSERT_EQ(gem->Rows(), 3);
    EXPECT_EQ(zeile(gem, 1), (QStringList{"111", "A", "1010", "1"}));
    // The proposed period runs from the first to the last month with a levy, here February to
    // November, each with two digits.
    EXPECT_EQ(k<OrvTextBox>("txtVonMonat")->txtText(), QStringLiteral("02"));
    EXPECT_EQ(k<OrvTextBox>("txtBisMonat")->txtText(), QStringLiteral("11"));
    EXPECT_EQ(k<OrvTextBox>("txtSendedatum")->txtText(), QStringLiteral("15.03.2010"));
    EXPECT_TRUE(k<QPushButton>("cmdAnzeigen")->isEnabled());
    EXPECT_DOUBLE_EQ(m_f->SummeUBahn(), 8);
    // With October as the last month, November's 6 drops out and 2 remains. The new total is
    // checked after "Anzeigen" has taken over the typed period.
    k<OrvTextBox>("txtBisMonat")->setText(QStringLiteral("10"));
    k<QPushButton>("cmdAnzeigen")->click();
    EXPECT_DOUBLE_EQ(m_f->SummeUBahn(), 2) << "the total follows the typed period";
    // Now the period would run from 12 to 10. It is refused with one message, and the total of the
    // last accepted period stays.
    k<OrvTextBox>("txtVonMonat")->setText(QStringLiteral("12"));
    k<QPushButton>("cmdAnzeigen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Zeitraum")));
    EXPECT_DOUBLE_EQ(m_f->SummeUBahn(), 2) << "a refused period changes nothing";
}

TEST_F(frmDienstgeberabgabeTest, OhneAbgabekonto)
{
    // Only the firms' accounts are removed, after the setup and before opening. The payroll rows
    // with their levies remain, so the empty grids and locked buttons come from the missing
    // accounts.
    leeren();
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(k<vb::FlexGrid>("fgrKontonummern")->Rows(), 1);
    EXPECT_FALSE(k<QGroupBox>("fra")->isEnabled());
    EXPECT_FALSE(k<QTabWidget>("tabUBahn")->isTabEnabled(1));
    EXPECT_EQ(k<vb::FlexGrid>("fgrGemeinde")->Rows(), 1) << "no firm with a levy account";
    EXPECT_FALSE(k<QPushButton>("cmdAnzeigen")->isEnabled());
    EXPECT_FALSE(k<QPushButton>("cmdDruckenNeu")->isEnabled());
    EXPECT_TRUE(k<Drucker>("druErklärungNeu")->Auftrag().seiten.empty()) << "no form without a firm";
}

// The newer form is previewed at opening with the tax number's total; "Drucken" prints it and keeps
// the company-register number and the date of birth in a `Sonstiges` row it creates; an unreadable
// date keeps none and the next opening shows the field empty.
TEST_F(frmDienstgeberabgabeTest, NeuesFormularDruckenUndWerteBehalten)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The table starts empty, so the single row counted after printing must have been created
        // by it.
        db.ausfuehren(QStringLiteral("DELETE FROM Sonstiges"));
    }
    ASSERT_TRUE(oeffnen());
    Drucker* neu = k<Drucker>("druErklärungNeu");
    ASSERT_EQ(neu->Auftrag().seiten.size(), 1u);
    EXPECT_NE(neu->Auftrag().seiten[0].textSuchen(U("DIENSTGEBERABGABE - ERKLÄRUNG")), nullptr);
    // 8,00 is the total over both firms, 2 for February and 6 for November, in contrast to the
    // older form, which shows one account.
    EXPECT_NE(neu->Auftrag().seiten[0].textSuchen(QStringLiteral("8,00")), nullptr);
    EXPECT_NE(neu->Auftrag().seiten[0].textSuchen(QStringLiteral("02 - 11 / 2010")), nullptr);
    k<OrvTextBox>("txtFirmenbuchnummer")->setText(QStringLiteral("12345a"));
    k<OrvTextBox>("txtGeburtsdatumDienstgeber")->setText(QStringLiteral("01.02.1960"));
    k<QPushButton>("cmdDruckenNeu")->click();
    EXPECT_EQ(neu->NichtGedruckteTexte(), 0);
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Sonstiges")).toInt(), 1);
        const auto w = Dienstgeberabgabe::WerteLesen(db);
        EXPECT_EQ(w.firmenbuchnummer, QStringLiteral("12345a"));
        EXPECT_EQ(w.geburtsdatum, QDate(1960, 2, 1));
    }
    // Set by the program and not typed, the text does not stop the print here; no message appears,
    // and the stored date is emptied. The next test covers the typed case.
    k<OrvTextBox>("txtGeburtsdatumDienstgeber")->setText(QStringLiteral("x"));
    k<QPushButton>("cmdDruckenNeu")->click();
    m_f->close();
    QApplication::processEvents();
    // The deletion is forced, so that the following oeffnen() builds a new window which has to
    // read its fields from the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(oeffnen());
    EXPECT_EQ(k<OrvTextBox>("txtFirmenbuchnummer")->txtText(), QStringLiteral("12345a"));
    EXPECT_EQ(k<OrvTextBox>("txtGeburtsdatumDienstgeber")->txtText(), QString());
    auto* tab = k<QTabWidget>("tabUBahn");
    tab->setCurrentIndex(1);
    EXPECT_TRUE(m_f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText().startsWith(U("Kontrollieren Sie")));
    tab->setCurrentIndex(2);
    EXPECT_TRUE(k<Drucker>("druErklärungNeu")->isVisible());
    // This also covers the closing above: after a print nothing is unsaved, so no question was
    // asked.
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// A date its field does not take ("01.02.196O" for the employer's birth, "15.03.2O10" for the
// issue): neither "Anzeigen" nor "Drucken" starts. The box names the field; the form is neither
// drawn with it nor printed, the stored birth date stays, and the field shows its text as typed,
// marked.
TEST_F(frmDienstgeberabgabeTest, VerweigertesDatumDrucktUndSpeichertNicht)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Sonstiges"));
        // Known stored values, against which the checks after the refused print are made.
        Dienstgeberabgabe::WerteSpeichern(db, QStringLiteral("12345a"), QStringLiteral("01.02.1960"));
    }
    // The birth date is tried with both buttons and the issue date with printing. In each text a
    // letter O stands where a zero belongs.
    const struct {
        const char* name;
        const char* feld;
        const char* text;
        const char* beschriftung;
        const char* knopf;
    } faelle[] = {
        {"GeburtsdatumDrucken", "txtGeburtsdatumDienstgeber", "01.02.196O", "Geburtsdatum d. Dienstgebers", "cmdDruckenNeu"},
        {"GeburtsdatumAnzeigen", "txtGeburtsdatumDienstgeber", "01.02.196O", "Geburtsdatum d. Dienstgebers", "cmdAnzeigen"},
        {"AusstellungsdatumDrucken", "txtSendedatum", "15.03.2O10", "Ausstellungsdatum", "cmdDruckenNeu"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ASSERT_TRUE(oeffnen());
        k<QTabWidget>("tabUBahn")->setCurrentIndex(2);
        QApplication::processEvents();
        Drucker* neu = k<Drucker>("druErklärungNeu");
        ASSERT_EQ(neu->Auftrag().seiten.size(), 1u);
        // The preview's texts and the number of jobs sent are noted before typing, to show
        // afterwards that neither was touched.
        const QStringList vorschau = neu->Auftrag().seiten[0].texte();
        const int gesendet = neu->GesendeteAuftraege();
        auto* feld = k<OrvTextBox>(fall.feld);
        feld->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        feld->Text1()->selectAll();
        // Removes the old content first, so that the field holds nothing but the typed text.
        QTest::keyClick(feld->Text1(), Qt::Key_Delete);
        QTest::keyClicks(feld->Text1(), U(fall.text));
        // A condition for the rest: if the field accepted the text, the button would rightly go
        // ahead and the checks below would say nothing.
        ASSERT_TRUE(basNET::TasteVerweigert(feld)) << feld->Text1()->angezeigterText().toStdString();
        k<QPushButton>(fall.knopf)->click();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        const QString meldung = m_meldungen->meldungen()[0].text;
        EXPECT_TRUE(meldung.startsWith(U("Das Feld '") + U(fall.beschriftung))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(U(" nimmt \"") + U(fall.text) + U("\" nicht an"))) << meldung.toStdString();
        // Clears the refusal, so that the count after closing contains only the closing question.
        m_meldungen->leeren();
        EXPECT_EQ(neu->GesendeteAuftraege(), gesendet) << "nothing printed";
        ASSERT_EQ(neu->Auftrag().seiten.size(), 1u);
        EXPECT_EQ(neu->Auftrag().seiten[0].texte(), vorschau) << "the preview as it was";
        {
            Datenbank db(gVerbindungOrdnerDB);
            const auto w = Dienstgeberabgabe::WerteLesen(db);
            EXPECT_EQ(w.geburtsdatum, QDate(1960, 2, 1)) << "the stored birth date stays";
            EXPECT_EQ(w.firmenbuchnummer, QStringLiteral("12345a"));
        }
        EXPECT_EQ(feld->Text1()->angezeigterText(), U(fall.text));
        // The refusal and the mark must outlast the box, so that the clerk finds the wrong text
        // where it was typed.
        EXPECT_TRUE(basNET::TasteVerweigert(feld));
        EXPECT_TRUE(OrvTextBox::Markiert(feld));
        QApplication::processEvents();  // the activation comes back to the window after the box
        EXPECT_TRUE(feld->Text1()->hasFocus());
        // The employer's date changed and not printed: "Ja" drops it with the window.
        const bool gefragt = QByteArray(fall.feld) == "txtGeburtsdatumDienstgeber";
        // Only the birth date belongs to the particulars that are asked about on closing. The
        // issue date does not, so that case closes without a question and needs no answer.
        if (gefragt)
            m_meldungen->antworte(vb::vbYes);
        m_f->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer is null only if the window was destroyed and not just hidden; the next round
        // then starts with a new one.
        EXPECT_FALSE(m_f);
        EXPECT_EQ(m_meldungen->meldungen().size(), gefragt ? 1u : 0u);
        m_meldungen->leeren();
    }
}

// The employer's particulars are kept by the print of the newer form: typed and not printed, the
// close box, Esc and F4 ask before they go; "Nein" keeps the window with the text, "Ja" closes it
// storing nothing. Printed, the window closes without a question.
TEST_F(frmDienstgeberabgabeTest, NichtGedruckteAngabenGehenNurNachFrage)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Sonstiges"));
        Dienstgeberabgabe::WerteSpeichern(db, QStringLiteral("12345a"), QStringLiteral("01.02.1960"));
    }
    // Each row pairs a way of leaving with the field typed into. The functions all receive the
    // window and the field and use the one they need: the close box acts on the window, the keys
    // go to the field.
    const struct {
        const char* weg;
        const char* feld;
        const char* text;
        std::function<void(QWidget*, OrvTextBox*)> gehen;
    } wege[] = {
        {"Schliessfeld", "txtFirmenbuchnummer", "777b", [](QWidget* w, OrvTextBox*) { w->close(); }},
        {"Esc", "txtGeburtsdatumDienstgeber", "03.04.1970", [](QWidget*, OrvTextBox* f) { QTest::keyClick(f->Text1(), Qt::Key_Escape); }},
        {"F4", "txtFirmenbuchnummer", "777b", [](QWidget*, OrvTextBox* f) { QTest::keyClick(f->Text1(), Qt::Key_F4); }},
    };
    // Types with real keys, because the question depends on an entry by the user. Selecting
    // everything first makes the first key replace the stored value.
    const auto tippen = [](OrvTextBox* feld, const char* text) {
        feld->Text1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), U(text));
    };
    // Reads number and date from the database as one text, for example "12345a|01.02.1960",
    // independent of what the window displays.
    const auto gespeichert = [] {
        Datenbank db(gVerbindungOrdnerDB);
        const auto w = Dienstgeberabgabe::WerteLesen(db);
        return w.firmenbuchnummer + u'|' + w.geburtsdatum.toString(QStringLiteral("dd.MM.yyyy"));
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.weg);
        ASSERT_TRUE(oeffnen());
        k<QTabWidget>("tabUBahn")->setCurrentIndex(2);
        QApplication::processEvents();
        auto* feld = k<OrvTextBox>(weg.feld);
        tippen(feld, weg.text);
        ASSERT_EQ(feld->Text1()->angezeigterText(), U(weg.text));
        // The same way is taken twice in each round, first answered with "Nein" and then with
        // "Ja". This also shows that the question comes again after it was declined.
        m_meldungen->antworte(vb::vbNo);
        weg.gehen(m_f, feld);
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->texte().size(), 1);
        EXPECT_TRUE(m_meldungen->texte()[0].startsWith(U("Die Angaben zum Dienstgeber (Firmenbuchnummer, Geburtsdatum) sind noch "
                                                         "nicht gespeichert")))
            << m_meldungen->texte()[0].toStdString();
        m_meldungen->leeren();
        // Asserted and not only expected, since the second half of the round needs the window and
        // its field.
        ASSERT_TRUE(m_f && m_f->isVisible()) << "\"Nein\" stays";
        EXPECT_EQ(feld->Text1()->angezeigterText(), U(weg.text));
        m_meldungen->antworte(vb::vbYes);
        weg.gehen(m_f, feld);
        QApplication::processEvents();
        EXPECT_EQ(m_meldungen->texte().size(), 1);
        m_meldungen->leeren();
        // Either state counts as closed: hidden and waiting for deletion, or already deleted with
        // the pointer null.
        EXPECT_FALSE(m_f && m_f->isVisible()) << "\"Ja\" drops the text and closes";
        // Finishes the deletion before the next round, so that its window reads the stored values
        // and not the dropped text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(gespeichert(), QStringLiteral("12345a|01.02.1960")) << "nothing stored";
    }

    // Printed, the particulars are stored and nothing is left to ask about.
    ASSERT_TRUE(oeffnen());
    k<QTabWidget>("tabUBahn")->setCurrentIndex(2);
    QApplication::processEvents();
    auto* feld = k<OrvTextBox>("txtFirmenbuchnummer");
    tippen(feld, "777b");
    k<QPushButton>("cmdDruckenNeu")->click();
    // Printing stores both particulars together: the new number beside the birth date that was not
    // changed.
    EXPECT_EQ(gespeichert(), QStringLiteral("777b|01.02.1960"));
    // Esc asked in the rounds above; now the same key closes the window silently, because the
    // print has stored the entry.
    QTest::keyClick(feld->Text1(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_FALSE(m_f && m_f->isVisible());
}

} // namespace

// The captions of the fields of the newer declaration as the window gives them: the colon of the
// two notes stands after their first words.
TEST_F(frmDienstgeberabgabeTest, BeschriftungenDerNeuerenErklaerung)
{
    ASSERT_TRUE(oeffnen());
    // The texts are compared character by character, including the three spaces before the note on
    // the birth date.
    const struct {
        const char* feld;
        const char* beschriftung;
    } zeilen[] = {
        {"txtVonMonat", "von Monat:"},
        {"txtBisMonat", "bis Monat:"},
        {"txtFirmenbuchnummer", "Firmenbuchnummer: (bei prot. Firmen)"},
        {"txtGeburtsdatumDienstgeber", "Geburtsdatum d. Dienstgebers:   (bei nicht prot. Einzelunternehmen)"},
        {"txtSendedatum", "Ausstellungsdatum:"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.feld);
        auto* feld = k<OrvTextBox>(z.feld);
        // k() only reports a missing field and goes on, so the round ends here before the null
        // pointer is used.
        ASSERT_NE(feld, nullptr);
        QStringList texte;
        for (const QLabel* l : feld->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texte << l->text();
        // The whole list is compared: a caption split over two labels, or a second label with
        // text, would fail as well. Labels without text were left out above.
        EXPECT_EQ(texte, QStringList{U(z.beschriftung)});
    }
}
