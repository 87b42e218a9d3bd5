// "&Jahresabschluss" → "BGN und Lohnzettel für 2010" end to end on the sample folder: two
// employees copied from a sample with their year of payroll rows; the user opens the entry, checks
// the year, reads and queues the contribution bases of the first fund and queues the wage slips of
// the tax number. The outbox rows and the firm's mark read back from the databases.
#include "Hauptfenstertest.h"
#include "Testdienstnehmer.h"

#include "app/HauptmenueNamen.h"
#include "app/basStart.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/FlexGrid.h"
#include "socialinsurance/Datenausgabe.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Takes the year-end window from its menu entry to the stored results. dienstnehmer() supplies the
// input: it clones a sample employee and writes twelve payroll rows with the fund and account that
// the test has put into m_kasse and m_konto, so these must be set before it is called. The test
// then works through the window tab by tab, and finally reads the outbox from the general database
// and the firm's mark from both the folder database and the global array.
class JahresabschlussMenueTest : public orvtest::HauptfensterTest {
protected:
    void dienstnehmer(int dn, const QString& zuname)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
        // A missing sample row ends only this helper, with the test marked as failed; without the
        // check the next line would dereference an empty optional.
        ASSERT_TRUE(s.has_value());
        s->DNNummer = dn;
        s->Betrieb = 1;
        s->Zuname = zuname;
        s->Austrittsdatum = QDate();
        // The date placed in the entry is the first of January 2009, a year before the payroll
        // rows begin, so it lies ahead of all twelve months.
        s->Unterbrechungen = QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2009, 1, 1)));
        StammdatenZeilen::Einfuegen(db, *s);
        // The master data are read again because the row was written straight into the database.
        basStammdaten::StammdatenEinlesen(db);
        // Sixty characters, all "0" except the one at index 31, which is the 32nd when counted
        // from one.
        QString e(60, u'0');
        e[31] = u'1';
        // The seven placeholders are bound in the order of their columns: employee, month, fund,
        // account, tax office, tax number and e. Everything else is fixed, so each month has 2000
        // gross and the year comes to 24000. The text passes through fromUtf8 because a column
        // name contains an umlaut.
        Abfrage q(db, QString::fromUtf8("INSERT INTO \"Lohnkonten\" (\"DNNummer\", \"Jahr\", \"Monat\", \"Betrieb\", "
                                        "\"BeschäftigungNummer\", \"Beschäftigungsart\", \"SVGruppe\", \"Krankenkasse\", "
                                        "\"KrankenkasseKontonummer\", \"Finanzamt\", \"Steuernummer\", \"Einstellungen\", "
                                        "\"BruttoLfd\", \"BemessungLohnsteuerLfd\", \"BemessungSVlfd\") "
                                        "VALUES (?, 2010, ?, 1, 1, 1, 1, ?, ?, ?, ?, ?, 2000, 1600, 2000)"));
        for (int m = 1; m <= 12; ++m)
            q.bind({dn, m, m_kasse, m_konto, int(gFinanzamtnummer[1]), gSteuernummer[1], e}).ausfuehren();
    }
    int m_kasse = 0;
    QString m_konto;
};

