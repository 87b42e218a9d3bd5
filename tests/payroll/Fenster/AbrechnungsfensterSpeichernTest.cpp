// The payroll run window's "&Speichern" and "&Drucken und Speichern" on the sample folder: employee
// 1 copied from sample 9900, a computed March in the window's state, the buttons pressed. What is
// stored, what the window shows afterwards, and the trial-run, lock, failure and reprint paths.
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Abrechnungsfenstertest.h"
#include "Testdatenbanken.h"
#include "Testdienstnehmer.h"

#include "Steuerelemente/OrvTextBox.h"
#include "Formulare/Feldwert.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/InterneSicherung.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungSpeichern.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "platform/Satzdatei.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// The SQL texts of the tests write this number out as DNNummer = 1, so changing the constant alone
// would make them read another employee.
constexpr int kDN = 1;

// The window with its slip drawing recorded instead of printed.
class Abrechnungsfenster : public frmAbrechnung {
public:
    // One entry per call, holding the argument of that call. {3} therefore means a single call
    // asking for three copies, not three calls.
    std::vector<int> drucke;
    void AbrechnungDrucken(int modus) override { drucke.push_back(modus); }
};

// The fixture builds a folder with one employee, shows the window and puts a finished calculation
// straight into its state, so no calculation has to run first. A test changes that state, presses
// a button, lets the events run and then compares three things: the rows in the folder, the state
// z of the window and the messages in m_meldungen.
class AbrechnungsfensterSpeichernTest : public orvtest::OrvTest {
protected:
    // The order matters. The folder must exist before the employee row is inserted, the row must
    // be in place before OrdnerLesen reads the folder, and the window is built last, on the
    // globals that result. A failing ASSERT here leaves m_f null; the test body is then skipped,
    // but TearDown still runs.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, int16_t(jahr()));
        gMaxDNNummer = 9899;
        gAbrechnungsmonat = 3;
        {
            Datenbank db(gVerbindungOrdnerDB);
            std::optional<StammdatenZeile> s = orvtest::Musterzeile(db);
            ASSERT_TRUE(s.has_value());
            s->DNNummer = kDN;
            s->Betrieb = 1;
            s->Zuname = QStringLiteral("Berger");
            // All 90 positions start as "0", so a position that a store changes stands out when a
            // test reads it back.
            s->Einstellungen = QString(90, u'0');
            // Eleven separators with nothing between them. A store fills the section after the
            // first one, which leaves ten in a row at the end of the expected texts below.
            s->Diverses = QStringLiteral("###########");
            stammdatenID = StammdatenZeilen::Einfuegen(db, *s);
            orvtest::OrdnerLesen(db);
        }
        // Set again after the folder has been read, so the window starts in March whatever the
        // reading left here.
        gAbrechnungsmonat = 3;
        gMitteilungAlleDienstnehmer.clear();
        AbrechnungSpeichern::HaltepunktSetzen({});
        // The load is replaced by an empty function before the window exists; otherwise showing
        // the window could load the employee and compete with the state that lauf() sets.
        frmAbrechnung::DienstnehmerLadenSetzen([](frmAbrechnung&) {});
        m_f = std::make_unique<Abrechnungsfenster>();
        m_f->show();
        warten();
        // Filled after the events of showing the window have run, so none of them can overwrite
        // the run.
        lauf();
    }
    void TearDown() override
    {
        // The window goes first, while the folder and the empty load function are still in place.
        // reset() on a null pointer does nothing, so this also holds after a SetUp that stopped
        // early.
        m_f.reset();
        frmAbrechnung::DienstnehmerLadenSetzen({});
        AbrechnungSpeichern::HaltepunktSetzen({});
        OrvTest::TearDown();
    }
    static void warten() { orvtest::Ereignisse(2); }
    // The folder's payroll year: a month up to 06/2008 is run in a folder of 2007.
    virtual int jahr() const { return 2010; }

    // A computed March of employee 1 on the result page, both buttons free.
    void lauf()
    {
        LohnlaufZustand& z = m_f->z;
        z.mDNNummer = kDN;
        z.mMonat = 3;
        z.mBetrieb = 1;
        z.mStammdatenID = stammdatenID;
        z.mEintritt = QDate(2000, 1, 1);
        z.mRegeln = Lohnlaufregeln::Fuer(gAbrechnungsjahr, z.mMonat);  // as the load sets it
        // Fetched after mMonat is set, because the month selects the row of mLohnkonto that is
        // filled here.
        LohnkontoMonat& m = z.Monat();
        m.Einstellungen = QString(50, u'0');
        m.SVGruppe = 2;
        m.Beschaeftigungsart = int(gDNBeschaeftigungsart[kDN]);
        m.Gehalt = 2000;
        m.SVTage = 30;
        m.BruttoLfd = 2000;
        m.Netto = 1400;
        // The net amount is kept twice, in the account row and among the slip values. The amount
        // noted in Diverses follows the slip value: the special payments tests set 300 here, leave
        // Netto at 1400 and expect 30000.
        z.mDruck.mDruckWerte[9] = 1400;
        z.mDruck.mDruckKopf[1] = QStringLiteral("Berger");
        z.mDruck.mDruckKopf[5] = QStringLiteral("N e t t o:");
        m_f->findChild<OrvTextBox*>(QStringLiteral("txtAlleDN"))->setText(QStringLiteral("Frohe Ostern"));
        m_f->tabAbr->setTabEnabled(4, true);
        m_f->cmdDrucken->setVisible(true);
        m_f->cmdSpeichern->setVisible(true);
        // click() does nothing on a disabled button, and a test expecting an empty table would
        // then pass without having tried anything.
        m_f->cmdDrucken->setEnabled(true);
        m_f->cmdSpeichern->setEnabled(true);
    }

    // Counts in the folder database, not in the window's state. The name is pasted into the
    // statement between double quotes, so it must be a plain table name.
    int anzahl(const char* tabelle)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(tabelle))).toInt();
    }
    // The stored text is the month in two digits, the year in four and then the message, as in
    // "032010Frohe Ostern". A folder in which nothing was stored yet gives "00".
    QString mitteilung()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT MitteilungAlleDienstnehmer FROM Firmenstammdaten WHERE ID = 1")).toString();
    }

    int stammdatenID = 0;
    std::unique_ptr<Abrechnungsfenster> m_f;
};

