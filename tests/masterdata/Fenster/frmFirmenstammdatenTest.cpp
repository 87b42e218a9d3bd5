// The company window through its controls, as a user works with it, on a fresh sample folder:
// company 1 completed and saved (every row compared column by column), a new company 3 cancelled
// back to company 1, the whole enterprise, the keys, the cancel and close rules, the insurer
// accounts and the cost centres, the hints and the key filters.
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "../Firmenzeilen.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmFirmenstammdaten.h"
#include "masterdata/FirmenstammdatenRegeln.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Fenster/frmDrucke.h"
#include "platform/Druckflaeche.h"
#include "Grundlagen/basStartWerte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

using orvtest::Firmenzeilen;
using orvtest::GeaenderteSpalten;
using Zeile = orvtest::Firmenzeile;

class frmFirmenstammdatenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Firmendaten::DiensteRegistrieren({});
        neuLaden();
    }
    void TearDown() override
    {
        if (m_f) {
            m_f->mAbgebrochen = true;  // a window left open closes without its save
            m_f->mSchliessenVerhindern = false;
            m_f.reset();
        }
        OrvTest::TearDown();
    }

    static void neuLaden()
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }

    frmFirmenstammdaten* oeffnen(int16_t betrieb)
    {
        gBetrieb = betrieb;
        m_f = std::make_unique<frmFirmenstammdaten>(m_dienste);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        return m_f.get();
    }

    template <typename T = QWidget>
    T* el(const QString& name) const
    {
        T* w = m_f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    OrvTextBox* feld(const char* name) const { return el<OrvTextBox>(U(name)); }
    QTabWidget* reiter() const { return m_f->tabFStamm; }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = feld(name);
        f->Text1()->setFocus();
        // A box that came before (the account's warning) gives the activation back first.
        QApplication::processEvents();
        QTest::keyClicks(f->Text1(), text);
    }
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The control that has the focus, by name (the typed field's name for its inner box).
    QString fokus() const
    {
        QWidget* w = QApplication::focusWidget();
        for (; w; w = w->parentWidget())
            if (qobject_cast<OrvTextBox*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<vb::FlexGrid*>(w))
                return w->objectName();
        return QString();
    }
    QString hilfetext() const { return el<QTextEdit>(QStringLiteral("txtKommentar"))->toPlainText(); }

    // Company 1 of the sample folder lacks only its telephone; an account of a second fund is
    // added (the account warning comes once, the company has been saved before).
    void betrieb1Vervollstaendigen()
    {
        tippen("txtTelefon", QStringLiteral("0732 123456"));
        kontoHinzufuegen(QStringLiteral("14"), QStringLiteral("A123"), QStringLiteral("12345"), QStringLiteral("N"));
    }
    void kontoHinzufuegen(const QString& fonds, const QString& konto, const QString& mv, const QString& vb)
    {
        tippen("txtNummerKrankenkasse", fonds);
        tippen("txtKrankenkasseKontonummer", konto);
        tippen("txtMVLeitzahl", mv);
        tippen("txtVorschreibebetrieb", vb);
        el<QPushButton>(QStringLiteral("cmdKrankenkasseOK"))->click();
    }
    QStringList kontenImGitter() const
    {
        auto* g = el<vb::FlexGrid>(QStringLiteral("fgrKrankenkassen"));
        QStringList r;
        for (int z = 1; z < g->Rows(); ++z)
            r << g->TextMatrix(z, 0) + QLatin1Char('/') + g->TextMatrix(z, 2) + QLatin1Char('/') + g->TextMatrix(z, 4);
        return r;
    }

    FirmenfensterDienste m_dienste;
    std::unique_ptr<frmFirmenstammdaten> m_f;
};

