// The records of the contribution statement: the correction record of five ordinary lines with
// "N35" and "N98" and two ancillary lines as a golden file with its fields read back; the sign of
// a negative group field; the continuation records of a long statement; the wage-slip zero template.
#include "Golden.h"
#include "OrvTest.h"

#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Beitragsnachweissaetze.h"

#include <gtest/gtest.h>

namespace {

using namespace Beitragsnachweissaetze;

// Positions count from 1, so feld(s, 119, 4) reads the four characters from index 118. The block
// arithmetic in the tests below depends on this base.
QString feld(const QString& s, int ab, int laenge) { return s.mid(ab - 1, laenge); }

// Head shared by the statement tests. Its values return at fixed places: month and year as 032010
// at 113, tax office and tax number joined as 681234567 at 1256, the stamp as 15.03.2010/1432 at
// 1265. The fixed stamp keeps the golden file comparable from run to run.
Kopf kopf()
{
    Kopf k;
    k.kontonummer = QStringLiteral("4711");
    k.firmenname = QStringLiteral("Tischlerei Berger GmbH");
    k.telefon = QStringLiteral("0316 123456");
    k.finanzamt = 68;
    k.steuernummer = 1234567;
    k.monat = 3;
    k.jahr = 2010;
    k.stempel = QDateTime(QDate(2010, 3, 15), QTime(14, 32));
    return k;
}

class BeitragsnachweissaetzeTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        gAbrechnungsjahr = 2010;
    }
};

