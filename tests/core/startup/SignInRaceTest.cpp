#include "StartupFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "core/startup/SignInCheck.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qm {
namespace {

using Step = QuillmoorAvatar::Step;

struct Environment {
    std::string browser;
    std::size_t builtComponents;
};

// GoogleTest finds this by argument-dependent lookup and prints the browser name in failure
// messages instead of the bytes of the struct.
void PrintTo(const Environment& environment, std::ostream* out)
{
    *out << environment.browser;
}

// The web environments, with how many of the shipped components each builds.
const Environment WEB[] = {{Model::FLAG_SHIP, 10}, {Model::MOBILE_SITE, 9}};

class SignInRaceTest : public StartupFixture, public ::testing::WithParamInterface<Environment> {
protected:
    // The entries keep a reference to m_built and add a component's name to it when that component
    // is added to the module.
    SignInRaceTest() { m_build = namedEntries(m_built); }

    // Starts the module and runs it to the moment the check has gone out; gives the time it went.
    double reachTheCheck()
    {
        start(GetParam().browser);
        // runUntil() serves the other files on the way. The check itself stays open because no
        // sign-in reply is set for this fixture.
        EXPECT_TRUE(runUntil([&] { return openSignInCheck() != nullptr; }));
        EXPECT_EQ(module().step(), Step::CheckingSignIn);
        return Clock::instance().now();
    }

    // After start-up has finished: nothing was loaded, parsed or built twice.
    void expectWentOnOnce()
    {
        ASSERT_TRUE(runUntilStep(Step::Built));
        // Runs well past the fallback even when a reply came early, so that a timer still going
        // off would show as a second request or build in the counts below.
        harness().advance(2 * SignInCheck::FALLBACK_MS);
        serveOpenRequests();
        EXPECT_EQ(timesRequested(SITE_DATA_PATH), 1);
        EXPECT_EQ(timesRequested(CHARACTER_DATA_PATH), 1);
        EXPECT_EQ(timesRequested(LOGIN_PATH), 1);
        EXPECT_EQ(AssetManager::instance().parseStepsDone(), AssetManager::instance().parseStepsTotal());
        EXPECT_EQ(m_built.size(), GetParam().builtComponents);
        EXPECT_EQ(module().step(), Step::Built);
    }

    std::vector<std::string> m_built;
};

// The returned string becomes part of the test's name, so it must differ for each environment and
// contain nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Web, SignInRaceTest, ::testing::ValuesIn(WEB),
                         [](const auto& test) { return test.param.browser; });

struct ReplyCase {
    const char* name;
    int status;
    std::string body;
    bool signsIn;
    std::string loginId;
};

// Signing in takes status 200, well-formed XML, no error text and a user id of plain characters:
// "ab_9-Z" passes, "../x" does not. A missing error element counts like an empty one.
const ReplyCase REPLIES[] = {
    {"SignedIn", 200, "<response><error/><user id=\"123\"/></response>", true, "123"},
    {"NoErrorChild", 200, "<response><user id=\"ab_9-Z\"/></response>", true, "ab_9-Z"},
    {"ErrorWithText", 200, "<response><error>not signed in</error><user id=\"123\"/></response>", false, ""},
    {"NoUser", 200, "<response><error/></response>", false, ""},
    {"EmptyId", 200, "<response><error/><user id=\"\"/></response>", false, ""},
    {"IdThatIsNoPlainId", 200, "<response><error/><user id=\"../x\"/></response>", false, ""},
    {"NotXml", 200, "<response><error/><user id=\"123\">", false, ""},
    {"ServerError", 500, "<response><error/><user id=\"123\"/></response>", false, ""},
};

class SignInReplyTest : public SignInRaceTest {
protected:
    void answerWith(const ReplyCase& reply) { openSignInCheck()->reply(reply.status, reply.body, "text/xml"); }
};

INSTANTIATE_TEST_SUITE_P(Web, SignInReplyTest, ::testing::ValuesIn(WEB),
                         [](const auto& test) { return test.param.browser; });