TEST_F(AbrechnungsfensterSpeichernTest, SpeichernStoresTheRunAndResetsTheWindow)
{
    // More than 300 payroll account rows since the last external backup.
    Satzdatei(gArbeitsverzeichnis + InterneSicherung::Statusdateiname(gOrdner, gAbrechnungsjahr), 192)
        .aendern(1, [](QByteArray& s) { Satzfeld::Int32Schreiben(s, 24, -400); });
    m_f->findChild<QCheckBox*>(QStringLiteral("chkMitteilenUrlaub"))->setChecked(true);
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
    EXPECT_EQ(anzahl("Abrechnungen"), 1);
    EXPECT_EQ(mitteilung(), QStringLiteral("032010Frohe Ostern"));
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 1);
    EXPECT_EQ(m_f->tabAbr->currentIndex(), 0);
    {
        Datenbank db(gVerbindungOrdnerDB);
        // substr counts from 1, so this reads positions 66 and 67 of the 90 zeros. The ticked box
        // turns the first into "1" and the second stays "0".
        EXPECT_EQ(db.wert(QStringLiteral("SELECT substr(Einstellungen, 66, 2) FROM Stammdaten WHERE DNNummer = 1")).toString(),
                  QStringLiteral("10"));
    }
    // The first store that adds a row after opening reminds of the external backup.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text, QStringLiteral("Bitte sichern Sie die Lohnverrechnung EXTERN so rasch als möglich!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
}

// Printed and stored is only what the fields take: a field refusing its text (the month of the
// page of stored runs, typed "13") is named in one box by either button, and nothing is printed
// or stored while it stands.
TEST_F(AbrechnungsfensterSpeichernTest, EinVerweigertesFeldHaeltDruckenUndSpeichernAuf)
{
    auto* monat = m_f->txtMonat;
    // The text is typed and left with Tab as a user would do it, so the field's own check runs.
    // selectAll() makes "13" replace the old content instead of being added to it.
    monat->Text1()->setFocus();
    warten();
    monat->Text1()->selectAll();
    QTest::keyClicks(monat->Text1(), QStringLiteral("13"));
    QTest::keyClick(monat->Text1(), Qt::Key_Tab);
    warten();
    // Without a refused field the loop below would prove nothing, so the test stops here if "13"
    // was accepted.
    ASSERT_FALSE(Feldwert::Angenommen(monat));
    for (QPushButton* knopf : {m_f->cmdDrucken, m_f->cmdSpeichern}) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        m_meldungen->leeren();
        knopf->click();
        warten();
        // Compares the whole list, so a second box would fail the test too. The list is emptied
        // before each click to judge the buttons separately.
        EXPECT_EQ(m_meldungen->texte(), QStringList{Feldwert::Meldung(monat)});
        EXPECT_TRUE(m_f->drucke.empty());
        EXPECT_EQ(anzahl("Lohnkonten"), 0);
        EXPECT_EQ(anzahl("Abrechnungen"), 0);
        EXPECT_EQ(m_f->z.mDNNummer, kDN) << "the run stays";
    }
}

