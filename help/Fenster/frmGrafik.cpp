/*
 * Shows one figure in a window of its own and can print it. Zeigen stores the number and the
 * image, and GrafikDrucken later reads that stored image, so Zeigen has to come before a print.
 * Keys reach the window directly, while clicks on the picture come through an event filter on the
 * label; both paths end in schliessen. Constructor and destructor set gGrafikOffen, so the flag
 * follows the life of the object and not its visibility.
 */
#include "help/Fenster/frmGrafik.h"

#include "help/Abbildungen.h"
#include "help/Programmbeschreibung.h"
#include "print/Drucker.h"
#include "print/basDrucker.h"
#include "platform/FlexGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Built at the first call and kept until the program ends, because WA_DeleteOnClose destroys the
// form and its Drucker with it.
druck::Druckauftrag& letzterAuftrag()
{
    static druck::Druckauftrag a;
    return a;
}

int px(double twips) { return vb::FlexGrid::PixelAusTwips(twips); }

} // namespace

frmGrafik::frmGrafik(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("frmGrafik"));
    setWindowTitle(QStringLiteral("(d)rucken, andere Taste oder Mausklick: Grafik ausblenden"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("pic"));
    m_pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pic->installEventFilter(this);
    l->addWidget(m_pic);
    m_dru = new Drucker(this);
    m_dru->setObjectName(QStringLiteral("dru"));
    m_dru->hide();
    Programmbeschreibung::DruckerEinrichten(*m_dru);
    // Placed at load as the window was designed; the figure places it anew.
    setGeometry(px(100), px(100), px(4755), px(2940));
    gGrafikOffen = -1;
}

frmGrafik::~frmGrafik() { gGrafikOffen = 0; }

void frmGrafik::Zeigen(int32_t nummer, const QImage& bild)
{
    m_nummer = nummer;
    m_bild = bild;
    m_pic->setPixmap(QPixmap::fromImage(bild));
    m_pic->setFixedSize(bild.size());
    const QRect r = Abbildungen::FensterInTwips(int(vb::FlexGrid::TwipsAusPixel(bild.width())),
                                                int(vb::FlexGrid::TwipsAusPixel(bild.height())));
    setWindowTitle(Abbildungen::Fenstertitel(nummer));
    // Inside an MDI area the subwindow carries frame and position, so title and geometry go to it;
    // standing alone, the form is its own outer window.
    QWidget* aussen = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    aussen->setWindowTitle(windowTitle());
    aussen->setGeometry(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
    aussen->show();
    aussen->raise();
    setFocus(Qt::OtherFocusReason);
}

void frmGrafik::GrafikDrucken()
{
    uint8_t darstellung = 0;
    if (m_bild.isNull() || !basDrucker::DruckBeginnen(*m_dru, false, 0, 0, darstellung, 0, 0))
        return;
    // The picture's own size in millimetres from its resolution (96 dpi when it names none).
    auto mm = [](int pixel, int punkteProMeter) {
        // 300 pixels at 11811 dots per metre give 25.4 mm; without a resolution 96 pixels give the
        // same 25.4 mm.
        return punkteProMeter > 0 ? pixel * 1000.0 / punkteProMeter : pixel * 25.4 / 96.0;
    };
    const Abbildungen::Druckmasse m =
        Abbildungen::DruckmasseFuer(mm(m_bild.width(), m_bild.dotsPerMeterX()), mm(m_bild.height(), m_bild.dotsPerMeterY()));
    m_dru->PaintPicture(m_bild, m.links, m.oben, m.breite, m.hoehe);
    m_dru->Ende();
    // Reached only after a print that started; a null image or a refused start leaves the job of
    // the earlier print in place.
    letzterAuftrag() = m_dru->Auftrag();
}

const druck::Druckauftrag& frmGrafik::LetzterDruckauftrag() { return letzterAuftrag(); }

void frmGrafik::schliessen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmGrafik::keyPressEvent(QKeyEvent* e)
{
    // A modifier alone is no key yet: Shift comes before a capital "D".
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        e->accept();
        return;
    default:
        break;
    }
    // Printing comes before the close, since closing lets the form and its printer object be
    // deleted.
    if (e->key() == Qt::Key_D)
        GrafikDrucken();
    e->accept();
    schliessen();
}

bool frmGrafik::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == m_pic && e->type() == QEvent::MouseButtonRelease) {
        schliessen();
        return true;
    }
    return QWidget::eventFilter(objekt, e);
}
