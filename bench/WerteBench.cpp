// Speed of the amount helpers that run in every list, print and export: the standard rounding to
// cents and the amount text "#,##0.00", against the decimal-text definition they must match.
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "platform/vb.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

const std::vector<double>& Betraege()
{
    static const std::vector<double> werte = [] {
        std::mt19937_64 zufall(42);
        std::uniform_real_distribution<double> betrag(-50000.0, 50000.0);
        std::vector<double> v(4096);
        for (auto& w : v)
            w = betrag(zufall) * (1.0 + 0.0001);  // amounts with binary rests, as sums produce
        return v;
    }();
    return werte;
}

void BM_Runden(benchmark::State& state)
{
    const auto& werte = Betraege();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basLohn::Runden(werte[i++ & 4095]));
    }
}
BENCHMARK(BM_Runden);

void BM_RundenDezimaltext(benchmark::State& state)
{
    // the reference definition through the decimal text, for comparison
    const auto& werte = Betraege();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::RundenAufStellenDezimal(werte[i++ & 4095], 2));
    }
}
BENCHMARK(BM_RundenDezimaltext);

void BM_BetragFormatieren(benchmark::State& state)
{
    const auto& werte = Betraege();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basLohn::BetragFormatierenDouble(werte[i++ & 4095]));
    }
}
BENCHMARK(BM_BetragFormatieren);

void BM_FormatMuster(benchmark::State& state)
{
    // a general pattern goes through the pattern reader
    const auto& werte = Betraege();
    const QString muster = QStringLiteral("#,##0.00;-#,##0.00");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::Format(werte[i++ & 4095], muster));
    }
}
BENCHMARK(BM_FormatMuster);

void BM_CentFeld(benchmark::State& state)
{
    const auto& werte = Betraege();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basSubAllg::CentFeld(werte[i++ & 4095], 11, 0));
    }
}
BENCHMARK(BM_CentFeld);

} // namespace
