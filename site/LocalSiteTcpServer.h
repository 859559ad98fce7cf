#pragma once

#include <QTcpServer>

#include <functional>

namespace qm {

// A plain listener that shows each new connection to the site before it becomes pending for the HTTP server.
class LocalSiteTcpServer : public QTcpServer {
public:
    using Watcher = std::function<void(QTcpSocket* socket)>;

    LocalSiteTcpServer(Watcher watcher, QObject* parent);

protected:
    void incomingConnection(qintptr handle) override;

private:
    Watcher m_watcher;
};

}  // namespace qm
