/*
 * Tests the yearly notice in three stages that build on one another. Table-driven cases check the
 * sums that BetraegeBerechnen forms from contract rows, then Satz is checked as a fixed-width
 * record with and without cancellation, and finally StapelErstellen runs on rows read from a test
 * database. The record tests compare single positions first and the whole text with a stored file
 * afterwards, so a shifted field shows up by its place.
 */
#include "Golden.h"
#include "Jahrestestdaten.h"

#include "yearend/Jahreslohnzettel.h"
#include "yearend/Jahresmerkmale.h"
#include "yearend/Mitteilungen109.h"

#include <gtest/gtest.h>

using namespace Mitteilungen109;

namespace {

// The rows go in, the three numbers are the sums expected from them. The name also becomes part of
// the test name, so it must be unique and consist of letters, digits or underscores.
struct BetragFall {
    const char* name;
    std::vector<Vertragszeile> zeilen;
    double entgelt, svAnteil, vorsorge;
};
// Without this overload in the struct's own namespace, gtest would print a failing case as raw
// bytes.
void PrintTo(const BetragFall& f, std::ostream* os) { *os << f.name; }
class Betraege109 : public ::testing::TestWithParam<BetragFall> {};

// Sets nothing but the pay-type text, so the fee expected in that case has to come out of the
// text.
Vertragszeile lohnart(const char* lohnarten)
{
    Vertragszeile z;
    z.Lohnarten = QString::fromUtf8(lohnarten);
    return z;
}

// The last argument goes to LohnartenSteuerpflichtig, which adds to the fee without any pay type
// being split.
Vertragszeile mit(double gehalt, double svLfd, double ecard, double svsz, double mv, double zusatz = 0)
{
    Vertragszeile z;
    z.Gehalt = gehalt;
    z.SVLfd = svLfd;
    z.Ecard = ecard;
    z.SVSZ = svsz;
    z.Mitarbeitervorsorgebeitrag = mv;
    z.LohnartenSteuerpflichtig = zusatz;
    z.Lohnarten = QStringLiteral("X");
    return z;
}

} // namespace

TEST_P(Betraege109, Berechnung)
{
    const auto& f = GetParam();
    const Betraege b = BetraegeBerechnen(f.zeilen);
    // The tolerance absorbs binary rounding of doubles but is far below a cent.
    EXPECT_NEAR(b.entgelt, f.entgelt, 1e-9);
    EXPECT_NEAR(b.svAnteil, f.svAnteil, 1e-9);
    EXPECT_NEAR(b.vorsorgebeitrag, f.vorsorge, 1e-9);
}

// In NurSVSZZaehltNicht the first row has neither SVLfd nor Ecard, so its 50 drops out and 100 +
// 20 = 120 remains, while both salaries still add up to 2000. In EcardAlleinZaehlt an Ecard of 10
// is enough to let the SVSZ of 5 count, giving 15.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Betraege109,
    ::testing::Values(
        // no salary: pay type 100, 150 x 20000 hundredths = 1.50 x 200.00 = 300.00; the part behind
        // the last "#" counts not
        BetragFall{"Lohnart100", {lohnart("100*150*20000#200*100*100#100*999*999")}, 300.00, 0, 0},
        // "X": only the three always-added columns
        BetragFall{"LohnartenX", {mit(0, 0, 0, 0, 0, 45.5)}, 45.50, 0, 0},
        // provision base 1000.00 -> 15.30, also in the fee
        BetragFall{"Vorsorgebeitrag", {mit(1000, 180, 0, 0, 1000)}, 1015.30, 180, 15.30},
        // an SVSZ-only month is not counted
        BetragFall{"NurSVSZZaehltNicht", {mit(1000, 0, 0, 50, 0), mit(1000, 100, 0, 20, 0)}, 2000, 120, 0},
        BetragFall{"EcardAlleinZaehlt", {mit(500, 0, 10, 5, 0)}, 500, 15, 0}),
    [](const ::testing::TestParamInfo<BetragFall>& i) { return std::string(i.param.name); });

