#include "ModalerKasten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace orvtest {

vb::MsgBoxResponder WieModal(vb::MsgBoxResponder antwort)
{
    return [antwort = std::move(antwort)](const vb::MsgBoxAufruf& a) {
        // On unless ORV_TESTS_MODAL=0 (to tell a window's fault from a test's own while mending).
        // Under Xvfb no window manager hands the activation back after the box: there the runs
        // that look at the drawing answer at once, and the offscreen runs take the box's way.
        static const bool modal = qEnvironmentVariable("ORV_TESTS_MODAL") != QLatin1String("0")
                                  && QGuiApplication::platformName() == QLatin1String("offscreen");
        QPointer<QWidget> fenster = modal && qApp ? QApplication::activeWindow() : nullptr;
        // Without an active window (a module's test, no window shown) no focus can move.
        if (!fenster)
            return antwort(a);
        int ergebnis = 0;
        {
            QDialog kasten(fenster);
            kasten.setObjectName(QString::fromLatin1(kModalerKasten));
            kasten.setWindowModality(Qt::ApplicationModal);
            kasten.setWindowTitle(a.titel);
            kasten.show();
            QApplication::setActiveWindow(&kasten);
            kasten.activateWindow();
            // The box's own event loop delivers what its showing sets off (the window's focus out).
            QCoreApplication::processEvents();
            ergebnis = antwort(a);
            kasten.hide();
        }
        // The activation goes back as the window system hands it back: queued, not now.
        if (fenster)
            fenster->activateWindow();
        return ergebnis;
    };
}

namespace {
// The events until `da` holds, at most a while (a real display hands the activation back later).
template <typename F>
void wartenBis(F da)
{
    QElapsedTimer uhr;
    uhr.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (!da() && uhr.elapsed() < 2000);
}
} // namespace

bool FokusNachKasten(const QWidget* w)
{
    wartenBis([w] { return w && w->hasFocus(); });
    return w && w->hasFocus();
}

QWidget* FokusfeldNachKasten()
{
    wartenBis([] { return QApplication::focusWidget() != nullptr; });
    return QApplication::focusWidget();
}

} // namespace orvtest
