/*
 * Checks the yearly mark string and the list columns of each employee in two ways. The loading
 * tests write employees and account rows into a folder database, read them with Laden and, in one
 * case, pass the same Stand on to Pruefen. The other tests build a Stand in memory and hand
 * account rows straight to Auswerten, which changes it in place. Those tests share global tables
 * with the code under test, so they set gMaxDNNummer and gDNAustritt before the call.
 */
#include "Jahrestestdaten.h"

#include "yearend/Jahresmerkmale.h"

#include <gtest/gtest.h>

using Jahresmerkmale::Kontozeile;
using Jahresmerkmale::Stand;

namespace {

class JahresmerkmaleLaden : public orvtest::Jahrestest {};

// The pointer leads into s.liste, so it holds only while that list is unchanged. nullptr means not
// listed, which the check for the leaver relies on.
const Jahresmerkmale::Dienstnehmer* finden(const Stand& s, int dn)
{
    for (const auto& d : s.liste)
        if (d.nummer == dn)
            return &d;
    return nullptr;
}

} // namespace

// Who is listed, with which months, and in which order.
TEST_F(JahresmerkmaleLaden, ListeUndMonate)
{
    ordnerAnlegen(2010);
    anlegen({
        {1, QStringLiteral("Ganzjahr"), QStringLiteral("Anna"), orvtest::Periode(1, QDate(2005, 1, 1))},
        {2, QStringLiteral("April"), QStringLiteral("Bert"), orvtest::Periode(1, QDate(2010, 4, 12))},
        {3, QStringLiteral("Weg"), QStringLiteral("Carl"), orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 6, 30)), {}, 1,
         QDate(2010, 6, 30)},
        {4, QStringLiteral("Frei"), QStringLiteral("Dora"), orvtest::Periode(1, QDate(2005, 1, 1), QDate(2010, 3, 31)), {}, 12,
         QDate(2010, 3, 31)},
        {5, QStringLiteral("Wieder"), QStringLiteral("Emil"),
         orvtest::Periode(1, QDate(2009, 3, 1), QDate(2010, 1, 31)) + orvtest::Periode(1, QDate(2010, 5, 1))},
    });
    // Gives employee 4 an account row of employment kind 12. Employee 3 also left during 2010 but
    // gets no such row.
    zeile({{QStringLiteral("DNNummer"), 4}, {QString::fromUtf8("Beschäftigungsart"), 12}});

    Datenbank db(gVerbindungOrdnerDB);
    const Stand s = Jahresmerkmale::Laden(db, 2010);
    // Five employees were created; number 3 must drop out.
    ASSERT_EQ(s.liste.size(), 4u);
    EXPECT_EQ(finden(s, 1)->monate, QStringLiteral("01 - 12"));
    EXPECT_EQ(finden(s, 1)->name, QStringLiteral("Ganzjahr Anna"));
    // entered in April: months from April expected, the start in positions 16-20
    EXPECT_EQ(finden(s, 2)->monate, QStringLiteral("04 - 12"));
    // One character per month, January first: "000" for January to March, then nine times '1' for
    // the expected months April to December.
    EXPECT_EQ(s.merkmal(2).left(12), QStringLiteral("000111111111"));
    // mid counts from 0, so mid(15, 5) reads positions 16 to 20. They hold the date as a number,
    // hence the conversion back.
    EXPECT_EQ(basSubAllg::ZahlAlsDatum(s.merkmal(2).mid(15, 5)), QDate(2010, 4, 12));
    // a leaver without free service contract is not listed
    EXPECT_EQ(finden(s, 3), nullptr);
    EXPECT_TRUE(s.merkmal(3).isEmpty());
    // only a free service contract: January to December, no open period
    EXPECT_EQ(finden(s, 4)->monate, QStringLiteral("01 - 12"));
    EXPECT_EQ(s.merkmal(4).mid(15, 5), QStringLiteral("00000"));
    // two joined periods mark the interruption
    EXPECT_TRUE(s.unterbrochenBei(5));
    // Employee 5 has a gap from February to April 2010, while employee 1 has a single period
    // without an end.
    EXPECT_FALSE(s.unterbrochenBei(1));
}

