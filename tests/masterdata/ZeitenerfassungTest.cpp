// The rules of the times capture as tables of named cases, and the writes of `Zeiten` on a fresh
// folder database: one line, the month read back, the three deletes and the take-over, each
// leaving the table as it was when it fails.
#include "OrvTest.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Zeitenerfassung.h"

#include <gtest/gtest.h>

using namespace Zeitenerfassung;

namespace {

// Only 5, 12 and 30 have a name here. Every other number yields an empty name, which keeps it out
// of the list: the expected rows end in 5, 12, 30, and `enthaelt(7)` is false.
Lohnartnamen namen()
{
    return LohnartnamenBilden([](int nr) {
        switch (nr) {
        case 5: return QStringLiteral("Fahrtkosten");
        case 12: return QStringLiteral("Zulage");
        case 30: return QStringLiteral("Prämie");
        default: return QString();
        }
    });
}

// ---- The pay-type list of an employee

struct ListenFall {
    // Becomes the last part of the test's name through the generator at the instantiation, so
    // within a table it must be unique and made of ASCII letters and digits only; gtest rejects
    // other names.
    const char* name;
    Vorschlag vorschlag;
    int svGruppe;
    std::vector<int> nummern;  // the rows' pay types, 0 for empty and heading rows
    const char* hinweise;
};
// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of the struct. Without it a failure shows the raw bytes of the case instead of its
// name.
void PrintTo(const ListenFall& f, std::ostream* os) { *os << f.name; }

// The underscore keeps the fixture apart from the type `Lohnartenliste` that the test body uses,
// and from the plain TEST suite of that name below: gtest does not allow TEST and TEST_P in one
// suite.
class Lohnartenliste_ : public ::testing::TestWithParam<ListenFall> {};

TEST_P(Lohnartenliste_, ZeilenUndHinweise)
{
    const ListenFall& f = GetParam();
    const Lohnartenliste l = LohnartenlisteBilden(f.vorschlag, namen(), f.svGruppe);
    EXPECT_EQ(l.nummern, f.nummern);
    EXPECT_EQ(l.hinweise, QString::fromUtf8(f.hinweise));
    // Rows and numbers run in parallel, so the index of a row gives its pay type. The cast is
    // needed because the Qt list counts signed and the vector unsigned.
    ASSERT_EQ(l.zeilen.size(), qsizetype(l.nummern.size()));
}

// The first flag of the suggestion adds 61, the second 62 to 66, the third 67; 60 and 69 to 76 are
// in every list. The overtime hint appears only when the second and third flag are both off, as
// `NurSonstigeUeberstunden` shows. Each pair of zeros is an empty row followed by a heading. The
// suggestion text is read in pairs of digits: "1205" followed by zeros gives 12 and 05, listed in
// ascending order, and the pairs 00 give no row. Group 30 changes the hint, not the rows.
const ListenFall kListen[] = {
    {"OhneBasis", {}, 1, {60, 69, 70, 71, 72, 73, 74, 75, 76, 0, 0, 5, 12, 30},
     "keine ÜbSt.-Basis, keine Mehrarbeit-Basis"},
    {"NurSonstigeUeberstunden", {false, false, true, {}}, 1, {60, 67, 69, 70, 71, 72, 73, 74, 75, 76, 0, 0, 5, 12, 30},
     "keine Mehrarbeit-Basis"},
    {"AlleBasen", {true, true, true, {}}, 1,
     {60, 61, 62, 63, 64, 65, 66, 67, 69, 70, 71, 72, 73, 74, 75, 76, 0, 0, 5, 12, 30}, ""},
    {"Vorschlaege05Und12", {true, true, false, QStringLiteral("1205000000000000000000")}, 1,
     {60, 61, 62, 63, 64, 65, 66, 69, 70, 71, 72, 73, 74, 75, 76, 0, 0, 5, 12, 0, 0, 30}, ""},
    {"SVGruppe30", {true, false, false, {}}, 30, {60, 61, 69, 70, 71, 72, 73, 74, 75, 76, 0, 0, 5, 12, 30},
     "keine ÜbSt.-Basis, Krankheit, Unfall, Arzt/Beh. nur für Ansprüche-Verwaltung"},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Lohnartenliste_, ::testing::ValuesIn(kListen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Lohnartenliste, ZeilentexteUndUeberschriften)
{
    const Lohnartenliste l = LohnartenlisteBilden({false, false, false, QStringLiteral("05")}, namen(), 1);
    EXPECT_EQ(l.zeilen.front(), QStringLiteral("60\tNormalstunden"));
    // Looked up by its text, since the number of fixed rows above the heading depends on the
    // bases. A missing heading gives -1, so the assertion also guards the indexes computed from
    // it.
    const qsizetype verwendet = l.zeilen.indexOf(QStringLiteral("\tverwendete Lohnarten:"));
    ASSERT_GT(verwendet, 0);
    EXPECT_EQ(l.zeilen[verwendet - 1], QString());
    EXPECT_EQ(l.zeilen[verwendet + 1], QStringLiteral("05\tFahrtkosten"));
    // Offset 3 because one used pay type follows the heading at offset 1 and an empty row at
    // offset 2; a second suggestion would move this heading down.
    EXPECT_EQ(l.zeilen[verwendet + 3], QStringLiteral("\tsonstige Lohnarten:"));
    EXPECT_TRUE(l.enthaelt(5));
    EXPECT_FALSE(l.enthaelt(68)) << "68 gibt es nicht";
    EXPECT_FALSE(l.enthaelt(61)) << "ohne Mehrarbeit-Basis";
    EXPECT_FALSE(l.enthaelt(7)) << "ohne Bezeichnung";
}

TEST(FesteLohnarten, NamenUndLuecke68)
{
    // A number without a fixed name returns an empty string rather than an error, so the gap at 68
    // and the first number past the end, 77, look the same to a caller.
    EXPECT_EQ(FesteLohnart(60), QStringLiteral("Normalstunden"));
    EXPECT_EQ(FesteLohnart(62), QStringLiteral("ÜbStd. 50%"));
    EXPECT_EQ(FesteLohnart(68), QString());
    EXPECT_EQ(FesteLohnart(69), QStringLiteral("Zeitausgleich"));
    EXPECT_EQ(FesteLohnart(73), QStringLiteral("Urlaub"));
    EXPECT_EQ(FesteLohnart(76), QStringLiteral("Mehrarb. TZ"));
    EXPECT_EQ(FesteLohnart(77), QString());
}

// ---- The entitlement year of a line

struct JahrFall {
    const char* name;
    int lohnart, monat, vonTag;
    // Two separate switches, each choosing calendar year or work year for its own pay types. The
    // cases set them to opposite values where that matters, so reading the wrong one gives a wrong
    // year.
    bool krankheitKalenderjahr, urlaubKalenderjahr;
    int erwartet;
};
void PrintTo(const JahrFall& f, std::ostream* os) { *os << f.name; }
class JahrAnsprueche_ : public ::testing::TestWithParam<JahrFall> {};

TEST_P(JahrAnsprueche_, Eintritt15Maerz)
{
    const JahrFall& f = GetParam();
    EXPECT_EQ(JahrAnsprueche(f.lohnart, 2010, f.monat, f.vonTag, QDate(2005, 3, 15), f.krankheitKalenderjahr,
                             f.urlaubKalenderjahr),
              f.erwartet);
}

// With the entry on 15 March 2005 the work year 2010 begins on 15 March 2010: 5 January and 10
// March still belong to 2009, the 15th itself and the 20th to 2010. By calendar year 5 January
// counts for 2010. Vacation (73) follows the second flag, 70 and 75 the first. Pay types without
// an entitlement, such as 60 and 69, give 0, and the take-over relies on that 0 to pick its rows.
const JahrFall kJahre[] = {
    {"UrlaubJaennerArbeitsjahr", 73, 1, 5, true, false, 2009},
    {"UrlaubMaerzTag20", 73, 3, 20, true, false, 2010},
    {"UrlaubMaerzTag15", 73, 3, 15, true, false, 2010},
    {"UrlaubMaerzTag10", 73, 3, 10, true, false, 2009},
    {"UrlaubKalenderjahr", 73, 1, 5, false, true, 2010},
    {"KrankheitNachKrankheitseinstellung", 70, 1, 5, false, true, 2009},
    {"TeilentgeltKalenderjahr", 75, 1, 5, true, false, 2010},
    {"NormalstundenNie", 60, 1, 5, false, false, 0},
    {"ZeitausgleichNie", 69, 1, 5, false, false, 0},
};
INSTANTIATE_TEST_SUITE_P(Faelle, JahrAnsprueche_, ::testing::ValuesIn(kJahre),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- The employment check

struct BeschaeftigungFall {
    const char* name;
    // A null exit date means that the employment goes on.
    QDate eintritt, austritt;
    int monat;
    bool erwartet;
};
void PrintTo(const BeschaeftigungFall& f, std::ostream* os) { *os << f.name; }
class Beschaeftigung_ : public ::testing::TestWithParam<BeschaeftigungFall> {};

TEST_P(Beschaeftigung_, ImMonat2010)
{
    const BeschaeftigungFall& f = GetParam();
    EXPECT_EQ(BeschaeftigungImMonat(f.eintritt, f.austritt, 2010, f.monat), f.erwartet);
}

// The month of entry and the month of exit both count as employed. The cases across a year
// boundary catch a comparison by month number alone: an exit in November 2009 would then pass for
// January 2010 (1 is below 11), and an entry in January 2011 for December 2010.
const BeschaeftigungFall kBeschaeftigungen[] = {
    {"Eintritt1AprilImMaerz", QDate(2010, 4, 1), {}, 3, false},
    {"Eintritt1AprilImApril", QDate(2010, 4, 1), {}, 4, true},
    {"EintrittNaechstesJahr", QDate(2011, 1, 1), {}, 12, false},
    {"Austritt15MaerzImMaerz", QDate(2005, 1, 1), QDate(2010, 3, 15), 3, true},
    {"Austritt15MaerzImApril", QDate(2005, 1, 1), QDate(2010, 3, 15), 4, false},
    {"AustrittLetztenNovemberImJaenner", QDate(2005, 1, 1), QDate(2009, 11, 30), 1, false},
    {"AustrittLetztenNovemberImDezember", QDate(2005, 1, 1), QDate(2009, 11, 30), 12, false},
};
INSTANTIATE_TEST_SUITE_P(Faelle, Beschaeftigung_, ::testing::ValuesIn(kBeschaeftigungen),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Dienstnehmerart, PensionistUndGeschaeftsfuehrer)
{
    // Position 20 of the option text is index 19. An empty result means that times may be
    // captured; otherwise the result is the message for the user.
    QString e(90, u'0');
    EXPECT_TRUE(ArtPruefen(e).isEmpty());
    e[19] = u'5';
    EXPECT_EQ(ArtPruefen(e), QStringLiteral("Zeiten für Pensionisten können nicht erfaßt werden!"));
    e[19] = u'6';
    EXPECT_EQ(ArtPruefen(e), QStringLiteral("Zeiten für wesentlich beteiligte Geschäftsführer können nicht erfaßt werden!"));
}

// ---- The day rules

struct TagFall {
    const char* name;
    int jahr, monat;
    int monatsletzter;
};
void PrintTo(const TagFall& f, std::ostream* os) { *os << f.name; }
class Monatsletzter_ : public ::testing::TestWithParam<TagFall> {};
TEST_P(Monatsletzter_, Tage)
{
    EXPECT_EQ(Monatsletzter(GetParam().jahr, GetParam().monat), GetParam().monatsletzter);
}
// February appears in a leap year and in a common one, so a fixed length for it fails one of the
// two.
const TagFall kTage[] = {
    {"FebruarSchaltjahr", 2008, 2, 29}, {"FebruarGemeinjahr", 2010, 2, 28}, {"April", 2010, 4, 30}, {"Dezember", 2010, 12, 31}};
INSTANTIATE_TEST_SUITE_P(Faelle, Monatsletzter_, ::testing::ValuesIn(kTage),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Tagfelder, LeerWirdEinsUndBisTagNieVorVonTag)
{
    // 0 stands for an empty day field. The first day then becomes 1, and the last day is raised to
    // the first when it is smaller or empty: 7 and 3 give 7, 7 and 9 stay 9.
    EXPECT_EQ(VonTagBeimVerlassen(0), 1);
    EXPECT_EQ(VonTagBeimVerlassen(7), 7);
    EXPECT_EQ(BisTagBeimVerlassen(7, 3), 7);
    EXPECT_EQ(BisTagBeimVerlassen(7, 0), 7);
    EXPECT_EQ(BisTagBeimVerlassen(7, 9), 9);
    EXPECT_EQ(BetriebDerZeile(0, 4), 4) << "ganzes Unternehmen: der Betrieb des Dienstnehmers";
    EXPECT_EQ(BetriebDerZeile(2, 4), 2);
}

// ---- The writes

class ZeitenSchreibenTest : public orvtest::OrvTest {
protected:
    // Each test gets newly created databases with an empty `Zeiten`, which is why the tests can
    // compare with absolute counts.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // A row not yet stored, as it has no id. The cost unit is 7 and not 0 so that the take-over
    // test can see it being cleared, and an entitlement year of 0 marks a row without entitlement.
    static Zeile zeile(int dn, int lohnart, double menge, int monat = 3, int jahrAnsprueche = 0)
    {
        Zeile z;
        z.jahr = 2010;
        z.monat = monat;
        z.betrieb = 1;
        z.dnNummer = dn;
        z.beschaeftigungNummer = 1;
        z.lohnart = lohnart;
        z.vonTag = 1;
        z.bisTag = 2;
        z.menge = menge;
        z.kostentraeger = 7;
        z.jahrAnsprueche = jahrAnsprueche;
        return z;
    }
    int speichern(Zeile z)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return ZeileSpeichern(db, z);
    }
    // Reads employment 1 only; rows of another employment show up just in `anzahl()`, which counts
    // the whole table.
    std::vector<Zeile> monat(int dn, int m = 3)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return MonatEinlesen(db, dn, 1, 2010, m);
    }
    int anzahl()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Zeiten\"")).toInt();
    }
};

