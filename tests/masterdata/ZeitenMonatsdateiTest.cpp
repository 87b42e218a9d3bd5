// The month output file of the times window: its name, its lines against an expected file (empty
// quantity and cost unit, the recorded-only mark, the order of pay types within one day range),
// only the chosen month and year, and a file replaced whole or left as it was.
#include "Dateien.h"
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/ZeitenMonatsdatei.h"
#include "masterdata/Zeitenerfassung.h"
#include "platform/Fehler.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ZeitenMonatsdatei;

namespace {

// One month and the full path expected for it. The number is padded to two digits, so month 1
// gives `Zeiten01.txt`. The directory is passed with its closing slash.
struct NamensFall {
    const char* name;
    int monat;
    const char* datei;
};
void PrintTo(const NamensFall& f, std::ostream* os) { *os << f.name; }
class ZeitenMonatsdateiName_ : public ::testing::TestWithParam<NamensFall> {};

TEST_P(ZeitenMonatsdateiName_, ImVerzeichnis)
{
    EXPECT_EQ(Dateiname(QStringLiteral("/arbeit/"), GetParam().monat), QString::fromUtf8(GetParam().datei));
}

const NamensFall kNamen[] = {
    {"Jaenner", 1, "/arbeit/Zeiten01.txt"},
    {"Oktober", 10, "/arbeit/Zeiten10.txt"},
    {"Dezember", 12, "/arbeit/Zeiten12.txt"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, ZeitenMonatsdateiName_, ::testing::ValuesIn(kNamen),
                         [](const auto& i) { return std::string(i.param.name); });

// Builds an entry for March 2010 in firm 1. Tests that need another month, year or firm change
// that one field afterwards.
Zeitenerfassung::Zeile zeile(int dn, int von, int bis, int lohnart, double menge, int kt = 0, int abrechnung = 0)
{
    Zeitenerfassung::Zeile z;
    z.jahr = 2010;
    z.monat = 3;
    z.betrieb = 1;
    z.dnNummer = dn;
    z.beschaeftigungNummer = 1;
    z.vonTag = von;
    z.bisTag = bis;
    z.lohnart = lohnart;
    z.menge = menge;
    z.kostentraeger = kt;
    z.abrechnung = abrechnung;
    return z;
}

TEST(ZeitenMonatsdatei, ZeileMitTabsUndLeerenFeldern)
{
    // Amounts use the German form (1234.5 becomes 1.234,50) and pay types have at least two digits
    // (5 becomes 05). `abrechnung` 0 gives J, 1 gives N. Each line ends with a TAB before the line
    // break.
    EXPECT_EQ(Zeile(zeile(7, 1, 2, 60, 1234.5, 12)), QStringLiteral("7\t1\t2\t60\t1.234,50\t12\tJ\t\r\n"));
    EXPECT_EQ(Zeile(zeile(12, 5, 5, 5, 0, 0, 1)), QStringLiteral("12\t5\t5\t05\t\t\tN\t\r\n")) << "Menge 0 und kein Kostenträger: leer";
}

class ZeitenMonatsdateiTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // Opens its own connection for each entry and closes it on return, so nothing stays open when
    // the test reads.
    void buchen(Zeitenerfassung::Zeile z)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    void fallBuchen()
    {
        // Booked out of order on purpose, with employee 12 before 7 and 3, so the order in the
        // expected file has to come from sorting and not from the order of booking.
        buchen(zeile(12, 3, 4, 73, 2));
        buchen(zeile(7, 10, 12, 61, 3.25, 4));
        buchen(zeile(7, 10, 12, 5, 0, 0, 1));   // same range, lower pay type: written first
        buchen(zeile(7, 1, 1, 60, 1234.5, 9999));
        auto z = zeile(7, 1, 1, 60, 99);
        z.monat = 4;                               // another month
        buchen(z);
        // A fresh entry each time, so the changed month or year does not carry over into the next
        // case.
        z = zeile(7, 1, 1, 60, 98);
        z.jahr = 2009;                             // another year
        buchen(z);
        z = zeile(3, 20, 20, 60, 8);
        z.betrieb = 2;                             // another firm: written as well
        buchen(z);
    }
};

TEST_F(ZeitenMonatsdateiTest, AlleBetriebeDesMonatsWieErwartet)
{
    fallBuchen();
    Datenbank db(gVerbindungOrdnerDB);
    // -1 can never be a real count, so a result of 0 shows that Inhalt has set it.
    int n = -1;
    EXPECT_TRUE(orvtest::WieErwartet(Inhalt(db, 2010, 3, &n), QStringLiteral("Zeiten03.txt")));
    // Seven entries are booked; the ones for April and for 2009 fall out, the one of firm 2 stays.
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(Inhalt(db, 2010, 5, &n).isEmpty());
    EXPECT_EQ(n, 0);
}

TEST_F(ZeitenMonatsdateiTest, ZweiterLaufErsetztDieDatei)
{
    const QString datei = Dateiname(arbeitsverzeichnis(), 3);
    // The first content is longer than the second, so any old bytes left behind the new ones would
    // show.
    Schreiben(datei, QByteArray("alt\r\nalt\r\n"));
    Schreiben(datei, QByteArray("neu\r\n"));
    EXPECT_EQ(orvtest::Dateiinhalt(datei), QByteArray("neu\r\n"));
    Schreiben(datei, QByteArray());
    EXPECT_TRUE(orvtest::Besteht(datei));
    EXPECT_EQ(orvtest::Dateiinhalt(datei).size(), 0) << "kein Eintrag: eine leere Datei";
}

TEST_F(ZeitenMonatsdateiTest, NichtSchreibbarMeldetUndLaesstNichtsZurueck)
{
    // The folder `fehlt` does not exist, so the file cannot be created; Schreiben must throw and
    // not return as if it had written.
    const QString datei = arbeitsverzeichnis() + QStringLiteral("fehlt/Zeiten03.txt");
    EXPECT_THROW(Schreiben(datei, QByteArray("x\r\n")), OrvFehler);
    EXPECT_FALSE(orvtest::Besteht(datei));
}

} // namespace
