// The workplace record read from a fresh folder database: loading by number (and the numbers that
// load nothing), the municipality code as text, the list by postcode, and a failed load.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/clsArbeitsstaette.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks clsArbeitsstaette against the table Arbeitsstaetten in a database set up again before
// each test. For loading and listing, zeile() puts rows in by plain SQL and the class reads them
// back, so these tests do not depend on Speichern. The saving and deleting tests work the other
// way round: they change the table through the class and then look at it with a row count, a
// freshly loaded object, the list or a direct query. Failures are seen in the messages collected
// by the base fixture, together with an unchanged object or table.
class clsArbeitsstaetteTest : public orvtest::OrvTest {
protected:
    void SetUp() override {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }

    // Inserts a row as another station would and returns its number.
    static int32_t zeile(const QString& strasse, const QString& plz, const QString& ort, int kennziffer,
                         const QString& gemeinde = QString()) {
        Datenbank db(gVerbindungOrdnerDB);
        // The nine values are bound by position, so their order must follow the column list. House
        // numbers, stair and door get the different texts 3, 7, 2 and 14, so that two swapped
        // columns show up in the load test.
        Abfrage a(db, QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"Straße\", \"HausNrVon\", \"HausNrBis\", "
                                     "\"Stiege\", \"TuerTop\", \"PLZ\", \"Ort\", \"Gemeindekennziffer\", "
                                     "\"PolitischeGemeinde\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        a.bind({strasse, QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("14"), plz, ort,
                kennziffer, gemeinde});
        a.ausfuehren();
        // The new number is asked of the statement that has just run, so this has to follow
        // ausfuehren().
        return a.letzteId().toInt();
    }

    // Shared by the tests of a new object, of a number that loads nothing and of a failed load. In
    // Qt a null QString equals an empty one, so the comparisons accept either.
    static void erwarteLeer(const clsArbeitsstaette& a) {
        EXPECT_EQ(a.ID(), 0);
        EXPECT_EQ(a.Strasse(), QString());
        EXPECT_EQ(a.PLZ(), QString());
        EXPECT_EQ(a.Ort(), QString());
        EXPECT_EQ(a.Gemeindekennziffer(), QString());
    }
};

TEST_F(clsArbeitsstaetteTest, EinNeuesObjektIstLeer)
{
    erwarteLeer(clsArbeitsstaette());
}

TEST_F(clsArbeitsstaetteTest, DieNummerLaedtJedesFeldDerZeile)
{
    // This row comes first in the table, so the test fails if loading takes the first row instead
    // of the one with the requested number.
    zeile("Erste Gasse", "1010", "Wien", 90101);
    const int32_t id = zeile("Hauptplatz", "8010", "Graz", 60101, "Graz");
    clsArbeitsstaette a;
    a.setID(id);
    EXPECT_EQ(a.ID(), id);
    EXPECT_EQ(a.Strasse(), "Hauptplatz");
    EXPECT_EQ(a.HausnummerVon(), "3");
    EXPECT_EQ(a.HausnummerBis(), "7");
    EXPECT_EQ(a.Stiege(), "2");
    EXPECT_EQ(a.TuerTop(), "14");
    EXPECT_EQ(a.PLZ(), "8010");
    EXPECT_EQ(a.Ort(), "Graz");
    // The table holds the number 60101, while the object hands it out as text.
    EXPECT_EQ(a.Gemeindekennziffer(), "60101");
    EXPECT_EQ(a.PolitischeGemeinde(), "Graz");
}

TEST_F(clsArbeitsstaetteTest, EineGespeicherteNullIstDieLeereKennziffer)
{
    clsArbeitsstaette a;
    // The table cannot tell "no code" from 0, so a stored 0 has to come back as empty text and not
    // as "0". The town shows that the row was really loaded.
    a.setID(zeile("Gasse", "1010", "Wien", 0));
    EXPECT_EQ(a.Gemeindekennziffer(), QString());
    EXPECT_EQ(a.Ort(), "Wien");
}

// A number of 0 or below, or one without a row, loads nothing: a new object stays new, a loaded
// one keeps its workplace and its number.
struct Nummernfall {
    const char* name;
    int32_t nummer;
};
// GoogleTest finds this overload by its argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Nummernfall& f, std::ostream* os) { *os << f.name; }

// WithParamInterface adds the parameter to the existing fixture, so the cases keep its database
// and the helpers zeile() and erwarteLeer().
class ArbeitsstaetteNummernTest : public clsArbeitsstaetteTest,
                                  public ::testing::WithParamInterface<Nummernfall> {};

TEST_P(ArbeitsstaetteNummernTest, LaesstNeuesUndGeladenesObjektUnveraendert)
{
    const int32_t id = zeile("Hauptplatz", "8010", "Graz", 60101);
    clsArbeitsstaette neu;
    neu.setID(GetParam().nummer);
    erwarteLeer(neu);

    clsArbeitsstaette geladen;
    geladen.setID(id);
    // The second call must neither clear the fields nor take over the new number. Both checks
    // below are needed, as the number and the contents could change separately.
    geladen.setID(GetParam().nummer);
    EXPECT_EQ(geladen.ID(), id);
    EXPECT_EQ(geladen.Ort(), "Graz");
}

