// The external backup of each folder of a working directory of 10 folders with 1,000 employees and
// ten years of payroll accounts each, beside `zip -r` of the same two files (aim: within 2×).
#include "Ordner1000.h"

#include "admin/ExterneSicherung.h"
#include "Grundlagen/basKontext.h"
#include "data/InterneSicherung.h"
#include "data/basDatenbanken.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Two benchmarks archive the same ten folders, once through ExterneSicherung and once through the
// external zip program, so that their times can be compared. The folders are built once, on the
// first call of ordner(), as copies of a single generated folder, and both benchmarks share them.
// Each writes its archives into the same target directory, and any failure ends the measurement
// with an error.
constexpr int kOrdner = 10;

struct ZehnOrdner {
    bench::Ordner1000 vorlage;
    QString ziel;
    ZehnOrdner()
    {
        const QString av = vorlage.arbeitsverzeichnis;
        // Must come before the copies below, so that the status files of all ten folders carry the
        // changed first byte.
        Satzdatei(av + InterneSicherung::Statusdateiname(1, 2010), 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
        // Starts at 2 because the template itself is folder 1.
        for (int16_t n = 2; n <= kOrdner; ++n) {
            QFile::copy(av + basDatenbanken::OrdnerDBDateiname(1, 2010), av + basDatenbanken::OrdnerDBDateiname(n, 2010));
            QFile::copy(av + InterneSicherung::Statusdateiname(1, 2010), av + InterneSicherung::Statusdateiname(n, 2010));
        }
        ziel = av + QStringLiteral("extern/");
        QDir().mkpath(ziel);
    }
};

ZehnOrdner& ordner()
{
    // Kept until the program ends. The benchmarks call this before their loops, so the costly
    // setup is not timed.
    static std::unique_ptr<ZehnOrdner> o(new ZehnOrdner);
    return *o;
}

} // namespace

static void BM_ExterneSicherung10Ordner(benchmark::State& state)
{
    ZehnOrdner& o = ordner();
    for (auto _ : state) {
        for (int16_t n = 1; n <= kOrdner; ++n) {
            ExterneSicherung::Auftrag a;
            a.arbeitsverzeichnis = o.vorlage.arbeitsverzeichnis;
            a.ordner = n;
            a.jahr = 2010;
            // The fixed date gives each folder the same archive name in every iteration.
            a.archiv = o.ziel + ExterneSicherung::Archivname(QStringLiteral("LohnE"), n, QDate(2010, 3, 12));
            if (ExterneSicherung::Sichern(a).archiv != ZipArchiv::Ergebnis::Fertig) {
                state.SkipWithError("Die Sicherung ist nicht fertig geworden.");
                return;
            }
        }
    }
    state.counters["Ordner"] = kOrdner;
    // The size of one folder's database, not the total of all ten.
    state.counters["Datei_MB"] =
        double(QFileInfo(o.vorlage.arbeitsverzeichnis + basDatenbanken::OrdnerDBDateiname(1, 2010)).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExterneSicherung10Ordner)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same files with the system's zip program, for comparison.
static void BM_ZipR10Ordner(benchmark::State& state)
{
    ZehnOrdner& o = ordner();
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("Das Programm zip ist nicht installiert.");
        return;
    }
    for (auto _ : state) {
        for (int16_t n = 1; n <= kOrdner; ++n) {
            const QString archiv = o.ziel + QStringLiteral("zip%1.zip").arg(n);
            // zip would update an existing archive, so it is removed to make each iteration build
            // a new one.
            QFile::remove(archiv);
            QProcess p;
            // The two files are passed by bare name and are found only from this directory.
            p.setWorkingDirectory(o.vorlage.arbeitsverzeichnis);
            p.start(zip, {QStringLiteral("-r"), QStringLiteral("-q"), archiv, basDatenbanken::OrdnerDBDateiname(n, 2010),
                          InterneSicherung::Statusdateiname(n, 2010)});
            // -1 lifts the default limit of 30 seconds. A program that can't be started makes
            // waitForFinished return false, and zip's own errors show in the exit code.
            if (!p.waitForFinished(-1) || p.exitCode() != 0) {
                state.SkipWithError("zip ist fehlgeschlagen.");
                return;
            }
        }
    }
    state.counters["Ordner"] = kOrdner;
}
BENCHMARK(BM_ZipR10Ordner)->Unit(benchmark::kMillisecond)->Iterations(2);
