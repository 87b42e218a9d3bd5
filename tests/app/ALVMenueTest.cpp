// End to end on the sample folder: "&Jahresabschluss" → "ALV-Auswertung" lists fixture rows of
// 2004 to 2007 of a copied employee and "Änderungsmeldungen erstellen" leaves waiting rows in the
// outbox; "&Laufend" → "A&rbeitsbescheinigungen" picks a copied employee with stored months, shows
// the preview on tab "&Arbeitsbescheinigung" and prints to the PDF device. With ORV_BILDSCHIRMFOTOS
// set, the main window is saved there with each window open.
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "app/Hauptmenue.h"
#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "print/Drucker.h"
#include "socialinsurance/Datenausgabe.h"
#include "socialinsurance/Fenster/frmArbeitsbescheinigungen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>

namespace {

// Fixture and two tests that drive the real main window over the sample folder and check what
// reaches the databases and the print job. Each test opens the main window, copies the sample
// employee to a number of its own, inserts monthly account rows by SQL and then opens the window
// under test through the menu. The data must be stored before the window opens, because its lists
// are filled from it. Database objects used for the setup live in inner scopes, so they are closed
// before the window works on the same folder.
class ALVMenueTest : public orvtest::HauptfensterTest {
protected:
    // Fields not assigned here keep the sample's values. The employees are read anew after the
    // insert, so that the program's lists know the new number before a window asks for it.
    void dienstnehmer(int dn, const QString& zuname, const QString& versNr)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        ASSERT_TRUE(s.has_value());
        // The copied key belongs to the sample's own row.
        s->ID = 0;
        s->DNNummer = dn;
        s->Betrieb = 1;
        s->Zuname = zuname;
        s->Vorname = QStringLiteral("Karl");
        s->Versicherungsnummer = versNr;
        s->Einstellungen[52] = u'1';  // a man
        s->Austrittsdatum = QDate();
        // The second plus-separated field takes the date number of 1 January 2004, which lies
        // before the 2005 months the first test stores.
        s->Unterbrechungen = QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2004, 1, 1)));
        StammdatenZeilen::Einfuegen(db, *s);
        basStammdaten::StammdatenEinlesen(db);
    }
    void fotografieren(QWidget* h, const char* name)
    {
        const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
        if (fotos.isEmpty())
            return;
        QDir().mkpath(fotos);
        // Pending layout and paint events run first, so that the picture shows the window just
        // opened.
        QApplication::processEvents();
        h->grab().save(fotos + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
    }
};

TEST_F(ALVMenueTest, AuswertungUndAenderungsmeldungen)
{
    gMaxDNNummer = 9899;
    frmInhalt* h = hauptfensterOeffnen();
    h->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    // The entry is offered in 2007 or with the special version's mark, in the higher display mode.
    gSonderversion[1] = QStringLiteral("01");
    gHoheAufloesung = -1;
    const auto kassen = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
    // Index 1 supplies both the fund and its account number for the rows below, so an empty entry
    // ends the test here.
    ASSERT_NE(kassen.Kassen[1], 0) << "the sample folder keeps a fund account";
    // The last six digits, 010549, are the birth date 1 May 1949, which makes the employee 56 on 1
    // May 2005.
    dienstnehmer(61, QStringLiteral("Altmann"), QStringLiteral("1234010549"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The five placeholders are year, month, fund, fund account and settings, bound in that
        // order; the fixed 61 must match the employee made above.
        Abfrage q(db, QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                        "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"DNGruppe\", \"SVGruppe\", "
                                        "\"Krankenkasse\", \"KrankenkasseKontonummer\", \"Einstellungen\", \"BemessungSVlfd\", "
                                        "\"ProgrammVersion\") VALUES (61, ?, ?, 1, 1, 1, 1, 1, ?, ?, ?, 2000, '20061')"));
        // April is stored on purpose as the month before the birthday: five rows go in and four
        // are expected in the list.
        for (int m = 4; m <= 8; ++m)
            q.bind({2005, m, kassen.Kassen[1], kassen.Konten[1], QString(60, u'0')}).ausfuehren();
    }
    Hauptmenue::MenueGewaehlt(QStringLiteral("mnuJahresabschluß"), Hauptmenue::Jahresabschluss::ALVAuswertung);
    QApplication::processEvents();
    QWidget* f = Fensterverwaltung::Geladen(QStringLiteral("frmALVAuswertung"));
    ASSERT_NE(f, nullptr);
    auto* alv = f->findChild<vb::FlexGrid*>(QStringLiteral("fgrALV"));
    ASSERT_NE(alv, nullptr);
    // May to August 2005 listed (56 on 01.05.2005), the first marked.
    QStringList monate;
    // Row 0 holds the headings. Month and mark are joined into one text, so a marked May gives
    // "05J" and an unmarked June just "06".
    for (int r = 1; r < alv->Rows(); ++r)
        if (alv->TextMatrix(r, 0) == QLatin1String("0061"))
            monate << alv->TextMatrix(r, 3) + alv->TextMatrix(r, 17);
    EXPECT_EQ(monate, (QStringList{"05J", "06", "07", "08"}));
    fotografieren(h, "frmALVAuswertung");

    f->findChild<QPushButton*>(QString::fromUtf8("cmdÄnderungsmeldungenErstellen"))->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->meldungen()[0].stil, vb::vbInformation);
    m_meldungen->leeren();
    // The outbox lies in the general database, not in the folder's.
    Datenbank db(gVerbindungAllgemeinDB);
    const auto zeilen = Datenausgabe::Lesen(db, gOrdner);
    // Four months are listed but only May is marked, so one notice is expected.
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].satzart, 6);
    EXPECT_EQ(zeilen[0].dnName, QStringLiteral("Altmann Karl##"));
    EXPECT_EQ(zeilen[0].datensatz.size(), 1400);
    // Offset 554 counts from zero; the eight characters are day, month and year without
    // separators, here the first of the marked month.
    EXPECT_EQ(zeilen[0].datensatz.mid(554, 8), QStringLiteral("01052005"));
}

