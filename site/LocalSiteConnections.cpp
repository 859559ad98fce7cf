#include "site/LocalSiteConnections.h"

#include <algorithm>

namespace qm {

namespace {

void stop(QTimer* timer)
{
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
}

}  // namespace

LocalSiteConnections::LocalSiteConnections(LocalSiteConnectionLimits limits) : m_limits(limits) {}

void LocalSiteConnections::admit(QTcpSocket* socket)
{
    makeRoom();
    QTimer* idle = timeout(socket, m_limits.idleTimeoutMs);
    m_connections.push_back({socket, socket, idle, timeout(socket, m_limits.requestTimeoutMs), false});
    connect(socket, &QIODevice::readyRead, idle, [idle] { idle->start(); });
    forgetWhenGone(socket);
}

void LocalSiteConnections::forgetWhenGone(QTcpSocket* socket)
{
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { forget(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { forget(socket); });
}

void LocalSiteConnections::answering(QTcpSocket* socket)
{
    const auto connection = find(socket);
    if (connection == m_connections.end()) return;
    connection->isAnswering = true;
    stop(connection->idle);
    stop(connection->whole);
}

QTimer* LocalSiteConnections::timeout(QTcpSocket* socket, int ms)
{
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, socket] { close(socket); });
    timer->start(ms);
    return timer;
}

void LocalSiteConnections::makeRoom()
{
    while (m_connections.size() >= m_limits.maxConnections) {
        const auto sending = std::find_if(m_connections.begin(), m_connections.end(),
                                          [](const Connection& connection) { return !connection.isAnswering; });
        close((sending != m_connections.end() ? sending : m_connections.begin())->key);
    }
}

void LocalSiteConnections::close(const QTcpSocket* socket)
{
    const auto connection = find(socket);
    if (connection == m_connections.end()) return;
    const QPointer<QTcpSocket> open = connection->socket;
    forget(socket);
    if (open) open->abort();
}

void LocalSiteConnections::forget(const QTcpSocket* socket)
{
    const auto connection = find(socket);
    if (connection == m_connections.end()) return;
    stop(connection->idle);
    stop(connection->whole);
    m_connections.erase(connection);
}

LocalSiteConnections::Connections::iterator LocalSiteConnections::find(const QTcpSocket* socket)
{
    return std::find_if(m_connections.begin(), m_connections.end(),
                        [socket](const Connection& connection) { return connection.key == socket; });
}

}  // namespace qm
