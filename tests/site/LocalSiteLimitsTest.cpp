/*
 * Pushes the local site to its limits over real connections: which Host it accepts, how long a
 * client may take, how many may stay connected, how large a body may be and how many requests it
 * remembers. Requests that must be malformed, slow or unfinished go through raw sockets, and
 * ordinary uploads go through the program's own UrlLoader. Sockets make progress only while the
 * event loop runs, so each wait goes through EventLoopWait and not through a sleep. The upload
 * route counts its calls, which lets a test tell a refused request from one that reached a route.
 */
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"
#include "site/LocalSite.h"
#include "support/EventLoopWait.h"

#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

// A client that speaks to the site byte by byte, as a browser or an attacker may.
std::unique_ptr<QTcpSocket> connectTo(const LocalSite& site)
{
    // Returns before the connection is made; what a caller writes in the meantime is buffered by
    // Qt and sent once it is up.
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost("127.0.0.1", site.port());
    return socket;
}

// A socket that has not yet tried to connect is in this state too, so the test has meaning just
// for sockets from connectTo(), which have already left it. A failed connection also counts as
// closed.
bool isClosed(const QTcpSocket& socket)
{
    return socket.state() == QAbstractSocket::UnconnectedState;
}

// The status of the site's answer to one whole request; 0 when it gives none.
int statusOf(const LocalSite& site, const std::string& request)
{
    const auto socket = connectTo(site);
    socket->write(request.data(), static_cast<qint64>(request.size()));
    QByteArray reply;
    // Gathers the reply in pieces until the site closes the connection.
    EventLoopWait::until([&] {
        reply += socket->readAll();
        return isClosed(*socket);
    });
    // Bytes that came in together with the close can still be waiting in the socket's buffer.
    reply += socket->readAll();
    if (!reply.startsWith("HTTP/1.1 ")) return 0;
    // "HTTP/1.1 " is 9 characters long, so for "HTTP/1.1 421 ..." the three characters from index
    // 9 are "421".
    return reply.mid(9, 3).toInt();
}

// What the program's own loader hears from the site.
struct Answer {
    std::optional<std::string> text;
    std::optional<LoadError> error;
    // Asks whether a value is present, not what it holds, so an empty text still counts as an
    // answer.
    bool isDone() const { return text || error; }
};

class LocalSiteLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock and the loader are shared by the whole process, so they are reset before and
        // after each test to keep one test's state out of the next.
        Clock::reset();
        UrlLoader::reset();
        ASSERT_TRUE(m_site.start());
        m_site.addRoute("/upload", [this](const LocalSiteRequest& request) {
            ++m_uploads;
            // Replies with the number of bytes received, so the sender can check that the whole
            // body arrived.
            return LocalSiteReply::text(std::to_string(request.body.size()));
        });
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
    }

    // Both callbacks write to the local `answer`, so the call stays here and runs the event loop
    // until one of them has fired. On a timeout the expectation fails and the answer holds neither
    // text nor error.
    Answer post(std::size_t bodyBytes)
    {
        Answer answer;
        UrlLoader::loadText(
            m_owner, UrlRequest::rawPost(m_site.url("/upload"), "image/png", std::vector<std::uint8_t>(bodyBytes, 'p')),
            [&answer](const std::string& text) { answer.text = text; },
            [&answer](const LoadError& error) { answer.error = error; });
        EXPECT_TRUE(EventLoopWait::until([&answer] { return answer.isDone(); }));
        return answer;
    }

    LocalSite m_site;
    ListenerOwner m_owner;
    int m_uploads = 0;
};

struct HostCase {
    // Left empty, it drops the Host line from the request altogether.
    std::string host;
    // From the site's own port; none for a Host without a port.
    std::optional<int> portOffset;
    bool isAnswered;
};

class LocalSiteHostTest : public LocalSiteLimitsTest, public ::testing::WithParamInterface<HostCase> {};

