// The cost list of a stored month (section 0 of `DiverseDaten`) as the labour-cost lists read it:
// the employer's costs, the hours and every cost-centre pair, and the round trip through the
// account view's rewrite of the cost-centre part.
#include "OrvTest.h"

#include "accounts/basLohnkonten.h"
#include "accounts/Kostenliste.h"

namespace {

using basLohnkonten::Kostenliste;
using basLohnkonten::Kostenstellenanteil;

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Kostenliste& k)
{
    os << "{" << k.DGLaufend << ", " << k.DGSonder << ", " << k.Stunden << ", [";
    for (const Kostenstellenanteil& a : k.Paare)
        os << "(" << a.Nummer << ", " << a.Prozent << ")";
    return os << "]}";
}

struct Fall {
    const char* name;
    const char* diverseDaten;
    Kostenliste erwartet;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class KostenlisteLesen : public ::testing::TestWithParam<Fall> {};

TEST_P(KostenlisteLesen, Tabelle)
{
    EXPECT_EQ(basLohnkonten::KostenlisteLesen(QString::fromUtf8(GetParam().diverseDaten)), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KostenlisteLesen,
    ::testing::Values(
        // 65000 cents = 650,00 on current pay, nothing on special payments, 16800 hundredths = 168 hours,
        // cost centres 12 and 15 at 5000 hundredths = 50 % each
        Fall{"ZweiKostenstellen", "65000++16800++++12+5000+15+5000+#a#b#c#d####", {650, 0, 168, {{12, 50}, {15, 50}}}},
        Fall{"Leer", "", {}},
        Fall{"NurRaute", "#", {}},
        Fall{"NurElementNull", "1200", {12, 0, 0, {}}},
        Fall{"ElementeOhnePaare", "1200+300+15000++++", {12, 3, 150, {}}},
        // a lone number after element 6 is no pair
        Fall{"EinzelneNummerOhneAnteil", "1200++++++7", {12, 0, 0, {}}},
        // pairs are kept as stored, also one numbered 0 (the lists skip it) and one beyond 9999
        Fall{"PaareWieGespeichert", "100++++++0+2500+10000+7500+", {1, 0, 0, {{0, 25}, {10000, 75}}}},
        Fall{"KeineZahl", "abc+x+y", {0, 0, 0, {}}}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Kostenliste, AnteilIstDerErstePaarMitDerNummer)
{
    const Kostenliste k = basLohnkonten::KostenlisteLesen(QStringLiteral("1+2+3++++12+4000+15+6000+12+1000+"));
    EXPECT_DOUBLE_EQ(basLohnkonten::KostenstellenAnteil(k, 12), 40);  // the first pair of 12, not the second
    EXPECT_DOUBLE_EQ(basLohnkonten::KostenstellenAnteil(k, 15), 60);
    EXPECT_DOUBLE_EQ(basLohnkonten::KostenstellenAnteil(k, 7), 0);
}

TEST(Kostenliste, RundgangMitDerNeuaufteilungDerKontenansicht)
{
    // the account view rewrites the pairs and keeps elements 0 to 2: the lists read the same costs
    const QString gespeichert = QStringLiteral("65000+1234+16800++++12+5000+15+5000+#a#b#c#d####");
    const QString neu = basLohnkonten::KostenstellenEinsetzen(gespeichert, {{3, 33.33}, {4, 66.67}});
    const Kostenliste k = basLohnkonten::KostenlisteLesen(neu);
    EXPECT_DOUBLE_EQ(k.DGLaufend, 650);
    EXPECT_DOUBLE_EQ(k.DGSonder, 12.34);
    EXPECT_DOUBLE_EQ(k.Stunden, 168);
    ASSERT_EQ(k.Paare.size(), 2u);
    EXPECT_EQ(k.Paare[0], (Kostenstellenanteil{3, 33.33}));
    EXPECT_EQ(k.Paare[1], (Kostenstellenanteil{4, 66.67}));
    EXPECT_EQ(basLohnkonten::KostenstellenLesen(neu), k.Paare);
}

} // namespace
