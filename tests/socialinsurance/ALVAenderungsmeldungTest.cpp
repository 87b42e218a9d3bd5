// The change notices of the unemployment-insurance evaluation: the marks of the first listed row of
// each employment period (two periods, a period begun earlier, a second account marking its own
// first rows), the switch, the fund look-up, the 1400-character record (golden files) and the
// queuing: a fund not found, the same notices pressed twice.
#include "ALVTestdaten.h"
#include "Golden.h"
#include "Testnamen.h"

#include "data/basFirmenstammdaten.h"
#include "socialinsurance/ALVAenderungsmeldung.h"
#include "socialinsurance/ALVAuswertung.h"
#include "socialinsurance/Datenausgabe.h"

#include <gtest/gtest.h>

using namespace ALVAenderungsmeldung;

namespace {

// Carries notices from database rows to the output queue: Lesen fetches the rows of one account,
// Markieren sets the marks in that result, MarkierteMeldungen picks the marked ones, and Vormerken
// queues them for Datenausgabe::Lesen to read back. The order matters, since the notices are drawn
// from the marks. SetUp provides two employees with rows on accounts 123 and 555 and the fund list
// that Vormerken needs. The toggle, the fund look-up and the record layout are tested without this
// fixture.
class ALVAenderungTest : public orvtest::ALVTest {
protected:
    void SetUp() override
    {
        ALVTest::SetUp();
        using orvtest::Periode;
        gOrdner = 1;
        firma(1, 7, 1234567);
        // Each record ends with # and begins with firm, fund and account, parted by *: firm 1 has
        // account 123 with fund 11 and 555 with fund 13.
        gKrankenkassenliste = QStringLiteral("1*11*123*x*#1*13*555*x*#2*11*999*x*#");
        personen({
            {1, QStringLiteral("Alt"), QStringLiteral("Anton"), true, QStringLiteral("1234010549"),
             Periode(1, QDate(2004, 1, 1), QDate(2006, 6, 30)) + Periode(2, QDate(2006, 9, 15))},
            {2, QStringLiteral("Zweiter"), QStringLiteral("Bert"), true, QStringLiteral("1234020549")},
        });
        alv(1, 2005, 5, 1, 1000);
        alv(1, 2005, 6, 1, 1000);
        alv(1, 2006, 9, 1, 1000);
        alv(1, 2006, 10, 1, 1000);
        // The account given here moves the June row to 555; the rows without one are listed under
        // 123.
        alv(2, 2005, 6, 1, 1000, {{QStringLiteral("KrankenkasseKontonummer"), QStringLiteral("555")}});
        alv(2, 2005, 7, 1, 1000);
    }
    static ALVAuswertung::Ergebnis markiert(const QString& konto)
    {
        Datenbank db(gVerbindungOrdnerDB);
        ALVAuswertung::Ergebnis e = ALVAuswertung::Lesen(db, konto);
        Markieren(e);
        return e;
    }
    // Turns each row with an id other than 0 into one text of number, month/year, date and mark.
    // An unmarked row has the last two empty, which leaves two trailing spaces in the expected
    // text.
    static QStringList marken(const ALVAuswertung::Ergebnis& e)
    {
        QStringList l;
        for (const auto& z : e.zeilen)
            if (z.id != 0)
                l << z.zellen[0] + u' ' + z.zellen[3] + u'/' + z.zellen[2] + u' ' + z.zellen[16] + u' ' + z.zellen[17];
        return l;
    }
    static std::vector<Datenausgabe::Zeile> ausgabe()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return Datenausgabe::Lesen(db);
    }
};

TEST_F(ALVAenderungTest, ErsteZeileJederPeriodeWirdMarkiert)
{
    // Employee 1: period 1 begun before May 2005 -> the 1st of May; period 2 begins 15.09.2006.
    // Employee 2's first row of the period lies on account "555"; on "123" his July row is the
    // first listed row of that account and is marked too.
    EXPECT_EQ(marken(markiert(QStringLiteral("123"))),
              (QStringList{"0001 05/2005 01.05.2005 J", "0001 06/2005  ", "0001 09/2006 15.09.2006 J",
                           "0001 10/2006  ", "0002 07/2005 01.07.2005 J"}));
    EXPECT_EQ(marken(markiert(QStringLiteral("555"))), (QStringList{"0002 06/2005 01.06.2005 J"}));
}

TEST(ALVUmschalten, Tabelle)
{
    // An unmarked row stays unmarked; of the other texts here J alone turns to N, and an unknown x
    // becomes J.
    EXPECT_EQ(Umschalten(QString()), QString());
    EXPECT_EQ(Umschalten(QStringLiteral("J")), QStringLiteral("N"));
    EXPECT_EQ(Umschalten(QStringLiteral("N")), QStringLiteral("J"));
    EXPECT_EQ(Umschalten(QStringLiteral("x")), QStringLiteral("J"));
}