TEST_F(frmFirmenstammdatenTest, Betrieb1ZeigtSeineDatenUndDieZweiteGemeinde)
{
    frmFirmenstammdaten* f = oeffnen(1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firmenstammdaten Betrieb 1"));
    EXPECT_EQ(feld("txtFirmenname")->Text(), gFirmenname[1]);
    EXPECT_EQ(feld("txtDVRNummer")->Text(), QStringLiteral("0777777"));
    EXPECT_EQ(feld("txtAbrechnungen")->Text1()->angezeigterText(), QStringLiteral("1"));
    EXPECT_EQ(feld("txtSonderversion")->Text(), QStringLiteral("000"));
    EXPECT_EQ(feld("txtStundenMonatlich")->Text(), QStringLiteral("160,00"));
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkGemeinde2"))->isVisible());
    EXPECT_FALSE(el<QPushButton>(U("cmdBetriebLöschen"))->isVisible());
    EXPECT_TRUE(el<QRadioButton>(QStringLiteral("optBlau"))->isChecked());
    EXPECT_TRUE(el<QRadioButton>(QStringLiteral("optKommunalsteuerpflichtig"))->isChecked());
    // The sample company assigns no cost centres: the tab is hidden.
    EXPECT_FALSE(reiter()->isTabVisible(3));
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(fokus(), QStringLiteral("txtFirmenname"));
    EXPECT_FALSE(feld(U("txtBetriebsneugründungVonJahr").toUtf8().constData())->isEnabled());
    EXPECT_EQ(f->mGeladen, 1);
    EXPECT_EQ(f->mGemeindeIndex, 1);
    EXPECT_EQ(f->mNeuerBetrieb, 0);
    EXPECT_EQ(kontenImGitter(), QStringList{QStringLiteral("11/1234/")});
    EXPECT_EQ(feld("txtFinanzamtnummer")->Text(), QStringLiteral("40"));
    EXPECT_EQ(feld("txtSteuernummer")->Text(), QStringLiteral("0100110"));
    EXPECT_EQ(feld("txtGemeindekennziffer")->Text(), QStringLiteral("90101"));
    EXPECT_EQ(feld("txtBundesland")->Text(), QStringLiteral("2"));
    // The code's name beside it; a digit typed shows its own state at once.
    auto* bundesland = el<QLabel>(QStringLiteral("lblBundesland"));
    ASSERT_NE(bundesland, nullptr);
    EXPECT_EQ(bundesland->text(), QString::fromUtf8("Niederösterreich"));
    feld("txtBundesland")->setText(QString());
    tippen("txtBundesland", QStringLiteral("9"));
    EXPECT_EQ(bundesland->text(), QString::fromUtf8("Kärnten"));
    EXPECT_EQ(el<vb::FlexGrid>(QStringLiteral("fgrKoSt"))->Rows(), 10000);
    EXPECT_EQ(el<vb::FlexGrid>(QStringLiteral("fgrKoSt"))->TextMatrix(9999, 0), QStringLiteral("9999"));
}

TEST_F(frmFirmenstammdatenTest, Betrieb1VervollstaendigtUndGespeichertSpalteFuerSpalte)
{
    const auto vorher = Firmenzeilen();
    int gespeichertGemeldet = 0;
    m_dienste.gespeichert = [&gespeichertGemeldet] { ++gespeichertGemeldet; };
    frmFirmenstammdaten* f = oeffnen(1);
    betrieb1Vervollstaendigen();
    feld("txtSteuernummer")->setText(QString());
    tippen("txtSteuernummer", QStringLiteral("1234567"));
    // Two cost centres: the tab comes with its check box.
    reiter()->setCurrentIndex(1);
    el<QCheckBox>(QStringLiteral("chkKostenstellen"))->click();
    EXPECT_TRUE(reiter()->isTabVisible(3));
    reiter()->setCurrentIndex(3);
    tippen("txtKostenstelle", QStringLiteral("5"));
    tippen("txtBezeichnungKostenstelle", QStringLiteral("Lager"));
    tippen("txtKostenstelle", QStringLiteral("12"));
    tippen("txtBezeichnungKostenstelle", QStringLiteral("Verwaltung"));
    m_meldungen->leeren();
    el<QPushButton>(QStringLiteral("cmdOK"))->click();
    // The tax number existed before: the warning after the save.
    EXPECT_EQ(m_meldungen->texte(), QStringList{Firmendaten::kFinanzamtGeaendert});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gespeichertGemeldet, 1) << "the main window is told once, so that it shows the saved name";

    const auto nachher = Firmenzeilen();
    for (const auto& [id, zeile] : vorher)
        if (id != 1) {
            EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
        }
    EXPECT_EQ(GeaenderteSpalten(vorher.at(1), nachher.at(1)),
              (QStringList{"Einstellungen", "Kostenstellen", "Krankenkassen", "Steuernummer", "Telefon"}));
    const Zeile& z = nachher.at(1);
    EXPECT_EQ(z.at("Telefon").toString(), QStringLiteral("0732 123456"));
    EXPECT_EQ(z.at("Steuernummer").toInt(), 1234567);
    EXPECT_EQ(z.at("Kostenstellen").toString(), QStringLiteral("5\tLager#12\tVerwaltung#"));
    EXPECT_EQ(z.at("Krankenkassen").toString(), QStringLiteral("1*11*1234***#1*14*A123*12345*N*#"));
    const QString alt = vorher.at(1).at("Einstellungen").toString(), neu = z.at("Einstellungen").toString();
    for (int i = 0; i < 100; ++i) {
        if (i != 1) {  // cost centres on
            EXPECT_EQ(neu[i], alt[i]) << "Stelle " << i + 1;
        }
    }
    EXPECT_EQ(neu.mid(1, 1), QStringLiteral("1"));
    // Memory is current for the next opening.
    EXPECT_EQ(gSteuernummer[1], 1234567);
    EXPECT_EQ(gKostenstellen[12], QStringLiteral("Verwaltung"));

    // Reopened, every value is back.
    m_f.reset();
    oeffnen(1);
    EXPECT_EQ(feld("txtTelefon")->Text(), QStringLiteral("0732 123456"));
    EXPECT_EQ(feld("txtSteuernummer")->Text(), QStringLiteral("1234567"));
    EXPECT_TRUE(reiter()->isTabVisible(3));
    EXPECT_EQ(kontenImGitter().last(), QStringLiteral("14/A123/N"));
    EXPECT_EQ(el<vb::FlexGrid>(QStringLiteral("fgrKoSt"))->TextMatrix(5, 1), QStringLiteral("Lager"));
}

