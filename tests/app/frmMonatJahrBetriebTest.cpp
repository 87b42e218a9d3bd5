// The month, year and firm dialog, used through its controls.
#include "Hauptfenstertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "app/Fensterliste.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/basOrdnerOeffnen.h"
#include "app/frmMonatJahrBetrieb.h"
#include "Formulare/Feldwert.h"
#include "app/Hauptmenue.h"
#include "app/frmInhalt.h"
#include "Formulare/basEingabe.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "data/basDatenbanken.h"
#include "Testdatenbanken.h"
#include <QToolBar>
#include "app/HauptmenueNamen.h"
#include "app/MonatJahrBetrieb.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class frmMonatJahrBetriebTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        FensterRegistrieren();
        gComputername = QStringLiteral("STATION-A");
        basOrdnerOeffnen::WartezeitBelegtSetzen(0.001);
        gProgrammjahr = 2010;
        gOrdner = 7;
        gAbrechnungsjahr = 2010;
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Betrieb\" = 3, \"Monat\" = 5, \"Firmenname\" = ? WHERE \"ID\" = 1"),
                          {QStringLiteral("Erste")});
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Firmenname\" = ? WHERE \"ID\" IN (3, 4)"),
                          {QStringLiteral("Muster")});
            db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = 2010 WHERE \"ID\" = 4"));
        }
        basOrdnerOeffnen::OrdnerDatenbankOeffnen();
        ASSERT_EQ(gBetrieb, 3);
        ASSERT_EQ(gAbrechnungsmonat, 5);
    }
    void TearDown() override
    {
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    // Without the main window its two count as loaded windows only while it exists: three stand-ins.
    static void dreiAndereFensterLaden()
    {
        for (const QString& name : {QStringLiteral("frmAndere1"), QStringLiteral("frmAndere2"), QStringLiteral("frmAndere3")}) {
            Fensterverwaltung::Registrieren(name, [] { return new QWidget; });
            Fensterverwaltung::Laden(name);
        }
    }
    frmMonatJahrBetrieb* oeffnen()
    {
        auto* f = qobject_cast<frmMonatJahrBetrieb*>(Fensterverwaltung::Zeigen(QStringLiteral("frmMonatJahrBetrieb")));
        if (f) {
            QApplication::setActiveWindow(f->window());
            QApplication::processEvents();
        }
        return f;
    }
    static OrvTextBox* feld(QWidget* f, const char* name) { return f->findChild<OrvTextBox*>(QLatin1String(name)); }
    // "Monat" typed over as the clerk types it; the field.
    static OrvTextBox* monatTippen(QWidget* f, const QString& text)
    {
        OrvTextBox* monat = feld(f, "txtMonat");
        monat->setFocus();
        monat->Text1()->selectAll();
        QTest::keyClicks(monat->Text1(), text);
        return monat;
    }
    static QPushButton* knopf(QWidget* f, const char* name) { return f->findChild<QPushButton*>(QLatin1String(name)); }
    QVariant zeile1(const char* spalte)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1").arg(QLatin1String(spalte)));
    }
};

} // namespace

TEST_F(frmMonatJahrBetriebTest, OeffnetMitDemAktuellenZusammenhang)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Abrechnungsmonat, Jahr und Betrieb"));
    EXPECT_EQ(feld(f, "txtMonat")->txtText(), QStringLiteral("5"));
    EXPECT_EQ(feld(f, "txtJahr")->txtText(), QStringLiteral("2010"));
    EXPECT_FALSE(feld(f, "txtJahr")->isEnabled());
    EXPECT_EQ(feld(f, "txtBetrieb")->txtText(), QStringLiteral("3"));
    EXPECT_TRUE(feld(f, "txtBetrieb")->isEnabled());
    EXPECT_TRUE(f->findChild<QCheckBox*>(QStringLiteral("chkJahr"))->isEnabled());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblHinweise"))->text(),
              QStringLiteral("Orv-Lohn ist mit vorliegender Version bedienbar bis Jahr: 2010"));
}