// The lambda makes the case name the end of the test name. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Nummern, ArbeitsstaetteNummernTest,
                         ::testing::Values(Nummernfall{"Null", 0}, Nummernfall{"Negativ", -3},
                                           Nummernfall{"OhneZeile", 999}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(clsArbeitsstaetteTest, EigenschaftenNehmenJedenWertAlsText)
{
    clsArbeitsstaette a;
    // Code and stair are passed as integers and the postcode as a string, and all three are read
    // as text: 4 becomes "4".
    a.setGemeindekennziffer(30101);
    a.setPLZ(QStringLiteral("3100"));
    a.setStiege(4);
    EXPECT_EQ(a.Gemeindekennziffer(), "30101");
    EXPECT_EQ(a.PLZ(), "3100");
    EXPECT_EQ(a.Stiege(), "4");
}

TEST_F(clsArbeitsstaetteTest, DieListeIstNachPostleitzahlGeordnet)
{
    // The postcodes go in as 8010, 1010, 4020, which is neither ascending nor descending, so the
    // order of insertion in either direction cannot pass for the sorted list 1010, 4020, 8010.
    const int32_t graz = zeile("Hauptplatz", "8010", "Graz", 60101);
    const int32_t wien = zeile("Ring", "1010", "Wien", 90101);
    const int32_t linz = zeile("Landstraße", "4020", "Linz", 0);
    const auto liste = ArbeitsstaettenLesen();
    // ASSERT ends the test here if the size is wrong, since the indexing below would otherwise
    // reach past the end of the list.
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].ID(), wien);
    EXPECT_EQ(liste[1].ID(), linz);
    EXPECT_EQ(liste[2].ID(), graz);
    EXPECT_EQ(liste[1].Strasse(), "Landstraße");
    EXPECT_EQ(liste[1].Gemeindekennziffer(), QString());
}

TEST_F(clsArbeitsstaetteTest, EinFehlgeschlagenesLadenMeldetDenDateifehlerUndAendertNichts)
{
    const int32_t id = zeile("Hauptplatz", "8010", "Graz", 60101);
    {
        // The inner scope ends this Datenbank object before setID() reads, so the load meets a
        // table that is already gone.
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("DROP TABLE \"Arbeitsstaetten\""));
    }
    clsArbeitsstaette a;
    a.setID(id);
    erwarteLeer(a);
    // Exactly one message is expected, so reporting the same failure twice would fail as well.
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt("Der von Ihnen verlangte Vorgang konnte nicht oder nicht vollständig ausgeführt werden."));
}

int anzahlZeilen()
{
    Datenbank db(gVerbindungOrdnerDB);
    return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Arbeitsstaetten\"")).toInt();
}

// Fills the nine text fields but sets no number. The object therefore still counts as new, and
// saving it adds a row.
clsArbeitsstaette ausgefuellt()
{
    clsArbeitsstaette a;
    a.setStrasse("Neubaugasse");
    a.setHausnummerVon("12");
    a.setHausnummerBis("14");
    a.setStiege("A");
    a.setTuerTop("3");
    a.setPLZ("1070");
    a.setOrt("Wien");
    a.setGemeindekennziffer("90701");
    a.setPolitischeGemeinde("Wien");
    return a;
}

TEST_F(clsArbeitsstaetteTest, EinNeuesObjektZweimalGespeichertGibtZweiZeilenUndBehaeltNummerNull)
{
    clsArbeitsstaette a = ausgefuellt();
    // The number is kept in a variable so that it can be checked after the calls. Neither it nor
    // the object takes on the number of the added row, and that is why the second call inserts
    // again instead of changing the first row.
    int32_t id = a.ID();
    a.Speichern(id);
    a.Speichern(id);
    EXPECT_EQ(a.ID(), 0);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(anzahlZeilen(), 2);
    const auto liste = ArbeitsstaettenLesen();
    EXPECT_NE(liste[0].ID(), liste[1].ID());
    for (const auto& z : liste) {
        EXPECT_EQ(z.Strasse(), "Neubaugasse");
        EXPECT_EQ(z.HausnummerVon(), "12");
        EXPECT_EQ(z.HausnummerBis(), "14");
        EXPECT_EQ(z.Stiege(), "A");
        EXPECT_EQ(z.TuerTop(), "3");
        EXPECT_EQ(z.PLZ(), "1070");
        EXPECT_EQ(z.Ort(), "Wien");
        EXPECT_EQ(z.Gemeindekennziffer(), "90701");
        EXPECT_EQ(z.PolitischeGemeinde(), "Wien");
    }
}

