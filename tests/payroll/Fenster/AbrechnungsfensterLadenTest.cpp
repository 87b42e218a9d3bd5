// The payroll run window with the employee load registered, through its controls as a user works
// with it, on the sample folder with sample employees copied to ordinary numbers: confirming a row
// loads the employee and fills the pages, a settled month read back, the keys of the window (trial
// run, the pay-type entry line, Escape, F5, Enter), the cost-centre panel and the re-roll list
// printed to a PDF.
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "../../print/Druckliste.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "platform/FlexGrid.h"
#include "print/Fenster/frmDrucke.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class AbrechnungsfensterLadenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gMaxDNNummer = 9899;
        {
            Datenbank db(gVerbindungOrdnerDB);
            // 1 Berger (a copy of the salaried sample 9900), 2 Bauer (of 9901).
            const struct { int nummer; int muster; const char* zuname; } kopien[] = {{1, 9900, "Berger"}, {2, 9901, "Bauer"}};
            for (const auto& k : kopien)
                orvtest::DienstnehmerAusMuster(db, k.nummer, k.muster, k.zuname);
            db.ausfuehren(QStringLiteral("DELETE FROM \"Lohnkonten\""));
            db.ausfuehren(QStringLiteral("DELETE FROM \"Zeiten\""));
            orvtest::OrdnerLesen(db);
        }
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    void aendern(int nummer, const QString& spalte, const QVariant& wert)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"%1\" = ? WHERE \"DNNummer\" = ?").arg(spalte), {wert, nummer});
        basStammdaten::StammdatenEinlesen(db);
    }
    frmAbrechnung* oeffnen()
    {
        m_f = std::make_unique<frmAbrechnung>();
        orvtest::ImNamensfeldOeffnen(*m_f, 3);
        return m_f.get();
    }
    // Types the name and confirms the list's row with Enter.
    void waehlen(const char* name)
    {
        QTest::keyClicks(m_f->txtZuname->Text1(), U(name));
        warten();
        taste(Qt::Key_Return);
    }
    // The list prints go to the list printer, each into the file `name`, whose path is returned.
    QString listeAlsPDF(const QString& name)
    {
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
        const QString pdf = aussen(name);
        frmDrucke::EinrichtungSetzen([pdf](Drucker& d) { d.setPdfDatei(pdf); });
        return pdf;
    }
    static void warten() { orvtest::Ereignisse(3); }
    void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }
    QString text(const char* name) const { return c<OrvTextBox>(name)->Text(); }
    bool fokusIn(const char* name) const
    {
        for (QObject* o = QApplication::focusWidget(); o; o = o->parent())
            if (o == c(name)) return true;
        return false;
    }

    std::unique_ptr<frmAbrechnung> m_f;
};

TEST_F(AbrechnungsfensterLadenTest, ZeileBestaetigenLaedtUndFuelltDieSeiten)
{
    aendern(2, QStringLiteral("Gehalt"), 2500.0);
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    EXPECT_EQ(f->z.mDNNummer, 2);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Firma: ") + gFirmenname[1] + QStringLiteral(", DN: ") + gDNZuname[2]
                                     + QLatin1Char(' ') + gDNVorname[2]);
    EXPECT_FALSE(f->fgrDN->isVisibleTo(f));
    EXPECT_TRUE(f->tabAbr->isTabEnabled(1));
    EXPECT_TRUE(f->tabAbr->isTabEnabled(4));
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_EQ(text("txtTage"), QStringLiteral("30"));
    EXPECT_TRUE(text("txtMitteilungenUrlaub").startsWith(QStringLiteral("Urlaub: Anspruch: "))) << text("txtMitteilungenUrlaub").toStdString();
    EXPECT_TRUE(f->cmdAndererDN->isEnabled());
    EXPECT_FALSE(f->cmdArbeiter->isEnabled());
    EXPECT_EQ(f->z.mLadenLaeuft, 0);
    EXPECT_EQ(f->z.mEreignisseAktiv, 1);
    ASSERT_NE(f->z.ordnerwerte, nullptr);  // the intake reads the open folder
    EXPECT_EQ(f->z.ordnerwerte->FirmenEinstellungen(1), gFirmenEinstellungen[1]);
    // The two fixed deductions are named by the load.
    EXPECT_EQ(c<OrvTextBox>("txtEinbehalte(0)")->Caption(), QStringLiteral("Akonto"));
    EXPECT_EQ(c<OrvTextBox>("txtEinbehalte(1)")->Caption(), QStringLiteral("Exekution"));
    // The monthly pay, and the focus on the first field that needs input.
    if (gSVGruppeArt[static_cast<std::size_t>(gDNSVGruppe[2])] >= 100 && f->z.mStundensatz == 0) {
        EXPECT_EQ(text("txtGehalt"), QStringLiteral("2.500,00"));
        EXPECT_TRUE(fokusIn("txtLohnart"));
    }
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'\n').toStdString();
}

