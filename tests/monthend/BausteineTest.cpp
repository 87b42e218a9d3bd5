// The small pieces of the posting voucher: the fee file, the leasing records, the payee amounts,
// the one allowance rule and the cost-centre distribution.
#include "Dateien.h"
#include "OrvTest.h"

#include "Grundlagen/basLohn.h"
#include "data/Gebuehrendatei.h"
#include "monthend/Freibetraege.h"
#include "monthend/Kostenstellenverteilung.h"
#include "monthend/Personalausleihungen.h"
#include "monthend/Zahlbetraege.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Adds nothing to its base class; the fee file test uses the base's pfad() for the file it writes
// and for the name that must not exist.
class BausteineTest : public orvtest::OrvTest {};

// ---- fee file

TEST_F(BausteineTest, GebuehrendateiLiestDenMonatssatz)
{
    const QString datei = pfad(QStringLiteral("Geb2005_1.Dat"));
    // Records follow one another without a header, so the position alone makes the month: the
    // second SatzBytes is read as month 2. The three stray bytes at the end are less than one
    // single and so cannot form a fourth record.
    ASSERT_TRUE(orvtest::DateiSchreiben(datei, Gebuehrendatei::SatzBytes({1.5f, 2.25f, 0, 0})                  // January
                                                   + Gebuehrendatei::SatzBytes({3.5f, 0, 0, 10.0f})          // February: 13.50
                                                   + Gebuehrendatei::SatzBytes({std::numeric_limits<float>::quiet_NaN(), 4.0f, 0, 0})  // March
                                                   + QByteArray("\x01\x02\x03", 3)));                   // April cut short
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei, 1), 3.75);
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei, 2), 13.5);
    // The NaN is replaced before adding. Added as it is, it would turn the sum of the whole record
    // into NaN and lose the 4.0 beside it.
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei, 3), 4.0);   // a NaN reads 0
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei, 4), 0.0);   // short record
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(datei, 12), 0.0);  // missing record
    EXPECT_DOUBLE_EQ(Gebuehrendatei::MonatssummeLesen(pfad(QStringLiteral("fehlt.Dat")), 1), 0.0);
    // Has to follow the read above: checked earlier, it would also pass for a reader that creates
    // the file while opening it.
    EXPECT_FALSE(orvtest::Besteht(pfad(QStringLiteral("fehlt.Dat"))));  // the reader creates nothing
    // Little-endian IEEE singles: 1.5 is 0x3FC00000.
    EXPECT_EQ(Gebuehrendatei::SatzBytes({1.5f, 0, 0, 0}).left(4), QByteArray("\x00\x00\xC0\x3F", 4));
}

// ---- leasing records

TEST_F(BausteineTest, PersonalausleihungenLesenUndSchreiben)
{
    // A record is month, year, account key and two amounts in cents, with "<" after every field
    // and "#" as its end.
    const QString text = QStringLiteral("2<2010<1010K1<10000<2000<#3<2010<1010K1<150000<0<#3<2010<2020K2<5000<700<#"
                                        "3<2009<1010K1<99900<0<#3<x<1010K1<100<100<#");
    const auto r = Personalausleihungen::Lesen(text);
    ASSERT_EQ(r.size(), 4u);  // the record with a non-numeric year is not matched
    EXPECT_EQ(r[1], (Personalausleihungen::Ausleihung{3, 2010, QStringLiteral("1010K1"), 150000, 0}));
    // March 2010: 1500.00 + 50.00 salaried, 7.00 workers.
    EXPECT_DOUBLE_EQ(Personalausleihungen::Monatsbemessung(text, 3, 2010, 0), 1557.0);
    // The last argument chooses the amounts: 0 adds both, 1 takes the second field, 100 the first.
    // For 100 that is 150000 + 5000 = 155000 cents, 1550.00; the February record and the one of
    // 2009 stay out.
    EXPECT_DOUBLE_EQ(Personalausleihungen::Monatsbemessung(text, 3, 2010, 1), 7.0);
    EXPECT_DOUBLE_EQ(Personalausleihungen::Monatsbemessung(text, 3, 2010, 100), 1550.0);
    EXPECT_TRUE(Personalausleihungen::Lesen(QStringLiteral("3<2010<K<150000<0<")).empty());  // no "<#"
    // An empty list is stored as a lone "#", not as an empty text.
    EXPECT_EQ(Personalausleihungen::Schreiben({}), QStringLiteral("#"));
    EXPECT_EQ(Personalausleihungen::Schreiben({r[1]}), QStringLiteral("3<2010<1010K1<150000<0<#"));
    EXPECT_EQ(Personalausleihungen::Lesen(Personalausleihungen::Schreiben(r)), r);
}

