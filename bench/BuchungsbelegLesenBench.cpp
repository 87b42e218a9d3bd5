// The posting voucher's read of the stored month (Lohnkontenabfrage::Lesen, month 12 of 2010, every
// firm and group) on the folders of 1,000 and 5,000 employees, against the raw read of the same
// rows: the same statement prepared and stepped through the SQLite C API on a connection of its
// own, every value taken by its type (aim: at most 3× at 5,000). The two run in turns within one
// benchmark, so that a busy machine slows both alike: the time is the voucher's read, the counters
// give the medians of both and their ratio.
#include "OrdnerMitMonaten.h"
#include "RohSqlite.h"

#include "data/Datenbank.h"
#include "monthend/Lohnkontenabfrage.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using bench::OrdnerMitMonaten;

using bench::roh::Wert;

// Reads the statement with the whole-number values bound in order through a connection of its
// own; returns the number of rows.
size_t rohLesen(const std::string& pfad, const QString& sql, int jahr, int monat, std::vector<Wert>& zeile)
{
    bench::roh::Verbindung v(pfad);
    size_t anzahl = 0;
    return size_t(v.lesen(sql.toUtf8().constData(), zeile, anzahl, {jahr, monat}));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_BuchungsbelegLesenGegenRoh(benchmark::State& state)
{
    auto o = OrdnerMitMonaten::Kopie(int(state.range(0)));
    const std::string pfad = o->datenbank().toStdString();
    Lohnkontenabfrage::Filter f;
    f.jahr = 2010;
    f.monat = 12;
    const QString sql = Lohnkontenabfrage::Anweisung(f);
    using Uhr = std::chrono::steady_clock;
    std::vector<double> lesen, roh;
    size_t zeilen = 0, rohZeilen = 0;
    std::vector<Wert> zeile;
    for (auto _ : state) {
        const auto beginn = Uhr::now();
        {
            Datenbank db(o->datenbank());
            const auto z = Lohnkontenabfrage::Lesen(db, f);
            zeilen = z.size();
            benchmark::DoNotOptimize(z.data());
        }
        const auto mitte = Uhr::now();
        rohZeilen = rohLesen(pfad, sql, f.jahr, f.monat, zeile);
        benchmark::DoNotOptimize(zeile.data());
        const auto ende = Uhr::now();
        lesen.push_back(std::chrono::duration<double, std::milli>(mitte - beginn).count());
        roh.push_back(std::chrono::duration<double, std::milli>(ende - mitte).count());
        state.SetIterationTime(lesen.back() / 1000.0);
    }
    if (zeilen != rohZeilen)
        state.SkipWithError("the two reads gave different rows");
    state.counters["Zeilen"] = double(zeilen);
    state.counters["Lesen_ms"] = median(lesen);
    state.counters["Roh_ms"] = median(roh);
    state.counters["Faktor"] = median(roh) > 0 ? median(lesen) / median(roh) : 0.0;
}
BENCHMARK(BM_BuchungsbelegLesenGegenRoh)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace
