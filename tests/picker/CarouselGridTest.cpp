/*
 * Drives a carousel between its strip, where the chosen tile stands in the centre, and its grid,
 * which shows pages of twelve tiles in four columns and three rows. Tests engage a mode, let the
 * movement settle where places matter, and compare tile positions, visible tiles and the messages
 * collected in "heard". The selection is shared by both modes, so a pick made in the grid decides
 * where the strip comes back.
 */
#include "PickerFixture.h"

#include "core/events/CategoryEvent.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Heard = std::vector<std::string>;

class CarouselGridTest : public PickerFixture {
protected:
    // The positions of the tiles on the display and shown.
    static std::vector<int> shownTiles(const Carousel& carousel)
    {
        // A tile counts only if it is both a child of the carousel and visible, since either
        // condition alone can hold for a tile that is not seen.
        std::vector<int> shown;
        for (const auto& tile : carousel.tiles())
            if (carousel.contains(tile.get()) && tile->visible()) shown.push_back(tile->carouselPosition());
        return shown;
    }

    static std::vector<int> range(int from, int to)
    {
        std::vector<int> made;
        for (int position = from; position < to; ++position) made.push_back(position);
        return made;
    }
};

TEST_F(CarouselGridTest, ThirtyTilesFillThreePagesOfTwelveInRowsAndColumns)
{
    const auto carousel = makeCarousel("pants", records(30), 5, true);
    carousel->engageGridMode();
    settle();
    EXPECT_TRUE(carousel->paginator()->visible());
    EXPECT_EQ(carousel->paginator()->pages(), 3);
    const auto& tile13 = *carousel->tiles()[13];
    // Tile 13 is on page 13 / 12 = 1, counted from 0, in cell 1: second column, first row. Tile 11
    // is in the last cell of page 0, column 3 and row 2, each step being 55.
    EXPECT_EQ(tile13.page(), 1);
    EXPECT_DOUBLE_EQ(tile13.x(), GRID_X + 55);
    EXPECT_DOUBLE_EQ(tile13.y(), GRID_Y);
    const auto& tile11 = *carousel->tiles()[11];
    EXPECT_DOUBLE_EQ(tile11.x(), GRID_X + 3 * 55);
    EXPECT_DOUBLE_EQ(tile11.y(), GRID_Y + 2 * 55);
    EXPECT_EQ(shownTiles(*carousel), range(0, 12));
    EXPECT_FALSE(carousel->viewAllBtn()->visible());
    EXPECT_TRUE(carousel->closeBtn()->visible());
    EXPECT_EQ(heard, (Heard{"gridModeEngaged 5"}));
}

TEST_F(CarouselGridTest, PageChangesShowOnePageAtATimeAndWrap)
{
    const auto carousel = makeCarousel("pants", records(30), 5, true);
    carousel->engageGridMode();
    carousel->nextPage();
    EXPECT_EQ(shownTiles(*carousel), range(12, 24));
    carousel->prevPage();
    // The second step back goes from the first page round to the last. The paginator counts from
    // 1, so that is page 3, holding the six tiles left over from 30.
    carousel->prevPage();
    EXPECT_EQ(carousel->paginator()->currentPage(), 3);
    EXPECT_EQ(shownTiles(*carousel), range(24, 30));
    carousel->nextPage();
    EXPECT_EQ(shownTiles(*carousel), range(0, 12));
    m_harness.click(*carousel->paginator()->numbers()[1]);
    EXPECT_EQ(shownTiles(*carousel), range(12, 24));
}

TEST_F(CarouselGridTest, OnePageKeepsThePaginatorHiddenAndStripStepsDoNothingInTheGrid)
{
    // Twelve records fill exactly one page, so the paginator has nothing to turn and nextPage()
    // must wrap onto the same page.
    const auto carousel = makeCarousel("accessories", records(12), 6, false);
    carousel->engageGridMode();
    EXPECT_FALSE(carousel->paginator()->visible());
    EXPECT_FALSE(carousel->closeBtn()->visible());
    carousel->nextItem();
    carousel->prevItem();
    carousel->nextPage();
    EXPECT_EQ(shownTiles(*carousel), range(0, 12));
    EXPECT_TRUE(heard.empty()) << "a carousel that does not toggle announces no grid mode";
}

