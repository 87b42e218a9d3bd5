// The assessment list per employee: the months of a period as a table of cases on a plain reader,
// the print title and special case, the tax office's statements on a folder (pairs, grouping,
// wage tax, other years), the print of layout 30 as a golden listing; and the reassignment of tax
// office and tax number: the right, the count, "Nein", every month of the year, a failure in the
// middle of the write.
#include "BruttoNettodaten.h"
#include "Golden.h"
#include "Sperrbeobachter.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "monthend/Bemessungslisten.h"
#include "monthend/Zugehoerigkeiten.h"
#include "platform/Fehler.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <gtest/gtest.h>
#include <map>

using Bemessungslisten::Zeitraum;

namespace {

// Literals with umlauts, such as the heading for March, are UTF-8 in the source and are converted
// as such.
QString U(const char* s) { return QString::fromUtf8(s); }

QString name(int dn) { return QStringLiteral("DN %1").arg(dn); }

// March: employees 1 and 2; April: none; May: employee 1 with zero DZ base.
std::vector<Bemessungslisten::Zeile> monat(int m)
{
    // Stands in for the database reader: month 0 means the whole year, and a row gives employee,
    // firm and the three amounts in the order of the printed columns.
    switch (m) {
    case 3: return {{1, 1, {1000, 1000, 150.5}}, {2, 2, {500, 500, 20}}};
    case 5: return {{1, 1, {1200, 0, 160}}};
    case 0: return {{1, 1, {12000, 11000, 1800}}};
    default: return {};
    }
}

struct ListenFall {
    std::string name;
    Zeitraum zeitraum;
    std::vector<const char*> erwartet;  // cells joined by "|"
};
// gtest finds this overload through the argument type and shows the case name on a failure instead
// of raw bytes.
void PrintTo(const ListenFall& f, std::ostream* os) { *os << f.name; }

class BemessungslisteFall : public ::testing::TestWithParam<ListenFall> {};

// Feeds Liste from monat() and notes which months it asks for. Rows are compared in order as
// joined strings, so a missing, extra or shifted cell shows up at once.
TEST_P(BemessungslisteFall, Zeilen)
{
    const ListenFall& f = GetParam();
    std::vector<int> gelesen;
    const auto zeilen = Bemessungslisten::Liste(
        f.zeitraum, 3, [&](int m) { gelesen.push_back(m); return monat(m); }, name);
    QStringList ist;
    for (const QStringList& z : zeilen)
        ist << z.join(u'|');
    QStringList soll;
    for (const char* s : f.erwartet)
        soll << U(s);
    EXPECT_EQ(ist, soll);
    // A list that walked months 1 to 12 instead would get the March and May rows and never the row
    // of month 0.
    if (f.zeitraum.ganzesJahr) {
        EXPECT_EQ(gelesen, std::vector<int>{0});  // the year is read once
    }
}

// Traces the sums: March gives 1000 + 500 = 1500 and 150.5 + 20 = 170.5; with May's 1200 and 160
// the grand total is 2700 and 330.5. A single month gets neither month heading nor grand total. A
// first month after the last reads nothing and leaves just the grand total with empty amounts,
// while a single month without rows gives no line at all.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, BemessungslisteFall,
    ::testing::Values(
        ListenFall{"ErsterGleichLetzterMonat",
                   {2010, 3, 3, false},
                   {"DN 1|1.000,00|1.000,00|150,50|1|", "DN 2|500,00|500,00|20,00|2|",
                    "SUMMEN|1.500,00|1.500,00|170,50||11005"}},
        // April has no rows: neither heading nor sums; the May DZ base 0 is an empty cell.
        ListenFall{"BereichMitLeeremMonat",
                   {2010, 3, 5, false},
                   {"MÄRZ 2010:|||||11000", "DN 1|1.000,00|1.000,00|150,50|1|", "DN 2|500,00|500,00|20,00|2|",
                    "SUMMEN|1.500,00|1.500,00|170,50||11005", "MAI 2010:|||||11000", "DN 1|1.200,00||160,00|1|",
                    "SUMMEN|1.200,00||160,00||11005", "GESAMTSUMMEN|2.700,00|1.500,00|330,50||11005"}},
        ListenFall{"GanzesJahr",
                   {2010, 1, 12, true},
                   {"DN 1|12.000,00|11.000,00|1.800,00|1|", "SUMMEN|12.000,00|11.000,00|1.800,00||11005"}},
        ListenFall{"ErsterNachLetztem", {2010, 5, 3, false}, {"GESAMTSUMMEN|||||11005"}},
        ListenFall{"MonatOhneZeilen", {2010, 4, 4, false}, {}}),
    [](const ::testing::TestParamInfo<ListenFall>& i) { return i.param.name; });

