// The payroll accounts of the folder of 1,000 employees x 12 months of 2010: the data file of every
// account with every group (aim: under 2 s), the page of one gathered account drawn on the recording
// surface, and gathering and drawing all 1,000 accounts (aim: under 5 s).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "yearend/Artkatalog.h"
#include "yearend/LohnkontenDatei.h"
#include "yearend/Lohnkontendruck.h"

#include <benchmark/benchmark.h>

namespace {

// Opens the folder and sets the globals again on each call, so a benchmark does not depend on what
// an earlier one left in them. The master data is read only once; the flag is set after the
// reading, so a reading that throws is tried again on the next call.
bench::Ordner1000& ordner()
{
    static bench::Ordner1000 o;
    static bool eingelesen = false;
    o.oeffnen();
    gMaxDNNummer = 9899;
    gAbrechnungsjahr = 2010;
    gBetrieb = 1;
    if (!eingelesen) {
        Datenbank db(gVerbindungOrdnerDB);
        basStammdaten::StammdatenEinlesen(db);
        eingelesen = true;
    }
    return o;
}

// The recording printer the page is drawn on (as the print tests use it).
void druckerVorbereiten()
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    f.papierformat = 9;
    // The drawing benchmarks remove the test devices at their end, so each of them has to register
    // this one again before it prints.
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
    gDruckername = QStringLiteral("Benchdrucker");
}

// The request and the catalogue of names are prepared before the loop. The timing covers opening
// the connection and building the content as bytes in memory.
void BM_LohnkontenDateiAlleKonten(benchmark::State& state)
{
    ordner();
    LohnkontenDatei::Auftrag a;
    a.jahr = 2010;
    a.gruppen = {true, true, true, true, true, true};
    // The fourth value cycles through 2, 3, 1 for employees 1, 2, 3, so the accounts do not all
    // carry the same one.
    for (int n = 1; n <= bench::kDienstnehmer; ++n)
        a.zeilen.push_back({n, QStringLiteral("1 (01-12)"), QString(), QString::number(1 + n % 3), QStringLiteral("Ja")});
    const Artkatalog::Bezeichnungen b = Artkatalog::BezeichnungenFuellen();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const QByteArray inhalt = LohnkontenDatei::Inhalt(db, a, b);
        benchmark::DoNotOptimize(inhalt.size());
    }
}
BENCHMARK(BM_LohnkontenDateiAlleKonten)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LohnkontoSeiteEinKonto(benchmark::State& state)
{
    ordner();
    druckerVorbereiten();
    Datenbank db(gVerbindungOrdnerDB);
    // Gathered once before the loop, so the passes time the drawing without the database reading.
    const Lohnkontendruck::Konto k = Lohnkontendruck::Sammeln(db, 1, 2010, 1, false, 1, 12);
    Drucker dru;
    for (auto _ : state) {
        // A fresh variable in each pass lets every print begin with zoom 0, whatever the call
        // before did with it.
        uint8_t zoom = 0;
        basDrucker::DruckBeginnen(dru, true, 1, 0, zoom);
        Lohnkontendruck::Zeichnen(dru, k, 1, 12);
        benchmark::DoNotOptimize(dru.Auftrag().seiten.size());
    }
    druck::Druckgeraete::TestgeraeteAbmelden();
}
BENCHMARK(BM_LohnkontoSeiteEinKonto)->Unit(benchmark::kMillisecond)->Iterations(50);

// Unlike the single page above, gathering lies inside the loop here. One connection and one
// printer object serve all 1,000 accounts of a pass, and a new print is begun for each account
// before it is drawn.
void BM_LohnkontenSammelnUndZeichnenAlle(benchmark::State& state)
{
    ordner();
    druckerVorbereiten();
    Drucker dru;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        for (int n = 1; n <= bench::kDienstnehmer; ++n) {
            const Lohnkontendruck::Konto k = Lohnkontendruck::Sammeln(db, n, 2010, 1, false, 1, 12);
            uint8_t zoom = 0;
            basDrucker::DruckBeginnen(dru, true, 1, 0, zoom);
            Lohnkontendruck::Zeichnen(dru, k, 1, 12);
        }
        benchmark::DoNotOptimize(dru.Auftrag().seiten.size());
    }
    druck::Druckgeraete::TestgeraeteAbmelden();
}
// A single pass already covers 1,000 accounts, so it is not repeated.
BENCHMARK(BM_LohnkontenSammelnUndZeichnenAlle)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
