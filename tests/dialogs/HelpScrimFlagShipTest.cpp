/*
 * Checks the help overlay's layout, closing and key handling. Each test starts with an overlay on
 * the stage, and most show it through its event and let the fade finish before they measure or
 * click. The last test builds a second overlay from a changed configuration and compares it with
 * the first.
 */
#include "DialogFixture.h"

#include "core/events/SaveShareEvent.h"
#include "dialogs/HelpScrimFlagShip.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"

#include <functional>

namespace qm {
namespace {

// Being a ListenerOwner lets a test register its own stage listeners with the fixture as their
// owner.
class HelpOverlay : public DialogFixture, public ListenerOwner {
protected:
    void SetUp() override
    {
        m_help = std::make_shared<HelpScrimFlagShip>();
        stage().addChild(m_help);
        // The tests dereference the picture, so a missing one ends the test here, before its body
        // runs.
        ASSERT_TRUE(m_help->picture());
    }

    void open()
    {
        SaveShareEvent show(SaveShareEvent::HELPSCEEN_SHOW);
        stage().dispatchEvent(show);
        harness().advance(300);
        harness().advanceFrames(1);
    }

    std::shared_ptr<HelpScrimFlagShip> m_help;
};

TEST_F(HelpOverlay, OpensOnItsEventAndLaysOutMessagePictureAndButtonOneMarginApart)
{
    EXPECT_FALSE(m_help->visible());
    open();
    EXPECT_TRUE(m_help->visible());
    EXPECT_DOUBLE_EQ(m_help->alpha(), 1);

    const auto& panel = *m_help->panel();
    const auto& picture = *m_help->picture();
    const auto& close = *m_help->button(DialogFrame::CLOSE_BUTTON);
    const auto& message = *m_help->messageBitmap();
    // The 80 is a margin of 40 on either side of the picture.
    EXPECT_DOUBLE_EQ(panel.width(), picture.width() + 80);
    EXPECT_DOUBLE_EQ(message.width(), 360) << "the configured message width";
    EXPECT_NEAR(panel.x() + panel.width() / 2, 495, 0.5) << "centred on the stage";
    EXPECT_NEAR(panel.y() + panel.height() / 2, 300, 0.5);
    // The list's type is spelled out because the three pointers have different types and are to be
    // converted to their common base.
    for (const DisplayObject* part : std::initializer_list<const DisplayObject*>{&message, &picture, &close})
        EXPECT_NEAR(part->x() + part->width() / 2, 495, 0.5) << "centred across the stage";
    EXPECT_DOUBLE_EQ(message.y(), panel.y() + 20);
    EXPECT_DOUBLE_EQ(picture.y(), message.y() + m_help->messageText()->height() + 20);
    EXPECT_NEAR(close.y(), picture.y() + picture.height() + 20, 1) << "the panel height is rounded";
    // With the lines above this fixes the panel's height: message, picture and button plus four
    // margins of 20, so 80 in all.
    EXPECT_NEAR(panel.y() + panel.height(), close.y() + close.height() + 20, 0.5);
    ASSERT_TRUE(harness().savePng(StageHarness::outputPath("help-overlay-flagShip.png")));
}

// Any click on the overlay closes it, wherever it lands.
class HelpOverlayClick : public HelpOverlay, public ::testing::WithParamInterface<std::string> {};

TEST_P(HelpOverlayClick, ClosesTheOverlay)
{
    open();
    // Each click is wrapped in a function so that only the one named by the parameter is carried
    // out.
    const std::map<std::string, std::function<void()>> clicks = {
        {"cover", [this] { harness().click(10, 10); }},
        {"message", [this] { harness().click(*m_help->messageBitmap()); }},
        {"picture", [this] { harness().click(*m_help->picture()); }},
        {"closeButton", [this] { harness().click(*m_help->button(DialogFrame::CLOSE_BUTTON)); }},
    };
    clicks.at(GetParam())();
    harness().advance(300);
    harness().advanceFrames(1);
    EXPECT_FALSE(m_help->visible());
    EXPECT_DOUBLE_EQ(m_help->alpha(), 0);

    open();
    EXPECT_TRUE(m_help->visible()) << "and it opens again";
}

// The place is also used as the test's name, so a new entry must be a valid test name and have its
// key in the map above.
INSTANTIATE_TEST_SUITE_P(Places, HelpOverlayClick, ::testing::Values("cover", "message", "picture", "closeButton"),
                         [](const auto& param) { return param.param; });

TEST_F(HelpOverlay, KeysStillReachTheBuilderBeneath)
{
    int heard = 0;
    // The listener sits on the stage itself, so the count shows that the open overlay lets the key
    // through, and just once.
    stage().addEventListener(KeyboardEvent::KEY_DOWN, *this, "keys", [&heard](Event&) { ++heard; });
    open();
    harness().pressKey(39);
    EXPECT_EQ(heard, 1);
}

TEST_F(HelpOverlay, ThePanelFollowsThePictureWhateverTheMessageWidth)
{
    auto config = std::make_shared<pugi::xml_document>();
    // A pugixml document cannot be copied by assignment; reset makes a deep copy, which leaves the
    // configuration in use untouched.
    config->reset(*Model::instance().appConfigXML());
    config->document_element().child("helpScrim").child("message").child("pos").child("flagShip")
        .attribute("width").set_value("120");
    Model::instance().setAppConfigXML(config);
    // Built after the new configuration is set, so it takes the width of 120, while the overlay
    // from SetUp keeps 360 and serves as the measure for the height.
    auto narrow = std::make_shared<HelpScrimFlagShip>();
    stage().addChild(narrow);
    EXPECT_DOUBLE_EQ(narrow->messageBitmap()->width(), 120);
    EXPECT_DOUBLE_EQ(narrow->panel()->width(), narrow->picture()->width() + 80);
    EXPECT_GT(narrow->panel()->height(), m_help->panel()->height()) << "a narrower message takes more lines";
}

}  // namespace
}  // namespace qm