TEST_F(AbrechnungsfensterSpeichernTest, TrialRunPrintsAndStoresNothing)
{
    m_f->z.mProbeabrechnung = -1;
    m_f->cmdDrucken->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 0);
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 0);  // not settled: nothing was stored
    // Nor is the message to all employees: a trial run leaves the folder as it was.
    EXPECT_EQ(mitteilung(), QStringLiteral("00"));
    EXPECT_TRUE(m_meldungen->meldungen().empty());
}

TEST_F(AbrechnungsfensterSpeichernTest, CopiesFromPosition60OfTheEmployeesFirm)
{
    // Fifty-nine characters, so whatever is appended lands at position 60, index 59. "3" there
    // gives three copies; "0", a missing character and "x" all fall back to one.
    const QString vorne(59, u'0');
    const std::pair<QString, int> faelle[] = {{vorne + "0", 1}, {vorne, 1}, {vorne + "x", 1}, {vorne + "3", 3}};
    for (const auto& [einstellungen, kopien] : faelle) {
        SCOPED_TRACE(einstellungen.mid(59).toStdString());
        gFirmenEinstellungen[gDNBetrieb[kDN]] = einstellungen;
        m_f->z.mProbeabrechnung = -1;  // printed, not stored
        m_f->drucke.clear();
        // Each round gets a fresh run and an empty list, so the expected single entry belongs to
        // this round.
        lauf();
        m_f->cmdDrucken->click();
        warten();
        EXPECT_EQ(m_f->drucke, std::vector<int>{kopien});
    }
}

TEST_F(AbrechnungsfensterSpeichernTest, SpeichernInATrialRunStoresNothingEvenWhenPressed)
{
    m_f->z.mProbeabrechnung = -1;
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 0);
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    EXPECT_EQ(m_f->z.mDNNummer, kDN);
}

TEST_F(AbrechnungsfensterSpeichernTest, TrialRunStoredUnderTheSpecialVariant)
{
    // With this value the trial run is stored and marked as settled, the opposite of
    // TrialRunPrintsAndStoresNothing, which differs in this line. Months up to 06/2008 behave
    // differently, see the last group of tests.
    gSonderversion[1] = QStringLiteral("02");
    m_f->z.mProbeabrechnung = -1;
    m_f->cmdDrucken->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 1);
}

TEST_F(AbrechnungsfensterSpeichernTest, RefusedLockWritesNothingAndKeepsTheResultPage)
{
    orvtest::Sperrbeobachter::verweigern(true);
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8(basSubAllg::kOrdnerBelegt)));
    EXPECT_EQ(anzahl("Lohnkonten"), 0);
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    EXPECT_EQ(m_f->z.mDNNummer, kDN);  // not reset: the run can be stored again
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 0);
}

TEST_F(AbrechnungsfensterSpeichernTest, FailedStoreShowsOneMessageAndKeepsTheRun)
{
    // The store calls this function with the name of the step it has reached. Throwing at
    // "Stammdaten" breaks it off midway, and the zero counts below show that no account or slip
    // row remains from a store that did not finish.
    AbrechnungSpeichern::HaltepunktSetzen([](const QString& s) {
        if (s == QLatin1String("Stammdaten"))
            throw OrvFehler(QStringLiteral("Die Datenbank ist belegt."));
    });
    // A copy, not a reference: the comparison after the failure needs the values from before the
    // click.
    const LohnkontoMonat vorher = m_f->z.Monat();
    m_f->cmdDrucken->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 0);
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->meldungen()[0].text.contains(QStringLiteral("Die Datenbank ist belegt.")));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbCritical);
    EXPECT_EQ(m_f->z.mDNNummer, kDN);
    EXPECT_EQ(m_f->z.Monat(), vorher);
    EXPECT_TRUE(m_f->cmdDrucken->isEnabled());
    EXPECT_TRUE(m_f->cmdSpeichern->isEnabled());

    // Stored again once the cause is gone.
    m_meldungen->leeren();
    AbrechnungSpeichern::HaltepunktSetzen({});
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
}

