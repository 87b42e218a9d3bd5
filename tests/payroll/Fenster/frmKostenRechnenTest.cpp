// The labour-cost window through its controls: the employee list of the current month on
// opening, the firm without cost centres, "&Lesen" once per change, the field checks, the tab of
// the export, the export itself (file, refusals, the question before overwriting, the closing),
// the print of the tab's list with the selection it was read with, and what closing remembers.
#include "OrvTest.h"
#include "Dateien.h"
#include "Formulare/basNET.h"
#include "Testdatenbanken.h"
#include "Anfrageplaene.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "payroll/Fenster/frmKostenRechnen.h"
#include "Formulare/Feldwert.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "../../print/Druckliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace {

class frmKostenRechnenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        gGrenzeGeringfuegigDG = 100000;
        gFirmenEinstellungen[1] = QString(60, u'1');
        gKostenstellen.assign(10000, QString());
        gKostenstellen[12] = QStringLiteral("Werkstatt");
        gVerzeichnisse[basHardwareinformationen::kVerzKosten] = arbeitsverzeichnis();
        gDateinamen[basHardwareinformationen::kVerzKosten] = QStringLiteral("Lohnkosten.txt");
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
        schreiben(db, 31, 3, 1, 2000, QStringLiteral("50000++15000++++12+10000+"));
        schreiben(db, 32, 3, 100, 3000, QStringLiteral("60000++16000++++"));
        schreiben(db, 31, 1, 1, 1000, QStringLiteral("10000++"));
    }
    void TearDown() override
    {
        m_f.reset();
        gKostenstellen.assign(10000, QString());
        gFirmenEinstellungen[1].clear();
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    static void schreiben(Datenbank& db, int dn, int monat, int gruppe, double lfd, const QString& diverse)
    {
        db.ausfuehren(QStringLiteral("INSERT INTO Lohnkonten (DNNummer, Jahr, Monat, Betrieb, DNGruppe, BruttoLfd, DiverseDaten) "
                                     "VALUES (?, 2010, ?, 1, ?, ?, ?)"),
                      {dn, monat, gruppe, lfd, diverse});
    }
    frmKostenRechnen* oeffnen()
    {
        m_f = std::make_unique<frmKostenRechnen>();
        m_f->setAttribute(Qt::WA_DeleteOnClose, false);
        m_f->resize(1000, 640);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_f.get()));
        QApplication::processEvents();
        return m_f.get();
    }
    template <typename T = OrvTextBox>
    T* c(const char* name) const
    {
        T* w = m_f->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    vb::FlexGrid* grid(const char* name) const { return c<vb::FlexGrid>(name); }
    void fokus(const char* name)
    {
        c<QWidget>(name)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    void tippen(const char* name, const QString& text)
    {
        OrvTextBox* f = c(name);
        fokus(name);
        f->setText(QString());
        QTest::keyClicks(f->Text1(), text);
        QApplication::processEvents();
    }
    void verlassen(const char* nach)
    {
        fokus(nach);
    }
    QString fokusName() const
    {
        // Looked at once a box has given the window its activation back.
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        while (w && !qobject_cast<OrvTextBox*>(w) && w->objectName().isEmpty())
            w = w->parentWidget();
        if (w && w->parentWidget() && qobject_cast<OrvTextBox*>(w->parentWidget()))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }
    std::unique_ptr<frmKostenRechnen> m_f;
};

TEST_F(frmKostenRechnenTest, OeffnenZeigtDieDienstnehmerDesMonats)
{
    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), QStringLiteral("Lohnkosten rechnen"));
    EXPECT_EQ(c("txtVonMonat")->txtText(), QStringLiteral("03"));
    EXPECT_EQ(c("txtBisMonat")->txtText(), QStringLiteral("03"));
    auto* g = grid("fgrNachDN");
    ASSERT_EQ(g->Rows(), 4) << "header, 31, 32, sums";
    EXPECT_TRUE(g->TextMatrix(1, 0).startsWith(QStringLiteral("0031")));
    // 31: 2.000 + 500 = 2.500; 32: 3.000 + 600 = 3.600; 6.100
    EXPECT_EQ(g->TextMatrix(3, 5), QStringLiteral("6.100,00"));
    EXPECT_EQ(g->TextMatrix(3, 9), QStringLiteral("11001"));
    EXPECT_EQ(grid("fgrÜbersicht")->Rows(), 1) << "read at the first tab click";
    EXPECT_TRUE(m_f->NeuLesen());
    EXPECT_TRUE(c<QTabWidget>("tabKoSt")->isTabVisible(1));
    EXPECT_TRUE(c("txtKostenstelle")->isVisible());
    EXPECT_EQ(m_f->HilfeKapitel(), 7);
    EXPECT_EQ(m_f->HilfeThema(), 7);
}

