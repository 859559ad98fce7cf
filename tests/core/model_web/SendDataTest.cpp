#include "core/net/SendData.h"
#include "platform/net/FakeTransport.h"
#include "platform/time/Clock.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace qm {
namespace {

const std::string SITE = "https://site.example/";

// What one request's callbacks heard.
struct Heard {
    int calls = 0;
    SendData::Reply reply;
    std::optional<std::string> error;

    SendData::SuccessCallback success()
    {
        return [this](const SendData::Reply& document) {
            ++calls;
            reply = document;
        };
    }
    SendData::ErrorCallback failure()
    {
        return [this](const std::string& text) {
            ++calls;
            error = text;
        };
    }
    // "(none)" for no reply or a document without elements.
    std::string rootName() const
    {
        return reply && reply->document_element() ? reply->document_element().name() : "(none)";
    }
};

class SendDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StageHarnessResets::runAll();
        m_fake = FakeTransport::install();
    }
    void TearDown() override { StageHarnessResets::runAll(); }

    void send(const std::string& address, std::optional<UrlVariables> variables, Heard& heard)
    {
        SendData::send(address, std::move(variables), heard.success(), heard.failure());
    }
    static void tick() { Clock::instance().advanceFrames(1); }

    std::shared_ptr<FakeTransport> m_fake;
};

TEST_F(SendDataTest, WithoutVariablesItIsAGetOfTheAddressAsGiven)
{
    Heard heard;
    send(SITE + "unlock?objid=5&x=a%20b", std::nullopt, heard);

    ASSERT_EQ(m_fake->requestCount(), 1u);
    EXPECT_EQ(m_fake->last().request().method, UrlRequest::Method::Get);
    EXPECT_EQ(m_fake->last().request().url, SITE + "unlock?objid=5&x=a%20b");
    EXPECT_TRUE(m_fake->last().request().body.empty());
}

struct FormCase {
    const char* name;
    UrlVariables variables;
    std::string body;

    friend void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }
};

class SendDataFormTest : public SendDataTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SendDataFormTest, VariablesAreAFormEncodedPost)
{
    Heard heard;
    send(SITE + "save", GetParam().variables, heard);

