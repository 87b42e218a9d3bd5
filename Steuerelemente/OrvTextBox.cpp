#include "OrvTextBox.h"
#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/Umlautraum.h"

#include "Steuerelemente/OrvContainer.h"
#include "Steuerelemente/Verweigerungsmelder.h"
#include "platform/Feldfalle.h"
#include "platform/MsgBox.h"
#include "platform/MsgBoxAnzahl.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QAbstractButton>
#include <QHash>
#include <QMetaMethod>
#include <utility>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

#include <cmath>

using namespace OrvTextBoxLogik;

namespace {

// Tells the field's listeners when it begins or ends not taking its text.
void verweigerungMitteilen(OrvTextBox* feld)
{
    if (auto* melder = Verweigerungsmelder::Vorhanden(feld))
        melder->Pruefen();
}

// The text for which a LostFocus handler of the field took the focus back after a box (on the inner box).
constexpr const char* kZurueckgeholt = "orvZurueckgeholt";

// LostFocus of a field left. A handler that said something in a box and took the focus back for the
// text as it stands (a warning the clerk is to see) keeps it once for that text: left again
// unchanged, the field goes where the clerk sends it, without the same box again.
void verlassenMelden(OrvTextBox* feld, QLineEdit* innen)
{
    const QString text = innen->text();
    const QVariant zurueck = innen->property(kZurueckgeholt);
    if (zurueck.isValid() && zurueck.toString() == text)
        return;
    const unsigned long meldungen = vb::MsgBoxAnzahl();
    emit feld->LostFocus();
    // Taken back while the box still held the activation, the field is its window's focus child
    // before the activation (and the focus event) comes back.
    const bool zurueckgeholt = innen->hasFocus() || innen->window()->focusWidget() == innen;
    const bool gehalten = vb::MsgBoxAnzahl() != meldungen && zurueckgeholt && innen->text() == text;
    innen->setProperty(kZurueckgeholt, gehalten ? QVariant(text) : QVariant());
}

// The field's own events while the clerk types into it (its Change, KeyPress, GotFocus, ...) and its
// check itself, per field: they read its text freely, a pending check or not.
QHash<const OrvTextBox*, int> gEigeneEreignisse;

struct EigenesEreignis {
    explicit EigenesEreignis(const OrvTextBox* f) : feld(f) { ++gEigeneEreignisse[f]; }
    ~EigenesEreignis()
    {
        if (--gEigeneEreignisse[feld] <= 0)
            gEigeneEreignisse.remove(feld);
    }
    EigenesEreignis(const EigenesEreignis&) = delete;
    EigenesEreignis& operator=(const EigenesEreignis&) = delete;
    const OrvTextBox* feld;
};

const QString kVorDerPruefung = QStringLiteral("gelesen, bevor die Prüfung des Fensters lief");

} // namespace

// The inner text box: hands keys, focus and mouse to the field, which applies the format.
class OrvTextBoxEingabe : public Eingabezeile {
public:
    explicit OrvTextBoxEingabe(OrvTextBox* feld)
        : Eingabezeile(feld)
        , m_feld(feld)
    {
        setObjectName(QStringLiteral("Text1"));
        // A read of the inner box is a read of the field.
        setRichter(
            [this] {
                if (!m_feld)
                    return QString();
                const QString grund = m_feld->Verweigerungsgrund();
                return grund.isEmpty() && gelesenVorPruefung(m_feld) ? kVorDerPruefung : grund;
            },
            feld);
        setAcceptDrops(false);  // a drop would bypass the filter
        setDragEnabled(false);
    }

    // The field's own reads, for its rules and its mark: what the box shows, unjudged. A read through
    // Text1() is a read of the field.
    QString text() const { return angezeigterText(); }
    void basisTaste(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }
    OrvTextBox* feld() const { return m_feld; }
    // The window's check of the field pending, and its catching up (Steuerelemente/AusstehendePruefung.h):
    // here, as the field's friend, so that its header stays as it is.
    static bool ausstehend(const OrvTextBox* f);
    static bool nachholen(OrvTextBox* f, bool* gesagt);
    // A read of the text while the check is pending, outside the field's own events.
    static bool gelesenVorPruefung(const OrvTextBox* f) { return ausstehend(f) && !gEigeneEreignisse.contains(f); }
    // The field is going away: the focus it still holds leaves without its checks, which would
    // run on a half-destroyed field and could move the focus into a window being torn down.
    void loesen() { m_feld = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_feld)
            m_feld->tasteGedrueckt(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        QLineEdit::keyReleaseEvent(e);
        if (m_feld)
            m_feld->tasteLosgelassen(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override
    {
        if (e->commitString().isEmpty() || !e->preeditString().isEmpty()) {
            QLineEdit::inputMethodEvent(e);
            return;
        }
        // The text an input method commits is typed as a key with that text: it passes the
        // window's filters as the keyboard's keys do.
        e->accept();
        const QString text = e->commitString();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(this, &druck);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        if (m_feld)
            m_feld->fokusErhalten(e->reason());
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (m_feld)
            m_feld->fokusVerloren(e->reason());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::MiddleButton) {  // the selection paste would bypass the filter
            e->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            const EigenesEreignis eigen(m_feld);
            emit m_feld->Click();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseDoubleClickEvent(e);
        const EigenesEreignis eigen(m_feld);
        emit m_feld->DblClick();
    }
    // The field's own menu. Each entry sends the key that does the same to the field, as the clerk's
    // key: it passes every filter a key passes (the window's, the field's key and paste rules, its
    // refusal, a record window's question before its key field changes), so no entry edits the text
    // past them. Which entry is which is the field's own knowledge, not a name of a foreign menu.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("Feldmenue"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const bool aenderbar = !isReadOnly();
        const bool sichtbar = echoMode() == QLineEdit::Normal;
        // Each entry shows its key beside its caption, as a standard menu does.
        const auto eintrag = [&](const QString& text, const QKeySequence& taste, bool frei, std::function<void()> tun) {
            QAction* a = menu->addAction(text + u'\t' + taste.toString(QKeySequence::NativeText));
            a->setEnabled(frei);
            connect(a, &QAction::triggered, this, std::move(tun));
        };
        const auto als = [this](QKeySequence::StandardKey taste) { return [this, taste] { tasteSenden(taste); }; };
        if (aenderbar) {
            eintrag(QStringLiteral("&Rückgängig"), QKeySequence::Undo, isUndoAvailable(), als(QKeySequence::Undo));
            eintrag(QStringLiteral("&Wiederherstellen"), QKeySequence::Redo, isRedoAvailable(), als(QKeySequence::Redo));
            menu->addSeparator();
            eintrag(QStringLiteral("&Ausschneiden"), QKeySequence::Cut, sichtbar && hasSelectedText(), als(QKeySequence::Cut));
        }
        eintrag(QStringLiteral("&Kopieren"), QKeySequence::Copy, sichtbar && hasSelectedText(), als(QKeySequence::Copy));
        if (aenderbar) {
            const QMimeData* ablage = QApplication::clipboard()->mimeData();
            eintrag(QStringLiteral("E&infügen"), QKeySequence::Paste, ablage && ablage->hasText(), als(QKeySequence::Paste));
            eintrag(QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete), hasSelectedText(), [this] { tasteSenden(Qt::Key_Delete, Qt::NoModifier); });
        }
        menu->addSeparator();
        eintrag(QStringLiteral("Alles &markieren"), QKeySequence::SelectAll, !angezeigterText().isEmpty() && selectedText() != angezeigterText(),
                als(QKeySequence::SelectAll));
        menu->popup(e->globalPos());
        e->accept();
    }
    // A drop would put a text into the field that no key typed: the field takes none.
    void dragEnterEvent(QDragEnterEvent* e) override { e->ignore(); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->ignore(); }
    void dropEvent(QDropEvent* e) override { e->ignore(); }

private:
    void tasteSenden(QKeySequence::StandardKey aktion)
    {
        const QList<QKeySequence> tasten = QKeySequence::keyBindings(aktion);
        if (!tasten.isEmpty())
            tasteSenden(tasten.first()[0].key(), tasten.first()[0].keyboardModifiers());
    }
    // The key goes to the box as the keyboard sends it: through the event filters of the window and
    // of the field, then the field's own key handling.
    void tasteSenden(Qt::Key taste, Qt::KeyboardModifiers mit)
    {
        const QPointer<OrvTextBoxEingabe> selbst(this);
        QKeyEvent druck(QEvent::KeyPress, taste, mit);
        QCoreApplication::sendEvent(this, &druck);
        if (!selbst)
            return;
        QKeyEvent los(QEvent::KeyRelease, taste, mit);
        QCoreApplication::sendEvent(this, &los);
    }

