#pragma once

#include "site/LocalSiteConnectionLimits.h"
#include "site/LocalSiteFunctionRoute.h"
#include "site/LocalSiteRequestLog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A small HTTP server on 127.0.0.1 that plays the show's web site for tests and for running the program
// locally. It answers only while the Qt event loop runs (tests: EventLoopWait). Every connection is closed
// after its reply. A request whose body is longer than MAX_BODY_BYTES is answered with 413 and reaches no
// route; one that goes on sending far beyond that is cut off as soon as it has. Only requests addressed to the
// site itself (a Host of 127.0.0.1 or localhost with its port) are answered, others with 421, so a web page
// whose name was made to lead here cannot read it. Connections that are slow to send their request are
// closed, and only so many are open at once (LocalSiteConnectionLimits).
class LocalSite {
public:
    // Well above the largest upload of the program, a saved avatar picture.
    static constexpr std::size_t MAX_BODY_BYTES = 8u * 1024u * 1024u;
    // What a request may send besides its body before it is cut off.
    static constexpr std::size_t MAX_HEAD_BYTES = 64u * 1024u;

    explicit LocalSite(LocalSiteConnectionLimits limits = {});
    ~LocalSite();
    LocalSite(const LocalSite&) = delete;
    LocalSite& operator=(const LocalSite&) = delete;

    // Listens on 127.0.0.1 at `port`, 0 for a free port the system picks. False when it cannot listen.
    bool start(std::uint16_t port = 0);
    // The same over TLS with the given identity (PEM; the key is an EC key).
    bool startTls(std::string_view certificatePem, std::string_view privateKeyPem, std::uint16_t port = 0);
    std::uint16_t port() const;
    // "http://127.0.0.1:<port>" (https after startTls) followed by `path`.
    std::string url(std::string_view path) const;

    // `path` is matched exactly; a path ending in "/" also takes every path below it that no longer route
    // takes. A route added again for the same path replaces the earlier one. Unrouted paths get a 404.
    void addRoute(std::string path, std::shared_ptr<LocalSiteRoute> route);
    void addRoute(std::string path, LocalSiteFunctionRoute::Handler handler);

    // The latest requests the routes answered, in order (see LocalSiteRequestLog for how many).
    const LocalSiteRequestLog::Entries& requests() const;

private:
    class Server;
    std::unique_ptr<Server> m_server;
};

}  // namespace qm
