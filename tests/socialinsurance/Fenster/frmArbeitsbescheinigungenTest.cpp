// "Arbeitsbescheinigung" through its controls: search and Enter load 18 pay months and the end of
// pay, the holiday-compensation days and the notice-compensation dates refused from the preview
// and from "&Drucken" with the focus where it belongs, the preview, two copies from position 63 of
// the firm's settings as two jobs, and the part-time dates cleared for the next employee.
#include "../../print/Druckertest.h"
#include "Testdatenbanken.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Fensterverwaltung.h"
#include "Formulare/basScrolllisten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "socialinsurance/Fenster/frmArbeitsbescheinigungen.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class frmArbeitsbescheinigungenTest : public orvtest::ListendruckerTest {
protected:
    void SetUp() override
    {
        ListendruckerTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2007);
        gOrdner = 1;
        gBetrieb = 1;
        gAbrechnungsjahr = 2007;
        gAbrechnungsmonat = 12;
        gMaxDNNummer = 9899;
        basKrankenkassen::SVWerteLaden();
        basStammdaten::IndexLeeren();
        gFirmenname[1] = U("Tischlerei Berger GmbH");
        gFirmenEinstellungen[1] = QString(80, QLatin1Char('0'));
        anlegen(1, U("Huber"), U("Karl"));
        anlegen(2, U("Maier"), U("Eva"));
        Datenbank db(gVerbindungOrdnerDB);
        for (int jahr : {2006, 2007})
            for (int m = 1; m <= 12; ++m) {
                if (jahr == 2007 && m > 10)
                    break;
                Abfrage q(db, U("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"BruttoLfd\", \"SVGruppe\", \"Krankenkasse\", "
                                "\"KrankenkasseKontonummer\") VALUES (1, ?, ?, 1, 1, 1, 2000, 1, 11, '123')"));
                q.bind({jahr, m}).ausfuehren();
            }
        basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(frmArbeitsbescheinigungen::kName, [] { return new frmArbeitsbescheinigungen; });
    }
    void TearDown() override
    {
        Fensterverwaltung::AlleEntladen();
        Fensterverwaltung::Zuruecksetzen();
        ListendruckerTest::TearDown();
    }
    static void anlegen(int n, const QString& zuname, const QString& vorname)
    {
        Datenbank db(gVerbindungOrdnerDB);
        StammdatenZeile z = StammdatenZeilen::NeueZeile(n);
        z.Betrieb = 1;
        z.Zuname = zuname;
        z.Vorname = vorname;
        z.Versicherungsnummer = U("1234150385");
        z.SVGruppe = 1;
        z.Beschaeftigungsart = 1;
        z.BeschaeftigungNummer = 1;
        z.Eintrittsdatum = QDate(2004, 9, 1);
        z.Unterbrechungen = QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2004, 9, 1)));
        StammdatenZeilen::Einfuegen(db, z);
        basStammdaten::StammdatenEinlesen(db);
    }
    frmArbeitsbescheinigungen* oeffnen()
    {
        auto* f = qobject_cast<frmArbeitsbescheinigungen*>(Fensterverwaltung::Zeigen(frmArbeitsbescheinigungen::kName));
        QApplication::setActiveWindow(f->window());
        return f;
    }
    template <typename T>
    static T* kind(QWidget* f, const QString& name)
    {
        T* w = f->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static bool hatFokus(QWidget* w)
    {
        QWidget* fokus = QApplication::focusWidget();
        return fokus && (fokus == w || w->isAncestorOf(fokus));
    }
    static OrvTextBox* feld(QWidget* f, const char* name) { return kind<OrvTextBox>(f, U(name)); }
    void laden(frmArbeitsbescheinigungen* f, const char* suche)
    {
        OrvTextBox* z = feld(f, "txtZuname");
        z->Text1()->setFocus();
        z->setText(U(suche));
        QTest::keyClick(z->Text1(), Qt::Key_Return);
    }
};

