// The Vienna employer levy of the year: the levy accounts, the monthly overview of exempt and liable
// employments restricted to the firms of the chosen account, the tax numbers and their firms, the
// period and its total, and the two values of the declaration kept in `Sonstiges`.
#include "BruttoNettodaten.h"
#include "Sperrbeobachter.h"

#include "data/Datenbank.h"
#include "monthend/Dienstgeberabgabe.h"

#include <gtest/gtest.h>

using namespace Dienstgeberabgabe;

namespace {

// For literals with umlauts, such as "Jänner", which are read as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(Dienstgeberabgabe, AbgabekontenUndIhreBetriebe)
{
    Firmenarray<QString> k;
    k[1] = QStringLiteral("A");
    k[2] = QStringLiteral("A");
    k[3] = QStringLiteral("B");
    k[21] = QStringLiteral("C");  // row 21 takes no part
    // Firms 1 and 2 share account "A", which is listed once. "C" is missing because it is in row
    // 21 only.
    EXPECT_EQ(Abgabekonten(k), (QStringList{"A", "B"}));
    EXPECT_EQ(BetriebeDesKontos(k, QStringLiteral("A")), (std::set<int>{1, 2}));
    // An empty account must match no firm. The rows of `k` that were not filled are empty as well
    // and would otherwise all be found.
    EXPECT_TRUE(BetriebeDesKontos(k, QString()).empty());
}

TEST(Dienstgeberabgabe, MonatsuebersichtZaehltUndSummiert)
{
    // Each row is month, levy and firm. The sign tells the kind: above zero is liable, below zero
    // is exempt, and zero is neither.
    const std::vector<Abgabezeile> z = {
        {1, 2.0, 1}, {1, 2.0, 2}, {1, -2.0, 1},  // January: two liable (4.00), one exempt
        {3, -2.0, 1},                            // March: exempt only, no amount
        {5, 0.0, 1},                             // counted nowhere
        {6, 10.0, 3},                            // firm 3 has another account
        {12, 4.0, 1},
    };
    const auto r = Monatsuebersicht(z, {1, 2}, 2010);
    // Twelve months and the row of totals. Month m is at index m - 1, the totals are at index 12.
    ASSERT_EQ(r.size(), 13u);
    // The columns are month, exempt count, liable count and amount. A count or amount of zero is
    // left empty.
    EXPECT_EQ(r[0], (QStringList{U("Jänner 2010"), "1", "2", "4,00"}));
    EXPECT_EQ(r[1], (QStringList{"Februar 2010", "", "", ""})) << "a month without rows";
    EXPECT_EQ(r[2], (QStringList{U("März 2010"), "1", "", ""}));
    EXPECT_EQ(r[4], (QStringList{"Mai 2010", "", "", ""}));
    EXPECT_EQ(r[5], (QStringList{"Juni 2010", "", "", ""})) << "the other account's firm";
    // Exempt: January and March, 2 in all. Liable: two in January and one in December, 3 in all.
    // The amount is 2 + 2 + 4 = 8, without the 10 of firm 3.
    EXPECT_EQ(r[12], (QStringList{"SUMMEN", "2", "3", "8,00"}));
    // firm 3 alone under its own account
    EXPECT_EQ(Monatsuebersicht(z, {3}, 2010)[12], (QStringList{"SUMMEN", "", "1", "10,00"}));
    EXPECT_EQ(Monatsuebersicht({}, {1}, 2010)[12], (QStringList{"SUMMEN", "", "", ""}));
}

TEST(Dienstgeberabgabe, GelisteteBetriebeUndZeitraumPruefen)
{
    Firmenarray<QString> plzOrt, konto, ubahn;
    plzOrt[1] = QStringLiteral("1010 Wien");
    konto[1] = QStringLiteral("111");
    ubahn[1] = QStringLiteral("U1");
    plzOrt[2] = QStringLiteral("1020 Wien");
    konto[2] = QStringLiteral("222");  // no levy account: not listed
    plzOrt[3] = QStringLiteral("1030 Wien");
    konto[3] = QStringLiteral("333");
    ubahn[3] = QStringLiteral("U3");
    // A key is the four-digit postcode followed by the firm's municipal account: "1010" and "111"
    // make "1010111". A firm is found by building the same key from its own data.
    const auto b = GelisteteBetriebe({QStringLiteral("1010111"), QStringLiteral("1020222"), QStringLiteral("1030333")},
                                     plzOrt, konto, ubahn);
    ASSERT_EQ(b.size(), 2u);
    // Firm 2 was left out, so index 1 holds firm 3. The firm number has to be taken from `betrieb`
    // and not from the position.
    EXPECT_EQ(b[1].gemeindeKonto, QStringLiteral("333"));
    EXPECT_EQ(b[1].ubahnKonto, QStringLiteral("U3"));
    EXPECT_EQ(b[1].plz, QStringLiteral("1030"));
    EXPECT_EQ(b[1].betrieb, 3);

    struct Fall {
        const char* von;
        const char* bis;
        bool ok;
    };
    // ZeitraumPruefen returns a message, and an empty one means the period is valid. A single
    // month is allowed. Months outside 1 to 12, an empty month and a start after the end are
    // refused.
    for (const Fall& f : {Fall{"01", "12", true}, Fall{"05", "05", true}, Fall{"00", "12", false}, Fall{"01", "13", false},
                          Fall{"07", "03", false}, Fall{"", "12", false}})
        EXPECT_EQ(ZeitraumPruefen(QString::fromLatin1(f.von), QString::fromLatin1(f.bis)).isEmpty(), f.ok) << f.von << "-" << f.bis;
}

// For the functions that read the database. Its five rows give tax number 1234 four entries in two
// firms, one of them exempt, and 7654321 a single entry.
class DienstgeberabgabeOrdner : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        // The folder database has to exist before the rows can be inserted.
        ordnerAnlegen();
        auto zeile = [](int monat, double ubahn, qint64 stnr, const char* schluessel, int betrieb = 1) {
            zeileAnlegen({{QStringLiteral("Monat"), monat}, {QStringLiteral("UBahn"), ubahn},
                          {QStringLiteral("Steuernummer"), stnr}, {QStringLiteral("Betrieb"), betrieb},
                          {QStringLiteral("GemeindeKontonummer"), QString::fromLatin1(schluessel)}});
        };
        zeile(1, 2, 1234, "1010111");
        zeile(1, -2, 1234, "1010111");
        zeile(6, 4, 1234, "1030333", 3);
        zeile(12, 6, 1234, "1010111");
        zeile(3, 8, 7654321, "1020222", 2);
    }
};

