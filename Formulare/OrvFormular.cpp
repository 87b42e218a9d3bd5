#include "Formulare/OrvFormular.h"

#include "Formulare/Feldwert.h"
#include "Formulare/VerwerfenFrage.h"
#include "Formulare/basLohnFormular.h"
#include "Formulare/basNET.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Grundlagen/basSubAllg.h"
#include "help/Programmbeschreibung.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/Verweigerungsmelder.h"
#include "platform/VbTasten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QStringList>
#include <QTextEdit>

namespace {

// The month-bound windows alive, in the order they became so.
QList<QPointer<OrvFormular>>& monatsfenster()
{
    static QList<QPointer<OrvFormular>> liste;
    return liste;
}

} // namespace

OrvFormular::OrvFormular(QWidget* eltern) : QWidget(eltern) {}

void OrvFormular::setMonatsgebunden(bool an)
{
    static const int zuhoerer = Monatsdaten::Anmelden(&OrvFormular::monatsdatenGeaendert);
    (void)zuhoerer;
    m_monatsgebunden = an;
    monatsfenster().removeAll(QPointer<OrvFormular>(this));
    if (an)
        monatsfenster().append(QPointer<OrvFormular>(this));
}

void OrvFormular::monatsdatenGeaendert(Monatsdaten::Anlass anlass)
{
    QStringList geschlossen;
    const QList<QPointer<OrvFormular>> fenster = monatsfenster();
    for (const QPointer<OrvFormular>& f : fenster) {
        if (!f || !f->m_monatsgebunden || f->MonatsdatenNeuLesen(anlass) || !f)
            continue;
        const QString titel = f->windowTitle();
        f->m_monatsgebunden = false;  // its close is not asked again while it goes
        if (f->close())
            geschlossen << titel;
        else if (f)
            f->m_monatsgebunden = true;
    }
    monatsfenster().removeAll(QPointer<OrvFormular>());
    if (geschlossen.isEmpty())
        return;
    const QString text = geschlossen.size() == 1
        ? QStringLiteral("Das Fenster '") + geschlossen.front()
              + QStringLiteral("' zeigte Daten des bisherigen Abrechnungsmonats und wurde geschlossen. Bitte öffnen Sie es für den neuen Monat wieder.")
        : QStringLiteral("Diese Fenster zeigten Daten des bisherigen Abrechnungsmonats und wurden geschlossen:\n")
              + geschlossen.join(u'\n') + QStringLiteral("\nBitte öffnen Sie sie für den neuen Monat wieder.");
    vb::MsgBox(text, vb::vbInformation);
}

OrvFormular::~OrvFormular()
{
    if (m_eingerichtet && qApp)
        qApp->removeEventFilter(this);
}

void OrvFormular::Einrichten()
{
    basLohn::FormularEinrichten(this);
    if (m_eingerichtet)
        return;
    m_eingerichtet = true;
    // Keys, focus changes and clicks of every control, also of controls made later: the window
    // looks at the events of its own widgets before they do.
    qApp->installEventFilter(this);
    unterfensterVerbinden();
}

namespace {

// The help pane of a window of another kind (a dialog) follows its window's size as that of an
// OrvFormular does (OrvFormular::event).
class Hilfeboxfolger : public QObject {
public:
    explicit Hilfeboxfolger(QWidget* fenster) : QObject(fenster), m_fenster(fenster) { fenster->installEventFilter(this); }
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt == m_fenster && e->type() == QEvent::Resize)
            basLohn::HilfeboxNachfuehren(m_fenster);
        return false;
    }

private:
    QWidget* m_fenster;
};

} // namespace

