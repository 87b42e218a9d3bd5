// The wage slips for refunded unemployment-insurance contributions: the block as a table of cases
// (signs, cancellation, status codes, partner and children, the data processor), the worked example
// 700,00 -> 100,00 and 600,00, the header block, the whole record of a batch of two (golden file),
// the list of a tax office, the outbox matrix of waiting and sent rows, "Keine Datensätze
// festgestellt." and a failure inside the batch that leaves no row and the lock given back.
#include "ALVTestdaten.h"
#include "Golden.h"
#include "Sperrbeobachter.h"

#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Fehler.h"
#include "socialinsurance/ALVLohnzettel.h"
#include "socialinsurance/Datenausgabe.h"

#include <gtest/gtest.h>

using namespace ALVLohnzettel;

namespace {

// Positions are counted from 1, as in the record description, while mid counts from 0, hence ab -
// 1. A range beyond the end yields a shorter text instead of an error, so the tests assert the
// block length before they look at fields.
QString feld(const QString& s, int ab, int breite) { return s.mid(ab - 1, breite); }

// A plain list line whose values come back in the block: months 2 and 11 become "0102" and "3011",
// number 17 becomes "0017". avab "0" means that no partner or single-parent mark is set; the cases
// below switch it to "1" or "2".
Listenzeile liste(int n = 17, const QString& avab = QStringLiteral("0"))
{
    Listenzeile l;
    l.dnNummer = n;
    l.vonMonat = 2;
    l.bisMonat = 11;
    l.svGruppe = QStringLiteral("01");
    l.avab = avab;
    return l;
}

// Block input with every optional part left out: no data processor, no partner, no children, not
// cancelled. The entries of allgemein are addressed by index, so their order in the text counts: 5
// is the insurance number, 8 the form of address. Entry 0 holds sixty characters because single
// positions in it are switches.
Blockangaben angaben(double summe = 700)
{
    Blockangaben a;
    a.jahr = 2007;
    a.fa = {7, 1234567};
    a.allgemein = QStringLiteral("%1#1#1010#Wien#Ring 1#1234010549#Tischler#Dr.#Herr#")
                      .arg(QString(60, QLatin1Char('0')))
                      .split(QLatin1Char('#'));
    // The split yields ten entries, the last one empty after the closing '#'. Without the filling
    // up to 25, the write to index 23 below would go past the end of the list.
    while (a.allgemein.size() < 25)
        a.allgemein << QString();
    a.allgemein[23] = QStringLiteral("A");
    a.zuname = QStringLiteral("Müller");
    a.vorname = QStringLiteral("Hans");
    a.summe = summe;
    return a;
}

TEST(ALVLohnzettelBlock, BeispielSiebenhundert)
{
    // 700,00: one seventh Runden(100,00) = 100,00, the rest 600,00; each "+" and ten digits of cents.
    const QString s = Block(liste(), angaben(700));
    ASSERT_EQ(s.size(), kBlocklaenge);
    EXPECT_EQ(feld(s, 276, 11), QStringLiteral("+0000070000"));
    EXPECT_EQ(feld(s, 298, 11), QStringLiteral("+0000010000"));
    EXPECT_EQ(feld(s, 430, 11), QStringLiteral("+0000060000"));
    EXPECT_EQ(feld(s, 636, 1), QStringLiteral(" "));
    EXPECT_EQ(feld(s, 1, 1), QStringLiteral("L"));
    // Year, insurance number and four-digit employee number run together: 2007, 1234010549, 0017,
    // then two blanks to fill the twenty characters.
    EXPECT_EQ(feld(s, 46, 20), QStringLiteral("200712340105490017  "));
    EXPECT_EQ(feld(s, 76, 2), QStringLiteral("05"));
    // The first day of vonMonat and the last day of bisMonat, with the year once at the end: 0102,
    // 3011, 2007.
    EXPECT_EQ(feld(s, 100, 12), QStringLiteral("010230112007"));
    EXPECT_EQ(feld(s, 113, 10), QStringLiteral("1234010549"));
    EXPECT_EQ(feld(s, 260, 4), QStringLiteral(" JJ "));
    // Two digits of tax office and seven of tax number: 7 and 1234567 give "071234567".
    EXPECT_EQ(feld(s, 619, 9), QStringLiteral("071234567"));
}

// One deviation from the plain block and the fields it must show. aendern is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BlockFall {
    const char* name;
    void (*aendern)(Listenzeile& l, Blockangaben& a);
    std::vector<std::pair<int, const char*>> felder;  // position and expected text
};
// Found by googletest through the namespace of BlockFall; a failing case then shows its name
// instead of the raw bytes of the struct.
void PrintTo(const BlockFall& f, std::ostream* os) { *os << f.name; }

