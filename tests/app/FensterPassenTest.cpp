// Every registered window opened in a main window of 1024 x 720 and of 1366 x 768, on the sample
// folder and on a firm with a year of stored runs: each button
// it shows lies inside the main window's area, or is brought there by scrolling; so are the
// buttons of every page of its tab controls. Every list it shows, on every page, with what the
// window loaded: each column at least as wide as its head, all of them side by side unless the
// window would have to grow past the main window, room for five rows, no button lying over it;
// no head and no cell cut short while the window, or the list's own blank room, could still give
// it the pixels it lacks, as the window opens and maximised. No command button lies below (or right
// of) what its page shows as the window opens while the window could grow by what it lacks or a
// list leaves that much blank room; no page scrolls sideways where its rows could lie narrower
// (maximised: at all), and no print preview hides the width of its form behind a scroll bar while
// the window holds that room. Its help
// pane keeps its place at the bottom edge when the window is maximised and restored. With
// ORV_BILDSCHIRMFOTOS set to a directory, each window is also saved there as a picture of the
// main window (for a look under Xvfb).
#include "Abgleichsjahr.h"
#include "Hauptfenstertest.h"

#include "Formulare/Fensterverwaltung.h"
#include "app/Hauptmenue.h"
#include "app/frmInhalt.h"
#include "platform/FlexGrid.h"
#include "Steuerelemente/OrvDrucker.h"
#include "Formulare/OrvFormular.h"
#include "yearend/Fenster/frmBGNundLohnzettel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTextEdit>
#include <QDir>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

// The windows that serve a second task in another open mode, checked in that mode as well.
const std::pair<const char*, int16_t> kWeitereModi[] = {{"frmGemeinde", 1}, {"frmDZLohnbest", 1}};

struct Hauptfenstergroesse {
    const char* name;
    QSize groesse;
    bool laeufe = false;  // the reconciliation firm's year with its stored runs, in December
};
void PrintTo(const Hauptfenstergroesse& g, std::ostream* os) { *os << g.name; }

