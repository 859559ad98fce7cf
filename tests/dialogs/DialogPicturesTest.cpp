#include "dialogs/DialogFixture.h"
#include "dialogs/EmailScrim.h"
#include "dialogs/LoginScrim.h"
#include "dialogs/SaveScrim.h"
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {

namespace {

// Pictures of the account dialogs with some text typed, one per dialog and environment, for looking at.
class DialogPicturesTest : public DialogFixture, public ::testing::WithParamInterface<std::string> {
protected:
    DialogPicturesTest() : DialogFixture(GetParam()) {}

    template <class Dialog>
    void picture(const std::string& name, const std::function<void(Dialog&)>& fill)
    {
        auto dialog = addToStage(std::make_shared<Dialog>());
        dialog->show();
        harness().advance(400);
        fill(*dialog);
        ASSERT_TRUE(harness().savePng(StageHarness::outputPath("dialog-" + name + "-" + GetParam() + ".png")));
        // The panel stands out of the darkened stage.
        const auto pixels = harness().snapshot();
        const Rectangle panel = dialog->panel()->getBounds(&stage());
        EXPECT_NE(pixels->getPixel32(static_cast<int>(panel.x + 4), static_cast<int>(panel.y + panel.height / 2)),
                  pixels->getPixel32(2, 2));
    }
    void type(const DialogInputPtr& input, const std::string& text)
    {
        harness().click(*input->field());
        harness().typeText(text);
    }
};

}  // namespace

TEST_P(DialogPicturesTest, Login)
{
    picture<LoginScrim>("login", [this](LoginScrim& dialog) {
        type(dialog.userInput(), "demo");
        type(dialog.passwordInput(), "secret");
    });
}

TEST_P(DialogPicturesTest, Save)
{
    picture<SaveScrim>("save", [this](SaveScrim& dialog) { type(dialog.nameInput(), "Captain Quill"); });
}

TEST_P(DialogPicturesTest, Email)
{
    picture<EmailScrim>("email", [this](EmailScrim& dialog) {
        type(dialog.toInput(), "friend@example.com");
        harness().click(*dialog.button(EmailScrim::SEND_BUTTON));
    });
}

INSTANTIATE_TEST_SUITE_P(Environments, DialogPicturesTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm
