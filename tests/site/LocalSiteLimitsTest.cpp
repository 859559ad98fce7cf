#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "site/LocalSite.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// What the program's own loader hears from the site.
struct Answer {
    std::optional<std::string> text;
    std::optional<LoadError> error;
    bool isDone() const { return text || error; }
};

class LocalSiteLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        UrlLoader::reset();
        ASSERT_TRUE(m_site.start());
        m_site.addRoute("/upload", [this](const LocalSiteRequest& request) {
            ++m_uploads;
            return LocalSiteReply::text(std::to_string(request.body.size()));
        });
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
    }

    Answer post(std::size_t bodyBytes)
    {
        Answer answer;
        UrlLoader::loadText(
            m_owner, UrlRequest::rawPost(m_site.url("/upload"), "image/png", std::vector<std::uint8_t>(bodyBytes, 'p')),
            [&answer](const std::string& text) { answer.text = text; },
            [&answer](const LoadError& error) { answer.error = error; });
        EXPECT_TRUE(EventLoopWait::until([&answer] { return answer.isDone(); }));
        return answer;
    }

    LocalSite m_site;
    ListenerOwner m_owner;
    int m_uploads = 0;
};

TEST_F(LocalSiteLimitsTest, ABodyOfTheLargestSizeReachesItsRoute)
{
    const Answer answer = post(LocalSite::MAX_BODY_BYTES);
    EXPECT_EQ(answer.text, std::to_string(LocalSite::MAX_BODY_BYTES));
    EXPECT_EQ(m_uploads, 1);
}

class LocalSiteBodyCapTest : public LocalSiteLimitsTest, public ::testing::WithParamInterface<std::size_t> {};

// A body far beyond the limit is refused while it is still coming, so the site never holds it.
TEST_P(LocalSiteBodyCapTest, ALargerBodyIsAnswered413AndReachesNoRoute)
{
    const Answer answer = post(GetParam());
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->status, 413);
    EXPECT_EQ(m_uploads, 0);
    EXPECT_TRUE(m_site.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LocalSiteBodyCapTest,
                         ::testing::Values(LocalSite::MAX_BODY_BYTES + 1, 4 * LocalSite::MAX_BODY_BYTES));

TEST_F(LocalSiteLimitsTest, TheSiteKeepsOnlyTheLatestRequests)
{
    const std::size_t sent = LocalSiteRequestLog::MAX_REQUESTS + 3;
    for (std::size_t i = 0; i < sent; ++i) ASSERT_TRUE(post(i).text);

    ASSERT_EQ(m_site.requests().size(), LocalSiteRequestLog::MAX_REQUESTS);
    EXPECT_EQ(m_site.requests().front().body.size(), 3u);
    EXPECT_EQ(m_site.requests().back().body.size(), sent - 1);
}

}  // namespace
}  // namespace qm