// A page elsewhere whose name was made to lead to 127.0.0.1 sends its own name as the Host.
TEST_P(LocalSiteHostTest, OnlyRequestsAddressedToTheSiteItselfReachARoute)
{
    const HostCase& host = GetParam();
    // With the site on port 5000, an offset of 0 gives ":5000", 1 gives ":5001", and no offset
    // gives a Host without a port.
    const std::string port = host.portOffset ? ":" + std::to_string(m_site.port() + *host.portOffset) : "";
    const std::string hostLine = host.host.empty() ? "" : "Host: " + host.host + port + "\r\n";
    const int status = statusOf(m_site, "POST /upload HTTP/1.1\r\n" + hostLine + "Content-Length: 2\r\n\r\nok");
    // 421 is the HTTP status for a misdirected request. The upload count shows in addition that
    // the refusal came before the route ran.
    EXPECT_EQ(status, host.isAnswered ? 200 : 421);
    EXPECT_EQ(m_uploads, host.isAnswered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, LocalSiteHostTest,
                         ::testing::Values(HostCase{"127.0.0.1", 0, true}, HostCase{"localhost", 0, true},
                                           HostCase{"LocalHost", 0, true}, HostCase{"rebound.example", 0, false},
                                           HostCase{"127.0.0.1", 1, false}, HostCase{"127.0.0.1.rebound.example", 0, false},
                                           HostCase{"", 0, false}, HostCase{"127.0.0.1", std::nullopt, false}));

class LocalSiteSlowClientTest : public ::testing::Test {
protected:
    // Time limits short enough to be reached within a test; the first figure caps the open
    // connections.
    static constexpr LocalSiteConnectionLimits LIMITS{8, 1500, 300};

    void SetUp() override { ASSERT_TRUE(m_site.start()); }

    // A connection that sends the start of a request and then, unless `trickle`, nothing more.
    QTcpSocket& startSlowRequest(bool trickle = false)
    {
        m_slow.push_back(connectTo(m_site));
        // The socket lives on the heap, so this reference stays good when m_slow grows and moves
        // its pointers.
        QTcpSocket& socket = *m_slow.back();
        // The X-Wait line is never ended and no blank line follows, so the site cannot take the
        // request as complete.
        socket.write("GET /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Wait: ");
        if (trickle) {
            // The socket owns the timer, so the trickle stops when the socket is destroyed. Firing
            // at a third of the idle limit keeps the gaps well below it, even when a tick comes
            // late.
            auto* timer = new QTimer(&socket);
            QObject::connect(timer, &QTimer::timeout, &socket, [&socket] { socket.write("w"); });
            timer->start(LIMITS.idleTimeoutMs / 3);
        }
        return socket;
    }

    LocalSite m_site{LIMITS};
    // Declared after m_site and so destroyed before it: the clients go first, then the site.
    std::vector<std::unique_ptr<QTcpSocket>> m_slow;
};

TEST_F(LocalSiteSlowClientTest, AClientThatFallsSilentIsClosed)
{
    const QTcpSocket& silent = startSlowRequest();
    EXPECT_TRUE(EventLoopWait::until([&] { return isClosed(silent); }, 4 * LIMITS.idleTimeoutMs));
}

TEST_F(LocalSiteSlowClientTest, AClientThatNeverEndsItsRequestIsClosed)
{
    const QTcpSocket& trickling = startSlowRequest(true);
    EventLoopWait::frames(30);
    EXPECT_FALSE(isClosed(trickling)) << "still sending, so not idle";
    // Bytes keep coming, so the idle limit cannot be what closes this client; the limit on the
    // whole request has to.
    EXPECT_TRUE(EventLoopWait::until([&] { return isClosed(trickling); }, 2 * LIMITS.requestTimeoutMs));
}

// Far more clients than the process has descriptors for both ends: without a cap the site could no longer
// take a connection, and would answer no one.
TEST(LocalSiteConnectionCapTest, WithManySlowClientsOpenANewClientIsStillAnswered)
{
    static constexpr int SLOW_CLIENTS = 300;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit lowered = before;
    // Both ends of a connection live in this process, so 300 clients would need 600 descriptors;
    // the limit becomes 540, or the hard limit where that is lower, as the soft limit may not
    // exceed it.
    lowered.rlim_cur = std::min<rlim_t>(before.rlim_max, 2 * SLOW_CLIENTS - 60);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    {
        // With 60 seconds for both time limits, it is the cap of 32 that closes clients here, not
        // a timeout. The enclosing block destroys the sockets and the site before the old
        // descriptor limit is restored.
        LocalSite site({32, 60000, 60000});
        ASSERT_TRUE(site.start());
        site.addRoute("/text", [](const LocalSiteRequest&) { return LocalSiteReply::text("answered"); });
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < SLOW_CLIENTS; ++i) {
            slow.push_back(connectTo(site));
            slow.back()->write("GET /text HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Wait: ");
        }
        const auto open = [&slow] {
            return std::count_if(slow.begin(), slow.end(), [](const auto& socket) { return !isClosed(*socket); });
        };
        EXPECT_TRUE(EventLoopWait::until([&] { return open() <= 32; })) << open() << " slow clients still open";

        // The slow clients may still fill the cap at this point, so the site has to make room for
        // the newcomer.
        EXPECT_EQ(statusOf(site, "GET /text HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(site.port()) + "\r\n\r\n"), 200);
    }
    setrlimit(RLIMIT_NOFILE, &before);
}

TEST_F(LocalSiteLimitsTest, ABodyOfTheLargestSizeReachesItsRoute)
{
    // The limit itself is still allowed; the first refused size is one byte more.
    const Answer answer = post(LocalSite::MAX_BODY_BYTES);
    EXPECT_EQ(answer.text, std::to_string(LocalSite::MAX_BODY_BYTES));
    EXPECT_EQ(m_uploads, 1);
}

class LocalSiteBodyCapTest : public LocalSiteLimitsTest, public ::testing::WithParamInterface<std::size_t> {};

// A body far beyond the limit is refused while it is still coming, so the site never holds it.
TEST_P(LocalSiteBodyCapTest, ALargerBodyIsAnswered413AndReachesNoRoute)
{
    const Answer answer = post(GetParam());
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->status, 413);
    EXPECT_EQ(m_uploads, 0);
    // A refused request does not enter the site's log either.
    EXPECT_TRUE(m_site.requests().empty());
}

// One byte too many tests the exact edge, and four times the limit tests a body that is refused
// long before its end.
INSTANTIATE_TEST_SUITE_P(Sizes, LocalSiteBodyCapTest,
                         ::testing::Values(LocalSite::MAX_BODY_BYTES + 1, 4 * LocalSite::MAX_BODY_BYTES));

TEST_F(LocalSiteLimitsTest, TheSiteKeepsOnlyTheLatestRequests)
{
    const std::size_t sent = LocalSiteRequestLog::MAX_REQUESTS + 3;
    // Request i carries i bytes, so the body size tells which request an entry is. Waiting for
    // each answer fixes their order.
    for (std::size_t i = 0; i < sent; ++i) ASSERT_TRUE(post(i).text);

    ASSERT_EQ(m_site.requests().size(), LocalSiteRequestLog::MAX_REQUESTS);
    // Three more than the log holds were sent, so those with 0, 1 and 2 bytes are gone and the
    // oldest left has 3.
    EXPECT_EQ(m_site.requests().front().body.size(), 3u);
    EXPECT_EQ(m_site.requests().back().body.size(), sent - 1);
}

}  // namespace
}  // namespace qm
