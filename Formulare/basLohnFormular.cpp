// The window set-up from the layout strings and the help pane of every window (Formulare/basLohnFormular.h).
#include "Formulare/basLohnFormular.h"
#include "Grundlagen/basLohn.h"

#include "Steuerelemente/OrvDrucker.h"
#include "Steuerelemente/OrvKommentarfeld.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvVariablenListe.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basStartWerte.h"
#include "help/Programmbeschreibung.h"
#include "help/basHilfeLohn.h"
#include "platform/FlexGrid.h"
#include "platform/Rtf.h"
#include "platform/vb.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QLayout>
#include <functional>

namespace basLohn {


namespace {

using vb::FlexGrid;

// The window's size in twips as the set-up gave it: pixels lose up to 7 twips, so the routines
// that compute the help box from the window height use the layout's own numbers while the window
// still has that size.
const char* const kHoeheTwips = "orvHoeheTwips";
const char* const kBreiteTwips = "orvBreiteTwips";

bool hoheAufloesung() { return gHoheAufloesung == -1; }

int px(double twips) { return FlexGrid::PixelAusTwips(twips); }

// The widget whose size counts as the window's: the MDI sub-window around it, when there is one.
QWidget* aussenfenster(QWidget* fenster)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
        return sub;
    return fenster;
}
const QWidget* aussenfenster(const QWidget* fenster)
{
    return aussenfenster(const_cast<QWidget*>(fenster));
}

int32_t twipsMass(const QWidget* fenster, const char* eigenschaft, int pixel)
{
    bool ok = false;
    const int32_t gemerkt = fenster->property(eigenschaft).toInt(&ok);
    if (ok && px(gemerkt) == pixel)
        return gemerkt;
    return static_cast<int32_t>(FlexGrid::TwipsAusPixel(pixel));
}

// Reads a number of a layout string by the BASIC runtime's Val: its leading number, as a 16-bit integer.
int16_t zahl(const QString& text) { return vb::CInt(vb::Val(text)); }

QTextEdit* hilfebox(QWidget* fenster)
{
    return fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
}

// The box's content is replaced as one change: a window that reacts to its help box's change
// (and may write into it) hears of it once, after the new text is complete, never while the
// reader is still filling the document.
void rtfZeigen(QTextEdit* box, const QString& text)
{
    {
        const QSignalBlocker sperre(box);
        box->document()->clear();
        rtf::RtfLesen(text, *box->document());
    }
    emit box->textChanged();
    box->moveCursor(QTextCursor::Start);
}

// The box's distance in twips from the window's bottom edge to its top, as it was last placed
// (3300: the extended help).
constexpr const char* kAbstandUnten = "HilfeboxAbstandUnten";
// The same distance in pixels from the bottom edge of the window as its height counts (the frame
// around it, see aussenfenster), the pixels between the box's right edge and the window's, and
// whether they were taken in a frame: what the box keeps at every later size.
constexpr const char* kAbstandUntenPixel = "HilfeboxAbstandUntenPixel";
constexpr const char* kRandRechtsPixel = "HilfeboxRandRechtsPixel";
constexpr const char* kImRahmen = "HilfeboxImRahmen";
constexpr int32_t kErweitertAbstand = 3300;

void platzMerken(QWidget* fenster, QTextEdit* box, int32_t abstandTwips)
{
    const QWidget* aussen = aussenfenster(fenster);
    box->setProperty(kAbstandUnten, int(abstandTwips));
    box->setProperty(kAbstandUntenPixel, aussen->height() - box->y());
    box->setProperty(kRandRechtsPixel, aussen->width() - box->width());
    box->setProperty(kImRahmen, aussen != fenster);
}

// Height and top of the help box; its left and width stay. The distance from the bottom edge is
// kept, so that the box follows the window at every later size.
// The distance from the right edge is the one the window's set-up gave: a window resized while
// hidden has not yet widened its box, whose width would otherwise be taken for a wider margin.
void boxSetzen(QWidget* fenster, QTextEdit* box, int32_t hoehe, int32_t top, int32_t fensterhoehe)
{
    const QWidget* aussen = aussenfenster(fenster);
    bool gemerkt = false;
    int rechts = box->property(kRandRechtsPixel).toInt(&gemerkt);
    if (gemerkt && box->property(kImRahmen).toBool() != (aussen != fenster))
        rechts += aussen->width() - fenster->width();
    const int breite = gemerkt ? std::max(1, aussen->width() - rechts) : box->width();
    box->setGeometry(box->x(), px(top), breite, px(hoehe));
    platzMerken(fenster, box, fensterhoehe - top);
}

// A widget that is part of another control (the line of a combo box, the grid inside a scroll
// list, the parts of an input field) is not one of the window's controls.
bool teilEinesSteuerelements(const QWidget* w, const QWidget* fenster)
{
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p)
            || qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p)
            || qobject_cast<const OrvTextBox*>(p) || qobject_cast<const OrvScrollListe*>(p)
            || qobject_cast<const OrvDrucker*>(p) || qobject_cast<const OrvKommentarfeld*>(p)
            || qobject_cast<const OrvVariablenListe*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

