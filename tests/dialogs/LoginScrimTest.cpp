/*
 * Tests signing in from end to end: the dialog is opened through the model, filled in and
 * submitted, and the outcome is read from its message, its buttons, the model and the requests the
 * site received. The fixture counts runs of the sign-in callback and requests for the unlocked
 * items, and logs the event that announces a loaded gallery. Tests that need another login address
 * change the configuration and rebuild the dialog before opening it. Replies come through the
 * event loop, so tests wait on a condition, then run some extra frames where something must not
 * happen.
 */
#include "core/events/EditCharacterEvent.h"
#include "core/model/UnlockDialog.h"
#include "dialogs/DialogSiteFixture.h"
#include "dialogs/LoginScrim.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarnessEventLog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {

namespace {

// These texts are written out, not looked up by key, so a change of wording in the configuration
// has to be repeated here.
const std::string INTRO = "SIGN IN TO YOUR QUILLMOOR ACCOUNT";
const std::string WAITING = "SIGNING IN...";
const std::string REFUSED = "SORRY, THAT USER NAME AND PASSWORD DO NOT MATCH. PLEASE TRY AGAIN.";
const std::string UNREACHABLE = "SORRY, THE QUILLMOOR SITE CANNOT BE REACHED. PLEASE TRY AGAIN LATER.";
const std::string SIGNED_IN = "YOU ARE SIGNED IN!";

// Takes the place of the unlock dialog in the model and merely counts how often the list is asked
// for.
class RecordingUnlockDialog : public UnlockDialog {
public:
    void getUnlockedList() override { ++requests; }
    int requests = 0;
};

class LoginScrimTest : public DialogSiteFixture, public ::testing::WithParamInterface<std::string> {
protected:
    LoginScrimTest() : DialogSiteFixture(GetParam())
    {
        build();
        Model::instance().setUnlockScrimRef(m_unlock);
        m_log.watch(stage(), {EditCharacterEvent::CHARACTER_DATA_LOADED});
    }

    // A dialog reads its configuration when it is built.
    void build()
    {
        // The old dialog leaves the stage first, so that two of them never answer the same
        // sign-in. On the first call there is none yet.
        if (m_dialog) stage().removeChild(m_dialog.get());
        m_dialog = addToStage(std::make_shared<LoginScrim>());
        // The model opens the dialog it was last given, so this reference has to follow each
        // rebuild.
        Model::instance().setLoginScrimRef(m_dialog);
    }

    // Passing true opens the dialog for an action that needs no unlocked items, and the request
    // for them after the sign-in is then left out.
    void open(bool disableUnlockList = false)
    {
        Model::instance().login([this] { ++m_callbacks; }, disableUnlockList);
        harness().advance(400);
    }
    // Returns right after the click, before any reply is handled, so a test can still see the
    // waiting state.
    void submit(const std::string& user, const std::string& password)
    {
        type(m_dialog->userInput(), user);
        type(m_dialog->passwordInput(), password);
        harness().click(*m_dialog->button(LoginScrim::SUBMIT_BUTTON));
    }
    // The login address moved to one that answers as the site does, `delayMs` later.
    void slowLogin(int delayMs)
    {
        site().addRoute("/slow-login", [this, delayMs](const LocalSiteRequest& request) {
            LocalSiteReply reply = m_accounts->handle(request);
            reply.delayMs = delayMs;
            return reply;
        });
        // This rebuilds the dialog, so a test has to slow the login down before it opens anything.
        loginAt(site().url("/slow-login"));
    }
    bool disabled(const std::string& name) const { return m_dialog->button(name)->disable(); }
    // The login address of the configuration moved to `address`.
    void loginAt(const std::string& address)
    {
        std::string text = shippedConfigText();
        const std::string shipped = SHIPPED_SITE + "/login";
        // The shipped address must occur in the text: otherwise find gives npos and replace throws
        // std::out_of_range.
        text.replace(text.find(shipped), shipped.size(), address);
        useConfiguration(text);
        build();
    }

    std::shared_ptr<LoginScrim> m_dialog;
    std::shared_ptr<RecordingUnlockDialog> m_unlock = std::make_shared<RecordingUnlockDialog>();
    StageHarnessEventLog m_log;
    int m_callbacks = 0;
};

}  // namespace

