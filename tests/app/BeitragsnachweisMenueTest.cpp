// "&Monatsabschluss" → "&Beitragsnachweisung …" end to end on the sample folder: its month settled for
// three employees through the payroll run window (a worker paid by the hour, two salaried
// employees, each month computed and stored), the statement window opened from the menu, the
// statement read and its total checked to the cent against what the runs stored (the employee
// shares, the employer shares at the run's employer rate, the provision contributions), queued,
// written into the exchange file by the send window ("&Laufend" → "&Krankenkassenmeldungen"), and
// shown as sent ("Ja", no second statement) when the statement window opens again.
#include "../payroll/Fenster/Abrechnungsfenstertest.h"
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Grundlagen/basLohn.h"
#include "app/HauptmenueNamen.h"
#include "app/MonatJahrBetrieb.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/Fenster/AbrechnungsfensterLaden.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/GespeicherteAbrechnungen.h"
#include "platform/FlexGrid.h"
#include "platform/Pfade.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "socialinsurance/Beitragsnachweisvormerkung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class BeitragsnachweisMenueTest : public orvtest::HauptfensterTest {
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        Pfade::LaufwerkstabelleSetzen({{QLatin1Char('C'), QStringLiteral("/"), Pfade::Laufwerksart::Festplatte}});
        gLaufwerke[0] = QStringLiteral("C3 ");
        gDruckername = druck::Druckgeraete::PdfGeraet();
        frmDrucke::NachlaufSetzen(0);
        frmDrucke::EinrichtungSetzen([this](Drucker& d) { d.setPdfDatei(aussen(QStringLiteral("Beleg.pdf"))); });
    }
    void TearDown() override
    {
        m_lauf.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        Pfade::LaufwerkstabelleZuruecksetzen();
        HauptfensterTest::TearDown();
    }
    static void warten() { orvtest::Ereignisse(3); }

    // What one stored run owes the fund: the employee shares as stored, the employer share at the
    // rate the run computed with, the provision contribution.
    struct Gezahlt {
        double dnAnteile = 0, dgAnteile = 0, vorsorge = 0;
    };

    // Employees 1 Strasser (a worker paid by the hour, sample 9901), 2 Gruber (salaried, sample
    // 9900) and 3 Koller (salaried, 1.000,00 a month) settled for the folder's month through the run
    // window.
    Gezahlt maerzAbrechnen()
    {
        gBetrieb = 1;
        gMaxDNNummer = 9899;
        gHoechstbetrag = 999999;
        {
            Datenbank db(gVerbindungOrdnerDB);
            const struct {
                int nummer, muster;
                const char* zuname;
                double gehalt;
            } kopien[] = {{1, 9901, "Strasser", 0}, {2, 9900, "Gruber", 0}, {3, 9900, "Koller", 1000}};
            for (const auto& k : kopien) {
                std::optional<StammdatenZeile> s = orvtest::Musterzeile(db, k.muster);
                EXPECT_TRUE(s.has_value());
                if (!s)
                    return {};
                s->DNNummer = k.nummer;
                s->Betrieb = 1;
                s->Zuname = U(k.zuname);
                s->Vorname = U("Eva");
                if (k.gehalt > 0)
                    s->Gehalt = k.gehalt;
                StammdatenZeilen::Einfuegen(db, *s);
            }
            orvtest::OrdnerLesen(db);
        }
        gStundenarten = {U("Normalstunden"), U("Urlaubsentgelt"), U("Krankheit"), U("Unfall"), U("Arzt/Behörden"),
                         U("Schlechtw.Entsch."), U("Diff. Schlechtwetter"), U("Zeitausgleich"), U("Teilentgelt")};
        GespeicherteAbrechnungen::DiensteRegistrieren({});
        frmAbrechnung::DienstnehmerLadenSetzen(&AbrechnungsfensterLaden::Laden);
        m_lauf = std::make_unique<frmAbrechnung>();
        frmAbrechnung* f = m_lauf.get();
        orvtest::ImNamensfeldOeffnen(*f, 3);
        f->findChild<Drucker*>(QStringLiteral("dru"))->setPdfDatei(aussen(QStringLiteral("Zettel.pdf")));
        Gezahlt g;
        for (const char* zuname : {"Strasser", "Gruber", "Koller"}) {
            SCOPED_TRACE(zuname);
            f->txtZuname->setFocus();
            warten();
            QTest::keyClicks(f->txtZuname->Text1(), U(zuname));
            warten();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            warten();
            EXPECT_NE(f->z.mDNNummer, 0) << m_meldungen->texte().join(u'|').toStdString();
            if (QString::fromUtf8(zuname) == U("Strasser")) {
                auto* stunden = f->findChild<OrvTextBox*>(U("txtNormalstunden"));
                QTest::mouseClick(stunden->Text1(), Qt::LeftButton);
                warten();
                stunden->Text1()->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), U("160"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                warten();
                f->findChild<OrvTextBox*>(U("txtBetragNormalstunden"))->Text1()->selectAll();
                QTest::keyClicks(QApplication::focusWidget(), U("15"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                warten();
            }
            auto* reiter = f->tabAbr->findChild<QTabBar*>();
            QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(4).center());
            warten();
            EXPECT_EQ(f->tabAbr->currentIndex(), 4) << m_meldungen->texte().join(u'|').toStdString();
            const LohnkontoMonat& m = f->z.Monat();
            g.dgAnteile += basLohn::Runden(m.BemessungSVlfd * f->z.mDGSatzLfd / 100);
            EXPECT_TRUE(f->cmdSpeichern->isEnabled());
            QTest::mouseClick(f->cmdSpeichern, Qt::LeftButton);
            warten();
            EXPECT_EQ(f->z.mDNNummer, 0) << "stored, the window starts over";
        }
        m_lauf.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        Datenbank db(gVerbindungOrdnerDB);
        g.dnAnteile = db.wert(U("SELECT SUM(\"SVLfd\" + \"SVSZ\") FROM \"Lohnkonten\" WHERE \"Jahr\" = 2010 AND \"Monat\" = ?"), {int(gAbrechnungsmonat)}).toDouble();
        // The run stores the provision base; the fund gets the year's rate of it.
        const double mvBasis = db.wert(U("SELECT SUM(\"Mitarbeitervorsorgebeitrag\") FROM \"Lohnkonten\" WHERE \"Jahr\" = 2010 AND \"Monat\" = ?"),
                                       {int(gAbrechnungsmonat)})
                                   .toDouble();
        g.vorsorge = basLohn::Runden(basLohn::Runden(mvBasis) * basKrankenkassen::gBeitragssatz[405] / 100);
        EXPECT_EQ(db.wert(U("SELECT COUNT(*) FROM \"Lohnkonten\" WHERE \"Jahr\" = 2010 AND \"Monat\" = ?"), {int(gAbrechnungsmonat)}).toInt(), 3);
        m_meldungen->leeren();
        return g;
    }

    QWidget* ueberDasMenue(frmInhalt* f, const QString& feld, int index, const char* fenster)
    {
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("%1(%2)").arg(feld).arg(index));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        QApplication::processEvents();
        return Fensterverwaltung::Geladen(QString::fromUtf8(fenster));
    }
    QWidget* nachweisOeffnen(frmInhalt* f)
    {
        QAction* eintrag = f->findChild<QAction*>(
            QStringLiteral("%1(%2)").arg(Hauptmenue::kMonatsabschluss).arg(Hauptmenue::Monatsabschluss::Beitragsnachweisung));
        EXPECT_NE(eintrag, nullptr);
        if (eintrag) {
            EXPECT_EQ(eintrag->text(), U("&Beitragsnachweisung (BGN/Arbeitsstätten u. LZ ausgesch.DN)"));
            EXPECT_EQ(eintrag->shortcut(), QKeySequence(U("Ctrl+B")));
        }
        return ueberDasMenue(f, Hauptmenue::kMonatsabschluss, Hauptmenue::Monatsabschluss::Beitragsnachweisung,
                             "frmBeitragsnachweis");
    }
    static QStringList bestand()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        Abfrage a(db, U("SELECT \"Satzart\", \"DNName\", \"Jahr\", \"Monat\" FROM \"Datenausgabe\" ORDER BY \"ID\""));
        a.ausfuehren();
        QStringList l;
        while (a.naechste())
            l << QStringLiteral("%1:%2:%3:%4").arg(a.wert(0).toInt()).arg(a.wert(1).toString()).arg(a.wert(2).toInt()).arg(a.wert(3).toInt());
        return l;
    }
    // The queued statement sent through the send window into `gkkdfu/senden/`; the directory.
    QString nachweisSenden(frmInhalt* f)
    {
        QWidget* senden = ueberDasMenue(f, Hauptmenue::kLaufend, Hauptmenue::Laufend::Krankenkassenmeldungen, "frmKrankenkasse");
        EXPECT_NE(senden, nullptr);
        if (!senden)
            return {};
        auto* liste = senden->findChild<vb::FlexGrid*>(U("fgr"));
        EXPECT_EQ(liste->Rows(), 2);
        EXPECT_EQ(liste->TextMatrix(1, 2), U("Beitragsnachweisung"));
        const QString ausgabe = aussen(U("gkkdfu/senden/"));
        QDir().mkpath(ausgabe);
        senden->findChild<QTabWidget*>(U("tabKrK"))->setCurrentIndex(1);
        senden->findChild<QPushButton*>(U("cmdLaufwerkVerzeichnis"))->click();
        QApplication::processEvents();
        QWidget* wahl = Fensterverwaltung::Geladen(U("frmVerzeichnis"));
        EXPECT_NE(wahl, nullptr);
        if (!wahl)
            return {};
        wahl->findChild<OrvTextBox*>(U("txt"))->setText(ausgabe);
        wahl->findChild<QPushButton*>(U("cmdOK"))->click();
        QApplication::processEvents();
        senden->findChild<QTabWidget*>(U("tabKrK"))->setCurrentIndex(0);
        senden->findChild<OrvTextBox*>(U("txtErstellzeit"))->setText(U("10:05"));
        senden->findChild<QPushButton*>(U("cmdDrucken"))->click();
        senden->findChild<QPushButton*>(U("cmdDateiHerstellen"))->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_meldungen->enthaelt(U("Ausgabedatei wurde im Verzeichnis '") + ausgabe + U("' erstellt.")))
            << m_meldungen->texte().join(u'|').toStdString();
        m_meldungen->leeren();
        return ausgabe;
    }
    // The fund row of employee 1's account in the statement window's fund list.
    int kassenzeile(vb::FlexGrid* kassen)
    {
        Datenbank db(gVerbindungOrdnerDB);
        const QString konto = db.wert(U("SELECT \"KrankenkasseKontonummer\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1 AND +\"Monat\" = ?"), {int(gAbrechnungsmonat)}).toString();
        for (int r = 1; r < kassen->Rows(); ++r)
            if (kassen->TextMatrix(r, 1) == konto)
                return r;
        return 0;
    }
    static double zahl(const QString& betrag) { return basLohn::ZahlAusText(betrag); }

    std::unique_ptr<frmAbrechnung> m_lauf;
};

