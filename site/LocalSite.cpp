/*
 * Serves registered routes on the loopback address, plain or over TLS, on top of Qt's abstract
 * HTTP server. A new connection is admitted and put under the body guard before its request is
 * read. A parsed request then passes the size check and the Host check, is logged, and goes to the
 * route its path finds. The reply becomes a list of wire pieces, written at once or one by one on
 * timers, and the connection is closed after the last.
 */
#include "site/LocalSite.h"

#include "core/util/AsciiText.h"
#include "site/LocalSiteBodyGuard.h"
#include "site/LocalSiteConnections.h"
#include "site/LocalSiteTcpServer.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <map>
#include <optional>

namespace qm {

namespace {

std::string methodName(QHttpServerRequest::Method method)
{
    // Qt's enum key, such as Post, is upper-cased to the form used on the request line. A value
    // without a key gives an empty name.
    const QMetaEnum names = QMetaEnum::fromType<QHttpServerRequest::Method>();
    return QByteArray(names.valueToKey(static_cast<int>(method))).toUpper().toStdString();
}

LocalSiteRequest toSiteRequest(const QHttpServerRequest& request)
{
    LocalSiteRequest out;
    out.method = methodName(request.method());
    out.path = request.url().path().toStdString();
    // Decoding happens after the query is split, so an escaped %26 inside a value arrives as "&"
    // and does not start a new item.
    for (const auto& [name, value] : request.query().queryItems(QUrl::FullyDecoded)) {
        out.query.emplace_back(name.toStdString(), value.toStdString());
    }
    for (const auto& [name, value] : request.headers()) {
        // Header names are case-insensitive in HTTP, so they are stored in one case for lookups
        // such as "host".
        out.headers.emplace_back(name.toLower().toStdString(), value.toStdString());
    }
    const QByteArray body = request.body();
    out.body.assign(body.begin(), body.end());
    return out;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 421: return "Misdirected Request";
    case 500: return "Internal Server Error";
    // Other codes get a generic phrase by range: 204 gives "OK", 403 gives "Error".
    default: return status < 400 ? "OK" : "Error";
    }
}

QByteArray head(const LocalSiteReply& reply)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    out += "Connection: close\r\n";
    if (!reply.contentType.empty()) out += "Content-Type: " + QByteArray::fromStdString(reply.contentType) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        out += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
    }
    // A chunked reply carries its own lengths and end mark, so it must not announce a
    // Content-Length as well.
    if (reply.framing == LocalSiteReply::Framing::Chunked) return out + "Transfer-Encoding: chunked\r\n\r\n";
    return out + "Content-Length: " + QByteArray::number(static_cast<qulonglong>(reply.body.size())) + "\r\n\r\n";
}

// The reply as it goes on the wire: the head, then one piece per chunkSize bytes of body (each framed as a
// chunk when chunked), then the closing chunk.
QList<QByteArray> wirePieces(const LocalSiteReply& reply)
{
    QList<QByteArray> pieces{head(reply)};
    const bool isChunked = reply.framing == LocalSiteReply::Framing::Chunked;
    // At least 1, because a chunk size of 0 would never move the loop below forward.
    const std::size_t size = std::max<std::size_t>(reply.chunkSize, 1);
    for (std::size_t at = 0; at < reply.body.size(); at += size) {
        const std::size_t length = std::min(size, reply.body.size() - at);
        const QByteArray data(reinterpret_cast<const char*>(reply.body.data() + at), static_cast<qsizetype>(length));
        // A chunk's length is written in hex: 26 bytes go out under "1a".
        pieces.push_back(isChunked ? QByteArray::number(static_cast<qulonglong>(length), 16) + "\r\n" + data + "\r\n"
                                   : data);
    }
    // The zero-length chunk ends the body, so an empty chunked reply is the head and this piece
    // alone.
    if (isChunked) pieces.push_back("0\r\n\r\n");
    return pieces;
}

bool isPrefixRoute(const std::string& path)
{
    return !path.empty() && path.back() == '/';
}

LocalSiteReply tooLarge()
{
    return LocalSiteReply::text("request too large", 413);
}

