#pragma once

#include "site/LocalSiteConnectionLimits.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <list>

namespace qm {

// The open connections of the local site, so that clients that send slowly or not at all cannot keep it from
// answering the others: a connection has its request time-out to send its whole request and may fall silent
// for at most its idle time-out while it does, or it is closed; at most so many are open at once, and a new one
// beyond that takes the place of the oldest still sending its request (or, when every one is being answered,
// of the oldest of all), so the site stays well below the process's descriptor limit and a new client is
// always heard. It is a QObject so that what the connections still report once it is gone reaches nobody.
class LocalSiteConnections : public QObject {
public:
    explicit LocalSiteConnections(LocalSiteConnectionLimits limits);

    // A new connection, before the HTTP server reads from it.
    void admit(QTcpSocket* socket);
    // The connection's request has come whole: from now on the site answers it at its own pace.
    void answering(QTcpSocket* socket);

private:
    struct Connection {
        // The key, also once the socket is gone.
        const QTcpSocket* key = nullptr;
        QPointer<QTcpSocket> socket;
        QPointer<QTimer> idle;
        QPointer<QTimer> whole;
        bool isAnswering = false;
    };
    using Connections = std::list<Connection>;

    QTimer* timeout(QTcpSocket* socket, int ms);
    void makeRoom();
    void close(const QTcpSocket* socket);
    void forget(const QTcpSocket* socket);
    Connections::iterator find(const QTcpSocket* socket);
    void forgetWhenGone(QTcpSocket* socket);

    LocalSiteConnectionLimits m_limits;
    // Oldest first.
    Connections m_connections;
};

}  // namespace qm
