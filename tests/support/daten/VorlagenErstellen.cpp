// Makes the template databases of a test run in the directory given (the CTest fixture's set-up).
#include "Testdatenbanken.h"

#include <QApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: orv_testvorlagen VERZEICHNIS\n");
        return 2;
    }
    try {
        orvtest::VorlagenErstellen(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Testvorlagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
