#pragma once
// A one-line text box that stands for an input field: the inner box of an OrvTextBox, or a standard
// text box whose field type the key filter judges (basNET::FilterEinhaengen). Its `text()` hides
// QLineEdit's: while its field does not take the text, a read sets off the trap
// (platform/Feldfalle.h) as the field's own readers do, so that a window reading past the field
// through its box is caught like one reading the field itself. What the box shows, read for the
// field's own rules, its mark, a grid cell that shows what was typed, and Feldwert's answer (never
// for a value), is `angezeigterText()`; the source check Feldlesen.NurUeberFeldwert keeps it out of
// window code.
#include <QLineEdit>
#include <QPointer>

#include <functional>

class Eingabezeile : public QLineEdit {
public:
    explicit Eingabezeile(QWidget* eltern = nullptr) : QLineEdit(eltern) {}

    // The text; the trap while the field does not take it.
    QString text() const;
    // What the box shows, unjudged.
    QString angezeigterText() const { return QLineEdit::text(); }

    // Why the field does not take the present text, empty when it does: the field's own judgement.
    // `feld` names the field in the trap (the input field around an inner box, else the box).
    using Richter = std::function<QString()>;
    void setRichter(Richter richter, QWidget* feld);

private:
    Richter m_richter;
    QPointer<QWidget> m_feld;
};
