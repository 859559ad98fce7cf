/*
 * Tests a carousel in strip form: how steps wrap, which way it turns to centre a tile, how locked
 * tiles are passed over, and when an item is worn, removed or only marked. Tests fill a carousel
 * with made-up records, drive it by calls, clicks or stage events, and then read the tile
 * positions and the fixture's log. Positions are compared after settle, save where the glide
 * itself is tested. Record n has object id 1000 + n, which is how events name a tile.
 */
#include "PickerFixture.h"

#include "core/events/CarouselEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using Heard = std::vector<std::string>;

class CarouselStripTest : public PickerFixture {
protected:
    Heard repeated(const std::string& entry, int times) { return Heard(static_cast<std::size_t>(times), entry); }

    void sendCarouselItem(int bodyTypeId, int category, int objectId)
    {
        CarouselEvent wearing(CarouselEvent::SET_CAROUSEL_ITEM, bodyTypeId, category, "hair", 0, objectId);
        m_harness.stage().dispatchEvent(wearing);
    }

    // The tile whose strip place is the centre once every move has ended.
    static int centredTile(const Carousel& carousel)
    {
        // The comparison is exact, so a strip that is still gliding gives -1; call settle first.
        for (const auto& tile : carousel.tiles())
            if (tile->x() == STRIP_X) return tile->carouselPosition();
        return -1;
    }
};

// Each target is counted from tile 0 in the centre. Among eight tiles, 5 is reached by three steps
// back (8 - 5), while 4 lies exactly half way and goes forward. Among seven, 4 also goes four
// steps forward, and 5 goes two back.
struct CentringCase {
    int tiles;
    int target;
    const char* moves;
    int places;
};

class CentringTest : public CarouselStripTest, public ::testing::WithParamInterface<CentringCase> {};

// On the body chooser every place moved is one step of the body-type row.
TEST_P(CentringTest, ATileComesToTheCentreTheShorterWayOrItsOwnWayAtHalfTheStrip)
{
    const auto carousel = makeCarousel("bodies", records(GetParam().tiles, "bodies"), 0);
    carousel->moveItemToCenter(GetParam().target);
    EXPECT_EQ(carousel->selectedPos(), GetParam().target);
    EXPECT_EQ(heard, repeated(GetParam().moves, GetParam().places));
    settle();
    EXPECT_EQ(centredTile(*carousel), GetParam().target);
    EXPECT_TRUE(carousel->tiles()[static_cast<std::size_t>(GetParam().target)]->visible());
}

INSTANTIATE_TEST_SUITE_P(EvenAndOddStrips, CentringTest,
                         ::testing::Values(CentringCase{8, 4, "nextItem", 4}, CentringCase{8, 5, "prevItem", 3},
                                           CentringCase{7, 4, "nextItem", 4}, CentringCase{7, 5, "prevItem", 2},
                                           CentringCase{7, 1, "nextItem", 1}));

// From 0 one step back wraps to 4, and two steps forward pass 0 to reach 1. The log names 0 as
// well, so a step wears its tile even when the next one follows without a pause.
TEST_F(CarouselStripTest, StepsWrapInBothDirectionsAndWearTheCentreTile)
{
    const auto carousel = makeCarousel("hair", records(5));
    carousel->prevItem();
    settle();
    EXPECT_EQ(carousel->selectedPos(), 4);
    EXPECT_EQ(centredTile(*carousel), 4);
    carousel->nextItem();
    carousel->nextItem();
    settle();
    EXPECT_EQ(carousel->selectedPos(), 1);
    EXPECT_EQ(centredTile(*carousel), 1);
    EXPECT_EQ(heard, (Heard{"setItem hair 4 wear", "setItem hair 0 wear", "setItem hair 1 wear"}));
    int shown = 0;
    for (const auto& tile : carousel->tiles()) shown += tile->visible() ? 1 : 0;
    EXPECT_EQ(shown, 5);
}

TEST_F(CarouselStripTest, OnlyTheFlagShipGlides)
{
    for (const std::string& environment : {Model::FLAG_SHIP, Model::MOBILE_SITE}) {
        useEnvironment(environment);
        const auto carousel = makeCarousel("hair", records(5));
        settle();
        carousel->nextItem();
        // No time passes between the step and this check, so tile 1 is at the centre only where
        // the move is a jump.
        EXPECT_EQ(carousel->tiles()[1]->x() == STRIP_X, environment != Model::FLAG_SHIP) << environment;
        settle();
        m_harness.stage().removeChild(carousel.get());
    }
}

