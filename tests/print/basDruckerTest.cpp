// The printer helpers and the standard start of a report: the page header, the preview sizes, no
// printer and a vanished one, the printers offered, bins and paper sizes of a printer.
#include "Druckliste.h"
#include "OrvTest.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Einstellungsspeicher.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"

#include <QComboBox>

namespace {

// Runs the start of a report and the printer queries against a registered list printer and checks
// what they leave on a Drucker object, in globals or in two combo boxes. Most inputs are globals
// too: the chosen printer name, the firm names, folder, firm and paper. SetUp therefore gives each
// test the same printer and the names of firms 1 and 2, and TearDown withdraws the firm field
// source, the names and the test printers. A test sets its globals first and makes its call
// afterwards.
class basDruckerTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gFirmenname[2] = QStringLiteral("Muster Handel KG");
    }
    void TearDown() override
    {
        // An empty source takes the place of the lambda from feld(), so the field values of one
        // test do not reach the next.
        basDrucker::BetriebsfeldQuelleSetzen({});
        gFirmenname.fill(QString());
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    static void feld(bool sichtbar, int wert)
    {
        basDrucker::BetriebsfeldQuelleSetzen([sichtbar, wert] { return basDrucker::Betriebsfeld{sichtbar, wert}; });
    }
};

TEST_F(basDruckerTest, ThePageHeaderNamesFolderAndFirmAsTheFirmFieldShows)
{
    struct Fall { const char* name; int16_t ordner; int16_t betrieb; bool sichtbar; QString firma21; QString kopf; };
    const Fall faelle[] = {
        {"folder 3, firm 2 chosen", 3, 2, true, {}, QStringLiteral("Ordner: 3, Betrieb: 2, Muster Handel KG")},
        {"folder 1, firm 2 chosen", 1, 2, true, {}, QStringLiteral("Betrieb: 2 Muster Handel KG")},
        {"firm field hidden in folder 3", 3, 2, false, {}, QStringLiteral("Ordner: 3, Muster Handel KG")},
        {"whole enterprise with its own name", 3, 0, false, QStringLiteral("Muster Gruppe"), QStringLiteral("Ordner: 3, Muster Gruppe")},
        {"whole enterprise without a name: firm 1", 3, 0, false, {}, QStringLiteral("Ordner: 3, Muster GmbH")},
    };
    for (const Fall& f : faelle) {
        gOrdner = f.ordner;
        gBetrieb = f.betrieb;
        // Written in each pass, even when empty: the fourth case puts Muster Gruppe here, and the
        // fifth gets the name of firm 1 only because this line clears it again.
        gFirmenname[21] = f.firma21;
        // The field shows the same number that gBetrieb holds, so visibility alone separates the
        // first and third case: when hidden, "Betrieb: 2, " drops out of the header.
        feld(f.sichtbar, f.betrieb);
        Drucker dru;
        uint8_t darstellung = 0;
        ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 0, 0, darstellung)) << f.name;
        EXPECT_EQ(gDruckKopfzeile, f.kopf) << f.name;
    }
}

TEST_F(basDruckerTest, ThePreviewSizeCodeSetsTheSizeModeAndPrintingTurnsZeroIntoOne)
{
    // ein goes in as the size code and aus is what the same variable must hold afterwards; modus
    // and prozent are the values then expected on the control. Only the 120 cases expect a
    // percentage, the others 0.
    struct Fall { const char* name; bool vorschau; uint8_t ein; uint8_t aus; int modus; int prozent; };
    const Fall faelle[] = {
        {"0 in the preview: page width", true, 0, 0, 1, 0},
        {"0 on paper comes back as 1", false, 0, 1, 0, 0},
        {"1: natural size", true, 1, 1, 0, 0},
        {"30 keeps the control's mode", true, 30, 30, 2, 0},
        {"30 on paper keeps it too", false, 30, 30, 2, 0},
        {"51: natural size", true, 51, 51, 0, 0},
        {"120: zoom 120 %", true, 120, 120, 3, 120},
        {"120 on paper", false, 120, 120, 3, 120},
    };
    for (const Fall& f : faelle) {
        Drucker dru;
        // A starting mode that no other code in the table yields: 30 must leave the 2 standing,
        // while 0 in the preview turns it into 1 and 120 into 3.
        dru.setGroesseDarstellung(2);
        uint8_t darstellung = f.ein;
        ASSERT_TRUE(basDrucker::DruckBeginnen(dru, f.vorschau, 0, 0, darstellung)) << f.name;
        EXPECT_EQ(darstellung, f.aus) << f.name;
        EXPECT_EQ(dru.GroesseDarstellung(), f.modus) << f.name;
        EXPECT_EQ(dru.ProzentDarstellung(), f.prozent) << f.name;
        EXPECT_EQ(dru.Vorschau(), f.vorschau) << f.name;
        // Ready to draw: Arial 10, not bold, no automatic line feed, line width 3 (scaled in the preview).
        EXPECT_EQ(dru.FontName(), QStringLiteral("Arial")) << f.name;
        EXPECT_EQ(dru.FontSize(), 10) << f.name;
        EXPECT_FALSE(dru.FontBold()) << f.name;
        EXPECT_FALSE(dru.AutoLinefeed()) << f.name;
        if (!f.vorschau) {
            EXPECT_EQ(dru.DrawWidth(), 3) << f.name;
        }
        EXPECT_EQ(dru.DeviceName(), orvtest::kListendrucker);
        EXPECT_TRUE(dru.Port().isEmpty());
    }
}

