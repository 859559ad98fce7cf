/*
 * Exercises the common dialog frame through two dialogs: the ask-to-save prompt, which has a
 * message and buttons, and a small test dialog that adds two inputs. A dialog reads its texts and
 * sizes from the configuration in the shared model and builds itself when added to the stage, so
 * the configuration has to be in place first. It then stays hidden until show fades it in; hide
 * fades it out and resets it at the end. Simulated clicks, keys and clock steps drive it, and the
 * cases check layout, fading, validation and what reaches the stage beneath.
 */
#include "dialogs/DialogFixture.h"
#include "dialogs/DialogInput.h"
#include "dialogs/SaveAskScrim.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {

namespace {

// A dialog of the frame with two labelled inputs in rows, laid out as the sign-in dialog lays them.
class TwoFieldDialog : public DialogFrame {
public:
    // The section name must match the element that the fixture adds to the configuration, and the
    // button names must match that section's child elements.
    TwoFieldDialog()
        : DialogFrame({.section = "testScrim", .messageSize = 20, .messageColor = TextLook::HIGHLIGHT,
                       .buttons = {CLOSE_BUTTON, "submitBtn"}})
    {
    }
    // Null until buildRows has run, which happens when the dialog is added to the stage.
    DialogInputPtr first, second;
    int submits = 0;

private:
    static constexpr double GAP = 10;
    void buildRows() override
    {
        first = addInput("firstInput", 15);
        second = addInput("secondInput", 15);
    }
    // Must equal the distance layOutRows moves down: two inputs, each followed by a gap. If the
    // two disagree, the rows no longer fit the space reserved for them.
    double rowsHeight() const override { return first->inputHeight() + GAP + second->inputHeight() + GAP; }
    void layOutRows(const Rectangle& panel, double top) override
    {
        for (const auto& input : {first, second}) {
            // Counted from the row's own left edge, which is already one margin inside the panel,
            // hence the two margins taken off. With a panel of 400, a margin of 20 and an input of
            // 200, this is 160, and the input ends at 20 + 160 + 200 = 380, one margin short of
            // the right edge.
            const double inputLeft = panel.width - DialogLook::MARGIN - input->inputWidth() - DialogLook::MARGIN;
            input->layOut(inputLeft);
            input->setPosition(panel.x + DialogLook::MARGIN, top);
            top += input->inputHeight() + GAP;
        }
    }
    void onButton(const std::string& name) override
    {
        if (name == CLOSE_BUTTON) hide();
        // Both results are taken before they are combined. Calling validate inside the condition
        // would skip the second input when the first fails, and it would not turn red.
        const bool firstValid = first->validate();
        const bool secondValid = second->validate();
        if (name == "submitBtn" && firstValid && secondValid) ++submits;
    }
};

// The fieldTitle is the label beside an input and the inputTitle its grey placeholder. Positions
// are given for flagShip alone, the environment the fixture uses by default.
constexpr const char* TEST_SECTION = R"(<testScrim>
  <introMessage>SIGN IN</introMessage>
  <scrimBg><pos><flagShip width="400"/></pos></scrimBg>
  <firstInput><fieldTitle>NAME</fieldTitle><inputTitle>your name</inputTitle></firstInput>
  <secondInput><fieldTitle>CODE</fieldTitle><inputTitle>your code</inputTitle></secondInput>
  <closeBtn><title>CLOSE</title><pos><flagShip height="36" hspace="14" fontSize="18" color="0x373737"/></pos></closeBtn>
  <submitBtn><title>SUBMIT</title><pos><flagShip height="36" hspace="14" fontSize="18" color="0xffcc00"/></pos></submitBtn>
</testScrim>)";

class DialogFrameTest : public DialogFixture {
protected:
    // Loads a fresh copy of the shipped configuration, adds the test section under its root and
    // puts the result in the model in place of the one the base fixture set. append_copy copies
    // the nodes deeply, so the local section document may go out of scope.
    DialogFrameTest()
    {
        auto config = std::make_shared<pugi::xml_document>();
        config->load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str());
        pugi::xml_document section;
        section.load_string(TEST_SECTION);
        config->document_element().append_copy(section.document_element());
        Model::instance().setAppConfigXML(config);
    }

    std::shared_ptr<SaveAskScrim> addPrompt() { return addToStage(std::make_shared<SaveAskScrim>()); }
    // Measured in the dialog's own coordinates, so the result can be compared directly with the
    // positions of the dialog's children.
    Rectangle panelBounds(const DialogFrame& dialog) const { return dialog.panel()->getBounds(&dialog); }
};

}  // namespace

