// The health-insurer and municipality assessment lists and their changes on a small folder:
// - the list's own words and codes per view (a table of periods);
// - the insurer's statement: grouping by employee, firm and SV group, a Null in a summed term, the
//   latest month's program version choosing the age rule, a quote in an account, whole year;
// - the municipality's accounts, their names in two passes, the U-Bahn levy in a month and in the
//   year with its correction, the firm filter;
// - the moves of months (insurer, municipality) and the apprentice exemption: the months and firms
//   they reach, a pasted condition, the right, "Nein", a failure in the middle of the write;
// - the leasing records: replacing the month's records, 64-bit cents, the save under the lock
//   with the re-read of the stored text;
// - the prints of layouts 31 and 32 as golden listings.
#include "BruttoNettodaten.h"
#include "Golden.h"
#include "Sperrbeobachter.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "monthend/Bemessungslisten.h"
#include "monthend/Personalausleihungen.h"
#include "monthend/Zugehoerigkeiten.h"
#include "payroll/basKrankenkassen.h"
#include "platform/Fehler.h"
#include "platform/vb.h"
#include "print/Drucker.h"
#include "print/Listendruck.h"

#include <gtest/gtest.h>
#include <map>

using Bemessungslisten::Zeitraum;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Takes the place of the lookup of names, so the expected rows depend on the number alone.
QString name(int dn) { return QStringLiteral("DN %1").arg(dn); }

// Joins the cells of a row with "|": an empty cell stays visible as two adjoining bars, and a
// failing comparison prints whole rows.
QStringList verbunden(const std::vector<QStringList>& zeilen)
{
    QStringList r;
    for (const QStringList& z : zeilen)
        r << z.join(u'|');
    return r;
}

// ---- The list's words per view

struct ArtFall {
    std::string name;
    bool krankenkasse;
    Zeitraum zeitraum;
    std::vector<const char*> erwartet;
};
void PrintTo(const ArtFall& f, std::ostream* os) { *os << f.name; }

class ListenArt : public ::testing::TestWithParam<ArtFall> {};

TEST_P(ListenArt, Zeilen)
{
    const ArtFall& f = GetParam();
    // March: employee 1 (one amount); April none; May employee 2.
    auto lesen = [&](int m) -> std::vector<Bemessungslisten::Zeile> {
        // The vectors have two amounts, the same count that is passed to Liste below. One employee
        // fills the first and the other the second, so an amount in the wrong column shows at
        // once.
        std::vector<double> a(2, 0.0), b(2, 0.0);
        a[0] = 100;
        b[1] = 50;
        if (m == 3)
            return {{1, 1, a, {QStringLiteral("D1")}}};
        if (m == 5)
            return {{2, 2, b, {QStringLiteral("A1")}}};
        // A month without rows yields no heading and no sum; the expected ranges go straight from
        // March to May.
        return {};
    };
    const auto art = f.krankenkasse ? Bemessungslisten::KrankenkassenArt() : Bemessungslisten::GemeindeArt();
    EXPECT_EQ(verbunden(Bemessungslisten::Liste(f.zeitraum, 2, lesen, name, art)), [&] {
        QStringList s;
        for (const char* e : f.erwartet)
            s << U(e);
        return s;
    }());
}

// The last cell of a row is its code, empty for an employee. A range brings month headings and a
// grand total, a single month neither. An amount of 0 shows as an empty cell: the second column of
// "DN 1" is blank. The extra text "D1" or "A1" appears in the insurer's view but not in the
// municipality's.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, ListenArt,
    ::testing::Values(
        // The insurer: "00000" headings, "S U M M E N", "GESAMTSUMMEN:" with "10005", the group code cell.
        ArtFall{"KrankenkasseBereich",
                true,
                {2010, 3, 5, false},
                {"MÄRZ 2010:|||||00000", "DN 1|100,00||D1|1|", "S U M M E N|100,00||||11005", "MAI 2010:|||||00000",
                 "DN 2||50,00|A1|2|", "S U M M E N||50,00|||11005", "GESAMTSUMMEN:|100,00|50,00|||10005"}},
        ArtFall{"KrankenkasseEinMonat", true, {2010, 3, 3, false}, {"DN 1|100,00||D1|1|", "S U M M E N|100,00||||11005"}},
        // The municipality: an empty row after each month of a range, none for a single month.
        ArtFall{"GemeindeBereich",
                false,
                {2010, 3, 5, false},
                {"MÄRZ 2010:||||11000", "DN 1|100,00||1|", "SUMMEN|100,00|||11005", "||||", "MAI 2010:||||11000",
                 "DN 2||50,00|2|", "SUMMEN||50,00||11005", "||||", "GESAMTSUMMEN|100,00|50,00||11005"}},
        ArtFall{"GemeindeEinMonat", false, {2010, 5, 5, false}, {"DN 2||50,00|2|", "SUMMEN||50,00||11005"}}),
    [](const ::testing::TestParamInfo<ArtFall>& i) { return i.param.name; });

// ---- On a folder

