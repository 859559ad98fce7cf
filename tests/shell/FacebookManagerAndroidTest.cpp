/*
 * Checks the Facebook client's login step by step, with no network: the test sends a login request
 * on the stage, then plays the service by telling the manual web view which address it has
 * reached. The client's answers are gathered as short strings, and the views it opened stay in a
 * list, so a test can look at both after each step. The cases cover the address that is opened,
 * which addresses count as the redirect, how a login can end, and what is kept for the next
 * request.
 */
#include "core/device/MobileData.h"
#include "core/events/SaveShareEvent.h"
#include "platform/device/MemorySecureStore.h"
#include "shell/FacebookManagerAndroid.h"
#include "shell/ManualWebView.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {

namespace {

const std::string SERVICE = "https://graph.example.test";
const std::string REDIRECT = "https://apps.example.test/quillmoor/done";

// The device client on a phone stage with a manual web view; the test plays Facebook's pages.
class FacebookManagerAndroidTest : public ::testing::Test {
protected:
    FacebookManagerAndroidTest()
    {
        // The space in the app id and the comma in the scope are there on purpose: they show up as
        // %20 and %2C in the address the first test expects, so a missing escape is noticed.
        auto config = std::make_shared<pugi::xml_document>();
        config->load_string(("<appConfig><facebook><graphHost>" + SERVICE +
                             "</graphHost><mobileAppId>app 7</mobileAppId><redirectUri>" + REDIRECT +
                             "</redirectUri><appScope>publish_stream,user_photos</appScope></facebook></appConfig>")
                                .c_str());
        MobileData::instance().setAppConfigXML(config);
        ManualWebView::install(m_views);
        m_client = FacebookManagerAndroid::instance();
        m_client->setSecureStore(&m_store);
        m_harness.stage().addChild(m_client);
        // An entry is the status, followed by a space and the key if there is one: "success
        // ?access_token=T0k3n" with a key, "success" without. A "?" stands for a missing status.
        m_harness.stage().addEventListener(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, m_listeners, "log",
                                           [this](Event& event) {
                                               const SaveShareData& data = static_cast<SaveShareEvent&>(event).data();
                                               m_answers.push_back(data.status.value_or("?") +
                                                                   (data.key ? " " + *data.key : ""));
                                           });
    }
    // The installed maker holds a reference to m_views, which goes with this fixture, so it has to
    // be taken out here.
    ~FacebookManagerAndroidTest() override { WebView::reset(); }

    void requestLogin()
    {
        SaveShareEvent request(SaveShareEvent::FACEBOOK_LOGIN_REQUEST);
        m_harness.stage().dispatchEvent(request);
    }
    // The view opened last. At least one must have been opened, as back() on an empty list is
    // undefined.
    ManualWebView& view() { return *m_views.back(); }

    StageHarness m_harness{480, 800};
    std::vector<std::shared_ptr<ManualWebView>> m_views;
    MemorySecureStore m_store;
    std::shared_ptr<FacebookManagerAndroid> m_client;
    std::vector<std::string> m_answers;
    ListenerOwner m_listeners;
};

}  // namespace

