#include "site/SiteAccountRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace qm {
namespace {

using namespace std::chrono_literals;

const SiteAccountRoutes::Account DEMO{"demo", "secret", "123"};

LocalSiteRequest signInRequest()
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteAccountRoutes::PATH;
    const std::string form = "usr=demo&pswd=secret";
    request.body.assign(form.begin(), form.end());
    return request;
}

// The request a browser sends next, carrying the cookie the sign-in set.
LocalSiteRequest withSessionOf(const LocalSiteReply& signedIn)
{
    LocalSiteRequest request;
    request.method = "GET";
    request.path = SiteAccountRoutes::PATH;
    for (const auto& [name, value] : signedIn.headers) {
        if (name == "Set-Cookie") request.headers.emplace_back("cookie", value.substr(0, value.find(';')));
    }
    return request;
}

std::string answerTo(SiteAccountRoutes& routes, const LocalSiteRequest& request)
{
    const LocalSiteReply reply = routes.handle(request);
    return std::string(reply.body.begin(), reply.body.end());
}

TEST(SiteAccountRoutesTest, ASessionLastsItsLifetimeAndNoLonger)
{
    SiteAccountRoutes routes({DEMO}, 300ms);
    const LocalSiteRequest next = withSessionOf(routes.handle(signInRequest()));
    ASSERT_TRUE(next.hasHeader("cookie"));
    const LocalSiteRequest anonymous{"GET", SiteAccountRoutes::PATH};
    const std::string notSignedIn = answerTo(routes, anonymous);
    EXPECT_EQ(routes.signedInId(next), "123");
    EXPECT_NE(answerTo(routes, next), notSignedIn);

    std::this_thread::sleep_for(400ms);

    EXPECT_EQ(routes.signedInId(next), "");
    EXPECT_EQ(answerTo(routes, next), notSignedIn);
}

TEST(SiteAccountRoutesTest, TheCookieEndsWithTheSession)
{
    SiteAccountRoutes routes({DEMO}, 2h);
    const LocalSiteReply signedIn = routes.handle(signInRequest());
    const auto cookie = std::find_if(signedIn.headers.begin(), signedIn.headers.end(),
                                     [](const auto& header) { return header.first == "Set-Cookie"; });
    ASSERT_NE(cookie, signedIn.headers.end());
    EXPECT_NE(cookie->second.find("; Max-Age=7200;"), std::string::npos) << cookie->second;
}

}  // namespace
}  // namespace qm