// The title pads the tax office to two digits and the tax number to seven, so 3 becomes 03 and
// 12345 becomes 0012345.
TEST(Bemessungslisten, DruckTitelUndSonderfall)
{
    const Bemessungslisten::Paar p{3, 12345, QString()};
    const QString titel = Bemessungslisten::FinanzamtTitel(p);
    EXPECT_EQ(titel, QStringLiteral("Bemessungen DB, DZ und Lohnsteuer - FA 03, StNr. 0012345"));
    struct Fall {
        Zeitraum z;
        const char* ende;
        int sonderfall;
    };
    // The month appears in the heading when first and last month are equal. The special case is 1
    // for the range from 3 to 5, but 0 for the whole year, although that also runs over several
    // months.
    for (const Fall& f : {Fall{{2010, 3, 3, false}, ", Monat: 3 Jahr: 2010", 0},
                          Fall{{2010, 3, 5, false}, ", Jahr: 2010", 1},
                          Fall{{2010, 1, 12, true}, ", Jahr: 2010", 0}}) {
        const auto d = Bemessungslisten::Druckauftrag(titel, 30, f.z, QString::number(f.z.vonMonat));
        EXPECT_EQ(d.ueberschriften[0], titel + U(f.ende));
        EXPECT_EQ(d.sonderfall, f.sonderfall) << f.ende;
        EXPECT_EQ(d.layout, 30);
    }
}

// ---- On a folder

class FinanzamtAufDemOrdner : public orvtest::BruttoNettoTest {
protected:
    // User and rights are saved here because the reassignment tests overwrite these globals. The
    // base set-up comes first, since the folder is created in its working directory.
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        m_benutzer = gBenutzer;
        m_rechte = gBenutzerEinstellungen;
    }
    // Undoes the global changes before the base class tears down. The refusal of locks is lifted
    // here as well, so a test that stops early does not pass it on to the next one.
    void TearDown() override
    {
        gBenutzer = m_benutzer;
        gBenutzerEinstellungen = m_rechte;
        orvtest::Sperrbeobachter::verweigern(false);
        BruttoNettoTest::TearDown();
    }
    // Writes one row of Lohnkonten. DB and DZ base get the same amount and the severance part of
    // the wage tax is fixed at 1, so a row's expected wage tax is lfd - aufrollung + 1. Office and
    // tax number are QVariant so that a test can store Null.
    static void lk(int dn, int monat, int betrieb, QVariant fa, QVariant stnr, double db, double lfd = 0,
                   double aufrollung = 0, int jahr = 2010)
    {
        zeileAnlegen({{QStringLiteral("DNNummer"), dn},
                      {QStringLiteral("Jahr"), jahr},
                      {QStringLiteral("Monat"), monat},
                      {QStringLiteral("Betrieb"), betrieb},
                      {QStringLiteral("Finanzamt"), fa},
                      {QStringLiteral("Steuernummer"), stnr},
                      {QStringLiteral("BemessungDB"), db},
                      {QStringLiteral("BemessungDZ"), db},
                      {QStringLiteral("LohnsteuerLfd"), lfd},
                      {QStringLiteral("LohnsteuerAufrollung"), aufrollung},
                      {QStringLiteral("LohnsteuerAbfertigung"), 1}});
    }
    // Counts the rows of a year for each pair of office and tax number. Comparing the map before
    // and after a reassignment shows moved, lost and wrongly touched rows alike.
    static std::map<std::pair<int, qint64>, int> paare(int jahr)
    {
        Datenbank db(gVerbindungOrdnerDB);
        std::map<std::pair<int, qint64>, int> r;
        // Null is read as -1, which keeps it apart from a stored 0.
        Abfrage q(db, QStringLiteral("SELECT COALESCE(Finanzamt, -1), COALESCE(Steuernummer, -1) FROM Lohnkonten WHERE Jahr = ?"));
        q.bind(jahr).ausfuehren();
        while (q.naechste())
            ++r[{q.wert(0).toInt(), q.wert(1).toLongLong()}];
        return r;
    }
    int16_t m_benutzer = 0;
    std::array<QString, 101> m_rechte;
};

