/*
 * Drives the window for yearly contribution statements and wage slips through its buttons, grids
 * and tabs, and checks what it shows, prints and puts into the output queue. The fixture builds a
 * 2010 folder with two employees, one of them with unsettled months, and the tests open the window
 * on it. They follow the order the window enforces: the completeness check unlocks the pages, a
 * chosen fund row is read into the statement page, and the result can then be printed or queued.
 * Queue contents are read back from the database, not from the window. Globals and static settings
 * are shared between tests, so they are set and put back around them.
 */
#include "../Jahrestestdaten.h"
#include "../../print/Druckliste.h"
#include "Golden.h"

#include "Formulare/Fensterverwaltung.h"
#include "platform/FlexGrid.h"
#include "platform/Heute.h"
#include "print/Drucker.h"
#include "print/Fenster/frmDrucke.h"
#include "print/Listendruck.h"
#include "socialinsurance/Datenausgabe.h"
#include "yearend/Beitragsgrundlagen.h"
#include "yearend/Fenster/frmBGNundLohnzettel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Object names such as cmdVollständigkeit contain umlauts too, so lookups by name need the same
// UTF-8 conversion as the captions.
QString U(const char* s) { return QString::fromUtf8(s); }

// Holds the common data and the helpers for reaching controls by object name. The expected sums,
// months and account numbers in the tests all derive from the values set here, so a change in
// SetUp moves them.
class frmBGNundLohnzettelTest : public orvtest::Jahrestest {
protected:
    void SetUp() override
    {
        // The base fixture and the 2010 folder come first, because the firm, employees and months
        // below are written into them.
        Jahrestest::SetUp();
        ordnerAnlegen(2010);
        Fensterverwaltung::Zuruecksetzen();
        Fensterverwaltung::Registrieren(U("frmBGNundLohnzettel"), [] { return new frmBGNundLohnzettel; });
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        frmDrucke::NachlaufSetzen(0);
        // A fixed clock, shortly after the end of the folder's year, keeps results independent of
        // the day the tests run.
        vb::HeuteFestlegen(QDateTime(QDate(2011, 1, 31), QTime(15, 32)));
        // Entries end with '#', their fields are divided by '*': fund 11 with account 123 and fund
        // 12 with account 456. Having two funds matters, since the window returns to its first tab
        // after one of them is queued.
        gKrankenkassenliste = QStringLiteral("1*11*123*0*0#1*12*456*0*0#");
        firma(1, 7, 1234567);
        gFirmenname[21] = gFirmenname[1];
        anlegen({{1, U("Arbeit"), U("Anna"), orvtest::Periode(1, QDate(2005, 1, 1))},
                 {2, U("April"), U("Bert"), orvtest::Periode(1, QDate(2010, 4, 1)), QStringLiteral("2345010180")}});
        // The amounts are the same every month, so a statement sum is 2,000 times the settled
        // months: 12 give 24,000 for employee 1, 7 give 14,000 for employee 2.
        const orvtest::Spaltenwerte lohn = {{QStringLiteral("BemessungSVlfd"), 2000.0}, {QStringLiteral("BruttoLfd"), 2000.0},
                                            {QStringLiteral("BemessungLohnsteuerLfd"), 1600.0}, {QStringLiteral("SVLfd"), 360.0}};
        monate(1, 12, lohn);
        orvtest::Spaltenwerte zwei = lohn;
        zwei.emplace_back(QStringLiteral("DNNummer"), 2);
        // Employee 2 is employed from April to December, nine months, but has runs for seven. The
        // completeness check must report the other two.
        monate(4, 10, zwei);  // November and December not settled
    }
    void TearDown() override
    {
        // The window goes first, while the folder, the test printer and the registered windows it
        // may use still exist. The static settings are then put back, and the base fixture comes
        // last.
        if (m_f)
            m_f->close();
        delete m_f;
        Fensterverwaltung::Zuruecksetzen();
        frmDrucke::NachlaufSetzen(1);
        druck::Druckgeraete::TestgeraeteAbmelden();
        vb::HeuteFestlegen({});
        Jahrestest::TearDown();
    }
    // Opens a fresh window and destroys an earlier one, so controls fetched before a second call
    // are dangling and must be looked up again.
    frmBGNundLohnzettel* oeffnen()
    {
        if (m_f) {
            m_f->close();
            delete m_f;
        }
        m_f = new frmBGNundLohnzettel;
        m_f->resize(1000, 700);
        m_f->show();
        QApplication::setActiveWindow(m_f);
        return m_f;
    }
    // Finds a control by object name and type, a push button unless told otherwise. A wrong name
    // or type yields null, which the callers do not check.
    template <typename T = QPushButton>
    T* c(const char* name) const
    {
        return m_f->findChild<T*>(U(name));
    }
    vb::FlexGrid* g(const char* name) const { return c<vb::FlexGrid>(name); }
    // Pages by index: 0 employees, 1 health funds, 2 the statement read for a fund, 3 wage slips.
    void reiter(int i) { c<QTabWidget>("tabBGN")->setCurrentIndex(i); }
    // Centre of a cell in viewport coordinates. The row is counted as in TextMatrix, heading
    // included, and TabellenZeile converts it to the row the Qt view uses for its geometry.
    static QPoint mitte(vb::FlexGrid* g, int row, int col)
    {
        const int tz = g->TabellenZeile(row);
        return QPoint(g->columnViewportPosition(col) + g->columnWidth(col) / 2, g->rowViewportPosition(tz) + g->rowHeight(tz) / 2);
    }
    // The event goes to the viewport, because the positions from mitte are relative to it and not
    // to the grid's outer frame.
    static void klick(vb::FlexGrid* g, int row, int col = 0) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, mitte(g, row, col)); }
    // The last column is included: bis = 7 returns eight cells.
    static QStringList zellen(vb::FlexGrid* g, int row, int bis)
    {
        QStringList z;
        for (int c = 0; c <= bis; ++c)
            z << g->TextMatrix(row, c);
        return z;
    }
    // Reads the output queue through its own connection, one line per record. The last field is
    // the length of the record, not its text, so expectations fix the record size without
    // repeating its content.
    static QStringList ausgang()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        QStringList l;
        for (const auto& z : Datenausgabe::Lesen(db))
            l << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(z.satzart).arg(z.gruppe).arg(z.dnName).arg(z.krankenkasse)
                     .arg(z.kontonummer).arg(z.jahr).arg(z.datensatz.size());
        return l;
    }

    // Null until oeffnen runs. The fixture owns the window and deletes it in TearDown.
    frmBGNundLohnzettel* m_f = nullptr;
};

} // namespace

