// The employee window, used through its controls as a user would: list and choice, F5, the keys,
// locking and clearing, the name block with the insurance number, the employment kind, entry, exit
// and provision, and the pay basis.
#include "OrvTest.h"
#include "ModalerKasten.h"
#include "Sperrbeobachter.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Testdatenbanken.h"
#include "Formulare/Feldwert.h"
#include "Formulare/basNET.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/StammdatenArten.h"
#include "masterdata/Fenster/frmStammdaten.h"
#include "help/Programmbeschreibung.h"
#include "masterdata/StammdatenSchreiben.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/StammdatenOptionen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"
#include "platform/Datum.h"

#include <QApplication>
#include <QScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include "Titelleiste.h"
#include "Feldmenue.h"
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTextCursor>

#include <functional>
#include <map>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kFalscheLaenge = QStringLiteral("Bitte geben Sie die Versicherungsnummer sechs- bzw. zehnstellig ein!");
const QString kDoppelt = U("Dienstnehmer unter derselben Versicherungsnummer bereits gespeichert.");

class frmStammdatenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        Fensterverwaltung::Zuruecksetzen();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsmonat = 3;
        gMaxDNNummer = 9899;
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        musterKopieren(5);
        laden();
    }
    // A sample employee copied to an ordinary number (the samples are never listed).
    static void musterKopieren(int nummer)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("CREATE TEMP TABLE k AS SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 9901"));
        db.ausfuehren(QStringLiteral("UPDATE k SET \"DNNummer\" = ?, \"ID\" = NULL"), {nummer});
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" SELECT * FROM k"));
        db.ausfuehren(QStringLiteral("DROP TABLE k"));
    }
    void TearDown() override
    {
        m_f.reset();
        Fensterverwaltung::Zuruecksetzen();
        OrvTest::TearDown();
    }
    void laden()
    {
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        basStammdaten::StammdatenEinlesen(db);
        basLohnarten::LohnartenLaden(db);
    }
    void arbeitsstaetteAnlegen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\", \"Straße\") VALUES (?, ?, ?)"),
                      {QStringLiteral("3100"), U("St. Pölten"), QStringLiteral("Hauptplatz")});
    }
    frmStammdaten* oeffnen()
    {
        arbeitsstaetteAnlegen();
        m_f = std::make_unique<frmStammdaten>();
        QString meldung;
        EXPECT_TRUE(m_f->VorFormLoad(meldung));
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        QApplication::processEvents();
        m_f->txtDNNummer->setFocus();
        QApplication::processEvents();
        return m_f.get();
    }
    static void warten() { QApplication::processEvents(); QApplication::processEvents(); }
    void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key(key), mod);
        warten();
    }
    void tippen(OrvTextBox* feld, const QString& text)
    {
        feld->setFocus();
        warten();
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), text);
        warten();
    }
    // The clerk moves into the control by the keyboard: the window's entry rules run. Back into the
    // number field while an employee is shown he goes as he does, by a click: it starts anew.
    void gehe(QWidget* w)
    {
        if (m_f && w == m_f->txtDNNummer && m_f->Bearbeitungsmodus != 0) {
            QTest::mouseClick(m_f->txtDNNummer->Text1(), Qt::LeftButton);
            warten();
            return;
        }
        w->setFocus(Qt::TabFocusReason);
        warten();
    }
    bool fokusIn(const QWidget* w) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    std::vector<int> liste() const
    {
        std::vector<int> n;
        for (int r = 1; r < m_f->fgrDN->Rows(); ++r)
            n.push_back(m_f->fgrDN->RowData(r).toInt());
        return n;
    }
    // A new employee under the first free number.
    void neuerDienstnehmer()
    {
        gehe(m_f->txtDNNummer);
        taste(Qt::Key_F5);
    }
    std::unique_ptr<frmStammdaten> m_f;
};

TEST_F(frmStammdatenTest, OhneArbeitsstaetteOeffnetEsNicht)
{
    frmStammdaten f;
    QString meldung;
    EXPECT_FALSE(f.VorFormLoad(meldung));
    EXPECT_EQ(meldung, U("Bevor Sie Dienstnehmerstammdaten erfassen können müssen Sie unter 'Neubeginn' - 'Arbeitsstätten' mindestens "
                         "eine Arbeitsstätte erfasst haben."));
    arbeitsstaetteAnlegen();
    EXPECT_TRUE(f.VorFormLoad(meldung));
    ASSERT_EQ(f.comArbeitsstaette->count(), 1);
    EXPECT_EQ(f.comArbeitsstaette->itemText(0), U("3100 St. Pölten"));
    EXPECT_EQ(f.mArbeitsstaetten.size(), 1);
}

TEST_F(frmStammdatenTest, OeffnetGesperrtMitDerListe)
{
    frmStammdaten* f = oeffnen();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dienstnehmer-Stammdaten"));
    EXPECT_EQ(f->tabStammdaten->count(), 11);
    const char* reiter[] = {"S&V", "S&teuern", "&Diverses", "&Einbeh./Lohnarten", "S&Z", "&Lehrling", "Meldungen &KrK.",
                            "&Notizen", "&Beschäftigungsart", "Dienstne&hmer", "Druck"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(f->tabStammdaten->tabText(i), U(reiter[i]));
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 9);
    EXPECT_TRUE(f->tabStammdaten->isTabVisible(9));
    EXPECT_FALSE(f->tabStammdaten->isTabVisible(8));
    for (int i = 0; i <= 8; ++i)
        EXPECT_FALSE(f->tabStammdaten->isTabEnabled(i)) << i;
    EXPECT_TRUE(f->tabStammdaten->isTabEnabled(10));
    EXPECT_TRUE(f->txtDNNummer->isEnabled());
    EXPECT_TRUE(f->txtZuname->isEnabled());
    EXPECT_TRUE(f->txtLandeskennzeichen->isEnabled());
    for (OrvTextBox* t : {f->txtVorname, f->txtVersicherungsnummer, f->txtBetrieb, f->txtBeschaeftigungsart, f->txtPLZ, f->txtOrt, f->txtStaat})
        EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_EQ(f->txtTextEinbehalte[0]->Text(), QStringLiteral("Akonto"));
    EXPECT_EQ(f->txtTextEinbehalte[1]->Text(), QStringLiteral("Exekution"));
    EXPECT_EQ(liste(), (std::vector<int>{5})) << "die Muster erscheinen nicht";
    EXPECT_EQ(f->chkZeigen[2]->text(), QStringLiteral("nur aktuellen Betrieb 1"));
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Dienstnehmernummer")));
    EXPECT_EQ(f->EreignisseAktiv, 1);
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
}

TEST_F(frmStammdatenTest, MusterF6UndF11AendernDieListe)
{
    frmStammdaten* f = oeffnen();
    f->chkZeigen[1]->setChecked(true);
    warten();
    ASSERT_GT(liste().size(), 2u);
    EXPECT_EQ(liste().front(), 5);
    EXPECT_GE(liste().back(), 9900);
    f->chkZeigen[1]->setChecked(false);
    warten();
    EXPECT_EQ(liste(), (std::vector<int>{5}));
    EXPECT_TRUE(fokusIn(f->txtDNNummer));
    for (int i = 1; i <= 3; ++i) {
        taste(Qt::Key_F6);
        EXPECT_EQ(f->AusgeschiedeneAnzeigen, i % 3);
    }
    taste(Qt::Key_F11);
    EXPECT_EQ(f->AlleEintritteAnzeigen, -1);
    taste(Qt::Key_F11);
    EXPECT_EQ(f->AlleEintritteAnzeigen, 0);
}

TEST_F(frmStammdatenTest, WahlNachNummerUndNachNamen)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("7"));
    ASSERT_EQ(liste(), (std::vector<int>{7}));
    EXPECT_EQ(f->fgrDN->TextMatrix(1, 1), QStringLiteral("neuer Dienstnehmer"));
    EXPECT_FALSE(f->tabStammdaten->isTabEnabled(10)) << "Druck nur bei leerer Nummer";
    taste(Qt::Key_Return);
    EXPECT_EQ(f->Bearbeitungsmodus, 2);
    EXPECT_TRUE(fokusIn(f->txtZuname));
    EXPECT_TRUE(f->txtVorname->isEnabled());
    EXPECT_EQ(f->txtBetrieb->Text(), QStringLiteral("1"));
    EXPECT_EQ(f->txtLandeskennzeichen->Text(), QStringLiteral("A"));

    // Back to the number field: the window is cleared and the list comes back.
    gehe(f->txtDNNummer);
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
    EXPECT_TRUE(f->txtDNNummer->Text().isEmpty());
    const QString zuname = gDNZuname[5];
    ASSERT_FALSE(zuname.isEmpty());
    tippen(f->txtZuname, zuname.left(3));
    EXPECT_EQ(liste(), (std::vector<int>{5})) << "Suche nach dem Zunamen";
    tippen(f->txtZuname, QStringLiteral("Xyz"));
    EXPECT_TRUE(liste().empty());
}

TEST_F(frmStammdatenTest, F5SchlaegtDieErsteFreieNummerVor)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    EXPECT_EQ(f->txtDNNummer->Text(), QStringLiteral("1"));
    EXPECT_EQ(f->Bearbeitungsmodus, 2);
    EXPECT_TRUE(fokusIn(f->txtZuname));
    for (int i = 0; i <= 8; ++i)
        EXPECT_FALSE(f->tabStammdaten->isTabEnabled(i)) << "ohne Bezug " << i;
}

TEST_F(frmStammdatenTest, EscapeFuehrtZurNummerUndSchliesstDort)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtZuname, QStringLiteral("Berger"));
    // The new employee typed is dropped only after the question, answered "Nein".
    m_meldungen->antworte(vb::vbNo);
    taste(Qt::Key_Escape);
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Den neuen Dienstnehmer "))) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_TRUE(fokusIn(f->txtDNNummer));
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
    EXPECT_TRUE(f->txtZuname->Text().isEmpty());
    QPointer<frmStammdaten> zeiger(f);
    gGrafikOffen = -1;  // a figure shown from the help pane goes with the window
    taste(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible()) << "Esc im Nummernfeld schließt";
    EXPECT_EQ(gGrafikOffen, 0);
}

TEST_F(frmStammdatenTest, RautenUndSpitzeKlammernWerdenVerweigert)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtZuname, U("Ab#c<d>e§f"));
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Abcdef"));
    tippen(f->txtTelefon, U("01#23"));
}

TEST_F(frmStammdatenTest, NotizenHoechstens20000ZeichenUndEingabetasteBleibtZeilenumbruch)
{
    frmStammdaten* f = oeffnen();
    f->txtNotizen->setPlainText(QString(20005, QLatin1Char('x')));
    EXPECT_EQ(f->txtNotizen->toPlainText().size(), 20000);
    f->txtNotizen->setPlainText(QStringLiteral("a"));
    f->txtNotizen->setEnabled(true);
    f->tabStammdaten->setTabEnabled(7, true);
    f->tabStammdaten->tabBar()->setFocus();
    f->tabStammdaten->setCurrentIndex(7);
    gehe(f->txtNotizen);
    ASSERT_TRUE(fokusIn(f->txtNotizen));
    f->txtNotizen->moveCursor(QTextCursor::End);
    taste(Qt::Key_Return);
    EXPECT_TRUE(fokusIn(f->txtNotizen));
    EXPECT_EQ(f->txtNotizen->toPlainText(), QStringLiteral("a\n"));
}

TEST_F(frmStammdatenTest, AbbrechenLeertUndSetztAkontoUndExekution)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtZuname, QStringLiteral("Berger"));
    f->txtTextEinbehalte[0]->setText(QStringLiteral("Pfand"));
    f->txtNotizen->setPlainText(QStringLiteral("Notiz"));
    f->cmdAbbrechen->click();
    warten();
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
    EXPECT_TRUE(f->txtZuname->Text().isEmpty());
    EXPECT_TRUE(f->txtNotizen->toPlainText().isEmpty());
    EXPECT_EQ(f->txtTextEinbehalte[0]->Text(), QStringLiteral("Akonto"));
    EXPECT_EQ(f->txtTextEinbehalte[1]->Text(), QStringLiteral("Exekution"));
    EXPECT_TRUE(f->chkSteuern[1]->isChecked());
    EXPECT_TRUE(fokusIn(f->txtDNNummer));
    f->FormularZuruecksetzen(0);
    EXPECT_TRUE(f->txtTextEinbehalte[0]->Text().isEmpty()) << "nicht nach Fokus 0";
    EXPECT_TRUE(f->txtTextEinbehalte[1]->Text().isEmpty());
}

TEST_F(frmStammdatenTest, ClearingForgetsAConfirmedReEntry)
{
    // A re-entry confirmed for one employee must not set the "Abfertigung Neu" default of the next.
    frmStammdaten* f = oeffnen();
    f->WiedereintrittBegonnen = true;
    f->DVAufrechtVorWiedereintritt = true;
    f->AbfertigungNeuVorWiedereintritt = false;
    f->cmdAbbrechen->click();
    warten();
    EXPECT_FALSE(f->WiedereintrittBegonnen);
    EXPECT_FALSE(f->DVAufrechtVorWiedereintritt);
    neuerDienstnehmer();
    f->txtBeschaeftigungsart->setText(QStringLiteral("1"));
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    gehe(f->txtGehalt);
    EXPECT_TRUE(f->chkAbfertigungNeu->isChecked()) << "the default of a new employment";
}

TEST_F(frmStammdatenTest, VersicherungsnummerPruefzifferGeburtsjahrUndDoppelte)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtVersicherungsnummer, QStringLiteral("1237010"));
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{kFalscheLaenge});
    EXPECT_EQ(f->txtVersicherungsnummer->Text1()->angezeigterText(), QStringLiteral("1237010"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtVersicherungsnummer));
    EXPECT_TRUE(fokusIn(f->txtVersicherungsnummer));
    m_meldungen->leeren();

    tippen(f->txtVersicherungsnummer, QStringLiteral("1236010180"));
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Versicherungsnummer (Prüfsumme) unrichtig!")});
    // Refused, the number stands as typed, never emptied.
    EXPECT_EQ(f->txtVersicherungsnummer->Text1()->angezeigterText(), QStringLiteral("1236010180"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtVersicherungsnummer));
    EXPECT_TRUE(fokusIn(f->txtVersicherungsnummer));
    m_meldungen->leeren();

    tippen(f->txtVersicherungsnummer, QStringLiteral("1005010114"));
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Geburtsjahr ungültig!")});
    EXPECT_EQ(f->txtVersicherungsnummer->Text1()->angezeigterText(), QStringLiteral("1005010114"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtVersicherungsnummer));
    m_meldungen->leeren();

    tippen(f->txtVersicherungsnummer, QStringLiteral("010180"));
    gehe(f->txtBetrieb);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    EXPECT_EQ(f->txtVersicherungsnummer->Text(), QStringLiteral("0000010180"));

    // Backwards to the employment kind: no check.
    tippen(f->txtVersicherungsnummer, QStringLiteral("12"));
    gehe(f->txtBeschaeftigungsart);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
}

TEST_F(frmStammdatenTest, DoppelteVersicherungsnummerWarntUndBleibt)
{
    basStammdaten::DNDatenEntpacken(5);
    const QString vorhanden = gDNAllgemein.split(u'#').value(5);
    ASSERT_EQ(vorhanden.size(), 10) << "the copied sample has an insurance number";
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtVersicherungsnummer, vorhanden);
    gehe(f->txtBetrieb);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->texte().front().startsWith(kDoppelt));
    EXPECT_EQ(f->txtVersicherungsnummer->Text(), vorhanden);

    // Left again with the same number: the warning came once for this text, not at every leave.
    m_meldungen->leeren();
    gehe(f->txtVersicherungsnummer);
    gehe(f->txtBetrieb);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(frmStammdatenTest, NameblockAnredeStaatBetrieb)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtHerrFrau, QStringLiteral("x"));
    gehe(f->txtStrasse);
    EXPECT_TRUE(fokusIn(f->txtHerrFrau)) << "nur H oder F";
    tippen(f->txtHerrFrau, QStringLiteral("f"));
    gehe(f->txtStrasse);
    EXPECT_TRUE(fokusIn(f->txtStrasse));
    f->txtLandeskennzeichen->setText(QString());
    gehe(f->txtLandeskennzeichen);
    gehe(f->txtPLZ);
    EXPECT_EQ(f->txtLandeskennzeichen->Text(), QStringLiteral("A"));
    gehe(f->txtStaat);
    EXPECT_EQ(f->txtStaat->Text(), QStringLiteral("1")) << "neuer DN: Österreich vorgeschlagen";
    gehe(f->txtOrt);
    EXPECT_EQ(f->txtStaat->Text(), QStringLiteral("001"));
    EXPECT_FALSE(f->lblStaatsangehoerigkeit->text().isEmpty());
    tippen(f->txtStaat, QStringLiteral("998"));
    gehe(f->txtOrt);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben einen unrichtigen Staatenschlüssel eingegeben! (wenn nicht zuordenbar, 999 eingeben)")});
    EXPECT_TRUE(fokusIn(f->txtStaat));
    EXPECT_EQ(f->txtStaat->Text1()->angezeigterText(), QStringLiteral("998")) << "as typed, never emptied";
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtStaat));
    m_meldungen->leeren();
    tippen(f->txtBetrieb, QStringLiteral("7"));
    gehe(f->txtEintrittsdatum);
    EXPECT_TRUE(fokusIn(f->txtBetrieb)) << "Betrieb 7 ohne Postleitzahl";
}

TEST_F(frmStammdatenTest, BeschaeftigungsartVorgabenUndFreierDienstvertrag)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtHerrFrau, QStringLiteral("H"));
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 8);
    gehe(f->txtVersicherungsnummer);
    EXPECT_EQ(f->lblHinweisBeschaeftigungsart->text(), U("Angestellter D1"));
    const QString vorgaben = StammdatenArten::Vorgaben(1);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(f->chkSV[i]->isChecked(), vorgaben.mid(i, 1) == QLatin1String("1")) << i;
    EXPECT_TRUE(f->chkEcard[0]->isChecked());
    EXPECT_EQ(f->txtMonatEcardAbrechnung->Text(), QStringLiteral("11"));
    EXPECT_EQ(f->DienstnehmerKlasse, 1);
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 0);

    tippen(f->txtBeschaeftigungsart, QStringLiteral("12"));
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Bitte beachten Sie bei DN mit freiem Dienstvertrag, dass die Höchstbemessung erhöht wird, wenn kein UZ-Anspruch eingetragen ist.")});
    EXPECT_TRUE(fokusIn(f->txtVersicherungsnummer));
    EXPECT_FALSE(f->chkSV[1]->isEnabled());
    EXPECT_TRUE(f->chkLKU->isVisibleTo(f));
    EXPECT_EQ(f->DienstnehmerKlasse, 3);
    m_meldungen->leeren();

    // No kind while a nationality is entered.
    f->txtStaat->setText(QStringLiteral("1"));
    tippen(f->txtBeschaeftigungsart, QString());
    f->txtBeschaeftigungsart->setText(QString());
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Bitte geben Sie die Beschäftigungsart ein!")});
    EXPECT_TRUE(fokusIn(f->txtBeschaeftigungsart));
}

