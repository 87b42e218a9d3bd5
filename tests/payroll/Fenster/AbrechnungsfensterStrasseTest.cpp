// The payroll run window as a bookkeeper uses it, from the pick list to the stored month and back,
// with the real employee load, calculation, slip, store and list of stored runs: on the sample
// folder with copies of sample employees under ordinary numbers, the print going to the PDF
// device. A worker's March typed with hours and a pay-type line, printed and stored, read back,
// reprinted from the page of stored runs and deleted; a salaried employee's June with the holiday
// bonus after five stored months, and the bonus settled alone before the running month; a leaver's
// last month with holiday compensation; a low income with the reduced unemployment insurance; the
// window's size and help pane as it opens.
#include "OrvTest.h"
#include "Dateien.h"
#include "Abrechnungsfenstertest.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "payroll/Lohnlaufregeln.h"
#include "platform/Druckflaeche.h"
#include "platform/FlexGrid.h"
#include "print/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QScrollArea>
#include <QTextEdit>

#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class AbrechnungsfensterStrasseTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, m_jahr);
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;
        {
            Datenbank db(gVerbindungOrdnerDB);
            // 1 Strasser, a worker paid by the hour (sample 9901); 2 Gruber, a salaried employee
            // (sample 9900); 3 Lechner, salaried, leaving on 31 May.
            // 4 Koller, salaried part-time for 1.000,00 a month.
            const struct { int nummer; int muster; const char* zuname; QDate austritt; double gehalt; } kopien[] = {
                {1, 9901, "Strasser", {}, 0}, {2, 9900, "Gruber", {}, 0}, {3, 9900, "Lechner", QDate(m_jahr, 5, 31), 0},
                {4, 9900, "Koller", {}, 1000}};
            for (const auto& k : kopien) {
                std::optional<StammdatenZeile> s = orvtest::Musterzeile(db, k.muster);
                ASSERT_TRUE(s.has_value());
                s->DNNummer = k.nummer;
                s->Zuname = U(k.zuname);
                s->Vorname = U("Eva");
                if (k.austritt.isValid())
                    s->Austrittsdatum = k.austritt;
                if (k.gehalt > 0)
                    s->Gehalt = k.gehalt;
                // In an earlier year's folder the copies are employed since that year began.
                if (m_jahr < 2010 && s->Eintrittsdatum > QDate(m_jahr, 1, 1))
                    s->Eintrittsdatum = QDate(m_jahr, 1, 1);
                StammdatenZeilen::Einfuegen(db, *s);
            }
            // The firm's own pay type 7, named in the pay-type catalogue.
            db.ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Bezeichnung\" = ? WHERE \"LohnartID\" = 7"), {U("Fahrtkosten")});
            orvtest::OrdnerLesen(db);
        }
        // The texts the start sets: the hour kinds and the extra lines of the payroll account.
        gStundenarten = {U("Normalstunden"), U("Urlaubsentgelt"), U("Krankheit"), U("Unfall"), U("Arzt/Behörden"),
                         U("Schlechtw.Entsch."), U("Diff. Schlechtwetter"), U("Zeitausgleich"), U("Teilentgelt")};
        gLohnkontoZusatztexte = {U("Nachzlg./Vergleichss."), U("Auslandstätigkeit"), U("Auslandstätigkeit nach § 3"),
                                 U("§ 3 / 15"), U("§ 3 übrige"), U("SZ Auslandstätigkeit"), U("Familienbeihilfe"),
                                 U("Kinderabsetzbetrag")};
        gAbrechnungsmonat = 3;
        gBetrieb = 1;
        gDruckername = druck::Druckgeraete::PdfGeraet();
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
    }
    void TearDown() override
    {
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        OrvTest::TearDown();
    }

    frmAbrechnung* oeffnen()
    {
        m_f = std::make_unique<frmAbrechnung>();
        orvtest::ImNamensfeldOeffnen(*m_f, 3);
        dru = m_f->findChild<Drucker*>(QStringLiteral("dru"));
        dru->setPdfDatei(aussen(QStringLiteral("Zettel.pdf")));
        return m_f.get();
    }
    static void warten() { orvtest::Ereignisse(3); }
    static void taste(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        warten();
    }
    static void tippen(const char* text)
    {
        QTest::keyClicks(QApplication::focusWidget(), U(text));
        warten();
    }
    // The surname typed into the name field and the list's row confirmed with Enter.
    void waehlen(const char* zuname)
    {
        m_f->txtZuname->setFocus();
        warten();
        QTest::keyClicks(m_f->txtZuname->Text1(), U(zuname));
        warten();
        taste(Qt::Key_Return);
    }
    // Into a field by a click, its text typed over.
    void feldTippen(const char* name, const char* text)
    {
        auto* feld = c<OrvTextBox>(name);
        QTest::mouseClick(feld->Text1(), Qt::LeftButton);
        warten();
        feld->Text1()->selectAll();
        tippen(text);
    }
    // A click on the page's tab.
    void seite(int n)
    {
        auto* reiter = m_f->tabAbr->findChild<QTabBar*>();
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(n).center());
        warten();
    }
    template <typename T = QWidget>
    T* c(const char* name) const { return m_f->findChild<T*>(U(name)); }
    QString text(const char* name) const { return c<OrvTextBox>(name)->Text(); }
    QString fokusName() const
    {
        for (QObject* o = QApplication::focusWidget(); o; o = o->parent())
            if (qobject_cast<OrvTextBox*>(o) || qobject_cast<QAbstractButton*>(o))
                return o->objectName();
        return QString();
    }
    // The row of employee `dn` in the pick list, 0 when he is not listed.
    int listenzeile(int dn) const
    {
        for (int r = m_f->fgrDN->FixedRows(); r < m_f->fgrDN->Rows(); ++r)
            if (m_f->fgrDN->RowData(r).toInt() == dn)
                return r;
        return 0;
    }
    static QVariant wert(const QString& sql, const QVariantList& werte = {})
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(sql, werte);
    }
    QString pdfText() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aussen(QStringLiteral("Zettel.pdf")), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString meldungen() const { return m_meldungen->texte().join(u'|'); }

    std::unique_ptr<frmAbrechnung> m_f;
    Drucker* dru = nullptr;
    int m_jahr = 2010;   // the folder's year
};

