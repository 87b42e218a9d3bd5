#pragma once
// Tells whoever listens when an input field begins and ends holding a text it refuses
// (OrvTextBox::TasteVerweigert: a refused key held, an amount beyond its limits, the English form of
// an amount). A refused key changes no text, so the field's Change does not run for it: a handler
// that shows a figure derived from the field connects Geaendert as well, so that the figure computed
// from the text before the key ("17" of "17O") goes at once; the window's help pane clears a
// refusal's reason when it ends.
#include <QObject>

class OrvTextBox;

class Verweigerungsmelder : public QObject {
    Q_OBJECT
public:
    // The field's notifier, made on first use (a child of the field, gone with it).
    static Verweigerungsmelder* Von(OrvTextBox* feld);
    // The notifier if someone asked for one, else none (the field then tells nobody).
    static Verweigerungsmelder* Vorhanden(const OrvTextBox* feld);
    // The field's state may have changed: Geaendert comes when it differs from what was last told.
    void Pruefen();

signals:
    void Geaendert(bool verweigert);

private:
    explicit Verweigerungsmelder(OrvTextBox* feld);
    OrvTextBox* m_feld;
    bool m_mitgeteilt;
};
