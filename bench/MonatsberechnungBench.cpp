// One full month of one employee: running pay with a holiday bonus, SV, wage tax, net pay,
// levies and the provision fund.
#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/basSubAllg.h"
#include "payroll/AbrechnungDienste.h"
#include "payroll/LohnlaufZustand.h"
#include "payroll/basAbrechnungBerechnen.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <benchmark/benchmark.h>
#include <memory>

static void BM_MonatsberechnungEinDienstnehmer(benchmark::State& state)
{
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 6;
    gBetriebsneugruendung = 0;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
    basExekution::ExekutionswerteLaden();
    basDBDZKomSt::DBDZKomStWerteLaden();
    auto z = std::make_unique<LohnlaufZustand>();
    z->mMonat = 6;
    LohnkontoMonat& m = z->Monat();
    m.SVGruppe = 1;
    m.Beschaeftigungsart = 1;
    m.Lohnsteuertage = 30;
    m.BruttoLfd = m.BemessungSVlfd = m.BemessungLohnsteuerLfd = 2500;
    m.BemessungDB = m.BemessungDZ = m.BemessungKommunalsteuer = 2500;
    m.Mitarbeitervorsorgebeitrag = 2500;
    z->txtTage = QStringLiteral("30");
    z->txtUZ = QStringLiteral("2500");
    z->mSechstel = 5000;
    z->mDNSatz = 18.07;
    z->mDNSatzOhneUmlagen = 17.07;
    z->mDNSatzSZ = 17.07;
    z->mDGSatzBasis = 21.83;
    z->mLohnsteuerAbziehen = 1;
    z->mFirmaDB = z->mDBRechnen = z->mFirmaDZ = z->mDZRechnen = 1;
    z->mFirmaKommunalsteuer = z->mKommunalsteuerRechnen = 1;
    z->mBundesland = 1;
    z->mMVTage = 30;
    const LohnkontoMonat vorlage = m;
    AbrechnungDiensteLeer d(2);
    basAbrechnungBerechnen::Zwischenwerte w;
    for (auto _ : state) {
        z->Monat() = vorlage;  // the intake's result, as each run starts from it
        basAbrechnungBerechnen::AbrechnungBerechnen(*z, d, w);
        benchmark::DoNotOptimize(z->Monat().Netto);
    }
}
BENCHMARK(BM_MonatsberechnungEinDienstnehmer);

// The copy of the whole run state that every calculation and every intake keep, so that a
// refused or failed run can put everything back.
static void BM_LohnlaufZustandKopieren(benchmark::State& state)
{
    auto z = std::make_unique<LohnlaufZustand>();
    z->txtGehalt = QStringLiteral("2500");
    z->mLohnkonto[6].BruttoLfd = 2500;
    for (auto _ : state) {
        const LohnlaufZustand kopie = *z;
        benchmark::DoNotOptimize(kopie.mLohnkonto[6].BruttoLfd);
    }
}
BENCHMARK(BM_LohnlaufZustandKopieren);