struct NachfrageFall {
    const char* name;
    int antwort;
    int einlesen;
    int dnNummer;
};
void PrintTo(const NachfrageFall& f, std::ostream* os) { *os << f.name; }
class Nachfrage : public AbrechnungsfensterLadenTest, public ::testing::WithParamInterface<NachfrageFall> {};

TEST_P(Nachfrage, AbgerechneterMonat)
{
    const NachfrageFall& p = GetParam();
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"BeschäftigungNummer\", "
                                        "\"Bearbeitungsart\", \"Gehalt\", \"SVTage\", \"SVGruppe\", \"Wirkliche_SVGruppe\") "
                                        "VALUES (2, 2010, 3, ?, '1', 1234, 30, ?, ?)"),
                      {int(gDNBeschaeftigungNummer[2]), int(gDNSVGruppe[2]), int(gDNSVGruppe[2])});
    }
    frmAbrechnung* f = oeffnen();
    m_meldungen->antworte(p.antwort);
    waehlen("Bauer");
    ASSERT_TRUE(m_meldungen->enthaelt(QStringLiteral("Der Dienstnehmer wurde bereits abgerechnet!")));
    EXPECT_EQ(f->z.mAbrechnungEinlesen, p.einlesen);
    if (p.antwort == vb::vbCancel) {
        // Abandoned: the name field again, whose focus resets the window for the next employee.
        EXPECT_TRUE(fokusIn("txtZuname"));
        EXPECT_TRUE(f->fgrDN->isVisibleTo(f));
        EXPECT_EQ(f->z.mDNNummer, 0);
        EXPECT_EQ(text("txtZuname"), QString());
        // The same employee can be chosen again at once.
        m_meldungen->antworte(vb::vbNo);
        waehlen("Bauer");
        EXPECT_EQ(f->z.mDNNummer, 2);
        EXPECT_EQ(f->z.mAbrechnungEinlesen, 1);
        return;
    }
    EXPECT_EQ(f->z.mDNNummer, p.dnNummer);
    EXPECT_EQ(text("txtGehalt"), p.einlesen == 1 ? QStringLiteral("1.234,00") : text("txtGehalt"));
    EXPECT_EQ(c<QCheckBox>("chkUmfang")->isEnabled(), p.einlesen == 0);
}
INSTANTIATE_TEST_SUITE_P(Faelle, Nachfrage,
                         ::testing::Values(NachfrageFall{"Ja_NeuAbrechnen", vb::vbYes, 0, 2},
                                           NachfrageFall{"Nein_Einlesen", vb::vbNo, 1, 2},
                                           NachfrageFall{"Abbrechen", vb::vbCancel, 0, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

struct ProbeFall {
    const char* name;
    const char* sonderversion;
    const char* beschriftung;
    const char* meldung;
};
void PrintTo(const ProbeFall& f, std::ostream* os) { *os << f.name; }
class Probeabrechnung : public AbrechnungsfensterLadenTest, public ::testing::WithParamInterface<ProbeFall> {};

TEST_P(Probeabrechnung, F5ZweimalImNamensfeld)
{
    const ProbeFall& p = GetParam();
    gSonderversion[1] = U(p.sonderversion);
    frmAbrechnung* f = oeffnen();
    taste(Qt::Key_F5);
    EXPECT_EQ(f->z.mProbeabrechnung, -1);
    EXPECT_EQ(f->cmdDrucken->text(), U(p.beschriftung));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U(p.meldung));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbExclamation);
    // The trial run opens the days field of the loaded employee and closes page 3.
    waehlen("Bauer");
    EXPECT_TRUE(c("txtTage")->isEnabled());
    EXPECT_FALSE(f->tabAbr->isTabEnabled(3));
    f->cmdAndererDN->click();
    warten();
    f->txtZuname->setFocus();
    warten();
    taste(Qt::Key_F5);
    EXPECT_EQ(f->z.mProbeabrechnung, 0);
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken und Speichern"));
    EXPECT_EQ(m_meldungen->meldungen().back().text, U("Tage nicht mehr abänderbar, Abrechnung kann gespeichert werden."));
}
INSTANTIATE_TEST_SUITE_P(
    Codes, Probeabrechnung,
    ::testing::Values(ProbeFall{"Code020", "020", "&Drucken und Speichern",
                                "Tage abänderbar. Rückstellen durch neuerliches Betätigen von F5 möglich."},
                      ProbeFall{"Code010", "010", "&Drucken, nicht speichern",
                                "Tage abänderbar. Abrechnung kann nicht gespeichert werden. Rückstellen durch neuerliches "
                                "Betätigen von F5 möglich."},
                      ProbeFall{"OhneCode", "", "&Drucken, nicht speichern",
                                "Tage abänderbar. Abrechnung kann nicht gespeichert werden. Rückstellen durch neuerliches "
                                "Betätigen von F5 möglich."}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AbrechnungsfensterLadenTest, LohnartzeileHochRunterEnterUndEntfernen)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    auto* lohnart = c<OrvTextBox>("txtLohnart");
    lohnart->setFocus();
    warten();
    ASSERT_TRUE(fokusIn("txtLohnart"));
    // Down on an empty next row does nothing.
    taste(Qt::Key_Down);
    EXPECT_TRUE(fokusIn("txtLohnart"));
    EXPECT_EQ(f->fgrLohnarten->Row(), 1);
    // Enter there leaves the entry line for the hours panel (normal hours, else 50 % overtime).
    taste(Qt::Key_Return);
    EXPECT_FALSE(fokusIn("txtLohnart"));
    // Delete on row 9 empties it and stays there: row 10 holds the totals.
    f->fgrLohnarten->setRow(9);
    for (int col = 0; col <= 4; ++col) f->fgrLohnarten->setTextMatrix(9, col, QStringLiteral("x"));
    lohnart->setFocus();
    warten();
    taste(Qt::Key_Delete);
    EXPECT_EQ(f->fgrLohnarten->Row(), 9);
    for (int col = 0; col <= 4; ++col) EXPECT_EQ(f->fgrLohnarten->TextMatrix(9, col), QString()) << col;
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 1), QStringLiteral("G E S A M T:"));
    EXPECT_TRUE(fokusIn("txtLohnart"));
    // Up in row 1 with the salary and hourly-wage fields disabled: the name field.
    c("txtGehalt")->setEnabled(false);
    c("txtStundenlohn")->setEnabled(false);
    lohnart->setFocus();
    warten();
    taste(Qt::Key_Up);  // row 9 to 8
    EXPECT_EQ(f->fgrLohnarten->Row(), 8);
    f->fgrLohnarten->setRow(1);
    taste(Qt::Key_Up);
    EXPECT_TRUE(fokusIn("txtZuname"));  // whose focus starts over with a new employee
}

