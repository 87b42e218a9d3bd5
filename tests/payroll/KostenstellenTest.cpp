// The cost-centre split of a run: the grid filled from the stored string, taken over, removed,
// limited to nine rows, and the total that decides whether the panel may be closed.
#include "OrvTest.h"

#include "payroll/Kostenstellen.h"

namespace {

std::vector<QString> Namen()
{
    std::vector<QString> n(10000);
    n[12] = QStringLiteral("Verwaltung und Buchhaltung");  // longer than ten characters
    n[13] = QStringLiteral("Lager");
    for (int i = 20; i <= 29; ++i) n[static_cast<std::size_t>(i)] = QStringLiteral("Filiale %1").arg(i);
    return n;
}

struct AnzeigeFall {
    const char* name;
    const char* kostenstellen;
    std::vector<Kostenstellen::Zeile> zeilen;
    double summe;
};
void PrintTo(const AnzeigeFall& f, std::ostream* os) { *os << f.name; }

class KostenstellenAnzeigen : public ::testing::TestWithParam<AnzeigeFall> {};

TEST_P(KostenstellenAnzeigen, ZeilenUndSumme)
{
    const AnzeigeFall& f = GetParam();
    double summe = -1;
    const Kostenstellen::Raster r = Kostenstellen::Anzeigen(QString::fromUtf8(f.kostenstellen), Namen(), summe);
    EXPECT_EQ(r, f.zeilen);
    EXPECT_DOUBLE_EQ(summe, f.summe);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KostenstellenAnzeigen,
    ::testing::Values(
        // 5000 + 5000 hundredths = 50 + 50 = 100
        AnzeigeFall{"zwei_Haelften", "12+5000*13+5000*",
                    {{"0012 Verwaltung", "50"}, {"0013 Lager", "50"}}, 100},
        // stored 13 first: sorted by the padded number; 6667 + 3333 = 66,67 + 33,33 = 100
        AnzeigeFall{"sortiert", "13+3333*12+6667*",
                    {{"0012 Verwaltung", "66,67"}, {"0013 Lager", "33,33"}}, 100},
        // without the final "*" the last piece is not an entry: 50 alone
        AnzeigeFall{"ohne_letzten_Stern", "12+5000*13+5000", {{"0012 Verwaltung", "50"}}, 50},
        // a stored 40 / 35 / 24 adds up to 99: the real total, so the panel cannot close as is
        AnzeigeFall{"gespeichert_99", "12+4000*13+3500*20+2400*",
                    {{"0012 Verwaltung", "40"}, {"0013 Lager", "35"}, {"0020 Filiale 20", "24"}}, 99},
        // number 0 is skipped
        AnzeigeFall{"Nummer_0_uebersprungen", "0+5000*13+10000*", {{"0013 Lager", "100"}}, 100},
        // no split: the panel stays closable
        AnzeigeFall{"ohne_Aufteilung", "", {}, 100}),
    [](const auto& info) { return std::string(info.param.name); });

class KostenstellenBearbeiten : public orvtest::OrvTest {
protected:
    std::vector<QString> namen = Namen();
    double summe = 0;
    Kostenstellen::Raster r = Kostenstellen::Anzeigen(QStringLiteral("12+5000*13+5000*"), namen, summe);
};

TEST_F(KostenstellenBearbeiten, ProzentAendernErgibt110UndSperrtSchliessen)
{
    // 0012 from 50 to 60, 0013 stays 50: 60 + 50 = 110
    const auto u = Kostenstellen::Uebernehmen(r, summe, QStringLiteral("12"), QStringLiteral("60"), namen);
    EXPECT_FALSE(u.abgelehnt);
    EXPECT_TRUE(u.felderLeeren);
    EXPECT_DOUBLE_EQ(summe, 110);
    EXPECT_EQ(r[0].prozent, QStringLiteral("60"));
    EXPECT_FALSE(Kostenstellen::SchliessenErlaubt(summe));
    EXPECT_EQ(Kostenstellen::MeldungUngleich100, QStringLiteral("Prozent Kostenstellen ungleich 100."));
}

TEST_F(KostenstellenBearbeiten, LeeresProzentEntferntZeileBisZurUeberschrift)
{
    auto u = Kostenstellen::Uebernehmen(r, summe, QStringLiteral("13"), QString(), namen);
    EXPECT_TRUE(u.entfernt);
    EXPECT_FALSE(u.knopfAktiv);
    EXPECT_DOUBLE_EQ(summe, 50);  // 0012's 50 remain
    u = Kostenstellen::Uebernehmen(r, summe, QStringLiteral("12"), QString(), namen);
    EXPECT_TRUE(r.empty());       // the heading row alone
    EXPECT_DOUBLE_EQ(summe, 0);
}

TEST_F(KostenstellenBearbeiten, ZehnteKostenstelleAbgelehntAenderungErlaubt)
{
    for (int i = 20; i <= 26; ++i)
        Kostenstellen::Uebernehmen(r, summe, QString::number(i), QStringLiteral("0"), namen);
    ASSERT_EQ(r.size(), 9u);
    const Kostenstellen::Raster vorher = r;
    const double summeVorher = summe;
    const auto u = Kostenstellen::Uebernehmen(r, summe, QStringLiteral("27"), QStringLiteral("5"), namen);
    EXPECT_TRUE(u.abgelehnt);
    EXPECT_EQ(u.meldung, QStringLiteral("Pro Abrechnung können maximal 9 Kostenstellen hinterlegt werden."));
    EXPECT_EQ(r, vorher);
    EXPECT_DOUBLE_EQ(summe, summeVorher);
    // one of the nine may change: 0013 from 50 to 40 -> 50 + 40 + 7 x 0 = 90
    const auto v = Kostenstellen::Uebernehmen(r, summe, QStringLiteral("13"), QStringLiteral("40"), namen);
    EXPECT_FALSE(v.abgelehnt);
    EXPECT_DOUBLE_EQ(summe, 90);
}

TEST_F(KostenstellenBearbeiten, KommaProzentWieGetipptGezaehlt)
{
    Kostenstellen::Uebernehmen(r, summe, QStringLiteral("13"), QString(), namen);
    Kostenstellen::Uebernehmen(r, summe, QStringLiteral("20"), QStringLiteral("33,5"), namen);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].kostenstelle, QStringLiteral("0020 Filiale 20"));
    EXPECT_EQ(r[1].prozent, QStringLiteral("33,5"));  // as typed
    EXPECT_DOUBLE_EQ(summe, 83.5);                    // 50 + 33.5
    EXPECT_EQ(Kostenstellen::Zusammensetzen(r), QStringLiteral("12+5000*20+3350*"));
}