class ALVBlockTest : public ::testing::TestWithParam<BlockFall> {};

// Starts from the plain 700,00 block, applies the one change and compares the listed fields.
// Positions that a case does not list are not checked here.
TEST_P(ALVBlockTest, Felder)
{
    Listenzeile l = liste();
    Blockangaben a = angaben();
    GetParam().aendern(l, a);
    const QString s = Block(l, a);
    ASSERT_EQ(s.size(), kBlocklaenge);
    // The width compared is the length of the expected text, so blanks in the table are
    // significant. The text is decoded before it is measured, which makes the width count
    // characters and not UTF-8 bytes.
    for (const auto& [ab, text] : GetParam().felder) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(feld(s, ab, int(t.size())), t) << "at " << ab;
    }
}

// The sign belongs to the value: -70,00 splits into a seventh of -10,00 and a rest of -60,00, all
// three with "-", while zero carries a blank instead of "+". A cancellation writes zeros although
// summe is still 700, and is recognised by the "K" at 636.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, ALVBlockTest,
    ::testing::Values(
        BlockFall{"Negativ", [](Listenzeile&, Blockangaben& a) { a.summe = -70; },
                  {{276, "-0000007000"}, {298, "-0000001000"}, {430, "-0000006000"}}},
        BlockFall{"Storno", [](Listenzeile&, Blockangaben& a) { a.storno = true; },
                  {{276, " 0000000000"}, {298, " 0000000000"}, {430, " 0000000000"}, {636, "K"}}},
        BlockFall{"SummeNull", [](Listenzeile&, Blockangaben& a) { a.summe = 0; }, {{276, " 0000000000"}, {636, " "}}},
        BlockFall{"PartnerZehnstellig",
                  [](Listenzeile& l, Blockangaben& a) {
                      // avab "1" puts the J in front of the partner's number; the children go to
                      // 686 with two digits.
                      l.avab = QStringLiteral("1");
                      a.partnerVersNr = QStringLiteral("5678010150");
                      a.kinder = 2;
                  },
                  {{264, "J5678010150 "}, {686, "02"}}},
        BlockFall{"Alleinerzieher",
                  [](Listenzeile& l, Blockangaben& a) {
                      // For avab "2" the J stands behind the number field, at 275, and the number
                      // itself is ten zeros.
                      l.avab = QStringLiteral("2");
                      a.kinder = 1;
                  },
                  {{264, " 0000000000J"}, {686, "01"}}},
        BlockFall{"OhneMonatsmerkmal",
                  [](Listenzeile&, Blockangaben& a) {
                      // avab stays "0" here, so both the partner's number and the two children are
                      // ignored: zeros at 265 and "00" at 686.
                      a.partnerVersNr = QStringLiteral("5678010150");
                      a.kinder = 2;
                  },
                  {{264, " 0000000000 "}, {686, "00"}}},
        BlockFall{"PartnerNichtZehnstellig",
                  [](Listenzeile& l, Blockangaben& a) {
                      // Eight digits instead of ten: the J stays, but the number is replaced by
                      // zeros and not padded.
                      l.avab = QStringLiteral("1");
                      a.partnerVersNr = QStringLiteral("56780101");
                  },
                  {{264, "J0000000000 "}}},
        BlockFall{"Datenverarbeiter",
                  [](Listenzeile&, Blockangaben& a) {
                      // Office 3 and number 98765 become "03" and "0098765", the third number
                      // "0004711". In the next case, without a processor, the tax number is seven
                      // blanks while the other two are zeros.
                      a.dvFinanzamt = 3;
                      a.dvSteuernummer = 98765;
                      a.dvDVRNummer = 4711;
                  },
                  {{15, "030098765"}, {24, "0004711"}}},
        BlockFall{"OhneDatenverarbeiter", [](Listenzeile&, Blockangaben&) {}, {{15, "00       0000000 "}}},
        BlockFall{"FrauTeilzeit",
                  [](Listenzeile&, Blockangaben& a) {
                      // Both changes together move the marks from 261 and 262 (" JJ ") to 260 and
                      // 263 ("J  J"). Index 41 counts from 0 within the sixty characters of entry
                      // 0.
                      a.allgemein[8] = QStringLiteral("Frau");
                      a.allgemein[0][41] = QLatin1Char('1');
                  },
                  {{260, "J  J"}}},
        BlockFall{"Status", [](Listenzeile&, Blockangaben& a) { a.status = 6; }, {{112, "6"}}}),
    [](const auto& i) { return std::string(i.param.name); });

