// The cost-centre and e-card lists and the prints of the employee lists: the column layout as a
// table, the printed listings against expected files (with and without vertical lines, over a
// page break), the centres of two employees and a centre missing from the catalogue, the e-card
// persons of two employees in a row, a December-only fee, and the sort keys of equal names.
#include "OrvTest.h"
#include "../print/Druckliste.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "lists/DienstnehmerlistenDruck.h"
#include "lists/Ecardliste.h"
#include "lists/Kostenstellenliste.h"
#include "masterdata/StammdatenListen.h"
#include "print/Drucker.h"

#include <gtest/gtest.h>

namespace {

using namespace DienstnehmerlistenDruck;

// Turns a list of grid column numbers into one flag per column. The order in the list has no
// effect, and each number must be below kGridSpalten, as the index is not checked.
std::array<bool, kGridSpalten> Sichtbar(std::initializer_list<int> spalten)
{
    std::array<bool, kGridSpalten> s{};
    for (int a : spalten)
        s[size_t(a)] = true;
    return s;
}

// ---- layout

TEST(ListenDruck, NurNummerUndNameHochformat)
{
    const auto l = Anordnen(Sichtbar({0, 1}));
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->quer);
    EXPECT_EQ(l->gesamt, 80);  // 20 + 10 + 50
    ASSERT_EQ(l->spalten.size(), 2u);
    // The number is right-aligned, so its x is 2 mm after the left margin start of 20 would
    // suggest otherwise: the column ends at 28, 2 mm before the name begins at 30.
    EXPECT_EQ(l->spalten[0].x, 18);  // the first column's right end is 28
    EXPECT_EQ(l->spalten[1].x, 30);
    // breiteLetzte is thus 50, the full width of the name column, and "Anm." starts where that
    // column ends.
    EXPECT_EQ(l->spalten[1].x + l->breiteLetzte, 80);  // "Anm."
}

TEST(ListenDruck, BreiteEntscheidetAusrichtung)
{
    struct Fall {
        const char* name;
        std::initializer_list<int> spalten;
        int gesamt;
        std::optional<bool> quer;  // none: refused
    };
    // Below 195 the list is portrait, from 195 landscape, and 280 still fits. Columns 24 and 25
    // add 160 to the 80 of number and name; column 10 adds another 50, and the resulting 290 is
    // refused.
    for (const Fall& f : {Fall{"PartnerUndArbeitsstaette", {0, 1, 24, 25}, 240, true},
                          Fall{"MitEMail", {0, 1, 10, 24, 25}, 290, std::nullopt},
                          Fall{"Unter195", {0, 1, 4, 10}, 180, false},
                          Fall{"Genau195", {0, 1, 3, 4, 5, 6}, 195, true},
                          Fall{"Genau280", {0, 1, 24, 25, 5, 6}, 280, true}}) {
        const auto l = Anordnen(Sichtbar(f.spalten));
        EXPECT_EQ(l.has_value(), f.quer.has_value()) << f.name;
        // A refused layout has no values to compare, so for "MitEMail" only the refusal itself is
        // checked.
        if (l && f.quer) {
            EXPECT_EQ(l->gesamt, f.gesamt) << f.name;
            EXPECT_EQ(l->quer, *f.quer) << f.name;
        }
    }
}

TEST(ListenDruck, RechtsbuendigeVorLinksbuendigerLaesstZweiMillimeter)
{
    // number, name, "Bezug" (right, 20), "Bank" (left, 25)
    const auto l = Anordnen(Sichtbar({0, 1, 12, 18}));
    ASSERT_TRUE(l);
    ASSERT_EQ(l->spalten.size(), 4u);
    EXPECT_TRUE(l->spalten[2].rechts);
    EXPECT_EQ(l->spalten[2].x, 100);     // right end of "Bezug": 80 + 20
    // The vertical line stands 1 mm before the next column's start: 101 before 102, and 126 before
    // the total of 127.
    EXPECT_EQ(l->spalten[2].linie, 101);
    EXPECT_EQ(l->spalten[3].x, 102);     // 100 + 25 + 2 - 25
    EXPECT_EQ(l->spalten[3].linie, 126);
    // 80 for number and name, 20 for "Bezug", the gap of 2 and 25 for "Bank".
    EXPECT_EQ(l->gesamt, 127);
    // the last column right-aligned: "Anm." 2 mm after its right end
    const auto r = Anordnen(Sichtbar({0, 1, 12}));
    // x of a right-aligned column is already its right end, so only the gap is added and not the
    // width of 20.
    EXPECT_EQ(r->breiteLetzte, 2);
}

