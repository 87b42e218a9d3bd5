// The pay-type lines over the run state's grid rows: the number field's rules, the line sum with
// the mileage rates, the total, and the transfer between the entry panel and the rows.
#include "OrvTest.h"

#include "masterdata/basLohnarten.h"
#include "payroll/Lohnartenzeilen.h"
#include "payroll/LohnlaufZustand.h"

// A grid row prints as its five cells.
static void PrintTo(const LohnartenZeile& r, std::ostream* os)
{
    *os << "[" << r.Nummer.toStdString() << "|" << r.Bezeichnung.toStdString() << "|" << r.Menge.toStdString() << "|"
        << r.Satz.toStdString() << "|" << r.Betrag.toStdString() << "]";
}

namespace {

using namespace Lohnartenzeilen;

QString U(const char* s) { return QString::fromUtf8(s); }

// The catalogue: 5 "Kilometergeld", 6 "kilometer privat", 7 "Taggeld", 12 "Prämie"; 60 and 73
// carry names as the hours' pay types do.
class LohnartenzeilenTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        basLohnarten::LohnartenLeeren();
        gLohnartBezeichnung[5] = U("Kilometergeld");
        gLohnartBezeichnung[6] = U("kilometer privat");
        gLohnartBezeichnung[7] = U("Taggeld");
        gLohnartBezeichnung[12] = U("Prämie");
        gLohnartBezeichnung[60] = U("Normalstunden");
        gLohnartBezeichnung[73] = U("Urlaubsentgelt");
    }
    void TearDown() override
    {
        basLohnarten::LohnartenLeeren();
        OrvTest::TearDown();
    }
    Eingabezeile zeile(const char* nr, const char* menge, const char* satz)
    {
        Eingabezeile p;
        p.Lohnart = U(nr);
        LohnartGeaendert(p);
        p.Menge = U(menge);
        p.EPreis = U(satz);
        return p;
    }
    LohnlaufZustand z;
};

