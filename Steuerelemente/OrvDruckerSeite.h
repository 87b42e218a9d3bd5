#pragma once
// One page of the printer control's preview on the screen: shows a recorded page at the zoom,
// draws the page's mark frame and selected mark over it, and reports mouse moves and clicks in
// page millimetres to the control.
#include "platform/Druckflaeche.h"

class OrvDrucker;

class OrvDruckerSeite : public druck::Seitenansicht {
    Q_OBJECT
public:
    OrvDruckerSeite(OrvDrucker* drucker, QWidget* eltern);
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    OrvDrucker* m_drucker;
    int m_index = -1;
};
