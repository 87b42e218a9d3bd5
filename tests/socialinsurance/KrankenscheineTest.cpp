// What the sick-note window does with the register, without the window: recording and the fee
// proposals of the next choice, the store of the persons (copies of one insurance number, a removed
// child, a one-character name, a birth date as number), the deletion by ID, the button enabling,
// the refusals, the fee overview and the list of issued notes as tables of stored rows, and the
// run's fee read from rows the window recorded.
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "Testdatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenZeile.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungMonatsdaten.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Krankenscheine.h"

#include <gtest/gtest.h>

using namespace Krankenscheine;
using Krankenscheinregister::Schein;

namespace {

// Each test builds an Eintrag for employee 12, ticks persons and kinds in it, and lets Vormerken
// or PersonenSpeichern write the result as text rows into the column "Diverses" of the table
// "Krankenscheine". It then reads the rows back, either raw through alleZeilen() or as the
// window's picture through bild(), and compares both forms with fixed expectations. Tests of the
// overview and the list go the other way and insert the row texts by hand, so the reading side is
// checked without the recording side. The table holds two sorts of row: those starting with "#1"
// are notes, those starting with "#2" are persons. Rules that need no database, such as the button
// enabling, are tested through plain function calls.
QString U(const char* s) { return QString::fromUtf8(s); }

// The helpers that read open a connection of their own for each call. They therefore see what has
// been stored, not what an Eintrag still holds in memory.
class KrankenscheineTest : public orvtest::OrvTest {
protected:
    // The order counts: the databases must exist before a connection is opened, and both employees
    // must be inserted before StammdatenEinlesen, or the master data read there would lack them.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        Datenbank db(gVerbindungOrdnerDB);
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        gAbrechnungsjahr = 2005;  // after the firm data, which name the folder's own year
        dienstnehmer(db, 12, "Huber", "1234150360");
        dienstnehmer(db, 13, "Moser", "5555010170");
        basStammdaten::StammdatenEinlesen(db);
    }
    // Both employees get the first name Karl, so the list test expects "Huber Karl" and "Moser
    // Karl". Employee 13 serves as the other person whose rows must not mix with those of employee
    // 12.
    static void dienstnehmer(Datenbank& db, int n, const char* zuname, const char* versNr)
    {
        StammdatenZeile z = StammdatenZeilen::NeueZeile(n);
        z.Betrieb = 1;
        z.Zuname = U(zuname);
        z.Vorname = QStringLiteral("Karl");
        z.Versicherungsnummer = U(versNr);
        z.Eintrittsdatum = QDate(2000, 1, 1);
        StammdatenZeilen::Einfuegen(db, z);
    }
    // Employee 12 with a spouse and two children, month `monat`, issued on 15.<monat>.2005.
    static Eintrag eintrag(int monat = 3)
    {
        Eintrag e;
        e.jahr = 2005;
        e.monat = monat;
        // The quarter is derived from the month, so the two can't contradict each other: month 3
        // gives quarter 1, and a test that reads back with bild(1, ...) finds the entry.
        e.quartal = Krankenscheinregister::QuartalDesMonats(monat);
        e.dnNummer = 12;
        // The month is padded to two digits, so 3 gives "15.03.2005".
        e.ausstellungsdatum = QStringLiteral("15.%1.2005").arg(monat, 2, 10, QLatin1Char('0'));
        // The position in the array is the person's slot: 0 is the employee, 1 the spouse, 2 and
        // above the children. Slots from 4 on stay without a name.
        e.personen.name = {U("Huber Karl"), U("Huber Maria"), U("Huber Paul"), U("Huber Eva")};
        // The employee's own number is left empty here and is stored as ten zeros in a note row.
        // The last child has only a birth date, written with "0000" in front.
        e.personen.versNr = {QString(), U("1234150370"), U("5678010199"), U("0000240603")};
        return e;
    }
    // The ticks lie in one flat array with four places per person, so the ticks of person 2 start
    // at index 8.
    static void ankreuzen(Eintrag& e, int person, int art) { e.wahl[size_t(person * 4 + art)] = true; }
    // Ordering by ID gives the rows in the order in which they were inserted. Notes and persons
    // come back together, since they share the table.
    static QStringList alleZeilen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, QStringLiteral("SELECT \"Diverses\" FROM \"Krankenscheine\" ORDER BY \"ID\""));
        a.ausfuehren();
        QStringList r;
        while (a.naechste())
            r << a.wert(0).toString();
        return r;
    }
    // The year is fixed at 2005. The names in the result come from the persons passed in, because
    // a note row stores an insurance number but no name.
    static Quartalsbild bild(int quartal, const Personen& p, int dn = 12)
    {
        Datenbank db(gVerbindungOrdnerDB);
        return Bisher(QuartalsscheineLesen(db, 2005, quartal, dn), p);
    }
};

