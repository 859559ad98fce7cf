/*
 * Goes through the site's Facebook login by calling its handlers directly: authorize() gives a
 * login page, login() takes its form and redirects with a token, and photos() accepts an upload
 * with that token. Each page carries an attempt that has to come back both in its cookie and in
 * the form, which ties the form to the browser that fetched the page. The site really listens,
 * because the registered redirect address contains its port. A second fixture uses short lifetimes
 * and small counts, so that expiry and eviction can be reached quickly.
 */
#include "site/SiteFacebookRoutes.h"

#include "SiteRequests.h"
#include "site/LocalSite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace qm {
namespace {

using namespace std::chrono_literals;

LocalSiteRequest authorizeRequest(const std::string& redirect)
{
    LocalSiteRequest request;
    request.method = "GET";
    request.path = SiteFacebookRoutes::AUTHORIZE_PATH;
    request.query = {{"client_id", "app"}, {"redirect_uri", redirect}, {"scope", "publish_stream,user_photos"}};
    return request;
}

// The form post a browser sends from the login page, with the cookie that page set when `withCookie`.
LocalSiteRequest loginRequest(const std::string& redirect, const LocalSiteReply& page, const std::string& fields,
                              bool withCookie)
{
    const std::string cookie = SiteRequests::header(page, "Set-Cookie");
    // From a cookie such as "name=abc; Path=/" this keeps "name=abc", and the next line keeps
    // "abc", the attempt itself.
    const std::string pair = cookie.substr(0, cookie.find(';'));
    const std::string attempt = pair.substr(pair.find('=') + 1);
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteFacebookRoutes::LOGIN_PATH;
    // Without the cookie the form still names the attempt, so a test can show that the form alone
    // is not enough.
    if (withCookie) request.headers.emplace_back("cookie", pair);
    // The redirect goes in without encoding, so it must not contain "&", which would end the field
    // early.
    const std::string form = "client_id=app&redirect_uri=" + redirect + "&attempt=" + attempt + "&" + fields;
    request.body.assign(form.begin(), form.end());
    return request;
}

// The service on a site that listens, whose own redirect page is the registered address.
class SiteFacebookRoutesTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not in the order written here: the
    // folder, the site, the routes, then m_redirect. The site is started while m_routes is being
    // built, so m_redirect already reads the address of a listening site. Moving these members
    // would break that.
    explicit SiteFacebookRoutesTest(SiteFacebookLimits limits = {}) : m_routes(started(m_site), m_folder, limits) {}

    static LocalSite& started(LocalSite& site)
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(site.start());
        return site;
    }

    LocalSiteRequest login(const LocalSiteReply& page, const std::string& fields, bool withCookie = true) const
    {
        return loginRequest(m_redirect, page, fields, withCookie);
    }
    std::string token() { return SiteRequests::facebookToken(m_routes, m_redirect); }

    const std::string m_folder = SiteRequests::freshFolder("site-facebook-routes");
    LocalSite m_site;
    SiteFacebookRoutes m_routes;
    const std::string m_redirect = m_site.url(SiteFacebookRoutes::REDIRECT_PATH);
};

class SiteFacebookShortLimitsTest : public SiteFacebookRoutesTest {
protected:
    // An attempt lives 300 ms and a token 1000 ms, and at most three of each are kept.
    SiteFacebookShortLimitsTest() : SiteFacebookRoutesTest({300ms, 1000ms, 3, 3}) {}
};

}  // namespace

