/*
 * Tweens tint, glow, colorize and contrast on the fixture's node and reads back the colour
 * transform and the filter list that result. Tweens of zero duration apply before the call
 * returns, so those tests run no frames; the timed ones stop after 30 of their 60 frames to look
 * at the halfway values. Several tests tween twice, since the second tween starts from the state
 * the first one left and must find its own filter among others.
 */
#include "TweenFixture.h"

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/tween/ColorAdjustment.h"

namespace qm {
namespace {

using P = TweenProperties;

// Share of red, green and blue in the grey value that colorize multiplies with its colour. They
// sum to 1, so white gives full strength.
constexpr double LR = 0.212671;
constexpr double LG = 0.715160;
constexpr double LB = 0.072169;

// Colour effects of the tween engine, checked on the parameters of the filters and transforms it sets.
class TweenFiltersTest : public TweenFixture {
protected:
    // Each comparison adds 0 or 1, so the result is the number of filters of type F.
    template <class F>
    int countOf() const
    {
        int count = 0;
        for (const auto& f : m_node->filters()) count += dynamic_cast<const F*>(f.get()) != nullptr;
        return count;
    }
    // Gives the first filter of type F in list order, or null when there is none. The pointer is
    // borrowed from the node's list, so fetch it again after a tween or setFilters has changed
    // that list.
    template <class F>
    const F* first() const
    {
        for (const auto& f : m_node->filters())
            if (const auto* typed = dynamic_cast<const F*>(f.get())) return typed;
        return nullptr;
    }
};

TEST_F(TweenFiltersTest, FullTintAtOnceIsAFlatFillThatKeepsAlpha)
{
    tweener().to(*m_node, 0, {.tint = P::Tint{0xFF8000, 1}});
    EXPECT_EQ(m_node->colorTransform(), ColorTransform::tint(0xFF8000));
}

TEST_F(TweenFiltersTest, TintMovesHalfwayAndBackToNeutral)
{
    tweener().to(*m_node, 1, {.tint = P::Tint{0xFF0000, 1}});
    runFrames(30);
    const ColorTransform half = m_node->colorTransform();
    EXPECT_NEAR(half.redMultiplier, 0.5, 1e-9);
    // Half of the way to a full red fill: the multiplier falls from 1 to 0.5 while the offset
    // rises from 0 to 255 * 0.5 = 127.5.
    EXPECT_NEAR(half.redOffset, 127.5, 1e-9);
    EXPECT_NEAR(half.greenOffset, 0, 1e-9);
    EXPECT_EQ(half.alphaMultiplier, 1);

    // An amount of 0 must end on the exact identity, whatever the tint colour is.
    tweener().to(*m_node, 0, {.tint = P::Tint{0xFF0000, 0}});
    EXPECT_TRUE(m_node->colorTransform().isIdentity());
}

TEST_F(TweenFiltersTest, GlowAtOnceSetsTheFilterParameters)
{
    tweener().to(*m_node, 0, {.glow = P::Glow{0xFFCC00, 1, 3, 3, 50, 2}});
    const GlowFilter* glow = first<GlowFilter>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color(), 0xFFCC00u);
    EXPECT_EQ(glow->alpha(), 1);
    EXPECT_EQ(glow->blurX(), 3);
    EXPECT_EQ(glow->blurY(), 3);
    EXPECT_EQ(glow->strength(), 50);
    EXPECT_EQ(glow->quality(), 2);
}

TEST_F(TweenFiltersTest, NewGlowReplacesTheOldOneAndKeepsOtherFilters)
{
    m_node->setFilters({std::make_shared<ColorMatrixFilter>(ColorAdjustment::identityMatrix())});
    tweener().to(*m_node, 0, {.glow = P::Glow{0xFFCC00, 1, 3, 3, 50, 1}});
    tweener().to(*m_node, 0, {.glow = P::Glow{0xFFCC00, 0, 3, 3, 50, 1}});
    // A glow faded to alpha 0 stays in the list, unlike a neutral colour matrix, which is taken
    // out.
    EXPECT_EQ(countOf<GlowFilter>(), 1);
    EXPECT_EQ(countOf<ColorMatrixFilter>(), 1);
    EXPECT_EQ(first<GlowFilter>()->alpha(), 0);
}

TEST_F(TweenFiltersTest, GlowGrowsFromNothingInItsColour)
{
    // With no glow to start from, alpha and both blurs grow from 0, while the strength has its
    // goal value from the start.
    tweener().to(*m_node, 1, {.glow = P::Glow{0x000000, 1, 32, 16, 2, 1}});
    runFrames(30);
    const GlowFilter* glow = first<GlowFilter>();
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(glow->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(glow->blurX(), 16, 1e-9);
    EXPECT_NEAR(glow->blurY(), 8, 1e-9);
    EXPECT_EQ(glow->strength(), 2);
}

TEST_F(TweenFiltersTest, GlowColourMovesChannelByChannel)
{
    tweener().to(*m_node, 0, {.glow = P::Glow{0x000000, 1, 2, 2, 1, 1}});
    tweener().to(*m_node, 1, {.glow = P::Glow{0xFF8040, 1, 2, 2, 1, 1}});
    runFrames(30);
    // Each channel is halved and rounded by itself: 0xFF / 2 = 127.5 becomes 0x80, 0x80 becomes
    // 0x40 and 0x40 becomes 0x20.
    EXPECT_EQ(first<GlowFilter>()->color(), 0x804020u);
}

TEST_F(TweenFiltersTest, ColorizeWithContrastIsOneMatrixColorizeFirst)
{
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0xFF0000, 1}, .contrast = 1.3});
    ASSERT_EQ(countOf<ColorMatrixFilter>(), 1);
    const auto& m = first<ColorMatrixFilter>()->matrix();
    const double expectedRed[5] = {1.3 * LR, 1.3 * LG, 1.3 * LB, 0, 128 * (1 - 1.3)};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m[i], expectedRed[i], 1e-9) << "red column " << i;
    // This row shows the order. Colorize to red empties green, and contrast then adds 128 * (1 -
    // 1.3) = -38.4; with contrast first, colorize would wipe out that offset too.
    const double expectedGreen[5] = {0, 0, 0, 0, 128 * (1 - 1.3)};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m[5 + i], expectedGreen[i], 1e-9) << "green column " << i;
    const double expectedAlpha[5] = {0, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(m[15 + i], expectedAlpha[i], 1e-9) << "alpha column " << i;
}

