#include "Formulare/Feldwert.h"

#include "Formulare/basNET.h"
#include "Grundlagen/basLohn.h"
#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"
#include "platform/Feldfalle.h"
#include "platform/MsgBox.h"
#include "platform/Zellverweigerung.h"
#include "platform/vb.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace Feldwert {
namespace {

// The field a widget stands for: the input field around an inner text box, else the widget.
const QWidget* feldVon(const QWidget* w)
{
    if (w && !qobject_cast<const OrvTextBox*>(w))
        if (auto* box = qobject_cast<const OrvTextBox*>(w->parentWidget()))
            return box;
    return w;
}

// The raw text as the field shows it: read here alone, after the field's answer.
QString textVon(const QWidget* feld)
{
    if (auto* box = qobject_cast<const OrvTextBox*>(feld))
        return box->Text1()->angezeigterText();
    if (auto* zeile = dynamic_cast<const Eingabezeile*>(feld))
        return zeile->angezeigterText();
    if (auto* zeile = qobject_cast<const QLineEdit*>(feld))
        return zeile->text();
    return {};
}

const char* const kNameEigenschaft = "Feldname";

bool istFeld(const QWidget* w)
{
    return qobject_cast<const OrvTextBox*>(w)
           || (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const OrvTextBox*>(w->parentWidget()));
}

} // namespace

QString Grund(const QWidget* w)
{
    const QWidget* feld = feldVon(w);
    return feld ? basNET::Verweigerungsgrund(feld) : QString();
}

bool Angenommen(const QWidget* feld) { return Grund(feld).isEmpty(); }

QString Name(const QWidget* w)
{
    const QWidget* feld = feldVon(w);
    if (!feld)
        return {};
    QString name = feld->property(kNameEigenschaft).toString();
    if (name.isEmpty())
        if (auto* box = qobject_cast<const OrvTextBox*>(feld))
            name = box->Caption();
    // A label whose access key leads to the field names it, wherever it lies in the window.
    if (name.isEmpty())
        for (const QLabel* l : feld->window()->findChildren<QLabel*>())
            if (l->buddy() == feld || (l->buddy() && feldVon(l->buddy()) == feld)) {
                name = l->text();
                break;
            }
    name.remove(u'&');
    name = name.simplified();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name;
}

const char* const kVerborgenEigenschaft = OrvTextBox::kGewolltVerborgen;

bool Verborgen(const QWidget* w)
{
    const QWidget* feld = feldVon(w);
    // Up to its window: only what the window hid by its choice counts, not a page's frame behind
    // the page shown (the run window shows its pages by hiding frames), which is a click away.
    for (const QWidget* p = feld; p && !p->isWindow() && !p->inherits("OrvFormular"); p = p->parentWidget())
        if (p->property(kVerborgenEigenschaft).toBool() && p->isHidden())
            return true;
    return false;
}

void Verbergen(QWidget* feld, bool verbergen)
{
    feld->setProperty(kVerborgenEigenschaft, verbergen);
    feld->setVisible(!verbergen);
}

void NameSetzen(QWidget* feld, const QString& name) { feld->setProperty(kNameEigenschaft, name); }

std::optional<double> Betrag(const QWidget* feld)
{
    if (!Angenommen(feld))
        return std::nullopt;
    AusstehendePruefung::Gelesen(feld);
    return basLohn::ZahlAusText(textVon(feldVon(feld)));
}

std::optional<qint64> Ganzzahl(const QWidget* feld)
{
    const auto wert = Betrag(feld);
    if (!wert)
        return std::nullopt;
    return vb::CLngLng(*wert);
}

std::optional<QDate> Datum(const QWidget* w)
{
    if (!Angenommen(w))
        return std::nullopt;
    const QWidget* feld = feldVon(w);
    if (auto* box = qobject_cast<const OrvTextBox*>(feld); box && box->EingabeFormat() == vbEingabeDatum)
        return box->TextDate();  // the field's reader, with its trap
    AusstehendePruefung::Gelesen(feld);
    return basLohn::DatumAusText(textVon(feld).trimmed());
}

std::optional<QTime> Zeit(const QWidget* w)
{
    if (!Angenommen(w))
        return std::nullopt;
    AusstehendePruefung::Gelesen(w);
    const QString t = textVon(feldVon(w)).trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    return OrvTextBoxLogik::ZeitAusText(t).value_or(QTime(0, 0));
}

std::optional<QString> Text(const QWidget* w)
{
    if (!Angenommen(w))
        return std::nullopt;
    AusstehendePruefung::Gelesen(w);
    return textVon(feldVon(w)).trimmed();
}

void Ungeprueft(const QWidget* w)
{
    const QWidget* feld = feldVon(w);
    Feldfalle::Ausloesen(feld ? feld->objectName() : QString(), Grund(feld));
}

