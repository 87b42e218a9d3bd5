// The pay-type catalogue: group names and legend, the flags a group sets, the enabling of the save,
// the list rows, and the save and delete of one pay type on a fresh folder database (one row
// written, the arrays after the commit, a failed write that changes nothing).
#include "OrvTest.h"
#include "Sperrbeobachter.h"
#include "Testdatenbanken.h"
#include "Lohnartenzeilen.h"
#include "Testnamen.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/Lohnartenkatalog.h"
#include "masterdata/basLohnarten.h"

#include <gtest/gtest.h>

using namespace Lohnartenkatalog;

namespace {

// The second argument is the year's limit. Of the four names only that of group 2 shows it, as an
// amount with two decimals: 360 becomes 360,00. The numbers 0, 7 and -1 lie outside 1 to 4 and
// give an empty name.
TEST(Lohnartenkatalog, GruppennamenUndLegendeNennenDenFreibetragDesJahres)
{
    EXPECT_EQ(Gruppenname(1, 360), "lohnsteuerpfl. Lohnart");
    EXPECT_EQ(Gruppenname(2, 360), "Lohnart lohnst.frei bis 360,00");
    EXPECT_EQ(Gruppenname(3, 360), "§26/§3Abs.1Z16b(z.B. Diäten)");
    EXPECT_EQ(Gruppenname(4, 360), "Lohnart für DB, DZ, KSt.");
    EXPECT_EQ(Gruppenname(0, 360), "");
    EXPECT_EQ(Gruppenname(7, 360), "");   // a stored group from elsewhere
    EXPECT_EQ(Gruppenname(-1, 360), "");
    // 2010: 360 Euro; 2001: 4940 Schilling.
    EXPECT_EQ(Gruppenlegende(360), "Gruppen: 1= lohnst.pfl. Lohnart, 2= lohnst.frei bis 360,00, 3= § 26/§3 Abs.1 Z16b "
                                   "(Diäten, KM-Gelder), 4= Sonstige (f. DB/DZ/KSt.)");
    // A four-digit amount also needs the thousands point, so 4940 has to come out as 4.940,00.
    EXPECT_EQ(Gruppenlegende(4940), "Gruppen: 1= lohnst.pfl. Lohnart, 2= lohnst.frei bis 4.940,00, 3= § 26/§3 Abs.1 Z16b "
                                    "(Diäten, KM-Gelder), 4= Sonstige (f. DB/DZ/KSt.)");
}

// Expected result for one group text: whether there is a rule at all, then the value and the
// enabled state of the six boxes. The two arrays are independent, since a box can be set and
// locked at once.
struct GruppenFall {
    const char* name;
    const char* text;
    bool regel;                       // false: the boxes stay as they are
    std::array<bool, 6> gesetzt, aktiviert;
};
// GoogleTest finds this function through the namespace of the argument and prints the case name
// with a failure instead of the raw bytes of the struct.
void PrintTo(const GruppenFall& f, std::ostream* os) { *os << f.name; }

class Gruppenregel : public ::testing::TestWithParam<GruppenFall> {};

// The presence of a rule is asserted first because reading through an empty optional is undefined;
// a failed ASSERT ends the test before the arrays are touched. Cases without a rule have nothing
// further to compare.
TEST_P(Gruppenregel, SetztDieSechsKennzeichen)
{
    const GruppenFall& f = GetParam();
    const auto v = GruppenVorgabe(QString::fromUtf8(f.text));
    ASSERT_EQ(v.has_value(), f.regel);
    if (!f.regel)
        return;
    EXPECT_EQ(v->gesetzt, f.gesetzt);
    EXPECT_EQ(v->aktiviert, f.aktiviert);
}

// Groups 1 and 2 differ in the first flag alone: 1 sets it, 2 clears it, and both lock its box.
// Group 3 clears and locks all six. The case names become part of the test names, so they must be
// unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Gruppenregel,
    ::testing::Values(
        GruppenFall{"Gruppe1", "1", true, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
        GruppenFall{"Gruppe2", "2", true, {0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1}},
        GruppenFall{"Gruppe3", "3", true, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        GruppenFall{"Gruppe4", "4", true, {0, 0, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0}},
        GruppenFall{"Null", "0", false, {}, {}}, GruppenFall{"Leer", "", false, {}, {}}),
    [](const ::testing::TestParamInfo<GruppenFall>& i) { return std::string(i.param.name); });

// FlagsAktiviert returns just the enabled states, for groups 1 to 4 the same as GruppenVorgabe.
// Group 0 differs: here it is treated like 1 and 2, whereas GruppenVorgabe has no rule for it.
TEST(Lohnartenkatalog, BeimLadenBleibenDieKennzeichenUndNurDieFreigabeFolgtDerGruppe)
{
    EXPECT_EQ(FlagsAktiviert(1), (std::array<bool, 6>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(FlagsAktiviert(2), (std::array<bool, 6>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(FlagsAktiviert(3), (std::array<bool, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FlagsAktiviert(4), (std::array<bool, 6>{0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(FlagsAktiviert(0), (std::array<bool, 6>{0, 1, 1, 1, 1, 1}));
}

struct FreigabeFall {
    const char* name;
    const char* nummer;
    const char* gruppe;
    const char* bezeichnung;
    bool frei;
};
void PrintTo(const FreigabeFall& f, std::ostream* os) { *os << f.name; }

class Speicherfreigabe : public ::testing::TestWithParam<FreigabeFall> {};

// The designation needs three characters, not bytes: "Prä" passes and "Pr" fails. Each refused
// case breaks one condition alone, so a failure points to the condition that was lost.
TEST_P(Speicherfreigabe, NurMitNummerGruppeUndBezeichnung)
{
    const FreigabeFall& f = GetParam();
    EXPECT_EQ(SpeichernFreigegeben(QString::fromUtf8(f.nummer), QString::fromUtf8(f.gruppe), QString::fromUtf8(f.bezeichnung)),
              f.frei);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Speicherfreigabe,
                         ::testing::Values(FreigabeFall{"Vollstaendig", "7", "1", "Prä", true},
                                           FreigabeFall{"ZweiZeichen", "7", "1", "Pr", false},
                                           FreigabeFall{"GruppeNull", "7", "0", "Prämie", false},
                                           FreigabeFall{"GruppeLeer", "7", "", "Prämie", false},
                                           FreigabeFall{"KeineNummer", "", "2", "Prämie", false},
                                           FreigabeFall{"Gruppe4", "59", "4", "Prämie", true}),
                         [](const ::testing::TestParamInfo<FreigabeFall>& i) { return std::string(i.param.name); });

// ---- On a folder database

class LohnartSpeichernTest : public orvtest::OrvTest {
protected:
    orvtest::Sperrbeobachter p;

    // LohnartenLaden comes last because it reads the database just created. The arrays are global
    // and outlive the fixture; without the load they could still hold the pay types of an earlier
    // test.
    void SetUp() override
    {
        OrvTest::SetUp();
        basDatenbanken::DatenbankenFuerTestAnlegen(arbeitsverzeichnis(), 1, 2010);
        p.merken();
        Datenbank db(gVerbindungOrdnerDB);
        basLohnarten::LohnartenLaden(db);
    }

    // Changes the table behind the back of the global arrays, which keep their old content until a
    // load or a save.
    static void ausfuehren(const QString& sql)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(sql);
    }
    // The six letters stand in the order income tax, insurance, DB, DZ, municipal tax, special
    // payment, and follow the pattern of group 4: 0, 0, 1, 1, 1, 0.
    static Lohnartwerte praemie()
    {
        return {QStringLiteral("Prämie"), 4, QStringLiteral("Std"),
                {QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("J"), QStringLiteral("J"),
                 QStringLiteral("N")}};
    }
};

TEST_F(LohnartSpeichernTest, SpeichernSchreibtDieZeileUndDannDenPlatzImSpeicher)
{
    // The neighbouring row is compared before and after, so that a write reaching more than row 7
    // would show up.
    const QStringList vorher8 = orvtest::GespeicherteLohnart(8);
    ASSERT_TRUE(LohnartSpeichern(7, praemie(), false));
    EXPECT_EQ(orvtest::GespeicherteLohnart(7), (QStringList{"Prämie", "4", "N", "N", "J", "J", "J", "N", "Std", ""}));
    EXPECT_EQ(orvtest::GespeicherteLohnart(8), vorher8);
    EXPECT_EQ(gLohnartBezeichnung[7], "Prämie");
    EXPECT_EQ(gLohnartGruppe[7], 4);
    EXPECT_EQ(gLohnartSV[7], "N");
    EXPECT_EQ(gLohnartDZ[7], "J");
    EXPECT_EQ(gLohnartEinheit[7], "Std");
    // Twelve texts: the two-digit number, designation, group, group name, the six flags, unit and
    // following pay types.
    EXPECT_EQ(Listenzeile(7, 360),
              (QStringList{"07", "Prämie", "4", "Lohnart für DB, DZ, KSt.", "N", "N", "J", "J", "J", "N", "Std", ""}));
    EXPECT_EQ(p.gesperrt(), 1);
    EXPECT_EQ(p.freigegeben(), 1);
    EXPECT_EQ(p.firmendatenGemeldet(), 1);  // other stations reload the pay types
}

TEST_F(LohnartSpeichernTest, LoeschenLeertDieZeileUndBehaeltDieFolgelohnart)
{
    // Written straight to the table after the arrays were loaded, so the memory does not know it
    // yet. That the array holds it after the next save shows that the save takes this column over
    // from the row.
    ausfuehren(QStringLiteral("UPDATE \"Lohnarten\" SET \"Folgelohnarten\" = '60#W#+#3#0#' WHERE \"LohnartID\" = 7"));
    ASSERT_TRUE(LohnartSpeichern(7, praemie(), false));
    EXPECT_EQ(gLohnartFolgelohnarten[7], "60#W#+#3#0#");
    ASSERT_TRUE(LohnartSpeichern(7, praemie(), true));
    // Deleting keeps the row under its number: the texts become empty and the group 0, and the
    // values passed along are not stored. The list shows that 0 as an empty text.
    EXPECT_EQ(orvtest::GespeicherteLohnart(7), (QStringList{"", "0", "", "", "", "", "", "", "", "60#W#+#3#0#"}));
    EXPECT_EQ(gLohnartBezeichnung[7], "");
    EXPECT_EQ(gLohnartGruppe[7], 0);
    EXPECT_EQ(gLohnartFolgelohnarten[7], "60#W#+#3#0#");
    EXPECT_EQ(Listenzeile(7, 360), (QStringList{"07", "", "", "", "", "", "", "", "", "", "", ""}));
    // After the folder is opened again the slot stays empty: only rows with a designation load.
    Datenbank db(gVerbindungOrdnerDB);
    basLohnarten::LohnartenLaden(db);
    EXPECT_EQ(gLohnartBezeichnung[7], "");
    EXPECT_EQ(gLohnartFolgelohnarten[7], "");
    // Defining the number again brings the definition back.
    ASSERT_TRUE(LohnartSpeichern(7, praemie(), false));
    // The array was empty just before, so this value can only have come from the stored row.
    EXPECT_EQ(gLohnartFolgelohnarten[7], "60#W#+#3#0#");
}

TEST_F(LohnartSpeichernTest, EineFehlendeZeileWirdAngelegt)
{
    // With the row gone an UPDATE would match nothing and still raise no error, so the save has to
    // insert the row itself.
    ausfuehren(QStringLiteral("DELETE FROM \"Lohnarten\" WHERE \"LohnartID\" = 12"));
    ASSERT_TRUE(LohnartSpeichern(12, praemie(), false));
    EXPECT_EQ(orvtest::GespeicherteLohnart(12), (QStringList{"Prämie", "4", "N", "N", "J", "J", "J", "N", "Std", ""}));
}

TEST_F(LohnartSpeichernTest, EinFehlgeschlagenesSchreibenAendertNichts)
{
    // The trigger lets reads through and aborts each update of a row, so the failure comes in the
    // middle of the save, after the lock was taken.
    ausfuehren(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON \"Lohnarten\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    const QStringList vorher = orvtest::GespeicherteLohnart(7);
    EXPECT_THROW(LohnartSpeichern(7, praemie(), false), DatenbankFehler);
    EXPECT_EQ(orvtest::GespeicherteLohnart(7), vorher);
    // The array still has its loaded, empty value: memory may change only once the row is written.
    EXPECT_EQ(gLohnartBezeichnung[7], "");
    EXPECT_EQ(p.freigegeben(), 1);  // the lock is given back
    EXPECT_EQ(p.firmendatenGemeldet(), 0);
}

// A refused lock ends in OrvMeldung, not in DatenbankFehler, and before the row, the array or the
// message to other stations is touched.
TEST_F(LohnartSpeichernTest, EineVerweigerteSperreSchreibtNichts)
{
    orvtest::Sperrbeobachter::verweigern(true);
    const QStringList vorher = orvtest::GespeicherteLohnart(7);
    EXPECT_THROW(LohnartSpeichern(7, praemie(), false), OrvMeldung);
    EXPECT_EQ(orvtest::GespeicherteLohnart(7), vorher);
    EXPECT_EQ(gLohnartBezeichnung[7], "");
    EXPECT_EQ(p.firmendatenGemeldet(), 0);
}

TEST_F(LohnartSpeichernTest, EinLeererKatalogZeigtNurDieNummern)
{
    for (int n = 1; n <= kEigeneLohnarten; ++n) {
        const QStringList z = Listenzeile(n, 360);
        // The size is asserted before the elements are read. After the number the other eleven
        // texts are joined and must be empty together.
        ASSERT_EQ(z.size(), 12);
        EXPECT_EQ(z[0], QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(z.mid(1).join(QString()), "") << n;
    }
}

} // namespace
