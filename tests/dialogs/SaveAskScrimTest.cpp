/*
 * Drives the prompt that asks whether to save, from the question to its outcome, in three
 * environments. A test dispatches ASK_TO_SAVE, advances the harness past the fade, and may then
 * press a button, dismiss the prompt or start over. It compares the events logged on the stage
 * with the next operation held by the Model singleton. The log grows through the whole test, so a
 * later check also sees what earlier steps sent. Cases that differ between web and phone sit in
 * derived fixtures with their own environments.
 */
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/SaveAskScrim.h"
#include "support/StageHarnessEventLog.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

class SaveAskScrimTest : public DialogFixture, public ::testing::WithParamInterface<std::string> {
protected:
    SaveAskScrimTest() : DialogFixture(GetParam())
    {
        m_log.watch(stage(), {SaveShareEvent::SAVE_DATA, CategoryEvent::EDIT_AVATAR});
        m_prompt = addToStage(std::make_shared<SaveAskScrim>());
    }

    // The question carries "edit" as the operation to run afterwards. Advancing by 400 outlasts
    // the fade, which is why alpha can be compared with exactly 1.
    void ask()
    {
        SaveShareEvent event(SaveShareEvent::ASK_TO_SAVE, {.nextOperation = "edit"});
        stage().dispatchEvent(event);
        harness().advance(400);
    }
    void press(const std::string& name)
    {
        harness().click(*m_prompt->button(name));
        harness().advance(400);
    }
    // Entries read type@target in the order of dispatch: opening the gallery shows as
    // "edit@stage", the request to save as "saveData@stage".
    std::vector<std::string> sent() const { return m_log.entries(); }

    std::shared_ptr<SaveAskScrim> m_prompt;

private:
    StageHarnessEventLog m_log;
};

}  // namespace

TEST_P(SaveAskScrimTest, AskingShowsThePromptAndKeepsTheNextOperation)
{
    ask();
    EXPECT_TRUE(m_prompt->visible());
    EXPECT_EQ(m_prompt->alpha(), 1);
    EXPECT_EQ(Model::instance().saveNextOperation(), "edit");
}

TEST_P(SaveAskScrimTest, CloseOpensTheGalleryWithoutSavingOnceTheFadeEnds)
{
    ask();
    press(DialogFrame::CLOSE_BUTTON);
    EXPECT_FALSE(m_prompt->visible());
    EXPECT_EQ(sent(), (std::vector<std::string>{"edit@stage"}));
    EXPECT_EQ(Model::instance().saveNextOperation(), std::nullopt);
}

// The back key and a start over leave the user where the question found them: no gallery, no save.
TEST_P(SaveAskScrimTest, TheBackKeyAndAStartOverOnlyCloseThePrompt)
{
    // Both rounds share one prompt and one log, so an event sent in the first round would fail the
    // second as well.
    for (const bool startOver : {false, true}) {
        ask();
        if (startOver) {
            CharacterEvent event(CharacterEvent::START_OVER);
            stage().dispatchEvent(event);
        } else {
            ASSERT_EQ(DialogFrame::topmostShown(stage()), m_prompt.get());
            m_prompt->dismiss();
        }
        harness().advance(400);
        EXPECT_FALSE(m_prompt->visible()) << startOver;
        EXPECT_TRUE(sent().empty()) << startOver;
        EXPECT_EQ(Model::instance().saveNextOperation(), std::nullopt) << startOver;
        EXPECT_EQ(DialogFrame::topmostShown(stage()), nullptr) << startOver;
    }
}

// The first round sends one edit and clears the pending operation. The second adds saveData but no
// further edit, and leaves "edit" pending for the save dialog.
TEST_P(SaveAskScrimTest, ASaveAfterAnEarlierCloseDoesNotOpenTheGalleryUnderTheSaveDialog)
{
    Model::instance().setLoggedIn(true);
    ask();
    press(DialogFrame::CLOSE_BUTTON);
    ask();
    press(SaveAskScrim::SAVE_BUTTON);
    EXPECT_EQ(sent(), (std::vector<std::string>{"edit@stage", "saveData@stage"}));
    // The save dialog opens the gallery when it closes.
    EXPECT_EQ(Model::instance().saveNextOperation(), "edit");
}

INSTANTIATE_TEST_SUITE_P(Environments, SaveAskScrimTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

class SaveAskScrimWebTest : public SaveAskScrimTest {};

TEST_P(SaveAskScrimWebTest, SaveWhileSignedOutSignsInFirstAndSavesOnlyAfterASignIn)
{
    ask();
    press(SaveAskScrim::SAVE_BUTTON);
    EXPECT_EQ(login().openings, 1);
    EXPECT_TRUE(login().lastFlag);
    EXPECT_TRUE(sent().empty());
    // The log is still empty here. Signing in has to set off the save by itself, with no second
    // press.
    login().signIn();
    harness().advance(400);
    EXPECT_EQ(sent(), (std::vector<std::string>{"saveData@stage"}));
    EXPECT_FALSE(m_prompt->visible());
}

TEST_P(SaveAskScrimWebTest, AnAbandonedSignInSavesNothingAndKeepsTheGalleryPending)
{
    ask();
    press(SaveAskScrim::SAVE_BUTTON);
    // Far longer than any fade here, so a save started by a timer instead of a sign-in would show
    // up in the log.
    harness().advance(5000);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(Model::instance().saveNextOperation(), "edit");
}

INSTANTIATE_TEST_SUITE_P(Web, SaveAskScrimWebTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

class SaveAskScrimAppTest : public SaveAskScrimTest {};

TEST_P(SaveAskScrimAppTest, SaveOnThePhoneNeedsNoSignIn)
{
    ask();
    press(SaveAskScrim::SAVE_BUTTON);
    EXPECT_EQ(login().openings, 0);
    EXPECT_EQ(sent(), (std::vector<std::string>{"saveData@stage"}));
}

INSTANTIATE_TEST_SUITE_P(App, SaveAskScrimAppTest, ::testing::Values(Model::MOBILE_APP));

}  // namespace qm
