#include "Formulare/Feldwert.h"

#include "Formulare/basNET.h"
#include "Grundlagen/basLohn.h"
#include "Steuerelemente/OrvScrollListe.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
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
        return box->Text1()->text();
    if (auto* zeile = qobject_cast<const QLineEdit*>(feld))
        return zeile->text();
    return {};
}

// The field's caption as the window shows it ("Monatsbezug"), for the message.
QString beschriftung(const QWidget* feld)
{
    // A field that stands for a cell or a line names itself by its place ("Lohnart in Zeile 2").
    QString name = feld ? feld->property("Feldname").toString() : QString();
    if (!name.isEmpty()) {
    } else if (auto* box = qobject_cast<const OrvTextBox*>(feld)) {
        name = box->Caption();
    } else if (feld && feld->parentWidget()) {
        for (const QLabel* l : feld->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == feld) {
                name = l->text();
                break;
            }
    }
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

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

std::optional<double> Betrag(const QWidget* feld)
{
    if (!Angenommen(feld))
        return std::nullopt;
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
        return box->TextDate();
    return basLohn::DatumAusText(textVon(feld).trimmed());
}

std::optional<QTime> Zeit(const QWidget* w)
{
    if (!Angenommen(w))
        return std::nullopt;
    const QString t = textVon(feldVon(w)).trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    return OrvTextBoxLogik::ZeitAusText(t).value_or(QTime(0, 0));
}

std::optional<QString> Text(const QWidget* w)
{
    if (!Angenommen(w))
        return std::nullopt;
    return textVon(feldVon(w)).trimmed();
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
    const QWidget* feld = feldVon(w);
    const QString grund = Grund(feld);
    if (grund.isEmpty())
        return {};
    if (const OrvScrollListe* liste = listeVon(feld); liste && liste->EditZeile() >= 0 && liste->EditSpalte() >= 0) {
        QString kopf = liste->grd()->TextMatrix(0, liste->EditSpalte()).trimmed();
        kopf.remove(u'&');
        return QStringLiteral("Die Zelle '%1' in Zeile %2 nimmt \"%3\" nicht an: %4")
            .arg(kopf)
            .arg(liste->EditZeile() + 1)
            .arg(textVon(feld).trimmed(), grund);
    }
    const QString name = beschriftung(feld);
    return (name.isEmpty() ? QStringLiteral("Dieses Feld") : QStringLiteral("Das Feld '") + name + u'\'')
           + QStringLiteral(" nimmt \"") + textVon(feld).trimmed() + QStringLiteral("\" nicht an: ") + grund;
}

bool Pruefen(QWidget* w)
{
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

bool KlickPruefen(QAbstractButton* kaestchen, std::initializer_list<QWidget*> felder)
{
    for (QWidget* f : felder)
        if (f && !Angenommen(f)) {
            // Undone before the box: while the message stands the box already shows what holds.
            {
                const QSignalBlocker still(kaestchen);
                kaestchen->setChecked(!kaestchen->isChecked());
            }
            Pruefen(f);
            return false;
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
    return QStringLiteral("Die Zelle '%1' in Zeile %2 nimmt \"%3\" nicht an: %4").arg(name).arg(zeile).arg(text.trimmed(), grund);
}

bool ZellenPruefen(OrvScrollListe* liste)
{
    int zeile = 0, spalte = 0;
    QString grund;
    if (!liste->VerweigerteZelle(&zeile, &spalte, &grund))
        return true;
    vb::MsgBox(ZellenMeldung(liste->grd()->TextMatrix(0, spalte), zeile + 1, liste->grd()->TextMatrix(zeile + 1, spalte), grund),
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

bool AllePruefen(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (auto* liste = qobject_cast<OrvScrollListe*>(w); liste && liste->isEnabled() && !ZellenPruefen(liste))
            return false;
        if (!istFeld(w))
            continue;
        // A field refused and then disabled or hidden by another handler still holds what the
        // clerk typed: the action that reads the window names it rather than read past it.
        if (!Pruefen(w))
            return false;
    }
    return true;
}

} // namespace Feldwert