TEST_F(frmMonatJahrBetriebTest, NeuerMonatWirdGespeichertUndDasFensterSchliesst)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    feld(f, "txtMonat")->setText(QStringLiteral("6"));
    knopf(f, "cmdWeiter")->click();
    QApplication::processEvents();
    EXPECT_EQ(gAbrechnungsmonat, 6);
    EXPECT_EQ(zeile1("Monat").toInt(), 6);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), nullptr);
}

// The month typed as 13 stays 13: leaving the field says why it is refused, OK says it in a
// message and applies nothing, and the dialog stays open for the correction.
TEST_F(frmMonatJahrBetriebTest, UngueltigerMonatWirdMitMeldungAbgelehnt)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    monat->setFocus();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QStringLiteral("13"));
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("13"));
    QTest::keyClick(monat->Text1(), Qt::Key_Tab);
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_TRUE(f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText().contains(QStringLiteral("Einen Monat 13 gibt es nicht.")));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    // With ORV_BILDSCHIRMFOTO=<file>.png the dialog as it refuses (for a look under Xvfb).
    if (const QString foto = qEnvironmentVariable("ORV_BILDSCHIRMFOTO"); !foto.isEmpty())
        f->window()->grab().save(foto);

    knopf(f, "cmdWeiter")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().back().text,
              QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an: Einen Monat 13 gibt es nicht. Bitte geben Sie einen "
                             "Monat von 1 bis 12 ein."));
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(zeile1("Monat").toInt(), 5);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);

    // An empty month is refused the same way.
    monat->setText(QString());
    knopf(f, "cmdWeiter")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_EQ(m_meldungen->meldungen().back().text, QStringLiteral("Bitte geben Sie einen Monat von 1 bis 12 ein."));
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);
}

// "Abbrechen" cancels whatever "Monat" holds: with 13 refused, one click on it (or its access key)
// closes the dialog and applies nothing.
TEST_F(frmMonatJahrBetriebTest, AbbrechenSchliesstAuchBeiMonat13)
{
    for (const bool mitTaste : {false, true}) {
        SCOPED_TRACE(mitTaste ? "Alt+A" : "Klick");
        frmMonatJahrBetrieb* f = oeffnen();
        ASSERT_NE(f, nullptr);
        QPointer<QWidget> fenster = f;
        OrvTextBox* monat = feld(f, "txtMonat");
        monat->setFocus();
        monat->Text1()->selectAll();
        QTest::keyClicks(monat->Text1(), QStringLiteral("13"));
        QTest::keyClick(monat->Text1(), Qt::Key_Tab);
        ASSERT_TRUE(monat->Text1()->hasFocus()) << "the month's own check keeps the focus";
        if (mitTaste)
            QTest::keyClick(monat->Text1(), Qt::Key_A, Qt::AltModifier);
        else
            QTest::mouseClick(knopf(f, "cmdAbbrechen"), Qt::LeftButton);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!fenster || !fenster->isVisible());
        EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), nullptr);
        EXPECT_EQ(gAbrechnungsmonat, 5);
        EXPECT_EQ(zeile1("Monat").toInt(), 5);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    }
}

// The dialog opens with the cursor in the month: the first digit typed is the new month.
TEST_F(frmMonatJahrBetriebTest, ErsteZifferLandetImMonat)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    QWidget* fokus = QApplication::focusWidget();
    ASSERT_EQ(fokus, monat->Text1());
    QTest::keyClicks(fokus, QStringLiteral("7"));
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("7"));
    QTest::keyClick(fokus, Qt::Key_Return);  // Enter moves on like Tab
    knopf(f, "cmdWeiter")->click();
    QApplication::processEvents();
    EXPECT_EQ(gAbrechnungsmonat, 7);
    EXPECT_EQ(zeile1("Monat").toInt(), 7);
}