// Prints to a registered test printer and compares the job, written out as text, with expected
// files.
class ListenDruckAuflistung : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        // The test printer is registered first, then chosen by its name in gDruckername.
        orvtest::listendruckerAnmelden();
        gDruckername = orvtest::kListendrucker;
        gFirmenname.fill(QString());
        gFirmenname[1] = QStringLiteral("Muster GmbH");
        gOrdner = 1;
        gBetrieb = 1;
    }
    // These globals and the printer registration outlive the fixture, so they are reset here;
    // otherwise a firm name or the test printer would carry over into later tests.
    void TearDown() override
    {
        gOhneSenkrechteStriche = 0;
        gFirmenname.fill(QString());
        druck::Druckgeraete::TestgeraeteAbmelden();
        OrvTest::TearDown();
    }
    // Each row gets all kGridSpalten cells, whichever columns a test shows, because cells are
    // addressed by grid column number. The name is too long for its 50 mm on purpose, and the
    // title's date is fixed so that the listing is the same on every day.
    Listenangaben angaben(int zeilen)
    {
        Listenangaben a;
        a.titel = Titel(1, QStringLiteral("Muster GmbH"), QDate(2010, 3, 15));
        a.anzahl = zeilen;
        for (int i = 1; i <= zeilen; ++i) {
            QStringList z;
            for (int g = 0; g < kGridSpalten; ++g)
                z << QString();
            z[0] = QString::number(i);
            z[1] = QStringLiteral("Mustermann-Langname-der-nicht-passt Max %1").arg(i);
            z[12] = QStringLiteral("1.234,50");
            z[18] = QStringLiteral("Sparkasse");
            a.zeilen.push_back(z);
        }
        return a;
    }
    Drucker m_dru;
};

TEST_F(ListenDruckAuflistung, MitUndOhneSenkrechteStriche)
{
    const auto l = Anordnen(Sichtbar({0, 1, 12, 18}));
    ASSERT_TRUE(l);
    Listenangaben a = angaben(3);
    // Both prints go through the same printer object, so each listing is compared before the next
    // print starts.
    ASSERT_TRUE(Drucken(m_dru, *l, a));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(m_dru.Auftrag()).toUtf8(), QStringLiteral("Dienstnehmerliste_Striche.txt")));
    // Layout and rows stay as they were; this flag is the only difference between the two prints.
    a.ohneSenkrechteStriche = true;
    ASSERT_TRUE(Drucken(m_dru, *l, a));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(m_dru.Auftrag()).toUtf8(), QStringLiteral("Dienstnehmerliste_ohne_Striche.txt")));
}

TEST_F(ListenDruckAuflistung, UeberSeitenumbruch)
{
    // The width is 240, between the limits of 195 and 280.
    const auto l = Anordnen(Sichtbar({0, 1, 24, 25}));  // landscape
    ASSERT_TRUE(l);
    ASSERT_TRUE(Drucken(m_dru, *l, angaben(40)));
    const auto& auftrag = m_dru.Auftrag();
    EXPECT_EQ(auftrag.seiten.size(), 2u);
    // Checks that the page break made no text get lost: the printer counts what it could not
    // print.
    EXPECT_EQ(m_dru.NichtGedruckteTexte(), 0);
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(auftrag).toUtf8(), QStringLiteral("Dienstnehmerliste_quer_zwei_Seiten.txt")));
}

TEST_F(ListenDruckAuflistung, KostenstellenUndEcard)
{
    // Sixty rows with the centre's name in rows 0, 20 and 40 only, the way the list itself names a
    // centre just once, at the head of its block.
    std::vector<QStringList> k;
    for (int i = 0; i < 60; ++i)
        k.push_back({i % 20 == 0 ? QStringLiteral("10 Verwaltung") : QString(), QString::number(i + 1),
                     QStringLiteral("Huber Max"), QStringLiteral("50")});
    ASSERT_TRUE(ListeDrucken(m_dru, Liste::Kostenstellen, k));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(m_dru.Auftrag()).toUtf8(), QStringLiteral("Kostenstellenliste.txt")));
    // The last two cells take the places of the sort keys for name and number. The long names test
    // the narrow name columns.
    std::vector<QStringList> e{{"0001", "Huber-Sehr-Langer-Doppelname Max", "", "1234010170", "JA", "12", "x", "y"},
                               {"", "", "Huber-Sehr-Lange-Partnerin Anna", "2345010170", "NEIN", "", "x", "y"}};
    ASSERT_TRUE(ListeDrucken(m_dru, Liste::Ecard, e));
    EXPECT_TRUE(orvtest::WieErwartet(orvtest::Auflistung(m_dru.Auftrag()).toUtf8(), QStringLiteral("Ecardliste.txt")));
}

// ---- cost centres

