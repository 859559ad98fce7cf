/*
 * Sends loads through the real transport to a LocalSite started for the test, and checks both what
 * LoadOutcome recorded and what the server received. A test starts one or more loads and then
 * calls waitFor(), which waits through EventLoopWait until the outcome is done; no clock frames
 * are advanced by hand as with local files. Loader state, including the cookie jar, is shared by
 * all loads until UrlLoader::reset(), so the fixture resets it before and after a test. Tests that
 * need a closed port, TLS or a short time limit set up their own site or transport on top of the
 * fixture.
 */
#include "LoadOutcome.h"

#include "platform/net/QtNetTransport.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "support/EventLoopWait.h"
#include "site/LocalSite.h"
#include "support/LocalSiteLoaderRoutes.h"
#include "support/LocalSiteTlsIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qm {
namespace {

using Step = std::pair<std::uint64_t, std::optional<std::uint64_t>>;

// The real network transport against the local test site on 127.0.0.1.
class UrlLoaderSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        UrlLoader::reset();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // site that did not start.
        ASSERT_TRUE(m_site.start());
        LocalSiteLoaderRoutes::install(m_site);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the loader is reset while
        // m_site, m_owner and m_outcome still exist.
        UrlLoader::reset();
        Clock::reset();
    }
    static void waitFor(const LoadOutcome& outcome)
    {
        // ASSERT_TRUE returns from this helper only, and the calling test carries on after a
        // timeout. That is why callers assert that an error or a picture is present before they
        // dereference it.
        ASSERT_TRUE(EventLoopWait::until([&outcome] { return outcome.isDone(); }));
    }
    std::string url(std::string_view path) const { return m_site.url(path); }

    LocalSite m_site;
    ListenerOwner m_owner;
    LoadOutcome m_outcome;
};

TEST_F(UrlLoaderSiteTest, TextArrivesAsUtf8)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/text")));
    waitFor(m_outcome);
    EXPECT_EQ(m_outcome.text, LocalSiteLoaderRoutes::TEXT);
}

TEST_F(UrlLoaderSiteTest, TextInAnotherCharsetIsConverted)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/latin1")));
    waitFor(m_outcome);
    // The expected text is UTF-8, where each of the two accented letters takes two bytes instead
    // of the one it has in Latin-1. The literal is split before "e" because a hex escape takes in
    // every hex digit that follows, and \x9Fe would be read as one number.
    EXPECT_EQ(m_outcome.text, "Gr\xC3\xBC\xC3\x9F" "e");
}

struct ProgressCase {
    const char* name;
    const char* path;
    bool totalKnown;
};

class UrlLoaderSiteProgressTest : public UrlLoaderSiteTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(UrlLoaderSiteProgressTest, CountsUpToTheWholeBodyBeforeCompleting)
{
    m_outcome.loadBytes(m_owner, UrlRequest::get(url(GetParam().path)));
    waitFor(m_outcome);

    ASSERT_EQ(m_outcome.bytes, LocalSiteLoaderRoutes::payload());
    // One single report at the end would not count as progress: there must be at least two, the
    // first of them short of the full size.
    ASSERT_GE(m_outcome.progress.size(), 2u);
    const std::uint64_t size = LocalSiteLoaderRoutes::PAYLOAD_SIZE;
    EXPECT_LT(m_outcome.progress.front().first, size);
    EXPECT_EQ(m_outcome.progress.back().first, size);
    for (std::size_t i = 1; i < m_outcome.progress.size(); ++i) {
        // Equal neighbours are allowed, for instance when a final report repeats the count; going
        // backwards is not.
        EXPECT_GE(m_outcome.progress[i].first, m_outcome.progress[i - 1].first);
    }
    if (GetParam().totalKnown) {
        // Comparing the optional with a plain number also fails when it is empty, so the total has
        // to be known from the first step on.
        for (const Step& step : m_outcome.progress) EXPECT_EQ(step.second, size);
    } else {
        // Until the body has ended nobody knows its length.
        EXPECT_EQ(m_outcome.progress.front().second, std::nullopt);
    }
    EXPECT_EQ(m_outcome.events.back(), "complete");
}

