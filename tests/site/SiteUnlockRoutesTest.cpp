#include "site/SiteUnlockRoutes.h"

#include "SiteRequests.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace qm {
namespace {

const SiteAccountRoutes::Account DEMO{"demo", "secret", "123"};

class SiteUnlockRoutesTest : public ::testing::Test {
protected:
    LocalSiteRequest request(const std::string& path, const std::string& objid = {}) const
    {
        LocalSiteRequest out{"GET", path};
        if (!objid.empty()) out.query = {{"objid", objid}};
        out.headers = {{"cookie", m_cookie}};
        return out;
    }
    std::string add(SiteUnlockRoutes& routes, const std::string& objid) const
    {
        return SiteRequests::bodyOf(routes.add(request(SiteUnlockRoutes::ADD_PATH, objid)));
    }
    LocalSiteReply list(SiteUnlockRoutes& routes) const { return routes.list(request(SiteUnlockRoutes::LIST_PATH)); }
    std::unique_ptr<SiteUnlockRoutes> freshService() const
    {
        return std::make_unique<SiteUnlockRoutes>(m_accounts, m_folder);
    }

    const std::string m_folder = SiteRequests::freshFolder("site-unlock-routes");
    std::shared_ptr<SiteAccountRoutes> m_accounts = std::make_shared<SiteAccountRoutes>(std::vector{DEMO});
    const std::string m_cookie = SiteRequests::sessionCookie(*m_accounts);
};

// A site started again, as after a restart, knows what the user unlocked before and what it already told.
TEST_F(SiteUnlockRoutesTest, UnlocksOutliveTheService)
{
    const auto before = freshService();
    EXPECT_EQ(add(*before, "1086"), "<response><result>success</result></response>");
    EXPECT_EQ(SiteRequests::bodyOf(list(*before)), "<objects><object id=\"1086\" newAsset=\"1\"/></objects>");
    EXPECT_EQ(add(*before, "1241"), "<response><result>success</result></response>");

    const auto after = freshService();
    EXPECT_EQ(SiteRequests::bodyOf(list(*after)),
              "<objects><object id=\"1086\" newAsset=\"0\"/><object id=\"1241\" newAsset=\"1\"/></objects>");
    EXPECT_EQ(SiteRequests::bodyOf(list(*freshService())),
              "<objects><object id=\"1086\" newAsset=\"0\"/><object id=\"1241\" newAsset=\"0\"/></objects>");
}

TEST_F(SiteUnlockRoutesTest, AnItemAddedTwiceIsListedOnce)
{
    const auto routes = freshService();
    add(*routes, "1106");
    add(*freshService(), "1106");
    EXPECT_EQ(SiteRequests::bodyOf(list(*routes)), "<objects><object id=\"1106\" newAsset=\"1\"/></objects>");
}

TEST_F(SiteUnlockRoutesTest, AStoredFileThatCannotBeReadIsKeptAndTheRequestsFail)
{
    std::filesystem::create_directories(m_folder);
    const std::string file = m_folder + "/" + DEMO.loginId + ".xml";
    std::ofstream(file) << "<objects><object id=";
    const auto routes = freshService();
    EXPECT_EQ(routes->add(request(SiteUnlockRoutes::ADD_PATH, "1086")).status, 500);
    EXPECT_EQ(list(*routes).status, 500);
    EXPECT_EQ(SiteFile::read(file), "<objects><object id=");
}

TEST_F(SiteUnlockRoutesTest, WithoutASessionNothingIsKept)
{
    const auto routes = freshService();
    LocalSiteRequest anonymous{"GET", SiteUnlockRoutes::ADD_PATH};
    anonymous.query = {{"objid", "1086"}};
    EXPECT_EQ(routes->add(anonymous).status, 403);
    EXPECT_FALSE(std::filesystem::exists(m_folder));
}

}  // namespace
}  // namespace qm