// A kind missing while a nationality is given is refused by the window's check: one box, the focus
// held once (the next leave goes where sent), the text as typed and refused, no kind's presets.
TEST_F(frmStammdatenTest, FehlendeBeschaeftigungsartHaeltDenFokusEinmal)
{
    const QString grund = U("Bitte geben Sie die Beschäftigungsart ein!");
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtHerrFrau, QStringLiteral("H"));
    f->txtStaat->setText(QStringLiteral("1"));
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    QTest::keyClick(f->txtBeschaeftigungsart->Text1(), Qt::Key_Backspace);
    m_meldungen->leeren();
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{grund});
    EXPECT_TRUE(fokusIn(f->txtBeschaeftigungsart));
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(), QStringList{grund}) << "one box for the text";
    EXPECT_TRUE(fokusIn(f->txtBetrieb)) << "the focus held once";
    EXPECT_EQ(f->txtBeschaeftigungsart->Text1()->angezeigterText(), QString());
    EXPECT_FALSE(Feldwert::Angenommen(f->txtBeschaeftigungsart));
    EXPECT_TRUE(f->lblHinweisBeschaeftigungsart->text().isEmpty());
}

TEST_F(frmStammdatenTest, BeschaeftigungsartEinesBestehendenWirdErstNachFrageUmgestellt)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtZuname, QStringLiteral("Berger"));
    f->txtBeschaeftigungsart->setText(QStringLiteral("2"));
    f->Bearbeitungsmodus = 1;
    f->BeschaeftigungsartGeladen = 2;
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    m_meldungen->antworte(vb::vbNo);
    gehe(f->txtBetrieb);
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Sind Sie sicher, dass Sie den Dienstnehmer Berger auf eine andere Beschäftigungsart umstellen wollen?")});
    EXPECT_EQ(f->txtBeschaeftigungsart->Text(), QStringLiteral("2"));
    m_meldungen->leeren();
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    m_meldungen->antworte(vb::vbYes);
    gehe(f->txtBetrieb);
    ASSERT_EQ(m_meldungen->texte().size(), 2);
    EXPECT_TRUE(m_meldungen->texte()[1].startsWith(U("Überprüfen Sie nun bitte")));
    EXPECT_EQ(f->BeschaeftigungsartGeladen, 1);
}

TEST_F(frmStammdatenTest, RahmenUndSpeichernFolgenEintrittUndBezug)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    gehe(f->txtBetrieb);
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Betriebes"))) << f->Hilfebox()->toPlainText().toStdString();
    gehe(f->txtEintrittsdatum);
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("15.03.2010")) << "heute vorgeschlagen";
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Eintrittsdatum"))) << f->Hilfebox()->toPlainText().toStdString();
    EXPECT_EQ(f->HilfeThema(), 5);
    tippen(f->txtGehalt, QStringLiteral("0"));
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->fraSV->isEnabled());
    tippen(f->txtGehalt, QStringLiteral("0,01"));
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_TRUE(f->fraSV->isEnabled());
    EXPECT_TRUE(f->fraBeschaeftigt->isEnabled());
    EXPECT_TRUE(f->tabStammdaten->isTabEnabled(0));
    EXPECT_FALSE(f->txtStundensatz->isEnabled()) << "Monatsbezug sperrt den Stundensatz";
    f->txtGehalt->setText(QString());
    EXPECT_FALSE(f->cmdOK->isEnabled());
    EXPECT_TRUE(f->txtStundensatz->isEnabled());
    f->txtStundensatz->setText(QStringLiteral("12,50"));
    EXPECT_TRUE(f->cmdOK->isEnabled());
    f->txtBeschaeftigungsart->setText(QStringLiteral("21"));
    f->txtStundensatz->setText(QStringLiteral("12,60"));
    EXPECT_FALSE(f->fraSV->isEnabled()) << "Art 21";
    EXPECT_TRUE(f->fraSV2->isEnabled());

    f->txtNeuerBezugAb->setText(QStringLiteral("01.06.2010"));
    EXPECT_TRUE(f->txtNeuerBezug->isEnabled());
    f->txtNeuerBezug->setText(QStringLiteral("2000"));
    f->txtNeuerBezugAb->setText(QString());
    EXPECT_FALSE(f->txtNeuerBezug->isEnabled());
    EXPECT_FALSE(f->txtNeuerBezug->Text().isEmpty());
}

// A comma typed into the middle of "1.952" greys nothing and makes the pay no 0,00: the half-typed
// text stands as typed, marked, when the field is left, and is not taken.
TEST_F(frmStammdatenTest, KommaMittenImBezugGrautNichtsUndWirdNichtNull)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    tippen(f->txtGehalt, QStringLiteral("1.952"));
    ASSERT_TRUE(f->cmdOK->isEnabled());
    ASSERT_TRUE(f->fraSV->isEnabled());
    f->txtGehalt->Text1()->deselect();
    f->txtGehalt->Text1()->setCursorPosition(3);
    QTest::keyClick(f->txtGehalt->Text1(), Qt::Key_Comma, Qt::NoModifier);
    warten();
    const QString getippt = f->txtGehalt->Text1()->angezeigterText();
    EXPECT_TRUE(f->cmdOK->isEnabled()) << getippt.toStdString();
    EXPECT_TRUE(f->fraSV->isEnabled());
    EXPECT_TRUE(f->fraBeschaeftigt->isEnabled());
    EXPECT_FALSE(f->txtStundensatz->isEnabled()) << "the pay is not taken for 0";

    gehe(f->txtNeuerBezugAb);
    if (getippt == QStringLiteral("1.952")) {
        EXPECT_TRUE(fokusIn(f->txtNeuerBezugAb)) << "the comma was refused as a key";
    } else {
        EXPECT_TRUE(fokusIn(f->txtNeuerBezugAb)) << getippt.toStdString();
        EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), getippt) << "neither 0,00 nor another amount";
        EXPECT_TRUE(OrvTextBox::Markiert(f->txtGehalt));
        EXPECT_TRUE(Feldwert::Grund(f->txtGehalt).contains(u'"' + getippt + QStringLiteral("\" ist kein Betrag")))
            << Feldwert::Grund(f->txtGehalt).toStdString();
        EXPECT_TRUE(f->cmdOK->isEnabled());
    }
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    // Mended, the field is left and the pay stands.
    tippen(f->txtGehalt, QStringLiteral("1.952,39"));
    gehe(f->txtNeuerBezugAb);
    EXPECT_TRUE(fokusIn(f->txtNeuerBezugAb));
    EXPECT_DOUBLE_EQ(f->txtGehalt->TextDbl().value(), 1952.39);
    EXPECT_TRUE(f->cmdOK->isEnabled());
}

// The kind's presets come whenever the kind changed, also when the field is left by a click into
// the nationality, which is an ordinary next step; a step back by the keyboard with the kind
// unchanged still makes no check.
TEST_F(frmStammdatenTest, ArtVorgabenAuchBeimKlickInDieStaatsangehoerigkeit)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtHerrFrau, QStringLiteral("H"));
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    f->tabStammdaten->setCurrentIndex(0);
    warten();
    QTest::mouseClick(f->txtStaat->Text1(), Qt::LeftButton);
    warten();
    EXPECT_TRUE(fokusIn(f->txtStaat));
    const QString vorgaben = StammdatenArten::Vorgaben(1);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(f->chkSV[i]->isChecked(), vorgaben.mid(i, 1) == QLatin1String("1")) << i;
    EXPECT_EQ(f->lblHinweisBeschaeftigungsart->text(), U("Angestellter D1"));
    EXPECT_EQ(f->SVGruppe, 30);

    // Back into the kind and out again to the nationality by the keyboard, unchanged: no check.
    f->chkSV[0]->setChecked(false);
    gehe(f->txtBeschaeftigungsart);
    gehe(f->txtStaat);
    EXPECT_FALSE(f->chkSV[0]->isChecked()) << "the rules wait while the kind is unchanged";
    // Changed, the step back by the keyboard applies the new kind's presets as well.
    tippen(f->txtBeschaeftigungsart, QStringLiteral("5"));
    gehe(f->txtStaat);
    const QString geringfuegig = StammdatenArten::Vorgaben(5);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(f->chkSV[i]->isChecked(), geringfuegig.mid(i, 1) == QLatin1String("1")) << i;
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(frmStammdatenTest, EintrittsjahrUndAustrittHaltenDenFokus)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtEintrittsdatum, QStringLiteral("01.01.2012"));
    gehe(f->txtGehalt);
    EXPECT_TRUE(fokusIn(f->txtEintrittsdatum)) << "Folgejahr + 1";
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    gehe(f->txtAustrittsdatum);
    tippen(f->txtAustrittsdatum, QStringLiteral("28.02.2010"));
    gehe(f->txtGehalt);
    EXPECT_TRUE(fokusIn(f->txtAustrittsdatum)) << "vor dem Eintritt";
    // The field says why, in the words of the save, not that the input is not taken.
    EXPECT_TRUE(f->Hilfebox()->toPlainText().contains(QStringLiteral("Das Austrittsdatum liegt vor dem Eintrittsdatum.")))
        << f->Hilfebox()->toPlainText().toStdString();
    EXPECT_FALSE(f->Hilfebox()->toPlainText().contains(QStringLiteral("wird nicht angenommen")));
    tippen(f->txtAustrittsdatum, QStringLiteral("31.03.2010"));
    gehe(f->txtGehalt);
    EXPECT_TRUE(fokusIn(f->txtGehalt));
    EXPECT_FALSE(f->chkDV->testAttribute(Qt::WA_ForceDisabled)) << "a new exit date opens DV bleibt aufrecht";
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << "neuer DN: keine Warnung zum Wiedereintritt";
}

TEST_F(frmStammdatenTest, WiedereintrittUndRuecknahme)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->txtGehalt->setText(QStringLiteral("2000"));
    f->Bearbeitungsmodus = 1;
    f->fgrUnterbrechungen->AddItem(QStringLiteral("1\t01.01.2008\t31.03.2009\tJ\t0"));
    f->fgrUnterbrechungen->AddItem(QStringLiteral("2\t01.05.2009\t28.02.2010\t\t1"));
    f->txtEintrittsdatum->setText(QStringLiteral("01.05.2009"));
    f->txtAustrittsdatum->setText(QStringLiteral("28.02.2010"));
    f->EintrittGeladen = QDate(2009, 5, 1);
    f->LetzterAustritt = QDate(2010, 2, 28);
    f->BetriebBeimBetreten = 1;  // as the load leaves it
    f->chkWiedereintritt->setEnabled(true);
    m_meldungen->antworte(vb::vbYes);
    f->chkWiedereintritt->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().startsWith(U("Sind Sie sicher, dass Sie den Wiedereintritt")));
    EXPECT_TRUE(f->WiedereintrittBegonnen);
    EXPECT_TRUE(f->txtAustrittsdatum->Text().isEmpty());
    EXPECT_TRUE(fokusIn(f->txtEintrittsdatum));
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("15.03.2010")) << "emptied; its focus proposes today";
    m_meldungen->leeren();
    tippen(f->txtEintrittsdatum, QStringLiteral("15.02.2010"));
    gehe(f->txtGehalt);
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Der Wiedereintritt kann erst nach dem letzten Austritt erfolgen!")});
    EXPECT_TRUE(fokusIn(f->txtEintrittsdatum));
    EXPECT_EQ(f->txtEintrittsdatum->Text1()->angezeigterText(), QStringLiteral("15.02.2010"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtEintrittsdatum));
    m_meldungen->leeren();
    // While it refuses, taking the re-entry back (which writes the dates) names it and does nothing.
    f->chkWiedereintrittLoeschen->setEnabled(true);
    f->chkWiedereintrittLoeschen->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().endsWith(U(" nimmt \"15.02.2010\" nicht an: Der Wiedereintritt kann erst nach dem "
                                                        "letzten Austritt erfolgen!")))
        << m_meldungen->texte().front().toStdString();
    EXPECT_FALSE(f->chkWiedereintrittLoeschen->isChecked());
    EXPECT_EQ(f->txtEintrittsdatum->Text1()->angezeigterText(), QStringLiteral("15.02.2010"));
    m_meldungen->leeren();
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));

    // The stored re-entry taken back: the previous employment returns.
    f->chkWiedereintrittLoeschen->setEnabled(true);
    m_meldungen->antworte(vb::vbYes);
    f->chkWiedereintrittLoeschen->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 2) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte()[1].startsWith(QStringLiteral("Ein- und Austrittsdatum wurden")));
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("01.01.2008"));
    EXPECT_EQ(f->txtAustrittsdatum->Text(), QStringLiteral("31.03.2009"));
    EXPECT_EQ(f->fgrUnterbrechungen->Rows(), 2);
    EXPECT_EQ(f->BeschaeftigungNummerAktuell, 1);
    EXPECT_FALSE(f->chkDV->isChecked());
}

TEST_F(frmStammdatenTest, EintrittNichtVorDemVorigenAustritt)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->fgrUnterbrechungen->AddItem(QStringLiteral("1\t01.01.2008\t31.03.2009\tJ\t0"));
    f->fgrUnterbrechungen->AddItem(QStringLiteral("2\t01.05.2009\t\t\t0"));
    f->EintrittGeladen = QDate(2009, 5, 1);
    tippen(f->txtEintrittsdatum, QStringLiteral("31.03.2009"));
    gehe(f->txtGehalt);
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sie haben das Eintrittsdatum unzulässig verändert")});
    // The date stands as typed, refused, never put back to the one loaded.
    EXPECT_EQ(f->txtEintrittsdatum->Text1()->angezeigterText(), QStringLiteral("31.03.2009"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtEintrittsdatum));
    EXPECT_TRUE(fokusIn(f->txtEintrittsdatum));
    m_meldungen->leeren();
    tippen(f->txtEintrittsdatum, QStringLiteral("01.04.2009"));
    gehe(f->txtGehalt);
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_TRUE(m_meldungen->texte().front().startsWith(U("Bitte beachten Sie, dass Sie neue Beschäftigungen UNBEDINGT")));
}

TEST_F(frmStammdatenTest, MVBeginnImEintrittsmonatNichtVorDemEintritt)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->txtBeschaeftigungsart->setText(QStringLiteral("1"));
    tippen(f->txtEintrittsdatum, QStringLiteral("20.01.2010"));
    // The pay opens the rest of the window, judged when its field is left.
    tippen(f->txtGehalt, QStringLiteral("1.952,39"));
    gehe(f->txtStundensatz);
    ASSERT_TRUE(f->chkAbfertigungNeu->isChecked());
    f->tabStammdaten->setTabEnabled(0, true);
    f->tabStammdaten->setCurrentIndex(0);
    f->fraBeschaeftigt->setEnabled(true);
    tippen(f->txtMitarbeitervorsorgebeitragAb, QStringLiteral("15.01.2010"));
    gehe(f->txtGehalt);
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Sie haben ein unrichtiges MV-Datum eingegeben (bei Beginn der Mitarbeitervorsorge im Monat des Eintritts muss das Datum mit dem Eintritt übereinstimmen)")});
    EXPECT_EQ(f->txtMitarbeitervorsorgebeitragAb->Text(), QStringLiteral("20.01.2010"));
    EXPECT_TRUE(f->MVBeginnManuell);
    m_meldungen->leeren();
    tippen(f->txtMitarbeitervorsorgebeitragAb, QStringLiteral("25.01.2010"));
    gehe(f->txtGehalt);
    EXPECT_TRUE(m_meldungen->texte().isEmpty());
    gehe(f->txtMitarbeitervorsorgebeitragAb);
    taste(Qt::Key_Escape);
    EXPECT_TRUE(fokusIn(f->txtMitarbeitervorsorgebeitragAb)) << "Esc tut hier nichts";
    EXPECT_EQ(f->Bearbeitungsmodus, 2);
}

TEST_F(frmStammdatenTest, StundenUndUBahnUndFaelligkeit)
{
    gGemeindeKontonummerUBahn[1] = QStringLiteral("12345");
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->fraBeschaeftigt->setEnabled(true);
    f->tabStammdaten->setTabEnabled(0, true);
    f->tabStammdaten->setCurrentIndex(0);
    tippen(f->txtStundenMonatlich, QStringLiteral("43,30"));
    gehe(f->txtFunktion);
    EXPECT_FALSE(f->chkSteuern[6]->isChecked());
    tippen(f->txtStundenMonatlich, QStringLiteral("43,31"));
    gehe(f->txtFunktion);
    EXPECT_TRUE(f->chkSteuern[6]->isChecked());
    f->tabStammdaten->tabBar()->setFocus();
    f->tabStammdaten->setTabEnabled(2, true);
    f->tabStammdaten->setCurrentIndex(2);
    gehe(f->txtEntgeltFaellig);
    ASSERT_TRUE(fokusIn(f->txtEntgeltFaellig));
    EXPECT_EQ(f->txtEntgeltFaellig->Text(), QStringLiteral("30"));
}

TEST_F(frmStammdatenTest, DrucklisteMarkiertAlleOderKeinen)
{
    frmStammdaten* f = oeffnen();
    f->tabStammdaten->setCurrentIndex(10);
    f->chkDN[0]->click();
    warten();
    ASSERT_GE(f->fgrDruck->Rows(), 2);
    EXPECT_EQ(f->fgrDruck->TextMatrix(1, 3), QStringLiteral("N"));
    f->optDruck[0]->click();
    EXPECT_EQ(f->fgrDruck->TextMatrix(1, 3), QStringLiteral("J"));
    f->optDruck[1]->click();
    EXPECT_EQ(f->fgrDruck->TextMatrix(1, 3), QStringLiteral("N"));
    EXPECT_FALSE(f->cmdDrucken->isVisible());
}

} // namespace
namespace {

// ---- The employment kinds of 2010 as the window uses them.

struct ArtFall {
    int art;
    const char* vorgaben;
    int gruppe;
    const char* weiblich;
    const char* maennlich;
};
void PrintTo(const ArtFall& f, std::ostream* os) { *os << "Art" << f.art; }

class ArtenTabelle : public orvtest::OrvTest, public ::testing::WithParamInterface<ArtFall> {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
        basKrankenkassen::SVWerteLaden();
    }
};

TEST_P(ArtenTabelle, VorgabenGruppeUndBezeichnung)
{
    const ArtFall& f = GetParam();
    EXPECT_TRUE(StammdatenArten::Gueltig(f.art));
    EXPECT_EQ(StammdatenArten::Vorgaben(f.art), QString::fromLatin1(f.vorgaben));
    EXPECT_EQ(StammdatenArten::Gruppe(f.art), f.gruppe);
    EXPECT_EQ(StammdatenArten::Bezeichnung(f.art, true), U(f.weiblich).left(17));
    EXPECT_EQ(StammdatenArten::Bezeichnung(f.art, false), U(f.maennlich).left(17));
}

