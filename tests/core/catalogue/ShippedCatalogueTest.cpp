/*
 * Runs the real XML content under QM_DATA_DIR through the catalogue and compares the results with
 * exact ids, addresses, labels and positions. loadShipped hands the catalogue its settings and
 * both data documents; a test then parses, either through parseAll or by calling
 * configCategoryData and stepping the clock, and only after that reads results. The lookup helpers
 * find a layer group or a tile by object id and record a test failure when there is none. The
 * expected numbers belong to the content, so an edit to the XML files can require a matching edit
 * here.
 */
#include "core/catalogue/CatalogueFixture.h"

#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <utility>
#include <vector>

namespace qm {
namespace {

// The catalogue made from the content the program ships, read as start-up reads it.
class ShippedCatalogue : public CatalogueFixture {
protected:
    // The macro is wrapped in a std::string first because two character literals cannot be joined
    // with +.
    static std::string dataFile(const char* name) { return std::string(QM_DATA_DIR) + "/xml/" + name; }

    void SetUp() override
    {
        // The base set-up runs before the check, so the fixture is complete even for a skipped
        // test, whose TearDown still runs. A skip inside SetUp keeps the test body from running at
        // all.
        CatalogueFixture::SetUp();
        if (!std::filesystem::exists(dataFile("character_data.xml")))
            GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR << " (build the target 'content')";
    }

    // A parse failure is recorded but does not stop the test: the document is returned all the
    // same, so callers can dereference the pointer without a null check.
    static std::shared_ptr<const pugi::xml_document> readFile(const char* name)
    {
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result result = document->load_file(dataFile(name).c_str());
        EXPECT_TRUE(result) << name << ": " << result.description();
        return document;
    }

    // As the model hands it over: the environment, the configuration and its picture base URL.
    void loadShipped(const std::string& environment)
    {
        // The configuration has to be read first, since the base URL below is taken from it for
        // the chosen environment.
        const ConfigReader config(readFile("app_config.xml"), environment);
        catalogue().setDocument(m_document);
        catalogue().setEnvironment(environment);
        catalogue().setBaseUrl(config.text("imageBasePath/<env>"));
        catalogue().setAppConfig(config);
        // A constant in place of random numbers makes choices that depend on chance come out the
        // same on each run.
        catalogue().setRandomSource([] { return 0.5; });
        // The site data document is owned by a temporary pointer and is destroyed at the end of
        // this statement, so its nodes must not be used after the call. The character data goes
        // over as a shared pointer and can be kept for the stepwise parse.
        catalogue().setSiteDataXML(*readFile("site_data.xml"));
        catalogue().setCharacterAssetXML(readFile("character_data.xml"));
    }

    // Matches on the first layer of a group, so it relies on groups never being empty. The result
    // is a reference, good only as long as the catalogue keeps that group: call this after parsing
    // and do not hold the result across a reset.
    const AssetGroup& groupOf(int bodyTypeIndex, const std::string& category, int objectId) const
    {
        for (const AssetGroup& group : catalogue().getAssetArray(bodyTypeIndex, category))
            if (group.front()->objectId == objectId) return group;
        ADD_FAILURE() << "no object " << objectId << " in " << category;
        // Static, so that the returned reference outlives the call. The group is empty, so a
        // caller should check its size or use at() before touching a layer.
        static const AssetGroup none;
        return none;
    }

    // For callers that know the object id but not its category: goes through the categories in
    // page order and returns a copy of the first match, or a default record after noting the
    // failure.
    ThumbRecord tileAnywhere(int bodyTypeIndex, int objectId) const
    {
        for (const std::string& category : catalogue().categoriesOrdered())
            for (const ThumbRecordPtr& tile : catalogue().getThumbArray(bodyTypeIndex, category))
                if (tile->objectId == objectId) return *tile;
        ADD_FAILURE() << "no tile " << objectId << " on body type " << bodyTypeIndex;
        return {};
    }

