// The restore of an external backup of the folder of 5,000 employees with the twelve months of 2010
// stored, beside `unzip` of the same archive into a directory of its own, in one run. The record
// that makes a cut restore whole again (its digests of the restored and the earlier database) is
// reported as a counter: the time from the unpacked files to the written record, and its share of
// the whole restore (aim: at most a tenth).
#include "OrdnerMitMonaten.h"

#include "admin/ExterneSicherung.h"
#include "admin/Ruecksicherung.h"
#include "data/InterneSicherung.h"
#include "platform/Satzdatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

using bench::OrdnerMitMonaten;

struct Sicherung {
    std::unique_ptr<OrdnerMitMonaten> ordner;
    QString archiv;
};

Sicherung& sicherung()
{
    static std::unique_ptr<Sicherung> s = [] {
        auto n = std::make_unique<Sicherung>();
        n->ordner = OrdnerMitMonaten::Kopie(5000);
        const QString av = n->ordner->arbeitsverzeichnis;
        const QString status = av + InterneSicherung::Statusdateiname(1, 2010);
        if (!QFileInfo::exists(status))
            Satzdatei(status, 192).aendern(1, [](QByteArray& s) { s[0] = 1; });
        QDir().mkpath(av + QStringLiteral("extern"));
        ExterneSicherung::Auftrag a;
        a.arbeitsverzeichnis = av;
        a.ordner = 1;
        a.jahr = 2010;
        a.archiv = av + QStringLiteral("extern/LohnE001, Stand 15.03.2010.SIC");
        if (ExterneSicherung::Sichern(a).archiv == ZipArchiv::Ergebnis::Fertig)
            n->archiv = a.archiv;
        return n;
    }();
    return *s;
}

} // namespace

static void BM_Ruecksicherung5000(benchmark::State& state)
{
    Sicherung& s = sicherung();
    if (s.archiv.isEmpty()) {
        state.SkipWithError("Die Sicherung ist nicht fertig geworden.");
        return;
    }
    QElapsedTimer uhr;
    qint64 entpackt = 0, vermerkt = 0, vermerk = 0, ganz = 0;
    Ruecksicherung::SchritthakenSetzen([&](const char* schritt) {
        if (std::strcmp(schritt, "entpackt") == 0)
            entpackt = uhr.nsecsElapsed();
        else if (std::strcmp(schritt, "vermerkt") == 0)
            vermerkt = uhr.nsecsElapsed();
    });
    for (auto _ : state) {
        Ruecksicherung::Auftrag a;
        a.archiv = s.archiv;
        a.arbeitsverzeichnis = s.ordner->arbeitsverzeichnis;
        a.jahr = 2010;
        a.archivOrdner = 1;
        a.zielOrdner = 1;
        uhr.start();
        const Ruecksicherung::Ergebnis e = Ruecksicherung::Wiederherstellen(a);
        ganz += uhr.nsecsElapsed();
        vermerk += vermerkt - entpackt;
        if (e != Ruecksicherung::Ergebnis::Fertig) {
            state.SkipWithError("Die Rücksicherung ist nicht fertig geworden.");
            break;
        }
    }
    Ruecksicherung::SchritthakenSetzen({});
    const double n = double(state.iterations());
    state.counters["Vermerk_ms"] = n > 0 ? double(vermerk) / n / 1e6 : 0;
    state.counters["Vermerk_Anteil"] = ganz > 0 ? double(vermerk) / double(ganz) : 0;
    state.counters["Archiv_MiB"] = double(QFileInfo(s.archiv).size()) / 1048576.0;
}
BENCHMARK(BM_Ruecksicherung5000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same archive unpacked by the system's unzip program.
static void BM_Ruecksicherung5000Unzip(benchmark::State& state)
{
    Sicherung& s = sicherung();
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (s.archiv.isEmpty() || unzip.isEmpty()) {
        state.SkipWithError("Die Sicherung oder das Programm unzip fehlt.");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir ziel(s.ordner->arbeitsverzeichnis + QStringLiteral("unzip-XXXXXX"));
        QProcess p;
        p.start(unzip, {QStringLiteral("-qq"), QStringLiteral("-o"), s.archiv, QStringLiteral("-d"), ziel.path()});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("unzip ist gescheitert.");
            break;
        }
    }
}
BENCHMARK(BM_Ruecksicherung5000Unzip)->Unit(benchmark::kMillisecond)->Iterations(5);
