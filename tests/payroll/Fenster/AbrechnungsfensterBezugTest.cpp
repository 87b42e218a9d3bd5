// The pay entry of the payroll run window through its controls, as a user types it: hour lines
// with their sums, the month pay from hours, the day field, "nur SZ abrechnen", the pay-type lines
// with the entry panel, the deductions' checks, and a run typed up to the result page. On the
// sample folder with a copy of a sample employee under an ordinary number; the employee's month
// is set as the employee load leaves it (worker or clerk, employment kind, days).
#include "OrvTest.h"
#include "Abrechnungsfenstertest.h"
#include "../LohnlaufTestbasis.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Formulare/Formularaufbau.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungBezug.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include "Titelleiste.h"
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kGruppe = 1;   // the SV group of the employee's month

class AbrechnungsfensterBezugTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;   // the start's limit of a plain amount field
        {
            Datenbank db(gVerbindungOrdnerDB);
            orvtest::DienstnehmerAusMuster(db, 7, 9900);
            orvtest::OrdnerLesen(db);
        }
        gAbrechnungsmonat = 3;
        gLohnartBezeichnung[5] = U("Kilometergeld");
        gLohnartBezeichnung[6] = U("kilometer privat");
        gLohnartBezeichnung[7] = U("Taggeld");
        gLohnartBezeichnung[8] = QString();
        gLohnartBezeichnung[60] = U("Normalstunden");
        frmAbrechnung::DienstnehmerLadenSetzen({});
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        basKrankenkassen::gSVWerte = {};
        basLohnsteuer::gLohnsteuerwerte = {};
        OrvTest::TearDown();
    }

    // The window with employee 7 handed over and his month as the load leaves it: the SV group's
    // kind (1 worker, 100 clerk), the employment kind, 30 days, the hour and overtime fields open
    // by the window's rules, and the pages open.
    // Inside `bereich` (a main window's area) as a sub-window of it, when one is given.
    frmAbrechnung* laden(int svGruppeArt = 1, int beschaeftigungsart = 1, QMdiArea* bereich = nullptr)
    {
        m_f = std::make_unique<frmAbrechnung>();
        if (bereich) {
            m_f->setAttribute(Qt::WA_DeleteOnClose, false);
            QMdiSubWindow* rahmen = bereich->addSubWindow(m_f.get());
            rahmen->setAttribute(Qt::WA_DeleteOnClose, false);
            rahmen->setGeometry(0, 0, 990, 880);
            rahmen->show();
            bereich->setActiveSubWindow(rahmen);
            warten();
            m_f->txtZuname->setFocus();
            warten();
        } else {
            orvtest::ImNamensfeldOeffnen(*m_f, 2);
        }
        taste(Qt::Key_Return);
        frmAbrechnung* f = m_f.get();
        EXPECT_EQ(f->z.mDNNummer, 7);
        gSVGruppeArt[kGruppe] = svGruppeArt;
        f->z.ordnerwerte = &ordner;
        f->z.Monat().SVGruppe = kGruppe;
        f->z.mSVGruppe = kGruppe;
        f->z.Monat().Beschaeftigungsart = beschaeftigungsart;
        f->z.Monat().SVTage = 30;
        f->z.Monat().Lohnsteuertage = 30;
        f->z.mSonstigeUeberstunden = 1;
        f->z.mEreignisseAktiv = 0;
        bool freigeben = true;
        bool aus = false;
        for (const auto& e : {AbrechnungBezug::StundenfelderFreigeben(false, svGruppeArt, beschaeftigungsart),
                              AbrechnungBezug::UeberstundenfelderFreigeben(freigeben, aus, 1, beschaeftigungsart, 1)})
            for (const auto& x : e)
                if (QWidget* w = f->findChild<QWidget*>(x.steuerelement))
                    x.eigenschaft == AbrechnungBezug::Eigenschaft::Aktiv ? w->setEnabled(x.wert) : w->setVisible(x.wert);
        for (const char* n : {"txtAnzahlStunden", "txtTage", "txtMehrarbeit", "txtMehrarbeitTZ"})
            c(n)->setEnabled(true);
        for (int s = 1; s <= 4; ++s)
            f->tabAbr->setTabEnabled(s, true);
        f->z.mEreignisseAktiv = 1;
        warten();
        return f;
    }
    static void warten() { orvtest::Ereignisse(2); }
    static void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        warten();
    }
    // Into the field (by a click, as Tab may skip it), its text typed over.
    void tippen(const char* name, const char* text)
    {
        auto* feld = c<OrvTextBox>(name);
        feld->Text1()->setFocus();
        warten();
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), U(text));
        warten();
    }
    QString fokusName() const
    {
        for (QObject* o = QApplication::focusWidget(); o; o = o->parent())
            if (qobject_cast<OrvTextBox*>(o) || qobject_cast<QCheckBox*>(o))
                return o->objectName();
        return QString();
    }
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }
    template <typename T = QWidget>
    T* c(const QString& name) const { return m_f->findChild<T*>(name); }
    QString text(const char* name) const { return c<OrvTextBox>(name)->Text(); }
    QString summe(const char* name) const { return c<QLabel>(name)->text(); }

    std::unique_ptr<frmAbrechnung> m_f;
    orvtest::TestOrdnerwerte ordner;
};

// ---- Hours -------------------------------------------------------------------------------

