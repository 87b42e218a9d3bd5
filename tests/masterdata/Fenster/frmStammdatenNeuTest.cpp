// The window "Stammdaten neu organisieren" through its controls, as a user works with it: the
// hints acknowledged, a new folder named, the list built, a proposal changed (a number used twice
// refused), and the new folder made.
#include "OrvTest.h"
#include "Dateien.h"
#include "ModalerKasten.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/Fenster/frmStammdatenNeu.h"
#include "masterdata/StammdatenNeuOrganisieren.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
#include <QClipboard>
#include <QTextEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

class frmStammdatenNeuTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gProgrammjahr = 2010;
        gBenutzer = 1;
        gBenutzerEinstellungen[1] = QStringLiteral("000000");
        gOrdnerBezeichnung[1] = QStringLiteral("Muster GmbH");
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(0);
        z.Unterbrechungen = QStringLiteral("1+7000+0+++#");
        for (auto [nummer, name, gruppe] : {std::tuple{7, "Sieben", 1}, std::tuple{3, "Drei", 40}}) {
            z.DNNummer = nummer;
            z.Zuname = QString::fromUtf8(name);
            z.Vorname = QStringLiteral("Eva");
            z.SVGruppe = gruppe;
            StammdatenZeilen::Einfuegen(db, z);
        }
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (3, 1, 2009, 12)"));
        f = std::make_unique<frmStammdatenNeu>();
        f->show();
        // Active, so that the focus moves as a user moves it (also on a display without a window manager).
        QApplication::setActiveWindow(f.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        f.reset();
        StammdatenNeuOrganisieren::ZwischenschrittSetzen({});
        basNET::SignaltonSetzen(nullptr);
        OrvTest::TearDown();
    }
    // Pasted into the field (Ctrl+V), where the key filter sees no keys.
    void einfuegen(const QString& name, const QString& text)
    {
        OrvTextBox* t = c(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        t->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(t->Text1(), Qt::Key_V, Qt::ControlModifier);
    }
    QString hilfe() const { return f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText(); }
    static int& toene()
    {
        static int n = 0;
        return n;
    }
    template <typename T = OrvTextBox>
    T* c(const QString& name) { return f->findChild<T*>(name); }
    void tippen(const QString& name, const QString& text)
    {
        OrvTextBox* t = c(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        t->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QTest::keyClicks(t->Text1(), text);
    }

    std::unique_ptr<frmStammdatenNeu> f;
};

} // namespace

TEST_F(frmStammdatenNeuTest, NeuerOrdnerUeberDasFenster)
{
    auto* tab = c<QTabWidget>(QStringLiteral("tabNeu"));
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->isTabEnabled(1)) << "erst nach den Hinweisen";
    EXPECT_EQ(c(QStringLiteral("txtOrdner"))->Text(), QStringLiteral("1"));
    EXPECT_EQ(c(QStringLiteral("txtJahr"))->Text(), QStringLiteral("2010"));
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    EXPECT_TRUE(tab->isTabEnabled(1));
    EXPECT_EQ(tab->currentIndex(), 1);

    auto* weiter = c<QPushButton>(QStringLiteral("cmdWeiter"));
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("1"));
    EXPECT_FALSE(weiter->isEnabled()) << "der aktuelle Ordner";
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5"));
    ASSERT_TRUE(weiter->isEnabled());
    weiter->click();

    auto* grid = c<vb::FlexGrid>(QStringLiteral("fgrDN"));
    ASSERT_EQ(grid->Rows(), 3);
    // The grid's caption stands above it.
    auto* vorschlaege = c<QLabel>(QString::fromUtf8("lblVorschläge"));
    ASSERT_NE(vorschlaege, nullptr);
    EXPECT_TRUE(vorschlaege->isVisible());
    EXPECT_EQ(vorschlaege->text(), QString::fromUtf8("DN-Nummern-Vorschläge:"));
    EXPECT_LT(vorschlaege->geometry().bottom(), grid->geometry().top());
    EXPECT_EQ(grid->TextMatrix(1, 0) + u'|' + grid->TextMatrix(1, 1) + u'|' + grid->TextMatrix(1, 2), QStringLiteral("3|Drei Eva|1"));
    EXPECT_EQ(grid->TextMatrix(2, 0) + u'|' + grid->TextMatrix(2, 2), QStringLiteral("7|2"));
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optDNFortlaufend"))->isChecked());
    auto* erstellen = c<QPushButton>(QString::fromUtf8("cmdDurchführen"));
    EXPECT_TRUE(erstellen->isEnabled());

    // A number another row has is refused; a free one is taken over.
    emit grid->cellClicked(1, 0);
    auto* editor = c(QStringLiteral("txtNeueDNNr"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Text(), QStringLiteral("2"));
    tippen(QStringLiteral("txtNeueDNNr"), QStringLiteral("1"));
    erstellen->setFocus();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet."));
    EXPECT_EQ(editor->Text1()->angezeigterText(), QStringLiteral("1")) << "as typed, never put back";
    EXPECT_TRUE(editor->TasteVerweigert());
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("2"));
    EXPECT_TRUE(orvtest::FokusNachKasten(editor->Text1()));
    // The focus is held once for the text: left again, it goes where sent, without a second box,
    // the number still refused and in no row; "Datenbank erstellen" names it and makes nothing.
    m_meldungen->leeren();
    erstellen->setFocus();
    EXPECT_TRUE(erstellen->hasFocus());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(editor->TasteVerweigert());
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("2"));
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral("Sie haben dieselbe DN-Nummer ein zweites Mal verwendet.")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb")));
    EXPECT_EQ(editor->Text1()->angezeigterText(), QStringLiteral("1"));
    m_meldungen->leeren();
    QApplication::processEvents();  // the box's activation back before the clerk's next move
    tippen(QStringLiteral("txtNeueDNNr"), QStringLiteral("20"));
    erstellen->setFocus();
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("20"));

    m_meldungen->leeren();
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Neue Datenbank wurde erstellt. Aktivieren Sie bitte anschließend den neu eingerichteten Ordner Nummer 5."));
    EXPECT_FALSE(f->isVisible()) << "das Fenster schließt";
    const QString neu = arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb");
    ASSERT_TRUE(orvtest::Besteht(neu));
    Datenbank db(neu);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Zuname\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 20")).toString(), QStringLiteral("Sieben"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Zuname\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toString(), QStringLiteral("Drei"));
}

