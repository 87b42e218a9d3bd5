#pragma once
// The figure window: one figure of the help texts, placed under the help pane. "d" (or "D")
// prints it first; any key or a click on the picture closes it. gGrafikOffen is -1 while it exists.
#include "platform/Druckflaeche.h"

#include <QImage>
#include <QWidget>
#include <cstdint>

class Drucker;
class QLabel;

class frmGrafik : public QWidget {
    Q_OBJECT
public:
    explicit frmGrafik(QWidget* eltern = nullptr);
    ~frmGrafik() override;

    // Puts the figure into the picture box, places and sizes the window from the picture and
    // captions it with the number.
    void Zeigen(int32_t nummer, const QImage& bild);
    int32_t Nummer() const { return m_nummer; }
    const QImage& Bild() const { return m_bild; }

    // Prints the figure on the installation's printer (nothing when the print start refuses).
    void GrafikDrucken();
    // The job of the last figure print (the window is gone by the time a test reads it).
    static const druck::Druckauftrag& LetzterDruckauftrag();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void schliessen();

    QLabel* m_pic = nullptr;
    Drucker* m_dru = nullptr;
    QImage m_bild;
    int32_t m_nummer = 0;
};
