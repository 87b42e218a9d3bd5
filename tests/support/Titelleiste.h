#pragma once
// A click on a sub-window's title bar as a user makes it: on its middle (the label) or on its
// close box. The frame acts on the part of the title bar the mouse came over before the press,
// so the mouse moves there first.
#include <QMdiSubWindow>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace orvtest {

inline QPoint Titelleistenteil(QMdiSubWindow* rahmen, QStyle::SubControl teil)
{
    QStyleOptionTitleBar o;
    o.initFrom(rahmen);
    o.titleBarState = int(rahmen->windowState());
    o.titleBarFlags = rahmen->windowFlags();
    o.subControls = QStyle::SC_All;
    o.rect = QRect(0, 0, rahmen->width(), rahmen->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, rahmen));
    return rahmen->style()->subControlRect(QStyle::CC_TitleBar, &o, teil, rahmen).center();
}

inline void TitelleisteKlicken(QMdiSubWindow* rahmen, QStyle::SubControl teil = QStyle::SC_TitleBarCloseButton)
{
    const QPoint p = Titelleistenteil(rahmen, teil);
    QTest::mouseMove(rahmen, rahmen->rect().center());
    QTest::mouseMove(rahmen, p);
    QTest::mouseClick(rahmen, Qt::LeftButton, {}, p);
}

} // namespace orvtest