// Up in the number field of a lower row: the typed pay type is kept in its row before the entry
// line moves up, and the number field keeps the focus.
TEST_F(AbrechnungsfensterLadenTest, HochBehaeltDieEingetippteLohnartInIhrerZeile)
{
    const int nummer = 5;
    gLohnartBezeichnung[static_cast<std::size_t>(nummer)] = U("Prämie");
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    const QString typ = QStringLiteral("05");
    auto* lohnart = c<OrvTextBox>("txtLohnart");
    f->fgrLohnarten->setRow(3);
    lohnart->setFocus();
    warten();
    lohnart->setText(QString());
    QTest::keyClicks(lohnart->Text1(), typ);
    warten();
    taste(Qt::Key_Up);
    EXPECT_EQ(f->fgrLohnarten->Row(), 2);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(3, 0), typ);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(3, 1), gLohnartBezeichnung[static_cast<std::size_t>(nummer)]);
    EXPECT_TRUE(fokusIn("txtLohnart"));
}

TEST_F(AbrechnungsfensterLadenTest, EscapeSchliesstSetztZurueckOderBrichtDenGesamtdruckAb)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    ASSERT_EQ(f->z.mDNNummer, 2);
    // Elsewhere: a new employee.
    c<OrvTextBox>("txtGehalt")->setFocus();
    warten();
    taste(Qt::Key_Escape);
    EXPECT_EQ(f->z.mDNNummer, 0);
    EXPECT_TRUE(fokusIn("txtZuname"));
    EXPECT_TRUE(f->isVisible());
    // During the batch print: only the mark.
    f->w.mNachdruckModus = 2;
    taste(Qt::Key_Escape);
    EXPECT_TRUE(f->GesamtdruckAbbruch()) << "the batch print's stop signal";
    EXPECT_TRUE(f->isVisible());
    f->w.mNachdruckModus = 0;
    // Page 0 with the focus in the name field: the window closes.
    taste(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// A page whose controls are all closed (the re-roll frame in January) keeps the focus in the
// window, on its tab: Escape still starts over with a new employee.
TEST_F(AbrechnungsfensterLadenTest, EscapeAufEinerSeiteOhneOffeneFelder)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    ASSERT_EQ(f->z.mDNNummer, 2);
    c<OrvTextBox>("txtGehalt")->setFocus();
    warten();
    c<QWidget>("fraLohnsteueraufrollung")->setEnabled(false);
    f->tabAbr->setCurrentIndex(3);
    warten();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget()));
    taste(Qt::Key_Escape);
    EXPECT_EQ(f->z.mDNNummer, 0);
    EXPECT_TRUE(fokusIn("txtZuname"));
}

