// The preview of the printer control: zoom layout, placing the pages for the scroll position, the
// visible area, and the marks the user can point at and select.
#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvDruckerSeite.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {
// Rounds to the nearest whole number and, in the default rounding mode, takes ties to the even
// one: 2.5 gives 2, 3.5 gives 4. The value must fit an int, because casting a larger one or a NaN
// is undefined; setAusschnittTop and setAusschnittLeft check this before they call.
int rundenGerade(double w)
{
    return static_cast<int>(std::nearbyint(w));
}
} // namespace

// The overlay reads the page's state from the control each time it is painted, so after a change
// in m_zustand a call of update() on the widget is enough. Mouse tracking is needed because the
// frame has to follow the mouse while no button is pressed.
OrvDruckerSeite::OrvDruckerSeite(OrvDrucker* drucker, QWidget* eltern) : druck::Seitenansicht(eltern), m_drucker(drucker)
{
    setMouseTracking(true);
    ueberlagerung = [this](QPainter& p, double sx, double sy) {
        // An index of -1 marks a widget that shows no page at the moment; the upper bound covers a
        // list of states that has become shorter since the index was set.
        if (m_index < 0 || m_index >= static_cast<int>(m_drucker->m_zustand.size()))
            return;
        const auto& z = m_drucker->m_zustand[static_cast<size_t>(m_index)];
        const QColor hervorhebung = palette().color(QPalette::Highlight);
        // Marks are kept in page millimetres; sx and sy turn them into device units separately for
        // each axis.
        auto geraet = [sx, sy](const QRectF& r) { return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy); };
        if (z.markierungSichtbar) {
            p.save();
            // Multiplying only darkens, so black print under the coloured area stays black and
            // readable. The save and restore around it keep this mode from applying to the frame
            // drawn next.
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.fillRect(geraet(z.markierung), hervorhebung.lighter(150));
            p.restore();
        }
        if (z.rahmenSichtbar) {
            p.setPen(QPen(hervorhebung, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(geraet(z.rahmen));
        }
    };
}

void OrvDruckerSeite::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF p = seitenpunkt(e->position());
    m_drucker->MausBewegt(m_index, p.x(), p.y());
}

// The position of the click is not passed on: Geklickt works with the frame that the last mouse
// move put on the page.
void OrvDruckerSeite::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_drucker->Geklickt(m_index);
}

// ---------------------------------------------------------------- layout

double OrvDrucker::viewportBreite() const
{
    // Viewport sizes are millimetres on the screen, not on the page: 400 pixels at 4 pixels per
    // millimetre give 100. Dividing by the zoom factor leads to page millimetres.
    return m_picContainer->width() / bildschirmPixelProMm();
}

double OrvDrucker::viewportHoehe() const
{
    return m_picContainer->height() / (logicalDpiY() / druck::MmProZoll);
}

// The strips for both bars stay reserved even while a bar is disabled, so the view's size does not
// depend on the zoom or the number of pages. The lower limit of 0 covers a control smaller than
// its bars.
void OrvDrucker::resizeEvent(QResizeEvent*)
{
    const int sb = m_vScroll->sizeHint().width();
    const int sh = m_hScroll->sizeHint().height();
    const int b = std::max(0, width() - sb);
    const int h = std::max(0, height() - sh);
    m_picContainer->setGeometry(0, 0, b, h);
    m_vScroll->setGeometry(b, 0, sb, h);
    m_hScroll->setGeometry(0, h, b, sh);
}

void OrvDrucker::hideEvent(QHideEvent* e)
{
    // A hidden control lets go of the page it draws on: what a host draws after that goes nowhere
    // until Beginn, NeueSeite or a choice of page names the surface again; showing the control
    // does not bring it back. A window being minimised by the window system does not make the
    // control invisible to its host and keeps the surface.
    if (!e->spontaneous())
        m_ausgabeflaecheFreigegeben = true;
    QWidget::hideEvent(e);
}

