/*
 * Checks the toolbar on its own, without a picker: where its buttons sit in each environment, what
 * their clicks send and when undo is enabled. Expected places are read from the same configuration
 * that the model holds, so the tests check how the values are applied and not the values
 * themselves. A listener on the stage turns the events heard into strings, which the tests compare
 * as a list.
 */
#include "PickerFixture.h"

#include "character/ColorPickerScrim.h"

#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "picker/PickerUI.h"
#include "platform/display/Stage.h"
#include "support/ShippedWardrobe.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class PickerUITest : public PickerFixture {
protected:
    explicit PickerUITest(int width = StageHarness::DEFAULT_WIDTH, int height = StageHarness::DEFAULT_HEIGHT)
        : PickerFixture(width, height)
    {
    }

    PickerUIPtr makeToolbar()
    {
        auto toolbar = std::make_shared<PickerUI>();
        m_harness.stage().addChild(toolbar);
        return toolbar;
    }

    // A category event is noted with its page, for example the type followed by " 4", and other
    // events by type alone. One string thus checks both the event and its target.
    void listenFor(const std::string& type)
    {
        m_harness.stage().addEventListener(type, m_owner, type, [this, type](Event& e) {
            const auto* page = dynamic_cast<CategoryEvent*>(&e);
            m_heard.push_back(page ? type + " " + std::to_string(page->category()) : type);
        });
    }

    double xPosOf(const std::string& control) const
    {
        return Model::instance().appConfig().layout(control).number("xPos");
    }
    double yPosOf(const std::string& control) const
    {
        return Model::instance().appConfig().layout(control).number("yPos");
    }

    ListenerOwner m_owner;
    std::vector<std::string> m_heard;
};

TEST_F(PickerUITest, OnTheFlagShipUndoAndRandomSitAtTheTopAndRandomSendsTheCurrentPage)
{
    const auto toolbar = makeToolbar();
    ASSERT_TRUE(toolbar->undoBtn());
    ASSERT_TRUE(toolbar->randomBtn());
    EXPECT_FALSE(toolbar->colorBtn());
    EXPECT_DOUBLE_EQ(toolbar->undoBtn()->x(), xPosOf("picker/category/undoBtn"));
    EXPECT_DOUBLE_EQ(toolbar->undoBtn()->y(), yPosOf("picker/category/undoBtn"));
    const auto& random = *toolbar->randomBtn();
    // Here xPos is the distance from the right edge of the stage to the button's right side, while
    // undo's xPos is measured from the left.
    EXPECT_NEAR(random.x() + random.width(), StageHarness::DEFAULT_WIDTH - xPosOf("picker/category/randomBtn"), 0.5);
    EXPECT_DOUBLE_EQ(random.y(), yPosOf("picker/category/randomBtn"));

    listenFor(CategoryEvent::RANDOM_ITEM);
    // The button knows no page itself: the 4 expected in the event comes from the model, so it
    // must be set before the click.
    Model::instance().setCurrentCategoryID(4);
    m_harness.click(random);
    EXPECT_EQ(m_heard, std::vector<std::string>{CategoryEvent::RANDOM_ITEM + " 4"});
}

class MobileToolbarTest : public PickerUITest, public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr double WIDTH = 480;
    static constexpr double HEIGHT = 800;
    MobileToolbarTest() : PickerUITest(static_cast<int>(WIDTH), static_cast<int>(HEIGHT)) {}

    // The shipped configuration with the two buttons of the environment placed at distinct x and y, so that a
    // place taken from the wrong one shows.
    void placeButtonsApart()
    {
        // Edits a copy of the shipped configuration and hands that to the model. It has to happen
        // before the toolbar is made, as the buttons take their places from the model's
        // configuration.
        auto config = std::make_shared<pugi::xml_document>();
        config->reset(*ShippedWardrobe::readXml("app_config.xml"));
        const auto place = [&](const char* control, const char* x, const char* y) {
            pugi::xml_node pos = config->document_element()
                                     .child("picker")
                                     .child("category")
                                     .child(control)
                                     .child("pos")
                                     .child(GetParam().c_str());
            // Names the control if the environment has no position entry. Inside a lambda the
            // assertion leaves only the lambda, not the test.
            ASSERT_TRUE(pos) << control;
            pos.attribute("xPos").set_value(x);
            pos.attribute("yPos").set_value(y);
        };
        // With these numbers undo must end 14 above the bottom, from its xPos and not its yPos of
        // 90, while colour ends 12 from the right and 26 from the bottom. Mixing up any two values
        // gives a visible difference.
        place("undoBtn", "14", "90");
        place("colorBtn", "12", "26");
        Model::instance().setAppConfigXML(config);
    }
};