TEST_F(frmKostenRechnenTest, FirmaOhneKostenstellen)
{
    gFirmenEinstellungen[1] = QStringLiteral("10") + QString(58, u'1');
    oeffnen();
    EXPECT_FALSE(c<QTabWidget>("tabKoSt")->isTabVisible(1));
    EXPECT_FALSE(c("txtKostenstelle")->isVisible());
    tippen("txtBisMonat", QStringLiteral("04"));
    c<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(grid("fgrÜbersicht")->Rows(), 1) << "the overview is not read";
    EXPECT_EQ(grid("fgrDreijahresvergleich")->Rows(), 16);
    c<QTabWidget>("tabKoSt")->setCurrentIndex(2);
    EXPECT_FALSE(c("txtKostenstelle")->isVisible());
}

TEST_F(frmKostenRechnenTest, LesenNurNachEinerAenderungUndEinmal)
{
    oeffnen();
    tippen("txtVonMonat", QStringLiteral("01"));
    verlassen("txtBisMonat");
    c<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(m_f->Lesevorgaenge(), 1);
    c<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(m_f->Lesevorgaenge(), 1) << "without a change nothing is read again";
    EXPECT_EQ(grid("fgrNachDN")->TextMatrix(1, 1), QStringLiteral("3.000,00")) << "31: January and March";
    EXPECT_EQ(grid("fgrÜbersicht")->Rows(), 3) << "cost centre 12 and the sums";
    EXPECT_EQ(grid("fgrÜbersicht")->TextMatrix(1, 0), QStringLiteral("0012 Werkstatt"));
    EXPECT_EQ(grid("fgrDreijahresvergleich")->TextMatrix(0, 1), QStringLiteral("2008"));
    c<QRadioButton>("optArbeiter")->click();
    c<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(m_f->Lesevorgaenge(), 2);
    EXPECT_EQ(grid("fgrNachDN")->Rows(), 3) << "only the worker 31";
}

// "&Lesen" reads the cost rows once for the employee list and the cost-centre overview, which
// show the same rows; the comparison reads its three years once.
TEST_F(frmKostenRechnenTest, LesenLiestDieKostenzeilenEinmal)
{
    oeffnen();
    tippen("txtVonMonat", QStringLiteral("01"));
    verlassen("txtBisMonat");
    orvtest::Anweisungsmitschnitt mitschnitt;
    c<QPushButton>("cmdLesen")->click();
    EXPECT_EQ(mitschnitt.ausfuehrungen(QStringLiteral("BruttoLfd, BruttoSZ, DiverseDaten FROM Lohnkonten")), 1);
    EXPECT_EQ(mitschnitt.ausfuehrungen(QStringLiteral("Kündigungsentschädigung, freiwilligeAbfindung")), 1);
    EXPECT_EQ(grid("fgrNachDN")->TextMatrix(1, 1), QStringLiteral("3.000,00")) << "31: January and March";
    EXPECT_EQ(grid("fgrÜbersicht")->TextMatrix(1, 0), QStringLiteral("0012 Werkstatt"));
}

