#pragma once
// A window as the program's windows take the lines of their input fields: it keeps every line a
// field sends it (a refused key, a refusing check) instead of showing it in a help pane.
#include "Steuerelemente/OrvTextBox.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace orvtest {

class Hinweisfenster : public QWidget {
public:
    QStringList zeilen;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == OrvTextBox::VerweigerungEreignis::Typ()) {
            zeilen << static_cast<OrvTextBox::VerweigerungEreignis*>(e)->text();
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

// Shows a window in front and active, as the user has it, and gives its help pane (null when it
// has none or does not become active).
inline QTextEdit* AktivZeigen(QWidget* fenster)
{
    fenster->show();
    QApplication::setActiveWindow(fenster);
    if (!QTest::qWaitForWindowActive(fenster))
        return nullptr;
    return fenster->findChild<QTextEdit*>(QStringLiteral("txtKommentar"));
}

} // namespace orvtest