// Checks the pairs of a year, their names and the grouping of one pair's rows by employee and
// firm.
TEST_F(FinanzamtAufDemOrdner, PaareUndMonatszeilen)
{
    lk(2, 3, 1, 7, 7654321, 100);
    lk(1, 3, 1, 3, 1234567, 1000, 200, 50);  // wage tax 200 - 50 + 1 = 151
    lk(1, 3, 1, 3, 1234567, 500, 10);        // a second employment of the same firm: one row
    lk(1, 3, 2, 3, 1234567, 300);            // the same employee in another firm: a row of its own
    lk(3, 4, 1, 3, 1234567, 50);
    lk(4, 3, 1, QVariant(), QVariant(), 70);   // no pair stored
    lk(5, 3, 1, 9, 9999999, 70, 0, 0, 2009);   // another year
    Datenbank db(gVerbindungOrdnerDB);
    auto p = Bemessungslisten::FinanzamtPaare(db, 2010);
    // Seven rows give three pairs: 3 and 7 once each, however many rows they have, and the row
    // without a pair as 0/0. Office 9 is missing because its row belongs to 2009. The checks below
    // also fix the ascending order.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(std::make_pair(p[0].finanzamt, p[0].steuernummer), std::make_pair(0, qint64(0)));
    EXPECT_EQ(std::make_pair(p[1].finanzamt, p[1].steuernummer), std::make_pair(3, qint64(1234567)));
    EXPECT_EQ(std::make_pair(p[2].finanzamt, p[2].steuernummer), std::make_pair(7, qint64(7654321)));
    std::array<uint8_t, 22> nr{};
    std::array<QString, 22> namen{};
    // The index is the firm, the value its tax office: firm 2 belongs to office 7, so its name
    // goes to the pair with office 7, not to the one at index 2.
    nr[2] = 7;
    namen[2] = QStringLiteral("Finanzamt Linz");
    Bemessungslisten::PaareBenennen(p, nr, namen);
    EXPECT_EQ(p[1].name, QString());  // no firm with tax office 3: an empty name
    EXPECT_EQ(p[2].name, QStringLiteral("Finanzamt Linz"));

    const auto m = Bemessungslisten::FinanzamtMonat(db, 2010, 3, 3, 1234567);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].DNNummer, 1);
    EXPECT_EQ(m[0].Betrieb, 1);
    // The two employments are added up: 1000 + 500 for both bases, and wage tax 151 plus 10 - 0 +
    // 1 = 11, which makes 162.
    EXPECT_EQ(m[0].betraege, (std::vector<double>{1500, 1500, 151 + 11}));
    EXPECT_EQ(m[1].Betrieb, 2);
    EXPECT_EQ(Bemessungslisten::FinanzamtMonat(db, 2010, 0, 3, 1234567).size(), 3u);  // the year: employee 3 too
    EXPECT_TRUE(Bemessungslisten::FinanzamtMonat(db, 2010, 5, 3, 1234567).empty());
}

// Takes stored rows through the list, the print job and the printer, and compares the result with
// a golden listing. April is left without rows on purpose, and the fixed 1 in the wage tax makes
// March 151.5 and 21, May 161.
TEST_F(FinanzamtAufDemOrdner, DruckDesBereichsWieErwartet)
{
    lk(1, 3, 1, 3, 1234567, 1000, 150.5);
    lk(2, 3, 2, 3, 1234567, 500, 20);
    lk(1, 5, 1, 3, 1234567, 1200, 160);
    const Zeitraum z{2010, 3, 5, false};
    std::vector<QStringList> zeilen;
    {
        // The database is open just for this block; what follows works on the finished rows.
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Bemessungslisten::Liste(
            z, 3, [&](int m) { return Bemessungslisten::FinanzamtMonat(db, 2010, m, 3, 1234567); }, orvtest::BNName);
    }
    // The table text starts with a heading line. Its five tabs make six cells, as many as each
    // list row has: name, three amounts, firm and the last column.
    QStringList text{QStringLiteral("Kopf\t\t\t\t\t")};
    for (const QStringList& r : zeilen)
        text << r.join(u'\t');
    const Listendruck::Tabelle t(Bemessungslisten::kFinanzamtBemessungFormat, text);
    const auto d = Bemessungslisten::Druckauftrag(Bemessungslisten::FinanzamtTitel({3, 1234567, {}}), 30, z, QStringLiteral("3"));
    // Declared ahead of layout and printer so that it outlives both.
    orvtest::Listendruckumgebung umgebung;
    const std::array<QString, 6> leer{};
    const std::array<uint8_t, 21> keine{};
    const Listendruck::Layout l =
        Listendruck::ScrolllisteLayout(d.layout, t.Cols(), d.ueberschriften, leer, false, keine, leer, d.sonderfall, 0);
    Drucker dru;
    ASSERT_TRUE(Listendruck::Drucken(dru, t, l, {}));
    // The golden listing shows what was printed; this count also catches texts that were left out.
    EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru.Auftrag()).toUtf8(), QStringLiteral("BemessungenFinanzamt.txt")));
}