TEST_F(AbrechnungsfensterBezugTest, StundenzeilenMitSummen)
{
    laden();
    const struct {
        const char* name;
        const char* anzahl;
        const char* satz;
        const char* summe;
        const char* satzDanach;
    } faelle[] = {
        {"DreiMal1250", "3", "12,50", " 37,50", "12,50"},
        {"Genau99999", "300", "333,33", " 99.999,00", "333,33"},
        {"Ueber99999_LeertDenSatz", "10,05", "9950,15", "", ""},
        {"SatzNull", "10", "0", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        tippen("txtNormalstunden", f.anzahl);
        taste(Qt::Key_Tab);
        EXPECT_EQ(fokusName(), U("txtBetragNormalstunden")) << "with a count the rate follows";
        tippen("txtBetragNormalstunden", f.satz);
        taste(Qt::Key_Tab);
        EXPECT_EQ(summe("lblSummeNormalstunden"), U(f.summe));
        EXPECT_EQ(text("txtBetragNormalstunden"), U(f.satzDanach));
    }
    // Without a count the sum is empty and Tab skips the rate.
    tippen("txtBetragNormalstunden", "12");
    tippen("txtNormalstunden", "3");
    c<OrvTextBox>("txtNormalstunden")->Text1()->selectAll();
    taste(Qt::Key_Delete);
    EXPECT_EQ(summe("lblSummeNormalstunden"), QString());
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtUrlaubsentgelt"));
}

TEST_F(AbrechnungsfensterBezugTest, SchlechtwetterMitDifferenz)
{
    laden(1, 3);
    EXPECT_TRUE(c("txtSchlechtwetter")->isEnabled());
    tippen("txtDiffSchlechtwetter", "99");
    tippen("txtSchlechtwetter", "10");
    tippen("txtBetragSchlechtwetter", "12,00");
    taste(Qt::Key_Tab);
    EXPECT_EQ(summe("lblSummeSchlechtwetter"), U(" 120,00"));
    EXPECT_EQ(text("txtBetragDiffSchlechtwetter"), U("8,00"));
    EXPECT_EQ(summe("lblSummeDiffSchlechtwetter"), U(" 80,00")) << "taken over the bad-weather hours, not the difference's own";
    tippen("txtBetragSchlechtwetter", "0");
    taste(Qt::Key_Tab);
    EXPECT_EQ(text("txtBetragDiffSchlechtwetter"), QString());
    EXPECT_EQ(summe("lblSummeDiffSchlechtwetter"), U(" "));
}

// The sum labels of the period: up to 06/2008 the blank after the amount, from 07/2008 before it.
// The rule set is the one the load sets for the month.
TEST_F(AbrechnungsfensterBezugTest, SummentexteJePeriode)
{
    const struct {
        const char* name;
        const Lohnlaufregeln* regeln;
        const char* stunden;
        const char* kilometer;
        const char* schlechtwetter;
    } faelle[] = {{"Bis062008", &Lohnlaufregeln::Bis062008, "1.764,00 ", "42,72 ", "40,00 "},
                  {"Ab072008", &Lohnlaufregeln::Ab072008, " 1.764,00", " 42,72", " 40,00"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmAbrechnung* f = laden(1, 3);
        f->z.mRegeln = *fall.regeln;
        // 168 h x 10,50.
        tippen("txtNormalstunden", "168");
        tippen("txtBetragNormalstunden", "10,50");
        taste(Qt::Key_Tab);
        EXPECT_EQ(summe("lblSummeNormalstunden"), U(fall.stunden));
        // Bad weather 10 h at 6,00: difference rate 4,00 whatever the difference's own hours hold.
        tippen("txtDiffSchlechtwetter", "99");
        tippen("txtSchlechtwetter", "10");
        tippen("txtBetragSchlechtwetter", "6,00");
        taste(Qt::Key_Tab);
        EXPECT_EQ(text("txtBetragDiffSchlechtwetter"), U("4,00"));
        EXPECT_EQ(summe("lblSummeDiffSchlechtwetter"), U(fall.schlechtwetter));
        // 120 km x 0,35 with a mileage name: 120 x 0,356.
        tippen("txtLohnart", "5");
        tippen("txtMenge", "120");
        tippen("txtEPreis", "0,35");
        EXPECT_EQ(c<OrvTextBox>("txtSumme")->txtText(), U(fall.kilometer));
        EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(1, 4), U(fall.kilometer));
        EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(10, 4), U("42,72"));
        m_f.reset();
    }
}