// Before 2004 an employee with the previous year's year-spanning bases only is listed last.
TEST_F(JahresmerkmaleLaden, VorjahresgrundlagenVor2004)
{
    ordnerAnlegen(2003);
    anlegen({
        {1, QStringLiteral("Vorjahr"), QStringLiteral("Vera"), orvtest::Periode(1, QDate(2001, 1, 1), QDate(2002, 11, 30)), {}, 1,
         QDate(2002, 11, 30)},
        {2, QStringLiteral("Jetzt"), QStringLiteral("Jan"), orvtest::Periode(1, QDate(2001, 1, 1))},
    });
    // The row belongs to November 2002 although the folder year is 2003. Employee 1 left that same
    // month, so no period of hers reaches into 2003.
    zeile({{QStringLiteral("DNNummer"), 1}, {QStringLiteral("Jahr"), 2002}, {QStringLiteral("Monat"), 11},
           {QString::fromUtf8("SVBemessungLfdJahresüberschreitend"), 100.0}});
    zeile({{QStringLiteral("DNNummer"), 2}, {QStringLiteral("Monat"), 1}});

    Datenbank db(gVerbindungOrdnerDB);
    Stand s = Jahresmerkmale::Laden(db, 2003);
    ASSERT_EQ(s.liste.size(), 2u);
    // The list is not sorted by number alone: 2 stands before 1 here.
    EXPECT_EQ(s.liste[0].nummer, 2);
    EXPECT_EQ(s.liste[1].nummer, 1);
    EXPECT_EQ(s.liste[1].monate, QStringLiteral("01 - 12"));
    EXPECT_TRUE(s.nurVorjahr(1));
    // Pruefen fills columns of the Stand that Laden returned, so s is not const here and bgn and
    // anmerkung are checked after this call.
    Jahresmerkmale::Pruefen(db, s);
    EXPECT_EQ(s.liste[1].bgn, QStringLiteral("Ja"));
    EXPECT_EQ(s.liste[1].anmerkung, QStringLiteral("SV jahresüberschreitend"));
}

namespace {

Jahresmerkmale::Dienstnehmer dienstnehmer(int n)
{
    Jahresmerkmale::Dienstnehmer d;
    d.nummer = n;
    return d;
}

// A stand of 2010 with employee 1 expected from April (and, optionally, more employees).
Stand standAbApril(std::initializer_list<int> weitere = {})
{
    Stand s;
    s.jahr = 2010;
    s.merkmale.assign(size_t(kDNAnzahl), QString());
    s.unterbrochen = QString(9999, u'0');
    s.svVorjahr = QString(9999, u'0');
    // 12 month characters and 20 zeros make the full 32 positions. Auswerten overwrites parts of
    // this string, so the length has to be right from the start.
    s.merkmale[1] = QStringLiteral("000111111111") + QString(20, u'0');
    s.liste.push_back(dienstnehmer(1));
    for (int n : weitere) {
        s.merkmale[size_t(n)] = QString(12, u'1') + QString(20, u'0');
        s.liste.push_back(dienstnehmer(n));
    }
    return s;
}

// The defaults describe an ordinary row, so a case names just what differs: z(1, 4, 0) is April
// without a Krankenkasse, z(1, 4, 11, 12) is April with employment kind 12.
Kontozeile z(int dn, int monat, int kasse = 11, int art = 1, int fa = 7, int32_t st = 1234567)
{
    Kontozeile k;
    k.dnNummer = dn;
    k.monat = monat;
    k.beschaeftigungNummer = 1;
    k.beschaeftigungsart = art;
    k.einstellungen = orvtest::Einstellungen();
    k.svGruppe = 1;
    k.krankenkasse = kasse;
    k.finanzamt = fa;
    k.steuernummer = st;
    return k;
}

struct PruefFall {
    // Also becomes the test name, so it must be unique and made of letters and digits. The test
    // body compares it to choose the leaving date, so renaming a leaver case means changing both
    // places.
    const char* name;
    std::vector<Kontozeile> zeilen;
    QString monate;  // positions 1-12 of employee 1 after the check
    QString bgn, lohnzettel, mitteilungen, anmerkung;
};
// GoogleTest finds this by the argument's namespace and prints the case name instead of raw bytes.
void PrintTo(const PruefFall& f, std::ostream* os) { *os << f.name; }

class Pruefung : public orvtest::OrvTest, public ::testing::WithParamInterface<PruefFall> {};

} // namespace

