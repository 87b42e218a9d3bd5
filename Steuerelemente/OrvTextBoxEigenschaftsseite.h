#pragma once
// The property page of the typed input field (proTextbox): edits caption, format, decimals,
// limits, messages and comment of the selected fields. A host (a form designer or a settings
// dialog) shows it, hands it the selection and calls ApplyChanges when the user confirms.
//
// Fields by name: "txt3" Caption, "comFormat", "chkEingabeErforderlich",
// "chkDropDownSchaltflaeche", "txt0" AnzahlKomma, "txt4" MaxLength, "txt1" MaxValue, "txt2"
// MinValue, "txtFehler", "txtKommentar".
#include <QList>
#include <QPointer>
#include <QWidget>

class OrvTextBox;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;

class proTextbox : public QWidget {
    Q_OBJECT
public:
    explicit proTextbox(QWidget* parent = nullptr);

    // Shows the properties of the first selected field.
    void SelectionChanged(const QList<OrvTextBox*>& auswahl);
    // Writes the page into every selected field.
    void ApplyChanges();
    bool Changed() const { return m_geaendert; }

signals:
    void geaendert();

private:
    void aenderung();

    QList<QPointer<OrvTextBox>> m_auswahl;
    OrvTextBox* m_txt[5] = {};
    QComboBox* m_comFormat = nullptr;
    QCheckBox* m_chkEingabeErforderlich = nullptr;
    QCheckBox* m_chkDropDown = nullptr;
    QPlainTextEdit* m_txtFehler = nullptr;
    QPlainTextEdit* m_txtKommentar = nullptr;
    bool m_laden = false;
    bool m_geaendert = false;
};