TEST_P(LoginScrimTest, TheDemoAccountSignsInLoadsTheGalleryRunsTheCallbackAndCloses)
{
    open();
    EXPECT_EQ(m_dialog->message(), INTRO);
    submit(DEMO_USER, DEMO_PASSWORD);
    EXPECT_EQ(m_dialog->message(), WAITING);
    EXPECT_TRUE(disabled(LoginScrim::SUBMIT_BUTTON));
    EXPECT_TRUE(disabled(LoginScrim::REGISTER_BUTTON));
    // Closing stays possible during the wait; other tests rely on it to leave a sign-in under way.
    EXPECT_FALSE(disabled(DialogFrame::CLOSE_BUTTON));
    ASSERT_TRUE(EventLoopWait::until([&] { return m_callbacks == 1; }));
    EXPECT_TRUE(Model::instance().loggedIn());
    EXPECT_EQ(Model::instance().qmLoginId(), DEMO_ID);
    EXPECT_EQ(m_dialog->message(), "YOU ARE SIGNED IN!");
    // The success shows while the dialog fades out over what the callback brings in.
    EXPECT_TRUE(m_dialog->visible());
    // More than half opaque means that the callback ran near the start of the fade and not after
    // it.
    EXPECT_GT(m_dialog->alpha(), 0.5);
    // The gallery's reply and the end of the fade may come in either order, so both are awaited.
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_log.entries().empty() && !m_dialog->visible(); }));
    EXPECT_EQ(m_log.entries(), (std::vector<std::string>{"LOADED!@stage"}));
    EXPECT_EQ(Model::instance().galleryState(), WebGallery::FetchState::Fetched);
    // The reset after a sign-in asks for the unlocked items, then shows the intro again.
    EXPECT_EQ(m_unlock->requests, 1);
    EXPECT_EQ(m_dialog->message(), INTRO);
    EXPECT_EQ(m_callbacks, 1);
}

TEST_P(LoginScrimTest, AWrongPasswordIsRefusedAndTheUserMayTryAgain)
{
    open();
    submit(DEMO_USER, "not the password");
    ASSERT_TRUE(EventLoopWait::until([&] { return m_dialog->message() == REFUSED; }));
    EXPECT_FALSE(Model::instance().loggedIn());
    EXPECT_EQ(m_callbacks, 0);
    EXPECT_TRUE(m_dialog->visible());
    for (const std::string& name : {DialogFrame::CLOSE_BUTTON, LoginScrim::REGISTER_BUTTON, LoginScrim::SUBMIT_BUTTON}) {
        EXPECT_FALSE(disabled(name)) << name;
    }
    EXPECT_EQ(m_dialog->userInput()->text(), DEMO_USER) << "the user name stays for the next try";
    // After a refusal the password is dropped and the placeholder comes back, unmasked so that it
    // can be read.
    EXPECT_EQ(m_dialog->passwordInput()->field()->text(), "your password");
    EXPECT_FALSE(m_dialog->passwordInput()->field()->displayAsPassword());
    type(m_dialog->passwordInput(), DEMO_PASSWORD);
    harness().click(*m_dialog->button(LoginScrim::SUBMIT_BUTTON));
    EXPECT_TRUE(EventLoopWait::until([&] { return m_callbacks == 1; }));
}

TEST_P(LoginScrimTest, WithTheSiteDownTheDialogSaysSoKeepsBothFieldsAndLetsTheUserTryAgainOrClose)
{
    std::string address;
    {
        // A site is started only to obtain a real local address. It is gone at the end of the
        // block, so nothing answers there when the dialog tries.
        LocalSite gone;
        ASSERT_TRUE(gone.start());
        address = gone.url("/login");
    }
    loginAt(address);
    open();
    submit(DEMO_USER, DEMO_PASSWORD);
    EXPECT_EQ(m_dialog->message(), WAITING);
    ASSERT_TRUE(EventLoopWait::until([&] { return m_dialog->message() == UNREACHABLE; }));
    for (const std::string& name : {DialogFrame::CLOSE_BUTTON, LoginScrim::REGISTER_BUTTON, LoginScrim::SUBMIT_BUTTON}) {
        EXPECT_FALSE(disabled(name)) << name;
    }
    EXPECT_EQ(m_dialog->userInput()->text(), DEMO_USER);
    // Unlike after a refusal the password is kept, because no site has judged it.
    EXPECT_EQ(m_dialog->passwordInput()->text(), DEMO_PASSWORD);
    harness().click(*m_dialog->button(LoginScrim::SUBMIT_BUTTON));
    EXPECT_EQ(m_dialog->message(), WAITING) << "a second try is sent";
    ASSERT_TRUE(EventLoopWait::until([&] { return m_dialog->message() == UNREACHABLE; }));
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());
    // Closing also resets the dialog, so the failure text does not greet the next opening.
    EXPECT_EQ(m_dialog->message(), INTRO);
    EXPECT_FALSE(disabled(LoginScrim::SUBMIT_BUTTON));
    EXPECT_EQ(m_callbacks, 0);
    EXPECT_FALSE(Model::instance().loggedIn());
}