INSTANTIATE_TEST_SUITE_P(
    Jahr2010, ArtenTabelle,
    ::testing::Values(
        ArtFall{1, "110100", 30, "Angestellte  D1", "Angestellter D1"}, ArtFall{2, "110100", 1, "Arbeiterin A1", "Arbeiter A1"},
        ArtFall{3, "110110", 1, "Bauarbeiterin A1/A13", "Bauarbeiter A1/A13"},
        ArtFall{4, "100100", 30, "Gutsangestellte D1", "Gutsangestellter, D1"},
        ArtFall{5, "000001", 37, "geringf. Angest. N24", "geringf. Angest. N24"},
        ArtFall{6, "000001", 29, "geringf. Arbeiterin N14", "geringf. Arbeiter N14"},
        ArtFall{7, "100100", 3, "Landarbeiterin A1L", "Landarbeiter A1L"},
        ArtFall{8, "000000", 4, "Hausbesorgerin A2", "Hausbesorger A2"},
        ArtFall{9, "010100", 30, "leitend. Angestellte D1", "leitend.Angestellter D1"},
        ArtFall{10, "110100", 32, "Angestellte D1P", "Angestellter D1P"},
        ArtFall{11, "110100", 2, "Arbeiterin A1A", "Arbeiter A1A"},
        ArtFall{12, "100100", 39, "Angestellte M1r", "Angestellter M1r"},
        ArtFall{13, "100100", 27, "Arbeiterin L1r", "Arbeiter L1r"},
        ArtFall{14, "000001", 38, "Angestellte M24", "Angestellter M24"},
        ArtFall{15, "000001", 28, "Arbeiterin L14", "Arbeiter L14"},
        ArtFall{16, "010100", 36, "Rechtsanw.Anw. N21R", "Rechtsanw.Anw. N21R"},
        ArtFall{17, "000000", 35, "Ferialp. bis 2005", "Ferialp. bis 2005"},
        ArtFall{18, "000000", 35, "Vorstandsmitglied D2p", "Vorstandsmitglied D2p"}, ArtFall{19, "110000", 4, "A2", "A2"},
        ArtFall{20, "110000", 33, "D2", "D2"}, ArtFall{21, "000000", 0, "andere Krankenkasse", "andere Krankenkasse"},
        ArtFall{22, "000000", 0, "Pensionistin", "Pensionist"},
        ArtFall{23, "000000", 0, "wes.bet.Geschäftsf.", "wes.bet.Geschäftsf."},
        ArtFall{24, "100100", 6, "Erntehelfer Ldw.", "Erntehelfer Ldw."}, ArtFall{25, "110100", 31, "Angest. D1E", "Angest. D1E"},
        ArtFall{26, "100000", 5, "Jugendl. A2L", "Jugendl. A2L"}, ArtFall{27, "100100", 7, "Erntehelfer Gew.", "Erntehelfer Gew."},
        ArtFall{28, "000000", 34, "Vorstandsmitglied D2x (ab 2007)", "Vorstandsmitglied D2x"}),
    [](const auto& info) { return "Art" + std::to_string(info.param.art); });

TEST_F(frmStammdatenTest, BetriebswechselEinesBestehendenMeldetSich)
{
    gFirmaPLZ[2] = QStringLiteral("4020");
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->Bearbeitungsmodus = 1;
    f->txtKrankenkasse->setText(QStringLiteral("13"));
    gehe(f->txtBetrieb);
    gehe(f->txtEintrittsdatum);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << "same firm: nothing";
    tippen(f->txtBetrieb, QStringLiteral("2"));
    gehe(f->txtEintrittsdatum);
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_EQ(m_meldungen->texte().front(),
              U("Bitte beachten Sie, dass einige Stammdaten (insbesondere Beschäftigungsort, Beschäftigungstage, DB/DZ/Kommunalsteuerpflicht) "
                "entsprechend den Firmenstammdaten zu Betrieb 2 abgeändert wurden! Bitte überprüfen Sie die Einstellungen (insbesondere bei Invaliden)!"));
    EXPECT_TRUE(f->txtKrankenkasse->Text().isEmpty());
    EXPECT_TRUE(f->chkKrKAendern->isChecked());
    EXPECT_EQ(f->DNBetrieb, 2);
}

// The firm's settings read anew when the clerk leaves the firm field do not hide a field that
// refuses what he typed: "KV-Lohn" above its limit stays in view, marked, when firm 2 shows no
// KV-Lohn, and "Speichern" names it where he sees it. Mended, the settings' next run hides it.
TEST_F(frmStammdatenTest, EinVerweigerterKVLohnBleibtBeimBetriebswechselZuSehen)
{
    gFirmaPLZ[2] = QStringLiteral("4020");
    for (const int b : {1, 2}) {
        gFirmenEinstellungen[size_t(b)] = gFirmenEinstellungen[size_t(b)].leftJustified(50, u'0');
        gFirmenEinstellungen[size_t(b)][0] = b == 1 ? u'1' : u'0';
    }
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->txtGehalt->setText(QStringLiteral("2000"));
    ASSERT_FALSE(f->txtKVLohn->isHidden());
    Feldwert::Zeigen(f->txtKVLohn);
    warten();
    tippen(f->txtKVLohn, QStringLiteral("12345"));
    ASSERT_FALSE(Feldwert::Angenommen(f->txtKVLohn));
    gehe(f->txtBetrieb);
    tippen(f->txtBetrieb, QStringLiteral("2"));
    gehe(f->txtEintrittsdatum);
    ASSERT_EQ(f->DNBetrieb, 2);
    EXPECT_FALSE(f->txtKVLohn->isHidden());
    EXPECT_EQ(f->txtKVLohn->Text1()->angezeigterText(), QStringLiteral("12345"));
    m_meldungen->leeren();
    f->cmdOK->click();
    warten();
    ASSERT_FALSE(m_meldungen->texte().isEmpty());
    EXPECT_TRUE(m_meldungen->texte().front().startsWith(QStringLiteral("Das Feld 'KV-Lohn' nimmt \"12345\" nicht an")))
        << m_meldungen->texte().front().toStdString();
    EXPECT_TRUE(orvtest::FokusNachKasten(f->txtKVLohn->Text1()));

    m_meldungen->leeren();
    tippen(f->txtKVLohn, QStringLiteral("1234"));
    gehe(f->txtBetrieb);
    gehe(f->txtEintrittsdatum);
    EXPECT_TRUE(f->txtKVLohn->isHidden());
    m_meldungen->leeren();
}

TEST_F(frmStammdatenTest, WiedereintrittZurueckgestelltFuehrtZurNummer)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->txtEintrittsdatum->setText(QStringLiteral("01.03.2010"));
    f->txtGehalt->setText(QStringLiteral("2000"));
    f->chkWiedereintritt->setEnabled(true);
    m_meldungen->antworte(vb::vbNo);
    f->chkWiedereintritt->click();
    warten();
    EXPECT_FALSE(f->chkWiedereintritt->isChecked()) << "No takes the tick back";
    EXPECT_FALSE(f->WiedereintrittBegonnen);
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    f->chkWiedereintritt->click();
    warten();
    m_meldungen->leeren();
    f->chkWiedereintritt->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Der Wiedereintritt wird zurückgestellt. Rufen Sie den Dienstnehmer anschließend allenfalls neu auf!")});
    EXPECT_EQ(f->Bearbeitungsmodus, 0) << "the number field's focus clears the window";
}

TEST_F(frmStammdatenTest, EingabetasteImZunamenWaehltAusDerListe)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtZuname, gDNZuname[5].left(2));
    ASSERT_EQ(liste(), (std::vector<int>{5}));
    taste(Qt::Key_Return);
    EXPECT_EQ(f->txtDNNummer->Text(), QStringLiteral("5"));
    EXPECT_EQ(f->DienstnehmerGeladen, -1);
}

TEST_F(frmStammdatenTest, ReiterwechselFolgtDerDienstnehmerklasse)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->txtGehalt->setText(QStringLiteral("2000"));
    tippen(f->txtBeschaeftigungsart, QStringLiteral("22"));
    gehe(f->txtVersicherungsnummer);
    ASSERT_EQ(f->DienstnehmerKlasse, 5);
    f->tabStammdaten->tabBar()->setFocus();
    f->tabStammdaten->setCurrentIndex(1);
    EXPECT_TRUE(f->chkSteuern[1]->isChecked());
    EXPECT_FALSE(f->chkSteuern[1]->isEnabled());
    for (int i = 2; i <= 7; ++i)
        EXPECT_FALSE(f->chkSteuern[i]->isEnabled()) << i;
    EXPECT_FALSE(f->chkSteuern[8]->isVisibleTo(f)) << "Landarbeiterfreibetrag only for kinds 4, 7, 24, 26";
    f->tabStammdaten->setCurrentIndex(3);
    EXPECT_FALSE(f->findChild<QGroupBox*>(QStringLiteral("fraLohnarten"))->isEnabled());
}

// ---- Loading a stored employee.

StammdatenZeile zeileLesen(int nummer)
{
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"));
    a.bind(nummer).ausfuehren();
    EXPECT_TRUE(a.naechste());
    return StammdatenZeilen::AusDatensatz(a.q().record());
}

void zeileSchreiben(const StammdatenZeile& z)
{
    Datenbank db(gVerbindungOrdnerDB);
    StammdatenZeilen::Aktualisieren(db, z);
}

TEST_F(frmStammdatenTest, GespeicherterDienstnehmerFuelltDieReiter)
{
    StammdatenZeile z = zeileLesen(5);
    z.Titel = QStringLiteral("Ing.");
    z.Gehalt = 2345.67;
    z.Funktion = QStringLiteral("Monteur");
    z.Bank = QStringLiteral("Sparkasse");
    z.BLZ = 20111;
    z.Kontonummer = QStringLiteral("123456");
    z.Text = QStringLiteral("  Notiz zum Test  ");
    z.Eintrittsdatum = QDate(2009, 4, 1);
    z.Austrittsdatum = QDate();
    z.Lohnarten = QStringLiteral("1500+2500#10+100+2000#");
    z.EinbehaltText2 = QStringLiteral("Darlehen");
    z.EinbehaltBetrag2 = 50;
    zeileSchreiben(z);
    laden();
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    ASSERT_EQ(liste(), (std::vector<int>{5}));
    taste(Qt::Key_Return);

    EXPECT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(f->txtZuname->Text(), z.Zuname);
    EXPECT_EQ(f->txtVorname->Text(), z.Vorname);
    EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Ing."));
    EXPECT_EQ(f->txtVersicherungsnummer->Text(), z.Versicherungsnummer);
    EXPECT_DOUBLE_EQ(f->txtGehalt->TextDbl().value(), 2345.67);
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("01.04.2009"));
    EXPECT_TRUE(f->txtAustrittsdatum->Text().isEmpty());
    EXPECT_EQ(f->txtBeschaeftigungsart->TextInt(), z.Beschaeftigungsart);
    EXPECT_EQ(f->BeschaeftigungsartGeladen, z.Beschaeftigungsart);
    EXPECT_EQ(f->SVGruppe, z.SVGruppe);
    EXPECT_EQ(f->BeschaeftigungNummerAktuell, z.BeschaeftigungNummer);
    // Diverses, Einbehalte/Lohnarten, Notizen.
    EXPECT_EQ(f->txtFunktion->Text(), QStringLiteral("Monteur"));
    EXPECT_EQ(f->txtBank->Text(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(f->txtBLZ->TextLng(), 20111);
    EXPECT_TRUE(f->optZahlung[0]->isChecked());
    EXPECT_EQ(f->txtTextEinbehalte[2]->Text(), QStringLiteral("Darlehen"));
    EXPECT_DOUBLE_EQ(f->txtBetragEinbehalte[2]->TextDbl().value(), 50);
    EXPECT_DOUBLE_EQ(f->txtUeberstundenpauschale[0]->TextDbl().value(), 15);
    EXPECT_DOUBLE_EQ(f->txtUeberstundenpauschale[1]->TextDbl().value(), 25);
    EXPECT_EQ(f->txtLohnart[0]->Text(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(f->txtMenge[0]->TextDbl().value(), 1);
    EXPECT_DOUBLE_EQ(f->txtEPreis[0]->TextDbl().value(), 20);
    EXPECT_EQ(f->lblBezeichnung[0]->text(), gLohnartBezeichnung[10]);
    EXPECT_TRUE(f->txtLohnart[1]->Text().isEmpty());
    EXPECT_EQ(f->txtNotizen->toPlainText(), QStringLiteral("Notiz zum Test"));
    // Open tabs and buttons of a stored employee never settled.
    for (int i = 0; i <= 8; ++i)
        EXPECT_TRUE(f->tabStammdaten->isTabEnabled(i) || (i == 6 && f->DienstnehmerKlasse == 5)) << i;
    EXPECT_TRUE(f->cmdLoeschen->isEnabled());
    EXPECT_TRUE(f->cmdOK->isEnabled());
    EXPECT_FALSE(f->chkWiedereintritt->isEnabled()) << "employed: no re-entry";
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(frmStammdatenTest, AbgerechneterUndMusterdienstnehmerSindNichtLoeschbar)
{
    {
        StammdatenZeile z = zeileLesen(5);
        z.Eintrittsdatum = QDate(2009, 4, 1);
        z.Austrittsdatum = QDate(2010, 2, 15);
        zeileSchreiben(z);
        Datenbank db(gVerbindungOrdnerDB);
        for (int monat : {1, 2})
            db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\") "
                                         "VALUES (5, 1, 2010, ?, ?)"),
                          {monat, z.BeschaeftigungNummer});
    }
    laden();
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_FALSE(f->cmdLoeschen->isEnabled()) << "settled";
    EXPECT_EQ(f->txtAustrittsdatum->Text(), QStringLiteral("15.02.2010"));
    EXPECT_TRUE(f->chkWiedereintritt->isEnabled()) << "the exit month is settled";
    EXPECT_FALSE(f->lblEintritt->isVisibleTo(f));

    // A sample employee is shown, never deletable.
    gehe(f->txtDNNummer);
    ASSERT_EQ(f->Bearbeitungsmodus, 0);
    tippen(f->txtDNNummer, QStringLiteral("9901"));
    f->DienstnehmerLaden();
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(f->txtZuname->Text(), gDNZuname[9901]);
    EXPECT_FALSE(f->cmdLoeschen->isEnabled());
}

// ---- Saving.

int zeilenMitNummer(int nummer)
{
    Datenbank db(gVerbindungOrdnerDB);
    return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Stammdaten\" WHERE \"DNNummer\" = ?"), {nummer}).toInt();
}

class StammdatenfensterSpeichernTest : public frmStammdatenTest {
protected:
    // A new employee with everything the checks ask for.
    frmStammdaten* neuerVollstaendiger()
    {
        frmStammdaten* f = oeffnen();
        neuerDienstnehmer();
        f->txtZuname->setText(QStringLiteral("Gruber"));
        f->txtVorname->setText(QStringLiteral("Anna"));
        f->txtHerrFrau->setText(QStringLiteral("F"));
        f->txtStrasse->setText(U("Hauptstraße 1"));
        f->txtPLZ->setText(QStringLiteral("3100"));
        f->txtOrt->setText(U("St. Pölten"));
        f->txtStaat->setText(QStringLiteral("001"));
        f->txtVersicherungsnummer->setText(zeileLesen(9901).Versicherungsnummer);
        f->txtBeschaeftigungsart->setText(QStringLiteral("01"));
        f->BeschaeftigungsartEinordnen(1);
        const QString vorgaben = StammdatenArten::Vorgaben(1);
        for (int i = 0; i <= 5; ++i)
            f->chkSV[i]->setChecked(vorgaben.mid(i, 1) == QLatin1String("1"));
        // The kind's rules ran as its leave runs them; the e-card fee they note was unticked again.
        f->VorgabenArt = 1;
        f->txtEintrittsdatum->setText(QStringLiteral("01.03.2010"));
        f->txtGehalt->setText(QStringLiteral("2100"));
        f->txtFunktion->setText(QStringLiteral("Buchhalterin"));
        f->txtStundenMonatlich->setText(QStringLiteral("173,2"));
        f->comArbeitsstaette->setCurrentIndex(0);
        for (int i = 0; i < 5; ++i)
            f->chkTage[i]->setChecked(true);
        warten();
        return f;
    }
};

TEST_F(StammdatenfensterSpeichernTest, NeuerDienstnehmerGespeichertUndWiederGeladen)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    ASSERT_GT(nummer, 0);
    ASSERT_EQ(zeilenMitNummer(nummer), 0);
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_EQ(zeilenMitNummer(nummer), 1);
    EXPECT_EQ(f->Bearbeitungsmodus, 0) << "cleared for the next employee";
    EXPECT_EQ(gDNZuname[size_t(nummer)], QStringLiteral("Gruber")) << "index entry refreshed";

    // Reopened: the values are there.
    gehe(f->txtDNNummer);
    f->txtDNNummer->setText(QString::number(nummer));
    f->DienstnehmerLaden();
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Gruber"));
    EXPECT_EQ(f->txtVorname->Text(), QStringLiteral("Anna"));
    EXPECT_EQ(f->txtOrt->Text(), U("St. Pölten"));
    EXPECT_DOUBLE_EQ(f->txtGehalt->TextDbl().value(), 2100);
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("01.03.2010"));
    EXPECT_EQ(f->txtFunktion->Text(), QStringLiteral("Buchhalterin"));
    EXPECT_EQ(f->txtHerrFrau->Text(), QStringLiteral("F"));
    EXPECT_TRUE(f->chkTage[0]->isChecked());
    EXPECT_FALSE(f->chkTage[6]->isChecked());
    EXPECT_TRUE(f->cmdLoeschen->isEnabled());
}

// The boxes of the social insurance that contradict the kind are asked about, naming them; No keeps
// the input with the SV page in front, Yes stores the employee as he is.
TEST_F(StammdatenfensterSpeichernTest, KaestchenGegenDieArtWerdenErfragt)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    f->chkSV[0]->setChecked(false);
    f->chkSV[1]->setChecked(false);
    f->tabStammdaten->setCurrentIndex(4);
    m_meldungen->antworte(vb::vbNo);
    f->cmdOK->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    const QString frage = m_meldungen->texte().front();
    EXPECT_TRUE(frage.contains(U("Beschäftigungsart 1 (Angestellte  D1)"))) << frage.toStdString();
    EXPECT_TRUE(frage.contains(U("\"Kammerumlage\" und \"Wohnbauförderungsbeitrag\" vor"))) << frage.toStdString();
    EXPECT_EQ(zeilenMitNummer(nummer), 0) << "nothing written";
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 0);
    EXPECT_TRUE(fokusIn(f->chkSV[0]));
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    f->cmdOK->click();
    warten();
    EXPECT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_EQ(zeilenMitNummer(nummer), 1) << "stored as the user confirmed";
}

// A pay the field did not take is never stored: the save names the field in a message and puts the
// focus in it.
TEST_F(StammdatenfensterSpeichernTest, VerweigerterBezugWirdNichtGespeichert)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    f->txtGehalt->Text1()->setText(QStringLiteral("1.9,52"));
    f->cmdOK->click();
    warten();
    EXPECT_EQ(zeilenMitNummer(nummer), 0);
    EXPECT_TRUE(fokusIn(f->txtGehalt));
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Das Feld 'Monatsbezug' nimmt \"1.9,52\" nicht an: \"1.9,52\" ist kein "
                                                               "Betrag. Bitte geben Sie den Betrag z. B. als 1.952,39 oder 1952,39 ein "
                                                               "(Tausenderpunkte nur vor Gruppen von drei Ziffern, höchstens zwei "
                                                               "Kommastellen).")});
}

TEST_F(StammdatenfensterSpeichernTest, FalscheEingabeWirdMitFokusAbgewiesen)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    f->txtFunktion->setText(QString());
    f->tabStammdaten->setCurrentIndex(4);
    f->cmdOK->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 0) << "the page of the field";
    EXPECT_TRUE(fokusIn(f->txtFunktion));
    EXPECT_EQ(zeilenMitNummer(nummer), 0) << "nothing written";
    EXPECT_EQ(f->Bearbeitungsmodus, 2) << "the input stays";
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Gruber"));
}

