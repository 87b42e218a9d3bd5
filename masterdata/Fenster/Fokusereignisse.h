#pragma once
// GotFocus and LostFocus of plain Qt controls (check boxes, combo boxes, grids without the
// signals), as the typed fields have them: the callbacks run when the control or a part of it
// gains or loses the keyboard focus.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class Fokusereignisse : public QObject {
public:
    static void verbinden(QWidget* w, std::function<void()> bekommt, std::function<void()> verliert = {})
    {
        auto* f = new Fokusereignisse(w);
        f->m_bekommt = std::move(bekommt);
        f->m_verliert = std::move(verliert);
        w->installEventFilter(f);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && m_bekommt)
            m_bekommt();
        else if (e->type() == QEvent::FocusOut && m_verliert)
            m_verliert();
        return QObject::eventFilter(o, e);
    }

private:
    explicit Fokusereignisse(QObject* eltern) : QObject(eltern) {}
    std::function<void()> m_bekommt;
    std::function<void()> m_verliert;
};
