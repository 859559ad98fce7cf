/*
 * Checks the top bar in each environment: which buttons exist, where the configuration puts them,
 * how they fade between flow and scrim mode, and what a click sends. A test calls build() first,
 * then acts on the bar and reads positions, visibility or the events gathered in m_events. The web
 * site has five buttons and the phone layouts two, so tests that use help, sound or start over
 * stay with the web site or skip absent buttons. Fades need time to pass, which settle() supplies.
 */
#include "TopBarFixture.h"

#include <functional>

namespace qm {
namespace {

class TopBar : public TopBarFixture, public ::testing::WithParamInterface<std::string> {
protected:
    TopBar() : TopBarFixture(GetParam()) {}

    // The menu comes first and buttons the environment lacks are left out, which gives two entries
    // on the phones. The order must match the expected names, and it lets names[i] label the piece
    // at the same index.
    std::vector<const DisplayObject*> buttonsInOrder() const
    {
        std::vector<const DisplayObject*> made{&menu()};
        for (const BasicBtnPtr& button : {bar().save(), bar().help(), bar().sound(), bar().startOver()})
            if (button) made.push_back(button.get());
        return made;
    }
};

TEST_P(TopBar, HasTheButtonsOfItsEnvironmentAndNoneOverlap)
{
    build();
    std::vector<std::string> names;
    for (const DisplayObject* button : buttonsInOrder()) names.push_back(button->name());
    const std::vector<std::string> expected = onFlagShip()
                                                  ? std::vector<std::string>{"nav", "save", "help", "sound", "startOver"}
                                                  : std::vector<std::string>{"nav", "save"};
    EXPECT_EQ(names, expected);
    // The closed menu shows only its button look; its rolled-up list is hidden.
    std::vector<const DisplayObject*> shown = buttonsInOrder();
    // The menu's own bounds would take in the hidden list and could appear to overlap its
    // neighbours.
    shown.front() = menu().normalLook().get();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rectangle one = shown[i]->getBounds(nullptr);
        EXPECT_GE(one.x, 0);
        EXPECT_LE(one.x + one.width, stage().stageWidth()) << names[i] << " lies on the stage";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Rectangle other = shown[j]->getBounds(nullptr);
            // Only the horizontal spans are compared, and two that touch count as apart: one
            // ending at 178 and one starting at 178 pass.
            const bool apart = one.x + one.width <= other.x || other.x + other.width <= one.x;
            EXPECT_TRUE(apart) << names[i] << " and " << names[j];
        }
    }
    EXPECT_EQ(bar().shade() != nullptr, !onFlagShip()) << "the shade is for the phone layouts";
    if (bar().shade()) {
        EXPECT_EQ(bar().getChildIndex(bar().shade().get()), 0) << "lowest in the bar";
        EXPECT_DOUBLE_EQ(bar().shade()->width(), stage().stageWidth());
    }
    EXPECT_LT(bar().getChildIndex(bar().cover().get()), bar().getChildIndex(&menu())) << "the cover lies under the buttons";
    EXPECT_FALSE(bar().cover()->visible());
}

// Places from the configuration: pixels on the web site, where right-hand buttons count from the right edge;
// two half-width buttons on the phones.
TEST_P(TopBar, ButtonsArePlacedFromTheConfiguration)
{
    build();
    if (onFlagShip()) {
        EXPECT_EQ(menu().x(), 20);
        EXPECT_EQ(menu().y(), 12);
        // 0.16 * 990 = 158.4, which comes out as 158.
        EXPECT_EQ(menu().width(), 158) << "0.16 of the stage width";
        EXPECT_EQ(bar().save()->x(), 194);
        EXPECT_EQ(bar().save()->width(), 89);
        // The offset is the gap between the button's right edge and the stage's: here the edge
        // lies at 990 - 20 = 970, for sound at 832 and for help at 774. Button widths are read
        // back because they are not fixed here.
        EXPECT_EQ(bar().startOver()->x(), 990 - 20 - bar().startOver()->width());
        EXPECT_EQ(bar().sound()->x(), 990 - 158 - bar().sound()->width());
        EXPECT_EQ(bar().help()->x(), 990 - 216 - bar().help()->width());
        EXPECT_TRUE(bar().sound()->isSoundSwitch());
    } else {
        EXPECT_EQ(menu().x(), 4);
        // With a stage 480 wide, 480 / 2 - 8 = 232. The menu then runs from 4 to 236 and save from
        // 240 + 2 = 242 to 474, so 6 pixels lie between them.
        EXPECT_EQ(menu().width(), 232) << "half the stage less 8";
        EXPECT_EQ(bar().save()->x(), 242) << "from the centre, 2 pixels on";
        EXPECT_EQ(bar().save()->width(), 232);
        EXPECT_EQ(bar().save()->y() + bar().save()->height(), menu().y() + 2 + menu().faceHeight())
            << "both buttons end on one line";
    }
}