TEST_F(frmMonatJahrBetriebTest, JahrAenderungSperrtDenBetrieb)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    auto* chk = f->findChild<QCheckBox*>(QStringLiteral("chkJahr"));
    chk->click();
    EXPECT_TRUE(feld(f, "txtJahr")->isEnabled());
    EXPECT_FALSE(feld(f, "txtBetrieb")->isEnabled());
    chk->click();
    EXPECT_FALSE(feld(f, "txtJahr")->isEnabled());
    EXPECT_TRUE(feld(f, "txtBetrieb")->isEnabled());
    // Another firm in the field: the year cannot be unlocked.
    feld(f, "txtBetrieb")->setText(QStringLiteral("4"));
    EXPECT_FALSE(chk->isEnabled());
}

TEST_F(frmMonatJahrBetriebTest, NeuerBetriebNeinLeertDasFeldJaSpeichertIhn)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    feld(f, "txtBetrieb")->setText(QStringLiteral("9"));
    m_meldungen->antworte(vb::vbNo);
    f->NeuerBetrieb();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("eines neuen Betriebes beginnen wollen?")));
    EXPECT_EQ(feld(f, "txtBetrieb")->txtText(), QString());
    EXPECT_EQ(gBetrieb, 3);

    // Yes goes on to the company window (a stand-in here, so that no company checks run).
    Fensterverwaltung::Registrieren(QStringLiteral("frmFirmenstammdaten"), [] { return new QWidget; });
    feld(f, "txtBetrieb")->setText(QStringLiteral("9"));
    m_meldungen->antworte(vb::vbYes);
    f->NeuerBetrieb();
    QApplication::processEvents();
    EXPECT_EQ(gBetrieb, 9);
    EXPECT_EQ(zeile1("Betrieb").toInt(), 9);
    EXPECT_EQ(zeile1("Monat").toInt(), 5);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), nullptr);
    EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), nullptr);
    Fensterverwaltung::Entladen(QStringLiteral("frmFirmenstammdaten"));
    FensterRegistrieren();  // the program's own windows again for the tests after this one
}

TEST_F(frmMonatJahrBetriebTest, MitEinemWeiterenFensterNurDerMonat)
{
    dreiAndereFensterLaden();
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("chkJahr"))->isEnabled());
    EXPECT_FALSE(feld(f, "txtBetrieb")->isEnabled());
    EXPECT_TRUE(feld(f, "txtMonat")->isEnabled());
}

// A click on the firm field locked by the year change leaves the typing nowhere near the year:
// "1" typed next does not replace "2010", and the help pane says why the firm is locked.
TEST_F(frmMonatJahrBetriebTest, KlickAufDenGesperrtenBetriebTipptNichtInsJahr)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->findChild<QCheckBox*>(QStringLiteral("chkJahr"))->click();
    QApplication::processEvents();
    OrvTextBox* jahr = feld(f, "txtJahr");
    ASSERT_EQ(QApplication::focusWidget(), jahr->Text1());
    jahr->Text1()->selectAll();
    QTest::mouseClick(feld(f, "txtBetrieb")->Text1(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), jahr->Text1());
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(f), QStringLiteral("1"));
    EXPECT_EQ(jahr->txtText(), QStringLiteral("2010"));
    EXPECT_EQ(feld(f, "txtBetrieb")->txtText(), QStringLiteral("3"));
    auto* hilfe = f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->toPlainText().contains(QStringLiteral("Solange \"Jahr-Änderung zulassen\" angekreuzt ist")))
        << hilfe->toPlainText().toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

// With other windows open the locked firm field names that as its reason.
TEST_F(frmMonatJahrBetriebTest, GesperrterBetriebNenntDieOffenenFenster)
{
    dreiAndereFensterLaden();
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    monat->Text1()->setFocus();
    monat->Text1()->selectAll();
    QTest::mouseClick(feld(f, "txtBetrieb")->Text1(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(f), QStringLiteral("1"));
    EXPECT_EQ(monat->txtText(), QStringLiteral("5"));
    auto* hilfe = f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->toPlainText().contains(QStringLiteral("Solange andere Fenster geöffnet sind"))) << hilfe->toPlainText().toStdString();
}

