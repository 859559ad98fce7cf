/*
 * Takes the Facebook dialog through login, picture upload and closing, and checks its messages,
 * its buttons, the stored photo and the events it sends. In the two web environments the login
 * runs in a scripted web view against the local site, and the photo is posted there. In the app
 * the dialog only sends events, and the test answers them in place of the device. Both ways keep
 * the login for later openings, and both must ignore answers that come too late. The order is
 * fixed: open, log in, click upload, answer with a picture, close.
 */
#include "core/net/OAuthLoginAddresses.h"
#include "dialogs/FacebookClient.h"
#include "dialogs/FacebookFixture.h"
#include "dialogs/UnlockScrim.h"
#include "platform/net/PictureDecoder.h"
#include "support/ShippedWardrobe.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace qm {

namespace {

// The item unlocked by a finished post in the web environments; it appears as text in the event
// log and in the model.
constexpr int FACEBOOK_OBJID = 1106;

// A file that cannot be opened gives an empty vector, which then fails in the decoder or the
// comparison.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fileText(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Everything the program writes to its logs while it lives: the standard streams and Qt's messages.
class LogCapture {
public:
    // Each stream's old buffer and Qt's old handler are kept for the destructor. m_text is
    // declared first and so exists before its buffer is handed out. Qt's text is static and must
    // be emptied here, or it would still hold what an earlier capture left.
    LogCapture()
        : m_err(std::cerr.rdbuf(m_text.rdbuf())), m_log(std::clog.rdbuf(m_text.rdbuf())),
          m_qt(qInstallMessageHandler(&LogCapture::record))
    {
        qtText().clear();
    }
    // Runs before m_text is destroyed, so the streams are not left pointing at a buffer that is
    // gone. This also holds when a failed ASSERT leaves the test early.
    ~LogCapture()
    {
        std::cerr.rdbuf(m_err);
        std::clog.rdbuf(m_log);
        qInstallMessageHandler(m_qt);
    }
    // The streams' text comes first and Qt's after it, so the order between the two is lost; a
    // search for a word does not need it.
    std::string text() const { return m_text.str() + qtText(); }

private:
    // Qt takes a plain function as its handler, with no object to go with it, so the text has to
    // be static. Two captures at one time would share it.
    static std::string& qtText()
    {
        static std::string text;
        return text;
    }
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        qtText() += message.toStdString() + "\n";
    }

    std::ostringstream m_text;
    std::streambuf* m_err;
    std::streambuf* m_log;
    QtMessageHandler m_qt;
};

// For the environments where the dialog itself logs in through a web view and posts to the
// service.
class FacebookScrimTest : public FacebookFixture, public ::testing::WithParamInterface<std::string> {
protected:
    FacebookScrimTest() : FacebookFixture(GetParam()) {}

    bool onFlagShip() const { return GetParam() == Model::FLAG_SHIP; }
    // What closing sends when nothing was unlocked: the flagship releases its background, the
    // mobile site sends nothing.
    std::vector<std::string> closingEvents() const
    {
        std::vector<std::string> events;
        if (onFlagShip()) events.push_back(SaveShareEvent::HIDE_BG_SCRIM);
        return events;
    }
    // Needs the upload step to be showing. The click makes the dialog ask for a picture, and the
    // post starts once the picture is given.
    void upload()
    {
        click(FacebookScrim::UPLOAD_BUTTON);
        answerPicture();
    }
};

// For the app, where login and upload are requests to the device. Answers are dispatched directly,
// so the dialog has reacted by the time the helper returns and no wait is needed.
class FacebookDeviceTest : public FacebookFixture {
protected:
    FacebookDeviceTest() : FacebookFixture(Model::MOBILE_APP) {}

    void answerLogin(const std::string& status, std::optional<std::string> key)
    {
        SaveShareEvent answer(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, {.status = status, .key = std::move(key)});
        stage().dispatchEvent(answer);
    }
    // The status follows from the type: "error" for FACEBOOK_ERROR and "success" for the others.
    void answer(const std::string& type)
    {
        SaveShareEvent reply(type, {.status = type == SaveShareEvent::FACEBOOK_ERROR ? "error" : "success"});
        stage().dispatchEvent(reply);
    }
    void logInOnDevice()
    {
        open();
        click(FacebookScrim::LOGIN_BUTTON);
        answerLogin("success", "?access_token=device");
    }
};

}  // namespace

