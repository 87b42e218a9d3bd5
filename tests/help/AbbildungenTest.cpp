// The figures of the help texts: the reference at the caret, the picture database and its
// refresh from the support directory, the figure window's placement and print measures.
#include "Bilderdatenbank.h"
#include "Dateien.h"
#include "OrvTest.h"
#include "help/Abbildungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Abbildungen::Ergebnis;

// ---------------------------------------------------------------- the reference at the caret

TEST(AbbildungBeiPosition, CaretsFromTheReferencesStartToElevenBehindItFindIt)
{
    // "<Abb.3036>" starts after s = 6 characters: carets 6 to 17 find it, 18 and 5 do not.
    const QString text = QStringLiteral("Siehe <Abb.3036> unten und noch mehr Text");
    // The loop runs past both ends of the expected range, so a border shifted by one fails at
    // caret 5, 6, 17 or 18, and the streamed caret names the position.
    for (int caret = 0; caret <= 25; ++caret)
        EXPECT_EQ(Abbildungen::NummerBeiPosition(text, caret), caret >= 6 && caret <= 17 ? 3036 : 0) << caret;
}

TEST(AbbildungBeiPosition, TheNumberIsReadFromUpToFourCharactersAfterThePoint)
{
    struct Fall { const char* text; int caret; int nummer; };
    // In the first five rows the reference starts after 2 characters, so caret 4 lies in its reach
    // and only the reading of the digits differs. In "<Abb.5><Abb.6>" the second reference starts
    // at 7, so caret 7 is in reach of both, 0 to 11 and 7 to 18. In the row after it the second
    // starts at 19, and caret 20 is out of the first one's reach.
    const Fall faelle[] = {
        {"x <Abb. 401> y", 4, 401},      // a blank before the digits
        {"x <Abb.12345> y", 4, 1234},    // five digits: the first four
        {"x <Abb.> y", 4, 0},            // no digit: nothing
        {"x <Abb.x12> y", 4, 0},
        {"x <Abb.7> y", 4, 7},
        {"<Abb.5><Abb.6>", 7, 5},        // the first in reach wins
        {"<Abb.5> und weiter <Abb.6>", 20, 6},
        {"kein Verweis", 3, 0},
        {"", 0, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Abbildungen::NummerBeiPosition(QString::fromUtf8(f.text), f.caret), f.nummer) << f.text;
}

// ---------------------------------------------------------------- the picture database

class BilderTest : public orvtest::OrvTest {
protected:
    // The program and support directories are created here, the data directory is only named.
    // Neither holds a database yet: each test lays down the copies it needs before it calls Laden.
    void SetUp() override
    {
        OrvTest::SetUp();
        m_orte.programmverzeichnis = aussen(QStringLiteral("programm"));
        m_orte.datenverzeichnis = aussen(QStringLiteral("daten"));
        m_orte.supportverzeichnis = aussen(QStringLiteral("support"));
        m_orte.supportErreichbar = true;
        QDir().mkpath(m_orte.programmverzeichnis);
        QDir().mkpath(m_orte.supportverzeichnis);
    }
    // At noon a shift of a few hours leaves day and month as given, which matters because the
    // cases below sit on the first and last days of months.
    static QDateTime am(int jahr, int monat, int tag) { return QDateTime(QDate(jahr, monat, tag), QTime(12, 0)); }
    // Which copy's figures are read: the support copy holds figure 2, the program's figure 1.
    int gelesen()
    {
        QImage bild;
        if (Abbildungen::Laden(m_orte, 2, bild) == Ergebnis::Gefunden)
            return 2;
        if (Abbildungen::Laden(m_orte, 1, bild) == Ergebnis::Gefunden)
            return 1;
        return 0;
    }
    Abbildungen::Orte m_orte;
};

TEST_F(BilderTest, AFigureIsReadFromTheArchiveInItsRowWithoutWritingAFile)
{
    // The two figures differ in size, so the size found below also shows that the row of 3036 was
    // read and not its neighbour's.
    orvtest::BilderdatenbankAnlegen(m_orte.programmverzeichnis, {{3036, QSize(60, 20)}, {3037, QSize(10, 10)}});
    const QStringList vorher = orvtest::Eintraege(arbeitsverzeichnis());
    m_orte.supportErreichbar = false;
    QImage bild;
    ASSERT_EQ(Abbildungen::Laden(m_orte, 3036, bild), Ergebnis::Gefunden);
    EXPECT_EQ(bild.size(), QSize(60, 20));
    // The picture still holds figure 3036 when the unknown number is looked up. A failed look-up
    // has to leave it null, or a caller would go on showing the previous figure.
    EXPECT_EQ(Abbildungen::Laden(m_orte, 4711, bild), Ergebnis::NichtVorgefunden);
    EXPECT_TRUE(bild.isNull());
    EXPECT_EQ(orvtest::Eintraege(arbeitsverzeichnis()), vorher);
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("Temp.Bmp"))));
}