// A frame: a group box or a plain QFrame (its subclasses are labels, grids and other controls).
bool istRahmen(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject;
}

// The kinds whose Tag the high-resolution layout reads besides grids, tab controls and frames.
bool istEinfachesSteuerelement(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const OrvTextBox*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const OrvDrucker*>(w) || qobject_cast<const QRadioButton*>(w)
        || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QTextEdit*>(w);
}

QString tagVon(const QWidget* w)
{
    if (auto* grid = qobject_cast<const FlexGrid*>(w))
        return grid->Tag();
    return w->property("Tag").toString();
}

void ohneRand(QWidget* w)
{
    if (auto* gruppe = qobject_cast<QGroupBox*>(w)) {
        gruppe->setFlat(true);
        gruppe->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    } else if (auto* rahmen = qobject_cast<QFrame*>(w)) {
        rahmen->setFrameShape(QFrame::NoFrame);
    }
}

// "height<width<top<left<": the size only with a height above 0, top and left when given.
void platzieren(QWidget* w, QString platz)
{
    const qsizetype plus = platz.indexOf(u'+');
    if (plus >= 0)
        platz.truncate(plus);
    QStringList werte = platz.split(u'<');
    ArrayErweitern(werte, 3);
    if (zahl(werte[0]) > 0)
        w->resize(px(zahl(werte[1])), px(zahl(werte[0])));
    if (!werte[2].isEmpty())
        w->move(w->x(), px(zahl(werte[2])));
    if (!werte[3].isEmpty())
        w->move(px(zahl(werte[3])), w->y());
}

// A control a layout places (a list of a window built with the form builder): the layout string's
// placement does not move it.
bool imLayout(const QWidget* w)
{
    const QWidget* eltern = w->parentWidget();
    if (!eltern || !eltern->layout())
        return false;
    const std::function<bool(const QLayout*)> enthaelt = [&](const QLayout* l) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* it = l->itemAt(i);
            if (it->widget() == w || (it->layout() && enthaelt(it->layout())))
                return true;
        }
        return false;
    };
    return enthaelt(eltern->layout());
}

void gridEinrichten(FlexGrid* grid, const QString& tag, int schriftgroesse)
{
    if (tag == QLatin1String("X"))
        return;
    if (schriftgroesse > 0) {
        QFont f = grid->font();
        f.setPointSize(schriftgroesse);
        grid->setGridFont(f);
    }
    basScrolllisten::ListeVorbereiten(grid, -1);
    basScrolllisten::ListeAbschliessen(grid, 1);
}