INSTANTIATE_TEST_SUITE_P(Bodies, UrlLoaderSiteProgressTest,
                         ::testing::Values(ProgressCase{"withContentLength", "/bytes", true},
                                           ProgressCase{"chunked", "/chunked", false}),
                         [](const auto& param) { return std::string(param.param.name); });

class UrlLoaderSiteStatusTest : public UrlLoaderSiteTest, public ::testing::WithParamInterface<int> {};

TEST_P(UrlLoaderSiteStatusTest, IsAnIoErrorKeepingStatusAndBody)
{
    const int status = GetParam();
    // For 404 the path is "/status/404" and the body to be kept is "<error>status 404</error>".
    m_outcome.loadText(m_owner, UrlRequest::get(url("/status/" + std::to_string(status))));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    EXPECT_EQ(m_outcome.error->status, status);
    EXPECT_EQ(m_outcome.error->bodyText(), "<error>status " + std::to_string(status) + "</error>");
}

INSTANTIATE_TEST_SUITE_P(Statuses, UrlLoaderSiteStatusTest, ::testing::Values(400, 401, 403, 404, 500, 503));

TEST_F(UrlLoaderSiteTest, AnUnroutedPageIsA404)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/nowhere")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->status, 404);
}

TEST_F(UrlLoaderSiteTest, ARefusedConnectionIsAnIoError)
{
    // Starting a site and destroying it again yields a well-formed address on a port where nothing
    // listens any more.
    auto closed = std::make_unique<LocalSite>();
    ASSERT_TRUE(closed->start());
    const std::string address = closed->url("/text");
    closed.reset();
    m_outcome.loadText(m_owner, UrlRequest::get(address));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    // The connection never got as far as an HTTP reply, so there is no status to report.
    EXPECT_EQ(m_outcome.error->status, 0);
}

TEST_F(UrlLoaderSiteTest, AnUntrustedCertificateIsASecurityError)
{
    LocalSite secure;
    ASSERT_TRUE(secure.startTls(LocalSiteTlsIdentity::certificatePem(), LocalSiteTlsIdentity::privateKeyPem()));
    LocalSiteLoaderRoutes::install(secure);
    m_outcome.loadText(m_owner, UrlRequest::get(secure.url("/text")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "security error");
    // The load has to stop during the TLS handshake, before the request itself is sent to the
    // server.
    EXPECT_TRUE(secure.requests().empty());
}

TEST_F(UrlLoaderSiteTest, ARedirectToALocalFileIsRefused)
{
    // A file address handed directly to UrlLoader is read from disk, so what is refused here is
    // reaching one by way of a server's redirect.
    m_outcome.loadText(m_owner, UrlRequest::get(url("/redirect?to=file:///etc/hostname")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "security error");
}

TEST_F(UrlLoaderSiteTest, ARedirectWithinTheSiteIsFollowed)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/redirect?to=/text")));
    waitFor(m_outcome);
    EXPECT_EQ(m_outcome.text, LocalSiteLoaderRoutes::TEXT);
}

TEST_F(UrlLoaderSiteTest, OneCookieJarServesEveryRequestOfTheRun)
{
    LoadOutcome set;
    set.loadText(m_owner, UrlRequest::get(url("/cookie/set?value=abc123")));
    // The cookie must have arrived before the next two loads start, as they would otherwise go out
    // without it.
    waitFor(set);
    LoadOutcome asText;
    LoadOutcome asBytes;
    asText.loadText(m_owner, UrlRequest::get(url("/cookie/show")));
    // The second reader differs in both method and result type, so the jar cannot belong to one
    // kind of load.
    asBytes.loadBytes(m_owner, UrlRequest::formPost(url("/cookie/show"), {{"a", "1"}}));
    waitFor(asText);
    waitFor(asBytes);
    EXPECT_EQ(asText.text, "abc123");
    EXPECT_EQ(asBytes.bytes, (std::vector<std::uint8_t>{'a', 'b', 'c', '1', '2', '3'}));
}

TEST_F(UrlLoaderSiteTest, AResetStartsWithAnEmptyCookieJar)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/cookie/set?value=abc123")));
    // Without a finished reply there might be no cookie yet for the reset to drop, and the test
    // would prove nothing.
    waitFor(m_outcome);
    UrlLoader::reset();
    LoadOutcome shown;
    shown.loadText(m_owner, UrlRequest::get(url("/cookie/show")));
    waitFor(shown);
    EXPECT_EQ(shown.text, "");
}