QTextEdit* OrvFormular::HilfeboxAnlegen(QWidget* fenster)
{
    if (auto* box = fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar")))
        return box;
    if (!qobject_cast<OrvFormular*>(fenster))
        new Hilfeboxfolger(fenster);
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
    return qMax(0, fenster->height() - vb::FlexGrid::PixelAusTwips(basLohn::FensterHoehe(fenster) - abstand));
}

void OrvFormular::FeldHinweisSetzen(QWidget* feld, const QString& hinweis)
{
    if (m_feldHinweise.find(feld) == m_feldHinweise.end())
        connect(feld, &QObject::destroyed, this, [this, feld] { m_feldHinweise.erase(feld); });
    m_feldHinweise[feld] = hinweis;
}

void OrvFormular::SperrgrundSetzen(QWidget* feld, const QString& grund) { feld->setProperty("Sperrgrund", grund); }

namespace {

// The locked input field a click landed on: the typed field (OrvTextBox) or standard text box
// around the widget hit, when it is disabled; else none.
QWidget* gesperrtesFeld(QObject* objekt, const QWidget* fenster)
{
    QWidget* feld = nullptr;
    for (auto* w = qobject_cast<QWidget*>(objekt); w && w != fenster; w = w->parentWidget())
        if (qobject_cast<OrvTextBox*>(w) || (!feld && qobject_cast<QLineEdit*>(w)))
            feld = w;
    return feld && !feld->isEnabled() ? feld : nullptr;
}

} // namespace

void OrvFormular::gesperrtGeklickt(QWidget* feld)
{
    // Qt gives the focus only to an enabled control, so it would stay in the field that had it and
    // the digits meant for the locked field would replace that field's text.
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && fokus != this && eigenesWidget(fokus) && (qobject_cast<QLineEdit*>(fokus) || qobject_cast<OrvTextBox*>(fokus)))
        setFocus(Qt::MouseFocusReason);
    QString grund = feld->property("Sperrgrund").toString();
    if (grund.isEmpty()) {
        const QString name = Feldwert::Name(feld);
        grund = name.isEmpty() ? QStringLiteral("Das Feld ist gesperrt und kann hier nicht geändert werden.")
                               : QStringLiteral("Das Feld '") + name + QStringLiteral("' ist gesperrt und kann hier nicht geändert werden.");
    }
    basLohn::HinweisAnzeigen(this, grund, LetztesSteuerelement);
}

void OrvFormular::EingabeVerfolgen(const QList<const QWidget*>& bereiche, const QList<const QWidget*>& keineEingabe)
{
    m_eingabeVerfolgt = true;
    m_eingabeBereiche.clear();
    for (const QWidget* b : bereiche)
        m_eingabeBereiche << QPointer<const QWidget>(b);
    m_keineEingabe.clear();
    for (const QWidget* k : keineEingabe)
        m_keineEingabe << QPointer<const QWidget>(k);
    EingabestandFesthalten();
}

Eingabestand OrvFormular::eingabeAufnehmen() const
{
    QList<const QWidget*> bereiche;
    for (const QPointer<const QWidget>& b : m_eingabeBereiche)
        if (b)
            bereiche << b.data();
    if (m_eingabeBereiche.isEmpty())
        bereiche << this;
    // The help pane is the window's text, never the clerk's.
    QList<const QWidget*> ohne{Hilfebox()};
    for (const QPointer<const QWidget>& k : m_keineEingabe)
        if (k)
            ohne << k.data();
    return Eingabestand::Aufnehmen(bereiche, ohne);
}

void OrvFormular::EingabestandFesthalten()
{
    if (m_eingabeVerfolgt)
        m_eingabestand = eingabeAufnehmen();
}

bool OrvFormular::EingabeGeaendert() const { return m_eingabeVerfolgt && eingabeAufnehmen() != m_eingabestand; }

QString OrvFormular::EingabeBeschreibung() const
{
    return QStringLiteral("Die Eingaben im Fenster '") + windowTitle() + QStringLiteral("' sind noch nicht gespeichert.");
}

QString OrvFormular::SchliessenBeschreibung() const
{
    return QStringLiteral("das Fenster '") + windowTitle() + QStringLiteral("' schließen");
}

QString OrvFormular::EingabeSpeichernFrage() const { return QStringLiteral("Sollen sie gespeichert werden?"); }

QWidget* OrvFormular::EingabeVerweigertesFeld() const
{
    if (m_eingabeBereiche.isEmpty())
        return Feldwert::ErstesVerweigertes(const_cast<OrvFormular*>(this));
    for (const QPointer<const QWidget>& b : m_eingabeBereiche) {
        if (!b)
            continue;
        auto* bereich = const_cast<QWidget*>(b.data());
        // A part that is one field is asked itself, a frame for the fields inside it.
        if (qobject_cast<OrvTextBox*>(bereich)) {
            if (!Feldwert::Angenommen(bereich))
                return bereich;
        } else if (QWidget* feld = Feldwert::ErstesVerweigertes(bereich)) {
            return feld;
        }
    }
    return nullptr;
}

