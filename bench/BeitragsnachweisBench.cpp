// The contribution statement: the status pass of the fund list over 5,000 outbox rows of the month
// (aim: under 100 ms), and the statement of one fund account over the stored month of 9,899
// employees with its records.
#include "Grundlagen/basKontext.h"
#include "payroll/basKrankenkassen.h"
#include "socialinsurance/Beitragsnachweisrechnung.h"
#include "socialinsurance/Beitragsnachweisstand.h"

#include <benchmark/benchmark.h>

namespace {

// Builds synthetic outbox rows and account rows in memory and times only the calculations on them,
// with no folder or database involved. The modulo patterns spread the cases evenly and make every
// run identical. The second benchmark also needs the social insurance values, which it loads after
// setting the year and before its loop.
void BM_Statuslauf5000(benchmark::State& state)
{
    std::vector<Beitragsnachweisstand::Paar> paare;
    for (int i = 0; i < 50; ++i)
        paare.push_back({11 + i % 9, QString::number(1000 + i)});
    std::vector<Beitragsnachweisstand::Statuszeile> zeilen;
    for (int i = 0; i < 5000; ++i) {
        QString text(1300 * (1 + i % 4), QLatin1Char(' '));
        text.replace(114, 4, QString::number(2008 + i % 3));
        // Fund and account repeat together only every 450 rows: row 450 has fund 11 and account
        // 1000 like pair 0, row 50 has fund 16. So 600 of the 5,000 rows match a pair.
        zeilen.push_back({i + 1, 11 + i % 9, QString::number(1000 + i % 50), i % 3 ? QStringLiteral("##") : QStringLiteral("#1#"),
                          i % 5 ? 20 : 23, text});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Beitragsnachweisstand::Statuslauf(paare, zeilen, 2010, 2010));
}
BENCHMARK(BM_Statuslauf5000)->Unit(benchmark::kMillisecond);

void BM_Statement9899(benchmark::State& state)
{
    gAbrechnungsjahr = 2010;
    basKrankenkassen::SVWerteLaden();
    std::vector<Beitragsnachweisrechnung::Kontozeile> zeilen;
    for (int i = 1; i <= 9899; ++i) {
        Beitragsnachweisrechnung::Kontozeile z;
        z.dnNummer = i;
        z.codeIndex = i % 2 ? 1 : 30;
        z.dnArt = i % 2 ? 1 : 3;
        z.lfd = 2000 + i % 100;
        // Every seventh employee gets 1000 here, 1,414 of the 9,899.
        z.sz = i % 7 ? 0 : 1000;
        z.mvBasis = 2000.0;
        z.ku = z.lfd;
        zeilen.push_back(z);
    }
    Beitragsnachweissaetze::Kopf k;
    k.monat = 3;
    k.jahr = 2010;
    for (auto _ : state) {
        const auto e = Beitragsnachweisrechnung::Berechnen(zeilen, true);
        // Building the records from the result is inside the loop, so the time covers both steps.
        benchmark::DoNotOptimize(Beitragsnachweisrechnung::Datensaetze(e, k));
    }
}
BENCHMARK(BM_Statement9899)->Unit(benchmark::kMillisecond);

} // namespace