TEST_F(AbrechnungsfensterSpeichernTest, ReprintModeLeavesTheButtonToTheReprint)
{
    // In both modes the button must ignore the live run although the window still holds a complete
    // one, so the list of prints and the folder stay untouched.
    for (int modus : {1, 2}) {
        m_f->w.mNachdruckModus = modus;
        m_f->cmdDrucken->click();
        warten();
        EXPECT_TRUE(m_f->drucke.empty());         // the live slip is not printed
        EXPECT_EQ(anzahl("Lohnkonten"), 0);
        EXPECT_EQ(mitteilung(), QStringLiteral("00"));
    }
    // Messages on the way: the reprint's own handler finds no printer in this fixture and says so.
    EXPECT_TRUE(m_meldungen->enthaelt(QString::fromUtf8("Sie haben keinen Drucker installiert")));
}

TEST_F(AbrechnungsfensterSpeichernTest, StoringTwiceFromTheWindowKeepsOneRow)
{
    m_f->cmdSpeichern->click();
    warten();
    m_meldungen->leeren();
    // The first store reset the window, so the same run is entered again. The same employee, month
    // and employment must update the existing rows; a second employment adds rows, as the January
    // test shows.
    lauf();
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
    EXPECT_EQ(anzahl("Abrechnungen"), 1);
    EXPECT_TRUE(m_meldungen->meldungen().empty());  // an update neither archives nor reminds
}

TEST_F(AbrechnungsfensterSpeichernTest, Kind23StoredFromTheCalculationKeepsNoSlip)
{
    gDNBeschaeftigungsart[kDN] = 23;
    // lauf() has already copied the old kind into the month's row, so the global and the row must
    // both be changed to agree.
    m_f->z.Monat().Beschaeftigungsart = 23;
    m_f->z.Monat().BemessungDB = 2000;
    m_f->AbrechnungSpeichern();  // as the calculation calls it
    warten();
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
    // The month's row is emptied after the store although no button was pressed, while the account
    // row is in the folder and the employee counts as settled.
    EXPECT_EQ(m_f->z.Monat(), LohnkontoMonat{});
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 1);
}

TEST_F(AbrechnungsfensterSpeichernTest, JanuaryAndASecondEmploymentOfTheMonth)
{
    m_f->z.mMonat = 1;
    // lauf() filled the row of month 3, so its content is copied to month 1 after the month is
    // switched.
    m_f->z.mLohnkonto[1] = m_f->z.mLohnkonto[3];
    m_f->cmdSpeichern->click();
    warten();
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Stammdaten SET BeschäftigungNummer = 2 WHERE DNNummer = 1"));
        // The update went past the globals, so they are read again before the second run. The "2"
        // in mVermerk below matches the new BeschäftigungNummer.
        basStammdaten::StammdatenEinlesen(db);
    }
    m_meldungen->leeren();
    lauf();
    m_f->z.mMonat = 1;
    m_f->z.mLohnkonto[1] = m_f->z.mLohnkonto[3];
    m_f->z.mVermerk = QStringLiteral("2");
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(anzahl("Abrechnungen"), 2);
    EXPECT_EQ(anzahl("Lohnkonten"), 2);
    Datenbank db(gVerbindungOrdnerDB);
    // Both January runs have a net of 1400. Together that is 2800, written in hundredths as 280000
    // behind year 2010 and month 1.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")).toString(),
              QStringLiteral("#2010+1++280000++++*##########"));
}

TEST_F(AbrechnungsfensterSpeichernTest, SpecialPaymentsRunAddsItsOwnSlipRow)
{
    m_f->cmdSpeichern->click();
    warten();
    m_meldungen->leeren();
    lauf();
    m_f->z.chkUmfang = true;
    m_f->z.Monat().BruttoSZ = 2000;  // special payments alone: the run's kind is "3"
    m_f->z.Monat().normaleSZBrutto = 2000;
    m_f->z.mDruck.mDruckWerte[9] = 300;
    m_f->cmdSpeichern->click();
    warten();
    Datenbank db(gVerbindungOrdnerDB);
    // The inner query sorts the rows and the outer one joins their SZ values, so "01" means
    // exactly two slips: the regular one with 0 and the special payments one with 1.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT group_concat(SZ, '') FROM (SELECT SZ FROM Abrechnungen ORDER BY SZ)")).toString(),
              QStringLiteral("01"));
    // The 300 of the second run appears as 30000, one field earlier than the amount in the January
    // test. The 1400 of the regular run is not part of it.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")).toString(),
              QStringLiteral("#2010+3+30000+++++*##########"));
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 3);
}

