// The workplace list without its windows: the grid rows and their cuts, the print layout, the
// dialog's checks in their order, and the delete that a firm row, an employee or an advance
// registration stops.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Arbeitsstaetten.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Arbeitsstaetten;

namespace {

// Checks the workplace module in two ways. The list rows, the print rows, the layout and the input
// checks are called directly with values built in the tests. The delete runs against a folder
// database that the fixture creates anew for every test. arbeitsstaette() supplies the sample
// object for both halves: the row tests format it unsaved, while the fixture stores it twice,
// giving a row to delete and a second row that has to survive. The delete tests compare the
// returned result and then count the rows left in the table.
clsArbeitsstaette arbeitsstaette(const QString& strasse, const QString& ort, const QString& gemeinde)
{
    clsArbeitsstaette a;
    a.setStrasse(strasse);
    a.setHausnummerVon("1");
    a.setHausnummerBis("5");
    a.setStiege("2");
    a.setTuerTop("7");
    a.setPLZ("3100");
    a.setOrt(ort);
    a.setGemeindekennziffer("30201");
    a.setPolitischeGemeinde(gemeinde);
    return a;
}

TEST(ArbeitsstaettenZeilen, DieListeZeigtPLZOrtKennzifferStrasseGemeindeUndDieNummerAlsZeilendaten)
{
    clsArbeitsstaette a = arbeitsstaette("Linzer Straße", "St. Pölten", "St. Pölten");
    clsArbeitsstaette ohne = arbeitsstaette("Ring", "Wien", "Wien");
    ohne.setGemeindekennziffer("");
    const auto zeilen = ListenZeilen({a, ohne});
    ASSERT_EQ(zeilen.size(), 2u);
    // Six tabs make seven cells, the last two empty. House numbers, staircase and door are set in
    // the sample but do not appear here.
    EXPECT_EQ(zeilen[0].zellen, "3100\tSt. Pölten\t30201\tLinzer Straße\tSt. Pölten\t\t");
    // The object was never stored, so its number is still 0.
    EXPECT_EQ(zeilen[0].id, 0);
    // An empty Gemeindekennziffer still keeps its tab; otherwise street and municipality would
    // move one column to the left.
    EXPECT_EQ(zeilen[1].zellen, "3100\tWien\t\tRing\tWien\t\t");
}

TEST(ArbeitsstaettenZeilen, DerDruckKuerztOrtStrasseUndGemeinde)
{
    const QString ort = QStringLiteral("Ortsname mit mehr als zwanzig Zeichen");
    const QString strasse = QStringLiteral("Straßenname mit weit mehr als fünfundzwanzig Zeichen");
    const QString gemeinde = QStringLiteral("Politische Gemeinde mit mehr als fünfunddreißig Zeichen im Namen");
    // Each of the three texts is longer than its column, so every cut takes effect in this one
    // row.
    const QStringList zeilen = DruckZeilen({arbeitsstaette(strasse, ort, gemeinde)});
    ASSERT_EQ(zeilen.size(), 1);
    const QStringList z = zeilen[0].split(u'\t');
    ASSERT_EQ(z.size(), 10);
    // The print starts with the Gemeindekennziffer and then the postcode, while the grid starts
    // with the postcode.
    EXPECT_EQ(z[0], "30201");
    EXPECT_EQ(z[1], "3100");
    EXPECT_EQ(z[2], ort.left(20));
    // left(20) returns a shorter text whole, so the length check proves that the sample was really
    // cut.
    EXPECT_EQ(z[2].size(), 20);
    EXPECT_EQ(z[3], strasse.left(25));
    EXPECT_EQ((QStringList{z[4], z[5], z[6], z[7]}), (QStringList{"1", "5", "2", "7"}));
    EXPECT_EQ(z[8], gemeinde.left(35));
    EXPECT_EQ(z[9], QString());
}

TEST(ArbeitsstaettenZeilen, DasDrucklayoutIstQuerMitSechzehnElementen)
{
    const QStringList v = DruckLayout();
    ASSERT_EQ(v.size(), 16);
    EXPECT_EQ(v[0], "Arbeitsstätten");
    EXPECT_EQ(v[1], "17<30<50<95<145<160<175<190<205<");
    // Every number here is one less than the next column's number in v[1]: 29 before 30, 49 before
    // 50, up to 204 before 205. A change to one string needs the matching change in the other.
    EXPECT_EQ(v[2], "29<49<94<144<159<174<189<204<");
    EXPECT_EQ(v[4], "2");
    EXPECT_EQ(v[5], "0");
    // Together with the five elements above this covers all 16. The index is printed because an
    // empty string in the failure text would not tell which element broke.
    for (int i : {3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(v[i], QString()) << i;
}

// The dialog's checks: the first failing one gives its message and field.
struct Prueffall {
    // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    const char* plz;
    const char* kennziffer;
    const char* gemeinde;
    // Empty when the input is accepted; fokus is then empty too.
    QString meldung;
    const char* fokus;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of Prueffall. It
// makes failures show the case name.
void PrintTo(const Prueffall& f, std::ostream* os) { *os << f.name; }

class ArbeitsstaettePruefenTest : public ::testing::TestWithParam<Prueffall> {};

TEST_P(ArbeitsstaettePruefenTest, ErsterFehlschlagEntscheidet)
{
    const Prueffall& f = GetParam();
    const Pruefergebnis r = EingabePruefen(QString::fromUtf8(f.plz), QString::fromUtf8(f.kennziffer), QString::fromUtf8(f.gemeinde));
    EXPECT_EQ(r.meldung, f.meldung);
    EXPECT_EQ(r.fokus, QString::fromUtf8(f.fokus));
}

// The cases sit on both sides of each limit: 3 and 4 characters for the postcode, 9999 and 10000
// for the Gemeindekennziffer, which may also be empty. The last case breaks postcode and
// municipality together and expects the postcode's message, which pins the order.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ArbeitsstaettePruefenTest,
    ::testing::Values(Prueffall{"PLZ3Zeichen", "123", "30201", "Wien", kPLZZuKurz, "txtPLZ"},
                      Prueffall{"PLZ4Zeichen", "1234", "30201", "Wien", QString(), ""},
                      Prueffall{"Kennziffer9999", "1234", "9999", "Wien", kKennzifferFuenfstellig, "txtGemeindekennziffer"},
                      Prueffall{"Kennziffer10000", "1234", "10000", "Wien", QString(), ""},
                      Prueffall{"KennzifferLeer", "1234", "", "Wien", QString(), ""},
                      Prueffall{"GemeindeLeer", "1234", "30201", "", kGemeindeFehlt, "txtPolitischeGemeinde"},
                      Prueffall{"PLZUndGemeindeFalschNurPLZ", "12", "30201", "", kPLZZuKurz, "txtPLZ"}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- Deleting, on a fresh folder database

class ArbeitsstaetteLoeschenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        clsArbeitsstaette a = arbeitsstaette("Ring", "Wien", "Wien");
        int32_t neu = 0;
        a.Speichern(neu);
        // Saving the same object again must add a second row, or liste.at(1) below has nothing to
        // return. The two rows differ only in their ID.
        a.Speichern(neu);
        const auto liste = ArbeitsstaettenLesen();
        m_id = liste.at(0).ID();
        m_andere = liste.at(1).ID();
    }
    static int anzahl()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Arbeitsstaetten\"")).toInt();
    }
    int32_t m_id = 0, m_andere = 0;
};