TEST_P(FacebookScrimTest, OpensAtTheIntroWithCloseAndLogin)
{
    open();
    EXPECT_TRUE(m_dialog->visible());
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_TRUE(shows(DialogFrame::CLOSE_BUTTON));
    EXPECT_TRUE(shows(FacebookScrim::LOGIN_BUTTON));
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));
    // Opening alone must not start a login; the web view is made on the click.
    EXPECT_TRUE(ScriptedWebView::made().empty());
}

TEST_P(FacebookScrimTest, LoginOnTheServicesFormThenPostStoresThePhotoAndUnlocksOnClose)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    const auto view = loginPage();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isOpen());
    // The web view leaves 10 free at the left and right and 20 at the top and bottom. That makes
    // 970 by 560 on the flagship's 990 by 600 stage and 460 by 760 on the mobile site.
    const double width = onFlagShip() ? 990 : 480;
    const double height = onFlagShip() ? 600 : 800;
    EXPECT_EQ(view->viewport().x, 10);
    EXPECT_EQ(view->viewport().y, 20);
    EXPECT_EQ(view->viewport().width, width - 20);
    EXPECT_EQ(view->viewport().height, height - 40);
    EXPECT_NE(view->page().find("<form"), std::string::npos);

    view->submitForm({{"email", "fan@example.com"}, {"pass", "a setting of this test"}}, "login");
    ASSERT_TRUE(waitFor("uploadPhotoMessage"));
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");
    // The view has done its work once the session exists, and it must not stay over the dialog.
    EXPECT_TRUE(view->isDisposed());
    EXPECT_TRUE(m_dialog->client().hasSession());
    EXPECT_TRUE(shows(FacebookScrim::UPLOAD_BUTTON));
    EXPECT_FALSE(shows(FacebookScrim::LOGIN_BUTTON));

    click(FacebookScrim::UPLOAD_BUTTON);
    // The dialog has asked for the picture but not received it, so this is the moment to see the
    // waiting message and the disabled button.
    EXPECT_EQ(m_pictureRequests, 1);
    EXPECT_EQ(m_dialog->message(), "UPLOADING TO FACEBOOK...");
    EXPECT_FALSE(enabled(FacebookScrim::UPLOAD_BUTTON));
    answerPicture();
    ASSERT_TRUE(waitFor("uploadPhotoCompleteMessage"));
    EXPECT_EQ(m_dialog->message(), "UPLOAD COMPLETE!");
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));

    const auto photos = storedPhotos();
    ASSERT_EQ(photos.size(), 1u);
    const auto decoded = PictureDecoder::decode(fileBytes(photos.front()), 64);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<BitmapData>>(decoded));
    EXPECT_EQ(std::get<std::shared_ptr<BitmapData>>(decoded)->getPixel32(2, 2), PICTURE_COLOUR);
    // The service keeps the caption beside the photo under the same name with another extension.
    EXPECT_EQ(fileText(std::filesystem::path(photos.front()).replace_extension(".txt")),
              "My Latest Quillmoor Character. You can make one too: " + m_site.url("/"));

    close();
    // The unlock comes after the events of a plain close, and on the mobile site it is the only
    // one.
    std::vector<std::string> expected = closingEvents();
    expected.push_back(SaveShareEvent::ADD_UNLOCKED_ITEM + " " + std::to_string(FACEBOOK_OBJID));
    EXPECT_EQ(m_sent, expected);
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));
}

// Each step's main action, log in and then upload, wears the yellow of every dialog's main button.
TEST_P(FacebookScrimTest, TheMainActionOfEachStepIsYellow)
{
    open();
    EXPECT_EQ(m_dialog->button(FacebookScrim::LOGIN_BUTTON)->sizeObject()->color, TextLook::HIGHLIGHT);
    logIn();
    ASSERT_TRUE(shows(FacebookScrim::UPLOAD_BUTTON));
    EXPECT_EQ(m_dialog->button(FacebookScrim::UPLOAD_BUTTON)->sizeObject()->color, TextLook::HIGHLIGHT);
}

