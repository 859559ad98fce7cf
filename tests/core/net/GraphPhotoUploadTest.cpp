#include "core/net/GraphPhotoUpload.h"

#include "platform/net/FakeTransport.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {

namespace {

const std::string SERVICE = "https://graph.example";
const std::vector<std::uint8_t> PNG = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};

class GraphPhotoUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        m_fake = FakeTransport::install();
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
    }
    // Posts and returns the outcome once the fake answered as `answer` says.
    template <class Answer>
    std::optional<GraphPhotoUpload::Outcome> postAnswered(Answer answer)
    {
        std::optional<GraphPhotoUpload::Outcome> outcome;
        const auto request = GraphPhotoUpload::request(SERVICE, "tok+en", "A caption", "avatar.png", PNG);
        EXPECT_TRUE(request.has_value());
        const LoadHandle handle =
            GraphPhotoUpload::post(m_owner, *request, [&outcome](const GraphPhotoUpload::Outcome& o) { outcome = o; });
        Clock::instance().advanceFrames(1);
        answer(m_fake->last());
        Clock::instance().advanceFrames(2);
        return outcome;
    }

    std::shared_ptr<FakeTransport> m_fake;
    ListenerOwner m_owner;
};

struct ReplyCase {
    int status;
    std::string body;
    bool posted;
};

class GraphPhotoReplyTest : public GraphPhotoUploadTest, public ::testing::WithParamInterface<ReplyCase> {};

}  // namespace

TEST_F(GraphPhotoUploadTest, TheRequestIsAMultipartPostOfCaptionAndPictureWithTheTokenInTheQuery)
{
    const auto request = GraphPhotoUpload::request(SERVICE, "tok+en/=", "A caption", "avatar.png", PNG);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->url, "https://graph.example/me/photos?access_token=tok%2Ben%2F%3D");
    EXPECT_EQ(request->method, UrlRequest::Method::Post);
    EXPECT_EQ(request->contentType, "multipart/form-data; boundary=-----");
    const std::string body(request->body.begin(), request->body.end());
    EXPECT_NE(body.find("Content-Disposition: form-data; name=\"message\"\r\n\r\nA caption\r\n"), std::string::npos);
    EXPECT_NE(body.find("filename=\"avatar.png\"\r\nContent-type: image/jpg\r\n\r\n"), std::string::npos);
    EXPECT_NE(body.find(std::string(PNG.begin(), PNG.end())), std::string::npos);
}

TEST_F(GraphPhotoUploadTest, NoTokenOrNoPictureMakesNoRequest)
{
    EXPECT_FALSE(GraphPhotoUpload::request(SERVICE, "", "A caption", "avatar.png", PNG));
    EXPECT_FALSE(GraphPhotoUpload::request(SERVICE, "token", "A caption", "avatar.png", {}));
}

TEST_P(GraphPhotoReplyTest, OnlyASuccessfulReplyNamingThePhotoCountsAsPosted)
{
    const auto outcome = postAnswered([](FakeRequest& request) { request.reply(GetParam().status, GetParam().body); });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->posted, GetParam().posted);
    EXPECT_EQ(outcome->reply, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Replies, GraphPhotoReplyTest,
                         ::testing::Values(ReplyCase{200, R"({"id":"17"})", true},
                                           ReplyCase{201, R"( { "post_id" : "x", "id" : 17 } )", true},
                                           ReplyCase{200, R"({"nested":{"id":"1"},"id":"2"})", true},
                                           ReplyCase{200, R"({"nested":{"id":"1"}})", false},
                                           ReplyCase{200, R"({"id":""})", false},
                                           ReplyCase{200, R"({"id":8)", false},
                                           ReplyCase{200, R"({"id":"1"")", false},
                                           ReplyCase{200, "{\"id\":123456\xb7" "89}", false},
                                           ReplyCase{200, R"({"id":"17"} trailing)", false},
                                           ReplyCase{200, R"({"id":"17","id")", false},
                                           ReplyCase{200, R"(["id","17"])", false},
                                           ReplyCase{200, "", false},
                                           ReplyCase{200, "<html>login</html>", false},
                                           ReplyCase{403, R"({"id":"17"})", false},
                                           ReplyCase{400, R"({"error":{"message":"Invalid OAuth access token."}})", false},
                                           ReplyCase{500, R"({"id":"17"})", false}));

TEST_F(GraphPhotoUploadTest, ATransferThatFailsIsNotPosted)
{
    const auto outcome = postAnswered([](FakeRequest& request) { request.fail(LoadError::io("connection refused")); });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->posted);
}

}  // namespace qm