// Only stores the choice, with anything outside 0 to 3 becoming the real size; the layout follows
// with the next DarstellungAnpassen.
void OrvDrucker::setGroesseDarstellung(int g)
{
    m_groesseDarstellung = g < 0 || g > 3 ? vbOriginal : g;
}

// A value outside 10 to 300 is ignored and the earlier one stays. DarstellungAnpassen applies the
// same limits as factors, 0.1 to 3.
void OrvDrucker::setProzentDarstellung(int16_t p)
{
    if (p >= 10 && p <= 300)
        m_prozentDarstellung = p;
}

// Works out the zoom factor, the background and the ranges of the bars for the chosen display
// size, then lets seitenAnordnen place the pages. That order matters, since seitenAnordnen reads
// the zoom, the bars' values and whether they are enabled. The bars' signals are blocked
// meanwhile, so that nobody reacts to a half-changed layout.
void OrvDrucker::DarstellungAnpassen()
{
    if (!m_initialisiert)
        return;
    const double vh = viewportHoehe();
    const double vw = viewportBreite();
    const double seitenH = PageHeight();
    const double seitenB = PageWidth();
    QPalette pal = m_picContainer->palette();
    const QColor arbeitsbereich = palette().color(QPalette::Dark);
    const QColor fenster = palette().color(QPalette::Base);
    auto hintergrund = [&](const QColor& c) {
        pal.setColor(QPalette::Window, c);
        m_picContainer->setPalette(pal);
    };
    // The bars' values are whole viewport millimetres; 32 bits hold the height of any job.
    auto senkrecht = [&](double gesamt) {
        // The range is what does not fit the view: three pages of 297 mm at zoom 1 make 891 mm,
        // and a view of 200 mm leaves 691 to scroll. Below 1 the bar is disabled, which tells
        // seitenAnordnen to use the centred position instead of the bar's value.
        const int max = rundenGerade(gesamt - vh);
        m_vScroll->blockSignals(true);
        m_vScroll->setMinimum(0);
        m_vScroll->setPageStep(std::max(1, rundenGerade(vh)));
        if (max < 1) {
            m_vScroll->setMaximum(0);
            m_vScroll->setEnabled(false);
            hintergrund(arbeitsbereich);
            m_seitenTop = vh / 2 - seitenH * m_zoomfaktor / 2;
        } else {
            m_vScroll->setMaximum(max);
            m_vScroll->setEnabled(true);
            // Keeps the scroll position where it still exists and pulls it back to the end when
            // the job or the zoom has become smaller.
            m_vScroll->setValue(std::clamp(m_vScroll->value(), 0, max));
        }
        m_vScroll->blockSignals(false);
    };
    auto waagrecht = [&](double gesamt) {
        const int max = rundenGerade(gesamt - vw);
        m_hScroll->blockSignals(true);
        m_hScroll->setMinimum(0);
        m_hScroll->setPageStep(std::max(1, rundenGerade(vw)));
        if (max < 1) {
            m_hScroll->setMaximum(0);
            m_hScroll->setEnabled(false);
            hintergrund(arbeitsbereich);
            m_seitenLeft = vw / 2 - seitenB * m_zoomfaktor / 2;
        } else {
            m_hScroll->setMaximum(max);
            m_hScroll->setEnabled(true);
            m_hScroll->setValue(std::clamp(m_hScroll->value(), 0, max));
        }
        m_hScroll->blockSignals(false);
    };

    // The page's width fits the view: nothing to scroll sideways, whatever range an earlier size of
    // the view left in the bar.
    auto nichtWaagrecht = [&] {
        m_hScroll->blockSignals(true);
        m_hScroll->setRange(0, 0);
        m_hScroll->setValue(0);
        m_hScroll->blockSignals(false);
        m_hScroll->setEnabled(false);
    };
    switch (m_groesseDarstellung) {
    case vbSeitenbreite:
        if (!m_druckGestartet)
            m_seitenLeft = m_seitenTop = 0;
        // The factor is simply view width divided by page width: a view of 105 mm and a page of
        // 210 mm give 0.5.
        m_zoomfaktor = vw / (seitenB / 100) / 100;
        m_seitenLeft = 0;
        // Has to come before senkrecht, which replaces this background with the darker one when
        // there is nothing to scroll.
        hintergrund(fenster);
        senkrecht(m_anzahlSeiten * seitenH * m_zoomfaktor);
        nichtWaagrecht();
        break;
    case vbGanzeSeite: {
        hintergrund(arbeitsbereich);
        const double fx = vw / (seitenB / 100) / 100;
        const double fy = vh / (seitenH / 100) / 100;
        // The smaller factor makes the page fit both ways. With a view of 210 x 148.5 mm and a
        // page of 210 x 297 mm the factors are 1 and 0.5; 0.5 is taken, and the page is centred
        // with 52.5 mm free on the left and right.
        m_zoomfaktor = fx < fy ? fx : fy;
        m_seitenTop = vh / 2 - seitenH * m_zoomfaktor / 2;
        m_seitenLeft = vw / 2 - seitenB * m_zoomfaktor / 2;
        m_vScroll->blockSignals(true);
        if (m_anzahlSeiten < 2) {
            m_vScroll->setRange(0, 0);
            m_vScroll->setEnabled(false);
        } else {
            // In this display size the bar counts pages, not millimetres: its value is the index
            // of the page shown, from 0 to the number of pages less one.
            m_vScroll->setRange(0, m_anzahlSeiten - 1);
            m_vScroll->setPageStep(1);
            m_vScroll->setEnabled(true);
        }
        m_vScroll->blockSignals(false);
        nichtWaagrecht();
        break;
    }
    // The real size and the user's percentage share this branch, and here both directions may
    // scroll. A percentage of 150 gives the factor 1.5; for the real size it stays 1.
    default: {
        double f = 1;
        if (m_groesseDarstellung == vbBenutzerbezogen) {
            f = m_prozentDarstellung / 100.0;
            if (f < 0.1 || f > 3)
                f = 1;
        }
        m_zoomfaktor = f;
        if (!m_druckGestartet)
            m_seitenLeft = m_seitenTop = 0;
        hintergrund(fenster);
        senkrecht(m_anzahlSeiten * seitenH * f);
        waagrecht(seitenB * f);
        break;
    }
    }
    seitenAnordnen();
}

