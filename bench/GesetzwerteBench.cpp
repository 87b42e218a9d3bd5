// Loading the statutory values of one year (each folder opening does it) and one monthly wage
// tax (each payroll run and re-roll month calls it).
#include "Grundlagen/basKontext.h"
#include "payroll/basDBDZKomSt.h"
#include "payroll/basExekution.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <benchmark/benchmark.h>

static void BM_JahreswerteLaden(benchmark::State& state)
{
    int jahr = 2001;
    for (auto _ : state) {
        gAbrechnungsjahr = int16_t(jahr);
        basExekution::ExekutionswerteLaden();
        basKrankenkassen::SVWerteLaden();
        basDBDZKomSt::DBDZKomStWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        benchmark::DoNotOptimize(gBeitragssatz[1]);
        jahr = jahr == 2010 ? 2001 : jahr + 1;
    }
}
BENCHMARK(BM_JahreswerteLaden);

static void BM_LohnsteuerMonat(benchmark::State& state)
{
    gAbrechnungsjahr = int16_t(state.range(0));
    gAbrechnungsmonat = 7;
    basLohnsteuer::LohnsteuerwerteLaden();
    double bemessung = 1800;
    double lst = 0;
    for (auto _ : state) {
        basLohnsteuer::LohnsteuerBerechnen(bemessung, 30, -1, lst, 1, 2, 0);
        benchmark::DoNotOptimize(lst);
        bemessung = bemessung > 6000 ? 1800 : bemessung + 13.37;
    }
}
BENCHMARK(BM_LohnsteuerMonat)->Arg(2003)->Arg(2004)->Arg(2007)->Arg(2010);
