/*
 * Checks a zoom bar that turns the place of its dragger into the scale of a sprite. The dragger
 * runs from 46 to the bar's width less 56, and the scale grows evenly along that track from 0.4 to
 * 1.6. The tests move it by the plus and minus calls and by the mouse, then compare dragger and
 * sprite.
 */
#include "dialogs/Zoomer.h"
#include "widgets/WidgetFixture.h"

namespace qm {
namespace {

class ZoomerTest : public WidgetFixture {
protected:
    std::shared_ptr<Zoomer> zoomer(double width)
    {
        auto bar = addToStage(std::make_shared<Zoomer>(0.4, 1.6), 100, 100);
        bar->setSize(width, 290);
        bar->setZoomSprite(m_sprite);
        return bar;
    }

    std::shared_ptr<Sprite> m_sprite = std::make_shared<Sprite>();
};

struct PressCase {
    double width;
    double start;
    int plusPresses;
    int minusPresses;
};

class ZoomerPresses : public ZoomerTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ZoomerPresses, PlusAndMinusEndExactlyAtTheConfiguredScales)
{
    const PressCase c = GetParam();
    auto bar = zoomer(c.width);
    EXPECT_NEAR(bar->draggerX(), c.start, 1e-9);
    // For a width of 290 the track is 188 long and the dragger starts 66 along it, so the scale is
    // 0.4 + 1.2 * 66 / 188, about 0.82.
    EXPECT_NEAR(m_sprite->scaleX(), 0.4 + 1.2 * (c.start - 46) / (c.width - 102), 1e-12);

    int presses = 0;
    // The loop ends with a press that moves nothing, so one is taken off the count. The counts fit
    // steps of 10: from 112 to 234 is 122, which takes 13 presses, the last one cut short at the
    // end.
    for (double before = -1; bar->draggerX() != before; ++presses) {
        before = bar->draggerX();
        bar->plus();
    }
    EXPECT_EQ(presses - 1, c.plusPresses);
    EXPECT_EQ(bar->draggerX(), c.width - 56);
    EXPECT_EQ(m_sprite->scaleX(), 1.6);
    EXPECT_EQ(m_sprite->scaleY(), 1.6);

    // Setting the size again puts the dragger back at its start. From the far end, minus would
    // need far more than the 7 or 10 presses expected.
    bar->setSize(c.width, 290);
    presses = 0;
    for (double before = -1; bar->draggerX() != before; ++presses) {
        before = bar->draggerX();
        bar->minus();
    }
    EXPECT_EQ(presses - 1, c.minusPresses);
    EXPECT_EQ(bar->draggerX(), 46);
    EXPECT_EQ(m_sprite->scaleX(), 0.4);
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomerPresses,
                         ::testing::Values(PressCase{290, 112, 13, 7}, PressCase{390, 46 + 298.0 / 3, 19, 10}));

TEST_F(ZoomerTest, DraggingStaysOnTheTrackAndScalesEveryFrame)
{
    auto bar = zoomer(290);
    bar->setVisible(true);
    bar->setAlpha(1);
    harness().advanceFrames(1);
    const Point grip = bar->dragger()->localToGlobal({5, 9});
    harness().press(grip.x, grip.y);
    harness().move(grip.x + 500, grip.y + 40);
    harness().advanceFrames(1);
    EXPECT_EQ(bar->draggerX(), 234);
    EXPECT_EQ(m_sprite->scaleX(), 1.6);
    harness().move(grip.x - 500, grip.y);
    harness().advanceFrames(1);
    EXPECT_EQ(bar->draggerX(), 46);
    EXPECT_EQ(m_sprite->scaleX(), 0.4);
    // The release lies beyond the right end, so the dragger stops at 234. A drag still running
    // would follow the next move to about 112 + 100 = 212.
    harness().releaseOutside(grip.x + 300, grip.y);
    harness().move(grip.x + 100, grip.y);
    harness().advanceFrames(1);
    EXPECT_EQ(bar->draggerX(), 234) << "the release ended the drag";
    EXPECT_EQ(m_sprite->scaleX(), 1.6);
}

TEST_F(ZoomerTest, ReportsItsBarHeightAndStartsHidden)
{
    auto bar = zoomer(390);
    EXPECT_EQ(bar->zoomerHeight(), 46);
    EXPECT_FALSE(bar->visible());
    bar->show();
    harness().advance(400);
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(bar->alpha(), 1);
    bar->hide();
    harness().advance(400);
    EXPECT_FALSE(bar->visible());
}

}  // namespace
}  // namespace qm
