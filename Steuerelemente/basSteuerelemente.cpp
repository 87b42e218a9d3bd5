/*
 * Installs one event filter on a window and the child widgets it has at that moment, and removes
 * it again. The single Hook record in hook() holds that state, so Aushaken must come before
 * another window can be hooked.
 */
#include "Steuerelemente/basSteuerelemente.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace basSteuerelemente {

QPointer<clsFlexGrid> gFlexGridRelais;

namespace {

// Stands in for the replaced window procedure: it lets the release reach the window first and
// relays it afterwards.
class FensterProzedur : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (m_weitergeben || e->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        // sendEvent leads back into this filter; the flag lets that inner release pass on to the
        // window, so the grid has handled it before Aufruf runs.
        m_weitergeben = true;
        QCoreApplication::sendEvent(obj, e);
        m_weitergeben = false;
        if (gFlexGridRelais)
            gFlexGridRelais->Aufruf();
        return true;  // already delivered above
    }

private:
    bool m_weitergeben = false;
};

struct Hook {
    QPointer<QWidget> fenster;
    QList<QPointer<QWidget>> teile;
    FensterProzedur prozedur;
    bool aktiv = false;
};

Hook& hook()
{
    static Hook h;
    return h;
}

} // namespace

void Einhaken(QWidget* fenster)
{
    Hook& h = hook();
    if (h.aktiv || !fenster)
        return;
    h.fenster = fenster;
    h.teile.clear();
    h.teile << fenster;
    for (QWidget* w : fenster->findChildren<QWidget*>())
        h.teile << w;
    for (const auto& w : h.teile)
        w->installEventFilter(&h.prozedur);
    h.aktiv = true;
}

void Aushaken()
{
    Hook& h = hook();
    if (!h.aktiv)
        return;
    // Widgets deleted since Einhaken read as null here.
    for (const auto& w : h.teile)
        if (w)
            w->removeEventFilter(&h.prozedur);
    h.teile.clear();
    h.aktiv = false;
}

bool HookAktiv() { return hook().aktiv; }

// Aushaken leaves fenster set, so aktiv decides.
QWidget* HookFenster() { return hook().aktiv ? hook().fenster.data() : nullptr; }

} // namespace basSteuerelemente
