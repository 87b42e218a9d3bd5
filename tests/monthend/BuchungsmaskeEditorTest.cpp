// The rules of the mask editor (a pay-type field's check, a pick, the list written back, the line
// it goes to), the pay-type list with its admitted numbers, the checks before a save as a table of
// messages, the writers (one transaction under the folder's lock; a failure midway leaves the
// table as it was) and the take-over of a posting list from another folder.
#include "Dateien.h"
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basLohnverrechnungLesen.h"
#include "masterdata/basLohnarten.h"
#include "monthend/Buchungsmaske.h"
#include "platform/Fehler.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Buchungsmaske;

namespace {

// Checks the mask editor's rules on plain values first and then the functions that write masks
// into a folder database. The early tests pass small lambdas for pay-type names and groups, so
// they need no database. The later fixtures create a database for each test, change it and compare
// the posting table as text lines ordered by ID, so that a rolled-back write shows up as an
// unchanged list. Failures midway are provoked through a write hook shared by the writers, which
// TearDown has to clear.
QString U(const char* s) { return QString::fromUtf8(s); }

// Takes the place of the folder's own pay-type names: of the numbers 1 to 79, just 5, 7 and 30
// count as named.
bool benannt(int n) { return n == 5 || n == 7 || n == 30; }

// Below 80 the outcome depends on the name, from 80 on it depends on fixed ranges. 0 is accepted
// as the value of a field without a pay type.
TEST(Maskeneditor, LohnartfeldPrueftNummern)
{
    // Refused: 80-99, 126-199, unnamed 1-79; accepted: 0, named, 100-125, 200-211.
    for (int n : {80, 85, 99, 126, 150, 199, 12, 79})
        EXPECT_FALSE(LohnartFeldZulaessig(n, benannt)) << n;
    for (int n : {0, 5, 30, 100, 125, 200, 211})
        EXPECT_TRUE(LohnartFeldZulaessig(n, benannt)) << n;
}

// The return value tells whether the fields changed, so a caller can tell a pick that was entered
// from one that was already there.
TEST(Maskeneditor, AuswahlGehtInsErsteLeereFeldUndErsetztDas16te)
{
    Lohnartfelder f{};
    // Field 1 is left empty between two filled ones, so the pick has to fill the gap and not go
    // behind the last entry.
    f[0] = QStringLiteral("100");
    f[2] = QStringLiteral("102");
    EXPECT_TRUE(LohnartEinfuegen(f, 101));
    EXPECT_EQ(f[1], U("101"));
    EXPECT_FALSE(LohnartEinfuegen(f, 102));  // already there: nothing changes
    EXPECT_EQ(f[3], QString());
    // Fills the 16 fields with 100 to 115. With no empty field left, 205 replaces the 115 in the
    // last one, and the 114 before it stays.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = QString::number(100 + int(i));
    EXPECT_TRUE(LohnartEinfuegen(f, 205));
    EXPECT_EQ(f[15], U("205"));
    EXPECT_EQ(f[14], U("114"));
    // "05" from the folder's list counts as 5.
    Lohnartfelder g{};
    g[0] = QStringLiteral("5");
    // The comparison is made by number, and a repeated pick leaves the fields as they are.
    EXPECT_FALSE(LohnartEinfuegen(g, 5));
}

TEST(Maskeneditor, ListeJedeNummerEinmalAufsteigend)
{
    Lohnartfelder f{};
    f[0] = QStringLiteral("203");
    f[1] = QStringLiteral("200");
    f[2] = QStringLiteral("203");
    f[3] = QStringLiteral("101");
    EXPECT_EQ(ListeAusLohnartfeldern(f), U("101,200,203"));
    // Empty fields contribute nothing, not even a comma, so sixteen of them give an empty string.
    EXPECT_EQ(ListeAusLohnartfeldern(Lohnartfelder{}), QString());
}

TEST(Maskeneditor, SechzehnDreistelligePassenInDieListe)
{
    // Sixteen fields of at most three digits make at most 63 characters: the stop at 76 characters
    // that keeps the list within the column's 80 is never reached from the fields.
    Lohnartfelder f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = QString::number(196 + int(i));  // 196 to 211
    const QString l = ListeAusLohnartfeldern(f);
    EXPECT_EQ(l, U("196,197,198,199,200,201,202,203,204,205,206,207,208,209,210,211"));
    // Sixteen numbers of three digits and fifteen commas: 48 + 15 = 63.
    EXPECT_EQ(l.size(), 63);
}

TEST(Maskeneditor, ZielzeileUndFelderAusListe)
{
    std::vector<Maskenzeile> z = {{1, U("Gehalt"), {}, {}, {}}, {2, {}, {}, {}, {}}, {3, U("x"), {}, {}, {}}};
    EXPECT_EQ(Zielzeile(z, 3), 2);
    EXPECT_EQ(Zielzeile(z, 9), 1);  // no line 9: the first line without text
    const Lohnartfelder f = LohnartfelderAusListe(QStringLiteral("100,101"));
    EXPECT_EQ(f[0], U("100"));
    EXPECT_EQ(f[1], U("101"));
    EXPECT_EQ(f[2], QString());
}

// Whether the line editor holds a line typed and not noted: noting it would change the mask. The
// pay types compare as noting writes them (each once, ascending).
struct Editorfall {
    const char* name;
    // 0 means that no line is loaded. A number missing from the mask, such as 7, stands for a new
    // line.
    int nummer;
    const char* text;
    const char* konto;
    const char* seite;
    const char* lohnarten;  // as typed into the fields, ","-separated
    // The expected answer: true when noting the editor's content would change the mask, so that
    // leaving the line would lose something.
    bool ungemerkt;
};
void PrintTo(const Editorfall& f, std::ostream* os) { *os << f.name; }
class ZeileUngemerktFall : public ::testing::TestWithParam<Editorfall> {};

TEST_P(ZeileUngemerktFall, WieVormerkenSieSchriebe)
{
    const Editorfall& f = GetParam();
    const std::vector<Maskenzeile> maske = {{1, U("Gehalt"), U("6000"), U("S"), U("100,101")}, {2, {}, {}, {}, {}}};
    Editorzeile e;
    e.nummer = f.nummer;
    e.text = U(f.text);
    e.konto = U(f.konto);
    e.sollHaben = U(f.seite);
    // The typed list is spread over the fields as it stands, with its order and its repeats, so
    // putting it in order is left to ZeileUngemerkt.
    e.lohnarten = LohnartfelderAusListe(U(f.lohnarten));
    EXPECT_EQ(ZeileUngemerkt(maske, e), f.ungemerkt);
}

// "101,100,101" counts as unchanged because it would be written back as "100,101". A new number
// alone is no change either; it takes some input in the other fields.
const Editorfall kEditorfaelle[] = {
    {"GeladenUnveraendert", 1, "Gehalt", "6000", "S", "100,101", false},
    {"GeladenAndereReihenfolge", 1, "Gehalt", "6000", "S", "101,100,101", false},
    {"TextGeaendert", 1, "Gehälter", "6000", "S", "100,101", true},
    {"LohnartDazu", 1, "Gehalt", "6000", "S", "100,101,102", true},
    {"LeererEditor", 0, "", "", "", "", false},
    {"NeueNummerGetippt", 7, "Zulagen", "6030", "S", "5", true},
    {"NeueNummerOhneEingabe", 7, "", "", "", "", false},
};
INSTANTIATE_TEST_SUITE_P(Faelle, ZeileUngemerktFall, ::testing::ValuesIn(kEditorfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// The first argument selects the list: 1 the fixed earnings, 2 the folder's own pay types, 3 the
// 200 range. Any display rule tested here is separate from the admission tested at the end.
TEST(Lohnartenliste, ArtenUndZulassung)
{
    auto name = [](int n) { return n == 5 ? U("Prämie") : n == 7 ? U("Sonstiges") : QString(); };
    // Puts pay type 7 into group 4, which keeps it out of the folder's own list although it has a
    // name.
    auto gruppe = [](int n) { return n == 7 ? 4 : 1; };
    const auto fest = Lohnartenliste(1, name, gruppe);
    // 100 to 125 are 26 numbers, which fits the first and last rows checked below.
    ASSERT_EQ(fest.size(), 26u);
    EXPECT_EQ(fest.front(), (Listenzeile{U("100"), U("Gehälter")}));
    EXPECT_EQ(fest.back(), (Listenzeile{U("125"), U("SZ Auslandstätigkeit")}));
    const auto eigene = Lohnartenliste(2, name, gruppe);
    ASSERT_EQ(eigene.size(), 1u);  // 7 is of group 4
    // Numbers below 10 are shown with a leading zero, so pay type 5 appears as "05".
    EXPECT_EQ(eigene[0], (Listenzeile{U("05"), U("Prämie")}));
    const auto einbehalte = Lohnartenliste(3, name, gruppe);
    ASSERT_EQ(einbehalte.size(), 12u);
    // The list starts at 200, so index 10 is 210, the net pay type.
    EXPECT_EQ(einbehalte[10], (Listenzeile{U("210"), U("N E T T O")}));
    EXPECT_TRUE(Lohnartenliste(4, name, gruppe).empty());

    Zulassung z;
    // Admission follows the name and the fixed ranges and ignores the group. Unlike the check of a
    // single field, it does not admit 0, since an empty entry is no assignment.
    ZulassungSetzen(z, name);
    for (int n : {5, 7, 100, 125, 200, 211})
        EXPECT_TRUE(z.test(size_t(n))) << n;  // 7 too, though the list does not show it
    for (int n : {0, 6, 99, 126, 212, 250})
        EXPECT_FALSE(z.test(size_t(n))) << n;
}

// ---- the checks before a save

struct PruefFall {
    const char* name;
    // The mask as the save would receive it. A message names the line by its place in this list,
    // as the case with the number 0 shows.
    std::vector<Maskenzeile> zeilen;
    const char* meldung;  // "" when the mask is accepted
};
void PrintTo(const PruefFall& f, std::ostream* os) { *os << f.name; }

Maskenzeile mz(int nr, const char* text, const char* konto, const char* sh, const char* liste)
{
    return {nr, U(text), U(konto), U(sh), U(liste)};
}

// Puts four empty lines in front, so the line under test is fifth both by number and by place. The
// empty lines must not raise a message of their own.
std::vector<Maskenzeile> mitZeile5(Maskenzeile z5)
{
    std::vector<Maskenzeile> r;
    for (int i = 1; i <= 4; ++i)
        r.push_back(mz(i, "", "", "", ""));
    r.push_back(z5);
    return r;
}

// A text of one character exempts its line from the checks, so "x" passes with a wrong side and a
// wrong list. Lists are read number by number: halves round to the even neighbour (100.5 to 100,
// 101.5 to 102), and 0 or less is skipped, but at least one admitted number has to remain. In the
// last case 100 and 204 each occur on two lines, and the message names each of them once.
const PruefFall kPruefFaelle[] = {
    {"EinZeichenUngeprueft", {mz(1, "x", "", "q", "999")}, ""},
    {"KleinesSInZeile5", mitZeile5(mz(5, "Netto", "3670", "s", "210")),
     "Sie haben das Soll/Haben-Kennzeichen in Zeile 5 nicht oder nicht richtig eingegeben"},
    {"LeereUndTextStueckeZaehlenNull", {mz(1, "Gehalt", "6000", "S", "100,,abc,101")}, ""},
    {"HalbeRundenGerade", {mz(1, "Gehalt", "6000", "S", "100.5,101.5,0.5,-1e12")}, ""},  // 100, 102; 0 and below skipped
    {"LeereListe", {mz(1, "Gehalt", "6000", "S", "")}, "Sie haben die Lohnarten in Zeile 1 nicht oder nicht richtig eingegeben"},
    {"NurNull", {mz(1, "Gehalt", "6000", "S", "0,0")}, "Sie haben die Lohnarten in Zeile 1 nicht oder nicht richtig eingegeben"},
    {"Nicht175", {mz(1, "Gehalt", "6000", "S", "100,175")}, "Sie haben die Lohnarten in Zeile 1 nicht oder nicht richtig eingegeben"},
    {"Nicht251", {mz(1, "Gehalt", "6000", "S", "251")}, "Sie haben die Lohnarten in Zeile 1 nicht oder nicht richtig eingegeben"},
    {"Unbenannt12", {mz(1, "Gehalt", "6000", "S", "12")}, "Sie haben die Lohnarten in Zeile 1 nicht oder nicht richtig eingegeben"},
    {"OhneNummer", {mz(0, "Gehalt", "6000", "S", "100")}, "Sie haben keinen Buchungstext zu Zeile 1 eingegeben"},
    {"OhneKonto", {mz(1, "Gehalt", "6000", "S", "100"), mz(2, "Netto", "", "H", "210")},
     "Sie haben die Kontonummer in Zeile 2 nicht oder unrichtig eingegeben"},
    {"KontoNull", {mz(1, "Gehalt", "0", "S", "100")}, "Sie haben die Kontonummer in Zeile 1 nicht oder unrichtig eingegeben"},
    {"Wiederholt", {mz(1, "Aa", "6000", "S", "100"), mz(2, "Bb", "6001", "S", "204"), mz(3, "Cc", "6002", "S", "100,101"),
                    mz(4, "Dd", "6003", "H", "204")},
     "Folgende Lohnart(en) kommen wiederholt vor: 100, 204. Jede Lohnart dürfen Sie nur 1x zuordnen, widrigenfalls Sie "
     "Summenungleichheit erreichen!"},
};

class MaskePruefen : public ::testing::TestWithParam<PruefFall> {};

TEST_P(MaskePruefen, Meldung)
{
    Zulassung z;
    // Names pay type 5 alone, so 12 in the table is refused for lack of a name, while the fixed
    // ranges are admitted regardless.
    ZulassungSetzen(z, [](int n) { return n == 5 ? U("Prämie") : QString(); });
    const Pruefung p = BuchungsmaskePruefen(GetParam().zeilen, z);
    EXPECT_EQ(p.text, U(GetParam().meldung));
}

INSTANTIATE_TEST_SUITE_P(Faelle, MaskePruefen, ::testing::ValuesIn(kPruefFaelle),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Abgabenmaske, Pruefen)
{
    Abgabekonten k;
    // A levy without any account is allowed; the check concerns lines where something was entered.
    EXPECT_TRUE(AbgabenmaskePruefen(k).ok());
    k.soll[1] = QStringLiteral("3600");
    k.haben[1] = QStringLiteral("3600");
    EXPECT_EQ(AbgabenmaskePruefen(k).text, U("Sie haben zu Zeile DZ in Soll und Haben dieselbe Kontonummer eingegeben!"));
    // Leaves the debit account standing alone, which changes the message from equal accounts to a
    // missing one.
    k.haben[1].clear();
    EXPECT_EQ(AbgabenmaskePruefen(k).text, U("Sie haben zu Zeile DZ nicht beide Konten (Soll und Haben) eingegeben!"));
    EXPECT_EQ(AbgabenmaskePruefen(k).zeile, 2);
}

// ---- writing into the folder

class MaskeSchreiben : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // Each test gets its own database files in its working directory, so changes to the table
        // do not carry over to the next test.
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
    }
    // The hook belongs to the writers and not to the fixture, so it has to be removed before
    // another test writes.
    void TearDown() override
    {
        SchreibhakenSetzen({});
        OrvTest::TearDown();
    }
    // Reads the posting table as one string per row, "ID|text|account|side|pay types". The default
    // argument is evaluated at each call, so it follows the folder that is open at that moment.
    static QStringList tabelle(const QString& pfad = gVerbindungOrdnerDB)
    {
        Datenbank db(pfad);
        // The order by ID is what the tests rely on when they look up a row by position: the row
        // with ID n is at index n - 1.
        Abfrage q(db, QStringLiteral("SELECT ID, Buchungstext, Kontonummer, SollHaben, Lohnarten FROM Buchungsgrundlage ORDER BY ID"));
        q.ausfuehren();
        QStringList r;
        // The four texts go into one arg call, which replaces their places in a single pass. With
        // separate calls, a "%" followed by a digit inside a posting text could be taken for a
        // placeholder.
        while (q.naechste())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.wert(0).toInt())
                     .arg(q.wert(1).toString(), q.wert(2).toString(), q.wert(3).toString(), q.wert(4).toString());
        return r;
    }
    static std::vector<Maskenzeile> maske79()
    {
        std::vector<Maskenzeile> z;
        // Creates the complete mask with its numbers, since the writers get the whole mask and not
        // just the filled lines.
        for (int n = 1; n <= kMaskenzeilen; ++n)
            z.push_back({n, {}, {}, {}, {}});
        z[0] = mz(1, "Gehalt", "6000", "S", "100");
        z[1] = mz(2, "x", "6001", "S", "101");  // one character: stored as it is
        z[2] = mz(3, "", "6002", "H", "102");   // no text: stored empty
        return z;
    }
};