    OrvTextBox* m_feld;
};

// ------------------------------------------------------------------------------------------------

void UmlautRaumGeben(QLabel* beschriftung)
{
    const QFontMetrics fm(beschriftung->font());
    const int ueber = std::max(0, -fm.boundingRect(QString::fromUtf8("ÄÖÜÅ")).top() - fm.ascent());
    // One pixel more for the antialiased edge of the dots.
    const int rand = ueber > 0 ? ueber + 1 : 0;
    QMargins m = beschriftung->contentsMargins();
    if (m.top() != rand) {
        m.setTop(rand);
        beschriftung->setContentsMargins(m);
    }
}

OrvTextBox::OrvTextBox(QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    UmlautRaumGeben(m_label);
    m_text = new OrvTextBoxEingabe(this);
    m_label->setBuddy(m_text);
    m_cmd = new QPushButton(QStringLiteral("?"), this);
    m_cmd->setObjectName(QStringLiteral("cmd"));
    m_cmd->setFixedSize(Pixel(285), Pixel(285));
    m_cmd->hide();
    m_cmd->setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_text);
    setFocusPolicy(Qt::StrongFocus);

    m_schriftBeiErstellung = font();
    m_farbeHervorheben = palette().color(QPalette::Base);
    m_textBackColor = palette().color(QPalette::Base);
    m_label->move(Pixel(45), Pixel(45));

    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& neu) {
        const EigenesEreignis eigen(this);
        // A change that the typing rules did not make forgets where a typed full stop stands.
        if (!m_eigeneEingabe)
            m_kommaAusPunkt = -1;
        Q_UNUSED(neu);
        if (!m_programmText)
            m_getippt = true;
        emit Change();
        // The typing rules mark and tell once the key is in (a thousands point is set before it).
        if (!m_eigeneEingabe) {
            markeSetzen(m_text->hasFocus(), !m_programmText);
            verweigerungMitteilen(this);
        }
    });
    connect(m_cmd, &QPushButton::clicked, this, [this] {
        if (m_text->isEnabled())
            m_text->setFocus(Qt::OtherFocusReason);
        const EigenesEreignis eigen(this);
        emit DropDownClick();
    });
    m_cmd->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Groesse();
    FeldAnordnen();
}

OrvTextBox::~OrvTextBox() { m_text->loesen(); }

Eingabezeile* OrvTextBox::Text1() const { return m_text; }

// ------------------------------------------------------------------------------------------------
// Typed properties

void OrvTextBox::setMaxValue(const QVariant& wert) { m_feld.setMaxValue(wert); }

void OrvTextBox::setMinValue(const QVariant& wert)
{
    if (wert.isValid() && !wert.isNull() && !wert.toString().isEmpty())
        m_feld.eingabeErforderlich = true;
    m_feld.minValue = wert;
}

void OrvTextBox::setEingabeFormat(int format)
{
    const int vorher = m_feld.anzahlKomma;
    m_feld.format = format;
    const bool betrag = format == vbEingabeBetraege || format == vbEingabeBetraegeMitNull;
    setAnzahlKomma(vorher == 0 && betrag ? 2 : 0);
}

void OrvTextBox::setAnzahlKomma(int anzahl)
{
    m_feld.anzahlKomma = m_feld.betrag() ? anzahl : 0;
    innereLaengeSetzen();
}

void OrvTextBox::setBetragseingabe(bool ja)
{
    m_betragseingabe = ja;
    innereLaengeSetzen();
}

OrvTextBoxLogik::Feld OrvTextBox::tastenregeln() const
{
    if (!m_betragseingabe || m_feld.betrag())
        return m_feld;
    Feld f = m_feld;
    f.format = vbEingabeBetraege;
    f.anzahlKomma = 2;
    f.maxLength = 0;  // the key filter's amount type sets the length (without thousands points)
    return f;
}

void OrvTextBox::innereLaengeSetzen()
{
    // The thousands points of an amount take room of their own beside MaxLength, so that the
    // inner box neither cuts a typed point nor the grouped text the field shows on leaving
    // ("1.000.000,00" in a field of ten).
    // A field that judges its text as a whole (a number, an amount, a date, a time, a code its host checks)
    // has no limit of its own: a key beyond its length stands, marked, rather than dropped
    // (TextGrund); a fifth digit of a year cut off would leave another year.
    const int laenge = m_feld.maxLength;
    const bool ganz = m_feld.numerisch() || m_feld.zeitlich() || m_betragseingabe || m_textpruefung;
    m_text->setMaxLength(laenge > 0 && !ganz ? laenge : 32767);
}

// ------------------------------------------------------------------------------------------------
// Text and typed getters

QString OrvTextBox::Text() const
{
    rohLesen();
    return TextLesen(m_feld, m_text->text());
}

void OrvTextBox::rohLesen() const
{
    if (const QString grund = Verweigerungsgrund(); !grund.isEmpty())
        Feldfalle::Ausloesen(objectName(), grund);
    else
        AusstehendePruefung::Gelesen(this);
}

void OrvTextBox::setText(const QString& text)
{
    // A text the program sets is no typing: it is not judged, and the window's refusal of the text
    // that stood before ends with it. Over a text the field refuses only a whole record's load or
    // clearing writes (Feldfalle::GanzerSatz); any other write sets off the trap.
    if (const QString grund = Verweigerungsgrund(); !grund.isEmpty())
        Feldfalle::Ueberschreiben(objectName(), grund);
    m_getippt = false;
    m_fensterGrund.clear();
    innenSetzen(TextSchreiben(m_feld, text));
    markeSetzen(false);
    verweigerungMitteilen(this);
}