TEST_F(DialogFrameTest, BuildsHiddenOnceAddedWithACoverOverTheStageAndTheConfiguredPanel)
{
    auto prompt = std::make_shared<SaveAskScrim>();
    // Creating the dialog is not enough to build it; its children may be used after it has been
    // added to the stage.
    EXPECT_FALSE(prompt->isBuilt());
    addToStage(prompt);
    ASSERT_TRUE(prompt->isBuilt());
    EXPECT_FALSE(prompt->visible());
    EXPECT_EQ(prompt->alpha(), 0);
    EXPECT_EQ(prompt->cover()->width(), 990);
    EXPECT_EQ(prompt->cover()->height(), 600);
    EXPECT_DOUBLE_EQ(prompt->cover()->alpha(), 0.8);
    EXPECT_EQ(prompt->cover()->colorTransform(), ColorTransform::tint(0x000000));
    const Rectangle panel = panelBounds(*prompt);
    // The ask-to-save prompt takes the Facebook dialog's width.
    EXPECT_DOUBLE_EQ(panel.width, 360);
    // Centred on the 990 wide stage: (990 - 360) / 2 = 315. The message then starts 20 further in,
    // at 335.
    EXPECT_DOUBLE_EQ(panel.x, 315);
    EXPECT_NEAR(panel.y + panel.height / 2, 300, 0.5);
    EXPECT_EQ(prompt->message(), "SAVE YOUR AVATAR BEFORE OPENING THE GALLERY?");
    EXPECT_DOUBLE_EQ(prompt->messageBitmap()->x(), 335);
    EXPECT_DOUBLE_EQ(prompt->messageBitmap()->y(), panel.y + 20);
    // The message is the last child, so it is drawn over the panel and the cover.
    EXPECT_EQ(prompt->getChildIndex(prompt->messageBitmap().get()), prompt->numChildren() - 1);
    EXPECT_EQ(prompt->button(DialogFrame::CLOSE_BUTTON)->btnTitle(), "NO THANKS");
    EXPECT_EQ(prompt->button(SaveAskScrim::SAVE_BUTTON)->btnTitle(), "SAVE");
}

TEST_F(DialogFrameTest, ButtonRowStandsOneMarginAboveThePanelBottomCentredWithSixPixelGaps)
{
    auto prompt = addPrompt();
    const Rectangle panel = panelBounds(*prompt);
    const auto close = prompt->button(DialogFrame::CLOSE_BUTTON);
    const auto save = prompt->button(SaveAskScrim::SAVE_BUTTON);
    EXPECT_DOUBLE_EQ(close->y() + close->height(), panel.y + panel.height - 20);
    EXPECT_DOUBLE_EQ(save->x(), close->x() + close->width() + 6);
    // The middle of the whole row, from the left edge of the first button to the right edge of the
    // last, must be the stage's centre, 990 / 2 = 495. The half pixel allows for rounding.
    const double rowCentre = (close->x() + save->x() + save->width()) / 2;
    EXPECT_NEAR(rowCentre, 495, 0.5);
    // Message, margins and buttons make the panel's height.
    EXPECT_NEAR(panel.height, 20 + prompt->messageText()->height() + 20 + close->height() + 20, 0.5);
}

TEST_F(DialogFrameTest, ALongerMessageMakesThePanelTallerAndKeepsItCentred)
{
    auto prompt = addPrompt();
    const Rectangle before = panelBounds(*prompt);
    // A new message lays the dialog out again at once, without a call to draw. The panel grows
    // both ways from its centre, and the buttons follow its bottom edge.
    prompt->setMessage("A MUCH LONGER MESSAGE THAT TAKES SEVERAL LINES OF THE PANEL, AND THEN SOME MORE OF THEM");
    const Rectangle after = panelBounds(*prompt);
    EXPECT_GT(after.height, before.height + 30);
    EXPECT_NEAR(after.y + after.height / 2, 300, 0.5);
    const auto close = prompt->button(DialogFrame::CLOSE_BUTTON);
    EXPECT_DOUBLE_EQ(close->y() + close->height(), after.y + after.height - 20);
}

TEST_F(DialogFrameTest, AHiddenButtonLeavesTheOthersCentred)
{
    auto prompt = addPrompt();
    prompt->button(DialogFrame::CLOSE_BUTTON)->setVisible(false);
    // Changing a button's visibility does not go through the dialog, so the test asks for a new
    // layout with draw.
    prompt->draw();
    const auto save = prompt->button(SaveAskScrim::SAVE_BUTTON);
    EXPECT_NEAR(save->x() + save->width() / 2, 495, 0.5);
}