TEST_F(AbrechnungsfensterStrasseTest, ArbeiterVonDerAuswahlBisZumGeloeschtenLauf)
{
    frmAbrechnung* f = oeffnen();
    ASSERT_GT(listenzeile(1), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(1), 3), U("Nein"));

    // The surname and Enter: the month loads into the pages.
    waehlen("Strasser");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    EXPECT_FALSE(f->fgrDN->isVisibleTo(f));
    EXPECT_TRUE(f->tabAbr->isTabEnabled(4));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // Hours of the month at the worker's rate, and a pay-type line through the entry panel.
    feldTippen("txtNormalstunden", "160");
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), U("txtBetragNormalstunden"));
    f->findChild<OrvTextBox*>(U("txtBetragNormalstunden"))->Text1()->selectAll();
    tippen("15");
    taste(Qt::Key_Tab);
    EXPECT_EQ(c<QLabel>("lblSummeNormalstunden")->text(), U(" 2.400,00"));
    feldTippen("txtLohnart", "7");
    taste(Qt::Key_Tab);
    EXPECT_EQ(text("txtBezeichnung"), U("Fahrtkosten"));
    tippen("3");
    taste(Qt::Key_Tab);
    tippen("26,40");
    taste(Qt::Key_Tab);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 0), U("07"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 4), U(" 79,20"));

    // The result page computes the month and previews the slip with its net.
    seite(4);
    EXPECT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    const LohnkontoMonat& m = f->z.Monat();
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 2400 + 79.20);
    EXPECT_GT(m.Netto, 0);
    EXPECT_LT(m.Netto, m.BruttoLfd);
    const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Fahrtkosten")), nullptr);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(netto), nullptr);
    EXPECT_TRUE(f->cmdDrucken->isEnabled());
    EXPECT_TRUE(f->cmdSpeichern->isEnabled());
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    const double nettoMonat = m.Netto;

    // "&Drucken und Speichern": the slip into a PDF file, the run stored, the window reset.
    QTest::mouseClick(f->cmdDrucken, Qt::LeftButton);
    warten();
    EXPECT_GE(dru->GesendeteAuftraege(), 1);
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains(U("Strasser"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression(U("Normalstunden +60 +160,00 Std +15,00 +2.400,00")))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(U("Fahrtkosten"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(netto)) << pdf.toStdString();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1 AND +\"Monat\" = 3")).toInt(), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT \"Netto\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1 AND +\"Monat\" = 3")).toDouble(),
                     nettoMonat);
    EXPECT_FALSE(wert(QStringLiteral("SELECT \"Inhalt\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = 1 AND \"Jahr\" > 0 AND \"Monat\" = 3")).toString().isEmpty());
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_EQ(f->z.mDNNummer, 0);
    ASSERT_GT(listenzeile(1), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(1), 3), U("Ja"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // Page "D&rucken": the month's stored runs are read when the page shows, and again by
    // "Dienstnehmer lesen" after a filter changed.
    seite(5);
    ASSERT_EQ(f->tabAbr->currentIndex(), 5) << "no employee loaded on the way";
    ASSERT_EQ(f->fgrVorgemerkt->Rows() - f->fgrVorgemerkt->FixedRows(), 1) << meldungen().toStdString();
    EXPECT_EQ(f->fgrVorgemerkt->RowData(1).toInt(), 1);
    EXPECT_TRUE(f->fgrVorgemerkt->TextMatrix(1, 1).contains(U("Strasser")));
    // On the option's mark, where a user clicks it.
    QTest::mouseClick(c<QRadioButton>("optNurLfd"), Qt::LeftButton, Qt::NoModifier, QPoint(6, c("optNurLfd")->height() / 2));
    warten();
    ASSERT_TRUE(c("cmdLesen")->isEnabled());
    QTest::mouseClick(c<QPushButton>("cmdLesen"), Qt::LeftButton);
    warten();
    ASSERT_EQ(f->fgrVorgemerkt->Rows() - f->fgrVorgemerkt->FixedRows(), 1);

    // A double click shows the stored slip; "&Drucken" prints it as it was stored.
    orvtest::Entfernen(aussen(QStringLiteral("Zettel.pdf")));
    f->fgrVorgemerkt->setRow(1);
    emit f->fgrVorgemerkt->DblClick();
    warten();
    EXPECT_EQ(f->tabAbr->currentIndex(), 4);
    EXPECT_EQ(f->cmdDrucken->text(), U("&Drucken"));
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Fahrtkosten")), nullptr);
    QTest::mouseClick(f->cmdDrucken, Qt::LeftButton);
    warten();
    const QString nachdruck = pdfText();
    EXPECT_TRUE(nachdruck.contains(U("Strasser"))) << nachdruck.toStdString();
    EXPECT_TRUE(nachdruck.contains(netto)) << nachdruck.toStdString();
    EXPECT_EQ(f->tabAbr->currentIndex(), 0);
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1")).toInt(), 1) << "a reprint stores nothing";
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // The same employee again: the stored month read back with what was typed.
    m_meldungen->antworte(vb::vbNo);
    waehlen("Strasser");
    ASSERT_TRUE(m_meldungen->enthaelt(U("Der Dienstnehmer wurde bereits abgerechnet!"))) << meldungen().toStdString();
    m_meldungen->leeren();
    ASSERT_EQ(f->z.mDNNummer, 1);
    EXPECT_EQ(text("txtNormalstunden"), U("160,00"));
    EXPECT_EQ(text("txtBetragNormalstunden"), U("15,00"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 0), U("07"));
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 4).trimmed(), U("79,20"));

    // "&Löschen" on page "&Sonstiges" with its confirmation: the run goes, the window starts over.
    seite(1);
    ASSERT_EQ(f->tabAbr->currentIndex(), 1);
    auto* loeschen = c<QPushButton>("cmdLöschen");
    ASSERT_TRUE(loeschen->isVisible());
    ASSERT_TRUE(loeschen->isEnabled());
    EXPECT_EQ(c<QRadioButton>("optMonatsabrechnungLöschen")->text(), U("Monat 03"));
    m_meldungen->antworte(vb::vbYes);
    QTest::mouseClick(loeschen, Qt::LeftButton);
    warten();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Daten wunschgemäß vom Lohnkonto entfernt."))) << meldungen().toStdString();
    m_meldungen->leeren();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM \"Abrechnungen\" WHERE \"DNNummer\" = 1")).toInt(), 0);
    EXPECT_EQ(f->z.mDNNummer, 0);
    ASSERT_GT(listenzeile(1), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(1), 3), U("Nein"));
}

