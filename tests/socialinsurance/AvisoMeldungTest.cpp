// The minimum-data registration: its 450-character record (golden files), the check of the rows of
// the same person still waiting in the outbox (a matrix of waiting rows, kind and casual
// employment, with rows of namesakes that must stay untouched), the firm of the row, and the one
// transaction of check, replacement and insert.
#include "Golden.h"
#include "OrvTest.h"
#include "Testdatenbanken.h"
#include "Testnamen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "socialinsurance/AvisoMeldung.h"
#include "socialinsurance/Datenausgabe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Tests how a registration is built as a fixed-width record and how it is queued beside rows that
// already wait. The record tests change a standard person or the surroundings and compare the text
// from Satz with golden files and with single positions. The queuing tests put rows into a fresh
// database through wartend(), call AvisoMeldung::Vormerken and read the whole outbox back through
// alle(). They depend on rows coming back in ID order, so that rows queued first stay in front.
// The last tests cover name shortening, the choice of firm, the workplace, rollback and the
// refusal in copy mode.
clsAvisoDN person(const QString& familienname = QStringLiteral("Huber"), const QString& vorname = QStringLiteral("Anna"))
{
    clsAvisoDN p;
    p.Familienname = familienname;
    p.Vorname = vorname;
    p.Versicherungsnummer = QStringLiteral("1237010180");
    p.Geschlecht = QStringLiteral("2");
    p.Anmeldedatum = QDate(2010, 3, 22);
    p.Krankenkasse = 11;
    p.KrankenkasseKontonummer = QStringLiteral("4711");
    return p;
}

// ---- The record

struct SatzFall {
    const char* name;
    void (*aendern)(clsAvisoDN& p, AvisoMeldung::Umfeld& u);
};
void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }

// Each name is also part of a golden file's name, so renaming a case makes the test look for
// another file. The changes start from person(), whose number begins with 1237; the two birth date
// cases swap these four digits for 0000 and 0001.
const SatzFall kSatzfaelle[] = {
    {"Versicherungsnummer", [](clsAvisoDN&, AvisoMeldung::Umfeld&) {}},
    {"GeburtsdatumNull", [](clsAvisoDN& p, AvisoMeldung::Umfeld&) { p.Versicherungsnummer = QStringLiteral("0000010180"); }},
    {"GeburtsdatumEins", [](clsAvisoDN& p, AvisoMeldung::Umfeld&) { p.Versicherungsnummer = QStringLiteral("0001010180"); }},
    {"Fallweise",
     [](clsAvisoDN& p, AvisoMeldung::Umfeld&) {
         p.FallweiseBeschaeftigt = true;
         p.Anmeldedatum = QDate(2010, 3, 14);
         p.Fallweise_Beschaeftigungstage = QStringLiteral("03041023");
         p.Geschlecht = QStringLiteral("1");
     }},
    {"OhneArbeitsstaette",
     [](clsAvisoDN&, AvisoMeldung::Umfeld& u) {
         u.plz.clear();
         u.ort.clear();
     }},
    {"ApostrophUndBindestrich",
     [](clsAvisoDN& p, AvisoMeldung::Umfeld&) {
         p.Familienname = QStringLiteral("O'Brien-Mayr");
         p.Vorname = QStringLiteral("Anna-Lena");
     }},
    {"LangeNamen",
     [](clsAvisoDN& p, AvisoMeldung::Umfeld&) {
         p.Familienname = QStringLiteral("Oberhummerfeldbacherhofe");  // 24
         p.Familienname += QLatin1Char('r');                           // 25
         p.Vorname = QStringLiteral("Maximiliane Josefa Anton");       // 24
         p.Vorname += QLatin1Char('a');                                // 25
     }},
};

class AvisoSatzTest : public ::testing::TestWithParam<SatzFall> {};