TEST_F(frmFirmenstammdatenTest, NeuerBetrieb4AbgebrochenStelltAufBetrieb1Zurueck)
{
    const auto vorher = Firmenzeilen();
    int zurueck = 0;
    m_dienste.betriebZurueckgesetzt = [&] { ++zurueck; };
    frmFirmenstammdaten* f = oeffnen(4);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firmenstammdaten Betrieb 4"));
    EXPECT_FALSE(el<QCheckBox>(QStringLiteral("chkGemeinde2"))->isVisible());
    tippen("txtFirmenname", QStringLiteral("Neu"));
    el<QPushButton>(QStringLiteral("cmdAbbruch"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->texte()[0], U("Sie haben einen neuen Betrieb ausgesucht, aber die Firmenstammdaten unvollständig ausgefüllt. "
                                         "Ich stelle daher auf  Betrieb  1 zurück!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(gBetrieb, 1);
    EXPECT_EQ(zurueck, 1);
    const auto nachher = Firmenzeilen();
    EXPECT_EQ(nachher.at(1).at("Betrieb").toInt(), 1);
    for (const auto& [id, zeile] : vorher)
        if (id != 1) {
            EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
        }
}

TEST_F(frmFirmenstammdatenTest, Betrieb3MitNamenZeigtDenLoeschknopf)
{
    gFirmenname[3] = QStringLiteral("Drei");
    frmFirmenstammdaten* f = oeffnen(3);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firmenstammdaten Betrieb 3"));
    EXPECT_FALSE(el<QPushButton>(U("cmdBetriebLöschen"))->isHidden());
    EXPECT_EQ(f->mNeuerBetrieb, 1);
    EXPECT_EQ(el<QPushButton>(U("cmdBetriebLöschen"))->text(), U("Betrieb 3 löschen"));
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkGemeinde2"))->isHidden());
    EXPECT_EQ(f->mGemeindeIndex, 3);
}

TEST_F(frmFirmenstammdatenTest, GesamtbetriebMitDreiGesperrtenReitern)
{
    gKrankenkassenliste = QStringLiteral("1*11*100***#2*11*100***#2*14*7***#");
    frmFirmenstammdaten* f = oeffnen(0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firmenstammdaten Gesamtbetrieb"));
    EXPECT_TRUE(reiter()->isTabEnabled(0));
    EXPECT_FALSE(reiter()->isTabEnabled(1));
    EXPECT_FALSE(reiter()->isTabEnabled(2));
    EXPECT_TRUE(reiter()->isTabEnabled(3));
    EXPECT_TRUE(reiter()->isTabVisible(3));
    EXPECT_FALSE(reiter()->isTabEnabled(4));
    EXPECT_FALSE(feld("txtNummerKrankenkasse")->isEnabled());
    EXPECT_FALSE(el<QGroupBox>(QStringLiteral("fraFinanzamt"))->isEnabled());
    EXPECT_FALSE(el<QGroupBox>(QStringLiteral("fraGemeinde"))->isEnabled());
    EXPECT_FALSE(el<QGroupBox>(QStringLiteral("fraPflichten"))->isEnabled());
    // The accounts of all companies, each pair of fund and account once.
    EXPECT_EQ(kontenImGitter(), (QStringList{QStringLiteral("11/100/"), QStringLiteral("14/7/")}));
}

TEST_F(frmFirmenstammdatenTest, Betrieb1ZweimalAbgebrochenSchliesstBeimZweitenMal)
{
    const auto vorher = Firmenzeilen();
    frmFirmenstammdaten* f = oeffnen(1);
    tippen("txtFirmenname2", QStringLiteral("neu"));
    feld("txtGemeindeName")->setText(QString());  // no municipality: incomplete
    el<QPushButton>(QStringLiteral("cmdAbbruch"))->click();
    ASSERT_EQ(m_meldungen->texte(), QStringList{U("Sie haben die Firmenstammdaten nicht vollständig ausgefüllt!")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->mSchliessenVerhindern);
    // The close box is refused too, without a message.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    // The second cancel closes without saving.
    el<QPushButton>(QStringLiteral("cmdAbbruch"))->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_FALSE(f->isVisible());
    const auto nachher = Firmenzeilen();
    for (const auto& [id, zeile] : vorher)
        EXPECT_TRUE(GeaenderteSpalten(zeile, nachher.at(id)).isEmpty()) << "Zeile " << id;
}

TEST_F(frmFirmenstammdatenTest, SchliessfeldSpeichertEinenVollstaendigenBetriebUndHaeltEinenUnvollstaendigen)
{
    frmFirmenstammdaten* f = oeffnen(1);
    // Incomplete: the save's first failing check is told and the window stays.
    EXPECT_FALSE(f->close());
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Um Daten über Modem oder mit Diskette an die Krankenkasse senden zu können, müssen "
                                                  "die DVR-Nummer und Telefonnummer vorhanden sein.")});
    EXPECT_EQ(fokus(), QStringLiteral("txtTelefon"));
    EXPECT_TRUE(f->isVisible());
    m_meldungen->leeren();
    betrieb1Vervollstaendigen();
    m_meldungen->leeren();
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Firmenzeilen().at(1).at("Telefon").toString(), QStringLiteral("0732 123456"));
}

TEST_F(frmFirmenstammdatenTest, EscapeZweimalUndPfeilNachOben)
{
    frmFirmenstammdaten* f = oeffnen(1);
    // Up in the first field does nothing; in the town it goes back to the postcode.
    feld("txtFirmenname")->Text1()->setFocus();
    taste(Qt::Key_Up);
    EXPECT_EQ(fokus(), QStringLiteral("txtFirmenname"));
    feld("txtOrt")->Text1()->setFocus();
    taste(Qt::Key_Up);
    EXPECT_EQ(fokus(), QStringLiteral("txtPLZ"));
    // Enter moves on as Tab does.
    taste(Qt::Key_Return);
    EXPECT_EQ(fokus(), QStringLiteral("txtOrt"));

    // Escape in the federal state goes to the company name, a second one cancels: the sample
    // company is complete, so the window closes without saving.
    tippen("txtFirmenname2", QStringLiteral("neu"));
    feld("txtBundesland")->Text1()->setFocus();
    taste(Qt::Key_Escape);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(fokus(), QStringLiteral("txtFirmenname"));
    EXPECT_TRUE(f->isVisible());
    taste(Qt::Key_Escape);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_TRUE(f->mAbgebrochen);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Firmenzeilen().at(1).at("Firmenname2").toString(), QString());
}

TEST_F(frmFirmenstammdatenTest, KontoNachNummerUndKontoGefundenUndMitLEntfernt)
{
    gKrankenkassenliste = QStringLiteral("1*11*00123*1*N*#");
    gFinanzamtName[1] = QStringLiteral("Linz");  // a company saved before: the warning comes once
    oeffnen(1);
    EXPECT_EQ(kontenImGitter(), QStringList{QStringLiteral("11/00123/N")});
    auto* ok = el<QPushButton>(QStringLiteral("cmdKrankenkasseOK"));
    EXPECT_FALSE(feld("txtKrankenkasseKontonummer")->isEnabled());
    tippen("txtNummerKrankenkasse", QStringLiteral("20"));  // "Z19": the 0 stands refused
    EXPECT_EQ(feld("txtNummerKrankenkasse")->Text1()->angezeigterText(), QStringLiteral("20"));
    EXPECT_TRUE(feld("txtNummerKrankenkasse")->TasteVerweigert());
    EXPECT_FALSE(feld("txtKrankenkasseKontonummer")->isEnabled());
    feld("txtNummerKrankenkasse")->Text1()->setFocus();
    feld("txtNummerKrankenkasse")->Text1()->selectAll();  // the clerk types over the refused text
    tippen("txtNummerKrankenkasse", QStringLiteral("11"));
    EXPECT_TRUE(feld("txtKrankenkasseKontonummer")->isEnabled());
    tippen("txtKrankenkasseKontonummer", QStringLiteral("1-2"));  // digits and letters only
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("VOR DER ABRECHNUNG zugeordnet werden müssen!")));
    EXPECT_EQ(feld("txtKrankenkasseKontonummer")->Text(), QStringLiteral("12"));
    EXPECT_FALSE(ok->isEnabled());
    tippen("txtKrankenkasseKontonummer", QStringLiteral("3"));
    EXPECT_TRUE(ok->isEnabled());
    // 123 finds 00123: the row is overwritten.
    tippen("txtVorschreibebetrieb", QStringLiteral("j"));
    EXPECT_EQ(feld("txtVorschreibebetrieb")->Text(), QStringLiteral("J"));
    ok->click();
    EXPECT_EQ(kontenImGitter(), QStringList{QStringLiteral("11/123/J")});
    EXPECT_EQ(fokus(), QStringLiteral("txtNummerKrankenkasse"));
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);  // once per opening
    // 00123 does not find 123: a second row.
    kontoHinzufuegen(QStringLiteral("11"), QStringLiteral("00123"), QString(), QStringLiteral("N"));
    EXPECT_EQ(kontenImGitter(), (QStringList{QStringLiteral("11/123/J"), QStringLiteral("11/00123/N")}));
    // "L" removes; an "L" for an account not in the grid changes nothing.
    kontoHinzufuegen(QStringLiteral("11"), QStringLiteral("999"), QString(), QStringLiteral("L"));
    EXPECT_EQ(kontenImGitter().size(), 2);
    kontoHinzufuegen(QStringLiteral("11"), QStringLiteral("123"), QString(), QStringLiteral("L"));
    EXPECT_EQ(kontenImGitter(), QStringList{QStringLiteral("11/00123/N")});
    // Typed with its zeros it is not found (the row appended for it goes again); without them the
    // only account goes and the grid is empty.
    kontoHinzufuegen(QStringLiteral("11"), QStringLiteral("00123"), QString(), QStringLiteral("L"));
    EXPECT_EQ(kontenImGitter(), QStringList{QStringLiteral("11/00123/N")});
    kontoHinzufuegen(QStringLiteral("11"), QStringLiteral("123"), QString(), QStringLiteral("L"));
    EXPECT_TRUE(kontenImGitter().isEmpty());
    // A fund number of 1 to 10 cannot be left.
    tippen("txtNummerKrankenkasse", QStringLiteral("5"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), QStringLiteral("txtNummerKrankenkasse"));
}