// "Lesen" pressed without leaving the cost centre (the button takes no focus): the window's check
// runs first, as leaving would. One box in its words, nothing read, "7" as typed with the focus in it.
TEST_F(frmKostenRechnenTest, KostenstelleOhneVerlassenVorDemLesen)
{
    oeffnen();
    tippen("txtKostenstelle", QStringLiteral("7"));
    ASSERT_EQ(fokusName(), QStringLiteral("txtKostenstelle"));
    const int gelesen = m_f->Lesevorgaenge();
    m_meldungen->leeren();
    c<QPushButton>("cmdLesen")->click();
    QApplication::processEvents();
    EXPECT_EQ(m_meldungen->texte(), QStringList{QStringLiteral("Kostenstelle 7 wurde in den Firmenstammdaten nicht bezeichnet!")});
    EXPECT_EQ(fokusName(), QStringLiteral("txtKostenstelle"));
    EXPECT_EQ(c("txtKostenstelle")->Text1()->angezeigterText(), QStringLiteral("7"));
    EXPECT_TRUE(basNET::TasteVerweigert(c("txtKostenstelle")));
    EXPECT_EQ(m_f->Lesevorgaenge(), gelesen) << "nothing read";
}

TEST_F(frmKostenRechnenTest, FeldpruefungenDerAuswahl)
{
    oeffnen();
    // from-month 11, empty to-month: the to-month follows
    tippen("txtBisMonat", QString());
    tippen("txtVonMonat", QStringLiteral("11"));
    verlassen("txtBisMonat");
    EXPECT_EQ(c("txtBisMonat")->txtText(), QStringLiteral("11"));
    // a cost centre without a name: the box, and the number stands as typed, refused with its
    // reason, the focus back once; the next leave goes where sent, and the read names the field
    tippen("txtKostenstelle", QStringLiteral("7"));
    verlassen("txtVonMonat");
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Kostenstelle 7 wurde in den Firmenstammdaten nicht bezeichnet!")));
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(c("txtKostenstelle")->Text1()->angezeigterText(), QStringLiteral("7"));
    EXPECT_TRUE(c("txtKostenstelle")->TasteVerweigert());
    EXPECT_EQ(fokusName(), QStringLiteral("txtKostenstelle"));
    verlassen("txtVonMonat");
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonMonat"));
    c<QPushButton>("cmdLesen")->click();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->texte().front().startsWith(QStringLiteral("Das Feld 'Kostenstelle' nimmt \"7\" nicht an: ")))
        << m_meldungen->texte().front().toStdString();
    m_meldungen->leeren();
    tippen("txtKostenstelle", QStringLiteral("12"));
    verlassen("txtVonMonat");
    EXPECT_EQ(c<QLabel>("lblBezeichnungKostenstelle")->text(), QStringLiteral("Werkstatt"));
    // to-month before from-month: the message, the focus on the to-month, the other lists still read
    tippen("txtKostenstelle", QString());
    tippen("txtVonMonat", QStringLiteral("05"));
    tippen("txtBisMonat", QStringLiteral("02"));
    c<QPushButton>("cmdLesen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben unter \"bis Monat\" einen unrichtigen Wert eingegeben!")));
    EXPECT_EQ(fokusName(), QStringLiteral("txtBisMonat"));
    EXPECT_EQ(grid("fgrNachDN")->Rows(), 4) << "the employee list keeps what it held";
    EXPECT_EQ(grid("fgrDreijahresvergleich")->Rows(), 16);
    EXPECT_EQ(grid("fgrÜbersicht")->Rows(), 2) << "no rows: only SUMMEN";
}

TEST_F(frmKostenRechnenTest, DatenausgabeWaehltDieListeMitDaten)
{
    gKostenstellen[5] = QStringLiteral("Lager");
    oeffnen();
    // nobody carries cost centre 5: the employee list holds only SUMMEN, the overview covers all centres
    tippen("txtKostenstelle", QStringLiteral("5"));
    verlassen("txtVonMonat");
    EXPECT_EQ(c<QLabel>("lblBezeichnungKostenstelle")->text(), QStringLiteral("Lager"));
    c<QPushButton>("cmdLesen")->click();
    ASSERT_EQ(grid("fgrNachDN")->Rows(), 2);
    ASSERT_EQ(grid("fgrÜbersicht")->Rows(), 3);
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_FALSE(c<QRadioButton>("optNachDN")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>("optNachKostenstellen")->isChecked());
    EXPECT_EQ(fokusName(), QStringLiteral("optNachKostenstellen"));
    EXPECT_FALSE(c<QWidget>("fraVorgaben")->isVisible());
    EXPECT_TRUE(c<QLabel>("lblInfoDatenausgabe")->text().contains(QStringLiteral("\"nach Kostenstellen\"")));
}