namespace {
// Both stored files depend on these values; changing one means renewing the files.
Satzangaben angaben()
{
    Satzangaben a;
    a.jahr = 2010;
    a.dnNummer = 7;
    a.versicherungsnummer = QStringLiteral("1234150385");
    a.zunameVorname = QStringLiteral("Frei Franz");
    a.strasse = QStringLiteral("Gasse 2");
    a.plz = QStringLiteral("80331");
    a.ort = QStringLiteral("München");
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.telefon = QStringLiteral("01 555 12");
    a.fax = QStringLiteral("01 555 13");
    return a;
}
} // namespace

TEST(Mitteilung109Satz, GewoehnlichUndStorno)
{
    Betraege b;
    b.entgelt = 1015.30;
    b.svAnteil = 180;
    b.vorsorgebeitrag = 15.30;
    const QString s = Satz(angaben(), b);
    // Stops the test here if the record is short, because at() below must not reach past the end.
    ASSERT_EQ(s.size(), 980);
    EXPECT_EQ(s.at(216), u'A');  // whatever the address
    EXPECT_EQ(s.mid(261, 11), QStringLiteral("+0000101530"));
    EXPECT_EQ(s.mid(367, 22), QStringLiteral("+0000018000+0000001530"));
    EXPECT_TRUE(orvtest::WieErwartet(s.toUtf8(), QStringLiteral("Mitteilung_W.txt")));

    // The same amounts go in again, yet the cancelled record must show a blank sign and zeros in
    // their place.
    Satzangaben st = angaben();
    st.storno = true;
    const QString storno = Satz(st, b);
    EXPECT_EQ(storno.mid(261, 11), QStringLiteral(" 0000000000"));
    EXPECT_EQ(storno.mid(367, 22), QStringLiteral(" 0000000000 0000000000"));
    EXPECT_EQ(storno.at(339), u'K');
    EXPECT_TRUE(orvtest::WieErwartet(storno.toUtf8(), QStringLiteral("Mitteilung_W_Storno.txt")));
}

class MitteilungenAusDerDatenbank : public orvtest::Jahrestest {};

TEST_F(MitteilungenAusDerDatenbank, NurFreieDienstvertraegeMitEntgelt)
{
    ordnerAnlegen(2010);
    anlegen({{1, QStringLiteral("Frei"), QStringLiteral("Franz"), orvtest::Periode(1, QDate(2005, 1, 1)), {}, 12},
             {2, QStringLiteral("Null"), QStringLiteral("Nora"), orvtest::Periode(1, QDate(2005, 1, 1)), {}, 12}});
    firma(1, 7, 1234567);
    monate(1, 2, {{QString::fromUtf8("Beschäftigungsart"), 12}, {QStringLiteral("Gehalt"), 800.0}, {QStringLiteral("SVLfd"), 100.0}});
    // Person 2 has the same contract type but no amounts, so the fee is zero.
    zeile({{QStringLiteral("DNNummer"), 2}, {QString::fromUtf8("Beschäftigungsart"), 12}, {QStringLiteral("Lohnarten"), QStringLiteral("X")}});
    Datenbank db(gVerbindungOrdnerDB);
    Jahresmerkmale::Stand s = Jahresmerkmale::Laden(db, 2010);
    Jahresmerkmale::Pruefen(db, s);
    EXPECT_TRUE(s.freieDienstvertraege);
    Jahreslohnzettel::Auftrag a;
    a.finanzamt = 7;
    a.steuernummer = 1234567;
    a.firmenzeile = 1;
    a.dienstnehmer = {1, 2};
    const QString stapel = Mitteilungen109::StapelErstellen(db, s, a);
    ASSERT_EQ(stapel.size(), 980 * 2);  // the person without fee gets no notice
    // The notice is the second record and starts at 980; 262 skips the sign at 261. Two months of
    // 800.00 make 1600.00, written in cents.
    EXPECT_EQ(stapel.mid(980 + 262, 10), QStringLiteral("0000160000"));
}
