/*
 * Checks how the catalogue files character items and what it remembers about the current choice.
 * An item goes in under a body type index plus category, body part and object id, and can then be
 * found by slot, by id or in one flat list. Fakes are enough, since only pointer identity is
 * compared. Filing needs no load(); choosing a body type does, as its name comes from the
 * character data.
 */
#include "core/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using ItemRegistry = CatalogueFixture;

TEST_F(ItemRegistry, FilesItemsBySlotByIdAndInOrder)
{
    const auto underwear0 = fakeItem();
    const auto underwear1 = fakeItem();
    const auto body0 = fakeItem();
    const auto body1 = fakeItem();
    const auto cap = fakeItem();
    EXPECT_TRUE(catalogue().addCharacterItem(0, underwear0, {"underwear", "underwear", 110}));
    EXPECT_TRUE(catalogue().addCharacterItem(1, underwear1, {"underwear", "underwear", 210}));
    EXPECT_TRUE(catalogue().addCharacterItem(0, body0, {"bodies", "bodies", 100}));
    EXPECT_TRUE(catalogue().addCharacterItem(0, cap, {"clothes", "hats", 120}));
    // Reuses id 100 for another body type: the lookup by id is overwritten, while each body type's
    // own list keeps its item.
    EXPECT_TRUE(catalogue().addCharacterItem(1, body1, {"bodies", "bodies", 100}));

    const auto& items0 = catalogue().getCharacterItems(0);
    EXPECT_EQ(items0.at("underwear").at("underwear"), CharacterItemRegistry::ItemList{underwear0});
    EXPECT_EQ(items0.at("bodies").at("bodies"), CharacterItemRegistry::ItemList{body0});
    EXPECT_EQ(items0.at("clothes").at("hats"), CharacterItemRegistry::ItemList{cap});
    EXPECT_EQ(catalogue().getCharacterItems(1).at("bodies").at("bodies"), CharacterItemRegistry::ItemList{body1});
    EXPECT_TRUE(catalogue().getCharacterItems(2).empty());

    // The same body object is registered on every body page; the last registration answers.
    EXPECT_EQ(catalogue().getObjectById(100), body1);
    EXPECT_EQ(catalogue().getObjectById(120), cap);
    EXPECT_EQ(catalogue().getObjectById(999), nullptr);
    // The flat list keeps the order of registration across body types, not grouped by index.
    EXPECT_EQ(catalogue().characterItems(),
              (CharacterItemRegistry::ItemList{underwear0, underwear1, body0, cap, body1}));
}

TEST_F(ItemRegistry, RefusesABodyTypeIndexThatWouldBeMisfiled)
{
    EXPECT_TRUE(catalogue().addCharacterItem(0, fakeItem(), {"clothes", "hats", 1}));
    // Only index 0 is filled so far, so 1 is the next that may be filed: 2 would leave a gap, and
    // -1 and 5 lie outside as well.
    const std::vector<int> refused = {2, -1, 5};
    for (const int index : refused) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(catalogue().addCharacterItem(index, fakeItem(), {"clothes", "hats", 2})) << index;
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(catalogue().addCharacterItem(1, nullptr, {"clothes", "hats", 3}));
    // A capture has to be ended before another can begin, so the text is fetched even though it
    // isn't checked.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(catalogue().characterItems().size(), 1u);
    EXPECT_EQ(catalogue().getObjectById(2), nullptr);
    EXPECT_TRUE(catalogue().getCharacterItems(1).empty());
    // Index 1 is still the next one: the refusals, the null item included, left no entry behind.
    EXPECT_TRUE(catalogue().addCharacterItem(1, fakeItem(), {"clothes", "hats", 4}));
}

TEST_F(ItemRegistry, BodyTypeIsChosenByItsPosition)
{
    load();
    // This is position 1, not the id 901. load() is enough, as the choice doesn't wait for the
    // parse.
    catalogue().setBodyTypeById(1);
    EXPECT_EQ(catalogue().bodyType(), "Beta");
    catalogue().setBodyTypeById(0);
    EXPECT_EQ(catalogue().bodyType(), "Alpha");
    // A position without a body type clears the name rather than keeping Alpha.
    catalogue().setBodyTypeById(7);
    EXPECT_EQ(catalogue().bodyType(), "");
}

TEST_F(ItemRegistry, StartOverForgetsOnlyTheChoiceAndWhatHasLoaded)
{
    load();
    parseAll();
    const auto cap = fakeItem();
    const auto capTile = fakeTile();
    catalogue().addCharacterItem(0, cap, {"clothes", "hats", 120});
    catalogue().setBodyTypeById(0);
    catalogue().assetLoaded(cap, "hats");
    catalogue().thumbLoaded(capTile, "hats");
    // Wearing an item again reports it again; the lists keep it once.
    catalogue().assetLoaded(cap, "hats");
    catalogue().thumbLoaded(capTile, "hats");
    EXPECT_EQ(catalogue().loadedItems("hats"), CharacterItemRegistry::ItemList{cap});
    EXPECT_EQ(catalogue().loadedThumbs("hats"), std::vector<std::shared_ptr<CarouselItem>>{capTile});
    EXPECT_TRUE(catalogue().loadedItems("pants").empty());

    catalogue().startOver();
    EXPECT_EQ(catalogue().bodyType(), "");
    EXPECT_TRUE(catalogue().loadedItems("hats").empty());
    EXPECT_TRUE(catalogue().loadedThumbs("hats").empty());
    // Registered items and the parsed groups (objects 120, 121 and 130) survive, so nothing has to
    // be parsed or filed again.
    EXPECT_EQ(catalogue().getObjectById(120), cap);
    EXPECT_EQ(catalogue().getAssetArray(0, "clothes").size(), 3u);
}

}  // namespace
}  // namespace qm