TEST_F(AbrechnungsfensterStrasseTest, AngestellterMitUrlaubszuschussImJuni)
{
    // January to May settled month by month as they come: the window closed, the month changed,
    // the window opened again, the month pay computed and stored.
    for (int monat = 1; monat <= 5; ++monat) {
        SCOPED_TRACE(monat);
        gAbrechnungsmonat = int16_t(monat);
        frmAbrechnung* f = oeffnen();
        waehlen("Gruber");
        ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
        seite(4);
        ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
        ASSERT_TRUE(f->cmdSpeichern->isEnabled());
        QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
        warten();
        EXPECT_EQ(f->z.mDNNummer, 0);
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
        m_f.reset();
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2")).toInt(), 5);

    gAbrechnungsmonat = 6;
    frmAbrechnung* f = oeffnen();
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    EXPECT_EQ(text("txtGehalt"), U("2.200,00"));
    m_meldungen->leeren();

    // The holiday bonus of the month on page "S&Z", beside the month pay.
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    ASSERT_TRUE(c("txtUZ")->isEnabled());
    EXPECT_FALSE(c("fraJahresviertel")->isEnabled()) << "no exit";
    EXPECT_FALSE(c("fraAbfertigung")->isEnabled());
    if (text("txtUZ").isEmpty())
        feldTippen("txtUZ", "2200");
    EXPECT_EQ(text("txtUZ"), U("2.200,00"));

    // Within the year's sixth (6 × 2.200,00 / 6 × 2 = 4.400,00): the bonus is taxed at the fixed
    // rate, 6 % of 2.200,00 - 375,54 SV - 620,00 = 1.204,46.
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    const LohnkontoMonat& m = f->z.Monat();
    EXPECT_DOUBLE_EQ(m.BruttoSZ, 2200);
    EXPECT_DOUBLE_EQ(m.SVSZ, 375.54);
    EXPECT_DOUBLE_EQ(m.LohnsteuerNormaleSZ, 72.27);
    const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Urlaubszuschuss")), nullptr);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    QTest::mouseClick(f->cmdDrucken, Qt::LeftButton);
    warten();
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains(U("Gruber"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(U("Urlaubszuschuss"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(U("4.400,00"))) << "the sixth\n" << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(netto)) << pdf.toStdString();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT \"BruttoSZ\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2 AND +\"Monat\" = 6")).toDouble(), 2200);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT \"BruttoLfd\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2 AND +\"Monat\" = 6")).toDouble(), 2200);
    ASSERT_GT(listenzeile(2), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(2), 3), U("Ja"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

TEST_F(AbrechnungsfensterStrasseTest, AustretendeMitUrlaubsersatzleistung)
{
    gAbrechnungsmonat = 5;
    frmAbrechnung* f = oeffnen();
    waehlen("Lechner");
    ASSERT_EQ(f->z.mDNNummer, 3) << meldungen().toStdString();
    m_meldungen->leeren();

    // The holiday compensation: its period starts the day after the exit.
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    EXPECT_TRUE(c("fraJahresviertel")->isEnabled()) << "leaving in the month";
    EXPECT_TRUE(c("fraAbfertigung")->isEnabled());
    feldTippen("txtUrlaubsentschädigung", "1500");
    taste(Qt::Key_Tab);
    EXPECT_EQ(text("txtBeginnAnspruchUE"), U("01.06.2010"));
    c<OrvTextBox>("txtBeginnAnspruchUE")->Text1()->setFocus();
    warten();
    taste(Qt::Key_Tab);
    tippen("15.06.2010");
    taste(Qt::Key_Tab);
    tippen("11");
    taste(Qt::Key_Tab);
    ASSERT_TRUE(f->tabAbr->isTabEnabled(4)) << meldungen().toStdString();

    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    const LohnkontoMonat& m = f->z.Monat();
    EXPECT_DOUBLE_EQ(m.Urlaubsentschaedigung, 1500);
    const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    // Leaving without special payments: the calculation reminds of them, once.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              U("Der Dienstnehmer ist im laufenden Monat ausgeschieden. Haben Sie möglicherweise auf die Abrechnung von SZ vergessen?"));
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();

    QTest::mouseClick(f->cmdDrucken, Qt::LeftButton);
    warten();
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains(U("Lechner"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression(U("Urlaubs-Ersatzleistung +1.500,00 01.06-15.06 \\(11 WT\\)")))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(netto)) << pdf.toStdString();
    EXPECT_DOUBLE_EQ(wert(QString::fromUtf8("SELECT \"Urlaubsentschädigung\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 3 AND +\"Monat\" = 5")).toDouble(), 1500);
    ASSERT_GT(listenzeile(3), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(3), 3), U("Ja"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

// ---- A period up to June 2008 ---------------------------------------------------------------

// The sample folder of 2007, the run month May: the pages are the same, read by the rule set the
// load sets for the month. With ORV_BILDSCHIRMFOTO set, the pages are saved as pictures there
// (the path's ".png" replaced by the page's number).
class AltePeriodeStrasseTest : public AbrechnungsfensterStrasseTest {
protected:
    AltePeriodeStrasseTest() { m_jahr = 2007; }
    void foto(const char* seite)
    {
        if (const QByteArray pfad = qgetenv("ORV_BILDSCHIRMFOTO"); !pfad.isEmpty()) {
            warten();
            m_f->grab().save(QString::fromLocal8Bit(pfad).replace(U(".png"), U("_") + U(seite) + U(".png")));
        }
    }
};

TEST_F(AltePeriodeStrasseTest, Mai2007StundenLohnartUndKostenstellenBisZurVorschau)
{
    gAbrechnungsmonat = 5;
    // The firm keeps cost centres: 12 and 13 named.
    gFirmenEinstellungen[1] = QStringLiteral("01") + gFirmenEinstellungen[1].mid(2);
    if (gKostenstellen.size() < 10000)
        gKostenstellen.resize(10000);
    gKostenstellen[12] = QStringLiteral("Verwaltung");
    gKostenstellen[13] = QStringLiteral("Lager");
    {
        // Strasser without a default split (the first "#" part of his Diverses).
        Datenbank db(gVerbindungOrdnerDB);
        QStringList d = db.wert(QStringLiteral("SELECT \"Diverses\" FROM \"Stammdaten\" WHERE \"DNNummer\" = 1")).toString().split(u'#');
        d[0].clear();
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Diverses\" = ? WHERE \"DNNummer\" = 1"), {d.join(u'#')});
    }
    frmAbrechnung* f = oeffnen();
    m_f->resize(1024, 720);
    waehlen("Strasser");
    ASSERT_EQ(f->z.mDNNummer, 1) << meldungen().toStdString();
    EXPECT_TRUE(f->z.mRegeln == Lohnlaufregeln::Bis062008);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // 168 hours at 10,50: the sum with its blank after the amount, as the period writes it.
    feldTippen("txtNormalstunden", "168");
    taste(Qt::Key_Tab);
    f->findChild<OrvTextBox*>(U("txtBetragNormalstunden"))->Text1()->selectAll();
    tippen("10,50");
    taste(Qt::Key_Tab);
    EXPECT_EQ(c<QLabel>("lblSummeNormalstunden")->text(), U("1.764,00 "));

    // A pay-type line: F5 shows the list in the number field, a row is picked, 3 x 26,40.
    feldTippen("txtLohnart", "");
    taste(Qt::Key_F5);
    auto* liste = c<vb::FlexGrid>("fgrLohnart");
    ASSERT_TRUE(liste->isVisibleTo(f));
    int zeile = 0;
    for (int r = 1; r < liste->Rows(); ++r)
        if (liste->TextMatrix(r, 0) == U("07"))
            zeile = r;
    ASSERT_GT(zeile, 0);
    liste->setRow(zeile);
    emit liste->DblClick();
    warten();
    EXPECT_EQ(text("txtBezeichnung"), U("Fahrtkosten"));
    EXPECT_EQ(fokusName(), U("txtMenge"));
    tippen("3");
    taste(Qt::Key_Tab);
    tippen("26,40");
    taste(Qt::Key_Tab);
    EXPECT_EQ(f->fgrLohnarten->TextMatrix(1, 4), U("79,20 "));
    foto("seite0");

    // The cost-centre split 60/40 with F5 on page "&Sonstiges".
    seite(1);
    ASSERT_EQ(f->tabAbr->currentIndex(), 1) << meldungen().toStdString();
    EXPECT_FALSE(c("txtEcardGebühren")->isHidden()) << "the e-card fee exists in 2007";
    c<OrvTextBox>("txtUnbezahlterUrlaub")->setFocus();
    warten();
    taste(Qt::Key_F5);
    ASSERT_TRUE(c("fraKostenstellen")->isVisibleTo(f));
    auto* gitter = c<vb::FlexGrid>("fgrKostenstellen");
    ASSERT_EQ(gitter->Rows(), 1) << "no default split";
    for (const auto& [nummer, prozent] : {std::pair{"12", "60"}, std::pair{"13", "40"}}) {
        c<OrvTextBox>("txtKostenstelle")->setText(U(nummer));
        c<OrvTextBox>("txtKostenstelleProzent")->setText(U(prozent));
        c<QPushButton>("cmdKostenstellenProzentÜbernehmen")->click();
        warten();
    }
    EXPECT_DOUBLE_EQ(f->z.mKostenstellenProzent, 100);
    ASSERT_EQ(gitter->Rows(), 3);
    EXPECT_EQ(gitter->TextMatrix(1, 0), QStringLiteral("0012 Verwaltung"));
    EXPECT_EQ(gitter->TextMatrix(2, 1), QStringLiteral("40"));
    foto("seite1");
    taste(Qt::Key_F5);
    EXPECT_FALSE(c("fraKostenstellen")->isVisibleTo(f));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // The re-roll page of the period: no print button.
    seite(3);
    EXPECT_TRUE(c("cmdLstRollungDrucken")->isHidden());
    foto("seite3");

    // The result page computes the month and previews the slip.
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    const LohnkontoMonat& m = f->z.Monat();
    EXPECT_DOUBLE_EQ(m.BruttoLfd, 1764 + 79.20);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("Fahrtkosten")), nullptr);
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("1.764,00")), nullptr);
    const QString netto = basLohn::BetragFormatieren(f->z.mDruck.mDruckWerte[9]);
    EXPECT_EQ(c<QLabel>("lblNetto")->text(), U("N e t t o: ") + netto);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
    foto("seite4");
}

