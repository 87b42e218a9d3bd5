// The net-to-gross search: the longest search the net field admits (9.999.999,99 with overtime;
// aim under 100 ms) and 1,000 searches of nets from 1.000,00 to 5.000,00 (aim under 1 ms each on
// average).
#include "Grundlagen/basKontext.h"
#include "payroll/NettoBrutto.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"

#include <benchmark/benchmark.h>

namespace {

void laden()
{
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 10;
    basKrankenkassen::SVWerteLaden();
    basLohnsteuer::LohnsteuerwerteLaden();
}

void BM_NettoBruttoHoechstesNetto(benchmark::State& state)
{
    laden();
    NettoBrutto::Eingaben e;
    e.N = 9999999.99f;
    e.A = 173;
    e.U = {10, 5, 2, 3, 1};
    int kandidaten = 0;
    for (auto _ : state) {
        const NettoBrutto::Suchergebnis r = NettoBrutto::Suchen(e, {2010, 10});
        kandidaten = r.kandidaten;
        benchmark::DoNotOptimize(r.kandidat.Netto);
    }
    state.counters["Kandidaten"] = kandidaten;
}
BENCHMARK(BM_NettoBruttoHoechstesNetto)->Unit(benchmark::kMillisecond);

void BM_NettoBrutto1000Suchen(benchmark::State& state)
{
    laden();
    NettoBrutto::Eingaben e;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            e.N = 1000.0f + float(i) * 4;
            benchmark::DoNotOptimize(NettoBrutto::Suchen(e, {2010, 10}).kandidat.Netto);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NettoBrutto1000Suchen)->Unit(benchmark::kMillisecond);

} // namespace