void OrvTextBox::innenSetzen(const QString& text)
{
    const bool vorher = m_programmText;
    m_programmText = true;
    struct Zurueck {
        bool& wert;
        bool alt;
        ~Zurueck() { wert = alt; }
    } zurueck{m_programmText, vorher};
    m_text->setText(text);
}

QString OrvTextBox::txtText() const
{
    rohLesen();
    return m_text->text();
}

namespace {

double Zahl(const QString& text)
{
    double wert = 0;
    const QString t = vb::Trim(text);
    if (t.isEmpty() || !vb::IstNumerisch(t, &wert))
        return 0;
    return wert;
}

} // namespace

std::optional<int> OrvTextBox::TextInt() const
{
    AusstehendePruefung::Gelesen(this);
    if (TasteVerweigert())
        return std::nullopt;
    return vb::CInt(Zahl(m_text->text()));
}

std::optional<int> OrvTextBox::TextLng() const
{
    AusstehendePruefung::Gelesen(this);
    if (TasteVerweigert())
        return std::nullopt;
    return vb::CLng(Zahl(m_text->text()));
}

std::optional<double> OrvTextBox::TextSng() const { return TextDbl(); }

std::optional<double> OrvTextBox::TextDbl() const
{
    AusstehendePruefung::Gelesen(this);
    if (TasteVerweigert())
        return std::nullopt;
    return Zahl(m_text->text());
}

std::optional<QDate> OrvTextBox::TextDate() const
{
    AusstehendePruefung::Gelesen(this);
    if (TasteVerweigert())
        return std::nullopt;
    const QString t = vb::Trim(m_text->text());
    if (t.isEmpty() || m_feld.format == vbEingabeUhrzeit)
        return QDate();
    QDate datum;
    if (DatumErgaenzen(t, &datum).isEmpty())
        return QDate();
    return datum;
}

std::optional<QTime> OrvTextBox::TextZeit() const
{
    AusstehendePruefung::Gelesen(this);
    if (TasteVerweigert())
        return std::nullopt;
    const QString t = vb::Trim(m_text->text());
    if (t.isEmpty())
        return QTime(0, 0);
    if (m_feld.format == vbEingabeUhrzeit)
        return ZeitAusText(t).value_or(QTime(0, 0));
    return QTime(0, 0);
}

int OrvTextBox::SelStart() const
{
    return m_text->hasSelectedText() ? m_text->selectionStart() : m_text->cursorPosition();
}

void OrvTextBox::setSelStart(int start)
{
    m_text->setCursorPosition(std::clamp(start, 0, static_cast<int>(m_text->text().size())));
}

int OrvTextBox::SelLength() const { return static_cast<int>(m_text->selectedText().size()); }

void OrvTextBox::setSelLength(int laenge)
{
    const int start = SelStart();
    m_text->setSelection(start, std::clamp(laenge, 0, static_cast<int>(m_text->text().size()) - start));
}

// ------------------------------------------------------------------------------------------------
// The check and its messages

bool OrvTextBox::EingabeFalsch()
{
    const Pruefung p = Pruefen(m_feld, m_text->text());
    if (p.neuerText && *p.neuerText != m_text->text())
        innenSetzen(*p.neuerText);
    if (p.falsch)
        FehlerMelden(p.meldung);
    return p.falsch;
}

void OrvTextBox::FehlerMelden(const QString& text)
{
    vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical, QStringLiteral("Eingabefehler"));
    if (m_text->isEnabled()) {
        m_text->selectAll();
        m_text->setFocus(Qt::OtherFocusReason);
    }
}

// ------------------------------------------------------------------------------------------------
// Keys

bool OrvTextBox::eventFilter(QObject* objekt, QEvent* e)
{
    // Reaching the button with Page Down held presses it.
    if (objekt == m_cmd && e->type() == QEvent::FocusIn && m_bildAbGedrueckt && m_dropDown)
        QMetaObject::invokeMethod(m_cmd, &QPushButton::click, Qt::QueuedConnection);
    return QWidget::eventFilter(objekt, e);
}

void OrvTextBox::tasteGedrueckt(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown)
        m_bildAbGedrueckt = true;
    int keyCode = vb::KeyCodeAusTaste(e);
    int shift = vb::ShiftAusModifiern(e->modifiers());
    emit KeyDown(keyCode, shift);
    if (keyCode == vb::vbKeyUp) {
        // Up arrow: to the previous field, as Shift+Tab.
        QKeyEvent zurueck(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::sendEvent(m_text, &zurueck);
        e->accept();
        return;
    }
    const QString text = e->text();
    if (keyCode == 0 && vb::KeyCodeAusTaste(e) != 0 && (text.isEmpty() || text.at(0).unicode() < 32)) {
        e->accept();  // the host took the key
        return;
    }
    // Only a combination can be a paste, copy or cut; plain typing skips the key-binding lookup.
    const bool kombination = (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) || e->key() == Qt::Key_Insert
                             || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Paste || e->key() == Qt::Key_Copy
                             || e->key() == Qt::Key_Cut;
    if (kombination && e->matches(QKeySequence::Paste)) {
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        if (daten && daten->hasText()) {
            TextEinfuegen();
            e->accept();
            return;
        }
        int code = ZeichenFiltern(m_feld.format, 22, m_text->text(), SelStart());
        {
            const EigenesEreignis eigen(this);
            emit KeyPress(code);
        }
        e->accept();
        return;
    }
    if ((kombination && (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut))) || e->key() == Qt::Key_Backspace) {
        m_text->basisTaste(e);
        return;
    }
    if (text.isEmpty() || e->key() == Qt::Key_Delete) {
        m_text->basisTaste(e);  // cursor keys, Delete, Home, End, ... type no character
        return;
    }
    const int erstes = text.at(0).unicode();
    if (erstes < 32 || erstes == 127) {
        // Enter, Esc and control keys keep their usual meaning after the host has seen them.
        int code = TasteFiltern(m_feld, erstes, m_text->text(), SelStart(), SelLength());
        // Not the field's own typing: a handler that starts an action on Enter reads as any action.
        emit KeyPress(code);
        m_text->basisTaste(e);
        return;
    }
    zeichenEingeben(text);
    e->accept();
}