TEST_P(AvisoSatzTest, WieErwartet)
{
    clsAvisoDN p = person();
    AvisoMeldung::Umfeld u{QStringLiteral("Tischlerei Berger GmbH"), QStringLiteral("4020"), QStringLiteral("Linz"),
                           QDate(2010, 3, 15), QTime(10, 0)};
    GetParam().aendern(p, u);
    const QString satz = AvisoMeldung::Satz(p, u);
    // An assertion rather than an expectation, because the position checks below mean nothing in a
    // record of another length.
    ASSERT_EQ(satz.size(), 450);
    EXPECT_EQ(satz.left(20), QString(20, QLatin1Char(' '))) << "the send run's head";
    EXPECT_EQ(satz.mid(409, 15), QStringLiteral("15.03.2010/1000")) << "the creation stamp at 410";
    EXPECT_TRUE(orvtest::WieErwartet(satz.toLatin1(), QStringLiteral("Mindestangaben_%1.txt").arg(QString::fromUtf8(GetParam().name))));
}

INSTANTIATE_TEST_SUITE_P(Faelle, AvisoSatzTest, ::testing::ValuesIn(kSatzfaelle),
                         [](const auto& i) { return std::string(i.param.name); });

// The fields at their positions, read off the first case: 1-based position p is mid(p - 1).
TEST(AvisoSatz, FelderAnIhrenStellen)
{
    clsAvisoDN p = person();
    const AvisoMeldung::Umfeld u{QStringLiteral("Tischlerei Berger GmbH"), QStringLiteral("4020"), QStringLiteral("Linz"),
                                 QDate(2010, 3, 15), QTime(9, 7)};
    // The fields have fixed widths and are padded with blanks: the family name starts at 119 and
    // the first name at 189, which leaves 70 characters for the former. The time 9:07 must appear
    // as 0907, with its leading zero.
    QString s = AvisoMeldung::Satz(p, u);
    EXPECT_EQ(s.mid(20, 10), QStringLiteral("4711      "));
    EXPECT_EQ(s.mid(30, 22), QStringLiteral("Tischlerei Berger GmbH"));
    EXPECT_EQ(s.mid(100, 18), QStringLiteral("123701018000000000")) << "number at 101, eight zeros at 111";
    EXPECT_EQ(s.mid(118, 6), QStringLiteral("Huber "));
    EXPECT_EQ(s.mid(188, 5), QStringLiteral("Anna "));
    EXPECT_EQ(s.mid(258, 1), QStringLiteral("2"));
    EXPECT_EQ(s.mid(259, 8), QStringLiteral("22032010"));
    EXPECT_EQ(s.mid(267, 3), QStringLiteral("A  "));
    EXPECT_EQ(s.mid(270, 9), QStringLiteral("4020     "));
    EXPECT_EQ(s.mid(279, 5), QStringLiteral("Linz "));
    EXPECT_EQ(s.mid(409, 30), QStringLiteral("15.03.2010/0907               "));
    EXPECT_EQ(s.mid(439), QString(11, QLatin1Char(' ')));

    p.Versicherungsnummer = QStringLiteral("0000311299");
    // A number starting with 0000 is not written as such: its last six digits 311299 become the
    // date 31121999, placed at 111 behind ten zeros.
    s = AvisoMeldung::Satz(p, u);
    EXPECT_EQ(s.mid(100, 18), QStringLiteral("000000000031121999")) << "ten zeros, DDMM, 19, YY";
    p.Versicherungsnummer = QStringLiteral("12345");
    s = AvisoMeldung::Satz(p, u);
    EXPECT_EQ(s.mid(100, 18), QStringLiteral("123450000000000000")) << "a short number overwrites as many zeros as it has";
    p.FallweiseBeschaeftigt = true;
    // The start date is still 22.03.2010, but for casual work the day is written as 00, giving
    // 00032010.
    s = AvisoMeldung::Satz(p, u);
    EXPECT_EQ(s.mid(259, 8), QStringLiteral("00032010")) << "a casual employee: month and year";
}