TEST_F(JahresabschlussMenueTest, PruefenBGNVormerkenUndLohnzettelErstellen)
{
    frmInhalt* f = hauptfensterOeffnen();
    basStart::HauptfensterAnpassen();
    f->showNormal();
    f->resize(1024, 720);  // the smallest main window the windows must fit
    gAbrechnungsjahr = 2010;
    gMaxDNNummer = 9899;  // as the start routine sets it
    // Substitutes are set only if the sample folder has no tax office for the first firm, and both
    // values are set together. This must come before dienstnehmer(), which copies them into the
    // payroll rows, so that rows and firm agree.
    if (gFinanzamtnummer[1] == 0) {
        gFinanzamtnummer[1] = 7;
        gSteuernummer[1] = 1234567;
    }
    const auto kassen = basKrankenkassen::KrankenkassenDesBetriebs(0, gKrankenkassenliste);
    ASSERT_NE(kassen.Kassen[1], 0) << "the sample folder keeps a fund account";
    m_kasse = kassen.Kassen[1];
    m_konto = kassen.Konten[1];
    dienstnehmer(1, QStringLiteral("Erster"));
    dienstnehmer(2, QStringLiteral("Zweiter"));

    // Menu actions are named after their menu with the index in brackets, so the constant is
    // enough to find the entry.
    QAction* eintrag =
        f->findChild<QAction*>(QStringLiteral("mnuJahresabschluß(%1)").arg(Hauptmenue::Jahresabschluss::BGNUndLohnzettel));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->text(), QStringLiteral("BGN und Lohnzettel für 2010"));
    ASSERT_TRUE(eintrag->isEnabled());
    eintrag->trigger();
    QApplication::processEvents();
    // A QPointer turns null if the window is deleted, so the checks do not touch a dead window.
    QPointer<QWidget> fenster = Fensterverwaltung::Geladen(QStringLiteral("frmBGNundLohnzettel"));
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    auto knopf = [&](const char* name) { return fenster->findChild<QPushButton*>(QString::fromUtf8(name)); };
    auto* tab = fenster->findChild<QTabWidget*>(QStringLiteral("tabBGN"));
    // With ORV_BILDSCHIRMFOTOS set, a picture of the main window at each step.
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    auto foto = [&](const char* schritt) {
        if (fotos.isEmpty())
            return;
        QDir().mkpath(fotos);
        QApplication::processEvents();
        f->grab().save(fotos + QStringLiteral("/frmBGNundLohnzettel-%1.png").arg(QString::fromUtf8(schritt)));
    };

    knopf("cmdVollständigkeit")->click();
    QApplication::processEvents();
    auto* dn = fenster->findChild<vb::FlexGrid*>(QStringLiteral("fgrDN"));
    // The heading and the two employees make three rows; row 1 is the first below the heading.
    ASSERT_GE(dn->Rows(), 3);
    EXPECT_EQ(dn->TextMatrix(1, 4), QStringLiteral("Ja"));
    foto("Vollstaendigkeit");

    tab->setCurrentIndex(1);
    QApplication::processEvents();
    knopf("cmdWiedergeben")->click();  // the first fund is chosen when the window loads
    QApplication::processEvents();
    // The test itself only went to tab 1; reading the bases moves the window on to tab 2.
    EXPECT_EQ(tab->currentIndex(), 2);
    foto("BGN");
    ASSERT_TRUE(knopf("cmdSammeln")->isEnabled());
    knopf("cmdSammeln")->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Die vorgemerkte Meldung")));

    tab->setCurrentIndex(3);
    QApplication::processEvents();
    foto("Lohnzettel");
    knopf("cmdErstellen")->click();
    QApplication::processEvents();
    EXPECT_TRUE(m_meldungen->enthaelt(QStringLiteral("Die vorgemerkte Meldung")));

    Datenbank allg(gVerbindungAllgemeinDB);
    int bgn = 0, arbeitsstaetten = 0, lohnzettel = 0;
    for (const auto& z : Datenausgabe::Lesen(allg)) {
        // Each comparison counts as 0 or 1, so the sums are the numbers of matching rows.
        bgn += z.satzart == 40 && z.gruppe == 2010;
        arbeitsstaetten += z.satzart == 45 && z.gruppe == 11;
        if (z.satzart == 202) {
            ++lohnzettel;
            EXPECT_EQ(z.datensatz.size(), 980 * 3);
            EXPECT_EQ(z.dnName, QStringLiteral("##"));
        }
    }
    EXPECT_EQ(bgn, 2);
    EXPECT_EQ(arbeitsstaetten, 2);
    // Two employees are expected to give two rows each of the kinds 40 and 45, but a single row of
    // kind 202, whose data hold 980 * 3 = 2940 characters.
    EXPECT_EQ(lohnzettel, 1);
    Datenbank ordner(gVerbindungOrdnerDB);
    // The mark has to be in the table and in the global array alike, since the program keeps it in
    // both.
    EXPECT_EQ(ordner.wert(QStringLiteral("SELECT \"LohnzettelAbgegeben\" FROM \"Firmenstammdaten\" WHERE \"ID\" = 1")).toInt(), 2010);
    EXPECT_EQ(gLohnzettelAbgegeben[1], 2010);
    fenster->close();
}

} // namespace