TEST_F(frmArbeitsbescheinigungenTest, LadenPruefenUndDrucken)
{
    frmArbeitsbescheinigungen* f = oeffnen();
    auto* tab = kind<QTabWidget>(f, QStringLiteral("tabAB"));
    EXPECT_FALSE(tab->isTabEnabled(1));
    laden(f, "Hub");
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(f->windowTitle(), U("Arbeitsbescheinigung 0001 Huber Karl"));
    auto* grid = kind<vb::FlexGrid>(f, U("fgrBezüge"));
    EXPECT_EQ(grid->Rows(), 19);
    EXPECT_EQ(grid->TextMatrix(1, 0), U("Juli 2006"));
    EXPECT_EQ(grid->TextMatrix(1, 1), U("2.000,00"));
    EXPECT_EQ(grid->TextMatrix(18, 1), QString());
    EXPECT_EQ(feld(f, "txtBezügeBezahltBis")->txtText(), U("31.10.2007"));
    EXPECT_EQ(f->Geladen().alvText.left(60), U("Der/die Dienstnehmer(in) war arbeitslosenversichert bei der "));

    // Paid holiday compensation without days: refused from the preview, focus on the days.
    kind<QRadioButton>(f, U("optUEWurdeBezahlt"))->click();
    EXPECT_TRUE(feld(f, "txtUAAnzahlTage")->isEnabled());
    tab->setCurrentIndex(2);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ArbeitsbescheinigungDruck::kTageFehlen);
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbCritical);
    m_meldungen->leeren();
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(hatFokus(feld(f, "txtUAAnzahlTage")));
    feld(f, "txtUAAnzahlTage")->setText(U("5"));

    // Paid notice compensation with the from-date only: refused from "&Drucken", focus on it.
    kind<QRadioButton>(f, U("optKÜBezahltVonBis"))->click();
    feld(f, "txtKüVon")->setText(U("01.11.2007"));
    EXPECT_TRUE(feld(f, "txtKüBis")->isEnabled());
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, ArbeitsbescheinigungDruck::kKuendigungsdatenFehlen);
    m_meldungen->leeren();
    EXPECT_TRUE(hatFokus(feld(f, "txtKüVon")));
    feld(f, "txtKüBis")->setText(U("30.11.2007"));

    // The preview, then two copies as two jobs.
    tab->setCurrentIndex(2);
    EXPECT_TRUE(m_meldungen->meldungen().empty());
    ASSERT_FALSE(f->Druckersteuerung()->Auftrag().seiten.empty());
    EXPECT_NE(f->Druckersteuerung()->Auftrag().seiten[0].textSuchen(U("wurde bezahlt für 5 Tage.")), nullptr);
    gFirmenEinstellungen[1][62] = QLatin1Char('2');
    const int vorher = f->Druckersteuerung()->GesendeteAuftraege();
    kind<QPushButton>(f, QStringLiteral("cmdDrucken"))->click();
    EXPECT_EQ(f->Druckersteuerung()->GesendeteAuftraege() - vorher, 2);
    EXPECT_EQ(tab->currentIndex(), 0);
}

TEST_F(frmArbeitsbescheinigungenTest, TeilzeitFuerDenNaechstenLeer)
{
    frmArbeitsbescheinigungen* f = oeffnen();
    laden(f, "Hub");
    feld(f, "txtTeilzeitVon")->setText(U("01.01.2007"));
    EXPECT_TRUE(feld(f, "txtTeilzeitBis")->isEnabled());
    feld(f, "txtTeilzeitBis")->setText(U("30.06.2007"));
    kind<QTabWidget>(f, QStringLiteral("tabAB"))->setCurrentIndex(0);
    laden(f, "Mai");
    EXPECT_EQ(f->windowTitle(), U("Arbeitsbescheinigung 0002 Maier Eva"));
    EXPECT_TRUE(feld(f, "txtTeilzeitVon")->txtText().isEmpty());
    EXPECT_TRUE(feld(f, "txtTeilzeitBis")->txtText().isEmpty());
    // A from-date two years back leaves the to-date off.
    feld(f, "txtTeilzeitVon")->setText(U("01.01.2005"));
    EXPECT_FALSE(feld(f, "txtTeilzeitBis")->isEnabled());
}

TEST(frmArbeitsbescheinigungenExemplare, Tabelle)
{
    QString e(80, QLatin1Char('0'));
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 1);
    e[62] = QLatin1Char('3');
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 3);
    e[62] = QLatin1Char('x');
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(e), 1);
    EXPECT_EQ(frmArbeitsbescheinigungen::Exemplare(QString()), 1);
}

} // namespace