TEST_F(ZeitenSchreibenTest, NeueZeileUndKorrekturBehaeltIhreID)
{
    Zeile z = zeile(12, 60, 8.5);
    // The id given on saving goes back into the row, so the comparison below covers it along with
    // the other fields.
    z.id = speichern(z);
    ASSERT_GT(z.id, 0);
    EXPECT_EQ(monat(12), std::vector<Zeile>{z});
    z.menge = -3.25;
    z.abrechnung = 1;
    // A row that carries an id is updated in place: the same id comes back and the table still
    // holds one row.
    EXPECT_EQ(speichern(z), z.id);
    EXPECT_EQ(monat(12), std::vector<Zeile>{z});
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(ZeitenSchreibenTest, MonatAusserhalbWirdNichtGespeichert)
{
    Zeile z = zeile(12, 60, 8);
    z.monat = 0;
    EXPECT_THROW(speichern(z), OrvFehler);
    z.monat = 13;
    EXPECT_THROW(speichern(z), OrvFehler);
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(ZeitenSchreibenTest, KorrekturEinerGeloeschtenZeileGiltNichtAlsGespeichert)
{
    Zeile z = zeile(12, 60, 8);
    // No row has this id. The update then touches nothing, and that must be reported as an error
    // instead of passing for a saved correction or turning into a new row.
    z.id = 4711;
    EXPECT_THROW(speichern(z), DatenbankFehler);
    EXPECT_EQ(anzahl(), 0);
}

TEST_F(ZeitenSchreibenTest, AbrechnungEinsBleibtAusDerSummeDerLohnverrechnung)
{
    speichern(zeile(12, 60, 8));
    speichern(zeile(12, 60, 4));
    Zeile n = zeile(12, 60, 100);
    n.abrechnung = 1;
    speichern(n);
    speichern(zeile(12, 5, 2));
    Datenbank db(gVerbindungOrdnerDB);
    // Sums per pay type in ascending order: 5 gives 2, and 60 gives 8 + 4 = 12. The 100 is left
    // out because its `abrechnung` is 1.
    const auto summen = MonatssummenFuerAbrechnung(db, 12, 1, 2010, 3);
    ASSERT_EQ(summen.size(), 2u);
    EXPECT_EQ(summen[0], std::make_pair(5, 2.0));
    EXPECT_EQ(summen[1], std::make_pair(60, 12.0)) << "die Zeile mit N zählt nicht";
}

TEST_F(ZeitenSchreibenTest, DieDreiLoeschungen)
{
    // Six rows in all: employee 12 has two in March and two in April under employment 1 and one
    // under employment 2, employee 13 has one. Deleting March of employment 1 removes 2 and leaves
    // 4.
    for (int m : {3, 4})
        for (int i = 0; i < 2; ++i)
            speichern(zeile(12, 60, 1 + i, m));
    Zeile andereBeschaeftigung = zeile(12, 60, 9);
    andereBeschaeftigung.beschaeftigungNummer = 2;
    speichern(andereBeschaeftigung);
    speichern(zeile(13, 60, 1));
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_EQ(MonatLoeschen(db, 12, 1, 2010, 3), 2);
    }
    EXPECT_TRUE(monat(12, 3).empty());
    EXPECT_EQ(monat(12, 4).size(), 2u);
    EXPECT_EQ(anzahl(), 4) << "anderer Monat, andere Beschäftigung und anderer Dienstnehmer bleiben";
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Takes every month and employment of employee 12: the two April rows and the one of
        // employment 2. Only the row of employee 13 remains.
        EXPECT_EQ(AlleLoeschen(db, 12), 3);
    }
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(ZeitenSchreibenTest, ZeilenZweiBisDreiVonFuenf)
{
    std::vector<int> ids;
    for (int i = 1; i <= 5; ++i)
        ids.push_back(speichern(zeile(12, 60, i)));
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The quantities equal the insert positions, so the two ids in the middle belong to
        // quantities 2 and 3, and what is left must read 1, 4, 5.
        EXPECT_EQ(ZeilenLoeschen(db, {ids[1], ids[2]}), 2);
    }
    const auto rest = monat(12);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].menge, 1);
    EXPECT_EQ(rest[1].menge, 4);
    EXPECT_EQ(rest[2].menge, 5);
}