TEST_F(FacebookManagerAndroidTest, ALoginOpensTheAuthorizePageInAViewInsideTheStageMargins)
{
    requestLogin();
    ASSERT_EQ(m_views.size(), 1u);
    EXPECT_TRUE(view().opened);
    // The stage is 480 by 800. Margins of 10 left and right leave 460, and margins of 20 above and
    // below leave 760.
    EXPECT_EQ(view().viewport.x, 10);
    EXPECT_EQ(view().viewport.y, 20);
    EXPECT_EQ(view().viewport.width, 460);
    EXPECT_EQ(view().viewport.height, 760);
    ASSERT_EQ(view().loads.size(), 1u);
    EXPECT_EQ(view().loads[0], SERVICE + "/oauth/authorize?client_id=app%207"
                                         "&redirect_uri=https%3A%2F%2Fapps.example.test%2Fquillmoor%2Fdone"
                                         "&type=user_agent&display=popup&scope=publish_stream%2Cuser_photos");
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(FacebookManagerAndroidTest, TheRedirectWithATokenLogsInKeepsTheTokenAndWritesItToTheStore)
{
    requestLogin();
    view().arrive(REDIRECT + "#access_token=T0k3n&expires_in=3600");
    // The key is the token as a ready query string with its leading "?", and expires_in is cut
    // off.
    EXPECT_EQ(m_answers, std::vector<std::string>{"success ?access_token=T0k3n"});
    EXPECT_TRUE(view().disposed);
    EXPECT_EQ(m_client->accessToken(), "?access_token=T0k3n");
    EXPECT_EQ(m_store.value(FacebookManagerAndroid::TOKEN_MEMBER), "?access_token=T0k3n");

    // The client now has a token, so this request is answered without a view, and the answer
    // carries the status alone.
    requestLogin();
    EXPECT_EQ(m_views.size(), 1u) << "no second view in the same run";
    EXPECT_EQ(m_answers.back(), "success") << "at once, without the key";
}

TEST_F(FacebookManagerAndroidTest, ATokenWithoutItsLifetimeIsTheTokenAlone)
{
    requestLogin();
    // Nothing follows the token here, so its end is the end of the address and not an "&".
    view().arrive(REDIRECT + "#access_token=T0k3n");
    EXPECT_EQ(m_answers, std::vector<std::string>{"success ?access_token=T0k3n"});
}

// A user who turned the login down on the service's page cancelled it; any other ending without a token failed.
TEST_F(FacebookManagerAndroidTest, TheRedirectWithoutATokenEndsTheLoginCancelledOrWithAnError)
{
    // Only a denied access counts as cancelled. The last two endings do name access_token, once
    // with an empty value and once without "=", and neither may pass for a token.
    const std::vector<std::pair<std::string, std::string>> endings = {
        {"#error=access_denied&error_reason=user_denied", SaveShareData::CANCELLED},
        {"#error=server_error", "error"},
        {"", "error"},
        {"#access_token=&expires_in=3600", "error"},
        {"#expires_in=3600&access_token", "error"}};
    for (const auto& [ending, status] : endings) {
        m_answers.clear();
        // The round before has ended its login, so each request opens a new view, and view() is
        // that newest one.
        requestLogin();
        view().arrive(REDIRECT + ending);
        EXPECT_EQ(m_answers, std::vector<std::string>{status}) << ending;
        EXPECT_TRUE(view().disposed) << ending;
    }
    EXPECT_FALSE(m_client->accessToken().has_value());
    // A failed login must leave the store untouched, not write an empty token to it.
    EXPECT_EQ(m_store.writes(), 0);
}

TEST_F(FacebookManagerAndroidTest, AForeignAddressThatOnlyBeginsLikeTheRedirectIsNoRedirect)
{
    requestLogin();
    // Each address breaks one part of the match: a longer host name, a path that runs on without a
    // slash, another scheme, another port, and the redirect appearing only inside a query. A plain
    // comparison of beginnings would accept the first two.
    const std::vector<std::string> foreigners = {
        "https://apps.example.test.evil.example/quillmoor/done#access_token=X",
        "https://apps.example.test/quillmoor/doneevil#access_token=X",
        "http://apps.example.test/quillmoor/done#access_token=X",
        "https://apps.example.test:444/quillmoor/done#access_token=X",
        "https://graph.example.test/login.php?next=https://apps.example.test/quillmoor/done"};
    for (const std::string& foreign : foreigners) {
        view().arrive(foreign);
        EXPECT_TRUE(m_answers.empty()) << foreign;
    }
    EXPECT_FALSE(view().disposed);
    EXPECT_TRUE(m_client->isLoggingIn());
    // The same view is still open after all the foreign addresses, so the login can be finished in
    // it. "/deeper" matches because it starts a new path segment, unlike "doneevil".
    view().arrive(REDIRECT + "/deeper#access_token=Y&expires_in=1");
    EXPECT_EQ(m_answers, std::vector<std::string>{"success ?access_token=Y"}) << "a path below the redirect's is one";
}

TEST_F(FacebookManagerAndroidTest, TheUserCanGiveUpAnOpenLoginAndTryAgain)
{
    requestLogin();
    view().closeByUser();
    EXPECT_EQ(m_answers, std::vector<std::string>{SaveShareData::CANCELLED});
    EXPECT_TRUE(view().disposed);
    // The login has already ended through the view, so giving it up again must not send a second
    // answer.
    m_client->cancelLogin();
    EXPECT_EQ(m_answers.size(), 1u) << "nothing to cancel any more";

    requestLogin();
    ASSERT_EQ(m_views.size(), 2u);
    m_client->cancelLogin();
    EXPECT_EQ(m_answers, (std::vector<std::string>{SaveShareData::CANCELLED, SaveShareData::CANCELLED}));
    EXPECT_TRUE(view().disposed);
}

TEST_F(FacebookManagerAndroidTest, ALoginRequestWhileOneIsOpenIsIgnored)
{
    requestLogin();
    requestLogin();
    EXPECT_EQ(m_views.size(), 1u);
    EXPECT_TRUE(m_answers.empty());
}

TEST_F(FacebookManagerAndroidTest, ThePagesOwnMovesAreLoadedByTheClientButFormsGoAsSent)
{
    requestLogin();
    const std::string link = SERVICE + "/dialog/permissions";
    // False means that the owner stopped the move. The client then loads the address itself, and
    // the test gives it one frame to do so before looking.
    EXPECT_FALSE(view().pageMoves(link, false)) << "a link is cancelled";
    m_harness.advanceFrames(1);
    EXPECT_EQ(view().loads.back(), link) << "and loaded by the client";
    EXPECT_TRUE(view().pageMoves(SERVICE + "/login", true)) << "a form goes ahead with what it sends";
    // The two loads are the authorize page and the link. The form is left to the page, since
    // loading its address again would lose the data it sends.
    EXPECT_EQ(view().loads.size(), 2u);
}

TEST_F(FacebookManagerAndroidTest, ARedirectAddressOverPlainHttpToAnotherMachineIsRefused)
{
    // This replaces the fixture's configuration after the client was made, so the client has to go
    // by what the bridge holds at the time of the request.
    auto config = std::make_shared<pugi::xml_document>();
    config->load_string(("<appConfig><facebook><graphHost>" + SERVICE + "</graphHost><mobileAppId>a</mobileAppId>"
                         "<redirectUri>http://apps.example.test/done</redirectUri></facebook></appConfig>").c_str());
    MobileData::instance().setAppConfigXML(config);
    requestLogin();
    EXPECT_TRUE(m_views.empty());
    // The refusal may be answered on the next frame, so one passes before the answers are read.
    m_harness.advanceFrames(1);
    EXPECT_EQ(m_answers, std::vector<std::string>{"error"});
}

TEST_F(FacebookManagerAndroidTest, ANewRunStartsWithoutAToken)
{
    requestLogin();
    view().arrive(REDIRECT + "#access_token=T&expires_in=1");
    // The old client leaves the stage before the new one joins it; otherwise both could hear the
    // next request.
    m_harness.stage().removeChild(m_client.get());
    FacebookManagerAndroid::reset();
    m_client = FacebookManagerAndroid::instance();
    m_harness.stage().addChild(m_client);
    requestLogin();
    EXPECT_EQ(m_views.size(), 2u) << "the token of the earlier run is not read back";
}

}  // namespace qm
