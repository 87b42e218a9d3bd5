// The send window's list as a function of the rows: which rows are shown with which cells, which
// stay hidden, which old sent rows are purged, and the work lists the writer takes.
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Testnamen.h"

#include "Ausgabezeilen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "socialinsurance/Meldungsliste.h"

#include <gtest/gtest.h>

using namespace ausgabezeilen;

namespace {

// Rows of the table "Datenausgabe", made by the builders in ausgabezeilen, are passed to
// Meldungsliste::Auflisten together with a filter, the accounting year and a function that turns a
// folder number into its name. The result carries the cells of the rows to show, their keys, the
// IDs to purge and separate work lists for some classes, and the tests compare these parts with
// fixed values. Most of this runs on rows in memory. Only the last fixture stores rows and calls
// LesenUndBereinigen, which reads them, lists them and deletes the outdated ones.
QString ordnername(int o)
{
    // The second name is long on purpose: with "002 " in front, only its first 26 characters fit
    // into the cell's 30.
    return o == 1 ? QStringLiteral("Tischlerei Berger") : QStringLiteral("Ordner mit einem sehr langen Namen");
}

// One case is a row and what the list should make of it. A hidden row needs only an empty art, as
// the remaining cells are then not compared and keep their defaults.
struct Fall {
    const char* name;
    Zeile zeile;
    // The type text and the cells "Mon.", "Dienstnehmer", "Krankenkasse" when shown; "" = not shown.
    const char* art;
    const char* monat = "";
    const char* dienstnehmer = "";
    const char* kasse = "";
    // True when the row's ID must also appear in the purge list. Such a row is not shown either,
    // so art is empty in these cases.
    bool bereinigt = false;
};

// Makes GoogleTest name the case in its messages instead of dumping the bytes of the whole row.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// Auflisten works on the rows it is given, so this suite needs no database and no fixture of its
// own.
class Listenzeile : public ::testing::TestWithParam<Fall> {};

TEST_P(Listenzeile, ZellenVerborgenOderBereinigt)
{
    const Fall& f = GetParam();
    Zeile z = f.zeile;
    // A fixed ID makes the row recognisable in the key list and in the purge list.
    z.id = 5;
    // Accounting year 2010: sent rows before 09/2009 are purged.
    const auto e = Meldungsliste::Auflisten({z}, Meldungsliste::AlleFilter(), 2010, ordnername);
    // Checked before the early return below, so that hidden rows are tested too: each must be
    // either purged or merely hidden, as its case says.
    EXPECT_EQ(e.bereinigen, f.bereinigt ? std::vector<int32_t>{5} : std::vector<int32_t>{});
    if (QString::fromUtf8(f.art).isEmpty()) {
        // The text after the check is evaluated only when the check fails, and then there is at
        // least one row. So front() is not called on an empty list.
        EXPECT_TRUE(e.zellen.empty()) << e.zellen.front().join(u'|').toStdString();
        return;
    }
    // Stops the test here on failure, because the lines below read the first row and its seven
    // cells by index.
    ASSERT_EQ(e.zellen.size(), 1u);
    const QStringList& c = e.zellen.front();
    ASSERT_EQ(c.size(), 7);
    EXPECT_EQ(c[0], QStringLiteral("001 Tischlerei Berger"));
    EXPECT_EQ(c[1], QStringLiteral("1"));
    // An empty art already means that the row is hidden. "(leer)" therefore stands for a row that
    // is shown but whose type has no name, as with type 250, which expects an empty cell.
    EXPECT_EQ(c[2], QString::fromUtf8(f.art) == QStringLiteral("(leer)") ? QString() : QString::fromUtf8(f.art));
    EXPECT_EQ(c[3], QString::fromUtf8(f.monat));
    EXPECT_EQ(c[4], QString::fromUtf8(f.dienstnehmer));
    EXPECT_EQ(c[5], QString::fromUtf8(f.kasse));
    EXPECT_EQ(c[6], QStringLiteral("J"));
    EXPECT_EQ(e.schluessel, std::vector<int32_t>{5});
    // This list runs beside the cells and keeps the values they were formed from. The account
    // number is expected without surrounding blanks, so the test trims its own before comparing.
    EXPECT_EQ(e.listenZeilen.front(), (Meldungsliste::ListenZeile{z.krankenkasse, z.gruppe, z.kontonummer.trimmed()}));
}

// Overwrites the name column after the builder has filled it. This allows the "#1#" of a sent row,
// and a plain name without "#", which the list must leave out.
Zeile mitName(Zeile z, const QString& dnName)
{
    z.dnName = dnName;
    return z;
}

// Sets the mark of a Schwerarbeit row afterwards. With the value 2 the case expects the row to be
// hidden.
Zeile mitKZ(Zeile z, int16_t kz)
{
    z.kzSchwerarbeit = kz;
    return z;
}

// The cases for 08/2009 and 09/2009 stand on either side of the purge limit: a sent row of August
// is purged, one of September only hidden, and a pending row of August is still listed. A missing
// month shows as "--" and a missing person as "---". The last cell joins two numbers, as in "15,
// 4711", but stays wholly empty when the first is 0, even though the second is 1234567.
const Fall kFaelle[] = {
    // Class 1: pending shown; sent ("1" or above) hidden, purged before 09/2009.
    {"BN_offen", beitragsnachweis(15, QStringLiteral("4711"), 2, 2010), "Beitragsnachweisung", "2", "---", "15, 4711"},
    {"BN_versandt_0909_verborgen", beitragsnachweis(15, QStringLiteral("4711"), 9, 2009, 1300, 20, QStringLiteral("1")), ""},
    {"BN_versandt_0809_bereinigt", beitragsnachweis(15, QStringLiteral("4711"), 8, 2009, 1300, 20, QStringLiteral("1")), "",
     "", "", "", true},
    {"BN_offen_0809_bleibt", beitragsnachweis(15, QStringLiteral("4711"), 8, 2009), "Beitragsnachweisung", "8", "---", "15, 4711"},
    {"BN_Nachtrag", beitragsnachweis(12, QStringLiteral("A12"), 1, 2010, 1300, 21), "Nachtrag/Gutschrift BN", "1", "---", "12, A12"},
    {"BN_Storno_Marke2_verborgen", beitragsnachweis(12, QStringLiteral("A12"), 1, 2010, 1300, 23, QStringLiteral("2")), ""},
    // Class 2: pending shown (also an old one), sent hidden and purged by its own period.
    {"BGN_offen", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 3, 2010),
     "Lohnzettel SV (BGN ausgesch.DN)", "3", "Huber Anna", "15, 4711"},
    {"BGN_offen_0809_bleibt", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 8, 2009),
     "Lohnzettel SV (BGN ausgesch.DN)", "8", "Huber Anna", "15, 4711"},
    {"BGN_versandt_0809_bereinigt",
     beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 8, 2009, 2, 40, QStringLiteral("1")), "", "", "",
     "", true},
    {"BGN_versandt_0909_verborgen",
     beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 9, 2009, 2, 40, QStringLiteral("2")), ""},
    {"BGN_Storno", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 3, 2010, 2, 42),
     "Storno Lohnzettel SV", "3", "Huber Anna", "15, 4711"},
    {"JahresBGN", beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 0, 2009, 2009),
     "Lohnzettel SV (Jahres-BGN)", "--", "Huber Anna", "15, 4711"},
    {"JahresBGN_versandt_verborgen",
     beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 0, 2009, 2009, 40, QStringLiteral("1")), ""},
    // Class 11 and 13.
    {"Arbeitsstaette", arbeitsstaette(15, QStringLiteral("4711")), "Arbeitsstätten", "--", "---", "15, 4711"},
    {"Arbeitsstaette_versandt", mitName(arbeitsstaette(15, QStringLiteral("4711")), QStringLiteral("#1#")), ""},
    {"Schwerarbeit", schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009), "Schwerarbeitsmeldung", "--",
     "Maier Max", "15, 4711"},
    {"Schwerarbeit_versandt", mitKZ(schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009), 2), ""},
    {"Schwerarbeit_Storno", schwerarbeit(15, QStringLiteral("4711"), QStringLiteral("Maier Max"), 2009, 66),
     "Schwerarbeitsmeldung Storno", "--", "Maier Max", "15, 4711"},
    // Classes 0, 3, 4, 10 and a type without name.
    {"Anmeldung", versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("Berger Eva")), "Anmeldung", "3",
     "Berger Eva", "12, A12"},
    {"OhneName", versichertenmeldung(12, QStringLiteral("A12"), 17, QStringLiteral("Berger Eva")), "(leer)", "3", "Berger Eva",
     "12, A12"},
    {"UeberTabelle", versichertenmeldung(12, QStringLiteral("A12"), 250, QStringLiteral("Berger Eva")), "(leer)", "3",
     "Berger Eva", "12, A12"},
    {"Aviso", aviso(15, QStringLiteral("4711"), QStringLiteral("Neu Nina")), "Mindestangaben-Anmeldung", "3", "---", "15, 4711"},
    {"Krankengeld", bestaetigung(15, QStringLiteral("4711"), 70, QStringLiteral("Krank Karl")),
     "Arbeits- u. Entgeltbest. für Krankengeld", "2", "Krank Karl", "15, 4711"},
    // Class 6 with its marks and purge period.
    {"LZ_offen", austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 3, 2010), "Lohnzettel Finanz (LZ ausgesch.DN)",
     "3", "Huber Anna", "46, 1234567"},
    {"LZ_Korrektur", austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 3, 2010, QStringLiteral("2")),
     "Korr. od.Storno Lohnzettel Finanz", "3", "Huber Anna", "46, 1234567"},
    {"LZ_versandt_0909_verborgen", austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 9, 2009, QStringLiteral("3")), ""},
    {"LZ_versandt_0809_bereinigt", austrittslohnzettel(1, 46, 1234567, QStringLiteral("Huber Anna"), 8, 2009, QStringLiteral("1")),
     "", "", "", "", true},
    // Classes 8, 9, 12 with their marks.
    {"Jahreslohnzettel", lohnzetteldatei(202, 46, 1234567, {QStringLiteral("A")}), "LZ Finanz (Jahres-LZ)", "--", "---",
     "46, 1234567"},
    {"Jahreslohnzettel_K", lohnzetteldatei(202, 46, 1234567, {QStringLiteral("A")}, QStringLiteral("K")),
     "Korrektur Jahreslohnzettel Finanz", "--", "---", "46, 1234567"},
    {"Jahreslohnzettel_S", lohnzetteldatei(202, 46, 1234567, {QStringLiteral("A")}, QStringLiteral("S")),
     "Storno Jahreslohnzettel Finanz", "--", "---", "46, 1234567"},
    {"Mitteilungen_K", lohnzetteldatei(203, 46, 1234567, {QStringLiteral("A")}, QStringLiteral("K")), "Korrektur Mitteilungen",
     "--", "---", "46, 1234567"},
    {"Mitteilungen_S", lohnzetteldatei(203, 46, 1234567, {QStringLiteral("A")}, QStringLiteral("S")), "Storno Mitteilungen", "--",
     "---", "46, 1234567"},
    {"Par69_S", lohnzetteldatei(204, 46, 1234567, {QStringLiteral("A")}, QStringLiteral("S")), "Storno §69(5)-Lohnzettel", "--",
     "---", "46, 1234567"},
    {"Finanzamt_0_leer", lohnzetteldatei(204, 0, 1234567, {QStringLiteral("A")}), "LZ Finanz §69(5)", "--", "---", ""},
    // A name column without "#" is never listed.
    {"OhneRaute", mitName(versichertenmeldung(12, QStringLiteral("A12"), 3, QStringLiteral("x")), QStringLiteral("Berger Eva")), ""},
};

