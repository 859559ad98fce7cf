#include "site/LocalSiteTcpServer.h"

#include <QTcpSocket>

#include <utility>

namespace qm {

LocalSiteTcpServer::LocalSiteTcpServer(Watcher watcher, QObject* parent)
    : QTcpServer(parent), m_watcher(std::move(watcher))
{
}

void LocalSiteTcpServer::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    m_watcher(socket);
    addPendingConnection(socket);
}

}  // namespace qm