TEST_P(Pruefung, Spalten)
{
    const PruefFall& f = GetParam();
    gMaxDNNummer = 9899;
    // Indexed by employee number. Assigning the whole table removes values an earlier test may
    // have left.
    gDNAustritt.assign(size_t(kDNAnzahl), 0);
    // name is a const char*, so std::string is needed to compare the text and not the addresses.
    gDNAustritt[1] = f.name == std::string("FreierAustretenderOhneKasse") || f.name == std::string("FreierAustretenderSpaeterMitKasse")
                         ? basSubAllg::DatumAlsZahl(QDate(2010, 9, 30))
                         : 0;
    Stand s = standAbApril();
    Jahresmerkmale::Auswerten(s, f.zeilen);
    EXPECT_EQ(s.merkmal(1).left(12), f.monate);
    EXPECT_EQ(s.liste[0].bgn, f.bgn);
    EXPECT_EQ(s.liste[0].lohnzettel, f.lohnzettel);
    EXPECT_EQ(s.liste[0].mitteilungen, f.mitteilungen);
    EXPECT_EQ(s.liste[0].anmerkung, f.anmerkung);
}

// Months still at '1' after all rows make up the remark: December alone gives "1 Monat", October
// to December give "3 Monate", none gives an empty text. Row order matters too: in the last case
// April has kind 12, but the May row of kind 1 turns bgn and lohnzettel to "Ja".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefung,
    ::testing::Values(
        // April to December settled: nothing missing
        PruefFall{"AlleErwartetenAbgerechnet",
                  {z(1, 4), z(1, 5), z(1, 6), z(1, 7), z(1, 8), z(1, 9), z(1, 10), z(1, 11), z(1, 12)},
                  QStringLiteral("000222222222"), QStringLiteral("Ja"), QStringLiteral("Ja"), QStringLiteral("Nein"), {}},
        // January not expected -> 3; a second row of the same month -> 2; April expected -> 2
        PruefFall{"UnerwarteterMonatUndZweiteZeile",
                  {z(1, 1), z(1, 2), z(1, 2), z(1, 4), z(1, 5), z(1, 6), z(1, 7), z(1, 8), z(1, 9), z(1, 10), z(1, 11)},
                  QStringLiteral("320222222221"), QStringLiteral("Ja"), QStringLiteral("Ja"), QStringLiteral("Nein"),
                  QStringLiteral("1 Monat nicht abger.")},
        PruefFall{"DreiMonateOffen",
                  {z(1, 4), z(1, 5), z(1, 6), z(1, 7), z(1, 8), z(1, 9)},
                  QStringLiteral("000222222111"), QStringLiteral("Ja"), QStringLiteral("Ja"), QStringLiteral("Nein"),
                  QStringLiteral("3 Monate nicht abger.")},
        PruefFall{"OhneKasseKeinBGN",
                  {z(1, 4, 0), z(1, 5, 0), z(1, 6, 0), z(1, 7, 0), z(1, 8, 0), z(1, 9, 0), z(1, 10, 0), z(1, 11, 0), z(1, 12, 0)},
                  QStringLiteral("000222222222"), QStringLiteral("Nein"), QStringLiteral("Ja"), QStringLiteral("Nein"), {}},
        // a free contract of a leaver clears the BGN mark and never gets a months remark
        PruefFall{"FreierAustretenderOhneKasse",
                  {z(1, 4, 11, 12), z(1, 5, 11, 12)},
                  QStringLiteral("000221111111"), QStringLiteral("Nein"), QStringLiteral("Nein"), QStringLiteral("Ja"), {}},
        PruefFall{"FreierAustretenderSpaeterMitKasse",
                  {z(1, 4, 11, 12), z(1, 5, 11, 1)},
                  QStringLiteral("000221111111"), QStringLiteral("Ja"), QStringLiteral("Ja"), QStringLiteral("Ja"), {}}),
    [](const ::testing::TestParamInfo<PruefFall>& i) { return std::string(i.param.name); });