TEST_F(frmBGNundLohnzettelTest, LadenPruefenLesenDruckenVormerken)
{
    oeffnen();
    EXPECT_EQ(m_f->windowTitle(), U("Beitragsgrundlagennachweise und Lohnzettel für 2010"));
    auto* tab = c<QTabWidget>("tabBGN");
    EXPECT_FALSE(tab->isTabEnabled(1));
    EXPECT_FALSE(tab->isTabEnabled(2));
    EXPECT_FALSE(tab->isTabEnabled(3));
    EXPECT_EQ(tab->tabText(2), U("BGN/Arbeitsstätten"));
    vb::FlexGrid* dn = g("fgrDN");
    ASSERT_EQ(dn->Rows(), 3);
    EXPECT_EQ(zellen(dn, 2, 2), (QStringList{U("2"), U("April Bert"), U("04 - 12")}));
    EXPECT_EQ(g("fgrKrankenkassen")->TextMatrix(1, 2), U("noch nicht erstellt"));

    // The check unlocks the fund and wage-slip pages. The statement page stays locked until a
    // fund's statement has been read.
    c("cmdVollständigkeit")->click();
    EXPECT_FALSE(c("cmdVollständigkeit")->isEnabled());
    EXPECT_TRUE(tab->isTabEnabled(1));
    EXPECT_TRUE(tab->isTabEnabled(3));
    EXPECT_FALSE(tab->isTabEnabled(2));
    EXPECT_EQ(zellen(dn, 1, 7), (QStringList{U("1"), U("Arbeit Anna"), U("01 - 12"), U("1"), U("Ja"), U("Ja"), U("Nein"), QString()}));
    // April to December is nine months, of which April to October are settled: 9 - 7 = 2.
    EXPECT_EQ(dn->TextMatrix(2, 7), U("2 Monate nicht abger."));
    EXPECT_EQ(zellen(g("fgrFA"), 1, 2), (QStringList{U("07"), U("1234567"), U("Nein")}));

    reiter(1);
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Krankenkassen und Kontonummern")));
    klick(g("fgrKrankenkassen"), 1);
    c("cmdWiedergeben")->click();
    EXPECT_EQ(tab->currentIndex(), 2);
    // the hint names the page's button as it is captioned
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("\"Datensätze BGN/Arbeitsstätten erstellen\"")));
    vb::FlexGrid* bgn = g("fgrBGN");
    ASSERT_EQ(bgn->Rows(), 6);  // heading, title, two lines, sums, empty row
    EXPECT_EQ(bgn->TextMatrix(1, 1), U("Arbeiter und Angestellte:"));
    // The months here are the settled ones, 04-10, whereas the employee list shows the employment,
    // 04 - 12. Seven months at 2,000 make 14,000.
    EXPECT_EQ(zellen(bgn, 3, 7), (QStringList{U("2"), U("April Bert"), U("2345010180"), U("1"), U("04-10"), U("2"),
                                              U("14.000,00"), QString()}));
    // 24,000 of employee 1 plus 14,000 of employee 2.
    EXPECT_EQ(bgn->TextMatrix(4, 6), U("38.000,00"));
    EXPECT_TRUE(c("cmdSammeln")->isEnabled());
    // Each page shows its own hint: the wage-slip page does not keep the statement's, whose button
    // it lacks, and the first page shows again the hint it opened with.
    reiter(3);
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Zuerst Fa-Nr. und Steuernummer auswählen")));
    EXPECT_FALSE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Beitragsgrundlagennachweis")));
    reiter(0);
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("Krankenkassen und Kontonummern")));
    reiter(2);
    EXPECT_TRUE(c<QTextEdit>("txtKommentar")->toPlainText().contains(U("\"Datensätze BGN/Arbeitsstätten erstellen\"")));

    c("cmdDrucken")->click();
    EXPECT_TRUE(c("cmdDrucken")->isEnabled());
    const druck::Druckauftrag& auftrag = frmDrucke::LetzterAuftrag();
    ASSERT_FALSE(auftrag.seiten.empty());
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(auftrag).toUtf8(), U("BGN_Liste29.txt")));
    // One layout: the window prints the statement through the statement's print format, the one
    // whose page test shows no column running into the next.
    EXPECT_EQ(Listendruck::FlexGridQuelle(*g("fgrBGN2")).FormatString(), Beitragsgrundlagen::kDruckFormat);
    {
        // The same table is rebuilt by hand from the format and the visible cells. Dropping the
        // first character of each part removes the alignment mark and leaves the heading text.
        QStringList koepfe;
        for (const QString& k : Beitragsgrundlagen::kDruckFormat.split(u'|'))
            koepfe << k.mid(1);
        QStringList text{koepfe.join(u'\t')};
        // Row 0 is skipped because the headings already come from the format, and column 0 because
        // it is not part of the printed table.
        for (int r = 1; r < bgn->Rows(); ++r) {
            QStringList z;
            for (int s = 1; s < bgn->Cols(); ++s)
                z << bgn->TextMatrix(r, s);
            text << z.join(u'\t');
        }
        const Listendruck::Tabelle t(Beitragsgrundlagen::kDruckFormat, text);
        std::array<QString, 6> ueberschriften{};
        ueberschriften[0] = U("Beitragsgrundlagennachweis ") + gKrankenkassenName[11] + U(" Gebietskrankenkasse, Kto.Nr. 123, Jahr: 2010");
        const std::array<QString, 6> leer{};
        const std::array<uint8_t, 21> keine{};
        Drucker dru;
        ASSERT_TRUE(Listendruck::Drucken(dru, t, Listendruck::ScrolllisteLayout(29, t.Cols(), ueberschriften, leer, false, keine, leer, 0, 0), {}));
        // Equal listings show that the window adds nothing of its own between the grid and the
        // page. The golden file above fixes the content itself.
        EXPECT_EQ(orvtest::Auflistung(auftrag), orvtest::Auflistung(dru.Auftrag()));
    }

    c("cmdSammeln")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Die vorgemerkte Meldung können Sie über Menü 'Laufend'")));
    // The button goes off after queueing, so a second click cannot queue the same statement again.
    EXPECT_FALSE(c("cmdSammeln")->isEnabled());
    const QStringList rows = ausgang();
    // Four records for two employees, two of them compared in full. The trailing 450 and 300 are
    // record lengths.
    EXPECT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows.contains(U("40|2010|Arbeit Anna##|11|123|0|450")));
    EXPECT_TRUE(rows.contains(U("45|11|April Bert##|11|123|0|300")));
    EXPECT_EQ(g("fgrKrankenkassen")->TextMatrix(1, 2), U("Meldung(en) vorgem."));
    EXPECT_EQ(tab->currentIndex(), 0);  // two fund rows: back to the first tab
}

