// The health-insurer and municipality assessment lists on the folder of 1,000 employees x 12
// months of 2010: the whole year of one insurer and account (12,000 rows; aim: under 250 ms), the
// whole year of one municipality account (aim: under 200 ms), and moving the year's 12,000 rows to
// another municipality account or zeroing the apprentices' bases (aim: under 500 ms and within 2x
// of the same UPDATE run raw in one transaction).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "monthend/Bemessungslisten.h"
#include "monthend/Zugehoerigkeiten.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every row of 2010 on insurer 11 / "1234" and municipality 1010111, half of the employees in
// firm 2, every tenth in apprentice group 12.
bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        db.ausfuehren(QStringLiteral(
            "UPDATE Lohnkonten SET Krankenkasse = 11, KrankenkasseKontonummer = '1234', GemeindeKontonummer = '1010111', "
            "SVGruppe = CASE WHEN DNNummer % 10 = 0 THEN 12 ELSE 1 END, BemessungKommunalsteuer = 1000, UBahn = 2, "
            "Betrieb = 1 + DNNummer % 2 WHERE Jahr = 2010"));
        t.bestaetigen();
        basStammdaten::StammdatenEinlesen(db);
        return neu;
    }();
    o->oeffnen();
    return *o;
}

void BM_BemessungenKrankenkasseGanzesJahr(benchmark::State& state)
{
    ordner();
    const Bemessungslisten::Zeitraum z{2010, 1, 12, true};
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto zeilen = Bemessungslisten::Liste(
            z, Bemessungslisten::kKrankenkassenBetraege,
            [&](int m) {
                return Bemessungslisten::KrankenkasseMonat(db, {2010, {11, QStringLiteral("1234")}, 0}, m,
                                                           &Bemessungslisten::SVGruppeNachAlterDerVersion);
            },
            &basStammdaten::DNNummerUndName, Bemessungslisten::KrankenkassenArt());
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(BM_BemessungenKrankenkasseGanzesJahr)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BemessungenGemeindeGanzesJahr(benchmark::State& state)
{
    ordner();
    const Bemessungslisten::Zeitraum z{2010, 1, 12, true};
    const QString k = QStringLiteral("1010111");
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto korrektur = Bemessungslisten::UBahnKorrektur(db, k, 2010, 0);
        const auto zeilen = Bemessungslisten::Liste(
            z, 2, [&](int m) { return Bemessungslisten::GemeindeMonat(db, k, 2010, m, 0, korrektur); },
            &basStammdaten::DNNummerUndName, Bemessungslisten::GemeindeArt());
        benchmark::DoNotOptimize(zeilen.size());
    }
}
BENCHMARK(BM_BemessungenGemeindeGanzesJahr)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration moves the year's rows one way, the next one back.
void BM_GemeindeAendern(benchmark::State& state)
{
    ordner();
    bool hin = true;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        const auto a = hin ? Zugehoerigkeiten::Gemeinde(2010, QStringLiteral("1010111"), QStringLiteral("1010222"), 0, 0, 0)
                           : Zugehoerigkeiten::Gemeinde(2010, QStringLiteral("1010222"), QStringLiteral("1010111"), 0, 0, 0);
        const auto r = Zugehoerigkeiten::Durchfuehren(db, a, [](int) { return true; });
        benchmark::DoNotOptimize(r.zeilen);
        hin = !hin;
    }
}
BENCHMARK(BM_GemeindeAendern)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_GemeindeRohesUpdate(benchmark::State& state)
{
    ordner();
    bool hin = true;
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Transaktion t(db);
        Abfrage q(db, QStringLiteral("UPDATE Lohnkonten SET GemeindeKontonummer = ? WHERE Jahr = ? AND GemeindeKontonummer = ?"));
        q.bind(hin ? QStringLiteral("1010222") : QStringLiteral("1010111"))
            .bind(2010)
            .bind(hin ? QStringLiteral("1010111") : QStringLiteral("1010222"))
            .ausfuehren();
        q.beenden();
        t.bestaetigen();
        hin = !hin;
    }
}
BENCHMARK(BM_GemeindeRohesUpdate)->Unit(benchmark::kMillisecond)->Iterations(4);

// Zeroing the apprentices' bases; each iteration first gives them their base back in the same way.
void BM_LehrlingeNullen(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        state.PauseTiming();
        {
            Datenbank db(gVerbindungOrdnerDB);
            Transaktion t(db);
            db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET BemessungKommunalsteuer = 1000 WHERE Jahr = 2010"));
            t.bestaetigen();
        }
        state.ResumeTiming();
        Datenbank db(gVerbindungOrdnerDB);
        const auto r = Zugehoerigkeiten::Durchfuehren(db, Zugehoerigkeiten::Lehrlinge(2010, QStringLiteral("1010111")),
                                                      [](int) { return true; });
        benchmark::DoNotOptimize(r.zeilen);
    }
}
BENCHMARK(BM_LehrlingeNullen)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
