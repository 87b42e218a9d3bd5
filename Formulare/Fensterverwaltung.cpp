#include "Formulare/Fensterverwaltung.h"

#include <QEvent>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace Fensterverwaltung {

namespace {

struct Registrierung {
    QString name;
    Fabrik fabrik;
    Vorpruefung vorpruefung;
};

// Names are compared without regard to case and to the spelling of umlauts, so that
// "frmArbeitsstätten" and "frmArbeitsstaetten" name the same window.
QString schluessel(const QString& name)
{
    QString s = name.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

std::map<QString, Registrierung>& registrierungen()
{
    static std::map<QString, Registrierung> r;
    return r;
}

// The loaded instances by key; an entry whose window was destroyed counts no longer.
std::map<QString, QPointer<QWidget>>& geladene()
{
    static std::map<QString, QPointer<QWidget>> g;
    return g;
}

// Windows created elsewhere that count among the loaded ones while they live.
std::vector<QPointer<QWidget>>& mitgezaehlte()
{
    static std::vector<QPointer<QWidget>> m;
    return m;
}

QPointer<QMdiArea>& hauptbereich()
{
    static QPointer<QMdiArea> b;
    return b;
}

void aufraeumen()
{
    auto& g = geladene();
    for (auto it = g.begin(); it != g.end();)
        it = it->second.isNull() ? g.erase(it) : std::next(it);
    auto& m = mitgezaehlte();
    std::erase_if(m, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

// The frame the window manager puts around a window: it goes when its window goes (a window that
// closes or deletes itself takes its frame along). When the frame itself is deleted (its close box,
// Entladen, the main window's area going), it lets go of its window first: the frame's base class
// deletes the window, and the window's last signal must not reach a frame that is half destroyed.
class Rahmen : public QMdiSubWindow {
public:
    explicit Rahmen(QWidget* fenster)
    {
        setWidget(fenster);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(fenster->windowTitle());
        m_verbindung = QObject::connect(fenster, &QObject::destroyed, this, [this] { deleteLater(); });
    }
    ~Rahmen() override { QObject::disconnect(m_verbindung); }

private:
    QMetaObject::Connection m_verbindung;
};

QMdiSubWindow* unterfenster(QWidget* fenster)
{
    for (QWidget* w = fenster ? fenster->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* u = qobject_cast<QMdiSubWindow*>(w))
            return u->widget() == fenster ? u : nullptr;
    return nullptr;
}

// The frame grows to rows that want more room than its scrolling area shows, as far as the main
// window's area allows; the rest scrolls. Never shrinks: a size the user gave stays. At the opening
// (`ganz`) the rows get the room they ask for (every grid's columns whole and its rows), after the
// window's load has filled them; later, when a page or a load shows more, only the room they
// cannot do without.
void anZeilenWachsen(QMdiSubWindow* u, QWidget* w, bool ganz = false)
{
    auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("rolInhalt"), Qt::FindDirectChildrenOnly);
    QMdiArea* bereich = u->mdiArea();
    if (!rolle || !rolle->widget() || !bereich || u->isMaximized() || u->isMinimized())
        return;
    if (QLayout* l = w->layout())
        l->activate();
    const QSize inhalt = ganz ? rolle->widget()->sizeHint().expandedTo(rolle->widget()->minimumSizeHint())
                              : rolle->widget()->minimumSizeHint();
    const QSize sicht = rolle->viewport()->size();
    const QSize mehr(std::max(0, inhalt.width() - sicht.width()), std::max(0, inhalt.height() - sicht.height()));
    const QSize flaeche = bereich->viewport()->size();
    if (!flaeche.isValid() || flaeche.isEmpty())
        return;
    if (!mehr.isNull())
        u->resize((u->size() + mehr).boundedTo(flaeche).expandedTo(u->size()));
    // Rows taller than the area scroll up and down, and that scroll bar takes its width from the
    // rows (of the window or of a scrolling page): the frame widens by what then scrolls sideways,
    // as far as the area allows.
    for (int runde = 0; runde < 3 && u->width() < flaeche.width(); ++runde) {
        if (QLayout* l = w->layout())
            l->activate();
        int seitwaerts = 0;
        for (QScrollArea* r : w->findChildren<QScrollArea*>())
            if (r->isVisible() && r->horizontalScrollBar()->isVisible())
                seitwaerts = std::max(seitwaerts, r->horizontalScrollBar()->maximum());
        if (seitwaerts == 0)
            break;
        u->resize(std::min(flaeche.width(), u->width() + seitwaerts), u->height());
    }
    // Grown past the area's right or bottom edge: moved back inside.
    const int x = std::clamp(u->x(), 0, std::max(0, flaeche.width() - u->width()));
    const int y = std::clamp(u->y(), 0, std::max(0, flaeche.height() - u->height()));
    if (x != u->x() || y != u->y())
        u->move(x, y);
}

// Rows a window shows later (a page change, a load that shows a hidden group) make the frame
// grow as they would have at its opening.
class Zeilenwaechter : public QObject {
public:
    Zeilenwaechter(QMdiSubWindow* u, QWidget* w) : QObject(u), m_u(u), m_w(w) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest && !m_geplant) {
            m_geplant = true;
            QMetaObject::invokeMethod(this, [this] {
                m_geplant = false;
                if (m_u && m_w && m_u->widget() == m_w)
                    anZeilenWachsen(m_u, m_w);
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QMdiSubWindow> m_u;
    QPointer<QWidget> m_w;
    bool m_geplant = false;
};

} // namespace

void Registrieren(const QString& name, Fabrik fabrik, Vorpruefung vorpruefung)
{
    registrierungen()[schluessel(name)] = Registrierung{name, std::move(fabrik), std::move(vorpruefung)};
}

void Zuruecksetzen()
{
    AlleEntladen();
    registrierungen().clear();
    for (const QPointer<QWidget>& w : mitgezaehlte())
        delete w.data();
    mitgezaehlte().clear();
}

bool Vorhanden(const QString& name)
{
    const auto it = registrierungen().find(schluessel(name));
    return it != registrierungen().end() && static_cast<bool>(it->second.fabrik);
}

QStringList Namen()
{
    QStringList namen;
    for (const auto& [k, r] : registrierungen())
        if (r.fabrik)
            namen << r.name;
    return namen;
}

QWidget* Geladen(const QString& name)
{
    const auto it = geladene().find(schluessel(name));
    if (it == geladene().end())
        return nullptr;
    if (it->second.isNull()) {
        geladene().erase(it);
        return nullptr;
    }
    return it->second.data();
}

QWidget* Laden(const QString& name)
{
    if (QWidget* w = Geladen(name))
        return w;
    const auto it = registrierungen().find(schluessel(name));
    if (it == registrierungen().end() || !it->second.fabrik)
        return nullptr;
    QWidget* w = it->second.fabrik();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(it->second.name);
    geladene()[schluessel(name)] = w;
    return w;
}

QWidget* Zeigen(const QString& name)
{
    QWidget* w = Laden(name);
    if (!w)
        return nullptr;
    // Closing a window unloads it, as the close box of a child window does.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* bereich = hauptbereich().data();
    if (bereich) {
        QMdiSubWindow* u = unterfenster(w);
        if (!u) {
            // The frame takes the size the window gave itself, not only its size hint.
            const QSize gewuenscht = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
            u = bereich->addSubWindow(new Rahmen(w));
            if (gewuenscht.isValid())
                u->resize(gewuenscht + (u->sizeHint() - w->sizeHint()).expandedTo(QSize(0, 0)));
            // A window larger than the area would hang out of it with its buttons out of
            // reach; it is fitted in (windows with scrolling pages shrink, the others keep at
            // least their minimum size).
            const QSize flaeche = bereich->viewport()->size();
            if (flaeche.isValid() && !flaeche.isEmpty())
                u->resize(u->size().boundedTo(flaeche).expandedTo(u->minimumSizeHint()));
            if (auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("rolInhalt"), Qt::FindDirectChildrenOnly); rolle && rolle->widget())
                rolle->widget()->installEventFilter(new Zeilenwaechter(u, w));
        }
        const bool neu = !u->isVisible();
        u->show();
        w->show();
        // Rows shown or grown after the window was fitted (a load made a wide row visible, filled
        // a grid or widened its columns): the frame grows to them as far as the area allows, the
        // rest scrolls.
        anZeilenWachsen(u, w, neu);
        // The area puts a new window where it overlaps the others least, which for a large window
        // can be mostly out of view: it is moved back inside.
        const QSize flaeche = bereich->viewport()->size();
        if (flaeche.isValid() && !flaeche.isEmpty()) {
            const int x = std::clamp(u->x(), 0, std::max(0, flaeche.width() - u->width()));
            const int y = std::clamp(u->y(), 0, std::max(0, flaeche.height() - u->height()));
            if (x != u->x() || y != u->y())
                u->move(x, y);
        }
        bereich->setActiveSubWindow(u);
        u->raise();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

Vorpruefung VorpruefungVon(const QString& name)
{
    const auto it = registrierungen().find(schluessel(name));
    return it == registrierungen().end() ? Vorpruefung() : it->second.vorpruefung;
}

void Entladen(const QString& name)
{
    QPointer<QWidget> w = Geladen(name);
    if (!w)
        return;
    QPointer<QMdiSubWindow> u = unterfenster(w);
    const bool geschlossen = u ? u->close() : w->close();
    if (!geschlossen)
        return;  // the window refused to close: it stays loaded
    if (u)
        delete u.data();  // deletes the window with it
    if (w)
        delete w.data();
    geladene().erase(schluessel(name));
}

void AlleEntladen()
{
    std::vector<QString> namen;
    for (const auto& [k, w] : geladene())
        if (w)
            namen.push_back(k);
    for (const QString& k : namen)
        Entladen(k);
    aufraeumen();
}

void Mitzaehlen(QWidget* fenster)
{
    if (!fenster)
        return;
    aufraeumen();
    for (const QPointer<QWidget>& w : mitgezaehlte())
        if (w == fenster)
            return;
    mitgezaehlte().emplace_back(fenster);
}

int AnzahlGeladen()
{
    aufraeumen();
    int anzahl = static_cast<int>(geladene().size());
    for (const QPointer<QWidget>& w : mitgezaehlte()) {
        bool schonGezaehlt = false;
        for (const auto& [k, g] : geladene())
            if (g == w)
                schonGezaehlt = true;
        if (!schonGezaehlt)
            ++anzahl;
    }
    if (hauptbereich())
        anzahl += 2;
    return anzahl;
}

void HauptbereichSetzen(QMdiArea* bereich)
{
    hauptbereich() = bereich;
}

QMdiArea* Hauptbereich()
{
    return hauptbereich().data();
}

} // namespace Fensterverwaltung