TEST_F(frmFirmenstammdatenTest, EinundfuenfzigstesKontoWirdBeimSpeichernAbgelehnt)
{
    QString liste;
    for (int i = 1; i <= 50; ++i)
        liste += QStringLiteral("1*11*%1***#").arg(1000 + i);
    gKrankenkassenliste = liste;
    frmFirmenstammdaten* f = oeffnen(1);
    betrieb1Vervollstaendigen();  // the 51st
    EXPECT_EQ(kontenImGitter().size(), 51);
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(m_meldungen->enthaelt(U("Ein Betrieb kann höchstens 50 Krankenkassen-Konten haben.")));
}

TEST_F(frmFirmenstammdatenTest, Kostenstelle5DurchgetabbtBleibtUnveraendert)
{
    gFirmenEinstellungen[1].replace(1, 1, QStringLiteral("1"));
    gKostenstellen[5] = QStringLiteral("Lager");
    oeffnen(1);
    reiter()->setCurrentIndex(3);
    EXPECT_EQ(fokus(), QStringLiteral("txtKostenstelle"));
    EXPECT_TRUE(hilfetext().startsWith(QStringLiteral("Klicken Sie die Zeile mit der Nummer an")));
    EXPECT_FALSE(feld("txtBezeichnungKostenstelle")->isEnabled());
    tippen("txtKostenstelle", QStringLiteral("5"));
    EXPECT_TRUE(feld("txtBezeichnungKostenstelle")->isEnabled());
    EXPECT_EQ(feld("txtBezeichnungKostenstelle")->Text(), QString());  // a number alone takes no name over
    EXPECT_EQ(el<vb::FlexGrid>(QStringLiteral("fgrKoSt"))->TopRow(), 5);
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), QStringLiteral("txtBezeichnungKostenstelle"));
    taste(Qt::Key_Tab);
    // Through the steering field back to an empty number.
    EXPECT_EQ(fokus(), QStringLiteral("txtKostenstelle"));
    EXPECT_EQ(feld("txtKostenstelle")->Text(), QString());
    EXPECT_FALSE(feld("txtBezeichnungKostenstelle")->isEnabled());
    EXPECT_EQ(el<vb::FlexGrid>(QStringLiteral("fgrKoSt"))->TextMatrix(5, 1), QStringLiteral("Lager"));
}

TEST_F(frmFirmenstammdatenTest, KostenstellenlisteGedrucktMitUngespeichertenNamen)
{
    druck::Seitenformat format;
    format.randLinks = format.randOben = format.randRechts = format.randUnten = 4;
    format.papierformat = 9;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Listendrucker"), format);
    gDruckername = QStringLiteral("Listendrucker");
    frmDrucke::NachlaufSetzen(0);
    const QString pdf = aussen(QStringLiteral("Kostenstellen.pdf"));
    frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
    gFirmenEinstellungen[1].replace(1, 1, QStringLiteral("1"));
    oeffnen(1);
    reiter()->setCurrentIndex(3);
    // Nothing named: nothing printed, nothing shown.
    el<QPushButton>(QStringLiteral("cmdDrucken"))->click();
    EXPECT_FALSE(QFile::exists(pdf));
    tippen("txtKostenstelle", QStringLiteral("7"));
    tippen("txtBezeichnungKostenstelle", QStringLiteral("X"));  // one character: printed, not stored
    tippen("txtKostenstelle", QStringLiteral("30"));
    tippen("txtBezeichnungKostenstelle", QStringLiteral("Werkstatt"));
    el<QPushButton>(QStringLiteral("cmdDrucken"))->click();
    frmDrucke::EinrichtungSetzen({});
    frmDrucke::NachlaufSetzen(1);
    druck::Druckgeraete::TestgeraeteAbmelden();
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(frmDrucke::LetzterAuftrag().seiten.size(), 1u);
    const druck::Seite& seite = frmDrucke::LetzterAuftrag().seiten[0];
    EXPECT_NE(seite.textSuchen(QStringLiteral("Kostenstellen, Stand 15.03.2010")), nullptr);
    EXPECT_NE(seite.textSuchen(QStringLiteral("Werkstatt")), nullptr);
    EXPECT_NE(seite.textSuchen(QStringLiteral("30")), nullptr);
    EXPECT_EQ(frmDrucke::LetzteNichtGedruckte(), 0);
    // The status window had the focus; the grid gets it back with the window.
    EXPECT_EQ(m_f->focusWidget(), el<vb::FlexGrid>(QStringLiteral("fgrKoSt")));
}

