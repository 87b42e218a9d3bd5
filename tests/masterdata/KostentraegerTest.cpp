// Cost units: the list's filter, storing, changing and deleting one, the journal, the sums and the
// output file with their month ranges, on a fresh folder database with a few booked time rows.
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Kostentraeger.h"
#include "masterdata/Zeitenerfassung.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

using namespace Kostentraeger;

namespace {

// Drives the cost unit module from its pure text helpers up to its database queries. The filter
// cases run as a value-parameterised suite without a database; the fixture further down creates
// fresh databases for each test and books rows through the time recording module, so that journal,
// sums and output read rows stored the regular way. The three evaluations share one set of
// bookings, which makes their differing treatment of a half-filled month range directly
// comparable. The name table lives in the fixture and is both changed by storing and read when
// rows are labelled.
struct FilterFall {
    const char* name;
    const char* filter;
    std::vector<int> gelistet;
};
// gtest calls this to describe a parameter, so a failing case shows its name instead of a raw byte
// dump.
void PrintTo(const FilterFall& f, std::ostream* os) { *os << f.name; }
class KostentraegerFilter_ : public ::testing::TestWithParam<FilterFall> {};

TEST_P(KostentraegerFilter_, Gelistet)
{
    // The cost unit number is the index, hence one slot more than the highest number. Slots left
    // empty stand for numbers without a name and must not be listed.
    std::vector<QString> namen(kHoechsteNummer + 1);
    for (int n : {2, 5, 20, 23, 25, 200, 230, 239, 240, 299, 2000, 2300, 2399, 2400, 9999})
        namen[size_t(n)] = QStringLiteral("KT%1").arg(n);
    EXPECT_EQ(Liste(namen, QString::fromUtf8(GetParam().filter)), GetParam().gelistet);
}

// A filter matches leading digits, but a single digit skips the two-digit numbers: "2" lists 2,
// 200 and 2000, not 20 or 23. Those are reached with a leading zero, so "02" gives 2, 20, 23 and
// 25.
const FilterFall kFilter[] = {
    {"Leer", "", {2, 5, 20, 23, 25, 200, 230, 239, 240, 299, 2000, 2300, 2399, 2400, 9999}},
    {"Zwei", "2", {2, 200, 230, 239, 240, 299, 2000, 2300, 2399, 2400}},
    {"Dreiundzwanzig", "23", {23, 230, 239, 2300, 2399}},
    {"NullZwei", "02", {2, 20, 23, 25}},
    {"Fuenf", "5", {5}},
};
// gtest accepts just letters, digits and underscores in these names and needs them unique, which
// is why the filters are spelled out as words.
INSTANTIATE_TEST_SUITE_P(Faelle, KostentraegerFilter_, ::testing::ValuesIn(kFilter),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Kostentraeger, Mengenfeld)
{
    // Without the thousands point the quantity is written in hundredths: 7.5 becomes 750, and
    // 0.125 becomes 12,5 because the remainder is kept rather than rounded.
    EXPECT_EQ(Mengenfeld(7.5, false), QStringLiteral("750"));
    EXPECT_EQ(Mengenfeld(0.125, false), QStringLiteral("12,5"));
    EXPECT_EQ(Mengenfeld(1234.5, true), QStringLiteral("1.234,50"));
    EXPECT_EQ(Mengenfeld(0, true), QString());
}

class KostentraegerTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        m_namen.assign(kHoechsteNummer + 1, QString());
        // Holds a pointer, not a copy, so a name a test puts into m_namen later appears in the
        // next evaluation without setting this again.
        m_anzeige.namen = &m_namen;
        m_anzeige.dnText = [](int dn) { return QStringLiteral("%1 Muster Max").arg(dn, 4, 10, QChar(u'0')); };
        m_anzeige.lohnart = [](int la) { return QStringLiteral("LA%1").arg(la); };
    }
    void buchen(int kt, int dn, int monat, int vonTag, int lohnart, double menge, int jahr = 2010)
    {
        Zeitenerfassung::Zeile z;
        z.jahr = jahr;
        z.monat = monat;
        z.betrieb = 1;
        z.dnNummer = dn;
        z.kostentraeger = kt;
        z.lohnart = lohnart;
        z.vonTag = vonTag;
        // Each booking spans two days, so the from and to columns differ and a swap of them would
        // show.
        z.bisTag = vonTag + 1;
        z.menge = menge;
        Datenbank db(gVerbindungOrdnerDB);
        Zeitenerfassung::ZeileSpeichern(db, z);
    }
    void fallBuchen()
    {
        // Booked out of order on purpose of the checks: cost unit 2 comes first here but must come
        // last in the results. Of the seven rows, five belong to 2010 and have a cost unit.
        buchen(2, 7, 3, 1, 60, 8);
        buchen(1, 7, 1, 3, 60, 7.5);
        buchen(1, 7, 2, 1, 5, 0.125);
        buchen(1, 9, 5, 10, 60, 1234.5);
        buchen(0, 7, 3, 1, 60, 99);           // no cost unit: nowhere
        buchen(1, 7, 3, 1, 60, 5, 2009);      // another year
        // A quantity of zero still counts as a row; just its journal field stays blank.
        buchen(2, 9, 12, 1, 5, 0);
    }
    int zeilen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Kostenträger\"")).toInt();
    }
    std::vector<QString> m_namen;
    Anzeige m_anzeige;
};

