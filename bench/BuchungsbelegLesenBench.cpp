// The posting voucher's read of the stored month (Lohnkontenabfrage::Lesen, month 12 of 2010, every
// firm and group) on the folders of 1,000 and 5,000 employees, against the raw read of the same
// rows: the same statement prepared and stepped through the SQLite C API on a connection of its
// own, every value taken by its type (aim: at most 3× at 5,000). The two run in turns within one
// benchmark, so that a busy machine slows both alike: the time is the voucher's read, the counters
// give the medians of both and their ratio.
#include "OrdnerMitMonaten.h"

#include "data/Datenbank.h"
#include "data/KollationDeutsch.h"
#include "monthend/Lohnkontenabfrage.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench::OrdnerMitMonaten;

struct Wert {
    int typ = SQLITE_NULL;
    sqlite3_int64 ganz = 0;
    double zahl = 0;
    std::string text;
};

// Opens the file, runs `sql` with the whole-number values bound in order, takes every value of
// every row and closes it; returns the number of rows.
size_t rohLesen(const std::string& pfad, const QString& sql, const std::vector<int>& werte, std::vector<Wert>& zeile)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, kWartezeitAndereStationMs);
    // The text columns are declared with the German collation; the statement compares no text.
    sqlite3_create_collation(db, kKollationDeutsch, SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
        const int r = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
        return r != 0 ? r : la - lb;
    });
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK) {
        const std::string fehler = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(fehler);
    }
    for (size_t i = 0; i < werte.size(); ++i)
        sqlite3_bind_int(s, int(i) + 1, werte[i]);
    const int spalten = sqlite3_column_count(s);
    zeile.resize(std::max(zeile.size(), size_t(spalten)));
    size_t zeilen = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ++zeilen;
        for (int i = 0; i < spalten; ++i) {
            Wert& w = zeile[size_t(i)];
            w.typ = sqlite3_column_type(s, i);
            if (w.typ == SQLITE_INTEGER)
                w.ganz = sqlite3_column_int64(s, i);
            else if (w.typ == SQLITE_FLOAT)
                w.zahl = sqlite3_column_double(s, i);
            else if (w.typ != SQLITE_NULL)
                w.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), size_t(sqlite3_column_bytes(s, i)));
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return zeilen;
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
        rohZeilen = rohLesen(pfad, sql, {f.jahr, f.monat}, zeile);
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