TEST_F(AbrechnungsfensterBezugTest, FelderNachGruppenart)
{
    const struct {
        const char* name;
        int art;
        int beschaeftigung;
        bool arbeiter;
        bool schlechtwetter;
    } faelle[] = {{"Angestellter", 100, 3, false, false}, {"Gruppe0", 0, 3, false, false},
                  {"ArbeiterBau", 1, 3, true, true},    {"Arbeiter", 1, 1, true, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        laden(f.art, f.beschaeftigung);
        EXPECT_EQ(c("txtNormalstunden")->isEnabled(), f.arbeiter);
        EXPECT_EQ(c("txtBetragNormalstunden")->isEnabled(), f.arbeiter);
        EXPECT_EQ(c("fraAngestellte")->isVisibleTo(m_f.get()), !f.arbeiter);
        EXPECT_EQ(c("txtSchlechtwetter")->isVisibleTo(m_f.get()), f.arbeiter);
        EXPECT_EQ(c("txtSchlechtwetter")->isEnabled(), f.schlechtwetter);
        EXPECT_TRUE(c("lblSummeDiffSchlechtwetter")->isVisibleTo(m_f.get()));
    }
}

TEST_F(AbrechnungsfensterBezugTest, MonatsbezugAusStunden)
{
    laden();
    tippen("txtStundenlohn", "10,50");
    tippen("txtAnzahlStunden", "160");
    EXPECT_EQ(text("txtGehalt"), U("1.680,00"));
    // A changed hourly wage computes the month pay again.
    tippen("txtStundenlohn", "11");
    EXPECT_EQ(text("txtGehalt"), U("1.760,00"));
    // Paid by the month (the hours closed): the wage does not touch the typed month pay.
    c("txtAnzahlStunden")->setEnabled(false);
    tippen("txtGehalt", "2500");
    tippen("txtStundenlohn", "12");
    EXPECT_EQ(text("txtGehalt"), U("2.500,00"));
}

TEST_F(AbrechnungsfensterBezugTest, TeilentgeltUndSonstigeUeberstunden)
{
    laden();
    EXPECT_FALSE(c("txtTageTeilentgeltArbeiter")->isEnabled());
    tippen("txtTeilentgelt50Pflichtig", "8");
    EXPECT_TRUE(c("txtTageTeilentgeltArbeiter")->isEnabled());
    tippen("txtTageTeilentgeltArbeiter", "4");
    tippen("txtTeilentgelt50Pflichtig", "-1");
    EXPECT_FALSE(c("txtTageTeilentgeltArbeiter")->isEnabled());
    EXPECT_EQ(text("txtTageTeilentgeltArbeiter"), QString());
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtTeilentgelt50Pflichtig")) << "a negative partial pay cannot be left";
    tippen("txtTeilentgelt50Pflichtig", "8");
    taste(Qt::Key_Tab);

    auto* chk = c<QCheckBox>("chkSonstigeÜberstunden");
    EXPECT_TRUE(chk->isEnabled());
    tippen("txtÜbSonstige", "3");
    chk->setChecked(true);
    tippen("txtÜbSonstige", "0");
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(chk->isEnabled());
}

// A rate that holds a refused key ("12O5" holds 125) is no figure of its line: no sum of it, the
// rate is not emptied, and page 2, which proposes the special payments from the entries, is not
// entered but points at the rate. Typed again, the line computes.
TEST_F(AbrechnungsfensterBezugTest, VerweigerterSatzRechnetNichtsUndSeiteZweiZeigtAufIhn)
{
    frmAbrechnung* f = laden();
    tippen("txtNormalstunden", "10");
    taste(Qt::Key_Tab);
    tippen("txtBetragNormalstunden", "12O5");
    EXPECT_EQ(c<OrvTextBox>("txtBetragNormalstunden")->Text1()->angezeigterText(), U("12O5"));
    EXPECT_EQ(summe("lblSummeNormalstunden"), QString()) << "no sum of 10 times 125";
    m_meldungen->antworte(vb::vbOK);
    f->tabAbr->setCurrentIndex(2);
    warten();
    EXPECT_NE(f->tabAbr->currentIndex(), 2);
    EXPECT_TRUE(m_meldungen->enthaelt(U("nimmt \"12O5\" nicht an"))) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(fokusName(), U("txtBetragNormalstunden"));
    EXPECT_EQ(c<OrvTextBox>("txtBetragNormalstunden")->Text1()->angezeigterText(), U("12O5"));
    c<OrvTextBox>("txtBetragNormalstunden")->Text1()->selectAll();
    tippen("txtBetragNormalstunden", "12,5");
    EXPECT_EQ(summe("lblSummeNormalstunden"), U(" 125,00"));
}

// "A&nderer DN (ESC)" clicked or by its access key, and Esc, leave the employee whatever
// "Monatsbezug" holds once the clerk lets the typed run go: one question, the refused field named
// in front of it; on "Ja" the focus goes to the name field and the refused pay is discarded. The
// window closes with it too.
TEST_F(AbrechnungsfensterBezugTest, AndererDNVerwirftEinenVerweigertenBezug)
{
    struct Weg {
        const char* name;
        std::function<void(frmAbrechnung*)> gehen;
        bool schliesst;
    };
    const Weg wege[] = {
        {"Anderer DN geklickt", [](frmAbrechnung* f) { QTest::mouseClick(f->cmdAndererDN, Qt::LeftButton); }, false},
        {"Alt+N", [](frmAbrechnung*) { taste(Qt::Key_N, Qt::AltModifier); }, false},
        {"Esc", [](frmAbrechnung*) { taste(Qt::Key_Escape); }, false},
        {"Schliessen", [](frmAbrechnung* f) { f->close(); }, true},
    };
    for (const char* text : {"1.000.000,00", "1,952.39"}) {
        for (const Weg& w : wege) {
            SCOPED_TRACE(std::string(text) + " / " + w.name);
            frmAbrechnung* f = laden();
            tippen("txtGehalt", text);
            const QString verweigert = c<OrvTextBox>("txtGehalt")->Text1()->angezeigterText();
            ASSERT_TRUE(c<OrvTextBox>("txtGehalt")->TasteVerweigert()) << "the field refuses";
            ASSERT_EQ(fokusName(), U("txtGehalt"));
            m_meldungen->leeren();
            const QString genannt = Feldwert::Meldung(c<OrvTextBox>("txtGehalt"));
            m_meldungen->antworte(vb::vbYes);
            w.gehen(f);
            warten();
            ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
            EXPECT_TRUE(m_meldungen->texte().front().startsWith(genannt + U("\n\nDie Eingaben zur Abrechnung des Dienstnehmers 7 ")))
                << m_meldungen->texte().front().toStdString();
            m_meldungen->leeren();
            if (w.schliesst) {
                EXPECT_FALSE(f->isVisible());
            } else {
                EXPECT_EQ(fokusName(), U("txtZuname"));
                EXPECT_NE(c<OrvTextBox>("txtGehalt")->Text1()->angezeigterText(), verweigert) << "the edit is discarded";
            }
            EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
            m_f.reset();
        }
    }
}

// Inside the main window, another window brought to the front while "Monatsbezug" refuses gets the
// keyboard: "4" typed there stays there, and the pay keeps its refused text and its refusal. The
// sub-window's close box then closes the run window after the one question before a typed run.
TEST_F(AbrechnungsfensterBezugTest, EinAnderesFensterBekommtDieTastatur)
{
    for (const char* text : {"1.000.000,00", "3O0"}) {
        SCOPED_TRACE(text);
        auto haupt = std::make_unique<QMainWindow>();
        auto* bereich = new QMdiArea(haupt.get());
        haupt->setCentralWidget(bereich);
        haupt->resize(1300, 900);
        auto* anderes = new QLineEdit;
        anderes->setObjectName(QStringLiteral("txtZunameDNNr"));
        QMdiSubWindow* anderer = bereich->addSubWindow(anderes);
        anderer->setGeometry(1000, 0, 250, 80);
        haupt->show();
        QApplication::setActiveWindow(haupt.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
        frmAbrechnung* f = laden(1, 1, bereich);
        tippen("txtGehalt", text);
        const QString steht = c<OrvTextBox>("txtGehalt")->Text1()->angezeigterText();
        ASSERT_TRUE(c<OrvTextBox>("txtGehalt")->TasteVerweigert()) << "the field refuses";
        ASSERT_EQ(fokusName(), U("txtGehalt"));
        bereich->setActiveSubWindow(anderer);
        anderes->setFocus();
        warten();
        ASSERT_EQ(QApplication::focusWidget(), anderes);
        QTest::keyClicks(anderes, U("4"));
        EXPECT_EQ(anderes->text(), U("4"));
        EXPECT_EQ(c<OrvTextBox>("txtGehalt")->Text1()->angezeigterText(), steht);
        EXPECT_FALSE(Feldwert::Angenommen(c<OrvTextBox>("txtGehalt"))) << "the refusal is not confirmed";
        m_meldungen->leeren();
        // Back in the run window (the pay still refusing), a click on its close box closes it.
        auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        bereich->setActiveSubWindow(rahmen);
        c<OrvTextBox>("txtGehalt")->Text1()->setFocus();
        warten();
        // The typed run goes after its question.
        m_meldungen->antworte(vb::vbYes);
        orvtest::TitelleisteKlicken(rahmen, QStyle::SC_TitleBarCloseButton);
        warten();
        EXPECT_FALSE(rahmen->isVisible());
        EXPECT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
        m_f.reset();
        haupt.reset();
    }
}

TEST_F(AbrechnungsfensterBezugTest, TeilentgeltDerAngestellten)
{
    laden(100);
    EXPECT_TRUE(c("fraAngestellte")->isVisibleTo(m_f.get()));
    // Each amount opens its days; the days take digits only.
    tippen("txtTeilentgeltAngestelltePfl", "500");
    EXPECT_TRUE(c("txtTageTeilentgeltAngPfl")->isEnabled());
    tippen("txtTageTeilentgeltAngPfl", "1x2");
    EXPECT_EQ(c<OrvTextBox>("txtTageTeilentgeltAngPfl")->Text1()->angezeigterText(), U("1x2"));
    // The refused key stands marked; leaving takes nothing, only typing it anew does.
    taste(Qt::Key_Tab);
    EXPECT_NE(fokusName(), U("txtTageTeilentgeltAngPfl"));
    EXPECT_EQ(c<OrvTextBox>("txtTageTeilentgeltAngPfl")->Text1()->angezeigterText(), U("1x2"));
    EXPECT_TRUE(c<OrvTextBox>("txtTageTeilentgeltAngPfl")->TasteVerweigert());
    c<OrvTextBox>("txtTageTeilentgeltAngPfl")->Text1()->selectAll();
    tippen("txtTageTeilentgeltAngPfl", "12");
    EXPECT_EQ(text("txtTageTeilentgeltAngPfl"), U("12"));
    tippen("txtTeilentgeltAngestelltePfl", "1");
    taste(Qt::Key_Backspace);
    EXPECT_FALSE(c("txtTageTeilentgeltAngPfl")->isEnabled());
    tippen("txtTeilentgeltAngestellteFrei", "80");
    EXPECT_TRUE(c("txtTageTeilentgeltAngFrei")->isEnabled());
    taste(Qt::Key_Backspace);
    taste(Qt::Key_Backspace);
    EXPECT_FALSE(c("txtTageTeilentgeltAngFrei")->isEnabled());
}

TEST_F(AbrechnungsfensterBezugTest, TageDerAngestelltenZeigenHinweisOhneMarkieren)
{
    frmAbrechnung* f = laden(100);
    const struct { const char* betrag; const char* tage; } faelle[] = {
        {"txtTeilentgeltAngestelltePfl", "txtTageTeilentgeltAngPfl"},
        {"txtTeilentgeltAngestellteFrei", "txtTageTeilentgeltAngFrei"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.tage);
        tippen(fall.betrag, "500");
        c<OrvTextBox>(fall.tage)->setText(QStringLiteral("12"));
        c<OrvTextBox>(fall.tage)->Text1()->setFocus();
        warten();
        c<OrvTextBox>(fall.betrag)->Text1()->setFocus();
        warten();
        EXPECT_TRUE(c<OrvTextBox>(fall.betrag)->Text1()->hasSelectedText()) << "the amount's text is selected";
        c<OrvTextBox>(fall.tage)->Text1()->setFocus();
        warten();
        EXPECT_FALSE(c<OrvTextBox>(fall.tage)->Text1()->hasSelectedText()) << "the days' text is not";
        EXPECT_TRUE(f->Hilfebox()->toPlainText().startsWith(U("Nennen Sie die Anzahl der Tage")));
        EXPECT_EQ(f->HilfeThema(), 3);
    }
}

TEST_F(AbrechnungsfensterBezugTest, Tagesfeld)
{
    frmAbrechnung* f = laden();
    tippen("txtTage", "0");
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4)) << "the result page is closed while the days are typed";
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtTage")) << "0 cannot be left";
    tippen("txtTage", "15");
    taste(Qt::Key_Tab);
    EXPECT_NE(fokusName(), U("txtTage"));
    EXPECT_TRUE(f->tabAbr->isTabEnabled(4));
    EXPECT_EQ(f->z.Monat().SVTage, 15);
    EXPECT_EQ(f->z.Monat().Lohnsteuertage, 30) << "outside a trial run only the SV days";

    f->z.mProbeabrechnung = -1;
    tippen("txtTage", "15");
    taste(Qt::Key_Tab);
    EXPECT_EQ(f->z.Monat().Lohnsteuertage, 15);
    EXPECT_EQ(f->z.mLohnsteuertageGeladen, 15);
}