TEST_F(StammdatenfensterSpeichernTest, LoeschenNachFrage)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    ASSERT_TRUE(f->cmdLoeschen->isEnabled());
    m_meldungen->antworte(vb::vbNo);
    f->cmdLoeschen->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Sind Sie sicher, dass Sie die Stammdaten des Dienstnehmers 5 LÖSCHEN wollen?")});
    EXPECT_EQ(zeilenMitNummer(5), 1) << "No keeps him";
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbYes);
    f->cmdLoeschen->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 2);
    EXPECT_EQ(m_meldungen->texte()[1], U("Stammdaten des Dienstnehmers 5 gelöscht!"));
    EXPECT_EQ(zeilenMitNummer(5), 0);
    EXPECT_EQ(gDNBeschaeftigungsart[5], 0);
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
}

// The delete button says what it does when it gets the focus, with the help topic of deleting.
TEST_F(StammdatenfensterSpeichernTest, LoeschenKnopfZeigtSeinenHinweis)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_TRUE(f->cmdLoeschen->isEnabled());
    f->cmdLoeschen->setFocus();
    warten();
    ASSERT_TRUE(f->cmdLoeschen->hasFocus());
    EXPECT_EQ(f->Hilfebox()->toPlainText().trimmed(), U("Die Stammdaten dieses Dienstnehmers können gelöscht werden."));
    EXPECT_EQ(f->HilfeAbschnitt(), 3);
    EXPECT_EQ(f->HilfeThema(), 5);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

TEST_F(StammdatenfensterSpeichernTest, UnveraendertGespeichertBleibtDieZeile)
{
    {
        StammdatenZeile z = zeileLesen(5);
        z.ID_Arbeitsstaette = 1;  // the workplace the window is opened with
        zeileSchreiben(z);
    }
    const StammdatenZeile vorher = zeileLesen(5);
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    StammdatenZeile nachher = zeileLesen(5);
    // What the save composes anew from the window: the notes ("X" for none), the standing pay
    // types, the payroll year's entry and the packed Diverses; everything else as stored.
    StammdatenZeile erwartet = vorher;
    EXPECT_EQ(nachher.Text, QStringLiteral("X"));
    EXPECT_EQ(nachher.Lohnarten, QStringLiteral("0+0+#"));
    EXPECT_TRUE(nachher.JahresueberschreitendeEintragungen.startsWith(QStringLiteral("2010+")));
    EXPECT_TRUE(nachher.Diverses.startsWith(QStringLiteral("1+10000*")));
    erwartet.Text = nachher.Text;
    erwartet.Lohnarten = nachher.Lohnarten;
    erwartet.JahresueberschreitendeEintragungen = nachher.JahresueberschreitendeEintragungen;
    erwartet.Diverses = nachher.Diverses;
    auto a = StammdatenZeilen::Felder(erwartet);
    auto b = StammdatenZeilen::Felder(nachher);
    for (size_t i = 0; i < a.size(); ++i) {
        const auto text = [](const StammdatenZeilen::Feldzeiger& p) {
            return std::visit([](auto* w) { return QVariant::fromValue(*w).toString(); }, p);
        };
        EXPECT_EQ(text(a[i]), text(b[i])) << "column " << i;
    }
}

// A date the calendar lacks stands as typed after the field is left, marked and refused; "Speichern"
// names the field and stores nothing (an emptied date saved the employee with no exit or with no
// pay change, without a word). Once the clerk mends it, the save goes on.
struct UnmoeglichesDatum {
    const char* name;
    OrvTextBox* frmStammdaten::*feld;
    const char* getippt;
    const char* meldung;
};

void PrintTo(const UnmoeglichesDatum& f, std::ostream* os) { *os << f.name; }

class UnmoeglichesDatumTabelle : public StammdatenfensterSpeichernTest,
                                 public ::testing::WithParamInterface<UnmoeglichesDatum> {};

TEST_P(UnmoeglichesDatumTabelle, WirdGenanntUndNichtGespeichert)
{
    const UnmoeglichesDatum& fall = GetParam();
    {
        StammdatenZeile z = zeileLesen(5);
        z.ID_Arbeitsstaette = 1;  // the workplace the window is opened with
        zeileSchreiben(z);
    }
    const StammdatenZeile vorher = zeileLesen(5);
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    OrvTextBox* feld = f->*fall.feld;
    const QString geladen = feld->Text1()->angezeigterText();
    Feldwert::Zeigen(feld);  // its page to the front
    warten();
    tippen(feld, QString::fromUtf8(fall.getippt));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(feld)) << "the refusal keeps no focus";
    EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt)) << "stands as typed";
    EXPECT_TRUE(OrvTextBox::Markiert(feld));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    f->cmdOK->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8(fall.meldung)});
    EXPECT_EQ(zeileLesen(5), vorher) << "nothing stored";
    EXPECT_TRUE(fokusIn(feld));
    EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromUtf8(fall.getippt));
    // Mended by the clerk (the date as it was loaded), the same save stores the employee.
    m_meldungen->leeren();
    feld->Text1()->selectAll();
    taste(Qt::Key_Delete);
    QTest::keyClicks(feld->Text1(), geladen);
    warten();
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeileLesen(5).Text, QStringLiteral("X")) << "stored";
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, UnmoeglichesDatumTabelle,
    ::testing::Values(UnmoeglichesDatum{"Austritt", &frmStammdaten::txtAustrittsdatum, "32.12.2008",
                                        "Das Feld 'Austritt am' nimmt \"32.12.2008\" nicht an: Einen 32. Tag hat kein Monat."},
                      UnmoeglichesDatum{"NeuerBezugAb", &frmStammdaten::txtNeuerBezugAb, "01.13.2008",
                                        "Das Feld 'Neuer Bezug ab' nimmt \"01.13.2008\" nicht an: Einen 13. Monat hat kein Jahr."},
                      UnmoeglichesDatum{"AustrittNurEinJahr", &frmStammdaten::txtAustrittsdatum, "2000",
                                        "Das Feld 'Austritt am' nimmt \"2000\" nicht an: Tag, Monat und Jahr stehen durch Punkte "
                                        "getrennt, z. B. 1.3.2008."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StammdatenfensterSpeichernTest, GrauesKaestchenBleibtBeimSpeichern)
{
    // A bonus of level 2 is stored as "2" and shown as the grey box; saving the employee unchanged
    // writes it back, and the next employee's box is an ordinary one again.
    {
        StammdatenZeile z = zeileLesen(5);
        z.ID_Arbeitsstaette = 1;
        z.Einstellungen[9] = u'2';
        z.Versicherungsnummer = QStringLiteral("1234010150");  // born 1950: old enough for the bonus
        zeileSchreiben(z);
    }
    laden();
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(f->chkSV[9]->checkState(), Qt::PartiallyChecked);
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(zeileLesen(5).Einstellungen.mid(9, 1), QStringLiteral("2"));
    // a click leaves the grey state for good: ticked, then empty, never grey again
    gehe(f->txtDNNummer);
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->chkSV[9]->checkState(), Qt::PartiallyChecked);
    f->chkSV[9]->click();
    EXPECT_EQ(f->chkSV[9]->checkState(), Qt::Checked);
    f->chkSV[9]->click();
    f->chkSV[9]->click();
    EXPECT_EQ(f->chkSV[9]->checkState(), Qt::Checked);
    EXPECT_FALSE(f->chkSV[9]->isTristate());
}

TEST_F(StammdatenfensterSpeichernTest, MusterdienstnehmerWirdGezeigtAberNieGespeichert)
{
    const StammdatenZeile vorher = zeileLesen(9901);
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("9901"));
    f->DienstnehmerLaden();
    f->PersonendatenFreigeben();
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    f->txtFunktion->setText(QStringLiteral("geändert"));
    f->cmdOK->click();
    warten();
    ASSERT_FALSE(m_meldungen->texte().isEmpty());
    EXPECT_EQ(m_meldungen->texte().back(), U("Daten von Musterdienstnehmern können nicht abgeändert/gespeichert werden!"));
    EXPECT_EQ(zeileLesen(9901), vorher) << "nothing written";
    EXPECT_EQ(f->Bearbeitungsmodus, 1) << "the window keeps him";
}

TEST_F(StammdatenfensterSpeichernTest, FehlgeschlagenesLadenWirdEinmalGemeldet)
{
    frmStammdaten* f = oeffnen();
    gDNBeschaeftigungsart[7] = 1;  // listed by the index, but without a row
    tippen(f->txtDNNummer, QStringLiteral("7"));
    f->DienstnehmerLaden();
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_TRUE(m_meldungen->texte().front().contains(QStringLiteral("7"))) << m_meldungen->texte().front().toStdString();
    m_meldungen->leeren();
    gDNBeschaeftigungsart[7] = 0;
    gehe(f->txtZuname);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << "told once";
    gehe(f->txtDNNummer);
    EXPECT_EQ(f->Bearbeitungsmodus, 0) << "the window stays usable";
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
}

TEST_F(StammdatenfensterSpeichernTest, MindestangabenWerdenUebernommen)
{
    int id = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                        "\"ID_Arbeitsstaette\", \"FallweiseBeschaeftigt\", \"Fallweise_Beschäftigungstage\") "
                        "VALUES ('Huber', 'Anna', 1, '2', '1234150385', 11, 'AB12', ?, 1, -1, '0102')"),
                      {vb::DatumAlsSerial(QDate(2010, 3, 1))});
        id = db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"AvisoDienstnehmer\"")).toInt();
    }
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    m_meldungen->antworte(vb::vbYes);
    f->AvisoDienstnehmerAusgewaehlt(id);
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Sollen die Daten des Mindestangaben-Dienstnehmers gelöscht werden?")});
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Huber"));
    EXPECT_EQ(f->txtVorname->Text(), QStringLiteral("Anna"));
    EXPECT_EQ(f->txtHerrFrau->Text(), QStringLiteral("F"));
    EXPECT_EQ(f->txtVersicherungsnummer->Text(), QStringLiteral("1234150385"));
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("01.03.2010"));
    EXPECT_EQ(f->txtKrankenkasse->Text(), QStringLiteral("11"));
    EXPECT_TRUE(f->chkSV[10]->isChecked()) << "casual, without the casual-work hint";
    EXPECT_EQ(f->txtFallweiseBeschaeftigt->Text(), QStringLiteral("0102"));
    EXPECT_TRUE(f->txtVorname->isEnabled());
    EXPECT_TRUE(f->isEnabled());
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM \"AvisoDienstnehmer\"")).toInt(), 0) << "Yes deletes the registration";
}

struct VorschreibeFall {
    const char* name;
    const char* liste;
    bool sichtbar;
};
void PrintTo(const VorschreibeFall& f, std::ostream* os) { *os << f.name; }
class VorschreibebetriebTabelle : public frmStammdatenTest, public ::testing::WithParamInterface<VorschreibeFall> {};

TEST_P(VorschreibebetriebTabelle, OptionenNachDerKasseDesBetriebs)
{
    gKrankenkassenliste = QString::fromUtf8(GetParam().liste);
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->BetriebsvorgabenAnwenden(-1);
    // The page is not in front: the controls' own state tells.
    EXPECT_EQ(!f->optVorschreibebetriebe[0]->isHidden(), GetParam().sichtbar);
    EXPECT_EQ(!f->optVorschreibebetriebe[1]->isHidden(), GetParam().sichtbar);
    EXPECT_EQ(!f->txtSonderzahlungsmeldung->isHidden(), GetParam().sichtbar);
}
INSTANTIATE_TEST_SUITE_P(Kassen, VorschreibebetriebTabelle,
                         ::testing::Values(VorschreibeFall{"MitJ", "1*11*A123**J#", true},
                                           VorschreibeFall{"MitN", "1*11*A123**N#", false},
                                           VorschreibeFall{"OhneKasse", "", false},
                                           VorschreibeFall{"ZweiKassen", "1*11*A123**J#1*13*B7**J#", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The load's cases, each a change of the stored row and what the window shows.

void stelleSetzen(StammdatenZeile& z, int stelle, QChar zeichen)
{
    z.Einstellungen = z.Einstellungen.leftJustified(90, u'0');
    z.Einstellungen[stelle - 1] = zeichen;
}

struct Ladefall {
    const char* name;
    std::function<void(StammdatenZeile&)> aendern;
    std::function<void(frmStammdaten*)> pruefen;
};
void PrintTo(const Ladefall& f, std::ostream* os) { *os << f.name; }
class LadeTabelle : public frmStammdatenTest, public ::testing::WithParamInterface<Ladefall> {};

TEST_P(LadeTabelle, GespeicherteZeileImFenster)
{
    StammdatenZeile z = zeileLesen(5);
    z.Eintrittsdatum = QDate(2008, 4, 1);
    z.Austrittsdatum = QDate();
    GetParam().aendern(z);
    zeileSchreiben(z);
    laden();
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    f->DienstnehmerLaden();
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    GetParam().pruefen(f);
}

const Ladefall kLadefaelle[] = {
    {"DVBleibtAufrecht", [](StammdatenZeile& z) { stelleSetzen(z, 90, u'1'); },
     [](frmStammdaten* f) {
         EXPECT_TRUE(f->chkDV->isChecked());
         EXPECT_EQ(f->DVAufrechtGeladen, 1);
         EXPECT_FALSE(f->txtEintrittsdatum->isEnabled());
         EXPECT_FALSE(f->txtAustrittsdatum->isEnabled());
     }},
    {"SVGruppeNull", [](StammdatenZeile& z) { z.SVGruppe = 0; z.Einstellungen = QString(90, u'1'); },
     [](frmStammdaten* f) {
         // All unticked; the employment kind's rules, which follow, open the holiday worker's box
         // and, for workers, the night-shift box again.
         ASSERT_TRUE(f->txtBeschaeftigungsart->TextInt().value() == 2 || f->txtBeschaeftigungsart->TextInt().value() == 3);
         for (int i = 0; i < 11; ++i) {
             EXPECT_FALSE(f->chkSV[i]->isChecked()) << i;
             EXPECT_EQ(f->chkSV[i]->isEnabled(), i == 2 || i == 6) << i;
         }
     }},
    {"NotizX", [](StammdatenZeile& z) { z.Text = QStringLiteral("X"); },
     [](frmStammdaten* f) { EXPECT_TRUE(f->txtNotizen->toPlainText().isEmpty()); }},
    {"NurUeberstundenpauschale", [](StammdatenZeile& z) { z.Lohnarten = QStringLiteral("1500+2500#"); },
     [](frmStammdaten* f) {
         EXPECT_DOUBLE_EQ(f->txtUeberstundenpauschale[0]->TextDbl().value(), 15);
         EXPECT_DOUBLE_EQ(f->txtUeberstundenpauschale[1]->TextDbl().value(), 25);
         EXPECT_TRUE(f->txtLohnart[0]->Text().isEmpty());
     }},
    {"AustrittNachDemAbrechnungsjahr", [](StammdatenZeile& z) { z.Austrittsdatum = QDate(2011, 3, 31); },
     [](frmStammdaten* f) {
         EXPECT_FALSE(f->txtEintrittsdatum->isEnabled());
         EXPECT_FALSE(f->txtAustrittsdatum->isEnabled());
         EXPECT_FALSE(f->chkWiedereintritt->isEnabled());
         EXPECT_FALSE(f->lblEintritt->isVisibleTo(f));
     }},
    {"AustrittImVorjahr", [](StammdatenZeile& z) { z.Austrittsdatum = QDate(2009, 6, 30); },
     [](frmStammdaten* f) {
         EXPECT_TRUE(f->chkWiedereintritt->isEnabled());
         EXPECT_TRUE(f->WiedereintrittFreigabeGeladen);
         EXPECT_TRUE(f->chkDV->isEnabled());
     }},
    {"AustrittImMaerzNichtAbgerechnet", [](StammdatenZeile& z) { z.Austrittsdatum = QDate(2010, 3, 15); },
     [](frmStammdaten* f) {
         EXPECT_FALSE(f->chkWiedereintritt->isEnabled());
         EXPECT_TRUE(f->lblEintritt->isVisibleTo(f));
         EXPECT_EQ(f->lblEintritt->text(), QString::fromUtf8("Wiedereintritt noch nicht möglich, weil DN nicht abgerechnet wurde"));
     }},
    {"OhneAbfertigungNeuKeinMVBeginn",
     [](StammdatenZeile& z) {
         stelleSetzen(z, 89, u'0');
         QStringList d = z.Diverses.split(u'#');
         while (d.size() < 11)
             d << QString();
         d[2] = QStringLiteral("M%1+100+5000++*").arg(z.BeschaeftigungNummer);
         z.Diverses = d.join(u'#');
     },
     [](frmStammdaten* f) {
         EXPECT_FALSE(f->chkAbfertigungNeu->isChecked());
         EXPECT_TRUE(f->txtMitarbeitervorsorgebeitragAb->Text().isEmpty());
         EXPECT_FALSE(f->MVBeginnGespeichert.isValid());
     }},
    {"UnterhaltsexekutionMitPersonen", [](StammdatenZeile& z) { stelleSetzen(z, 12, u'1'); stelleSetzen(z, 13, u'2'); },
     [](frmStammdaten* f) {
         EXPECT_TRUE(f->optArtExekution[1]->isChecked());
         EXPECT_EQ(f->txtPersonenExekution->Text(), QStringLiteral("2"));
         EXPECT_TRUE(f->txtPersonenExekution->isEnabled());
     }},
};
INSTANTIATE_TEST_SUITE_P(Faelle, LadeTabelle, ::testing::ValuesIn(kLadefaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The checks through the window: message, page and focus of the first failure.

struct Pruefall {
    const char* name;
    std::function<void(frmStammdaten*)> aendern;
    const char* meldung;
    int seite;
    const char* fokus;
};
void PrintTo(const Pruefall& f, std::ostream* os) { *os << f.name; }
class PruefTabelle : public StammdatenfensterSpeichernTest, public ::testing::WithParamInterface<Pruefall> {};

TEST_P(PruefTabelle, ErsterFehlerMitSeiteUndFokus)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    GetParam().aendern(f);
    f->tabStammdaten->setCurrentIndex(4);
    // Smaller than its rows, as in a small main window: the rows scroll, the field at fault must
    // come into view.
    f->resize(640, 420);
    warten();
    f->cmdOK->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QString::fromUtf8(GetParam().meldung)});
    EXPECT_EQ(f->tabStammdaten->currentIndex(), GetParam().seite);
    QWidget* fokus = orvtest::FokusfeldNachKasten();
    ASSERT_NE(fokus, nullptr);
    const QWidget* ziel = f->findChild<QWidget*>(QString::fromUtf8(GetParam().fokus));
    ASSERT_NE(ziel, nullptr);
    EXPECT_TRUE(fokus == ziel || ziel->isAncestorOf(fokus)) << fokus->objectName().toStdString();
    // In view in every scrolling area around it.
    for (QWidget* w = fokus->parentWidget(); w && w != f; w = w->parentWidget())
        if (auto* rolle = qobject_cast<QScrollArea*>(w); rolle && rolle->widget() && rolle->widget()->isAncestorOf(fokus)) {
            const QRect feld(fokus->mapTo(rolle->viewport(), QPoint(0, 0)), fokus->size());
            EXPECT_TRUE(rolle->viewport()->rect().intersects(feld))
                << rolle->objectName().toStdString() << ": " << feld.y() << " in " << rolle->viewport()->height();
        }
    EXPECT_EQ(zeilenMitNummer(nummer), 0) << "nothing written";
    EXPECT_EQ(f->Bearbeitungsmodus, 2) << "the input stays";
}

const Pruefall kPruefaelle[] = {
    {"VornameFehlt", [](frmStammdaten* f) { f->txtVorname->setText(QString()); }, "Sie haben den Vornamen nicht eingegeben", 0,
     "txtVorname"},
    {"AustrittVorEintritt", [](frmStammdaten* f) { f->txtAustrittsdatum->setText(QStringLiteral("15.02.2010")); },
     "Das Austrittsdatum liegt vor dem Eintrittsdatum.", 4, "txtAustrittsdatum"},  // before page S&V comes to the front
    {"KeineBeschaeftigungstage",
     [](frmStammdaten* f) {
         for (QCheckBox* c : f->chkTage)
             c->setChecked(false);
     },
     "Sie haben keine Beschäftigungstage eingegeben.", 0, "chkTage(0)"},
    {"FesterSteuersatzOhneSatz", [](frmStammdaten* f) { f->chkSteuern[2]->setChecked(true); },
     "Sie haben festgelegt, dass die Lohnsteuer nach einem festen Prozentsatz gerechnet werden soll, den Satz aber nicht eingegeben.", 1,
     "txtLohnsteuerProzentsatz"},
    {"TaetigkeitFehlt", [](frmStammdaten* f) { f->txtFunktion->setText(QString()); }, "Sie haben die Tätigkeit nicht eingegeben.", 0,
     "txtFunktion"},
    // A negative pay set where no typing reached the field (the save's own check).
    {"GehaltNegativ", [](frmStammdaten* f) { f->txtGehalt->setText(QStringLiteral("-350,00")); },
     "Der Monatsbezug ist negativ: Er muss mindestens 0,00 betragen.", 0, "txtGehalt"},
    {"BankdatenUnvollstaendig", [](frmStammdaten* f) { f->optZahlung[0]->setChecked(true); },
     "Sie wollen die Bezüge überweisen, haben aber die Bankdaten nicht oder unvollständig eingegeben.", 2, "txtBank"},
};
INSTANTIATE_TEST_SUITE_P(Schritte, PruefTabelle, ::testing::ValuesIn(kPruefaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// What the field does not take it says in the help pane, and the focus stays: a letter in the
// monthly pay or the account number (no other amount or number in silence), a negative pay, a pay
// above the field's ceiling.
// A number that holds a refused key ("5O") loads nobody on Enter: a message names the field and why,
// and the focus is in it; typed again, Enter takes it.
TEST_F(frmStammdatenTest, VerweigerteTasteInDerNummerLaedtNiemanden)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5O"));
    EXPECT_EQ(f->txtDNNummer->Text1()->angezeigterText(), QStringLiteral("5O"));
    taste(Qt::Key_Return);
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
    EXPECT_TRUE(fokusIn(f->txtDNNummer));
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("nimmt \"5O\" nicht an")))
        << m_meldungen->texte().join(u'|').toStdString();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
}

TEST_F(frmStammdatenTest, VerweigerteEingabenWerdenAmFeldGezeigt)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    const auto hilfe = [f] { return f->Hilfebox()->toPlainText(); };

    tippen(f->txtGehalt, QStringLiteral("3O0"));
    EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O0"));
    EXPECT_EQ(hilfe(), QStringLiteral("Ein \"O\" gehört nicht in einen Betrag."));
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtGehalt));
    // With ORV_BILDSCHIRMFOTO=<file>.png the window as it refuses (for a look under Xvfb).
    if (const QString foto = qEnvironmentVariable("ORV_BILDSCHIRMFOTO"); !foto.isEmpty())
        f->window()->grab().save(foto);

    const std::pair<const char*, const char*> faelle[] = {
        {"-350,00", "Der Betrag -350,00 ist zu niedrig (mindestens 0,00)."},
        {"1.000.000,00", "Der Betrag 1.000.000,00 ist zu hoch (höchstens 999.999,00)."},
    };
    for (const auto& [getippt, grund] : faelle) {
        tippen(f->txtGehalt, QString::fromUtf8(getippt));
        EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QString::fromUtf8(getippt));
        EXPECT_EQ(hilfe(), QString::fromUtf8(grund));
        // Left, the field lets the focus go and keeps the text, refused.
        taste(Qt::Key_Tab);
        EXPECT_FALSE(fokusIn(f->txtGehalt)) << getippt;
        EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QString::fromUtf8(getippt));
        EXPECT_EQ(Feldwert::Grund(f->txtGehalt), QString::fromUtf8(grund));
    }
    tippen(f->txtGehalt, QStringLiteral("2.100,00"));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(f->txtGehalt));
    EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("2.100,00"));

    // The account number: the letter is refused with a word, the number is not the one typed.
    f->tabStammdaten->setCurrentIndex(2);
    f->optZahlung[0]->setChecked(true);
    warten();
    tippen(f->txtKontonummer, QStringLiteral("28O12345678"));
    EXPECT_EQ(f->txtKontonummer->Text1()->angezeigterText(), QStringLiteral("28O12345678"));
    EXPECT_EQ(hilfe(), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(f->txtKontonummer));
    EXPECT_EQ(f->txtKontonummer->Text1()->angezeigterText(), QStringLiteral("28O12345678")) << "not filled up to another valid-looking number";
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtKontonummer));
    tippen(f->txtKontonummer, QStringLiteral("28012345678"));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(f->txtKontonummer));
    EXPECT_EQ(f->txtKontonummer->Text1()->angezeigterText(), QStringLiteral("28012345678"));
}

