/*
 * Feeds results of a camera roll save to the phone dialog and checks the text, visibility, page
 * views and layout that follow. The dialog stays hidden until CAMERAROLL_SAVE_COMPLETE arrives,
 * and the message in that event selects the text to show. Closing fades it out and restores the
 * intro, so the next result starts from the same state. A result may also arrive while the dialog
 * is showing or fading out, and it must then end up fully visible with the newer text.
 */
#include "dialogs/DialogSiteFixture.h"
#include "dialogs/SaveToCameraRollScrim.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

const std::string INTRO = "SAVING YOUR AVATAR TO THE CAMERA ROLL...";
const std::string SAVED = "YOUR AVATAR IS IN YOUR CAMERA ROLL!";
const std::string FAILED = "SORRY, YOUR AVATAR COULD NOT BE SAVED TO THE CAMERA ROLL. PLEASE TRY AGAIN LATER.";
const std::string NOT_SUPPORTED = "SORRY, THIS DEVICE DOES NOT LET APPS SAVE PICTURES TO ITS CAMERA ROLL.";

// The dialog on the phone, with the page-view service of a local site.
class SaveToCameraRollScrimTest : public DialogSiteFixture {
protected:
    SaveToCameraRollScrimTest() : DialogSiteFixture(Model::MOBILE_APP)
    {
        m_dialog = addToStage(std::make_shared<SaveToCameraRollScrim>());
    }

    void result(const std::string& message)
    {
        SaveShareEvent event(SaveShareEvent::CAMERAROLL_SAVE_COMPLETE, {.message = message});
        stage().dispatchEvent(event);
        harness().advance(400);
    }
    // Visibility alone is also true during a fade, so full alpha is needed to tell an open dialog
    // from one on its way out.
    bool showing() const { return m_dialog->visible() && m_dialog->alpha() == 1; }

    std::shared_ptr<SaveToCameraRollScrim> m_dialog;
};

}  // namespace

TEST_F(SaveToCameraRollScrimTest, HiddenUntilAResultWithTheIntroReady)
{
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_EQ(m_dialog->message(), INTRO);
}

TEST_F(SaveToCameraRollScrimTest, EachResultOpensTheDialogWithItsOwnText)
{
    // Pairs the message carried by the event with the text it must select. Each round closes the
    // dialog again, so every case opens it from hidden.
    const struct {
        std::string message;
        std::string text;
    } cases[] = {{"successMessage", SAVED}, {"failMessage", FAILED}, {"failMessageNotSupported", NOT_SUPPORTED}};
    for (const auto& c : cases) {
        result(c.message);
        EXPECT_TRUE(showing()) << c.message;
        EXPECT_EQ(m_dialog->message(), c.text);
        ASSERT_TRUE(m_dialog->button(DialogFrame::CLOSE_BUTTON));
        harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
        harness().advance(400);
        EXPECT_FALSE(m_dialog->visible());
        EXPECT_EQ(m_dialog->message(), INTRO) << "the reset shows the intro again";
    }
}

TEST_F(SaveToCameraRollScrimTest, OnlyASuccessCountsAPageView)
{
    // The failures go first, so a page view wrongly counted for one of them would be in the list
    // by the time the success arrives.
    result("failMessage");
    result("failMessageNotSupported");
    result("successMessage");
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_analytics.pageViews().empty(); }));
    // The wait above ends at the first page view; ten more frames give a surplus one time to
    // arrive before the exact count is checked.
    EventLoopWait::frames(10);
    ASSERT_EQ(m_analytics.pageViews().size(), 1u);
    EXPECT_NE(m_analytics.pageViews().front().queryValue("pageName").find("Save to Camera Roll"), std::string::npos);
}

TEST_F(SaveToCameraRollScrimTest, ANewResultWhileShowingReplacesTheTextAndStaysOpen)
{
    result("successMessage");
    result("failMessage");
    EXPECT_TRUE(showing());
    EXPECT_EQ(m_dialog->message(), FAILED);
}

TEST_F(SaveToCameraRollScrimTest, ANewResultWhileFadingOutOpensItAgain)
{
    result("failMessage");
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    // Stops partway through the fade. The result that follows advances another 400, enough for the
    // old fade to finish, so a fade that was not cancelled would have hidden the dialog by the
    // check.
    harness().advance(100);
    result("successMessage");
    EXPECT_TRUE(showing());
    EXPECT_EQ(m_dialog->message(), SAVED);
}

TEST_F(SaveToCameraRollScrimTest, ThePanelFitsTheStageWithTheMessageAboveTheButton)
{
    // The longest of the four texts, and so the tightest fit for the panel.
    result("failMessage");
    ASSERT_TRUE(harness().savePng(std::string(QM_TEST_BINARY_DIR) + "/camera_roll_dialog.png"));
    const Rectangle panel = m_dialog->panel()->getBounds(&stage());
    const Rectangle message = m_dialog->messageBitmap()->getBounds(&stage());
    const Rectangle button = m_dialog->button(DialogFrame::CLOSE_BUTTON)->getBounds(&stage());
    // All bounds are in stage coordinates. The panel keeps 20 free on both sides of the 480 width,
    // running from 20 to 460.
    EXPECT_NEAR(panel.x, 20, 0.01);
    EXPECT_NEAR(panel.width, 480 - 40, 0.01);
    // The message starts at least one margin of 20 below the panel's top, with 1 allowed for
    // rounding. The next two checks keep message, button and panel edge in order without overlap.
    EXPECT_GE(message.y, panel.y + 20 - 1);
    EXPECT_LE(message.y + message.height, button.y);
    EXPECT_LE(button.y + button.height, panel.y + panel.height);
}

}  // namespace qm