TEST_F(ArbeitsstaetteLoeschenTest, EineFreieArbeitsstaetteWirdGeloescht)
{
    const Loeschung l = ArbeitsstaetteLoeschen(m_id);
    EXPECT_EQ(l.ergebnis, Loeschergebnis::Geloescht);
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(ArbeitsstaettenLesen()[0].ID(), m_andere);
}

// Each kind of reference keeps the workplace; so does one that points to it from any row.
struct Verweisfall {
    const char* name;
    // Has exactly one placeholder, which the test binds to the ID of the workplace.
    const char* sql;
};
void PrintTo(const Verweisfall& f, std::ostream* os) { *os << f.name; }

// Uses WithParamInterface because the fixture already brings the GoogleTest base class;
// TestWithParam would add it a second time.
class ArbeitsstaetteVerweisTest : public ArbeitsstaetteLoeschenTest, public ::testing::WithParamInterface<Verweisfall> {};

TEST_P(ArbeitsstaetteVerweisTest, EineZugeordneteArbeitsstaetteBleibt)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QString::fromUtf8(GetParam().sql), {m_id});
    }
    const Loeschung l = ArbeitsstaetteLoeschen(m_id);
    EXPECT_EQ(l.ergebnis, Loeschergebnis::Zugeordnet);
    EXPECT_EQ(anzahl(), 2);
    // The other workplace is free.
    EXPECT_EQ(ArbeitsstaetteLoeschen(m_andere).ergebnis, Loeschergebnis::Geloescht);
}

