/*
 * Gives the program's windows their shared keyboard, hint and focus behaviour. Einrichten installs
 * the window as an application-wide event filter; eventFilter then sorts out the events of its own
 * widgets and passes keys to tasteBehandeln and focus changes to feldBekommtFokus. Hinweistext and
 * LetztesSteuerelement carry the current hint and the last control between these steps, and
 * Aktiviert uses both to give the focus back. A window inside an MDI area learns of its activation
 * from its QMdiSubWindow, a top-level one from WindowActivate.
 */
#include "app/Formulare/OrvFormular.h"

#include "app/Formulare/basLohnFormular.h"
#include "app/Grundlagen/basLohn.h"
#include "app/Grundlagen/basStartWerte.h"
#include "app/Grundlagen/basSubAllg.h"
#include "help/Programmbeschreibung.h"
#include "platform/FlexGrid.h"
#include "platform/VbTasten.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTextEdit>

OrvFormular::OrvFormular(QWidget* eltern) : QWidget(eltern) {}

OrvFormular::~OrvFormular()
{
    // qApp is null once the application object is gone, and the filter exists only after
    // Einrichten.
    if (m_eingerichtet && qApp)
        qApp->removeEventFilter(this);
}

void OrvFormular::Einrichten()
{
    // Runs on every call; the filter and the subwindow connection below are set up only once.
    basLohn::FormularEinrichten(this);
    if (m_eingerichtet)
        return;
    m_eingerichtet = true;
    // Keys, focus changes and clicks of every control, also of controls made later: the window
    // looks at the events of its own widgets before they do.
    qApp->installEventFilter(this);
    unterfensterVerbinden();
}

QTextEdit* OrvFormular::HilfeboxAnlegen(QWidget* fenster)
{
    // An existing box is reused, so that findChild in Hilfebox never has two candidates from here.
    if (auto* box = fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar")))
        return box;
    auto* box = new QTextEdit(fenster);
    box->setObjectName(QStringLiteral("txtKommentar"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QTextEdit* OrvFormular::Hilfebox() const { return findChild<QTextEdit*>(QStringLiteral("txtKommentar")); }

int OrvFormular::HilfeboxReserve(const QWidget* fenster)
{
    // The short hint's highest place: window height - 1070 (set-up, standard) or - 1200 (high resolution).
    const int32_t abstand = gHoheAufloesung == -1 ? 1200 : 1070;
    // Distance in pixels from the hint's highest place to the lower edge; 0 when that place lies
    // below the window.
    return qMax(0, fenster->height() - vb::FlexGrid::PixelAusTwips(basLohn::FensterHoehe(fenster) - abstand));
}

void OrvFormular::FeldHinweisSetzen(QWidget* feld, const QString& hinweis)
{
    // Connected only with a field's first hint, so a changed hint adds no second connection. The
    // erase keeps a deleted field's address from staying behind as a key.
    if (m_feldHinweise.find(feld) == m_feldHinweise.end())
        connect(feld, &QObject::destroyed, this, [this, feld] { m_feldHinweise.erase(feld); });
    m_feldHinweise[feld] = hinweis;
}

void OrvFormular::HinweisZeigen(const QString& hinweis)
{
    Hinweistext = hinweis;
    basLohn::HinweisAnzeigen(this, Hinweistext, LetztesSteuerelement);
}

void OrvFormular::HilfeDrucken()
{
    Programmbeschreibung::ErweiterteHilfeDrucken(Hilfebox());
    if (gProgrammbeschreibungOffen == -1)
        Programmbeschreibung::Entladen();
}

void OrvFormular::Aktiviert() { basLohn::FokusZurueckgeben(this, LetztesSteuerelement, Hinweistext); }

bool OrvFormular::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (m_eingerichtet && isWindow())
            Aktiviert();
        break;
    case QEvent::ParentChange:
        if (m_eingerichtet)
            unterfensterVerbinden();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// Follows the window into another subwindow: the old connection is cut first, otherwise the former
// subwindow would still trigger Aktiviert.
void OrvFormular::unterfensterVerbinden()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub == m_unterfenster)
        return;
    if (m_unterfenster)
        disconnect(m_unterfenster, nullptr, this, nullptr);
    m_unterfenster = sub;
    if (!sub)
        return;
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates alt, Qt::WindowStates neu) {
                // Only the change from inactive to active counts; maximizing an active subwindow
                // must not move the focus.
                if (neu.testFlag(Qt::WindowActive) && !alt.testFlag(Qt::WindowActive))
                    Aktiviert();
            });
}

bool OrvFormular::eigenesWidget(QObject* objekt) const
{
    auto* w = qobject_cast<QWidget*>(objekt);
    return w && (w == this || isAncestorOf(w));
}

bool OrvFormular::tasteBehandeln(QKeyEvent* e)
{
    // Combinations with Ctrl or Alt pass through, so Alt+F4 does not end up in the F4 case below.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int code = vb::KeyCodeAusTaste(e);
    const bool umschalt = e->modifiers().testFlag(Qt::ShiftModifier);
    switch (code) {
    case vb::vbKeyF1:
        basLohn::HilfeUmschalten(this, Hinweistext, HilfeKapitel(), HilfeAbschnitt(), HilfeThema());
        return true;
    case vb::vbKeyF1 + 9:  // F10
        HilfeDrucken();
        return true;
    case vb::vbKeyReturn:
        if (!m_enterAlsTab || umschalt)
            return false;
        basSubAllg::TasteSenden(vb::vbKeyTab, 0);
        return true;
    case vb::vbKeyUp:
        if (!m_hochAlsUmschaltTab || umschalt)
            return false;
        basSubAllg::TasteSenden(vb::vbKeyTab, -1);
        return true;
    case vb::vbKeyEscape:
    case vb::vbKeyF1 + 3:  // F4
        if (!m_escapeSchliesst || umschalt)
            return false;
        // Closing the subwindow takes the frame along; closing only this widget would address just
        // its content.
        if (m_unterfenster)
            m_unterfenster->close();
        else
            close();
        return true;
    default:
        return false;
    }
}

void OrvFormular::feldBekommtFokus(QWidget* w)
{
    // Climbs from the focused widget to the window, so that the inner part of a compound control
    // finds the hint set on the control itself.
    for (QWidget* feld = w; feld && feld != this; feld = feld->parentWidget()) {
        const auto it = m_feldHinweise.find(feld);
        if (it != m_feldHinweise.end()) {
            HinweisZeigen(it->second);
            return;
        }
    }
}

bool OrvFormular::eventFilter(QObject* objekt, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        if (eigenesWidget(objekt) && tasteBehandeln(static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::FocusIn:
        if (eigenesWidget(objekt) && objekt != this)
            feldBekommtFokus(static_cast<QWidget*>(objekt));
        break;
    // The click is looked at but not consumed; the box still handles it. A text edit receives
    // mouse events on its viewport.
    case QEvent::MouseButtonRelease: {
        QTextEdit* box = Hilfebox();
        if (box && (objekt == box->viewport() || objekt == box)
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            basLohn::AbbildungOderHinweisZeigen(this, box, Hinweistext, LetztesSteuerelement);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objekt, e);
}