TEST_F(MaskeSchreiben, BuchungsmaskeUndAbgabenUnterDerSperre)
{
    orvtest::Sperrbeobachter s;
    s.merken();
    BuchungsmaskeSchreiben(maske79(), false);
    // One lock and one release cover the whole mask. A count per line would mean that others could
    // get in between two rows.
    EXPECT_EQ(s.gesperrt(), 1);
    EXPECT_EQ(s.freigegeben(), 1);
    const QStringList t = tabelle();
    EXPECT_EQ(t[0], U("1|Gehalt|6000|S|100"));
    EXPECT_EQ(t[1], U("2|x|6001|S|101"));
    EXPECT_EQ(t[2], U("3||0||"));

    Abgabekonten k;
    k.soll[2] = QStringLiteral("3650");
    k.haben[2] = QStringLiteral("6500");
    k.soll[3] = QStringLiteral("3600");  // only one account: stored empty
    AbgabenmaskeSchreiben(k, false);
    const QStringList a = tabelle();
    // The levy at index 2 is in row 82, that is 80 plus the index. The debit account goes into the
    // account column and the credit account into the text column, which is easy to swap by
    // mistake.
    EXPECT_EQ(a[81], U("82|6500|3650||"));
    EXPECT_EQ(a[82], U("83||0||"));
    Datenbank db(gVerbindungOrdnerDB);
    // Loading the mask again shows that reader and writer agree on these columns; comparing the
    // raw row alone would not show that.
    const Maske m = BuchungsmaskeLaden(db, false);
    EXPECT_EQ(m.abgaben.soll[2], U("3650"));
    EXPECT_EQ(m.abgaben.haben[2], U("6500"));
}

