// The employee lists and the two exports on a folder of 1,000 employees: the scan the list window
// runs when it opens, a refill of the list after a filter change, the master-data text file with
// every group beside a bare read of the same rows written as bytes, and the XML export.
#include "Ordner1000.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basStartWerte.h"
#include "data/Datenbank.h"
#include "lists/DatenExport.h"
#include "lists/Dienstnehmerlisten.h"
#include "lists/Stammdatenausgabe.h"
#include "masterdata/clsArbeitsstaette.h"
#include "payroll/basKrankenkassen.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlRecord>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

bench::Ordner1000& ordner()
{
    static std::unique_ptr<bench::Ordner1000> o = [] {
        auto neu = std::make_unique<bench::Ordner1000>();
        neu->oeffnen();
        gMaxDNNummer = 9899;  // as the start sets it
        basKrankenkassen::SVWerteLaden();
        return neu;
    }();
    return *o;
}

std::vector<int> Alle()
{
    std::vector<int> n;
    for (int i = 1; i <= bench::kDienstnehmer; ++i)
        n.push_back(i);
    return n;
}

// What the window computes when it opens (aim: under 300 ms with the window).
void ListeOeffnen(benchmark::State& state)
{
    ordner();
    std::map<int, clsArbeitsstaette> a;
    for (const clsArbeitsstaette& s : ArbeitsstaettenLesen())
        a.emplace(s.ID(), s);
    for (auto _ : state) {
        Dienstnehmerlisten::Scan s = Dienstnehmerlisten::Einlesen(1, gAbrechnungsjahr, gAbrechnungsmonat, a);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(ListeOeffnen)->Unit(benchmark::kMillisecond);

// A refill after a filter change: the filter and the row texts of every employee (aim: under 30 ms).
void ListeNeuFuellen(benchmark::State& state)
{
    ordner();
    const Dienstnehmerlisten::Scan s = Dienstnehmerlisten::Einlesen(1, gAbrechnungsjahr, gAbrechnungsmonat, {});
    Dienstnehmerlisten::Filter f{Dienstnehmerlisten::Art::Arbeiter, false, 1, gAbrechnungsjahr, gAbrechnungsmonat};
    for (auto _ : state) {
        int zeilen = 0;
        for (int dn = 1; dn <= gMaxDNNummer; ++dn)
            if (Dienstnehmerlisten::Gelistet(Dienstnehmerlisten::AusIndex(dn, s.ausgeschieden[size_t(dn)]), f)) {
                benchmark::DoNotOptimize(Dienstnehmerlisten::Zeile(dn, s));
                ++zeilen;
            }
        benchmark::DoNotOptimize(zeilen);
    }
}
BENCHMARK(ListeNeuFuellen)->Unit(benchmark::kMillisecond);

// The text file with every group (aim: within three times the bare read below).
void StammdatenTxt(benchmark::State& state)
{
    bench::Ordner1000& o = ordner();
    const std::vector<int> n = Alle();
    const QString ziel = o.arbeitsverzeichnis + QStringLiteral("Stammdaten.txt");
    for (auto _ : state)
        Stammdatenausgabe::Ausgeben(ziel, n, Stammdatenausgabe::Auswahl::Alle());
}
BENCHMARK(StammdatenTxt)->Unit(benchmark::kMillisecond);

// The same rows read by a bare query, every column as text, and written as bytes.
void StammdatenRoh(benchmark::State& state)
{
    bench::Ordner1000& o = ordner();
    const QString ziel = o.arbeitsverzeichnis + QStringLiteral("Roh.txt");
    for (auto _ : state) {
        QByteArray bytes;
        Datenbank db(gVerbindungOrdnerDB);
        for (int dn = 1; dn <= bench::kDienstnehmer; ++dn) {
            Abfrage q(db, QStringLiteral("SELECT * FROM Stammdaten WHERE DNNummer = ?"));
            q.bind(dn).ausfuehren();
            while (q.naechste())
                for (int c = 0; c < q.q().record().count(); ++c)
                    bytes += q.wert(c).toString().toLatin1() + '\t';
            bytes += "\r\n";
        }
        QSaveFile f(ziel);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.commit();
    }
}
BENCHMARK(StammdatenRoh)->Unit(benchmark::kMillisecond);

// The XML export of the folder (aim: under 2 s).
void Export(benchmark::State& state)
{
    bench::Ordner1000& o = ordner();
    gBetrieb = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(DatenExport::Exportieren(o.arbeitsverzeichnis));
}
BENCHMARK(Export)->Unit(benchmark::kMillisecond);

} // namespace