TEST_F(ALVMenueTest, ArbeitsbescheinigungVorschauUndPdf)
{
    gMaxDNNummer = 9899;
    // Set before dienstnehmer() makes basStammdaten read the employees anew.
    basStammdaten::ListendiensteSetzen(&basScrolllisten::ListeVorbereiten, &basScrolllisten::ListeAbschliessen);
    frmInhalt* h = hauptfensterOeffnen();
    h->resize(1024, 720);
    basStart::HauptfensterAnpassen();
    // Matches the firm that dienstnehmer() and the account rows below carry.
    gBetrieb = 1;
    dienstnehmer(62, QStringLiteral("Bescheinigt"), QStringLiteral("1234150385"));
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                        "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"BruttoLfd\", \"SVGruppe\") "
                                        "VALUES (62, ?, ?, 1, 1, 1, 2100, 1)"));
        // Months 7 to 12 go into the previous year, which gives twelve months in a row ending in
        // June: for 2007, July 2006 to June 2007.
        for (int m = 1; m <= 12; ++m)
            q.bind({int(gAbrechnungsjahr) - (m > 6 ? 1 : 0), m}).ausfuehren();
    }
    QAction* eintrag = h->findChild<QAction*>(Hauptmenue::kLaufend
                                              + QStringLiteral("(%1)").arg(Hauptmenue::Laufend::Arbeitsbescheinigungen));
    ASSERT_NE(eintrag, nullptr);
    // A disabled action ignores trigger(), so this fails here rather than later at the missing
    // window.
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    auto* f = qobject_cast<frmArbeitsbescheinigungen*>(Fensterverwaltung::Geladen(frmArbeitsbescheinigungen::kName));
    ASSERT_NE(f, nullptr);
    // Qt gives the keyboard focus only within the active window, so this comes before setFocus()
    // and the typed keys.
    QApplication::setActiveWindow(h);
    auto* such = f->findChild<OrvTextBox*>(QStringLiteral("txtZuname"));
    such->Text1()->setFocus();
    // The beginning of the name is enough for the search; Return then takes the employee found.
    QTest::keyClicks(such->Text1(), QStringLiteral("Beschein"));
    QTest::keyClick(such->Text1(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->Geladen().dnNummer, 62);
    auto* tab = f->findChild<QTabWidget*>(QStringLiteral("tabAB"));
    tab->setCurrentIndex(2);
    QApplication::processEvents();
    // Bringing the preview page to the front fills the print job; the check also guards the access
    // to the first page below.
    ASSERT_FALSE(f->Druckersteuerung()->Auftrag().seiten.empty());
    EXPECT_NE(f->Druckersteuerung()->Auftrag().seiten[0].textSuchen(QStringLiteral("Bescheinigt")), nullptr);
    fotografieren(h, "frmArbeitsbescheinigungen");

    gDruckername = druck::Druckgeraete::PdfGeraet();
    const QString pdf = aussen(QStringLiteral("Bescheinigung.pdf"));
    // Device and target file are both set before the click, since printing starts at once.
    f->Druckersteuerung()->setPdfDatei(pdf);
    f->findChild<QPushButton*>(QStringLiteral("cmdDrucken"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    // After printing, the window is back on its first page.
    EXPECT_EQ(tab->currentIndex(), 0);
}

} // namespace