TEST_F(CarouselStripTest, AStepOntoLockedTilesGoesOnToTheNextUnlockedOnePlaceAtATime)
{
    const auto carousel = makeCarousel("bodies", records(8, "bodies", {4, 5}), 0);
    carousel->moveItemToCenter(3, true);
    heard.clear();
    carousel->nextItem();
    EXPECT_EQ(carousel->selectedPos(), 6);
    // From 3 the step passes the locked 4 and 5 and stops at 6: three places and three nextItem
    // entries, but a single setItem for the tile it ends on.
    EXPECT_EQ(heard, (Heard{"nextItem", "nextItem", "nextItem", "setItem bodies 6 wear"}));
    settle();
    EXPECT_EQ(centredTile(*carousel), 6);
    EXPECT_EQ(Model::instance().bodyTypeId(), 6) << "the body chooser sets the body type";
}

// A search for the next unlocked tile finds no end by itself here, so the test also proves that
// the calls return.
TEST_F(CarouselStripTest, WithEveryTileLockedNothingMovesNothingIsChosenAndNothingHangs)
{
    const auto carousel = makeCarousel("bodies", records(4, "bodies", {0, 1, 2, 3}), 0);
    carousel->nextItem();
    carousel->prevItem();
    carousel->pickRandom();
    carousel->setItem();
    EXPECT_EQ(carousel->selectedPos(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CarouselStripTest, AnEmptyCarouselDoesNothing)
{
    const auto carousel = makeCarousel("pants", {});
    carousel->setItem();
    carousel->nextItem();
    carousel->prevItem();
    carousel->pickRandom();
    carousel->moveItemToCenter(0);
    // With no tiles there is no count to wrap 5 by, so the position has to stay 0.
    carousel->setSelectedPos(5);
    carousel->setCarouselItemImage(0, nullptr);
    sendCarouselItem(0, 3, 1000);
    carousel->loadAssets();
    carousel->engageGridMode();
    carousel->nextPage();
    carousel->engageStripMode();
    EXPECT_EQ(carousel->selectedPos(), 0);
    EXPECT_EQ(m_fake->requestCount(), 0u);
    EXPECT_EQ(heard, (Heard{"stripModeEngaged 3"}));
}

TEST_F(CarouselStripTest, ALockedCentreTileIsNotWornOnArrival)
{
    const auto carousel = makeCarousel("hair", records(5, "hair", {0}));
    carousel->setItem(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(carousel->tiles()[0]->selected());
}

// Positions wrap by the tile count to a result that is not negative: of five tiles, -11 gives 4,
// since -11 + 15 = 4. The plain % operator would give -1.
TEST_F(CarouselStripTest, SelectedPositionsAreTakenRoundTheStrip)
{
    const auto carousel = makeCarousel("hair", records(5));
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{-1, 4}, {5, 0}, {12, 2}, {-11, 4}, {3, 3}}) {
        carousel->setSelectedPos(asked);
        EXPECT_EQ(carousel->selectedPos(), kept) << asked;
    }
}

TEST_F(CarouselStripTest, ShownItemsAreMarkedWithoutAnnouncementAndExplicitCentringNeverSkipsLockedTiles)
{
    const auto carousel = makeCarousel("hair", records(6, "hair", {3}));
    // The event only reports what is shown, so the locked tile 3 is centred and marked and no
    // setItem goes out. The later nextItem is a choice and does announce its tile.
    sendCarouselItem(0, 3, 1003);
    settle();
    EXPECT_EQ(carousel->selectedPos(), 3);
    EXPECT_EQ(centredTile(*carousel), 3);
    EXPECT_TRUE(carousel->tiles()[3]->selected());
    EXPECT_TRUE(carousel->tiles()[3]->removePart()->visible());
    EXPECT_TRUE(heard.empty());

    carousel->nextItem();
    settle();
    EXPECT_EQ(centredTile(*carousel), 4);
    EXPECT_EQ(heard, (Heard{"setItem hair 4 wear"}));
}

TEST_F(CarouselStripTest, AnUnknownObjectMarksTileZeroAndOtherCarouselsIgnoreTheEvent)
{
    const auto carousel = makeCarousel("hair", records(6));
    carousel->moveItemToCenter(2, true);
    // The carousel is for body type 0 and category 3, so a difference in either leaves position 2
    // alone. Id 77 matches none of 1000 to 1005, and tile 0 is marked instead.
    sendCarouselItem(1, 3, 1004);
    sendCarouselItem(0, 4, 1004);
    EXPECT_EQ(carousel->selectedPos(), 2);
    sendCarouselItem(0, 3, 77);
    EXPECT_EQ(carousel->selectedPos(), 0);
    EXPECT_TRUE(carousel->tiles()[0]->selected());
    EXPECT_TRUE(heard.empty());
}

// A build tells the body page about the underwear too; the body chooser keeps the body it shows.
TEST_F(CarouselStripTest, ANoticeAboutABodyPartWithoutTilesHereLeavesTheCarouselAlone)
{
    const auto chooser = makeCarousel("bodies", records(4, "bodies"), 0);
    chooser->moveItemToCenter(2, true);
    // Body type, category and object id 1001 all fit tile 1 of the chooser; only the body part
    // differs. The second event changes just that and is taken.
    CarouselEvent underwear(CarouselEvent::SET_CAROUSEL_ITEM, 0, 0, "underwear", 0, 1001);
    m_harness.stage().dispatchEvent(underwear);
    EXPECT_EQ(chooser->selectedPos(), 2);
    EXPECT_FALSE(chooser->tiles()[0]->selected());
    CarouselEvent body(CarouselEvent::SET_CAROUSEL_ITEM, 0, 0, "bodies", 0, 1001);
    m_harness.stage().dispatchEvent(body);
    EXPECT_EQ(chooser->selectedPos(), 1);
}

// Both carousels are made with togglable false, so the difference comes from what they carry: hair
// in category 3 comes off at a second click, skin in category 1 is worn again, with its colour
// announced first.
TEST_F(CarouselStripTest, ToggleClicksRemoveTheChosenItemWhileSingleChoiceClicksWearItAgain)
{
    const auto hair = makeCarousel("hair", records(5));
    m_harness.click(STRIP_X, STRIP_Y);
    EXPECT_TRUE(hair->tiles()[0]->removePart()->visible());
    m_harness.click(STRIP_X, STRIP_Y);
    EXPECT_FALSE(hair->tiles()[0]->selected());
    EXPECT_EQ(heard, (Heard{"setItem hair 0 wear", "setItem hair 0 remove"}));
    // Both strips stand at the same spot, so the first has to go before the second is clicked.
    m_harness.stage().removeChild(hair.get());

    heard.clear();
    const auto skin = makeCarousel("skin", records(5, "skin"), 1);
    m_harness.click(STRIP_X, STRIP_Y);
    m_harness.click(STRIP_X, STRIP_Y);
    EXPECT_TRUE(skin->tiles()[0]->selected());
    EXPECT_FALSE(skin->tiles()[0]->removePart()->visible());
    EXPECT_EQ(heard, (Heard{"changeColor 0x100000", "setItem skin 0 wear", "changeColor 0x100000",
                            "setItem skin 0 wear"}));
}

TEST_F(CarouselStripTest, AReleaseOverATileChoosesItWhereverThePressBeganButNotWhenLocked)
{
    const auto carousel = makeCarousel("hair", records(5, "hair", {1}));
    m_harness.press(10, 10);
    // Neighbouring tiles are 55 apart, so 110 right of the centre is tile 2.
    m_harness.release(STRIP_X + 110, STRIP_Y);
    settle();
    EXPECT_EQ(centredTile(*carousel), 2);
    // Tile 2 is now in the centre, so 55 to the left is the locked tile 1 and 55 to the right is
    // tile 3.
    m_harness.click(STRIP_X - 55, STRIP_Y);
    m_harness.click(STRIP_X + 55, STRIP_Y);
    EXPECT_EQ(heard, (Heard{"setItem hair 2 wear", "setItem hair 3 wear"})) << "the locked tile 1 is ignored";
}

TEST_F(CarouselStripTest, AChoiceClearsOnlyTheTilesOfItsOwnBodyPart)
{
    auto tiles = records(6);
    // Hats take the even places and hair keeps the odd ones. Choosing 0, 1 and 2 in turn lets the
    // hat at 2 clear the hat at 0, while the hair at 1 stays selected.
    for (int position : {0, 2, 4}) tiles[static_cast<std::size_t>(position)].bodypart = "hats";
    const auto carousel = makeCarousel("accessories", tiles, 6);
    carousel->moveItemToCenter(0, true);
    carousel->setItem();
    carousel->moveItemToCenter(1, true);
    carousel->setItem();
    carousel->moveItemToCenter(2, true);
    carousel->setItem();
    std::vector<bool> selected;
    for (const auto& tile : carousel->tiles()) selected.push_back(tile->selected());
    EXPECT_EQ(selected, (std::vector<bool>{false, true, true, false, false, false}));
}

TEST_F(CarouselStripTest, ARandomPickIsUniformOverTheUnlockedTiles)
{
    const auto carousel = makeCarousel("hair", records(6, "hair", {1, 4}));
    std::vector<double> draws{0.0, 0.26, 0.5, 0.99, 1.0};
    std::size_t next = 0;
    // Tiles 0, 2, 3 and 5 are unlocked, and the draw times four is the index among them: 0.26
    // gives 1.04, so index 1 and tile 2. A draw of 1.0 gives 4, past the last index, and has to be
    // held at tile 5. The source may be called just once per pick, or the draws run out.
    carousel->setRandomSource([&] { return draws[next++]; });
    std::vector<int> picked;
    for (std::size_t pick = 0; pick < draws.size(); ++pick) {
        carousel->pickRandom();
        picked.push_back(carousel->selectedPos());
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 2, 3, 5, 5}));
    // The last two draws both pick 5, and the repeat must not end in a remove.
    EXPECT_EQ(heard.back(), "setItem hair 5 wear");
}

}  // namespace
}  // namespace qm