TEST_F(frmKostenRechnenTest, AusgabeSchreibtDieDateiUndSchliesst)
{
    oeffnen();
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    QApplication::processEvents();
    c<QCheckBox>("chkBeträgeMal100")->setChecked(true);
    c<QPushButton>("cmdDatenAusgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben.")));
    EXPECT_FALSE(m_f->isVisible()) << "a successful export closes the window";
    ASSERT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
    const QByteArray b = orvtest::Dateiinhalt(pfad(QStringLiteral("Lohnkosten.txt")));
    // 31: 2.000,00, employer 500,00, 150 hours, 2.500 of 6.100 = 40,98 %, 2.500 / 150 = 16,67 an hour
    EXPECT_TRUE(b.startsWith("0031  \t200000\t\t200000\t50000\t250000\t4098\t15000\t1667\t\r\n")) << b.constData();
    EXPECT_EQ(b.count("\r\n"), 2);
}

TEST_F(frmKostenRechnenTest, VorhandeneDateiBleibtBeiNein)
{
    ASSERT_TRUE(orvtest::DateiSchreiben(pfad(QStringLiteral("Lohnkosten.txt")), "alt"));
    oeffnen();
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    m_meldungen->antworte(vb::vbNo);
    c<QPushButton>("cmdDatenAusgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("existiert bereits")));
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(orvtest::Dateiinhalt(pfad(QStringLiteral("Lohnkosten.txt"))), QByteArray("alt"));
}

TEST_F(frmKostenRechnenTest, NurSummenWirdNichtAusgegeben)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
    }
    oeffnen();
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    EXPECT_FALSE(c<QRadioButton>("optNachDN")->isEnabled());
    c<QRadioButton>("optNachDN")->setChecked(true);
    c<QPushButton>("cmdDatenAusgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Keine Eintragungen in Register 'Lohnkosten' vorgefunden")));
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
}

// The print and the export carry the list read: when the fields name other months than it was
// read for, they ask. "Nein" prints and writes nothing; "Ja" reads the list for the fields first,
// also after the first page click read the other lists and left "Lesen" nothing to do.
TEST_F(frmKostenRechnenTest, DruckUndAusgabeFragenBeiAnderenMonaten)
{
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    oeffnen();
    tippen("txtBisMonat", QStringLiteral("12"));  // changed, not read: the list shows March
    m_meldungen->antworte(vb::vbNo);
    c<QPushButton>("cmdDrucken")->click();
    EXPECT_EQ(m_meldungen->texte(),
              QStringList{QStringLiteral("Die Liste wurde für Monat 3/2010, Alle DN, alle Kostenstellen gelesen, die Felder nennen "
                                         "Monate 3 bis 12/2010, Alle DN, alle Kostenstellen. Soll sie für die Felder neu gelesen "
                                         "und dann gedruckt werden?")});
    m_meldungen->leeren();
    EXPECT_TRUE(m_f->Druckersteuerung()->Auftrag().seiten.empty()) << "nothing printed";
    EXPECT_EQ(grid("fgrNachDN")->TextMatrix(1, 1), QStringLiteral("2.000,00"));

    m_meldungen->antworte(vb::vbYes);
    c<QPushButton>("cmdDrucken")->click();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    m_meldungen->leeren();
    const auto& a = m_f->Druckersteuerung()->Auftrag();
    ASSERT_EQ(a.seiten.size(), 1u);
    bool titel = false;
    for (const druck::Operation& o : a.seiten[0].operationen)
        titel = titel || o.text == QStringLiteral("Lohnkosten nach Dienstnehmern Monate: 3 - 12 Jahr: 2010 / Alle DN");
    EXPECT_TRUE(titel);
    EXPECT_TRUE(c<QPushButton>("cmdDrucken")->isEnabled());

    // The export: January on; the first page click reads the overview, not the employee list.
    tippen("txtVonMonat", QStringLiteral("01"));
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_FALSE(m_f->NeuLesen());
    m_meldungen->antworte(vb::vbNo);
    c<QPushButton>("cmdDatenAusgeben")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.endsWith(QStringLiteral("Soll sie für die Felder neu gelesen und dann ausgegeben "
                                                                         "werden?")))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
    EXPECT_TRUE(m_f->isVisible());
    m_meldungen->antworte(vb::vbYes);
    c<QPushButton>("cmdDatenAusgeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Daten wunschgemäß ausgegeben.")));
    ASSERT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
    // 31 over January to December: 1.000,00 and 2.000,00
    EXPECT_TRUE(orvtest::Dateiinhalt(pfad(QStringLiteral("Lohnkosten.txt"))).startsWith("0031  \t3.000,00\t")) << "the list read for the fields";
}