void OrvTextBox::zeichenEingeben(const QString& zeichen)
{
    // The clerk's typing: its listeners (the key filter, a change handler, a computed line) read the
    // field as it grows.
    const EigenesEreignis eigen(this);
    for (QChar z : zeichen) {
        const QString vorher = m_text->text();
        const int start = SelStart();
        const int laenge = SelLength();
        const Feld regeln = tastenregeln();
        Taste taste = TasteAuswerten(regeln, z.unicode(), vorher, start, laenge, m_kommaAusPunkt);
        if (taste.code == 0 && regeln.numerisch() && (regeln.maxZahl || regeln.maxLength > 0)) {
            // The limits and the length are judged on the whole text: a key they alone refuse is
            // typed as the rules type it, so that "1.000.000,00" stands whole and is named by its
            // ceiling, not cut to another amount.
            Feld frei = regeln;
            frei.maxZahl.reset();
            frei.maxLength = 0;
            const Taste ohneGrenze = TasteAuswerten(frei, z.unicode(), vorher, start, laenge, m_kommaAusPunkt);
            if (ohneGrenze.code != 0) {
                taste = ohneGrenze;
                taste.laut = true;
            }
        }
        // A digit or separator that makes a date or a time impossible ("31.13", "32.", "25") stands,
        // as any key the field takes, and is heard: the text is refused from here on.
        if (!taste.laut && taste.code >= 32 && regeln.zeitlich()) {
            const auto form = regeln.format == vbEingabeDatum ? DatumsformGrund : ZeitformGrund;
            if (form(vorher).isEmpty() && !form(TasteAnwenden(taste, vorher, start, laenge)).isEmpty())
                taste.laut = true;
        }
        if (taste.laut)
            Signalton();
        const bool eigeneRegelnVerweigern = taste.code == 0;
        // A comma read as a thousands point is one before the host sees the digit that made it so.
        if (taste.tausender >= 0) {
            const Eigeneingabe eigen(this);
            QString t = vorher;
            t[taste.tausender] = u'.';
            m_text->setText(t);  // typed at the end: the caret stays there
            m_kommaAusPunkt = -1;
        }
        int code = taste.code;
        m_grundVomHost.clear();
        m_hostHaelt = false;
        emit KeyPress(code);
        const bool druckbar = z.unicode() >= 32 && z.unicode() != 127;
        // A key refused in a field that judges its text as a whole (a number, an amount, a code the
        // host's filter checks) stands as typed: the field shows what was typed, marked, and takes
        // it only once the clerk has mended it. A dropped key would leave another number.
        const bool steht = code == 0 && druckbar && (eigeneRegelnVerweigern ? regeln.ganzGeprueft() : m_hostHaelt);
        if (steht)
            code = z.unicode();  // heard already: by the field's rules above, or by the host's filter
        if (code >= 32) {
            const Eigeneingabe eigen(this);
            m_text->insert(QString(QChar(code)));
            if (!steht && taste.kommaAusPunkt && code == taste.code)
                m_kommaAusPunkt = SelStart() - 1;
        } else {
            if (taste.tausender >= 0) {
                // The host refused the digit: the text is what it was.
                const Eigeneingabe eigen(this);
                m_text->setText(vorher);
                m_text->setCursorPosition(start);
                m_kommaAusPunkt = taste.tausender;
            }
            // A refused key of a text or date field is dropped, and said.
            if (druckbar && (eigeneRegelnVerweigern || !m_grundVomHost.isEmpty())) {
                const bool amEnde = laenge == 0 && start == vorher.size();
                zeileZeigen(eigeneRegelnVerweigern ? TastenGrund(regeln, vorher, QString(z), amEnde) : m_grundVomHost);
            }
        }
    }
    markeSetzen(true, true);
    verweigerungMitteilen(this);
}

void OrvTextBox::TasteVerweigerungBegruenden(const QString& grund, bool festhalten)
{
    m_grundVomHost = grund;
    m_hostHaelt = festhalten;
}

void OrvTextBox::HinweisMelden(const QString& text) { zeileZeigen(text); }

void OrvTextBox::setTextpruefung(Textpruefung pruefung, Textpruefung beimTippen)
{
    m_textpruefung = std::move(pruefung);
    m_tipppruefung = std::move(beimTippen);
    innereLaengeSetzen();
}

QString OrvTextBox::Verweigerungsgrund() const
{
    const QString text = m_text->text();
    // The window's own check refused this very text: it stands refused until it changes.
    if (!m_fensterGrund.isEmpty() && text == m_fensterText)
        return m_fensterGrund;
    // A text the program set is taken as it stands; a typed one is judged as a whole.
    if (!m_getippt)
        return QString();
    QString grund = TextGrund(tastenregeln(), text);
    if (grund.isEmpty() && m_textpruefung && !text.trimmed().isEmpty())
        grund = m_textpruefung(text);
    return grund;
}

bool OrvTextBox::TasteVerweigert() const { return !Verweigerungsgrund().isEmpty(); }

QString OrvTextBox::tippgrund() const
{
    const QString text = m_text->text();
    if ((!m_fensterGrund.isEmpty() && text == m_fensterText) || !m_getippt)
        return Verweigerungsgrund();
    QString grund = TippGrund(tastenregeln(), text);
    if (grund.isEmpty() && !text.trimmed().isEmpty()) {
        if (m_tipppruefung)
            grund = m_tipppruefung(text);
        else if (m_textpruefung)
            grund = m_textpruefung(text);
    }
    return grund;
}

namespace {
constexpr const char* kVerweigert = "Verweigert";
} // namespace

QColor OrvTextBox::Markenfarbe() { return QColor(255, 205, 205); }

bool OrvTextBox::Markiert(const QWidget* feld)
{
    return feld && feld->property(kVerweigert).toBool();
}

void OrvTextBox::Markieren(QWidget* feld, QWidget* box, const QString& grund, const QString& tooltip)
{
    const bool verweigert = !grund.isEmpty();
    feld->setProperty(kVerweigert, verweigert);
    if (box != feld)
        box->setProperty(kVerweigert, verweigert);
    box->setToolTip(verweigert ? grund : tooltip);
}

void OrvTextBox::markeSetzen(bool zeigen, bool getippt)
{
    const QString grund = getippt && m_imFeld ? tippgrund() : Verweigerungsgrund();
    Markieren(this, m_text, grund, toolTip());
    farbeSetzen(!grund.isEmpty() ? Markenfarbe() : m_imFeld ? m_farbeHervorheben : m_textBackColor);
    // The reason stands in the help pane while the field has the focus: said when it changes.
    if (zeigen && !grund.isEmpty() && grund != m_gezeigterGrund)
        zeileZeigen(grund);
    m_gezeigterGrund = zeigen ? grund : QString();
}

void OrvTextBox::tasteLosgelassen(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown && !e->isAutoRepeat())
        m_bildAbGedrueckt = false;
    int keyCode = vb::KeyCodeAusTaste(e);
    int shift = vb::ShiftAusModifiern(e->modifiers());
    const EigenesEreignis eigen(this);
    emit KeyUp(keyCode, shift);
}

void OrvTextBox::TextEinfuegen()
{
    const EigenesEreignis eigen(this);
    const QString ablage = QApplication::clipboard()->text();
    const QString text = m_text->text();
    const int start = SelStart();
    int eingefuegt = 0;
    const Feld regeln = tastenregeln();
    const auto neu = EinfuegenFiltern(regeln, ablage, text, start, SelLength(), &eingefuegt);
    if (!neu) {
        // A refused paste leaves the text as it was, audibly in the checked formats.
        if (regeln.format != vbEingabeNormal && regeln.format != vbEingabeNamen && regeln.format != vbEingabeGrossbuchstaben) {
            Signalton();
            zeileZeigen(EinfuegenGrund(regeln, ablage));
        }
        return;
    }
    m_text->setText(*neu);
    m_text->setCursorPosition(std::min(start + eingefuegt, static_cast<int>(m_text->text().size())));
    markeSetzen(true, true);
    verweigerungMitteilen(this);
}

