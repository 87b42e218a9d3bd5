// One password check of the login: the entry against the stored libsodium hash, as every change
// of the password field runs it (off the window's thread) and "&Bedienung gestatten" once more.
#include "admin/Anmeldung.h"
#include "data/basSchutzwort.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SchutzwortPruefen(benchmark::State& state)
{
    Anmeldedaten daten;
    daten.benutzer = 5;
    daten.gespeichert = basSchutzwort::SchutzwortVerschluesseln(QStringLiteral("GEHEIM"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Anmeldepruefung::Pruefen(daten, QStringLiteral("GEHEIM")).angenommen);
}
BENCHMARK(BM_SchutzwortPruefen)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
