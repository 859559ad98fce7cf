/*
 * Tests the category pages inside a fully built picker, once for each of the three environments.
 * The tests move between pages with setCategory, let the slides end with settleSlides, and then
 * compare page and title positions, the log of events and the avatar's undo queue. The log is
 * emptied after the preparation, so that it holds only what the tested action caused.
 */
#include "PickerScenario.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/model/Model.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// These numbers serve both as the page's index in its stack and as the category id that the model
// reports.
constexpr int SKIN = 1;
constexpr int HAIR = 3;
constexpr int ACCESSORIES = 6;

class CategoryPageTest : public PickerScenario, public ::testing::WithParamInterface<std::string> {
protected:
    CategoryPageTest() : PickerScenario(GetParam()) {}

    // The cast is unchecked, so index must name a Category. The last page of a stack is of another
    // type, which is why the loop over the pages stops at pageCount() - 1.
    Category& page(int bodyType, int index) const
    {
        return static_cast<Category&>(*m_picker->categories()[static_cast<std::size_t>(bodyType)]
                                                             [static_cast<std::size_t>(index)]);
    }
};

INSTANTIATE_TEST_SUITE_P(Environments, CategoryPageTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(CategoryPageTest, EveryPageMakesItsWardrobeItemsAndTilesForItsBodyType)
{
    build();
    for (int bodyType = 0; bodyType < bodyTypeCount(); ++bodyType)
        for (int index = 0; index < pageCount() - 1; ++index) {
            const Category& each = page(bodyType, index);
            const auto& tiles = AssetManager::instance().getThumbArray(bodyType, each.categoryType());
            EXPECT_EQ(each.carousel()->tiles().size(), tiles.size()) << bodyType << " " << index;
            EXPECT_EQ(each.carousel()->bodyTypeId(), bodyType);
            for (const auto& item : each.items()) EXPECT_EQ(item->bodyTypeId(), bodyType);
        }
    // Accessories: the third hat is item 2 of the hats slot, whatever body parts come before it.
    const auto& hats = AssetManager::instance().getCharacterItems(0).at("accessories").at("hats");
    // This has to end the test when it fails, because hats[2] would read past the end.
    ASSERT_GE(hats.size(), 3u);
    EXPECT_EQ(hats[2]->id(), 2);
    EXPECT_TRUE(page(0, ACCESSORIES).carousel()->gridMode()) << "a grid page engages its grid at once";
}

TEST_P(CategoryPageTest, ArrivingAtAStripPageWearsTheCentredItemAndAQuickArrivalChoosesNothing)
{
    begin();
    heard.clear();
    const auto before = avatar(0).undoQueue().size();
    m_picker->setCategory(SKIN);
    // At this moment the page is still sliding, so an entry in the log would mean that the item
    // was worn too early.
    m_harness.advance(300);
    EXPECT_TRUE(heard.empty()) << "the item is worn on arrival, after the slide";
    settleSlides();
    EXPECT_EQ(heard, (std::vector<std::string>{"changeColor 0xF2D3B1", "setItem skin 0 wear"}));
    EXPECT_EQ(avatar(0).undoQueue().size(), before)
        << "the tone already worn is worn again, without an undo state that would look the same";
    EXPECT_DOUBLE_EQ(page(0, SKIN).y(), 0);
    EXPECT_EQ(Model::instance().currentCategoryID(), SKIN);
    // The size is taken again after the first arrival, so the quick one is measured by itself.
    const auto pushed = avatar(0).undoQueue().size();

    heard.clear();
    // The second argument asks for a quick arrival. It puts the page in place without a slide, and
    // even after more time neither the log nor the undo queue may grow.
    m_picker->setCategory(HAIR, true);
    EXPECT_DOUBLE_EQ(page(0, HAIR).y(), 0) << "a quick arrival jumps";
    settleSlides();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(avatar(0).undoQueue().size(), pushed);
}

TEST_P(CategoryPageTest, TheTitleWheelShowsTheNextPageBelowAndHidesThePagesAbove)
{
    begin();
    m_picker->setCategory(4);
    settleSlides();
    const ConfigReader settings = Model::instance().appConfig();
    // The expected height comes from the same configuration the picker is given, scaled to the
    // environment's stage height, so a changed layout file does not break the test.
    const double below = settings.layout("picker/category/title", 1).pixels("yPos", heightFor(GetParam()));
    EXPECT_DOUBLE_EQ(page(0, 5).title()->y(), below);
    EXPECT_TRUE(page(0, 5).title()->visible());
    EXPECT_FALSE(page(0, 3).title()->visible()) << "a page above fades out";
    EXPECT_TRUE(page(0, 4).title()->visible());
    EXPECT_FALSE(page(0, 3).carousel()->visible()) << "a page slid away hides its carousel";
}

TEST_P(CategoryPageTest, TheRandomItemButtonDressesFromTheGridPage)
{
    begin();
    m_picker->setCategory(ACCESSORIES);
    settleSlides();
    heard.clear();
    // A fixed draw of 0.0 makes the pick the same on each run. The source is set on the page's own
    // carousel, while the request itself travels as an event on the stage.
    page(0, ACCESSORIES).carousel()->setRandomSource([] { return 0.0; });
    CategoryEvent random(CategoryEvent::RANDOM_ITEM, ACCESSORIES);
    m_harness.stage().dispatchEvent(random);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(worn(avatar(0), "accessories").empty());
}

// Off the flagShip a short sideways swipe over the upper part of the page steps the carousel.
TEST_P(CategoryPageTest, AHorizontalSwipeInTheUpperPartStepsTheItemOffTheFlagShip)
{
    begin();
    m_picker->setCategory(HAIR);
    settleSlides();
    heard.clear();
    const int before = page(0, HAIR).carousel()->selectedPos();
    // The finger goes 31 to the left and only 10 down, so the movement counts as sideways.
    m_harness.swipe({300, 200}, {269, 210}, 3);
    settleSlides();
    const bool stepped = page(0, HAIR).carousel()->selectedPos() != before;
    EXPECT_EQ(stepped, GetParam() != Model::FLAG_SHIP);
}

}  // namespace
}  // namespace qm