TEST_F(TweenFiltersTest, PartialColorizeKeepsPartOfTheOriginal)
{
    // A quarter of the colorize matrix is mixed with three quarters of the identity. Rows hold
    // five values, so m[10] to m[12] are what red, green and blue give to blue; the last is 0.75 +
    // 0.25 * 0.072169.
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0x0000FF, 0.25}});
    const auto& m = first<ColorMatrixFilter>()->matrix();
    EXPECT_NEAR(m[0], 0.75, 1e-12);
    EXPECT_NEAR(m[6], 0.75, 1e-12);
    EXPECT_NEAR(m[10], 0.25 * LR, 1e-12);
    EXPECT_NEAR(m[11], 0.25 * LG, 1e-12);
    EXPECT_NEAR(m[12], 0.75 + 0.25 * LB, 1e-12);
}

TEST_F(TweenFiltersTest, ColourMatrixIsReplacedSitsBeforeTheGlowAndLeavesOtherMatricesAlone)
{
    auto alphaFirming = std::make_shared<ColorMatrixFilter>(ColorAdjustment::identityMatrix());
    m_node->setFilters({alphaFirming});
    tweener().to(*m_node, 0, {.glow = P::Glow{0xFFCC00, 1, 3, 3, 50, 1}});
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0xC08040, 1}, .contrast = 1.3});
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0x406080, 1}});

    const auto& filters = m_node->filters();
    ASSERT_EQ(filters.size(), 3u);
    // Compared by pointer: the matrix set from outside must be the same object, although it has
    // the same type as the engine's own.
    EXPECT_EQ(filters[0], alphaFirming);
    const auto* own = dynamic_cast<const ColorMatrixFilter*>(filters[1].get());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(dynamic_cast<const GlowFilter*>(filters[2].get()), nullptr);
    // The last tween gave no contrast, so the 1.3 of the one before it must still be in the
    // matrix.
    const ColorAdjustment expected{0x406080, 1, 1.3};
    EXPECT_EQ(own->matrix(), expected.matrix());
}

TEST_F(TweenFiltersTest, NeutralColourMatrixRemovesTheFilter)
{
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0xC08040, 1}, .contrast = 1.3});
    // Both parts have to be neutral, amount 0 and contrast 1, for the matrix to drop out of the
    // list.
    tweener().to(*m_node, 0, {.colorize = P::Colorize{0xC08040, 0}, .contrast = 1});
    EXPECT_TRUE(m_node->filters().empty());
}

TEST_F(TweenFiltersTest, ContrastTweenStartsFromTheContrastGivenBefore)
{
    tweener().to(*m_node, 0, {.contrast = 2});
    tweener().to(*m_node, 1, {.contrast = 1});
    runFrames(30);
    // With contrast alone, the first matrix value is the contrast itself, here halfway from 2 to
    // 1.
    EXPECT_NEAR(first<ColorMatrixFilter>()->matrix()[0], 1.5, 1e-9);
    runFrames(30);
    EXPECT_TRUE(m_node->filters().empty());
}

TEST_F(TweenFiltersTest, FiltersReplacedFromOutsideReadAsNeutral)
{
    tweener().to(*m_node, 0, {.contrast = 2});
    m_node->setFilters({});
    tweener().to(*m_node, 1, {.contrast = 3});
    runFrames(30);
    // Halfway from the neutral 1 to 3 is 2. Had the engine remembered the contrast of the removed
    // filter, it would be 2.5.
    EXPECT_NEAR(first<ColorMatrixFilter>()->matrix()[0], 2, 1e-9);
    EXPECT_EQ(countOf<ColorMatrixFilter>(), 1);
}

}  // namespace
}  // namespace qm
