// The main window's state from the start module: caption and menus for the current context.
#include "app/Hauptmenue.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"

#include <QCoreApplication>
#include <QTimer>

namespace basStart {

void HauptfensterAnpassen()
{
    Hauptmenue::ZustandAnwenden(Hauptmenue::HauptfensterZustand());
}

void MenuesFreigeben(int16_t& an)
{
    Hauptmenue::ZustandAnwenden(Hauptmenue::MenuesFreigebenZustand(an != 0));
}

void BeendenNachStartVormerken()
{
    if (qEnvironmentVariable("ORV_BEENDEN_NACH_START") != QLatin1String("1"))
        return;
    // Checked after every turn of the event loop.
    auto* pruefen = new QTimer(QCoreApplication::instance());
    pruefen->setInterval(0);
    QObject::connect(pruefen, &QTimer::timeout, pruefen, [pruefen] {
        frmInhalt* fenster = frmInhalt::instanz();
        if (!fenster || !fenster->eingabebereit())
            return;
        pruefen->stop();
        // Closed as the user closes it, so the station signs off as at every end.
        fenster->close();
        QCoreApplication::quit();
    });
    pruefen->start();
}

} // namespace basStart