    ASSERT_EQ(m_fake->requestCount(), 1u);
    const UrlRequest& request = m_fake->last().request();
    EXPECT_EQ(request.method, UrlRequest::Method::Post);
    EXPECT_EQ(request.effectiveContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(m_fake->last().bodyText(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendDataFormTest,
    ::testing::Values(
        FormCase{"Login", {{"usr", "demo"}, {"pswd", "se cret"}}, "usr=demo&pswd=se+cret"},
        FormCase{"Separators", {{"a&b", "c=d"}, {"e", "1+1 %"}}, "a%26b=c%3Dd&e=1%2B1+%25"},
        FormCase{"SavedList",
                 {{"userID", "123"}, {"xml", "<characters><character name=\"A&amp;B\"/></characters>"}},
                 "userID=123&xml=%3Ccharacters%3E%3Ccharacter+name%3D%22A%26amp%3BB%22%2F%3E%3C%2Fcharacters%3E"},
        FormCase{"LineBreaksAndQuotes", {{"m", "l1\r\nl2 'q'"}}, "m=l1%0D%0Al2+%27q%27"},
        FormCase{"NonAscii", {{"name", "B\xC3\xA4r"}}, "name=B%C3%A4r"},
        FormCase{"KeptAsTheyAre", {{"k", "Az09*-._"}}, "k=Az09*-._"},
        FormCase{"EmptyValue", {{"k", ""}}, "k="}),
    [](const auto& param) { return std::string(param.param.name); });

struct ReplyCase {
    const char* name;
    int status;
    std::string body;
    // The root element's name for a success; "(none)" for a document without elements.
    std::optional<std::string> root;

    friend void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }
};

class SendDataReplyTest : public SendDataTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(SendDataReplyTest, EachReplyReachesExactlyOneCallbackOnALaterTick)
{
    const ReplyCase& c = GetParam();
    Heard heard;
    send(SITE + "ask", std::nullopt, heard);
    m_fake->last().reply(c.status, c.body);
    EXPECT_EQ(heard.calls, 0);

    tick();

    EXPECT_EQ(heard.calls, 1);
    if (c.root) {
        EXPECT_FALSE(heard.error);
        EXPECT_EQ(heard.rootName(), *c.root);
    } else {
        EXPECT_EQ(heard.error, SendData::IO_ERROR);
    }
    EXPECT_EQ(SendData::pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendDataReplyTest,
    ::testing::Values(ReplyCase{"Document", 200, "<response><error/><user id=\"1\"/></response>", "response"},
                      ReplyCase{"PlainText", 200, "saved", "(none)"},
                      ReplyCase{"Empty", 200, "", "(none)"},
                      ReplyCase{"BrokenMarkup", 200, "<a><b></a>", std::nullopt},
                      ReplyCase{"ServerErrorWithXml", 500, "<error>down</error>", std::nullopt},
                      ReplyCase{"NotFound", 404, "<html><body>gone</body></html>", std::nullopt},
                      ReplyCase{"Forbidden", 403, "", std::nullopt},
                      ReplyCase{"BadRequest", 400, "<result/>", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SendDataTest, TransportFailuresAreIoOrSecurityErrors)
{
    Heard io;
    Heard security;
    send(SITE + "a", std::nullopt, io);
    send(SITE + "b", std::nullopt, security);
    m_fake->request(0).fail(LoadError::io("connection refused"));
    m_fake->request(1).fail(LoadError::security("certificate"));

    tick();

    EXPECT_EQ(io.error, SendData::IO_ERROR);
    EXPECT_EQ(security.error, SendData::SECURITY_ERROR);
    EXPECT_EQ(io.calls + security.calls, 2);
    EXPECT_EQ(SendData::pendingCount(), 0u);
}

TEST_F(SendDataTest, AnAddressTheLoaderRefusesIsASecurityErrorAndLeavesNothingPending)
{
    Heard heard;
    send("ftp://site.example/a", std::nullopt, heard);
    EXPECT_EQ(heard.calls, 0);

    tick();

    EXPECT_EQ(heard.error, SendData::SECURITY_ERROR);
    EXPECT_EQ(m_fake->requestCount(), 0u);
    EXPECT_EQ(SendData::pendingCount(), 0u);
}

struct PasswordCase {
    const char* name;
    std::string address;
    bool sent;

    friend void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }
};

class SendDataPasswordTest : public SendDataTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(SendDataPasswordTest, APasswordGoesOnlyOverHttpsOrToThisMachine)
{
    Heard heard;
    send(GetParam().address, UrlVariables{{"usr", "demo"}, {"pswd", "secret"}}, heard);
    tick();

    EXPECT_EQ(m_fake->requestCount(), GetParam().sent ? 1u : 0u);
    if (!GetParam().sent) {
        EXPECT_EQ(heard.error, SendData::SECURITY_ERROR);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendDataPasswordTest,
    ::testing::Values(PasswordCase{"Https", "https://site.example/login", true},
                      PasswordCase{"HttpsAnyCase", "HTTPS://site.example/login", true},
                      PasswordCase{"HttpLoopback", "http://127.0.0.1:8765/login", true},
                      PasswordCase{"HttpLoopbackNoPort", "http://127.0.0.1/login", true},
                      PasswordCase{"HttpElsewhere", "http://site.example/login", false},
                      PasswordCase{"HttpHostThatStartsLikeLoopback", "http://127.0.0.1.site.example/login", false},
                      PasswordCase{"HttpUserPartNamingLoopback", "http://127.0.0.1@site.example/login", false},
                      PasswordCase{"HttpBackslashBeforeUserPart", "http://127.0.0.1\\@site.example/login", false},
                      PasswordCase{"HttpUserPartBeforeLoopback", "http://demo@127.0.0.1/login", false},
                      PasswordCase{"HttpsUserPart", "https://demo:secret@site.example/login", false},
                      PasswordCase{"HttpOtherLoopbackAddress", "http://127.0.0.2/login", false},
                      PasswordCase{"HttpLocalhostName", "http://localhost/login", true},
                      PasswordCase{"HttpLocalhostAnyCase", "http://LocalHost:8765/login", true},
                      PasswordCase{"HttpIpv6Loopback", "http://[::1]:8765/login", true},
                      PasswordCase{"HttpLoopbackWithBlanksAround", "  http://127.0.0.1/login ", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SendDataTest, VariablesWithoutAPasswordMayGoOverPlainHttp)
{
    Heard heard;
    send("http://site.example/save", UrlVariables{{"userID", "1"}, {"xml", "<characters/>"}}, heard);

    EXPECT_EQ(m_fake->requestCount(), 1u);
}

TEST_F(SendDataTest, OverlappingRequestsEachHearTheirOwnReply)
{
    Heard first;
    Heard second;
    send(SITE + "first", std::nullopt, first);
    send(SITE + "second", std::nullopt, second);
    m_fake->request(1).reply(200, "<second/>");
    tick();
    m_fake->request(0).reply(200, "<first/>");
    tick();

    EXPECT_EQ(first.rootName(), "first");
    EXPECT_EQ(second.rootName(), "second");
    EXPECT_EQ(first.calls + second.calls, 2);
}

TEST_F(SendDataTest, ARequestSentFromACallbackStaysPendingAndIsAnswered)
{
    Heard later;
    SendData::send(SITE + "first", std::nullopt, [&](const SendData::Reply&) {
        SendData::send(SITE + "second", std::nullopt, later.success(), later.failure());
    });
    m_fake->last().reply(200, "<first/>");
    tick();
    ASSERT_EQ(m_fake->requestCount(), 2u);
    EXPECT_EQ(SendData::pendingCount(), 1u);

    m_fake->last().reply(200, "<second/>");
    tick();

    EXPECT_EQ(later.rootName(), "second");
    EXPECT_EQ(SendData::pendingCount(), 0u);
}

TEST_F(SendDataTest, ARequestWithoutCallbacksIsStillRemoved)
{
    SendData::send(SITE + "a");
    SendData::send(SITE + "b");
    m_fake->request(0).reply(200, "<a><b></a>");
    m_fake->request(1).reply(500, "");
    tick();

    EXPECT_EQ(SendData::pendingCount(), 0u);
}

}  // namespace
}  // namespace qm