namespace {
void klingeln() { QApplication::beep(); }
OrvTextBox::Signaltonfunktion gSignalton = &klingeln;
bool gFokusRueckgabe = false;  // a field is giving the focus back to itself after its host's check refused
bool gStillZurueck = false;    // a field takes the focus back from its own window's frame: no new entry
bool gAbbruch = false;         // the window's cancel is moving the focus (OrvTextBox::Abbruch)
constexpr const char* kAbbruch = "orvAbbruch";

// The window a widget is part of: its sub-window inside the main window, else its top-level window.
const QWidget* fensterVon(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return w;
    return nullptr;
}

// Whether the focus leaving `feld` for `neu` goes to another window: another sub-window of the main
// window clicked or brought to the front (its own focus moves there; or none has it while the
// field's sub-window gives way), or a widget of the main window outside every sub-window.
bool anderesFenster(const QWidget* feld, const QWidget* neu)
{
    const QWidget* eigenes = fensterVon(feld);
    if (neu)
        return fensterVon(neu) != eigenes;
    const auto* unter = qobject_cast<const QMdiSubWindow*>(eigenes);
    return unter && ((unter->mdiArea() && unter->mdiArea()->activeSubWindow() != unter)
                     || !unter->windowState().testFlag(Qt::WindowActive));
}

} // namespace

void OrvTextBox::AlsAbbruchKennzeichnen(QWidget* ziel)
{
    if (ziel)
        ziel->setProperty(kAbbruch, true);
}