// The employee's BRU takes every proposal of its firm (whose field takes up to 999,99), and an
// amount above that keeps every digit typed and is named as typed.
TEST_F(frmStammdatenTest, BRUNimmtJedenVorschlagDesBetriebsUndLaesstKeineZifferWeg)
{
    for (double& bru : gFirmaBRU)
        bru = 999.5;
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    f->tabStammdaten->setCurrentIndex(3);  // "&Einbeh./Lohnarten"
    warten();
    f->txtBRU->setText(QString());
    gehe(f->txtBRU);
    ASSERT_TRUE(fokusIn(f->txtBRU));
    EXPECT_EQ(f->txtBRU->Text1()->angezeigterText(), QStringLiteral("999,50"));
    EXPECT_TRUE(Feldwert::Angenommen(f->txtBRU)) << Feldwert::Grund(f->txtBRU).toStdString();

    tippen(f->txtBRU, QStringLiteral("1234,56"));
    EXPECT_EQ(f->txtBRU->Text1()->angezeigterText(), QStringLiteral("1234,56"));
    EXPECT_EQ(f->Hilfebox()->toPlainText(), QStringLiteral("Der Betrag 1.234,56 ist zu hoch (höchstens 999,99)."));
    taste(Qt::Key_Tab);
    EXPECT_FALSE(fokusIn(f->txtBRU));
    EXPECT_EQ(f->txtBRU->Text1()->angezeigterText(), QStringLiteral("1234,56"));
    EXPECT_EQ(Feldwert::Grund(f->txtBRU), QStringLiteral("Der Betrag 1.234,56 ist zu hoch (höchstens 999,99)."));
}

TEST_F(StammdatenfensterSpeichernTest, InzwischenAbgerechnetWirdNichtGeloescht)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_TRUE(f->cmdLoeschen->isEnabled());
    {
        // Another station stores a payroll run meanwhile.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Betrieb\", \"Jahr\", \"Monat\") VALUES (5, 1, 2010, 2)"));
    }
    m_meldungen->antworte(vb::vbYes);
    f->cmdLoeschen->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 2);
    EXPECT_EQ(m_meldungen->texte()[1], StammdatenSchreiben::kInzwischenAbgerechnet);
    EXPECT_EQ(zeilenMitNummer(5), 1);
    EXPECT_NE(gDNBeschaeftigungsart[5], 0);
    EXPECT_FALSE(f->cmdLoeschen->isEnabled());
    EXPECT_EQ(f->Bearbeitungsmodus, 1) << "he stays in the window";
}

TEST_F(StammdatenfensterSpeichernTest, VerweigerteSperreSchreibtNichts)
{
    orvtest::Sperrbeobachter::verweigern(true);
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(basSubAllg::kOrdnerBelegt)));
    EXPECT_EQ(zeilenMitNummer(nummer), 0);
    EXPECT_EQ(f->Bearbeitungsmodus, 2) << "the input stays";
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Gruber"));
}

// ---- The firm's defaults for a new employee.

// Firm 1 liable to municipal tax, DB and DZ, with a Vienna levy account, working Monday to Friday.
void firmaMitAbgaben()
{
    QString e = gFirmenEinstellungen[1].leftJustified(50, u'0');
    e.replace(13, 3, QStringLiteral("111"));
    e.replace(36, 7, QStringLiteral("1111100"));
    gFirmenEinstellungen[1] = e;
    gGemeindeKontonummerUBahn[1] = QStringLiteral("12345");
    gFirmaStundenMonatlich[1] = 173.2;
    gBetrieb = 1;
}

// Employee 5 is stored without levies and working every day of the week: the new employee after
// him starts with his firm's levies and weekdays and under the new severance scheme, not with
// what the window showed before.
TEST_F(frmStammdatenTest, NeuerDienstnehmerBeginntMitDenVorgabenDesBetriebs)
{
    firmaMitAbgaben();
    StammdatenZeile z = zeileLesen(5);
    z.Einstellungen = z.Einstellungen.leftJustified(90, u'0');
    z.Einstellungen.replace(StammdatenOptionen::Stelle::Kommunalsteuer - 1, 4, QStringLiteral("0000"));
    z.Einstellungen.replace(StammdatenOptionen::Stelle::Montag - 1, 7, QStringLiteral("1111111"));
    z.Einstellungen[StammdatenOptionen::Stelle::AbfertigungNeu - 1] = u'0';
    z.Betrieb = 1;
    zeileSchreiben(z);
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    ASSERT_TRUE(f->chkTage[6]->isChecked());
    ASSERT_FALSE(f->chkSteuern[4]->isChecked());

    neuerDienstnehmer();
    ASSERT_EQ(f->Bearbeitungsmodus, 2);
    for (int i = 3; i <= 6; ++i)
        EXPECT_TRUE(f->chkSteuern[i]->isChecked()) << "chkSteuern(" << i << ")";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f->chkTage[i]->isChecked(), i < 5) << "chkTage(" << i << ")";
    EXPECT_TRUE(f->chkAbfertigungNeu->isChecked()) << "an entry in 2010";
}

// A firm saved before its workplace was entered names none: a new employee started with F5 takes
// the folder's only workplace.
TEST_F(frmStammdatenTest, NeuerDienstnehmerNimmtDieEinzigeArbeitsstaette)
{
    gBetrieb = 1;
    gFirmaArbeitsstaette[1] = 0;
    frmStammdaten* f = oeffnen();
    ASSERT_EQ(f->comArbeitsstaette->count(), 1);
    neuerDienstnehmer();
    ASSERT_EQ(f->Bearbeitungsmodus, 2);
    EXPECT_EQ(f->comArbeitsstaette->currentIndex(), 0);
    EXPECT_EQ(f->comArbeitsstaette->currentText(), U("3100 St. Pölten"));

    // With a second workplace and still none named by the firm, the choice is the user's.
    gehe(f->txtDNNummer);
    arbeitsstaetteAnlegen();
    f->ArbeitsstaettenEinlesen();
    neuerDienstnehmer();
    ASSERT_EQ(f->comArbeitsstaette->count(), 2);
    EXPECT_EQ(f->comArbeitsstaette->currentIndex(), -1);
}

// The save warns when the firm is liable to a levy the employee's box leaves out, and stores.
TEST_F(StammdatenfensterSpeichernTest, OhneAbgabeDesBetriebsWarntDasSpeichern)
{
    firmaMitAbgaben();
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    ASSERT_TRUE(f->chkSteuern[4]->isChecked()) << "the firm's default";
    f->chkSteuern[4]->setChecked(false);
    f->chkSteuern[6]->setChecked(false);
    f->cmdOK->click();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte()[0],
              U("Laut Firmenstammdaten ist Betrieb 1 abgabepflichtig, beim Dienstnehmer ist jedoch nicht angehakt: DB, "
                "U-Bahn-Abgabe. Die Abrechnung lässt diese Abgaben aus. Bitte überprüfen Sie die Einstellungen!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    m_meldungen->leeren();
    EXPECT_EQ(zeilenMitNummer(nummer), 1) << "a warning, the employee is stored";

    // Loaded and saved again with the same choice: the choice was warned about when it was made.
    gehe(f->txtDNNummer);
    tippen(f->txtDNNummer, QString::number(nummer));
    taste(Qt::Key_Tab);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    ASSERT_FALSE(f->chkSteuern[6]->isChecked());
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    // A levy unticked now against the firm, on a stored employee: warned, that one alone.
    gehe(f->txtDNNummer);
    tippen(f->txtDNNummer, QString::number(nummer));
    taste(Qt::Key_Tab);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    ASSERT_TRUE(f->chkSteuern[3]->isChecked());
    f->chkSteuern[3]->setChecked(false);
    f->cmdOK->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{U("Laut Firmenstammdaten ist Betrieb 1 abgabepflichtig, beim Dienstnehmer ist jedoch nicht angehakt: "
                            "Kommunalsteuer. Die Abrechnung lässt diese Abgaben aus. Bitte überprüfen Sie die Einstellungen!")});
    m_meldungen->leeren();
}

// Taken over with F8 from a registration: the firm's levies and the new severance scheme for the
// registration's entry date, though no field of the firm was passed.
TEST_F(StammdatenfensterSpeichernTest, UebernahmeMitF8BekommtDieVorgabenDesBetriebs)
{
    firmaMitAbgaben();
    int id = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(U("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Vorname\", \"Betrieb\", \"Geschlecht\", "
                        "\"Versicherungsnummer\", \"KrankenkasseNr\", \"KontonummerKrankenkasse\", \"AnmeldeDatum\", "
                        "\"ID_Arbeitsstaette\") VALUES ('Huber', 'Anna', 1, '2', '1234150385', 11, 'AB12', ?, 1)"),
                      {vb::DatumAlsSerial(QDate(2010, 3, 1))});
        id = db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"AvisoDienstnehmer\"")).toInt();
    }
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    f->chkAbfertigungNeu->setChecked(false);
    m_meldungen->antworte(vb::vbNo);
    f->AvisoDienstnehmerAusgewaehlt(id);
    warten();
    m_meldungen->leeren();
    EXPECT_EQ(f->txtEintrittsdatum->Text(), QStringLiteral("01.03.2010"));
    EXPECT_TRUE(f->chkAbfertigungNeu->isChecked());
    for (int i = 3; i <= 6; ++i)
        EXPECT_TRUE(f->chkSteuern[i]->isChecked()) << "chkSteuern(" << i << ")";
}

} // namespace

namespace {

// The employee window inside a main window, as the clerk has it, and a second window beside it.
class StammdatenfensterAusgaengeTest : public frmStammdatenTest {
protected:
    void TearDown() override
    {
        m_f.reset();
        m_haupt.reset();
        frmStammdatenTest::TearDown();
    }
    frmStammdaten* imHauptfenster()
    {
        ohneDNImHauptfenster();
        tippen(m_f->txtDNNummer, QStringLiteral("5"));
        taste(Qt::Key_Return);
        EXPECT_EQ(m_f->Bearbeitungsmodus, 1);
        return m_f.get();
    }
    // The window in the main window, the focus in its number field: no employee loaded.
    frmStammdaten* ohneDNImHauptfenster()
    {
        arbeitsstaetteAnlegen();
        m_haupt = std::make_unique<QMainWindow>();
        m_bereich = new QMdiArea(m_haupt.get());
        m_haupt->setCentralWidget(m_bereich);
        m_haupt->resize(1300, 900);
        m_f = std::make_unique<frmStammdaten>();
        QString meldung;
        EXPECT_TRUE(m_f->VorFormLoad(meldung));
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_rahmen = m_bereich->addSubWindow(m_f.get());
        m_rahmen->setAttribute(Qt::WA_DeleteOnClose, false);
        m_anderes = new QLineEdit;
        m_anderes->setObjectName(QStringLiteral("txtZunameDNNr"));
        m_bereich->addSubWindow(m_anderes)->setGeometry(1000, 0, 250, 80);
        m_haupt->show();
        QApplication::setActiveWindow(m_haupt.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_haupt.get()));
        m_rahmen->setGeometry(0, 0, 990, 880);
        m_bereich->setActiveSubWindow(m_rahmen);
        warten();
        m_f->txtDNNummer->setFocus();
        warten();
        return m_f.get();
    }
    double gespeicherterBezug()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Gehalt\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 5")).toDouble();
    }
    QString gespeicherterTitel()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"Titel\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 5")).toString();
    }
    // Employee 5 stored without a title (as a round before may have left him) and loaded.
    frmStammdaten* ohneTitelImHauptfenster()
    {
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Titel\" = '' WHERE \"DNNummer\" = 5"));
        }
        laden();
        return imHauptfenster();
    }
    // The edit: the title "Dr.", and the workplace the save asks for, the one made for the test.
    void titelAendern()
    {
        tippen(m_f->txtTitel, QStringLiteral("Dr."));
        m_f->comArbeitsstaette->setCurrentIndex(m_f->comArbeitsstaette->count() - 1);
    }
    // A text the pay field never takes, left by Tab: the focus goes, the text stays refused.
    void verweigern(const QString& text)
    {
        tippen(m_f->txtGehalt, text.contains(QStringLiteral("9,5")) ? QString() : text);
        if (text.contains(QStringLiteral("9,5")))
            m_f->txtGehalt->Text1()->setText(text);  // a comma typed into the middle of "1.952"
        taste(Qt::Key_Tab);
        ASSERT_FALSE(fokusIn(m_f->txtGehalt)) << text.toStdString();
        ASSERT_TRUE(OrvTextBox::Markiert(m_f->txtGehalt)) << text.toStdString();
    }
    void schliessfeldKlicken()
    {
        orvtest::TitelleisteKlicken(m_rahmen, QStyle::SC_TitleBarCloseButton);
        warten();
    }

    std::unique_ptr<QMainWindow> m_haupt;
    QMdiArea* m_bereich = nullptr;
    QMdiSubWindow* m_rahmen = nullptr;
    QLineEdit* m_anderes = nullptr;
};

const char* const kNieGenommen[] = {"1.000.000,00", "1,952.39", "1.9,52"};