TEST_F(BilderTest, ADamagedArchiveOrAFileThatIsNoDatabaseCountsAsAMissingFigure)
{
    // The raw data begin like a zip archive and then break off into plain text, so the start alone
    // does not give the damage away; it shows when the archive is opened.
    orvtest::Testbild kaputt;
    kaputt.nummer = 5;
    kaputt.rohdaten = QByteArray("PK\x03\x04 kein Archiv");
    orvtest::BilderdatenbankAnlegen(m_orte.programmverzeichnis, {kaputt});
    m_orte.supportErreichbar = false;
    QImage bild;
    EXPECT_EQ(Abbildungen::Laden(m_orte, 5, bild), Ergebnis::NichtVorgefunden);

    // The same database file is now overwritten with 4096 bytes of 'x'. Since a file is still
    // there, the answer stays NichtVorgefunden and does not become KeineDatenbank.
    QFile f(QDir(m_orte.programmverzeichnis).filePath(Abbildungen::kDateiname));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(Abbildungen::Laden(m_orte, 5, bild), Ergebnis::NichtVorgefunden);
}

TEST_F(BilderTest, TheSupportCopyReplacesAnOlderMonthOnly)
{
    struct Fall {
        const char* name;
        QDateTime programm;  // invalid: no program copy
        QDateTime support;   // invalid: none in the support directory
        bool erreichbar;
        int gelesen;         // 2 support copy, 1 program copy, 0 none
    };
    // Year and month decide, not the number of days. 31 March against 1 April is one day apart and
    // is replaced, 2 March against 28 March is 26 days apart and is kept. From December 2009 to
    // January 2010 the month number falls from 12 to 1, yet the support copy counts as newer.
    const Fall faelle[] = {
        {"MaerzGegenApril", am(2010, 3, 31), am(2010, 4, 1), true, 2},
        {"BeideImMaerz", am(2010, 3, 2), am(2010, 3, 28), true, 1},
        {"ProgrammNeuer", am(2010, 5, 1), am(2010, 4, 1), true, 1},
        {"VorjahrGegenJaenner", am(2009, 12, 31), am(2010, 1, 1), true, 2},
        {"KeineProgrammkopie", QDateTime(), am(2010, 4, 1), true, 2},
        {"SupportNichtErreichbar", am(2010, 3, 1), am(2010, 4, 1), false, 1},
        {"KeineSupportkopie", am(2010, 3, 1), QDateTime(), true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A case in which the support copy won may have left it in the program directory, so both
        // copies are removed before the next case sets up its own.
        QFile::remove(QDir(m_orte.programmverzeichnis).filePath(Abbildungen::kDateiname));
        QFile::remove(QDir(m_orte.supportverzeichnis).filePath(Abbildungen::kDateiname));
        if (f.programm.isValid())
            orvtest::BilderdatenbankAnlegen(m_orte.programmverzeichnis, {{1}}, f.programm);
        if (f.support.isValid())
            orvtest::BilderdatenbankAnlegen(m_orte.supportverzeichnis, {{2}}, f.support);
        m_orte.supportErreichbar = f.erreichbar;
        EXPECT_EQ(gelesen(), f.gelesen);
    }
}

TEST_F(BilderTest, NoCopyAnywhereIsTheMissingDatabaseInBothForms)
{
    // SetUp leaves both directories empty, so the first look-up reaches the support directory and
    // finds nothing there, while the second may not look there. The result is the same; only the
    // message text tells the two situations apart.
    QImage bild;
    EXPECT_EQ(Abbildungen::Laden(m_orte, 1, bild), Ergebnis::KeineDatenbank);
    m_orte.supportErreichbar = false;
    EXPECT_EQ(Abbildungen::Laden(m_orte, 1, bild), Ergebnis::KeineDatenbank);
    EXPECT_EQ(Abbildungen::KeineDatenbankMeldung(true),
              QStringLiteral("Sie haben die Bilder-Datenbank (\"LohnBilder.mdb\") nicht im Programmverzeichnis enthalten "
                             "und im Supportverzeichnis befindet sich auch keine.\n\nBitte holen Sie über Menü \"Hilfe\", "
                             "Zeile \"Orv-Lohn-Update\" die Bilder-Datenbank. Achten Sie darauf, dass Ihr "
                             "Supportverzeichnis vorhanden ist und dass auf das Supportverzeichnis zugegriffen werden kann!"));
    EXPECT_TRUE(Abbildungen::KeineDatenbankMeldung(false).contains(
        QStringLiteral("enthalten und das Supportverzeichnis ist nicht ansprechbar, um von dort die aktuelle holen zu können.\n\n")));
}

TEST_F(BilderTest, WhereTheProgramDirectoryCannotBeWrittenTheCopyLivesInTheDataDirectory)
{
    // This path is never created, unlike the one from SetUp, so it cannot take the copy. The
    // figure must still be found, with the copy placed in the data directory.
    m_orte.programmverzeichnis = aussen(QStringLiteral("nicht/beschreibbar"));
    orvtest::BilderdatenbankAnlegen(m_orte.supportverzeichnis, {{2}}, am(2010, 4, 1));
    EXPECT_EQ(gelesen(), 2);
    EXPECT_TRUE(QFileInfo::exists(QDir(m_orte.datenverzeichnis).filePath(Abbildungen::kDateiname)));
    EXPECT_EQ(Abbildungen::Lesekopie(m_orte), QDir(m_orte.datenverzeichnis).filePath(Abbildungen::kDateiname));
    // The next look-up in the same month copies nothing again.
    EXPECT_FALSE(Abbildungen::ErneuernNoetig(QDate(2010, 4, 1), QDate(2010, 4, 1)));
}

// ---------------------------------------------------------------- the figure window

TEST(Grafikfenster, TheWindowStandsUnderTheHelpPaneUpToItsLowerEdge)
{
    // Up to 2430 twips high at 4850, above that so that the lower edge stays at 7630.
    EXPECT_EQ(Abbildungen::FensterInTwips(3000, 1000), QRect(400, 4850, 3200, 1350));
    // The two rules meet at 2430: 7630 - 2430 - 350 = 4850. A picture 3000 high would reach too
    // far down, so its window moves up to 7630 - 3000 - 350 = 4280.
    EXPECT_EQ(Abbildungen::FensterInTwips(3000, 2430).top(), 4850);
    EXPECT_EQ(Abbildungen::FensterInTwips(3000, 3000).top(), 4280);
    EXPECT_EQ(Abbildungen::FensterInTwips(3000, 3000).top() + 3000 + 350, 7630);
    EXPECT_EQ(Abbildungen::Fenstertitel(2061),
              QStringLiteral(" Abb. Nr. 2061: (d)rucken, andere Taste oder Mausklick: Grafik ausblenden"));
}

TEST(Grafikfenster, APictureNarrowerThan150mmPrintsAtOneTenthMoreAndAWideOneFurtherLeft)
{
    struct Fall { double breite, hoehe, gedruckt, links; };
    // The border at 150 belongs to the full size, so a picture of 149 prints wider (163.9) than
    // one of 150. The border at 180 still belongs to the left edge of 20; only beyond it does the
    // edge move to 15.
    const Fall faelle[] = {
        {100, 50, 110, 20},   // 100 mm x 1.1
        {149, 10, 163.9, 20},
        {150, 10, 150, 20},   // full size from 150 mm
        {170, 80, 170, 20},
        {180, 80, 180, 20},
        {190, 80, 190, 15},   // wider than 180 mm printed
    };
    for (const Fall& f : faelle) {
        const Abbildungen::Druckmasse m = Abbildungen::DruckmasseFuer(f.breite, f.hoehe);
        EXPECT_NEAR(m.breite, f.gedruckt, 1e-9) << f.breite;
        // The height follows the width's factor, so the proportions stay: 100 by 50 is printed 110
        // wide and 50 * 110 / 100 = 55 high.
        EXPECT_NEAR(m.hoehe, f.hoehe * f.gedruckt / f.breite, 1e-9) << f.breite;
        EXPECT_EQ(m.links, f.links) << f.breite;
        EXPECT_EQ(m.oben, 25);
    }
}

} // namespace