    // Returns a copy, so a miss yields a default record that the caller's comparison can still
    // read without a crash.
    ThumbRecord tileOf(int bodyTypeIndex, const std::string& category, int objectId) const
    {
        for (const ThumbRecordPtr& tile : catalogue().getThumbArray(bodyTypeIndex, category))
            if (tile->objectId == objectId) return *tile;
        ADD_FAILURE() << "no tile " << objectId << " in " << category;
        return {};
    }
};

// Pins down the pacing of the parse. The steps are 4 x 8 x 2 = 64, and the first runs inside
// configCategoryData, so 62 frames bring the count to 63 and one more frame completes it.
TEST_F(ShippedCatalogue, ParsesInSixtyFourStepsOnSixtyFourFramesUpToHalf)
{
    // Capturing starts before loading, so a complaint from the set-up calls is caught as well as
    // one from the parse. It stays on until GetCapturedStderr is called below.
    testing::internal::CaptureStderr();
    loadShipped("flagShip");
    catalogue().configCategoryData();
    EXPECT_EQ(catalogue().parseStepsTotal(), 64);  // 4 body types x 8 categories x 2
    Clock::instance().advanceFrames(62);
    EXPECT_EQ(m_document->parsedCount, 0);
    Clock::instance().advanceFrames(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the shipped data is sound";

    EXPECT_EQ(m_document->parsedCount, 1);
    EXPECT_EQ(m_document->parsedAtFrame, 63u);  // the first step runs at once, each other on its own frame
    std::vector<double> expected(64);
    std::iota(expected.begin(), expected.end(), 1.0);
    // Step k reports k x 0.5 / 64, which is k / 128: 0.0078125 after the first step and 0.5 after
    // the last. Multiples of 1/128 are exact in a double, so the vectors can be compared with
    // plain equality.
    for (double& value : expected) value *= 0.5 / 64;
    EXPECT_EQ(m_document->progress, expected);
    EXPECT_EQ(m_document->progress.front(), 0.0078125);
    EXPECT_EQ(m_document->progress.back(), 0.5);
}

TEST_F(ShippedCatalogue, CategoriesAndBodyTypes)
{
    loadShipped("flagShip");
    parseAll();
    const std::vector<std::string> pages = {"bodies", "skin",  "expression",  "hair",
                                            "shirts", "pants", "accessories", "saveShare"};
    EXPECT_EQ(catalogue().categoriesOrdered(), pages);
    // There are eight pages but seven ids. The id of accessories, 6, is its place in the page list
    // counted from 0.
    EXPECT_EQ(catalogue().categoryIds().size(), 7u);
    EXPECT_EQ(catalogue().categoryIds().at("accessories"), 6);
    EXPECT_EQ(catalogue().bodyTypesOrdered(), (std::vector<std::string>{"PIP", "TALLOW", "BRAMBLE", "WISP"}));
    EXPECT_EQ(catalogue().bodyTypeNames(), (std::vector<std::string>{"pip", "tallow", "bramble", "wisp"}));
    EXPECT_EQ(catalogue().getBodyAssets().size(), 4u);
    // The argument counts from 0 in the order of bodyTypesOrdered, so 3 selects the fourth entry.
    catalogue().setBodyTypeById(3);
    EXPECT_EQ(catalogue().bodyType(), "WISP");
}

// Expected records are filled field by field and compared whole, so a field not assigned here
// stands at its default in the expected value.
TEST_F(ShippedCatalogue, ChosenItemsFieldByField)
{
    loadShipped("flagShip");
    parseAll();

    const AssetGroup& topBun = groupOf(0, "hair", 1086);
    ASSERT_EQ(topBun.size(), 2u);
    AssetRecord bun0;
    bun0.objectId = 1086;
    bun0.assetId = 10860;
    bun0.fileBase = "Q0HR06L000";
    bun0.url = "images/FS/Q0HR06L000_FS.png";
    bun0.bodypart = "hair";
    bun0.zIndex = 56.5;
    bun0.isHolding = false;
    bun0.useHolding = false;
    bun0.isMask = false;
    bun0.isTintable = true;
    bun0.isLocked = true;
    bun0.tintGroup = 0;
    bun0.color = 0x9B6BD0;
    bun0.name = "TOP BUN0";
    EXPECT_EQ(*topBun[0], bun0);
    // Starts from the first layer so that the lines below show just what differs. The layer name
    // is the object name plus the layer's position, TOP BUN and 1, and the layer that cannot be
    // tinted has colour 0.
    AssetRecord bun1 = bun0;
    bun1.assetId = 10861;
    bun1.fileBase = "Q0HR06L100";
    bun1.url = "images/FS/Q0HR06L100_FS.png";
    bun1.zIndex = 57.5;
    bun1.isTintable = false;
    bun1.color = 0;
    bun1.name = "TOP BUN1";
    EXPECT_EQ(*topBun[1], bun1);

    ThumbRecord bunTile;
    bunTile.objectId = 1086;
    bunTile.id = 6;
    bunTile.url = "images/thumbs/Q0HR06TH00.png";
    bunTile.fileBase = "Q0HR06TH00";
    bunTile.category = "hair";
    bunTile.bodypart = "hair";
    // Equals id here because no other body part's tiles come before these in the category; the
    // accessories below show the two numbers apart.
    bunTile.carouselPosition = 6;
    bunTile.color = 0x9B6BD0;
    bunTile.isLocked = true;
    bunTile.name = "TOP BUN";
    bunTile.label = "SAVE AN AVATAR TO UNLOCK";
    EXPECT_EQ(tileOf(0, "hair", 1086), bunTile);

    // A mask layer; a locked item with and without a hint.
    EXPECT_EQ(groupOf(0, "shirts", 1106).at(2)->isMask, true);
    EXPECT_EQ(tileOf(0, "shirts", 1106).label, "POST TO FACEBOOK TO UNLOCK");
    EXPECT_EQ(tileOf(0, "pants", 1132).isLocked, true);
    // A locked item without a configured hint has no label at all, which differs from the empty
    // label of the unnamed item 1180 below.
    EXPECT_EQ(tileOf(0, "pants", 1132).label, std::nullopt);

    // An unnamed object's layers are named by position; a held item asks for the holding hands.
    EXPECT_EQ(groupOf(0, "accessories", 1180).at(1)->name, "1");
    EXPECT_EQ(tileOf(0, "accessories", 1180).label, "");
    EXPECT_EQ(groupOf(0, "accessories", 1280).at(0)->useHolding, true);
    // Positions run across the accessory parts; WISP has no facial hair, so its balloon comes three earlier.
    EXPECT_EQ(tileOf(0, "accessories", 1280).carouselPosition, 28);
    EXPECT_EQ(tileOf(0, "accessories", 1280).id, 0);
    // The same balloon on body type 3 has id 1280 + 3 x 1000 = 4280, and its position is 28 - 3 =
    // 25.
    EXPECT_EQ(tileOf(3, "accessories", 4280).carouselPosition, 25);
}

TEST_F(ShippedCatalogue, BodiesAndUnderwear)
{
    loadShipped("flagShip");
    parseAll();
    // The bodies are asked for through body type 2, yet entry 0 is still the first body, with
    // object id 1000.
    const AssetGroup& pip = catalogue().getAssetArray(2, "bodies").at(0);
    ASSERT_EQ(pip.size(), 5u);
    std::vector<std::string> names;
    std::vector<bool> holding;
    for (const AssetRecordPtr& layer : pip) {
        names.push_back(layer->name.value_or("(none)"));
        // An unset flag counts as false here, so this check does not tell unset from false. isMask
        // below, in contrast, must be unset.
        holding.push_back(layer->isHolding.value_or(false));
        EXPECT_EQ(layer->category, "bodies");
        EXPECT_EQ(layer->objectId, 1000);
        EXPECT_FALSE(layer->isMask.has_value());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LEGS", "TORSO", "HOLDINGHANDS", "HEAD", "HANDS"}));
    EXPECT_EQ(holding, (std::vector<bool>{false, false, true, false, false}));

    // Entry 3 is the tile of the fourth body type. Although it is locked, its label is its name
    // and not an unlock hint, unlike the tiles of items.
    const ThumbRecord wispTile = *catalogue().getThumbArray(0, "bodies").at(3);
    EXPECT_EQ(wispTile.objectId, 903);
    EXPECT_EQ(wispTile.isLocked, true);
    EXPECT_EQ(wispTile.label, "WISP");

    // Underwear has a getter of its own, and its record is sparse: name, tint, mask and lock
    // fields are left unassigned.
    AssetRecord underwear;
    underwear.objectId = 1020;
    underwear.assetId = 10200;
    underwear.fileBase = "Q0UW00L000";
    underwear.url = "images/FS/Q0UW00L000_FS.png";
    underwear.bodypart = "underwear";
    underwear.zIndex = 14.5;
    underwear.id = 0;
    EXPECT_EQ(*catalogue().getUnderwear(0), underwear);
}

// Pairs an environment with the address expected for the first layer of hair item 1086. The
// thumbnail address is no part of the case because it is the same in each environment.
struct EnvironmentCase {
    std::string environment;
    std::string layerUrl;
};

TEST_F(ShippedCatalogue, PictureAddressesForEachEnvironment)
{
    const std::vector<EnvironmentCase> cases = {
        {"flagShip", "images/FS/Q0HR06L000_FS.png"},
        {"mobileSite", "images/FS/Q0HR06L000_FS.png"},
        {"mobileApp", "images/MA/Q0HR06L000_MA.png"},
    };
    for (const EnvironmentCase& item : cases) {
        // The reset has to come before loading, so that no turn starts from what the previous
        // environment left behind.
        AssetManager::reset();
        loadShipped(item.environment);
        parseAll();
        const AssetRecordPtr layer = groupOf(0, "hair", 1086).at(0);
        EXPECT_EQ(layer->url, item.layerUrl) << item.environment;
        EXPECT_EQ(tileOf(0, "hair", 1086).url, "images/thumbs/Q0HR06TH00.png") << item.environment;
        // The device name is built from the file base alone, ASSET_ plus Q0HR06L000, and so
        // carries no _FS or _MA ending.
        EXPECT_EQ(PictureAddresses::devicePictureName(layer->fileBase), "ASSET_Q0HR06L000");
        EXPECT_EQ(PictureAddresses::devicePictureName(tileOf(0, "hair", 1086).fileBase), "ASSET_Q0HR06TH00");
    }
}

// The configuration names only body type 0's ids; the same item of every other body type shares its hint.
TEST_F(ShippedCatalogue, AnUnlockableItemIsTheSameItemOnEveryBodyTypeAndGivesItsHintThere)
{
    loadShipped("flagShip");
    catalogue().configCategoryData();
    // One frame fewer than there are steps is enough, because configCategoryData has already run
    // the first step.
    Clock::instance().advanceFrames(catalogue().parseStepsTotal() - 1);
    const std::vector<std::pair<int, std::string>> unlockables = {
        {1086, "SAVE AN AVATAR TO UNLOCK"}, {1241, "EMAIL A FRIEND TO UNLOCK"}, {1106, "POST TO FACEBOOK TO UNLOCK"}};
    for (const auto& [objid, hint] : unlockables) {
        const std::vector<int> ids = catalogue().sameItemIds(objid);
        // Ids of the same item lie 1000 apart per body type: 1086, 2086, 3086, 4086. This must be
        // a fatal check, since the loop below indexes the list by body type and needs four
        // entries.
        ASSERT_EQ(ids, (std::vector<int>{objid, objid + 1000, objid + 2000, objid + 3000})) << objid;
        for (int bodyType = 0; bodyType < 4; ++bodyType) {
            const ThumbRecord tile = tileAnywhere(bodyType, ids[static_cast<std::size_t>(bodyType)]);
            EXPECT_TRUE(tile.isLocked) << tile.objectId;
            EXPECT_EQ(tile.label, hint) << tile.objectId;
        }
    }
    // With 3020 absent the list closes up, so 4020 sits at index 2. An index into this list
    // therefore equals the body type only when the item exists on all four.
    EXPECT_EQ(catalogue().sameItemIds(1020), (std::vector<int>{1020, 2020, 4020})) << "briefs: not on body type 2";
    // An id the catalogue does not know comes back as a list of just itself, not as an empty list.
    EXPECT_EQ(catalogue().sameItemIds(99999), (std::vector<int>{99999}));
}

}  // namespace
}  // namespace qm
