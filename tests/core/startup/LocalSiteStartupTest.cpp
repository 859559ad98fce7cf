#include "StartupFixture.h"

#include "core/model/Model.h"
#include "core/startup/SignInCheck.h"
#include "core/net/SendData.h"
#include "platform/time/Clock.h"
#include "support/EventLoopWait.h"
#include "site/LocalSite.h"
#include "site/LocalSiteFileRoute.h"
#include "site/SiteAccountRoutes.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Step = QuillmoorAvatar::Step;

const SiteAccountRoutes::Account DEMO = {"demo", "quill-demo", "demo_1"};

// The whole start-up against the local site over the real network: the shipped files, the configuration
// pointing back at the site, and its sign-in service.
class LocalSiteStartupTest : public StartupFixture {
protected:
    void SetUp() override
    {
        m_fakeSite = false;
        ASSERT_TRUE(m_localSite.start());
        m_localSite.addRoute("/", std::make_shared<LocalSiteFileRoute>(QM_DATA_DIR, "/"));
        const std::string configuration = text(*siteConfiguration(m_localSite.url("/")));
        m_localSite.addRoute("/" + CONFIG_PATH, [configuration](const LocalSiteRequest&) {
            return LocalSiteReply::text(configuration);
        });
        SiteAccountRoutes::install(m_localSite, {DEMO});
        prepare(stageWidthFor(Model::FLAG_SHIP), stageHeightFor(Model::FLAG_SHIP));
    }

    void signInFirst()
    {
        bool answered = false;
        SendData::send(m_localSite.url(SiteAccountRoutes::PATH), UrlVariables{{"usr", DEMO.user}, {"pswd", DEMO.password}},
                       [&](const SendData::Reply&) { answered = true; }, [&](const std::string&) { answered = true; });
        ASSERT_TRUE(EventLoopWait::until([&] { return answered; }));
    }

    // How long, on the clock, the sign-in check held up start-up.
    double runToTheEnd()
    {
        mount({{QuillmoorAvatar::BROWSER, Model::FLAG_SHIP},
               {QuillmoorAvatar::LOCAL_APP_CONFIG, m_localSite.url("/" + CONFIG_PATH)}});
        EXPECT_TRUE(EventLoopWait::until([&] { return module().step() == Step::CheckingSignIn; }));
        const double checked = Clock::instance().now();
        EXPECT_TRUE(EventLoopWait::until([&] { return module().step() != Step::CheckingSignIn; }));
        const double held = Clock::instance().now() - checked;
        EXPECT_TRUE(EventLoopWait::until([&] { return module().step() == Step::Built; }));
        return held;
    }

    // The paths of the start-up's GET requests, in the order the site received them.
    std::vector<std::string> startupLoads() const
    {
        std::vector<std::string> loads;
        for (const LocalSiteRequest& request : m_localSite.requests()) {
            if (request.method == "GET" && request.path.rfind("/gallery/", 0) != 0) loads.push_back(request.path);
        }
        return loads;
    }

    LocalSite m_localSite;
};

const std::vector<std::string> LOADS = {"/" + StartupFixture::CONFIG_PATH,    "/" + StartupFixture::FONTS_PATH,
                                        "/" + StartupFixture::SPONSOR_PATH,   SiteAccountRoutes::PATH,
                                        "/" + StartupFixture::SITE_DATA_PATH, "/" + StartupFixture::CHARACTER_DATA_PATH};

TEST_F(LocalSiteStartupTest, AUserSignedInOnTheSiteIsSignedInAtStart)
{
    signInFirst();
    const double held = runToTheEnd();

    EXPECT_LT(held, SignInCheck::FALLBACK_MS);
    EXPECT_TRUE(Model::instance().loggedIn());
    EXPECT_EQ(Model::instance().qmLoginId(), DEMO.loginId);
    EXPECT_EQ(startupLoads(), LOADS);
    EXPECT_FALSE(module().hasStopped());
}

TEST_F(LocalSiteStartupTest, WithoutASessionStartUpGoesOnSignedOutAtOnce)
{
    const double held = runToTheEnd();

    EXPECT_LT(held, SignInCheck::FALLBACK_MS);
    EXPECT_FALSE(Model::instance().loggedIn());
    EXPECT_EQ(startupLoads(), LOADS);
}

}  // namespace
}  // namespace qm