// Every action of the window reads the choice of its fields: with "von Monat" refused ("1x") the
// export writes no file (its page does not come to the front) and the print sends no job; the box
// names the field, which keeps its text. Mended, the action does its work. The export checks the
// fields itself and does not lean on the page change alone: brought to the front past its guard
// (the tab's signals held, so the months stay in view), it still names the month and writes nothing.
struct VerweigerteAuswahlFall {
    const char* name;
    int reiter;
    const char* knopf;
    bool anDerSeitenwacheVorbei = false;
};
void PrintTo(const VerweigerteAuswahlFall& f, std::ostream* os) { *os << f.name; }

class VerweigerteAuswahl : public frmKostenRechnenTest, public ::testing::WithParamInterface<VerweigerteAuswahlFall> {};

TEST_P(VerweigerteAuswahl, TutNichtsUndNenntDasFeld)
{
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    oeffnen();
    // Every list read once, so that showing a page reads nothing more.
    auto* reiter = c<QTabWidget>("tabKoSt");
    reiter->setCurrentIndex(3);
    reiter->setCurrentIndex(0);
    QApplication::processEvents();
    OrvTextBox* von = c("txtVonMonat");
    tippen("txtVonMonat", QStringLiteral("1x"));
    ASSERT_FALSE(Feldwert::Angenommen(von));
    {
        std::optional<QSignalBlocker> ohneWache;
        if (GetParam().anDerSeitenwacheVorbei)
            ohneWache.emplace(reiter);
        reiter->setCurrentIndex(GetParam().reiter);
    }
    QApplication::processEvents();
    // The export's page would hide the month: it names the field itself, and stays behind.
    if (reiter->currentIndex() == GetParam().reiter)
        c<QPushButton>(GetParam().knopf)->click();
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Das Feld 'von Monat' nimmt \"1x\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))));
    EXPECT_EQ(m_f->Druckersteuerung()->GesendeteAuftraege(), 0);
    EXPECT_TRUE(m_f->isVisible());
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x"));
    EXPECT_FALSE(Feldwert::Angenommen(von));
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonMonat"));

    m_meldungen->leeren();
    QTest::keyClick(von->Text1(), Qt::Key_Backspace);
    c<QPushButton>("cmdLesen")->click();
    reiter->setCurrentIndex(GetParam().reiter);
    QApplication::processEvents();
    c<QPushButton>(GetParam().knopf)->click();
    QApplication::processEvents();
    EXPECT_TRUE(orvtest::Besteht(pfad(QStringLiteral("Lohnkosten.txt"))) || m_f->Druckersteuerung()->GesendeteAuftraege() == 1);
    m_meldungen->leeren();
}

INSTANTIATE_TEST_SUITE_P(Tabelle, VerweigerteAuswahl,
                         ::testing::Values(VerweigerteAuswahlFall{"DatenAusgeben", 3, "cmdDatenAusgeben"},
                                           VerweigerteAuswahlFall{"DatenAusgebenHinterDerSeitenwache", 3, "cmdDatenAusgeben", true},
                                           VerweigerteAuswahlFall{"Drucken", 0, "cmdDrucken"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page "Datenausgabe" hides the months above the pages. Chosen while "von Monat" refuses its
// text before the lists were read, the read names the month in one box, and the first page comes to
// the front with the month in view and the focus in it, its text not selected: the clerk's next key
// goes behind it.
TEST_F(frmKostenRechnenTest, DatenausgabeMitVerweigertemMonatZeigtDenMonat)
{
    oeffnen();
    OrvTextBox* von = c("txtVonMonat");
    tippen("txtVonMonat", QStringLiteral("1x"));
    ASSERT_FALSE(Feldwert::Angenommen(von));
    auto* reiter = c<QTabWidget>("tabKoSt");
    QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(3).center());
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Das Feld 'von Monat' nimmt \"1x\" nicht an")))
        << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(reiter->currentIndex(), 0);
    EXPECT_TRUE(von->Text1()->isVisible()) << "the month in view";
    EXPECT_EQ(fokusName(), QStringLiteral("txtVonMonat"));
    EXPECT_FALSE(von->Text1()->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(von->Text1()->angezeigterText(), QStringLiteral("1x4"));
    m_meldungen->leeren();
}

