// A folder of 1,000 employees with ten years of fully written payroll accounts: a new trial copy
// made and opened (aim: under 2 s), and the yearly compaction of the folder database through the
// apply of the month, year and firm dialog (aim: under 2 s).
#include "Ordner1000.h"
#include "Grundlagen/basHardwareinformationen.h"
#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "app/MonatJahrBetrieb.h"
#include "app/Originalkopie.h"
#include "app/basOrdnerOeffnen.h"
#include "data/Datenbank.h"
#include "data/basDatenbanken.h"
#include "data/basFirmenstammdaten.h"
#include "platform/Datum.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using bench::kDienstnehmer;
using bench::kJahre;
using bench::Ordner1000;

Ordner1000& ordner()
{
    static std::unique_ptr<Ordner1000> o(new Ordner1000);
    return *o;
}

double dateiMB(const QString& pfad)
{
    return double(QFileInfo(pfad).size()) / (1024.0 * 1024.0);
}

} // namespace

// "Neue Kopie der Lohnverrechnung herstellen" with a copy already on disk (it is replaced), and
// the opening of the folder in the new copy.
static void BM_NeueKopie1000(benchmark::State& state)
{
    Ordner1000& o = ordner();
    o.oeffnen();
    using Uhr = std::chrono::steady_clock;
    double kopieMs = 0, oeffnenMs = 0;
    int n = 0;
    for (auto _ : state) {
        const auto beginn = Uhr::now();
        Originalkopie::NeueKopieHerstellen();
        const auto mitte = Uhr::now();
        Originalkopie::Umschalten(true);
        const auto ende = Uhr::now();
        kopieMs += std::chrono::duration<double, std::milli>(mitte - beginn).count();
        oeffnenMs += std::chrono::duration<double, std::milli>(ende - mitte).count();
        ++n;
        state.PauseTiming();
        if (!gInKopie || gVerbindungOrdnerDB != Originalkopie::DateienDesOrdners().kopieDatenbank) {
            state.SkipWithError("Die Kopie wurde nicht geöffnet.");
            break;
        }
        Originalkopie::Umschalten(false);
        state.ResumeTiming();
    }
    state.counters["Kopieren_ms"] = benchmark::Counter(kopieMs / qMax(n, 1));
    state.counters["Oeffnen_ms"] = benchmark::Counter(oeffnenMs / qMax(n, 1));
    state.counters["Lohnkonten"] = benchmark::Counter(kDienstnehmer * kJahre * 12);
    state.counters["Datei_MB"] = benchmark::Counter(dateiMB(Originalkopie::DateienDesOrdners().eigeneDatenbank));
}
BENCHMARK(BM_NeueKopie1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first change of month in a new program year: rows 1 and 4 written, the folder database
// compacted (VACUUM INTO beside it, renamed over it). The internal backup C is left out.
static void BM_Jahreskomprimierung1000(benchmark::State& state)
{
    Ordner1000& o = ordner();
    o.oeffnen();
    gSicherungStandC = 0;
    int16_t monat = gAbrechnungsmonat;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Datenbank db(gVerbindungOrdnerDB);
            basFirmenstammdaten::KomprimierungsjahrSpeichern(db, 2009);
        }
        gJahrLetzteKomprimierung = 2009;
        monat = monat == 6 ? 5 : 6;
        state.ResumeTiming();
        const auto e = MonatJahrBetrieb::Uebernehmen({monat, 2010, gBetrieb});
        if (!e.komprimiert) {
            state.SkipWithError("Die Datenbank wurde nicht komprimiert.");
            break;
        }
    }
    state.counters["Lohnkonten"] = benchmark::Counter(kDienstnehmer * kJahre * 12);
    state.counters["Datei_MB"] = benchmark::Counter(dateiMB(gVerbindungOrdnerDB));
}
BENCHMARK(BM_Jahreskomprimierung1000)->Unit(benchmark::kMillisecond)->Iterations(5);