TEST_F(SiteFacebookRoutesTest, OnlyTheRegisteredRedirectAddressGetsTheLoginPage)
{
    const std::string here = "127.0.0.1:" + std::to_string(m_site.port());
    const std::string otherPort = "127.0.0.1:" + std::to_string(m_site.port() + 1);
    // The addresses are near misses of the registered one: another host, path, user part, port, no
    // port, another scheme, an added fragment, a longer path, and none at all.
    for (const std::string& redirect :
         {"http://evil.example" + SiteFacebookRoutes::REDIRECT_PATH, "http://" + here + "/other",
          "http://user@" + here + SiteFacebookRoutes::REDIRECT_PATH, "http://" + otherPort + SiteFacebookRoutes::REDIRECT_PATH,
          "http://127.0.0.1" + SiteFacebookRoutes::REDIRECT_PATH, "https://" + here + SiteFacebookRoutes::REDIRECT_PATH,
          "http://" + here + SiteFacebookRoutes::REDIRECT_PATH + "#x", "http://" + here + SiteFacebookRoutes::REDIRECT_PATH + "/more",
          std::string()}) {
        EXPECT_EQ(m_routes.authorize(authorizeRequest(redirect)).status, 400) << redirect;
        // Fetches a proper page for each address, so that the 400 from login() comes from the
        // redirect and not from a missing or used attempt.
        LocalSiteReply page = m_routes.authorize(authorizeRequest(m_redirect));
        EXPECT_EQ(m_routes.login(loginRequest(redirect, page, "email=fan&pass=x", true)).status, 400) << redirect;
    }
    // A query behind the registered address is allowed, unlike the fragment and the longer path
    // above.
    const LocalSiteReply page = m_routes.authorize(authorizeRequest(m_redirect + "?from=creator"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(SiteRequests::header(page, "Set-Cookie").find(SiteFacebookRoutes::ATTEMPT_COOKIE + "="), std::string::npos);
}

TEST_F(SiteFacebookRoutesTest, TheLoginFormSendsTheBrowserToTheRedirectWithATokenOrAnError)
{
    const LocalSiteReply page = m_routes.authorize(authorizeRequest(m_redirect));
    // Cancelling, leaving the fields empty and sending no cookie all leave the attempt unused,
    // which is why the same page can still log in further down.
    const LocalSiteReply refused = m_routes.login(login(page, "cancel=1"));
    EXPECT_EQ(refused.status, 302);
    EXPECT_EQ(SiteRequests::header(refused, "Location"), m_redirect + "#error=access_denied&error_reason=user_denied");
    // Status 200 and not 302: with empty fields the browser is not sent on to the redirect.
    EXPECT_EQ(m_routes.login(login(page, "email=&pass=")).status, 200);
    EXPECT_EQ(m_routes.login(login(page, "email=fan&pass=x", false)).status, 403);

    const LocalSiteReply accepted = m_routes.login(login(page, "email=fan&pass=x"));
    EXPECT_EQ(accepted.status, 302);
    const std::string location = SiteRequests::header(accepted, "Location");
    // rfind with position 0 can match at the very start alone, so this checks that the address
    // begins with the redirect and the token.
    EXPECT_EQ(location.rfind(m_redirect + "#access_token=", 0), 0u) << location;
    EXPECT_NE(location.find("&expires_in=3600"), std::string::npos);
    // An attempt serves one login only.
    EXPECT_EQ(m_routes.login(login(page, "email=fan&pass=x")).status, 403);
}

TEST_F(SiteFacebookRoutesTest, ThePhotoServiceRefusesAnUnknownToken)
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteFacebookRoutes::PHOTOS_PATH;
    request.query = {{"access_token", "made-up"}};
    const LocalSiteReply reply = m_routes.photos(request);
    EXPECT_EQ(reply.status, 400);
    // The body has to report an error as well, since a client may read the reply and not the
    // status.
    EXPECT_NE(std::string(reply.body.begin(), reply.body.end()).find("\"error\""), std::string::npos);
}

TEST_F(SiteFacebookRoutesTest, ATokenPostsAPhotoThatDecodes)
{
    const std::string key = token();
    EXPECT_EQ(m_routes.photos(SiteRequests::photo(key, SiteRequests::png())).status, 200);
    // The folder starts fresh for the test, so the first photo stored is number 1.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(m_folder) / "photo-1.png"));
}

TEST_F(SiteFacebookShortLimitsTest, AnAttemptEndsAfterItsLifetime)
{
    const LocalSiteReply page = m_routes.authorize(authorizeRequest(m_redirect));
    // Past the 300 ms an attempt may live; cookie and form still match, so age is the one reason
    // left to refuse it.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(m_routes.login(login(page, "email=fan&pass=x")).status, 403);
}

// Pages that are fetched and never sent back, as any visitor can, do not pile up.
TEST_F(SiteFacebookShortLimitsTest, OnlyTheLatestAttemptsAreKept)
{
    std::vector<LocalSiteReply> pages;
    // One more than the three kept, so the fourth page pushes out the first.
    for (int i = 0; i < 4; ++i) pages.push_back(m_routes.authorize(authorizeRequest(m_redirect)));
    EXPECT_EQ(m_routes.login(login(pages.front(), "email=fan&pass=x")).status, 403);
    EXPECT_EQ(m_routes.login(login(pages.back(), "email=fan&pass=x")).status, 302);
}

TEST_F(SiteFacebookShortLimitsTest, ATokenEndsAfterTheLifetimeItsReplyGives)
{
    const LocalSiteReply accepted =
        m_routes.login(login(m_routes.authorize(authorizeRequest(m_redirect)), "email=fan&pass=x"));
    // The token's 1000 ms appear as 1, because expires_in counts seconds.
    EXPECT_NE(SiteRequests::header(accepted, "Location").find("&expires_in=1"), std::string::npos) << SiteRequests::header(accepted, "Location");
    // A new token from a login of its own, so its lifetime starts here.
    const std::string key = token();
    EXPECT_EQ(m_routes.photos(SiteRequests::photo(key, SiteRequests::png())).status, 200);
    std::this_thread::sleep_for(1100ms);
    const LocalSiteReply late = m_routes.photos(SiteRequests::photo(key, SiteRequests::png()));
    EXPECT_EQ(late.status, 400);
    // The message shows that the token was refused; the status alone could also stand for a
    // picture that does not decode.
    EXPECT_NE(SiteRequests::bodyOf(late).find("Invalid OAuth access token."), std::string::npos) << SiteRequests::bodyOf(late);
}

TEST_F(SiteFacebookShortLimitsTest, OnlyTheLatestTokensAreKept)
{
    std::vector<std::string> keys;
    // Four logins for three places: the first token is dropped long before it would expire, and
    // the newest still works.
    for (int i = 0; i < 4; ++i) keys.push_back(token());
    EXPECT_EQ(m_routes.photos(SiteRequests::photo(keys.front(), SiteRequests::png())).status, 400);
    EXPECT_EQ(m_routes.photos(SiteRequests::photo(keys.back(), SiteRequests::png())).status, 200);
}

}  // namespace qm
