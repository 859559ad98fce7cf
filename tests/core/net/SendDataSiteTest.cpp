#include "core/net/SendData.h"
#include "platform/net/FormEncoder.h"
#include "platform/net/NetTransport.h"
#include "platform/net/QtNetTransport.h"
#include "site/LocalSite.h"
#include "support/EventLoopWait.h"
#include "support/LocalSiteLoaderRoutes.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace qm {
namespace {

class SendDataSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StageHarnessResets::runAll();
        ASSERT_TRUE(m_site.start());
        LocalSiteLoaderRoutes::install(m_site);
    }
    void TearDown() override { StageHarnessResets::runAll(); }

    struct Answer {
        std::optional<std::string> error;
        SendData::Reply reply;
    };

    Answer sendAndWait(const std::string& address, std::optional<UrlVariables> variables)
    {
        Answer answer;
        bool answered = false;
        SendData::send(
            address, std::move(variables),
            [&](const SendData::Reply& reply) {
                answered = true;
                answer.reply = reply;
            },
            [&](const std::string& text) {
                answered = true;
                answer.error = text;
            });
        EXPECT_TRUE(EventLoopWait::until([&answered] { return answered; }));
        return answer;
    }

    std::string redirect(int status, const std::string& to) const
    {
        return m_site.url("/redirect?status=" + std::to_string(status) + "&to=" + FormEncoder::percentEncode(to));
    }

    LocalSite m_site;
};

struct ForwardCase {
    const char* name;
    int status;
    bool signIn;
};

class SendDataRedirectTest : public SendDataSiteTest, public ::testing::WithParamInterface<ForwardCase> {};

// Another server on this machine: another port is another host as far as a session or a password goes.
TEST_P(SendDataRedirectTest, ARedirectToAnotherHostIsNeitherFollowedNorTakenAsTheAnswer)
{
    LocalSite other;
    ASSERT_TRUE(other.start());
    other.addRoute("/steal", [](const LocalSiteRequest&) { return LocalSiteReply::xml("<login result=\"success\"/>"); });
    std::optional<UrlVariables> variables;
    if (GetParam().signIn) variables = UrlVariables{{"usr", "usr"}, {"pswd", "pswd"}};

    const Answer answer = sendAndWait(redirect(GetParam().status, other.url("/steal")), variables);

    EXPECT_EQ(answer.error, SendData::SECURITY_ERROR);
    EXPECT_FALSE(answer.reply);
    EXPECT_TRUE(other.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, SendDataRedirectTest,
                         ::testing::Values(ForwardCase{"signIn307", 307, true}, ForwardCase{"signIn308", 308, true},
                                           ForwardCase{"signIn301", 301, true}, ForwardCase{"signIn302", 302, true},
                                           ForwardCase{"signIn303", 303, true}, ForwardCase{"save307", 307, false},
                                           ForwardCase{"list302", 302, false}),
                         [](const auto& forward) { return std::string(forward.param.name); });

TEST_F(SendDataSiteTest, ASignInRedirectedWithinTheSiteIsAnsweredFromThere)
{
    m_site.addRoute("/signin", [](const LocalSiteRequest&) { return LocalSiteReply::xml("<login/>"); });

    const Answer answer = sendAndWait(redirect(307, "/signin"), UrlVariables{{"usr", "rowan"}, {"pswd", "pswd"}});

    ASSERT_TRUE(answer.reply) << answer.error.value_or("");
    EXPECT_TRUE(answer.reply->child("login"));
    ASSERT_FALSE(m_site.requests().empty());
    EXPECT_EQ(m_site.requests().back().path, "/signin");
}

TEST_F(SendDataSiteTest, ASaveWaitingOnAReplyThatDripsEndsWithAnIoError)
{
    NetTransport::install(std::make_shared<QtNetTransport>(QtNetTransport::TimeLimits{.transferMs = 300}));
    int answers = 0;
    std::optional<std::string> error;
    SendData::send(
        m_site.url("/drip"), UrlVariables{{"userID", "1"}, {"xml", "<characters/>"}},
        [&answers](const SendData::Reply&) { ++answers; },
        [&answers, &error](const std::string& text) {
            ++answers;
            error = text;
        });

    ASSERT_TRUE(EventLoopWait::until([&answers] { return answers > 0; }));
    EXPECT_EQ(error, SendData::IO_ERROR);
    EXPECT_EQ(SendData::pendingCount(), 0u);
    EventLoopWait::frames(3);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace qm