TEST_F(AbrechnungsfensterBezugTest, NurSZAbrechnenEinUndAus)
{
    frmAbrechnung* f = laden();
    tippen("txtGehalt", "2000");
    tippen("txtNormalstunden", "10");
    tippen("txtBetragNormalstunden", "12");
    tippen("txtTeilentgelt50Pflichtig", "5");
    tippen("txtMehrarbeit", "3");
    f->z.Monat().StundenMehrarbeit = 3;
    f->tabAbr->setCurrentIndex(1);
    warten();
    tippen(Arrayname(QStringLiteral("txtEinbehalte"), 0).toUtf8().constData(), "100");
    tippen("txtGewerkschaft", "12");
    f->tabAbr->setCurrentIndex(0);
    warten();

    auto* umfang = c<QCheckBox>("chkUmfang");
    umfang->click();
    warten();
    EXPECT_TRUE(umfang->isChecked());
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    EXPECT_EQ(fokusName(), U("txtUZ"));
    for (const char* n : {"txtGehalt", "txtNormalstunden", "txtMehrarbeit", "txtGewerkschaft"})
        EXPECT_EQ(text(n), QString()) << n;
    EXPECT_EQ(c<OrvTextBox>(Arrayname(QStringLiteral("txtEinbehalte"), 0))->Text(), QString());
    EXPECT_EQ(text("txtTeilentgelt50Pflichtig"), U("5,00")) << "partial pay is kept";
    EXPECT_EQ(summe("lblSummeNormalstunden"), QString());
    EXPECT_DOUBLE_EQ(f->z.Monat().StundenMehrarbeit, 0.0);
    EXPECT_FALSE(f->tabAbr->isTabEnabled(1));
    EXPECT_FALSE(f->tabAbr->isTabEnabled(3));
    EXPECT_FALSE(c("txtNormalstunden")->isEnabled());
    EXPECT_FALSE(c("txtÜb50")->isEnabled());
    EXPECT_FALSE(c("fraLohnarten")->isEnabled());
    EXPECT_FALSE(c("txtUrlaubsablöse")->isEnabled());
    EXPECT_TRUE(c("txtAkontoSZ")->isEnabled());

    // Back on page 0 the box can be cleared again.
    f->tabAbr->setCurrentIndex(0);
    warten();
    umfang->click();
    warten();
    EXPECT_FALSE(umfang->isChecked());
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_EQ(fokusName(), U("txtZuname"));
    EXPECT_FALSE(c("txtNormalstunden")->isEnabled()) << "the hour fields wait for a new load";
}