// What the clerk types goes where the clerk put it: "3O00" in "Monatsbezug", then a move (a click
// into "Titel", or Tab) and "4". The "4" lands in the field the move led to; the pay still shows
// "3O00", marked, and the save names it in a message and stores neither 3.004,00 nor 4,00.
TEST_F(StammdatenfensterAusgaengeTest, DieVierGehtDorthinWohinDerSachbearbeiterGeht)
{
    struct Weg {
        const char* name;
        std::function<OrvTextBox*(frmStammdaten*)> gehen;  // the field the move leads to
    };
    const Weg wege[] = {
        {"Klick in Titel",
         [this](frmStammdaten* f) {
             QTest::mouseClick(f->txtTitel->Text1(), Qt::LeftButton);
             warten();
             return f->txtTitel;
         }},
        {"Tab",
         [this](frmStammdaten* f) -> OrvTextBox* {
             taste(Qt::Key_Tab);
             QWidget* w = QApplication::focusWidget();
             return w ? qobject_cast<OrvTextBox*>(w->parentWidget()) : nullptr;
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        frmStammdaten* f = imHauptfenster();
        const double vorher = gespeicherterBezug();
        f->txtTitel->setText(QString());
        tippen(f->txtGehalt, QStringLiteral("3O00"));
        OrvTextBox* ziel = w.gehen(f);
        ASSERT_NE(ziel, nullptr);
        ASSERT_NE(ziel, f->txtGehalt);
        ASSERT_TRUE(fokusIn(ziel));
        const QString zielVorher = ziel->Text1()->angezeigterText();
        ziel->Text1()->deselect();
        ziel->Text1()->end(false);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
        EXPECT_EQ(ziel->Text1()->angezeigterText(), zielVorher + QStringLiteral("4"));
        EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
        EXPECT_TRUE(OrvTextBox::Markiert(f->txtGehalt));
        f->cmdOK->click();
        warten();
        EXPECT_EQ(m_meldungen->texte(),
                  QStringList{U("Das Feld 'Monatsbezug' nimmt \"3O00\" nicht an: Ein \"O\" gehört nicht in einen Betrag.")});
        EXPECT_TRUE(fokusIn(f->txtGehalt)) << "after the message the focus is in the field";
        EXPECT_EQ(gespeicherterBezug(), vorher);
        m_meldungen->leeren();
        m_f.reset();
        m_haupt.reset();
    }
}

// "1,952.39" in "Monatsbezug", one more key, and two clicks on "Speichern": each click names the
// field; the pay is never stored as 1,95.
TEST_F(StammdatenfensterAusgaengeTest, EnglischerBetragWirdAuchNachZweiKlicksNichtGespeichert)
{
    frmStammdaten* f = imHauptfenster();
    const double vorher = gespeicherterBezug();
    tippen(f->txtGehalt, QStringLiteral("1,952.39"));
    QTest::keyClicks(f->txtGehalt->Text1(), QStringLiteral("5"));
    warten();
    ASSERT_TRUE(f->txtGehalt->TasteVerweigert());
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        warten();
    }
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monatsbezug' nimmt \"1,952.395\" nicht an: ")));
    EXPECT_EQ(gespeicherterBezug(), vorher);
    EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("1,952.395"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtGehalt));
}

} // namespace


// Every way out of the window's edit works whatever "Monatsbezug" holds: "Abbrechen (ESC)" clicked
// or by Alt+A and Esc start anew in the number field, F4 and the close box close the window; the
// refused pay is never stored. Esc, F4 and the close box ask first, since the pay typed is an edit;
// "Nein" drops it.
TEST_F(StammdatenfensterAusgaengeTest, JederAbbruchVerwirftEinenVerweigertenBezug)
{
    struct Weg {
        const char* name;
        std::function<void()> gehen;
        bool schliesst;
        bool fragt;
    };
    const Weg wege[] = {
        {"Abbrechen geklickt", [this] { QTest::mouseClick(m_f->cmdAbbrechen, Qt::LeftButton); }, false, false},
        {"Alt+A", [this] { taste(Qt::Key_A, Qt::AltModifier); }, false, false},
        {"Esc", [this] { taste(Qt::Key_Escape); }, false, true},
        {"F4", [this] { taste(Qt::Key_F4); }, true, true},
        {"Schliessfeld", [this] { schliessfeldKlicken(); }, true, true},
    };
    for (const char* text : kNieGenommen) {
        for (const Weg& w : wege) {
            SCOPED_TRACE(std::string(text) + " / " + w.name);
            frmStammdaten* f = imHauptfenster();
            const double vorher = gespeicherterBezug();
            verweigern(QString::fromUtf8(text));
            if (w.fragt)
                m_meldungen->antworte(vb::vbNo);
            w.gehen();
            warten();
            if (w.fragt) {
                ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
                EXPECT_TRUE(m_meldungen->texte().front().endsWith(QStringLiteral(" speichern?")));
                m_meldungen->leeren();
            }
            if (w.schliesst) {
                EXPECT_FALSE(m_rahmen->isVisible()) << "closed";
            } else {
                EXPECT_EQ(f->Bearbeitungsmodus, 0);
                EXPECT_TRUE(fokusIn(f->txtDNNummer));
                EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QString());
            }
            EXPECT_EQ(gespeicherterBezug(), vorher);
            EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
            m_f.reset();
            m_haupt.reset();
        }
    }
}

// An employee changed and not saved is not dropped without a question: the close box, F4, Esc and a
// click into the number field (which start anew) ask whether to save him, in the system's words. "Ja" stores him and the window
// goes on as after "Speichern", "Nein" drops the edit, "Abbrechen" keeps the window with every text.
TEST_F(StammdatenfensterAusgaengeTest, EinGeaenderterDienstnehmerGehtNichtOhneFrage)
{
    struct Weg {
        const char* name;
        std::function<void()> gehen;
        bool schliesst;
    };
    const Weg wege[] = {
        {"Schliessfeld", [this] { schliessfeldKlicken(); }, true},
        {"F4", [this] { taste(Qt::Key_F4); }, true},
        {"Esc", [this] { taste(Qt::Key_Escape); }, false},
        // A click into the number field starts anew, as Esc does; so does Shift+Tab back into it.
        {"Nummernfeld", [this] { QTest::mouseClick(m_f->txtDNNummer->Text1(), Qt::LeftButton); }, false},
        {"Umschalt+Tab ins Nummernfeld",
         [this] {
             QTest::mouseClick(m_f->txtZuname->Text1(), Qt::LeftButton);
             warten();
             taste(Qt::Key_Tab, Qt::ShiftModifier);
         },
         false},
    };
    for (const Weg& w : wege) {
        for (const int antwort : {vb::vbYes, vb::vbNo, vb::vbCancel}) {
            SCOPED_TRACE(std::string(w.name) + " / " + std::to_string(antwort));
            frmStammdaten* f = ohneTitelImHauptfenster();
            const QString zuname = f->txtZuname->Text();
            // Unchanged, every way goes without a word.
            EXPECT_FALSE(f->Geaendert());
            titelAendern();
            EXPECT_TRUE(f->Geaendert());
            m_meldungen->leeren();
            m_meldungen->antworte(antwort);
            w.gehen();
            warten();
            ASSERT_FALSE(m_meldungen->meldungen().empty());
            const vb::MsgBoxAufruf frage = m_meldungen->meldungen().front();
            EXPECT_TRUE(frage.text.startsWith(U("Die Änderungen am Dienstnehmer 5 ") + zuname)) << frage.text.toStdString();
            EXPECT_TRUE(frage.text.endsWith(QStringLiteral(" speichern?"))) << frage.text.toStdString();
            EXPECT_EQ(frage.buttons(), vb::vbYesNoCancel);
            if (antwort != vb::vbYes) {
                EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
            }
            const QStringList texte = m_meldungen->texte();
            m_meldungen->leeren();
            switch (antwort) {
            case vb::vbYes:
                EXPECT_EQ(gespeicherterTitel(), QStringLiteral("Dr.")) << texte.join(u'|').toStdString();
                break;
            case vb::vbNo:
                EXPECT_EQ(gespeicherterTitel(), QString());
                break;
            default:
                EXPECT_EQ(gespeicherterTitel(), QString());
                EXPECT_TRUE(m_rahmen->isVisible());
                EXPECT_EQ(f->Bearbeitungsmodus, 1);
                EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
                EXPECT_EQ(f->txtZuname->Text(), zuname);
                break;
            }
            if (antwort != vb::vbCancel) {
                if (w.schliesst) {
                    EXPECT_FALSE(m_rahmen->isVisible());
                } else {
                    EXPECT_EQ(f->Bearbeitungsmodus, 0);
                    EXPECT_TRUE(fokusIn(f->txtDNNummer));
                }
            }
            m_meldungen->leeren();
            m_f.reset();
            m_haupt.reset();
        }
    }
}

// The question whether to save names a field that does not take its text, as every other window's
// question does, in front of its words: "Ja" cannot save past it and goes to the field with no
// second box; "Abbrechen" too; "Nein" drops the edit with the window.
TEST_F(StammdatenfensterAusgaengeTest, DieSpeicherfrageNenntDasVerweigerteFeld)
{
    for (const int antwort : {vb::vbYes, vb::vbNo, vb::vbCancel}) {
        SCOPED_TRACE(std::to_string(antwort));
        frmStammdaten* f = ohneTitelImHauptfenster();
        const QString zuname = f->txtZuname->Text();
        titelAendern();
        verweigern(QStringLiteral("3O00"));
        m_meldungen->leeren();
        m_meldungen->antworte(antwort);
        schliessfeldKlicken();
        const QStringList texte = m_meldungen->texte();
        ASSERT_EQ(texte.size(), 1) << texte.join(u'|').toStdString();
        EXPECT_TRUE(texte.front().startsWith(U("Das Feld 'Monatsbezug' nimmt \"3O00\" nicht an: Ein \"O\" gehört nicht in einen "
                                               "Betrag.\n\nDie Änderungen am Dienstnehmer 5 ")
                                             + zuname))
            << texte.front().toStdString();
        EXPECT_EQ(m_meldungen->meldungen().front().buttons(), vb::vbYesNoCancel);
        m_meldungen->leeren();
        EXPECT_EQ(gespeicherterTitel(), QString()) << "nothing stored past the refused field";
        if (antwort == vb::vbNo) {
            EXPECT_FALSE(m_rahmen->isVisible());
        } else {
            EXPECT_TRUE(m_rahmen->isVisible());
            EXPECT_TRUE(fokusIn(f->txtGehalt));
            EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
            EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
        }
        m_f.reset();
        m_haupt.reset();
    }
}

// The list boxes beside the name ("Orv-Muster-DN", "nur aktuellen Betrieb") make the list anew and
// start again in the number field, which puts the loaded employee away. A pay the field refuses is
// named first and the box goes back; an edit is asked about as the close does: "Abbrechen" keeps
// the box and every text, "Nein" drops the edit and the list is made anew, "Ja" stores it first.
TEST_F(StammdatenfensterAusgaengeTest, ListenkaestchenVerwerfenKeinenDienstnehmerOhneFrage)
{
    struct Fall {
        const char* name;
        const char* gehalt;  // typed into "Monatsbezug" (none: the title "Dr." instead)
        int antwort;         // to the question whether to save (none asked: 0)
        bool bleibt;         // the employee stays loaded and the box as it was
        const char* titel;   // stored afterwards
    };
    const Fall faelle[] = {
        {"verweigerter Bezug", "3O00", 0, true, ""},
        {"Abbrechen", nullptr, vb::vbCancel, true, ""},
        {"Nein", nullptr, vb::vbNo, false, ""},
        {"Ja", nullptr, vb::vbYes, false, "Dr."},
    };
    gBetrieb = 1;
    for (const int k : {1, 2}) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string("chkZeigen(") + std::to_string(k) + ") / " + fall.name);
            frmStammdaten* f = ohneTitelImHauptfenster();
            QCheckBox* kaestchen = f->chkZeigen[k];
            ASSERT_TRUE(kaestchen->isEnabled());
            const bool vorher = kaestchen->isChecked();
            if (fall.gehalt) {
                verweigern(QString::fromUtf8(fall.gehalt));
            } else {
                titelAendern();
            }
            m_meldungen->leeren();
            if (fall.antwort)
                m_meldungen->antworte(fall.antwort);
            QTest::mouseClick(kaestchen, Qt::LeftButton);
            warten();
            ASSERT_FALSE(m_meldungen->meldungen().empty()) << "a box or a question";
            const QString erste = m_meldungen->texte().front();
            if (fall.gehalt) {
                EXPECT_EQ(m_meldungen->texte(),
                          QStringList{U("Das Feld 'Monatsbezug' nimmt \"3O00\" nicht an: Ein \"O\" gehört nicht in einen Betrag.")});
                EXPECT_TRUE(fokusIn(f->txtGehalt));
                EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
                EXPECT_TRUE(OrvTextBox::Markiert(f->txtGehalt));
            } else {
                EXPECT_TRUE(erste.startsWith(U("Die Änderungen am Dienstnehmer 5 "))) << erste.toStdString();
                EXPECT_TRUE(erste.endsWith(QStringLiteral(" speichern?"))) << erste.toStdString();
            }
            if (fall.bleibt) {
                EXPECT_EQ(kaestchen->isChecked(), vorher);
                EXPECT_EQ(f->Bearbeitungsmodus, 1);
                if (!fall.gehalt) {
                    EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
                }
            } else {
                EXPECT_NE(kaestchen->isChecked(), vorher);
                EXPECT_EQ(f->Bearbeitungsmodus, 0);
                EXPECT_TRUE(fokusIn(f->txtDNNummer));
            }
            EXPECT_EQ(gespeicherterTitel(), QString::fromUtf8(fall.titel)) << m_meldungen->texte().join(u'|').toStdString();
            m_meldungen->leeren();
            m_f.reset();
            m_haupt.reset();
        }
    }
}

// The list of employees double-clicked takes the employee chosen in the place of the one in the
// window. A text a field refuses (the pay, or the number typed while none is loaded) is named first
// with the focus in it and stays as typed, and nobody is loaded; an edit is asked about as the close
// does: "Abbrechen" keeps every text, "Nein" drops the edit and loads the one chosen, "Ja" stores it
// first.
TEST_F(StammdatenfensterAusgaengeTest, DoppelklickInDieListeVerwirftKeinenDienstnehmerOhneFrage)
{
    struct Fall {
        const char* name;
        const char* nummer;  // typed into the number field instead of loading employee 5
        const char* gehalt;  // typed into "Monatsbezug" (neither: the title "Dr." instead)
        int antwort;         // to the question whether to save (none asked: 0)
        bool bleibt;         // nobody is loaded, every text stays
        const char* titel;   // stored afterwards
    };
    const Fall faelle[] = {
        {"verweigerte Nummer", "6O", nullptr, 0, true, ""},
        {"verweigerter Bezug", nullptr, "3O00", 0, true, ""},
        {"Abbrechen", nullptr, nullptr, vb::vbCancel, true, ""},
        {"Nein", nullptr, nullptr, vb::vbNo, false, ""},
        {"Ja", nullptr, nullptr, vb::vbYes, false, "Dr."},
    };
    // Employee 6 beside employee 5 in the list.
    musterKopieren(6);
    // The row of employee `nummer` in the list, double-clicked.
    const auto doppelklick = [](vb::FlexGrid* liste, int nummer) {
        for (int r = liste->FixedRows(); r < liste->Rows(); ++r)
            if (liste->RowData(r).toInt() == nummer) {
                // The clerk's double-click: the first press chooses the row.
                const QRect zelle = liste->visualRect(liste->model()->index(r - liste->FixedRows(), 1));
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
                QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
                warten();
                return true;
            }
        return false;
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            Datenbank db(gVerbindungOrdnerDB);
            db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Titel\" = '' WHERE \"DNNummer\" = 5"));
        }
        laden();
        frmStammdaten* f = ohneDNImHauptfenster();
        OrvTextBox* verweigert = nullptr;
        if (fall.nummer) {
            tippen(f->txtDNNummer, QString::fromUtf8(fall.nummer));
            verweigert = f->txtDNNummer;
        } else {
            // Employee 5 chosen in the list, as the clerk chooses him: nothing to ask yet.
            ASSERT_TRUE(doppelklick(f->fgrDN, 5));
            ASSERT_EQ(f->Bearbeitungsmodus, 1);
            ASSERT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
            if (fall.gehalt) {
                verweigern(QString::fromUtf8(fall.gehalt));
                verweigert = f->txtGehalt;
            } else {
                titelAendern();
            }
        }
        const QString nummerVorher = f->txtDNNummer->Text1()->angezeigterText();
        const int modusVorher = f->Bearbeitungsmodus;
        const QString meldung = verweigert ? Feldwert::Meldung(verweigert) : QString();
        m_meldungen->leeren();
        if (fall.antwort)
            m_meldungen->antworte(fall.antwort);
        // The list's page chosen by its tab.
        auto* reiter = f->tabStammdaten->findChild<QTabBar*>();
        for (int i = 0; reiter && i < f->tabStammdaten->count(); ++i)
            if (f->tabStammdaten->widget(i)->isAncestorOf(f->fgrDN) && f->tabStammdaten->currentIndex() != i) {
                ASSERT_TRUE(f->tabStammdaten->isTabVisible(i));
                QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
                warten();
            }
        ASSERT_TRUE(f->fgrDN->isVisible());
        ASSERT_TRUE(doppelklick(f->fgrDN, 6));
        EXPECT_FALSE(m_meldungen->meldungen().empty()) << "a box or a question";
        const QString erste = m_meldungen->texte().value(0);
        if (verweigert) {
            ASSERT_FALSE(meldung.isEmpty());
            EXPECT_EQ(m_meldungen->texte(), QStringList{meldung});
            EXPECT_TRUE(fokusIn(verweigert));
            EXPECT_TRUE(OrvTextBox::Markiert(verweigert));
        } else {
            EXPECT_TRUE(erste.startsWith(U("Die Änderungen am Dienstnehmer 5 "))) << erste.toStdString();
            EXPECT_TRUE(erste.endsWith(QStringLiteral(" speichern?"))) << erste.toStdString();
        }
        if (fall.bleibt) {
            EXPECT_EQ(f->Bearbeitungsmodus, modusVorher);
            EXPECT_EQ(f->txtDNNummer->Text1()->angezeigterText(), nummerVorher);
            if (fall.gehalt) {
                EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QString::fromUtf8(fall.gehalt));
            } else if (!fall.nummer) {
                EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
            }
        } else {
            EXPECT_EQ(f->Bearbeitungsmodus, 1);
            EXPECT_EQ(f->txtDNNummer->Text(), QStringLiteral("6"));
        }
        EXPECT_EQ(gespeicherterTitel(), QString::fromUtf8(fall.titel)) << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
        m_f.reset();
        m_haupt.reset();
    }
}

// Another window brought to the front while the pay is refused gets the keyboard: "4" typed there
// stays there, the pay keeps its text and its refusal, and "Speichern" still points at it.
TEST_F(StammdatenfensterAusgaengeTest, EinAnderesFensterBekommtDieTastatur)
{
    for (const char* text : {"1.000.000,00", "3O0"}) {
        SCOPED_TRACE(text);
        frmStammdaten* f = imHauptfenster();
        const double vorher = gespeicherterBezug();
        tippen(f->txtGehalt, QString::fromUtf8(text));
        const QString steht = f->txtGehalt->Text1()->angezeigterText();
        taste(Qt::Key_Tab);
        ASSERT_FALSE(fokusIn(f->txtGehalt));
        m_bereich->setActiveSubWindow(m_bereich->subWindowList().last());
        m_anderes->setFocus();
        warten();
        ASSERT_EQ(QApplication::focusWidget(), m_anderes);
        QTest::keyClicks(m_anderes, QStringLiteral("4"));
        EXPECT_EQ(m_anderes->text(), QStringLiteral("4"));
        EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), steht);
        EXPECT_TRUE(f->txtGehalt->TasteVerweigert());
        // Back in the employee window: its save finds the refused pay and stores nothing.
        m_bereich->setActiveSubWindow(m_rahmen);
        warten();
        f->cmdOK->setEnabled(true);
        f->cmdOK->click();
        warten();
        EXPECT_TRUE(fokusIn(f->txtGehalt));
        EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Das Feld 'Monatsbezug' nimmt \"") + steht + QStringLiteral("\" nicht an: ")))
            << m_meldungen->texte().join(u'|').toStdString();
        EXPECT_EQ(gespeicherterBezug(), vorher);
        m_meldungen->leeren();
        m_f.reset();
        m_haupt.reset();
    }
}