TEST_P(FacebookScrimTest, TheAuthorizePageGetsTheConfiguredValuesUnchangedEvenWithQueryCharacters)
{
    const std::string redirect = m_site.url(SiteFacebookRoutes::REDIRECT_PATH) + "?from=creator&x=1";
    // The ampersands are escaped for the XML and become plain ones when it is parsed. The site
    // splits the query again, so the values match only if the dialog escaped them; otherwise
    // "quill&moor=1" would arrive as two parameters. The second edit names the shipped address
    // because the edits are made before the addresses are moved.
    reconfigure({{"<appId>quillmoor-local</appId>", "<appId>quill&amp;moor=1</appId>"},
                 {SHIPPED_SITE + SiteFacebookRoutes::REDIRECT_PATH + "</redirectUri>",
                  m_site.url(SiteFacebookRoutes::REDIRECT_PATH) + "?from=creator&amp;x=1</redirectUri>"}});
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    ASSERT_NE(loginPage(), nullptr);
    const auto& requests = m_site.requests();
    // Searches from the end to get the latest request for the page. The list is compared as pairs
    // in order, so an extra or moved parameter fails as well.
    const auto authorize = std::find_if(requests.rbegin(), requests.rend(), [](const auto& request) {
        return request.path == SiteFacebookRoutes::AUTHORIZE_PATH;
    });
    ASSERT_NE(authorize, requests.rend());
    const std::vector<LocalSiteRequest::Pair> expected = {{"client_id", "quill&moor=1"},
                                                          {"redirect_uri", redirect},
                                                          {"type", "user_agent"},
                                                          {"display", "popup"},
                                                          {"scope", "publish_stream,user_photos"}};
    EXPECT_EQ(authorize->query, expected);
}

TEST_P(FacebookScrimTest, CancellingOnTheServicesPageGoesQuietlyBackToTheIntroWithTheLoginToTryAgain)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    const auto view = loginPage();
    ASSERT_NE(view, nullptr);
    view->submitForm({}, "cancel");
    // The cancel goes through the site and comes back as a page load, so the test waits for the
    // view to be disposed before looking at the dialog.
    ASSERT_TRUE(EventLoopWait::until([&] { return view->isDisposed(); }));
    EventLoopWait::frames(2);
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_TRUE(view->isDisposed());
    EXPECT_FALSE(m_dialog->client().hasSession());
    EXPECT_TRUE(shows(FacebookScrim::LOGIN_BUTTON));
    EXPECT_TRUE(enabled(FacebookScrim::LOGIN_BUTTON));
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));

    logIn();
    // The cancelled view is not used again; the second login makes a new one.
    EXPECT_EQ(ScriptedWebView::made().size(), 2u);
}

TEST_P(FacebookScrimTest, ClosingTheWebViewOrEscapeCancelsTheLogin)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    const auto view = loginPage();
    ASSERT_NE(view, nullptr);
    // Unlike the cancel button on the page, this involves no request, so the dialog is checked at
    // once.
    view->closeByUser();
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_TRUE(view->isDisposed());
    EXPECT_FALSE(m_dialog->client().hasSession());
    EXPECT_TRUE(enabled(FacebookScrim::LOGIN_BUTTON));
}

TEST_P(FacebookScrimTest, AClickOnLoginWhileTheWebViewIsOpenOpensNoSecondOne)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    ASSERT_NE(loginPage(), nullptr);
    click(FacebookScrim::LOGIN_BUTTON);
    // Time for a second view or page request to show up, if the click had started one. The first
    // view must still be able to finish the login.
    EventLoopWait::frames(5);
    EXPECT_EQ(ScriptedWebView::made().size(), 1u);
    EXPECT_EQ(requestsTo(SiteFacebookRoutes::AUTHORIZE_PATH), 1u);
    ScriptedWebView::made().front()->submitForm({{"email", "fan@example.com"}, {"pass", "x"}}, "login");
    EXPECT_TRUE(waitFor("uploadPhotoMessage"));
}

TEST_P(FacebookScrimTest, ALaterOpeningOfTheRunStartsAtTheUploadStep)
{
    open();
    logIn();
    close();
    // Closing resets what is shown but not the session, so the next opening goes straight to the
    // upload step and makes no further view.
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    open();
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");
    EXPECT_TRUE(shows(FacebookScrim::UPLOAD_BUTTON));
    EXPECT_FALSE(shows(FacebookScrim::LOGIN_BUTTON));
    EXPECT_EQ(ScriptedWebView::made().size(), 1u);
}

TEST_P(FacebookScrimTest, AFailedPostShowsTheFailureAndUnlocksNothing)
{
    // The service cannot store the photo: its folder is a file.
    std::filesystem::create_directories(m_photos.parent_path());
    // The fixture has removed the photo folder, and opening a stream creates no directories, so
    // the parent is made first. A file under the folder's name then keeps the service from storing
    // anything.
    std::ofstream(m_photos.string()) << "in the way";
    open();
    logIn();
    upload();
    ASSERT_TRUE(waitFor("facebookErrorMessage"));
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));
    // Shows that the post did reach the service and was not repeated after the failure.
    EXPECT_EQ(requestsTo(SiteFacebookRoutes::PHOTOS_PATH), 1u);
    close();
    EXPECT_EQ(m_sent, closingEvents());
}

