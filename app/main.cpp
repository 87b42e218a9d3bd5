// The program only starts its start routine.
#include "app/basStart.h"

#include <QApplication>

// Exit code 1 means the start routine returned false; otherwise the instance lock is held until
// the event loop has ended.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orv-Lohn"));
    if (!basStart::Main())
        return 1;
    basStart::BeendenNachStartVormerken();
    const int ergebnis = app.exec();
    basStart::InstanzsperreFreigeben();
    return ergebnis;
}