TEST(Kostenstellenliste, ZweiZentrenUndEinFehlendes)
{
    const auto katalog = Kostenstellenliste::KatalogLesen(QStringLiteral("20\tVertrieb#10\tVerwaltung#30\tLager#"));
    ASSERT_TRUE(katalog);
    // A catalogue of "0" means that there are no cost centres, and no catalogue is returned.
    EXPECT_FALSE(Kostenstellenliste::KatalogLesen(QStringLiteral("0")));
    // Number, name and the share in percent for each centre.
    std::vector<Kostenstellenliste::Dienstnehmer> dn{
        {1, "Huber Max", {{10, 60}, {20, 40}}},
        {2, "Maier Eva", {{20, 100}}},
        {3, "Nie Da", {{99, 100}}},  // a centre missing from the catalogue: not listed
    };
    // The catalogue leads: for each centre in its order the employees are looked up. 30 has nobody
    // and so gets neither a heading nor an empty row, and no empty row follows the last block.
    const auto z = Kostenstellenliste::Zeilen(*katalog, dn);
    const std::vector<QStringList> erwartet{
        {"20 Vertrieb", "1", "Huber Max", "40"},
        {"", "2", "Maier Eva", "100"},
        {"", "", "", ""},
        {"10 Verwaltung", "1", "Huber Max", "60"},
    };
    EXPECT_EQ(z, erwartet);
}

TEST(Kostenstellenliste, ZuordnungenAusDemIndex)
{
    // The cost centres are in the fourth "§" field, up to its first "#". Each entry is number,
    // share and "*", the share in hundredths of a percent: 6050 becomes 60.5. The second entry for
    // 10 would give 1 and is ignored.
    const QString daten = QString::fromUtf8("a§b§c§10+6050+*20+3950+*10+100+*#rest§e");
    const auto z = Kostenstellenliste::Zuordnungen(daten);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_DOUBLE_EQ(z.at(10), 60.5);  // the first entry of a number counts
    EXPECT_DOUBLE_EQ(z.at(20), 39.5);
}

// ---- e-card

QString Eintrag(std::vector<StammdatenListen::EcardPerson> personen)
{
    // The year must equal the one handed to Auswerten, because a fee in another year's entry does
    // not count.
    StammdatenListen::Jahreseintrag e;
    e.jahr = 2010;
    e.alleinverdiener = StammdatenListen::Alleinverdiener::Keine;
    e.ecard = std::move(personen);
    return StammdatenListen::JahreseintraegeVerbinden({e});
}

TEST(Ecardliste, NurDezemberGebuehrWirdGelistetZweiDienstnehmerNacheinander)
{
    // One paying person, here Anna in month 12, is enough to list all three; those without a fee
    // show "NEIN".
    const auto a = Ecardliste::Auswerten(7, "Huber", "Max",
                                         Eintrag({{"Huber Max", "1234010170", 0, ""}, {"Huber Anna", "2345010170", 1, "12"},
                                                  {"Huber Kind", "3456010170", 0, ""}}),
                                         2010);
    const auto za = Ecardliste::Zeilen(a);
    ASSERT_EQ(za.size(), 3u);
    EXPECT_EQ(za[0], (QStringList{"0007", "Huber Max", "", "1234010170", "NEIN", "", "Huber Max1", "00071"}));
    // Anna's keys are built from the employee, not from her own name: "Huber Max" and 0007, each
    // followed by her position 2. That keeps her with him in either sort.
    EXPECT_EQ(za[1], (QStringList{"", "", "Huber Anna", "2345010170", "JA", "12", "Huber Max2", "00072"}));
    // the next employee has persons but no fee: not listed, and none of the first one's persons remains
    const auto b = Ecardliste::Auswerten(8, "Maier", "Eva", Eintrag({{"Maier Eva", "4444010170", 0, ""}}), 2010);
    EXPECT_TRUE(Ecardliste::Zeilen(b).empty());
    // There are three person slots, and those not filled stay blank.
    EXPECT_TRUE(b.personen[1].name.isEmpty());
    EXPECT_TRUE(b.personen[2].name.isEmpty());
}

TEST(Ecardliste, GleicheNamenNachSuffixSortiert)
{
    // Number 12 is added before number 3, so the input is not yet in number order and the second
    // sort has to move rows.
    Ecardliste::Dienstnehmer a{12, "Huber", "Max", {{{"Huber Max", "1", 1, 3}, {"Anna", "2", 0, 0}, {}}}, true};
    Ecardliste::Dienstnehmer b{3, "Huber", "Max", {{{"Huber Max", "3", 1, 5}, {}, {}}}, true};
    std::vector<QStringList> zeilen = Ecardliste::Zeilen(a);
    for (const QStringList& z : Ecardliste::Zeilen(b))
        zeilen.push_back(z);
    // Both employees have the key "Huber Max1"; the stable sort leaves such equal rows in the
    // order they were added.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList& x, const QStringList& y) { return x[6] < y[6]; });
    // one block by name, each employee's row before his person's by the suffix
    EXPECT_EQ(zeilen[0][6], "Huber Max1");
    EXPECT_EQ(zeilen[1][6], "Huber Max1");
    EXPECT_EQ(zeilen[2][6], "Huber Max2");
    // The keys are compared as text, which works only because the number is padded to four digits:
    // "00031" comes before "00121", while "31" would come after "121".
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList& x, const QStringList& y) { return x[7] < y[7]; });
    EXPECT_EQ(zeilen[0][7], "00031");
    EXPECT_EQ(zeilen[1][7], "00121");
    EXPECT_EQ(zeilen[2][7], "00122");
}

} // namespace