// Decides from the bars which pages are in view and where the first one lies, in viewport
// millimetres, and hands the result to seitenwidgetsAktualisieren. With a whole page displayed
// that is one page, otherwise at most two neighbouring ones.
void OrvDrucker::seitenAnordnen()
{
    if (!m_initialisiert)
        return;
    for (Seitenzustand& z : m_zustand)
        z.sichtbar = false;
    m_ersteSichtbare = m_letzteSichtbare = -1;
    const int n = static_cast<int>(m_zustand.size());
    if (m_groesseDarstellung == vbGanzeSeite) {
        const int v = m_vScroll->value();
        if (v >= 0 && v < n) {
            m_zustand[static_cast<size_t>(v)].sichtbar = true;
            m_ersteSichtbare = m_letzteSichtbare = v;
            m_ersteTop = m_seitenTop;
            m_ersteLeft = m_seitenLeft;
        }
        seitenwidgetsAktualisieren();
        return;
    }
    const double h = PageHeight() * m_zoomfaktor;
    // The first page starts as far above the view as the bar has been scrolled; the loop then
    // skips pages lying wholly above it. With pages 297 mm high and a value of 700, t runs from
    // -700 over -403 to -106, so the page with index 2 comes first and begins 106 mm above the
    // view. The last page is never skipped.
    double t = -m_vScroll->value();
    int i = 0;
    while (h > 0 && h < std::abs(t) && i < n - 1) {
        t = rundenGerade(t + h);
        ++i;
    }
    // Reached only when there are no pages, as the loop stops at the last one.
    if (i >= n) {
        seitenwidgetsAktualisieren();
        return;
    }
    m_zustand[static_cast<size_t>(i)].sichtbar = true;
    m_ersteSichtbare = m_letzteSichtbare = i;
    // A disabled bar means that this direction fits the view; its value then says nothing, and the
    // position worked out by DarstellungAnpassen applies.
    m_ersteTop = m_vScroll->isEnabled() ? t : m_seitenTop;
    m_ersteLeft = m_hScroll->isEnabled() ? -m_hScroll->value() : m_seitenLeft;
    // If the first page reaches the lower edge, no gap between pages can be seen. Otherwise the
    // next page, if there is one, follows directly below, and the line between them goes where the
    // first one ends.
    if (m_ersteTop + h >= viewportHoehe()) {
        m_seitenwechselSichtbar = false;
    } else if (i + 1 < n) {
        m_zustand[static_cast<size_t>(i + 1)].sichtbar = true;
        m_letzteSichtbare = i + 1;
        m_seitenwechselTop = m_ersteTop + h;
        m_seitenwechselSichtbar = true;
    }
    seitenwidgetsAktualisieren();
}