TEST_F(ZeitenSchreibenTest, UebernahmeNimmtNurZeilenOhneAnspruchsjahr)
{
    speichern(zeile(20, 60, 8));
    speichern(zeile(20, 70, 2, 3, 2010));
    Zeile andererBetrieb = zeile(20, 5, 3);
    andererBetrieb.betrieb = 2;
    andererBetrieb.beschaeftigungNummer = 2;
    speichern(andererBetrieb);
    speichern(zeile(20, 60, 1, 4));
    int n = 0;
    {
        Datenbank db(gVerbindungOrdnerDB);
        // From employee 20 to employee 12, there under employment 1 and firm 3, for March 2010,
        // without cost units. Of the four source rows two qualify: the one with entitlement year
        // 2010 and the one of April stay behind, while the row of the other firm and employment is
        // taken and rewritten to the target's.
        n = Uebernehmen(db, {20, 12, 1, 3, 2010, 3, false});
    }
    EXPECT_EQ(n, 2);
    const auto neu = monat(12);
    ASSERT_EQ(neu.size(), 2u);
    // 60 comes before 5, so the copies keep the order of entry and are not sorted by pay type.
    EXPECT_EQ(neu[0].lohnart, 60);
    EXPECT_EQ(neu[0].betrieb, 3);
    EXPECT_EQ(neu[0].kostentraeger, 0) << "ohne Kostenträger-Option";
    EXPECT_EQ(neu[1].lohnart, 5);
    EXPECT_EQ(neu[1].beschaeftigungNummer, 1);
}