TEST_F(frmBGNundLohnzettelTest, LohnzettelMitKorrekturUndOhneDatensatz)
{
    oeffnen();
    c("cmdVollständigkeit")->click();
    reiter(3);
    EXPECT_FALSE(c<QCheckBox>("chkKorrektur")->isEnabled());  // not yet created for the pair
    EXPECT_FALSE(c<QRadioButton>("optMitteilungen")->isEnabled());
    klick(g("fgrFA"), 1);
    c("cmdErstellen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Die vorgemerkte Meldung")));
    EXPECT_EQ(g("fgrFA")->TextMatrix(1, 2), U("Ja"));
    EXPECT_EQ(gLohnzettelAbgegeben[1], 2010);
    // The whole batch is a single queue row of 980 * 3 = 2,940 characters, without an employee's
    // name. The field holding the name in statement records is just "##" here.
    EXPECT_EQ(ausgang(), QStringList{U("202|8|##|7|1234567|0|%1").arg(980 * 3)});

    // opened again: the pair shows "Ja", so a correction can be made; it replaces the waiting batch
    oeffnen();
    c("cmdVollständigkeit")->click();
    reiter(3);
    EXPECT_EQ(g("fgrFA")->TextMatrix(1, 2), U("Ja"));
    ASSERT_TRUE(c<QCheckBox>("chkKorrektur")->isEnabled());
    // Cancellation is ticked first on purpose, so that ticking the correction has something to
    // clear.
    c<QCheckBox>("chkStornoLZ")->click();
    c<QCheckBox>("chkKorrektur")->click();
    EXPECT_FALSE(c<QCheckBox>("chkStornoLZ")->isChecked());  // never both
    klick(g("fgrFA"), 1);
    c("cmdErstellen")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("Die vorgemerkte Meldung")));
    // The list has exactly one element, so the first batch is gone. "#K#" in place of "##" marks
    // the correction, and the length is unchanged.
    EXPECT_EQ(ausgang(), QStringList{U("202|8|#K#|7|1234567|0|%1").arg(980 * 3)});

    // both employees taken out by double click: nothing to queue
    reiter(0);
    vb::FlexGrid* dn = g("fgrDN");
    for (int r : {1, 2}) {
        klick(dn, r, 1);
        // Qt delivers a real double click as press, release, double click, release. klick supplies
        // the first pair and the call below the final release.
        QTest::mouseDClick(dn->viewport(), Qt::LeftButton, {}, mitte(dn, r, 1));
        QTest::mouseRelease(dn->viewport(), Qt::LeftButton, {}, mitte(dn, r, 1));
        EXPECT_EQ(dn->TextMatrix(r, 5), U("Nein"));
    }
    reiter(3);
    klick(g("fgrFA"), 1);
    // Earlier confirmations are dropped so that the count below covers this click alone.
    m_meldungen->leeren();
    c("cmdErstellen")->click();
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, U("Keine Datensätze festgestellt."));
    // A build without records leaves the correction queued before it untouched.
    EXPECT_EQ(ausgang(), QStringList{U("202|8|#K#|7|1234567|0|%1").arg(980 * 3)});
}

