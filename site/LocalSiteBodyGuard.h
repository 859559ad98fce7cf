#pragma once

#include <QByteArray>

class QObject;
class QTcpSocket;

namespace qm {

// Watches one connection of the local site from its first byte. Once it has sent more than a request may
// hold, the connection is taken from the HTTP server, answered with the refusal, and whatever else it sends
// is thrown away until it closes (or REFUSED_GRACE_MS have passed), so an endless upload never piles up in
// memory. Must see the connection before the server does.
class LocalSiteBodyGuard {
public:
    static constexpr int REFUSED_GRACE_MS = 5000;

    static void watch(QTcpSocket* socket, qint64 maxRequestBytes, QByteArray refusal, QObject* server);
};

}  // namespace qm
