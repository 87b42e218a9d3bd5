// The municipal tax declaration file of 300 municipalities, text and bytes (aim: under 10 ms), and
// the join of 100 declaration files of about 5,000 characters each into "KOMMST.XML" (aim: under
// 100 ms, reading the files included).
#include "monthend/KommunalsteuerSammeln.h"
#include "monthend/KommunalsteuerXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

KommunalsteuerXml::Erklaerung erklaerung(int gemeinden)
{
    KommunalsteuerXml::Erklaerung e;
    e.absender = e.fastnr = QStringLiteral("051234567");
    e.paketnummer = 1;
    e.ausstellungsdatum = QDate(2011, 2, 28);
    e.firmenname = QString::fromUtf8("Muster & Söhne GmbH");
    e.jahr = 2010;
    for (int i = 0; i < gemeinden; ++i)
        e.gemeinden.push_back({10001 + i, QStringLiteral("1010"), QString::fromUtf8("Gemeinde Nummer %1 ö").arg(i),
                               12345.678 + i});
    return e;
}

void KommunalsteuerXml300(benchmark::State& state)
{
    const KommunalsteuerXml::Erklaerung e = erklaerung(300);
    for (auto _ : state)
        benchmark::DoNotOptimize(KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(e)));
}
BENCHMARK(KommunalsteuerXml300)->Unit(benchmark::kMillisecond);

void KommunalsteuerSammeln100(benchmark::State& state)
{
    QTemporaryDir dir;
    QStringList namen;
    // about 5,000 characters: 25 municipalities of some 200 characters each
    const QByteArray inhalt = KommunalsteuerXml::Bytes(KommunalsteuerXml::Text(erklaerung(25)));
    for (int i = 0; i < 100; ++i) {
        const QString n = QStringLiteral("F%1_2010_Kommst1.XML").arg(i, 3, 10, QChar(u'0'));
        QFile f(QDir(dir.path()).filePath(n));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        namen << n;
    }
    for (auto _ : state) {
        const auto z = KommunalsteuerSammeln::Zusammenfuegen(dir.path(), namen);
        KommunalsteuerSammeln::Schreiben(dir.path(), z.text);
    }
    state.counters["Zeichen je Datei"] = double(inhalt.size());
}
BENCHMARK(KommunalsteuerSammeln100)->Unit(benchmark::kMillisecond);

} // namespace