TEST_F(frmFirmenstammdatenTest, Reiter2LaesstHinweis21StehenUndFelderFiltern)
{
    oeffnen(1);
    reiter()->setCurrentIndex(2);
    EXPECT_EQ(fokus(), QStringLiteral("txtGrenzsatzAngestellte"));
    EXPECT_EQ(m_f->mHinweis, FirmenstammdatenRegeln::Hinweis(21));
    EXPECT_TRUE(hilfetext().startsWith(QStringLiteral("Haben Sie weder Gewerkschaftsbeiträge"))) << hilfetext().toStdString();
    EXPECT_EQ(m_f->HilfeThema(), 9);

    // "B250": at most 250. "251" stands as typed, is named at once and stays refused and marked when
    // the field is left (dropping the digit would leave 25); a third decimal stands refused too.
    reiter()->setCurrentIndex(1);
    feld("txtTeilerMehrarbeit")->setText(QString());
    tippen("txtTeilerMehrarbeit", QStringLiteral("251"));
    EXPECT_EQ(feld("txtTeilerMehrarbeit")->Text1()->angezeigterText(), QStringLiteral("251"));
    EXPECT_TRUE(hilfetext().contains(QStringLiteral("höchstens 250,99"))) << hilfetext().toStdString();
    taste(Qt::Key_Tab);
    EXPECT_NE(fokus(), QStringLiteral("txtTeilerMehrarbeit")) << "the field does not keep the focus";
    EXPECT_EQ(feld("txtTeilerMehrarbeit")->Text1()->angezeigterText(), QStringLiteral("251"));
    EXPECT_TRUE(feld("txtTeilerMehrarbeit")->TasteVerweigert());
    EXPECT_TRUE(OrvTextBox::Markiert(feld("txtTeilerMehrarbeit")));
    feld("txtTeilerMehrarbeit")->Text1()->setFocus();
    feld("txtTeilerMehrarbeit")->Text1()->selectAll();
    tippen("txtTeilerMehrarbeit", QStringLiteral("25,505"));
    EXPECT_EQ(feld("txtTeilerMehrarbeit")->Text1()->angezeigterText(), QStringLiteral("25,505"));
    EXPECT_TRUE(feld("txtTeilerMehrarbeit")->TasteVerweigert());
    // "Z4": a print count above 4 stands refused.
    feld("txtAbrechnungen")->Text1()->setFocus();
    feld("txtAbrechnungen")->Text1()->selectAll();  // the clerk types over the refused text
    tippen("txtAbrechnungen", QStringLiteral("5"));
    EXPECT_EQ(feld("txtAbrechnungen")->Text1()->angezeigterText(), QStringLiteral("5"));
    EXPECT_TRUE(feld("txtAbrechnungen")->TasteVerweigert());
    feld("txtAbrechnungen")->Text1()->setFocus();
    feld("txtAbrechnungen")->Text1()->selectAll();  // the clerk types over the refused text
    tippen("txtAbrechnungen", QStringLiteral("3"));
    EXPECT_EQ(feld("txtAbrechnungen")->Text1()->angezeigterText(), QStringLiteral("3"));
    // The special variant shows three digits after leaving.
    tippen("txtSonderversion", QStringLiteral("7"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(feld("txtSonderversion")->Text(), QStringLiteral("007"));
}

// The save names a field that does not take its text in a message box; after it the field's page
// is in front with the focus in it, and nothing is stored.
TEST_F(frmFirmenstammdatenTest, SpeichernZeigtAufDenVerweigerndenBetragUndSeinGrundBleibt)
{
    oeffnen(1);
    reiter()->setCurrentIndex(2);
    tippen("txtBRU", QStringLiteral("1000"));
    ASSERT_TRUE(feld("txtBRU")->TasteVerweigert());
    reiter()->setCurrentIndex(0);
    m_meldungen->leeren();
    el<QPushButton>(QStringLiteral("cmdOK"))->click();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(m_meldungen->texte().isEmpty());
    EXPECT_TRUE(m_meldungen->texte().first().contains(QStringLiteral("höchstens 999,99"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(reiter()->currentIndex(), 2);
    EXPECT_EQ(fokus(), QStringLiteral("txtBRU"));
    EXPECT_EQ(feld("txtBRU")->Text1()->angezeigterText(), QStringLiteral("1000"));
    EXPECT_TRUE(m_f->isVisible());
}

// A number the company window's field refuses changes nothing it decides: the fields and buttons it
// opens or closes, the name it shows, stay as the taken text left them; the refused text stands.
struct Aenderungsfall {
    const char* name;
    int reiter;
    const char* feld;
    const char* anfang;    // typed first and taken
    const char* weiter;    // typed on: the field refuses the text then
    std::vector<const char*> beobachtet;
};
void PrintTo(const Aenderungsfall& f, std::ostream* os) { *os << f.name; }

class FirmenfensterVerweigert : public frmFirmenstammdatenTest, public ::testing::WithParamInterface<Aenderungsfall> {
protected:
    // Enabled state and shown text of each watched control.
    QStringList zustand(const std::vector<const char*>& namen) const
    {
        QStringList r;
        for (const char* name : namen) {
            QWidget* w = el<QWidget>(U(name));
            if (!w)
                continue;
            QString text;
            if (auto* f = qobject_cast<OrvTextBox*>(w))
                text = f->Text1()->angezeigterText();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            r << U(name) + (w->isEnabled() ? U(" an ") : U(" aus ")) + text;
        }
        return r;
    }
};

TEST_P(FirmenfensterVerweigert, DieAnderenFelderBleibenWieSieWaren)
{
    const Aenderungsfall& f = GetParam();
    gFirmenEinstellungen[1].replace(1, 1, QStringLiteral("1"));  // the cost-centre tab shown
    oeffnen(1);
    reiter()->setCurrentIndex(f.reiter);
    QApplication::processEvents();
    OrvTextBox* t = feld(f.feld);
    t->Text1()->setFocus();
    t->Text1()->selectAll();
    QTest::keyClick(t->Text1(), Qt::Key_Backspace);
    QTest::keyClicks(t->Text1(), U(f.anfang));
    QApplication::processEvents();
    ASSERT_FALSE(t->TasteVerweigert());
    const QStringList vorher = zustand(f.beobachtet);
    QTest::keyClicks(t->Text1(), U(f.weiter));
    QApplication::processEvents();
    ASSERT_TRUE(t->TasteVerweigert());
    EXPECT_EQ(t->Text1()->angezeigterText(), U(f.anfang) + U(f.weiter));
    EXPECT_EQ(zustand(f.beobachtet), vorher);
}

const Aenderungsfall kAenderungen[] = {
    {"Krankenkasse144", 0, "txtNummerKrankenkasse", "14", "4",
     {"txtKrankenkasseKontonummer", "txtMVLeitzahl", "txtVorschreibebetrieb", "cmdKrankenkasseOK"}},
    {"Kostenstelle12345", 3, "txtKostenstelle", "1234", "5", {"txtBezeichnungKostenstelle"}},
    {"NeugruendungMonat13", 4, "txtBetriebsneugründungVonMonat", "1", "3",
     {"txtBetriebsneugründungVonJahr", "txtBetriebsneugründungBisMonat", "txtBetriebsneugründungBisJahr"}},
};
INSTANTIATE_TEST_SUITE_P(Faelle, FirmenfensterVerweigert, ::testing::ValuesIn(kAenderungen),
                         [](const auto& i) { return std::string(i.param.name); });

// The state's name shows nothing while its number refuses its text.
TEST_F(frmFirmenstammdatenTest, DerNameDesBundeslandesZeigtNichtsZuEinerVerweigertenNummer)
{
    oeffnen(1);
    OrvTextBox* land = feld("txtBundesland");
    land->Text1()->setFocus();
    land->Text1()->selectAll();
    QTest::keyClicks(land->Text1(), QStringLiteral("45"));
    QApplication::processEvents();
    ASSERT_TRUE(land->TasteVerweigert());
    EXPECT_EQ(el<QLabel>(QStringLiteral("lblBundesland"))->text(), QString());
    QTest::keyClick(land->Text1(), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_FALSE(el<QLabel>(QStringLiteral("lblBundesland"))->text().isEmpty());
}

TEST_F(frmFirmenstammdatenTest, ZweiteGemeindeUndNeugruendungUndFelderBeimVerlassen)
{
    gGemeindeName[21] = QStringLiteral("Zweite");
    gGemeindeKontonummerUBahn[1] = QStringLiteral("U1");
    gNeugruendungVonMonat = 1;
    gNeugruendungVonJahr = 2009;
    gNeugruendungBisMonat = 12;
    gNeugruendungBisJahr = 2009;
    frmFirmenstammdaten* f = oeffnen(1);
    // A stored period is shown, with its fields open, and counts as unchanged.
    EXPECT_EQ(feld(U("txtBetriebsneugründungVonJahr").toUtf8().constData())->Text(), QStringLiteral("2009"));
    EXPECT_TRUE(feld(U("txtBetriebsneugründungBisMonat").toUtf8().constData())->isEnabled());
    EXPECT_FALSE(f->mNeugruendungGeaendert);
    el<QCheckBox>(QStringLiteral("chkGemeinde2"))->click();
    EXPECT_EQ(feld("txtGemeindeName")->Text(), QStringLiteral("Zweite"));
    EXPECT_FALSE(feld("txtGemeindeKontonummerUBahn")->isEnabled());
    EXPECT_TRUE(f->mGemeinde2Geaendert);
    el<QCheckBox>(QStringLiteral("chkGemeinde2"))->click();
    EXPECT_EQ(feld("txtGemeindeKontonummerUBahn")->Text(), QStringLiteral("U1"));
    EXPECT_TRUE(feld("txtGemeindeKontonummerUBahn")->isEnabled());

    // A town without postcode is refused.
    tippen("txtGemeindeOrt", QStringLiteral("Linz"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Bitte beginnen Sie mit der Postleitzahl!")});
    EXPECT_EQ(fokus(), QStringLiteral("txtGemeindeOrt"));
    EXPECT_EQ(feld("txtGemeindeOrt")->Text1()->angezeigterText(), QString());

    // DVR 123 is padded; the federal state is proposed from the postcode.
    feld("txtDVRNummer")->setText(QStringLiteral("123"));
    feld("txtDVRNummer")->Text1()->setFocus();
    taste(Qt::Key_Tab);
    EXPECT_EQ(feld("txtDVRNummer")->Text(), QStringLiteral("0000123"));
    feld("txtPLZ")->setText(QStringLiteral("5020"));
    feld("txtBundesland")->setText(QString());
    feld("txtBundesland")->Text1()->setFocus();
    EXPECT_EQ(feld("txtBundesland")->Text(), QStringLiteral("4"));

    // The new-foundation period: the month opens the other fields; from-year 2009 admits 2009 and 2010 only.
    reiter()->setCurrentIndex(4);
    EXPECT_EQ(fokus(), U("txtBetriebsneugründungVonMonat"));
    // Emptying the month and leaving it empties and closes the other three.
    feld(U("txtBetriebsneugründungVonMonat").toUtf8().constData())->setText(QString());
    taste(Qt::Key_Tab);
    EXPECT_EQ(feld(U("txtBetriebsneugründungVonJahr").toUtf8().constData())->Text(), QString());
    EXPECT_FALSE(feld(U("txtBetriebsneugründungBisJahr").toUtf8().constData())->isEnabled());
    feld(U("txtBetriebsneugründungVonMonat").toUtf8().constData())->Text1()->setFocus();
    tippen(U("txtBetriebsneugründungVonMonat").toUtf8().constData(), QStringLiteral("3"));
    EXPECT_TRUE(f->mNeugruendungGeaendert);
    EXPECT_TRUE(feld(U("txtBetriebsneugründungBisJahr").toUtf8().constData())->isEnabled());
    tippen(U("txtBetriebsneugründungVonJahr").toUtf8().constData(), QStringLiteral("2009"));
    tippen(U("txtBetriebsneugründungBisJahr").toUtf8().constData(), QStringLiteral("2011"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokus(), U("txtBetriebsneugründungBisJahr"));
    feld(U("txtBetriebsneugründungBisJahr").toUtf8().constData())->Text1()->setFocus();
    feld(U("txtBetriebsneugründungBisJahr").toUtf8().constData())->Text1()->selectAll();  // the clerk types over the refused text
    tippen(U("txtBetriebsneugründungBisJahr").toUtf8().constData(), QStringLiteral("2010"));
    taste(Qt::Key_Tab);
    EXPECT_NE(fokus(), U("txtBetriebsneugründungBisJahr"));
}

// The box "2.Gemeinde in Betrieb 1" shows the other municipality in the same fields: while the
// code the clerk typed stands refused, on and off leave it as typed (before, the stored code came
// back as "00007", taken), the box goes back and names the field. Mended, the box switches.
TEST_F(frmFirmenstammdatenTest, ZweiteGemeindeLaesstEineVerweigerteKennzifferStehen)
{
    frmFirmenstammdaten* f = oeffnen(1);
    OrvTextBox* kennziffer = feld("txtGemeindekennziffer");
    auto* zweite = el<QCheckBox>(QStringLiteral("chkGemeinde2"));
    const auto klicken = [zweite] {
        QTest::mouseClick(zweite, Qt::LeftButton, {}, QPoint(std::min(8, zweite->width() / 2), zweite->height() / 2));
        QApplication::processEvents();
    };
    const auto tippenIn = [](OrvTextBox* t, const QString& text) {
        t->Text1()->setFocus();
        t->Text1()->selectAll();
        QTest::keyClicks(t->Text1(), text);
        QApplication::processEvents();
    };
    tippenIn(kennziffer, QStringLiteral("7O101"));
    ASSERT_TRUE(kennziffer->TasteVerweigert());
    for (const char* schritt : {"ein", "aus"}) {
        SCOPED_TRACE(schritt);
        klicken();
        EXPECT_FALSE(zweite->isChecked());
        EXPECT_EQ(f->mGemeindeIndex, 1);
        EXPECT_EQ(kennziffer->Text1()->angezeigterText(), QStringLiteral("7O101"));
        EXPECT_TRUE(kennziffer->TasteVerweigert());
        ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Das Feld 'Gemeindekennziffer' nimmt \"7O101\" nicht an")))
            << m_meldungen->meldungen()[0].text.toStdString();
        m_meldungen->leeren();
    }
    tippenIn(kennziffer, QStringLiteral("90101"));
    ASSERT_FALSE(kennziffer->TasteVerweigert());
    klicken();
    EXPECT_TRUE(zweite->isChecked());
    EXPECT_EQ(f->mGemeindeIndex, 21);
}

} // namespace

namespace {

TEST_F(frmFirmenstammdatenTest, ArbeitsstaettenNachPostleitzahlMitTooltipUndGespeicherterSchluessel)
{
    int wien = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM \"Arbeitsstaetten\""));
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"PLZ\", \"Ort\") VALUES "
                                     "('Hauptplatz', '1', '4020', 'Linz'), ('Ring', '12', '1010', 'Wien')"));
        wien = db.wert(QStringLiteral("SELECT \"ID\" FROM \"Arbeitsstaetten\" WHERE \"Ort\" = 'Wien'")).toInt();
    }
    gFirmaArbeitsstaette[1] = wien;
    oeffnen(1);
    auto* com = el<QComboBox>(U("comArbeitsstätte"));
    ASSERT_EQ(com->count(), 2);
    EXPECT_EQ(com->itemText(0), QStringLiteral("1010 Wien"));
    EXPECT_EQ(com->itemText(1), QStringLiteral("4020 Linz"));
    EXPECT_EQ(com->currentIndex(), 0);
    EXPECT_EQ(com->toolTip(), QStringLiteral("1010 Wien Ring 12"));
    EXPECT_EQ(m_f->mArbeitsstaetten.count(QStringLiteral("ID") + QString::number(wien)), 1u);
    m_f.reset();

    // A stored key without a workplace: no entry chosen, and the save keeps the key.
    gFirmaArbeitsstaette[1] = 99;
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"ID_Arbeitsstaette\" = 99 WHERE \"ID\" = 1"));
    }
    frmFirmenstammdaten* f = oeffnen(1);
    EXPECT_EQ(el<QComboBox>(U("comArbeitsstätte"))->currentIndex(), -1);
    betrieb1Vervollstaendigen();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Firmenzeilen().at(1).at("ID_Arbeitsstaette").toInt(), 99);
    // Messages on the way: adding an insurer account reminds of assigning the employees.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Sie sind im Begriffe, eine Krankenkasse zu ergänzen oder die Kontonummer zu ändern.")));
}

} // namespace

