#pragma once
// A scrollable surface on which a window places other controls. The controls are children of
// Inhalt() and keep the positions the window gave them; when they reach beyond the visible area
// the container shows a vertical and/or horizontal scroll bar (and the corner square between
// them) and scrolls by moving the surface. Anpassen() measures again after the window has moved,
// added or resized controls; showing and resizing the container do it too.
//
// Values and ranges of the bars are pixels (the layouts' twips / 15). An OrvTextBox placed directly on
// the surface scrolls it into view when it gets the focus (SichtbarMachen).
#include <QColor>
#include <QScrollArea>
#include <QVariantMap>

class OrvContainer : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(int HValue READ HValue WRITE setHValue)
    Q_PROPERTY(int HMax READ HMax)
    Q_PROPERTY(int HMin READ HMin)
    Q_PROPERTY(int VValue READ VValue WRITE setVValue)
    Q_PROPERTY(int VMax READ VMax)
    Q_PROPERTY(int VMin READ VMin)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool HScrollEnabled READ HScrollEnabled WRITE setHScrollEnabled)
    Q_PROPERTY(bool VScrollEnabled READ VScrollEnabled WRITE setVScrollEnabled)

public:
    explicit OrvContainer(QWidget* parent = nullptr);

    // The surface the window places its controls on.
    QWidget* Inhalt() const { return m_inhalt; }

    // Lays out the scroll bars for the controls as they are placed now (back at value 0 first).
    void Anpassen();

    int HValue() const;
    void setHValue(int wert);  // outside HMin..HMax: vb::Laufzeitfehler 380
    int HMax() const;
    int HMin() const;
    int VValue() const;
    void setVValue(int wert);
    int VMax() const;
    int VMin() const;
    QColor BackColor() const;
    void setBackColor(const QColor& farbe);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int stil);  // 0 none, 1 single line
    bool HScrollEnabled() const;
    void setHScrollEnabled(bool ja);
    bool VScrollEnabled() const;
    void setVScrollEnabled(bool ja);

    // Scrolls so that the control (placed on the surface) is visible: down when its bottom lies
    // below the visible area, up when its top lies above it.
    void SichtbarMachen(QWidget* feld);
    // The container whose surface holds the control directly, if any.
    static OrvContainer* ContainerVon(const QWidget* feld);

    // "BackColor" and "BorderStyle", always both.
    QVariantMap EigenschaftenSpeichern() const;
    void EigenschaftenLaden(const QVariantMap& bag);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QWidget* m_inhalt = nullptr;
    int m_borderStyle = 0;
    bool m_anpassenLaeuft = false;
};
