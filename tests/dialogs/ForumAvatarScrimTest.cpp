/*
 * Drives the forum avatar dialog against a local site and checks what it uploads, what it says
 * afterwards and which buttons remain. The usual path is to open the dialog through a share event
 * on the stage, press its upload button, then run the event loop until the message equals a text
 * from the dialog's own configuration. The site's side is either the fixture's forum, which stores
 * pictures by login id and expression number, or a route that a test puts in its place. Two
 * further suites check picture addresses and the finished layout in two environments.
 */
#include "core/events/SaveShareEvent.h"
#include "dialogs/ForumAvatarScrim.h"
#include "dialogs/SiteDialogFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"
#include "site/LocalSiteReply.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace qm {

namespace {

// Serves both as the number of uploads in a full run and as the number of the last expression,
// since the site counts them from 1 to 4.
constexpr int EXPRESSIONS = 4;

class ForumAvatarScrimTest : public SiteDialogFixture {
protected:
    void SetUp() override { m_dialog = addToStage(std::make_shared<ForumAvatarScrim>()); }

    void open()
    {
        SaveShareEvent event(SaveShareEvent::FORUM_AVATAR);
        stage().dispatchEvent(event);
        harness().advance(400);
    }
    void press(const std::string& name) { harness().click(*m_dialog->button(name)); }
    std::string text(const std::string& key) const { return m_dialog->configText(key); }
    // Compares the whole message, not its ending: it runs the event loop until the dialog shows
    // exactly the configured text, and gives false if that never comes about.
    bool endsWith(const std::string& key) { return EventLoopWait::until([&] { return m_dialog->message() == text(key); }); }
    // The site answers every upload with this body instead of storing it.
    void answerUploads(int status, const std::string& body, int delayMs = 0)
    {
        // The handler outlives this call, so it captures copies of the status, body and delay.
        m_site.addRoute(SiteForumRoutes::PATH, [status, body, delayMs](const LocalSiteRequest&) {
            LocalSiteReply reply = LocalSiteReply::text(body, status);
            reply.delayMs = delayMs;
            return reply;
        });
    }
    void savePicture(const std::string& name) { harness().advanceFrames(1), harness().savePng(name); }

    std::shared_ptr<ForumAvatarScrim> m_dialog;
};

}  // namespace

TEST_F(ForumAvatarScrimTest, ARunUploadsOnePictureOfEachExpressionInTurn)
{
    open();
    EXPECT_EQ(m_dialog->message(), text("introMessage"));
    savePicture("forum-avatar-intro.png");
    // The two checks after the press run without turning the event loop, so the click itself must
    // change the message and disable the button.
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    EXPECT_EQ(m_dialog->message(), text("actionMessage"));
    EXPECT_TRUE(m_dialog->button(ForumAvatarScrim::UPLOAD_BUTTON)->disable());

    ASSERT_TRUE(endsWith("uploadCompleteMessage"));
    EXPECT_FALSE(m_dialog->button(ForumAvatarScrim::UPLOAD_BUTTON)->visible());
    savePicture("forum-avatar-complete.png");
    // Equal encoded pictures collapse into one entry, so the set reaches four only if no two
    // expressions gave the same bytes.
    std::set<std::vector<std::uint8_t>> distinct;
    // The sheet is 4 * 220 = 880 wide. Each picture is drawn at emotion * 220 - 210, which puts
    // them at 10, 230, 450 and 670.
    auto sheet = std::make_shared<BitmapData>(EXPRESSIONS * 220, 340, false, 0xFFE8EEF4);
    for (int emotion = 1; emotion <= EXPRESSIONS; ++emotion) {
        // Exactly one request for each number also shows that a successful upload is not repeated.
        EXPECT_EQ(requestsTo(SiteForumRoutes::PATH, std::to_string(emotion)), 1u) << emotion;
        const auto stored = m_forum->storedPicture(LOGIN_ID, emotion);
        ASSERT_TRUE(stored) << emotion;
        const auto picture = BitmapData::fromEncoded(*stored);
        ASSERT_TRUE(picture);
        // Transparent around the figure, which stands in the middle.
        EXPECT_EQ(picture->getPixel32(0, 0) >> 24, 0u);
        // Shifting a pixel right by 24 bits leaves its alpha: the corner must be fully
        // transparent, the centre merely not so.
        EXPECT_GT(picture->getPixel32(picture->width() / 2, picture->height() / 2) >> 24, 0u);
        distinct.insert(*stored);
        sheet->draw(*picture, Matrix::translation(emotion * 220.0 - 210, 10));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(EXPRESSIONS)) << "each expression makes its own picture";
    const auto png = sheet->encodePng();
    std::ofstream("forum-avatar-set.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                  static_cast<std::streamsize>(png.size()));
}

TEST_F(ForumAvatarScrimTest, AnUploadTheSiteKeepsRefusingIsTriedFourTimesAndEndsTheRunWithTheErrorText)
{
    const auto forum = m_forum;
    // Only expression 1 is refused, each time it is tried. The others reach the real forum, so the
    // test can tell a failed upload from a stopped run.
    m_site.addRoute(SiteForumRoutes::PATH, [forum](const LocalSiteRequest& request) {
        return request.queryValue("emotion") == "1" ? LocalSiteReply::text("<response/>", 500) : forum->upload(request);
    });
    open();
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    ASSERT_TRUE(endsWith("errorMessage"));
    // The first expression takes four tries and the other three one each, 4 + 3 = 7 requests. The
    // wait is needed because the error text may show before the last of them has arrived.
    EXPECT_TRUE(EventLoopWait::until([&] { return requestsTo(SiteForumRoutes::PATH) == EXPRESSIONS + 3u; }));
    // These frames give a fifth try the chance to appear before the exact count is checked.
    EventLoopWait::frames(30);
    EXPECT_EQ(requestsTo(SiteForumRoutes::PATH, "1"), 4u);
    EXPECT_EQ(m_dialog->message(), text("errorMessage"));
    EXPECT_FALSE(m_dialog->button(ForumAvatarScrim::UPLOAD_BUTTON)->visible());
    // The last picture is stored although the first failed, so a failure does not cut the
    // remaining uploads short.
    EXPECT_TRUE(m_forum->storedPicture(LOGIN_ID, EXPRESSIONS));
}

// One reply given to all uploads of a run, with the configuration key of the message it must lead
// to. The name becomes part of the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct ReplyCase {
    const char* name;
    int status;
    const char* body;
    const char* endKey;
};