TEST_F(KostentraegerTest, SpeichernAendernLoeschen)
{
    Datenbank db(gVerbindungOrdnerDB);
    // Counts are compared with this starting value, so the test does not depend on how many cost
    // units a new database already holds.
    const int vorher = zeilen();
    Speichern(db, 7, QStringLiteral("Projekt A"), m_namen);
    EXPECT_EQ(zeilen(), vorher + 1);
    Speichern(db, 7, QStringLiteral("Projekt B"), m_namen);
    EXPECT_EQ(zeilen(), vorher + 1);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Bezeichnung\" FROM \"Kostenträger\" WHERE \"Nummer\" = ?"), {7}).toString(),
              QStringLiteral("Projekt B"));
    EXPECT_EQ(m_namen[7], QStringLiteral("Projekt B"));
    // An empty name deletes the record and clears the slot in the name table as well.
    Speichern(db, 7, QString(), m_namen);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(m_namen[7], QString());
    Speichern(db, 8, QString(), m_namen);
    EXPECT_EQ(zeilen(), vorher) << "leere Bezeichnung legt nichts an";
    EXPECT_THROW(Speichern(db, 0, QStringLiteral("x"), m_namen), OrvFehler);
    EXPECT_THROW(Speichern(db, 10000, QStringLiteral("x"), m_namen), OrvFehler);
    EXPECT_EQ(zeilen(), vorher);
}

TEST_F(KostentraegerTest, JournalUnterdruecktWiederholungenAuchUeberKostentraeger)
{
    fallBuchen();
    m_namen[1] = QStringLiteral("Eins");
    Datenbank db(gVerbindungOrdnerDB);
    // Criteria left out do not restrict the result. Rows come back by cost unit, then employee,
    // and a cell equal to the one above is blanked.
    const auto j = Journal(db, {.jahr = 2010}, m_anzeige);
    ASSERT_EQ(j.size(), 5u);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(j[0], (QStringList{"1 Eins", "0007 Muster Max", "03.01.", "04.01.", "60 LA60", "7,50"}));
    EXPECT_EQ(j[1], (QStringList{"", "", "01.02.", "02.02.", "05 LA5", "0,13"}));
    EXPECT_EQ(j[2][0], QStringLiteral("")) << "derselbe Kostenträger";
    EXPECT_EQ(j[2][1], QStringLiteral("0009 Muster Max"));
    EXPECT_EQ(j[3][0], QStringLiteral("2 ")) << "gelöschter Kostenträger: Nummer und Leerzeichen";
    EXPECT_EQ(j[3][1], QStringLiteral("0007 Muster Max"));
    EXPECT_EQ(j[4][5], QString()) << "Menge 0 leer";
    EXPECT_TRUE(Journal(db, {.jahr = 2010, .vonMonat = 3}, m_anzeige).empty()) << "bis Monat leer: keine Zeilen";
    EXPECT_EQ(Journal(db, {.jahr = 2010, .vonMonat = 2, .bisMonat = 3}, m_anzeige).size(), 2u);
    EXPECT_EQ(Journal(db, {.jahr = 2010, .kostentraeger = 2}, m_anzeige).size(), 2u);
    EXPECT_EQ(Journal(db, {.jahr = 2010, .dnNummer = 9, .lohnart = 5}, m_anzeige).size(), 1u);
}

TEST_F(KostentraegerTest, SummenEinzelnUndZusammengefasst)
{
    fallBuchen();
    // Falls into the same group as the May booking of employee 9, so the group count stays at five
    // while its sum becomes 1234.5 + 2.5 = 1.237,00.
    buchen(1, 9, 6, 1, 60, 2.5);
    Datenbank db(gVerbindungOrdnerDB);
    const auto s = Summen(db, {.jahr = 2010}, m_anzeige);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], (QStringList{"1 ", "0007 Muster Max", "05 LA5", "0,13"}));
    EXPECT_EQ(s[1], (QStringList{"", "", "60 LA60", "7,50"}));
    EXPECT_EQ(s[2], (QStringList{"", "0009 Muster Max", "60 LA60", "1.237,00"}));
    // Combining drops the employee from the grouping and also ignores the employee criterion: 7.5
    // of employee 7 is included in 7.5 + 1234.5 + 2.5 = 1.244,50.
    const auto z = Summen(db, {.jahr = 2010, .dnNummer = 9, .zusammenfassen = true}, m_anzeige);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[1], (QStringList{"", "", "60 LA60", "1.244,50"}));
    const auto ab3 = Summen(db, {.jahr = 2010, .vonMonat = 3}, m_anzeige);
    EXPECT_EQ(ab3.size(), 3u) << "von Monat 3, bis leer: Monate 3 bis 12";
}

TEST_F(KostentraegerTest, AusgabedateiWieErwartet)
{
    fallBuchen();
    Datenbank db(gVerbindungOrdnerDB);
    int n = 0;
    EXPECT_TRUE(orvtest::WieErwartet(Ausgabe(db, {.jahr = 2010}, &n), QStringLiteral("Kostentraeger_Ausgabe.txt")));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(orvtest::WieErwartet(Ausgabe(db, {.jahr = 2010, .mitTausenderpunkt = true}),
                                     QStringLiteral("Kostentraeger_Ausgabe_Tausenderpunkt.txt")));
    // An empty end month means the start month alone here, whereas the journal returns nothing and
    // the sums run on to December. The March row has quantity 8, written as 800.
    EXPECT_EQ(Ausgabe(db, {.jahr = 2010, .vonMonat = 3}), QByteArray("2\t7\t60\t800\r\n")) << "bis wird von";
    // Five lines prove that the end month is ignored when the start is empty, since a limit of May
    // would drop the December row.
    EXPECT_EQ(Ausgabe(db, {.jahr = 2010, .bisMonat = 5}).count('\n'), 5) << "von leer: alle Monate";
    EXPECT_EQ(Ausgabe(db, {.jahr = 2010, .kostentraeger = 2}).count('\n'), 2);
    EXPECT_TRUE(Ausgabe(db, {.jahr = 2011}).isEmpty());
}

} // namespace