// Assigns the visible pages to the page widgets in order: with pages 3 and 4 in view, widget 0
// shows 3, widget 1 shows 4 and further ones are hidden. Widgets are reused while scrolling, so
// index, page, zoom, geometry and mouse pointer are set anew for each one shown.
void OrvDrucker::seitenwidgetsAktualisieren()
{
    if (!m_vorschauAuftrag) {
        // A paper job's pages are never shown (they grow while the host draws).
        for (auto* w : m_seitenwidgets) {
            w->hide();
            w->setIndex(-1);
            // Takes the page's address away from the widget, so that it does not hold on to a page
            // of a list that is still changing.
            w->setSeite(nullptr, m_masse);
        }
        m_pSeitenwechsel->hide();
        return;
    }
    const double sx = bildschirmPixelProMm();
    const double sy = logicalDpiY() / druck::MmProZoll;
    const double h = PageHeight() * m_zoomfaktor;
    // Both widths and heights are at least one pixel, however small the zoom. The size is rounded
    // once and used for the pages and for the line between them, so their widths agree.
    const QSize groesse(std::max(1, rundenGerade(PageWidth() * m_zoomfaktor * sx)), std::max(1, rundenGerade(h * sy)));
    for (size_t k = 0; k < m_seitenwidgets.size(); ++k) {
        OrvDruckerSeite* w = m_seitenwidgets[k];
        const int index = m_ersteSichtbare < 0 ? -1 : m_ersteSichtbare + static_cast<int>(k);
        if (index < 0 || index > m_letzteSichtbare || index >= static_cast<int>(m_auftrag.seiten.size())) {
            w->hide();
            w->setIndex(-1);
            continue;
        }
        w->setIndex(index);
        // The widget receives the address of the entry in m_auftrag.seiten, not a page of its own;
        // the entry must stay in place for as long as the widget shows it.
        w->setSeite(&m_auftrag.seiten[static_cast<size_t>(index)], m_masse);
        w->setFaktor(m_zoomfaktor);
        const double top = m_ersteTop + static_cast<double>(k) * h;
        w->setGeometry(rundenGerade(m_ersteLeft * sx), rundenGerade(top * sy), groesse.width(), groesse.height());
        // The pointer's shape belongs to the page and not to the widget, which may have shown
        // another page a moment ago.
        if (m_zustand[static_cast<size_t>(index)].eigenerMauszeiger)
            w->setCursor(Qt::PointingHandCursor);
        else
            w->unsetCursor();
        w->show();
        w->update();
    }
    if (m_seitenwechselSichtbar && m_letzteSichtbare > m_ersteSichtbare) {
        // The line is one millimetre high on the screen whatever the zoom, but at least one pixel,
        // and is raised because it lies over the start of the second page.
        m_pSeitenwechsel->setGeometry(rundenGerade(m_ersteLeft * sx), rundenGerade(m_seitenwechselTop * sy),
                                      groesse.width(), std::max(1, rundenGerade(sy)));
        m_pSeitenwechsel->show();
        m_pSeitenwechsel->raise();
    } else if (!m_seitenwechselSichtbar) {
        m_pSeitenwechsel->hide();
    }
}