TEST_P(FacebookScrimTest, APictureRequestNobodyAnsweredLeavesNoListenerBehind)
{
    open();
    logIn();
    click(FacebookScrim::UPLOAD_BUTTON);
    EXPECT_EQ(m_dialog->message(), "UPLOADING TO FACEBOOK...");
    // Closes while the picture is still owed. If the first request's listener survived, the single
    // picture given below would start two posts, so two picture requests must lead to one post and
    // one photo.
    close();
    open();
    upload();
    ASSERT_TRUE(waitFor("uploadPhotoCompleteMessage"));
    // Gives a second post time to arrive before the requests are counted.
    EventLoopWait::frames(10);
    EXPECT_EQ(m_pictureRequests, 2);
    EXPECT_EQ(requestsTo(SiteFacebookRoutes::PHOTOS_PATH), 1u);
    EXPECT_EQ(storedPhotos().size(), 1u);
}

TEST_P(FacebookScrimTest, NoLogEverHoldsTheToken)
{
    std::string logged;
    {
        LogCapture capture;
        open();
        logIn();
        upload();
        ASSERT_TRUE(waitFor("uploadPhotoCompleteMessage"));
        // Copied inside the block, because the capture ends with it. The checks below then run
        // with the normal streams back in place.
        logged = capture.text();
    }
    // The real token of this run is taken from the address where the view ended. Without one the
    // search would prove nothing, hence the ASSERT.
    const auto token = OAuthLoginAddresses::accessToken(ScriptedWebView::made().back()->location());
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(logged.find(*token), std::string::npos) << logged;
    EXPECT_EQ(logged.find("access_token"), std::string::npos) << logged;
}

TEST_P(FacebookScrimTest, ThePostAndTheUnlockAfterItTravelWithTheSitesOneSession)
{
    // The unlock needs more than the dialog: the wardrobe, a route that stores unlocks for the
    // accounts, a second dialog that hears the unlock event, and a signed-in user. All of it must
    // be in place before close(), which sends the event.
    ASSERT_TRUE(ShippedWardrobe::load(GetParam()));
    SiteUnlockRoutes::install(m_site, m_accounts, outbox() + "/../unlocks");
    addToStage(std::make_shared<UnlockScrim>());
    signIn();
    open();
    logIn();
    upload();
    ASSERT_TRUE(waitFor("uploadPhotoCompleteMessage"));
    close();
    // The unlock is a request that starts on closing, so the model gets its list some time later.
    ASSERT_TRUE(EventLoopWait::until([] { return Model::instance().unlockedItems().has_value(); }));
    EXPECT_EQ(Model::instance().unlockedItems(), (std::vector<std::string>{std::to_string(FACEBOOK_OBJID)}));
}

TEST_P(FacebookScrimTest, AServiceAddressThatWouldCarryTheTokenInTheClearOpensNoLogin)
{
    // Swaps the host for a remote one without encryption and keeps the rest of the address. The
    // dialog must refuse before a view is made, so that no token is issued at all.
    reconfigure({{"<graphHost>" + SHIPPED_SITE, "<graphHost>http://graph.example"}});
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    harness().advanceFrames(2);
    EXPECT_EQ(m_dialog->message(), "FACEBOOK FAIL. PLEASE TRY AGAIN LATER.");
    EXPECT_TRUE(ScriptedWebView::made().empty());
}

// The app is left out, because it makes no web view and has its own tests below.
INSTANTIATE_TEST_SUITE_P(Web, FacebookScrimTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

TEST_F(FacebookDeviceTest, TheDeviceLoginAndPostGoThroughEventsAndCountAPageView)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    EXPECT_EQ(m_dialog->message(), "LOGGING INTO FACEBOOK...");
    EXPECT_FALSE(enabled(FacebookScrim::LOGIN_BUTTON));
    EXPECT_EQ(m_sent, std::vector<std::string>{SaveShareEvent::FACEBOOK_LOGIN_REQUEST});
    answerLogin("success", "?access_token=device");
    EXPECT_EQ(m_dialog->accessKey(), "?access_token=device");
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");

    click(FacebookScrim::UPLOAD_BUTTON);
    answerPicture();
    // Compares pointers: the upload request carries the very bitmap the test supplied.
    EXPECT_EQ(m_uploaded, m_picture);
    answer(SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE);
    // An error after the completed upload must change nothing; the first answer decides.
    answer(SaveShareEvent::FACEBOOK_ERROR);
    EXPECT_EQ(m_dialog->message(), "UPLOAD COMPLETE!");
    ASSERT_TRUE(EventLoopWait::until([&] { return !m_analytics.pageViews().empty(); }));
    EXPECT_NE(m_analytics.pageViews().back().queryValue("pageName").find("Facebook"), std::string::npos);

    close();
    // Closing adds neither a background event nor an unlock here; a finished post in the app
    // counts as a page view instead.
    EXPECT_EQ(m_sent, (std::vector<std::string>{SaveShareEvent::FACEBOOK_LOGIN_REQUEST,
                                                SaveShareEvent::FACEBOOK_UPLOAD_REQUEST}));
    EXPECT_TRUE(ScriptedWebView::made().empty());
}

