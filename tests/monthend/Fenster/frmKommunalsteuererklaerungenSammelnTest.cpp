// "Kommunalsteuererklärungen sammeln:" through its controls: the list of a directory marked "J",
// the double click and the two options, the join with its refusals and the overwrite question,
// the list print and the directory kept at closing.
#include "OrvTest.h"
#include "../../print/Druckliste.h"

#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "monthend/Fenster/frmKommunalsteuererklaerungenSammeln.h"
#include "monthend/KommunalsteuerXml.h"
#include "platform/Einstellungsspeicher.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills a directory with small declaration files, opens the collecting window on it and checks the
// list, the joined file KOMMST.XML, the print and the stored directory. SetUp writes the files and
// the directory setting before it shows the window, because the window lists that directory as it
// opens. The tests then work on m_f through k, liste and marken, and read the result from disk
// with sammeldatei. Message boxes are collected in m_meldungen, which the tests empty between
// steps so that each count covers one step.
QString U(const char* s) { return QString::fromUtf8(s); }

// Builds the bytes of one valid declaration with a single municipality. Sender and tax number are
// the same value, and the date is fixed, so files differ only in the arguments passed.
QByteArray erklaerung(int art, int jahr, const QString& fastnr, int paket)
{
    KommunalsteuerXml::Erklaerung e;
    e.art = art;
    e.absender = e.fastnr = fastnr;
    e.paketnummer = paket;
    e.ausstellungsdatum = QDate(2011, 2, 28);
    e.firmenname = QStringLiteral("Firma");
    e.jahr = jahr;
    e.gemeinden.push_back({90001, QStringLiteral("1010"), QStringLiteral("Wien"), 1000});
    return KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(e));
}

