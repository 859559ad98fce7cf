#include "LoadOutcome.h"

#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/EventLoopWait.h"
#include "site/LocalSite.h"
#include "site/LocalSiteFileRoute.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

namespace fs = std::filesystem;

// The site as quillmoor-site runs it: one folder served below "/", a secret file beside the folder.
class LocalSiteFileRouteTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        Clock::reset();
        UrlLoader::reset();
        m_base = fs::temp_directory_path() / ("quillmoor-site-" + std::to_string(::getpid()));
        fs::create_directories(m_base / "data" / "xml");
        std::ofstream(m_base / "data" / "xml" / "site.xml") << "<site/>";
        std::ofstream(m_base / "secret.txt") << "secret";
        m_site.addRoute("/", std::make_shared<LocalSiteFileRoute>((m_base / "data").string(), "/"));
        ASSERT_TRUE(m_site.start());
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
        fs::remove_all(m_base);
    }
    LoadOutcome fetch(const std::string& path)
    {
        LoadOutcome outcome;
        outcome.loadText(m_owner, UrlRequest::get(m_site.url(path)));
        EXPECT_TRUE(EventLoopWait::until([&outcome] { return outcome.isDone(); }));
        return outcome;
    }

    fs::path m_base;
    LocalSite m_site;
    ListenerOwner m_owner;
};

TEST_F(LocalSiteFileRouteTest, ServesAFileOfTheFolder)
{
    const LoadOutcome outcome = fetch("/xml/site.xml");
    EXPECT_EQ(outcome.text, "<site/>");
}

TEST_P(LocalSiteFileRouteTest, AnswersA404OutsideTheFolder)
{
    const LoadOutcome outcome = fetch(GetParam());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->status, 404);
}

INSTANTIATE_TEST_SUITE_P(Paths, LocalSiteFileRouteTest,
                         ::testing::Values("/xml/missing.xml", "/xml", "/xml/../../secret.txt",
                                           "/%2E%2E/secret.txt", "/..%2Fsecret.txt"));

}  // namespace
}  // namespace qm