TEST_P(SignInReplyTest, AReplyBeforeTheFallbackGoesOnAtOnceAndOnlyOnce)
{
    for (const ReplyCase& reply : REPLIES) {
        SCOPED_TRACE(reply.name);
        const double sent = reachTheCheck();
        // One second is less than the fallback, so the chain must still be waiting and the site
        // data not yet asked for.
        harness().advance(1000);
        EXPECT_EQ(timesRequested(SITE_DATA_PATH), 0);

        answerWith(reply);
        harness().advanceFrames(2);

        EXPECT_TRUE(module().isSettled());
        EXPECT_EQ(timesRequested(SITE_DATA_PATH), 1);
        // Shows that the reply moved the chain on and not the timer.
        EXPECT_LT(Clock::instance().now() - sent, SignInCheck::FALLBACK_MS);
        EXPECT_EQ(Model::instance().loggedIn(), reply.signsIn);
        EXPECT_EQ(Model::instance().qmLoginId(), reply.loginId);
        expectWentOnOnce();
        m_built.clear();
    }
}

TEST_P(SignInRaceTest, ATransferFailureGoesOnAtOnceSignedOut)
{
    const double sent = reachTheCheck();
    openSignInCheck()->fail(LoadError::io("connection refused"));
    harness().advanceFrames(2);

    EXPECT_TRUE(module().isSettled());
    EXPECT_LT(Clock::instance().now() - sent, SignInCheck::FALLBACK_MS);
    EXPECT_FALSE(Model::instance().loggedIn());
    expectWentOnOnce();
}

TEST_P(SignInRaceTest, WithoutAReplyTheChainGoesOnAfterFiveSeconds)
{
    const double sent = reachTheCheck();
    // Stops two frames short of the fallback. The two frames and the extra one added further down
    // then carry the clock across it, which pins the moment to a few frames.
    harness().advance(SignInCheck::FALLBACK_MS - 2 * Clock::FRAME_MS);
    serveOpenRequests();
    EXPECT_FALSE(module().isSettled());
    EXPECT_EQ(module().step(), Step::CheckingSignIn);
    EXPECT_EQ(timesRequested(SITE_DATA_PATH), 0);

    harness().advance(2 * Clock::FRAME_MS);
    harness().advanceFrames(1);

    EXPECT_TRUE(module().isSettled());
    EXPECT_EQ(timesRequested(SITE_DATA_PATH), 1);
    EXPECT_GE(Clock::instance().now() - sent, SignInCheck::FALLBACK_MS);
    EXPECT_FALSE(Model::instance().loggedIn());
    expectWentOnOnce();
    // The check keeps no time-out of its own: it is still waiting, and start-up never needed it.
    EXPECT_NE(openSignInCheck(), nullptr);
}

struct LateCase {
    const char* name;
    std::function<void(FakeRequest&)> answer;
    bool signsIn;
};

const LateCase LATE[] = {
    {"SignedIn", [](FakeRequest& check) { check.reply(200, StartupFixture::SIGNED_IN, "text/xml"); }, true},
    {"SignedOut", [](FakeRequest& check) { check.reply(200, StartupFixture::SIGNED_OUT, "text/xml"); }, false},
    {"Failure", [](FakeRequest& check) { check.fail(LoadError::io("reset by peer")); }, false},
};

TEST_P(SignInRaceTest, AnAnswerAfterTheFallbackSignsInButStartsNothingAgain)
{
    for (const LateCase& late : LATE) {
        SCOPED_TRACE(late.name);
        const double sent = reachTheCheck();
        // 7000 ms is beyond the fallback, so the chain has already gone on signed out when the
        // answer comes.
        ASSERT_TRUE(runUntil([&] { return Clock::instance().now() >= sent + 7000; }));
        EXPECT_TRUE(module().isSettled());
        EXPECT_NE(module().step(), Step::CheckingSignIn);
        EXPECT_FALSE(Model::instance().loggedIn());

        // The check can still be found here because going on without it does not close the
        // request.
        late.answer(*openSignInCheck());
        harness().advanceFrames(2);

        EXPECT_EQ(Model::instance().loggedIn(), late.signsIn);
        EXPECT_EQ(Model::instance().qmLoginId(), late.signsIn ? "123" : "");
        expectWentOnOnce();
        m_built.clear();
    }
}

}  // namespace
}  // namespace qm
