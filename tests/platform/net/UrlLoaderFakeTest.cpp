#include "LoadOutcome.h"

#include "platform/net/FakeTransport.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

const std::string SITE = "https://site.example/";

class UrlLoaderFakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        m_fake = FakeTransport::install();
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
    }
    static void tick() { Clock::instance().advanceFrames(1); }

    std::shared_ptr<FakeTransport> m_fake;
    ListenerOwner m_owner;
    LoadOutcome m_outcome;
};

// --- completion always comes on a later tick ---------------------------------------------------------------

struct LaterTickCase {
    const char* name;
    UrlRequest request;
    bool answeredAtOnce;
    std::optional<LoadError::Kind> failure;
};

class UrlLoaderLaterTickTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<LaterTickCase> {};

TEST_P(UrlLoaderLaterTickTest, NothingArrivesBeforeTheClockMoves)
{
    const LaterTickCase& c = GetParam();
    m_outcome.loadText(m_owner, c.request);
    if (c.answeredAtOnce) m_fake->last().reply(200, "ok");
    EXPECT_TRUE(m_outcome.events.empty());

    tick();

    ASSERT_EQ(m_outcome.outcomes(), 1);
    if (c.failure) {
        ASSERT_TRUE(m_outcome.error);
        EXPECT_EQ(m_outcome.error->kind, *c.failure);
    } else {
        EXPECT_EQ(m_outcome.text, "ok");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlLoaderLaterTickTest,
    ::testing::Values(
        LaterTickCase{"replyGivenAtOnce", UrlRequest::get(SITE + "a.xml"), true, std::nullopt},
        LaterTickCase{"refusedScheme", UrlRequest::get("ftp://site.example/a"), false, LoadError::Kind::Security},
        LaterTickCase{"malformedAddress", UrlRequest::get("http://"), false, LoadError::Kind::Security},
        LaterTickCase{"missingFile", UrlRequest::get("file:///no/such/quillmoor/file.xml"), false,
                      LoadError::Kind::Io},
        LaterTickCase{"postToAFile", UrlRequest::formPost("xml/app_config.xml", {{"a", "b"}}), false,
                      LoadError::Kind::Io}),
    [](const auto& param) { return std::string(param.param.name); });

class UrlLoaderUserInfoTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<const char*> {};

// The transport would send a name and password written into the address to the server.
TEST_P(UrlLoaderUserInfoTest, AnAddressWithUserInfoNeverReachesTheNetwork)
{
    m_outcome.loadText(m_owner, UrlRequest::get(GetParam()));
    tick();

    EXPECT_EQ(m_fake->requestCount(), 0u);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->kind, LoadError::Kind::Security);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlLoaderUserInfoTest,
                         ::testing::Values("http://demo:secret@site.example/a.xml", "https://demo@site.example/a.xml",
                                           "http://127.0.0.1\\@site.example/a.xml"));

TEST_F(UrlLoaderFakeTest, ALoadStartedInsideACallbackCompletesLaterInTheSameAdvance)
{
    LoadOutcome second;
    Clock::instance().callLater(m_owner, 0, [&] { second.loadText(m_owner, UrlRequest::get("ftp://x/")); });
    tick();
    ASSERT_TRUE(second.error);
    EXPECT_EQ(second.error->text(), "security error");
}

// --- refused addresses ---------------------------------------------------------------------------------------

class UrlLoaderRefusedTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UrlLoaderRefusedTest, IsASecurityErrorThatNeverReachesTheNetwork)
{
    m_outcome.loadBytes(m_owner, UrlRequest::get(GetParam()));
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->kind, LoadError::Kind::Security);
    EXPECT_EQ(m_outcome.error->text(), "security error");
    EXPECT_EQ(m_fake->requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlLoaderRefusedTest,
                         ::testing::Values("ftp://site.example/a.png", "javascript:alert(1)",
                                           "data:text/plain,hello", "qrc:/xml/app_config.xml", "mailto:a@b.c",
                                           "http://", "https:///nohost", "//site.example/a.png",
                                           "http://exa mple.com/", "http://[::1/", "", "   ",
                                           "file://otherhost/etc/hosts"));

