// The health-insurer and municipality assessment windows end to end on the sample folder: two
// employees with their month stored by the payroll run. The user opens each window from its menu
// entry in a 1024 x 720 main window, reads and prints the list into a PDF whose text shows the
// title and the sum, enters a leasing record that the municipal-tax computation of the month then
// includes, and moves a municipality account with the question answered. With
// ORV_BILDSCHIRMFOTOS=<directory> a picture of the main window with each window is saved there.
#include "Hauptfenstertest.h"
#include "GespeicherterMonat.h"
#include "../print/Druckliste.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Kommunalsteuer.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "Steuerelemente/OrvTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Control names and messages here contain umlauts, such as "chkAbändern", so literals of that kind
// pass through UTF-8. findChild compares object names exactly, and a wrongly decoded name would
// give null.
QString U(const char* s) { return QString::fromUtf8(s); }

// The test overwrites process-wide settings: the printer setup, the fund list and the fund names.
// The fixture keeps the earlier fund values in its members and puts them back in TearDown, so a
// later test in the same process doesn't see this one's fund.
class BemessungenMenueTest : public orvtest::HauptfensterTest {
protected:
    void TearDown() override
    {
        // The setup callback last installed still holds the path of this test's PDF. Clearing it
        // keeps a later print from being sent there.
        frmDrucke::EinrichtungSetzen({});
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        gKrankenkassenliste = m_kassen;
        basKrankenkassen::gKrankenkassenName = m_kassenNamen;
        HauptfensterTest::TearDown();
    }
    // Finds the entry by its object name, the menu's name with the index in brackets, and triggers
    // it as a user's choice would. The result is null when the entry is missing or no window of
    // that name is loaded afterwards, so callers check it before use.
    QWidget* oeffnen(frmInhalt* f, int index, const char* fenster)
    {
        QAction* eintrag = f->findChild<QAction*>(QStringLiteral("%1(%2)").arg(Hauptmenue::kBemessungen).arg(index));
        EXPECT_NE(eintrag, nullptr);
        if (!eintrag)
            return nullptr;
        EXPECT_TRUE(eintrag->isEnabled());
        eintrag->trigger();
        QApplication::processEvents();
        QWidget* w = Fensterverwaltung::Geladen(QString::fromLatin1(fenster));
        if (w)
            QApplication::setActiveWindow(w);
        return w;
    }
    // Runs the external program pdftotext and takes the text from its standard output, named by
    // the "-". If the program can't be started the text is empty, and the callers' contains()
    // checks fail. "-layout" keeps the columns of the printed list in place.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Does nothing unless the environment variable names a directory. The directory has to exist
    // already, since save() creates none.
    static void foto(QWidget* hauptfenster, const char* name)
    {
        if (const QString ordner = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS"); !ordner.isEmpty()) {
            QApplication::processEvents();
            hauptfenster->grab().save(ordner + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
        }
    }
    // These initialisers run when the fixture is constructed, before SetUp and the test body, so
    // they hold the values from before the test's changes.
    QString m_kassen = gKrankenkassenliste;
    std::array<QString, 20> m_kassenNamen = basKrankenkassen::gKrankenkassenName;
};

TEST_F(BemessungenMenueTest, VomMenueBisZumPdfUndZurKommunalsteuer)
{
    frmInhalt* f = hauptfensterOeffnen();
    f->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    ASSERT_TRUE(orvtest::MonatSpeichern({1, QStringLiteral("Erster"), 2000, 1500, std::nullopt}))
        << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_TRUE(orvtest::MonatSpeichern({2, QStringLiteral("Zweiter"), 1500, 1100, std::nullopt}))
        << m_meldungen->texte().join(u'|').toStdString();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Without a WHERE clause this reaches both stored months. They land on one fund account
        // and one municipality account, with the gross pay as both bases, so each window has to
        // show 2.000 + 1.500 = 3.500,00.
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Krankenkasse = 11, KrankenkasseKontonummer = '1234', "
                                     "BemessungSVlfd = BruttoLfd, BemessungSVVorher = NULL, "
                                     "GemeindeKontonummer = '1010111', BemessungKommunalsteuer = BruttoLfd"));
    }
    // The entry repeats fund 11 and account 1234 from the update above. The name set at index 11
    // is the one expected in the printed title.
    gKrankenkassenliste = QStringLiteral("1*11*1234*MV*0#");
    basKrankenkassen::gKrankenkassenName[11] = QStringLiteral("Wiener");
    orvtest::listendruckerAnmelden();
    gDruckername = orvtest::kListendrucker;
    frmDrucke::NachlaufSetzen(0);

    // "Bemessungen &Krankenkasse (WB, KU etc.)": read the month, print.
    QPointer<QWidget> krk = oeffnen(f, Hauptmenue::Sonstiges::BemessungenKrankenkasse, "frmBemessungenKrK");
    ASSERT_TRUE(krk);
    foto(f, "frmBemessungenKrK_Vorgaben");
    krk->findChild<QPushButton*>(QStringLiteral("cmdWiedergeben"))->click();
    auto* bem = krk->findChild<vb::FlexGrid*>(QStringLiteral("fgrBem"));
    ASSERT_TRUE(bem);
    // Row 0 is the heading, so 1 + 2 + 1 makes four rows and the sum stands in row 3.
    ASSERT_EQ(bem->Rows(), 4);  // two employees and "S U M M E N"
    EXPECT_EQ(bem->TextMatrix(3, 0), QStringLiteral("S U M M E N"));
    EXPECT_EQ(bem->TextMatrix(3, 1), QStringLiteral("3.500,00"));
    foto(f, "frmBemessungenKrK_Bemessungen");
    const QString pdf1 = aussen(QStringLiteral("Krankenkasse.pdf"));
    // Set before the click, because printing starts from it. The path is captured by value, as the
    // callback outlives this statement.
    frmDrucke::EinrichtungSetzen([pdf1](Drucker& d) { d.setPdfDatei(pdf1); });
    krk->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(QFile::exists(pdf1));
    const QString t1 = pdfText(pdf1);
    EXPECT_TRUE(t1.contains(QStringLiteral("Bemessungen Wiener Gebietskrankenkasse, Kto.Nr. 1234, Monat:"))) << t1.toStdString();
    EXPECT_TRUE(t1.contains(QStringLiteral("3.500,00"))) << t1.toStdString();
    krk->close();
    QApplication::processEvents();

    // "&Gemeinde (Kommunalst., U-Bahn-Abgabe)": the list read at opening, print.
    QPointer<QWidget> gem = oeffnen(f, Hauptmenue::Sonstiges::BemessungenGemeinde, "frmBemessungenGemeinde");
    ASSERT_TRUE(gem);
    foto(f, "frmBemessungenGemeinde");
    auto* liste = gem->findChild<vb::FlexGrid*>(QStringLiteral("fgrBem"));
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->Rows(), 4);
    EXPECT_EQ(liste->TextMatrix(3, 0), QStringLiteral("SUMMEN"));
    EXPECT_EQ(liste->TextMatrix(3, 1), QStringLiteral("3.500,00"));
    const QString pdf2 = aussen(QStringLiteral("Gemeinde.pdf"));
    frmDrucke::EinrichtungSetzen([pdf2](Drucker& d) { d.setPdfDatei(pdf2); });
    gem->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    const QString t2 = pdfText(pdf2);
    // The stored key 1010111 is the postal code 1010 followed by the account 111; the title shows
    // the account alone.
    EXPECT_TRUE(t2.contains(QStringLiteral("Kto.Nr.: 111, Monat:"))) << t2.toStdString();
    EXPECT_TRUE(t2.contains(QStringLiteral("3.500,00"))) << t2.toStdString();

    // A leasing record of 1.000,00 for salaried employees: saved on closing, read by the municipal tax.
    gBetrieb = 1;
    gem->close();
    QApplication::processEvents();
    gem = oeffnen(f, Hauptmenue::Sonstiges::BemessungenGemeinde, "frmBemessungenGemeinde");
    ASSERT_TRUE(gem);
    gem->findChild<QTabWidget*>(QStringLiteral("tabGemeinde"))->setCurrentIndex(2);
    gem->findChild<OrvTextBox*>(QStringLiteral("txtAngestellte"))->setText(QStringLiteral("1.000,00"));
    gem->findChild<QPushButton*>(QStringLiteral("cmdVormerken"))->click();
    foto(f, "frmBemessungenGemeinde_Ausleihungen");
    gem->close();
    QApplication::processEvents();
    // The amount stands in the record in cents: 1.000,00 becomes 100000. The key in front of it
    // ties it to the municipality.
    EXPECT_TRUE(gPersonalausleihungen.contains(QStringLiteral("<1010111<100000<0<#"))) << gPersonalausleihungen.toStdString();
    const Kommunalsteuer::Ergebnis kst =
        Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(gAbrechnungsjahr, gAbrechnungsmonat, 0));
    // Without this flag a result lacking the municipality would pass, since the loop would then
    // compare nothing.
    bool gefunden = false;
    for (const Kommunalsteuer::Gemeinde& g : kst.gemeinden)
        if (g.schluessel == QStringLiteral("1010111")) {
            gefunden = true;
            EXPECT_DOUBLE_EQ(g.bemessung[size_t(gAbrechnungsmonat)], 4500.0);  // 3.500,00 + the record's 1.000,00
        }
    EXPECT_TRUE(gefunden);

    // The move of the account on "Zugehörigkeiten", answered "Ja": the window closes.
    gem = oeffnen(f, Hauptmenue::Sonstiges::BemessungenGemeinde, "frmBemessungenGemeinde");
    ASSERT_TRUE(gem);
    gem->findChild<QTabWidget*>(QStringLiteral("tabGemeinde"))->setCurrentIndex(1);
    // click() emits clicked as a user's click does, which setChecked() would not.
    gem->findChild<QCheckBox*>(U("chkAbändern"))->click();
    auto* konto = gem->findChild<OrvTextBox*>(QStringLiteral("txtVonKontonummer"));
    EXPECT_EQ(konto->txtText(), QStringLiteral("111"));  // the year's only account
    gem->findChild<OrvTextBox*>(QStringLiteral("txtAufPLZ"))->setText(QStringLiteral("1010"));
    gem->findChild<OrvTextBox*>(QStringLiteral("txtAufKontonummer"))->setText(QStringLiteral("222"));
    foto(f, "frmBemessungenGemeinde_Zugehoerigkeiten");
    // The answer has to be waiting before the click, because the question comes up while the click
    // is handled.
    m_meldungen->antworte(vb::vbYes);
    gem->findChild<QPushButton*>(U("cmdÄndern"))->click();
    QApplication::processEvents();
    // Comparing the whole list proves that the question came first, the confirmation second and
    // nothing else besides. The count of 2 is one stored month for each of the two employees.
    EXPECT_EQ(m_meldungen->texte(),
              (QStringList{U("Es werden 2 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"),
                           U("Kontonummer wunschgemäß abgeändert! Es wurden 2 Abrechnungsmonate (Lohnkonten) geändert.")}));
    m_meldungen->leeren();
    // processEvents() alone may leave a deleteLater() pending, so deferred deletions are delivered
    // explicitly. The check below accepts a window that is destroyed, which makes the QPointer
    // null, or merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gem && gem->isVisible());
    Datenbank db(gVerbindungOrdnerDB);
    // The new key is again postal code and account, 1010 and 222. Two hits mean both months were
    // moved in the database, not just reported as moved.
    Abfrage q(db, QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE GemeindeKontonummer = '1010222'"));
    q.ausfuehren();
    ASSERT_TRUE(q.naechste());
    EXPECT_EQ(q.wert(0).toInt(), 2);
}

} // namespace