TEST_F(UrlLoaderSiteTest, AFormPostReachesTheServerAsTheSameVariables)
{
    // The values hold characters that form encoding itself uses. Sent unescaped, "a&b=c+d%" would
    // split into two variables at the ampersand and its plus sign would be read as a space. The
    // line break and the non-ASCII letters must come back byte for byte as well.
    const UrlVariables variables = {{"usr", "Mrs Quill"},
                                    {"xml", "<characters><character name=\"a&b=c+d%\"/>\r\n</characters>"},
                                    {"name", "Gr\xC3\xBC\xC3\x9F" "e ~*'"}};
    m_outcome.loadText(m_owner, UrlRequest::formPost(url("/text"), variables));
    waitFor(m_outcome);
    ASSERT_EQ(m_site.requests().size(), 1u);
    const LocalSiteRequest& received = m_site.requests().front();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received.formValues(), variables);
}

TEST_F(UrlLoaderSiteTest, ARawPostSendsItsBytesAndHeadersAsGiven)
{
    // The zero byte would cut the body short if it were handled as a C string, and the line break
    // and 0xFF would show any text conversion.
    const std::vector<std::uint8_t> body = {0x89, 'P', 'N', 'G', 0x00, '\r', '\n', 0xFF};
    m_outcome.loadText(m_owner, UrlRequest::rawPost(url("/text?emotion=2"), "", body,
                                                    {{"Content-type", "application/octet-stream"},
                                                     {"X-Quillmoor", "forum"}}));
    waitFor(m_outcome);
    ASSERT_EQ(m_site.requests().size(), 1u);
    const LocalSiteRequest& received = m_site.requests().front();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.queryValue("emotion"), "2");
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.header("content-type"), "application/octet-stream");
    EXPECT_EQ(received.header("x-quillmoor"), "forum");
    // The caller wrote "Content-type", while received names are matched here in lower case. A
    // count of 2 would mean that a second content type was sent beside the caller's own.
    EXPECT_EQ(std::count_if(received.headers.begin(), received.headers.end(),
                            [](const auto& header) { return header.first == "content-type"; }),
              1);
}

TEST_F(UrlLoaderSiteTest, AGetCarriesNoBodyAndNoContentType)
{
    m_outcome.loadText(m_owner, UrlRequest::get(url("/text?objid=7")));
    waitFor(m_outcome);
    ASSERT_EQ(m_site.requests().size(), 1u);
    EXPECT_EQ(m_site.requests().front().method, "GET");
    EXPECT_TRUE(m_site.requests().front().body.empty());
    EXPECT_FALSE(m_site.requests().front().hasHeader("content-type"));
}

TEST_F(UrlLoaderSiteTest, AFastReplyOvertakesASlowOne)
{
    LoadOutcome slow;
    LoadOutcome fast;
    slow.loadText(m_owner, UrlRequest::get(url("/slow?ms=400")));
    fast.loadText(m_owner, UrlRequest::get(url("/text")));
    waitFor(fast);
    // The slow load started first and is still waiting for its 400 ms, so loads run side by side
    // instead of queueing.
    EXPECT_FALSE(slow.isDone());
    waitFor(slow);
    EXPECT_EQ(slow.text, "slow");
    EXPECT_EQ(fast.text, LocalSiteLoaderRoutes::TEXT);
}