TEST_F(KostenstellenBearbeiten, ZeileSuchenKnopfUndVerlassen)
{
    EXPECT_EQ(Kostenstellen::KostenstelleZeile(r, QStringLiteral("13")), 2);
    EXPECT_EQ(Kostenstellen::KostenstelleZeile(r, QStringLiteral("14")), 0);
    // named and in the grid: enabled even without a percentage
    EXPECT_TRUE(Kostenstellen::KnopfNachNummer(r, QStringLiteral("13"), QString(), namen));
    // named, not in the grid: only with a percentage
    EXPECT_FALSE(Kostenstellen::KnopfNachNummer(r, QStringLiteral("20"), QString(), namen));
    EXPECT_TRUE(Kostenstellen::KnopfNachNummer(r, QStringLiteral("20"), QStringLiteral("10"), namen));
    // without a name: never
    EXPECT_FALSE(Kostenstellen::KnopfNachNummer(r, QStringLiteral("14"), QStringLiteral("10"), namen));
    // percentage change: in the grid keeps the state, else a non-zero percentage enables
    EXPECT_FALSE(Kostenstellen::KnopfNachProzent(r, QStringLiteral("12"), QStringLiteral("10"), false));
    EXPECT_FALSE(Kostenstellen::KnopfNachProzent(r, QStringLiteral("20"), QStringLiteral("0"), true));
    EXPECT_TRUE(Kostenstellen::KnopfNachProzent(r, QStringLiteral("20"), QStringLiteral("5"), false));
    // leaving the number field
    EXPECT_TRUE(Kostenstellen::NummerVerlassenErlaubt(QString(), namen));
    EXPECT_TRUE(Kostenstellen::NummerVerlassenErlaubt(QStringLiteral("12"), namen));
    EXPECT_FALSE(Kostenstellen::NummerVerlassenErlaubt(QStringLiteral("14"), namen));
    EXPECT_FALSE(Kostenstellen::NummerVerlassenErlaubt(QStringLiteral("0"), namen));
    EXPECT_FALSE(Kostenstellen::NummerVerlassenErlaubt(QStringLiteral("10012"), namen));  // beyond 9999
    EXPECT_FALSE(Kostenstellen::NummerVerlassenErlaubt(QStringLiteral("-3"), namen));
}

} // namespace