namespace {

TEST_F(frmFirmenstammdatenTest, VerborgenGeladenUndEntladenSpeichertNachDenPruefungen)
{
    // As a caller that only takes the window's data does: loaded without being shown, unloaded.
    gBetrieb = 1;
    auto f = std::make_unique<frmFirmenstammdaten>(m_dienste);
    EXPECT_FALSE(f->close());  // the sample company lacks its telephone
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    f->mAbgebrochen = true;
    f.reset();
    m_meldungen->leeren();
    gFirmaTelefon[1] = QStringLiteral("01 234");
    f = std::make_unique<frmFirmenstammdaten>(m_dienste);
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(Firmenzeilen().at(1).at("Telefon").toString(), QStringLiteral("01 234"));
}

TEST_F(frmFirmenstammdatenTest, F4SchliesstWieDasSchliessfeld)
{
    frmFirmenstammdaten* f = oeffnen(1);
    tippen("txtTelefon", QStringLiteral("01 234"));
    taste(Qt::Key_F4);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->mGespeichert);
    EXPECT_EQ(Firmenzeilen().at(1).at("Telefon").toString(), QStringLiteral("01 234"));
}

// The special version typed on "Sonstiges" is the firm's: the first Esc goes back to "Dienstgeber"
// with it standing, padded to three digits as leaving pads it; F4, which closes as the close box
// does, stores it at positions 70 to 72 of the firm's options, in memory too, and the next opening
// shows it.
TEST_F(frmFirmenstammdatenTest, SonderversionBleibtNachEscUndWirdBeimSchliessenGespeichert)
{
    const QString sonderversion = gSonderversion[1];
    const auto zurueck = qScopeGuard([sonderversion] { gSonderversion[1] = sonderversion; });
    frmFirmenstammdaten* f = oeffnen(1);
    betrieb1Vervollstaendigen();
    reiter()->setCurrentIndex(1);
    QApplication::processEvents();
    tippen("txtSonderversion", QStringLiteral("7"));
    EXPECT_EQ(feld("txtSonderversion")->Text1()->angezeigterText(), QStringLiteral("7"));
    taste(Qt::Key_Escape);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(fokus(), QStringLiteral("txtFirmenname"));
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(feld("txtSonderversion")->Text(), QStringLiteral("007"));
    m_meldungen->leeren();
    taste(Qt::Key_F4);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->mGespeichert);
    EXPECT_EQ(Firmenzeilen().at(1).at("Einstellungen").toString().mid(69, 3), QStringLiteral("007"));
    EXPECT_EQ(gSonderversion[1], QStringLiteral("007"));
    m_f.reset();
    oeffnen(1);
    EXPECT_EQ(feld("txtSonderversion")->Text(), QStringLiteral("007"));
}

} // namespace

