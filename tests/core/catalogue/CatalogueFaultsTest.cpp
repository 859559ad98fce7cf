/*
 * Feeds the catalogue small documents that break its rules or come close to it, and checks both
 * what is reported and what is left. The static helpers build sound parts from one letter,
 * loadAndParse loads the result and returns the reported lines, and hatIds and tileIdsAndPositions
 * read back the kept items. Dropped layers and objects close the gap they leave, while an unusable
 * body type keeps its index and stays empty.
 */
#include "core/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

// Character data that breaks the data's rules: what is broken is left out with one line on standard error
// for each fault, and the rest of the catalogue is whole and consistent.
class CatalogueFaults : public CatalogueFixture {
protected:
    // The letter has to be a single digit: it completes a picture id of ten characters, such as
    // BodyLayer0, and an object id, 901 for "0" and 941 for "4".
    static std::string body(const std::string& letter)
    {
        return R"(<bodyPart name="bodies"><object name="body )" + letter + R"(" id="9)" + letter +
               R"(1" thumb="BodyThumb)" + letter + R"("><asset file="BodyLayer)" + letter +
               R"(" z="1"/></object></bodyPart>)";
    }
    // Object ids end in 2 here and in 1 for the body, so "0" gives 902 and the two do not collide.
    static std::string underwear(const std::string& letter)
    {
        return R"(<bodyPart name="underwear"><object id="9)" + letter + R"(2" thumb="UnderThum)" + letter +
               R"("><asset file="UnderLaye)" + letter + R"(" z="1"/></object></bodyPart>)";
    }
    // The type's own id is 80 followed by the digit, 804 for "4". It differs from the ids of its
    // objects, so a test can tell which of them a tile carries.
    static std::string bodyType(const std::string& letter, const std::string& parts)
    {
        return R"(<bodyType name="type )" + letter + R"(" id="80)" + letter + R"(" pos=")" + letter + R"(">)" +
               parts + "</bodyType>";
    }
    static std::string document(const std::string& bodyTypes) { return "<quillmoor>" + bodyTypes + "</quillmoor>"; }

    // Loads and parses the data; gives the lines written to standard error on the way.
    std::vector<std::string> loadAndParse(const std::string& characterData)
    {
        // Capturing starts before load, so a report from either step is caught.
        testing::internal::CaptureStderr();
        load(characterData.c_str());
        parseAll();
        const std::string text = testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        std::size_t start = 0;
        // For "a\nb\n" this gives a and b and leaves start at 4, the size of the text. A last line
        // without its newline would leave start short of the end, which the check after the loop
        // catches.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every report ends its line";
        return lines;
    }

    // Takes the object id from the first layer, so it needs groups that are not empty, as those of
    // kept items are.
    std::vector<int> hatIds(int bodyTypeIndex) const
    {
        std::vector<int> ids;
        for (const AssetGroup& group : catalogue().getAssetArray(bodyTypeIndex, "clothes"))
            ids.push_back(group.front()->objectId);
        return ids;
    }

    // Packs two numbers into one: 101 is tile id 1 at carousel position 1, and 303 is id 3 at
    // position 3. They can be told apart while positions stay below 100.
    std::vector<std::pair<int, int>> tileIdsAndPositions(int bodyTypeIndex) const
    {
        std::vector<std::pair<int, int>> tiles;
        for (const ThumbRecordPtr& tile : catalogue().getThumbArray(bodyTypeIndex, "clothes"))
            tiles.emplace_back(tile->objectId, tile->id * 100 + tile->carouselPosition);
        return tiles;
    }
};

bool mentions(const std::string& line, const std::string& text)
{
    return line.find(text) != std::string::npos;
}

