/*
 * Checks how the scrolling container fits its bars to the controls placed in it. Each test places
 * labels on the content widget and calls Anpassen, which works out the bars and their ranges from
 * the extent of the labels; the tests then read bars, limits and positions. Expected limits are
 * computed from the actual viewport size, because bars and borders take away part of it.
 */
#include "Steuerelemente/OrvContainer.h"

#include "OrvTest.h"
#include "platform/vb.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class OrvContainerTest : public orvtest::OrvTest {
protected:
    void SetUp() override
    {
        OrvTest::SetUp();
        m_container = std::make_unique<OrvContainer>();
        m_container->resize(300, 200);
        m_container->show();
    }
    void TearDown() override
    {
        m_container.reset();
        OrvTest::TearDown();
    }
    // Coordinates are those of the content, not of the visible part. The content widget owns the
    // label, which needs its own show() because a child added to a visible parent stays hidden.
    QLabel* platzieren(int x, int y, int b, int h)
    {
        auto* l = new QLabel(QStringLiteral("x"), m_container->Inhalt());
        l->setGeometry(x, y, b, h);
        l->show();
        return l;
    }
    // isVisibleTo asks whether the bar would be seen within the container, so the answer does not
    // depend on the state of windows further up.
    bool vSichtbar() const { return m_container->verticalScrollBar()->isVisibleTo(m_container.get()); }
    bool hSichtbar() const { return m_container->horizontalScrollBar()->isVisibleTo(m_container.get()); }

    std::unique_ptr<OrvContainer> m_container;
};

TEST_F(OrvContainerTest, NoBarsWhileEverythingFits)
{
    platzieren(10, 10, 100, 20);
    m_container->Anpassen();
    EXPECT_FALSE(vSichtbar());
    EXPECT_FALSE(hSichtbar());
    EXPECT_FALSE(m_container->VScrollEnabled());
    m_container->setHScrollEnabled(true);  // a hidden bar is not touched
    EXPECT_FALSE(m_container->HScrollEnabled());
}

TEST_F(OrvContainerTest, TallContentShowsTheVerticalBarOnly)
{
    platzieren(10, 10, 100, 20);
    platzieren(10, 400, 100, 20);
    m_container->Anpassen();
    EXPECT_TRUE(vSichtbar());
    EXPECT_FALSE(hSichtbar());
    EXPECT_EQ(m_container->VMin(), 0);
    // The lower label ends at 400 + 20 = 420, and the range covers just what the viewport cannot
    // show of that.
    EXPECT_EQ(m_container->VMax(), 420 - m_container->viewport()->height());
    EXPECT_TRUE(m_container->VScrollEnabled());
    m_container->setVScrollEnabled(false);
    EXPECT_FALSE(m_container->VScrollEnabled());
}

TEST_F(OrvContainerTest, TallAndWideContentShowsBothBars)
{
    platzieren(500, 400, 100, 20);
    m_container->Anpassen();
    EXPECT_TRUE(vSichtbar());
    EXPECT_TRUE(hSichtbar());
    EXPECT_EQ(m_container->HMax(), 600 - m_container->viewport()->width());
    EXPECT_EQ(m_container->VMax(), 420 - m_container->viewport()->height());
}

TEST_F(OrvContainerTest, ScrollingMovesTheControlsAndAnpassenReturnsToZero)
{
    auto* unten = platzieren(10, 400, 100, 20);
    m_container->Anpassen();
    // The position is taken relative to the viewport, because scrolling moves the content while
    // the label's own coordinates stay the same.
    const int vorher = unten->mapTo(m_container->viewport(), QPoint()).y();
    m_container->setVValue(100);
    EXPECT_EQ(unten->mapTo(m_container->viewport(), QPoint()).y(), vorher - 100);
    m_container->Anpassen();
    EXPECT_EQ(m_container->VValue(), 0);
    EXPECT_EQ(unten->mapTo(m_container->viewport(), QPoint()).y(), vorher);
    EXPECT_THROW(m_container->setVValue(m_container->VMax() + 1), vb::Laufzeitfehler);
    // A value too large for 16 bits is reported as an overflow, not as the range error that a
    // value just past the maximum gives.
    EXPECT_THROW(m_container->setVValue(40000), vb::Ueberlauf);
}

TEST_F(OrvContainerTest, BorderStyleAndPropertySet)
{
    platzieren(10, 10, 100, 20);
    m_container->Anpassen();
    const int ohne = m_container->viewport()->width();
    m_container->setBorderStyle(1);
    // The border is taken from the inside, so the viewport gets narrower while the container keeps
    // its size.
    EXPECT_LT(m_container->viewport()->width(), ohne);
    m_container->setBackColor(Qt::yellow);
    const QVariantMap bag = m_container->EigenschaftenSpeichern();
    EXPECT_EQ(bag.size(), 2);
    OrvContainer geladen;
    geladen.EigenschaftenLaden(bag);
    EXPECT_EQ(geladen.BorderStyle(), 1);
    EXPECT_EQ(geladen.BackColor(), QColor(Qt::yellow));
}

} // namespace