namespace {
// Whether a button's caption names the window's cancel or close: "Abbrechen", "Schließen" (any case,
// with or without an access key) or a caption ending in "(ESC)" ("&Abbrechen (ESC)", "A&nderer DN
// (ESC)"). Every such button counts as marked, in every window, so that no window can forget to
// mark its own; a button that cancels a running task ("Download abbrechen") is none.
bool abbruchBeschriftung(const QString& beschriftung)
{
    QString text = beschriftung;
    text.remove(u'&');
    text = text.simplified();
    return text.endsWith(QStringLiteral("(ESC)"), Qt::CaseInsensitive)
           || text.compare(QStringLiteral("Abbrechen"), Qt::CaseInsensitive) == 0
           || text.compare(QStringLiteral("Schließen"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool OrvTextBox::IstAbbruch(const QWidget* w)
{
    // The inner box of a field marked so counts as the field.
    for (const QWidget* p = w; p && p != fensterVon(w); p = p->parentWidget()) {
        if (p->property(kAbbruch).toBool())
            return true;
        if (auto* knopf = qobject_cast<const QAbstractButton*>(p); knopf && abbruchBeschriftung(knopf->text()))
            return true;
    }
    return false;
}

OrvTextBox::Abbruch::Abbruch() : m_vorher(gAbbruch) { gAbbruch = true; }
OrvTextBox::Abbruch::~Abbruch() { gAbbruch = m_vorher; }

OrvTextBox::Signaltonfunktion OrvTextBox::SignaltonSetzen(Signaltonfunktion ton)
{
    Signaltonfunktion alt = gSignalton;
    gSignalton = ton ? ton : &klingeln;
    return alt;
}

void OrvTextBox::Signalton() { gSignalton(); }

QEvent::Type OrvTextBox::VerweigerungEreignis::Typ()
{
    static const int typ = QEvent::registerEventType();
    return static_cast<QEvent::Type>(typ);
}

void OrvTextBox::VerweigerungBegruenden(const QString& grund) { m_verweigerungsgrund = grund; }

QString OrvTextBox::standardGrund() const
{
    QString name = m_caption;
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name.isEmpty() ? QStringLiteral("Diese Eingabe wird nicht angenommen.")
                          : QStringLiteral("Die Eingabe im Feld '") + name + QStringLiteral("' wird nicht angenommen.");
}

void OrvTextBox::FensterVerweigern(const QString& grund)
{
    m_fensterGrund = grund.isEmpty() ? standardGrund() : grund;
    m_fensterText = m_text->text();
    markeSetzen(m_text->hasFocus());
    verweigerungMitteilen(this);
}

void OrvTextBox::VerweigertZeigen(const QString& text, const QString& grund)
{
    m_getippt = false;
    m_fensterGrund.clear();
    innenSetzen(text);
    FensterVerweigern(grund);
}

// ------------------------------------------------------------------------------------------------
// The window's check not run yet

bool OrvTextBoxEingabe::ausstehend(const OrvTextBox* f)
{
    // Typed since the program set the text or the check last took it, the focus still in the field,
    // a check of the window's own, and a text the field itself takes (one it refuses is refused).
    // The window's focus child counts too: while a box still holds the activation the field has
    // not been left.
    if (!f || !f->m_getippt || !(f->m_text->hasFocus() || f->m_text->window()->focusWidget() == f->m_text))
        return false;
    static const QMetaMethod pruefung = QMetaMethod::fromSignal(&OrvTextBox::Validate);
    if (!f->isSignalConnected(pruefung))
        return false;
    // The window's refusal of this very text stands: it was checked.
    if (!f->m_fensterGrund.isEmpty() && f->m_text->text() == f->m_fensterText)
        return false;
    return f->Verweigerungsgrund().isEmpty();
}

bool OrvTextBoxEingabe::nachholen(OrvTextBox* f, bool* gesagt)
{
    if (gesagt)
        *gesagt = false;
    if (!ausstehend(f))
        return true;
    // As fokusVerloren runs it, the focus staying in the field.
    const unsigned long meldungen = vb::MsgBoxAnzahl();
    bool cancel = false;
    f->m_verweigerungsgrund.clear();
    f->m_fensterGrund.clear();
    {
        const EigenesEreignis eigen(f);
        emit f->Validate(cancel);
    }
    const bool hatGesagt = vb::MsgBoxAnzahl() != meldungen;
    if (gesagt)
        *gesagt = hatGesagt;
    if (!cancel) {
        // Taken as it stands, as after a leave: not pending again until the clerk types.
        f->m_getippt = false;
        return true;
    }
    const QString grund = f->m_verweigerungsgrund.isEmpty() ? f->m_feld.meldungFehler : f->m_verweigerungsgrund;
    f->m_fensterGrund = grund.isEmpty() ? f->standardGrund() : grund;
    f->m_fensterText = f->m_text->text();
    f->markeSetzen(false);
    verweigerungMitteilen(f);
    // The check said nothing: the field says why, as when the leave was refused.
    if (!hatGesagt)
        f->VerweigerungMelden();
    else
        f->m_verweigerungsgrund.clear();
    f->m_gezeigterGrund = f->m_fensterGrund;
    return false;
}

namespace AusstehendePruefung {
namespace {
OrvTextBox* feldVon(const QWidget* w)
{
    if (auto* f = qobject_cast<const OrvTextBox*>(w))
        return const_cast<OrvTextBox*>(f);
    if (auto* innen = dynamic_cast<const OrvTextBoxEingabe*>(w))
        return innen->feld();
    return nullptr;
}
} // namespace

bool Ausstehend(const QWidget* feld) { return OrvTextBoxEingabe::ausstehend(feldVon(feld)); }

bool Nachholen(QWidget* feld, bool* gesagt) { return OrvTextBoxEingabe::nachholen(feldVon(feld), gesagt); }

QWidget* ImFokus(const QWidget* fenster)
{
    QWidget* w = QApplication::focusWidget();
    // While a box still holds the activation, the window's focus child is its field with the focus.
    if (fenster && (!w || w->window() != fenster->window()))
        w = fenster->window()->focusWidget();
    OrvTextBox* f = feldVon(w);
    return OrvTextBoxEingabe::ausstehend(f) ? f : nullptr;
}

void Gelesen(const QWidget* feld)
{
    if (const OrvTextBox* f = feldVon(feld); f && OrvTextBoxEingabe::gelesenVorPruefung(f))
        Feldfalle::Ausloesen(f->objectName(), kVorDerPruefung);
}

} // namespace AusstehendePruefung

// ------------------------------------------------------------------------------------------------
// Focus

void OrvTextBox::fokusErhalten(Qt::FocusReason grund)
{
    m_imFeld = true;
    // Returning from a message box or a menu, or from a click on its own window's frame, is no new
    // entry into the field.
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason || gStillZurueck)
        return;
    if (m_hervorhebenRahmen)
        m_text->setFrame(true);
    // A text the field does not take stays as it stands: reformatted, it would read as another amount.
    const QString fokus = TasteVerweigert() ? m_text->text() : TextBeimFokus(m_feld, m_text->text());
    if (fokus != m_text->text())
        innenSetzen(fokus);
    // A refused text the program gives the focus back to (its window's return, a box that named
    // it) is not selected: the clerk's next key goes behind it, never over it unseen. The clerk's
    // own entry (Tab, a click, an access key) selects it as any text, to be typed anew.
    const bool eigenerSchritt = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason
                                || grund == Qt::MouseFocusReason || grund == Qt::ShortcutFocusReason;
    if (TasteVerweigert() && !eigenerSchritt) {
        m_text->deselect();
        m_text->end(false);
    } else {
        m_text->selectAll();
    }
    kommentarFuellen();
    containerRollen();
    {
        const EigenesEreignis eigen(this);
        emit GotFocus();
    }
    // Its reason stands in the help pane while it has the focus (after the window's hint for it).
    m_gezeigterGrund.clear();
    markeSetzen(true);
}

bool OrvTextBox::fokusVerloren(Qt::FocusReason grund)
{
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
        return true;
    // Another field is taking the focus back after its host's check refused: this one never had it
    // in earnest (the focus only passed through), so it neither checks nor reformats. Without this,
    // two refusing fields would hand the focus to each other without end.
    if (gFokusRueckgabe)
        return true;
    QWidget* neu = QApplication::focusWidget();
    const bool klick = grund == Qt::MouseFocusReason;
    // Leaves that are no leave of the field: the window's cancel (its cancel button clicked or its
    // access key, its Esc) or another window activated. A host's check that refuses cannot keep the
    // focus there, or must not (the clerk would be trapped): the field lets the focus go as it stands.
    const bool abbruch = gAbbruch || ((klick || grund == Qt::ShortcutFocusReason) && IstAbbruch(neu));
    const bool woandershin = abbruch || anderesFenster(this, neu);
    const auto beiseite = [this] {
        if (m_hervorhebenRahmen) {
            m_text->setFrame(false);
            m_text->setFixedHeight(Pixel(240));
        }
        m_imFeld = false;
        markeSetzen(false);
        return true;
    };
    // A text the field's own rules do not take never keeps the focus: the clerk goes where the click,
    // the key or the page sends him. It stands as typed and marked, neither checked by the host nor
    // reformatted, and its LostFocus does not run; whatever needs it (a save, a run, a computing page)
    // says so and points at it (Feldwert). A text only the window's check refused is checked anew.
    {
        const QString fenster = std::exchange(m_fensterGrund, QString());
        const bool eigene = TasteVerweigert();
        m_fensterGrund = fenster;
        if (eigene)
            return beiseite();
    }
    // A click on its own window's frame (its title bar: moving it, its close box) is no leave either:
    // the field keeps the focus as it was, and the frame gets the click.
    if (klick && neu && neu == fensterVon(this) && neu != window()) {
        gFokusRueckgabe = true;
        gStillZurueck = true;
        m_text->setFocus(Qt::OtherFocusReason);
        gStillZurueck = false;
        gFokusRueckgabe = false;
        return false;
    }
    if (neu != m_cmd) {
        bool cancel = false;
        const unsigned long meldungen = vb::MsgBoxAnzahl();
        m_verweigerungsgrund.clear();
        // The window's refusal of this very text stood already (the focus was held for it once, or
        // a box named it): the clerk knows, and goes where he sends the focus this time.
        const bool schonGesagt = !m_fensterGrund.isEmpty() && m_text->text() == m_fensterText;
        // The check judges the text anew: while it runs, its earlier verdict does not stand.
        m_fensterGrund.clear();
        emit Validate(cancel);
        if (cancel) {
            // The window's check refuses the text: it stands marked with the window's reason, and
            // nothing reads it until the clerk changes it.
            QString grund = m_verweigerungsgrund.isEmpty() ? m_feld.meldungFehler : m_verweigerungsgrund;
            const bool gesagt = vb::MsgBoxAnzahl() != meldungen;
            m_fensterGrund = grund.isEmpty() ? standardGrund() : grund;
            m_fensterText = m_text->text();
            verweigerungMitteilen(this);
            // Held at most once for a text. A field its page no longer shows (a page tab clicked)
            // is never held: the keys would go into a field the clerk cannot see.
            if (woandershin || schonGesagt || !m_text->isVisible())
                return beiseite();
            // The window's own check keeps the focus in the field (F9's month 13). The focus given
            // back selects nothing: the clerk's next key goes behind the refused text, never over it.
            gFokusRueckgabe = true;
            gStillZurueck = true;
            m_text->setFocus(Qt::OtherFocusReason);
            gStillZurueck = false;
            gFokusRueckgabe = false;
            m_text->deselect();
            m_text->end(false);
            markeSetzen(false);
            // The host said nothing: the field says why it keeps the focus.
            if (!gesagt)
                VerweigerungMelden();
            m_gezeigterGrund = m_fensterGrund;
            return false;
        }
    }
    if (m_hervorhebenRahmen) {
        m_text->setFrame(false);
        m_text->setFixedHeight(Pixel(240));
    }
    m_imFeld = false;
    markeSetzen(false);
    if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) {
        int keyCode = vb::vbKeyTab;
        int shift = grund == Qt::BacktabFocusReason ? vb::vbShiftMask : 0;
        emit KeyDown(keyCode, shift);
    }
    const QString verlassen = TextBeimVerlassen(m_feld, m_text->text());
    if (verlassen != m_text->text())
        innenSetzen(verlassen);
    // Taken as it stands: its limits are not checked again until it is typed into.
    m_getippt = false;
    verlassenMelden(this, m_text);
    return true;
}

void OrvTextBox::VerweigerungMelden()
{
    QString grund = m_verweigerungsgrund;
    if (grund.isEmpty())
        grund = m_feld.meldungFehler;
    QString name = m_caption;
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    QString text = grund;
    if (text.isEmpty())
        text = standardGrund();
    m_verweigerungsgrund.clear();
    if (!zeileZeigen(text))
        Signalton();
}

bool OrvTextBox::zeileZeigen(const QString& text)
{
    if (text.isEmpty())
        return true;
    // The comment line the field fills, else the window (whose help pane shows the line).
    if (m_kommentarGefunden && m_kommentar) {
        m_kommentar->setProperty("Caption", text);
        return true;
    }
    if (ZeileAnFenster(this, this, text))
        return true;
    // A window without a help pane: the line stands beside the field, so that it is seen.
    QToolTip::showText(m_text->mapToGlobal(QPoint(0, m_text->height())), text, m_text);
    return false;
}

bool OrvTextBox::ZeileAnFenster(QWidget* feld, OrvTextBox* absender, const QString& text)
{
    // The first window around the field that takes the line (a child window inside the main
    // window is no top-level window, so window() would name the main window).
    VerweigerungEreignis e(absender, text);
    for (QWidget* w = feld ? feld->parentWidget() : nullptr; w && !e.isAccepted(); w = w->parentWidget())
        QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

void OrvTextBox::kommentarFuellen()
{
    if (m_objektKommentar.isEmpty())
        return;
    QWidget* fenster = window();
    if (fenster) {
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (w->objectName().compare(m_objektKommentar, Qt::CaseInsensitive) == 0) {
                m_kommentar = w;
                m_kommentarGefunden = true;
                break;
            }
        }
    }
    if (m_kommentarGefunden && m_kommentar) {
        // The comment line clears its extended text when its caption is set: caption first.
        m_kommentar->setProperty("Caption", m_kommentarText);
        m_kommentar->setProperty("TextErweitert", m_kommentarErweitert);
        return;
    }
    vb::MsgBox(QStringLiteral("Angegebenes Objekt für Kommentare nicht verfügbar!"), vb::vbOKOnly | vb::vbCritical,
               QStringLiteral("OrvTextBox"));
}

void OrvTextBox::containerRollen()
{
    if (OrvContainer* c = OrvContainer::ContainerVon(this))
        c->SichtbarMachen(this);
}

void OrvTextBox::farbeSetzen(const QColor& grund)
{
    QPalette p = m_text->palette();
    p.setColor(QPalette::Base, grund);
    m_text->setPalette(p);
}

// ------------------------------------------------------------------------------------------------
// Appearance and layout

void OrvTextBox::setCaption(const QString& caption)
{
    m_caption = caption;
    m_feld.caption = caption;
    const QString t = caption.trimmed();
    // A caption that brings its own colon ("von Monat:", "Firmenbuchnummer: (bei prot. Firmen)")
    // gets no second one.
    m_label->setText(t.isEmpty() || t.contains(QLatin1Char(':')) ? t : t + QLatin1Char(':'));
    m_label->adjustSize();
    m_label->setVisible(!t.isEmpty());
    FeldAnordnen();
}

void OrvTextBox::setTextfeldLeft(const QString& wert)
{
    QString w = wert;
    if (w.isEmpty())
        w = QStringLiteral("(Auto)");
    if (w.compare(u"(Auto)", Qt::CaseInsensitive) != 0 && !vb::IstNumerisch(w))
        throw vb::Laufzeitfehler(380, QStringLiteral("Ungültiger Eigenschaftswert"));
    m_textfeldLeft = w;
    FeldAnordnen();
}

void OrvTextBox::setMaxLength(int laenge)
{
    if (laenge < 0)
        throw vb::Laufzeitfehler(380, QStringLiteral("Ungültiger Eigenschaftswert"));
    m_feld.maxLength = laenge;
    innereLaengeSetzen();  // cuts a longer text
    if (laenge > 0)
        FeldAnordnen();
}

void OrvTextBox::setDropDownSchaltflaeche(bool ja)
{
    m_dropDown = ja;
    m_cmd->setVisible(ja);
    FeldAnordnen();
}

void OrvTextBox::setBorderStyle(int stil)
{
    m_borderStyle = stil;
    m_text->setFrame(stil == Normal);
    Groesse();
}

void OrvTextBox::setAppearance(int wert)
{
    m_appearance = wert;
    Groesse();
}

void OrvTextBox::setAlignment(int wert)
{
    m_alignment = wert;
    m_text->setAlignment(wert == Rechts ? Qt::AlignRight | Qt::AlignVCenter
                         : wert == Zentriert ? Qt::AlignHCenter | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter);
}

void OrvTextBox::setFarbeHervorheben(const QColor& farbe) { m_farbeHervorheben = farbe; }

void OrvTextBox::setPasswordChar(const QString& zeichen)
{
    m_passwordChar = zeichen.left(1);
    m_text->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

QColor OrvTextBox::TextForeColor() const { return m_text->palette().color(QPalette::Text); }

void OrvTextBox::setTextForeColor(const QColor& farbe)
{
    QPalette p = m_text->palette();
    p.setColor(QPalette::Text, farbe);
    m_text->setPalette(p);
}

void OrvTextBox::setTextBackColor(const QColor& farbe)
{
    m_textBackColor = farbe;
    markeSetzen(false);
}

QColor OrvTextBox::LabelForeColor() const { return m_label->palette().color(QPalette::WindowText); }

void OrvTextBox::setLabelForeColor(const QColor& farbe)
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, farbe);
    m_label->setPalette(p);
}

int OrvTextBox::innenLinks() const
{
    const QString links = m_textfeldLeft;
    const double zahl = vb::Val(links);
    if (zahl != 0 && links.compare(u"(Auto)", Qt::CaseInsensitive) != 0)
        return Pixel(static_cast<int>(zahl));
    if (!m_label->text().isEmpty())
        return m_label->width() + QFontMetrics(font()).horizontalAdvance(QStringLiteral("   "));
    return 0;
}

int OrvTextBox::knopfBreite() const { return m_dropDown ? m_cmd->width() : 0; }

int OrvTextBox::innenHoehe() const
{
    if (m_text->hasFrame())
        return Pixel(285);
    return m_borderStyle == ScrollListe ? Pixel(195) : Pixel(240);
}

void OrvTextBox::FeldAnordnen()
{
    const int links = innenLinks();
    const int b = knopfBreite();
    if (m_feld.maxLength > 0) {
        // The width that fits the limit; a host may still place the field wider or narrower
        // afterwards (the scroll list fits its editor into a cell), so no fixed width is set.
        // A path of 100 characters would make its window wider than a small screen: beyond 60
        // characters the field scrolls its text instead of growing.
        const int zeichen = std::min(m_feld.maxLength, 60);
        m_breiteAusLaenge = links + QFontMetrics(font()).horizontalAdvance(QString(zeichen, u'0')) + Pixel(135) + b;
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        resize(m_breiteAusLaenge, height());
    }
    m_innenBreite = std::max(0, width() - links - b);
    m_text->setGeometry(links, 0, m_innenBreite, m_text->height());
    if (m_dropDown)
        m_cmd->move(links + m_innenBreite, 0);
    updateGeometry();
}

void OrvTextBox::Groesse()
{
    const int links = innenLinks();
    const int b = knopfBreite();
    if (width() - links - b < 0)
        resize(m_innenBreite + links + b, height());
    else
        m_innenBreite = width() - links - b;
    const int h = innenHoehe();
    m_text->setGeometry(links, 0, m_innenBreite, h);
    m_text->setFixedHeight(h);
    setFixedHeight(h);
    // The caption keeps its whole height inside the field, the umlauts' dots included.
    m_label->move(m_label->x(), std::max(0, std::min(Pixel(45), h - m_label->height())));
    if (m_dropDown)
        m_cmd->move(m_innenBreite + links, 0);
}

void OrvTextBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Groesse();
}