// The stall timer never fires while bytes keep coming; the time limit ends the transfer anyway.
TEST_F(UrlLoaderSiteTest, AReplyThatDripsEndsAsAnIoErrorAtTheTimeLimit)
{
    // Replaces the transport for this test with one that gives a transfer 300 ms in total; the
    // reset in TearDown ends its use.
    NetTransport::install(std::make_shared<QtNetTransport>(QtNetTransport::TimeLimits{.transferMs = 300}));
    m_outcome.loadText(m_owner, UrlRequest::get(url("/drip")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    // The part of the body that had arrived by then is not passed on as text.
    EXPECT_FALSE(m_outcome.text);
}

TEST_F(UrlLoaderSiteTest, ALoadWhoseOwnerDiesWhileTheServerWaitsNeverCallsBack)
{
    auto owner = std::make_unique<ListenerOwner>();
    m_outcome.loadText(*owner, UrlRequest::get(url("/slow?ms=300")));
    // The owner may die only once the server holds the request; otherwise the test could cover a
    // load that was never sent.
    ASSERT_TRUE(EventLoopWait::until([this] { return m_site.requests().size() == 1; }));
    owner.reset();
    LoadOutcome after;
    // This load starts later and takes 400 ms against 300 ms, so by the time it is done the reply
    // to the first one has had time to arrive and be ignored.
    after.loadText(m_owner, UrlRequest::get(url("/slow?ms=400")));
    waitFor(after);
    EXPECT_TRUE(m_outcome.events.empty());
    // Neither the abandoned load nor the finished one may remain registered.
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u);
}

// --- pictures ---------------------------------------------------------------------------------------------------

TEST_F(UrlLoaderSiteTest, APngArrivesAsABitmapWithItsPixels)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get(url("/picture")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.picture);
    EXPECT_EQ(m_outcome.picture->width(), 3);
    EXPECT_EQ(m_outcome.picture->height(), 2);
    EXPECT_EQ(m_outcome.picture->getPixel32(0, 0), LocalSiteLoaderRoutes::PICTURE_CORNER);
    // In a picture of 3 by 2 pixels, (2, 1) is the last one, so a swapped width and height or a
    // wrong row length would show up.
    EXPECT_EQ(m_outcome.picture->getPixel32(2, 1), LocalSiteLoaderRoutes::PICTURE_FILL);
}

TEST_F(UrlLoaderSiteTest, AJpegArrivesAsAnOpaqueBitmap)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get(url("/picture.jpg")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.picture);
    EXPECT_EQ(m_outcome.picture->width(), 8);
    EXPECT_FALSE(m_outcome.picture->transparent());
    const std::uint32_t pixel = m_outcome.picture->getPixel32(4, 4);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    // JPEG is lossy, so the green channel, bits 8 to 15, may lie anywhere from 154 to 166. The
    // cast to int keeps the difference signed.
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 160, 6);
}

struct PictureCase {
    const char* name;
    const char* path;
    bool loads;
};

class UrlLoaderSitePictureTest : public UrlLoaderSiteTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(UrlLoaderSitePictureTest, LoadsOrIsADecodeError)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get(url(GetParam().path)));
    waitFor(m_outcome);
    // Success must leave the error unset and failure must leave the picture unset, so that a load
    // ends in exactly one of the two.
    if (GetParam().loads) {
        EXPECT_TRUE(m_outcome.picture);
        EXPECT_FALSE(m_outcome.error);
        return;
    }
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->kind, LoadError::Kind::Decode);
    EXPECT_EQ(m_outcome.error->text(), "decode error");
    EXPECT_FALSE(m_outcome.picture);
}

// The limit is 4096 pixels for each side on its own: 4096 by 1 loads and 4097 by 1 does not,
// although its pixel count is tiny. The remaining cases reach the same decode error through a
// false header, damaged pixel data and a body that is no picture.
INSTANTIATE_TEST_SUITE_P(
    Pictures, UrlLoaderSitePictureTest,
    ::testing::Values(PictureCase{"widestAllowed", "/picture?w=4096&h=1", true},
                      PictureCase{"tallestAllowed", "/picture?w=1&h=4096", true},
                      PictureCase{"tooWide", "/picture?w=4097&h=1", false},
                      PictureCase{"tooTall", "/picture?w=1&h=4097", false},
                      PictureCase{"headerClaimsAHugeSize", "/huge-header.png", false},
                      PictureCase{"brokenPixelData", "/broken.png", false},
                      PictureCase{"notAPictureAtAll", "/not-a-picture", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UrlLoaderSiteTest, AMissingPictureIsAnIoErrorNotADecodeError)
{
    // The body of this reply is not a picture either, so the status has to be judged before
    // decoding; otherwise the 404 would be hidden behind a decode error.
    m_outcome.loadPicture(m_owner, UrlRequest::get(url("/status/404")));
    waitFor(m_outcome);
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    EXPECT_EQ(m_outcome.error->status, 404);
}

}  // namespace
}  // namespace qm
