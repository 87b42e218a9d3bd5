/*
 * Shows controls on a surface that scrolls once they reach beyond the visible area. Anpassen
 * measures the controls, sizes the surface and settles which bars are needed; it runs on resizing,
 * showing, a change of border and, delayed, when a control is added or removed. The scroll
 * properties and SichtbarMachen then work on the ranges it left. Moving or hiding a control on the
 * surface does not start a new measurement, so Anpassen has to be called after that.
 */
#include "OrvContainer.h"

#include "platform/vb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

OrvContainer::OrvContainer(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    m_inhalt = new QWidget;
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));
    m_inhalt->setAutoFillBackground(false);
    // The scroll area takes ownership of the surface here and deletes it with itself.
    setWidget(m_inhalt);
    m_inhalt->installEventFilter(this);
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    // Integer division makes these steps 3 and 33 pixels.
    verticalScrollBar()->setSingleStep(50 / 15);
    verticalScrollBar()->setPageStep(500 / 15);
    horizontalScrollBar()->setSingleStep(50 / 15);
    horizontalScrollBar()->setPageStep(500 / 15);
}

void OrvContainer::Anpassen()
{
    // Showing or hiding a bar resizes the viewport, which Qt reports through resizeEvent, and that
    // calls Anpassen again. The flag stops this recursion.
    if (m_anpassenLaeuft)
        return;
    m_anpassenLaeuft = true;
    // Measure the controls at their unscrolled places.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    const QRect innen = contentsRect();
    int unten = 0, rechts = 0;
    for (QObject* o : m_inhalt->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden looks at the control's own state, so controls still count while a parent, such
        // as a background tab page, is off screen. Separate windows take no room on the surface.
        if (!w || w->isHidden() || w->isWindow())
            continue;
        // QRect::bottom() is the last row inside, so a control at y 20 with height 30 reports 49
        // and needs 50.
        unten = std::max(unten, w->geometry().bottom() + 1);
        rechts = std::max(rechts, w->geometry().right() + 1);
    }
    if (m_inhalt->layout()) {
        const QSize s = m_inhalt->layout()->sizeHint();
        unten = std::max(unten, s.height());
        rechts = std::max(rechts, s.width());
    }
    // The surface is as large as the visible area, or larger where the controls reach beyond it;
    // the bars then appear (each shortened by the other when both are shown).
    const int hoehe = unten > innen.height() ? unten : innen.height();
    const int breite = rechts > innen.width() ? rechts : innen.width();
    m_inhalt->resize(breite, hoehe);
    // Show or hide the bars now (the scroll area would do it only later), then fit the surface to
    // the viewport that remains: a bar takes room from the other direction.
    QEvent anordnen(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &anordnen);
    const QSize sicht = viewport()->size();
    // Example: in an area of 200 x 100, controls reach 150 x 160. The surface first becomes 200 x
    // 160, and the vertical bar leaves, say, 185 of width. Shrinking the surface to 185 keeps the
    // horizontal bar from staying for nothing.
    m_inhalt->resize(std::max(rechts, sicht.width()), std::max(unten, sicht.height()));
    QCoreApplication::sendEvent(this, &anordnen);
    // Each measurement ends at the top left, so a scroll position set earlier is lost; scroll
    // after Anpassen, not before.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    m_anpassenLaeuft = false;
}

int OrvContainer::HValue() const { return horizontalScrollBar()->value(); }
int OrvContainer::HMax() const { return horizontalScrollBar()->maximum(); }
int OrvContainer::HMin() const { return horizontalScrollBar()->minimum(); }
int OrvContainer::VValue() const { return verticalScrollBar()->value(); }
int OrvContainer::VMax() const { return verticalScrollBar()->maximum(); }
int OrvContainer::VMin() const { return verticalScrollBar()->minimum(); }

namespace {

void WertSetzen(QScrollBar* bar, int wert)
{
    // The 16-bit limit is tested first, so 40000 overflows even when the bar would reach that far.
    // QScrollBar would silently clamp a value out of range, hence the explicit errors.
    if (wert > 32767 || wert < -32768)
        throw vb::Ueberlauf(QString::number(wert));
    if (wert < bar->minimum() || wert > bar->maximum())
        throw vb::Laufzeitfehler(380, QStringLiteral("Ungültiger Eigenschaftswert"));
    bar->setValue(wert);
}

} // namespace