TEST_F(CatalogueFaults, LayersWithUnsoundPictureIdsAreSkipped)
{
    // In turn: too short, a path, ten characters of which one is neither letter nor digit, eleven
    // characters, and empty.
    const std::vector<std::string> badIds = {"short", "../../x.png", "Evp65lRcf!", "Evp65lRcfoo", ""};
    std::string layers = R"(<asset file="GoodLayer0" z="1"/>)";
    for (const std::string& id : badIds) layers += R"(<asset file=")" + id + R"(" z="2"/>)";
    layers += R"(<asset file="GoodLayer1" z="3"/>)";
    const std::vector<std::string> lines = loadAndParse(document(bodyType(
        "0", body("0") + underwear("0") + R"(<bodyPart name="hats"><object name="hat" id="1" thumb="HatThumb00">)" +
                 layers + "</object></bodyPart>")));

    ASSERT_EQ(lines.size(), badIds.size());
    for (std::size_t i = 0; i < badIds.size(); ++i)
        EXPECT_TRUE(mentions(lines[i], "\"" + badIds[i] + "\"")) << lines[i];
    const AssetGroup& hat = catalogue().getAssetArray(0, "clothes").at(0);
    ASSERT_EQ(hat.size(), 2u);
    EXPECT_EQ(hat[0]->url, "https://pictures.example/FS/GoodLayer0_FS.png");
    EXPECT_EQ(hat[1]->url, "https://pictures.example/FS/GoodLayer1_FS.png");
    // The name counts the kept layers: GoodLayer1 is seventh in the data but second among those
    // kept, so it is HAT1 and not HAT6.
    EXPECT_EQ(hat[1]->name, "HAT1");
}

TEST_F(CatalogueFaults, ObjectsWithoutUsableLayersAreSkippedAndTheRestStayInStep)
{
    // Object 1 has no layers at all, while object 4 loses its only one; both are dropped, and
    // objects 2 and 5 move up to index 0 and 1.
    const std::string hats = R"(<bodyPart name="hats">
        <object name="no layers" id="1" thumb="HatThumb01"/>
        <object name="good one" id="2" thumb="HatThumb02"><asset file="HatLayer02" z="1"/></object>
        <object name="bad layer" id="4" thumb="HatThumb04"><asset file="bad" z="1"/></object>
        <object name="good two" id="5" thumb="HatThumb05"><asset file="HatLayer05" z="1"/></object>
      </bodyPart>)";
    const std::vector<std::string> lines = loadAndParse(document(bodyType("0", body("0") + underwear("0") + hats)));

    ASSERT_EQ(lines.size(), 3u);  // object 4 gives two: its layer, then the object left without layers
    EXPECT_TRUE(mentions(lines[0], "object 1")) << lines[0];
    EXPECT_TRUE(mentions(lines[1], "object 4")) << lines[1];
    EXPECT_TRUE(mentions(lines[2], "object 4")) << lines[2];
    EXPECT_EQ(hatIds(0), (std::vector<int>{2, 5}));
    // Tile ids and positions count the kept objects, so a tile's id is its item's index in the slot.
    EXPECT_EQ(tileIdsAndPositions(0), (std::vector<std::pair<int, int>>{{2, 0}, {5, 101}}));
}

// A bad or absent thumbnail costs only the tile's picture, not the item. The tile stays with an
// empty url, so the ids and positions of the tiles after it do not shift.
TEST_F(CatalogueFaults, AnObjectWithABadThumbnailIdKeepsItsPlaceWithoutAThumbnail)
{
    const std::string hats = R"(<bodyPart name="hats">
        <object name="good one" id="2" thumb="HatThumb02"><asset file="HatLayer02" z="1"/></object>
        <object name="bad thumb" id="3" thumb="../thumb03"><asset file="HatLayer03" z="1"/></object>
        <object name="no thumb" id="4"><asset file="HatLayer04" z="1"/></object>
        <object name="good two" id="5" thumb="HatThumb05"><asset file="HatLayer05" z="1"/></object>
      </bodyPart>)";
    const std::vector<std::string> lines = loadAndParse(document(bodyType("0", body("0") + underwear("0") + hats)));

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(mentions(lines[0], "object 3") && mentions(lines[0], "\"../thumb03\"")) << lines[0];
    EXPECT_TRUE(mentions(lines[1], "object 4")) << lines[1];
    EXPECT_EQ(hatIds(0), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(tileIdsAndPositions(0), (std::vector<std::pair<int, int>>{{2, 0}, {3, 101}, {4, 202}, {5, 303}}));
    const auto& tiles = catalogue().getThumbArray(0, "clothes");
    ASSERT_EQ(tiles.size(), 4u);
    for (const std::size_t blank : {1u, 2u}) {
        EXPECT_EQ(tiles[blank]->fileBase, "") << blank;
        EXPECT_EQ(tiles[blank]->url, "") << blank;
        EXPECT_EQ(tiles[blank]->name, blank == 1 ? "BAD THUMB" : "NO THUMB");
    }
    EXPECT_EQ(tiles[3]->url, "https://pictures.example/thumbs/HatThumb05.png");
}