TEST_F(MaskeSchreiben, FehlerBeiZeile40LaesstDieTabelle)
{
    // Gives the table a known content before the hook is set, so this first write goes through.
    BuchungsmaskeSchreiben(maske79(), false);
    const QStringList vorher = tabelle();
    std::vector<Maskenzeile> neu = maske79();
    // Changes each line while keeping its number, so a single new row left behind by the failed
    // write would show in the comparison.
    for (auto& z : neu)
        z = mz(z.nummer, "Neu", "7000", "H", "200");
    // The hook is called with the number of the row being written. Failing at 40 leaves a good
    // part of the mask before it, which the transaction has to take back.
    SchreibhakenSetzen([](int n) {
        if (n == 40)
            throw DatenbankFehler(QStringLiteral("Die Datenbank ist belegt."));
    });
    EXPECT_THROW(BuchungsmaskeSchreiben(neu, false), DatenbankFehler);
    EXPECT_EQ(tabelle(), vorher);
}

TEST_F(MaskeSchreiben, LoeschenDerArbeiterBetrifftNur101Bis192)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Fills each row with something in all four columns, so a cleared row cannot be confused
        // with one that was empty before.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'T', Kontonummer = 1, SollHaben = 'S', Lohnarten = '1'"));
    }
    MaskenLeeren(true);
    const QStringList t = tabelle();
    for (const QString& z : t) {
        const int id = z.section(u'|', 0, 0).toInt();
        // A cleared row has empty text, side and pay types and the account 0, so its line ends in
        // "||0||". An untouched row ends in "|T|1|S|1".
        const bool leer = z.endsWith(QStringLiteral("||0||"));
        // Compares both directions in one go: a row inside 101 to 192 that was kept fails just as
        // a row outside it that was cleared.
        EXPECT_EQ(leer, id >= 101 && id <= 192) << z.toStdString();
    }
}

