// Benchmarks run headless with one application object, like the tests, in a temporary working
// directory of their own: a file written under a relative name never lands in the source tree.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A result file named on the command line stays where the caller meant it.
    std::vector<std::string> argumente(argv, argv + argc);
    const std::string aus = "--benchmark_out=";
    for (std::string& a : argumente)
        if (a.rfind(aus, 0) == 0)
            a = aus + QFileInfo(QString::fromStdString(a.substr(aus.size()))).absoluteFilePath().toStdString();
    std::vector<char*> zeiger;
    for (std::string& a : argumente)
        zeiger.push_back(a.data());
    int anzahl = int(zeiger.size());
    QApplication app(anzahl, zeiger.data());
    QTemporaryDir arbeit;
    if (arbeit.isValid())
        QDir::setCurrent(arbeit.path());
    ::benchmark::Initialize(&anzahl, zeiger.data());
    if (::benchmark::ReportUnrecognizedArguments(anzahl, zeiger.data()))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