TEST_F(DialogFrameTest, FadesInAndOutOverThreeTenthsOfASecondAndResetsWhenGone)
{
    auto prompt = addPrompt();
    prompt->show();
    EXPECT_TRUE(prompt->visible());
    // Half of the 300 ms fade. The wide tolerance leaves room for alpha moving in ticks; the next
    // 200 ms run past the end.
    harness().advance(150);
    EXPECT_NEAR(prompt->alpha(), 0.5, 0.1);
    harness().advance(200);
    EXPECT_EQ(prompt->alpha(), 1);
    prompt->setMessage("SOMETHING ELSE");
    prompt->hide();
    harness().advance(150);
    EXPECT_TRUE(prompt->visible());
    // The changed message must stay readable while the dialog fades out; the reset waits until it
    // has gone.
    EXPECT_EQ(prompt->message(), "SOMETHING ELSE");
    harness().advance(200);
    EXPECT_FALSE(prompt->visible());
    EXPECT_EQ(prompt->alpha(), 0);
    EXPECT_EQ(prompt->message(), "SAVE YOUR AVATAR BEFORE OPENING THE GALLERY?");
}

TEST_F(DialogFrameTest, ShowingAgainWhileShownKeepsItsStateAndShowingDuringAFadeOutResetsAtOnce)
{
    auto prompt = addPrompt();
    prompt->show();
    harness().advance(400);
    prompt->setMessage("KEPT");
    // Showing a dialog that is already up must not reset it, or text set in the meantime would be
    // lost.
    prompt->show();
    harness().advance(400);
    EXPECT_EQ(prompt->message(), "KEPT");
    prompt->hide();
    harness().advance(150);
    prompt->show();
    // Checked before the clock moves, so the reset has to come from show itself and not from the
    // end of the fade.
    EXPECT_EQ(prompt->message(), "SAVE YOUR AVATAR BEFORE OPENING THE GALLERY?");
    // Longer than what was left of the fade-out, so an old fade still running would have hidden
    // the dialog by now.
    harness().advance(400);
    EXPECT_TRUE(prompt->visible());
    EXPECT_EQ(prompt->alpha(), 1);
}

TEST_F(DialogFrameTest, WhileShownTheCoverTakesEveryClickMeantForWhatLiesBeneath)
{
    auto beneath = std::make_shared<Sprite>();
    beneath->graphics().beginFill(0x00FF00);
    beneath->graphics().drawRect(0, 0, 100, 100);
    int clicks = 0;
    beneath->addEventListener(MouseEvent::CLICK, *beneath, "count", [&](Event&) { ++clicks; });
    // Added before the prompt, so it lies under the prompt's cover. The first click proves that a
    // hidden prompt lets clicks through.
    addToStage(beneath);
    auto prompt = addPrompt();
    harness().click(50, 50);
    EXPECT_EQ(clicks, 1);
    prompt->show();
    harness().advance(400);
    harness().click(50, 50);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogFrameTest, InputsShowGreyPlaceholdersThatFocusTakesAwayAndAnEmptyFieldGetsBack)
{
    auto dialog = addToStage(std::make_shared<TwoFieldDialog>());
    dialog->show();
    harness().advance(400);
    const auto& field = dialog->first->field();
    EXPECT_EQ(field->text(), "your name");
    EXPECT_EQ(field->textColor(), DialogInput::PLACEHOLDER_COLOR);
    harness().click(*field);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(Model::instance().textFieldFocus());
    harness().typeText("Ann");
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(field->textColor(), DialogInput::TEXT_COLOR);
    // Moving the focus to the other input is what makes the first one decide about its
    // placeholder; typed text stays.
    harness().click(*dialog->second->field());
    EXPECT_EQ(field->text(), "Ann");
    harness().click(*field);
    // Three presses remove the three letters of "Ann", so the field is empty when it loses the
    // focus and takes its placeholder and grey colour back.
    for (int i = 0; i < 3; ++i) harness().pressKey(8);
    harness().click(*dialog->second->field());
    EXPECT_EQ(field->text(), "your name");
    EXPECT_EQ(field->textColor(), DialogInput::PLACEHOLDER_COLOR);
}

TEST_F(DialogFrameTest, AFieldTitleWiderThanTheRoomLeftOfItsInputWrapsWithinIt)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->load_string("<c><longInput><fieldTitle>THE NAME YOUR FRIENDS KNOW YOU BY</fieldTitle>"
                          "<inputTitle>name</inputTitle></longInput></c>");
    DialogInput input(ConfigReader(document, Model::FLAG_SHIP).section("longInput"), 15, true);
    // Ample room comes first, to get the height of a single line and the full width of the title
    // for the comparisons below.
    input.layOut(400);
    const double oneLine = input.titleBitmap()->height();
    const double wide = input.titleBitmap()->width();
    constexpr double ROOM = 90;
    input.layOut(ROOM);
    EXPECT_LE(input.titleBitmap()->width(), ROOM);
    EXPECT_GT(input.titleBitmap()->height(), 2 * oneLine) << "three lines or more";
    // The wrapped title stays centred on the input's height, rounded to a whole pixel.
    EXPECT_DOUBLE_EQ(input.titleBitmap()->y(), std::round((input.inputHeight() - input.titleBitmap()->height()) / 2));
    input.layOut(400);
    EXPECT_DOUBLE_EQ(input.titleBitmap()->width(), wide) << "with room again it takes one line";
}

