#include "dialogs/FacebookFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {

namespace {

// Pictures of the Facebook dialog at its intro and at its upload step, one each per environment, for looking at.
class FacebookPicturesTest : public FacebookFixture, public ::testing::WithParamInterface<std::string> {
protected:
    FacebookPicturesTest() : FacebookFixture(GetParam()) {}

    void reachUploadStep()
    {
        if (GetParam() != Model::MOBILE_APP) {
            logIn();
            return;
        }
        click(FacebookScrim::LOGIN_BUTTON);
        SaveShareEvent answer(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, {.status = "success", .key = "?access_token=k"});
        stage().dispatchEvent(answer);
    }
    void picture(const std::string& state)
    {
        // The pointer off the buttons, so they show at rest.
        harness().move(1, 1);
        harness().advance(600);
        ASSERT_TRUE(harness().savePng(StageHarness::outputPath("dialog-facebook-" + state + "-" + GetParam() + ".png")));
        // The panel stands out of the darkened stage, and the buttons shown sit on it.
        const auto pixels = harness().snapshot();
        const Rectangle panel = m_dialog->panel()->getBounds(&stage());
        EXPECT_NE(pixels->getPixel32(static_cast<int>(panel.x + 4), static_cast<int>(panel.y + panel.height / 2)),
                  pixels->getPixel32(2, 2));
        // The row's buttons shown sit on it, of one height and on one line.
        std::optional<Rectangle> first;
        for (const std::string& name :
             {DialogFrame::CLOSE_BUTTON, FacebookScrim::UPLOAD_BUTTON, FacebookScrim::LOGIN_BUTTON}) {
            const BasicBtnPtr btn = m_dialog->button(name);
            if (!btn->visible()) continue;
            const Rectangle bounds = btn->getBounds(&stage());
            EXPECT_GE(bounds.x, panel.x) << name;
            EXPECT_LE(bounds.right(), panel.right()) << name;
            EXPECT_LE(bounds.bottom(), panel.bottom()) << name;
            if (!first) first = bounds;
            EXPECT_NEAR(bounds.height, first->height, 0.5) << name;
            EXPECT_NEAR(bounds.y, first->y, 0.5) << name;
        }
    }
};

}  // namespace

TEST_P(FacebookPicturesTest, IntroAndUploadStep)
{
    open();
    picture("intro");
    reachUploadStep();
    picture("upload");
}

INSTANTIATE_TEST_SUITE_P(Environments, FacebookPicturesTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm
