// Cross-check of the net-to-gross search with the month calculation of the payroll run: the
// accepted gross, fed as the monthly pay of a worker in group 1 with chamber levy and housing
// promotion, gives the same SV contribution, wage tax and net in the run of the same month.
#include "LohnlaufTestbasis.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basSubAllg.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/NettoBrutto.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <cmath>

namespace {

struct Abgleichfall {
    const char* name;
    int jahr, monat;
    float netto;
};
void PrintTo(const Abgleichfall& f, std::ostream* os) { *os << f.name; }

class NettoBruttoAbrechnungTest : public orvtest::OrvTest, public ::testing::WithParamInterface<Abgleichfall> {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(m_meldungen->meldungen().empty()) << m_meldungen->texte().join(QLatin1Char('\n')).toStdString();
        OrvTest::TearDown();
    }
};

TEST_P(NettoBruttoAbrechnungTest, GleicheBeitraegeSteuerUndNetto)
{
    const Abgleichfall& f = GetParam();
    gAbrechnungsjahr = int16_t(f.jahr);
    gAbrechnungsmonat = int16_t(f.monat);
    gBetriebsneugruendung = 0;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basExekution::ExekutionswerteLaden();
    basDBDZKomSt::DBDZKomStWerteLaden();

    NettoBrutto::Eingaben e;  // worker A1, KU and WB
    e.N = f.netto;
    const NettoBrutto::Suchergebnis r = NettoBrutto::Suchen(e, {f.jahr, f.monat});
    ASSERT_EQ(r.ausgang, NettoBrutto::Ausgang::Gefunden);
    const double brutto = r.kandidat.G;

    // the run: group 1 (contribution code 1, with unemployment insurance), rate of the group plus
    // the chamber levy and the housing promotion, a full month
    LohnlaufZustand z;
    z.mMonat = f.monat;
    LohnkontoMonat& m = z.Monat();
    m.SVGruppe = 1;
    m.Beschaeftigungsart = 1;
    m.Lohnsteuertage = 30;
    m.BruttoLfd = brutto;
    m.BemessungSVlfd = brutto;
    m.BemessungLohnsteuerLfd = brutto;
    m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = brutto;
    m.Mitarbeitervorsorgebeitrag = brutto;
    z.txtTage = QStringLiteral("30");
    z.mGehaltStamm = brutto;
    z.mNormaleBemessungLohnsteuer = brutto;
    z.mBeitragscode = 1;
    z.mDNSatzOhneUmlagen = gBeitragssatzDN[1];
    z.mDNSatz = gBeitragssatzDN[1] + gKUSatz + gWohnbaufoerderungSatz[1];
    z.mDNSatzSZ = z.mDNSatzOhneUmlagen;
    z.mDGSatzBasis = 21.7;
    z.mLohnsteuerAbziehen = 1;
    z.mBundesland = 1;
    z.mMVTage = 30;
    orvtest::TestDienste d;
    d.art = 1;
    ASSERT_TRUE(basAbrechnungBerechnen::AbrechnungBerechnen(z, d));
    if (r.kandidat.Minderung == 0) {
        // without a reduction both round the same product once: the same cent everywhere
        EXPECT_NEAR(m.SVLfd, r.kandidat.SVBeitrag, 0.001);
        EXPECT_NEAR(m.LohnsteuerLfd, r.kandidat.LohnsteuerBetrag, 0.001);
        EXPECT_NEAR(m.Netto, r.kandidat.Netto, 0.001);
        return;
    }
    // With a reduction the run rounds the full contribution and the reduction apart
    // (Runden(R x B) - Runden(points x B)); the calculation rounds once on the reduced rate
    // (Runden((R - points) x B)). Oktober2008: 18.2 % x 1152.75 = 209.80, 2 % = 23.06 -> 186.74 in
    // the run, 16.2 % x 1152.75 = 186.7455 -> 186.75 here. The contributions differ by at most a
    // cent, the tax and the net follow from it by at most a cent more.
    const double B = r.kandidat.SVBemessung;
    const double lauf = std::round(z.mDNSatz * B) / 100
                        - std::round(double(r.kandidat.Minderung) * B) / 100;
    EXPECT_NEAR(m.SVLfd, lauf, 0.001);
    EXPECT_LE(std::fabs(m.SVLfd - r.kandidat.SVBeitrag), 0.0101);
    EXPECT_LE(std::fabs(m.LohnsteuerLfd - r.kandidat.LohnsteuerBetrag), 0.0101);
    EXPECT_LE(std::fabs(m.Netto - r.kandidat.Netto), 0.0201);
}

INSTANTIATE_TEST_SUITE_P(Faelle, NettoBruttoAbrechnungTest,
                         ::testing::Values(Abgleichfall{"Mai2007", 2007, 5, 1500}, Abgleichfall{"Maerz2008", 2008, 3, 950},
                                           Abgleichfall{"Oktober2008", 2008, 10, 950},
                                           Abgleichfall{"Oktober2010", 2010, 10, 1500},
                                           Abgleichfall{"Mai2010Niedrig", 2010, 5, 900}),
                         [](const ::testing::TestParamInfo<Abgleichfall>& i) { return std::string(i.param.name); });

} // namespace
