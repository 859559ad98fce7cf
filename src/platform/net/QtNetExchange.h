#pragma once

#include "platform/net/TransportExchange.h"
#include "platform/net/TransportListener.h"

#include <QPointer>

#include <memory>

class QNetworkReply;

namespace qm {

// One reply of Qt's access manager, turned into the transport's reports. A status of 400 or more counts as an
// answer (with its body); TLS and redirect refusals count as security failures, anything else as io failures.
class QtNetExchange : public TransportExchange {
public:
    QtNetExchange(QNetworkReply* reply, std::weak_ptr<TransportListener> listener);
    ~QtNetExchange() override;

private:
    void progressed(qint64 received, qint64 total);
    void finished();

    QPointer<QNetworkReply> m_reply;
    std::weak_ptr<TransportListener> m_listener;
};

}  // namespace qm