class ForumAvatarReplyTest : public ForumAvatarScrimTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ForumAvatarReplyTest, TheRepliesDecideTheOutcome)
{
    answerUploads(GetParam().status, GetParam().body);
    open();
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    ASSERT_TRUE(endsWith(GetParam().endKey));
    // Further replies may still come in after the final text shows; they must not change it.
    EventLoopWait::frames(30);
    EXPECT_EQ(m_dialog->message(), text(GetParam().endKey));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ForumAvatarReplyTest,
    ::testing::Values(ReplyCase{"Success", 200, "<response><result>success</result></response>", "uploadCompleteMessage"},
                      ReplyCase{"NoResult", 200, "<response/>", "errorMessage"},
                      ReplyCase{"OtherResult", 200, "<response><result>pending</result></response>", "errorMessage"},
                      ReplyCase{"Failure", 200, "<response><result>failure</result></response>", "errorMessage"},
                      ReplyCase{"NotXml", 200, "thanks!", "errorMessage"},
                      // A server error is never a success, whatever its body says.
                      ReplyCase{"ServerError", 500, "<response><result>success</result></response>", "errorMessage"}),
    [](const auto& replyCase) { return std::string(replyCase.param.name); });

TEST_F(ForumAvatarScrimTest, ARunClosedMidwayIsOverAndTheReopenedDialogStartsAFreshOne)
{
    // The first run's replies are slow and all failures: counted in the next run they would end it in error.
    answerUploads(200, "<response><result>failure</result></response>", 300);
    open();
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    // Closing waits until a request has reached the site, so that its delayed reply is still
    // outstanding when the dialog goes.
    ASSERT_TRUE(EventLoopWait::until([&] { return requestsTo(SiteForumRoutes::PATH) > 0; }));
    press(DialogFrame::CLOSE_BUTTON);
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());

    m_site.addRoute(SiteForumRoutes::PATH, [forum = m_forum](const LocalSiteRequest& request) { return forum->upload(request); });
    open();
    EXPECT_EQ(m_dialog->message(), text("introMessage"));
    for (const auto& name : {DialogFrame::CLOSE_BUTTON, ForumAvatarScrim::UPLOAD_BUTTON}) {
        EXPECT_TRUE(m_dialog->button(name)->visible()) << name;
        EXPECT_FALSE(m_dialog->button(name)->disable()) << name;
    }
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    ASSERT_TRUE(endsWith("uploadCompleteMessage"));
    // The new run starts again at the first expression.
    EXPECT_TRUE(m_forum->storedPicture(LOGIN_ID, 1));
    EXPECT_TRUE(m_forum->storedPicture(LOGIN_ID, EXPRESSIONS));
    // Once no load is active, replies left over from the closed run can no longer arrive, so the
    // last check covers them as well.
    ASSERT_TRUE(EventLoopWait::until([] { return UrlLoader::activeLoadCount() == 0; }));
    EXPECT_EQ(m_dialog->message(), text("uploadCompleteMessage"));
}

