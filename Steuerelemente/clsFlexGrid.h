#pragma once
// Carries the release of the left mouse button over the hooked grid (basSteuerelemente) to
// whoever holds the object: Aufruf raises MouseUp.
#include <QObject>

class clsFlexGrid : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Aufruf() { emit MouseUp(); }

signals:
    void MouseUp();
};