TEST_F(KrankenscheineTest, VormerkenEineZeileJePersonMitGebuehrenentscheidung)
{
    Eintrag e = eintrag();
    ankreuzen(e, 0, Krankenscheinregister::K);
    ankreuzen(e, 1, Krankenscheinregister::K);
    ankreuzen(e, 1, Krankenscheinregister::Z);
    ankreuzen(e, 2, Krankenscheinregister::Z);
    ankreuzen(e, 5, Krankenscheinregister::K);  // a slot without a name records nothing
    // Starts with a refusal, so the Ok expected below must really have been set by Vormerken.
    Pruefung p = Pruefung::Datum;
    const std::vector<qint64> ids = Vormerken(e, &p);
    EXPECT_EQ(p, Pruefung::Ok);
    EXPECT_EQ(ids.size(), 3u);
    // The second row reads, after "#1": year 2005, quarter 1, employee 0012, month 03, insurance
    // number 1234150370, one digit each for K, F, Z and U (1010), and day and month 1503. The
    // spouse's two ticks share one row. The child's Z is stored as 2, which means free of charge,
    // where the spouse's is 1.
    EXPECT_EQ(alleZeilen(), (QStringList{U("#120051001203000000000010001503"), U("#120051001203123415037010101503"),
                                         U("#120051001203567801019900201503")}));
    // The quarter's lines as the window shows them.
    const Quartalsbild b = bild(1, e.personen);
    ASSERT_EQ(b.zeilen.size(), 3u);
    // The third cell lists the kinds issued and the sixth only those that are charged. They are
    // equal for the employee and the spouse, while the child's fee-free Z leaves the sixth cell
    // empty.
    EXPECT_EQ(b.zeilen[0], (BisherZeile{ids[0], U("Huber Karl"), U("K"), U("15.03."), U("03"), U("K"), QString()}));
    EXPECT_EQ(b.zeilen[1], (BisherZeile{ids[1], U("Huber Maria"), U("KZ"), U("15.03."), U("03"), U("KZ"), QString()}));
    EXPECT_EQ(b.zeilen[2], (BisherZeile{ids[2], U("Huber Paul"), U("Z"), U("15.03."), U("03"), QString(), QString()}));
}

// Two kinds cancelled for one person still make one row. Its line names both kinds in arten, but
// verr shows the word for the cancellation in place of the charged kinds, and marke is filled,
// which it is not on an ordinary line.
TEST_F(KrankenscheineTest, RueckverrechnungRot)
{
    Eintrag e = eintrag();
    e.rueckverrechnen = true;
    ankreuzen(e, 0, Krankenscheinregister::K);
    ankreuzen(e, 0, Krankenscheinregister::F);
    ASSERT_EQ(Vormerken(e).size(), 1u);
    const Quartalsbild b = bild(1, e.personen);
    ASSERT_EQ(b.zeilen.size(), 1u);
    EXPECT_EQ(b.zeilen[0].verr, U("rückr."));
    EXPECT_EQ(b.zeilen[0].marke, QStringLiteral("30000"));
    EXPECT_EQ(b.zeilen[0].arten, QStringLiteral("KF"));
}

