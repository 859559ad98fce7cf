/*
 * Calls the account routes directly, with no site or socket between, and checks how long a session
 * lasts and how wrong passwords slow further tries. A session travels as it would in a browser:
 * the cookie of a sign-in reply is copied into the next request. Lifetimes and pauses run on real
 * time, so the tests choose short ones and sleep past them.
 */
#include "site/SiteAccountRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using namespace std::chrono_literals;

// User name, password and the id that signedInId() gives for the session.
const SiteAccountRoutes::Account DEMO{"demo", "secret", "123"};

LocalSiteRequest signInRequest(const std::string& user = "demo", const std::string& password = "secret")
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = SiteAccountRoutes::PATH;
    // The values are not form-encoded, so they must not contain characters such as "&", "%" or
    // "+".
    const std::string form = "usr=" + user + "&pswd=" + password;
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
        // A browser sends back just the name and value, so the attributes from the first ";" on
        // are cut off. After a refused sign-in there is no cookie to copy and the request stays
        // anonymous.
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
    // The page a visitor without a session gets; it serves as the measure for both states of the
    // session below.
    const std::string notSignedIn = answerTo(routes, anonymous);
    EXPECT_EQ(routes.signedInId(next), "123");
    EXPECT_NE(answerTo(routes, next), notSignedIn);

    // Sleeps 100 ms past the 300 ms lifetime, so the session has surely ended.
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
    // Two hours are 7200 seconds, the unit Max-Age is given in.
    EXPECT_NE(cookie->second.find("; Max-Age=7200;"), std::string::npos) << cookie->second;
}

// Takes any Set-Cookie header as a sign-in, since a refusal must send none.
bool setsSession(const LocalSiteReply& reply)
{
    return std::any_of(reply.headers.begin(), reply.headers.end(),
                       [](const auto& header) { return header.first == "Set-Cookie"; });
}

TEST(SiteAccountRoutesTest, WithinThePauseEvenTheRightPasswordIsRefusedAndAfterItSignsIn)
{
    const auto firstPause = 200ms;
    SiteAccountRoutes routes({DEMO}, 2h, firstPause);
    std::vector<int> pauses;
    for (int i = 0; i < SiteAccountRoutes::FREE_REFUSALS + 3; ++i) {
        pauses.push_back(routes.handle(signInRequest("demo", "guess")).delayMs);
        // Waits out the pause just given, so that the next guess is judged as a new one and
        // lengthens the pause instead of falling inside it.
        std::this_thread::sleep_for(std::chrono::milliseconds(pauses.back()));
    }
    // Three refusals are free, then the pause starts at firstPause and doubles: 200, 400, 800.
    const std::vector<int> expected = {0, 0, 0, 200, 400, 800};
    EXPECT_EQ(pauses, expected);

    // The last pause is over, so this guess is refused afresh and opens another pause, in which
    // the right password is then tried.
    const LocalSiteReply tooSoon = routes.handle(signInRequest("demo", "guess"));
    EXPECT_GT(tooSoon.delayMs, 0);
    const LocalSiteReply rightTooSoon = routes.handle(signInRequest());
    // Accepting the right password during a pause would tell a guesser that it was right, and the
    // pause would slow nobody.
    EXPECT_FALSE(setsSession(rightTooSoon));
    EXPECT_GT(rightTooSoon.delayMs, 0);

    // The delay in the refusal must be enough to wait: right after it the same password signs in.
    std::this_thread::sleep_for(std::chrono::milliseconds(rightTooSoon.delayMs));
    const LocalSiteReply signedIn = routes.handle(signInRequest());
    EXPECT_TRUE(setsSession(signedIn));
    EXPECT_EQ(signedIn.delayMs, 0);
    // Signing in starts the count afresh.
    EXPECT_EQ(routes.handle(signInRequest("demo", "guess")).delayMs, 0);
}

TEST(SiteAccountRoutesTest, ARefusalForOneUserDoesNotSlowAnother)
{
    const SiteAccountRoutes::Account other{"other", "word", "456"};
    SiteAccountRoutes routes({DEMO, other}, 2h);
    // The "<=" makes one refusal more than are free, so "demo" is under a pause when "other" signs
    // in.
    for (int i = 0; i <= SiteAccountRoutes::FREE_REFUSALS; ++i) routes.handle(signInRequest("demo", "guess"));
    const LocalSiteReply signedIn = routes.handle(signInRequest("other", "word"));
    EXPECT_TRUE(setsSession(signedIn));
    EXPECT_EQ(signedIn.delayMs, 0);
}

}  // namespace
}  // namespace qm
