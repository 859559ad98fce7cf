#include "core/net/SendData.h"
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

    LocalSite m_site;
};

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
