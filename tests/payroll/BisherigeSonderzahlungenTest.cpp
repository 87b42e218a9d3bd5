// The special payments of the year before the month being settled: the year-to-date totals and
// the rows of the list of earlier special payments.
#include "LohnlaufTestbasis.h"

#include "payroll/BisherigeSonderzahlungen.h"

namespace {

using orvtest::LohnlaufTest;
using BisherigeSonderzahlungen::BisherigeSZAnzeigen;

class BisherigeSZ : public LohnlaufTest {
protected:
    void SetUp() override
    {
        LohnlaufTest::SetUp();
        gFreibetragSonstigeBezuege = 620;
        gHoechstbeitragsgrundlageTag = 131;
    }
    // A month with holiday bonus and its totals as the store leaves them.
    void monatMitUZ(int m, double uz)
    {
        auto& k = z->mLohnkonto[m];
        k.UZ = uz;
        k.normaleSZBrutto = uz;
        k.Freibetrag = 100;
        k.BemessungSVSZ = uz;
        k.FreiwilligeAbfindungenBenutzt = 10;
        k.zusSechstelBenutzt = 1;
    }
};

struct Jahresstand {
    double freibetrag, svBemessung, abfindungen, zusSechstel;
    std::array<double, 6> sz;
};

struct BisherFall {
    const char* name;
    int monat;
    int beschaeftigungsart;
    double vorbezugSZ, freibetragVorher, abfindungenVorher;
    bool nurLA310ImFebruar;   // February pays only the insolvency SZ share (pay type 310)
    Jahresstand soll;
};

void PrintTo(const BisherFall& f, std::ostream* os) { *os << f.name; }

class BisherigeSZFall : public BisherigeSZ, public ::testing::WithParamInterface<BisherFall> {};

// January 1,000 UZ in every case; from March on it counts.
TEST_P(BisherigeSZFall, Jahresstand)
{
    const BisherFall& f = GetParam();
    z->mMonat = f.monat;
    z->mVorbezugSZ = f.vorbezugSZ;
    z->mFreibetragVorher = f.freibetragVorher;
    z->mVorbezuegeFreiwilligeAbfindungen = f.abfindungenVorher;
    monatMitUZ(1, 1000);
    if (f.nurLA310ImFebruar) {
        z->mLohnkonto[2].ZusatzBetrag[lohnkonto::SZAnteilInsolvenz] = 300;
        z->mLohnkonto[2].Freibetrag = 55;          // not counted: no normal SZ, no SZ abroad
        z->mLohnkonto[2].BemessungSVSZ = 300;
    }
    const QStringList zeilen = BisherigeSZAnzeigen(*z, f.beschaeftigungsart);
    EXPECT_DOUBLE_EQ(z->mFreibetragVerbraucht, f.soll.freibetrag);
    EXPECT_DOUBLE_EQ(z->mSZBemessungVerbraucht, f.soll.svBemessung);
    EXPECT_DOUBLE_EQ(z->mAbfindungenVerbraucht, f.soll.abfindungen);
    EXPECT_DOUBLE_EQ(z->mZusSechstelVerbraucht, f.soll.zusSechstel);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(z->mBisherigeSZ[i], f.soll.sz[i]) << "kind " << i;
    EXPECT_EQ(zeilen.isEmpty(), f.monat == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, BisherigeSZFall,
    ::testing::Values(
        // January: nothing of the months, only the start values from outside the account.
        BisherFall{"JanuarNurStartwerte", 1, 2, 10000, 0, 500, false, {620, 7860, 500, 0, {}}},
        BisherFall{"JanuarOhneVorbezuege", 1, 2, 0, 0, 0, false, {0, 0, 0, 0, {}}},
        // 10,000 outside the account, daily maximum base 131: SV base 60 x 131 = 7,860.
        BisherFall{"VorbezuegeGedeckelt", 2, 2, 10000, 0, 0, false, {620 + 100, 7860 + 1000, 10, 1, {1000}}},
        BisherFall{"VorbezuegeUnterDeckel", 2, 2, 400, 0, 0, false, {400 + 100, 400 + 1000, 10, 1, {1000}}},
        BisherFall{"FreibetragVorherGilt", 2, 2, 400, 80, 0, false, {80 + 100, 400 + 1000, 10, 1, {1000}}},
        // Pay type 310 of February adds to the UZ total, its other totals do not count.
        BisherFall{"NurLohnart310", 3, 2, 0, 0, 0, true, {100, 1000, 10, 1, {1300}}},
        // A company pensioner has used the whole tax-free amount before the months are added.
        BisherFall{"Betriebspensionist", 2, 22, 0, 0, 0, false, {620 + 100, 1000, 10, 1, {1000}}},
        BisherFall{"BetriebspensionistJanuar", 1, 22, 0, 0, 0, false, {620, 0, 0, 0, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BisherigeSZ, BetriebspensionistHatDenFreibetragVorherVerbraucht)
{
    z->mMonat = 1;
    BisherigeSZAnzeigen(*z, BisherigeSonderzahlungen::kBetriebspensionist);
    EXPECT_DOUBLE_EQ(z->mFreibetragVorher, 620);
}

// Rows of every kind in their order within each month, the invention premiums after all of them;
// a second call starts the totals anew.
TEST_F(BisherigeSZ, ZeilenInDerReihenfolgeDerArten)
{
    z->mMonat = 4;
    auto& feb = z->mLohnkonto[2];
    feb.normaleSZBrutto = 1;
    feb.einmaligePraemie = 50;
    feb.UZ = 1000;
    feb.Jubilaeumsgeld = 2000;
    feb.WR = 1100.5;
    feb.sonstigeSZ = 7;
    feb.Urlaubsabloese = 300;
    feb.Diensterfindung = 400;
    auto& jan = z->mLohnkonto[1];
    jan.ZusatzBetrag[lohnkonto::SZAuslandstaetigkeit] = 900;   // counts the month without normal SZ
    jan.Diensterfindung = 250;
    jan.UZ = 12;
    z->mLohnkonto[3].Diensterfindung = 99;    // no SZ this month: only its invention row
    z->mLohnkonto[4].UZ = 5000;               // the month being settled is not listed
    z->mLohnkonto[4].normaleSZBrutto = 5000;

    const QStringList soll = {
        "01\tUrlaubszuschuss\t12,00",
        "02\tUrlaubszuschuss\t1.000,00",
        "02\tWeihnachtsremuneration\t1.100,50",
        "02\tsonstige Sonderzahlung\t7,00",
        QString::fromUtf8("02\tUrlaubsablöse\t300,00"),
        QString::fromUtf8("02\tJubiläumsgeld\t2.000,00"),
        QString::fromUtf8("02\teinmalige Prämie\t50,00"),
        "01\tDiensterfindung\t250,00",
        "02\tDiensterfindung\t400,00",
        "03\tDiensterfindung\t99,00",
    };
    EXPECT_EQ(BisherigeSZAnzeigen(*z, 2), soll);
    EXPECT_EQ(BisherigeSZAnzeigen(*z, 2), soll);
    const std::array<double, 6> summen{1012, 1100.5, 7, 300, 2000, 50};
    EXPECT_EQ(z->mBisherigeSZ, summen);
}

} // namespace
