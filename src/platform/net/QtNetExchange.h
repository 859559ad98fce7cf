#pragma once

#include "platform/net/TransportExchange.h"
#include "platform/net/TransportListener.h"
#include "platform/net/UrlRequest.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkReply;

namespace qm {

// One reply of Qt's access manager, turned into the transport's reports. A status of 400 or more counts as an
// answer (with its body); TLS and redirect refusals count as security failures, anything else as io failures,
// and so does an exchange still going when its time limit is up, or one whose redirect its request refuses.
class QtNetExchange : public TransportExchange {
public:
    struct Limits {
        int timeLimitMs = 0;
        // The request's check of each redirect; when set, the reply waits for it before going on.
        UrlRequest::RedirectCheck mayRedirectTo;
    };

    QtNetExchange(QNetworkReply* reply, std::weak_ptr<TransportListener> listener, Limits limits);
    ~QtNetExchange() override;

private:
    void progressed(qint64 received, qint64 total);
    void redirected(const QUrl& next);
    void finished();
    void ranOutOfTime();
    void failNow(const LoadError& error);
    // Gives the reply up: no more reports from it, and it goes once the event loop gets there.
    QNetworkReply* release();

    QPointer<QNetworkReply> m_reply;
    std::weak_ptr<TransportListener> m_listener;
    UrlRequest::RedirectCheck m_mayRedirectTo;
    // Where the request is now: its own address, then each redirect followed.
    QUrl m_at;
    QTimer m_timeLimit;
};

}  // namespace qm