// The scroll list whose cell editor the field is (a cell is named by its row and column).
const OrvScrollListe* listeVon(const QWidget* feld)
{
    for (const QWidget* p = feld ? feld->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* liste = qobject_cast<const OrvScrollListe*>(p))
            return liste->txt() == feld ? liste : nullptr;
    return nullptr;
}

QString Meldung(const QWidget* w)
{
    const QString grund = Grund(feldVon(w));
    return grund.isEmpty() ? QString() : Meldung(w, grund);
}

QString Meldung(const QWidget* w, const QString& grund)
{
    const QWidget* feld = feldVon(w);
    if (const OrvScrollListe* liste = listeVon(feld); liste && liste->EditZeile() >= 0 && liste->EditSpalte() >= 0) {
        QString kopf = liste->grd()->TextMatrix(0, liste->EditSpalte()).trimmed();
        kopf.remove(u'&');
        return QStringLiteral("Die Zelle '%1' in Zeile %2 nimmt \"%3\" nicht an: %4")
            .arg(kopf)
            .arg(liste->EditZeile() + 1)
            .arg(textVon(feld), grund);
    }
    // Every field of the program's windows has a name (tests/app: every registered window); a field
    // without one is still "Das Feld".
    // The text as it stands, blanks included: a blank may be just what the field refuses.
    const QString name = Name(feld);
    return (name.isEmpty() ? QStringLiteral("Das Feld") : QStringLiteral("Das Feld '") + name + u'\'')
           + QStringLiteral(" nimmt \"") + textVon(feld) + QStringLiteral("\" nicht an: ") + grund;
}

namespace {
// The window's check of the field the clerk has not left yet runs first, as leaving would: false
// when it refuses and said so in a box of its own (the field is then pointed at, with no second box).
bool nachgeholtUndGesagt(QWidget* feld)
{
    bool gesagt = false;
    if (AusstehendePruefung::Nachholen(feld, &gesagt) || !gesagt)
        return false;
    Zeigen(feld);
    return true;
}
} // namespace

bool Pruefen(QWidget* w)
{
    if (w && Verborgen(w))
        return true;
    if (nachgeholtUndGesagt(w))
        return false;
    const QString meldung = Meldung(w);
    if (meldung.isEmpty())
        return true;
    // An OK alone: no button of the box has an access key that a digit or a letter typed on could
    // press, so keys typed while it stands go nowhere.
    vb::MsgBox(meldung, vb::vbOKOnly | vb::vbExclamation);
    Zeigen(w);
    return false;
}

bool Pruefen(std::initializer_list<QWidget*> felder)
{
    for (QWidget* f : felder)
        if (f && !Pruefen(f))
            return false;
    return true;
}

namespace {
constexpr const char* kOptionVorher = "OptionVorher";

// The option boxes that exclude each other with `option`: its group's, else its siblings'.
QList<QAbstractButton*> nebenoptionen(QAbstractButton* option)
{
    if (option->group())
        return option->group()->buttons();
    QList<QAbstractButton*> alle;
    if (option->autoExclusive() && option->parentWidget())
        for (QObject* k : option->parentWidget()->children())
            if (auto* o = qobject_cast<QRadioButton*>(k); o && o->autoExclusive())
                alle << o;
    return alle;
}

// Undoes the click of an option box: the one chosen before comes back (as the press noted it,
// else the only other of two), its signals held.
void optionZurueck(QAbstractButton* option)
{
    auto* vorher = qobject_cast<QAbstractButton*>(option->property(kOptionVorher).value<QObject*>());
    const QList<QAbstractButton*> alle = nebenoptionen(option);
    if (!vorher && alle.size() == 2)
        vorher = alle[0] == option ? alle[1] : alle[0];
    if (!vorher || vorher == option)
        return;
    const QSignalBlocker stillVorher(vorher);
    const QSignalBlocker still(option);
    vorher->setChecked(true);
}
} // namespace

void OptionMerken(QAbstractButton* option)
{
    QObject::connect(option, &QAbstractButton::pressed, option, [option] {
        QObject* vorher = nullptr;
        for (QAbstractButton* o : nebenoptionen(option))
            if (o->isChecked())
                vorher = o;
        option->setProperty(kOptionVorher, QVariant::fromValue(vorher));
    });
}

bool KlickPruefen(QAbstractButton* kaestchen, std::initializer_list<QWidget*> felder)
{
    return KlickPruefen(kaestchen, QList<QWidget*>(felder));
}

QList<QWidget*> FelderIn(QWidget* bereich)
{
    QList<QWidget*> felder;
    if (!bereich)
        return felder;
    for (QWidget* w : bereich->findChildren<QWidget*>())
        if (istFeld(w))
            felder << w;
    return felder;
}