TEST(AvisoSatz, NameImAusgang)
{
    EXPECT_EQ(AvisoMeldung::DNName(QStringLiteral("Huber"), QStringLiteral("Anna")), QStringLiteral("Huber Anna##"));
    // Name, blank and first name are cut to 35 characters before the ## is added: 26 + 1 leaves
    // room for 8 of the 25 letters of the first name.
    const QString lang = AvisoMeldung::DNName(QString(26, QLatin1Char('F')), QString(25, QLatin1Char('V')));
    EXPECT_EQ(lang, QString(26, QLatin1Char('F')) + QLatin1Char(' ') + QString(8, QLatin1Char('V')) + QStringLiteral("##"));
}

// ---- The check and the queuing

class AvisoVormerkenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        // The base class has to be set up first, since the databases are created in the working
        // directory it provides.
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        // Folder and firm are global state that the queuing reads for a person without a firm of
        // its own. The firm name must sit at the index of that firm, because it goes into the
        // record.
        gOrdner = 1;
        gBetrieb = 1;
        gFirmenname[1] = QStringLiteral("Tischlerei Berger GmbH");
    }
    // A waiting row of type `satzart` for `p` as the queuing writes it, changed by `aendern`.
    int32_t wartend(const clsAvisoDN& p, int16_t satzart, void (*aendern)(Datenausgabe::Zeile&) = nullptr)
    {
        Datenausgabe::Zeile z;
        z.ordner = 1;
        z.betrieb = 1;
        z.dnNummer = AvisoMeldung::kDNNummer;
        z.dnName = AvisoMeldung::DNName(p.Familienname, p.Vorname);
        z.satzart = satzart;
        z.gruppe = AvisoMeldung::kGruppe;
        z.krankenkasse = p.Krankenkasse;
        z.kontonummer = p.KrankenkasseKontonummer;
        // Firm name and stamp differ from those of a newly queued record, so a row that was left
        // in place cannot pass for its replacement.
        z.datensatz = AvisoMeldung::Satz(p, {QStringLiteral("alt"), {}, {}, QDate(2010, 3, 1), QTime(8, 0)});
        // Runs after all fields are filled, so a case can also alter the finished record text or
        // the name.
        if (aendern)
            aendern(z);
        // Goes straight to the outbox and past the check for waiting rows, which is how two rows
        // of the same type can wait for one person.
        return Datenausgabe::Vormerken(z);
    }
    std::vector<Datenausgabe::Zeile> alle()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        std::vector<Datenausgabe::Zeile> z = Datenausgabe::Lesen(db);
        // The tests address rows by index and take the last one as the newest, so the order must
        // not depend on how Lesen returns them.
        std::sort(z.begin(), z.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return z;
    }
};

// The order matters: the values serve as indexes into the array of notice texts in the matrix
// test, with Keine as the empty text.
enum class Box { Keine, NichtWeitergeleitet, AnmeldungUeberschrieben, StornoUeberschrieben, StornoVorgemerkt };

struct PruefFall {
    std::vector<int16_t> vorher;  // waiting rows of the person
    bool storno;
    bool fallweise;
    Box box;
    bool vorgemerkt;
    std::vector<int16_t> nachher;  // the person's waiting rows afterwards, in ID order
};
// Builds names such as Wartend_30_30_Storno from the input half of a case. No two cases may share
// the same waiting rows and flags, or their names would collide.
std::string fallname(const PruefFall& f)
{
    std::string n = "Wartend";
    if (f.vorher.empty())
        n += "Keine";
    for (int16_t s : f.vorher)
        n += "_" + std::to_string(s);
    n += f.storno ? "_Storno" : "_Anmeldung";
    n += f.fallweise ? "_Fallweise" : "";
    return n;
}
void PrintTo(const PruefFall& f, std::ostream* os) { *os << fallname(f); }

