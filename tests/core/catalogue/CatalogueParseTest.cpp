/*
 * Checks how the catalogue turns the site and character data into categories, layer groups and
 * tiles, one step per frame. Categories are there right after load(), while layers and tiles
 * appear only as the parse reaches them. Tests that look at the timing start the parse with
 * configCategoryData() and advance the Clock themselves; those that need only the result use
 * parseAll(). The rest cover a repeated start, empty data, a released log and a reset in
 * mid-parse.
 */
#include "core/catalogue/CatalogueFixture.h"

#include "platform/time/Clock.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using CatalogueParse = CatalogueFixture;

TEST_F(CatalogueParse, SiteDataGivesTheCategoryTypesInPageOrder)
{
    load();
    const std::vector<std::string> expectedOrder = {"bodies", "clothes", "saveShare"};
    EXPECT_EQ(catalogue().categoriesOrdered(), expectedOrder);
    EXPECT_EQ(catalogue().getCategoryData(), expectedOrder);
    const std::map<std::string, std::vector<std::string>> expectedParts = {
        {"bodies", {"bodies"}}, {"clothes", {"hats", "gloves", "pants"}}, {"saveShare", {}}};
    EXPECT_EQ(catalogue().categories(), expectedParts);
    // saveShare is missing here although the site data gives it id 2: only picker categories get
    // an entry.
    const std::map<std::string, int> expectedIds = {{"bodies", 0}, {"clothes", 1}};
    EXPECT_EQ(catalogue().categoryIds(), expectedIds);
}

// Two body types times three categories times two steps, layers then tiles, makes 12. The parse
// fills only the first half of the progress range: after frame 3, four steps are done and progress
// is 0.5 * 4 / 12, about 0.167.
TEST_F(CatalogueParse, OneStepPerFrameWithProgressUpToExactlyHalf)
{
    load();
    catalogue().configCategoryData();
    ASSERT_EQ(catalogue().parseStepsTotal(), 12);
    // The first asset step runs at once: its layers are there, its tiles come on the next frame.
    EXPECT_EQ(m_document->progress, std::vector<double>{0.5 / 12});
    EXPECT_EQ(catalogue().getAssetArray(0, "bodies").size(), 2u);
    EXPECT_TRUE(catalogue().getThumbArray(0, "bodies").empty());

    for (int frame = 1; frame <= 10; ++frame) {
        Clock::instance().advanceFrames(1);
        ASSERT_EQ(m_document->progress.size(), static_cast<std::size_t>(frame + 1));
        EXPECT_DOUBLE_EQ(m_document->progress.back(), 0.5 * (frame + 1) / 12);
    }
    // Ten frames plus the immediate first step make 11 of 12, so completion must still be open.
    EXPECT_EQ(m_document->parsedCount, 0);
    Clock::instance().advanceFrames(1);
    EXPECT_EQ(m_document->parsedCount, 1);
    EXPECT_EQ(m_document->parsedAtFrame, 11u);
    EXPECT_EQ(m_document->progress.back(), 0.5);

    Clock::instance().advanceFrames(5);
    EXPECT_EQ(m_document->progress.size(), 12u);
    EXPECT_EQ(m_document->parsedCount, 1);
}

