/*
 * Plays the clerk's mouse on an input field with synthetic Qt events: opening its context menu,
 * choosing or listing entries, and dropping text. FeldmenueWaehlen and FeldmenueEintraege both
 * open the menu through FeldmenueOeffnen, which finds it as the application's active popup. Both
 * close the menu when they do not click an entry, so that no popup is left to catch the next
 * click.
 */
#include "Feldmenue.h"

#include "Steuerelemente/OrvTextBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace orvtest {

namespace {

QWidget* innen(QWidget* feld)
{
    // A widget that is no OrvTextBox is used as it stands, so a caller may also pass the inner box
    // itself.
    if (auto* f = qobject_cast<OrvTextBox*>(feld))
        return f->Text1();
    return feld;
}

QString ohneZugriffstaste(QString text)
{
    // Qt captions carry the access key as "&" and may carry a shortcut after a tab:
    // "A&usschneiden\tCtrl+X" becomes "Ausschneiden".
    text.remove(u'&');
    return text.section(u'\t', 0, 0);
}

void warten()
{
    QApplication::processEvents();
    // The second round takes up events posted while the first was handled.
    QApplication::processEvents();
}

} // namespace

QMenu* FeldmenueOeffnen(QWidget* feld)
{
    QWidget* box = innen(feld);
    const QPoint mitte = box->rect().center();
    // The menu has to be shown without a loop of its own, as popup() does; an exec() would hold
    // this call until the menu closed.
    QTest::mouseClick(box, Qt::RightButton, {}, mitte);
    warten();
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return menu;
    // The platform gave no context-menu event for the click: the one it gives.
    QContextMenuEvent e(QContextMenuEvent::Mouse, mitte, box->mapToGlobal(mitte));
    QApplication::sendEvent(box, &e);
    warten();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool FeldmenueWaehlen(QWidget* feld, const QString& eintrag)
{
    QMenu* menu = FeldmenueOeffnen(feld);
    if (!menu)
        return false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || ohneZugriffstaste(a->text()) != eintrag)
            continue;
        // A greyed entry ends the search and falls through to the closing below, with the same
        // result as a missing one.
        if (!a->isEnabled())
            break;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        warten();
        return true;
    }
    menu->close();
    warten();
    return false;
}

QStringList FeldmenueEintraege(QWidget* feld)
{
    QStringList eintraege;
    QMenu* menu = FeldmenueOeffnen(feld);
    if (!menu)
        return eintraege;
    // The captions are copied before the menu closes, since its actions may go with it.
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled())
            eintraege << ohneZugriffstaste(a->text());
    menu->close();
    warten();
    return eintraege;
}

void TextFallenLassen(QWidget* feld, const QString& text)
{
    QWidget* box = innen(feld);
    QMimeData daten;
    daten.setText(text);
    const QPoint mitte = box->rect().center();
    // The enter event has to come first: QApplication passes the move and the drop on to the
    // widget that accepted it. sendEvent returns only after delivery, so `daten` can live on the
    // stack.
    QDragEnterEvent hinein(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &hinein);
    QDragMoveEvent ueber(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &ueber);
    QDropEvent fallen(QPointF(mitte), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &fallen);
    warten();
}

} // namespace orvtest