// "nur SZ abrechnen" would close the pay-type panel over a pay type "5O" its field does not take:
// the click is undone, one box names the field, and the panel stays open with "5O" in it. Mended,
// the box is ticked; unticked, the employee stays loaded with what was typed for the special
// payments, and no question was needed.
TEST_F(AbrechnungsfensterBezugTest, NurSZAbrechnenFragtDieFelderDieEsSchliesst)
{
    frmAbrechnung* f = laden();
    tippen("txtLohnart", "5O");
    auto* lohnart = c<OrvTextBox>("txtLohnart");
    ASSERT_TRUE(lohnart->TasteVerweigert());
    m_meldungen->leeren();
    auto* umfang = c<QCheckBox>("chkUmfang");
    umfang->click();
    warten();
    EXPECT_FALSE(umfang->isChecked()) << "the click is undone";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U(" nimmt \"5O\" nicht an: "))) << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_TRUE(c("fraLohnarten")->isEnabled());
    EXPECT_TRUE(f->tabAbr->isTabEnabled(1));
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_EQ(lohnart->Text1()->angezeigterText(), U("5O"));
    EXPECT_TRUE(lohnart->TasteVerweigert());
    EXPECT_EQ(fokusName(), U("txtLohnart"));

    lohnart->Text1()->selectAll();
    QTest::keyClick(lohnart->Text1(), Qt::Key_Delete);
    warten();
    umfang->click();
    warten();
    ASSERT_TRUE(umfang->isChecked());
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    tippen("txtUZ", "1500");
    f->tabAbr->setCurrentIndex(0);
    warten();
    umfang->click();
    warten();
    EXPECT_FALSE(umfang->isChecked());
    EXPECT_EQ(f->z.mDNNummer, 7) << "the employee stays loaded";
    EXPECT_TRUE(c<OrvTextBox>("txtUZ")->Text1()->angezeigterText().startsWith(U("1"))) << c<OrvTextBox>("txtUZ")->Text1()->angezeigterText().toStdString();
    EXPECT_EQ(fokusName(), U("txtZuname"));
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

// "nur SZ abrechnen" brings the special-payment page, whose check names a refused amount there
// ("Prämie f.Diensterfind." above its ceiling) in one box: the focus stays in the named field, not
// in the holiday bonus the page proposes, its text not selected, so the next key goes at its end.
TEST_F(AbrechnungsfensterBezugTest, NurSZAbrechnenLaesstDenFokusImGenanntenFeld)
{
    frmAbrechnung* f = laden();
    f->tabAbr->setCurrentIndex(2);
    warten();
    tippen("txtDiensterfindung", "1000000");
    auto* erfindung = c<OrvTextBox>("txtDiensterfindung");
    ASSERT_TRUE(erfindung->TasteVerweigert());
    f->tabAbr->setCurrentIndex(0);
    warten();
    m_meldungen->leeren();
    c<QCheckBox>("chkUmfang")->click();
    warten();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U("Prämie f.Diensterfind."))) << m_meldungen->meldungen()[0].text.toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    ASSERT_EQ(fokusName(), U("txtDiensterfindung"));
    EXPECT_FALSE(erfindung->Text1()->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    warten();
    EXPECT_EQ(erfindung->Text1()->angezeigterText(), U("10000005"));
    EXPECT_TRUE(erfindung->TasteVerweigert());
    EXPECT_TRUE(m_meldungen->texte().isEmpty()) << m_meldungen->texte().join(u'|').toStdString();
}

// ---- Pay-type lines ------------------------------------------------------------------------