class frmSammelnTest : public orvtest::OrvTest {
protected:
    QString verzeichnis;
    // A plain pointer that does not notice a deletion: a test that closes the window itself must
    // set it to null, or TearDown would use it again.
    frmKommunalsteuererklaerungenSammeln* m_f = nullptr;
    void SetUp() override
    {
        OrvTest::SetUp();
        // Decides which files are listed: those of 2010 are, the one of 2009 is not.
        gAbrechnungsjahr = 2010;
        gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        verzeichnis = aussen(QStringLiteral("fon"));
        QDir().mkpath(verzeichnis);
        // A has package number 3 and B has 4; the joined file is later expected to carry 3.
        datei(QStringLiteral("A_2010_Kommst1.XML"), erklaerung(1, 2010, QStringLiteral("051234567"), 3));
        datei(QStringLiteral("B_2010_Kommst1.XML"), erklaerung(1, 2010, QStringLiteral("123456789"), 4));
        datei(QStringLiteral("C_2009_Kommst1.XML"), erklaerung(1, 2009, QStringLiteral("051234567"), 1));
        // Has the right year but the joined file's name in lower case, so it must stay out of the
        // list.
        datei(QStringLiteral("kommst.xml"), erklaerung(1, 2010, QStringLiteral("051234567"), 1));
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("FinanzOnline_Kommst"),
                                          verzeichnis);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(QStringLiteral("frmKommunalsteuererklaerungenSammeln"),
                                        [] { return new frmKommunalsteuererklaerungenSammeln; });
        // Shown under the name with "ä" although registered with "ae"; the lookup has to match the
        // two.
        m_f = qobject_cast<frmKommunalsteuererklaerungenSammeln*>(
            Fensterverwaltung::Zeigen(U("frmKommunalsteuererklärungenSammeln")));
        // A failure here skips the test body, but TearDown still runs, hence its null check.
        ASSERT_NE(m_f, nullptr);
        QApplication::setActiveWindow(m_f);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_f)
            m_f->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fensterverwaltung::Zuruecksetzen();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // Returns void because ASSERT_TRUE needs that. The file is closed, and so written out, when f
    // goes out of scope.
    void datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(QDir(verzeichnis).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Gives an empty array when there is no joined file. The name is in upper case, so on a
    // case-sensitive file system the kommst.xml from SetUp is a different file and does not count.
    QByteArray sammeldatei() const
    {
        QFile f(QDir(verzeichnis).filePath(QStringLiteral("KOMMST.XML")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    template <typename T>
    T* k(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    vb::FlexGrid* liste() const { return k<vb::FlexGrid>(QStringLiteral("fgrKommst")); }
    // Collects the "J" or "N" of column 4 for each listed file, leaving out the heading row 0.
    QStringList marken() const
    {
        QStringList r;
        for (int i = 1; i < liste()->Rows(); ++i)
            r << liste()->TextMatrix(i, 4);
        return r;
    }
};

TEST_F(frmSammelnTest, ListeMarkenUndZusammenfassen)
{
    EXPECT_EQ(m_f->windowTitle(), U("Kommunalsteuererklärungen sammeln:"));
    EXPECT_EQ(k<OrvTextBox>(QStringLiteral("txtSendedatum"))->txtText(), QStringLiteral("15.03.2010"));
    vb::FlexGrid* g = liste();
    // Four files lie in the directory; the heading and the two that qualify make 3 rows.
    ASSERT_EQ(g->Rows(), 3) << "the 2009 file and the joined file's name are not listed";
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("A_2010_Kommst1.XML"));
    // The number 123456789 is shown with a slash after its second digit.
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("12/3456789"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("Kommst1"));
    EXPECT_EQ(marken(), (QStringList{"J", "J"}));
    // The double click acts on the current row, so the row is set before the signal is emitted by
    // hand.
    g->setRow(2);
    emit g->DblClick();
    EXPECT_EQ(marken(), (QStringList{"J", "N"}));
    emit g->DblClick();
    EXPECT_EQ(marken(), (QStringList{"J", "J"}));
    k<QRadioButton>(QStringLiteral("optKommstNein"))->click();
    EXPECT_EQ(marken(), (QStringList{"N", "N"}));
    // Marks A alone again after "N" for all; one file is too few to join.
    g->setRow(1);
    emit g->DblClick();
    auto* erstellen = k<QPushButton>(QStringLiteral("cmdKommstErstellen"));
    erstellen->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben zu wenige Dateien ausgewählt")});
    m_meldungen->leeren();
    k<QRadioButton>(QStringLiteral("optKommstJa"))->click();
    erstellen->click();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Datei KOMMST.XML wunschgemäß erstellt.")});
    m_meldungen->leeren();
    // Kept to compare with the file after the refused overwrite.
    const QByteArray erste = sammeldatei();
    EXPECT_TRUE(erste.contains("<ANZAHL_ERKLAERUNGEN>2</ANZAHL_ERKLAERUNGEN>"));
    EXPECT_TRUE(erste.contains("<PAKET_NR>3</PAKET_NR>"));

    // "No" to overwriting leaves the old file
    k<QRadioButton>(QStringLiteral("optKommstNein"))->click();
    // The answer must be set before the click, because the box is answered while the click runs.
    // Both files are marked "N" here, yet the only message is the overwrite question, so it comes
    // before the check for too few files.
    m_meldungen->antworte(vb::vbNo);
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Die Datei 'KOMMST.XML' existiert bereits. \r\nSoll diese Datei überschrieben werden?"));
    m_meldungen->leeren();
    EXPECT_EQ(sammeldatei(), erste);

    // without a creation date neither join nor print
    k<OrvTextBox>(QStringLiteral("txtSendedatum"))->setText(QString());
    erstellen->click();
    k<QPushButton>(QStringLiteral("cmdKommstDrucken"))->click();
    // One message from each of the two buttons.
    EXPECT_EQ(m_meldungen->texte(), (QStringList{U("Sie müssen ein Erstellungsdatum bekanntgeben."),
                                                 U("Sie müssen ein Erstellungsdatum bekanntgeben.")}));
    m_meldungen->leeren();
}

TEST_F(frmSammelnTest, VerzeichniswechselDruckUndSchliessen)
{
    // Sets the marks to "N" first, so that the "J" expected further down can only come from
    // reading the directory again.
    k<QRadioButton>(QStringLiteral("optKommstNein"))->click();
    const QString anderes = aussen(QStringLiteral("anderes"));
    QDir().mkpath(anderes);
    k<OrvTextBox>(QStringLiteral("txtVerzeichnis"))->setText(anderes);
    // The new directory is empty, which leaves just the heading row.
    EXPECT_EQ(liste()->Rows(), 1);
    k<OrvTextBox>(QStringLiteral("txtVerzeichnis"))->setText(verzeichnis);
    EXPECT_EQ(marken(), (QStringList{"J", "J"})) << "a change of directory marks all J";
    k<QPushButton>(QStringLiteral("cmdKommstDrucken"))->click();
    auto* dru = k<Drucker>(QStringLiteral("dru"));
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    const QStringList texte = dru->Auftrag().seiten[0].texte();
    EXPECT_TRUE(texte.contains(U("XML-Dateien für Finanzonline, Erstelldatum: 15.03.2010")));
    EXPECT_TRUE(texte.contains(QStringLiteral("B_2010_Kommst1.XML")));
    EXPECT_TRUE(k<QPushButton>(QStringLiteral("cmdKommstDrucken"))->isEnabled());
    k<OrvTextBox>(QStringLiteral("txtVerzeichnis"))->setText(anderes);
    m_f->close();
    // The window is already closed, so TearDown must not close it a second time.
    m_f = nullptr;
    EXPECT_EQ(Einstellungsspeicher::GetSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("FinanzOnline_Kommst")),
              anderes);
}

// A creation date its field does not take ("15.03.2O1O"), or a year before 1930 that the date rules
// refuse with the field not left: neither the list's print nor the joined file starts. The box names
// the field; nothing is printed or written, and the field shows the text as typed, marked.
TEST_F(frmSammelnTest, VerweigertesErstelldatumDrucktUndErstelltNicht)
{
    // The letter O in "15.03.2O1O" is refused while typing. "15.03.1929" is a well-formed date and
    // is refused only once a button asks for it. Each kind is tried with both buttons.
    const struct {
        const char* name;
        const char* knopf;
        const char* text;
        bool beimTippen;  // the field's own rules refuse it as typed; else its date rules, when asked
    } faelle[] = {{"Drucken", "cmdKommstDrucken", "15.03.2O1O", true},
                  {"Erstellen", "cmdKommstErstellen", "15.03.2O1O", true},
                  {"DruckenJahrVor1930", "cmdKommstDrucken", "15.03.1929", false},
                  {"ErstellenJahrVor1930", "cmdKommstErstellen", "16.03.1929", false}};
    auto* datum = k<OrvTextBox>(QStringLiteral("txtSendedatum"));
    auto* dru = k<Drucker>(QStringLiteral("dru"));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        datum->Text1()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // All cases share one window, so the text left by the case before has to be removed first.
        datum->Text1()->selectAll();
        QTest::keyClick(datum->Text1(), Qt::Key_Delete);
        QTest::keyClicks(datum->Text1(), U(fall.text));
        // Makes sure the case takes the intended way: only the texts with the letter are refused
        // at this point.
        ASSERT_EQ(basNET::TasteVerweigert(datum), fall.beimTippen) << datum->Text1()->angezeigterText().toStdString();
        k<QPushButton>(U(fall.knopf))->click();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Das Feld 'Erstellungsdatum' nimmt \"") + U(fall.text) + U("\" nicht an")))
            << m_meldungen->meldungen()[0].text.toStdString();
        m_meldungen->leeren();
        EXPECT_TRUE(dru->Auftrag().seiten.empty()) << "nothing printed";
        EXPECT_TRUE(sammeldatei().isEmpty()) << "no file";
        EXPECT_EQ(datum->Text1()->angezeigterText(), U(fall.text));
        // Holds for the 1929 dates too: the button's check has now marked the field as refused.
        EXPECT_TRUE(basNET::TasteVerweigert(datum));
        EXPECT_TRUE(OrvTextBox::Markiert(datum));
        QApplication::processEvents();  // the activation comes back to the window after the box
        EXPECT_TRUE(datum->Text1()->hasFocus());
    }
    // The date typed right: the list prints with it.
    datum->Text1()->selectAll();
    // Typing the date anew lifts the refusal left by the last case.
    QTest::keyClick(datum->Text1(), Qt::Key_Delete);
    QTest::keyClicks(datum->Text1(), QStringLiteral("16.03.2010"));
    k<QPushButton>(QStringLiteral("cmdKommstDrucken"))->click();
    // No page existed after any of the refused cases, so this one comes from the click just made.
    ASSERT_EQ(dru->Auftrag().seiten.size(), 1u);
    EXPECT_TRUE(dru->Auftrag().seiten[0].texte().contains(U("XML-Dateien für Finanzonline, Erstelldatum: 16.03.2010")));
}

} // namespace