bool isAddressedTo(const LocalSiteRequest& request, std::uint16_t port)
{
    // The port is part of the comparison: on port 8080 "LOCALHOST:8080" passes, while "localhost"
    // alone does not.
    const std::string host = AsciiText::lowerCase(request.header("host"));
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

}  // namespace

// Holds the state behind LocalSite and the path of each request. Listeners are its children, so
// they go when it does.
class LocalSite::Server : public QAbstractHttpServer {
public:
    explicit Server(LocalSiteConnectionLimits limits) : connections(limits) {}

    std::map<std::string, std::shared_ptr<LocalSiteRoute>> routes;
    LocalSiteRequestLog received;
    LocalSiteConnections connections;
    std::uint16_t port = 0;
    bool tls = false;

    // Every connection meets the body guard before the HTTP server reads from it: a plain one as it is
    // accepted, an encrypted one as its handshake starts.
    bool listenOn(std::uint16_t wanted, const std::optional<QSslConfiguration>& encryption)
    {
        QTcpServer* listener =
            encryption ? tlsListener(*encryption)
                       : new LocalSiteTcpServer([this](QTcpSocket* socket) { guard(socket); }, this);
        if (!listener->listen(QHostAddress::LocalHost, wanted)) {
            // Without this, each failed start would leave a listener behind as a child until the
            // server is destroyed.
            delete listener;
            return false;
        }
        bind(listener);
        // Read back from the listener, since for a wanted port of 0 the system has picked one. The
        // Host check and the site's addresses depend on the real number.
        port = listener->serverPort();
        tls = encryption.has_value();
        return true;
    }

protected:
    // Returns true on every path, which tells Qt that the request was taken and that the missing
    // handler is not needed. The size and Host checks come before the log, so refused requests
    // appear neither there nor at a route.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        connections.answering(socket);
        if (static_cast<std::size_t>(request.body().size()) > MAX_BODY_BYTES) {
            send(socket, tooLarge());
            return true;
        }
        LocalSiteRequest siteRequest = toSiteRequest(request);
        if (!isAddressedTo(siteRequest, port)) {
            send(socket, LocalSiteReply::text("not addressed to this site", 421));
            return true;
        }
        received.add(std::move(siteRequest));
        // The request was moved into the log, so the route is handed the logged entry and not the
        // emptied local one.
        const LocalSiteReply reply = answer(received.entries().back());
        if (reply.delayMs <= 0) {
            send(socket, reply);
        } else {
            QPointer<QTcpSocket> target(socket);
            // The client may leave during the delay. The socket is the timer's context, so the
            // call is dropped when the socket is destroyed, and the reply is captured by value
            // because the local one is gone by then.
            QTimer::singleShot(reply.delayMs, socket, [this, target, reply] {
                if (target) send(target, reply);
            });
        }
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override
    {
        connections.answering(socket);
        send(socket, LocalSiteReply::text("not found", 404));
    }

private:
    QTcpServer* tlsListener(const QSslConfiguration& encryption)
    {
        auto* listener = new QSslServer(this);
        listener->setSslConfiguration(encryption);
        QObject::connect(listener, &QSslServer::startedEncryptionHandshake, listener,
                         [this](QSslSocket* socket) { guard(socket); });
        return listener;
    }

    void guard(QTcpSocket* socket)
    {
        connections.admit(socket);
        // The limit is body and head together, 8,388,608 + 65,536 = 8,454,144 bytes, so a body
        // only slightly too long can still reach the 413 in handleRequest. The refusal is passed
        // as finished bytes.
        LocalSiteBodyGuard::watch(socket, MAX_BODY_BYTES + MAX_HEAD_BYTES, wirePieces(tooLarge()).join(), this);
    }

    LocalSiteReply answer(const LocalSiteRequest& request) const
    {
        if (const auto route = find(request.path)) return route->handle(request);
        return LocalSiteReply::text("not found", 404);
    }