TEST_F(AbrechnungsfensterBezugTest, LohnartNummerUndBezeichnung)
{
    laden();
    tippen("txtLohnart", "7");
    EXPECT_EQ(text("txtBezeichnung"), U("Taggeld"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(text("txtLohnart"), U("07"));
    EXPECT_EQ(fokusName(), U("txtMenge"));
    EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(1, 0), U("07")) << "the row head is written with the quantity's focus";
    EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(1, 1), U("Taggeld"));

    // A number without a name, and a pasted number from 60 on, cannot be left.
    for (const char* nr : {"8", "60", "73", "99"}) {
        SCOPED_TRACE(nr);
        auto* feld = c<OrvTextBox>("txtLohnart");
        feld->Text1()->setFocus();
        warten();
        feld->setText(U(nr));
        taste(Qt::Key_Tab);
        EXPECT_EQ(fokusName(), U("txtLohnart"));
    }
    c<OrvTextBox>("txtLohnart")->setText(QString());
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtMenge")) << "an empty number can be left";
}

// Enter and Down in the pay-type number move the line on by the number typed: a number without a
// name ("8") is first judged by the field's check, as leaving would, before the key reads it. It
// keeps the focus once, refused and marked, and the key moves nothing; a Tab then goes on.
TEST_F(AbrechnungsfensterBezugTest, EnterUndRunterPruefenDieLohnartVorDemSchritt)
{
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Down}) {
        SCOPED_TRACE(k == Qt::Key_Return ? "Enter" : "Runter");
        laden();
        tippen("txtLohnart", "8");
        taste(k);
        EXPECT_EQ(fokusName(), U("txtLohnart"));
        auto* lohnart = c<OrvTextBox>("txtLohnart");
        EXPECT_EQ(lohnart->Text1()->angezeigterText(), U("8"));
        EXPECT_FALSE(Feldwert::Angenommen(lohnart));
        EXPECT_TRUE(OrvTextBox::Markiert(lohnart));
        taste(Qt::Key_Tab);
        EXPECT_NE(fokusName(), U("txtLohnart")) << "held once";
        EXPECT_EQ(lohnart->Text1()->angezeigterText(), U("8"));
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
        m_f.reset();
    }
}

TEST_F(AbrechnungsfensterBezugTest, LohnartAusDerListe)
{
    frmAbrechnung* f = laden();
    // The list was filled when the name field had the focus: the catalogue's pay types 1 to 59.
    auto* liste = c<vb::FlexGrid>("fgrLohnart");
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->isVisibleTo(f));
    QStringList nummern;
    for (int r = 1; r < liste->Rows(); ++r)
        nummern << liste->TextMatrix(r, 0);
    EXPECT_TRUE(nummern.contains(U("07")));
    EXPECT_FALSE(nummern.contains(U("08"))) << "no name, no line";
    EXPECT_FALSE(nummern.contains(U("60")));

    // Shown (F5 in the number field), a row picked by a double click.
    tippen("txtLohnart", "");
    liste->setVisible(true);
    liste->setRow(int(nummern.indexOf(U("07"))) + 1);
    emit liste->DblClick();
    warten();
    EXPECT_EQ(text("txtLohnart"), U("07"));
    EXPECT_EQ(text("txtBezeichnung"), U("Taggeld"));
    EXPECT_FALSE(liste->isVisibleTo(f));
    EXPECT_EQ(fokusName(), U("txtMenge"));
}

struct Kilometerfall {
    const char* name;
    const char* nr;
    const char* satz;
    const char* summe;
};
void PrintTo(const Kilometerfall& f, std::ostream* os) { *os << f.name; }

class KilometerEingabeTest : public AbrechnungsfensterBezugTest, public ::testing::WithParamInterface<Kilometerfall> {};

TEST_P(KilometerEingabeTest, HundertKilometerGetippt)
{
    const Kilometerfall& k = GetParam();
    laden();
    tippen("txtLohnart", k.nr);
    tippen("txtMenge", "100");
    tippen("txtEPreis", k.satz);
    EXPECT_EQ(c<OrvTextBox>("txtSumme")->txtText(), U(k.summe));
    EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(1, 3), U(k.satz)) << "the rate column keeps the typed rate";
    EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(1, 4), U(k.summe));
    EXPECT_EQ(m_f->fgrLohnarten->TextMatrix(10, 4), U(k.summe).trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    Abrechnungsfenster, KilometerEingabeTest,
    ::testing::Values(Kilometerfall{"K_034", "5", "0,34", " 34,00"}, Kilometerfall{"K_035", "5", "0,35", " 35,60"},
                      Kilometerfall{"K_036", "5", "0,36", " 36,00"}, Kilometerfall{"K_037", "5", "0,37", " 37,60"},
                      Kilometerfall{"k_034", "6", "0,34", " 34,00"}, Kilometerfall{"k_035", "6", "0,35", " 35,60"},
                      Kilometerfall{"k_036", "6", "0,36", " 36,00"}, Kilometerfall{"k_037", "6", "0,37", " 37,60"},
                      Kilometerfall{"Andere_034", "7", "0,34", " 34,00"}, Kilometerfall{"Andere_035", "7", "0,35", " 35,00"},
                      Kilometerfall{"Andere_036", "7", "0,36", " 36,00"}, Kilometerfall{"Andere_037", "7", "0,37", " 37,00"}),
    [](const ::testing::TestParamInfo<Kilometerfall>& i) { return std::string(i.param.name); });

