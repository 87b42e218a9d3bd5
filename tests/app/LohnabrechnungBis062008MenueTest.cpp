// "&Laufend" → "&Lohnabrechnungen" (F3) by the period: up to June 2008 the run window of the old
// period (frmAbrechnung_Bis_06_2008, the run window with the rule set Bis062008), from July 2008 the
// run window of the later periods; the month entry greyed while it is open. Then, from the main
// window of 1024 x 720 set to 05/2007, a user's month: the surname typed, the employee loaded, the
// hours typed, "&Abrechnung" computed with the slip in the preview, and F5 in the name field
// switching the trial run. With ORV_BILDSCHIRMFOTO set, the main window is saved with the result
// page at that path.
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/Fenster/frmAbrechnung_Bis_06_2008.h"
#include "payroll/Lohnlaufregeln.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class LohnabrechnungBis062008MenueTest : public orvtest::HauptfensterTest {
protected:
    // The payroll period and the law values of its year, as the month dialog leaves them.
    static void periode(int jahr, int monat)
    {
        gAbrechnungsjahr = int16_t(jahr);
        gAbrechnungsmonat = int16_t(monat);
        basExekution::ExekutionswerteLaden();
        basKrankenkassen::SVWerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        Hauptmenue::ZustandAnwenden(Hauptmenue::HauptfensterZustand());
    }
    QAction* eintrag(int index) const
    {
        return frmInhalt::instanz()->findChild<QAction*>(QStringLiteral("mnuLaufend(%1)").arg(index));
    }
    static void warten()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }

    // The main window at 05/2007 and Strasser's month up to the slip in the preview of the
    // result page; `h` and `f` receive the main window and the run window.
    void mai2007BisZurVorschau(frmInhalt*& h, frmAbrechnung_Bis_06_2008*& f)
    {
        h = hauptfensterOeffnen();
        basStart::HauptfensterAnpassen();
        h->resize(1024, 720);
        gDruckername = druck::Druckgeraete::PdfGeraet();
        gMaxDNNummer = 9899;
        {
            // Strasser, a worker paid by the hour (a copy of sample 9901), employed since 2000.
            Datenbank db(gVerbindungOrdnerDB);
            std::optional<StammdatenZeile> s = orvtest::Musterzeile(db, 9901);
            ASSERT_TRUE(s.has_value());
            s->DNNummer = 7;
            s->Zuname = U("Strasser");
            s->Vorname = U("Eva");
            s->Eintrittsdatum = QDate(2000, 1, 1);
            s->Unterbrechungen = QStringLiteral("1+%1+0+++#").arg(basSubAllg::DatumAlsZahl(QDate(2000, 1, 1)));
            ASSERT_GT(StammdatenZeilen::Einfuegen(db, *s), 0);
            basStammdaten::StammdatenEinlesen(db);
        }
        periode(2007, 5);
        QApplication::setActiveWindow(h);
        eintrag(Hauptmenue::Laufend::Lohnabrechnungen)->trigger();
        warten();
        f = qobject_cast<frmAbrechnung_Bis_06_2008*>(Fensterverwaltung::Geladen(QStringLiteral("frmAbrechnung_Bis_06_2008")));
        ASSERT_NE(f, nullptr) << meldungen().toStdString();
        f->findChild<Drucker*>(QStringLiteral("dru"))->setPdfDatei(aussen(QStringLiteral("Zettel.pdf")));
        warten();

        // The surname and Enter load the month.
        f->txtZuname->setFocus();
        warten();
        QTest::keyClicks(f->txtZuname->Text1(), U("Stra"));
        warten();
        taste(Qt::Key_Return);
        ASSERT_EQ(f->z.mDNNummer, 7) << meldungen().toStdString();
        EXPECT_EQ(f->z.mRegeln, Lohnlaufregeln::Bis062008);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

        // 160 hours at 15,00.
        auto* stunden = f->findChild<OrvTextBox*>(QStringLiteral("txtNormalstunden"));
        ASSERT_TRUE(stunden->isEnabled());
        QTest::mouseClick(stunden->Text1(), Qt::LeftButton);
        warten();
        stunden->Text1()->selectAll();
        QTest::keyClicks(stunden->Text1(), U("160"));
        taste(Qt::Key_Tab);
        f->findChild<OrvTextBox*>(QStringLiteral("txtBetragNormalstunden"))->Text1()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), U("15"));
        taste(Qt::Key_Tab);

        // "&Abrechnung": the month computed and the slip in the preview.
        auto* reiter = f->tabAbr->findChild<QTabBar*>();
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(4).center());
        warten();
        ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
        EXPECT_DOUBLE_EQ(f->z.Monat().BruttoLfd, 2400);
        const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblNetto"))->text(), U("N e t t o: ") + netto);
        auto* dru = f->findChild<Drucker*>(QStringLiteral("dru"));
        EXPECT_TRUE(dru->isVisible());
        ASSERT_FALSE(dru->Auftrag().seiten.empty());
        EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Strasser")), nullptr);
        EXPECT_TRUE(f->cmdDrucken->isVisible());
        EXPECT_TRUE(f->cmdDrucken->isEnabled());
        EXPECT_TRUE(f->cmdSpeichern->isEnabled());
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    }
};