// ---- The reassignment

TEST_F(FinanzamtAufDemOrdner, ZugehoerigkeitVerschiebtJedenMonatDesJahres)
{
    for (int m = 1; m <= 12; ++m)
        lk(1, m, 1, 3, 1234567, 100);
    // A row of another firm moves too: the selection goes by year, office and tax number, not by
    // firm. With the twelve months above this makes 13.
    lk(2, 5, 2, 3, 1234567, 100);
    lk(3, 5, 1, 4, 1234567, 100);            // another tax office
    lk(4, 5, 1, QVariant(), 1234567, 100);   // Null never matches
    // Same pair and month, but another year, so it has to stay as it is.
    lk(1, 5, 1, 3, 1234567, 100, 0, 0, 2009);
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    // Starts at -1 so that a question that was never asked differs from one asked with 0 rows.
    int gefragt = -1;
    Datenbank db(gVerbindungOrdnerDB);
    // The arguments are the year, the old pair and the new pair. The callback receives the number
    // of rows and decides whether the write goes ahead.
    const auto r = Zugehoerigkeiten::Durchfuehren(db, Zugehoerigkeiten::Finanzamt(2010, 3, 1234567, 8, 7654321),
                                                  [&](int n) { gefragt = n; return true; });
    EXPECT_EQ(gefragt, 13);
    EXPECT_EQ(r.ausgang, Zugehoerigkeiten::Ausgang::Geaendert);
    EXPECT_EQ(r.zeilen, 13);
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);
    // All 15 rows of 2010 are accounted for: 13 moved, one kept its other office and one its Null.
    EXPECT_EQ(paare(2010), (std::map<std::pair<int, qint64>, int>{{{8, 7654321}, 13}, {{4, 1234567}, 1}, {{-1, 1234567}, 1}}));
    EXPECT_EQ(paare(2009), (std::map<std::pair<int, qint64>, int>{{{3, 1234567}, 1}}));
    EXPECT_EQ(Zugehoerigkeiten::Frage(37),
              U("Es werden 37 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?"));
}

// Goes through the ways a reassignment ends without a write. The counter in the callback tells
// whether the run got as far as the question.
TEST_F(FinanzamtAufDemOrdner, ZugehoerigkeitVerweigertAbgelehntOderOhneZeilen)
{
    lk(1, 3, 1, 3, 1234567, 100);
    const auto vorher = paare(2010);
    const auto aenderung = Zugehoerigkeiten::Finanzamt(2010, 3, 1234567, 8, 1);
    Datenbank db(gVerbindungOrdnerDB);
    int fragen = 0;
    auto nein = [&](int) { ++fragen; return false; };

    // Barred at position 1 of the rights: refused before anything is counted.
    gBenutzer = 1;
    // The entry belongs to user 1, set above; a 1 as its first character bars this area.
    gBenutzerEinstellungen[1] = QStringLiteral("1000000000");
    EXPECT_EQ(Zugehoerigkeiten::Durchfuehren(db, aenderung, nein).ausgang, Zugehoerigkeiten::Ausgang::NichtBerechtigt);
    EXPECT_EQ(fragen, 0);
    // Now the run gets past the rights and reaches the question, which is answered with no.
    gBenutzerEinstellungen[1] = QStringLiteral("0111111111");  // other areas barred only
    EXPECT_EQ(Zugehoerigkeiten::Durchfuehren(db, aenderung, nein).ausgang, Zugehoerigkeiten::Ausgang::Abgelehnt);
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(paare(2010), vorher);

    // No row has office 5, so the run ends before the question and the counter stays at 1.
    const auto keine = Zugehoerigkeiten::Durchfuehren(db, Zugehoerigkeiten::Finanzamt(2010, 5, 1234567, 8, 1), nein);
    EXPECT_EQ(keine.ausgang, Zugehoerigkeiten::Ausgang::KeineZeilen);
    EXPECT_EQ(fragen, 1);

    // A refused lock: the message of the lock, nothing changed.
    orvtest::Sperrbeobachter::verweigern(true);
    // The question is answered with yes here, so a declined question cannot be the reason that
    // nothing changed.
    EXPECT_THROW(Zugehoerigkeiten::Durchfuehren(db, aenderung, [](int) { return true; }), OrvMeldung);
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_EQ(paare(2010), vorher);
}