TEST_F(AbrechnungsfensterLadenTest, EnterAufSeite4UndF5OhneKostenstellen)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Berger");  // salaried with a monthly pay: the result page computes
    // F5 on page 1 of a firm without cost centres per run: nothing.
    f->tabAbr->setCurrentIndex(1);
    warten();
    c<OrvTextBox>("txtUnbezahlterUrlaub")->setFocus();
    warten();
    taste(Qt::Key_F5);
    EXPECT_FALSE(c("fraKostenstellen")->isVisibleTo(f));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'\n').toStdString();
    // Enter elsewhere moves on; on page 4 it does not.
    QWidget* vorher = QApplication::focusWidget();
    taste(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), vorher);
    f->tabAbr->setCurrentIndex(4);
    warten();
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << m_meldungen->texte().join(u'\n').toStdString();
    m_meldungen->leeren();
    vorher = QApplication::focusWidget();
    ASSERT_NE(vorher, nullptr);
    taste(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), vorher);
}

// The next employee's result page stopped by a box: what stands behind the box is never the
// figures of the employee before. Berger's run computed (his net shown), then "Anderer DN", Bauer
// without pay, and the result page: while its box says that no pay was entered, neither Berger's net
// nor his slip stands under Bauer's name.
TEST_F(AbrechnungsfensterLadenTest, HinterDerMeldungStehenNurDieZahlenDesGenanntenDienstnehmers)
{
    aendern(2, QStringLiteral("Gehalt"), 0.0);
    frmAbrechnung* f = oeffnen();
    waehlen("Berger");
    ASSERT_EQ(f->z.mDNNummer, 1);
    f->tabAbr->setCurrentIndex(4);
    warten();
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << m_meldungen->texte().join(u'\n').toStdString();
    auto* netto = c<QLabel>("lblNetto");
    const QString nettoBerger = netto->text();
    ASSERT_FALSE(nettoBerger.isEmpty());
    m_meldungen->leeren();

    f->tabAbr->setCurrentIndex(0);
    warten();
    QTest::mouseClick(f->cmdAndererDN, Qt::LeftButton);
    warten();
    ASSERT_TRUE(fokusIn("txtZuname"));
    waehlen("Bauer");
    ASSERT_EQ(f->z.mDNNummer, 2);
    struct Hinter {
        QString titel, netto;
        bool vorschau = false;
    };
    std::vector<Hinter> hinter;
    // What stands behind each box, looked at as it comes; the fixture's answer then gives it as a
    // modal box does (its stand-in takes the activation).
    vb::MsgBoxResponder vorher;
    vorher = vb::MsgBoxResponderSetzen([&](const vb::MsgBoxAufruf& a) {
        hinter.push_back({f->windowTitle(), netto->isVisible() ? netto->text() : QString(), c("dru")->isVisible()});
        return vorher(a);
    });
    f->tabAbr->setCurrentIndex(4);
    warten();
    vb::MsgBoxResponderSetzen(vorher);
    ASSERT_TRUE(m_meldungen->enthaelt(QStringLiteral("Sie haben keinen Bezug oder einen Minuswert eingegeben!")));
    ASSERT_FALSE(hinter.empty());
    for (const Hinter& h : hinter) {
        EXPECT_TRUE(h.titel.contains(gDNZuname[2])) << h.titel.toStdString();
        EXPECT_NE(h.netto, nettoBerger) << "Berger's net behind a box of Bauer's run";
        EXPECT_FALSE(h.vorschau) << "Berger's slip behind a box of Bauer's run";
    }
    EXPECT_NE(netto->text(), nettoBerger);
}