TEST(ALVKasseFinden, Tabelle)
{
    // Account 123 occurs under two firms, with fund 11 for firm 1 and 13 for firm 2, so firm and
    // account must both match.
    const QString liste = QStringLiteral("1*11*123*x*#1*0*777*x*#2*13*123*x*#Rest");
    EXPECT_EQ(KasseFinden(liste, 1, QStringLiteral("123")), std::optional<int>(11));
    EXPECT_EQ(KasseFinden(liste, 2, QStringLiteral("123")), std::optional<int>(13));
    EXPECT_EQ(KasseFinden(liste, 1, QStringLiteral("777")), std::nullopt);  // fund 0
    EXPECT_EQ(KasseFinden(liste, 3, QStringLiteral("123")), std::nullopt);  // other firm
    EXPECT_EQ(KasseFinden(liste, 1, QStringLiteral("0123")), std::nullopt); // exact text only
    EXPECT_EQ(KasseFinden(QStringLiteral("1*11*Rest"), 1, QStringLiteral("Rest")), std::nullopt);  // no record
}

// name serves twice, as the test's suffix and in the golden file's name: Nummer is compared with
// ALVAenderung_Nummer.txt. A new name needs a golden file of its own.
struct SatzFall {
    const char* name;
    const char* versicherungsnummer;
};
// GoogleTest finds this overload through the namespace of SatzFall and prints the name instead of
// the raw bytes.
void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }

class ALVSatzTest : public ::testing::TestWithParam<SatzFall> {};

TEST_P(ALVSatzTest, WieErwartet)
{
    Satzangaben a;
    a.konto = QStringLiteral("123");
    a.firmenname = QStringLiteral("Muster GmbH");
    a.telefon = QStringLiteral("01 555 12");
    a.dnNummer = 17;
    a.versicherungsnummer = QString::fromLatin1(GetParam().versicherungsnummer);
    a.zuname = QStringLiteral("Huber");
    a.vorname = QStringLiteral("Hans");
    a.gruppe = QStringLiteral("A1a");
    a.datum = QDate(2005, 5, 1);
    const QString s = Satz(a);
    ASSERT_EQ(s.size(), kSatzlaenge);
    EXPECT_EQ(s.mid(1173 + 18, 2), QStringLiteral("JJ"));
    EXPECT_TRUE(orvtest::WieErwartet(s.toUtf8(), QStringLiteral("ALVAenderung_%1.txt").arg(QString::fromLatin1(GetParam().name))));
}

INSTANTIATE_TEST_SUITE_P(Satz, ALVSatzTest,
                         ::testing::Values(SatzFall{"Nummer", "1234010549"}, SatzFall{"Null", "0000010549"},
                                           SatzFall{"Eins", "0001010549"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ALVAenderungTest, VormerkenUndZweitesMalNichts)
{
    const auto meldungen = MarkierteMeldungen(markiert(QStringLiteral("123")));
    ASSERT_EQ(meldungen.size(), 3u);
    const Ergebnis e1 = Vormerken(meldungen);
    EXPECT_EQ(e1.vorgemerkt, 3);
    EXPECT_TRUE(e1.hinweise.isEmpty());
    auto zeilen = ausgabe();
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].dnName, QStringLiteral("Alt Anton##"));
    EXPECT_EQ(zeilen[0].satzart, 6);
    EXPECT_EQ(zeilen[0].gruppe, 0);
    EXPECT_EQ(zeilen[0].krankenkasse, 11);
    EXPECT_EQ(zeilen[0].kontonummer, QStringLiteral("123"));
    EXPECT_EQ(zeilen[0].ordner, 1);
    EXPECT_EQ(zeilen[0].betrieb, 1);
    // The eight characters at offset 554 are the date as day, month and year. Sorting frees the
    // comparison from the order in which the rows are read.
    QStringList daten;
    for (const auto& z : zeilen)
        daten << z.datensatz.mid(554, 8);
    daten.sort();
    EXPECT_EQ(daten, (QStringList{"01052005", "01072005", "15092006"}));

    // The same three notices are found waiting, so they are counted in schonWartend and the queue
    // keeps its 3 rows.
    const Ergebnis e2 = Vormerken(meldungen);
    EXPECT_EQ(e2.vorgemerkt, 0);
    EXPECT_EQ(e2.schonWartend, 3);
    EXPECT_EQ(ausgabe().size(), 3u);
}

TEST_F(ALVAenderungTest, KasseNichtGefundenGibtDenHinweisUndKeineZeile)
{
    // Replaces the list from SetUp: firm 1 now has only account 555, so the look-up for 123 finds
    // no fund.
    gKrankenkassenliste = QStringLiteral("1*11*555*x*#");
    const auto meldungen = MarkierteMeldungen(markiert(QStringLiteral("123")));
    const Ergebnis e = Vormerken({meldungen[0]});
    EXPECT_EQ(e.vorgemerkt, 0);
    ASSERT_EQ(e.hinweise.size(), 1);
    EXPECT_EQ(e.hinweise[0], QStringLiteral("Für den Dienstnehmer Alt Anton kann für 01.05.2005 keine Änderungsmeldung "
                                            "erstellt werden, da die vorhandene KrkKontonummer '123' nicht in den "
                                            "Firmenstammdaten existiert."));
    EXPECT_TRUE(ausgabe().empty());
}

} // namespace
