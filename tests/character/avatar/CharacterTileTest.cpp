/*
 * Lays out avatars in a looping strip and follows their x while they move, wrap round the ends or
 * change centre. A tile gets its slot from config, then layOut gives it the full width, a zero
 * move and a checkX. Moves with a duration play out as the harness advances, so tests compare x
 * both right after a call and after time has passed.
 */
#include "character/Character.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qm {
namespace {

// Avatars as tiles of a strip 4 x 100 wide around x 500, as the body-type row lays them out.
class StripTiles : public ::testing::Test {
protected:
    static constexpr double SPACING = 100;
    static constexpr double CENTRE = 500;
    static constexpr int TILES = 4;

    std::shared_ptr<Character> tile(int position)
    {
        auto avatar = std::make_shared<Character>();
        m_harness.stage().addChild(avatar);
        avatar->setBaseX(CENTRE);
        avatar->setBaseY(400);
        // The last argument is 50, 100, 150 and 200 for tiles 0 to 3; layOut afterwards gives
        // every tile the full 400.
        avatar->config(position, SPACING, (position + 1) * SPACING / 2);
        m_tiles.push_back(avatar);
        return avatar;
    }

    void layOut()
    {
        for (int i = 0; i < TILES; ++i) tile(i);
        for (const auto& avatar : m_tiles) {
            avatar->setCarouselWidth(TILES * SPACING);
            avatar->moveBy(0, 0);
            avatar->checkX();
        }
    }

    // x frame by frame until the move has ended, unwrapped by the strip's length where the tile came back in
    // at the other end.
    std::vector<double> unwrappedTrack(Character& avatar, int frames)
    {
        // The starting x comes first, so the track holds one entry more than the frames run.
        std::vector<double> track{avatar.x()};
        double shift = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const double before = avatar.x();
            m_harness.advanceFrames(1);
            // A step of more than half the strip (200) is taken for a wrap. A tile going from 710
            // to 310 adds 400 to the shift and is recorded as 710 again. This holds only while
            // real steps stay below 200 a frame.
            if (avatar.x() - before > TILES * SPACING / 2) shift -= TILES * SPACING;
            if (before - avatar.x() > TILES * SPACING / 2) shift += TILES * SPACING;
            track.push_back(avatar.x() + shift);
        }
        return track;
    }

    // A track with fewer than two entries has no step and gives 0.
    static double largestStep(const std::vector<double>& track)
    {
        double largest = 0;
        for (std::size_t i = 1; i < track.size(); ++i) largest = std::max(largest, std::abs(track[i] - track[i - 1]));
        return largest;
    }

    StageHarness m_harness;
    std::vector<std::shared_ptr<Character>> m_tiles;
};

TEST_F(StripTiles, TheRowStartsWithTheFirstTileInTheCentreAndTheLastOnItsLeft)
{
    layOut();
    // Tile 3 would stand at 500 + 3 * 100 = 800, past the right end, so it appears one strip
    // length lower, at 400.
    const std::vector<double> expected = {500, 600, 700, 400};
    for (int i = 0; i < TILES; ++i) EXPECT_DOUBLE_EQ(m_tiles[i]->x(), expected[i]) << i;
    m_harness.advance(2000);
    for (int i = 0; i < TILES; ++i) EXPECT_DOUBLE_EQ(m_tiles[i]->x(), expected[i]) << "still, tile " << i;
    EXPECT_DOUBLE_EQ(m_tiles[0]->y(), 400);
}

TEST_F(StripTiles, ATileRunningPastTheRightEndComesInFromTheLeftWithoutAJump)
{
    layOut();
    Character& last = *m_tiles[2];
    last.moveBy(1, 0.8);
    const auto track = unwrappedTrack(last, 70);
    EXPECT_DOUBLE_EQ(last.x(), 400) << "one slot right of the right end is the left end's slot";
    EXPECT_DOUBLE_EQ(last.targetX(), 400);
    // The tile travelled from 700 to 800; less the strip's 400 that is the 400 its x shows.
    EXPECT_DOUBLE_EQ(track.back(), 800);
    EXPECT_TRUE(std::is_sorted(track.begin(), track.end()));
    EXPECT_LT(largestStep(track), 30) << "the move goes on smoothly across the wrap";
}

TEST_F(StripTiles, ATileRunningPastTheLeftEndComesInFromTheRight)
{
    layOut();
    Character& first = *m_tiles[3];
    first.moveBy(-2, 0.8);
    const auto track = unwrappedTrack(first, 70);
    EXPECT_DOUBLE_EQ(first.x(), 600);
    EXPECT_DOUBLE_EQ(first.targetX(), 600);
    // Two slots left of 400 is 200, and adding the strip's length gives the 600 seen in x.
    EXPECT_DOUBLE_EQ(track.back(), 200);
    // Sorted when read backwards means that the tile never turned back to the right.
    EXPECT_TRUE(std::is_sorted(track.rbegin(), track.rend()));
    EXPECT_LT(largestStep(track), 60);
}

TEST_F(StripTiles, AnInstantMoveStopsTheRunningOne)
{
    layOut();
    Character& avatar = *m_tiles[0];
    avatar.moveBy(1, 0.8);
    m_harness.advance(200);
    // The step counts from the running move's goal and not from where the tile is now: 500 + 100
    // is the goal, and one more slot makes 700.
    avatar.moveBy(1, 0);
    EXPECT_DOUBLE_EQ(avatar.x(), 700);
    m_harness.advance(2000);
    EXPECT_DOUBLE_EQ(avatar.x(), 700) << "the earlier move does not carry the tile on";
}

TEST_F(StripTiles, ConfigBringsTheTileToItsSlotInOneTick)
{
    auto avatar = std::make_shared<Character>();
    m_harness.stage().addChild(avatar);
    avatar->setBaseX(CENTRE);
    avatar->setOffset(30);
    avatar->config(1, SPACING, 1000);
    // The offset is in the target at once (500 + 100 + 30) but not yet in x, which catches up on
    // the next tick.
    EXPECT_DOUBLE_EQ(avatar->x(), 600);
    EXPECT_DOUBLE_EQ(avatar->targetX(), 630);
    m_harness.advance(1000.0 / 33 + 1);
    EXPECT_DOUBLE_EQ(avatar->x(), 630);
}

TEST_F(StripTiles, LaterChangesOfTheCentreCountFromTheNextWidth)
{
    layOut();
    Character& avatar = *m_tiles[1];
    // The new centre lies idle through the zero move, so x stays 600. Setting the width takes it
    // up: 100 + 1 * 100 = 200.
    avatar.setBaseX(100);
    avatar.moveBy(0, 0);
    EXPECT_DOUBLE_EQ(avatar.x(), 600);
    avatar.setCarouselWidth(TILES * SPACING);
    EXPECT_DOUBLE_EQ(avatar.x(), 200);
}

TEST_F(StripTiles, ATileWhollyOffTheStageIsHidden)
{
    auto avatar = tile(0);
    avatar->setBaseX(2000);
    // The width is set again after each change of centre to make that change count, and checkX
    // then brings visible up to date.
    avatar->setCarouselWidth(TILES * SPACING);
    avatar->checkX();
    EXPECT_FALSE(avatar->visible());
    avatar->setBaseX(CENTRE);
    avatar->setCarouselWidth(TILES * SPACING);
    avatar->checkX();
    EXPECT_TRUE(avatar->visible());
}

}  // namespace
}  // namespace qm