TEST_F(frmBGNundLohnzettelTest, OptionenUndKopie)
{
    // One November row of employment type 12 for employee 2 is what makes the notices option
    // available. With the plain fixture data it is disabled.
    zeile({{QStringLiteral("DNNummer"), 2}, {QString::fromUtf8("Beschäftigungsart"), 12}, {QStringLiteral("Monat"), 11}});
    oeffnen();
    c("cmdVollständigkeit")->click();
    reiter(3);
    auto* opt = c<QRadioButton>("optMitteilungen");
    ASSERT_TRUE(opt->isEnabled());  // free service contracts exist
    opt->click();
    EXPECT_EQ(c("cmdErstellen")->text(), U("&MITTEILUNGEN erstellen"));
    c<QRadioButton>("optLohnzettel")->click();
    EXPECT_EQ(c("cmdErstellen")->text(), U("&LOHNZETTEL erstellen"));

    // Set after the window is open and checked: reading a statement still works in a copy, and the
    // refusal comes when something is to be queued.
    gInKopie = true;
    reiter(1);
    klick(g("fgrKrankenkassen"), 1);
    c("cmdWiedergeben")->click();
    c("cmdSammeln")->click();
    // Exactly one message, so reading the statement raised none and the refusal belongs to
    // cmdSammeln.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QString::fromUtf8(Datenausgabe::kKopieVerboten));
    reiter(3);
    klick(g("fgrFA"), 1);
    c("cmdErstellen")->click();
    EXPECT_EQ(m_meldungen->meldungen().back().text, QString::fromUtf8(Datenausgabe::kKopieVerboten));
    gInKopie = false;
    EXPECT_TRUE(ausgang().isEmpty());
    // The refused run must not record the year as handed in either. A successful one stores 2010
    // here.
    EXPECT_EQ(gLohnzettelAbgegeben[1], 0);
}

