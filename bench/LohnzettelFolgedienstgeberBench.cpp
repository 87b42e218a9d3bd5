// The wage slip for a following employer on the folder of 1,000 employees x 12 months of 2010: the
// list of all employments (aim: under 200 ms), the sums and blocks of one employment (aim: under
// 5 ms) and print all of the 1,000 employments onto the recording surface (aim: under 10 s).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "platform/Druckflaeche.h"
#include "print/Drucker.h"
#include "yearend/LohnzettelFolgedienstgeber.h"
#include "yearend/LohnzettelL16Druck.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace LohnzettelFolgedienstgeber;

namespace {

// The folder is built once, on the first call, and kept in a static until the program ends, since
// filling 120,000 account rows takes far longer than what is measured. Each call then reopens it
// and sets the year, month and highest employee number again, because these globals belong to the
// whole process.
bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        // Sixty characters of '0' with a '1' at index 31, the 32nd place.
        QString e(60, u'0');
        e[31] = u'1';
        // The folder's constructor fills the accounts with column-dependent fillers such as
        // "xxxxxxxx" and 123.45 + i. The rows of 2010 get usable settings and group numbers here,
        // while the other nine years keep the fillers.
        db.ausfuehren(QString::fromUtf8("UPDATE \"Lohnkonten\" SET \"Einstellungen\" = ?, \"Krankenkasse\" = 11, "
                                        "\"SVGruppe\" = 1, \"DNGruppe\" = 1, \"Beschäftigungsart\" = 1, "
                                        "\"BeschäftigungNummer\" = 1, \"Aufrollung\" = '' WHERE \"Jahr\" = 2010"),
                      {e});
        db.ausfuehren(QStringLiteral("UPDATE \"Stammdaten\" SET \"Unterbrechungen\" = ?"),
                      {QStringLiteral("1+%1+0+J++#").arg(basSubAllg::DatumAlsZahl(QDate(2001, 1, 1)))});
        t.bestaetigen();
        // Read after the update, over the same connection, so that it meets the changed rows.
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    o->oeffnen();
    gAbrechnungsjahr = 2010;
    gAbrechnungsmonat = 12;
    gMaxDNNummer = 9899;
    return *o;
}

void BM_ListeAllerBeschaeftigungen(benchmark::State& state)
{
    ordner();
    size_t n = 0;
    for (auto _ : state) {
        // Opened inside the loop, so each round's time includes opening the connection as well as
        // the list.
        Datenbank db(gVerbindungOrdnerDB);
        n = Dienstnehmerliste(db, kAktuellPerJahresende).size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["Zeilen"] = double(n);
}
BENCHMARK(BM_ListeAllerBeschaeftigungen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SummenEinerBeschaeftigung(benchmark::State& state)
{
    ordner();
    // Here the connection stays open across the rounds, so the time is that of SummenErmitteln for
    // employee 500, employment 1. The constructor gives each employee just this one employment.
    Datenbank db(gVerbindungOrdnerDB);
    for (auto _ : state) {
        const Ergebnis e = SummenErmitteln(db, 500, 1, {});
        benchmark::DoNotOptimize(e.summen.Bruttobezuege);
    }
}
BENCHMARK(BM_SummenEinerBeschaeftigung)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_AlleLohnzettelDrucken(benchmark::State& state)
{
    ordner();
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 4;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
    gDruckername = QStringLiteral("Benchdrucker");
    // One printer object for the whole benchmark, so its count of sent jobs adds up over the
    // rounds. With the single iteration registered below, the counter shows the jobs of one pass.
    Drucker dru;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        for (const Listenzeile& z : Dienstnehmerliste(db, kAlle)) {
            const Ergebnis e = SummenErmitteln(db, z.dnNummer, z.beschaeftigungNummer, {});
            // A refused employment is not printed, so "Auftraege" can be lower than the number of
            // list lines.
            if (e.abgelehnt)
                continue;
            const Formularwerte w = WerteErmitteln(e, z.dnNummer, z.beschaeftigungNummer);
            LohnzettelL16Druck::Drucken(dru, false, w, e.bloecke);
        }
    }
    state.counters["Auftraege"] = double(dru.GesendeteAuftraege());
    // The name is cleared before the test devices are signed off, so that it does not go on naming
    // a device that is gone.
    gDruckername.clear();
    druck::Druckgeraete::TestgeraeteAbmelden();
}
BENCHMARK(BM_AlleLohnzettelDrucken)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