class BemessungenAufDemOrdner : public orvtest::BruttoNettoTest {
protected:
    void SetUp() override
    {
        BruttoNettoTest::SetUp();
        ordnerAnlegen();
        // The globals are saved after the base has set up its folder, so TearDown puts back the
        // state the base left. They must be saved before the lines below overwrite the group
        // codes.
        m_benutzer = gBenutzer;
        m_rechte = gBenutzerEinstellungen;
        m_gruppen = basKrankenkassen::gBeitragsgruppe;
        m_ausleihungen = gPersonalausleihungen;
        // Emptying the table first leaves just the four codes below. Those of 101 and 102 lie 100
        // above their groups, so that a test can show through the code which age rule was chosen.
        basKrankenkassen::gBeitragsgruppe.fill(QString());
        basKrankenkassen::gBeitragsgruppe[1] = QStringLiteral("A1");
        basKrankenkassen::gBeitragsgruppe[2] = QStringLiteral("D1");
        basKrankenkassen::gBeitragsgruppe[101] = QStringLiteral("A1a");
        basKrankenkassen::gBeitragsgruppe[102] = QStringLiteral("D1a");
    }
    void TearDown() override
    {
        gBenutzer = m_benutzer;
        gBenutzerEinstellungen = m_rechte;
        basKrankenkassen::gBeitragsgruppe = m_gruppen;
        gPersonalausleihungen = m_ausleihungen;
        // The refusal is static and would outlast a test that ends early between switching it on
        // and off; every later save under the lock would then fail.
        orvtest::Sperrbeobachter::verweigern(false);
        // Comes last: the base takes its part down after the globals are back.
        BruttoNettoTest::TearDown();
    }
    // A row of 2010 with the insurer pair, the SV group and the current SV base.
    static void kk(int dn, int monat, int betrieb, int kasse, const QString& konto, QVariant gruppe, QVariant lfd,
                   const orvtest::Spaltenwerte& weitere = {}, int jahr = 2010)
    {
        // The previous base gets 0 and not Null, so a test that wants a Null has to ask for it.
        orvtest::Spaltenwerte w = {{QStringLiteral("DNNummer"), dn},
                                   {QStringLiteral("Jahr"), jahr},
                                   {QStringLiteral("Monat"), monat},
                                   {QStringLiteral("Betrieb"), betrieb},
                                   {QStringLiteral("Krankenkasse"), kasse},
                                   {QStringLiteral("KrankenkasseKontonummer"), konto},
                                   {QStringLiteral("SVGruppe"), gruppe},
                                   {QStringLiteral("BemessungSVlfd"), lfd},
                                   {QStringLiteral("BemessungSVVorher"), 0}};
        // The extra columns go behind the defaults. A column can therefore stand in the list
        // twice, as BemessungSVVorher does in the Null case: first with 0, then with the caller's
        // value.
        w.insert(w.end(), weitere.begin(), weitere.end());
        zeileAnlegen(w);
    }
    // A row of 2010 with the municipality key, the municipal-tax base and the U-Bahn levy.
    static void gm(int dn, int monat, int betrieb, const QString& schluessel, double basis, double ubahn,
                   QVariant gruppe = 1, int jahr = 2010)
    {
        // The group is a QVariant so that a caller can store a Null; the apprentice test needs a
        // row without an SV group.
        zeileAnlegen({{QStringLiteral("DNNummer"), dn},
                      {QStringLiteral("Jahr"), jahr},
                      {QStringLiteral("Monat"), monat},
                      {QStringLiteral("Betrieb"), betrieb},
                      {QStringLiteral("GemeindeKontonummer"), schluessel},
                      {QStringLiteral("BemessungKommunalsteuer"), basis},
                      {QStringLiteral("UBahn"), ubahn},
                      {QStringLiteral("SVGruppe"), gruppe}});
    }
    // Rows per (column value, month) of the year.
    static std::map<std::pair<QString, int>, int> verteilung(const QString& spalte, int jahr = 2010)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // The column is put into the statement as text, so callers can also pass an expression
        // such as "Krankenkasse || '/' || KrankenkasseKontonummer". COALESCE gives a Null the
        // readable key 'NULL', and the row is still counted.
        Abfrage q(db, QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), 'NULL'), Monat FROM Lohnkonten WHERE Jahr = ?").arg(spalte));
        q.bind(jahr).ausfuehren();
        std::map<std::pair<QString, int>, int> r;
        while (q.naechste())
            ++r[{q.wert(0).toString(), q.wert(1).toInt()}];
        return r;
    }
    static QStringList spalte(const QString& ausdruck, int jahr = 2010)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Ordering by ID returns the rows in the order in which the test inserted them; the
        // expected lists rely on it.
        Abfrage q(db, QStringLiteral("SELECT %1 FROM Lohnkonten WHERE Jahr = ? ORDER BY ID").arg(ausdruck));
        q.bind(jahr).ausfuehren();
        QStringList r;
        while (q.naechste())
            r << q.wert(0).toString();
        return r;
    }
    static int anzahl(const QString& bedingung)
    {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE ") + bedingung);
        q.ausfuehren();
        // COUNT yields a row even when nothing matches, so -1 cannot be confused with a count of
        // 0.
        return q.naechste() ? q.wert(0).toInt() : -1;
    }
    static void ausfuehren(const QString& sql)
    {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(sql);
    }
    static Zugehoerigkeiten::Ergebnis ja(const Zugehoerigkeiten::Aenderung& a, int* gefragt = nullptr)
    {
        Datenbank db(gVerbindungOrdnerDB);
        // Answers the question with yes and hands out the number of rows it was asked about. When
        // no question comes, gefragt keeps its old value, which lets a test tell "not asked" from
        // "asked about 0".
        return Zugehoerigkeiten::Durchfuehren(db, a, [gefragt](int n) {
            if (gefragt)
                *gefragt = n;
            return true;
        });
    }
    void barred(bool an)
    {
        gBenutzer = 1;
        // A "1" at the first place of the user's settings takes the right to change away. The
        // settings are found through gBenutzer, so both globals are set together.
        gBenutzerEinstellungen[1] = an ? QStringLiteral("1000000000") : QStringLiteral("0000000000");
    }

    // Copies of the globals that the tests change, written back in TearDown. The array sizes must
    // match those of the globals.
    int16_t m_benutzer = 0;
    std::array<QString, 101> m_rechte;
    std::array<QString, 432> m_gruppen;
    QString m_ausleihungen;
};

// ---- The health insurer