TEST_F(CarouselGridTest, AGridClickCentresTheTileOnTheRememberedStripAndTheStripComesBackThere)
{
    const auto carousel = makeCarousel("pants", records(30), 5, true);
    carousel->engageGridMode();
    settle();
    carousel->nextPage();
    m_harness.click(*carousel->tiles()[14]);
    EXPECT_EQ(carousel->selectedPos(), 14);
    EXPECT_EQ(heard.back(), "setItem hair 14 wear");
    settle();
    // Tile 14 is cell 2 of the second page. The pick moves the remembered strip only, so the grid
    // does not shift under the pointer.
    EXPECT_DOUBLE_EQ(carousel->tiles()[14]->x(), GRID_X + 2 * 55) << "tiles stay in their cells";

    carousel->engageStripMode();
    settle();
    EXPECT_DOUBLE_EQ(carousel->tiles()[14]->x(), STRIP_X);
    EXPECT_DOUBLE_EQ(carousel->tiles()[15]->x(), STRIP_X + 55);
    EXPECT_DOUBLE_EQ(carousel->tiles()[13]->x(), STRIP_X - 55);
    EXPECT_EQ(heard.back(), "stripModeEngaged 5");
    EXPECT_TRUE(carousel->viewAllBtn()->visible());
    EXPECT_FALSE(carousel->paginator()->visible());
}

TEST_F(CarouselGridTest, TheGridEngagedMidGlideSendsEveryTileBackToItsExactStripPlace)
{
    const auto carousel = makeCarousel("pants", records(9), 5, true);
    carousel->nextItem();
    // Two frames leave the strip's glide unfinished, and ten more do not let the grid settle
    // first, so the strip must return to exact places and not to those the tiles had when
    // interrupted.
    m_harness.advanceFrames(2);
    carousel->engageGridMode();
    m_harness.advanceFrames(10);
    carousel->engageStripMode();
    settle();
    for (const auto& tile : carousel->tiles()) {
        // Tile 1 is in the centre after one step, and the distance wraps round the nine tiles to
        // -4..4. Tile 0 gives 12 % 9 - 4 = -1, and tile 6 gives 18 % 9 - 4 = -4, which is out of
        // sight.
        const int fromCentre = ((tile->carouselPosition() - 1 + 9 + 4) % 9) - 4;
        EXPECT_DOUBLE_EQ(tile->x(), STRIP_X + 55 * fromCentre) << tile->carouselPosition();
        EXPECT_DOUBLE_EQ(tile->y(), STRIP_Y);
        EXPECT_EQ(tile->visible(), std::abs(fromCentre) <= 3) << tile->carouselPosition();
    }
}

TEST_F(CarouselGridTest, ARandomPickInTheGridShowsThePageOfTheTile)
{
    const auto carousel = makeCarousel("pants", records(30), 5, true);
    carousel->engageGridMode();
    // A fixed source makes the pick predictable: 0.9 * 30 = 27, and tile 27 is on the third page.
    carousel->setRandomSource([] { return 0.9; });
    carousel->pickRandom();
    EXPECT_EQ(carousel->selectedPos(), 27);
    EXPECT_EQ(carousel->paginator()->currentPage(), 3);
    EXPECT_EQ(shownTiles(*carousel), range(24, 30));
}

TEST_F(CarouselGridTest, TheButtonsAskTheOwnerToSwitchModes)
{
    const auto carousel = makeCarousel("hair", records(5), 3, true);
    std::vector<std::string> asked;
    ListenerOwner owner;
    // The listener keeps its own copy of the type, because the list that the loop variable refers
    // to is gone by the time the buttons are clicked.
    for (const std::string& type : {CategoryEvent::GRID_MODE, CategoryEvent::STRIP_MODE})
        carousel->addEventListener(type, owner, type, [&asked, type](Event&) { asked.push_back(type); });
    ASSERT_TRUE(carousel->viewAllBtn()->visible());
    m_harness.click(*carousel->viewAllBtn());
    // The click only sends a request, so the test switches the mode itself, as the owner would;
    // the close button is not available before that.
    carousel->engageGridMode();
    m_harness.click(*carousel->closeBtn());
    EXPECT_EQ(asked, (std::vector<std::string>{CategoryEvent::GRID_MODE, CategoryEvent::STRIP_MODE}));
}

}  // namespace
}  // namespace qm