namespace {

// The BRU proposal of company 1, as stored.
double gespeicherteBRU() { return Firmenzeilen().at(1).at("BRU").toDouble(); }

// Texts the BRU proposal ("B999", six places) never takes: above its limit, a dot after the comma
// (the key is refused and held, so the field shows what it took of the typing).
struct NieGenommen {
    const char* getippt;
    const char* steht;
};
const NieGenommen kBRUNieGenommen[] = {{"1000", "1000"}, {"1,9.5", "1,9.5"}};

} // namespace

// Every way out of the window works whatever the BRU proposal holds: "&abbrechen" clicked or by its
// access key and a second Esc close without saving; the first Esc goes back to the company name,
// the refused text standing; the close box asks, and closes without saving on "Ja" or stays with
// the focus at the field on "Nein", naming it. The refused amount is never stored.
TEST_F(frmFirmenstammdatenTest, JederAbbruchVerwirftEinenVerweigertenBetrag)
{
    struct Weg {
        const char* name;
        std::function<void(frmFirmenstammdaten*)> gehen;
        bool schliesst;
        int fragen;  // questions the way asks
        const char* fokus = "txtBRU";  // where the focus stands when the window stays
    };
    const Weg wege[] = {
        {"abbrechen geklickt", [this](frmFirmenstammdaten*) { QTest::mouseClick(el<QPushButton>(QStringLiteral("cmdAbbruch")), Qt::LeftButton); }, true, 0},
        {"Alt+A", [this](frmFirmenstammdaten*) { taste(Qt::Key_A, Qt::AltModifier); }, true, 0},
        {"Esc", [this](frmFirmenstammdaten*) { taste(Qt::Key_Escape); }, false, 0, "txtFirmenname"},
        {"Esc, Esc",
         [this](frmFirmenstammdaten*) {
             taste(Qt::Key_Escape);
             taste(Qt::Key_Escape);
         },
         true, 0},
        {"Schliessfeld, Ja", [this](frmFirmenstammdaten* f) { m_meldungen->antworte(vb::vbYes); f->close(); }, true, 1},
        // "Nein" keeps the window with the focus at the field; the question named it, no second box.
        {"Schliessfeld, Nein", [this](frmFirmenstammdaten* f) { m_meldungen->antworte(vb::vbNo); f->close(); }, false, 1},
    };
    const double vorher = gespeicherteBRU();
    for (const NieGenommen& fall : kBRUNieGenommen) {
        const char* text = fall.getippt;
        for (const Weg& w : wege) {
            SCOPED_TRACE(std::string(text) + " / " + w.name);
            frmFirmenstammdaten* f = oeffnen(1);
            reiter()->setCurrentIndex(2);
            tippen("txtBRU", QString::fromUtf8(text));
            ASSERT_TRUE(feld("txtBRU")->TasteVerweigert()) << "the field refuses";
            ASSERT_TRUE(OrvTextBox::Markiert(feld("txtBRU")));
            ASSERT_EQ(fokus(), QStringLiteral("txtBRU"));
            m_meldungen->leeren();
            w.gehen(f);
            QApplication::processEvents();
            EXPECT_EQ(f->isVisible(), !w.schliesst);
            EXPECT_EQ(m_meldungen->meldungen().size(), size_t(w.fragen)) << m_meldungen->texte().join(u'|').toStdString();
            if (w.fragen) {
                EXPECT_TRUE(m_meldungen->texte().value(0).contains(QStringLiteral("'Betrag'"))) << m_meldungen->texte().value(0).toStdString();
            }
            if (!w.schliesst) {
                EXPECT_EQ(fokus(), QString::fromUtf8(w.fokus));
                EXPECT_EQ(feld("txtBRU")->Text1()->angezeigterText(), QString::fromUtf8(fall.steht));
            }
            EXPECT_EQ(gespeicherteBRU(), vorher);
            m_meldungen->leeren();
            m_f->mAbgebrochen = true;
            m_f.reset();
        }
    }
}