TEST_F(clsArbeitsstaetteTest, EinGeladenesObjektAendertSeineZeile)
{
    // A second row that must stay as it is; an update without the right condition on the number
    // would overwrite its street too.
    const int32_t andere = zeile("Ring", "1010", "Wien", 90101);
    const int32_t id = zeile("Hauptplatz", "8010", "Graz", 60101);
    clsArbeitsstaette a;
    a.setID(id);
    a.setStrasse("Herrengasse");
    a.setGemeindekennziffer("");
    int32_t nummer = a.ID();
    a.Speichern(nummer);
    EXPECT_EQ(anzahlZeilen(), 2);
    // New objects are loaded for the checks, so the values come from the table and not from what a
    // still holds in memory.
    clsArbeitsstaette b;
    b.setID(id);
    EXPECT_EQ(b.Strasse(), "Herrengasse");
    EXPECT_EQ(b.Ort(), "Graz");
    EXPECT_EQ(b.Gemeindekennziffer(), QString());
    clsArbeitsstaette c;
    c.setID(andere);
    EXPECT_EQ(c.Strasse(), "Ring");
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The object shows a stored 0 as empty text, so the column itself is read to see the
        // number.
        EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Gemeindekennziffer\" FROM \"Arbeitsstaetten\" WHERE \"ID\" = ?"), {id}).toInt(), 0);
    }
}

// The municipality code: text in the object, the number of its leading digits in the table.
struct Kennzifferfall {
    const char* name;
    const char* eingabe;
    // The value expected in the column, for example 9001 for the input "09001".
    int gespeichert;
    // The text expected after reading back. It can differ from the input: "09001" returns as
    // "9001", and "ab" is stored as 0 and returns empty.
    const char* gelesen;
};
void PrintTo(const Kennzifferfall& f, std::ostream* os) { *os << f.name; }

class GemeindekennzifferTest : public clsArbeitsstaetteTest, public ::testing::WithParamInterface<Kennzifferfall> {};

TEST_P(GemeindekennzifferTest, WirdAlsZahlGespeichertUndAlsTextGelesen)
{
    const Kennzifferfall& f = GetParam();
    clsArbeitsstaette a = ausgefuellt();
    a.setGemeindekennziffer(QString::fromUtf8(f.eingabe));
    // With number 0 on a new object the save adds a row, which is the only one in the fresh table.
    int32_t id = 0;
    a.Speichern(id);
    const auto liste = ArbeitsstaettenLesen();
    ASSERT_EQ(liste.size(), 1u);
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(db.wert(QStringLiteral("SELECT \"Gemeindekennziffer\" FROM \"Arbeitsstaetten\"")).toInt(), f.gespeichert);
    EXPECT_EQ(liste[0].Gemeindekennziffer(), QString::fromUtf8(f.gelesen));
}

INSTANTIATE_TEST_SUITE_P(
    Kennziffern, GemeindekennzifferTest,
    ::testing::Values(Kennzifferfall{"Leer", "", 0, ""}, Kennzifferfall{"FuehrendeNullen", "09001", 9001, "9001"},
                      Kennzifferfall{"Fuenfstellig", "90701", 90701, "90701"},
                      Kennzifferfall{"BlankDavor", "  30101", 30101, "30101"},
                      Kennzifferfall{"ZiffernDannText", "123ab", 123, "123"},
                      Kennzifferfall{"OhneZiffer", "ab", 0, ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(clsArbeitsstaetteTest, LoeschenEntferntNurDieseZeile)
{
    const int32_t bleibt = zeile("Ring", "1010", "Wien", 90101);
    int32_t weg = zeile("Hauptplatz", "8010", "Graz", 60101);
    // The object is a temporary that was not loaded, so the row to delete is named by the argument
    // alone.
    clsArbeitsstaette().Loeschen(weg);
    ASSERT_EQ(anzahlZeilen(), 1);
    EXPECT_EQ(ArbeitsstaettenLesen()[0].ID(), bleibt);
}

TEST_F(clsArbeitsstaetteTest, LoeschenOhneZeileMeldetDenDateifehlerUndAendertNichts)
{
    zeile("Ring", "1010", "Wien", 90101);
    // The table holds a single row and this number is not its number, so the deletion finds
    // nothing to remove.
    int32_t fehlt = 4711;
    clsArbeitsstaette().Loeschen(fehlt);
    EXPECT_EQ(anzahlZeilen(), 1);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    EXPECT_TRUE(m_meldungen->enthaelt("Fehler-Nummer 3021"));
}

TEST_F(clsArbeitsstaetteTest, EinFehlgeschlagenesSpeichernMeldetUndLaesstDieZeile)
{
    const int32_t id = zeile("Hauptplatz", "8010", "Graz", 60101);
    clsArbeitsstaette a;
    a.setID(id);
    a.setStrasse("Herrengasse");
    a.setGemeindekennziffer("99999999999");  // beyond the column's range
    int32_t nummer = id;
    a.Speichern(nummer);
    ASSERT_EQ(m_meldungen->meldungen().size(), 1u);
    clsArbeitsstaette b;
    b.setID(id);
    // The street was changed to a valid value in the same save. That it still reads Hauptplatz
    // shows that a failure in one column keeps the other changes out as well.
    EXPECT_EQ(b.Strasse(), "Hauptplatz");
}

} // namespace