// ---- the take-over

class Uebernahme : public MaskeSchreiben {
protected:
    QString anderer()  // folder 2: a copy of a fresh folder database with masks of its own
    {
        const QString p = QDir(arbeitsverzeichnis()).filePath(QStringLiteral("LohnE2.mdb"));
        // The copy is made before a test changes anything, so both folders start with the same
        // table. The file name decides which number BuchungslisteUebernehmen finds it under.
        orvtest::DateiKopieren(gVerbindungOrdnerDB, p);
        return p;
    }
};

TEST_F(Uebernahme, ZeilenUnter200InDieRichtigenSpalten)
{
    const QString p = anderer();
    {
        Datenbank db(p);
        // The account is passed as a number and the other values as text, in keeping with the
        // columns; in the result a swap of two columns would be visible at once.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = ?, Kontonummer = ?, SollHaben = ?, Lohnarten = ? WHERE ID = 1"),
                      {U("Löhne"), 6000, U("S"), U("100,101")});
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = NULL, Kontonummer = NULL, SollHaben = NULL WHERE ID = 5"));
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = '3600', Kontonummer = 6500 WHERE ID = 184"));
        // Marks a row beyond the limit in the other folder. If the take-over went too far, this
        // text would appear in row 250.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'Zeile 250' WHERE ID = 250"));
    }
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Gives the receiving table old values everywhere, so that rows emptied by the take-over
        // can be told from rows it did not touch.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'alt', Kontonummer = 1, SollHaben = 'H', Lohnarten = '5'"));
    }
    orvtest::Sperrbeobachter s;
    s.merken();
    // The return value counts the rows taken over, 1 to 199, including those that are empty in the
    // other folder.
    EXPECT_EQ(BuchungslisteUebernehmen(2), 199);
    EXPECT_EQ(s.gesperrt(), 1);
    const QStringList t = tabelle();
    EXPECT_EQ(t[0], U("1|Löhne|6000|S|100,101"));
    EXPECT_EQ(t[4], U("5||0||"));  // Null columns empty, the account 0
    // Row 184 holds levy accounts, with one of them in the text column. It is copied column by
    // column like the other rows.
    EXPECT_EQ(t[183], U("184|3600|6500||"));
    EXPECT_EQ(t[198], U("199||0||"));  // the other folder's empty rows empty the masks
    EXPECT_EQ(t[199], U("200|alt|1|H|5"));  // from 200 on nothing is taken over
    EXPECT_EQ(t[249], U("250|alt|1|H|5"));
}

