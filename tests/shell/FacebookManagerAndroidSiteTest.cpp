/*
 * Runs the Facebook client end to end against a local site: a request event goes out on the stage,
 * the client works through the scripted web view or the site, and its answer comes back as another
 * stage event. The fixture writes the answers it listens for into one list, and the tests wait on
 * that list because the replies arrive while the event loop runs. One test follows a login and an
 * upload through to the files the site stores; the other covers uploads without a token and with
 * one the site doesn't know.
 */
#include "core/device/MobileData.h"
#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogSiteFixture.h"
#include "platform/device/MemorySecureStore.h"
#include "platform/device/ScriptedWebView.h"
#include "platform/display/BitmapData.h"
#include "shell/FacebookManagerAndroid.h"
#include "site/SiteFacebookRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm {

namespace {

// The device client against the local site's stand-in for Facebook, through the scripted web view, driven
// by events as the Facebook dialog sends them.
class FacebookManagerAndroidSiteTest : public DialogSiteFixture {
protected:
    FacebookManagerAndroidSiteTest() : DialogSiteFixture(Model::MOBILE_APP)
    {
        ScriptedWebView::install();
        // A directory for each test name, emptied first, so that a photo-1.png found later was
        // stored by this test and not left by an earlier run.
        m_photos = std::string(QM_TEST_BINARY_DIR) + "/device_facebook_photos/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_photos);
        m_facebook = SiteFacebookRoutes::install(m_site, m_photos.string());
        MobileData::instance().setAppConfigXML(Model::instance().appConfigXML());
        m_client = FacebookManagerAndroid::instance();
        m_client->setSecureStore(&m_store);
        stage().addChild(m_client);
        for (const std::string& type : {SaveShareEvent::FACEBOOK_LOGIN_COMPLETE,
                                        SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE, SaveShareEvent::FACEBOOK_ERROR}) {
            // An entry is the type, a space, then the status and the error run together. An event
            // with neither still leaves the space, which is why the refused upload is compared
            // with the type plus " ".
            stage().addEventListener(type, m_listeners, "log", [this](Event& event) {
                const SaveShareData& data = static_cast<SaveShareEvent&>(event).data();
                m_answers.push_back(event.type() + " " + data.status.value_or("") + data.error.value_or(""));
            });
        }
    }
    ~FacebookManagerAndroidSiteTest() override { ScriptedWebView::uninstall(); }

    void send(const std::string& type, std::shared_ptr<BitmapData> picture = nullptr)
    {
        SaveShareEvent request(type, {.bmpData = std::move(picture)});
        stage().dispatchEvent(request);
    }
    // Call it with m_answers empty: the last wait ends on any entry, so an old one would end it
    // before the login is answered. A failed ASSERT leaves only this helper, not the test, so
    // callers check m_answers themselves afterwards.
    void logIn()
    {
        send(SaveShareEvent::FACEBOOK_LOGIN_REQUEST);
        ASSERT_EQ(ScriptedWebView::made().size(), 1u);
        const auto view = ScriptedWebView::made().back();
        // The form can be filled in only once the page has come from the site, so this waits for
        // loading to end and for some page text.
        ASSERT_TRUE(EventLoopWait::until([&] { return !view->isLoading() && !view->page().empty(); }));
        view->submitForm({{"email", "fan@example.com"}, {"pass", "a setting of this test"}}, "login");
        ASSERT_TRUE(EventLoopWait::until([&] { return !m_answers.empty(); }));
    }
    std::shared_ptr<BitmapData> picture() const
    {
        auto made = std::make_shared<BitmapData>(4, 4);
        made->fillRect({0, 0, 4, 4}, 0xFF336699);
        return made;
    }

    std::filesystem::path m_photos;
    std::shared_ptr<SiteFacebookRoutes> m_facebook;
    MemorySecureStore m_store;
    std::shared_ptr<FacebookManagerAndroid> m_client;
    std::vector<std::string> m_answers;
    ListenerOwner m_listeners;
};

}  // namespace

TEST_F(FacebookManagerAndroidSiteTest, LogsInOnTheServicesPagesAndPostsThePictureWithItsCaption)
{
    logIn();
    ASSERT_EQ(m_answers, std::vector<std::string>{SaveShareEvent::FACEBOOK_LOGIN_COMPLETE + " success"});
    ASSERT_TRUE(m_client->accessToken().has_value());
    EXPECT_EQ(m_store.value(FacebookManagerAndroid::TOKEN_MEMBER), m_client->accessToken());

    send(SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, picture());
    // The login's answer is still in the list, so the upload's makes it two.
    ASSERT_TRUE(EventLoopWait::until([&] { return m_answers.size() == 2; }));
    EXPECT_EQ(m_answers.back(), SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE + " success");
    std::ifstream caption(m_photos / "photo-1.txt");
    std::ostringstream text;
    text << caption.rdbuf();
    EXPECT_EQ(text.str(), Model::instance().appConfig().text("facebook/uploadMessage"));
    EXPECT_TRUE(std::filesystem::exists(m_photos / "photo-1.png"));
}

TEST_F(FacebookManagerAndroidSiteTest, ARefusedUploadIsAnErrorWithTheServicesReply)
{
    // No login has taken place yet. The client has to answer by itself, and the site's request
    // count of 0 shows that it did.
    send(SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, picture());
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_answers.empty(); }));
    EXPECT_EQ(m_answers, std::vector<std::string>{SaveShareEvent::FACEBOOK_ERROR + " "}) << "no token, nothing sent";
    EXPECT_EQ(m_site.requests().size(), 0u);

    m_answers.clear();
    logIn();
    ASSERT_EQ(m_answers, std::vector<std::string>{SaveShareEvent::FACEBOOK_LOGIN_COMPLETE + " success"});
    // A service started afresh knows no token of before.
    m_facebook = SiteFacebookRoutes::install(m_site, m_photos.string());
    // The client still holds the token from the login while the site has been replaced, so this
    // upload is sent and it is the service that turns it down.
    m_answers.clear();
    send(SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, picture());
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_answers.empty(); }));
    // A success sent after the error would come a little later, so some frames pass before the
    // answers are counted.
    EventLoopWait::frames(5);
    ASSERT_EQ(m_answers.size(), 1u) << "no upload success after the error";
    // rfind with position 0 can match only at the start, so this asks whether the entry begins
    // with the error type.
    EXPECT_EQ(m_answers[0].rfind(SaveShareEvent::FACEBOOK_ERROR, 0), 0u) << m_answers[0];
    EXPECT_NE(m_answers[0].find("Invalid OAuth access token."), std::string::npos) << m_answers[0];
}

}  // namespace qm