namespace {

// The page a control lies on brought to the front.
void seiteZeigen(QWidget* w)
{
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()); reiter && reiter->indexOf(p) >= 0)
            reiter->setCurrentWidget(p);
}

} // namespace

// An edit of the employee (a new one not yet saved, a changed "Tätigkeit") and a field that does not
// take its text come through another window opened and closed and a click on the window's maximise
// box: coming back puts the focus where it was, and no focus the program sets resets the window.
TEST_F(StammdatenfensterAusgaengeTest, RueckkehrUndMaximierenVerlierenKeineBearbeitung)
{
    for (const bool neu : {false, true}) {
        SCOPED_TRACE(neu ? "neuer Dienstnehmer" : U("geänderte Tätigkeit").toStdString());
        frmStammdaten* f = imHauptfenster();
        // A new employee is edited on the first page (the others open with his kind of
        // employment); a loaded one on the pages of his employment and pay.
        OrvTextBox* bearbeitet = f->txtFunktion;
        OrvTextBox* verweigert = f->txtGehalt;
        QString text = QStringLiteral("Maurer");
        if (neu) {
            // The number field starts anew and F5 proposes the first free number.
            taste(Qt::Key_Escape);
            ASSERT_TRUE(fokusIn(f->txtDNNummer));
            taste(Qt::Key_F5);
            ASSERT_NE(f->Bearbeitungsmodus, 0);
            tippen(f->txtZuname, QStringLiteral("Neumann"));
            bearbeitet = f->txtVorname;
            verweigert = f->txtPLZ;
            text = QStringLiteral("Eva");
        }
        seiteZeigen(bearbeitet);
        tippen(bearbeitet, text);
        ASSERT_EQ(bearbeitet->Text1()->angezeigterText(), text) << "typed";
        seiteZeigen(verweigert);
        tippen(verweigert, QStringLiteral("3O00"));
        ASSERT_TRUE(verweigert->TasteVerweigert());
        const QString steht = verweigert->Text1()->angezeigterText();
        const int modus = f->Bearbeitungsmodus;
        m_meldungen->leeren();

        // Another window to the front, and closed again.
        auto* anderes = new QLineEdit;
        QMdiSubWindow* rahmen = m_bereich->addSubWindow(anderes);
        rahmen->show();
        m_bereich->setActiveSubWindow(rahmen);
        anderes->setFocus();
        warten();
        ASSERT_EQ(QApplication::focusWidget(), anderes);
        rahmen->close();
        warten();
        orvtest::TitelleisteKlicken(m_rahmen, QStyle::SC_TitleBarMaxButton);
        warten();
        EXPECT_TRUE(m_rahmen->isMaximized());

        EXPECT_EQ(f->Bearbeitungsmodus, modus);
        EXPECT_EQ(bearbeitet->Text1()->angezeigterText(), text);
        EXPECT_EQ(verweigert->Text1()->angezeigterText(), steht);
        if (neu) {
            EXPECT_EQ(f->txtZuname->Text1()->angezeigterText(), QStringLiteral("Neumann"));
        }
        EXPECT_TRUE(fokusIn(verweigert)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        m_meldungen->leeren();
        m_f.reset();
        m_haupt.reset();
    }
}

// ---- Fields that do not take their text: the window's rules read nothing of them.

namespace {

// What the clerk sees of the entry frame and the provision after a step: texts, ticks and enablings.
QStringList eintrittsstand(const frmStammdaten* f)
{
    const auto an = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return {f->txtMitarbeitervorsorgebeitragAb->Text1()->angezeigterText(),   an(f->txtMitarbeitervorsorgebeitragAb->isEnabled()),
            an(f->chkAbfertigungNeu->isChecked()),                an(f->fraSV->isEnabled()),
            an(f->fraSV2->isEnabled()),                           an(f->fraBeschaeftigt->isEnabled()),
            an(f->cmdOK->isEnabled()),                            an(f->txtStundensatz->isEnabled())};
}

// The window's own checks of a field refuse its text also where the clerk never left the field:
// "Speichern" pressed without taking the focus, or F4 and "Ja" to its question. The check runs
// first, as leaving would: one box in the window's words (after the question), nothing stored, and
// the text stands as typed, refused, with the focus in it at its end.
TEST_F(StammdatenfensterAusgaengeTest, DieEigenePruefungLaeuftAuchOhneVerlassen)
{
    struct Fall {
        const char* name;
        int seite;  // the field's page; -1: above the pages
        std::function<OrvTextBox*(frmStammdaten*)> feld;
        const char* text;
        const char* spalte;
        const char* meldung;
        bool schliessen;  // F4 and "Ja" instead of "Speichern"
    };
    const Fall faelle[] = {
        {"PendlerSpeichern", 1, [](frmStammdaten* f) { return f->txtPendlerfreibetrag; }, "100", "Pendlerfreibetrag",
         "Pendlerfreibetrag unrichtig eingegeben!", false},
        {"PendlerSchliessen", 1, [](frmStammdaten* f) { return f->txtPendlerfreibetrag; }, "100", "Pendlerfreibetrag",
         "Pendlerfreibetrag unrichtig eingegeben!", true},
        {"GewerkschaftSpeichern", 3, [](frmStammdaten* f) { return f->txtGewerkschaft; }, "30", "Gewerkschaft",
         "Eingegebener Betrag höher als Grenzsatz in Firmenstammdaten!", false},
        {"LohnartSpeichern", 3, [](frmStammdaten* f) { return f->txtLohnart[0]; }, "58", "Lohnarten",
         "Lohnart 58 ist in der Lohnartenliste nicht enthalten!", false},
        {"StaatSpeichern", -1, [](frmStammdaten* f) { return f->txtStaat; }, "998", "Staat",
         "Sie haben einen unrichtigen Staatenschlüssel eingegeben! (wenn nicht zuordenbar, 999 eingeben)", false},
        {"StaatSchliessen", -1, [](frmStammdaten* f) { return f->txtStaat; }, "998", "Staat",
         "Sie haben einen unrichtigen Staatenschlüssel eingegeben! (wenn nicht zuordenbar, 999 eingeben)", true},
    };
    const auto gespeichert = [](const char* spalte) {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT \"%1\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 5").arg(QLatin1String(spalte))).toString();
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        gLohnartBezeichnung[58] = QString();
        frmStammdaten* f = imHauptfenster();
        gFirmaGrenzbeitragAngestellte[size_t(f->DNBetrieb)] = 25;
        gFirmaGrenzbeitragArbeiter[size_t(f->DNBetrieb)] = 25;
        const QString vorher = gespeichert(fall.spalte);
        if (fall.seite >= 0)
            f->tabStammdaten->setCurrentIndex(fall.seite);
        warten();
        OrvTextBox* feld = fall.feld(f);
        tippen(feld, QString::fromUtf8(fall.text));
        ASSERT_TRUE(fokusIn(feld));
        ASSERT_TRUE(Feldwert::Angenommen(feld)) << "a text the field itself takes";
        m_meldungen->leeren();
        if (fall.schliessen) {
            m_meldungen->antworte(vb::vbYes);
            taste(Qt::Key_F4);
        } else {
            f->cmdOK->click();
        }
        warten();
        const QStringList texte = m_meldungen->texte();
        EXPECT_EQ(texte.size(), fall.schliessen ? 2 : 1) << texte.join(u'|').toStdString();
        EXPECT_EQ(texte.value(texte.size() - 1), QString::fromUtf8(fall.meldung));
        EXPECT_EQ(gespeichert(fall.spalte), vorher);
        EXPECT_TRUE(m_rahmen->isVisible());
        EXPECT_TRUE(fokusIn(feld));
        EXPECT_EQ(feld->Text1()->angezeigterText(), QString::fromUtf8(fall.text));
        EXPECT_TRUE(basNET::TasteVerweigert(feld));
        EXPECT_FALSE(feld->Text1()->hasSelectedText());
        m_meldungen->leeren();
        m_f.reset();
        m_haupt.reset();
    }
}

} // namespace

// An entry date the field does not take ("5.3x") is no missing entry: the frames, "&Speichern" and
// the box "Abfertigung Neu" stay as they were, whatever the clerk does next (the pay's focus, which
// proposes the provision start, a leave of the kind, which proposes the box); mended, the window
// follows the entry again.
TEST_F(frmStammdatenTest, VerweigertesEintrittsdatumSperrtNichtsUndSchlaegtNichtsVor)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    gehe(f->txtVersicherungsnummer);
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    tippen(f->txtGehalt, QStringLiteral("2100"));
    gehe(f->txtNeuerBezugAb);
    ASSERT_TRUE(f->cmdOK->isEnabled());
    ASSERT_TRUE(f->chkAbfertigungNeu->isChecked());
    // The clerk takes the new severance scheme back: the start is emptied and locked.
    f->chkAbfertigungNeu->click();
    warten();
    ASSERT_FALSE(f->chkAbfertigungNeu->isChecked());
    const QStringList vorher = eintrittsstand(f);

    tippen(f->txtEintrittsdatum, QStringLiteral("5.3x"));
    ASSERT_EQ(f->txtEintrittsdatum->Text1()->angezeigterText(), QStringLiteral("5.3x"));
    ASSERT_TRUE(basNET::TasteVerweigert(f->txtEintrittsdatum));
    gehe(f->txtGehalt);
    EXPECT_EQ(eintrittsstand(f), vorher) << "the pay's focus";
    gehe(f->txtBeschaeftigungsart);
    gehe(f->txtVersicherungsnummer);
    EXPECT_EQ(eintrittsstand(f), vorher) << "a leave of the kind";
    EXPECT_EQ(f->txtEintrittsdatum->Text1()->angezeigterText(), QStringLiteral("5.3x"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtEintrittsdatum));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    // Mended, the kind's leave proposes the box for the entry of 2010 again.
    tippen(f->txtEintrittsdatum, QStringLiteral("01.04.2010"));
    gehe(f->txtBeschaeftigungsart);
    gehe(f->txtVersicherungsnummer);
    EXPECT_TRUE(f->chkAbfertigungNeu->isChecked());
    EXPECT_TRUE(f->cmdOK->isEnabled());
}

// A provision start the field does not take is not proposed over: a new entry and the pay's focus,
// and the start's own focus, leave "5.3x" standing, marked.
TEST_F(frmStammdatenTest, VerweigerterMVBeginnWirdNichtUeberschrieben)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    gehe(f->txtVersicherungsnummer);
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    tippen(f->txtGehalt, QStringLiteral("2100"));
    gehe(f->txtNeuerBezugAb);
    ASSERT_TRUE(f->txtMitarbeitervorsorgebeitragAb->isEnabled());
    f->tabStammdaten->setCurrentIndex(0);
    tippen(f->txtMitarbeitervorsorgebeitragAb, QStringLiteral("5.3x"));
    ASSERT_TRUE(basNET::TasteVerweigert(f->txtMitarbeitervorsorgebeitragAb));

    // A new entry: the pay's focus proposes the start anew.
    tippen(f->txtEintrittsdatum, QStringLiteral("02.03.2010"));
    gehe(f->txtGehalt);
    EXPECT_EQ(f->txtMitarbeitervorsorgebeitragAb->Text1()->angezeigterText(), QStringLiteral("5.3x"));
    gehe(f->txtMitarbeitervorsorgebeitragAb);
    gehe(f->txtGehalt);
    EXPECT_EQ(f->txtMitarbeitervorsorgebeitragAb->Text1()->angezeigterText(), QStringLiteral("5.3x"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtMitarbeitervorsorgebeitragAb));
    EXPECT_TRUE(f->chkAbfertigungNeu->isChecked());
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();

    // Emptied by the clerk, the start is proposed again.
    tippen(f->txtMitarbeitervorsorgebeitragAb, QString());
    QTest::keyClick(f->txtMitarbeitervorsorgebeitragAb->Text1(), Qt::Key_Backspace);
    warten();
    tippen(f->txtEintrittsdatum, QStringLiteral("01.03.2010"));
    gehe(f->txtGehalt);
    EXPECT_EQ(f->txtMitarbeitervorsorgebeitragAb->Text1()->angezeigterText(), QStringLiteral("01.04.2010"));
}

// A pay the field does not take ("3O00") is no pay of 0: leaving the insurance number, which
// enables the insurance frame by the pay, leaves the frame as it was.
TEST_F(frmStammdatenTest, VerweigerterBezugGrautDenSVRahmenNicht)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    f->tabStammdaten->setCurrentIndex(0);
    warten();
    ASSERT_TRUE(f->fraSV->isEnabled());
    tippen(f->txtGehalt, QStringLiteral("3O00"));
    ASSERT_TRUE(basNET::TasteVerweigert(f->txtGehalt));
    gehe(f->txtVersicherungsnummer);
    gehe(f->txtBetrieb);
    EXPECT_TRUE(f->fraSV->isEnabled());
    EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
    // The copied sample's insurance number is stored twice: the leave says so, and that alone.
    for (const QString& t : m_meldungen->texte())
        EXPECT_TRUE(t.startsWith(kDoppelt)) << t.toStdString();
}

// An exit date the field does not take is no exit emptied: the deregistration page of the notices
// and the re-entry box stay as they were.
TEST_F(frmStammdatenTest, VerweigertesAustrittsdatumLaesstMeldungsseiteUndWiedereintritt)
{
    frmStammdaten* f = oeffnen();
    tippen(f->txtDNNummer, QStringLiteral("5"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    f->WiedereintrittFreigabeGeladen = true;  // as the load leaves it for an employee paid this year
    f->tabStammdaten->setCurrentIndex(6);
    warten();
    tippen(f->txtAustrittsdatum, QStringLiteral("31.03.2010"));
    ASSERT_TRUE(f->tabKrk->isTabEnabled(1));
    ASSERT_TRUE(f->chkWiedereintritt->isEnabled());
    tippen(f->txtAustrittsdatum, QStringLiteral("5.3x"));
    ASSERT_TRUE(basNET::TasteVerweigert(f->txtAustrittsdatum));
    EXPECT_TRUE(f->tabKrk->isTabEnabled(1));
    EXPECT_TRUE(f->chkWiedereintritt->isEnabled());
    EXPECT_EQ(f->txtAustrittsdatum->Text1()->angezeigterText(), QStringLiteral("5.3x"));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

// The average months of the special payments take digits only: "3O" stands as typed, marked, and
// the save names the field and stores nothing; "3" is stored as 03.
TEST_F(StammdatenfensterSpeichernTest, MonateMitBuchstabeWerdenGenanntUndNichtGespeichert)
{
    frmStammdaten* f = neuerVollstaendiger();
    const int nummer = f->txtDNNummer->TextInt().value();
    f->tabStammdaten->setCurrentIndex(4);  // "S&Z"
    warten();
    tippen(f->txtMonateSZ, QStringLiteral("3O"));
    EXPECT_EQ(f->txtMonateSZ->Text1()->angezeigterText(), QStringLiteral("3O"));
    EXPECT_TRUE(OrvTextBox::Markiert(f->txtMonateSZ));
    EXPECT_EQ(f->Hilfebox()->toPlainText(), QStringLiteral("Hier stehen nur Ziffern, kein \"O\"."));
    f->tabStammdaten->setCurrentIndex(0);
    f->cmdOK->click();
    warten();
    EXPECT_EQ(m_meldungen->texte(), QStringList{U("Das Feld 'Höhe berechnen nach Durchschnitt Anzahl Monate' nimmt \"3O\" nicht an: "
                                                  "Hier stehen nur Ziffern, kein \"O\".")});
    EXPECT_EQ(zeilenMitNummer(nummer), 0) << "nothing stored";
    EXPECT_EQ(f->tabStammdaten->currentIndex(), 4) << "the page of the field";
    EXPECT_TRUE(fokusIn(f->txtMonateSZ));
    EXPECT_EQ(f->txtMonateSZ->Text1()->angezeigterText(), QStringLiteral("3O"));
    EXPECT_TRUE(basNET::TasteVerweigert(f->txtMonateSZ));

    m_meldungen->leeren();
    tippen(f->txtMonateSZ, QStringLiteral("3"));
    f->cmdOK->click();
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_EQ(zeilenMitNummer(nummer), 1);
    EXPECT_EQ(zeileLesen(nummer).UZWRSonstiges.mid(1, 2), QStringLiteral("03"));
}

// ---- The window's record: changed only by its steps, and an answer acts at once.

namespace {

// Every stored employee row, all columns, by number.
std::map<int, QString> stammdatenTabelle()
{
    std::map<int, QString> t;
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT * FROM \"Stammdaten\" ORDER BY \"DNNummer\""));
    a.ausfuehren();
    while (a.naechste()) {
        const QSqlRecord r = a.q().record();
        QStringList werte;
        for (int i = 0; i < r.count(); ++i)
            werte << r.value(i).toString();
        t[r.value(QStringLiteral("DNNummer")).toInt()] = werte.join(u'|');
    }
    return t;
}

// The clerk's ways out of an employee and into the next one.
enum class Weg { Esc, F4, Schliessfeld, AbbrechenKnopf, Nummernfeld, EscUndNummer, Listenzeile, Programmende };

struct SatzFall {
    std::string name;
    Weg weg;
    int antwort;      // to the question whether to save (0: none is asked)
    bool verweigert;  // "Monatsbezug" holds "3O00" beside the changed title
};
void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }

std::vector<SatzFall> satzFaelle()
{
    const std::pair<Weg, const char*> wege[] = {
        {Weg::Esc, "Esc"}, {Weg::F4, "F4"}, {Weg::Schliessfeld, "Schliessfeld"}, {Weg::AbbrechenKnopf, "AbbrechenKnopf"},
        {Weg::Nummernfeld, "Nummernfeld"}, {Weg::EscUndNummer, "EscUndNummer"}, {Weg::Listenzeile, "Listenzeile"},
        {Weg::Programmende, "Programmende"}};
    const std::pair<int, const char*> antworten[] = {{vb::vbYes, "Ja"}, {vb::vbNo, "Nein"}, {vb::vbCancel, "Abbrechen"}};
    std::vector<SatzFall> f;
    for (const auto& [weg, wegName] : wege)
        for (const bool verweigert : {false, true}) {
            const std::string zusatz = verweigert ? "_verweigerterBezug" : "";
            // The cancel button is the clerk's explicit drop: it asks nothing.
            if (weg == Weg::AbbrechenKnopf) {
                f.push_back({std::string(wegName) + zusatz, weg, 0, verweigert});
                continue;
            }
            for (const auto& [antwort, antwortName] : antworten)
                f.push_back({std::string(wegName) + "_" + antwortName + zusatz, weg, antwort, verweigert});
        }
    return f;
}

} // namespace

class SatzTabelle : public StammdatenfensterAusgaengeTest, public ::testing::WithParamInterface<SatzFall> {};