void steuerelementHoheAufloesung(QWidget* w, int schriftgroesse)
{
    QString tag;
    if (auto* grid = qobject_cast<FlexGrid*>(w)) {
        tag = grid->Tag();
        gridEinrichten(grid, tag, schriftgroesse);
    } else if (auto* reiter = qobject_cast<QTabWidget*>(w)) {
        tag = tagVon(w);
        reiter->tabBar()->setFixedHeight(px(320));
    } else if (istRahmen(w)) {
        tag = tagVon(w);
        if (tag.contains(QLatin1String("B0<")))
            ohneRand(w);
    } else if (istEinfachesSteuerelement(w)) {
        tag = tagVon(w);
    } else {
        return;
    }
    if (!tag.contains(u'#'))
        return;
    const QStringList teile = tag.split(u'#');
    if (teile.size() >= 3 && !(qobject_cast<FlexGrid*>(w) && imLayout(w)))
        platzieren(w, teile[1]);
}

void steuerelementStandard(QWidget* w, int schriftgroesse)
{
    auto* grid = qobject_cast<FlexGrid*>(w);
    if (grid)
        gridEinrichten(grid, grid->Tag(), schriftgroesse);
    if (!grid && !qobject_cast<QTabWidget*>(w) && !istRahmen(w))
        return;
    const QString tag = tagVon(w);
    if (!tag.contains(u'#'))
        return;
    if (tag.contains(QLatin1String("B0<")))
        ohneRand(w);
    const QStringList teile = tag.split(u'#');
    if (teile.size() >= 3 && teile[2].size() > 2 && !(grid && imLayout(w)))
        platzieren(w, teile[2]);
}

// The client area the window is centred in, in the coordinates the outer window moves in.
QRect mittelflaeche(QWidget* aussen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(aussen); sub && sub->mdiArea())
        return QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    if (aussen->isWindow() && aussen->parentWidget()) {
        // A dialog of a window: it moves in screen coordinates, centred in the client area of the
        // main window its opener lives in.
        QWidget* haupt = aussen->parentWidget()->window();
        QWidget* flaeche = haupt;
        if (auto* mdi = haupt->findChild<QMdiArea*>())
            flaeche = mdi->viewport();
        return QRect(flaeche->mapToGlobal(QPoint(0, 0)), flaeche->size());
    }
    if (aussen->parentWidget())
        return aussen->parentWidget()->rect();
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        return bildschirm->availableGeometry();
    return QRect();
}

} // namespace

int32_t FensterHoehe(const QWidget* fenster)
{
    return twipsMass(fenster, kHoeheTwips, aussenfenster(fenster)->height());
}

int32_t FensterBreite(const QWidget* fenster)
{
    return twipsMass(fenster, kBreiteTwips, aussenfenster(fenster)->width());
}

void FormularEinrichten(QWidget* fenster)
{
    // 1. The window's entry of the current layout.
    const QStringList eintraege = fenster->property("Tag").toString().split(u'#');
    const int index = hoheAufloesung() ? 1 : 0;
    int schriftgroesse = 0;
    if (index < eintraege.size() && !eintraege[index].isEmpty()) {
        const QStringList werte = eintraege[index].split(u'<');
        const int16_t hoehe = zahl(werte.value(0));
        const int16_t breite = zahl(werte.value(1));
        if (werte.size() > 2) {
            const double groesse = vb::Val(werte[2]);
            if (groesse > 8 && groesse < 13)
                schriftgroesse = zahl(werte[2]);
        }

        // 2. Size, then centred in the client area.
        QWidget* aussen = aussenfenster(fenster);
        aussen->resize(px(breite), px(hoehe));
        fenster->setProperty(kHoeheTwips, int(hoehe));
        fenster->setProperty(kBreiteTwips, int(breite));
        const QRect flaeche = mittelflaeche(aussen);
        const double links = FlexGrid::TwipsAusPixel(flaeche.width()) / 2 - breite / 2.0;
        const double oben = FlexGrid::TwipsAusPixel(flaeche.height()) / 2 - hoehe / 2.0;
        aussen->move(flaeche.left() + px(links), flaeche.top() + px(oben));
    }

    // 3. The controls, in the order of the window's control collection.
    const QList<QWidget*> steuerelemente = fenster->findChildren<QWidget*>();
    for (QWidget* w : steuerelemente) {
        if (teilEinesSteuerelements(w, fenster))
            continue;
        if (hoheAufloesung())
            steuerelementHoheAufloesung(w, schriftgroesse);
        else
            steuerelementStandard(w, schriftgroesse);
    }

    // 4. The help box.
    if (QTextEdit* box = hilfebox(fenster)) {
        const int32_t hoehe = FensterHoehe(fenster);
        const int32_t breite = FensterBreite(fenster);
        box->setGeometry(px(15), px(hoehe - 1070), px(breite - 170), px(540));
        platzMerken(fenster, box, 1070);
    }
}

