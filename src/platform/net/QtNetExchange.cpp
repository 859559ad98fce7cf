/*
 * Listens to one Qt reply and passes its signals to a weakly held listener, until finished(),
 * failNow() or the destructor gives the reply up through release(). Progress and redirects leave
 * the exchange running, while finishing, a refused redirect or the time limit ends it. The reply
 * outlives this object until the event loop deletes it, so its connections, which capture `this`,
 * must be cut first.
 */
#include "platform/net/QtNetExchange.h"

#include <QNetworkReply>

namespace qm {

namespace {

bool isSecurityRefusal(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::InsecureRedirectError ||
           error == QNetworkReply::ProtocolUnknownError;
}

std::vector<std::uint8_t> toBytes(const QByteArray& data)
{
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace

QtNetExchange::QtNetExchange(QNetworkReply* reply, std::weak_ptr<TransportListener> listener, Limits limits)
    : m_reply(reply), m_listener(std::move(listener)), m_mayRedirectTo(std::move(limits.mayRedirectTo)),
      m_at(reply->url())
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this](qint64 received, qint64 total) { progressed(received, total); });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl& next) { redirected(next); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] { finished(); });
    m_timeLimit.setSingleShot(true);
    QObject::connect(&m_timeLimit, &QTimer::timeout, [this] { ranOutOfTime(); });
    // Runs from construction; neither progress nor a redirect restarts it.
    m_timeLimit.start(limits.timeLimitMs);
}

QtNetExchange::~QtNetExchange()
{
    // Null once the exchange has ended, or when the reply was destroyed along with its parent.
    if (m_reply) release()->abort();
}

// Needs a live m_reply. Disconnecting comes before any abort(), because abort() emits finished()
// and would otherwise re-enter this object. The returned reply stays readable until control
// returns to the event loop.
QNetworkReply* QtNetExchange::release()
{
    QNetworkReply* reply = m_reply.data();
    m_reply.clear();
    m_timeLimit.stop();
    reply->disconnect();
    reply->deleteLater();
    return reply;
}

// The listener may drop this exchange while it hears a report, so nothing of `this` is touched afterwards.
void QtNetExchange::progressed(qint64 received, qint64 total)
{
    const auto listener = m_listener.lock();
    if (!listener) return;
    std::optional<std::uint64_t> knownTotal;
    // Qt gives -1 for an unknown size, which becomes an empty optional.
    if (total >= 0) knownTotal = static_cast<std::uint64_t>(total);
    listener->transportProgress(static_cast<std::uint64_t>(std::max<qint64>(received, 0)), knownTotal);
}

// Only a request with its own check waits here; the others have been sent on by the access manager already.
void QtNetExchange::redirected(const QUrl& next)
{
    if (!m_mayRedirectTo) return;
    // A target may be relative to the current address: at /a/b, a target of c becomes /a/c.
    const QUrl resolved = m_at.resolved(next);
    // The downgrade test is made here because a request with its own check does not run under the
    // manager's redirect policy.
    const bool downgrade = m_at.scheme() == "https" && resolved.scheme() != "https";
    if (downgrade || !m_mayRedirectTo(resolved.toString(QUrl::FullyEncoded).toStdString())) {
        failNow(LoadError::security("redirect to " + resolved.host().toStdString() + " refused"));
        return;
    }
    m_at = resolved;
    emit m_reply->redirectAllowed();
}

void QtNetExchange::finished()
{
    const auto listener = m_listener.lock();
    QNetworkReply* reply = release();
    if (!listener) return;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Qt reports a 404 as an error, yet it is an answer and keeps its body. A connection lost
    // midway through a 200 reply has an error and a status below 400, so it fails instead.
    if (error == QNetworkReply::NoError || status >= 400) {
        listener->transportReplied(TransportReply{status, toBytes(reply->readAll()),
                                                  reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString()});
    } else if (isSecurityRefusal(error)) {
        listener->transportFailed(LoadError::security(reply->errorString().toStdString()));
    } else {
        listener->transportFailed(LoadError::io(reply->errorString().toStdString(), status));
    }
}

void QtNetExchange::ranOutOfTime()
{
    if (m_reply) failNow(LoadError::io("transfer longer than the time limit"));
}

// The listener may drop this exchange while it hears the failure, so nothing of `this` is touched afterwards.
void QtNetExchange::failNow(const LoadError& error)
{
    const auto listener = m_listener.lock();
    release()->abort();
    if (listener) listener->transportFailed(error);
}

}  // namespace qm