// Z is fee-liable only for the first dental note of a quarter and person; children never.
TEST_F(KrankenscheineTest, VorschlaegeNachZahnscheinImQuartal)
{
    Personen p = eintrag().personen;
    EXPECT_EQ(Vorschlaege(bild(1, p)), Vorschlag{});
    // February belongs to quarter 1, so this note has to show in the proposals for that quarter
    // although later entries are made for March.
    Eintrag e = eintrag(2);  // February
    ankreuzen(e, 0, Krankenscheinregister::Z);
    ASSERT_EQ(Vormerken(e).size(), 1u);
    Vorschlag v = Vorschlaege(bild(1, p));
    // The third place stands for Z. Only the employee's flag falls, because the note was his; the
    // spouse's three flags stay set.
    EXPECT_EQ(v.dienstnehmer, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(v.ehegatte, (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(v.angehoerigeNichtVerrechnen);
    EXPECT_EQ(Vorschlaege(bild(2, p)), Vorschlag{}) << "the next quarter charges again";

    // The February row is still stored, so quarter 1 now holds dental notes of the employee, the
    // spouse and a child. The flag that changes for the spouse must come from her own row.
    Eintrag ehe = eintrag(3);
    ankreuzen(ehe, 1, Krankenscheinregister::Z);
    ankreuzen(ehe, 2, Krankenscheinregister::Z);  // a child's Z changes no proposal
    ASSERT_EQ(Vormerken(ehe).size(), 2u);
    v = Vorschlaege(bild(1, p));
    EXPECT_EQ(v.ehegatte, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(Vorschlaege(bild(2, p)), Vorschlag{});
    EXPECT_EQ(Vorschlaege(bild(1, p, 13)), Vorschlag{}) << "another employee";
}

TEST_F(KrankenscheineTest, PersonenSpeichernUndLesen)
{
    Personen p = eintrag().personen;
    p.name[4] = U("X");  // one character: not stored
    p.versNr[4] = U("1111111111");
    p.versNr[3] = U("240603");  // a birth date gets "0000" in front
    PersonenSpeichern(12, p);
    // The employee in slot 0 gets no row, as only relatives are stored here. The spouse's row ends
    // in "#G", and this marks her apart from the children.
    EXPECT_EQ(alleZeilen(), (QStringList{U("#20012#NHuber Maria#V1234150370#G"), U("#20012#NHuber Paul#V5678010199"),
                                         U("#20012#NHuber Eva#V0000240603")}));
    Personen gelesen;
    // This name is set before the stored persons are merged in, to show that PersonenEinsetzen
    // fills the slots it has rows for and does not clear the others.
    gelesen.name[6] = U("bleibt");
    {
        Datenbank db(gVerbindungOrdnerDB);
        PersonenEinsetzen(PersonenLesen(db, 12), gelesen);
    }
    EXPECT_EQ(gelesen.name[1], U("Huber Maria"));
    EXPECT_EQ(gelesen.versNr[3], U("0000240603"));
    EXPECT_EQ(gelesen.name[6], U("bleibt")) << "slots not met keep their content";
}

// Two stored rows of one insurance number: the first is updated, the copy deleted.
TEST_F(KrankenscheineTest, ZweiZeilenEinerNummerEndenAlsDieAktualisierte)
{
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The first two rows share employee and number, the third has the same number under
        // employee 13. A match on the number alone would also change or delete that third row.
        for (const char* t : {"#20012#NAlt Paul#V5678010199", "#20012#NKopie Paul#V5678010199", "#20013#NFremd#V5678010199"})
            db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {U(t)});
    }
    // Only slot 2 is filled, so the single name and number saved here must settle both stored rows
    // of employee 12.
    Personen p;
    p.name[2] = U("Neu Paul");
    p.versNr[2] = U("5678010199");
    PersonenSpeichern(12, p);
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage a(db, QStringLiteral("SELECT \"ID\", \"Diverses\" FROM \"Krankenscheine\" ORDER BY \"ID\""));
    a.ausfuehren();
    ASSERT_TRUE(a.naechste());
    EXPECT_EQ(a.wert(0).toInt(), 1) << "the first row is the one kept";
    EXPECT_EQ(a.wert(1).toString(), U("#20012#NNeu Paul#V5678010199"));
    ASSERT_TRUE(a.naechste());
    EXPECT_EQ(a.wert(1).toString(), U("#20013#NFremd#V5678010199")) << "another employee's row stays";
    EXPECT_FALSE(a.naechste());
}

TEST_F(KrankenscheineTest, EntfernterKindernameLoeschtZeileUndScheinHeisstGeloescht)
{
    Eintrag e = eintrag();
    PersonenSpeichern(12, e.personen);
    ankreuzen(e, 2, Krankenscheinregister::K);
    ASSERT_EQ(Vormerken(e).size(), 1u);
    Personen p = e.personen;
    // Name and number are both cleared, so nothing in slot 2 can be matched with the stored person
    // any more, and saving again removes the row.
    p.name[2].clear();
    p.versNr[2].clear();
    PersonenSpeichern(12, p);
    EXPECT_FALSE(alleZeilen().contains(U("#20012#NHuber Paul#V5678010199")));
    // The note itself remains. It carries only the number 5678010199, which no longer belongs to
    // one of the persons passed in, so the line shows the word for a deleted person instead of a
    // name.
    const Quartalsbild b = bild(1, p);
    ASSERT_EQ(b.zeilen.size(), 1u);
    EXPECT_EQ(b.zeilen[0].name, U("gelöscht"));
}

TEST_F(KrankenscheineTest, LoeschenNachID)
{
    Eintrag e = eintrag();
    ankreuzen(e, 0, Krankenscheinregister::K);
    // The same entry is recorded twice with the same ticks and date. Only the ID tells the two
    // rows apart, and so deletion has to go by it and not by content.
    const std::vector<qint64> a = Vormerken(e);
    const std::vector<qint64> b = Vormerken(e);
    ASSERT_EQ(a.size(), 1u);
    ScheinLoeschen(a[0]);
    const Quartalsbild bl = bild(1, e.personen);
    ASSERT_EQ(bl.zeilen.size(), 1u);
    EXPECT_EQ(bl.zeilen[0].id, b[0]);
    ScheinLoeschen(b[0]);
    EXPECT_TRUE(bild(1, e.personen).zeilen.empty());
}

TEST_F(KrankenscheineTest, VerweigerungenSpeichernNichts)
{
    // Each case names the slot, the kind, the cancellation flag, the date and the result expected.
    // U can't be cancelled for the employee or the spouse, and a child's note can't be cancelled
    // at all, while the last case shows that U without cancellation is accepted.
    struct {
        const char* name;
        int person, art;
        bool rueck;
        const char* datum;
        Pruefung erwartet;
    } faelle[] = {
        {"RueckKind", 3, Krankenscheinregister::K, true, "15.03.2005", Pruefung::RueckAngehoerige},
        {"RueckUrlaubDN", 0, Krankenscheinregister::U, true, "15.03.2005", Pruefung::RueckUrlaub},
        {"RueckUrlaubEhegatte", 1, Krankenscheinregister::U, true, "15.03.2005", Pruefung::RueckUrlaub},
        {"LeeresDatum", 0, Krankenscheinregister::K, false, "", Pruefung::Datum},
        {"UnsinnDatum", 0, Krankenscheinregister::K, false, "32.13.2005", Pruefung::Datum},
        {"UrlaubOhneRueck", 1, Krankenscheinregister::U, false, "15.03.2005", Pruefung::Ok},
    };
    for (const auto& f : faelle) {
        // A new entry for each case keeps ticks and flags of the previous case from leaking into
        // the next.
        Eintrag e = eintrag();
        e.rueckverrechnen = f.rueck;
        e.ausstellungsdatum = U(f.datum);
        ankreuzen(e, f.person, f.art);
        Pruefung p = Pruefung::Ok;
        const auto ids = Vormerken(e, &p);
        EXPECT_EQ(p, f.erwartet) << f.name;
        EXPECT_EQ(ids.empty(), f.erwartet != Pruefung::Ok) << f.name;
    }
    // All cases write to the same database. Five are refused and one is accepted, so exactly one
    // row may exist at the end; a refusal that stored something would raise the count.
    EXPECT_EQ(alleZeilen().size(), 1);
}

// The inputs are the number of ticked boxes, the month, the quarter and the cancellation flag. The
// expected value holds the three buttons' states in the order of Schaltflaechen.
struct SchaltFall {
    const char* name;
    int boxen, monat, quartal;
    bool rueck;
    Schaltflaechen erwartet;
};
// GoogleTest finds this overload by argument lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const SchaltFall& f, std::ostream* os) { *os << f.name; }

// SchaltflaechenSteuern receives all it needs as arguments, so these cases do without the fixture
// and its databases.
class Schaltflaechensteuerung : public ::testing::TestWithParam<SchaltFall> {};

TEST_P(Schaltflaechensteuerung, Tabelle)
{
    const SchaltFall& f = GetParam();
    EXPECT_EQ(SchaltflaechenSteuern(f.boxen, f.monat, f.quartal, f.rueck), f.erwartet);
}

// May lies in quarter 2, so with quarter 1 all buttons are off even though a box is ticked. With
// the right quarter one box enables the first two buttons and a second box also the third;
// cancelling leaves only the first.
const SchaltFall kSchalt[] = {
    {"Mai_Quartal1", 1, 5, 1, false, {false, false, false}},
    {"Mai_Quartal2_EineBox", 1, 5, 2, false, {true, true, false}},
    {"Mai_Quartal2_ZweiBoxen", 2, 5, 2, false, {true, true, true}},
    {"KeineBox", 0, 5, 2, false, {false, false, false}},
    {"Rueckverrechnen", 2, 5, 2, true, {true, false, false}},
    {"MonatLeer", 1, 0, 0, false, {false, false, false}},
    {"Dezember", 1, 12, 4, false, {true, true, false}},
};
// The case names become part of the test names, so they must be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(Tabelle, Schaltflaechensteuerung, ::testing::ValuesIn(kSchalt),
                         [](const ::testing::TestParamInfo<SchaltFall>& i) { return std::string(i.param.name); });

// The fields hold text. "02" must count as 2, or May would not match its quarter, and empty or
// non-numeric text counts as 0. Padding turns six digits into ten and leaves a full number alone.
TEST(Krankenscheinfelder, QuartalMitFuehrenderNull)
{
    EXPECT_EQ(Zahl(QStringLiteral("02")), 2);
    EXPECT_EQ(Zahl(QString()), 0);
    EXPECT_EQ(Zahl(QStringLiteral("x")), 0);
    EXPECT_EQ(SchaltflaechenSteuern(1, 5, Zahl(QStringLiteral("02")), false).vormerken, true);
    EXPECT_EQ(VersNrAufgefuellt(QStringLiteral("240603")), QStringLiteral("0000240603"));
    EXPECT_EQ(VersNrAufgefuellt(QStringLiteral("1234150370")), QStringLiteral("1234150370"));
}

// ---- the overview and the list: stored rows -> grid cells
TEST_F(KrankenscheineTest, GebuehrenuebersichtAusGespeichertenZeilen)
{
    Datenbank db(gVerbindungOrdnerDB);
    for (const char* t : {"#120051001201000000000011100101", "#120051001202000000000030000101",
                          "#120052001304000000000010000101", "#120052001305000000000000020101",
                          "#120042001201000000000011100101", "#20012#NHuber Maria#V1234150370#G"})
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {U(t)});
    // January's row has the digits 1110, three charged kinds, and February's 3000, one cancelled
    // kind. Rows of both employees are added up; the 2004 row and the person row must not count.
    const std::vector<UebersichtZeile> z = Gebuehrenuebersicht(Krankenscheinregister::Jahreszaehlung(db, 2005), 3.63);
    ASSERT_EQ(z.size(), 12u);
    EXPECT_EQ(z[0], (UebersichtZeile{U("Jänner"), U("10,89"), QString()}));  // 3 x 3,63
    EXPECT_EQ(z[1], (UebersichtZeile{U("Februar"), U("-3,63"), QString()}));  // a cancellation alone
    EXPECT_EQ(z[2], (UebersichtZeile{U("März"), QString(), U("7,26")}));     // 10,89 - 3,63
    EXPECT_EQ(z[3], (UebersichtZeile{U("April"), U("3,63"), QString()}));
    EXPECT_EQ(z[4], (UebersichtZeile{U("Mai"), QString(), QString()}));       // U only
    // June has no note of its own. As the quarter's last month it carries the sum of April to
    // June, which is April's single fee.
    EXPECT_EQ(z[5].quartal, U("3,63"));
    EXPECT_EQ(z[8].quartal, QString()) << "a quarter without fees is empty";
    EXPECT_EQ(z[11].monat, U("Dezember"));
}

