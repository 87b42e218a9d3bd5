// A firm of 5,000 employees with a special payment in June and November (OrdnerMitMonaten::
// KopieMitSonderzahlungen): the bonus month's base is 28.950.000,00, past the 32-bit cents. The
// annual sums, the municipal tax list of June and the posting voucher of June, each beside its raw
// read of the same rows; a run that ends with an overflow is reported as an error, not a figure.
//   Jahressummen        the year's sums of every item (one pass over the year's rows)
//   Kommunalsteuerliste the municipal tax list of June (the year's bases), also on the folder
//                       stored employee by employee (...NachDN)
//   Buchungsbeleg       the voucher of June on the example mask
#include "OrdnerMitMonaten.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "monthend/Buchungsbeleg.h"
#include "monthend/Buchungsmaske.h"
#include "monthend/Kommunalsteuer.h"
#include "payroll/basKrankenkassen.h"
#include "platform/vb.h"
#include "yearend/Jahressummen.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

using bench::OrdnerMitMonaten;
using bench::Reihenfolge;

constexpr int kJuni = 6;

void grosseFirma(benchmark::internal::Benchmark* b) { b->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3); }

// The folder copied and opened in June, with the June base of the firm as a counter.
std::unique_ptr<OrdnerMitMonaten> oeffnen(benchmark::State& state, Reihenfolge r = Reihenfolge::MonatFuerMonat)
{
    auto o = OrdnerMitMonaten::KopieMitSonderzahlungen(int(state.range(0)), r);
    o->oeffnen(kJuni);
    gMaxDNNummer = 9899;
    basKrankenkassen::SVWerteLaden();
    Datenbank db(gVerbindungOrdnerDB);
    state.counters["Junibasis"] = db.wert(QStringLiteral("SELECT SUM(\"BemessungKommunalsteuer\") FROM \"Lohnkonten\" "
                                                         "WHERE \"Jahr\" = 2010 AND \"Monat\" = ?"),
                                          {kJuni})
                                      .toDouble();
    return o;
}

double rohLesen(const QString& sql, const QVariantList& werte)
{
    Datenbank db(gVerbindungOrdnerDB);
    return bench::RohLesen(db, sql, werte);
}

template <typename F>
void messen(benchmark::State& state, F&& f)
{
    for (auto _ : state) {
        try {
            f();
        } catch (const vb::Laufzeitfehler& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}

void BM_GrosseSummenJahressummen(benchmark::State& state)
{
    auto o = oeffnen(state);
    messen(state, [] {
        const Jahressummen::Tabellen t = Jahressummen::Ermitteln({2010, 0, Jahressummen::Gruppe::Alle});
        benchmark::DoNotOptimize(t.Postensummen[70][kJuni]);
    });
}
BENCHMARK(BM_GrosseSummenJahressummen)->Apply(grosseFirma);

void BM_GrosseSummenJahressummenRoh(benchmark::State& state)
{
    auto o = oeffnen(state);
    messen(state, [] {
        benchmark::DoNotOptimize(rohLesen(QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"Jahr\" = ?"), {2010}));
    });
}
BENCHMARK(BM_GrosseSummenJahressummenRoh)->Apply(grosseFirma);

void kommunalsteuerliste(benchmark::State& state, Reihenfolge r)
{
    auto o = oeffnen(state, r);
    messen(state, [] {
        const auto liste = Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(2010, kJuni, 0));
        benchmark::DoNotOptimize(liste.gemeinden.size());
    });
}
void BM_GrosseSummenKommunalsteuerliste(benchmark::State& state) { kommunalsteuerliste(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_GrosseSummenKommunalsteuerliste)->Apply(grosseFirma);
void BM_GrosseSummenKommunalsteuerlisteNachDN(benchmark::State& state)
{
    kommunalsteuerliste(state, Reihenfolge::DienstnehmerFuerDienstnehmer);
}
BENCHMARK(BM_GrosseSummenKommunalsteuerlisteNachDN)->Apply(grosseFirma);

// The list's rows: the year's bases in the order they lie, and June's levy rows.
void kommunalsteuerlisteRoh(benchmark::State& state, Reihenfolge r)
{
    auto o = oeffnen(state, r);
    messen(state, [] {
        benchmark::DoNotOptimize(rohLesen(QStringLiteral("SELECT \"Monat\", \"BemessungKommunalsteuer\", \"GemeindeKontonummer\" "
                                                         "FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"BemessungKommunalsteuer\" <> 0 "
                                                         "ORDER BY \"ID\""),
                                          {2010}));
        benchmark::DoNotOptimize(rohLesen(QStringLiteral("SELECT \"UBahn\", \"GemeindeKontonummer\" FROM \"Lohnkonten\" "
                                                         "WHERE \"Jahr\" = ? AND \"Monat\" = ? AND \"UBahn\" > 0 ORDER BY \"ID\""),
                                          {2010, kJuni}));
    });
}
void BM_GrosseSummenKommunalsteuerlisteRoh(benchmark::State& state) { kommunalsteuerlisteRoh(state, Reihenfolge::MonatFuerMonat); }
BENCHMARK(BM_GrosseSummenKommunalsteuerlisteRoh)->Apply(grosseFirma);
void BM_GrosseSummenKommunalsteuerlisteNachDNRoh(benchmark::State& state)
{
    kommunalsteuerlisteRoh(state, Reihenfolge::DienstnehmerFuerDienstnehmer);
}
BENCHMARK(BM_GrosseSummenKommunalsteuerlisteNachDNRoh)->Apply(grosseFirma);

void BM_GrosseSummenBuchungsbeleg(benchmark::State& state)
{
    auto o = oeffnen(state);
    const Buchungsmaske::Maske m = Buchungsmaske::BeispielmaskeAnzeige();
    messen(state, [&] {
        Buchungsbeleg::Eingaben e;
        e.maske = m.zeilen;
        e.abgabekonten = m.abgaben;
        e.abgaben = Buchungsbeleg::DatenLesen(0, 0, 0);
        const auto b = Buchungsbeleg::BuchungsbelegBerechnen(e);
        benchmark::DoNotOptimize(b.abgabeBetrag[0]);
    });
}
BENCHMARK(BM_GrosseSummenBuchungsbeleg)->Apply(grosseFirma);

void BM_GrosseSummenBuchungsbelegRoh(benchmark::State& state)
{
    auto o = oeffnen(state);
    messen(state, [] {
        benchmark::DoNotOptimize(
            rohLesen(QStringLiteral("SELECT * FROM \"Lohnkonten\" WHERE \"Jahr\" = ? AND \"Monat\" = ?"), {2010, kJuni}));
    });
}
BENCHMARK(BM_GrosseSummenBuchungsbelegRoh)->Apply(grosseFirma);

} // namespace