// Types 30 and 31 are registration and cancellation, 32 and 33 the same for casual work, and the
// two pairs do not affect each other. Within a pair, a new row of the same type replaces whatever
// waits, even two rows at once, while the opposite type is refused and changes nothing. With {30}
// waiting, a registration leaves {30}, a cancellation is refused and also leaves {30}, and a
// casual registration gives {30, 32} without a notice.
const PruefFall kPruefFaelle[] = {
    {{}, false, false, Box::Keine, true, {30}},
    {{}, false, true, Box::Keine, true, {32}},
    {{}, true, false, Box::Keine, true, {31}},
    {{}, true, true, Box::Keine, true, {33}},
    {{30}, false, false, Box::AnmeldungUeberschrieben, true, {30}},
    {{30}, false, true, Box::Keine, true, {30, 32}},
    {{30}, true, false, Box::NichtWeitergeleitet, false, {30}},
    {{30}, true, true, Box::Keine, true, {30, 33}},
    {{31}, false, false, Box::StornoVorgemerkt, false, {31}},
    {{31}, false, true, Box::Keine, true, {31, 32}},
    {{31}, true, false, Box::StornoUeberschrieben, true, {31}},
    {{31}, true, true, Box::Keine, true, {31, 33}},
    {{32}, false, false, Box::Keine, true, {32, 30}},
    {{32}, false, true, Box::AnmeldungUeberschrieben, true, {32}},
    {{32}, true, false, Box::Keine, true, {32, 31}},
    {{32}, true, true, Box::NichtWeitergeleitet, false, {32}},
    {{33}, false, false, Box::Keine, true, {33, 30}},
    {{33}, false, true, Box::StornoVorgemerkt, false, {33}},
    {{33}, true, false, Box::Keine, true, {33, 31}},
    {{33}, true, true, Box::StornoUeberschrieben, true, {33}},
    {{30, 30}, false, false, Box::AnmeldungUeberschrieben, true, {30}},
    {{30, 30}, false, true, Box::Keine, true, {30, 30, 32}},
    {{30, 30}, true, false, Box::NichtWeitergeleitet, false, {30, 30}},
    {{30, 30}, true, true, Box::Keine, true, {30, 30, 33}},
};

class AvisoPruefungTest : public AvisoVormerkenTest, public ::testing::WithParamInterface<PruefFall> {};