TEST_F(frmStammdatenNeuTest, OhneLohnkontenSchliesstDasFenster)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
    }
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5"));
    c<QPushButton>(QStringLiteral("cmdWeiter"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Die Datenbank enthält keine Lohnkonten"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb")));
}

// The number fields take what their types allow: a folder number to 200, start numbers to 5000,
// new employee numbers to 9899. A typed digit that passes the limit is refused by the key filter;
// a pasted number above it keeps the focus in its field and the help pane names the limit, and the
// buttons take none of it.
TEST_F(frmStammdatenNeuTest, NummernfelderMitIhrenGrenzen)
{
    toene() = 0;
    basNET::SignaltonSetzen([] { ++toene(); });
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    auto* weiter = c<QPushButton>(QStringLiteral("cmdWeiter"));
    OrvTextBox* ordner = c(QStringLiteral("txtOrdnerNeu"));
    EXPECT_EQ(ordner->property("Tag").toString(), QStringLiteral("Ordner"));

    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("201"));
    EXPECT_EQ(ordner->Text1()->angezeigterText(), QStringLiteral("201")) << "die 1 über 200 steht, abgewiesen";
    EXPECT_TRUE(ordner->TasteVerweigert());
    EXPECT_EQ(toene(), 1);
    einfuegen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("201"));
    EXPECT_EQ(ordner->Text1()->angezeigterText(), QStringLiteral("201"));
    EXPECT_FALSE(weiter->isEnabled());
    c(QStringLiteral("txtJahr"))->setFocus();
    EXPECT_FALSE(ordner->Text1()->hasFocus()) << "der Ordner über 200 hält den Fokus nicht";
    EXPECT_TRUE(ordner->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(ordner));
    EXPECT_TRUE(m_meldungen->meldungen().empty());

    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("200"));
    EXPECT_TRUE(weiter->isEnabled());
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5"));
    ASSERT_TRUE(weiter->isEnabled());
    weiter->click();
    auto* grid = c<vb::FlexGrid>(QStringLiteral("fgrDN"));
    ASSERT_EQ(grid->Rows(), 3);

    // Own starts: 5000 is the highest.
    c<QRadioButton>(QStringLiteral("optAngestellteArbeiterEigenerBeginn"))->click();
    toene() = 0;
    tippen(QStringLiteral("txtAngestellte"), QStringLiteral("5001"));
    EXPECT_EQ(c(QStringLiteral("txtAngestellte"))->Text1()->angezeigterText(), QStringLiteral("5001"));
    EXPECT_EQ(toene(), 1);
    einfuegen(QStringLiteral("txtAngestellte"), QStringLiteral("5001"));
    c(QStringLiteral("txtArbeiter"))->setFocus();
    EXPECT_FALSE(c(QStringLiteral("txtAngestellte"))->Text1()->hasFocus());
    EXPECT_TRUE(c(QStringLiteral("txtAngestellte"))->TasteVerweigert());
    c<QPushButton>(QStringLiteral("cmdDienstnehmerSortieren"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Die Dienstnehmer-Nummer, ab der gezählt wird, kann höchstens 5000 sein."));
    m_meldungen->leeren();
    tippen(QStringLiteral("txtAngestellte"), QStringLiteral("5000"));
    tippen(QStringLiteral("txtArbeiter"), QStringLiteral("10"));
    c<QPushButton>(QStringLiteral("cmdDienstnehmerSortieren"))->click();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    // ANGESTELLTE:, Drei 5000, blank, ARBEITER:, Sieben 10
    ASSERT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(2, 0) + u'|' + grid->TextMatrix(2, 2), QStringLiteral("3|5000"));
    EXPECT_EQ(grid->TextMatrix(5, 0) + u'|' + grid->TextMatrix(5, 2), QStringLiteral("7|10"));

    // A new employee number: 9899 is the highest, 9900 and above are the samples'.
    emit grid->cellClicked(4, 0);  // the table row of grid row 5
    OrvTextBox* editor = c(QStringLiteral("txtNeueDNNr"));
    ASSERT_TRUE(editor->isVisible());
    toene() = 0;
    tippen(QStringLiteral("txtNeueDNNr"), QStringLiteral("9900"));
    EXPECT_EQ(editor->Text1()->angezeigterText(), QStringLiteral("9900"));
    EXPECT_EQ(toene(), 1);
    einfuegen(QStringLiteral("txtNeueDNNr"), QStringLiteral("9900"));
    auto* erstellen = c<QPushButton>(QString::fromUtf8("cmdDurchführen"));
    erstellen->setFocus();
    EXPECT_FALSE(editor->Text1()->hasFocus());
    EXPECT_TRUE(editor->TasteVerweigert());
    // "Datenbank erstellen" takes the edited number first: refused with the limit, nothing made.
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Dienstnehmernummern gehen bis 9899 (ab 9900 stehen die Muster-Dienstnehmer)."));
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("10"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb")));
    m_meldungen->leeren();
    QApplication::processEvents();  // the box's activation back before the clerk's next move

    tippen(QStringLiteral("txtNeueDNNr"), QStringLiteral("9899"));
    erstellen->setFocus();
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("9899"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

// Making the new folder shows the hourglass while the copy is made and changed, and the normal
// pointer again when it is done.
TEST_F(frmStammdatenNeuTest, SanduhrWaehrendDerOrdnerEntsteht)
{
    int zeigerImSchritt = -1;
    StammdatenNeuOrganisieren::ZwischenschrittSetzen([&] { zeigerImSchritt = basLohn::Mauszeiger(); });
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5"));
    c<QPushButton>(QStringLiteral("cmdWeiter"))->click();
    EXPECT_EQ(basLohn::Mauszeiger(), 0);
    c<QPushButton>(QString::fromUtf8("cmdDurchführen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Neue Datenbank wurde erstellt.")));
    EXPECT_EQ(zeigerImSchritt, 11) << "die Sanduhr";
    EXPECT_EQ(basLohn::Mauszeiger(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A folder number with a letter ("5O", which a reading of its digits would take as folder 5) is
// named by "Weiter": no folder is chosen and the field keeps the text.
TEST_F(frmStammdatenNeuTest, OrdnernummerMitBuchstabeWirdGenannt)
{
    basNET::SignaltonSetzen([] {});
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    auto* weiter = c<QPushButton>(QStringLiteral("cmdWeiter"));
    OrvTextBox* ordner = c(QStringLiteral("txtOrdnerNeu"));
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5O"));
    ASSERT_TRUE(ordner->TasteVerweigert());
    weiter->setEnabled(true);  // whatever the release rule read of "5O"
    m_meldungen->leeren();
    weiter->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"5O\" nicht an: "))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(c<vb::FlexGrid>(QStringLiteral("fgrDN"))->Rows(), 1) << "no employees listed for a folder";
    EXPECT_EQ(ordner->Text1()->angezeigterText(), QStringLiteral("5O"));
    m_meldungen->leeren();
}

// A beginning typed after the sort that its field refuses ("1O") is named by "Datenbank erstellen":
// no folder is made with the proposals of the beginning before (it made one).
TEST_F(frmStammdatenNeuTest, VerweigerterBeginnNachDemSortierenWirdGenannt)
{
    basNET::SignaltonSetzen([] {});
    c<QCheckBox>(QStringLiteral("chkOK"))->click();
    tippen(QStringLiteral("txtOrdnerNeu"), QStringLiteral("5"));
    c<QPushButton>(QStringLiteral("cmdWeiter"))->click();
    c<QRadioButton>(QStringLiteral("optAngestellteArbeiterEigenerBeginn"))->click();
    tippen(QStringLiteral("txtAngestellte"), QStringLiteral("100"));
    tippen(QStringLiteral("txtArbeiter"), QStringLiteral("500"));
    c<QPushButton>(QStringLiteral("cmdDienstnehmerSortieren"))->click();
    auto* erstellen = c<QPushButton>(QString::fromUtf8("cmdDurchführen"));
    ASSERT_TRUE(erstellen->isEnabled());
    tippen(QStringLiteral("txtArbeiter"), QStringLiteral("1O"));
    ASSERT_TRUE(c(QStringLiteral("txtArbeiter"))->TasteVerweigert());
    m_meldungen->leeren();
    erstellen->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral(" nimmt \"1O\" nicht an: "))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(orvtest::Besteht(arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb")));
    EXPECT_EQ(c(QStringLiteral("txtArbeiter"))->Text1()->angezeigterText(), QStringLiteral("1O"));
    m_meldungen->leeren();
}