TEST_F(BeitragsnachweissaetzeTest, KorrekturMitSonderfeldernUndNebenbeitraegen)
{
    Inhalt i;
    // The values are code, current pay, SZ, base, rate in percent and amount: A1 has 1000 + 200 =
    // 1200, and 38.4 % of that is 460.80. N35 stands before D2 and N98 before N24u, so a block
    // wrongly taken by either would shift the line after it.
    i.gruppen = {{QStringLiteral("A1"), 1000, 200, 1200, 38.4, 460.8},
                 {QStringLiteral("A2"), 500, 0, 500, 32.4, 162},
                 {QStringLiteral("D1"), 2000, 400, 2400, 39.1, 938.4},
                 {QStringLiteral("N35"), 0, 0, 0, 0, 150},
                 {QStringLiteral("D2"), 300, 0, 300, 33.1, 99.3},
                 {QStringLiteral("N98"), 0, 0, 3000, 1.53, 45.9},
                 {QStringLiteral("N24u"), 100, 0, 100, 0, 0}};
    // The lower-case "wf" is deliberate, since the record must show it in capitals. Code, base,
    // rate and amount follow one another: 0.5 % of 3000 is 15.
    i.neben = {{QStringLiteral("KU"), 3000, 0.5, 15}, {QStringLiteral("wf"), 3000, 1.0, 30}};
    i.malusArbeiter = 3;
    const QString s = Satz(kopf(), i);
    ASSERT_EQ(s.size(), 1300);
    EXPECT_TRUE(orvtest::WieErwartet(s.toLatin1(), QStringLiteral("Beitragskorrektur_5Zeilen.txt")));
    // The first 20 characters stay blank because the exchange file puts its own record prefix
    // there.
    EXPECT_EQ(feld(s, 1, 20), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(feld(s, 113, 6), QStringLiteral("032010"));
    // block 1 at 119: code, current pay, blank, SZ, blank, rate, amount
    EXPECT_EQ(feld(s, 119, 4), QStringLiteral("A1  "));
    // Numbers are written in hundredths without a decimal point and filled with zeros on the left:
    // 1000 becomes 0000100000, the rate 38.4 becomes 3840.
    EXPECT_EQ(feld(s, 123, 10), QStringLiteral("0000100000"));
    EXPECT_EQ(feld(s, 143, 10), QStringLiteral("0000020000"));
    EXPECT_EQ(feld(s, 163, 4), QStringLiteral("3840"));
    EXPECT_EQ(feld(s, 167, 11), QStringLiteral("00000046080"));
    // N35 and N98 take no block: block 4 is D2, block 5 N24u, blocks 6 to 12 blank and zeros
    EXPECT_EQ(feld(s, 60 + 59 * 4, 4), QStringLiteral("D2  "));
    // Block b starts at 60 + 59 * b, so block 5 starts at 355. The 59 characters are 4 code, 4
    // times 10 for pay, SZ and their blanks, 4 rate and 11 amount.
    EXPECT_EQ(feld(s, 60 + 59 * 5, 4), QStringLiteral("N24u"));
    // Twelve blocks fill 119 to 826. An unused block still carries zeros in its number fields,
    // unlike the cleared area of a continuation record.
    for (int b = 6; b <= 12; ++b) {
        const int p = 60 + 59 * b;
        EXPECT_EQ(feld(s, p, 4), QStringLiteral("    ")) << b;
        EXPECT_EQ(feld(s, p + 4, 10), QStringLiteral("0000000000")) << b;
        EXPECT_EQ(feld(s, p + 44, 15), QString(15, QLatin1Char('0'))) << b;
    }
    // ancillary blocks: 1 KU, 2 WF in capitals, 3 to 8 blank codes and 25 zeros
    EXPECT_EQ(feld(s, 827, 27), QStringLiteral("KU0000300000005000000001500"));
    EXPECT_EQ(feld(s, 854, 2), QStringLiteral("WF"));
    // Ancillary block j starts at 800 + 27 * j: 2 code, 10 base, 4 rate, 11 amount. Eight of them
    // reach 1042.
    for (int j = 3; j <= 8; ++j) {
        EXPECT_EQ(feld(s, 800 + 27 * j, 2), QStringLiteral("  ")) << j;
        EXPECT_EQ(feld(s, 802 + 27 * j, 25), QString(25, QLatin1Char('0'))) << j;
    }
    // The amounts of the two lines without a block land in fields of their own: 45.90 of N98 here,
    // 150.00 of N35 at 1120. Both still count towards the total.
    EXPECT_EQ(feld(s, 1063, 9), QStringLiteral("000004590"));
    EXPECT_EQ(feld(s, 1115, 5), QStringLiteral("00003"));
    EXPECT_EQ(feld(s, 1120, 11), QStringLiteral("00000015000"));
    EXPECT_EQ(feld(s, 1131, 5), QStringLiteral("00000"));
    // total: 460.80 + 162 + 938.40 + 150 + 99.30 + 45.90 + 0 + 15 + 30 = 1901.40
    EXPECT_EQ(feld(s, 1180, 11), QStringLiteral("00000190140"));
    EXPECT_EQ(feld(s, 1256, 9), QStringLiteral("681234567"));
    EXPECT_EQ(feld(s, 1265, 15), QStringLiteral("15.03.2010/1432"));
}

TEST_F(BeitragsnachweissaetzeTest, NegativesGruppenfeldMitZweiMinuszeichen)
{
    Inhalt i;
    i.gruppen = {{QStringLiteral("A1"), -100, 0, -100, 38.4, -38.4}};
    i.neben = {{QStringLiteral("KU"), -100, 0.5, -0.5}};
    const QString s = Satz(kopf(), i);
    // Both signs lie inside the field width, which leaves eight digits for the 10000 hundredths.
    EXPECT_EQ(feld(s, 123, 10), QStringLiteral("-00010000-"));
    EXPECT_EQ(feld(s, 143, 10), QStringLiteral("0000000000"));
    EXPECT_EQ(feld(s, 167, 11), QStringLiteral("-000003840-").left(11));
    // ancillary blocks and the total carry only the trailing sign
    EXPECT_EQ(feld(s, 829, 10), QStringLiteral("000010000-"));
    // The total adds group and ancillary amounts with their signs: -38.40 - 0.50 = -38.90.
    EXPECT_EQ(feld(s, 1180, 11), QStringLiteral("0000003890-"));
}

TEST_F(BeitragsnachweissaetzeTest, FolgesatzBehaeltKopfUndSummeUndLeertNebenbereich)
{
    Inhalt i;
    i.neben = {{QStringLiteral("KU"), 3000, 0.5, 15}};
    i.gruppen = {{QStringLiteral("A1"), 1000, 0, 1000, 38.4, 384}};
    // A total given by the caller wins over the sum of the lines, which would be 384 + 15 = 399.
    i.gesamt = 999.99;
    const QString s = Satz(kopf(), i);
    EXPECT_EQ(feld(s, 1180, 11), QStringLiteral("00000099999"));
    // The continuation takes the finished first record as its template and replaces the group
    // lines, so its head and tail cannot differ from the first record.
    const QString f = Folgesatz(s, {{QStringLiteral("D1"), 10, 0, 10, 39.1, 3.91}});
    ASSERT_EQ(f.size(), 1300);
    EXPECT_EQ(feld(f, 1, 118), feld(s, 1, 118));
    // From 1043 to the end at 1300 are 258 characters, the total at 1180 among them.
    EXPECT_EQ(feld(f, 1043, 258), feld(s, 1043, 258));
    EXPECT_EQ(feld(f, 119, 4), QStringLiteral("D1  "));
    // Block 1 ends at 177. Everything from there to the end of the ancillary area is blank, so the
    // KU block of the first record is not repeated.
    EXPECT_EQ(feld(f, 178, 1042 - 177), QString(1042 - 177, QLatin1Char(' ')));
}

TEST_F(BeitragsnachweissaetzeTest, LohnzettelNullfelder)
{
    // The template is filled in place. Starting from blanks, each zero counted afterwards was put
    // there by the call.
    QString s(980, QLatin1Char(' '));
    LohnzettelNullfelder(s);
    EXPECT_EQ(s.size(), 980);
    // The summands are the widths of the zero fields, 405 characters together. The count alone
    // would miss a shifted field, so the checks below also read the blanks next to some fields.
    EXPECT_EQ(s.count(QLatin1Char('0')), 2 + 7 + 7 + 8 + 6 + 2 + 4 * 3 + 1 + 10 + 10 + 20 * 10 + 4 * 10 + 2 + 2 + 5 * 10 + 8 + 2 + 7 + 7
                                               + 10 + 2 + 10);
    EXPECT_EQ(feld(s, 14, 4), QStringLiteral(" 000"));
    EXPECT_EQ(feld(s, 276, 12), QStringLiteral(" 0000000000 "));
    EXPECT_EQ(feld(s, 486, 11), QStringLiteral("0000000000 "));
    EXPECT_EQ(feld(s, 700, 12), QStringLiteral(" 0000000000 "));
    EXPECT_TRUE(orvtest::WieErwartet(s.toLatin1(), QStringLiteral("Lohnzettel_Nullfelder.txt")));
}

} // namespace