TEST_P(TopBar, SaveAsksForTheSaveSharePageAndTheMenuMarksIt)
{
    build();
    harness().click(*bar().save());
    EXPECT_EQ(m_events, (std::vector<std::string>{"setCategory 7"}));
    // The save and share page is the last entry of the menu, so the mark must be there and not on
    // the first.
    EXPECT_TRUE(menu().entries().back()->selected());
    EXPECT_EQ(menu().entries().back()->btnTitle(), "SAVE | SHARE");
    EXPECT_FALSE(menu().entries().front()->selected());
}

// The flow buttons fade in; the scrim buttons leave at once, even while a fade-in still runs.
TEST_P(TopBar, SwitchesBetweenFlowAndScrimButtons)
{
    build();
    std::vector<const DisplayObject*> flow{&menu(), bar().save().get()};
    // The shade fades along with the flow buttons but exists just in the phone layouts.
    if (bar().shade()) flow.push_back(bar().shade().get());
    bar().setupScrimButtonFunctons();
    for (const DisplayObject* piece : flow) EXPECT_FALSE(piece->visible()) << piece->name();

    bar().setupFlowButtonFunctons();
    // Stops midway through the fade, where alpha is clearly neither 0 nor 1. The next call
    // therefore hits a fade that is still running.
    settle(150);
    for (const DisplayObject* piece : flow) {
        EXPECT_TRUE(piece->visible());
        EXPECT_GT(piece->alpha(), 0.2);
        EXPECT_LT(piece->alpha(), 0.8);
    }
    bar().setupScrimButtonFunctons();
    for (const DisplayObject* piece : flow) {
        EXPECT_FALSE(piece->visible());
        EXPECT_DOUBLE_EQ(piece->alpha(), 0);
    }
    // Gives a fade that was not really stopped the time to bring the pieces back.
    settle();
    for (const DisplayObject* piece : flow) EXPECT_FALSE(piece->visible()) << "the stopped fade does not come back";

    bar().setupFlowButtonFunctons();
    // Twice the halfway time used above, by which the fade must have reached exactly 1.
    settle(300);
    for (const DisplayObject* piece : flow) {
        EXPECT_TRUE(piece->visible());
        EXPECT_DOUBLE_EQ(piece->alpha(), 1);
    }
    // These are not part of the flow set, so the switching above must leave them visible. On the
    // phones the pointers are null and are skipped.
    for (const BasicBtnPtr& kept : {bar().help(), bar().sound(), bar().startOver()})
        if (kept) {
            EXPECT_TRUE(kept->visible()) << kept->name() << " stays over every screen";
        }
}

// Every start over forgets what the catalogue had loaded, in every environment.
TEST_P(TopBar, StartOverForgetsWhatWasLoaded)
{
    build();
    AssetManager& catalogue = AssetManager::instance();
    catalogue.assetLoaded(nullptr, "hair");
    // Makes sure there is something to forget; otherwise the check after uiStartOver() would pass
    // on a list that was empty from the start.
    ASSERT_EQ(catalogue.loadedItems("hair").size(), 1u);
    bar().uiStartOver();
    EXPECT_TRUE(catalogue.loadedItems("hair").empty());
}

INSTANTIATE_TEST_SUITE_P(Environments, TopBar,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP),
                         [](const auto& test) { return test.param; });

// Fixed to the web site, where help, sound and start over exist, so the pointers below can be used
// without a check.
class WebTopBar : public TopBarFixture {
protected:
    WebTopBar() : TopBarFixture(Model::FLAG_SHIP) {}
};

TEST_F(WebTopBar, EachButtonSendsItsEvent)
{
    build();
    const std::vector<std::pair<BasicBtnPtr, std::vector<std::string>>> clicks = {
        {bar().help(), {"helpScreenShow"}},
        {bar().startOver(), {"Reset"}},
        {bar().sound(), {}},
        {bar().save(), {"setCategory 7"}},
    };
    for (const auto& [button, sent] : clicks) {
        SCOPED_TRACE(button->name());
        // The log gathers across clicks, so without this each button would be judged with the
        // events of those before it. Sound is expected to leave it empty, as it changes the
        // model's mute state and sends nothing.
        m_events.clear();
        harness().click(*button);
        EXPECT_EQ(m_events, sent);
    }
}

TEST_F(WebTopBar, TheSoundButtonSwitchesTheSoundOffAndOn)
{
    build();
    // The mute state lives in the shared model. Starting from muted, both checks below would be
    // reversed, so the test stops here in that case.
    ASSERT_FALSE(Model::instance().mute());
    harness().click(*bar().sound());
    EXPECT_TRUE(Model::instance().mute());
    harness().click(*bar().sound());
    EXPECT_FALSE(Model::instance().mute());
}

}  // namespace
}  // namespace qm