TEST_F(KrankenscheineTest, ListeDerAusgefolgtenScheine)
{
    // In the four digits for K, F, Z and U, 0 gives an empty cell, 1 gives J, 2 gives F and 3
    // gives R. The row with 3100 therefore shows R and J.
    Datenbank db(gVerbindungOrdnerDB);
    for (const char* t : {"#120052001204000000000010000204", "#120052001205123415037002200305",
                          "#120052001305000000000031000406", "#120052000005000000000010000101",
                          "#120051001203000000000010000101", "#120052001206123415036000100507"})
        db.ausfuehren(QStringLiteral("INSERT INTO \"Krankenscheine\" (\"Diverses\") VALUES (?)"), {U(t)});
    std::vector<ListenZeile> l = AusgefolgteScheine(db, 2005, 2, 0);
    ASSERT_EQ(l.size(), 4u) << "quarter 1 and employee 0 are left out";
    // The ten zeros stand for the employee, and the list puts his number from the master data in
    // their place. The next row has a different number, so it is marked as a relative's but still
    // appears under the employee's name.
    EXPECT_EQ(l[0], (ListenZeile{U("12"), U("Huber Karl"), U("1234150360"), U("04"), U("02.04."), U("J"), {}, {}, {}, {}}));
    EXPECT_EQ(l[1], (ListenZeile{U("12"), U("Huber Karl"), U("1234150370"), U("05"), U("03.05."), {}, U("F"), U("F"), {}, U("Angehöriger")}));
    EXPECT_EQ(l[2], (ListenZeile{U("13"), U("Moser Karl"), U("5555010170"), U("05"), U("04.06."), U("R"), U("J"), {}, {}, {}}));
    EXPECT_EQ(l[3].hinweis, QString()) << "the employee's own number written out is no relative";
    EXPECT_EQ(l[3].u, QString());
    EXPECT_EQ(l[3].z, U("J"));
    // Month 0 above meant the whole quarter. With month 5 the selection follows the stored month,
    // not the issue date: the row issued on 04.06. belongs to May and stays in.
    l = AusgefolgteScheine(db, 2005, 2, 5);
    ASSERT_EQ(l.size(), 2u) << "May only";
    EXPECT_TRUE(AusgefolgteScheine(db, 2005, 3, 0).empty()) << "an empty quarter";
}

// The run reads what the window recorded: two fee-liable notes in March are 7,26.
TEST_F(KrankenscheineTest, LaufZaehltDieVorgemerktenScheine)
{
    Eintrag e = eintrag();
    ankreuzen(e, 0, Krankenscheinregister::K);
    ankreuzen(e, 1, Krankenscheinregister::F);
    ankreuzen(e, 2, Krankenscheinregister::K);  // a child: fee-free
    ASSERT_EQ(Vormerken(e).size(), 3u);
    gKrankenkassenSpalte[3] = QStringLiteral("###1#######");
    Datenbank db(gVerbindungOrdnerDB);
    // The result is indexed by employee number. Three rows are stored, but the child's is free of
    // charge, so 2 remain, and 2 times 3.63 is 7.26.
    const int anzahl = AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 3)[12];
    EXPECT_EQ(anzahl, 2);
    EXPECT_DOUBLE_EQ(anzahl * basKrankenkassen::SVWerteFuerJahr(2005).Krankenscheingebuehr, 7.26);
    EXPECT_EQ(AbrechnungMonatsdaten::KrankenscheingebuehrenZaehlen(db, 4)[12], 0);
}

} // namespace