TEST_F(frmBGNundLohnzettelTest, SpaeteresJahrAlsDieVersion)
{
    // A version year before the folder's 2010 still lets the statement be read in full, six rows
    // as usual, but it cannot be queued.
    Beitragsgrundlagen::VersionsjahrSetzen(2009);
    oeffnen();
    c("cmdVollständigkeit")->click();
    reiter(1);
    klick(g("fgrKrankenkassen"), 1);
    c("cmdWiedergeben")->click();
    EXPECT_TRUE(m_meldungen->enthaelt(U("nicht zum Versand vorgemerkt werden")));
    EXPECT_EQ(g("fgrBGN")->Rows(), 6);
    EXPECT_FALSE(c("cmdSammeln")->isEnabled());
    // The setting is not tied to the window and would carry over into later tests.
    Beitragsgrundlagen::VersionsjahrSetzen(0);
}

// A year without runs: reading a fund's statement and building the wage slips both say that there
// is nothing to build, instead of "wurde … erstellt" over an empty list or a click without answer.
TEST_F(frmBGNundLohnzettelTest, OhneAbrechnungenIstNichtsZuErstellen)
{
    {
        // Removes the months written by SetUp while the employees stay. The inner scope ends this
        // connection before the window opens.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DELETE FROM Lohnkonten"));
    }
    oeffnen();
    c("cmdVollständigkeit")->click();
    reiter(1);
    klick(g("fgrKrankenkassen"), 1);
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbOK);
    c("cmdWiedergeben")->click();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << m_meldungen->texte().join(u'|').toStdString();
    EXPECT_EQ(m_meldungen->texte().front(),
              U("Für ") + gKrankenkassenName[11]
                  + U(" Gebietskrankenkasse, Kto.Nr. 123 wurden im Jahr 2010 keine Beitragsgrundlagen auf den "
                      "Lohnkonten vorgefunden. Es ist kein Beitragsgrundlagennachweis zu erstellen."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbInformation);
    // The statement page opens even without a result, so its hint has to carry the explanation
    // too.
    EXPECT_EQ(c<QTabWidget>("tabBGN")->currentIndex(), 2);
    const QString hinweis = c<QTextEdit>("txtKommentar")->toPlainText();
    EXPECT_FALSE(hinweis.contains(U("wurde obiger Beitragsgrundlagennachweis erstellt"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(U("kein Beitragsgrundlagennachweis zu erstellen"))) << hinweis.toStdString();
    EXPECT_FALSE(c("cmdSammeln")->isEnabled());
    // Nor is an empty statement printed.
    EXPECT_FALSE(c("cmdDrucken")->isEnabled());

    // No tax-office row is clicked here, yet the button must still answer with a message.
    reiter(3);
    m_meldungen->leeren();
    m_meldungen->antworte(vb::vbOK);
    c("cmdErstellen")->click();
    ASSERT_EQ(m_meldungen->texte().size(), 1) << "the click answers";
    EXPECT_EQ(m_meldungen->texte().front(),
              U("Es wurden im Jahr 2010 noch keine Abrechnungen auf den Lohnkonten vorgefunden. Es sind keine Lohnzettel "
                "zu erstellen."));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbInformation);
    EXPECT_TRUE(ausgang().isEmpty());
}