void HilfeboxNachfuehren(QWidget* fenster)
{
    QTextEdit* box = hilfebox(fenster);
    if (!box)
        return;
    bool untenOk = false;
    bool rechtsOk = false;
    int unten = box->property(kAbstandUntenPixel).toInt(&untenOk);
    int rechts = box->property(kRandRechtsPixel).toInt(&rechtsOk);
    if (!untenOk || !rechtsOk)
        return;
    const QWidget* aussen = aussenfenster(fenster);
    if (box->property(kImRahmen).toBool() != (aussen != fenster)) {
        // Placed before the window went into its frame (or after it left it): the box keeps its
        // distance from the window's own edges, now measured from the frame's.
        unten += aussen->height() - fenster->height();
        rechts += aussen->width() - fenster->width();
        box->setProperty(kAbstandUntenPixel, unten);
        box->setProperty(kRandRechtsPixel, rechts);
        box->setProperty(kImRahmen, aussen != fenster);
    }
    const QRect platz(box->x(), aussen->height() - unten, std::max(1, aussen->width() - rechts), box->height());
    if (platz != box->geometry())
        box->setGeometry(platz);
}

QString HinweisAlsRtf(const QString& hinweis)
{
    QString text = hinweis;
    text.replace(u'|', hoheAufloesung() ? QStringLiteral(" \\par") : QStringLiteral(" "));
    text.replace(u'[', QStringLiteral("\\b1"));
    text.replace(u']', QStringLiteral("\\b0 "));
    text.replace(u'<', QStringLiteral("\\b1 \\cf2"));
    text.replace(u'>', QStringLiteral("\\b0 \\cf0"));
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f1\\fnil\\fcharset0 Arial;}}")
         + QStringLiteral("{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;}")
         + QStringLiteral("\\viewkind4\\uc1\\pard\\cf0\\f0\\fs") + QStringLiteral("16") + text
         + QStringLiteral("\\par \\lang1031\\cf0\\fs14 }");
}

void HinweisAnzeigen(QWidget* fenster, const QString& hinweis, QPointer<QWidget>& letztesSteuerelement)
{
    if (QTextEdit* box = hilfebox(fenster)) {
        rtfZeigen(box, HinweisAlsRtf(hinweis));
        const int32_t h = hoheAufloesung() ? 700 : 540;
        boxSetzen(fenster, box, h, FensterHoehe(fenster) - (h + 500), FensterHoehe(fenster));
        box->raise();
    }
    if (gGrafikOffen == -1)
        Programmbeschreibung::GrafikEntladen();

    // Remembering the focused control never fails the caller.
    try {
        if (!fenster->isVisible())
            return;
        QWidget* aktiv = fenster->focusWidget();
        if (!aktiv || aktiv == fenster)
            return;
        QTextEdit* box = hilfebox(fenster);
        if (box && (aktiv == box || box->isAncestorOf(aktiv)))
            return;
        letztesSteuerelement = aktiv;
    } catch (...) {
    }
}

namespace {
// On the help box: its plain text while it shows a refusal, and the field the refusal is about.
constexpr const char* kVerweigerung = "Verweigerung";
constexpr const char* kVerweigerungVon = "VerweigerungVon";
} // namespace

void VerweigerungAnzeigen(QWidget* fenster, const QString& grund, const QObject* feld, QPointer<QWidget>& letztesSteuerelement)
{
    HinweisAnzeigen(fenster, grund, letztesSteuerelement);
    if (QTextEdit* box = hilfebox(fenster)) {
        box->setProperty(kVerweigerung, box->toPlainText());
        box->setProperty(kVerweigerungVon, QVariant::fromValue(reinterpret_cast<quintptr>(feld)));
    }
}

