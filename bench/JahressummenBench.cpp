// The annual sums on the folder of 1,000 employees x 12 months of 2010: one pass over the year's
// rows with every derived step (aim: within 3x of a raw SELECT of the same columns over the same
// rows), and the data file written from the result.
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "data/Datenbank.h"
#include "Grundlagen/basStartWerte.h"
#include "yearend/Jahressummen.h"
#include "yearend/JahressummenDatei.h"

#include <benchmark/benchmark.h>

namespace {

bench::Ordner1000& ordner()
{
    static bench::Ordner1000 o;
    o.oeffnen();
    gMaxDNNummer = 9899;
    gAbrechnungsjahr = 2010;
    return o;
}

void BM_JahressummenRohesSelect(benchmark::State& state)
{
    ordner();
    QString sql = QStringLiteral("SELECT DNNummer, Monat, Beschäftigungsart, SVGruppe, SVGruppeVorher, Betrieb, "
                                 "ProgrammVersion, Lohnarten");
    for (const char* s : {"Gehalt", "BruttoLfd", "Netto", "AkontoSZ", "UZ", "WR", "BemessungSVlfd", "BemessungSVSZ",
                          "BemessungDB", "BemessungDZ", "BemessungKommunalsteuer", "SVLfd", "SVSZ", "LohnsteuerLfd"})
        sql += QStringLiteral(", ") + QString::fromUtf8(s);
    sql += QStringLiteral(" FROM Lohnkonten WHERE Jahr = ? AND DNNummer < 9900");
    for (auto _ : state) {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage a(db, sql);
        a.bind(2010).ausfuehren();
        double s = 0;
        while (a.naechste())
            for (int i = 8; i < 22; ++i)
                s += a.wert(i).toDouble();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_JahressummenRohesSelect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Jahressummen(benchmark::State& state)
{
    ordner();
    for (auto _ : state) {
        const Jahressummen::Tabellen t = Jahressummen::Ermitteln({2010, 0, Jahressummen::Gruppe::Alle});
        benchmark::DoNotOptimize(t.Postensummen[0][1]);
    }
}
BENCHMARK(BM_Jahressummen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JahressummenDatei(benchmark::State& state)
{
    ordner();
    const Jahressummen::Tabellen t = Jahressummen::Ermitteln({2010, 0, Jahressummen::Gruppe::Alle});
    for (auto _ : state) {
        const QByteArray b = JahressummenDatei::Inhalt(t, {});
        benchmark::DoNotOptimize(b.size());
    }
}
BENCHMARK(BM_JahressummenDatei)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