bool OrvFormular::EingabeGehenLassen(const QString& danach)
{
    // A second way out while the question is up (the program's end over the close box) waits for
    // the clerk's answer to the first.
    if (m_eingabeFrageOffen)
        return false;
    if (!EingabeGeaendert())
        return true;
    m_eingabeFrageOffen = true;
    QWidget* verweigert = EingabeVerweigertesFeld();
    bool gehen = false;
    if (EingabeSpeicherbar()) {
        // The one save question of every window: "Ja" over a refused field goes to the field, as
        // "Abbrechen" does, rather than to the save's second box about it.
        const int antwort = Feldwert::SpeichernFragen(EingabeBeschreibung() + u' ' + EingabeSpeichernFrage(), verweigert, windowTitle());
        if (antwort == vb::vbYes) {
            gehen = EingabeSpeichern();
        } else if (antwort == vb::vbNo) {
            EingabeVerwerfen();
            gehen = true;
        }
    } else if (Feldwert::VerwerfenFragen(EingabeBeschreibung() + QStringLiteral(" Wollen Sie sie verwerfen und ") + danach + u'?',
                                         verweigert, windowTitle())) {
        EingabeVerwerfen();
        gehen = true;
    }
    m_eingabeFrageOffen = false;
    return gehen;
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

void OrvFormular::Aktiviert()
{
    // A control the program gave the focus while a box held the activation (the field a box named,
    // the next field of a step the answer took) is the one the window comes back to: Qt keeps it as
    // the window's focus child, and no focus event has told the window of it yet.
    const QTextEdit* box = Hilfebox();
    if (QWidget* f = focusWidget(); f && f != this && isAncestorOf(f) && f->isVisible() && f->isEnabled()
        && !(box && (f == box || box->isAncestorOf(f))))
        LetztesSteuerelement = f;
    basLohn::FokusZurueckgeben(this, LetztesSteuerelement, Hinweistext);
}

namespace {

// The focus, or where it goes when the window becomes active, on a control the clerk can see and
// use: the one that had it, while he can; else the first of the tab order that he can. The window's
// frame, which takes the focus itself where the window's remembered control is hidden, hands it on
// so (not a hidden or locked field, nor the frame).
void fokusSichern(QWidget* fenster)
{
    QWidget* gemerkt = fenster->focusWidget();
    QWidget* jetzt = QApplication::focusWidget();
    bool beimRahmen = false;
    for (QWidget* p = fenster->parentWidget(); p && jetzt; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p)) {
            beimRahmen = jetzt == p;
            break;
        }
    const auto isAncestorOf = [fenster](const QWidget* w) { return fenster->isAncestorOf(w); };
    const auto nextInFocusChain = [fenster] { return fenster->nextInFocusChain(); };
    QWidget* const self = fenster;
    if (gemerkt && gemerkt != self && gemerkt->isVisible() && gemerkt->isEnabled()) {
        if (beimRahmen)
            gemerkt->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* n = nextInFocusChain(); n && n != self; n = n->nextInFocusChain())
        if (isAncestorOf(n) && (n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled()) {
            n->setFocus(Qt::OtherFocusReason);
            return;
        }
}

} // namespace

bool OrvFormular::event(QEvent* e)
{
    if (e->type() == OrvTextBox::VerweigerungEreignis::Typ()) {
        // A field whose check keeps the focus says why in the help pane.
        auto* verweigerung = static_cast<OrvTextBox::VerweigerungEreignis*>(e);
        OrvTextBox* feld = verweigerung->feld();
        basLohn::VerweigerungAnzeigen(this, verweigerung->text(), feld, LetztesSteuerelement);
        // The reason holds while the field refuses: taken by leaving it, or its refusal ended
        // otherwise (confirmed, typed again, set), the window's hint takes its place.
        constexpr const char* kBeobachtet = "VerweigerungBeobachtet";
        if (feld && !feld->property(kBeobachtet).toBool()) {
            feld->setProperty(kBeobachtet, true);
            const auto beendet = [this, feld] {
                if (!feld->TasteVerweigert())
                    basLohn::VerweigerungBeendet(this, feld, Hinweistext, LetztesSteuerelement);
            };
            connect(feld, &OrvTextBox::LostFocus, this, beendet);
            connect(Verweigerungsmelder::Von(feld), &Verweigerungsmelder::Geaendert, this, [beendet](bool verweigert) {
                if (!verweigert)
                    beendet();
            });
        }
        e->accept();
        return true;
    }
    switch (e->type()) {
    case QEvent::Close:
        // Every way that closes the window (its frame's close box, Esc and F4 where they close, the
        // program's end) asks before typed input goes; "Nein"/"Abbrechen" keeps the window.
        if (m_eingabeVerfolgt && !EingabeGehenLassen(SchliessenBeschreibung())) {
            e->ignore();
            return true;
        }
        break;
    case QEvent::WindowActivate:
        if (m_eingerichtet && isWindow()) {
            Aktiviert();
            fokusSichern(this);
            stehendenGrundZeigen();
        }
        break;
    case QEvent::Show:
        // Where the focus goes when the window becomes active: set before its frame hands it on.
        if (m_eingerichtet)
            fokusSichern(this);
        break;
    case QEvent::ParentChange:
        if (m_eingerichtet)
            unterfensterVerbinden();
        break;
    case QEvent::Resize:
        // The help pane keeps its distance from the bottom edge and from the right edge at every
        // size (maximised, restored, fitted into the main window), the short hint and the extended
        // help alike, whether it is visible at the moment or not.
        basLohn::HilfeboxNachfuehren(this);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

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
                if (neu.testFlag(Qt::WindowActive) && !alt.testFlag(Qt::WindowActive)) {
                    Aktiviert();
                    fokusSichern(this);
                }
            });
}

