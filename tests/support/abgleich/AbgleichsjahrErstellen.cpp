// Makes the reconciliation firm of a test run in the directory given (the CTest fixture's set-up):
// its year stored by the payroll run, once, for every test that reads it.
#include "Abgleichsjahr.h"

#include <QApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: orv_abgleichsjahr VERZEICHNIS\n");
        return 2;
    }
    try {
        orvtest::AbgleichsjahrErstellen(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const QString& m : orvtest::AbgleichsjahrMeldungen())
        std::printf("%s\n", m.toUtf8().constData());
    return 0;
}
