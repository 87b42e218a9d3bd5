#pragma once
// The main window until the program's own main window takes its place: an empty frame with the
// caption "Orv-Lohn" whose first activation opens the current folder, which shows the month and
// firm of the open folder, and which unregisters the station when it closes.
#include <QMainWindow>

class QLabel;

class HauptfensterPlatzhalter : public QMainWindow {
    Q_OBJECT
public:
    explicit HauptfensterPlatzhalter(QWidget* eltern = nullptr);
    ~HauptfensterPlatzhalter() override;

    // Shows the one main window (creating it on the first call) and returns it.
    static HauptfensterPlatzhalter* zeigen();
    // The main window if it exists.
    static HauptfensterPlatzhalter* instanz();
    // Closes and deletes it (end of the program, tests).
    static void schliessen();

    // What the first activation does: opens the folder of the current context. False when the
    // program has to end (the message was shown).
    bool ersteAktivierung();
    bool ordnerGeoeffnet() const { return m_ordnerGeoeffnet; }
    void aktualisieren();

protected:
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    bool m_ordnerGeoeffnet = false;
    bool m_aktivierungLaeuft = false;
    QLabel* m_txtMonat = nullptr;
    QLabel* m_txtBetrieb = nullptr;
};