void OrvContainer::setHValue(int wert) { WertSetzen(horizontalScrollBar(), wert); }
void OrvContainer::setVValue(int wert) { WertSetzen(verticalScrollBar(), wert); }

QColor OrvContainer::BackColor() const { return viewport()->palette().color(QPalette::Window); }

void OrvContainer::setBackColor(const QColor& farbe)
{
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, farbe);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    // The surface covers the viewport and passes its palette on to its controls, so it needs the
    // colour as well.
    m_inhalt->setPalette(p);
}

void OrvContainer::setBorderStyle(int stil)
{
    m_borderStyle = stil == 0 ? 0 : 1;
    if (m_borderStyle) {
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
    // The frame takes room from the contents rectangle, so the surface has to be fitted again.
    Anpassen();
}

bool OrvContainer::HScrollEnabled() const
{
    // isVisibleTo gives the answer that holds once the container is shown, so a hidden window
    // doesn't make a needed bar look absent.
    return horizontalScrollBar()->isVisibleTo(this) && horizontalScrollBar()->isEnabled();
}

void OrvContainer::setHScrollEnabled(bool ja)
{
    if (horizontalScrollBar()->isVisibleTo(this))
        horizontalScrollBar()->setEnabled(ja);
}

bool OrvContainer::VScrollEnabled() const
{
    return verticalScrollBar()->isVisibleTo(this) && verticalScrollBar()->isEnabled();
}

void OrvContainer::setVScrollEnabled(bool ja)
{
    if (verticalScrollBar()->isVisibleTo(this))
        verticalScrollBar()->setEnabled(ja);
}

void OrvContainer::SichtbarMachen(QWidget* feld)
{
    if (!feld || !m_inhalt->isAncestorOf(feld))
        return;
    // The position is relative to the viewport and so already includes the scrolling. With a
    // viewport height of 100, a field at 130 with height 20 scrolls by 50 to sit at the lower
    // edge; a field at -30 scrolls back by 30.
    const int t = feld->mapTo(viewport(), QPoint(0, 0)).y();
    const int h = feld->height();
    const int sicht = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (t + h > sicht)
        bar->setValue(bar->value() + t + h - sicht);
    else if (t < 0)
        bar->setValue(bar->value() + t);
}

OrvContainer* OrvContainer::ContainerVon(const QWidget* feld)
{
    if (!feld)
        return nullptr;
    QWidget* flaeche = feld->parentWidget();
    if (!flaeche || !flaeche->parentWidget())
        return nullptr;
    // Qt puts the viewport between surface and container, hence two steps up. Only a field lying
    // directly on the surface is recognised; comparing with Inhalt() rules out other widgets at
    // the same depth.
    auto* c = qobject_cast<OrvContainer*>(flaeche->parentWidget()->parentWidget());
    return (c && c->Inhalt() == flaeche) ? c : nullptr;
}

QVariantMap OrvContainer::EigenschaftenSpeichern() const
{
    return {{QStringLiteral("BackColor"), BackColor()}, {QStringLiteral("BorderStyle"), m_borderStyle}};
}

void OrvContainer::EigenschaftenLaden(const QVariantMap& bag)
{
    // A missing entry falls back to the present value, so a partial bag changes only what it
    // names.
    setBackColor(bag.value(QStringLiteral("BackColor"), BackColor()).value<QColor>());
    setBorderStyle(bag.value(QStringLiteral("BorderStyle"), m_borderStyle).toInt());
}

void OrvContainer::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    Anpassen();
}

void OrvContainer::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    Anpassen();
}

bool OrvContainer::eventFilter(QObject* objekt, QEvent* e)
{
    // A control added to or removed from the surface: measure again once the window is done.
    if (objekt == m_inhalt && (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved))
        QTimer::singleShot(0, this, [this] { Anpassen(); });
    // The base class watches the same surface for size changes to update the bars, so its filter
    // must see the events too.
    return QScrollArea::eventFilter(objekt, e);
}