TEST_F(DialogFrameTest, ValidationTurnsEveryPlaceholderFieldRedAndRunsTheActionOnlyWhenAllAreFilled)
{
    auto dialog = addToStage(std::make_shared<TwoFieldDialog>());
    dialog->show();
    harness().advance(400);
    harness().click(*dialog->first->field());
    harness().typeText("your name");  // exactly the placeholder counts as nothing
    harness().click(*dialog->button("submitBtn"));
    EXPECT_EQ(dialog->submits, 0);
    EXPECT_EQ(dialog->first->field()->textColor(), DialogInput::INVALID_COLOR);
    // The second input was never touched, so its red colour shows that it is checked even though
    // the first had already failed.
    EXPECT_EQ(dialog->second->field()->textColor(), DialogInput::INVALID_COLOR);
    // A red field holding its placeholder empties and turns black when focused.
    harness().click(*dialog->first->field());
    EXPECT_EQ(dialog->first->field()->text(), "");
    EXPECT_EQ(dialog->first->field()->textColor(), DialogInput::TEXT_COLOR);
    harness().typeText("Ann");
    harness().click(*dialog->second->field());
    harness().typeText("42");
    harness().click(*dialog->button("submitBtn"));
    EXPECT_EQ(dialog->submits, 1);
}

TEST_F(DialogFrameTest, KeysTypedIntoAShownDialogNeverReachTheStageAndPassWhenItIsHidden)
{
    auto dialog = addToStage(std::make_shared<TwoFieldDialog>());
    int stageKeys = 0;
    stage().addEventListener(KeyboardEvent::KEY_DOWN, stage(), "count", [&](Event&) { ++stageKeys; });
    dialog->show();
    harness().advance(400);
    harness().click(*dialog->first->field());
    harness().keyDown(65, 'a');
    EXPECT_EQ(stageKeys, 0);
    // The focus is put on the field so that the second key goes there too. setVisible hides the
    // dialog at once, without the fade and reset of hide, which leaves visibility as the thing
    // under test.
    stage().setFocus(dialog->first->field());
    dialog->setVisible(false);
    harness().keyDown(65, 'a');
    // One in total: the first key was kept from the stage and the second got through.
    EXPECT_EQ(stageKeys, 1);
}

TEST_F(DialogFrameTest, ResetEmptiesTheInputsAndBringsBackEveryButton)
{
    auto dialog = addToStage(std::make_shared<TwoFieldDialog>());
    dialog->show();
    harness().advance(400);
    harness().click(*dialog->first->field());
    harness().typeText("Ann");
    // Disabled and hidden by hand, so that the reset has both states to undo.
    dialog->button("submitBtn")->setDisable(true);
    dialog->button("submitBtn")->setVisible(false);
    harness().click(*dialog->button(DialogFrame::CLOSE_BUTTON));
    // The reset comes at the end of the 300 ms fade-out, so the checks have to wait for it.
    harness().advance(400);
    EXPECT_EQ(dialog->first->field()->text(), "your name");
    EXPECT_FALSE(dialog->button("submitBtn")->disable());
    EXPECT_TRUE(dialog->button("submitBtn")->visible());
}

TEST_F(DialogFrameTest, PictureOfTheFrameWithTwoInputs)
{
    auto dialog = addToStage(std::make_shared<TwoFieldDialog>());
    dialog->show();
    harness().advance(400);
    harness().click(*dialog->first->field());
    harness().typeText("Ann");
    // Submitting with the second input still empty puts a filled field and a red one in the same
    // picture.
    harness().click(*dialog->button("submitBtn"));
    ASSERT_TRUE(harness().savePng(StageHarness::outputPath("dialog-frame-two-inputs.png")));
    // The cover darkens the white stage outside the panel to a fifth of white.
    const auto pixels = harness().snapshot();
    const std::uint32_t corner = pixels->getPixel32(5, 5);
    // The cover is black at 0.8, so a fifth of 255 remains: 51, or 0x33. The shifts pick the three
    // colour channels and leave out alpha.
    for (const int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((corner >> shift) & 0xFF), 0x33, 1);
}

}  // namespace qm
