#pragma once
// Tells whoever listens when an input field begins and ends not taking its text
// (OrvTextBox::TasteVerweigert: a refused key standing in it, an amount beyond its limits, the
// English form of an amount). The window's help pane clears a refusal's reason when it ends, and a
// handler that shows a figure derived from the field may follow it as well as the field's Change.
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