TEST_F(ZeitenSchreibenTest, EinFehlerBeiDerUebernahmeFuegtNichtsHinzu)
{
    speichern(zeile(20, 60, 8));
    speichern(zeile(20, 61, 2));
    {
        // The second insert fails: the first one must not stay.
        Datenbank db(gVerbindungOrdnerDB);
        // This trigger is stored in the database file and so still fires for the connection opened
        // in the next block. It lets the copy of pay type 60 through and aborts at 61. ABORT
        // undoes only its own statement, so the first copy vanishes only if the whole take-over is
        // rolled back.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER zweite BEFORE INSERT ON \"Zeiten\" WHEN NEW.\"Lohnart\" = 61 AND "
                                     "NEW.\"DNNummer\" = 12 BEGIN SELECT RAISE(ABORT, 'nein'); END"));
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_THROW(Uebernehmen(db, {20, 12, 1, 1, 2010, 3, true}), DatenbankFehler);
    }
    EXPECT_TRUE(monat(12).empty());
}

TEST_F(ZeitenSchreibenTest, EinFehlerBeimZeilenloeschenLoeschtNichts)
{
    std::vector<int> ids;
    for (int i = 1; i <= 3; ++i)
        ids.push_back(speichern(zeile(12, 60, i)));
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Fails on the last of the three ids, when the first two rows could already be gone; all
        // three must still be there afterwards.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER dritte BEFORE DELETE ON \"Zeiten\" WHEN OLD.\"Menge\" = 3 BEGIN "
                                     "SELECT RAISE(ABORT, 'nein'); END"));
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        EXPECT_THROW(ZeilenLoeschen(db, ids), DatenbankFehler);
    }
    EXPECT_EQ(monat(12).size(), 3u);
}