// ---- payee amounts

TEST_F(BausteineTest, ZahlbetraegeSummeSVRundetJedenBetrag)
{
    Zahlbetraege z;
    // Kinds 1 and 7 share the account and fall into one entry of GetSummeSV. Rounded after adding,
    // 20.008 would become 20.01, a cent more than the two amounts rounded singly.
    z.SetBetrag(1, 10.004, QStringLiteral("K1"));
    z.SetBetrag(7, 10.004, QStringLiteral("K1"));
    const auto s = z.GetSummeSV();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].betrag, 20.0);  // 10.00 + 10.00, not R(20.008)
}

TEST_F(BausteineTest, ZahlbetraegeKontenJeArt)
{
    Zahlbetraege z;
    // Kind and account together make the key. The first and third call meet in one entry, 5 + 1 =
    // 6, while the 7 of kind 3 stays apart; entries keep the order in which their accounts first
    // came.
    z.SetBetrag(2, 5, QStringLiteral("A"));
    z.SetBetrag(3, 7, QStringLiteral("A"));  // the same account under another kind
    z.SetBetrag(2, 1, QStringLiteral("A"));
    z.SetBetrag(2, 3, QString());            // the empty account is a key of its own
    z.SetBetrag(2, 4, QStringLiteral("B"));  // and is not taken over by the next account
    ASSERT_EQ(z.Eintraege(2).size(), 3u);
    EXPECT_EQ(z.Eintraege(2)[0].konto, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(z.Eintraege(2)[0].betrag, 6);
    EXPECT_EQ(z.Eintraege(2)[1].konto, QString());
    EXPECT_DOUBLE_EQ(z.Eintraege(2)[1].betrag, 3);
    EXPECT_DOUBLE_EQ(z.Eintraege(2)[2].betrag, 4);
    ASSERT_EQ(z.Eintraege(3).size(), 1u);
    EXPECT_DOUBLE_EQ(z.Eintraege(3)[0].betrag, 7);
}

TEST_F(BausteineTest, ZahlbetraegeOhneGrenzeDerKonten)
{
    Zahlbetraege z;
    for (int i = 0; i < 23; ++i)
        z.SetBetrag(1, 1.0, QStringLiteral("K%1").arg(i));
    EXPECT_EQ(z.Eintraege(1).size(), 23u);
    const auto s = z.GetSummeSV();
    // Stops the test before s[22] is read, which would lie outside a shorter list.
    ASSERT_EQ(s.size(), 23u);
    EXPECT_EQ(s[22].konto, QStringLiteral("K22"));
    EXPECT_DOUBLE_EQ(s[22].betrag, 1.0);
}

TEST_F(BausteineTest, ZahlbetraegeNurSteuernGebenKeineSVSumme)
{
    Zahlbetraege z;
    for (int art : {2, 3, 5, 15})
        z.SetBetrag(art, 100, QStringLiteral("X"));
    // SetBetragDZ is a way in of its own: its 100 comes back from GetSummeDZ and not from
    // GetSummeSV. The four amounts set above appear in neither sum.
    z.SetBetragDZ(4, 100, QStringLiteral("X"), 3);
    EXPECT_TRUE(z.GetSummeSV().empty());
    const auto dz = z.GetSummeDZ();
    ASSERT_EQ(dz.size(), 1u);
    EXPECT_DOUBLE_EQ(dz[0].betrag, 100);
}

// ---- the allowance rule

TEST_F(BausteineTest, FreibetragVomHoechstenBundeslandZuerst)
{
    // 500 in state 3, 800 in state 9, allowance 1095 (total 1300 not above 1460): state 9 gives 800,
    // state 3 the remaining 295 and keeps 205.
    Freibetraege::Laenderbasen b{};
    b[3] = 500;
    b[9] = 800;
    // The result has the indices of the input, payee first and then state. Taken in index order
    // instead, state 3 would fall to 0 and state 9 would keep 800 - 595 = 205, so the two checks
    // also fix the order.
    const auto r = Freibetraege::Abziehen({b}, 1300, 1460, 1095, false, 1);
    EXPECT_DOUBLE_EQ(r[0][9], 0);
    EXPECT_DOUBLE_EQ(r[0][3], 205);
}

TEST_F(BausteineTest, FreibetragReihumUeberDieEmpfaenger)
{
    Freibetraege::Laenderbasen a{}, b{}, c{};
    a[0] = 600;
    b[0] = 300;
    c[0] = 400;  // total 1300: 600 + 300 + 195 of the allowance, 205 left to c
    // Between payees the order of the list decides, not the size of the base. By size, c with 400
    // would come before b, and the 205 would stay with b.
    const auto r = Freibetraege::Abziehen({a, b, c}, 1300, 1460, 1095, false, 0);
    EXPECT_DOUBLE_EQ(r[0][0], 0);
    EXPECT_DOUBLE_EQ(r[1][0], 0);
    EXPECT_DOUBLE_EQ(r[2][0], 205);
    // Above the limit, or forbidden: nothing comes off.
    EXPECT_DOUBLE_EQ(Freibetraege::Abziehen({a}, 1460.01, 1460, 1095, false, 0)[0][0], 600);
    // 600 lies below both the limit and the allowance, so without the ban the base would drop to
    // 0; the flag alone keeps it.
    EXPECT_DOUBLE_EQ(Freibetraege::Abziehen({a}, 600, 1460, 1095, true, 0)[0][0], 600);
}

TEST_F(BausteineTest, FreibetragVerbotDurchIrgendeinenBetrieb)
{
    std::array<QString, 22> e;
    EXPECT_FALSE(Freibetraege::FreibetraegeVerboten(e));
    e[15] = QStringLiteral("0000001");
    EXPECT_TRUE(Freibetraege::FreibetraegeVerboten(e));
    // Row 15 must be emptied first, or it would still give true and hide how rows 0 and 21 are
    // treated.
    e[15].clear();
    e[0] = QStringLiteral("0000001");  // row 0 is no firm
    e[21] = QStringLiteral("0000001"); // nor is the whole enterprise
    EXPECT_FALSE(Freibetraege::FreibetraegeVerboten(e));
}

// ---- cost centres

TEST_F(BausteineTest, KostenstellenAufteilungUndGewaehlteKostenstelle)
{
    Kostenstellenverteilung v;
    // After six "+" come pairs of cost centre and share, the share in hundredths of a percent:
    // 5000 is 50 %. The split holds for the following calls until the next ZeileSetzen.
    v.ZeileSetzen(QStringLiteral("++++++12+5000+15+5000+#"));  // 50/50
    EXPECT_DOUBLE_EQ(v.LohnartVerteilen(100.01, 101), 100.01);
    v.ZeileSetzen(QStringLiteral("++++++15+10000+#"));          // 100 %
    v.LohnartVerteilen(40, 101);
    v.ZeileSetzen(QStringLiteral("#"));                         // unsplit
    // Without a split the amount reaches no cost centre: the 999 changes neither share below and
    // adds no key.
    v.LohnartVerteilen(999, 101);
    // The table is keyed by pay type, then by cost centre, and gathers over the rows set so far:
    // centre 15 holds 50.005 + 40 = 90.005.
    const auto& t = v.Lohnarten().at(101);
    EXPECT_DOUBLE_EQ(t.at(12), 50.005);  // shares stay unrounded
    EXPECT_DOUBLE_EQ(t.at(15), 90.005);
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(v.Kostenstellen(), (std::vector<int>{12, 15}));

    // With a chosen cost centre LohnartVerteilen returns that centre's share instead of the whole
    // amount: rounded when the row is split, unchanged at 100 %, and 0 when the row belongs to
    // another centre.
    Kostenstellenverteilung eine(15);
    eine.ZeileSetzen(QStringLiteral("++++++12+5000+15+5000+#"));
    EXPECT_DOUBLE_EQ(eine.LohnartVerteilen(100.01, 101), basLohn::Runden(50.005));
    eine.ZeileSetzen(QStringLiteral("++++++15+10000+#"));
    EXPECT_DOUBLE_EQ(eine.LohnartVerteilen(33.333, 101), 33.333);  // the whole amount at 100 %
    eine.ZeileSetzen(QStringLiteral("++++++12+10000+#"));
    EXPECT_DOUBLE_EQ(eine.LohnartVerteilen(20, 101), 0);
}

TEST_F(BausteineTest, KostenstellenOhneSteuersatzAufDenFuenfKonten)
{
    // Account 4000 at 20 %: 120.00 of pay type 5 on the mask line of account 4000 is split as 100.00.
    std::array<Kostenstellenverteilung::Steuerkonto, 5> k{};
    k[1] = {QStringLiteral("4000"), 20};
    std::vector<Buchungsmaske::Maskenzeile> maske = {
        {1, QStringLiteral("Erlöse"), QStringLiteral("4000"), QStringLiteral("H"), QStringLiteral("5,208")},
        {2, QStringLiteral("Löhne"), QStringLiteral("6000"), QStringLiteral("S"), QStringLiteral("101,6")},
    };
    // The 0 chooses no single cost centre, so the calls return the full amount. The rate is found
    // through the mask: number 5 stands in the list of the line with account 4000, and that
    // account carries 20 %, so 120 / 1.2 = 100 is split.
    Kostenstellenverteilung v(0, k, maske);
    v.ZeileSetzen(QStringLiteral("++++++7+10000+#"));
    EXPECT_DOUBLE_EQ(v.LohnartVerteilen(120, 5), 120);  // the voucher keeps the whole amount
    v.LohnartVerteilen(120, 208);
    v.LohnartVerteilen(120, 6);    // its line's account is not one of the five
    v.LohnartVerteilen(120, 101);  // only 1 to 59 and 208 are reduced
    // The division by 1.2, which has no exact binary form, calls for a tolerance here; the two
    // amounts below pass through unreduced.
    EXPECT_NEAR(v.Lohnarten().at(5).at(7), 100.0, 1e-9);
    EXPECT_NEAR(v.Lohnarten().at(208).at(7), 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(v.Lohnarten().at(6).at(7), 120);
    EXPECT_DOUBLE_EQ(v.Lohnarten().at(101).at(7), 120);
}

struct VorzeichenFall {
    const char* name;
    const char* konto;
    bool haben;
    double erwartet;
};
// GoogleTest finds this overload through the namespace of the type. Without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const VorzeichenFall& f, std::ostream* os) { *os << f.name; }

class KostenstellenVorzeichenTest : public ::testing::TestWithParam<VorzeichenFall> {};

TEST_P(KostenstellenVorzeichenTest, NachKontenklasseUndSeite)
{
    const auto& f = GetParam();
    // Classes 5, 6 and 7 count a debit as plus and a credit as minus. Classes 4 and 8 turn this
    // round, and an empty account on the debit side behaves like them: 10.0 becomes -10.
    EXPECT_DOUBLE_EQ(Kostenstellenverteilung::KostenstellenVorzeichen(QString::fromLatin1(f.konto), f.haben, 10.0), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Kontenklassen, KostenstellenVorzeichenTest,
    ::testing::Values(VorzeichenFall{"Klasse4Soll", "4000", false, -10}, VorzeichenFall{"Klasse4Haben", "4000", true, 10},
                      VorzeichenFall{"Klasse5Soll", "5000", false, 10}, VorzeichenFall{"Klasse5Haben", "5000", true, -10},
                      VorzeichenFall{"Klasse6Soll", "6000", false, 10}, VorzeichenFall{"Klasse6Haben", "6000", true, -10},
                      VorzeichenFall{"Klasse7Soll", "7000", false, 10}, VorzeichenFall{"Klasse7Haben", "7000", true, -10},
                      VorzeichenFall{"Klasse8Soll", "8000", false, -10}, VorzeichenFall{"Klasse8Haben", "8000", true, 10},
                      VorzeichenFall{"KeinKontoSoll", "", false, -10}),
    [](const ::testing::TestParamInfo<VorzeichenFall>& i) { return std::string(i.param.name); });

} // namespace
