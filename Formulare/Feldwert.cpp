#include "Formulare/Feldwert.h"

#include "Formulare/basNET.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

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

QString textVon(const QWidget* feld)
{
    if (auto* box = qobject_cast<const OrvTextBox*>(feld))
        return box->txtText();
    if (auto* zeile = qobject_cast<const QLineEdit*>(feld))
        return zeile->text();
    return {};
}

// The field's caption as the window shows it ("lfd.Abrechn."), for the reason.
QString beschriftung(const QWidget* feld)
{
    QString name;
    if (auto* box = qobject_cast<const OrvTextBox*>(feld)) {
        name = box->Caption();
    } else if (feld && feld->parentWidget()) {
        for (const QLabel* l : feld->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == feld) {
                name = l->text();
                break;
            }
    }
    name.remove(u'&');
    return name.trimmed();
}

QString imFeld(const QString& name) { return name.isEmpty() ? QString() : QStringLiteral(" im Feld '") + name + u'\''; }

QString keinBetrag(const QString& text, const QString& name)
{
    return u'"' + text.trimmed() + u'"' + imFeld(name)
           + QStringLiteral(" ist kein Betrag. Bitte geben Sie den Betrag z. B. als 1.952,39 oder 1952,39 ein.");
}

QString zuHoch(double grenze, const QString& name)
{
    double g = grenze;
    return (name.isEmpty() ? QStringLiteral("Der Betrag") : QStringLiteral("Der Betrag im Feld '") + name + u'\'')
           + QStringLiteral(" darf höchstens ") + basLohn::BetragFormatieren(g) + QStringLiteral(" sein.");
}

} // namespace

QString Grund(const QWidget* w)
{
    const QWidget* feld = feldVon(w);
    if (!feld)
        return {};
    const QString text = textVon(feld);
    const QString name = beschriftung(feld);
    const auto* box = qobject_cast<const OrvTextBox*>(feld);

    // The amount rule of the key filter's type, and its limit as the filter compares it: the whole
    // part of the amount (the decimals after the comma are not counted).
    double hoechstwert = 0;
    if (basNET::Betragstyp(feld->property("Tag").toString(), &hoechstwert)) {
        if (!OrvTextBoxLogik::BetragLesbar(text))
            return keinBetrag(text, name);
        if (hoechstwert > 0 && std::trunc(std::fabs(basLohn::ZahlAusText(text))) > hoechstwert)
            return zuHoch(hoechstwert, name);
    }
    if (box) {
        const OrvTextBoxLogik::Feld& regeln = box->Feldregeln();
        // The amount rule reads the decimal comma; a system whose decimal mark is the point keeps its
        // own reading.
        if (regeln.betrag() && gDezimalpunkt != -1 && !text.trimmed().isEmpty()) {
            if (!OrvTextBoxLogik::BetragLesbar(text, regeln.anzahlKomma))
                return keinBetrag(text, name);
            if (regeln.maxZahl && std::fabs(OrvTextBoxLogik::TextAlsZahl(text)) > std::fabs(*regeln.maxZahl))
                return zuHoch(std::fabs(*regeln.maxZahl), name);
        }
    }
    // A key the field refused may have left another readable amount ("3O0" holds "30"): until the
    // text is typed again or confirmed, nothing reads it.
    if (basNET::TasteVerweigert(feld)) {
        // A standard text box names the reason of its refused key again ("Meinten Sie 1.952,39?"),
        // which its key filter keeps in the box's property "TastenGrund" (Formulare/basNET.cpp).
        QString gehalten = qobject_cast<const OrvTextBox*>(feld) ? QString() : feld->property("TastenGrund").toString();
        if (!gehalten.isEmpty())
            gehalten += u' ';
        return gehalten + u'"' + text.trimmed() + u'"' + imFeld(name)
               + QStringLiteral(" enthält eine abgewiesene Taste. Bitte prüfen Sie die Eingabe.");
    }
    return {};
}

bool Angenommen(const QWidget* feld) { return Grund(feld).isEmpty(); }

std::optional<double> Betrag(const QWidget* feld)
{
    if (!Angenommen(feld))
        return std::nullopt;
    return basLohn::ZahlAusText(textVon(feldVon(feld)));
}

bool Pruefen(QWidget* w)
{
    const QString grund = Grund(w);
    if (grund.isEmpty())
        return true;
    auto* feld = const_cast<QWidget*>(feldVon(w));
    auto* box = qobject_cast<OrvTextBox*>(feld);
    QWidget* eingabe = box ? static_cast<QWidget*>(box->Text1()) : feld;
    // A field on a page not shown: its page comes to the front first.
    for (QWidget* w = feld; w; w = w->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            reiter && reiter->indexOf(w) >= 0)
            reiter->setCurrentWidget(w);
    if (eingabe->isEnabled())
        eingabe->setFocus(Qt::OtherFocusReason);
    // After the focus, whose hint would otherwise cover the reason: the window's help pane shows it.
    if (!OrvTextBox::ZeileAnFenster(feld, box, grund))
        QApplication::beep();
    return false;
}

void BeimVerlassenPruefen(OrvTextBox* feld)
{
    QObject::connect(feld, &OrvTextBox::Validate, feld, [feld](bool& cancel) {
        if (cancel)
            return;
        if (const QString grund = Grund(feld); !grund.isEmpty()) {
            cancel = true;
            feld->VerweigerungBegruenden(grund);
        }
    });
}

void BetraegeBeimVerlassenPruefen(QWidget* fenster)
{
    for (OrvTextBox* f : fenster->findChildren<OrvTextBox*>())
        if (f->Feldregeln().betrag() || basNET::Betragstyp(f->property("Tag").toString()))
            BeimVerlassenPruefen(f);
}

bool AllePruefen(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!qobject_cast<OrvTextBox*>(w) && !(qobject_cast<QLineEdit*>(w) && !qobject_cast<OrvTextBox*>(w->parentWidget())))
            continue;
        if (w->isEnabled() && !w->isHidden() && !Pruefen(w))
            return false;
    }
    return true;
}

} // namespace Feldwert