TEST_P(LoginScrimTest, ThePasswordIsMaskedOnlyWhileItHoldsTheUsersText)
{
    open();
    const auto& field = m_dialog->passwordInput()->field();
    EXPECT_FALSE(field->displayAsPassword());
    type(m_dialog->passwordInput(), "secret");
    EXPECT_TRUE(field->displayAsPassword());
    EXPECT_EQ(field->text(), "secret");
    // Six presses, one for each letter of "secret", empty the field. Moving to the other field
    // then brings the placeholder back.
    for (int i = 0; i < 6; ++i) harness().pressKey(8);
    harness().click(*m_dialog->userInput()->field());
    EXPECT_EQ(field->text(), "your password");
    EXPECT_FALSE(field->displayAsPassword());
}

TEST_P(LoginScrimTest, APlaceholderFieldTurnsRedAndNothingIsSent)
{
    open();
    // Typing the placeholder's own words counts as leaving the field unfilled. The password field
    // is not touched at all, and both must be marked by the same click.
    type(m_dialog->userInput(), "your user name");
    harness().click(*m_dialog->button(LoginScrim::SUBMIT_BUTTON));
    // A request would need a few frames to reach the site, so an empty list means something only
    // after them.
    EventLoopWait::frames(5);
    EXPECT_EQ(m_dialog->userInput()->field()->textColor(), DialogInput::INVALID_COLOR);
    EXPECT_EQ(m_dialog->passwordInput()->field()->textColor(), DialogInput::INVALID_COLOR);
    EXPECT_EQ(m_dialog->message(), INTRO);
    EXPECT_TRUE(site().requests().empty());
}

// The password travels only encrypted, or to this machine.
TEST_P(LoginScrimTest, APasswordIsNeverSentInTheClearToAnotherMachine)
{
    // Installed before the dialog is rebuilt, so a request that did go out would be counted here
    // instead of reaching the network.
    const auto transport = FakeTransport::install();
    loginAt("http://quillmoor.example/login");
    open();
    submit(DEMO_USER, DEMO_PASSWORD);
    harness().advance(1000);
    EXPECT_EQ(transport->requestCount(), 0u);
    EXPECT_EQ(m_dialog->message(), UNREACHABLE) << "the refused request ends the wait";
    EXPECT_FALSE(disabled(LoginScrim::SUBMIT_BUTTON));
}

// The id becomes part of the gallery's address.
TEST_P(LoginScrimTest, AnIdThatIsNotAPlainIdIsRefused)
{
    site().addRoute("/odd-login", [](const LocalSiteRequest&) {
        // The reply is otherwise that of a successful sign-in, with an empty error element and a
        // user, so the id alone must cause the refusal.
        return LocalSiteReply::text("<response><error/><user id=\"../123\"/></response>");
    });
    loginAt(site().url("/odd-login"));
    open();
    submit(DEMO_USER, DEMO_PASSWORD);
    ASSERT_TRUE(EventLoopWait::until([&] { return m_dialog->message() == REFUSED; }));
    EXPECT_FALSE(Model::instance().loggedIn());
    EXPECT_EQ(m_callbacks, 0);
}

