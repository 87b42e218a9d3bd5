#include "Formulare/Eingabestand.h"

#include "Formulare/Feldwert.h"
#include "Steuerelemente/AusstehendePruefung.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/FlexGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// What one control holds, as text; nothing for a control that holds no input.
std::optional<QString> wert(const QWidget* w)
{
    if (auto* feld = qobject_cast<const OrvTextBox*>(w)) {
        // Read as the field reads it, so that the field's own reformatting on entering and leaving
        // is no change; a text it does not take is the clerk's, as it stands, and so is one typed
        // whose window's check has not run yet (the question about the changes comes before it).
        if (Feldwert::Angenommen(feld) && !AusstehendePruefung::Ausstehend(feld))
            return feld->Text();
        return QStringLiteral("\u2260") + feld->Text1()->angezeigterText();
    }
    if (auto* zeile = qobject_cast<const QLineEdit*>(w)) {
        if (qobject_cast<const OrvTextBox*>(zeile->parentWidget()))
            return std::nullopt;  // the input field's inner box, read with the field
        if (auto* eingabe = dynamic_cast<const Eingabezeile*>(zeile))
            return eingabe->angezeigterText();
        return zeile->text();
    }
    if (auto* kaestchen = qobject_cast<const QCheckBox*>(w))
        return QString::number(int(kaestchen->checkState()));
    if (auto* knopf = qobject_cast<const QAbstractButton*>(w); knopf && knopf->isCheckable())
        return knopf->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* liste = qobject_cast<const QComboBox*>(w))
        return liste->currentText();
    if (auto* notiz = qobject_cast<const QPlainTextEdit*>(w); notiz && !notiz->isReadOnly())
        return notiz->toPlainText();
    if (auto* notiz = qobject_cast<const QTextEdit*>(w); notiz && !notiz->isReadOnly())
        return notiz->toPlainText();
    if (auto* gitter = qobject_cast<const vb::FlexGrid*>(w)) {
        QString zellen;
        for (int r = 0; r < gitter->Rows(); ++r)
            for (int c = 0; c < gitter->Cols(); ++c)
                zellen += gitter->TextMatrix(r, c) + u'\t';
        return zellen;
    }
    return std::nullopt;
}

} // namespace

Eingabestand Eingabestand::Aufnehmen(const QWidget* fenster, std::initializer_list<const QWidget*> ohne)
{
    return Aufnehmen(QList<const QWidget*>{fenster}, QList<const QWidget*>(ohne));
}

Eingabestand Eingabestand::Aufnehmen(const QList<const QWidget*>& bereiche, const QList<const QWidget*>& ohne)
{
    Eingabestand s;
    for (const QWidget* bereich : bereiche) {
        if (!bereich)
            continue;
        // The part itself where it is a control (a field named as the input), and all inside it.
        QList<const QWidget*> controls{bereich};
        for (const QWidget* w : bereich->findChildren<QWidget*>())
            controls << w;
        for (const QWidget* w : controls) {
            bool weglassen = false;
            for (const QWidget* o : ohne)
                if (o && (o == w || o->isAncestorOf(w)))
                    weglassen = true;
            if (weglassen)
                continue;
            if (const std::optional<QString> v = wert(w))
                s.m_werte.insert(w, *v);
        }
    }
    return s;
}
