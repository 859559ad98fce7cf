#include "site/SiteFacebookRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qm {
namespace {

const std::string REDIRECT = "http://127.0.0.1:8765" + SiteFacebookRoutes::REDIRECT_PATH;

LocalSiteRequest authorizeRequest(const std::string& redirect)
{
    LocalSiteRequest request;
    request.method = "GET";
    request.path = SiteFacebookRoutes::AUTHORIZE_PATH;
    request.query = {{"client_id", "app"}, {"redirect_uri", redirect}, {"scope", "publish_stream,user_photos"}};
    return request;
}

std::string header(const LocalSiteReply& reply, const std::string& name)
{
    for (const auto& [key, value] : reply.headers) {
        if (key == name) return value;
    }
    return {};
}

// The form post a browser sends from the login page, with the cookie that page set when `withCookie`.
LocalSiteRequest loginRequest(const LocalSiteReply& page, const std::string& fields, bool withCookie)
{
    const std::string cookie = header(page, "Set-Cookie");
    const std::string pair = cookie.substr(0, cookie.find(';'));
    const std::string attempt = pair.substr(pair.find('=') + 1);
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteFacebookRoutes::LOGIN_PATH;
    if (withCookie) request.headers.emplace_back("cookie", pair);
    const std::string form = "client_id=app&redirect_uri=" + REDIRECT + "&attempt=" + attempt + "&" + fields;
    request.body.assign(form.begin(), form.end());
    return request;
}

class SiteFacebookRoutesTest : public ::testing::Test {
protected:
    SiteFacebookRoutes m_routes{(std::filesystem::path(QM_TEST_BINARY_DIR) / "site-facebook-routes").string()};
};

}  // namespace

TEST_F(SiteFacebookRoutesTest, OnlyARedirectAddressOfThisMachineUnderTheSitesPathGetsTheLoginPage)
{
    for (const std::string& redirect :
         {std::string("http://evil.example") + SiteFacebookRoutes::REDIRECT_PATH, std::string("http://127.0.0.1:8765/other"),
          std::string("http://user@127.0.0.1:8765") + SiteFacebookRoutes::REDIRECT_PATH, std::string()}) {
        EXPECT_EQ(m_routes.authorize(authorizeRequest(redirect)).status, 400) << redirect;
    }
    const LocalSiteReply page = m_routes.authorize(authorizeRequest(REDIRECT + "?from=creator"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(header(page, "Set-Cookie").find(SiteFacebookRoutes::ATTEMPT_COOKIE + "="), std::string::npos);
}

TEST_F(SiteFacebookRoutesTest, TheLoginFormSendsTheBrowserToTheRedirectWithATokenOrAnError)
{
    const LocalSiteReply page = m_routes.authorize(authorizeRequest(REDIRECT));
    const LocalSiteReply refused = m_routes.login(loginRequest(page, "cancel=1", true));
    EXPECT_EQ(refused.status, 302);
    EXPECT_EQ(header(refused, "Location"), REDIRECT + "#error=access_denied&error_reason=user_denied");
    EXPECT_EQ(m_routes.login(loginRequest(page, "email=&pass=", true)).status, 200);
    EXPECT_EQ(m_routes.login(loginRequest(page, "email=fan&pass=x", false)).status, 403);

    const LocalSiteReply accepted = m_routes.login(loginRequest(page, "email=fan&pass=x", true));
    EXPECT_EQ(accepted.status, 302);
    const std::string location = header(accepted, "Location");
    EXPECT_EQ(location.rfind(REDIRECT + "#access_token=", 0), 0u) << location;
    EXPECT_NE(location.find("&expires_in=3600"), std::string::npos);
    // An attempt serves one login only.
    EXPECT_EQ(m_routes.login(loginRequest(page, "email=fan&pass=x", true)).status, 403);
}

TEST_F(SiteFacebookRoutesTest, ThePhotoServiceRefusesAnUnknownToken)
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteFacebookRoutes::PHOTOS_PATH;
    request.query = {{"access_token", "made-up"}};
    const LocalSiteReply reply = m_routes.photos(request);
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(std::string(reply.body.begin(), reply.body.end()).find("\"error\""), std::string::npos);
}

}  // namespace qm