// A new firm typed on several pages with "für Arbeiter" refused: one Esc from the refused field
// goes back to "Dienstgeber" as from any field, and every page keeps what was typed, the refused
// text marked; the second Esc is the window's cancel.
TEST_F(frmFirmenstammdatenTest, NeuerBetriebBehaeltSeineSeitenNachEscAusEinemVerweigertenFeld)
{
    frmFirmenstammdaten* f = oeffnen(4);
    tippen("txtFirmenname", QStringLiteral("Neu GmbH"));
    tippen("txtTelefon", QStringLiteral("0732 654321"));
    reiter()->setCurrentIndex(2);
    QApplication::processEvents();
    tippen("txtGrenzsatzArbeiter", QStringLiteral("3O0"));
    ASSERT_TRUE(feld("txtGrenzsatzArbeiter")->TasteVerweigert());
    m_meldungen->leeren();

    taste(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->mAbgebrochen);
    EXPECT_EQ(reiter()->currentIndex(), 0);
    EXPECT_EQ(fokus(), QStringLiteral("txtFirmenname"));
    EXPECT_EQ(feld("txtFirmenname")->Text1()->angezeigterText(), QStringLiteral("Neu GmbH"));
    EXPECT_EQ(feld("txtTelefon")->Text1()->angezeigterText(), QStringLiteral("0732 654321"));
    EXPECT_EQ(feld("txtGrenzsatzArbeiter")->Text1()->angezeigterText(), QStringLiteral("3O0"));
    EXPECT_TRUE(OrvTextBox::Markiert(feld("txtGrenzsatzArbeiter")));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();

    taste(Qt::Key_Escape);
    EXPECT_TRUE(f->mAbgebrochen);
    EXPECT_FALSE(f->isVisible());
    m_meldungen->leeren();
}

// Inside the main window, another window brought to the front while the BRU proposal is refused
// gets the keyboard: "4" typed there stays there, the proposal keeps its text, and "&Speichern"
// still points at it and stores nothing.
TEST_F(frmFirmenstammdatenTest, EinAnderesFensterBekommtDieTastatur)
{
    const double vorher = gespeicherteBRU();
    for (const NieGenommen& fall : kBRUNieGenommen) {
        const char* text = fall.getippt;
        SCOPED_TRACE(text);
        gBetrieb = 1;
        auto haupt = std::make_unique<QMainWindow>();
        auto* bereich = new QMdiArea(haupt.get());
        haupt->setCentralWidget(bereich);
        haupt->resize(1300, 900);
        m_f = std::make_unique<frmFirmenstammdaten>(m_dienste);
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        QMdiSubWindow* rahmen = bereich->addSubWindow(m_f.get());
        rahmen->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* anderes = new QLineEdit;
        anderes->setObjectName(QStringLiteral("txtZunameDNNr"));
        bereich->addSubWindow(anderes)->setGeometry(1000, 0, 250, 80);
        haupt->show();
        QApplication::setActiveWindow(haupt.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        rahmen->setGeometry(0, 0, 990, 880);
        bereich->setActiveSubWindow(rahmen);
        QApplication::processEvents();
        reiter()->setCurrentIndex(2);
        tippen("txtBRU", QString::fromUtf8(text));
        ASSERT_TRUE(feld("txtBRU")->TasteVerweigert());
        ASSERT_EQ(fokus(), QStringLiteral("txtBRU"));
        bereich->setActiveSubWindow(bereich->subWindowList().last());
        anderes->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), anderes);
        QTest::keyClicks(anderes, QStringLiteral("4"));
        EXPECT_EQ(anderes->text(), QStringLiteral("4"));
        EXPECT_EQ(feld("txtBRU")->Text1()->angezeigterText(), QString::fromUtf8(fall.steht));
        bereich->setActiveSubWindow(rahmen);
        QApplication::processEvents();
        m_meldungen->leeren();
        el<QPushButton>(QStringLiteral("cmdOK"))->click();
        QApplication::processEvents();
        EXPECT_EQ(fokus(), QStringLiteral("txtBRU"));
        EXPECT_EQ(gespeicherteBRU(), vorher);
        m_meldungen->leeren();
        m_f->mAbgebrochen = true;
        m_f.reset();
        haupt.reset();
    }
}
