// The municipal tax and employer levy on the folder of 1,000 employees (12,000 rows of 2010): the
// monthly computation with its reads (aim: within 3x of a bare SELECT of the same rows, under
// 100 ms), the yearly bases of a tax number with 30 municipalities and the values of its KommSt 1
// (aim: under 20 ms) and the levy overview (aim: under 100 ms).
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "monthend/Dienstgeberabgabe.h"
#include "monthend/Kommunalsteuer.h"
#include "monthend/KommunalsteuerDruck.h"
#include "monthend/Kommunalsteuererklaerung.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        Datenbank db(gVerbindungOrdnerDB);
        // 30 municipalities, with a levy in Vienna
        db.ausfuehren(QStringLiteral("UPDATE Lohnkonten SET BemessungKommunalsteuer = 2000.55, "
                                     "GemeindeKontonummer = printf('%04d77', 1000 + (DNNummer % 30) * 10), "
                                     "UBahn = CASE WHEN DNNummer % 3 = 0 THEN -2 ELSE 2 END, Steuernummer = 1234567"));
        return neu;
    }();
    return *o;
}

void Monatsberechnung(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        auto r = Kommunalsteuer::Berechnen(Kommunalsteuer::EingabenDesOrdners(2010, 3, 0));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Monatsberechnung)->Unit(benchmark::kMillisecond);

void MonatsberechnungRohesSelect(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage q(db, QStringLiteral("SELECT Monat, BemessungKommunalsteuer, GemeindeKontonummer FROM Lohnkonten "
                                     "WHERE Jahr = ? AND BemessungKommunalsteuer <> 0 ORDER BY GemeindeKontonummer"));
        q.bind(2010).ausfuehren();
        int n = 0;
        while (q.naechste())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(MonatsberechnungRohesSelect)->Unit(benchmark::kMillisecond);

void JahresbemessungDreissigGemeinden(benchmark::State& state)
{
    Kommunalsteuer::Eingaben e;
    e.jahr = 2010;
    e.monat = 3;
    e.satz = 3;
    for (int i = 0; i < 30; ++i) {
        const QString plz = QString::number(1000 + i * 10);
        e.stamm.plzOrt[size_t(i % 20 + 1)] = plz;
        e.stamm.kontonummer[size_t(i % 20 + 1)] = QStringLiteral("77");
        for (int m = 1; m <= 12; ++m)
            e.bemessungen.push_back({m, 1234.56, plz + QStringLiteral("77")});
    }
    const auto r = Kommunalsteuer::Berechnen(e);
    Firmenarray<int32_t> stnr{};
    stnr.fill(1234567);
    for (auto _ : state) {
        const auto zeilen = Kommunalsteuererklaerung::SteuernummernDerZeilen(r.gemeinden, e.stamm, stnr);
        const QStringList nummern = Kommunalsteuererklaerung::Steuernummern(zeilen);
        auto j = Kommunalsteuererklaerung::JahresbemessungenErmitteln(r.gemeinden, zeilen, nummern);
        benchmark::DoNotOptimize(Kommunalsteuererklaerung::AnzahlGemeinden(j, 1));
        // The values of the form KommSt 1 with its continuation sheets, as the display builds them.
        if (!nummern.isEmpty()) {
            const auto gemeinden = Kommunalsteuererklaerung::GemeindenDerSteuernummer(r.gemeinden, zeilen, nummern.front());
            benchmark::DoNotOptimize(KommunalsteuerDruck::KommSt1Aufbauen(
                j, 1, gemeinden, gemeinden.empty() ? 0 : int(gemeinden.front().kennziffer.toInt()), 2010, 3));
        }
    }
}
BENCHMARK(JahresbemessungDreissigGemeinden)->Unit(benchmark::kMicrosecond);

void Abgabeuebersicht(benchmark::State& state)
{
    ordner();
    const std::set<int> betriebe = {1};
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        auto r = Dienstgeberabgabe::Monatsuebersicht(Dienstgeberabgabe::Lesen(db, 2010), betriebe, 2010);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Abgabeuebersicht)->Unit(benchmark::kMillisecond);

} // namespace