bool OrvDrucker::SeiteSichtbar(int index) const
{
    return index >= 0 && index < static_cast<int>(m_zustand.size()) && m_zustand[static_cast<size_t>(index)].sichtbar;
}

// Upper edge of the page in viewport millimetres, negative when it is scrolled partly out of view.
// A page not in view also gives 0, so callers tell the two apart with SeiteSichtbar.
double OrvDrucker::SeiteTop(int index) const
{
    if (!SeiteSichtbar(index))
        return 0;
    return m_ersteTop + (index - m_ersteSichtbare) * PageHeight() * m_zoomfaktor;
}

// ---------------------------------------------------------------- visible area

double OrvDrucker::HoeheAusschnitt() const
{
    // The visible part in page millimetres: a view of 200 mm at zoom 0.5 shows 400 mm of the page.
    // Before a job has been started it is 0.
    return m_druckGestartet ? viewportHoehe() / m_zoomfaktor : 0;
}

double OrvDrucker::BreiteAusschnitt() const
{
    return m_druckGestartet ? viewportBreite() / m_zoomfaktor : 0;
}

double OrvDrucker::AusschnittTop() const
{
    return m_druckGestartet && m_vScroll->isEnabled() ? m_vScroll->value() / m_zoomfaktor : 0;
}

double OrvDrucker::AusschnittLeft() const
{
    return m_druckGestartet && m_hScroll->isEnabled() ? m_hScroll->value() / m_zoomfaktor : 0;
}

// Turns page millimetres into the bar's whole viewport millimetres: 297 at zoom 0.5 is 148.5, set
// as 148, so AusschnittTop then reports 296. Ignored while there is nothing to scroll. Unlike in
// DarstellungAnpassen the bar's signals are not blocked here.
void OrvDrucker::setAusschnittTop(double mm)
{
    if (!m_druckGestartet || !m_vScroll->isEnabled())
        return;
    const double v = mm * m_zoomfaktor;
    // Checked before the cast, which is undefined for NaN, infinity and values beyond an int.
    // Those lead to the start of the range, while a merely too large value is cut to its end.
    int wert = std::isfinite(v) && std::abs(v) < 2e9 ? rundenGerade(v) : 0;
    wert = std::max(std::min(wert, m_vScroll->maximum()), m_vScroll->minimum());
    m_vScroll->setValue(wert);
}

void OrvDrucker::setAusschnittLeft(double mm)
{
    if (!m_druckGestartet || !m_hScroll->isEnabled())
        return;
    const double v = mm * m_zoomfaktor;
    int wert = std::isfinite(v) && std::abs(v) < 2e9 ? rundenGerade(v) : 0;
    wert = std::max(std::min(wert, m_hScroll->maximum()), m_hScroll->minimum());
    m_hScroll->setValue(wert);
}

// ---------------------------------------------------------------- marks

bool OrvDrucker::RahmenSichtbar(int index) const
{
    return index >= 0 && index < static_cast<int>(m_zustand.size()) && m_zustand[static_cast<size_t>(index)].rahmenSichtbar;
}

bool OrvDrucker::MarkierungSichtbar(int index) const
{
    return index >= 0 && index < static_cast<int>(m_zustand.size())
        && m_zustand[static_cast<size_t>(index)].markierungSichtbar;
}

