/*
 * Tests the row of avatars: their order from left to right, the layering of the row's children,
 * and the glide of a step. Each test starts with a row on a stage, filled from the shipped
 * catalogue, in one of three environments. Steps are sent as events on the stage, the way the rest
 * of the program reaches the row, and the results are read from the avatars' x positions and from
 * child indexes. An avatar's index in characters() is its body type.
 */
#include "character/CharacterBuilder.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/model/Model.h"
#include "picker/Characters.h"
#include "platform/media/ArtLibrary.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

constexpr double BASE_X = 240;

// The row on a stage of the environment's size with the shipped catalogue, its items not made yet.
class CharactersTest : public ::testing::TestWithParam<std::string> {
protected:
    CharactersTest()
        : m_harness(GetParam() == Model::FLAG_SHIP ? 990 : 480, GetParam() == Model::FLAG_SHIP ? 600 : 800)
    {
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        // Google Test's ASSERT macros cannot be used in a constructor, so a failed load is
        // reported here and the set-up still goes on.
        EXPECT_TRUE(ShippedWardrobe::load(GetParam(), {}, false));
        Model& model = Model::instance();
        model.setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
        // The row takes the model's builder as its first child, so the model is given one before
        // the row is made and configured.
        model.setCharacterBuilder(std::make_shared<CharacterBuilder>());
        m_row = std::make_shared<Characters>(1);
        m_row->setBaseX(BASE_X);
        m_row->setBaseY(500);
        m_harness.stage().addChild(m_row);
        m_row->config("bodies");
        m_harness.advanceFrames(2);
    }

    // Body types from left to right.
    std::vector<int> leftToRight() const
    {
        // Sorting works on a copy, because the tests rely on the row's own list staying in body
        // type order.
        std::vector<CharacterPtr> avatars = m_row->characters();
        std::sort(avatars.begin(), avatars.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
        std::vector<int> order;
        for (const auto& avatar : avatars) order.push_back(avatar->bodyTypeId());
        return order;
    }

    void step(const std::string& type, bool quick)
    {
        CategoryEvent moved(type, 0, quick);
        m_harness.stage().dispatchEvent(moved);
    }

    StageHarness m_harness;
    CharactersPtr m_row;
};

INSTANTIATE_TEST_SUITE_P(Environments, CharactersTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

// Of the four avatars, 0 stands at the base, 1 one spacing to its right and 2 beyond that. 3 is
// placed round the other side, which gives 3, 0, 1, 2.
TEST_P(CharactersTest, BodyTypeZeroStandsInTheCentreWithTheOthersToItsRightAndThoseBeyondOnItsLeft)
{
    ASSERT_EQ(m_row->characters().size(), 4u);
    EXPECT_EQ(leftToRight(), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_DOUBLE_EQ(m_row->characters()[0]->x(), BASE_X);
    EXPECT_DOUBLE_EQ(m_row->characters()[1]->x(), BASE_X + m_row->spacing());
}

TEST_P(CharactersTest, TheCompositorIsTheHiddenFirstChildAndTheWindowLiesOverTheAvatarsOverTheFloor)
{
    EXPECT_EQ(m_row->getChildAt(0), Model::instance().characterBuilder());
    EXPECT_FALSE(m_row->getChildAt(0)->visible());
    EXPECT_EQ(m_row->getChildAt(1), m_row->floor());
    EXPECT_EQ(m_row->getChildAt(m_row->numChildren() - 1), m_row->window());
    // The window lies over the avatars, so it must not be a mouse target itself.
    EXPECT_FALSE(m_row->window()->mouseEnabled());
    // Later body types lie below earlier ones.
    EXPECT_LT(m_row->getChildIndex(m_row->characters()[3].get()), m_row->getChildIndex(m_row->characters()[0].get()));
}

TEST_P(CharactersTest, EveryBodyTypeHasExactlyOneUnderwearItemAtIndexZero)
{
    for (int bodyType = 0; bodyType < 4; ++bodyType) {
        const auto& items = AssetManager::instance().getCharacterItems(bodyType);
        // The check comes first because at() throws when the key is missing.
        ASSERT_TRUE(items.count("underwear")) << bodyType;
        const auto& underwear = items.at("underwear").at("underwear");
        ASSERT_EQ(underwear.size(), 1u) << bodyType;
        EXPECT_EQ(underwear[0]->bodyTypeId(), bodyType);
    }
}

TEST_P(CharactersTest, AStepGlidesForEightTenthsOfASecondOnlyOnTheFlagShipAndOnlyWhenNotQuick)
{
    const double start = m_row->characters()[1]->x();
    step(CategoryEvent::NEXT_ITEM, false);
    m_harness.advance(100);
    const bool glides = GetParam() == Model::FLAG_SHIP;
    // 100 ms is well inside a glide of 800 ms, so only an avatar that jumps has already covered
    // the full spacing. The next 800 ms bring the total to 900, past the end of the glide. Avatar
    // 1 starts one spacing right of the centre and ends in it, so it does not wrap round during
    // the step.
    EXPECT_EQ(m_row->characters()[1]->x() == start - m_row->spacing(), !glides);
    m_harness.advance(800);
    EXPECT_DOUBLE_EQ(m_row->characters()[1]->x(), start - m_row->spacing());
    step(CategoryEvent::PREV_ITEM, true);
    m_harness.advanceFrames(1);
    EXPECT_DOUBLE_EQ(m_row->characters()[1]->x(), start) << "a quick step moves at once";
    EXPECT_EQ(leftToRight(), (std::vector<int>{3, 0, 1, 2}));
}

TEST_P(CharactersTest, AvatarsPutBackBeneathTheWindowLeaveTheWindowTopmost)
{
    // Bringing an avatar to the top lifts it over the window, and that is the state the next call
    // has to undo.
    m_row->bringToTop(m_row->characters()[2]);
    EXPECT_EQ(m_row->getChildAt(m_row->numChildren() - 1), m_row->characters()[2]);
    m_row->putAvatarsBeneathWindow();
    EXPECT_EQ(m_row->getChildAt(m_row->numChildren() - 1), m_row->window());
    EXPECT_EQ(m_row->getChildAt(m_row->numChildren() - 2), m_row->characters()[0]);
    // Indexes 0 and 1 belong to the builder and the floor, so the avatars start at 2 with the last
    // body type and end with body type 0 just below the window.
    EXPECT_EQ(m_row->getChildAt(2), m_row->characters()[3]);
}

}  // namespace
}  // namespace qm