void OrvTextBox::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        UmlautRaumGeben(m_label);
        m_label->adjustSize();
        Groesse();
        FeldAnordnen();
    }
}

void OrvTextBox::setVisible(bool sichtbar)
{
    if (!sichtbar && !isHidden() && !property(kGewolltVerborgen).toBool() && !Verweigerungsgrund().isEmpty())
        return;
    QWidget::setVisible(sichtbar);
}

void OrvTextBox::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_text->setToolTip(toolTip());
}

QSize OrvTextBox::sizeHint() const
{
    const int breite = m_breiteAusLaenge > 0 ? m_breiteAusLaenge : innenLinks() + knopfBreite() + Pixel(1500);
    return QSize(breite, innenHoehe());
}

QSize OrvTextBox::minimumSizeHint() const { return QSize(innenLinks() + knopfBreite() + 10, innenHoehe()); }

// ------------------------------------------------------------------------------------------------
// Design-time side

namespace {

const QString kStandardKommentar = QStringLiteral("OrvKommentarfeld1");
const QString kAuto = QStringLiteral("(Auto)");

QColor Fensterhintergrund() { return QApplication::palette().color(QPalette::Base); }
QColor Fenstertext() { return QApplication::palette().color(QPalette::Text); }

} // namespace

void OrvTextBox::InitProperties(const QString& name)
{
    m_objektKommentar = kStandardKommentar;
    setTextfeldLeft(kAuto);
    setCaption(name);
    setBorderStyle(Normal);
    setFarbeHervorheben(Fensterhintergrund());
}