TEST_F(AbrechnungsfensterLadenTest, KostenstellenfeldWeistHundertZehnAb)
{
    gFirmenEinstellungen[1] = QStringLiteral("01") + gFirmenEinstellungen[1].mid(2);
    gKostenstellen.assign(10000, QString());
    gKostenstellen[12] = QStringLiteral("Verwaltung");
    gKostenstellen[13] = QStringLiteral("Lager");
    aendern(2, QStringLiteral("Diverses"), QStringLiteral("12+5000*13+5000*##########"));
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    f->tabAbr->setCurrentIndex(1);
    warten();
    c<OrvTextBox>("txtUnbezahlterUrlaub")->setFocus();
    warten();
    taste(Qt::Key_F5);
    ASSERT_TRUE(c("fraKostenstellen")->isVisibleTo(f));
    EXPECT_FALSE(c("fraNotizen")->isEnabled());
    auto* gitter = c<vb::FlexGrid>("fgrKostenstellen");
    ASSERT_EQ(gitter->Rows(), 3);
    EXPECT_EQ(gitter->TextMatrix(1, 0), QStringLiteral("0012 Verwaltung"));
    EXPECT_EQ(gitter->TextMatrix(1, 1), QStringLiteral("50"));
    // 0012 from 50 to 60: 110 in all; F5 refuses to close the panel.
    c<OrvTextBox>("txtKostenstelle")->setText(QStringLiteral("12"));
    c<OrvTextBox>("txtKostenstelleProzent")->setText(QStringLiteral("60"));
    c<QPushButton>("cmdKostenstellenProzentÜbernehmen")->click();
    warten();
    EXPECT_DOUBLE_EQ(f->z.mKostenstellenProzent, 110);
    EXPECT_EQ(gitter->TextMatrix(1, 1), QStringLiteral("60"));
    taste(Qt::Key_F5);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Prozent Kostenstellen ungleich 100."));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    EXPECT_TRUE(c("fraKostenstellen")->isVisibleTo(f));
    EXPECT_TRUE(fokusIn("txtKostenstelle"));
    // Back to 50: the panel closes and the messages frame is open again.
    c<OrvTextBox>("txtKostenstelle")->setText(QStringLiteral("12"));
    c<OrvTextBox>("txtKostenstelleProzent")->setText(QStringLiteral("50"));
    c<QPushButton>("cmdKostenstellenProzentÜbernehmen")->click();
    warten();
    taste(Qt::Key_F5);
    EXPECT_FALSE(c("fraKostenstellen")->isVisibleTo(f));
    EXPECT_TRUE(c("fraNotizen")->isEnabled());
}

