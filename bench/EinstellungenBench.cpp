// Writing the settings a first start writes (the six working-directory entries, the remembered
// file names, directories and data, the current entry): one value after the other, each stored on
// its own, against one change set that stores the file once. Every store locks the file, writes a
// temporary copy, syncs both to the disk and renames, so the difference is mostly disk time.
#include "platform/Einstellungsspeicher.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void ErsterStartSchreiben(int durchlauf)
{
    const QString app = QStringLiteral("Orv");
    const QString abschnitt = QStringLiteral("Orv-Lohn--opt-orv");
    // A different value each round, so that no write finds its value already stored.
    const QString n = QString::number(durchlauf);
    for (int i = 0; i <= 5; ++i)
        Einstellungsspeicher::SaveSetting(app, abschnitt, QStringLiteral("Arbeitsverzeichnis%1").arg(i),
                                          QStringLiteral("Lokal#/home/lohn/DatenLohn/#1#1#1#####") + n);
    for (const char* name : {"Dateinamen", "Verzeichnisse", "DivDaten"})
        Einstellungsspeicher::SaveSetting(app, abschnitt, QString::fromUtf8(name), QString(20, QLatin1Char('#')) + n);
    Einstellungsspeicher::SaveSetting(app, abschnitt, QStringLiteral("AktuellesArbeitsverzeichnis"), n);
}

void BM_EinstellungenEinzelnGespeichert(benchmark::State& state)
{
    QTemporaryDir dir;
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(dir.path());
    int durchlauf = 0;
    for (auto _ : state)
        ErsterStartSchreiben(++durchlauf);
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
}
BENCHMARK(BM_EinstellungenEinzelnGespeichert)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EinstellungenAlsAenderungssatz(benchmark::State& state)
{
    QTemporaryDir dir;
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(dir.path());
    int durchlauf = 0;
    for (auto _ : state) {
        Einstellungsspeicher::Aenderungen aenderungen;
        ErsterStartSchreiben(++durchlauf);
        aenderungen.Speichern();
    }
    Einstellungsspeicher::EinstellungsverzeichnisSetzen(QString());
}
BENCHMARK(BM_EinstellungenAlsAenderungssatz)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