// Makes the write fail part of the way through and expects every row to be back at its old pair
// and the lock to be released.
TEST_F(FinanzamtAufDemOrdner, FehlerBeimHundertstenSatzLaesstAllesWieEsWar)
{
    // 120 employees with one row each, spread over the twelve months, so that more than 100 rows
    // match.
    for (int i = 0; i < 120; ++i)
        lk(1000 + i, 1 + i % 12, 1, 3, 1234567, 100);
    const auto vorher = paare(2010);
    {
        // The 100th row written fails: 99 rows carry the new office already.
        Datenbank db(gVerbindungOrdnerDB);
        // The trigger is stored in the database and therefore also fires on the connection opened
        // below. In SQLite, ABORT takes back only the statement that failed; rows written by
        // earlier statements return only if the surrounding transaction is rolled back.
        db.ausfuehren(QStringLiteral(
            "CREATE TRIGGER Hundertster BEFORE UPDATE OF Finanzamt ON Lohnkonten "
            "WHEN (SELECT COUNT(*) FROM Lohnkonten WHERE Finanzamt = 8) >= 99 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    }
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    Datenbank db(gVerbindungOrdnerDB);
    // A failed write arrives as OrvFehler, whereas the refused lock in the test above arrives as
    // OrvMeldung.
    EXPECT_THROW(Zugehoerigkeiten::Durchfuehren(db, Zugehoerigkeiten::Finanzamt(2010, 3, 1234567, 8, 1),
                                                [](int) { return true; }),
                 OrvFehler);
    EXPECT_EQ(paare(2010), vorher);
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);  // the lock is given back
}

// Checks when a change may be started, and the rows offered for choosing a firm's tax office.
TEST(Zugehoerigkeiten, AendernFreigegeben)
{
    using Zugehoerigkeiten::FinanzamtAendernFreigegeben;
    const QString fa = QStringLiteral("03"), st = QStringLiteral("1234567");
    EXPECT_TRUE(FinanzamtAendernFreigegeben(true, fa, st, QStringLiteral("4"), st));
    // The office is unchanged, but one differing digit in the tax number is enough.
    EXPECT_TRUE(FinanzamtAendernFreigegeben(true, fa, st, QStringLiteral("3"), QStringLiteral("1234568")));
    // The old "03" and the new "3" count as equal, so the offices are compared as numbers and not
    // as text.
    EXPECT_FALSE(FinanzamtAendernFreigegeben(true, fa, st, QStringLiteral("3"), st));  // the same pair
    EXPECT_FALSE(FinanzamtAendernFreigegeben(false, fa, st, QStringLiteral("4"), st));
    // An old office of 00 blocks the change even though the new pair is complete.
    EXPECT_FALSE(FinanzamtAendernFreigegeben(true, QStringLiteral("00"), st, QStringLiteral("4"), st));
    // Both parts of the new pair must be filled in; an empty office or an empty tax number blocks
    // the change.
    EXPECT_FALSE(FinanzamtAendernFreigegeben(true, fa, st, QString(), st));
    EXPECT_FALSE(FinanzamtAendernFreigegeben(true, fa, st, QStringLiteral("4"), QString()));

    std::array<QString, 22> namen{};
    std::array<uint8_t, 22> nr{};
    std::array<int32_t, 22> stnr{};
    namen[2] = QStringLiteral("Finanzamt Linz");
    nr[2] = 7;
    stnr[2] = 54321;
    // Index 21 is the last one of the array, so a loop that ended one short would lose this firm.
    namen[21] = QStringLiteral("Finanzamt Wien");
    nr[21] = 3;
    const auto z = Zugehoerigkeiten::FinanzamtFirmenzeilen(namen, nr, stnr);
    // The 20 blank entries give no row. The index becomes the firm number, and a tax number of 0
    // is still printed with seven digits.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], (QStringList{"2", "Finanzamt Linz", "07", "0054321"}));
    EXPECT_EQ(z[1], (QStringList{"21", "Finanzamt Wien", "03", "0000000"}));
}

} // namespace