TEST_F(ForumAvatarScrimTest, WithoutExpressionsTheUploadEndsAtOnceWithTheErrorText)
{
    useConfig([](pugi::xml_document& config) {
        auto section = config.document_element().child("forumAvatarScrim");
        // remove_child takes away one matching child at a time and returns false when none is
        // left, which ends the loop.
        while (section.remove_child("expression")) {}
    });
    // The dialog from SetUp was built with the earlier configuration, so a new one is built after
    // the change.
    m_dialog = addToStage(std::make_shared<ForumAvatarScrim>());
    open();
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    // Checked straight after the press: with nothing to upload the run must end within the click,
    // not on a later frame.
    EXPECT_EQ(m_dialog->message(), text("errorMessage"));
    EXPECT_FALSE(m_dialog->button(ForumAvatarScrim::UPLOAD_BUTTON)->visible());
    EventLoopWait::frames(10);
    EXPECT_EQ(requestsTo(SiteForumRoutes::PATH), 0u);
}

TEST_F(ForumAvatarScrimTest, AnUploadThatCannotStartEndsTheRunInsteadOfWaitingForEver)
{
    useConfig([](pugi::xml_document& config) {
        // With a gopher address no reply will ever come from the site, so the dialog has to end
        // the run by itself.
        config.document_element().child("forumAvatarScrim").child("uploadService").text().set("gopher://127.0.0.1/up");
    });
    m_dialog = addToStage(std::make_shared<ForumAvatarScrim>());
    open();
    press(ForumAvatarScrim::UPLOAD_BUTTON);
    EXPECT_TRUE(endsWith("errorMessage"));
}

// The position counts from 0, unlike the expression numbers sent to the site: position 0 is the
// happy picture and position 3 the surprised one.
struct PictureCase {
    const char* bodyType;
    int position;
    const char* address;
};

class ForumExpressionPictureTest : public DialogFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ForumExpressionPictureTest, TheBodyTypeIsWrittenFromItsNumber)
{
    pugi::xml_document xml;
    xml.append_child("character").append_attribute("bodytype").set_value(GetParam().bodyType);
    EXPECT_EQ(ForumAvatarScrim::expressionPicture(xml.document_element(), GetParam().position), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ForumExpressionPictureTest,
                         ::testing::Values(PictureCase{"2", 0, "images/forum/2/happy.png"},
                                           PictureCase{"1", 3, "images/forum/1/surprised.png"},
                                           PictureCase{"../../../etc", 1, "images/forum/0/wink.png"},
                                           PictureCase{"1?x=http://elsewhere/", 2, "images/forum/0/grumpy.png"},
                                           PictureCase{"0", 4, ""}));

}  // namespace qm

namespace qm {

namespace {

// The environment goes to the base constructor, so it is settled before a test builds its dialog.
class ForumAvatarLookTest : public SiteDialogFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ForumAvatarLookTest() : SiteDialogFixture(GetParam()) {}
};

}  // namespace

TEST_P(ForumAvatarLookTest, TheFinishedDialogFitsTheStageWithOnlyTheCloseButton)
{
    auto dialog = std::make_shared<ForumAvatarScrim>();
    stage().addChild(dialog);
    SaveShareEvent event(SaveShareEvent::FORUM_AVATAR);
    stage().dispatchEvent(event);
    harness().advance(400);
    harness().click(*dialog->button(ForumAvatarScrim::UPLOAD_BUTTON));
    ASSERT_TRUE(EventLoopWait::until([&] { return dialog->message() == dialog->configText("uploadCompleteMessage"); }));
    harness().advance(100);
    // The bounds are taken in stage coordinates, and the fit is checked across the stage, not down
    // it.
    const auto panel = dialog->panel()->getBounds(&stage());
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.x + panel.width, stage().stageWidth());
    EXPECT_FALSE(dialog->button(ForumAvatarScrim::UPLOAD_BUTTON)->visible());
    EXPECT_TRUE(dialog->button(DialogFrame::CLOSE_BUTTON)->visible());
    // The environment's name in the file name keeps the second run from overwriting the first
    // one's picture.
    harness().savePng("forum-avatar-complete-" + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Environments, ForumAvatarLookTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

}  // namespace qm
