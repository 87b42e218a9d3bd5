// Opening the company window of a folder with 9,999 named cost centres and 50 insurer accounts of
// the company: the load fills both grids (the cost centres with drawing off) and every field.
#include "Testdatenbanken.h"
#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/Fenster/frmFirmenstammdaten.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_FirmenfensterOeffnen(benchmark::State& state)
{
    QTemporaryDir dir;
    basDatenbanken::DatenbankenFuerTestAnlegen(dir.path() + QLatin1Char('/'), 1, 2010);
    {
        Datenbank db(gVerbindungOrdnerDB);
        QString kostenstellen, kassen;
        for (int n = 1; n <= 9999; ++n)
            kostenstellen += QStringLiteral("%1\tKostenstelle %1#").arg(n);
        for (int i = 0; i < 50; ++i)
            kassen += QStringLiteral("1*%1*K%2***#").arg(11 + i % 9).arg(i, 6, 10, QLatin1Char('0'));
        db.ausfuehren(QStringLiteral("UPDATE \"Firmenstammdaten\" SET \"Kostenstellen\" = ?, \"Krankenkassen\" = ? WHERE \"ID\" = 1"),
                      {kostenstellen, kassen});
        basFirmenstammdaten::FirmenstammdatenLaden(db);
    }
    gBetrieb = 1;
    for (auto _ : state) {
        frmFirmenstammdaten f;
        benchmark::DoNotOptimize(f.mGeladen);
        f.mAbgebrochen = true;  // closes without its save
    }
}
BENCHMARK(BM_FirmenfensterOeffnen)->Unit(benchmark::kMillisecond);

} // namespace
