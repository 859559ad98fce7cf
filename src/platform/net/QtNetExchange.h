#pragma once

#include "platform/net/TransportExchange.h"
#include "platform/net/TransportListener.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class QNetworkReply;

namespace qm {

// One reply of Qt's access manager, turned into the transport's reports. A status of 400 or more counts as an
// answer (with its body); TLS and redirect refusals count as security failures, anything else as io failures,
// and so does an exchange still going when its time limit is up.
class QtNetExchange : public TransportExchange {
public:
    QtNetExchange(QNetworkReply* reply, std::weak_ptr<TransportListener> listener, int timeLimitMs);
    ~QtNetExchange() override;

private:
    void progressed(qint64 received, qint64 total);
    void finished();
    void ranOutOfTime();
    // Gives the reply up: no more reports from it, and it goes once the event loop gets there.
    QNetworkReply* release();

    QPointer<QNetworkReply> m_reply;
    std::weak_ptr<TransportListener> m_listener;
    QTimer m_timeLimit;
};

}  // namespace qm