    // The exact path first, then the longest prefix route above it.
    std::shared_ptr<LocalSiteRoute> find(const std::string& path) const
    {
        if (const auto exact = routes.find(path); exact != routes.end()) return exact->second;
        std::shared_ptr<LocalSiteRoute> best;
        std::size_t bestLength = 0;
        for (const auto& [routePath, route] : routes) {
            // With routes "/a/" and "/a/b/", the path "/a/b/c" goes to "/a/b/". A route without a
            // closing slash never matches here.
            if (isPrefixRoute(routePath) && path.starts_with(routePath) && routePath.size() > bestLength) {
                best = route;
                bestLength = routePath.size();
            }
        }
        return best;
    }

    void send(QTcpSocket* socket, const LocalSiteReply& reply)
    {
        if (reply.pieceDelayMs <= 0) {
            // Joining keeps any chunk framing, so only the timing differs from the paced case
            // below.
            socket->write(wirePieces(reply).join());
            finish(socket);
            return;
        }
        // The list is shared because the timers go on using it after this call has returned.
        writePieces(socket, std::make_shared<QList<QByteArray>>(wirePieces(reply)), 0, reply.pieceDelayMs);
    }

    // Writes one piece and schedules the next, so the event loop runs between them. The list
    // always holds at least the head, so index 0 exists. An unchunked body of 20 bytes in pieces
    // of 8 makes four writes with three pauses.
    void writePieces(QPointer<QTcpSocket> socket, std::shared_ptr<QList<QByteArray>> pieces, qsizetype index,
                     int pauseMs)
    {
        // The pointer turns null when the socket is destroyed.
        if (!socket) return;
        socket->write(pieces->at(index));
        if (index + 1 == pieces->size()) {
            finish(socket);
            return;
        }
        QTimer::singleShot(pauseMs, socket, [this, socket, pieces, index, pauseMs] {
            writePieces(socket, pieces, index + 1, pauseMs);
        });
    }

    // Qt sends what is still waiting to be written before it closes, so the end of the reply is
    // not lost.
    static void finish(QTcpSocket* socket) { socket->disconnectFromHost(); }
};

LocalSite::LocalSite(LocalSiteConnectionLimits limits) : m_server(std::make_unique<Server>(limits)) {}

// Defined here because the header only declares Server, and deleting it needs the complete type.
LocalSite::~LocalSite() = default;

bool LocalSite::start(std::uint16_t port)
{
    return m_server->listenOn(port, std::nullopt);
}

bool LocalSite::startTls(std::string_view certificatePem, std::string_view privateKeyPem, std::uint16_t port)
{
    QSslConfiguration encryption = QSslConfiguration::defaultConfiguration();
    encryption.setLocalCertificate(
        QSslCertificate(QByteArray(certificatePem.data(), qsizetype(certificatePem.size())), QSsl::Pem));
    encryption.setPrivateKey(QSslKey(QByteArray(privateKeyPem.data(), qsizetype(privateKeyPem.size())), QSsl::Ec, QSsl::Pem));
    return m_server->listenOn(port, encryption);
}

std::uint16_t LocalSite::port() const
{
    return m_server->port;
}

// The port is 0 until a start has succeeded, so an address is of use only after that. The path is
// appended as it stands and needs its own leading slash.
std::string LocalSite::url(std::string_view path) const
{
    const std::string scheme = m_server->tls ? "https" : "http";
    return scheme + "://127.0.0.1:" + std::to_string(m_server->port) + std::string(path);
}

void LocalSite::addRoute(std::string path, std::shared_ptr<LocalSiteRoute> route)
{
    m_server->routes[std::move(path)] = std::move(route);
}

void LocalSite::addRoute(std::string path, LocalSiteFunctionRoute::Handler handler)
{
    // Wrapped as a route object, so functions and routes share one map and the same replacement
    // rule.
    addRoute(std::move(path), std::make_shared<LocalSiteFunctionRoute>(std::move(handler)));
}

const LocalSiteRequestLog::Entries& LocalSite::requests() const
{
    // This refers to the log itself, not a snapshot, so later requests change what the caller
    // sees.
    return m_server->received.entries();
}

}  // namespace qm