bool VerweigerungAngezeigt(const QWidget* fenster)
{
    const QTextEdit* box = fenster->findChild<const QTextEdit*>(QStringLiteral("txtKommentar"));
    if (!box)
        return false;
    const QString text = box->property(kVerweigerung).toString();
    return !text.isEmpty() && box->toPlainText() == text;
}

void VerweigerungBeendet(QWidget* fenster, const QObject* feld, const QString& hinweis, QPointer<QWidget>& letztesSteuerelement)
{
    QTextEdit* box = hilfebox(fenster);
    if (!feld || !box || !VerweigerungAngezeigt(fenster)
        || box->property(kVerweigerungVon).value<quintptr>() != reinterpret_cast<quintptr>(feld))
        return;
    box->setProperty(kVerweigerung, QString());
    HinweisAnzeigen(fenster, hinweis, letztesSteuerelement);
}

void HinweisErneutAnzeigen(QWidget* fenster, const QString& hinweis)
{
    if (QTextEdit* box = hilfebox(fenster)) {
        rtfZeigen(box, HinweisAlsRtf(hinweis));
        box->raise();
        const int32_t h = hoheAufloesung() ? 700 : 540;
        boxSetzen(fenster, box, h, FensterHoehe(fenster) - (hoheAufloesung() ? 1200 : 1000), FensterHoehe(fenster));
    }
    if (gGrafikOffen == -1)
        Programmbeschreibung::GrafikEntladen();
}

void HilfeUmschalten(QWidget* fenster, const QString& hinweistext, uint8_t kapitel, uint8_t abschnitt,
                     uint8_t thema)
{
    const QString kurz = HinweisAlsRtf(hinweistext);
    QTextEdit* box = hilfebox(fenster);
    if (!box)
        return;
    const int32_t hoehe = FensterHoehe(fenster);
    // The extended help is where it was put last: by its recorded place, which the box keeps when
    // the window is maximised or resized (its pixel top alone would no longer tell).
    bool ok = false;
    const int abstand = box->property(kAbstandUnten).toInt(&ok);
    const bool erweitert = ok ? abstand == kErweitertAbstand : box->y() == px(hoehe - kErweitertAbstand);
    if (erweitert) {
        boxSetzen(fenster, box, hoheAufloesung() ? 700 : 540, hoehe - (hoheAufloesung() ? 1200 : 1000), hoehe);
        rtfZeigen(box, kurz);
    } else {
        boxSetzen(fenster, box, 3000, hoehe - kErweitertAbstand, hoehe);
        QString text;
        basHilfeLohn::HilfetextHolen(kapitel, abschnitt, thema, text);
        rtfZeigen(box, text);
    }
    box->raise();
}

bool ErweiterteHilfeOffen(const QWidget* fenster)
{
    const QTextEdit* box = fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
    bool ok = false;
    return box && box->property(kAbstandUnten).toInt(&ok) == kErweitertAbstand && ok;
}

void FokusZurueckgeben(QWidget* fenster, QPointer<QWidget>& letztesSteuerelement, const QString& hinweistext)
{
    try {
        if (!letztesSteuerelement || aussenfenster(fenster)->isMinimized()) {
            if (!ErweiterteHilfeOffen(fenster))
                HinweisErneutAnzeigen(fenster, hinweistext);
            return;
        }
        if (letztesSteuerelement->isVisible() && letztesSteuerelement->isEnabled())
            letztesSteuerelement->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

void AbbildungOderHinweisZeigen(QWidget* fenster, QTextEdit* box, const QString& hinweistext,
                                QPointer<QWidget>& letztesSteuerelement)
{
    int16_t gefunden = 0;
    Programmbeschreibung::AbbildungFinden(box, gefunden);
    if (gProgrammbeschreibungOffen == -1)
        Programmbeschreibung::Entladen();
    try {
        if (gefunden != 0)
            return;
        HinweisErneutAnzeigen(fenster, hinweistext);
        if (letztesSteuerelement)
            letztesSteuerelement->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

} // namespace basLohn
