// "&Sonstiges" → "Kranken&scheine" from the main window of 1024 x 720, as a user goes, in the
// payroll year 2005: an employee chosen, K ticked for him and Z for a child, "&Probe-/Einzeldruck"
// to the program's PDF device (the PDF reads back the employer text and the issue date), recorded,
// both lines under "Erhalten im aktuellen Quartal:", the fee on "Sonstiges". With
// ORV_BILDSCHIRMFOTO set, the main window is saved as pictures (one per tab) beside that path.
#include "Hauptfenstertest.h"
#include "../print/Druckertest.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Grundlagen/basKontext.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"
#include "socialinsurance/Fenster/frmKrankenscheine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class KrankenscheineMenueTest : public orvtest::HauptfensterTest {
protected:
    // The main window of 1024 x 720 in the payroll year 2005 with employee 12 Huber, the window
    // opened by its menu entry.
    frmKrankenscheine* oeffnen(frmInhalt*& h)
    {
        h = hauptfensterOeffnen();
        basStart::HauptfensterAnpassen();
        h->resize(1024, 720);
        {
            Datenbank db(gVerbindungOrdnerDB);
            StammdatenZeile z = StammdatenZeilen::NeueZeile(12);
            z.Betrieb = 1;
            z.Beschaeftigungsart = 1;
            z.Zuname = U("Huber");
            z.Vorname = U("Karl");
            z.Versicherungsnummer = U("1234150360");
            z.Eintrittsdatum = QDate(2000, 1, 1);
            StammdatenZeilen::Einfuegen(db, z);
            basStammdaten::StammdatenEinlesen(db);
        }
        // The payroll year of the sick notes; the menu shows the entry up to 2005.
        gAbrechnungsjahr = 2005;
        basKrankenkassen::gSVWerte = basKrankenkassen::SVWerteFuerJahr(2005);
        gKrankenkassenSpalte[3] = QStringLiteral("1#Tischlerei Berger, 4020 Linz#0#1#######");
        gMaxDNNummer = 9899;
        Hauptmenue::ZustandAnwenden(Hauptmenue::HauptfensterZustand());
        QAction* eintrag = h->findChild<QAction*>(QStringLiteral("mnuBemessungen(%1)").arg(Hauptmenue::Sonstiges::Krankenscheine));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_EQ(eintrag->text(), U("Kranken&scheine"));
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        auto* f = qobject_cast<frmKrankenscheine*>(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenscheine")));
        QApplication::setActiveWindow(h);
        QApplication::processEvents();
        return f;
    }
    static void tippen(OrvTextBox* t, const QString& text)
    {
        t->Text1()->setFocus();
        t->Text1()->selectAll();
        QTest::keyClick(t->Text1(), Qt::Key_Delete);
        QTest::keyClicks(t->Text1(), text);
    }
};

