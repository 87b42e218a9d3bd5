// The window "Stammdaten neu organisieren" through its controls, as a user works with it: the
// hints acknowledged, a new folder named, the list built, a proposal changed (a number used twice
// refused), and the new folder made.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/Fenster/frmStammdatenNeu.h"
#include "masterdata/StammdatenZeile.h"
#include "platform/FlexGrid.h"

#include <QCheckBox>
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
        OrvTest::TearDown();
    }
    template <typename T = OrvTextBox>
    T* c(const QString& name) { return f->findChild<T*>(name); }
    void tippen(const QString& name, const QString& text)
    {
        OrvTextBox* t = c(name);
        ASSERT_NE(t, nullptr) << name.toStdString();
        t->setFocus();
        t->setText(QString());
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
    EXPECT_EQ(editor->Text(), QStringLiteral("2")) << "die bisherige Nummer zurück";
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
    ASSERT_TRUE(QFile::exists(neu));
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
    EXPECT_FALSE(QFile::exists(arbeitsverzeichnis() + QStringLiteral("LohnE5.mdb")));
}