TEST_F(LohnabrechnungBis062008MenueTest, DasFensterDerPeriode)
{
    hauptfensterOeffnen();
    const QString alt = QStringLiteral("frmAbrechnung_Bis_06_2008");
    const QString neu = QStringLiteral("frmAbrechnung");
    const struct { int jahr, monat; const char* fenster; const char* monatstext; } faelle[] = {
        {2008, 6, "frmAbrechnung_Bis_06_2008", "6/2008"},
        {2008, 7, "frmAbrechnung", "7/2008"},
        {2007, 3, "frmAbrechnung_Bis_06_2008", "3/2007"},
        {2002, 12, "frmAbrechnung_Bis_06_2008", "12/2002"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.monatstext);
        periode(f.jahr, f.monat);
        ASSERT_NE(eintrag(Hauptmenue::Laufend::Lohnabrechnungen), nullptr);
        ASSERT_TRUE(eintrag(Hauptmenue::Laufend::Lohnabrechnungen)->isEnabled()) << "the entry is no longer greyed";
        eintrag(Hauptmenue::Laufend::Lohnabrechnungen)->trigger();
        warten();
        const QString name = U(f.fenster);
        auto* w = qobject_cast<frmAbrechnung*>(Fensterverwaltung::Geladen(name));
        ASSERT_NE(w, nullptr) << meldungen().toStdString();
        EXPECT_EQ(Fensterverwaltung::Geladen(name == alt ? neu : alt), nullptr);
        EXPECT_EQ(qobject_cast<frmAbrechnung_Bis_06_2008*>(w) != nullptr, name == alt);
        EXPECT_EQ(w->z.mRegeln, name == alt ? Lohnlaufregeln::Bis062008 : Lohnlaufregeln::Ab072008);
        EXPECT_EQ(w->lblMonat->text(), U(f.monatstext));
        EXPECT_EQ(gAbrechnungOffen, -1);
        EXPECT_FALSE(eintrag(Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb)->isEnabled());
        // One instance: the entry again shows the open window.
        eintrag(Hauptmenue::Laufend::Lohnabrechnungen)->trigger();
        warten();
        EXPECT_EQ(Fensterverwaltung::Geladen(name), w);
        Fensterverwaltung::Entladen(name);
        warten();
        EXPECT_EQ(Fensterverwaltung::Geladen(name), nullptr);
        EXPECT_EQ(gAbrechnungOffen, 0);
        EXPECT_TRUE(eintrag(Hauptmenue::Laufend::AbrechnungsmonatJahrBetrieb)->isEnabled());
    }
    // A Schilling year opens neither window, from the menu or from the toolbar.
    periode(2001, 5);
    m_meldungen->leeren();
    Hauptmenue::MenueGewaehlt(Hauptmenue::kLaufend, Hauptmenue::Laufend::Lohnabrechnungen);
    Hauptmenue::SchaltflaecheGeklickt(7);
    EXPECT_EQ(Fensterverwaltung::Geladen(alt), nullptr);
    EXPECT_EQ(m_meldungen->meldungen().size(), 2u);
    for (const auto& m : m_meldungen->meldungen())
        EXPECT_EQ(m.text, U("Abrechnungen für das Jahr 2001 (Schilling!) können Sie leider nicht mehr durchführen."));
}

TEST_F(LohnabrechnungBis062008MenueTest, Mai2007VomNamenBisZurVorschau)
{
    frmInhalt* h = nullptr;
    frmAbrechnung_Bis_06_2008* f = nullptr;
    mai2007BisZurVorschau(h, f);
    if (HasFatalFailure())
        return;
    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty())
        h->grab().save(QString::fromLocal8Bit(foto));

    // Escape gives up the employee after the question about his unsaved entries; F5 in the name
    // field switches the trial run on and off.
    m_meldungen->antworte(vb::vbYes);
    taste(Qt::Key_Escape);
    ASSERT_TRUE(f->txtZuname->Text1()->hasFocus());
    EXPECT_EQ(f->z.mDNNummer, 0);
    taste(Qt::Key_F5);
    EXPECT_EQ(f->z.mProbeabrechnung, -1);
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken, nicht speichern"));
    taste(Qt::Key_F5);
    EXPECT_EQ(f->z.mProbeabrechnung, 0);
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken und Speichern"));
    ASSERT_EQ(m_meldungen->meldungen().size(), 3u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Die Eingaben zur Abrechnung des Dienstnehmers 7 Strasser Eva sind noch nicht gespeichert. Wollen Sie sie "
                "verwerfen und einen anderen Dienstnehmer wählen?"));
    EXPECT_EQ(m_meldungen->meldungen()[2].text, U("Tage nicht mehr abänderbar, Abrechnung kann gespeichert werden."));
}

// "&Speichern" on the result page stores the month by the store of the old period: the payroll
// account row and the stored slip of 05/2007, the month marked settled, the window back at the
// name field.
TEST_F(LohnabrechnungBis062008MenueTest, Mai2007Gespeichert)
{
    frmInhalt* h = nullptr;
    frmAbrechnung_Bis_06_2008* f = nullptr;
    mai2007BisZurVorschau(h, f);
    if (HasFatalFailure())
        return;
    m_meldungen->leeren();
    f->cmdSpeichern->click();
    warten();
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE DNNummer = 7 AND Jahr = 2007 AND Monat = 5")).toInt(), 1)
        << meldungen().toStdString();
    EXPECT_DOUBLE_EQ(db.wert(QStringLiteral("SELECT BruttoLfd FROM Lohnkonten WHERE DNNummer = 7 AND Jahr = 2007 AND Monat = 5"))
                         .toDouble(),
                     2400);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Abrechnungen")).toInt(), 1);
    EXPECT_EQ(f->z.mAbgerechnet[7], 1);
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
}

} // namespace