// Employee 5 loaded and changed (the title "Dr."; in the refused cases also "3O00" in
// "Monatsbezug"), then one of the clerk's ways out or in, answered "Ja", "Nein" or "Abbrechen".
// Afterwards the window shows exactly the employee whose number "DN-Nr." shows (or is empty), the
// stored rows are those the clerk saved, one answer brings no second question, and after "Nein" a
// click on "Speichern" stores nothing of the edit dropped. Employee 6 (Angerer Eva) is the number
// typed or the row chosen: after "Nein" and "3" typed with Tab, employee 3 was once written over with
// the data of the employee dropped.
TEST_P(SatzTabelle, FensterZeigtDenSatzSeinerNummer)
{
    const SatzFall& fall = GetParam();
    musterKopieren(6);
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Titel\" = '' WHERE \"DNNummer\" = 5"));
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = 'Angerer', \"Vorname\" = 'Eva', \"Kontonummer\" = "
                                     "'99887766' WHERE \"DNNummer\" = 6"));
    }
    laden();
    // The row of employee `nummer` in the list of employees double-clicked, as the clerk chooses him.
    const auto zeileWaehlen = [this](vb::FlexGrid* liste, int nummer) {
        for (int r = liste->FixedRows(); r < liste->Rows(); ++r)
            if (liste->RowData(r).toInt() == nummer) {
                const QRect zelle = liste->visualRect(liste->model()->index(r - liste->FixedRows(), 1));
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
                QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
                warten();
                return true;
            }
        return false;
    };
    frmStammdaten* f = ohneDNImHauptfenster();
    ASSERT_TRUE(zeileWaehlen(f->fgrDN, 5));
    ASSERT_EQ(f->Bearbeitungsmodus, 1);
    const QString zuname5 = f->txtZuname->Text();
    const std::map<int, QString> vorher = stammdatenTabelle();
    titelAendern();
    if (fall.verweigert)
        verweigern(QStringLiteral("3O00"));
    const QString feldMeldung = fall.verweigert ? Feldwert::Meldung(f->txtGehalt) : QString();
    m_meldungen->leeren();

    const bool schliesst = fall.weg == Weg::F4 || fall.weg == Weg::Schliessfeld || fall.weg == Weg::Programmende;
    const bool listeVerweigert = fall.weg == Weg::Listenzeile && fall.verweigert;
    const bool fragt = fall.antwort != 0 && !listeVerweigert;
    const bool gespeichert = fragt && fall.antwort == vb::vbYes && !fall.verweigert;
    const bool bleibt = listeVerweigert || (fragt && (fall.antwort == vb::vbCancel || (fall.antwort == vb::vbYes && fall.verweigert)));
    const bool sechs = !bleibt && (fall.weg == Weg::Nummernfeld || fall.weg == Weg::EscUndNummer || fall.weg == Weg::Listenzeile);

    if (fall.antwort)
        m_meldungen->antworte(fall.antwort);
    // A second question, if one came, would be answered "Ja": it must not come.
    m_meldungen->antworte(vb::vbYes);
    // The clerk types the next number where the cursor stands only when it is in the number field.
    const auto nummerTippen = [&] {
        if (!fokusIn(f->txtDNNummer))
            return;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        warten();
        taste(Qt::Key_Tab);
    };
    switch (fall.weg) {
    case Weg::Esc:
        taste(Qt::Key_Escape);
        break;
    case Weg::F4:
        taste(Qt::Key_F4);
        break;
    case Weg::Schliessfeld:
        schliessfeldKlicken();
        break;
    case Weg::AbbrechenKnopf:
        QTest::mouseClick(f->cmdAbbrechen, Qt::LeftButton);
        warten();
        break;
    case Weg::Nummernfeld:
        QTest::mouseClick(f->txtDNNummer->Text1(), Qt::LeftButton);
        warten();
        nummerTippen();
        break;
    case Weg::EscUndNummer:
        taste(Qt::Key_Escape);
        nummerTippen();
        break;
    case Weg::Listenzeile: {
        auto* reiter = f->tabStammdaten->findChild<QTabBar*>();
        for (int i = 0; reiter && i < f->tabStammdaten->count(); ++i)
            if (f->tabStammdaten->widget(i)->isAncestorOf(f->fgrDN) && f->tabStammdaten->currentIndex() != i) {
                ASSERT_TRUE(f->tabStammdaten->isTabVisible(i));
                QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
                warten();
            }
        ASSERT_TRUE(f->fgrDN->isVisible());
        ASSERT_TRUE(zeileWaehlen(f->fgrDN, 6));
        break;
    }
    case Weg::Programmende:
        // The program's end closes each child window's frame, as its close box does.
        m_rahmen->close();
        warten();
        break;
    }
    // The activation that comes back after a box brings nothing more.
    warten();
    warten();

    // The question names a refused field in front of its words, and "Ja" cannot save past it: no
    // second box.
    QStringList erwartet;
    if (fragt)
        erwartet << (fall.verweigert ? feldMeldung : U("Die Änderungen am Dienstnehmer 5 ") + zuname5);
    if (listeVerweigert)
        erwartet << feldMeldung;
    const QStringList texte = m_meldungen->texte();
    ASSERT_EQ(texte.size(), erwartet.size()) << texte.join(u'|').toStdString();
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_TRUE(texte[i].startsWith(erwartet[i])) << texte[i].toStdString();
    if (fragt) {
        EXPECT_TRUE(texte.front().endsWith(QStringLiteral(" speichern?"))) << texte.front().toStdString();
    }
    m_meldungen->leeren();

    // What the window shows.
    EXPECT_EQ(m_rahmen->isVisible(), !schliesst || bleibt);
    if (m_rahmen->isVisible()) {
        const QString nummer = f->txtDNNummer->Text1()->angezeigterText();
        if (f->Bearbeitungsmodus == 0) {
            EXPECT_EQ(nummer, QString());
            EXPECT_EQ(f->txtZuname->Text1()->angezeigterText(), QString());
            EXPECT_EQ(f->txtTitel->Text1()->angezeigterText(), QString());
        } else {
            // Exactly the employee of the number shown.
            const StammdatenZeile z = zeileLesen(nummer.toInt());
            EXPECT_EQ(f->txtZuname->Text1()->angezeigterText(), z.Zuname) << nummer.toStdString();
            EXPECT_EQ(f->txtVorname->Text1()->angezeigterText(), z.Vorname) << nummer.toStdString();
        }
        if (bleibt) {
            EXPECT_EQ(nummer, QStringLiteral("5"));
            EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
            if (fall.verweigert) {
                EXPECT_EQ(f->txtGehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
            }
        } else if (sechs) {
            EXPECT_EQ(nummer, QStringLiteral("6"));
            EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Angerer"));
            EXPECT_EQ(f->txtTitel->Text(), QString());
        } else {
            EXPECT_EQ(f->Bearbeitungsmodus, 0);
            EXPECT_TRUE(fokusIn(f->txtDNNummer));
        }
    }
    // "Nein" stores nothing, then or later: "Speichern" after it does not bring the edit back.
    if (fall.antwort == vb::vbNo && m_rahmen->isVisible()) {
        QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        warten();
        (void)m_meldungen->texte();  // whatever the save of the employee now shown says
        m_meldungen->leeren();
    }

    // What is stored: employee 5's title only after "Ja" with nothing refused, every other row as it was.
    std::map<int, QString> nachher = stammdatenTabelle();
    EXPECT_EQ(zeileLesen(5).Titel, gespeichert ? QStringLiteral("Dr.") : QString());
    if (gespeichert) {
        nachher.erase(5);
        std::map<int, QString> ohne5 = vorher;
        ohne5.erase(5);
        EXPECT_EQ(nachher, ohne5);
    } else {
        EXPECT_EQ(nachher, vorher);
    }
    EXPECT_EQ(zeileLesen(6).Zuname, QStringLiteral("Angerer"));
    EXPECT_EQ(zeileLesen(6).Kontonummer, QStringLiteral("99887766"));
}

INSTANTIATE_TEST_SUITE_P(Wege, SatzTabelle, ::testing::ValuesIn(satzFaelle()),
                         [](const auto& info) { return info.param.name; });

// ---- "DN-Nr." names the employee shown: every way of changing it asks, every action takes him.

// Employee 5 shown, and "6" put over "DN-Nr." by the field's menu ("Alles markieren", "Einfügen"):
// the menu's paste is the clerk's key, so the window gives employee 5 up first (unchanged: at once)
// and "6" stands in the emptied window; "Löschen" deletes nobody. Employee 6 was once deleted so,
// the window still showing employee 5.
TEST_F(StammdatenfensterAusgaengeTest, NummerAusDemMenueLoeschtKeinenAnderen)
{
    musterKopieren(6);
    laden();
    frmStammdaten* f = imHauptfenster();
    ASSERT_EQ(f->SatzNummer(), 5);
    QApplication::clipboard()->setText(QStringLiteral("6"));
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f->txtDNNummer, QStringLiteral("Alles markieren")));
    ASSERT_TRUE(orvtest::FeldmenueWaehlen(f->txtDNNummer, U("Einfügen")));
    warten();
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(f->SatzNummer(), 0) << "employee 5 given up before his number changed";
    EXPECT_EQ(f->txtDNNummer->Text1()->angezeigterText(), QStringLiteral("6"));
    if (f->cmdLoeschen->isEnabled()) {
        m_meldungen->antworte(vb::vbYes);
        f->cmdLoeschen->click();
        warten();
        m_meldungen->leeren();
    }
    EXPECT_EQ(zeilenMitNummer(6), 1);
    EXPECT_EQ(zeilenMitNummer(5), 1);
}

namespace {

// The clerk's ways of changing "DN-Nr." while an employee is shown.
enum class Nummernweg { Taste, StrgV, MenueEinfuegen, Fallenlassen };

struct NummernwegFall {
    std::string name;
    Nummernweg weg;
    int antwort;
};
void PrintTo(const NummernwegFall& f, std::ostream* os) { *os << f.name; }

std::vector<NummernwegFall> nummernwegFaelle()
{
    const std::pair<Nummernweg, const char*> wege[] = {{Nummernweg::Taste, "Taste"},
                                                       {Nummernweg::StrgV, "StrgV"},
                                                       {Nummernweg::MenueEinfuegen, "MenueEinfuegen"},
                                                       {Nummernweg::Fallenlassen, "Fallenlassen"}};
    std::vector<NummernwegFall> f;
    for (const auto& [weg, name] : wege)
        for (const auto& [antwort, antwortName] : {std::pair{vb::vbCancel, "Abbrechen"}, std::pair{vb::vbNo, "Nein"}})
            f.push_back({std::string(name) + "_" + antwortName, weg, antwort});
    return f;
}

} // namespace

class NummernwegTabelle : public StammdatenfensterAusgaengeTest, public ::testing::WithParamInterface<NummernwegFall> {};

// Employee 5 loaded and changed (the title "Dr."), then "DN-Nr." changed by a key, Ctrl+V, the menu's
// paste, or a text dropped on it. Each way that would change the number asks the window's question
// first, naming employee 5: "Abbrechen" keeps him with every text and his number, "Nein" drops the
// edit and empties the window. A drop changes nothing. (The menu's cut, delete and undo are greyed
// here while he is shown; the text box's own tests run them through the window's filter.)
TEST_P(NummernwegTabelle, FragtVorJederAenderung)
{
    const NummernwegFall& fall = GetParam();
    frmStammdaten* f = ohneTitelImHauptfenster();
    const QString zuname = f->txtZuname->Text();
    titelAendern();
    ASSERT_TRUE(f->Geaendert());
    m_meldungen->leeren();
    QApplication::clipboard()->setText(QStringLiteral("6"));
    const bool fragt = fall.weg != Nummernweg::Fallenlassen;
    if (fragt)
        m_meldungen->antworte(fall.antwort);
    switch (fall.weg) {
    case Nummernweg::Taste:
        QTest::keyClicks(f->txtDNNummer->Text1(), QStringLiteral("6"));
        break;
    case Nummernweg::StrgV:
        QTest::keyClick(f->txtDNNummer->Text1(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Nummernweg::MenueEinfuegen:
        ASSERT_TRUE(orvtest::FeldmenueWaehlen(f->txtDNNummer, U("Einfügen")));
        break;
    case Nummernweg::Fallenlassen:
        orvtest::TextFallenLassen(f->txtDNNummer, QStringLiteral("6"));
        break;
    }
    warten();
    warten();
    const QStringList texte = m_meldungen->texte();
    m_meldungen->leeren();
    if (!fragt) {
        EXPECT_TRUE(texte.isEmpty()) << texte.join(u'|').toStdString();
        EXPECT_EQ(f->txtDNNummer->Text1()->angezeigterText(), QStringLiteral("5"));
        EXPECT_EQ(f->SatzNummer(), 5);
        return;
    }
    ASSERT_EQ(texte.size(), 1) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.front().startsWith(U("Die Änderungen am Dienstnehmer 5 ") + zuname)) << texte.front().toStdString();
    if (fall.antwort == vb::vbCancel) {
        EXPECT_EQ(f->txtDNNummer->Text1()->angezeigterText(), QStringLiteral("5"));
        EXPECT_EQ(f->SatzNummer(), 5);
        EXPECT_EQ(f->txtTitel->Text(), QStringLiteral("Dr."));
    } else {
        EXPECT_EQ(f->SatzNummer(), 0);
        EXPECT_EQ(f->txtTitel->Text1()->angezeigterText(), QString());
        EXPECT_NE(f->txtDNNummer->Text1()->angezeigterText(), QStringLiteral("5"));
    }
    EXPECT_EQ(gespeicherterTitel(), QString()) << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(Wege, NummernwegTabelle, ::testing::ValuesIn(nummernwegFaelle()),
                         [](const auto& info) { return info.param.name; });

// Should "DN-Nr." come to name another number than the employee shown while he stays (a way past the
// window's question), "Löschen" and "&Speichern" act on nobody: a box names the field, the number in
// it and the employee shown, and both employees stay as stored.
TEST_F(StammdatenfensterAusgaengeTest, AktionenNehmenNurDenGezeigten)
{
    musterKopieren(6);
    laden();
    struct Fall {
        const char* name;
        QPushButton* frmStammdaten::*knopf;
        const char* verb;
    };
    const Fall faelle[] = {{"Loeschen", &frmStammdaten::cmdLoeschen, "Gelöscht"}, {"Speichern", &frmStammdaten::cmdOK, "Gespeichert"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmStammdaten* f = imHauptfenster();
        const std::map<int, QString> vorher = stammdatenTabelle();
        // The inner box written past the field, as a paste of the box's own once did.
        f->txtDNNummer->Text1()->setText(QStringLiteral("6"));
        ASSERT_EQ(f->SatzNummer(), 5);
        m_meldungen->leeren();
        (f->*fall.knopf)->click();
        warten();
        ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
        const QString meldung = m_meldungen->texte().front();
        m_meldungen->leeren();
        EXPECT_TRUE(meldung.startsWith(U("Im Feld 'DN-Nr.' steht 6, das Fenster zeigt aber den geladenen Dienstnehmer 5. ")
                                       + U(fall.verb) + U(" wird nichts"))) << meldung.toStdString();
        EXPECT_EQ(stammdatenTabelle(), vorher);
        EXPECT_EQ(f->SatzNummer(), 5);
        m_f.reset();
        m_haupt.reset();
    }
}

// A kind typed while "Staatsangehörigkeit" holds a refused letter gets every preset the kind has:
// the SV boxes, the e-card fee for November, and the employee is stored with them.
TEST_F(StammdatenfensterSpeichernTest, ArtNebenVerweigerterStaatsangehoerigkeitBekommtIhreVorgaben)
{
    frmStammdaten* f = oeffnen();
    neuerDienstnehmer();
    ASSERT_EQ(f->Bearbeitungsmodus, 2);
    f->txtHerrFrau->setText(QStringLiteral("F"));
    tippen(f->txtStaat, QStringLiteral("1x"));
    ASSERT_TRUE(f->txtStaat->TasteVerweigert());
    tippen(f->txtBeschaeftigungsart, QStringLiteral("1"));
    taste(Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(f->txtStaat->TasteVerweigert()) << "the nationality stays as typed";
    EXPECT_TRUE(f->chkEcard[0]->isChecked());
    EXPECT_EQ(f->txtMonatEcardAbrechnung->Text(), QStringLiteral("11"));
    const QString vorgaben = StammdatenArten::Vorgaben(1);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(f->chkSV[i]->isChecked(), vorgaben.mid(i, 1) == QLatin1String("1")) << i;
    EXPECT_EQ(f->lblHinweisBeschaeftigungsart->text(), StammdatenArten::Bezeichnung(1, true));
}

// Employee 5 changed, Esc answered "Nein", then "6" typed into "DN-Nr." and Tab, any question
// answered "Ja": employee 6 is loaded as stored, and nothing of employee 5's edit is written, under
// 5 or under 6.
TEST_F(StammdatenfensterAusgaengeTest, NeinUndEineAndereNummerUeberschreibtNiemanden)
{
    musterKopieren(6);
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Zuname\" = 'Angerer', \"Vorname\" = 'Eva' WHERE \"DNNummer\" = 6"));
    }
    frmStammdaten* f = ohneTitelImHauptfenster();
    const std::map<int, QString> vorher = stammdatenTabelle();
    titelAendern();
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbNo);
    m_meldungen->antworte(vb::vbYes);
    m_meldungen->antworte(vb::vbYes);
    taste(Qt::Key_Escape);
    QTest::keyClicks(f->txtDNNummer->Text1(), QStringLiteral("6"));
    warten();
    QTest::keyClick(f->txtDNNummer->Text1(), Qt::Key_Tab);
    warten();
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(f->txtDNNummer->Text(), QStringLiteral("6"));
    EXPECT_EQ(f->txtZuname->Text(), QStringLiteral("Angerer"));
    EXPECT_EQ(f->txtTitel->Text(), QString());
    EXPECT_EQ(stammdatenTabelle(), vorher);
}

// A number in "DN-Nr." that is not the one the employee in the window was loaded as (pasted there)
// stores nothing: with a refused pay standing the box names the pay first; mended, "Speichern"
// refuses with its reason, and neither employee's row changes.
TEST_F(StammdatenfensterAusgaengeTest, SpeichernNurUnterDerNummerDesGeladenen)
{
    musterKopieren(6);
    frmStammdaten* f = ohneTitelImHauptfenster();
    const std::map<int, QString> vorher = stammdatenTabelle();
    titelAendern();
    verweigern(QStringLiteral("3O00"));
    m_meldungen->leeren();
    f->txtDNNummer->setText(QStringLiteral("6"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    warten();
    ASSERT_EQ(m_meldungen->texte().size(), 1);
    EXPECT_TRUE(m_meldungen->texte().front().contains(QStringLiteral("'Monatsbezug'"))) << m_meldungen->texte().front().toStdString();
    m_meldungen->leeren();
    tippen(f->txtGehalt, QStringLiteral("2000"));
    QTest::mouseClick(f->cmdOK, Qt::LeftButton);
    warten();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Im Feld 'DN-Nr.' steht 6, das Fenster zeigt aber den geladenen Dienstnehmer 5. Gespeichert "
                                         "wird nichts: Ein Dienstnehmer wird nur unter seiner eigenen Nummer gespeichert. Rufen Sie "
                                         "den Dienstnehmer 6 über das Feld 'DN-Nr.' neu auf.")});
    m_meldungen->leeren();
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
    EXPECT_EQ(stammdatenTabelle(), vorher);
}