TEST_F(BeitragsnachweisMenueTest, AbgerechneterMonatBisZurGesendetenNachweisung)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->resize(1024, 720);
    gFirmaDVRNummer[1] = 1234567;
    if (gFirmenname[1].isEmpty())
        gFirmenname[1] = U("Musterfirma");
    const Gezahlt gezahlt = maerzAbrechnen();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(gezahlt.dnAnteile, 0);

    // The statement window from the menu: the fund account of the stored runs, not yet reported.
    QPointer<QWidget> bn = nachweisOeffnen(f);
    ASSERT_TRUE(bn);
    EXPECT_EQ(bn->windowTitle(), QStringLiteral("Beitragsnachweisung(en) im Monat: %1/2010").arg(int(gAbrechnungsmonat), 2, 10, QLatin1Char('0')));
    auto* kassen = bn->findChild<vb::FlexGrid*>(U("fgrKrankenkassen"));
    ASSERT_GE(kassen->Rows(), 2);
    int zeile = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        const QString konto = db.wert(U("SELECT \"KrankenkasseKontonummer\" FROM \"Lohnkonten\" WHERE \"DNNummer\" = 1 AND +\"Monat\" = ?"), {int(gAbrechnungsmonat)}).toString();
        for (int r = 1; r < kassen->Rows(); ++r)
            if (kassen->TextMatrix(r, 1) == konto)
                zeile = r;
        ASSERT_GT(zeile, 0) << konto.toStdString();
    }
    EXPECT_EQ(kassen->TextMatrix(zeile, 2), U("Nein"));
    kassen->setRow(zeile);
    emit kassen->Click();
    auto* offen = bn->findChild<vb::FlexGrid*>(U("fgrDN"));
    for (int r = 1; r < offen->Rows(); ++r)
        EXPECT_GT(offen->RowData(r).toInt(), 3) << "the settled employees are not listed as open";

    // "&Lesen und wiedergeben": the lines of the stored runs; the sum of the payment amounts is what
    // the runs charged the employees and the employer, to the cent.
    bn->findChild<QPushButton*>(U("cmdWiedergeben"))->click();
    QApplication::processEvents();
    auto* fgrBN = bn->findChild<vb::FlexGrid*>(U("fgrBN"));
    ASSERT_GE(fgrBN->Rows(), 3);
    const int summen = fgrBN->Rows() - 1;
    ASSERT_EQ(fgrBN->TextMatrix(summen, 0), U("S U M M E N"));
    const double erwartet = basLohn::Runden(gezahlt.dnAnteile + gezahlt.dgAnteile + gezahlt.vorsorge);
    QStringList zeilen;
    for (int r = 1; r < fgrBN->Rows(); ++r)
        zeilen << fgrBN->TextMatrix(r, 0) + U(" ") + fgrBN->TextMatrix(r, 3) + U(" ") + fgrBN->TextMatrix(r, 5);
    EXPECT_DOUBLE_EQ(zahl(fgrBN->TextMatrix(summen, 5)), erwartet)
        << "DN " << gezahlt.dnAnteile << " DG " << gezahlt.dgAnteile << " MV " << gezahlt.vorsorge << "\n"
        << zeilen.join(u'\n').toStdString();
    auto* cmdBN = bn->findChild<QPushButton*>(U("cmdBN"));
    ASSERT_TRUE(cmdBN->isEnabled());

    // Queued: one statement row of the month, waiting.
    cmdBN->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U(Beitragsnachweisvormerkung::kVormerkungMeldung)));
    m_meldungen->leeren();
    EXPECT_EQ(kassen->TextMatrix(zeile, 2), U("vorgem."));
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("20:##:2010:%1").arg(gAbrechnungsmonat)});
    QString datensatz;
    {
        Datenbank db(gVerbindungAllgemeinDB);
        datensatz = db.wert(U("SELECT \"Datensatz\" FROM \"Datenausgabe\" WHERE \"Satzart\" = 20")).toString();
    }
    EXPECT_EQ(datensatz.size(), 1300);
    bn->close();
    QApplication::processEvents();

    // The send window writes the exchange file with the statement and marks the row sent.
    const QString ausgabe = nachweisSenden(f);
    QFile datei(ausgabe + U("Meldungen.txt"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(datei.readAll());
    // the record's first 20 positions are the file's prefix of the record
    EXPECT_TRUE(inhalt.contains(datensatz.mid(20))) << "the statement record behind its prefix\n" << inhalt.toStdString();
    EXPECT_EQ(bestand(), QStringList{QStringLiteral("20:#1#:2010:%1").arg(gAbrechnungsmonat)});

    // Opened again: the account's statement is sent; reading it offers no second one, only the
    // cancellation.
    bn = nachweisOeffnen(f);
    ASSERT_TRUE(bn);
    kassen = bn->findChild<vb::FlexGrid*>(U("fgrKrankenkassen"));
    EXPECT_EQ(kassen->TextMatrix(zeile, 2), U("Ja"));
    kassen->setRow(zeile);
    emit kassen->Click();
    bn->findChild<QPushButton*>(U("cmdWiedergeben"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(bn->findChild<QPushButton*>(U("cmdBN"))->isEnabled());
    EXPECT_TRUE(bn->findChild<QPushButton*>(U("cmdStornieren"))->isEnabled());
    if (const QByteArray ziel = qgetenv("ORV_BILDSCHIRMFOTO"); !ziel.isEmpty())
        f->grab().save(QString::fromLocal8Bit(ziel) + U("/Beitragsnachweis_Hauptfenster.png"));
    bn->close();
    QApplication::processEvents();
}

// An open statement window follows what happens meanwhile: the send turns its "vorgem." into "Ja"
// while it stays open, and another payroll month closes it with a note, since it would be read for
// the month it was opened in.
TEST_F(BeitragsnachweisMenueTest, OffenesFensterFolgtVersandUndMonatswechsel)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->resize(1024, 720);
    gFirmaDVRNummer[1] = 1234567;
    if (gFirmenname[1].isEmpty())
        gFirmenname[1] = U("Musterfirma");
    maerzAbrechnen();
    ASSERT_FALSE(HasFailure());

    QPointer<QWidget> bn = nachweisOeffnen(f);
    ASSERT_TRUE(bn);
    auto* kassen = bn->findChild<vb::FlexGrid*>(U("fgrKrankenkassen"));
    const int zeile = kassenzeile(kassen);
    ASSERT_GT(zeile, 0);
    kassen->setRow(zeile);
    emit kassen->Click();
    bn->findChild<QPushButton*>(U("cmdWiedergeben"))->click();
    QApplication::processEvents();
    bn->findChild<QPushButton*>(U("cmdBN"))->click();
    m_meldungen->leeren();
    ASSERT_EQ(kassen->TextMatrix(zeile, 2), U("vorgem."));

    nachweisSenden(f);
    ASSERT_TRUE(bn) << "the send leaves the statement window open";
    EXPECT_EQ(kassen->TextMatrix(zeile, 2), U("Ja"));
    EXPECT_EQ(kassen->Row(), zeile) << "the chosen fund stays chosen";
    EXPECT_TRUE(bn->findChild<QPushButton*>(U("cmdStornieren"))->isEnabled());

    // F9 to the next month: the window of the old month goes, and the user is told.
    const QString titel = bn->windowTitle();
    MonatJahrBetrieb::Uebernehmen({int16_t(gAbrechnungsmonat + 1), gAbrechnungsjahr, gBetrieb});
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(bn);
    EXPECT_TRUE(m_meldungen->enthaelt(U("Das Fenster '") + titel + U("' zeigte Daten des bisherigen Abrechnungsmonats")))
        << m_meldungen->texte().join(u'|').toStdString();
    m_meldungen->leeren();
}

} // namespace