TEST_F(CatalogueFaults, UnderwearNeedsNoThumbnail)
{
    const std::string bareUnderwear =
        R"(<bodyPart name="underwear"><object id="912"><asset file="UnderLaye1" z="1"/></object></bodyPart>)";
    const std::vector<std::string> lines = loadAndParse(
        document(bodyType("0", body("0") + underwear("0")) + bodyType("1", body("1") + bareUnderwear)));

    // lines.front() is evaluated only when the check fails, and then there is a line to show.
    EXPECT_TRUE(lines.empty()) << lines.front();
    const AssetRecordPtr underwear1 = catalogue().getUnderwear(1);
    ASSERT_NE(underwear1, nullptr);
    EXPECT_EQ(underwear1->objectId, 912);
    EXPECT_EQ(underwear1->url, "https://pictures.example/FS/UnderLaye1_FS.png");
    // Both bodies are still offered, so the absent thumbnail did not make body type 1 unusable.
    EXPECT_EQ(catalogue().getThumbArray(0, "bodies").size(), 2u);
}

TEST_F(CatalogueFaults, ALaterObjectWithAUsedIdIsSkipped)
{
    const std::string hatsA = R"(<bodyPart name="hats"><object name="first" id="7" thumb="HatThumb07"><asset file="HatLayer07" z="1"/></object>
        <object name="again" id="7" thumb="HatThumb08"><asset file="HatLayer08" z="1"/></object></bodyPart>)";
    // 901 is already the id of the object that body("0") puts into the other body type. Ids
    // therefore have to be unique over the whole catalogue and not just within a slot, and the
    // first in document order keeps the id.
    const std::string hatsB = R"(<bodyPart name="hats"><object name="body id" id="901" thumb="HatThumb09"><asset file="HatLayer09" z="1"/></object>
        <object name="fine" id="10" thumb="HatThumb10"><asset file="HatLayer10" z="1"/></object></bodyPart>)";
    const std::vector<std::string> lines = loadAndParse(
        document(bodyType("0", body("0") + underwear("0") + hatsA) + bodyType("1", body("1") + underwear("1") + hatsB)));

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(mentions(lines[0], "object 7")) << lines[0];
    EXPECT_TRUE(mentions(lines[1], "object 901")) << lines[1];
    EXPECT_EQ(hatIds(0), std::vector<int>{7});
    EXPECT_EQ(hatIds(1), std::vector<int>{10});
}