bool OrvFormular::eigenesWidget(QObject* objekt) const
{
    auto* w = qobject_cast<QWidget*>(objekt);
    return w && (w == this || isAncestorOf(w));
}

namespace {

// The access key of a caption ("&Speichern" -> 's'); a null character when it has none.
QChar zugriffstaste(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

bool bedienbar(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

// The letter or digit of Alt and a key ("Alt+Ö" -> 'ö'); a null character for another key.
QChar zugriffstasteVon(const QKeyEvent* e)
{
    const int k = e->key();
    // Qt's codes of printable keys are the upper-case characters (umlauts too); every other key
    // lies above the Unicode range.
    if (k <= 0 || k > 0xffff || !QChar(k).isLetterOrNumber())
        return {};
    return QChar(k).toLower();
}

} // namespace

OrvFormular::Zugriff OrvFormular::zugriffstasteAusfuehren(QKeyEvent* e, bool ausfuehren)
{
    if (e->modifiers() != Qt::AltModifier)
        return Zugriff::Keiner;
    const QChar taste = zugriffstasteVon(e);
    if (taste.isNull())
        return Zugriff::Keiner;
    // A control of the window that has the key but cannot be used now (disabled, hidden, on a page
    // not shown): the key is still the window's, not a letter for the field nor a menu's key.
    bool gesperrt = false;
    for (QAbstractButton* knopf : findChildren<QAbstractButton*>()) {
        if (zugriffstaste(knopf->text()) != taste)
            continue;
        if (!bedienbar(knopf)) {
            gesperrt = true;
            continue;
        }
        if (ausfuehren) {
            // The key first leaves the field, as a click does: a field whose window's own check
            // keeps the focus (its Validate) keeps it, and the button is not pressed (a window's
            // cancel takes the focus whatever the check says, and is pressed). A field that does not
            // take its text lets the focus go; the button's action asks it (Feldwert).
            QWidget* vorher = QApplication::focusWidget();
            knopf->setFocus(Qt::ShortcutFocusReason);
            if (vorher && vorher != knopf && QApplication::focusWidget() == vorher)
                return Zugriff::Ausgefuehrt;
            knopf->click();
        }
        return Zugriff::Ausgefuehrt;
    }
    for (QLabel* beschriftung : findChildren<QLabel*>()) {
        if (zugriffstaste(beschriftung->text()) != taste || !beschriftung->buddy())
            continue;
        QWidget* ziel = beschriftung->buddy();
        if (!bedienbar(beschriftung) || !bedienbar(ziel)) {
            gesperrt = true;
            continue;
        }
        if (ausfuehren)
            ziel->setFocus(Qt::ShortcutFocusReason);
        return Zugriff::Ausgefuehrt;
    }
    for (QTabBar* reiter : findChildren<QTabBar*>()) {
        for (int i = 0; i < reiter->count(); ++i) {
            if (zugriffstaste(reiter->tabText(i)) != taste)
                continue;
            if (!bedienbar(reiter) || !reiter->isTabEnabled(i) || !reiter->isTabVisible(i)) {
                gesperrt = true;
                continue;
            }
            if (ausfuehren)
                reiter->setCurrentIndex(i);
            return Zugriff::Ausgefuehrt;
        }
    }
    return gesperrt ? Zugriff::Gesperrt : Zugriff::Keiner;
}

bool OrvFormular::tasteBehandeln(QKeyEvent* e)
{
    // The window's own access keys come before those of the main menu: Alt+S saves in a window
    // with "&Speichern" instead of opening "&Sonstiges".
    switch (zugriffstasteAusfuehren(e, true)) {
    case Zugriff::Ausgefuehrt:
        return true;
    case Zugriff::Gesperrt:
        // The button that has the key cannot be pressed now: the key is refused, never typed.
        basNET::SignaltonGeben();
        return true;
    case Zugriff::Keiner:
        // Alt and a letter that neither the window nor the main menu took (the menu's keys are
        // shortcuts, taken before the key reaches the field): meant for a button, never a letter
        // of the field's text.
        // (Alt with the digits of the number block stays the system's way to type a character.)
        if (!zugriffstasteVon(e).isNull() && (e->modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier) {
            basNET::SignaltonGeben();
            return true;
        }
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int code = vb::KeyCodeAusTaste(e);
    const bool umschalt = e->modifiers().testFlag(Qt::ShiftModifier);
    switch (code) {
    case vb::vbKeyF1:
        if (HatHilfethema())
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
    for (QWidget* feld = w; feld && feld != this; feld = feld->parentWidget()) {
        const auto it = m_feldHinweise.find(feld);
        if (it != m_feldHinweise.end()) {
            HinweisZeigen(it->second);
            return;
        }
    }
}

void OrvFormular::stehendenGrundZeigen()
{
    QWidget* feld = QApplication::focusWidget();
    if (!feld || !isAncestorOf(feld))
        return;
    const QString grund = basNET::Verweigerungsgrund(feld);
    if (grund.isEmpty())
        return;
    QObject* quelle = feld;
    if (auto* box = qobject_cast<OrvTextBox*>(feld->parentWidget()); box && box->Text1() == feld)
        quelle = box;
    basLohn::VerweigerungAnzeigen(this, grund, quelle, LetztesSteuerelement);
}

bool OrvFormular::eventFilter(QObject* objekt, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key press of the window when one of its controls has that access key.
        if (eigenesWidget(objekt) && zugriffstasteAusfuehren(static_cast<QKeyEvent*>(e), false) != Zugriff::Keiner)
            e->accept();
        break;
    case QEvent::KeyPress:
        if (eigenesWidget(objekt) && tasteBehandeln(static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::FocusIn:
        if (eigenesWidget(objekt) && objekt != this) {
            // The frame is hidden and shown again when it is maximised or restored, which moves the
            // focus away and back: that leaves the extended help open, as does the focus coming
            // back to the field it left.
            if (basLohn::ErweiterteHilfeOffen(this)
                && (objekt == LetztesSteuerelement.data() || !isVisible()))
                break;
            feldBekommtFokus(static_cast<QWidget*>(objekt));
            stehendenGrundZeigen();
        }
        break;
    case QEvent::MouseButtonPress:
        if (eigenesWidget(objekt) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            if (QWidget* feld = gesperrtesFeld(objekt, this))
                gesperrtGeklickt(feld);
        break;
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
