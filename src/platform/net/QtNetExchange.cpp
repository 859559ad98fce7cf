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

QtNetExchange::QtNetExchange(QNetworkReply* reply, std::weak_ptr<TransportListener> listener, int timeLimitMs)
    : m_reply(reply), m_listener(std::move(listener))
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this](qint64 received, qint64 total) { progressed(received, total); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] { finished(); });
    m_timeLimit.setSingleShot(true);
    QObject::connect(&m_timeLimit, &QTimer::timeout, [this] { ranOutOfTime(); });
    m_timeLimit.start(timeLimitMs);
}

QtNetExchange::~QtNetExchange()
{
    if (m_reply) release()->abort();
}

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
    if (total >= 0) knownTotal = static_cast<std::uint64_t>(total);
    listener->transportProgress(static_cast<std::uint64_t>(std::max<qint64>(received, 0)), knownTotal);
}

void QtNetExchange::finished()
{
    const auto listener = m_listener.lock();
    QNetworkReply* reply = release();
    if (!listener) return;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError || status >= 400) {
        listener->transportReplied(TransportReply{status, toBytes(reply->readAll()),
                                                  reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString()});
    } else if (isSecurityRefusal(error)) {
        listener->transportFailed(LoadError::security(reply->errorString().toStdString()));
    } else {
        listener->transportFailed(LoadError::io(reply->errorString().toStdString(), status));
    }
}

// The listener may drop this exchange while it hears the failure, so nothing of `this` is touched afterwards.
void QtNetExchange::ranOutOfTime()
{
    if (!m_reply) return;
    const auto listener = m_listener.lock();
    release()->abort();
    if (listener) listener->transportFailed(LoadError::io("transfer longer than the time limit"));
}

}  // namespace qm
