// A hundred-page job of the printer control: written into a PDF file, and shown in its preview.
#include "Steuerelemente/OrvDrucker.h"
#include "platform/Druckflaeche.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A page as a pay-slip list fills it: 50 lines of text in two columns and a rule under each.
void seitenFuellen(OrvDrucker& d, int seiten)
{
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(9);
    for (int s = 1; s <= seiten; ++s) {
        if (s > 1)
            d.NeueSeite();
        d.PPrint(QStringLiteral("Lohnliste März 2010 - Seite %1").arg(s), 20.0, 15.0);
        for (int z = 0; z < 50; ++z) {
            const double y = 25 + z * 5;
            d.PPrint(QStringLiteral("%1 Mustermann, Maria, Angestellte").arg(s * 100 + z), 20.0, y);
            d.PPrint(QStringLiteral("2.345,67"), 190.0, y, true);
            d.PLine(20, y + 4.5, 190, y + 4.5);
        }
    }
}

void druckerVorbereiten(OrvDrucker& d, const QString& cache)
{
    druck::Seitenformat f;
    f.randLinks = f.randOben = f.randRechts = f.randUnten = 5;
    druck::Druckgeraete::TestgeraetAnmelden(QStringLiteral("Benchdrucker"), f);
    d.setDeviceName(QStringLiteral("Benchdrucker"));
    d.setCacheVerzeichnis(cache);
}

void BM_HundertSeitenAlsPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        OrvDrucker d;
        druckerVorbereiten(d, dir.path() + u'/');
        d.setPdfDatei(dir.filePath(QStringLiteral("liste.pdf")));
        d.Beginn();
        seitenFuellen(d, 100);
        if (!d.Ende())
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_HundertSeitenAlsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HundertSeitenInDerVorschau(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        OrvDrucker d;
        druckerVorbereiten(d, dir.path() + u'/');
        d.resize(900, 700);
        d.show();
        d.setVorschau(true);
        d.Beginn();
        seitenFuellen(d, 100);
        d.Ende();
        d.setAusschnittTop(50 * 297);  // scroll to the middle and draw what shows
        for (auto* w : d.findChildren<druck::Seitenansicht*>())
            if (w->isVisible())
                benchmark::DoNotOptimize(w->grab());
    }
}
BENCHMARK(BM_HundertSeitenInDerVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