TEST_F(LohnartenzeilenTest, NummerfeldVerlassenUndPruefen)
{
    const struct { const char* text; bool zulaessig; const char* gezeigt; const char* name; } faelle[] = {
        {"", true, "", ""},          {"7", true, "07", "Taggeld"},   {"07", true, "07", "Taggeld"},
        {"8", false, "08", ""},      // no name in the catalogue
        {"59", false, "59", ""},     {"60", false, "60", "Normalstunden"}, {"73", false, "73", "Urlaubsentgelt"},
        {"74", false, "74", ""},     {"99", false, "99", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(LohnartZulaessig(U(f.text)), f.zulaessig);
        EXPECT_EQ(LohnartFormatieren(U(f.text)), U(f.gezeigt));
        Eingabezeile p;
        p.Lohnart = U(f.text);
        LohnartGeaendert(p);
        EXPECT_EQ(p.Bezeichnung, U(f.name));
    }
}

struct Kilometerfall {
    const char* name;
    const char* nr;
    const char* satz;
    const char* summe;
};
void PrintTo(const Kilometerfall& f, std::ostream* os) { *os << f.name; }

class KilometerzeileTest : public LohnartenzeilenTest, public ::testing::WithParamInterface<Kilometerfall> {};

TEST_P(KilometerzeileTest, HundertKilometer)
{
    const Kilometerfall& f = GetParam();
    Eingabezeile p = zeile(f.nr, "100", f.satz);
    LohnartSummeBerechnen(z, p, 1);
    EXPECT_EQ(p.Summe, U(f.summe));
    EXPECT_EQ(z.fgrLohnarten[1].Satz, U(f.satz)) << "the rate column keeps the typed rate";
    EXPECT_EQ(z.fgrLohnarten[1].Betrag, U(f.summe));
    EXPECT_EQ(z.fgrLohnarten[10].Betrag, U(f.summe).trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    Lohnartenzeilen, KilometerzeileTest,
    ::testing::Values(Kilometerfall{"K_034", "05", "0,34", " 34,00"}, Kilometerfall{"K_035", "05", "0,35", " 35,60"},
                      Kilometerfall{"K_036", "05", "0,36", " 36,00"}, Kilometerfall{"K_037", "05", "0,37", " 37,60"},
                      Kilometerfall{"k_034", "06", "0,34", " 34,00"}, Kilometerfall{"k_035", "06", "0,35", " 35,60"},
                      Kilometerfall{"k_036", "06", "0,36", " 36,00"}, Kilometerfall{"k_037", "06", "0,37", " 37,60"},
                      Kilometerfall{"Andere_034", "07", "0,34", " 34,00"}, Kilometerfall{"Andere_035", "07", "0,35", " 35,00"},
                      Kilometerfall{"Andere_036", "07", "0,36", " 36,00"}, Kilometerfall{"Andere_037", "07", "0,37", " 37,00"}),
    [](const ::testing::TestParamInfo<Kilometerfall>& i) { return std::string(i.param.name); });

TEST_F(LohnartenzeilenTest, SummeUndGesamt)
{
    z.fgrLohnarten[2] = {U("12"), U("Prämie"), U("1,00"), U("150,00"), U(" 150,00")};
    Eingabezeile p = zeile("07", "3", "26,40");
    LohnartSummeBerechnen(z, p, 1);
    EXPECT_EQ(p.Summe, U(" 79,20"));
    EXPECT_TRUE(p.EPreisAktiv);
    EXPECT_EQ(z.fgrLohnarten[1].Menge, U("3,00"));
    EXPECT_EQ(z.fgrLohnarten[1].Satz, U("26,40"));
    EXPECT_EQ(z.fgrLohnarten[10].Betrag, U("229,20"));

    // Clearing the quantity: the rate closes, the sum is a single blank, the total drops.
    p.Menge.clear();
    LohnartSummeBerechnen(z, p, 1);
    EXPECT_FALSE(p.EPreisAktiv);
    EXPECT_EQ(p.Summe, U(" "));
    EXPECT_EQ(z.fgrLohnarten[1].Menge, QString());
    EXPECT_EQ(z.fgrLohnarten[1].Betrag, U(" "));
    EXPECT_EQ(z.fgrLohnarten[10].Betrag, U("150,00"));

    // While the program fills the panel no row is written; the total is still computed.
    z.mEreignisseAktiv = 0;
    p.Menge = U("10");
    LohnartSummeBerechnen(z, p, 1);
    EXPECT_EQ(p.Summe, U(" 264,00"));
    EXPECT_EQ(z.fgrLohnarten[1].Betrag, U(" "));
    EXPECT_EQ(z.fgrLohnarten[10].Betrag, U("150,00"));
}

TEST_F(LohnartenzeilenTest, ZeilenkopfNurMitNummer)
{
    Eingabezeile p = zeile("07", "", "");
    ZeilenkopfSchreiben(z, p, 3);
    EXPECT_EQ(z.fgrLohnarten[3].Nummer, U("07"));
    EXPECT_EQ(z.fgrLohnarten[3].Bezeichnung, U("Taggeld"));
    p = zeile("", "", "");
    ZeilenkopfSchreiben(z, p, 4);
    EXPECT_EQ(z.fgrLohnarten[4], LohnartenZeile{});
}

TEST_F(LohnartenzeilenTest, UebertragenAbwaertsAufwaertsUndGrenzen)
{
    // Store from row 1: the row takes the panel's texts, row 2 becomes current and comes into the panel.
    z.fgrLohnarten[2] = {U("05"), U("anders benannt"), U("100,00"), U("0,35"), U(" 35,00")};
    Eingabezeile p = zeile("07", "3", "26,40");
    LohnartSummeBerechnen(z, p, 1);
    int r = 1;
    LohnartenzeileUebertragen(z, p, r, 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(z.fgrLohnarten[1], (LohnartenZeile{U("07"), U("Taggeld"), U("3"), U("26,40"), U(" 79,20")})) << "the panel's texts as they stand";
    EXPECT_EQ(p.Lohnart, U("05"));
    EXPECT_EQ(p.Bezeichnung, U("Kilometergeld")) << "the catalogue's name, not the row's";
    EXPECT_EQ(p.EPreis, U("0,35"));
    EXPECT_EQ(p.Summe, U(" 35,60"));
    EXPECT_EQ(z.fgrLohnarten[2].Betrag, U(" 35,00")) << "loading writes no row";
    EXPECT_EQ(z.mEreignisseAktiv, 1);

    // Up from row 2 to row 1; up from row 1 stays.
    LohnartenzeileUebertragen(z, p, r, 2);
    EXPECT_EQ(r, 1);
    LohnartenzeileUebertragen(z, p, r, 2);
    EXPECT_EQ(r, 1);

    // Storing from row 9 does not move further; the total row counts as row 9.
    p = zeile("12", "1", "5");
    r = 9;
    LohnartenzeileUebertragen(z, p, r, 1);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(z.fgrLohnarten[9].Nummer, U("12"));
    r = 10;
    LohnartenzeileUebertragen(z, p, r, 0);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(p.Lohnart, U("12"));
    EXPECT_EQ(z.fgrLohnarten[10].Bezeichnung, QString()) << "the total row is never written by a line";
}

} // namespace