TEST_P(AvisoPruefungTest, BoxZeilenUndFremdeZeilen)
{
    const PruefFall& f = GetParam();
    clsAvisoDN p = person();
    p.FallweiseBeschaeftigt = f.fallweise;
    // Rows that only look alike: the same name in another folder and another firm, another
    // insurance number, a row already sent. Each of the four kinds, so any of them would be found.
    std::vector<int32_t> fremd;
    // Four types times four changes make 16 foreign rows. Together they show that a match needs
    // the same folder, firm, insurance number at 101 of the record and a name still ending in ##.
    for (int16_t s : {30, 31, 32, 33}) {
        fremd.push_back(wartend(p, s, [](Datenausgabe::Zeile& z) { z.ordner = 2; }));
        fremd.push_back(wartend(p, s, [](Datenausgabe::Zeile& z) { z.betrieb = 2; }));
        fremd.push_back(wartend(p, s, [](Datenausgabe::Zeile& z) { z.datensatz.replace(100, 10, QStringLiteral("9999010180")); }));
        fremd.push_back(wartend(p, s, [](Datenausgabe::Zeile& z) { z.dnName.replace(QStringLiteral("##"), QStringLiteral("#1#")); }));
    }
    // Taken before the person's own rows are queued, so the size of this snapshot marks where
    // those rows begin later on.
    const auto fremdeVorher = alle();
    std::vector<int32_t> eigene;
    for (int16_t s : f.vorher)
        eigene.push_back(wartend(p, s));

    const AvisoMeldung::Ergebnis e = AvisoMeldung::Vormerken(p, f.storno);

    // Must list the texts in the order of Box, since the expected notice is picked by its numeric
    // value.
    const QString texte[] = {QString(), AvisoMeldung::kAnmeldungNichtWeitergeleitet, AvisoMeldung::kAnmeldungUeberschrieben,
                             AvisoMeldung::kStornoUeberschrieben, AvisoMeldung::kStornoNochVorgemerkt};
    EXPECT_EQ(e.hinweis, texte[int(f.box)]);
    EXPECT_EQ(e.ausgang != AvisoMeldung::Ausgang::Abgelehnt, f.vorgemerkt);
    const auto nachher = alle();
    // Stops the test if foreign rows are gone; the loop below would otherwise read past the end.
    ASSERT_GE(nachher.size(), fremdeVorher.size());
    for (size_t i = 0; i < fremdeVorher.size(); ++i)
        EXPECT_EQ(nachher[i], fremdeVorher[i]) << "row " << i << " of another person stays as it was";
    std::vector<int16_t> eigeneNachher;
    // Whatever follows the foreign rows belongs to the person: the rows that were waiting and
    // survived, then the new one.
    for (size_t i = fremdeVorher.size(); i < nachher.size(); ++i)
        eigeneNachher.push_back(nachher[i].satzart);
    EXPECT_EQ(eigeneNachher, f.nachher);
    if (f.vorgemerkt) {
        const Datenausgabe::Zeile& neu = nachher.back();
        EXPECT_EQ(neu.id, e.id);
        EXPECT_EQ(neu.satzart, AvisoMeldung::Satzart(f.storno, f.fallweise));
        EXPECT_EQ(neu.dnName, QStringLiteral("Huber Anna##"));
        // The employee number is the fixed 10000, not one of a real employee, and month, year and
        // the heavy-work fields stay 0 for this kind of row.
        EXPECT_EQ((std::tuple{neu.ordner, neu.betrieb, neu.dnNummer, neu.monat, neu.gruppe, neu.krankenkasse, neu.jahr,
                              neu.kzSchwerarbeit, neu.schwerarbeitDNNr}),
                  (std::tuple{int16_t(1), int16_t(1), 10000, int16_t(0), 10, int16_t(11), int16_t(0), int16_t(0), 0}));
        EXPECT_EQ(neu.kontonummer, QStringLiteral("4711"));
        // The whole record is compared, stamp included, so the queuing has to see a clock standing
        // at 15.03.2010 10:00. Postcode and town are blank because person() names no workplace.
        EXPECT_EQ(neu.datensatz, AvisoMeldung::Satz(p, {QStringLiteral("Tischlerei Berger GmbH"), {}, {}, QDate(2010, 3, 15), QTime(10, 0)}));
    } else {
        // A refused registration reports ID 0, since no row was written.
        EXPECT_EQ(e.id, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, AvisoPruefungTest, ::testing::ValuesIn(kPruefFaelle),
                         [](const auto& i) { return fallname(i.param); });

TEST_F(AvisoVormerkenTest, LangerNameWirdGekuerztUndGefunden)
{
    const clsAvisoDN p = person(QStringLiteral("Oberhummerfeldbacherhofer"), QString(25, QLatin1Char('X')));  // 51 together
    EXPECT_EQ(AvisoMeldung::Vormerken(p, false).ausgang, AvisoMeldung::Ausgang::Vorgemerkt);
    // The second call must shorten the name the same way before it searches. Comparing the full 51
    // characters with the stored 35 would find nothing and leave two rows.
    const AvisoMeldung::Ergebnis e = AvisoMeldung::Vormerken(p, false);
    EXPECT_EQ(e.ausgang, AvisoMeldung::Ausgang::Ersetzt);
    EXPECT_EQ(e.entfernt, 1);
    const auto z = alle();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].dnName, QStringLiteral("Oberhummerfeldbacherhofer XXXXXXXXX##"));
}

TEST_F(AvisoVormerkenTest, ApostrophImNamen)
{
    const clsAvisoDN p = person(QStringLiteral("O'Brien"), QStringLiteral("Anna-Lena"));
    AvisoMeldung::Vormerken(p, false);
    // The apostrophe has to survive both writing and searching: only if the first row is found
    // again is the cancellation refused. The refusal leaves that row in place for the next call to
    // replace.
    EXPECT_EQ(AvisoMeldung::Vormerken(p, true).hinweis, AvisoMeldung::kAnmeldungNichtWeitergeleitet);
    EXPECT_EQ(AvisoMeldung::Vormerken(p, false).ausgang, AvisoMeldung::Ausgang::Ersetzt);
    EXPECT_EQ(alle().size(), 1u);
}