TEST_F(KrankenscheineMenueTest, VomMenueBisZurGebuehr)
{
    frmInhalt* h = nullptr;
    frmKrankenscheine* f = oeffnen(h);
    ASSERT_NE(f, nullptr);

    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabKrankenscheine"));
    auto feld = [f](const char* n) { return f->findChild<OrvTextBox*>(U(n)); };
    tippen(feld("txtZuname"), U("Huber"));
    ASSERT_EQ(f->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"))->Rows(), 2);
    QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Return);
    ASSERT_EQ(tab->currentIndex(), frmKrankenscheine::kAusgabe);
    tippen(feld("txtFür2"), U("Huber Paul"));
    tippen(feld("txtVersNr2"), U("5678010199"));
    f->findChild<QCheckBox*>(QStringLiteral("chkK0"))->click();
    f->findChild<QCheckBox*>(QStringLiteral("chkZ2"))->click();

    // The trial print to the PDF device.
    auto* drucker = f->findChild<QComboBox*>(QStringLiteral("comDrucker"));
    const int pdf = drucker->findText(druck::Druckgeraete::PdfGeraet());
    ASSERT_GE(pdf, 0);
    drucker->setCurrentIndex(pdf);
    const QString datei = pfad(U("Krankenschein.pdf"));
    f->Druckersteuerung()->setPdfDatei(datei);
    auto* probe = f->findChild<QPushButton*>(QStringLiteral("cmdProbedruck"));
    ASSERT_TRUE(probe->isEnabled());
    probe->click();
    QApplication::processEvents();
    EXPECT_TRUE(probe->isEnabled()) << "enabled again after the job";
    const QString text = orvtest::PdfText(datei);
    EXPECT_TRUE(text.contains(U("Tischlerei Berger, 4020 Linz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U("15.03.2010"))) << text.toStdString();
    EXPECT_EQ(f->Vorgaben().value(0), druck::Druckgeraete::PdfGeraet());

    if (const QByteArray foto = qgetenv("ORV_BILDSCHIRMFOTO"); !foto.isEmpty()) {
        for (int r = 1; r <= 4; ++r) {
            tab->setCurrentIndex(r == 1 ? 1 : r);
            QApplication::processEvents();
            h->grab().save(QString::fromLocal8Bit(foto).replace(U(".png"), QStringLiteral("_%1.png").arg(r)));
        }
        tab->setCurrentIndex(frmKrankenscheine::kAusgabe);
        QApplication::processEvents();
    }

    f->findChild<QPushButton*>(QStringLiteral("cmdVormerken"))->click();
    EXPECT_EQ(tab->currentIndex(), frmKrankenscheine::kDienstnehmer);
    tippen(feld("txtZuname"), U("Huber"));
    QTest::keyClick(feld("txtZuname")->Text1(), Qt::Key_Return);
    auto* bisher = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrBisher"));
    ASSERT_EQ(bisher->Rows(), 3);
    EXPECT_EQ(bisher->TextMatrix(1, 0), U("Huber Karl"));
    EXPECT_EQ(bisher->TextMatrix(1, 4), U("K"));
    EXPECT_EQ(bisher->TextMatrix(2, 0), U("Huber Paul"));
    EXPECT_EQ(bisher->TextMatrix(2, 1), U("Z"));

    tab->setCurrentIndex(frmKrankenscheine::kSonstiges);
    QApplication::processEvents();
    auto* uebersicht = f->findChild<vb::FlexGrid*>(U("fgrMonatsübersicht"));
    // The notes were issued for the payroll month the window proposed: one fee-liable K.
    EXPECT_EQ(uebersicht->TextMatrix(gAbrechnungsmonat, 1), U("3,63"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(U("|")).toStdString();
}

// Notes ticked and not noted go with the window only after its question, by the close box of its
// frame as by the program's end: "Nein" keeps the program, the window and the ticks with the first
// in focus; "Ja" closes.
enum class Schliessweg { Rahmen, Programmende };
struct Schliessfall {
    const char* name;
    Schliessweg weg;
};
void PrintTo(const Schliessfall& f, std::ostream* os) { *os << f.name; }

class KrankenscheineSchliessen : public KrankenscheineMenueTest, public ::testing::WithParamInterface<Schliessfall> {};

TEST_P(KrankenscheineSchliessen, FragtVorDenAngekreuztenScheinen)
{
    const Schliessfall& fall = GetParam();
    frmInhalt* h = nullptr;
    QPointer<frmKrankenscheine> f = oeffnen(h);
    ASSERT_TRUE(f);
    auto* suche = f->findChild<OrvTextBox*>(QStringLiteral("txtZuname"));
    tippen(suche, U("Huber"));
    QTest::keyClick(suche->Text1(), Qt::Key_Return);
    auto* k = f->findChild<QCheckBox*>(QStringLiteral("chkK0"));
    ASSERT_TRUE(k && k->isEnabled());
    k->click();
    QMdiSubWindow* rahmen = nullptr;
    for (QWidget* w = f->parentWidget(); w && !rahmen; w = w->parentWidget())
        rahmen = qobject_cast<QMdiSubWindow*>(w);
    ASSERT_NE(rahmen, nullptr);
    const auto schliessen = [&] { return fall.weg == Schliessweg::Rahmen ? rahmen->close() : h->close(); };

    m_meldungen->antworte(vb::vbNo);
    EXPECT_FALSE(schliessen());
    QApplication::processEvents();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(), U("Die angekreuzten Krankenscheine sind noch nicht vorgemerkt. Wollen Sie sie "
                                              "verwerfen und die Verwaltung der Krankenscheine schließen?"));
    EXPECT_TRUE(h->isVisible());
    ASSERT_TRUE(f);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenscheine")), f.data());
    EXPECT_TRUE(k->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), k);
    m_meldungen->leeren();

    m_meldungen->antworte(vb::vbYes);
    EXPECT_TRUE(schliessen());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Fensterverwaltung::Geladen(QStringLiteral("frmKrankenscheine")), nullptr);
    EXPECT_EQ(h->isVisible(), fall.weg == Schliessweg::Rahmen);
    EXPECT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

const Schliessfall kSchliessfaelle[] = {
    {"Rahmen", Schliessweg::Rahmen},
    {"Programmende", Schliessweg::Programmende},
};

INSTANTIATE_TEST_SUITE_P(Tabelle, KrankenscheineSchliessen, ::testing::ValuesIn(kSchliessfaelle),
                         [](const ::testing::TestParamInfo<Schliessfall>& i) { return std::string(i.param.name); });

} // namespace