TEST_F(DienstgeberabgabeOrdner, SteuernummernZeitraumUndSumme)
{
    Datenbank db(gVerbindungOrdnerDB);
    EXPECT_EQ(Steuernummern(db, 2010), (QStringList{"0001234", "7654321"}));
    // Three rows carry "1010111", but each key is returned once. The rows are chosen by tax
    // number, so the key of firm 3 is included.
    EXPECT_EQ(Gemeindeschluessel(db, 2010, 1234), (QStringList{"1010111", "1030333"}));
    EXPECT_EQ(Zeitraum(db, 2010, 1234), std::make_pair(1, 12));
    // A tax number without rows gives 0 for both months, which is no valid month and so can be
    // told from a real period.
    EXPECT_EQ(Zeitraum(db, 2010, 999), std::make_pair(0, 0));
    EXPECT_DOUBLE_EQ(Abgabesumme(db, 2010, 1234, 1, 12), 12) << "2 + 4 + 6, the exempt row not counted";
    // Only the June row lies between months 2 and 11. January and December drop out.
    EXPECT_DOUBLE_EQ(Abgabesumme(db, 2010, 1234, 2, 11), 4) << "the period decides the total";
    EXPECT_DOUBLE_EQ(Abgabesumme(db, 2010, 999, 1, 12), 0);
}

TEST_F(DienstgeberabgabeOrdner, UebersichtUnterDerOrdnersperre)
{
    orvtest::Sperrbeobachter b;
    Datenbank db(gVerbindungOrdnerDB);
    // Called after the connection is opened, so that just the lock taken by Lesen is counted.
    b.merken();
    const auto z = Lesen(db, 2010);
    EXPECT_EQ(z.size(), 5u);
    EXPECT_EQ(b.gesperrt(), 1);
    EXPECT_EQ(b.freigegeben(), 1) << "given back";
}

TEST_F(DienstgeberabgabeOrdner, WerteSpeichernLegtDieZeileAnUndLiestSieWieder)
{
    Datenbank db(gVerbindungOrdnerDB);
    // With the table empty, reading has to give empty values and the save has to insert the row.
    // The second save below finds a row and must change it, so the count stays at 1.
    db.ausfuehren(QStringLiteral("DELETE FROM Sonstiges"));
    EXPECT_EQ(WerteLesen(db).firmenbuchnummer, QString());
    WerteSpeichern(db, QStringLiteral("123456a"), QStringLiteral("03.04.1960"));
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Sonstiges")).toInt(), 1);
    Erklaerungswerte w = WerteLesen(db);
    EXPECT_EQ(w.firmenbuchnummer, QStringLiteral("123456a"));
    // The date text is read as day, month, year: 03.04.1960 is the third of April.
    EXPECT_EQ(w.geburtsdatum, QDate(1960, 4, 3));
    {
        orvtest::Sperrbeobachter b;
        b.merken();
        // Both values are replaced together: the empty number clears the old one, and the
        // unreadable date neither stops the save nor leaves the former date standing.
        WerteSpeichern(db, QString(), QStringLiteral("kein Datum"));
        EXPECT_EQ(b.gesperrt(), 1);
        EXPECT_EQ(b.freigegeben(), 1);
    }
    EXPECT_EQ(db.wert(QStringLiteral("SELECT COUNT(*) FROM Sonstiges")).toInt(), 1);
    w = WerteLesen(db);
    EXPECT_EQ(w.firmenbuchnummer, QString());
    EXPECT_FALSE(w.geburtsdatum.isValid()) << "an unreadable date stores none";
}

} // namespace
