/*
 * Runs the save page, the last page of the picker's stack, inside a whole picker in all three
 * environments. The tests build or begin the scenario, change pages through setCategory and let
 * the slides settle before they read positions. The menu's place, the saved flag, the input that
 * the page ignores and the character row are checked in turn. Configuration has to be changed
 * before build().
 */
#include "PickerScenario.h"

#include "core/events/CategoryEvent.h"
#include "core/model/Model.h"
#include "picker/NonPickerCategory.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class SaveSharePageTest : public PickerScenario, public ::testing::WithParamInterface<std::string> {
protected:
    SaveSharePageTest() : PickerScenario(GetParam()) {}

    // Needs a picker that has been built. The cast relies on the save page being the last one in
    // the body type's list.
    NonPickerCategory& savePage(int bodyType = 0) const
    {
        return static_cast<NonPickerCategory&>(*m_picker->categories()[static_cast<std::size_t>(bodyType)].back());
    }
    int last() const { return pageCount() - 1; }
};

INSTANTIATE_TEST_SUITE_P(Environments, SaveSharePageTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

// The menu's place is configured with two values apart from each other and from the shipped ones, so that
// neither axis can pass by taking the other's value.
TEST_P(SaveSharePageTest, TheMenuSitsAtItsPlaceOnTheFlagShipAndEightPixelsAboveTheBottomElsewhere)
{
    constexpr double X_POS = 37;
    constexpr double Y_POS = 91;
    auto config = std::make_shared<pugi::xml_document>();
    // A deep copy keeps the edits below out of the document that the Model held before.
    config->reset(*Model::instance().appConfigXML());
    pugi::xml_node place =
        config->document_element().child("saveShareScreen").child("buttonList").child("pos").child(GetParam().c_str());
    // A missing pugixml node accepts changes silently, so a wrong path would otherwise show up
    // later as a misplaced menu.
    ASSERT_TRUE(place);
    place.attribute("xPos").set_value(X_POS);
    place.attribute("yPos").set_value(Y_POS);
    Model::instance().setAppConfigXML(config);
    build();
    const auto& menu = savePage().menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->btnArray().empty());
    EXPECT_DOUBLE_EQ(menu->x(), X_POS);
    // Off the flagship yPos has no effect: the menu's lower edge is held 8 above the screen's
    // bottom, so a taller menu starts higher up. xPos counts in all three environments.
    if (GetParam() == Model::FLAG_SHIP)
        EXPECT_DOUBLE_EQ(menu->y(), Y_POS);
    else
        EXPECT_DOUBLE_EQ(menu->y() + menu->height(), heightFor(GetParam()) - 8);
    EXPECT_TRUE(savePage().gridMode());
}

TEST_P(SaveSharePageTest, EveryPageChangeOfTheLiveStackClearsTheSavedNoteAndAQuickChangeStillSlides)
{
    begin();
    // The last page comes twice, so asking for the page that is already open has to clear the flag
    // as well.
    for (const int page : {3, last(), last()}) {
        Model::instance().setSaveComplete(true);
        m_picker->setCategory(page);
        EXPECT_FALSE(Model::instance().saveComplete()) << page;
        settleSlides();
    }
    EXPECT_DOUBLE_EQ(savePage().y(), 0);
    EXPECT_EQ(Model::instance().currentCategoryID(), last());
    m_picker->setCategory(2, true);
    EXPECT_DOUBLE_EQ(savePage().y(), 0) << "the save page never jumps";
    m_harness.advance(750);
    // The page ends as many page heights down as it is pages away: with last() at 5 and page 2
    // open, three heights.
    EXPECT_DOUBLE_EQ(savePage().y(), savePage().pageHeight() * (last() - 2));
}

TEST_P(SaveSharePageTest, ArrowsKeysAndSidewaysSwipesChangeNothingHereAndTheItemArrowsHide)
{
    begin();
    m_picker->setCategory(last());
    settleSlides();
    // Drops what the opening and the page change reported, so that anything heard from here on
    // comes from the keys or the swipe.
    heard.clear();
    m_harness.pressKey(68);
    m_harness.pressKey(65);
    // Moves 50 to the left and 5 down, which makes it a sideways swipe.
    m_harness.swipe({200, 200}, {150, 205}, 3);
    settleSlides();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(m_picker->category(), last());
    EXPECT_FALSE(m_picker->arrows().nextItem()->visible());
    EXPECT_FALSE(m_picker->arrows().prevItem()->visible());
}

// Editing an avatar opens at the save page for a save: the row stands aside as for a grid page.
TEST_P(SaveSharePageTest, TheRowStandsAsideOnTheSavePage)
{
    begin();
    m_picker->setCategory(last());
    settleSlides();
    const auto& row = *m_picker->characters();
    EXPECT_DOUBLE_EQ(row.x(), row.leftX());
    EXPECT_DOUBLE_EQ(row.y(), row.upY());
    // Going back to an item page has to undo the shift on both axes.
    m_picker->setCategory(3);
    settleSlides();
    EXPECT_DOUBLE_EQ(row.x(), 0);
    EXPECT_DOUBLE_EQ(row.y(), 0);
}

}  // namespace
}  // namespace qm