TEST_F(CatalogueFaults, BodyTypesWithoutBodyOrUnderwearOfferNothingAndTheLaterOnesKeepTheirIndex)
{
    const std::string brokenBody = R"(<bodyPart name="bodies"><object id="950" thumb="BodyThumbX"><asset file="no" z="1"/></object></bodyPart>)";
    const std::string hats = R"(<bodyPart name="hats"><object name="cap" id="960" thumb="HatThumb60"><asset file="HatLayer60" z="1"/></object></bodyPart>)";
    // Type 1 lacks a body, type 2 lacks underwear, and type 3 loses its body because the layer's
    // picture id is too short. That makes 1 + 1 + 3 reports.
    const std::vector<std::string> lines = loadAndParse(document(
        bodyType("0", body("0") + underwear("0")) + bodyType("1", underwear("1") + hats) + bodyType("2", body("2")) +
        bodyType("3", brokenBody + underwear("3")) + bodyType("4", body("4") + underwear("4"))));

    ASSERT_EQ(lines.size(), 5u);  // type 3: its body's layer, its body, the type itself
    EXPECT_TRUE(mentions(lines[0], "\"type 1\"") && mentions(lines[0], "\"bodies\"")) << lines[0];
    EXPECT_TRUE(mentions(lines[1], "\"type 2\"") && mentions(lines[1], "\"underwear\"")) << lines[1];
    EXPECT_TRUE(mentions(lines[4], "\"type 3\"") && mentions(lines[4], "\"bodies\"")) << lines[4];
    // All five body types count towards the steps, the unusable ones included.
    EXPECT_EQ(catalogue().parseStepsTotal(), 2 * 5 * 3);
    EXPECT_EQ(catalogue().bodyTypesOrdered(),
              (std::vector<std::string>{"type 0", "type 1", "type 2", "type 3", "type 4"}));
    // The blank names hold the places of types 1 to 3, so that "body 4" stays at index 4.
    EXPECT_EQ(catalogue().bodyTypeNames(), (std::vector<std::string>{"body 0", "", "", "", "body 4"}));

    // Body type 4 is still body type 4: its body, its underwear and its tile keep the index.
    const std::vector<AssetGroup> bodies = catalogue().getBodyAssets();
    ASSERT_EQ(bodies.size(), 5u);
    for (const int unusable : {1, 2, 3}) {
        EXPECT_TRUE(bodies[static_cast<std::size_t>(unusable)].empty()) << unusable;
        EXPECT_EQ(catalogue().getUnderwear(unusable), nullptr) << unusable;
        EXPECT_TRUE(catalogue().getAssetArray(unusable, "clothes").empty()) << unusable;
        // The body chooser stays whole on every body type's page.
        EXPECT_EQ(catalogue().getThumbArray(unusable, "bodies").size(), 2u) << unusable;
    }
    const AssetRecordPtr underwear4 = catalogue().getUnderwear(4);
    ASSERT_NE(underwear4, nullptr);
    EXPECT_EQ(underwear4->objectId, 942);
    EXPECT_EQ(underwear4->id, 4);
    // The body page has one group for each body type, the unusable ones too. front() is called on
    // groups 0 and 4 only, as the others are empty.
    const std::vector<AssetGroup>& bodyPage = catalogue().getAssetArray(4, "bodies");
    ASSERT_EQ(bodyPage.size(), 5u);
    EXPECT_EQ(bodyPage[0].front()->objectId, 901);
    EXPECT_TRUE(bodyPage[1].empty() && bodyPage[2].empty() && bodyPage[3].empty());
    EXPECT_EQ(bodyPage[4].front()->objectId, 941);
    const auto& bodyTiles = catalogue().getThumbArray(4, "bodies");
    ASSERT_EQ(bodyTiles.size(), 2u);  // a body type that cannot be worn is not offered
    // A body tile carries the id of the body type, 804, and not that of the body object, 941. Its
    // own id is the body type's index, 4, although it is the second tile.
    EXPECT_EQ(bodyTiles[1]->objectId, 804);
    EXPECT_EQ(bodyTiles[1]->id, 4);
}

TEST_F(CatalogueFaults, ItemsOfABodyTypeAfterAnUnusableOneAreFiledUnderTheirOwnIndex)
{
    // Body type 1 is unusable but still takes up index 1, so the item for type 2 is filed under 2
    // and not moved up.
    loadAndParse(document(bodyType("0", body("0") + underwear("0")) + bodyType("1", underwear("1")) +
                          bodyType("2", body("2") + underwear("2"))));
    const auto underwear0 = fakeItem();
    const auto underwear2 = fakeItem();

    EXPECT_TRUE(catalogue().addCharacterItem(0, underwear0, {"underwear", "underwear", 902}));
    EXPECT_TRUE(catalogue().addCharacterItem(2, underwear2, {"underwear", "underwear", 922}));

    EXPECT_TRUE(catalogue().getCharacterItems(1).empty());
    EXPECT_EQ(catalogue().getCharacterItems(2).at("underwear").at("underwear"),
              CharacterItemRegistry::ItemList{underwear2});
    // The document has three body types, so index 4 is refused with false. The capture keeps what
    // is written to standard error out of the test output, and it has to be ended because
    // GoogleTest allows only one at a time.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(catalogue().addCharacterItem(4, fakeItem(), {"underwear", "underwear", 942}));
    testing::internal::GetCapturedStderr();
}

TEST_F(CatalogueFaults, NoCharacterDataMakesAnEmptyCatalogue)
{
    load();
    catalogue().setCharacterAssetXML(nullptr);
    testing::internal::CaptureStderr();
    catalogue().configCategoryData();
    testing::internal::GetCapturedStderr();
    // Absent data still counts as one finished parse; after it, the getters answer with null and
    // an empty list.
    EXPECT_EQ(m_document->parsedCount, 1);
    EXPECT_EQ(catalogue().getUnderwear(0), nullptr);
    EXPECT_TRUE(catalogue().bodyTypeNames().empty());
}

}  // namespace
}  // namespace qm
