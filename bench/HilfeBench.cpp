// Speed of the program description: one full-text search asks for 2,100 raw topics (aim: under
// 20 ms), and the longest topic is converted to rich text on every F1 (aim: under 1 ms).
#include "help/Inhaltsverzeichnis.h"
#include "help/basHilfeLohn.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SucheUeberAlleThemen(benchmark::State& state)
{
    basHilfeLohn::WertequelleSetzen([] {
        basHilfeLohn::Jahreswerte w;
        w.jahr = 2010;
        w.hoechstbeitragsgrundlageTag = 137;
        w.geringfuegigkeitsgrenzeMonat = 366.33;
        return w;
    });
    for (auto _ : state) {
        // A term found nowhere walks every key.
        benchmark::DoNotOptimize(Inhaltsverzeichnis::Suchen(QStringLiteral("QQQXYZ")));
    }
}
BENCHMARK(BM_SucheUeberAlleThemen)->Unit(benchmark::kMillisecond);

void BM_LaengstesThemaUmwandeln(benchmark::State& state)
{
    QString laengstes;
    for (const basHilfeLohn::Schluessel& s : basHilfeLohn::AlleSchluessel()) {
        const QString r = basHilfeLohn::Rohtext(s.kapitel, s.abschnitt, s.thema);
        if (r.size() > laengstes.size())
            laengstes = r;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(basHilfeLohn::Umwandeln(laengstes, false));
}
BENCHMARK(BM_LaengstesThemaUmwandeln)->Unit(benchmark::kMicrosecond);

} // namespace