// A class of its own gives the status table its own suite name; the fixture is needed for its
// SetUp, which loads the insurance values.
class ALVStatusTest : public orvtest::ALVTest {};

TEST_F(ALVStatusTest, Sozialstatus)
{
    // The last kind decides first: 22 gives 6 for the salaried group 30 and the apprentice group
    // 10 alike. Otherwise the group decides, except that kind 5 lifts the workers' group 1 from 2
    // to 3.
    struct Fall {
        int gruppe, dnArt, letzteArt, status;
    };
    // Group 1 is a workers' group, 30 a salaried one, 10 an apprentice group; 101 counts as 1.
    const Fall faelle[] = {{1, 1, 1, 2}, {1, 5, 1, 3}, {30, 1, 1, 3}, {10, 1, 1, 1},
                           {101, 1, 1, 2}, {30, 1, 22, 6}, {10, 1, 22, 6}, {431, 1, 1, 3}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Sozialstatus(f.gruppe, f.dnArt, f.letzteArt), f.status) << f.gruppe << "/" << f.dnArt << "/" << f.letzteArt;
}

TEST(ALVLohnzettelKopf, FelderUndLaenge)
{
    Kopfangaben k{{7, 1234567}, QStringLiteral("Muster GmbH"), QStringLiteral("Filiale Wien"), QStringLiteral("Hauptstraße 5"),
                  QStringLiteral("1010"), QStringLiteral("Wien"), 2007, 2};
    // The header is padded to the length of a block, so the size is checked before trimmed() takes
    // the padding away. The two firm names are joined by one blank within a single field.
    const QString s = Kopfblock(k);
    ASSERT_EQ(s.size(), kBlocklaenge);
    EXPECT_EQ(s.trimmed(), QStringLiteral("7#1234567#Muster GmbH Filiale Wien#Hauptstraße 5#1010#Wien#2007#2##"));
}

// Three employees with refunds under tax office 7, chosen so that list and batch differ: employee
// 2 has a negative month and employee 3 is listed without getting a block.
class ALVLohnzettelTest : public orvtest::ALVTest {
protected:
    void SetUp() override
    {
        ALVTest::SetUp();
        gOrdner = 1;
        gMaxDNNummer = 9899;
        firma(1, 7, 1234567);
        personen({{1, QStringLiteral("Alt"), QStringLiteral("Anton"), true, QStringLiteral("1234010549")},
                  {2, QStringLiteral("Zweiter"), QStringLiteral("Bert"), true, QStringLiteral("1234020549")},
                  {3, QStringLiteral("Dritter"), QStringLiteral("Carl"), true, QStringLiteral("1234030549")}});
        const QString refund = QString::fromUtf8("ALVRückverrechnung2007");
        // January and February add up to 700,00, the worked example again: one list line covering
        // months 1 to 2, a seventh of 100,00 and a rest of 600,00.
        alv(1, 2007, 1, 1, 0, {{refund, 300.0}});
        alv(1, 2007, 2, 1, 0, {{refund, 400.0}});
        alv(2, 2007, 3, 1, 0, {{refund, 35.0}});
        alv(2, 2007, 4, 1, 0, {{refund, -5.0}});  // not listed, but in the slip's total
        // Employee 3: only kinds 12 to 15 -> no block
        alv(3, 2007, 3, 1, 0, {{refund, 50.0}, {QString::fromUtf8("Beschäftigungsart"), 13}});
        alv(1, 2007, 5, 1, 0, {{QStringLiteral("Finanzamt"), 9}});  // another tax office, no refund
    }
    static std::vector<Listenzeile> lesen()
    {
        Datenbank db(gVerbindungOrdnerDB);
        return DienstnehmerLesen(db, {7, 1234567}, 2007);
    }
    // The outbox lies in the general database, not in that of the folder, hence the other
    // connection.
    static std::vector<Datenausgabe::Zeile> ausgabe()
    {
        Datenbank db(gVerbindungAllgemeinDB);
        return Datenausgabe::Lesen(db);
    }
};

