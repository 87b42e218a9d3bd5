// The main window's state from the start module: caption and menus for the current context.
#include "app/Hauptmenue.h"
#include "app/basStart.h"
#include "app/frmInhalt.h"

#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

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
        // Nobody is there to answer: a window that asks while it closes with the main window (the
        // company window of a new folder checks and saves) gets the answer that changes nothing,
        // written to the error output instead of waiting for a click.
        vb::MsgBoxResponderSetzen([](const vb::MsgBoxAufruf& m) {
            std::fprintf(stderr, "Meldung beim Beenden: %s\n", m.text.toLocal8Bit().constData());
            switch (m.buttons()) {
            case vb::vbOKCancel:
            case vb::vbYesNoCancel:
            case vb::vbRetryCancel:
                return int(vb::vbCancel);
            case vb::vbYesNo:
                return int(vb::vbNo);
            case vb::vbAbortRetryIgnore:
                return int(vb::vbAbort);
            default:
                return int(vb::vbOK);
            }
        });
        // Closed as the user closes it, so the station signs off as at every end; a window that
        // stays after its answer does not keep the program.
        if (!fenster->close())
            fenster->OhneFragenSchliessen();
        QCoreApplication::quit();
    });
    pruefen->start();
}

} // namespace basStart