// Uses the case name as the test name, so a name may occur only once in the table.
INSTANTIATE_TEST_SUITE_P(Tabelle, Listenzeile, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Meldungsliste, FilterUndJahresBGNNurUnterIndex7)
{
    // Both rows come from the same builder. The first is for month 3, the second has month 0 and
    // the year 2009 as an extra argument, and this makes it an annual one that answers to filter 7
    // and not to filter 2.
    std::vector<Zeile> z{beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Huber Anna"), 3, 2010),
                         beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("Jahr Jakob"), 0, 2009, 2009)};
    z[0].id = 1;
    z[1].id = 2;
    Meldungsliste::Filter f = Meldungsliste::AlleFilter();
    f[2] = false;  // chkBGN
    // With filter 2 off the monthly row disappears and the annual one, ID 2, must remain.
    EXPECT_EQ(Meldungsliste::Auflisten(z, f, 2010, ordnername).schluessel, std::vector<int32_t>{2});
    f[2] = true;
    f[7] = false;  // chkJahresBGN
    EXPECT_EQ(Meldungsliste::Auflisten(z, f, 2010, ordnername).schluessel, std::vector<int32_t>{1});
    for (int i = 0; i < Meldungsliste::kAnzahlFilter; ++i) {
        // The braces set all filters to false, so each round has exactly one switched on. A row is
        // expected for 2 and 7 only, which also shows that no other filter lets one of the two
        // through.
        Meldungsliste::Filter nur{};
        nur[size_t(i)] = true;
        const auto e = Meldungsliste::Auflisten(z, nur, 2010, ordnername);
        EXPECT_EQ(e.zellen.size(), i == 2 || i == 7 ? 1u : 0u) << i;
    }
}