TEST_P(MobileToolbarTest, UndoAndColourSitInTheBottomCornersAndColourOpensTheColourScreen)
{
    useEnvironment(GetParam());
    placeButtonsApart();
    const auto toolbar = makeToolbar();
    ASSERT_TRUE(toolbar->colorBtn());
    EXPECT_FALSE(toolbar->randomBtn());
    const auto& undo = *toolbar->undoBtn();
    const double undoX = xPosOf("picker/category/undoBtn");
    EXPECT_DOUBLE_EQ(undo.x(), undoX);
    EXPECT_NEAR(HEIGHT - (undo.y() + undo.height()), undoX, 0.5) << "as far from the bottom as from the left";
    const auto& colour = *toolbar->colorBtn();
    EXPECT_NEAR(WIDTH - (colour.x() + colour.width()), xPosOf("picker/category/colorBtn"), 0.5);
    EXPECT_NEAR(HEIGHT - (colour.y() + colour.height()), yPosOf("picker/category/colorBtn"), 0.5);

    const auto screen = ColorPickerScrim::create();
    // The screen must be on the stage before the click, so that it is there to hear the button's
    // request and become active.
    m_harness.stage().addChild(screen);
    m_harness.click(colour);
    EXPECT_TRUE(screen->isActive());
}

INSTANTIATE_TEST_SUITE_P(Mobile, MobileToolbarTest, ::testing::Values(Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_F(PickerUITest, UndoStartsDisabledAndFollowsTheUndoNotices)
{
    const auto toolbar = makeToolbar();
    listenFor(CharacterEvent::UNDO);
    const auto& undo = *toolbar->undoBtn();
    // No notice has been sent yet, so this is the starting state. The click that follows must
    // leave the list empty, which lets the later check expect exactly one undo.
    EXPECT_TRUE(undo.disable());
    m_harness.click(undo);
    EXPECT_TRUE(m_heard.empty()) << "a disabled button takes no clicks";

    CharacterEvent available(CharacterEvent::UNDO_AVAILABLE);
    m_harness.stage().dispatchEvent(available);
    EXPECT_FALSE(undo.disable());
    EXPECT_DOUBLE_EQ(undo.alpha(), 1);
    m_harness.click(undo);
    EXPECT_EQ(m_heard, std::vector<std::string>{CharacterEvent::UNDO});

    CharacterEvent unavailable(CharacterEvent::UNDO_UNAVAILABLE);
    m_harness.stage().dispatchEvent(unavailable);
    EXPECT_TRUE(undo.disable());
    EXPECT_DOUBLE_EQ(undo.alpha(), BasicBtn::DISABLED_ALPHA);
}

TEST_F(PickerUITest, TheButtonsAreBuiltOnceHoweverOftenTheToolbarComesBack)
{
    const auto toolbar = makeToolbar();
    // Keeps the raw address to compare identity: a rebuilt button would be a different object even
    // if it looked the same.
    const BasicBtn* undo = toolbar->undoBtn().get();
    m_harness.stage().removeChild(toolbar.get());
    m_harness.stage().addChild(toolbar);
    EXPECT_EQ(toolbar->undoBtn().get(), undo);
    // Undo and random are the only two children on the flagShip. A second build on return to the
    // stage would raise the count.
    EXPECT_EQ(toolbar->numChildren(), 2);
}

}  // namespace
}  // namespace qm