// "13" in "Monat", a click on the locked "Jahr", then "4": the 4 never replaces the refused month
// (it goes behind it, or is refused with it), and OK names "Monat" and applies nothing.
TEST_F(frmMonatJahrBetriebTest, KlickAufsGesperrteJahrErsetztDenVerweigertenMonatNicht)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    monat->setFocus();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QStringLiteral("13"));
    QTest::mouseClick(feld(f, "txtJahr")->Text1(), Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(f), QStringLiteral("4"));
    QApplication::processEvents();
    const QString steht = monat->Text1()->angezeigterText();
    EXPECT_TRUE(steht == QStringLiteral("134") || steht == QStringLiteral("13")) << steht.toStdString();
    EXPECT_FALSE(Feldwert::Angenommen(monat));
    EXPECT_EQ(feld(f, "txtJahr")->Text1()->angezeigterText(), QStringLiteral("2010"));

    knopf(f, "cmdWeiter")->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().back().text.startsWith(QStringLiteral("Das Feld 'Monat' nimmt \"") + steht))
        << m_meldungen->meldungen().back().text.toStdString();
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(gAbrechnungsjahr, 2010);
    EXPECT_EQ(zeile1("Monat").toInt(), 5);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);
    EXPECT_TRUE(monat->Text1()->hasFocus());
}

// A new firm number typed while "Monat" refuses its text: the refused month is named first; the firm
// is not switched, nothing is stored and the dialog stays open. Mended, the firm's question comes.
TEST_F(frmMonatJahrBetriebTest, NeuerBetriebFragtZuerstNachDemVerweigertenMonat)
{
    Fensterverwaltung::Registrieren(QStringLiteral("frmFirmenstammdaten"), [] { return new QWidget; });
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    OrvTextBox* betrieb = feld(f, "txtBetrieb");
    monat->setFocus();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QStringLiteral("1x"));
    ASSERT_FALSE(Feldwert::Angenommen(monat));
    QTest::mouseClick(betrieb->Text1(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(betrieb->Text1()->hasFocus());
    betrieb->Text1()->selectAll();
    QTest::keyClicks(betrieb->Text1(), QStringLiteral("9"));
    QTest::keyClick(betrieb->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen().back().text.startsWith(QStringLiteral("Das Feld 'Monat' nimmt \"1x\" nicht an")))
        << m_meldungen->meldungen().back().text.toStdString();
    EXPECT_EQ(gBetrieb, 3);
    EXPECT_EQ(zeile1("Betrieb").toInt(), 3);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), nullptr);
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("1x"));
    EXPECT_EQ(betrieb->Text1()->angezeigterText(), QStringLiteral("9"));

    // Mended, the firm is asked about (and "Nein" leaves all as it was).
    QTest::keyClick(monat->Text1(), Qt::Key_Backspace);
    ASSERT_TRUE(Feldwert::Angenommen(monat));
    m_meldungen->antworte(vb::vbNo);
    f->NeuerBetrieb();
    ASSERT_EQ(m_meldungen->meldungen().size(), 2u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("eines neuen Betriebes beginnen wollen?")));
    EXPECT_EQ(gBetrieb, 3);
    FensterRegistrieren();
}

