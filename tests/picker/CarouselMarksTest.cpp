/*
 * Checks which tiles of a carousel are marked as worn as stage events, clicks and avatar builds
 * come in. Events are dispatched on the stage that the carousels share, and each carousel has to
 * take up only those meant for its body type and page. CharacterBuilder is used for the undo case,
 * where the marks must follow the avatar just built.
 */
#include "PickerFixture.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CarouselEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"
#include "support/ShippedWardrobe.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class CarouselMarksTest : public PickerFixture {
protected:
    // The marks in tile order. Comparing the whole list also catches a mark on a tile that should
    // have none.
    static std::vector<bool> marks(const Carousel& carousel)
    {
        std::vector<bool> selected;
        for (const auto& tile : carousel.tiles()) selected.push_back(tile->selected());
        return selected;
    }

    // Tells the carousels what the avatar wears. The objectId is not the tile's id: in these
    // records it is 1000 plus the position, so 1002 marks the third tile.
    void show(int bodyTypeId, int page, const std::string& bodypart, int objectId)
    {
        CarouselEvent wearing(CarouselEvent::SET_CAROUSEL_ITEM, bodyTypeId, page, bodypart, 0, objectId);
        m_harness.stage().dispatchEvent(wearing);
    }
};

TEST_F(CarouselMarksTest, ANewBuildClearsTheItemMarksOfItsBodyTypeButNotTheChosenBodyOrBackground)
{
    const auto hair = makeCarousel("hair", records(4), 3);
    const auto otherBodyType = makeCarousel("hair", records(4), 3);
    otherBodyType->setBodyTypeId(1);
    const auto bodies = makeCarousel("bodies", records(4, "bodies"), 0);
    const auto backgrounds = makeCarousel("", records(4, ""), -1);
    // Marks one tile in each carousel: positions 2, 1, 3 and 1. The clearing event names body type
    // 0, so only the first of these marks may go.
    show(0, 3, "hair", 1002);
    show(1, 3, "hair", 1001);
    show(0, 0, "bodies", 1003);
    show(0, -1, "", 1001);

    CarouselEvent rebuilt(CarouselEvent::CLEAR_CAROUSEL_ITEMS, 0);
    m_harness.stage().dispatchEvent(rebuilt);
    settle();

    EXPECT_EQ(marks(*hair), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(hair->tiles()[2]->removePart()->visible());
    EXPECT_DOUBLE_EQ(hair->tiles()[2]->overPart()->alpha(), 0);
    EXPECT_EQ(marks(*otherBodyType), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(marks(*bodies), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(marks(*backgrounds), (std::vector<bool>{false, true, false, false}));
}

// Undo builds an earlier avatar: the hair it no longer wears is no longer marked, so one click wears it again.
TEST_F(CarouselMarksTest, AfterAnUndoOnlyTheItemsStillWornAreMarked)
{
    ASSERT_TRUE(ShippedWardrobe::load(Model::FLAG_SHIP));
    useEnvironment(Model::FLAG_SHIP);
    auto builder = std::make_shared<CharacterBuilder>();
    m_harness.stage().addChild(builder);
    std::vector<ThumbRecord> shipped;
    for (const auto& tile : AssetManager::instance().getThumbArray(0, "hair")) shipped.push_back(*tile);
    const auto hair = makeCarousel("hair", shipped, AssetManager::instance().categoryIds().at("hair"));

    // The earlier avatar has just a body, the later one adds hair 1. As before is built again
    // further down, addCharacterItem must leave its argument unchanged.
    const auto before = builder->addCharacterItem(*CharacterXml::newCharacter(0), 0, "bodies", "bodies", 0, true);
    const auto after = builder->addCharacterItem(*before, 0, "hair", "hair", 1, true);
    builder->buildFromXML(*after);
    ASSERT_TRUE(hair->tiles()[1]->selected());

    builder->buildFromXML(*before);
    EXPECT_FALSE(hair->tiles()[1]->selected());

    // Drops what the builds above caused to be noted, so that the comparison sees the click alone.
    // A mark left over from the undone avatar would make this click take the hair off instead.
    heard.clear();
    m_harness.click(*hair->tiles()[1]);
    EXPECT_EQ(heard, (std::vector<std::string>{"setItem hair 1 wear"}));

    EXPECT_TRUE(hair->tiles()[1]->selected()) << "worn by the click";
    builder->buildFromXML(*after, true);
    EXPECT_TRUE(hair->tiles()[1]->selected()) << "a silent build leaves the marks alone";
}

// What names the worn items of a page with two body parts: the tile marked last while it stays marked, then the
// other one marked, then none.
TEST_F(CarouselMarksTest, TheWornTileIsTheOneMarkedLastWhileItStaysMarked)
{
    const std::vector<ThumbRecord> twoParts = {record(0, "hats"), record(1, "hats"), record(2, "glasses"),
                                               record(3, "glasses")};
    const auto accessories = makeCarousel("accessories", twoParts, 6);
    int told = 0;
    accessories->setMarksChanged([&] { ++told; });
    // Ids in these records equal the positions and start at 0, so -1 can stand for no worn tile.
    const auto worn = [&] { return accessories->wornTile() ? accessories->wornTile()->id() : -1; };
    EXPECT_EQ(worn(), -1);
    m_harness.click(*accessories->tiles()[1]);
    m_harness.click(*accessories->tiles()[3]);
    EXPECT_EQ(worn(), 3);
    m_harness.click(*accessories->tiles()[3]);
    EXPECT_EQ(worn(), 1) << "taken off: the other one worn names the page";
    show(0, 6, "glasses", 1002);
    EXPECT_EQ(worn(), 2) << "marked for what the avatar wears";
    // Four changes so far: two tiles put on, one taken off by a second click, and one marked
    // through the event.
    EXPECT_EQ(told, 4);

    // Tiles 1 and 2 are both marked at this point, yet clearing them is told once: the count
    // follows changes, not tiles.
    accessories->resetToDefault();
    EXPECT_EQ(worn(), -1);
    EXPECT_EQ(accessories->selectedPos(), 0);
    EXPECT_EQ(marks(*accessories), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(told, 5);
}

}  // namespace
}  // namespace qm
