// The rules of the fields of rare, special and termination payments without a window.
#include "LohnlaufTestbasis.h"

#include "payroll/SonderzahlungsRegeln.h"

namespace {

using namespace SonderzahlungsRegeln;
using orvtest::LohnlaufTest;

struct EndeFall {
    const char* name;
    const char* text;
    bool zulaessig;
};

class EndeAnspruch : public LohnlaufTest, public ::testing::WithParamInterface<EndeFall> {};

// Exit on 15.03.2009, payroll year 2009: exit + 300 days is 09.01.2010.
TEST_P(EndeAnspruch, GegenAustrittUndJahr)
{
    gAbrechnungsjahr = 2009;
    EXPECT_EQ(EndeAnspruchZulaessig(QString::fromUtf8(GetParam().text), QDate(2009, 3, 15), 2009), GetParam().zulaessig);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, EndeAnspruch,
                         ::testing::Values(EndeFall{"Leer", "", true},
                                           EndeFall{"Unlesbar", "xy", true},
                                           EndeFall{"AmAustritt", "15.03.2009", true},
                                           EndeFall{"TagVorAustritt", "14.03.2009", false},
                                           EndeFall{"Austritt300Tage", "09.01.2010", true},
                                           EndeFall{"Austritt301Tage", "10.01.2010", false},
                                           EndeFall{"KurzeSchreibweise", "30.6", true},   // year of the payroll
                                           EndeFall{"Im2011", "02.01.2011", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An end in 2010 for the payroll year 2009 meets only the exit rules; one in 2011 fails by its year
// even a day after the exit.
TEST_F(EndeAnspruch, JahrNachDemFolgejahrImmerAbgelehnt)
{
    const QDate austritt(2009, 12, 31);
    EXPECT_FALSE(EndeAnspruchZulaessig(QStringLiteral("31.12.2010"), austritt, 2009));  // 365 days
    EXPECT_TRUE(EndeAnspruchZulaessig(QStringLiteral("27.10.2010"), austritt, 2009));           // 300 days
    EXPECT_FALSE(EndeAnspruchZulaessig(QStringLiteral("01.01.2011"), QDate(2010, 12, 31), 2009));
    EXPECT_TRUE(EndeAnspruchZulaessig(QStringLiteral("01.01.2011"), QDate(2010, 12, 31), 2010));
    EXPECT_FALSE(EndeAnspruchZulaessig(QStringLiteral("01.01.2009"), QDate(), 2009));   // no exit
}

TEST_F(LohnlaufTest, PeriodeUndSperre)
{
    EXPECT_TRUE(SperreNachLoeschenAufheben(*z));   // nothing typed
    z->txtUrlaubsentschaedigung = "1,00";
    z->txtBeginnAnspruchUE = "16.03.2010";
    z->txtEndeAnspruchUE = "20.03.2010";
    EXPECT_FALSE(PeriodeVollstaendig(*z, Entschaedigung::UE));   // working days missing
    EXPECT_FALSE(SperreNachLoeschenAufheben(*z));
    z->txtWerktage = "4";
    EXPECT_TRUE(PeriodeVollstaendig(*z, Entschaedigung::UE));
    EXPECT_TRUE(SperreNachLoeschenAufheben(*z));
    // A KE amount with only its begin keeps the pages locked; cleared, it no longer does.
    z->txtKuendigungsentschaedigung = "500,00";
    z->txtBeginnAnspruchKUe = "16.03.2010";
    EXPECT_FALSE(PeriodeVollstaendig(*z, Entschaedigung::KE));
    EXPECT_FALSE(SperreNachLoeschenAufheben(*z));
    z->txtKuendigungsentschaedigung.clear();
    EXPECT_TRUE(SperreNachLoeschenAufheben(*z));
    EXPECT_EQ(BeginnAnspruch(QDate(2010, 3, 31)), "01.04.2010");
}

struct GrenzFall {
    const char* name;
    double wert, grenze, zusatz;
    bool zulaessig;
};
class Grenzen : public LohnlaufTest, public ::testing::WithParamInterface<GrenzFall> {};

TEST_P(Grenzen, SVBemessungVorher)
{
    // The pay as the limit, no normal hours beside it.
    const GrenzFall& f = GetParam();
    EXPECT_EQ(SVBemessungVorherZulaessig(f.wert, f.grenze, f.zusatz), f.zulaessig);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Grenzen,
                         ::testing::Values(GrenzFall{"Null", 0, -5, 0, true},
                                           GrenzFall{"GleichDemGehalt", 2000, 2000, 0, true},
                                           GrenzFall{"EinCentDarueber", 2000.01, 2000, 0, false},
                                           GrenzFall{"MitNormalstunden", 2500, 2000, 500, true},
                                           GrenzFall{"Negativ", -1, 2000, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LohnlaufTest, SZAnteile)
{
    EXPECT_FALSE(SZAnteilInsolvenzZulaessig(-0.01, 100));
    EXPECT_TRUE(SZAnteilInsolvenzZulaessig(0, 100));
    EXPECT_TRUE(SZAnteilInsolvenzZulaessig(100, 100));
    EXPECT_FALSE(SZAnteilInsolvenzZulaessig(100.01, 100));
    EXPECT_TRUE(SZAnteilEntschaedigungZulaessig(100, 100));
    EXPECT_FALSE(SZAnteilEntschaedigungZulaessig(100.01, 100));
}

// Other months 300.10 + 0.20; the month being settled (3) carries an old value that does not count.
TEST_F(LohnlaufTest, DiensterfindungBisZurGrenze)
{
    z->mZusSechstelGrenze = 1000.3;
    z->mLohnkonto[1].Diensterfindung = 300.1;
    z->mLohnkonto[12].Diensterfindung = 0.2;
    z->mLohnkonto[3].Diensterfindung = 999;
    EXPECT_TRUE(DiensterfindungZulaessig(*z, 700));
    EXPECT_FALSE(DiensterfindungZulaessig(*z, 700.01));
    EXPECT_EQ(DiensterfindungMeldung(1000.3), QString::fromUtf8("Diensterfindungen können nur bis zu einem Betrag von 1.000,30 abgerechnet werden."));
}

TEST_F(LohnlaufTest, AbfertigungAusDurchschnittUndMonaten)
{
    z->txtDurchschnittMitSZ = "2.500,00";
    QString betrag;
    ASSERT_TRUE(AbfertigungVorschlagen(*z, "3", betrag));
    EXPECT_EQ(betrag, "7.500,00");
    EXPECT_FALSE(AbfertigungVorschlagen(*z, "0", betrag));
    z->txtAbfertigung = "5.000,00";
    EXPECT_FALSE(AbfertigungVorschlagen(*z, "3", betrag));   // a typed amount stays
    EXPECT_EQ(AbfertigungAusMonaten(*z, "3"), "7.500,00");   // leaving the months overwrites it
    EXPECT_EQ(AbfertigungAusMonaten(*z, ""), "");
    z->txtAbfertigung.clear();
    z->mATZSVVorher = 1;
    EXPECT_FALSE(AbfertigungVorschlagen(*z, "3", betrag));   // partial retirement: no proposal
}

} // namespace