// The wage-slip mark needs character 32 above 0 and character 33 at 0.
TEST(JahresmerkmalePruefung, LohnzettelNurOhneFestenSatz)
{
    gMaxDNNummer = 9899;
    gDNAustritt.assign(size_t(kDNAnzahl), 0);
    Stand s = standAbApril();
    Kontozeile k = z(1, 4);
    // The sole change from the default row, which yields "Ja" in the table above.
    k.einstellungen = orvtest::Einstellungen('1');
    Jahresmerkmale::Auswerten(s, {k});
    EXPECT_EQ(s.liste[0].lohnzettel, QStringLiteral("Nein"));
}

// The last row decides SV group, sole-earner mark, tax office and tax number; a tax office 0 adds
// no pair; every pair is listed, also beyond twenty.
TEST(JahresmerkmalePruefung, FinanzamtspaareOhneGrenze)
{
    gMaxDNNummer = 9899;
    gDNAustritt.assign(size_t(kDNAnzahl), 0);
    // These three tables are parallel: one index holds tax office, tax number and year. Clearing
    // them keeps old entries from matching a pair.
    gFinanzamtnummer.fill(0);
    gSteuernummer.fill(0);
    gLohnzettelAbgegeben.fill(0);
    std::vector<int> weitere;
    for (int n = 2; n <= 23; ++n)
        weitere.push_back(n);
    // standAbApril takes an initializer_list, which cannot be built from a vector, so the loop
    // below adds employees 2 to 23 itself.
    Stand s = standAbApril();
    for (int n : weitere) {
        s.merkmale[size_t(n)] = QString(12, u'1') + QString(20, u'0');
        s.liste.push_back(dienstnehmer(n));
    }
    std::vector<Kontozeile> zeilen;
    Kontozeile erste = z(1, 4, 11, 1, 3, 111);
    Kontozeile letzte = z(1, 5, 11, 1, 5, 222);
    letzte.svGruppe = 30;
    letzte.einstellungen[30] = u'2';
    zeilen = {erste, letzte};
    zeilen.push_back(z(2, 1, 11, 1, 0, 999));  // tax office 0: no pair
    for (int n = 3; n <= 23; ++n)
        zeilen.push_back(z(n, 1, 11, 1, 9, 1000 + n));  // 21 more pairs
    // Slot 4 matches the pair of the last row of employee 1, office 5 with number 222, and carries
    // the year of the Stand. That makes this pair count as erstellt.
    gFinanzamtnummer[4] = 5;
    gSteuernummer[4] = 222;
    gLohnzettelAbgegeben[4] = 2010;
    Jahresmerkmale::Auswerten(s, zeilen);
    // Positions 21 to 32 split into "30" (SV group), "2" (from einstellungen[30]), "05" (tax
    // office) and "0000222" (tax number). Nothing of the first row, 3 and 111, remains.
    EXPECT_EQ(s.merkmal(1).mid(20, 12), QStringLiteral("302050000222"));
    // One pair from employee 1 and 21 from employees 3 to 23. The last is employee 23 with 1000 +
    // 23 = 1023.
    ASSERT_EQ(s.paare.size(), 22u);
    EXPECT_EQ(s.paare[0].finanzamt, 5);
    EXPECT_EQ(s.paare[0].steuernummer, 222);
    EXPECT_TRUE(s.paare[0].erstellt);
    // Comparing with a filled optional also fails when no value was set.
    EXPECT_EQ(s.korrekturFreigabe, std::optional<bool>(true));
    EXPECT_EQ(s.paare[21].steuernummer, 1023);
    EXPECT_FALSE(s.paare[21].erstellt);
    // Employee 2 has tax office 0 and adds no pair, yet the row still supplies the employment
    // number.
    EXPECT_EQ(s.liste[1].beschaeftigungNummer, QStringLiteral("1"));
}