class FensterPassenTest : public orvtest::HauptfensterTest, public testing::WithParamInterface<Hauptfenstergroesse> {
protected:
    // Why the button cannot be reached, after every scrolling area around it has scrolled it into
    // view; "" when it can.
    static QString unerreichbar(QAbstractButton* knopf, QWidget* flaeche)
    {
        std::vector<QScrollArea*> rollen;
        for (QWidget* w = knopf->parentWidget(); w && w != flaeche; w = w->parentWidget())
            if (auto* rolle = qobject_cast<QScrollArea*>(w); rolle && rolle->widget() && rolle->widget()->isAncestorOf(knopf)) {
                rolle->ensureWidgetVisible(knopf, 0, 0);
                rollen.push_back(rolle);
            }
        const QRect r(knopf->mapTo(flaeche, QPoint(0, 0)), knopf->size());
        const auto text = [](const QRect& q) {
            return QStringLiteral("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
        };
        if (!flaeche->rect().contains(r))
            return QStringLiteral("liegt bei %1 außerhalb der Fläche %2").arg(text(r), text(flaeche->rect()));
        for (QScrollArea* rolle : rollen) {
            const QRect sichtbar(rolle->viewport()->mapTo(flaeche, QPoint(0, 0)), rolle->viewport()->size());
            if (!sichtbar.contains(r))
                return QStringLiteral("liegt bei %1 außerhalb des Rollbereichs %2 (%3)").arg(text(r), text(sichtbar), rolle->objectName());
        }
        return QString();
    }

    // Whether `oben` is drawn over `unten`: the later of their branches below their common parent.
    static bool daruber(QWidget* oben, QWidget* unten)
    {
        for (QWidget* a = oben; a; a = a->parentWidget()) {
            QWidget* eltern = a->parentWidget();
            if (!eltern || !eltern->isAncestorOf(unten))
                continue;
            QWidget* b = unten;
            while (b->parentWidget() != eltern)
                b = b->parentWidget();
            const QObjectList& kinder = eltern->children();
            return kinder.indexOf(a) > kinder.indexOf(b);
        }
        return false;
    }

    // The height of the rows left empty in the layouts from the list up to the window: rows
    // without a visible control that still take room (a hidden control's stretching row).
    static int leereZeilenUm(QWidget* liste, QWidget* fenster)
    {
        int leer = 0;
        for (QWidget* w = liste; w && w != fenster; w = w->parentWidget()) {
            auto* raster = w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
            if (!raster || raster->indexOf(w) < 0)
                continue;
            for (int r = 0; r < raster->rowCount(); ++r) {
                bool belegt = false;
                for (int i = 0; i < raster->count() && !belegt; ++i) {
                    int z = 0, sp = 0, zs = 0, ss = 0;
                    raster->getItemPosition(i, &z, &sp, &zs, &ss);
                    belegt = r >= z && r < z + zs && !raster->itemAt(i)->isEmpty();
                }
                if (!belegt)
                    leer += std::max(0, raster->cellRect(r, 0).height());
            }
        }
        return leer;
    }

    // What the tab pages of the window that do not hold the list take beyond their own rows.
    static int leereSeitenAusser(QWidget* liste, QWidget* fenster)
    {
        int leer = 0;
        for (QTabWidget* t : fenster->findChildren<QTabWidget*>()) {
            QWidget* seite = t->currentWidget();
            if (!t->isVisibleTo(fenster) || !seite || seite->isAncestorOf(liste) || qobject_cast<QScrollArea*>(seite))
                continue;
            const int eigen = seite->layout() ? seite->layout()->minimumSize().height() : 0;
            leer += std::max(0, seite->height() - eigen);
        }
        return leer;
    }

    // What is wrong with the lists the window shows now. A grid that asks for no rows (a print
    // buffer, a single sum line) is not a list.
    static void gitterPruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        for (vb::FlexGrid* g : fenster->findChildren<vb::FlexGrid*>()) {
            if (!g->isVisibleTo(fenster) || g->MindestZeilen() <= 0 || g->height() <= 2)
                continue;
            const QString wer = name + QStringLiteral(": ") + g->objectName();
            // The heads whole: the text and the header's margins on both sides.
            QHeaderView* kopf = g->horizontalHeader();
            if (!kopf->isHidden()) {
                const QFontMetrics fm(kopf->font());
                const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QString text = g->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                    if (g->isColumnHidden(c) || text.isEmpty())
                        continue;
                    int noetig = 0;
                    for (const QString& zeile : text.split(u'\n'))
                        noetig = std::max(noetig, fm.horizontalAdvance(zeile.trimmed()) + rand);
                    if (g->columnWidth(c) < noetig)
                        fehler << wer + QStringLiteral(" Spalte \"%1\" %2 px breit, ihr Kopf braucht %3")
                                            .arg(text).arg(g->columnWidth(c)).arg(noetig);
                }
            }
            // All columns side by side, unless the window would have to grow past the main window's
            // area for them.
            if (auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()); unter && unter->mdiArea()) {
                int spalten = 0;
                for (int c = 0; c < g->columnCount(); ++c)
                    if (!g->isColumnHidden(c))
                        spalten += g->columnWidth(c);
                const int fehlt = spalten - g->viewport()->width();
                const int platz = unter->mdiArea()->viewport()->width() - unter->width();
                if (fehlt > 0 && fehlt <= platz)
                    fehler << wer + QStringLiteral(" rollt %1 px seitwärts, obwohl das Fenster noch %2 px breiter werden kann")
                                        .arg(fehlt).arg(platz);
            }
            zellenPruefen(wer, g, fenster, fehler);
            // Five rows.
            const int zeilen = g->viewport()->height() / std::max(1, g->verticalHeader()->defaultSectionSize());
            if (zeilen < 5)
                fehler << wer + QStringLiteral(" zeigt %1 Zeilen (%2 px hoch)").arg(zeilen).arg(g->height());
            // Shorter than the rows it holds ask (up to fifteen), while blank room lies above or
            // below it: a row of its block left empty (a hidden control's row that still
            // stretches) or a tab page taller than its own rows (a page without rows). That room
            // belongs to the list.
            if (const int zeile = g->verticalHeader()->defaultSectionSize(); g->height() + zeile <= g->sizeHint().height()) {
                const int leer = leereZeilenUm(g, fenster) + leereSeitenAusser(g, fenster);
                if (leer >= zeile)
                    fehler << wer + QStringLiteral(" ist %1 px hoch, seine Zeilen brauchen %2 px, obwohl darüber oder darunter %3 px leer bleiben")
                                        .arg(g->height()).arg(g->sizeHint().height()).arg(leer);
            }
            // No button over it (a pick list raised over the window's controls lies above them).
            const QRect gr(g->mapTo(fenster, QPoint(0, 0)), g->size());
            for (QAbstractButton* k : fenster->findChildren<QAbstractButton*>()) {
                if (!k->isVisibleTo(fenster) || k->size().isEmpty() || g->isAncestorOf(k) || k->inherits("QTabBar")
                    || k->parent()->inherits("QTabBar") || k->objectName().startsWith(QLatin1String("qt_"))
                    || daruber(g, k))
                    continue;
                const QRect kr(k->mapTo(fenster, QPoint(0, 0)), k->size());
                if (kr.intersects(gr))
                    fehler << wer + QStringLiteral(" liegt unter dem Knopf %1 \"%2\"").arg(k->objectName(), k->text());
            }
        }
    }

    // The window's rows, or a scrolling page's, scroll sideways while the window could still grow
    // by what they lack (the vertical scroll bar of rows taller than the area takes its width).
    static void seitwaertsPruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
        if (!unter || !unter->mdiArea() || unter->isMaximized())
            return;
        const int platz = unter->mdiArea()->viewport()->width() - unter->width();
        for (QScrollArea* r : fenster->findChildren<QScrollArea*>()) {
            if (!r->isVisibleTo(fenster) || !r->horizontalScrollBar()->isVisibleTo(r))
                continue;
            const int fehlt = r->horizontalScrollBar()->maximum();
            if (fehlt > 0 && fehlt <= platz)
                fehler << name + QStringLiteral(": ") + r->objectName()
                              + QStringLiteral(" rollt %1 px seitwärts, obwohl das Fenster noch %2 px breiter werden kann").arg(fehlt).arg(platz);
        }
    }

    // The blank room of one list: what lies below a grid's last row beyond the five rows it keeps,
    // or what another list (a directory tree) takes beyond its least height.
    static int listeLeer(QAbstractItemView* v)
    {
        if (auto* g = qobject_cast<vb::FlexGrid*>(v)) {
            if (g->MindestZeilen() <= 0 || g->height() <= 2)
                return 0;
            const int frei = g->viewport()->height() - g->verticalHeader()->length();
            return std::max(0, std::min(frei, g->height() - g->minimumSizeHint().height()));
        }
        return std::max(0, v->height() - v->minimumSizeHint().height());
    }

    // The blank room among the rows, which the rows under or beside it could have had: the lists'
    // own (listeLeer), and what a tab page takes beyond the least height of its own rows because
    // another page of its tab control is taller (its lists' room counted once).
    static int leereListenhoehe(QWidget* zeilen)
    {
        int leer = 0;
        for (QAbstractItemView* v : zeilen->findChildren<QAbstractItemView*>())
            if (v->isVisibleTo(zeilen) && !v->window()->inherits("QComboBoxPrivateContainer"))
                leer += listeLeer(v);
        for (QTabWidget* t : zeilen->findChildren<QTabWidget*>()) {
            QWidget* seite = t->currentWidget();
            if (!t->isVisibleTo(zeilen) || !seite || qobject_cast<QScrollArea*>(seite) || !seite->layout())
                continue;
            int listen = 0;
            for (QAbstractItemView* v : seite->findChildren<QAbstractItemView*>())
                if (v->isVisibleTo(seite))
                    listen += listeLeer(v);
            leer += std::max(0, seite->height() - seite->layout()->minimumSize().height() - listen);
        }
        return leer;
    }

    // A command button of the rows shown lies below (or right of) what its scrolling area shows as
    // the window opens, while the window could still grow by what it lacks, or the lists among the
    // rows leave that much blank room: the clerk would scroll to reach it although the room is there.
    static void faltePruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
        if (!unter || !unter->mdiArea() || unter->isMaximized())
            return;
        const QSize flaeche = unter->mdiArea()->viewport()->size();
        const int hoeher = std::max(0, flaeche.height() - unter->height());
        const int breiter = std::max(0, flaeche.width() - unter->width());
        for (QPushButton* k : fenster->findChildren<QPushButton*>()) {
            if (!k->isVisibleTo(fenster) || k->size().isEmpty() || k->objectName().startsWith(QLatin1String("qt_")))
                continue;
            for (QWidget* w = k->parentWidget(); w && w != fenster; w = w->parentWidget()) {
                auto* rolle = qobject_cast<QScrollArea*>(w);
                if (!rolle || !rolle->widget() || !rolle->widget()->isAncestorOf(k))
                    continue;
                const QRect r(k->mapTo(rolle->widget(), QPoint(0, 0)), k->size());
                const int unten = r.bottom() + 1 - rolle->viewport()->height();
                const int leer = leereListenhoehe(rolle->widget());
                if (unten > 0 && unten <= hoeher + leer)
                    fehler << name + QStringLiteral(": ") + k->objectName() + QStringLiteral(" \"") + k->text()
                                  + QStringLiteral("\" liegt %1 px unter dem sichtbaren Teil von %2, obwohl das Fenster noch %3 px höher werden kann und die Listen %4 px leer lassen")
                                        .arg(unten).arg(rolle->objectName()).arg(hoeher).arg(leer);
                const int rechts = r.right() + 1 - rolle->viewport()->width();
                if (rechts > 0 && rechts <= breiter)
                    fehler << name + QStringLiteral(": ") + k->objectName() + QStringLiteral(" \"") + k->text()
                                  + QStringLiteral("\" liegt %1 px rechts vom sichtbaren Teil von %2, obwohl das Fenster noch %3 px breiter werden kann")
                                        .arg(rechts).arg(rolle->objectName()).arg(breiter);
            }
        }
    }

    // What the rows beside a control take beyond the width they ask for: room the control could
    // have had.
    static int breiterAlsGefragt(QWidget* w)
    {
        auto* raster = w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
        const int i = raster ? raster->indexOf(w) : -1;
        if (i < 0)
            return 0;
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        raster->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        int mehr = 0;
        for (int k = 0; k < raster->count(); ++k) {
            int z = 0, s = 0, zs = 0, ss = 0;
            raster->getItemPosition(k, &z, &s, &zs, &ss);
            QLayoutItem* it = raster->itemAt(k);
            if (s + ss <= spalte || s >= spalte + spalten)
                if (!it->widget() || it->widget()->isVisibleTo(w->parentWidget()))
                    mehr = std::max(mehr, it->geometry().width() - it->sizeHint().width());
        }
        return mehr;
    }

    // A print preview shows its form's width whole while the window holds the room: a horizontal
    // scroll bar of the preview is a failure when the window could still grow by what it lacks, or
    // when the rows beside the preview are wider than they ask (maximised: then they must give way).
    static void vorschauPruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
        if (!unter || !unter->mdiArea())
            return;
        for (OrvDrucker* d : fenster->findChildren<OrvDrucker*>()) {
            if (!d->isVisibleTo(fenster) || d->width() <= 2 || !d->Vorschau() || d->AnzahlSeiten() <= 0)
                continue;
            const int daneben = breiterAlsGefragt(d);
            const int platz = unter->isMaximized() ? -1 : std::max(0, unter->mdiArea()->viewport()->width() - unter->width());
            for (QScrollBar* leiste : d->findChildren<QScrollBar*>()) {
                if (leiste->orientation() != Qt::Horizontal || !leiste->isVisibleTo(d) || leiste->maximum() <= leiste->minimum())
                    continue;
                // The bar counts millimetres of the preview.
                const int fehlt = int(std::ceil((leiste->maximum() - leiste->minimum()) * d->logicalDpiX() / 25.4));
                if (daneben > 2 || (platz >= 0 && fehlt <= platz))
                    fehler << name + QStringLiteral(": die Vorschau ") + d->objectName()
                                  + QStringLiteral(" rollt %1 px seitwärts, obwohl das Fenster noch %2 px breiter werden kann und die Zeilen daneben %3 px breiter sind als erfragt")
                                        .arg(fehlt).arg(std::max(0, platz)).arg(daneben);
            }
        }
    }

    // The rows of a maximised window, or a scrolling page of it, scroll sideways: there is no more
    // width to grow into, so the rows must lie narrower.
    static void maximiertSeitwaertsPruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        for (QScrollArea* r : fenster->findChildren<QScrollArea*>())
            if (r->isVisibleTo(fenster) && r->horizontalScrollBar()->isVisibleTo(r) && r->horizontalScrollBar()->maximum() > 0)
                fehler << name + QStringLiteral(" (maximiert): ") + r->objectName()
                              + QStringLiteral(" rollt %1 px seitwärts").arg(r->horizontalScrollBar()->maximum());
    }

    // The pixels the window could still give a list: what the main window's area holds beyond the
    // window (none when maximised), and the blank room right of the list's last column.
    static int platzFuer(vb::FlexGrid* g, QWidget* fenster)
    {
        int platz = 0;
        if (auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()); unter && unter->mdiArea() && !unter->isMaximized())
            platz = std::max(0, unter->mdiArea()->viewport()->width() - unter->width());
        int spalten = 0;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                spalten += g->columnWidth(c);
        return platz + std::max(0, g->viewport()->width() - spalten);
    }

    // Every head and cell shown whole, measured with the list's fonts as the list paints them (the
    // text between the item's margins, less the grid line): one cut short is a failure when the
    // pixels it lacks are there to give. A cell spanning columns is left out.
    static void zellenPruefen(const QString& wer, vb::FlexGrid* g, QWidget* fenster, QStringList& fehler)
    {
        const int platz = platzFuer(g, fenster);
        const int rand = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + (g->showGrid() ? 1 : 0);
        const auto breite = [](const QFont& f, const QString& text) {
            const QFontMetricsF fm(f);
            qreal b = 0;
            for (const QString& zeile : text.split(u'\n'))
                b = std::max(b, fm.horizontalAdvance(zeile));
            return int(std::ceil(b));
        };
        QHeaderView* kopf = g->horizontalHeader();
        const int kopfRand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            const int spalte = g->columnWidth(c);
            int noetig = 0;
            QString weitester;
            if (!kopf->isHidden()) {
                const QString text = g->model()->headerData(c, Qt::Horizontal).toString();
                if (const int b = breite(kopf->font(), text.trimmed()) + kopfRand; !text.trimmed().isEmpty() && b > noetig)
                    noetig = b, weitester = QStringLiteral("Kopf \"%1\"").arg(text);
            }
            for (int r = 0; r < g->rowCount(); ++r) {
                const QTableWidgetItem* it = g->item(r, c);
                if (!it || it->text().isEmpty() || g->columnSpan(r, c) > 1)
                    continue;
                const QVariant schrift = it->data(Qt::FontRole);
                const int b = breite(schrift.isValid() ? schrift.value<QFont>() : g->font(), it->text()) + rand;
                if (b > noetig)
                    noetig = b, weitester = QStringLiteral("Zeile %1 \"%2\"").arg(r + 1).arg(it->text());
            }
            if (noetig > spalte && noetig - spalte <= platz)
                fehler << wer + QStringLiteral(" Spalte %1 %2 px breit schneidet %3 (braucht %4 px), obwohl noch %5 px frei sind")
                                    .arg(c).arg(spalte).arg(weitester).arg(noetig).arg(platz);
        }
    }

    // The lists of a maximised window: nothing cut short that the width now gives room for.
    static void maximiertPruefen(const QString& name, QWidget* fenster, QStringList& fehler)
    {
        for (vb::FlexGrid* g : fenster->findChildren<vb::FlexGrid*>())
            if (g->isVisibleTo(fenster) && g->MindestZeilen() > 0 && g->height() > 2)
                zellenPruefen(name + QStringLiteral(" (maximiert): ") + g->objectName(), g, fenster, fehler);
        // Every page: nothing scrolls sideways, no preview hides its form's width.
        jedeSeite(name, fenster, [&](const QString& wer) {
            maximiertSeitwaertsPruefen(wer, fenster, fehler);
            vorschauPruefen(wer + QStringLiteral(" (maximiert)"), fenster, fehler);
        });
    }

    // The page shown, then every other page of the window's tab controls, each named after its tab.
    static void jedeSeite(const QString& name, QWidget* fenster, const std::function<void(const QString&)>& pruefen)
    {
        pruefen(name);
        for (QTabWidget* reiter : fenster->findChildren<QTabWidget*>()) {
            if (!reiter->isVisibleTo(fenster))
                continue;
            const int vorher = reiter->currentIndex();
            for (int i = 0; i < reiter->count(); ++i) {
                if (i == vorher || !reiter->isTabEnabled(i) || !reiter->isTabVisible(i))
                    continue;
                reiter->setCurrentIndex(i);
                QApplication::processEvents();
                if (reiter->currentIndex() != i)
                    continue;
                const QString seite = name + QStringLiteral(" (%1)").arg(reiter->tabText(i));
                if (const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS"); !fotos.isEmpty()) {
                    QString datei = seite;
                    datei.remove(u'&').replace(QRegularExpression(QStringLiteral("[^\\w()-]+")), QStringLiteral("_"));
                    fenster->window()->grab().save(fotos + u'/' + datei + QStringLiteral(".png"));
                }
                pruefen(seite);
            }
        }
    }

    // The help pane keeps its distance from the bottom and the right edge when the window is
    // maximised and restored.
    static void hilfePruefen(const QString& name, QWidget* fenster, QStringList& fehler, const std::function<void()>& foto)
    {
        auto* unter = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
        auto* box = fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar"), Qt::FindDirectChildrenOnly);
        if (!unter || !box || !box->isVisibleTo(fenster))
            return;
        // A hint shown anew (the activation that maximising brings) is placed from the frame's
        // height, whose title bar a maximised window gives to the menu bar: the pane may lie that
        // much higher, never more.
        const auto platz = [&] { return QPoint(fenster->height() - box->y(), fenster->width() - box->width()); };
        const QPoint vorher = platz();
        const QSize rahmenVorher = unter->size() - fenster->size();
        // As the window opens, the pane reaches across it as far as it starts from its left edge
        // (the frame's border apart).
        if (const int rechts = fenster->width() - box->geometry().right() - 1; rechts > box->x() + rahmenVorher.width() + 20)
            fehler << name + QStringLiteral(": die Hilfe endet %1 px vor dem rechten Rand (Fenster %2 px breit)").arg(rechts).arg(fenster->width());
        for (const bool maximiert : {true, false}) {
            maximiert ? unter->showMaximized() : unter->showNormal();
            QApplication::processEvents();
            if (maximiert)
                foto();
            const QSize rahmen = (rahmenVorher - (unter->size() - fenster->size())).expandedTo(QSize(0, 0));
            const QPoint jetzt = platz();
            if (box->y() < 0 || box->geometry().bottom() >= fenster->height() || jetzt.y() < 0
                || jetzt.x() > vorher.x() + rahmen.height() + 2 || jetzt.y() > vorher.y() + rahmen.width() + 2)
                fehler << name + QStringLiteral(": die Hilfe liegt %1 bei %2,%3 %4x%5 im Fenster %6x%7, vorher %8 px über dem unteren, %9 px vor dem rechten Rand")
                                     .arg(maximiert ? QStringLiteral("maximiert") : QStringLiteral("wiederhergestellt"))
                                     .arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())
                                     .arg(fenster->width()).arg(fenster->height()).arg(vorher.x()).arg(vorher.y());
        }
    }

    // Every button the window shows now, and those of every page of its tab controls; and the
    // lists with them.
    void knoepfePruefen(const QString& name, QWidget* fenster, QWidget* flaeche, QStringList& fehler)
    {
        const auto sichtbareKnoepfe = [&] {
            for (QAbstractButton* k : fenster->findChildren<QAbstractButton*>()) {
                if (!k->isVisibleTo(fenster) || k->size().isEmpty() || k->inherits("QTabBar") || k->parent()->inherits("QTabBar")
                    || k->parent()->inherits("QAbstractScrollArea") || k->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                if (const QString grund = unerreichbar(k, flaeche); !grund.isEmpty())
                    fehler << name + QStringLiteral(": ") + k->objectName() + QStringLiteral(" \"") + k->text() + QStringLiteral("\" ")
                                  + grund;
            }
        };
        // Below the fold: measured before the reachability check scrolls the rows.
        jedeSeite(name, fenster, [&](const QString& seite) {
            faltePruefen(seite, fenster, fehler);
            sichtbareKnoepfe();
            gitterPruefen(seite, fenster, fehler);
            seitwaertsPruefen(seite, fenster, fehler);
            vorschauPruefen(seite, fenster, fehler);
        });
    }
};

