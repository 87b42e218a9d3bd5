// The company data fragment of the export for a full folder: 20 named companies, 9,999 named cost
// centres and 100 workplaces, each repeated in every company block (about 800,000 lines); and the
// pay-type fragment of 59 pay types. Both from memory, as the export calls them.
#include "Grundlagen/basStartWerte.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/XmlFragmente.h"
#include "masterdata/basLohnarten.h"
#include "platform/XmlText.h"

#include <benchmark/benchmark.h>

namespace {

void firmenFuellen()
{
    for (int b = 1; b <= 20; ++b) {
        gFirmenname[size_t(b)] = QStringLiteral("Betrieb %1 & Co").arg(b);
        gFirmaOrt[size_t(b)] = QStringLiteral("Wien");
        gFirmenEinstellungen[size_t(b)] = QString(100, u'1');
        gFirmaStundenMonatlich[size_t(b)] = 173.2;
        gFirmaDiverses[size_t(b)] = QStringLiteral("####Bank\t20111\t12345678901\tKENNUNG\tABSENDER################");
    }
    gKostenstellen.assign(10000, QString());
    for (int n = 1; n <= 9999; ++n)
        gKostenstellen[size_t(n)] = QStringLiteral("Kostenstelle %1").arg(n);
    gDatenverarbeiterName = QStringLiteral("Lohnbüro");
}

void BM_FirmenstammdatenXml(benchmark::State& state)
{
    firmenFuellen();
    std::vector<XmlFragmente::Kassenkonto> kassen;
    for (int i = 0; i < 50; ++i)
        kassen.push_back({11 + i % 9, QStringLiteral("Kasse"), QStringLiteral("K%1").arg(i), QString()});
    std::vector<XmlFragmente::Arbeitsstaette> staetten;
    for (int i = 0; i < 100; ++i)
        staetten.push_back({QStringLiteral("Straße %1").arg(i), QString::number(1010 + i), QStringLiteral("Ort"), QString(),
                            QStringLiteral("1"), QString(), QString(), QStringLiteral("90101"), QStringLiteral("Wien")});
    qsizetype laenge = 0;
    for (auto _ : state) {
        const QString x = XmlFragmente::GetXMLFirmenstammdaten(kassen, staetten);
        laenge = x.size();
        benchmark::DoNotOptimize(x.constData());
    }
    state.counters["Zeichen"] = double(laenge);
}
BENCHMARK(BM_FirmenstammdatenXml)->Unit(benchmark::kMillisecond);

// The same text as the export writes it: encoded in ISO-8859-15.
void BM_FirmenstammdatenXmlKodiert(benchmark::State& state)
{
    firmenFuellen();
    const QString x = XmlFragmente::GetXMLFirmenstammdaten({}, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlText::Kodieren(x).size());
}
BENCHMARK(BM_FirmenstammdatenXmlKodiert)->Unit(benchmark::kMillisecond);

void BM_LohnartenXml(benchmark::State& state)
{
    for (int n = 1; n <= 59; ++n) {
        gLohnartBezeichnung[size_t(n)] = QStringLiteral("Lohnart %1").arg(n);
        gLohnartDB[size_t(n)] = QStringLiteral("J");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(XmlFragmente::GetXMLLohnarten().size());
}
BENCHMARK(BM_LohnartenXml)->Unit(benchmark::kMicrosecond);

} // namespace