TEST_F(AbrechnungsfensterBezugTest, LohnartenzeilenSpeichernUndWaehlen)
{
    frmAbrechnung* f = laden();
    const char* koepfe[] = {"Nr.", "Bezeichnung", "Menge", "E-Preis", "Summe"};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(f->fgrLohnarten->TextMatrix(0, s), U(koepfe[s]));
    // Line 1: typed through to the focus stop, which stores it and loads row 2.
    tippen("txtLohnart", "7");
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("3"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtEPreis"));
    QTest::keyClicks(QApplication::focusWidget(), U("26,40"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtLohnart")) << "the next row's number";
    EXPECT_EQ(f->fgrLohnarten->Row(), 2);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 4), U(" 79,20"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 4), U("79,20"));
    EXPECT_EQ(text("txtLohnart"), QString());

    // Clearing the quantity closes the rate and lowers the total.
    f->fgrLohnarten->setRow(1);
    emit f->fgrLohnarten->Click();
    warten();
    EXPECT_EQ(fokusName(), U("txtMenge"));
    EXPECT_EQ(text("txtEPreis"), U("26,40"));
    c<OrvTextBox>("txtMenge")->Text1()->selectAll();
    taste(Qt::Key_Delete);
    EXPECT_FALSE(c("txtEPreis")->isEnabled());
    EXPECT_EQ(c<OrvTextBox>("txtSumme")->txtText(), U(" "));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 4), U(" "));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 4), QString());

    // A click on the total row lands on row 9; storing from row 9 stays there.
    f->fgrLohnarten->setRow(10);
    emit f->fgrLohnarten->Click();
    warten();
    EXPECT_EQ(f->fgrLohnarten->Row(), 9);
    EXPECT_EQ(fokusName(), U("txtLohnart"));
    QTest::keyClicks(QApplication::focusWidget(), U("5"));
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("100"));
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("0,35"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(f->fgrLohnarten->Row(), 9);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(9, 0), U("05"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(9, 4), U(" 35,60"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 1), U("G E S A M T:"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 4), U("35,60"));
    EXPECT_EQ(fokusName(), U("txtMenge")) << "row 9 loaded again, with its number";
}

// A line whose price its field does not take ("26,4O") is not carried over at the focus stop: the
// box names the field, the panel keeps the text with the focus in it, and no next row is begun.
TEST_F(AbrechnungsfensterBezugTest, LohnartenzeileMitVerweigertemPreisWirdNichtUebertragen)
{
    frmAbrechnung* f = laden();
    tippen("txtLohnart", "7");
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("3"));
    taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), U("txtEPreis"));
    QTest::keyClicks(QApplication::focusWidget(), U("26,4O"));
    ASSERT_TRUE(c<OrvTextBox>("txtEPreis")->TasteVerweigert());
    m_meldungen->leeren();
    taste(Qt::Key_Tab);

    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(U(" nimmt \"26,4O\" nicht an: "))) << m_meldungen->meldungen()[0].text.toStdString();
    EXPECT_EQ(fokusName(), U("txtEPreis"));
    EXPECT_EQ(c<OrvTextBox>("txtEPreis")->Text1()->angezeigterText(), U("26,4O"));
    // The panel did not move on: the line is still row 1's, the next row is not begun, and the
    // row and total hold what the price last taken ("26,4") gave.
    EXPECT_EQ(f->fgrLohnarten->Row(), 1);
    EXPECT_EQ(text("txtLohnart"), U("07"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(2, 0), QString());
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(10, 4), U("79,20"));
    m_meldungen->leeren();
}

// ---- Deductions --------------------------------------------------------------------------

TEST_F(AbrechnungsfensterBezugTest, ExekutionWarnungEinmal)
{
    frmAbrechnung* f = laden();
    f->z.mExekution = 2;   // automatic, for other than maintenance claims
    const QString exekution = Arrayname(QStringLiteral("txtEinbehalte"), 1);
    c<OrvTextBox>(exekution)->setText(U("150"));   // as the load fills it
    f->tabAbr->setCurrentIndex(1);
    warten();
    m_meldungen->leeren();
    c<OrvTextBox>(exekution)->Text1()->setFocus();
    warten();
    c<OrvTextBox>(exekution)->Text1()->selectAll();
    QTest::keyClicks(c<OrvTextBox>(exekution)->Text1(), U("9"));
    warten();
    EXPECT_TRUE(f->Hilfebox()->toPlainText().startsWith(U("Der Exekutionsbetrag wird automatisch ermittelt.")))
        << "the automatic garnishment's hint, whatever its kind";
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.startsWith(U("Ändern Sie den Betrag nicht ab!")));
    EXPECT_EQ(c<OrvTextBox>(exekution)->Text(), U("150,00"));
    // A second change stays, without a warning.
    c<OrvTextBox>(exekution)->Text1()->selectAll();
    QTest::keyClicks(c<OrvTextBox>(exekution)->Text1(), U("1"));
    warten();
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_NE(c<OrvTextBox>(exekution)->Text(), U("150,00"));
    m_meldungen->leeren();

    // Without the automatic garnishment the field is typed like the advance.
    f->w.mExekutionGewarnt = 0;
    f->z.mExekution = 0;
    tippen(exekution.toUtf8().constData(), "80");
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(c<OrvTextBox>(exekution)->Text(), U("80,00"));
}