// "13" in "Monat": the month's own check keeps the focus once; the second Tab goes on, and the firm
// number typed next lands in "Betrieb Nr.", the month still refused.
TEST_F(frmMonatJahrBetriebTest, Monat13HaeltDenFokusNurEinmal)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = monatTippen(f, QStringLiteral("13"));
    OrvTextBox* betrieb = feld(f, "txtBetrieb");
    QTest::keyClick(monat->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(monat->Text1()->hasFocus()) << "held once";
    QTest::keyClick(monat->Text1(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(betrieb->Text1()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    EXPECT_EQ(betrieb->Text1()->angezeigterText(), QStringLiteral("4"));
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_FALSE(Feldwert::Angenommen(monat));
    EXPECT_TRUE(OrvTextBox::Markiert(monat));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
}

// OK with the number of a firm that has no firm data asks the new-firm question as leaving the
// field does, once, after the refused month was mended: Yes switches to the new firm and opens its
// firm data (the dialog's month is not applied), No empties the field and applies nothing.
namespace {

struct NeuerBetriebOK {
    const char* name;
    bool ausDemMonat;  // OK clicked from the mended month (else from the firm field)
    bool ja;
};
void PrintTo(const NeuerBetriebOK& f, std::ostream* os) { *os << f.name; }

class NeuerBetriebMitOK : public frmMonatJahrBetriebTest, public testing::WithParamInterface<NeuerBetriebOK> {};

} // namespace

TEST_P(NeuerBetriebMitOK, FragtEinmal)
{
    const NeuerBetriebOK& fall = GetParam();
    Fensterverwaltung::Registrieren(QStringLiteral("frmFirmenstammdaten"), [] { return new QWidget; });
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    QPointer<frmMonatJahrBetrieb> fenster = f;
    OrvTextBox* monat = monatTippen(f, QStringLiteral("13"));
    OrvTextBox* betrieb = feld(f, "txtBetrieb");
    QTest::keyClick(monat->Text1(), Qt::Key_Tab);
    ASSERT_TRUE(monat->Text1()->hasFocus());
    if (fall.ausDemMonat) {
        // The firm typed while the month refuses: leaving it names the month first.
        QTest::keyClick(monat->Text1(), Qt::Key_Tab);
        ASSERT_TRUE(betrieb->Text1()->hasFocus());
        QTest::keyClicks(betrieb->Text1(), QStringLiteral("9"));
        QTest::mouseClick(monat->Text1(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen().back().text.startsWith(QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an")));
        ASSERT_TRUE(monat->Text1()->hasFocus());
        QTest::keyClick(monat->Text1(), Qt::Key_Backspace);
    } else {
        QTest::keyClick(monat->Text1(), Qt::Key_Backspace);
        QTest::keyClick(monat->Text1(), Qt::Key_Tab);
        ASSERT_TRUE(betrieb->Text1()->hasFocus());
        QTest::keyClicks(betrieb->Text1(), QStringLiteral("9"));
    }
    ASSERT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("1"));
    ASSERT_TRUE(Feldwert::Angenommen(monat));
    ASSERT_EQ(betrieb->Text1()->angezeigterText(), QStringLiteral("9"));
    m_meldungen->leeren();

    m_meldungen->antworte(fall.ja ? vb::vbYes : vb::vbNo);
    QTest::mouseClick(knopf(f, "cmdWeiter"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("eines neuen Betriebes beginnen wollen?")));
    EXPECT_EQ(zeile1("Monat").toInt(), 5) << "the month of the dialog is not applied";
    EXPECT_EQ(gAbrechnungsmonat, 5);
    if (fall.ja) {
        EXPECT_EQ(gBetrieb, 9);
        EXPECT_EQ(zeile1("Betrieb").toInt(), 9);
        EXPECT_TRUE(!fenster || !fenster->isVisible());
        EXPECT_NE(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), nullptr);
        Fensterverwaltung::Entladen(QStringLiteral("frmFirmenstammdaten"));
    } else {
        EXPECT_EQ(gBetrieb, 3);
        EXPECT_EQ(zeile1("Betrieb").toInt(), 3);
        ASSERT_TRUE(fenster);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(betrieb->Text1()->angezeigterText(), QString());
        EXPECT_TRUE(betrieb->Text1()->hasFocus());
        EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmFirmenstammdaten")), nullptr);
    }
    FensterRegistrieren();
}

namespace {
const NeuerBetriebOK kNeuerBetriebOK[] = {
    {"AusDemMonatJa", true, true},
    {"AusDemMonatNein", true, false},
    {"AusDemBetriebJa", false, true},
    {"AusDemBetriebNein", false, false},
};
} // namespace
INSTANTIATE_TEST_SUITE_P(Faelle, NeuerBetriebMitOK, testing::ValuesIn(kNeuerBetriebOK),
                         [](const testing::TestParamInfo<NeuerBetriebOK>& i) { return std::string(i.param.name); });

// A Tab from the new firm's number onto OK asks when the focus arrives there, once; the access key
// of OK asks as its click does.
TEST_F(frmMonatJahrBetriebTest, NeuerBetriebMitTabOderZugriffstasteFragtEinmal)
{
    for (const bool zugriffstaste : {false, true}) {
        SCOPED_TRACE(zugriffstaste ? "Alt+O" : "Tab");
        frmMonatJahrBetrieb* f = oeffnen();
        ASSERT_NE(f, nullptr);
        OrvTextBox* betrieb = feld(f, "txtBetrieb");
        betrieb->Text1()->setFocus(Qt::TabFocusReason);
        betrieb->Text1()->selectAll();
        QTest::keyClicks(betrieb->Text1(), QStringLiteral("9"));
        m_meldungen->antworte(vb::vbNo);
        if (zugriffstaste)
            QTest::keyClick(betrieb->Text1(), Qt::Key_O, Qt::AltModifier);
        else
            QTest::keyClick(betrieb->Text1(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("eines neuen Betriebes beginnen wollen?")));
        EXPECT_EQ(betrieb->Text1()->angezeigterText(), QString());
        EXPECT_TRUE(betrieb->Text1()->hasFocus());
        EXPECT_EQ(gBetrieb, 3);
        EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);
        m_meldungen->leeren();
        Fensterverwaltung::Entladen(QStringLiteral("frmMonatJahrBetrieb"));
    }
}

// "13" typed into "Monat" and OK started without leaving the field: the month's own check runs
// first, as leaving would. OK pressed as a button that takes no focus names the month in one box;
// Enter and OK's access key leave the field first, where the check keeps the focus without a box.
// Nothing is applied, the dialog stays, and the focus and "13" stay in "Monat"; nothing read the
// month before its check.
struct OKOhneVerlassen {
    const char* name;
    void (*druecken)(QWidget* f, OrvTextBox* monat);
    bool meldung;  // OK ran and named the month
};
void PrintTo(const OKOhneVerlassen& c, std::ostream* os) { *os << c.name; }
class MonatOhneVerlassen : public frmMonatJahrBetriebTest, public testing::WithParamInterface<OKOhneVerlassen> {};

TEST_P(MonatOhneVerlassen, DieMonatspruefungLaeuftVorOK)
{
    const OKOhneVerlassen& fall = GetParam();
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = monatTippen(f, QStringLiteral("13"));
    fall.druecken(f, monat);
    QApplication::processEvents();
    if (fall.meldung) {
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(m_meldungen->meldungen().front().text,
                  QStringLiteral("Das Feld 'Monat' nimmt \"13\" nicht an: Einen Monat 13 gibt es nicht. Bitte geben Sie einen "
                                 "Monat von 1 bis 12 ein."));
    } else {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    }
    EXPECT_EQ(gAbrechnungsmonat, 5);
    EXPECT_EQ(zeile1("Monat").toInt(), 5);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), f);
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_EQ(monat->Text1()->angezeigterText(), QStringLiteral("13"));
    EXPECT_FALSE(Feldwert::Angenommen(monat));
}

namespace {
const OKOhneVerlassen kOKOhneVerlassen[] = {
    {"KnopfOhneFokus", [](QWidget* f, OrvTextBox*) { f->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click(); }, true},
    {"Enter", [](QWidget*, OrvTextBox* monat) { QTest::keyClick(monat->Text1(), Qt::Key_Return); }, false},
    {"Zugriffstaste", [](QWidget*, OrvTextBox* monat) { QTest::keyClick(monat->Text1(), Qt::Key_O, Qt::AltModifier); }, false},
};
} // namespace
INSTANTIATE_TEST_SUITE_P(Wege, MonatOhneVerlassen, testing::ValuesIn(kOKOhneVerlassen),
                         [](const testing::TestParamInfo<OKOhneVerlassen>& i) { return std::string(i.param.name); });

// After the box that named the refused month, the focus is back in "Monat" and the help pane says
// why it refuses, not the field's hint; the window activated again after the box keeps it so.
TEST_F(frmMonatJahrBetriebTest, NachDerMeldungStehtDerGrundImHilfefenster)
{
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    OrvTextBox* monat = feld(f, "txtMonat");
    monat->setFocus();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QStringLiteral("1x"));
    const QString grund = Feldwert::Grund(monat);
    ASSERT_FALSE(grund.isEmpty());
    QTest::mouseClick(knopf(f, "cmdWeiter"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    ASSERT_TRUE(monat->Text1()->hasFocus());
    auto* hilfe = f->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    ASSERT_NE(hilfe, nullptr);
    EXPECT_EQ(hilfe->toPlainText().trimmed(), grund);
    // The window comes back from the box.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(f, &aktiv);
    QApplication::processEvents();
    EXPECT_TRUE(monat->Text1()->hasFocus());
    EXPECT_EQ(hilfe->toPlainText().trimmed(), grund);
}

TEST_F(frmMonatJahrBetriebTest, DerMenueeintragOeffnetDenDialog)
{
    gAngemeldet = 1;
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb);
    EXPECT_NE(qobject_cast<frmMonatJahrBetrieb*>(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb"))), nullptr);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(frmMonatJahrBetriebTest, FehlgeschlageneKomprimierungWirdGemeldet)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Allgemeines\" = 2009 WHERE \"ID\" = 4"));
    }
    gJahrLetzteKomprimierung = 2009;
    MonatJahrBetrieb::KomprimiererSetzen([](const QString&) { throw DatenbankFehler(QStringLiteral("Der Datenträger ist voll.")); });
    frmMonatJahrBetrieb* f = oeffnen();
    ASSERT_NE(f, nullptr);
    feld(f, "txtMonat")->setText(QStringLiteral("6"));
    knopf(f, "cmdWeiter")->click();
    MonatJahrBetrieb::KomprimiererSetzen({});
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen().back().text, QStringLiteral("Folgender Fehler ist aufgetreten:\nDer Datenträger ist voll."));
    EXPECT_EQ(m_meldungen->meldungen().back().titel, QStringLiteral("Abrechnungsmonat, Jahr und Betrieb"));
    EXPECT_EQ(zeile1("Monat").toInt(), 6);
}