QVariantMap OrvTextBox::EigenschaftenSpeichern() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("AnzahlKomma"), m_feld.anzahlKomma);
    bag.insert(QStringLiteral("Caption"), m_caption);
    bag.insert(QStringLiteral("EingabeErforderlich"), m_feld.eingabeErforderlich);
    bag.insert(QStringLiteral("EingabeFormat"), m_feld.format);
    bag.insert(QStringLiteral("KommentarText"), m_kommentarText);
    bag.insert(QStringLiteral("MaxValue"), m_feld.maxValue.isValid() ? m_feld.maxValue : QVariant(QString()));
    bag.insert(QStringLiteral("MeldungFehler"), m_feld.meldungFehler);
    bag.insert(QStringLiteral("MinValue"), m_feld.minValue.isValid() ? m_feld.minValue : QVariant(QString()));
    bag.insert(QStringLiteral("MaxLength"), m_feld.maxLength);
    // What a password field holds never goes into a saved window.
    bag.insert(QStringLiteral("Text"), m_passwordChar.isEmpty() ? m_text->text() : QString());
    auto fallsAnders = [&bag](const QString& name, const QVariant& wert, const QVariant& vorgabe) {
        if (wert != vorgabe)
            bag.insert(name, wert);
    };
    fallsAnders(QStringLiteral("BorderStyle"), m_borderStyle, int(Normal));
    fallsAnders(QStringLiteral("ObjektKommentar"), m_objektKommentar, kStandardKommentar);
    fallsAnders(QStringLiteral("TextfeldLeft"), m_textfeldLeft, kAuto);
    fallsAnders(QStringLiteral("DropDownSchaltflaeche"), m_dropDown, false);
    fallsAnders(QStringLiteral("Enabled"), Enabled(), true);
    fallsAnders(QStringLiteral("HervorhebenRahmen"), m_hervorhebenRahmen, false);
    fallsAnders(QStringLiteral("Appearance"), m_appearance, int(Appearance3D));
    fallsAnders(QStringLiteral("Alignment"), m_alignment, int(Links));
    fallsAnders(QStringLiteral("FarbeHervorheben"), m_farbeHervorheben, Fensterhintergrund());
    fallsAnders(QStringLiteral("PasswordChar"), m_passwordChar, QString());
    fallsAnders(QStringLiteral("TextForeColor"), TextForeColor(), Fenstertext());
    fallsAnders(QStringLiteral("TextBackColor"), m_textBackColor, Fensterhintergrund());
    fallsAnders(QStringLiteral("LabelForeColor"), LabelForeColor(), Fenstertext());
    fallsAnders(QStringLiteral("Font"), font(), m_schriftBeiErstellung);
    return bag;
}

void OrvTextBox::EigenschaftenLaden(const QVariantMap& bag)
{
    auto wert = [&bag](const char* name, const QVariant& vorgabe) {
        return bag.value(QString::fromLatin1(name), vorgabe);
    };
    m_feld.anzahlKomma = wert("AnzahlKomma", 0).toInt();
    setCaption(wert("Caption", QString()).toString());
    setBorderStyle(wert("BorderStyle", int(Normal)).toInt());
    m_feld.eingabeErforderlich = wert("EingabeErforderlich", false).toBool();
    m_feld.format = wert("EingabeFormat", 0).toInt();
    m_kommentarText = wert("KommentarText", QString()).toString();
    m_feld.setMaxValue(wert("MaxValue", QString()));
    m_feld.meldungFehler = wert("MeldungFehler", QString()).toString();
    m_feld.minValue = wert("MinValue", QString());
    m_objektKommentar = wert("ObjektKommentar", kStandardKommentar).toString();
    setTextfeldLeft(wert("TextfeldLeft", kAuto).toString());
    setAlignment(wert("Alignment", int(Links)).toInt());
    setMaxLength(wert("MaxLength", 0).toInt());
    innenSetzen(wert("Text", QStringLiteral("0")).toString());
    setDropDownSchaltflaeche(wert("DropDownSchaltflaeche", false).toBool());
    setEnabledFeld(wert("Enabled", true).toBool());
    setHervorhebenRahmen(wert("HervorhebenRahmen", false).toBool());
    setAppearance(wert("Appearance", int(Appearance3D)).toInt());
    setFarbeHervorheben(wert("FarbeHervorheben", Fensterhintergrund()).value<QColor>());
    setPasswordChar(wert("PasswordChar", QString()).toString());
    setTextForeColor(wert("TextForeColor", Fenstertext()).value<QColor>());
    setTextBackColor(wert("TextBackColor", Fensterhintergrund()).value<QColor>());
    setLabelForeColor(wert("LabelForeColor", Fenstertext()).value<QColor>());
    setFont(wert("Font", m_schriftBeiErstellung).value<QFont>());
    if (m_feld.format == vbEingabeDatum)
        setMaxLength(10);
}