// Marks are numbered from 1, and 0 stands for no mark, so entry 0 of the list is not written here.
// An Index of 0 or less appends; an existing number is overwritten; a higher one extends the list.
// With two marks and Index 5 the list grows to six entries, the count becomes 5, and 3 and 4 stay
// at their initial values. The mark belongs to the page current at the time of the call.
void OrvDrucker::MarkierungHinzufuegen(double x1, double y1, double x2, double y2, int Index)
{
    const int m = Index > 0 ? Index : m_anzahlMarkierungen + 1;
    if (m > m_anzahlMarkierungen) {
        if (static_cast<int>(m_markierungen.size()) < m + 1)
            m_markierungen.resize(static_cast<size_t>(m) + 1);
        m_anzahlMarkierungen = m;
    }
    m_markierungen[static_cast<size_t>(m)] = Markierung{x1, x2, y1, y2, m_seitenIndex};
}

// Selects a mark from the program, as Geklickt does for the user: its page shows it, all other
// pages lose theirs, and every hover frame disappears. The output parameters are written only when
// the mark's page exists; otherwise they keep the caller's values and no signal is sent.
void OrvDrucker::Markieren(int Nummer, double& x1, double& y1, double& x2, double& y2, int& Seite)
{
    if (!m_markierungenAnzeigen || Nummer > m_anzahlMarkierungen || Nummer < 0)
        return;
    m_markierungUnterMaus = Nummer;
    Markierung& m = m_markierungen[static_cast<size_t>(Nummer)];
    const int p = m.seitenindex;
    if (p >= 0 && p < static_cast<int>(m_zustand.size()))
        m_zustand[static_cast<size_t>(p)].markierung = QRectF(m.x1, m.y1, m.x2 - m.x1, m.y2 - m.y1);
    bool gefunden = false;
    for (int k = 0; k < m_anzahlSeiten && k < static_cast<int>(m_zustand.size()); ++k) {
        Seitenzustand& z = m_zustand[static_cast<size_t>(k)];
        if (k == p) {
            z.markierungSichtbar = true;
            m_aktiveMarkierung = Nummer;
            gefunden = true;
        } else {
            z.markierungSichtbar = false;
        }
        z.rahmenSichtbar = false;
    }
    for (auto* w : m_seitenwidgets)
        w->update();
    if (!gefunden)
        return;
    // Pages are counted from 0 inside the control but from 1 towards the host.
    int seite = p + 1;
    int position = Nummer;
    emit PositionMarkiert(seite, position, m.x1, m.y1, m.x2, m.y2);
    x1 = m.x1;
    y1 = m.y1;
    x2 = m.x2;
    y2 = m.y2;
    Seite = p + 1;
}

// Seite counts from 1. Resetting m_aktiveMarkierung lets MausBewegt look for marks under the mouse
// again. The host is told with position 0 and zero coordinates, even when Seite names no existing
// page.
void OrvDrucker::AktuelleMakierungenDeaktivieren(int Seite)
{
    if (!m_markierungenAnzeigen)
        return;
    if (Seite >= 1 && Seite <= static_cast<int>(m_zustand.size()))
        m_zustand[static_cast<size_t>(Seite - 1)].markierungSichtbar = false;
    m_aktiveMarkierung = 0;
    int seite = Seite, position = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    emit PositionMarkiert(seite, position, x1, y1, x2, y2);
    for (auto* w : m_seitenwidgets)
        w->update();
}