TEST_F(BemessungenAufDemOrdner, KrankenkasseGruppiertNachDienstnehmerBetriebUndGruppe)
{
    const QString k1 = QStringLiteral("K'1");  // a quote in the account is a plain text
    kk(1, 3, 1, 11, k1, 1, 1000, {{QStringLiteral("BemessungLandarbeiterkammerumlage"), 10}});
    kk(1, 4, 1, 11, k1, 1, 1000, {{QStringLiteral("BemessungSVSZ"), 500}, {QStringLiteral("Ecard"), 10}});
    kk(1, 5, 1, 11, k1, 2, 1100);                 // the SV group changed in May: a row of its own
    kk(1, 5, 2, 11, k1, 2, 200);                  // another firm
    kk(2, 4, 1, 11, k1, 1, 800, {{QStringLiteral("BemessungSVVorher"), QVariant()}});  // Null: the row stays
    kk(3, 4, 1, 11, QStringLiteral("K2"), 1, 999);  // another account
    kk(3, 4, 1, 12, k1, 1, 999);                    // another insurer
    kk(3, 4, 1, 11, k1, 1, 999, {}, 2009);          // another year
    std::vector<std::tuple<int, int, int, bool>> gefragt;
    // Records how it was called and returns the group unchanged, so the code in the row is the one
    // of the stored group: 1 gives "A1", 2 gives "D1".
    auto gruppe = [&](int dn, int g, int monat, bool alt) {
        gefragt.emplace_back(dn, g, monat, alt);
        return g;
    };
    Datenbank db(gVerbindungOrdnerDB);
    // Year, then the pair of insurer and account, then the firm, where 0 means no restriction.
    const Bemessungslisten::KassenFilter f{2010, {11, k1}, 0};

    const auto april = Bemessungslisten::KrankenkasseMonat(db, f, 4, gruppe);
    // Of the six rows of April, three fall out: one by its account, one by its insurer, one by its
    // year. The rest belong to employees 1 and 2.
    ASSERT_EQ(april.size(), 2u);
    EXPECT_EQ(april[0].DNNummer, 1);
    // SV lfd., SV SZ, AKU, WB, LKU, Schlw., Diff.Schlw., IESG, NSch., Mit.Vors., Ecard
    EXPECT_EQ(april[0].betraege, (std::vector<double>{1000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 10}));
    EXPECT_EQ(april[0].zusatz, QStringList{"A1"});
    EXPECT_EQ(april[1].DNNummer, 2);
    EXPECT_EQ(april[1].betraege[0], 800);  // BemessungSVlfd + Null keeps 800

    // The April call above has already recorded two questions; without clearing, the count below
    // would be 6 instead of 4.
    gefragt.clear();
    // Month 0 reads the whole year and adds up per employee, firm and SV group, in that order.
    // Group 1 of employee 1 gets 1000 from March and 1000 from April; the 10 in column 4 comes
    // from March and was therefore 0 in the April result.
    const auto jahr = Bemessungslisten::KrankenkasseMonat(db, f, 0, gruppe);
    ASSERT_EQ(jahr.size(), 4u);  // employee 1: firm 1 group 1, firm 1 group 2, firm 2 group 2; employee 2
    EXPECT_EQ(std::make_tuple(jahr[0].DNNummer, jahr[0].Betrieb, jahr[0].zusatz[0]), std::make_tuple(1, 1, QStringLiteral("A1")));
    EXPECT_EQ(jahr[0].betraege[0], 2000);
    EXPECT_EQ(jahr[0].betraege[4], 10);
    EXPECT_EQ(std::make_tuple(jahr[1].DNNummer, jahr[1].Betrieb, jahr[1].zusatz[0]), std::make_tuple(1, 1, QStringLiteral("D1")));
    EXPECT_EQ(std::make_tuple(jahr[2].DNNummer, jahr[2].Betrieb, jahr[2].betraege[0]), std::make_tuple(1, 2, 200.0));
    // The whole year looks the group up in the group's latest month: April for group 1 of employee 1.
    ASSERT_EQ(gefragt.size(), 4u);
    EXPECT_EQ(std::get<2>(gefragt[0]), 4);
    // Group 2 of employee 1 in firm 1 exists in May alone, so May is asked for although the
    // employee also has earlier months.
    EXPECT_EQ(std::get<2>(gefragt[1]), 5);
    // A month without rows gives an empty list, not a row of zeros.
    EXPECT_TRUE(Bemessungslisten::KrankenkasseMonat(db, f, 6, gruppe).empty());
    // A firm restricts the rows.
    EXPECT_EQ(Bemessungslisten::KrankenkasseMonat(db, {2010, {11, k1}, 2}, 0, gruppe).size(), 1u);

    // The month's pairs for the change: ordered, once each.
    const auto paare = Bemessungslisten::KassenDesMonats(db, 2010, 4);
    // Employees 1 and 2 share a pair in April, which is listed once. With the other account and
    // the other insurer that makes three; the row of 2009 adds none.
    ASSERT_EQ(paare.size(), 3u);
    EXPECT_EQ(std::make_pair(paare[0].nummer, paare[0].konto), std::make_pair(11, k1));
    EXPECT_EQ(std::make_pair(paare[1].nummer, paare[1].konto), std::make_pair(11, QStringLiteral("K2")));
    EXPECT_EQ(paare[2].nummer, 12);
}