TEST_F(ZeitenSchreibenTest, StammwerteAusKostentraegernUndStammdaten)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Cost unit 8 has a NULL name, which must read as an empty string.
        db.ausfuehren(QStringLiteral("INSERT INTO \"Kostenträger\" (\"Nummer\", \"Bezeichnung\") VALUES (?, ?), (?, NULL)"),
                      {7, QStringLiteral("Baustelle"), 8});
        db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" (\"DNNummer\", \"BasisMehrarbeit\", \"BasisÜberstunden\", "
                                     "\"SonstigeÜberstunden\", \"VorschlägeLohnarten\") VALUES (?, ?, ?, ?, ?)"),
                      {33, 0.0, 150.0, 0.0, QStringLiteral("05")});
    }
    Datenbank db(gVerbindungOrdnerDB);
    const Stammwerte s = StammwerteLesen(db);
    EXPECT_EQ(s.kostentraeger[7], QStringLiteral("Baustelle"));
    EXPECT_EQ(s.kostentraeger[8], QString());
    // A base of 0 reads as off and one of 150 as on; these are the flags that decide which
    // overtime rows `LohnartenlisteBilden` shows.
    EXPECT_FALSE(s.vorschlaege[33].mehrarbeit);
    EXPECT_TRUE(s.vorschlaege[33].ueberstunden);
    EXPECT_FALSE(s.vorschlaege[33].sonstige);
    EXPECT_EQ(s.vorschlaege[33].lohnarten, QStringLiteral("05"));
}

} // namespace