namespace {

// The dialog inside the main window on the sample folder.
class frmMonatJahrBetriebImHauptfenster : public orvtest::HauptfensterTest {};

} // namespace

TEST_F(frmMonatJahrBetriebImHauptfenster, F9AufMonat6ZeigtIhnInDerWerkzeugleiste)
{
    frmInhalt* haupt = hauptfensterOeffnen();
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb);
    auto* f = qobject_cast<frmMonatJahrBetrieb*>(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")));
    ASSERT_NE(f, nullptr);
    f->findChild<OrvTextBox*>(QStringLiteral("txtMonat"))->setText(QStringLiteral("6"));
    f->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
    QApplication::processEvents();
    EXPECT_EQ(haupt->findChild<QToolBar*>()->findChild<OrvTextBox*>(QStringLiteral("txtMonat"))->Text(), QStringLiteral("06/2010"));
    EXPECT_EQ(haupt->findChild<QToolBar*>()->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"))->Text(),
              basEingabe::LeerBeiNull(int(gBetrieb)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window unloads when closed
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")), nullptr);
}

TEST_F(frmMonatJahrBetriebImHauptfenster, LeererBetriebLeertDieBetriebsanzeige)
{
    frmInhalt* haupt = hauptfensterOeffnen();
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuLaufend"), Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb);
    auto* f = qobject_cast<frmMonatJahrBetrieb*>(Fensterverwaltung::Geladen(QStringLiteral("frmMonatJahrBetrieb")));
    ASSERT_NE(f, nullptr);
    f->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"))->setText(QString());
    f->findChild<QPushButton*>(QStringLiteral("cmdWeiter"))->click();
    QApplication::processEvents();
    EXPECT_EQ(gBetrieb, 0);
    EXPECT_EQ(haupt->findChild<QToolBar*>()->findChild<OrvTextBox*>(QStringLiteral("txtBetrieb"))->Text(), QString());
}