TEST_F(ALVLohnzettelTest, FinanzaemterUndListe)
{
    Datenbank db(gVerbindungOrdnerDB);
    // Office 9 comes from the Finanzamt column of a single payroll row, office 7 from the firm.
    // Office 9 is offered although its employee list, read below, is empty.
    const auto fa = FinanzaemterLesen(db, 2007);
    ASSERT_EQ(fa.size(), 2u);
    EXPECT_EQ(fa[0].finanzamt, 7);
    EXPECT_EQ(fa[1].finanzamt, 9);
    const auto l = lesen();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(Zellen(l[0]), (QStringList{"0001", "Alt Anton", "1", "2", "700,00", "100,00", "600,00", "JA"}));
    // The list leaves the negative April out: months 3 to 3 and 35,00, of which a seventh is 5,00.
    // The slip in the batch below nets it and shows 30,00.
    EXPECT_EQ(Zellen(l[1]), (QStringList{"0002", "Zweiter Bert", "3", "3", "35,00", "5,00", "30,00", "JA"}));
    EXPECT_EQ(l[2].dnNummer, 3);
    Datenbank db2(gVerbindungOrdnerDB);
    EXPECT_TRUE(DienstnehmerLesen(db2, {9, 1234567}, 2007).empty());
}

TEST_F(ALVLohnzettelTest, StapelAusZweiBloecken)
{
    const Stapel st = StapelBilden(lesen(), {7, 1234567}, false);
    EXPECT_EQ(st.bloecke, 2);  // employee 3 has no block
    // The header block counts too: 3 blocks of text for 2 employees. Employee 2's slip therefore
    // begins at 2 * kBlocklaenge, and offset 275 is its position 276.
    ASSERT_EQ(st.datensatz.size(), 3 * kBlocklaenge);
    // Employee 2's slip total includes the negative month: 35 - 5 = 30.
    EXPECT_EQ(st.datensatz.mid(2 * kBlocklaenge + 275, 11), QStringLiteral("+0000003000"));
    EXPECT_TRUE(orvtest::WieErwartet(st.datensatz.toUtf8(), QStringLiteral("ALVLohnzettelStapel.txt")));
}

// With senden off on all lines there is nothing to build: the result carries the hint and the
// outbox stays empty.
TEST_F(ALVLohnzettelTest, KeineDatensaetze)
{
    auto l = lesen();
    for (auto& z : l)
        z.senden = false;
    const Ergebnis e = Erstellen(l, {7, 1234567}, false);
    EXPECT_EQ(e.ausgang, Ausgang::KeineDaten);
    EXPECT_EQ(e.hinweis, QStringLiteral("Keine Datensätze festgestellt."));
    EXPECT_TRUE(ausgabe().empty());
}

// The outbox: a row waiting or sent, original or cancellation, against a new original or cancellation.
struct MatrixFall {
    const char* name;
    const char* vorhanden;  // DNName of the row there
    // The kind of the new request, not of the row already there.
    bool storno;
    Ausgang ausgang;
    // Rows in the outbox afterwards: 1 when the old row was replaced or the request refused, 2
    // when a new row was added.
    size_t zeilen;
};
void PrintTo(const MatrixFall& f, std::ostream* os) { *os << f.name; }

// The fixture already brings ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class ALVLohnzettelMatrix : public ALVLohnzettelTest, public ::testing::WithParamInterface<MatrixFall> {};