TEST_F(BemessungenAufDemOrdner, ProgrammversionDesLetztenMonatsWaehltDieAltersregel)
{
    // Group 1 of employee 1: the latest month (May) was written by 20072, an earlier one by 20080.
    kk(1, 3, 1, 11, QStringLiteral("K"), 1, 100, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20080")}});
    // For the year this later month decides, although March has the higher version. 20072 lies
    // below 20073, so the older rule applies and the code is read at 1 + 100 = 101, "A1a".
    kk(1, 5, 1, 11, QStringLiteral("K"), 1, 100, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20072")}});
    // Employee 2: two rows in May, the higher ID decides; version 20073 is the newer rule.
    kk(2, 5, 1, 11, QStringLiteral("K"), 2, 100, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20050")}});
    // Inserted second, this row has the higher ID. Were the first row to decide, 20050 would
    // choose the older rule and the code would be "D1a" instead of "D1".
    kk(2, 5, 1, 11, QStringLiteral("K"), 2, 100, {{QStringLiteral("ProgrammVersion"), QStringLiteral("20073")}});
    kk(3, 5, 1, 11, QStringLiteral("K"), 1, 100, {{QStringLiteral("ProgrammVersion"), QVariant()}});  // empty: 0
    // Makes the flag visible in the result: the older rule moves the group by 100, to the codes
    // that SetUp placed there.
    auto gruppe = [](int, int g, int, bool alt) { return alt ? g + 100 : g; };
    Datenbank db(gVerbindungOrdnerDB);
    const auto jahr = Bemessungslisten::KrankenkasseMonat(db, {2010, {11, QStringLiteral("K")}, 0}, 0, gruppe);
    ASSERT_EQ(jahr.size(), 3u);
    EXPECT_EQ(jahr[0].zusatz[0], QStringLiteral("A1a"));  // the older rule
    EXPECT_EQ(jahr[1].zusatz[0], QStringLiteral("D1"));
    EXPECT_EQ(jahr[2].zusatz[0], QStringLiteral("A1a"));
    const auto maerz = Bemessungslisten::KrankenkasseMonat(db, {2010, {11, QStringLiteral("K")}, 0}, 3, gruppe);
    ASSERT_EQ(maerz.size(), 1u);
    EXPECT_EQ(maerz[0].zusatz[0], QStringLiteral("A1"));  // March alone: its own version, 20080
}

TEST_F(BemessungenAufDemOrdner, LKUundNachtschichtZeigenSichBeiBetragInIrgendeinemMonat)
{
    kk(1, 3, 1, 11, QStringLiteral("K"), 1, 100, {{QStringLiteral("BemessungLandarbeiterkammerumlage"), 10}});
    // April has no amount in the column, so a check of the last month alone would hide it.
    kk(1, 4, 1, 11, QStringLiteral("K"), 1, 100);
    Datenbank db(gVerbindungOrdnerDB);
    const Bemessungslisten::KassenFilter f{2010, {11, QStringLiteral("K")}, 0};
    const auto zeilen = Bemessungslisten::Liste(
        {2010, 3, 4, false}, Bemessungslisten::kKrankenkassenBetraege,
        [&](int m) { return Bemessungslisten::KrankenkasseMonat(db, f, m, [](int, int g, int, bool) { return g; }); }, name,
        Bemessungslisten::KrankenkassenArt());
    // The rows are chosen by the code of the sums, so one month whose sum has an amount is enough
    // to show the column. The 10 of March does this for LKU; no row here has a night-shift amount,
    // so that column stays hidden.
    EXPECT_TRUE(Bemessungslisten::SpalteMitBetrag(zeilen, Bemessungslisten::kSummencode, Bemessungslisten::kSpalteLKU));
    EXPECT_FALSE(
        Bemessungslisten::SpalteMitBetrag(zeilen, Bemessungslisten::kSummencode, Bemessungslisten::kSpalteNachtschicht));
    EXPECT_EQ(Bemessungslisten::KrankenkassenTitel(QStringLiteral("Wiener"), QStringLiteral("123")),
              QStringLiteral("Bemessungen Wiener Gebietskrankenkasse, Kto.Nr. 123"));
}

// ---- The insurer's change

TEST_F(BemessungenAufDemOrdner, KrankenkasseAendernMonateBetriebUndEingefuegteBedingung)
{
    const QString falsch = QStringLiteral("K'1");
    // Stock for the cases: twelve months of firm 1 and one May row of firm 2 may change. The other
    // account and the other year must stay in every case.
    for (int m = 1; m <= 12; ++m)
        kk(1, m, 1, 11, falsch, 1, 100);
    kk(2, 5, 2, 11, falsch, 1, 100);
    kk(3, 5, 1, 11, QStringLiteral("K2"), 1, 100);
    kk(4, 5, 1, 11, falsch, 1, 100, {}, 2009);

    struct Fall {
        const char* name;
        const char* von;
        const char* bis;
        int betrieb;
        int geaendert;
    };
    // The typed months as the window passes them: by their number only, so a pasted condition
    // counts as its leading number.
    for (const Fall& f : {Fall{"leerer erster Monat: das Jahr", "", "6", 0, 13},
                          Fall{"Monate 4 bis 6", "4", "6", 0, 4},
                          Fall{"nur Betrieb 2", "", "", 2, 1},
                          Fall{"eingefuegte Bedingung", "5 OR 1=1", "5", 0, 2}}) {
        SCOPED_TRACE(f.name);
        // Puts the rows moved by the case before back to the old pair, as each count assumes the
        // full stock. In the first round it finds nothing. The doubled quote is SQL's way of
        // writing K'1.
        ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Krankenkasse = 11, KrankenkasseKontonummer = 'K''1' "
                                  "WHERE Krankenkasse = 13"));
        ASSERT_TRUE(Zugehoerigkeiten::AenderungsmonateGueltig(U(f.von), U(f.bis)));
        // Val reads the leading number and gives 0 for an empty text. "5 OR 1=1" becomes 5 and
        // reaches the statement as a number; a first month of 0 means the whole year, whatever the
        // last month says.
        const auto r = ja(Zugehoerigkeiten::Krankenkasse(2010, 11, falsch, 13, QStringLiteral("N"), int(vb::Val(U(f.von))),
                                                         int(vb::Val(U(f.bis))), f.betrieb));
        EXPECT_EQ(r.zeilen, f.geaendert);
        const auto v = verteilung(QStringLiteral("Krankenkasse || '/' || KrankenkasseKontonummer"));
        // The map splits the count by month, so the moved rows have to be added up over its keys.
        int neu = 0;
        for (const auto& [k, n] : v)
            if (k.first == QStringLiteral("13/N"))
                neu += n;
        EXPECT_EQ(neu, f.geaendert);
        // at() throws when the key is absent, so a wrongly moved row also fails the test here.
        EXPECT_EQ(v.at({QStringLiteral("11/K2"), 5}), 1);  // the other account stays
        EXPECT_EQ(verteilung(QStringLiteral("Krankenkasse || '/' || KrankenkasseKontonummer"), 2009),
                  (std::map<std::pair<QString, int>, int>{{{U("11/K'1"), 5}, 1}}));
    }
}

TEST(Zugehoerigkeiten, KrankenkasseFreigabeUndAenderungsmonate)
{
    using Zugehoerigkeiten::KrankenkasseAendernFreigegeben;
    const QString k = QStringLiteral("K");
    // The change is open when the flag is set, both insurer numbers are above 10 and the pairs
    // differ. A difference in either the number or the account is enough.
    EXPECT_TRUE(KrankenkasseAendernFreigegeben(true, 11, k, 12, k));
    EXPECT_TRUE(KrankenkasseAendernFreigegeben(true, 11, k, 11, QStringLiteral("K2")));
    EXPECT_FALSE(KrankenkasseAendernFreigegeben(true, 11, k, 11, k));   // the same pair
    EXPECT_FALSE(KrankenkasseAendernFreigegeben(true, 10, k, 12, k));   // 10 or less on either side
    EXPECT_FALSE(KrankenkasseAendernFreigegeben(true, 11, k, 10, k));
    EXPECT_FALSE(KrankenkasseAendernFreigegeben(true, 11, k, 0, QString()));
    EXPECT_FALSE(KrankenkasseAendernFreigegeben(false, 11, k, 12, k));

    struct Fall {
        const char* von;
        const char* bis;
        bool gueltig;
    };
    // An empty or 0 first month passes without a lower bound. Otherwise the last month must not
    // lie before the first nor above 12; an empty last month counts as 0, so "4" with "" is
    // refused.
    for (const Fall& f : {Fall{"", "", true}, Fall{"0", "3", true}, Fall{"3", "3", true}, Fall{"1", "12", true},
                          Fall{"4", "3", false}, Fall{"4", "", false}, Fall{"3", "13", false}})
        EXPECT_EQ(Zugehoerigkeiten::AenderungsmonateGueltig(U(f.von), U(f.bis)), f.gueltig) << f.von << "/" << f.bis;

    // Leaving the last month: a missing or later first month takes the last month's text.
    EXPECT_EQ(Zugehoerigkeiten::VonMonatNachBisMonat(QString(), QStringLiteral("6")), QStringLiteral("6"));
    EXPECT_EQ(Zugehoerigkeiten::VonMonatNachBisMonat(QStringLiteral("7"), QStringLiteral("6")), QStringLiteral("6"));
    // An empty last month clears the first one too, which leaves a valid pair; "1" with an empty
    // last month would not be one.
    EXPECT_EQ(Zugehoerigkeiten::VonMonatNachBisMonat(QStringLiteral("1"), QString()), QString());
    EXPECT_EQ(Zugehoerigkeiten::VonMonatNachBisMonat(QStringLiteral("3"), QStringLiteral("6")), QStringLiteral("3"));
}

TEST_F(BemessungenAufDemOrdner, KrankenkasseAendernVerweigertAbgelehntUndFehlerInDerMitte)
{
    // The rows spread over the twelve months, so a change that is left half done would show in the
    // distribution by month.
    for (int i = 0; i < 40; ++i)
        kk(100 + i, 1 + i % 12, 1, 11, QStringLiteral("A"), 1, 100);
    const auto vorher = verteilung(QStringLiteral("Krankenkasse"));
    // Describes the change without carrying it out; the same description serves the three attempts
    // below.
    const auto a = Zugehoerigkeiten::Krankenkasse(2010, 11, QStringLiteral("A"), 12, QStringLiteral("B"), 0, 0, 0);
    Datenbank db(gVerbindungOrdnerDB);
    int fragen = 0;
    barred(true);
    EXPECT_EQ(Zugehoerigkeiten::Durchfuehren(db, a, [&](int) { ++fragen; return true; }).ausgang,
              Zugehoerigkeiten::Ausgang::NichtBerechtigt);
    // The right is checked before the question, so a barred user is not asked at all.
    EXPECT_EQ(fragen, 0);
    // The bar has to go before the next two attempts, or they would end at the right and reach
    // neither the question nor the write.
    barred(false);
    EXPECT_EQ(Zugehoerigkeiten::Durchfuehren(db, a, [&](int n) { fragen = n; return false; }).ausgang,
              Zugehoerigkeiten::Ausgang::Abgelehnt);
    // The question is given the number of rows concerned, and a "no" leaves the distribution as it
    // was.
    EXPECT_EQ(fragen, 40);
    EXPECT_EQ(verteilung(QStringLiteral("Krankenkasse")), vorher);

    // Lets the write fail halfway: once 20 rows carry insurer 12, updating the next one aborts.
    // The unchanged distribution afterwards shows that the 20 rows already written were taken
    // back.
    db.ausfuehren(QStringLiteral("CREATE TRIGGER Zwanzigster BEFORE UPDATE OF Krankenkasse ON Lohnkonten "
                                 "WHEN (SELECT COUNT(*) FROM Lohnkonten WHERE Krankenkasse = 12) >= 20 "
                                 "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    EXPECT_THROW(Zugehoerigkeiten::Durchfuehren(db, a, [](int) { return true; }), OrvFehler);
    EXPECT_EQ(verteilung(QStringLiteral("Krankenkasse")), vorher);
    EXPECT_EQ(sperre.gesperrt(), 1);
    // The release must also happen when the write throws. A lock still held would keep other
    // stations from writing.
    EXPECT_EQ(sperre.freigegeben(), 1);
}

// ---- The municipality

TEST_F(BemessungenAufDemOrdner, GemeindekontenUndIhreNamen)
{
    gm(1, 5, 1, QStringLiteral("1010333"), 1, 0);
    gm(1, 5, 1, QStringLiteral("1010111"), 1, 0);
    gm(2, 5, 1, QStringLiteral("1010abc"), 1, 0);
    gm(3, 6, 1, QStringLiteral("1010ABC"), 1, 0);  // the collation groups it with the lower-case key
    gm(4, 5, 1, QStringLiteral("1010222"), 1, 0);
    gm(5, 5, 1, QStringLiteral("9999999"), 1, 0, 1, 2009);  // another year
    zeileAnlegen({{QStringLiteral("DNNummer"), 6}});       // no key
    Datenbank db(gVerbindungOrdnerDB);
    // Not const, as GemeindenBenennen later writes the names into these entries.
    auto g = Bemessungslisten::GemeindenDesJahres(db, 2010);
    QStringList schluessel;
    for (const auto& x : g)
        schluessel << x.plz + u'/' + x.konto;
    // Six rows of 2010 make four accounts: the two spellings of one key become a single entry.
    ASSERT_EQ(schluessel.size(), 4);
    EXPECT_EQ(schluessel.mid(0, 3), (QStringList{"1010/111", "1010/222", "1010/333"}));
    // Compared in upper case, since it is not fixed which of the two spellings stands for the
    // group.
    EXPECT_EQ(schluessel[3].toUpper(), QStringLiteral("1010/ABC"));

    std::array<QString, 22> namen{}, plzOrt{}, konto{};
    namen[3] = QStringLiteral("Wien Mitte");
    plzOrt[3] = QStringLiteral("1010 Wien");
    konto[3] = QStringLiteral("222");
    namen[2] = QStringLiteral("Wien Nord");
    plzOrt[2] = QStringLiteral("1010 Wien");
    konto[2] = QStringLiteral("111");
    namen[21] = QStringLiteral("Wien Zentrale");
    plzOrt[21] = QStringLiteral("1010 Wien");
    konto[21] = QStringLiteral("111");  // the highest matching row names the account
    // The first pass looks for postcode and account together: 111 matches rows 2 and 21 and takes
    // the higher, 222 matches row 3. The second pass names what is left by postcode alone, so 333
    // gets the name of row 2.
    Bemessungslisten::GemeindenBenennen(g, namen, plzOrt, konto);
    EXPECT_EQ(g[0].name, QStringLiteral("Wien Zentrale"));
    EXPECT_EQ(g[1].name, QStringLiteral("Wien Mitte"));
    EXPECT_EQ(g[2].name, QStringLiteral("Wien Nord"));  // same PLZ only: the lowest firm row
    const auto firmen = Bemessungslisten::GemeindeFirmenzeilen(namen, plzOrt, konto);
    // Rows without entries are left out, so three of the 22 remain, in the order 2, 3, 21.
    ASSERT_EQ(firmen.size(), 3u);
    EXPECT_EQ(firmen[2], (QStringList{"1", "Wien Zentrale", "1010", "111"}));  // row 21 shows as firm 1
    EXPECT_EQ(Bemessungslisten::GemeindeTitel(g[1]), QStringLiteral("Bemessungen Wien Mitte, Kto.Nr.: 222"));
}

TEST_F(BemessungenAufDemOrdner, UBahnImMonatUndImJahr)
{
    const QString k = QStringLiteral("1010111");
    // Employee 1: +120 in three months and -40 in a fourth; employee 2 nets -15 in May.
    for (int m : {1, 2, 3})
        gm(1, m, 1, k, 1000, 120);
    gm(1, 5, 1, k, 1000, -40);
    gm(2, 5, 1, k, 500, 10);
    gm(2, 5, 1, k, 0, -25);
    gm(3, 5, 2, k, 700, 30);  // firm 2
    gm(3, 5, 2, QStringLiteral("1010222"), 700, 30);
    Datenbank db(gVerbindungOrdnerDB);

    // Per employee the negative amounts of the year are added up and their sign is turned: 40 for
    // employee 1, 25 for employee 2. Employee 3 has none and gets no entry.
    const auto korrektur = Bemessungslisten::UBahnKorrektur(db, k, 2010, 0);
    EXPECT_EQ(korrektur, (std::map<int, double>{{1, 40.0}, {2, 25.0}}));
    // The true in the period asks for the year as one block: one row per employee and firm and one
    // sum, without month headings. Adding the correction cancels the negative rows, so the year
    // shows the sum of the positive ones.
    const auto jahr = Bemessungslisten::Liste(
        {2010, 1, 12, true}, 2, [&](int m) { return Bemessungslisten::GemeindeMonat(db, k, 2010, m, 0, korrektur); }, name,
        Bemessungslisten::GemeindeArt());
    // 3 x 120 - 40 + 40 = 360; the base is the plain sum 4000. Employee 2: 10 - 25 + 25 = 10.
    EXPECT_EQ(verbunden(jahr), (QStringList{"DN 1|4.000,00|360,00|1|", "DN 2|500,00|10,00|1|", "DN 3|700,00|30,00|2|",
                                            "SUMMEN|5.200,00|400,00||11005"}));

    // No correction is passed for a single month. Employee 2 has two rows that meet in one, 10 -
    // 25 = -15, with the base 500 + 0.
    const auto mai = Bemessungslisten::Liste(
        {2010, 5, 5, false}, 2, [&](int m) { return Bemessungslisten::GemeindeMonat(db, k, 2010, m, 0, {}); }, name,
        Bemessungslisten::GemeindeArt());
    // May: employee 1 -40 and employee 2 -15 show empty and do not lower the sum.
    EXPECT_EQ(verbunden(mai), (QStringList{"DN 1|1.000,00||1|", "DN 2|500,00||1|", "DN 3|700,00|30,00|2|",
                                           "SUMMEN|2.200,00|30,00||11005"}));

    // Range 3 to 5 with rows of firm 2 only in May: one heading, one "SUMMEN", one empty row.
    const auto korrektur2 = Bemessungslisten::UBahnKorrektur(db, k, 2010, 2);
    // The negative rows belong to firm 1, so with firm 2 as filter nothing is left to correct.
    EXPECT_TRUE(korrektur2.empty());
    const auto bereich = Bemessungslisten::Liste(
        {2010, 3, 5, false}, 2, [&](int m) { return Bemessungslisten::GemeindeMonat(db, k, 2010, m, 2, {}); }, name,
        Bemessungslisten::GemeindeArt());
    EXPECT_EQ(verbunden(bereich), (QStringList{"MAI 2010:||||11000", "DN 3|700,00|30,00|2|", "SUMMEN|700,00|30,00||11005",
                                               "||||", "GESAMTSUMMEN|700,00|30,00||11005"}));
}

// ---- The municipality's changes

TEST_F(BemessungenAufDemOrdner, GemeindeAendernMonateBetriebeUndSchreibweise)
{
    struct Fall {
        const char* name;
        int von, bis, betrieb;
        int geaendert;
        std::vector<int> alteMonateFirma1;  // months of firm 1 keeping the old key
    };
    for (int m = 1; m <= 12; ++m) {
        gm(1, m, 1, QStringLiteral("1010abc"), 100, 0);  // stored in lower case
        gm(2, m, 2, QStringLiteral("1010ABC"), 100, 0);
    }
    gm(3, 5, 1, QStringLiteral("1010XYZ"), 100, 0);
    gm(4, 5, 1, QStringLiteral("1010ABC"), 100, 0, 1, 2009);
    // Months 4 to 12 are nine months in two firms, 18 rows. An empty first month takes 2 x 12 =
    // 24, also when a last month is given. Firm 2 alone has 12, and firm 1 then keeps its old key
    // throughout.
    for (const Fall& f : {Fall{"Monate 4 bis 12", 4, 12, 0, 18, {1, 2, 3}},
                          Fall{"leerer erster Monat: alle zwoelf", 0, 6, 0, 24, {}},
                          Fall{"Betrieb 2", 0, 0, 2, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}) {
        SCOPED_TRACE(f.name);
        // Undoes the case before. The firm tells which spelling a row had, so firm 1 returns to
        // lower case; the query further down looks for that spelling.
        ausfuehren(QStringLiteral("UPDATE Lohnkonten SET GemeindeKontonummer = CASE Betrieb WHEN 1 THEN '1010abc' "
                                  "ELSE '1010ABC' END WHERE GemeindeKontonummer = '1010Neu'"));
        int gefragt = 0;
        const auto r = ja(Zugehoerigkeiten::Gemeinde(2010, QStringLiteral("1010ABC"), QStringLiteral("1010Neu"), f.von,
                                                     f.bis, f.betrieb),
                          &gefragt);
        // The number shown in the question must be the number of rows that are then written.
        EXPECT_EQ(gefragt, f.geaendert);
        // The old key is given in upper case, yet the rows of firm 1 hold it in lower case: the
        // counts come out right only if the comparison ignores case.
        EXPECT_EQ(r.zeilen, f.geaendert);
        std::vector<int> alt;
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT Monat FROM Lohnkonten WHERE Jahr = 2010 AND Betrieb = 1 AND "
                                     "GemeindeKontonummer = '1010abc' ORDER BY Monat"));
        q.ausfuehren();
        while (q.naechste())
            alt.push_back(q.wert(0).toInt());
        EXPECT_EQ(alt, f.alteMonateFirma1);
        EXPECT_EQ(anzahl(QStringLiteral("GemeindeKontonummer = '1010XYZ'")), 1);
        EXPECT_EQ(spalte(QStringLiteral("GemeindeKontonummer"), 2009), QStringList{"1010ABC"});
        // The new key is written as typed.
        EXPECT_EQ(anzahl(QStringLiteral("GemeindeKontonummer = '1010Neu' COLLATE BINARY")), f.geaendert);
    }
    // No row with the old key: nothing is asked and nothing changes.
    int gefragt = -1;
    const auto keine = ja(Zugehoerigkeiten::Gemeinde(2010, QStringLiteral("4020111"), QStringLiteral("4020222"), 0, 0, 0),
                          &gefragt);
    EXPECT_EQ(keine.ausgang, Zugehoerigkeiten::Ausgang::KeineZeilen);
    EXPECT_EQ(gefragt, -1);
    EXPECT_EQ(Zugehoerigkeiten::KeineZeilen(),
              U("Es wurden keine zutreffenden Abrechnungen gefunden. Es wurde nichts geändert."));
}

TEST(Zugehoerigkeiten, GemeindeAenderungPruefen)
{
    struct Fall {
        const char* name;
        const char* vonPLZ;
        const char* vonKonto;
        const char* aufPLZ;
        const char* aufKonto;
        const char* vonMonat;
        const char* bisMonat;
        bool frei;
    };
    // Both postcodes must be at least 1000, a new account must be given, and the whole key must
    // differ: the same account under another postcode is a real change. A first month needs a last
    // month that is not before it.
    for (const Fall& f : {Fall{"ganzes Jahr", "1010", "111", "1010", "222", "", "", true},
                          Fall{"nur letzter Monat", "1010", "111", "1010", "222", "", "6", true},
                          Fall{"4 bis 12", "1010", "111", "1010", "222", "4", "12", true},
                          Fall{"nur erster Monat", "1010", "111", "1010", "222", "4", "", false},
                          Fall{"7 bis 6", "1010", "111", "1010", "222", "7", "6", false},
                          Fall{"gleicher Schluessel", "1010", "111", "1010", "111", "", "", false},
                          Fall{"andere PLZ gleiches Konto", "1010", "111", "4020", "111", "", "", true},
                          Fall{"PLZ unter 1000 alt", "999", "111", "1010", "222", "", "", false},
                          Fall{"PLZ unter 1000 neu", "1010", "111", "999", "222", "", "", false},
                          Fall{"kein neues Konto", "1010", "111", "1010", "", "", "", false}})
        EXPECT_EQ(Zugehoerigkeiten::GemeindeAenderungPruefen(U(f.vonPLZ), U(f.vonKonto), U(f.aufPLZ), U(f.aufKonto),
                                                             U(f.vonMonat), U(f.bisMonat)),
                  f.frei)
            << f.name;
}

TEST_F(BemessungenAufDemOrdner, LehrlingeNurLehrlingsgruppenInJedemMonat)
{
    const QString k = QStringLiteral("1010111");
    // Employees 2 and 3 are in apprentice groups, 12 and 45, in both firms. Two rows in each of
    // three months make the six expected changes.
    for (int m : {1, 6, 12}) {
        gm(1, m, 1, k, 1000, 5, 1);
        gm(2, m, 1, k, 600, 5, 12);
        gm(3, m, 2, k, 700, 5, 45);
        gm(4, m, 1, k, 800, 5, QVariant());  // no SV group: stays
    }
    gm(2, 3, 1, QStringLiteral("1010222"), 600, 5, 12);  // another account
    gm(2, 3, 1, k, 600, 5, 12, 2009);                    // another year
    int gefragt = 0;
    const auto r = ja(Zugehoerigkeiten::Lehrlinge(2010, k), &gefragt);
    EXPECT_EQ(gefragt, 6);
    EXPECT_EQ(r.zeilen, 6);
    // The rows come in the order of insertion: three blocks of four, then the row of the other
    // account. Only the municipal-tax base falls to 0; the U-Bahn levy keeps its 5.
    EXPECT_EQ(spalte(QStringLiteral("DNNummer || ':' || BemessungKommunalsteuer || ':' || UBahn")),
              (QStringList{"1:1000.0:5.0", "2:0.0:5.0", "3:0.0:5.0", "4:800.0:5.0", "1:1000.0:5.0", "2:0.0:5.0",
                           "3:0.0:5.0", "4:800.0:5.0", "1:1000.0:5.0", "2:0.0:5.0", "3:0.0:5.0", "4:800.0:5.0",
                           "2:600.0:5.0"}));
    // Appending an empty text makes SQLite return the number as text, so the result has the form
    // "600.0".
    EXPECT_EQ(spalte(QStringLiteral("BemessungKommunalsteuer || ''"), 2009), QStringList{"600.0"});
    // A second run finds nothing left to change.
    EXPECT_EQ(ja(Zugehoerigkeiten::Lehrlinge(2010, k)).ausgang, Zugehoerigkeiten::Ausgang::KeineZeilen);
}

// ---- The leasing records

TEST(Personalausleihungen, MonatErsetzen)
{
    using Personalausleihungen::Ausleihung;
    using Personalausleihungen::MonatErsetzen;
    const Ausleihung maerz{3, 2010, QStringLiteral("1010111"), 150000, 0};
    struct Fall {
        const char* name;
        const char* gespeichert;
        std::vector<Ausleihung> neu;
        const char* erwartet;
    };
    // Records of the given month and year are dropped, the others keep their order, and the new
    // ones go to the end. Month and year must both match: March 2009 survives a save of March
    // 2010. An empty store is treated like "#".
    for (const Fall& f : {
             Fall{"leer plus Maerz", "#", {maerz}, "3<2010<1010111<150000<0<#"},
             Fall{"Februar bleibt, Maerz geloescht", "2<2010<1010111<100<0<#3<2010<1010111<200<0<#", {}, "2<2010<1010111<100<0<#"},
             Fall{"Maerz des Vorjahrs bleibt vor dem neuen", "3<2009<1010111<5<6<#3<2010<1010111<200<0<#", {maerz},
                  "3<2009<1010111<5<6<#3<2010<1010111<150000<0<#"},
             Fall{"alles geloescht", "3<2010<1010111<200<0<#", {}, "#"},
             Fall{"ohne Satz", "", {maerz}, "3<2010<1010111<150000<0<#"},
         }) {
        EXPECT_EQ(MonatErsetzen(U(f.gespeichert), 3, 2010, f.neu), U(f.erwartet)) << f.name;
    }
    // Months are compared as numbers, so "03" belongs to March as well. February and the March of
    // 2009 fall out, which leaves two records.
    EXPECT_EQ(Personalausleihungen::DesMonats(QStringLiteral("2<2010<A<1<0<#3<2010<B<2<0<#03<2010<C<3<0<#3<2009<D<4<0<#"), 3,
                                              2010)
                  .size(),
              2u);
    EXPECT_TRUE(Personalausleihungen::SchluesselZulaessig(QStringLiteral("1010ABC")));
    // "#" and "<" separate records and fields. Inside a key they would split the record when it is
    // read again.
    EXPECT_FALSE(Personalausleihungen::SchluesselZulaessig(QStringLiteral("1010A#C")));
    EXPECT_FALSE(Personalausleihungen::SchluesselZulaessig(QStringLiteral("1010A<C")));

    // Amount texts to 64-bit cents and back.
    EXPECT_EQ(basLohn::TextInCent(QStringLiteral("1.234,56")), 123456);
    EXPECT_EQ(basLohn::TextInCent(QString()), 0);
    // 9999999999 cents exceed the largest 32-bit integer, 2147483647, so the amount must stay 64
    // bits wide from the typed text through the stored record to the formatted output.
    EXPECT_EQ(basLohn::TextInCent(QStringLiteral("99999999,99")), int64_t(9999999999));
    EXPECT_EQ(Personalausleihungen::Schreiben({{3, 2010, QStringLiteral("K"), 9999999999, 0}}),
              QStringLiteral("3<2010<K<9999999999<0<#"));
    EXPECT_EQ(basLohn::CentFormatieren(QStringLiteral("9999999999")), QStringLiteral("99.999.999,99"));
}

TEST_F(BemessungenAufDemOrdner, AusleihungenSpeichernUnterDerSperreMitNeuemLesen)
{
    using Personalausleihungen::Ausleihung;
    // Reads the stored text from the database itself, so it can be compared with the copy in
    // gPersonalausleihungen.
    auto gespeichert = [] {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT Notizen FROM Firmenstammdaten WHERE ID = 15"));
        q.ausfuehren();
        return q.naechste() ? q.wert(0).toString() : QString();
    };
    // Writes past the program's own save and leaves gPersonalausleihungen as it was, just as a
    // save at another station would.
    auto schreiben = [](const QString& t) {
        Datenbank db(gVerbindungOrdnerDB);
        db.ausfuehren(QStringLiteral("UPDATE Firmenstammdaten SET Notizen = ? WHERE ID = 15"), {t});
    };
    schreiben(QStringLiteral("2<2010<1010111<100<0<#"));
    const Ausleihung mai{5, 2010, QStringLiteral("1010111"), 150000, 0};
    orvtest::Sperrbeobachter sperre;
    sperre.merken();
    int gefragt = 0;
    // The window loaded no record of May; nobody changed May meanwhile: no question.
    EXPECT_EQ(Personalausleihungen::Speichern(5, 2010, {}, {mai}, [&] { ++gefragt; return true; }),
              Personalausleihungen::Speicherausgang::Gespeichert);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(gespeichert(), QStringLiteral("2<2010<1010111<100<0<#5<2010<1010111<150000<0<#"));
    // The save also renews the copy in memory, which would otherwise stay behind the database.
    EXPECT_EQ(gPersonalausleihungen, gespeichert());
    EXPECT_EQ(sperre.gesperrt(), 1);
    EXPECT_EQ(sperre.freigegeben(), 1);

    // Another station saved February meanwhile: kept, as it is not this month's.
    schreiben(QStringLiteral("2<2010<1010111<777<0<#5<2010<1010111<150000<0<#"));
    // The stored May still equals the loaded one, so nothing is asked, and the empty new list
    // deletes it. The 777 survives because the text is read again: the copy in memory still holds
    // 100 for February.
    EXPECT_EQ(Personalausleihungen::Speichern(5, 2010, {mai}, {}, [&] { ++gefragt; return true; }),
              Personalausleihungen::Speicherausgang::Gespeichert);
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(gespeichert(), QStringLiteral("2<2010<1010111<777<0<#"));

    // Another station changed May: the question; "Nein" writes nothing.
    schreiben(QStringLiteral("5<2010<4020111<1<0<#"));
    // The window loaded no record of May, but one is stored now, so the answer decides. After "no"
    // the other station's record stays as it is.
    EXPECT_EQ(Personalausleihungen::Speichern(5, 2010, {}, {mai}, [&] { ++gefragt; return false; }),
              Personalausleihungen::Speicherausgang::Abgelehnt);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(gespeichert(), QStringLiteral("5<2010<4020111<1<0<#"));
    EXPECT_EQ(Personalausleihungen::AnAndererStationGeaendert(),
              U("Die Personalausleihungen dieses Monats wurden inzwischen an einer anderen Station geändert. Sollen Ihre "
                "Eintragungen trotzdem gespeichert werden?"));

    // A refused lock: the message of the lock, nothing written.
    orvtest::Sperrbeobachter::verweigern(true);
    // The question would be answered with yes, so the refused lock alone prevents the save.
    EXPECT_THROW(Personalausleihungen::Speichern(5, 2010, {}, {mai}, [] { return true; }), OrvMeldung);
    orvtest::Sperrbeobachter::verweigern(false);
    EXPECT_EQ(gespeichert(), QStringLiteral("5<2010<4020111<1<0<#"));
}

// ---- The prints

void druckPruefen(const QString& format, const std::vector<QStringList>& zeilen, const Bemessungslisten::Druck& d,
                  int spalten, uint8_t betrieb, const QString& datei)
{
    // The heading row is a single text followed by tabs, which gives it as many cells as spalten
    // says; that count must fit the rows below it.
    QStringList text{QStringLiteral("Kopf") + QString(spalten - 1, u'\t')};
    for (const QStringList& r : zeilen)
        text << r.join(u'\t');
    const Listendruck::Tabelle t(format, text);
    orvtest::Listendruckumgebung umgebung;
    const std::array<QString, 6> leer{};
    const std::array<uint8_t, 21> keine{};
    const Listendruck::Layout l =
        Listendruck::ScrolllisteLayout(d.layout, t.Cols(), d.ueberschriften, leer, false, keine, leer, d.sonderfall, betrieb);
    Drucker dru;
    // ASSERT is possible because the function returns nothing, but it leaves just this helper, not
    // the calling test.
    ASSERT_TRUE(Listendruck::Drucken(dru, t, l, {}));
    // Checked apart from the listing, so that texts the printer left out are reported by their
    // number as well.
    EXPECT_EQ(dru.NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(dru.Auftrag()).toUtf8(), datei));
}

TEST_F(BemessungenAufDemOrdner, DruckKrankenkasseWieErwartet)
{
    kk(1, 3, 1, 11, QStringLiteral("1234"), 1, 1000.5, {{QStringLiteral("BemessungWB"), 1000.5}});
    kk(2, 3, 2, 11, QStringLiteral("1234"), 2, 2000, {{QStringLiteral("BemessungIESG"), 2000}});
    kk(1, 4, 1, 11, QStringLiteral("1234"), 1, 1100, {{QStringLiteral("Ecard"), 10}});
    const Zeitraum z{2010, 3, 4, false};
    std::vector<QStringList> zeilen;
    {
        // The connection lives for this block alone; the rows are complete before the print
        // begins.
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Bemessungslisten::Liste(
            z, Bemessungslisten::kKrankenkassenBetraege,
            [&](int m) {
                return Bemessungslisten::KrankenkasseMonat(db, {2010, {11, QStringLiteral("1234")}, 0}, m,
                                                           [](int, int g, int, bool) { return g; });
            },
            orvtest::BNName, Bemessungslisten::KrankenkassenArt());
    }
    const auto d = Bemessungslisten::Druckauftrag(Bemessungslisten::KrankenkassenTitel(QStringLiteral("Wiener"), QStringLiteral("1234")),
                                                  Bemessungslisten::kKrankenkassenLayout, z, QStringLiteral("3"));
    // For a range the heading names the year alone; the "3" passed as month text does not appear
    // in it. The print of the single month below has both month and year.
    EXPECT_EQ(d.ueberschriften[0], QStringLiteral("Bemessungen Wiener Gebietskrankenkasse, Kto.Nr. 1234, Jahr: 2010"));
    EXPECT_EQ(d.sonderfall, 1);
    // The 15 columns are the name, eleven amounts, the group code, the firm and the row code. The
    // 21 stands for the whole enterprise.
    druckPruefen(Bemessungslisten::kKrankenkasseBemessungFormat, zeilen, d, 15, 21, QStringLiteral("BemessungenKrankenkasse.txt"));
}

TEST_F(BemessungenAufDemOrdner, DruckGemeindeWieErwartet)
{
    const QString k = QStringLiteral("1010111");
    gm(1, 5, 1, k, 3000, 4);
    gm(2, 5, 2, k, 1500.5, 2);
    const Zeitraum z{2010, 5, 5, false};
    std::vector<QStringList> zeilen;
    {
        Datenbank db(gVerbindungOrdnerDB);
        zeilen = Bemessungslisten::Liste(
            z, 2, [&](int m) { return Bemessungslisten::GemeindeMonat(db, k, 2010, m, 0, {}); }, orvtest::BNName,
            Bemessungslisten::GemeindeArt());
    }
    const auto d = Bemessungslisten::Druckauftrag(
        Bemessungslisten::GemeindeTitel({QStringLiteral("Wien"), QStringLiteral("1010"), QStringLiteral("111")}),
        Bemessungslisten::kGemeindeLayout, z, QStringLiteral("5"));
    EXPECT_EQ(d.ueberschriften[0], QStringLiteral("Bemessungen Wien, Kto.Nr.: 111, Monat: 5 Jahr: 2010"));
    // Five columns here: the name, two amounts, the firm and the row code, since the
    // municipality's rows carry no group code.
    druckPruefen(Bemessungslisten::kGemeindeBemessungFormat, zeilen, d, 5, 0, QStringLiteral("BemessungenGemeinde.txt"));
}

} // namespace