TEST_F(basDruckerTest, OrientationFontAndThePaperOfTheInstallation)
{
    gDruckPapiergroesse = 9;
    gDruckPapierzufuhr = 7;
    Drucker dru;
    uint8_t darstellung = 1;
    ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 1, 1, darstellung));
    EXPECT_EQ(dru.Ausrichtung(), 2);
    // Orientation code 1 gives Ausrichtung 2, landscape, so the long side of A4, 297 mm, becomes
    // the page width.
    EXPECT_NEAR(dru.PageWidth(), 297, 1e-4);
    EXPECT_EQ(dru.FontName(), QStringLiteral("Times"));
    EXPECT_EQ(dru.PaperSize(), 9);
    // Orientation 2 (any other code) keeps the control's.
    ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 2, 0, darstellung));
    // The 2 is left over from the first start on the same object; a fresh Drucker would not show
    // that the value is kept.
    EXPECT_EQ(dru.Ausrichtung(), 2);
    // This fixture's TearDown names neither global, so the test sets them back itself.
    gDruckPapiergroesse = 0;
    gDruckPapierzufuhr = 0;
}

TEST_F(basDruckerTest, WithoutAPrinterSetUpNothingStartsAfterTheMessage)
{
    gDruckername.clear();
    Drucker dru;
    uint8_t darstellung = 0;
    EXPECT_FALSE(basDrucker::DruckBeginnen(dru, true, 0, 0, darstellung));
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_EQ(m_meldungen->meldungen()[0].text,
              QStringLiteral("Sie haben keinen Drucker installiert und können daher zahlreiche Auswertungen bzw. Drucke nicht aktivieren!"));
    EXPECT_EQ(m_meldungen->meldungen()[0].icon(), vb::vbExclamation);
    EXPECT_FALSE(dru.Vorschau());  // the control untouched
    EXPECT_EQ(dru.AnzahlSeiten(), 0);
}

TEST_F(basDruckerTest, APrinterNoLongerInstalledStartsOnTheCurrentPrinterWithoutPort)
{
    gDruckername = QStringLiteral("Abgebauter Drucker");
    Drucker dru;
    uint8_t darstellung = 1;
    // An unknown name, unlike an empty one, still lets the start succeed; the device then is the
    // one from Druckgeraete::Standard().
    ASSERT_TRUE(basDrucker::DruckBeginnen(dru, true, 0, 0, darstellung));
    EXPECT_TRUE(dru.Port().isEmpty());
    EXPECT_EQ(dru.AktuellerDrucker(), druck::Druckgeraete::Standard());
}

TEST_F(basDruckerTest, PrinterTerminalBugOneOffersOnlyPrintersThatReadAPaperSize)
{
    gRegistryAbschnitt = QStringLiteral("Orv-Lohn-test");
    druck::Seitenformat ohne;
    // Format 0 makes this the printer without a readable paper size, the one that must drop out
    // under setting 1.
    ohne.papierformat = 0;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Terminaldrucker"), ohne);
    struct Fall { const char* wert; bool mitFormat; bool ohneFormat; };
    // Of these values only 1 filters; empty, 2 and the non-numeric abc leave both printers usable.
    const Fall faelle[] = {{"", true, true}, {"1", true, false}, {"2", true, true}, {"abc", true, true}};
    for (const Fall& f : faelle) {
        Einstellungsspeicher::SaveSetting(QStringLiteral("Orv"), gRegistryAbschnitt, QStringLiteral("PrinterTerminalBug"),
                                          QString::fromLatin1(f.wert));
        EXPECT_EQ(basDrucker::DruckerVerwendbar(orvtest::kListendrucker), f.mitFormat) << f.wert;
        EXPECT_EQ(basDrucker::DruckerVerwendbar(QStringLiteral("Terminaldrucker")), f.ohneFormat) << f.wert;
    }
}

TEST_F(basDruckerTest, BinsAndPaperSizesFillTheTwoListsWithTheirCodes)
{
    // The final 2 is a bin code, not a position: Unterer Schacht carries code 2 and stands at
    // index 1.
    druck::Druckgeraete::TestgeraetAusstatten(orvtest::kListendrucker,
                                              {{1, QStringLiteral("Letter")}, {9, QStringLiteral("A4")}},
                                              {{7, QStringLiteral("Automatisch")}, {2, QStringLiteral("Unterer Schacht")}}, 2);
    QComboBox faecher, formate;
    // A leftover entry proves that filling clears the list first: two bins must give a count of 2,
    // not 3.
    faecher.addItem(QStringLiteral("alt"));
    basDrucker::SchaechteUndFormateFuellen(orvtest::kListendrucker, &faecher, &formate);
    ASSERT_EQ(faecher.count(), 2);
    EXPECT_EQ(faecher.itemText(1), QStringLiteral("Unterer Schacht"));
    EXPECT_EQ(faecher.itemData(1).toInt(), 2);
    EXPECT_EQ(faecher.currentIndex(), 1);  // the printer's current bin
    ASSERT_EQ(formate.count(), 2);
    EXPECT_EQ(formate.currentData().toInt(), 9);  // its current paper size

    // A printer without bins leaves that list empty; one not there empties both.
    druck::Druckgeraete::TestgeraetAusstatten(orvtest::kListendrucker, {{1, QStringLiteral("Letter")}}, {}, 0);
    basDrucker::SchaechteUndFormateFuellen(orvtest::kListendrucker, &faecher, &formate);
    EXPECT_EQ(faecher.count(), 0);
    ASSERT_EQ(formate.count(), 1);
    EXPECT_EQ(formate.currentIndex(), 0);  // no match: the first
    basDrucker::SchaechteUndFormateFuellen(QStringLiteral("Gibt es nicht"), &faecher, &formate);
    EXPECT_EQ(faecher.count(), 0);
    EXPECT_EQ(formate.count(), 0);
}

} // namespace
