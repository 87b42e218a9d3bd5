#pragma once
// The property page of the comment line (proKommentarfeld): the number of lines and the caption
// of the selected comment lines. Fields by name: "OrvTextBox1" (lines, 0 to 20) and "Text1"
// (the caption, several lines).
#include <QList>
#include <QPointer>
#include <QWidget>

class OrvKommentarfeld;
class OrvTextBox;
class QPlainTextEdit;

class proKommentarfeld : public QWidget {
    Q_OBJECT
public:
    explicit proKommentarfeld(QWidget* parent = nullptr);

    void SelectionChanged(const QList<OrvKommentarfeld*>& auswahl);
    void ApplyChanges();
    bool Changed() const { return m_geaendert; }

signals:
    void geaendert();

private:
    void aenderung();

    QList<QPointer<OrvKommentarfeld>> m_auswahl;
    OrvTextBox* m_zeilen = nullptr;
    QPlainTextEdit* m_text = nullptr;
    bool m_laden = false;
    bool m_geaendert = false;
};