TEST_F(CatalogueParse, BodyTypesAreBegunInOrderAsTheParseReachesThem)
{
    load();
    catalogue().configCategoryData();
    EXPECT_EQ(catalogue().bodyTypesOrdered(), std::vector<std::string>{"Alpha"});
    Clock::instance().advanceFrames(5);  // steps 2 to 6: the last is body type 0's "saveShare" tiles
    EXPECT_EQ(catalogue().bodyTypesOrdered().size(), 1u);
    // Step 7 is Beta's first, and its name is added only now.
    Clock::instance().advanceFrames(1);
    EXPECT_EQ(catalogue().bodyTypesOrdered(), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(CatalogueParse, NonPickerCategorySpendsTwoStepsAndYieldsNothing)
{
    load();
    parseAll();
    for (int b = 0; b < 2; ++b) {
        EXPECT_TRUE(catalogue().getAssetArray(b, "saveShare").empty());
        EXPECT_TRUE(catalogue().getThumbArray(b, "saveShare").empty());
    }
}

TEST_F(CatalogueParse, EveryBodyPageListsTheBodiesOfAllBodyTypesWithItsOwnRecords)
{
    load();
    double fraction = 0;
    // load() installs a constant source, under which both copies of object 200 would get the same
    // z. A rising one, set after load(), gives them different fractions and so shows that the
    // pages don't share records.
    catalogue().setRandomSource([&fraction] { return fraction += 0.01; });
    parseAll();
    const auto& bodies0 = catalogue().getAssetArray(0, "bodies");
    const auto& bodies1 = catalogue().getAssetArray(1, "bodies");
    ASSERT_EQ(bodies0.size(), 2u);
    ASSERT_EQ(bodies1.size(), 2u);
    EXPECT_EQ(bodies0[0].front()->objectId, 100);
    EXPECT_EQ(bodies0[1].front()->objectId, 200);
    EXPECT_EQ(bodies1[1].front()->objectId, 200);
    EXPECT_NE(bodies0[1].front(), bodies1[1].front());
    EXPECT_NE(bodies0[1].front()->zIndex, bodies1[1].front()->zIndex);
    // The names come from the body objects, not from the bodyType elements, which say Alpha and
    // Beta.
    EXPECT_EQ(catalogue().bodyTypeNames(), (std::vector<std::string>{"alpha body", "beta body"}));
}

TEST_F(CatalogueParse, BodyAssetsHaveOneEntryPerBodyType)
{
    load();
    parseAll();
    const std::vector<AssetGroup> bodies = catalogue().getBodyAssets();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], catalogue().getAssetArray(0, "bodies").front());
    EXPECT_EQ(bodies[1], catalogue().getAssetArray(1, "bodies").front());
}

TEST_F(CatalogueParse, ItemGroupsFollowTheBodyPartsOfTheCategoryAndSkipMissingOnes)
{
    load();
    parseAll();
    const auto objectIds = [this](int b) {
        std::vector<int> ids;
        for (const AssetGroup& group : catalogue().getAssetArray(b, "clothes")) ids.push_back(group.front()->objectId);
        return ids;
    };
    // Body type 0: hats (only its first "hats" part), no gloves, then pants. Body type 1 has no hats.
    EXPECT_EQ(objectIds(0), (std::vector<int>{120, 121, 130}));
    EXPECT_EQ(objectIds(1), (std::vector<int>{230, 231}));
    // A body type index past the last one and an unknown category both give an empty list.
    EXPECT_TRUE(catalogue().getAssetArray(2, "clothes").empty());
    EXPECT_TRUE(catalogue().getAssetArray(0, "shoes").empty());
}

TEST_F(CatalogueParse, RunsOnlyOnce)
{
    load();
    parseAll();
    testing::internal::CaptureStderr();
    catalogue().configCategoryData();
    // Twenty frames outlast a whole parse, so a restarted one would show up as a second completion
    // or as repeated body types.
    Clock::instance().advanceFrames(20);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_document->parsedCount, 1);
    EXPECT_EQ(catalogue().bodyTypesOrdered().size(), 2u);
    EXPECT_EQ(catalogue().getAssetArray(0, "bodies").size(), 2u);
}

TEST_F(CatalogueParse, EmptyCatalogueEndsAtOnce)
{
    load("<quillmoor/>");
    testing::internal::CaptureStderr();
    // With no body types there is no step to wait for: completion arrives within this call,
    // without a frame advance.
    catalogue().configCategoryData();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_document->parsedCount, 1);
    EXPECT_TRUE(catalogue().getBodyAssets().empty());
}

TEST_F(CatalogueParse, GoesOnWithoutADocument)
{
    load();
    catalogue().configCategoryData();
    // Releases the fixture's log in mid-parse; from here on only the manager's own state can be
    // checked.
    m_document.reset();
    Clock::instance().advanceFrames(11);
    EXPECT_EQ(catalogue().parseStepsDone(), 12);
    EXPECT_EQ(catalogue().getThumbArray(1, "clothes").size(), 2u);
}

TEST_F(CatalogueParse, ResetDropsTheCatalogueAndItsPendingSteps)
{
    load();
    catalogue().configCategoryData();
    // The immediate first step has made its one report; the 11 steps still due must not run after
    // the reset. catalogue() is called afresh each time, so no reference is held across it.
    AssetManager::reset();
    Clock::instance().advanceFrames(20);
    EXPECT_EQ(m_document->progress.size(), 1u);
    EXPECT_EQ(m_document->parsedCount, 0);
    EXPECT_TRUE(catalogue().categoriesOrdered().empty());
    EXPECT_EQ(catalogue().parseStepsTotal(), 0);
}

}  // namespace
}  // namespace qm