TEST_F(Uebernahme, FehlendeOderUnlesbareDateiAendertNichts)
{
    const QStringList vorher = tabelle();
    try {
        // No database was created for folder 3, so the file is missing. This has its own message,
        // different from that for a file that cannot be read.
        BuchungslisteUebernehmen(3);
        ADD_FAILURE();
    } catch (const OrvMeldung& m) {
        EXPECT_EQ(m.text(), U("Angegebenen Ordner nicht vorgefunden"));
    }
    // A foreign file and a database without the table: one message each, nothing changed.
    ASSERT_TRUE(orvtest::DateiSchreiben(QDir(arbeitsverzeichnis()).filePath(QStringLiteral("LohnE4.mdb")), QByteArray(4096, 'x')));
    const QString p = anderer();
    {
        Datenbank db(p);
        // The file remains a valid database but lacks the table, so opening it succeeds and the
        // failure comes with the query.
        db.ausfuehren(QStringLiteral("DROP TABLE Buchungsgrundlage"));
    }
    // Folder 2 fails at the missing table and folder 4 at the file format, yet the user gets the
    // same message for both, with the folder's number in it.
    for (int n : {2, 4}) {
        try {
            BuchungslisteUebernehmen(n);
            ADD_FAILURE() << n;
        } catch (const OrvMeldung& m) {
            EXPECT_TRUE(m.text().startsWith(QStringLiteral("Die Buchungsliste des Ordners %1 konnte nicht gelesen werden.").arg(n)))
                << m.text().toStdString();
            EXPECT_TRUE(m.text().endsWith(U("Es wurde nichts übernommen."))) << m.text().toStdString();
        }
    }
    // Compared once after the three failed attempts, so a change made by any of them would be
    // noticed.
    EXPECT_EQ(tabelle(), vorher);
}