TEST_F(frmKostenRechnenTest, SchliessenMerktVerzeichnisUndNurLangeDateinamen)
{
    const auto slot = basHardwareinformationen::kVerzKosten;
    oeffnen();
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    c("txtVerzeichnis")->setText(QStringLiteral("/neu/"));
    c("txtDateiname")->setText(QStringLiteral("abc"));
    m_f->close();
    EXPECT_EQ(gVerzeichnisse[slot], QStringLiteral("/neu/"));
    EXPECT_EQ(gDateinamen[slot], QStringLiteral("Lohnkosten.txt")) << "three characters are no file name";
}

TEST_F(frmKostenRechnenTest, VerzeichnisauswahlSchreibtInsFeld)
{
    oeffnen();
    c<QTabWidget>("tabKoSt")->setCurrentIndex(3);
    EXPECT_EQ(gVerzeichnisAufrufer, 6);
    // the chooser of the main window writes into the caller's field by name and enables the window again
    c("txtVerzeichnis")->setText(QStringLiteral("/gewählt/"));
    EXPECT_EQ(c("txtVerzeichnis")->txtText(), QStringLiteral("/gewählt/"));
}

} // namespace
namespace {

// After the first read, a page that would hide a field refusing its text (the cost centre under the
// three-year comparison, the months and the cost centre under the export) does not come to the
// front: one box names the field, the first page stays with the field in view and in focus, and the
// next key goes behind the refused text.
struct VerbergenFall {
    const char* name;
    const char* feld;
    const char* beschriftung;
    int seite;
};
void PrintTo(const VerbergenFall& f, std::ostream* os) { *os << f.name; }

class VerweigertesFeldVerborgen : public frmKostenRechnenTest, public ::testing::WithParamInterface<VerbergenFall> {};

TEST_P(VerweigertesFeldVerborgen, SeiteBleibtUndNenntDasFeld)
{
    const VerbergenFall& fall = GetParam();
    oeffnen();
    auto* reiter = c<QTabWidget>("tabKoSt");
    auto klicken = [reiter](int seite) {
        QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(seite).center());
        QApplication::processEvents();
    };
    klicken(1);
    klicken(0);
    ASSERT_EQ(reiter->currentIndex(), 0);
    m_meldungen->leeren();
    OrvTextBox* feld = c(fall.feld);
    tippen(fall.feld, QStringLiteral("1x"));
    ASSERT_FALSE(Feldwert::Angenommen(feld));
    klicken(fall.seite);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(QStringLiteral("Das Feld '%1' nimmt \"1x\" nicht an").arg(QString::fromUtf8(fall.beschriftung))))
        << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(reiter->currentIndex(), 0);
    EXPECT_TRUE(feld->Text1()->isVisible()) << "a refused text is never hidden";
    EXPECT_EQ(fokusName(), QString::fromUtf8(fall.feld));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(feld->Text1()->angezeigterText(), QStringLiteral("1x4"));
}

const VerbergenFall kVerbergenFaelle[] = {
    {"KostenstelleUnterDemVergleich", "txtKostenstelle", "Kostenstelle", 1},
    {"KostenstelleUnterDerDatenausgabe", "txtKostenstelle", "Kostenstelle", 3},
    {"MonatUnterDerDatenausgabe", "txtVonMonat", "von Monat", 3},
};
INSTANTIATE_TEST_SUITE_P(Faelle, VerweigertesFeldVerborgen, ::testing::ValuesIn(kVerbergenFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