TEST(Meldungsliste, ArbeitslistenDerFinanzamtsklassenUndOrdnerzelle)
{
    // One row for each class that has a work list of its own. The IDs 10 to 13 follow the order of
    // the rows, so a row put into the wrong list shows up at once. The first belongs to folder 2
    // to bring the long folder name into the first cell.
    std::vector<Zeile> z{austrittslohnzettel(2, 46, 1234567, QStringLiteral("A"), 3, 2010),
                         lohnzetteldatei(202, 46, 1, {QStringLiteral("A")}), lohnzetteldatei(203, 46, 1, {QStringLiteral("A")}),
                         lohnzetteldatei(204, 46, 1, {QStringLiteral("A")})};
    for (int i = 0; i < 4; ++i)
        z[size_t(i)].id = 10 + i;
    const auto e = Meldungsliste::Auflisten(z, Meldungsliste::AlleFilter(), 2010, ordnername);
    // This list keeps the folder, both numbers and the ID of the row, whereas the three lists
    // below keep the ID only.
    EXPECT_EQ(e.austrittsLohnzettel, (std::vector<Meldungsliste::Austrittslohnzettel>{{2, 46, 1234567, 10}}));
    EXPECT_EQ(e.jahresLohnzettelIDs, std::vector<int32_t>{11});
    EXPECT_EQ(e.mitteilungenIDs, std::vector<int32_t>{12});
    EXPECT_EQ(e.par69Abs5IDs, std::vector<int32_t>{13});
    // "002 " and the name, cut to 30 characters.
    EXPECT_EQ(e.zellen.front()[0], QStringLiteral("002 Ordner mit einem sehr lang"));
}

