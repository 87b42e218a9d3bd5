/*
 * Tests the month record by itself: a value-initialised year is empty, amounts keep double
 * precision, and UeberstundensaetzeAbleiten fills six taxable and six free overtime rates from
 * three bases. The rates are table driven: each SatzFall carries the bases and both expected
 * arrays, and the parameterised test copies the bases into a fresh record, derives, and compares
 * slot by slot.
 */
#include "accounts/LohnkontoMonat.h"

#include <gtest/gtest.h>

namespace {

TEST(LohnkontoMonat, EinNeuerMonatIstLeer)
{
    LohnkontoJahr jahr{};
    for (const LohnkontoMonat& m : jahr) {
        EXPECT_EQ(m, LohnkontoMonat{});
        EXPECT_EQ(m.Gehalt, 0.0);
        EXPECT_TRUE(m.Bearbeitungsart.isEmpty());
        EXPECT_TRUE(m.KuendigungsentschaedigungBis.isNull());
        EXPECT_TRUE(m.UrlaubsentschaedigungBis.isNull());
        EXPECT_EQ(m.LohnartNummer[8], 0);
    }
    // Thirteen elements let a month number from 1 to 12 serve as the index without subtracting
    // one.
    EXPECT_EQ(jahr.size(), 13u);
}

TEST(LohnkontoMonat, BetraegeBehaltenDoppelteGenauigkeit)
{
    // A single-precision field lost the cents above 131,072.
    LohnkontoMonat m;
    m.BemessungSVlfd = 131072.37;
    m.Gewerkschaft = 200000.01;
    EXPECT_DOUBLE_EQ(m.BemessungSVlfd, 131072.37);
    // Floats near 200,000 lie 1/64 apart, so 200000.01 would come back as 200000.015625. If the
    // member itself were a float, the cast would change nothing and this check would fail.
    EXPECT_NE(static_cast<double>(static_cast<float>(m.Gewerkschaft)), m.Gewerkschaft);
}

struct SatzFall {
    const char* name;
    double basis, soUebSt, davonFrei;
    std::array<double, 6> pflichtig, frei;
};

void PrintTo(const SatzFall& f, std::ostream* os) { *os << f.name; }

class Ueberstundensaetze : public ::testing::TestWithParam<SatzFall> {};

TEST_P(Ueberstundensaetze, AusDenBasenAbgeleitet)
{
    const SatzFall& f = GetParam();
    LohnkontoMonat m;
    m.BasisUeberstunden = f.basis;
    m.BasisSoUebSt = f.soUebSt;
    m.DavonFrei = f.davonFrei;
    lohnkonto::UeberstundensaetzeAbleiten(m);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(m.UeberstundenSatzPflichtig[i], f.pflichtig[i]) << "Art " << i;
        EXPECT_DOUBLE_EQ(m.UeberstundenSatzFrei[i], f.frei[i]) << "Art " << i;
    }
}

// Slot 5 splits its own base: 18.00 less 4.50 free leaves 13.50 taxable.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Ueberstundensaetze,
    ::testing::Values(
        SatzFall{"NurUeberstundenbasis", 10.0, 0, 0, {10, 20, 30, 10, 10, 0}, {5, 0, 0, 10, 20, 0}},
        SatzFall{"MitSonstigenUndFreiemTeil", 12.35, 18.0, 4.5, {12.35, 24.7, 37.05, 12.35, 12.35, 13.5},
                 {6.18, 0, 0, 12.35, 24.7, 4.5}},
        SatzFall{"OhneBasisSonstigeGanzFrei", 0, 15.0, 15.0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 15.0}},
        // halves rounded away from zero: 2.345 x 2 = 4.69, 2.345 / 2 = 1.1725 -> 1.17
        SatzFall{"HalbeCentVonNullWeg", 2.345, 10.005, 0, {2.345, 4.69, 7.04, 2.345, 2.345, 10.01},
                 {1.17, 0, 0, 2.345, 4.69, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
