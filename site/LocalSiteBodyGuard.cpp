#include "site/LocalSiteBodyGuard.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace qm {

namespace {

struct Watch {
    qint64 seen = 0;
    bool refused = false;
};

// The server reads inside a transaction, which keeps every byte; ending it lets the thrown-away bytes go.
void refuse(QTcpSocket* socket, const QByteArray& refusal, QObject* server)
{
    QObject::disconnect(socket, nullptr, server, nullptr);
    if (socket->isTransactionStarted()) socket->commitTransaction();
    socket->write(refusal);
    QTimer::singleShot(LocalSiteBodyGuard::REFUSED_GRACE_MS, socket, [socket] { socket->abort(); });
}

}  // namespace

// Connected before the server's own reader, so each report still finds the new bytes unread.
void LocalSiteBodyGuard::watch(QTcpSocket* socket, qint64 maxRequestBytes, QByteArray refusal, QObject* server)
{
    auto state = std::make_shared<Watch>();
    QObject::connect(socket, &QIODevice::readyRead, socket, [socket, state, maxRequestBytes, refusal, server] {
        if (!state->refused) {
            state->seen += socket->bytesAvailable();
            if (state->seen <= maxRequestBytes) return;
            state->refused = true;
            refuse(socket, refusal, server);
        }
        socket->readAll();
    });
}

}  // namespace qm