TEST_P(ALVLohnzettelMatrix, Ausgang)
{
    // The planted row uses the same keys that Erstellen writes: record kind, group, the tax office
    // in krankenkasse and the tax number in kontonummer. If one of them differed, the row would
    // not stand for the same tax office.
    const MatrixFall& f = GetParam();
    Datenausgabe::Zeile alt;
    alt.ordner = 1;
    alt.betrieb = 1;
    alt.dnName = QString::fromLatin1(f.vorhanden);
    alt.satzart = kSatzart;
    alt.gruppe = kGruppe;
    alt.krankenkasse = 7;
    alt.kontonummer = QStringLiteral("1234567");
    alt.datensatz = QStringLiteral("alt");
    // The id kept here is what tells a replacement from a new row later on.
    const int32_t altId = Datenausgabe::Vormerken(alt);
    const Ergebnis e = Erstellen(lesen(), {7, 1234567}, f.storno);
    EXPECT_EQ(e.ausgang, f.ausgang);
    const auto zeilen = ausgabe();
    EXPECT_EQ(zeilen.size(), f.zeilen);
    if (f.ausgang == Ausgang::Abgelehnt) {
        // The hint names the waiting row, so it is the opposite of the request: a refused
        // cancellation reports a waiting original.
        EXPECT_EQ(e.hinweis, f.storno ? kOriginalWartet : kStornoWartet);
        EXPECT_EQ(zeilen[0].datensatz, QStringLiteral("alt"));
    } else if (f.ausgang == Ausgang::Ersetzt) {
        // Replacing keeps the row's id and changes its content.
        EXPECT_EQ(e.id, altId);
        EXPECT_NE(zeilen[0].datensatz, QStringLiteral("alt"));
    } else {
        EXPECT_NE(e.id, altId);
        for (const auto& z : zeilen) {
            if (z.id == altId) {
                EXPECT_EQ(z.datensatz, QStringLiteral("alt"));  // the sent row stays
            }
        }
    }
}

// DNName carries the state: "##" and "#S#" are an original and a cancellation still waiting, "#1#"
// and "#3#" the same two after sending. A waiting row of the same kind is replaced and one of the
// other kind causes a refusal; a sent row never stands in the way and gains a neighbour.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, ALVLohnzettelMatrix,
    ::testing::Values(MatrixFall{"WartendesOriginal_neuesOriginal", "##", false, Ausgang::Ersetzt, 1},
                      MatrixFall{"WartendesOriginal_Storno", "##", true, Ausgang::Abgelehnt, 1},
                      MatrixFall{"GesendetesOriginal_neuesOriginal", "#1#", false, Ausgang::Vorgemerkt, 2},
                      MatrixFall{"GesendetesOriginal_Storno", "#1#", true, Ausgang::Vorgemerkt, 2},
                      MatrixFall{"WartendesStorno_Original", "#S#", false, Ausgang::Abgelehnt, 1},
                      MatrixFall{"WartendesStorno_Storno", "#S#", true, Ausgang::Ersetzt, 1},
                      MatrixFall{"GesendetesStorno_Original", "#3#", false, Ausgang::Vorgemerkt, 2},
                      MatrixFall{"GesendetesStorno_Storno", "#3#", true, Ausgang::Vorgemerkt, 2}),
    [](const auto& i) { return std::string(i.param.name); });

// The second run meets the waiting "##" row of the first and replaces it, so one row remains. The
// office is stored in krankenkasse, the tax number in kontonummer, and dnNummer is 0 because the
// row covers a batch.
TEST_F(ALVLohnzettelTest, ZweimalGedruecktEineZeile)
{
    EXPECT_EQ(Erstellen(lesen(), {7, 1234567}, false).ausgang, Ausgang::Vorgemerkt);
    EXPECT_EQ(Erstellen(lesen(), {7, 1234567}, false).ausgang, Ausgang::Ersetzt);
    const auto z = ausgabe();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].dnName, QStringLiteral("##"));
    EXPECT_EQ(z[0].satzart, 204);
    EXPECT_EQ(z[0].gruppe, 12);
    EXPECT_EQ(z[0].krankenkasse, 7);
    EXPECT_EQ(z[0].kontonummer, QStringLiteral("1234567"));
    EXPECT_EQ(z[0].dnNummer, 0);
}

TEST_F(ALVLohnzettelTest, FehlerImStapelLaesstNichtsZurueck)
{
    orvtest::Sperrbeobachter b;
    b.merken();
    // The switch outlives the call and must be reset below, or later tests would fail as well.
    // EXPECT_THROW, unlike ASSERT_THROW, goes on after a mismatch and so reaches the reset.
    FehlerImStapelSetzen(true);
    EXPECT_THROW(Erstellen(lesen(), {7, 1234567}, false), DatenbankFehler);
    FehlerImStapelSetzen(false);
    // One lock taken and one given back show that the exception came after locking; the global
    // flag at 0 confirms the release.
    EXPECT_EQ(b.gesperrt(), 1);
    EXPECT_EQ(b.freigegeben(), 1);
    EXPECT_EQ(gOrdnerSperreAktiv, 0);
    EXPECT_TRUE(ausgabe().empty());
}

} // namespace
