// The tax-office lists on the folder of 1,000 employees x 12 months of 2010: the payroll taxes of
// one month (aim: under 100 ms), the per-employee bases of the whole year for one tax office
// (12,000 rows; aim: under 200 ms), and moving the 12,000 rows of the year to another tax number
// (aim: under 500 ms and within 2x of the same UPDATE run raw in one transaction).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Bemessungslisten.h"
#include "monthend/Finanzamtsabgaben.h"
#include "monthend/Zugehoerigkeiten.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every row of 2010 on tax office 7 / 1234567, half of the employees in firm 2.
bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET Finanzamt = 7, Steuernummer = 1234567, "
                                     "Betrieb = 1 + DNNummer % 2 WHERE Jahr = 2010"));
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    o->oeffnen();
    return *o;
}

void BM_FinanzamtsabgabenEinesMonats(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto e = Finanzamtsabgaben::Eingaben::AusFirmendaten(Finanzamtsabgaben::Lesen(db, 2010, 3, 0), 0);
        const auto r = Finanzamtsabgaben::Berechnen(e);
        benchmark::DoNotOptimize(r.gesamtsumme);
    }
}
BENCHMARK(BM_FinanzamtsabgabenEinesMonats)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BemessungenFinanzamtGanzesJahr(benchmark::State& state)
{
    ordner();
    const Bemessungslisten::Zeitraum z{2010, 1, 12, true};
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Bemessungslisten::Liste(
            z, 3, [&](int m) { return Bemessungslisten::FinanzamtMonat(db, 2010, m, 7, 1234567); },
            &basStammdaten::DNNummerUndName);
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(BM_BemessungenFinanzamtGanzesJahr)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration moves the year's rows one way, the next one back.
void BM_ZugehoerigkeitAendern(benchmark::State& state)
{
    ordner();
    bool hin = true;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto a = hin ? Zugehoerigkeiten::Finanzamt(2010, 7, 1234567, 8, 7654321)
                           : Zugehoerigkeiten::Finanzamt(2010, 8, 7654321, 7, 1234567);
        const auto r = Zugehoerigkeiten::Durchfuehren(db, a, [](int) { return true; });
        benchmark::DoNotOptimize(r.zeilen);
        hin = !hin;
    }
}
BENCHMARK(BM_ZugehoerigkeitAendern)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ZugehoerigkeitRohesUpdate(benchmark::State& state)
{
    ordner();
    bool hin = true;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        Abfrage q(db, QStringLiteral("UPDATE Lohnkonten SET Finanzamt = ?, Steuernummer = ? "
                                     "WHERE Jahr = ? AND Finanzamt = ? AND Steuernummer = ?"));
        if (hin)
            q.bind(8).bind(7654321).bind(2010).bind(7).bind(1234567).ausfuehren();
        else
            q.bind(7).bind(1234567).bind(2010).bind(8).bind(7654321).ausfuehren();
        q.beenden();
        t.bestaetigen();
        hin = !hin;
    }
}
BENCHMARK(BM_ZugehoerigkeitRohesUpdate)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