TEST_P(LoginScrimTest, ASignInThatArrivesAfterTheCloseStillSignsInAndRunsOnlyTheLastCallback)
{
    slowLogin(300);
    int first = 0;
    // This first callback is replaced by the one that open() passes next, and must not run.
    Model::instance().login([&first] { ++first; }, true);
    open(true);
    submit(DEMO_USER, DEMO_PASSWORD);
    // The reply is delayed, so the dialog is closed while the sign-in is still under way.
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    ASSERT_TRUE(EventLoopWait::until([&] { return m_callbacks == 1; }));
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Model::instance().loggedIn());
    EXPECT_TRUE(EventLoopWait::until([&] { return !m_log.entries().empty(); }));
    // Extra frames show that the late success neither brings the closed dialog back nor leaves its
    // text behind.
    EventLoopWait::frames(30);
    EXPECT_FALSE(m_dialog->visible());
    EXPECT_EQ(m_dialog->message(), INTRO);
    // Opened for an action that needs no unlocked items.
    EXPECT_EQ(m_unlock->requests, 0);
}

TEST_P(LoginScrimTest, ASignInThatArrivesAfterTheDialogWasOpenedAgainEndsThatOpeningSignedIn)
{
    // The delay has to outlast both the closing and the second opening. The assertion on the intro
    // text below stops the test if the reply came too early.
    slowLogin(600);
    open();
    submit(DEMO_USER, DEMO_PASSWORD);
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    harness().advance(400);
    ASSERT_FALSE(m_dialog->visible());
    open();
    ASSERT_EQ(m_dialog->message(), INTRO);
    ASSERT_TRUE(EventLoopWait::until([&] { return m_callbacks == 1; }));
    EXPECT_TRUE(Model::instance().loggedIn());
    EXPECT_EQ(m_dialog->message(), SIGNED_IN);
    EXPECT_TRUE(m_dialog->isFadingOut());
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());
    // The late reply ends the second opening with the usual reset, which asks for the unlocked
    // items once and not once for each opening.
    EXPECT_EQ(m_unlock->requests, 1);
}

TEST_P(LoginScrimTest, TabMovesBetweenTheFieldsInOrderShiftTabGoesBackAndReturnSignsIn)
{
    open();
    const Stage& bus = stage();
    const auto user = m_dialog->userInput()->field().get();
    const auto password = m_dialog->passwordInput()->field().get();
    harness().pressKey(KeyboardEvent::TAB);
    EXPECT_EQ(bus.focus(), user) << "the first Tab of an opening";
    harness().typeText(DEMO_USER);
    harness().pressKey(KeyboardEvent::TAB);
    EXPECT_EQ(bus.focus(), password);
    harness().typeText(DEMO_PASSWORD);
    harness().pressKey(KeyboardEvent::TAB);
    EXPECT_EQ(bus.focus(), user) << "Tab goes round";
    harness().pressShifted(KeyboardEvent::TAB);
    EXPECT_EQ(bus.focus(), password);
    EXPECT_EQ(m_dialog->userInput()->text(), DEMO_USER);
    EXPECT_EQ(m_dialog->passwordInput()->text(), DEMO_PASSWORD);
    harness().pressKey(KeyboardEvent::ENTER);
    EXPECT_EQ(m_dialog->message(), WAITING);
    ASSERT_TRUE(EventLoopWait::until([&] { return m_callbacks == 1; }));
    // Pressed again after the sign-in, while the submit button should still be disabled.
    harness().pressKey(KeyboardEvent::ENTER);
    EventLoopWait::frames(10);
    const auto& requests = site().requests();
    // Counts by path, because loading the gallery may add requests of its own to the list.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const auto& request) { return request.path == "/login"; }), 1)
        << "Return presses no disabled button";
}

TEST_P(LoginScrimTest, AlreadySignedInAtBuildTheDialogLoadsTheGalleryOnce)
{
    // Signed in before the second dialog is built; the fixture's own dialog was built while signed
    // out.
    signIn();
    auto another = addToStage(std::make_shared<LoginScrim>());
    EXPECT_TRUE(EventLoopWait::until([&] { return !m_log.entries().empty(); }));
    // Leaves time for a second load to be logged, which would add another entry.
    EventLoopWait::frames(10);
    EXPECT_EQ(m_log.entries(), (std::vector<std::string>{"LOADED!@stage"}));
}

INSTANTIATE_TEST_SUITE_P(Web, LoginScrimTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

}  // namespace qm
