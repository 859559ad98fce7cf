#include "dialogs/DialogFixture.h"
#include "dialogs/EmailScrim.h"
#include "dialogs/LoginScrim.h"
#include "dialogs/SaveScrim.h"
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qm {

namespace {

constexpr std::uint32_t RIM = 0xFFFFCC00;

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
        expectRowsClearOfTheRim(*dialog, *pixels, panel);
    }
    // The field titles keep off the panel's yellow rim: the leftmost title stands as far inside the panel's
    // left edge as the inputs do inside its right edge, and the rim beside every title is untouched. Each field
    // lies inside its background.
    void expectRowsClearOfTheRim(const DialogFrame& dialog, const BitmapData& pixels, const Rectangle& panel)
    {
        const Rectangle firstField = dialog.inputs().front()->background()->getBounds(&stage());
        const double inputInset = panel.x + panel.width - (firstField.x + firstField.width);
        double titleInset = panel.width;
        for (const DialogInputPtr& input : dialog.inputs()) {
            const Rectangle title = input->titleBitmap()->getBounds(&stage());
            titleInset = std::min(titleInset, title.x - panel.x);
            const Rectangle background = input->background()->getBounds(&stage());
            EXPECT_LE(title.x + input->titleWidth(), background.x);
            // A long text scrolls inside its background, never over its border.
            const Rectangle field = input->field()->getBounds(&stage());
            EXPECT_GT(field.x, background.x);
            EXPECT_LT(field.x + field.width, background.x + background.width);
            for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.height); ++y) {
                EXPECT_EQ(pixels.getPixel32(static_cast<int>(panel.x) + 2, y), RIM) << "row " << y;
            }
        }
        EXPECT_NEAR(titleInset, inputInset, 1.0);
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
        type(dialog.toInput(), "a.friend.with.a.long.address@example.com");
        harness().click(*dialog.button(EmailScrim::SEND_BUTTON));
    });
}

INSTANTIATE_TEST_SUITE_P(Environments, DialogPicturesTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace qm