// The three updates rely on rows 7, 21 and 9905 existing in the new database. An update that
// matched no row would leave the workplace free, and the expected Zugeordnet would not come.
INSTANTIATE_TEST_SUITE_P(
    Verweise, ArbeitsstaetteVerweisTest,
    ::testing::Values(
        Verweisfall{"Firmenzeile", "UPDATE \"Firmenstammdaten\" SET \"ID_Arbeitsstaette\" = ? WHERE \"ID\" = 7"},
        Verweisfall{"GesamtbetriebZeile", "UPDATE \"Firmenstammdaten\" SET \"ID_Arbeitsstaette\" = ? WHERE \"ID\" = 21"},
        Verweisfall{"Musterdienstnehmer", "UPDATE \"Stammdaten\" SET \"ID_Arbeitsstaette\" = ? WHERE \"DNNummer\" = 9905"},
        Verweisfall{"Voranmeldung", "INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Betrieb\", \"ID_Arbeitsstaette\") "
                                    "VALUES ('Neu', 1, ?)"}),
    [](const auto& i) { return std::string(i.param.name); });

// Another station assigns the workplace to an advance registration and has not committed yet when
// the delete starts: the delete waits for it and then finds the reference, instead of deleting a
// workplace that is assigned a moment later.
TEST_F(ArbeitsstaetteLoeschenTest, EineZuordnungEinerAnderenStationWaehrendDesLoeschensHaeltDieArbeitsstaette)
{
    std::promise<void> begonnen;
    // Path and ID are copied before the thread starts, so it reads neither the global nor the
    // fixture.
    const QString pfad = gVerbindungOrdnerDB;
    const int32_t id = m_id;
    std::thread andereStation([&begonnen, pfad, id] {
        Datenbank db(pfad);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("INSERT INTO \"AvisoDienstnehmer\" (\"Familienname\", \"Betrieb\", \"ID_Arbeitsstaette\") "
                                     "VALUES ('Neu', 1, ?)"),
                      {id});
        // Signals after the insert but before the commit. The main thread therefore starts
        // deleting while the new reference is still pending, and the 300 ms pause keeps it so for
        // a while.
        begonnen.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.bestaetigen();
    });
    begonnen.get_future().wait();
    const Loeschung l = ArbeitsstaetteLoeschen(m_id);
    // Joined before the checks, so the commit is done when the rows are counted and no running
    // thread outlives the test.
    andereStation.join();
    EXPECT_EQ(l.ergebnis, Loeschergebnis::Zugeordnet);
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(ArbeitsstaetteLoeschenTest, EineFehlendeZeileIstEinFehlerOhneAenderung)
{
    const Loeschung l = ArbeitsstaetteLoeschen(4711);
    EXPECT_EQ(l.ergebnis, Loeschergebnis::Fehler);
    EXPECT_EQ(l.fehlernummer, 3021);
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(ArbeitsstaetteLoeschenTest, EinDatenbankfehlerLoeschtNichts)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Takes away a table in which the delete has to look for references, so that lookup fails.
        // The error number is only required to be non-zero, and both rows must remain.
        db.ausfuehren(QStringLiteral("DROP TABLE \"AvisoDienstnehmer\""));
    }
    const Loeschung l = ArbeitsstaetteLoeschen(m_id);
    EXPECT_EQ(l.ergebnis, Loeschergebnis::Fehler);
    EXPECT_NE(l.fehlernummer, 0);
    EXPECT_EQ(anzahl(), 2);
}

} // namespace