// Finds the mark under the mouse on page k, with edges included, and frames it. If marks overlap,
// the lowest number wins, as the search stops at the first hit. While a mark is selected nothing
// is searched, so the next move clears all frames until the selection is lifted.
void OrvDrucker::MausBewegt(int k, double x, double y)
{
    if (!m_markierungenAnzeigen)
        return;
    int ueberSeite = -1;
    if (m_aktiveMarkierung == 0) {
        for (int i = 1; i <= m_anzahlMarkierungen && i < static_cast<int>(m_markierungen.size()); ++i) {
            const Markierung& m = m_markierungen[static_cast<size_t>(i)];
            if (m.seitenindex == k && m.x1 <= x && x <= m.x2 && m.y1 <= y && y <= m.y2) {
                // The frame is placed and shown on every move over the mark, so that it comes back
                // when the mouse returns to the mark it last left.
                if (k >= 0 && k < static_cast<int>(m_zustand.size())) {
                    Seitenzustand& z = m_zustand[static_cast<size_t>(k)];
                    z.rahmen = QRectF(m.x1, m.y1, m.x2 - m.x1, m.y2 - m.y1);
                    z.rahmenSichtbar = true;
                    z.eigenerMauszeiger = true;
                    m_markierungUnterMaus = i;
                }
                ueberSeite = k;
                break;
            }
        }
    }
    // At most one page keeps its frame; with ueberSeite still at -1 every page loses it.
    for (int p = 0; p < static_cast<int>(m_zustand.size()); ++p) {
        if (p == ueberSeite)
            continue;
        Seitenzustand& z = m_zustand[static_cast<size_t>(p)];
        z.rahmenSichtbar = false;
        z.eigenerMauszeiger = false;
    }
    for (auto* w : m_seitenwidgets) {
        const int i = w->index();
        if (i >= 0 && i < static_cast<int>(m_zustand.size()) && m_zustand[static_cast<size_t>(i)].eigenerMauszeiger)
            w->setCursor(Qt::PointingHandCursor);
        else
            w->unsetCursor();
        w->update();
    }
}

// Three cases: a click on a page with a frame selects the framed mark or toggles it. Without a
// frame, a click anywhere on the page of the selected mark lifts the selection. A click on another
// page leaves it alone and sends no signal. Selecting mark 2 on page index 3 reports page 4 and
// position 2; the next click on that page reports page 4 and position 0.
void OrvDrucker::Geklickt(int k)
{
    if (!m_markierungenAnzeigen)
        return;
    bool geaendert = false;
    int position = 0;
    for (int p = 0; p < m_anzahlSeiten && p < static_cast<int>(m_zustand.size()); ++p) {
        Seitenzustand& z = m_zustand[static_cast<size_t>(p)];
        if (p == k && z.rahmenSichtbar) {
            // The area already marked lies at the framed place, so the click switches it on or
            // off; otherwise the frame becomes the new marked area.
            if (z.markierung.top() == z.rahmen.top() && z.markierung.height() == z.rahmen.height()) {
                z.markierungSichtbar = !z.markierungSichtbar;
            } else {
                z.markierung = z.rahmen;
                z.markierungSichtbar = true;
            }
            position = z.markierungSichtbar ? m_markierungUnterMaus : 0;
            m_aktiveMarkierung = position;
            geaendert = true;
        } else if (m_aktiveMarkierung < 1) {
            z.markierungSichtbar = false;
        } else if (m_aktiveMarkierung < static_cast<int>(m_markierungen.size())
                   && m_markierungen[static_cast<size_t>(m_aktiveMarkierung)].seitenindex == k && z.markierungSichtbar) {
            z.markierungSichtbar = false;
            position = 0;
            m_markierungUnterMaus = 0;
            m_aktiveMarkierung = 0;
            geaendert = true;
        }
    }
    for (auto* w : m_seitenwidgets)
        w->update();
    if (!geaendert)
        return;
    if (position < 0 || position >= static_cast<int>(m_markierungen.size()))
        position = 0;
    // Position 0 reports the coordinates of entry 0, so that entry has to exist even if no mark
    // was ever added.
    if (m_markierungen.empty())
        m_markierungen.resize(1);
    Markierung& m = m_markierungen[static_cast<size_t>(position)];
    int seite = k + 1;
    emit PositionMarkiert(seite, position, m.x1, m.y1, m.x2, m.y2);
}