TEST_F(AbrechnungsfensterSpeichernTest, MonatLeerenEmptiesOneMonth)
{
    m_f->z.mLohnkonto[2].Gehalt = 5;
    // The argument is the month number and also the index in mLohnkonto. February holds a 5 to
    // show that the neighbouring month is left alone.
    m_f->MonatLeeren(3);
    EXPECT_EQ(m_f->z.mLohnkonto[3], LohnkontoMonat{});
    EXPECT_EQ(m_f->z.mLohnkonto[2].Gehalt, 5);
}

// ---- A month up to 06/2008 ---------------------------------------------------------------------

class AbrechnungsfensterSpeichernBis2008Test : public AbrechnungsfensterSpeichernTest {
protected:
    // SetUp calls this on the finished object, so the override takes effect and the folder is
    // created for 2007. March 2007 then selects the older rules in lauf().
    int jahr() const override { return 2007; }
};

TEST_F(AbrechnungsfensterSpeichernBis2008Test, TrialRunUnderTheSpecialVariantStoresNothing)
{
    // Confirms that the older rules are in force; under the later ones the same flag and variant
    // would store the run.
    ASSERT_EQ(m_f->z.mRegeln, Lohnlaufregeln::Bis062008);
    gSonderversion[1] = QStringLiteral("02");
    m_f->z.mProbeabrechnung = -1;
    m_f->cmdDrucken->click();
    warten();
    EXPECT_EQ(m_f->drucke.size(), 1u);  // the copies are printed
    EXPECT_EQ(anzahl("Lohnkonten"), 0);
    EXPECT_EQ(anzahl("Abrechnungen"), 0);
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 0);
    EXPECT_EQ(mitteilung(), QStringLiteral("00"));
    gSonderversion[1].clear();
}

TEST_F(AbrechnungsfensterSpeichernBis2008Test, PrintAndStoreWithThreeCopiesThenOneStore)
{
    gFirmenEinstellungen[gDNBetrieb[kDN]] = QString(59, u'0') + QStringLiteral("3");
    m_f->cmdDrucken->click();
    warten();
    // One call with 3 while one row is stored in each table: the number of copies affects the
    // printing, not the store.
    EXPECT_EQ(m_f->drucke, std::vector<int>{3});
    EXPECT_EQ(anzahl("Lohnkonten"), 1);
    EXPECT_EQ(anzahl("Abrechnungen"), 1);
    EXPECT_EQ(mitteilung(), QStringLiteral("032007Frohe Ostern"));
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 1);
    EXPECT_EQ(m_f->tabAbr->currentIndex(), 0);
}

TEST_F(AbrechnungsfensterSpeichernBis2008Test, SpecialPaymentsOnlyMarks3AndAnEmptyMessageKeepsThePeriod)
{
    m_f->findChild<OrvTextBox*>(QStringLiteral("txtAlleDN"))->setText(QString());
    m_f->z.chkUmfang = true;
    m_f->z.Monat().BruttoSZ = 2000;
    m_f->z.Monat().normaleSZBrutto = 2000;
    m_f->z.mDruck.mDruckWerte[9] = 300;
    m_f->cmdSpeichern->click();
    warten();
    EXPECT_EQ(m_f->z.mAbgerechnet[kDN], 3);
    // Without a text the month and year are still written, so the entry changes from "00" to
    // "032007".
    EXPECT_EQ(mitteilung(), QStringLiteral("032007"));
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT Diverses FROM Stammdaten WHERE DNNummer = 1")).toString(),
              QStringLiteral("#2007+3+30000+++++*##########"));
    // No regular run was stored before, so the special payments slip with SZ 1 is the sole row and
    // the query needs no sorting.
    EXPECT_EQ(db.wert(QStringLiteral("SELECT SZ FROM Abrechnungen")).toString(), QStringLiteral("1"));
}

} // namespace