bool KlickPruefen(QAbstractButton* kaestchen, const QList<QWidget*>& felder)
{
    // A whole record's load sets its boxes as stored, and writes every field anew.
    if (Feldfalle::GanzerSatz::Offen())
        return true;
    for (QWidget* f : felder) {
        bool gesagt = false;
        if (f && (!AusstehendePruefung::Nachholen(f, &gesagt) || !Angenommen(f))) {
            // Undone before the box: while the message stands the box already shows what holds.
            const bool ausschliessend = qobject_cast<QRadioButton*>(kaestchen)
                                        && (kaestchen->group() ? kaestchen->group()->exclusive() : kaestchen->autoExclusive());
            if (ausschliessend && kaestchen->isChecked()) {
                optionZurueck(kaestchen);
            } else {
                const QSignalBlocker still(kaestchen);
                kaestchen->setChecked(!kaestchen->isChecked());
            }
            if (gesagt)
                Zeigen(f);
            else
                Pruefen(f);
            return false;
        }
    }
    return true;
}

void Zeigen(QWidget* w)
{
    auto* feld = const_cast<QWidget*>(feldVon(w));
    auto* box = qobject_cast<OrvTextBox*>(feld);
    QWidget* eingabe = box ? static_cast<QWidget*>(box->Text1()) : feld;
    // A field on a page not shown: its page comes to the front first.
    for (QWidget* w = feld; w; w = w->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            reiter && reiter->indexOf(w) >= 0)
            reiter->setCurrentWidget(w);
    if (eingabe->isEnabled()) {
        // The box may come while the clerk's own move into this very field is under way (a click into
        // it from a field whose leave asked): its arrival still to come would select the text.
        const bool unterwegs = eingabe->hasFocus();
        eingabe->setFocus(Qt::OtherFocusReason);
        // Not selected: keys the clerk typed on, meant for another field, must not type the refused
        // text over into one the field takes; they stand behind it, still refused.
        if (auto* zeile = qobject_cast<QLineEdit*>(eingabe)) {
            zeile->deselect();
            zeile->end(false);
            if (unterwegs)
                QTimer::singleShot(0, zeile, [zeile] {
                    if (zeile->hasFocus()) {
                        zeile->deselect();
                        zeile->end(false);
                    }
                });
        }
    }
    // Its reason stands in the help pane again, not the window's hint for the field.
    if (const QString grund = Grund(feld); !grund.isEmpty())
        OrvTextBox::ZeileAnFenster(feld, box, grund);
}

QString ZellenMeldung(const QString& kopf, int zeile, const QString& text, const QString& grund)
{
    QString name = kopf.trimmed();
    name.remove(u'&');
    return QStringLiteral("Die Zelle '%1' in Zeile %2 nimmt \"%3\" nicht an: %4").arg(name).arg(zeile).arg(text, grund);
}

bool ZellenPruefen(OrvScrollListe* liste)
{
    int zeile = 0, spalte = 0;
    QString grund;
    if (!liste->VerweigerteZelle(&zeile, &spalte, &grund))
        return true;
    vb::MsgBox(ZellenMeldung(liste->grd()->TextMatrix(0, spalte), zeile + 1, Zellverweigerung::Angezeigt(*liste->grd(), zeile + 1, spalte), grund),
               vb::vbOKOnly | vb::vbExclamation);
    for (QWidget* w = liste; w; w = w->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            reiter && reiter->indexOf(w) >= 0)
            reiter->setCurrentWidget(w);
    liste->StartEdit(zeile, spalte);
    if (QLineEdit* zeilenfeld = liste->txt()->Text1(); zeilenfeld->hasFocus()) {
        zeilenfeld->deselect();
        zeilenfeld->end(false);
    }
    return false;
}

QWidget* ErstesVerweigertes(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (auto* liste = qobject_cast<OrvScrollListe*>(w); liste && liste->isEnabled() && liste->VerweigerteZelle(nullptr, nullptr, nullptr))
            return liste;
        // A field refused and then disabled by another handler still holds what the clerk typed:
        // the action that reads the window names it rather than read past it. A hidden one the
        // clerk can neither see nor mend: the action does not read it.
        if (istFeld(w) && !Angenommen(w) && !Verborgen(w))
            return w;
    }
    return nullptr;
}

bool AllePruefen(QWidget* fenster)
{
    // The field with the focus whose check is pending is asked like the others: its check first.
    if (QWidget* f = AusstehendePruefung::ImFokus(fenster); f && fenster->isAncestorOf(f) && nachgeholtUndGesagt(f))
        return false;
    QWidget* w = ErstesVerweigertes(fenster);
    if (!w)
        return true;
    if (auto* liste = qobject_cast<OrvScrollListe*>(w))
        return ZellenPruefen(liste);
    return Pruefen(w);
}

} // namespace Feldwert
