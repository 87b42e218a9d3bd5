// The payroll run window: its pick list refilled over a full folder of 9,899 employees, as each
// keystroke in the name field does (aim: well under 5 ms), and the window opened on the sample
// folder until the pick list is filled (aim: under 300 ms).
#include "Testdatenbanken.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/basLohnarten.h"
#include "masterdata/basStammdaten.h"
#include "payroll/AbrechnungsfensterRegeln.h"
#include "payroll/Fenster/frmAbrechnung.h"
#include "payroll/basKrankenkassen.h"
#include "payroll/basLohnsteuer.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Measures the pick list alone on index arrays filled in memory, and the whole window on a
// temporary folder with a real database. Both go through the process-wide employee index, so each
// calls IndexLeeren when done, and the first also before filling it. Google Benchmark may call a
// function several times while it settles the iteration count, so the setup before each loop has
// to be repeatable; it is not part of the measured time.
void BM_AbrechnungDienstnehmerliste(benchmark::State& state)
{
    basStammdaten::IndexLeeren();
    gAbrechnungsjahr = 2010;
    gMaxDNNummer = 9899;
    gBetrieb = 1;
    const int16_t ein = basSubAllg::DatumAlsZahl(QDate(2005, 3, 1));
    for (int n = 1; n <= 9899; ++n) {
        // The names repeat every 977 numbers: employees 1 and 978 are both Mustermann1.
        gDNZuname[n] = QStringLiteral("Mustermann%1").arg(n % 977);
        gDNVorname[n] = QStringLiteral("Eva");
        gDNBetrieb[n] = 1;
        gDNBeschaeftigungsart[n] = 1;
        gDNEintritt[n] = ein;
        gDNDaten[n] = QStringLiteral("00000000000000000000#");
    }
    std::vector<uint8_t> marken(kDNAnzahl, 0);
    const QString suche = state.range(0) ? QStringLiteral("MUSTERMANN1") : QString();
    for (auto _ : state) {
        // Each pass gets its own copy, so it starts from the same search text whatever the call
        // does with s.
        QString s = suche;
        benchmark::DoNotOptimize(AbrechnungsfensterRegeln::DienstnehmerlisteFuellen(s, 0, 1, 3, marken));
    }
    basStammdaten::IndexLeeren();
}
BENCHMARK(BM_AbrechnungDienstnehmerliste)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AbrechnungsfensterOeffnen(benchmark::State& state)
{
    QTemporaryDir verzeichnis;
    basDatenbanken::DatenbankenFuerTestAnlegen(verzeichnis.path() + QStringLiteral("/"), 1, 2010);
    {
        Datenbank db(gVerbindungOrdnerDB);
        for (int n = 1; n <= 20; ++n) {
            db.ausfuehren(QStringLiteral("CREATE TEMP TABLE k AS SELECT * FROM \"Stammdaten\" WHERE \"DNNummer\" = 9900"));
            // A table made by CREATE TABLE AS has no key constraints, so k accepts the NULL, and
            // the insert does not bring along the ID of employee 9900.
            db.ausfuehren(QStringLiteral("UPDATE k SET \"DNNummer\" = ?, \"ID\" = NULL"), {n});
            db.ausfuehren(QStringLiteral("INSERT INTO \"Stammdaten\" SELECT * FROM k"));
            db.ausfuehren(QStringLiteral("DROP TABLE k"));
        }
        basFirmenstammdaten::FirmenstammdatenLaden(db);
        basKrankenkassen::SVWerteLaden();
        basLohnsteuer::LohnsteuerwerteLaden();
        // Must follow the inserts, or the 20 copied employees would be missing from what it reads.
        basStammdaten::StammdatenEinlesen(db);
        basLohnarten::LohnartenLaden(db);
    }
    gMaxDNNummer = 9899;
    for (auto _ : state) {
        frmAbrechnung f;
        f.show();
        // No event loop runs between show() and this read, so the row count is what construction
        // and show() left.
        benchmark::DoNotOptimize(f.fgrDN->Rows());
    }
    basStammdaten::IndexLeeren();
}
BENCHMARK(BM_AbrechnungsfensterOeffnen)->Unit(benchmark::kMillisecond);

} // namespace