TEST_F(AbrechnungsfensterLadenTest, AufrollungslisteAlsPDF)
{
    const QString pdf = listeAlsPDF(QStringLiteral("Aufrollung.pdf"));
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    f->tabAbr->setCurrentIndex(3);
    warten();
    auto* knopf = c<QPushButton>("cmdLstRollungDrucken");
    knopf->click();
    warten();
    EXPECT_TRUE(knopf->isEnabled());
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Lst-Aufrollung im Monat 03 Jahr: 2010 DN: 2 - "))) << text.toStdString();
    EXPECT_TRUE(text.contains(gDNZuname[2])) << text.toStdString();
}

// The re-roll's list is computed from the run's entries: while one refuses, its print names the
// field and prints nothing; the text stays as typed.
TEST_F(AbrechnungsfensterLadenTest, AufrollungslisteNichtMitVerweigertemFeld)
{
    const QString pdf = listeAlsPDF(QStringLiteral("Aufrollung.pdf"));
    frmAbrechnung* f = oeffnen();
    waehlen("Berger");
    ASSERT_EQ(f->z.mDNNummer, 1);
    auto* gehalt = c<OrvTextBox>("txtGehalt");
    gehalt->Text1()->setFocus(Qt::TabFocusReason);
    gehalt->Text1()->selectAll();
    QTest::keyClicks(gehalt->Text1(), QStringLiteral("3O00"));
    warten();
    ASSERT_TRUE(gehalt->TasteVerweigert()) << gehalt->Text1()->angezeigterText().toStdString();
    f->tabAbr->setCurrentIndex(3);
    warten();
    m_meldungen->leeren();
    auto* knopf = c<QPushButton>("cmdLstRollungDrucken");
    ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
    knopf->click();
    warten();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->enthaelt(U("'Lohn/Gehalt' nimmt \"3O00\" nicht an"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(gehalt->Text1()->angezeigterText(), QStringLiteral("3O00"));
    EXPECT_TRUE(gehalt->TasteVerweigert());
    EXPECT_TRUE(knopf->isEnabled());
}

// The box of the 2009 tax reform is a re-roll reason: its click computes the list anew (the run
// month's own columns emptied, the total written) and shows its hint.
TEST_F(AbrechnungsfensterLadenTest, NeuberechnungNachSteuerreformRolltNeuAuf)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Bauer");
    ASSERT_EQ(f->z.mDNNummer, 2);
    auto* gitter = c<vb::FlexGrid>("fgrAufrollung");
    auto* summe = c<QLabel>("lblLohnsteuerAufrollung");
    if (gitter->Rows() < 14) gitter->setRows(14);
    gitter->setTextMatrix(3, 1, QStringLiteral("alt"));
    summe->setText(QStringLiteral("alt"));
    c<QCheckBox>("chkLstNeuberechnungOhneStammdatenAenderungen")->click();
    warten();
    EXPECT_EQ(gitter->TextMatrix(3, 1), QString());
    EXPECT_EQ(summe->text(), QStringLiteral(" "));
    EXPECT_TRUE(f->Hinweistext.contains(QStringLiteral("Für bereits abgerechnete Zeiträume"))) << f->Hinweistext.toStdString();
}

TEST_F(AbrechnungsfensterLadenTest, EcardGebuehrAlsBetragFormatiert)
{
    frmAbrechnung* f = oeffnen();
    waehlen("Berger");
    f->tabAbr->setCurrentIndex(1);
    warten();
    auto* ecard = c<OrvTextBox>("txtEcardGebühren");
    ecard->setFocus();
    warten();
    // Its hint, with topic 3 of the page's section of the extended help.
    EXPECT_TRUE(f->Hinweistext.contains(U("Sie können hier das Service-Entgelt für die e-card eingeben.")))
        << f->Hinweistext.toStdString();
    EXPECT_EQ(f->HilfeAbschnitt(), 1);
    EXPECT_EQ(f->HilfeThema(), 3);
    QTest::keyClicks(ecard->Text1(), QStringLiteral("5"));
    c<OrvTextBox>("txtUnbezahlterUrlaub")->setFocus();
    warten();
    EXPECT_EQ(ecard->Text(), QStringLiteral("5,00"));
}

} // namespace