TEST(Meldungsliste, TausendfuenfhundertZeilenGanz)
{
    std::vector<Zeile> z;
    for (int i = 0; i < 1500; ++i) {
        z.push_back(aviso(15, QStringLiteral("4711"), QStringLiteral("N%1").arg(i)));
        z.back().id = i + 1;
        // Every third round adds a second row, 500 in all, which with the 1500 others makes 2000.
        // Their IDs start at 10000 and so don't collide with 1 to 1500.
        if (i % 3 == 0) {
            z.push_back(austrittslohnzettel(1, 46, 1, QStringLiteral("L%1").arg(i), 3, 2010));
            z.back().id = 10000 + i;
        }
    }
    // A long list has to arrive complete, both in the cells and in the work list.
    const auto e = Meldungsliste::Auflisten(z, Meldungsliste::AlleFilter(), 2010, ordnername);
    EXPECT_EQ(e.zellen.size(), 2000u);
    EXPECT_EQ(e.austrittsLohnzettel.size(), 500u);
}

// The purge deletes the old sent rows in one transaction; pending old rows stay.
class MeldungslisteDB : public orvtest::OrvTest {
protected:
    // Each test starts with databases of its own, so the row counts below depend only on what that
    // test stores.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // Counts all rows of the table, whatever their folder and whether the list shows them or not.
    // This makes a deletion visible that the list alone could not tell from hiding.
    int anzahl()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return db.wert(QStringLiteral("SELECT COUNT(*) FROM \"Datenausgabe\"")).toInt();
    }
};

TEST_F(MeldungslisteDB, BereinigtUndNurDerEigeneOrdnerOhneDatenverarbeiter)
{
    // A sent and a pending row of the same month, August 2009. Only the sent one may go, so age
    // alone must not lead to deletion.
    const int alt = Datenausgabe::Vormerken(beitragsnachweis(15, QStringLiteral("4711"), 8, 2009, 1300, 20, QStringLiteral("1")));
    const int offen = Datenausgabe::Vormerken(beitragsgrundlage(15, QStringLiteral("4711"), QStringLiteral("A"), 8, 2009));
    Zeile fremd = aviso(15, QStringLiteral("4711"), QStringLiteral("Fremd"));
    fremd.ordner = 2;
    const int anderer = Datenausgabe::Vormerken(fremd);
    // The same old sent row as the first one, but in folder 2. Its ID isn't kept because the test
    // follows it through the count alone.
    Zeile fremdAlt = beitragsnachweis(15, QStringLiteral("4711"), 8, 2009, 1300, 20, QStringLiteral("1"));
    fremdAlt.ordner = 2;
    Datenausgabe::Vormerken(fremdAlt);

    // Four rows are stored and folder 1 is the current one. Its old sent row is deleted, which
    // leaves three, among them the equally old row of folder 2.
    auto e = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter());
    EXPECT_EQ(e.schluessel, std::vector<int32_t>{offen});
    EXPECT_EQ(e.bereinigen, std::vector<int32_t>{alt});
    EXPECT_EQ(anzahl(), 3) << "the other folder's rows wait for their own folder";

    // With this value the list covers all folders. The pending row of folder 2 now appears as
    // well, and its old sent row is purged, so the count falls from 3 to 2.
    gDatenverarbeiterAktiv = -1;
    e = Meldungsliste::LesenUndBereinigen(Meldungsliste::AlleFilter());
    EXPECT_EQ(e.schluessel, (std::vector<int32_t>{offen, anderer}));
    EXPECT_EQ(anzahl(), 2);
}

} // namespace
