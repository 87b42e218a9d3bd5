/*
 * Keeps the single main window and ties the opening of the folder to its first activation. zeigen
 * creates the instance, changeEvent queues ersteAktivierung, and a failed opening ends the event
 * loop with exit code 1. The data layer refreshes the status bar through a callback that lives
 * exactly as long as the window.
 */
#include "app/HauptfensterPlatzhalter.h"

#include "app/Stationsdateien.h"
#include "app/basKontext.h"
#include "app/basStart.h"
#include "data/Datenbank.h"
#include "data/basLohnverrechnungLesen.h"
#include "platform/MsgBox.h"
#include "platform/Pfade.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {
HauptfensterPlatzhalter*& einziges()
{
    static HauptfensterPlatzhalter* f = nullptr;
    return f;
}
} // namespace

HauptfensterPlatzhalter::HauptfensterPlatzhalter(QWidget* eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("frmInhalt"));
    setWindowTitle(QStringLiteral("Orv-Lohn"));
    resize(1024, 720);
    m_txtMonat = new QLabel(this);
    m_txtMonat->setObjectName(QStringLiteral("txtMonat"));
    m_txtBetrieb = new QLabel(this);
    m_txtBetrieb->setObjectName(QStringLiteral("txtBetrieb"));
    statusBar()->addPermanentWidget(m_txtMonat);
    statusBar()->addPermanentWidget(m_txtBetrieb);
    basLohnverrechnungLesen::HauptfensterAktualisierenSetzen([this] { aktualisieren(); });
}

HauptfensterPlatzhalter::~HauptfensterPlatzhalter()
{
    // The callback captured this window and must be gone before the window is.
    basLohnverrechnungLesen::HauptfensterAktualisierenSetzen({});
    if (einziges() == this)
        einziges() = nullptr;
}

HauptfensterPlatzhalter* HauptfensterPlatzhalter::zeigen()
{
    if (!einziges())
        einziges() = new HauptfensterPlatzhalter;
    einziges()->show();
    einziges()->activateWindow();
    return einziges();
}

HauptfensterPlatzhalter* HauptfensterPlatzhalter::instanz()
{
    return einziges();
}

void HauptfensterPlatzhalter::schliessen()
{
    if (!einziges())
        return;
    basStart::StationAbmelden();
    // Deleting does not reach the closeEvent override, hence the sign-off above. The destructor
    // sets the shared pointer back to null.
    delete einziges();
}

void HauptfensterPlatzhalter::aktualisieren()
{
    // Month 3 of 2008 is shown as "03/2008".
    m_txtMonat->setText(QStringLiteral("%1/%2").arg(gAbrechnungsmonat, 2, 10, QLatin1Char('0')).arg(gAbrechnungsjahr));
    m_txtBetrieb->setText(QString::number(gBetrieb));
}

bool HauptfensterPlatzhalter::ersteAktivierung()
{
    // A call made while the opening still runs, for example from a message box's event loop,
    // reports success and does not open a second time.
    if (m_ordnerGeoeffnet || m_aktivierungLaeuft)
        return true;
    m_aktivierungLaeuft = true;
    bool ok = true;
    try {
        basLohnverrechnungLesen::OrdnerDatenbankOeffnen();
        m_ordnerGeoeffnet = true;
    } catch (const basLohnverrechnungLesen::ProgrammBeenden&) {
        // No message here, only the request to end; the other two errors are shown first.
        ok = false;
    } catch (const vb::Laufzeitfehler& f) {
        vb::MsgBox(f.text(), vb::vbCritical);
        ok = false;
    } catch (const DatenbankFehler& f) {
        vb::MsgBox(f.text(), vb::vbCritical);
        ok = false;
    }
    m_aktivierungLaeuft = false;
    return ok;
}

void HauptfensterPlatzhalter::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    // Several activations may queue before the timer runs; ersteAktivierung returns at once when
    // the folder is already open.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !m_ordnerGeoeffnet && !m_aktivierungLaeuft) {
        // After the event: a message box of the opening must not run inside the activation.
        QTimer::singleShot(0, this, [this] {
            if (!ersteAktivierung())
                QCoreApplication::exit(1);
        });
    }
}

void HauptfensterPlatzhalter::closeEvent(QCloseEvent* ereignis)
{
    basStart::StationAbmelden();
    QMainWindow::closeEvent(ereignis);
}