struct HeaderCase {
    const char* name;
    UrlRequest::Header header;
};

class UrlLoaderBadHeaderTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(UrlLoaderBadHeaderTest, IsASecurityErrorThatNeverReachesTheNetwork)
{
    m_outcome.loadText(m_owner, UrlRequest::rawPost(SITE + "up", "text/plain", {}, {GetParam().header}));
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->kind, LoadError::Kind::Security);
    EXPECT_EQ(m_fake->requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Headers, UrlLoaderBadHeaderTest,
                         ::testing::Values(HeaderCase{"lineEndInValue", {"X-Note", "a\r\nSet-Cookie: x=1"}},
                                           HeaderCase{"newlineInValue", {"X-Note", "a\nb"}},
                                           HeaderCase{"spaceInName", {"X Note", "a"}},
                                           HeaderCase{"colonInName", {"X-Note:", "a"}},
                                           HeaderCase{"emptyName", {"", "a"}}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- replies and failures --------------------------------------------------------------------------------------

struct StatusCase {
    int status;
    bool fails;
};

class UrlLoaderStatusTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(UrlLoaderStatusTest, FromFourHundredOnIsAnIoErrorKeepingStatusAndBody)
{
    m_outcome.loadText(m_owner, UrlRequest::get(SITE + "page"));
    m_fake->last().reply(GetParam().status, "<error>why</error>");
    tick();
    ASSERT_EQ(m_outcome.outcomes(), 1);
    if (!GetParam().fails) {
        EXPECT_EQ(m_outcome.text, "<error>why</error>");
        return;
    }
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    EXPECT_EQ(m_outcome.error->status, GetParam().status);
    EXPECT_EQ(m_outcome.error->bodyText(), "<error>why</error>");
}

INSTANTIATE_TEST_SUITE_P(Statuses, UrlLoaderStatusTest,
                         ::testing::Values(StatusCase{200, false}, StatusCase{204, false}, StatusCase{399, false},
                                           StatusCase{400, true}, StatusCase{401, true}, StatusCase{404, true},
                                           StatusCase{500, true}, StatusCase{503, true}),
                         [](const auto& param) { return "status" + std::to_string(param.param.status); });

TEST_F(UrlLoaderFakeTest, TransportFailuresKeepTheirKind)
{
    LoadOutcome tls;
    LoadOutcome connection;
    tls.loadText(m_owner, UrlRequest::get(SITE + "a"));
    connection.loadText(m_owner, UrlRequest::get(SITE + "b"));
    m_fake->request(0).fail(LoadError::security("certificate not trusted"));
    m_fake->request(1).fail(LoadError::io("connection refused"));
    tick();
    ASSERT_TRUE(tls.error && connection.error);
    EXPECT_EQ(tls.error->text(), "security error");
    EXPECT_EQ(connection.error->text(), "io error");
}

TEST_F(UrlLoaderFakeTest, OverlappingLoadsEachGetTheirOwnReplyWhateverTheOrder)
{
    LoadOutcome first;
    LoadOutcome second;
    first.loadText(m_owner, UrlRequest::get(SITE + "first"));
    second.loadText(m_owner, UrlRequest::get(SITE + "second"));
    m_fake->request(1).reply(200, "for the second");
    tick();
    EXPECT_FALSE(first.isDone());
    EXPECT_EQ(second.text, "for the second");
    m_fake->request(0).reply(200, "for the first");
    tick();
    EXPECT_EQ(first.text, "for the first");
    EXPECT_EQ(second.outcomes(), 1);
}

TEST_F(UrlLoaderFakeTest, TextHonoursTheCharsetOfTheReply)
{
    m_outcome.loadText(m_owner, UrlRequest::get(SITE + "latin1"));
    m_fake->last().reply(200, std::vector<std::uint8_t>{'G', 'r', 0xFC, 0xDF, 'e'}, "text/plain; charset=ISO-8859-1");
    tick();
    EXPECT_EQ(m_outcome.text, "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST_F(UrlLoaderFakeTest, TextDropsAByteOrderMark)
{
    m_outcome.loadText(m_owner, UrlRequest::get(SITE + "bom"));
    m_fake->last().reply(200, "\xEF\xBB\xBF<data/>");
    tick();
    EXPECT_EQ(m_outcome.text, "<data/>");
}

// --- progress --------------------------------------------------------------------------------------------------

TEST_F(UrlLoaderFakeTest, ProgressComesBeforeCompletionWithKnownOrUnknownTotals)
{
    LoadOutcome known;
    LoadOutcome unknown;
    known.loadBytes(m_owner, UrlRequest::get(SITE + "known"));
    unknown.loadBytes(m_owner, UrlRequest::get(SITE + "unknown"));
    m_fake->request(0).progress(40, 100);
    m_fake->request(1).progress(40);
    tick();
    m_fake->request(0).progress(100, 100);
    m_fake->request(0).reply(200, std::string(100, 'k'));
    m_fake->request(1).progress(90);
    m_fake->request(1).reply(200, std::string(90, 'u'));
    tick();

    using Step = std::pair<std::uint64_t, std::optional<std::uint64_t>>;
    EXPECT_EQ(known.progress, (std::vector<Step>{{40, 100}, {100, 100}}));
    EXPECT_EQ(unknown.progress, (std::vector<Step>{{40, std::nullopt}, {90, std::nullopt}}));
    EXPECT_EQ(known.events, (std::vector<std::string>{"progress", "progress", "complete"}));
    EXPECT_EQ(unknown.events, (std::vector<std::string>{"progress", "progress", "complete"}));
}

TEST_F(UrlLoaderFakeTest, ProgressWithinOneTickArrivesOnceWithTheLatestCount)
{
    m_outcome.loadBytes(m_owner, UrlRequest::get(SITE + "a"));
    m_fake->last().progress(10, 300);
    m_fake->last().progress(200, 300);
    EXPECT_TRUE(m_outcome.progress.empty());
    tick();
    using Step = std::pair<std::uint64_t, std::optional<std::uint64_t>>;
    EXPECT_EQ(m_outcome.progress, (std::vector<Step>{{200, 300}}));
}

// --- owners, cancelling ------------------------------------------------------------------------------------------

enum class Moment { BeforeAnyAnswer, AfterProgress, AfterTheReplyBeforeTheTick };

class UrlLoaderOwnerDeathTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(UrlLoaderOwnerDeathTest, ADeadOwnerHearsNothingAndItsLoadIsGivenUp)
{
    auto owner = std::make_unique<ListenerOwner>();
    m_outcome.loadText(*owner, UrlRequest::get(SITE + "a"));
    FakeRequest& request = m_fake->last();
    if (GetParam() != Moment::BeforeAnyAnswer) request.progress(5, 10);
    if (GetParam() == Moment::AfterTheReplyBeforeTheTick) request.reply(200, "late");

    owner.reset();
    tick();
    request.progress(8, 10);
    request.reply(200, "too late");
    tick();

    EXPECT_TRUE(m_outcome.events.empty());
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u);
    if (GetParam() != Moment::AfterTheReplyBeforeTheTick) {
        EXPECT_TRUE(request.isAborted());
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, UrlLoaderOwnerDeathTest,
                         ::testing::Values(Moment::BeforeAnyAnswer, Moment::AfterProgress,
                                           Moment::AfterTheReplyBeforeTheTick));

TEST_F(UrlLoaderFakeTest, ADeadOwnersImmediateFailureIsNotDelivered)
{
    auto owner = std::make_unique<ListenerOwner>();
    m_outcome.loadText(*owner, UrlRequest::get("ftp://x/"));
    owner.reset();
    tick();
    EXPECT_TRUE(m_outcome.events.empty());
}

TEST_F(UrlLoaderFakeTest, CancelStopsTheLoadAndItsCallbacks)
{
    LoadHandle handle = m_outcome.loadText(m_owner, UrlRequest::get(SITE + "a"));
    EXPECT_TRUE(handle.isPending());
    handle.cancel();
    EXPECT_FALSE(handle.isPending());
    EXPECT_TRUE(m_fake->last().isAborted());
    m_fake->last().reply(200, "ignored");
    tick();
    EXPECT_TRUE(m_outcome.events.empty());
}

TEST_F(UrlLoaderFakeTest, AHandleIsNoLongerPendingOnceDelivered)
{
    LoadHandle handle = m_outcome.loadText(m_owner, UrlRequest::get(SITE + "a"));
    m_fake->last().reply(200, "done");
    EXPECT_TRUE(handle.isPending());
    tick();
    EXPECT_FALSE(handle.isPending());
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u);
}

// --- what is sent --------------------------------------------------------------------------------------------------

TEST_F(UrlLoaderFakeTest, AFormPostCarriesTheEncodedVariables)
{
    m_outcome.loadText(m_owner, UrlRequest::formPost(SITE + "login", {{"usr", "a b"}, {"pswd", "x&y=z"}}));
    const UrlRequest& sent = m_fake->last().request();
    EXPECT_EQ(sent.method, UrlRequest::Method::Post);
    EXPECT_EQ(sent.url, SITE + "login");
    EXPECT_EQ(sent.effectiveContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(m_fake->last().bodyText(), "usr=a+b&pswd=x%26y%3Dz");
}

TEST_F(UrlLoaderFakeTest, AGetIsSentToTheAddressExactlyAsGiven)
{
    m_outcome.loadText(m_owner, UrlRequest::get(SITE + "unlock?objid=42&x=%20"));
    EXPECT_EQ(m_fake->last().request().url, SITE + "unlock?objid=42&x=%20");
    EXPECT_EQ(m_fake->last().request().method, UrlRequest::Method::Get);
}

TEST_F(UrlLoaderFakeTest, AContentTypeGivenAsAHeaderWinsOverTheDefault)
{
    const UrlRequest request = UrlRequest::rawPost(SITE + "upload?emotion=1", "", {0x89, 'P', 'N', 'G'},
                                                   {{"Content-type", "application/octet-stream"}, {"X-A", "1"}});
    m_outcome.loadText(m_owner, request);
    const UrlRequest& sent = m_fake->last().request();
    EXPECT_EQ(sent.effectiveContentType(), "application/octet-stream");
    EXPECT_EQ(sent.headersWithoutContentType(), (std::vector<UrlRequest::Header>{{"X-A", "1"}}));
    EXPECT_EQ(sent.body, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
}

// --- pictures ----------------------------------------------------------------------------------------------------------

struct PictureCapCase {
    const char* name;
    std::uint64_t loaded;
    std::optional<std::uint64_t> total;
};

class UrlLoaderPictureCapTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<PictureCapCase> {};

TEST_P(UrlLoaderPictureCapTest, ATooLongPictureIsGivenUpAsADecodeError)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get(SITE + "big.png"));
    m_fake->last().progress(GetParam().loaded, GetParam().total);
    EXPECT_TRUE(m_fake->last().isAborted());
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "decode error");
    EXPECT_TRUE(m_outcome.progress.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlLoaderPictureCapTest,
    ::testing::Values(PictureCapCase{"announcedTotal", 0, UrlLoader::MAX_PICTURE_BYTES + 1},
                      PictureCapCase{"bytesSoFarWithoutTotal", UrlLoader::MAX_PICTURE_BYTES + 1, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UrlLoaderFakeTest, BytesUpToTheReplyCapAreNotHeldToThePictureRules)
{
    m_outcome.loadBytes(m_owner, UrlRequest::get(SITE + "big.bin"));
    m_fake->last().progress(UrlLoader::MAX_REPLY_BYTES, UrlLoader::MAX_REPLY_BYTES);
    EXPECT_TRUE(m_fake->last().isOpen());
}

// --- text and bytes ------------------------------------------------------------------------------------------------

struct ReplyCapCase {
    const char* name;
    bool asText;
    std::uint64_t loaded;
    std::optional<std::uint64_t> total;
};

class UrlLoaderReplyCapTest : public UrlLoaderFakeTest, public ::testing::WithParamInterface<ReplyCapCase> {
protected:
    void load()
    {
        const UrlRequest request = UrlRequest::get(SITE + "endless");
        if (GetParam().asText) {
            m_outcome.loadText(m_owner, request);
        } else {
            m_outcome.loadBytes(m_owner, request);
        }
    }
};

TEST_P(UrlLoaderReplyCapTest, ATooLongReplyIsGivenUpAsAnIoError)
{
    load();
    m_fake->last().progress(GetParam().loaded, GetParam().total);
    EXPECT_TRUE(m_fake->last().isAborted());
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    EXPECT_FALSE(m_outcome.text || m_outcome.bytes);
}

TEST_P(UrlLoaderReplyCapTest, AReplyOfExactlyTheCapArrives)
{
    load();
    m_fake->last().reply(200, std::vector<std::uint8_t>(UrlLoader::MAX_REPLY_BYTES, 'a'));
    tick();
    EXPECT_FALSE(m_outcome.error);
    ASSERT_TRUE(GetParam().asText ? m_outcome.text.has_value() : m_outcome.bytes.has_value());
    EXPECT_EQ(GetParam().asText ? m_outcome.text->size() : m_outcome.bytes->size(), UrlLoader::MAX_REPLY_BYTES);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlLoaderReplyCapTest,
    ::testing::Values(ReplyCapCase{"textAnnouncedTotal", true, 0, UrlLoader::MAX_REPLY_BYTES + 1},
                      ReplyCapCase{"textBytesSoFarWithoutTotal", true, UrlLoader::MAX_REPLY_BYTES + 1, std::nullopt},
                      ReplyCapCase{"bytesAnnouncedTotal", false, 0, UrlLoader::MAX_REPLY_BYTES + 1},
                      ReplyCapCase{"bytesSoFarWithoutTotal", false, UrlLoader::MAX_REPLY_BYTES + 1, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UrlLoaderFakeTest, AWholeReplyLongerThanTheCapIsAnIoError)
{
    m_outcome.loadText(m_owner, UrlRequest::get(SITE + "endless"));
    m_fake->last().reply(200, std::vector<std::uint8_t>(UrlLoader::MAX_REPLY_BYTES + 1, 'a'));
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    EXPECT_FALSE(m_outcome.text);
}

TEST_F(UrlLoaderFakeTest, PicturesAreToldByTheirBytes)
{
    LoadOutcome png;
    LoadOutcome text;
    png.loadPicture(m_owner, UrlRequest::get(SITE + "named.txt"));
    text.loadPicture(m_owner, UrlRequest::get(SITE + "named.png"));
    m_fake->request(0).reply(200, BitmapData(2, 3, true, 0xFF336699).encodePng(), "text/plain");
    m_fake->request(1).reply(200, "<html/>", "image/png");
    tick();
    ASSERT_TRUE(png.picture);
    EXPECT_EQ(png.picture->width(), 2);
    EXPECT_EQ(png.picture->height(), 3);
    EXPECT_EQ(png.picture->getPixel32(1, 2), 0xFF336699u);
    ASSERT_TRUE(text.error);
    EXPECT_EQ(text.error->kind, LoadError::Kind::Decode);
}

}  // namespace
}  // namespace qm