// A leaver of May 2007 with holiday compensation: the other pages stay locked until begin, end
// and working days are entered, then the month is computed.
TEST_F(AltePeriodeStrasseTest, Mai2007UrlaubsersatzleistungMitZeitraum)
{
    gAbrechnungsmonat = 5;
    frmAbrechnung* f = oeffnen();
    waehlen("Lechner");
    ASSERT_EQ(f->z.mDNNummer, 3) << meldungen().toStdString();
    m_meldungen->leeren();
    seite(2);
    ASSERT_EQ(f->tabAbr->currentIndex(), 2) << meldungen().toStdString();
    feldTippen("txtUrlaubsentschädigung", "1500");
    taste(Qt::Key_Tab);
    EXPECT_EQ(text("txtBeginnAnspruchUE"), U("01.06.2007"));
    c<OrvTextBox>("txtBeginnAnspruchUE")->Text1()->setFocus();
    warten();
    EXPECT_FALSE(f->tabAbr->isTabEnabled(4)) << "locked while the period is incomplete";
    taste(Qt::Key_Tab);
    tippen("15.06.2007");
    taste(Qt::Key_Tab);
    tippen("11");
    taste(Qt::Key_Tab);
    ASSERT_TRUE(f->tabAbr->isTabEnabled(4)) << meldungen().toStdString();
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    EXPECT_DOUBLE_EQ(f->z.Monat().Urlaubsentschaedigung, 1500);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("1.500,00")), nullptr);
    // Leaving without special payments: at most the reminder of them.
    EXPECT_LE(m_meldungen->meldungen().size(), 1u) << meldungen().toStdString();
}

} // namespace
TEST_F(AbrechnungsfensterStrasseTest, GeringesEinkommenMitVerminderterArbeitslosenversicherung)
{
    // 1.000,00 lies below the first band of 2010 (1.155,00): the employee's unemployment
    // insurance of 3 % is not charged, 18,07 % - 3 % of 1.000,00 = 150,70.
    frmAbrechnung* f = oeffnen();
    waehlen("Koller");
    ASSERT_EQ(f->z.mDNNummer, 4) << meldungen().toStdString();
    EXPECT_EQ(text("txtGehalt"), U("1.000,00"));
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    EXPECT_DOUBLE_EQ(f->z.Monat().SVLfd, 150.70);
    ASSERT_FALSE(dru->Auftrag().seiten.empty());
    EXPECT_NE(dru->Auftrag().seiten[0].textSuchen(U("150,70")), nullptr);
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

TEST_F(AbrechnungsfensterStrasseTest, NurSZUndDanachDerLaufendeMonat)
{
    // June's holiday bonus settled alone first ("nur SZ abrechnen"), the running month after it.
    gAbrechnungsmonat = 6;
    frmAbrechnung* f = oeffnen();
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    auto* umfang = c<QCheckBox>("chkUmfang");
    QTest::mouseClick(umfang, Qt::LeftButton, Qt::NoModifier, QPoint(6, umfang->height() / 2));
    warten();
    ASSERT_TRUE(umfang->isChecked());
    EXPECT_EQ(f->tabAbr->currentIndex(), 2);
    feldTippen("txtUZ", "2200");
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    EXPECT_DOUBLE_EQ(f->z.Monat().BruttoSZ, 2200);
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    warten();
    EXPECT_EQ(wert(QStringLiteral("SELECT \"Bearbeitungsart\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2 AND +\"Monat\" = 6")).toString(), U("3"));
    ASSERT_GT(listenzeile(2), 0);
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(2), 3), U("SZ"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();

    // The running month: the special payments shown as settled, their part taxed with running
    // pay kept for the calculation.
    waehlen("Gruber");
    ASSERT_EQ(f->z.mDNNummer, 2) << meldungen().toStdString();
    EXPECT_TRUE(c("lblInfoSZ")->isVisibleTo(f));
    EXPECT_EQ(umfang->text(), U("SZ wiederholen"));
    EXPECT_DOUBLE_EQ(f->z.mGespeichertZuLohnNormaleSZ, 2200);
    seite(4);
    ASSERT_EQ(f->tabAbr->currentIndex(), 4) << meldungen().toStdString();
    QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
    warten();
    EXPECT_EQ(wert(QStringLiteral("SELECT \"Bearbeitungsart\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2 AND +\"Monat\" = 6")).toString(), U("4"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("SELECT \"zuLohnNormaleSZ\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 2 AND +\"Monat\" = 6")).toDouble(), 2200)
        << "kept from the run of the special payments";
    EXPECT_EQ(wert(QStringLiteral("SELECT group_concat(\"SZ\", ',') FROM (SELECT \"SZ\" FROM \"Abrechnungen\" WHERE \"DNNummer\" = 2 ORDER BY \"SZ\")")).toString(),
              U("0,1")) << "a slip of each run";
    EXPECT_EQ(f->fgrDN->TextMatrix(listenzeile(2), 3), U("Ja"));
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << meldungen().toStdString();
}

namespace {

// As the window opens: the size of its largest page (the pages need no scrolling where the room
// allows it), the help pane along its bottom edge for the size shown, all lines of the pay-type
// grid in view, the access keys of the hour lines leading to their counts.
TEST_F(AbrechnungsfensterStrasseTest, FensterGroesseUndHilfebox)
{
    frmAbrechnung* f = oeffnen();
    for (int i = 0; i < f->tabAbr->count(); ++i) {
        SCOPED_TRACE(i);
        auto* rolle = qobject_cast<QScrollArea*>(f->tabAbr->widget(i));
        ASSERT_NE(rolle, nullptr);
        f->tabAbr->setCurrentIndex(i);
        warten();
        EXPECT_GE(rolle->viewport()->width(), rolle->widget()->minimumSizeHint().width());
        EXPECT_GE(rolle->viewport()->height(), rolle->widget()->minimumSizeHint().height());
    }
    f->tabAbr->setCurrentIndex(0);
    warten();
    const QRect box = f->Hilfebox()->geometry();
    EXPECT_GT(box.width(), f->width() * 9 / 10) << box.width() << " of " << f->width();
    EXPECT_GE(box.top(), f->tabAbr->geometry().bottom() - 2) << "below the pages";
    EXPECT_LE(box.bottom(), f->height());
    int zeilen = 0;
    for (int r = 0; r < f->fgrLohnarten->rowCount(); ++r)
        zeilen += f->fgrLohnarten->rowHeight(r);
    EXPECT_EQ(f->fgrLohnarten->rowCount(), 10) << "nine lines and the total";
    EXPECT_GE(f->fgrLohnarten->viewport()->height(), zeilen);
    EXPECT_EQ(c<QLabel>("lblNormalstunden")->buddy(), c("txtNormalstunden"));
}

}