TEST_F(Uebernahme, FehlerBeimSchreibenRolltZurueck)
{
    const QString p = anderer();
    {
        Datenbank db(p);
        // Changes the text of each row in the source, so the rows written before the failure
        // differ from the present ones and a missing rollback would be seen.
        db.ausfuehren(QStringLiteral("UPDATE Buchungsgrundlage SET Buchungstext = 'neu'"));
    }
    const QStringList vorher = tabelle();
    // 120 lies within the 199 rows of a take-over, so the failure comes after writing has begun.
    SchreibhakenSetzen([](int n) {
        if (n == 120)
            throw DatenbankFehler(QStringLiteral("Die Datenbank ist belegt."));
    });
    EXPECT_THROW(BuchungslisteUebernehmen(2), DatenbankFehler);
    EXPECT_EQ(tabelle(), vorher);
}

TEST_F(Uebernahme, InDerProbekopieAusDenKopien)
{
    // While this flag is set, other folders are looked for under Kopien, so a trial run reads the
    // copies and not the live files. It is a global and is set back before the second check.
    gInKopie = true;
    ASSERT_TRUE(orvtest::VerzeichnisAnlegen(pfad(QStringLiteral("Kopien"))));
    EXPECT_EQ(OrdnerdateiPfad(12), arbeitsverzeichnis() + QStringLiteral("Kopien/LohnE12.mdb"));
    gInKopie = false;
    EXPECT_EQ(OrdnerdateiPfad(12), arbeitsverzeichnis() + QStringLiteral("LohnE12.mdb"));
}

// Decides whether the entered folder number allows a take-over: it must be a number above 0 and
// differ from the open folder, given as the second argument. Empty input and text such as "ab" are
// turned down without an exception.
TEST(UebernahmeRegel, NurAndererOrdnerUeber0)
{
    EXPECT_TRUE(UebernahmeMoeglich(QStringLiteral("2"), 1));
    EXPECT_FALSE(UebernahmeMoeglich(QStringLiteral("1"), 1));
    EXPECT_FALSE(UebernahmeMoeglich(QStringLiteral("0"), 1));
    EXPECT_FALSE(UebernahmeMoeglich(QString(), 1));
    EXPECT_FALSE(UebernahmeMoeglich(QStringLiteral("ab"), 1));
}

} // namespace