TEST_P(FensterPassenTest, JederKnopfLiegtImHauptfensterOderLaesstSichHinrollen)
{
    if (GetParam().laeufe)
        orvtest::AbgleichsjahrOeffnen(arbeitsverzeichnis(), orvtest::kAbgleichsjahr);
    frmInhalt* f = hauptfensterOeffnen();
    if (GetParam().laeufe) {
        // December, shown in the toolbar as well, so that the pictures agree with the windows.
        gAbrechnungsmonat = 12;
        f->ZustandAnwenden(Hauptmenue::HauptfensterZustand());
    }
    f->showNormal();
    f->resize(GetParam().groesse);
    QApplication::processEvents();
    QMdiArea* bereich = f->Bereich();
    ASSERT_NE(bereich, nullptr);
    QWidget* flaeche = bereich->viewport();
    const QString fotos = qEnvironmentVariable("ORV_BILDSCHIRMFOTOS");
    QStringList fehler;
    QStringList geprueft;
    // Every window as the menu opens it, and the windows with a second task in that open mode.
    std::vector<std::pair<QString, int16_t>> oeffnungen;
    for (const QString& name : Fensterverwaltung::Namen())
        oeffnungen.emplace_back(name, int16_t(0));
    for (const auto& [fenster, modus] : kWeitereModi)
        oeffnungen.emplace_back(QString::fromUtf8(fenster), modus);
    for (const auto& [registriert, modus] : oeffnungen) {
        const QString name = modus ? registriert + QStringLiteral("-Modus%1").arg(modus) : registriert;
        gOeffnungsmodus = modus;
        QWidget* w = Fensterverwaltung::Zeigen(registriert);
        gOeffnungsmodus = 0;
        QApplication::processEvents();
        if (!w || !w->isVisible() || !bereich->isAncestorOf(w)) {
            // A window that refused to open here (its pre-check, a modal picker): nothing to fit.
            m_meldungen->leeren();
            continue;
        }
        geprueft << name;
        auto* unter = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(unter, nullptr) << name.toStdString();
        // The window itself lies inside the area.
        EXPECT_TRUE(flaeche->rect().contains(unter->geometry()))
            << name.toStdString() << " " << unter->geometry().width() << "x" << unter->geometry().height() << " at "
            << unter->x() << "," << unter->y() << " in " << flaeche->width() << "x" << flaeche->height();
        if (!fotos.isEmpty()) {
            QDir().mkpath(fotos);
            f->grab().save(fotos + QStringLiteral("/%1-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
        }
        knoepfePruefen(name, w, flaeche, fehler);
        if (name == QLatin1String("frmAbrechnung")) {
            // The result page as a calculation leaves it: its two buttons shown; and every page a
            // loaded employee opens (the special payments' page is the widest).
            auto* reiter = w->findChild<QTabWidget*>(QStringLiteral("tabAbr"));
            ASSERT_NE(reiter, nullptr);
            for (int i = 0; i < reiter->count(); ++i)
                reiter->setTabEnabled(i, true);
            reiter->setCurrentIndex(4);
            for (const char* knopf : {"cmdDrucken", "cmdSpeichern"})
                if (auto* k = w->findChild<QAbstractButton*>(QString::fromUtf8(knopf)))
                    k->setVisible(true);
            QApplication::processEvents();
            EXPECT_EQ(reiter->currentIndex(), 4);
            if (!fotos.isEmpty())
                f->grab().save(fotos + QStringLiteral("/%1-Ergebnisseite-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
            knoepfePruefen(name + QStringLiteral(" (Ergebnisseite)"), w, flaeche, fehler);
        }
        if (w->objectName() == QStringLiteral("frmÜberweisung")) {
            // The pages the main button opens: the transfer list with its preview, and the slips.
            auto* reiter = w->findChild<QTabWidget*>(QStringLiteral("tabÜberw"));
            ASSERT_NE(reiter, nullptr);
            for (int seite : {2, 3}) {
                reiter->setTabEnabled(seite, true);
                reiter->setCurrentIndex(seite);
                QApplication::processEvents();
                if (!fotos.isEmpty())
                    f->grab().save(fotos + QStringLiteral("/%1-Seite%2-%3.png").arg(name).arg(seite).arg(QString::fromUtf8(GetParam().name)));
                knoepfePruefen(name + QStringLiteral(" (Seite %1)").arg(seite), w, flaeche, fehler);
            }
        }
        if (name == QLatin1String("frmBemessungenKrK")) {
            // The page a read opens: the bases' list with its sum row and the print button below it.
            auto* reiter = w->findChild<QTabWidget*>(QStringLiteral("tabKrK"));
            ASSERT_NE(reiter, nullptr);
            if (auto* lesen = w->findChild<QAbstractButton*>(QStringLiteral("cmdWiedergeben")); lesen && GetParam().laeufe)
                lesen->click();
            reiter->setTabEnabled(1, true);
            reiter->setCurrentIndex(1);
            QApplication::processEvents();
            if (!fotos.isEmpty())
                f->grab().save(fotos + QStringLiteral("/%1-Bemessungen-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
            knoepfePruefen(name + QStringLiteral(" (Bemessungen)"), w, flaeche, fehler);
            // The fourteen columns of the bases stand whole side by side, the firm's last.
            if (auto* bem = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrBem")); bem && GetParam().laeufe && bem->Rows() > 1) {
                EXPECT_EQ(bem->horizontalScrollBar()->maximum(), 0) << "the bases' list scrolls sideways";
            }
        }
        if (name == QLatin1String("frmBGNundLohnzettel") && GetParam().laeufe) {
            // The contribution statement of the year's first fund, as the check and a read leave it:
            // the list with its title row, insurance numbers and sums.
            auto* reiter = w->findChild<QTabWidget*>(QStringLiteral("tabBGN"));
            ASSERT_NE(reiter, nullptr);
            if (auto* pruefen = w->findChild<QAbstractButton*>(QString::fromUtf8("cmdVollständigkeit")))
                pruefen->click();
            QApplication::processEvents();
            reiter->setCurrentIndex(1);
            QApplication::processEvents();
            if (auto* kassen = w->findChild<vb::FlexGrid*>(QStringLiteral("fgrKrankenkassen")); kassen && kassen->Rows() > 1) {
                const QRect zelle = kassen->visualRect(kassen->model()->index(0, 0));
                QTest::mouseClick(kassen->viewport(), Qt::LeftButton, {}, zelle.center());
            }
            if (auto* lesen = w->findChild<QAbstractButton*>(QStringLiteral("cmdWiedergeben")))
                lesen->click();
            QApplication::processEvents();
            m_meldungen->leeren();
            EXPECT_EQ(reiter->currentIndex(), 2);
            if (!fotos.isEmpty())
                f->grab().save(fotos + QStringLiteral("/%1-BGN-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
            knoepfePruefen(name + QStringLiteral(" (BGN)"), w, flaeche, fehler);
            // The page of the wage slips, reached from the statement: the help pane tells what this
            // page asks for, not what the statement's page did.
            ASSERT_TRUE(reiter->isTabEnabled(3));
            reiter->setCurrentIndex(3);
            QApplication::processEvents();
            if (!fotos.isEmpty())
                f->grab().save(fotos + QStringLiteral("/%1-Lohnzettel-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
            auto* formular = qobject_cast<OrvFormular*>(w);
            ASSERT_NE(formular, nullptr);
            auto* hilfe = w->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
            ASSERT_NE(hilfe, nullptr);
            EXPECT_EQ(formular->Hinweistext, frmBGNundLohnzettel::kHinweisLohnzettel);
            EXPECT_TRUE(hilfe->toPlainText().contains(QStringLiteral("Steuernummer ausw"))) << hilfe->toPlainText().toStdString();
            EXPECT_FALSE(hilfe->toPlainText().contains(QStringLiteral("Beitragsgrundlagennachweis"))) << hilfe->toPlainText().toStdString();
        }
        // Maximised, as a clerk with a list to read opens it.
        unter->showMaximized();
        QApplication::processEvents();
        if (!fotos.isEmpty())
            f->grab().save(fotos + QStringLiteral("/%1-maximiert-%2.png").arg(name, QString::fromUtf8(GetParam().name)));
        maximiertPruefen(name, w, fehler);
        unter->showNormal();
        QApplication::processEvents();
        hilfePruefen(name, w, fehler, [] {});
        // Gone without its closing checks (a window with unsaved sample data would ask).
        delete unter;
        QApplication::processEvents();
        m_meldungen->leeren();
    }
    m_meldungen->leeren();
    EXPECT_TRUE(geprueft.contains(QStringLiteral("frmAbrechnung"))) << geprueft.join(u' ').toStdString();
    EXPECT_TRUE(geprueft.contains(QStringLiteral("frmZeiten"))) << geprueft.join(u' ').toStdString();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Groessen, FensterPassenTest,
                         testing::Values(Hauptfenstergroesse{"1024x720", QSize(1024, 720)},
                                         Hauptfenstergroesse{"1366x768", QSize(1366, 768)},
                                         Hauptfenstergroesse{"1024x720_Laeufe", QSize(1024, 720), true},
                                         Hauptfenstergroesse{"1366x768_Laeufe", QSize(1366, 768), true}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