TEST_F(FacebookDeviceTest, ASecondPostOfTheRunSkipsTheLogin)
{
    logInOnDevice();
    close();
    open();
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");
    // The key from the device is kept over closing, so the second opening needs no new login.
    EXPECT_EQ(m_dialog->accessKey(), "?access_token=device");
}

TEST_F(FacebookDeviceTest, ARefusedDeviceLoginLeavesOnlyClosing)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    answerLogin("error", std::nullopt);
    // A success after the refusal is ignored, and its key must not be stored. The login button
    // stays in view but disabled, which leaves the close button.
    answerLogin("success", "?access_token=late");
    EXPECT_EQ(m_dialog->message(), "FACEBOOK FAIL. PLEASE TRY AGAIN LATER.");
    EXPECT_TRUE(shows(FacebookScrim::LOGIN_BUTTON));
    EXPECT_FALSE(enabled(FacebookScrim::LOGIN_BUTTON));
    EXPECT_FALSE(m_dialog->accessKey().has_value());
}

TEST_F(FacebookDeviceTest, ACancelledDeviceLoginGoesBackToTheIntroWithLoginEnabled)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    EXPECT_FALSE(enabled(FacebookScrim::LOGIN_BUTTON));
    // A cancelled login is told apart from an error by this status: the user changed their mind,
    // so the button is enabled again and a second try works.
    answerLogin(SaveShareData::CANCELLED, std::nullopt);
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_TRUE(shows(FacebookScrim::LOGIN_BUTTON));
    EXPECT_TRUE(enabled(FacebookScrim::LOGIN_BUTTON));
    click(FacebookScrim::LOGIN_BUTTON);
    answerLogin("success", "?access_token=device");
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");
}

TEST_F(FacebookDeviceTest, AnAnswerThatComesAfterClosingChangesNothingAtTheNextOpening)
{
    open();
    click(FacebookScrim::LOGIN_BUTTON);
    close();
    // The dialog is closed and no longer waiting, so this error must not show up at the next
    // opening. The second half does the same with an upload that completes too late: the login is
    // kept, but the post does not count as done.
    answerLogin("error", std::nullopt);
    open();
    EXPECT_EQ(m_dialog->message(), "LOGIN TO FACEBOOK");
    EXPECT_TRUE(enabled(FacebookScrim::LOGIN_BUTTON));

    click(FacebookScrim::LOGIN_BUTTON);
    answerLogin("success", "?access_token=device");
    click(FacebookScrim::UPLOAD_BUTTON);
    answerPicture();
    close();
    answer(SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE);
    open();
    EXPECT_EQ(m_dialog->message(), "LOGGED IN. UPLOAD YOUR AVATAR!");
    EXPECT_FALSE(m_dialog->posted());
}

TEST_F(FacebookDeviceTest, AFailedDevicePostShowsTheFailure)
{
    logInOnDevice();
    click(FacebookScrim::UPLOAD_BUTTON);
    answerPicture();
    answer(SaveShareEvent::FACEBOOK_ERROR);
    // The reverse of the order in the successful test: here the error comes first and the late
    // success is ignored.
    answer(SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE);
    EXPECT_EQ(m_dialog->message(), "FACEBOOK FAIL. PLEASE TRY AGAIN LATER.");
    EXPECT_FALSE(shows(FacebookScrim::UPLOAD_BUTTON));
    close();
    EXPECT_EQ(m_sent, (std::vector<std::string>{SaveShareEvent::FACEBOOK_LOGIN_REQUEST,
                                                SaveShareEvent::FACEBOOK_UPLOAD_REQUEST}));
}

}  // namespace qm