TEST_F(AvisoVormerkenTest, BetriebDerPersonOderDerAktuelle)
{
    gBetrieb = 1;
    clsAvisoDN p = person();
    p.Betrieb = 3;  // the employee window's own notice names the employee's firm
    AvisoMeldung::Vormerken(p, false);
    p.Betrieb = 0;
    // Betrieb 0 stands for the current firm, here gBetrieb = 1, so the row queued for firm 3 does
    // not match and a second one is added.
    EXPECT_EQ(AvisoMeldung::Vormerken(p, false).ausgang, AvisoMeldung::Ausgang::Vorgemerkt) << "firm 3's row is not firm 1's";
    p.Betrieb = 3;
    // The search uses the person's firm as well, not just the insert: with firm 3 set again, the
    // cancellation meets the registration waiting there and is refused.
    EXPECT_EQ(AvisoMeldung::Vormerken(p, true).hinweis, AvisoMeldung::kAnmeldungNichtWeitergeleitet);
    const auto z = alle();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].betrieb, 3);
    EXPECT_EQ(z[1].betrieb, 1);
}

TEST_F(AvisoVormerkenTest, ArbeitsstaetteImSatz)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("INSERT INTO \"Arbeitsstaetten\" (\"PLZ\", \"Ort\") VALUES ('8010', 'Graz')"));
    }
    clsAvisoDN p = person();
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Asks for the ID the database gave the inserted row instead of assuming a value.
        p.ID_Arbeitsstaette = db.wert(QStringLiteral("SELECT MAX(\"ID\") FROM \"Arbeitsstaetten\"")).toInt();
    }
    AvisoMeldung::Vormerken(p, false);
    p.ID_Arbeitsstaette = 999;  // no such row: blank
    // Another name makes this a different person; with the same one the second call would replace
    // the first row and only one would remain.
    p.Familienname = QStringLiteral("Ohne");
    AvisoMeldung::Vormerken(p, false);
    const auto z = alle();
    ASSERT_EQ(z.size(), 2u);
    // The 49 characters from 271 are the postcode in 9 and the town in 40: 8010 with 5 blanks,
    // then Graz with 36.
    EXPECT_EQ(z[0].datensatz.mid(270, 49), QStringLiteral("8010     Graz") + QString(36, QLatin1Char(' ')));
    EXPECT_EQ(z[1].datensatz.mid(270, 49), QString(49, QLatin1Char(' ')));
}

TEST_F(AvisoVormerkenTest, FehlerBeimEinfuegenLaesstDenAusgangWieEr)
{
    const clsAvisoDN p = person();
    // Gives the call something to replace, so that a deletion comes before the insert that is
    // going to fail.
    wartend(p, 30);
    const auto vorher = alle();
    {
        Datenbank db(gVerbindungAllgemeinDB);
        // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction
        // open. The deletion before it is therefore taken back only if the queuing rolls back the
        // whole transaction.
        db.ausfuehren(QStringLiteral("CREATE TRIGGER \"voll\" BEFORE INSERT ON \"Datenausgabe\" BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    }
    EXPECT_THROW(AvisoMeldung::Vormerken(p, false), DatenbankFehler);
    EXPECT_EQ(alle(), vorher) << "the waiting row was not deleted either";
}

TEST_F(AvisoVormerkenTest, NichtInDerKopie)
{
    gInKopie = true;
    EXPECT_THROW(AvisoMeldung::Vormerken(person(), false), OrvMeldung);
    // The flag is global and would otherwise stay set for later tests. EXPECT_THROW does not leave
    // the function when it fails, so this line is reached in that case too.
    gInKopie = false;
    EXPECT_TRUE(alle().empty());
}

} // namespace