TEST_F(AbrechnungsfensterBezugTest, UnbezahlterUrlaubHoechstgrenzeUndHinweis)
{
    frmAbrechnung* f = laden();
    gHoechstbeitragsgrundlageTag = 131;
    f->tabAbr->setCurrentIndex(1);
    warten();
    m_meldungen->leeren();
    tippen("txtUnbezahlterUrlaub", "3930,01");
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtUnbezahlterUrlaub"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << "refused without a message";
    tippen("txtUnbezahlterUrlaub", "3930");
    taste(Qt::Key_Tab);
    EXPECT_NE(fokusName(), U("txtUnbezahlterUrlaub"));
    EXPECT_TRUE(m_meldungen->enthaelt(U("Bitte achten Sie darauf, dass die SV-Bemessung")));
    m_meldungen->leeren();

    // With 0 SV days any amount is refused; an empty field may be left.
    f->z.Monat().SVTage = 0;
    tippen("txtUnbezahlterUrlaub", "1");
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtUnbezahlterUrlaub"));
    c<OrvTextBox>("txtUnbezahlterUrlaub")->setText(QString());
    taste(Qt::Key_Tab);
    EXPECT_NE(fokusName(), U("txtUnbezahlterUrlaub"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(AbrechnungsfensterBezugTest, SVEinerNachzahlung)
{
    frmAbrechnung* f = laden();
    f->tabAbr->setCurrentIndex(1);
    warten();
    c<OrvTextBox>("txtNachzahlungenVergleichssummen")->setText(U("1000"));
    c(Arrayname(QStringLiteral("lbl"), 18))->setVisible(true);   // the back-pay hint shown
    const QString sv0 = Arrayname(QStringLiteral("txtSVEinbehalten"), 0);
    m_meldungen->leeren();
    tippen(sv0.toUtf8().constData(), "250");
    taste(Qt::Key_Tab);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    EXPECT_EQ(c<OrvTextBox>(sv0)->Text(), U("250,00"));
    tippen(sv0.toUtf8().constData(), "250,01");
    taste(Qt::Key_Tab);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Die eingegebene SV ist zu hoch!"));
    EXPECT_EQ(c<OrvTextBox>(sv0)->Text(), QString());
    EXPECT_EQ(fokusName(), sv0);
    m_meldungen->leeren();

    // Leaving element 1 on page "S&Z" checks element 0 and brings it back to the front.
    const QString sv1 = Arrayname(QStringLiteral("txtSVEinbehalten"), 1);
    f->tabAbr->setCurrentIndex(2);
    warten();
    c<OrvTextBox>(sv0)->setText(U("300"));
    c(sv1)->setVisible(true);
    c(sv1)->setEnabled(true);
    c("fraNormaleSZ")->setEnabled(true);
    m_meldungen->leeren();
    tippen(sv1.toUtf8().constData(), "10");
    c<OrvTextBox>("txtUZ")->Text1()->setFocus();
    warten();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(c<OrvTextBox>(sv0)->Text(), QString());
    EXPECT_EQ(f->tabAbr->currentIndex(), 1);
    EXPECT_EQ(fokusName(), sv0);
    m_meldungen->leeren();
}

// ---- A typed run up to the result page ------------------------------------------------------

TEST_F(AbrechnungsfensterBezugTest, UeberstundentextErstMitDerBerechnung)
{
    // A result page refused by its first check leaves the typed message alone; the page that
    // computes writes the overtime summary into it.
    frmAbrechnung* f = laden();
    tippen("txtÜb50", "10");
    tippen("txtTeilentgelt50Pflichtig", "10");
    tippen("txtBetragTeilentgelt50Pflichtig", "5");
    c<OrvTextBox>("txtMitteilungenÜbStdMehrarbeit")->setText(U("eigener Text"));
    f->tabAbr->setCurrentIndex(4);
    warten();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Sie haben die Tage Teilentgelt nicht angegeben!")));
    m_meldungen->leeren();
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_EQ(text("txtMitteilungenÜbStdMehrarbeit"), U("eigener Text"));

    tippen("txtTageTeilentgeltArbeiter", "2");
    f->tabAbr->setCurrentIndex(4);
    warten();
    EXPECT_EQ(text("txtMitteilungenÜbStdMehrarbeit"), U("Überstunden: 10,00 / 50%"));
    m_meldungen->leeren();
}

TEST_F(AbrechnungsfensterBezugTest, StundenUndLohnartBisZurErgebnisseite)
{
    frmAbrechnung* f = laden();
    f->z.Monat().Beschaeftigungsart = 1;
    ordner.lohnarten[7] = {1, true, true, true, true, true, false};
    tippen("txtNormalstunden", "160");
    tippen("txtBetragNormalstunden", "12,50");
    tippen("txtÜb50", "10");
    tippen("txtMehrarbeit", "5");
    tippen("txtLohnart", "7");
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("3"));
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), U("26,40"));
    taste(Qt::Key_Tab);
    EXPECT_EQ(summe("lblSummeNormalstunden"), U(" 2.000,00"));

    m_meldungen->leeren();
    f->tabAbr->setCurrentIndex(4);
    warten();
    EXPECT_EQ(f->z.lblSummeNormalstunden, U(" 2.000,00"));
    EXPECT_EQ(f->z.fgrLohnarten[1].Betrag, U(" 79,20"));
    EXPECT_EQ(f->z.txtMitteilungenUebStdMehrarbeit, U("Überstunden: 10,00 / 50%, Mehrarbeit: 5,00"));
    EXPECT_EQ(text("txtMitteilungenÜbStdMehrarbeit"), U("Überstunden: 10,00 / 50%, Mehrarbeit: 5,00"));
    // The calculation took the hours and the line over: the gross of running pay holds both.
    EXPECT_DOUBLE_EQ(f->z.Monat().BruttoLfd, 2000.00 + 79.20) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

// A key refused at the end of a count or rate changes no text, yet the sum of what stood before it
// ("17" of "17O") is no figure of the line: it goes at once, and comes back when the field is mended.
TEST_F(AbrechnungsfensterBezugTest, VerweigerteTasteAmEndeLeertDieSumme)
{
    laden();
    const struct {
        const char* name;
        const char* feld;
        const char* getippt;
    } faelle[] = {
        {"Satz", "txtBetragNormalstunden", "17O"},
        {"Anzahl", "txtNormalstunden", "15O"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tippen("txtNormalstunden", "15");
        taste(Qt::Key_Tab);
        tippen("txtBetragNormalstunden", "17");
        ASSERT_EQ(summe("lblSummeNormalstunden"), U(" 255,00"));
        tippen(fall.feld, fall.getippt);
        EXPECT_EQ(summe("lblSummeNormalstunden"), QString()) << "no sum of what stood before the refused key";
        auto* feld = c<OrvTextBox>(fall.feld);
        feld->Text1()->selectAll();
        QTest::keyClicks(feld->Text1(), U(fall.getippt).chopped(1));
        warten();
        EXPECT_EQ(summe("lblSummeNormalstunden"), U(" 255,00"));
    }
}

} // namespace
